// The residential step of an iteration against a scripted residential model: the draws
// before the files, the loops over files, days and routes, potency weighting into the
// iteration's tables, the life of Appexpos's state and the trace lines.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/driver/iteration_residential.h"
#include "tolv10/tests/scripted_draws.h"

namespace tolv10 {
namespace {

using testing::ScriptedDraws;

// What one call saw when it was made.
struct Seen {
  int row, route, day;
  bool first;
  int secondPass;
  int16_t applicator;
  int16_t modeOnEntry, scheduleOnEntry;
  int32_t applicationDay1;       // ApplicationDays(1) on entry
  int16_t residueScenarioOnEntry;
  int16_t initialDrawnOnEntry;
  uint64_t sharedSerial;
  float draw;                    // the model's own draw
};

// The stand-in for Appexpos: exposures by (row, day) on the call's route (occupant) and,
// for the applicator, on the same route; a row that is "not used" or fails on request.
struct ScriptedModel {
  std::map<std::pair<int, int>, float> occupant, applicator;
  std::vector<int> notUsed, failing;
  std::vector<int> exposedRows;  // rows whose calls report exposure
  std::vector<Seen> calls;

  template <class Generator>
  void operator()(AppexposRun& run, const AppexposCall& c, AppexposState& st, InitialResidueTable& res,
                  AppexposCallState&, AppexposResult& out, Generator& g) {
    const int row = c.RouteRow;
    calls.push_back({row, c.Route, c.DayIndex, c.FirstRouteOfDay, c.SecondPass, c.ApplicatorFlag, st.ApplicationMode,
                     st.ScheduleIndex, st.ApplicationDays[1], st.ResidueScenarioByRoute[static_cast<std::size_t>(c.Route)],
                     res.InitialResidueDrawn[static_cast<std::size_t>(c.Route)][1][1], run.eval.shared->FileDaySerial,
                     g.drawUniform()});
    if (std::find(failing.begin(), failing.end(), row) != failing.end()) {
      out.Status = 1;
      out.error = ReportComputationError(3);
      return;
    }
    if (c.FirstRouteOfDay && c.DayIndex == 1) {
      const bool used = std::find(notUsed.begin(), notUsed.end(), row) == notUsed.end();
      st.ApplicationMode = used ? 1 : 0;
      if (!used) return;
      st.ScheduleIndex = 5;
      st.DatesWrapped = 1;
      st.ApplicationDays[1] = 70 + row;
    }
    st.ResidueScenarioByRoute[static_cast<std::size_t>(c.Route)] = 2;
    res.InitialResidueDrawn[static_cast<std::size_t>(c.Route)][1][1] = 1;
    const auto key = std::make_pair(row, c.DayIndex);
    const auto r = static_cast<std::size_t>(c.Route);
    if (occupant.count(key)) out.OccupantExposure[r] = occupant[key];
    if (applicator.count(key)) out.ApplicatorExposure[r] = applicator[key];
    if (std::find(exposedRows.begin(), exposedRows.end(), row) != exposedRows.end()) out.ExposedToday = 1;
  }
};

// Three files: 1 with inhalation and dermal (rows 1, 2; link ""), 2 with dermal only (row
// 3; link "1", numeric), 3 with oral only (row 4; link "A"), the last sharing its libraries.
struct Home {
  std::vector<RowLink> links = std::vector<RowLink>(5);
  AppexposRun model;
  ResidentialRun run;
  ResidentialWork work;
  ConstantTables constants;
  IterationExposureTable x{};
  DailyExposureTables daily;
  std::array<int, 5> quarters{};
  ResidentialResults res;
  ResidentialParticipant who;
  ScriptedModel scripted;

  explicit Home(int type = 1, int days = 3) {
    links[3].kind = LinkKind::One;
    links[4].kind = LinkKind::Group;
    model.links = links;
    run.model = &model;
    run.AnalysisType = type;
    run.g_NRouteRows = 4;
    run.files.resize(4);
    run.files[1] = {"home.agx", "C:\\AGX\\HOME.AGX", "Permethrin", "Crack and crevice", {0, 1, 2, 3}, {0, 1, 2, 0}, 0, 0};
    run.files[2] = {"lawn.agx", "C:\\AGX\\LAWN.AGX", "Permethrin", "Turf", {0, 1, 1, 1}, {0, 0, 3, 0}, 0, 0};
    run.files[3] = {"pet.agx", "C:\\AGX\\PET.AGX", "Fipronil", "Pet", {0, 1, 1, 1}, {0, 0, 0, 4}, 1, 1};
    run.RowPotency = {{0, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 1, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}};
    run.constants = &constants;
    work.prepare(run, 1, days);
    daily.resize(days);
    res.IterationExposure = &x;
    res.daily = &daily;
    res.QuarterResidentialFlag = &quarters;
    who.BodyWeight = 50;
  }
  int compute(ScriptedDraws& g, int days = 3, int firstDay = 1, int secondPass = 0,
              plat::PrintWriter* trace = nullptr, ResidentialStop* stop = nullptr) {
    return ComputeResidentialExposure(g, scripted, run, work, who, firstDay, days, secondPass, res, trace, stop);
  }
};

TEST(ResidentialStep, DrawsTheApplicatorThenTheConstantsThenTheCalls) {
  struct Case {
    bool potential;
    float u;
    int16_t applicator;
    std::size_t drawsBefore;  // draws before the first call
  };
  for (const Case c : {Case{true, 0.5f, 1, 3}, Case{true, 0.50001f, 0, 3}, Case{false, 0.1f, 0, 2}}) {
    Home h;
    h.constants.resize(3);
    h.constants.g_ConstantType = {0, kConstantUniform, kConstantFixed, kConstantUniform};
    h.constants.g_ConstantParam = {{0, 0, 0}, {0, 10, 0}, {4, 0, 0}, {0, 100, 0}};
    h.work.prepare(h.run, 1, 3);
    h.who.PotentialApplicator = c.potential;
    ScriptedDraws g{{c.u, 0.25f, 0.5f, 0.75f}};
    ASSERT_EQ(h.compute(g), 0);
    EXPECT_EQ(h.work.IsApplicator, c.applicator);
    ASSERT_FALSE(h.scripted.calls.empty());
    EXPECT_EQ(h.scripted.calls[0].applicator, c.applicator);
    // The constants take the draws after the applicator draw, in order; the fixed one none.
    const float first = c.potential ? 0.25f : c.u, second = c.potential ? 0.5f : 0.25f;
    EXPECT_FLOAT_EQ(h.work.ConstantValues[1], 10 * first);
    EXPECT_FLOAT_EQ(h.work.ConstantValues[2], 4);
    EXPECT_FLOAT_EQ(h.work.ConstantValues[3], 100 * second);
    EXPECT_EQ(h.model.eval.IndividualConstants.data(), h.work.ConstantValues.data());
    // The first call takes the next draw.
    const std::vector<float> all = {c.u, 0.25f, 0.5f, 0.75f};
    EXPECT_EQ(h.scripted.calls[0].draw, c.drawsBefore < all.size() ? all[c.drawsBefore] : 0.5f);
  }
}

TEST(ResidentialStep, LoopsOverFilesDaysAndRoutesAndSkipsAFileNotUsed) {
  Home h;
  h.scripted.notUsed = {3};  // file 2
  ScriptedDraws g;
  ASSERT_EQ(h.compute(g), 0);
  std::vector<std::tuple<int, int, int, bool>> order;
  for (const Seen& s : h.scripted.calls) order.emplace_back(s.row, s.route, s.day, s.first);
  const std::vector<std::tuple<int, int, int, bool>> expected = {
      {1, 1, 1, true}, {2, 2, 1, false}, {1, 1, 2, true}, {2, 2, 2, false}, {1, 1, 3, true}, {2, 2, 3, false},
      {3, 2, 1, true},  // file 2: not used, no further call
      {4, 3, 1, true},  {4, 3, 2, true},  {4, 3, 3, true},
  };
  EXPECT_EQ(order, expected);
}

TEST(ResidentialStep, WeightsEachRouteByItsPotency) {
  Home h;
  h.scripted.occupant[{1, 1}] = 2;      // inhalation, potency 0.5
  h.scripted.occupant[{2, 2}] = 3;      // dermal, potency 1
  h.scripted.applicator[{3, 1}] = 4;    // dermal of file 2, potency 2
  h.scripted.occupant[{4, 3}] = 5;      // oral, potency 1
  ScriptedDraws g;
  ASSERT_EQ(h.compute(g), 0);
  EXPECT_FLOAT_EQ(h.x[0][1], 1);
  EXPECT_FLOAT_EQ(h.x[0][2], 3);
  EXPECT_FLOAT_EQ(h.x[1][2], 8);
  EXPECT_FLOAT_EQ(h.x[0][3], 5);
  // Types 1 to 7 without a data dump keep no daily values.
  EXPECT_EQ(h.daily.route(0, 1, 1), 0.0f);
}

TEST(ResidentialStep, CriticalExposureRowsAsDailyValues) {
  for (const bool perKg : {false, true}) {
    Home h(4, 7);
    h.run.CecRecords = true;
    h.run.DivideByBodyWeight = perKg;
    for (int d = 1; d <= 7; ++d) h.scripted.occupant[{2, d}] = 2;  // 14 mg of dermal over the week
    h.scripted.notUsed = {3};
    h.scripted.occupant[{3, 1}] = 9;  // a file the iteration does not use adds nothing
    ScriptedDraws g;
    ASSERT_EQ(h.compute(g, 7), 0);
    EXPECT_FLOAT_EQ(h.work.CecRowExposure.at(2, 2), perKg ? 2.0f / 50 : 2.0f);
    EXPECT_FLOAT_EQ(h.x[0][2], 14);  // the period sum; the daily totals divide later
    EXPECT_EQ(h.work.CecRowExposure.at(3, 2), 0.0f);
  }
}

TEST(ResidentialStep, DailyTypesFillTheDailyRoutes) {
  // Type 10 with a data dump: the daily routes only; exposed days flag their quarter.
  Home h(10, 2);
  h.run.DataDump = true;
  h.run.files[3].RouteRow = {0, 0, 0, 0};
  std::array<int, 366> quarterOfDay{};
  quarterOfDay[91] = 1;
  quarterOfDay[92] = 2;
  h.run.QuarterOfDay = &quarterOfDay;
  h.scripted.occupant[{1, 2}] = 2;
  h.scripted.applicator[{2, 1}] = 3;
  h.scripted.exposedRows = {1};
  ScriptedDraws g;
  ASSERT_EQ(h.compute(g, 2, 91), 0);
  EXPECT_FLOAT_EQ(h.daily.route(0, 1, 2), 1);
  EXPECT_FLOAT_EQ(h.daily.route(1, 2, 1), 3);
  for (const auto& kind : h.x)
    for (float v : kind) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(h.res.HasResidentialExposure, 1);
  EXPECT_EQ(h.quarters, (std::array<int, 5>{0, 1, 1, 0, 0}));

  // Type 8 with critical-exposure records: the rows by day as well.
  Home eight(8, 2);
  eight.run.CecRecords = true;
  eight.work.prepareCecRows(eight.run, 2);
  eight.scripted.occupant[{2, 2}] = 3;
  ScriptedDraws g8;
  ASSERT_EQ(eight.compute(g8, 2), 0);
  EXPECT_FLOAT_EQ(eight.work.CecRowDailyExposure.at(2, 2, 2), 3);
  EXPECT_FLOAT_EQ(eight.daily.route(0, 2, 2), 3);
  EXPECT_EQ(eight.res.HasResidentialExposure, 0);
}

TEST(ResidentialStep, EmptiesAndKeepsTheModelsStateAsTheRunDoes) {
  Home h;
  ScriptedDraws g;
  ASSERT_EQ(h.compute(g), 0);
  const std::vector<Seen>& c = h.scripted.calls;
  ASSERT_EQ(c.size(), 12u);
  // File 1: the iteration starts from nothing.
  EXPECT_EQ(c[0].modeOnEntry, 0);
  EXPECT_EQ(c[0].applicationDay1, 0);
  // Within a file the state goes on from call to call.
  EXPECT_EQ(c[1].residueScenarioOnEntry, 0);    // route 2 not yet set
  EXPECT_EQ(c[2].residueScenarioOnEntry, 2);    // route 1 on day 2
  EXPECT_EQ(c[2].initialDrawnOnEntry, 1);
  // File 2 (link "1"): per-file tables emptied, the dates and mode of file 1 kept.
  EXPECT_EQ(c[6].row, 3);
  EXPECT_EQ(c[6].residueScenarioOnEntry, 0);
  EXPECT_EQ(c[6].initialDrawnOnEntry, 0);
  EXPECT_EQ(c[6].modeOnEntry, 1);
  EXPECT_EQ(c[6].scheduleOnEntry, 5);
  EXPECT_EQ(c[6].applicationDay1, 71);
  // File 3 (link "A", not numeric): the date lists emptied on its first call of day 1.
  EXPECT_EQ(c[9].row, 4);
  EXPECT_EQ(c[9].applicationDay1, 0);
  EXPECT_EQ(c[10].applicationDay1, 74);
  // Only the sharing file empties the shared values, at every day.
  EXPECT_EQ(c[0].sharedSerial, c[6].sharedSerial);
  EXPECT_EQ(c[9].sharedSerial, c[0].sharedSerial + 1);
  EXPECT_EQ(c[11].sharedSerial, c[0].sharedSerial + 3);

  // The next iteration (or pass) starts with the call state reset, not with the last
  // file's decision.
  EXPECT_EQ(h.work.state.ScheduleIndex, 5);
  h.scripted.calls.clear();
  ASSERT_EQ(h.compute(g, 3, 1, 1), 0);
  EXPECT_EQ(h.scripted.calls[0].modeOnEntry, 0);
  EXPECT_EQ(h.scripted.calls[0].scheduleOnEntry, 0);
  EXPECT_EQ(h.scripted.calls[0].secondPass, 1);
}

TEST(ResidentialStep, AFailingCallStopsTheRun) {
  Home h;
  h.scripted.failing = {3};
  ScriptedDraws g;
  ResidentialStop stop;
  EXPECT_EQ(h.compute(g, 3, 1, 0, nullptr, &stop), 1);
  EXPECT_EQ(stop.file, 2);
  EXPECT_EQ(h.scripted.calls.back().row, 3);
  plat::ScriptedUi ui;
  ShowResidentialStop(ui, h.run, stop);
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.calls()[0].text, stop.error.text("C:\\AGX\\LAWN.AGX"));
  EXPECT_EQ(ui.calls()[0].title, kComputationErrorTitle);
}

TEST(ResidentialStep, TraceLinesOfTheDriver) {
  Home h(1, 1);
  h.scripted.notUsed = {3};
  h.work.IsApplicator = 0;
  ScriptedDraws g;
  plat::PrintWriter trace;
  ASSERT_EQ(h.compute(g, 1, 163, 0, &trace), 0);
  EXPECT_EQ(trace.contents(),
            "g_NAGXFiles    3 \r\n"
            "TREAT\r\n 1 \r\nhome.agx\r\nPermethrin\r\nCrack and crevice\r\n 0 \r\n 163 \r\n 1  2  3 \r\n 1  2  0 \r\n"
            "TREAT\r\n 2 \r\nlawn.agx\r\nPermethrin\r\nTurf\r\n 0 \r\n 163 \r\n 1  1  1 \r\n 0  3  0 \r\n"
            "TREAT\r\n 3 \r\npet.agx\r\nFipronil\r\nPet\r\n 0 \r\n 163 \r\n 1  1  1 \r\n 0  0  4 \r\n"
            "AGX= 1 \r\nDAY= 1 \r\n 1 \r\nROUTE= 1 \r\n 2 \r\nROUTE= 2 \r\n 0 \r\nROUTE= 0 \r\n"
            "AGX= 2 \r\nDAY= 1 \r\n 0 \r\nROUTE= 0 \r\n 3 \r\nROUTE= 2 \r\n"
            "AGX= 3 \r\nDAY= 1 \r\n 0 \r\nROUTE= 0 \r\n 0 \r\nROUTE= 0 \r\n 4 \r\nROUTE= 3 \r\n");
}

TEST(ResidentialStep, ConstantTablesFromTheLoadedLibraries) {
  LibraryTables lib;
  lib.g_ConstantRefCount = 2;
  lib.prepareConstants();
  lib.g_ConstantType[1] = 6;
  lib.g_ConstantParam[1] = {0, 2, 0, 0};  // the second file of the constant set
  lib.g_ConstantType[2] = -1;
  lib.g_ConstantParam[2] = {0, 3.5f, 0, 0};
  const ConstantTables t = ConstantTablesOf(lib);
  EXPECT_EQ(t.g_ConstantRefCount, 2);
  EXPECT_EQ(t.g_ConstantType[1], kConstantFile);
  EXPECT_EQ(t.g_ConstantParam[1][0], 2);
  EXPECT_EQ(t.g_ConstantType[2], kConstantFixed);
  EXPECT_EQ(t.g_ConstantParam[2][0], 3.5f);
}

}  // namespace
}  // namespace tolv10
