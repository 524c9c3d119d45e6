// The main window's commodity analysis and residue listing: from the menu and the button
// through the output chooser to the report viewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "common/forms/frmSPD.h"
#include "longrun40/core/support.h"
#include "longrun40/forms/frmChronic.h"
#include "longrun40/tests/fixture.h"
#include "platform/core/paths.h"
#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"
#include "tools/sampledata/sampledata.h"

namespace longrun40 {
namespace {

using plat::qt::fromQ;

// The window on a generated suite folder with a residue file of two salt records (their
// codes are the same in every generated survey).
struct CommodityWindow {
  // The order of the members matters: they are destroyed in reverse, so the state, the scripted UI
  // and the modal host outlive the window built on them, and the folder goes last. The starting
  // folder is read before the constructor body changes it.
  test::TempDir dir;
  std::string before = plat::currentFolder();
  ChronicState s;
  plat::ScriptedUi ui;
  plat::qt::ScriptedModalHost modal;
  plat::qt::ScopedModalHost modalScope{modal};
  std::unique_ptr<frmChronic> w;
  std::vector<std::string> choosers;
  CommodityWindow() {
    sampledata::Options o;
    o.participants = 60;
    std::string error;
    EXPECT_TRUE(sampledata::generate(o, dir.path(), &error)) << error;
    // The window gets the path of the generated suite from nowhere else, so the current folder
    // must be set before it loads.
    plat::setCurrentFolder(dir.path());
    w = std::make_unique<frmChronic>(s, ui);
    EXPECT_TRUE(w->Form_Load());
    w->show();
    // hasFocus() is true only in an active window, and the focus checks of the tests depend on it.
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    dir.write("residues/salt.R10",
              test::R10File(s.RacFFVersion + "NH2", test::R10Commodity(531, "9500001000", 2, 1, 1, {}, "Salt, table") +
                                                        test::R10Commodity(534, "9500002000", .5f, 1, 1, {}, "Soda")));
    // The answer must be waiting before the click, which asks for the file.
    ui.answerFile(dir.file("residues/salt.R10"));
    w->mnuOpenRes_Click();
    EXPECT_EQ(s.ResidueFileOpen, 1);
    // Answers each output chooser of a test with the screen button and notes its title, so a test
    // can tell how many came up.
    modal.alwaysForm<common::frmSPD>([this](common::frmSPD& chooser) {
      choosers.push_back(fromQ(chooser.windowTitle()));
      chooser.cmdScreen->click();
    });
    ui.clearCalls();
  }
  ~CommodityWindow() {
    // The window goes before the folder it worked in is left.
    w.reset();
    plat::setCurrentFolder(before);
  }
};

TEST(CommodityWindow, ResidueListing) {
  CommodityWindow t;
  // No endpoint is chosen yet, so the click ends in one message, with the focus on chkMOE1 and no
  // chooser.
  t.w->cmdPrintResFl_Click();
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.messages()[0].title, "DREV-VEZE Chronic Module");
  EXPECT_TRUE(t.w->chkMOE1->hasFocus());
  EXPECT_TRUE(t.choosers.empty());

  t.w->chkMOE2->setValue(1);
  t.w->txtMOE2->setText(".01");
  t.w->chkSecondAdj->setValue(1);
  t.ui.clearCalls();
  t.w->cmdPrintResFl_Click();
  EXPECT_TRUE(t.ui.messages().empty());
  EXPECT_EQ(t.choosers, std::vector<std::string>{"Send Residue File report to:"});
  ASSERT_NE(t.ui.lastShownText(), nullptr);
  EXPECT_EQ(t.ui.lastShownText()->title, "Current Residue File");
  const std::string listing = t.dir.read("tempres.fil");
  EXPECT_NE(listing.find("\r\nReference dose (RfD) = .01 mg/kg bw/day\r\n"), std::string::npos);
  EXPECT_NE(listing.find("Adjust. #2 used"), std::string::npos);
  EXPECT_NE(listing.find("\r\n9500001000 95   Salt, table"), std::string::npos);
}

TEST(CommodityWindow, CommodityAnalysis) {
  CommodityWindow t;
  t.w->chkMOE2->setValue(1);
  t.w->txtMOE2->setText(".01");
  t.w->chkComplete->setValue(1);
  t.w->chkStandard[0]->setValue(1);
  t.w->mnuCommodity_Click();
  EXPECT_EQ(t.choosers, std::vector<std::string>{"Send Commodity Contribution Report to:"});
  ASSERT_NE(t.ui.lastShownText(), nullptr);
  EXPECT_EQ(t.ui.lastShownText()->title, "Last Commodity Contribution Report");
  const std::string report = t.dir.read("tempcomm.txt");
  EXPECT_NE(report.find("Complete commodity contribution analysis for"), std::string::npos);
  EXPECT_NE(report.find("Salt, table (9500001000):"), std::string::npos);

  // Saved under a name: the completion message and the focus on the show button.
  t.w->chkSaveRpt->setValue(1);
  // A bare name is enough: the copy lands in the folder of the open residue file with .CC10 added,
  // as residues/run1.CC10.
  t.w->txtRptFile->setText("run1");
  t.ui.clearCalls();
  QApplication::setActiveWindow(t.w.get());
  t.w->mnuCommodity_Click();
  // Still the one chooser of the first run: a report saved under a name opens none.
  EXPECT_EQ(t.choosers.size(), 1u);
  EXPECT_EQ(t.dir.read("residues/run1.CC10"), t.dir.read("tempcomm.txt"));
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.messages()[0].title, "Commodity Analysis");
  EXPECT_TRUE(t.w->cmdCommodity->hasFocus());
}

}  // namespace
}  // namespace longrun40
