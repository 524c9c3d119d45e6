// The record entry panel in the window: the layout a chosen type gives, what counts as an
// edit, Enter, and the cumulative grid with its floating box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <functional>
#include <utility>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"
#include "testing/temp_dir.h"
#include "testing/widget_input.h"
#include "shelver10/forms/frmShelver.h"

namespace {

using namespace shelver10;
using plat::Answer;
using plat::qt::fromQ;
using plat::qt::toQ;
using plat::qt::twips;
using plat::testing::TempDir;
namespace input = plat::qt::test;

// A window over a library with records 1 (type 3, 1/2/3), 2 (type 7, table 1 of three
// pairs) and 3 (type 0), record 2 shown.
struct Panel {
  TempDir dir{"shelver"};
  ShelverState s;
  plat::ScriptedUi ui;
  plat::qt::FormHolder<frmShelver> holder{[this] { return new frmShelver(s, ui); }};
  frmShelver* w = nullptr;
  Panel() {
    LaunchMain(s, dir.path(), ui);
    w = &holder.get();
    auto& lib = s.lib;
    lib.Records[1].RecordType = 3;
    lib.Records[1].RecordParam = {0, 1, 2, 3};
    lib.Records[2].RecordType = 7;
    lib.Records[2].RecordParam = {0, 1, 3, 0};
    lib.Tables[1].CumulativePercent = {0, 0, 40, 100};
    lib.Tables[1].CumulativeAmount = {0, 1, 2, 25};
    lib.CumulativeTableCount = 1;
    lib.Records[3].RecordType = 0;
    for (int i = 1; i <= 3; ++i) lib.Records[i].RecordDescription = "record " + std::to_string(i);
    lib.HighestRecord = 3;
    lib.FileType = library::kMasterFile;
    s.LibraryOpen = 1;
    s.LibrarySaved = 1;
    w->RewriteLibraryGrid(kFullView);
  }
  void select(int row) {
    w->grdLib->setRow(row);
    w->grdLib->setCol(1);
    w->grdLib_Click();
  }
  void choose(int type) { w->cmbDistType->setText(toQ(s.DistributionTypeNames[type])); }
  std::string box(plat::qt::TextBox* b) const { return fromQ(b->text()); }
  std::string cum(int r, int c) const { return w->grdCumDist->textMatrix(r, c); }
};

TEST(EntryPanel, AChosenTypeLaysOutThePanel) {
  Panel t;
  frmShelver& w = *t.w;
  t.select(1);
  EXPECT_EQ(fromQ(w.lblParam3->text()), "#3.   High Value:");
  EXPECT_EQ(t.box(w.txtParam3), "3");
  EXPECT_EQ(w.form.RecordChanged, 0);

  // Type 6 after type 3: boxes 2 and 3 emptied and closed, the record changed.
  t.choose(6);
  EXPECT_FALSE(w.txtParam2->isEnabled());
  EXPECT_FALSE(w.lblParam3->isEnabled());
  EXPECT_EQ(t.box(w.txtParam2), "");
  EXPECT_EQ(t.box(w.txtParam3), "");
  EXPECT_EQ(w.txtParam1->width(), twips(2300));
  EXPECT_TRUE(w.cmdShowRDF->isEnabled());
  EXPECT_EQ(w.form.RecordChanged, 1);
  EXPECT_EQ(t.s.LibrarySaved, 0);

  struct Case {
    int type;
    const char* caption2;
    bool box3;
    int left1, left2;
    bool optional, arithmetic, libraryNote, grid;
  };
  const Case cases[] = {
      {4, "#2.  Standard Deviation*:", true, 1920, 2500, true, true, false, false},
      {9, "#2.      +  Record", true, 1920, 1920, true, false, false, false},
      {12, "#2.    (N/A)", false, 2100, 1920, false, false, false, false},
      {13, "#2.  Record #:", false, 1920, 1920, false, false, true, false},
      {14, "#2.    1st Index", true, 2700, 1920, false, false, false, false},
      {16, "#2. DC Record                               N Daily Contacts", false, 1920, 1920, false, false, false,
       false},
      {7, "#2.   N Pairs:", false, 1920, 1920, false, false, false, true},
  };
  for (const Case& c : cases) {
    t.choose(c.type);
    EXPECT_EQ(fromQ(w.lblParam2->text()), c.caption2) << c.type;
    EXPECT_EQ(w.txtParam3->isEnabled(), c.box3) << c.type;
    EXPECT_EQ(w.txtParam1->x(), twips(c.left1)) << c.type;
    EXPECT_EQ(w.txtParam2->x(), twips(c.left2)) << c.type;
    EXPECT_EQ(!w.lblOptional->isHidden(), c.optional) << c.type;
    EXPECT_EQ(!w.lblArithmeticMsg->isHidden(), c.arithmetic) << c.type;
    EXPECT_EQ(!w.lblIndConstMsg->isHidden(), c.libraryNote) << c.type;
    EXPECT_EQ(!w.grdCumDist->isHidden(), c.grid) << c.type;
    EXPECT_FALSE(w.cmdShowRDF->isEnabled()) << c.type;
  }
}

TEST(EntryPanel, TypeSevenKeepsAStoredTableAndStartsANewOneOtherwise) {
  Panel t;
  frmShelver& w = *t.w;
  t.select(2);
  EXPECT_EQ(t.cum(3, 1), "100");
  EXPECT_EQ(t.cum(3, 2), "25");
  t.choose(7);
  EXPECT_EQ(t.box(w.txtParam1), "1");
  EXPECT_EQ(t.box(w.txtParam2), "3");
  EXPECT_EQ(t.cum(3, 2), "25");

  t.select(3);
  t.choose(7);
  EXPECT_EQ(t.box(w.txtParam1), "");
  EXPECT_EQ(t.box(w.txtParam2), "");
  EXPECT_EQ(t.cum(1, 1), "0");
  EXPECT_EQ(t.cum(3, 2), "");
  EXPECT_EQ(w.grdCumDist->row(), 1);
  EXPECT_EQ(w.grdCumDist->col(), 2);
}

TEST(EntryPanel, DisplayingRecordsIsNoEditButLeavingTheTypeBoxWithAnotherTypeIs) {
  Panel t;
  frmShelver& w = *t.w;
  for (int row : {1, 2, 3, 5, 1}) {
    t.select(row);
    EXPECT_EQ(w.form.RecordChanged, 0) << row;
    EXPECT_EQ(t.s.LibrarySaved, 1) << row;
  }
  w.cmbDistType_LostFocus();
  EXPECT_EQ(w.form.RecordChanged, 0);
  w.cmdCancel_Click();
  EXPECT_EQ(t.s.LibrarySaved, 1);
  t.select(1);
  const QSignalBlocker quiet(w.cmbDistType);  // a choice without its layout
  w.cmbDistType->setCurrentIndex(0);
  w.cmbDistType_LostFocus();
  EXPECT_EQ(w.form.RecordChanged, 1);
  EXPECT_EQ(t.s.LibrarySaved, 0);
}

TEST(EntryPanel, EnterStoresIntoTheGridRowAndARefusedEntryStaysChanged) {
  Panel t;
  frmShelver& w = *t.w;
  t.select(5);
  t.choose(1);
  w.txtParam1->setText("2");
  w.txtParam2->setText("4");
  w.txtDocSF->setText("a \"new\" one");
  w.cmdEnter_Click();
  EXPECT_EQ(w.grdLib->textMatrix(5, 1), "a 'new' one");
  EXPECT_EQ(w.grdLib->textMatrix(5, 3), "2");
  EXPECT_EQ(fromQ(w.lblHighestRec->text()), "5");
  EXPECT_EQ(t.box(w.txtDocSF), "a 'new' one");
  EXPECT_EQ(w.form.RecordChanged, 0);
  EXPECT_EQ(t.s.lib.Records[5].RecordType, 1);

  // Refused: the typed record stays changed, so the next click asks first.
  w.txtDocSF->setText(" ");
  w.cmdEnter_Click();
  EXPECT_EQ(t.ui.lastMessage()->text, "Some descriptive material must be entered in the description field");
  EXPECT_EQ(w.form.RecordChanged, 1);
  t.ui.answerMessage(Answer::Yes);
  t.select(1);
  EXPECT_EQ(t.ui.lastMessage()->title, "Save Record");
  EXPECT_EQ(w.form.SelectedRecord, 5);
}

// Escape while the Distribution Type list is dropped down (by the mouse, Alt+Down or F4)
// closes the list alone: the panel stays with what was typed and Enter stores it; the next
// Escape, with no list open, is C&ancel.
TEST(EntryPanel, EscapeOnTheOpenTypeListKeepsThePanelAndWhatWasTyped) {
  const std::pair<const char*, std::function<void(plat::qt::DropDown&)>> ways[] = {
      {"the mouse", [](plat::qt::DropDown& d) { input::windowClick(&d, d.rect().center()); }},
      {"Alt+Down", [](plat::qt::DropDown& d) { input::windowKey(d, Qt::Key_Down, Qt::AltModifier); }},
      {"F4", [](plat::qt::DropDown& d) { input::windowKey(d, Qt::Key_F4); }},
  };
  for (const auto& [way, open] : ways) {
    SCOPED_TRACE(way);
    Panel t;
    frmShelver& w = *t.w;
    ASSERT_TRUE(input::activate(w));
    t.select(5);
    t.choose(1);
    w.txtParam1->setText("2");
    w.txtParam2->setText("4");
    w.txtDocSF->setFocus();
    input::type("a new one");
    w.cmbDistType->setFocus();
    const QString type = w.cmbDistType->text();
    open(*w.cmbDistType);
    input::processPending();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);

    input::windowKey(w, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(w.fraDataEntry->isVisible());
    EXPECT_EQ(t.box(w.txtDocSF), "a new one");
    EXPECT_EQ(t.box(w.txtParam1), "2");
    EXPECT_EQ(w.cmbDistType->text(), type);
    EXPECT_EQ(w.form.RecordChanged, 1);

    input::accessKey(w, 'e');
    EXPECT_TRUE(t.ui.messages().empty()) << t.ui.lastMessage()->text;
    EXPECT_EQ(t.s.lib.Records[5].RecordDescription, "a new one");
    EXPECT_EQ(t.s.lib.Records[5].RecordType, 1);
    EXPECT_EQ(w.grdLib->textMatrix(5, 1), "a new one");

    input::windowKey(w, Qt::Key_Escape);
    EXPECT_FALSE(w.fraDataEntry->isVisible());
  }
}

// An RDF record's file, named with letters beyond ASCII, goes into the library as the file
// system holds it (so the file is found, and no message says otherwise) and shows readable
// again; the description stays a Latin-1 text of the library.
TEST(EntryPanel, ARecordsFileNameIsStoredAsTypedAndShownReadableAgain) {
  Panel t;
  frmShelver& w = *t.w;
  const std::string rdf = t.dir.write("Données d’été.RDF", "");
  t.select(5);
  t.choose(6);
  w.txtParam1->setText(QString::fromUtf8(rdf));
  w.txtDocSF->setText(QString::fromLatin1("caf\xE9"));
  w.cmdEnter_Click();
  EXPECT_EQ(t.s.lib.Records[5].RecordFileName, rdf);
  EXPECT_EQ(t.s.lib.Records[5].RecordDescription, "caf\xE9");
  EXPECT_TRUE(t.ui.messages().empty()) << t.ui.lastMessage()->text;
  t.select(1);
  t.select(5);
  EXPECT_EQ(w.txtParam1->text(), QString::fromUtf8(rdf));
  EXPECT_EQ(w.txtDocSF->text(), QString::fromLatin1("caf\xE9"));
}

// The cumulative grid's editing through its floating box, with real keys.
struct CumulativeGrid : Panel {
  plat::qt::FlexGrid& g = *w->grdCumDist;
  plat::qt::TextBox& box = *w->txtEditCum;
  CumulativeGrid() {
    input::activate(*w);
    select(2);
    s.LibrarySaved = 1;
  }
  void clickCell(int r, int c) {
    g.setRow(r);
    g.setCol(c);
    w->grdCumDist_Click();
  }
  void keyOnGrid(Qt::Key k, const QString& text = {}, Qt::KeyboardModifiers m = Qt::NoModifier) {
    input::key(k, text, m, &g);
  }
};

TEST(CumulativeGrid, ASecondClickOnTheSameCellOpensTheBoxWithTheTextSelected) {
  CumulativeGrid t;
  t.clickCell(2, 1);
  EXPECT_TRUE(t.box.isHidden());
  t.clickCell(3, 1);
  EXPECT_TRUE(t.box.isHidden());
  t.clickCell(3, 1);
  ASSERT_FALSE(t.box.isHidden());
  EXPECT_EQ(fromQ(t.box.text()), "100");
  EXPECT_EQ(fromQ(t.box.selectedText()), "100");
  // Opening and closing without typing still marks the record.
  input::key(Qt::Key_Return, "\r", Qt::NoModifier, &t.box);
  EXPECT_TRUE(t.box.isHidden());
  EXPECT_EQ(t.cum(3, 1), "100");
  EXPECT_EQ(t.w->form.RecordChanged, 1);
  EXPECT_EQ(t.s.LibrarySaved, 0);
}

TEST(CumulativeGrid, KeysOpenTheBoxAndEndTheEditing) {
  CumulativeGrid t;
  // A typed digit starts a new text.
  t.g.setRow(2);
  t.g.setCol(1);
  t.keyOnGrid(Qt::Key_5, "5");
  ASSERT_FALSE(t.box.isHidden());
  EXPECT_EQ(fromQ(t.box.text()), "5");
  input::key(Qt::Key_Return, "\r", Qt::NoModifier, &t.box);
  EXPECT_EQ(t.cum(2, 1), "5");
  // Space and Enter open the cell's text, selected.
  for (auto [k, text] : {std::pair{Qt::Key_Space, QString(" ")}, std::pair{Qt::Key_Return, QString("\r")}}) {
    t.keyOnGrid(k, text);
    ASSERT_FALSE(t.box.isHidden());
    EXPECT_EQ(fromQ(t.box.selectedText()), "5");
    input::key(Qt::Key_Escape, "", Qt::NoModifier, &t.box);
  }
  // Escape keeps what was typed.
  t.keyOnGrid(Qt::Key_7, "7");
  input::key(Qt::Key_Escape, "", Qt::NoModifier, &t.box);
  EXPECT_TRUE(t.box.isHidden());
  EXPECT_EQ(t.cum(2, 1), "7");
  // Up on row 1 and Down on row 20 write the text and stay.
  for (auto [row, k] : {std::pair{1, Qt::Key_Up}, std::pair{20, Qt::Key_Down}}) {
    t.g.setRow(row);
    t.g.setCol(2);
    t.keyOnGrid(Qt::Key_9, "9");
    input::key(k, "", Qt::NoModifier, &t.box);
    EXPECT_EQ(t.cum(row, 2), "9") << row;
    EXPECT_EQ(t.g.row(), row);
  }
  // Down elsewhere moves one row after writing.
  t.g.setRow(4);
  t.keyOnGrid(Qt::Key_8, "8");
  input::key(Qt::Key_Down, "", Qt::NoModifier, &t.box);
  EXPECT_EQ(t.cum(4, 2), "8");
  EXPECT_EQ(t.g.row(), 5);
}

TEST(CumulativeGrid, TabAndShiftTabWrapBetweenRowsAndStopAtTheEnds) {
  CumulativeGrid t;
  struct Case {
    int row, col;
    bool back;
    int toRow, toCol;
  };
  const Case cases[] = {{1, 1, false, 1, 2}, {1, 2, false, 2, 1},  {20, 2, false, 20, 2},
                        {2, 1, true, 1, 2},  {1, 1, true, 1, 1},   {3, 2, true, 3, 1}};
  for (const Case& c : cases) {
    t.g.setRow(c.row);
    t.g.setCol(c.col);
    if (c.back)
      t.keyOnGrid(Qt::Key_Backtab, "", Qt::ShiftModifier);
    else
      t.keyOnGrid(Qt::Key_Tab, "\t");
    EXPECT_EQ(t.g.row(), c.toRow) << c.row << "," << c.col << (c.back ? " back" : "");
    EXPECT_EQ(t.g.col(), c.toCol) << c.row << "," << c.col << (c.back ? " back" : "");
    EXPECT_TRUE(t.box.isHidden());
  }
}

TEST(CumulativeGrid, ASelectionOverColumnsIsOnlyReducedByTheFirstKey) {
  CumulativeGrid t;
  t.g.setRow(2);
  t.g.setCol(1);
  t.g.setColSel(2);
  t.keyOnGrid(Qt::Key_5, "5");
  EXPECT_TRUE(t.box.isHidden());
  EXPECT_EQ(t.g.colSel(), 1);
  t.keyOnGrid(Qt::Key_5, "5");
  EXPECT_FALSE(t.box.isHidden());
}

// A value typed into a cumulative cell whose box is still open, then a command started
// without leaving the cell (a menu by the mouse, a Ctrl key, the close box): the value
// counts as leaving the cell would count it.  The record is changed, so the command asks
// the record-change question; Yes stops it with the value in its cell.
TEST(CumulativeGrid, AValueStillBeingTypedIsAskedAboutByEveryCommandThatLeavesTheRecord) {
  struct Case {
    const char* name;
    std::function<void(frmShelver&)> run;
  };
  const Case cases[] = {
      {"Save", [](frmShelver& w) { w.mnuSave_Click(); }},
      {"Save As", [](frmShelver& w) { w.mnuSaveAs_Click(); }},
      {"Close", [](frmShelver& w) { w.mnuClose_Click(); }},
      {"Exit", [](frmShelver& w) { w.mnuExit_Click(); }},
      {"close box", [](frmShelver& w) { w.close(); }},
      {"Close Up Empty Rows", [](frmShelver& w) { w.mnuCloseUP_Click(); }},
      {"Copy", [](frmShelver& w) { w.cmdCopy_Click(); }},
      {"Write Subset", [](frmShelver& w) { w.mnuGroupCode->trigger(); }},
      {"Print Report", [](frmShelver& w) { w.mnuReportScreen->trigger(); }},
  };
  for (const Case& c : cases) {
    CumulativeGrid t;
    const std::string file = t.dir / "LIB.MCN";
    t.s.lib.FileName = file;
    t.g.setRow(2);
    t.g.setCol(2);
    t.keyOnGrid(Qt::Key_3, "3");
    ASSERT_FALSE(t.box.isHidden()) << c.name;
    ASSERT_EQ(t.w->form.RecordChanged, 0) << c.name;
    t.ui.answerMessage(Answer::Yes);
    t.ui.answerMessage(Answer::OK);
    c.run(*t.w);
    const auto shown = t.ui.messages();
    ASSERT_EQ(shown.size(), 2u) << c.name;
    EXPECT_EQ(shown[0].title, "Record Change Warning") << c.name;
    EXPECT_EQ(shown[1].title, "Save Record") << c.name;
    EXPECT_EQ(t.cum(2, 2), "3") << c.name;
    EXPECT_TRUE(t.box.isHidden()) << c.name;
    EXPECT_EQ(t.w->form.RecordChanged, 1) << c.name;
    EXPECT_EQ(t.s.LibrarySaved, 0) << c.name;
    EXPECT_EQ(t.s.LibraryOpen, 1) << c.name;
    EXPECT_FALSE(t.w->programEnded()) << c.name;
    EXPECT_TRUE(t.w->isVisible()) << c.name;
    EXPECT_FALSE(plat::fileExists(file)) << c.name;
    EXPECT_EQ(t.s.lib.Tables[1].CumulativeAmount[2], 2) << c.name;
  }
}

// The same value, then Enter by its access key or by a call that leaves the box as it is:
// the pairs are read with the value, so the table's check refuses what it must refuse, with
// its message and nothing stored, and a sound value is stored and then saved.
TEST(CumulativeGrid, EnterReadsAValueStillBeingTyped) {
  CumulativeGrid t;
  frmShelver& w = *t.w;
  const std::string file = t.dir / "LIB.MCN";
  t.s.lib.FileName = file;
  t.g.setRow(2);
  t.g.setCol(2);
  t.keyOnGrid(Qt::Key_9, "9");
  input::key(Qt::Key_9, "9", Qt::NoModifier, &t.box);
  ASSERT_EQ(fromQ(t.box.text()), "99");
  input::accessKey(w, 'e');
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.lastMessage()->text, "Each cumulative amount (after first) must greater than (or same as) previous entry.");
  EXPECT_EQ(t.s.lib.Tables[1].CumulativeAmount[2], 2);
  EXPECT_EQ(t.s.lib.Tables[1].CumulativeAmount[3], 25);
  EXPECT_EQ(t.cum(2, 2), "99");  // kept on screen, to be mended
  EXPECT_TRUE(t.box.isHidden());
  EXPECT_EQ(w.form.RecordChanged, 1);

  t.ui.clearCalls();
  t.g.setRow(2);
  t.g.setCol(2);
  t.keyOnGrid(Qt::Key_3, "3");
  w.cmdEnter_Click();
  EXPECT_TRUE(t.ui.messages().empty()) << t.ui.lastMessage()->text;
  EXPECT_EQ(t.s.lib.Tables[1].CumulativeAmount[2], 3);
  EXPECT_EQ(w.form.RecordChanged, 0);
  w.mnuSave_Click();
  EXPECT_EQ(t.s.LibrarySaved, 1);
  std::string text;
  ASSERT_TRUE(plat::readTextFile(file, text));
  EXPECT_NE(text.find("2,7,1,3,0,1,.4,3,1,25,"), std::string::npos) << text;
}

// C&ancel and the Escape key drop the panel with what its box holds: the box does not come
// back with the next record shown, nor write its text into that record's table.
TEST(CumulativeGrid, CancelClosesAnOpenBoxWithThePanel) {
  CumulativeGrid t;
  t.g.setRow(2);
  t.g.setCol(2);
  t.keyOnGrid(Qt::Key_7, "7");
  t.w->cmdCancel_Click();
  EXPECT_TRUE(t.box.isHidden());
  t.select(2);
  EXPECT_TRUE(t.box.isHidden());
  EXPECT_EQ(t.cum(2, 2), "2");
  t.g.setFocus();
  EXPECT_EQ(t.cum(2, 2), "2");
  EXPECT_EQ(t.w->form.RecordChanged, 0);
}

}  // namespace
