/*
 * Adapts DrevVEZE40's main window to the older launcher by rearranging the widgets its base class
 * has built and overriding the steps that differ. Form_Load must run before the window is shown:
 * it performs the start-up, which may replace the profile, and then sets captions and menus from
 * the result. The Pelmar folder travels from the set-up state into its text box when the frame
 * opens and back through setUpBoxes. The Pelmar menu is tested again when the frame closes, so
 * that it follows the folder then in force.
 */
#include "drevveze3/forms/frmStartUp.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/dietary/older_setup_file.h"
#include "drevveze3/core/launcher.h"
#include "drevveze40/core/startup.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace drevveze3 {

namespace {

using plat::qt::toQ;
using namespace plat::qt::builders;

}  // namespace

frmStartUp::frmStartUp(drevveze40::DrevState& s, plat::Ui& ui, QWidget* parent)
    : drevveze40::frmStartUp(s, ui, parent) {
  setWindowTitle("DREV Main Menu");
  // "Drev" over "DREV-VEZE" with its trade marks; the design captions are those of the
  // 1994-98 database.
  auto* layout = static_cast<QVBoxLayout*>(centralWidget()->layout());
  Label4 = makeLabel("Drev", centralWidget());
  Label4->setAlignment(Qt::AlignCenter);
  // Index 0 pushes the base window's own items down by one, which the index used for the trade
  // marks below relies on.
  layout->insertWidget(0, Label4);
  Label5 = makeLabel("TM", centralWidget());
  Label6 = makeLabel("TM", centralWidget());
  auto* marks = new QHBoxLayout;
  marks->addStretch();
  marks->addWidget(Label5);
  marks->addWidget(Label6);
  // With Label4 at 0 and the base window's former first item at 1, index 2 puts the marks directly
  // beneath that item.
  layout->insertLayout(2, marks);
  // These captions stay in place if Form_Load finds none for the database.
  const MainCaptions design = designCaptions();
  Label11->setText(toQ(design.survey));
  Label16->setText(toQ(design.translations));

  mnuRDF = new QMenu("&Pelmar ", this);
  // The new menu goes in front of the Scriber menu, so mnuScriber must already exist in the base
  // window.
  menuBar()->insertMenu(mnuScriber->menuAction(), mnuRDF);
  mnuRunPelmar = addMenuItem(mnuRDF, "&Run Pelmar...", this, &frmStartUp::mnuRunPelmar_Click);

  // The set-up frame: the Pelmar folder in place of the company name.
  setUpForm()->setRowVisible(txtCompanyName, false);
  txtPelmarPath = new QLineEdit(fraSetUp);
  txtPelmarPath->setMinimumWidth(320);
  plat::qt::setHoldsPath(*txtPelmarPath);
  cmdChangePelmarPath = new QPushButton("Change", fraSetUp);
  auto* row = new QWidget(fraSetUp);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(txtPelmarPath);
  h->addWidget(cmdChangePelmarPath);
  // The index is one less than the row count, so the Pelmar row goes in above the form's last row,
  // which stays at the foot.
  setUpForm()->insertRow(setUpForm()->rowCount() - 1, makeLabel("Pelmar path:", fraSetUp), row);
  connect(cmdChangePelmarPath, &QPushButton::clicked, this, &frmStartUp::cmdChangePelmarPath_Click);
}

// False tells main to leave without showing the window or entering the event loop. The captions
// and menus wait for RunStartup because the database and the program flags are read from the state
// it leaves.
bool frmStartUp::Form_Load() {
  Label12->setText(toQ(" Ver. " + programVersionText()));
  if (drevveze40::RunStartup(s_, ui_, programVersionText()) == drevveze40::StartupOutcome::EndProgram) {
    ended_ = true;
    return false;
  }
  if (const auto captions = mainCaptions(s_.profile.ConsumptionDatabase)) {
    Label11->setText(toQ(captions->survey));
    Label16->setText(toQ(captions->translations));
  }
  setPelmarMenu();
  mnuScriber->setEnabled(s_.ScriberPresent == 1);
  mnuExp1->setEnabled(s_.ChronicProgramPresent == 1);
  mnuExp4->setEnabled(s_.AcuteProgramPresent == 1);
  fraSetUp->hide();
  return true;
}

// Uses the same lookup as startPelmar, so the menu is enabled when that step would find a program.
void frmStartUp::setPelmarMenu() {
  mnuRDF->setEnabled(drevveze40::pelmarProgram(s_.setup.SetupPelmarFolder, s_.ProgramFolder).has_value());
}

void frmStartUp::mnuRunPelmar_Click() { startPelmar(s_, ui_); }

void frmStartUp::mnuHelp_Click() {
  ui_.msg(mainHelpText(), "Help for Main Menu", plat::Buttons::OK, plat::Icon::Information);
}

void frmStartUp::mnuAboutDrev_Click() {
  if (const auto text = aboutText(s_.profile.ConsumptionDatabase, s_.support.SurveyName))
    ui_.msg(*text, "About DREV-VEZE", plat::Buttons::OK, plat::Icon::Information);
}

void frmStartUp::mnudefaultdir_Click() {
  // Values typed earlier and not saved give way to the file's.
  drevveze40::ReadProfileSetupFile(s_, ui_, s_.ProgramFolder);
  // A folder of blanks counts as empty. The proposed folder is put into the set-up state itself,
  // not just the box, so it must follow the reading of the file, which could otherwise overwrite
  // it.
  if (plat::trim(s_.setup.SetupPelmarFolder).empty()) s_.setup.SetupPelmarFolder = defaultPelmarFolder(s_.ProgramFolder);
  plat::qt::setControlText(txtPelmarPath, s_.setup.SetupPelmarFolder);
  fillSetUpFrame();
}

// Comparing the box before and after the base class's picker tells whether a new folder was
// chosen; an unchanged box leaves the model's folder alone.
void frmStartUp::cmdChangeResPath_Click() {
  const std::string before = plat::qt::controlText(txtresfiles);
  drevveze40::frmStartUp::cmdChangeResPath_Click();
  const std::string chosen = plat::qt::controlText(txtresfiles);
  if (chosen != before) s_.model.ResidueFileFolder = chosen;
}

void frmStartUp::cmdChangePelmarPath_Click() {
  pickFolder(txtPelmarPath, "Select path for Pelmar ", "Pelmar path (Pelmar.EXE)|Pelmar.exe");
}

// The company box is hidden in this window, so whatever the base class read from it is blanked
// before the values are handed on.
drevveze40::SetupBoxes frmStartUp::setUpBoxes() const {
  drevveze40::SetupBoxes b = drevveze40::frmStartUp::setUpBoxes();
  b.txtCompanyName.clear();
  b.txtPelmarPath = plat::qt::controlText(txtPelmarPath);
  return b;
}

QLineEdit* frmStartUp::setUpBox(drevveze40::SetupBox which) const {
  if (which == drevveze40::SetupBox::PelmarFolder) return txtPelmarPath;
  return drevveze40::frmStartUp::setUpBox(which);
}

// Other refusals leave the menu as it is.
void frmStartUp::setUpRefused(const drevveze40::SetupRefusal& r) {
  if (r.pelmarMissing) mnuRDF->setEnabled(false);
}

// The menu test comes last so that it sees the set-up folder as the base class leaves it.
void frmStartUp::closeSetUpFrame() {
  drevveze40::frmStartUp::closeSetUpFrame();
  setPelmarMenu();
}

}  // namespace drevveze3
