#pragma once
// What the run set-up loads and the run driver takes besides the pass file: the AGM list
// expanded into route rows, the scenario and library tables the set-up reader filled, the
// extents, and the distribution store with its statistics.  One object of the program
// state; a run always follows its own set-up in the same program.
#include <array>
#include <string>
#include <vector>

#include "tolv10/core/agm/agm_file.h"
#include "tolv10/core/readers/agx_extents.h"
#include "tolv10/core/readers/agx_setup.h"
#include "tolv10/core/readers/distribution_files.h"
#include "tolv10/core/readers/library_tables.h"

namespace tolv10 {

// One route (1 inhalation, 2 dermal, 3 oral) of one AGX file of the AGM list.
struct RouteRow {
  std::string g_AgxFiles;          // the resolved AGX path
  int g_RowRoute = 0;
  int g_RowFormatFlag = 0;         // 1 for an AGX file of version 7 or later
  std::array<float, 4> g_RowPotency{};  // routes 1..3: the row's own route, and the oral
                                        // potency of a hand-to-mouth dermal row in 3
  std::string g_RowLinkCode;       // the file's code on its first row, "1" on the others
  float g_RowLinkPercent = 0;      // the file's percent on its first row, 0 on the others
  int g_RowRouteCode = 0;          // the route, 4 for the dermal row of a hand-to-mouth file; not in
                                   // the pass file: the run takes it from the run check's rows
  bool operator==(const RouteRow&) const = default;
};

// The link of a route row: a file's first route row carries the AGM row's link code and
// percent, its later route rows "1" and 0.
struct RouteRowLink {
  std::string code;
  float percent = 0;
};
inline RouteRowLink RouteRowLinkOf(const AgmRow& listed, bool firstRouteOfFile) {
  return firstRouteOfFile ? RouteRowLink{listed.LinkCode, listed.LinkPercent} : RouteRowLink{"1", 0};
}

// Settings the run needs that the pass file does not carry, as the run set-up hands them over
// with the pass file (WritePassFile, either variant).
struct UncarriedSettings {
  std::string g_ResidueFileName;   // the residue file as entered (the driver's messages)
  int g_DrinkingWaterFromDmf = 0;  // water from the matching file's intake records
  int g_RngType = 0;               // 0 built-in, 1 Mersenne Twister, 2 re-seeded per record
  int g_UseStatWeights = 0;        // the full variant carries it; the short one does not
};

struct RunInputs {
  int g_NAGXFiles = 0;                          // AGM rows before the expansion
  std::vector<RouteRow> routeRows;              // 1..count ([0] unused)
  std::vector<std::array<int, 4>> RouteRowIndex;  // [AGM row 0..g_NAGXFiles][route 1..3]; 0: not used
  AgxSetupTables agx;                           // by route row after the set-up
  AgxExtents extents;
  LibraryTables libraries;
  DistributionStore store;
  UncarriedSettings uncarried;                  // with the pass file last written
  int routeRowCount() const { return routeRows.empty() ? 0 : static_cast<int>(routeRows.size()) - 1; }
};

}  // namespace tolv10
