#pragma once
// The profiles of DrevVEZE3, the older build of the residue file editor: DrevVEZE40's
// launcher, editor, grid and distribution list run with the values of the consumption
// database the support list names (line 2), chosen once at start-up.
//
//   database 0 (CSFII 1994-98)          .R98, 60-byte master, 8-character codes, RGA scheme
//                                       (38 groups), RGA window and dialog, the commodity
//                                       loops bounded by CommodityCount
//   database 1 (NHANES one-day)         .R1D, 62-byte master, 10-character codes, older NH
//   database 2 (NHANES two-day)         .R2D  scheme (72 groups), NH window and dialog
//   any other value                     as 2, without an extension or dialog filters
//
// API:
//   drevveze40::Profile p = drevveze3::drev3Profile(database);
//   const drevveze40::EditorProfile& e = drevveze3::drev3EditorProfile(drevveze40::EditorKind::RGA);
#include "drevveze40/core/editor_profile.h"
#include "drevveze40/core/profile.h"

namespace drevveze3 {

drevveze40::Profile drev3Profile(int consumptionDatabase);

// The editor windows and crop-group dialogs of the older build: RGA (38 boxes) and NH (72).
const drevveze40::EditorProfile& drev3EditorProfile(drevveze40::EditorKind kind);

}  // namespace drevveze3
