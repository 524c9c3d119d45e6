#pragma once
// A whole run over the generated survey as a user starts it: the program started on a
// generated suite, the run check window filled in (adults 20 to 49, seed 7, 3 iterations,
// type 2 on day 100), the check writing the pass file and the run going from
// RunAggregateAnalysis to its end through the steps the test gives.  Helpers write a point
// residue file, a water series and the generated residential scenario set.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/core/r10.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"
#include "platform/core/scripted_ui.h"
#include "tolv10/core/driver/iteration_matching.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/driver/run_driver_steps.h"
#include "tolv10/core/runsetup/run_check.h"
#include "tolv10/core/startup/commodity_tables.h"
#include "tolv10/core/startup/startup.h"
#include "tolv10/tests/fixture.h"
#include "tolv10/tests/quiet_services.h"
#include "tolv10/tests/started_program.h"
#include "tools/sampledata/scenario_set.h"

namespace tolv10::testing {

// The steps of an iteration handed on to `next` (the real ones): a test overrides the
// steps it watches and calls the base to pass each on.
struct PassingSteps : IterationSteps {
  IterationSteps* next = nullptr;
  void appexpos(AppexposRun& run, const AppexposCall& call, AppexposState& state, InitialResidueTable& residues,
                AppexposCallState& work, AppexposResult& out, IterationGenerator& g) override {
    next->appexpos(run, call, state, residues, work, out, g);
  }
  int dataDumpRows(IterationState& st, const IterationParticipant& p) override { return next->dataDumpRows(st, p); }
  int nonUserRecords(IterationState& st, const IterationParticipant& p) override { return next->nonUserRecords(st, p); }
  int trackQuarterlyExposure(IterationState& st, const IterationParticipant& p) override {
    return next->trackQuarterlyExposure(st, p);
  }
  int residentialCecRecord(IterationState& st, const IterationParticipant& p) override {
    return next->residentialCecRecord(st, p);
  }
  int marginsOfExposure(IterationState& st, const IterationParticipant& p) override {
    return next->marginsOfExposure(st, p);
  }
  int maximumExposureRecord(IterationState& st, const IterationParticipant& p) override {
    return next->maximumExposureRecord(st, p);
  }
  void bin(int kind, int category, float value) override { next->bin(kind, category, value); }
  int dietaryCecRecord() override { return next->dietaryCecRecord(); }
};

// Writes a matching file of `records` records giving every participant, on every day, the
// matched record `entry`.
inline bool writeMatchingFile(const std::string& path, long long records, int entry) {
  plat::RecordWriter dmf(kMatchingRecordLength);
  plat::RecordBuffer r(kMatchingRecordLength);
  for (int d = 1; d <= 365; ++d)
    r.setI16(kMatchingEntriesOffset + 2 * static_cast<std::size_t>(d - 1), static_cast<std::int16_t>(entry));
  for (long n = 1; n <= static_cast<long>(records); ++n) dmf.put(n, r);
  return dmf.saveTo(path);
}

template <class Steps = DriverRunSteps>
class GeneratedRun : public ::testing::Test {
 protected:
  static constexpr int kDirectWaterAll = 532, kIndirectWater = 533, kTapWater = 549, kOtherWaterLast = 552;

  void SetUp() override {
    ASSERT_TRUE(startProgram(suite, state, ui));
    ASSERT_TRUE(LoadCommodityTables(state.support, suite.path(), commodities, ui));
    std::string error;
    ASSERT_TRUE(LoadIntakeSurvey(state.setup.g_IntakeDataFolder, state.support.g_Exp4Fl,
                                 state.support.g_NSetsIntakeData, state.support.g_NRACFF, survey, error))
        << error;
    ui.clearCalls();
    state.run.g_AnalysisType = 2;
    w.txtAnalysis = "iterations";
    w.txtSeed = "7";
    w.txtNSIMS = "3";
    w.txtWeek1 = "100";
    w.chkbw = 1;
    w.txtMOEOral = w.txtMOEDerm = w.txtMOEInhal = "1";
    w.optInfants = false;
    w.optAdults20_49 = true;
  }

  // A point-estimate residue file: every commodity with food forms a residue of its own
  // (no water but, with tapWater, the tap water the water series replaces).
  void writeResidueFile(bool tapWater) {
    r10::Writer out;
    r10::Header h;
    h.chemicalName = "Iterated";
    h.tag = state.support.g_MakeCode + "NH2";
    h.saveStamp = "09-26-2014/15:45:27";
    out.opening(h);
    out.pointerLine(0);
    formResidue.assign(commodities.FoodFormCode.size(), 0.0f);
    for (int k = 1; k < static_cast<int>(commodities.CommodityFoodFormCount.size()); ++k) {
      const int n = commodities.CommodityFoodFormCount[static_cast<std::size_t>(k)];
      const bool water = k == kDirectWaterAll || k == kIndirectWater || (k >= kTapWater && k <= kOtherWaterLast);
      if (n <= 0 || (water && !(tapWater && k == kTapWater))) continue;
      r10::CommodityLine c;
      c.index = k;
      c.code = std::to_string(100000000 + k);
      c.cropGroupCode = "01";
      c.residue = k == kTapWater ? 1.0f : 0.01f * static_cast<float>(k % 7 + 1);
      c.adjFactor1 = c.adjFactor2 = 1;
      c.name = "c" + std::to_string(k);
      out.commodity(c, 0);
      if (k == kTapWater) continue;  // its residue comes from the series
      const int first = commodities.CommodityFirstFoodForm[static_cast<std::size_t>(k)];
      for (int f = first; f < first + n; ++f) formResidue[static_cast<std::size_t>(f)] = c.residue;
    }
    w.chkDietary = 1;
    w.txtResFile = suite.file("iter.R10");
    ASSERT_TRUE(out.saveTo(w.txtResFile));
  }

  // A residue file of sampled residues: one list row of each parametric type (uniform,
  // Pareto, triangular, normal, lognormal), to which the commodities with food forms point
  // in turn; every sixth one keeps a point residue.  No water.
  void writeSampledResidueFile() {
    const std::array<std::array<float, 3>, 6> params = {
        {{}, {0.0f, 0.6f, 0.0f}, {0.05f, 3.0f, 1.0f}, {0.0f, 0.5f, 1.0f}, {0.3f, 0.1f, 0.0f}, {0.5f, 0.4f, 0.0f}}};
    std::vector<r10::ListRow> rows;
    for (int i = 1; i <= 5; ++i) {
      r10::ListRow row;
      row.index = i;
      row.type = i;  // types 1 to 5 in their order
      row.param = params[static_cast<std::size_t>(i)];
      rows.push_back(row);
    }
    writeListResidueFile("sampled.R10", "Sampled", rows, [](int k) { return k % 6; });
  }

  // A Monte Carlo residue file (no water) with the list rows given: each commodity with food
  // forms points to list row pointerOf(k) with a ratio of 1, or for 0 keeps a point residue
  // of its own.
  void writeListResidueFile(const std::string& name, const std::string& chemical,
                            const std::vector<r10::ListRow>& rows, const std::function<int(int)>& pointerOf) {
    r10::Writer out;
    r10::Header h;
    h.chemicalName = chemical;
    h.tag = state.support.g_MakeCode + "MCNH2";  // a Monte Carlo file
    h.saveStamp = "09-26-2014/15:45:27";
    out.opening(h);
    out.listCount(static_cast<int>(rows.size()));
    for (const r10::ListRow& row : rows) out.listRow(row);
    out.pointerLine(1);
    for (int k = 1; k < static_cast<int>(commodities.CommodityFoodFormCount.size()); ++k) {
      const bool water = k == kDirectWaterAll || k == kIndirectWater || (k >= kTapWater && k <= kOtherWaterLast);
      if (commodities.CommodityFoodFormCount[static_cast<std::size_t>(k)] <= 0 || water) continue;
      const int pointer = pointerOf(k);
      r10::CommodityLine c;
      c.index = k;
      c.code = std::to_string(100000000 + k);
      c.cropGroupCode = "01";
      c.residue = pointer ? 1.0f : 0.01f * static_cast<float>(k % 7 + 1);
      c.pairs[0] = {pointer, pointer ? 1.0f : 0.0f};
      c.adjFactor1 = c.adjFactor2 = 1;
      c.name = "c" + std::to_string(k);
      out.commodity(c, 1);
    }
    w.chkDietary = 1;
    w.txtResFile = suite.file(name);
    ASSERT_TRUE(out.saveTo(w.txtResFile));
  }

  // Two water years of one value every day.
  void writeWaterSeries(float value) {
    suite.write("w.PE1", "c:\\w.csv\r\n 2001          2002 \r\n03-14-2011/09:05:30\r\n\"\"\r\n");
    plat::RecordWriter series(4);
    plat::RecordBuffer day(4);
    day.setF32(0, value);
    for (int d = 1; d <= 730; ++d) series.append(day);
    ASSERT_TRUE(series.saveTo(suite.file("w.PE2")));
    state.run.g_PE1File = suite.file("w.PE1");
    state.run.g_PE2File = suite.file("w.PE2");
    w.chkAdvancedWater = 1;
  }

  // The generated residential scenario set, every route in the total; its summary kept.
  void residential() {
    w.chkNonDietary = 1;
    w.txtApplicatorAge = "18";
    w.chkIncludeOral = w.chkIncludeInhal = w.chkIncludeDermal = 1;
    sampledata::Options o;
    o.scenarioSubfolder = "set";
    std::string error;
    ASSERT_TRUE(sampledata::writeScenarioSet(o, suite.path(), &error, &scenarioSet)) << error;
    w.txtAGM = scenarioSet.folder + scenarioSet.list;
  }

  // A critical-exposure run to cec.txt by the percentiles 90 and 99: type 4 over the year's 52
  // weeks (the mean of the days reaches every treated household), ten iterations re-seeded
  // per record, children of 1 to 12 (the youngest carry residues from hand to mouth).
  void criticalExposureRun() {
    w.optRNGMT = false;
    w.optRNGMT2 = true;
    state.run.g_AnalysisType = 4;
    w.txtWeek1 = "1";
    w.txtSlide = "52";
    w.txtNSIMS = "10";
    w.optAdults20_49 = false;
    w.optOther = true;
    w.txtOtherYear1 = "1";
    w.txtOtherYear2 = "12";
    w.chkCEC = 1;
    w.txtCECFlName = "cec.txt";
    w.txtLowPctl = "90";
    w.txtHighPctl = "99";
  }

  int check(long long participant = 0, int iteration = 0) {
    int error = 0;
    RunSettings& r = state.run;
    CheckRunParameters(state, w, services, ui, static_cast<long>(participant), iteration, r.g_FirstPeriod,
                       r.g_LastPeriod, r.g_CombinedWeeks, CheckMode::Run, 0, error);
    return error;
  }
  // The run of the pass file the check wrote.
  int analyse(long long participant = 0, int iteration = 0) {
    int popSize = 0, status = -1;
    RunAggregateAnalysis(state, ui, host, steps, participant, iteration, popSize, status);
    return status;
  }
  int run(long long participant = 0, int iteration = 0) {
    if (check(participant, iteration) != 0) return -1;
    return analyse(participant, iteration);
  }
  std::string lastMessage() const { return ui.lastMessage() ? ui.lastMessage()->text : ""; }

  testing::GeneratedSuite suite{40, 3};
  plat::ScriptedUi ui;
  TolvState state;
  CommodityTables commodities;
  IntakeSurvey survey;              // the test's own reading of the intake data
  std::vector<float> formResidue;   // by food form: the residue writeResidueFile gave it
  sampledata::ScenarioSetSummary scenarioSet;
  RunCheckWindow w;
  testing::QuietServices services;
  RunHost host;
  Steps steps;
};

// A residential run of the generated scenario set, with the text of its LAWN.AGX as
// generated (sound_) for a test to damage.
class LawnRun : public GeneratedRun<> {
 protected:
  void SetUp() override {
    GeneratedRun<>::SetUp();
    residential();
    ASSERT_TRUE(plat::readWholeFile(path(), sound_));
  }
  std::string path() const { return scenarioSet.folder + "LAWN.AGX"; }
  std::string sound_;
};

}  // namespace tolv10::testing
