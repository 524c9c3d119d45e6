#include "platform/qt/qt_ui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QCompleter>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <optional>
#include <set>

#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/qt/app_rules.h"
#include "platform/qt/controls.h"
#include "platform/qt/printer_defaults.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/report_viewer.h"

namespace plat::qt {

namespace {

QMessageBox::Icon qtIcon(Icon i) {
  switch (i) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

std::vector<QMessageBox::StandardButton> qtButtons(Buttons b) {
  switch (b) {
    case Buttons::OKCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case Buttons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case Buttons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case Buttons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    case Buttons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case Buttons::OK:
    default: return {QMessageBox::Ok};
  }
}

Answer answerOf(QMessageBox::StandardButton b) {
  switch (b) {
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: return Answer::OK;
  }
}

// A folder for a dialog, found as the suite finds names ("\\" or "/", drive letter, any
// letter case); "" when there is no such folder.
QString dialogFolder(const std::string& folder) {
  if (folder.empty()) return {};
  const std::optional<std::string> found = plat::resolveExisting(folder);
  if (!found || !plat::folderExists(*found)) return {};
  return QFileInfo(pathToQ(*found)).absoluteFilePath();
}

// A text taller than the screen leaves room for: its lines scroll inside the box, so that
// the box with its buttons stays on the screen (a message may list many values of a file).
void scrollWhenTall(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  if (!label || !grid || !screen) return;
  const QRect avail = screen->availableGeometry();
  // The text's share of the screen: what the frame, the icon's row and the buttons leave.
  const int room = avail.height() * 3 / 5;
  // As wide as the box lets a text grow (at least the width from which it wraps its lines).
  const int width = std::clamp(label->sizeHint().width(), 520, std::max(520, std::min(avail.width() - 480, 1000)));
  label->setWordWrap(true);
  if (label->heightForWidth(width) <= room) return;
  int row = 0, col = 0, rows = 1, cols = 1;
  grid->getItemPosition(grid->indexOf(label), &row, &col, &rows, &cols);
  grid->removeWidget(label);
  auto* area = new QScrollArea(&box);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidget(label);
  area->setMinimumSize(width + area->verticalScrollBar()->sizeHint().width(), room);
  grid->addWidget(area, row, col, rows, cols);
}

QStringList splitPatterns(const QString& s) {
  QStringList out;
  for (const QString& p : s.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts))
    out << p.trimmed();
  return out;
}

std::set<QString> lowerSet(const QStringList& l) {
  std::set<QString> s;
  for (const QString& x : l) s.insert(x.toLower());
  return s;
}

}  // namespace

QStringList fileDialogFilters(const std::string& filter) {
  QStringList out;
  const QStringList parts = toQ(filter).split(u'|');
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString desc = parts[i].trimmed();
    const QStringList patterns = splitPatterns(parts[i + 1]);
    if (patterns.isEmpty()) continue;
    // "Residue files (*.R10)" already names its patterns.
    const qsizetype open = desc.lastIndexOf(u'(');
    if (desc.endsWith(u')') && open >= 0 &&
        lowerSet(splitPatterns(desc.mid(open + 1, desc.size() - open - 2))) == lowerSet(patterns)) {
      out << desc;
    } else {
      out << QStringLiteral("%1 (%2)").arg(desc, patterns.join(u' '));
    }
  }
  return out;
}

QtUi::QtUi(std::string appTitle) : title_(std::move(appTitle)), viewer_([] { return new frmReport3(); }) {
  if (title_.empty()) title_ = fromQ(QCoreApplication::applicationName());
}

QtUi::~QtUi() {
  if (busy_) QApplication::restoreOverrideCursor();
}

int QtUi::runDialog(QDialog& d) {
  if (!hook_) return d.exec();
  d.show();
  hook_(d);
  if (d.isVisible()) {
    d.hide();
    return QDialog::Rejected;
  }
  return d.result();
}

Answer QtUi::message(const MessageSpec& m) {
  // The suite's start-up check (tools/suite_smoke_test.sh) runs the programs where nobody
  // reads their boxes: with SUITE_MESSAGE_LOG naming a file, each box's title and text
  // are added to it too.
  if (const QString log = qEnvironmentVariable("SUITE_MESSAGE_LOG"); !log.isEmpty()) {
    QFile f(log);
    if (f.open(QIODevice::Append)) f.write(QByteArray::fromStdString(m.title + ": " + m.text + "\n"));
  }
  QMessageBox box(ownerOfNewWindow());
  box.setWindowTitle(displayText(m.title.empty() ? title_ : m.title));
  box.setTextFormat(Qt::PlainText);
  box.setText(normalizeLineBreaks(displayText(m.text)));
  box.setIcon(qtIcon(m.icon));
  scrollWhenTall(box);
  // The window manager cuts a title that is wider than the box ("Action...pleted"): the
  // box is made wide enough for the title, its buttons and the frame's own buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int titleWidth = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + 140;
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  const auto buttons = qtButtons(m.buttons);
  bool hasCancel = false, hasNo = false, hasAbort = false;
  for (auto b : buttons) {
    box.addButton(b);
    hasCancel |= b == QMessageBox::Cancel;
    hasNo |= b == QMessageBox::No;
    hasAbort |= b == QMessageBox::Abort;
  }
  const int def = std::clamp(m.defaultButton, 1, static_cast<int>(buttons.size())) - 1;
  box.setDefaultButton(buttons[static_cast<size_t>(def)]);
  if (hasCancel) box.setEscapeButton(QMessageBox::Cancel);
  runDialog(box);
  if (QAbstractButton* clicked = box.clickedButton()) {
    QMessageBox::StandardButton b = box.standardButton(clicked);
    if (b != QMessageBox::NoButton) return answerOf(b);
  }
  // Closed without a button.
  if (hasCancel) return Answer::Cancel;
  if (hasNo) return Answer::No;
  if (hasAbort) return Answer::Abort;
  return Answer::OK;
}

std::string QtUi::input(const InputSpec& in, bool* cancelled) {
  QInputDialog dlg(ownerOfNewWindow());
  dlg.setWindowTitle(displayText(in.title.empty() ? title_ : in.title));
  dlg.setInputMode(QInputDialog::TextInput);
  dlg.setLabelText(normalizeLineBreaks(displayText(in.prompt)));
  dlg.setTextValue(in.path ? pathControlText(in.defaultText) : toQ(in.defaultText));
  if (!in.path)
    if (auto* field = dlg.findChild<QLineEdit*>()) keepEightBitText(*field);
  if (in.x >= 0 && in.y >= 0) dlg.move(twips(in.x), twips(in.y));
  const bool ok = runDialog(dlg) == QDialog::Accepted;
  if (cancelled) *cancelled = !ok;
  if (!ok) return {};
  return in.path ? pathFromQ(dlg.textValue()) : fromQ(dlg.textValue());
}

namespace {

// The columns beside the names (size, kind, date) take the width of their headings and
// contents, so that none of them is cut.
void showWholeColumns(QFileDialog& dlg) {
  for (QTreeView* view : dlg.findChildren<QTreeView*>()) {
    QHeaderView* h = view->header();
    for (int c = 1; c < h->count(); ++c) h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  }
}

// A file dialog whose name box takes a path as it takes a name (plat::dialogNamePath): a
// whole path typed or pasted into it, to a file in the folder shown or in another one, written
// with "\\" or "/", with a drive letter or in another letter case, opens (or saves) that file,
// and a path to a folder goes to that folder, as a name does.  Return in the box does it, and
// the Open or Save button is enabled for such a path.  A folder chooser takes a path to a
// file of the kind it shows as the file's folder.  A bare name is left to the dialog.
class PathTakingFileDialog : public QFileDialog {
 public:
  PathTakingFileDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {}

  // Once the dialog's own widgets are made (after DontUseNativeDialog).
  void takePaths() {
    box_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!box_) return;
    box_->installEventFilter(this);
    // After the dialog's own update of its button, which runs first.
    connect(box_, &QLineEdit::textChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { enableForPath(); }); });
  }

  void accept() override {
    if (box_) {
      if (std::optional<std::string> path = typedPath()) {
        if (fileMode() == QFileDialog::Directory) {
          // A folder chooser given a file: the file's folder.
          if (plat::fileExists(*path)) path = plat::folderPart(*path);
        } else if (plat::folderExists(*path)) {
          // A folder: the dialog shows it, and a name is typed next.
          setDirectory(pathToQ(*path));
          box_->clear();
          for (QAbstractItemView* view : findChildren<QAbstractItemView*>())
            if (view->selectionModel()) view->selectionModel()->clearSelection();
          return;
        }
        box_->setText(pathToQ(*path));
      }
    }
    QFileDialog::accept();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == box_ && e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
          !(k->modifiers() & ~(Qt::KeypadModifier)) && typedPath()) {
        if (box_->completer() && box_->completer()->popup()) box_->completer()->popup()->hide();
        accept();
        return true;
      }
    }
    return QFileDialog::eventFilter(watched, e);
  }

 private:
  std::optional<std::string> typedPath() const {
    if (!box_) return std::nullopt;
    return plat::dialogNamePath(pathFromQ(box_->text()), pathFromQ(directory().absolutePath()));
  }

  // The dialog does not know every path the suite's files are named by (a drive, "\\",
  // another letter case): its accept button is enabled for one that names an existing file
  // or folder, or a new file in an existing folder.
  void enableForPath() {
    const std::optional<std::string> path = typedPath();
    if (!path) return;
    if (!plat::resolveExisting(*path) && !plat::folderExists(plat::folderPart(*path))) return;
    if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
      for (QAbstractButton* b : buttons->buttons())
        if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) b->setEnabled(true);
  }

  QPointer<QLineEdit> box_;
};

}  // namespace

std::optional<std::string> QtUi::fileDialog(const FileDialogSpec& s, int* selectedFilterIndex, bool save) {
  const QString cwd = QDir::currentPath();
  PathTakingFileDialog dlg(ownerOfNewWindow(), displayText(s.title));
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  dlg.takePaths();
  dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // An open dialog also takes the name of a file that does not exist yet: the callers test
  // the name themselves (and some name a new file through it).
  dlg.setFileMode(QFileDialog::AnyFile);
  // File names match their filters whatever their letter case.
  dlg.setFilter(dlg.filter() & ~QDir::CaseSensitive);
  const QStringList filters = fileDialogFilters(s.filter);
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    dlg.selectNameFilter(filters[std::clamp(s.filterIndex, 1, static_cast<int>(filters.size())) - 1]);
  }
  const QString folder = dialogFolder(s.initialFolder);
  dlg.setDirectory(folder.isEmpty() ? cwd : folder);
  if (!s.fileName.empty()) {
    // A preset name with a folder starts the dialog in that folder when it exists.
    if (plat::hasFolder(s.fileName)) {
      const QString presetFolder = dialogFolder(plat::folderPart(s.fileName));
      if (!presetFolder.isEmpty()) dlg.setDirectory(presetFolder);
    }
    dlg.selectFile(pathToQ(plat::filePart(s.fileName)));
  }
  showWholeColumns(dlg);
  const int r = runDialog(dlg);
  QDir::setCurrent(cwd);
  if (r != QDialog::Accepted) return std::nullopt;
  const QStringList files = dlg.selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
  if (selectedFilterIndex) {
    const qsizetype i = filters.indexOf(dlg.selectedNameFilter());
    *selectedFilterIndex = i >= 0 ? static_cast<int>(i) + 1 : 1;
  }
  return pathFromQ(QDir::cleanPath(files.first()));
}

std::optional<std::string> QtUi::openFile(const FileDialogSpec& d, int* selectedFilterIndex) {
  return fileDialog(d, selectedFilterIndex, false);
}

std::optional<std::string> QtUi::saveFile(const FileDialogSpec& d, int* selectedFilterIndex) {
  return fileDialog(d, selectedFilterIndex, true);
}

std::optional<std::string> QtUi::chooseFolder(const std::string& title, const std::string& initialFolder,
                                              const std::string& filter) {
  const QString cwd = QDir::currentPath();
  PathTakingFileDialog dlg(ownerOfNewWindow(), displayText(title));
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  dlg.takePaths();
  dlg.setFileMode(QFileDialog::Directory);
  const QStringList filters = fileDialogFilters(filter);
  if (filters.isEmpty()) {
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
  } else {
    // The files of the filter's kind show beside the folders, whatever their letter case.
    dlg.setFilter(dlg.filter() & ~QDir::CaseSensitive);
    dlg.setNameFilters(filters);
  }
  const QString folder = dialogFolder(initialFolder);
  dlg.setDirectory(folder.isEmpty() ? cwd : folder);
  showWholeColumns(dlg);
  const int r = runDialog(dlg);
  QDir::setCurrent(cwd);
  if (r != QDialog::Accepted) return std::nullopt;
  const QStringList files = dlg.selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
  return pathFromQ(QDir::cleanPath(files.first()));
}

void QtUi::beep() { QApplication::beep(); }

void QtUi::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// A line cut into pieces that each fit the width.  A piece ends after a run of blanks where
// one lies in its second half, so that a figure or a word stays whole, else after the last
// letter that fits (a long path), never inside a letter; it keeps the blanks it ends with.
// Blanks at the end of the line print nothing and are left out.  The pieces put together
// are the line.
QStringList piecesThatFit(QString line, const QFontMetricsF& fm, double width) {
  qsizetype end = line.size();
  while (end > 0 && isBlank(line[end - 1])) --end;
  line.truncate(end);
  QStringList pieces;
  while (line.size() > 1 && fm.horizontalAdvance(line) > width) {
    // The longest head that fits, at least one character.
    qsizetype fits = 1, lo = 2, hi = line.size() - 1;
    while (lo <= hi) {
      const qsizetype mid = lo + (hi - lo) / 2;
      if (fm.horizontalAdvance(line.left(mid)) <= width) {
        fits = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, line);
    letters.setPosition(fits);
    if (!letters.isAtBoundary()) {
      const qsizetype before = letters.toPreviousBoundary();
      if (before > 0) {
        fits = before;
      } else {
        letters.setPosition(fits);
        fits = letters.toNextBoundary();
      }
    }
    qsizetype cut = fits;
    // The last blank in the head, or just after it.
    qsizetype blank = fits < line.size() && isBlank(line[fits]) ? fits : -1;
    for (qsizetype i = fits - 1; blank < 0 && i > 0; --i)
      if (isBlank(line[i])) blank = i;
    if (blank > 0) {
      qsizetype first = blank, last = blank;
      while (first > 0 && isBlank(line[first - 1])) --first;
      while (last + 1 < line.size() && isBlank(line[last + 1])) ++last;
      if (first > 0 && 2 * first > fits) cut = last + 1;
    }
    pieces << line.left(cut);
    line.remove(0, cut);
  }
  if (!line.isEmpty() || pieces.isEmpty()) pieces << line;
  return pieces;
}

}  // namespace

std::vector<QStringList> printedPages(const PrintJob& job, const QFontMetricsF& fm, const QSizeF& printable) {
  const double lineHeight = fm.lineSpacing();
  std::vector<QStringList> pages;
  QStringList page;
  double y = 0;
  // A form feed only marks the page as ended: the next page starts when a line follows,
  // so a report ending in a form feed prints no empty last page.
  bool pageEnded = false;
  auto newPage = [&] {
    pages.push_back(page);
    page.clear();
    y = 0;
    pageEnded = false;
  };
  for (const std::string& line : job.lines) {
    std::string text = line;
    if (job.formFeedStartsPage) {
      size_t feeds = 0;
      while (feeds < text.size() && text[feeds] == '\f') ++feeds;
      if (feeds > 0) {
        if (y > 0) pageEnded = true;
        text.erase(0, feeds);
        if (text.empty()) continue;
      }
    }
    std::erase_if(text, [](char c) { return c == '\f' || c == '\r' || c == '\n'; });
    const QStringList pieces = piecesThatFit(displayText(text), fm, printable.width());
    if (pageEnded) newPage();
    // A line continued on the next lines starts a new page where its pieces would be
    // parted at the page's end and fit on one page together.
    const double height = lineHeight * static_cast<double>(pieces.size());
    if (pieces.size() > 1 && y > 0 && y + height > printable.height() && height <= printable.height()) newPage();
    for (const QString& piece : pieces) {
      if (y > 0 && y + lineHeight > printable.height()) newPage();
      page << piece;
      y += lineHeight;
    }
  }
  if (!page.isEmpty() || pages.empty()) pages.push_back(page);
  return pages;
}

namespace {

// The margin a desktop's printing sets by default on every side: a quarter inch.
constexpr double kDefaultMargin = 18;  // points

// The territories whose paper is Letter.
bool usesLetter(QLocale::Territory t) {
  switch (t) {
    case QLocale::UnitedStates:
    case QLocale::PuertoRico:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Guatemala:
    case QLocale::ElSalvador:
    case QLocale::Nicaragua:
    case QLocale::CostaRica:
    case QLocale::Panama:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::Bolivia:
    case QLocale::Chile:
    case QLocale::Philippines: return true;
    default: return false;
  }
}

}  // namespace

QPageLayout printerPageLayout(const PrinterPaper& paper) {
  const QSizeF sheet = paper.pageSize.size(QPageSize::Point);
  const bool across = paper.orientation == QPageLayout::Landscape && sheet.height() > sheet.width();
  // Laid out across, the page is the sheet turned a quarter left: the page's top is the
  // sheet's left edge, its left the sheet's bottom, and so on.
  const QMarginsF& upright = paper.unprintable;
  const QMarginsF edge =
      across ? QMarginsF(upright.bottom(), upright.left(), upright.top(), upright.right()) : upright;
  const QMarginsF margins(std::max(kDefaultMargin, edge.left()), std::max(kDefaultMargin, edge.top()),
                          std::max(kDefaultMargin, edge.right()), std::max(kDefaultMargin, edge.bottom()));
  return QPageLayout(paper.pageSize, across ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                     QPageLayout::Point, edge);
}

QPageLayout localePageLayout(const QLocale& locale) {
  return printerPageLayout({QPageSize(usesLetter(locale.territory()) ? QPageSize::Letter : QPageSize::A4), {}});
}

QLocale paperLocale() {
  for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const QString value = qEnvironmentVariable(name);
    if (!value.isEmpty()) return QLocale(value);
  }
  return QLocale::c();
}

namespace {

// Draws the job's pages on the device (a printer, or a PDF writer), inside the page
// layout's margins; false when the device refused them.
bool printPages(QPagedPaintDevice& device, int resolution, const PrintJob& job) {
  QPainter p;
  if (!p.begin(&device)) return false;
  const QFont font = suiteFont(job.fontName, job.fontSize);
  p.setFont(font);
  const QFontMetricsF fm(font, &device);
  const QSizeF printable = device.pageLayout().paintRectPixels(resolution).size();
  bool ok = true;
  const std::vector<QStringList> pages = printedPages(job, fm, printable);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) ok = ok && device.newPage();
    double y = 0;
    for (const QString& line : pages[i]) {
      if (!line.isEmpty()) p.drawText(QPointF(0, y + fm.ascent()), line);
      y += fm.lineSpacing();
    }
  }
  return p.end() && ok;
}

// The resolution of a printout saved as PDF: what a printer set to high resolution takes.
constexpr int kPdfResolution = 1200;

// The default printer's paper: its default page size and orientation, and the border its
// driver cannot print on for that size (a printer whose driver names no default keeps the
// page size the printer was set up with).
PrinterPaper paperOf(const QPrinterInfo& info, QPrinter& printer) {
  const QPageSize size = info.defaultPageSize().isValid() ? info.defaultPageSize() : printer.pageLayout().pageSize();
  printer.setPageSize(size);
  QPageLayout set = printer.pageLayout();
  set.setUnits(QPageLayout::Point);
  return {set.pageSize(), set.minimumMargins(), printerOrientation(info.printerName(), set.orientation())};
}

}  // namespace

PrintOutcome QtUi::print(const PrintJob& job) {
  lastPdf_.clear();
  // The default printer, on its own paper.
  std::optional<QPrinter> printer;
  PrinterPaper paper;
  if (testPrinter_) {
    printer.emplace(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pathToQ(testPrinter_->pdf));
    paper = testPrinter_->paper;
  } else if (const QPrinterInfo info = pdfOnly_ ? QPrinterInfo() : QPrinterInfo::defaultPrinter(); !info.isNull()) {
    printer.emplace(info, QPrinter::HighResolution);
    paper = paperOf(info, *printer);
  }
  if (printer) {
    printer->setPageLayout(printerPageLayout(paper));
    const bool printed = printPages(*printer, printer->resolution(), job) && printer->printerState() != QPrinter::Error;
    return printed ? PrintOutcome::Printed : PrintOutcome::Failed;
  }
  // No printer set up: the pages go to a PDF file where the user says, under a name taken
  // from the report ("acute.tmp" -> "acute.pdf").
  std::string proposed = job.documentName.empty() ? std::string("report") : filePart(job.documentName);
  if (const std::size_t dot = extensionPoint(proposed); dot != std::string::npos && dot > 0) proposed.erase(dot);
  FileDialogSpec spec;
  spec.title = "No Printer: Save the Printout as PDF";
  spec.filter = "PDF files (*.pdf)|*.pdf;*.PDF";
  spec.initialFolder = currentFolder();
  spec.fileName = proposed + ".pdf";
  const std::optional<std::string> chosen = saveFile(spec);
  if (!chosen || chosen->empty()) return PrintOutcome::Cancelled;
  QString path = pathToQ(*chosen);
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  const std::string target = pathFromQ(path);
  if (QFileInfo(path).exists() &&
      msg("The file " + target + " already exists. Replace it?", "Save the Printout as PDF", Buttons::YesNo,
          Icon::Question, 2) != Answer::Yes)
    return PrintOutcome::Cancelled;
  // The pages are made in memory, then saved in one checked write through a file of their
  // own beside the target renamed over it (a link keeps leading to the file it replaces):
  // a save that ends short, on a full disk, leaves the old file as it was and says why.
  QBuffer pages;
  pages.open(QIODevice::WriteOnly);
  bool made = false;
  {
    QPdfWriter pdf(&pages);
    pdf.setResolution(kPdfResolution);
    pdf.setPageLayout(localePageLayout(paperLocale_.value_or(paperLocale())));
    made = printPages(pdf, pdf.resolution(), job) && !pages.data().isEmpty();
  }
  if (!made) setWriteFailure("The pages could not be made.");
  if (!made || !writeFileAtomic(target, std::string_view(pages.data().constData(), pages.data().size()))) {
    msg(withWriteFailure("No printer is set up, and the printout could not be saved as " + target + "."),
        "Save the Printout as PDF", Buttons::OK, Icon::Exclamation);
    return PrintOutcome::PdfNotSaved;
  }
  lastPdf_ = target;
  msg("No printer is set up. The printout was saved as " + lastPdf_ + ".", "Saved as PDF", Buttons::OK,
      Icon::Information);
  return PrintOutcome::SavedAsPdf;
}

bool QtUi::startProgram(const std::string& absolutePath, const std::string& workingFolder) {
  const QString program = pathToQ(absolutePath);
  const QFileInfo fi(program);
  // Only the absolute path of an executable file: no shell, no search path.
  if (!fi.isAbsolute() || !fi.isFile() || !fi.isExecutable()) return false;
  const QString folder = workingFolder.empty() ? fi.absolutePath() : pathToQ(workingFolder);
  return QProcess::startDetached(fi.absoluteFilePath(), {}, folder);
}

void QtUi::yield() { QCoreApplication::processEvents(); }

void QtUi::waitUntil(const std::function<bool()>& done) {
  if (done()) return;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
  poll.start();
  loop.exec();
}

void QtUi::showTextFile(const std::string& path, const TextView& view) {
  frmReport3& viewer = *viewer_;
  if (!viewer.loadFile(path, view.richText)) {
    msg("Can't open file " + path + ".", "", Buttons::OK, Icon::Exclamation);
    return;
  }
  viewer.setCaption(view.caption);
  viewer.setSizeTwips(view.widthTwips, view.heightTwips);
  viewer.setBoxFont(view.fontName);
  if (view.modal) {
    showModal(viewer);
    return;
  }
  if (QWidget* owner = ownerOfNewWindow(&viewer))
    showOwned(viewer, *owner);
  else
    viewer.showForm();
}

void QtUi::unloadReportViewer() { viewer_.unload(UnloadMode::Code); }

frmReport3* QtUi::reportViewer() const { return viewer_.ifLoaded(); }

}  // namespace plat::qt
