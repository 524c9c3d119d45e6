#pragma once
// The older editor's residue grid in tests: a generated suite of a database, the program
// state started on it (OlderGridFill), and an editor session with a new file whose grid
// is shown (OlderGridWindow).
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drevveze3/core/profile.h"
#include "drevveze3/tests/older_suite.h"
#include "drevveze40/core/grid_view.h"
#include "drevveze40/core/residuefile.h"
#include "drevveze40/core/startup.h"
#include "drevveze40/forms/editor_windows.h"
#include "drevveze40/forms/frmResGrid.h"
#include "drevveze40/forms/frmResidueNH.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form.h"
#include "testing/generated_suite.h"

namespace drev3test {

using drevveze40::DrevState;
using drevveze40::GridFill;

class OlderGridFill : public ::testing::Test {
 protected:
  void start(int database) {
    suite = std::make_unique<plat::testing::GeneratedSuite>(olderSuite(database, 10), "drev3grid");
    s = DrevState{};
    ASSERT_TRUE(startOlder(*suite, s, ui));
    ASSERT_EQ(s.profile.ConsumptionDatabase, database);
    ASSERT_TRUE(drevveze40::InitResidueData(s, ui));
    s.model.ResidueFileName = std::string(60, 'r') + ".R98";  // long: still the view's caption
    s.model.ShownPointerColumns = 1;
  }
  // The first commodity (in index order, after `after`) with at least n food forms.
  int withFoodForms(int n, int after = 0) const {
    for (int c = after + 1; c <= s.model.MaxCommodityIndex; ++c)
      if (s.model.ComFFCount[c] >= n) return c;
    ADD_FAILURE() << "no commodity with " << n << " food forms";
    return 1;
  }
  bool inGroup(int c, int g) const {
    const auto& row = s.model.ComCropGroups[c];
    return std::find(row.begin() + 1, row.begin() + 1 + row[0], g) != row.begin() + 1 + row[0];
  }
  GridFill fill(const std::vector<int>& checkedGroups = {}) {
    std::vector<int> checked(static_cast<std::size_t>(s.model.CropGroupCount) + 1, 0);
    for (int g : checkedGroups) checked[static_cast<std::size_t>(g)] = 1;
    return drevveze40::buildGridFill(s, checked, drevveze40::SetUpGridColumns(s.model.ShownPointerColumns).CommentColumn);
  }
  // Column 0 of the rows: the commodity index, or "-" for a food-form row.
  static std::vector<std::string> markers(const GridFill& f) {
    std::vector<std::string> out;
    for (const auto& row : f.rows) out.push_back(row[0].empty() ? "-" : row[0]);
    return out;
  }
  // The rows of commodity c: its index, then "-" per food form when they are in use.
  void expectRows(std::vector<std::string>& out, int c) const {
    out.push_back(std::to_string(c));
    for (int k = 0; k < s.model.ComNFF[c]; ++k) out.push_back("-");
  }

  std::unique_ptr<plat::testing::GeneratedSuite> suite;
  DrevState s;
  plat::ScriptedUi ui;
};

inline void settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}


class OlderGridWindow : public OlderGridFill {
 protected:
  // A new file of the database with residues on commodities a (food forms not in use) and
  // b (three food forms in use), the grid shown in code order.
  void open(int database, bool includedOnly = false) {
    start(database);
    modalScope = std::make_unique<plat::qt::ScopedModalHost>(modal);
    w = std::make_unique<drevveze40::EditorWindows>(s, ui, nullptr);
    w->showEditor();
    ui.answerFile(suite->dir.file("g" + s.profile.residueExtension));
    w->editorWindow().mnuNew_Click();
    ASSERT_EQ(s.FileOpen, 1);
    s.model.ChemicalName = "Chem";
    a = withFoodForms(1);
    b = withFoodForms(3, a);
    s.model.ComResidue[a] = 1.5f;
    s.model.ComResidue[b] = 2;
    s.model.FFResidue[s.model.ComFFFirst[b]] = 2;
    s.model.IncludedCount = 2;
    ui.clearCalls();
    if (includedOnly)
      w->editorWindow().mnuFoodIncTAS_Click();
    else
      w->editorWindow().mnuFoodSelTAS_Click();
    ASSERT_TRUE(w->frmResGrid.isLoaded());
  }
  void TearDown() override {
    if (w) w->closeAllWindows();
    w.reset();
    modalScope.reset();
    settle();
  }
  drevveze40::frmResidueNH& editor() { return w->editorWindow(); }
  drevveze40::frmResGrid& grid() { return *w->frmResGrid; }
  plat::qt::FlexGrid& g() { return *grid().grdRes; }
  int rowOf(int c) {
    for (int r = 1; r < g().rows(); ++r)
      if (g().textMatrix(r, 0) == std::to_string(c)) return r;
    return -1;
  }
  void at(int r, int c) {
    g().setRow(r);
    g().setCol(c);
  }
  std::string lastText() const { return ui.lastMessage() ? ui.lastMessage()->text : std::string(); }
  std::string lastTitle() const { return ui.lastMessage() ? ui.lastMessage()->title : std::string(); }
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& m : ui.messages()) out.push_back(m.title);
    return out;
  }
  std::string saved() const {
    std::string text;
    plat::readWholeFile(s.model.ResidueFileName, text);
    return text;
  }

  int a = 0, b = 0;
  plat::qt::ScriptedModalHost modal;
  std::unique_ptr<plat::qt::ScopedModalHost> modalScope;
  std::unique_ptr<drevveze40::EditorWindows> w;
};

}  // namespace drev3test
