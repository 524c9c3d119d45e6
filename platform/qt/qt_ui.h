#pragma once
// QtUi: the Ui service on the desktop (message, input and file dialogs, the report viewer,
// printing, starting programs, yielding).
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "platform/qt/form.h"

class QDialog;
class QFontMetricsF;

namespace plat::qt {

class frmReport3;

// The paper a printer prints on by default, as its driver describes it: the page size (a
// page wider than high is the paper turned to landscape), the border of the sheet it
// cannot print on (in points, the sheet upright), and the orientation the printer lays
// pages out in by default.
struct PrinterPaper {
  QPageSize pageSize;
  QMarginsF unprintable;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

class QtUi : public plat::Ui {
 public:
  explicit QtUi(std::string appTitle = "");
  ~QtUi() override;

  Answer message(const MessageSpec& m) override;
  std::string input(const InputSpec& in, bool* cancelled = nullptr) override;
  std::optional<std::string> openFile(const FileDialogSpec& d, int* selectedFilterIndex = nullptr) override;
  std::optional<std::string> saveFile(const FileDialogSpec& d, int* selectedFilterIndex = nullptr) override;
  using Ui::chooseFolder;
  std::optional<std::string> chooseFolder(const std::string& title, const std::string& initialFolder,
                                          const std::string& filter) override;
  void beep() override;
  void setBusy(bool busy) override;
  PrintOutcome print(const PrintJob& job) override;
  bool startProgram(const std::string& absolutePath, const std::string& workingFolder) override;
  void yield() override;
  void waitUntil(const std::function<bool()>& done) override;
  // The program's one report viewer, loaded afresh with each file: modal through showModal
  // (a test scripts it with ScriptedModalHost), modeless above the active window.  The
  // view's size and font are applied (the viewer's own when not given); a rich text file
  // shows as its text.  A file that cannot be read gets a message and shows nothing.
  using Ui::showTextFile;
  void showTextFile(const std::string& path, const TextView& view) override;
  void unloadReportViewer() override;
  // The viewer when it is loaded (tests), else nullptr.
  frmReport3* reportViewer() const;
  std::string appTitle() const override { return title_; }
  void setAppTitle(std::string t) { title_ = std::move(t); }

  // Tests: every message, input and file dialog is handed to the hook, shown but not run;
  // the hook answers it (clicks a button, fills a field, accepts or rejects).  A dialog the
  // hook leaves open counts as cancelled.  (The report viewer is a Form: tests script it
  // through ScriptedModalHost.)
  using DialogHook = std::function<void(QDialog&)>;
  void setDialogHook(DialogHook hook) { hook_ = std::move(hook); }

  // Where print() sends its pages: the default printer, or when none is set up a PDF file
  // where the save dialog says.  Tests force the PDF.
  void setPrintToPdfOnly(bool on) { pdfOnly_ = on; }
  // Tests: a default printer with this paper (and default orientation) that prints into
  // the PDF file given.
  void setPrinterForTests(const PrinterPaper& paper, const std::string& pdf) { testPrinter_ = TestPrinter{paper, pdf}; }
  // The locale whose paper a printout saved as PDF takes: the user's (paperLocale()) unless
  // a test sets another.
  void setPaperLocale(const QLocale& locale) { paperLocale_ = locale; }
  // The PDF file written by the last print to a file ("" when it went to a printer).
  const std::string& lastPdf() const { return lastPdf_; }

 private:
  int runDialog(QDialog& d);
  std::optional<std::string> fileDialog(const FileDialogSpec& d, int* selectedFilterIndex, bool save);

  std::string title_;
  DialogHook hook_;
  FormHolder<frmReport3> viewer_;
  bool busy_ = false;
  bool pdfOnly_ = false;
  struct TestPrinter {
    PrinterPaper paper;
    std::string pdf;
  };
  std::optional<TestPrinter> testPrinter_;
  std::optional<QLocale> paperLocale_;
  std::string lastPdf_;
};

// The pages a print job makes in the font of the metrics on a printable area of the size
// given (in the printer's pixels): each page's lines, in order.  A line that begins with a
// form feed ends the page (with formFeedStartsPage); a page that is full goes on on the next.
// A line wider than the area goes on on the following lines (nothing of it is lost: the
// pieces put together are the line, less the blanks at its end), on the next page where its
// pieces fit one page together and would be parted at the page's end.  An empty job makes
// one empty page.
std::vector<QStringList> printedPages(const PrintJob& job, const QFontMetricsF& fm, const QSizeF& printable);

// Where a printout goes on a printer's paper: the paper and orientation the printer takes by
// default (landscape lays an upright sheet out across; a sheet already wider than high
// stays so), inside margins of a quarter inch (what the desktop's print dialogs set by
// default), wider where the printer cannot print so near the edge.
QPageLayout printerPageLayout(const PrinterPaper& paper);
// The paper of a printout saved as PDF where no printer is set up: Letter where the locale's
// territory uses it (the United States, Canada, Mexico and others in the Americas, the
// Philippines), A4 elsewhere and in the C locale; portrait, with the same margins.
QPageLayout localePageLayout(const QLocale& locale);
// The user's locale for paper, as the C library takes it: LC_ALL, else LC_PAPER, else LANG.
QLocale paperLocale();

// The name filters of a file dialog from a filter "desc|*.A;*.a|desc2|*.*": one entry per
// pair, the patterns in parentheses after the description (unless the description already
// ends with exactly those patterns).
QStringList fileDialogFilters(const std::string& filter);

}  // namespace plat::qt
