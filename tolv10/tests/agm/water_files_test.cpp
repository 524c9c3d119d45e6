// Daily water residue series: the check, the conversion into a .PE1 / .PE2 pair, the
// header reader and the summary.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "testing/file_size_limit.h"
#include "testing/guarded_run.h"
#include "testing/temp_dir.h"
#include "tolv10/core/agm/water_files.h"

namespace tolv10 {
namespace {

using plat::testing::TempFolder;

constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A series of the years given: the amount of day d of the k-th year is k * 1000 + d
// (thousandths), so every record names its day.  leapLines: write each 29 February.
std::string series(int first, int last, bool leapLines = false) {
  std::string out;
  for (int y = first; y <= last; ++y) {
    int d = 0;
    for (int m = 1; m <= 12; ++m) {
      const int n = kDays[m] + (m == 2 && leapLines && y % 4 == 0 ? 1 : 0);
      for (int day = 1; day <= n; ++day) {
        const bool leapDay = m == 2 && day == 29;
        if (!leapDay) ++d;
        out += std::to_string(m) + "/" + std::to_string(day) + "/" + std::to_string(y) + ", " +
               (leapDay ? "99" : plat::plainForm(static_cast<double>((y - first + 1) * 1000 + d) / 1000)) + "\r\n";
      }
    }
  }
  return out;
}

// The series with each date's parts in another order: "dmy" writes 31/12/2001, "ymd"
// 2001/12/31.
std::string reordered(const std::string& text, const std::string& order) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at), comma = text.find(',', at);
    const std::string date = text.substr(at, comma - at);
    const std::size_t a = date.find('/'), b = date.find('/', a + 1);
    const std::string m = date.substr(0, a), d = date.substr(a + 1, b - a - 1), y = date.substr(b + 1);
    out += (order == "dmy" ? d + "/" + m + "/" + y : y + "/" + m + "/" + d) + text.substr(comma, end + 2 - comma);
    at = end + 2;
  }
  return out;
}

float amountOf(int k, int d) { return static_cast<float>(static_cast<double>(k * 1000 + d) / 1000); }

struct WaterFixture : ::testing::Test {
  TempFolder dir{"tolv10"};
  plat::ScriptedUi ui;
  PrzmYears years;
  int leap = 0;

  int check(const std::string& text) {
    int status = 0;
    ReadPrzmExamsCsv(dir.write("s.csv", text), 1, leap, status, years, nullptr, ui);
    return status;
  }
  int convert(const std::string& doc = "") {
    int status = 0;
    WritePe1Header(dir / "s.csv", dir / "out.PE1", dir / "out.PE2", years, doc, status, ui);
    return status;
  }
  std::string bytes(const std::string& name) {
    std::string b;
    plat::readWholeFile(dir / name, b);
    return b;
  }
  float record(long n) {
    plat::RecordFile f;
    f.open(dir / "out.PE2", 4);
    plat::RecordBuffer r(4);
    f.read(n, r);
    return r.f32(0);
  }
};

TEST_F(WaterFixture, AOneYearSeriesChecksAndConverts) {
  ASSERT_EQ(check(series(2001, 2001)), 0) << ui.lastMessage()->text;
  EXPECT_EQ(years.first, 2001);
  EXPECT_EQ(years.last, 2001);
  EXPECT_EQ(years.count(), 1);
  EXPECT_EQ(leap, 0);
  ASSERT_EQ(convert(), 0);
  const std::string plain = bytes("out.PE2");
  EXPECT_EQ(plain.size(), 1460u);
  EXPECT_EQ(record(1), amountOf(1, 1));
  EXPECT_EQ(record(59), amountOf(1, 59));
  EXPECT_EQ(record(365), amountOf(1, 365));

  // A series saved with a byte order mark starts at 01/01 all the same.
  ASSERT_EQ(check(std::string(plat::kByteOrderMark) + series(2001, 2001)), 0) << ui.lastMessage()->text;
  EXPECT_EQ(years.first, 2001);
  ASSERT_EQ(convert(), 0);
  EXPECT_EQ(bytes("out.PE2"), plain);

  // Dates that a spreadsheet wrote with their time of day are the same days.
  for (const char* time : {" 0:00", " 12:00:00", " 9:05 AM", " 0:00:00.000", " 12:30:05.5 PM"}) {
    ASSERT_EQ(check(plat::replaceAll(series(2001, 2001), "/2001,", std::string("/2001") + time + ",")), 0)
        << time << ": " << ui.lastMessage()->text;
    ASSERT_EQ(convert(), 0);
    EXPECT_EQ(bytes("out.PE2"), plain) << time;
    // Also with the amount right after the dividing comma.
    ASSERT_EQ(check(plat::replaceAll(series(2001, 2001), "/2001, ", std::string("/2001") + time + ",")), 0)
        << time << ": " << ui.lastMessage()->text;
    ASSERT_EQ(convert(), 0);
    EXPECT_EQ(bytes("out.PE2"), plain) << time;
  }

  // A 29 February line anywhere, even with a negative amount, is skipped.
  for (const std::string& at : {std::string("2/28/2001, 1.059\r\n"), std::string("1/1/2001, 1.001\r\n"),
                                std::string("12/31/2001, 1.365\r\n")}) {
    std::string text = series(2001, 2001);
    const std::size_t pos = text.find(at) + at.size();
    text.insert(pos, "2/29/2001, -5\r\n");
    ASSERT_EQ(check(text), 0) << at << ": " << ui.lastMessage()->text;
    EXPECT_EQ(leap, -1);
    ASSERT_EQ(convert(), 0);
    EXPECT_EQ(bytes("out.PE2"), plain) << at;
  }
}

TEST_F(WaterFixture, ALeapYearKeeps365RecordsWithOrWithoutItsLeapLine) {
  for (bool leapLines : {false, true}) {
    ASSERT_EQ(check(series(1999, 2001, leapLines)), 0) << ui.lastMessage()->text;
    EXPECT_EQ(leap, leapLines ? -1 : 0);
    ASSERT_EQ(convert(), 0);
    EXPECT_EQ(bytes("out.PE2").size(), 3u * 1460u);
    // Record 60 of 2000 (the second year) holds 1 March.
    EXPECT_EQ(record(365 + 60), amountOf(2, 60));
    for (int k = 1; k <= 3; ++k)
      for (int d : {1, 59, 60, 365}) EXPECT_EQ(record((k - 1) * 365 + d), amountOf(k, d)) << k << " " << d;
  }
}

TEST_F(WaterFixture, TwoDigitYears) {
  ASSERT_EQ(check("1/1/90, 1\r\n" + series(1990, 1990).substr(series(1990, 1990).find("\r\n") + 2)), 0);
  EXPECT_EQ(years.first, 1990);
  ASSERT_EQ(check("1/1/05, 1\r\n" + series(2005, 2005).substr(series(2005, 2005).find("\r\n") + 2)), 0);
  EXPECT_EQ(years.first, 2005);
}

const std::string kOneAmount = "Each line holds a date (MM/DD/YYYY), a comma and one amount.";

struct Refusal {
  const char* name;
  std::string text;
  std::string message;  // "@" stands for the path
  std::string title = "Reading Tier 5 Residue file";
};

std::string replacedOnce(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(WaterFixture, RefusalsNameTheirFault) {
  const std::string two = series(2001, 2002);
  const std::vector<Refusal> cases = {
      {"first date without slashes", "01-01-2001, 1\r\n" + series(2001, 2001),
       "Date format in @ is incorrect. Correct format is 'MM/DD/YYYY' (line 1: 01-01-2001, 1). " + kOneAmount},
      {"first date not 1/1", series(2001, 2001).substr(series(2001, 2001).find("\r\n") + 2),
       "Error in file @. First day must be 01/01/xxxx"},
      {"first year 2030", "1/1/30, 1\r\n12/31/30, 1\r\n", "Error in file @. First year must be between 1900 and 2012."},
      {"last date not 12/31", replacedOnce(series(2001, 2001), "12/31/2001, 1.365\r\n", ""),
       "Error in file @. Last day must be 12/31/xxxx"},
      {"last year 2013", series(2012, 2013), "Error in file @. Last year (2013) cannot be great than 2012"},
      {"last year below the first", "1/1/2001, 1\r\n12/31/2000, 1\r\n",
       "Error in file @. Last year (2000) must be greater than or equal to first year (2001) "},
      {"a missing 15 July", replacedOnce(two, "7/15/2002, 2.196\r\n", ""),
       "Error reading file @. MM/DD/YY out of sequence at 7/15/2002."},
      {"15 July given twice", replacedOnce(two, "7/15/2002, 2.196\r\n", "7/15/2002, 2.196\r\n7/15/2002, 9\r\n"),
       "Error reading file @. MM/DD/YY out of sequence at 7/16/2002."},
      {"a negative amount", replacedOnce(two, "4/3/2001, 1.093", "4/3/2001, -0.5"),
       "Residue amounts cannot be negative (found -.5 on 4/3/2001)."},
      {"a later line without its slashes", replacedOnce(two, "5/5/2001,", "5-5-2001,"),
       "Date format in @ is incorrect. Correct format is 'MM/DD/YYYY' (line 125: 5-5-2001, 1.125). " + kOneAmount},
      {"a date part beyond 16 bits", replacedOnce(two, "5/5/2001,", "5/5/99999,"),
       "Date format in @ is incorrect. Correct format is 'MM/DD/YYYY' (line 125: 5/5/99999, 1.125). " + kOneAmount},
      {"a text for an amount", replacedOnce(two, "5/5/2001, 1.125", "5/5/2001, abc"),
       "Problem reading data from @ (line 125: 5/5/2001, abc). " + kOneAmount, "Tier 5 Conversion"},
      {"an empty file", "", "Problem reading first line of data from @", "Tier 5 Conversion"},
      // Dates whose parts stand in another order: the line and the order named.
      {"dates written year first", reordered(series(2001, 2001), "ymd"),
       "Error in file @. First day must be 01/01/xxxx (line 1: 2001/1/1, 1.001). Its date is written year first "
       "(YYYY/MM/DD): dates are written month first, MM/DD/YYYY."},
      {"dates written day first", reordered(series(2001, 2001), "dmy"),
       "Error in file @. Last day must be 12/31/xxxx (line 365: 31/12/2001, 1.365). Its date is written day first "
       "(DD/MM/YYYY): dates are written month first, MM/DD/YYYY."},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    ui = plat::ScriptedUi{};
    EXPECT_EQ(check(c.text), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    std::string expected = c.message;
    if (const std::size_t at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, dir / "s.csv");
    EXPECT_EQ(ui.lastMessage()->text, expected);
    EXPECT_EQ(ui.lastMessage()->title, c.title);
  }
  ui = plat::ScriptedUi{};
  int status = 0;
  ReadPrzmExamsCsv(dir / "none.csv", 1, leap, status, years, nullptr, ui);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ui.lastMessage()->text, "Could not open " + dir / "none.csv");
}

// A series saved where numbers take a decimal comma, or a line that is not a date and one
// amount: refused naming the line as written and what is wrong with it, never read as
// another number (0,024 read as 24).
TEST_F(WaterFixture, ALineThatIsNotADateAndOneAmountIsRefusedNamingIt) {
  const std::string two = series(2001, 2002);
  // The whole series as a spreadsheet writes it with a semicolon between the items.
  std::string semicolons = plat::replaceAll(plat::replaceAll(two, ", ", ";"), ".", ",");
  const std::vector<Refusal> cases = {
      {"a series of semicolons and decimal commas", semicolons,
       "Date format in @ is incorrect. Correct format is 'MM/DD/YYYY' (line 1: 1/1/2001;1,001). Line 1 holds a "
       "decimal comma (1,001): numbers are written with a point."},
      {"one decimal comma in a sound series", replacedOnce(two, "4/10/2001, 1.1", "04/10/2001, 0,026"),
       "Problem reading data from @ (line 100: 04/10/2001, 0,026). Line 100 holds a decimal comma (0,026): numbers "
       "are written with a point.",
       "Tier 5 Conversion"},
      {"a decimal comma after a date written without blanks", replacedOnce(two, "4/10/2001, 1.1", "4/10/2001,0,026"),
       "Problem reading data from @ (line 100: 4/10/2001,0,026). Line 100 holds a decimal comma (0,026): numbers are "
       "written with a point.",
       "Tier 5 Conversion"},
      {"a decimal comma on the first line", replacedOnce(two, "1/1/2001, 1.001", "1/1/2001, 1,001"),
       "Problem reading first line of data from @ (line 1: 1/1/2001, 1,001). Line 1 holds a decimal comma (1,001): "
       "numbers are written with a point.",
       "Tier 5 Conversion"},
      {"a decimal comma on the last line", replacedOnce(two, "12/31/2002, 2.365", "12/31/2002, 2,365"),
       "Problem reading data from @ (line 730: 12/31/2002, 2,365). Line 730 holds a decimal comma (2,365): numbers "
       "are written with a point.",
       "Tier 5 Conversion"},
      {"two amounts", replacedOnce(two, "5/5/2001, 1.125", "5/5/2001, 1.125, 3"),
       "Problem reading data from @ (line 125: 5/5/2001, 1.125, 3). " + kOneAmount, "Tier 5 Conversion"},
      {"an empty amount", replacedOnce(two, "5/5/2001, 1.125", "5/5/2001,,"),
       "Problem reading data from @ (line 125: 5/5/2001,,). " + kOneAmount, "Tier 5 Conversion"},
      {"no amount", replacedOnce(two, "5/5/2001, 1.125", "5/5/2001"),
       "Problem reading data from @ (line 125: 5/5/2001). " + kOneAmount, "Tier 5 Conversion"},
      {"an empty line", replacedOnce(two, "5/5/2001, 1.125\r\n", "5/5/2001, 1.125\r\n\r\n"),
       "Problem reading data from @ (line 126: ). " + kOneAmount, "Tier 5 Conversion"},
      {"a year with more after it", replacedOnce(two, "5/5/2001,", "5/5/2001 noon,"),
       "Date format in @ is incorrect. Correct format is 'MM/DD/YYYY' (line 125: 5/5/2001 noon, 1.125). " +
           kOneAmount},
      {"a time of day whose seconds hold a decimal comma", replacedOnce(two, "5/5/2001,", "5/5/2001 0:00:00,000,"),
       "Problem reading data from @ (line 125: 5/5/2001 0:00:00,000, 1.125). Line 125 holds a decimal comma (00,000): "
       "numbers are written with a point.",
       "Tier 5 Conversion"},
      {"a time of day with a fraction cut short", replacedOnce(two, "5/5/2001,", "5/5/2001 0:00:00.,"),
       "Date format in @ is incorrect. Correct format is 'MM/DD/YYYY' (line 125: 5/5/2001 0:00:00., 1.125). " +
           kOneAmount},
      {"a year with a time and more after it", replacedOnce(two, "5/5/2001,", "5/5/2001 12:00;0,"),
       "Date format in @ is incorrect. Correct format is 'MM/DD/YYYY' (line 125: 5/5/2001 12:00;0, 1.125). " +
           kOneAmount},
      // The comma after seconds that hold their fraction divides the items: the decimal comma
      // is the amount's.
      {"a time with its fraction, then an amount with a decimal comma",
       replacedOnce(two, "1/5/2001, 1.005", "1/5/2001 0:00:00.000,0,5"),
       "Problem reading data from @ (line 5: 1/5/2001 0:00:00.000,0,5). Line 5 holds a decimal comma (0,5): numbers "
       "are written with a point.",
       "Tier 5 Conversion"},
      {"the same with a blank after the dividing comma", replacedOnce(two, "1/5/2001, 1.005", "1/5/2001 0:00:00.000, 0,5"),
       "Problem reading data from @ (line 5: 1/5/2001 0:00:00.000, 0,5). Line 5 holds a decimal comma (0,5): numbers "
       "are written with a point.",
       "Tier 5 Conversion"},
      {"a time of the afternoon with its fraction, then a decimal comma",
       replacedOnce(two, "5/5/2001, 1.125", "5/5/2001 12:30:05.5 PM,1,125"),
       "Problem reading data from @ (line 125: 5/5/2001 12:30:05.5 PM,1,125). Line 125 holds a decimal comma (1,125): "
       "numbers are written with a point.",
       "Tier 5 Conversion"},
      // After a time of hours and minutes, or a date of another form, the comma divides the
      // items: the decimal comma is the amount's.
      {"a time without seconds, then an amount with a decimal comma",
       replacedOnce(two, "1/5/2001, 1.005", "1/5/2001 0:00,0,5"),
       "Problem reading data from @ (line 5: 1/5/2001 0:00,0,5). Line 5 holds a decimal comma (0,5): numbers are "
       "written with a point.",
       "Tier 5 Conversion"},
      {"a date written with the month's name, then an amount with a decimal comma",
       replacedOnce(two, "1/5/2001, 1.005", "5 Jan 2001,0,5"),
       "Problem reading data from @ (line 5: 5 Jan 2001,0,5). Line 5 holds a decimal comma (0,5): numbers are "
       "written with a point.",
       "Tier 5 Conversion"},
      {"a time with its fraction and two amounts", replacedOnce(two, "5/5/2001, 1.125", "5/5/2001 0:00:00.000,1.125,3"),
       "Problem reading data from @ (line 125: 5/5/2001 0:00:00.000,1.125,3). " + kOneAmount, "Tier 5 Conversion"},
      // Dates of another form are refused for their form; a comma that divides the items is
      // no decimal comma.
      {"dates written year first with a time", replacedOnce(two, "1/1/2001, ", "2001-01-01 00:00:00.000,"),
       "Date format in @ is incorrect. Correct format is 'MM/DD/YYYY' (line 1: 2001-01-01 00:00:00.000,1.001). " +
           kOneAmount},
      {"dates written year first with a time and a decimal comma",
       replacedOnce(two, "1/1/2001, 1.001", "2001-01-01 00:00:00.000,1,001"),
       "Problem reading first line of data from @ (line 1: 2001-01-01 00:00:00.000,1,001). Line 1 holds a decimal comma "
       "(1,001): numbers are written with a point.",
       "Tier 5 Conversion"},
      {"dates written year first", replacedOnce(two, "1/1/2001, 1.001", "2001-01-01,1.001"),
       "Date format in @ is incorrect. Correct format is 'MM/DD/YYYY' (line 1: 2001-01-01,1.001). " + kOneAmount},
      {"dates written year first and a decimal comma", replacedOnce(two, "1/1/2001, 1.001", "2001-01-01,1,001"),
       "Problem reading first line of data from @ (line 1: 2001-01-01,1,001). Line 1 holds a decimal comma (1,001): "
       "numbers are written with a point.",
       "Tier 5 Conversion"},
      {"a later line written year first", replacedOnce(two, "5/5/2001, 1.125", "2001-05-05 00:00:00.000,1.125"),
       "Date format in @ is incorrect. Correct format is 'MM/DD/YYYY' (line 125: 2001-05-05 00:00:00.000,1.125). " +
           kOneAmount},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    ui = plat::ScriptedUi{};
    years = {};
    EXPECT_EQ(check(c.text), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->text, plat::replaceAll(c.message, "@", dir / "s.csv"));
    EXPECT_EQ(ui.lastMessage()->title, c.title);
  }

  // A series that changed to hold one after its check: the conversion refuses it naming the
  // line, and the pair written before stays.
  ASSERT_EQ(check(two), 0);
  ASSERT_EQ(convert(), 0);
  const std::string pe1 = bytes("out.PE1"), pe2 = bytes("out.PE2");
  dir.write("s.csv", replacedOnce(two, "7/15/2002, 2.196", "7/15/2002, 2,196"));
  EXPECT_EQ(convert("new"), 1);
  EXPECT_EQ(ui.lastMessage()->text, "Problem reading data from " + dir / "s.csv" +
                                        " (line 561: 7/15/2002, 2,196). Line 561 holds a decimal comma (2,196): "
                                        "numbers are written with a point.");
  EXPECT_EQ(bytes("out.PE1"), pe1);
  EXPECT_EQ(bytes("out.PE2"), pe2);
}

// The pair is replaced whole or not at all, whatever stands at its names: a folder, a
// device that fails or a pipe that no program reads leaves the earlier pair as it was, and
// the message says so; no such save waits for ever.  /dev/null at the header's name takes
// the header while the values are saved.
TEST_F(WaterFixture, ThePairIsReplacedWholeOrNotAtAll) {
  ASSERT_EQ(check(series(2001, 2002)), 0);
  ASSERT_EQ(convert("old"), 0);
  const std::string pe1 = bytes("out.PE1"), pe2 = bytes("out.PE2");
  const std::string earlierValues(pe2.size(), '\x01');
  const std::string head = dir / "out.PE1", values = dir / "out.PE2";
  struct Case {
    const char* name;
    std::function<void()> stand;  // what stands at a name before the save
    std::string why;              // "" when the pair is saved
  };
  const auto replaceBy = [](const std::string& name, const std::function<void(const std::string&)>& make) {
    std::filesystem::rename(name, name + ".kept");
    make(name);
  };
  const auto device = [](const char* dev) {
    return [dev](const std::string& name) { std::filesystem::create_symlink(dev, name); };
  };
  const auto pipe = [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); };
  const auto folder = [](const std::string& name) { std::filesystem::create_directory(name); };
  const std::vector<Case> cases = {
      {"a folder at the values' name", [&] { replaceBy(values, folder); }, values + " is a folder."},
      {"a pipe that no program reads at the values' name", [&] { replaceBy(values, pipe); },
       "No program reads from " + values + ", so nothing could be written to it."},
      {"a pipe that no program reads at the header's name", [&] { replaceBy(head, pipe); },
       "No program reads from " + head + ", so nothing could be written to it."},
      {"a full device at the header's name", [&] { replaceBy(head, device("/dev/full")); },
       "There is no room left on the disk."},
      {"/dev/null at the header's name", [&] { replaceBy(head, device("/dev/null")); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("out.PE1", pe1);
    dir.write("out.PE2", earlierValues);
    c.stand();
    const plat::testing::GuardedRun run = plat::testing::runGuarded([&](std::string& said) {
      ui = plat::ScriptedUi{};
      const int status = convert("new");
      said = ui.lastMessage() ? ui.lastMessage()->text : "";
      return status == 0;
    });
    ASSERT_TRUE(run.finished) << "the save waited " << run.seconds << " s (signal " << run.signal << ")";
    // What stood at the name goes; the earlier file comes back to be compared.
    for (const std::string& name : {head, values})
      if (std::filesystem::exists(name + ".kept")) {
        std::filesystem::remove(name);
        std::filesystem::rename(name + ".kept", name);
      }
    if (c.why.empty()) {
      EXPECT_TRUE(run.result) << run.said;
      EXPECT_EQ(bytes("out.PE2"), pe2);
      continue;
    }
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.said, "The water residue files " + head + " and " + values + " could not be written.\r\n" + c.why +
                            " Neither file was changed.");
    EXPECT_EQ(bytes("out.PE1"), pe1);
    EXPECT_EQ(bytes("out.PE2"), earlierValues);
    EXPECT_EQ(plat::testing::namesHolding(dir.path(), ""), (std::vector<std::string>{"out.PE1", "out.PE2", "s.csv"}));
  }
}

TEST_F(WaterFixture, TheHeaderHoldsSourceYearsStampAndDocumentation) {
  const plat::FixedClock clock({2011, 3, 14, 9, 5, 30});
  ASSERT_EQ(check(series(2001, 2001)), 0);
  years = {1990, 2010};  // the header writes the years it is given
  // Writing needs a series of those years.
  dir.write("s.csv", series(1990, 2010));
  ASSERT_EQ(convert("  Field \"3\"  "), 0);
  EXPECT_EQ(bytes("out.PE1"), dir / "s.csv" + "\r\n 1990          2010 \r\n03-14-2011/09:05:30\r\n\"Field '3'\"\r\n");
  Pe1Header h;
  ASSERT_TRUE(ReadPe1Header(dir / "out.PE1", h));
  EXPECT_EQ(h.source, dir / "s.csv");
  EXPECT_EQ(h.years.first, 1990);
  EXPECT_EQ(h.years.last, 2010);
  EXPECT_EQ(h.stamp, "03-14-2011/09:05:30");
  EXPECT_EQ(h.comment, "Field '3'");
}

TEST_F(WaterFixture, AFailedConversionLeavesTheOldPair) {
  ASSERT_EQ(check(series(2001, 2002)), 0);
  ASSERT_EQ(convert("old"), 0);
  const std::string pe1 = bytes("out.PE1"), pe2 = bytes("out.PE2");
  // The series changed after its check: a gap met while writing.
  dir.write("s.csv", replacedOnce(series(2001, 2002), "7/15/2002, 2.196\r\n", ""));
  EXPECT_EQ(convert("new"), 1);
  EXPECT_EQ(bytes("out.PE1"), pe1);
  EXPECT_EQ(bytes("out.PE2"), pe2);
  // A shorter series of the checked years is refused as well.
  dir.write("s.csv", series(2001, 2001));
  EXPECT_EQ(convert("new"), 1);
  EXPECT_EQ(bytes("out.PE2"), pe2);
  // A source path the header cannot carry.
  int status = 0;
  const std::string comma = dir.write("a,b.csv", series(2001, 2002));
  WritePe1Header(comma, dir / "c.PE1", dir / "c.PE2", years, "", status, ui);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(plat::fileExists(dir / "c.PE1"));
}

TEST_F(WaterFixture, SummaryListsTheSampleRecords) {
  ASSERT_EQ(check(series(2001, 2003)), 0);
  ASSERT_EQ(convert(), 0);
  std::string path = dir / "out";  // no extension: ".PE1" is appended
  ShowPrzmExamsSummary(path, dir.path(), ui);
  EXPECT_EQ(path, dir / "out.PE1");
  ASSERT_NE(ui.lastShownText(), nullptr);
  EXPECT_EQ(ui.lastShownText()->view.caption, "PRZM-EXAMS File Summary");
  EXPECT_TRUE(ui.lastShownText()->modal);
  const std::string expected = "\r\nOriginal File: " + dir / "s.csv" + "\r\nConverted Files: " + dir / "out.PE1" +
                               " and " + dir / "out.PE2" + "  Created: " + plat::fileDateText(dir / "out.PE1") +
                               "\r\nFirst year in file: 2001 \r\nLast year in file: 2003 \r\n"
                               "Total number of years in file:  3 \r\n\r\n\r\n"
                               "Sample of residue values read from processed file:\r\n"
                               "Jan 1, 2001 : 1.001 \r\nDec 31, 2001 : 1.365 \r\n"
                               "Jan 1, 2003 : 3.001 \r\nDec 31, 2003 : 3.365 \r\n";
  EXPECT_EQ(ui.lastShownText()->contents, expected);

  // One year: only the first two sample lines; a comment gets its line.
  ASSERT_EQ(check(series(2001, 2001)), 0);
  ASSERT_EQ(convert("site 3"), 0);
  path = dir / "out.PE1";
  ShowPrzmExamsSummary(path, dir.path(), ui);
  const std::string& one = ui.lastShownText()->contents;
  EXPECT_NE(one.find("\r\nComment: site 3\r\n\r\nSample"), std::string::npos);
  const std::string tail = "Jan 1, 2001 : 1.001 \r\nDec 31, 2001 : 1.365 \r\n";
  ASSERT_GE(one.size(), tail.size());
  EXPECT_EQ(one.substr(one.size() - tail.size()), tail);

  // A missing partner.
  std::remove((dir / "out.PE2").c_str());
  ShowPrzmExamsSummary(path, dir.path(), ui);
  EXPECT_EQ(ui.lastMessage()->text, "File " + dir / "out.PE2" + " is invalid or cannot be found.");
  EXPECT_EQ(ui.lastMessage()->title, "Advanced Water Module");
}

// A converted series reads back whole; a .PE2 missing, empty or cut is refused naming the
// file, the days its .PE1 needs and the days found, and one that is not a whole number of
// days (a byte short, stray bytes before or after) naming its length and the record length.
TEST_F(WaterFixture, TheSeriesMustHoldEveryDayOfItsYears) {
  ASSERT_EQ(check(series(2001, 2002)), 0) << ui.lastMessage()->text;
  ASSERT_EQ(convert(), 0);
  const std::string whole = bytes("out.PE2");
  const std::string tail = " Convert the PRZM-EXAMS series again or choose another water residue file. Can't continue.";
  // The series with record r holding v.
  const auto damaged = [&](long r, float v) {
    std::string b = whole;
    std::memcpy(b.data() + (r - 1) * 4, &v, 4);
    return b;
  };
  const std::string noResidue = ", where only water residues of 0 or more can stand." + tail;
  struct Case {
    const char* name;
    std::string bytes;  // the .PE2 ("missing" writes none)
    PrzmYears years;
    std::string fault;  // "" when the series is whole; "@" stands for the .PE2 path
  };
  const Case cases[] = {
      {"whole", whole, {2001, 2002}, ""},
      {"longer than its years", whole, {2001, 2001}, ""},
      {"missing", "", {2001, 2002}, "The years 2001 to 2002 of w.PE1 need 730 days of water residues, but the water "
                                    "residue file @ cannot be read (0 days found)." + tail},
      {"empty", "", {2001, 2002}, "The years 2001 to 2002 of w.PE1 need 730 days of water residues, but the water "
                                  "residue file @ holds 0." + tail},
      {"cut to its first year", whole.substr(0, 1460), {2001, 2002},
       "The years 2001 to 2002 of w.PE1 need 730 days of water residues, but the water residue file @ holds 365." + tail},
      // Not a whole number of days: a day cut short, or stray bytes that would shift every
      // day after them (however many days the file holds).
      {"one byte short", whole.substr(0, whole.size() - 1), {2001, 2002},
       "File @ is damaged: it is 2919 bytes long, not a whole number of records of 4 bytes." + tail},
      {"3 stray bytes before the first day", "ZZZ" + whole, {2001, 2002},
       "File @ is damaged: it is 2923 bytes long, not a whole number of records of 4 bytes." + tail},
      {"7 stray bytes after the last day", whole + "ZZZZZZZ", {2001, 2001},
       "File @ is damaged: it is 2927 bytes long, not a whole number of records of 4 bytes." + tail},
      {"one year", whole.substr(0, 4), {2001, 2001},
       "The year 2001 of w.PE1 needs 365 days of water residues, but the water residue file @ holds 1." + tail},
      // A day that is no residue of 0 or more: the record and its day named.
      {"a negative day", damaged(60, -0.25f), {2001, 2002}, "File @ holds the negative value -.25 at record 60 (3/1/2001)" + noResidue},
      {"a day that is not a number", damaged(730, std::numeric_limits<float>::quiet_NaN()), {2001, 2002},
       "File @ holds a value that is not a number at record 730 (12/31/2002)" + noResidue},
      {"an infinite day", damaged(1, -std::numeric_limits<float>::infinity()), {2001, 2001},
       "File @ holds an infinite value at record 1 (1/1/2001)" + noResidue},
      {"damage past the years", damaged(400, -1.0f), {2001, 2001}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / "w.PE2";
    std::remove(path.c_str());
    if (std::string(c.name) != "missing") dir.write("w.PE2", c.bytes);
    std::vector<float> values;
    std::string fault;
    const bool read = ReadWaterSeries(path, "w.PE1", c.years, values, fault);
    EXPECT_EQ(read, c.fault.empty());
    EXPECT_EQ(fault, plat::replaceAll(c.fault, "@", path));
    if (!read) {
      EXPECT_TRUE(values.empty());
      continue;
    }
    ASSERT_EQ(values.size(), 730u);
    EXPECT_EQ(values[0], amountOf(1, 1));
    EXPECT_EQ(values[729], amountOf(2, 365));
  }
  // The file is named as the disk spells it, whatever case the .PE1's partner name has.
  dir.write("w.PE2", damaged(2, -1.0f));
  std::vector<float> values;
  std::string fault;
  EXPECT_FALSE(ReadWaterSeries(dir / "W.pe2", "w.PE1", {2001, 2002}, values, fault));
  EXPECT_EQ(fault, "File " + dir / "w.PE2" + " holds the negative value -1 at record 2 (1/2/2001)" + noResidue);
}

TEST(WaterNames, ExtensionsAreTakenFromTheFileNamePart) {
  EXPECT_EQ(WithWaterExtension("/data/x.csv", "PE1"), "/data/x.PE1");
  EXPECT_EQ(WithWaterExtension("/data/x.y.csv", "PE1"), "/data/x.y.PE1");
  EXPECT_EQ(WithWaterExtension("/data/v1.2/out", "PE2"), "");
  EXPECT_EQ(WithWaterExtension("C:\\V1.2\\OUT.PE1", "PE2"), "C:\\V1.2\\OUT.PE2");
  EXPECT_EQ(PartnerOfPe1("/d/a.pe1"), "/d/a.PE2");
  EXPECT_EQ(PartnerOfPe1("a.b"), "");
}

}  // namespace
}  // namespace tolv10
