// CEC report of a full run: each population's records counted and copied from cec1.tmp
// into cec2.tmp; the run's bins saved in expos.tmp for "Redo Last CEC"; the final bounds;
// then the sorting and the report (cec_steps.h) and the record of the run.  The progress
// line counts these as its four steps ("Generating CEC report: step 1 of 4" ...).
#include <cstdio>
#include <random>

#include "peakrun40/core/cec_steps.h"
#include "peakrun40/core/cec_work.h"
#include "peakrun40/core/report_writers.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace peakrun40 {

using namespace cec;

namespace cec {
namespace {

// A record of cec1.tmp as the counting and copying use it; its food lines stay in the
// file's text.
struct RecordEntry {
  std::string demographic;
  float exposure = 0;
  int32_t weight = 0;
  int16_t nf = 0;
  std::vector<int16_t> slots;
  size_t foodsBegin = 0, foodsEnd = 0;
};

// Reads the CecRecordCount records of cec1.tmp.
std::vector<RecordEntry> ReadRecordFile(AcuteEngineRun& run, plat::ItemReader& in) {
  OpenWorkFile(run, in, kRecordFile);
  WorkItems r(run, in, kRecordFile);
  r.i16();  // the cumulative flag
  for (std::string line = r.line(); line != "9999"; line = r.line()) {
  }
  std::vector<RecordEntry> records(static_cast<size_t>(run.CecRecordCount));
  for (RecordEntry& e : records) {
    r.line();
    e.demographic = r.line();
    e.exposure = r.f32();
    e.weight = r.i32();
    e.nf = r.i16();
    const int16_t count = r.i16();
    if (e.nf < 0 || count < 0) r.bad();
    e.slots.resize(static_cast<size_t>(count));
    for (int16_t& p : e.slots) p = r.i16();
    e.foodsBegin = in.position();
    for (int k = 0; k < e.nf; ++k) r.line();
    e.foodsEnd = in.position();
  }
  return records;
}

bool belongs(const AcuteEngineRun& run, const RecordEntry& e, int p) {
  for (int16_t q : e.slots)
    if (q == p) return AcceptsExposure(run, run.settings().CecBoundBasis, p, e.exposure);
  return false;
}

// The records of each population within its bounds: counted, then copied into cec2.tmp
// under the population's heading.
void SelectCecRecords(AcuteEngineRun& run) {
  const AcuteRunSettings& s = run.settings();
  const int npop = run.Pops.Count;
  Progress(run, "Generating CEC report: step 1 of 4");
  plat::ItemReader file;
  const std::vector<RecordEntry> records = ReadRecordFile(run, file);
  const std::string& text = file.text();
  std::vector<int32_t> counts(static_cast<size_t>(npop) + 1, 0);
  for (const RecordEntry& e : records)
    for (int16_t p : e.slots)
      if (p >= 1 && p <= npop && AcceptsExposure(run, s.CecBoundBasis, p, e.exposure)) ++counts[p];

  Progress(run, "Generating CEC report: step 2 of 4");
  TextOut out;
  out.open(run, kPopulationFile);
  out.line(Pr(static_cast<int>(run.settings().CecCumulative)));
  for (int p = 1; p <= npop; ++p) {
    Progress(run, "Generating CEC report: step 2 of 4, population #" + Str(p));
    YieldTestingCancel(run);
    out.line(Str(p) + "  " + ReportPopulationName(run, p));
    out.line(Pr(static_cast<long long>(counts[p])));
    out.line(Pr(static_cast<int>(s.CecBoundBasis)));
    plat::PrintWriter w;
    if (s.CecBoundBasis == 0) {
      w.num(100 - s.CecLowTailPercent).zone().num(run.Report.CecLowBound[p]).zone();
      w.num(100 - s.CecHighTailPercent).zone().num(run.Report.CecHighBound[p]);
    } else {
      w.num(s.CecLowAmount).zone().num(s.CecHighAmount);
    }
    out.line(w.contents());
    for (const RecordEntry& e : records) {
      if (!belongs(run, e, p)) continue;
      out.line(e.demographic);
      out.line(Pr(static_cast<int>(e.nf)) + Pr(e.exposure) + Pr(static_cast<long long>(e.weight)));
      out.write(std::string_view(text).substr(e.foodsBegin, e.foodsEnd - e.foodsBegin));
    }
  }
  out.close();
}

// The bins of the computing pass for the redo, then the final bounds.
void SaveCecExposureBins(AcuteEngineRun& run) {
  const AcuteRunSettings& s = run.settings();
  const int npop = run.Pops.Count;
  TextOut out;
  out.open(run, kBinsFile);
  out.line(Pr(static_cast<int>(s.SelectedStandardCount)) + Pr(static_cast<int>(s.CustomPopulationCount)) +
           Pr(static_cast<int>(s.IntakeSelector)) + Pr(static_cast<long long>(run.state.MaxCommodityIndex)) +
           Pr(static_cast<long long>(run.state.FoodFormCount)));
  out.line(Pr(static_cast<int>(run.settings().CecCumulative)));
  const AcuteReportTables& t = run.Report;
  for (int p = 1; p <= npop; ++p) {
    YieldTestingCancel(run);
    const int top = static_cast<size_t>(p) < t.TopBin.size() ? t.TopBin[p] : 0;
    out.line(Pr(top));
    out.line(Pr(static_cast<size_t>(p) < run.Totals.UserMean.size() ? run.Totals.UserMean[p] : 0.0f));
    const size_t base = static_cast<size_t>(p) * ExposureBins::kBins;
    for (int k = 0; k <= top; ++k) {
      const float bound = base + k < run.Bins.BinUpperBound.size() ? run.Bins.BinUpperBound[base + k] : 0.0f;
      const double exceedance = base + k < t.CapitaExceedance.size() ? t.CapitaExceedance[base + k] : 0.0;
      out.line(Pr(k) + Pr(bound) + Pr(exceedance));
    }
  }
  out.close();

  Progress(run, "Generating CEC report: Step 3 of 4, Sorting records");
  run.Report.CecLowBound.assign(static_cast<size_t>(npop) + 1, 0.0f);
  run.Report.CecHighBound.assign(static_cast<size_t>(npop) + 1, 0.0f);
  if (s.CecBoundBasis == 0) {
    const StepStatus st = run.services.reports->WritePopulationReports(run, 2);
    if (st != StepStatus::Ok) throw EngineStop{st};
  }
}

std::string NewRunMark() {
  std::random_device rd;
  const unsigned long long a = (static_cast<unsigned long long>(rd()) << 32) ^ rd();
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", a);
  return hex;
}

}  // namespace

void RecordCecRun(AcuteEngineRun& run, const CecRunFacts& facts) {
  AcuteRunState& st = run.state;
  const std::string mark = "CEC run " + NewRunMark();
  plat::PrintWriter w;
  w.line(mark).line(run.settings().ResidueFileName);
  st.CecRunMark.clear();
  st.CecFacts = CecRunFacts();
  if (!w.saveTo(run.workPath(kRunMarkFile))) return;  // no redo for this run
  st.CecRunMark = mark;
  st.CecFacts = facts;
}

void GenerateCecReportSteps(AcuteEngineRun& run) {
  SelectCecRecords(run);
  SaveCecExposureBins(run);
  const CecRunFacts facts = CecFactsOfResidueFile(run.state, run.Res.ComLabel);
  CompleteCecReport(run, facts);
  RecordCecRun(run, facts);
}

}  // namespace cec
}  // namespace peakrun40
