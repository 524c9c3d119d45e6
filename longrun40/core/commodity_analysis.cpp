/*
 * Builds the commodity contribution reports: how much of a subpopulation's chronic exposure comes
 * from each crop group, food and food form. RunCommodityAnalysis computes the exposure first, then
 * assigns commodities to crop groups, and only then has CommodityRun write the text into a
 * PrintWriter, which is saved to the temporary file and, if asked, to a second path. CommodityRun
 * walks the subpopulations that have a task code and writes a complete report, a critical report
 * or both. Its steps share the state's ReportLineCount, so a step that prints lines must also
 * count them or the page breaks drift. The endpoint code selects the table heads, the columns and
 * the dose that percentages refer to.
 */
#include "longrun40/core/commodity_analysis.h"

#include <algorithm>

#include "longrun40/core/chronic_report.h"
#include "longrun40/core/cropgroup_schemes.h"
#include "longrun40/core/exposure.h"
#include "longrun40/core/report_text.h"
#include "longrun40/core/support.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace longrun40 {

namespace {

// The headings of the two table heads, by endpoint code and PAD.
enum Heading { kRfd, kPad, kNoel, kMoeRfd, kMoePad, kRisk };

// Column heads of the critical report: three lines and the rule, by heading.
constexpr const char* kColumnHeads[6][4] = {
    {"Crop group                               ----------Exposure Analysis--------",
     "   Food                                     mg/kg     % of Total   Percent ",
     "      Foodform                           body wt/day   Exposure    of RfD  ",
     "--------------------------------------   -----------  ----------  ----------"},
    {"Crop group                               ----------Exposure Analysis--------",
     "   Food                                     mg/kg     % of Total   Percent ",
     "      Foodform                           body wt/day   Exposure    of PAD  ",
     "--------------------------------------   -----------  ----------  ----------"},
    {"Crop group                          ------------ Exposure Analysis -----------",
     "   Food                                mg/kg   |% of Total| Percent | Margin  ",
     "      Foodform                      body wt/day| Exposure | of NOEL |of Exposr",
     "----------------------------------  -----------|----------|-------- |---------"},
    {"Crop group                          ------------ Exposure Analysis -----------",
     "   Food                                mg/kg   |% of Total|Margin of| Percent ",
     "      Foodform                      body wt/day| Exposure |Exposure |  of RfD ",
     "----------------------------------  -----------|----------|---------|---------"},
    {"Crop group                          ------------ Exposure Analysis -----------",
     "   Food                                mg/kg   |% of Total|Margin of| Percent ",
     "      Foodform                      body wt/day| Exposure |Exposure |  of PAD ",
     "----------------------------------  -----------|----------|---------|---------"},
    {"Crop group                               -----------Exposure analysis----------",
     "   Food                                     mg/kg   | % of Total| Lifetime Risk",
     "      Foodform                           body wt/day|  Exposure |(Q*=",
     "--------------------------------------   -----------|-----------|--------------"},
};
// Food table heads of the complete report: five lines and the subtotal rule, by heading.
constexpr const char* kFoodHeads[6][6] = {
    {"                                                          Exposure Analysis    ",
     "                                                        -----------------------",
     "                                Residue     Adjustment     mg/kg     Percent of",
     "       Food Name                 (ppm)       Factors    body wt/day     RfD    ",
     "----------------------------  ----------  ------------- -----------  ----------",
     "                                                        -----------  ----------"},
    {"                                                          Exposure Analysis    ",
     "                                                        -----------------------",
     "                                Residue     Adjustment     mg/kg     Percent of",
     "       Food Name                 (ppm)       Factors    body wt/day     PAD    ",
     "----------------------------  ----------  ------------- -----------  ----------",
     "                                                        -----------  ----------"},
    {"                                                         Exposure Analysis",
     "                                                   ----------------------------",
     "                           residue   Adjustment       mg/kg   |Percent| Margin ",
     "       Food name            (ppm)     Factors      body wt/day|of NOEL|of Expsr",
     "------------------------- ---------- ------------- -----------|-------|--------",
     "                                                   ----------- ------- --------"},
    {"                                                         Exposure Analysis",
     "                                                   ----------------------------",
     "                            Residue    Adjustment      mg/kg  |Margin of| Perc.",
     "       Food name             (ppm)      Factors    body wt/day|Exposure |of RfD",
     "------------------------- ---------- ------------- -----------|---------|------",
     "                                                   ----------- -------- -------"},
    {"                                                         Exposure Analysis",
     "                                                   ----------------------------",
     "                            Residue    Adjustment      mg/kg  |Margin of| Perc.",
     "       Food name             (ppm)      Factors    body wt/day|Exposure |of PAD",
     "------------------------- ---------- ------------- -----------|---------|------",
     "                                                   ----------- -------- -------"},
    {"                                                          Exposure analysis",
     "                                                      -------------------------",
     "                               Residue   Adjustment      mg/kg    Lifetime risk",
     "       Food name                (ppm)      Factors    body wt/day (Q*=",
     "---------------------------- ---------- ------------- ----------- -------------",
     "                                                      ----------- -------------"},
};

// The column layouts of the rows: percent of a dose ("R", "P"), percent of the NOEL and
// margin of exposure ("N"), margin of exposure and percent of a dose ("NR", "NP"),
// lifetime risk ("Q" and any other code).
enum class Layout { Dose, Noel, MoeDose, Risk };

// Falls through to Risk for "Q" and for any code not named here, as headingOf does with kRisk, so
// columns and heads stay matched. A new code has to be added to both functions.
Layout layoutOf(const std::string& code) {
  if (code == "R" || code == "P") return Layout::Dose;
  if (code == "N") return Layout::Noel;
  if (code == "NR" || code == "NP") return Layout::MoeDose;
  return Layout::Risk;
}

// A PAD code takes the PAD heading only when the subpopulation has a PAD above 0; otherwise it
// takes the RfD heading. dose() makes the same choice, so the heading names the dose that the
// percentages were really divided by.
Heading headingOf(const std::string& code, float pad) {
  if (code == "R") return kRfd;
  if (code == "P") return pad > 0 ? kPad : kRfd;
  if (code == "N") return kNoel;
  if (code == "NR") return kMoeRfd;
  if (code == "NP") return pad > 0 ? kMoePad : kMoeRfd;
  return kRisk;
}

constexpr float kMillion = 1000000.0f;
const std::string kDashes(79, '-');

// Multiplies and divides in double and narrows once at the end. For example, part 0.125 of whole
// 0.5 gives 25. The whole is not tested for zero here.
float percentOf(float part, float whole) { return plat::toSingle(static_cast<double>(part) * 100 / whole); }

// n blanks and the label, n = 39 - half its length rounded to even, at least 0.
std::string centred(const std::string& label) {
  // A half is rounded to the even number: a label of 13 characters gives 39 - 6.5 = 32.5 and so 32
  // blanks, one of 15 gives 31.5 and also 32. Labels longer than 78 characters would give a
  // negative count, which the next line raises to 0 before it is converted to an unsigned size.
  const long long n = plat::roundHalfEven(39 - static_cast<double>(label.size()) / 2);
  return std::string(static_cast<std::size_t>(std::max(n, 0LL)), ' ') + label;
}

// Sums over the rows of a crop group (or the listed crop groups).
struct Sums {
  // The percentages are added up row by row beside the exposure, not derived from the summed
  // exposure. writePopulationTotal fills this struct by position, so the order of the fields
  // matters.
  float exposure = 0;
  float dosePercent = 0;
  float noelPercent = 0;
};

// The writer of one run's reports: the working values shared by the report steps.
class CommodityRun {
 public:
  // The layout is fixed here, while the headings and dose() read EndpointCode again at each use.
  // The code must therefore be set before construction and stay unchanged until WriteAll returns.
  CommodityRun(ChronicState& s, plat::PrintWriter& out) : s_(s), out_(out), layout_(layoutOf(s.EndpointCode)) {}

  // Goes through the display positions from 1 and sets SubpopulationPosition and DataColumn, on
  // which the report steps below depend. Positions with no task code, or with no valid exposure
  // column, are passed over without output.
  void WriteAll() {
    const int count = s_.SubpopulationCount;
    for (SubpopulationPosition = 1; SubpopulationPosition <= count; ++SubpopulationPosition) {
      const std::string task = SubpopulationPosition < static_cast<int>(s_.CommodityTaskCodes.size())
                                   ? s_.CommodityTaskCodes[SubpopulationPosition]
                                   : std::string();
      if (task != "A" && task != "B" && task != "C") continue;
      if (SubpopulationPosition >= static_cast<int>(s_.DisplayOrder.size())) continue;
      // The display position and the data column are different numberings: labels, PADs and task
      // codes go by position, exposures and mean consumption by column.
      DataColumn = s_.DisplayOrder[SubpopulationPosition];
      if (DataColumn < 1 || DataColumn >= static_cast<int>(s_.SubpopulationExposure.size())) continue;
      // "A" asks for the complete report, "B" for the critical one and "C" for both, the complete
      // one first.
      if (task == "A" || task == "C") WriteCompleteContribution();
      if (task == "B" || task == "C") WriteCriticalContribution();
    }
  }

 private:
  // ---- Page layout ----

  void FinishPage() {
    // Fills the page with blank lines up to four short of its length. With 60 lines per page and
    // 50 used, k runs from 51 to 56 and six blank lines are written; from 56 used lines on, none
    // are.
    for (int k = s_.ReportLineCount + 1; k <= s_.SetupLinesPerPage - 4; ++k) out_.endl();
    // Counted even when page breaks are off and no number is printed. RunCommodityAnalysis sets it
    // to 0, so the first finished page is number 1, and the numbering runs on across
    // subpopulations and report kinds.
    ++s_.PageNumber;
    if (s_.SetupPageBreaks == "Y") {
      out_.line(std::string(38, ' ') + plat::printForm(s_.PageNumber));
      out_.line("\f");
    } else {
      out_.endl();
    }
    // The count restarts at 1, not 0, so the limits tested later are measured from there.
    s_.ReportLineCount = 1;
  }

  // Explains the margin column, so it is written only for the two layouts that have one. It must
  // come before FinishPage, which uses the raised line count to fill the page.
  void WriteMoeFootnote() {
    if (layout_ != Layout::Noel && layout_ != Layout::MoeDose) return;
    out_.endl();
    out_.line("1. Margin of Exposure = NOEL / Dietary Exposure");
    s_.ReportLineCount += 2;
  }

  // Takes seven lines: the blank line and the name counted here, and five more counted by
  // WriteCommodityFoodHeader. The caller must set or clear HeadSuffix first.
  void WriteCropGroupHead() {
    out_.endl();
    out_.line("Crop Group = " + s_.CropGroupName[CropGroupNumber] + HeadSuffix);
    s_.ReportLineCount += 2;
    WriteCommodityFoodHeader(s_.EndpointCode, s_.FoodHeaderRule, s_.ReportLineCount, SubpopulationPosition);
  }

  void WriteColumnHead() {
    WriteCommodityColumnHeader(s_.EndpointCode, s_.ColumnHeaderRule, s_.EndpointQStar, s_.ReportLineCount,
                               SubpopulationPosition);
  }

  // Writes six lines: a blank, three heading lines, the rule and another blank. The rule is also
  // handed back through the parameter, because closeCriticalGroup prints it again between a crop
  // group's rows and its total.
  void WriteCommodityColumnHeader(const std::string& code, std::string& rule, float qStar, int& lineCount,
                                  int position) {
    const Heading heading = headingOf(code, padOf(position));
    const auto& lines = kColumnHeads[heading];
    out_.endl();
    out_.line(lines[0]);
    out_.line(lines[1]);
    out_.text(lines[2]);
    // The risk heading's third line ends with an open "(Q*=", which is completed here with the
    // value and the closing bracket.
    if (heading == kRisk) out_.text(plat::strForm(qStar) + ")");
    out_.endl();
    rule = lines[3];
    out_.line(rule);
    out_.endl();
    lineCount += 6;
  }

  // Prints the first five strings of the heading and keeps the sixth for writeSubtotal, which
  // prints it above the crop group's subtotal. So a head must have been written before a subtotal.
  void WriteCommodityFoodHeader(const std::string& code, std::string& rule, int& lineCount, int position) {
    const Heading heading = headingOf(code, padOf(position));
    const auto& lines = kFoodHeads[heading];
    for (int n = 0; n < 5; ++n) {
      out_.text(lines[n]);
      if (n == 3 && heading == kRisk) out_.text(plat::strForm(s_.EndpointQStar) + ")");
      out_.endl();
    }
    rule = lines[5];
    lineCount += 5;
  }

  // ---- Values ----

  float padOf(int position) const {
    // A position without an entry counts as PAD 0, which makes both headingOf and dose() fall back
    // to the RfD.
    return position >= 0 && position < static_cast<int>(s_.PadValues.size()) ? s_.PadValues[position] : 0.0f;
  }
  float dose() const {
    const std::string& code = s_.EndpointCode;
    const float pad = padOf(SubpopulationPosition);
    return (code == "P" || code == "NP") && pad > 0 ? pad : s_.EndpointRfd;
  }
  // Zero exposure gives 0 instead of a division by zero, and the column writers take a margin of 0
  // as the sign for "no exposure". For example, a NOEL of 10 and an exposure of 0.5 give a margin
  // of 20.
  float moeOf(float exposure) const {
    return exposure == 0 ? 0.0f : plat::toSingle(static_cast<double>(s_.EndpointNoel) / exposure);
  }
  float riskOf(float exposure) const { return plat::toSingle(static_cast<double>(exposure) * s_.EndpointQStar); }
  float total() const { return s_.SubpopulationExposure[DataColumn]; }
  // Divides by the subpopulation's total, so it may be used only when that is not 0.
  // WriteCriticalContribution, from which its uses start, returns early for a zero total.
  float shareOf(float exposure) const { return percentOf(exposure, total()); }

  // Adds a row's exposure and the percentages its layout prints to a crop group's sums.
  void addRow(Sums& sums, float exposure) const {
    // Each addition is done in double and narrowed back to single, so the sums carry
    // single-precision rounding at every row and can depend on the order of the rows. A percentage
    // that the layout does not print stays 0.
    sums.exposure = plat::toSingle(static_cast<double>(sums.exposure) + exposure);
    if (layout_ == Layout::Dose || layout_ == Layout::MoeDose)
      sums.dosePercent = plat::toSingle(static_cast<double>(sums.dosePercent) + percentOf(exposure, dose()));
    if (layout_ == Layout::Noel || layout_ == Layout::MoeDose)
      sums.noelPercent =
          plat::toSingle(static_cast<double>(sums.noelPercent) + percentOf(exposure, s_.EndpointNoel));
  }

  // Element 0 holds the number of groups and elements 1 to 3 their numbers; the second test keeps
  // n inside the four-element array. A commodity in two groups matches both and is written, with
  // its full exposure, under each, so subtotals need not add up to the population total.
  bool inGroup(int i, int g) const {
    const auto& row = s_.CommodityCropGroups[i];
    for (int n = 1; n <= row[0] && n <= 3; ++n)
      if (row[n] == g) return true;
    return false;
  }

  std::string foodFormText(int f) const {
    std::string code = std::to_string(s_.Residue.ResidueFoodFormCode[f]), text;
    DescribeFoodForm(s_, code, text);
    return text;
  }

  std::string foodName(int i) const {
    return s_.Residue.ResidueCommodityName[i] + " (" + s_.Residue.ResidueCommodityCode[i] + "):";
  }

  // WriteChronicReportHeader counts its own lines, but the title and the subpopulation label are
  // not counted here. Both callers include these two in the number they add afterwards.
  void writeHead(const char* title) {
    WriteChronicReportHeader(s_, out_, 1, s_.ReportLineCount, SubpopulationPosition);
    out_.line(title);
    out_.line(centred(s_.SubpopulationLabels[SubpopulationPosition]));
  }

  // ---- Complete report ----

  void WriteCompleteContribution() {
    s_.ReportLineCount = 0;
    writeHead("                 Complete commodity contribution analysis for ");
    out_.line(kDashes);
    s_.ReportLineCount += 3;
    const int lpp = s_.SetupLinesPerPage;
    const int groups = s_.CropGroupCount;
    for (CropGroupNumber = 1; CropGroupNumber <= groups; ++CropGroupNumber) {
      const int members = s_.CropGroupMembers[CropGroupNumber][1];
      if (members == 0) continue;
      if (s_.ReportLineCount >= lpp - 17) FinishPage();
      Sums group;
      bool headPending = true;
      int written = 0;
      // Starts at the group's first member and stops once as many members have been written as the
      // group has, so the records behind the last member are not searched.
      for (int i = s_.CropGroupMembers[CropGroupNumber][2];
           i <= s_.Residue.ResidueCommodityCount && written < members; ++i) {
        if (!inGroup(i, CropGroupNumber)) continue;
        // Tested only after the group's first commodity, because the first one writes the head
        // itself. On the new page the head is repeated with the suffix, so that the rows still
        // stand under their crop group.
        if (written > 0 && s_.ReportLineCount >= lpp - 6) {
          FinishPage();
          HeadSuffix = " (continued)";
          WriteCropGroupHead();
        }
        ++written;
        if (s_.Residue.ResidueCommodityFFCount[i] == 0)
          writeCompleteCommodity(i, group, headPending);
        else
          writeCompleteFoodForms(i, group, headPending);
      }
      writeSubtotal(group);
    }
    out_.endl();
    writePopulationTotal();
    out_.line(kDashes);
    s_.ReportLineCount += 3;
    WriteMoeFootnote();
    FinishPage();
  }

  void writeCompleteCommodity(int i, Sums& group, bool& headPending) {
    const ResidueTables& t = s_.Residue;
    if (headPending) {
      HeadSuffix.clear();
      WriteCropGroupHead();
      headPending = false;
    }
    const float e = RowExposure(s_, i, 0, DataColumn);
    addRow(group, e);
    out_.line(foodName(i));
    out_.text("   FoodForm N/S");
    writeCompleteColumns(t.ResidueCommodityPpm[i], t.ResidueCommodityFactor1[i], t.ResidueCommodityFactor2[i], e,
                         false);
    s_.ReportLineCount += 2;
  }

  void writeCompleteFoodForms(int i, Sums& group, bool& headPending) {
    const ResidueTables& t = s_.Residue;
    const int n = t.ResidueCommodityFFCount[i], lpp = s_.SetupLinesPerPage;
    if (headPending) {
      // Keeps a food and its food forms on one page where they fit, by counting the n rows before
      // any is written. In the branch below, with 60 lines per page, 50 used and 4 food forms, 50
      // + 4 reaches 54 and the page is finished first.
      if (s_.ReportLineCount + n + 1 >= lpp - 6) FinishPage();
      HeadSuffix.clear();
      WriteCropGroupHead();
      headPending = false;
    } else if (s_.ReportLineCount + n >= lpp - 6) {
      FinishPage();
      HeadSuffix = " (continued)";
      WriteCropGroupHead();
    }
    out_.line(foodName(i));
    ++s_.ReportLineCount;
    // The food forms of a commodity stand next to each other in the tables, from its first line
    // on, so a start and a count are enough to find them.
    for (int f = t.ResidueCommodityFFFirst[i]; f < t.ResidueCommodityFFFirst[i] + n; ++f) {
      const float e = RowExposure(s_, i, f, DataColumn);
      addRow(group, e);
      out_.text("   " + foodFormText(f));
      writeCompleteColumns(t.ResidueFoodFormPpm[f], t.ResidueFoodFormFactor1[f], t.ResidueFoodFormFactor2[f], e,
                           true);
      ++s_.ReportLineCount;
    }
  }

  // Residue, factors and the exposure columns of one row of the complete report.
  void writeCompleteColumns(float ppm, float f1, float f2, float e, bool foodFormRow) {
    // Indexed by the numeric value of Layout, so the order of the enum and of this table must
    // agree. The exposure column follows 26 columns later, at 57, 52, 52 and 55; writeTotalColumns
    // has these numbers written out and must be changed along with the table.
    static constexpr int kResidueTab[] = {31, 26, 26, 29};  // by Layout
    const int at = kResidueTab[static_cast<int>(layout_)];
    out_.tab(at).text(Pictured(ppm, "###.######"));
    out_.tab(at + 12).text(Pictured(f1, "##.###"));
    out_.tab(at + 19).text(Pictured(f2, "##.###"));
    const int exposureTab = at + 26;
    const float moe = moeOf(e);
    // A row without exposure leaves the switch before anything is printed, and the test after the
    // switch then writes the "no exposure" text in the exposure column. Both tests must use the
    // same condition, or a row would get neither or both.
    switch (layout_) {
      case Layout::Dose:
        if (e == 0) break;
        out_.tab(exposureTab).text(Pictured(e, "###.#######"));
        out_.tab(70).text(Pictured(percentOf(e, dose()), "###,###.#") + "%");
        break;
      case Layout::Noel:
        if (moe == 0) break;
        out_.tab(exposureTab).text(Pictured(e, "###.#######"));
        out_.tab(64).text(Pictured(percentOf(e, s_.EndpointNoel), "####.#") + "%");
        writeCompleteMoe(moe, 73);
        break;
      case Layout::MoeDose:
        if (moe == 0) break;
        out_.tab(exposureTab).text(Pictured(e, "###.#######"));
        writeCompleteMoe(moe, 65);
        out_.tab(73).text(Pictured(percentOf(e, dose()), "####.#") + "%");
        break;
      case Layout::Risk:
        if (e == 0) break;
        out_.tab(exposureTab).text(Pictured(e, "###.#######"));
        out_.tab(70).text(ScientificUnder(riskOf(e), "###.######"));
        break;
    }
    const bool none = (layout_ == Layout::Dose || layout_ == Layout::Risk) ? e == 0 : moe == 0;
    if (none)
      out_.tab(exposureTab).text(foodFormRow && layout_ == Layout::MoeDose ? "  no exposure using survey"
                                                                            : "  no exposure");
    out_.endl();
  }

  // A margin of exposure at column `at`, or ">1000000" one column before it.
  void writeCompleteMoe(float moe, int at) {
    // The replacement text has eight characters and the picture seven, hence the start one column
    // earlier. The picture has room for six digits only, so a margin of one million would not fit
    // it.
    if (moe >= kMillion)
      out_.tab(at - 1).text(">1000000");
    else
      out_.tab(at).text(Pictured(moe, "###,###"));
  }

  void writeSubtotal(const Sums& group) {
    out_.line(s_.FoodHeaderRule);
    out_.text("       Crop group subtotal");
    writeTotalColumns(group, false);
    s_.ReportLineCount += 2;
  }

  // Uses the exposure computed for the subpopulation, not the sum of the crop-group subtotals. It
  // therefore includes commodities that belong to no crop group and counts a commodity of several
  // groups once.
  void writePopulationTotal() {
    out_.text("     Population subgroup total");
    const float e = total();
    Sums all{e, percentOf(e, dose()), percentOf(e, s_.EndpointNoel)};
    writeTotalColumns(all, true);
  }

  // The columns of a crop-group subtotal or of the population total (which differ in
  // where they say that there is no exposure and where ">1000000" goes under "NR"/"NP").
  void writeTotalColumns(const Sums& sums, bool population) {
    const float e = sums.exposure, moe = moeOf(e);
    const bool none = (layout_ == Layout::Dose || layout_ == Layout::Risk) ? e == 0 : moe == 0;
    // A total without exposure still ends its line, so the caller's line count holds. Under the
    // Dose layout, and for a subtotal under the Noel layout, nothing follows the label.
    if (none) {
      if (layout_ == Layout::Risk)
        out_.tab(55).text(population ? "  no exposure" : " no exposure");
      else if (layout_ == Layout::MoeDose || (layout_ == Layout::Noel && population))
        out_.tab(52).text("  no exposure");
      out_.endl();
      return;
    }
    switch (layout_) {
      case Layout::Dose:
        out_.tab(57).text(Pictured(e, "###.#######"));
        out_.tab(70).text(Pictured(sums.dosePercent, "###,###.#") + "%");
        break;
      case Layout::Noel:
        out_.tab(52).text(Pictured(e, "###.#######"));
        out_.tab(64).text(Pictured(sums.noelPercent, "####.#") + "%");
        writeCompleteMoe(moe, 73);
        break;
      case Layout::MoeDose:
        out_.tab(52).text(Pictured(e, "###.#######"));
        if (population && moe >= kMillion)
          out_.tab(65).text(">1000000");
        else
          writeCompleteMoe(moe, 65);
        out_.tab(73).text(Pictured(sums.dosePercent, "####.#") + "%");
        break;
      case Layout::Risk:
        out_.tab(55).text(Pictured(e, "###.#######"));
        out_.tab(70).text(ScientificUnder(riskOf(e), "###.######"));
        break;
    }
    out_.endl();
  }

  // ---- Critical report ----

  enum class LineKind { Food, FoodForm, GroupTotal, ListedTotal };

  // Lists only the foods and food forms whose share of the total reaches CriticalFoodPercent, and
  // the crop groups that have such a row or whose own share reaches CriticalCropGroupPercent. Rows
  // are tested one at a time as they are met, so group names and page breaks are held back until a
  // line is certain to be printed.
  void WriteCriticalContribution() {
    writeHead("                 Critical Commodity Contribution Analysis for");
    out_.endl();
    out_.line("                 Total Exposure =" + FormatPicture(total(), "##.#######") + " mg/kg bw/day");
    s_.ReportLineCount += 4;
    // Must be settled before the rows, since the shares below divide by this total.
    if (total() == 0) {
      out_.endl();
      out_.line("         No exposure for this subpopulation");
      s_.ReportLineCount += 2;
      FinishPage();
      return;
    }
    out_.endl();
    out_.line("            Crop groups with total exposure contribution >" + plat::strForm(s_.CriticalCropGroupPercent) +
              "%");
    out_.line("              Foods/Foodforms with exposure contribution >" + plat::strForm(s_.CriticalFoodPercent) +
              "%");
    out_.line(kDashes);
    s_.ReportLineCount += 4;
    WriteColumnHead();

    Sums listed;
    const int groups = s_.CropGroupCount;
    for (CropGroupNumber = 1; CropGroupNumber <= groups; ++CropGroupNumber) {
      const int members = s_.CropGroupMembers[CropGroupNumber][1];
      if (members == 0) continue;
      // The break is only noted here. Carried out at once, it could leave a page with nothing but
      // a column head if no row of the group, nor the group itself, reaches its limit.
      pendingBreak_ = s_.ReportLineCount > s_.SetupLinesPerPage - 11;
      nameWritten_ = false;
      Sums group;
      int written = 0;
      for (int i = s_.CropGroupMembers[CropGroupNumber][2];
           i <= s_.Residue.ResidueCommodityCount && written < members; ++i) {
        if (!inGroup(i, CropGroupNumber)) continue;
        ++written;
        if (s_.Residue.ResidueCommodityFFCount[i] == 0)
          writeCriticalCommodity(i, group);
        else
          writeCriticalFoodForms(i, group);
        // Set afresh after each commodity, with a limit closer to the page end than at the start
        // of a group: with 60 lines per page, a break is due once more than 54 are used.
        pendingBreak_ = s_.ReportLineCount > s_.SetupLinesPerPage - 6;
      }
      closeCriticalGroup(group, listed);
    }
    if (listed.exposure == 0) {
      out_.line("No critical crop commodities for this case");
    } else {
      out_.text("Total for crop groups listed above:");
      writeCriticalColumns(LineKind::ListedTotal, listed.exposure, listed.dosePercent, listed.noelPercent);
    }
    out_.line(kDashes);
    s_.ReportLineCount += 2;
    WriteMoeFootnote();
    FinishPage();
  }

  // Before the lines of a critical food or food form: the pending page break (with the
  // crop group's name again when it was written on the page before) and the crop
  // group's name line.
  void beforeCriticalLines() {
    // The order matters: the page is finished first, then the column head and, for a group already
    // begun, its name with "(cont.)" are written. Clearing the flag prevents a second break at the
    // next row. A group whose name has not been printed yet gets the plain name line after the
    // break instead.
    const std::string& name = s_.CropGroupName[CropGroupNumber];
    if (pendingBreak_) {
      FinishPage();
      WriteColumnHead();
      if (nameWritten_) {
        out_.line("Crop Group = " + name + " (cont.)");
        ++s_.ReportLineCount;
      }
      pendingBreak_ = false;
    }
    if (!nameWritten_) {
      out_.line("Crop Group = " + name);
      nameWritten_ = true;
      ++s_.ReportLineCount;
    }
  }

  void writeCriticalCommodity(int i, Sums& group) {
    const float e = RowExposure(s_, i, 0, DataColumn);
    // Added before the limit is tested, so the crop group's total also contains the rows that are
    // not listed.
    addRow(group, e);
    // A share equal to the limit is listed. With a total of 0.5, a row of 0.125 has a share of 25
    // percent and is printed when the limit is 25.
    if (shareOf(e) < s_.CriticalFoodPercent) return;
    beforeCriticalLines();
    out_.line("   " + foodName(i));
    out_.text("        FoodForm N/S");
    writeCriticalColumns(LineKind::Food, e, percentOf(e, dose()), percentOf(e, s_.EndpointNoel));
    s_.ReportLineCount += 2;
  }

  void writeCriticalFoodForms(int i, Sums& group) {
    const ResidueTables& t = s_.Residue;
    const int n = t.ResidueCommodityFFCount[i];
    // Counts the name line and all n food forms, although some may fall below the limit, so the
    // food is not split when it fits on a page. With 60 lines per page, 48 used and 6 food forms,
    // 48 + 6 + 1 = 55 is above 54 and a break is due. The flag is only raised here, so a break
    // already waiting is kept.
    if (s_.ReportLineCount + n + 1 > s_.SetupLinesPerPage - 6) pendingBreak_ = true;
    bool foodWritten = false;
    for (int f = t.ResidueCommodityFFFirst[i]; f < t.ResidueCommodityFFFirst[i] + n; ++f) {
      const float e = RowExposure(s_, i, f, DataColumn);
      addRow(group, e);
      if (shareOf(e) < s_.CriticalFoodPercent) continue;
      beforeCriticalLines();
      // The food's name waits for its first food form that reaches the limit; a food with none
      // leaves no line.
      if (!foodWritten) {
        out_.line("   " + foodName(i));
        foodWritten = true;
        ++s_.ReportLineCount;
      }
      out_.text("      " + foodFormText(f));
      writeCriticalColumns(LineKind::FoodForm, e, percentOf(e, dose()), percentOf(e, s_.EndpointNoel));
      ++s_.ReportLineCount;
    }
  }

  // Ends a crop group in one of three ways. If a row was listed, the rule and the total follow,
  // whatever the group's own share. If none was, the group gets its name and total when its share
  // reaches CriticalCropGroupPercent, and otherwise it is left out and adds nothing to the listed
  // sums.
  void closeCriticalGroup(const Sums& group, Sums& listed) {
    if (nameWritten_) {
      out_.line(s_.ColumnHeaderRule);
      ++s_.ReportLineCount;
    } else {
      if (shareOf(group.exposure) < s_.CriticalCropGroupPercent) return;
      if (pendingBreak_) {
        FinishPage();
        WriteColumnHead();
        pendingBreak_ = false;
      }
      out_.line("Crop Group = " + s_.CropGroupName[CropGroupNumber]);
      ++s_.ReportLineCount;
    }
    // Only groups with a non-zero flag enter the total of the listed groups; one with flag 0 is
    // still printed with its own total.
    if (CropGroupNumber < static_cast<int>(s_.CropGroupFlag.size()) && s_.CropGroupFlag[CropGroupNumber] != 0) {
      listed.exposure = plat::toSingle(static_cast<double>(listed.exposure) + group.exposure);
      listed.dosePercent = plat::toSingle(static_cast<double>(listed.dosePercent) + group.dosePercent);
      listed.noelPercent = plat::toSingle(static_cast<double>(listed.noelPercent) + group.noelPercent);
    }
    out_.text("  Total for crop group");
    writeCriticalColumns(LineKind::GroupTotal, group.exposure, group.dosePercent, group.noelPercent);
    out_.endl();
    s_.ReportLineCount += 2;
  }

  // The columns of a line of the critical report after its label.  dosePercent and
  // noelPercent: the row's own percentages, or a total line's sums.
  void writeCriticalColumns(LineKind kind, float e, float dosePercent, float noelPercent) {
    const bool total = kind == LineKind::GroupTotal || kind == LineKind::ListedTotal;
    const float moe = moeOf(e);
    const char* picture = kind == LineKind::FoodForm ? "###.#######" : "####.#######";
    // A food form's picture has one digit fewer before the decimal point, so it starts one column
    // further right and its decimal point lines up with those of the foods and totals.
    const int shift = kind == LineKind::FoodForm ? 1 : 0;
    auto share = [&](int at) { out_.tab(at).text(Pictured(shareOf(e), "###.##") + "%"); };
    // Works like writeCompleteMoe but with a wider picture: ten characters of text against nine,
    // again started one column earlier.
    auto margin = [&](int at) {
      if (moe >= kMillion)
        out_.tab(at - 1).text(">1,000,000");
      else
        out_.tab(at).text(Pictured(moe, "#,###,###"));
    };
    switch (layout_) {
      case Layout::Dose:
        if (kind == LineKind::GroupTotal && dosePercent == 0) {
          out_.tab(41).text("  no exposure");
          break;
        }
        out_.tab(41 + shift).text(Pictured(e, picture));
        share(57);
        out_.tab(66).text(Pictured(dosePercent, kind == LineKind::ListedTotal ? "##,###.#" : "##,###.##") + "%");
        break;
      case Layout::Noel:
        if (total && moe == 0) {
          out_.tab(45).text("no exposure");
          break;
        }
        out_.tab(36 + shift).text(Pictured(e, picture));
        share(51);
        out_.tab(60).text(Pictured(noelPercent, "##,###.#") + "%");
        margin(70);
        break;
      case Layout::MoeDose:
        if (total && moe == 0) {
          out_.tab(45).text("no exposure");
          break;
        }
        out_.tab(36 + shift).text(Pictured(e, picture));
        share(50);
        margin(60);
        out_.tab(70).text(Pictured(dosePercent, "##,###.#") + "%");
        break;
      case Layout::Risk:
        if (kind == LineKind::GroupTotal && e == 0) {
          out_.tab(45).text("no exposure");
          break;
        }
        out_.tab(41 + shift).text(Pictured(e, picture));
        share(56);
        out_.tab(69).text(ScientificUnder(riskOf(e), "###.######"));
        break;
    }
    out_.endl();
  }

  ChronicState& s_;
  plat::PrintWriter& out_;
  const Layout layout_;

  // Working values of the run.
  int SubpopulationPosition = 0;
  int DataColumn = 0;
  int CropGroupNumber = 0;
  // Keeps its value from one crop group to the next, so it is cleared before the first head of
  // each group; otherwise a "(continued)" from the previous group would appear there.
  std::string HeadSuffix;
  // Critical report: a page break waits for the next lines; the crop group's name line
  // has been written.
  bool pendingBreak_ = false;
  bool nameWritten_ = false;
};

std::string describeCommodity(const ChronicState& s, int i) {
  return s.Residue.ResidueCommodityCode[i] + " " + s.Residue.ResidueCommodityName[i];
}

// Gives an empty text when the record's commodity index lies outside the reference table, so the
// messages can be built for such a record too.
std::string groupCodeOf(const ChronicState& s, int i) {
  const int index = s.Residue.ResidueCommodityIndex[i];
  return index >= 0 && index < static_cast<int>(s.ComCropGroupCode.size()) ? s.ComCropGroupCode[index] : "";
}

// Names at most 20 commodities and gives the number of the rest: for 23 positions, 20 lines and
// "... and 3 more.". It only informs, and the caller goes on with the run.
void warnUnmatched(const ChronicState& s, plat::Ui& ui, const std::vector<int>& positions) {
  constexpr std::size_t kShown = 20;
  std::string text =
      "The crop-group codes of the commodities below are not among those of the " + s.RacFFVersion +
      " reference tables. The commodities are listed in no crop group; their exposure is part of the population "
      "totals.\r\n";
  for (std::size_t n = 0; n < positions.size() && n < kShown; ++n)
    text += "\r\n" + describeCommodity(s, positions[n]) + ": crop-group code \"" + groupCodeOf(s, positions[n]) + "\"";
  if (positions.size() > kShown) text += "\r\n... and " + std::to_string(positions.size() - kShown) + " more.";
  ui.msg(text, "Commodity Analysis", plat::Buttons::OK, plat::Icon::Exclamation);
}

}  // namespace

// Exposure of one row in one mean-file column; f is the food-form line, or 0 for the commodity's
// own values. UsedConsumption supplies the mean, and a mean of 0 ends the computation at once.
float RowExposure(const ChronicState& s, int i, int f, int column) {
  const ResidueTables& t = s.Residue;
  const float mean = UsedConsumption(s, i, f, column);
  if (mean == 0) return 0;
  const float ppm = f == 0 ? t.ResidueCommodityPpm[i] : t.ResidueFoodFormPpm[f];
  const float f1 = f == 0 ? t.ResidueCommodityFactor1[i] : t.ResidueFoodFormFactor1[f];
  const float f2 = f == 0 ? t.ResidueCommodityFactor2[i] : t.ResidueFoodFormFactor2[f];
  // With mean 2, 0.5 ppm and a first factor of 1 this gives 2 * 0.5 * 1 / 1000 = 0.001. The result
  // is narrowed to single before the second factor is applied, so merging the two steps could
  // change the last digits.
  float e = plat::toSingle(static_cast<double>(mean) * ppm * f1 / 1000.0);
  // The second factor counts only when the run settings ask for it; a factor of 0.5 would turn
  // 0.001 into 0.0005. The complete report prints this factor in either case.
  if (s.UseSecondAdjustment != 0) e = plat::toSingle(static_cast<double>(e) * f2);
  return e;
}

// Expects SubpopulationExposure and the crop-group tables to be filled for the open residue file,
// and changes the state's line and page counters as it writes.
void WriteCommodityReports(ChronicState& s, plat::PrintWriter& out) {
  CommodityRun run(s, out);
  run.WriteAll();
}

// Returns Stopped when nothing new can be shown, and otherwise tells the window whether a copy was
// requested and written. The user is told of a failed save here, so the caller need not repeat it.
CommodityOutcome RunCommodityAnalysis(ChronicState& s, plat::Ui& ui, const std::string& ReportPath) {
  s.PageNumber = 0;
  s.ReportLineCount = 0;
  int ErrorFlag = 0;
  ComputeChronicExposure(s, ui, ErrorFlag);
  if (ErrorFlag != 0) return CommodityOutcome::Stopped;

  const CropGroupAssignment assigned = AssignCropGroups(s);
  // Positions start at 1, so 0 means that no code was too high. The report loops end at
  // CropGroupCount, and a commodity in a higher group would be missing from them without notice;
  // the run therefore stops before anything is written.
  if (assigned.tooHighPosition != 0) {
    const int i = assigned.tooHighPosition;
    ui.msg("The crop-group code \"" + groupCodeOf(s, i) + "\" of " + describeCommodity(s, i) + " gives crop group " +
               std::to_string(assigned.tooHighGroup) + ", but the crop-group file " + s.CropGroupFileName +
               " lists only " + std::to_string(s.CropGroupCount) +
               " crop groups. The commodity analysis was not run.",
           "Commodity Analysis", plat::Buttons::OK, plat::Icon::Exclamation);
    return CommodityOutcome::Stopped;
  }
  if (!assigned.unmatched.empty()) warnUnmatched(s, ui, assigned.unmatched);

  plat::PrintWriter out;
  WriteCommodityReports(s, out);
  // The text is held in memory and saved to the program folder first. When the copy to ReportPath
  // fails afterwards, the temporary report has already been written and InvalidPath concerns the
  // copy alone.
  const std::string temp = ProgramFile(s, kCommodityTempFile);
  if (!out.saveTo(temp)) {
    ui.msg(plat::withWriteFailure("The report file " + temp + " could not be written."), "Commodity Analysis",
           plat::Buttons::OK, plat::Icon::Exclamation);
    return CommodityOutcome::Stopped;
  }
  // Without a path there is no second file and no message.
  if (ReportPath.empty()) return CommodityOutcome::Show;
  if (!out.saveTo(plat::resolveForCreate(ReportPath))) {
    ui.msg(plat::withWriteFailure("The commodity analysis report could not be saved as file " + ReportPath + "."),
           "Commodity Analysis", plat::Buttons::OK, plat::Icon::Exclamation);
    return CommodityOutcome::InvalidPath;
  }
  ui.msg("Commodity analysis completed. Press 'Show Last Commodity Rpt' to view report. \r\n"
         "Commodity analysis report also saved as file " + ReportPath,
         "Commodity Analysis", plat::Buttons::OK, plat::Icon::Information);
  return CommodityOutcome::Saved;
}

}  // namespace longrun40
