#pragma once
// QtUi: the Ui service on the desktop (message, input and file dialogs, the report viewer,
// printing, starting programs, yielding).
#include <QSizeF>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "platform/qt/form.h"

class QDialog;
class QFontMetricsF;
class QPrinter;

namespace plat::qt {

class frmReport3;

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
  // The PDF file written by the last print to a file ("" when it went to a printer).
  const std::string& lastPdf() const { return lastPdf_; }

 private:
  int runDialog(QDialog& d);
  std::optional<std::string> fileDialog(const FileDialogSpec& d, int* selectedFilterIndex, bool save);
  bool printPages(QPrinter& printer, const PrintJob& job);

  std::string title_;
  DialogHook hook_;
  FormHolder<frmReport3> viewer_;
  bool busy_ = false;
  bool pdfOnly_ = false;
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

// The name filters of a file dialog from a filter "desc|*.A;*.a|desc2|*.*": one entry per
// pair, the patterns in parentheses after the description (unless the description already
// ends with exactly those patterns).
QStringList fileDialogFilters(const std::string& filter);

}  // namespace plat::qt
