// The CEC report (CECRept.tmp), the CEC records listing (PIDRec2.tmp) and the exposure
// sort, from hand-built TolvCEC.tmp files in the run's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/records.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "testing/golden.h"
#include "testing/temp_dir.h"
#include "tolv10/core/reports/cec_record_file.h"
#include "tolv10/core/reports/cec_records.h"
#include "tolv10/core/reports/cec_report.h"
#include "tolv10/tests/report_fixture.h"

namespace {

using tolv10::testing::Lines;
using tolv10::testing::SetFileTime;
using Line = std::tuple<int, int, float>;

// One participant-iteration of TolvCEC.tmp.
struct Record {
  // The members stand in the order of the aggregate initialisers used below, so moving one would
  // silently shift the numbers of the hand-built records.
  long long pid = 1001, household = 501;
  int spnum = 1, iteration = 1, sex = 1, age = 30;
  float bodyWeight = 70;
  long long weight = 1;
  int waterYear = 0;
  std::vector<Line> categories;  // (row, category, value)
  std::vector<Line> routeRows;   // (route row, category, value)
};

// TolvCEC.tmp as the run writes it: print-form lines, numbers joined, texts bare.
struct CecFile {
  std::string name = "high end, spring";
  // With mode 1 the bounds are plain exposures; with mode 2 a line with the two percents above
  // comes before them.
  int mode = 1;
  float lowPercentAbove = 0, highPercentAbove = 0;
  // Wide enough to take in the exposure totals of the residential and dietary records below, so no
  // record drops out unless a test changes something.
  float low = 0.01f, high = 20;
  int iterations = 10, seed = 77;
  bool residueLines = true;
  std::string residueFile;
  int useFactor2 = 0;
  float potency = 1;
  std::string agm;
  std::vector<std::string> rows;  // route-row descriptions (path ", " chemical ": " treatment " \ " route)
  int flags[3] = {1, 1, 1};
  bool waterYear = false;
  std::vector<Record> records;

  std::string text() const {
    plat::PrintWriter w;
    w.line(name);
    w.num(mode).endl();
    // Lines carry no labels, so one that does not apply is left out altogether, and the reader has
    // to know from the mode that it is missing.
    if (mode == 2) w.num(lowPercentAbove).num(highPercentAbove).endl();
    w.num(low).num(high).endl();
    w.line("07-04-2006/09:30:00");
    w.num(iterations).num(seed).endl();
    // Present when the run has a dietary or a water part, even if only water is used. CecRun::run
    // sets this from the settings.
    if (residueLines) {
      w.line(residueFile);
      w.num(useFactor2).zone().num(potency).endl();
    }
    w.num(static_cast<int>(rows.size())).endl();
    // A run without route rows ends its header at the count of 0; the AGM file, the row
    // descriptions and the route flags come only with rows.
    if (!rows.empty()) {
      w.line(agm);
      for (std::size_t i = 0; i < rows.size(); ++i) w.num(static_cast<int>(i + 1)).text(rows[i]).endl();
      w.num(flags[0]).zone().num(flags[1]).zone().num(flags[2]).endl();
    }
    for (const Record& r : records) {
      // The constant 1 holds the place between the household and the sample person that the run's
      // own record writer fills with a 1 as well.
      w.num(r.pid).num(r.household).num(1).num(r.spnum).num(r.iteration).num(r.sex).num(r.age).num(r.bodyWeight);
      w.num(r.weight);
      // The water year is the last number of the identity line, so leaving it out moves no other
      // field.
      if (waterYear) w.num(r.waterYear);
      w.endl();
      // Both blocks have the same form, a count followed by that many lines of three numbers; an
      // empty block still writes its 0.
      for (const auto* block : {&r.categories, &r.routeRows}) {
        w.num(static_cast<int>(block->size())).endl();
        for (const auto& [a, k, v] : *block) w.num(a).num(k).num(v).endl();
      }
    }
    return w.contents();
  }
};

// A run with its TolvCEC.tmp in a temporary program folder.
struct CecRun {
  plat::testing::TempFolder dir{"tolv10cec"};
  tolv10::testing::ReportPeriod p;
  plat::ScriptedUi ui;
  CecFile file;
  // Handed to the report separately from file.mode, so a test with percentile boundaries has to
  // set both to 2.
  int boundMode = 1;

  CecRun() {
    p.ctx.run.AnalysisName = file.name;
    p.ctx.run.AnalysisType = 1;
    p.ctx.WorkingFolder = dir.path() + "/work/";
    // Writing a file creates the working folder, which the report needs as the target of its copy;
    // a missing folder is a case of its own further down.
    dir.write("work/.keep", "");
    // Slot 0 is a filler: route rows count from 1, in the context as in the record file.
    p.ctx.RouteRows.assign(1, {});
  }
  // Adds a row to the context only and returns the path, from which the caller builds the matching
  // description for file.rows. Both lists have to be filled in the same order, because the records
  // refer to rows by number.
  std::string route(int route, const std::string& agx, float potency, float htm = 0) {
    tolv10::ReportRouteRow row;
    row.Route = route;
    row.AgxPath = agx;
    row.PotencyFactor[static_cast<std::size_t>(route)] = potency;
    // A dermal row keeps a second factor in slot 3, the slot that an oral row uses for its own
    // factor.
    if (route == 2) row.PotencyFactor[3] = htm;
    p.ctx.RouteRows.push_back(row);
    return agx;
  }
  tolv10::CecReportOutcome run() {
    // These two layout switches follow from the settings and are set just before the file is
    // written, so tests change the settings and not the switches. The text is also built only now,
    // so changes to r.file made after the set-up function still count.
    file.waterYear = p.ctx.run.IncludePrzmExams != 0;
    file.residueLines = p.ctx.run.IncludeDietary == "Y" || p.ctx.run.IncludePrzmExams > 0;
    dir.write(tolv10::kCecRecordFileName, file.text());
    // The fixed time has to hold for the whole report call, so the clock lives until the function
    // returns.
    plat::FixedClock clock(tolv10::testing::kReportClock);
    return tolv10::WriteCecReport(p.ctx, p.population, boundMode, "HIGH.CEC", dir.path(), ui);
  }
  // A produced file with the folder's path as "<dir>".
  std::string read(const std::string& name) const { return plat::replaceAll(dir.read(name), dir.path(), "<dir>"); }
};

// A residential run with applicators: ten route rows (one without ".AGX"), dermal not in
// the total, four records of weights 2, 3, 5 and 1 (two of them with equal totals).
void ResidentialRun(CecRun& r) {
  tolv10::ReportSettings& run = r.p.ctx.run;
  run.DietaryResidueFile = r.dir.write("DIET.R10", "x");
  // Input files get fixed times, so that whatever the report shows of them is the same on each
  // test run.
  SetFileTime(run.DietaryResidueFile, 2005, 3, 1, 10, 0);
  run.AgmFile = r.dir.write("HOME.AGM", "x");
  SetFileTime(run.AgmFile, 2005, 4, 2, 11, 30);
  // The exclusion of dermal is repeated in the file's flags below; the settings and the record
  // file describe the same run and have to be changed together.
  run.IncludeDermal = 0;
  run.DietaryPotency = 2.5f;
  const std::string treated = r.dir.write("Turf.agx", "x");
  SetFileTime(treated, 2005, 5, 3, 8, 15);
  // Only a path, the file is never created, so rows with a present and with an absent input file
  // are both covered.
  const std::string gone = r.dir.file("GONE.AGX");
  r.file.residueFile = run.DietaryResidueFile;
  r.file.potency = 2.5f;
  r.file.agm = run.AgmFile;
  r.file.flags[1] = 0;
  const auto row = [&](const std::string& agx, const std::string& what) { r.file.rows.push_back(agx + ", " + what); };
  row(r.route(1, treated, 1.5f), "Permethrin: Turf \\ Inhalation");
  row(r.route(2, treated, 0.8f, 0.25f), "Permethrin: Turf \\ Dermal + HTM");
  row(r.route(2, gone, 1), "Permethrin: Pet \\ Dermal");
  row(r.route(3, gone, 0.5f), "Permethrin: Pet \\ Oral");
  r.route(3, "notes.txt", 1);
  r.file.rows.push_back("notes.txt, Permethrin: Pet \\ Oral");
  // Cycles through the routes: rows 6 to 10 get routes 1, 2, 3, 1 and 2. Row 10 is used by two
  // records below, so the list cannot be shortened without changing them.
  for (int i = 6; i <= 10; ++i) row(r.route(1 + i % 3, gone, 1), "Permethrin: Crack \\ Route");
  // In the first record the kind 0 total is the sum of its routes, 0.1 + 0.2 + 0.1 = 0.4. The
  // second one is read back field by field in WorkFileRecordLayout, and the number of records is
  // checked in other tests, so a change here reaches beyond the golden files.
  r.file.records = {
      {1001, 501, 1, 1, 1, 30, 70, 2, 0,
       {{0, 0, 0.4f}, {0, 1, 0.1f}, {0, 2, 0.2f}, {0, 3, 0.1f}, {0, 4, 0.05f}, {0, 6, 0.45f}, {1, 0, 0.3f}, {1, 1, 0.3f}},
       {{1, 1, 0.1f}, {2, 2, 0.15f}, {3, 2, 0.05f}, {4, 3, 0.1f}, {1, 4, 0.3f}}},
      {1002, 502, 2, 3, 2, -7, 8.5f, 3, 0,
       {{0, 0, 0.2f}, {0, 2, 0.2f}, {1, 0, 0.5f}, {1, 3, 0.5f}},
       {{2, 2, 0.2f}, {10, 6, 0.5f}}},
      {1003, 503, 1, 4, 1, 45, 80, 5, 0, {{0, 0, 0.75f}, {0, 1, 0.75f}}, {{1, 1, 0.25f}, {10, 1, 0.5f}}},
      {1004, 504, 3, 5, 2, 2, 12, 1, 0, {{0, 0, 0.5f}, {0, 3, 0.5f}, {1, 0, 0.25f}, {1, 2, 0.25f}}, {{4, 3, 0.5f}}},
  };
}

// Percentile boundaries (stored 1 and 0.1), PRZM-EXAMS water, every route in the total, no
// applicator exposure, two records.
void WaterRun(CecRun& r) {
  tolv10::ReportSettings& run = r.p.ctx.run;
  run.IncludeDietary = "N";
  // Water years switch on the water year in each record and, although the dietary part is off,
  // also keep the residue and factor lines in the file.
  run.IncludePrzmExams = 3;
  run.PrzmExamsFile = r.dir.write("wells.PE1", "x");
  run.PrzmExamsValuesFile = r.dir.write("wells.PE2", "x");
  SetFileTime(run.PrzmExamsFile, 2004, 12, 31, 23, 59);
  run.AgmFile = r.dir.file("HOME.AGM");
  r.boundMode = 2;
  r.file.mode = 2;
  // Stored as percents above, so 1 and 0.1 stand for the 99th and the 99.9th percentile.
  r.file.lowPercentAbove = 1;
  r.file.highPercentAbove = 0.1f;
  r.file.low = 0.125f;
  r.file.high = 3.5f;
  r.file.residueFile = "";
  r.file.agm = run.AgmFile;
  // The elements of a braced list are evaluated from left to right, so the two calls add context
  // rows 1 and 2 in the same order as the descriptions.
  r.file.rows = {r.route(2, r.dir.file("a.Agx"), 1) + ", Chlorpyrifos: Lawn \\ Dermal",
                 r.route(3, r.dir.file("b.agx"), 1) + ", Chlorpyrifos: Lawn \\ Oral"};
  // In the first record 1 + 0.25 + 0.25 = 1.5 is the total. The second has no route rows, so an
  // empty block is followed by the end of the file.
  r.file.records = {
      {2001, 601, 1, 2, 1, 25, 60, 4, 2003, {{0, 0, 1.5f}, {0, 2, 1}, {0, 3, 0.25f}, {0, 5, 0.25f}, {0, 6, 0.25f}},
       {{1, 2, 1}, {2, 3, 0.25f}}},
      {2002, 602, 1, 1, 2, 60, 90, 4, 2001, {{0, 0, 0.5f}, {0, 5, 0.5f}, {0, 6, 0.5f}}, {}},
  };
}

// A dietary and water run without the non-dietary part: no route rows, one record.
void DietaryRun(CecRun& r) {
  tolv10::ReportSettings& run = r.p.ctx.run;
  // No call to route() is made here, so the context holds just its filler row and the file header
  // ends at a route-row count of 0.
  run.IncludeResidential = "N";
  run.IncludeInhalation = run.IncludeDermal = 0;
  run.IncludePrzmExams = 2;
  // None of the input files of this run exist; the report still has to come out with status 0 and
  // without a message.
  run.PrzmExamsFile = r.dir.file("gone.PE1");
  run.PrzmExamsValuesFile = r.dir.file("gone.PE2");
  run.ApplicatorsPossible = 0;
  run.AdjustForBodyWeight = 0;
  run.DietaryResidueFile = r.dir.file("gone.R10");
  r.file.residueFile = run.DietaryResidueFile;
  // Category 6 is the sum of dietary and water exposure, 0.02 + 0.01 = 0.03.
  r.file.records = {{3001, 701, 1, 1, 3, 4, 16.5f, 7, 1999, {{0, 4, 0.02f}, {0, 5, 0.01f}, {0, 6, 0.03f}}, {}}};
}

TEST(CecReport, GoldenReportsAndListings) {
  const struct {
    const char* name;
    void (*setUp)(CecRun&);
  } cases[] = {{"residential", ResidentialRun}, {"water_percentiles", WaterRun}, {"dietary", DietaryRun}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new temporary folder, so no file left by the case before can satisfy a
    // check.
    CecRun r;
    c.setUp(r);
    const tolv10::CecReportOutcome outcome = r.run();
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.copied);
    // The streamed part is evaluated only when the check fails, that is when there is a message,
    // so the pointer is not followed without one.
    EXPECT_TRUE(r.ui.messages().empty()) << r.ui.lastMessage()->text;
    const std::string folder = TOLV10_TEST_DATA "/cec";
    // read() puts "<dir>" in place of the temporary path, which changes from run to run and would
    // otherwise break the comparison.
    plat::testing::ExpectGoldenFile(r.read(tolv10::kCecReportFileName), folder, std::string(c.name) + "_report.txt");
    plat::testing::ExpectGoldenFile(r.read(tolv10::kCecListingFileName), folder, std::string(c.name) + "_listing.txt");
    // The copy is compared with the raw file, paths included, because both come from the same run.
    EXPECT_EQ(r.dir.read("work/HIGH.CEC"), r.dir.read(tolv10::kCecReportFileName));
    EXPECT_TRUE(r.dir.exists(tolv10::kCecRecordFileName));
  }
}

// Scenario folders whose names hold ".agx" ("old.agx.d"): the input list cuts each route-row
// line at the ".AGX" of the file name, never at a folder's, and loses no character; a line
// whose file name holds none is still left out.
TEST(CecReport, InputListLooksForAgxInTheFileNameOnly) {
  CecRun r;
  ResidentialRun(r);
  const std::string turf = r.dir.write("old.agx.d/Turf.agx", "x");
  const std::string notes = r.dir.write("notes.AGX dir/pet notes.txt", "x");
  SetFileTime(turf, 2005, 5, 3, 8, 15);
  // Drops the ten rows of the set-up but keeps the filler, so the two rows added below are numbers
  // 1 and 2 again.
  r.p.ctx.RouteRows.assign(1, {});
  r.file.rows = {r.route(1, turf, 1.5f) + ", Permethrin: Turf \\ Inhalation",
                 r.route(3, notes, 1) + ", Permethrin: Pet \\ Oral"};
  for (Record& rec : r.file.records) {
    // The records still refer to rows up to 10, and a row number beyond the file's rows ends the
    // report as damaged.
    std::erase_if(rec.routeRows, [](const Line& l) { return std::get<0>(l) > 2; });
  }
  ASSERT_EQ(r.run().status, 0);
  const auto lines = Lines(r.read(tolv10::kCecReportFileName));
  const auto head = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.find("Route: Inhalation") != std::string::npos; });
  ASSERT_NE(head, lines.end());
  // The path has to come out whole: a cut at the first ".agx" would end inside the folder name
  // "old.agx.d".
  EXPECT_EQ(head->substr(0, head->find("  Route:")), " 1 <dir>/old.agx.d/Turf.agx");
  EXPECT_EQ(*(head + 1), "    Permethrin: Turf \\ Inhalation  (Potency Factor: 1.5)");
  for (const std::string& l : lines) EXPECT_EQ(l.find("pet notes"), std::string::npos) << l;
}

// The boundary basis follows the number of routes in the total.
TEST(CecReport, BoundaryBasisByIncludedRoutes) {
  const struct {
    int inhalation, dermal, oral;
    const char* basis;
  } cases[] = {
      {1, 1, 1, "total exposure from all routes"},
      {1, 1, 0, "Inhalation and Dermal exposure"},
      {1, 0, 1, "Inhalation and Oral exposure"},
      {0, 1, 1, "Dermal and Oral exposure"},
      {0, 1, 0, "Dermal Exposure only"},
      {0, 0, 1, "Oral Exposure only"},
      {1, 0, 0, "Inhalation Exposure only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.basis);
    CecRun r;
    ResidentialRun(r);
    r.p.ctx.run.IncludeInhalation = c.inhalation;
    r.p.ctx.run.IncludeDermal = c.dermal;
    r.p.ctx.run.IncludeOral = c.oral;
    // The flags in the file repeat the settings, so both sources name the same routes whichever
    // one the report uses.
    r.file.flags[0] = c.inhalation;
    r.file.flags[1] = c.dermal;
    r.file.flags[2] = c.oral;
    ASSERT_EQ(r.run().status, 0);
    const auto lines = Lines(r.dir.read(tolv10::kCecReportFileName));
    const auto at = std::find(lines.begin(), lines.end(), std::string("Exposure Boundaries based on ") + c.basis);
    ASSERT_NE(at, lines.end());
    // Cut after the colon, so the check covers the wording and not the average that follows it.
    const std::string average = (at + 1)->substr(0, (at + 1)->find(':') + 1);
    // With all three routes the wording is the shorter "all routes"; otherwise the basis is
    // repeated in brackets exactly as in the line above.
    EXPECT_EQ(average, c.inhalation + c.dermal + c.oral == 3
                           ? std::string("Average exposure within these boundaries (all routes):")
                           : std::string("Average exposure within these boundaries (") + c.basis + "):");
  }
}

// Records within the boundaries whose included routes add up to 0: every share of the
// included total is not applicable (the averages are still printed).
TEST(CecReport, IncludedRoutesAddingUpToZero) {
  CecRun r;
  ResidentialRun(r);
  r.p.ctx.run.IncludeInhalation = 0;
  r.p.ctx.run.IncludeOral = 0;
  r.p.ctx.run.IncludeDermal = 1;
  r.file.flags[0] = 0;
  r.file.flags[1] = 1;
  r.file.flags[2] = 0;
  // The only exposure is by inhalation, while only dermal counts towards the total, so that total
  // is 0. As there is just one record, the weighted averages are simply its own values.
  r.file.records = {{1001, 501, 1, 1, 1, 30, 70, 2, 0, {{0, 0, 0.4f}, {0, 1, 0.4f}}, {{1, 1, 0.4f}, {1, 2, 0.4f}}}};
  ASSERT_EQ(r.run().status, 0);
  const auto lines = Lines(r.dir.read(tolv10::kCecReportFileName));
  const auto table = std::find(lines.begin(), lines.end(), "       Inhalation     Dermal     Non-Dietary   Dietary");
  ASSERT_NE(table, lines.end());
  // Two lines below the column heads stand the averages, and the line after them holds the shares,
  // which would divide by the total of 0.
  EXPECT_EQ(*(table + 2), "        0.400000     0.000000     0.000000     0.000000  ");
  EXPECT_EQ(*(table + 3), "          (N/A)        (N/A)        (N/A)        (N/A)    ");
  const auto row1 = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("   1 "); });
  ASSERT_NE(row1, lines.end());
  EXPECT_EQ(*row1, "   1    0.400000     0.400000  " + std::string(13 + 7, ' '));
  // Each value is set against its own column's average: 0.4 of 0.4 is 100%, and the dermal column,
  // whose average is 0, prints 0 instead of dividing. Only the next line refers to the included
  // total and shows (N/A). Trailing blanks are part of the comparison.
  EXPECT_EQ(*(row1 + 1), "   1    (100.000)  (  0.000) " + std::string(13 + 8, ' '));
  EXPECT_EQ(*(row1 + 2), "   1       (N/A)        (N/A)    " + std::string(13 + 8, ' '));
}

// The run's ends other than a copied report.
TEST(CecReport, OutcomesWithoutACopiedReport) {
  const std::string noRecords =
      "There are no CEC records within the exposure boundaries that you specified. Can't generate CEC report. Look "
      "at exposure analysis to find acceptable exposure boundaries.";
  const struct {
    const char* what;
    void (*change)(CecRun&);
    int status;
    bool copied;
    const char* message;     // "" none
    const char* title;
    bool report;             // CECRept.tmp written by this run
    const char* lastLine;    // of CECRept.tmp when written
  } cases[] = {
      {"weights summing to 0",
       [](CecRun& r) {
         // The records still lie within the boundaries, so this differs from a run without
         // records: the report is written and ends with a notice, and the status is 1 instead of
         // 3.
         for (Record& rec : r.file.records) rec.weight = 0;
       },
       1, false, "", "", true, "There was no exposure within the exposure boundaries set for the CEC."},
      {"no records", [](CecRun& r) { r.file.records.clear(); }, 3, false, nullptr, tolv10::kCecTitle, false, ""},
      {"an unwritable working folder", [](CecRun& r) { r.p.ctx.WorkingFolder = r.dir.file("missing/"); }, 0, false,
       "The CEC report could not be copied to <dir>/missing/HIGH.CEC. It is kept in <dir>/CECRept.tmp.\r\nThe folder "
       "<dir>/missing does not exist.",
       tolv10::kCecTitle, true, nullptr},
      {"a route row of route 4", [](CecRun& r) { r.p.ctx.RouteRows[2].Route = 4; }, 1, false, "Error @ 4", "", false,
       ""},
      {"a route row outside the file's rows",
       [](CecRun& r) {
         // Cutting the list to two makes the damaged record the last one; the message has to name
         // record 1 as the last good one.
         r.file.records[1].categories.clear();
         r.file.records.resize(2);
         r.file.records[1].routeRows = {{11, 1, 0.5f}};  // route row 11 of 10
       },
       1, false, "File <dir>/TolvCEC.tmp is damaged or incomplete after record 1. The CEC report cannot be completed.",
       tolv10::kCecTitle, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CecRun r;
    ResidentialRun(r);
    // Files from an earlier run are put in place first, so the checks can tell a file left alone
    // from one rewritten or deleted.
    r.dir.write(tolv10::kCecListingFileName, "earlier listing");
    r.dir.write(tolv10::kCecReportFileName, "earlier report");
    c.change(r);
    const tolv10::CecReportOutcome outcome = r.run();
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.copied, c.copied);
    const auto messages = r.ui.messages();
    // An empty message means that none may appear; a null one stands for the long text in
    // noRecords.
    if (c.message && std::string(c.message).empty()) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(plat::replaceAll(messages[0].text, r.dir.path(), "<dir>"), c.message ? c.message : noRecords);
      EXPECT_EQ(messages[0].title, c.title);
    }
    EXPECT_FALSE(r.dir.exists("work/HIGH.CEC"));
    const std::string report = r.dir.read(tolv10::kCecReportFileName);
    if (c.report) {
      // Where a case gives no last line, the line is compared with itself, and the check below
      // that the earlier text is gone does the work.
      EXPECT_EQ(Lines(report).back(), c.lastLine ? c.lastLine : Lines(report).back());
      EXPECT_NE(report, "earlier report");
    } else {
      EXPECT_EQ(report, "earlier report");
    }
    // Only the run without records deletes the earlier listing.
    EXPECT_EQ(r.dir.exists(tolv10::kCecListingFileName), c.status != 3);
  }
}

TEST(CecReport, FirstRunWithoutRecordsAndNoEarlierListing) {
  CecRun r;
  ResidentialRun(r);
  r.file.records.clear();
  EXPECT_EQ(r.run().status, 3);
  // Deleting a listing that was never there must not bring up a second message.
  EXPECT_EQ(r.ui.messages().size(), 1u);
  EXPECT_FALSE(r.dir.exists(tolv10::kCecListingFileName));
  EXPECT_FALSE(r.dir.exists(tolv10::kCecReportFileName));
}

// The reading in blocks gives the same header and records whatever the block size.
TEST(CecRecordFile, BlocksOfAnySize) {
  CecRun r;
  ResidentialRun(r);
  // run() is not called here, so the text has the default layout, with residue lines and without a
  // water year; the layout given to the reader has to match that.
  const std::string text = r.file.text();
  const std::string path = r.dir.write(tolv10::kCecRecordFileName, text);
  const tolv10::CecFileLayout layout{true, false};
  const auto readAll = [&](std::size_t block, tolv10::CecFileHeader& header, const std::string& path) {
    tolv10::CecRecordReader reader(block);
    EXPECT_TRUE(reader.open(path, layout));
    header = reader.header();
    std::vector<std::string> records;
    tolv10::CecRecord rec;
    // The loop stops at anything that is not a record, so damaged() is asked afterwards to tell
    // the normal end from a broken file.
    while (reader.next(rec) == tolv10::CecRecordReader::Next::Record) {
      // Each record becomes one string, so that a whole reading can be compared at once and a
      // difference is readable in the test output.
      std::string text = std::to_string(rec.PID) + ":" + std::to_string(rec.Weight);
      for (const auto* block : {&rec.categories, &rec.routeRows})
        for (const auto& l : *block) text += " " + std::to_string(l.row) + "," + std::to_string(l.category) + "=" +
                                            std::to_string(l.value);
      records.push_back(text);
    }
    EXPECT_FALSE(reader.damaged());
    return records;
  };
  tolv10::CecFileHeader whole, small;
  // One block of a mebibyte holds the whole file, so this reading never crosses a block edge and
  // serves as the reference.
  const auto expected = readAll(std::size_t{1} << 20, whole, path);
  EXPECT_EQ(expected.size(), 4u);
  EXPECT_EQ(whole.AnalysisName, "high end, spring");  // a comma in the name shifts nothing
  EXPECT_EQ(whole.RouteRowCount, 10);
  EXPECT_EQ(whole.IncludeDermal, 0);
  // With a block of one byte each number and each line end is split; 7 and 64 put the edges at
  // changing places within the lines.
  for (const std::size_t block : {1, 7, 64}) {
    SCOPED_TRACE(block);
    EXPECT_EQ(readAll(block, small, path), expected);
    EXPECT_EQ(small.RouteRowLines, whole.RouteRowLines);
    EXPECT_EQ(small.AgmFile, whole.AgmFile);
  }
  // The last line without its line end, or blank lines after it: the same records.
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  for (const std::string& variant : {text.substr(0, text.size() - 2), text + "  \r\n\r\n "}) {
    const std::string other = r.dir.write("variant.tmp", variant);
    for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{1} << 20}) {
      SCOPED_TRACE(block);
      EXPECT_EQ(readAll(block, small, other), expected);
    }
  }
}

// The order of SortRecordsByExposure, worked out step by step for short key lists.
TEST(CecRecords, SortRecordsByExposureOrder) {
  // The order is ascending and lists record numbers: for keys 3, 1, 2 the smallest belongs to
  // record 2, then 3, then 1. Equal keys do not keep their record order, since three keys of 1
  // give 1, 3, 2, so a stable sort in its place would fail here.
  const struct {
    std::vector<float> keys;        // keys of records 1 to n
    std::vector<int64_t> expected;  // SortOrder[1..n] afterwards
  } cases[] = {
      {{5}, {1}},
      {{3, 1}, {2, 1}},
      {{2, 2}, {1, 2}},
      {{3, 1, 2}, {2, 3, 1}},
      {{1, 1, 1}, {1, 3, 2}},
      {{5, 3, 3, 1, 4}, {4, 2, 3, 5, 1}},
      {{2, 2, 1, 2, 2}, {3, 2, 4, 5, 1}},
      {{5, 4, 3, 2, 1}, {5, 4, 3, 2, 1}},
  };
  for (const auto& c : cases) {
    // Both vectors have an unused slot 0 because records count from 1; the count passed to the
    // sort leaves it out.
    std::vector<float> keys = {0};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    std::vector<int64_t> order = {0};
    for (std::size_t i = 1; i < keys.size(); ++i) order.push_back(static_cast<int64_t>(i));
    tolv10::SortRecordsByExposure(static_cast<long long>(c.keys.size()), order, keys);
    EXPECT_EQ(std::vector<int64_t>(order.begin() + 1, order.end()), c.expected) << ::testing::PrintToString(c.keys);
  }
}

// PIDRec.tmp keeps its 66-byte little-endian records.
TEST(CecRecords, WorkFileRecordLayout) {
  CecRun r;
  ResidentialRun(r);
  ASSERT_EQ(r.run().status, 0);
  plat::RecordFile work;
  ASSERT_TRUE(work.open(r.dir.file(tolv10::kCecWorkFileName), 66));
  ASSERT_EQ(work.count(), 4);
  plat::RecordBuffer b;
  // Records count from 1 and stand in the order of the record file, so number 2 is the second
  // record of ResidentialRun, with its negative age.
  ASSERT_TRUE(work.read(2, b));
  EXPECT_EQ(b.i32(0), 1002);
  EXPECT_EQ(b.i32(4), 502);
  EXPECT_EQ(b.i16(8), 2);
  EXPECT_EQ(b.i16(10), 3);
  EXPECT_EQ(b.i16(12), 2);
  EXPECT_EQ(b.i16(14), -7);
  EXPECT_EQ(b.f32(16), 8.5f);
  EXPECT_EQ(b.i32(20), 3);
  // From byte 24 on, the floats alternate between occupant and applicator for each category, so
  // the slot is 2 * category + kind: occupant dermal is 2 * 2 + 0 = 4 and applicator oral 2 * 3 +
  // 1 = 7.
  EXPECT_EQ(b.f32(24), 0.2f);        // occupant total
  EXPECT_EQ(b.f32(24 + 4), 0.5f);    // applicator total
  EXPECT_EQ(b.f32(24 + 4 * 4), 0.2f);  // occupant dermal
  EXPECT_EQ(b.f32(24 + 4 * 7), 0.5f);  // applicator oral
  EXPECT_EQ(b.f32(56), 0.0f);
  // This two-byte field ends at byte 66 and so closes the record; a field added or widened before
  // it would shift it out of the record length.
  EXPECT_EQ(b.i16(64), 0);
}

}  // namespace
