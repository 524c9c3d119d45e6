// A suite folder that an earlier generator wrote (tests/data/earlier_generator holds the
// files earlier generators wrote that this one writes otherwise, byte for byte as they
// wrote them, one folder for each): a second run replaces each of them, unchanged, by the
// current file, and keeps one a user edited.  A scenario is only replaced beside the
// current library its records come from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/paths.h"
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
  const char* file;  // in the generator's folder of tests/data/earlier_generator
};
struct Generator {
  const char* folder;  // below tests/data/earlier_generator
  std::vector<Earlier> files;
};
const Generator kGenerators[] = {
    // Types 15 and 16 in the set's contact library, contact and residue indices of 0.
    {"",
     {{"contact.mcn", "contact.mcn"},
      {"residue.mrs", "residue.mrs"},
      {"residue.srs", "residue.srs"},
      {"work/residue.srs", "residue.srs"},
      {"work/sample.agx", "sample.agx"},
      {"work/rescont.scn", "rescont.scn"},
      {"work/WEEDS.AGX", "WEEDS.AGX"},
      {"work/GARDEN.AGX", "GARDEN.AGX"}}},
    // Scenarios that the scenario editor stores otherwise: regional household percentages
    // beside a national one, a first through day after the application day, a dermal
    // normalisation flag of 2, schedule lists naming every schedule.
    {"before_editor_form/",
     {{"work/sample.agx", "sample.agx"},
      {"work/LAWN.AGX", "LAWN.AGX"},
      {"work/LAWNFEED.AGX", "LAWNFEED.AGX"},
      {"work/WEEDS.AGX", "WEEDS.AGX"},
      {"work/FOGGER.AGX", "FOGGER.AGX"},
      {"work/PETS.AGX", "PETS.AGX"},
      {"work/ANTS.AGX", "ANTS.AGX"},
      {"work/ROACHES.AGX", "ROACHES.AGX"},
      {"work/GARDEN.AGX", "GARDEN.AGX"},
      {"work/TRIM.AGX", "TRIM.AGX"},
      {"work/SEALER.AGX", "SEALER.AGX"},
      {"work/DECK.AGX", "DECK.AGX"},
      {"work/DECKWASH.AGX", "DECKWASH.AGX"}}},
};

TEST(EarlierGenerator, ItsUnchangedFilesAreReplacedAndEditedOnesKept) {
  TempFolder fresh("fresh");
  writeSuite(fresh);
  for (const Generator& g : kGenerators) {
    for (bool edited : {false, true}) {
      SCOPED_TRACE(std::string(g.folder) + (edited ? " edited" : " unchanged"));
      TempFolder dir("earlier");
      writeSuite(dir);
      for (const Earlier& e : g.files) {
        const std::string earlier = readFile(kEarlier + g.folder + e.file);
        ASSERT_FALSE(earlier.empty()) << e.file;
        ASSERT_NE(earlier, readFile(fresh / e.path)) << e.path << " is written as before";
        ASSERT_TRUE(plat::writeFileAtomic(dir / e.path, edited ? earlier + "\r\n" : earlier));
      }
      writeSuite(dir);
      for (const Earlier& e : g.files) {
        const std::string earlier = readFile(kEarlier + g.folder + e.file);
        EXPECT_EQ(readFile(dir / e.path), edited ? earlier + "\r\n" : readFile(fresh / e.path)) << e.path;
      }
    }
  }
}

// An earlier scenario beside a library the user edited stays as it is: the current one
// names records that library may lack.
TEST(EarlierGenerator, AScenarioBesideAnEditedLibraryIsKept) {
  struct Case {
    const char* library;
    std::vector<std::string> scenarios;  // below tests/data/earlier_generator
  };
  const Case cases[] = {
      {"work/rescont.scn", {"WEEDS.AGX", "GARDEN.AGX", "before_editor_form/LAWN.AGX", "before_editor_form/DECK.AGX"}},
      {"work/residue.srs", {"sample.agx"}},
      {"work/residue.srs", {"before_editor_form/sample.agx"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    TempFolder dir("earlier");
    writeSuite(dir);
    const std::string library = readFile(dir / c.library) + "\r\n";
    ASSERT_TRUE(plat::writeFileAtomic(dir / c.library, library));
    const auto inSuite = [&](const std::string& name) { return dir / ("work/" + plat::filePart(name)); };
    for (const std::string& name : c.scenarios)
      ASSERT_TRUE(plat::writeFileAtomic(inSuite(name), readFile(kEarlier + name)));
    writeSuite(dir);
    EXPECT_EQ(readFile(dir / c.library), library);
    for (const std::string& name : c.scenarios) EXPECT_EQ(readFile(inSuite(name)), readFile(kEarlier + name)) << name;
  }
}

}  // namespace
