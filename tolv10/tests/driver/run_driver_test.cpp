// The run driver's frame: the population-size count on the generated survey, the sweep
// over a set laid out by hand, the single individual, the guards and the one exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/driver/run_driver_steps.h"
#include "tolv10/core/runsetup/pass_file.h"
#include "tolv10/core/startup/startup.h"
#include "tolv10/tests/fixture.h"
#include "tolv10/tests/started_program.h"
#include "tools/sampledata/run_population.h"

namespace {

using plat::Icon;
using tolv10::DriverRun;
using tolv10::IntakeParticipant;
using tolv10::ParticipantAttributeList;
using tolv10::RunSettings;
using tolv10::SweptParticipant;

// The windows as the run drives them, as a log; a cancel confirmed at a chosen yield.
struct RecordingHost : tolv10::RunHost {
  // Progress texts are kept apart from the log, so a test can compare the whole sequence of window
  // calls without knowing how many percentages were shown.
  std::vector<std::string> log, texts;
  // Yields are counted from 1, and a cancelAt of 0 means that no cancel is raised.
  int yields = 0, cancelAt = 0;
  bool cancel = false;
  void setProgressCaption(const std::string& c) override { log.push_back("caption " + c); }
  void showProgress() override { log.push_back("show"); }
  void setProgressText(const std::string& t) override { texts.push_back(t); }
  void unloadProgress() override { log.push_back("unload"); }
  void yield() override {
    ++yields;
    // The comparison is "at or after", so a cancel that clearCancel has reset is raised again at
    // the next yield.
    if (cancelAt != 0 && yields >= cancelAt) cancel = true;
  }
  bool cancelRequested() override { return cancel; }
  void clearCancel() override { cancel = false; }
  void setPopSizeEnabled(bool e) override { log.push_back(e ? "popsize on" : "popsize off"); }
  void showAnalysisForm() override { log.push_back("form"); }
  void setReportCaption(const std::string& c) override { log.push_back("report " + c); }
  // The folder is dropped because it belongs to the generated suite, which lets the expected log
  // name just the file.
  void screendisplay(const std::string& p) override { log.push_back("display " + plat::filePart(p)); }
  bool has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
};

// What the sweep had worked out for a participant at the moment of the simulate call. The values
// are copied, so the checks made after the run do not depend on what the sweep state holds by
// then.
struct Simulated {
  long long sequential = 0;
  int32_t id = 0;
  int age = 0;
  ParticipantAttributeList a{};
  float weight = 0, height = 0;
  int32_t statWeight = 0;
  int timekeeperGroup = 0;
};

// Stands in for the simulation while the driver's real sweep runs: it records who reaches
// SimulateParticipant and in which state. A test plugs its own tables or faults in through the two
// hooks, and an empty hook is skipped.
struct RecordingSteps : tolv10::RunSteps {
  std::function<void(DriverRun&)> setUp;
  std::function<void()> onSimulate;
  std::vector<Simulated> simulated;
  int daysLoaded = 0;
  void SetUpDriver(DriverRun& run) override {
    if (setUp) setUp(run);
  }
  void LoadParticipantDays(DriverRun&, const SweptParticipant&) override { ++daysLoaded; }
  void SimulateParticipant(DriverRun& run, const SweptParticipant& p) override {
    const tolv10::SweepState& w = run.sweep;
    // This is aggregate initialisation, so the values must stand in the order of the fields of
    // Simulated; a field added there needs its value at the same place here.
    simulated.push_back({p.SequentialNumber, p.record->HeaderId, p.Age, w.ParticipantAttributes, w.body.BodyWeightKg,
                         w.body.HeightCm, w.StatisticalWeight, w.TimekeeperAgeGroup});
    // The hook comes after the record is stored, so a participant whose hook throws is still
    // listed.
    if (onSimulate) onSimulate();
  }
  std::vector<int32_t> ids() const {
    std::vector<int32_t> out;
    for (const Simulated& s : simulated) out.push_back(s.id);
    return out;
  }
};

// A participant of an intake set laid out by hand.
struct Person {
  // The defaults describe an adult who passes the tests of the sweep, so a test sets just the
  // fields it is about. Ages in years are positive; an infant's age is given in months as 0 or a
  // negative number.
  int16_t age = 30;
  // These are the characters as they stand in the file, not numbers: race '3' is stored as the
  // byte of the character 3, and a blank means no code.
  char sex = '1', race = '2', preg = ' ', nursing = ' ';
  int32_t sampleWeight = 1000;
  float bodyWeight = 70, height = 170;
  // One water value for each survey day; the tests use -1 for a day without water data.
  int16_t water1 = 1, water2 = 1;
  // The food entries of the two survey days, each a food form and its grams.
  std::vector<std::pair<int16_t, float>> day1, day2;
};

// Builds the bytes of one intake set: a header of 33 bytes, a flag of 2, then record A (39),
// record B (35) and 6 bytes for each food entry. Positions count from 1, so a first participant
// has its header at 1, its flag at 34, record A at 36 and its food entries from 110.
struct IntakeBuilder {
  std::string bytes;
  void append(const plat::RecordBuffer& r) { bytes.append(reinterpret_cast<const char*>(r.data()), r.size()); }
  int32_t header(int32_t id) {
    // Taken before the append: the next free byte, counted from 1, is where this header will
    // start.
    const auto at = static_cast<int32_t>(bytes.size() + 1);
    plat::RecordBuffer h(33);
    h.setI32(1, id);
    append(h);
    return at;
  }
  // The flag follows a header whose id is not 0. With 1 the day records come next, with 0 the next
  // header does. A header with id 0 has no flag, which is why header() does not write one itself.
  void flag(int16_t v) {
    plat::RecordBuffer f(2);
    f.setI16(0, v);
    append(f);
  }
  // Returns the positions of the header and of record A.
  std::pair<int32_t, int32_t> person(int32_t id, const Person& p) {
    const int32_t h = header(id);
    flag(1);
    const auto a = static_cast<int32_t>(bytes.size() + 1);
    // Records A and B take 74 bytes together, the step that the walk in adults20to49 makes before
    // the food entries. The entry buffer is reused, since both its fields are set again for each
    // entry.
    plat::RecordBuffer ra(39), rb(35), e(6);
    ra.setI16(8, p.age);
    ra.setU8(10, static_cast<uint8_t>(p.sex));
    ra.setU8(11, static_cast<uint8_t>(p.race));
    ra.setU8(14, static_cast<uint8_t>(p.preg));
    ra.setU8(15, static_cast<uint8_t>(p.nursing));
    ra.setI32(23, p.sampleWeight);
    rb.setF32(3, p.bodyWeight);
    rb.setF32(7, p.height);
    // The entry counts of the two days tell a reader where the participant ends, so they are taken
    // from the same vectors that are written out below.
    rb.setI16(17, static_cast<int16_t>(p.day1.size()));
    rb.setI16(19, p.water1);
    rb.setI16(29, static_cast<int16_t>(p.day2.size()));
    rb.setI16(31, p.water2);
    append(ra);
    append(rb);
    // All entries of day 1 come before those of day 2; nothing but the counts in record B
    // separates them.
    for (const auto* day : {&p.day1, &p.day2})
      for (const auto& [form, grams] : *day) {
        e.setI16(0, form);
        e.setF32(2, grams);
        append(e);
      }
    return {h, a};
  }
  // A participant known to the survey but without day records: the sweep neither simulates it nor
  // gives it a sequential number.
  void noDays(int32_t id) {
    header(id);
    flag(0);
  }
};

// The settings each test starts from. Two iterations make the population counters of a sweep twice
// the number of participants, which the expected values below build on.
RunSettings everyone() {
  RunSettings r;
  r.g_AnalysisName = "driver";
  r.g_AnalysisType = 1;
  sampledata::SelectEveryone(r);
  r.g_NIterations = 2;
  r.g_Seed = 7;
  r.g_MinApplicatorAge = 18;
  return r;
}

// A generated suite whose program state has started; the run's pass file is written by
// the tests.
class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running on a state that has not started.
    ASSERT_TRUE(tolv10::testing::startProgram(suite, state, ui));
    // Start-up may have used the scripted windows; clearing them means that messages() later holds
    // what the run itself has shown.
    ui.clearCalls();
    state.run = everyone();
  }
  // Sets are numbered from 1, while the list of files starts at 0.
  std::string intakePath(int set) const {
    return suite.summary().intakeFolder + suite.summary().aggregate.intakeFiles[static_cast<std::size_t>(set - 1)];
  }
  // Replaces the survey by one set laid out by hand (sets 2 and 3 hold one participant
  // each, without survey days).
  void useSet(const IntakeBuilder& b) {
    writeAt(intakePath(1), b.bytes);
    for (int set : {2, 3}) {
      IntakeBuilder none;
      // The files of sets 2 and 3 cannot just be emptied, as a set without a participant is
      // refused. Their ids, 9002 and 9003, differ because one participant in two sets is refused
      // as well.
      none.noDays(9000 + set);
      writeAt(intakePath(set), none.bytes);
    }
  }
  static void writeAt(const std::string& path, const std::string& bytes) {
    // Truncation matters: the generated file can be longer than the bytes laid out by hand, and
    // its old end would otherwise be read as further records.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // The participant look-up file: record n at the given set and positions.
  void lookup(int n, int set, std::pair<int32_t, int32_t> at, int32_t surveyNumber) {
    // A look-up record has 18 bytes: the survey number at 0, the set at 8, the header's position
    // at 10 and record A's position at 14. The pair that IntakeBuilder::person returns fits the
    // last two.
    plat::RecordWriter w(18);
    plat::RecordBuffer r(18);
    r.setI32(0, surveyNumber);
    r.setI16(8, static_cast<int16_t>(set));
    r.setI32(10, at.first);
    r.setI32(14, at.second);
    w.put(n, r);
    ASSERT_TRUE(w.saveTo(suite.file(state.support.g_Flx[3])));
  }
  void writePass(bool populationSize) {
    ASSERT_TRUE(tolv10::WritePassFile(suite.file("doru2.tmp"), state.run, state.inputs, 0, 0, populationSize));
  }
  int run(bool populationSize = false) { return runWith(steps, populationSize); }
  // A run with the pass file written from the state's settings.
  int runWith(tolv10::RunSteps& with, bool populationSize = false, long long participant = 0, int iteration = 0) {
    // The pass file is written anew from the state on each call, so settings changed between two
    // runs take effect. A test that needs a different or damaged pass file must call
    // RunAggregateAnalysis itself.
    writePass(populationSize);
    // The driver changes this flag: it is 0 after a finished count and still 1 after a cancelled
    // one. It is a member so that the tests can look at it after the run.
    popSize = populationSize ? 1 : 0;
    int status = 0;  // as the callers pass it
    // A participant of 0 asks for the sweep over the population; any other number picks one
    // individual through the look-up file.
    tolv10::RunAggregateAnalysis(state, ui, host, with, participant, iteration, popSize, status);
    return status;
  }

  // Declared first, so the generated files are destroyed after the state and the windows that were
  // started on them.
  tolv10::testing::GeneratedSuite suite{40, 3};
  plat::ScriptedUi ui;
  tolv10::TolvState state;
  RecordingHost host;
  RecordingSteps steps;
  int popSize = 0;
};

// The sizes counted without the driver: a walk of the generated files.
std::pair<double, double> adults20to49(const std::vector<std::string>& paths, bool weights) {
  double n = 0, w = 0;
  for (const std::string& path : paths) {
    plat::BinaryFile f;
    EXPECT_TRUE(f.open(path)) << path;
    // Positions count from 1 here as well, and the walk ends when fewer than 33 bytes are left,
    // too few for another header.
    std::size_t p = 1;
    while (f.has(p, 33)) {
      int32_t id = 0;
      f.i32(p + 1, id);
      p += 33;
      // A header with id 0 has no flag behind it, so the next header starts at once; reading a
      // flag here would shift the rest of the walk by two bytes.
      if (id == 0) continue;
      int16_t flag = 0;
      f.i16(p, flag);
      p += 2;
      if (flag == 0) continue;
      int16_t age = 0, k1 = 0, k2 = 0;
      int32_t weight = 0;
      f.i16(p + 8, age);
      f.i32(p + 23, weight);
      // Record B starts 39 bytes after record A, so the entry counts are at 17 and 29 from there.
      f.i16(p + 39 + 17, k1);
      f.i16(p + 39 + 29, k2);
      // The step over the day records comes before the age test, so a participant left out by age
      // is still walked over in full. With 1 and 2 food entries the step is 74 + 3 * 6 = 92 bytes.
      p += 74 + static_cast<std::size_t>(k1 + k2) * 6;
      // Infants have ages of 0 or below and drop out through the lower bound, with no case of
      // their own.
      if (age < 20 || age > 49) continue;
      n += 1;
      w += weights ? weight : 1;
    }
  }
  return {n, w};
}

TEST_F(Driver, PopulationSizeCountsTheGeneratedSurvey) {
  state.run.g_AgeGroupCode = 6;
  state.run.g_AgeLow = 20;
  state.run.g_AgeHigh = 49;
  state.run.g_FemaleStatus = 0;
  for (const bool weights : {true, false}) {
    SCOPED_TRACE(weights);
    state.run.g_UseStatWeights = weights ? 1 : 0;
    // The log is compared as a whole below, so the second pass must not start with the entries of
    // the first.
    host = RecordingHost();
    ASSERT_EQ(run(true), 0);
    EXPECT_EQ(popSize, 0);
    const auto [n, w] = adults20to49({intakePath(1), intakePath(2), intakePath(3)}, weights);
    ASSERT_GT(n, 0);
    if (weights) {
      // Without this check, a generated survey whose weights happened to be 1 would let a driver
      // that ignores the weights pass.
      EXPECT_NE(n, w);
    }
    const std::string text = suite.read("PopSize.tmp");
    const std::string tail = "\r\n\r\nUnweighted population size = " + plat::printForm(n) +
                             "\r\nWeighted population size  = " + plat::printForm(w) + "\r\n";
    EXPECT_TRUE(text.ends_with(tail)) << text;
    EXPECT_TRUE(text.starts_with("Population parameters: ")) << text;
    EXPECT_EQ(host.log, (std::vector<std::string>{"caption Computing Subpopulation Size", "show", "popsize off",
                                                  "caption Tolvane Analysis Progress Report", "unload", "popsize on",
                                                  "report Population Size Calculation", "display PopSize.tmp"}));
    // One progress text per whole percentage, the last at 100.
    ASSERT_FALSE(host.texts.empty());
    // The percentages 0 to 100 give 101 texts; the bound leaves room for one more.
    EXPECT_LE(host.texts.size(), 102u);
    EXPECT_EQ(host.texts.back(), "\n\rPercent completion: 100");
  }
  EXPECT_TRUE(steps.simulated.empty());
  EXPECT_TRUE(ui.messages().empty()) << tolv10::testing::messageTexts(ui)[0];
}

// What the short pass file does not carry (the statistical-weights flag) comes with the run
// set-up's hand-over, not from the settings the analysis form holds when the run starts.
TEST_F(Driver, TheCountWeighsAsTheSetUpHandedOver) {
  state.run.g_AgeGroupCode = 6;
  state.run.g_AgeLow = 20;
  state.run.g_AgeHigh = 49;
  state.run.g_FemaleStatus = 0;
  state.run.g_UseStatWeights = 1;
  writePass(true);
  // Changed after the pass file is written, so the settings on the form and those handed over now
  // disagree. The run is started directly, because runWith would write the pass file again with
  // the new value.
  state.run.g_UseStatWeights = 0;
  long long participant = 0;
  int iteration = 0, status = 0;
  popSize = 1;
  tolv10::RunAggregateAnalysis(state, ui, host, steps, participant, iteration, popSize, status);
  ASSERT_EQ(status, 0);
  const auto [n, w] = adults20to49({intakePath(1), intakePath(2), intakePath(3)}, true);
  EXPECT_TRUE(suite.read("PopSize.tmp").ends_with("Weighted population size  = " + plat::printForm(w) + "\r\n"));
}

TEST_F(Driver, TheCountRunsNothingButThePopulationTest) {
  IntakeBuilder b;
  Person weightless;
  // This person would stop a sweep in more than one way: there is no height and no weight to
  // estimate it from, and race '5' has no height coefficients. The count must still take it in.
  weightless.bodyWeight = 0;
  weightless.height = 0;  // a height estimate would stop the run
  weightless.race = '5';
  b.person(1, weightless);
  useSet(b);
  state.run.g_UseStatWeights = 1;
  steps.setUp = [](DriverRun& r) { r.TimekeepingInUse = -1; };  // never reached in the count
  ASSERT_EQ(run(true), 0);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(steps.simulated.empty());
  // One participant of weight 1000 counts as 1 and 1000 even though the settings ask for two
  // iterations; the counters of a sweep are multiplied by the iterations, the size count is not.
  EXPECT_TRUE(suite.read("PopSize.tmp").ends_with("Unweighted population size =  1 \r\nWeighted population size  =  1000 \r\n"));
}

TEST_F(Driver, ACancelEndsTheCountWithTheFormsRestored) {
  // The cancel comes at the first yield, before a result can be written.
  host.cancelAt = 1;
  EXPECT_EQ(run(true), 1);
  EXPECT_EQ(popSize, 1);
  EXPECT_FALSE(suite.exists("PopSize.tmp"));
  ASSERT_GE(host.log.size(), 3u);
  // Just the end of the log is compared, since the point is the order in which the windows are
  // restored: the progress window goes first, then the form returns and the button is enabled.
  EXPECT_EQ(std::vector<std::string>(host.log.end() - 3, host.log.end()),
            (std::vector<std::string>{"unload", "form", "popsize on"}));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Driver, TheSweepFollowsTheByteWalk) {
  IntakeBuilder b;
  b.header(0);  // passed over
  b.noDays(11);
  Person adult;
  b.person(12, adult);
  Person infant;
  // Five months: the sweep turns a negative age into months and sets the years to 0.
  infant.age = -5;
  infant.sex = '2';
  infant.nursing = '1';
  infant.height = 60;
  infant.bodyWeight = 7;
  b.person(13, infant);
  Person baby = infant;
  baby.age = 0;
  baby.nursing = ' ';
  b.person(14, baby);
  Person black = adult;
  black.race = '3';
  black.preg = '3';
  black.sex = '2';
  b.person(15, black);
  Person dry = adult;
  dry.water2 = -1;  // passed over when the residue file gives water a residue
  b.person(16, dry);
  Person old = adult;
  old.age = 120;  // above the highest age
  b.person(17, old);
  useSet(b);
  state.run.g_UseStatWeights = 1;
  // Without this the water value -1 of participant 16 would not matter, and that participant would
  // be simulated too.
  steps.setUp = [](DriverRun& r) { r.WaterCommodityInFile = 1; };
  ASSERT_EQ(run(), 0) << tolv10::testing::messageTexts(ui)[0];
  ASSERT_EQ(steps.ids(), (std::vector<int32_t>{12, 13, 14, 15}));
  const auto& s = steps.simulated;
  EXPECT_EQ(s[0].sequential, 1);  // participant 11 has no day records: no number
  // Participants 12 to 15 take the numbers 1 to 4 without a gap, although two headers stand before
  // the first of them.
  EXPECT_EQ(s[3].sequential, 4);
  EXPECT_EQ(s[0].a, (ParticipantAttributeList{0, 0, 0, 0, 30, 1, 0, 2}));
  // By position: 3 holds the months, 4 the years, 5 the sex, 6 the pregnancy or nursing state and
  // 7 the race group. Age -5 gives 5 months and 0 years, and the nursing infant has state 5.
  EXPECT_EQ(s[1].a, (ParticipantAttributeList{0, 0, 0, 5, 0, 2, 5, 2}));
  // The same infant without the nursing mark, and at age 0, has state 6.
  EXPECT_EQ(s[2].a, (ParticipantAttributeList{0, 0, 0, 0, 0, 2, 6, 2}));
  // For a woman the pregnancy character '3' becomes state 3; the man in the first row has 0.
  EXPECT_EQ(s[3].a, (ParticipantAttributeList{0, 0, 0, 0, 30, 2, 3, 3}));
  EXPECT_EQ(s[0].statWeight, 1000);
  EXPECT_EQ(s[1].height, 60.0f);
  EXPECT_EQ(steps.daysLoaded, 0);  // neither dietary exposure nor water
  EXPECT_EQ(host.texts.back(), "Computing Exposures\n\rPercent completion: 100");
}

// Race characters 1 to 4 are the race groups 1 Hispanic, 2 NH white, 3 NH black and 4
// other: a chosen set of races passes exactly its participants, and a missing height is
// estimated with the participant's own group's coefficients.
TEST_F(Driver, TheChosenRacesPassExactlyTheirParticipants) {
  IntakeBuilder b;
  for (char race : {'1', '2', '3', '4'}) {
    Person p;
    p.race = race;
    p.height = 0;  // estimated
    // The ids 41 to 44 carry the race group in their last digit, so the expected group can be
    // worked out from the id alone.
    b.person(40 + (race - '0'), p);
  }
  useSet(b);
  struct Case {
    std::array<int, 5> races;  // g_Races: 1 Hispanic, 2 white, 3 black, 4 other
    std::vector<int32_t> passed;
  };
  const Case cases[] = {
      {{0, 1, 0, 0, 0}, {41}},         {{0, 0, 1, 0, 0}, {42}},     {{0, 0, 0, 1, 0}, {43}},
      {{0, 0, 0, 0, 1}, {44}},         {{0, 0, 1, 1, 0}, {42, 43}}, {{0, 1, 0, 0, 1}, {41, 44}},
      {{1, 1, 1, 1, 1}, {41, 42, 43, 44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.races));
    state.run.g_Races = c.races;
    // The recorder lives through all cases, so the participants of the case before must go first.
    steps.simulated.clear();
    ASSERT_EQ(run(), 0) << tolv10::testing::messageTexts(ui)[0];
    ASSERT_EQ(steps.ids(), c.passed);
    for (const Simulated& s : steps.simulated) {
      const int group = s.id - 40;
      EXPECT_EQ(s.a[7], group) << s.id;
      float height = 0;
      // Sex 1, age 30 and 70 kg are the defaults of Person, so only the group differs. The
      // driver's height can be compared exactly because the same function gets the same values
      // here.
      ASSERT_TRUE(tolv10::EstimateHeight(state.height, 1, group, 30, 0, 70, height, 0));
      EXPECT_EQ(s.height, height) << s.id;
    }
  }
}

TEST_F(Driver, TheFiltersCountThePopulationOfThePeriod) {
  IntakeBuilder b;
  Person man;
  b.person(21, man);
  Person woman = man;
  woman.sex = '2';
  woman.preg = '4';
  b.person(22, woman);
  Person odd = man;
  odd.sex = '3';
  odd.height = 0;  // no measured height: passed over by the filter, never estimated
  b.person(23, odd);
  useSet(b);
  state.run.g_IncludeMales = 0;
  state.run.g_UseStatWeights = 1;
  tolv10::PopulationCounters counted;
  // The counters belong to the run, so this step copies them out while the run can still be
  // reached. The copy must follow the base call, which does the counting.
  struct Analysis : RecordingSteps {
    tolv10::PopulationCounters* out = nullptr;
    void RunAnalysis(DriverRun& r) override {
      RunSteps::RunAnalysis(r);
      *out = r.counters;
    }
  } counting;
  // Must be set before the run, since RunAnalysis writes through this pointer without a test.
  counting.out = &counted;
  EXPECT_EQ(runWith(counting), 0);
  EXPECT_EQ(counting.ids(), (std::vector<int32_t>{22}));
  // One participant passes: 1 * 2 iterations gives 2, and with the weight of 1000 it is 2000. The
  // man is left out by the setting, and the person of sex '3' by the same filter.
  EXPECT_EQ(counted.UnweightedPopulation, 2.0);  // iterations
  EXPECT_EQ(counted.WeightedPopulation, 2000.0);
}

struct GuardCase {
  std::string name;
  Person person;
  int analysisType = 1;
  int divideByWeight = 0;
  std::string text;  // "" passes
};

TEST_F(Driver, BodyWeightSexAndRaceGuardsStopTheRunNamingWhoFailed) {
  Person noWeight;
  noWeight.bodyWeight = 0;
  noWeight.height = 0;
  Person measured = noWeight;
  // With a measured height the weight is not needed for an estimate, so a weight of 0 matters only
  // where the analysis divides by it. The three cases with this person show which ones do.
  measured.height = 150;
  Person race5;
  race5.race = '5';
  race5.height = 0;
  Person giant;
  giant.age = -3;
  // Three months old at 1000 kg with no measured height: the estimate can be made, but its result
  // is out of range, which is a different stop from a missing coefficient.
  giant.height = 0;
  giant.bodyWeight = 1000;
  const std::string weightText = "The body weight of participant 31 is 0 kg; the analysis cannot divide by it. Can't continue.";
  const std::vector<GuardCase> cases = {
      {"estimated height", noWeight, 1, 0, weightText},
      {"measured height, no division", measured, 1, 0, ""},
      {"per kg", measured, 1, 1, weightText},
      {"max record", measured, 8, 0, weightText},
      {"race outside the height tables", race5, 1, 0,
       "The height of participant 31 is not measured and cannot be estimated: sex code 1, race group 0 (the height "
       "model has sexes 1 and 2 and race groups 1 to 4). Can't continue."},
      {"estimated height out of range", giant, 1, 0, "Error @ 14"},
  };
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.name);
    IntakeBuilder b;
    b.person(31, c.person);
    useSet(b);
    state.run.g_AnalysisType = c.analysisType;
    // The state is kept between the cases, so the period settings of type 8 are put back to 0 for
    // the others.
    state.run.g_FirstPeriod = c.analysisType == 8 ? 1 : 0;
    state.run.g_CombinedWeeks = c.analysisType == 8 ? 1 : 0;
    state.run.g_DivideByBodyWeight = c.divideByWeight;
    steps.simulated.clear();
    ui.clearCalls();
    host = RecordingHost();
    const int status = run();
    if (c.text.empty()) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(steps.simulated.size(), 1u);
      continue;
    }
    EXPECT_EQ(status, 1);
    // The guards act before the simulation step, so a participant who fails one does not reach it.
    EXPECT_TRUE(steps.simulated.empty());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, c.text);
    EXPECT_TRUE(host.has("form"));
  }
}

// The set-up switches timekeeping on but fills no age groups, so there is no group for the
// participant and the driver must stop rather than go on with group 0.
TEST_F(Driver, TimekeepingWithoutAgeGroupsStopsTheRun) {
  IntakeBuilder b;
  b.person(41, Person());
  useSet(b);
  steps.setUp = [](DriverRun& r) { r.TimekeepingInUse = -1; };
  EXPECT_EQ(run(), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Error @ 15");
  EXPECT_EQ(ui.messages()[0].title, "");
}

TEST_F(Driver, AFaultInsideAStepIsReportedNamingTheStep) {
  IntakeBuilder b;
  b.person(51, Person());
  useSet(b);
  // The exception must not leave the driver: it turns into a message that names the phase and
  // quotes the exception's text, and the run ends with status 1 and the windows restored.
  steps.onSimulate = [] { throw std::runtime_error("out of range"); };
  EXPECT_EQ(run(), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "The analysis stopped on an unexpected fault while sweeping the population (out of range). Can't continue.");
  EXPECT_EQ(ui.messages()[0].title, "Tolvane-VEZE Analysis");
  EXPECT_EQ(std::vector<std::string>(host.log.end() - 3, host.log.end()),
            (std::vector<std::string>{"unload", "form", "popsize on"}));
}

TEST_F(Driver, ADamagedPassFileEndsTheRunBeforeAnythingElse) {
  // Just the first line of a pass file. The driver is called directly, since runWith would replace
  // this file with a complete one.
  suite.write("doru2.tmp", "TOLVANE PASS FILE\r\n");
  long long pid = 0;
  int it = 0, pop = 0, status = 0;
  tolv10::RunAggregateAnalysis(state, ui, host, steps, pid, it, pop, status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Tolvane-VEZE Computational Module");
  EXPECT_TRUE(host.has("form"));
}

TEST_F(Driver, AMissingIntakeFileEndsTheRunAtTheSupportFile) {
  std::filesystem::remove(intakePath(3));
  EXPECT_EQ(run(true), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find(plat::filePart(intakePath(3))), std::string::npos) << ui.messages()[0].text;
  // The missing file is noticed before the progress window opens, yet the exit still enables the
  // button again.
  EXPECT_FALSE(host.has("show"));
  EXPECT_TRUE(host.has("popsize on"));
}

TEST_F(Driver, ADamagedIntakeSetIsNamed) {
  IntakeBuilder b;
  Person p;
  p.day1 = {{1, 10.0f}, {2, 20.0f}};
  b.person(61, p);
  // The entries fill bytes 110 to 121 and the cut leaves the last one incomplete. The message
  // names byte 110, where the participant's entries start (1 + 33 + 2 + 74), not the broken entry
  // itself.
  b.bytes.resize(b.bytes.size() - 3);  // the last food entry cut off
  useSet(b);
  EXPECT_EQ(run(), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "The intake data file " + intakePath(1) +
                                       " is damaged: the food entries of a participant are cut off at byte 110. "
                                       "Can't continue.");
}

TEST_F(Driver, ASingleIndividualStartsItsTraceFile) {
  IntakeBuilder b;
  Person other;
  // Another participant comes first, so the wanted one is not at the start of the set: its header
  // is at 110 and its record A at 145. A driver that ignored the look-up positions would take
  // participant 70.
  b.person(70, other);
  Person p;
  p.age = 8;
  p.sex = '2';
  p.race = '4';
  p.sampleWeight = 4321;
  p.bodyWeight = 25.5f;
  p.height = 0;
  const auto at = b.person(71, p);
  useSet(b);
  lookup(9, 1, at, 8123);
  state.run.g_UseStatWeights = 1;
  state.run.g_AnalysisType = 2;
  state.run.g_FirstPeriod = 100;
  ASSERT_EQ(runWith(steps, false, 9, 3), 0) << tolv10::testing::messageTexts(ui)[0];
  ASSERT_EQ(steps.ids(), (std::vector<int32_t>{71}));
  // The number is that of the look-up record, 9, not the participant's place in the walk, which
  // would be 2.
  EXPECT_EQ(steps.simulated[0].sequential, 9);
  float height = 0;
  ASSERT_TRUE(tolv10::EstimateHeight(state.height, 2, 4, 8, 0, 25.5f, height, 0));
  // The first line has the participant number, the survey number twice and the iteration. The
  // second has age 8, sex 2, race group 4, the weight, the estimated height and the statistical
  // weight. Then come the analysis type with the first period, the seed 7 and the lowest
  // applicator age 18.
  const std::string expected = " 9  8123  8123  3 \r\n 8  2  0  4  25.5 " + plat::printForm(height) +
                               " 4321 \r\n 2  100  0  0 \r\n 7 \r\n 18 \r\n";
  EXPECT_EQ(suite.read("PidTemp.txt"), expected);
  // The progress form is unloaded at entry and never shown.
  ASSERT_FALSE(host.log.empty());
  EXPECT_EQ(host.log[0], "unload");
  EXPECT_FALSE(host.has("show"));
  EXPECT_TRUE(host.texts.empty());
}

TEST_F(Driver, AnIndividualWithoutWaterDataIsNotPassedOverSilently) {
  IntakeBuilder b;
  Person dry;
  dry.water1 = -1;
  const auto at = b.person(85, dry);
  b.person(86, Person());  // the walk's next participant is never taken in its place
  useSet(b);
  lookup(5, 1, at, 85);
  steps.setUp = [](DriverRun& r) { r.WaterCommodityInFile = 1; };
  // A sweep passes over a participant without water data, but a run for one individual would then
  // have nobody left, so it ends with status 1 and a message.
  EXPECT_EQ(runWith(steps, false, 5, 1), 1);
  EXPECT_TRUE(steps.simulated.empty());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Individual Record Computations");
}

TEST_F(Driver, AnIndividualMissingFromTheSurveyIsNotFound) {
  IntakeBuilder b;
  const auto at = b.person(80, Person());
  useSet(b);
  struct Case {
    int set;
    std::pair<int32_t, int32_t> at;
  };
  // Three ways to miss: a set number of 0, a header position one byte off, and the right positions
  // in the wrong set. Set 2 also has a header at byte 1, but the participant there has no survey
  // days.
  for (const Case& c : {Case{0, at}, Case{1, {at.first + 1, at.second}}, Case{2, at}}) {
    lookup(4, c.set, c.at, 80);
    ui.clearCalls();
    EXPECT_EQ(runWith(steps, false, 4, 1), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Can't locate this individual in the NHANES data base.");
    EXPECT_EQ(ui.messages()[0].title, "Individual Record Computations");
    EXPECT_EQ(ui.messages()[0].icon, Icon::Exclamation);
  }
  EXPECT_TRUE(steps.simulated.empty());
}

TEST_F(Driver, AnIndividualOutsideAScenarioPopulationIsNamedWithTheFiles) {
  state.run.g_IncludeNonDietary = "Y";
  state.run.g_NRouteRows = 2;
  // The rows are used from 1, so two rows need a size of 3 and row 0 stays empty.
  state.inputs.routeRows.resize(3);
  state.inputs.routeRows[1].g_AgxFiles = "/s/lawn.agx";
  state.inputs.routeRows[1].g_RowRoute = 2;
  state.inputs.routeRows[2].g_AgxFiles = "/s/pets.agx";
  state.inputs.routeRows[2].g_RowRoute = 3;
  state.inputs.agx.rows.resize(3);
  // Indexed by the population code of the age, 1 to 6. The lawn file includes all six and the pets
  // file just code 6, ages 18 and up. The child of 5 has code 3 and the infant code 1, so both are
  // outside the pets file alone, and the message must not name the lawn file.
  state.inputs.agx.rows[1].g_PopulationIncluded = {0, 1, 1, 1, 1, 1, 1};
  state.inputs.agx.rows[2].g_PopulationIncluded = {0, 0, 0, 0, 0, 0, 1};
  IntakeBuilder b;
  Person child;
  child.age = 5;
  const auto young = b.person(90, child);
  Person infant;
  infant.age = -7;
  const auto baby = b.person(91, infant);
  useSet(b);
  // The infant's age of -7 is shown to the user as 7 months, without the sign.
  for (const auto& [at, text] : {std::pair{young, std::string("( 5 years)")}, std::pair{baby, std::string("( 7 months)")}}) {
    lookup(2, 1, at, 90);
    ui.clearCalls();
    EXPECT_EQ(runWith(steps, false, 2, 1), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "The age of this individual " + text +
                                         " is not included in AGX file(s)   /s/pets.agx.   Can't proccess this PID&.");
    EXPECT_EQ(ui.messages()[0].title, "Tolvane Individual Record");
  }
}

// The driver's own set-up plugged into the frame: its tables reach the sweep, and a step
// that refuses the run ends it through the frame's exit.
TEST_F(Driver, TheDriversSetUpRunsBeforeTheSweep) {
  struct Steps : tolv10::DriverRunSteps {
    // The start value of -1 is one the checks do not expect, so a 0 at the end shows that the
    // sweep really read the flag from the run.
    int swept = 0, waterInFile = -1;
    Steps() { threads = 1; }  // the participants counted one by one
    void SimulateParticipant(DriverRun& run, const SweptParticipant&) override {
      ++swept;
      waterInFile = run.WaterCommodityInFile;
    }
  } own;
  IntakeBuilder b;
  b.person(101, Person());
  b.person(102, Person());
  useSet(b);
  // A residential run with no route in the total (and no scenario file to load).
  state.run.g_IncludeNonDietary = "Y";
  EXPECT_EQ(runWith(own), 0) << tolv10::testing::messageTexts(ui)[0];
  EXPECT_EQ(own.swept, 2);
  EXPECT_EQ(own.waterInFile, 0);
  EXPECT_EQ(own.setup.categories.FirstCategory[0], 1);  // neither dietary exposure nor water

  // Water years without dietary exposure are refused by the set-up.
  state.run.g_NPEYears = 2;
  state.run.g_PE1File = suite.file("w.PE1");
  state.run.g_PE2File = suite.file("w.PE2");
  host = RecordingHost();
  EXPECT_EQ(runWith(own), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Setting Up PRZM-EXAMS");
  // Still the 2 of the first run, as the same steps object is used: the refused run has simulated
  // nobody.
  EXPECT_EQ(own.swept, 2);
  EXPECT_TRUE(host.has("form"));
}

TEST(DriverPieces, ProgressPercentStaysWithinItsTable) {
  struct Case {
    long long records;
    int tnhh, percent;
  };
  // The percentage is cut off, not rounded: 3 of 200 is 1.5 and gives 1. More records than the
  // total, as 5 of 3, stay at 100, and a total of 0 or below gives 100 without a division.
  for (const Case& c : {Case{1, 0, 100}, Case{1, -4, 100}, Case{5, 3, 100}, Case{1, 200, 0}, Case{3, 200, 1},
                        Case{7, 700, 1}, Case{200, 200, 100}})
    EXPECT_EQ(tolv10::ProgressPercent(c.records, c.tnhh), c.percent) << c.records << "/" << c.tnhh;
}

TEST(DriverPieces, PopulationCodesAndTimekeeperGroupsByAge) {
  // The pairs stand at the edges of the codes: up to 0 is code 1, 1 to 3 is 2, 4 to 6 is 3, 7 to
  // 12 is 4, 13 to 17 is 5, and 18 starts code 6.
  const std::vector<std::pair<int, int>> codes = {{-11, 1}, {0, 1}, {1, 2}, {3, 2}, {4, 3},
                                                  {6, 3},   {7, 4}, {12, 4}, {13, 5}, {17, 5}, {18, 6}};
  for (const auto& [age, code] : codes) EXPECT_EQ(tolv10::PopulationCodeOfAge(age), code) << age;
  // The run's tables: no group, one group (whatever the age), and the groups the tables keep
  // (their count, not the size of the arrays).
  tolv10::TimekeeperTables t;
  EXPECT_EQ(tolv10::TimekeeperGroupOfAge(t, 30), 0);
  t.TimekeeperGroupCount = 1;
  // Entry 0 is a filler in both arrays; groups count from 1, so that 0 can mean no group.
  t.TimekeeperGroupLow = {0, 3};
  t.TimekeeperGroupHigh = {0, 5};
  for (int age : {-4, 0, 4, 5, 30}) EXPECT_EQ(tolv10::TimekeeperGroupOfAge(t, age), 1) << age;
  t.TimekeeperGroupCount = 2;
  // The arrays hold a third group, 0 to 5, that the count of 2 leaves out. Age 3 would fit it, so
  // the result of 2 below shows that the count is what limits the search.
  t.TimekeeperGroupLow = {0, 13, 6, 0};
  t.TimekeeperGroupHigh = {0, 19, 12, 5};
  EXPECT_EQ(tolv10::TimekeeperGroupOfAge(t, 12), 2);
  EXPECT_EQ(tolv10::TimekeeperGroupOfAge(t, 3), 2);  // below the groups kept: the nearest above
  EXPECT_EQ(tolv10::TimekeeperGroupOfAge(t, 19), 1);
  EXPECT_EQ(tolv10::TimekeeperGroupOfAge(t, 40), 1);
}

// The group whose hours a person takes holds the person's age in years (an infant's, whose
// age is given in months as 0 or below, is 0), whatever the order of the groups; an age
// between two groups takes the nearest group above it, an age above them all the oldest.
TEST(DriverPieces, APersonTakesTheTimekeeperGroupThatHoldsItsAge) {
  struct Group {
    int low, high;
  };
  // The shipped calendar's groups, then the group each age takes, by its ages.
  const std::vector<Group> shipped = {{0, 0},   {1, 2},   {3, 5},   {6, 12}, {13, 19},
                                      {20, 34}, {35, 49}, {50, 64}, {65, 99}};
  const std::vector<std::pair<int, Group>> shippedAges = {
      {-11, {0, 0}},  {-1, {0, 0}},   {0, {0, 0}},    {1, {1, 2}},    {2, {1, 2}},    {3, {3, 5}},
      {5, {3, 5}},    {6, {6, 12}},   {12, {6, 12}},  {13, {13, 19}}, {19, {13, 19}}, {20, {20, 34}},
      {34, {20, 34}}, {35, {35, 49}}, {49, {35, 49}}, {50, {50, 64}}, {64, {50, 64}}, {65, {65, 99}},
      {99, {65, 99}}, {100, {65, 99}}, {120, {65, 99}}};
  // Groups with gaps between them, below them and over each other.
  const std::vector<Group> gaps = {{1, 2}, {6, 12}, {20, 34}, {8, 10}, {8, 12}};
  // Where groups overlap, the narrowest one that holds the age is taken: age 8 fits 6-12, 8-10 and
  // 8-12 and takes 8-10, while age 11 takes 8-12. Age 3 lies in a gap and takes 6-12, the nearest
  // above.
  const std::vector<std::pair<int, Group>> gapAges = {
      {-3, {1, 2}},   {0, {1, 2}},    {2, {1, 2}},    {3, {6, 12}},   {5, {6, 12}},   {6, {6, 12}},
      {7, {6, 12}},   {8, {8, 10}},   {10, {8, 10}},  {11, {8, 12}},  {12, {8, 12}},  {13, {20, 34}},
      {19, {20, 34}}, {34, {20, 34}}, {35, {20, 34}}, {90, {20, 34}}};
  struct Case {
    const char* what;
    std::vector<Group> groups;
    std::vector<std::pair<int, Group>> ages;
  };
  const Case cases[] = {{"the shipped groups", shipped, shippedAges},
                        {"groups with gaps and overlaps", gaps, gapAges},
                        {"one group", {{20, 34}}, {{0, {20, 34}}, {20, {20, 34}}, {50, {20, 34}}}}};
  for (const Case& c : cases) {
    // In every rotation of the order given and of its reverse (oldest first).
    std::vector<Group> order = c.groups;
    for (std::size_t turn = 0; turn < 2 * order.size(); ++turn) {
      // After as many single rotations as there are groups the order is back where it began, so
      // this reverses the given order itself. Nine groups are thus tried in 18 orders.
      if (turn == order.size()) std::reverse(order.begin(), order.end());
      std::rotate(order.begin(), order.begin() + 1, order.end());
      std::vector<int> low = {0}, high = {0};
      for (const Group& g : order) {
        low.push_back(g.low);
        high.push_back(g.high);
      }
      for (const auto& [age, own] : c.ages) {
        SCOPED_TRACE(testing::Message() << c.what << ", turn " << turn << ", age " << age);
        const int k = tolv10::TimekeeperGroupOfAge(low, high, age);
        ASSERT_GE(k, 1);
        ASSERT_LT(k, static_cast<int>(low.size()));
        // The bounds are compared and not the index, because the index of a group changes with
        // each order.
        EXPECT_EQ(low[static_cast<std::size_t>(k)], own.low);
        EXPECT_EQ(high[static_cast<std::size_t>(k)], own.high);
      }
    }
  }
  // A table with just the filler entry, or with no entry at all, has no group and gives 0.
  EXPECT_EQ(tolv10::TimekeeperGroupOfAge(std::vector<int>{0}, std::vector<int>{0}, 30), 0);
  EXPECT_EQ(tolv10::TimekeeperGroupOfAge(std::vector<int>{}, std::vector<int>{}, 30), 0);
}

// A set without a participant would leave its share of the population out of every result.
TEST(DriverPieces, AnIntakeSetWithoutAParticipantIsRefused) {
  IntakeBuilder zeroIds;
  zeroIds.header(0);
  zeroIds.header(0);
  // An empty file, two headers with id 0, and the same with a tail of zero bytes too short for a
  // header: none of them holds a participant, so all get the same message.
  for (const std::string& bytes : {std::string(), zeroIds.bytes, zeroIds.bytes + std::string(5, '\0')}) {
    tolv10::IntakeSurvey survey;
    std::string error;
    EXPECT_FALSE(tolv10::ParseIntakeSet(bytes, 2, "/data/aggdt.2", 10, survey, error)) << bytes.size();
    EXPECT_EQ(error, "The intake data file /data/aggdt.2 holds no participant. Can't continue.");
  }
}

TEST(DriverPieces, AnIntakeSetEndsAfterAParticipantOrAZeroTail) {
  IntakeBuilder b;
  b.header(0);
  Person p;
  p.day1 = {{3, 1.5f}};
  p.day2 = {{4, 2.5f}, {5, 3.5f}};
  // The header with id 0 takes 33 bytes, so this participant's header is at 34 and its record A at
  // 69.
  const auto at = b.person(5, p);
  tolv10::IntakeSurvey survey;
  std::string error;
  ASSERT_TRUE(tolv10::ParseIntakeSet(b.bytes, 1, "set", 10, survey, error)) << error;
  ASSERT_EQ(survey.Participants.size(), 1u);
  const IntakeParticipant& q = survey.Participants[0];
  EXPECT_EQ(q.HeaderPosition, at.first);
  EXPECT_EQ(q.DayRecordPosition, at.second);
  EXPECT_EQ(survey.Sets[1].HeadersPassedOver, 1);
  const tolv10::ParticipantIntake days = survey.IntakeOf(q);
  ASSERT_EQ(days.Day[2].size(), 2u);
  EXPECT_EQ(days.Day[2][0].FoodForm, 4);
  EXPECT_EQ(days.Day[2][1].Grams, 3.5f);
  EXPECT_EQ(days.Day[1].size(), 1u);
  // Day 2 starts after records A and B and the one entry of day 1: 69 + 74 + 6 = 149.
  EXPECT_EQ(tolv10::IntakeSurvey::DayEntryPosition(q, 2), at.second + 74 + 6);
  // The look-up returns the stored participant itself, and the position must match exactly: one
  // byte further finds nothing.
  EXPECT_EQ(survey.FindByHeader(1, at.first), &q);
  EXPECT_EQ(survey.FindByHeader(1, at.first + 1), nullptr);
  // A tail of zero bytes is passed over; one holding data is damage, and so is a food form
  // past the table (each set read alone: the same participant in two sets is refused).
  tolv10::IntakeSurvey alone;
  ASSERT_TRUE(tolv10::ParseIntakeSet(b.bytes + std::string(5, '\0'), 2, "set", 10, alone, error)) << error;
  alone = {};
  EXPECT_FALSE(tolv10::ParseIntakeSet(b.bytes + "\x01", 3, "set", 10, alone, error));
  // The set is 160 bytes long, so the extra byte that is not zero stands at 161 and is read as the
  // start of a header.
  EXPECT_EQ(error, "The intake data file set is damaged: a header record is cut off at byte" +
                       plat::strForm(static_cast<long long>(b.bytes.size() + 1)) + ". Can't continue.");
  alone = {};
  // The fourth argument is the highest food form allowed. Day 2 has form 5, which passes with 10
  // but not with 4.
  EXPECT_FALSE(tolv10::ParseIntakeSet(b.bytes, 4, "set", 4, alone, error));
  EXPECT_NE(error.find("food-form combination"), std::string::npos) << error;
  // Read after set 1, the same participant in set 2 is refused.
  const int spn = q.SamplePersonNumber;
  // This call gets the survey that already holds set 1, unlike the calls above with a survey of
  // their own; the clash can be seen only when both sets go into the same one.
  EXPECT_FALSE(tolv10::ParseIntakeSet(b.bytes, 2, "set 2", 10, survey, error));
  EXPECT_EQ(error, "Files set and set 2 give participant 5 (sample person " + std::to_string(spn) +
                       ") twice: at byte" + plat::strForm(static_cast<long long>(at.first)) + " of set and again at byte" +
                       plat::strForm(static_cast<long long>(at.first)) + " of set 2. A participant stands once in the "
                       "survey's intake data: a second copy would count as a second person. Restore the shipped food "
                       "consumption files. Can't continue.");
}

}  // namespace
