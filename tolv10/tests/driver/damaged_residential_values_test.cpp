// Whole runs over the generated residential scenario set with one value damaged as a hand,
// a script or another source may damage it: a library record, a constant library record,
// timekeeper.txt, a treatment scenario, a contact distribution file's keyword.  The value
// is one no sound file holds (a negative amount, hour or probability, a probability above
// 1, a number beyond single precision): the check refuses it, and the run refuses it when
// the damage came after a sound check, with one message naming the file as the disk spells
// it, the record or item, the field and the value, before any output.  The values the
// model gives a meaning to run as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "shelver10/core/libfile.h"
#include "shelver10/core/state.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

// One damage: in `file` (a name of the scenario set's folder, or of the program's folder
// with inProgramFolder), the first `from` becomes `to`.
struct Damage {
  std::string file;
  std::string from, to;
  bool inProgramFolder = false;
};

class DamagedResidential : public testing::GeneratedRun<> {
 protected:
  void SetUp() override {
    GeneratedRun::SetUp();
    residential();
  }
  std::string path(const Damage& d) const { return d.inProgramFolder ? suite.file(d.file) : scenarioSet.folder + d.file; }
  std::string read(const std::string& p) const {
    std::string text;
    EXPECT_TRUE(plat::readWholeFile(p, text)) << p;
    return text;
  }
  // Applies d; the file's text before it goes to *before.  The line d changes.
  int damage(const Damage& d, std::string* before = nullptr) {
    const std::string p = path(d);
    std::string text = read(p);
    if (before) *before = text;
    const std::size_t at = text.find(d.from);
    EXPECT_NE(at, std::string::npos) << d.from << " in " << d.file;
    if (at == std::string::npos) return 0;
    text.replace(at, d.from.size(), d.to);
    EXPECT_TRUE(plat::writeFileAtomic(p, text));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  }
  void restore(const Damage& d, const std::string& text) { ASSERT_TRUE(plat::writeFileAtomic(path(d), text)); }
  std::vector<std::string> shown() const { return testing::messageTexts(ui); }

  // The check refuses the damaged file with `expected` alone.  The file is sound again
  // afterwards.
  void refusedByCheck(const Damage& d, const std::string& expected) {
    std::string before;
    damage(d, &before);
    ui.clearCalls();
    EXPECT_NE(check(), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{expected});
    restore(d, before);
  }
  // The same, and with the damage made after a sound check the run (which reads the file
  // again) refuses it alike.
  void refusedByCheckAndRun(const Damage& d, const std::string& expected) {
    refusedByCheck(d, expected);
    std::string before;
    ui.clearCalls();
    ASSERT_EQ(check(), 0) << lastMessage();
    damage(d, &before);
    ui.clearCalls();
    EXPECT_NE(analyse(), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{expected});
    restore(d, before);
  }
  // The damaged value keeps its meaning: the whole run goes through.
  void runsAsBefore(const Damage& d) {
    std::string before;
    damage(d, &before);
    ui.clearCalls();
    EXPECT_EQ(run(), 0) << lastMessage();
    restore(d, before);
  }
};

// Contact, residue and constant libraries: the sign rule of every parameter (the library
// manager's entry refuses each of these values), probabilities from 0 to 1, pairs of a
// cumulative table, a number beyond single precision.  A negative standard deviation (taken
// as its absolute value), a probability of 1 (always) and values of 0 run as before.  The
// library manager still opens each damaged library as it stands, naming the value.
TEST_F(DamagedResidential, ALibraryValueNoSoundLibraryHoldsStopsTheCheckAndTheRun) {
  const std::string contact = sampledata::kScenarioContactLibrary, residue = sampledata::kScenarioResidueLibrary;
  // Every route row's residue library names an individual constant of a library of its own.
  ASSERT_TRUE(plat::writeFileAtomic(scenarioSet.folder + "const.srs",
                                    "RESIDUESUBSET\r\n1,5,.8,.3,0,\"Turf residue constant\",\"C\",\"S\",0\r\n"));
  const std::string library = read(scenarioSet.folder + residue);
  ASSERT_TRUE(plat::writeFileAtomic(scenarioSet.folder + residue,
                                    library + "30,13,\"const.srs\",1,\"Individual turf residue\",\"C\",\"S\",0\r\n"));
  ASSERT_EQ(run(), 0) << lastMessage();

  struct Case {
    Damage damage;
    std::string record;  // "(record 6, parameter #1: the mean)"
    std::string value;   // "the negative value -5"
    std::string range;
  };
  const std::string values = "values of 0 or more", probabilities = "probabilities from 0 to 1";
  const Case cases[] = {
      // An occupant's inhalation rate (lognormal mean).
      {{contact, "6,5,5,", "6,5,-5,"}, "record 6, parameter #1: the mean", "the negative value -5", values},
      {{residue, "1,0,2,", "1,0,-2,"}, "record 1, parameter #1: the value", "the negative value -2", values},
      {{contact, "2,1,.5,2,", "2,1,.5,-2,"}, "record 2, parameter #2: the high value", "the negative value -2", values},
      {{residue, "5,4,1,.25,2,", "5,4,1,.25,-2,"}, "record 5, parameter #3: the maximum value", "the negative value -2",
       values},
      {{residue, "9,8,1,2,0,", "9,8,-1,2,0,"}, "record 9, parameter #1: the record number", "the negative value -1",
       values},
      {{residue, "13,12,.5,", "13,12,1.5,"}, "record 13, parameter #1: the probability of 1", "the probability 1.5",
       probabilities},
      {{contact, "15,14,.4,", "15,14,-.4,"}, "record 15, parameter #1: the probability of the first record",
       "the negative value -.4", values},
      {{contact, "8,7,1,3,0,1.2,", "8,7,1,3,0,-1.2,"}, "record 8, the amount of pair 1", "the negative value -1.2",
       "amounts of 0 or more"},
      {{residue, "16,7,2,2,0,.5,1,", "16,7,2,2,0,.5,1.5,"}, "record 16, the cumulative probability of pair 2",
       "the probability 1.5", probabilities},
      {{residue, "30,13,\"const.srs\",1,", "30,13,\"const.srs\",-1,"}, "record 30, parameter #2: the record number",
       "the negative value -1", values},
      {{contact, "5,4,10,", "5,4,1E400,"}, "record 5, parameter #1: the mean", "the number 1E400",
       plat::singleRangeText()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage.to);
    std::string before;
    const int line = damage(c.damage, &before);
    restore(c.damage, before);
    const bool isContact = c.damage.file == contact;
    const std::string kind = isContact ? "Contact" : "Residue";
    refusedByCheckAndRun(c.damage, "File " + path(c.damage) + " holds " + c.value + " at line" + plat::strForm(line) +
                                       " (" + c.record + "), where only " + c.range +
                                       " can stand. Correct the library and run the analysis again.  " + kind +
                                       " library was not completely loaded.");
    // The library manager opens it as it stands, so that the user can mend it there, and
    // names the value the run refuses (a number single precision cannot hold is no number
    // it can show).
    if (c.value == "the number 1E400") continue;
    damage(c.damage);
    shelver10::ShelverState s;
    shelver10::InitLibraryTables(s);
    shelver10::applyKind(s, isContact ? library::kContact : library::kResidue);
    plat::ScriptedUi editor;
    std::string name = path(c.damage);
    EXPECT_EQ(shelver10::ReadLibraryFile(s, editor, name, 0).status, 0);
    ASSERT_EQ(editor.messages().size(), 1u);
    EXPECT_EQ(editor.messages()[0].text,
              shelver10::runRefusalNotice(name, "File " + path(c.damage) + " holds " + c.value + " at line" +
                                                    plat::strForm(line) + " (" + c.record + "), where only " + c.range +
                                                    " can stand."));
    restore(c.damage, before);
  }

  // The constant library's record, which the check loads for the run.
  const Damage constant{"const.srs", "1,5,.8,", "1,5,-.8,"};
  refusedByCheck(constant, "File " + path(constant) +
                                     " holds the negative value -.8 at line 2 (record 1, parameter #1: the mean), where "
                                     "only values of 0 or more can stand. Correct the library and run the analysis "
                                     "again.  Constant library was not completely loaded. Can't continue.");

  for (const Damage& kept : {Damage{contact, "5,4,10,2,", "5,4,10,-2,"}, Damage{"const.srs", "1,5,.8,.3,", "1,5,.8,-.3,"},
                             Damage{residue, "13,12,.5,", "13,12,1,"}, Damage{contact, "15,14,.4,", "15,14,0,"},
                             Damage{residue, "1,0,2,", "1,0,0,"}}) {
    SCOPED_TRACE(kept.to);
    runsAsBefore(kept);
  }
}

// Treatment scenarios: household percentages, the self-application probability, schedule,
// day-of-week and first-week probabilities and a hand-to-mouth percentage below 0.  A
// percentage above 100 and a degradation parameter of 0 or below (no degradation) run as
// before, and so does the week table of a side of regular intervals, which no draw reads.
TEST_F(DamagedResidential, AScenarioValueNoSoundFileHoldsStopsTheCheckAndTheRun) {
  struct Case {
    std::string from, to;
    std::string value, field, range;
  };
  // LAWN.AGX: the nation's 40 per cent, self application .6 (schedule 1 of .5 every 2
  // weeks), the SA days, the seasonal PA side's week table and the dermal route's
  // hand-to-mouth entries.
  const Case cases[] = {
      {"Residential Lawns\r\n 40 ", "Residential Lawns\r\n-40 ", "the negative value -40",
       "the national household percentage", "percentages"},
      {" 40 \r\n 0  0  0 ", " 40 \r\n 0  0 -5 ", "the negative value -5", "the household percentage of census region 3",
       "percentages"},
      {"SA\r\n .6 ", "SA\r\n-.6 ", "the negative value -.6", "the self-application probability", "probabilities"},
      {" 1  2  .5  1 ", " 1  2 -.5  1 ", "the negative value -.5", "the probability of self-application schedule 1",
       "probabilities"},
      {"DAYS\r\n .2  .1 ", "DAYS\r\n .2 -.1 ", "the negative value -.1", "the self-application probability of Monday",
       "probabilities"},
      {" 16  .5 ", " 16 -.5 ", "the negative value -.5",
       "the cumulative probability of row 1 of the professional-application first-application week table",
       "probabilities"},
      {"ORAL\r\n 1  5  0 ", "ORAL\r\n 1 -5  0 ", "the negative value -5", "the hand-to-mouth percentage of population 1",
       "percentages"},
  };
  const std::string file = "LAWN.AGX";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const Damage d{file, c.from, c.to};
    refusedByCheckAndRun(d, "File " + path(d) + " holds " + c.value + " as " + c.field + ", where only " + c.range +
                                " of 0 or more can stand. Correct the scenario and run the analysis again. Can't "
                                "continue.");
  }
  runsAsBefore({file, "Residential Lawns\r\n 40 ", "Residential Lawns\r\n 140 "});
  runsAsBefore({file, " 1  1  2  45 ", " 1  1  2  0 "});
  runsAsBefore({file, " 1  1  2  45 ", " 1  1  2 -45 "});
  runsAsBefore({file, " 13  .2 ", " 13 -.2 "});
}

// timekeeper.txt (read by a run whose contact libraries keep time: TRIM and DECK of the
// set): a schedule's probability or hours below 0, in any age group (30 hours inside and
// -10 outside would pass the 24-hour sum), or beyond single precision.
TEST_F(DamagedResidential, ATimekeeperValueNoSoundFileHoldsStopsTheRun) {
  struct Case {
    std::string from, to;
    std::string value, field, range;
  };
  // Age group 1 (infants, not the run's population), season 1, weekday schedule 2.
  const Case cases[] = {
      {"0.3, 17, 0", "0.3, 30, -10", "the negative value -10", "the hours outside", "hours of 0 or more"},
      {"0.3, 17, 0", "-0.3, 17, 0", "the negative value -.3", "the probability", "probabilities of 0 or more"},
      {"0.3, 17, 0", "0.3, 1E39, 0", "the number 1E39", "the hours inside", plat::singleRangeText()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const Damage d{"timekeeper.txt", c.from, c.to, true};
    std::string before;
    const int line = damage(d, &before);
    ui.clearCalls();
    ASSERT_EQ(check(), 0) << lastMessage();
    EXPECT_EQ(analyse(), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{"File " + plat::resolveExisting(path(d)).value_or("") + " holds " +
                                                c.value + " at line" + plat::strForm(line) +
                                                " (age group # 1, season # 1, weekday schedule # 2: " + c.field +
                                                "), where only " + c.range +
                                                " can stand. Correct the file and run the analysis again. Can't "
                                                "continue with this analysis."});
    restore(d, before);
  }
}

// timekeeper.txt giving one age group twice (its block copied after itself, the count of
// groups raised): a person of its ages would take the first one's schedules and the second
// would be passed over without a word.  The run refuses it, whatever number the copy's line
// gives the group, naming the file, both lines and the group's ages.
TEST_F(DamagedResidential, ATimekeeperAgeGroupGivenTwiceStopsTheRun) {
  const std::string file = suite.file("timekeeper.txt");
  const std::string sound = read(file);
  const std::size_t start = sound.find("AGEGROUP: 6, 20, 34");
  const std::size_t next = sound.find("AGEGROUP: 7,");
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(next, std::string::npos);
  const std::string block = sound.substr(start, next - start);
  const auto lineOf = [](const std::string& text, std::size_t at) {
    return 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
  };
  const struct {
    const char* name;
    std::string copyLine;
  } cases[] = {
      {"copied as it stands", "AGEGROUP: 6, 20, 34"},
      {"copied under another number", "AGEGROUP: 10, 20, 34"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string copy = block;
    copy.replace(0, std::string("AGEGROUP: 6, 20, 34").size(), c.copyLine);
    std::string text = sound;
    text.insert(next, copy);
    text = testing::replaced(text, "NAGEGROUPS: 9", "NAGEGROUPS: 10");
    ASSERT_TRUE(plat::writeFileAtomic(file, text));
    ui.clearCalls();
    ASSERT_EQ(check(), 0) << lastMessage();
    EXPECT_EQ(analyse(), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{
                           "Timekeeper file problem: File " + plat::resolveExisting(file).value_or("") +
                           " gives the age group of ages 20 to 34 twice: at line " + std::to_string(lineOf(sound, start)) +
                           " (AGEGROUP: 6, 20, 34) and again at line " + std::to_string(lineOf(sound, next)) + " (" +
                           c.copyLine + "). Each age group stands once in the file: a person of its ages takes the "
                           "schedules of one group only. Can't continue until this is fixed."});
  }
  ASSERT_TRUE(plat::writeFileAtomic(file, sound));
  ui.clearCalls();
  EXPECT_EQ(run(), 0) << lastMessage();
}

// A count a contact distribution file declares below 0: its TOTALZ (zero values it does not
// list) and its TOTALLOD, named with their line and value.  (The run samples the values the
// check stored.)
TEST_F(DamagedResidential, ANegativeCountOfADistributionFileStopsTheCheck) {
  const Damage zeros{sampledata::kScenarioContactFile, "TOTALZ = 2", "TOTALZ = -2"};
  std::string before;
  const int line = damage(zeros, &before);
  restore(zeros, before);
  const std::string tail =
      ", where only counts of values of 0 or more can stand. Correct the file and run the analysis again. Can't "
      "continue.";
  refusedByCheck(zeros, "File " + path(zeros) + " holds the negative TOTALZ value -2 at line" + plat::strForm(line) +
                            tail);
  const Damage lods{sampledata::kScenarioContactFile, "TOTALZ = 2", "TOTALZ = 2\r\nTOTALLOD = -1 LODRES = .1"};
  refusedByCheck(lods, "File " + path(lods) + " holds the negative TOTALLOD value -1 at line" +
                           plat::strForm(line + 1) + tail);
}

}  // namespace
}  // namespace tolv10
