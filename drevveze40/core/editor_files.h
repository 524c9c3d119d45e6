#pragma once
// The file-name dialogs of the residue file editor and its water check, shared by the
// editor window, the residue assignment grid and the distribution list editor.
#include <string>

#include "drevveze40/core/state.h"
#include "platform/core/ui.h"

namespace drevveze40 {

// SaveAs modes.
enum SaveMode { kSaveResidueFile = 1, kSaveReportListing = 2, kSaveDistributionListing = 3 };

// frmResidueNH.SaveAs: the save dialog for a residue file (mode 1), a report listing
// (mode 2) or a distribution listing (mode 3).  FileName is offered when it carries the
// mode's extension and receives the chosen full name.  A name with another extension
// is refused ("File name extension must be .R10" / ".TXT") and the dialog shown again;
// a name without an extension gets the mode's default extension (".R10", ".TXT"; none
// in mode 3).  An existing file is overwritten only after its question.  In mode 1 the
// model is written there and ResidueFileName takes the name; a failed write counts as
// cancelled and leaves ResidueFileName as it was.  Returns Cancelled (1 cancelled, 0
// accepted).  The current folder is ProgramFolder again afterwards.
int SaveAs(DrevState& s, plat::Ui& ui, std::string& FileName, int saveMode);

// The extension of a name from the first point of its file name, upper-cased, without the
// point ("" when none): "/data/v1.2/a.b.r98" -> "B.R98".
std::string saveNameExtension(const std::string& name);

// GetNewFileName: the save dialog for a new residue file (mode 1) or an exported
// distribution list (mode 2), with the overwrite question.  Returns cancelled (1 when
// the user gave up); on 0, name holds the chosen full name ("" when the dialog gave
// none).  No extension is added; the first ".." of the file part becomes ".".
int GetNewFileName(DrevState& s, plat::Ui& ui, std::string& name, int mode);

// The first ".." of a name's file part made "." (folders keep theirs).
std::string collapseFirstDoubleDot(const std::string& name);

// CheckWater: 1 (after its message) when the file holds the direct-water commodity of
// all sources together with one of its source components, else 0.
int CheckWater(DrevState& s, plat::Ui& ui);

// The chemical-name warning of the save commands; true when the name is not blank.
bool chemicalNamePresent(DrevState& s, plat::Ui& ui);

// The folder part of a residue file name (up to its last separator), or the set-up's
// residue folder when it has none.
std::string residueFolderOf(const DrevState& s, const std::string& fileName);

}  // namespace drevveze40
