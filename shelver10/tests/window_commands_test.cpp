// The library window's commands offscreen: access keys, the record buttons on the real
// panel, the description limit, the documentation window, quick find keys and the subset
// frame's wait.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/qt/controls.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/report_viewer.h"
#include "testing/widget_input.h"
#include "testing/window_checks.h"
#include "shelver10/forms/frmDoc.h"
#include "shelver10/forms/frmStandBy.h"
#include "shelver10/tests/window_fixture.h"

namespace {

using namespace shelver10;
using plat::Answer;
using plat::qt::fromQ;
using plat::qt::toQ;
using shelver10::testing::Window;
namespace input = plat::qt::test;

// Fails for every key that two captions of the list share.
void expectUniqueKeys(const QStringList& captions, const std::string& where) {
  const std::vector<QString> list(captions.begin(), captions.end());
  for (const std::string& d : plat::qt::test::duplicateKeysAmong(list, toQ(where))) ADD_FAILURE() << d;
}

// Keys need to differ only within one menu, so each submenu is checked as a list of its own and
// may reuse a letter of its parent. The submenu's title still counts among the parent's entries.
// Separators have no caption to check.
void expectUniqueMenuKeys(const QMenu& menu) {
  QStringList captions;
  for (QAction* a : menu.actions()) {
    if (a->isSeparator()) continue;
    captions << a->text();
    if (a->menu()) expectUniqueMenuKeys(*a->menu());
  }
  expectUniqueKeys(captions, fromQ(menu.title()));
}

TEST(WindowKeys, EveryMenuAndEveryButtonRowHasUniqueAccessKeys) {
  for (int kind : {library::kContact, library::kResidue}) {
    Window t;
    if (kind == library::kResidue) t.w->mnuResidue_Click();
    t.open({1, 2});
    EXPECT_EQ(plat::qt::test::problemsOf({&t.w.get()}), "");
    // The stand-by box with its longest text opens over the window; the documentation
    // window closes on Escape, its text not taken.
    t.w->show();
    t.w->showStandBy("Please stand by while file is closed and form is cleared.");
    EXPECT_EQ(plat::qt::test::problemsOf({&*t.w->standBy}), "");
    EXPECT_EQ(plat::qt::test::placementProblem(*t.w->standBy, *t.w), "");
    t.w->hideStandBy();
    // The documentation window is modal and holds the caller until it closes, so what is to happen
    // in it must be given to the host before editDocumentation is called.
    plat::qt::ScriptedModalHost host;
    plat::qt::ScopedModalHost scope(host);
    host.expectForm<frmDoc>([&](frmDoc& d) { EXPECT_EQ(plat::qt::test::escapeProblem(d), ""); });
    EXPECT_EQ(t.w->editDocumentation(t.dir / "LIB.MCN", "one"), std::nullopt);
    EXPECT_TRUE(host.allStepsUsed());
    QStringList bar;
    for (QAction* a : t.w->menuBar->actions()) {
      bar << a->text();
      expectUniqueMenuKeys(*a->menu());
    }
    expectUniqueKeys(bar, "menu bar");
    EXPECT_EQ(fromQ(t.w->mnuWriteSubset->title()), "Write S&ubset");
    // The panel's buttons in every caption of Mark Refs, with the menu bar's keys.
    for (const char* refs : {"Mark &Refs", "&Unmark Refs", "Mar&k Refs", "Mark Refs"}) {
      QStringList window = bar;
      for (QPushButton* b : {t.w->cmdEnter, t.w->cmdCancel, t.w->cmdDelete, t.w->cmdCopy, t.w->cmdMove,
                             t.w->cmdQuickSave, t.w->cmdShowRDF, t.w->cmdXAll, t.w->cmdXOff})
        window << b->text();
      window << refs;
      expectUniqueKeys(window, refs);
    }
    // The subset frame shows while the panel is hidden.
    expectUniqueKeys(bar + QStringList{t.w->cmdSubsetYes->text(), t.w->cmdSubsetNo->text(),
                                       t.w->cmdSubsetCancel->text(), t.w->cmdQuickSave->text()},
                     "subset frame");
  }
}

TEST(WindowCommands, CopyTakesThePanelAsItStands) {
  Window t;
  frmShelver& w = *t.w;
  t.open({5});
  t.click(5);
  w.txtParam1->setText("2.5");
  // The edit in the panel has not been stored in record 5. Declining to keep it there must not
  // lose it for the copy, which gets the 2.5 all the same.
  t.ui.answerMessage(Answer::No);  // do not keep the edit as record 5
  t.ui.answerInput("12.5");
  w.cmdCopy->click();
  // The number typed was 12.5, and its fraction is dropped to give record 12. Parameters count
  // from 1, so the first one is in slot 1.
  EXPECT_EQ(t.s.lib.Records[12].RecordParam[1], 2.5f);
  EXPECT_EQ(t.cell(12, 3), "2.5");
  EXPECT_EQ(w.form.SelectedRecord, 12);
  EXPECT_EQ(w.grdLib->row(), 12);
  // The target row is brought to nine rows below the top of the grid: 12 - 9 = 3.
  EXPECT_EQ(w.grdLib->topRow(), 3);
  EXPECT_EQ(fromQ(w.fraDataEntry->title()), "Record #12");
  EXPECT_TRUE(t.coloured(12));
  EXPECT_FALSE(t.coloured(5));
  EXPECT_EQ(fromQ(w.lblHighestRec->text()), "12");
  EXPECT_EQ(t.s.LibrarySaved, 0);
}

TEST(WindowCommands, MarkRefsColoursRecordNumbersAndTheButtonFollows) {
  Window t;
  frmShelver& w = *t.w;
  t.open({1, 2});
  t.s.lib.Records[3].RecordType = 9;
  // Slot 0 of the parameters is unused, so this record refers to 1 and 2, and the next one to 2
  // and 1.
  t.s.lib.Records[3].RecordParam = {0, 1, 2, 0};
  t.s.lib.Records[4].RecordType = 10;
  t.s.lib.Records[4].RecordParam = {0, 2, 1, 0};
  // The two records were put in without the panel, so the highest number has to be raised by hand
  // before the grid is rewritten.
  t.s.lib.HighestRecord = 4;
  w.RewriteLibraryGrid(kFullView);
  t.click(2);
  w.cmdShowRecursive->click();
  EXPECT_EQ(fromQ(w.cmdShowRecursive->text()), "&Unmark Refs");
  EXPECT_EQ(w.grdLib->cellBackColor(3, 0), QColor(128, 255, 255));
  EXPECT_EQ(w.grdLib->cellBackColor(4, 0), QColor(128, 255, 255));
  t.click(1);
  EXPECT_EQ(fromQ(w.cmdShowRecursive->text()), "Mark Refs");
  // Records 3 and 4 refer to record 1 as well, yet selecting it clears the marks: they belong to
  // the record for which the button was pressed, and need a new press for another one.
  EXPECT_NE(w.grdLib->cellBackColor(3, 0), QColor(128, 255, 255));
  w.cmdShowRecursive->click();
  // Hiding the panel changes the caption too, this time to one with the access key on k.
  w.mnuCloseUP_Click();
  EXPECT_EQ(fromQ(w.cmdShowRecursive->text()), "Mar&k Refs");
}

TEST(WindowCommands, DeleteEmptiesTheRowAndHidesThePanel) {
  Window t;
  frmShelver& w = *t.w;
  t.open({1, 6});
  t.click(6);
  t.ui.answerMessage(Answer::Yes);
  w.cmdDelete->click();
  EXPECT_TRUE(w.fraDataEntry->isHidden());
  EXPECT_EQ(t.cell(6, 1), "");
  // Just the record's contents go; the row keeps its number in column 0.
  EXPECT_EQ(t.cell(6, 0), "6");
  EXPECT_TRUE(t.coloured(6));  // until the next grid click
  // The highest number falls from 6 to 1, not to 5, because records 2 to 5 are empty.
  EXPECT_EQ(fromQ(w.lblHighestRec->text()), "1");
}

TEST(WindowCommands, APasted60CharacterDescriptionIsCutTo50WithOneMessage) {
  Window t;
  frmShelver& w = *t.w;
  t.open({1});
  t.click(1);
  // Cutting the text sets the box again from within its own change handling. The single message
  // below shows that this second change does not raise the warning once more.
  w.txtDocSF->setText(QString(60, 'x'));
  EXPECT_EQ(w.txtDocSF->text(), QString(50, 'x'));
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.lastMessage()->text, "Description cannot exceed 50 characters.");
  EXPECT_EQ(w.form.RecordChanged, 1);
  EXPECT_EQ(t.s.LibrarySaved, 0);
}

TEST(WindowCommands, TheDocumentationWindowKeepsOrDropsTheEdits) {
  struct Case {
    bool complete;
    QString typed;
    std::string documentation;
    int saved;
  };
  // Cancel leaves both the text and the saved state alone. Accepting an empty text is a real edit
  // that clears the documentation, and a line break typed in the window is stored as CR LF.
  const Case cases[] = {{false, "changed", "one\r\ntwo", 1}, {true, "", "", 0}, {true, "a\nb", "a\r\nb", 0}};
  for (const Case& c : cases) {
    Window t;
    t.open({1});
    t.s.lib.FileName = t.dir / "LIB.MCN";
    t.s.lib.FileDocumentation = "one\r\ntwo";
    // Starts as saved, so that a change to unsaved can be seen.
    t.s.LibrarySaved = 1;
    plat::qt::ScriptedModalHost host;
    plat::qt::ScopedModalHost scope(host);
    host.expectForm<frmDoc>([&](frmDoc& d) {
      EXPECT_EQ(plat::qt::test::problemsOf({&d}), "");
      EXPECT_EQ(plat::qt::test::placementProblem(d, *t.w), "");
      EXPECT_EQ(fromQ(d.windowTitle()), "File Documentation");
      EXPECT_EQ(plat::qt::controlText(d.lblCurrentFile), t.dir / "LIB.MCN");
      // The way in is the reverse of the way out: the library's CR LF becomes the single line feed
      // of the text box.
      EXPECT_EQ(d.rtbMainDoc->toPlainText(), "one\ntwo");
      d.rtbMainDoc->setPlainText(c.typed);
      if (c.complete)
        d.cmdExit->click();
      else
        d.cmdCancel->click();
    });
    // Returns only when the step above has closed the window, so the results can be checked
    // straight away.
    t.w->mnuFileDoc->trigger();
    EXPECT_TRUE(host.problems().isEmpty());
    EXPECT_EQ(t.s.lib.FileDocumentation, c.documentation);
    EXPECT_EQ(t.s.LibrarySaved, c.saved);
    // The form is unloaded after use, so text dropped by Cancel cannot turn up at the next
    // opening.
    EXPECT_FALSE(t.w->doc.isLoaded());
  }
}

// A library under a folder of about 200 characters (dots and blanks, a name ending in a
// blank): the documentation window keeps its size and opens over the library window, and
// its file-name label shows the path elided in its middle, the whole path as its tool tip.
TEST(WindowCommands, TheDocumentationWindowElidesALongPath) {
  Window t;
  t.open({1});
  // The parts added here come to 70 + 6 + 70 + 5 + 50 + 9 = 210 characters, so the path passes 200
  // whatever the length of the temporary folder. It is only set as the file name; no such folder
  // is created.
  const std::string path = t.dir.folder() + std::string(70, 'a') + ".v1 2/" + std::string(70, 'b') + " c.d/" +
                           std::string(50, 'e') + " /LIB.MCN";
  ASSERT_GE(path.size(), 200u);
  t.s.lib.FileName = path;
  t.w->show();
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scope(host);
  host.expectForm<frmDoc>([&](frmDoc& d) {
    EXPECT_EQ(plat::qt::test::problemsOf({&d}), "");
    EXPECT_EQ(plat::qt::test::placementProblem(d, *t.w), "");
    plat::qt::Label& l = *d.lblCurrentFile;
    // The control still answers with the whole path; only the text it draws is shortened.
    EXPECT_EQ(plat::qt::controlText(&l), path);
    const QString shown = l.shownText();
    // U+2026 is the ellipsis character. With the next check it shows that the cut falls before the
    // file name, which stays readable.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << fromQ(shown);
    EXPECT_TRUE(shown.endsWith(" /LIB.MCN")) << fromQ(shown);
    EXPECT_LE(l.fontMetrics().horizontalAdvance(shown), l.contentsRect().width());
    // grab() makes the label paint at once, and the tool tip is read after that.
    l.grab();
    EXPECT_EQ(plat::qt::pathFromQ(l.toolTip()), path);
    d.cmdCancel->click();
  });
  t.w->mnuFileDoc->trigger();
  EXPECT_TRUE(host.problems().isEmpty());
}

TEST(WindowCommands, QuickFindBoxesSearchOnEnterOrADoubleClick) {
  Window t;
  frmShelver& w = *t.w;
  t.open({1, 2, 3, 30});
  t.s.lib.Records[2].RecordGroup = "AB";
  t.s.lib.Records[30].RecordGroup = "ab";
  w.form.fraQuickFindVisible = true;
  w.refresh();
  // Keys and focus reach the box reliably only in the active window, hence the stop if it cannot
  // be made active.
  ASSERT_TRUE(input::activate(w));
  // A doubled ampersand in a label's text stands for one visible ampersand and sets no access key.
  EXPECT_EQ(fromQ(w.lblQFText->text()), "Desc. && Doc Text:");
  w.txtQFGroup->setFocus();
  w.txtQFGroup->setText("b");
  input::key(Qt::Key_Return, "\r", Qt::NoModifier, w.txtQFGroup);
  // Both AB and ab contain the typed b. Enter finds record 2 first, and the double click goes on
  // from there to record 30 instead of finding 2 again.
  EXPECT_EQ(w.form.SelectedRecord, 2);
  input::mouse(w.txtQFGroup, QEvent::MouseButtonDblClick, QPoint(3, 3), Qt::LeftButton);
  EXPECT_EQ(w.form.SelectedRecord, 30);
  // Nine rows above the found one, as after a copy: 30 - 9 = 21.
  EXPECT_EQ(w.grdLib->topRow(), 21);
  EXPECT_FALSE(w.fraDataEntry->isHidden());
  w.txtQFRec->setText("3");
  input::key(Qt::Key_Return, "\r", Qt::NoModifier, w.txtQFRec);
  // A record number is gone to directly, here backwards from 30, while the text boxes search
  // onwards.
  EXPECT_EQ(w.form.SelectedRecord, 3);
  EXPECT_EQ(fromQ(w.fraDataEntry->title()), "Record #3");
  // Typed in the other case in every letter of the 8-bit text; ß and µ have no other case.
  t.s.lib.Records[30].RecordDescription = "\x8c" "ufs \xff \xb5g stra\xdf" "e \xe9t\xe9 \x9a\x9e";
  // In Windows-1252 é and É lie a fixed 20 hex apart (E9 and C9), but ÿ is FF and Ÿ is 9F, and the
  // pairs œ, š and ž lie outside that rule too. Comparing by a fixed distance would miss this
  // record.
  w.txtQFDoc->setText(QStringLiteral("œUFS Ÿ µG STRAßE ÉTÉ ŠŽ"));
  input::key(Qt::Key_Return, "\r", Qt::NoModifier, w.txtQFDoc);
  EXPECT_EQ(w.form.SelectedRecord, 30);
}

TEST(WindowCommands, WhileTheSubsetFrameWaitsOnlyScrollingHelpXButtonsAndQuickFindWork) {
  Window t;
  frmShelver& w = *t.w;
  t.open({1, 2, 3});
  t.s.lib.Records[1].RecordGroup = "A";
  t.s.lib.Records[3].RecordGroup = "Z";
  t.s.lib.FileName = t.dir / "LIB.MCN";
  t.s.StartFolder = t.dir.path();
  // Turned on here so that the X button pressed during the wait below can act.
  w.form.xButtonsEnabled = true;
  w.refresh();
  // Opens the panel for record 2 first, so that its being hidden during the wait is the command's
  // doing.
  t.click(2);
  t.ui.answerInput("a");
  bool waited = false;
  t.ui.onWait = [&] {
    waited = true;
    EXPECT_FALSE(w.fraSaveSubset->isHidden());
    EXPECT_TRUE(w.fraDataEntry->isHidden());
    EXPECT_EQ(fromQ(w.lblNrecords->text()),
              "Records to be written (1) are highlighted in the group code column. Do you want to write this set?");
    EXPECT_TRUE(w.lblYellowRecords->isHidden());
    EXPECT_EQ(w.grdLib->cellBackColor(1, 6), QColor(192, 255, 255));
    // Forgets the group code prompt, so that the list stays empty only if the refused commands ask
    // and say nothing.
    t.ui.clearCalls();
    t.click(2);
    // Column 8 holds the X marks. A double click there must set none during the wait, though the X
    // button further down still does.
    w.grdLib->setCol(8);
    w.grdLib_DblClick();
    EXPECT_EQ(t.cell(2, 8), "");
    w.mnuCloseUP->trigger();
    // Qt flips the mark of a checkable action by itself when it is triggered, so a refused command
    // has to leave it unchecked again.
    EXPECT_FALSE(w.mnuCloseUP->isChecked());
    w.mnuNew->trigger();
    w.mnuSave->trigger();
    // The command that is waiting is called from within its own wait; it must not start a second
    // prompt and a second wait.
    w.mnuGroupCode->trigger();
    w.mnuReportScreen->trigger();
    // Closing the window is refused as well, otherwise the program would end while the command is
    // still waiting.
    w.close();
    EXPECT_FALSE(w.programEnded());
    EXPECT_TRUE(t.ui.calls().empty());
    EXPECT_TRUE(w.fraDataEntry->isHidden());
    w.mnuAbout->trigger();
    EXPECT_EQ(t.ui.lastMessage()->title, "Notice:");
    w.mnuHelpGrid->trigger();
    EXPECT_EQ(t.ui.lastMessage()->title, "Tolvane Help");
    w.cmdXAll->click();
    EXPECT_EQ(t.cell(2, 8), "X");
    w.txtQFGroup->setText("z");
    // 13 is the code of the Enter key. The search moves the grid to record 3 but leaves the panel
    // hidden, as the frame is still up.
    w.txtQFGroup_KeyUp(13, 0);
    EXPECT_EQ(w.grdLib->row(), 3);
    EXPECT_TRUE(w.fraDataEntry->isHidden());
    w.cmdSubsetCancel->click();
  };
  w.mnuGroupCode->trigger();
  EXPECT_TRUE(waited);
  EXPECT_TRUE(w.fraSaveSubset->isHidden());
  EXPECT_NE(w.grdLib->cellBackColor(1, 6), QColor(192, 255, 255));
  EXPECT_EQ(t.s.SubsetConfirmPending, 0);
}

// The help and units pages as the user opens them from the menus, the shipped pages in the
// program's folder, in the program's own viewer: each at its size with its frame on the
// screen, its text wrapped at the window's width (nothing to read behind a sideways scroll
// bar); a report shown next keeps its lines.
TEST(WindowCommands, EachShippedHelpPageWrapsAtTheViewersWidth) {
  plat::testing::TempDir dir{"help pages"};
  // The pages are copied from the source folder into the folder given to LaunchMain, so they are
  // opened from there as from the program's own folder.
  for (const char* page : {"comdhelp.rtf", "gridhelp.rtf", "menuhelp.rtf", "ContUnit.rtf", "ResUnits.rtf"})
    dir.write(page, plat::testing::TempDir::read(std::string(SHELVER10_HELP_DIR) + "/" + page));
  plat::qt::QtUi ui("Shelver10");
  ShelverState s;
  LaunchMain(s, dir.path(), ui);
  frmShelver w(s, ui);
  w.load();
  s.StartFolder = dir.path();
  w.show();
  for (QAction* page : {w.mnuHelpButtons, w.mnuHelpGrid, w.mnuHelpMenuBar, w.mnuContactUnits, w.mnuResidueUnits}) {
    SCOPED_TRACE(fromQ(page->text()));
    page->trigger();
    plat::qt::frmReport3* viewer = ui.reportViewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->isVisible());
    // A page that failed to load would have no text and so would pass the check for text beyond
    // the right edge.
    ASSERT_FALSE(viewer->rtbreport->toPlainText().isEmpty());
    EXPECT_EQ(plat::qt::test::problemsOf({viewer}), "");
    EXPECT_EQ(plat::qt::test::textRunsOffRightEdge(*viewer->rtbreport), "");
    // The viewer is shared by all pages. Hiding it makes the visibility check mean something for
    // the next one.
    viewer->hide();
  }
  // A report in the same viewer afterwards keeps its long lines (its columns) whole.
  dir.write("temprept.tmp", std::string(300, 'x') + "\r\n");
  ui.showTextFile(dir.file("temprept.tmp"), "Library Report", false);
  // Here an answer that is not empty is the wanted one: the 300 characters must run past the edge,
  // which shows that the wrapping of the help pages was not carried over to the report.
  EXPECT_NE(plat::qt::test::textRunsOffRightEdge(*ui.reportViewer()->rtbreport), "");
}

}  // namespace
