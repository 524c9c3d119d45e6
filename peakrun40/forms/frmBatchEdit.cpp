/*
 * Edits batch files, which pair residue files with report names, one file at a time.
 * EditorFileOpen and EditorSaved steer the menu commands: opening or starting a file sets the
 * first, a key or mouse press in a text box clears the second, and commands that would drop
 * unsaved text ask beforehand. Saving takes two steps in a fixed order: checkbatchfl turns the
 * text of the boxes into Content, then savebatch writes Content to disk. Closing, exiting and
 * cancelling empty the boxes and Content, so that the next file starts clean.
 */
#include "peakrun40/forms/frmBatchEdit.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "peakrun40/core/acute_startup.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace peakrun40 {

using plat::Answer;
using plat::Buttons;
using plat::Icon;
using plat::qt::toQ;
using namespace plat::qt::builders;

namespace {

const char* const kNoFile = "No batch file is currently open.";

// Turns each line feed into the pair that Windows text files use, so "a\nb" becomes "a\r\nb". The
// input must hold bare line feeds, as Qt's text boxes give them; a pair already there would get a
// second carriage return.
std::string withCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

}  // namespace

// Builds the window in code. The controls get this window as their parent, so Qt deletes them with
// it. The instructions stay empty until Form_Load, which needs the residue file extension from the
// run state.
frmBatchEdit::frmBatchEdit(AcuteRunState& s, plat::Ui& ui, QWidget* parent) : Form(parent), s_(s), ui_(ui) {
  setObjectName("frmBatchEdit");
  setWindowTitle("DREV Acute Batch File Editor");
  auto* layout = new QVBoxLayout(this);
  menu = new QMenuBar(this);
  layout->setMenuBar(menu);
  mnuFile = menu->addMenu("&File");
  mnuNewFile = addMenuItem(mnuFile, "Open &New file", this, &frmBatchEdit::mnuNewFile_Click);
  mnuOpenExisting = addMenuItem(mnuFile, "Open &Existing File", this, &frmBatchEdit::mnuOpenExisting_Click);
  mnuSave = addMenuItem(mnuFile, "&Save", this, &frmBatchEdit::mnuSave_Click);
  mnuSaveAs = addMenuItem(mnuFile, "Save &As", this, &frmBatchEdit::mnuSaveAs_Click);
  mnuClose = addMenuItem(mnuFile, "&Close", this, &frmBatchEdit::mnuClose_Click);
  mnuExit = addMenuItem(mnuFile, "E&xit", this, &frmBatchEdit::mnuExit_Click);
  mnuHelpBatch = menu->addAction("&Help");

  auto* grid = new QGridLayout;
  QWidget* nameCaption = makeLabel("File Name:", this);
  lblFileName2 = makeLabel("lblFileName2", "", this);
  lblFileName2->setElidedInMiddle();  // a long batch file path never widens the window
  plat::qt::setHoldsPath(*lblFileName2);
  QWidget* typeCaption = makeLabel("Residue file type:", this);
  lblResFileType = makeLabel("lblResFileType", "", this);
  addRow(grid, 0, {nameCaption, lblFileName2});
  addRow(grid, 1, {typeCaption, lblResFileType});
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  layout->addWidget(makeLabel("Documentation (optional):", this));
  txtDoc = new QPlainTextEdit(this);
  txtDoc->setObjectName("txtDoc");
  plat::qt::keepEightBitText(*txtDoc);
  layout->addWidget(txtDoc);
  layout->addWidget(makeLabel("Residue File Name, Report File Name", this));
  txtFileList = new QPlainTextEdit(this);
  txtFileList->setObjectName("txtFileList");
  plat::qt::setHoldsPath(*txtFileList);  // the residue files' names
  layout->addWidget(txtFileList, 1);
  lblInstructions = makeLabel("lblInstructions", "", this);
  lblInstructions->setWordWrap(true);
  layout->addWidget(lblInstructions);
  cmdCancel = makeButton("cmdCancel", "Cancel", this);
  layout->addWidget(cmdCancel, 0, Qt::AlignRight);

  // Key presses reach the text box itself but mouse presses reach its viewport, so the filter is
  // installed on both. With only one of them, part of the edits would go unnoticed.
  for (QPlainTextEdit* box : {txtDoc, txtFileList}) {
    box->installEventFilter(this);
    box->viewport()->installEventFilter(this);
    connect(&plat::qt::FocusEvents::of(*box), &plat::qt::FocusEvents::GotFocus, this, [this] { boxFocused(); });
  }
  connect(mnuHelpBatch, &QAction::triggered, this, [this] { mnuHelpBatch_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // Escape in a box leaves through Cancel, which asks before it drops what was typed (as the
  // close box does).
  setEscapeButton(cmdCancel);
}

// Starts with no file open and nothing saved. The instructions are put together here because the
// example name in them carries the residue file extension of the run state.
void frmBatchEdit::Form_Load() {
  EditorFileOpen = 0;
  EditorSaved = 0;
  lblInstructions->setText(plat::qt::normalizeLineBreaks(toQ(
      "Instructions: \r\nDocumentation (free form) is optional.\r\nFor each residue file to be included in the batch "
      "file, include file name with extension, followed by a comma and the file name (without extention) for the "
      "report(s) generated for that residue file. (e.g., 'resfile." +
      s_.ResidueFileExtension +
      ", resfile')\r\nExisting reports with the same file name (*.AC10 and *.PLT) will be written over\r\nDo not "
      "include the path name with residue file names or with report file names.\r\nResidue files must be in same "
      "path (folder) as the batch file.\r\nRDF files (if any) referenced in residue files must be in the residue file "
      "folder unless their path is specified in the residue file.")));
}

// Watches for input that may change the text and marks the file as unsaved. It only looks: the
// event goes on to the base class, so typing and clicking work as usual.
bool frmBatchEdit::eventFilter(QObject* watched, QEvent* event) {
  // A key that reaches the menus or the buttons (Alt, Alt+letter, Escape) or a key pressed
  // alone to go with another (Shift, Ctrl ...) types nothing.
  const auto types = [](const QKeyEvent& k) {
    switch (k.key()) {
      case Qt::Key_Escape:
      case Qt::Key_Alt:
      case Qt::Key_AltGr:
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Meta:
      case Qt::Key_Super_L:
      case Qt::Key_Super_R:
      case Qt::Key_CapsLock:
      case Qt::Key_NumLock:
      case Qt::Key_ScrollLock: return false;
      // Other keys count as typing unless Alt is held. Ctrl combinations count too, since pasting
      // and cutting change the text; so do arrow keys, which costs at most a needless question on
      // closing.
      default: return !(k.modifiers() & Qt::AltModifier);
    }
  };
  if ((event->type() == QEvent::KeyPress && types(*static_cast<QKeyEvent*>(event))) ||
      event->type() == QEvent::MouseButtonPress)
    boxEdited();
  return Form::eventFilter(watched, event);
}

// Only clears the flag. It is set again where the boxes are known to match the disk: after opening
// a file and after a successful write.
void frmBatchEdit::boxEdited() { EditorSaved = 0; }

void frmBatchEdit::boxFocused() {
  if (EditorFileOpen == 0)
    ui_.msg("You must open an existing file or start a new file before entering data into this form.", "Warning",
            Buttons::OK, Icon::Information);
}

// The file list gives back the bytes of the names it was given (a name in Windows-1252 too),
// and what is typed into it as the file system's bytes; the documentation is 8-bit text.
std::string frmBatchEdit::docText() const { return withCrLf(plat::qt::controlText(txtDoc)); }
std::string frmBatchEdit::fileListText() const { return withCrLf(plat::qt::controlText(txtFileList)); }

// Content is emptied with the boxes, so that rows checked for one file cannot be written into the
// next. The two flags are not touched; callers set EditorFileOpen to 0 themselves.
void frmBatchEdit::clearBoxes() {
  txtFileList->clear();
  lblFileName2->clear();
  txtDoc->clear();
  Content = BatchEditorContent();
}

// Only picks a name and marks the editor as open; nothing is created on disk until the user saves.
void frmBatchEdit::mnuNewFile_Click() {
  if (EditorFileOpen == 1) {
    ui_.msg("You cannot open a batch file until you close the current batch file.", "Warning", Buttons::OK,
            Icon::Information);
    return;
  }
  const std::string& ext = s_.BatchFileExtension;
  for (;;) {
    // A remembered name with another extension is not offered as the default in the dialog.
    if (!EndsWithExtension(fileName(), ext)) fileName().clear();
    plat::FileDialogSpec d{"New file name", "DREV-VEZE Batch files (*." + ext + ")|*." + ext, 1, s_.WorkingFolder,
                           fileName()};
    const auto chosen = ui_.saveFile(d);
    if (!chosen) return;
    // Stored before the overwrite question, so that answering No brings the dialog back with this
    // name in it.
    fileName() = *chosen;
    if (chosen->empty()) return;
    // A name that is still free ends the loop at once. For an existing file Yes accepts it, No
    // asks for another name and Cancel leaves the editor without an open file.
    if (!plat::fileExists(*chosen)) break;
    const Answer a = ui_.msg("File " + *chosen + " already exists. Write over?", "Warning!", Buttons::YesNoCancel,
                             Icon::Question, 2);
    if (a == Answer::Cancel) return;
    if (a == Answer::Yes) break;
  }
  EditorFileOpen = 1;
  plat::qt::setControlText(lblFileName2, fileName());
  // The new file exists only in this window, so closing it must ask about saving even if nothing
  // has been typed.
  EditorSaved = 0;
}

void frmBatchEdit::mnuOpenExisting_Click() {
  if (EditorFileOpen == 1) {
    ui_.msg("You cannot open a batch file until you close the current batch file.", "Warning", Buttons::OK,
            Icon::Information);
    return;
  }
  // The dialog starts in the working folder. If that is not known yet, the setup file has to be
  // located first, and failing that the command ends.
  if (s_.WorkingFolder.empty() && !LocateDietarySetupFile(s_, ui_)) return;
  const std::string& ext = s_.BatchFileExtension;
  // Repeats until an existing file is chosen; OK in the message shows the dialog again with the
  // same name, anything else gives up.
  for (;;) {
    plat::FileDialogSpec d{"", "Batch files (*." + ext + ")|*." + ext, 1, s_.WorkingFolder, fileName()};
    const auto chosen = ui_.openFile(d);
    if (!chosen) return;
    fileName() = *chosen;
    if (plat::fileExists(*chosen)) break;
    if (ui_.msg("Can't find file " + *chosen +
                    ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that the "
                    "path name and file name are correctly matched, or press 'Cancel' to return to Batch Editor.",
                "Path Error", Buttons::OKCancel, Icon::Information) != Answer::OK)
      return;
  }
  lblResFileType->setText(toQ(s_.ResidueFileExtension + " Files"));
  const BatchEditorOpen open = ParseBatchFileForEditor(fileName(), ui_);
  // A file that cannot be parsed leaves the text boxes and both flags as they were, so the editor
  // does not count as open.
  if (!open.ok) return;
  plat::qt::setControlText(txtDoc, open.DocText);
  plat::qt::setControlText(txtFileList, open.FileListText);
  plat::qt::setControlText(lblFileName2, fileName());
  EditorFileOpen = 1;
  // The boxes now hold what the file holds. Filling them from code sends no key or mouse press
  // through the filter, so the flag is not cleared by the loading itself.
  EditorSaved = 1;
}

// Checks the text of both boxes and fills Content, which savebatch writes. bu is only ever raised
// to 1, never reset, so callers start it at 0 and save only if it is still 0.
void frmBatchEdit::checkbatchfl(int& bu) {
  const BatchCheckResult r = CheckBatchEditorText(fileListText(), docText(), s_.ResidueFileExtension, ui_, Content);
  if (r.bu != 0) bu = 1;
  if (r.focusFileList) txtFileList->setFocus();
}

// Writes Content, not the boxes, so a passed checkbatchfl must come right before it; otherwise
// older text would be written.
void frmBatchEdit::savebatch() {
  const std::string path = plat::resolveForCreate(fileName());
  if (!plat::writeFileAtomic(path, BatchFileText(Content))) {
    ui_.msg(plat::withWriteFailure("Batch file " + fileName() + " could not be written."), "Warning", Buttons::OK,
            Icon::Information);
    // After a failed write EditorSaved is not set, so text that was unsaved still counts as
    // unsaved.
    return;
  }
  EditorSaved = 1;
  ui_.msg("Batch file saved as " + fileName(), "Confirmation");
}

void frmBatchEdit::mnuSave_Click() {
  if (EditorFileOpen == 0) {
    ui_.msg(kNoFile, "Sorry.", Buttons::OK, Icon::Information);
    return;
  }
  // Without a name there is nowhere to write, so the command becomes Save As, which runs its own
  // check.
  if (fileName().empty()) {
    mnuSaveAs_Click();
    return;
  }
  int bu = 0;
  checkbatchfl(bu);
  if (bu == 0) savebatch();
}

void frmBatchEdit::mnuSaveAs_Click() {
  if (EditorFileOpen == 0) {
    ui_.msg(kNoFile, "Sorry.", Buttons::OK, Icon::Information);
    return;
  }
  // Stays 1 until the check has passed, so that mnuClose_Click, which reads this flag, also keeps
  // the file open when the text is refused and not just when the dialog is cancelled.
  SaveAsCancelled = 1;
  int bu = 0;
  checkbatchfl(bu);
  if (bu != 0) return;
  SaveAsCancelled = 0;
  const std::string& ext = s_.BatchFileExtension;
  std::string name;
  for (;;) {
    if (!EndsWithExtension(fileName(), ext)) fileName().clear();
    plat::FileDialogSpec d{"", "DREV-VEZE Batch files (*." + ext + ")|*." + ext, 1, s_.WorkingFolder, fileName()};
    const auto chosen = ui_.saveFile(d);
    if (!chosen || chosen->empty()) {
      SaveAsCancelled = 1;
      return;
    }
    // The extension is put right before the file is looked up, so the overwrite question concerns
    // the very name that will be written.
    name = ForceBatchExtension(*chosen, ext);
    if (!plat::fileExists(name)) break;
    const Answer a = ui_.msg("File " + name + " already exists. Write over?", "Warning!", Buttons::YesNoCancel,
                             Icon::Question, 2);
    if (a == Answer::Cancel) {
      SaveAsCancelled = 1;
      return;
    }
    if (a == Answer::Yes) break;
  }
  // The name is taken over only once it is settled; until then the choice sits in a local
  // variable, and the label keeps showing the current file.
  fileName() = name;
  plat::qt::setControlText(lblFileName2, name);
  savebatch();
}

void frmBatchEdit::mnuClose_Click() {
  if (EditorFileOpen == 0) {
    ui_.msg(kNoFile, "Sorry.", Buttons::OK, Icon::Information);
    return;
  }
  // Unsaved text brings a question with three ways out: Cancel keeps everything, No drops the
  // text, and Yes saves first.
  if (EditorSaved == 0) {
    const Answer a = ui_.msg("Do you want to save this Batch file before closing it.", "Confirmation",
                             Buttons::YesNoCancel, Icon::Question);
    if (a == Answer::Cancel) return;
    if (a == Answer::Yes) {
      // Saving on close goes through Save As, so the user confirms the name even when the file
      // already has one. A cancelled dialog or a refused check returns here with the file still
      // open.
      mnuSaveAs_Click();
      if (SaveAsCancelled == 1) return;
    }
  }
  EditorFileOpen = 0;
  clearBoxes();
}

// The question is whether to leave without saving, so anything but Yes stays in the editor.
// Nothing is saved from here; with no open file, or with everything saved, the window closes
// without asking.
void frmBatchEdit::mnuExit_Click() {
  if (EditorFileOpen == 1 && EditorSaved == 0) {
    if (ui_.msg("Do you want to exit without saving the current file?", "Confirmation", Buttons::YesNo,
                Icon::Question) != Answer::Yes)
      return;
    clearBoxes();
    EditorFileOpen = 0;
  }
  unload();
}

// Shared by the Cancel button and the close box. No returns false and changes nothing; otherwise
// the boxes are emptied and the file counts as closed, so a caller that gets true should go on to
// close the window.
bool frmBatchEdit::cancelConfirmed() {
  if (EditorSaved == 0 &&
      ui_.msg("Are you sure you want to cancel? You will loose any changes you have made to the current file since "
              "the last save.",
              "Confirmation", Buttons::YesNo, Icon::Question) != Answer::Yes)
    return false;
  clearBoxes();
  EditorFileOpen = 0;
  return true;
}

void frmBatchEdit::cmdCancel_Click() {
  if (cancelConfirmed()) unload();
}

// Only the close box is asked about here. Exit and Cancel close the window through unload after
// their own questions, and a second one would be a repeat. Setting cancel to 1 keeps the window
// open.
void frmBatchEdit::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  // The close box is Cancel, its question first: No keeps the window with what was typed.
  if (mode == plat::qt::UnloadMode::CloseBox && !cancelConfirmed()) cancel = 1;
}

// The batch extension is taken from the run state, so the help names the one that the file dialogs
// filter by.
void frmBatchEdit::mnuHelpBatch_Click() {
  const std::string gap = "\r\n\r\n";
  ui_.msg("Batch file names have the extension " + s_.BatchFileExtension + gap +
              "Click on 'File' to open a new batch file or edit an existing batch file and to save and close batch "
              "files." +
              gap + "You must close a currently open batch file before you can open a new batch file." + gap +
              "A comma must separate the residue file name from the report file name" + gap +
              "Report file names must not include an extension. These will be provided by the program ('.AC10' for "
              "Acute Analysis Report, .PLT for plot file.)" +
              gap + "Use 'Exit' to return to main Acute menu;  Cancel will exit without saving work since last save.",
          "Batch File Help", Buttons::OK, Icon::Information);
}

}  // namespace peakrun40
