// The complete commodity report on the generated survey: the rows of the residue file,
// each counted once, add up to the exposure of the chronic analysis.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "longrun40/core/commodity_analysis.h"
#include "longrun40/core/residue_reader.h"
#include "longrun40/core/support.h"
#include "longrun40/tests/fixture.h"
#include "platform/core/numforms.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"
#include "tools/sampledata/sampledata.h"
#include "testing/generated_suite.h"

namespace longrun40 {
namespace {

// A residue file of every second commodity in use, food forms for every other one of
// those that have them.
std::string residueRecords(const ChronicState& s) {
  plat::RecordFile master;
  const int len = s.CommodityRecordLength(), width = s.ConsumptionDatabase == 0 ? 8 : 10;
  EXPECT_TRUE(master.open(ProgramFile(s, s.CommodityMasterFileName), len));
  plat::RecordBuffer rec(len);
  std::string records;
  int n = 0;
  for (int r = 1; r <= s.CommodityCount; r += 2) {
    master.read(r, rec);
    const int k = rec.i16(0);
    if (k <= 0) continue;
    std::string code = rec.str(2, width);
    code.erase(code.find_last_not_of(' ') + 1);
    std::vector<std::pair<int, float>> forms;
    if (s.ComFFCount[k] > 0 && n % 2 == 0)
      for (int j = 0; j < s.ComFFCount[k]; ++j) forms.push_back({s.FFCode[s.ComFFFirst[k] + j], .125f * (1 + j % 3)});
    records += test::R10Commodity(k, code, .05f * static_cast<float>(1 + n % 9), 1.25f, n % 2 ? .5f : 2, forms);
    ++n;
  }
  return records;
}

// Exposure column of the complete report under endpoint code "R" (blank for a row
// without exposure).
float exposureColumn(const std::string& line) {
  return line.size() >= 67 ? static_cast<float>(plat::val(line.substr(56, 11))) : 0.0f;
}

TEST(CommodityGeneratedSurvey, CompleteReportRowsAddUpToTheTotal) {
  for (int type : {0, 2}) {
    for (int second : {0, 1}) {
      SCOPED_TRACE(std::to_string(type) + (second ? " with factor 2" : ""));
      plat::testing::GeneratedSuite suite(plat::testing::suiteOptions(type, 120));
      ASSERT_TRUE(suite.ok) << suite.error;
      const plat::testing::TempFolder& dir = suite.dir;
      ChronicState s;
      plat::ScriptedUi ui;
      s.ProgramFolder = dir.path();
      ASSERT_TRUE(LoadChronicState(s, ui));
      dir.write("residues/all.R10",
                test::R10File(type == 0 ? "VEZE1" : s.RacFFVersion + "NH2", residueRecords(s)));
      s.ResidueFileName = dir.file("residues/all.R10");
      ASSERT_EQ(ReadChronicResidueFile(s, ui), 0);
      s.ResidueFileOpen = 1;
      s.EndpointCode = "R";
      s.EndpointRfd = .01f;
      s.UseSecondAdjustment = second;
      s.CommodityTaskCodes.assign(s.SubpopulationCount + 1, "A");
      ui.clearCalls();
      ASSERT_EQ(RunCommodityAnalysis(s, ui, ""), CommodityOutcome::Show);
      EXPECT_TRUE(ui.messages().empty());  // every row had its mean record and a crop group

      // Each row once, in file order, with the single-precision steps of the totals.
      const ResidueTables& t = s.Residue;
      int rows = 0, exposed = 0;
      for (int p = 1; p <= s.SubpopulationCount; ++p) {
        const int column = s.DisplayOrder[p];
        float sum = 0;
        rows = 0;
        for (int i = 1; i <= t.ResidueCommodityCount; ++i) {
          const int n = t.ResidueCommodityFFCount[i];
          if (n == 0) sum += RowExposure(s, i, 0, column), ++rows;
          for (int f = t.ResidueCommodityFFFirst[i]; f < t.ResidueCommodityFFFirst[i] + n; ++f)
            sum += RowExposure(s, i, f, column), ++rows;
        }
        EXPECT_EQ(sum, s.SubpopulationExposure[column]) << "population " << p;
        if (sum > 0) ++exposed;
      }
      EXPECT_GT(exposed, s.SubpopulationCount / 2);

      // The same from the printed rows: a row listed under several crop groups counts once.
      const std::vector<std::string> lines = plat::splitLines(dir.read("tempcomm.txt"));
      int p = 0;
      std::map<std::string, float> printed;
      std::string food;
      auto closeSection = [&](const std::string& totalLine) {
        double sum = 0;
        for (const auto& [key, e] : printed) sum += e;
        const float total = s.SubpopulationExposure[s.DisplayOrder[p]];
        EXPECT_EQ(printed.size(), static_cast<std::size_t>(rows)) << "population " << p;
        EXPECT_NEAR(exposureColumn(totalLine), total, 5e-8) << "population " << p;
        EXPECT_NEAR(sum, total, 5e-8 * static_cast<double>(rows) + 1e-6 * total) << "population " << p;
        printed.clear();
      };
      for (const std::string& line : lines) {
        if (line.find("Complete commodity contribution analysis for") != std::string::npos) ++p;
        if (line.size() > 2 && line.compare(line.size() - 2, 2, "):") == 0 && line[0] != ' ') food = line;
        if (line.rfind("   ", 0) == 0 && line.size() > 3 && line[3] != ' ')
          printed[food + "|" + line.substr(0, 30)] = exposureColumn(line);
        if (line.rfind("     Population subgroup total", 0) == 0) closeSection(line);
      }
      EXPECT_EQ(p, s.SubpopulationCount);
    }
  }
}

}  // namespace
}  // namespace longrun40
