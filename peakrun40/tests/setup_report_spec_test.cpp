// The report specification file AcutSpec.txt: its print-zone layout, reading, the
// launch's check of the percentile indices.
#include <gtest/gtest.h>

#include "peakrun40/core/acute_report_spec.h"
#include "peakrun40/tests/window_test_support.h"

namespace {

using acutewin::Folder;
using peakrun40::AcuteRunState;

TEST(AcuteSpecFile, WritesThreeLinesInPrintZones) {
  AcuteRunState s;
  s.SpecUsers = s.SpecPerCapita = s.SpecHeaderAll = 1;
  s.SpecMinPerc = 0.05f;
  s.SpecSumPerc = {1, 3, 6};
  EXPECT_EQ(peakrun40::AcuteSpecText(s),
            " 1             1             1 \r\n"
            " .05 \r\n"
            " 1             3             6 \r\n");
}

TEST(AcuteSpecFile, RoundTripsAndReportsMissingOrUnreadableFiles) {
  Folder d;
  AcuteRunState s;
  s.ProgramFolder = d.path();
  EXPECT_EQ(peakrun40::ReadAcuteSpecFile(s), peakrun40::SpecRead::Missing);
  s.SpecUsers = 0;
  s.SpecPerCapita = 1;
  s.SpecHeaderAll = 0;
  s.SpecMinPerc = 0.5f;
  s.SpecSumPerc = {0, 4, 5};
  ASSERT_TRUE(peakrun40::WriteAcuteSpecFile(s));
  AcuteRunState r;
  r.ProgramFolder = d.path();
  ASSERT_EQ(peakrun40::ReadAcuteSpecFile(r), peakrun40::SpecRead::Ok);
  EXPECT_EQ(r.SpecPerCapita, 1);
  EXPECT_EQ(r.SpecUsers, 0);
  EXPECT_FLOAT_EQ(r.SpecMinPerc, 0.5f);
  EXPECT_EQ(r.SpecSumPerc, (std::array<int16_t, 3>{0, 4, 5}));

  // Any form that reads as the same numbers; a word where a number is due is unreadable,
  // and what was read before it stays.
  d.write("AcutSpec.txt", "1,0,1\r\n.1\r\n2,3,4\r\n");
  ASSERT_EQ(peakrun40::ReadAcuteSpecFile(r), peakrun40::SpecRead::Ok);
  EXPECT_EQ(r.SpecSumPerc, (std::array<int16_t, 3>{2, 3, 4}));
  d.write("AcutSpec.txt", " 0  0  0 \r\n x \r\n");
  EXPECT_EQ(peakrun40::ReadAcuteSpecFile(r), peakrun40::SpecRead::Unreadable);
  EXPECT_EQ(r.SpecUsers, 0);
}

TEST(AcuteSpecFile, LaunchRefusesMissingUnreadableAndBadPercentiles) {
  struct Case {
    const char* file;    // nullptr: no file
    const char* text;    // expected message start; nullptr: accepted
    const char* reason;  // the line named after it; nullptr: none
  };
  const char* const unreadable =
      "Unexected problem trying to open file 'AcutSpec.txt' which contains the custom report specifications.";
  const Case cases[] = {
      {nullptr, "You cannot start the Acute Analysis until you have used the 'Set Report Specs' menu item", nullptr},
      {"1 1\r\n", unreadable, "Line 1 does not read as 3 whole numbers."},
      {" 1  1  1 \r\n 0 \r\n 1  3  6 \r\n", nullptr, nullptr},
      {" 1  1  1 \r\n 0 \r\n 3  3  6 \r\n", "The report specifications in file 'AcutSpec.txt'", nullptr},
      {" 1  1  1 \r\n 0 \r\n 6  3  1 \r\n", "The report specifications in file 'AcutSpec.txt'", nullptr},
      {" 1  1  1 \r\n 0 \r\n 1  3  7 \r\n", "The report specifications in file 'AcutSpec.txt'", nullptr},
      {" 1  1  1 \r\n 0 \r\n-1  3  6 \r\n", "The report specifications in file 'AcutSpec.txt'", nullptr},
      // A number written with a decimal comma reads as two: the line that holds it is named,
      // not the percentiles that its second half pushed out of place.
      {" 1             1             1 \r\n 0,05 \r\n 1             3             6 \r\n", unreadable,
       "Line 2 holds a decimal comma (0,05): numbers are written with a point."},
      {" 1  1  1 \r\n .05 \r\n 1  3,5  6 \r\n", unreadable,
       "Line 3 holds a decimal comma (3,5): numbers are written with a point."},
      {" 1  1  1 \r\n .05 \r\n", unreadable, "Line 3 does not read as 3 whole numbers."},
      // A comma between digits that split no number is no decimal comma: numbers divided by
      // commas alone, one of them too large; a note after the numbers.
      {" 1,1,70000 \r\n .05 \r\n 1  3  6 \r\n", unreadable, "Line 1 does not read as 3 whole numbers."},
      {" 1  1  1 \r\n .05 \r\n 1  3  6  (was 1,3,5) \r\n", unreadable, "Line 3 does not read as 3 whole numbers."},
      {" 1  1  1  1 \r\n .05 \r\n 1  3  6 \r\n", unreadable, "Line 1 does not read as 3 whole numbers."},
  };
  for (const Case& c : cases) {
    Folder d;
    if (c.file) d.write("AcutSpec.txt", c.file);
    AcuteRunState s;
    s.ProgramFolder = d.path();
    plat::ScriptedUi ui;
    EXPECT_EQ(peakrun40::LoadSpecForLaunch(s, ui), c.text == nullptr) << (c.file ? c.file : "none");
    if (c.text) {
      ASSERT_EQ(ui.messages().size(), 1u);
      const std::string shown = ui.messages()[0].text;
      EXPECT_EQ(shown.rfind(c.text, 0), 0u) << shown;
      EXPECT_EQ(ui.messages()[0].title, "Run DREV Acute Analysis");
      if (c.reason) {
        EXPECT_EQ(shown, std::string(c.text) + "\r\n\r\n" + c.reason);
      }
    }
  }
}

}  // namespace
