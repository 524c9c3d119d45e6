// Whole engine runs on a small folder: plain runs against an independent computation,
// reproducible Monte Carlo runs, the passes' seeding, batches and the failure exits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/core/distributions.h"
#include "common/core/mtrng.h"
#include "peakrun40/core/engine_steps.h"
#include "peakrun40/tests/engine_test_support.h"
#include "platform/core/clock.h"
#include "platform/core/textio.h"
#include "testing/file_size_limit.h"
#include "testing/text_edits.h"

namespace peakrun40 {
namespace {

using namespace testing;

// A deterministic survey: persons of every age and both sexes eating combinations 1-5.
std::vector<Header> smallSurvey(int headers, uint32_t seed) {
  // The 32-bit multiply and add wrap, so a seed gives the same survey on every platform. The low 8
  // bits are shifted out before the remainder is taken, because the low bits of such a generator
  // repeat after a short cycle.
  uint32_t x = seed;
  auto next = [&](int n) {
    x = x * 1103515245u + 12345u;
    return static_cast<int>((x >> 8) % static_cast<uint32_t>(n));
  };
  // The order of the next() calls fixes the whole survey: adding, dropping or moving one changes
  // every later person, and with them the figures of each test that uses the seed.
  std::vector<Header> out;
  for (int h = 0; h < headers; ++h) {
    Header hd;
    hd.id = 5000 + h;
    Person p;
    // Ages run from -5 to 74, so values below zero reach the engine too.
    p.age = static_cast<int16_t>(next(80) - 5);
    p.sex = next(2) ? '1' : '2';
    p.race = static_cast<char>('1' + next(4));
    p.weight = 500 + next(5000);
    // Body weights run from 10.0 to 99.9 kg. None is 0, which the engine refuses, as the failure
    // cases below show.
    p.bodyWeight = 10.0f + static_cast<float>(next(900)) / 10.0f;
    for (auto* d : {&p.day1, &p.day2}) {
      // A day holds 0 to 5 foods, so some person-days eat nothing and count in the population
      // weight but not among the users.
      const int k = next(6);
      // The braces matter: the elements of a braced list are evaluated from left to right, so the
      // combination is drawn before the grams under every compiler. Grams run from 0 to 399.9.
      for (int e = 0; e < k; ++e) d->push_back({static_cast<int16_t>(1 + next(5)), static_cast<float>(next(4000)) / 10.0f});
    }
    hd.persons.push_back(p);
    out.push_back(hd);
  }
  return out;
}

// Commodity 1 at 2 ppm (factors 1 and 0.5), commodity 2 by food form (11: 0.5 ppm,
// 12: none), commodity 3 at 1.5 ppm.
RunSpec plainSpec() {
  // The two selected populations become report slots 1 and 2, in this order; the second, number
  // 24, is checked below as females aged 13 to 49. With factor2 on, commodity 1 counts at 2.0 x
  // 1.0 x 0.5 = 1 ppm.
  RunSpec spec;
  spec.factor2 = true;
  spec.selected = {1, 24};
  spec.residues = {{1, 2.0f, {}, 1.0f, 0.5f}, {2, 1.0f, {}, 1, 1, {{11, 0.5f, {}, 1, 1}, {12, 0, {}, 1, 1}}}, {3, 1.5f}};
  return spec;
}

// Recomputes weights and means in double from the same survey, straight from the definition, and
// compares them with the totals the capturing report took over. Nothing of the engine's own
// arithmetic is reused, so an error there can't cancel out.
TEST(EngineRun, PlainRunMeansMatchAnIndependentComputation) {
  EngineFolder f;
  const auto survey = smallSurvey(60, 7);
  f.writeIntake(survey);
  const RunSpec spec = plainSpec();
  f.writeRun(spec);
  CapturingReport report;
  ASSERT_EQ(f.run({nullptr, &report, nullptr}), 0) << (f.ui.lastMessage() ? f.ui.lastMessage()->text : "");
  ASSERT_EQ(report.calls, 1);

  // ppm x factors per combination; combination 4 (commodity 2, food form 12) has none.
  const double residue[6] = {0, 2.0 * 0.5, 2.0 * 0.5, 0.5, 0, 1.5};
  // Slot 1 takes everybody, slot 2 only the persons passing the sex and age test below. The slots
  // follow the order of spec.selected, not the population numbers.
  for (int slot : {1, 2}) {
    double weightAll = 0, weightUsers = 0, sum = 0;
    for (const Header& h : survey) {
      const Person& p = h.persons[0];
      if (slot == 2 && !(p.sex == '2' && p.age >= 13 && p.age <= 49)) continue;
      for (const auto* d : {&p.day1, &p.day2}) {
        // The unit is the person-day: a person's weight enters once for each of the two days,
        // whether or not anything was eaten.
        weightAll += p.weight;
        double e = 0, kept = 0;
        for (const Food& food : *d) {
          // Grams times ppm gives micrograms, / 1000 milligrams, / body weight mg per kg. For
          // example, 100 g of combination 1 at 1 ppm for a 50 kg person is 100 x 1 / 1000 / 50 =
          // 0.002.
          e += food.grams * residue[food.comb] / 1000.0 / p.bodyWeight;
          // Only food with a residue makes a user. A day of nothing but combination 4 leaves kept
          // at 0 and stays out of weightUsers, though its weight is already in weightAll.
          if (residue[food.comb] > 0) kept += food.grams;
        }
        if (kept > 0) {
          weightUsers += p.weight;
          sum += p.weight * e;
        }
      }
    }
    SCOPED_TRACE(slot);
    ASSERT_GT(weightUsers, 0);
    // The weights are whole numbers, so their sums are exact in double and can be compared without
    // a tolerance of their own. The means below get a relative tolerance of 2e-6.
    EXPECT_DOUBLE_EQ(report.totals.WeightAll[slot], weightAll);
    EXPECT_DOUBLE_EQ(report.totals.WeightUsers[slot], weightUsers);
    EXPECT_NEAR(report.totals.UserMean[slot], sum / weightUsers, 2e-6 * sum / weightUsers);
    // The per capita mean follows from the user mean, since days without exposure add 0 to the
    // sum: (sum / users) x users / all = sum / all. This ties the three totals to each other as
    // well as to the survey.
    const double perCapita = report.totals.UserMean[slot] * report.totals.WeightUsers[slot] / report.totals.WeightAll[slot];
    EXPECT_NEAR(perCapita, sum / weightAll, 2e-6 * sum / weightAll);
  }
  // The completion message of a single run without saved files.
  ASSERT_NE(f.ui.lastMessage(), nullptr);
  EXPECT_EQ(f.ui.lastMessage()->text, "Analysis Completed. Click on 'Last Acute Rpt' to display analysis.\r\n");
  EXPECT_EQ(f.ui.lastMessage()->title, "DREV-VEZE Acute Module");
  EXPECT_EQ(f.state.RunCompleted, 1);
}

// Turns the plain run into a Monte Carlo run over a four-row distribution list. Rows 1 and 2 are
// the lognormal and the normal one, and row 4 draws from values stored in the value file. The
// failure cases change rows and commodities by position, so keep the order.
RunSpec monteCarloSpec(int iterations, int seed) {
  RunSpec spec = plainSpec();
  spec.monteCarlo = true;
  spec.iterations = iterations;
  spec.seed = seed;
  spec.rdl = {{1, 5, 2.0f, 1.0f, 0}, {2, 4, 0.5f, 0.2f, 0}, {3, 1, 0.0f, 3.0f, 0},
              {4, 6, 0, 0, 0, {0.5f, 1.0f, 1.5f, 2.0f}, 2, 4, 0.1f}};
  // Replaces the plain residues altogether, so the 0.5 factor of commodity 1 and the food forms of
  // commodity 2 are gone. Each commodity points to one row with ratio 1: 1 to row 1, 2 to row 4, 3
  // to row 2 and 532 to row 3.
  spec.residues = {{1, 2.0f, {{1, 1.0f}}}, {2, 1.0f, {{4, 1.0f}}}, {3, 1.5f, {{2, 1.0f}}}, {532, 0.1f, {{3, 1.0f}}}};
  return spec;
}

// Compares whole report files byte for byte: the same seed must repeat the file, another seed must
// change it, and both must hold for what the run reads from the pass file and the state, not for
// one generator only.
TEST(EngineRun, FixedSeedGivesIdenticalReports) {
  // Holds the time still for all runs of the test; a time printed in the report would otherwise
  // make equal runs differ.
  plat::FixedClock clock({2024, 3, 4, 10, 11, 12, 0});
  EngineFolder f;
  f.writeIntake(smallSurvey(40, 3));
  f.writeRun(monteCarloSpec(20, 25));
  ASSERT_EQ(f.run(), 0);
  const std::string first = f.dir.read("acute.tmp");
  ASSERT_EQ(f.run(), 0);
  EXPECT_EQ(f.dir.read("acute.tmp"), first);
  EXPECT_NE(first.find("MC iterations = 20; MC list in residue file; MC seed = 25; RNG = Mersenne Twister"), std::string::npos) << first;
  // Without this step a run that ignored its seed would pass the comparison above.
  f.writeRun(monteCarloSpec(20, 26));
  ASSERT_EQ(f.run(), 0);
  EXPECT_NE(f.dir.read("acute.tmp"), first);
  // The built-in generator repeats itself too.
  f.state.MersenneTwisterSelected = 0;
  // Puts seed 25 back after the run with 26. The two runs that follow are compared with each other
  // only, not with the Mersenne Twister report.
  f.writeRun(monteCarloSpec(20, 25));
  ASSERT_EQ(f.run(), 0);
  const std::string builtin = f.dir.read("acute.tmp");
  ASSERT_EQ(f.run(), 0);
  EXPECT_EQ(f.dir.read("acute.tmp"), builtin);
  EXPECT_NE(builtin.find("RNG = Builtin"), std::string::npos);
}

// Records every exposure handed to the CEC seam, with the pass it came from.
class RecordingCec : public AcuteCecSteps {
 public:
  // One exposure as the engine handed it over, in call order. The order is part of the evidence,
  // as the seeding test compares positions in the list.
  struct Entry {
    int pass;  // 0 calibration, 1 sizing, 2 computing
    int32_t sequence;
    int day, iteration;
    float exposure;
    // The run's draw counter at the moment of the call, which shows whether a pass has used the
    // generator yet.
    long long drawsSoFar;
  };
  std::vector<Entry> entries;
  int sizingIterations = 0;
  // Notes the number of iterations per person-day that the pass settings hold once the sizing pass
  // is over, and lets the run go on.
  StepStatus AfterSizingPass(AcuteEngineRun& run) override {
    sizingIterations = run.settings().PassIterations;
    return StepStatus::Ok;
  }
  void WriteCecFileHeader(AcuteEngineRun&) override {}
  void BeginPersonDay(AcuteEngineRun&) override {}
  void FlushCecRecords(AcuteEngineRun&) override {}
  // Works out the pass from the run's two flags. CalibrationFlag is looked at first, so a
  // calibration call is 0 whatever CecRecordFlag says; after that a set CecRecordFlag means
  // computing and a clear one sizing.
  StepStatus BufferCecRecord(AcuteEngineRun& run, int iteration, float exposure) override {
    const int pass = run.CalibrationFlag ? 0 : (run.CecRecordFlag ? 2 : 1);
    entries.push_back({pass, run.Day.RecordGroupSequence, run.Day.DayIndex, iteration, exposure,
                       run.state.LastRunCounters.ResidueDraws});
    return StepStatus::Ok;
  }
  void EndComputingPass(AcuteEngineRun&) override {}
  StepStatus GenerateCecReport(AcuteEngineRun&) override { return StepStatus::Ok; }
  void RedoLastCec(AcuteEngineRun&, plat::ItemReader&) override {}
};

// Follows one person's exposures through the three passes and rebuilds them from a generator
// seeded here. It holds only if calibration leaves the generator alone and the sizing and
// computing passes both start again from the seed.
TEST(EngineRun, CalibrationDrawsNothingAndLaterPassesRestartTheSeed) {
  EngineFolder f;
  // One person eating 100 g of commodity 1 (lognormal 2, 1) on day 1 only.
  Header h;
  // This person must stand first in the intake file and eat a single food with a distribution.
  // Then iteration i uses exactly the i-th number after seeding, which is what the loop at the end
  // relies on.
  h.id = 77;
  Person p;
  p.bodyWeight = 50;
  p.day1 = {{1, 100.0f}};
  h.persons = {p};
  std::vector<Header> survey{h};
  auto more = smallSurvey(10, 9);
  // The other persons come behind, so that they draw from the generator too. If the computing pass
  // went on from the sizing pass instead of starting the seed again, its first values would no
  // longer match.
  survey.insert(survey.end(), more.begin(), more.end());
  f.writeIntake(survey);
  RunSpec spec = monteCarloSpec(1000, 25);
  spec.cec = true;
  f.writeRun(spec);
  RecordingCec cec;
  ASSERT_EQ(f.run({nullptr, nullptr, &cec}), 0);
  // Of the 1000 iterations asked for, the sizing pass runs 130.
  EXPECT_EQ(cec.sizingIterations, 130);

  std::vector<float> sizing, computing;
  for (const auto& e : cec.entries) {
    if (e.pass == 0) {
      EXPECT_EQ(e.drawsSoFar, 0) << "the calibration pass draws";
    }
    // Sequence 1 is the person with id 77. Calibration entries (pass 0) go into the sizing list as
    // well, so sizing[0] is the calibration value and sizing iteration i sits at index i, while
    // computing iteration i sits at index i - 1.
    if (e.sequence == 1 && e.day == 1) (e.pass == 1 ? sizing : e.pass == 2 ? computing : sizing).push_back(e.exposure);
  }
  // Calibration value first, then 130 sizing and 1000 computing iterations.
  ASSERT_EQ(sizing.size(), 131u);
  ASSERT_EQ(computing.size(), 1000u);
  common::MTRNG mt;
  mt.SeedMersenneTwister(25);
  for (int i = 1; i <= 130; ++i) {
    // One uniform number per iteration is turned into a quantile of the lognormal distribution
    // with mean 2 and standard deviation 1; the result comes back in q.
    float u = mt.NextMTSingle(), mean = 2.0f, sd = 1.0f, bound = 0, q = 0;
    common::GetLognormalQuantile(u, mean, sd, bound, q);
    // Kept in float and in this order of operations, because the values are compared with
    // ASSERT_EQ and another order could round differently. With q = 2 it gives 1 / 1000 x 100 x 2
    // / 50 = 0.004.
    const float expected = 1.0f / 1000.0f * 100.0f * q / 50.0f;
    ASSERT_EQ(sizing[i], expected) << "sizing iteration " << i;
    ASSERT_EQ(computing[i - 1], expected) << "computing iteration " << i;
  }
}

// Checks the redo path: after a complete run, a short pass file is put in place and the engine is
// called in its redo mode. The CEC steps must then find the populations and page length set up and
// the reader standing at the first item after the marker line.
TEST(EngineRun, RedoHandsTheShortPassFileToTheCecSteps) {
  EngineFolder f;
  f.writeIntake(smallSurvey(10, 2));
  RunSpec spec = plainSpec();
  RunSpec::Custom all;
  all.name = "Everyone";
  all.options = {std::vector<int>{}, {1}, {1}, {1}, {1, 1}, {1}, {1}};
  spec.customs = {all};
  f.writeRun(spec);
  ASSERT_EQ(f.run(), 0);
  f.dir.write("drevpass.tmp", "ACUTE PASS FILE\r\n 250  1 \"last.cec\"\r\n 0 \r\n 95  99 \r\n 0  1 \r\n");
  class RedoCec : public RecordingCec {
   public:
    int records = 0, populations = 0, lastNumber = 0;
    std::string linesPerPage;
    void RedoLastCec(AcuteEngineRun& run, plat::ItemReader& pass) override {
      // Reads the first item behind the marker line, 250. A reader left at another place would
      // give another number.
      pass.readInt(records);
      populations = run.Pops.Count;
      lastNumber = run.Pops.PopulationNumber[populations];
      linesPerPage = plat::strForm(run.SetupLinesPerPage);
    }
  } cec;
  int16_t failed = 0;
  // Called directly, since the third argument, 1 here, asks for the redo. The outcome comes back
  // in failed, which starts at 0, so the values noted by RedoLastCec are what prove that the redo
  // took place.
  ComputeAcuteExposure(f.state, f.ui, 1, failed, {nullptr, nullptr, &cec});
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(cec.records, 250);
  EXPECT_EQ(cec.populations, 3);      // two standard populations and the custom one
  EXPECT_EQ(cec.lastNumber, 24 + 1);  // custom populations follow the standard list
  // strForm keeps a place for the sign in front of a number, hence the blank.
  EXPECT_EQ(cec.linesPerPage, " 60");
}

TEST(EngineRun, BatchEntriesDeriveTheirEndpointsAndSaveTheirReports) {
  EngineFolder f;
  f.writeIntake(smallSurvey(20, 5));
  RunSpec spec = plainSpec();
  // Each pair is one batch entry, aRfD first and NOEL second. The first entry has only an aRfD of
  // 0.5 and gets the code R, the second only a NOEL of 5 and gets N.
  f.writeBatch(spec, {{0.5f, 0.0f}, {0.0f, 5.0f}});

  // Stands in for the report writer: it notes the endpoint code of each entry and writes a
  // one-line acute.tmp naming the entry. The saved files then show that each output name received
  // the report of its own entry.
  class EndpointReport : public CapturingReport {
   public:
    std::vector<std::string> codes;
    StepStatus WritePopulationReports(AcuteEngineRun& run, int mode) override {
      codes.push_back(run.settings().EndpointCode);
      run.services.view->setProgressText("");  // the view is always there
      plat::PrintWriter w;
      // strForm puts the blank before the number, so the file reads "entry 1".
      w.line("entry" + plat::strForm(run.BatchEntryNumber));
      w.saveTo(run.workPath("acute.tmp"));
      return CapturingReport::WritePopulationReports(run, mode);
    }
  } report;
  class LabelView : public AcuteProgressView {
   public:
    std::vector<std::string> labels;
    void setProgressText(const std::string& t) override {
      // Keeps only the labels that begin with "Batch run"; rfind with position 0 is a test for a
      // prefix.
      if (t.rfind("Batch run", 0) == 0) labels.push_back(t);
    }
  } view;
  ASSERT_EQ(f.run({&view, &report, nullptr}), 0);
  EXPECT_EQ(report.codes, (std::vector<std::string>{"R", "N"}));
  EXPECT_EQ(f.dir.read("out1.AC10"), "entry 1\r\n");
  EXPECT_EQ(f.dir.read("out2.AC10"), "entry 2\r\n");
  ASSERT_GE(view.labels.size(), 2u);
  EXPECT_EQ(view.labels[0], "Batch run: Residue File 1 of 2  b1.r10");
  EXPECT_EQ(f.ui.lastMessage()->text,
            "Batch analysis completed. All reports have been saved to the output file names designated in the "
            "current batch file, in the same directory or folder as the batch file.");
}

// A batch entry whose report cannot be saved under its name (here a folder stands there)
// says so, the other entries' reports are saved, and the batch never ends with "All
// reports have been saved": the end names the report that was not.
TEST(EngineRun, ABatchReportThatCannotBeSavedIsNamedAtTheEnd) {
  EngineFolder f;
  f.writeIntake(smallSurvey(20, 5));
  f.writeBatch(plainSpec(), {{0.5f, 0.0f}, {0.0f, 5.0f}});
  // A folder under the first entry's output name makes that one save fail and leaves the second
  // entry's name free.
  std::filesystem::create_directory(f.dir.file("out1.AC10"));
  class EntryReport : public CapturingReport {
   public:
    StepStatus WritePopulationReports(AcuteEngineRun& run, int mode) override {
      plat::PrintWriter w;
      w.line("entry" + plat::strForm(run.BatchEntryNumber));
      w.saveTo(run.workPath("acute.tmp"));
      return CapturingReport::WritePopulationReports(run, mode);
    }
  } report;
  // A report that can't be saved does not fail the run: the result stays 0 and the trouble is told
  // in the messages only.
  ASSERT_EQ(f.run({nullptr, &report, nullptr}), 0);
  EXPECT_EQ(f.dir.read("out2.AC10"), "entry 2\r\n");
  const std::vector<plat::UiCall> messages = f.ui.messages();
  // Two messages and no more: one when the save fails, one at the end of the batch. An assertion,
  // because both are indexed below.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "The report could not be saved as " + f.dir.file("out1.AC10") + ".\r\n" +
                                  f.dir.file("out1.AC10") + " is a folder.");
  EXPECT_EQ(messages[1].text,
            "Batch analysis completed, but not every report could be saved. Not saved (the messages before say "
            "why):\r\n" + f.dir.file("out1.AC10") + "\r\nThe other reports have been saved to the output file "
            "names designated in the current batch file, in the same directory or folder as the batch file.");
}

// A batch entry whose distribution list ends before its highest index has a message of
// its own and takes the failure exit.
TEST(EngineRun, BatchEntryWithAShortDistributionListFails) {
  EngineFolder f;
  f.writeIntake(smallSurvey(5, 1));
  RunSpec spec = plainSpec();
  spec.monteCarlo = true;
  spec.iterations = 5;
  spec.seed = 25;
  f.writeBatch(spec, {{0.5f, 0.0f}});
  std::string pass = f.dir.read("drevpass.tmp");
  // The last line written for an entry without a distribution list. The check below stops the test
  // if the support code ever writes it differently, as the cut that follows would then damage the
  // pass file in some other way.
  const std::string entry = " 1   0 \r\n";
  ASSERT_EQ(pass.substr(pass.size() - entry.size()), entry);
  pass.resize(pass.size() - entry.size());
  // Puts an entry with a list in its place: the line announces 3 as the highest index, but only
  // rows 1 and 2 follow, so the file ends where row 3 is due.
  pass += " 1  2  3 \r\n\"vals.tmp\"\r\n 1 -1  .5  0  0 \r\n 2 -1  .5  0  0 \r\n";
  f.dir.write("drevpass.tmp", pass);
  EXPECT_EQ(f.run(), 1);
  ASSERT_NE(f.ui.lastMessage(), nullptr);
  EXPECT_EQ(f.ui.lastMessage()->title, "Batch pass file problem");
  EXPECT_EQ(f.ui.lastMessage()->text, "The residue distribution list of batch entry 1 (" + f.dir.file("b1.r10") +
                                          ") ends at index 2 instead of its highest index 3. Can't continue.");
}

TEST(EngineRun, DwlocBatchKeepsTheWholeTraceInOneFile) {
  EngineFolder f;
  Header h;
  h.id = 9;
  Person p;
  // Both days hold food, so each entry of the batch makes a day pass for day 1 and one for day 2.
  p.day1 = {{1, 100.0f}, {6, 500.0f}};
  p.day2 = {{8, 250.0f}};
  h.persons = {p};
  f.writeIntake({h});
  f.state.QaDwlocChecked = 1;
  RunSpec spec = plainSpec();
  spec.runKind = 1;
  spec.selected = {1};
  f.writeBatch(spec, {{0.5f, 0.0f}, {0.25f, 0.0f}});
  ASSERT_EQ(f.run(), 0);
  const std::string trace = f.dir.read("dwloc2.tmp");
  size_t headings = 0;
  // Counts the first iterations, one per day pass, so 2 entries x 2 days = 4. If the second entry
  // started the file anew, only 2 would be left. The text searched for also begins "# 10", so the
  // passes must settle in fewer than ten iterations.
  for (size_t at = trace.find("DWLOC iteration # 1"); at != std::string::npos; at = trace.find("DWLOC iteration # 1", at + 1))
    ++headings;
  EXPECT_EQ(headings, 4u) << trace;  // two day passes of each of the two entries
}

// A QA DWLOC trace that cannot be written whole (a disk that fills up) ends the run with a
// message naming the file and why, never "completed".
TEST(EngineRun, ADwlocTraceThatEndsShortEndsTheRun) {
  // Runs the same batch twice, first without a limit to learn how long the trace gets, then with a
  // limit of half that length. The limit thus falls inside the trace however its layout changes.
  EngineFolder f;
  Person p;
  p.day1 = {{1, 100.0f}, {6, 500.0f}};
  p.day2 = {{8, 250.0f}};
  f.writeIntake(HouseholdsOf(40, 1, p));
  f.state.QaDwlocChecked = 1;
  RunSpec spec = plainSpec();
  spec.runKind = 1;
  spec.selected = {1};
  f.writeBatch(spec, {{0.5f, 0.0f}});
  const std::string pass = f.dir.read("drevpass.tmp");
  ASSERT_EQ(f.run(), 0);
  const std::size_t whole = f.dir.read("dwloc2.tmp").size();
  // Puts back the pass file as it was before the first run, so that both runs start from the same
  // input.
  f.dir.write("drevpass.tmp", pass);
  // The first run did end with a "completed" message. It has to go, or the loop at the end would
  // find it.
  f.ui.clearCalls();
  int16_t failed = 0;
  {
    // The limit lasts for this block only; it is lifted before anything below is checked.
    plat::testing::FileSizeLimit full(whole / 2);
    failed = f.run();
  }
  EXPECT_EQ(failed, 1);
  ASSERT_NE(f.ui.lastMessage(), nullptr);
  EXPECT_EQ(f.ui.lastMessage()->text,
            "The QA DWLOC file dwloc2.tmp could not be written. Can't continue.\r\nThe file is larger than the "
            "system lets a file grow.");
  EXPECT_EQ(f.ui.lastMessage()->title, "DWLOC analysis");
  for (const plat::UiCall& m : f.ui.messages()) EXPECT_EQ(m.text.find("completed"), std::string::npos) << m.text;
}

// Each case damages one input of an otherwise good Monte Carlo run and names a piece of the
// message it must lead to. Whatever the cause, the exit is the same: result 1, progress window
// unloaded, main window enabled, RunCompleted 0.
TEST(EngineRun, FailuresLeaveThroughTheFailureExit) {
  struct Case {
    // More than a label: the loop compares it with two of the names to give those cases extra
    // handling, so a name changed here must be changed there too.
    const char* name;
    // Called before writeRun, so changes to the spec reach the files. Changes to files last only
    // where writeRun doesn't write the same file again.
    std::function<void(EngineFolder&, RunSpec&)> breakIt;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"pass file marker in lower case",
       [](EngineFolder& f, RunSpec&) { f.dir.write("drevpass.tmp", "acute pass file\r\n"); },
       "Invalid pass file generated by ACUTE. Can't continue. Please notify Halvern Software."},
      {"missing support files",
       [](EngineFolder& f, RunSpec&) {
         // Two files go at once, to show that the message lists all that are missing and not just
         // the first.
         std::filesystem::remove(f.dir.file("commod.dat"));
         std::filesystem::remove(f.dir.file("cropgrp.txt"));
       },
       "The following DREV-VEZE support files are missing in the DREV folder: commod.dat; cropgrp.txt; "},
      // Saved as UTF-16 since the run was launched: the company line would hold NUL bytes.
      {"a set-up file saved as UTF-16",
       [](EngineFolder& f, RunSpec&) {
         f.dir.write("setupDREVNH.txt", plat::testing::asUtf16(f.dir.read("setupDREVNH.txt")));
       },
       " is saved as UTF-16 (Unicode) text, not as plain text (ANSI). Run DREVVEZE and use File|Setup feature to save "
       "this file again. Can't continue."},
      {"missing intake file", [](EngineFolder& f, RunSpec&) { std::filesystem::remove(f.dir.file("intake4.dat")); },
       "Can't find food consumption file \\"},
      {"empty intake file", [](EngineFolder& f, RunSpec&) { f.dir.write("intake4.dat", ""); },
       "The food consumption file intake4.dat holds no participant. Can't continue."},
      {"intake file cut inside a participant's record",
       [](EngineFolder& f, RunSpec&) {
         const std::string intake = f.dir.read("intake4.dat");
         // Three bytes short, the last participant is cut off inside its record, which is an
         // error. Spare bytes behind a complete last participant are not, as a later test shows.
         f.dir.write("intake4.dat", intake.substr(0, intake.size() - 3));
       },
       "The food consumption file intake4.dat is damaged: "},
      {"commodity master cut short",
       [](EngineFolder& f, RunSpec&) {
         const std::string master = f.dir.read("commod.dat");
         // Half of the 560 records leaves the 280 that the message names.
         f.dir.write("commod.dat", master.substr(0, master.size() / 2));
       },
       "The commodity master file commod.dat holds 280 records, fewer than the 560 the run needs. Can't continue."},
      {"empty food-form file", [](EngineFolder& f, RunSpec&) { f.dir.write("foodform.dat", ""); },
       "The food-form file foodform.dat holds 0 records, fewer than the 12 the run needs. Can't continue."},
      {"body weight 0",
       [](EngineFolder& f, RunSpec&) {
         Header h;
         h.id = 31;
         Person p;
         // The exposure is divided by the body weight, so 0 must stop the run. Sample person 2 is
         // set so that the message has a number other than 1 to show.
         p.bodyWeight = 0;
         p.spn = 2;
         p.day1 = {{1, 10.0f}};
         h.persons = {p};
         f.writeIntake({h});
       },
       "Body weight of 0 kg for participant 31 (sample person 2). Can't continue."},
      {"ratios adding up to less than 1",
       [](EngineFolder&, RunSpec& s) {
         s.pointerColumns = 2;
         // 0.3 + 0.2 = 0.5, which leaves half of the probability without a distribution.
         s.residues[0].pointers = {{1, 0.3f}, {2, 0.2f}};
       },
       "Error selecting ii: the distribution ratios of commodity 1 (01010000), food form 11 of residue file"},
      {"a ratio without a pointer",
       [](EngineFolder&, RunSpec& s) {
         s.pointerColumns = 2;
         // The ratios do add up to 1 here, so the missing pointer is the only thing wrong.
         s.residues[0].pointers = {{1, 0.5f}, {0, 0.5f}};
       },
       "has a distribution ratio without a distribution pointer"},
      {"a pointer above the list",
       [](EngineFolder&, RunSpec& s) { s.residues[0].pointers = {{9, 1.0f}}; },
       "points to residue distribution 9, above the highest index 4 of the list"},
      {"commodity index above the master",
       [](EngineFolder&, RunSpec& s) { s.residues.push_back({600, 1.0f, {{1, 1.0f}}}); },
       "commodity index 600 lies outside 1 to 560."},
      {"an illegal distribution type",
       [](EngineFolder&, RunSpec& s) { s.rdl.push_back({5, 7, 1.0f}); },
       "Illegal residue distribution type encountered in residue file. Can't continue with this residue file."},
      {"negative indirect water",
       [](EngineFolder& f, RunSpec& s) {
         // The negative grams stand under combination 8, and the spec is switched to run kind 1,
         // the kind the DWLOC tests use.
         s.runKind = 1;
         Header h;
         h.id = 52;
         Person p;
         p.day1 = {{8, -5.0f}};
         h.persons = {p};
         f.writeIntake({h});
       },
       "File intake4.dat holds the negative value -5 as the grams of food entry 1 of survey day 1 (food-form "
       "combination 8) of participant 52 (sample person 1)"},
      {"RDF value file too short",
       [](EngineFolder& f, RunSpec& s) { s.rdl[3].stored.push_back(9.0f); },
       "File rdfacute.tmp holds 4 residue values where 5 are expected. Can't continue. Please notify Halvern "
       "Software."},
      // Values no sound residue file holds, in the residue file the engine reads and in the
      // list of the pass file.
      {"a negative residue", [](EngineFolder&, RunSpec& s) { s.residues[2].residue = -1.5f; },
       "test.r10 holds the negative value -1.5 as the residue of commodity 3 (X), where only values of 0 or more "
       "can stand. Correct the residue file in the residue file editor and run the analysis again. Can't continue."},
      {"a negative adjustment factor 2", [](EngineFolder&, RunSpec& s) { s.residues[0].f2 = -0.5f; },
       "holds the negative value -.5 as adjustment factor 2 of commodity 1 (X), where only values of 0 or more"},
      {"a negative ratio", [](EngineFolder&, RunSpec& s) { s.residues[1].pointers[0].second = -1; },
       "holds the negative value -1 as distribution ratio 1 of commodity 2 (X), where only values of 0 or more"},
      {"a list row with a negative mean", [](EngineFolder&, RunSpec& s) { s.rdl[1].p1 = -0.5f; },
       "holds the negative value -.5 as parameter #1 (mean) of list row 2 (normal), from which commodity 3 (X), "
       "food form 11 draws, where only values of 0 or more"},
      {"a list row with a Pareto shape of 0", [](EngineFolder&, RunSpec& s) { s.rdl[0] = {1, 2, 0.5f, 0, 0}; },
       "holds the value 0 as parameter #2 (shape) of list row 1 (Pareto), from which commodity 1 (X), food form 11 "
       "draws, where only values above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder and state for each case, so neither the damage nor the flags of one case reach
    // the next.
    EngineFolder f;
    f.writeIntake(smallSurvey(5, 1));
    RunSpec spec = monteCarloSpec(5, 25);
    c.breakIt(f, spec);
    std::string pass;
    if (std::string(c.name) != "pass file marker in lower case") {
      f.writeRun(spec);
      if (std::string(c.name) == "RDF value file too short") {
        // The statistics name five values; the file keeps the first four.
        std::string values = f.dir.read("rdfacute.tmp");
        // Values are stored as 4-byte floats, so 16 bytes keep four of the five.
        f.dir.write("rdfacute.tmp", values.substr(0, 16));
      }
    } else {
      f.writeRun(spec);
      // writeRun has just written a good pass file over the one the case made, so the bad marker
      // has to be written again.
      f.dir.write("drevpass.tmp", "acute pass file\r\n");
    }
    // Both flags start as false, so the checks below pass only if the failure exit really makes
    // the two calls.
    class View : public AcuteProgressView {
     public:
      bool unloaded = false, enabled = false;
      void unloadProgress() override { unloaded = true; }
      void setMainWindowEnabled(bool e) override { enabled = e; }
    } view;
    EXPECT_EQ(f.run({&view, nullptr, nullptr}), 1);
    ASSERT_NE(f.ui.lastMessage(), nullptr);
    // Looks for a part of the text, as many messages also hold a path or further advice.
    EXPECT_NE(f.ui.lastMessage()->text.find(c.message), std::string::npos) << f.ui.lastMessage()->text;
    EXPECT_TRUE(view.unloaded);
    EXPECT_TRUE(view.enabled);
    EXPECT_EQ(f.state.RunCompleted, 0);
  }
}

// The value file is written from checked RDF files: a value that is no residue of 0 or
// more means it was damaged since, and the run stops naming the file, the record and its
// distribution entry.
TEST(EngineRun, AValueFileHoldingNoResidueStopsTheRun) {
  struct Case {
    float value;
    const char* what;
  };
  // The infinite and not-a-number values matter beside the negative one: positive infinity isn't
  // below 0, and every comparison with NaN is false, so a plain test for "less than 0" would let
  // both through.
  for (const Case& c : {Case{-0.5f, "the negative value -.5"},
                        Case{std::numeric_limits<float>::infinity(), "an infinite value"},
                        Case{-std::numeric_limits<float>::infinity(), "an infinite value"},
                        Case{std::numeric_limits<float>::quiet_NaN(), "a value that is not a number"}}) {
    SCOPED_TRACE(c.what);
    EngineFolder f;
    f.writeIntake(smallSurvey(5, 1));
    f.writeRun(monteCarloSpec(5, 25));
    // Entry 4 stores its values .5, 1, 1.5, 2 at records 1 to 4; the third is damaged.
    std::string values = f.dir.read("rdfacute.tmp");
    // Record n starts at byte (n - 1) x 4, so the third record is at offset 8.
    std::memcpy(values.data() + 8, &c.value, 4);
    f.dir.write("rdfacute.tmp", values);
    EXPECT_EQ(f.run(), 1);
    EXPECT_EQ(f.ui.lastMessage()->text, std::string("File rdfacute.tmp holds ") + c.what +
                                            " at record 3 (RDL entry 4), where only residues of 0 or more can "
                                            "stand. Check the RDF file of that entry and run the analysis again. "
                                            "Can't continue.");
    EXPECT_EQ(f.state.RunCompleted, 0);
  }
}

// Bytes after the last participant, too few for a header, are padding: the run goes on and
// its completion message names the file and the bytes left out.
TEST(EngineRun, ATailShorterThanAHeaderIsIgnoredAndSaidAtTheEnd) {
  // The reports of the two runs are compared as whole files, so the time must stand still between
  // them.
  plat::FixedClock clock({2024, 3, 4, 10, 11, 12, 0});
  EngineFolder f;
  f.writeIntake(smallSurvey(5, 1));
  f.writeRun(plainSpec());
  ASSERT_EQ(f.run(), 0);
  const std::string report = f.dir.read("acute.tmp");
  const std::string complete = f.ui.lastMessage()->text;
  // With no spare bytes the message must not speak of any; this also makes it a fair base for the
  // comparison at the end.
  EXPECT_EQ(complete.find("bytes"), std::string::npos) << complete;

  // The bytes are 1 and not 0, so ignoring them can't depend on the padding being zeros.
  f.dir.write("intake4.dat", f.dir.read("intake4.dat") + std::string(12, '\1'));
  ASSERT_EQ(f.run(), 0) << f.ui.lastMessage()->text;
  EXPECT_EQ(f.dir.read("acute.tmp"), report) << "the same participants, the same figures";
  EXPECT_EQ(f.ui.lastMessage()->text,
            complete +
                "The last 12 bytes of the food consumption file intake4.dat, too few for a participant header, "
                "were ignored.\r\n");
}

// The value file's first value is checked against the statistics with some slack. Both test values
// differ from the expected 0.0015: cut to whole thousandths, 0.0029 is 2 and 0.0031 is 3, against
// 1 for the expected value. The first must pass and the second must stop the run.
TEST(EngineRun, RdfFirstValueCheckCountsWholeThousandths) {
  for (auto [stored, ok] : {std::pair{0.0029f, true}, std::pair{0.0031f, false}}) {
    EngineFolder f;
    f.writeIntake(smallSurvey(5, 1));
    RunSpec spec = monteCarloSpec(5, 25);
    spec.rdl[3].stored = {0.0015f, 1.0f};
    f.writeRun(spec);
    // The value file holds another value where the statistics expect 0.0015.
    std::string values = f.dir.read("rdfacute.tmp");
    // Overwrites the first record only; the statistics written by writeRun still say 0.0015.
    std::memcpy(values.data(), &stored, 4);
    f.dir.write("rdfacute.tmp", values);
    EXPECT_EQ(f.run(), ok ? 0 : 1) << stored;
    if (!ok) {
      EXPECT_EQ(f.ui.lastMessage()->text, "Error in temp rdf file. Can't continue. Please notify Halvern Software.");
    }
  }
}

TEST(EngineRun, CancelEndsTheRunWithoutAReport) {
  // Cancelled as the computing pass starts, and once it has shown some progress (on
  // several threads: while the workers compute the blocks; a percent of the survey's
  // expected headers takes over a hundred).
  for (int threads : {1, 4}) {
    for (bool midway : {false, true}) {
      SCOPED_TRACE(std::to_string(threads) + (midway ? " threads, midway" : " threads, at the start"));
      EngineFolder f;
      // One percent is reached at header 284, so the midway case needs the 400 headers to show a
      // figure above 0% at all; 10 are enough for cancelling at the start.
      f.writeIntake(smallSurvey(midway ? 400 : 10, 2));
      f.writeRun(monteCarloSpec(10, 25));
      class CancellingView : public AcuteProgressView {
       public:
        // Must be set before the run. A local class can't use the variables of the function around
        // it, so the state and the midway flag are handed over as members.
        AcuteRunState* state = nullptr;
        bool midway = false;
        void setProgressText(const std::string& t) override {
          if (t.find("Computing Exposure") == std::string::npos) return;
          // The blank in " 0%" matters: it excludes zero percent but not 10% or 20%, which hold
          // "0%" without a blank before it.
          if (!midway || (t.find("Progress:") != std::string::npos && t.find(" 0%") == std::string::npos))
            state->CancelRequested = 1;
        }
      } view;
      view.state = &f.state;
      view.midway = midway;
      // Cancelling leaves with 1, the same result as a failure. CancelRequested is still set
      // afterwards, which tells the two apart.
      EXPECT_EQ(f.run({&view, nullptr, nullptr, threads}), 1);
      EXPECT_EQ(f.state.CancelRequested, 1);
      // The folder is new for each combination, so a report found here could only come from the
      // cancelled run.
      EXPECT_FALSE(f.dir.exists("acute.tmp"));
    }
  }
}

// The table shows the rule for the code: it is empty unless divide is 1 and kind is 0. N stands
// for a NOEL above 0 and comes first; then P if pad is set, otherwise R for an aRfD above 0. So 10
// and 0.5 give NR, the pad with no NOEL gives P, and a NOEL of -1 counts as none.
TEST(EngineSettings, EndpointCodesAndCommentLines) {
  struct Case {
    int divide, kind;
    float noel, arfd;
    int pad;
    const char* code;
  } cases[] = {{1, 0, 10, 0.5f, 0, "NR"}, {1, 1, 10, 0.5f, 0, ""}, {0, 0, 10, 0.5f, 0, ""}, {1, 0, 0, 0.5f, 1, "P"},
               {1, 0, 10, 0, 1, "NP"},    {1, 0, 10, 0, 0, "N"},     {1, 0, 0, 0.5f, 0, "R"},  {1, 0, 0, 0, 0, ""},
               {1, 0, -1, 0, 0, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(DeriveEndpointCode(static_cast<int16_t>(c.divide), static_cast<int16_t>(c.kind), c.noel, c.arfd,
                                 static_cast<int16_t>(c.pad)),
              c.code);
  }
  // 148 characters and two quotes make 150, split as 65 + 79 + 6. The quotes count towards the
  // lengths, and the lines are numbered from 1.
  const std::string comment = "\"" + std::string(148, 'x') + "\"";
  const auto lines = SplitRunComment(comment);
  EXPECT_EQ(lines[1], comment.substr(0, 65));
  EXPECT_EQ(lines[2], comment.substr(65, 79));
  EXPECT_EQ(lines[3], comment.substr(144));
  // A comment that fits into the first line leaves the second empty.
  EXPECT_EQ(SplitRunComment(std::string(40, 'y'))[2], "");
}

TEST(EngineSettings, QuotedNamesKeepTheirCommas) {
  EngineFolder f;
  // Set before writeRun, which has to write this name into the files. The comma would split the
  // name in two if the reader did not respect the quotes.
  f.residueName = "residues, first run.r10";
  f.writeIntake(smallSurvey(10, 4));
  RunSpec spec = plainSpec();
  // With no standard population selected, the custom one takes slot 1, which is why WeightAll[1]
  // is checked below. Its population number is still 25, the first after the 24 standard ones.
  spec.selected = {};
  RunSpec::Custom kids;
  // Holds a comma and inner quotes at once, so neither may end the name early.
  kids.name = "Kids, \"small\" ones";
  kids.options = {std::vector<int>{}, {1}, {1}, {1}, {1, 1, 0, 0, 0}, {1}, {0, 0, 1, 0, 80}};
  spec.customs = {kids};
  f.writeRun(spec);
  CapturingReport report;
  ASSERT_EQ(f.run({nullptr, &report, nullptr}), 0) << f.ui.lastMessage()->text;
  EXPECT_EQ(report.settings.ResidueFileName, f.dir.file("residues, first run.r10"));
  EXPECT_EQ(f.state.LastRunSettings.PopulationNames[24 + 1], "Custom demographics 1: Kids, \"small\" ones");
  EXPECT_EQ(report.settings.CustomAgeUnits[1][0], 2);  // years to years
  EXPECT_GT(report.totals.WeightAll[1], 0);
}

// The percentage refers to a fixed 28358 headers, not to the length of the intake file. With 300
// headers the run therefore gets to 1% and no further, as 2% would need 568.
TEST(EngineRun, ProgressShowsEachWholePercentOnce) {
  EngineFolder f;
  f.writeIntake(smallSurvey(300, 8));  // 1 percent of 28358 headers is reached at header 284
  f.writeRun(plainSpec());
  class LabelView : public AcuteProgressView {
   public:
    std::vector<std::string> labels;
    void setProgressText(const std::string& t) override { labels.push_back(t); }
  } view;
  ASSERT_EQ(f.run({&view, nullptr, nullptr}), 0);
  const std::string lines = "Residue file: " + f.state.g_ResFl + "\r\nComputing Exposure\r\n";
  std::vector<std::string> computing;
  for (const std::string& l : view.labels)
    if (l.rfind(lines, 0) == 0) computing.push_back(l.substr(lines.size()));
  // The two 0% labels are different texts: the opening one has four blanks before the figure, the
  // ones counted from the headers have five.
  EXPECT_EQ(computing, (std::vector<std::string>{"Progress:    0%", "Progress:     0%", "Progress:     1%"}));
  EXPECT_EQ(view.labels.front(), "Setting up analysis");
  EXPECT_EQ(view.labels.back(), "Run completed");
}

TEST(EngineRun, SavedReportIsNamedInTheCompletionMessage) {
  EngineFolder f;
  f.writeIntake(smallSurvey(10, 2));
  RunSpec spec = plainSpec();
  spec.saveReport = true;
  f.writeRun(spec);
  ASSERT_EQ(f.run(), 0);
  // The saved report must be a byte-for-byte copy of the working report, which stays in place for
  // display.
  EXPECT_EQ(f.dir.read("saved.ac10"), f.dir.read("acute.tmp"));
  EXPECT_EQ(f.ui.lastMessage()->text, "Analysis Completed. Click on 'Last Acute Rpt' to display analysis.\r\n"
                                      "Report saved as file " + f.dir.file("saved.ac10") + "\r\n");
}


}  // namespace
}  // namespace peakrun40
