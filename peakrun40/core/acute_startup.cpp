/*
 * Brings the acute program from nothing but a folder to a filled AcuteRunState, and shows the user
 * why when it can't. FindAcuteProgramFolder settles ProgramFolder first; LoadAcuteStartUpState
 * then reads the support list from that folder, derives the database settings from it and resets
 * the custom population fields. The set-up file is only tested for presence and form at this
 * stage. Its values enter the state later, through LocateDietarySetupFile, which may also move
 * ProgramFolder. Caption and help text are built from the finished state, so they belong after
 * loading.
 */
#include "peakrun40/core/acute_startup.h"

#include <optional>

#include "common/core/dietary/program_version.h"
#include "common/core/dietary/setup_file.h"
#include "common/core/dietary/support_list.h"
#include "common/core/folder_question.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

// Both version texts are built from these three numbers, so a new version is entered here only.
constexpr int kVersionMajor = 4, kVersionMinor = 0, kVersionRevision = 2;
const char* const kCrLf = "\r\n";

// The number follows "line" without a blank in the text here, so the message relies on strForm to
// bring its own.
void readFailure(plat::Ui& ui, const std::string& what, int line) {
  ui.msg("File " + std::string(kSupportFileName) + " cannot be read (" + what + ", line" + plat::strForm(line) +
             "). Can't continue.",
         "Starting DREV-VEZE", plat::Buttons::OK, plat::Icon::Critical);
}

// What a support list step reads, as the message names it.
std::string supportStepText(const dietary::SupportFault& f) {
  using Step = dietary::SupportStep;
  // Tested before the step, because a file that can't be opened has no meaningful step to report.
  if (f.kind == dietary::SupportFault::Kind::CannotOpen) return "the file cannot be opened";
  switch (f.step) {
    case Step::FirstLine: return "first line";
    case Step::Database: return "database type";
    case Step::Version:
    case Step::SurveyName: return "version and survey name";
    case Step::SupportFiles: return "support data file names";
    case Step::IntakeFirst: return "first intake file number";
    case Step::IntakeLast: return "last intake file number";
    case Step::DailyTotalFiles:
    case Step::EatingOccasionFiles: return "intake file names";
    case Step::MaxCommodityIndex: return "highest commodity index";
    case Step::CommodityCount: return "commodity count";
    case Step::FoodFormCount: return "food-form count";
    case Step::PopulationCount: return "number of populations";
    // Any step without a case of its own is reported as population names, so a new step needs a
    // case above.
    default: return "population names";
  }
}

}  // namespace

std::string BuildProgramVersion() {
  return dietary::MakeProgramVersion(kVersionMajor, kVersionMinor, kVersionRevision);
}

// Joins the parts with dots and no padding: 4, 0 and 2 give "4.0.2".
std::string BuildEngineVersionText() {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision);
}

// A ProgramFolder already set by the caller is kept as the starting point; the current folder is
// taken only when it is empty. LoadAcuteStartUpState depends on the result, as it looks for the
// support list in ProgramFolder without asking.
bool FindAcuteProgramFolder(AcuteRunState& s, plat::Ui& ui) {
  if (s.ProgramFolder.empty()) s.ProgramFolder = plat::currentFolder();
  common::FolderQuestion q;
  // The question repeats until a folder holds this file or the user cancels.
  q.markerFile = kSupportFileName;
  q.input = {std::string("Can't find file ") + kSupportFileName +
                 " in default directory. Enter directory location of DREVVEZE or press cancel to end.",
             "Directory problem", plat::defaultFolder("c:\\DREV\\")};
  q.pathMessage = "Please include drive with DREV directory path (e.g., d:\\DREV)";
  q.pathIcon = plat::Icon::Exclamation;
  return common::AskUntilFolderHolds(ui, q, s.ProgramFolder);
}

// The state is filled only after the whole list has been read and has passed the checks, so a bad
// list leaves s as it was. A failure in the later file checks does leave s filled.
bool ReadAcuteSupportFile(AcuteRunState& s, plat::Ui& ui) {
  const std::string path = s.programFile(kSupportFileName);
  // Tested ahead of the read so that a missing list gets its own message instead of the general
  // "cannot be opened" one.
  if (!plat::fileExists(path)) {
    dietary::ShowSupportListMissing(ui, "Starting DREV-VEZE");
    return false;
  }
  using Step = dietary::SupportStep;
  dietary::SupportListRules rules;
  rules.seventhFileForCsfii = true;
  // Called back during the read with the values so far. Returning false refuses the list, and the
  // callback has then shown its own message. Values that belong together are tested at the step of
  // the last one, when all of them are known.
  rules.check = [&](Step step, const dietary::SupportList& l, int line) {
    switch (step) {
      case Step::Database:
        // ApplyDatabaseSettings has file extensions for these two types only.
        if (l.ConsumptionDatabase == 0 || l.ConsumptionDatabase == 2) return true;
        ui.msg("The consumption database type" + plat::strForm(l.ConsumptionDatabase) + " named in " +
                   kSupportFileName + " is not supported by this program. Only types 0 and 2 can be analysed. "
                   "Can't continue.",
               "Starting DREV-VEZE", plat::Buttons::OK, plat::Icon::Critical);
        return false;
      case Step::IntakeLast:
        // Requires 0 <= first <= last <= 999. Numbers 3 and 3 pass as a single file, 5 and 3 are
        // refused. The limit also keeps both numbers within the int16_t fields they are stored in
        // below.
        if (l.IntakeFirst >= 0 && l.IntakeLast >= l.IntakeFirst && l.IntakeLast <= 999) return true;
        readFailure(ui, "intake file numbers", line);
        return false;
      case Step::PopulationCount:
        // At least one of each is needed. The limit of 32000 keeps the population count below the
        // int16_t maximum of 32767, which matters for the cast further down.
        if (l.MaxCommodityIndex >= 1 && l.FoodFormCount >= 1 && l.PopulationCount >= 1 &&
            l.PopulationCount <= 32000)
          return true;
        readFailure(ui, "counts out of range", line);
        return false;
      default: return true;
    }
  };
  dietary::SupportList l;
  dietary::SupportFault fault;
  if (!dietary::ReadSupportList(path, rules, l, fault)) {
    // Three outcomes: a ready-made reason is shown as it stands; a refusal by the check above
    // stays silent here, since a second box would repeat it; anything else is reported with its
    // step and line.
    if (!fault.reason.empty())
      ui.msg("File " + std::string(kSupportFileName) + " " + fault.reason + ". Can't continue.", "Starting DREV-VEZE",
             plat::Buttons::OK, plat::Icon::Critical);
    else if (fault.kind != dietary::SupportFault::Kind::Refused)
      readFailure(ui, supportStepText(fault), fault.line);
    return false;
  }
  // The narrowing casts in this block lose nothing, because the checks above have bounded the
  // values.
  s.ConsumptionDatabase = static_cast<int16_t>(l.ConsumptionDatabase);
  s.RacFFVersion = l.RacFFVersion;
  s.SurveyName = l.SurveyName;
  s.SupportDataFile = l.SupportFiles;
  s.SupportListFirst = static_cast<int16_t>(l.IntakeFirst);
  s.SupportListLast = static_cast<int16_t>(l.IntakeLast);
  // The two name lists are moved, not copied, so l must not be used for them after this.
  s.SupportListA = std::move(l.DailyTotalFiles);
  s.SupportListB = std::move(l.EatingOccasionFiles);
  s.MaxCommodityIndex = l.MaxCommodityIndex;
  s.CommodityCount = l.CommodityCount;
  s.FoodFormCount = l.FoodFormCount;
  s.StandardPopulationCount = static_cast<int16_t>(l.PopulationCount);
  // Must follow the assignment of StandardPopulationCount and come before the names are stored by
  // index.
  SizePopulationTables(s);
  // Populations are numbered from 1; element 0 is not filled here.
  for (int i = 1; i <= s.StandardPopulationCount; ++i) s.StandardPopulationNames[i] = l.PopulationNames[i];

  // Support data files 1 to 6 must stand in the program folder (an empty name is none).
  std::vector<std::string> missing;
  for (int i = 1; i <= 6; ++i) {
    const std::string& name = s.SupportDataFile[i];
    // Missing names are gathered first, so that they go to CheckSupportFilesPresent in one call.
    if (!name.empty() && !plat::fileExists(name, s.ProgramFolder)) missing.push_back(name);
  }
  if (!dietary::CheckSupportFilesPresent(ui, missing)) return false;
  return CheckAcuteSetupFile(s, ui);
}

// Tests presence before content, because AcceptSetupFile expects the folder to hold the file.
bool CheckAcuteSetupFile(const AcuteRunState& s, plat::Ui& ui) {
  if (!plat::fileExists(kSetupFileName, s.ProgramFolder)) {
    ui.msg(std::string("Can't find file ") + kSetupFileShownName +
               "in DREVVEZE folder. Run DREVVEZE and use File|Setup feature to create this file.",
           "Missing Set Up File", plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  return AcceptSetupFile(s.ProgramFolder, ui);
}

bool AcceptSetupFile(const std::string& folder, plat::Ui& ui) {
  // An empty text means the file is accepted; otherwise the text is the first part of the message.
  const std::string refused = dietary::SetupFileRefusal(folder, kSetupFileName);
  if (refused.empty()) return true;
  ui.msg(refused + dietary::kSaveSetupFileAgain, "Set Up File",
         plat::Buttons::OK, plat::Icon::Information);
  return false;
}

// Needs ConsumptionDatabase, so it runs after the support list is read.
void ApplyDatabaseSettings(AcuteRunState& s) {
  if (s.ConsumptionDatabase == 0) {
    s.PadRowCount = 20;
    s.FirstPadPopulation = 14;
    s.BatchFileExtension = "B98";
    s.ResidueFileExtension = "R98";
  } else {
    s.PadRowCount = 19;
    s.FirstPadPopulation = 6;
    // Type 2 gives B10 and R10. Another type would get empty extensions, but ReadAcuteSupportFile
    // refuses such a list before this is reached during start-up.
    s.BatchFileExtension = s.ConsumptionDatabase == 2 ? "B10" : "";
    s.ResidueFileExtension = s.ConsumptionDatabase == 2 ? "R10" : "";
  }
}

// The order matters: the support list supplies the database type that ApplyDatabaseSettings
// branches on. The versions are set first, so they are present even when loading fails.
bool LoadAcuteStartUpState(AcuteRunState& s, plat::Ui& ui) {
  s.ProgramVersion = BuildProgramVersion();
  s.ProgramVersionText = BuildEngineVersionText();
  if (!ReadAcuteSupportFile(s, ui)) return false;
  ApplyDatabaseSettings(s);
  s.RedoCecAvailable = 0;
  s.CumulativeRdfs = 0;
  // Custom populations start blank on every load; nothing is carried over from an earlier state.
  s.CustomDemographics = {};
  s.CustomDefinitionComplete = {};
  s.CustomPAD = {};
  s.SavedCustomNames = {};
  // Element 0 is a blank filler, so regions are addressed as 1 to 4.
  s.RegionNames = {"", "North East", "North Central", "South", "West"};
  // Sized a second time because the call in ReadAcuteSupportFile ran before the database settings
  // were known and before the custom fields were reset.
  SizePopulationTables(s);
  return true;
}

std::string AcuteCaption(const AcuteRunState& s) {
  return "DREV-VEZE Acute Analysis (" + s.ProgramVersion + ", " + s.RacFFVersion + ") " + s.SurveyName;
}

// Reads into a local first, so a failed read leaves the state untouched. It shows no message
// itself.
bool ReadDietarySetupValues(AcuteRunState& s) {
  dietary::SetupValues v;
  if (!dietary::ReadSetupFile(s.ProgramFolder, kSetupFileName, v)) return false;
  // The residue folder gets its closing separator here, so file names can be appended to it
  // directly.
  s.WorkingFolder = plat::withSeparator(v.SetupResidueFolder);
  s.SetupConsumptionFolder = v.SetupConsumptionFolder;
  s.SetupLine6 = v.SetupLine6;
  s.SetupPageBreaks = v.SetupPageBreaks;
  s.SetupLine8 = v.SetupLine8;
  s.SetupLine9 = v.SetupLine9;
  s.SetupPrintComments = v.SetupPrintComments;
  return true;
}

// Unlike the start-up check, this one asks for another folder when the file is missing, and
// ProgramFolder then changes for everything that follows.
bool LocateDietarySetupFile(AcuteRunState& s, plat::Ui& ui) {
  common::FolderQuestion q;
  q.markerFile = kSetupFileName;
  q.input = {std::string("Can't find ") + kSetupFileShownName +
                 " file in current directory. Enter directory location of \\DREV or press cancel to end.",
             "Directory problem", plat::defaultFolder("\\DREV")};
  q.invalidIcon = plat::Icon::None;
  if (!common::AskUntilFolderHolds(ui, q, s.ProgramFolder)) return false;
  // The values are read only if the file was accepted, so a refused file never reaches the state.
  return AcceptSetupFile(s.ProgramFolder, ui) && ReadDietarySetupValues(s);
}

// Each page but the last ends in a Yes/No question, and any answer other than Yes ends the chain.
void ShowAcuteHelp(const AcuteRunState& s, plat::Ui& ui) {
  const std::string gap = std::string(kCrLf) + kCrLf;
  auto page = [&](std::initializer_list<std::string> paragraphs) {
    std::string text;
    // The gap goes between paragraphs only: two paragraphs give one gap, with none at the start or
    // end.
    for (const std::string& p : paragraphs) text += (text.empty() ? "" : gap) + p;
    return text;
  };
  const std::string more = "Do you want to see more help messages?";
  const std::string cecTitle = "Help: Critical Exposure Contribution (CEC) Analysis";
  auto yes = [&](const std::string& text, const std::string& title) {
    return ui.msg(text, title, plat::Buttons::YesNo, plat::Icon::Information) == plat::Answer::Yes;
  };
  if (!yes(page({"This is the DREV-VEZE Acute Analysis module.",
                 "Start by choosing a residue file or a batch file from the File menu; a standard file dialog lets "
                 "you pick the file.",
                 "Further analysis parameters appear once a file has been selected.",
                 "Choose the analysis parameters and the populations to analyse. A custom subpopulation is enabled "
                 "by typing its name into the first free name box and clicking on its index number.",
                 "Click on 'Run Analysis' to start the analysis and on 'Last Acute Report' to see its report.",
                 "Click on 'File/Edit Batch File' to bring up the batch file editor.", more}),
           "Acute Help"))
    return;
  // The extensions come from the state, so with database type 0 this page names R98 and B98.
  if (!yes(page({"Click on 'Exit' to exit this program.", "You must close one file before you can load another. ",
                 "Residue File extensions: " + s.ResidueFileExtension + ".",
                 "Batch File extensions: " + s.BatchFileExtension + ".",
                 "Report file extensions: AC1 = residue file listing, AC2 = batch file listing, AC3 = RDF summary, "
                 "AC10 = acute analysis report.",
                 "Plot file extension: PLT = acute plot file.",
                 "Daily Total analyses the food eaten over the whole day; Eating Occasion analyses each eating "
                 "occasion of the day on its own.",
                 more}),
           "Acute Help"))
    return;
  if (!yes(page({"'Use second adjustment factor' applies the second adjustment factor of the residue file as well as "
                 "the first.",
                 "'Divide by body weight' gives exposures per kilogram of body weight; toxicology endpoints can only "
                 "be used with body weight.",
                 "'Monte Carlo Analysis' is offered only for a residue file with a residue distribution list. Give the "
                 "number of iterations and a seed from 0 to 32000: 0 gives new random numbers for each analysis, any "
                 "other seed a reproducible set.",
                 "The three 'Show Last' buttons display the last acute report, plot file and CEC report again.",
                 "Do you want to see CEC messages?"}),
           "Acute Help"))
    return;
  if (!yes(page({"Check 'Save CEC File' to save the critical exposure contribution records of the analysis.",
                 "The minimum exposure contribution by food leaves out of each record the foods that contribute "
                 "less than that percentage of the individual's exposure.",
                 "The maximum number of printed records limits the length of the CEC report.",
                 "The low and high percentiles (95% to 100% only) set the range of exposures for which records are "
                 "kept.",
                 "'Excel format' writes the report as comma-delimited text.",
                 "Do you want to see more help messages related to CEC report generation?"}),
           cecTitle))
    return;
  // The last page has nothing to follow it, so it offers OK alone and its answer is ignored.
  ui.msg(page({"'Suppress CEC warning' leaves out the warning shown when CEC records can only be kept for part of "
               "the iterations.",
               "'Redo last CEC' recomputes the CEC report of the last analysis with new settings without running the "
               "analysis again.",
               "'Last CEC Rpt' shows the last CEC report again.",
               "You cannot generate a CEC analysis during a batch run."}),
         cecTitle, plat::Buttons::OK, plat::Icon::Information);
}

}  // namespace peakrun40
