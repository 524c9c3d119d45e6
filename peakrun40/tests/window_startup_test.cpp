// The main window after start-up in the generated suite folder, File > Close and Exit,
// and the population-adjusted dose window it opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "common/forms/frmPAD.h"
#include "peakrun40/forms/frmBatchEdit.h"
#include "peakrun40/tests/window_fixture.h"
#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"

namespace {

using acutewin::AcuteWindow;
using plat::qt::fromQ;

// Packs a widget's grid cell into one number, row times ten plus column, so row 11 of column 0
// gives 110 and row 0 of column 1 gives 1. The cast is unchecked: the parent must hold a
// QGridLayout. A widget missing from the grid leaves the zeros untouched and reads as the top left
// cell.
int gridRow(QWidget* box) {
  auto* grid = static_cast<QGridLayout*>(box->parentWidget()->layout());
  int row = 0, col = 0, rs = 0, cs = 0;
  grid->getItemPosition(grid->indexOf(box), &row, &col, &rs, &cs);
  return row * 10 + col;
}

TEST(AcuteWindowStartUp, ShowsPopulationsAndTheStartLookForBothDatabases) {
  struct Case {
    int type;
    int populations;
    const char* caption;
  };
  for (const Case c : {Case{2, 24, "DREV-VEZE Acute Analysis (4.02, 05-10-c) NHANES 2005-2010"},
                       Case{0, 33, "DREV-VEZE Acute Analysis (4.02, 94-98-a) CSFII 1994-96, 1998"}}) {
    SCOPED_TRACE(c.type);
    AcuteWindow a(c.type);
    auto& w = *a.w;
    EXPECT_EQ(fromQ(w.windowTitle()), c.caption);
    EXPECT_TRUE(a.ui.calls().empty());
    // Fatal on mismatch, because the indexes below are computed from this count.
    ASSERT_EQ(w.chkStandard.count(), c.populations);
    EXPECT_EQ(fromQ(w.chkStandard[0]->text()), "U.S. Population");
    EXPECT_EQ(fromQ(w.chkStandard[1]->text()), a.s.StandardPopulationNames[2]);
    // Two columns of equal length (the first one box longer for an odd count).
    const int rows = (c.populations + 1) / 2;
    // With 24 populations rows is 12: box 11 sits at 110, box 12 starts the second column at 1 and
    // box 23 ends it at 111. With 33 rows is 17, and the cells are 160, 1 and 151, one row short
    // of the first column.
    EXPECT_EQ(gridRow(w.chkStandard[rows - 1]), (rows - 1) * 10);
    EXPECT_EQ(gridRow(w.chkStandard[rows]), 1);
    EXPECT_EQ(gridRow(w.chkStandard[c.populations - 1]), (c.populations - 1 - rows) * 10 + 1);
    ASSERT_EQ(w.txtCustomName.count(), 6);
    EXPECT_EQ(fromQ(w.lblCustomIndex[5]->text()), "(6)");
    // The start-up look.
    EXPECT_TRUE(AcuteWindow::shown(w.lblStart));
    // The element type is spelled out because a braced list of differing widget pointer types
    // would not deduce. The object name in the message tells which widget failed.
    for (QWidget* hidden : std::initializer_list<QWidget*>{w.fraResFile, w.chkMonteCarlo, w.cmdPrintResFl, w.cmdBatch,
                                                           w.cmdPrintRdfSum, w.cmdPAD, w.cmdDWLOC, w.cmdDWLOCPlot,
                                                           w.cmdRepeatCEC, w.fraCEC, w.fraLineItem, w.chkSaveRpt,
                                                           w.fraRNG, w.chkQA})
      EXPECT_FALSE(AcuteWindow::shown(hidden)) << fromQ(hidden->objectName());
    EXPECT_FALSE(w.mnuDWLOC->isVisible());
    EXPECT_TRUE(w.optMS->value());
    EXPECT_TRUE(w.optDaily->value());
    EXPECT_EQ(w.chkBW->value(), 1);
    EXPECT_TRUE(AcuteWindow::shown(w.txtMOE2));
    EXPECT_EQ(fromQ(w.lblUnits->text()), "mg/kg bw/day");
    EXPECT_EQ(w.cmbLowPctl->count(), 8);
    EXPECT_EQ(fromQ(w.cmbLowPctl->text()), "99%");
    EXPECT_EQ(fromQ(w.cmbHighPctl->text()), "99.9%");
  }
}

TEST(AcuteWindowStartUp, PadWindowRowsFollowTheDatabase) {
  struct Case {
    int type;
    int rows;
    int firstPopulation;
  };
  // The rows run from firstPopulation to the last standard population: 6 + 19 - 1 = 24 and 14 + 20
  // - 1 = 33.
  for (const Case c : {Case{2, 19, 6}, Case{0, 20, 14}}) {
    AcuteWindow a(c.type);
    plat::qt::ScriptedModalHost host;
    plat::qt::ScopedModalHost scope(host);
    int rows = 0;
    std::string firstLabel, caption;
    // Registered before the click, since the callback runs while cmdPAD_Click has the form open.
    // Results go to locals captured by reference and are compared after the click returns.
    host.expectForm<common::frmPAD>([&](common::frmPAD& pad) {
      rows = pad.rowCount();
      firstLabel = fromQ(pad.lblPop[0]->text());
      caption = fromQ(pad.windowTitle());
      EXPECT_NE(pad.findChild<QPushButton*>("Command1"), nullptr);
      // A negative PAD is refused on leaving, however it was typed.
      pad.txtPAD[c.rows - 1]->setText("-1");
      EXPECT_FALSE(pad.cmdExit_Click());
      // The refused entry has to go before the next exit can succeed; a blank row is accepted.
      pad.txtPAD[c.rows - 1]->clear();
      pad.txtPAD[2]->setText("0.25");
      EXPECT_TRUE(pad.cmdExit_Click());
    });
    a.w->cmdPAD_Click();
    EXPECT_TRUE(host.problems().isEmpty());
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(firstLabel, a.s.StandardPopulationNames[c.firstPopulation]);
    EXPECT_EQ(caption, "Acute PAD Values");
    // Row 2 of the form is stored at the population's own index, 8 or 16 here, not at the row
    // number.
    EXPECT_FLOAT_EQ(a.s.PADValues[c.firstPopulation + 2], 0.25f);
  }
  // A support list that ends before the last PAD row: the rows end with it, so that no
  // row edits the slots of the custom populations behind the standard ones.
  AcuteWindow a;
  a.s.StandardPopulationCount = 10;
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scope(host);
  // Starts at -1 so that a callback that never ran cannot pass as a row count.
  int rows = -1;
  host.expectForm<common::frmPAD>([&](common::frmPAD& pad) {
    rows = pad.rowCount();
    pad.cmdExit_Click();
  });
  a.w->cmdPAD_Click();
  // Populations 6 to 10 remain, which makes five rows.
  EXPECT_EQ(rows, 5);
}

TEST(AcuteWindowStartUp, CloseRestoresTheStartLookAndExitEndsUnlessARunIsGoing) {
  AcuteWindow a;
  auto& w = *a.w;
  ASSERT_TRUE(a.open(a.residueFile("one.R10")));
  EXPECT_FALSE(AcuteWindow::shown(w.lblStart));
  // Changes the option and the comment first, so that the checks after Close prove a reset and not
  // just untouched defaults.
  w.chkSaveRpt->setValue(1);
  w.txtComment->setPlainText("text");
  w.mnuClose_Click();
  EXPECT_TRUE(AcuteWindow::shown(w.lblStart));
  EXPECT_FALSE(AcuteWindow::shown(w.fraResFile));
  EXPECT_EQ(w.chkSaveRpt->value(), 0);
  EXPECT_TRUE(w.txtComment->toPlainText().isEmpty());
  EXPECT_EQ(a.s.ResidueFileOpen, 0);
  EXPECT_EQ(a.s.g_ResFl, "");
  // Close with nothing open still gives the start look; during a run it does nothing.
  w.mnuClose_Click();
  EXPECT_TRUE(AcuteWindow::shown(w.lblStart));
  // The flag alone marks a run as going; Exit must then leave the end counter at 0.
  a.s.AnalysisRunning = 1;
  w.mnuExit_Click();
  EXPECT_EQ(a.ended, 0);
  a.s.AnalysisRunning = 0;
  // Opens the batch editor so that the permitted Exit also has a child window to dispose of. The
  // counter reaching exactly 1 shows that the refused Exit was not counted.
  w.mnuBatchEdit_Click();
  ASSERT_NE(w.batchEditor(), nullptr);
  w.mnuExit_Click();
  EXPECT_EQ(a.ended, 1);
  EXPECT_EQ(w.batchEditor(), nullptr);
}

}  // namespace
