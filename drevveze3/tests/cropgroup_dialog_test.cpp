// The crop-group dialogs of the older build (agency and older NH): captions and headings,
// the exclusion rules of both, and the commodity bound of the agency actions.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "drevveze3/core/profile.h"
#include "drevveze3/tests/older_suite.h"
#include "drevveze40/core/editor_cropgroups.h"
#include "drevveze40/core/startup.h"
#include "drevveze40/forms/editor_windows.h"
#include "drevveze40/forms/frmCropGroupNH.h"
#include "drevveze40/forms/frmResidueNH.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"
#include "testing/generated_suite.h"
#include "testing/widget_input.h"
#include "testing/window_checks.h"
#include "common/core/picture.h"
#include <QMenu>
#include <QAction>
#include <QPushButton>

namespace {

using drevveze40::DrevState;
using plat::Answer;

// Handling one event can post another, such as a layout request, so a few passes are made before
// geometry or focus is read.
void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Runs the real editor windows and crop-group dialog on a generated data set, with scripted
// answers in place of file pickers and message boxes. Tests that cover both databases call
// TearDown, replace the state and open again within one test.
class OlderCropGroupDialog : public ::testing::Test {
 protected:
  // The editor on the generated suite of the database, a new file open.
  void open(int database) {
    suite = std::make_unique<plat::testing::GeneratedSuite>(drev3test::olderSuite(database, 10), "drev3cg");
    ASSERT_TRUE(drev3test::startOlder(*suite, s, ui));
    // The scripted host is installed before any window exists, so dialogs opened later go through
    // it.
    modalScope = std::make_unique<plat::qt::ScopedModalHost>(modal);
    w = std::make_unique<drevveze40::EditorWindows>(s, ui, nullptr);
    w->showEditor();
    // The answer has to be queued before New asks for a file name. The same name serves both
    // databases.
    ui.answerFile(suite->dir.file("n.R98"));
    w->editorWindow().mnuNew_Click();
    ASSERT_EQ(s.FileOpen, 1);
    s.model.ChemicalName = "Chem";
    // Drops the calls made while opening, so each test counts its own messages from zero.
    ui.clearCalls();
  }
  // Also called in mid-test and before the first open, hence the test for a null w. The windows go
  // before the modal host they run under. Deferred deletions are sent explicitly because
  // processEvents does not carry them out.
  void TearDown() override {
    if (w) w->closeAllWindows();
    w.reset();
    modalScope.reset();
    for (int i = 0; i < 3; ++i) {
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  drevveze40::frmCropGroupNH& cg() { return w->cropGroupDialog(); }
  // The dialog row of a crop-group code.
  int rowOf(const std::string& code) const {
    // A label's position is its dialog row, counted from 0. The model numbers groups from 1, so
    // callers add 1 to get a group number.
    const auto& labels = s.profile.cropGroups->codeLabels;
    const auto it = std::find(labels.begin(), labels.end(), code);
    EXPECT_NE(it, labels.end()) << code;
    return static_cast<int>(it - labels.begin());
  }
  // Setting the value goes through the checkbox as a user's click would, so the exclusion rules
  // take effect.
  void tick(const std::string& code, int value = 1) { cg().chkCategory[rowOf(code)]->setValue(value); }
  std::set<std::string> ticked() const {
    std::set<std::string> out;
    const auto& labels = s.profile.cropGroups->codeLabels;
    for (int k = 0; k < static_cast<int>(labels.size()); ++k)
      if (w->cropGroupDialog().chkCategory[k]->value() == 1) out.insert(std::string(labels[static_cast<std::size_t>(k)]));
    return out;
  }

  // Members are destroyed in reverse order, so the windows go before the state, the scripted user
  // interface and the files they work on.
  std::unique_ptr<plat::testing::GeneratedSuite> suite;
  DrevState s;
  plat::ScriptedUi ui;
  plat::qt::ScriptedModalHost modal;
  std::unique_ptr<plat::qt::ScopedModalHost> modalScope;
  std::unique_ptr<drevveze40::EditorWindows> w;
};

TEST_F(OlderCropGroupDialog, CaptionsAndHeadingsOfBothDialogs) {
  for (int database : {0, 1}) {
    SCOPED_TRACE(database);
    TearDown();
    // The state is replaced only after TearDown has closed the windows, which hold a reference to
    // it.
    s = DrevState{};
    open(database);
    w->editorWindow().mnuCGAdd_Click();
    const int groups = database == 0 ? 38 : 72;
    ASSERT_EQ(s.model.CropGroupCount, groups);
    for (int g = 1; g <= groups; ++g) {
      const std::string& name = s.model.CropGroupName[static_cast<std::size_t>(g)];
      // The agency caption is the name from its sixth character, with trailing blanks kept. The NH
      // caption is what follows the first closing parenthesis, trimmed at both ends.
      const std::string expected = database == 0 ? name.substr(5) : plat::trim(name.substr(name.find(')') + 1));
      EXPECT_EQ(plat::qt::fromQ(cg().chkCategory[g - 1]->text()), expected) << g;
    }
    for (auto* l : {cg().lblheader2, cg().lblheader4, cg().lblheader5, cg().lblheader6}) EXPECT_FALSE(l->isHidden());
    EXPECT_EQ(cg().lblheader2->text(), "   Default");
    EXPECT_EQ(cg().lblheader4->text(), "   Residue");
    EXPECT_TRUE(cg().lblgreynote->isHidden());
    // Two columns: the agency dialog's left one has an empty line after its fifth row.
    settle();
    // Rows count from 0, so row 18 of the agency dialog and row 36 of the NH dialog are the first
    // of the right-hand column and must align with row 0.
    const int left = database == 0 ? 18 : 36;
    for (int k = 1; k < groups; ++k) {
      const QRect above = cg().chkCategory[k - 1]->geometry(), here = cg().chkCategory[k]->geometry();
      if (k == left) {
        EXPECT_GT(here.left(), above.right()) << k;
        EXPECT_EQ(here.top(), cg().chkCategory[0]->geometry().top());
      } else {
        EXPECT_EQ(here.left(), above.left()) << k;
        const int step = here.top() - above.top();
        // The gap follows row 4, so the step from row 4 to row 5 is the single one in the agency
        // dialog that may exceed one and a half row heights. The NH dialog has none.
        EXPECT_EQ(step > 1.5 * here.height(), database == 0 && k == 5) << k << ": " << step;
      }
    }
    // The dialog fits the smallest common laptop screen, its access keys once each.
    const auto problems = plat::qt::test::windowProblems(cg());
    // The message is evaluated only on failure, when the list is sure to have a first entry.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Switching the same dialog to Drop swaps the default-residue headings for the note about grey
    // groups.
    w->editorWindow().mnuCGDrop_Click();
    for (auto* l : {cg().lblheader2, cg().lblheader4, cg().lblheader5, cg().lblheader6}) EXPECT_TRUE(l->isHidden());
    EXPECT_FALSE(cg().lblgreynote->isHidden());
  }
}

// Each tick clears the groups that the ticked one excludes, so the outcome depends on the order.
// In the long NH case 13B clears 13, 13C clears 13B, 13D joins 13C, and 13F clears both. The next
// case starts with 13F and keeps it, since 13C does not exclude 13F. In the agency case 1B, 1C,
// 1A, the last tick clears 1B but leaves 1C.
TEST_F(OlderCropGroupDialog, ExclusionRulesOfBothDialogs) {
  struct Case {
    int database;
    std::vector<std::string> ticks;  // ticked in this order
    std::set<std::string> left;      // ticked afterwards
  };
  const Case cases[] = {
      {1, {"1A", "1C", "1"}, {"1"}},
      {1, {"3A"}, {"3A"}},
      {1, {"3", "3A"}, {"3A"}},
      {1, {"3A", "3B", "3"}, {"3"}},
      {1, {"12", "12C"}, {"12C"}},
      {1, {"13", "13B", "13C", "13D", "13F"}, {"13F"}},
      {1, {"13F", "13C"}, {"13F", "13C"}},
      {1, {"2", "11", "18", "80"}, {"2", "11", "18", "80"}},
      {0, {"1B", "1C", "1A"}, {"1A", "1C"}},
      {0, {"1B", "1D", "1A"}, {"1A", "1D"}},
      {0, {"6", "6A", "6C"}, {"6A", "6C"}},
      {0, {"6A", "6B", "6C"}, {"6B", "6C"}},
      {0, {"O", "M", "8", "20"}, {"O", "M", "8", "20"}},
  };
  // No database has this number, so the first case opens a suite. Later cases reuse it while the
  // database stays the same, which is why the cases are grouped by database.
  int loaded = -1;
  for (const Case& c : cases) {
    if (c.database != loaded) {
      TearDown();
      s = DrevState{};
      open(c.database);
      loaded = c.database;
    }
    // Add clears the ticks left by the case before.
    w->editorWindow().mnuCGAdd_Click();
    std::string trace;
    for (const auto& t : c.ticks) {
      trace += t + " ";
      tick(t);
    }
    SCOPED_TRACE(trace);
    EXPECT_EQ(ticked(), c.left);
    // Unchecked boxes have empty default boxes; the last ticked shows its default.
    for (const auto& t : c.ticks) {
      const std::string text = plat::qt::fromQ(cg().txtdefres[rowOf(t)]->text());
      // Defaults start at 0, so a ticked group shows ".000000"; one cleared by a later exclusion
      // has its text removed again.
      EXPECT_EQ(text, c.left.count(t) ? ".000000" : "") << t;
    }
  }
}

TEST_F(OlderCropGroupDialog, AgencyActionsStopAtTheCommodityScanCount) {
  open(0);
  // The bound is lowered after loading, which leaves the last 60 commodities outside the loops
  // while they still exist in the model.
  drevveze40::ResidueFileModel& m = s.model;
  // A support list whose CommodityCount lies below MaxCommodityIndex bounds the loops.
  s.CommodityScanCount = m.MaxCommodityIndex - 60;
  const int g = rowOf("O") + 1;
  std::vector<int> below, above;
  for (int n = 1; n <= m.MaxCommodityIndex; ++n) {
    // Slot 0 holds the number of groups and the group numbers follow it, so the search covers
    // slots 1 to row[0].
    const auto& row = m.ComCropGroups[static_cast<std::size_t>(n)];
    // Reaching the end of that range means the commodity is not in group O and belongs in neither
    // list.
    if (std::find(row.begin() + 1, row.begin() + 1 + row[0], g) == row.begin() + 1 + row[0]) continue;
    (n <= s.CommodityScanCount ? below : above).push_back(n);
  }
  // Both lists need members, or the loops over them below would pass without checking anything.
  ASSERT_FALSE(below.empty());
  ASSERT_FALSE(above.empty());
  // One residue above the bound is enough to bring up the question, although the action cannot
  // reach that commodity.
  m.ComResidue[above[0]] = 7;  // counted, never changed

  w->editorWindow().mnuCGAdd_Click();
  tick("O");
  cg().txtdefres[rowOf("O")]->setText("2");
  ui.answerMessage(plat::Answer::Yes);  // "Your choice!": a commodity above the bound has a residue
  cg().cmdcategoryok_Click();
  EXPECT_EQ(ui.messages().front().title, "Your choice!");
  for (int n : below) EXPECT_EQ(m.ComResidue[n], 2.0f) << n;
  for (int n : above) EXPECT_EQ(m.ComResidue[n], n == above[0] ? 7.0f : 0.0f) << n;
  // The commodities below the bound all got 2, and the extra one is the untouched 7 above it. The
  // stored count must agree with a fresh count over the model.
  EXPECT_EQ(m.IncludedCount, static_cast<int>(below.size()) + 1);
  EXPECT_EQ(m.IncludedCount, drevveze40::countIncludedCommodities(m));

  // Every group member above the bound now has a residue, so a Drop that went too far would show
  // in any of them.
  for (int n : above) m.ComResidue[n] = 3;
  ui.clearCalls();
  w->editorWindow().mnuCGDrop_Click();
  EXPECT_TRUE(cg().chkCategory[rowOf("O")]->isEnabled());
  tick("O");
  ui.answerMessage(plat::Answer::OK);  // "Last Chance!"
  cg().cmdcategoryok_Click();
  for (int n : below) EXPECT_EQ(m.ComResidue[n], 0.0f) << n;
  for (int n : above) EXPECT_EQ(m.ComResidue[n], 3.0f) << n;
  // The 3s above the bound survive and are still counted, while the residues below it are gone.
  EXPECT_EQ(m.IncludedCount, static_cast<int>(above.size()));

  // DrevVEZE40's bound is every commodity.
  std::vector<int> selected(static_cast<std::size_t>(m.CropGroupCount) + 1, 0);
  // Flags are indexed by group number, so slot 0 stays unused and the vector is one longer than
  // the group count.
  selected[static_cast<std::size_t>(g)] = 1;
  // Called without a bound, the same action reaches the commodities that the dialog left alone.
  drevveze40::applyCropGroupDrop(m, *s.profile.cropGroups, selected);
  for (int n : above) EXPECT_EQ(m.ComResidue[n], 0.0f) << n;
}

// The commands that open the dialogs: the open-file test, Add's caption and reset of every
// row, Drop's greyed groups and kept caption.
TEST_F(OlderCropGroupDialog, CommandsSetTheDialogUp) {
  for (int database : {0, 1}) {
    SCOPED_TRACE(database);
    TearDown();
    s = DrevState{};
    open(database);
    drevveze40::ResidueFileModel& m = s.model;
    const int rows = database == 0 ? 38 : 72;
    const std::string caption = "Creating new file: " + m.ResidueFileName;
    // Every row of an earlier Add is reset, its typed default too.
    w->editorWindow().mnuCGAdd_Click();
    // Leaves a tick and a typed 4 behind in row 2, then cancels, to give the next Add something to
    // reset.
    tick(std::string(s.profile.cropGroups->codeLabels[2]));
    cg().txtdefres[2]->setText("4");
    cg().cmdcategorycancel_Click();
    w->editorWindow().mnuCGAdd_Click();
    EXPECT_EQ(plat::qt::pathFromQ(cg().windowTitle()), caption);
    EXPECT_TRUE(ticked().empty());
    for (int k = 0; k < rows; ++k) {
      EXPECT_EQ(cg().txtdefres[k]->text(), "") << k;
      EXPECT_FALSE(cg().txtdefres[k]->isHidden()) << k;
      EXPECT_TRUE(cg().chkCategory[k]->isEnabled()) << k;
      // The stored default must be cleared as well as the text, since ticking a group shows the
      // stored value.
      EXPECT_EQ(m.CropGroupDefaultResidue[static_cast<std::size_t>(k + 1)], 0.0f);
    }
    // Drop greys the groups without a commodity residue (a food-form residue does not
    // count) and keeps the caption.
    const auto withForms = [&m](int from) {
      // Finds the next commodity that has food forms and belongs to at least one group.
      // Commodities count from 1, so 0 can mean that none is left.
      for (int n = from; n <= m.MaxCommodityIndex; ++n)
        if (m.ComFFCount[n] > 0 && m.ComCropGroups[static_cast<std::size_t>(n)][0] > 0) return n;
      return 0;
    };
    const int kept = withForms(1);
    // The second commodity must have a different first group from the first one. Otherwise that
    // group would be enabled by the first commodity's residue, and a wrongly counted food-form
    // residue could go unnoticed.
    int formsOnly = withForms(kept + 1);
    while (formsOnly && m.ComCropGroups[static_cast<std::size_t>(formsOnly)][1] ==
                            m.ComCropGroups[static_cast<std::size_t>(kept)][1])
      formsOnly = withForms(formsOnly + 1);
    ASSERT_NE(formsOnly, 0);
    m.ComResidue[kept] = 1;
    m.FFResidue[m.ComFFFirst[formsOnly]] = 1;
    w->editorWindow().mnuCGDrop_Click();
    std::set<int> enabled;
    for (int k = 0; k < rows; ++k)
      if (cg().chkCategory[k]->isEnabled()) enabled.insert(k + 1);
    const auto& row = m.ComCropGroups[static_cast<std::size_t>(kept)];
    // Exactly the groups of the commodity with its own residue stay enabled; the other commodity's
    // food-form residue must add none.
    EXPECT_EQ(enabled, std::set<int>(row.begin() + 1, row.begin() + 1 + row[0]));
    EXPECT_EQ(plat::qt::pathFromQ(cg().windowTitle()), caption);
    EXPECT_EQ(s.CropGroupAction, 1);

    // Without an open file: the message, FileSaved as it was, no dialog.
    cg().cmdcategorycancel_Click();
    s.FileOpen = 0;
    // Set to 1 beforehand so that a command that marked the file as changed before testing
    // FileOpen would be caught.
    s.FileSaved = 1;
    ui.clearCalls();
    w->editorWindow().mnuCGAdd_Click();
    w->editorWindow().mnuCGDrop_Click();
    // One refusal comes from Add and one from Drop.
    ASSERT_EQ(ui.messages().size(), 2u);
    for (const auto& msg : ui.messages()) {
      EXPECT_EQ(msg.text, "Can't start residue file until file is opened,");
      EXPECT_EQ(msg.title, "Warning");
    }
    EXPECT_EQ(s.FileSaved, 1);
    EXPECT_TRUE(cg().isHidden());
    s.FileOpen = 1;
  }
}

// OK of the agency dialog: its refusals, the question before replacing residues, the first
// checked group of a commodity, and Drop.
TEST_F(OlderCropGroupDialog, OkRefusesAsksAndApplies) {
  open(0);
  drevveze40::ResidueFileModel& m = s.model;
  // Focus is checked later, and a widget can report focus only while its window is active.
  ASSERT_TRUE(plat::qt::test::activate(w->editorWindow()));
  w->editorWindow().mnuCGAdd_Click();
  ASSERT_TRUE(plat::qt::test::activate(cg()));
  const int o = rowOf("O"), mm = rowOf("M");
  // A default not above 0 is refused with the focus on its box; earlier ones are kept.
  for (const char* bad : {"", "0"}) {
    SCOPED_TRACE(bad);
    // O gets a valid 2 and M the bad value. The stored 2 checked below shows that OK keeps
    // defaults it accepted before the refusal, although no commodity has been given a residue.
    tick("O");
    cg().txtdefres[o]->setText("2");
    tick("M");
    cg().txtdefres[mm]->setText(bad);
    ui.clearCalls();
    cg().cmdcategoryok_Click();
    settle();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->text, "Default residue value must be > 0.");
    EXPECT_EQ(ui.lastMessage()->title, "Warning!");
    EXPECT_EQ(QApplication::focusWidget(), cg().txtdefres[mm]);
    EXPECT_EQ(m.CropGroupDefaultResidue[static_cast<std::size_t>(o + 1)], 2.0f);
    EXPECT_EQ(drevveze40::countIncludedCommodities(m), 0);
    EXPECT_FALSE(cg().isHidden());
  }
  // Re-checking shows the default last stored; nothing checked is refused.
  tick("O", 0);
  EXPECT_EQ(cg().txtdefres[o]->text(), "");
  tick("O");
  // The 2 stored by the refused OK comes back, formatted with the dialog's picture, after
  // unticking had emptied the box.
  EXPECT_EQ(plat::qt::fromQ(cg().txtdefres[o]->text()), common::FormatWithPicture(2.0f, "###.#####0"));
  tick("O", 0);
  tick("M", 0);
  ui.clearCalls();
  cg().cmdcategoryok_Click();
  settle();
  EXPECT_EQ(ui.lastMessage()->text, "No crop groups were selected.");
  EXPECT_EQ(ui.lastMessage()->title, "Notice!");
  // With nothing ticked there is no box to correct, so the focus goes to Cancel.
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(cg().cmdcategorycancel));

  // A commodity of 1A and 1C, both checked, takes 1A's default.
  const int both = [&m] {
    // At least two food forms are needed, because the cases below start one at 0 and the next at
    // 0.7.
    for (int n = 1; n <= m.MaxCommodityIndex; ++n)
      if (m.ComFFCount[n] >= 2) return n;
    return 0;
  }();
  ASSERT_NE(both, 0);
  // The leading 3 is the number of groups that follow. Naming 1, 1A and 1C puts the commodity in
  // two groups that may be ticked together.
  m.ComCropGroups[static_cast<std::size_t>(both)] = {3, rowOf("1") + 1, rowOf("1A") + 1, rowOf("1C") + 1};
  m.ComNFF[both] = m.ComFFCount[both];
  const int f = m.ComFFFirst[both];
  // 1C is ticked first, with 4, so a result of 3 shows that the first tick does not decide which
  // default is used.
  tick("1C");
  cg().txtdefres[rowOf("1C")]->setText("4");
  tick("1A");
  cg().txtdefres[rowOf("1A")]->setText("3");
  ui.clearCalls();
  cg().cmdcategoryok_Click();
  EXPECT_EQ(ui.messages().size(), 1u);  // no residue yet: no question
  EXPECT_EQ(m.ComResidue[both], 3.0f);
  EXPECT_EQ(m.FFResidue[f], 3.0f);

  // The question when a commodity of a checked group has a residue.
  struct Case {
    Answer answer;
    float commodity, formWithout, formWith;
    bool applied;
  };
  // No fills the gaps: 0.5 and 0.7 stay and the empty food form becomes 2. Yes writes 2 over all
  // three. Cancel leaves 0.5, 0 and 0.7 as they were and keeps the dialog open.
  const Case cases[] = {{Answer::No, 0.5f, 2, 0.7f, true},
                        {Answer::Yes, 2, 2, 2, true},
                        {Answer::Cancel, 0.5f, 0, 0.7f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // The starting values are set again for each case because the one before may have overwritten
    // them.
    m.ComResidue[both] = 0.5f;
    m.FFResidue[f] = 0;
    m.FFResidue[f + 1] = 0.7f;
    w->editorWindow().mnuCGAdd_Click();
    tick("1A");
    cg().txtdefres[rowOf("1A")]->setText("2");
    ui.clearCalls();
    ui.answerMessage(c.answer);
    cg().cmdcategoryok_Click();
    EXPECT_EQ(ui.messages().front().title, "Your choice!");
    EXPECT_EQ(m.ComResidue[both], c.commodity);
    EXPECT_EQ(m.FFResidue[f], c.formWithout);
    EXPECT_EQ(m.FFResidue[f + 1], c.formWith);
    EXPECT_EQ(cg().isHidden(), c.applied);
  }

  // Drop: Cancel at "Last Chance!" changes nothing; OK clears the commodity and its
  // food-form count and keeps the food-form residues; nothing left gives both notices.
  for (int n = 1; n <= m.MaxCommodityIndex; ++n)
    if (n != both) m.ComResidue[n] = 0;
  m.ComCropGroupCode[both] = "1AC";
  w->editorWindow().mnuCGDrop_Click();
  tick("1A");
  ui.clearCalls();
  ui.answerMessage(Answer::Cancel);
  cg().cmdcategoryok_Click();
  EXPECT_EQ(ui.lastMessage()->title, "Last Chance!");
  // The 0.5 is what the Cancel case above left, and the dialog stays open for a second OK.
  EXPECT_EQ(m.ComResidue[both], 0.5f);
  EXPECT_FALSE(cg().isHidden());
  ui.clearCalls();
  ui.answerMessage(Answer::OK);
  cg().cmdcategoryok_Click();
  EXPECT_EQ(m.ComResidue[both], 0.0f);
  EXPECT_EQ(m.ComNFF[both], 0);
  // The food form keeps its 0.7, yet the commodity no longer counts as included, because its own
  // residue and its food-form count are both 0.
  EXPECT_EQ(m.FFResidue[f + 1], 0.7f);
  // The question comes first, then the two notices, which is why the checks start at index 1.
  ASSERT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(ui.messages()[1].text, "Residue values set to 0 for commodities in selected crop groups.");
  EXPECT_EQ(ui.messages()[2].text,
            "There are no commodities or foodforms with non-zero residues in the current residue file.");
  EXPECT_EQ(ui.messages()[2].title, "For your information");
  EXPECT_EQ(m.IncludedCount, 0);
  // With nothing included, the menu that views included items has nothing to show and is disabled.
  EXPECT_FALSE(w->editorWindow().mnuFoodViewInc->menuAction()->isEnabled());
  EXPECT_TRUE(ui.allAnswersUsed());
}

// Tests both caption rules directly. The parenthesis rule trims both ends, while the
// sixth-character rule keeps the trailing blank. Names of four or exactly five characters have no
// sixth one and must give an empty caption instead of reading past the end.
TEST(OlderCropGroupCaptions, RuleOfEachDialog) {
  using drevveze40::DialogCaptionRule;
  EXPECT_EQ(drevveze40::cropGroupCaption(" 1A)  Root and tuber ", DialogCaptionRule::AfterParenthesis),
            "Root and tuber");
  EXPECT_EQ(drevveze40::cropGroupCaption("1A - Root and tuber ", DialogCaptionRule::FromSixthCharacter),
            "Root and tuber ");
  EXPECT_EQ(drevveze40::cropGroupCaption("1A -", DialogCaptionRule::FromSixthCharacter), "");
  EXPECT_EQ(drevveze40::cropGroupCaption("12345", DialogCaptionRule::FromSixthCharacter), "");
}

}  // namespace
