// The converter's window: the start-up, its caption and controls, and the button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <memory>

#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/qt/qt_text.h"
#include "testing/temp_dir.h"
#include "testing/window_checks.h"
#include "recaster10/forms/frmConvert.h"
#include "recaster10/tests/r08_fixture.h"
#include "recaster10/tests/tables.h"

namespace recaster10 {
namespace {

// The window's start-up reads the current folder: the test's folder for the test's time.
class Window : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plat::setCurrentFolder(dir.path())); }
  void TearDown() override { plat::setCurrentFolder(oldFolder); }
  std::unique_ptr<frmConvert> load() {
    auto w = std::make_unique<frmConvert>(m, ui);
    w->load();
    return w;
  }

  std::string oldFolder = plat::currentFolder();
  plat::testing::TempDir dir{"recaster10"};
  ConverterModel m;
  plat::ScriptedUi ui;
};

TEST_F(Window, WithoutSupportListTheProgramEnds) {
  auto w = load();
  EXPECT_FALSE(w->started());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->title, "Starting Recaster08");
}

TEST_F(Window, CaptionAndControlsAfterTheStartUp) {
  rctest::writeTables(dir.path());
  auto w = load();
  ASSERT_TRUE(w->started());
  EXPECT_EQ(plat::qt::fromQ(w->windowTitle()), "VEZE Residue File Conversion Utility  Ver. 4.01,  05-10-c");
  EXPECT_EQ(plat::qt::fromQ(w->Label1->text()), "Convert *.R08 file to *.R10");
  EXPECT_TRUE(ui.messages().empty());

  w->show();
  QApplication::processEvents();
  EXPECT_LE(w->frameGeometry().width(), 1366);
  EXPECT_LE(w->frameGeometry().height(), 768);
  EXPECT_EQ(plat::qt::test::problemsOf({w.get()}), "");
  QSet<QChar> keys;
  for (QPushButton* b : w->findChildren<QPushButton*>()) {
    const int amp = b->text().indexOf('&');
    ASSERT_GE(amp, 0) << plat::qt::fromQ(b->text());
    EXPECT_FALSE(keys.contains(b->text().at(amp + 1).toLower())) << plat::qt::fromQ(b->text());
    keys.insert(b->text().at(amp + 1).toLower());
  }
}

TEST_F(Window, ButtonConvertsTheChosenFile) {
  rctest::writeTables(dir.path());
  plat::FixedClock clock{{2024, 6, 11, 14, 5, 9}};
  const std::string r08 = dir.write("old.R08", rctest::r08Head("03-08-dNH2") + rctest::r08Commodity(4, "2", 0));
  auto w = load();
  ui.answerFile(r08);
  ui.answerMessage(plat::Answer::OK);
  w->cmdOpenFl->click();
  EXPECT_EQ(ui.lastMessage()->title, "File saved");
  EXPECT_TRUE(dir.exists("old.R10"));
  EXPECT_EQ(ui.unexpectedCalls(), 0);
  EXPECT_EQ(plat::qt::test::problemsOf({w.get()}), "") << "a file converted";
}

}  // namespace
}  // namespace recaster10
