#include "peakrun40/core/acute_startup.h"

#include <optional>

#include "common/core/folder_question.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

constexpr int kVersionMajor = 4, kVersionMinor = 0, kVersionRevision = 2;
const char* const kCrLf = "\r\n";

// The number after the first "=" of a key line, as an Integer.
int keyValue(const std::string& line) {
  const size_t eq = line.find('=');
  const double v = plat::val(eq == std::string::npos ? std::string() : line.substr(eq + 1));
  return static_cast<int>(plat::roundHalfEven(v));
}

// Resolves a folder answer against the program folder; nothing when it does not exist.

void readFailure(plat::Ui& ui, const std::string& what, int line) {
  ui.msg("File " + std::string(kSupportFileName) + " cannot be read (" + what + ", line" + plat::strForm(line) +
             "). Can't continue.",
         "Starting DREV-VEZE", plat::Buttons::OK, plat::Icon::Critical);
}

}  // namespace

std::string MakeProgramVersion(int major, int minor, int revision) {
  return std::to_string(major) + "." + std::to_string(minor) + std::to_string(revision);
}

std::string BuildProgramVersion() { return MakeProgramVersion(kVersionMajor, kVersionMinor, kVersionRevision); }

std::string BuildEngineVersionText() {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision);
}

bool FindAcuteProgramFolder(AcuteSetupState& s, plat::Ui& ui) {
  if (s.ProgramFolder.empty()) s.ProgramFolder = plat::currentFolder();
  common::FolderQuestion q;
  q.markerFile = kSupportFileName;
  q.input = {std::string("Can't find file ") + kSupportFileName +
                 " in default directory. Enter directory location of DREVVEZE or press cancel to end.",
             "Directory problem", plat::defaultFolder("c:\\DREV\\")};
  q.pathMessage = "Please include drive with DREV directory path (e.g., d:\\DREV)";
  q.pathIcon = plat::Icon::Exclamation;
  return common::AskUntilFolderHolds(ui, q, s.ProgramFolder);
}

bool ReadAcuteSupportFile(AcuteSetupState& s, plat::Ui& ui) {
  const std::string path = s.programFile(kSupportFileName);
  if (!plat::fileExists(path)) {
    ui.msg(std::string("File ") + kSupportFileName +
               " is not located in the current directory, can't proceed without this file.",
           "Starting DREV-VEZE", plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  plat::ItemReader in;
  if (!in.open(path)) {
    readFailure(ui, "the file cannot be opened", 1);
    return false;
  }
  std::string line;
  auto keyLine = [&](const char* what, int& value) {
    if (!in.readLine(line)) {
      readFailure(ui, what, in.lineNumber());
      return false;
    }
    value = keyValue(line);
    return true;
  };
  int v = 0;
  if (!in.readLine(line)) {
    readFailure(ui, "first line", 1);
    return false;
  }
  if (!keyLine("database type", v)) return false;
  s.DatabaseType = static_cast<int16_t>(v);
  if (s.DatabaseType != 0 && s.DatabaseType != 2) {
    ui.msg("The consumption database type" + plat::strForm(v) + " named in " + kSupportFileName +
               " is not supported by this program. Only types 0 and 2 can be analysed. Can't continue.",
           "Starting DREV-VEZE", plat::Buttons::OK, plat::Icon::Critical);
    return false;
  }
  if (!in.readLine(s.RacFFVersion) || !in.readLine(s.SurveyName)) {
    readFailure(ui, "version and survey name", in.lineNumber());
    return false;
  }
  s.SupportDataFile = {};
  const int names = s.DatabaseType == 0 ? 7 : 6;
  for (int i = 1; i <= names; ++i) {
    if (!in.readText(s.SupportDataFile[i])) {
      readFailure(ui, "support data file names", in.lineNumber());
      return false;
    }
  }
  int first = 0, last = 0;
  if (!keyLine("first intake file number", first) || !keyLine("last intake file number", last)) return false;
  if (first < 0 || last < first || last > 999) {
    readFailure(ui, "intake file numbers", in.lineNumber() - 1);
    return false;
  }
  s.SupportListFirst = static_cast<int16_t>(first);
  s.SupportListLast = static_cast<int16_t>(last);
  for (auto* list : {&s.SupportListA, &s.SupportListB}) {
    list->assign(static_cast<size_t>(last) + 1, "");
    if (!in.readLine(line)) {
      readFailure(ui, "intake file names", in.lineNumber());
      return false;
    }
    for (int n = first; n <= last; ++n) {
      if (!in.readText((*list)[n])) {
        readFailure(ui, "intake file names", in.lineNumber());
        return false;
      }
    }
  }
  int counts[4] = {0, 0, 0, 0};
  const char* what[4] = {"highest commodity index", "commodity count", "food-form count", "number of populations"};
  for (int i = 0; i < 4; ++i)
    if (!keyLine(what[i], counts[i])) return false;
  if (counts[0] < 1 || counts[0] > 32767 || counts[2] < 1 || counts[2] > 32767 || counts[3] < 1 ||
      counts[3] > 32000) {
    readFailure(ui, "counts out of range", in.lineNumber());
    return false;
  }
  s.MaxCommodityIndex = counts[0];
  s.CommodityCount = counts[1];
  s.FoodFormCount = counts[2];
  s.StandardPopulationCount = static_cast<int16_t>(counts[3]);
  SizePopulationTables(s);
  for (int i = 1; i <= s.StandardPopulationCount; ++i) {
    if (!in.readText(s.StandardPopulationNames[i])) {
      readFailure(ui, "population names", in.lineNumber());
      return false;
    }
  }

  // Support data files 1 to 6 must stand in the program folder (an empty name is none).
  std::string missing;
  for (int i = 1; i <= 6; ++i) {
    const std::string& name = s.SupportDataFile[i];
    if (!name.empty() && !plat::fileExists(name, s.ProgramFolder)) missing += " " + name;
  }
  if (!missing.empty()) {
    ui.msg("The following support file(s) are missing from the DREV directory: " + missing + ".   Can't continue.",
           "Fatal error!", plat::Buttons::OK, plat::Icon::Critical);
    return false;
  }
  if (!plat::fileExists(kSetupFileName, s.ProgramFolder)) return CheckAcuteSetupFile(s, ui);
  return true;
}

bool CheckAcuteSetupFile(const AcuteSetupState& s, plat::Ui& ui) {
  if (plat::fileExists(kSetupFileName, s.ProgramFolder)) return true;
  ui.msg(std::string("Can't find file ") + kSetupFileName +
             "in DREVVEZE folder. Run DREVVEZE and use File|Setup feature to create this file.",
         "Missing Set Up File", plat::Buttons::OK, plat::Icon::Information);
  return false;
}

void ApplyDatabaseSettings(AcuteSetupState& s) {
  if (s.DatabaseType == 0) {
    s.PadRowCount = 20;
    s.FirstPadPopulation = 14;
    s.BatchFileExtension = "B98";
    s.ResidueFileExtension = "R98";
  } else {
    s.PadRowCount = 19;
    s.FirstPadPopulation = 6;
    s.BatchFileExtension = s.DatabaseType == 2 ? "B10" : "";
    s.ResidueFileExtension = s.DatabaseType == 2 ? "R10" : "";
  }
}

bool LoadAcuteStartUpState(AcuteSetupState& s, plat::Ui& ui) {
  s.ProgramVersion = BuildProgramVersion();
  if (!ReadAcuteSupportFile(s, ui)) return false;
  ApplyDatabaseSettings(s);
  s.RedoCecAvailable = 0;
  s.CumulativeRdfs = 0;
  s.CustomDemographics = {};
  s.CustomDefinitionComplete = {};
  s.CustomPAD = {};
  s.SavedCustomNames = {};
  s.RegionNames = {"", "North East", "North Central", "South", "West"};
  SizePopulationTables(s);
  return true;
}

std::string AcuteCaption(const AcuteSetupState& s) {
  return "DREV-VEZE Acute Analysis (" + s.ProgramVersion + ", " + s.RacFFVersion + ") " + s.SurveyName;
}

bool ReadDietarySetupValues(AcuteSetupState& s) {
  std::string text;
  auto path = plat::resolveExisting(kSetupFileName, s.ProgramFolder);
  if (!path || !plat::readWholeFile(*path, text)) return false;
  std::vector<std::string> lines = plat::splitLines(text);
  auto at = [&](size_t n) { return n <= lines.size() ? lines[n - 1] : std::string(); };
  const std::string folder = at(1);
  s.WorkingFolder = folder.empty() ? folder : plat::withSeparator(folder);
  s.SetupConsumptionFolder = at(5);
  s.SetupLine6 = at(6);
  s.SetupPageBreaks = at(7);
  s.SetupLine8 = at(8);
  s.SetupLine9 = at(9);
  s.SetupPrintComments = lines.size() >= 10 ? at(10) : "";
  return true;
}

bool LocateDietarySetupFile(AcuteSetupState& s, plat::Ui& ui) {
  common::FolderQuestion q;
  q.markerFile = kSetupFileName;
  q.input = {std::string("Can't find ") + kSetupFileName +
                 " file in current directory. Enter directory location of \\DREV or press cancel to end.",
             "Directory problem", plat::defaultFolder("\\DREV")};
  q.invalidIcon = plat::Icon::None;
  if (!common::AskUntilFolderHolds(ui, q, s.ProgramFolder)) return false;
  return ReadDietarySetupValues(s);
}

void ShowAcuteHelp(const AcuteSetupState& s, plat::Ui& ui) {
  const std::string gap = std::string(kCrLf) + kCrLf;
  auto page = [&](std::initializer_list<std::string> paragraphs) {
    std::string text;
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
  ui.msg(page({"'Suppress CEC warning' leaves out the warning shown when CEC records can only be kept for part of "
               "the iterations.",
               "'Redo last CEC' recomputes the CEC report of the last analysis with new settings without running the "
               "analysis again.",
               "'Last CEC Rpt' shows the last CEC report again.",
               "You cannot generate a CEC analysis during a batch run."}),
         cecTitle, plat::Buttons::OK, plat::Icon::Information);
}

}  // namespace peakrun40
