/*
 * Takes the program from launch to a state in which its menus can work, and handles starting the
 * companion programs and leaving the run. RunStartup settles the folder, ReadSupportList reads the
 * list found there, and the counts and file names of that list then drive the loading of the
 * reference tables. Results collect in the shared DrevState, so each step relies on the ones
 * before it: a table cannot be loaded until the profile, the program folder and the support list
 * are in place. A failing step reports to the user and returns EndProgram, which the callers pass
 * straight on.
 */
#include "drevveze40/core/startup.h"

#include "common/core/dietary/older_setup_file.h"
#include "platform/core/program_finder.h"

#include "platform/core/text.h"
#include "common/core/folder_question.h"
#include "platform/core/paths.h"

namespace drevveze40 {

namespace {

using plat::Buttons;
using plat::Icon;

// Returns EndProgram itself, so a caller can report a fault and leave in one return statement.
StartupOutcome fatal(plat::Ui& ui, const ReferenceFault& f) {
  ui.msg("The support file " + f.file + " cannot be used: " + f.detail + ".   Can't continue.", "Fatal error!",
         Buttons::OK, Icon::Critical);
  return StartupOutcome::EndProgram;
}

}  // namespace

// Looks in the current folder, not in s.ProgramFolder, so the caller has to make the right folder
// current first.
StartupOutcome ReadSupportList(DrevState& s, plat::Ui& ui) {
  const std::string folder = plat::currentFolder();
  const auto supportPath = plat::resolveExisting(dietary::kSupportListName, folder);
  if (!supportPath) {
    dietary::ShowSupportListMissing(ui, "Starting DREV-VEZE");
    return StartupOutcome::EndProgram;
  }
  ReferenceFault fault;
  if (!readSupportFile(*supportPath, s.profile, s.support, fault)) return fatal(ui, fault);
  // The list is read with the starting profile, because only its ConsumptionDatabase can tell
  // which profile the run needs. The exchange must come before the lines below: the scan count and
  // the kind of set-up file are both taken from the final profile.
  if (s.profileForDatabase) s.profile = s.profileForDatabase(s.support.ConsumptionDatabase);
  s.CommodityScanCount = commodityScanCount(s.profile, s.support.MaxCommodityIndex, s.support.CommodityCount);
  if (!dietary::CheckSupportFilesPresent(ui, missingSupportFiles(s.support, folder)))
    return StartupOutcome::EndProgram;
  // Only the Dietary kind tells the user that the set-up file is absent.
  if (s.profile.setupFileKind == SetupFileKind::Dietary && !dietary::SetupFileExists(folder, s.profile.setupFileName)) {
    ui.msg("There is no setup file (SetupNH.fil) available in the current DREV-VEZE folder. The first thing you "
           "should do is create this file by using the 'File|Setup' tab in the main menu.",
           "DREV VEZE", Buttons::OK, Icon::Information);
  } else {
    // The older set-up file: read when it is there, nothing said when it is not.
    ReadProfileSetupFile(s, ui, folder);
  }
  // An absent or refused set-up file does not stop the start: the result of ReadProfileSetupFile
  // is not looked at, and the settings can be entered later in the menu.
  return StartupOutcome::Ready;
}

bool ReadProfileSetupFile(DrevState& s, plat::Ui& ui, const std::string& folder) {
  const bool older = s.profile.setupFileKind == SetupFileKind::Older;
  // The older kind has one fixed file name; for the other kind the profile supplies it.
  const std::string name = older ? dietary::kOlderSetupFileName : s.profile.setupFileName;
  // An empty text means there is no objection to reading the file. Otherwise the text becomes the
  // opening of the message, and s.setup is left as it was.
  if (const std::string refused = dietary::SetupFileRefusal(folder, name); !refused.empty()) {
    ui.msg(refused + " Its settings are not read: enter them in 'File|Setup' in the main menu, whose OK saves them "
                     "as plain text.",
           "DREV VEZE", Buttons::OK, Icon::Information);
    return false;
  }
  return older ? dietary::ReadOlderSetupFile(folder, s.setup) : dietary::ReadSetupFile(folder, name, s.setup);
}

StartupOutcome RunStartup(DrevState& s, plat::Ui& ui, const std::string& versionText) {
  // 1. The program folder: the folder that holds the support list.
  common::FolderQuestion q;
  q.markerFile = dietary::kSupportListName;
  q.input.title = "Directory problem";
  q.input.prompt = std::string("File ") + dietary::kSupportListName +
                   " is not in the " + s.profile.folderQuestionName + " directory (folder). Enter directory location of DREV and its supporting "
                   "files or press cancel to end.";
  q.input.defaultText = plat::defaultFolder("c:\\drev");
  q.pathMessage = "Please include drive with DREV directory path (e.g.,\\DREV)";
  // The answer has to become the current folder, since both ProgramFolder and ReadSupportList take
  // the folder from there and not from the local variable.
  q.changeCurrentFolder = true;
  std::string folder = plat::currentFolder();
  if (!common::AskUntilFolderHolds(ui, q, folder)) return StartupOutcome::EndProgram;
  // 2, 3. Program folder, support list, set-up file.
  s.ProgramFolder = plat::currentFolder();
  if (ReadSupportList(s, ui) == StartupOutcome::EndProgram) return StartupOutcome::EndProgram;
  // 4-6. Version and the programs present.
  s.ProgramVersionText = versionText;
  // The enum value is the index into startedPrograms, so the order of SuiteProgram and the order
  // of the profile's entries must agree.
  auto present = [&s](SuiteProgram p) {
    return plat::findSuiteProgram(s.ProgramFolder, s.profile.startedPrograms[static_cast<int>(p)].file) ? 1 : 0;
  };
  s.ScriberPresent = present(SuiteProgram::Scriber);
  s.ChronicProgramPresent = present(SuiteProgram::Chronic);
  s.AcuteProgramPresent = present(SuiteProgram::Acute);
  // 7-11. Reference tables.
  ResidueFileModel& m = s.model;
  // The counts go into the model before sizeTables, and the loaders run only after it, so that
  // they find tables sized for this support list.
  m.MaxCommodityIndex = s.support.MaxCommodityIndex;
  m.CommodityCount = s.support.CommodityCount;
  m.FoodFormCount = s.support.FoodFormCount;
  m.CropGroupCount = 0;
  m.sizeTables();
  ReferenceFault fault;
  if (!LoadCropGroupDefinitions(s.supportFilePath(1), *s.profile.cropGroups, m, fault,
                                s.profile.cropGroupsUpToScheme))
    return fatal(ui, fault);
  if (!loadDisplayOrder(s.supportFilePath(4), s.profile, m, fault)) return fatal(ui, fault);
  if (!loadCommodityMaster(s.supportFilePath(2), s.profile, m, fault)) return fatal(ui, fault);
  // Comes last, when the group definitions and the commodities are both in the model.
  buildCropGroupMembership(*s.profile.cropGroups, m);
  return StartupOutcome::Ready;
}

bool startProgramAt(plat::Ui& ui, const std::string& path, const std::string& folder, const std::string& title) {
  if (ui.startProgram(path, folder)) return true;
  ui.msg(plat::filePart(path) + " could not be started.", title, Buttons::OK, Icon::Information);
  return false;
}

// Searches the folder afresh instead of using the flags noted at start-up, so a program added or
// removed during the run is noticed.
bool startSuiteProgram(DrevState& s, plat::Ui& ui, SuiteProgram which) {
  const StartedProgram& e = s.profile.startedPrograms[static_cast<int>(which)];
  const auto path = plat::findSuiteProgram(s.ProgramFolder, e.file);
  if (!path) {
    ui.msg(e.missing, e.title, Buttons::OK, Icon::Information);
    return false;
  }
  return startProgramAt(ui, *path, s.ProgramFolder, e.title);
}

bool confirmProgramEnd(DrevState& s, plat::Ui& ui, const std::function<bool()>& save) {
  // The question is asked only for FileOpen 1 together with FileSaved 0; in every other state the
  // program may end at once.
  if (s.FileOpen != 1 || s.FileSaved != 0) return true;
  switch (ui.msg("Save changes to the residue file " + s.model.ResidueFileName + " before ending the program?",
                 "Exiting DREV-VEZE", Buttons::YesNoCancel, Icon::Question)) {
    // An empty save function counts as a failed save. In both cases the result is false and the
    // program stays, so the changes are not lost.
    case plat::Answer::Yes: return save && save();
    case plat::Answer::No: return true;
    default: return false;
  }
}

std::string mainHelpText() {
  return "Main menu features:\r\n"
         "Use 'File-Set Up' to designate the directory to save and retrieve residue files and to set other report "
         "parameters.\r\n"
         "Use 'File-Residue File Editor' to build and/or edit a residue analysis file for a particular "
         "chemical/substance with acute and chronic tolerance data and expected residue values for each commodity "
         "or foodform on which it is expected to appear. \r\n"
         "Use 'Analysis-Run Chronic' to access the Chronic Exposure Assessment Module.\r\n"
         "Use 'Analysis-Run Acute' to access the Acute Exposure Assessment Module.\r\n"
         "Use 'Scriber' to launch the Scriber program (if installed in DREV-VEZE folder).\r\n"
         "Use 'About DREV' to read general information and disclaimers related to this program.\r\n"
         "Use 'File-Exit' to Quit.";
}

// surveyName closes the first paragraph exactly as it is passed; no full stop is added after it.
std::string aboutText(const std::string& surveyName) {
  return "The DREV-VEZE program is designed to perform chronic and acute exposure analyses for the U.S. population "
         "and a wide range of subpopulations related to chemical residues in commodities (ingredients) derived from "
         "individual food consumption records collected by USDA in its " +
         surveyName +
         "\r\n\r\nTranslation factors used to convert foods-as-eaten to commodities, and direct and indirect water "
         "consumption into source components, were provided by RGA. \r\n\r\nYou must create a residue file "
         "(extension = '.R10') for commodities and chemical(s) of interest using the DREV residue file editor "
         "utility (see 'Help') before you can perform a chronic or acute exposure analysis. ";
}

}  // namespace drevveze40
