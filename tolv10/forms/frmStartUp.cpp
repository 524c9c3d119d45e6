/*
 * Shows the main window and turns each menu item into one call. The handlers keep no data of their
 * own: they go through the application object to the other forms, start another program of the
 * suite, or show a message. Closing the window is tied to the program's exit, which may refuse,
 * and which unloads this window itself.
 */
#include "tolv10/forms/frmStartUp.h"

#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "tolv10/core/startup/startup.h"
#include "tolv10/forms/frmTier5Water.h"
#include "tolv10/forms/tolv_app.h"

namespace tolv10 {

namespace {
using namespace plat::qt::builders;
using plat::qt::toQ;
}  // namespace

frmStartUp::frmStartUp(TolvApp& app, QWidget* parent) : Form(parent), app_(app) {
  setObjectName("frmStartUp");
  setWindowTitle("Main Tolvane-VEZE Menu");
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);

  mnuFiles = bar->addMenu("&File");
  mnuSetup = addMenuItem(mnuFiles, "&Set Up ", this, &frmStartUp::mnuSetup_Click);
  // Mind the two names: mnuFiles is the File menu on the bar, mnuFile the submenu inside it that
  // holds the support file items.
  mnuFile = mnuFiles->addMenu("Create/Edit Support &Files");
  mnuR89 = addMenuItem(mnuFile, "&Dietary Residue Files (*.R10)", this, &frmStartUp::mnuR89_Click);
  mnuAGX = addMenuItem(mnuFile, "&Non-Dietary Residue Files (*.AGX)", this, &frmStartUp::mnuAGX_Click);
  mnuAGM = addMenuItem(mnuFile, "&Master List of AGX Files  (*.AGM)", this, &frmStartUp::mnuAGM_Click);
  // Whether this item can be used is settled later: TolvApp::StartProgram sets it from
  // LibraryManagerPresent once the window is shown.
  mnuShelver = addMenuItem(mnuFile, "&Tolvane Library Manager", this, &frmStartUp::mnuShelver_Click);
  mnuTier5 = addMenuItem(mnuFile, "&PRZM-EXAMS File Conversion", this, &frmStartUp::mnuTier5_Click);
  mnuOstrel = addMenuItem(mnuFile, "&Ostrel", this, &frmStartUp::mnuOstrel_Click);
  mnuExit = addMenuItem(mnuFiles, "E&xit", this, &frmStartUp::mnuExit_Click);
  mnuAnalysis = bar->addMenu("&Analysis");
  mnuCompute = addMenuItem(mnuAnalysis, "&Tolvane Analysis", this, &frmStartUp::mnuCompute_Click);
  mnuHelpGen = bar->addMenu("&Help");
  mnuHelp = addMenuItem(mnuHelpGen, "&Tolvane Help", this, &frmStartUp::mnuHelp_Click);
  mnuAboutTolvane = addMenuItem(mnuHelpGen, "&About Tolvane", this, &frmStartUp::mnuAboutTolvane_Click);
  // The matching file generator is not part of this installation: its item stays off.
  mnuOstrel->setEnabled(false);

  lblTitle = addTo(layout, makeLabel("lblTitle", "TOLVANE-VEZE", this));
  QFont big = lblTitle->font();
  // Relative to the label's own font, so a 9 point default gives a 18 point title.
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  lblTitle->setFont(big);
  lblModel = addTo(layout, makeLabel("lblModel", "Aggregate and Cumulative Exposure Calculation Model", this));
  lblSurvey = addTo(layout, makeLabel("lblSurvey", "Using NHANES Intake Data for 2005-2010", this));
  lblTranslations = addTo(
      layout, makeLabel("lblTranslations", "Food translations based on RGA/USDA VEZE recipe set as of  August 2014", this));
  lblUseMenu = addTo(layout, makeLabel("lblUseMenu", "  Use the menu bar at top to run this program.", this));
  lblVersion = addTo(layout, makeLabel("lblVersion", "", this));
  for (auto* l : {lblTitle, lblModel, lblSurvey}) l->setAlignment(Qt::AlignCenter);
  layout->addStretch();
  resize(640, 320);
}

// The label is built empty and gets its text here, from the program state at load.
void frmStartUp::Form_Load() { lblVersion->setText(toQ(versionLabel(app_.state))); }

// Two passes are possible. On a click on the close box ending() is false, so ExitProgram runs; if
// the AGM editor keeps its edits it returns false and cancel keeps this window open. When
// ExitProgram goes ahead it sets ending() before it unloads the windows, so a query for this one
// then passes without starting the exit again.
void frmStartUp::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  // The close box and the end of the session run the program's exit, which lets this
  // window go last.
  if (!app_.ending() && !app_.ExitProgram()) cancel = 1;
}

void frmStartUp::mnuSetup_Click() { app_.LoadSetUpForm(); }
void frmStartUp::mnuR89_Click() { ShowDietaryResidueFilesMessage(app_.state, app_.ui); }
void frmStartUp::mnuAGX_Click() { startSuiteProgram(app_.state, app_.ui, SuiteProgram::ScenarioEditor); }
void frmStartUp::mnuAGM_Click() { app_.ShowAgmEditor(); }
void frmStartUp::mnuShelver_Click() { startSuiteProgram(app_.state, app_.ui, SuiteProgram::LibraryManager); }
// Naming the form through its holder loads it on first use; it is then shown as owned by this
// window.
void frmStartUp::mnuTier5_Click() { plat::qt::showOwned(*app_.frmTier5Water, *this); }
void frmStartUp::mnuOstrel_Click() { startSuiteProgram(app_.state, app_.ui, SuiteProgram::MatchingFileGenerator); }
// The result can be ignored: on a refusal ExitProgram has already brought the AGM editor forward.
void frmStartUp::mnuExit_Click() { app_.ExitProgram(); }

// Nothing opens when the check of the analysis files fails.
void frmStartUp::mnuCompute_Click() { app_.ShowAnalysisForm(); }

void frmStartUp::mnuHelp_Click() {
  app_.ui.msg(mainMenuHelpText(), "Tolvane Help for Main Menu", plat::Buttons::OK, plat::Icon::Information);
}

void frmStartUp::mnuAboutTolvane_Click() {
  app_.ui.msg(aboutText(app_.state), "About Tolvane" + app_.state.support.g_ProductSuffix, plat::Buttons::OK,
              plat::Icon::Information);
}

}  // namespace tolv10
