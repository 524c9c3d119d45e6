#pragma once
// frmCropGroupRGA: the older build's crop-group actions window of the CSFII 1994-98
// database: frmCropGroupNH run with the agency profile (38 rows, its captions, headings and
// exclusions); EditorWindows chooses it by the profile's editor kind.
#include "drevveze40/forms/frmCropGroupNH.h"

namespace drevveze40 {

class frmCropGroupRGA : public frmCropGroupNH {
  Q_OBJECT
 public:
  explicit frmCropGroupRGA(EditorWindows& w);
};

}  // namespace drevveze40
