// A suite folder that an earlier generator wrote (tests/data/earlier_generator holds the
// files it wrote that this one writes otherwise, byte for byte as it wrote them): a second
// run replaces each of them, unchanged, by the current file, and keeps one a user edited.
// A scenario is only replaced beside the current library its records come from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/scenario_set.h"
#include "tools/sampledata/tests/test_support.h"

namespace {

using namespace sdtest;

const std::string kEarlier = SAMPLEDATA_TEST_DATA "/earlier_generator/";

// A suite folder as tools/assemble-suite.sh writes it (the scenario set in work/).
void writeSuite(const TempFolder& dir) {
  sampledata::Options o;
  o.participants = 5;
  o.aggregate = true;
  o.scenarios = true;
  sampledata::Summary s;
  std::string error;
  ASSERT_TRUE(sampledata::generate(o, dir.path(), &error, &s)) << error;
  ASSERT_TRUE(sampledata::writeScenarioSet(o, s.folder, &error)) << error;
}

struct Earlier {
  const char* path;  // in the suite folder
  const char* file;  // in tests/data/earlier_generator
};
const Earlier kFiles[] = {
    {"contact.mcn", "contact.mcn"},         {"residue.mrs", "residue.mrs"},
    {"residue.srs", "residue.srs"},         {"work/residue.srs", "residue.srs"},
    {"work/sample.agx", "sample.agx"},      {"work/rescont.scn", "rescont.scn"},
    {"work/WEEDS.AGX", "WEEDS.AGX"},        {"work/GARDEN.AGX", "GARDEN.AGX"},
};

TEST(EarlierGenerator, ItsUnchangedFilesAreReplacedAndEditedOnesKept) {
  TempFolder fresh("fresh");
  writeSuite(fresh);
  for (bool edited : {false, true}) {
    SCOPED_TRACE(edited ? "edited" : "unchanged");
    TempFolder dir("earlier");
    writeSuite(dir);
    for (const Earlier& e : kFiles) {
      const std::string earlier = readFile(kEarlier + e.file);
      ASSERT_FALSE(earlier.empty()) << e.file;
      ASSERT_NE(earlier, readFile(fresh / e.path)) << e.path << " is written as before";
      ASSERT_TRUE(plat::writeFileAtomic(dir / e.path, edited ? earlier + "\r\n" : earlier));
    }
    writeSuite(dir);
    for (const Earlier& e : kFiles) {
      const std::string earlier = readFile(kEarlier + e.file);
      EXPECT_EQ(readFile(dir / e.path), edited ? earlier + "\r\n" : readFile(fresh / e.path)) << e.path;
    }
  }
}

// An earlier scenario beside a library the user edited stays as it is: the current one
// names records that library may lack.
TEST(EarlierGenerator, AScenarioBesideAnEditedLibraryIsKept) {
  struct Case {
    const char* library;
    std::vector<const char*> scenarios;
  };
  const Case cases[] = {{"work/rescont.scn", {"WEEDS.AGX", "GARDEN.AGX"}}, {"work/residue.srs", {"sample.agx"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    TempFolder dir("earlier");
    writeSuite(dir);
    const std::string library = readFile(dir / c.library) + "\r\n";
    ASSERT_TRUE(plat::writeFileAtomic(dir / c.library, library));
    for (const char* name : c.scenarios)
      ASSERT_TRUE(plat::writeFileAtomic(dir / (std::string("work/") + name), readFile(kEarlier + name)));
    writeSuite(dir);
    EXPECT_EQ(readFile(dir / c.library), library);
    for (const char* name : c.scenarios)
      EXPECT_EQ(readFile(dir / (std::string("work/") + name)), readFile(kEarlier + name)) << name;
  }
}

}  // namespace
