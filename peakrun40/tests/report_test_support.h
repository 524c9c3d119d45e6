#pragma once
// Report tests: a generated survey in a suite folder with the acute state filled as the
// window fills it, golden-file comparison, and a run state built by hand for the writers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "peakrun40/core/engine_run.h"
#include "peakrun40/tests/engine_test_support.h"
#include "platform/core/records.h"
#include "tools/sampledata/sampledata.h"

namespace peakrun40::testing {

// A generated survey (sampledata) with the state filled from its support list.
class GeneratedSurvey {
 public:
  EngineFolder f;
  sampledata::Summary sum;
  bool ok = false;

  GeneratedSurvey(int databaseType, int participants, uint32_t seed) : f(databaseType, false) {
    sampledata::Options o;
    o.databaseType = databaseType;
    o.participants = participants;
    o.seed = seed;
    std::string error;
    ok = sampledata::generate(o, f.dir.path(), &error, &sum);
    EXPECT_TRUE(ok) << error;
    if (!ok) return;
    AcuteRunState& st = f.state;
    FillStateFromSample(st, sum);
    st.SurveyName = databaseType == 0 ? "CSFII 1994-96, 1998" : "NHANES 2005-2010";
    st.RacFFVersion = databaseType == 0 ? "94-98-a" : "05-10-c";
    st.ProgramVersionText = "4.0.2";
  }

  // The dietary set-up file with the report settings of a test.
  void setup(int linesPerPage, const std::string& order, const std::string& pageBreaks) {
    f.dir.write(sampledata::kSetupFileName, sum.residueFolder + "\r\n" + plat::printForm(linesPerPage) + "\r\n" +
                                                order + "\r\nSample Data\r\n" + sum.intakeFolder + "\r\n\r\n" +
                                                pageBreaks + "\r\n\r\n\r\nN\r\n");
  }

  // Residues on every fifth commodity of the master except drinking water:
  // (index mod 7 + 1) / 10 ppm, adjustment factors 0.9 and 0.5.  With Monte Carlo,
  // commodities whose index ends in 0 draw from list entry 1 and those ending in 5 from
  // entry 2.
  std::vector<ResidueLine> residues(bool monteCarlo) const {
    plat::RecordFile master;
    const size_t length = f.state.ConsumptionDatabase == 2 ? 62 : 60;
    std::vector<ResidueLine> out;
    if (!master.open(f.dir.file(sum.supportFiles[1]), length)) return out;
    plat::RecordBuffer rec(length);
    for (int c = 1; c <= sum.maxCommodityIndex; ++c) {
      master.read(c, rec);
      if (rec.i16(0) == 0 || c % 5 != 0 || (c >= 531 && c <= 556)) continue;
      ResidueLine line{c, static_cast<float>(c % 7 + 1) / 10.0f, {}, 0.9f, 0.5f};
      if (monteCarlo) line.pointers = {{c % 10 == 0 ? 1 : 2, 1.0f}};
      out.push_back(line);
    }
    return out;
  }
};

// Compares a produced file with a golden file of tests/data; PEAKRUN40_UPDATE_GOLDEN=1
// writes the golden file instead.
inline void ExpectGolden(const std::string& produced, const std::string& goldenName) {
  const std::string path = std::string(PEAKRUN40_TEST_DATA) + "/" + goldenName;
  if (const char* update = std::getenv("PEAKRUN40_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << produced;
    return;
  }
  const std::string golden = TempFolder::readPath(path);
  ASSERT_FALSE(golden.empty()) << "missing golden file " << path;
  if (produced == golden) return;
  // Name the first line that differs.
  size_t at = 0;
  while (at < produced.size() && at < golden.size() && produced[at] == golden[at]) ++at;
  const size_t lineStart = golden.rfind('\n', at == 0 ? 0 : at - 1);
  const int line = static_cast<int>(std::count(golden.begin(), golden.begin() + static_cast<long>(at), '\n')) + 1;
  const size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  ADD_FAILURE() << goldenName << " differs at line " << line << ":\n  golden:   "
                << golden.substr(from, golden.find('\r', from) - from) << "\n  produced: "
                << produced.substr(from, produced.find('\r', from) - from);
}

// A run state built by hand for the report writers: populations "Population A", "B", ...
// (standard, report slots 1..n), endpoints "NR" with NOEL 1 and aRfD 0.01, exposures per
// kg body weight, both distributions, a header per population, 60 lines per page with
// page breaks, ascending percentiles.  Totals and bins are sized and empty.
class ReportRig {
 public:
  AcuteRunState state;
  plat::ScriptedUi ui;
  AcuteEngineRun run{state, ui, {}};

  explicit ReportRig(int populations, int runKind = 0) {
    state.StandardPopulationCount = 24;
    AcuteRunSettings& s = run.Settings;
    s.PopulationNames.assign(32, "");
    for (int i = 1; i <= 24; ++i) s.PopulationNames[i] = std::string("Population ") + static_cast<char>('A' + i - 1);
    s.PopulationPAD.assign(41, 0.0f);
    state.SurveyName = "NHANES 2005-2010";
    state.RacFFVersion = "05-10-c";
    state.ProgramVersionText = "4.0.2";
    state.SpecUsers = state.SpecPerCapita = state.SpecHeaderAll = 1;
    state.DwlocMode = static_cast<int16_t>(runKind);
    s.RunKind = static_cast<int16_t>(runKind);
    s.DivideByBodyWeight = 1;
    s.NOEL = 1.0f;
    s.ARfD = 0.01f;
    s.EndpointCode = runKind == 1 ? "" : "NR";
    s.ResidueFileName = "C:\\RES\\FILE.R10";
    s.SelectedStandardCount = static_cast<int16_t>(populations);
    s.CustomDemographics.assign(7, {});
    s.CustomAgeUnits.assign(7, {0, 0});
    run.Pops.Count = static_cast<int16_t>(populations);
    run.Pops.PopulationNumber.assign(32, 0);
    for (int p = 1; p <= populations; ++p) run.Pops.PopulationNumber[p] = static_cast<int16_t>(p);
    run.UpperTailPercents = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 2.5f, 1, 0.5f, 0.25f, 0.1f, 0};
    run.SetupLinesPerPage = 60;
    run.SetupPageBreaks = "Y";
    run.PercentileOrderFlag = 1;
    run.Res.ChemicalName = "Testafen";
    run.Res.SaveStamp = "09-26-2014/15:45:27";
    run.Lookup.RegionNames = {"", "NorthEast", "NorthCentral", "South", "West"};
    const size_t slots = static_cast<size_t>(populations) + 1;
    PopulationTotals& t = run.Totals;
    for (auto* v : {&t.WeightAll, &t.CountAll, &t.WeightUsers, &t.CountUsers, &t.SumWeightedExposure,
                    &t.SumWeightedSquares})
      v->assign(slots, 0.0);
    t.UserMean.assign(slots, 0.0f);
    t.LargestExposure.assign(slots, 0.0f);
    t.SmallestDwloc.assign(slots, 10000.0f);
    run.Bins.BinWeight.assign(slots * ExposureBins::kBins, 0.0);
    run.Bins.BinUpperBound.assign(slots * ExposureBins::kBins, 0.0f);
    run.Bins.CalibrationMean.assign(slots, 1.0f);
  }

  // Linear acute bins of population p with the scale m (bound k = k * m / 100, geometric
  // above 100 as the engine lays them out).
  void acuteBounds(int p, float m) {
    for (int k = 1; k <= 100; ++k) run.Bins.bound(p, k) = static_cast<float>(k) * m / 100.0f;
    for (int k = 101; k <= 1475; ++k) run.Bins.bound(p, k) = static_cast<float>(std::pow(1.01, k - 100) * m);
  }

  // Lines of a writer's text, without their CR LF.
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find("\r\n", at);
      if (end == std::string::npos) {
        out.push_back(text.substr(at));
        break;
      }
      out.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return out;
  }
};

}  // namespace peakrun40::testing
