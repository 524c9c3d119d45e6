// The residential scenario set over a folder that holds one already: a file a user edited
// stays, a file that an earlier generator wrote and this one writes otherwise is replaced
// (the contact library with records of types 15 and 16, which the scenario editor refuses).
#include <gtest/gtest.h>

#include "platform/core/textio.h"
#include "tools/sampledata/libraries.h"
#include "tools/sampledata/scenario_set.h"
#include "tools/sampledata/tests/test_support.h"

namespace {

using namespace sdtest;

TEST(ScenarioSet, AnEarlierGeneratorsFileIsReplacedAndAnEditedOneKept) {
  TempFolder dir("set");
  sampledata::Options o;
  o.scenarioSubfolder = "set";
  std::string error;
  sampledata::ScenarioSetSummary summary;
  ASSERT_TRUE(sampledata::writeScenarioSet(o, dir.path(), &error, &summary)) << error;
  const std::string library = summary.folder + sampledata::kScenarioContactLibrary;
  const std::string current = readFile(library);
  // What the generator wrote before (its records 16 and 17 of types 15 and 16).
  const std::string earlier = sampledata::contactMasterSubset(
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 20}, "Contact library of the residential scenario set.");
  ASSERT_NE(earlier, current);
  ASSERT_NE(earlier.find("\r\n17,16,"), std::string::npos);
  EXPECT_EQ(current.find("\r\n16,15,"), std::string::npos);

  ASSERT_TRUE(plat::writeFileAtomic(library, earlier));
  ASSERT_TRUE(plat::writeFileAtomic(summary.folder + "LAWN.AGX", "edited"));
  ASSERT_TRUE(sampledata::writeScenarioSet(o, dir.path(), &error)) << error;
  EXPECT_EQ(readFile(library), current);
  EXPECT_EQ(readFile(summary.folder + "LAWN.AGX"), "edited");
  // An edited library stays too.
  ASSERT_TRUE(plat::writeFileAtomic(library, earlier + "\r\n"));
  ASSERT_TRUE(sampledata::writeScenarioSet(o, dir.path(), &error)) << error;
  EXPECT_EQ(readFile(library), earlier + "\r\n");
}

}  // namespace
