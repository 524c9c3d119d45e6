/*
 * Hands the EditorWindows reference to frmCropGroupNH and sets its own object name.
 */
#include "drevveze40/forms/frmCropGroupRGA.h"

namespace drevveze40 {

frmCropGroupRGA::frmCropGroupRGA(EditorWindows& w) : frmCropGroupNH(w) { setObjectName("frmCropGroupRGA"); }

}  // namespace drevveze40
