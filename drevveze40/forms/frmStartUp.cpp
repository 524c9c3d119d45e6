/*
 * Shows the suite's main menu window, from which the residue editor and the analysis programs are
 * started and the setup values edited. The constructor only builds controls; Form_Load then runs
 * the startup work and must return true before the window is of use. The commands share the
 * program state s_, while setup edits stay in the boxes until OK has written them to the setup
 * file. Leaving by menu or close box takes one path through mnuExit_Click, and ended_ records that
 * the end is settled so that nothing is asked twice.
 */
#include "drevveze40/forms/frmStartUp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/core/dietary/program_version.h"
#include "drevveze40/core/setup.h"
#include "drevveze40/core/startup.h"
#include "drevveze40/core/version.h"
#include "platform/core/paths.h"
#include "platform/qt/form.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace drevveze40 {

namespace {

using plat::qt::fromQ;
using plat::qt::toQ;
using namespace plat::qt::builders;

}  // namespace

frmStartUp::frmStartUp(DrevState& s, plat::Ui& ui, QWidget* parent) : QMainWindow(parent), s_(s), ui_(ui) {
  setObjectName("frmStartUp");
  setWindowTitle("DREV-VEZE Main Menu");
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  lblTitle = makeLabel("DREV-VEZE", central);
  QFont big = lblTitle->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  lblTitle->setFont(big);
  lblTitle->setAlignment(Qt::AlignCenter);
  Label1 = makeLabel("  Use the menu bar at top to run this program.", central);
  Label16 = makeLabel("Food translations based on RGA/USDA VEZE recipe set as of  August 2014", central);
  Label11 = makeLabel("", central);
  Label12 = makeLabel("", central);
  for (auto* l : {lblTitle, Label1, Label16, Label11, Label12}) layout->addWidget(l);
  buildSetUpFrame();
  // buildSetUpFrame makes the group box without a parent; from here the central widget owns it and
  // deletes it.
  fraSetUp->setParent(central);
  layout->addWidget(fraSetUp);
  // The stretch takes up spare height, so the labels and the setup frame stay together at the top
  // of a tall window.
  layout->addStretch();
  setCentralWidget(central);
  buildMenus();
}

frmStartUp::~frmStartUp() = default;

// The entries are kept in members because Form_Load and the opening and closing of the setup frame
// switch some of them on and off.
void frmStartUp::buildMenus() {
  mnuFiles = menuBar()->addMenu("&File");
  mnudefaultdir = addMenuItem(mnuFiles, "&Set Up ...", this, &frmStartUp::mnudefaultdir_Click);
  mnuEditor = addMenuItem(mnuFiles, "&Residue File Editor...", this, &frmStartUp::mnuEditor_Click);
  mnuExit = addMenuItem(mnuFiles, "E&xit", this, &frmStartUp::mnuExit_Click);
  mnuAnalysis = menuBar()->addMenu("&Analysis");
  mnuExp1 = addMenuItem(mnuAnalysis, "Run &Chronic...", this, &frmStartUp::mnuExp1_Click);
  mnuExp4 = addMenuItem(mnuAnalysis, "Run &Acute...", this, &frmStartUp::mnuExp4_Click);
  mnuScriber = menuBar()->addMenu("Scri&ber");
  mnuRunScriber = addMenuItem(mnuScriber, "&Run Scriber...", this, &frmStartUp::mnuRunScriber_Click);
  mnuHlp = menuBar()->addMenu("&Help");
  mnuHelp = addMenuItem(mnuHlp, "&Drev Help", this, &frmStartUp::mnuHelp_Click);
  mnuAboutDrev = addMenuItem(mnuHlp, "&About DREV", this, &frmStartUp::mnuAboutDrev_Click);
}

void frmStartUp::buildSetUpFrame() {
  fraSetUp = new QGroupBox("Setup variables:");
  auto* form = new QFormLayout(fraSetUp);
  setUpForm_ = form;
  auto box = [this]() {
    auto* b = new QLineEdit(fraSetUp);
    plat::qt::keepEightBitText(*b);
    return b;
  };
  txtresfiles = box();
  txtConsumptionFiles = box();
  txtNLines = box();
  txtPgBrk = box();
  txtSourceYN = box();
  txtPercOrder = box();
  txtCompanyName = box();
  // Folder paths and the company name are read whole.
  for (auto* b : {txtresfiles, txtConsumptionFiles, txtCompanyName}) b->setMinimumWidth(320);
  for (auto* b : {txtresfiles, txtConsumptionFiles}) plat::qt::setHoldsPath(*b);
  cmdChangeResPath = new QPushButton("Change", fraSetUp);
  cmdChangeFCFpath = new QPushButton("Change", fraSetUp);
  // Puts a box and its Change button into one widget, since a form row takes a single field. The
  // zero margins keep such a box in line with the boxes that have no button.
  auto withButton = [this](QLineEdit* b, QPushButton* p) {
    auto* row = new QWidget(fraSetUp);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(b);
    h->addWidget(p);
    return row;
  };
  form->addRow(makeLabel("Residue file path:", fraSetUp), withButton(txtresfiles, cmdChangeResPath));
  form->addRow(makeLabel("Food Consumption File path:", fraSetUp), withButton(txtConsumptionFiles, cmdChangeFCFpath));
  Label13 = makeLabel("(Use full path name, e.g. c:\\drev96\\)", fraSetUp);
  form->addRow(Label13);
  form->addRow(makeLabel("Lines per page for reports (50-70):", fraSetUp), txtNLines);
  form->addRow(makeLabel("Include pg numbers and pg breaks in reports (Y/N)?", fraSetUp), txtPgBrk);
  form->addRow(makeLabel("Print comments in residue listing  (Y/N)?", fraSetUp), txtSourceYN);
  form->addRow(makeLabel("Acute Percentiles: Ascending or Descending (A/D)?", fraSetUp), txtPercOrder);
  form->addRow(makeLabel("Company Name for Report Headers:", fraSetUp), txtCompanyName);
  cmdOkay = new QPushButton("&OK", fraSetUp);
  cmdCancel = new QPushButton("Cancel", fraSetUp);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOkay);
  buttons->addWidget(cmdCancel);
  form->addRow(buttons);
  // The explicit hide matters beyond the first display: fillSetUpFrame asks isHidden() to tell a
  // first opening from a repeated one.
  fraSetUp->hide();

  connect(cmdChangeResPath, &QPushButton::clicked, this, &frmStartUp::cmdChangeResPath_Click);
  connect(cmdChangeFCFpath, &QPushButton::clicked, this, &frmStartUp::cmdChangeFCFpath_Click);
  connect(cmdOkay, &QPushButton::clicked, this, &frmStartUp::cmdOkay_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmStartUp::cmdCancel_Click);
  // textChanged also fires when the program sets the text, so these filters run on the values
  // fillSetUpFrame puts in as well as on typing.
  connect(txtPercOrder, &QLineEdit::textChanged, this, &frmStartUp::txtPercOrder_Change);
  connect(txtPgBrk, &QLineEdit::textChanged, this, &frmStartUp::txtPgBrk_Change);
  connect(txtSourceYN, &QLineEdit::textChanged, this, &frmStartUp::txtSourceYN_Change);
  // Boxes that select their whole text when they get the focus.
  for (auto* b : {txtConsumptionFiles, txtNLines, txtPercOrder, txtPgBrk, txtSourceYN}) plat::qt::selectAllOnEntry(*b);
}

// Returns false when startup decides that the program must end. The labels and menu states come
// after RunStartup because they read the version texts and presence flags from s_ as that call
// leaves them.
bool frmStartUp::Form_Load() {
  if (RunStartup(s_, ui_, dietary::MakeProgramVersion(kVersionMajor, kVersionMinor, kVersionRevision)) ==
      StartupOutcome::EndProgram) {
    // With this set, closeEvent accepts a close at once instead of going through the exit
    // questions.
    ended_ = true;
    return false;
  }
  Label12->setText(toQ(" Ver. " + s_.ProgramVersionText + ", " + s_.support.RacFFVersion));
  Label11->setText("Based on NHANES 2-day food consumption data for 2005-2010");
  // A presence flag other than 1 leaves its entry greyed. closeSetUpFrame repeats the two analysis
  // tests, so a change to the rule here belongs there too.
  mnuScriber->setEnabled(s_.ScriberPresent == 1);
  mnuExp1->setEnabled(s_.ChronicProgramPresent == 1);
  mnuExp4->setEnabled(s_.AcuteProgramPresent == 1);
  fraSetUp->hide();
  return true;
}

// Takes ownership of the host and destroys any earlier one. Set before the first use of editor(),
// it stands in for the default host; a null pointer makes editor() build the default again.
void frmStartUp::setEditorHost(std::unique_ptr<ResidueEditorHost> host) { editor_ = std::move(host); }

// The host is made at first need. mnuExit_Click therefore tests editor_ directly where it must not
// create an editor merely to ask whether it has edits.
ResidueEditorHost& frmStartUp::editor() {
  if (!editor_) editor_ = makeResidueEditorHost(s_, ui_, this);
  return *editor_;
}

void frmStartUp::mnuEditor_Click() {
  editor().showEditor();
  // The editor may still hold an open file with unsaved changes (the main menu stays
  // usable beside it): its mark is kept so that Close and Exit still ask.
  if (s_.FileOpen == 0) s_.FileSaved = 1;
}

// These three handlers do not test whether the program is there: Form_Load has already disabled
// the entry, or the whole Scriber menu, when its flag is not 1.
void frmStartUp::mnuExp1_Click() { startSuiteProgram(s_, ui_, SuiteProgram::Chronic); }
void frmStartUp::mnuExp4_Click() { startSuiteProgram(s_, ui_, SuiteProgram::Acute); }
void frmStartUp::mnuRunScriber_Click() { startSuiteProgram(s_, ui_, SuiteProgram::Scriber); }

void frmStartUp::mnuHelp_Click() {
  ui_.msg(mainHelpText(), "Help for Main Menu", plat::Buttons::OK, plat::Icon::Information);
}

void frmStartUp::mnuAboutDrev_Click() {
  ui_.msg(aboutText(s_.support.SurveyName), "About DREV-VEZE", plat::Buttons::OK, plat::Icon::Information);
}

// Each question can stop the exit by returning early, which leaves ended_ false and the windows
// open. Once ended_ is true a further call does nothing.
void frmStartUp::mnuExit_Click() {
  if (ended_) return;
  // Unsaved residue file changes are not dropped without a question: the list editor's
  // first, then the grid's and the file's.
  if (editor_ && !editor_->settleListEdits()) return;
  if (editor_) editor_->storeOpenGrid();
  if (!confirmProgramEnd(s_, ui_, [this] { return editor().saveBeforeProgramEnd(); })) return;
  // Must be set before close(): closeEvent would otherwise call this method again and repeat the
  // questions.
  ended_ = true;
  if (editor_) editor_->closeAllWindows();
  close();
  // Ends the event loop explicitly rather than relying on Qt to notice that the last window has
  // closed.
  QApplication::quit();
}

// ended_ is tested twice because mnuExit_Click may change it in between. If the user declines to
// leave, it is still false and the event is ignored, so the window stays.
void frmStartUp::closeEvent(QCloseEvent* e) {
  if (!ended_) mnuExit_Click();
  if (ended_)
    e->accept();
  else
    e->ignore();
}

// ------------------------------------------------------------------ set-up frame

void frmStartUp::mnudefaultdir_Click() {
  // The setup file is read again before the boxes are filled from s_.setup. This entry stays
  // enabled while the frame is open, so choosing it then replaces whatever was typed.
  ReadProfileSetupFile(s_, ui_, s_.ProgramFolder);
  fillSetUpFrame();
}

void frmStartUp::fillSetUpFrame() {
  // Records the size only while the frame is hidden. A second Set Up with the frame already open
  // would otherwise store the grown size, and closing could not shrink the window back.
  if (fraSetUp->isHidden()) sizeWithoutSetUp_ = size();
  fraSetUp->show();
  plat::qt::setControlText(txtresfiles, s_.setup.SetupResidueFolder);
  plat::qt::setControlText(txtConsumptionFiles, s_.setup.SetupConsumptionFolder);
  txtNLines->setText(QString::number(s_.setup.SetupLinesPerPage));
  // setText triggers the box's Change handler, so a stored value that the letter filter turns into
  // nothing leaves the box blank.
  txtPgBrk->setText(toQ(s_.setup.SetupPageBreaks).toUpper());
  txtSourceYN->setText(toQ(s_.setup.SetupPrintComments).toUpper());
  txtPercOrder->setText(toQ(s_.setup.SetupPercentileOrder).toUpper());
  txtCompanyName->setText(toQ(s_.setup.SetupCompanyName));
  // While the boxes hold unsaved values, the editor, the analyses and Exit cannot be chosen;
  // closeSetUpFrame gives them back.
  mnuEditor->setEnabled(false);
  mnuExit->setEnabled(false);
  mnuExp1->setEnabled(false);
  mnuExp4->setEnabled(false);
  keepWholeOnScreen();
  cmdOkay->setFocus();
}

// The window grows by the frame's height where the window manager put it: a window standing
// low on the screen would have the frame's lower rows and its buttons below the screen's
// edge.  It moves up (or left) as far as its whole frame needs (a maximised window stays).
void frmStartUp::keepWholeOnScreen() {
  if (!isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) return;
  // Showing the frame only schedules a new layout. Activating both layouts now, the inner one
  // first, brings minimumSize() up to date for the calculation below.
  centralWidget()->layout()->activate();
  layout()->activate();
  const QScreen* screen = this->screen();
  if (!screen) return;
  // The size the layouts have just asked for: the window system may report the window's
  // new size only later.
  const QMargins margins = plat::qt::frameMargins(*this);
  // expandedTo takes the larger value in each direction: a 500 by 300 window whose minimum is now
  // 520 by 600 is reckoned as 520 by 600.
  const QRect client(geometry().topLeft(), size().expandedTo(minimumSize()));
  const QRect frame = client.marginsAdded(margins);
  const QRect to = plat::qt::frameCentredOver(frame.size(), frame, screen->availableGeometry());
  // setGeometry places the area inside the window's border, so the shift is worked out between the
  // two outer frames and applied to the inner rectangle. If the frame's top goes from 500 to 340,
  // the client area also moves up by 160.
  if (to != frame) setGeometry(client.translated(to.topLeft() - frame.topLeft()));
}

// The frame is hidden and the layouts activated before the resize, because the minimum size that
// still counted the frame would keep the window from shrinking.
void frmStartUp::closeSetUpFrame() {
  fraSetUp->hide();
  // The window grew to show the frame: it comes back to the size it had without it, with
  // no empty band where the frame stood (a maximised window stays as it is).
  if (sizeWithoutSetUp_.isValid() && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    centralWidget()->layout()->activate();
    layout()->activate();
    resize(sizeWithoutSetUp_);
  }
  // An invalid size means that none is recorded. It is cleared for a maximised window too, so an
  // old size cannot be applied at a later closing.
  sizeWithoutSetUp_ = QSize();
  mnuEditor->setEnabled(true);
  mnuExit->setEnabled(true);
  mnuExp1->setEnabled(s_.ChronicProgramPresent == 1);
  mnuExp4->setEnabled(s_.AcuteProgramPresent == 1);
}

// Nothing has to be undone: the typed text lives only in the boxes, and fillSetUpFrame sets them
// afresh at the next opening.
void frmStartUp::cmdCancel_Click() { closeSetUpFrame(); }

void frmStartUp::pickFolder(QLineEdit* box, const std::string& title, const std::string& filter) {
  const auto chosen = ui_.chooseFolder(title, plat::qt::controlText(box), filter);
  // A folder dialog can change the process's current folder, so it is set back before the test for
  // Cancel and thus on both ways out.
  plat::setCurrentFolder(s_.ProgramFolder);
  if (!chosen) return;
  plat::qt::setControlText(box, plat::withSeparator(*chosen));
}

void frmStartUp::cmdChangeResPath_Click() {
  pickFolder(txtresfiles, "Select path for Residue Files ", s_.profile.residueFolderFilter);
}
void frmStartUp::cmdChangeFCFpath_Click() {
  pickFolder(txtConsumptionFiles, "Select path for Food Consumption files", "Food Consumption File path (Acut*.1)|ACut*.1");
}

// Gathers the boxes as plain text without judging them. The values are matched by position, so
// their order must follow the fields of SetupBoxes; the last one has no box in this window and is
// passed as absent.
SetupBoxes frmStartUp::setUpBoxes() const {
  return SetupBoxes{plat::qt::controlText(txtresfiles),
                    plat::qt::controlText(txtConsumptionFiles),
                    fromQ(txtNLines->text()),
                    fromQ(txtPgBrk->text()),
                    fromQ(txtSourceYN->text()),
                    fromQ(txtPercOrder->text()),
                    fromQ(txtCompanyName->text()),
                    std::nullopt};
}

// Gives null for a field that has no box here, so callers must test the result before setting the
// focus.
QLineEdit* frmStartUp::setUpBox(SetupBox which) const {
  switch (which) {
    case SetupBox::ResidueFolder: return txtresfiles;
    case SetupBox::ConsumptionFolder: return txtConsumptionFiles;
    case SetupBox::NLines: return txtNLines;
    case SetupBox::PgBrk: return txtPgBrk;
    case SetupBox::SourceYN: return txtSourceYN;
    case SetupBox::PercOrder: return txtPercOrder;
    case SetupBox::CompanyName: return txtCompanyName;
    default: return nullptr;
  }
}

// The checked values are collected in next, and s_.setup is left alone until the file is written.
// A refusal or a failed write therefore keeps the settings in force and leaves the frame open with
// the typed text for correction.
void frmStartUp::cmdOkay_Click() {
  dietary::OlderSetupValues next;
  const auto refusal = checkSetupBoxes(setUpBoxes(), s_.setup, s_.ProgramFolder, next);
  plat::setCurrentFolder(s_.ProgramFolder);
  if (refusal) {
    ui_.msg(refusal->text, refusal->title, plat::Buttons::OK, plat::Icon::Information);
    if (QLineEdit* focus = setUpBox(refusal->focus)) focus->setFocus();
    setUpRefused(*refusal);
    return;
  }
  const bool written = s_.profile.setupFileKind == SetupFileKind::Older
                           ? dietary::WriteOlderSetupFile(s_.ProgramFolder, next)
                           : dietary::WriteSetupFile(s_.ProgramFolder, s_.profile.setupFileName, next);
  if (!written) {
    ui_.msg(plat::withWriteFailure("The setup file " + s_.profile.setupFileName + " could not be written in " +
                                   s_.ProgramFolder + ". The settings were not saved."),
            "Setup Warning", plat::Buttons::OK, plat::Icon::Exclamation);
    return;
  }
  // Reached only after a successful write, so the running program and the setup file take the new
  // values together.
  s_.setup = next;
  closeSetUpFrame();
}

// clear() fires textChanged and so calls this handler again. The isEmpty test ends that second
// call: rejected text is cleared, the handler runs with an empty box, and nothing more happens.
void frmStartUp::txtPercOrder_Change() {
  if (plat::filterLetterBox(fromQ(txtPercOrder->text()), 'A', 'D').empty() && !txtPercOrder->text().isEmpty())
    txtPercOrder->clear();
}

void frmStartUp::txtPgBrk_Change() {
  if (plat::filterLetterBox(fromQ(txtPgBrk->text()), 'Y', 'N').empty() && !txtPgBrk->text().isEmpty()) txtPgBrk->clear();
}

void frmStartUp::txtSourceYN_Change() {
  if (plat::filterLetterBox(fromQ(txtSourceYN->text()), 'Y', 'N').empty() && !txtSourceYN->text().isEmpty())
    txtSourceYN->clear();
}

}  // namespace drevveze40
