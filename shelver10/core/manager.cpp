/*
 * Carries out the menu commands of the library window: choosing the kind, starting, opening,
 * saving and closing a library, and leaving the program. The handlers share the state s_, the form
 * fields f_, the window w_ and the message interface ui_, and they return at once while
 * SubsetConfirmPending is set. FileType and Kind must be set before a file dialog, because they
 * select its filter, title and folder. LibraryOpen and LibrarySaved then decide which commands go
 * ahead and whether Close and Exit ask about saving. When the profile is hosted and a host exists,
 * folders and results also pass through that host.
 */
#include "shelver10/core/manager.h"

#include "platform/core/held_messages.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "shelver10/core/libfile.h"

namespace shelver10 {

using library::kMasterFile;
using library::kSubsetFile;
using plat::Buttons;
using plat::Icon;

namespace {

// Compares the last four characters, so ext has to be four characters long and in upper case:
// "site.con" matches ".CON". A shorter name never matches.
bool endsWithExtension(const std::string& name, const std::string& ext) {
  return name.size() >= 4 && plat::upper(name.substr(name.size() - 4)) == ext;
}

// The folder part of a name without its last separator; nothing when it has none.
bool folderWithoutSeparator(const std::string& name, std::string& folder) {
  // The result false leaves the caller's folder variable as it was, so a bare name does not wipe a
  // remembered folder.
  const std::string part = plat::folderPart(name);
  if (part.empty()) return false;
  folder = part.substr(0, part.size() - 1);
  return true;
}

}  // namespace

// An entry's position in the list equals its type number, which is why the loop starts at 0. For
// residue libraries the lower of the two limits applies: with 13 and 5 the list holds types 0 to
// 5. The size test keeps the index inside DistributionTypeNames.
std::vector<std::string> LibraryManager::typeListOfKind() const {
  int highest = s_.profile.highestType;
  if (s_.lib.Kind == library::kResidue) highest = std::min(highest, s_.profile.highestResidueType);
  std::vector<std::string> list;
  for (int t = 0; t <= highest && t < static_cast<int>(s_.DistributionTypeNames.size()); ++t)
    list.push_back(s_.DistributionTypeNames[t]);
  return list;
}

// Called straight after each file dialog, since a dialog can change the current folder of the
// process and relative paths would then resolve elsewhere.
void LibraryManager::returnToStartFolder() {
  if (!s_.StartFolder.empty()) plat::setCurrentFolder(s_.StartFolder);
}

// ------------------------------------------------------------------ start and kind

void LibraryManager::Form_Load() {
  f_.lblCFName = "No File Open";
  f_.ReferencesMarked = 0;
  s_.StartFolder = plat::currentFolder();
  // Must come before the lines below, because setKind also sets the caption and the visibility of
  // the append item, and the values given here have to win.
  setKind(s_.lib.Kind);
  f_.caption = s_.profile.captionStart + s_.VersionText + ") - Contact Functions";
  f_.mnuAppendContactVisible = false;  // until Contact is chosen
  s_.lib.HighestRecord = 0;
  f_.lblHighestRec = "0";
}

void LibraryManager::setKind(int kind) {
  // Comes first because the captions below read KindName, which belongs to the kind just applied.
  applyKind(s_, kind);
  const bool contact = kind == library::kContact;
  f_.lblFileType2 = s_.lib.KindName;
  f_.mnuContactChecked = contact;
  f_.mnuResidueChecked = !contact;
  f_.caption = s_.profile.captionStart + s_.VersionText + ") - " + (contact ? "Contact" : "Residue") + " Functions";
  f_.cmdShowRDF = contact ? "Show Available CDFs" : "Show Available RDF/EDFs";
  f_.typeList = typeListOfKind();
  f_.masterItemCaption = "&Master (*" + s_.MasterExtensions[kind] + ")";
  f_.subsetItemCaption = "&Subset (*" + s_.SubsetExtensions[kind] + ")";
  f_.mnuAppendContactVisible = contact;
  f_.mnuAppendCumDistVisible = contact;
}

void LibraryManager::mnuContact_Click() {
  if (s_.SubsetConfirmPending) return;
  if (s_.LibraryOpen) {
    ui_.msg("You must close the current file before designating a new file type.", "Select File Type", Buttons::OK,
            Icon::Exclamation);
    return;
  }
  setKind(library::kContact);
}

void LibraryManager::mnuResidue_Click() {
  if (s_.SubsetConfirmPending) return;
  if (s_.LibraryOpen) {
    ui_.msg("You must close the current file before designating a new file type.", "Select File Type", Buttons::OK,
            Icon::Exclamation);
    return;
  }
  setKind(library::kResidue);
}

// Clears the caller's flag only when the user gives up the change. After Yes nothing is saved
// here: the flag stays set, the user is told how to enter the record, and the focus moves to the
// button for it.
void LibraryManager::ConfirmRecordChange(int& recordChanged) {
  const plat::Answer a = ui_.msg("Warning: you did not save this record since the last change. Do you want to save this record?",
                                 "Record Change Warning", Buttons::YesNo, Icon::Question);
  if (a == plat::Answer::Yes) {
    ui_.msg(s_.profile.enterRecordText, "Save Record", Buttons::OK, Icon::Information);
    w_.focusEnterButton();
    return;
  }
  recordChanged = 0;
}

// ------------------------------------------------------------------ file names

void LibraryManager::GetLibraryFileName(std::string& name, int newFile) {
  library::FunctionLibrary& lib = s_.lib;
  const bool hosted = s_.profile.hosted && s_.host;
  const std::string programFolder = hosted ? s_.host->ProgramFolder() : std::string();
  for (;;) {
    plat::FileDialogSpec d;
    std::string ext;
    const std::string opening = newFile ? "Open New " : "Open Existing ";
    // The two older contact formats share one filter, and their dialog title stays the same
    // whatever newFile says.
    if (lib.FileType == library::kStartFile || lib.FileType == library::kContactLibFile) {
      d.filter = "Contact Library Files (*.CON)|*.CON";
      ext = ".CON";
      d.title = "Open Existing Contact File (Obsolete Tolvane Format)";
      // The subset folder is filled once and then kept, so later dialogs start where the user last
      // chose a file. This branch falls back to StartFolder, while the subset branch below falls
      // back to HomeFolder.
      if (s_.SubsetFolder.empty()) s_.SubsetFolder = hosted ? programFolder : s_.StartFolder;
      d.initialFolder = s_.SubsetFolder;
    } else if (lib.FileType == kMasterFile) {
      ext = s_.MasterExtensions[lib.Kind];
      d.filter = lib.KindName + " Library Files (*" + ext + ")|*" + ext;
      d.title = opening + lib.KindName + " Master Library File";
      d.initialFolder = hosted ? programFolder : s_.HomeFolder;
    } else {
      ext = s_.SubsetExtensions[lib.Kind];
      d.filter = lib.KindName + " Library Files (*" + ext + ")|*" + ext;
      d.title = opening + lib.KindName + " Subset Library File";
      if (s_.SubsetFolder.empty()) s_.SubsetFolder = hosted ? programFolder : s_.HomeFolder;
      d.initialFolder = s_.SubsetFolder;
    }
    // The current name is offered only when it fits the filter; a master name is not proposed in a
    // subset dialog.
    d.fileName = endsWithExtension(name, ext) ? name : "";
    const std::optional<std::string> chosen = ui_.openFile(d);
    returnToStartFolder();
    if (!chosen) {
      // An empty name is how callers learn of a cancel, so each path that gives up clears it. Here
      // SavedAsFlag is dropped as well, which later makes the hosted Exit restore the previous
      // library.
      name.clear();
      s_.SavedAsFlag = 0;
      if (hosted) s_.host->LibraryNameCancelled();
      return;
    }
    // A refusal repeats the dialog before name or a folder is changed, so the refused choice
    // leaves no trace in them.
    if (hosted && s_.host->RefusesLibraryName(*chosen)) continue;
    name = *chosen;
    if (lib.FileType == kMasterFile) {
      // The remembered folder changes as soon as a name is chosen, even if the questions below
      // then reject it. A hosted run leaves HomeFolder alone, as its master dialogs start in the
      // program folder.
      if (!hosted && plat::lastSeparator(name) > 0) s_.HomeFolder = plat::folderPart(name);
    } else {
      folderWithoutSeparator(name, s_.SubsetFolder);
    }
    if (plat::fileExists(name)) {
      // An existing file is what an open wants, but a new library needs consent to replace it. Yes
      // accepts the name, No shows the dialog again, and any other answer returns an empty name.
      if (!newFile) return;
      const plat::Answer a = ui_.msg("File " + name + " already exits. Write over?", "Open New " + lib.KindName + " File",
                                     Buttons::YesNoCancel, Icon::Information);
      if (a == plat::Answer::Yes) return;
      if (a == plat::Answer::No) continue;
      name.clear();
      return;
    }
    if (newFile) return;
    const plat::Answer a = ui_.msg("Can't find file " + name +
                                       ". Press 'OK' to return to dialog box and make sure that the path name and file "
                                       "name are correctly matched, or press 'Cancel' to start over.",
                                   "Open Existing " + lib.KindName + " File", Buttons::OKCancel, Icon::Information);
    if (a == plat::Answer::OK) continue;
    name.clear();
    return;
  }
}

// ------------------------------------------------------------------ new and open

void LibraryManager::mnuNew_Click() {
  if (s_.SubsetConfirmPending) return;
  library::FunctionLibrary& lib = s_.lib;
  if (s_.LibraryOpen) {
    ui_.msg("File is already open. Close this file first.", "Start New File", Buttons::OK, Icon::Exclamation);
    return;
  }
  // Set before GetLibraryFileName so that the dialog asks for a master file; a new library starts
  // as a master.
  lib.FileType = kMasterFile;
  f_.lblFileType2 = "Master " + lib.KindName;
  w_.refresh();
  GetLibraryFileName(lib.FileName, 1);
  if (lib.FileName.empty()) return;
  f_.lblCFName = lib.FileName;
  s_.LibraryOpen = 1;
  // Done only after a name has been accepted, so a cancelled dialog does not empty the library.
  // Nothing is written to disk at this point.
  lib.recreate();
  w_.RewriteLibraryGrid(kFullView);
  f_.lblHighestRec = "0";
  f_.mnuOpenEnabled = false;
  f_.mnuFileTypeEnabled = false;
  f_.fraQuickFindVisible = true;
  f_.xButtonsEnabled = true;
}

void LibraryManager::showNotValid(const std::string& why) {
  ui_.msg(plat::withReason(
              "File " + s_.lib.FileName + " is not a valid " + s_.lib.KindName + " Library file. Try another file name.",
              why),
          "Warning", Buttons::OK, Icon::Exclamation);
}

// Repeats dialog and read until a file loads or the user cancels. The argument cancelled is set to
// 1 on a cancel and is otherwise left alone, so the caller must start it at 0.
void LibraryManager::OpenLibraryFile(int& cancelled) {
  library::FunctionLibrary& lib = s_.lib;
  // Reading replaces FileType with what the file holds, or with kNoKeyword. The original choice is
  // put back after a failure so that the next dialog shows the same filter and title.
  const int chosenType = lib.FileType;
  for (;;) {
    GetLibraryFileName(lib.FileName, 0);
    if (lib.FileName.empty()) {
      cancelled = 1;
      return;
    }
    lib.recreate();
    w_.showStandBy("Please stand by while file is loaded.");
    // The reader's messages wait until the notice is gone.
    plat::HeldMessagesUi held(ui_);
    const LibraryReadResult r = ReadLibraryIntoGrid(held);
    w_.hideStandBy();
    if (r.status != 0) {
      // The last held message is taken before the others are released, so that it can serve as the
      // reason inside the "not valid" message.
      const std::string why = held.takeLast();
      held.release();
      showNotValid(why);
      lib.FileType = chosenType;
      continue;
    }
    held.release();
    s_.LibraryOpen = 1;
    // The library is as its file holds it: nothing to save yet.
    s_.LibrarySaved = 1;
    f_.fraQuickFindVisible = true;
    w_.refresh();
    w_.grdLib_Click();
    return;
  }
}

LibraryReadResult LibraryManager::ReadLibraryIntoGrid() { return ReadLibraryIntoGrid(ui_); }

// Reads through the Ui it is given, which lets OpenLibraryFile pass the holding one. FileName goes
// in by reference and may come back completed with a folder, so the label is set after the read. A
// read that did not complete redraws the grid without rewriting its rows.
LibraryReadResult LibraryManager::ReadLibraryIntoGrid(plat::Ui& ui) {
  library::FunctionLibrary& lib = s_.lib;
  const LibraryReadResult r = ReadLibraryFile(s_, ui, lib.FileName, 0);
  if (r.completed) {
    w_.RewriteLibraryGrid(kFullView);
    f_.lblHighestRec = std::to_string(lib.HighestRecord);
    f_.lblCFName = lib.FileName;
    w_.setGridPosition(1, 1);
  } else {
    w_.showLibraryGrid();
  }
  return r;
}

// The shorter counterpart of setKind for a hosted window: the button caption comes from the
// caller, and the menu marks and window caption are not touched.
void LibraryManager::ShowHostedKind(int kind, const std::string& showFilesCaption) {
  applyKind(s_, kind);
  f_.lblFileType2 = s_.lib.KindName;
  f_.cmdShowRDF = showFilesCaption;
  f_.typeList = typeListOfKind();
  w_.refresh();
}

void LibraryManager::mnuOpenMaster_Click() {
  if (s_.SubsetConfirmPending) return;
  if (s_.LibraryOpen) {
    ui_.msg("You must close the current file before opening a new file.", "Opening New File", Buttons::OK,
            Icon::Exclamation);
    return;
  }
  s_.lib.FileType = kMasterFile;
  // Must start at 0, because OpenLibraryFile writes it only on a cancel. The menus are changed
  // after that test, so a cancel leaves New and the file type choice as they were.
  int cancelled = 0;
  OpenLibraryFile(cancelled);
  if (cancelled) return;
  f_.mnuNewEnabled = false;
  f_.mnuFileTypeEnabled = false;
  f_.lblFileType2 = "Master " + s_.lib.KindName;
  f_.xButtonsEnabled = true;
}

void LibraryManager::mnuOpenSubset_Click() {
  if (s_.SubsetConfirmPending) return;
  if (s_.LibraryOpen) {
    ui_.msg("You must close the current file before opening a new file.", "Opening New File", Buttons::OK,
            Icon::Exclamation);
    return;
  }
  // Selects the subset filter, title and folder for the dialog that OpenLibraryFile shows next.
  s_.lib.FileType = kSubsetFile;
  int cancelled = 0;
  OpenLibraryFile(cancelled);
  if (cancelled) return;
  f_.mnuNewEnabled = false;
  f_.mnuFileTypeEnabled = false;
  f_.lblFileType2 = "Subset " + s_.lib.KindName;
  f_.xButtonsEnabled = true;
}

// ------------------------------------------------------------------ saving

std::string LibraryManager::subsetFolderAdvice(const std::string& folder, const std::string& breaks) const {
  std::string text = std::string(s_.profile.folderAdviceNote ? "In general it is recommended" : "It is strongly advised") +
                     " that you save your subset file to the project folder or directory where it will be used, not "
                     "to the folder (" +
                     folder +
                     ") where the master files and Tolvane program are located. Since the project-specific directory "
                     "has not yet been identified, you should change the folder location in the dialog box that will "
                     "appear next.";
  if (s_.profile.folderAdviceNote)
    text += breaks +
            "Note: all referenced RDF, CDF, and EDF files without a path are assumed to be in the same project folder "
            "as the Library itself. Therefore if you save the subset library file to another project folder, you must "
            "make sure that you copy all referenced files to that folder as well.";
  return text;
}

namespace {

// The refusal of a temporary library name; true when the name is one.
bool refuseTemporaryName(plat::Ui& ui, const std::string& name) {
  // The folder is cut off and the case removed before the search, so "tempcont.scn" is caught in
  // any folder while a folder of that name is not. The search also matches longer file names that
  // contain the text.
  const std::string up = plat::upper(plat::filePart(name));
  if (up.find("TEMPCONT.SCN") != std::string::npos) {
    ui.msg("You must change the temporary contact library file name (TempCont.SCN) to a permanent file name. Use the "
           "'Save As' menu option.",
           "Can't save with temporary filename for Contact Function Library", Buttons::OK, Icon::Information);
    return true;
  }
  if (up.find("TEMPRESI.SRS") != std::string::npos) {
    ui.msg("You must change the temporary residue library file name (TempResi.SRS) to a permanent file name. Use the "
           "'Save As' menu option.",
           "Can't save with temporary filename for Residue Function Library", Buttons::OK, Icon::Information);
    return true;
  }
  return false;
}

}  // namespace

void LibraryManager::mnuSave_Click() {
  if (s_.SubsetConfirmPending) return;
  if (!s_.LibraryOpen) {
    ui_.msg("There is no open file to save.", "Save Library", Buttons::OK, Icon::Information);
    return;
  }
  if (!recordSettled()) return;
  // SaveRefused tells cmdQuickSave_Click that the name was turned down, so it is reset before the
  // name is tested.
  f_.SaveRefused = 0;
  if (refuseTemporaryName(ui_, s_.lib.FileName)) {
    f_.SaveRefused = 1;
    return;
  }
  if (WriteLibraryFile(s_, ui_, s_.lib.FileName, library::allRecords(), s_.lib.FileDocumentation) == 1) {
    s_.SavedAsFlag = 1;
    s_.LibrarySaved = 1;
    s_.LastWriteStatus = 1;
    if (s_.profile.hosted && s_.host) s_.host->LibraryWritten();
  } else {
    // A failed write marks the library as unsaved, so a later Close or Exit asks about it.
    s_.LibrarySaved = 0;
  }
}

void LibraryManager::mnuSaveAs_Click() {
  if (s_.SubsetConfirmPending) return;
  if (!recordSettled()) return;
  if (!s_.LibraryOpen) {
    ui_.msg("There is no open file to save.", "Save Library", Buttons::OK, Icon::Information);
    return;
  }
  SaveLibraryAs();
}

// Returns true only when the file was written. Close and Exit rely on this: after false they stop
// and keep the library open. The loop comes round again for choices the user can correct.
bool LibraryManager::SaveLibraryAs() {
  library::FunctionLibrary& lib = s_.lib;
  const bool master = lib.FileType == kMasterFile;
  const bool hosted = s_.profile.hosted && s_.host;
  const std::string programFolder = hosted ? s_.host->ProgramFolder() : s_.StartFolder;

  // 1. The folder of a subset: advice the first time.
  if (!master && s_.SubsetFolder.empty()) {
    // Filling the folder here also means that the advice is not shown again while it stays filled.
    s_.SubsetFolder = hosted ? programFolder : s_.HomeFolder;
    const std::string text = subsetFolderAdvice(programFolder, "\n\r\n\r");
    ui_.msg(text, "Folder specification for subset files", Buttons::OK, Icon::Information);
  }

  const std::string ext = master ? s_.MasterExtensions[lib.Kind] : s_.SubsetExtensions[lib.Kind];
  // Holds the name to offer in the dialog. It follows each choice that the host did not refuse, so
  // after a wrong extension or a No the user sees the latest name if it fits the filter.
  std::string last = lib.FileName;
  for (;;) {
    // 2, 3. The dialog.
    plat::FileDialogSpec d;
    d.title = "Save As";
    d.filter = std::string(master ? "Master " : "Subset ") + lib.KindName + " File (*" + ext + ")|*" + ext;
    d.initialFolder = master ? (hosted ? programFolder : s_.HomeFolder) : s_.SubsetFolder;
    d.fileName = endsWithExtension(last, ext) ? last : "";
    const std::optional<std::string> chosen = ui_.saveFile(d);
    returnToStartFolder();
    if (!chosen || chosen->empty()) return false;
    if (hosted && s_.host->RefusesLibraryName(*chosen)) continue;
    std::string name = *chosen;
    last = name;
    // 5. Temporary names.
    if (refuseTemporaryName(ui_, name)) return false;
    // 6. The subset folder follows the name, also for a master.
    folderWithoutSeparator(name, s_.SubsetFolder);
    if (plat::trim(name).empty()) return false;
    // 7. The bare name: its extension (from its first ".") and the part before it.  A
    // bare name without "." gets the expected extension.
    if (!plat::hasExtension(name)) name += ext;
    // The extension counts from the first dot: "site.v2.scn" yields ".V2.SCN", which differs from
    // ".SCN" and is turned down, although its last part fits.
    if (plat::upper(plat::extensionOf(name, plat::ExtensionPoint::First)) != ext) {
      ui_.msg("File name extension must be " + ext, "Warning");
      continue;
    }
    // Catches a name that consists of the extension alone, which passes the test above.
    if (plat::baseName(name, plat::ExtensionPoint::First).empty()) {
      ui_.msg("No valid file name has been entered for the residue file name.", "Warning");
      continue;
    }
    // 8. Overwrite question.
    if (plat::fileExists(name)) {
      const plat::Answer a = ui_.msg(std::string(master ? "Master" : "Subset") +
                                         " Library file already exists with the file name " + name +
                                         ". Do you want to write over this file?",
                                     "Warning", Buttons::YesNoCancel);
      // No leads back to the dialog; Cancel, or anything else but Yes, ends the command without
      // writing.
      if (a == plat::Answer::No) continue;
      if (a != plat::Answer::Yes) return false;
    }
    // 9, 10. Write.
    const bool written =
        WriteLibraryFile(s_, ui_, name, library::allRecords(), lib.FileDocumentation) == 1;
    // The library takes the new name only after the write succeeded, so a failure leaves FileName
    // and the label on the earlier file.
    if (written) {
      lib.FileName = name;
      s_.LibrarySaved = 1;
      f_.lblCFName = name;
      s_.SavedAsFlag = 1;
      // Exactly one place receives the new path: the host when there is one, otherwise the saved
      // path of the library's kind.
      if (hosted) {
        s_.host->LibrarySavedAs(name);
      } else if (lib.Kind == library::kContact) {
        s_.SavedContactLibraryPath = name;
      } else {
        s_.SavedResidueLibraryPath = name;
      }
    } else {
      s_.LibrarySaved = 0;
    }
    // 11. The folder of the name is remembered (not by the hosted build).
    if (!hosted && plat::lastSeparator(name) > 0) (master ? s_.HomeFolder : s_.SubsetFolder) = plat::folderPart(name);
    return written;
  }
}

// Goes on to Exit unless the temporary name was refused. A failed write does not set SaveRefused,
// but it leaves LibrarySaved at 0, so Exit then asks its save question.
void LibraryManager::cmdQuickSave_Click() {
  if (s_.SubsetConfirmPending) return;
  f_.SaveRefused = 0;
  mnuSave_Click();
  if (!f_.SaveRefused) mnuExit_Click();
}

// ------------------------------------------------------------------ close and exit

void LibraryManager::mnuClose_Click() {
  if (s_.SubsetConfirmPending) return;
  if (!s_.LibraryOpen) {
    ui_.msg("There is no open file.", "Close Current File", Buttons::OK, Icon::Information);
    return;
  }
  if (!recordSettled()) return;
  // Comes after recordSettled, so the panel is not hidden while a record change is still
  // undecided.
  w_.hideEntryPanel(f_.SelectedGridRow);
  if (!s_.LibrarySaved) {
    const plat::Answer a =
        ui_.msg("Do you want to save this file first?", "Save Current Library File", Buttons::YesNoCancel, Icon::Question);
    if (a == plat::Answer::Cancel) return;
    // A Save As that writes nothing (cancelled or failed) keeps the library open.
    if (a == plat::Answer::Yes && !SaveLibraryAs()) return;
  }
  w_.showStandBy("Please stand by while file is closed and form is cleared.");
  s_.lib.FileName.clear();
  f_.lblFileType2.clear();
  f_.lblCFName = "No File Open";
  s_.LibraryOpen = 0;
  f_.RecordChanged = 0;
  // Needs the old HighestRecord as its argument, so the count is set to 0 only further down.
  w_.clearLibraryGrid(s_.lib.HighestRecord);
  f_.mnuNewEnabled = true;
  f_.mnuOpenEnabled = true;
  f_.mnuFileTypeEnabled = true;
  f_.fraQuickFindVisible = false;
  s_.lib.HighestRecord = 0;
  f_.lblHighestRec = "0";
  f_.xButtonsEnabled = false;
  w_.refresh();
  w_.hideStandBy();
}

// Returns false when the user or an unsettled record stops the exit, and true once leaving has
// gone ahead.
bool LibraryManager::mnuExit_Click() {
  if (s_.SubsetConfirmPending) return false;
  if (!recordSettled()) return false;
  if (s_.LibraryOpen && !s_.LibrarySaved) {
    const plat::Answer a = ui_.msg("Do you want to save the current file before exiting?", s_.profile.exitQuestionTitle,
                                   Buttons::YesNoCancel, Icon::Question);
    if (a == plat::Answer::Cancel) return false;
    // A Save As that writes nothing (cancelled or failed) keeps the program running.
    if (a == plat::Answer::Yes && !SaveLibraryAs()) return false;
  }
  // Clearing both flags means that another call of Exit finds no open library and does not ask
  // about saving again.
  s_.LibraryOpen = 0;
  f_.RecordChanged = 0;
  // SavedAsFlag is set by Save as well as Save As, so either one makes the host hear of the
  // library; without it a hosted exit restores the previous one.
  const bool savedAs = s_.HostedFlag && s_.SavedAsFlag && (s_.lib.Kind == 1 || s_.lib.Kind == 2);
  if (s_.profile.hosted) {
    if (s_.host) {
      if (savedAs)
        s_.host->NotifyHostOfLibrary();
      else
        s_.host->RestorePreviousLibrary();
      // Comes last because the host unloads the manager's window in this call. The hosted path
      // returns without endProgram, since the host keeps running.
      s_.host->ReturnFromLibraryManager();
    }
    return true;
  }
  if (savedAs && s_.host) s_.host->NotifyHostOfLibrary();
  w_.endProgram();
  return true;
}

}  // namespace shelver10
