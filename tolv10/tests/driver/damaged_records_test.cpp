// Whole aggregate runs over files of fixed-length records with stray bytes before their
// first record (every field of every record read shifted: a water series of 0.5 ppm a day
// read so gives no water at all) or after their last (a record cut short): the water series,
// the commodity and food-form tables, the dietary matching file, the participant look-up
// file and the distribution value files.  Each is refused with one message naming the file,
// its length and the record length, by the run check where the check reads the file and by
// the run's set-up where the run reads it, before anything is written; the run goes once the
// file is sound again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "testing/stray_bytes.h"
#include "tolv10/core/agm/water_files.h"
#include "tolv10/core/driver/setup_driver.h"
#include "tolv10/core/startup/lookup_files.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

using plat::testing::ChangedFiles;
using plat::testing::FolderContents;
using plat::testing::ReadFolderContents;

// The titles of the run's refusals once the check has passed: its set-up's, the analysis's
// own, and none (the program's).
constexpr const char* kRunTitle = "Tolvane Analysis";
constexpr const char* kAnalysisTitle = "Tolvane-VEZE Analysis";

class DamagedRecords : public testing::GeneratedRun<> {
 protected:
  std::string onDisk(const std::string& name) const {
    return plat::resolveExisting(suite.file(name)).value_or(suite.file(name));
  }
  static std::string fault(std::size_t length, std::size_t recordLength) {
    return "it is " + std::to_string(length) + " bytes long, not a whole number of records of " +
           std::to_string(recordLength) + " bytes";
  }

  // Where the run meets a file: the run check, or the run's set-up (after a sound check).
  enum class Stage { Check, SetUp };
  struct Case {
    const char* name;
    std::string file;  // in the suite folder
    std::size_t recordLength;
    Stage stage;
    // The refusal for a file of `length` bytes, and its title.
    std::function<std::string(std::size_t length)> refusal;
    std::string title;
    long long participant = 0;  // a single-individual run of participant 1 when 1
  };

  // Each stray-byte copy of the case's file refused at its stage with the one message and
  // nothing written; the sound file runs.
  void expectRefused(const Case& c) {
    const std::string sound = suite.read(c.file);
    ASSERT_FALSE(sound.empty());
    ASSERT_EQ(sound.size() % c.recordLength, 0u);
    const int iteration = c.participant != 0 ? 1 : 0;
    for (const plat::testing::StrayBytes& stray : plat::testing::kStrayBytes) {
      SCOPED_TRACE(std::string(c.name) + ", " + stray.name);
      const std::string damaged = plat::testing::WithStrayBytes(sound, stray);
      if (c.stage == Stage::SetUp) {
        suite.write(c.file, sound);
        ui.clearCalls();
        ASSERT_EQ(check(c.participant, iteration), 0) << lastMessage();
      }
      suite.write(c.file, damaged);
      const FolderContents before = ReadFolderContents(suite.path());
      ui.clearCalls();
      EXPECT_EQ(c.stage == Stage::Check ? check(c.participant, iteration) : analyse(c.participant, iteration), 1);
      // The refusal ends what was said (a run's set-up may have told what it read before).
      const std::vector<std::string> texts = tolv10::testing::messageTexts(ui);
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts.back(), c.refusal(damaged.size()));
      EXPECT_EQ(std::count(texts.begin(), texts.end(), texts.back()), 1);
      if (c.stage == Stage::Check) {
        EXPECT_EQ(texts.size(), 1u);
      }
      EXPECT_EQ(ui.messages().back().title, c.title);
      EXPECT_EQ(ChangedFiles(before, ReadFolderContents(suite.path())), "");
    }
    suite.write(c.file, sound);
    ui.clearCalls();
    EXPECT_EQ(run(c.participant, iteration), 0) << lastMessage();
  }
};

// The water series of two years of 0.5 ppm a day: the check refuses it, and the run's
// set-up a series damaged after a sound check.
TEST_F(DamagedRecords, AWaterSeriesThatIsNotWholeDaysIsRefused) {
  writeResidueFile(true);
  writeWaterSeries(0.5f);
  const std::string tail = " Convert the PRZM-EXAMS series again or choose another water residue file. Can't continue.";
  for (const Stage stage : {Stage::Check, Stage::SetUp})
    expectRefused({"w.PE2", "w.PE2", 4, stage,
                   [&](std::size_t n) { return "File " + onDisk("w.PE2") + " is damaged: " + fault(n, 4) + "." + tail; },
                   stage == Stage::Check ? kRunCheckTitle : kRunTitle});
}

// The commodity and food-form tables that the support file names, read at the run's set-up.
TEST_F(DamagedRecords, ACommodityTableThatIsNotWholeRecordsStopsTheRunsSetUp) {
  writeResidueFile(false);
  for (const auto& [key, length] : {std::pair{1, 62}, std::pair{2, 6}}) {
    const std::string name = state.support.g_Flx[static_cast<std::size_t>(key)];
    expectRefused({name.c_str(), name, static_cast<std::size_t>(length), Stage::SetUp,
                   [&](std::size_t n) {
                     return "File " + plat::filePart(onDisk(name)) + " is damaged: " +
                            fault(n, static_cast<std::size_t>(length)) +
                            ". Restore the shipped support data file. Can't continue.";
                   },
                   "Tolvane support file error"});
  }
}

// A dietary matching file (780-byte records by participant number), and the participant
// look-up file that leads a matched number to its participant's days.
TEST_F(DamagedRecords, AMatchingOrLookUpFileThatIsNotWholeRecordsStopsTheRun) {
  writeResidueFile(false);
  ASSERT_TRUE(testing::writeMatchingFile(suite.file("match.DMFN"), suite.summary().aggregate.lastParticipantId, 1));
  w.chkDMF = 1;
  w.txtDMF = suite.file("match.DMFN");
  for (const Stage stage : {Stage::Check, Stage::SetUp})
    expectRefused({"match.DMFN", "match.DMFN", kMatchingRecordLength, stage,
                   [&](std::size_t n) {
                     return "File " + suite.file("match.DMFN") + " is damaged: " + fault(n, kMatchingRecordLength) +
                            ". Make the dietary matching file again or choose another one." +
                            (stage == Stage::SetUp ? " Can't continue." : "");
                   },
                   stage == Stage::Check ? kRunCheckTitle : ""});
  const std::string lookup = state.support.g_Flx[3];
  const auto lookupRefusal = [&](std::size_t n) {
    return "The participant look-up file " + plat::filePart(onDisk(lookup)) + " is damaged: " +
           fault(n, kParticipantLookupRecordLength) +
           ". Restore the shipped participant look-up file. Can't continue.";
  };
  expectRefused({"the look-up file of a matched run", lookup, kParticipantLookupRecordLength, Stage::SetUp,
                 lookupRefusal, kAnalysisTitle});
  w.chkDMF = 0;
  expectRefused({"the look-up file of a single-individual run", lookup, kParticipantLookupRecordLength, Stage::SetUp,
                 lookupRefusal, kIndividualTitle, 1});
}

// The value file of the run's distribution files, written by the check and read back by the
// run's set-up.
TEST_F(DamagedRecords, ADistributionValueFileThatIsNotWholeValuesStopsTheRunsSetUp) {
  residential();
  ASSERT_EQ(check(), 0) << lastMessage();
  ASSERT_TRUE(suite.exists(kEdfValueFileName));
  expectRefused({kEdfValueFileName, kEdfValueFileName, 4, Stage::SetUp,
                 [&](std::size_t n) {
                   return std::string("The distribution value file ") + kEdfValueFileName + " is damaged: " +
                          fault(n, 4) + ". Check the run parameters again and start the analysis anew.";
                 },
                 kRunTitle});
}

// The summary of a converted water residue file pair shows no value of a .PE2 that is not
// a whole number of days.
TEST_F(DamagedRecords, TheSummaryOfAWaterSeriesThatIsNotWholeDaysIsRefused) {
  writeWaterSeries(0.5f);
  const std::string sound = suite.read("w.PE2");
  for (const plat::testing::StrayBytes& stray : plat::testing::kStrayBytes) {
    SCOPED_TRACE(stray.name);
    const std::string damaged = plat::testing::WithStrayBytes(sound, stray);
    suite.write("w.PE2", damaged);
    const FolderContents before = ReadFolderContents(suite.path());
    ui.clearCalls();
    std::string pe1 = suite.file("w.PE1");
    ShowPrzmExamsSummary(pe1, suite.path(), ui);
    EXPECT_EQ(tolv10::testing::messageTexts(ui),
              std::vector<std::string>{"File " + suite.file("w.PE2") + " is damaged: " + fault(damaged.size(), 4) +
                                       ". Convert the PRZM-EXAMS series again."});
    EXPECT_EQ(ui.lastShownText(), nullptr);
    EXPECT_EQ(ChangedFiles(before, ReadFolderContents(suite.path())), "");
  }
  suite.write("w.PE2", sound);
  ui.clearCalls();
  std::string pe1 = suite.file("w.PE1");
  ShowPrzmExamsSummary(pe1, suite.path(), ui);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_NE(ui.lastShownText(), nullptr);
}

// The summary of a water residue file pair whose .PE2 holds fewer days than the years of the
// .PE1 (empty, one year of two, a day short) shows no value: a day past the end of the file
// would read as a residue of 0 that the file does not hold.  The run refuses the same file.
TEST_F(DamagedRecords, TheSummaryOfAWaterSeriesShorterThanItsYearsIsRefused) {
  writeWaterSeries(0.5f);
  const std::string sound = suite.read("w.PE2");
  for (const std::size_t days : {0, 365, 729}) {
    SCOPED_TRACE(days);
    suite.write("w.PE2", sound.substr(0, 4 * days));
    const FolderContents before = ReadFolderContents(suite.path());
    ui.clearCalls();
    std::string pe1 = suite.file("w.PE1");
    ShowPrzmExamsSummary(pe1, suite.path(), ui);
    EXPECT_EQ(tolv10::testing::messageTexts(ui),
              std::vector<std::string>{"The years 2001 to 2002 of " + suite.file("w.PE1") +
                                       " need 730 days of water residues, but the water residue file " +
                                       suite.file("w.PE2") + " holds " + std::to_string(days) +
                                       ". Convert the PRZM-EXAMS series again."});
    EXPECT_EQ(ui.messages().back().title, "Advanced Water Module");
    EXPECT_EQ(ui.lastShownText(), nullptr);
    EXPECT_EQ(ChangedFiles(before, ReadFolderContents(suite.path())), "");
  }
}

}  // namespace
}  // namespace tolv10
