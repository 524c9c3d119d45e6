/*
 * Builds the tables a run reads while it simulates, in an order where each step uses what the
 * earlier ones left in the set-up. Food and water come first: commodities, residues, their indexes
 * and ratios, then the compact form tables and the water series. The scenario rows follow with
 * their libraries, which also decide whether the timekeeper file is read. The distribution value
 * files are loaded last. A step that fails has the set-up return status 1 at once, leaving the
 * tables partly filled.
 */
#include "tolv10/core/driver/setup_driver.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"
#include "tolv10/core/agm/water_files.h"
#include "tolv10/core/driver/iteration_dietary.h"
#include "tolv10/core/readers/agx_run_reader.h"
#include "tolv10/core/readers/run_library_loaders.h"

namespace tolv10 {

namespace {

constexpr const char* kSetupTitle = "Tolvane Analysis";

// A negative count becomes 0; cast directly it would turn into an enormous size.
std::size_t sz(int n) { return static_cast<std::size_t>(n < 0 ? 0 : n); }

// The folder the AGM list lies in: the scenario files' libraries are looked for there.
std::string agmFolderOf(const RunSettings& run) {
  return plat::hasFolder(run.g_AgmFile) ? plat::folderPart(run.g_AgmFile) : run.g_WorkFolder;
}

// Loads one route row after another.  False after the reader's message.
bool loadScenarioRows(DriverSetupRequest& q, DriverSetup& out, plat::Ui& ui) {
  const RunSettings& run = q.run;
  // Rows are numbered from 1 and element 0 is unused, so a vector of 4 holds 3 rows. A larger row
  // count in the settings is cut down to that.
  const int n = std::min(run.g_NRouteRows, static_cast<int>(q.pass.routeRows.size()) - 1);
  out.RoutePresent = {};
  out.ApplicatorPossible = 0;
  out.RowPopulationFlags.assign(sz(n) + 1, {});
  // Without rows the flags still hold their element 0, and the scenarios are not sized at all.
  if (n <= 0) return true;
  out.scenarios.resize(n, out.extents.g_MaxScenarios);
  LibraryRunLoaders loaders(q.inputs.libraries, out.extents, out.libraries, agmFolderOf(run), ui);
  loaders.prepare(n);
  // The reading below takes the file counts of every row, so they are complete before the first
  // row is loaded. A row with no entry counts 0 files.
  std::vector<int16_t> edfCounts(sz(n) + 1, 0);
  for (int t = 1; t <= n; ++t) {
    const auto tt = static_cast<std::size_t>(t);
    // Element 0 of a row's list is unused: a list of 4 entries means 3 files.
    if (tt < q.pass.edf.size() && !q.pass.edf[tt].empty())
      edfCounts[tt] = static_cast<int16_t>(q.pass.edf[tt].size() - 1);
  }
  AgxRunReading reading{out.scenarios, out.libraries, loaders, edfCounts, agmFolderOf(run), ui};
  for (int t = 1; t <= n; ++t) {
    const RouteRow& row = q.pass.routeRows[static_cast<std::size_t>(t)];
    int status = 0;
    // These flags are one set shared by all rows. Cleared here, they tell after the load only what
    // this row's file holds.
    out.scenarios.FileRouteFlags = {};
    LoadAgxForRun(row.g_AgxFiles, t, row.g_RowRoute, status, reading);
    if (status != 0) return false;
    // Routes are only ever switched on in this loop, so one row with a route is enough to mark it
    // present for the run.
    for (int r = 1; r <= 3; ++r)
      if (out.scenarios.FileRouteFlags[static_cast<std::size_t>(r)] != 0) out.RoutePresent[static_cast<std::size_t>(r)] = 1;
    if (out.scenarios.rows[static_cast<std::size_t>(t)].SelfApplicationProbability != 0.0f) out.ApplicatorPossible = 1;
    // Copied per row at once, because the scenarios keep a single set of these flags.
    out.RowPopulationFlags[static_cast<std::size_t>(t)] = out.scenarios.FilePopulationFlags;
  }
  return true;
}

// For each file, gathers the library paths of its rows for the three routes and has a code worked
// out from them, once for contact and once for residue libraries. It reads the texts of the loaded
// rows, so it must run after loadScenarioRows.
void computeLibrarySharing(const DriverSetupRequest& q, DriverSetup& out) {
  const int files = q.inputs.g_NAGXFiles;
  out.SharedContactLibrary.assign(sz(files) + 1, 0);
  out.SharedResidueLibrary.assign(sz(files) + 1, 0);
  const int rows = out.scenarios.rowCount();
  for (int t = 1; t <= files && static_cast<std::size_t>(t) < q.inputs.RouteRowIndex.size(); ++t) {
    std::array<std::string, 4> contact, residue;
    std::array<int, 4> present{};
    for (int r = 1; r <= 3; ++r) {
      const int row = q.inputs.RouteRowIndex[static_cast<std::size_t>(t)][static_cast<std::size_t>(r)];
      // A route without a loaded row keeps present at 0 and its paths empty, which tells it apart
      // from a loaded row whose path is empty.
      if (row < 1 || row > rows) continue;
      present[static_cast<std::size_t>(r)] = 1;
      contact[static_cast<std::size_t>(r)] = out.scenarios.texts[static_cast<std::size_t>(row)].ContactLibraryPath;
      residue[static_cast<std::size_t>(r)] = out.scenarios.texts[static_cast<std::size_t>(row)].ResidueLibraryPath;
    }
    out.SharedContactLibrary[static_cast<std::size_t>(t)] = LibrarySharingCode(contact, present);
    out.SharedResidueLibrary[static_cast<std::size_t>(t)] = LibrarySharingCode(residue, present);
  }
}

// The statistics of every row's files in the flat layout of RowDistributionFiles.
RowDistributionFiles rowFiles(const std::vector<std::vector<DistributionFileStats>>& byRow, int filesPerRow,
                              int rowCount) {
  RowDistributionFiles f;
  f.filesPerRow = std::max(0, filesPerRow);
  // Each row takes filesPerRow + 1 places, as both rows and files count from 1. With 4 files per
  // row, file 3 of row 2 lies at 2 * 5 + 3 = 13. Places that no file fills keep default
  // statistics.
  f.set.files.assign((sz(rowCount) + 1) * (sz(f.filesPerRow) + 1), DistributionFileStats{});
  for (int row = 1; row <= rowCount && static_cast<std::size_t>(row) < byRow.size(); ++row) {
    const auto& files = byRow[static_cast<std::size_t>(row)];
    // A row may list fewer files than the widest one, so the copy stops at whichever limit comes
    // first.
    for (int k = 1; k <= f.filesPerRow && static_cast<std::size_t>(k) < files.size(); ++k)
      f.set.files[static_cast<std::size_t>(row) * (sz(f.filesPerRow) + 1) + static_cast<std::size_t>(k)] =
          files[static_cast<std::size_t>(k)];
  }
  return f;
}

// Reads a set's value file and checks that it holds the values of every file of the set.
bool loadValues(DistributionSet& set, const std::string& name, const std::string& folder, plat::Ui& ui) {
  ReadValueFile(name, folder, set.values);  // a missing file holds no file's values
  // Not a whole number of values: every value after a stray byte would be read shifted.
  const long long length = plat::fileLength(name, folder);
  // The length is tested first because ReadValueFile drops an incomplete last value without
  // notice: 10 bytes would load as 2 values. An empty file passes this test and is left to the
  // coverage test.
  std::string problem = length > 0 ? plat::RecordLengthFault(static_cast<std::size_t>(length), 4) : "";
  if (!problem.empty()) problem = "is damaged: " + problem + ".";
  else if (FirstUncoveredFile(set) >= 0) problem = "no longer holds the values of the distribution files of this run.";
  if (problem.empty()) return true;
  ui.msg("The distribution value file " + name + " " + problem +
             " Check the run parameters again and start the analysis anew.",
         kSetupTitle, plat::Buttons::OK, plat::Icon::Exclamation);
  return false;
}

// Loads only the sets this run draws from. In each block the files' statistics go into the set
// before loadValues, which checks the values against them.
bool loadValueFiles(const DriverSetupRequest& q, DriverSetup& out, plat::Ui& ui) {
  const RunSourceFlags& s = out.sources;
  const std::string& folder = q.programFolder;
  // Water alone also needs these values, so the test matches the one that guards the residue
  // tables in SetUpDriver.
  if (s.IncludeDietary || s.NWaterYears > 0) {
    out.rdfValues.files = q.pass.rdf;
    if (!loadValues(out.rdfValues, out.RdfValueFileName, folder, ui)) return false;
  }
  // The remaining three sets belong to the route rows, so a run without them is finished here.
  if (!s.IncludeNonDietary) return true;
  const int rows = q.run.g_NRouteRows;
  // With a limit of 0 no row has such files, and the value file is not even looked for.
  if (out.extents.g_MaxEdfFiles != 0) {
    out.edfValues = rowFiles(q.pass.edf, out.extents.g_MaxEdfFiles, rows);
    if (!loadValues(out.edfValues.set, out.EdfValueFileName, folder, ui)) return false;
  }
  if (out.extents.g_MaxCdfFiles != 0) {
    out.cdfValues = rowFiles(q.pass.cdf, out.extents.g_MaxCdfFiles, rows);
    if (!loadValues(out.cdfValues.set, out.CdfValueFileName, folder, ui)) return false;
  }
  if (q.inputs.store.ConstantDfCount > 0) {
    out.constantValues.files = q.inputs.store.constants;
    if (!loadValues(out.constantValues, out.ConstantValueFileName, folder, ui)) return false;
  }
  return true;
}

// The water series of a run with water years: the years of the .PE1 and the .PE2's values,
// every day of those years (a day past the end of the file would count as no water).
bool loadWaterSeries(const RunSettings& run, DriverSetup& out, plat::Ui& ui) {
  Pe1Header header;
  const auto pe1 = plat::resolveExisting(run.g_PE1File);
  // The order of the tests matters: the path is used only once it has been resolved, and the years
  // only once the header has been read.
  if (!pe1 || !ReadPe1Header(*pe1, header) || WaterSeriesDays(header.years) <= 0) {
    ui.msg("The PRZM-EXAMS water residue file " + run.g_PE1File + " cannot be read. Can't continue.", kSetupTitle,
           plat::Buttons::OK, plat::Icon::Exclamation);
    return false;
  }
  std::string fault;
  if (!ReadWaterSeries(run.g_PE2File, run.g_PE1File, header.years, out.WaterValues, fault)) {
    ui.msg(fault, kSetupTitle, plat::Buttons::OK, plat::Icon::Exclamation);
    return false;
  }
  // The years are set only after the series has loaded, so a failure leaves them at their
  // defaults.
  out.FirstWaterYear = header.years.first;
  out.LastWaterYear = header.years.last;
  return true;
}

}  // namespace

// Copies the residue columns and water tables into one compact set, narrowing the pointers, forms
// and groups to 16 bits; their values must fit that range.
void FillDietaryFormTables(const DriverResidueTables& t, const WaterFormTables& w, const SupportSettings& support,
                           DietaryFormTables& forms) {
  // Element 0 is unused in the count but still copied: the loop runs from 0 to nracff.
  const int nracff = static_cast<int>(t.file.FFResidue.size()) - 1;
  // The group dimension takes the larger of the two counts, so it is wide enough even when no
  // water groups were built.
  forms.resize(nracff, t.DistributionPairs, std::max(t.WaterGroupCount, support.g_NFFWaterIndirect + 1));
  const int P = forms.PointerColumns;
  // Reads 0 beyond the end of a vector, so tables shorter than the form list count as having no
  // entry for the form.
  const auto at = [](const auto& v, int f) {
    return f >= 0 && static_cast<std::size_t>(f) < v.size() ? v[static_cast<std::size_t>(f)] : 0;
  };
  for (int f = 0; f <= nracff; ++f) {
    const auto ff = static_cast<std::size_t>(f);
    forms.FormMultiplier[ff] = t.FormMultiplier[ff];
    forms.FormResidue[ff] = t.file.FFResidue[ff];
    forms.PeWaterForm[ff] = static_cast<int16_t>(at(w.PeWaterForm, f));
    forms.WaterForm[ff] = static_cast<int16_t>(at(w.WaterForm, f));
    forms.WaterGroup[ff] = static_cast<int16_t>(at(t.WaterGroup, f));
    // Column P is included, and the pointers are read without a bounds check: each form's row must
    // hold at least P + 1 of them.
    for (int j = 0; j <= P; ++j) {
      forms.pointer(f, j) = static_cast<int16_t>(t.file.FFPointers[ff][static_cast<std::size_t>(j)]);
      forms.ratio(f, j) = t.cumulativeRatio(f, j);
    }
  }
}

// Only an exact "Y" switches a source on; any other text, a lower-case letter included, leaves it
// off.
RunSourceFlags SourceFlagsOf(const RunSettings& run, int includedRouteCount) {
  RunSourceFlags s;
  s.IncludeDietary = run.g_IncludeDietary == "Y";
  s.IncludeNonDietary = run.g_IncludeNonDietary == "Y";
  s.NWaterYears = run.g_NPEYears;
  s.IncludedRouteCount = includedRouteCount;
  return s;
}

// Replaces the values with the file's content, read as 4-byte floats. The vector is emptied first,
// so it is empty after a false return. One to three bytes left at the end are ignored.
bool ReadValueFile(const std::string& name, const std::string& folder, std::vector<float>& values) {
  values.clear();
  const auto path = plat::resolveExisting(name, folder);
  std::string bytes;
  if (!path || !plat::readWholeFile(*path, bytes)) return false;
  values.resize(bytes.size() / 4);
  for (std::size_t r = 0; r < values.size(); ++r) {
    uint32_t w = 0;
    // The lowest byte comes first in the file, whatever the machine's own order. Bytes 00 00 80 3F
    // build 0x3F800000, which is 1.0. The cast to unsigned keeps a byte above 7F from spreading
    // its sign over the word.
    for (int b = 3; b >= 0; --b) w = (w << 8) | static_cast<unsigned char>(bytes[r * 4 + static_cast<std::size_t>(b)]);
    values[r] = std::bit_cast<float>(w);
  }
  return true;
}

int SetUpDriver(DriverSetupRequest& q, DriverSetup& out, plat::Ui& ui) {
  const RunSettings& run = q.run;
  const SupportSettings& support = q.support;
  // Starts from an empty set-up, so no table of an earlier run remains where a step below is
  // skipped.
  out = DriverSetup{};
  out.sources = SourceFlagsOf(run, q.IncludedRouteCount);
  const RunSourceFlags& s = out.sources;

  out.RdfValueFileName = kRdfValueFileName;
  out.EdfValueFileName = kEdfValueFileName;
  out.CdfValueFileName = kCdfValueFileName;
  out.ConstantValueFileName = q.constantValueFileName;
  out.water = BuildWaterFormTables(support, s.NWaterYears);
  out.categories = ComputeCategoryRanges(s);
  out.ReportPercentiles.assign(sz(out.PercentileCount) + 2, 0.0f);
  FillReportPercentiles(out.ReportPercentiles);
  out.CsvPercentilePicks = ExtraPercentiles{};

  // Loaded before the residue steps, which look up their forms in the commodities.
  if (!LoadCommodityTables(support, q.programFolder, out.commodities, ui)) return 1;
  DriverResidueTables& t = out.residues;
  SizeResidueTables(t, support);
  // A run with water but no food skips the residue file yet still builds the index, ratios and
  // groups on the tables sized above.
  if (s.IncludeDietary || s.NWaterYears > 0) {
    if (s.IncludeDietary) {
      int status = 0;
      // The name handed over with the run's inputs is preferred as the entered name; the file
      // actually read is g_ResidueFile in both cases.
      const std::string& entered = run.g_ResidueFileName.empty() ? run.g_ResidueFile : run.g_ResidueFileName;
      // The file as it stands now: a value changed since the run check is refused here.
      RunValueCheck records = RunValuesOf(run.g_ResidueFile, q.rdl, kSetupTitle);
      LoadResidueFile(ResidueSource{run.g_ResidueFile}, entered, support, out.commodities, q.rdl, t.file, ui, status,
                      &records);
      if (status != 0) return 1;
      TakeResidueFileColumns(t, q.rdl.RdlPointerColumns);
    }
    // The steps from here to the water groups work in turn on the same tables, so their order has
    // to stay.
    BuildResidueIndex(t, out.commodities, support, run.g_UseSecondFactor != 0);
    if (!ApplyPeWaterRules(t, support, s, ui)) return 1;
    BuildCumulativeRatios(t, out.commodities, out.water, support, s.NWaterYears);
    if (!CheckSampledForms(t, out.commodities, support, q.rdl, run.g_ResidueFile, ui)) return 1;
    BuildWaterGroups(t, out.water, support, s.NWaterYears);
  }
  // Runs even without food or water, on the tables as sized, so the form tables always have
  // dimensions. The plans are made from the filled tables and must follow.
  FillDietaryFormTables(t, out.water, support, out.dietaryForms);
  out.dietaryForms.Plans = FormPlansOf(out.dietaryForms, q.rdl, s.NWaterYears);
  if (s.NWaterYears != 0 && !loadWaterSeries(run, out, ui)) return 1;

  // Taken before the scenario rows are loaded, because loadScenarioRows sizes the scenarios and
  // loaders by these limits.
  out.extents = q.pass.extents;
  out.MaxApplicationsPerYear = std::max(out.extents.g_MaxSAApps, out.extents.g_MaxPAApps);
  // Only this run's contact libraries decide whether it keeps time (an earlier run's time
  // records must not).
  q.inputs.libraries.g_TimekeepingInUse = 0;
  if (s.IncludeNonDietary && run.g_NRouteRows != 0) {
    if (!loadScenarioRows(q, out, ui)) return 1;
  } else {
    out.RowPopulationFlags.assign(1, {});
  }
  computeLibrarySharing(q, out);

  // Reads the flag after the rows, since it was reset just before them. In use is stored as -1, so
  // test it against 0 and not against 1.
  out.TimekeepingInUse = static_cast<int16_t>(q.inputs.libraries.g_TimekeepingInUse != 0 ? -1 : 0);
  if (out.TimekeepingInUse != 0) {
    int status = 0;
    // The ages are fetched only when timekeeping needs them, and go into a copy, so the request's
    // population stays as it was handed over.
    TimekeeperPopulation population = q.population;
    if (q.participantAge) population.ParticipantAge = q.participantAge();
    ReadTimekeeperFile(status, out.timekeeper, out.TimekeepingInUse, population, q.programFolder, ui);
    if (status != 0) return 1;
  }
  // The value files need the source flags and extents set above.
  return loadValueFiles(q, out, ui) ? 0 : 1;
}

}  // namespace tolv10
