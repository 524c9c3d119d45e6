// The commodity contribution analysis on a small suite: golden report files for the
// task codes and endpoint codes, the critical values, the crop groups and the run's
// failures.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "longrun40/core/commodity_analysis.h"
#include "longrun40/core/exposure.h"
#include "longrun40/core/residue_reader.h"
#include "longrun40/core/support.h"
#include "longrun40/tests/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/textio.h"

namespace longrun40 {
namespace {

using test::R10Commodity;
using test::TempDir;
using test::TinyCommodity;

// The first eight crop groups of the 05-10 tables.
const char* kCropGroups =
    "\"First digit\", 3\r\n 0 ,\"Uncooked\"\r\n 1 ,\"Cooked\"\r\n 3 ,\"Dried\"\r\n"
    "\"Second digit\", 3\r\n 0 ,\"N/S\"\r\n 1 ,\"Fresh\"\r\n 2 ,\"Frozen\"\r\n"
    "\"Third digit\", 2\r\n 0 ,\"N/S\"\r\n 1 ,\"Juice\"\r\n"
    " 8 \r\n 1 , 1 ,\"95) Not in a crop group\"\r\n 2 , 1 ,\"1) Root and tuber vegetables\"\r\n"
    " 3 , 0 ,\"1A) Root vegetables\"\r\n 4 , 0 ,\"1B) Root vegetables except sugar beet\"\r\n"
    " 5 , 0 ,\"1C) Tuberous and corm vegetables\"\r\n 6 , 1 ,\"2) Leaves of root and tuber vegetables\"\r\n"
    " 7 , 1 ,\"3) Bulb vegetables\"\r\n 8 , 0 ,\"3A) Onion, bulb\"\r\n";

std::string tuberCode(int n) { return "01" + std::string(n < 10 ? "00" : "0") + std::to_string(n) + "00000"; }

// Sixteen commodities: carrot (1A: crop groups 2 and 3) with food forms, potato and ten
// tubers (1C: 2 and 5), beet greens without residue (2: 6), onion with food forms (3A:
// 7 and 8), a root N/S whose code 1 is outside the scheme, and salt (95: 1).
struct Suite {
  TempDir dir;
  ChronicState s;
  plat::ScriptedUi ui;
  explicit Suite(bool withResidues = true) {
    test::TinySuite suite;
    suite.commodities = {{1, "0101000000", "1A", "Carrot", {101, 110, 120}}, {2, "0102000000", "1C", "Potato", {}}};
    for (int n = 3; n <= 12; ++n) suite.commodities.push_back({n, tuberCode(n), "1C", "Tuber " + std::to_string(n), {}});
    suite.commodities.push_back({13, "0200000000", "2", "Beet greens", {}});
    suite.commodities.push_back({14, "0301000000", "3A", "Onion", {301, 311}});
    suite.commodities.push_back({15, "0100000000", "1", "Root vegetables, N/S", {}});
    suite.commodities.push_back({16, "9500000000", "O", "Salt", {}});
    suite.write(dir.path());
    dir.write("cropgrp.txt", kCropGroups);
    s.ProgramFolder = dir.path();
    EXPECT_TRUE(LoadChronicState(s, ui));

    std::string records = R10Commodity(1, "0101000000", 0, 1, 1, {{101, .2f}, {110, 0}, {120, .05f}}, "Carrot") +
                          R10Commodity(2, "0102000000", .3f, 1, .5f, {}, "Potato");
    for (int n = 3; n <= 12; ++n)
      records += R10Commodity(n, tuberCode(n), withResidues ? .01f * static_cast<float>(n) : 0, 1, 1, {},
                              "Tuber " + std::to_string(n));
    records += R10Commodity(13, "0200000000", 0, 1, 1, {}, "Beet greens") +
               R10Commodity(14, "0301000000", 0, 1, 2, {{301, .4f}, {311, .1f}}, "Onion") +
               R10Commodity(15, "0100000000", 1, 1, 1, {}, "Root vegetables, N/S") +
               R10Commodity(16, "9500000000", 2, 1.5f, 1, {}, "Salt");
    if (!withResidues) records = R10Commodity(2, "0102000000", 0, 1, 1, {}, "Potato") +
                                 R10Commodity(14, "0301000000", 0, 1, 1, {{301, 0}, {311, 0}}, "Onion");
    dir.write("res/x.R10", test::R10File("05-10-cNH2", records));
    s.ResidueFileName = dir.file("res/x.R10");
    EXPECT_EQ(ReadChronicResidueFile(s, ui), 0);
    s.ResidueFileName = "C:\\RES\\EXAMPLE.R10";
    s.ResidueFileOpen = 1;
    s.ProgramVersion = "4.01";
    s.SetupLinesPerPage = 50;
    s.RunComment = "Tolerance-level residues";
    s.CommodityTaskCodes.assign(s.SubpopulationCount + 1, "");
    s.CriticalFoodPercent = 1;
    s.CriticalCropGroupPercent = 5;
  }
  void endpoints(const std::string& code) {
    s.EndpointCode = code;
    s.EndpointNoel = code.find('N') != std::string::npos ? 1.f : 0.f;
    s.EndpointRfd = code == "Q" || code == "N" ? 0.f : .01f;
    s.EndpointQStar = code == "Q" ? .5f : 0.f;
  }
  std::string run() {
    ui.clearCalls();
    EXPECT_EQ(RunCommodityAnalysis(s, ui, ""), CommodityOutcome::Show);
    return dir.read("tempcomm.txt");
  }
};

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct GoldenCase {
  const char* file;
  const char* code;
  std::map<int, std::string> tasks;  // subpopulation position -> task code
  const char* pageBreaks;
  int secondAdjustment;
};

TEST(CommodityReports, GoldenFiles) {
  plat::FixedClock clock(plat::ClockReading{2024, 3, 9, 14, 5, 6, 50706});
  const GoldenCase cases[] = {
      {"commodity_A_R.txt", "R", {{1, "A"}}, "Y", 0},
      {"commodity_B_NR.txt", "NR", {{1, "B"}, {3, "x"}, {4, "b"}}, "Y", 0},
      {"commodity_C_N.txt", "N", {{2, "C"}}, "N", 0},
      {"commodity_C_Q.txt", "Q", {{1, "C"}}, "Y", 0},
      {"commodity_C_NP.txt", "NP", {{1, "C"}, {6, "C"}}, "Y", 0},
      {"commodity_C_P.txt", "P", {{6, "C"}}, "Y", 1},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.file);
    Suite t;
    t.endpoints(c.code);
    for (const auto& [p, task] : c.tasks) t.s.CommodityTaskCodes[p] = task;
    t.s.SetupPageBreaks = c.pageBreaks;
    t.s.UseSecondAdjustment = c.secondAdjustment;
    t.s.PadValues[6] = .005f;
    const std::string report = t.run();
    test::ExpectGolden(c.file, report);
    // Every report ends a page: the last line is the form feed or the empty line.
    const std::string end = std::string(c.pageBreaks) == "Y" ? "\f\r\n" : "\r\n\r\n";
    EXPECT_EQ(report.substr(report.size() - end.size()), end);
  }
}

// The complete report lists a commodity of two crop groups under both, counts it in
// both subtotals, and leaves one in no crop group to the population total alone.
TEST(CommodityReports, CompleteReportCropGroups) {
  Suite t;
  t.endpoints("R");
  t.s.CommodityTaskCodes[1] = "A";
  t.s.SetupPageBreaks = "Y";
  const std::string report = t.run();
  EXPECT_EQ(count(report, "Carrot (0101000000):\r\n"), 2u);
  EXPECT_EQ(count(report, "Tuber 7 (0100700000):\r\n"), 2u);
  EXPECT_EQ(count(report, "Onion (0301000000):\r\n"), 2u);
  EXPECT_EQ(count(report, "Root vegetables, N/S"), 0u);
  EXPECT_EQ(count(report, "Crop Group = 1) Root and tuber vegetables\r\n"), 1u);
  EXPECT_EQ(count(report, "Crop Group = 1) Root and tuber vegetables (continued)\r\n"), 1u);
  EXPECT_EQ(count(report, "Crop Group = 1B)"), 0u);  // no member: no head, no subtotal
  EXPECT_EQ(count(report, "       Crop group subtotal"), 7u);

  // The population total is the exposure over every record, the one in no crop group too.
  const int column = t.s.DisplayOrder[1];
  float sum = 0;
  for (int i = 1; i <= t.s.Residue.ResidueCommodityCount; ++i) {
    if (t.s.Residue.ResidueCommodityFFCount[i] == 0) sum += RowExposure(t.s, i, 0, column);
    for (int f = t.s.Residue.ResidueCommodityFFFirst[i];
         f < t.s.Residue.ResidueCommodityFFFirst[i] + t.s.Residue.ResidueCommodityFFCount[i]; ++f)
      sum += RowExposure(t.s, i, f, column);
  }
  EXPECT_EQ(sum, t.s.SubpopulationExposure[column]);
  EXPECT_GT(RowExposure(t.s, 15, 0, column), 0.f);
}

// A row whose mean record the exposure computation could not use (an unreadable food-form
// record and the food forms after it) shows no exposure, as it adds none to the total.
TEST(CommodityReports, RowsTakeTheConsumptionOfTheTotals) {
  Suite t;
  std::string means = t.dir.read("meanff.dat");
  means.replace(4, 10, std::string(10, ' '));  // the carrot's first food-form record
  t.dir.write("meanff.dat", means);
  t.endpoints("R");
  t.s.CommodityTaskCodes[1] = "AB";  // no report
  t.s.CommodityTaskCodes[2] = "A";
  const std::string report = t.run();
  EXPECT_EQ(count(report, "   101-Cooked N/S Juice         0.200000   1.000  1.000   no exposure\r\n"), 2u);
  EXPECT_EQ(count(report, "   120-Cooked Frozen N/S        0.050000   1.000  1.000   no exposure\r\n"), 2u);
  EXPECT_EQ(count(report, "Complete commodity contribution analysis"), 1u);
  ASSERT_EQ(t.ui.messages().size(), 2u);  // the rows left out, the code outside the scheme
  EXPECT_EQ(t.ui.messages()[0].title, "Mean consumption records");
}

// The critical values are reached by a share equal to them; one just above a share
// leaves its food (or crop group) out.
TEST(CommodityReports, CriticalValuesIncludeEqualShares) {
  Suite t;
  t.endpoints("R");
  t.s.CommodityTaskCodes[1] = "B";
  int err = 0;
  ComputeChronicExposure(t.s, t.ui, err);
  ASSERT_EQ(err, 0);
  const float total = t.s.SubpopulationExposure[1];
  auto share = [&](float e) { return static_cast<float>(static_cast<double>(e) * 100 / total); };
  const float tuber9 = share(RowExposure(t.s, 9, 0, 1));
  // Crop group 8 (3A) holds the onion alone; its food forms are below the food value.
  const ResidueTables& r = t.s.Residue;
  const float onion = share(RowExposure(t.s, 14, r.ResidueCommodityFFFirst[14], 1) +
                            RowExposure(t.s, 14, r.ResidueCommodityFFFirst[14] + 1, 1));
  ASSERT_GT(tuber9, 1.f);

  t.s.CriticalCropGroupPercent = 99;
  t.s.CriticalFoodPercent = tuber9;
  std::string report = t.run();
  EXPECT_EQ(count(report, "   Tuber 9 (0100900000):"), 2u);  // crop groups 2 and 5
  EXPECT_EQ(count(report, "   Tuber 8 (0100800000):"), 0u);
  t.s.CriticalFoodPercent = std::nextafter(tuber9, 100.f);
  report = t.run();
  EXPECT_EQ(count(report, "   Tuber 9 (0100900000):"), 0u);
  EXPECT_EQ(count(report, "   Tuber 10 (0101000000):"), 2u);

  t.s.CriticalFoodPercent = 99;
  t.s.CriticalCropGroupPercent = onion;
  report = t.run();
  EXPECT_EQ(count(report, "Crop Group = 3A) Onion, bulb\r\n  Total for crop group"), 1u);
  t.s.CriticalCropGroupPercent = std::nextafter(onion, 100.f);
  report = t.run();
  EXPECT_EQ(count(report, "Crop Group = 3A)"), 0u);
}

TEST(CommodityReports, NoExposure) {
  plat::FixedClock clock(plat::ClockReading{2024, 3, 9, 14, 5, 6, 50706});
  Suite t(false);
  t.endpoints("NR");
  t.s.CommodityTaskCodes[1] = "C";
  t.s.SetupPageBreaks = "N";
  const std::string report = t.run();
  EXPECT_NE(report.find("   FoodForm N/S            0.000000   1.000  1.000   no exposure\r\n"), std::string::npos);
  EXPECT_NE(report.find("   301-Dried N/S Juice     0.000000   1.000  1.000   no exposure using survey\r\n"),
            std::string::npos);
  EXPECT_EQ(count(report, "       Crop group subtotal                           no exposure\r\n"), 4u);
  EXPECT_NE(report.find("     Population subgroup total                       no exposure\r\n"), std::string::npos);
  EXPECT_NE(report.find("\r\n\r\n         No exposure for this subpopulation\r\n"), std::string::npos);
}

// Margins of exposure of a million or more: ">1000000" one column before the number's
// place in the complete report (the population total under "NR"/"NP" excepted),
// ">1,000,000" one column before it in the critical report.
TEST(CommodityReports, MarginsOfAMillion) {
  struct Case {
    const char* code;
    std::size_t row, subtotal, total, critical;  // 0-based columns of the texts
  };
  for (const Case& c : {Case{"N", 71, 71, 71, 68}, Case{"NR", 63, 63, 64, 58}}) {
    SCOPED_TRACE(c.code);
    Suite t;
    t.endpoints(c.code);
    t.s.EndpointNoel = 1e5f;
    t.s.CommodityTaskCodes[1] = "C";
    const std::vector<std::string> lines = plat::splitLines(t.run());
    auto first = [&](const std::string& start) {
      for (const std::string& line : lines)
        if (line.rfind(start, 0) == 0) return line;
      return std::string();
    };
    EXPECT_EQ(first("   FoodForm N/S").find(">1000000"), c.row);
    EXPECT_EQ(first("       Crop group subtotal").find(">1000000"), c.subtotal);
    EXPECT_EQ(first("     Population subgroup total").find(">1000000"), c.total);
    EXPECT_EQ(first("        FoodForm N/S").find(">1,000,000"), c.critical);
    EXPECT_EQ(first("  Total for crop group").find(">1,000,000"), c.critical);
  }
}

TEST(CommodityReports, TitleCentring) {
  const std::pair<std::size_t, std::size_t> cases[] = {{17, 30}, {15, 32}, {30, 24}, {31, 24}, {78, 0}, {79, 0},
                                                       {80, 0},  {95, 0}};
  Suite t;
  t.endpoints("R");
  t.s.CommodityTaskCodes[1] = "C";
  for (const auto& [length, blanks] : cases) {
    SCOPED_TRACE(length);
    const std::string label(length, 'x');
    t.s.SubpopulationLabels[1] = label;
    const std::string report = t.run();
    EXPECT_EQ(count(report, "\r\n" + std::string(blanks, ' ') + label + "\r\n"), 2u);
  }
}

TEST(CommodityAnalysisRun, WarningsAndFailures) {
  Suite t;
  t.endpoints("R");
  t.s.CommodityTaskCodes[1] = "A";
  t.run();
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.messages()[0].title, "Commodity Analysis");
  EXPECT_EQ(t.ui.messages()[0].text,
            "The crop-group codes of the commodities below are not among those of the 05-10-c reference tables. The "
            "commodities are listed in no crop group; their exposure is part of the population totals.\r\n"
            "\r\n0100000000 Root vegetables, N/S: crop-group code \"1\"");

  // A crop-group file shorter than the scheme's numbers: a message, nothing written.
  t.dir.write("tempcomm.txt", "previous");
  t.s.CropGroupCount = 7;
  t.ui.clearCalls();
  EXPECT_EQ(RunCommodityAnalysis(t.s, t.ui, ""), CommodityOutcome::Stopped);
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.messages()[0].text,
            "The crop-group code \"3A\" of 0301000000 Onion gives crop group 8, but the crop-group file cropgrp.txt "
            "lists only 7 crop groups. The commodity analysis was not run.");
  EXPECT_EQ(t.dir.read("tempcomm.txt"), "previous");
  t.s.CropGroupCount = 8;

  // A mean record that does not match the residue file: the exposure's message only.
  t.s.Residue.ResidueCommodityCode[2] = "0102000009";
  t.ui.clearCalls();
  EXPECT_EQ(RunCommodityAnalysis(t.s, t.ui, ""), CommodityOutcome::Stopped);
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.messages()[0].title, "support file error");
  EXPECT_EQ(t.dir.read("tempcomm.txt"), "previous");
}

TEST(CommodityAnalysisRun, ReportFile) {
  Suite t;
  t.endpoints("R");
  // No subpopulation with a task: an empty report, copied and announced.
  const std::string path = t.dir.file("res/run.CC10");
  EXPECT_EQ(RunCommodityAnalysis(t.s, t.ui, path), CommodityOutcome::Saved);
  EXPECT_EQ(t.dir.read("tempcomm.txt"), "");
  EXPECT_EQ(t.dir.read("res/run.CC10"), "");
  ASSERT_FALSE(t.ui.messages().empty());
  EXPECT_EQ(t.ui.messages().back().title, "Commodity Analysis");
  EXPECT_EQ(t.ui.messages().back().text,
            "Commodity analysis completed. Press 'Show Last Commodity Rpt' to view report. \r\n"
            "Commodity analysis report also saved as file " + path);

  t.s.CommodityTaskCodes[2] = "B";
  t.dir.write("res/run.CC10", "older report");
  EXPECT_EQ(RunCommodityAnalysis(t.s, t.ui, path), CommodityOutcome::Saved);
  EXPECT_EQ(t.dir.read("res/run.CC10"), t.dir.read("tempcomm.txt"));
  EXPECT_NE(t.dir.read("tempcomm.txt"), "");

  t.ui.clearCalls();
  const std::string bad = t.dir.file("no/such/folder/run.CC10");
  EXPECT_EQ(RunCommodityAnalysis(t.s, t.ui, bad), CommodityOutcome::InvalidPath);
  EXPECT_EQ(t.ui.messages().back().text, "The commodity analysis report could not be saved as file " + bad +
                                             ".\r\nThe folder " + t.dir.file("no/such/folder") + " does not exist.");
}

}  // namespace
}  // namespace longrun40
