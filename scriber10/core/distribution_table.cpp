/*
 * Builds the distribution report for one designated file. GenerateDistributionTable runs the
 * documenter in table mode, sorts the values handed back, has the table built from them and the
 * declared zero and LOD counts, and passes the text to deliverReport. The steps depend on that
 * order: the report states that the residue data were sorted before the distribution was computed.
 * Counts are read at entry 1, because the lists start at 1 and entry 0 is unused.
 */
#include "scriber10/core/distribution_table.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/numforms.h"
#include "platform/core/textio.h"
#include "scriber10/core/delivery.h"
#include "scriber10/core/messages.h"

namespace scriber10 {

using plat::Buttons;
using plat::Icon;

namespace {

// Lays out the report from the run's counts and a built table. strForm brings its own blank before
// the digits, so the texts in front of it end without one: 5 zeros print as "Total declared zeros
// = 5".
plat::PrintWriter reportOf(const std::string& listed, const DocumentationResult& r, const dist::DistTable& t) {
  const long long zeros = r.DeclaredZeroCounts[1], lods = r.LodCounts[1], chemicals = r.ChemicalCounts[1];
  const long long n = r.TableValueCount;
  plat::PrintWriter out;
  out.line("Distribution computed from RDF file " + listed);
  out.line("Total declared zeros =" + plat::strForm(zeros));
  // A file with chemicals gets the cumulative wording and no LOD line. Otherwise the LODRES value
  // is added when at least one LOD value is declared.
  if (chemicals == 0) {
    std::string lod = "Total declared LOD values =" + plat::strForm(lods);
    if (lods > 0) lod += "  LODRES =" + plat::strForm(r.LodValues[1]) + " ppm";
    out.line(lod);
    out.line("Total declared residue values =" + plat::strForm(n));
  } else {
    out.line("This file contains chemical-specific residue data for" + plat::strForm(chemicals) +
             " chemicals to be used for cumulative analysis.");
    out.line("Total cumulative residue values =" + plat::strForm(n) +
             " (not counting chemical-specific residue contributions.)");
  }
  out.endl();
  out.line("Random sampling values (RSV) from 0 to 1.00* and resulting residue values");
  out.tab(5).text("RSV,").tab(17).text("Residue Val").endl();
  out.tab(5).text("---,").tab(17).text("-----------").endl();
  // The longest text is "0.99," with 5 characters and its terminator, so 8 bytes hold every row as
  // long as the row number stays below 100.
  char rsv[8];
  for (int i = 0; i < dist::kTableRows; ++i) {
    std::snprintf(rsv, sizeof rsv, "0.%02d,", i);
    out.tab(5).text(rsv).tab(17).num(t.rows[static_cast<std::size_t>(i)]).endl();
  }
  // The row for 1.00 stands outside the loop because its value is kept in top, not in rows.
  out.tab(5).text("1.00,").tab(17).num(t.top).endl();
  out.endl();
  if (dist::exceedsHighValueLimit(t, false)) {
    out.line("WARNING!! The higher residue values derived from this distribution appear to be too high (>1000 ppm).");
    out.endl();
  }
  out.line("*Highest RSV is actually 0.9999999; 1.0 cannot be generated.");
  out.line(
      "Note that residue data from this file have been sorted in ascending order before computing this "
      "distribution. ");
  out.line("Residue sorting is not performed during a Monte Carlo analysis in Drev and Tolvane.");
  return out;
}

}  // namespace

std::string distributionCaption(int code) {
  switch (code) {
    case kSingleCdf: return "CDF file distribution";
    case kSingleEdf: return "EDF file distribution";
    default: return "RDF file distribution";
  }
}

std::string distributionReport(const std::string& listed, const DocumentationResult& r, const dist::DistTable& t) {
  return reportOf(listed, r, t).contents();
}

int GenerateDistributionTable(ScriberState& s, plat::Ui& ui, ProgressSink& progress) {
  const int code = s.FileTypeCode;
  const std::string listed = s.DocFileList.size() > 1 ? s.DocFileList[1] : std::string();
  DocumentationResult r = DocumentDistributionFiles(s, RunMode::Table, ui, progress);
  // Both failure codes of the run, 1 for stopped and 2 for missing files, become 1 here.
  if (r.status != 0) return 1;

  // The run cleared BusyFlag when it returned, so the flag is raised again for the sort, which can
  // be long with many values.
  s.BusyFlag = 1;
  std::sort(r.TableValues.begin(), r.TableValues.end());
  s.BusyFlag = 0;
  dist::DistTable table;
  const dist::TableStatus built = dist::buildEmpiricalTable(r.DeclaredZeroCounts[1], r.LodCounts[1], r.LodValues[1],
                                                            r.TableValues.data(), r.TableValueCount, table);
  if (built != dist::TableStatus::Ok) {
    // An empty sample is not refused in the first pass of table mode, so its message is given
    // here. Any other failure gets the text about negative counts.
    ui.msg(built == dist::TableStatus::EmptySample
               ? noValuesText(listed) + "; no distribution can be computed."
               : "Distribution file " + listed +
                     " declares a negative number of zero or LOD values; no distribution can be computed.",
           "Scriber", Buttons::OK, Icon::Exclamation);
    return 1;
  }
  // The progress label is hidden after a delivered report; on the earlier returns this routine
  // leaves it as the run left it.
  if (!deliverReport(s, reportOf(listed, r, table), distributionCaption(code), ui)) return 1;
  progress.setVisible(false);
  return 0;
}

}  // namespace scriber10
