// The chronic program on the generated survey of both database types.
#include <gtest/gtest.h>

#include <cstring>

#include "longrun40/core/chronic_report.h"
#include "longrun40/core/exposure.h"
#include "longrun40/core/residue_reader.h"
#include "longrun40/core/support.h"
#include "longrun40/tests/fixture.h"
#include "platform/core/numforms.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"
#include "tools/sampledata/sampledata.h"
#include "testing/generated_suite.h"
#include "testing/stray_bytes.h"

namespace longrun40 {
namespace {

using test::TempDir;

// Each test builds one of these: the suite generates a survey in a temporary folder, and the
// constructor loads the chronic state from that folder, so the test body starts with the start-up
// done and no residue file read.
struct Generated {
  plat::testing::GeneratedSuite suite;
  // References into suite, which therefore has to stay declared above them. A copied Generated
  // would still refer to the suite of its source.
  const plat::testing::TempFolder& dir = suite.dir;
  const sampledata::Summary& summary = suite.summary;
  ChronicState s;
  plat::ScriptedUi ui;
  explicit Generated(int type) : suite(plat::testing::suiteOptions(type, 120)) {
    // A fatal ASSERT cannot be used in a constructor, so a failed set-up is only recorded and the
    // test body still runs.
    EXPECT_TRUE(suite.ok) << suite.error;
    s.ProgramFolder = dir.path();
    EXPECT_TRUE(LoadChronicState(s, ui));
    EXPECT_TRUE(ui.calls().empty());
  }
};

TEST(ChronicGeneratedSurvey, StartsForBothDatabaseTypes) {
  for (int type : {0, 2}) {
    SCOPED_TRACE(type);
    Generated g(type);
    EXPECT_EQ(g.s.ConsumptionDatabase, type);
    EXPECT_EQ(g.s.SubpopulationCount, type == 0 ? 33 : 24);
    EXPECT_EQ(g.s.CommodityCount, g.summary.maxCommodityIndex);
    EXPECT_EQ(g.s.FoodFormCount, g.summary.foodFormCount);
    EXPECT_EQ(g.s.ExtraSupportFileName.empty(), type != 0);
    // The padded populations are the last ones of the list: with 33 populations and a count of 3,
    // the first would have to be 31.
    EXPECT_EQ(g.s.PadFirstPopulation + g.s.PadPopulationCount - 1, g.s.SubpopulationCount);
    // The state numbers populations from 1, the summary from 0.
    for (int p = 1; p <= g.s.SubpopulationCount; ++p)
      EXPECT_EQ(g.s.SubpopulationNames[p], g.summary.populationNames[p - 1]);
    EXPECT_EQ(g.s.DisplayOrder[14], type == 0 ? 25 : 14);
    EXPECT_GT(g.s.CropGroupCount, 0);
    EXPECT_FALSE(g.s.ResidueFolder.empty());
  }
}

// Master codes read straight from the commodity master.
std::vector<std::string> masterCodes(const ChronicState& s) {
  plat::RecordFile master;
  const int len = s.CommodityRecordLength(), width = s.ConsumptionDatabase == 0 ? 8 : 10;
  master.open(ProgramFile(s, s.CommodityMasterFileName), len);
  // Indexed by commodity number from 1, so slot 0 stays empty.
  std::vector<std::string> codes(s.CommodityCount + 1);
  plat::RecordBuffer rec(len);
  for (int r = 1; r <= s.CommodityCount; ++r) {
    master.read(r, rec);
    // The number in the record's first two bytes decides the slot, not the record's position. It
    // must not exceed CommodityCount, the last slot. A number of zero or less is passed over, and
    // a slot that no record fills stays empty, which the callers test for.
    int k = rec.i16(0);
    if (k <= 0) continue;
    std::string code = rec.str(2, width);
    // Cuts the padding blanks. For an all-blank field find_last_not_of gives npos, and npos + 1
    // wraps to 0, so the code becomes empty.
    codes[k] = code.substr(0, code.find_last_not_of(' ') + 1);
  }
  return codes;
}

// The exposure of every mean-file column computed here from the raw bytes of the two
// mean files: mean x ppm x factor 1 / 1000, rounded to single, x factor 2 when used,
// summed in single precision in residue-file order.
struct Row {
  int index;
  float ppm, f1, f2;
  std::vector<std::pair<int, float>> foodForms;  // food-form record, ppm
};

std::vector<float> independentExposure(const ChronicState& s, const std::vector<Row>& rows, bool second) {
  std::string com, ff;
  plat::readWholeFile(ProgramFile(s, s.CommodityMeanFileName), com);
  plat::readWholeFile(ProgramFile(s, s.FoodFormMeanFileName), ff);
  // A record is a header of first bytes followed by one 4-byte single per column: 12 + 33 x 4 =
  // 144, or 14 + 24 x 4 = 110.
  const std::size_t len = s.ConsumptionDatabase == 0 ? 144 : 110, first = s.ConsumptionDatabase == 0 ? 12 : 14;
  const int columns = s.ConsumptionDatabase == 0 ? 33 : 24;
  auto mean = [&](const std::string& file, int record, int k) {
    float v;
    // Record and column both count from 1: for type 2, record 2, column 3 starts at byte 110 + 14
    // + 8 = 132. Copying the bytes avoids reading a float through a pointer that may be
    // misaligned.
    std::memcpy(&v, file.data() + len * (record - 1) + first + 4 * (k - 1), 4);
    return v;
  };
  std::vector<float> e(columns + 1, 0.f);
  auto add = [&](float& total, float m, float ppm, float f1, float f2) {
    double term = static_cast<double>(m) * ppm * f1 / 1000.0;
    float t = static_cast<float>(term);
    // Factor 2 multiplies the term already rounded to single. Folding it into the product above
    // would drop one rounding and could change the last bit, which the exact comparison in the
    // test would notice.
    if (second) t = static_cast<float>(static_cast<double>(t) * f2);
    total = static_cast<float>(static_cast<double>(total) + t);
  };
  for (const Row& r : rows)
    for (int k = 1; k <= columns; ++k) {
      // Food-form lines replace the commodity's own ppm, so such a row takes nothing from the
      // commodity mean file. Both factors still come from the row.
      if (r.foodForms.empty()) {
        add(e[k], mean(com, r.index, k), r.ppm, r.f1, r.f2);
      } else {
        for (const auto& [record, ppm] : r.foodForms)
          if (float m = mean(ff, record, k); m != 0) add(e[k], m, ppm, r.f1, r.f2);
      }
    }
  return e;
}

TEST(ChronicGeneratedSurvey, ExposureEqualsIndependentComputation) {
  for (int type : {0, 2}) {
    for (int second : {0, 1}) {
      SCOPED_TRACE(std::to_string(type) + (second ? " with factor 2" : ""));
      Generated g(type);
      const auto codes = masterCodes(g.s);
      std::vector<Row> rows;
      std::string records;
      int n = 0;
      for (int k = 1; k <= g.s.CommodityCount; ++k) {
        // Takes every third commodity that has a code. n counts only the rows kept and drives the
        // patterns below.
        if (codes[k].empty() || k % 3 != 0) continue;
        // Values with few digits, so that the file's number texts give back the same singles.
        static const float kPpm[] = {.05f, .12f, .3f, 1.5f, 2.25f, .007f, 10.f};
        static const float kFoodFormPpm[] = {.25f, .4f, .033f, 1.2f};
        // Row 0 gets ppm .05 and factor 2 of 1, row 1 gets .12 and .5. Food-form lines go to even
        // rows only, so the halving falls on rows with a commodity-level ppm.
        Row r{k, kPpm[n % 7], 1.1f, n % 2 ? .5f : 1.f, {}};
        std::vector<std::pair<int, float>> lines;
        if (g.s.ComFFCount[k] > 0 && n % 2 == 0)
          for (int j = 0; j < g.s.ComFFCount[k]; ++j) {
            // A commodity's food forms are consecutive records: first 40 and count 3 means 40, 41
            // and 42.
            const int record = g.s.ComFFFirst[k] + j;
            const float ppm = kFoodFormPpm[(n + j) % 4];
            // The residue file names a food form by its code, while the expected value is looked
            // up by record number, so the comparison also covers the program's step from code to
            // record.
            lines.push_back({g.s.FFCode[record], ppm});
            r.foodForms.push_back({record, ppm});
          }
        records += test::R10Commodity(k, codes[k], r.ppm, r.f1, r.f2, lines);
        rows.push_back(r);
        ++n;
      }
      // Keeps the comparison from passing on a nearly empty residue file.
      ASSERT_GT(rows.size(), 20u);
      g.dir.write("residues/all.R10", test::R10File(type == 0 ? "VEZE1" : g.s.RacFFVersion + "NH2", records));
      g.s.ResidueFileName = g.dir.file("residues/all.R10");
      ASSERT_EQ(ReadChronicResidueFile(g.s, g.ui), 0);
      g.s.UseSecondAdjustment = second;
      int err = 0;
      ComputeChronicExposure(g.s, g.ui, err);
      ASSERT_EQ(err, 0);
      EXPECT_TRUE(g.s.MeanSkips.empty());
      // Exact equality of singles, with no tolerance, so the order of the sums and each rounding
      // must agree. Slot 0 is compared too and must be 0.
      EXPECT_EQ(g.s.SubpopulationExposure, independentExposure(g.s, rows, second));
      // Two all-zero results would also be equal, so some exposure must be present.
      float total = 0;
      for (int k = 1; k <= g.s.SubpopulationCount; ++k) total += g.s.SubpopulationExposure[k];
      EXPECT_GT(total, 0.f);
    }
  }
}

// Every file of fixed-length records the chronic program reads, with stray bytes before
// its first record or after its last: the commodity master and the food-form file end the
// start-up, the mean consumption files stop the analysis before its report, each with one
// message naming the file, its length and the record length of its survey type.  Nothing
// is written.
TEST(ChronicGeneratedSurvey, AFileThatIsNotWholeRecordsIsRefusedBeforeAnyOutput) {
  for (int type : {0, 2}) {
    Generated g(type);
    const auto codes = masterCodes(g.s);
    // Finds a commodity with food forms, then a later one with a code. The survey must contain
    // both, as the searches have no other end.
    int k = 1;
    while (codes[k].empty() || g.s.ComFFCount[k] == 0) ++k;
    int k2 = k + 1;
    while (codes[k2].empty()) ++k2;
    // The first commodity has a food-form line and the second has none, so the analysis needs both
    // mean files and damage to either one matters.
    g.dir.write("residues/one.R10",
                test::R10File(type == 0 ? "VEZE1" : g.s.RacFFVersion + "NH2",
                              test::R10Commodity(k, codes[k], .5f, 1, 1, {{g.s.FFCode[g.s.ComFFFirst[k]], .25f}}) +
                                  test::R10Commodity(k2, codes[k2], .5f, 1, 1)));
    struct Case {
      std::string file;
      std::size_t recordLength;
      bool atStartUp;  // else when the analysis runs
    };
    const std::size_t means = type == 0 ? 144 : 110;
    const Case cases[] = {{g.s.CommodityMasterFileName, type == 0 ? 60u : 62u, true},
                          {g.s.FoodFormFileName, 6, true},
                          {g.s.CommodityMeanFileName, means, false},
                          {g.s.FoodFormMeanFileName, means, false}};
    for (const Case& c : cases) {
      const std::string sound = g.dir.read(c.file);
      // The damage shows only as a remainder, so the undamaged length must divide evenly: 600
      // bytes in records of 6 leave none, 601 leave 1.
      ASSERT_EQ(sound.size() % c.recordLength, 0u) << c.file;
      for (const plat::testing::StrayBytes& stray : plat::testing::kStrayBytes) {
        SCOPED_TRACE("type " + std::to_string(type) + ", " + c.file + ", " + stray.name);
        const std::string damaged = plat::testing::WithStrayBytes(sound, stray);
        g.dir.write(c.file, damaged);
        // Taken after the damaged file is written, so that only changes made by the program count.
        const plat::testing::FolderContents before = plat::testing::ReadFolderContents(g.dir.path());
        const std::string fault = "it is " + std::to_string(damaged.size()) +
                                  " bytes long, not a whole number of records of " + std::to_string(c.recordLength) +
                                  " bytes";
        // A fresh state, because g.s was loaded while the files were still whole.
        ChronicState s;
        plat::ScriptedUi ui;
        s.ProgramFolder = g.dir.path();
        if (c.atStartUp) {
          EXPECT_FALSE(LoadChronicState(s, ui));
          ASSERT_EQ(ui.messages().size(), 1u);
          EXPECT_EQ(ui.messages()[0].title, "Fatal error!");
          EXPECT_EQ(ui.messages()[0].text,
                    "Support file " + c.file + " is damaged: " + fault + ".   Can't continue.");
        } else {
          // Start-up must succeed with a damaged mean file, since its length is reported only when
          // the analysis runs.
          ASSERT_TRUE(LoadChronicState(s, ui));
          s.ResidueFileName = g.dir.file("residues/one.R10");
          ASSERT_EQ(ReadChronicResidueFile(s, ui), 0);
          // Leaves only the report's own message to be counted below.
          ui.clearCalls();
          EXPECT_EQ(WriteChronicReport(s, ui, ""), ChronicReportOutcome::Stopped);
          ASSERT_EQ(ui.messages().size(), 1u);
          EXPECT_EQ(ui.messages()[0].text,
                    "The mean consumption file " + c.file + " is damaged: " + fault + ". Can't continue.");
        }
        EXPECT_EQ(plat::testing::ChangedFiles(before, plat::testing::ReadFolderContents(g.dir.path())), "");
      }
      // Restored before the next case, so that each message can be blamed on one file.
      g.dir.write(c.file, sound);
    }
    // Mended, the analysis writes its report.
    ChronicState s;
    plat::ScriptedUi ui;
    s.ProgramFolder = g.dir.path();
    ASSERT_TRUE(LoadChronicState(s, ui));
    s.ResidueFileName = g.dir.file("residues/one.R10");
    ASSERT_EQ(ReadChronicResidueFile(s, ui), 0);
    // The same residue file now gets through, which shows that the stops above came from the
    // damage and not from the residues.
    EXPECT_EQ(WriteChronicReport(s, ui, ""), ChronicReportOutcome::Offer);
    EXPECT_TRUE(g.dir.exists(kChronicTempFile));
  }
}

}  // namespace
}  // namespace longrun40
