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

// An R08 file whose food-form line was written with a decimal comma, converted as the button
// converts it over an R10 file of an earlier conversion: the line is refused naming the file,
// the line and the comma, nothing says "File saved", and the earlier R10 file keeps every
// byte (read as it stood, the conversion saved an R10 file without the commodity's food forms).
TEST_F(Window, AnR08LineTheRunsRefuseConvertsNothing) {
  rctest::writeTables(dir.path());
  plat::FixedClock clock{{2024, 6, 11, 14, 5, 9}};
  const std::string r08 = dir.write("old.R08", rctest::r08Head("03-08-dNH2") + rctest::r08Commodity(1, "1", 1) +
                                                   "     210 \"Earlier food form\", 0,02  1  1 \"\"\r\n");
  const std::string earlier = "\"Converted before\"\r\n";
  dir.write("old.R10", earlier);
  auto w = load();
  ui.answerFile(r08);
  w->cmdOpenFl->click();
  for (const auto& shown : ui.messages()) EXPECT_NE(shown.title, "File saved");
  ASSERT_NE(ui.lastMessage(), nullptr);
  EXPECT_EQ(ui.lastMessage()->text,
            "File " + r08 + " is not a valid R08 residue file. Try another file name.\r\n\r\nThis is an invalid R08 "
            "file: line 8: food-form comment: the text holds a double quote, which no text of a residue file holds: "
            "the line holds other items than the record due there. Line 8 holds a decimal comma (0,02): numbers are "
            "written with a point.");
  EXPECT_EQ(dir.read("old.R10"), earlier);
  EXPECT_FALSE(dir.exists("old.txt"));
  EXPECT_EQ(ui.unexpectedCalls(), 0);
}

}  // namespace
}  // namespace recaster10
