/*
 * Runs the editor's main window: start-up, the File and Help menus, and the header that shows the
 * scenario in memory. Session.FileOpen and Session.FileSaved steer the File commands: New and Open
 * need a closed file, Save and Close an open one, and Close and Exit ask about saving while
 * FileSaved is 0. A command that replaces or drops the scenario first asks the editing windows,
 * and drops their contents only once the user can no longer back out. Saving runs a chain of
 * checks before WriteAGXScenario(). File dialogs go through two loops, chooseScenarioFile() for
 * reading and askSaveName() for writing.
 */
#include "skedit10/core/main_window.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/core/aggregate/setup_file.h"
#include "common/core/folder_question.h"
#include "platform/core/clock.h"
#include "platform/core/distinct_messages.h"
#include "platform/core/held_messages.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/program_finder.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "skedit10/core/agx_file.h"
#include "skedit10/core/agx_listing.h"
#include "skedit10/core/contact_screen.h"
#include "skedit10/core/unheld_values.h"

namespace skedit10 {

namespace {

constexpr const char* kListingFileName = "templist.fil";
constexpr const char* kMark = " X";

// Tests the end of the name regardless of case, so plan.agx passes. It decides whether a name may
// be offered as a dialog's preset.
bool hasAgxExtension(const std::string& name) { return plat::endsWithNoCase(name, ".AGX"); }

// The listing's working file: in the main program folder.
std::string listingPath(const EditorSession& s) { return plat::withSeparator(s.ProgramFolder) + kListingFileName; }

}  // namespace

// Finds the program folder, then takes the working folder from the setup file there. False means
// that the user gave up the search or that the setup file is missing or refused; only the version
// text, and possibly the program folder, are set by then.
bool EditorStartUp(EditorState& st, plat::Ui& ui) {
  EditorSession& s = st.Session;
  s.VersionText = versionText();

  common::FolderQuestion q;
  // This test decides whether a folder is accepted: AskUntilFolderHolds() gets it along with the
  // current folder as the starting point, and the prompt belongs to the search that follows from
  // it.
  q.holds = [](const std::string& folder) { return plat::findSuiteProgram(folder, "tolv10").has_value(); };
  q.input.prompt = "Can't find TOLV10.EXE.  Enter directory location of this progam or press cancel to end.";
  q.input.title = "Searching for Tolvane Program";
  q.input.defaultText = plat::defaultFolder("c:\\TolV\\");
  q.pathMessage = "Please include drive with TOLV10 directory path (e.g., c:\\TOLV)";
  q.pathIcon = plat::Icon::None;
  q.invalidIcon = plat::Icon::None;
  q.changeCurrentFolder = true;
  std::string folder = plat::currentFolder();
  if (!common::AskUntilFolderHolds(ui, q, folder)) return false;
  s.ProgramFolder = folder;

  if (!aggregate::SetupFileExists(folder)) {
    ui.msg("The SetUpTolv.txt setup file is not located in the the TOLV10 folder.  This file is created and used "
           "by the TOLV10 program.  Can't continue without this file.",
           "Skedit10");
    return false;
  }
  // Read as it stands, a file saved as UTF-16 would give a working folder of NUL bytes.
  if (const std::string refused = aggregate::SetupFileRefusal(folder); !refused.empty()) {
    ui.msg(refused + aggregate::kSaveSetupFileAgain + " Can't continue without this file.", "Skedit10");
    return false;
  }
  aggregate::SetupValues setup;
  // When the values cannot be read, the working folder keeps what it had and start-up goes on.
  if (aggregate::ReadSetupFile(folder, setup)) s.WorkingFolder = setup.WorkingFolder;
  s.FileOpen = 0;
  // With no file open there is nothing to save, so Exit right after start-up asks no save
  // question.
  s.FileSaved = 1;
  return true;
}

std::string MainCaption(const EditorSession& s) { return "AGX File Editor (version " + s.VersionText + ")"; }

// lastSeparator() counts from 1 and gives 0 when there is no separator. For c:\a\b.agx it gives 5:
// the name is the text from offset 5, b.agx, and the folder is the first 4 characters, c:\a. A
// bare name gets the folder text None.
PathLabels SplitPathLabels(const std::string& path) {
  const std::size_t p = plat::lastSeparator(path);
  if (p == 0) return {path, "None"};
  return {path.substr(p), path.substr(0, p - 1)};
}

// ---------------------------------------------------------------- helpers

void MainWindow::returnToProgramFolder() {
  // Called after each file dialog, because on Windows such a dialog can change the process's
  // current folder. Before start-up has found the program folder the path is empty and nothing is
  // done.
  if (!st_.Session.ProgramFolder.empty()) plat::setCurrentFolder(st_.Session.ProgramFolder);
}

void MainWindow::setPathLabels(const std::string& path) {
  const PathLabels l = SplitPathLabels(path);
  view_.setText(Ctl::lblFileName2, l.name);
  view_.setText(Ctl::lblPath2, l.folder);
}

// Marks are only added here. A route that is not included keeps whatever its label shows, so old
// marks have to be cleared elsewhere.
void MainWindow::showRouteMarks() {
  for (int r = 1; r <= agx::kRouteCount; ++r)
    if (st_.Scenario.RouteIncluded[r] != 0) view_.setText(routeMark(r), kMark);
}

// Loops only while the chosen file does not exist and the user presses OK; a cancelled dialog, a
// name without .AGX or Cancel ends it with false. The name can have been overwritten even then, so
// callers must go by the result and not by the text.
bool MainWindow::chooseScenarioFile(const std::string& title, std::string& name) {
  std::string preset;
  for (;;) {
    plat::FileDialogSpec d;
    d.title = title;
    d.filter = "Residue files (*.AGX)|*.AGX";
    d.initialFolder = st_.Session.WorkingFolder;
    // On the first pass the preset is empty. Later it is the name that was not found, so the user
    // can correct it instead of typing it again.
    d.fileName = hasAgxExtension(preset) ? preset : "";
    const std::optional<std::string> chosen = ui_.openFile(d);
    returnToProgramFolder();
    if (!chosen) return false;
    name = *chosen;
    if (!plat::containsNoCase(plat::filePart(name), ".AGX")) {
      ui_.msg("File " + name + " is not an AGX file. Can't use this file.", "Reading AGX file", plat::Buttons::OK,
              plat::Icon::Exclamation);
      return false;
    }
    if (plat::fileExists(name)) return true;
    const plat::Answer a =
        ui_.msg("Can't find file " + name +
                    ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that the "
                    "path name and file name are correctly matched, or press 'Cancel' to return to main menu.",
                "Path Error", plat::Buttons::OKCancel);
    if (a != plat::Answer::OK) return false;
    // Carries the missing file's name into the next dialog.
    preset = name;
  }
}

// Returns true, after one message, at the first route whose library path contains a marker, so one
// call never shows two refusals. Routes go in order, contact before residue. The flag saveAsTexts
// changes only the wording, not the test.
bool MainWindow::refusesTemporaryLibraries(bool saveAsTexts) {
  struct Kind {
    const char* marker;  // the converted library's name, in capitals
    const char* word;
    const char* fileName;
    const char* library;
    const char* before;  // what stands between the screen's name and "click"
  };
  static const Kind kinds[] = {
      {"TEMPCON", "contact", "TempCont.SCN", "Contact Function Library", " screen  and"},
      {"TEMPRES", "residue", "TempResi.SRS", "Residue Function Library", " screen and"},
  };
  for (int r = 1; r <= agx::kRouteCount; ++r) {
    const agx::RouteExposure& route = st_.Scenario.Routes[r];
    for (const Kind& k : kinds) {
      // The first letter of the word picks the path: c for contact, otherwise residue. A new row
      // in the table would need this choice extended.
      const std::string& path = k.word[0] == 'c' ? route.ContactLibraryPath : route.ResidueLibraryPath;
      // The marker is a part of the name compared without case, so tempcon2.scn, the form that
      // mnuNew_Click() deletes for route 2, is caught as well as TempCont.SCN.
      if (!plat::containsNoCase(path, k.marker)) continue;
      const std::string opening = std::string("You must change the temporary ") + k.word + " library file name (" +
                                  k.fileName + ") to a permanent file name before you save this file. ";
      if (saveAsTexts)
        ui_.msg(opening + "Use the menu to go to 'Exposure Scenario/" + st_.Session.RouteNames[r] + " '" + k.before +
                    " click on 'Edit Lib' in the " + k.library + " box; then resave this file with a new file name.",
                std::string("Can't save ") + k.library, plat::Buttons::OK, plat::Icon::Information);
      else
        ui_.msg(opening + "Use the menu to go the 'Exposure Schedule' screen and click on 'Edit File' in the " +
                    k.library + " box; then resave this file with a new file name.",
                std::string("Can't save with temporary filename for ") + k.library, plat::Buttons::OK,
                plat::Icon::Information);
      return true;
    }
  }
  return false;
}

// Only asks; nothing is closed here. Because dropping is a separate step, a refusal by the last
// window leaves the earlier ones as they were. A window is asked only when it exists and is shown.
bool MainWindow::askEditingWindows() {
  for (int model : {1, 2})
    if (ScheduleEditorView* e = svc_.scheduleEditor(model, false); e && e->isShown() && !e->confirmLeave(ui_))
      return false;
  if (ContactScreenView* c = svc_.contactScreen(false); c && c->isShown() && !c->confirmLeave(ui_)) return false;
  for (EditingWindow* w : editing_)
    if (w->isShown() && !w->confirmLeave(ui_)) return false;
  return true;
}

// Counterpart of askEditingWindows() over the same windows, but without questions. Call it only
// after that function returned true and no later step can be cancelled, or the user's entries are
// lost unasked.
void MainWindow::dropEditingWindows() {
  for (int model : {1, 2})
    if (ScheduleEditorView* e = svc_.scheduleEditor(model, false); e && e->isShown()) e->dropAndLeave();
  if (ContactScreenView* c = svc_.contactScreen(false); c && c->isShown()) c->dropAndLeave();
  for (EditingWindow* w : editing_)
    if (w->isShown()) w->dropAndLeave();
}

// Used by Close and Exit when the user wants to save. It goes through the Save As dialog, not
// straight to the current path, and returns true only when the file was written. A failed check, a
// cancelled dialog or a failed write all give false, which keeps the program open at Exit.
bool MainWindow::saveBeforeLeaving() {
  int err = 0;
  readmain(1, err);
  if (err != 0) return false;
  // The chain stops at the first check that fails, so later ones do not run.
  if (!checkrunrules() || !checkroutecontacts() || refusesTemporaryLibraries(true)) return false;
  std::string path = st_.Session.ScenarioPath;
  SaveAs2(path, err);
  return err == 0;
}

// ---------------------------------------------------------------- dialogs

void MainWindow::GetFileName(std::string& fileName, int kind, int& cancelled) {
  // On a cancel the caller's name is left unchanged and cancelled is 1. Kind 1 asks for a scenario
  // file and kind 2 for an annotated listing. A preset with the wrong extension is emptied, so a
  // scenario's name is never offered for a listing.
  cancelled = 0;
  plat::FileDialogSpec d;
  d.initialFolder = st_.Session.WorkingFolder;
  std::string preset = fileName;
  if (kind == 1) {
    d.title = "New AGX file name";
    d.filter = "AGX files (*.AGX)|*.AGX";
    if (!hasAgxExtension(preset)) preset.clear();
  } else if (kind == 2) {
    d.title = "Annotated AGX file name";
    d.filter = "Annotated AGX files (*.TXT)|*.TXT";
    if (!plat::endsWithNoCase(preset, ".TXT")) preset.clear();
  }
  const std::optional<std::string> chosen = askSaveName(d, preset, false);
  if (!chosen) {
    cancelled = 1;
    return;
  }
  fileName = *chosen;
}

// Gives the name to write to, or nothing when the user backs out. An unused name is returned at
// once. For an existing file, Yes accepts it, No opens the dialog again with that name as preset,
// and any other answer cancels.
std::optional<std::string> MainWindow::askSaveName(plat::FileDialogSpec& d, std::string preset,
                                                   bool hideStandBy) {
  for (;;) {
    d.fileName = preset;
    const std::optional<std::string> chosen = ui_.saveFile(d);
    returnToProgramFolder();
    if (!chosen || !plat::fileExists(*chosen)) return chosen;
    // Taken down only when a question is about to appear, so that the notice does not stand beside
    // it.
    if (hideStandBy) svc_.hideStandBy();
    const plat::Answer a = ui_.msg("File " + *chosen + " already exists. Write over?", "Warning!",
                                   plat::Buttons::YesNoCancel, plat::Icon::Question, 2);
    if (a == plat::Answer::Yes) return chosen;
    if (a != plat::Answer::No) return std::nullopt;
    preset = *chosen;
  }
}

// A cancelled dialog and a failed write both come back as error 1, but only the failed write is
// reported. Any other nonzero status of WriteAGXScenario() is passed on without a message from
// here.
void MainWindow::SaveAs2(std::string& fileName, int& error) {
  error = 0;
  plat::FileDialogSpec d;
  d.title = "Save As";
  d.filter = "AGX files (*.AGX)|*.AGX";
  d.initialFolder = st_.Session.WorkingFolder;
  std::string preset = hasAgxExtension(fileName) ? fileName : "";
  const std::optional<std::string> answer = askSaveName(d, preset, true);
  if (!answer) {
    error = 1;
    return;
  }
  const std::string chosen = *answer;
  error = 0;
  // The session and the caller's variable both take the chosen name, so the write, the messages
  // and later saves use the same path.
  st_.Session.ScenarioPath = chosen;
  fileName = chosen;
  WriteAGXScenario(st_, ui_, chosen, error);
  if (error == 1) {
    ui_.msg(plat::saveFailedText("AGX file", chosen), "Warning");
  } else if (error == 0) {
    view_.setText(Ctl::lblDate2, st_.Session.FileDateText);
    ui_.msg("File " + chosen + " has been saved.", "Confirmation");
    st_.Session.FileSaved = 1;
  }
}

// ---------------------------------------------------------------- File menu

void MainWindow::mnufile_Opening() { view_.setVisible(Ctl::lblStartMsg, false); }

// FileOpen is tested first, then the windows are asked, then the name is chosen; up to that point
// a cancel leaves the scenario as it was. After the name is known nothing asks any more.
void MainWindow::mnuNew_Click() {
  // True means that the library manager is open and was only brought to the front. It works on one
  // route of the present scenario, so the command must not go on.
  if (svc_.raiseLibraryManager()) return;
  EditorSession& s = st_.Session;
  if (s.FileOpen == 1) {
    ui_.msg("Can't open new file until current file is closed. (Use 'File/Close'", "Warning!", plat::Buttons::OK,
            plat::Icon::Critical);
    return;
  }
  // A window still showing values of the scenario in memory (a route screen set up before a
  // file was named) asks before the new scenario replaces it.
  if (!askEditingWindows()) return;
  std::string name;
  int cancelled = 0;
  GetFileName(name, 1, cancelled);
  if (cancelled) return;
  dropEditingWindows();
  // The converted libraries of the route last edited go with the scenario they came from.
  const std::string r = std::to_string(s.CurrentRoute);
  // The names are built from the route number: for route 2 tempcon2.scn and tempres2.srs, looked
  // for in the program folder. A missing file is passed over.
  for (const std::string& temp : {"tempcon" + r + ".scn", "tempres" + r + ".srs"})
    if (plat::fileExists(temp, s.ProgramFolder)) plat::deleteFile(temp, s.ProgramFolder);
  svc_.clearRouteLibraryLabels();
  s.ScenarioPath = name;
  ResetScenarioArrays(st_);
  s.FileOpen = 1;
  clearmain();
  setPathLabels(name);
}

// Works in three stages: questions that can still be cancelled, the read itself, then the checks
// of each route's libraries. A refused file leaves FileOpen as it was, so another Open can follow
// without a Close.
void MainWindow::mnuOpen_Click() {
  if (svc_.raiseLibraryManager()) return;
  EditorSession& s = st_.Session;
  if (s.FileOpen == 1) {
    ui_.msg("Can't open file until current file is closed. (Use 'File/Close')", "Warning!", plat::Buttons::OK,
            plat::Icon::Critical);
    return;
  }
  // A window still showing values of the scenario in memory asks before the file read
  // replaces it.
  if (!askEditingWindows()) return;
  std::string name;
  if (!chooseScenarioFile("Open Existing AGX File", name)) return;
  dropEditingWindows();
  const std::string folder = plat::folderPart(name);
  // A later dialog starts in the folder of this file; a bare name has no folder part and leaves
  // the working folder as it is.
  if (!folder.empty()) s.WorkingFolder = folder;

  // The reset comes before the read, so values of an earlier scenario cannot remain where the new
  // file sets none.
  ResetScenarioArrays(st_);
  s.ScenarioPath = name;
  ui_.setBusy(true);
  int status = 0;
  // Messages of the read are held back until the busy state is over. This also lets
  // refuseScenarioFile() take the last one as the reason for the refusal.
  plat::HeldMessagesUi held(ui_);
  std::vector<std::string> unheld;
  ReadAGXScenario(st_, held, s.ScenarioPath, 0, status, &unheld);
  ui_.setBusy(false);
  if (status == 1) {
    refuseScenarioFile(held, name);
    clearmain();
    return;
  }
  held.release();
  // What the windows would show and save otherwise than the file says: said before they show it.
  if (!unheld.empty())
    ui_.msg(UnheldValuesMessage(name, unheld, s.LineBreak), kUnheldValuesTitle, plat::Buttons::OK,
            plat::Icon::Exclamation);
  // Append is meant for files from before version 7, so a scenario read as 6 enables the menu and
  // one read as 7 disables it.
  view_.setEnabled(Ctl::mnuAppend, st_.Scenario.VersionRead < 7.0f);

  // Each route's libraries, in route order: the imports check them and correct their paths.
  // Routes often name the same library: its refusal is shown once for the whole Open.
  plat::DistinctMessagesUi once(ui_);
  std::string beyond;  // the first record number a route's library does not reach
  for (int r = 1; r <= agx::kRouteCount; ++r) {
    if (st_.Scenario.RouteIncluded[r] == 0) continue;
    agx::RouteExposure& route = st_.Scenario.Routes[r];
    // Both entries start false for each route and become true only when the import returns 0. All
    // routes share st_.Libraries, so without these flags the tables of an earlier route could be
    // checked against this one.
    std::array<bool, 2> loaded{};
    for (int kind : {kContactKind, kResidueKind}) {
      // A reference and not a copy, because the import may correct the path and the correction has
      // to reach the scenario.
      std::string& path = kind == kContactKind ? route.ContactLibraryPath : route.ResidueLibraryPath;
      if (path.empty()) continue;
      ui_.setBusy(true);
      loaded[kind == kContactKind ? 0 : 1] = LoadRouteLibrary(st_, once, st_.Libraries, st_.LibraryView, kind, path) == 0;
      ui_.setBusy(false);
    }
    // Only the first finding is kept for the message, but the loop still goes on so that the
    // libraries of the remaining routes are imported too.
    if (beyond.empty())
      beyond = RecordBeyondRouteLibraries(st_.Scenario, r, loaded[0] ? &st_.Libraries.Contact : nullptr,
                                          loaded[1] ? &st_.Libraries.Residue : nullptr, s);
  }
  if (!beyond.empty())
    ui_.msg(RunRefusalAtOpenMessage(name, beyond, s.LineBreak, true), kRunRefusalAtOpenTitle, plat::Buttons::OK,
            plat::Icon::Exclamation);
  showRouteMarks();
  s.FileOpen = 1;
  setPathLabels(s.ScenarioPath);
  view_.setText(Ctl::lblDate2, plat::fileDateText(s.ScenarioPath));
  fillHeader();
  // Filling the header counts as a change: Close and Exit ask before the scenario goes.
  s.scenarioChanged();
}

// The last held message is taken out before the others are released; it then appears as the reason
// inside the refusal instead of as a box of its own.
void MainWindow::refuseScenarioFile(plat::HeldMessagesUi& held, const std::string& name) {
  const std::string why = held.takeLast();
  held.release();
  ui_.msg(plat::withReason("File " + name + " is not a valid AGX file. Try another file name.", why), "Warning",
          plat::Buttons::OK, plat::Icon::Exclamation);
}

// Copies the scenario into the header's boxes, option buttons and menus. It expects a scenario
// that has been read completely, since each control follows from stored values.
void MainWindow::fillHeader() {
  const agx::AgxScenario& sc = st_.Scenario;
  view_.setText(Ctl::cmbTreatment, sc.TreatmentName);
  view_.setText(Ctl::txtChemName, sc.ChemicalName);
  view_.setText(Ctl::txtComment, sc.Comment);
  // Element 0 is the overall percentage and 1 to 9 are the regions. A 0 in element 0 means that
  // the regions apply; with 40 there, box 0 shows 40 and the region boxes are not written.
  if (sc.HouseholdPercent[0] == 0) {
    for (int i = 1; i <= 9; ++i) view_.setText(regionBox(i), plat::plainForm(sc.HouseholdPercent[i]));
    view_.setValue(Ctl::optByRegion, true);
  } else {
    view_.setText(regionBox(0), plat::plainForm(sc.HouseholdPercent[0]));
    view_.setValue(Ctl::optUSOverall, true);
  }
  for (int i = 0; i < agx::kPopulationCount; ++i) view_.setValue(popBox(i), sc.PopulationIncluded[i + 1] == 1);
  // The probability is stored as a fraction and shown as a percentage: 0.25 appears as 25.
  const float sa = sc.SelfApplicationProbability;
  view_.setText(Ctl::txtPrSA, plat::plainForm(100.0f * sa));
  view_.setText(Ctl::txtPrPA, plat::plainForm(100.0f * sc.professionalProbability()));
  // Everything is enabled first, because an earlier file may have left one side disabled.
  for (Ctl c : {Ctl::fraSelfApp, Ctl::optSAModel1, Ctl::optSAModel2, Ctl::mnuAppScenSA, Ctl::fraProfApp,
                Ctl::optPAModel1, Ctl::optPAModel2, Ctl::mnuAppScenPA})
    view_.setEnabled(c, true);
  // A probability of exactly 0 rules out self application and exactly 1 rules out professional
  // application, so that side's controls are disabled. Any value between leaves both usable.
  if (sa == 0) {
    for (Ctl c : {Ctl::fraSelfApp, Ctl::optSAModel1, Ctl::optSAModel2, Ctl::mnuAppScenSA}) view_.setEnabled(c, false);
  } else if (sa == 1) {
    for (Ctl c : {Ctl::fraProfApp, Ctl::optPAModel1, Ctl::optPAModel2, Ctl::mnuAppScenPA}) view_.setEnabled(c, false);
  }
  // Model 1 selects the first button; any other stored number selects the second.
  view_.setValue(sc.ScheduleSets[agx::kSA].ScheduleModel == 1 ? Ctl::optSAModel1 : Ctl::optSAModel2, true);
  view_.setValue(sc.ScheduleSets[agx::kPA].ScheduleModel == 1 ? Ctl::optPAModel1 : Ctl::optPAModel2, true);
  std::string doc;
  for (int i = 1; i <= agx::kMaxDocLines; ++i)
    if (!sc.DocLines[i].empty()) doc += sc.DocLines[i] + st_.Session.LineBreak;
  view_.setText(Ctl::txtDoc, doc);
}

// Reads a second file into the scenario already in memory. Unlike mnuOpen_Click() it does not call
// ResetScenarioArrays() and passes 1 instead of 0 to ReadAGXScenario(). The session's path and the
// file labels stay those of the first file.
void MainWindow::mnuAppend_Click() {
  if (svc_.raiseLibraryManager()) return;
  ui_.msg("This append feature is intended to allow you to combine old AGX files (prior to version 7) which were "
          "intended for the same Tolvane analysis but had different exposure routes. (Prior to version 7 multiple "
          "exposure routes could not be included in the same AGX file.) You can only append an AGX file with a "
          "different exposure route than the AGX file already loaded in the AGX file editor. The populations for "
          "which contact data are available must be the same in both files. Information related to applications "
          "is retained from the first file to be loaded; the application information in the appended file is "
          "ignored. Contact and residue information from the appended file will be pulled into the current AGX "
          "file and shown under its own exposure route. Once you have brought two or three AGX files with "
          "different routes into the same new AGX file, you should save this file with a new file name.",
          "Append AGX file", plat::Buttons::OK, plat::Icon::Information);
  std::string name;
  if (!chooseScenarioFile("Append Existing AGX File", name)) return;
  ui_.setBusy(true);
  // The working tables of the conversion start empty; the scenario itself is kept.
  st_.Libraries = RouteLibraries{};
  st_.OldCumulativeTables = {};
  int status = 0;
  plat::HeldMessagesUi held(ui_);
  std::vector<std::string> unheld;
  ReadAGXScenario(st_, held, name, 1, status, &unheld);
  ui_.setBusy(false);
  if (status == 1) refuseScenarioFile(held, name);
  held.release();
  // What the route screen would show and save otherwise than the appended file says.
  if (status == 0 && !unheld.empty())
    ui_.msg(UnheldValuesMessage(name, unheld, st_.Session.LineBreak, true), kUnheldAppendedValuesTitle,
            plat::Buttons::OK, plat::Icon::Exclamation);
  showRouteMarks();
  // A route was added to the scenario: it is not saved yet.
  if (status == 0) st_.Session.scenarioChanged();
}

// Shared gate of Save and Save As. The steps run in a fixed order and stop at the first that
// objects, so the temporary-library check comes last and only for a scenario that passed the
// others.
bool MainWindow::readyToSave(bool saveAsTexts) {
  if (st_.Session.FileOpen == 0) {
    ui_.msg("No file is currently open", "Error", plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  int err = 0;
  readmain(1, err);
  if (err != 0) return false;
  checkapps(err);
  if (err != 0) return false;
  return checkrunrules() && checkroutecontacts() && !refusesTemporaryLibraries(saveAsTexts);
}

void MainWindow::mnuSave_Click() {
  EditorSession& s = st_.Session;
  if (!readyToSave(false)) return;
  int err = 0;
  WriteAGXScenario(st_, ui_, s.ScenarioPath, err);
  if (err == 0) {
    view_.setText(Ctl::lblDate2, s.FileDateText);
    ui_.msg("File " + s.ScenarioPath + " has been saved.", "Confirmation");
    s.FileSaved = 1;
  } else if (err == 1) {
    ui_.msg(plat::saveFailedText("AGX file", s.ScenarioPath), "Warning");
  }
}

// Works on a copy of the path, because SaveAs2() writes to its argument and sets the session's
// path itself.
void MainWindow::mnuSaveAs_Click() {
  EditorSession& s = st_.Session;
  if (!readyToSave(true)) return;
  int err = 0;
  std::string path = s.ScenarioPath;
  SaveAs2(path, err);
  if (err != 0) return;
  view_.setText(Ctl::lblFileName2, s.ScenarioPath);
  view_.setText(Ctl::lblDate2, plat::dateText() + "/" + plat::timeText());
}

// Common path of the three listing commands. It needs an open file and a successful readmain()
// before anything is written. Only the listing to a file asks for a name; screen and printer use
// the fixed working file in the program folder, which needs no dialog.
void MainWindow::guardedListing(int destination) {
  if (st_.Session.FileOpen == 0) {
    ui_.msg("Can't print AGX documentation until file is opened.", "Warning", plat::Buttons::OK,
            plat::Icon::Critical);
    return;
  }
  int err = 0;
  readmain(1, err);
  if (err != 0) return;
  if (destination == kListingFile) {
    std::string name;
    int cancelled = 0;
    GetFileName(name, 2, cancelled);
    if (cancelled) return;
    WriteAnnotatedAGXListing(st_, ui_, name, kListingFile);
    return;
  }
  WriteAnnotatedAGXListing(st_, ui_, listingPath(st_.Session), destination);
}

void MainWindow::mnuScreen_Click() { guardedListing(kListingScreen); }
void MainWindow::mnuPrinter_Click() { guardedListing(kListingPrinter); }
void MainWindow::mnuSendToFile_Click() { guardedListing(kListingFile); }

// Nothing is dropped until every question has been answered. Yes leads to a save and leaves the
// file open, No goes on to close, and any other answer changes nothing.
void MainWindow::mnuClose_Click() {
  if (svc_.raiseLibraryManager()) return;
  EditorSession& s = st_.Session;
  if (s.FileOpen == 0) {
    ui_.msg("No AGX file is currently open.", "Attention!", plat::Buttons::OK, plat::Icon::Exclamation);
    return;
  }
  // As at Exit: the windows beside the main window hold what the save below does not, and
  // once the file is closed they could store it nowhere.  Each asks first; they go only when
  // the file does.
  if (!askEditingWindows()) return;
  if (s.FileSaved == 0) {
    const plat::Answer a = ui_.msg("Do you want to save this file before closing it.", "Hold on a minute!",
                                   plat::Buttons::YesNoCancel, plat::Icon::Question);
    if (a == plat::Answer::Yes) {
      // The file stays open; a later Close closes it without asking once it was written.
      saveBeforeLeaving();
      return;
    }
    if (a != plat::Answer::No) return;
    // The user has given up the changes, so a later Exit must not ask about them again.
    s.FileSaved = 1;
  }
  dropEditingWindows();
  view_.setVisible(Ctl::lblStartMsg, true);
  // Clears the window but does not reset the scenario arrays here; New and Open do that before
  // they use them.
  clearmain();
  s.FileOpen = 0;
}

// False means that the program stays, because some question was answered with a refusal or a save
// did not succeed. True comes only after endProgram() was called.
bool MainWindow::mnuExit_Click() {
  EditorSession& s = st_.Session;
  // A hosted library manager first: its save may change a route's library path, which the
  // questions below must see, and an unsaved library is never dropped unasked.
  if (!svc_.leaveLibraryManager()) return false;
  // The windows beside the main window hold what they have not stored: each shown one
  // asks its own question before anything goes.
  if (!askEditingWindows()) return false;
  if (s.FileSaved == 0) {
    const plat::Answer a = ui_.msg("Save file first?", "Warning!", plat::Buttons::YesNoCancel);
    if (a == plat::Answer::Yes) {
      if (!saveBeforeLeaving()) return false;
      s.FileSaved = 1;
    } else if (a == plat::Answer::No) {
      s.FileSaved = 1;
    } else {
      return false;
    }
  }
  // Unloading starts only after the last question, since none of these steps can be undone.
  for (EditorWindow w : {EditorWindow::frmApps1, EditorWindow::frmApps2, EditorWindow::frmCalendar,
                         EditorWindow::frmContact, EditorWindow::frmDistType, EditorWindow::frmDoc,
                         EditorWindow::frmHtM})
    svc_.unloadWindow(w);
  // Set before frmShelver is unloaded, as in EditorLibraryHost::ReturnFromLibraryManager(), but
  // not cleared again because the program ends here.
  s.ExitGuard = 1;
  svc_.unloadWindow(EditorWindow::frmShelver);
  ui_.unloadReportViewer();
  for (EditorWindow w : {EditorWindow::frmShowDist, EditorWindow::frmStandBy}) svc_.unloadWindow(w);
  svc_.endProgram();
  return true;
}

// ---------------------------------------------------------------- Help menu

void MainWindow::mnuHelpMenu_Click() {
  // Two line breaks put an empty line between paragraphs, using the session's own line break.
  const std::string br = st_.Session.LineBreak + st_.Session.LineBreak;
  ui_.msg("File: Use File to start a new AGX file, open an existing file, save a file, close a file, print an "
          "annotated listing of an AGX file, or exit the AGX editor and return to main Tolvane screen. " +
              br +
              "Application Schedules: Brings up a form of application schedules for this chemical for use with "
              "either self-application or prof-application schedules. The type of form is determined by the choice "
              "of the application schedule type made for Self-application and Prof-application on this screen." +
              br +
              "Exposure Scenarios: Use to access and edit route-specific (inhalation, dermal, and oral) data entry "
              "forms for contact and residue functions to be used in calculating individual exposure amounts.",
          "Help for main menu bar.");
}

void MainWindow::mnuHelpForms_Click() {
  const std::string br = st_.Session.LineBreak + st_.Session.LineBreak;
  const plat::Answer a = ui_.msg(
      "Chemical name: Enter the chemical name for this treatment (for reference only)" + br +
          "Treatment Type: Select one of these treatment types (for reference only)" + br +
          "Completed Exposure Routes in this file: These boxes are checked automatically after data for each "
          "exposure route are entered into this file." +
          br +
          "Percent of Households Treated:  The percentage of households in which this chemical treatment will be "
          "used during the analysis year. Select (1) U.S. overall or (2) Regions, then enter percentages in text "
          "boxes provided. Any text box left blank will be treated as 0 percent." +
          br +
          "Populations included in this file: Check the age groups for which you will enter contact-related "
          "distribution in this file. (You must enter data for each group checked.)" +
          br +
          "Probability of Self Application and Professional Application: For sites where this treatment is used, "
          "estimate the percent for either one; the other is automatically calculated." +
          br + std::string(45, ' ') + "(Press 'Yes' for more information)",
      "Help for forms on main AGX screen", plat::Buttons::YesNo);
  // The second box opens only on Yes; any other answer ends the help here.
  if (a != plat::Answer::Yes) return;
  ui_.msg(std::string(50, ' ') + "Application Schedule Types:" + br +
              "Regular Frequency Intervals: Applications are specified as occurring at regular intervals (e.g., "
              "every 6 weeks) throughout the year, with equal probability in any week." +
              br +
              "Seasonal Applications or Irregular Intervals: Allows the initial treatment to be forced to occur at a "
              "certain time of the year and the follow-on applications to be made at irregular intervals after the "
              "initial application." +
              br +
              "Note: These two models are specified independently for Self-application and Prof-application "
              "schedules. The data entry forms for the two schedule types are somewhat different; which type you "
              "choose here determines which data entry form will be displayed under 'Application Schedules'.",
          "Help (cont): Application models");
}

void MainWindow::mnuAbout_Click() {
  ui_.msg("Skedit10, the AGX File Editor, version " + st_.Session.VersionText + st_.Session.LineBreak +
              st_.Session.LineBreak +
              "Builds and edits treatment scenario (AGX) files for the aggregate exposure analysis: the treatment, "
              "its application schedules and, for each exposure route, the contact and residue assignments.",
          "About the AGX File Editor", plat::Buttons::OK, plat::Icon::Information);
}

}  // namespace skedit10
