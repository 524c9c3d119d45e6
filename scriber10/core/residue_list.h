#pragma once
// ReadResidueFileRDFList: the RDF files named by a residue file's distribution list (R10,
// R98, R1D, R2D) or by an RS7 list, told apart by the file's format tag.
#include <string>

#include "platform/core/ui.h"
#include "scriber10/core/state.h"

namespace scriber10 {

// Most names of an RS7 list, and most records of a distribution list.
inline constexpr int kMaxRs7Names = 300;
inline constexpr int kMaxListRecords = 500;

// Reads SourceFileName (trimmed) into DocFileList / DocFileCount.  Status 0: read (the
// count stays 0 without a list); 1: the file is missing or cannot be read; 2: the list is
// too long.  Every message is shown here.
int ReadResidueFileRDFList(ScriberState& s, plat::Ui& ui);

}  // namespace scriber10
