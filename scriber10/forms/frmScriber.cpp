/*
 * Builds the documenter's window and turns its clicks into calls on the core functions, which work
 * on the shared ScriberState. The usual path is a file type, then a file, then a report or
 * distribution run, and buttons are hidden until their step is possible. The labels also store
 * data: the designated file and the report file name are read back from them when a run starts. A
 * run reports through progress_ and sets the rhythm for Exit: a request made while BusyFlag is set
 * is only noted, and the program ends once the run has returned.
 */
#include "scriber10/forms/frmScriber.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "scriber10/core/collect.h"
#include "scriber10/core/designation.h"
#include "scriber10/core/distribution_table.h"

namespace scriber10 {

using namespace plat::qt::builders;
using plat::qt::toQ;

// The controls are built, laid out and connected here, but no choice is made: the first options
// are set in Form_Load, once the start-up has succeeded.
frmScriber::frmScriber(ScriberState& s, plat::Ui& ui, QWidget* parent) : plat::qt::Form(parent), s_(s), ui_(ui) {
  setObjectName("frmScriber");
  auto* top = new QGridLayout(this);

  // File types, with the three buttons below them.
  Frame1 = makeFrame("Frame1", "Select File Type for Documentation:", this);
  auto* types = new QVBoxLayout(Frame1);
  Label4 = addTo(types, makeLabel("Label4", "Individual Files:", Frame1));
  // Makes one file type option, taking its name and caption from the table entry for the code. The
  // member is passed by reference so that it is filled here; the click handler keeps its own copy
  // of the code, because it outlives this call.
  auto option = [&](plat::qt::OptionButton*& member, int code) {
    const FileTypeOption& o = fileTypeOption(code);
    member = addTo(types, makeOption(o.option, o.caption, Frame1));
    connect(member, &plat::qt::OptionButton::Click, this, [this, code] { fileTypeClick(code); });
  };
  option(optSingleRDF, kSingleRdf);
  option(optSingleCDF, kSingleCdf);
  option(optSingleEDF, kSingleEdf);
  Label3 = addTo(types, makeLabel("Label3", "Multiple Files from DREV or Tolvane", Frame1));
  option(optRDFinR08, kRdfInR10);
  option(optRDFinRS7, kRdfInRs7);
  option(optRDFinR98, kRdfInR98);
  option(optRDFinAGX, kRdfInAgx);
  option(optCDFinAGX, kCdfInAgx);
  option(optEDFinAGX, kEdfInAgx);
  // The option is created and connected like the others, so the member is valid, but the user is
  // not offered it.
  optEDFinAGX->hide();

  auto* left = new QVBoxLayout;
  left->addWidget(Frame1);
  cmdSelectFile = addTo(left, makeButton("cmdSelectFile", "Select &File", this));
  cmdGenReport = addTo(left, makeButton("cmdGenReport", "Generate &Report", this));
  cmdDistribution = addTo(left, makeButton("cmdDistribution", "Generate &Distribution", this));
  left->addStretch();

  // Destination and report file.
  frmOutput = makeFrame("frmOutput", "Send report to", this);
  auto* outputs = new QVBoxLayout(frmOutput);
  optScreen = addTo(outputs, makeOption("optScreen", "&Screen", frmOutput));
  optFile = addTo(outputs, makeOption("optFile", "Dis&k file", frmOutput));
  optPrinter = addTo(outputs, makeOption("optPrinter", "&Printer", frmOutput));
  for (auto* o : {optScreen, optFile, optPrinter}) connect(o, &plat::qt::OptionButton::Click, this, &frmScriber::destinationClick);
  auto* right = new QVBoxLayout;
  right->addWidget(frmOutput);
  lblFileName = addTo(right, makeLabel("lblFileName", "Report File Name:", this));
  lblSaveFile = addTo(right, makeLabel("lblSaveFile", "", this));
  cmdSaveFile = addTo(right, makeButton("cmdSaveFile", "Specify Report File&name", this));
  right->addStretch();

  // Default path, current file, progress; Help and Exit at the bottom right.
  auto* lines = new QGridLayout;
  lblPath = makeLabel("lblPath", "Default path:", this);
  lblDefaultPath = makeLabel("lblDefaultPath", "", this);
  lblCurrent = makeLabel("lblCurrent", "Current file:", this);
  lblFiletoDocument = makeLabel("lblFiletoDocument", "", this);
  lblprogress = makeLabel("lblprogress", "", this);  // names the file being read
  // Paths of any length never widen the window.
  for (plat::qt::Label* path : {lblSaveFile, lblDefaultPath, lblFiletoDocument, lblprogress}) {
    path->setElidedInMiddle();
    plat::qt::setHoldsPath(*path);
  }
  addRow(lines, 0, {lblPath, lblDefaultPath});
  addRow(lines, 1, {lblCurrent, lblFiletoDocument});
  lines->addWidget(lblprogress, 2, 0, 1, 2);
  lines->setColumnStretch(1, 1);
  cmdHelp = makeButton("cmdHelp", "&Help", this);
  cmdExit = makeButton("cmdExit", "E&xit", this);
  Label2 = makeLabel("Label2", "For use with DREV-VEZE and Tolvane Programs", this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Label2);
  bottom->addStretch();
  bottom->addWidget(cmdHelp);
  bottom->addWidget(cmdExit);

  top->addLayout(left, 0, 0);
  top->addLayout(right, 0, 1);
  top->addLayout(lines, 1, 0, 1, 2);
  top->addLayout(bottom, 2, 0, 1, 2);
  for (QWidget* w : {static_cast<QWidget*>(lblDefaultPath), static_cast<QWidget*>(lblFiletoDocument)})
    w->setMinimumWidth(360);
  // No file is designated yet, so whatever acts on one or describes one starts hidden.
  // fileTypeClick, destinationClick and cmdSelectFile_Click decide later what appears.
  hideAll({cmdGenReport, cmdDistribution, lblFileName, lblSaveFile, cmdSaveFile, lblCurrent, lblFiletoDocument,
           lblprogress},
          true);
  // The current file's line and the progress line keep their room while hidden: the lines
  // above them stay where they are when a file is designated or a run starts.
  keepPlaceWhenHidden({lblCurrent, lblFiletoDocument, lblprogress});
  resize(680, 560);

  connect(cmdSelectFile, &QPushButton::clicked, this, &frmScriber::cmdSelectFile_Click);
  connect(cmdGenReport, &QPushButton::clicked, this, &frmScriber::cmdGenReport_Click);
  connect(cmdDistribution, &QPushButton::clicked, this, &frmScriber::cmdDistribution_Click);
  connect(cmdSaveFile, &QPushButton::clicked, this, &frmScriber::cmdSaveFile_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &frmScriber::cmdHelp_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmScriber::cmdExit_Click);
}

// The current folder is read first because StartUp takes it as an argument. When StartUp fails,
// the rest is skipped and started() stays false for the caller to see.
void frmScriber::Form_Load() {
  setWindowTitle(toQ(mainCaption()));
  const std::string folder = plat::currentFolder();
  started_ = StartUp(s_, ui_, folder);
  if (!started_) return;
  optScreen->setValue(true);
  // The handler is called outright, here and for the file type below, so the window and the state
  // agree with the option whether or not setValue raises a Click.
  destinationClick();
  optSingleRDF->setValue(true);
  fileTypeClick(kSingleRdf);
  plat::qt::setControlText(lblDefaultPath, s_.DefaultPath);
  plat::setCurrentFolder(s_.StartFolder);
}

// A change of type drops the designated file: its name is cleared and both run buttons are hidden,
// so a file chosen as one type cannot be run as another. A new file must be selected first.
void frmScriber::fileTypeClick(int code) {
  hideAll({cmdGenReport, cmdDistribution, lblFiletoDocument}, true);
  lblFiletoDocument->setText("");
  chooseFileType(s_, code);
  if (code == kCdfInAgx) lblCurrent->hide();
}

// The report file name matters only for a disk file, so its label and button are shown for that
// destination alone.
void frmScriber::destinationClick() {
  const bool disk = optFile->value();
  hideAll({lblFileName, cmdSaveFile, lblSaveFile}, !disk);
  if (disk) cmdSaveFile->setFocus();
}

// Disk file is the fallback: it is returned whenever neither of the other two options is set.
int frmScriber::destination() const {
  if (optScreen->value()) return kToScreen;
  if (optPrinter->value()) return kToPrinter;
  return kToDiskFile;
}

void frmScriber::cmdSelectFile_Click() {
  if (s_.BusyFlag != 0) return;
  // The distribution table is offered for single files only, so its button goes first and returns
  // just when one is designated. The report button is withdrawn before the choice for a single
  // file, but stays for a list type.
  cmdDistribution->hide();
  const bool single = fileTypeOption(s_.FileTypeCode).single();
  if (single) cmdGenReport->hide();
  std::string chosen;
  switch (selectFile(s_, ui_, chosen)) {
    case Selection::Designated:
      plat::qt::setControlText(lblFiletoDocument, chosen);
      hideAll({lblFiletoDocument, lblCurrent, cmdGenReport}, false);
      // Shown again so that the label keeps up with any change of the default path made during the
      // selection.
      plat::qt::setControlText(lblDefaultPath, s_.DefaultPath);
      if (single) cmdDistribution->show();
      cmdGenReport->setFocus();
      break;
    case Selection::Cancelled:
      // Cancelling forgets an earlier single file, whose run buttons are already hidden. For a
      // list type the earlier file and its report button remain usable.
      if (single) {
        hideAll({lblFiletoDocument, lblCurrent}, true);
        lblFiletoDocument->setText("");
      }
      break;
    case Selection::Returned:
      break;
  }
}

// The checks go from cheap to costly: a designated name, then the destination, and only then the
// reading of a list file. A refusal at any point returns before the run starts.
void frmScriber::cmdGenReport_Click() {
  if (s_.BusyFlag != 0) return;
  const std::string designated = plat::qt::controlText(lblFiletoDocument);
  // Trimming serves this test alone; the name is passed on as the label holds it.
  if (plat::trim(designated).empty()) {
    ui_.msg("You have not designated a file to document.", "Scriber", plat::Buttons::OK, plat::Icon::Critical);
    cmdSelectFile->setFocus();
    return;
  }
  bool focusSaveFile = false;
  if (!CheckReportDestination(s_, destination(), plat::qt::controlText(lblSaveFile), ui_, &focusSaveFile)) {
    if (focusSaveFile) cmdSaveFile->setFocus();
    return;
  }
  // A single file becomes a list of one, so the run below handles both cases alike. SourceFileName
  // is cleared since no list file is involved.
  if (fileTypeOption(s_.FileTypeCode).single()) {
    s_.SourceFileName.clear();
    s_.designateSingle(designated);
  } else {
    // A non-zero status ends the click with no message from here. Status 0 with an empty list is a
    // different case: the file was read but names nothing to document.
    if (collectDocFiles(s_, ui_) != 0) return;
    if (s_.DocFileCount == 0) {
      showNoFilesMessage(s_, ui_);
      return;
    }
  }
  DocumentDistributionFiles(s_, RunMode::Report, ui_, progress_);
  afterRun();
}

// No test for an empty name is made: the button is visible only after a single file has been
// designated, and is hidden again when the type changes or a new selection starts.
void frmScriber::cmdDistribution_Click() {
  if (s_.BusyFlag != 0) return;
  s_.designateSingle(plat::qt::controlText(lblFiletoDocument));
  bool focusSaveFile = false;
  if (!CheckReportDestination(s_, destination(), plat::qt::controlText(lblSaveFile), ui_, &focusSaveFile)) {
    if (focusSaveFile) cmdSaveFile->setFocus();
    return;
  }
  GenerateDistributionTable(s_, ui_, progress_);
  afterRun();
}

void frmScriber::cmdSaveFile_Click() {
  if (s_.BusyFlag != 0) return;
  // The name shown goes in as the starting value and comes back as the result; the label is then
  // what both runs hand to CheckReportDestination.
  std::string name = plat::qt::controlText(lblSaveFile);
  specifyReportFilename(s_, ui_, name);
  plat::qt::setControlText(lblSaveFile, name);
}

void frmScriber::cmdHelp_Click() { showHelp(ui_); }

void frmScriber::cmdExit_Click() {
  // During a run: the run stops at its next progress point, then the program ends.
  if (s_.BusyFlag != 0) {
    exitRequested_ = true;
    return;
  }
  endProgram();
}

void frmScriber::Form_QueryUnload(int& cancel, plat::qt::UnloadMode) {
  if (s_.BusyFlag != 0) {
    exitRequested_ = true;
    // Closing is refused during a run because the run still uses this window through progress_.
    // The request is kept, and afterRun carries it out.
    cancel = 1;
    return;
  }
  ui_.unloadReportViewer();
  QCoreApplication::quit();
}

// Must follow each run as its last step: exitRequested_ may have been set while the run was
// working, and nothing else acts on it afterwards.
void frmScriber::afterRun() {
  if (exitRequested_) endProgram();
}

// The report viewer is unloaded first, so that it does not outlast the main window.
void frmScriber::endProgram() {
  ui_.unloadReportViewer();
  hide();
  QCoreApplication::quit();
}

void frmScriber::LabelProgress::setVisible(bool visible) { w_.lblprogress->setVisible(visible); }
void frmScriber::LabelProgress::setText(const std::string& text) { plat::qt::setControlText(w_.lblprogress, text); }
// Gives the interface a turn in the middle of a run. An Exit click handled then sets
// exitRequested_, which stopRequested passes to the run; the BusyFlag tests keep the other buttons
// from starting a second one.
void frmScriber::LabelProgress::yield() { w_.ui_.yield(); }

}  // namespace scriber10
