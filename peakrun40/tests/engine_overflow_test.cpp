// Whole runs over the generated survey whose residue file holds finite values near the
// limit of single precision: a person-day's exposure, a drawn residue, a population's
// exposure bins or a drinking water level that is no finite number ends the run before
// any report, naming what was computed, instead of a report of "Inf" and "NaN".  A run on
// several threads stops at the same person-day with the same one message.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "peakrun40/core/report_writers.h"
#include "peakrun40/tests/generated_engine_run.h"
#include "platform/core/numforms.h"
#include "platform/core/text.h"

namespace peakrun40 {
namespace {

using namespace testing;

class Overflow : public GeneratedEngineRun {
 protected:
  // The commodity and food form of every combination, as the reference files give them.
  struct Food {
    int commodity = 0;
    std::string code, name;
    int foodForm = 0;
  };
  std::map<int, Food> foods() const {
    std::map<int, Food> out;
    plat::RecordFile master, forms;
    EXPECT_TRUE(master.open(f.dir.file(sum.supportFiles[1]), 62));
    EXPECT_TRUE(forms.open(f.dir.file(sum.supportFiles[2]), 6));
    plat::RecordBuffer rec(62), form(6);
    for (int c = 1; c <= sum.maxCommodityIndex; ++c) {
      master.read(c, rec);
      if (rec.i16(0) == 0) continue;
      for (int k = rec.i16(60); k < rec.i16(60) + rec.i16(58); ++k) {
        forms.read(k, form);
        out[k] = {c, plat::trim(rec.str(2, 10)), plat::trim(rec.str(19, 39)), form.i16(0)};
      }
    }
    return out;
  }
  // The first person-day (in the engine's order: files, persons, days 1 and 2) with an entry
  // of commodity c whose grams make `beyond` true, and that entry's grams.
  template <class Beyond>
  bool firstEating(int c, Beyond beyond, PersonAt& who, int& day, float& grams, int& combination) const {
    const std::map<int, Food> all = foods();
    for (size_t n = 0; n < sum.dailyTotalFiles.size(); ++n) {
      const std::string b = intakeFile(n);
      for (const PersonAt& p : personsOf(b, 6))
        for (int d = 1; d <= 2; ++d)
          for (int e = 0; e < (d == 1 ? p.k1 : p.k2); ++e) {
            const size_t at = (d == 1 ? p.day1 : p.day2) + 6 * static_cast<size_t>(e);
            const int k = I16At(b, at);
            float g;
            std::memcpy(&g, b.data() + at + 2, 4);
            const auto food = all.find(k);
            if (food == all.end() || food->second.commodity != c || !beyond(g)) continue;
            who = p;
            who.file = sum.dailyTotalFiles[n];
            day = d;
            grams = g;
            combination = k;
            return true;
          }
    }
    return false;
  }
  std::string foodText(int combination) const {
    const Food food = foods().at(combination);
    return "commodity " + food.code + " (" + food.name + "), food form " + std::to_string(food.foodForm);
  }
  // The run with the report writers on `threads` threads: its failed flag.
  int16_t run(int threads = 1) {
    f.writeRun(spec);
    f.dir.remove("acute.tmp");
    f.dir.remove("dwloc.tmp");
    f.ui.clearCalls();
    return f.run({nullptr, writers.get(), nullptr, threads});
  }
  ResidueLine& line(int c) {
    for (ResidueLine& r : spec.residues)
      if (r.commodity == c) return r;
    ADD_FAILURE() << "commodity " << c << " has no residue line";
    return spec.residues.front();
  }
  std::string message() const { return f.ui.messages().empty() ? "" : f.ui.messages().back().text; }
  // The run's daily-total files as the messages list them.
  std::string intakeFiles() const {
    const std::vector<std::string>& n = sum.dailyTotalFiles;
    std::string list;
    for (size_t i = 0; i < n.size(); ++i) list += (i == 0 ? "" : i + 1 == n.size() ? " and " : ", ") + n[i];
    return list;
  }
  void expectStoppedWith(const std::string& text) {
    ASSERT_EQ(f.ui.messages().size(), 1u) << message();
    EXPECT_EQ(message(), text);
    EXPECT_EQ(f.ui.messages()[0].title, "Exposure computation");
    EXPECT_FALSE(f.dir.exists("acute.tmp"));
    EXPECT_FALSE(f.dir.exists("dwloc.tmp"));
  }

  std::unique_ptr<AcuteReportSteps> writers = MakeAcuteReportSteps();
  // A commodity the survey's persons eat, not drinking water (the first such food of the
  // fifth person).
  int eaten() const {
    const std::string b = intakeFile(0);
    const std::map<int, Food> all = foods();
    const PersonAt p = personsOf(b, 6).at(4);
    for (int e = 0; e < p.k1 + p.k2; ++e) {
      const int c = all.at(I16At(b, p.day1 + 6 * static_cast<size_t>(e))).commodity;
      if (c < 531 || c > 556) return c;
    }
    ADD_FAILURE() << "the fifth person eats nothing but water";
    return 1;
  }
};

TEST_F(Overflow, AFigureBeyondSinglePrecisionStopsTheRunNamingIt) {
  const int c = eaten();
  const std::string tail = ". Check the residues, adjustment factors and distributions of the residue file test.r10. "
                           "Can't continue.";
  {
    SCOPED_TRACE("a residue and adjustment factor whose share of a day is beyond the range");
    line(c) = {c, 3e38f, {}, 1000.0f, 1.0f};
    PersonAt who;
    int day = 0, combination = 0;
    float grams = 0;
    ASSERT_TRUE(firstEating(c, [](float g) { return std::isinf(3e38f * g); }, who, day, grams, combination));
    EXPECT_EQ(run(), 1);
    // The share's inputs: the grams of the intake file and the residue file.
    expectStoppedWith("The exposure of participant " + std::to_string(who.id) + " (sample person " +
                      std::to_string(who.samplePerson) + ") on survey day " + std::to_string(day) +
                      ", iteration 1, is not a finite number: the share of " + foodText(combination) + ", eaten at" +
                      plat::strForm(grams) + " g with a residue of 3E+38 ppm, is beyond the range of the computation "
                      "(3.4E+38). Check the grams of participant " + std::to_string(who.id) +
                      " in the food consumption file " + who.file + ", and the residues, adjustment factors and "
                      "distributions of the residue file test.r10. Can't continue.");
  }
  {
    SCOPED_TRACE("a lognormal distribution whose mean is near the limit: its mean residue is infinite");
    line(c) = {c, 0.5f, {{1, 1.0f}}};
    spec.monteCarlo = true;
    spec.iterations = 5;
    spec.rdl = {{1, 5, 3e38f, 1.0f, 0}};
    PersonAt who;
    int day = 0, combination = 0;
    float grams = 0;
    ASSERT_TRUE(firstEating(c, [](float) { return true; }, who, day, grams, combination));
    EXPECT_EQ(run(), 1);
    expectStoppedWith("The exposure of participant " + std::to_string(who.id) + " (sample person " +
                      std::to_string(who.samplePerson) + ") on survey day " + std::to_string(day) +
                      ", iteration 1, is not a finite number: the residue of " + foodText(combination) +
                      ", is infinite" + tail);
  }
  {
    SCOPED_TRACE("residues whose exposures leave the exposure bins without finite bounds");
    spec.monteCarlo = false;
    spec.rdl.clear();
    line(c) = {c, 1e37f, {}, 1.0f, 1.0f};
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(f.ui.messages().size(), 1u) << message();
    const std::string head =
        "The exposures of the population " + sum.populationNames[0] + " are beyond the range of the computation: "
        "their mean of";
    const std::string end = ", and the residues, adjustment factors and distributions of the residue file test.r10. "
                            "Can't continue.";
    EXPECT_NE(message().find(" puts the upper bounds of the exposure bins beyond 3.4E+38. The largest exposure, "),
              std::string::npos)
        << message();
    EXPECT_NE(message().find(". Check the grams and body weights of the food consumption files " + intakeFiles()),
              std::string::npos)
        << message();
    EXPECT_EQ(message().substr(0, head.size()), head) << message();
    EXPECT_EQ(message().substr(message().size() - std::min(message().size(), end.size())), end) << message();
    EXPECT_FALSE(f.dir.exists("acute.tmp"));
  }
  {
    SCOPED_TRACE("a DWLOC run whose aRfD makes a drinking water level beyond the range");
    line(c) = {c, 0.5f};
    spec.runKind = 1;
    spec.arfd = 3e37f;
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(f.ui.messages().size(), 1u) << message();
    EXPECT_EQ(message().rfind("The drinking water level of comparison of participant ", 0), 0u) << message();
    EXPECT_NE(message().find(", iteration 1, for the population " + sum.populationNames[0] +
                             " is not a finite number: (endpoint 3E+37 - exposure"),
              std::string::npos)
        << message();
    EXPECT_FALSE(f.dir.exists("dwloc.tmp"));
  }
}

// A value of the intake file that makes a figure beyond the range where each value stands:
// a body weight near 0 (1.4E-45 kg) divides a person-day's finite sum beyond the range; 3.4E+38
// grams of one food give finite exposures whose mean puts the exposure bins beyond it.  The
// message names the body weight or the grams with the participant's survey id, the day and
// the intake file, and every input of the figure (the intake files and the residue file).
TEST_F(Overflow, AnIntakeValueThatTakesAFigureBeyondTheRangeIsNamedWithItsIntakeFile) {
  const std::map<int, Food> all = foods();
  const std::string name = sum.dailyTotalFiles[0];
  const std::string sound = intakeFile(0);
  // The fifth person of the first file and its first food on survey day 1 with a residue.
  const PersonAt p = personsOf(sound, 6).at(4);
  size_t entry = 0;
  for (int e = 0; e < p.k1 && entry == 0; ++e) {
    const int c = all.at(I16At(sound, p.day1 + 6 * static_cast<size_t>(e))).commodity;
    if (c < 531 || c > 556) entry = p.day1 + 6 * static_cast<size_t>(e);
  }
  ASSERT_NE(entry, 0u) << "the fifth person eats nothing but water on survey day 1";
  const std::string who = "participant " + std::to_string(p.id) + " (sample person " +
                          std::to_string(p.samplePerson) + ") on survey day 1";
  {
    SCOPED_TRACE("a body weight near 0");
    std::string bytes = sound;
    const float tiny = 1.4e-45f;
    std::memcpy(&bytes[p.recordA + 39 + 3], &tiny, 4);
    f.dir.write("consumption/" + name, bytes);
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(f.ui.messages().size(), 1u) << message();
    const std::string head = "The exposure of " + who + ", iteration 1, is not a finite number: its foods' shares "
                             "add up to";
    const std::string end = " mg, which divided by its body weight of" + plat::strForm(tiny) + " kg is beyond the "
                            "range of the computation (3.4E+38). Check the grams and the body weight of participant " +
                            std::to_string(p.id) + " in the food consumption file " + name + ", and the residues, "
                            "adjustment factors and distributions of the residue file test.r10. Can't continue.";
    EXPECT_EQ(message().rfind(head, 0), 0u) << message();
    ASSERT_GE(message().size(), end.size()) << message();
    EXPECT_EQ(message().substr(message().size() - end.size()), end) << message();
    EXPECT_FALSE(f.dir.exists("acute.tmp"));
  }
  {
    SCOPED_TRACE("3.4E+38 grams of one food");
    std::string bytes = sound;
    const float grams = 3.4e38f;
    std::memcpy(&bytes[entry + 2], &grams, 4);
    f.dir.write("consumption/" + name, bytes);
    // Its commodity at 100 ppm: the person-day's exposure is finite, the population's mean
    // large enough that the bins' upper bounds are not.
    const int commodity = all.at(I16At(sound, entry)).commodity;
    line(commodity).residue = 100.0f;
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(f.ui.messages().size(), 1u) << message();
    EXPECT_EQ(message().rfind("The exposures of the population " + sum.populationNames[0] + " are beyond the range of "
                              "the computation: their mean of",
                              0),
              0u)
        << message();
    const std::string named = ", is that of " + who + " in the food consumption file " + name + ": body weight" +
                              plat::strForm(F32At(sound, p.recordA + 39 + 3)) + " kg; its largest share, of " +
                              foodText(I16At(sound, entry)) + ", eaten at 3.4E+38 g with a residue of 100 ppm. Check the "
                              "grams and body weights of the food consumption files " + intakeFiles() + ", and the "
                              "residues, adjustment factors and distributions of the residue file test.r10. Can't "
                              "continue.";
    ASSERT_GE(message().size(), named.size()) << message();
    EXPECT_EQ(message().substr(message().size() - named.size()), named) << message();
    EXPECT_FALSE(f.dir.exists("acute.tmp"));
  }
  f.dir.write("consumption/" + name, sound);
  EXPECT_EQ(run(), 0) << message();
  EXPECT_TRUE(f.dir.exists("acute.tmp"));
}

// A Pareto distribution of small shape: its mean residue is finite (and the adjustment
// factor small), but a draw near 1 is beyond the range of single precision.  The computing
// pass on several threads meets it on a worker; the run shows the message of the first
// such person-day of the sweep once.
TEST_F(Overflow, TheFirstPersonDayBeyondTheRangeIsTheSameOnAnyNumberOfThreads) {
  const int c = eaten();
  spec.monteCarlo = true;
  spec.iterations = 40;
  spec.seed = 77;
  spec.rdl = {{1, 2, 1.0f, 0.035f, 0}, {2, 5, 0.5f, 0.2f, 0}};
  for (ResidueLine& r : spec.residues) r.pointers = {{2, 1.0f}};
  // Without the Pareto row the computing pass runs on the threads.
  ASSERT_EQ(run(3), 0) << message();
  ASSERT_EQ(f.state.LastRunCounters.ThreadedPasses, 1);
  line(c).pointers = {{1, 1.0f}};
  line(c).f1 = 1e-6f;
  std::string first;
  for (int threads : {1, 3, 8}) {
    SCOPED_TRACE(threads);
    EXPECT_EQ(run(threads), 1);
    ASSERT_EQ(f.ui.messages().size(), 1u) << message();
    if (threads == 1) {
      first = message();
      // A draw of the computing pass (the calibration pass runs one iteration on the means).
      EXPECT_EQ(first.rfind("The exposure of participant ", 0), 0u) << first;
      EXPECT_EQ(first.find(", iteration 1, "), std::string::npos) << first;
      std::string commodity;
      for (const auto& [k, food] : foods())
        if (food.commodity == c) commodity = "commodity " + food.code + " (" + food.name + "), food form ";
      EXPECT_NE(first.find(" is not a finite number: the residue of " + commodity), std::string::npos) << first;
      EXPECT_NE(first.find(", is infinite. "), std::string::npos) << first;
    }
    EXPECT_EQ(message(), first);
    EXPECT_FALSE(f.dir.exists("acute.tmp"));
  }
}

// The QA DWLOC trace writes each food's share as the iterations take it: a share beyond
// the range ends the run before its line is written (the trace holds no "INF").
TEST_F(Overflow, TheQaTraceShowsNoShareBeyondTheRange) {
  const int c = eaten();
  spec.runKind = 1;
  spec.monteCarlo = true;
  spec.iterations = 40;
  spec.rdl = {{1, 2, 1.0f, 0.035f, 0}, {2, 5, 0.5f, 0.2f, 0}};
  for (ResidueLine& r : spec.residues) r.pointers = {{r.commodity == c ? 1 : 2, 1.0f}};
  line(c).f1 = 1e-6f;
  f.state.QaDwlocChecked = 1;
  EXPECT_EQ(run(), 1);
  ASSERT_EQ(f.ui.messages().size(), 1u) << message();
  EXPECT_NE(message().find(", is infinite. Check the residues"), std::string::npos) << message();
  const std::string trace = plat::upper(f.dir.read("dwloc2.tmp"));
  EXPECT_NE(trace.find("DWLOC ITERATION #"), std::string::npos);
  EXPECT_EQ(trace.find("INF"), std::string::npos);
  EXPECT_EQ(trace.find("NAN"), std::string::npos);
}

// Every exposure finite, but their mean per user so large that the mean per capita (the
// users' percent times it, in single precision) is not: a Pareto distribution bounded
// near the limit, whose tail beyond its 95th percentile (which the calibration's mean
// residue does not reach, so the bins stay finite) draws the bound about once in fifty.
// The run ends before the report, naming the population.
TEST(OverflowFigures, AMeanPerCapitaBeyondSinglePrecisionStopsTheRun) {
  EngineFolder f;
  Person p;
  p.bodyWeight = 1;
  p.day1 = {{1, 1.0f}};
  p.day2 = {{1, 1.0f}};
  f.writeIntake(HouseholdsOf(40, 900, p));
  RunSpec spec;
  spec.selected = {1};
  spec.monteCarlo = true;
  spec.iterations = 50;
  spec.rdl = {{1, 2, 3e4f, 0.05f, 3e38f}};
  spec.residues = {{1, 0.5f, {{1, 1.0f}}, 1000.0f, 1.0f}};  // exposure = the residue drawn
  f.writeRun(spec);
  auto writers = MakeAcuteReportSteps();
  EXPECT_EQ(f.run({nullptr, writers.get(), nullptr}), 1);
  ASSERT_EQ(f.ui.messages().size(), 1u) << f.ui.lastMessage()->text;
  const std::string& text = f.ui.lastMessage()->text;
  EXPECT_EQ(text.rfind("The mean per capita of the population Population 1 is beyond the range of the computation "
                       "(3.4E+38): its mean per user is",
                       0),
            0u)
      << text;
  // Every input of the mean: the grams and body weights of the intake file and the residue
  // file; the largest exposure's person-day named with its intake file.
  EXPECT_NE(text.find(". Its largest exposure, "), std::string::npos) << text;
  EXPECT_NE(text.find(" in the food consumption file intake4.dat: body weight 1 kg; its largest share, of "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(". Check the grams and body weights of the food consumption file intake4.dat, and the residues, "
                      "adjustment factors and distributions of the residue file test.r10. Can't continue."),
            std::string::npos)
      << text;
  EXPECT_FALSE(f.dir.exists("acute.tmp"));
}

// A DWLOC run whose every level is finite (each person drinks 2 kg of water a day), but
// whose population's top of the linear DWLOC bins (endpoint x largest body weight / 0.03 kg
// of water) is not: the run ends at the bins' set-up, naming the population and the
// endpoint.
TEST(OverflowFigures, ADwlocBinTopBeyondSinglePrecisionStopsTheRun) {
  EngineFolder f;
  Person p;
  p.bodyWeight = 60;
  p.day1 = {{1, 50.0f}, {6, 2000.0f}};
  p.day2 = {{6, 2000.0f}};
  f.writeIntake(HouseholdsOf(20, 300, p));
  RunSpec spec;
  spec.selected = {1};
  spec.runKind = 1;
  spec.arfd = 5e36f;
  spec.residues = {{1, 0.5f}};
  f.writeRun(spec);
  auto writers = MakeAcuteReportSteps();
  EXPECT_EQ(f.run({nullptr, writers.get(), nullptr}), 1);
  ASSERT_EQ(f.ui.messages().size(), 1u) << f.ui.lastMessage()->text;
  EXPECT_EQ(f.ui.lastMessage()->text,
            "The drinking water levels of comparison of the population Population 1 are beyond the range of the "
            "computation: its endpoint 5E+36 x its largest body weight 60 kg (that of participant 300 in the food "
            "consumption file intake4.dat) / 0.03 kg of water is not a finite number. Check the aRfD and the "
            "population's aPAD, and the body weights of the food consumption files. Can't continue.");
  EXPECT_FALSE(f.dir.exists("dwloc.tmp"));
}

}  // namespace
}  // namespace peakrun40
