#pragma once
// The list of files to document for the list sources (residue, RS7 and AGX files).
#include "platform/core/ui.h"
#include "scriber10/core/state.h"

namespace scriber10 {

// Fills DocFileList and DocFileCount from SourceFileName for FileTypeCode 4 to 9.
// Returns the collector's status (0: the list, possibly empty; otherwise its message
// has been shown).
int collectDocFiles(ScriberState& s, plat::Ui& ui);

// The message for an empty list ("There are no RDF files in this R10 file " + name ...),
// with its title.
void showNoFilesMessage(const ScriberState& s, plat::Ui& ui);

}  // namespace scriber10
