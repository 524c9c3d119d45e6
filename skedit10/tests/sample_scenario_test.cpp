// The sample scenario of the generated suite folder: it reads back without a message, its
// libraries import and hold every index it uses, and it writes back byte for byte.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "skedit10/core/route_library.h"
#include "skedit10/tests/editor_fixture.h"
#include "tools/sampledata/sampledata.h"

namespace {

TEST(SampleScenario, ReadsBackWithItsLibrariesAndWritesBackByteForByte) {
  skedit10test::Editor e;
  sampledata::Options o;
  o.participants = 10;
  o.aggregate = true;
  sampledata::Summary summary;
  std::string error;
  ASSERT_TRUE(sampledata::generate(o, e.dir.path(), &error, &summary)) << error;
  // Set before the read and the library loads, because the scenario names its libraries without a
  // folder.
  e.st.Session.WorkingFolder = summary.scenarioFolder;
  const std::string path = summary.scenarioFolder + summary.sampleScenario;
  int status = 0;
  skedit10::ReadAGXScenario(e.st, e.ui, path, 0, status);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(e.ui.calls().empty());
  const agx::AgxScenario& sc = e.st.Scenario;

  for (int r : {1, 2}) {
    ASSERT_NE(sc.RouteIncluded[r], 0);
    skedit10::RouteLibraries libs;
    // The loader gets copies, so whatever it does to the names can't reach the scenario that is
    // written back below.
    std::string contact = sc.Routes[r].ContactLibraryPath, residue = sc.Routes[r].ResidueLibraryPath;
    EXPECT_EQ(contact, summary.contactSubset);  // bare names in the working folder
    ASSERT_EQ(skedit10::LoadRouteLibrary(e.st, e.ui, libs, nullptr, skedit10::kContactKind, contact), 0);
    ASSERT_EQ(skedit10::LoadRouteLibrary(e.st, e.ui, libs, nullptr, skedit10::kResidueKind, residue), 0);
    // Index 0 means no record and passes. The range test comes before the lookup, so an index of
    // 1001 or -3 fails without touching RowOfIndex.
    auto hasContact = [&](int i) { return i == 0 || (i > 0 && i <= 1000 && libs.Contact.RowOfIndex[i] != 0); };
    auto hasResidue = [&](int i) { return i == 0 || (i > 0 && i <= 1000 && libs.Residue.RowOfIndex[i] != 0); };
    const agx::RouteExposure& route = sc.Routes[r];
    // The second contact set, for weekends, counts only when the route splits the week.
    for (int set = 1; set <= (route.WeekendSplit ? 2 : 1); ++set) {
      const agx::ContactAssignmentSet& c = route.ContactSets[set];
      for (int j = 1; j <= c.PeriodCount; ++j) {
        EXPECT_TRUE(hasContact(c.ApplicatorContactIndex[j])) << r;
        for (int p = 1; p <= agx::kPopulationCount; ++p) EXPECT_TRUE(hasContact(c.ContactIndex[p][j])) << r;
      }
    }
    for (int s = 1; s <= route.ResidueScenarioCount; ++s) {
      const agx::ResidueScenario& rs = route.ResidueScenarios[s];
      EXPECT_TRUE(hasResidue(rs.ApplicatorResidueIndex)) << r;
      // A degradation scenario is checked on its first residue index alone, whatever its
      // DayEntryCount; one by days with a count of 3 is checked on entries 1 to 3.
      const int entries = rs.ScenarioType == agx::kTypeDegradation ? 1 : rs.DayEntryCount;
      for (int i = 1; i <= entries; ++i) EXPECT_TRUE(hasResidue(rs.ResidueIndex[i])) << r;
    }
    // The hand-to-mouth indices belong to the scenario, not to a route, and refer to the dermal
    // route's contact library, so they are checked while that library is loaded.
    if (r == 2) {
      for (int p = 1; p <= agx::kPopulationCount; ++p) EXPECT_TRUE(hasContact(sc.HandToMouth[p].HtmContactIndex));
    }
  }
  EXPECT_TRUE(e.ui.calls().empty());

  // Must exist before the write: it fixes the time at the stamp the generator writes, without
  // which the files would differ.
  plat::FixedClock clock({2024, 6, 11, 9, 30, 0});
  int saveError = 0;
  skedit10::WriteAGXScenario(e.st, e.ui, e.path("again.agx"), saveError);
  ASSERT_EQ(saveError, 0);
  EXPECT_EQ(e.dir.read("again.agx"), plat::testing::TempFolder::readPath(path));
}

}  // namespace
