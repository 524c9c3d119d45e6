/*
 * Turns a pass file into the run's settings and working values in one call. Data flows from the
 * reader into the settings held in data, which are then completed and corrected, and the working
 * values are computed from the corrected settings. A count of the population leaves early with
 * most working values at their defaults. Each failure shows one message and gives status 1, and
 * the caller's values then hold only defaults.
 */
#include "tolv10/core/driver/run_pass_file.h"

#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "tolv10/core/driver/iteration_seed.h"

namespace tolv10 {

namespace {

using plat::Buttons;
using plat::Icon;

// The constant 1 lets a caller show the message and leave with the run status in a single return
// statement.
int fail(plat::Ui& ui, const std::string& text, const std::string& title, Icon icon) {
  ui.msg(text, title, Buttons::OK, icon);
  return 1;
}

// The endpoints by category and the total's common value.
void endpoints(const RunSettings& r, DriverRunValues& v) {
  // An "N" basis fills the first table from the Noel settings; any other value, an empty one
  // included, fills the second from the Rfd settings. The other table stays zero.
  const bool noel = r.g_ToxBasis == "N";
  auto& table = noel ? v.NoelByCategory : v.RfdByCategory;
  const float inhal = noel ? r.g_NoelInhal : r.g_RfdInhal;
  const float dermal = noel ? r.g_NoelDermal : r.g_RfdDermal;
  const float oral = noel ? r.g_NoelOral : r.g_RfdOral;
  table[1] = inhal;
  table[2] = dermal;
  // Categories 3 to 6 share the oral endpoint.
  table[3] = table[4] = table[5] = table[6] = oral;
  // The total gets a value only when at least two routes are included and all of them have the
  // same endpoint; otherwise entry 0 stays 0. With inhalation 0.5, dermal 0.5 and oral 2, it
  // becomes 0.5 if oral is left out and stays 0 if all three are included.
  if (v.IncludedRouteCount <= 1) return;
  const bool i = r.g_IncludeInhal != 0, d = r.g_IncludeDermal != 0, o = r.g_IncludeOral != 0;
  if (i && d && o) {
    if (inhal == dermal && dermal == oral) table[0] = inhal;
  } else if (i && d) {
    if (inhal == dermal) table[0] = inhal;
  } else if (i && o) {
    if (inhal == oral) table[0] = inhal;
  } else if (d && o) {
    if (dermal == oral) table[0] = dermal;
  }
}

}  // namespace

int ReadRunPassFile(const std::string& path, bool populationSizeOnly, const UncarriedSettings& uncarried,
                    const std::string& titleSuffix, plat::Ui& ui, PassFileData& data, DriverRunValues& v) {
  // Cleared before anything can fail, so values of an earlier call never survive a failed read.
  v = DriverRunValues{};
  const std::string computational = "Tolvane" + titleSuffix + " Computational Module";
  const std::string analysis = "Tolvane" + titleSuffix + " Analysis";
  plat::ItemReader in;
  if (!in.open(path))
    return fail(ui, "The pass file " + path + " cannot be opened. Can't continue.", computational, Icon::Critical);
  std::string problem;
  if (!ReadPassFile(in, populationSizeOnly, data, problem)) {
    // The fault kind picks the text, title and icon; only the default case shows the reader's own
    // description of the problem.
    switch (data.fault) {
      case PassFileFault::Header:
        return fail(ui,
                    "File '" + plat::filePart(path) +
                        "' passed to the computational subroutine has been corrupted. Can't continue.",
                    computational, Icon::Critical);
      case PassFileFault::Test:
        return fail(ui, "Error reading passfile at TEST. This is a program error. Please inform Halvern Software.",
                    analysis, Icon::Critical);
      case PassFileFault::Test2:
        return fail(ui, "Error reading doru.tmp at TEST2. This is a software error. Please inform Halvern Software.",
                    analysis, Icon::Critical);
      case PassFileFault::CecMode:
        return fail(ui, "Error @ 11", "", Icon::None);
      case PassFileFault::ModifiedAgm:
        return fail(ui,
                    "Error reading modified AGM file from pass file. This is a programmer's problem, not a user "
                    "problem. Please notify programmer. ",
                    "Reading Pass File", Icon::Exclamation);
      default:
        return fail(ui, "The pass file " + path + " cannot be read: " + problem + ". Can't continue.", computational,
                    Icon::Critical);
    }
  }
  RunSettings& r = data.run;
  // Copied after the read, so these settings replace whatever the reader left in the same fields.
  r.g_ResidueFileName = uncarried.g_ResidueFileName;
  r.g_DrinkingWaterFromDmf = uncarried.g_DrinkingWaterFromDmf;
  r.g_RngType = uncarried.g_RngType;
  // Four zeros on the seasons line stand for the whole year.
  if (r.g_Seasons[1] == 0 && r.g_Seasons[2] == 0 && r.g_Seasons[3] == 0 && r.g_Seasons[4] == 0) r.g_Seasons[0] = 1;
  // A count needs one pass over the participants, hence one iteration and type 1. Nothing below
  // runs, so endpoints, route count and bounds keep their defaults.
  if (populationSizeOnly) {
    r.g_UseStatWeights = uncarried.g_UseStatWeights;
    r.g_NIterations = 1;
    r.g_AnalysisType = 1;
    r.g_IncludeNonDietary = "N";
    v.NIterations = 1;
    return 0;
  }
  v.NIterations = r.g_NIterations;
  v.Seed = r.g_Seed;
  v.ClockSeed = RunClockSeed();
  v.MaxExpOral = r.g_MaxExpOral;
  v.MaxExpDermal = r.g_MaxExpDermal;
  v.MaxExpInhal = r.g_MaxExpInhal;
  v.DmfInUse = r.g_DmfFile.empty() ? 0 : 1;
  // With three water years this gives 6 if dietary exposure is included and 5 if not; without
  // water years it is 4.
  v.HighestCategory = r.g_IncludeDietary == "Y" && r.g_NPEYears > 0 ? 6 : r.g_NPEYears != 0 ? 5 : 4;
  // Only lines 1 and 2 of the comment are kept.
  for (std::size_t k = 3; k < r.g_CommentLines.size(); ++k) r.g_CommentLines[k].clear();
  // Must come before the route count: a run of food and water alone then counts oral as its one
  // route, and endpoints() relies on that count.
  if (r.g_IncludeNonDietary == "N" && r.g_IncludeDietary == "Y" && r.g_NPEYears > 0) r.g_IncludeOral = 1;
  v.IncludedRouteCount = r.g_IncludeOral + r.g_IncludeInhal + r.g_IncludeDermal;
  // A bare file name is appended to the work folder as it stands, with no separator put between
  // them.
  if ((r.g_AnalysisType == 8 || r.g_AnalysisType == 9) && r.g_WriteMaxFile != 0)
    v.MaxFilePath = plat::hasFolder(r.g_MaxFileName) ? r.g_MaxFileName : r.g_WorkFolder + r.g_MaxFileName;
  endpoints(r, v);
  v.regions = ComputeRegionShares(r.g_Regions);
  v.CecPass = data.cecOn;
  if (data.cecOn == 1) {
    v.CecBoundsMode = r.g_CecBoundsMode;
    // Percentiles are turned round to count from the top: 95 and 99 become 5 and 1, so the low
    // bound is then the larger number.
    if (v.CecBoundsMode == 2) {
      v.CecLow = 100 - r.g_CecLowPercentile;
      v.CecHigh = 100 - r.g_CecHighPercentile;
    } else {
      v.CecLow = r.g_CecLowExposure;
      v.CecHigh = r.g_CecHighExposure;
    }
  }
  return 0;
}

}  // namespace tolv10
