/*
 * Supplies the main window's texts and the two Pelmar steps that differ from DrevVEZE40's
 * launcher. The captions and the About text are chosen by database number and come back empty for
 * an unknown one, which leaves frmStartUp to keep its present captions or show no box. Starting
 * Pelmar and proposing its default folder both rest on the same lookup, pelmarProgram, so a folder
 * is proposed only if that lookup finds the program there. Nothing is kept between calls: the
 * folders come from the caller.
 */
#include "drevveze3/core/launcher.h"

#include "common/core/dietary/database_kind.h"
#include "common/core/dietary/program_version.h"
#include "drevveze40/core/setup.h"
#include "drevveze40/core/startup.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"

namespace drevveze3 {

namespace {

// Stops in mid-sentence after "in its ", so the survey's name must be the next thing appended.
const char* const kAboutOpening =
    "The DREV-VEZE program is designed to perform chronic and acute exposure analyses for the U.S. population and "
    "a wide range of subpopulations related to chemical residues in commodities (ingredients) derived from "
    "individual food consumption records collected by USDA in its ";
const char* const kAboutTranslations =
    "Translation factors used to convert foods-as-eaten to commodities, and direct and indirect water consumption "
    "into source components, were provided by RGA. ";

// The extension carries its own dot, as in ".R98", and goes between the quotes unchanged.
std::string aboutResidueFiles(const std::string& extension) {
  return "You must create a residue file (extension = '" + extension +
         "') for commodities and chemical(s) of interest using the DREV residue file editor utility (see 'Help') "
         "before you can perform a chronic or acute exposure analysis. ";
}

}  // namespace

std::string programVersionText() { return dietary::MakeProgramVersion(kVersionMajor, kVersionMinor, kVersionRevision); }

// The optional is dereferenced without a test, which holds as long as mainCaptions keeps a case
// for kCsfii9498.
MainCaptions designCaptions() { return *mainCaptions(dietary::kCsfii9498); }

std::optional<MainCaptions> mainCaptions(int database) {
  // Shared by both NHANES cases, which differ in the survey caption alone.
  const char* recent = "Food translations based on RGA/USDA VEZE recipe set as of March 2011";
  switch (database) {
    case dietary::kCsfii9498:
      return MainCaptions{"Based on CSFII food consumption data for 1994-96, 1998",
                          "Food translations based on RGA/USDA VEZE recipe set as of August, 2002"};
    case dietary::kNhanesOneDay:
      return MainCaptions{"Based on NHANES 1-day food consumption data for 1999-2006", recent};
    case dietary::kNhanesTwoDay:
      return MainCaptions{"Based on NHANES 2-day food consumption data for 2003-2006", recent};
    default:
      return std::nullopt;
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
         "Use 'Pelmar' to launch the Kestrow\\Quarlen Sciences Pelmar program (if licensed and installed).\r\n"
         "Use 'Scriber' to launch the Scriber program (if licensed and installed).\r\n"
         "Use 'About DREV' to read general information and disclaimers related to this program.\r\n"
         "Use 'File-Exit' to Quit.";
}

std::optional<std::string> aboutText(int database, const std::string& surveyName) {
  const std::string gap = "\r\n\r\n";
  switch (database) {
    case dietary::kCsfii9498:
      // The conversion to std::string is needed here because the next operand is a literal, and
      // two character pointers cannot be added. The NHANES case needs none, as surveyName is
      // already a string.
      return std::string(kAboutOpening) +
             "Continuing Survey of Food Intakes by Individuals (CSFII) surveys for 1994-96 and 1998." + gap +
             kAboutTranslations + gap +
             "In the 1994-96 CSFII there are 15,303 participants, each having two complete days of intake records." +
             gap +
             "The 1998 CSFII adds 5,304 children ages 0-9 to the 1994-96 CSFII, each having two complete days of "
             "intake records." +
             gap + aboutResidueFiles(".R98");
    case dietary::kNhanesOneDay:
    case dietary::kNhanesTwoDay:
      // The survey's name comes from the caller and is followed directly by the blank line, so it
      // has to bring its own full stop if one is wanted. One-day data gives ".R1D"; the other
      // label sharing this case gives ".R2D".
      return kAboutOpening + surveyName + gap + kAboutTranslations + gap +
             aboutResidueFiles(database == dietary::kNhanesOneDay ? ".R1D" : ".R2D");
    default:
      return std::nullopt;
  }
}

// False means that nothing was started. The lookup comes first, so a missing program gets the
// message that names the configured folder, and startProgramAt is reached only with a path that
// was found.
bool startPelmar(drevveze40::DrevState& s, plat::Ui& ui) {
  const std::string& folder = s.setup.SetupPelmarFolder;
  const auto program = drevveze40::pelmarProgram(folder, s.ProgramFolder);
  if (!program) {
    ui.msg("Pelmar is not available in path " + folder + ". Check path and correct in set up menu.",
           "Pelmar Launch Command", plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  return drevveze40::startProgramAt(ui, *program, s.ProgramFolder, "Pelmar Launch Command");
}

// The usual folder is returned with its closing backslash. An empty result leaves the set-up box
// blank for the user to fill.
std::string defaultPelmarFolder(const std::string& programFolder) {
  const std::string usual = "c:\\program files\\quarlen\\pelmar\\";
  return drevveze40::pelmarProgram(usual, programFolder) ? usual : std::string();
}

}  // namespace drevveze3
