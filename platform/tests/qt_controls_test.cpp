// The control helpers raise their events as the forms of the suite expect: a value set from
// code raises the same handler as a user's action, at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWidget>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/controls.h"
#include "platform/qt/qt_text.h"
#include "testing/widget_input.h"

namespace plat::qt {
namespace {

// The text a control shows.
QString shownText(const QWidget& w) {
  if (auto* e = qobject_cast<const QLineEdit*>(&w)) return e->text();
  if (auto* d = qobject_cast<const DropDown*>(&w)) return d->text();
  if (auto* l = qobject_cast<const QLabel*>(&w)) return l->text();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(&w)) return p->document()->toRawText().replace(QChar::ParagraphSeparator, '\n');
  return {};
}

struct Counter {
  int n = 0;
  void operator()() { ++n; }
};

struct EventCase {
  const char* what;
  std::function<int()> run;  // returns the number of events raised by the action
  int expected;
};

class ControlEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(ControlEvents, RaiseTheirHandlerAsTheRulesSay) {
  const EventCase& c = GetParam();
  EXPECT_EQ(c.run(), c.expected) << c.what;
}

// A check box whose value is `from`, then `act`; the Click count of the act.
int checkBox(int from, const std::function<void(CheckBox&)>& act) {
  CheckBox b;
  b.setValue(from);
  Counter n;
  QObject::connect(&b, &CheckBox::Click, std::ref(n));
  act(b);
  return n.n;
}

// Two option buttons in one container, `selected` (-1: none) chosen first; Click count of
// button 0 and button 1 (as 10 * clicks0 + clicks1) during `act`.
int options(int selected, const std::function<void(OptionButton&, OptionButton&)>& act) {
  QWidget frame;
  OptionButton a(&frame), b(&frame);
  if (selected == 0) a.setValue(true);
  if (selected == 1) b.setValue(true);
  Counter na, nb;
  QObject::connect(&a, &OptionButton::Click, std::ref(na));
  QObject::connect(&b, &OptionButton::Click, std::ref(nb));
  act(a, b);
  return 10 * na.n + nb.n;
}

int textBox(const QString& from, const std::function<void(TextBox&)>& act) {
  TextBox t;
  t.setText(from);
  Counter n;
  QObject::connect(&t, &TextBox::Change, std::ref(n));
  act(t);
  return n.n;
}

// A list "Screen", "Printer", "Disk" showing "Screen"; Click count (x10) + Change count.
int dropDown(bool editable, const std::function<void(DropDown&)>& act) {
  DropDown d;
  d.setEditable(editable);
  d.addItems({"Screen", "Printer", "Disk"});
  d.setCurrentIndex(0);
  Counter clicks, changes;
  QObject::connect(&d, &DropDown::Click, std::ref(clicks));
  QObject::connect(&d, &DropDown::Change, std::ref(changes));
  act(d);
  return 10 * clicks.n + changes.n;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControlEvents,
    ::testing::Values(
        EventCase{"check box 0 -> 1 from code", [] { return checkBox(0, [](CheckBox& b) { b.setValue(1); }); }, 1},
        EventCase{"check box 1 -> 0 from code", [] { return checkBox(1, [](CheckBox& b) { b.setValue(0); }); }, 1},
        EventCase{"check box 1 -> 1 from code", [] { return checkBox(1, [](CheckBox& b) { b.setValue(1); }); }, 0},
        EventCase{"check box 0 -> 0 from code", [] { return checkBox(0, [](CheckBox& b) { b.setValue(0); }); }, 0},
        EventCase{"check box 0 -> grayed", [] { return checkBox(0, [](CheckBox& b) { b.setValue(2); }); }, 1},
        EventCase{"check box clicked by the user", [] { return checkBox(1, [](CheckBox& b) { b.click(); }); }, 1},
        EventCase{"option selected from code", [] { return options(-1, [](OptionButton& a, OptionButton&) { a.setValue(true); }); }, 10},
        EventCase{"option already selected, from code", [] { return options(0, [](OptionButton& a, OptionButton&) { a.setValue(true); }); }, 0},
        EventCase{"other option selected from code", [] { return options(0, [](OptionButton&, OptionButton& b) { b.setValue(true); }); }, 1},
        EventCase{"option clicked by the user", [] { return options(1, [](OptionButton& a, OptionButton&) { a.click(); }); }, 10},
        EventCase{"selected option clicked again", [] { return options(1, [](OptionButton&, OptionButton& b) { b.click(); }); }, 0},
        EventCase{"option deselected from code", [] { return options(0, [](OptionButton& a, OptionButton&) { a.setValue(false); }); }, 0},
        EventCase{"text set from code", [] { return textBox("1", [](TextBox& t) { t.setText("2"); }); }, 1},
        EventCase{"same text set from code", [] { return textBox("1", [](TextBox& t) { t.setText("1"); }); }, 0},
        EventCase{"text emptied from code", [] { return textBox("1", [](TextBox& t) { t.clear(); }); }, 1},
        EventCase{"list index set from code", [] { return dropDown(false, [](DropDown& d) { d.setListIndex(2); }); }, 10},
        EventCase{"list index set to the one shown", [] { return dropDown(false, [](DropDown& d) { d.setListIndex(0); }); }, 10},
        EventCase{"list text set to an entry", [] { return dropDown(false, [](DropDown& d) { d.setText("printer"); }); }, 10},
        EventCase{"list text set to the one shown", [] { return dropDown(false, [](DropDown& d) { d.setText("Screen"); }); }, 10},
        EventCase{"list text that is no entry", [] { return dropDown(false, [](DropDown& d) { d.setText("Paper"); }); }, 0},
        EventCase{"list index out of range", [] { return dropDown(false, [](DropDown& d) { d.setListIndex(3); }); }, 0},
        EventCase{"editable box text from code", [] { return dropDown(true, [](DropDown& d) { d.setText("95%"); }); }, 1}),
    [](const ::testing::TestParamInfo<EventCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Controls, ValuesReadBackAsSet) {
  QWidget frame;
  OptionButton a(&frame), b(&frame);
  a.setValue(true);
  b.setValue(true);
  EXPECT_FALSE(a.value());
  b.setValue(false);  // the group may be left with none selected
  EXPECT_FALSE(a.value());
  EXPECT_FALSE(b.value());

  CheckBox c;
  c.setValue(2);
  EXPECT_EQ(c.value(), 2);
  c.click();  // a user's click never leaves it grayed
  EXPECT_EQ(c.value(), 1);
  c.click();
  EXPECT_EQ(c.value(), 0);

  DropDown d;
  d.addItems({"NOEL", "RfD"});
  EXPECT_TRUE(d.setText("rfd"));
  EXPECT_EQ(d.listIndex(), 1);
  EXPECT_EQ(d.text(), "RfD");
  EXPECT_FALSE(d.setText("none"));
  EXPECT_EQ(d.listIndex(), 1);

  Label l("<b>x</b>");
  EXPECT_EQ(l.textFormat(), Qt::PlainText);
}

// Labels that show a path: a single-line label elides it in its middle; a word-wrapped
// label wraps its sentence at blanks but keeps the path whole on one line (never broken at
// its blanks), elided in its middle when wider than the label, and its height follows the
// lines it shows.  Whatever is cut, the whole text is the tool tip.
TEST(Controls, LabelsElideAPathInItsMiddle) {
  const QString longPath = "/home/j.smith/study v1.2/" + QString(120, 'x') + " end /";
  const QString otherPath = "/home/j.smith/other v2/" + QString(120, 'y') + " end /";
  const QChar dots(0x2026);
  const struct {
    const char* what;
    bool wrap;
    QStringList paths;
    QString text;
    int lines;       // shown
    bool cut;
  } cases[] = {
      {"single line, fits", false, {}, "/a b/c.txt", 1, false},
      {"single line, long", false, {}, longPath, 1, true},
      {"wrapped, short path on the sentence's line", true, {"/a b/"}, "Folder: /a b/\nUse it.", 2, false},
      {"wrapped, long path on a line of its own", true, {longPath}, "Folder: " + longPath + "\nUse it.", 3, true},
      {"wrapped, the path alone on its line", true, {longPath}, "Folder =\n" + longPath, 2, true},
      {"wrapped, two long paths on lines of their own", true, {longPath, otherPath},
       "Files saved as " + longPath + " and " + otherPath, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Label l;
    l.setWordWrap(c.wrap);
    l.setElidedInMiddle();
    l.setElidedPaths(c.paths);
    l.setText(c.text);
    l.resize(300, 200);
    const QStringList shown = l.shownText().split('\n');
    EXPECT_EQ(static_cast<int>(shown.size()), c.lines) << l.shownText().toStdString();
    EXPECT_EQ(l.shownText().contains(dots), c.cut) << l.shownText().toStdString();
    if (!c.cut) {
      EXPECT_EQ(QString(l.shownText()).replace('\n', ' '), QString(c.text).replace('\n', ' '));
    }
    for (const QString& line : shown) {
      EXPECT_LE(l.fontMetrics().horizontalAdvance(line), 300) << line.toStdString();
      if (line.contains(dots)) {
        EXPECT_TRUE(line.startsWith("/home/j.smith/")) << line.toStdString();
        EXPECT_TRUE(line.endsWith(" end /")) << line.toStdString();
      }
    }
    if (c.wrap) {
      EXPECT_EQ(l.heightForWidth(300), c.lines * l.fontMetrics().lineSpacing());
    }
    EXPECT_EQ(l.text(), c.text);
    l.grab();
    EXPECT_EQ(l.toolTip(), c.cut ? c.text : QString());
  }
}

// A path too wide for its room is cut in its folder part: it still ends with its own name
// (a file's, or a folder's with its closing separator) wherever "..." and the name fit, and
// only in a room narrower than that is it cut in its middle.  A single-line label that holds a
// path cuts each line of its text so; one that does not cuts its text in its middle.
TEST(Controls, APathIsCutInItsFolderAndKeepsItsOwnName) {
  const QChar dots(0x2026);
  const QFontMetrics fm(QApplication::font());
  const QString folder = "/home/j.smith/study v1.2/" + QString(60, 'x') + "/";
  const struct {
    const char* what;
    QString path;
    int width;  // px; 0: as wide as "..." and the end
    QString end;
  } cases[] = {
      {"fits", "/a b/series.csv", 400, "/a b/series.csv"},
      {"a file in a long folder", folder + "series.csv", 300, "/series.csv"},
      {"a folder", folder + "results v2/", 300, "/results v2/"},
      {"a backslash", "C:\\data\\" + QString(60, 'x') + "\\series.csv", 200, "\\series.csv"},
      {"a room just wide enough for the name", folder + "series.csv", 0, "series.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int width = c.width ? c.width : fm.horizontalAdvance(dots + pathOwnName(c.path));
    const QString shown = elidedPath(fm, c.path, width);
    EXPECT_LE(fm.horizontalAdvance(shown), width);
    EXPECT_TRUE(shown.endsWith(c.end)) << shown.toStdString();
    EXPECT_EQ(shown.contains(dots), shown != c.path) << shown.toStdString();
  }
  const QString tooLongAName = folder + QString(80, 'n') + ".csv";
  const QString middle = elidedPath(fm, tooLongAName, 200);
  EXPECT_TRUE(middle.startsWith("/home/") && middle.endsWith("n.csv") && middle.contains(dots)) << middle.toStdString();

  for (const bool path : {true, false}) {
    SCOPED_TRACE(path ? "a label holding a path" : "a label of other text");
    Label l;
    l.setElidedInMiddle();
    setHoldsPath(l, path);
    l.setText(folder + "a long name of the series.csv\n First pass @ line 12");
    l.resize(300, 60);
    const QStringList shown = l.shownText().split('\n');
    ASSERT_EQ(shown.size(), 2) << l.shownText().toStdString();
    EXPECT_EQ(shown[0].endsWith("/a long name of the series.csv"), path) << shown[0].toStdString();
    EXPECT_EQ(shown[1], " First pass @ line 12");
  }
}

TEST(Controls, AValueSetInAHandlerRaisesTheNextHandlerBeforeTheSettingReturns) {
  // "All" checks its three boxes; each box's handler runs inside the setting statement.
  CheckBox all;
  ControlArray<CheckBox> boxes;
  for (int i = 1; i <= 3; ++i) boxes.add(i, new CheckBox(QString::number(i)));
  std::vector<std::string> log;
  QObject::connect(&all, &CheckBox::Click, [&] {
    log.push_back("all");
    for (int i = 1; i <= 3; ++i) {
      boxes[i]->setValue(all.value());
      log.push_back("set " + std::to_string(i));
    }
  });
  QObject::connect(&boxes, &ControlArrayBase::Click, [&](int i) { log.push_back("box " + std::to_string(i)); });
  boxes[2]->setValue(1);  // already checked: no event when "All" checks it again
  log.clear();
  all.setValue(1);
  EXPECT_EQ(log, (std::vector<std::string>{"all", "box 1", "set 1", "set 2", "box 3", "set 3"}));
  for (int i = 1; i <= 3; ++i) delete boxes[i];
}

TEST(Controls, ControlArraysCarryTheIndexAndGrowAtRunTime) {
  QWidget form;
  ControlArray<CheckBox> chkCG;
  chkCG.add(0, new CheckBox("All", &form));
  std::vector<int> clicked;
  QObject::connect(&chkCG, &ControlArrayBase::Click, [&](int i) { clicked.push_back(i); });

  for (int g = 1; g <= 3; ++g) {
    CheckBox* b = chkCG.load(g);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parentWidget(), &form);
    EXPECT_TRUE(b->isHidden());  // shown by the form when it places it
  }
  EXPECT_EQ(chkCG.load(2), nullptr);  // index in use
  EXPECT_EQ(chkCG.count(), 4);
  EXPECT_EQ(chkCG.lbound(), 0);
  EXPECT_EQ(chkCG.ubound(), 3);

  chkCG[2]->setValue(1);
  chkCG[0]->click();
  chkCG[3]->setValue(0);  // unchanged: nothing
  EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
  EXPECT_EQ(chkCG.indexOf(chkCG[3]), 3);

  chkCG.unload(3);
  EXPECT_FALSE(chkCG.contains(3));
  EXPECT_EQ(chkCG.ubound(), 2);

  // Text boxes carry the index with their change and key events.
  ControlArray<TextBox> txt;
  txt.add(4, new TextBox(&form));
  std::vector<int> changed;
  QObject::connect(&txt, &ControlArrayBase::Change, [&](int i) { changed.push_back(i); });
  QObject::connect(&txt, &ControlArrayBase::KeyPress, [&](int i, int& k) {
    if (k == 'x') k = 0;  // the handler refuses the character
  });
  txt[4]->setText("12");
  txt[4]->setFocus();
  test::key(Qt::Key_X, "x", Qt::NoModifier, txt[4]);
  test::key(Qt::Key_5, "5", Qt::NoModifier, txt[4]);
  EXPECT_EQ(txt[4]->text(), "125");
  EXPECT_EQ(changed, (std::vector<int>{4, 4}));
}

TEST(Controls, TextBoxKeyPressCanChangeTheCharacter) {
  TextBox t;
  QObject::connect(&t, &TextBox::KeyPress, [](int& k) {
    if (k >= 'a' && k <= 'z') k -= 32;
  });
  test::key(Qt::Key_A, "a", Qt::NoModifier, &t);
  test::key(Qt::Key_B, "b", Qt::NoModifier, &t);
  EXPECT_EQ(t.text(), "AB");
}

// A control marked as holding a path shows it readable and gives back the bytes it was set
// with, whatever letters a folder's name holds, and what is typed into it as the file
// system's bytes (UTF-8); every other control keeps the suite's 8-bit texts (Windows-1252:
// the typographic apostrophe is 0x92).
TEST(Controls, PathsGoToAndFromQtThroughThePathConversionInMarkedControlsOnly) {
  // The second path's Azerbaijani, Akan and phonetic letters are in UTF-8 the bytes of a
  // typed capital and sign ("ə" is "É™", "ɔ" "É”", "ʃ" "Êƒ"), as is its "ʻ" before no
  // letter ("Ê»").
  const std::string paths[] = {"/home/José/Données d’exposition — été 2026/data v1.2 /Übungen.R10",
                               "/home/Aysel/Sənədlər/Ɔkɔdɛ ʃ ʒ ˈa ʔ/Hawaiʻ ʼ.R10"};
  TextBox box;
  Label label;
  DropDown list;
  list.setEditable(true);
  const std::vector<std::pair<QWidget*, std::function<QString()>>> controls = {
      {&box, [&] { return box.text(); }}, {&label, [&] { return label.text(); }}, {&list, [&] { return list.text(); }}};
  for (const std::string& path : paths)
    for (const auto& [control, shown] : controls) {
      SCOPED_TRACE(control->metaObject()->className());
      setHoldsPath(*control);
      setControlText(control, path);
      EXPECT_EQ(shown(), QString::fromUtf8(path));
      EXPECT_EQ(controlText(control), path);
    }

  struct Typed {
    bool path;
    const char* typed;  // UTF-8
    std::string read;
  };
  for (const Typed& c : {Typed{true, "Übungen/José’s été", "Übungen/José’s été"},
                         Typed{false, "Übungen/José’s été", "\xDC" "bungen/Jos\xE9\x92s \xE9t\xE9"}}) {
    TextBox typedInto;
    setHoldsPath(typedInto, c.path);
    for (QChar ch : QString::fromUtf8(c.typed))
      test::key(static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch), Qt::NoModifier, &typedInto);
    EXPECT_EQ(controlText(&typedInto), c.read) << c.path;
  }
}

// A control marked as holding a path gives back the very bytes it was given, whatever they
// are: a name in Windows-1252 (a file made on the desktop the files come from) shows "é" as
// its UTF-8 twin does and comes back as E9; so do bytes that begin or end no UTF-8 sequence,
// a no-break space and a character beyond U+FFFF.  Of an edited text each part left as it
// stood comes back as given and what is typed as the file system's bytes (UTF-8), also a
// letter typed beside the same letter given; an undo brings the given bytes back; a text set
// otherwise than through setControlText reads as typed, and so does one given before the mark.
TEST(Controls, APathControlGivesBackTheBytesItWasGiven) {
  QWidget window;
  auto* box = new TextBox(&window);
  auto* list = new DropDown(&window);
  list->setEditable(true);
  auto* lines = new QPlainTextEdit(&window);
  auto* label = new Label(&window);
  ASSERT_TRUE(test::activate(window));
  const std::string given[] = {
      "r\xE9sidu.R10, r\xE9sultat",                   // Windows-1252
      "/Donn\xC3\xA9" "es/caf\xE9 \xC3\xA9t\xE9.R10",  // "é" in UTF-8 and in Windows-1252 side by side
      "\xC3(\xA0\x80 \xF0\x9F\x98\x80 \xE2\x82",       // no sequence, a no-break space, a character beyond U+FFFF
  };
  for (QWidget* control : std::initializer_list<QWidget*>{box, list, lines, label}) {
    SCOPED_TRACE(control->metaObject()->className());
    setHoldsPath(*control);
    for (const std::string& g : given) {
      setControlText(control, g);
      EXPECT_EQ(controlText(control), g);
    }
    EXPECT_EQ(controlText(control), given[2]);
    EXPECT_EQ(shownText(*control), pathControlText(given[2]));
  }
  EXPECT_EQ(label->text(), QString::fromUtf8("Ã(\u00A0€ 😀 â‚"));

  struct Box {
    QWidget* control;
    QWidget* typedInto;
  };
  for (const Box& b : {Box{box, box}, Box{list, list->lineEdit()}, Box{lines, lines}}) {
    SCOPED_TRACE(b.control->metaObject()->className());
    setControlText(b.control, "\xE9t\xE9");
    b.typedInto->setFocus();
    test::key(Qt::Key_Home);
    test::type(QStringLiteral("é"));
    test::key(Qt::Key_End);
    test::type(QStringLiteral("é2"));
    EXPECT_EQ(controlText(b.control), "\xC3\xA9\xE9t\xE9\xC3\xA9" "2");
    for (int i = 0; i < 6 && shownText(*b.control) != QString::fromUtf8("été"); ++i)
      test::key(Qt::Key_Z, {}, Qt::ControlModifier);
    EXPECT_EQ(controlText(b.control), "\xE9t\xE9");
    // Set otherwise than through setControlText: as typed.
    if (auto* e = qobject_cast<QLineEdit*>(b.typedInto)) e->setText(QString::fromUtf8("étés"));
    else lines->setPlainText(QString::fromUtf8("étés"));
    EXPECT_EQ(controlText(b.control), "\xC3\xA9t\xC3\xA9s");
  }
  // A list of names, two of its lines edited: the line between keeps its bytes.
  setControlText(lines, "r\xE9sidu.R10, r\xE9sultat\r\nna\xEFve.R10, na\xEF" "f\r\nz\xE9ro.R10, z\xE9ro");
  lines->setFocus();
  test::key(Qt::Key_Home, {}, Qt::ControlModifier);
  test::key(Qt::Key_End);
  test::type(QStringLiteral("2"));
  test::key(Qt::Key_End, {}, Qt::ControlModifier);
  test::key(Qt::Key_Return, QStringLiteral("\r"));
  test::type(QStringLiteral("café.R10, café"));
  EXPECT_EQ(controlText(lines),
            "r\xE9sidu.R10, r\xE9sultat2\nna\xEFve.R10, na\xEF" "f\nz\xE9ro.R10, z\xE9ro\ncaf\xC3\xA9.R10, caf\xC3\xA9");
  // A handler of the box's change that sets another text through setControlText (a typed
  // text cut back to what it was): the box gives back the bytes that handler gave.
  {
    TextBox cut(&window);
    cut.show();
    setHoldsPath(cut);
    QObject::connect(&cut, &TextBox::Change, [&] {
      if (cut.text().size() > 3) setControlText(&cut, "\xE9t\xE9");
    });
    setControlText(&cut, "\xE9t\xE9");
    cut.setFocus();
    test::key(Qt::Key_End);
    test::type(QStringLiteral("s"));
    EXPECT_EQ(cut.text(), QString::fromUtf8("été"));
    EXPECT_EQ(controlText(&cut), "\xE9t\xE9");
  }
  // The bytes belong to the mark they were given under.
  setControlText(box, "\xE9");
  setHoldsPath(*box, false);
  EXPECT_EQ(controlText(box), "\xE9");
  setHoldsPath(*box);
  EXPECT_EQ(controlText(box), "\xC3\xA9");
}

// A character the 8-bit text cannot hold is left out where it is typed, pasted or set, and a
// note at the box names it; the rest of what was typed stays.  Every kind of box a person
// types a text into does it (a text box, the edit field of a drop-down, a multi-line box);
// a box holding a path takes every character.
TEST(Controls, ACharacterTheEightBitTextCannotHoldIsLeftOutAndNamed) {
  QWidget window;
  auto* box = new TextBox(&window);
  auto* list = new DropDown(&window);
  list->setEditable(true);
  list->setText(QString());
  auto* lines = new QPlainTextEdit(&window);
  keepEightBitText(*lines);
  ASSERT_TRUE(test::activate(window));
  struct Box {
    QWidget* focus;
    QWidget* control;
    std::function<QString()> text;
  };
  const Box boxes[] = {{box, box, [&] { return box->text(); }},
                       {list->lineEdit(), list, [&] { return list->text(); }},
                       {lines, lines, [&] { return lines->toPlainText(); }}};
  const QString named = QStringLiteral("→ (U+2192) cannot be kept: the suite's texts hold only the characters of "
                                       "Windows-1252. It was left out.");
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.control->metaObject()->className());
    b.focus->setFocus();
    test::type(QStringLiteral("d’été → x"));
    EXPECT_EQ(b.text(), QStringLiteral("d’été  x"));
    EXPECT_EQ(fromQ(b.text()), "d\x92\xe9t\xe9  x");
    EXPECT_EQ(leftOutNote(*b.control), named);
    EXPECT_TRUE(b.focus->hasFocus());  // the note takes no focus: typing goes on
    // A paste of several: each named once, the rest kept where it was put.
    QApplication::clipboard()->setText(QStringLiteral("✓ ok → 😀"));
    test::key(Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(b.text(), QStringLiteral("d’été  x ok  "));
    EXPECT_EQ(leftOutNote(*b.control), QStringLiteral("✓ (U+2713), → (U+2192), 😀 (U+1F600) cannot be kept: the "
                                                      "suite's texts hold only the characters of Windows-1252. They "
                                                      "were left out."));
    // The note goes with the focus.
    window.setFocus();
    EXPECT_EQ(leftOutNote(*b.control), QString());
  }
  // A box holding a path takes every character: a folder may be named with any.
  for (QWidget* control : std::initializer_list<QWidget*>{box, list, lines}) setHoldsPath(*control);
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.control->metaObject()->className());
    b.focus->setFocus();
    test::key(Qt::Key_End);
    test::type(QStringLiteral("→"));
    EXPECT_TRUE(b.text().endsWith(QStringLiteral("→"))) << b.control->metaObject()->className();
    EXPECT_EQ(leftOutNote(*b.control), QString());
  }
}

}  // namespace
}  // namespace plat::qt
