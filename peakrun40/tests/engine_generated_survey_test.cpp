// A plain run on the generated survey against an independent computation from the
// intake data.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "peakrun40/tests/generated_engine_run.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"
#include "tools/sampledata/sampledata.h"

namespace peakrun40 {
namespace {

using namespace testing;

struct Totals {
  double weightAll = 0, weightUsers = 0, sum = 0;
};

// Runs the engine on a generated survey of the database type and compares the totals of
// the whole population (and, for NHANES, the Hispanic population and females 13-49)
// with a walk of the intake files.
void checkGeneratedSurvey(int databaseType) {
  const bool nhanes = databaseType == 2;
  EngineFolder f(databaseType, false);
  sampledata::Options o;
  o.databaseType = databaseType;
  o.participants = 400;
  o.seed = 4711;
  o.intakeSubfolder = "consumption";
  sampledata::Summary sum;
  std::string error;
  ASSERT_TRUE(sampledata::generate(o, f.dir.path(), &error, &sum)) << error;

  // The state as the window fills it from the support list.
  FillStateFromSample(f.state, sum);

  // Residues on every fifth commodity of the master but water: (index mod 7 + 1) / 10 ppm,
  // factor 1 = 0.9, factor 2 = 0.5.
  plat::RecordFile master;
  const size_t length = nhanes ? 62 : 60;
  ASSERT_TRUE(master.open(f.dir.file(sum.supportFiles[1]), length));
  plat::RecordBuffer rec(length);
  std::map<int, double> residueOfCombination;
  RunSpec spec;
  spec.factor2 = true;
  spec.selected = nhanes ? std::vector<int>{1, 2, 24} : std::vector<int>{1};
  for (int c = 1; c <= sum.maxCommodityIndex; ++c) {
    master.read(c, rec);
    if (rec.i16(0) == 0 || c % 5 != 0 || (c >= 531 && c <= 556)) continue;  // no drinking water
    const float ppm = static_cast<float>(c % 7 + 1) / 10.0f;
    spec.residues.push_back({c, ppm, {}, 0.9f, 0.5f});
    const int first = rec.i16(length - 2), count = rec.i16(length - 4);
    for (int k = first; k < first + count; ++k) residueOfCombination[k] = ppm * 0.9f * 0.5f;
  }
  f.writeRun(spec);
  CapturingReport report;
  class LastLabel : public AcuteProgressView {
   public:
    std::string progress;
    void setProgressText(const std::string& t) override {
      const size_t at = t.find("Progress:");
      if (at != std::string::npos) progress = t.substr(at);
    }
  } view;
  ASSERT_EQ(f.run({&view, &report, nullptr}), 0) << f.ui.lastMessage()->text;

  // Independent walk of the daily-total files.
  Totals expected[3];
  int persons = 0, headers = 0;
  for (const std::string& name : sum.dailyTotalFiles) {
    const std::string b = TempFolder::readPath(sum.intakeFolder + name);
    for (const PersonAt& p : personsOf(b, 6, &headers)) {
      ++persons;
      const size_t a = p.recordA, bb = a + 39;
      const int age = I16At(b, a + 8);
      const char sex = b[a + 10], race = b[a + 11];
      const double weight = I32At(b, a + 23);
      const double bodyWeight = F32At(b, bb + 3);
      const bool member[3] = {true, race == '1', sex == '2' && age >= 13 && age <= 49};
      for (int day = 0; day < 2; ++day) {
        double e = 0, kept = 0;
        size_t at = day == 0 ? p.day1 : p.day2;
        for (int i = 0; i < (day == 0 ? p.k1 : p.k2); ++i, at += 6) {
          const auto it = residueOfCombination.find(I16At(b, at));
          if (it == residueOfCombination.end()) continue;
          const double grams = F32At(b, at + 2);
          e += grams * it->second / 1000.0 / bodyWeight;
          kept += grams;
        }
        for (int m = 0; m < 3; ++m) {
          if (!member[m]) continue;
          expected[m].weightAll += weight;
          if (kept > 0) {
            expected[m].weightUsers += weight;
            expected[m].sum += weight * e;
          }
        }
      }
    }
  }
  ASSERT_EQ(persons, 400);
  // The progress figures count the headers against the survey's own expected number.
  const int expectedHeaders = nhanes ? 28358 : 12365;
  EXPECT_EQ(view.progress, "Progress:    " + plat::strForm(headers * 100 / expectedHeaders) + "%");
  EXPECT_NE(headers * 100 / 28358, headers * 100 / 12365) << "the survey is too small to tell the two apart";
  for (int p = 0; p < (nhanes ? 3 : 1); ++p) {
    SCOPED_TRACE(p + 1);
    const Totals& x = expected[p];
    ASSERT_GT(x.weightUsers, 0);
    EXPECT_DOUBLE_EQ(report.totals.WeightAll[p + 1], x.weightAll);
    EXPECT_DOUBLE_EQ(report.totals.WeightUsers[p + 1], x.weightUsers);
    EXPECT_NEAR(report.totals.UserMean[p + 1], x.sum / x.weightUsers, 1e-6 * x.sum / x.weightUsers);
    const double perCapita = report.totals.UserMean[p + 1] * report.totals.WeightUsers[p + 1] / report.totals.WeightAll[p + 1];
    EXPECT_NEAR(perCapita, x.sum / x.weightAll, 1e-6 * x.sum / x.weightAll);
  }
}

TEST(EngineGeneratedSurvey, PlainRunMeansEqualAnIndependentComputation) {
  SCOPED_TRACE("NHANES");
  checkGeneratedSurvey(2);
}

TEST(EngineGeneratedSurvey, HouseholdSurveyGivesTheSameTotals) {
  SCOPED_TRACE("CSFII households");
  checkGeneratedSurvey(0);
}

}  // namespace
}  // namespace peakrun40
