// QtUi through its dialog hook: what a person sees and what the program gets back.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QListView>
#include <QThread>
#include <QApplication>
#include <QFontMetrics>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/report_print.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "platform/qt/controls.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/report_viewer.h"
#include "platform/tests/qt_ui_testing.h"
#include "testing/widget_input.h"
#include "testing/window_checks.h"

namespace plat::qt {
namespace {

using test::KeepCurrentFolder;
using test::TempFolder;

TEST(QtUi, MessageShowsTitleTextButtonsAndReturnsTheButtonPressed) {
  QtUi ui("DREV-VEZE");
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButton def = QMessageBox::NoButton, press = QMessageBox::No;
  QMessageBox::StandardButtons buttons;
  ui.setDialogHook([&](QDialog& d) {
    auto& box = dynamic_cast<QMessageBox&>(d);
    title = box.windowTitle();
    text = box.text();
    icon = box.icon();
    buttons = box.standardButtons();
    def = box.standardButton(box.defaultButton());
    if (press != QMessageBox::NoButton) box.button(press)->click();
  });
  Answer a = ui.msg("Overwrite existing file? (x.R10)\r\n\r\nNote: disabled.\n\rEnd", "", Buttons::YesNoCancel,
                    Icon::Question, 2);
  EXPECT_EQ(a, Answer::No);
  EXPECT_EQ(title, "DREV-VEZE");  // no title: the program's own
  EXPECT_EQ(text, "Overwrite existing file? (x.R10)\n\nNote: disabled.\nEnd");
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(def, QMessageBox::No);

  // Closed without a button: Cancel where there is one, else No, else OK.
  press = QMessageBox::NoButton;
  struct Case {
    Buttons b;
    Answer closed;
  };
  for (Case c : {Case{Buttons::OKCancel, Answer::Cancel}, Case{Buttons::YesNo, Answer::No}, Case{Buttons::OK, Answer::OK},
                 Case{Buttons::AbortRetryIgnore, Answer::Abort}}) {
    EXPECT_EQ(ui.msg("x", "Title", c.b), c.closed);
    EXPECT_EQ(title, "Title");
  }
}

TEST(QtUi, InputBoxGivesTheTypedTextOrEmptyOnCancel) {
  QtUi ui("Program");
  bool accept = true;
  QString shownDefault, shownPrompt;
  ui.setDialogHook([&](QDialog& d) {
    auto& in = dynamic_cast<QInputDialog&>(d);
    shownDefault = in.textValue();
    shownPrompt = in.labelText();
    in.setTextValue("/home/user/drev");
    if (accept) in.accept(); else in.reject();
  });
  bool cancelled = true;
  EXPECT_EQ(ui.input({"Enter directory location", "Directory problem", "c:\\drev"}, &cancelled), "/home/user/drev");
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(shownDefault, "c:\\drev");
  EXPECT_EQ(shownPrompt, "Enter directory location");
  accept = false;
  EXPECT_EQ(ui.input({"Prompt", "", "x"}, &cancelled), "");
  EXPECT_TRUE(cancelled);
}

// An input box asking for a path shows its default readable and gives back what is typed as
// the file system's bytes, or the default as it was given, whatever letters a folder's name
// holds; any other input box keeps the suite's 8-bit texts, and leaves out what they cannot
// hold, naming it.
TEST(QtUi, AnInputBoxForAPathGivesBackTheFileSystemsBytes) {
  QtUi ui("Program");
  const std::string folder = "/home/José/Données d’été v1.2 /";
  QString shownDefault, typed, note;
  bool keepDefault = false;
  ui.setDialogHook([&](QDialog& d) {
    auto& in = dynamic_cast<QInputDialog&>(d);
    shownDefault = in.textValue();
    auto* field = in.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    if (!keepDefault) field->clear();
    for (QChar c : typed) test::key(static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier, field);
    note = leftOutNote(*field);
    in.accept();
  });
  // A default taken as it shows: Azerbaijani, Akan and phonetic letters too, whose UTF-8 is
  // that of a typed capital and sign ("ə" is "É™").
  keepDefault = true;
  for (const std::string& given : {folder, std::string("/home/Aysel/Sənədlər/ɔkɔdɛ ʃ ʒ ˈa/")}) {
    plat::InputSpec in{"Enter complete path", "Directory problem", given};
    in.path = true;
    EXPECT_EQ(ui.input(in), given);
    EXPECT_EQ(shownDefault, QString::fromUtf8(given));
  }
  keepDefault = false;
  struct Case {
    bool path;
    std::string defaultText;
    const char* typed;  // UTF-8
    std::string answer;
    const char* note;
  };
  for (const Case& c : {Case{true, folder, "/home/José/Übungen’s → /", "/home/José/Übungen’s → /", ""},
                        Case{false, "caf\xE9", "Café’s → x", "Caf\xE9\x92s  x",
                             "→ (U+2192) cannot be kept: the suite's texts hold only the characters of Windows-1252. "
                             "It was left out."}}) {
    plat::InputSpec in{"Enter complete path", "Directory problem", c.defaultText};
    in.path = c.path;
    typed = QString::fromUtf8(c.typed);
    EXPECT_EQ(ui.input(in), c.answer);
    EXPECT_EQ(shownDefault, c.path ? QString::fromUtf8(folder) : QStringLiteral("caf\u00E9"));
    EXPECT_EQ(note, QString::fromUtf8(c.note));
  }
}

TEST(QtUi, FileDialogFiltersFromTheSuitesFilterTexts) {
  struct Case {
    const char* filter;
    QStringList qt;
  };
  const Case cases[] = {
      {"Residue files (*.R10)|*.R10;*.r10", {"Residue files (*.R10)"}},
      {"Crop Group List (*.CGL)|*.CGL", {"Crop Group List (*.CGL)"}},
      {"Text|*.txt;*.TXT|All files|*.*", {"Text (*.txt *.TXT)", "All files (*.*)"}},
      {"Text files (*.txt)|*.TXT;*.CGL", {"Text files (*.txt) (*.TXT *.CGL)"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(fileDialogFilters(c.filter), c.qt) << c.filter;
}

// A folder chooser with a filter lists the folders and the files of that kind (whatever
// their letter case); without one, folders only.
TEST(QtUi, FolderChooserShowsTheFilesOfItsFilter) {
  QtUi ui("Program");
  TempFolder tmp;
  KeepCurrentFolder keep;
  QDir(tmp.path()).mkdir("sub");
  for (const char* name : {"a.r98", "B.R98", "c.txt"}) {
    QFile f(QDir(tmp.path()).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QStringList shown;
  ui.setDialogHook([&](QDialog& d) {
    auto& f = dynamic_cast<QFileDialog&>(d);
    auto* list = f.findChild<QListView*>("listView");
    ASSERT_NE(list, nullptr);
    // The dialog's model reads the folder in the background.
    QElapsedTimer waited;
    waited.start();
    QModelIndex root;
    while (waited.elapsed() < 5000) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      root = list->rootIndex();
      if (list->model()->rowCount(root) >= 1) {
        QThread::msleep(200);
        QApplication::processEvents();
        break;
      }
    }
    shown.clear();
    for (int r = 0; r < list->model()->rowCount(root); ++r)
      if (!list->isRowHidden(r)) shown << list->model()->index(r, 0, root).data().toString();
    shown.sort(Qt::CaseInsensitive);
    static_cast<QDialog&>(f).accept();
  });
  const auto chosen = ui.chooseFolder("Select path for Residue Files ", tmp.path().toStdString(),
                                      "Residue file path (*.R98)|*.R98;*.r98");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, QDir(tmp.path()).absolutePath().toStdString());
  EXPECT_EQ(shown, (QStringList{"a.r98", "B.R98", "sub"}));
  ASSERT_TRUE(ui.chooseFolder("Folder", tmp.path().toStdString()).has_value());
  EXPECT_EQ(shown, QStringList{"sub"});
}

TEST(QtUi, FileDialogStartsWhereAskedTakesANewNameAndRestoresTheCurrentFolder) {
  QtUi ui("Program");
  TempFolder tmp, elsewhere;
  KeepCurrentFolder keep;
  QDir::setCurrent(elsewhere.path());
  QString startDir, startFilter;
  bool nativeOff = false, noOverwritePrompt = false;
  ui.setDialogHook([&](QDialog& d) {
    auto& f = dynamic_cast<QFileDialog&>(d);
    startDir = f.directory().absolutePath();
    startFilter = f.selectedNameFilter();
    nativeOff = f.testOption(QFileDialog::DontUseNativeDialog);
    noOverwritePrompt = f.testOption(QFileDialog::DontConfirmOverwrite);
    f.selectNameFilter(f.nameFilters().first());
    f.selectFile(QDir(tmp.path()).filePath("new.CGL"));
    QDir::setCurrent(tmp.path());  // whatever the dialog did to the current folder
    static_cast<QDialog&>(f).accept();
  });
  // The folder as an old set-up file may hold it: another letter case, backslashes, a drive.
  const std::string folderAsGiven = "C:" + plat::replaceAll(plat::upper(tmp.dir.path()), "/", "\\");
  FileDialogSpec dialog{"Save Crop Group List as:", "Text|*.txt|Crop Group List (*.CGL)|*.CGL", 2, folderAsGiven,
                        "old.CGL"};
  int index = 0;
  const auto got = ui.openFile(dialog, &index);  // an open dialog takes a name not yet on disk
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, QDir(tmp.path()).filePath("new.CGL").toStdString());
  EXPECT_EQ(index, 1);
  EXPECT_EQ(startDir, QDir(tmp.path()).absolutePath());
  EXPECT_EQ(startFilter, "Crop Group List (*.CGL)");
  EXPECT_TRUE(nativeOff);
  EXPECT_TRUE(noOverwritePrompt);
  EXPECT_EQ(QDir::currentPath(), QDir(elsewhere.path()).absolutePath());

  ui.setDialogHook([](QDialog& d) { d.reject(); });
  EXPECT_FALSE(ui.saveFile(dialog, &index).has_value());
  EXPECT_FALSE(ui.chooseFolder("Folder", tmp.path().toStdString()).has_value());
}


// A whole path typed into a file dialog's name box, as a person types it (key by key, then
// Return), opens that file as its bare name does: in the folder shown or in another one,
// written with "\\", with a drive letter, in another letter case.  A path to a folder goes
// there; a save dialog takes a new name in another folder; the folder chooser takes a file's
// folder.
TEST(QtUi, EveryFileDialogTakesAWholePathTypedIntoItsNameBox) {
  TempFolder tmp;
  const QString shown = QDir(tmp.path()).filePath("residues"), other = QDir(tmp.path()).filePath("work v1.2");
  ASSERT_TRUE(QDir().mkpath(shown) && QDir().mkpath(other));
  for (const QString& f : {QDir(shown).filePath("sample.R10"), QDir(other).filePath("samplemc.R10")}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const std::string otherPath = pathFromQ(QDir(other).filePath("samplemc.R10"));
  const std::string shownPath = pathFromQ(QDir(shown).filePath("sample.R10"));
  auto backslashed = [](std::string p) { return plat::replaceAll(p, "/", "\\"); };
  enum Kind { Open, Save, Folder };
  struct Case {
    const char* what;
    Kind kind;
    std::vector<std::string> typed;  // one entry for each Return
    std::string want;
  };
  const Case cases[] = {
      {"the bare name", Open, {"sample.R10"}, shownPath},
      {"the whole path of a file in the folder shown", Open, {shownPath}, shownPath},
      {"a file in another folder", Open, {otherPath}, otherPath},
      {"written with backslashes", Open, {backslashed(otherPath)}, otherPath},
      {"with a drive letter, upper-cased", Open, {"C:" + plat::upper(backslashed(otherPath))}, otherPath},
      {"a path relative to the folder shown", Open, {"../work v1.2/samplemc.R10"}, otherPath},
      {"a folder, then a name there", Open, {pathFromQ(other) + "/", "samplemc.R10"}, otherPath},
      {"pasted with its line break", Open, {otherPath + "\n"}, otherPath},
      {"a new file in another folder", Save, {backslashed(pathFromQ(other)) + "\\new.R10"}, pathFromQ(other) + "/new.R10"},
      {"the folder of a file, to the folder chooser", Folder, {otherPath}, pathFromQ(other)},
      {"a folder, to the folder chooser", Folder, {backslashed(pathFromQ(other))}, pathFromQ(other)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QtUi ui("Program");
    KeepCurrentFolder keep;
    bool openEnabled = false;
    ui.setDialogHook([&](QDialog& d) {
      ASSERT_TRUE(test::activate(d));
      auto* box = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_TRUE(box);
      for (const std::string& typed : c.typed) {
        box->setFocus();
        box->clear();
        for (QChar ch : pathToQ(typed)) {
          if (ch == u'\n') break;  // a paste: the text, then Return
          test::key(static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch), Qt::NoModifier, box);
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (pathToQ(typed).endsWith(u'\n')) box->setText(pathToQ(typed));
        for (QPushButton* b : d.findChildren<QPushButton*>())
          if (b->text().contains(c.kind == Save ? "Save" : c.kind == Folder ? "Choose" : "Open")) openEnabled = b->isEnabled();
        test::key(Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier, box);
        QCoreApplication::processEvents();
      }
    });
    const FileDialogSpec spec{"Open Residue File", "Residue Files (*.R10)|*.R10", 1, pathFromQ(shown), ""};
    const std::optional<std::string> got = c.kind == Open   ? ui.openFile(spec)
                                           : c.kind == Save ? ui.saveFile(spec)
                                                            : ui.chooseFolder("Folder", pathFromQ(shown), "Residue Files|*.R10");
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.want);
    EXPECT_TRUE(openEnabled);
  }
}

// A message box is wide enough for its whole title, however short its text.
TEST(QtUi, MessageTitlesAreNotCutOff) {
  QtUi ui("Program");
  int boxWidth = 0, titleWidth = 0;
  ui.setDialogHook([&](QDialog& d) {
    d.adjustSize();
    boxWidth = d.width();
    titleWidth = QFontMetrics(d.font()).horizontalAdvance(d.windowTitle());
    d.accept();
  });
  ui.msg("OK", "Action completed: the report was sent to the printer", Buttons::OK, Icon::Information);
  EXPECT_GT(boxWidth, titleWidth);
}

// A message listing more lines than the screen holds keeps its box and buttons on the
// screen: its text scrolls, whole.
TEST(QtUi, ATallMessageScrollsInsideABoxThatFitsTheScreen) {
  QtUi ui("Program");
  std::string text = "File x.AGX holds values that the editor's windows cannot hold:";
  for (int i = 1; i <= 80; ++i) text += "\r\n- self-application schedule " + std::to_string(i) + ": a value it changes";
  for (const bool tall : {false, true}) {
    QSize size;
    QString shown;
    bool scrolls = false;
    ui.setDialogHook([&](QDialog& d) {
      d.adjustSize();
      size = d.size();
      if (auto* label = d.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) shown = label->text();
      for (auto* area : d.findChildren<QScrollArea*>()) scrolls = scrolls || area->verticalScrollBar()->maximum() > 0;
      d.accept();
    });
    ui.msg(tall ? text : "A short message.", "Opening AGX file", Buttons::OK, Icon::Exclamation);
    EXPECT_LE(size.height(), 768 - 60) << tall;
    EXPECT_EQ(scrolls, tall);
    EXPECT_EQ(shown, tall ? normalizeLineBreaks(QString::fromStdString(text)) : QStringLiteral("A short message."));
  }
}

TEST(QtUi, StartProgramTakesOnlyAnAbsolutePathToAnExecutable) {
  QtUi ui("Program");
  TempFolder tmp;
  QFile plain(QDir(tmp.path()).filePath("notes.txt"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  EXPECT_FALSE(ui.startProgram("true", ""));                   // no search path
  EXPECT_FALSE(ui.startProgram("./Longrun40", ""));            // no relative name
  EXPECT_FALSE(ui.startProgram("/bin/true; rm -rf x", ""));    // no shell
  EXPECT_FALSE(ui.startProgram(plain.fileName().toStdString(), ""));  // not executable
  if (QFileInfo("/bin/true").isExecutable()) {
    EXPECT_TRUE(ui.startProgram("/bin/true", tmp.path().toStdString()));
  }
}

TEST(QtUi, WaitUntilRunsTheEventLoopUntilTheFlagIsSet) {
  QtUi ui("Program");
  bool confirmed = false;
  QTimer::singleShot(0, [&] { confirmed = true; });
  ui.waitUntil([&] { return confirmed; });
  EXPECT_TRUE(confirmed);
}

TEST(QtUi, ShowTextFileShowsTheFileInTheOneReportViewer) {
  QtUi ui("Program");
  TempFolder tmp;
  const QString path = QDir(tmp.path()).filePath("drev.tmp");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Residue file report\r\n  12.5 ppm\r\n\fpage two\r\n");
  f.close();
  ScriptedModalHost host;
  ScopedModalHost scope(host);
  // Modal: the viewer is a Form shown through the modal host; Escape ends the show.
  QString shown, caption;
  bool fixed = false, readOnly = false;
  host.expectForm<frmReport2>([&](frmReport2& v) {
    caption = v.windowTitle();
    shown = v.rtbreport->toPlainText();
    fixed = QFontInfo(v.rtbreport->font()).fixedPitch();
    readOnly = v.rtbreport->isReadOnly();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(v.rtbreport, &esc);
    EXPECT_FALSE(v.isVisible());
  });
  ui.showTextFile(path.toStdString(), "Residue File Report", true);
  EXPECT_TRUE(host.allStepsUsed());
  EXPECT_TRUE(host.problems().isEmpty()) << host.problems().join(", ").toStdString();
  EXPECT_EQ(caption, "Residue File Report");
  EXPECT_EQ(shown, "Residue file report\n  12.5 ppm\n\npage two\n");
  EXPECT_TRUE(fixed);
  EXPECT_TRUE(readOnly);

  // Modeless: the same viewer, loaded again, stays open; the program unloads it.
  frmReport2* viewer = ui.reportViewer();
  ASSERT_NE(viewer, nullptr);
  const QString second = QDir(tmp.path()).filePath("plot.tmp");
  QFile g(second);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write("plot line\r\n");
  g.close();
  ui.showTextFile(second.toStdString(), "Last Plot File", false);
  EXPECT_EQ(ui.reportViewer(), viewer);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->windowTitle(), "Last Plot File");
  EXPECT_EQ(viewer->rtbreport->toPlainText(), "plot line\n");
  EXPECT_FALSE(viewer->rtbreport_KeyPress('a'));
  EXPECT_TRUE(viewer->isVisible());
  ui.unloadReportViewer();
  EXPECT_EQ(ui.reportViewer(), nullptr);
  EXPECT_EQ(host.shown(), QStringList{"frmReport3"});  // the modeless show took no modal step

  // A file that cannot be read: a message naming it, and no viewer.
  QString message;
  ui.setDialogHook([&](QDialog& d) {
    if (auto* box = dynamic_cast<QMessageBox*>(&d)) message = box->text();
    d.reject();
  });
  ui.showTextFile(QDir(tmp.path()).filePath("missing.tmp").toStdString(), "x", true);
  EXPECT_TRUE(message.contains("missing.tmp"));
  EXPECT_EQ(host.shown(), QStringList{"frmReport3"});
}

// A report window the user minimised comes back to the screen when the program shows it again
// (Show Last, the next report), as the user left it before minimising: maximised when it was
// maximised.  Each way the one viewer is shown: beside the active window, on its own, modal.
TEST(QtUi, AMinimisedReportViewerComesBackWhenShownAgain) {
  QtUi ui("Program");
  TempFolder tmp;
  const std::string path = QDir(tmp.path()).filePath("IndRec.tmp").toStdString();
  ASSERT_TRUE(plat::writeFileAtomic(path, "Individual report\r\n"));
  QWidget owner;
  owner.setWindowTitle("owner");
  owner.resize(500, 400);
  enum class Route { Owned, Alone, Modal };
  for (const Route route : {Route::Owned, Route::Alone, Route::Modal})
    for (const bool maximised : {false, true}) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(route) << " maximised " << maximised);
      ui.showTextFile(path, "Last Individual Exposure Computation Report generated", false);
      frmReport3* viewer = ui.reportViewer();
      ASSERT_NE(viewer, nullptr);
      if (maximised) viewer->showMaximized();
      viewer->setWindowState(viewer->windowState() | Qt::WindowMinimized);
      QApplication::processEvents();
      ASSERT_TRUE(viewer->windowState() & Qt::WindowMinimized);
      if (route == Route::Modal) viewer->hide();  // a modal show follows a hidden viewer
      Qt::WindowStates shown = Qt::WindowMinimized;
      bool visible = false;
      if (route == Route::Modal) {
        // The program's own modal loop, ended by Escape once the viewer is up.
        QTimer::singleShot(0, [&] {
          shown = viewer->windowState();
          visible = viewer->isVisible();
          QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(viewer->rtbreport, &esc);
        });
        ui.showTextFile(path, "Report", true);
      } else {
        if (route == Route::Owned) ASSERT_TRUE(plat::qt::test::activate(owner));
        if (route == Route::Alone) owner.hide();
        ui.showTextFile(path, "Report", false);
        QApplication::processEvents();
        shown = viewer->windowState();
        visible = viewer->isVisible();
      }
      EXPECT_TRUE(visible);
      EXPECT_FALSE(shown & Qt::WindowMinimized);
      EXPECT_EQ(bool(shown & Qt::WindowMaximized), maximised);
      ui.unloadReportViewer();
      QApplication::processEvents();
    }
}

// A form the program opens again through its holder, and a main window it shows again (the
// main menu after an editor), come back from their icons too.
TEST(QtUi, AMinimisedWindowComesBackWhenOpenedAgain) {
  FormHolder<Form> holder;
  QWidget mainWindow;
  const std::vector<std::pair<QWidget*, std::function<void()>>> ways = {
      {&holder.get(), [&] { holder.show(); }}, {&mainWindow, [&] { showAgain(mainWindow); }}};
  for (const auto& [window, showIt] : ways) {
    showIt();
    window->setWindowState(Qt::WindowMinimized);
    window->hide();  // the main menu is hidden while its editor is open
    QApplication::processEvents();
    ASSERT_TRUE(window->isMinimized());
    showIt();
    EXPECT_FALSE(window->isMinimized()) << window->metaObject()->className();
    EXPECT_TRUE(window->isVisible());
  }
}

// The report viewer opens over the window it reports for (modal or modeless), not at the
// screen's corner; and the file dialogs show their column headings whole.
TEST(QtUi, TheViewerOpensOverItsOwnerAndFileDialogsShowWholeHeadings) {
  QtUi ui("Program");
  TempFolder tmp;
  const QString path = QDir(tmp.path()).filePath("drev.tmp");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("report\r\n");
  f.close();
  ScriptedModalHost host;
  ScopedModalHost scope(host);
  QWidget owner;
  owner.setWindowTitle("owner");
  owner.resize(500, 400);
  owner.move(700, 300);
  ASSERT_TRUE(plat::qt::test::activate(owner));
  std::string modal = "not shown";
  host.expectForm<frmReport2>([&](frmReport2& v) {
    modal = plat::qt::test::problemsOf({&v});
    modal += plat::qt::test::placementProblem(v, owner);
    modal += plat::qt::test::escapeProblem(v);
  });
  ui.showTextFile(path.toStdString(), "Report", true);
  EXPECT_EQ(modal, "");
  ui.unloadReportViewer();
  QApplication::processEvents();
  plat::qt::test::activate(owner);
  ui.showTextFile(path.toStdString(), "Report", false);
  ASSERT_NE(ui.reportViewer(), nullptr);
  EXPECT_EQ(plat::qt::test::placementProblem(*ui.reportViewer(), owner), "");
  ui.unloadReportViewer();

  for (const bool folder : {false, true}) {
    std::string problems = "not shown";
    ui.setDialogHook([&](QDialog& d) {
      problems = plat::qt::test::problemsOf({&d});
      d.reject();
    });
    if (folder)
      ui.chooseFolder("Folder", tmp.path().toStdString(), "");
    else
      ui.openFile({"Open", "Residue Files (*.R10)|*.R10", 1, tmp.path().toStdString(), ""});
    EXPECT_EQ(problems, "") << folder;
  }

  // A question with Cancel and an input box show their texts whole and close on Escape,
  // answering Cancel.
  std::string boxes;
  ui.setDialogHook([&](QDialog& d) {
    boxes += plat::qt::test::problemsOf({&d});
    boxes += plat::qt::test::escapeProblem(d);
  });
  EXPECT_EQ(ui.msg("Save the changes to the residue file before closing?", "Residue File Editor",
                   plat::Buttons::YesNoCancel, plat::Icon::Question),
            plat::Answer::Cancel);
  bool cancelled = false;
  ui.input({"Enter the number of iterations:", "Iterations", "100"}, &cancelled);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(boxes, "");
}

TEST(QtUi, TheViewerTakesTheViewsSizeFontAndRichTextAndForgetsThemForThePlainReport) {
  QtUi ui("Program");
  TempFolder tmp;
  auto write = [&](const char* name, const char* bytes) {
    const QString path = QDir(tmp.path()).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path.toStdString();
  };
  const std::string page = write("help.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\b Help\\b0\\par caf\\'e9 line}");
  const std::string report = write("rept.tmp", "{\\rtf1 not rich}\r\n");
  ScriptedModalHost host;
  ScopedModalHost scope(host);
  struct Seen {
    QString text, family;
    QSize size;
    bool fixed = false;
  };
  Seen rich, plain;
  auto look = [](Seen& seen) {
    return [&seen](frmReport3& v) {
      seen.text = v.rtbreport->toPlainText();
      seen.family = v.rtbreport->font().family();
      seen.fixed = QFontInfo(v.rtbreport->font()).fixedPitch();
      seen.size = v.size();
    };
  };
  host.expectForm<frmReport3>(look(rich));
  host.expectForm<frmReport3>(look(plain));

  plat::TextView help;
  help.caption = "Library Manager Help: Menu Bar";
  help.modal = true;
  help.richText = true;
  help.widthTwips = 12000;
  help.heightTwips = 9000;
  help.fontName = "Times New Roman";
  ui.showTextFile(page, help);
  ui.showTextFile(report, "Report", true);

  EXPECT_TRUE(host.allStepsUsed());
  EXPECT_TRUE(host.problems().isEmpty()) << host.problems().join(", ").toStdString();
  EXPECT_EQ(rich.text, QString::fromUtf8("Help\ncaf\u00e9 line"));
  EXPECT_EQ(rich.size, QSize(twips(12000), twips(9000)));
  // The next report without options: its text as it stands, the fixed-pitch font and the
  // viewer's own size again.
  EXPECT_EQ(plain.text, "{\\rtf1 not rich}\n");
  EXPECT_TRUE(plain.fixed);
  EXPECT_NE(plain.family, rich.family);
  EXPECT_NE(plain.size, rich.size);
}

}  // namespace
}  // namespace plat::qt
