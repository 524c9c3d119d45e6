// The data dump's header, row designations and per-iteration rows, and the checked
// work file the driver writes it through.
#include "tolv10/core/driver/data_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "testing/file_size_limit.h"
#include "testing/temp_dir.h"
#include "tolv10/core/driver/work_file.h"
#include "tolv10/tests/report_fixture.h"

namespace tolv10 {
namespace {

// The header's lines after the rule that ends the population block.
std::string AfterRule(const std::string& text) {
  // Takes the last rule of 79 dashes, so any earlier one in the header is passed over. Without a
  // rule the expectation records the failure and an empty string comes back, because adding the
  // rule's length to npos would give a meaningless position.
  const std::string rule = std::string(79, '-') + "\r\n";
  const std::size_t at = text.rfind(rule);
  EXPECT_NE(at, std::string::npos);
  return at == std::string::npos ? std::string() : text.substr(at + rule.size());
}

// Holds the arguments of WriteDataDumpHeader, with defaults for a run that has no route and no
// applicator. A test sets the fields first, then calls header(), which stores the layout that
// WriteDataDumpRows needs later.
struct Dump {
  testing::ReportPeriod period;
  ExposureSources sources;
  // Indexed by route from 1, and slot 0 stays 0 in these tests. The case {0, 0, 1, 0} gives the
  // dermal row alone.
  std::array<int, 4> routePresent{};
  bool applicatorPossible = false;
  int minApplicatorAge = 18, ageHigh = 49;
  DataDumpLayout layout;

  // Passes applicatorPossible as a variable the writer can change: it comes back false when the
  // population is too young to apply. The layout is replaced on each call, so it belongs to the
  // latest header.
  std::string header(int firstDay, int days) {
    const plat::FixedClock clock(testing::kReportClock);
    plat::PrintWriter out;
    layout = WriteDataDumpHeader(out, period.ctx, period.population, sources, firstDay, days, routePresent,
                                 applicatorPossible, minApplicatorAge, ageHigh);
    return out.contents();
  }
};

// The arguments are the dump flag, the analysis type, the calibration pass and the CEC pass
// number. A dump needs the flag set, a type that has one, no calibration and a CEC pass other than
// 2.
TEST(DataDump, WrittenForTypesOneTwoAndFourOutsideCalibrationAndTheSecondCecPass) {
  EXPECT_TRUE(WritesDataDump(1, 1, false, 0));
  EXPECT_TRUE(WritesDataDump(1, 4, false, 1));
  EXPECT_FALSE(WritesDataDump(0, 1, false, 0));
  EXPECT_FALSE(WritesDataDump(1, 3, false, 0));
  EXPECT_FALSE(WritesDataDump(1, 8, false, 0));
  EXPECT_FALSE(WritesDataDump(1, 2, true, 0));
  EXPECT_FALSE(WritesDataDump(1, 2, false, 2));
}

// A first day of 0 means the run has none, so the header starts with the number of days. The whole
// text after the rule is compared, which makes an extra row or line fail too.
TEST(DataDump, DietaryOnlyTypeOneHasNoFirstDayAndTwoRows) {
  Dump d;
  d.sources.IncludeDietary = true;
  const std::string text = d.header(0, 1);
  EXPECT_NE(text.find(" Data Dump for REPORT TEST"), std::string::npos);
  EXPECT_EQ(AfterRule(text),
            "Number of Days in Analysis = 1 \r\n"
            "\r\n"
            "Row Designations\r\n"
            "Row #1: PID, HHID, SPNUM, Iteration Number, Age, BodyWt(Kg), StatWt\r\n"
            "Row #2: Dietary\r\n"
            "\r\n");
}

// Three combined weeks give 7 * 3 = 21 days. The row text is searched together with the empty line
// after it, which shows that row 2 is the last one.
TEST(DataDump, TypeFourNamesItsFirstDayAndDermalOnlyRow) {
  Dump d;
  d.sources.IncludeNonDietary = true;
  d.routePresent = {0, 0, 1, 0};
  const std::string text = AfterRule(d.header(99, 7 * 3));
  EXPECT_EQ(text.substr(0, text.find("Row Designations")),
            "First Day of Analysis = 99 \r\nNumber of Days in Analysis = 21 \r\n\r\n");
  EXPECT_NE(text.find("Row #2: Non-Dietary Dermal PostOcc\r\n\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Row #3"), std::string::npos);
}

// Row 1 identifies the person and is not part of the layout. The layout holds the 8 exposure rows:
// dietary, water, and post-occupational and applicator rows for three routes, 1 + 1 + 3 * 2.
TEST(DataDump, EverySourceWithApplicatorsHasNineRows) {
  Dump d;
  d.sources.IncludeDietary = d.sources.IncludeNonDietary = true;
  d.sources.NWaterYears = 4;
  d.routePresent = {0, 1, 1, 1};
  d.applicatorPossible = true;
  const std::string text = d.header(1, 1);
  EXPECT_NE(text.find("Row #2: Dietary\r\nRow #3: PE Water\r\nRow #4: Non-Dietary Inhalation PostOcc\r\n"
                      "Row #5: Non-Dietary Inhalation Applicator\r\nRow #6: Non-Dietary Dermal PostOcc\r\n"
                      "Row #7: Non-Dietary Dermal Applicator\r\nRow #8: Non-Dietary Oral PostOcc\r\n"
                      "Row #9: Non-Dietary Oral Applicator\r\n"),
            std::string::npos);
  EXPECT_TRUE(d.applicatorPossible);
  EXPECT_EQ(d.layout.rows.size(), 8u);
}

// The highest age of 12 lies below the applicator age of 18, so the header clears the flag and
// three of the six route rows go. Later steps must read the flag after this call.
TEST(DataDump, PopulationBelowTheApplicatorAgeHasNoApplicatorRows) {
  Dump d;
  d.sources.IncludeNonDietary = true;
  d.routePresent = {0, 1, 1, 1};
  d.applicatorPossible = true;
  d.minApplicatorAge = 18;
  d.ageHigh = 12;
  const std::string text = d.header(1, 1);
  EXPECT_FALSE(d.applicatorPossible);
  EXPECT_EQ(text.find("Applicator"), std::string::npos);
  EXPECT_EQ(d.layout.rows.size(), 3u);
}

TEST(DataDump, RowsCarryTheUnscaledDailyValuesOfEveryRow) {
  Dump d;
  d.sources.IncludeDietary = d.sources.IncludeNonDietary = true;
  d.routePresent = {0, 0, 1, 0};
  d.applicatorPossible = true;
  // Called for the layout it stores; the text is not needed. Dietary plus the dermal route with
  // applicators gives three exposure rows.
  d.header(1, 3);
  DailyExposureTables daily;
  daily.resize(3);
  IterationIdentity who;
  who.ParticipantNumber = 17;
  who.HouseholdNumber = 4021;
  who.SamplePersonNumber = 2;
  who.Iteration = 5;
  who.Age = 33;
  who.BodyWeight = 62.5f;
  who.StatisticalWeight = 31000;
  plat::PrintWriter nonUser;
  // The tables are still all zero here, and the rows are written all the same, one value per day,
  // so a record has the same number of lines for a user and a non-user.
  WriteDataDumpRows(nonUser, d.layout, who, daily);
  EXPECT_EQ(nonUser.contents(),
            " 17  4021  2  5  33  62.5  31000 \r\n"
            " 0  0  0 \r\n"
            " 0  0  0 \r\n"
            " 0  0  0 \r\n");
  // Days count from 1, so day 2 lands in the second column. In route(), the first index is 0 for
  // post-occupational and 1 for applicator exposure, the second the route and the third the day:
  // route(0, 2, 3) is the .25 at the end of the dermal row.
  daily.dietary(2) = 1.5f;
  daily.route(0, 2, 3) = 0.25f;
  daily.route(1, 2, 1) = 2;
  plat::PrintWriter user;
  WriteDataDumpRows(user, d.layout, who, daily);
  EXPECT_EQ(user.contents(),
            " 17  4021  2  5  33  62.5  31000 \r\n"
            " 0  1.5  0 \r\n"
            " 0  0  .25 \r\n"
            " 2  0  0 \r\n");
}

TEST(WorkFile, WritesInBlocksAndReportsAFailedWrite) {
  plat::testing::TempDir dir("work_file");
  WorkFile file;
  ASSERT_TRUE(file.create(dir / "XDayMax.tmp"));
  file.out().line("header");
  for (int i = 0; i < 50000; ++i) {
    WriteFormLine(file.out()).item(i).item(0.5f).end();
    ASSERT_TRUE(file.endRecord());
  }
  ASSERT_TRUE(file.close());
  std::string bytes;
  ASSERT_TRUE(plat::readWholeFile(dir / "XDayMax.tmp", bytes));
  // The 17 bytes are 8 for the header line, 6 for the first record and the first 3 of the second,
  // which shows that nothing is lost or reordered at the start.
  EXPECT_EQ(bytes.substr(0, 17), "header\r\n0,.5\r\n1,.");
  EXPECT_EQ(bytes.substr(bytes.size() - 10), "49999,.5\r\n");

  WorkFile full;
  // Where /dev/full exists it opens normally and refuses the data with a disk-full error. Lines
  // may sit in the block before that, so the failure can show at a later endRecord() or at
  // close().
  if (full.create("/dev/full")) {
    for (int i = 0; i < 200000 && full.endRecord(); ++i) full.out().line("a record line that fills the block");
    EXPECT_FALSE(full.close());
    EXPECT_TRUE(full.failed());
    EXPECT_NE(full.failureText().find("/dev/full"), std::string::npos);
  }
  WorkFile nowhere;
  EXPECT_FALSE(nowhere.create(dir / "no such folder/QuartMax.tmp"));
  EXPECT_TRUE(nowhere.failed());
}

// A file of the user's (the data dump) is put in place only when it is closed with every
// line written: a disk that fills up, or a run that stops before its end, leaves the user's
// earlier file byte for byte and nothing beside it.  A device at the name takes the lines.
TEST(WorkFile, AFileOfTheUsersReplacesTheOldOneOnlyWhenWhole) {
  plat::testing::TempFolder dir("work_file");
  const std::string old = std::string(3000, 'o');
  const std::string path = dir.write("dump.txt", old);
  // Asks endRecord() before each line and stops at the first failure, so a failed file is not
  // filled further.
  const auto fill = [](WorkFile& f, int lines) {
    for (int i = 0; i < lines && f.endRecord(); ++i)
      f.out().line("a record line of the data dump, number " + std::to_string(i));
  };
  const auto onlyTheDump = [&] {
    EXPECT_EQ(plat::testing::namesHolding(dir.path(), ""), std::vector<std::string>{"dump.txt"});
  };
  {
    WorkFile stopped;  // a run that stops: the file is never closed
    ASSERT_TRUE(stopped.replace(path));
    fill(stopped, 60000);
    // Checked while the new lines are still pending, and again after the block, when the
    // destructor has dropped the unclosed file.
    EXPECT_EQ(dir.read("dump.txt"), old);
  }
  EXPECT_EQ(dir.read("dump.txt"), old);
  onlyTheDump();

  WorkFile full;
  ASSERT_TRUE(full.replace(path));
  {
    // The limit is 1048576 bytes, while 60000 lines come to about 2.7 million. It ends with this
    // block, before the old file is read back.
    plat::testing::FileSizeLimit limit(1 << 20);
    fill(full, 60000);  // more than the limit
    EXPECT_FALSE(full.close());
  }
  EXPECT_EQ(full.failureText(), "The work file " + path +
                                    " could not be written. The file is larger than the system lets a file grow. The "
                                    "analysis was stopped.");
  EXPECT_EQ(dir.read("dump.txt"), old);
  onlyTheDump();

  WorkFile whole;
  ASSERT_TRUE(whole.replace(path));
  fill(whole, 60000);
  ASSERT_TRUE(whole.close());
  EXPECT_EQ(whole.linesWritten(), 60000);
  const std::string written = dir.read("dump.txt");
  // The last line has 39 characters of text, 5 digits and 2 for the line end, 46 in all.
  EXPECT_EQ(written.substr(written.size() - 46), "a record line of the data dump, number 59999\r\n");
  onlyTheDump();

  WorkFile nowhere;
  EXPECT_FALSE(nowhere.replace(dir / "no such folder/dump.txt"));
  EXPECT_EQ(nowhere.failureText(), "The work file " + (dir / "no such folder/dump.txt") +
                                       " could not be written. The folder " + (dir / "no such folder") +
                                       " does not exist. The analysis was stopped.");
  if (std::filesystem::exists("/dev/full")) {
    WorkFile device;
    ASSERT_TRUE(device.replace("/dev/full"));
    fill(device, 60000);
    EXPECT_FALSE(device.close());
    EXPECT_EQ(device.failureText(), "The work file /dev/full could not be written. There is no room left on the disk. "
                                    "The analysis was stopped.");
    // Replacing by renaming would have put an ordinary file at the device's name; it must still be
    // a device.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  }
}

}  // namespace
}  // namespace tolv10
