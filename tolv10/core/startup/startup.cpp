/*
 * Brings the program up in two stages around the showing of the main window, and serves the menu
 * commands that need no more than message boxes. StartProgram fills the shared TolvState from the
 * set-up and support files and can end the program. FinishStartProgram relies on the state left by
 * it, gives the set-up message held back until then and fills the height tables. The menu commands
 * read the same state, so they need a start that returned Ready.
 */
#include "tolv10/core/startup/startup.h"

#include "common/core/aggregate/setup_file.h"
#include "common/core/dietary/program_version.h"
#include "platform/core/paths.h"
#include "platform/core/program_finder.h"

namespace tolv10 {

namespace {

using plat::Buttons;
using plat::Icon;

// This release: 10.00.
constexpr int kVersionMajor = 10;
constexpr int kVersionMinor = 0;
constexpr int kVersionRevision = 0;

}  // namespace

StartupOutcome StartProgram(TolvState& s, plat::Ui& ui, const std::string& programFolder) {
  s.g_ProgramFolder = programFolder;
  // ReadSupportFile leaves its target alone on a fatal fault, so this reset is what keeps values
  // of an earlier start from surviving a failed one.
  s.support = SupportSettings{};
  // Tested ahead of the set-up file, so that a missing support file ends the start with this one
  // message and nothing else is read.
  if (!plat::fileExists(kSupportFileName, programFolder)) {
    ui.msg(std::string("File ") + kSupportFileName + " is not in the current directory ( " + programFolder +
               ").  Please make sure that this file is in the Tolvane folder with the Tolv program and that this is "
               "the current directory. Can't continuue.",
           "Initializing Tolvane", Buttons::OK, Icon::Information);
    return StartupOutcome::EndProgram;
  }
  // The set-up file names the intake data folder that the support file's check needs.
  s.SetupFileFound = ReadSetUpItems(programFolder, s.setup);
  // SetupFileFound is false for an absent file and for a refused one; this text tells them apart.
  // It is kept in the state because the message waits for FinishStartProgram.
  s.SetupFileRefused = s.SetupFileFound ? "" : aggregate::SetupFileRefusal(programFolder);
  int status = 0;
  // Only Fatal ends the program. Missing intake files let it go on, since the user can still
  // correct their folder in the set-up form. With no folder set, the intake files are looked for
  // relative to the program folder.
  if (ReadSupportFile(s.support, kSupportFileName, programFolder, s.setup.g_IntakeDataFolder, ui, status) ==
      SupportOutcome::Fatal)
    return StartupOutcome::EndProgram;
  s.g_VersionText = dietary::MakeProgramVersion(kVersionMajor, kVersionMinor, kVersionRevision);
  return StartupOutcome::Ready;
}

void FinishStartProgram(TolvState& s, plat::Ui& ui) {
  // The refusal is tested first because a refused file also counts as not found; in the other
  // order the user would be told that an existing file is missing.
  if (!s.SetupFileRefused.empty())
    ui.msg(s.SetupFileRefused +
               " Its settings are not read: go to Files|SetUp and complete the setup form before proceeding to a "
               "Tolvane analysis; its OK saves the file again as plain text.",
           "SetUp File needed", Buttons::OK, Icon::None);
  else if (!s.SetupFileFound)
    ui.msg(std::string("File ") + kSetupFileName +
               " is missing.  You should immediately go to Files|SetUp and complete the setup form before proceeding "
               "to a Tolvane analysis.",
           "SetUp File needed", Buttons::OK, Icon::None);
  s.LibraryManagerPresent = plat::findSuiteProgram(s.g_ProgramFolder, "shelver10.exe").has_value();
  s.g_ReportFont = "Courier New";
  float unused = 0;
  // The final 1 asks for filling, so the zeros are not checked and unused is not written. This
  // must run before a height is estimated from s.height.
  EstimateHeight(s.height, 0, 0, 0, 0, 0, unused, 1);
}

// Starts with a blank because aboutText joins it directly to the product name.
std::string versionLabel(const TolvState& s) { return " Ver." + s.g_VersionText + ", " + s.support.g_MakeCode; }

bool startSuiteProgram(const TolvState& s, plat::Ui& ui, SuiteProgram which) {
  struct Entry {
    const char* file;
    std::string missing;
    const char* title;
  };
  const std::string folder = s.g_ProgramFolder;
  // The entries stand in the order of SuiteProgram, whose value is the index. A new enumerator
  // needs its entry at the same place; otherwise the wrong program starts or the index runs past
  // the end.
  const Entry entries[] = {
      {"skedit10.exe",
       "The Tolvane AGX file building program (SKEDIT10.EXE) is not installed in the current directory (" + folder +
           ")).",
       "Tolvane-VEZE"},
      {"Shelver10", "The Tolvane Library Manager (Shelver10.exe) is not installed in the current directory (" + folder + ").",
       "Tolvane-VEZE"},
      {"ostrel10.exe", "Ostrel10.exe is not available in the Tolvane folder.", "Run Ostrel"},
      {"zenithcalc.exe", "Program Zenithcalc.exe is not available in the Tolvane Folder", "Run Zenithcalc"},
  };
  const Entry& e = entries[static_cast<int>(which)];
  const auto path = plat::findSuiteProgram(folder, e.file);
  // Not found and not started have separate messages, but both return false, so the caller cannot
  // tell them apart.
  if (!path) {
    ui.msg(e.missing, e.title, Buttons::OK, Icon::Information);
    return false;
  }
  if (!ui.startProgram(*path, folder)) {
    ui.msg(std::string(e.file) + " could not be started.", e.title, Buttons::OK, Icon::Information);
    return false;
  }
  return true;
}

bool CheckAnalysisFiles(TolvState& s, plat::Ui& ui) {
  int status = 0;
  // Stricter than the start: missing intake files, which StartProgram lets pass, also refuse here.
  // The file names come from the support settings already in memory, with the intake folder as it
  // is now, so a folder corrected in the set-up form counts without a restart.
  if (ReportMissingFiles(s.support, s.g_ProgramFolder, s.setup.g_IntakeDataFolder, ui, status) !=
      SupportOutcome::Ok)
    return false;
  // Reached only when the files are all there; after a refusal the old value stays.
  s.DistributionsLoaded = 0;
  return true;
}

// The suffix brings its own hyphen: "-VEZE" makes the text read "Tolvane-VEZE program".
void ShowDietaryResidueFilesMessage(const TolvState& s, plat::Ui& ui) {
  ui.msg("Use the DREV-VEZE Program to create the residue files needed for dietary analysis in the Tolvane" +
             s.support.g_ProductSuffix + " program.",
         "DREV Dietary Residue Files", Buttons::OK, Icon::Information);
}

// The menu paths are written out by hand, so a renamed menu item needs its line here changed too.
std::string mainMenuHelpText() {
  return "Main menu features:\r\n\r\n"
         "Use 'File|Set Up' to establish directories for saving and retrieving working files and for accessing the "
         "NHANES data files.\r\n\r\n"
         "Use 'File|Create/Edit Support Files|Non-Dietary Residue Files' to build and/or edit AGX files for "
         "residential treatments. \r\n\r\n"
         "Use 'File|Create/Edit Support Files|AGM File' to build and/or edit AGM files (a collection of AGX "
         "filenames)\r\n\r\n"
         "Use 'File|Create/Edit Support Files|Tolvane Library Manager' to build and/or edit Contact and Residue "
         "Library Files.\r\n\r\n"
         "Use 'File|Create/Edit Support Files|PRZM-EXAMS File Conversion' to convert PRZM-EXAMS data to the format "
         "required by Tolvane.\r\n\r\n"
         "Use 'File|Create/Edit Support Files|Ostrel' to run the Ostrel.exe program for generating new dietary "
         "matching files.\r\n\r\n"
         "Use 'Analysis' to perform an aggregate and cumulative exposure analysis for a specific subpopulation.\r\n\r\n"
         "Use 'Help|About Tolvane' to read general information and disclaimers related to this program.\r\n\r\n"
         "Use 'File|Exit' to Quit.";
}

// The support file supplies the suffix, make code and survey name, so the text is complete only
// once that file has been read. The survey name appears in capitals because the support reader
// stores it that way.
std::string aboutText(const TolvState& s) {
  return "TOLVANE" + s.support.g_ProductSuffix + versionLabel(s) +
         "\r\n\r\nThe Tolvane program computes aggregate and cumulative exposure to chemicals, person by person and "
         "day by day over a calendar year, from dietary, drinking-water and residential (non-dietary) sources, for "
         "the U.S. population and its subpopulations, using the " +
         s.support.g_SurveyName +
         " food consumption survey.\r\n\r\nThe results are estimates that depend on the residue, scenario and "
         "distribution files supplied by the user; they should be reviewed by a qualified risk assessor before they "
         "are relied on.\r\n\r\nThe program was developed by the team that maintains this exposure-analysis suite.";
}

}  // namespace tolv10
