// The iteration steps of a run as they feed the period's results and work files (every
// final exposure value in its bin with the participant's weight, the data dump rows, the
// maximum-exposure and zero records, the critical-exposure records), then whole runs over
// the generated survey: dietary means and bins, the work files against golden files, the
// two bound modes, and the finish (destinations, copies, summary, TranMax.tmp).
#include "tolv10/core/driver/run_outputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/scripted_ui.h"
#include "testing/file_size_limit.h"
#include "testing/golden.h"
#include "testing/temp_dir.h"
#include "common/core/r10.h"
#include "tolv10/core/driver/exposure_bins.h"
#include "tolv10/core/driver/run_driver_steps.h"
#include "tolv10/core/driver/run_finish.h"
#include "tolv10/core/program_state.h"
#include "tolv10/core/runsetup/pass_file.h"
#include "tolv10/core/startup/startup.h"
#include "tolv10/tests/fixture.h"
#include "tolv10/tests/started_program.h"
#include "tolv10/core/driver/setup_periods.h"
#include "tolv10/tests/iteration_fixture.h"
#include "tolv10/tests/agm_testing.h"
#include "tolv10/tests/generated_run.h"
#include "tolv10/tests/pass_file_run.h"
#include "platform/core/textio.h"
#include "platform/core/text.h"
#include "tools/sampledata/run_population.h"

namespace tolv10 {
namespace {

using testing::DietaryFixture;

// What the iterations drew, collected beside the real steps.
struct Collecting : IterationOutputs {
  std::vector<float> dietarySums;
  std::vector<bool> users;
  int dataDumpRows(IterationState& st, const IterationParticipant& p) override {
    dietarySums.push_back(st.diet.DietarySum);
    users.push_back(st.diet.HasDietaryRecords != 0);
    return IterationOutputs::dataDumpRows(st, p);
  }
};

// A dietary-only run over the fixture's point-residue foods: day 1 eats, day 2 does not.
struct Simulation {
  DietaryFixture fx;
  std::vector<IntakeEntry> day1 = {{1, 100}, {7, 20}}, day2;
  SurveyDayTables days;
  IterationRun run;
  IterationPeriod period;
  IterationParticipant who;
  IterationState st;
  plat::BuiltinRng builtin;
  common::MTRNG mt;
  Collecting steps;
  PeriodResults results;
  plat::ScriptedUi ui;
  plat::testing::TempDir dir{"run_outputs"};

  explicit Simulation(int type, int iterations, int days_ = 1, int firstDay = 0) {
    ParticipantIntake p;
    p.Found = true;
    p.Day[1] = day1;
    p.Day[2] = day2;
    LoadParticipantDays(days, p, fx.forms, 0);
    run.g_NIterations = iterations;
    run.g_AnalysisType = type;
    run.sources.IncludeDietary = true;
    run.sources.DietaryPotency = 2;
    run.sources.DivideByBodyWeight = true;
    for (int k = 1; k <= 9; ++k) {
      run.RegionFlags[static_cast<std::size_t>(k)] = 1;
      run.RegionCumulativeShare[static_cast<std::size_t>(k)] = static_cast<float>(k) / 9.0f;
    }
    run.SeasonFlags[0] = 1;
    run.seeding.g_Seed = 5;
    run.dietary = fx.run;
    run.dietary.AnalysisType = type;
    period.PeriodFirstDay = firstDay;
    period.DaysInPeriod = days_;
    period.results = &results;
    who.PID = 12;
    who.BodyWeight = 50;
    who.StatisticalWeight = 30000;
    who.OwnDays = &days;
    StartPeriodResults(results, type);
    SetBinScales(results, run.sources, 0, 0, 100, false);
    IterationOutputTargets& t = steps.targets;
    t.results = &results;
    t.sources = run.sources;
    t.AnalysisType = type;
    t.PeriodFirstDay = firstDay;
    t.ui = &ui;
    IterationIdentity id;
    id.ParticipantNumber = 12;
    id.HouseholdNumber = 4411;
    id.SamplePersonNumber = 2;
    id.Age = 33;
    id.BodyWeight = 50;
    id.StatisticalWeight = 30000;
    steps.startParticipant(id, st);
  }
  int simulate() {
    IterationGenerator g(builtin, mt, 0);
    return SimulateParticipant(run, period, who, st, g, steps, ui, nullptr);
  }
};

// The value each iteration leaves in its bin: P x DietarySum / BW.
TEST(RunOutputs, EveryDietaryExposureReachesItsBinWithTheWeight) {
  Simulation sim(1, 40);
  ASSERT_EQ(sim.simulate(), 0);
  ASSERT_EQ(sim.steps.dietarySums.size(), 40u);
  const double scale = sim.results.BinScale[0][4];
  std::vector<int64_t> bins(static_cast<std::size_t>(kRunBinCount + 2), 0);
  double sum = 0, sum2 = 0;
  float highest = 0;
  int users = 0;
  for (std::size_t i = 0; i < 40; ++i) {
    if (!sim.steps.users[i]) continue;
    ++users;
    const float e = 2.0f * sim.steps.dietarySums[i] / 50.0f;
    sum += 30000.0 * e;
    sum2 += 30000.0 * static_cast<double>(e) * e;
    highest = std::max(highest, e);
    int k = 0;
    if (e > 0) {
      // The bin whose bounds hold e: scale x 1.01^(k-1) <= e < scale x 1.01^k (bin 1 below).
      k = 1;
      while (k < kRunBinCount + 1 && static_cast<double>(e) >= scale * std::pow(1.01, k)) ++k;
    }
    bins[static_cast<std::size_t>(k)] += 30000;
  }
  ASSERT_GT(users, 5);
  ASSERT_LT(users, 40);  // some iterations drew the empty day: non-users, no bin
  EXPECT_EQ(sim.results.WeightedUsers, 30000.0 * users);
  EXPECT_NEAR(sim.results.ExposureSums[1][0][4], sum, 1e-9 * sum);
  EXPECT_NEAR(sim.results.ExposureSums[2][0][4], sum2, 1e-9 * sum2);
  EXPECT_EQ(sim.results.HighestExposure[0][4], highest);
  for (int k = 0; k <= kRunBinCount + 1; ++k)
    EXPECT_EQ(sim.results.BinWeights(0, 4, k), bins[static_cast<std::size_t>(k)]) << k;
}

TEST(RunOutputs, CalibrationPassFillsMomentsButNoBin) {
  Simulation sim(1, 10);
  sim.steps.targets.CalibrationPass = true;
  ASSERT_EQ(sim.simulate(), 0);
  EXPECT_GT(sim.results.ExposureSums[1][0][4], 0.0);
  EXPECT_GT(sim.results.HighestExposure[0][4], 0.0f);
  for (int64_t w : sim.results.BinWeightsData) EXPECT_EQ(w, 0);
}

// Type 2 with a dump: an identity line and a dietary line per iteration, users or not.
TEST(RunOutputs, DataDumpHasEveryIterationWithItsIdentity) {
  Simulation sim(2, 6, 1, 40);
  WorkFile dump;
  ASSERT_TRUE(dump.create(sim.dir / "dump.txt"));
  DataDumpLayout layout = DataDumpRows(sim.run.sources, {}, false);
  sim.steps.targets.dump = &dump;
  sim.steps.targets.dumpLayout = &layout;
  sim.run.g_DataDumpFlag = 1;
  ASSERT_EQ(sim.simulate(), 0);
  ASSERT_TRUE(dump.close());
  const std::vector<std::string> lines = plat::splitLines(plat::testing::TempDir::readPath(sim.dir / "dump.txt"));
  ASSERT_EQ(lines.size(), 12u);
  for (int it = 1; it <= 6; ++it) {
    const std::string& id = lines[static_cast<std::size_t>(2 * it - 2)];
    EXPECT_EQ(id, " 12  4411  2  " + std::to_string(it) + "  33  50  30000 ") << it;
    const float sum = sim.steps.dietarySums[static_cast<std::size_t>(it - 1)];
    EXPECT_EQ(lines[static_cast<std::size_t>(2 * it - 1)], sum == 0 ? " 0 " : " .36 ") << it;  // 0.3 + 0.06
  }
}

// Type 8: users get the 25-item record, non-users the same layout with the weight and zeros.
TEST(RunOutputs, MaximumFileHasARecordForUsersAndNonUsers) {
  Simulation sim(8, 12, 7, 1);
  WorkFile max;
  ASSERT_TRUE(max.create(sim.dir / kMaxWorkFileName));
  sim.steps.targets.maxFile = &max;
  ASSERT_EQ(sim.simulate(), 0);
  ASSERT_TRUE(max.close());
  const std::vector<std::string> lines = plat::splitLines(plat::testing::TempDir::readPath(sim.dir / kMaxWorkFileName));
  ASSERT_EQ(lines.size(), 12u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 24) << lines[i];
    EXPECT_EQ(lines[i].rfind("12," + std::to_string(i + 1) + ",33,30000,", 0), 0u) << lines[i];
  }
}

// Dietary-only records: the tested cell (0, 4) within the inclusive bounds.
TEST(RunOutputs, CriticalExposureRecordsLieWithinTheBounds) {
  Simulation sim(1, 30);
  WorkFile cec;
  ASSERT_TRUE(cec.create(sim.dir / kCecRecordFileName));
  sim.steps.targets.cec = &cec;
  sim.steps.targets.CecLowBound = 0.0001f;
  sim.steps.targets.CecHighBound = 1e9f;
  sim.run.seeding.CecPass = 1;
  ASSERT_EQ(sim.simulate(), 0);
  ASSERT_TRUE(cec.close());
  const std::vector<std::string> lines = plat::splitLines(plat::testing::TempDir::readPath(sim.dir / kCecRecordFileName));
  int users = 0;
  for (bool u : sim.steps.users) users += u ? 1 : 0;
  // Each record: the record line, the count 1, one category line, the route-row count 0.
  ASSERT_EQ(lines.size(), 4u * static_cast<std::size_t>(users));
  for (std::size_t r = 0; r < lines.size(); r += 4) {
    EXPECT_EQ(lines[r + 1], " 1 ");
    EXPECT_EQ(lines[r + 2].rfind(" 0  4 ", 0), 0u) << lines[r + 2];
    EXPECT_EQ(lines[r + 3], " 0 ");
  }
}

// ---------------------------------------------------------------- the whole run's outputs

// The generated survey in a residential run without scenario files (nobody is exposed):
// the run's outputs and finish as the real steps make them.
class WholeRun : public testing::PassFileRun {
 protected:
  WholeRun() : PassFileRun(30) {}
  void SetUp() override {
    PassFileRun::SetUp();
    if (HasFatalFailure()) return;
    RunSettings& r = state.run;
    r.g_AnalysisName = "outputs";
    r.g_NIterations = 2;
    r.g_IncludeOral = 1;
    r.g_ReportDestination = "S";
    r.g_WorkFolder = suite.folder();
  }
  int run(int cecBox = 0) {
    RunHost host;
    DriverRunSteps steps;
    return runWith(host, steps, cecBox);
  }
  void dietaryOnly() {
    RunSettings& r = state.run;
    r.g_IncludeNonDietary = "N";
    r.g_IncludeOral = 1;  // as the run check sets it without residential exposure
    r.g_IncludeDietary = "Y";
    r.g_DivideByBodyWeight = 1;
    r.g_MaxExpOral = 0.5f;
    writeFlatResidueFile("flat.R10", suite.summary().maxCommodityIndex);
    r.g_ResidueFile = suite.file("flat.R10");
    r.g_ResidueFileName = "flat.R10";
  }
  // Point residues of 0.5 ppm with factors 1 and 2 on commodities 1 to last, water
  // commodities (531 to 556) left out.
  void writeFlatResidueFile(const std::string& name, int last) {
    r10::Writer w;
    r10::Header h;
    h.chemicalName = "Flatafen";
    h.rfdChronic = 0.005f;
    h.tag = "05-10-cNH2";
    h.rfdAcute = 0.01f;
    h.noelChronic = 5;
    h.noelAcute = 1;
    h.saveStamp = "09-26-2014/15:45:27";
    w.opening(h);
    w.pointerLine(0);
    for (int c = 1; c <= last; ++c) {
      if (c >= 531 && c <= 556) continue;
      r10::CommodityLine line;
      line.index = c;
      line.code = "X";
      line.cropGroupCode = "1A";
      line.residue = 0.5f;
      line.adjFactor1 = 1;
      line.adjFactor2 = 2;
      line.name = "Commodity";
      w.commodity(line, 0);
    }
    ASSERT_TRUE(w.saveTo(suite.file(name)));
  }
};

TEST_F(WholeRun, ScreenDestinationOpensTheReportWithoutASummary) {
  type(2, 100, 0, 0);
  ASSERT_EQ(run(), 0) << lastMessage();
  EXPECT_TRUE(ui.messages().empty()) << lastMessage();
  const plat::UiCall* shown = ui.lastShownText();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->view.caption, "Last exposure report generated");
  EXPECT_EQ(shown->text, suite.file(kExposureReportTemp));
  EXPECT_NE(suite.read(kExposureReportTemp).find("OUTPUTS"), std::string::npos);
}

TEST_F(WholeRun, DiskDestinationSaysWhereTheReportWent) {
  type(2, 100, 0, 0);
  state.run.g_ReportDestination = "D";
  state.run.g_ReportFile = suite.file("out/report.txt");
  std::filesystem::create_directories(suite.file("out"));
  ASSERT_EQ(run(), 0) << lastMessage();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Tolvane-VEZE");
  EXPECT_EQ(ui.messages()[0].text, "Analysis Completed. Click on 'Show Last Analysis' to view results."
                                   "  Exposure Report saved as " + suite.file("out/report.txt") + ".");
  EXPECT_EQ(ui.lastShownText(), nullptr);
  EXPECT_EQ(suite.read("out/report.txt"), suite.read(kExposureReportTemp));
}

// A failed copy names the temporary file that still holds the report, which is then shown.
TEST_F(WholeRun, AFailedReportCopyKeepsTheReportOnScreen) {
  type(2, 100, 0, 0);
  state.run.g_ReportDestination = "D";
  state.run.g_ReportFile = suite.file("missing/folder/report.txt");
  ASSERT_EQ(run(), 0) << lastMessage();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find("It is kept in " + suite.file(kExposureReportTemp)), std::string::npos);
  ASSERT_NE(ui.lastShownText(), nullptr);
}

// Type 9 with a max file: the records of every participant-iteration (all non-users here),
// the copy, the summary and TranMax.tmp; a later type 8 run without a max file leaves it.
TEST_F(WholeRun, MaxFileIsCopiedAndHandedOver) {
  type(9, 2, 3, 1);
  state.run.g_WriteMaxFile = 1;
  state.run.g_MaxFileName = suite.file("peak.max");
  ASSERT_EQ(run(), 0) << lastMessage();
  ASSERT_EQ(ui.messages().size(), 1u) << lastMessage();
  EXPECT_EQ(ui.messages()[0].title, "Tolvane Analysis Completed");
  EXPECT_EQ(ui.messages()[0].text, "\r\nMax File saved as " + suite.file("peak.max"));
  EXPECT_EQ(suite.read("TranMax.tmp"), suite.file("peak.max") + "\r\n");
  const std::string max = suite.read("peak.max");
  EXPECT_EQ(max, suite.read(kMaxWorkFileName));
  const std::vector<std::string> lines = plat::splitLines(max);
  ASSERT_GT(lines.size(), 4u);
  const std::string& last = lines.back();
  EXPECT_EQ(std::count(last.begin(), last.end(), ','), 24) << last;
  EXPECT_EQ(last.substr(last.size() - 6), ",0,0,0") << last;

  ui.clearCalls();
  type(8, 2, 0, 1);
  state.run.g_WriteMaxFile = 0;
  state.run.g_MaxFileName.clear();
  ASSERT_EQ(run(), 0) << lastMessage();
  EXPECT_TRUE(ui.messages().empty()) << lastMessage();
  EXPECT_EQ(suite.read("TranMax.tmp"), suite.file("peak.max") + "\r\n");
}

// A data dump of type 4: the header with the first day and 7 x N days, then an identity line
// and a line per row for every participant-iteration.
TEST_F(WholeRun, DataDumpListsEveryParticipantIteration) {
  type(4, 2, 0, 1);
  state.run.g_DataDumpFlag = 1;
  state.run.g_DataDumpFile = suite.file("dump.txt");
  ASSERT_EQ(run(), 0) << lastMessage();
  const std::string dump = suite.read("dump.txt");
  EXPECT_NE(dump.find("First Day of Analysis = 8 \r\nNumber of Days in Analysis = 7 \r\n"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("Row #2"), std::string::npos) << "no route of any scenario file";
  // After the header's empty line: identity lines (no rows), iterations 1 and 2 of each
  // participant, numbered from 1.
  const std::vector<std::string> lines = plat::splitLines(dump.substr(dump.find("StatWt\r\n\r\n") + 10));
  ASSERT_GE(lines.size(), 20u);
  ASSERT_EQ(lines.size() % 2, 0u);
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    const std::string pid = " " + std::to_string(i / 2 + 1) + "  ";
    EXPECT_EQ(lines[i].rfind(pid, 0), 0u) << lines[i];
    EXPECT_EQ(lines[i + 1].rfind(pid, 0), 0u) << lines[i + 1];
    const std::size_t afterSpnum = lines[i].find("  1  ", pid.size() + 1);
    ASSERT_NE(afterSpnum, std::string::npos) << lines[i];
    EXPECT_EQ(lines[i + 1], lines[i].substr(0, afterSpnum) + "  1  2" + lines[i].substr(afterSpnum + 6)) << lines[i];
  }
}


// The steps of the real run with what each participant-iteration left behind collected
// on the way (the survey day drawn, the participant's days as the run loaded them).
struct Spy : testing::PassingSteps {
  const IterationState* st = nullptr;
  const IntakeSurvey* survey = nullptr;
  const SweptParticipant* swept = nullptr;
  const DietaryFormTables* forms = nullptr;
  // Per user iteration: grams x the combination's residue and factors (the set-up's
  // product) over the food entries of the survey day drawn, and the body weight.
  struct Seen {
    float daySum;
    float bodyWeight;
  };
  std::vector<Seen> seen;
  int dataDumpRows(IterationState& s, const IterationParticipant& p) override {
    if (s.diet.HasDietaryRecords) {
      const IntakeParticipant& who = *swept->record;
      const int day = s.diet.LastSurveyDay;
      const int32_t first = survey->DayFirstEntry(who, day);
      float sum = 0;
      for (int i = 0; i < who.FoodEntryCount[static_cast<std::size_t>(day)]; ++i) {
        const IntakeEntry& e = survey->Entries[static_cast<std::size_t>(first + i)];
        if (forms->holds(e.FoodForm)) sum += e.Grams * forms->FormMultiplier[static_cast<std::size_t>(e.FoodForm)];
      }
      seen.push_back({sum, p.BodyWeight});
    }
    return PassingSteps::dataDumpRows(s, p);
  }
};

struct SpyingSteps : DriverRunSteps {
  Spy spy;
  SweptParticipant current;
  SpyingSteps() { threads = 1; }  // the participants watched one by one, in sweep order
  IterationSteps& participantSteps(DriverRun& run, const SweptParticipant& p) override {
    current = p;
    spy.swept = &current;
    spy.survey = &run.survey;
    spy.forms = &setup.dietaryForms;
    spy.next = &DriverRunSteps::participantSteps(run, p);
    return spy;
  }
};

// A dietary-only run of type 2 with point residues: every commodity of the survey carries
// 0.5 ppm with factors 1 and 2.  The period's mean per kg (weighted over users) and the
// bin weights against a sum in the test over the survey day each iteration drew.
TEST_F(WholeRun, DietaryPeriodMeansAndBinsFollowTheDrawnSurveyDays) {
  type(2, 100, 0, 0);
  RunSettings& r = state.run;
  dietaryOnly();
  r.g_NIterations = 5;
  RunHost host;
  SpyingSteps steps;
  ASSERT_EQ(runWith(host, steps), 0) << lastMessage() << " / " << (ui.lastMessage() ? ui.lastMessage()->title : "");

  // Every residue of the file reached the set-up: 0.5 / 1000 for each combination (the
  // second factor is not used by this run).
  const DietaryFormTables& forms = steps.setup.dietaryForms;
  int carried = 0;
  for (int ff = 1; ff <= forms.g_NRACFF; ++ff)
    if (forms.FormMultiplier[static_cast<std::size_t>(ff)] != 0) {
      ++carried;
      EXPECT_FLOAT_EQ(forms.FormMultiplier[static_cast<std::size_t>(ff)], 0.0005f) << ff;
    }
  EXPECT_GT(carried, 10);
  const PeriodResults& res = steps.passes.results;
  double weighted = 0;
  std::vector<int64_t> bins(static_cast<std::size_t>(kRunBinCount + 2), 0);
  const double scale = res.BinScale[0][4];
  ASSERT_GT(steps.spy.seen.size(), 10u);
  for (const Spy::Seen& s : steps.spy.seen) {
    const float perKg = s.daySum / s.bodyWeight;
    weighted += perKg;
    int k = 0;
    if (perKg > 0) {
      k = 1;
      while (k < kRunBinCount + 1 && static_cast<double>(perKg) >= scale * std::pow(1.01, k)) ++k;
    }
    ++bins[static_cast<std::size_t>(k)];
  }
  EXPECT_EQ(res.WeightedUsers, static_cast<double>(steps.spy.seen.size()));
  EXPECT_NEAR(res.UserMean[0][4], weighted / res.WeightedUsers, 1e-6 * res.UserMean[0][4]);
  for (int k = 0; k <= kRunBinCount + 1; ++k)
    EXPECT_EQ(res.BinWeights(0, 4, k), bins[static_cast<std::size_t>(k)]) << k;
  EXPECT_NE(suite.read(kExposureReportTemp).find("Dietary"), std::string::npos);
}


// A run by percentile bounds writes in its second pass the records that a run by exposure
// bounds writes with the bounds it computed (both passes seeded alike, the built-in
// generator); its header carries the percentiles and the computed bounds.
TEST_F(WholeRun, PercentileBoundsRecordWhatTheComputedExposureBoundsRecord) {
  type(2, 100, 0, 0);
  dietaryOnly();
  RunSettings& r = state.run;
  r.g_NIterations = 10;
  r.g_RngType = 0;
  r.g_CecFileName = "cec.txt";
  r.g_CecBoundsMode = 2;
  r.g_CecLowPercentile = 60;
  r.g_CecHighPercentile = 90;
  ASSERT_EQ(run(1), 0) << lastMessage();
  const std::vector<std::string> byPercentile = plat::splitLines(suite.read(kCecRecordFileName));
  ASSERT_GT(byPercentile.size(), 20u);
  EXPECT_EQ(byPercentile[1], " 2 ");
  EXPECT_EQ(byPercentile[2], " 40  10 ");
  const std::string bounds = byPercentile[3];
  const std::size_t split = bounds.find(' ', 1);
  r.g_CecLowExposure = std::stof(bounds.substr(0, split));
  r.g_CecHighExposure = std::stof(bounds.substr(split));
  EXPECT_GT(r.g_CecHighExposure, r.g_CecLowExposure);
  EXPECT_NE(suite.read("cec.txt"), "") << "the CEC report copied under the user's name";

  r.g_CecBoundsMode = 1;
  ui.clearCalls();
  ASSERT_EQ(run(1), 0) << lastMessage();
  const std::vector<std::string> byExposure = plat::splitLines(suite.read(kCecRecordFileName));
  EXPECT_EQ(byExposure[1], " 1 ");
  EXPECT_EQ(byExposure[2], bounds);
  ASSERT_EQ(byExposure.size() + 1, byPercentile.size());
  EXPECT_TRUE(std::equal(byExposure.begin() + 4, byExposure.end(), byPercentile.begin() + 5));
}


using testing::Portable;

// The work files of small dietary runs against golden files (the clock fixed, the suite's
// folder written as "<suite>/").
struct GoldenCase {
  const char* name;
  int type, first, last, weeks;
  int cecBox, boundsMode;
  bool dump;
  const char* file;  // the work file compared
};

TEST_F(WholeRun, WorkFilesMatchTheirGoldenFiles) {
  const plat::FixedClock clock({2026, 3, 14, 9, 26, 53, 0});
  const GoldenCase cases[] = {
      {"xdaymax_type8.txt", 8, 2, 0, 1, 0, 0, false, kMaxWorkFileName},
      {"xdaymax_type9.txt", 9, 2, 3, 1, 0, 0, false, kMaxWorkFileName},
      {"quartmax_type10.txt", 10, 0, 0, 0, 0, 0, false, kQuarterlyWorkFileName},
      {"cec_exposure_bounds.txt", 2, 100, 0, 0, 1, 1, false, kCecRecordFileName},
      {"cec_percentile_bounds.txt", 2, 100, 0, 0, 1, 2, false, kCecRecordFileName},
      {"dump_type1.txt", 1, 0, 0, 0, 0, 0, true, "dump.txt"},
      {"dump_type2.txt", 2, 100, 0, 0, 0, 0, true, "dump.txt"},
      {"dump_type4.txt", 4, 2, 0, 1, 0, 0, true, "dump.txt"},
  };
  dietaryOnly();
  RunSettings& r = state.run;
  r.g_NIterations = 2;
  r.g_CecFileName = "cec.txt";
  r.g_CecLowPercentile = 50;
  r.g_CecHighPercentile = 95;
  r.g_CecLowExposure = 0.001f;
  r.g_CecHighExposure = 0.01f;
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    type(c.type, c.first, c.last, c.weeks);
    r.g_CecBoundsMode = c.boundsMode;
    r.g_DataDumpFlag = c.dump ? 1 : 0;
    r.g_DataDumpFile = c.dump ? suite.file("dump.txt") : "";
    ui.clearCalls();
    ASSERT_EQ(run(c.cecBox), 0) << lastMessage();
    plat::testing::ExpectGoldenFile(Portable(suite.read(c.file), suite.folder()), TOLV10_TEST_DATA "/runs", c.name);
  }
}


TEST_F(WholeRun, SequentialRunSavesItsCsvSummary) {
  type(3, 100, 101, 0);
  state.run.g_PlotFile = suite.file("days.csv");
  state.run.g_MoeCsvFile = suite.file("daysMOE.csv");
  ASSERT_EQ(run(), 0) << lastMessage();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "\r\nCSV Summary File saved as " + suite.file("days.csv"));
  // Both summaries hold the series: their headers and a line a day.
  const std::vector<std::string> exposure = plat::splitLines(suite.read("days.csv"));
  const std::vector<std::string> risk = plat::splitLines(suite.read("daysMOE.csv"));
  ASSERT_GE(exposure.size(), 2u);
  ASSERT_GE(risk.size(), 2u);
  EXPECT_NE(exposure[1].find("CSV Summary for"), std::string::npos) << exposure[1];
  EXPECT_NE(risk[1].find("MOE Report File for"), std::string::npos) << risk[1];
  EXPECT_EQ(exposure[exposure.size() - 2].substr(0, 6), " 100 ,");
  EXPECT_EQ(exposure.back().substr(0, 6), " 101 ,");
  EXPECT_EQ(risk.back().substr(0, 6), " 101 ,");
  EXPECT_FALSE(suite.exists(kPlotFileTemp));
}

// The exposure summary's name a link to /dev/null: the risk summary is saved all the same,
// in place of the earlier run's.
TEST_F(WholeRun, ACsvSummaryLinkedToDevNullStillSavesItsRiskSummary) {
  type(3, 100, 101, 0);
  std::filesystem::create_symlink("/dev/null", suite.file("days.csv"));
  suite.write("daysMOE.csv", "the earlier run's figures");
  state.run.g_PlotFile = suite.file("days.csv");
  state.run.g_MoeCsvFile = suite.file("daysMOE.csv");
  ASSERT_EQ(run(), 0) << lastMessage();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "\r\nCSV Summary File saved as " + suite.file("days.csv"));
  EXPECT_NE(suite.read("daysMOE.csv").find("MOE Report File for"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_symlink(suite.file("days.csv")));
}

// Nobody is exposed: the bounds cannot be computed; their message, no second pass, no CEC
// report and no "CEC File saved as" line; the run still ends well.
TEST_F(WholeRun, PercentileBoundsThatCannotBeComputedEndTheRunWithoutCecReport) {
  type(2, 100, 0, 0);
  state.run.g_CecFileName = "cec.txt";
  state.run.g_CecBoundsMode = 2;
  state.run.g_CecLowPercentile = 50;
  state.run.g_CecHighPercentile = 95;
  ASSERT_EQ(run(1), 0) << lastMessage();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, kCecNotEnoughVariation);
  EXPECT_EQ(ui.messages()[0].title, kCecComputationTitle);
  EXPECT_FALSE(suite.exists(kCecRecordFileName));
  EXPECT_FALSE(suite.exists("cec.txt"));
  ASSERT_NE(ui.lastShownText(), nullptr);
}

// One individual: no exposure report, no CEC records, the finish shows nothing.
TEST_F(WholeRun, SingleIndividualOpensNeitherReportNorCecFile) {
  type(2, 100, 0, 0);
  dietaryOnly();
  state.run.g_CecFileName = "cec.txt";
  state.run.g_CecBoundsMode = 1;
  state.run.g_CecLowExposure = 0;
  state.run.g_CecHighExposure = 1;
  suite.remove(kExposureReportTemp);
  RunHost host;
  DriverRunSteps steps;
  ASSERT_EQ(runWith(host, steps, 1, 1, 2), 0) << lastMessage();
  EXPECT_FALSE(suite.exists(kExposureReportTemp));
  EXPECT_FALSE(suite.exists(kCecRecordFileName));
  EXPECT_TRUE(ui.messages().empty()) << lastMessage();
  EXPECT_EQ(ui.lastShownText(), nullptr);
}


// A full disk under the data dump: the run ends with the message naming the file.
TEST_F(WholeRun, AFailedWorkFileWriteEndsTheRunNamingTheFile) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  type(2, 100, 0, 0);
  state.run.g_DataDumpFlag = 1;
  state.run.g_DataDumpFile = "/dev/full";
  EXPECT_EQ(run(), 1);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_NE(ui.messages().back().text.find("/dev/full could not be written"), std::string::npos)
      << ui.messages().back().text;
  EXPECT_EQ(ui.lastShownText(), nullptr) << "no report shown for a run that failed";
}

// A data dump that ends short (a disk that fills up): the run ends naming the dump and why,
// and the user's dump of an earlier run stays byte for byte, with nothing beside it.
TEST_F(WholeRun, ADataDumpThatEndsShortKeepsTheUsersEarlierDump) {
  type(4, 2, 0, 1);
  state.run.g_NIterations = 30;  // a line per participant-iteration: far more than the report's
  state.run.g_DataDumpFlag = 1;
  state.run.g_DataDumpFile = suite.file("dump.txt");
  ASSERT_EQ(run(), 0) << lastMessage();
  const std::size_t whole = suite.read("dump.txt").size();
  for (const char* other : {kExposureReportTemp, kPlotFileTemp})
    ASSERT_LT(2 * suite.read(other).size(), whole) << other << ": the dump is by far the largest file of the run";
  const std::string earlier = "the dump of an earlier run\r\n";
  suite.write("dump.txt", earlier);
  ui.clearCalls();
  int status = 0;
  {
    plat::testing::FileSizeLimit full(whole / 2);
    status = run();
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(suite.read("dump.txt"), earlier);
  EXPECT_EQ(plat::testing::namesHolding(suite.path(), "dump.txt"), std::vector<std::string>{"dump.txt"});
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "The work file " + suite.file("dump.txt") +
                                           " could not be written. The file is larger than the system lets a file "
                                           "grow. The analysis was stopped.");
  EXPECT_EQ(ui.lastShownText(), nullptr) << "no report shown for a run that failed";
}

// Type 10 calibrating itself: the quarterly step's largest daily value of the calibration
// pass sets the oral estimate that the report then names (not the form's .5).
TEST_F(WholeRun, QuarterlyCalibrationPassSetsTheEstimatedMaximum) {
  type(10, 0, 0, 0);
  dietaryOnly();
  state.run.g_SelfCalibrate = 1;
  ASSERT_EQ(run(), 0) << lastMessage();
  const std::string report = suite.read(kExposureReportTemp);
  const std::size_t at = report.find("Est'd max exposure: Oral = ");
  ASSERT_NE(at, std::string::npos) << report.substr(0, 2000);
  EXPECT_NE(report.substr(at, 32), "Est'd max exposure: Oral = .5  ") << report.substr(at, 60);
  EXPECT_TRUE(suite.read(kQuarterlyWorkFileName).size() > 100);
}


// The printer: the report printed; a failed print is said, and the report is then shown.
TEST_F(WholeRun, PrinterDestinationPrintsTheReportAndSaysWhenItFails) {
  type(2, 100, 0, 0);
  state.run.g_ReportDestination = "P";
  ASSERT_EQ(run(), 0) << lastMessage();
  const auto printed = std::count_if(ui.calls().begin(), ui.calls().end(),
                                     [](const plat::UiCall& c) { return c.kind == plat::UiCall::Kind::Print; });
  EXPECT_EQ(printed, 1);
  EXPECT_TRUE(ui.messages().empty()) << lastMessage();

  ui.clearCalls();
  ui.setPrintResult(false);
  ASSERT_EQ(run(), 0) << lastMessage();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find("could not be printed"), std::string::npos) << ui.messages()[0].text;
  ASSERT_NE(ui.lastShownText(), nullptr);
}

// ---------------------------------------------------------------- residential runs

// Runs checked and started as a user starts them, with residential exposure, against
// golden files (the clock fixed, seed 7).
class ResidentialRun : public testing::GeneratedRun<> {
 protected:
  // Two files of the generated scenario set in a list of their own, neither linked: FOGGER
  // (inhalation) and PETS (dermal with hand-to-mouth transfer, so an oral potency).
  void twoScenarioFiles() {
    residential();
    ASSERT_TRUE(plat::writeFileAtomic(scenarioSet.folder + "pair.agm",
                                      testing::agmText({{"FOGGER.AGX", "", "0", "1", "0", "0"},
                                                        {"PETS.AGX", "", "0", "0", "1", "1"}})));
    w.txtAGM = scenarioSet.folder + "pair.agm";
  }
  // A file the run wrote (a name below the program's folder) as its golden file holds it.
  std::string workFile(const std::string& name) { return Portable(suite.read(name), suite.folder()); }
};

// The critical-exposure records of a run with the two files, by percentile bounds and then
// by exposure bounds set to the bounds the first run computed (the generator re-seeded per
// iteration, so the second run draws what the first run's second pass drew).
TEST_F(ResidentialRun, CecFileOfTwoScenarioFilesMatchesItsGoldenFiles) {
  const plat::FixedClock clock({2026, 3, 14, 9, 26, 53, 0});
  twoScenarioFiles();
  criticalExposureRun();
  ASSERT_EQ(run(), 0) << lastMessage();
  ASSERT_EQ(testing::messageTexts(ui), std::vector<std::string>{"CEC File saved as " + suite.file("work/cec.txt")});
  const std::string byPercentile = workFile(kCecRecordFileName);
  plat::testing::ExpectGoldenFile(byPercentile, TOLV10_TEST_DATA "/runs", "cec_residential_percentile_bounds.txt");
  const std::vector<std::string> lines = plat::splitLines(byPercentile);
  ASSERT_GT(lines.size(), 4u);
  const std::string bounds = lines[3];
  const std::size_t split = bounds.find(' ', 1);
  // The CEC report lists each route row with the route the run check gave it.
  const std::string report = suite.read("work/cec.txt");
  EXPECT_NE(report.find("Sample chemical: Indoor fogger \\ Inhalation  (Potency Factor:"), std::string::npos) << report;
  EXPECT_NE(report.find("Sample chemical: Pet treatment \\ Dermal + HTM  (Potency Factor:"), std::string::npos) << report;

  suite.remove("work/cec.txt");
  ui.clearCalls();
  w.optPctlBounds = false;
  w.optExpBounds = true;
  w.txtLowPctl = plat::trim(bounds.substr(0, split));
  w.txtHighPctl = plat::trim(bounds.substr(split));
  ASSERT_EQ(run(), 0) << lastMessage();
  const std::string byExposure = workFile(kCecRecordFileName);
  plat::testing::ExpectGoldenFile(byExposure, TOLV10_TEST_DATA "/runs", "cec_residential_exposure_bounds.txt");
  const std::vector<std::string> second = plat::splitLines(byExposure);
  ASSERT_EQ(second.size() + 1, lines.size());
  EXPECT_TRUE(std::equal(second.begin() + 4, second.end(), lines.begin() + 5));
}

// The maximum-exposure work files of types 8 and 9 and the quarterly file of type 10 for
// adults 20 to 49 with the two scenario files: users' records and non-users' zero records.
TEST_F(ResidentialRun, MaxAndQuarterlyFilesMatchTheirGoldenFiles) {
  const plat::FixedClock clock({2026, 3, 14, 9, 26, 53, 0});
  struct Case {
    const char* name;
    int type;
    const char *week1, *week2, *combined;
    const char* file;
  };
  const Case cases[] = {
      {"xdaymax_residential_type8.txt", 8, "2", "", "1", kMaxWorkFileName},
      {"xdaymax_residential_type9.txt", 9, "2", "3", "2", kMaxWorkFileName},
      {"quartmax_residential_type10.txt", 10, "", "", "", kQuarterlyWorkFileName},
  };
  twoScenarioFiles();
  w.txtNSIMS = "2";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.run.g_AnalysisType = c.type;
    w.txtWeek1 = c.week1;
    w.txtWeek2 = c.week2;
    w.txtSlide = c.combined;
    ui.clearCalls();
    ASSERT_EQ(run(), 0) << lastMessage();
    EXPECT_TRUE(ui.messages().empty()) << lastMessage();
    plat::testing::ExpectGoldenFile(workFile(c.file), TOLV10_TEST_DATA "/runs", c.name);
  }
}

// Data dumps: every source on day 100 with applicators (dietary, water, then each route's
// post-occupancy and applicator rows) and for teenagers with a minimum applicator age
// of 25 (no applicator rows), and dermal exposure only from a file without
// self-application over weeks 17 to 20 (no applicator row).
TEST_F(ResidentialRun, DataDumpsMatchTheirGoldenFiles) {
  const plat::FixedClock clock({2026, 3, 14, 9, 26, 53, 0});
  w.txtNSIMS = "2";
  w.chkDataDump = 1;
  writeResidueFile(true);
  writeWaterSeries(0.5f);
  residential();
  w.txtDataDump = "every.txt";  // in the work folder
  ASSERT_EQ(run(), 0) << lastMessage();
  plat::testing::ExpectGoldenFile(workFile("work/every.txt"), TOLV10_TEST_DATA "/runs", "dump_residential_every_source.txt");

  // Nobody of the population (teenagers) is old enough to apply: the same sources without
  // applicator rows.
  w.txtApplicatorAge = "25";
  w.optAdults20_49 = false;
  w.optTeens = true;
  w.txtDataDump = "young.txt";
  ui.clearCalls();
  ASSERT_EQ(run(), 0) << lastMessage();
  plat::testing::ExpectGoldenFile(workFile("work/young.txt"), TOLV10_TEST_DATA "/runs", "dump_residential_no_applicator.txt");

  w.txtApplicatorAge = "18";
  w.optTeens = false;
  w.optAdults20_49 = true;
  ASSERT_TRUE(plat::writeFileAtomic(scenarioSet.folder + "ants.agm",
                                    testing::agmText({{"ANTS.AGX", "", "0", "0", "1", "0"}})));
  w.txtAGM = scenarioSet.folder + "ants.agm";
  w.chkDietary = 0;
  w.chkAdvancedWater = 0;
  w.chkIncludeOral = w.chkIncludeInhal = 0;
  w.txtDataDump = "dermal.txt";
  state.run.g_AnalysisType = 4;  // four weeks of the service's season
  w.txtWeek1 = "17";
  w.txtSlide = "4";
  w.txtNSIMS = "4";
  ui.clearCalls();
  ASSERT_EQ(run(), 0) << lastMessage();
  // The whole set's time records kept time in the runs before; this list has none.
  EXPECT_TRUE(ui.messages().empty()) << lastMessage();
  plat::testing::ExpectGoldenFile(workFile("work/dermal.txt"), TOLV10_TEST_DATA "/runs", "dump_residential_dermal.txt");
}

// Every output of a run names the run's period in its header as the exposure report does:
// a day (type 2) and a week (type 8) other than 1, with the plot file, the CEC report and
// records, the data dump and the max file, and the user's copies of them.
TEST_F(ResidentialRun, EveryOutputNamesTheRunsPeriod) {
  const plat::FixedClock clock({2026, 3, 14, 9, 26, 53, 0});
  writeResidueFile(false);
  w.txtNSIMS = "2";
  w.chkSavePlot = 1;
  w.txtPlotFN = "period.plt";
  w.chkCEC = 1;
  w.txtCECFlName = "period.cec";
  w.optPctlBounds = false;
  w.optExpBounds = true;
  w.txtLowPctl = "0.0001";
  w.txtHighPctl = "1";
  struct Case {
    int type;
    const char *week1, *combined;
    std::string periodLine;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {2, "150", "", "Exposure analysis for specific Contact day  150 (of 365)",
       {kExposureReportTemp, kPlotFileTemp, "work/period.plt", "CECRept.tmp", "work/period.cec", "PIDRec2.tmp",
        "work/dump.txt"}},
      {8, "3", "2", "Maximum 1-Day Exposure over 2 combined weeks: starting week 3 (of 52)",
       {kExposureReportTemp, kPlotFileTemp, "work/period.plt", "CECRept.tmp", "work/period.cec", "PIDRec2.tmp",
        kMaxWorkFileName, "work/period.max"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.periodLine);
    state.run.g_AnalysisType = c.type;
    w.txtWeek1 = c.week1;
    w.txtSlide = c.combined;
    w.chkDataDump = c.type == 2;
    w.txtDataDump = c.type == 2 ? "dump.txt" : "";
    w.chkMaxFile = c.type == 8;
    w.txtMaxFileName = c.type == 8 ? "period.max" : "";
    for (const std::string& f : c.files) suite.remove(f);
    ui.clearCalls();
    ASSERT_EQ(run(), 0) << lastMessage();
    // The header's period line is the first line of the kind; none names another period.
    const std::string kind = c.periodLine.substr(0, c.periodLine.find(" ", 10));
    for (const std::string& f : c.files) {
      std::vector<std::string> periods;
      for (const std::string& line : plat::splitLines(suite.read(f)))
        if (line.rfind(kind, 0) == 0) periods.push_back(line);
      EXPECT_FALSE(periods.empty()) << f;
      for (const std::string& line : periods) EXPECT_EQ(line, c.periodLine) << f;
    }
  }
}

// A self-calibrating run dumps its own pass only: one header, and each participant's
// iterations 1 to 3 once, none of the calibration pass's iterations.
TEST_F(ResidentialRun, ASelfCalibratingRunDumpsOnlyItsOwnPass) {
  residential();
  w.chkSelfCal = 1;
  w.chkDataDump = 1;
  w.txtDataDump = "calibrated.txt";
  ASSERT_EQ(run(), 0) << lastMessage();
  const std::string dump = suite.read("work/calibrated.txt");
  const std::size_t body = dump.find("Row Designations");
  ASSERT_NE(body, std::string::npos);
  EXPECT_EQ(dump.find("Row Designations", body + 1), std::string::npos) << "one header";
  const std::vector<std::string> lines = plat::splitLines(dump.substr(dump.find("\r\n\r\n", body) + 4));
  // Identity lines (seven items) each followed by the rows of the layout.
  std::vector<std::pair<long, int>> iterations;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::vector<std::string> items{std::istream_iterator<std::string>(in), {}};
    if (items.size() == 7) iterations.emplace_back(std::stol(items[0]), std::stoi(items[3]));
  }
  ASSERT_GT(iterations.size(), 3u);
  ASSERT_EQ(iterations.size() % 3, 0u);
  for (std::size_t i = 0; i < iterations.size(); ++i) {
    EXPECT_EQ(iterations[i].second, static_cast<int>(i % 3) + 1) << i;
    EXPECT_EQ(iterations[i].first, iterations[i - i % 3].first) << i;
  }
  EXPECT_NE(CalibrationIterations(2), 3) << "the calibration pass would show in the count";
}

}  // namespace
}  // namespace tolv10
