// Whole runs over the generated survey whose residue file, water series or scenario
// library holds a finite value near the limit of single precision: a day's dietary or
// drinking-water exposure, a residential route's exposure, a period's sum or a quarter's
// that is no finite number stops the run with one message naming the participant, the day
// or period, the route or food and the input file, instead of reports of "Inf.0" and
// "NaN.0" (or a quarterly file refused as damaged).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/numforms.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "tolv10/core/driver/run_finish.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

class Overflow : public testing::GeneratedRun<> {
 protected:
  // Gives the commodity whose food forms hold food form ff the residue and factor 1 given
  // in the point residue file writeResidueFile wrote.
  void damageResidue(int ff, const std::string& residue, const std::string& factor1) {
    int commodity = 0;
    for (int k = 1; k < static_cast<int>(commodities.CommodityFoodFormCount.size()) && commodity == 0; ++k) {
      const int first = commodities.CommodityFirstFoodForm[static_cast<std::size_t>(k)];
      if (ff >= first && ff < first + commodities.CommodityFoodFormCount[static_cast<std::size_t>(k)]) commodity = k;
    }
    ASSERT_NE(commodity, 0);
    std::string text;
    ASSERT_TRUE(plat::readWholeFile(w.txtResFile, text));
    const std::string head = "\r\n " + std::to_string(commodity) + " \"" + std::to_string(100000000 + commodity) +
                             "\",\"01\", ";
    const std::size_t at = text.find(head);
    ASSERT_NE(at, std::string::npos) << head;
    const std::size_t from = at + head.size(), to = text.find("  0 \"", from);
    text.replace(from, to - from, residue + "  " + factor1 + "  1");
    ASSERT_TRUE(plat::writeFileAtomic(w.txtResFile, text));
  }
  // The generated scenario set alone, its residue library's first record (a fixed turf
  // residue of 2) near the limit.
  void damageLibrary() {
    w.chkDietary = 0;
    residential();
    const std::string library = scenarioSet.folder + sampledata::kScenarioResidueLibrary;
    std::string text;
    ASSERT_TRUE(plat::readWholeFile(library, text));
    ASSERT_TRUE(plat::writeFileAtomic(library, testing::replaced(text, "\r\n1,0,2,", "\r\n1,0,3E+38,")));
  }
  // Gives the body weight `kg` to the first adult of 20 to 49 years with a measured height
  // and food on both days (the run's population); the sound file is restored at the end.
  void damageBodyWeight(float kg) {
    // Each survey day with a food of a residue: whichever the run picks for day 100.
    const auto eatsResidue = [this](const IntakeParticipant& p, int day) {
      const ParticipantIntake intake = survey.IntakeOf(p);
      for (const IntakeEntry& e : intake.Day[static_cast<std::size_t>(day)])
        if (e.FoodForm > 0 && formResidue[static_cast<std::size_t>(e.FoodForm)] > 0) return true;
      return false;
    };
    for (const IntakeParticipant& p : survey.Participants)
      if (p.HasDays && p.RawAge >= 20 && p.RawAge <= 49 && p.MeasuredHeight > 0 && eatsResidue(p, 1) &&
          eatsResidue(p, 2)) {
        damaged = &p;
        break;
      }
    ASSERT_NE(damaged, nullptr);
    damagedFile = survey.Sets[static_cast<std::size_t>(damaged->Set)].Path;
    ASSERT_TRUE(plat::readWholeFile(damagedFile, damagedSound));
    std::string bytes = damagedSound;
    std::memcpy(&bytes[static_cast<std::size_t>(damaged->DayRecordPosition - 1) + 39 + 3], &kg, 4);
    ASSERT_TRUE(plat::writeFileAtomic(damagedFile, bytes));
  }
  void TearDown() override {
    if (!damagedFile.empty()) { EXPECT_TRUE(plat::writeFileAtomic(damagedFile, damagedSound)); }
  }
  const IntakeParticipant* damaged = nullptr;
  std::string damagedFile, damagedSound;

  // The food form of the first entry of survey day 1 of the survey's first participant with
  // food on both days.
  int eatenForm() const {
    for (const IntakeParticipant& p : survey.Participants)
      if (p.HasDays && p.FoodEntryCount[1] > 0 && p.FoodEntryCount[2] > 0) {
        const int form = survey.Entries[static_cast<std::size_t>(p.FirstEntry)].FoodForm;
        if (form > 0 && formResidue[static_cast<std::size_t>(form)] > 0) return form;
      }
    ADD_FAILURE() << "no participant eats on both days";
    return 1;
  }
  // The participant a message begins with: "Participant <id> (participant number <n>) of
  // the intake data file <file>": the id is the survey's (its header's), the file the set
  // that holds it, the number its place among the survey's participants with days.
  void expectNamedParticipant(const std::string& text) {
    const std::string head = "Participant ", number = " (participant number ", in = ") of the intake data file ";
    ASSERT_EQ(text.rfind(head, 0), 0u) << text;
    const std::size_t n = text.find(number), f = text.find(in);
    ASSERT_NE(n, std::string::npos) << text;
    ASSERT_NE(f, std::string::npos) << text;
    const long long id = std::stoll(text.substr(head.size(), n - head.size()));
    const long long sequence = std::stoll(text.substr(n + number.size(), f - n - number.size()));
    const std::string file = text.substr(f + in.size(), text.find(", ", f + in.size()) - f - in.size());
    long long seen = 0;
    for (const IntakeParticipant& p : survey.Participants) {
      if (!p.HasDays || ++seen != sequence) continue;
      EXPECT_EQ(p.HeaderId, id) << text;
      EXPECT_EQ(survey.Sets[static_cast<std::size_t>(p.Set)].Path, file) << text;
      return;
    }
    ADD_FAILURE() << "no participant number " << sequence << ": " << text;
  }
  // The run of the checked inputs stops with one message (after the notes the run gives on
  // the water and the time records it uses) made of `parts` in their order, the first at
  // its start and the last at its end; the report left unfinished holds no "Inf" or "NaN".
  void expectStopped(const std::vector<std::string>& parts) {
    EXPECT_EQ(analyse(), 1);
    int stops = 0;
    for (const auto& m : ui.messages()) stops += m.title == "Tolvane computational module problem" ? 1 : 0;
    EXPECT_EQ(stops, 1);
    ASSERT_FALSE(ui.messages().empty());
    const std::string text = ui.messages().back().text;
    EXPECT_EQ(ui.messages().back().title, "Tolvane computational module problem");
    std::size_t at = 0;
    for (const std::string& part : parts) {
      const std::size_t found = text.find(part, at);
      ASSERT_NE(found, std::string::npos) << "\"" << part << "\" in " << text;
      if (&part == &parts.front()) {
        EXPECT_EQ(found, 0u) << text;
      }
      at = found + part.size();
    }
    EXPECT_EQ(at, text.size()) << text;
    expectNamedParticipant(text);
    const std::string report = plat::upper(suite.exists(kExposureReportTemp) ? suite.read(kExposureReportTemp) : "");
    EXPECT_EQ(report.find("INF"), std::string::npos);
    EXPECT_EQ(report.find("NAN"), std::string::npos);
  }
};

TEST_F(Overflow, AValueBeyondSinglePrecisionStopsTheRunNamingWhatItComputed) {
  const std::string beyond = " is not a finite number: it is beyond the range of the computation (3.4E+38). Check ";
  const std::string dayBeyond = ", is beyond the range of the computation (3.4E+38). Check ";
  const auto year = [this](int type) {
    state.run.g_AnalysisType = type;
    w.txtWeek1 = "1";
    w.txtSlide = "52";
  };
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<std::vector<std::string>()> parts;
  };
  const std::vector<Case> cases = {
      {"a point residue whose share of a day is beyond the range",
       [this] {
         writeResidueFile(false);
         damageResidue(eatenForm(), "3E+38", "1000");
       },
       [&]() -> std::vector<std::string> {
         return {"Participant ", ") of the intake data file ", ", day of year 100 (survey day ",
                 "): the dietary exposure of the day is not a finite number: the share of food form ",
                 " with a residue of 3E+38" + dayBeyond + "the grams of participant ",
                 "'s survey day in the intake data file ", ", and the residues and adjustment factors of the residue "
                 "file " + w.txtResFile + ". Can't continue."};
       }},
      {"a water series near the limit",
       [this] {
         writeResidueFile(true);
         writeWaterSeries(3e38f);
       },
       [&]() -> std::vector<std::string> {
         return {"Participant ", ") of the intake data file ", ", day of year 100 (survey day ",
                 "): the drinking water exposure of the day is not a finite number: the share of food form ",
                 " with a water residue of 3E+38" + dayBeyond + "the grams of participant ",
                 "'s survey day in the intake data file ", ", and the water residue file " + state.run.g_PE2File +
                 ". Can't continue."};
       }},
      {"a water series whose days are finite and their year's sum is not",
       [&] {
         writeResidueFile(true);
         writeWaterSeries(3e36f);
         year(4);
       },
       [&]() -> std::vector<std::string> {
         return {"Participant ", ") of the intake data file ",
                 ", iteration 1: the drinking water (PRZM-EXAMS) exposure per kg of body weight (",
                 " kg) over the 364 days from day of year 1" + beyond + "the water residue file " +
                 state.run.g_PE2File + ", and the grams and the body weight of the participant in the intake data "
                 "file ", ". Can't continue."};
       }},
      {"the same in a quarterly analysis (it refused its quarterly file as damaged)",
       [this] {
         writeResidueFile(true);
         writeWaterSeries(3e36f);
         state.run.g_AnalysisType = 10;
         w.txtWeek1 = "";
       },
       [&]() -> std::vector<std::string> {
         return {"Participant ", ") of the intake data file ",
                 ", iteration 1: the exposure summed over the days of quarter 1" + beyond +
                 "the run's residue, water and scenario files, and the grams and body weight of the participant in "
                 "the intake data file ", ". Can't continue."};
       }},
      {"a body weight near 0 (1.4E-45 kg) that divides the participant's dietary exposure beyond the range",
       [this] {
         writeResidueFile(false);
         damageBodyWeight(1.4e-45f);
       },
       [&]() -> std::vector<std::string> {
         const IntakeParticipant& p = *damaged;
         const std::string& file = survey.Sets[static_cast<std::size_t>(p.Set)].Path;
         return {"Participant " + std::to_string(p.HeaderId) + " (participant number ",
                 ") of the intake data file " + file +
                     ", iteration 1: the dietary exposure per kg of body weight (" + plat::bareForm(1.4e-45f) +
                     " kg) on day of year 100" + beyond + "the residue file " + w.txtResFile +
                     ", and the grams and the body weight of the participant in the intake data file " + file +
                     ". Can't continue."};
       }},
      {"a scenario library's fixed residue near the limit",
       [&] {
         damageLibrary();
         year(4);
       },
       [&]() -> std::vector<std::string> {
         return {"Participant ", ") of the intake data file ", ", iteration ", ": in AGX file " + scenarioSet.folder,
                 " exposure on day of year ",
                 beyond + "the residue and contact records of the scenario file and the libraries they name, and the "
                 "body weight and height of the participant in the intake data file ",
                 ". Can't continue."};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    if (HasFatalFailure()) return;
    ui.clearCalls();
    ASSERT_EQ(check(), 0) << lastMessage();
    suite.remove(kExposureReportTemp);
    ui.clearCalls();
    expectStopped(c.parts());
    // The next case starts from a run of type 2 without water or residential exposure, over
    // the sound survey.
    if (!damagedFile.empty()) { ASSERT_TRUE(plat::writeFileAtomic(damagedFile, damagedSound)); }
    damagedFile.clear();
    w.chkAdvancedWater = 0;
    state.run.g_PE1File = state.run.g_PE2File = "";
    w.chkNonDietary = 0;
    state.run.g_AnalysisType = 2;
    w.txtWeek1 = "100";
    w.txtSlide = "";
  }
}

// The sweep on several threads meets the day beyond the range on a worker; the run shows
// the message of the first participant-iteration of the sweep that meets one, the same
// as on one thread: residues drawn from a lognormal row whose mean and deviation are near
// the limit, evaluated many iterations at a time (type 1), and a scenario library's fixed
// residue (type 2).
TEST_F(Overflow, TheFirstIterationBeyondTheRangeIsTheSameOnAnyNumberOfThreads) {
  const plat::BuiltinRng builtin = state.builtinRng;
  const common::MTRNG mt = state.mt;
  w.optRNGMS = true;
  w.optRNGMT = w.optRNGMT2 = false;
  w.txtNSIMS = "40";
  struct Case {
    const char* name;
    std::function<void()> set;
    const char* part;
  };
  const Case cases[] = {
      {"type 1, a lognormal row near the limit",
       [this] {
         r10::ListRow row;
         row.index = 1;
         row.type = 5;
         row.param = {3e38f, 3e38f, 0.0f};
         writeListResidueFile("lognormal.R10", "Lognormal", {row}, [](int k) { return k % 5 == 0 ? 1 : 0; });
         state.run.g_AnalysisType = 1;
         w.txtWeek1 = "";
       },
       ": the dietary exposure of the day is not a finite number: the "},
      {"type 2, a scenario library's fixed residue near the limit",
       [this] {
         damageLibrary();
         state.run.g_AnalysisType = 2;
         w.txtWeek1 = "150";
       },
       " exposure on day of year 150 is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    if (HasFatalFailure()) return;
    std::vector<std::string> first;
    for (int threads : {1, 3, 8}) {
      SCOPED_TRACE(threads);
      ui.clearCalls();
      ASSERT_EQ(check(), 0) << lastMessage();
      state.builtinRng = builtin;
      state.mt = mt;
      steps.threads = threads;
      EXPECT_EQ(analyse(), 1);
      EXPECT_EQ(steps.usedThreads(), threads);
      const std::vector<std::string> shown = testing::messageTexts(ui);
      ASSERT_FALSE(shown.empty());
      EXPECT_NE(shown.back().find(c.part), std::string::npos) << shown.back();
      if (threads == 1) first = shown;
      EXPECT_EQ(shown, first);
    }
  }
}

}  // namespace
}  // namespace tolv10
