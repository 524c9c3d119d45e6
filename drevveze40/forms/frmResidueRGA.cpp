/*
 * Runs frmResidueNH unchanged, adding only its own object name.
 */
#include "drevveze40/forms/frmResidueRGA.h"

namespace drevveze40 {

frmResidueRGA::frmResidueRGA(EditorWindows& w) : frmResidueNH(w) { setObjectName("frmResidueRGA"); }

}  // namespace drevveze40
