#include "drevveze40/forms/frmResidueNH.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "common/core/picture.h"
#include "drevveze40/core/editor_files.h"
#include "drevveze40/core/editor_profile.h"
#include "drevveze40/core/report_residue.h"
#include "drevveze40/core/residuefile.h"
#include "platform/core/held_messages.h"
#include "platform/core/text.h"
#include "drevveze40/forms/editor_windows.h"
#include "drevveze40/forms/frmCropGroupNH.h"
#include "drevveze40/forms/frmHeader.h"
#include "drevveze40/forms/frmResGrid.h"
#include "platform/core/paths.h"
#include "platform/core/report_print.h"
#include "platform/core/textio.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace drevveze40 {

namespace {

using plat::Answer;
using plat::Buttons;
using plat::Icon;
using plat::qt::toQ;
using namespace plat::qt::builders;

constexpr const char* kCaption = "DREV Residue File Editor";
constexpr const char* kNoFile = "Can't start residue file until file is opened,";

// The most boxes a column of the crop-group panel holds: with the print options above it,
// the panel of the largest scheme (82 groups) fits a 768-line screen.
constexpr int kMostBoxesInAColumn = 21;

// The first box of each column of the crop-group panel: the profile's columns, or, where
// one of them would hold more than kMostBoxesInAColumn boxes, as many columns as keep them
// within it, the boxes spread evenly over them.
std::vector<int> boxColumnStarts(const std::vector<int>& profile, int boxes) {
  bool tooTall = profile.empty();
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const int last = i + 1 < profile.size() ? profile[i + 1] - 1 : boxes;
    tooTall = tooTall || last - profile[i] + 1 > kMostBoxesInAColumn;
  }
  if (!tooTall) return profile;
  const int columns = std::max(1, (boxes + kMostBoxesInAColumn - 1) / kMostBoxesInAColumn);
  const int perColumn = (boxes + columns - 1) / columns;
  std::vector<int> starts;
  for (int c = 0; c < columns; ++c) starts.push_back(1 + c * perColumn);
  return starts;
}

}  // namespace

frmResidueNH::frmResidueNH(EditorWindows& w) : w_(w), s_(w.s) {
  setObjectName("frmResidueNH");
  setWindowTitle(kCaption);
  auto* layout = new QVBoxLayout(this);
  menuBar = new QMenuBar(this);
  layout->setMenuBar(menuBar);
  buildMenus();
  buildPrintOptions();
  buildCropGroupPanel();
  layout->addWidget(fraPrintOptions);
  layout->addWidget(lblCGCheck);
  layout->addWidget(frameCGChoice, 1);
  auto* buttons = new QHBoxLayout;
  cmdDisplay = new QPushButton("&Display ", this);
  // C is the Crop Group Actions menu's key and H the Help menu's: the two Cancel buttons
  // and the header menu take other letters of their captions.
  cmdCancel = new QPushButton("Ca&ncel", this);
  cmdClearAll = new QPushButton("Clear &All", this);
  for (auto* b : {cmdDisplay, cmdCancel, cmdClearAll}) buttons->addWidget(b);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addStretch();
  // The print options and the crop-group panel come and go (alone or together) in the room
  // the window keeps for them: it neither grows when they show nor keeps a size they left.
  keepPlaceWhenHidden({fraPrintOptions, lblCGCheck, frameCGChoice, cmdDisplay, cmdCancel, cmdClearAll});
  connect(cmdDisplay, &QPushButton::clicked, this, &frmResidueNH::cmdDisplay_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmResidueNH::cmdCancel_Click);
  connect(cmdClearAll, &QPushButton::clicked, this, &frmResidueNH::cmdClearAll_Click);
  resize(900, 600);
}

frmResidueNH::~frmResidueNH() = default;

void frmResidueNH::buildMenus() {
  auto item = [this](QMenu* menu, const char* caption, void (frmResidueNH::*handler)()) {
    return addMenuItem(menu, caption, this, handler);
  };
  mnuFile = menuBar->addMenu("&File  ");
  mnuNew = item(mnuFile, "&New...", &frmResidueNH::mnuNew_Click);
  mnuOpen = item(mnuFile, "&Open...", &frmResidueNH::mnuOpen_Click);
  mnuSave = item(mnuFile, "&Save...", &frmResidueNH::mnuSave_Click);
  mnuSaveAS = item(mnuFile, "Save &As...", &frmResidueNH::mnuSaveAS_Click);
  mnuPrintAll = mnuFile->addMenu("Print File with all co&mmodities...");
  mnuPrintAllTAS = item(mnuPrintAll, "&Commodity Code order", &frmResidueNH::mnuPrintAllTAS_Click);
  mnuPrintAllAlph = item(mnuPrintAll, "&Alphabetic order", &frmResidueNH::mnuPrintAllAlph_Click);
  mnuPrintallCG = item(mnuPrintAll, "Crop &Group Order", &frmResidueNH::mnuPrintallCG_Click);
  mnuPrintIncluded = mnuFile->addMenu("Print File with &included commodities only...");
  mnuPrintIncRAC = item(mnuPrintIncluded, "&Commodity Code order", &frmResidueNH::mnuPrintIncRAC_Click);
  mnuPrintIncAlpha = item(mnuPrintIncluded, "&Alphabetic order", &frmResidueNH::mnuPrintIncAlpha_Click);
  mnuPrintIncCG = item(mnuPrintIncluded, "Crop &Group order ", &frmResidueNH::mnuPrintIncCG_Click);
  mnuClose = item(mnuFile, "&Close", &frmResidueNH::mnuClose_Click);
  mnuExit2 = item(mnuFile, "E&xit to Main Menu", &frmResidueNH::mnuExit2_Click);

  mnuHdr = menuBar->addMenu("Add/Edit H&eader  ");
  mnuHeader = item(mnuHdr, "&Open Header", &frmResidueNH::mnuHeader_Click);

  mnuFood = menuBar->addMenu("Add/Edit C&ommodities/Foodforms  ");
  mnuFoodSelect = mnuFood->addMenu("View/Select &All...");
  mnuFoodSelTAS = item(mnuFoodSelect, "&Food Code order", &frmResidueNH::mnuFoodSelTAS_Click);
  mnuFoodSelAlph = item(mnuFoodSelect, "&Alphabetic order", &frmResidueNH::mnuFoodSelAlph_Click);
  mnuFoodSelCrop = item(mnuFoodSelect, "for selected &Crop Groups only", &frmResidueNH::mnuFoodSelCrop_Click);
  mnuFoodViewInc = mnuFood->addMenu("View &Included Only...");
  mnuFoodIncTAS = item(mnuFoodViewInc, "&Commodity Code order", &frmResidueNH::mnuFoodIncTAS_Click);
  mnuFoodIncAlph = item(mnuFoodViewInc, "&Alphabetic order", &frmResidueNH::mnuFoodIncAlph_Click);
  // C is the code order's key: Crop Groups takes G (as in the print menus).
  mnuFoodIncCG = item(mnuFoodViewInc, "for selected Crop &Groups only", &frmResidueNH::mnuFoodIncCG_Click);

  mnuCropGroupActions = menuBar->addMenu("&Crop Group Actions");
  mnuCGAdd = item(mnuCropGroupActions, "&Add Crop Group...", &frmResidueNH::mnuCGAdd_Click);
  mnuCGDrop = item(mnuCropGroupActions, "&Drop Crop Group...", &frmResidueNH::mnuCGDrop_Click);

  mnuHlp = menuBar->addMenu("&Help  ");
  mnuHelp = item(mnuHlp, "&Residue Editor Help", &frmResidueNH::mnuHelp_Click);
}

void frmResidueNH::buildPrintOptions() {
  fraPrintOptions = new QGroupBox("Select print option and press 'Print'", this);
  auto* l = new QGridLayout(fraPrintOptions);
  // The choices and the buttons in one row, so that the frame takes little of the window's
  // height above the crop-group panel.
  btnScreen = new plat::qt::OptionButton("Display to &screen (view only)", fraPrintOptions);
  btnTextFile = new plat::qt::OptionButton("Save to &text file ", fraPrintOptions);
  btnPrinter = new plat::qt::OptionButton("Send to &printer", fraPrintOptions);
  cmdprint = new QPushButton("P&rint", fraPrintOptions);
  cmdCancelPrint = new QPushButton("Cance&l", fraPrintOptions);
  lblprintermsg = new plat::qt::Label(
      "If a printer error message is displayed stating that 'the parameter is incorrect' your printer is probably "
      "turned off. Turn it on and try again.",
      fraPrintOptions);
  lblprintermsg->setWordWrap(true);
  addRow(l, 0, {btnScreen, btnTextFile, btnPrinter, nullptr, cmdprint, cmdCancelPrint});
  l->addWidget(lblprintermsg, 1, 0, 1, 6);
  l->setColumnStretch(3, 1);
  connect(cmdprint, &QPushButton::clicked, this, &frmResidueNH::cmdprint_Click);
  connect(cmdCancelPrint, &QPushButton::clicked, this, &frmResidueNH::cmdCancelPrint_Click);
  connect(btnPrinter, &plat::qt::OptionButton::Click, this, &frmResidueNH::btnPrinter_Click);
}

void frmResidueNH::buildCropGroupPanel() {
  lblCGCheck = new plat::qt::Label(
      "       Check the Crop Group(s) to be viewed/selected:               (Press Display button to display "
      "residue data grid)",
      this);
  frameCGChoice = new QGroupBox("Crop Groups:", this);
  auto* box0 = new plat::qt::CheckBox(frameCGChoice);
  chkCG.add(0, box0);
  connect(&chkCG, &plat::qt::ControlArrayBase::Click, this, &frmResidueNH::chkCG_Click);
}

void frmResidueNH::Form_Load() {
  // 1, 2: panels hidden; no file open.
  setCropGroupPanelVisible(false);
  fraPrintOptions->hide();
  s_.FileIsNew = 0;
  s_.FileOpen = 0;
  s_.FileSaved = 1;
  // 4: the group boxes in the columns of the profile: one per crop group, or the window's
  // fixed set (the older windows), captioned now or by the crop-group views.
  const ResidueFileModel& m = s_.model;
  const EditorProfile& p = *s_.profile.editor;
  auto nameOf = [&m](int g) {
    return static_cast<std::size_t>(g) < m.CropGroupName.size() ? m.CropGroupName[static_cast<std::size_t>(g)]
                                                                 : std::string();
  };
  // A box captioned only by the crop-group views has the room of its caption from the
  // start, so that the panel keeps its size when the captions come.
  const auto caption = [&](plat::qt::CheckBox* box, int g) {
    if (p.boxCaptionsAtLoad)
      box->setText(toQ(nameOf(g)));
    else
      roomForCaptions(box, {toQ(nameOf(g))});
  };
  caption(chkCG[0], 0);
  chkCG[0]->show();
  auto* grid = new QGridLayout(frameCGChoice);
  grid->setVerticalSpacing(0);
  grid->addWidget(chkCG[0], 0, 0);
  const int boxes = p.windowBoxes > 0 ? p.windowBoxes : m.CropGroupCount;
  const std::vector<int> starts = boxColumnStarts(p.boxColumnStarts, boxes);
  for (int g = 1; g <= boxes; ++g) {
    int column = 0;
    for (std::size_t i = 0; i < starts.size(); ++i)
      if (g >= starts[i]) column = static_cast<int>(i);
    auto* box = chkCG.load(g);
    box->setParent(frameCGChoice);
    caption(box, g);
    box->setEnabled(g <= m.CropGroupCount);
    grid->addWidget(box, g - starts[static_cast<std::size_t>(column)] + 1, column);
    box->show();
  }
  lblprintermsg->hide();
}

void frmResidueNH::Form_QueryUnload(int& cancel, plat::qt::UnloadMode) {
  // The close box never closes the window.  Exit to Main Menu only hides it, or (older
  // build) unloads it, so that the next editor command loads it afresh.
  if (!w_.programEnding() && !exitingToMainMenu_) cancel = 1;
}

// ------------------------------------------------------------------ helpers

bool frmResidueNH::needFileOpen(const char* text) {
  if (s_.FileOpen == 1) return true;
  w_.ui.msg(text, "Warning", Buttons::OK, Icon::Information);
  return false;
}

// The grid beside this window may hold edits that are not yet in the model: store and
// check them before the model is saved, closed or changed by a crop-group action.
bool frmResidueNH::storeGridFirst() {
  if (auto* grid = w_.frmResGrid.ifLoaded()) return grid->StoreForEditor();
  return true;
}

// The checks before a save: chemical name, then the direct-water check.
bool frmResidueNH::saveChecks() {
  if (!chemicalNamePresent(s_, w_.ui)) return false;
  int refused = 0;
  CheckWater(refused);
  return refused == 0;
}

// Yes to the save questions of Close and Exit: the checks, then the save dialog.
bool frmResidueNH::saveWithDialog() {
  if (!saveChecks()) return false;
  std::string name = s_.model.ResidueFileName;
  int cancelled = 0;
  SaveAs(name, kSaveResidueFile, cancelled);
  if (cancelled != 0) return false;
  s_.model.ResidueFileName = name;
  return true;
}

// Close and Exit: the grid's edits stored, the question when the file has unsaved
// changes (No goes on, and marks the file saved for Close; Yes saves through the save
// dialog first; Cancel stops), then no file is open.  False when the file stays open.
bool frmResidueNH::leaveFile(const char* question, const char* title, bool noMarksSaved) {
  if (!storeGridFirst()) return false;
  if (s_.FileSaved == 0) {
    switch (w_.ui.msg(question, title, Buttons::YesNoCancel, Icon::Question)) {
      case Answer::No:
        if (noMarksSaved) s_.FileSaved = 1;
        break;
      case Answer::Yes:
        if (!saveWithDialog()) return false;
        break;
      default:
        return false;
    }
  }
  closeCompanions();
  s_.FileOpen = 0;
  setWindowTitle(kCaption);
  return true;
}

// After Close and Exit: the grid and the crop-group window no longer have a file.
void frmResidueNH::closeCompanions() {
  if (w_.frmResGrid.isLoaded()) {
    s_.ClosingByButton = 1;
    w_.frmResGrid.unload();
  }
  if (auto* cg = w_.cropGroupDialogIfLoaded()) cg->hide();
}

void frmResidueNH::SaveAs(std::string& FileName, int SaveMode, int& Cancelled) {
  Cancelled = drevveze40::SaveAs(s_, w_.ui, FileName, SaveMode);
  // The residue file written under the chosen name is the one the window edits from now on
  // (Save, Save As, the grid's Quick Save): the caption names it.
  if (SaveMode == kSaveResidueFile && Cancelled == 0) showEditingCaption(FileName);
}

void frmResidueNH::showEditingCaption(const std::string& name) {
  setWindowTitle(plat::qt::displayText("Editing existing file: " + name));
}

void frmResidueNH::CheckWater(int& Refused) { Refused = drevveze40::CheckWater(s_, w_.ui); }

void frmResidueNH::updateViewIncluded() { mnuFoodViewInc->menuAction()->setEnabled(s_.model.IncludedCount != 0); }

// ------------------------------------------------------------------ file commands

void frmResidueNH::mnuNew_Click() {
  if (s_.FileOpen == 1) {
    w_.ui.msg("Can't open new file until current file is closed. (Use 'File/Close'", "Warning!", Buttons::OK,
              Icon::Information);
    return;
  }
  std::string name;
  if (GetNewFileName(s_, w_.ui, name, 1) != 0) return;
  const std::string previous = s_.model.ResidueFileName;
  s_.model.ResidueFileName = name;
  s_.model.PointerColumns = 1;
  s_.model.ShownPointerColumns = 1;
  if (!InitResidueData(s_, w_.ui)) {
    s_.model.ResidueFileName = previous;
    return;
  }
  mnuFoodViewInc->menuAction()->setEnabled(false);
  setWindowTitle(plat::qt::displayText("Creating new file: " + name));
  s_.model.ResidueFileFolder = residueFolderOf(s_, name);
  s_.FileSaved = 0;
  s_.FileOpen = 1;
  s_.FileIsNew = 1;
}

void frmResidueNH::mnuOpen_Click() {
  if (s_.FileOpen == 1) {
    w_.ui.msg("Can't open file until current file is closed. (Use 'File/Close')", "Warning!", Buttons::OK,
              Icon::Information);
    return;
  }
  for (;;) {
    plat::FileDialogSpec d;
    d.filter = s_.profile.openFilter;
    d.initialFolder = s_.setup.SetupResidueFolder;
    // A name without the database's extension is forgotten, not offered.
    if (!plat::endsWithNoCase(s_.model.ResidueFileName, s_.profile.residueExtension)) s_.model.ResidueFileName.clear();
    d.fileName = s_.model.ResidueFileName;
    const auto chosen = w_.ui.openFile(d);
    if (!s_.ProgramFolder.empty()) plat::setCurrentFolder(s_.ProgramFolder);
    if (!chosen) return;
    s_.model.ResidueFileName = *chosen;
    if (plat::fileExists(*chosen, s_.ProgramFolder)) break;
    const Answer a = w_.ui.msg(
        "Can't find file " + *chosen +
            ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that the path "
            "name and file name are correctly matched, or press 'Cancel' to return to main menu.",
        "Path Error", Buttons::OKCancel, Icon::Information);
    if (a != Answer::OK) return;
  }
  if (!InitResidueData(s_, w_.ui)) return;
  s_.FileIsNew = 0;
  // The reader's finding goes into the one box that refuses the file.
  plat::HeldMessagesUi held(w_.ui);
  if (ReadResidueFile(s_, held) == 1) {
    const std::string why = held.takeLast();
    held.release();
    w_.ui.msg(plat::withReason("File " + s_.model.ResidueFileName + " is not a valid residue file. Try another file name.",
                               why),
              "Warning", Buttons::OK, Icon::Information);
    updateViewIncluded();
    return;
  }
  held.release();
  updateViewIncluded();
  showEditingCaption(s_.model.ResidueFileName);
  s_.model.ResidueFileFolder = residueFolderOf(s_, s_.model.ResidueFileName);
  s_.FileOpen = 1;
  s_.FileSaved = 1;
}

void frmResidueNH::mnuSave_Click() {
  if (s_.FileOpen == 0) {
    w_.ui.msg("No file is currently open", "Error", Buttons::OK, Icon::Information);
    return;
  }
  if (!storeGridFirst() || !saveChecks()) return;
  switch (w_.ui.msg("Overwrite existing file? (" + s_.model.ResidueFileName + ")", "Warning!", Buttons::YesNoCancel,
                    Icon::Question)) {
    case Answer::Yes:
      WriteResidueFile(s_, w_.ui);
      break;
    case Answer::No: {
      std::string name = s_.model.ResidueFileName;
      int cancelled = 0;
      SaveAs(name, kSaveResidueFile, cancelled);
      if (cancelled == 0) s_.model.ResidueFileName = name;
      break;
    }
    default:
      break;
  }
}

void frmResidueNH::mnuSaveAS_Click() {
  if (s_.FileOpen == 0) {
    w_.ui.msg("No file is currently open", "Error", Buttons::OK, Icon::Information);
    return;
  }
  if (!storeGridFirst() || !saveChecks()) return;
  std::string name = s_.model.ResidueFileName;
  int cancelled = 0;
  SaveAs(name, kSaveResidueFile, cancelled);
  if (cancelled == 0) s_.model.ResidueFileName = name;
}

void frmResidueNH::mnuClose_Click() {
  if (s_.FileOpen == 0) {
    w_.ui.msg("No residue file is currently open.", "Attention!", Buttons::OK, Icon::Information);
    return;
  }
  if (!leaveFile("Do you want to save this file before closing it?", "Hold on a minute!", true)) return;
  s_.FileIsNew = 0;
  s_.model.ResidueFileFolder = s_.setup.SetupResidueFolder;
  cmdClearAll_Click();
}

void frmResidueNH::mnuExit2_Click() {
  if (!leaveFile("Save changes to this file?", "Exiting Residue File Editor", false)) return;
  hide();
  w_.showMainMenu();
  // Unless the profile unloads it, the window refuses the unload asked for here: it
  // stays loaded and hidden.
  exitingToMainMenu_ = s_.profile.editorExitUnloads;
  unload(plat::qt::UnloadMode::Code);
}

bool frmResidueNH::saveForProgramEnd() {
  if (!storeGridFirst()) return false;
  return saveWithDialog();
}

// ------------------------------------------------------------------ header, help

void frmResidueNH::mnuHeader_Click() {
  if (!needFileOpen(kNoFile)) return;
  s_.FileSaved = 0;
  frmHeader& h = *w_.frmHeader;
  const ResidueFileModel& m = s_.model;
  h.txtChemName->setText(toQ(m.ChemicalName));
  h.txtRDC->setText(toQ(common::FormatWithPicture(m.RfdChronic, "###.#####0")));
  h.txtRDA->setText(toQ(common::FormatWithPicture(m.RfdAcute, "###.#####0")));
  h.txtNoelC->setText(toQ(common::FormatWithPicture(m.NoelChronic, "###.#####0")));
  h.txtNoelA->setText(toQ(common::FormatWithPicture(m.NoelAcute, "###.#####0")));
  h.txtQStar->setText(toQ(common::FormatWithPicture(m.QStar, "##.###0")));
  h.txtComment->setText(toQ(m.FileComment));
  plat::qt::showModal(h);
}

void frmResidueNH::mnuHelp_Click() {
  const char* lines[] = {
      "Use 'File-New' to start a new residue analysis file.",
      "Use 'File-Open to open an existing residue file.",
      "Use 'File-Save' or 'File-Save as' to save an open file.",
      "Use 'File-Close' to close an open residue file. You must close an open file before you can open another file.",
      "Use 'File-Print File' to view or print the residue file for documentation (report format).",
      "Use 'File-Exit' to return to the main DREV menu.",
      "Use 'Add/Edit Header' to include the chemical name and toxicology end points in the current residue file.",
      "Use 'Add/Edit Commodities/Foodforms' to specify residue values for specific commodities and foodforms in the "
      "current residue file.",
      "Use 'Crop Group Actions-Add Crop Group' to set the residue value for all commodities in designated crop "
      "groups to a designated value in the current residue file.",
      "Use 'Crop Group Actions-Drop Crop Group' to exclude all commodities in a given crop group from the current "
      "residue file."};
  std::string text;
  for (const char* l : lines) {
    if (!text.empty()) text += "\r\n\r\n";
    text += l;
  }
  w_.ui.msg(text, "Help for Residue File Editor", Buttons::OK, Icon::Information);
}

// ------------------------------------------------------------------ crop-group actions

void frmResidueNH::mnuCGAdd_Click() {
  if (!needFileOpen(kNoFile)) return;
  s_.FileSaved = 0;
  s_.CropGroupAction = 0;
  frmCropGroupNH& cg = w_.cropGroupDialog();
  cg.setUpForAdd();
  cg.setWindowTitle(plat::qt::displayText((s_.FileIsNew == 1 ? "Creating new file: " : "Editing existing file: ") +
                                          s_.model.ResidueFileName));
  showCropGroupWindow(cg);
}

void frmResidueNH::mnuCGDrop_Click() {
  if (!needFileOpen(kNoFile)) return;
  s_.FileSaved = 0;
  frmCropGroupNH& cg = w_.cropGroupDialog();
  cg.setUpForDrop();
  s_.CropGroupAction = 1;
  showCropGroupWindow(cg);
}

// The crop-group window stands over this window while it is open (the editor stays usable
// behind it): a click into the editor does not bury it.
void frmResidueNH::showCropGroupWindow(frmCropGroupNH& cg) { plat::qt::showOwned(cg, *this); }

// ------------------------------------------------------------------ views

// A view command: the three view flags, then the grid, or the crop-group panel for the
// crop-group views (every group, or only those of the file's commodities).
void frmResidueNH::viewCommand(int includedOnly, int alphabetic, int byCropGroup, bool refuseWithoutCommodities) {
  if (!needFileOpen(kNoFile)) return;
  s_.FileSaved = 0;
  if (refuseWithoutCommodities && s_.model.IncludedCount == 0) {
    w_.ui.msg("There are no commodities with residues in the current residue file. You can't use the view included "
              "only mode.",
              "Sorry!", Buttons::OK, Icon::Information);
    return;
  }
  s_.ViewIncludedOnly = includedOnly;
  s_.ViewAlphabetic = alphabetic;
  s_.ViewByCropGroup = byCropGroup;
  if (byCropGroup == 1)
    openCropGroupPanel(includedOnly == 1, includedOnly == 0, false);
  else
    w_.frmResGrid.show();
}

void frmResidueNH::mnuFoodSelTAS_Click() { viewCommand(0, 0, 0); }
void frmResidueNH::mnuFoodSelAlph_Click() { viewCommand(0, 1, 0); }
void frmResidueNH::mnuFoodSelCrop_Click() { viewCommand(0, 1, 1); }
void frmResidueNH::mnuFoodIncTAS_Click() { viewCommand(1, 0, 0, true); }
void frmResidueNH::mnuFoodIncAlph_Click() { viewCommand(1, 1, 0); }
void frmResidueNH::mnuFoodIncCG_Click() { viewCommand(1, 1, 1); }

void frmResidueNH::setCommandMenusEnabled(bool on, bool includingHelp) {
  for (QMenu* m : {mnuFile, mnuHdr, mnuCropGroupActions, mnuFood}) m->menuAction()->setEnabled(on);
  mnuHeader->setEnabled(on);
  if (includingHelp || on) mnuHlp->menuAction()->setEnabled(on);
}

void frmResidueNH::openCropGroupPanel(bool onlyPresentGroups, bool enableAllBox, bool disableHelp) {
  setCommandMenusEnabled(false, disableHelp);
  setCropGroupPanelVisible(true);
  const ResidueFileModel& m = s_.model;
  std::vector<int> present;
  if (onlyPresentGroups) present = presentCropGroups(*s_.profile.cropGroups, s_.model);
  chkCG[0]->setText(toQ(m.CropGroupName[0]));
  if (enableAllBox) chkCG[0]->setEnabled(true);
  for (int g = 1; g <= m.CropGroupCount; ++g) {
    plat::qt::CheckBox* box = chkCG[g];
    if (!box) continue;
    const bool marked = !onlyPresentGroups || (static_cast<std::size_t>(g) < present.size() && present[g] == 1);
    if (marked) {
      box->setEnabled(true);
    } else {
      box->setValue(0);
      box->setEnabled(false);
    }
    box->setText(toQ(m.CropGroupName[g]));
  }
  activateWindow();
}

void frmResidueNH::closeCropGroupPanel() {
  setCropGroupPanelVisible(false);
  setCommandMenusEnabled(true, true);
}

void frmResidueNH::setCropGroupPanelVisible(bool visible) {
  hideAll({frameCGChoice, cmdDisplay, cmdCancel, cmdClearAll, lblCGCheck}, !visible);
}

void frmResidueNH::chkCG_Click(int Index) {
  if (CheckBoxesBusy == 1) return;
  const ResidueFileModel& m = s_.model;
  if (Index == 0) {
    if (chkCG[0]->value() == 1) {
      CheckBoxesBusy = 1;
      for (int g = 1; g <= m.CropGroupCount; ++g)
        if (m.CropGroupFlag[g] != 0 && chkCG[g]) chkCG[g]->setValue(1);
    }
  } else {
    CheckBoxesBusy = 1;
    if (chkCG[Index] && chkCG[Index]->value() == 1)
      for (int other : boxExclusionsOf(*s_.profile.editor, Index))
        if (chkCG[other]) chkCG[other]->setValue(0);
  }
  CheckBoxesBusy = 0;
  if (!s_.profile.editor->allBoxFollowsFlaggedGroups) return;
  for (int g = 1; g <= m.CropGroupCount; ++g) {
    if (m.CropGroupFlag[g] == 1 && chkCG[g] && chkCG[g]->value() == 0) {
      chkCG[0]->setValue(0);
      break;
    }
  }
}

void frmResidueNH::cmdClearAll_Click() {
  for (int g = 0; g <= s_.model.CropGroupCount; ++g)
    if (chkCG[g]) chkCG[g]->setValue(0);
}

void frmResidueNH::cmdDisplay_Click() {
  bool any = chkCG[0]->value() == 1;
  for (int g = 1; g <= s_.model.CropGroupCount && !any; ++g) any = chkCG[g] && chkCG[g]->value() == 1;
  if (!any) {
    w_.ui.msg("No crop groups are checked!", "Warning", Buttons::OK, Icon::Information);
    return;
  }
  closeCropGroupPanel();
  w_.frmResGrid.show();
  if (s_.GridEmpty == 1) {
    s_.ClosingByButton = 1;
    w_.frmResGrid.unload();
    s_.GridEmpty = 0;
  }
}

void frmResidueNH::cmdCancel_Click() {
  s_.ViewByCropGroup = 0;
  closeCropGroupPanel();
  w_.frmResGrid.show();
  if (auto* grid = w_.frmResGrid.ifLoaded()) grid->setPointerGridVisible(true);
}

// ------------------------------------------------------------------ residue file report

void frmResidueNH::printCommand(int order) {
  if (s_.FileOpen == 0) {
    w_.ui.msg("Can't print residue file until file is opened,", "Warning", Buttons::OK, Icon::Information);
    return;
  }
  PrintOrder = order;
  fraPrintOptions->show();
  btnScreen->setValue(true);
  cmdprint->setFocus();
}

void frmResidueNH::mnuPrintAllTAS_Click() { printCommand(kPrintAllCode); }
void frmResidueNH::mnuPrintAllAlph_Click() { printCommand(kPrintAllAlpha); }
void frmResidueNH::mnuPrintallCG_Click() { printCommand(kPrintAllCropGroup); }
void frmResidueNH::mnuPrintIncRAC_Click() { printCommand(kPrintIncludedCode); }
void frmResidueNH::mnuPrintIncAlpha_Click() { printCommand(kPrintIncludedAlpha); }
void frmResidueNH::mnuPrintIncCG_Click() { printCommand(kPrintIncludedCropGroup); }

void frmResidueNH::cmdprint_Click() {
  fraPrintOptions->hide();
  // The report lists the values the grid beside this window shows, not those of its
  // last store.
  if (auto* grid = w_.frmResGrid.ifLoaded()) grid->StoreQuietly();
  PrintResidueFile();
}

void frmResidueNH::cmdCancelPrint_Click() { fraPrintOptions->hide(); }

void frmResidueNH::btnPrinter_Click() {}

void frmResidueNH::PrintResidueFile() {
  const auto written = writeResidueReport(s_, w_.ui, PrintOrder);
  if (!written) return;
  const std::string& path = written->path;
  const std::string& text = written->text;
  if (btnPrinter->value()) {
    const plat::PrintOutcome printed = plat::PrintReportText(w_.ui, text, {.documentName = "residue report"});
    lblprintermsg->hide();
    if (printed == plat::PrintOutcome::Printed)
      w_.ui.msg("Residue file report sent to printer.", "Progress report:", Buttons::OK, Icon::Information);
    else if (plat::printFailureUnsaid(printed))
      w_.ui.msg("The residue file report could not be sent to the printer. Please check the printer.",
                "Progress report:", Buttons::OK, Icon::Exclamation);
  } else if (btnTextFile->value()) {
    std::string name;
    int cancelled = 0;
    SaveAs(name, kSaveReportListing, cancelled);
    if (cancelled != 0) return;
    if (!plat::copyFile(path, name)) {
      w_.ui.msg(plat::withWriteFailure("The residue file report could not be saved to file " + name + "."),
                "Residue file report", Buttons::OK, Icon::Exclamation);
      return;
    }
    w_.ui.msg("Residue file report saved to file " + name, "Residue file report", Buttons::OK, Icon::Information);
  } else if (btnScreen->value()) {
    w_.ui.showTextFile(path, "Current Residue File", true);
  }
}

}  // namespace drevveze40
