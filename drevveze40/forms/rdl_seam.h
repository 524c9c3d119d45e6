#pragma once
// The seam between the residue assignment grid and the distribution list editor: Show RDL
// makes the list editor through this function and shows it modeless, owned by the grid
// window.  The list editor closes itself (clearing RdlFormOpen and showing the grid
// again); the grid keeps a guarded pointer to it.
namespace plat::qt {
class Form;
}

namespace drevveze40 {

class EditorWindows;
class frmResGrid;

// A new (not yet loaded) distribution list editor for the grid window.
plat::qt::Form* makeRdlEditor(EditorWindows& w, frmResGrid& grid);

}  // namespace drevveze40
