// The plot file of a run: means, percentile curves and the weighted histogram of every
// population, comma-delimited, in plot.tmp (acute) or DWPlot.tmp (DWLOC).
#include "common/core/picture.h"
#include "peakrun40/core/engine_steps.h"
#include "peakrun40/core/report_writers.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

// Builds the plot text in memory, first the means and percentile rows, then one histogram block
// per population, and saves it to the work folder at the end. It computes no distribution itself:
// the percentiles, cumulative curves and top bins come from run.Report, which the mode 0
// population report has to fill first, and the weights and bounds come from run.Bins. DWLOC runs
// take another file name, other headings and another row layout. A failed save costs the run its
// plot but does not fail the step.
constexpr int kBins = ExposureBins::kBins;

template <typename T>
std::string pictured(T v, const char* picture) {
  return common::FormatAligned(v, picture);
}

}  // namespace

StepStatus WriteAcutePlotFileStep(AcuteEngineRun& run) {
  const AcuteRunSettings& s = run.settings();
  const bool dwloc = s.RunKind == 1;
  const int npop = run.Pops.Count;
  const AcuteReportTables& r = run.Report;
  const PopulationTotals& t = run.Totals;
  // At least 1, because the day totals below are divided by it.
  const double iterations = s.PassIterations > 0 ? s.PassIterations : 1;
  plat::PrintWriter out;

  // Replaces the header kind that the population report left in the run.
  run.ReportHeaderKind = dwloc ? kDwlocPlotHeader : kAcutePlotHeader;
  WriteAcuteReportHeader(run, out, 0, run.ReportLineCount, run.ReportHeaderKind);
  out.endl();
  out.text("Number of populations included in this file:").num(npop).endl();
  out.line("Populations:").endl();
  for (int p = 1; p <= npop; ++p) out.line("  " + pictured(p, "##") + " = " + ReportPopulationName(run, p));
  out.endl();

  out.text("Populations:, ");
  for (int p = 1; p <= npop; ++p) out.text("      " + pictured(p, "##") + ",    ");
  out.endl();
  out.text("User Means,");
  for (int p = 1; p <= npop; ++p) out.text(pictured(t.UserMean[p], "#####.######") + ",");
  out.endl();
  if (s.PadOn) {
    out.text("PAD:  , ");
    for (int p = 1; p <= npop; ++p) {
      // A population without a positive PAD shows the ARfD in its place.
      const float pad = PadOfPopulation(run, p);
      out.text(pictured(pad > 0 ? pad : s.ARfD, "#####.######") + ",");
    }
    out.endl();
  }
  out.line(dwloc ? "Pctl" : "Pctl(Users)");
  for (int j = 1; j <= 16; ++j) {
    // The levels are upper tails, so a level of 5 is printed as 95.00.
    out.text("   " + pictured(100.0f - run.UpperTailPercents[j], "###.##") + ", ");
    for (int p = 1; p <= npop; ++p)
      out.text(pictured(r.UserPercentiles[static_cast<size_t>(p) * kPercentileLevels + j], "#####.######") + ",");
    out.endl();
  }
  out.endl();

  for (int p = 1; p <= npop; ++p) {
    out.line(ReportPopulationName(run, p));
    out.line("Total person days (weighted & unweighted) =," + pictured(t.WeightAll[p] / iterations, "#############") +
             "," + pictured(t.CountAll[p] / iterations, "#############"));
    if (!dwloc) {
      out.line("Total user days   (weighted & unweighted) =," +
               pictured(t.WeightUsers[p] / iterations, "#############") + "," +
               pictured(t.CountUsers[p] / iterations, "#############"));
    }
    if (s.PassIterations > 1) out.line("Bin totals based on" + plat::strForm(s.PassIterations) + " iterations.");
    out.line("Bin Totals:");
    out.line("    Users  ,   ---------Exposure Bin--------,  Cumulative Percentiles");
    out.line(dwloc ? "   (Wghtd) ,   High bound,      Low bound   ,      (Per Capita)"
                   : "   (Wghtd) ,   Low Bound,       High bound  ,  Per User,  Per Capita ");
    const size_t base = static_cast<size_t>(p) * kBins;
    const double* weights = run.Bins.BinWeight.data() + base;
    const float* bounds = run.Bins.BinUpperBound.data() + base;
    const double* user = r.UserExceedance.data() + base;
    const double* capita = r.CapitaExceedance.data() + base;
    for (int k = 0; k <= r.TopBin[p]; ++k) {
      // Empty bins are dropped, with bin 0 as the special case: an acute run writes it even at
      // weight 0, while a DWLOC row reads bounds[k - 1], which for bin 0 would lie outside this
      // population's slice.
      const bool written = dwloc ? k != 0 && weights[k] > 0 : k == 0 || weights[k] > 0;
      if (!written) continue;
      const std::string w = pictured(weights[k], "############");
      if (dwloc) {
        // The previous bound is the high one here, as DWLOC bounds fall with the bin number. The
        // curve already holds a rising cumulative percent and is printed as it is.
        out.line(w + "," + pictured(bounds[k - 1], "######.########") + "," + pictured(bounds[k], "######.########") +
                 ",       " + pictured(user[k], "####.###"));
      } else {
        const std::string low = k == 0 ? "     0.0       " : pictured(bounds[k - 1], "######.########");
        // The acute curves hold the percent above a bin, so 12.5 is printed as 87.500.
        out.line(w + "," + low + "," + pictured(bounds[k], "######.########") + ",  " +
                 pictured(100.0 - user[k], "####.###") + ",  " + pictured(100.0 - capita[k], "####.###"));
      }
    }
    out.endl();
  }

  const std::string name = dwloc ? "DWPlot.tmp" : "plot.tmp";
  if (!out.saveTo(run.workPath(name))) {
    // The plot of an earlier run goes, so that Show Last Plot never takes it for this one's.
    plat::deleteFile(run.workPath(name));
    run.ui.msg(plat::withWriteFailure("The plot file could not be written to the file " + name + "."),
               "DREV-VEZE Acute Module", plat::Buttons::OK, plat::Icon::Exclamation);
    // The run goes on without a plot, and the copy to the user's file is skipped.
    return StepStatus::Ok;
  }
  const std::string& target = dwloc ? s.DwlocPlotFile : s.AcutePlotFile;
  if (!target.empty()) run.PlotFileSaved = CopyRunOutput(run, name, target, "plot file");
  return StepStatus::Ok;
}

}  // namespace peakrun40
