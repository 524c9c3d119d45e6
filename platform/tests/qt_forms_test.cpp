// Form life cycle, modal forms driven by a test, owned windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <vector>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace plat::qt {
namespace {

struct Program;

// A small form of a program: its load fills a box, its OK button hides it, its query hook
// refuses while `refuse` is set.
class frmSample : public Form {
  Q_OBJECT
 public:
  explicit frmSample(Program& app) : app_(app) {
    txtName = new TextBox(this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { hide(); });
  }
  TextBox* txtName;
  QPushButton* cmdOK;
  int refuse = 0;
  std::vector<UnloadMode> queries;
  int unloadHooks = 0;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, UnloadMode mode) override {
    queries.push_back(mode);
    cancel = refuse;
  }
  void Form_Unload(int&) override { ++unloadHooks; }

 private:
  Program& app_;
};

struct Program {
  int loads = 0;
  frmSample* seenInLoad = nullptr;
  FormHolder<frmSample> sample{[this] { return new frmSample(*this); }};
};

void frmSample::Form_Load() {
  ++app_.loads;
  txtName->setText(QStringLiteral("loaded"));
  app_.seenInLoad = &*app_.sample;  // a reference from its own load does not load it again
}

TEST(Forms, LoadedOnFirstReferenceKeptByHideFreshAfterUnload) {
  Program app;
  EXPECT_FALSE(app.sample.isLoaded());
  EXPECT_EQ(app.sample.ifLoaded(), nullptr);
  EXPECT_EQ(app.loads, 0);

  app.sample->txtName->setText("typed");  // loads it, not shown
  EXPECT_EQ(app.loads, 1);
  EXPECT_EQ(app.seenInLoad, app.sample.ifLoaded());
  EXPECT_FALSE(app.sample->isVisible());

  app.sample.show();
  app.sample.hide();
  EXPECT_EQ(app.sample->txtName->text(), "typed");  // Hide keeps the form and its values
  EXPECT_EQ(app.loads, 1);

  EXPECT_TRUE(app.sample.unload());
  EXPECT_FALSE(app.sample.isLoaded());
  EXPECT_EQ(app.sample->txtName->text(), "loaded");  // the next reference loads it afresh
  EXPECT_EQ(app.loads, 2);
}

TEST(Forms, AFormCanRefuseItsUnloadFromCodeAndFromItsCloseBox) {
  Program app;
  app.sample.show();
  frmSample* f = app.sample.ifLoaded();
  f->refuse = 1;
  EXPECT_FALSE(app.sample.unload());
  EXPECT_FALSE(f->close());  // the close box goes through the same query
  EXPECT_TRUE(app.sample.isLoaded());
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->unloadHooks, 0);
  EXPECT_EQ(f->queries, (std::vector<UnloadMode>{UnloadMode::Code, UnloadMode::CloseBox}));

  f->refuse = 0;
  EXPECT_TRUE(f->close());
  EXPECT_FALSE(app.sample.isLoaded());
  EXPECT_EQ(f->unloadHooks, 1);
  EXPECT_EQ(f->queries.back(), UnloadMode::CloseBox);
}

TEST(Forms, AModalFormIsDrivenByTheTestAndClosedWithoutBlocking) {
  Program app;
  ScriptedModalHost host;
  ScopedModalHost scoped(host);
  // 1: the step fills the box and presses OK (which hides the form, ending the modal show).
  host.expectForm<frmSample>([](frmSample& f) {
    EXPECT_TRUE(f.isVisible());
    f.txtName->setText("Chlorpyrifos");
    f.cmdOK->click();
  });
  // 2: the step leaves the form open: the host closes it by its close box.
  host.expect("frmSample", [](Form&) {});
  // 3: the form refuses to close: reported, and hidden so that nothing blocks.
  host.expectForm<frmSample>([](frmSample& f) { f.refuse = 1; });

  showModal(*app.sample);
  EXPECT_EQ(app.sample->txtName->text(), "Chlorpyrifos");  // the caller reads what the form kept
  EXPECT_TRUE(app.sample.isLoaded());

  showModal(*app.sample);
  EXPECT_FALSE(app.sample.isLoaded());

  showModal(*app.sample);
  EXPECT_TRUE(app.sample.isLoaded());
  EXPECT_FALSE(app.sample->isVisible());
  EXPECT_EQ(host.problems(), QStringList{"frmSample stayed open"});
  EXPECT_EQ(host.shown(), (QStringList{"frmSample", "frmSample", "frmSample"}));
  EXPECT_TRUE(host.allStepsUsed());

  // A modal show nobody scripted is reported, not hung.
  app.sample->refuse = 0;
  showModal(*app.sample);
  EXPECT_EQ(host.problems().size(), 2);
}

TEST(Forms, AStandingStepAnswersEveryShowOfItsClass) {
  Program app;
  ScriptedModalHost host;
  ScopedModalHost scoped(host);
  int standing = 0;
  host.alwaysForm<frmSample>([&](frmSample& f) {
    ++standing;
    f.txtName->setText(QString::number(standing));
    f.cmdOK->click();
  });
  host.expect("frmOther", [](Form&) {});  // queued for another form: left alone
  for (int i = 1; i <= 3; ++i) {
    showModal(*app.sample);
    EXPECT_EQ(app.sample->txtName->text(), QString::number(i));
  }
  EXPECT_EQ(standing, 3);
  EXPECT_FALSE(host.allStepsUsed());
  // An empty standing step: the form is closed by its close box.
  host.always("frmSample", nullptr);
  showModal(*app.sample);
  EXPECT_FALSE(app.sample.isLoaded());
  EXPECT_EQ(standing, 3);
  EXPECT_TRUE(host.problems().isEmpty());
}

TEST(Forms, TheEventLoopHostReturnsWhenTheFormIsHidden) {
  Program app;
  QTimer::singleShot(0, [&] { app.sample->cmdOK->click(); });
  showModal(*app.sample);
  EXPECT_FALSE(app.sample->isVisible());
  EXPECT_EQ(app.sample->windowModality(), Qt::NonModal);
}

TEST(Forms, AnOwnedWindowDisablesItsOwnerUntilItGoesHoweverItGoes) {
  const std::vector<std::pair<const char*, std::function<void(Program&)>>> ways = {
      {"hidden", [](Program& a) { a.sample->cmdOK->click(); }},
      {"unloaded", [](Program& a) { a.sample.unload(); }},
      {"closed by its close box", [](Program& a) { a.sample->close(); }},
      {"destroyed", [](Program& a) { delete a.sample.ifLoaded(); }},
  };
  for (const auto& [how, goAway] : ways) {
    Program app;
    QWidget owner;
    owner.show();
    showOwnedDisabling(*app.sample, owner);
    EXPECT_FALSE(owner.isEnabled()) << how;
    EXPECT_TRUE(app.sample->isVisible()) << how;
    goAway(app);
    EXPECT_TRUE(owner.isEnabled()) << how;
  }
  // A refused close keeps the window, and the owner stays disabled.
  Program app;
  QWidget owner;
  owner.show();
  showOwnedDisabling(*app.sample, owner);
  app.sample->refuse = 1;
  app.sample->close();
  EXPECT_FALSE(owner.isEnabled());
  app.sample->refuse = 0;
  app.sample->close();
  EXPECT_TRUE(owner.isEnabled());
  // A window the program showed already, unowned, stays open and its owner disabled as it
  // becomes an owned window.
  Program shown;
  QWidget owner2;
  owner2.show();
  shown.sample.show();
  ASSERT_TRUE(shown.sample->isVisible());
  showOwnedDisabling(*shown.sample, owner2);
  EXPECT_TRUE(shown.sample->isVisible());
  EXPECT_FALSE(owner2.isEnabled());
  shown.sample->cmdOK->click();
  EXPECT_TRUE(owner2.isEnabled());
}

// Where a window goes over its owner: centred, its whole frame in the screen's room, the
// top-left corner first when it is larger.
TEST(Frames, AWindowGoesOverItsOwnerWithItsWholeFrameInTheRoom) {
  const QRect room(0, 0, 1366, 768), belowPanel(0, 30, 1366, 738);
  const struct {
    const char* name;
    QSize frame;
    QRect owner, room, want;
  } cases[] = {
      {"centred", {600, 400}, {100, 100, 800, 600}, room, {200, 200, 600, 400}},
      // A tall window over a main window at the top of the screen: its title bar on it.
      {"over a window at the top", {1348, 732}, {0, 0, 1288, 705}, room, {0, 0, 1348, 732}},
      {"below a panel", {1000, 700}, {100, 30, 800, 300}, belowPanel, {0, 30, 1000, 700}},
      {"at the right edge", {600, 400}, {1000, 300, 300, 200}, room, {766, 200, 600, 400}},
      {"at the foot", {600, 400}, {300, 600, 300, 160}, room, {150, 368, 600, 400}},
      {"larger than the room", {1500, 900}, {100, 100, 800, 600}, room, {0, 0, 1500, 900}},
  };
  for (const auto& c : cases) EXPECT_EQ(frameCentredOver(c.frame, c.owner, c.room), c.want) << c.name;
}

// The frame of the tests (test_main.cpp: the offscreen platform draws no title bar), or another
// one for a while.
class AssumedFrame {
 public:
  explicit AssumedFrame(const QMargins& m) : before_(assumedFrame()) { setAssumedFrame(m); }
  ~AssumedFrame() { setAssumedFrame(before_); }

 private:
  QMargins before_;
};

// Whichever way a window is put on the screen (over its owner, by its own code at a place of
// its design, too large), once shown its whole frame lies in the screen's room; a window
// drawn without a frame (a card) and one already in the room stay where they were put.
TEST(Frames, AShownFormHasItsWholeFrameOnTheScreen) {
  const AssumedFrame big(QMargins(8, 40, 8, 8));
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  auto onScreen = [&](const QWidget& w) { return room.contains(frameRect(w)); };
  {
    SCOPED_TRACE("shown over its owner at the top of the screen");
    QWidget owner;
    owner.setGeometry(0, 0, 1280, 700);
    owner.show();
    Program app;
    app.sample->resize(1200, 690);
    showOwned(*app.sample, owner);
    EXPECT_TRUE(onScreen(*app.sample)) << app.sample->geometry().y();
    EXPECT_EQ(frameRect(*app.sample).top(), room.top());
  }
  const struct {
    const char* name;
    QRect put;
    QRect want;  // where the window (its client area) ends up
  } cases[] = {
      {"put at the screen's corner", {0, 0, 400, 300}, {8, 40, 400, 300}},
      {"put partly off the screen", {-50, 600, 400, 300}, {8, 460, 400, 300}},
      {"put inside", {100, 200, 400, 300}, {100, 200, 400, 300}},
      {"too large", {100, 100, 1400, 800}, {8, 40, 1400, 800}},
  };
  for (const auto& c : cases) {
    Program app;
    app.sample->setGeometry(c.put);
    app.sample->showForm();
    QCoreApplication::processEvents();
    EXPECT_EQ(app.sample->geometry(), c.want) << c.name;
  }
  // A card has no title bar to make room for: it stays at the screen's top.
  Program app;
  app.sample->setWindowFlags(Qt::ToolTip);
  app.sample->setGeometry(0, 0, 300, 150);
  app.sample->showForm();
  QCoreApplication::processEvents();
  EXPECT_EQ(frameMargins(*app.sample), QMargins());
  EXPECT_LT(app.sample->geometry().top(), 40);
}

// A window shown owned, and a modal form, is one whose owner the window system is told (on X11
// only a dialog-kind window gets its WM_TRANSIENT_FOR), so that a window manager keeps it above
// its owner; it keeps its title bar's buttons, its place and its size.  A main window stays a
// plain window with no owner.
TEST(OwnedWindows, TheWindowSystemIsToldTheOwnerAndNothingElseChanges) {
  QWidget owner;
  owner.setGeometry(100, 100, 900, 600);
  owner.show();
  auto expectOwnedBy = [&](QWidget& w, const QWidget& by) {
    EXPECT_EQ(w.windowType(), Qt::Dialog);
    ASSERT_TRUE(w.windowHandle());
    EXPECT_EQ(w.windowHandle()->transientParent(), by.windowHandle());
    const Qt::WindowFlags buttons =
        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint;
    EXPECT_EQ(w.windowFlags() & buttons, buttons);
  };
  {
    SCOPED_TRACE("a main window");
    Program app;
    app.sample->showForm();
    EXPECT_EQ(app.sample->windowType(), Qt::Window);
    EXPECT_EQ(app.sample->windowHandle()->transientParent(), nullptr);
  }
  {
    SCOPED_TRACE("shown owned, placed by its own code, then shown owned again while shown");
    Program app;
    app.sample->setGeometry(150, 180, 400, 300);
    showOwned(*app.sample, owner);
    expectOwnedBy(*app.sample, owner);
    EXPECT_EQ(app.sample->geometry(), QRect(150, 180, 400, 300));
    EXPECT_TRUE(app.sample->isVisible());
    app.sample->txtName->setText(QStringLiteral("typed"));
    showOwned(*app.sample, owner);
    expectOwnedBy(*app.sample, owner);
    EXPECT_EQ(app.sample->geometry(), QRect(150, 180, 400, 300));
    EXPECT_EQ(app.sample->txtName->text(), QStringLiteral("typed"));
  }
  {
    SCOPED_TRACE("shown owned over its owner, owner disabled meanwhile");
    Program app;
    app.sample->resize(300, 200);
    showOwnedDisabling(*app.sample, owner);
    expectOwnedBy(*app.sample, owner);
    EXPECT_EQ(app.sample->size(), QSize(300, 200));
    EXPECT_EQ(frameRect(*app.sample).center(), frameRect(owner).center());
    app.sample->hide();
    EXPECT_TRUE(owner.isEnabled());
  }
  {
    SCOPED_TRACE("a modal form over the window it was opened from");
    Program app;
    ScriptedModalHost host;
    const ScopedModalHost installed(host);
    QWidget* parentWindow = nullptr;
    Qt::WindowType type = Qt::Widget;
    host.expect(QString(), [&](Form& f) {
      type = f.windowType();
      parentWindow = f.windowHandle() && f.windowHandle()->transientParent()
                         ? QWidget::find(f.windowHandle()->transientParent()->winId())
                         : nullptr;
    });
    owner.activateWindow();
    for (int i = 0; i < 100 && QApplication::activeWindow() != &owner; ++i) QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &owner);
    showModal(*app.sample);
    EXPECT_EQ(type, Qt::Dialog);
    EXPECT_EQ(parentWindow, &owner);
  }
  {
    SCOPED_TRACE("a tool window stays one");
    Program app;
    app.sample->setWindowFlags(Qt::Tool);
    showOwned(*app.sample, owner);
    EXPECT_EQ(app.sample->windowType(), Qt::Tool);
    EXPECT_EQ(app.sample->windowHandle()->transientParent(), owner.windowHandle());
  }
}

}  // namespace
}  // namespace plat::qt

#include "qt_forms_test.moc"
