// Chronic and commodity analyses over a copy of the shipped point-estimate residue file
// holding finite values near the limit of single precision: a subpopulation's exposure, or
// its percent of the RfD or its cancer risk, that is no finite number stops the analysis
// before any report, naming the subpopulation and the residue or endpoint, instead of a
// report of "Inf.0%" (or of "no exposure" for an infinite exposure).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "longrun40/core/chronic_report.h"
#include "longrun40/core/commodity_analysis.h"
#include "longrun40/core/exposure.h"
#include "longrun40/core/residue_reader.h"
#include "longrun40/core/support.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "testing/generated_suite.h"
#include "tools/sampledata/residue_samples.h"

namespace longrun40 {
namespace {

class Overflow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(suite.ok) << suite.error;
    std::string error;
    ASSERT_TRUE(sampledata::writeSampleResidueFiles(suite.path(), false, &error, &samples)) << error;
    ASSERT_TRUE(plat::readWholeFile(samples.pointEstimate, sound));
  }
  // The shipped file with the line of commodity 3 (Carrot, root) given residue and factor 1.
  void damage(const std::string& residue, const std::string& factor1) {
    const std::string line = " 3 \"100200000\",\"1AB\", .04  1  1  0 ";
    std::string text = sound;
    const std::size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, line.size(), " 3 \"100200000\",\"1AB\", " + residue + "  " + factor1 + "  1  0 ");
    ASSERT_TRUE(plat::writeFileAtomic(samples.pointEstimate, text));
  }
  // The program started in the suite with the damaged file open and the endpoint code set.
  void open(const std::string& code) {
    s = ChronicState();
    s.ProgramFolder = suite.path();
    ASSERT_TRUE(LoadChronicState(s, ui));
    s.ResidueFileName = samples.pointEstimate;
    ASSERT_EQ(ReadChronicResidueFile(s, ui), 0);
    s.EndpointCode = code;
    ui.clearCalls();
  }
  // The label of the first subpopulation whose exposure is no finite number.
  std::string firstUnsound() const {
    for (int q = 1; q <= s.SubpopulationCount; ++q)
      if (!std::isfinite(s.SubpopulationExposure[s.DisplayOrder[q]])) return s.SubpopulationLabels[q];
    return "";
  }
  std::string message() const { return ui.messages().empty() ? "" : ui.messages().back().text; }

  plat::testing::GeneratedSuite suite;
  sampledata::ResidueSamples samples;
  std::string sound;
  ChronicState s;
  plat::ScriptedUi ui;
};

TEST_F(Overflow, AFigureBeyondSinglePrecisionStopsBothAnalysesBeforeAnyReport) {
  struct Case {
    const char* name;
    const char* residue;
    const char* factor1;
    const char* code;
    float qStar;
    bool commodityAnalysis;
    const char* head;  // the message's beginning ("" when the analysis goes on)
    const char* end;
  };
  const Case cases[] = {
      {"a residue and factor whose product is beyond the range", "3E+38", "3E+38", "R", 0, false,
       "The exposure of the subpopulation ",
       ". Check the residues and adjustment factors of the residue file sample.R10 and the mean consumption files "
       "<means>. Can't continue."},
      {"an exposure whose percent of the RfD is beyond the range", "1E+38", "1000", "R", 0, false,
       "The percent of the RfD of the subpopulation ",
       " mg/kg bw/day of .005. Check the toxicology endpoints, the residue file sample.R10 and the mean consumption "
       "files <means>. Can't continue."},
      {"the same in the commodity analysis", "1E+38", "1000", "NR", 0, true,
       "The percent of the RfD of the subpopulation ",
       " mg/kg bw/day of .005. Check the toxicology endpoints, the residue file sample.R10 and the mean consumption "
       "files <means>. Can't continue."},
      {"a cancer risk beyond the range", "1E+36", "1", "Q", 3e38f, false, "The cancer risk of the subpopulation ",
       " mg/kg bw/day, Q* = 3E+38. Check the toxicology endpoints, the residue file sample.R10 and the mean "
       "consumption files <means>. Can't continue."},
      {"a large residue whose figures stay within the range", "1E+20", "1", "NR", 0, true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    damage(c.residue, c.factor1);
    open(c.code);
    if (c.qStar != 0) s.EndpointQStar = c.qStar;
    const std::string temp = c.commodityAnalysis ? kCommodityTempFile : kChronicTempFile;
    suite.dir.write(temp, "previous");
    bool stopped = false;
    if (c.commodityAnalysis) {
      s.CommodityTaskCodes.assign(s.SubpopulationCount + 1, "");
      s.CommodityTaskCodes[1] = "A";
      stopped = RunCommodityAnalysis(s, ui, "") == CommodityOutcome::Stopped;
    } else {
      stopped = WriteChronicReport(s, ui, "") == ChronicReportOutcome::Stopped;
    }
    if (!*c.head) {
      EXPECT_FALSE(stopped) << message();
      EXPECT_TRUE(ui.messages().empty()) << message();
      EXPECT_NE(suite.dir.read(temp), "previous");
      continue;
    }
    EXPECT_TRUE(stopped);
    ASSERT_EQ(ui.messages().size(), 1u) << message();
    EXPECT_EQ(ui.messages()[0].title, "Chronic Analysis");
    const std::string head = std::string(c.head) + (std::string(c.name).find("product") != std::string::npos
                                                         ? firstUnsound()
                                                         : std::string());
    EXPECT_EQ(message().rfind(head, 0), 0u) << message();
    // Every input of the figure: the residue file and both mean consumption files; the sum
    // beyond the range names the residue and the consumption it was taken with.
    const std::string means = plat::filePart(ProgramFile(s, s.CommodityMeanFileName)) + " and " +
                              plat::filePart(ProgramFile(s, s.FoodFormMeanFileName));
    std::string end = c.end;
    end.replace(end.find("<means>"), 7, means);
    if (std::string(c.name).find("product") != std::string::npos) {
      EXPECT_NE(message().find(" is beyond the range of the computation (3.4E+38) with the residue of commodity "
                               "0100200000 (Carrot, root): 3E+38 ppm, adjustment factors 3E+38 and 1, taken with the "
                               "mean consumption of"),
                std::string::npos)
          << message();
      EXPECT_NE(message().find(" g/kg bw/day at record 3, column "), std::string::npos) << message();
    }
    ASSERT_GE(message().size(), end.size()) << message();
    EXPECT_EQ(message().substr(message().size() - end.size()), end) << message();
    EXPECT_EQ(suite.dir.read(temp), "previous");
  }
}

}  // namespace
}  // namespace longrun40
