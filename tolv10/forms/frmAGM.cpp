/*
 * Runs the editor window for AGM lists: a grid with one AGX file per row, its link code, link
 * percentage and three potency factors, beside a documentation box. Opening reads the file into
 * list and DocLines, builds an AgmGrid and shows it; saving takes a snapshot of the grid and hands
 * it to the core writer, which can refuse it. FileOpen decides which commands are allowed, and
 * Saved falls to 0 on edits so that closing and leaving ask first. Typing goes into one floating
 * text box and must be committed before the grid is read. RouteActive follows the grid's rows and
 * drives the yellow cells.
 */
#include "tolv10/forms/frmAGM.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/report_print.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "platform/qt/cell_editor.h"
#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "tolv10/forms/tolv_app.h"

namespace tolv10 {

namespace {

using plat::Answer;
using plat::Buttons;
using plat::Icon;
using plat::qt::FlexGrid;
using plat::qt::fromQ;
using plat::qt::toQ;
using namespace plat::qt::builders;

constexpr const char* kTitle = "AGM File Editor";
constexpr const char* kSavedTitle = "Tolvane AGM File Editor";
constexpr const char* kAgmFilter = "AGM files (*.AGM)|*.AGM";
constexpr const char* kAgxFilter = "AGX files (*.AGX)|*.AGX";
constexpr const char* kNoFileToEdit = "You must open an existing file or start a new file before you can edit an AGM file.";
// Starts with a full stop because it is joined directly to the path in the "Can't find file"
// messages. The OK and Cancel it speaks of are the buttons of that box, so it belongs with
// Buttons::OKCancel and a loop that asks again on OK.
constexpr const char* kPathnameText =
    ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that the path name and "
    "file name are correctly matched, or press 'Cancel' to return to main menu.";
const QColor kActiveRoute(255, 255, 192);

// Turns the int row, column and route numbers used with the grid into array indexes. They count
// from 1, so slot 0 of the arrays goes unused here, and there is no range check: a negative number
// would become a huge index.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Expects a capital letter: 'B' passes and 'b' does not, so the caller puts the text in upper case
// first. Of the digits, 1 to 4 pass while 0 and 5 to 9 are refused.
bool validLinkCode(char c) { return (c >= '1' && c <= '4') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// Makes the widgets and connects them. The grid's size and headings and the texts of the
// instructions and notes come later, in Form_Load, so those labels are created empty here.
frmAGM::frmAGM(TolvApp& app, QWidget* parent) : Form(parent), app_(app) {
  setObjectName("frmAGM");
  setWindowTitle("AGM File Editor: Master list of AGX files and their linkage to be included in a Tolvane run");
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  mnuFile = bar->addMenu("&File");
  mnuNew = addMenuItem(mnuFile, "&New", this, &frmAGM::mnuNew_Click);
  mnuOpen = addMenuItem(mnuFile, "&Open", this, &frmAGM::mnuOpen_Click);
  mnusave = addMenuItem(mnuFile, "&Save", this, &frmAGM::mnusave_Click);
  mnuSaveAs = addMenuItem(mnuFile, "Save &As", this, &frmAGM::mnuSaveAs_Click);
  mnuPrint = mnuFile->addMenu("&PrintFile");
  mnuScreen = addMenuItem(mnuPrint, "&Screen", this, &frmAGM::mnuScreen_Click);
  mnuPrinter = addMenuItem(mnuPrint, "&Printer", this, &frmAGM::mnuPrinter_Click);
  mnuDiskFile = addMenuItem(mnuPrint, "&Disk", this, &frmAGM::mnuDiskFile_Click);
  mnuClose = addMenuItem(mnuFile, "&Close", this, &frmAGM::mnuClose_Click);
  mnuExit = addMenuItem(mnuFile, "E&xit to Main Menu", this, &frmAGM::mnuExit_Click);
  mnuHelp = bar->addMenu("&Help");
  mnuHelpAGM = addMenuItem(mnuHelp, "&Help for AGM Editor", this, &frmAGM::mnuHelpAGM_Click);
  // Opening the File menu while a value is being typed takes the value first; a value its
  // check refuses keeps the editor open over its cell and the menu does not open.
  connect(mnuFile, &QMenu::aboutToShow, this, [this] {
    // The close is queued because aboutToShow is emitted before the menu is on the screen; closed
    // on the spot, it would still open afterwards.
    if (!takeOpenEdit()) QMetaObject::invokeMethod(mnuFile, &QMenu::close, Qt::QueuedConnection);
  });

  lblInstructions = makeLabel("lblInstructions", "", this);
  auto* files = new QHBoxLayout;
  lblFileName = makeLabel("lblFileName", "AGM file name:", this);
  lblFileName2 = makeLabel("lblFileName2", "", this);
  lblFileName2->setElidedInMiddle();  // a long AGM path never widens the window
  plat::qt::setHoldsPath(*lblFileName2);
  lblFileDate = makeLabel("lblFileDate", "File Date:", this);
  lblFileDate2 = makeLabel("lblFileDate2", "", this);
  addAll(files, {lblFileName, lblFileName2, lblFileDate, lblFileDate2});
  files->setStretchFactor(lblFileName2, 1);  // the path takes the row's room up to the file's date
  // The instructions stand where the open file's name and date come: one place for the two.
  auto* fileOrInstructions = new QGridLayout;
  fileOrInstructions->addWidget(lblInstructions, 0, 0);
  // Both items share cell 0,0 and would be drawn over one another if they were visible together;
  // showFileState shows the one and hides the other.
  fileOrInstructions->addLayout(files, 0, 0);
  layout->addLayout(fileOrInstructions);

  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  grdAGM = new FlexGrid(this);
  grdAGM->setObjectName("grdAGM");
  // grdAGM_KeyPress walks from cell to cell on Tab, so the key has to reach the grid and not move
  // the focus to the next control.
  grdAGM->setTabKeptInGrid(true);
  grdAGM->setFixedCellsWrap(true);
  left->addWidget(grdAGM, 1);
  lblYellowCells = addTo(left, makeLabel("lblYellowCells",
                                         "Note: Potency Factor cells shown in yellow denote active exposure routes in "
                                         "the corresponding AGX file.These must be set to values >0.",
                                         this));
  lblYellowCells->setWordWrap(true);
  body->addLayout(left, 3);

  auto* right = new QVBoxLayout;
  lblNotes = addTo(right, makeLabel("lblNotes", "", this));
  lblNotes2 = addTo(left, makeLabel("lblNotes2", "", this));
  for (QLabel* l : {lblNotes, lblNotes2}) l->setWordWrap(true);
  auto* buttons = new QHBoxLayout;
  cmdShowLinkCodes = addTo(buttons, makeButton("cmdShowLinkCodes", "Show &Link Codes", this));
  Command1 = addTo(buttons, makeButton("Command1", "Link P&ercentages", this));
  right->addLayout(buttons);
  lblDoc = addTo(right, makeLabel("lblDoc", "Optional &Documentation (10 lines max):", this));
  txtDoc = new QPlainTextEdit(this);
  txtDoc->setObjectName("txtDoc");
  plat::qt::keepEightBitText(*txtDoc);
  lblDoc->setBuddy(txtDoc);
  right->addWidget(txtDoc, 1);
  body->addLayout(right, 2);
  layout->addLayout(body, 1);

  // What comes and goes with an open file keeps its room: the grid and the notes stay put.
  keepPlaceWhenHidden({lblInstructions, lblFileName, lblFileName2, lblFileDate, lblFileDate2, lblYellowCells});

  txtEdit = new plat::qt::TextBox(this);  // floats over the grid, outside the layout
  txtEdit->setObjectName("txtEdit");
  txtEdit->hide();
  link_ = new plat::qt::CellEditorLink(*grdAGM, *txtEdit, this);
  // Leaving the box counts as finishing the edit, so a click on another cell or control stores
  // what was typed, after the checks in commitEditor.
  link_->onLostFocus = [this](plat::qt::CellEditorLink&) { txtEdit_LostFocus(); };

  connect(grdAGM, &FlexGrid::Click, this, &frmAGM::grdAGM_Click);
  connect(grdAGM, &FlexGrid::MouseDown, this, &frmAGM::grdAGM_MouseDown);
  connect(grdAGM, &FlexGrid::KeyDown, this, &frmAGM::grdAGM_KeyDown);
  connect(grdAGM, &FlexGrid::KeyPress, this, &frmAGM::grdAGM_KeyPress);
  connect(txtEdit, &plat::qt::TextBox::KeyPress, this, &frmAGM::txtEdit_KeyPress);
  connect(txtDoc, &QPlainTextEdit::textChanged, this, &frmAGM::txtDoc_Change);
  // A text edit gets its mouse events at the viewport and its focus events at the widget itself,
  // so the filter has to watch both.
  txtDoc->viewport()->installEventFilter(this);
  txtDoc->installEventFilter(this);
  connect(cmdShowLinkCodes, &QPushButton::clicked, this, &frmAGM::cmdShowLinkCodes_Click);
  connect(Command1, &QPushButton::clicked, this, &frmAGM::Command1_Click);
  resize(1180, 700);
}

frmAGM::~frmAGM() = default;

// ---------------------------------------------------------------------------------
// Loading and closing.

void frmAGM::Form_Load() {
  Saved = 1;
  FileOpen = 0;
  FlexGrid& g = *grdAGM;
  LastCol = kAgmLastCol;
  g.hide();
  // One row and one column more than the data: row 0 holds the headings and column 0 the file
  // numbers, which leaves rows 1 to kMaxAgmRows for AGX files.
  g.setRows(kMaxAgmRows + 1);
  g.setCols(kAgmLastCol + 1);
  g.setFixedRows(1);
  g.setFixedCols(1);
  g.setRowHeight(0, plat::qt::twips(800));
  // The loop below reads both arrays from index 0 to kAgmLastCol, so a new column needs an entry
  // in each of them or the read runs past the end. The widths are in twips, like the heading row's
  // height.
  const int widths[] = {600, 3875, 500, 500, 700, 700, 700};
  const char* headings[] = {"File #",     "AGX File Names",          "Link Code",
                            "Link Perc.", "Potency Factor (Inhal.)", "Potency Factor (Dermal)",
                            "Potency Factor (Oral)"};
  for (int c = 0; c <= kAgmLastCol; ++c) {
    g.setColWidth(c, plat::qt::twips(widths[c]));
    g.setColAlignment(c, c == kAgmNameCol ? FlexGrid::LeftCenter : FlexGrid::CenterCenter);
    g.setFixedAlignment(c, FlexGrid::CenterCenter);
    g.setTextMatrix(0, c, headings[c]);
  }
  g.widenToFixedTexts();  // no word of a heading is cut ("Potency", "(Dermal)")
  for (int r = 1; r <= kMaxAgmRows; ++r) g.setTextMatrix(r, 0, std::to_string(r));
  g.show();
  lblInstructions->setText(
      "Begin by clicking on 'File|New' to start a new AGM file or 'File|Open' to open an existing AGM file.");
  lblNotes->setText(toQ("Up to" + plat::strForm(kMaxAgmRows) + " AGX files can be included in the AGM file.\r\n" +
                        "Double click on first open cell in column 2 to bring up list of available AGX files in "
                        "working directory. Click on name and 'open' to include this AGX filename in the AGM "
                        "file.\r\n\r\n" +
                        "When appropriate, enter Link Code (2-4, A-Z) in column 3. " +
                        "Numeric codes link this AGX file to AGX file in previous row only.\r\n" +
                        "For numeric link codes only, enter madatory 'Link Percentage' (>0 to 100%) in column 4. See "
                        "users guide for explanation of Link Percentage.\r\n"));
  lblNotes2->setText(
      "The route-specific potency factors (scaled from 1.0) for each route in each AGX file are used in the exposure "
      "analysis to weight the exposure contribution(s) from all routes in all AGX files in the same "
      "analysis.\r\n\r\nAny AGX file name can be deleted from list by selecting that file name (click on it) and then "
      "press the <Del> key.\r\n\r\nTo insert an AGX file name at any row, click on that row to select that row, then "
      "right click to show a list of available AGX file names. Click 'open' on desired file to insert that file at the "
      "desired location.");
  showFileState(false);
  // AgmFolder lives in the shared state, so a folder chosen earlier in the program is kept when
  // this form loads again; the working folder fills in when there is none.
  if (app_.state.AgmFolder.empty()) app_.state.AgmFolder = app_.state.setup.g_WorkingFolder;
  // The AGX dialogs begin in the AGM folder. While the two folders agree, listedName puts bare
  // file names in the list.
  AgxDialogFolder = app_.state.AgmFolder;
}

// Refuses the window's close box while a file is open, because that way out would pass by the save
// question in SaveBeforeLeaving. Other unload modes go through, and so does the close box when no
// file is open. The cancel argument is written only to refuse.
void frmAGM::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  if (mode != plat::qt::UnloadMode::CloseBox || FileOpen == 0) return;
  message("When a AGM file is open you can only exit this form by clicking on 'File|Exit to Main Menu'");
  cancel = 1;
}

// Changes what is visible and whether the documentation box takes typing, nothing more. FileOpen
// is not touched, so a caller has to set it to match.
void frmAGM::showFileState(bool open) {
  lblInstructions->setVisible(!open);
  hideAll({lblFileName, lblFileName2, lblFileDate, lblFileDate2, lblYellowCells}, !open);
  // The documentation belongs to a file: with none open the box takes no typing, however the
  // focus came into it (a click, its label's access key, Tab).
  txtDoc->setReadOnly(!open);
}

void frmAGM::message(const std::string& text, const std::string& title) {
  app_.ui.msg(text, title, Buttons::OK, Icon::Information);
}

// ---------------------------------------------------------------------------------
// Folders and dialogs.

void frmAGM::ensureAgmFolder() {
  if (app_.state.AgmFolder.empty()) app_.state.AgmFolder = app_.state.setup.g_WorkingFolder;
}

// A path with no folder part, such as LIST.AGM alone, falls back to the working folder. The result
// matters beyond the next dialog: ReadAgxRoutes is given this folder together with the listed
// names, and listedName compares against it.
void frmAGM::updateAgmFolder(const std::string& chosenPath) {
  const std::string folder = plat::folderPart(chosenPath);
  app_.state.AgmFolder = folder.empty() ? app_.state.setup.g_WorkingFolder : folder;
}

// A file dialog can change the current folder of the whole process, so this is called straight
// after each one, before its answer is looked at. With no program folder set, the current folder
// stays as it is.
void frmAGM::restoreFolder() {
  if (!app_.state.g_ProgramFolder.empty()) plat::setCurrentFolder(app_.state.g_ProgramFolder);
}

// Asks until there is a name to write to. No to the overwrite question opens the dialog again; an
// empty choice, or an answer other than Yes or No, gives nullopt. The spec comes by value because
// the filter and start folder are filled in here, and the caller adds just the title and a
// suggested name.
std::optional<std::string> frmAGM::askSaveName(plat::FileDialogSpec d, Icon writeOverIcon) {
  ensureAgmFolder();
  d.filter = kAgmFilter;
  d.initialFolder = app_.state.AgmFolder;
  for (;;) {
    std::optional<std::string> chosen = app_.ui.saveFile(d);
    restoreFolder();
    if (!chosen || chosen->empty()) return std::nullopt;
    std::string name = *chosen;
    // A list is opened by its extension: a name given without one gets it.
    if (!plat::hasExtension(name)) name += ".AGM";
    updateAgmFolder(name);
    // The test comes after the extension has been added, so it looks for the file that would
    // really be written: for a typed LIST it is LIST.AGM that must not be overwritten unasked.
    if (plat::fileExists(name)) {
      const Answer a =
          app_.ui.msg("File " + name + " already exists. Write over?", kTitle, Buttons::YesNoCancel, writeOverIcon);
      if (a == Answer::No) continue;
      if (a != Answer::Yes) return std::nullopt;
    }
    return name;
  }
}

// Settles the name of a new list without writing anything to disk. On a cancelled choice status is
// 1 and path keeps its value.
void frmAGM::getfilename(std::string& path, int& status) {
  plat::FileDialogSpec d;
  d.title = "New file name";
  const std::optional<std::string> name = askSaveName(d, Icon::Information);
  status = name ? 0 : 1;
  if (name) path = *name;
}

// Asks for a name and writes the open list there. Status 1 stands for a cancelled dialog as well
// as a refused write, and the user has already been told of the latter. Updating the file name
// label is left to the caller.
void frmAGM::SaveAs(std::string& path, int& status) {
  plat::FileDialogSpec d;
  d.title = "Save this AGM file as";
  if (plat::endsWithNoCase(path, ".AGM")) d.fileName = path;
  const std::optional<std::string> name = askSaveName(d, Icon::Question);
  if (!name) {
    status = 1;
    return;
  }
  path = *name;
  Path = *name;
  // WriteAGMfl sets status to 1 on a refusal and leaves it alone on success, so it must be 0
  // before the call.
  status = 0;
  WriteAGMfl(path, status);
  if (status == 0) Saved = 1;
}

// ---------------------------------------------------------------------------------
// The grid as a snapshot.

AgmGrid frmAGM::snapshot() const {
  // Takes the texts as they stand in the grid, so a value still in the floating box is missing
  // until commitEditor has stored it. Row 0 and column 0 are headings and file numbers and are not
  // copied. The route flags come from RouteActive, because the grid holds them only as colours.
  AgmGrid g;
  for (int r = 1; r <= kMaxAgmRows; ++r) {
    AgmGridRow& row = g.rows[at(r)];
    for (int c = 1; c <= kAgmLastCol; ++c) row.cell[at(c)] = grdAGM->textMatrix(r, c);
    row.routeActive = RouteActive[at(r)];
  }
  g.documentation = fromQ(txtDoc->toPlainText());
  return g;
}

// The counterpart of snapshot for one row. The flags must be in RouteActive before the painting,
// since paintRoutes reads them there and not from the row passed in.
void frmAGM::setRow(int r, const AgmGridRow& row) {
  for (int c = 1; c <= kAgmLastCol; ++c) grdAGM->setTextMatrix(r, c, row.cell[at(c)]);
  RouteActive[at(r)] = row.routeActive;
  paintRoutes(r);
}

// Writes every row, the blank ones too, so that nothing of a longer earlier list stays below a
// shorter one. The documentation in the snapshot is not put into its box; callers that change it
// do so themselves.
void frmAGM::show(const AgmGrid& g) {
  grdAGM->setRedraw(false);
  for (int r = 1; r <= kMaxAgmRows; ++r) setRow(r, g.rows[at(r)]);
  grdAGM->setRedraw(true);
}

// Routes 1 to 3 stand in the three columns after the percentage, so route 2 is coloured at
// kAgmPercentCol + 2. Inactive routes are written as well, not skipped, because the cell may still
// be yellow from a file that stood in this row before.
void frmAGM::paintRoutes(int r) {
  for (int route = 1; route <= 3; ++route)
    grdAGM->setCellBackColor(r, kAgmPercentCol + route, RouteActive[at(r)][at(route)] != 0 ? kActiveRoute : QColor());
}

// Empties the documentation and all file rows, but leaves Saved, FileOpen and list to the caller.
void frmAGM::ClearAGM() {
  fillingDoc_ = true;
  txtDoc->clear();
  fillingDoc_ = false;
  show(AgmGrid{});
}

// ---------------------------------------------------------------------------------
// File commands.

void frmAGM::mnuNew_Click() {
  if (FileOpen == 1) {
    message("Can't open new file until current file is closed. (Use 'File/Close')");
    return;
  }
  std::string path;
  int status = 0;
  getfilename(path, status);
  // The name is asked for before anything is cleared, so a cancelled dialog leaves the window as
  // it was.
  if (status != 0) return;
  Path = path;
  DocLines.clear();
  list = {};
  RouteActive = {};
  ClearAGM();
  FileOpen = 1;
  // A new list starts as unsaved although nothing has been typed, because only its name has been
  // chosen so far; File|Close will therefore ask.
  Saved = 0;
  plat::qt::setControlText(lblFileName2, Path);
  lblFileDate2->setText(QString());
  showFileState(true);
  grdAGM->setFocus();
}

void frmAGM::readagmfl(const std::string& path, int& status) {
  // The namespace is needed: inside the class the plain name finds this member, which takes other
  // arguments, and hides the core function. The call fills list, DocLines and RowCount as well as
  // status.
  tolv10::readagmfl(path, list, DocLines, RowCount, status, app_.ui);
}

void frmAGM::mnuOpen_Click() {
  if (FileOpen == 1) {
    message("Can't open file until current file is closed. (Use 'File/Close')");
    return;
  }
  ensureAgmFolder();
  std::string path;
  // Goes round again in one case: the chosen file does not exist and the user answers OK.
  // Cancelling either box ends the command with nothing opened.
  for (;;) {
    plat::FileDialogSpec d;
    d.filter = "Master AGM files (*.AGM)|*.AGM";
    d.initialFolder = app_.state.AgmFolder;
    std::optional<std::string> chosen = app_.ui.openFile(d);
    restoreFolder();
    if (!chosen || chosen->empty()) return;
    path = *chosen;
    updateAgmFolder(path);
    if (plat::fileExists(path)) break;
    if (app_.ui.msg("Can't find file " + path + kPathnameText, kTitle, Buttons::OKCancel, Icon::Information) !=
        Answer::OK)
      return;
  }
  if (!plat::endsWithNoCase(path, ".AGM")) {
    app_.ui.msg(path + " is not an AGM file. AGM files must have the extension 'AGM'.", kTitle, Buttons::OK,
                Icon::Exclamation);
    return;
  }
  int status = 0;
  readagmfl(path, status);
  if (status != 0) {
    message("File " + path + " is not a valid AGM file. Try another file name.");
    return;
  }
  // Set before the AGX files have been checked; the loop below puts it back to 0 if one of them is
  // refused.
  FileOpen = 1;
  Saved = 1;
  Path = path;
  plat::qt::setControlText(lblFileName2, path);
  lblFileDate2->setText(toQ(plat::fileDateText(path)));
  // Empty lines are dropped, so the three lines "A", "" and "B" appear in the box as A and B with
  // no gap between them.
  std::string doc;
  for (const std::string& line : DocLines)
    if (!line.empty()) doc += line + "\n";
  fillingDoc_ = true;
  txtDoc->setPlainText(toQ(doc));
  fillingDoc_ = false;

  // The cells are collected here and shown after every listed AGX file has been read. A refusal
  // at, say, the fifth file therefore leaves the grid's cells untouched.
  AgmGrid g;
  for (int t = 1; t <= RowCount; ++t) {
    const AgmRow& row = list.Rows[at(t)];
    // The active routes come from the AGX file itself and not from the AGM list, so each listed
    // file is read at every opening. A single invalid one refuses the whole list.
    const AgxFileRoutes routes = ReadAgxRoutes(row.ListedName, app_.state.AgmFolder, app_.ui);
    if (routes.status != 0) {
      app_.ui.msg("AGX file " + row.ListedName + " does not have a currently valid AGX file format. Can't continue.",
                  "Warning", Buttons::OK, Icon::Exclamation);
      FileOpen = 0;
      // Nothing of the refused list stays in the window.
      fillingDoc_ = true;
      txtDoc->clear();
      fillingDoc_ = false;
      return;
    }
    AgmGridRow& cells = g.rows[at(t)];
    cells.routeActive = routes.routeActive;
    cells.cell[kAgmNameCol] = row.ListedName;
    cells.cell[kAgmCodeCol] = row.LinkCode;
    // A percentage is shown just for a code that takes one; for other codes the cell stays blank,
    // the same state commitEditor leaves when such a code is typed.
    cells.cell[kAgmPercentCol] = TakesLinkPercent(row.LinkCode) ? plat::strForm(row.LinkPercent) : std::string();
    for (int route = 1; route <= 3; ++route)
      cells.cell[at(kAgmPercentCol + route)] = plat::strForm(row.Potency[at(route)]);
  }
  grdAGM->hide();
  show(g);
  grdAGM->setRow(1);
  grdAGM->setCol(1);
  grdAGM->show();
  showFileState(true);
  grdAGM->setFocus();
}

// Shared by Save, Save As and the printed listing. The core function works on a snapshot, which it
// may tidy, and the tidied texts go back into the grid even when the write is refused. On a
// refusal the message is given here and status becomes 1, so callers need not report it again.
void frmAGM::WriteAGMfl(const std::string& path, int& status) {
  AgmGrid g = snapshot();
  grdAGM->hide();
  const AgmSaveResult r = tolv10::WriteAGMfl(g, path, app_.state.AgmFolder, list, DocLines, app_.ui);
  // The save trims the cells it reads and cuts codes to one character.
  for (int row = 1; row <= kMaxAgmRows; ++row)
    for (int c = 1; c <= kAgmLastCol; ++c) grdAGM->setTextMatrix(row, c, g.rows[at(row)].cell[at(c)]);
  grdAGM->show();
  if (r.status != 0) {
    // A row above 0 names the cell that caused the refusal, and the grid goes there before the
    // message appears. Otherwise the trouble belongs to no cell and the selection stays put.
    if (r.row > 0) {
      grdAGM->setRow(r.row);
      grdAGM->setCol(r.col);
      grdAGM->showCell(r.row, r.col);
    }
    message(r.text, r.title);
    grdAGM->setFocus();
    status = 1;
    return;
  }
  lblFileDate2->setText(toQ(plat::fileDateText(path)));
}

void frmAGM::mnusave_Click() {
  if (FileOpen == 0) {
    message("No file is currently open");
    return;
  }
  int status = 0;
  // Writes over Path without asking, because that name was settled when the list was created,
  // opened or last saved under another name.
  WriteAGMfl(Path, status);
  if (status != 0) return;
  Saved = 1;
  app_.ui.msg("AGM file saved as " + Path, kSavedTitle, Buttons::OK, Icon::Information);
}

void frmAGM::mnuSaveAs_Click() {
  if (FileOpen == 0) {
    message("No file is currently open");
    return;
  }
  std::string path = Path;
  int status = 0;
  SaveAs(path, status);
  if (status == 1) return;
  plat::qt::setControlText(lblFileName2, path);
  Saved = 1;
  app_.ui.msg("AGM file saved as " + path, kSavedTitle, Buttons::OK, Icon::Information);
}

// Writes the grid to a listing file in the program folder, then shows that file for destination 2
// or prints its text for another value. Since the listing goes through the same writer as a save,
// a list that a save would refuse is not listed either. Path and Saved keep their values: the
// user's own file has not been written.
void frmAGM::PrintAGMfile(int destination, int& status) {
  const std::string listing = plat::withSeparator(app_.state.g_ProgramFolder) + kAgmListingFileName;
  status = 0;
  WriteAGMfl(listing, status);
  if (status != 0) return;
  const std::string caption = "Contents of AGM file: " + Path;
  if (destination == 2) {
    app_.ui.showTextFile(listing, caption, false);
    return;
  }
  std::string text;
  if (!plat::readTextFile(listing, text)) {
    message("Can't read the listing file " + listing + ".");
    status = 1;
    return;
  }
  plat::ReportPrintStyle style;
  style.fontName = app_.state.g_ReportFont;
  style.fontSize = 8;
  const plat::PrintOutcome printed = plat::PrintReportText(app_.ui, caption + "\r\n\r\n" + text, style);
  if (plat::printFailed(printed)) {
    // A PDF that could not be saved has had its message.
    if (plat::printFailureUnsaid(printed)) message("The file listing could not be printed.");
    status = 1;
    return;
  }
  // Saved as a PDF where no printer is set up (the Ui said where), or its dialog cancelled.
  if (printed == plat::PrintOutcome::Printed) message("File listing sent to printer");
}

void frmAGM::mnuScreen_Click() {
  if (FileOpen == 0) {
    message("Can't print AGM documentation until file is opened.");
    return;
  }
  int status = 0;
  PrintAGMfile(2, status);
}

void frmAGM::mnuPrinter_Click() {
  if (FileOpen == 0) {
    message("Can't print AGM documentation until file is opened.");
    return;
  }
  int status = 0;
  PrintAGMfile(1, status);
}

void frmAGM::mnuDiskFile_Click() {
  if (FileOpen == 0) {
    message("Can't print AGM documentation until file is opened.");
    return;
  }
  message("To write AGM file listing to disk, use the 'Save' or 'SaveAs' options under 'File'. The disk file listing "
          "is the actual AGM file.",
          "Save AGM file to Disk File");
}

// Asks nothing, so unsaved edits have to be settled before the call. Path, list and DocLines keep
// their old contents; with FileOpen at 0 the save and print commands stop before using them.
void frmAGM::closeFile() {
  FileOpen = 0;
  showFileState(false);
  ClearAGM();
  RouteActive = {};
  Saved = 1;
}

void frmAGM::mnuClose_Click() {
  if (FileOpen == 0) {
    message("No AGM file is currently open.");
    return;
  }
  if (Saved == 0) {
    // Cancel keeps the file open, while No falls through to closeFile and drops the edits.
    const Answer a = app_.ui.msg("Do you want to save this file before closing it.", kTitle, Buttons::YesNoCancel,
                                 Icon::Question);
    if (a == Answer::Cancel) return;
    if (a == Answer::Yes) {
      std::string path = Path;
      int status = 0;
      SaveAs(path, status);
      if (status == 0) {
        Saved = 1;
        plat::qt::setControlText(lblFileName2, Path);
      }
      return;  // the file stays open: a second Close closes it
    }
  }
  closeFile();
}

// True means the window may go. The open cell is committed first because storing it can itself
// turn Saved to 0; tested the other way round, a value just typed could be lost without a
// question. Answering No also returns true, with the edits given up.
bool frmAGM::SaveBeforeLeaving() {
  if (!takeOpenEdit()) return false;
  if (Saved != 0 || FileOpen != 1) return true;
  const Answer a = app_.ui.msg("Save file first?", kTitle, Buttons::YesNoCancel, Icon::Question);
  if (a == Answer::Cancel) return false;
  if (a == Answer::Yes) {
    std::string path = Path;
    int status = 0;
    SaveAs(path, status);
    // A cancelled or refused save keeps the window with its edits.
    if (status != 0) return false;
  }
  return true;
}

void frmAGM::mnuExit_Click() {
  if (!SaveBeforeLeaving()) return;
  // With FileOpen at 0, Form_QueryUnload lets the unload through whatever its mode.
  FileOpen = 0;
  unload();
}

// ---------------------------------------------------------------------------------
// Help.

void frmAGM::cmdShowLinkCodes_Click() {
  app_.ui.msg(
      "Numeric codes link the application(s) from one AGX file to the applications in the AGX file immdediately "
      "above:\r\n\r\n"
      "  Code 2 = Forces an identical application schedule for this AGX file as calculated for the previous AGX file "
      "for any given individual.\r\n\r\n"
      "  Code 3 = Similar to Code 2, but forces the same date for the first application of the year only.\r\n\r\n"
      "  Code 4 = Forces the application of this AGX file when previous AGX file is used, but application schedules "
      "(number and dates) are independent.\r\n\r\n"
      "Code A,B,C, etc. = Mutually Exclusive (ME) treatments. ME link codes can be used any number of times throughout "
      "the AGM file.",
      "Link Codes used in AGM files to link AGX files temporally", Buttons::OK, Icon::Information);
}

void frmAGM::Command1_Click() {
  app_.ui.msg(
      "Link percentages determine the probability that the treatment defined in an AGX file will be used when the "
      "treatment in the previous AGX file treatment was used when computing exposure for a single individual. If the "
      "link percentage is 100 %, then the current AGX file treatment will always be applied if the treatment in the "
      "previous AGX file was applied.  \r\n\r\n"
      "If the link percentage is less than 100% (say x%), then then the current AGX file treatment will be applied x% "
      "of the time if the treatment in the previous AGX file was applied. \r\n\r\n"
      "Example: Code 2 with a link percentage of 50%: for an individual to whom the previous AGX file's treatment is "
      "applied, this AGX file's treatment is applied half of the time, and then on the same application dates as "
      "calculated for the previous AGX file.\r\n\r\n"
      "  Code 3 = the same, but only the date of the first application of the year is shared.\r\n\r\n"
      "  Code 4 = the same, but the application schedules (number and dates) are independent.\r\n\r\n"
      "Code A,B,C, etc. = Mutually Exclusive (ME) treatments take no link percentage.",
      "Link Percentages used with numeric link codes", Buttons::OK, Icon::Information);
}

void frmAGM::mnuHelpAGM_Click() {
  app_.ui.msg("An AGM file is a master list of AGX files (one for each non-dietary treatment), with link options and "
              "route-specific potency factors, to be evaluated in a single Tolvane run. "
              "An AGM file can contain from one to" +
                  plat::strForm(kMaxAgmRows) +
                  " AGX file names. "
                  "AGM files allow you to keep track of all of the AGX files used together in a Tolvane analysis to "
                  "facilitate filename entry, QA, and reporting functions. "
                  "\n\r\n\r"
                  "You can perform sensitivity analysis to a specific treatment by including or excluding its AGX "
                  "file in the Tolvane analysis. However, to do this you must first modify the AGM file using the AGM "
                  "file editor to include or exclude that file. (You can save the modified AGM file under a new "
                  "filename.)",
              "Help for AGM file editor", Buttons::OK, Icon::Information);
}

// ---------------------------------------------------------------------------------
// The documentation box.

void frmAGM::txtDoc_Change() {
  // ClearAGM and mnuOpen_Click raise fillingDoc_ around their own changes to the box. That works
  // because textChanged is emitted during the call that changes the text, while the flag is still
  // up. New code that fills the box needs the same bracket, or a list just opened would count as
  // edited.
  if (!fillingDoc_) Saved = 0;
}

void frmAGM::txtDoc_Click() {
  if (FileOpen == 0) message(kNoFileToEdit);
}

bool frmAGM::eventFilter(QObject* watched, QEvent* e) {
  if (watched == txtDoc->viewport() && e->type() == QEvent::MouseButtonRelease) txtDoc_Click();
  // Moving into the box by its label's access key (Alt+D) or by Tab is told what a click is.
  if (watched == txtDoc && e->type() == QEvent::FocusIn && FileOpen == 0) {
    // A FocusIn event is a QFocusEvent, so the cast holds. The reasons are picked one by one
    // because the focus also returns when a message box closes; answering that as well would bring
    // the message up again each time it was dismissed.
    const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
    if (why == Qt::ShortcutFocusReason || why == Qt::TabFocusReason || why == Qt::BacktabFocusReason) txtDoc_Click();
  }
  // With no file open the box takes no typing.
  if (watched == txtDoc->viewport() && e->type() == QEvent::MouseButtonPress && FileOpen == 0) {
    txtDoc_Click();
    // Returning true keeps the press from the text edit, so it sets no caret and starts no
    // selection. Other events get the base class's answer.
    return true;
  }
  return Form::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------
// The grid.

void frmAGM::grdAGM_Click() {
  if (FileOpen == 0) {
    message(kNoFileToEdit);
    return;
  }
  Saved = 0;
  // The cell of the last click or edit becomes the previous one before the current cell is read.
  // AddAgxFileName acts when the two agree: after a click in row 1, a click in row 3 compares 3
  // with 1 and merely selects, and another click there compares 3 with 3 and opens the cell.
  PrevCol = EditCol;
  PrevRow = EditRow;
  EditCol = grdAGM->col();
  EditRow = grdAGM->row();
  AddAgxFileName(EditCol, EditRow, PrevCol, PrevRow);
}

// Decides what a click means. A selection across several columns is brought back to the name
// column, and one dragged upward is reduced to its starting row; neither opens anything. A
// repeated click on one cell opens the file dialog in the name column and the text editor in the
// others.
void frmAGM::AddAgxFileName(int editCol, int editRow, int prevCol, int prevRow) {
  FlexGrid& g = *grdAGM;
  if (g.colSel() != g.col()) {
    g.setCol(kAgmNameCol);
    g.setColSel(kAgmNameCol);
    return;
  }
  if (g.rowSel() < g.row()) {
    g.setRowSel(g.row());
    return;
  }
  // Column 0 counts as column 1 in this comparison, so a click on a file number followed by one on
  // the name beside it is taken as a repeat on the same cell.
  if (std::max(editCol, 1) != std::max(prevCol, 1) || editRow != prevRow) {
    g.show();
    return;
  }
  const std::string name = plat::trim(g.textMatrix(editRow, kAgmNameCol));
  if (editCol == kAgmNameCol) {
    // The list is filled from the top without gaps, so looking at the row directly above is
    // enough. Row 1 is exempt because only the headings stand above it.
    if (editRow >= 2 && plat::trim(g.textMatrix(editRow - 1, kAgmNameCol)).empty()) {
      message("You can't leave blank rows before you enter an AGX filename.");
      return;
    }
    addDialog();
    return;
  }
  if (editCol == kAgmPercentCol && !TakesLinkPercent(plat::trim(g.textMatrix(editRow, kAgmCodeCol))))
    message("Link Percentages can only be entered for Link Codes 2,3, and 4.");
  // A row without an AGX file takes no code, percentage or factor.
  if (name.empty()) return;
  // 32 is the character code of a space, passed here because a click brings no typed key with it;
  // grdAGM_KeyPress passes the real one.
  MsFlexGridEdit(32);
}

// Records the cell as the box opens, because commitEditor works on EditRow and EditCol. By the
// time the box loses the focus the grid's current cell can already be another one.
void frmAGM::MsFlexGridEdit(int key) {
  EditRow = grdAGM->row();
  EditCol = grdAGM->col();
  link_->open(key);
}

// A file from the AGM folder is listed by its bare name, one from elsewhere by its full path. With
// C:\runs as both folders, C:\runs\A.AGX is listed as A.AGX. The comparison uses the folder that
// chooseAgxFile has just stored, so that call has to come first.
std::string frmAGM::listedName(const std::string& fullPath) const {
  return plat::equalsNoCase(AgxDialogFolder, app_.state.AgmFolder) ? plat::filePart(fullPath) : fullPath;
}

// Gives the full path of an existing AGX file, or an empty string when the user gives up or the
// name is refused. Only a missing file answered with OK opens the dialog again. AgxDialogFolder
// changes on success alone, so a refused choice does not move the next dialog.
std::string frmAGM::chooseAgxFile(const std::string& title, const std::string& initialName) {
  for (;;) {
    plat::FileDialogSpec d;
    d.title = title;
    d.filter = kAgxFilter;
    d.initialFolder = AgxDialogFolder.empty() ? app_.state.AgmFolder : AgxDialogFolder;
    d.fileName = initialName;
    std::optional<std::string> chosen = app_.ui.openFile(d);
    restoreFolder();
    if (!chosen || chosen->empty()) return {};
    const std::string name = *chosen;
    AgxDialogName = name;
    if (!plat::endsWithNoCase(name, ".AGX")) {
      app_.ui.msg(name + " is not a valid AGX file. AGX files must have the extension '.AGX'", kTitle, Buttons::OK,
                  Icon::Exclamation);
      AgxDialogName.clear();
      return {};
    }
    if (!plat::fileExists(name)) {
      if (app_.ui.msg("Can't find file " + name + kPathnameText, kTitle, Buttons::OKCancel, Icon::Information) ==
          Answer::OK)
        continue;
      return {};
    }
    // The list holds each name as one quoted item.
    if (!plat::canTravelQuoted(name)) {
      message("The file name " + name + " holds a double quote or a line end and cannot be listed in an AGM file.");
      return {};
    }
    AgxDialogFolder = plat::folderPart(name);
    return name;
  }
}

void frmAGM::addDialog() {
  FlexGrid& g = *grdAGM;
  const int r = EditRow;
  // Taken before the name is overwritten. It holds the route flags along with the texts, so
  // putting it back through setRow restores the colours too.
  const AgmGridRow before = snapshot().rows[at(r)];
  const std::string chosen = chooseAgxFile("Add AGX filename to AGM file", g.textMatrix(r, kAgmNameCol));
  if (chosen.empty()) {
    g.setFocus();
    return;
  }
  g.setTextMatrix(r, kAgmNameCol, listedName(chosen));
  const AgxFileRoutes routes = ReadAgxRoutes(chosen, app_.state.AgmFolder, app_.ui);
  if (routes.status != 0) {
    app_.ui.msg("AGX file " + chosen + " does not have a currently valid AGX file format. Can't use this file.",
                "Warning", Buttons::OK, Icon::Exclamation);
    // A named row keeps the file it had.
    setRow(r, before);
    g.setFocus();
    return;
  }
  // The flags are stored before the painting, which reads them. The row's code, percentage and
  // factors stay as they were when another file replaces the one named here.
  RouteActive[at(r)] = routes.routeActive;
  paintRoutes(r);
  g.setCol(kAgmCodeCol);
  g.setFocus();
}

void frmAGM::grdAGM_MouseDown(int button, int, int, int) {
  // Button 2 is the right button, which inserts a file at the selected row. The row comes from the
  // grid's current cell and not from the mouse position, which is why the notes tell the user to
  // click the row first.
  if (button != 2) return;
  FlexGrid& g = *grdAGM;
  const int r = g.row();
  if (plat::trim(g.textMatrix(r, kAgmNameCol)).empty()) return;
  // A name in the last row means the list is full, and opening a row would leave no place for that
  // file. The command then ends before any question is asked.
  if (!plat::trim(g.textMatrix(kMaxAgmRows, kAgmNameCol)).empty()) {
    g.setFocus();
    return;
  }
  if (app_.ui.msg("Do you want to insert a AGX file at row " + plat::strForm(r) + "?", kTitle, Buttons::YesNo,
                  Icon::Question) != Answer::Yes)
    return;
  AgxDialogName.clear();
  const std::string chosen = chooseAgxFile("Insert AGX filename in AGM file", "");
  if (chosen.empty()) {
    g.setFocus();
    return;
  }
  Saved = 0;
  AgmGrid grid = snapshot();
  // The shift is made in the snapshot, and the grid is then written whole. With A, B and C in rows
  // 1 to 3, an insertion at row 2 gives A, the new file, B and C, with codes, factors and route
  // flags moving along with their files.
  OpenAgmRow(grid, r);
  grid.rows[at(r)].cell[kAgmNameCol] = listedName(chosen);
  g.hide();
  show(grid);
  g.show();
  const AgxFileRoutes routes = ReadAgxRoutes(chosen, app_.state.AgmFolder, app_.ui);
  if (routes.status != 0) {
    app_.ui.msg("AGX file " + chosen + " does not have a currently valid AGX file format. Can't use this file.",
                "Warning", Buttons::OK, Icon::Exclamation);
    // The files that moved down move back up: no empty row is left between files.
    CloseAgmRow(grid, r);
    show(grid);
  } else {
    // The snapshot was shown before this file had been read, so its flags go into RouteActive
    // directly and this one row is painted again.
    RouteActive[at(r)] = routes.routeActive;
    paintRoutes(r);
    g.setCol(kAgmCodeCol);
  }
  g.setFocus();
}

void frmAGM::grdAGM_KeyDown(int& keyCode, int shift) {
  using namespace plat::qt::key;
  // KeyDown comes before KeyPress for the same stroke, so this tells grdAGM_KeyPress that a Tab
  // came with Shift, the lowest bit of shift. It is worked out afresh at each key, so the next one
  // that is not Shift+Tab clears it.
  BackTab = keyCode == Tab && (shift & 1) != 0 ? 1 : 0;
  if (keyCode != Delete) return;
  FlexGrid& g = *grdAGM;
  if (g.text().empty()) return;
  const int r = g.row();
  // Delete takes out the whole row and not just the current cell's text, whichever column it is
  // pressed in.
  if (app_.ui.msg("Are you sure you want to delete the AGX file #" + plat::strForm(r) + " from the list?", kTitle,
                  Buttons::YesNo, Icon::Question) != Answer::Yes) {
    g.setFocus();
    return;
  }
  Saved = 0;
  AgmGrid grid = snapshot();
  g.hide();
  // The result says whether the file now standing at row r was linked to the one removed. Numeric
  // codes refer to the row above, so after the deletion that link points at a different file.
  const bool linked = DeleteAgmRow(grid, r);
  show(grid);
  if (linked) {
    // The grid comes back and the link code cell is selected before the message, so the user can
    // see which cell it speaks of.
    g.show();
    g.setRow(r);
    g.setCol(kAgmCodeCol);
    message("The AGX file at index" + plat::strForm(r) +
            " was linked to the deleted file. Please check this linkage to make sure it is still valid.");
  } else {
    g.setRow(1);
    g.setCol(1);
  }
  g.show();
  g.setFocus();
}

void frmAGM::grdAGM_KeyPress(int& keyAscii) {
  using namespace plat::qt::key;
  FlexGrid& g = *grdAGM;
  // A key pressed while several columns are selected only reduces the selection to one column; it
  // has to be pressed again to act.
  if (g.colSel() != g.col()) {
    g.setColSel(g.col());
    return;
  }
  const int row = g.row(), col = g.col();
  // Looked at before the forward Tab, which would otherwise move the wrong way. From column 1 of
  // row 3 it goes to the last column of row 2; at row 1, column 1 it stays where it is.
  if (BackTab == 1) {
    if (col > 1) {
      g.setCol(col - 1);
    } else if (row > 1) {
      g.setRow(row - 1);
      g.setCol(LastCol);
    }
    return;
  }
  // The reverse walk: from the last column of row 2 it goes to column 1 of row 3, and it stops at
  // the last cell of the last row.
  if (keyAscii == Tab) {
    if (col < LastCol) {
      g.setCol(col + 1);
    } else if (row < kMaxAgmRows) {
      g.setRow(row + 1);
      g.setCol(1);
    }
    return;
  }
  if (keyAscii == Enter && g.rowSel() != row) {
    grdAGM_Click();
    return;
  }
  // File names are not typed. They come from the file dialog, where the extension, the file's
  // existence and its format are checked.
  if (FileOpen == 0 || col == kAgmNameCol) return;
  if (col == kAgmPercentCol && !TakesLinkPercent(plat::trim(g.textMatrix(row, kAgmCodeCol)))) {
    message("Link Percentage can only be used with Link Codes 2,3, and 4");
    g.setFocus();
    return;
  }
  MsFlexGridEdit(keyAscii);
}

// ---------------------------------------------------------------------------------
// The cell editor.

void frmAGM::txtEdit_KeyPress(int& keyAscii) {
  if (keyAscii == plat::qt::key::Enter) keyAscii = 0;
}

// Used when a value is refused. Opening again is put off to the next turn of the event loop,
// because this can run while the box is losing the focus. The cell is copied into r and c since
// EditRow and EditCol may have changed by then, and passing this as the timer's context drops the
// call if the form is gone.
void frmAGM::reopenEditor() {
  txtEdit->hide();  // nothing of the refused text reaches a cell
  const int r = EditRow, c = EditCol;
  QTimer::singleShot(0, this, [this, r, c] {
    // MsFlexGridEdit takes its cell from the grid's current one, so the selection has to go back
    // to the refused cell first.
    grdAGM->setRow(r);
    grdAGM->setCol(c);
    MsFlexGridEdit(32);
  });
}

void frmAGM::txtEdit_LostFocus() {
  // Escape hid the box: its text is dropped.
  if (txtEdit->isHidden()) return;
  // The result is not needed here: after a refusal commitEditor has already arranged for the box
  // to open again.
  commitEditor();
}

// True when no edit is open or its text has been stored. Callers that go on to read the grid or
// leave the window must stop on false, since the refused value is about to come up for editing
// again.
bool frmAGM::takeOpenEdit() { return txtEdit->isHidden() || commitEditor(); }

// Checks the typed text by its column and stores it in the cell. A wrong link code or a percentage
// out of range returns false and opens the box again; other problems bring a message, but the text
// is still stored and the result is true. An empty link code skips the code check, so a code can
// be taken out.
bool frmAGM::commitEditor() {
  FlexGrid& g = *grdAGM;
  const int r = EditRow, c = EditCol;
  std::string text = fromQ(txtEdit->text());
  if (c == kAgmCodeCol && !plat::trim(text).empty()) {
    // Only the first character counts, trimmed and in upper case, so " b2" becomes "B". The test
    // above has made sure that something is left after trimming, which the index 0 relies on.
    const char code = plat::upper(plat::trim(text))[0];
    text = std::string(1, code);
    txtEdit->setText(toQ(text));
    if (!validLinkCode(code)) {
      message("Link Code must be 1,2,3,4 or a single alpha character (A-Z)");
      txtEdit->setText(QString());
      reopenEditor();
      return false;
    }
    // Changing code 3 to B also removes the percentage beside it, because a letter code takes
    // none.
    if (!TakesLinkPercent(text)) g.setTextMatrix(r, kAgmPercentCol, "");
  } else if (const std::string problem = AgmCellNumberProblem(
                 c, text, plat::trim(g.textMatrix(r, kAgmNameCol)) + " (file #" + std::to_string(r) + ")");
             !problem.empty()) {
    // Kept, as the save refuses it: the user sees what was typed and mends it.
    message(problem);
  } else if (c == kAgmPercentCol && !text.empty()) {
    // Exactly 100 passes, while 0 and 100.5 are refused. An empty text does not reach this test,
    // so a percentage can be cleared.
    const float v = plat::toSingle(plat::val(text));
    if (v <= 0 || v > 100) {
      message("Link Percentage must be greater than 0 and < = 100");
      reopenEditor();
      return false;
    }
  } else if (c > kAgmPercentCol && c <= kAgmLastCol) {
    // The column less kAgmPercentCol gives the route number, the reverse of the sum in
    // paintRoutes. The message is for active routes; a factor of 0 on an inactive one passes this
    // test in silence.
    if (plat::val(text) <= 0 && RouteActive[at(r)][at(c - kAgmPercentCol)] != 0)
      message("Potency Factor must be greater than zero.");  // kept: the save refuses it
  }
  // Compared before the cell is written, so storing the same text again does not mark the list as
  // changed.
  if (g.textMatrix(r, c) != text) Saved = 0;
  // The cell is named explicitly because the grid's current cell may already be the one the user
  // clicked to leave the box.
  link_->setEditCell(r, c);
  link_->storeInEditedCell();
  txtEdit->hide();
  return true;
}

}  // namespace tolv10
