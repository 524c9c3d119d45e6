// The annotated scenario listing: golden listings of a few scenarios that together show its
// sections and route sections, the worked lines, and the delivery to the file, the printer
// and the screen, including an import that fails.
#include <gtest/gtest.h>

#include <QLabel>
#include <utime.h>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/scripted_ui.h"
#include "platform/qt/flexgrid.h"
#include "testing/temp_dir.h"
#include "skedit10/core/agx_file.h"
#include "skedit10/core/agx_listing.h"
#include "skedit10/forms/library_grids.h"
#include "skedit10/tests/editor_fixture.h"

namespace {

using plat::testing::TempFolder;

std::string data(const std::string& name) {
  return TempFolder::readPath(std::string(SKEDIT10_TEST_DATA) + "/" + name);
}

std::string record(const std::string& items, const std::string& description) {
  return items + ",\"" + description + "\",\"g\",\"s\",0\r\n";
}

// Sets a file's modification time to 09-25-2014 16:05:09 local time.
void fixDate(const std::string& path) {
  std::tm t{};
  t.tm_year = 114;
  t.tm_mon = 8;
  t.tm_mday = 25;
  t.tm_hour = 16;
  t.tm_min = 5;
  t.tm_sec = 9;
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  const struct utimbuf times{when, when};
  ::utime(path.c_str(), &times);
}

struct Editor : skedit10test::Editor {
  Editor() {
    st.Session.WorkingFolder = dir.path() + "/";
    st.Session.ScenarioPath = dir.file("scenario.agx");
  }
  std::string library(const std::string& name, const std::string& text) {
    const std::string path = dir.write(name, text);
    fixDate(path);
    return path;
  }
  // The listing with the test folder written as <folder>.
  std::string listing() {
    skedit10::ListingContext ctx{st, ui, {}, {}, {}, false};
    EXPECT_TRUE(skedit10::WriteListingText(ctx));
    std::string text = ctx.out.contents();
    for (std::size_t at; (at = text.find(dir.path())) != std::string::npos;) text.replace(at, dir.path().size(), "<folder>");
    return text;
  }
};

// The golden scenario of the file tests with libraries for its two routes.
void openGolden(Editor& e) {
  e.library("LAWNCON.SCN", "CONTACTSUBSET\r\n" + record("11,0,1.5", "Hand time") + record("12,1,.5,2", "Surface time") +
                               record("13,3,.1,.5,1", "Transfer coefficient") + record("14,4,10,2,20", "Body area"));
  e.library("LAWNRES.SRS", "RESIDUESUBSET\r\n" + record("21,0,2", "Turf residue"));
  e.library("DERMCON.SCN", "CONTACTSUBSET\r\n" + record("1,2,1,3", "Carpet area") + record("2,5,5,1.5,0", "Rate") +
                               record("3,7,1,3,0,1.2,.25,2,1,4", "Hours") + record("4,8,1,2,3", "Product") +
                               record("5,10,1,2", "Per hour") + record("9,12,.3", "Plays") +
                               record("12,14,.4,1,2", "Either") + record("15,6,\"hand.cdf\"", "From file"));
  e.library("DERMRES.SRS", "RESIDUESUBSET\r\n" + record("31,0,2", "Day 0") + record("32,1,.1,1", "Day 7") +
                               record("33,9,1,2,0", "Sum") + record("34,11,1,2", "Power"));
  int status = 0;
  skedit10::ReadAGXScenario(e.st, e.ui, std::string(SKEDIT10_TEST_DATA) + "/golden.agx", 0, status);
  ASSERT_EQ(status, 0);
  e.ui.clearCalls();  // Open's words on what an analysis refuses of the file (agx_file_test)
  e.st.Scenario.Routes[2].ContactLibraryPath = e.dir.file("DERMCON.SCN");
}

TEST(AgxListing, GoldenScenario) {
  Editor e;
  openGolden(e);
  EXPECT_EQ(e.listing(), data("listing_golden.txt"));
  EXPECT_TRUE(e.ui.calls().empty());
}

// Scenarios without routes that together show the header, household, population and
// schedule sections: listed one after another in one golden file.
TEST(AgxListing, HeaderAndScheduleSections) {
  std::string all;
  {  // Comment of blanks, no documentation, no routes, every region 0, no population,
     // SA 0 with a full professional block under model 2.
    Editor e;
    agx::AgxScenario& sc = e.st.Scenario;
    sc.LastSaved = "09-25-2014/16:05:09";
    sc.Comment = "   ";
    sc.TreatmentName = "Residential Lawns";
    auto& pa = sc.ScheduleSets[agx::kPA];
    pa.ScheduleModel = 2;
    pa.TimeUnits = 1;
    pa.ScheduleCount = 3;
    pa.Schedules[2] = {3, 0.5f, "Spring, fall", {0, 0, 30, 60}};
    pa.Schedules[4].ScheduleFrequency = 23;
    pa.Schedules[4].ScheduleProbability = 0.25f;
    for (int j = 2; j <= 23; ++j) pa.Schedules[4].FollowOnInterval[j] = j + 5;
    pa.Schedules[5] = {1, 0.25f, "", {}};
    pa.DayOfWeekProbability = {0, 0, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0};
    sc.WeekTables[agx::kPA].WeekRowCount = 3;
    sc.WeekTables[agx::kPA].ThruWeek = {0, 10, 20, 52};
    sc.WeekTables[agx::kPA].WeekCumulativeProbability = {0, 0.005f, 0.5f, 1};
    all += e.listing() + "=====\r\n";
  }
  {  // The nation at 25 %, SA 1 under model 1 with week rows, documentation, a comment.
    Editor e;
    agx::AgxScenario& sc = e.st.Scenario;
    sc.DocLines = {"", "First note", "", "Third note"};
    sc.Comment = "Checked";
    sc.HouseholdPercent[0] = 25;
    sc.PopulationIncluded = {0, 0, 1, 0, 0, 0, 1};
    sc.SelfApplicationProbability = 1;
    auto& sa = sc.ScheduleSets[agx::kSA];
    sa.ScheduleModel = 1;
    sa.TimeUnits = 2;
    sa.SameWeekday = 1;
    sa.ScheduleCount = 1;
    sa.Schedules[1] = {4, 0.25f, "", {}};
    sa.DayOfWeekProbability = {0, 0.5f, 0, 0, 0, 0, 0, 0.5f};
    sc.WeekTables[agx::kSA].WeekRowCount = 1;
    sc.WeekTables[agx::kSA].ThruWeek[1] = 52;
    sc.WeekTables[agx::kSA].WeekCumulativeProbability[1] = 1;
    all += e.listing() + "=====\r\n";
  }
  {  // A professional set with a probability and no slot; regions 12.5, 0, 3; SA week rows
     // under model 2; a model and units the windows never store.
    Editor e;
    agx::AgxScenario& sc = e.st.Scenario;
    sc.HouseholdPercent = {0, 12.5f, 0, 3, 0, 0, 0, 0, 0, 100};
    sc.PopulationIncluded = {0, 1, 1, 1, 1, 1, 1};
    sc.SelfApplicationProbability = 0.4f;
    auto& sa = sc.ScheduleSets[agx::kSA];
    sa.ScheduleModel = 2;
    sa.TimeUnits = 7;
    sa.ScheduleCount = 1;
    sa.Schedules[1] = {2, 1, "", {0, 0, 4}};
    sc.WeekTables[agx::kSA].WeekRowCount = 1;
    sc.WeekTables[agx::kSA].ThruWeek[1] = 52;
    sc.WeekTables[agx::kSA].WeekCumulativeProbability[1] = 1;
    sc.ScheduleSets[agx::kPA].ScheduleModel = 3;
    all += e.listing();
  }
  EXPECT_EQ(all, data("listing_sections.txt"));
}

// Route sections: shared libraries, record tables by type, contact and residue blocks.
TEST(AgxListing, RouteSections) {
  std::string all;
  {
    Editor e;
    agx::AgxScenario& sc = e.st.Scenario;
    e.library("lib.SCN",
              "CONTACTSUBSET\r\n" + record("1,0,.5", "Fixed") + record("2,6,\"a-forty-character-contact-file-name.cdf\"", "Long name") +
                  record("5,13,\"other.SCN\",5", "Individual"));
    e.library("res.SRS", "RESIDUESUBSET\r\n" + record("1,6,\"a-residue-file-name-that-runs-past-column-fifty.edf\"", "Runs on") +
                             record("2,8,1,2,3", "Product of three") + record("3,10,1,2", "Ratio"));
    e.library("oral.SRS", "RESIDUESUBSET\r\n" + record("4,0,1", "Oral residue"));
    sc.RouteIncluded = {0, 1, 1, 1};
    sc.PopulationIncluded = {0, 1, 0, 1, 0, 0, 1};
    sc.SelfApplicationProbability = 0.5f;
    sc.Routes[1].ContactLibraryPath = "lib.SCN";
    sc.Routes[1].ResidueLibraryPath = "oral.SRS";
    auto& c1 = sc.Routes[1].ContactSets[1];
    c1.PeriodCount = 2;
    c1.PeriodThruWeek = {0, 26, 52};
    c1.ContactIndex[1] = {0, 1, 2};
    c1.ContactIndex[3] = {0, 5, 5};
    c1.ContactIndex[6] = {0, 1, 12345};
    c1.ApplicatorContactIndex = {0, 2, 1};
    sc.Routes[1].ResidueScenarioCount = 0;
    agx::RouteExposure& d = sc.Routes[2];
    d.ContactLibraryPath = "LIB.scn";
    d.ResidueLibraryPath = "res.SRS";
    d.WeekendSplit = 1;
    d.ContactSets[1].PeriodCount = 1;
    d.ContactSets[1].PeriodThruWeek[1] = 52;
    d.ContactSets[2] = d.ContactSets[1];
    d.ResidueScenarioCount = 3;
    d.ResidueScenarios[1].ScenarioType = 4;
    d.ResidueScenarios[1].SaScheduleCount = 1;
    d.ResidueScenarios[1].SaSchedules[1] = -1;
    d.ResidueScenarios[1].PaScheduleCount = 1;
    d.ResidueScenarios[1].PaSchedules[1] = -1;
    d.ResidueScenarios[1].MaxPersistenceDays = 90;
    d.ResidueScenarios[1].ApplicatorResidueIndex = 2;
    d.ResidueScenarios[1].ResidueIndex = {0, 12, 1};
    d.ResidueScenarios[1].DegradationDays = 30;
    d.ResidueScenarios[2].ScenarioType = 3;
    d.ResidueScenarios[2].SaScheduleCount = 2;
    d.ResidueScenarios[2].SaSchedules = {0, 1, 3};
    d.ResidueScenarios[2].DayEntryCount = 3;
    d.ResidueScenarios[2].ThruDay = {0, 0, 7, 30};
    d.ResidueScenarios[2].ResidueIndex = {0, 1, 2, 3};
    d.ResidueScenarios[3].ScenarioType = 0;
    sc.HandToMouth[1].HtmPercent = 12.5f;
    sc.HandToMouth[3].HtmContactIndex = 5;
    sc.HandToMouth[4].HtmContactIndex = 9;  // not included: opens the block, has no row
    sc.Routes[3].ContactLibraryPath = "lib.SCN";
    sc.Routes[3].ResidueLibraryPath = "RES.srs";
    all += e.listing() + "=====\r\n";
  }
  {  // Route 1 absent with an empty stored path like route 2's; SA 0: no applicator lines;
     // hand-to-mouth percents only; a library written out of record order.
    Editor e;
    agx::AgxScenario& sc = e.st.Scenario;
    e.library("TempRes2.SRS", "RESIDUESUBSET\r\n" + record("5,0,5", "Five") + record("9,0,9", "Nine") + record("2,0,2", "Two"));
    sc.RouteIncluded = {0, 0, 1, 0};
    sc.PopulationIncluded = {0, 0, 0, 0, 0, 0, 1};
    sc.Routes[2].ResidueLibraryPath = e.dir.file("TempRes2.SRS");
    sc.Routes[2].ContactSets[1].PeriodCount = 1;
    sc.Routes[2].ContactSets[1].PeriodThruWeek[1] = 52;
    sc.Routes[2].ResidueScenarioCount = 1;
    sc.Routes[2].ResidueScenarios[1].ScenarioType = 3;
    sc.Routes[2].ResidueScenarios[1].DayEntryCount = 1;
    sc.Routes[2].ResidueScenarios[1].ResidueIndex[1] = 5;
    sc.HandToMouth[6].HtmPercent = 5;
    all += e.listing();
  }
  EXPECT_EQ(all, data("listing_routes.txt"));
}

TEST(AgxListing, WorkedLines) {
  Editor e;
  openGolden(e);
  const std::string text = e.listing();
  for (const char* line :
       {"\r\n  New Eng = 12.50%   Mid Atl =  0.00%   EN Cent =  3.00% \r\n",
        "\r\nSchedule #1 (Spring feed) Freq of application and probability:  4 (weeks)  25.000%\r\n",
        "\r\n 13         .00%\r\n 17       80.00%\r\n 21      100.00%\r\n",
        "\r\n  Index        34         1       30.0\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// The same-weekday line says what a run does with the weekday rule the set keeps in the
// flag's place: 0 keeps the weekday of the first application, any other rule r draws a new
// one for an application 14 r days or more after the one before, and with intervals in days
// the rules 0 and 1 (read as 0) keep the days as entered.
TEST(AgxListing, TheSameWeekdayLineSaysWhatARunDoesWithTheRule) {
  struct Case {
    int model, units, rule;
    const char* shown;
  };
  const Case cases[] = {
      {1, 2, 0, "Yes"},
      {1, 2, 1, "No"},
      {1, 2, 2, "No (day of week drawn anew for an application 4 weeks or more after the one before)"},
      {1, 2, -1, "No (day of week drawn anew for every follow-on application)"},
      {2, 2, 0, "Yes"},
      {2, 2, 1, "No"},
      {2, 1, 0, "not applied to intervals in days"},
      {2, 1, 1, "not applied to intervals in days"},
      {2, 1, 3, "No (day of week drawn anew for an application 42 days or more after the one before)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.model) + " " + std::to_string(c.units) + " " + std::to_string(c.rule));
    Editor e;
    e.st.Scenario.SelfApplicationProbability = 1;
    agx::ApplicationScheduleSet& sa = e.st.Scenario.ScheduleSets[agx::kSA];
    sa.ScheduleModel = c.model;
    sa.TimeUnits = c.units;
    sa.SameWeekday = c.rule;
    const std::string head = "\r\nRe-Application always on same day of week: ";
    const std::string text = e.listing();
    const std::size_t at = text.find(head);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.substr(at + head.size(), text.find("\r\n", at + 2) - at - head.size()), c.shown);
  }
}

struct Delivery : ::testing::Test {
  Editor e;
  void SetUp() override { openGolden(e); }
};

TEST_F(Delivery, FileScreenAndPrinter) {
  const std::string temp = e.dir.write("templist.fil", "earlier listing");
  const std::string mine = e.dir.file("mine.TXT");
  skedit10::WriteAnnotatedAGXListing(e.st, e.ui, mine, skedit10::kListingFile);
  EXPECT_EQ(TempFolder::readPath(temp), "earlier listing");
  EXPECT_EQ(TempFolder::readPath(mine).substr(0, 11), "File name: ");
  ASSERT_NE(e.ui.lastMessage(), nullptr);
  EXPECT_EQ(e.ui.lastMessage()->title, "FYI");
  EXPECT_EQ(e.ui.lastMessage()->text, "Annotated AGX file saved as file " + mine);
  EXPECT_EQ(e.ui.lastMessage()->icon, plat::Icon::Information);

  e.ui.clearCalls();
  skedit10::WriteAnnotatedAGXListing(e.st, e.ui, temp, 7);  // any other destination: the screen
  ASSERT_EQ(e.ui.calls().size(), 1u);
  EXPECT_EQ(e.ui.calls()[0].kind, plat::UiCall::Kind::ShowText);
  EXPECT_EQ(e.ui.calls()[0].text, temp);
  EXPECT_EQ(e.ui.calls()[0].title, "Annotated AGX file listing");
  EXPECT_FALSE(e.ui.calls()[0].modal);
  EXPECT_EQ(e.ui.calls()[0].contents, TempFolder::readPath(mine));

  e.ui.clearCalls();
  skedit10::WriteAnnotatedAGXListing(e.st, e.ui, temp, skedit10::kListingPrinter);
  ASSERT_EQ(e.ui.calls().size(), 2u);
  const plat::PrintJob& job = e.ui.calls()[0].printJob;
  EXPECT_EQ(job.fontName, "Courier New");
  EXPECT_EQ(job.fontSize, 8);
  EXPECT_EQ(job.lines.front(), "File name: " + e.st.Session.ScenarioPath);
  EXPECT_EQ(e.ui.calls()[1].text, "Annotated AGX file sent to printer.");
  EXPECT_EQ(e.ui.calls()[1].title, "FYI");

  e.ui.clearCalls();
  e.ui.setPrintResult(false);
  skedit10::WriteAnnotatedAGXListing(e.st, e.ui, temp, skedit10::kListingPrinter);
  ASSERT_EQ(e.ui.messages().size(), 1u);
  EXPECT_EQ(e.ui.lastMessage()->text, "The annotated AGX file listing could not be printed.");
  // A PDF that could not be saved has had the Ui's message with its reason: none more.
  e.ui.clearCalls();
  e.ui.setPrintResult(plat::PrintOutcome::PdfNotSaved);
  skedit10::WriteAnnotatedAGXListing(e.st, e.ui, temp, skedit10::kListingPrinter);
  EXPECT_TRUE(e.ui.messages().empty());
}

TEST_F(Delivery, AFailedImportEndsTheListingAndLeavesTheFiles) {
  const std::string mine = e.dir.write("mine.TXT", "the user's file");
  e.st.Scenario.Routes[2].ResidueLibraryPath = "nothere.SRS";
  for (int destination : {skedit10::kListingFile, skedit10::kListingPrinter, skedit10::kListingScreen}) {
    e.ui.answerMessage(plat::Answer::No);
    e.ui.clearCalls();
    const std::string target = destination == skedit10::kListingFile ? mine : e.dir.file("templist.fil");
    skedit10::WriteAnnotatedAGXListing(e.st, e.ui, target, destination);
    ASSERT_EQ(e.ui.calls().size(), 1u) << destination;  // the question only
    EXPECT_EQ(e.ui.calls()[0].buttons, plat::Buttons::YesNo);
  }
  EXPECT_EQ(TempFolder::readPath(mine), "the user's file");
  EXPECT_FALSE(e.dir.exists("templist.fil"));
}

TEST_F(Delivery, TheRouteScreenKeepsItsLibrariesAndACorrectedPathStays) {
  plat::qt::FlexGrid contactGrid, residueGrid;
  QLabel contactLabel, residueLabel;
  skedit10::LibraryGridsView view(contactGrid, contactLabel, residueGrid, residueLabel);
  contactGrid.setCols(6);
  residueGrid.setCols(6);
  e.st.LibraryView = &view;
  e.st.Session.CurrentRoute = 1;
  skedit10::ReloadContactLibrary(e.st, e.ui);
  ASSERT_EQ(e.st.Libraries.Contact.HighestLoadedIndex, 14);
  const skedit10::LoadedRouteLibrary before = e.st.Libraries.Contact;
  // Dermal's residue library has moved; the user names its folder during the listing.
  std::filesystem::create_directories(e.dir.file("moved"));
  std::filesystem::rename(e.dir.file("DERMRES.SRS"), e.dir.file("moved/DERMRES.SRS"));
  e.st.Scenario.Routes[2].ResidueLibraryPath = e.dir.file("gone/DERMRES.SRS");
  e.ui.answerMessage(plat::Answer::Yes);
  e.ui.answerInput(e.dir.file("moved"));
  skedit10::WriteAnnotatedAGXListing(e.st, e.ui, e.dir.file("templist.fil"), skedit10::kListingScreen);
  EXPECT_EQ(e.st.Scenario.Routes[2].ResidueLibraryPath, e.dir.file("moved/DERMRES.SRS"));
  EXPECT_EQ(e.st.Libraries.Contact.HighestLoadedIndex, before.HighestLoadedIndex);
  EXPECT_EQ(e.st.Libraries.Contact.RowOfIndex, before.RowOfIndex);
  EXPECT_EQ(contactGrid.rows(), 15);
  EXPECT_EQ(contactGrid.textMatrix(14, 0), "14");
  EXPECT_EQ(contactLabel.text().toStdString(), "LAWNCON.SCN");
}

}  // namespace
