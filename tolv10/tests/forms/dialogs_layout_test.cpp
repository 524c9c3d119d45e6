// The AGM editor, the CEC set-up and the advanced water window keep one layout in every
// state the user brings them to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/scripted_ui.h"
#include "platform/qt/controls.h"
#include "testing/window_checks.h"
#include "tolv10/forms/frmAGM.h"
#include "tolv10/forms/frmAdvWater.h"
#include "tolv10/forms/frmCEC.h"
#include "tolv10/tests/agm_testing.h"
#include "tolv10/tests/analysis_window.h"

namespace tolv10 {
namespace {

namespace qtest = plat::qt::test;

struct DialogsLayout : testing::AnalysisWindow {};

// The AGM editor with a list opened from the working folder and from a folder of about 200
// characters, and a new list made there, each closed again: the file's name takes the
// instructions' place and never widens the window; the grid and the notes stay put.  The name
// shows in the row's room up to the file's date: the whole path where it fits, else cut in
// its folder, always ending with the list's own name.
TEST_F(DialogsLayout, TheAgmEditorKeepsItsLayoutWithAFileOpenAndClosed) {
  frmAGM& g = *app.frmAGM;
  const std::string longFolder = std::string(70, 'a') + ".v1 2/" + std::string(70, 'b') + " c.d/";
  for (const std::string& folder : {std::string(), longFolder}) {
    work.write(folder + "a.AGX", testing::agxText());
    work.write(folder + "list.AGM", testing::agmText({{"a.AGX", ""}}));
  }
  const auto showsName = [&](const std::string& path) {
    EXPECT_EQ(plat::qt::controlText(g.lblFileName2), path);
    EXPECT_EQ(qtest::shownPathProblem(*g.lblFileName2), "");
  };
  const auto open = [&](const std::string& path) {
    ui.answerFile(path);
    g.mnuOpen_Click();
    ASSERT_EQ(g.FileOpen, 1);
    showsName(path);
  };
  const auto close = [&] {
    ui.answerMessage(plat::Answer::No);
    g.mnuClose_Click();
    ASSERT_EQ(g.FileOpen, 0);
  };
  EXPECT_EQ(qtest::walkStates(g, qtest::layoutOf(g),
                              {{"a file opened in the working folder", [&] { open(work / "list.AGM"); }},
                               {"that file closed", close},
                               {"a file opened in a long folder", [&] { open(work / (longFolder + "list.AGM")); }},
                               {"that file closed", close},
                               {"a new file in the long folder",
                                [&] {
                                  ui.answerFile(work / (longFolder + "new.AGM"));
                                  g.mnuNew_Click();
                                  ASSERT_EQ(g.FileOpen, 1);
                                  showsName(work / (longFolder + "new.AGM"));
                                }},
                               {"the file closed", close}}),
            "");
}

// The CEC set-up with either kind of bounds (each with its own warning) and the advanced
// water window with its file's box ticked (a file chosen) and cleared.
TEST_F(DialogsLayout, TheCecSetUpAndTheWaterWindowKeepTheirLayouts) {
  frmCEC& c = *app.frmCEC;
  EXPECT_EQ(qtest::walkStates(c, qtest::layoutOf(c),
                              {{"exposure bounds", [&] { c.optExpBounds->setValue(true); }},
                               {"percentile bounds", [&] { c.optPctlBounds->setValue(true); }}}),
            "");
  frmAdvWater& w = *app.frmAdvWater;
  work.write("w.PE2", std::string(1460, '\0'));
  EXPECT_EQ(qtest::walkStates(
                w, qtest::layoutOf(w),
                {{"a water file chosen",
                  [&] {
                    ui.answerFile(
                        work.write("w.PE1", "/x.csv\r\n 2001          2001 \r\n01-01-2020/00:00:00\r\n\"\"\r\n"));
                    w.chkPEWaterRes->setValue(1);
                    ASSERT_FALSE(w.cmdShowPRZM->isHidden());
                  }},
                 {"the box cleared", [&] { w.chkPEWaterRes->setValue(0); }}}),
            "");
}

}  // namespace
}  // namespace tolv10
