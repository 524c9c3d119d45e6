// A plain summary of a run's populations in acute.tmp or dwloc.tmp, written when no
// report writer is plugged into the engine (headless runs, benchmarks).
#include <memory>

#include "peakrun40/core/engine_steps.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

// Gathers the whole report in a PrintWriter and saves it in one step at the end: a heading, then a
// name line and a line of figures for each population. RunKind 1 switches title, columns and file
// name together, so the three always agree. Only mode 0 writes; other modes and the plot step
// return Ok with no output. The class is local to this file and leaves it only through the factory
// at the end.
class PlainSummaryReport : public AcuteReportSteps {
 public:
  StepStatus WritePopulationReports(AcuteEngineRun& run, int mode) override {
    if (mode != 0) return StepStatus::Ok;
    const AcuteRunSettings& s = run.settings();
    const bool dwloc = s.RunKind == 1;
    plat::PrintWriter w;
    w.line(dwloc ? "DWLOC summary" : "Acute exposure summary");
    w.text("Residue file: ").line(s.ResidueFileName);
    w.text("Chemical: ").line(run.Res.ChemicalName);
    w.text("Analysis Date: ").text(plat::dateText()).text("/").line(plat::timeText());
    if (s.Rdl.RdlCount > 0) {
      w.text("MC iterations =").text(plat::strForm(s.Iterations)).text("; MC seed =").text(plat::strForm(s.Seed));
      w.line(s.UseMersenneTwister ? "; RNG = Mersenne Twister" : "; RNG = Builtin");
    }
    w.line(dwloc ? "Population, person-days (weighted, unweighted), mean level (ppm)"
                 : "Population, person-days and user-days (weighted, unweighted), mean per user, mean per capita");
    for (int p = 1; p <= run.Pops.Count; ++p) {
      const PopulationTotals& t = run.Totals;
      const int number = run.Pops.PopulationNumber[p];
      // A number past the end of the names, or a negative one (huge once cast to size_t), gives a
      // blank name line.
      w.line(static_cast<size_t>(number) < run.state.PopulationNames.size() ? run.state.PopulationNames[number] : "");
      w.text("  ").num(t.WeightAll[p]).num(t.CountAll[p]);
      if (!dwloc) w.num(t.WeightUsers[p]).num(t.CountUsers[p]);
      // The test keeps a population without weight from dividing by zero. With WeightAll 200,
      // WeightUsers 50 and UserMean 0.04, the percentage is 25 and the per capita mean below is 25
      // * 0.04 / 100 = 0.01.
      const float userPercent = t.WeightAll[p] > 0 ? static_cast<float>(t.WeightUsers[p] / t.WeightAll[p] * 100) : 0.0f;
      w.num(t.UserMean[p]);
      if (!dwloc) w.num(userPercent * t.UserMean[p] / 100.0f);
      w.endl();
    }
    if (!w.saveTo(run.workPath(dwloc ? "dwloc.tmp" : "acute.tmp")))
      FailRun(run, "Can't write the report file " + std::string(dwloc ? "dwloc.tmp" : "acute.tmp") + ".", "DREV-VEZE Acute Module");
    return StepStatus::Ok;
  }
  StepStatus WriteAcutePlotFile(AcuteEngineRun&) override { return StepStatus::Ok; }
};

}  // namespace

std::unique_ptr<AcuteReportSteps> MakePlainSummaryReport() { return std::make_unique<PlainSummaryReport>(); }

}  // namespace peakrun40
