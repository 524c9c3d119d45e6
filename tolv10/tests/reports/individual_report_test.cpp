// The individual exposure report: golden reports of traces made by the trace's writer (and
// a few broken ones made by hand), of the residential model's real traces and of the trace
// of a real single-individual run, and the file match stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "testing/temp_dir.h"
#include "tolv10/core/reports/individual_report.h"
#include "tolv10/core/trace/individual_trace.h"

namespace tolv10 {
namespace {

const std::string kData = TOLV10_TEST_DATA;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Compares with data/individual_report/<name>.txt (INDIVIDUAL_REPORT_UPDATE_GOLDEN=1 rewrites it).
void expectGolden(const std::string& name, const std::string& text) {
  const std::string path = kData + "/individual_report/" + name + ".txt";
  if (const char* u = std::getenv("INDIVIDUAL_REPORT_UPDATE_GOLDEN"); u && std::string(u) == "1")
    std::ofstream(path, std::ios::binary) << text;
  EXPECT_EQ(readFile(path), text) << name;
}

IndividualReportInputs inputs() {
  IndividualReportInputs in;
  in.g_SurveyName = "SURVEY 2001";
  in.DateTime = "07-04-2006/09:30:00";
  in.FoodCodeList = {"", "1234567", "12345678", "0", "86020000"};
  in.FoodFormList = {0, 11, 12, 31, 40};
  return in;
}

// Trace lines as the trace's writer writes them.
template <class... Record>
std::string lines(const Record&... r) {
  plat::PrintWriter w;
  const trace::TraceWriter out(&w);
  (out.put(r), ...);
  return w.contents();
}

// A trace's opening and header lines: the participant's traits and the included analyses
// (the switches and their file lines) as given; type 2 on day 100 unless given.
std::string header(const trace::Traits& traits, const std::string& switches,
                   const trace::AnalysisSettings& analysis = {2, 100, 0, 0}) {
  return lines(trace::Participant{3, 31129, 2}, traits, analysis, trace::Seed{7}, trace::MinApplicatorAge{18},
               trace::PeriodStart{100}) +
         switches;
}

const trace::Traits kAdultMan{30, 1, 0, 2, 80, 180, 1869};
const std::string kDietOnly = lines(trace::Switches{"Y", "N", 0}, trace::ResidueFile{"DIET.R10"});
const std::string kWaterOnly = lines(trace::Switches{"N", "N", 1}, trace::WaterFiles{"WATER.PE1", "WATER.PE2"});
const std::string kNoAnalysis = lines(trace::Switches{"N", "N", 0});

// The dietary and water days of a period of D days.
std::string days(int D, const std::string& dayLines) {
  return lines(trace::PeriodDays{D}, trace::Keyword::Foods) + dayLines;
}

struct Case {
  const char* name;
  std::string trace;
  float potency = 1;
  int perKg = 0;
  bool fileMatch = false;
};

TEST(IndividualReport, GoldenReportsOfTheIdentityDietaryAndWaterSections) {
  using trace::DietDay;
  using trace::Food;
  using trace::WaterFood;
  const std::string oneDay = days(1, lines(DietDay{1, 2, 100, 3, 0}, Food{2, 1, 10, 0.5f, 0.2f, 0, 0.001f, 0.001f},
                                           Food{2, 2, 20, 1, 0.1f, 4, 0.002f, 0.003f},
                                           Food{3, 3, 30, 0.6f, 0.3f, 0, 0.018f, 0.021f}));
  const std::string week = days(7, [] {
    std::string s;
    for (int d = 1; d <= 7; ++d) s += lines(DietDay{d, 1, 1, 1, 0}, Food{2, 1, 10, 1, 0.1f, 0, 0.001f, 0.001f});
    return s;
  }());
  const std::string waterDay1 = lines(DietDay{1, 1, 100, 2, 2}, WaterFood{3, 1000, 1, 2001, 0.002f, 0.002f, 0.002f},
                                      WaterFood{4, 500, 1, 2001, 0.002f, 0.001f, 0.003f});
  const std::string water =
      days(2, waterDay1 + lines(DietDay{2, 2, 100, 1, 0}, Food{3, 1, 100, 0.2f, 0.1f, 0, 0.02f, 0.02f}));
  // A run without the dietary analysis writes no food records: zero dietary totals.
  const std::string waterAlone = days(2, waterDay1 + lines(DietDay{2, 2, 100, 0, 0}));
  // More water records than five a day: every one is kept, shown and summed.
  const std::string sixWaters = days(1, [] {
    std::string s = lines(DietDay{1, 1, 100, 6, 6});
    for (int k = 1; k <= 6; ++k)
      s += lines(WaterFood{3, 1000, 1, 2001, 0.002f, static_cast<float>(k) / 1000.0f, 0.002f});
    return s;
  }());
  using trace::AgxFrame;
  using trace::Code;
  using trace::ContactDay;
  using trace::DayFrame;
  using trace::RouteSlot;
  using trace::UsageHead;
  const std::string treat = lines(trace::Treat{1, "LAWN.AGX", "Chem A", "Lawn", 0, 100, {1, 0.5f, 1}, {1, 0, 2}},
                                  trace::Treat{2, "PET.AGX", "Chem A", "Pet", 0, 100, {0, 2, 0}, {0, 3, 0}});
  const std::string home =
      lines(trace::Switches{"N", "Y", 0}, trace::AgmFile{"HOME.AGM"}, trace::RoutesIncluded{0, 0, 0});
  // The run's frame up to its AGX files: D days, N files.
  const auto residential = [&](int D, int N) {
    return header(kAdultMan, home) + lines(trace::PeriodDays{D}, trace::AgxFileCount{N}) + treat;
  };
  const std::string firstFileUnused = lines(AgxFrame{1}, DayFrame{1}, RouteSlot{1, 1}) +
                                      readFile(kData + "/residential/trace_not_used.txt");
  const Case cases[] = {
      // The list, then an early end where the first file's frame is due.
      {"residential_file_list", residential(1, 2), 1, 0, true},
      {"residential_treat_number", residential(1, 3) + "TREAT\r\n 4 \r\n", 1, 0, true},
      // File 1 not used by the regional test (a real trace of the residential model), its
      // second day block passed over; file 2 without inhalation, its group already used.
      {"residential_not_used",
       residential(2, 2) + firstFileUnused +
           lines(DayFrame{2}, RouteSlot{1, 1}, ContactDay{2}, UsageHead{"", 0, 0}, Code{19}, Code{17},
                 trace::Draw{0.5f, 1299}, AgxFrame{2}, DayFrame{1}, RouteSlot{0, 0}, RouteSlot{3, 2}, ContactDay{1},
                 UsageHead{"A", 100, 0}, Code{2}, Code{99})},
      // Link "2" below an unused row without code: the draw comes without its code line.
      {"residential_link_2_draw_without_code",
       residential(1, 2) + firstFileUnused +
           lines(AgxFrame{2}, DayFrame{1}, RouteSlot{0, 0}, RouteSlot{3, 2}, ContactDay{100}, UsageHead{"2", 50, 0},
                 Code{1}, trace::Draw{0.25f, 499})},
      {"residential_route_mismatch", residential(1, 2) + lines(AgxFrame{1}, DayFrame{1}, RouteSlot{1, 3}), 1, 0, true},
      {"infant", header({0, 2, 5, 1, 8, 60, 100}, kNoAnalysis) + lines(trace::PeriodDays{1})},
      {"child_nursing", header({2, 1, 5, 3, 12, 85, 100}, kNoAnalysis) + lines(trace::PeriodDays{1})},
      {"child_bad_status", header({2, 1, 0, 3, 12, 85, 100}, kNoAnalysis) + lines(trace::PeriodDays{1}), 1, 0, true},
      {"man_30_one_day", header(kAdultMan, kDietOnly) + oneDay},
      {"woman_12", header({12, 2, 0, 4, 40, 150, 100}, kNoAnalysis) + lines(trace::PeriodDays{1})},
      {"woman_56", header({56, 2, 1, 4, 70, 160, 100}, kNoAnalysis) + lines(trace::PeriodDays{1})},
      {"potency_one_day", header(kAdultMan, kDietOnly) + oneDay, 0.5f, 1},
      {"potency_week", header(kAdultMan, kDietOnly, {4, 3, 0, 1}) + week, 0.5f},
      {"water_only", header(kAdultMan, kWaterOnly) + waterAlone},
      {"water_six_records_on_one_day", header(kAdultMan, kWaterOnly) + sixWaters, 0.5f},
      {"water_and_diet_per_kg",
       header(kAdultMan, lines(trace::Switches{"Y", "N", 1}, trace::ResidueFile{"DIET.R10"},
                               trace::WaterFiles{"WATER.PE1", "WATER.PE2"})) +
           water,
       1, 1},
      {"food_keyword", header(kAdultMan, kDietOnly) + lines(trace::PeriodDays{1}) + "FOOD\r\n", 1, 0, true},
      {"wrong_day", header(kAdultMan, kDietOnly) + days(1, lines(DietDay{2, 1, 100, 0, 0})), 1, 0, true},
      {"text_for_number", header(kAdultMan, kDietOnly) + days(1, lines(DietDay{1, 1, 100, 1, 0})) + " 2  x\r\n", 1, 0,
       true},
      {"early_end", header(kAdultMan, kDietOnly) + days(1, lines(DietDay{1, 1, 100, 2, 0})), 1, 0, true},
      {"type_9", header(kAdultMan, kNoAnalysis, {9, 2, 5, 3}) + lines(trace::PeriodDays{21})},
      // The quarterly analysis, numbered 10 as the analysis form numbers it.
      {"type_10", header(kAdultMan, kNoAnalysis, {10, 1, 4, 0}) + lines(trace::PeriodDays{90})},
      {"bad_type", header(kAdultMan, kNoAnalysis, {3, 2, 5, 3}) + lines(trace::PeriodDays{21}), 1, 0, true},
  };
  for (const Case& c : cases) {
    IndividualReportInputs in = inputs();
    in.DietaryPotency = c.potency;
    in.AdjustForBodyWeight = c.perKg;
    const IndividualReportResult r = BuildIndividualReport(c.trace, in);
    EXPECT_EQ(r.FileMatch, c.fileMatch) << c.name;
    expectGolden(c.name, r.Report);
  }
}

// Traces of the residential model for one route over several days, framed as the run driver
// frames them: one AGX file per trace, each with its only row on the given route.  A day's
// lines begin with the contact day, the line before the usage decision's head (link code,
// percent, mode).  A file with fewer days than the period was not used on the next one.
std::string framedResidentialRun(const std::vector<std::string>& files, int route, int applicator) {
  std::vector<std::vector<std::string>> byFile;
  std::size_t D = 0;
  for (const std::string& modelTrace : files) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < modelTrace.size();) {
      const std::size_t e = modelTrace.find("\r\n", i);
      lines.push_back(modelTrace.substr(i, e - i));
      i = e == std::string::npos ? modelTrace.size() : e + 2;
    }
    std::vector<std::string> segments;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (segments.empty() || (i + 1 < lines.size() && lines[i + 1].find(',') != std::string::npos))
        segments.emplace_back();
      segments.back() += lines[i] + "\r\n";
    }
    D = std::max(D, segments.size());
    byFile.push_back(std::move(segments));
  }
  std::string treats, frames;
  for (int i = 1; i <= static_cast<int>(byFile.size()); ++i) {
    treats += lines(trace::Treat{i, i == 1 ? std::string("LAWN.AGX") : "LAWN" + std::to_string(i) + ".AGX", "Chem A",
                                 "Lawn", applicator, 1, {1, 2, 1}, {route == 1, route == 2, route == 3}});
    frames += lines(trace::AgxFrame{i});
    const std::vector<std::string>& segments = byFile[static_cast<std::size_t>(i - 1)];
    for (std::size_t d = 1; d <= segments.size(); ++d) {
      frames += lines(trace::DayFrame{static_cast<int>(d)});
      for (int r = 1; r <= 3; ++r)
        frames += r == route ? lines(trace::RouteSlot{1, r}) + segments[d - 1] : lines(trace::RouteSlot{0, 0});
    }
  }
  return header(kAdultMan,
                lines(trace::Switches{"N", "Y", 0}, trace::AgmFile{"HOME.AGM"}, trace::RoutesIncluded{0, 0, 0})) +
         lines(trace::PeriodDays{static_cast<int>(D)}, trace::AgxFileCount{static_cast<int>(byFile.size())}) + treats +
         frames;
}
std::string framedResidentialRun(const std::string& modelTrace, int route, int applicator) {
  return framedResidentialRun(std::vector<std::string>{modelTrace}, route, applicator);
}

// The residential section over real traces of the residential model.
TEST(IndividualReport, GoldenReportsOfTheResidentialModelsTraces) {
  struct Real {
    const char* name;
    int applicator = 0;
    int perKg = 0;
  };
  const Real cases[] = {
      {"after_the_contact_weeks"}, {"degradation_half_life"}, {"degradation_none"}, {"degradation_straight_line"},
      {"expired_year"}, {"hand_to_mouth"}, {"linked_1"}, {"linked_1_year_over"}, {"linked_1_year_over_professional"}, {"linked_2_professional"}, {"linked_3"},
      {"not_used"}, {"professional_seasonal_previous_year"}, {"seasonal_wrapping"},
      {"self_applicator_weekend", 1, 1}, {"two_applications_and_previous_year"}, {"zero_contact_and_zero_residue"},
      {"timekept_body_factor"},
  };
  // Timekeeping: a contact amount traced as 0 but used as 1 (the block goes on), the same
  // scaled by the time to 1.5 (given before 220) and then by a body factor of 2, and one
  // traced as 3 that the time correction made 0 (the block ends; the exposure, 0, follows).
  const std::string linked = readFile(kData + "/residential/trace_linked_1.txt");
  const std::string day1 = linked.substr(0, linked.find(" 2 \r\n1, "));
  const std::string contact = "411  1 -1     3 \r\n";
  const std::string fromAmount = day1.substr(day1.find(contact));
  struct Timekept {
    const char* name;
    std::string trace;
  };
  const Timekept timekept[] = {
      {"timekept_zero_used_as_one", day1.substr(0, day1.find(contact)) + "411  1 -1     0 \r\n 221 \r\n 1 \r\n" +
                                        fromAmount.substr(fromAmount.find(" 203 "))},
      {"timekept_zero_scaled_before_body_factor",
       day1.substr(0, day1.find(contact)) + "411  1 -1     0 \r\n" +
           lines(trace::TimedContactAmount{1.5f}, trace::Code{220}, trace::BodyFactor{3.0f, 2.0f},
                 trace::ContactAmount{3.0f}) +
           fromAmount.substr(fromAmount.find(" 203 "))},
      {"timekept_corrected_to_zero",
       day1.substr(0, day1.find(contact)) + contact + " 0 \r\n 801 \r\n 111 \r\n"},
  };
  for (const Timekept& c : timekept) {
    IndividualReportInputs in = inputs();
    const IndividualReportResult r = BuildIndividualReport(framedResidentialRun(c.trace, 2, 0), in);
    EXPECT_FALSE(r.FileMatch) << c.name;
    expectGolden(std::string("model_") + c.name, r.Report);
  }
  // No residue scenario serves the kept schedule: the model stops after code 8 and the run
  // with it, so the trace ends there; the file gives no exposure.
  {
    const std::string framed =
        framedResidentialRun(readFile(kData + "/residential/trace_linked_1_no_scenario.txt"), 2, 0);
    IndividualReportInputs in = inputs();
    const IndividualReportResult r = BuildIndividualReport(framed.substr(0, framed.rfind(" 8 \r\n") + 5), in);
    EXPECT_FALSE(r.FileMatch);
    expectGolden("model_linked_1_no_scenario", r.Report);
  }
  // A second file without link code on the first day (19: the no-linkage line, which the
  // first file does not print), per kg, with the all-files summary.
  {
    IndividualReportInputs in = inputs();
    in.AdjustForBodyWeight = 1;
    const IndividualReportResult r = BuildIndividualReport(
        framedResidentialRun({readFile(kData + "/residential/trace_two_files_second_without_link_above.txt"),
                              readFile(kData + "/residential/trace_two_files_second_without_link.txt")},
                             2, 0),
        in);
    EXPECT_FALSE(r.FileMatch);
    expectGolden("model_two_files_second_without_link_per_kg", r.Report);
  }
  // In the professional current-year loop a code other than 800 or 801 where the exposure's
  // accounting begins stops the report with the file match message too, not silently.
  {
    std::string trace = readFile(kData + "/residential/trace_linked_2_professional.txt");
    trace.replace(trace.find(" 800 \r\n"), 7, " 802 \r\n");
    IndividualReportInputs in = inputs();
    const IndividualReportResult r = BuildIndividualReport(framedResidentialRun(trace, 2, 0), in);
    EXPECT_TRUE(r.FileMatch);
    EXPECT_EQ(r.Report.substr(r.Report.rfind("Post-App")), "Post-App Exposure for this application on day 1 = 6 \r\n");
  }
  for (const Real& c : cases) {
    IndividualReportInputs in = inputs();
    in.AdjustForBodyWeight = c.perKg;
    const std::string trace =
        framedResidentialRun(readFile(kData + "/residential/trace_" + c.name + ".txt"), 2, c.applicator);
    const IndividualReportResult r = BuildIndividualReport(trace, in);
    EXPECT_FALSE(r.FileMatch) << c.name;
    expectGolden(std::string("model_") + c.name, r.Report);
  }
}

// After code 220 the report shows the contact amount that the body factor adjusted as the
// trace holds it, digit for digit: the CONTACTCALCS block's (the record's), or the amount the
// time scaled it to where a 222 line gives one.  Every body-factor block of the residential
// model's trace of the scenario mix, a record of .75 with a body factor of 1.2 (the adjusted
// amount over the factor reads .7499999) and a time-scaled amount, each in a trace of its own.
TEST(IndividualReport, AfterCode220TheAmountTheBodyFactorAdjustedAsTheTraceHoldsIt) {
  const std::string linked = readFile(kData + "/residential/trace_linked_1.txt");
  const std::string day1 = linked.substr(0, linked.find(" 2 \r\n1, "));
  const std::size_t contactAt = day1.find("411  1 -1     3 \r\n");
  const std::string upToContact = day1.substr(0, day1.rfind("\r\n", contactAt) + 2);
  const std::string fromResidue = day1.substr(day1.find(" 203 ", contactAt));
  struct Block {
    std::string contact, timed, body, amount;  // trace lines without their line ends
  };
  std::vector<Block> blocks = {
      {" 411  1 -1     .75 ", "", lines(trace::BodyFactor{0.75f * 1.2f, 1.2f}), lines(trace::ContactAmount{0.75f * 1.2f})},
      {" 411  1 -1     3 ", lines(trace::TimedContactAmount{2.4f}), lines(trace::BodyFactor{2.4f * 1.2f, 1.2f}),
       lines(trace::ContactAmount{2.4f * 1.2f})},
  };
  for (Block& b : blocks)
    for (std::string* l : {&b.timed, &b.body, &b.amount})
      if (l->size() >= 2) l->resize(l->size() - 2);
  const std::vector<std::string> mix = plat::splitLines(readFile(kData + "/residential/trace_mix.txt"));
  for (std::size_t i = 2; i + 2 < mix.size(); ++i) {
    if (mix[i] != " 220 ") continue;
    const bool timed = mix[i - 1].rfind(" 222 ", 0) == 0;
    blocks.push_back({mix[i - (timed ? 2 : 1)], timed ? mix[i - 1] : "", mix[i + 1], mix[i + 2]});
  }
  ASSERT_GT(blocks.size(), 10u);
  const auto lastItem = [](const std::string& line) {
    const std::string t = plat::trim(line);
    return t.substr(t.find_last_of(' ') + 1);
  };
  int quotientDiffers = 0;  // blocks whose adjusted amount over the factor reads otherwise
  for (const Block& b : blocks) {
    SCOPED_TRACE(b.contact + " / " + b.timed + " / " + b.body);
    const std::string shown = lastItem(b.timed.empty() ? b.contact : b.timed);
    const std::string trace = upToContact + b.contact + "\r\n" + (b.timed.empty() ? "" : b.timed + "\r\n") +
                              " 220 \r\n" + b.body + "\r\n" + b.amount + "\r\n" + fromResidue;
    IndividualReportInputs in = inputs();
    const IndividualReportResult r = BuildIndividualReport(framedResidentialRun(trace, 2, 0), in);
    ASSERT_FALSE(r.FileMatch) << r.Report;
    const std::string line = "Contact amount before body factor adjustment = " + shown + " ";
    EXPECT_NE(r.Report.find("\r\n" + line + "\r\n"), std::string::npos) << r.Report;
    const std::string body = plat::trim(b.body);
    const float adjusted = std::stof(body.substr(0, body.find(' ')));
    const float factor = std::stof(lastItem(b.body));
    plat::PrintWriter quotient;
    quotient.num(adjusted / factor);
    if (plat::trim(quotient.contents()) != shown) ++quotientDiffers;
  }
  EXPECT_GT(quotientDiffers, 1);
  // A 222 line stands before 220 only.
  const std::string stray = upToContact + " 411  1 -1     3 \r\n" + lines(trace::TimedContactAmount{2.4f}) +
                            " 221 \r\n" + lines(trace::ContactAmount{2.4f}) + fromResidue;
  IndividualReportInputs in = inputs();
  EXPECT_TRUE(BuildIndividualReport(framedResidentialRun(stray, 2, 0), in).FileMatch);
}

// What each of the residential goldens above is there to show, so that rewriting a golden
// cannot quietly drop it.
TEST(IndividualReport, TheResidentialGoldensShowTheirCases) {
  struct Shows {
    const char* golden;
    const char* present;
    const char* absent = nullptr;
  };
  const Shows cases[] = {
      {"model_professional_seasonal_previous_year", "Application Schedule # = 1 Resdiue Schedule # = 1 ", "Residue Schedule"},
      {"model_linked_3", "Application Schedule # = 1 Residue Schedule # = 1 ", "Resdiue"},
      {"model_after_the_contact_weeks",
       "Contact on this day is outside the contact weeks defined for this age group. No exposure possible"},
      {"model_linked_1", "computed directly for day of contact:", "DEGRADATION"},
      // Day 0 of a degradation scenario: the residue at application, no degradation line.
      {"model_degradation_half_life",
       "computed at day of application:\r\nResidue library index = 1   Residue distribution type =-1 Initial Residue "
       "amount = 2 \r\nPost-App Exposure",
       nullptr},
      {"model_hand_to_mouth",
       "Dermal and HtoM shared exposure: Dermal ratio = .75   HtoM ratio = .25 \r\n\r\nExposure from applications made in "
       "previous calendar year"},
      {"model_hand_to_mouth",
       "Total post-application dermal exposure for day 1 of 1 days = 4.5 \r\nTotal post-application oral exposure for "
       "day 1 of 1 days = 1.5 "},
      // A zero sum shows its total line only.
      {"model_hand_to_mouth",
       "Total post-application inhalation exposure for 1 days = 0 \r\nTotal post-application dermal exposure for 1 days"},
      // One AGX file: no all-files summary; an occupant who is not the applicator: no
      // applicator lines.
      {"model_linked_1", "Adult Applicator = No", "Summary Exposure for all AGX files"},
      {"model_linked_1", "Summary for AGX file #1", "pplicator Exposure"},
      {"model_linked_1", "Summary for AGX file #1", "Total application"},
      {"model_self_applicator_weekend", "Applicator Exposure = 2 \r\n", nullptr},
      // The contact amount the exposure used, which the time scaled from the record's 0.
      {"model_timekept_zero_used_as_one", "\r\nContact amount = 1 \r\n", "Contact amount = 0"},
      {"model_timekept_zero_scaled_before_body_factor",
       "\r\nContact amount before body factor adjustment = 1.5 \r\nBody factor adjustment for this individual = 2 "
       "Adjusted contact amount used = 3 \r\n",
       nullptr},
      {"model_timekept_corrected_to_zero", "\r\nContact amount = 0\r\n", nullptr},
      // The amount the time scaled (day 1), the record's where no ratio applied (day 2).
      {"model_timekept_body_factor",
       "\r\nContact amount before body factor adjustment = 2.4 \r\nBody factor adjustment for this individual = "
       "200.9483 Adjusted contact amount used = 482.2758 \r\n",
       nullptr},
      {"model_timekept_body_factor",
       "\r\nContact amount before body factor adjustment = 3 \r\nBody factor adjustment for this individual = "
       "200.9483 Adjusted contact amount used = 602.8448 \r\n",
       nullptr},
      // Code 100 of a self and of a professional application.
      {"model_linked_1_year_over", "No application made for this individual in this route\r\n", nullptr},
      {"model_linked_1_year_over_professional", "No application made for this individual\r\n", nullptr},
      {"model_two_files_second_without_link_per_kg", "Summary Exposure for all AGX files:", nullptr},
  };
  for (const Shows& c : cases) {
    const std::string text = readFile(kData + "/individual_report/" + c.golden + ".txt");
    EXPECT_NE(text.find(c.present), std::string::npos) << c.golden << ": " << c.present;
    if (c.absent) {
      EXPECT_EQ(text.find(c.absent), std::string::npos) << c.golden << ": " << c.absent;
    }
  }
}

// (The report of that run as the window writes it is the run's golden: run_iterations_test.)
TEST(IndividualReport, ReadsTheTraceOfARealRunAndWritesTheReportFile) {
  plat::testing::TempFolder tmp("individual_report");
  const std::string dir = tmp.path();
  const std::string traced = readFile(kData + "/iterations/single_individual.txt");
  tmp.write(trace::kIndividualTraceFile, traced);
  IndividualReportInputs in = inputs();
  plat::ScriptedUi ui;
  ui.answerMessage(plat::Answer::OK);
  int status = 0;
  IndividualTraceFields f;
  WriteIndividualExposureReport(status, dir, in, ui, &f);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(f.IncludeDietary, "Y");
  EXPECT_EQ(f.IncludeResidential, "Y");
  EXPECT_FLOAT_EQ(f.BodyWeightKg, 86.9f);
  EXPECT_EQ(f.g_NAGXFiles, 12);
  IndividualReportInputs again = inputs();
  const IndividualReportResult built = BuildIndividualReport(traced, again);
  EXPECT_FALSE(built.FileMatch);
  EXPECT_EQ(readFile(dir + "/IndRec.tmp"), built.Report);
}

TEST(IndividualReport, FileMatchShowsItsMessageAndKeepsWhatWasWritten) {
  plat::testing::TempFolder tmp("individual_report");
  const std::string dir = tmp.path();
  tmp.write(trace::kIndividualTraceFile, header(kAdultMan, kDietOnly) + lines(trace::PeriodDays{1}) + "FOOD\r\n");
  IndividualReportInputs in = inputs();
  plat::ScriptedUi ui;
  ui.answerMessage(plat::Answer::OK);
  int status = 0;
  WriteIndividualExposureReport(status, dir, in, ui);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, kIndividualFileMatchError);
  EXPECT_EQ(ui.messages()[0].title, kIndividualRecordsTitle);
  EXPECT_NE(readFile(dir + "/IndRec.tmp").find("Include Dietary Analysis: Yes"), std::string::npos);
}

}  // namespace
}  // namespace tolv10
