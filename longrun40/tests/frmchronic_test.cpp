// The main window: start-up on the generated survey, the residue file panel, the box
// rules, Clear Form and a run from the menu to the report viewer.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "common/forms/frmPAD.h"
#include "common/forms/frmSPD.h"
#include "longrun40/core/support.h"
#include "longrun40/forms/frmChronic.h"
#include "longrun40/tests/fixture.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"
#include <filesystem>
#include "platform/core/forwarding_ui.h"
#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/report_viewer.h"
#include "platform/tests/pdf_text.h"
#include "testing/widget_input.h"
#include "testing/lock_holder.h"
#include "testing/window_checks.h"
#include "tools/sampledata/sampledata.h"

namespace longrun40 {
namespace {

using plat::qt::fromQ;
using test::TempDir;

// The scripted Ui, except that reports are shown in the program's real report viewer and
// printed through the real print route (to a PDF, the dialogs answered by the hook).
struct RealReportsUi : plat::ForwardingUi {
  plat::qt::QtUi qt{"DREV-VEZE Chronic"};
  explicit RealReportsUi(plat::Ui& scripted) : ForwardingUi(scripted) { qt.setPrintToPdfOnly(true); }
  plat::PrintOutcome print(const plat::PrintJob& job) override { return qt.print(job); }
  void showTextFile(const std::string& path, const plat::TextView& view) override { qt.showTextFile(path, view); }
  void unloadReportViewer() override { qt.unloadReportViewer(); }
};

// The window started in a generated suite folder (the current folder during the test).
struct Window {
  TempDir dir;
  std::string before = plat::currentFolder();
  ChronicState s;
  plat::ScriptedUi ui;
  std::unique_ptr<RealReportsUi> real;  // with realReports
  std::unique_ptr<frmChronic> w;
  int ended = 0;
  explicit Window(int type = 2, bool load = true, bool realReports = false) {
    sampledata::Options o;
    o.databaseType = type;
    o.participants = 60;
    std::string error;
    EXPECT_TRUE(sampledata::generate(o, dir.path(), &error)) << error;
    plat::setCurrentFolder(dir.path());
    if (realReports) real = std::make_unique<RealReportsUi>(ui);
    w = std::make_unique<frmChronic>(s, real ? static_cast<plat::Ui&>(*real) : ui);
    QObject::connect(w.get(), &frmChronic::programEnded, [this] { ++ended; });
    if (load) {
      EXPECT_TRUE(w->Form_Load());
      w->show();
      QApplication::setActiveWindow(w.get());
      QApplication::processEvents();
    }
  }
  ~Window() {
    w.reset();
    plat::setCurrentFolder(before);
  }
  bool shown(QWidget* c) const { return c->isVisibleTo(w.get()); }
  // Writes a residue file of two commodities of the master and opens it from the menu.
  void open(const std::string& noel = "5") {
    int k = 1;
    while (code(k).empty()) ++k;  // the first commodity in use
    std::vector<std::pair<int, float>> forms;
    if (s.ComFFCount[k] > 0) forms.push_back({s.FFCode[s.ComFFFirst[k]], .5f});
    openRecords(test::R10Commodity(k, code(k), .5f, 1, 1, forms), noel);
  }
  // Writes a residue file of the commodity and food-form lines given and opens it.
  void openRecords(const std::string& records, const std::string& noel = "5",
                   const std::string& chemical = "Examplafen") {
    dir.write("residues/ex.R10", "\"" + chemical + "\"\r\n .01 \r\n" + s.RacFFVersion + "NH2, .02 \r\nNOEL,          " +
                                     noel + "  10  .05 \r\n09-26-2014/15:45:27\r\n-1  \"file comment\"\r\n 999  1 \r\n" +
                                     records);
    ui.answerFile(dir.file("residues/ex.R10"));
    w->mnuOpenRes_Click();
  }
  std::string code(int index) const {
    plat::RecordFile master;
    master.open(ProgramFile(s, s.CommodityMasterFileName), 62);
    plat::RecordBuffer rec(62);
    master.read(index, rec);
    if (rec.i16(0) != index) return "";
    std::string c = rec.str(2, 10);
    return c.substr(0, c.find_last_not_of(' ') + 1);
  }
};

TEST(FrmChronic, StartsInTheSuiteFolder) {
  for (int type : {0, 2}) {
    SCOPED_TRACE(type);
    Window t(type);
    EXPECT_TRUE(t.ui.calls().empty());
    EXPECT_EQ(t.s.ProgramFolder, plat::currentFolder());
    EXPECT_EQ(fromQ(t.w->windowTitle()), t.s.Caption);
    EXPECT_EQ(fromQ(t.w->windowTitle()).rfind(type == 0 ? "Drev-VEZE Chronic Analysis for CSFII 1994-96, 1998 (ver. 4.01, "
                                                        : "Drev-VEZE Chronic Analysis NHANES 2005-2010 2-day analysis (ver. 4.01, ",
                                              0),
              0u);
    const int n = type == 0 ? 33 : 24;
    ASSERT_EQ(t.w->chkStandard.count(), n);
    EXPECT_EQ(fromQ(t.w->chkStandard[0]->text()), t.s.SubpopulationNames[1]);
    EXPECT_EQ(fromQ(t.w->chkStandard[n - 1]->text()), t.s.SubpopulationNames[n]);
    auto* grid = static_cast<QGridLayout*>(t.w->frmSubPop->layout());
    auto place = [&](int i) {
      int row, col, rs, cs;
      grid->getItemPosition(grid->indexOf(t.w->chkStandard[i]), &row, &col, &rs, &cs);
      return std::pair{row, col};
    };
    // Three columns filled top to bottom: 11 rows for 33 boxes, 8 for 24.
    const int rows = type == 0 ? 11 : 8;
    EXPECT_EQ(place(rows - 1), (std::pair{rows - 1, 0}));
    EXPECT_EQ(place(rows), (std::pair{0, 1}));
    EXPECT_EQ(place(n - 1), (std::pair{rows - 1, 2}));
    EXPECT_EQ(plat::qt::controlText(t.w->lblDefault), t.s.ResidueFolder);
    EXPECT_FALSE(t.w->mnuStart->isEnabled());
    EXPECT_FALSE(t.w->mnuCommodity->isEnabled());
    EXPECT_FALSE(t.shown(t.w->frmSubPop));
    EXPECT_FALSE(t.shown(t.w->txtCrit1));
    EXPECT_FALSE(t.shown(t.w->cmdPAD));
    EXPECT_FALSE(t.shown(t.w->fraResFile));
    EXPECT_TRUE(t.shown(t.w->lblStart));
  }
}

TEST(FrmChronic, MissingSetupFileEndsTheStart) {
  Window t(2, false);
  std::filesystem::remove(t.dir.file("SetupDREVNH.txt"));
  EXPECT_FALSE(t.w->Form_Load());
  auto m = t.ui.messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].title, "Missing Set Up File");
}

TEST(FrmChronic, OpenAndCloseResidueFile) {
  Window t;
  t.open();
  ASSERT_EQ(t.s.ResidueFileOpen, 1);
  EXPECT_TRUE(t.shown(t.w->fraResFile));
  EXPECT_EQ(fromQ(t.w->lblResfl2->text()), "ex.R10");
  EXPECT_EQ(fromQ(t.w->lblChemName2->text()), "Examplafen");
  EXPECT_EQ(fromQ(t.w->txtMOE1->text()), "5");
  EXPECT_EQ(fromQ(t.w->txtMOE2->text()), "0.01");
  EXPECT_EQ(fromQ(t.w->txtMOE3->text()), "0.05");
  EXPECT_EQ(fromQ(t.w->txtComment->text()), "file comment");
  EXPECT_EQ(plat::qt::controlText(t.w->lblDefault), t.dir.file("residues/"));
  EXPECT_TRUE(t.w->mnuStart->isEnabled());
  EXPECT_FALSE(t.w->mnuCommodity->isEnabled());
  EXPECT_TRUE(t.shown(t.w->chkSaveRpt));
  EXPECT_TRUE(t.shown(t.w->cmdPrintResFl));
  EXPECT_FALSE(t.shown(t.w->lblStart));

  t.ui.clearCalls();
  t.w->mnuOpenRes_Click();
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.messages()[0].text, "Can't open new residue file before you close the current residue file.");

  t.w->chkComplete->setValue(1);
  EXPECT_TRUE(t.w->mnuCommodity->isEnabled());
  t.w->mnuClose_Click();
  EXPECT_EQ(t.s.ResidueFileOpen, 0);
  EXPECT_FALSE(t.w->mnuStart->isEnabled());
  EXPECT_FALSE(t.w->mnuCommodity->isEnabled());
  EXPECT_FALSE(t.shown(t.w->fraResFile));
  EXPECT_FALSE(t.shown(t.w->chkSaveRpt));
  EXPECT_EQ(fromQ(t.w->txtComment->text()), "");
  EXPECT_EQ(fromQ(t.w->txtMOE1->text()), "5");  // the endpoint boxes stay
  EXPECT_TRUE(t.shown(t.w->lblStart));
}

TEST(FrmChronic, EndpointBoxRules) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> clicks;  // box 1..4, value
    int noel, rfd, q, pad;
    bool padButton;
  } cases[] = {
      {"PAD checks RfD", {{3, 1}, {4, 1}}, 0, 1, 0, 1, true},
      {"Q* clears the others", {{1, 1}, {4, 1}, {3, 1}}, 0, 0, 1, 0, false},
      {"NOEL clears Q*", {{3, 1}, {1, 1}}, 1, 0, 0, 0, false},
      {"RfD unchecked clears PAD", {{4, 1}, {2, 0}}, 0, 0, 0, 0, false},
      {"PAD unchecked keeps RfD", {{4, 1}, {4, 0}}, 0, 1, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window t;
    plat::qt::CheckBox* boxes[] = {nullptr, t.w->chkMOE1, t.w->chkMOE2, t.w->chkMOE3, t.w->chkMOE4};
    for (auto [box, value] : c.clicks) boxes[box]->setValue(value);
    EXPECT_EQ(t.w->chkMOE1->value(), c.noel);
    EXPECT_EQ(t.w->chkMOE2->value(), c.rfd);
    EXPECT_EQ(t.w->chkMOE3->value(), c.q);
    EXPECT_EQ(t.w->chkMOE4->value(), c.pad);
    EXPECT_EQ(t.shown(t.w->cmdPAD), c.padButton);
  }
}

// Two endpoint boxes that both hold what is no number: leaving the first refuses it and puts
// the focus back there, once; the second box, never entered, is not checked.
TEST(FrmChronic, TwoRefusedEndpointBoxesDoNotHandTheFocusBackAndForth) {
  Window t;
  ASSERT_TRUE(plat::qt::test::activate(*t.w));
  t.w->txtMOE1->setText("x");
  t.w->txtMOE2->setText("y");
  t.w->txtMOE1->setFocus(Qt::MouseFocusReason);
  t.ui.clearCalls();
  // Focus handed back and forth would ask without end: the window goes after four messages.
  t.ui.onMessage = [&t](const plat::UiCall&) {
    if (t.ui.messages().size() == 4) t.w->hide();
  };
  t.w->txtMOE2->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.messages()[0].text, "Invalid NOEL value.");
  EXPECT_TRUE(t.w->txtMOE1->hasFocus());
}

TEST(FrmChronic, CommodityAndReportBoxes) {
  Window t;
  t.w->chkCritical->setValue(1);
  EXPECT_TRUE(t.shown(t.w->frmSubPop));
  EXPECT_TRUE(t.shown(t.w->txtCrit2));
  EXPECT_TRUE(t.shown(t.w->lineCrit3));
  EXPECT_FALSE(t.w->mnuCommodity->isEnabled());  // no residue file yet
  t.w->chkComplete->setValue(1);
  t.w->chkCritical->setValue(0);
  EXPECT_TRUE(t.shown(t.w->frmSubPop));
  EXPECT_FALSE(t.shown(t.w->lblCrit1));
  t.w->chkComplete->setValue(0);
  EXPECT_FALSE(t.shown(t.w->frmSubPop));
  t.w->chkSaveRpt->setValue(1);
  EXPECT_TRUE(t.shown(t.w->txtRptFile));
  EXPECT_TRUE(t.shown(t.w->lblRptFile));
  t.w->chkSaveRpt->setValue(0);
  EXPECT_FALSE(t.shown(t.w->txtRptFile));
}

TEST(FrmChronic, ClearForm) {
  Window t;
  t.w->chkStandard[3]->setValue(1);
  t.w->chkMOE4->setValue(1);
  t.w->txtMOE2->setText("0.3");
  t.w->chkCritical->setValue(1);
  t.w->txtCrit1->setText("5");
  t.s.PadValues[7] = .2f;
  t.ui.answerMessage(plat::Answer::No);
  t.w->cmdClear_Click();
  EXPECT_EQ(t.w->chkMOE2->value(), 1);
  t.ui.answerMessage(plat::Answer::Yes);
  t.w->cmdClear_Click();
  auto m = t.ui.messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].text,
            "Are you sure you want to clear this form? Note: Use File/Close to clear residue file name and information.");
  EXPECT_EQ(m[1].title, "Confirmation");
  EXPECT_EQ(t.w->chkStandard[3]->value(), 0);
  EXPECT_EQ(t.w->chkMOE2->value(), 0);
  EXPECT_EQ(t.w->chkMOE4->value(), 0);
  EXPECT_FALSE(t.shown(t.w->cmdPAD));
  EXPECT_EQ(fromQ(t.w->txtMOE2->text()), "");
  EXPECT_FALSE(t.shown(t.w->txtCrit1));
  EXPECT_EQ(fromQ(t.w->txtCrit1->text()), "5");
  EXPECT_EQ(t.s.PadValues[7], .2f);
}

TEST(FrmChronic, RunCheckFocusAndReport) {
  Window t;
  t.open();
  t.w->chkMOE1->setValue(1);
  t.w->txtMOE1->setText("0");
  t.ui.clearCalls();
  t.w->mnuStart_Click();
  QApplication::processEvents();
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.messages()[0].text, "NOEL is checked but value is not specified.");
  EXPECT_TRUE(t.w->txtMOE1->hasFocus());

  // A valid run offers the report through the chooser; Screen shows it in the viewer.
  t.w->txtMOE1->setText("5");
  t.ui.clearCalls();
  int chooser = 0;
  plat::qt::ScriptedModalHost modal;
  plat::qt::ScopedModalHost modalScope(modal);
  modal.alwaysForm<common::frmSPD>([&](common::frmSPD& d) {
    ++chooser;
    EXPECT_EQ(fromQ(d.windowTitle()), "Send Chronic Report to:");
    d.cmdScreen->click();
  });
  t.w->mnuStart_Click();
  EXPECT_EQ(chooser, 1);
  ASSERT_NE(t.ui.lastShownText(), nullptr);
  EXPECT_EQ(t.ui.lastShownText()->title, "Last Chronic Report");
  EXPECT_EQ(t.s.EndpointCode, "N");
  EXPECT_NE(t.dir.read("chrntemp.txt").find("DREV-VEZE Chronic analysis for EXAMPLAFEN"), std::string::npos);

  // Saved under a name: completion message, no chooser, the copy beside the residue file.
  t.w->chkSaveRpt->setValue(1);
  t.w->txtRptFile->setText("run1");
  t.w->mnuStart_Click();
  EXPECT_EQ(chooser, 1);
  EXPECT_EQ(t.dir.read("residues/run1.CH10"), t.dir.read("chrntemp.txt"));
  EXPECT_EQ(t.ui.messages().back().title, "Chronic Analysis");
  // A name typed with letters beyond ASCII names the copy as typed.
  t.w->txtRptFile->setText(QString::fromUtf8("Résumé d’été"));
  t.w->mnuStart_Click();
  EXPECT_EQ(t.dir.read("residues/Résumé d’été.CH10"), t.dir.read("chrntemp.txt"));
}

// Another run of the suite holds the folder: nothing runs and nothing of the folder is
// written; once the holding process is killed the run goes, holding the folder until its
// report has been shown.
TEST(FrmChronic, ARunWaitsForTheFolderHeldByAnotherRun) {
  Window t;
  t.open();
  t.w->chkMOE1->setValue(1);
  t.w->txtMOE1->setText("5");
  std::filesystem::remove(t.dir.file("chrntemp.txt"));
  plat::testing::LockHolder other;
  ASSERT_TRUE(other.start(t.dir.path()));
  const auto before = plat::testing::FolderFiles(t.dir.path());
  int chooser = 0;
  bool heldWhileShown = false;
  plat::qt::ScriptedModalHost modal;
  plat::qt::ScopedModalHost modalScope(modal);
  modal.alwaysForm<common::frmSPD>([&](common::frmSPD& d) {
    ++chooser;
    heldWhileShown = !plat::testing::FolderFree(t.dir.path());
    d.cmdScreen->click();
  });
  t.ui.clearCalls();
  t.w->mnuStart_Click();
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.messages()[0].text, "Another analysis of the suite is running in the folder " + t.s.ProgramFolder +
                                         ". Only one analysis at a time can run in a folder: wait until it has "
                                         "ended, or start this one from another folder.");
  EXPECT_EQ(t.ui.messages()[0].title, "DREV-VEZE Chronic");
  EXPECT_EQ(chooser, 0);
  EXPECT_EQ(plat::testing::FolderFiles(t.dir.path()), before);

  other.end(SIGKILL);
  t.ui.clearCalls();
  t.w->mnuStart_Click();
  EXPECT_EQ(chooser, 1);
  EXPECT_TRUE(heldWhileShown);
  ASSERT_NE(t.ui.lastShownText(), nullptr);
  EXPECT_TRUE(plat::testing::FolderFree(t.dir.path()));
}

// A comment typed with the desktop's own typographic signs and a residue file in a folder
// with accented letters: the report holds the comment as 8-bit text and the path as the
// disk spells it, and the report window and the printout (Show Last, to a PDF) both read
// them as they were typed and named.
TEST(FrmChronic, ATypedCommentAndAnAccentedPathShowAndPrintAsTyped) {
  Window t(2, true, true);
  t.open();
  t.w->chkMOE1->setValue(1);
  t.w->txtMOE1->setText("5");
  const QString typed = QStringLiteral("Essai été – d’été");
  t.w->txtComment->clear();
  t.w->txtComment->setFocus();
  plat::qt::test::type(typed);
  ASSERT_EQ(t.w->txtComment->text(), typed);
  const QString path = plat::qt::pathToQ(t.dir.file("residues/ex.R10"));
  ASSERT_TRUE(path.contains(QStringLiteral("Données d’été")));
  const QString comment = "COMMENT 1: " + typed;
  const QString residue = "Residue file name: " + path;

  plat::qt::ScriptedModalHost modal;
  plat::qt::ScopedModalHost modalScope(modal);
  bool toPrinter = false;
  modal.alwaysForm<common::frmSPD>([&](common::frmSPD& d) { (toPrinter ? d.cmdPrinter : d.cmdScreen)->click(); });
  t.w->mnuStart_Click();
  // The file holds the comment in 8-bit text beside the path's UTF-8 bytes.
  const std::string file = t.dir.read("chrntemp.txt");
  EXPECT_NE(file.find("COMMENT 1: Essai \xe9t\xe9 \x96 d\x92\xe9t\xe9"), std::string::npos);
  EXPECT_NE(file.find("Residue file name: " + t.dir.file("residues/ex.R10")), std::string::npos);
  plat::qt::frmReport3* viewer = t.real->qt.reportViewer();
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(viewer->isVisible());
  const QStringList shown = viewer->rtbreport->toPlainText().split(u'\n');
  EXPECT_TRUE(shown.contains(comment)) << viewer->rtbreport->toPlainText().toStdString();
  EXPECT_EQ(shown.filter(residue).size(), 1);

  // Show Last to the printer: no printer, so a PDF where the dialog says.
  const QString pdf = plat::qt::pathToQ(t.dir.file("chronic été.pdf"));
  t.real->qt.setDialogHook([&](QDialog& d) {
    if (auto* f = qobject_cast<QFileDialog*>(&d)) f->selectFile(pdf);
    d.accept();
  });
  toPrinter = true;
  t.w->cmdPrintChronicAnalysis_Click();
  ASSERT_EQ(plat::qt::pathToQ(t.real->qt.lastPdf()), pdf);
  // Each report line on the paper: its pieces put together where it is wider than the page.
  QString paper;
  for (const auto& page : plat::testing::pdfText(pdf))
    for (const auto& line : page) paper += line.text;
  EXPECT_TRUE(paper.contains(comment)) << paper.toStdString();
  EXPECT_TRUE(paper.contains(residue)) << paper.toStdString();
  // The screen shows what the paper shows.
  QString screen;
  for (QString line : shown) {
    while (line.endsWith(u' ')) line.chop(1);
    screen += line;
  }
  EXPECT_EQ(paper, screen);
}

TEST(FrmChronic, ShowLastButtonsAndExit) {
  Window t;
  std::filesystem::remove(t.dir.file("chrntemp.txt"));
  t.w->cmdPrintChronicAnalysis_Click();
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.messages()[0].title, "Show last  Chronic Analysis");
  t.w->close();
  EXPECT_EQ(t.ended, 1);
}

// The main window and its PAD window fit the smallest common laptop screen (1366 x 768)
// and give each access key once.
TEST(ChronicWindowLayout, FitsTheScreenWithUniqueAccessKeys) {
  Window t;
  std::vector<float> pads(40, 0.0f);
  std::vector<std::string> names(40, "Population");
  common::frmPAD pad(t.ui, pads, names, {"Chronic", "cmdClear", 1, 30});
  pad.load();
  std::string all;
  for (QWidget* w : std::vector<QWidget*>{t.w.get(), &pad})
    for (const std::string& p : plat::qt::test::windowProblems(*w)) all += p + "\n";
  EXPECT_TRUE(all.empty()) << all;
  // A residue file open, then every optional box ticked and frame shown.
  t.open();
  ASSERT_EQ(t.s.ResidueFileOpen, 1);
  EXPECT_EQ(plat::qt::test::problemsOf({t.w.get()}), "") << "a residue file open";
  for (plat::qt::CheckBox* box : {t.w->chkMOE1, t.w->chkMOE4, t.w->chkComplete, t.w->chkCritical, t.w->chkSaveRpt})
    box->setValue(1);
  t.w->lblPrinterMsg->show();
  EXPECT_TRUE(t.w->frmSubPop->isVisibleTo(t.w.get()) && t.w->cmdPAD->isVisibleTo(t.w.get()));
  EXPECT_EQ(plat::qt::test::problemsOf({t.w.get()}), "") << "every box ticked";
}

// The window keeps one layout through the states the user brings it to: a residue file of a
// long chemical name open, every optional box ticked, a report printing (to a PDF) and
// printed, every box cleared and the file closed; and, with the survey of 33 subpopulations,
// every box ticked and the printer's note shown.  It neither grows nor leaves a gap, its
// controls stay where they were and its texts show whole.
TEST(ChronicWindowLayout, KeepsItsLayoutInEveryState) {
  for (const int type : {2, 0}) {
    SCOPED_TRACE(type);
    Window t(type, true, true);
    const plat::qt::test::WindowLayout start = plat::qt::test::layoutOf(*t.w);
    std::string changes;
    const auto check = [&](const std::string& state) {
      for (const std::string& c : plat::qt::test::layoutChanges(start, *t.w)) changes += state + ": " + c + "\n";
      changes += plat::qt::test::problemsOf({t.w.get()});
    };
    const bool withFile = type == 2;
    if (withFile) {
      int k = 1;
      while (t.code(k).empty()) ++k;
      t.openRecords(test::R10Commodity(k, t.code(k), .5f, 1, 1, {}), "5",
                    "Examplafen and its three degradates, summed as the parent compound (mg/kg)");
      ASSERT_EQ(t.s.ResidueFileOpen, 1) << (t.ui.lastMessage() ? t.ui.lastMessage()->text : "");
      check("a residue file open");
    }
    for (plat::qt::CheckBox* box : {t.w->chkMOE1, t.w->chkMOE4, t.w->chkComplete, t.w->chkCritical, t.w->chkSaveRpt})
      box->setValue(1);
    check("every box ticked");
    for (plat::qt::CheckBox* box : {t.w->chkMOE4, t.w->chkSaveRpt, t.w->chkComplete, t.w->chkCritical})
      box->setValue(0);

    if (withFile) {
      // The chronic report, then Show Last to the printer: no printer, so a PDF, whose save
      // dialog comes while the printer's note shows.
      plat::qt::ScriptedModalHost modal;
      plat::qt::ScopedModalHost modalScope(modal);
      bool toPrinter = false;
      modal.alwaysForm<common::frmSPD>([&](common::frmSPD& d) { (toPrinter ? d.cmdPrinter : d.cmdScreen)->click(); });
      t.w->mnuStart_Click();
      ASSERT_TRUE(plat::fileExists(t.dir.file("chrntemp.txt"))) << (t.ui.lastMessage() ? t.ui.lastMessage()->text : "");
      bool noteShown = false;
      t.real->qt.setDialogHook([&](QDialog& d) {
        if (qobject_cast<QFileDialog*>(&d)) {
          noteShown = t.w->lblPrinterMsg->isVisible();
          check("printing");
        }
        d.accept();
      });
      toPrinter = true;
      t.w->cmdPrintChronicAnalysis_Click();
      EXPECT_TRUE(noteShown);
      EXPECT_TRUE(plat::fileExists(t.real->qt.lastPdf())) << t.real->qt.lastPdf();
      t.real->qt.unloadReportViewer();
    } else {
      t.w->SetPrinterNote(true);
      check("printing");
      t.w->SetPrinterNote(false);
    }
    check("a report printed");
    t.w->chkMOE1->setValue(0);
    if (withFile) t.w->mnuClose_Click();
    check("the file closed");
    EXPECT_EQ(changes, "");
  }
}

// The first commodity of the master from `from` on that has at least `forms` food forms.
int commodityWith(Window& t, int from, int forms) {
  for (int k = from; k <= t.s.CommodityCount; ++k)
    if (!t.code(k).empty() && t.s.ComFFCount[k] >= forms) return k;
  return 0;
}

// A commodity as the messages name it: a code of nine digits as the reader completes it, with
// a leading 0.
std::string namedCommodity(Window& t, int k) {
  const std::string code = t.code(k);
  return "commodity " + std::to_string(k) + " (" + (code.size() == 9 ? "0" : "") + code + ")";
}

// While it lives, a run's report chooser is answered with Screen.
struct ScreenChosen {
  ScreenChosen() { modal.alwaysForm<common::frmSPD>([](common::frmSPD& d) { d.cmdScreen->click(); }); }
  plat::qt::ScriptedModalHost modal;
  plat::qt::ScopedModalHost scope{modal};
};

// Opens the records as the residue file and runs the chronic analysis (report 1) or the
// commodity analysis (report 2) over it, the report chosen for the screen.
void runOver(Window& t, const std::string& records, int report) {
  if (t.s.ResidueFileOpen) t.w->mnuClose_Click();
  t.openRecords(records);
  ASSERT_EQ(t.s.ResidueFileOpen, 1) << (t.ui.lastMessage() ? t.ui.lastMessage()->text : "");
  t.w->chkMOE1->setValue(1);
  t.w->chkComplete->setValue(report == 2 ? 1 : 0);
  t.w->chkStandard[0]->setValue(1);
  if (t.dir.exists("chrntemp.txt")) t.dir.remove("chrntemp.txt");
  if (t.dir.exists("tempcomm.txt")) t.dir.remove("tempcomm.txt");
  t.ui.clearCalls();
  if (report == 2)
    t.w->mnuCommodity_Click();
  else
    t.w->mnuStart_Click();
}

// With `after` empty the analysis ran; else it stopped with the one message "Residue file
// <path>" + after under the run's title, and wrote no report.
void expectRefusal(Window& t, const std::string& after) {
  if (after.empty()) {
    EXPECT_TRUE(t.dir.exists("chrntemp.txt"));
    return;
  }
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.messages()[0].text, "Residue file " + t.dir.file("residues/ex.R10") + after);
  EXPECT_EQ(t.ui.messages()[0].title, "Chronic Analysis");
  EXPECT_FALSE(t.dir.exists("chrntemp.txt"));
  EXPECT_FALSE(t.dir.exists("tempcomm.txt"));
}

// Damaged copies of a residue file of the generated master: the file opens and lists as it
// stands, but a chronic or commodity analysis over a residue or an adjustment factor that no
// sound residue file holds stops at its run check with one message under the run's title,
// naming the file, the record, the field and the value, and writes no report.
TEST(FrmChronic, ADamagedResidueFileStopsTheRunNamingTheValue) {
  Window t;
  // A commodity of the master written without its food forms, and one with two of them.
  const int plain = commodityWith(t, 1, 0);
  const int withForms = commodityWith(t, plain + 1, 2);
  ASSERT_GT(withForms, 0);
  const int form = t.s.FFCode[t.s.ComFFFirst[withForms] + 1];
  struct Values {
    float ppm = .5f, f1 = 1, f2 = 1, formPpm = .25f;
  };
  const auto records = [&](const Values& v) {
    std::vector<std::pair<int, float>> forms;  // all of them, the second one's residue as given
    for (int j = 0; j < t.s.ComFFCount[withForms]; ++j)
      forms.push_back({t.s.FFCode[t.s.ComFFFirst[withForms] + j], j == 1 ? v.formPpm : .5f});
    return test::R10Commodity(plain, t.code(plain), v.ppm, v.f1, v.f2) +
           test::R10Commodity(withForms, t.code(withForms), .5f, 1, 1, forms);
  };
  const auto named = [&](int k) { return namedCommodity(t, k); };
  const std::string plainRecord = named(plain);
  struct Case {
    const char* name;
    Values values;
    std::string refusal;  // "" when the analysis runs
    int report = 1;       // 2: the commodity analysis
  };
  const Case cases[] = {
      {"a negative residue", {-.5f}, "the negative value -.5 as the residue of " + plainRecord},
      {"a negative food-form residue", {.5f, 1, 1, -2},
       "the negative value -2 as the residue of " + named(withForms) + ", food form " + std::to_string(form)},
      {"a negative adjustment factor 1", {.5f, -1}, "the negative value -1 as adjustment factor 1 of " + plainRecord},
      {"a negative adjustment factor 2, not applied", {.5f, 1, -1},
       "the negative value -1 as adjustment factor 2 of " + plainRecord},
      {"a negative adjustment factor 2 in a commodity analysis", {.5f, 1, -1},
       "the negative value -1 as adjustment factor 2 of " + plainRecord, 2},
      {"zeros", {.5f, 0, 0, 0}, ""},
  };
  const ScreenChosen screen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runOver(t, records(c.values), c.report);
    expectRefusal(t, c.refusal.empty() ? "" : " holds " + c.refusal +
                                                 ", where only values of 0 or more can stand. Correct the residue "
                                                 "file in the residue file editor and run the analysis again. Can't "
                                                 "continue.");
  }
}

// A commodity given in two records, or a food form in two lines of one record: the chronic run
// would add both (the other runs take the later one).  The file opens and lists as it stands;
// a chronic or commodity analysis stops at its run check naming the file, the record and both
// lines with their residues, and writes no report.
TEST(FrmChronic, ARecordGivenTwiceStopsTheRunNamingBothLines) {
  Window t;
  const int plain = commodityWith(t, 1, 0);
  const int withForms = commodityWith(t, plain + 1, 2);
  ASSERT_GT(withForms, 0);
  const auto named = [&](int k) { return namedCommodity(t, k); };
  // The commodity's food forms, the second one's code given to the first as well when twice.
  const auto forms = [&](bool twice) {
    std::vector<std::pair<int, float>> out;
    for (int j = 0; j < t.s.ComFFCount[withForms]; ++j)
      out.push_back({t.s.FFCode[t.s.ComFFFirst[withForms] + (twice && j == 0 ? 1 : j)], .25f * static_cast<float>(j + 1)});
    return out;
  };
  const int form = t.s.FFCode[t.s.ComFFFirst[withForms] + 1];
  // The records start on line 8 (after the header, the file comment and the pointer line).
  struct Case {
    const char* name;
    std::string records;
    std::string refusal;  // after "gives"
    int report = 1;
  };
  const std::string plainAt = test::R10Commodity(plain, t.code(plain), .03f, 1, 1);
  const Case cases[] = {
      {"a commodity in two records", plainAt + test::R10Commodity(plain, t.code(plain), 30, 1, 1),
       named(plain) + " in two records, on line 8 with the residue .03 and on line 9 with the residue 30. A residue "
                      "file holds one record of each commodity. Open the file in the residue file editor, check the "
                      "commodity's"},
      {"a commodity in two records apart, in a commodity analysis",
       plainAt + test::R10Commodity(withForms, t.code(withForms), .5f, 1, 1, forms(false)) +
           test::R10Commodity(plain, t.code(plain), 30, 1, 1),
       named(plain) + " in two records, on line 8 with the residue .03 and on line " +
           std::to_string(10 + t.s.ComFFCount[withForms]) +
           " with the residue 30. A residue file holds one record of each commodity. Open the file in the residue "
           "file editor, check the commodity's",
       2},
      {"a food form in two lines", plainAt + test::R10Commodity(withForms, t.code(withForms), .5f, 1, 1, forms(true)),
       "food form " + std::to_string(form) + " of " + named(withForms) +
           " in two lines, on line 10 with the residue .25 and on line 11 with the residue .5. A residue file holds "
           "one line of each food form of a commodity. Open the file in the residue file editor, check the food "
           "form's"},
      {"each once", plainAt + test::R10Commodity(withForms, t.code(withForms), .5f, 1, 1, forms(false)), ""},
  };
  const ScreenChosen screen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runOver(t, c.records, c.report);
    expectRefusal(t, c.refusal.empty() ? "" : " gives " + c.refusal +
                                                 " values there and save the file, then run the analysis again. "
                                                 "Can't continue.");
  }
}

// A commodity code given to two records of different commodities (a file edited by hand): the
// computation finds each record's consumption by its commodity and would stop at the second
// record with the mean file's message.  The file opens as it stands; a chronic or commodity
// analysis stops at its run check naming the file, the code and both records with their lines,
// and writes no report.
TEST(FrmChronic, ACommodityCodeGivenToTwoRecordsStopsTheRunNamingBoth) {
  Window t;
  const int first = commodityWith(t, 1, 0);
  const int second = commodityWith(t, first + 1, 0);
  ASSERT_GT(second, 0);
  const std::string code = namedCommodity(t, first).substr(namedCommodity(t, first).find('(') + 1);
  const std::string given = code.substr(0, code.size() - 1);
  const std::string refusal = " gives the commodity code " + given + " to two records, commodity " +
                              std::to_string(first) + " on line 8 and commodity " + std::to_string(second) +
                              " on line 9. Each commodity has a code of its own, by which the analysis finds its "
                              "consumption. Open the file in the residue file editor and save it there (the editor "
                              "writes each commodity's own code), then run the analysis again. Can't continue.";
  struct Case {
    const char* name;
    std::string secondCode;
    std::string refusal;
    int report = 1;
  };
  const Case cases[] = {
      {"the chronic analysis", t.code(first), refusal},
      {"the commodity analysis", t.code(first), refusal, 2},
      {"the nine-digit form of the code", given.size() == 10 && given[0] == '0' ? given.substr(1) : given, refusal},
      {"each its own code", t.code(second), ""},
  };
  const ScreenChosen screen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runOver(t,
            test::R10Commodity(first, t.code(first), .5f, 1, 1) + test::R10Commodity(second, c.secondCode, .5f, 1, 1),
            c.report);
    expectRefusal(t, c.refusal);
  }
}

// A commodity record of residue 0 whose food-form lines give a residue above 0 (as a file
// edited by hand or written by a script would): the residue file editor gives the commodity the
// residue of the first such line, and when none of the commodity's own food forms has one, the
// file it saves gives that residue to the whole commodity, while the chronic run added the food
// forms alone; the aggregate run leaves such a commodity out.  The file opens and lists as it
// stands; a chronic or commodity analysis stops at its run check naming the file, the commodity
// and its line, the food form and its line and residue, and writes no report.  A commodity of
// residue 0 whose food forms are all 0 runs, and so does the file with the commodity's residue.
TEST(FrmChronic, ACommodityOfResidueZeroWithFoodFormResiduesStopsTheRun) {
  Window t;
  const int plain = commodityWith(t, 1, 0);
  const int withForms = commodityWith(t, plain + 1, 2);
  ASSERT_GT(withForms, 0);
  const int first = t.s.ComFFFirst[withForms], count = t.s.ComFFCount[withForms];
  // A food-form code that is not among the commodity's.
  int stranger = 1;
  while (std::find(t.s.FFCode.begin() + first, t.s.FFCode.begin() + first + count, stranger) !=
         t.s.FFCode.begin() + first + count)
    ++stranger;
  // The commodity's food forms, the second one's residue as given (its code the stranger's
  // where asked), the others 0.
  const auto records = [&](float ppm, float second, bool strangerCode = false) {
    std::vector<std::pair<int, float>> forms;
    for (int j = 0; j < count; ++j)
      forms.push_back({j == 1 && strangerCode ? stranger : t.s.FFCode[first + j], j == 1 ? second : 0.0f});
    return test::R10Commodity(plain, t.code(plain), .03f, 1, 1) +
           test::R10Commodity(withForms, t.code(withForms), ppm, 1, 1, forms);
  };
  // The records start on line 8: the commodity with food forms on line 9, its second food form
  // on line 11.
  const std::string refused = " gives " + namedCommodity(t, withForms) + " the residue 0 on line 9, and its food form ";
  const std::string tail =
      " on line 11. A commodity of residue 0 is not in a residue file, while the residue file editor gives such a "
      "commodity the residue of its first food form with a residue above 0: the file saved there gives another "
      "result. Open the file in the residue file editor, check the commodity's values there and save the file, then "
      "run the analysis again. Can't continue.";
  struct Case {
    const char* name;
    std::string records;
    std::string refusal;  // "" when the analysis runs
    int report = 1;       // 2: the commodity analysis
  };
  const Case cases[] = {
      {"a food form with a residue", records(0, .25f),
       refused + std::to_string(t.s.FFCode[first + 1]) + " the residue .25" + tail},
      {"a food form with a residue, in a commodity analysis", records(0, .25f),
       refused + std::to_string(t.s.FFCode[first + 1]) + " the residue .25" + tail, 2},
      {"a residue only on a line whose code is not among the commodity's", records(0, 4, true),
       refused + std::to_string(stranger) + " the residue 4" + tail},
      {"food forms all of 0", records(0, 0), ""},
      {"the commodity with its residue", records(.25f, .25f), ""},
  };
  const ScreenChosen screen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runOver(t, c.records, c.report);
    expectRefusal(t, c.refusal);
  }
}

}  // namespace
}  // namespace longrun40
