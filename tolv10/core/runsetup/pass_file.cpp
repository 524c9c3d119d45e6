/*
 * Builds the pass file's text from the run settings and loaded inputs, and reads such a file back
 * into a PassFileData. The writer puts out items in a fixed order and the reader takes them in
 * that same order, so a change to one side needs the same change to the other. Flags and counts
 * come ahead of the optional blocks they govern, and the reader decides from the values it has
 * just read whether a block follows. Marker lines between the sections show when the two have lost
 * step. The first failure stops the reading and is the one reported.
 */
#include "tolv10/core/runsetup/pass_file.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace tolv10 {

namespace {

// Bounds of the counts the reader meets (the writer never exceeds them).
constexpr int kMaxRouteRowsRead = 3 * 50;
// The counts read are used to size vectors, so a damaged number is refused before memory is asked
// for: 1000 passes, 1001 does not.
constexpr int kMaxDistributionFiles = 1000;

// The change is one way: the reader gives the apostrophes back and does not restore the double
// quotes.
std::string noQuotes(const std::string& s) { return plat::replaceAll(s, "\"", "'"); }

// Shared by both variants and read back by readPopulation, which must keep the same order. The
// race, season and region arrays are used from index 1; element 0 is not written.
void populationLines(plat::PrintWriter& w, const RunSettings& r) {
  w.num(r.g_IncludeMales).num(r.g_IncludeFemales).num(r.g_AgeLow).num(r.g_AgeHigh).endl();
  w.num(r.g_FemaleStatus).endl();
  for (int k = 1; k <= 4; ++k) w.num(r.g_Races[static_cast<std::size_t>(k)]);
  w.endl();
  for (int k = 1; k <= 4; ++k) w.num(r.g_Seasons[static_cast<std::size_t>(k)]);
  w.endl();
  for (int k = 1; k <= 9; ++k) w.num(r.g_Regions[static_cast<std::size_t>(k)]);
  w.endl();
  w.num(r.g_IncludeNursing).num(r.g_IncludeNonNursing).endl();
  w.num(r.g_AgeGroupCode).endl();
}

// One record makes one line of eight values; readStats takes them in this order.
void statsLine(plat::PrintWriter& w, const DistributionFileStats& s) {
  w.num(s.ZeroCount).num(s.NoFreqCount).num(s.LodCount).num(s.LodResidue).num(s.StoredCount)
      .num(s.StoredLodCount).num(s.TotalCount).num(s.FirstRecord).endl();
}

// Gives a copy of element i, or a default-made T when i is negative or past the end. A store
// shorter than its announced count therefore still yields a full set of lines, and the reader
// stays in step: index 3 of a vector of size 3 gives a default record.
template <class T>
T at(const std::vector<T>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}

// The EDF or CDF block of the route rows.
void fileBlock(plat::PrintWriter& w, const RunInputs& in, int maxFiles, bool edf) {
  // The largest count is written even when it is 0, and a 0 ends the block with no line per row.
  // Otherwise a row gives its own count and then that many statistics lines: with a largest count
  // of 2 and rows holding 2 and 0 files, the lines are 2, 2, two records, 0. The reader refuses a
  // row count above the largest, so maxFiles must not be smaller than any row's count.
  w.num(maxFiles).endl();
  if (maxFiles == 0) return;
  const auto& sets = edf ? in.store.edf : in.store.cdf;
  // The reader runs its loop to g_NRouteRows, so routeRowCount() must agree with that setting or
  // the items after this block are read out of step.
  for (int row = 1; row <= in.routeRowCount(); ++row) {
    const LibraryRowTables lib = at(in.libraries.rows, row);
    const int n = edf ? lib.g_NEDFiles : lib.g_NCDFiles;
    w.num(n).endl();
    const std::vector<DistributionFileStats> stats = at(sets, row);
    for (int j = 1; j <= n; ++j) statsLine(w, at(stats, j));
  }
}

}  // namespace

// The header line is the same as in the full variant, so the file does not tell which one it is;
// the reading side must ask for the variant that was written.
std::string ShortPassFileText(const RunSettings& run) {
  plat::PrintWriter w;
  w.line("TOLVANE PASS");
  populationLines(w, run);
  return w.contents();
}

std::string PassFileText(const RunSettings& r, const RunInputs& in, int rdlHighIndex, int cecBox) {
  plat::PrintWriter w;
  w.line("TOLVANE PASS");
  w.quoted(noQuotes(r.g_AnalysisName)).endl();
  for (const std::string* s : {&r.g_IncludeDietary, &r.g_IncludeNonDietary, &r.g_ResidueFile})
    w.quoted(*s).endl();
  w.num(r.g_ReservedFlag).endl();
  for (const std::string* s : {&r.g_DmfFile, &r.g_AgmFile, &r.g_ReportFile, &r.g_PlotFile, &r.g_MoeCsvFile,
                               &r.g_ReportDestination, &r.g_WorkFolder})
    w.quoted(*s).endl();
  w.num(r.g_NPEYears).endl();
  // With no water years neither the two file names nor the option is written, and the reader skips
  // all three on the same test.
  if (r.g_NPEYears != 0) {
    w.quoted(r.g_PE1File).text(", ").quoted(r.g_PE2File).endl();
    w.num(r.g_WaterOption).endl();
  }
  w.num(r.g_DataDumpFlag).endl();
  if (r.g_DataDumpFlag != 0) w.quoted(r.g_DataDumpFile).endl();
  w.num(r.g_NCommentLines).endl();
  // The loop stops at 10, the largest comment count the reader accepts.
  for (int k = 1; k <= r.g_NCommentLines && k <= 10; ++k)
    w.quoted(noQuotes(r.g_CommentLines[static_cast<std::size_t>(k)])).endl();
  w.quoted(r.g_RunTitle).endl();
  w.quoted(r.g_ToxBasis).endl();
  w.num(r.g_UseSecondFactor).zone().num(r.g_DietaryPotency).endl();
  w.quoted(r.g_ProgramVersion).endl();
  w.num(r.g_AnalysisType).num(r.g_FirstPeriod).num(r.g_LastPeriod).num(r.g_CombinedWeeks).endl();
  w.num(r.g_NIterations).num(r.g_Seed).endl();
  w.num(r.g_NRouteRows).endl();
  w.num(r.g_DivideByBodyWeight).zone().num(r.g_UseStatWeights).endl();
  w.num(r.g_MinApplicatorAge).endl();
  w.num(r.g_RfdOral).num(r.g_NoelOral).num(r.g_RfdDermal).num(r.g_NoelDermal).num(r.g_RfdInhal)
      .num(r.g_NoelInhal).endl();
  w.num(r.g_MaxExpOral).num(r.g_MaxExpDermal).num(r.g_MaxExpInhal).num(r.g_SelfCalibrate).endl();
  w.num(r.g_IncludeOral).num(r.g_IncludeInhal).num(r.g_IncludeDermal).endl();
  // For other analysis types not even a 0 stands here, so the reader has to know the type, written
  // earlier, before it reaches this point.
  if (r.g_AnalysisType == 8 || r.g_AnalysisType == 9) {
    w.num(r.g_WriteMaxFile).endl();
    if (r.g_WriteMaxFile != 0) w.quoted(r.g_MaxFileName).endl();
  }
  populationLines(w, r);
  // Governs two separate places, the extents here and the EDF and CDF blocks after "TEST". Only an
  // exact "Y" counts, and the reader makes the same comparison.
  const bool nonDietary = r.g_IncludeNonDietary == "Y";
  if (nonDietary) {
    const AgxExtents& x = in.extents;
    w.num(x.g_MaxSAScheduleNo).num(x.g_MaxPAScheduleNo).num(x.g_MaxSAApps).num(x.g_MaxPAApps)
        .num(x.g_MaxFirstWeekRows).num(x.g_MaxContactPeriods).endl();
    w.num(x.g_MaxScenarios).num(x.g_MaxScenarioSAList).num(x.g_MaxScenarioPAList).num(x.g_MaxPersistenceAll)
        .num(x.g_MaxHtMParams).num(x.g_DegradationInUse).endl();
    w.num(x.g_MaxResidueIndex).num(x.g_MaxContactIndex).num(x.g_ResidueDistParamCount)
        .num(x.g_ContactDistParamCount).num(x.g_MaxCumulativeTables).num(x.g_MaxCumPairs).endl();
  }
  w.line("TEST");
  // Any flag but "N" writes the full list. With "N" and a highest index of 4, the count line is 0
  // and no record follows.
  const int rdfCount = r.g_IncludeDietary == "N" ? 0 : rdlHighIndex;
  w.num(rdfCount).endl();
  for (int i = 1; i <= rdfCount; ++i) statsLine(w, at(in.store.rdf, i));
  if (nonDietary) {
    fileBlock(w, in, in.extents.g_MaxEdfFiles, true);
    fileBlock(w, in, in.extents.g_MaxCdfFiles, false);
  }
  w.line("TEST2");
  if (cecBox == 1) {
    w.num(1).endl();
    w.quoted(r.g_CecFileName).endl();
    // The mode written is always 1 or 2, since any setting other than 2 goes out as 1 with the
    // exposure bounds. This matters because the reader refuses other modes.
    if (r.g_CecBoundsMode == 2) {
      w.num(2).endl();
      w.num(r.g_CecLowPercentile).zone().num(r.g_CecHighPercentile).endl();
    } else {
      w.num(1).endl();
      w.num(r.g_CecLowExposure).zone().num(r.g_CecHighExposure).endl();
    }
  } else {
    w.num(0).endl();
  }
  if (r.g_NRouteRows != 0) {
    w.line("MODIFIED AGM");
    for (int n = 1; n <= r.g_NRouteRows; ++n) {
      const RouteRow row = at(in.routeRows, n);
      // The row number leads the line so that the reader can check that the rows arrive complete
      // and in order.
      w.num(n).text(",").quoted(row.g_AgxFiles).text(",").num(row.g_RowRoute).text(",").num(row.g_RowFormatFlag);
      for (int k = 1; k <= 3; ++k) w.text(",").num(row.g_RowPotency[static_cast<std::size_t>(k)]);
      w.text(",").quoted(row.g_RowLinkCode).text(",").num(row.g_RowLinkPercent).endl();
    }
  }
  return w.contents();
}

// ------------------------------------------------------------------ reader

namespace {

// Reads items in a chain that goes dead at the first failure: later calls return without reading
// and leave their targets as they were. Long chains thus need no test between items, but code that
// branches on a value just read, or sizes something by it, must ask ok() first. The class holds
// references to the reader, the problem text and the fault, which must outlive it.
class Items {
 public:
  Items(plat::ItemReader& in, std::string& problem, PassFileFault& fault) : in_(in), problem_(problem), fault_(fault) {}
  bool ok() const { return ok_; }

  Items& num(int& v, const char* item) {
    if (ok_ && !in_.readInt(v)) fail(item);
    return *this;
  }
  Items& num(float& v, const char* item) {
    if (ok_ && !in_.readSingle(v)) fail(item);
    return *this;
  }
  Items& text(std::string& s, const char* item) {
    if (ok_ && !in_.readText(s)) fail(item);
    return *this;
  }
  // The text must match exactly, letter case included. A missing or different marker first fails
  // as an ordinary item, and then the fault is replaced by the marker's own kind. A failure from
  // before the marker returns at the top and so keeps its own fault.
  Items& marker(const char* expected, PassFileFault kind) {
    if (!ok_) return *this;
    std::string s;
    text(s, expected);
    if (ok_ && s != expected) fail(expected);
    if (!ok_) fault_ = kind;
    return *this;
  }
  // A count read and bounded.
  Items& count(int& v, int hi, const char* item) {
    // A refused value stays in v, so a caller must test ok() before using it as a size or a loop
    // bound.
    num(v, item);
    if (ok_ && (v < 0 || v > hi)) fail(item);
    return *this;
  }
  // Only the first failure sets the fault and the text, so the report names where the trouble
  // began and not what followed from it. The result is always false, which lets a caller use the
  // call inside a condition.
  bool fail(const char* item) {
    if (ok_) fault_ = PassFileFault::Item;
    if (ok_) problem_ = std::string("the pass file cannot be read at ") + item + " (line " +
                        std::to_string(in_.lineNumber()) + ")";
    ok_ = false;
    return false;
  }

 private:
  plat::ItemReader& in_;
  std::string& problem_;
  PassFileFault& fault_;
  bool ok_ = true;
};

// Takes the items in the order of populationLines, for the short variant and for the middle of the
// full one.
void readPopulation(Items& r, RunSettings& s) {
  r.num(s.g_IncludeMales, "males").num(s.g_IncludeFemales, "females").num(s.g_AgeLow, "low age")
      .num(s.g_AgeHigh, "high age").num(s.g_FemaleStatus, "female status");
  for (int k = 1; k <= 4; ++k) r.num(s.g_Races[static_cast<std::size_t>(k)], "races");
  for (int k = 1; k <= 4; ++k) r.num(s.g_Seasons[static_cast<std::size_t>(k)], "seasons");
  for (int k = 1; k <= 9; ++k) r.num(s.g_Regions[static_cast<std::size_t>(k)], "regions");
  r.num(s.g_IncludeNursing, "nursing").num(s.g_IncludeNonNursing, "non-nursing").num(s.g_AgeGroupCode, "age group");
}

void readStats(Items& r, DistributionFileStats& s) {
  r.num(s.ZeroCount, "statistics").num(s.NoFreqCount, "statistics").num(s.LodCount, "statistics")
      .num(s.LodResidue, "statistics").num(s.StoredCount, "statistics").num(s.StoredLodCount, "statistics")
      .num(s.TotalCount, "statistics").num(s.FirstRecord, "statistics");
}

// Reads what fileBlock wrote for one kind of file. The outer vector is sized to rows + 1 before
// the early return, so a block whose largest count is 0 still leaves an empty entry for every
// route row, and indexing by row number stays valid.
void readFileBlock(Items& r, int rows, int& maxFiles, std::vector<std::vector<DistributionFileStats>>& sets) {
  r.count(maxFiles, kMaxDistributionFiles, "largest file count");
  sets.assign(static_cast<std::size_t>(rows) + 1, {});
  if (!r.ok() || maxFiles == 0) return;
  for (int row = 1; row <= rows && r.ok(); ++row) {
    int n = 0;
    // The block's own largest count is the limit for a row: after a 3, a row count of 4 stops the
    // reading.
    r.count(n, maxFiles, "file count");
    if (!r.ok()) return;
    auto& stats = sets[static_cast<std::size_t>(row)];
    stats.assign(static_cast<std::size_t>(n) + 1, {});
    for (int j = 1; j <= n && r.ok(); ++j) readStats(r, stats[static_cast<std::size_t>(j)]);
  }
}

}  // namespace

UncarriedSettings UncarriedSettingsOf(const RunSettings& run) {
  UncarriedSettings u;
  u.g_ResidueFileName = run.g_ResidueFileName;
  u.g_DrinkingWaterFromDmf = run.g_DrinkingWaterFromDmf;
  u.g_RngType = run.g_RngType;
  u.g_UseStatWeights = run.g_UseStatWeights;
  return u;
}

bool WritePassFile(const std::string& path, const RunSettings& run, RunInputs& inputs, int rdlHighIndex, int cecBox,
                   bool populationSizeOnly) {
  // Filled before the write, so these settings are in inputs even when the file could not be
  // written and the result is false.
  inputs.uncarried = UncarriedSettingsOf(run);
  return plat::writeFileAtomic(path, populationSizeOnly ? ShortPassFileText(run)
                                                        : PassFileText(run, inputs, rdlHighIndex, cecBox));
}

bool ReadPassFile(plat::ItemReader& in, bool populationSizeOnly, PassFileData& out, std::string& problem) {
  // Everything from an earlier reading is cleared first. After a failure out holds the items read
  // up to that point, so it is usable only when the result is true.
  out = PassFileData{};
  problem.clear();
  Items r(in, problem, out.fault);
  RunSettings& s = out.run;
  r.marker("TOLVANE PASS", PassFileFault::Header);
  // The short variant ends after the population items; the other members of out keep their
  // defaults.
  if (populationSizeOnly) {
    readPopulation(r, s);
    return r.ok();
  }
  r.text(s.g_AnalysisName, "analysis name").text(s.g_IncludeDietary, "dietary flag")
      .text(s.g_IncludeNonDietary, "non-dietary flag").text(s.g_ResidueFile, "residue file")
      .num(s.g_ReservedFlag, "reserved flag").text(s.g_DmfFile, "matching file").text(s.g_AgmFile, "AGM file")
      .text(s.g_ReportFile, "report file").text(s.g_PlotFile, "plot file").text(s.g_MoeCsvFile, "MOE file")
      .text(s.g_ReportDestination, "report destination").text(s.g_WorkFolder, "working folder")
      .num(s.g_NPEYears, "water years");
  // The ok() test is needed because after a failed read the year count is not a value from the
  // file.
  if (r.ok() && s.g_NPEYears != 0)
    r.text(s.g_PE1File, "water files").text(s.g_PE2File, "water files").num(s.g_WaterOption, "water option");
  r.num(s.g_DataDumpFlag, "data dump flag");
  if (r.ok() && s.g_DataDumpFlag != 0) r.text(s.g_DataDumpFile, "data dump file");
  r.count(s.g_NCommentLines, 10, "comment line count");
  for (int k = 1; r.ok() && k <= s.g_NCommentLines; ++k)
    r.text(s.g_CommentLines[static_cast<std::size_t>(k)], "comment line");
  // The route row count is held to 150 (3 * 50) because it later sizes the EDF, CDF and route row
  // vectors.
  r.text(s.g_RunTitle, "run title").text(s.g_ToxBasis, "toxicity basis")
      .num(s.g_UseSecondFactor, "second factor").num(s.g_DietaryPotency, "dietary potency")
      .text(s.g_ProgramVersion, "program version").num(s.g_AnalysisType, "analysis type")
      .num(s.g_FirstPeriod, "periods").num(s.g_LastPeriod, "periods").num(s.g_CombinedWeeks, "periods")
      .num(s.g_NIterations, "iterations").num(s.g_Seed, "seed")
      .count(s.g_NRouteRows, kMaxRouteRowsRead, "route row count")
      .num(s.g_DivideByBodyWeight, "body weight flag").num(s.g_UseStatWeights, "statistical weights flag")
      .num(s.g_MinApplicatorAge, "applicator age").num(s.g_RfdOral, "endpoints").num(s.g_NoelOral, "endpoints")
      .num(s.g_RfdDermal, "endpoints").num(s.g_NoelDermal, "endpoints").num(s.g_RfdInhal, "endpoints")
      .num(s.g_NoelInhal, "endpoints").num(s.g_MaxExpOral, "maximum exposures")
      .num(s.g_MaxExpDermal, "maximum exposures").num(s.g_MaxExpInhal, "maximum exposures")
      .num(s.g_SelfCalibrate, "self-calibration").num(s.g_IncludeOral, "include flags")
      .num(s.g_IncludeInhal, "include flags").num(s.g_IncludeDermal, "include flags");
  if (r.ok() && (s.g_AnalysisType == 8 || s.g_AnalysisType == 9)) {
    r.num(s.g_WriteMaxFile, "max file flag");
    if (r.ok() && s.g_WriteMaxFile != 0) r.text(s.g_MaxFileName, "max file name");
  }
  readPopulation(r, s);
  const bool nonDietary = s.g_IncludeNonDietary == "Y";
  AgxExtents& x = out.extents;
  if (r.ok() && nonDietary) {
    // The order is that of the writer's three lines of six values; exchanging two names here would
    // swap their values without any error, since all are integers.
    for (int* v : {&x.g_MaxSAScheduleNo, &x.g_MaxPAScheduleNo, &x.g_MaxSAApps, &x.g_MaxPAApps, &x.g_MaxFirstWeekRows,
                   &x.g_MaxContactPeriods, &x.g_MaxScenarios, &x.g_MaxScenarioSAList, &x.g_MaxScenarioPAList,
                   &x.g_MaxPersistenceAll, &x.g_MaxHtMParams, &x.g_DegradationInUse, &x.g_MaxResidueIndex,
                   &x.g_MaxContactIndex, &x.g_ResidueDistParamCount, &x.g_ContactDistParamCount,
                   &x.g_MaxCumulativeTables, &x.g_MaxCumPairs})
      r.num(*v, "extents");
  }
  r.marker("TEST", PassFileFault::Test);
  int rdfCount = 0;
  r.count(rdfCount, kMaxRdlIndex, "RDF file count");
  // One element more than the count, because the records are numbered from 1; a count of 0 leaves
  // just the unused element.
  if (r.ok()) out.rdf.assign(static_cast<std::size_t>(rdfCount) + 1, {});
  for (int i = 1; r.ok() && i <= rdfCount; ++i) readStats(r, out.rdf[static_cast<std::size_t>(i)]);
  if (r.ok() && nonDietary) {
    readFileBlock(r, s.g_NRouteRows, x.g_MaxEdfFiles, out.edf);
    readFileBlock(r, s.g_NRouteRows, x.g_MaxCdfFiles, out.cdf);
  }
  r.marker("TEST2", PassFileFault::Test2);
  // The upper limit of 1 makes this a strict flag: a 2 is refused as an item fault.
  r.count(out.cecOn, 1, "CEC flag");
  if (r.ok() && out.cecOn == 1) {
    r.text(s.g_CecFileName, "CEC file").num(s.g_CecBoundsMode, "CEC bounds mode");
    // The mode decides which pair of bounds follows. A mode of 3 reaches the last branch, where
    // fail() records the problem and returns false, so the condition holds and the fault changes
    // from Item to CecMode.
    if (r.ok() && s.g_CecBoundsMode == 2)
      r.num(s.g_CecLowPercentile, "CEC bounds").num(s.g_CecHighPercentile, "CEC bounds");
    else if (r.ok() && s.g_CecBoundsMode == 1)
      r.num(s.g_CecLowExposure, "CEC bounds").num(s.g_CecHighExposure, "CEC bounds");
    else if (r.ok() && !r.fail("CEC bounds mode"))
      out.fault = PassFileFault::CecMode;
  }
  if (r.ok() && s.g_NRouteRows != 0) {
    r.marker("MODIFIED AGM", PassFileFault::ModifiedAgm);
    out.routeRows.assign(static_cast<std::size_t>(s.g_NRouteRows) + 1, {});
    for (int n = 1; r.ok() && n <= s.g_NRouteRows; ++n) {
      RouteRow& row = out.routeRows[static_cast<std::size_t>(n)];
      int number = 0;
      r.num(number, "route row").text(row.g_AgxFiles, "AGX file").num(row.g_RowRoute, "route")
          .num(row.g_RowFormatFlag, "format flag");
      for (int k = 1; k <= 3; ++k) r.num(row.g_RowPotency[static_cast<std::size_t>(k)], "potency");
      r.text(row.g_RowLinkCode, "link code").num(row.g_RowLinkPercent, "link percent");
      // The number in the file must equal the row's place: a line numbered 3 where row 2 is due
      // stops the reading as an item fault.
      if (r.ok() && number != n) r.fail("route row");
    }
  }
  return r.ok();
}

}  // namespace tolv10
