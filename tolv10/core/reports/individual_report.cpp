#include "tolv10/core/reports/individual_report.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdlib>
#include <limits>
#include <optional>

#include "common/core/picture.h"
#include "platform/core/numforms.h"
#include "platform/core/textio.h"

namespace tolv10 {

namespace {

constexpr std::string_view kF7 = "####.#######";

// A file match error: thrown by the pull reader, caught once by the report.
struct FileMatch {};

// The pull reader over the trace: every failed expectation is a file match.
class TraceReader {
 public:
  explicit TraceReader(std::string_view text) { in_.openText(std::string(text)); }

  int integer() {  // 16-bit
    long long v = 0;
    if (!in_.readLong(v) || v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
      throw FileMatch{};
    return static_cast<int>(v);
  }
  long long longValue() {  // 32-bit
    long long v = 0;
    if (!in_.readLong(v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      throw FileMatch{};
    return v;
  }
  float single() {
    double v = 0;
    if (!in_.readDouble(v)) throw FileMatch{};
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) throw FileMatch{};
    return static_cast<float>(v);
  }
  std::string line() {
    std::string s;
    if (!in_.readLine(s)) throw FileMatch{};
    return s;
  }
  void keyword(std::string_view word) {
    std::string s;
    if (!in_.readText(s) || s != word) throw FileMatch{};
  }
  std::string text() {
    std::string s;
    if (!in_.readText(s)) throw FileMatch{};
    return s;
  }
  bool atEnd() const { return in_.atEnd(); }
  bool atEof() const { return in_.atEof(); }  // only blanks and line ends left
  // The next item when it is one of the codes given; nothing is consumed.
  bool nextIs(std::initializer_list<int> codes) {
    const std::size_t at = in_.position();
    long long v = 0;
    const bool ok = in_.readLong(v);
    in_.seek(at);
    if (!ok) return false;
    for (int c : codes)
      if (v == c) return true;
    return false;
  }

 private:
  plat::ItemReader in_;
};

// Splits a line at blanks.
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// An Integer written as a text of its own (an item split from a line, the rest of a frame
// line): anything else is a file match.
int integerText(const std::string& s) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
    throw FileMatch{};
  return static_cast<int>(v);
}

// A water record kept for the water section.
struct WaterRecord {
  int food = 0;
  float amount = 0, factor = 0, residue = 0, exposure = 0;
  int year = 0;
};

class Report {
 public:
  Report(std::string_view trace, IndividualReportInputs& in, IndividualReportResult& r) : t_(trace), in_(in), r_(r) {}

  void run() {
    identity();
    dietaryAndWater();
    if (f().IncludeResidential == "Y") {
      residentialFileList();
      residentialCalculations();
    }
    w_.endl();
  }
  std::string text() const { return w_.contents(); }

 private:
  IndividualTraceFields& f() { return r_.fields; }

  std::string mgText(float v) const { return common::FormatAligned(v, kF7) + " mg/day"; }
  std::string kgText(float v) const {
    return common::FormatAligned(v / r_.fields.BodyWeightKg, kF7) + " mg/kg-BodyWt/day";
  }

  void identity() {
    const long long pid = t_.longValue();
    const long long survey = t_.longValue();
    (void)t_.longValue();
    const int iteration = t_.integer();
    const int age = t_.integer();
    const int sex = t_.integer();
    const int status = t_.integer();
    const int race = t_.integer();
    f().BodyWeightKg = t_.single();
    f().HeightCm = t_.single();
    const long long statWeight = t_.longValue();
    const int type = t_.integer();
    const int firstDayOrWeek = t_.integer();
    const int window = t_.integer();
    const int weeks = t_.integer();
    (void)t_.integer();  // seed
    const int minApplicatorAge = t_.integer();
    periodFirstDay_ = t_.integer();
    // The writer puts the dietary flag, a print zone, the water years and the residential
    // flag on one line: three items separated by blanks.
    const std::vector<std::string> flags = words(t_.line());
    if (flags.size() != 3) throw FileMatch{};
    f().IncludeDietary = flags[0];
    f().IncludePrzmExams = integerText(flags[1]);
    f().IncludeResidential = flags[2];
    if (f().IncludeDietary == "Y") f().DietaryResidueFile = t_.line();
    if (f().IncludePrzmExams != 0) {
      // Two names a print zone apart: split at the last run of blanks.
      const std::string s = trimmed(t_.line());
      const auto gap = s.find_last_of(" \t");
      if (gap == std::string::npos) throw FileMatch{};
      f().PrzmExamsFile = trimmed(s.substr(0, gap));
      f().PrzmExamsValuesFile = s.substr(gap + 1);
    }
    int oral = 0, inhal = 0, dermal = 0;
    if (f().IncludeResidential == "Y") {
      f().AgmFile = t_.line();
      oral = t_.integer();
      inhal = t_.integer();
      dermal = t_.integer();
    }

    w_.text("Tolvane").text(in_.DatabaseSuffix).text(" Individual Exposure Report").endl();
    w_.line(in_.DateTime);
    w_.endl();
    w_.line(in_.g_SurveyName);
    w_.text("Sequential Participant ID (PID):").num(pid).endl();
    w_.text("Survey Participant Number:").num(survey).endl();
    w_.text("Target iteration: ").num(iteration).endl();
    if (age < 1) {
      w_.text("Age (months):").num(std::abs(age)).endl();
    } else {
      w_.text("Age (years):").num(age).endl();
      if (f().IncludeResidential == "Y")
        w_.line(age < minApplicatorAge ? "Potential Home Applicator: No (Under Age)" : "Potential Home Applicator: Yes");
    }
    w_.line(sex == 1 ? "Sex: Male" : "Sex: Female");
    w_.line("Region: N/A");
    if (age < 3) {
      if (status == 5)
        w_.line("Nursing Status: Nursing");
      else if (status == 6)
        w_.line("Nursing Status: Non-Nursing");
      else
        throw FileMatch{};
    }
    if (sex == 2 && age >= 12 && age <= 55) {
      switch (status) {
        case 0:
        case 4: w_.line("Pregnant/Lactating Status: Not Pregnant or Lactating"); break;
        case 1: w_.line("Pregnant/Lactating Status: Pregnant"); break;
        case 2: w_.line("Pregnant/Lactating: Lactating"); break;
        case 3: w_.line("Pregnant/Lactating Status: Pregnant and Lactating"); break;
        default: break;
      }
    }
    static constexpr const char* kRaces[] = {"", "Race: Hispanic", "Race: Non-Hispanic White",
                                             "Race: Non-Hispanic Black", "Race: Other"};
    if (race >= 1 && race <= 4) w_.line(kRaces[race]);
    w_.text("Body Weight (kg):").num(f().BodyWeightKg).endl();
    w_.text("Body Height (cm):").num(f().HeightCm).endl();
    w_.text("Statistical Weight in NHANES:").num(statWeight).endl();
    w_.endl();
    analysisLines(type, firstDayOrWeek, window, weeks);
    if (f().IncludeResidential == "Y") {
      if (oral != 0 || inhal != 0 || dermal != 0) {
        w_.text("Routes included in total exposure calculation for this individual: ");
        if (oral != 0) w_.text("Oral ");
        if (inhal != 0) w_.text("Inhalation ");
        if (dermal != 0) w_.text("Dermal ");
        w_.endl();
        w_.line("  (As specified by user; some routes may not be encountered in AGX files): ");
      } else {
        w_.line("No exposure routes were checked by user for inclusion in total exposure");
      }
    }
    if (f().IncludeDietary == "Y")
      w_.text("Include Dietary Analysis: Yes").text("  Dietary Residue File: ").text(f().DietaryResidueFile).endl();
    else
      w_.line("Include Dietary Analysis: No");
    if (f().IncludePrzmExams != 0)
      w_.text("Include PRZM-EXAMS Water Analysis: Yes")
          .text("  PRZM-EXAMS File: ")
          .text(f().PrzmExamsFile)
          .zone()
          .text(f().PrzmExamsValuesFile)
          .endl();
    else
      w_.line("Include PRZM-EXAMS Water Analysis: No");
    if (f().IncludeResidential == "Y")
      w_.text("Include Residential (non-dietary) Analysis: Yes").text("  AGM File: ").text(f().AgmFile).endl();
    else
      w_.line("Include Residential (non-dietary) Analysis: No");
    if (f().IncludeDietary == "Y") {
      w_.endl();
      w_.line("Contributions to Dietary Exposure");
    }
  }

  // The residential section's list of AGX files (the TREAT blocks) and its heading.
  void residentialFileList() {
    // The writer puts the keyword and the count a print zone apart on one line.
    const std::vector<std::string> head = words(t_.line());
    if (head.size() != 2 || head[0] != "g_NAGXFiles") throw FileMatch{};
    f().g_NAGXFiles = integerText(head[1]);
    w_.endl();
    w_.endl();
    w_.line("Contributions to Residential Exposure");
    w_.text("Number of AGX files =").num(f().g_NAGXFiles).endl();
    w_.endl();
    w_.line("AGX files used in this analysis: ");
    w_.endl();
    static constexpr const char* kRouteTexts[] = {"", "Inhalation  Potency Factor = ", "Dermal      Potency Factor = ",
                                                  "Oral        Potency Factor = "};
    for (int i = 1; i <= f().g_NAGXFiles; ++i) {
      t_.keyword("TREAT");
      if (t_.integer() != i) throw FileMatch{};
      const std::string name = t_.line();
      const std::string chemical = t_.line();
      const std::string treatment = t_.line();
      f().AdultApplicator = t_.integer();
      (void)t_.integer();  // first day of the period
      float potency[4] = {};
      int code[4] = {};
      for (int r = 1; r <= 3; ++r) potency[r] = t_.single();
      for (int r = 1; r <= 3; ++r) code[r] = t_.integer();
      AgxFile file;
      file.name = name;
      file.adultApplicator = f().AdultApplicator;
      for (int r = 1; r <= 3; ++r) {
        file.potency[r] = potency[r];
        file.routeCode[r] = code[r];
        if (code[r] != 0) ++file.routes;
      }
      agx_.push_back(file);
      w_.line("AGX file #" + std::to_string(i) + ":  " + name);
      w_.line("Chemical Name = " + chemical);
      w_.line("Treatment Type = " + treatment);
      w_.line(f().AdultApplicator == 0 ? "Adult Applicator = No" : "Adult Applicator = Yes");
      w_.line("Exposure Routes and Potency Factors:");
      for (int r = 1; r <= 3; ++r)
        if (code[r] != 0) w_.text(kRouteTexts[r]).num(potency[r]).endl();
      w_.endl();
    }
    w_.endl();
    w_.line(std::string(68, '_'));
    w_.endl();
    w_.line("Residential Exposure Calculations:");
    w_.endl();
    if (f().g_NAGXFiles > 1) {
      w_.line("Note: The residential exposure calculations are shown separately for each AGX file,");
      w_.line("by contact day and exposure route.");
      w_.endl();
    }
  }

  void firstWeekLine(int firstWeek, int weeks) {
    w_.text("     First Week =").num(firstWeek).text(", Number of weeks in period =").num(weeks).endl();
  }

  void analysisLines(int type, int first, int window, int weeks) {
    w_.text("Analysis type:");
    const std::string n = trimmed(plat::strForm(window));
    switch (type) {
      case 1: w_.text("  1. Single Day (General)").text("  Day = ").num(periodFirstDay_).text("of 365").endl(); break;
      case 2: w_.text("  2. Single Day (Day Specific)").text("  Day = ").num(first).endl(); break;
      case 4:
        w_.text("  4. Multiple Week Period (Week Specific) ").endl();
        firstWeekLine(first, weeks);
        w_.text("     Daily Exposure averaged over").num(weeks).text("week(s)").endl();
        w_.text("     First Day (of 365) =")
            .num((first - 1) * 7 + 1)
            .text(", Total number of days = ")
            .num(weeks * 7)
            .endl();
        break;
      case 8:
        w_.text("  8. Maximum 1-day exposure in N Weeks ").endl();
        firstWeekLine(first, weeks);
        break;
      case 9:
        w_.text("  9. Maximum " + n + "-day exposure in N Weeks ").endl();
        firstWeekLine(first, weeks);
        w_.line("     Exposure averaged over " + n + " days");
        break;
      case 10:
        w_.text("  9. Maximum 1-Day Exposure and Average Daily Exposure per Quarter (4 Quarters)").endl();
        break;
      default: throw FileMatch{};
    }
  }

  std::string foodCode(int food) const {
    std::string code;
    if (food >= 0 && static_cast<std::size_t>(food) < in_.FoodCodeList.size())
      code = in_.FoodCodeList[static_cast<std::size_t>(food)];
    if (code.size() == 7) code = "0" + code;
    return code;
  }
  int foodForm(int food) const {
    if (food >= 0 && static_cast<std::size_t>(food) < in_.FoodFormList.size())
      return in_.FoodFormList[static_cast<std::size_t>(food)];
    return 0;
  }

  // The day total lines of the dietary (or water) section.  The dietary section's
  // unadjusted lines keep their per-kg column (blanks up to it) also without per-kg figures;
  // the water section's have it only with them.
  void dayTotals(const char* unadjusted, const char* adjusted, const char* plain, int d, int D, float sum,
                 bool water) {
    const float P = in_.DietaryPotency;
    const bool perKg = in_.AdjustForBodyWeight != 0;
    if (P != 1.0f && D == 1) {
      w_.text(unadjusted).num(d).text("=").tab(50).text(mgText(sum));
      if (perKg || !water) w_.tab(70);
      if (perKg) w_.text(kgText(sum));
      w_.endl();
      w_.text(adjusted).num(d).text("  =").tab(50).text(mgText(sum * P));
      if (perKg) w_.tab(70).text(kgText(sum * P));
      w_.endl();
    } else {
      w_.text(plain).num(d).text("=").tab(50).text(mgText(sum));
      if (perKg) w_.tab(70).text(kgText(sum));
      w_.endl();
    }
    w_.endl();
  }

  void periodTotals(const char* totalFor, const char* avgPlain, const char* avgUnadjusted, const char* avgAdjusted,
                    int D, float total, bool water) {
    const float P = in_.DietaryPotency;
    const bool perKg = in_.AdjustForBodyWeight != 0;
    const float avg = total / static_cast<float>(D);
    w_.text(totalFor).num(D).text(" days =").tab(50).text(mgText(total));
    if (perKg) w_.tab(70).text(kgText(total));
    w_.endl();
    if (P == 1.0f) {
      w_.text(avgPlain).num(D).text("days =").tab(50).text(mgText(avg));
      if (perKg) w_.tab(70).text(kgText(avg));
      w_.endl();
    } else {
      w_.text(avgUnadjusted).num(D).text("days =").tab(50).text(mgText(avg));
      if (perKg || !water) w_.tab(70);
      if (perKg) w_.text(kgText(avg));
      w_.endl();
      const float adj = total * P / static_cast<float>(D);
      w_.text(avgAdjusted).num(D).text("days   =").tab(50).text(mgText(adj));
      if (perKg) w_.tab(70).text(kgText(adj));
      w_.endl();
    }
  }

  void dietaryAndWater() {
    const int D = t_.integer();
    days_ = D;
    if (f().IncludeDietary != "Y" && f().IncludePrzmExams <= 0) return;
    t_.keyword("FOODS");
    const bool dietary = f().IncludeDietary == "Y";
    w_.text("Dietary Potency Factor = ");
    if (in_.DietaryPotency != 0.0f) w_.num(in_.DietaryPotency);
    w_.endl();
    float total = 0;
    std::vector<int> surveyDay(static_cast<std::size_t>(std::max(D, 0)) + 1, 0);
    std::vector<std::vector<WaterRecord>> water(surveyDay.size());
    for (int d = 1; d <= D; ++d) {
      if (t_.integer() != d) throw FileMatch{};
      const int sd = t_.integer();
      surveyDay[static_cast<std::size_t>(d)] = sd;
      periodFirstDay_ = t_.integer();
      const int R = t_.integer();
      const int W = t_.integer();
      if (dietary) {
        w_.endl();
        w_.text("Day of analysis:").num(d).text("of").num(D).text("(Day of year:").num(periodFirstDay_ + d - 1);
        w_.text("of 365)  ").endl();
        w_.text("Food Consumption from Survey day").num(sd).text(" of 2").endl();
        w_.text("Number of target foods consumed on this day = ").num(R - W).endl();
        if (R != W) {
          w_.line("        Food   FF   Amount(g)  RD      Residue    Adj     Exposure ");
          w_.line("        Code  Code  Consumed  Index     (ppm)    Factor  (mg / Day)");
        }
      }
      float daySum = 0;
      for (int k = 1; k <= R; ++k) {
        const int kind = t_.integer();
        if (kind == 1) {
          WaterRecord rec;
          rec.food = t_.integer();
          rec.amount = t_.single();
          rec.factor = t_.single();
          rec.year = t_.integer();
          rec.residue = t_.single();
          rec.exposure = t_.single();
          (void)t_.single();
          water[static_cast<std::size_t>(d)].push_back(rec);
          continue;
        }
        if (kind != 2 && kind != 3) throw FileMatch{};
        const int food = t_.integer();
        const float amount = t_.single();
        float factor = t_.single();
        const float residue = t_.single();
        const int rd = t_.integer();
        const float exposure = t_.single();
        (void)t_.single();
        // Kind 3 carries the product of residue and factor; a residue of 0 shows factor 0.
        if (kind == 3) factor = residue != 0.0f ? factor / residue : 0.0f;
        if (dietary) {
          w_.tab(6).text(foodCode(food)).tab(18).text(common::FormatAligned(foodForm(food), "###"));
          w_.tab(22).text(common::FormatAligned(amount, "####.#####")).tab(34);
          if (rd != 0) w_.text(common::FormatAligned(rd, "###"));
          w_.tab(39).text(common::FormatAligned(residue, kF7)).tab(52).text(common::FormatAligned(factor, "##.###"));
          w_.tab(59).text(common::FormatAligned(exposure, kF7)).endl();
        }
        daySum += exposure;
        total += exposure;
      }
      if (dietary)
        dayTotals("Total Dietary Exposure (unadjusted for dietary potency) on day",
                  "Total Dietary Exposure (adjusted for dietary potency) on day", "Total Dietary Exposure on day", d, D,
                  daySum, false);
    }
    if (D > 1)
      periodTotals("Total Dietary Exposure for", "Average Daily Dietary Exposure over",
                   "Average Daily Dietary Exposure (unadjusted for Dietary Potency) over",
                   "Average Daily Dietary Exposure (adjusted for Dietary Potency) over", D, total, false);
    if (f().IncludePrzmExams == 0) return;

    w_.endl();
    w_.endl();
    w_.line("Contributions to PRZM-EXAMS Water Exposure");
    w_.text("Dietary Potency Factor (used for water) = ");
    if (in_.DietaryPotency != 0.0f) w_.num(in_.DietaryPotency);
    w_.endl();
    float waterTotal = 0;
    for (int d = 1; d <= D; ++d) {
      const auto& day = water[static_cast<std::size_t>(d)];
      w_.text("Day of analysis:" + plat::strForm(d) + " of" + plat::strForm(D) + " (Day of year:" +
              plat::strForm(periodFirstDay_ + d - 1) + " of 365)   ")
          .endl();
      w_.text("Water Consumption from Survey day").num(surveyDay[static_cast<std::size_t>(d)]).text(" of 2").endl();
      w_.text("Number of target water types consumed on this day =").num(static_cast<int>(day.size())).endl();
      if (!day.empty()) {
        w_.line("        Food     FF   Amount(g)  PE      Residue    Exposure ");
        w_.line("        Code    Code  Consumed  YEAR      (ppm)    (mg / Day)");
      }
      float daySum = 0;
      for (const WaterRecord& rec : day) {
        if (rec.food >= 0 && static_cast<std::size_t>(rec.food) < in_.FoodCodeList.size()) {
          std::string& code = in_.FoodCodeList[static_cast<std::size_t>(rec.food)];
          if (plat::val(code) == 0.0) code = in_.DefaultWaterFoodCode;
        }
        w_.tab(6).text(foodCode(rec.food)).tab(18).text(common::FormatAligned(foodForm(rec.food), "###"));
        w_.tab(22).text(common::FormatAligned(rec.amount, "####.#####"));
        w_.tab(33).text(common::FormatAligned(rec.year, "####"));
        w_.tab(39).text(common::FormatAligned(rec.residue, kF7)).tab(52).text(common::FormatAligned(rec.exposure, kF7));
        w_.endl();
        daySum += rec.exposure;
        waterTotal += rec.exposure;
      }
      dayTotals("Total Water Exposure (unadjusted for Dietary Potency) on day",
                "Total Water Exposure (adjusted for Dietary Potency) on day", "Total Water Exposure on day", d, D,
                daySum, true);
    }
    if (D > 1)
      periodTotals("Total Water Exposure for", "Average Daily Water Exposure over",
                   "Average Daily Water Exposure (unadjusted for dietary potency) over",
                   "Average Daily Water Exposure (adjusted for dietary potency) over", D, waterTotal, true);
  }

  // ---- Residential calculations by AGX file, day and route ----

  struct AgxFile {
    std::string name;
    float potency[4] = {};
    int routeCode[4] = {};
    int routes = 0;
    int adultApplicator = 0;
  };
  // Sums by route 1..3: post-application and applicator exposure.
  struct Sums {
    float post[4] = {}, applicator[4] = {};
  };

  // A frame line "<key> n": its rest must read as the expected number.
  void frameLine(const std::string& l, std::string_view key, int expected) {
    if (l.compare(0, key.size(), key) != 0 || integerText(trimmed(l.substr(key.size()))) != expected) throw FileMatch{};
  }
  std::string nextLine() {
    if (pendingLine_) {
      std::string l = std::move(*pendingLine_);
      pendingLine_.reset();
      return l;
    }
    return t_.line();
  }
  // After a not-used outcome: the driver may still write the file's remaining day blocks;
  // pass over them up to the next file's frame line or the end.
  void skipToNextAgxFile() {
    while (!t_.atEnd()) {
      std::string l = t_.line();
      if (l.rfind("AGX=", 0) == 0) {
        pendingLine_ = std::move(l);
        return;
      }
    }
  }

  void residentialCalculations() {
    const int N = f().g_NAGXFiles;
    const int D = days_;
    run_ = Sums{};
    runWeighted_ = Sums{};
    for (int i = 1; i <= N; ++i) {
      frameLine(nextLine(), "AGX=", i);
      file_ = Sums{};
      const AgxFile& a = agx_[static_cast<std::size_t>(i - 1)];
      w_.line("Results from AGX file #" + std::to_string(i) + ":  " + a.name);
      w_.line(std::string(28, '-') + std::string(a.name.size(), '-'));
      w_.endl();
      bool used = true;
      for (int d = 1; d <= D && used; ++d) {
        day_ = Sums{};
        frameLine(nextLine(), "DAY=", d);
        w_.endl();
        w_.text("Day").num(d).text("of").num(D).text("in this analysis").endl();
        w_.line(std::string(30, '-'));
        firstRoute_ = true;
        periodEnded_ = false;
        routeCount_ = 0;
        for (int r = 1; r <= 3 && used; ++r) used = route(i, d, r);
      }
      if (!used) skipToNextAgxFile();
      fileSummary(i);
      if (noScenario_ && !pendingLine_) break;  // the trace ended with the run
    }
    if (N >= 2) allFilesSummary();
  }

  // One route of AGX file i on day d; false when the file is not used.
  bool route(int i, int d, int r) {
    static constexpr const char* kRouteNames[] = {"", "Inhalation", "Dermal", "Oral"};
    const int code = t_.integer();
    const std::string l = t_.line();
    if (code == 0) return true;
    frameLine(l, "ROUTE=", r);
    if (!periodEnded_) {
      w_.endl();
      w_.line(std::string("Exposure calculations for this contact day -- Route = ") + kRouteNames[r]);
      w_.line(std::string(65, '-'));
    }
    ++routeCount_;
    const int contactDay = t_.integer();
    if (firstRoute_) w_.text("Contact Day (of 365) =").num(contactDay).endl();
    const Outcome o = usageReplay(i, d);
    if (o == Outcome::NotUsed) return false;
    if (o == Outcome::RouteEnd) routeEnd(i, d);
    return true;
  }

  // Where a route's replay ends: the file not used, the route end, or no route end (the
  // contact date lies beyond the residue period).
  enum class Outcome { NotUsed, RouteEnd, NoRouteEnd };

  // The usage decision of the file on this route, then its schedule and applications.
  Outcome usageReplay(int i, int d) {
    const std::string link = trimmed(t_.text());
    (void)t_.single();  // link percent
    const int state = t_.integer();
    const bool first = firstRoute_;
    const bool day1 = d == 1;
    auto say = [&](bool when, std::string_view text) {
      if (when) w_.line(text);
    };
    const int firstCode = t_.integer();
    if (firstCode == 2) {
      // A group letter: the link code classed as the usage decision classes it.
      if (!link.empty() && !plat::isNumeric(link)) {
        const int c = t_.integer();
        if (c == 99) {
          if (first) {
            w_.line("This is a mutually exclusive treatment from group " + link + " not used here because");
            w_.line("another treatment in the same group has already been used by this individual.");
          }
          return Outcome::NotUsed;
        }
        if (c != 3) throw FileMatch{};
      }
    } else if (firstCode == 19) {
      say(first && day1 && i >= 2, "No application linkage to previous AGX file");
    } else if (firstCode != 1) {
      throw FileMatch{};
    }
    if (link == "1" || d >= 2) {
      const int c = t_.integer();
      if (c == 199) {
        say(first && day1, "Application link type 1; Not used here because previous AGX file/route was not used.");
        return Outcome::NotUsed;
      }
      if (c != 8) throw FileMatch{};
      // No residue scenario serves the kept schedule: the model stops after the code and
      // the run ends there; the file gives no exposure.
      if (t_.atEof()) {
        noScenario_ = true;
        return Outcome::NotUsed;
      }
      (void)t_.integer();  // contact day
      const int schedule = t_.integer();
      const int contactScenario = t_.integer();
      const int residueScenario = t_.integer();
      if (!periodEnded_ && day1) {
        w_.text("Application Schedule #").num(schedule);
        if (contactScenario > 1) w_.text("Contact Scenario #").num(contactScenario);
        w_.text("Residue Scenario #").num(residueScenario).endl();
      }
      say(first && day1, "Application link type 1 to previous AGX file/route; same application schedule");
      return sameSchedule(state, first && day1, d);
    }
    // The first day's branch by link code.  A pair (u, c) is a draw and its code; where the
    // writer leaves out the code line before a draw (the row above unused, without code) a
    // value below 1 is that draw.
    const std::string type4 = "This AGX file not used due to linkage type 4 to previous AGX file";
    int c = 0;
    if (link == "2") {
      if (state == 1 || state == 2) {
        if (drawCode() == 299) {
          w_.line("This AGX file/route not used");
          return Outcome::NotUsed;
        }
        if (lastCode_ != 1) throw FileMatch{};
        say(first && day1, "Application link type 2 to previous AGX file/route; same application schedule");
        return sameSchedule(state, first && day1, d);
      }
      const std::string msg = "This AGX file not used due to linkage type 2 to previous AGX file";
      c = codeOrDraw();
      if (c == 399) {
        say(first, msg);
        return Outcome::NotUsed;
      }
      if (c == 1) c = drawCode();
      if (c == 499) {
        say(first, msg);
        return Outcome::NotUsed;
      }
      if (c != 4) throw FileMatch{};
      return applicationTypeDraw(d);
    }
    if (link == "3") {
      const std::string msg = "This AGX file not used due to linkage type 3 to previous AGX file";
      if (state == 1 || state == 2) {
        if (drawCode() == 599) {
          say(first, msg);
          return Outcome::NotUsed;
        }
        c = t_.integer();
        if (c == 6 || c == 7) {
          say(first && day1, "Application link type 3 to previous AGX file; same application schedule");
          return scheduleReplay(c == 7, d);
        }
      } else {
        c = codeOrDraw();
        if (c == 699) {
          say(first, msg);
          return Outcome::NotUsed;
        }
        if (c == 8) c = drawCode();
        if (c == 799) {
          say(first, msg);
          return Outcome::NotUsed;
        }
        if (c != 9) throw FileMatch{};
        return applicationTypeDraw(d);
      }
    } else if (link == "4") {
      if (state == 1 || state == 2) {
        c = drawCode();
        if (c == 10) {
          say(first && day1, "Application link type 4 to previous AGX file; different application schedule");
          return applicationTypeDraw(d);
        }
        if (c == 899) {
          w_.line(type4);
          return Outcome::NotUsed;
        }
      } else {
        c = t_.integer();
        if (c == 11) {
          c = t_.integer();
          if (c == 999) {
            say(first, type4);
            return Outcome::NotUsed;
          }
          if (c != 12) throw FileMatch{};
        } else if (c != 13) {
          throw FileMatch{};
        }
        say(first, "Application link type 4. This AGX file can be used; more conditions to be examined");
        c = drawCode();
        if (c == 1099) {
          say(first, type4);
          return Outcome::NotUsed;
        }
        if (c != 14) throw FileMatch{};
        say(first, "Application link type 4 to previous AGX file. This AGX file/route will be used.");
        return applicationTypeDraw(d);
      }
    }
    // Any other link code (a group letter, empty, another number), and the ends above that
    // none of their codes match: a mutually exclusive code or the regional test.
    c = t_.integer();
    if (c == 15) {
      say(first, "This AGX file has a mutually exclusive link code, " + link +
                     ", which has not yet been used by this individual.");
      if (drawCode() == 1199) {
        say(first, "This AGX file not used this time.");
        return Outcome::NotUsed;
      }
      if (lastCode_ != 16) throw FileMatch{};
      say(first, "This AGX file is used as follows:");
    } else if (c == 17) {
      if (drawCode() == 1299) {
        say(first, "Regional test fails; this AGX file not used by this individual");
        return Outcome::NotUsed;
      }
      if (lastCode_ != 18) throw FileMatch{};
      say(first, "Regional test passes. This AGX file is used as follows:");
    } else {
      throw FileMatch{};
    }
    return applicationTypeDraw(d);
  }

  // A code, or (the code line left out) a draw and its code.
  int codeOrDraw() {
    const float v = t_.single();
    if (v < 1.0f) {
      lastCode_ = t_.integer();
      return lastCode_;
    }
    if (v != std::floor(v) || v > 32767.0f) throw FileMatch{};
    return static_cast<int>(v);
  }

  // The same schedule as the file above: the application replay of its kind.
  Outcome sameSchedule(int state, bool show, int d) {
    if (state == 2) {
      if (show) w_.line("Same professional application schedule as previous AGX file. ");
      return professionalReplay(d);
    }
    if (state == 1) {
      if (show) w_.line("Same self-application schedule as previous AGX file. ");
      return selfReplay(d);
    }
    throw FileMatch{};
  }

  // The draw of the application type: "PA" professional, anything else self-application.
  Outcome applicationTypeDraw(int d) {
    (void)t_.single();
    const std::string kind = trimmed(t_.text());
    return scheduleReplay(kind == "PA", d);
  }

  // The application schedule of the route: residue period, schedule numbers, first
  // application, follow-on applications and the previous year's applications.
  Outcome scheduleReplay(bool professional, int d) {
    const bool day1 = d == 1;
    w_.line(professional ? "Professional-Application treatment" : "Self-Application treatment");
    const int P = t_.integer();
    w_.text("Maximum Active Residue Period (days) =").num(P).endl();
    (void)t_.single();
    const int schedule = t_.integer();
    const int contactSchedule = t_.integer();
    const int residueSchedule = t_.integer();
    (void)t_.integer();  // first day inherited
    // The schedule model decides how the previous year's applications are traced, also on
    // later days when this replay ends early (the year over) before the mode line.
    previousMode_ = t_.integer() == 1 ? 1 : 2;
    if (day1) {
      w_.text("Application Schedule # =").num(schedule);
      if (contactSchedule > 1) w_.text("Contact Schedule # =").num(contactSchedule);
      w_.text(professional ? "Resdiue Schedule # =" : "Residue Schedule # =").num(residueSchedule).endl();
    }
    n_ = 0;
    currentDays_.assign(2, 0);
    int c = t_.integer();
    if (c == 20) {
      (void)t_.single();
      const int week = t_.integer();
      (void)t_.single();
      const int weekday = t_.integer();
      const int doy = t_.integer();
      currentDays_[1] = doy;
      if (!professional) w_.endl();
      w_.line("Applications in current year:");
      w_.text("Week of year for initial application =").num(week).endl();
      w_.text("Day of week for initial application =").num(weekday).endl();
      w_.text("Day of year for initial application =").num(doy).endl();
    } else if (c == 21) {
      const int doy = t_.integer();
      currentDays_[1] = doy;
      w_.text("Day of year for initial application =")
          .num(doy)
          .text("  (Same application date as previous AGX file for first application only)")
          .endl();
      w_.line("Follow on applications (if any) dates are determined separatedly per link code 3)");
    } else {
      throw FileMatch{};
    }
    c = t_.integer();
    if (c == 2299) {
      const int elapsed = t_.integer();
      (void)t_.integer();
      if (day1) {
        w_.line(professional
                    ? "Contact date is beyond the last day of the Maximum Active Residue Period for the last treatment this year. "
                    : "Contact date is beyond the last day of the Maximum Active Residue Period for the last treatment this year.");
        w_.text("(Based on: elapsed days to last application =")
            .num(elapsed)
            .text(" Active residue period (days) =")
            .num(P)
            .text(")")
            .endl();
        w_.line("No further computation necessary for other routes in this AGX file.");
        periodEnded_ = true;
      }
      return Outcome::NoRouteEnd;
    }
    n_ = t_.integer();
    if (n_ < 0) throw FileMatch{};
    currentDays_.resize(static_cast<std::size_t>(n_) + 2, 0);
    if (t_.integer() == 23) {
      for (int k = 2; k <= n_; ++k) {
        if (t_.integer() != k) throw FileMatch{};
        const int day = t_.integer();
        (void)t_.integer();
        currentDays_[static_cast<std::size_t>(k)] = day;
        if (day1) {
          if (k == 2) w_.line("Follow-on application schedule (day of year):");
          w_.text("Application #").num(k).text("  Day").num(day).endl();
        }
        c = t_.integer();
        if (c == 2699) break;
        if (c != 26) throw FileMatch{};
      }
    }
    previousMode_ = t_.integer();
    if (previousMode_ == 2) {
      for (int k = n_; k >= 1; --k) {
        c = t_.integer();
        if (c == 2799) break;
        if (c != 27) throw FileMatch{};
        if (t_.integer() != k) throw FileMatch{};
        (void)t_.integer();  // the previous-year day, or 2499
      }
    } else if (previousMode_ == 1) {
      if (t_.integer() != 2599) throw FileMatch{};
      previousCount_ = t_.integer();
      // The writer puts the carried date only while some but not all applications carry.
      if (previousCount_ > 0 && previousCount_ < n_) {
        (void)t_.integer();
        (void)t_.integer();
      }
    } else {
      throw FileMatch{};
    }
    return professional ? professionalReplay(d) : selfReplay(d);
  }

  std::vector<int>::reference currentDay(int k) {
    if (k < 0) throw FileMatch{};
    if (static_cast<std::size_t>(k) >= currentDays_.size()) currentDays_.resize(static_cast<std::size_t>(k) + 1, 0);
    return currentDays_[static_cast<std::size_t>(k)];
  }

  // The lines before the COMPUTEC block of an active application: k, its day, the days between.
  void activeUse(int k, int days, bool professional) {
    w_.text("For application #")
        .num(k)
        .text("on day")
        .num(currentDay(k))
        .text("there were")
        .num(days)
        .text(professional ? "days between application and contact." : "days between application and this contact day.")
        .endl();
    w_.line("This is considered an 'active use' event.");
    w_.line("Post-App Exposure for this contact day calculated as follows:");
  }

  // Five Integers (days between first), the COMPUTEC block, the exposure and its accounting.
  void activeApplication(int k, int d, bool professional, bool heading, const char* exposureText) {
    const int days = t_.integer();
    for (int j = 0; j < 4; ++j) (void)t_.integer();
    if (heading) activeUse(k, days, professional);
    std::optional<float> E = computec(k, days);
    if (!E) E = t_.single();
    w_.text(exposureText).num(d).text("=").num(*E).endl();
    accounting(*E);
  }

  Outcome selfReplay(int d) {
    const bool day1 = d == 1;
    (void)t_.integer();  // contact scenario
    int c = t_.integer();
    if (c == 100) {
      if (day1 && !periodEnded_) w_.line("No application made for this individual in this route");
      return Outcome::RouteEnd;
    }
    if (c != 101) throw FileMatch{};
    // The writer's count of applications holds for its row; a file on the same schedule may
    // have another: the loop runs while its codes follow.
    for (int k = 1; t_.nextIs({102, 103}); ++k) {
      n_ = std::max(n_, k);
      c = t_.integer();
      const int day = t_.integer();
      if (c == 102) break;
      if (c != 103) throw FileMatch{};
      currentDay(k) = day;
      c = t_.integer();
      if (c == 105) continue;
      if (c != 104) throw FileMatch{};
      activeApplication(k, d, false, true, "Post-App Exposure for this application on day");
      c = t_.integer();
      if (c == 111) continue;
      if (c != 110) throw FileMatch{};
      c = t_.integer();
      if (c == 3101) continue;
      if (c != 3102) throw FileMatch{};
      applicatorBlock();
    }
    w_.endl();
    w_.line("Exposure from applications made in previous calendar year");
    previousYear(d, false);
    return Outcome::RouteEnd;
  }

  Outcome professionalReplay(int d) {
    const bool day1 = d == 1;
    (void)t_.integer();  // contact scenario
    int c = t_.integer();
    if (c == 100) {
      if (day1) w_.line("No application made for this individual");
      return Outcome::RouteEnd;
    }
    if (c != 101) throw FileMatch{};
    if (day1) {
      w_.endl();
      w_.line("Exposure from applications in current year:");
    }
    for (int k = 1; t_.nextIs({102, 103}); ++k) {
      n_ = std::max(n_, k);
      c = t_.integer();
      const int day = t_.integer();
      if (day1) w_.text("App #").num(k).text("App day").num(day).endl();
      if (c == 102) {
        w_.line("Applications after end of contact period do not need to be checked.");
        break;
      }
      if (c != 103) throw FileMatch{};
      currentDay(k) = day;
      c = t_.integer();
      if (c == 105) continue;
      if (c != 104) throw FileMatch{};
      activeApplication(k, d, true, true, "Post-App Exposure for this application on day");
    }
    w_.endl();
    w_.line("Exposure from applications made in previous calendar year");
    previousYear(d, true);
    return Outcome::RouteEnd;
  }

  // The applications of the previous year still active on the contact day.
  void previousYear(int d, bool professional) {
    const char* exposureText =
        professional ? "Post-App Exposure for this application on day" : "Exposure for this application on day";
    if (previousMode_ == 2) {
      if (!professional) w_.line("Applications in previous calendar year still active (if any):");
      // The writer counts down from its own row's number of applications, which a file on
      // the same schedule (or a replay ended by the year over) does not tell: the loop runs
      // while its codes follow, numbering from the last count read.
      for (int k = std::max(n_, 1); t_.nextIs({126, 2699}); k = std::max(k - 1, 1)) {
        const int c = t_.integer();
        currentDay(k) = t_.integer();
        const int previousDay = t_.integer();
        if (previousDay != 0)
          w_.text("App #").num(k).text(professional ? "   App day in previous year =" : "  App day in previous year =")
              .num(previousDay)
              .endl();
        if (c == 2699) break;
        if (c != 126) throw FileMatch{};
        const int next = t_.integer();
        if (next == 130) continue;
        if (next != 131) throw FileMatch{};
        activeApplication(k, d, professional, professional, exposureText);
      }
      w_.line(professional ? "No more applications in previous year still active this day."
                           : "No more applications in previous year still active on this contact day.");
      return;
    }
    w_.text(professional ? "Number of applications in previous calendar year still active in current year ="
                         : "Number of applications in previous calendar year still active in current year (if any) =")
        .num(previousCount_)
        .endl();
    for (int k = 1; k <= previousCount_; ++k) {
      if (t_.integer() != 121 || t_.integer() != k) throw FileMatch{};
      const int day = t_.integer();
      w_.text("#").num(k).text("  Day of application =").num(day).endl();
      const int c = t_.integer();
      if (c == 120) {
        if (!professional) w_.line("No exposure because the Maximum Active Residue Period for this application has expired.");
        continue;
      }
      if (c != 122) throw FileMatch{};
      activeApplication(k, d, professional, professional, exposureText);
    }
  }

  // COMPUTEC: the contact and residue parts of application k's exposure.  When the block
  // ends where the writer found no contact, the item read after it is the exposure.
  std::optional<float> computec(int k, int days) {
    t_.keyword("COMPUTEC");
    int c = t_.integer();
    if (c == 201) {
      const int week = t_.integer();
      if (week == 207) {
        w_.line("Contact on this day is outside the contact weeks defined for this age group. No exposure possible");
        return std::nullopt;
      }
      w_.text("Contact week number = ").num(week).endl();
      c = t_.integer();
      if (c == 210) {
        const float amount = contactCalcs();
        // The writer ends the block by the amount it used, which timekeeping may change:
        // the block goes on only when a contact code follows.
        const float next = t_.single();
        if (next == 220.0f) {
          w_.text("Contact amount before body factor adjustment =").num(amount).endl();
          const float adjusted = t_.single();
          const float factor = t_.single();
          w_.text("Body factor adjustment for this individual =")
              .num(factor)
              .text("Adjusted contact amount used =")
              .num(adjusted)
              .endl();
        } else if (next == 221.0f) {
          w_.text("Contact amount =").num(amount).endl();
        } else {
          w_.line("Contact amount = 0");
          return next;
        }
        (void)t_.single();  // the amount used
      } else if (c == 211) {
        // The computation uses the amount that follows (0), not unity.
        w_.text("Contact amount =").num(t_.single()).endl();
      } else {
        throw FileMatch{};
      }
    } else if (c == 202) {
      w_.text("Contact amount used for this day (same as from previous appl) =").num(t_.single()).endl();
    } else {
      throw FileMatch{};
    }
    c = t_.integer();
    float residue = 0;
    if (c == 203) {
      w_.text("Residue amount for application").num(k).text("computed directly for day of contact:").endl();
      (void)exposcalcs(true);
      return std::nullopt;
    }
    if (c != 204) throw FileMatch{};
    c = t_.integer();
    if (c == 206) {
      residue = t_.single();
      w_.text("Initial Residue amount for application").num(k).text("previously computed:").num(residue).endl();
    } else if (c == 205) {
      w_.text("Residue amount for application")
          .num(k)
          .text(days != 0 ? "computed at day of application and degraded to day of contact:"
                          : "computed at day of application:")
          .endl();
      residue = exposcalcs(true);
    } else {
      throw FileMatch{};
    }
    if (residue == 0.0f || days == 0) return std::nullopt;
    t_.keyword("DEGRADATION");
    c = t_.integer();
    if (c == 301 || c == 302) {
      const float factor = t_.single();
      if (t_.integer() != 303) throw FileMatch{};
      const float onContactDay = t_.single();
      w_.text("Degradation factor =").num(factor).text("  Residue amount on day of contact =").num(onContactDay).endl();
    } else if (c == 304) {
      w_.text("No degradation assigned. Residue amount on day of contact =").num(t_.single()).endl();
    } else {
      throw FileMatch{};
    }
    return std::nullopt;
  }

  // CONTACTCALCS: the contact amount of a library record or of the last route.
  float contactCalcs() {
    t_.keyword("CONTACTCALCS");
    const int c = t_.integer();
    if (c == 411) {
      contactIndex_ = t_.integer();
      contactType_ = t_.integer();
      const float amount = t_.single();
      w_.text("Contact library index =").num(contactIndex_).text("  Contact distribution type =").num(contactType_).endl();
      return amount;
    }
    if (c != 410) throw FileMatch{};
    w_.line("Same contact amount as in last route");
    return t_.single();
  }

  // EXPOSCALCS: the residue of a library record; in residue mode a first code may end it
  // (the residue is then 0).
  float exposcalcs(bool residueMode) {
    t_.keyword("EXPOSCALCS");
    if (residueMode) {
      const int c = t_.integer();
      if (c == 401 || c == 402 || c == 403) return 0;
      if (c == 404) (void)t_.integer();
    }
    const int c = t_.integer();
    float residue = 0;
    if (c == 411) {
      residueIndex_ = t_.integer();
      residueType_ = t_.integer();
      residue = t_.single();
    } else if (c == 410) {
      residue = t_.single();
    } else {
      throw FileMatch{};
    }
    w_.text("Residue library index =")
        .num(residueIndex_)
        .text("  Residue distribution type =")
        .num(residueType_)
        .text("Initial Residue amount =")
        .num(residue)
        .endl();
    return residue;
  }

  // After every post-application exposure E: the route sums it goes to.
  void accounting(float E) {
    const int c = t_.integer();
    if (c == 801) return;
    if (c != 800) throw FileMatch{};
    const int how = t_.integer();
    if (how == 700) {
      const int r = t_.integer();
      (void)t_.single();
      if (r >= 1 && r <= 3) {
        day_.post[r] += E;
        file_.post[r] += E;
      }
    } else if (how == 701) {
      const float dermal = t_.single();
      const float mouth = t_.single();
      day_.post[2] += E * dermal;
      file_.post[2] += E * dermal;
      day_.post[3] += E * mouth;
      file_.post[3] += E * mouth;
      w_.text("Dermal and HtoM shared exposure: Dermal ratio =").num(dermal).text("  HtoM ratio =").num(mouth).endl();
    }
    for (int j = 0; j < 4; ++j) (void)t_.single();
  }

  // The self-applicator's own exposure on the day of application.
  void applicatorBlock() {
    w_.endl();
    w_.line("Applicator Exposure Calculations (day of application only) calculated as follows:");
    (void)t_.integer();
    (void)contactCalcs();
    if (t_.integer() != 1001) throw FileMatch{};
    const float contact = t_.single();
    if (contact == 0.0f) {
      w_.line("Contact amount = 0");
      w_.line("Applicator Exposure = 0");
      return;
    }
    (void)exposcalcs(false);
    const int code = t_.integer();
    // 1003 is not written; read like 1002 if met.
    if (code != 1002 && code != 1003) throw FileMatch{};
    const int r = t_.integer();
    const float R = t_.single();
    w_.text("Contact amount =").num(contact).text("  Residue amount =").num(R).endl();
    const float A = R * contact;
    w_.text("Applicator Exposure =").num(A).endl();
    if (A != 0.0f && r >= 1 && r <= 3) {
      day_.applicator[r] += A;
      file_.applicator[r] += A;
    }
  }

  // The day's totals after its last route.
  void routeEnd(int i, int d) {
    const AgxFile& a = agx_[static_cast<std::size_t>(i - 1)];
    if (!periodEnded_ && routeCount_ == a.routes) {
      static constexpr const char* kPost[] = {"", "Total post-application inhalation exposure for day",
                                              "Total post-application dermal exposure for day",
                                              "Total post-application oral exposure for day"};
      static constexpr const char* kApp[] = {"", "Total application inhalation exposure for day",
                                             "Total application dermal exposure for day",
                                             "Total application oral exposure for day"};
      w_.endl();
      for (int r = 1; r <= 3; ++r) w_.text(kPost[r]).num(d).text("of").num(days_).text("days =").num(day_.post[r]).endl();
      if (a.adultApplicator != 0)
        for (int r = 1; r <= 3; ++r)
          w_.text(kApp[r]).num(d).text("of").num(days_).text("days =").num(day_.applicator[r]).endl();
    }
    firstRoute_ = false;
  }

  // A line (u, c): the draw (not used) and its code.
  int drawCode() {
    (void)t_.single();
    lastCode_ = t_.integer();
    return lastCode_;
  }

  // One summary block: total line, and when not 0 the average and weighted averages.
  void summaryBlock(const char* totalText, const char* avgText, const char* perKgText, const char* weightedKgText,
                    float T, float weighted) {
    const int D = days_;
    w_.text(totalText).num(D).text("days =").num(T).endl();
    if (T == 0.0f) return;
    w_.text(avgText).num(D).text("days =").num(T / static_cast<float>(D)).endl();
    if (in_.AdjustForBodyWeight != 0) {
      w_.text(avgText).num(D).text(perKgText).num(T / (static_cast<float>(D) * f().BodyWeightKg)).endl();
      w_.text(avgText).num(D).text(weightedKgText).num(weighted / (static_cast<float>(D) * f().BodyWeightKg)).endl();
    } else {
      w_.text(avgText).num(D).text("days (potency weighted) =").num(weighted / static_cast<float>(D)).endl();
    }
  }

  static constexpr const char* kPostTotal[] = {"", "Total post-application inhalation exposure for",
                                               "Total post-application dermal exposure for",
                                               "Total post-application oral exposure for"};
  static constexpr const char* kPostAvg[] = {"", "Average daily post-app inhalation exposure for",
                                             "Average daily post-app dermal exposure for",
                                             "Average daily post-app oral exposure for"};
  static constexpr const char* kPostKg[] = {"", "days (divided by body wt) =", "days (divided by body wght) =",
                                            "days (divided by body wght) ="};
  static constexpr const char* kPostWKg[] = {"", "days (divided by body wt, potency wghtd) =",
                                             "days (divided by body wght, potency wghtd) =",
                                             "days (divided by body wght, potency wghtd) ="};
  static constexpr const char* kWKg = "days (divided by body wght, potency wghtd) =";
  static constexpr const char* kKg = "days (divided by body wght) =";

  void fileSummary(int i) {
    const AgxFile& a = agx_[static_cast<std::size_t>(i - 1)];
    static constexpr const char* kAppTotal[] = {"", "Total applicator inhalation exposure for",
                                                "Total applicator dermal exposure for",
                                                "Total applicator oral exposure for"};
    static constexpr const char* kAppAvg[] = {"", "Average daily applicator inhalation exposure for",
                                              "Average daily applicator dermal exposure for",
                                              "Average daily applicator oral exposure for"};
    w_.endl();
    w_.line("Summary for AGX file #" + std::to_string(i) + ":  " + a.name);
    w_.endl();
    for (int r = 1; r <= 3; ++r) {
      const float T = file_.post[r];
      summaryBlock(kPostTotal[r], kPostAvg[r], kPostKg[r], kPostWKg[r], T, T * a.potency[r]);
      if (T != 0.0f) {
        run_.post[r] += T;
        runWeighted_.post[r] += T * a.potency[r];
      }
    }
    if (a.adultApplicator != 0) {
      for (int r = 1; r <= 3; ++r) {
        const float T = file_.applicator[r];
        summaryBlock(kAppTotal[r], kAppAvg[r], kKg, kWKg, T, T * a.potency[r]);
        if (T != 0.0f) {
          run_.applicator[r] += T;
          runWeighted_.applicator[r] += T * a.potency[r];
        }
      }
    }
    w_.line(std::string(68, '_'));
    w_.endl();
    w_.endl();
  }

  void allFilesSummary() {
    static constexpr const char* kAppTotal[] = {"", "Total application inhalation exposure for",
                                                "Total application dermal exposure for",
                                                "Total application oral exposure for"};
    static constexpr const char* kAppAvg[] = {"", "Average daily application inhalation exposure for",
                                              "Average daily application dermal exposure for",
                                              "Average daily application oral exposure for"};
    w_.endl();
    w_.line("Summary Exposure for all AGX files:");
    w_.endl();
    for (int r = 1; r <= 3; ++r)
      summaryBlock(kPostTotal[r], kPostAvg[r], kPostKg[r], kPostWKg[r], run_.post[r], runWeighted_.post[r]);
    if (f().AdultApplicator != 0)
      for (int r = 1; r <= 3; ++r)
        summaryBlock(kAppTotal[r], kAppAvg[r], kKg, kWKg, run_.applicator[r], runWeighted_.applicator[r]);
  }

  std::vector<AgxFile> agx_;
  Sums day_, file_, run_, runWeighted_;
  std::optional<std::string> pendingLine_;
  bool noScenario_ = false;  // a kept schedule without residue scenario ended the trace
  bool firstRoute_ = false, periodEnded_ = false;
  int routeCount_ = 0;
  int lastCode_ = 0;
  int days_ = 0;
  // The schedule state: it holds across routes, days and linked files until the next
  // schedule replay makes it anew.
  int n_ = 0, previousMode_ = 1, previousCount_ = 0;
  std::vector<int> currentDays_ = std::vector<int>(2, 0);
  int contactIndex_ = 0, contactType_ = 0, residueIndex_ = 0, residueType_ = 0;

  TraceReader t_;
  IndividualReportInputs& in_;
  IndividualReportResult& r_;
  plat::PrintWriter w_;
  int periodFirstDay_ = 0;
};

}  // namespace

IndividualReportResult BuildIndividualReport(std::string_view trace, IndividualReportInputs& in) {
  IndividualReportResult r;
  Report report(trace, in, r);
  try {
    report.run();
  } catch (const FileMatch&) {
    r.FileMatch = true;
  }
  r.Report = report.text();
  return r;
}

void WriteIndividualExposureReport(int& status, const std::string& folder, IndividualReportInputs& in,
                                   plat::Ui& ui, IndividualTraceFields* readBack) {
  const std::string sep = folder.empty() || folder.back() == '/' ? "" : "/";
  plat::ItemReader file;
  if (!file.open(folder + sep + kIndividualTraceFile)) {
    ui.msg("The run's trace file " + std::string(kIndividualTraceFile) + " cannot be read.", kIndividualRecordsTitle,
           plat::Buttons::OK, plat::Icon::Critical);
    status = 1;
    return;
  }
  IndividualReportResult r = BuildIndividualReport(file.text(), in);
  if (readBack) *readBack = r.fields;
  plat::PrintWriter out;
  out.text(r.Report);
  // The report stays on disk, incomplete after a failure.
  const bool saved = out.saveTo(folder + sep + kIndividualReportFileName);
  if (r.FileMatch) {
    ui.msg(kIndividualFileMatchError, kIndividualRecordsTitle, plat::Buttons::OK, plat::Icon::Critical);
    status = 1;
    return;
  }
  if (!saved) {
    ui.msg("The individual exposure report " + std::string(kIndividualReportFileName) + " cannot be written.",
           kIndividualRecordsTitle, plat::Buttons::OK, plat::Icon::Critical);
    status = 1;
    return;
  }
}

}  // namespace tolv10
