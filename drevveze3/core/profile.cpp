#include "drevveze3/core/profile.h"

#include "common/core/dietary/older_setup_file.h"

namespace drevveze3 {

namespace {

using drevveze40::EditorKind;
using drevveze40::EditorProfile;

// The residue file report of the older windows: the header of the older build (80-character
// divider, "/" and the client-name switch after the stamp, no file version), every order
// position printed.  The NH window's columns are the current build's.
drevveze40::ResidueReportLayout olderReport() {
  drevveze40::ResidueReportLayout r;
  r.dividerLength = 80;
  r.programVersionColumn = 60;
  r.dateLineHasFileVersion = false;
  r.dateLineHasClientNameMode = true;
  r.skipEmptyOrderPositions = false;
  return r;
}

// The RGA window's report: 8-character codes, so the commodity table stands 2 columns
// further left than the NH window's; the water check runs first.
drevveze40::ResidueReportLayout rgaReport() {
  drevveze40::ResidueReportLayout r = olderReport();
  r.waterCheckFirst = true;
  r.codeHeading1 = "  RGA   ";
  r.codeHeading2 = "  Code  ";
  r.codeRule = "--------";
  r.cropColumn = 10;
  r.nameColumn = 15;
  r.residueColumn = 48;
  r.factor1Column = 60;
  r.factor2Column = 67;
  r.plainCommentColumn = 75;
  r.pointer1Column = 74;
  r.layout1CommentColumn = 79;
  r.foodFormLabelColumn = 17;
  r.fullCommentColumn = 11;
  r.wideResidueColumn = 21;
  r.wideFactor1Column = 32;
  r.wideFactor2Column = 39;
  r.pairHeadingColumn = 46;
  r.commodityCommentColumn = 11;
  r.foodFormCommentColumn = 13;
  r.pairColumns = {std::vector<int>{},
                   std::vector<int>{},
                   std::vector<int>{46, 50, 59, 63},
                   std::vector<int>{46, 50, 59, 63, 72, 76},
                   std::vector<int>{46, 50, 57, 61, 68, 72, 79, 83},
                   std::vector<int>{46, 50, 56, 60, 66, 70, 76, 80, 86, 90}};
  return r;
}

// The residue assignment grid of both older windows: the survey of the agency database
// named whatever the database, and the view's caption however long the file name.
void olderGrid(EditorProfile& p) {
  p.gridFoodFormNote = "Commodities with NFF=0 are not consumed in CSFII 1994-98.";
  p.gridNoFoodFormsMessage = "There are no foodforms available for this commodity in NFCS 94-98.";
  p.gridShortCaptionForLongNames = false;
}

EditorProfile makeRga() {
  EditorProfile p;
  olderGrid(p);
  p.report = rgaReport();
  p.dialogCaptionRule = drevveze40::DialogCaptionRule::FromSixthCharacter;
  p.dialogTwoLineHeadings = true;
  // Window boxes: a group and its subgroups exclude each other, and so do 1A/1B, 1C/1D
  // and 6A/6B.
  p.boxExclusions = {
      {6, {7, 8, 9, 10}}, {7, {6, 8}},   {8, {6, 7}},   {9, {6, 10}},  {10, {6, 9}},
      {13, {14, 15}},     {14, {13}},    {15, {13}},    {16, {17, 18}}, {17, {16}},
      {18, {16}},         {19, {20, 21, 22}}, {20, {19, 21}}, {21, {19, 20}}, {22, {19}},
      {24, {25, 26}},     {25, {24}},    {26, {24}},    {30, {31, 32}}, {31, {30}},
      {32, {30}},         {35, {36, 37}}, {36, {35}},   {37, {35}},
  };
  // The RGA window keeps "All crop groups" checked until the user clears it.
  p.allBoxFollowsFlaggedGroups = false;
  p.boxColumnStarts = {1, 19};
  p.windowBoxes = 38;
  p.boxCaptionsAtLoad = false;
  p.dialogRows = 38;
  p.dialogLeftRows = 18;
  p.dialogRowZeroAtFoot = false;
  p.dialogLeftGapAfter = 4;  // the five food-animal and "other" groups stand apart
  p.dialogExclusions = {
      {"1", {"1A", "1B", "1C", "1D"}}, {"1A", {"1", "1B"}}, {"1B", {"1", "1A"}}, {"1C", {"1", "1D"}},
      {"1D", {"1", "1C"}},             {"4", {"4A", "4B"}}, {"4A", {"4"}},       {"4B", {"4"}},
      {"5", {"5A", "5B"}},             {"5A", {"5"}},       {"5B", {"5"}},       {"6", {"6A", "6B", "6C"}},
      {"6A", {"6", "6B"}},             {"6B", {"6", "6A"}}, {"6C", {"6"}},       {"9", {"9A", "9B"}},
      {"9A", {"9"}},                   {"9B", {"9"}},       {"13", {"13A", "13B"}}, {"13A", {"13"}},
      {"13B", {"13"}},                 {"19", {"19A", "19B"}}, {"19A", {"19"}},  {"19B", {"19"}},
  };
  return p;
}

EditorProfile makeNh() {
  EditorProfile p;
  olderGrid(p);
  p.report = olderReport();
  p.dialogTwoLineHeadings = true;
  p.boxExclusions = {
      {2, {3, 4, 5, 6}},   {3, {2, 4}},       {4, {2, 3}},       {5, {2, 6}},       {6, {2, 5}},
      {8, {9, 10}},        {9, {8}},          {10, {8}},         {11, {12, 13}},    {12, {11}},
      {13, {11}},          {14, {15, 16}},    {15, {14}},        {16, {14}},        {17, {18, 19, 20}},
      {18, {17, 19}},      {19, {17, 18}},    {20, {17}},        {21, {22, 23, 24}}, {22, {21}},
      {23, {21, 24}},      {24, {21, 23}},    {25, {26, 27}},    {26, {25}},        {27, {25}},
      {28, {29, 30, 31}},  {29, {28}},        {30, {28}},        {31, {28}},        {33, {34, 35, 36}},
      {34, {33}},          {35, {33}},        {36, {33}},        {37, {38, 39, 40, 41, 42, 43, 44, 45}},
      {38, {37}},          {39, {37}},        {40, {37}},        {41, {37, 42, 43}}, {42, {37, 41, 43}},
      {43, {37, 41, 42}},  {44, {37, 45}},    {45, {37, 44}},    {49, {50, 51}},    {50, {49}},
      {51, {49}},          {52, {53, 54, 55}}, {53, {52}},       {54, {52}},        {55, {52}},
      {70, {71, 72}},      {71, {70}},        {72, {70}},
  };
  p.boxColumnStarts = {1, 26, 51};
  p.windowBoxes = 72;
  p.dialogRows = 72;
  p.dialogLeftRows = 36;
  p.dialogRowZeroAtFoot = false;
  // Not all mutual: 13F excludes 13C, 13C does not exclude 13F.
  p.dialogExclusions = {
      {"1", {"1A", "1B", "1C", "1D"}}, {"1A", {"1", "1B"}},  {"1B", {"1", "1A"}},  {"1C", {"1", "1D"}},
      {"1D", {"1", "1C"}},             {"3", {"3A", "3B"}},  {"3A", {"3"}},        {"3B", {"3"}},
      {"4", {"4A", "4B"}},             {"4A", {"4"}},        {"4B", {"4"}},        {"5", {"5A", "5B"}},
      {"5A", {"5"}},                   {"5B", {"5"}},        {"6", {"6A", "6B", "6C"}}, {"6A", {"6", "6B"}},
      {"6B", {"6", "6A"}},             {"6C", {"6"}},        {"8", {"8A", "8B", "8C"}}, {"8A", {"8"}},
      {"8B", {"8", "8C"}},             {"8C", {"8", "8B"}},  {"9", {"9A", "9B"}},  {"9A", {"9"}},
      {"9B", {"9"}},                   {"10", {"10A", "10B", "10C"}}, {"10A", {"10"}}, {"10B", {"10"}},
      {"10C", {"10"}},                 {"12", {"12A", "12B", "12C"}}, {"12A", {"12"}}, {"12B", {"12"}},
      {"12C", {"12"}},
      {"13", {"13A", "13B", "13C", "13D", "13E", "13F", "13G", "13H"}},
      {"13A", {"13"}},
      {"13B", {"13", "13C", "13D", "13E", "13F"}},
      {"13C", {"13", "13B"}},
      {"13D", {"13", "13B", "13E", "13F"}},
      {"13E", {"13", "13B", "13D", "13F"}},
      {"13F", {"13", "13B", "13C", "13D"}},
      {"13G", {"13", "13H"}},          {"13H", {"13", "13G"}},
      {"19", {"19A", "19B"}},          {"19A", {"19"}},      {"19B", {"19"}},
      {"20", {"20A", "20B", "20C"}},   {"20A", {"20"}},      {"20B", {"20"}},      {"20C", {"20"}},
      {"86", {"86A", "86B"}},          {"86A", {"86"}},      {"86B", {"86"}},
  };
  return p;
}

// Extension, dialog filters (open, save, new file) and format tags of a database.
struct DatabaseValues {
  const char *extension, *openFilter, *saveFilter, *newFileFilter, *plainTag, *listTag;
};

DatabaseValues valuesOf(int database) {
  switch (database) {
    case dietary::kCsfii9498:
      return {".R98", "Residue files (*.R98)|*.R98;*.r98", "Residue files (*.R98)|*.R98;r98",
              "Residue files (*.R98)|*.R98", "VEZE1", "VEZEMC1"};
    case dietary::kNhanesOneDay:
      return {".R1D", "Residue files (*.R1D)|*.R1D;*.r1d", "Residue files (*.R1D)|*.R1D;r1d",
              "Residue files (*.R1D)|*.r1d", "VEZE3", "VUDOVA3"};
    case dietary::kNhanesTwoDay:
      return {".R2D", "Residue files (*.R2D)|*.R2D;*.r2d", "Residue files (*.R2D)|*.R2D;r2d",
              "Residue files (*.R2D)|*.r2d", "VEZE3", "VUDOVA3"};
    default:  // no extension and no filter: the dialogs show every file
      return {"", "", "", "", "VEZE3", "VUDOVA3"};
  }
}

// The set-up frame's residue-folder picker: any database other than 0 and 1 shows the
// two-day files (unlike the editor's dialogs, which then show every file).
const char* residueFolderFilter(int database) {
  switch (database) {
    case dietary::kCsfii9498: return "Residue file path (*.R98)|*.R98;*.r98";
    case dietary::kNhanesOneDay: return "Residue file path (*.R1D)|*.R1D;*.r1d";
    default: return "Residue file path (*.R2D)|*.R2D;*.r2d";
  }
}

}  // namespace

const EditorProfile& drev3EditorProfile(EditorKind kind) {
  static const EditorProfile rga = makeRga();
  static const EditorProfile nh = makeNh();
  return kind == EditorKind::RGA ? rga : nh;
}

drevveze40::Profile drev3Profile(int consumptionDatabase) {
  using drevveze40::CommodityLoopBound;
  drevveze40::Profile p;
  const bool csfii = consumptionDatabase == dietary::kCsfii9498;
  p.ConsumptionDatabase = consumptionDatabase;
  p.commodityRecordLength = csfii ? 60 : 62;
  p.commodityCodeWidth = csfii ? 8 : 10;
  p.supportListHasVersionLine = false;
  p.supportListSeventhFileForCsfii = true;

  const DatabaseValues v = valuesOf(consumptionDatabase);
  p.residueExtension = v.extension;
  p.openFilter = v.openFilter;
  p.saveFilter = v.saveFilter;
  p.newFileFilter = v.newFileFilter;
  p.residueFolderFilter = residueFolderFilter(consumptionDatabase);
  p.tagStyle = drevveze40::TagStyle::Fixed;
  p.plainTag = v.plainTag;
  p.listTag = v.listTag;
  p.setupFileName = dietary::kOlderSetupFileName;
  p.setupFileKind = drevveze40::SetupFileKind::Older;
  p.folderQuestionName = "DREVVEZE";
  p.startedPrograms[0] = {"Longrun3", "Longrun3 is not available in the DREV folder.", "Chronic Launch Command"};
  p.startedPrograms[1] = {"Peakrun3", "Peakrun3 is not available in the DREV folder.", "Acute Launch Command"};
  p.startedPrograms[2] = {"Scriber.exe", "Scriber is not available in current path. Check path and correct in set up menu.",
                          "Scriber Launch Command"};

  if (csfii) {
    p.indirectWaterAllSourcesIndex = 533;
    p.indirectWaterComponentCodes = {"86021000", "86022000", "86023000", "86024000"};
    p.indirectWaterMessage =
        "Do not include 'WATER, INDIRECT, ALL SOURCES' (86020000) with 'WATER, INDIRECT, TAP' (86021000), "
        "'...BOTTLED' (86022000), '...OTHER' (86023000), ...SOURCE-NS' (86024000) in a single residue analysis "
        "file. File cannot be saved until this is corrected.";
  }
  p.editorExitUnloads = true;
  p.saveUpperCasesExtension = true;
  p.cropGroups = csfii ? &dietary::RgaCropGroupScheme() : &dietary::OlderNhCropGroupScheme();
  // The agency window and dialog have a box for each of up to 38 groups; the NH ones name
  // boxes 1 to 72 whatever the file says, so the NH file must define all 72.
  p.cropGroupsUpToScheme = csfii;
  p.editorKind = csfii ? EditorKind::RGA : EditorKind::NH;
  p.commodityLoopBound = csfii ? CommodityLoopBound::CommodityCount : CommodityLoopBound::MaxCommodityIndex;
  p.editor = &drev3EditorProfile(p.editorKind);
  // Compute Dist: the heading's numbers in the Str form, the reader's older texts, the
  // triangular order messages under their own title, the progress box left as it is.
  p.dist.headingNumbers = drevveze40::HeadingNumbers::Str;
  p.dist.rdfMessages = rdf::drev3Message;
  p.dist.triangularOrderTitle = "Triangular Distribution";
  p.dist.paretoShapeText = "Shape must be greater than 0. Fix and try again.";
  p.dist.paretoShapeTitle = "Pareto Distribution";
  p.dist.whiteProgressBox = false;
  return p;
}

}  // namespace drevveze3
