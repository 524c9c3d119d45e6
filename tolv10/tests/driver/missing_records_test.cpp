// A treatment scenario of the generated residential set that names a record its route's
// library no longer holds: a record the library manager's Delete emptied, or one beyond the
// end of a library cut short at a record.  The run check refuses it before anything is
// written, naming the scenario file, the route, the record and the library, where the run
// took the record as none and gave 0 for it without a word (another library of the run
// with higher record numbers hid it from the check).  The sound set, whose professional
// files give the applicator the record 0 (none), runs before and after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "shelver10/tests/manager_fixture.h"
#include "testing/stray_bytes.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

using plat::testing::ChangedFiles;
using plat::testing::FolderContents;
using plat::testing::ReadFolderContents;

class MissingRecords : public testing::GeneratedRun<> {
 protected:
  void SetUp() override {
    GeneratedRun::SetUp();
    residential();
  }
  std::string inSet(const std::string& name) const { return scenarioSet.folder + name; }
  std::string read(const std::string& path) const {
    std::string text;
    EXPECT_TRUE(plat::readWholeFile(path, text)) << path;
    return text;
  }
  // The check refuses with `expected` alone and writes nothing.
  void refused(const std::string& expected) {
    const FolderContents before = ReadFolderContents(suite.path());
    ui.clearCalls();
    EXPECT_EQ(check(), 1);
    EXPECT_EQ(testing::messageTexts(ui), std::vector<std::string>{expected});
    if (!ui.messages().empty()) EXPECT_EQ(ui.messages().back().title, "Reading AGX file");
    EXPECT_EQ(ChangedFiles(before, ReadFolderContents(suite.path())), "");
  }
  std::string refusal(const std::string& file, const std::string& route, const std::string& record,
                      const std::string& kind, const std::string& library, int number) const {
    const std::string n = " " + std::to_string(number);
    return "In AGX file " + inSet(file) + ", " + route + ", the " + record + n + " is not a record of the route's " +
           kind + " library " + library + ", which holds no record" + n +
           " (a record deleted from the library, or beyond the end of a library cut short): a run would take it as "
           "no record and give 0 for it. Can't continue.";
  }
};

// Residue record 12 of the set's residue library, which LAWN.AGX's dermal residue scenario
// gives the days 15 to 29, deleted in the library manager and the library saved.
TEST_F(MissingRecords, ARecordTheLibraryManagerDeletedStopsTheCheck) {
  ASSERT_EQ(run(), 0) << lastMessage();
  const std::string library = inSet(sampledata::kScenarioResidueLibrary);
  const std::string sound = read(library);

  shelver10::testing::Manager shelver;
  shelver.m.mnuResidue_Click();
  shelver.ui.answerFile(library);
  shelver.m.mnuOpenSubset_Click();
  ASSERT_EQ(shelver.s.LibraryOpen, 1);
  shelver.select(12);
  ASSERT_EQ(shelver.f.SelectedRecord, 12);
  shelver.ui.answerMessage(plat::Answer::Yes);
  shelver.m.cmdDelete_Click();
  ASSERT_FALSE(shelver.s.lib.inUse(12));
  shelver.m.mnuSave_Click();
  ASSERT_EQ(shelver.s.LibrarySaved, 1);
  ASSERT_EQ(read(library).find("\r\n12,"), std::string::npos);

  refused(refusal("LAWN.AGX", "route 2 (Dermal)", "residue record", "residue", sampledata::kScenarioResidueLibrary, 12));
  ASSERT_TRUE(plat::writeFileAtomic(library, sound));
  ui.clearCalls();
  EXPECT_EQ(run(), 0) << lastMessage();
}

// The set's contact library cut after record 15: LAWN.AGX's inhalation route names record
// 20 in its second contact period, which the time library of other files (records 21 and
// 22) kept within the run's highest contact record.
TEST_F(MissingRecords, ARecordBeyondTheEndOfALibraryCutShortStopsTheCheck) {
  const std::string library = inSet(sampledata::kScenarioContactLibrary);
  const std::string sound = read(library);
  const std::size_t at = sound.find("\r\n18,");
  ASSERT_NE(at, std::string::npos);
  ASSERT_TRUE(plat::writeFileAtomic(library, sound.substr(0, at + 2)));

  refused(refusal("LAWN.AGX", "route 1 (Inhalation)", "contact record", "contact", sampledata::kScenarioContactLibrary,
                  20));
  ASSERT_TRUE(plat::writeFileAtomic(library, sound));
  ui.clearCalls();
  EXPECT_EQ(check(), 0) << lastMessage();
}

}  // namespace
}  // namespace tolv10
