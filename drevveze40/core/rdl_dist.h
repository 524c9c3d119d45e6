#pragma once
// Compute Dist of the list editor: the distribution of one grid row tabulated at the
// sampling values 0.00 .. 0.99 and at the top value (shown as 1.00), written as the
// report dist.tmp.  The command reads the grid's cells as they stand, without the list
// check, so a row can be tabulated before it is stored.
#include <string>

#include "common/core/dist_table.h"
#include "common/core/rdf_grammar.h"
#include "common/core/rdf_messages.h"
#include "drevveze40/core/dist_options.h"
#include "drevveze40/core/rdl_grid.h"
#include "platform/core/ui.h"

namespace drevveze40 {

struct DistComputation {
  int row = 0;
  int type = 0;                       // 1..6
  float param[4] = {0, 0, 0, 0};      // types 1..5: parameters #1..#3 at 1..3
  std::string rdfName;                // type 6: the name as completed (upper case, ".RDF")
  rdf::FileCounts counts;             // type 6: what the reader counted
  dist::DistTable table;
  bool highValues = false;            // the > 1000 ppm warning
};

struct DistOutcome {
  // 0: the table is in `result`; 1: refused or stopped (any message has been shown).
  int status = 1;
  // The cell the command left current (the last cell read; a failing cell).
  int col = 1;
  // A cell check failed: the grid is to be shown with the focus on (row, col).
  bool focusGrid = false;
  DistComputation result;
};

// The checks of the row's cells, the table of types 1 to 5, and for type 6 the RDF
// file (read with the editor's reader: progress is begun by the reader and ended here,
// after the sort).  residueFolder is put in front of a name without a folder.
DistOutcome ComputeDistribution(CellGrid& g, int row, const std::string& residueFolder, plat::Ui& ui,
                                rdf::Progress& progress, const DistOptions& options = {});

// The report text (lines end with CR LF).
std::string distReportText(const DistComputation& d, const DistOptions& options = {});

}  // namespace drevveze40
