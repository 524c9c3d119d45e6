#pragma once
// The pass file doru2.tmp: the run settings and what the run set-up loaded, as the set-up
// writes them for the run driver and the driver reads them back.  Two variants: the short
// one of the population-size count (the population selection only) and the full one of a
// run.
//
//   plat::writeFileAtomic(path, PassFileText(s.run, s.inputs, s.rdl.RdlHighIndex, cecBox));
//   plat::ItemReader in; in.open(path);
//   PassFileData back; std::string problem;
//   ReadPassFile(in, false, back, problem);
//
// Every text item is written quoted and read quoted, so a path holding a comma or leading
// blanks travels whole; a name holding a double quote or a line end cannot travel and is
// refused by the run check before anything is written (the analysis name and comments have
// their double quotes turned into apostrophes instead).  Numbers are in the print form.
#include <string>
#include <vector>

#include "tolv10/core/readers/agx_extents.h"
#include "tolv10/core/residential/value_draws.h"
#include "tolv10/core/runsetup/run_inputs.h"
#include "tolv10/core/runsetup/run_settings.h"

namespace plat {
class ItemReader;
}

namespace tolv10 {

inline constexpr const char* kPassFileName = "doru2.tmp";

// The short variant (population-size mode).
std::string ShortPassFileText(const RunSettings& run);
// The full variant.  rdlHighIndex: the residue file's highest distribution-list index
// (written as 0 without dietary exposure); cecBox: the analysis form's CEC box as it
// stands now.
std::string PassFileText(const RunSettings& run, const RunInputs& inputs, int rdlHighIndex, int cecBox);

// The settings of run that the pass file does not carry.
UncarriedSettings UncarriedSettingsOf(const RunSettings& run);
// The run set-up's hand-over to the run driver: the pass file written at path (the short
// variant in population-size mode, else the full one as PassFileText) and the settings it
// does not carry left in inputs.uncarried.  False when the file cannot be written.
bool WritePassFile(const std::string& path, const RunSettings& run, RunInputs& inputs, int rdlHighIndex, int cecBox,
                   bool populationSizeOnly);

// Where a reading stopped: a marker line that is not there (the header, "TEST", "TEST2",
// "MODIFIED AGM"), a critical-exposure bounds mode other than 1 or 2, or any other item.
enum class PassFileFault { None, Header, Test, Test2, CecMode, ModifiedAgm, Item };

// What the file carries, as read back.
struct PassFileData {
  PassFileFault fault = PassFileFault::None;
  RunSettings run;
  int cecOn = 0;
  AgxExtents extents;
  std::vector<DistributionFileStats> rdf;                // 1..count ([0] unused)
  std::vector<std::vector<DistributionFileStats>> edf, cdf;  // [route row][1..count]
  std::vector<RouteRow> routeRows;                       // 1..g_NRouteRows ([0] unused)
};

// Reads the variant asked for.  False with a short description of the fault (the item and
// its line) when the file does not hold what the layout asks.
bool ReadPassFile(plat::ItemReader& in, bool populationSizeOnly, PassFileData& out, std::string& problem);

}  // namespace tolv10
