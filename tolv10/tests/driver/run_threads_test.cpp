// Whole runs on 1, 2, 3 and 8 threads, checked and started as a user starts them: every
// report and work file a run writes is the same byte for byte on any number of threads,
// and the one-thread files are those of the code before the sweep ran on several threads
// (their sizes and hashes in golden files).  The same holds for the message and the files
// of a run that stops in a participant's iteration, and for the progress texts shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"
#include "platform/core/folder_lock.h"
#include "testing/golden.h"
#include "tolv10/core/driver/iteration_matching.h"
#include "tolv10/tests/agm_testing.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;  // path below the suite folder -> contents

// The files of the folder, less the run lock's file (the folder's, not the run's output).
Files readFolder(const std::string& folder) {
  Files files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file() || e.path().filename() == plat::kRunLockFileName) continue;
    std::string bytes;
    if (!plat::readWholeFile(e.path().string(), bytes)) continue;
    files[fs::relative(e.path(), folder).generic_string()] = std::move(bytes);
  }
  return files;
}

// The dates of input files that reports name (their last change, not the clock's) as
// "(<file date>)".
std::string WithoutFileDates(const std::string& text) {
  static const std::regex date(R"(\(\d\d-\d\d-\d\d\d\d \d\d:\d\d:\d\d\))");
  return std::regex_replace(text, date, "(<file date>)");
}

uint64_t Fnv64(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The first line where produced differs from expected ("" when they are the same).
std::string FirstDifference(const std::string& produced, const std::string& expected) {
  if (produced == expected) return "";
  std::size_t at = 0;
  while (at < produced.size() && at < expected.size() && produced[at] == expected[at]) ++at;
  const std::size_t from = expected.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t start = from == std::string::npos || at == 0 ? 0 : from + 1;
  const auto line = [start](const std::string& text) {
    return start >= text.size() ? std::string("(end)") : text.substr(start, text.find('\n', start) - start);
  };
  return "expected: " + line(expected) + "\n  written: " + line(produced);
}

// The progress texts a run shows, in order.
struct RecordingHost : RunHost {
  std::vector<std::string> texts;
  void setProgressText(const std::string& text) override { texts.push_back(text); }
};

class RunThreads;

struct ThreadCase {
  const char* name;
  std::function<void(RunThreads&)> set;
  int status = 0;
};

class RunThreads : public testing::GeneratedRun<>, public ::testing::WithParamInterface<ThreadCase> {
 public:
  using GeneratedRun::residential;
  using GeneratedRun::scenarioSet;
  using GeneratedRun::state;
  using GeneratedRun::suite;
  using GeneratedRun::w;
  using GeneratedRun::writeResidueFile;
  using GeneratedRun::writeSampledResidueFile;

  // Analysis type and the period boxes.
  void type(int t, const char* week1, const char* week2 = "", const char* combined = "") {
    state.run.g_AnalysisType = t;
    w.txtWeek1 = week1;
    w.txtWeek2 = week2;
    w.txtSlide = combined;
  }
  void generator(int g) {
    w.optRNGMS = g == 0;
    w.optRNGMT = g == 1;
    w.optRNGMT2 = g == 2;
  }
  void dietaryAndWater() {
    writeResidueFile(true);
    writeWaterSeries(0.5f);
  }
  // A list of the generated set's files (names in list order, routes as the AGM list gives them).
  void scenarioList(const std::string& name, const std::vector<testing::AgmEntry>& rows) {
    residential();
    ASSERT_TRUE(plat::writeFileAtomic(scenarioSet.folder + name, testing::agmText(rows)));
    w.txtAGM = scenarioSet.folder + name;
  }
  // FOGGER (inhalation) and PETS (dermal with hand-to-mouth transfer): no time records.
  void pair() {
    scenarioList("pair.agm", {{"FOGGER.AGX", "", "0", "1", "0", "0"}, {"PETS.AGX", "", "0", "0", "1", "1"}});
  }
  // PETS with household probabilities by census region (no national one): the region each
  // iteration draws decides whether the household treats its pet.
  void regionalScenario() {
    residential();
    const std::string pets = plat::testing::TempDir::readPath(scenarioSet.folder + "PETS.AGX");
    ASSERT_TRUE(plat::writeFileAtomic(scenarioSet.folder + "REGIONAL.AGX",
                                      testing::replaced(pets, " 14 \r\n 0  0  0  0  0  0  0  0  0 ",
                                                        " 0 \r\n 15  72  10  55  18  92  14  32  11 ")));
    ASSERT_TRUE(plat::writeFileAtomic(scenarioSet.folder + "regional.agm",
                                      testing::agmText({{"REGIONAL.AGX", "", "0", "0", "1", "1"}})));
    w.txtAGM = scenarioSet.folder + "regional.agm";
  }
  void cec(bool percentiles, const char* low, const char* high) {
    w.chkCEC = 1;
    w.txtCECFlName = "cec.txt";
    w.optPctlBounds = percentiles;
    w.optExpBounds = !percentiles;
    w.txtLowPctl = low;
    w.txtHighPctl = high;
  }
  // A matching file: every participant's day d matched to another participant's survey
  // day; zeroAt (a participant number) gets no match on its days from day 150 on.
  void matchingFile(long long zeroAt = 0) {
    writeResidueFile(false);
    const long long records = suite.summary().aggregate.lastParticipantId;
    plat::RecordWriter dmf(kMatchingRecordLength);
    for (long long n = 1; n <= records; ++n) {
      plat::RecordBuffer r(kMatchingRecordLength);
      for (int d = 1; d <= 365; ++d) {
        const long long other = (n * 7 + d) % records + 1;
        const int entry = n == zeroAt && d >= 150 ? 0 : static_cast<int>(d % 2 == 0 ? other : -other);
        r.setI16(kMatchingEntriesOffset + 2 * static_cast<std::size_t>(d - 1), static_cast<int16_t>(entry));
      }
      dmf.put(static_cast<long>(n), r);
    }
    ASSERT_TRUE(dmf.saveTo(suite.file("match.DMFN")));
    w.chkDMF = 1;
    w.txtDMF = suite.file("match.DMFN");
  }

  // The files the run on `threads` threads wrote (new or changed), the suite's folder and
  // dates made portable; the run's status, messages and progress texts beside them.
  struct Outcome {
    int status = -1;
    std::vector<std::string> messages, progress;
    Files files;
  };
  Outcome runOn(int threads, const Files& previous) {
    Outcome o;
    for (const auto& [name, bytes] : previous) fs::remove(suite.path() + "/" + name);
    ui.clearCalls();
    if (check() != 0) {
      ADD_FAILURE() << "the run check refused: " << lastMessage();
      return o;
    }
    const Files before = readFolder(suite.path());
    // Every run starts from the same generator state (the first census region of a run is
    // drawn from the state the run before left).
    state.builtinRng = builtin_;
    state.mt = mt_;
    steps.threads = threads;
    RecordingHost recording;
    long long pid = 0;
    int iteration = 0, popSize = 0;
    RunAggregateAnalysis(state, ui, recording, steps, pid, iteration, popSize, o.status);
    // As the Run button closes every file after a run that stopped.
    for (WorkFile* f : {&steps.report, &steps.maxFile, &steps.quarterly, &steps.cec, &steps.dump}) f->close();
    o.messages = testing::messageTexts(ui);
    o.progress = recording.texts;
    for (auto& [name, bytes] : readFolder(suite.path())) {
      const auto was = before.find(name);
      if (was == before.end() || was->second != bytes)
        o.files[name] = WithoutFileDates(testing::Portable(bytes, suite.folder()));
    }
    return o;
  }

 protected:
  void SetUp() override {
    testing::GeneratedRun<>::SetUp();
    builtin_ = state.builtinRng;
    mt_ = state.mt;
  }

  plat::BuiltinRng builtin_;
  common::MTRNG mt_;
};

class RunThreadsCancel : public testing::GeneratedRun<> {};

TEST_P(RunThreads, ReportsAndWorkFilesAreTheSameOnAnyNumberOfThreads) {
  const ThreadCase& c = GetParam();
  const plat::FixedClock clock({2026, 3, 14, 9, 26, 53, 0});
  c.set(*this);
  if (HasFatalFailure()) return;
  const Outcome one = runOn(1, {});
  ASSERT_EQ(one.status, c.status) << (one.messages.empty() ? "" : one.messages.back());
  ASSERT_FALSE(one.files.empty());
  Files last = one.files;
  for (int threads : {2, 3, 8}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const Outcome o = runOn(threads, last);
    EXPECT_EQ(o.status, one.status);
    EXPECT_EQ(o.messages, one.messages);
    EXPECT_EQ(o.progress, one.progress);
    for (const auto& [name, bytes] : one.files) {
      const auto at = o.files.find(name);
      if (at == o.files.end()) {
        ADD_FAILURE() << name << " was not written";
        continue;
      }
      EXPECT_EQ(FirstDifference(at->second, bytes), "") << name;
    }
    for (const auto& [name, bytes] : o.files)
      EXPECT_TRUE(one.files.count(name)) << name << " was written on " << threads << " threads only";
    last = o.files;
  }
  // The one-thread files as the code before the threads wrote them.
  std::string manifest;
  for (const auto& [name, bytes] : one.files) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv64(bytes)));
    manifest += name + " " + std::to_string(bytes.size()) + " " + hash + "\n";
  }
  plat::testing::ExpectGoldenFile(manifest, TOLV10_TEST_DATA "/threads", std::string(c.name) + ".txt");
}

// Every analysis type, with dietary, water and residential sources, the three generators,
// data dumps, maximum and quarterly files, critical-exposure records by exposure and by
// percentile bounds, self-calibration, a matching file, a subset of the census regions,
// and runs that stop in a participant's iteration.  The generated scenario set's time
// records send many iterations through the timekeeping's second pass, which keeps the
// first pass's dietary values where it would draw them again (every source with
// generators 0 and 2).
const ThreadCase kCases[] = {
    {"type1_dietary_water_dump",
     [](RunThreads& t) {
       t.dietaryAndWater();
       t.type(1, "");
       t.generator(0);
       t.w.txtNSIMS = "5";
       t.w.chkDataDump = 1;
       t.w.txtDataDump = "dump1.txt";
     }},
    // Type 1 with sampled residues only: the iterations' residues evaluated many at a time.
    {"type1_sampled_residues",
     [](RunThreads& t) {
       t.writeSampledResidueFile();
       t.type(1, "");
       t.generator(0);
       t.w.txtNSIMS = "150";
     }},
    {"type1_sampled_cec_generator1_winter",
     [](RunThreads& t) {
       t.writeSampledResidueFile();
       t.type(1, "");
       t.generator(1);
       t.w.txtNSIMS = "90";
       t.w.chkSeasonAll = 0;
       t.w.chkWinter = 1;
       t.cec(false, "0.0001", "1");
     }},
    {"type1_residential_summer",
     [](RunThreads& t) {
       t.writeResidueFile(false);
       t.scenarioList("ants.agm", {{"ANTS.AGX", "", "0", "0", "1", "0"}, {"PETS.AGX", "", "0", "0", "1", "1"}});
       t.type(1, "");
       t.generator(2);
       t.w.txtNSIMS = "6";
       t.w.chkSeasonAll = 0;
       t.w.chkSummer = 1;
     }},
    {"type2_every_source_cec_exposure_bounds",
     [](RunThreads& t) {
       t.dietaryAndWater();
       t.residential();
       t.type(2, "150");
       t.generator(0);
       t.cec(false, "0.0001", "1");
     }},
    {"type3_dietary_csv",
     [](RunThreads& t) {
       t.dietaryAndWater();
       t.type(3, "100", "102");
       t.generator(2);
       t.w.chkSavePlot = 1;
       t.w.txtPlotFN = "days.csv";
     }},
    {"type4_pair_cec_percentiles_dump",
     [](RunThreads& t) {
       t.pair();
       t.type(4, "1", "", "52");
       t.generator(2);
       t.w.txtNSIMS = "4";
       t.w.optAdults20_49 = false;
       t.w.optOther = true;
       t.w.txtOtherYear1 = "1";
       t.w.txtOtherYear2 = "49";
       t.cec(true, "90", "99");
       t.w.chkDataDump = 1;
       t.w.txtDataDump = "dump4.txt";
     }},
    {"type4_regions_subset",
     [](RunThreads& t) {
       t.residential();
       t.type(4, "20", "", "2");
       t.generator(0);
       t.w.txtNSIMS = "4";
       t.w.chkRegion = {0, 0, 1, 0, 0, 1, 0, 0, 1, 1};
     }},
    {"type4_regional_household_use",
     [](RunThreads& t) {
       t.regionalScenario();
       t.type(4, "10", "", "2");
       t.generator(0);
       t.w.txtNSIMS = "8";
       t.w.chkDataDump = 1;
       t.w.txtDataDump = "regional.txt";
     }},
    {"type1_regional_household_use",
     [](RunThreads& t) {
       t.writeResidueFile(false);
       t.regionalScenario();
       t.type(1, "");
       t.generator(2);
       t.w.txtNSIMS = "8";
       t.w.chkRegion = {0, 1, 1, 1, 0, 1, 1, 0, 1, 1};
     }},
    {"type5_every_source_csv",
     [](RunThreads& t) {
       t.dietaryAndWater();
       t.residential();
       t.type(5, "1", "4", "2");
       t.generator(0);
       t.w.chkSavePlot = 1;
       t.w.txtPlotFN = "weeks.csv";
     }},
    {"type6_pair",
     [](RunThreads& t) {
       t.pair();
       t.type(6, "10", "11", "2");
       t.generator(2);
     }},
    {"type7_dietary",
     [](RunThreads& t) {
       t.writeResidueFile(false);
       t.type(7, "1", "1", "1");
       t.generator(0);
     }},
    {"type8_max_file",
     [](RunThreads& t) {
       t.dietaryAndWater();
       t.residential();
       t.type(8, "2", "", "1");
       t.generator(0);
       t.w.chkMaxFile = 1;
       t.w.txtMaxFileName = "max8.txt";
     }},
    {"type9_self_calibration",
     [](RunThreads& t) {
       t.writeResidueFile(false);
       t.pair();
       t.type(9, "2", "3", "2");
       t.generator(2);
       t.w.chkSelfCal = 1;
       t.w.chkMaxFile = 1;
       t.w.txtMaxFileName = "max9.txt";
     }},
    {"type10_every_source",
     [](RunThreads& t) {
       t.dietaryAndWater();
       t.residential();
       t.type(10, "");
       t.generator(0);
       t.w.txtNSIMS = "2";
     }},
    // Generator 2 seeds each pass afresh: the second passes keep the first passes' dietary
    // and water values here too (the data dump lists them day by day).
    {"generator2_type4_every_source_dump",
     [](RunThreads& t) {
       t.dietaryAndWater();
       t.residential();
       t.type(4, "10", "", "2");
       t.generator(2);
       t.w.txtNSIMS = "2";
       t.w.chkDataDump = 1;
       t.w.txtDataDump = "dump.txt";
     }},
    {"type10_pair_self_calibration",
     [](RunThreads& t) {
       t.pair();
       t.type(10, "");
       t.generator(2);
       t.w.chkSelfCal = 1;
     }},
    {"generator1_type2_residential",
     [](RunThreads& t) {
       t.writeResidueFile(false);
       t.residential();
       t.type(2, "200");
       t.generator(1);
     }},
    {"seed0_cec_dietary",
     [](RunThreads& t) {
       t.writeResidueFile(false);
       t.type(2, "100");
       t.generator(0);
       t.w.txtSeed = "0";
       t.cec(true, "50", "95");
     }},
    // A seed of 0: every thread seeds from the one clock seed the run took as it started
    // (the clock fixed by the test): type 1's chain of days worked out ahead with it, and
    // the timekeeping's second passes with generator 2.
    {"seed0_type1_sampled_residues",
     [](RunThreads& t) {
       t.writeSampledResidueFile();
       t.type(1, "");
       t.generator(0);
       t.w.txtSeed = "0";
       t.w.txtNSIMS = "40";
     }},
    {"seed0_generator2_type4_every_source_dump",
     [](RunThreads& t) {
       t.dietaryAndWater();
       t.residential();
       t.type(4, "10", "", "2");
       t.generator(2);
       t.w.txtSeed = "0";
       t.w.txtNSIMS = "2";
       t.w.chkDataDump = 1;
       t.w.txtDataDump = "dump.txt";
     }},
    {"matching_file_type4",
     [](RunThreads& t) {
       t.matchingFile();
       t.type(4, "30", "", "1");
       t.generator(2);
     }},
    {"stops_in_a_residential_iteration",
     [](RunThreads& t) {
       t.residential();
       t.w.txtAGM = testing::writeScenarioSetThatStops(t.suite.folder());
       t.generator(2);
       t.w.chkDataDump = 1;
       t.w.txtDataDump = "stopped.txt";
     },
     1},
    {"stops_in_a_matched_day",
     [](RunThreads& t) {
       t.matchingFile(t.suite.summary().aggregate.lastParticipantId / 2);
       t.type(4, "20", "", "3");
       t.generator(0);
       t.w.optAdults20_49 = false;
       t.w.optOther = true;
       t.w.txtOtherYear1 = "1";
       t.w.txtOtherYear2 = "80";
       t.w.chkDataDump = 1;
       t.w.txtDataDump = "matched.txt";
     },
     1},
};

// A cancel during a sweep on several threads ends the run as on one thread: status 1, the
// same messages (none from the sweep), the progress form unloaded.
TEST_F(RunThreadsCancel, ACancelStopsTheSweep) {
  struct Cancelling : RunHost {
    int unloaded = 0;
    bool cancelRequested() override { return true; }
    void unloadProgress() override { ++unloaded; }
  };
  residential();
  state.run.g_AnalysisType = 10;
  w.txtNSIMS = "4";
  w.optRNGMT = false;
  w.optRNGMS = true;
  std::vector<std::vector<std::string>> messages;
  for (int threads : {1, 8}) {
    SCOPED_TRACE(threads);
    ASSERT_EQ(check(), 0) << lastMessage();
    ui.clearCalls();
    steps.threads = threads;
    Cancelling host;
    long long pid = 0;
    int iteration = 0, popSize = 0, status = -1;
    RunAggregateAnalysis(state, ui, host, steps, pid, iteration, popSize, status);
    EXPECT_EQ(status, 1);
    EXPECT_GE(host.unloaded, 1);
    messages.push_back(testing::messageTexts(ui));
  }
  EXPECT_EQ(messages[0], messages[1]);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunThreads, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ThreadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolv10
