// Older single-route AGX files: their layouts by version, their conversion into the current
// scenario (contact data, persistence, applicator, hand-to-mouth), the converted libraries
// and the inputs they cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "skedit10/core/agx_file.h"
#include "skedit10/tests/editor_fixture.h"

namespace {

using plat::testing::TempFolder;

using skedit10test::replaced;

// An older file, populations 1 and 6 unless said otherwise.
struct Old {
  // The tests pair this with route and closing: versions 4 and 5 name library files in route,
  // versions 2.1 to 3 embed their records there, and below 5 there are no closing lines, so those
  // tests empty closing.
  std::string version = "5";
  // Codes 1, 2 and 3 fill Routes[1], Routes[2] and Routes[3]; 4 fills Routes[2] as well and brings
  // an ORAL section with hand-to-mouth rows.
  int code = 2;
  std::string populations = " 1  0  0  0  0  1 ";
  // Also the switch for the layout: "0" leaves out the SA header and schedule, "1" those of PA,
  // and other values keep both. text() compares the string, so "1.0" would keep both.
  std::string sa = ".5";
  // In the second field 1 is days and 2 is weeks, so both defaults mean 28 days. Equal periods
  // convert without a message.
  std::string saHeader = " 1  2  4  0 ";  // model, time units, maximum active period, same weekday
  std::string paHeader = " 1  2  4  0 ";
  std::string route;                      // everything after OCCEXPOS up to the closing lines
  std::string closing = "Chem\r\nComment\r\n";

  std::string text() const {
    std::string t = "Old documentation\r\nSTART\r\nVersion " + version + "\r\n05-06-1999/10:11:12\r\nTurf\r\n 0 \r\n" +
                    " 0  0  0  0  0  0  0  0  0 \r\n " + std::to_string(code) + " \r\n 1 \r\n" + populations +
                    "\r\nSA\r\n " + sa + " \r\n";
    if (sa != "0") t += saHeader + "\r\n 1 \r\n 1  2  1  0 \r\n";
    t += "PA\r\n .5 \r\n";
    if (sa != "1") t += paHeader + "\r\n 1 \r\n 1  2  1  0 \r\n";
    t += "DAYS\r\n";
    if (sa != "0") t += " 1  0  0  0  0  0  0 \r\n";
    if (sa != "1") t += " 0  1  0  0  0  0  0 \r\n";
    return t + "WEEKS.SA\r\n 0 \r\nWEEKS.PA\r\n 0 \r\nOCCEXPOS\r\n" + route + closing;
  }
};

// One type-3 scenario of the layouts above version 2.1, with its contact block.
std::string scenario(int s, const std::string& block = " 1  52 \r\n 1  3 \r\n 6  4 \r\n") {
  // The rows for populations 1 and 6 carry no contact index; that comes from the block. The
  // default block means one period through week 52, with contact index 3 for population 1 and 4
  // for population 6.
  return "ASSIGN." + std::to_string(s) + "\r\n 3 \r\n 1  1 \r\n 1  1 \r\n 2  0  7 \r\n 1  8  9 \r\n 6  8  9 \r\n" + block;
}
const std::string kPaths = "\"C.SCN\"\r\n\"R.SRS\"\r\n";
// The contact row, then the residue row, each an amount followed by an index. With zeros the
// conversion has no applicator data to hand on or to report.
const std::string kApexposNone = "APEXPOS\r\n 0  0 \r\n 0  0 \r\n";

struct Editor : skedit10test::Editor {
  // The messages after the older-version notice.
  // The conversion's messages: those after the older file's notice, but for Open's words on
  // what an analysis refuses of the converted scenario.
  std::vector<plat::UiCall> laterMessages() const {
    auto m = ui.messages();
    if (!m.empty() && m.front().title == "Loading AGX file") m.erase(m.begin());
    std::erase_if(m, [](const plat::UiCall& c) {
      return c.text.find(" holds what an analysis (Tolvane) refuses:") != std::string::npos;
    });
    return m;
  }
};

// Code 4 is Dermal with hand-to-mouth rows of population, percent and contact index, so population
// 1 gets 5 percent and population 6 index 2, while the Oral route stays out of RouteIncluded.
TEST(AgxOlder, DermalWithOralAndOnlySelfApplication) {
  Old o;
  o.code = 4;
  o.sa = "1";
  o.saHeader = " 1  2  60  1 ";
  o.route = kPaths + " 2 \r\n" + scenario(1) + scenario(2) + kApexposNone + "ORAL\r\n 1  5  0 \r\n 6  0  2 \r\n";
  Editor e;
  ASSERT_EQ(e.read(o.text()), 0) << e.ui.lastMessage()->text;
  const agx::AgxScenario& sc = e.st.Scenario;
  EXPECT_EQ(sc.RouteIncluded, (std::array<int, 4>{0, 0, 1, 0}));
  EXPECT_EQ(sc.VersionRead, 5.0f);
  EXPECT_EQ(sc.ScheduleSets[agx::kSA].SameWeekday, 1);
  EXPECT_EQ(sc.Routes[2].ContactLibraryPath, "C.SCN");
  // 60 weeks are 420 days, which the conversion cuts to 365 and gives to both scenarios.
  EXPECT_EQ(sc.Routes[2].ResidueScenarios[1].MaxPersistenceDays, 365);  // 60 weeks
  EXPECT_EQ(sc.Routes[2].ResidueScenarios[2].MaxPersistenceDays, 365);
  EXPECT_EQ(sc.HandToMouth[1].HtmPercent, 5.0f);
  EXPECT_EQ(sc.HandToMouth[6].HtmContactIndex, 2);
  EXPECT_EQ(sc.ChemicalName, "Chem");
  EXPECT_EQ(e.st.Session.CurrentRoute, 2);
  EXPECT_TRUE(e.laterMessages().empty()) << e.laterMessages().front().text;
}

TEST(AgxOlder, ContactDataByVersion) {
  {  // Up to 2.1 each row carries the population's contact index and no block follows.
    Old o;
    o.version = "2.1";
    // No contact records, no residue records, no tables, then one scenario. Its rows read
    // population, contact index, residue index. With no weeks in the file the conversion makes one
    // period through week 52.
    o.route = " 0 \r\n 0 \r\nCUMDIST\r\n 0 \r\n 1 \r\nASSIGN.1\r\n 3 \r\n 0 \r\n 0 \r\n 1  0 \r\n 1  11  8 \r\n"
              " 6  12  9 \r\nAPEXPOS\r\n 0 \r\n";
    o.closing = "";
    Editor e;
    ASSERT_EQ(e.read(o.text()), 0) << e.ui.lastMessage()->text;
    const agx::ContactAssignmentSet& c = e.st.Scenario.Routes[2].ContactSets[1];
    EXPECT_EQ(c.PeriodCount, 1);
    EXPECT_EQ(c.PeriodThruWeek[1], 52);
    EXPECT_EQ(c.ContactIndex[1][1], 11);
    EXPECT_EQ(c.ContactIndex[6][1], 12);
    // A scenario keeps one residue index for all populations, so the 9 of the last row replaces
    // the 8 of the first.
    EXPECT_EQ(e.st.Scenario.Routes[2].ResidueScenarios[1].ResidueIndex[1], 9);
    EXPECT_EQ(e.st.Scenario.ChemicalName, "");  // below 5: no closing lines
  }
  {  // Above 2.1 the rows carry no index; each scenario's block replaces the one before.
    Old o;
    o.version = "2.2";
    // The second block has periods through weeks 20 and 52. Its row 6 7 8 means index 7 in the
    // first period and 8 in the second.
    o.route = " 0 \r\n 0 \r\nCUMDIST\r\n 0 \r\n 2 \r\n" + scenario(1, " 1  52 \r\n 1  3 \r\n 6  4 \r\n") +
              scenario(2, " 2  20  52 \r\n 1  5  6 \r\n 6  7  8 \r\n") + "APEXPOS\r\n 0 \r\n";
    o.closing = "";
    Editor e;
    ASSERT_EQ(e.read(o.text()), 0) << e.ui.lastMessage()->text;
    const agx::ContactAssignmentSet& c = e.st.Scenario.Routes[2].ContactSets[1];
    EXPECT_EQ(c.PeriodCount, 2);
    EXPECT_EQ(c.PeriodThruWeek[1], 20);
    EXPECT_EQ(c.ContactIndex[6][2], 8);
    EXPECT_EQ(e.st.Scenario.Routes[2].WeekendSplit, 0);
  }
  {  // Rows for populations 1, 3 and 6: the last one's residue indices stay.
    Old o;
    o.populations = " 1  0  1  0  0  1 ";
    // Type 4 rows read population, residue index, degradation code and days. The block after them
    // has 0 periods, yet each flagged population still has its row there, which must be read
    // before APEXPOS can be found.
    o.route = kPaths + " 1 \r\nASSIGN.1\r\n 4 \r\n 0 \r\n 0 \r\n 1  21  1  7 \r\n 3  22  1  8 \r\n 6  23  2  9 \r\n"
                       " 0 \r\n 1 \r\n 3 \r\n 6 \r\n" + kApexposNone;
    Editor e;
    ASSERT_EQ(e.read(o.text()), 0) << e.ui.lastMessage()->text;
    const agx::ResidueScenario& rs = e.st.Scenario.Routes[2].ResidueScenarios[1];
    EXPECT_EQ(rs.DayEntryCount, 2);
    EXPECT_EQ(rs.ResidueIndex[1], 23);
    EXPECT_EQ(rs.ResidueIndex[2], 2);
    EXPECT_EQ(rs.DegradationDays, 9.0f);
  }
}

// 2.1 itself is still on the old side: two parameters for types 4 and 5, with the third loaded as
// 0. A wrong choice would shift the flag that follows and with it the description line.
TEST(AgxOlder, EmbeddedRecordsTakeAThirdParameterAboveVersion21) {
  for (const char* version : {"2.1", "2.2"}) {
    Old o;
    o.version = version;
    const bool third = std::string(version) == "2.2";
    // The last number of a record tells whether a description line follows. Records are loaded in
    // file order, so index 9 sits in row 2 and is found through RowOfIndex.
    o.route = std::string(" 2 \r\n 4  4  1.5  2") + (third ? "  3" : "") + "  0 \r\n 9  5  1  2" + (third ? "  4" : "") +
              "  1 \r\nLognormal text\r\n 0 \r\nCUMDIST\r\n 0 \r\n 0 \r\nAPEXPOS\r\n 0 \r\n";
    o.closing = "";
    Editor e;
    ASSERT_EQ(e.read(o.text()), 0) << version << ": " << e.ui.lastMessage()->text;
    const skedit10::LoadedRouteLibrary& lib = e.st.Libraries.Contact;
    ASSERT_EQ(lib.LoadedCount, 2) << version;
    EXPECT_EQ(lib.LoadedParam[1][3], third ? 3.0f : 0.0f) << version;
    EXPECT_EQ(lib.LoadedParam[2][3], third ? 4.0f : 0.0f) << version;
    EXPECT_EQ(lib.LoadedDescription[2], "Lognormal text") << version;
    EXPECT_EQ(lib.RowOfIndex[9], 2) << version;
    EXPECT_EQ(lib.HighestLoadedIndex, 9) << version;
  }
}

// When both kinds of application occur, both periods are turned into days and must agree;
// otherwise 0 is stored and a message asks for the value. With one kind only its own header
// counts. Results above 365 are cut to 365.
TEST(AgxOlder, PersistenceFromTheMaximumActivePeriods) {
  struct Case {
    const char* sa;
    const char* saHeader;
    const char* paHeader;
    int persistence;
    bool message;
  } cases[] = {
      {".5", " 1  2  2  0 ", " 1  1  14  0 ", 14, false},  // 2 weeks and 14 days
      {".5", " 1  2  2  0 ", " 1  1  21  0 ", 0, true},    // 14 and 21 days
      {"0", "", " 1  1  21  0 ", 21, false},               // professional only
      {"1", " 1  1  400  0 ", "", 365, false},             // capped at a year
  };
  for (const Case& c : cases) {
    Old o;
    o.sa = c.sa;
    o.saHeader = c.saHeader;
    o.paHeader = c.paHeader;
    o.route = kPaths + " 2 \r\n" + scenario(1) + scenario(2) + kApexposNone;
    Editor e;
    ASSERT_EQ(e.read(o.text()), 0) << c.saHeader << c.paHeader;
    // Scenario 2 is checked because the value has to reach each scenario, not only the first.
    EXPECT_EQ(e.st.Scenario.Routes[2].ResidueScenarios[2].MaxPersistenceDays, c.persistence) << c.paHeader;
    const auto later = e.laterMessages();
    ASSERT_EQ(later.size(), c.message ? 1u : 0u) << c.paHeader;
    if (c.message) {
      EXPECT_EQ(later[0].title, "Converting older AGX file to new AGX file format");
      // Both periods are quoted in days with a leading blank, so 2 weeks appear as ( 14). The 2
      // near the end is the number of scenarios in route.
      EXPECT_EQ(later[0].text,
                "Warning! The variable(s) labeled 'Maximum Active Exposure Period' in the old AGX file cannot be "
                "converted to 'Maximum Period of Residue Persistence' in this AGX file because different values "
                "were used for Self-application ( 14) and Professional-application ( 21). You must update these "
                "variables on each of the 2 residue scenarios.");
      EXPECT_EQ(later[0].icon, plat::Icon::Information);
    }
  }
}

TEST(AgxOlder, ApplicatorSection) {
  {  // Version 4: indices go to every period and every scenario; no amount, no message.
    Old o;
    o.version = "4";
    // Two scenarios with two periods each, so the one contact index 7 has to be spread over the
    // periods and the one residue index 12 over the scenarios.
    o.route = kPaths + " 2 \r\n" + scenario(1, " 2  20  52 \r\n 1  3  3 \r\n 6  4  4 \r\n") + scenario(2, " 2  20  52 \r\n 1  3  3 \r\n 6  4  4 \r\n") +
              "APEXPOS\r\n 0  7 \r\n 0  12 \r\n";
    o.closing = "";
    Editor e;
    ASSERT_EQ(e.read(o.text()), 0);
    const agx::RouteExposure& r = e.st.Scenario.Routes[2];
    EXPECT_EQ(r.ContactSets[1].ApplicatorContactIndex[1], 7);
    EXPECT_EQ(r.ContactSets[1].ApplicatorContactIndex[2], 7);
    EXPECT_EQ(r.ResidueScenarios[1].ApplicatorResidueIndex, 12);
    EXPECT_EQ(r.ResidueScenarios[2].ApplicatorResidueIndex, 12);
    EXPECT_TRUE(e.laterMessages().empty());
  }
  {  // An amount cannot be converted: the message, and reading goes on.
    Old o;
    o.version = "4";
    o.route = kPaths + " 1 \r\n" + scenario(1) + "APEXPOS\r\n 0  7 \r\n .5  0 \r\n";
    o.closing = "";
    Editor e;
    ASSERT_EQ(e.read(o.text()), 0);
    const auto later = e.laterMessages();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].title, "Reading old-style AGX file");
    EXPECT_EQ(later[0].text,
              "Warning: In file " + e.path() +
                  " the values for Applicator Residue Amount ( .5) and/or Applicator Contact Amount ( 0) cannot be "
                  "transferred to the current AGX file format (versions 6.0 and later). Only Applicator Residue "
                  "Indices and Applicator Contact Indices can now be used in an AGX file. Please convert the amounts "
                  "to index-based values using distribution type 0 (constant) in the appropriate Residue and Contact "
                  "libraries.");
    EXPECT_EQ(later[0].icon, plat::Icon::Exclamation);
  }
  {  // Below version 4: typed records; only type -1 records of the file's route count.
    Old o;
    o.version = "3";
    // The first record belongs to route 1, so its 9 is passed over. The second is of type -1 for
    // route 2 and supplies the contact amount 2.5. The third is of route 2 but type 1, so the
    // residue amount stays 0.
    o.route = " 0 \r\n 0 \r\nCUMDIST\r\n 0 \r\n 0 \r\nAPEXPOS\r\n 3 \r\n 1  1 -1  9  0 \r\n 2  1 -1  2.5  0 \r\n"
              " 2  2  1  1  2  0 \r\n";
    o.closing = "";
    Editor e;
    ASSERT_EQ(e.read(o.text()), 0);
    const auto later = e.laterMessages();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_NE(later[0].text.find("Applicator Residue Amount ( 0) and/or Applicator Contact Amount ( 2.5)"),
              std::string::npos);
  }
}

TEST(AgxOlder, EmbeddedLibrariesAreWrittenAsSubsetLibraries) {
  Old o;
  o.version = "3";
  o.code = 1;
  // Contact records first: index 5 of type -1, index 2 naming table 4, index 8 naming table 9. One
  // residue record follows. CUMDIST then holds only table 4 with 2 pairs, so the pairs are known
  // only after the records that use them.
  o.route = " 3 \r\n 5 -1  2.5  0 \r\n 2  7  4  1 \r\nFour\r\n 8  7  9  0 \r\n 1 \r\n 3  6  \"rdf a.rdf\"  0 \r\n"
            "CUMDIST\r\n 1 \r\n 4  2  1 \r\ntable text\r\n 0  1  1  2 \r\n 0 \r\nAPEXPOS\r\n 0 \r\n";
  o.closing = "";
  Editor e;
  const std::string folder = e.dir.path();  // no trailing separator
  ASSERT_EQ(e.read(o.text()), 0) << e.ui.lastMessage()->text;
  EXPECT_EQ(e.st.Session.WorkingFolder, folder + "/");
  EXPECT_EQ(e.st.Scenario.Routes[1].ContactLibraryPath, folder + "/TempCon1.SCN");
  EXPECT_EQ(e.st.Scenario.Routes[1].ResidueLibraryPath, folder + "/TempRes1.SRS");
  // In the file's order; -1 as 0; tables numbered from 1 over the file; a table the
  // CUMDIST section did not hold has no pairs.
  EXPECT_EQ(e.dir.read("TempCon1.SCN"),
            "CONTACTSUBSET\r\n5,0,2.5,\"\",\"\",\"\",0\r\n2,7,1,2,0,1,1,2,\"Four\",\"\",\"\",0\r\n"
            "8,7,2,0,\"\",\"\",\"\",0\r\n");
  EXPECT_EQ(e.dir.read("TempRes1.SRS"), "RESIDUESUBSET\r\n3,6,\"rdf a.rdf\",\"\",\"\",\"\",0\r\n");
  EXPECT_EQ(e.st.OldCumulativeTables[4].PairCount, 2);
  EXPECT_EQ(e.st.OldCumulativeTables[4].Amount[2], 2.0f);
  EXPECT_EQ(e.st.Libraries.Residue.LoadedFileName[1], "rdf a.rdf");
}

TEST(AgxOlder, VersionBelow021WritesKeywordOnlyLibraries) {
  Old o;
  o.version = ".1";
  // At this version no record counts stand ahead of CUMDIST, yet both libraries are still written.
  o.route = "CUMDIST\r\n 0 \r\n 0 \r\nAPEXPOS\r\n 0 \r\n";
  o.closing = "";
  Editor e;
  ASSERT_EQ(e.read(o.text()), 0) << e.ui.lastMessage()->text;
  EXPECT_EQ(e.dir.read("TempCon2.SCN"), "CONTACTSUBSET\r\n");
  EXPECT_EQ(e.dir.read("TempRes2.SRS"), "RESIDUESUBSET\r\n");
}

TEST(AgxOlder, AppendAddsTheRouteOfAnOlderFile) {
  Editor e;
  // The open scenario: Dermal of an older file with hand-to-mouth entries, SA .5.
  Old dermal;
  dermal.code = 4;
  dermal.route = kPaths + " 1 \r\n" + scenario(1) + kApexposNone + "ORAL\r\n 1  5  0 \r\n 6  0  2 \r\n";
  ASSERT_EQ(e.read(dermal.text()), 0);
  const agx::AgxScenario before = e.st.Scenario;
  {  // An Oral file of version 3, on a working folder without its trailing separator.
    Old oral;
    oral.version = "3";
    oral.code = 3;
    // The contact record goes to TempCon3.SCN, named for route 3; the empty residue list still
    // makes a TempRes3.SRS.
    oral.route = " 1 \r\n 7 -1  1  0 \r\n 0 \r\nCUMDIST\r\n 0 \r\n 1 \r\n" + scenario(1) + "APEXPOS\r\n 0 \r\n";
    oral.closing = "";
    e.st.Session.WorkingFolder = e.dir.path();
    // The 1 adds the file to the open scenario instead of replacing it.
    ASSERT_EQ(e.read(oral.text(), 1, "oral.agx"), 0) << e.ui.lastMessage()->text;
  }
  const agx::AgxScenario& sc = e.st.Scenario;
  EXPECT_EQ(sc.RouteIncluded, (std::array<int, 4>{0, 0, 1, 1}));
  EXPECT_EQ(sc.Routes[3].ContactLibraryPath, e.dir.path() + "/TempCon3.SCN");
  EXPECT_TRUE(e.dir.exists("TempCon3.SCN"));
  EXPECT_TRUE(e.dir.exists("TempRes3.SRS"));
  EXPECT_EQ(e.st.Session.WorkingFolder, e.dir.path() + "/");
  EXPECT_EQ(e.st.Session.CurrentRoute, 3);
  EXPECT_EQ(sc.VersionRead, 3.0f);
  // What an Oral file does not have stays: Dermal, its hand-to-mouth entries, the closing
  // lines (version 3 has none), the schedules.
  EXPECT_TRUE(sc.Routes[2] == before.Routes[2]);
  EXPECT_TRUE(sc.HandToMouth == before.HandToMouth);
  EXPECT_EQ(sc.ChemicalName, "Chem");
  EXPECT_TRUE(sc.ScheduleSets == before.ScheduleSets);
  // Persistence by the open scenario's probability (.5) and the file's equal periods.
  EXPECT_EQ(sc.Routes[3].ResidueScenarios[1].MaxPersistenceDays, 28);
}

// The wrong row sits in the last section, after paths, scenario and APEXPOS have been accepted. A
// reader that wrote into the open scenario as it went would already have filled Routes[2], and the
// comparison would fail.
TEST(AgxOlder, FailedAppendLeavesTheOpenScenarioAsItWas) {
  Editor e;
  Old inhalation;
  inhalation.code = 1;
  inhalation.route = kPaths + " 1 \r\n" + scenario(1) + kApexposNone;
  ASSERT_EQ(e.read(inhalation.text()), 0);
  const agx::AgxScenario before = e.st.Scenario;
  Old dermal;
  dermal.code = 4;
  dermal.route = kPaths + " 1 \r\n" + scenario(1) + kApexposNone + "ORAL\r\n 1  5  0 \r\n 5  0  2 \r\n";
  EXPECT_EQ(e.read(dermal.text(), 1, "dermal.agx"), 1);
  EXPECT_EQ(e.ui.lastMessage()->text, "In file " + e.dir.file("dermal.agx") + " at ORAL the population code is incorrect (line 47).");
  EXPECT_TRUE(e.st.Scenario == before);
  EXPECT_EQ(e.st.Session.CurrentRoute, 1);
}

TEST(AgxOlder, MessagesOfTheOlderSections) {
  struct Case {
    const char* name;
    Old file;
    std::string message;  // after "In file <path>"
  };
  auto withRoute = [](const char* version, std::string route) {
    Old o;
    o.version = version;
    o.route = std::move(route);
    o.closing = "";
    return o;
  };
  const Case cases[] = {
      {"no CUMDIST", withRoute("3", " 0 \r\n 0 \r\nCUMDST\r\n"), " code CUMDIST is missing or out of place (line 31)."},
      {"no APEXPOS", withRoute("4", kPaths + " 0 \r\nAPEXPO\r\n"),
       " code APEXPOS is missing or out of place (line 32)."},
      {"residue row", withRoute("4", kPaths + " 1 \r\n" + replaced(scenario(1), " 6  8  9 ", " 5  8  9 ")),
       " at ASSIGN.1 the population code is incorrect (line 38)."},
      {"contact weeks", withRoute("4", kPaths + " 1 \r\n" + scenario(1, " 1  52 \r\n 1  3 \r\n 5  4 \r\n")),
       " at ASSIGN.1 the population code for contact weeks is incorrect (line 41)."},
  };
  for (const Case& c : cases) {
    Editor e;
    EXPECT_EQ(e.read(c.file.text()), 1) << c.name;
    EXPECT_EQ(e.ui.lastMessage()->title, "Warning") << c.name;
    EXPECT_EQ(e.ui.lastMessage()->text, "In file " + e.path() + c.message) << c.name;
  }
}

TEST(AgxOlder, InputBeyondTheConversionIsRefused) {
  // Only the count is given and no record follows, so the number itself must cause the refusal.
  // The case of 21 pairs works the same way.
  std::string thousandAndOne = " 1001 \r\n";
  struct Case {
    const char* name;
    std::string version;
    int code;
    std::string route;
    const char* detail;
  } cases[] = {
      {"route code 5", "5", 5, "", "route code beyond"},
      {"route code 0", "5", 0, "", "route code beyond"},
      {"1001 records", "3", 2, thousandAndOne, "embedded records beyond"},
      {"index 1001", "3", 2, " 1 \r\n 1001  0  1  0 \r\n", "embedded record index beyond"},
      {"index 0", "3", 2, " 1 \r\n 0  0  1  0 \r\n", "embedded record index beyond"},
      {"repeated index", "3", 2, " 2 \r\n 4  0  1  0 \r\n 4  0  2  0 \r\n", "repeated embedded record index"},
      {"type 14", "3", 2, " 1 \r\n 4  14  0 \r\n", "embedded record type beyond"},
      {"type 7 naming table 101", "3", 2, " 1 \r\n 4  7  101  0 \r\n", "cumulative table number beyond"},
      {"table 0", "3", 2, " 0 \r\n 0 \r\nCUMDIST\r\n 1 \r\n 0  1  0 \r\n 0  1 \r\n", "cumulative table number beyond"},
      {"21 pairs", "3", 2, " 0 \r\n 0 \r\nCUMDIST\r\n 1 \r\n 1  21  0 \r\n", "cumulative pairs beyond"},
  };
  for (const Case& c : cases) {
    Old o;
    o.version = c.version;
    o.code = c.code;
    o.route = c.route;
    o.closing = "";
    Editor e;
    EXPECT_EQ(e.read(o.text()), 1) << c.name;
    ASSERT_NE(e.ui.lastMessage(), nullptr) << c.name;
    EXPECT_EQ(e.ui.lastMessage()->title, "Warning") << c.name;
    EXPECT_NE(e.ui.lastMessage()->text.find(c.detail), std::string::npos) << c.name << ": " << e.ui.lastMessage()->text;
    EXPECT_FALSE(e.dir.exists("TempCon2.SCN")) << c.name;
  }
  {  // A converted library that cannot be written.
    Old o;
    o.version = "3";
    o.route = " 0 \r\n 0 \r\nCUMDIST\r\n 0 \r\n 0 \r\nAPEXPOS\r\n 0 \r\n";
    o.closing = "";
    Editor e;
    // The libraries go to the session's working folder, not to that of the AGX file. The AGX file
    // can thus be read, and only the writing fails, which read reports as 1.
    e.st.Session.WorkingFolder = e.dir.file("no such folder");
    EXPECT_EQ(e.read(o.text()), 1);
    EXPECT_EQ(e.ui.lastMessage()->text, "The libraries of the older AGX file " + e.path() +
                                            " cannot be converted: the file " + e.dir.file("no such folder/TempCon2.SCN") +
                                            " cannot be written.\r\nThe folder " + e.dir.file("no such folder") +
                                            " does not exist.");
  }
}

}  // namespace
