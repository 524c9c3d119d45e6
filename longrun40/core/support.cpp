/*
 * Fills the program state at start-up from the reference files, and holds the caption and help
 * texts. ChronicStartUp settles the program folder, then LoadChronicState reads the support list,
 * whose counts and file names steer the later readers, followed by the crop groups, the PAD layout
 * and the commodity files. That order is needed because the arrays are sized from those counts.
 * The readers mostly stop at the first problem with a message and return false; what was stored up
 * to then stays in the state, so a state that failed to load must not be used.
 */
#include "longrun40/core/support.h"

#include <algorithm>

#include "common/core/dietary/commodity_master.h"
#include "common/core/dietary/program_version.h"
#include "common/core/dietary/setup_file.h"
#include "common/core/dietary/support_list.h"
#include "common/core/folder_question.h"
#include "common/core/foodform_text.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace longrun40 {

namespace {

constexpr int kVersionMajor = 4;
constexpr int kVersionMinor = 0;
constexpr int kVersionRevision = 1;

// Ends the start-up with the fatal message of a support file that cannot be used.
bool fatalSupport(plat::Ui& ui, const std::string& file, const std::string& problem) {
  // The problem text is a clause that continues after the file name, such as "cannot be read",
  // without a full stop. The constant false lets a caller show the message and leave in one return
  // statement.
  ui.msg("Support file " + file + " " + problem + ".   Can't continue.", "Fatal error!",
         plat::Buttons::OK, plat::Icon::Critical);
  return false;
}

std::string lineNote(const plat::ItemReader& in) {
  return " (line " + std::to_string(in.lineNumber()) + ")";
}

// Call this straight after the failed read, as it describes the reader's present error and line.
// Every error other than NotANumber is worded as an early end.
std::string readProblem(const plat::ItemReader& in) {
  if (in.error() == plat::ItemReader::Error::NotANumber)
    return "holds text where a number is due" + lineNote(in);
  return "ends too early" + lineNote(in);
}

}  // namespace

std::string BuildProgramVersion() {
  return dietary::MakeProgramVersion(kVersionMajor, kVersionMinor, kVersionRevision);
}

// The fallback path lets the callers do without a case for a missing file: their open fails and
// they show their own message.
std::string ProgramFile(const ChronicState& s, const std::string& name) {
  if (auto found = plat::resolveExisting(name, s.ProgramFolder)) return *found;
  return plat::withSeparator(s.ProgramFolder) + plat::normalizePath(name);
}

// The folder found is not handed back. It becomes the current folder through changeCurrentFolder,
// and ChronicStartUp picks it up from there.
bool FindProgramFolder(plat::Ui& ui) {
  common::FolderQuestion q;
  q.markerFile = kSupportFileName;
  q.input.prompt = std::string("Can't find file ") + kSupportFileName +
                   " in default directory. Enter directory location of DREVVEZE or press cancel to end.";
  q.input.title = "Directory problem";
  q.input.defaultText = plat::withSeparator(plat::defaultFolder("c:\\DREV"));
  q.pathMessage = "Please include drive with DREV directory path (e.g., d:\\DREV)";
  q.pathIcon = plat::Icon::Exclamation;
  q.changeCurrentFolder = true;
  std::string folder = plat::currentFolder();
  return common::AskUntilFolderHolds(ui, q, folder);
}

// Each head leaves a bracket open that the return line closes, giving for example "... (ver. 4.01,
// X) " for version "4.01" and racFF "X".
std::string ChronicCaption(int surveyType, const std::string& version, const std::string& racFF) {
  std::string head;
  switch (surveyType) {
    case 0: head = "Drev-VEZE Chronic Analysis for CSFII 1994-96, 1998 (ver. "; break;
    case 1: head = "Drev-VEZE Chronic Analysis NHANES 1999-2006 1-day analysis (ver. "; break;
    case 2: head = "Drev-VEZE Chronic Analysis NHANES 2005-2010 2-day analysis (ver. "; break;
    default: return "";
  }
  return head + version + ", " + racFF + ") ";
}

// The list is read into a local object first, so a faulty list changes nothing in the state. The
// tests for missing files and for the set-up file come after the copying and can still return
// false with the state already filled.
bool ReadChronicSupportFile(ChronicState& s, plat::Ui& ui) {
  auto path = plat::resolveExisting(kSupportFileName, s.ProgramFolder);
  if (!path) {
    dietary::ShowSupportListMissing(ui, "Starting DREV-VEZE");
    return false;
  }
  using Step = dietary::SupportStep;
  dietary::SupportListRules rules;
  rules.seventhFileForCsfii = true;
  // Runs during the reading, at the steps it names. After its own message it returns false, which
  // comes back as Kind::Refused and therefore gets no second message below.
  rules.check = [&](Step step, const dietary::SupportList& l, int) {
    // Waits for the last index so that both are known when they are compared with 0.
    if (step == Step::IntakeLast && (l.IntakeFirst < 0 || l.IntakeLast < 0))
      return fatalSupport(ui, kSupportFileName, "gives a negative survey data file index");
    if (step != Step::PopulationCount) return true;
    // Both counts size arrays of count + 1 entries in LoadCommodityFiles, so a negative one has to
    // be stopped here.
    if (l.MaxCommodityIndex < 0 || l.FoodFormCount < 0)
      return fatalSupport(ui, kSupportFileName, "gives a negative commodity or food-form count");
    // The limit also fits the fixed display order for type 0, whose entries run to 33.
    const int columns = l.ConsumptionDatabase == 0 ? 33 : 24;
    if (l.PopulationCount < 1 || l.PopulationCount > columns)
      return fatalSupport(ui, kSupportFileName,
                          "names " + std::to_string(l.PopulationCount) +
                              " subpopulations; the mean consumption records hold 1 to " + std::to_string(columns));
    return true;
  };
  dietary::SupportList l;
  dietary::SupportFault fault;
  if (!dietary::ReadSupportList(*path, rules, l, fault)) {
    using Kind = dietary::SupportFault::Kind;
    const std::string at = " (line " + std::to_string(fault.line) + ")";
    switch (fault.kind) {
      case Kind::Refused: return false;
      case Kind::CannotOpen: return fatalSupport(ui, kSupportFileName, "cannot be read");
      case Kind::NotANumber: return fatalSupport(ui, kSupportFileName, "holds text where a number is due" + at);
      case Kind::OutOfRange: return fatalSupport(ui, kSupportFileName, "gives a value out of range" + at);
      // These two kinds bring their own wording in fault.reason, so no line number is added.
      case Kind::NotPlainText:
      case Kind::BrokenNameLine: return fatalSupport(ui, kSupportFileName, fault.reason);
      default: return fatalSupport(ui, kSupportFileName, "ends too early" + at);
    }
  }
  s.ConsumptionDatabase = l.ConsumptionDatabase;
  s.RacFFVersion = l.RacFFVersion;
  s.SurveyName = l.SurveyName;
  // The order must match entries 1 to 6 of SupportFiles, since the loop pairs them by position.
  // The same pointers serve the presence test further down.
  std::string* names[] = {&s.CropGroupFileName, &s.CommodityMasterFileName, &s.FoodFormFileName,
                          &s.CommodityOrderFileName, &s.CommodityMeanFileName, &s.FoodFormMeanFileName};
  for (int i = 0; i < 6; ++i) *names[i] = l.SupportFiles[i + 1];
  // This name is not in the list above, so its absence is not reported by the presence test.
  s.ExtraSupportFileName = l.SupportFiles[7];
  s.SurveyDataFirst = l.IntakeFirst;
  s.SurveyDataLast = l.IntakeLast;
  s.SurveyDataFilesA = std::move(l.DailyTotalFiles);
  s.SurveyDataFilesB = std::move(l.EatingOccasionFiles);
  // CommodityCount takes the highest commodity index, not the list's own CommodityCount, because
  // the commodity arrays are addressed by index. The list's count goes to CommodityOrderCount.
  s.CommodityCount = l.MaxCommodityIndex;
  s.CommodityOrderCount = l.CommodityCount;
  s.FoodFormCount = l.FoodFormCount;
  s.SubpopulationCount = l.PopulationCount;
  s.SubpopulationNames = std::move(l.PopulationNames);
  // Copied from the state, as the names have just been moved out of l.
  s.SubpopulationLabels = s.SubpopulationNames;

  // The missing files are collected first, so that one call can deal with them together.
  std::vector<std::string> missing;
  for (auto* n : names)
    if (!plat::fileExists(*n, s.ProgramFolder)) missing.push_back(*n);
  if (!dietary::CheckSupportFilesPresent(ui, missing)) return false;
  // ReadChronicSetupFile shows no message of its own. A missing and a refused set-up file are
  // therefore reported here, before it is called.
  if (!dietary::SetupFileExists(s.ProgramFolder)) {
    ui.msg(std::string("Can't find file ") + kSetupFileName +
               "in DREVVEZE folder. Run DREVVEZE and use File|Setup feature to create this file.",
           "Missing Set Up File", plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  if (const std::string refused = dietary::SetupFileRefusal(s.ProgramFolder); !refused.empty()) {
    ui.msg(refused + dietary::kSaveSetupFileAgain + "   Can't continue.",
           "Set Up File", plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  ReadChronicSetupFile(s);
  return true;
}

// The set-up file is read line by line, each line giving one item: an empty reserved
// line then stays in its place instead of letting the next line slide into it.
bool ReadChronicSetupFile(ChronicState& s) {
  // The items land in a local object first, so a failed read leaves the earlier settings in place.
  dietary::SetupValues v;
  if (!dietary::ReadSetupFile(s.ProgramFolder, kSetupFileName, v, dietary::SetupLineForm::FirstItem)) return false;
  s.ResidueFolder = v.SetupResidueFolder;
  s.SetupLinesPerPage = v.SetupLinesPerPage;
  s.SetupPercentileOrder = v.SetupPercentileOrder;
  s.SetupCompanyName = v.SetupCompanyName;
  s.SetupConsumptionFolder = v.SetupConsumptionFolder;
  s.SetupLine6 = v.SetupLine6;
  s.SetupPageBreaks = v.SetupPageBreaks;
  s.SetupLine8 = v.SetupLine8;
  s.SetupLine9 = v.SetupLine9;
  return true;
}

// The file holds three lists of digit texts, each with a title, a count and its entries, and then
// the crop groups. DescribeFoodForm later builds its wording from the three lists.
bool ReadChronicCropGroups(ChronicState& s, plat::Ui& ui) {
  const std::string& name = s.CropGroupFileName;
  plat::ItemReader in;
  if (!in.open(ProgramFile(s, name))) return fatalSupport(ui, name, "cannot be read");
  auto bad = [&]() { return fatalSupport(ui, name, readProblem(in)); };
  std::vector<std::string>* lists[] = {&s.FFDigit1Text, &s.FFDigit2Text, &s.FFDigit3Text};
  for (int l = 0; l < 3; ++l) {
    std::string title;
    int count = 0;
    // The title is read only to move past it.
    if (!in.readText(title) || !in.readInt(count)) return bad();
    // Tested before the count is used as a size, so a damaged number cannot ask for a negative or
    // huge table.
    if (count < 0 || count > 999) return fatalSupport(ui, name, "gives a digit list count of " + std::to_string(count) + lineNote(in));
    // The first list has room for digits 0 to 9 whatever its count, the others for 0 to count.
    // With a count of 4, digit 7 is accepted in the first list and refused in the second. Digits
    // the file does not list keep an empty text.
    int top = l == 0 ? 9 : count;
    lists[l]->assign(top + 1, "");
    for (int e = 0; e < count; ++e) {
      int digit = 0;
      std::string words;
      // Noted before the reads, because the reader may stand on a later line once the entry has
      // been taken in. That is why the message below does not use lineNote.
      const int line = in.lineNumber();
      if (!in.readInt(digit) || !in.readText(words)) return bad();
      if (digit < 0 || digit > top)
        return fatalSupport(ui, name,
                            "lists the digit " + std::to_string(digit) + " outside 0 to " + std::to_string(top) +
                                " (line " + std::to_string(line) + ")");
      (*lists[l])[digit] = words;
    }
  }
  if (!in.readInt(s.CropGroupCount)) return bad();
  if (s.CropGroupCount < 0 || s.CropGroupCount > 32767)
    return fatalSupport(ui, name, "gives a crop-group count of " + std::to_string(s.CropGroupCount));
  // One entry more than the count: groups start at 1, and entry 0 stands for all of them together.
  s.CropGroupFlag.assign(s.CropGroupCount + 1, 0);
  s.CropGroupName.assign(s.CropGroupCount + 1, "");
  s.CropGroupName[0] = "All crop groups";
  for (int g = 1; g <= s.CropGroupCount; ++g) {
    // The number in the file is read past and not compared; a group's number is its position in
    // the list.
    int ordinal = 0;
    if (!in.readInt(ordinal) || !in.readInt(s.CropGroupFlag[g]) || !in.readText(s.CropGroupName[g])) return bad();
  }
  return true;
}

// ProgramVersion must be set before the call, since the caption includes it. The caption and the
// display order also need the survey type, so the support list is read first.
bool LoadChronicSupportData(ChronicState& s, plat::Ui& ui) {
  if (!ReadChronicSupportFile(s, ui)) return false;
  std::string caption = ChronicCaption(s.ConsumptionDatabase, s.ProgramVersion, s.RacFFVersion);
  if (!caption.empty()) s.Caption = caption;
  if (!ReadChronicCropGroups(s, ui)) return false;
  // Populations keep their own order here. The fixed table for type 0 holds each number from 0 to
  // 33 once, with entry 14 being 25 and entry 15 being 14, and has 34 entries whatever
  // SubpopulationCount is.
  if (s.ConsumptionDatabase != 0) {
    s.DisplayOrder.assign(s.SubpopulationCount + 1, 0);
    for (int p = 1; p <= s.SubpopulationCount; ++p) s.DisplayOrder[p] = p;
  } else {
    static const int kType0Order[34] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 25, 14, 15,
                                        18, 19, 21, 23, 26, 16, 17, 20, 22, 24, 27, 28, 29, 30, 31, 32, 33};
    s.DisplayOrder.assign(std::begin(kType0Order), std::end(kType0Order));
  }
  return true;
}

// Both layouts end at the last column the support list check allows: 14 + 20 - 1 = 33 and 6 + 19 -
// 1 = 24. SubpopulationCount must already be known, and PAD values entered before are lost. While
// all are 0, checkstart refuses a run with PAD checked.
void SetPadLayout(ChronicState& s) {
  if (s.ConsumptionDatabase == 0) {
    s.PadPopulationCount = 20;
    s.PadFirstPopulation = 14;
  } else {
    s.PadPopulationCount = 19;
    s.PadFirstPopulation = 6;
  }
  s.PadValues.assign(s.SubpopulationCount + 1, 0.0f);
}

// Food-form codes are loaded first, then the commodity records that point into them by first
// record and count. Two further passes then check that these links are unambiguous.
bool LoadCommodityFiles(ChronicState& s, plat::Ui& ui) {
  dietary::FoodFormFile ff;
  if (!ff.open(ProgramFile(s, s.FoodFormFileName))) return fatalSupport(ui, s.FoodFormFileName, "cannot be read");
  if (const std::string fault = ff.lengthFault(); !fault.empty())
    return fatalSupport(ui, s.FoodFormFileName, "is damaged: " + fault);
  // A longer file is accepted; only the first FoodFormCount records are read.
  if (ff.count() < s.FoodFormCount)
    return fatalSupport(ui, s.FoodFormFileName,
                        "holds " + std::to_string(ff.count()) + " records, fewer than the " +
                            std::to_string(s.FoodFormCount) + " of the support list");
  // Record numbers start at 1, so entry 0 is a filler here and in the commodity arrays below.
  s.FFCode.assign(s.FoodFormCount + 1, 0);
  for (int r = 1; r <= s.FoodFormCount; ++r) s.FFCode[r] = ff.read(r).code;

  s.ComFFCount.assign(s.CommodityCount + 1, 0);
  s.ComFFFirst.assign(s.CommodityCount + 1, 0);
  s.ComCropGroupCode.assign(s.CommodityCount + 1, "");
  const std::string& master = s.CommodityMasterFileName;
  dietary::CommodityMasterFile cm;
  if (!cm.open(ProgramFile(s, master), dietary::CommodityMasterLayoutOf(s.ConsumptionDatabase)))
    return fatalSupport(ui, master, "cannot be read");
  if (const std::string fault = cm.lengthFault(); !fault.empty()) return fatalSupport(ui, master, "is damaged: " + fault);
  if (cm.count() < s.CommodityCount)
    return fatalSupport(ui, master,
                        "holds " + std::to_string(cm.count()) + " records, fewer than the " +
                            std::to_string(s.CommodityCount) + " of the support list");
  // The record each commodity's values come from (two records of one index: the later one).
  std::vector<long> recordOf(s.CommodityCount + 1, 0);
  for (int r = 1; r <= s.CommodityCount; ++r) {
    const dietary::CommodityMasterRecord c = cm.read(r);
    // The position r and the commodity index k may differ, and the arrays are filled at k. A
    // commodity without a record keeps the count 0 and an empty crop group code.
    const int k = c.index;
    if (k == 0) continue;
    std::string where = "record " + std::to_string(r);
    if (k < 0 || k > s.CommodityCount)
      return fatalSupport(ui, master,
                          where + " carries the commodity index " + std::to_string(k) + " outside 1 to " +
                              std::to_string(s.CommodityCount));
    const int count = c.foodFormCount, first = c.firstFoodForm;
    // With 100 food forms, first 98 and count 3 end at record 100 and pass, while count 4 would
    // reach 101 and is refused. With a count of 0 the first record is not looked at.
    if (count < 0 || (count > 0 && (first < 1 || first + count - 1 > s.FoodFormCount)))
      return fatalSupport(ui, master,
                          where + " gives food-form records outside 1 to " + std::to_string(s.FoodFormCount));
    s.ComFFCount[k] = count;
    s.ComFFFirst[k] = first;
    s.ComCropGroupCode[k] = plat::trimRight(c.cropGroupCode);
    recordOf[k] = r;
  }
  // Each food-form record belongs to one commodity, and each of a commodity's food forms has
  // a code of its own: a residue file's food-form line is matched by its commodity and code.
  const auto fatalKey = [&ui](const std::string& text) {
    ui.msg(text + "   Can't continue.", "Fatal error!", plat::Buttons::OK, plat::Icon::Critical);
    return false;
  };
  const std::string masterShown = plat::filePart(ProgramFile(s, master));
  // Needs a pass of its own: only after all records are read is it known which one counts for an
  // index. Claiming during the first pass would let a replaced record clash with its successor.
  dietary::CombinationClaims claims(s.FoodFormCount);
  for (int r = 1; r <= s.CommodityCount; ++r) {
    const int k = cm.read(r).index;
    // The first pass refused indexes above CommodityCount, so only those below 1 have to be kept
    // away from recordOf.
    if (k < 1 || recordOf[k] != r) continue;  // an empty record, or one a later record replaced
    if (!claims.claim(r, s.ComFFFirst[k], s.ComFFCount[k]))
      return fatalKey(dietary::CombinationClaimedTwiceText(masterShown, claims.clash()));
  }
  // Codes are compared within one commodity only; the same code under two commodities is allowed.
  for (int k = 1; k <= s.CommodityCount; ++k) {
    const dietary::FoodFormCodeRepeat repeat =
        dietary::FindRepeatedFoodFormCode(s.ComFFFirst[k], s.ComFFCount[k], [&s](int f) { return s.FFCode[f]; });
    if (repeat)
      return fatalKey(dietary::FoodFormCodeTwiceText(plat::filePart(ProgramFile(s, s.FoodFormFileName)), masterShown,
                                                     recordOf[k], repeat));
  }
  return true;
}

void DescribeFoodForm(const ChronicState& s, std::string& code, std::string& text) {
  // Must stay a separate statement before the next one: the call may rewrite code, and text has to
  // be built from the rewritten form.
  const std::string words = common::GetFoodFormText(code, s.FFDigit1Text, s.FFDigit2Text, s.FFDigit3Text);
  text = code + "-" + words;
}

bool ChronicStartUp(ChronicState& s, plat::Ui& ui) {
  if (!FindProgramFolder(ui)) return false;
  // Taken from the current folder, which the folder question has just changed to the one holding
  // the support list.
  s.ProgramFolder = plat::currentFolder();
  return LoadChronicState(s, ui);
}

// The version is set first for the caption, and the support data come before the PAD layout and
// the commodity files, which depend on their counts and names. The residue file name is cleared,
// so a reload starts without one.
bool LoadChronicState(ChronicState& s, plat::Ui& ui) {
  s.ProgramVersion = BuildProgramVersion();
  if (!LoadChronicSupportData(s, ui)) return false;
  ReadChronicSetupFile(s);
  SetPadLayout(s);
  s.ResidueFileName.clear();
  return LoadCommodityFiles(s, ui);
}

}  // namespace longrun40

namespace longrun40 {

// The first two boxes end with the question held in more, and only the answer No stops the series.
// The last box has just an OK button.
void ShowChronicHelp(plat::Ui& ui) {
  const std::string title = "DREV-VEZE Chronic Module -- Help";
  const std::string gap = "\r\n\r\n";
  const std::string more = std::string(24, ' ') + "Do you want to see more help messages?";
  const std::string box1 =
      "To start, click on 'File', 'Open Residue File' in the top menu bar; then select the residue file type you wish "
      "to use in the chronic analysis. You must close one residue file before you can open another." + gap +
      "The current path to the residue files is retrieved from the DREV set up file; the path can be changed in the "
      "residue file dialog box." + gap +
      "After the file is open, specify the toxicology endpoint(s) to be used (with value desired), and whether or not "
      "to use the second adjustement factor in the residue file for each food/foodform. " + gap +
      "Click on 'Run Analysis-Chronic Analysis' to compute the chronic analysis for all subpopulations "
      "(subpopulations checked on the right side of the screen only apply to commodity analyses). Then click on "
      "'Show Last Chronic Rpt' to display the report to screen." + gap + more;
  if (ui.msg(box1, title, plat::Buttons::YesNo, plat::Icon::Information) == plat::Answer::No) return;
  // The extensions CH10 and CC10 named here are the ones BuildReportPath appends, so the two must
  // be changed together.
  const std::string box2 =
      "For a Commodity Contribution analysis for specific subpopulations, click on the 'Complete' and/or 'Critical' "
      "task boxes as needed; then select the subpopulations to be included in this analysis. Click on 'Run "
      "Analysis-Commodity Analysis' on the main menu. Then press 'Show Last Commodity Rpt' to view report." + gap +
      "If you click on 'Critical Commodity Contribution Analysis' you must also select the minimum contribution at "
      "the food/foodform and crop group levels to be reported (these text boxes are only visible when the critical "
      "option is acivated)." + gap +
      "If you click on 'Save Reports to File' you must specify a filename (w/o extension). The reports generated will "
      "be saved to that file name in the same folder (directory) that the residue file is read from. (Extensions are "
      "automatically assigned: CH1 for residue file listings, CH10 for Chronic Analysis Report; CC10 for Commodity "
      "Contribution Report)" + gap + more;
  if (ui.msg(box2, title, plat::Buttons::YesNo, plat::Icon::Information) == plat::Answer::No) return;
  const std::string box3 =
      "Click on the toxicology endpoints to be used in the analysis; designated endpoints must have non-zero values. "
      "You can use both NOEL and RfD or NOEL and PAD, but you cannot use both RfD and PAD in the same analysis. Q* "
      "must always be used alone." + gap +
      "You can always View/Print/Save-to-disk the last Chronic Analysis or Commodity Contribution report generated "
      "(even from a previous session) by clicking on the corresponding button at the bottom of the screen." + gap +
      "The 'Run Comment' box at the bottom left allows you to modify any comment retrieved from the residue file or "
      "add a new comment. This comment is included in all report headers." + gap +
      "Click on 'File-Exit' to terminate this program and return to the main DREV program.";
  ui.msg(box3, title, plat::Buttons::OK, plat::Icon::Information);
}

}  // namespace longrun40
