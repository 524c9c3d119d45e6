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
#include "platform/testing/generated_suite.h"

namespace {

using drevveze40::DrevState;

class OlderCropGroupDialog : public ::testing::Test {
 protected:
  // The editor on the generated suite of the database, a new file open.
  void open(int database) {
    sampledata::Options o = plat::testing::suiteOptions(database, 10);
    o.olderBuild = true;
    suite = std::make_unique<plat::testing::GeneratedSuite>(o, "drev3cg");
    ASSERT_TRUE(suite->ok) << suite->error;
    ASSERT_TRUE(plat::setCurrentFolder(suite->path()));
    s.profile = drevveze3::drev3Profile(0);
    s.profileForDatabase = &drevveze3::drev3Profile;
    ASSERT_EQ(drevveze40::RunStartup(s, ui, "3.04"), drevveze40::StartupOutcome::Ready);
    modalScope = std::make_unique<plat::qt::ScopedModalHost>(modal);
    w = std::make_unique<drevveze40::EditorWindows>(s, ui, nullptr);
    w->showEditor();
    ui.answerFile(suite->dir.file("n.R98"));
    w->editorWindow().mnuNew_Click();
    ASSERT_EQ(s.FileOpen, 1);
    s.model.ChemicalName = "Chem";
    ui.clearCalls();
  }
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
    const auto& labels = s.profile.cropGroups->codeLabels;
    const auto it = std::find(labels.begin(), labels.end(), code);
    EXPECT_NE(it, labels.end()) << code;
    return static_cast<int>(it - labels.begin());
  }
  void tick(const std::string& code, int value = 1) { cg().chkCategory[rowOf(code)]->setValue(value); }
  std::set<std::string> ticked() const {
    std::set<std::string> out;
    const auto& labels = s.profile.cropGroups->codeLabels;
    for (int k = 0; k < static_cast<int>(labels.size()); ++k)
      if (w->cropGroupDialog().chkCategory[k]->value() == 1) out.insert(std::string(labels[static_cast<std::size_t>(k)]));
    return out;
  }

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
    s = DrevState{};
    open(database);
    w->editorWindow().mnuCGAdd_Click();
    const int groups = database == 0 ? 38 : 72;
    ASSERT_EQ(s.model.CropGroupCount, groups);
    for (int g = 1; g <= groups; ++g) {
      const std::string& name = s.model.CropGroupName[static_cast<std::size_t>(g)];
      const std::string expected = database == 0 ? name.substr(5) : plat::trim(name.substr(name.find(')') + 1));
      EXPECT_EQ(plat::qt::fromQ(cg().chkCategory[g - 1]->text()), expected) << g;
    }
    for (auto* l : {cg().lblheader2, cg().lblheader4, cg().lblheader5, cg().lblheader6}) EXPECT_FALSE(l->isHidden());
    EXPECT_EQ(cg().lblheader2->text(), "   Default");
    EXPECT_EQ(cg().lblheader4->text(), "   Residue");
    EXPECT_TRUE(cg().lblgreynote->isHidden());
    w->editorWindow().mnuCGDrop_Click();
    for (auto* l : {cg().lblheader2, cg().lblheader4, cg().lblheader5, cg().lblheader6}) EXPECT_TRUE(l->isHidden());
    EXPECT_FALSE(cg().lblgreynote->isHidden());
  }
}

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
  int loaded = -1;
  for (const Case& c : cases) {
    if (c.database != loaded) {
      TearDown();
      s = DrevState{};
      open(c.database);
      loaded = c.database;
    }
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
      EXPECT_EQ(text, c.left.count(t) ? ".000000" : "") << t;
    }
  }
}

TEST_F(OlderCropGroupDialog, AgencyActionsStopAtTheCommodityScanCount) {
  open(0);
  drevveze40::ResidueFileModel& m = s.model;
  // A support list whose CommodityCount lies below MaxCommodityIndex bounds the loops.
  s.CommodityScanCount = m.MaxCommodityIndex - 60;
  const int g = rowOf("O") + 1;
  std::vector<int> below, above;
  for (int n = 1; n <= m.MaxCommodityIndex; ++n) {
    const auto& row = m.ComCropGroups[static_cast<std::size_t>(n)];
    if (std::find(row.begin() + 1, row.begin() + 1 + row[0], g) == row.begin() + 1 + row[0]) continue;
    (n <= s.CommodityScanCount ? below : above).push_back(n);
  }
  ASSERT_FALSE(below.empty());
  ASSERT_FALSE(above.empty());
  m.ComResidue[above[0]] = 7;  // counted, never changed

  w->editorWindow().mnuCGAdd_Click();
  tick("O");
  cg().txtdefres[rowOf("O")]->setText("2");
  ui.answerMessage(plat::Answer::Yes);  // "Your choice!": a commodity above the bound has a residue
  cg().cmdcategoryok_Click();
  EXPECT_EQ(ui.messages().front().title, "Your choice!");
  for (int n : below) EXPECT_EQ(m.ComResidue[n], 2.0f) << n;
  for (int n : above) EXPECT_EQ(m.ComResidue[n], n == above[0] ? 7.0f : 0.0f) << n;
  EXPECT_EQ(m.IncludedCount, static_cast<int>(below.size()) + 1);
  EXPECT_EQ(m.IncludedCount, drevveze40::countIncludedCommodities(m));

  for (int n : above) m.ComResidue[n] = 3;
  ui.clearCalls();
  w->editorWindow().mnuCGDrop_Click();
  EXPECT_TRUE(cg().chkCategory[rowOf("O")]->isEnabled());
  tick("O");
  ui.answerMessage(plat::Answer::OK);  // "Last Chance!"
  cg().cmdcategoryok_Click();
  for (int n : below) EXPECT_EQ(m.ComResidue[n], 0.0f) << n;
  for (int n : above) EXPECT_EQ(m.ComResidue[n], 3.0f) << n;
  EXPECT_EQ(m.IncludedCount, static_cast<int>(above.size()));

  // DrevVEZE40's bound is every commodity.
  std::vector<int> selected(static_cast<std::size_t>(m.CropGroupCount) + 1, 0);
  selected[static_cast<std::size_t>(g)] = 1;
  drevveze40::applyCropGroupDrop(m, *s.profile.cropGroups, selected);
  for (int n : above) EXPECT_EQ(m.ComResidue[n], 0.0f) << n;
}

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
