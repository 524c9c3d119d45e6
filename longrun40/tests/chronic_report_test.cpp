// The chronic analysis report: golden files for the six endpoint layouts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "longrun40/core/chronic_report.h"
#include "longrun40/core/exposure.h"
#include "longrun40/core/residue_reader.h"
#include "longrun40/tests/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/textio.h"

namespace longrun40 {
namespace {

using test::TempDir;

// Checks the chronic report from two sides. The layout tests hand a made-up state straight to the
// text writers, under a fixed clock, and compare the output with golden files or short pieces of
// text. The other tests run a small suite in a temporary folder: load, read the residue file, set
// the endpoint, write the report, then look at the outcome, the messages and the files. Where a
// run has to stop, chrntemp.txt holds a known text beforehand, so an overwritten report would
// show.
std::string goldenPath(const std::string& name) { return std::string(SUITE_SOURCE_DIR) + "/longrun40/tests/data/" + name; }

// Compares with a golden file; UPDATE_GOLDEN=1 rewrites it instead.
void expectGolden(const std::string& name, const std::string& actual) {
  if (std::getenv("UPDATE_GOLDEN")) {
    plat::writeFileAtomic(goldenPath(name), actual);
    return;
  }
  std::string expected;
  // ASSERT_TRUE leaves only this function when the file cannot be read; the calling test goes on,
  // so GoldenLayouts still checks its line count.
  ASSERT_TRUE(plat::readWholeFile(goldenPath(name), expected)) << name;
  EXPECT_EQ(actual, expected) << name;
}

// Bound to a scope so that the real clock comes back even when an ASSERT ends the test early. The
// time and the last number belong together: 14 * 3600 + 5 * 60 + 6 = 50706.
struct FixedClock {
  FixedClock() { plat::fixClock(plat::ClockReading{2024, 3, 9, 14, 5, 6, 50706}); }
  ~FixedClock() { plat::unfixClock(); }
};

// A state with eight subpopulations and exposures chosen for the layout rules: no
// exposure, a margin of exposure beyond 1,000,000, a PAD, a long label.
ChronicState reportState(const std::string& code) {
  ChronicState s;
  s.ProgramVersion = "4.01";
  s.RacFFVersion = "05-10-c";
  s.ConsumptionDatabase = 2;
  s.SetupCompanyName = "Test Company";
  s.ChemicalName = "Examplafen";
  s.ResidueFileName = "C:\\RES\\EXAMPLE.R10";
  s.SaveStamp = "09-26-2014/15:45:27";
  s.RunComment = "Tolerance-level residues";
  s.EndpointCode = code;
  // The letters of the code pick the endpoint values: "NR" gets a NOEL of 1 and an RfD of .01, "P"
  // the RfD alone, "Q" neither, only EndpointQStar.
  s.EndpointNoel = (code.find('N') != std::string::npos) ? 1.f : 0.f;
  s.EndpointRfd = (code == "R" || code == "P" || code == "NR" || code == "NP") ? .01f : 0.f;
  s.EndpointQStar = code == "Q" ? .5f : 0.f;
  // Positions run from 1, so each list below has nine entries for a count of eight, and entry 0 is
  // filler.
  s.SubpopulationCount = 8;
  s.SubpopulationLabels = {"",           "U.S. Population", "All infants (< 1 year)", "Children 1-2 yrs",
                           "Children 3-5 yrs", "Children 6-12 yrs", "Youth 13-19 yrs",
                           "Females 13-49 yrs", "Adults 50-99 yrs of age, both sexes, all regions"};
  s.DisplayOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  s.PadValues.assign(9, 0.f);
  s.PadValues[7] = .005f;
  // With a NOEL of 1 the exposure 5e-7 at position 3 gives a margin of 1 / 5e-7 = 2,000,000, and
  // position 2 has no exposure at all.
  s.SubpopulationExposure = {0, .0012345f, 0, 5e-7f, .25f, 12.5f, .0000123f, 1.5e-4f, .0031f};
  return s;
}

TEST(ChronicReport, GoldenLayouts) {
  FixedClock clock;
  const std::pair<const char*, int> cases[] = {{"R", 27}, {"P", 28}, {"N", 27}, {"NR", 28}, {"NP", 29}, {"Q", 27}};
  for (const auto& [code, lines] : cases) {
    SCOPED_TRACE(code);
    // Each code needs a new state, because writing a report changes it: a second report from the
    // same state starts with fewer empty lines.
    ChronicState s = reportState(code);
    plat::PrintWriter out;
    WriteChronicReportText(s, out);
    expectGolden(std::string("chronic_") + code + ".txt", out.contents());
    EXPECT_EQ(s.ReportLineCount, lines);
  }
}

TEST(ChronicReport, SecondReportStartsWithOneEmptyLine) {
  FixedClock clock;
  ChronicState s = reportState("R");
  plat::PrintWriter first, second;
  WriteChronicReportText(s, first);
  WriteChronicReportText(s, second);
  // The two reports share a state but not a writer, so the difference is kept in the state. "Tes"
  // is the start of the company name.
  EXPECT_EQ(first.contents().substr(0, 7), "\r\n\r\nTes");
  EXPECT_EQ(second.contents().substr(0, 5), "\r\nTes");
}

TEST(ChronicReport, HeaderPadLineAndComment) {
  FixedClock clock;
  ChronicState s = reportState("NP");
  plat::PrintWriter out;
  // The header adds to this count and does not set it; starting from 1 shows the difference.
  int lines = 1;
  WriteChronicReportHeader(s, out, 1, lines, 7);
  const auto text = out.contents();
  EXPECT_NE(text.find("\r\nPop Adj dose (PAD, Chronic) = .005 mg/kg bw/day\r\nNOEL (Chronic) = 1 mg/kg bw/day\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("COMMENT 1: Tolerance-level residues"), std::string::npos);
  EXPECT_EQ(lines, 1 + 9);
  plat::PrintWriter later;
  lines = 1;
  WriteChronicReportHeader(s, later, 2, lines, 8);  // no PAD for 8: RfD line; no comment after page 1
  EXPECT_NE(later.contents().find("Reference dose (RfD, Chronic) = .01 mg/kg bw/day"), std::string::npos);
  EXPECT_EQ(later.contents().find("COMMENT"), std::string::npos);
  EXPECT_EQ(lines, 1 + 8);
}

// A whole chronic analysis on the small fixture: chrntemp.txt, the saved copy and the
// footnote of the rows without mean records.
TEST(ChronicReport, WritesTemporaryFileAndCopy) {
  TempDir dir;
  ChronicState s;
  plat::ScriptedUi ui;
  ASSERT_TRUE(test::LoadTiny(test::TinySuite::Default(2), dir, s, ui));
  // Commodity 3 comes first and so is row 1, which the mismatch below relies on. Food form 999 is
  // not one of commodity 2's and gives the footnote.
  dir.write("res/x.R10", test::R10File("05-10-cNH2", test::R10Commodity(3, "0801000000", 1.5f, 1, 1) +
                                                         test::R10Commodity(2, "0102000000", 0, 1, 1, {{999, 1}, {101, 0}, {110, 0}})));
  s.ResidueFileName = dir.file("res/x.R10");
  ASSERT_EQ(ReadChronicResidueFile(s, ui), 0);
  s.EndpointCode = "R";
  s.EndpointRfd = .01f;
  ui.clearCalls();

  EXPECT_EQ(WriteChronicReport(s, ui, ""), ChronicReportOutcome::Offer);
  ASSERT_EQ(ui.messages().size(), 1u);  // the list of rows without mean records
  const std::string report = dir.read("chrntemp.txt");
  EXPECT_NE(report.find(" Not included in the exposure (no usable mean consumption record):\r\n"
                        "   0102000000 Food, food form 999: not among the food forms of the commodity\r\n"),
            std::string::npos);

  ui.clearCalls();
  const std::string copy = dir.file("out.CH10");
  EXPECT_EQ(WriteChronicReport(s, ui, copy), ChronicReportOutcome::Saved);
  EXPECT_EQ(dir.read("out.CH10"), dir.read("chrntemp.txt"));
  auto m = ui.messages();
  // The list of rows without mean records comes again with this run, so the message on the copy is
  // the second.
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].title, "Chronic Analysis");
  EXPECT_EQ(m[1].text, "Chronic analysis completed. Press 'Show Last Chronic Rpt' to view report. \r\n"
                       "Chronic analysis report also saved as file " + copy);

  ui.clearCalls();
  const std::string bad = dir.file("no/such/folder/out.CH10");
  EXPECT_EQ(WriteChronicReport(s, ui, bad), ChronicReportOutcome::InvalidPath);
  m = ui.messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].title, "DREV-VEZE Chronic");
  EXPECT_EQ(m[1].text, "Report file name (or path\\filename) " + bad +
                           " is invalid. Specifiy a valid filename or path\\filename.\r\nThe folder " +
                           dir.file("no/such/folder") + " does not exist.");

  // A mismatch writes nothing.
  ui.clearCalls();
  // Row 1 no longer agrees with its mean record. The code is put back before the next step, which
  // leaves the cut file as the only cause of that stop.
  s.Residue.ResidueCommodityCode[1] = "0801000009";
  dir.write("chrntemp.txt", "previous");
  EXPECT_EQ(WriteChronicReport(s, ui, ""), ChronicReportOutcome::Stopped);
  EXPECT_EQ(dir.read("chrntemp.txt"), "previous");

  // So does a commodity mean file cut before the record of commodity 3: its exposure
  // would be missing from every figure.
  s.Residue.ResidueCommodityCode[1] = "0801000000";
  ui.clearCalls();
  // A record takes 110 bytes, so 220 bytes keep records 1 and 2 and cut off all of record 3.
  dir.write("meancom.dat", dir.read("meancom.dat").substr(0, 110 * 2));
  EXPECT_EQ(WriteChronicReport(s, ui, ""), ChronicReportOutcome::Stopped);
  EXPECT_EQ(dir.read("chrntemp.txt"), "previous");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text, "The mean consumption file meancom.dat is damaged: it holds 2 records, fewer than "
                                    "the 3 this residue file needs. Can't continue.");
}

// A whole chronic analysis over a commodity mean file whose record for the residue file's
// commodity holds a negative consumption: no report, one message naming the file and the
// record, where the report would have shown a lowered exposure.
TEST(ChronicReport, ANegativeConsumptionWritesNoReport) {
  TempDir dir;
  ChronicState s;
  plat::ScriptedUi ui;
  ASSERT_TRUE(test::LoadTiny(test::TinySuite::Default(2), dir, s, ui));
  dir.write("res/x.R10", test::R10File("05-10-cNH2", test::R10Commodity(3, "0801000000", 1.5f, 1, 1)));
  s.ResidueFileName = dir.file("res/x.R10");
  ASSERT_EQ(ReadChronicResidueFile(s, ui), 0);
  s.EndpointCode = "R";
  s.EndpointRfd = .01f;
  ui.clearCalls();
  ASSERT_EQ(WriteChronicReport(s, ui, ""), ChronicReportOutcome::Offer);
  ASSERT_TRUE(ui.messages().empty());

  std::string means = dir.read("meancom.dat");
  const float negative = -2.0f;
  // Record 3 starts at byte 220 and its first consumption at 220 + 14 = 234. The four bytes are
  // overwritten in place, so the file keeps its length and record count.
  std::memcpy(&means[110 * 2 + 14], &negative, 4);  // record 3, column 1
  dir.write("meancom.dat", means);
  dir.write("chrntemp.txt", "previous");
  EXPECT_EQ(WriteChronicReport(s, ui, ""), ChronicReportOutcome::Stopped);
  EXPECT_EQ(dir.read("chrntemp.txt"), "previous");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text, "File meancom.dat holds the negative value -2 at record 3, column 1, where only "
                                    "mean consumptions of 0 or more can stand. Restore the shipped mean consumption "
                                    "file. Can't continue.");
}

}  // namespace
}  // namespace longrun40
