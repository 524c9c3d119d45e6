// The library window keeps one layout in every state the user brings it to.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "testing/window_checks.h"
#include "shelver10/tests/window_fixture.h"

namespace {

using namespace shelver10;
using shelver10::testing::Window;
namespace qtest = plat::qt::test;

// A library opened, a record's entry panel shown (a constant; a normal distribution, a
// product, a binary choice and an either-or index, whose captions are long, aligned with
// blanks or of two lines; then a cumulative table) and put away, of either kind of library: the panel takes its room from the grid, so the window
// neither grows when it shows nor keeps an empty band when it goes, the frames under it stay
// where they were, the window fits the screen and its texts show whole.
TEST(WindowLayout, TheEntryPanelNeitherGrowsTheWindowNorMovesTheFramesUnderIt) {
  for (int kind : {library::kContact, library::kResidue}) {
    SCOPED_TRACE(kind);
    Window t;
    if (kind == library::kResidue) t.w->mnuResidue_Click();
    t.w->show();
    // The grid gives its lower rows to the panel: only its own height may change.
    const qtest::WindowLayout first = qtest::without(qtest::layoutOf(*t.w), *t.w->grdLib);
    const auto choose = [&](const QString& type) {
      for (int i = 0; i < t.w->cmbDistType->count(); ++i)
        if (t.w->cmbDistType->itemText(i).startsWith(type)) ASSERT_TRUE(t.w->cmbDistType->setListIndex(i));
    };
    const std::vector<qtest::WindowState> states = {
        {"a library open", [&] { t.open({1, 2}); }},
        {"the panel of a constant",
         [&] {
           t.click(1);
           ASSERT_FALSE(t.w->fraDataEntry->isHidden());
         }},
        {"the panel of a normal distribution (a long caption)", [&] { choose("4 "); }},
        {"the panel of a product (captions aligned with blanks)", [&] { choose("8 "); }},
        {"the panel of a binary choice (a caption of two lines)", [&] { choose("12 "); }},
        {"the panel of an either-or index (a caption of two lines)", [&] { choose("14 "); }},
        {"the panel of a cumulative table",
         [&] {
           ASSERT_TRUE(t.w->cmbDistType->setListIndex(7));
           ASSERT_FALSE(t.w->grdCumDist->isHidden());
         }},
        {"the panel put away",
         [&] {
           t.ui.answerMessage(plat::Answer::Yes);
           t.w->cmdCancel_Click();
           ASSERT_TRUE(t.w->fraDataEntry->isHidden());
         }},
    };
    EXPECT_EQ(qtest::walkStates(*t.w, first, states), "");
  }
}

}  // namespace
