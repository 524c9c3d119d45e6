#pragma once
// The residue distribution list in the list editor's grid: filling the grid from the
// model, and the check that moves the grid into the model (ReadRDL).
#include <string>

#include "common/core/r10.h"
#include "common/core/random_draws.h"
#include "drevveze40/core/model.h"
#include "drevveze40/core/rdl_grid.h"
#include "platform/core/ui.h"

namespace drevveze40 {

struct RdlCheckOutcome {
  // 0: every row passed and the model's list was replaced; 2: a type, RDF file name,
  // RDF file or parameter is missing or invalid; 1: parameters out of order or a wrong
  // upper bound.
  int errorFlag = 0;
  // The cell to make current: the failing cell, or row 1, column 1 after a success.
  int row = 1, col = 1;
};

// Writes rows 1..500 of the list grid from the model: the indices in column 0 (" 1"),
// each used row's type as entered ("0" for a constant, " 1" .. " 7"), its parameters or
// RDF file name and its comment; unused rows empty.
void fillRdlGrid(CellGrid& g, const ResidueFileModel& m);

// The refusal of an RDF file name that a list row cannot carry (r10::rdfFileNameFault),
// for the list row index: the same text where a name is typed and where a list is read.
std::string rdfFileNameRefusal(int index, const std::string& name, r10::RdfNameFault fault);

// ReadRDL: reads rows 1..500 of the grid in order, tidying their cells (trimmed, ".RDF"
// added, unused parameter cells emptied), and refuses the first row that is not a valid
// distribution with one message; the model is then untouched.  When every row passes,
// the model's list (RdlType, RdlParam, RdlRdfFile, RdlComment, RdlCount) is replaced by
// the grid's.  RDF files given without a folder are looked for in m.ResidueFileFolder.
RdlCheckOutcome ReadRDL(CellGrid& g, ResidueFileModel& m, plat::Ui& ui);

}  // namespace drevveze40
