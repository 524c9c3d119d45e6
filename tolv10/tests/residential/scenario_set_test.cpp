// The generated residential scenario set through the run's readers and the residential
// step: every file is accepted, tracing changes no exposure and no draw, and a draw log
// and a single individual's trace of the mix stay as they are.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/core/random_draws.h"
#include "platform/core/textio.h"
#include "testing/golden.h"
#include "testing/temp_dir.h"
#include "tolv10/tests/scenario_set_run.h"
#include "tools/sampledata/scenario_set.h"

namespace {

using tolv10::testing::LoadedScenarioSet;
using tolv10::testing::SetCall;
using tolv10::testing::SetParticipant;

// The run's Mersenne Twister behind an empty script: every draw is kept (g.draws).
struct LoggedDraws {
  common::EngineGenerators engine;
  tolv10::ScriptedDraws g;
  explicit LoggedDraws(int seed) {
    engine.seedPass(true, seed, 0);
    g.then = &engine;
  }
  LoggedDraws(const LoggedDraws&) = delete;
  LoggedDraws& operator=(const LoggedDraws&) = delete;
  const std::vector<float>& log() const { return g.draws; }
  void clear() {
    g.draws.clear();
    g.taken = 0;
  }
};

class ScenarioSetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new plat::testing::TempFolder("scenarioset");
    sampledata::Options o;
    o.scenarioSubfolder = "set";
    std::string error;
    set_ = new LoadedScenarioSet;
    loadError_ = sampledata::writeScenarioSet(o, dir_->path(), &error, &summary_)
                     ? set_->load(summary_.folder, summary_.list)
                     : "the generator: " + error;
  }
  static void TearDownTestSuite() {
    delete set_;
    delete dir_;
    set_ = nullptr;
    dir_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(loadError_, "") << loadError_; }

  // Participants of the mix: every population, regions, applicators and not.
  static std::vector<SetParticipant> participants() {
    std::vector<SetParticipant> v;
    for (int16_t k = 1; k <= 6; ++k) {
      SetParticipant p;
      p.PopulationCode = k;
      p.Region = static_cast<int16_t>(1 + (k * 4) % 9);
      p.ApplicatorFlag = static_cast<int16_t>(k >= 5 && k % 2 == 0 ? 1 : 0);
      p.Age = static_cast<int16_t>(k <= 2 ? k : 8 * k);
      p.Sex = static_cast<int16_t>(1 + k % 2);
      p.BodyWeightKg = 8.0f + 12.0f * k;
      p.HeightCm = 70.0f + 18.0f * k;
      v.push_back(p);
    }
    return v;
  }

  static plat::testing::TempFolder* dir_;
  static sampledata::ScenarioSetSummary summary_;
  static LoadedScenarioSet* set_;
  static std::string loadError_;
};

plat::testing::TempFolder* ScenarioSetTest::dir_ = nullptr;
sampledata::ScenarioSetSummary ScenarioSetTest::summary_;
LoadedScenarioSet* ScenarioSetTest::set_ = nullptr;
std::string ScenarioSetTest::loadError_;

TEST_F(ScenarioSetTest, TheRunsReadersAcceptEveryFile) {
  const LoadedScenarioSet& s = *set_;
  EXPECT_TRUE(s.ui.messages().empty()) << s.ui.messages().front().text;
  ASSERT_EQ(s.list.Count, 12);
  std::string codes;
  for (int f = 1; f <= s.list.Count; ++f) codes += "[" + s.list.Rows[static_cast<std::size_t>(f)].LinkCode + "]";
  EXPECT_EQ(codes, "[][1][2][3][4][A][A][][][2][][3]");
  EXPECT_EQ(s.rows.size() - 1, 16u) << "route rows";
  // Regular and seasonal schedules, weekend sets, hand-to-mouth, both scenario types.
  bool regular = false, seasonal = false, weekend = false, handToMouth = false, type3 = false, type4 = false;
  for (std::size_t t = 1; t < s.rows.size(); ++t) {
    const tolv10::AgxRowTables& r = s.tables.rows[t];
    regular = regular || r.SaScheduleModel == 1 || r.PaScheduleModel == 1;
    seasonal = seasonal || r.SaScheduleModel == 2 || r.PaScheduleModel == 2;
    weekend = weekend || r.WeekendSplitFlag != 0;
    handToMouth = handToMouth || r.HandToMouthFlag != 0;
    for (int k = 1; k <= r.ResidueScenarioCount; ++k) {
      type3 = type3 || r.scenarios[static_cast<std::size_t>(k)].ResidueScenarioType == 3;
      type4 = type4 || r.scenarios[static_cast<std::size_t>(k)].ResidueScenarioType == 4;
    }
  }
  EXPECT_TRUE(regular && seasonal && weekend && handToMouth && type3 && type4);
  // Only the rows of TRIM (inhalation) and DECK (dermal) have time records, in and out.
  std::string timed;
  for (std::size_t t = 1; t < s.rows.size(); ++t)
    if (t < s.libraries.g_RowHasTimeTags.size() && s.libraries.g_RowHasTimeTags[t] != 0) timed += std::to_string(t) + " ";
  EXPECT_EQ(timed, "13 15 ");
  EXPECT_EQ(s.libraries.contactTimeTag(13, 21), 1);
  EXPECT_EQ(s.libraries.contactTimeTag(15, 22), 2);
  // The libraries name a distribution file of each kind.
  EXPECT_EQ(s.setupLibraries.rows[1].g_NCDFiles, 1);
  EXPECT_EQ(s.setupLibraries.rows[1].g_NEDFiles, 1);
}

TEST_F(ScenarioSetTest, AFileAlreadyThereIsKept) {
  sampledata::Options o;
  o.scenarioSubfolder = "set";
  const std::string lawn = summary_.folder + "LAWN.AGX";
  ASSERT_TRUE(plat::writeFileAtomic(lawn, "edited"));
  std::string error;
  EXPECT_TRUE(sampledata::writeScenarioSet(o, dir_->path(), &error)) << error;
  EXPECT_EQ(plat::testing::TempDir::readPath(lawn), "edited");
  std::remove(lawn.c_str());
  EXPECT_TRUE(sampledata::writeScenarioSet(o, dir_->path(), &error)) << error;
  EXPECT_NE(plat::testing::TempDir::readPath(lawn), "edited");
}

// Every participant of the mix over a whole year, three iterations each: the traced run
// gives the same exposures, in the same calls, from the same draws.
TEST_F(ScenarioSetTest, TracingChangesNoExposureAndNoDraw) {
  struct Run {
    std::vector<float> values;
    std::vector<float> draws;
    int errors = 0;
    std::size_t traced = 0;
  };
  auto runAll = [&](bool tracing) {
    Run r;
    LoggedDraws g(7);
    for (const SetParticipant& p : participants())
      for (int it = 1; it <= 3; ++it) {
        plat::PrintWriter trace;
        tolv10::testing::RunSetIteration(*set_, p, 1, 365, g.g, tracing ? &trace : nullptr, [&](const SetCall& c) {
          r.values.push_back(static_cast<float>(c.file * 1000 + c.day));
          for (float v : c.out.OccupantExposure) r.values.push_back(v);
          for (float v : c.out.ApplicatorExposure) r.values.push_back(v);
          r.values.push_back(c.out.ExposedToday);
          if (c.out.Status != 0) ++r.errors;
        });
        r.traced += trace.contents().size();
      }
    r.draws = g.log();
    return r;
  };
  const Run plain = runAll(false);
  const Run traced = runAll(true);
  EXPECT_EQ(plain.errors, 0);
  EXPECT_EQ(plain.traced, 0u);
  EXPECT_GT(traced.traced, 0u);
  EXPECT_GT(plain.draws.size(), 1000u);
  EXPECT_EQ(plain.draws, traced.draws);
  ASSERT_EQ(plain.values.size(), traced.values.size());
  EXPECT_TRUE(plain.values == traced.values);
  // Some participant-iterations are exposed, by occupant and by applicator exposure.
  double occupant = 0, applicator = 0;
  for (std::size_t i = 0; i + 9 < plain.values.size(); i += 10) {
    occupant += plain.values[i + 1];
    applicator += plain.values[i + 6] + plain.values[i + 7] + plain.values[i + 8];
  }
  EXPECT_GT(occupant, 0.0);
  EXPECT_GT(applicator, 0.0);
}

// The draws of the mix call by call: which call drew how many values, and what it gave.
TEST_F(ScenarioSetTest, DrawLogOfTheMix) {
  plat::PrintWriter w;
  LoggedDraws g(20240611);
  int participant = 0;
  for (const SetParticipant& p : participants()) {
    ++participant;
    for (int it = 1; it <= 2; ++it) {
      std::size_t before = 0;
      tolv10::testing::RunSetIteration(*set_, p, 100, 60, g.g, nullptr, [&](const SetCall& c) {
        const std::size_t n = g.log().size() - before;
        if (n == 0 && c.out.OccupantExposure[0] == 0.0f && c.out.ApplicatorExposure[0] == 0.0f) return;
        char head[80];
        std::snprintf(head, sizeof head, "p%d i%d f%d d%d r%d:", participant, it, c.file, c.day, c.route);
        w.text(head);
        for (std::size_t k = before; k < g.log().size(); ++k) w.num(g.log()[k]);
        w.text("=>").num(c.out.OccupantExposure[0]).num(c.out.ApplicatorExposure[0]).num(c.out.ExposedToday).endl();
        before = g.log().size();
      });
      g.clear();
    }
  }
  plat::testing::ExpectGoldenFile(w.contents(), TOLV10_TEST_DATA "/residential", "draw_log_mix.txt");
}

// A single individual's trace over the mix: the lines of every call of every file.
TEST_F(ScenarioSetTest, SingleIndividualTraceOfTheMix) {
  LoggedDraws g(31);
  SetParticipant p;
  p.PopulationCode = 5;
  p.ApplicatorFlag = 1;
  p.Region = 5;
  p.Age = 16;
  plat::PrintWriter trace;
  tolv10::testing::RunSetIteration(*set_, p, 110, 21, g.g, &trace, [](const SetCall& c) {
    EXPECT_EQ(c.out.Status, 0) << c.out.error.text("");
  });
  plat::testing::ExpectGoldenFile(trace.contents(), TOLV10_TEST_DATA "/residential", "trace_mix.txt");
}

}  // namespace
