// The scenarios the suite ships (tools/sampledata, as tools/assemble-suite.sh puts them into a
// suite folder) in the scenario editor: File Open, each route's screen with its library
// grids and the annotated listing go through without a message, and every
// text of the route screen shows whole; each route screen stores every residue scenario and
// contact table it holds and exits without a message, and Save As after the schedule
// editors, the route screens and the hand-to-mouth window writes the file as shipped; the
// editor imports every shipped subset library.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "skedit10/core/route_library.h"
#include "skedit10/forms/frmContact.h"
#include "skedit10/tests/window_walk.h"
#include "testing/shipped_suite.h"
#include "testing/window_checks.h"

namespace {

using plat::testing::firstMessage;

TEST(ShippedScenarios, EachOpensWithItsRouteScreensWithoutAMessage) {
  const plat::testing::ShippedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  const std::vector<std::string> files = suite.files({"AGX"});
  ASSERT_EQ(files.size(), 13u);  // the sample scenario and the scenario set's twelve
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    skedit10test::MainWindowFixture t;
    t.w.show();
    t.ui.answerFile(path);
    t.w.mnuOpen->trigger();
    ASSERT_EQ(t.st.Session.FileOpen, 1);
    EXPECT_EQ(firstMessage(t.ui), "");
    const agx::AgxScenario& sc = t.st.Scenario;
    QAction* const routeMenus[] = {nullptr, t.w.mnuInhalation, t.w.mnuDermal, t.w.mnuOral};
    for (int r = 1; r <= agx::kRouteCount; ++r) {
      if (sc.RouteIncluded[r] == 0) continue;
      SCOPED_TRACE(r);
      routeMenus[r]->trigger();
      skedit10::frmContact* screen = t.w.contact.ifLoaded();
      ASSERT_NE(screen, nullptr);
      ASSERT_TRUE(screen->isVisible());
      EXPECT_EQ(firstMessage(t.ui), "");
      // Both library grids hold the route's libraries, every text whole.
      EXPECT_GT(t.st.Libraries.Contact.LoadedCount, 0);
      EXPECT_GT(t.st.Libraries.Residue.LoadedCount, 0);
      EXPECT_GT(screen->grdContactLib->rows(), 1);
      EXPECT_GT(screen->grdExposLib->rows(), 1);
      EXPECT_EQ(plat::qt::test::problemsOf({screen}), "");
      // Put away without a store, as Cancel does once its question is answered.
      screen->clearScreen();
      screen->hide();
    }
    // The annotated listing imports the libraries of every route once more.
    t.w.mnuScreen->trigger();
    EXPECT_EQ(firstMessage(t.ui), "");
    EXPECT_EQ(t.ui.calls().back().kind, plat::UiCall::Kind::ShowText);
  }
}

// A shipped scenario as a user goes through it and saves it (window_walk.h): every store
// passes its checks, the route's contact tables and applicator residue indices stored as
// the file holds them.  Save As under another name in the same folder then writes the
// shipped file byte for byte (the clock set to the generator's stamp): nothing the editor
// stores differs from what the file says.
TEST(ShippedScenarios, EachRouteScreenStoresWhatItHoldsAndSaveAsWritesTheFileAsShipped) {
  const plat::testing::ShippedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  const std::vector<std::string> files = suite.files({"AGX"});
  ASSERT_EQ(files.size(), 13u);
  const plat::FixedClock clock({2024, 6, 11, 9, 30, 0});  // the stamp the generator writes
  // One file (a refusal ends the file, not the test: every file is tried).
  const auto visit = [](const std::string& path) {
    skedit10test::MainWindowFixture t;
    t.w.show();
    t.ui.answerFile(path);
    t.w.mnuOpen->trigger();
    ASSERT_EQ(t.st.Session.FileOpen, 1);
    ASSERT_EQ(firstMessage(t.ui), "");
    const agx::AgxScenario opened = t.st.Scenario;
    skedit10test::StoreThroughEveryWindow(t);
    if (::testing::Test::HasFatalFailure()) return;
    for (int r = 1; r <= agx::kRouteCount; ++r) {
      if (opened.RouteIncluded[r] == 0) continue;
      SCOPED_TRACE("route " + std::to_string(r));
      const agx::RouteExposure& route = opened.Routes[r];
      const agx::RouteExposure& stored = t.st.Scenario.Routes[r];
      EXPECT_EQ(stored.WeekendSplit, route.WeekendSplit);
      for (int set = 1; set <= (route.WeekendSplit != 0 ? 2 : 1); ++set)
        EXPECT_TRUE(stored.ContactSets[set] == route.ContactSets[set]) << "contact set " << set;
      EXPECT_EQ(stored.ResidueScenarioCount, route.ResidueScenarioCount);
      for (int s = 1; s <= route.ResidueScenarioCount; ++s)
        EXPECT_EQ(stored.ResidueScenarios[s].ApplicatorResidueIndex, route.ResidueScenarios[s].ApplicatorResidueIndex)
            << "residue scenario " << s;
    }
    const std::string saved = plat::folderPart(path) + "saved again." + plat::filePart(path);
    t.ui.answerFile(saved);
    t.w.mnuSaveAs->trigger();
    ASSERT_EQ(firstMessage(t.ui), "Confirmation: File " + saved + " has been saved.");
    EXPECT_EQ(plat::testing::TempFolder::readPath(saved), plat::testing::TempFolder::readPath(path));
  };
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    visit(path);
  }
}

// Load Existing Lib of a route screen takes any subset library of its kind: each shipped one
// imports without a message.
TEST(ShippedScenarios, EveryShippedSubsetLibraryImports) {
  const plat::testing::ShippedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  const std::vector<std::string> files = suite.files({"SCN", "SRS"});
  ASSERT_EQ(files.size(), 7u);
  for (std::string path : files) {
    SCOPED_TRACE(path);
    skedit10test::MainWindowFixture t;
    skedit10::RouteLibraries libs;
    const int kind =
        plat::upper(plat::extensionOf(path)) == ".SCN" ? skedit10::kContactKind : skedit10::kResidueKind;
    EXPECT_EQ(skedit10::LoadRouteLibrary(t.st, t.ui, libs, nullptr, kind, path), 0);
    EXPECT_GT(libs.of(kind).LoadedCount, 0);
    EXPECT_EQ(firstMessage(t.ui), "");
  }
}

}  // namespace
