#pragma once
// frmResidueRGA: the older build's editor window of the CSFII 1994-98 database.  It is
// frmResidueNH run with the agency profile (38 crop-group boxes standing uncaptioned until
// a view captions them, its exclusion table, "All crop groups" left checked, the
// indirect-water check); EditorWindows chooses it by the profile's editor kind.
#include "drevveze40/forms/frmResidueNH.h"

namespace drevveze40 {

class frmResidueRGA : public frmResidueNH {
  Q_OBJECT
 public:
  explicit frmResidueRGA(EditorWindows& w);
};

}  // namespace drevveze40
