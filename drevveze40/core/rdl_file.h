#pragma once
// RDL files (*.RDL): one residue distribution list as text, for use in another residue
// file.  Line 1 documentation, line 2 "START", then one record per list row in use
// (index, type as entered, parameters or the quoted RDF file name, the quoted comment),
// and "-1".
#include <string>

#include "drevveze40/core/model.h"
#include "drevveze40/core/rdl_grid.h"
#include "platform/core/ui.h"

namespace drevveze40 {

// The file text of the model's list with the documentation line (trimmed; "START" in any
// case becomes an empty line, so that it is never taken for the start line).
std::string rdlFileText(const ResidueFileModel& m, const std::string& documentation);

// writeRDLfile: asks for the documentation line, writes the model's list to fileName
// (replacing a file of that name).  Returns 0, or 1 when the file cannot be written.
int writeRDLfile(const ResidueFileModel& m, const std::string& fileName, plat::Ui& ui);

// readRDLfile: reads fileName into rows 1..500 of the list grid, line by line.  Once
// the "START" line is found, columns 1..5 of every row are emptied and each record line
// fills its row.  Shows its own message; returns 0, or 2 when the file is not a
// complete, valid RDL file.  The model is not changed.
int readRDLfile(CellGrid& g, const std::string& fileName, plat::Ui& ui);

}  // namespace drevveze40
