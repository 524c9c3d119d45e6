// The libraries the suite ships (tools/sampledata, as tools/assemble-suite.sh puts them into a
// suite folder) through the library manager's Open and Append: each opens without a message
// and every text of its records shows whole in the grid; the scenario editor's build of the
// manager opens every subset.
#include <gtest/gtest.h>

#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "shelver10/core/libfile.h"
#include "shelver10/tests/manager_fixture.h"
#include "shelver10/tests/window_fixture.h"
#include "testing/shipped_suite.h"
#include "testing/window_checks.h"

namespace {

using namespace shelver10;

using plat::testing::firstMessage;

TEST(ShippedLibraries, EachOpensWithoutAMessageAndShowsWhole) {
  const plat::testing::ShippedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  const std::vector<std::string> files = suite.files({"MCN", "SCN", "MRS", "SRS"});
  ASSERT_EQ(files.size(), 9u);  // two masters, their subsets beside them and in work/, the set's three
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    shelver10::testing::Window t;
    const std::string extension = plat::upper(plat::extensionOf(path));
    if (extension == ".MRS" || extension == ".SRS") t.w->mnuResidue_Click();
    t.ui.answerFile(path);
    if (extension == ".MCN" || extension == ".MRS") t.w->mnuOpenMaster_Click();
    else t.w->mnuOpenSubset_Click();
    EXPECT_EQ(firstMessage(t.ui), "");
    ASSERT_EQ(t.s.LibraryOpen, 1);
    EXPECT_GT(t.s.lib.HighestRecord, 0);
    EXPECT_EQ(plat::qt::test::problemsOf({&t.w.get()}), "");
    if (extension != ".MCN") continue;
    // The old files of the Append menu, onto the contact master.
    for (const std::string& old : {suite.summary.oldContact, suite.summary.oldCumulative}) {
      SCOPED_TRACE(old);
      const int highest = t.s.lib.HighestRecord;
      t.ui.answerFile(suite.summary.folder + "/" + old);
      if (old == suite.summary.oldContact) t.w->manager.mnuAppendContact_Click();
      else t.w->manager.mnuAppendCumDist_Click();
      EXPECT_EQ(firstMessage(t.ui), "");
      EXPECT_GT(t.s.lib.HighestRecord, highest);
    }
  }
}

// The scenario editor's build (types 0 to 14) reads every shipped subset: the route screen's
// Edit Lib opens the route's library with it.
TEST(ShippedLibraries, TheEditorsBuildReadsEverySubset) {
  const plat::testing::ShippedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  for (const std::string& path : suite.files({"SCN", "SRS"})) {
    SCOPED_TRACE(path);
    shelver10::testing::FakeHost host;
    host.folder = plat::folderPart(path);
    ShelverState s(hostedProfile(), &host);
    InitLibraryTables(s);
    applyKind(s, plat::upper(plat::extensionOf(path)) == ".SRS" ? library::kResidue : library::kContact);
    s.lib.FileType = library::kSubsetFile;
    plat::ScriptedUi ui;
    std::string name = plat::filePart(path);
    EXPECT_EQ(ReadLibraryFile(s, ui, name, 0).status, 0);
    EXPECT_EQ(firstMessage(ui), "");
  }
}

}  // namespace
