// A person at the older editor of each database, through the main menu and the windows'
// own menus: Add gives two crop groups their typed defaults, Drop takes one away again, and
// the residue grid open beside the dialog shows each change; the residue file report of the
// same window goes to the screen, the printer and a text file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QMenu>
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "drevveze3/tests/older_suite.h"
#include "drevveze3/forms/frmStartUp.h"
#include "drevveze40/core/report_residue.h"
#include "drevveze40/forms/editor_windows.h"
#include "drevveze40/forms/frmCropGroupNH.h"
#include "drevveze40/forms/frmResGrid.h"
#include "drevveze40/forms/frmResidueNH.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"
#include "testing/generated_suite.h"
#include "testing/widget_input.h"

namespace {

namespace fs = std::filesystem;
namespace qtest = plat::qt::test;
using drevveze40::DrevState;
using plat::Answer;
using plat::UiCall;

void settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

template <class T>
T* shownWindow(const char* objectName) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == objectName && top->isVisible()) return qobject_cast<T*>(top);
  return nullptr;
}

class OlderEditorAtWork : public ::testing::Test {
 protected:
  // The program started in the generated suite of the database, its editor opened from
  // the main menu and a new file made.
  void start(int database) {
    this->database = database;
    suite = std::make_unique<plat::testing::GeneratedSuite>(drev3test::olderSuite(database, 10), "drev3work");
    ASSERT_TRUE(suite->ok) << suite->error;
    ASSERT_TRUE(plat::setCurrentFolder(suite->path()));
    drev3test::olderState(s);
    modalScope = std::make_unique<plat::qt::ScopedModalHost>(modal);
    main = std::make_unique<drevveze3::frmStartUp>(s, ui);
    ASSERT_TRUE(main->Form_Load());
    main->show();
    main->mnuEditor->trigger();
    editor = shownWindow<drevveze40::frmResidueNH>(database == 0 ? "frmResidueRGA" : "frmResidueNH");
    ASSERT_NE(editor, nullptr);
    name = plat::withSeparator(s.setup.SetupResidueFolder) + "work" + (database == 0 ? ".R98" : ".R2D");
    ui.answerFile(name);
    editor->mnuNew->trigger();
    ASSERT_EQ(s.FileOpen, 1);
    s.model.ChemicalName = "Examplafen";
    ui.clearCalls();
  }
  // A fresh run for the next database.
  void restart(int database) {
    TearDown();
    s = DrevState{};
    start(database);
  }
  void TearDown() override {
    if (main) {
      s.FileSaved = 1;  // nothing to ask at the end
      main->mnuExit_Click();
    }
    main.reset();
    modalScope.reset();
    settle();
  }

  // The commodities (up to the scan bound) that list crop group g.
  std::set<int> members(int g) const {
    std::set<int> out;
    const auto& m = s.model;
    for (int n = 1; n <= s.CommodityScanCount; ++n) {
      const auto& row = m.ComCropGroups[static_cast<std::size_t>(n)];
      if (std::find(row.begin() + 1, row.begin() + 1 + row[0], g) != row.begin() + 1 + row[0]) out.insert(n);
    }
    return out;
  }
  // Two crop groups with commodities of their own, neither excluding the other.
  std::pair<int, int> twoGroups() const {
    const auto& ex = s.profile.editor->dialogExclusions;
    const auto& labels = s.profile.cropGroups->codeLabels;
    auto excludes = [&](int g, int h) {
      for (const auto& [code, list] : ex)
        if (code == labels[static_cast<std::size_t>(g - 1)])
          for (const auto& other : list)
            if (other == labels[static_cast<std::size_t>(h - 1)]) return true;
      return false;
    };
    for (int g = 1; g <= s.model.CropGroupCount; ++g) {
      if (members(g).empty()) continue;
      for (int h = g + 1; h <= s.model.CropGroupCount; ++h) {
        const std::set<int> a = members(g), b = members(h);
        if (b.empty() || excludes(g, h) || excludes(h, g)) continue;
        if (std::none_of(a.begin(), a.end(), [&b](int n) { return b.count(n) != 0; })) return {g, h};
      }
    }
    return {0, 0};
  }

  drevveze40::frmCropGroupNH* dialog() const {
    return shownWindow<drevveze40::frmCropGroupNH>(database == 0 ? "frmCropGroupRGA" : "frmCropGroupNH");
  }
  // A person ticks group g and types its default over the text the box shows.
  void tickAndType(drevveze40::frmCropGroupNH& d, int g, const QString& value) {
    d.chkCategory[g - 1]->click();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), d.txtdefres[g - 1]);
    EXPECT_EQ(d.txtdefres[g - 1]->text(), ".000000");
    qtest::type(value);
    EXPECT_EQ(d.txtdefres[g - 1]->text(), value);  // the whole text was selected
  }
  std::string cell(int commodity) const {
    auto* grid = shownWindow<drevveze40::frmResGrid>("frmResGrid");
    if (!grid) return "no grid";
    const auto& g = *grid->grdRes;
    for (int r = 1; r < g.rows(); ++r)
      if (g.textMatrix(r, 0) == std::to_string(commodity)) return g.textMatrix(r, 5);
    return "no row";
  }

  int database = 0;
  std::string name;
  std::unique_ptr<plat::testing::GeneratedSuite> suite;
  DrevState s;
  plat::ScriptedUi ui;
  plat::qt::ScriptedModalHost modal;
  std::unique_ptr<plat::qt::ScopedModalHost> modalScope;
  std::unique_ptr<drevveze3::frmStartUp> main;
  drevveze40::frmResidueNH* editor = nullptr;
};

TEST_F(OlderEditorAtWork, AddTwoCropGroupsDropOneAndTheGridFollows) {
  for (int db : {0, 2}) {
    SCOPED_TRACE("database " + std::to_string(db));
    restart(db);
    const auto [g1, g2] = twoGroups();
    ASSERT_NE(g1, 0);
    const std::set<int> first = members(g1), second = members(g2);
    const int one = *first.begin(), two = *second.begin();

    // The grid open beside the dialogs.
    editor->mnuFoodSelTAS->trigger();
    settle();
    const std::string empty = cell(one);
    ASSERT_NE(empty, "no grid");

    editor->mnuCGAdd->trigger();
    drevveze40::frmCropGroupNH* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(plat::qt::pathFromQ(d->windowTitle()), "Creating new file: " + name);
    ASSERT_TRUE(qtest::activate(*d));
    tickAndType(*d, g1, "2");
    tickAndType(*d, g2, "0.5");
    d->cmdcategoryok->click();
    settle();
    EXPECT_EQ(ui.messages().size(), 1u);  // nothing held a residue: no question
    EXPECT_EQ(ui.lastMessage()->text, "Residue values set to default values for selected crop groups.");
    for (int n : first) EXPECT_EQ(s.model.ComResidue[n], 2.0f) << n;
    for (int n : second) EXPECT_EQ(s.model.ComResidue[n], 0.5f) << n;
    EXPECT_EQ(s.model.IncludedCount, static_cast<int>(first.size() + second.size()));
    EXPECT_TRUE(editor->mnuFoodViewInc->menuAction()->isEnabled());
    EXPECT_EQ(dialog(), nullptr);  // hidden, the editor shown again
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(cell(one), "2");
    EXPECT_EQ(cell(two), ".5");  // the older grid's number form

    // Drop: only the two groups with residues can be chosen.
    ui.clearCalls();
    editor->mnuCGDrop->trigger();
    d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(plat::qt::pathFromQ(d->windowTitle()), "Creating new file: " + name);
    int enabled = 0;
    for (int g = 1; g <= s.model.CropGroupCount; ++g) enabled += d->chkCategory[g - 1]->isEnabled() ? 1 : 0;
    EXPECT_GE(enabled, 2);
    EXPECT_TRUE(d->chkCategory[g1 - 1]->isEnabled());
    for (int g = 1; g <= s.model.CropGroupCount; ++g)
      if (members(g).empty()) { EXPECT_FALSE(d->chkCategory[g - 1]->isEnabled()) << g; }
    d->chkCategory[g1 - 1]->click();
    ui.answerMessage(Answer::OK);  // "Last Chance!"
    d->cmdcategoryok->click();
    settle();
    EXPECT_EQ(ui.messages().front().title, "Last Chance!");
    EXPECT_EQ(ui.lastMessage()->text, "Residue values set to 0 for commodities in selected crop groups.");
    for (int n : first) EXPECT_EQ(s.model.ComResidue[n], 0.0f) << n;
    for (int n : second) EXPECT_EQ(s.model.ComResidue[n], 0.5f) << n;
    EXPECT_EQ(s.model.IncludedCount, static_cast<int>(second.size()));
    EXPECT_TRUE(editor->mnuFoodViewInc->menuAction()->isEnabled());
    EXPECT_EQ(cell(one), empty);
    EXPECT_EQ(cell(two), ".5");  // the older grid's number form
    EXPECT_TRUE(ui.allAnswersUsed());
  }
}

TEST_F(OlderEditorAtWork, ReportGoesToTheScreenThePrinterAndATextFile) {
  for (int db : {0, 2}) {
    SCOPED_TRACE("database " + std::to_string(db));
    restart(db);
    const std::string report = s.programFile(drevveze40::kResidueReportFile);
    plat::deleteFile(report);
    const int a = *members(twoGroups().first).begin();
    s.model.ComResidue[a] = 1.5f;
    s.model.IncludedCount = 1;

    // drev.tmp cannot be written: a message naming it, nothing shown.
    fs::create_directory(report);
    editor->mnuPrintIncRAC->trigger();
    editor->cmdprint->click();
    ASSERT_NE(ui.lastMessage(), nullptr);
    EXPECT_EQ(ui.lastMessage()->text,
              "The residue file report could not be written to " + report + ".\r\n" + report + " is a folder.");
    EXPECT_EQ(ui.lastShownText(), nullptr);
    fs::remove(report);
    ui.clearCalls();

    // Screen: the report viewer, modal, over drev.tmp.
    editor->mnuPrintIncRAC->trigger();
    EXPECT_FALSE(editor->fraPrintOptions->isHidden());
    EXPECT_TRUE(editor->btnScreen->value());
    editor->cmdprint->click();
    ASSERT_NE(ui.lastShownText(), nullptr);
    EXPECT_EQ(ui.lastShownText()->view.caption, "Current Residue File");
    EXPECT_TRUE(ui.lastShownText()->modal);
    EXPECT_TRUE(fs::equivalent(ui.lastShownText()->text, report));
    const std::string& shown = ui.lastShownText()->contents;
    EXPECT_NE(shown.find("Program ver. 3.04"), std::string::npos);
    EXPECT_NE(shown.find(plat::trim(s.model.ComName[a])), std::string::npos);

    // Printer: the fixed-pitch font at size 8, then the notice; a failed printout gives
    // no notice of success.
    ui.clearCalls();
    editor->mnuPrintAllTAS->trigger();
    editor->btnPrinter->setValue(true);
    editor->cmdprint->click();
    auto printed = std::find_if(ui.calls().begin(), ui.calls().end(),
                                [](const UiCall& c) { return c.kind == UiCall::Kind::Print; });
    ASSERT_NE(printed, ui.calls().end());
    EXPECT_EQ(printed->printJob.fontSize, 8);
    EXPECT_EQ(printed->printJob.fontName, "Courier New");
    EXPECT_EQ(ui.lastMessage()->text, "Residue file report sent to printer.");
    EXPECT_EQ(ui.lastMessage()->title, "Progress report:");
    // A failed print gets one message: the editor's where the printer refused the job, none
    // more where a PDF could not be saved (the Ui said why).
    for (const auto& [outcome, count] :
         {std::pair{plat::PrintOutcome::Failed, 1u}, std::pair{plat::PrintOutcome::PdfNotSaved, 0u}}) {
      ui.clearCalls();
      ui.setPrintResult(outcome);
      editor->mnuPrintAllTAS->trigger();
      editor->btnPrinter->setValue(true);
      editor->cmdprint->click();
      ASSERT_EQ(ui.messages().size(), count);
      if (count > 0)
        EXPECT_EQ(ui.lastMessage()->text,
                  "The residue file report could not be sent to the printer. Please check the printer.");
      EXPECT_TRUE(editor->lblprintermsg->isHidden());
    }
    ui.setPrintResult(true);

    // Text file: a cancelled dialog leaves only drev.tmp; a name gets the copy.
    plat::testing::TempFolder out("reports");
    ui.clearCalls();
    editor->mnuPrintAllAlph->trigger();
    editor->btnTextFile->setValue(true);
    ui.answerFile(std::nullopt);
    editor->cmdprint->click();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(fs::is_empty(out.path()));
    EXPECT_TRUE(plat::fileExists(report));
    editor->mnuPrintAllAlph->trigger();
    editor->btnTextFile->setValue(true);
    ui.answerFile(out.file("listing.TXT"));
    editor->cmdprint->click();
    EXPECT_EQ(ui.lastMessage()->text, "Residue file report saved to file " + out.file("listing.TXT"));
    EXPECT_EQ(ui.lastMessage()->title, "Residue file report");
    std::string copy, original;
    ASSERT_TRUE(plat::readWholeFile(out.file("listing.TXT"), copy));
    ASSERT_TRUE(plat::readWholeFile(report, original));
    EXPECT_EQ(copy, original);

    // Without an open file the print commands refuse.
    ui.answerMessage(Answer::No);  // the file's changes are not saved
    editor->mnuClose->trigger();
    ASSERT_EQ(s.FileOpen, 0);
    ui.clearCalls();
    editor->mnuPrintIncRAC->trigger();
    EXPECT_EQ(ui.lastMessage()->text, "Can't print residue file until file is opened,");
    EXPECT_EQ(ui.lastMessage()->title, "Warning");
    EXPECT_TRUE(editor->fraPrintOptions->isHidden());
    plat::deleteFile(report);
  }
}

}  // namespace
