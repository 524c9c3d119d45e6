// The analysis form's PRZM-EXAMS water settings (frmAdvWater) and the conversion window
// (frmTier5Water), driven through their handlers with the scripted Ui and modal host.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>

#include "platform/core/paths.h"
#include "platform/core/records.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "platform/qt/qt_text.h"
#include "testing/window_checks.h"
#include "tolv10/forms/frmAdvWater.h"
#include "tolv10/forms/frmTier5Water.h"
#include "tolv10/tests/analysis_window.h"

namespace tolv10 {
namespace {

using plat::Answer;
using plat::UiCall;
using plat::qt::fromQ;

// The analysis form with its Dietary box ticked (quietly) and then its water box.
struct WaterForms : testing::AnalysisWindow {
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scope{host};
  void SetUp() override {
    AnalysisWindow::SetUp();
    if (HasFatalFailure()) return;
    tickQuietly(f().chkDietary);
    f().chkAdvancedWater->setValue(1);
    ui.clearCalls();
  }
  std::string pair(const std::string& base) {
    work.write(base + ".PE2", std::string(1460, '\0'));
    return work.write(base + ".PE1", "/x.csv\r\n 2001          2001 \r\n01-01-2020/00:00:00\r\n\"\"\r\n");
  }
  int openDialogs() const {
    int n = 0;
    for (const UiCall& c : ui.calls()) n += c.kind == UiCall::Kind::OpenFile;
    return n;
  }
};

TEST_F(WaterForms, SetUpWithoutAPairOpensTheFileDialogFirst) {
  EXPECT_TRUE(f().cmdAdvancedWater->isVisibleTo(&f()));
  ui.answerFile(std::nullopt);
  f().cmdAdvancedWater_Click();
  ASSERT_EQ(openDialogs(), 1);
  EXPECT_EQ(ui.calls().front().dialog.title, "Open PRZM-EXAMS File");
  EXPECT_EQ(ui.calls().front().dialog.filter, "Residue files (*.PE1)|*.PE1");
  EXPECT_EQ(ui.calls().front().dialog.initialFolder, work.folder());
  EXPECT_TRUE(host.shown().isEmpty()) << "no window";
  EXPECT_FALSE(app.frmAdvWater.isLoaded());
  EXPECT_EQ(f().chkAdvancedWater->value(), 0);
  EXPECT_FALSE(f().cmdAdvancedWater->isVisibleTo(&f()));
  EXPECT_TRUE(f().txtPotency->isVisibleTo(&f())) << "dietary is still ticked";
}

TEST_F(WaterForms, APairWithoutItsPartnerIsRefused) {
  const std::string pe1 = pair("lone");
  std::remove((work / "lone.PE2").c_str());
  ui.answerFile(pe1);
  f().cmdAdvancedWater_Click();
  ASSERT_NE(ui.lastMessage(), nullptr);
  EXPECT_EQ(ui.lastMessage()->text,
            "Can't use PRZM-EXAMS file " + pe1 + " because the partner file " + work / "lone.PE2" + " is not available.");
  EXPECT_EQ(ui.lastMessage()->title, "PRZM-EXAMS file specification");
  EXPECT_TRUE(host.shown().isEmpty());
  EXPECT_EQ(f().chkAdvancedWater->value(), 0);
  EXPECT_EQ(state.run.g_PE1File, "");
}

TEST_F(WaterForms, OkStoresTheChosenOrEditedPair) {
  const std::string a = pair("a"), b = pair("b");
  ui.answerFile(a);
  host.expectForm<frmAdvWater>([&](frmAdvWater& w) {
    EXPECT_EQ(plat::qt::controlText(w.txtPRZMFileName), a);
    EXPECT_TRUE(w.cmdShowPRZM->isVisibleTo(&w));
    w.cmdExit_Click();
  });
  f().cmdAdvancedWater_Click();
  EXPECT_EQ(state.run.g_PE1File, a);
  EXPECT_EQ(state.run.g_PE2File, work / "a.PE2");
  EXPECT_EQ(f().chkAdvancedWater->value(), 1);

  // With a pair: no Open dialog; the path edited to another pair is stored.
  ui.clearCalls();
  host.expectForm<frmAdvWater>([&](frmAdvWater& w) {
    EXPECT_EQ(w.chkPEWaterRes->value(), 1);
    EXPECT_EQ(plat::qt::controlText(w.txtPRZMFileName), a);
    plat::qt::setControlText(w.txtPRZMFileName, b);
    w.cmdExit_Click();
  });
  f().cmdAdvancedWater_Click();
  EXPECT_EQ(openDialogs(), 0);
  EXPECT_EQ(state.run.g_PE1File, b);
  EXPECT_EQ(state.run.g_PE2File, work / "b.PE2");

  // A missing path is refused and the dialog stays until Cancel.
  host.expectForm<frmAdvWater>([&](frmAdvWater& w) {
    w.txtPRZMFileName->setText("ab");
    w.cmdExit_Click();
    EXPECT_EQ(ui.lastMessage()->text, "Can't find file ab. The pathname may be incorrect. ");
    EXPECT_EQ(w.chkPEWaterRes->value(), 0);
    EXPECT_TRUE(app.frmAdvWater.isLoaded());
    w.cmdCancel_Click();
  });
  f().cmdAdvancedWater_Click();
  EXPECT_EQ(state.run.g_PE1File, "") << "clearing the box empties the pair at once";
  EXPECT_EQ(f().chkAdvancedWater->value(), 1) << "Cancel leaves the water box";

  // OK with the box clear clears the water box.
  ui.answerFile(a);
  host.expectForm<frmAdvWater>([&](frmAdvWater& w) {
    w.chkPEWaterRes->setValue(0);
    w.cmdExit_Click();
  });
  f().cmdAdvancedWater_Click();
  EXPECT_EQ(state.run.g_PE1File, "");
  EXPECT_EQ(state.run.g_PE2File, "");
  EXPECT_EQ(f().chkAdvancedWater->value(), 0);
  EXPECT_TRUE(host.problems().isEmpty()) << fromQ(host.problems().join(", "));
}

std::string oneYear() {
  static const int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::string out;
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= days[m]; ++d) out += std::to_string(m) + "/" + std::to_string(d) + "/2001, .5\r\n";
  return out;
}

TEST_F(WaterForms, ConversionWindowOpensChecksAndConverts) {
  frmTier5Water& t = *app.frmTier5Water;
  const std::string csv = work.write("in.csv", oneYear());
  ui.answerFile(csv);
  t.mnuOpen_Click();
  EXPECT_EQ(t.FileIsOpen, 1);
  EXPECT_TRUE(t.cmdRead->isEnabled());
  EXPECT_EQ(state.g_PRZMFolder, work.folder());
  // Closing by the close box is refused while a series is open.
  t.close();
  EXPECT_EQ(ui.lastMessage()->text,
            "When a PRZM-EXAMS file is open you can only exit this form by clicking on 'File|Exit to Main Menu'");
  EXPECT_TRUE(app.frmTier5Water.isLoaded());

  t.cmdRead_Click();
  EXPECT_EQ(t.lblStatus2->text(), "OK");
  EXPECT_EQ(t.lblNYears2->text(), "1");
  EXPECT_TRUE(t.cmdConvert->isEnabled());
  // An analysis checked in between does not change the years the window converts with.
  state.run.g_PEFirstYear = state.run.g_PELastYear = 1990;

  // Onto an existing .PE1: No returns to the Save dialog, Yes writes.
  const std::string pe1 = work.write("in.PE1", "old");
  ui.answerFile(pe1);
  ui.answerMessage(Answer::No);
  ui.answerFile(pe1);
  ui.answerMessage(Answer::Yes);
  t.cmdConvert_Click();
  const auto saves = [&] {
    int n = 0;
    for (const UiCall& c : ui.calls()) n += c.kind == UiCall::Kind::SaveFile;
    return n;
  };
  EXPECT_EQ(saves(), 2);
  EXPECT_EQ(ui.messages().back().text, "File " + pe1 + " already exists. Write over?");
  EXPECT_EQ(plat::qt::controlText(t.lblComplete),
            "File conversion complete. Files saved as " + pe1 + " and " + work / "in.PE2");
  EXPECT_TRUE(t.cmdSummary->isEnabled());
  std::string header;
  plat::readWholeFile(pe1, header);
  EXPECT_NE(header.find(" 2001          2001 "), std::string::npos);

  t.mnuClose_Click();
  EXPECT_EQ(t.FileIsOpen, 0);
  EXPECT_FALSE(t.cmdRead->isEnabled());
  EXPECT_EQ(t.lblFileName2->text(), "");
  t.close();
  EXPECT_FALSE(app.frmTier5Water.isLoaded());
}

// Series saved by a spreadsheet where numbers take a decimal comma, or with dates of another
// form: Read and Check refuses them naming the line and the decimal comma it holds (and none
// where it holds none), and nothing can be converted (0,024 was once read as 24 a day).  The
// same dates with their times and amounts written with a point check and convert, each day
// the amount written.
TEST_F(WaterForms, ASeriesWithDecimalCommasOrOtherDatesIsRefusedNamingTheLine) {
  frmTier5Water& t = *app.frmTier5Water;
  std::string yearFirst;  // 2001-01-01 00:00:00.000,0.024 ...
  for (const std::string& line : plat::splitLines(oneYear())) {
    const std::size_t a = line.find('/'), b = line.find('/', a + 1);
    const auto two = [](const std::string& n) { return n.size() == 1 ? "0" + n : n; };
    yearFirst += "2001-" + two(line.substr(0, a)) + "-" + two(line.substr(a + 1, b - a - 1)) + " 00:00:00.000,0.024\r\n";
  }
  struct Case {
    const char* what;
    std::string series;
    std::string message;  // "@": the series
    const char* title;
  };
  const std::vector<Case> cases = {
      {"semicolons and decimal commas", plat::replaceAll(oneYear(), ", .5", ";0,024"),
       "Date format in @ is incorrect. Correct format is 'MM/DD/YYYY' (line 1: 1/1/2001;0,024). Line 1 holds a decimal "
       "comma (0,024): numbers are written with a point.",
       "Reading Tier 5 Residue file"},
      {"times with their fraction, amounts with a decimal comma",
       plat::replaceAll(oneYear(), "/2001, .5", "/2001 0:00:00.000,0,024"),
       "Problem reading first line of data from @ (line 1: 1/1/2001 0:00:00.000,0,024). Line 1 holds a decimal comma "
       "(0,024): numbers are written with a point.",
       "Tier 5 Conversion"},
      {"dates written year first", yearFirst,
       "Date format in @ is incorrect. Correct format is 'MM/DD/YYYY' (line 1: 2001-01-01 00:00:00.000,0.024). Each "
       "line holds a date (MM/DD/YYYY), a comma and one amount.",
       "Reading Tier 5 Residue file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string csv = work.write("comma.csv", c.series);
    ui.answerFile(csv);
    t.mnuOpen_Click();
    ASSERT_EQ(t.FileIsOpen, 1);
    ui.clearCalls();
    t.cmdRead_Click();
    EXPECT_EQ(t.lblStatus2->text(), "Failed");
    EXPECT_FALSE(t.cmdConvert->isEnabled());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->text, plat::replaceAll(c.message, "@", csv));
    EXPECT_EQ(ui.lastMessage()->title, c.title);
    t.mnuClose_Click();
  }

  // Times with their fraction before amounts written with a point.
  const std::string csv = work.write("times.csv", plat::replaceAll(oneYear(), "/2001, .5", "/2001 0:00:00.000,0.024"));
  ui.answerFile(csv);
  t.mnuOpen_Click();
  ui.clearCalls();
  t.cmdRead_Click();
  EXPECT_TRUE(ui.messages().empty()) << ui.lastMessage()->text;
  EXPECT_EQ(t.lblStatus2->text(), "OK");
  ASSERT_TRUE(t.cmdConvert->isEnabled());
  ui.answerFile(work / "times.PE1");
  t.cmdConvert_Click();
  EXPECT_EQ(plat::qt::controlText(t.lblComplete),
            "File conversion complete. Files saved as " + work / "times.PE1" + " and " + work / "times.PE2");
  plat::RecordFile values;
  ASSERT_TRUE(values.open(work / "times.PE2", 4));
  EXPECT_EQ(values.count(), 365);
  plat::RecordBuffer r(4);
  for (long day : {1L, 59L, 365L}) {
    values.read(day, r);
    EXPECT_EQ(r.f32(0), 0.024f) << day;
  }
  t.mnuClose_Click();
}

// A series under a folder of about 200 characters (dots and blanks, a name ending in a
// blank): the conversion window keeps its size, its file-name label showing the path elided
// in its middle with the whole path as its tool tip.
TEST_F(WaterForms, ALongSeriesPathIsElidedInTheConversionWindow) {
  frmTier5Water& t = *app.frmTier5Water;
  const std::string csv = work.write(std::string(70, 'a') + ".v1 2/" + std::string(70, 'b') + " c.d/" +
                                         std::string(50, 'e') + " /in.csv",
                                     oneYear());
  ui.answerFile(csv);
  t.mnuOpen_Click();
  ASSERT_EQ(t.FileIsOpen, 1);
  t.cmdRead_Click();
  EXPECT_EQ(t.lblStatus2->text(), "OK");
  EXPECT_EQ(plat::qt::test::problemsOf({&t}), "");
  plat::qt::Label& l = *t.lblFileName2;
  EXPECT_EQ(plat::qt::controlText(&l), csv);
  EXPECT_TRUE(l.shownText().contains(QChar(0x2026))) << fromQ(l.shownText());
  EXPECT_TRUE(l.shownText().endsWith(" /in.csv")) << fromQ(l.shownText());
  EXPECT_TRUE(l.shownText().startsWith(plat::qt::pathControlText(work.folder()).left(8))) << fromQ(l.shownText());
  EXPECT_EQ(plat::qt::test::shownPathProblem(l), "");
  l.grab();
  EXPECT_EQ(plat::qt::pathFromQ(l.toolTip()), csv);

  // Converted into a folder of 200 characters without a blank: the completion note shows
  // both paths elided in their middles, the window still fits.
  const std::string pe1 = work.folder() + std::string(100, 'f') + ".v1.2_" + std::string(94, 'g') + "/out.PE1";
  std::filesystem::create_directories(plat::folderPart(pe1));
  ui.answerFile(pe1);
  t.cmdConvert_Click();
  ASSERT_TRUE(plat::fileExists(pe1));
  plat::qt::Label& done = *t.lblComplete;
  EXPECT_EQ(plat::qt::controlText(&done), "File conversion complete. Files saved as " + pe1 + " and " +
                                    plat::withExtension(pe1, ".PE2"));
  done.grab();
  EXPECT_TRUE(done.shownText().contains(QChar(0x2026))) << fromQ(done.shownText());
  EXPECT_EQ(plat::qt::test::problemsOf({&t}), "");
  t.mnuClose_Click();
}

// The conversion window keeps one layout through its states (a series open, checked with its
// leap-year note, converted, closed and another opened): it neither grows nor spreads its
// labels, and its texts show whole.
TEST_F(WaterForms, TheConversionWindowKeepsItsLayoutInEveryState) {
  frmTier5Water& t = *app.frmTier5Water;
  t.showForm();
  const plat::qt::test::WindowLayout empty = plat::qt::test::layoutOf(t);
  std::string changes;
  const auto check = [&](const char* state) { changes += plat::qt::test::stateProblems(empty, t, state); };
  std::string leapYear = oneYear();
  leapYear.insert(leapYear.find("3/1/2001"), "2/29/2001, .5\r\n");
  const std::string csv = work.write("in.csv", leapYear);
  ui.answerFile(csv);
  t.mnuOpen_Click();
  check("open");
  EXPECT_EQ(plat::qt::test::shownPathProblem(*t.lblFileName2), "");
  t.cmdRead_Click();
  ASSERT_EQ(t.lblStatus2->text(), "OK");
  ASSERT_TRUE(t.lblLeapYear->isVisible());
  check("checked");
  ui.answerFile(work.file("in.PE1"));
  t.cmdConvert_Click();
  ASSERT_TRUE(t.lblComplete->isVisible());
  check("converted");
  t.mnuClose_Click();
  check("closed");
  ui.answerFile(work.write("other.csv", oneYear()));
  t.mnuOpen_Click();
  ASSERT_EQ(t.FileIsOpen, 1);
  check("another open");
  EXPECT_EQ(changes, "");
  t.mnuClose_Click();
}

TEST_F(WaterForms, TheGeneratedSeriesChecks) {
  PrzmYears years;
  int leap = 0, status = 0;
  ReadPrzmExamsCsv(suite / "water/series.csv", 1, leap, status, years, nullptr, ui);
  EXPECT_EQ(status, 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_EQ(years.first, 2000);
  EXPECT_EQ(years.last, 2001);
  EXPECT_EQ(leap, -1) << "29 February 2000 is in the series";
}

}  // namespace
}  // namespace tolv10
