// Stand-ins for the commodity contribution analysis and the residue file listing until
// they are built: each says that it is not available.
#include "longrun40/core/commodity_analysis.h"

namespace longrun {

namespace {
void notAvailable(plat::Ui& ui, const std::string& what) {
  ui.msg(what + " is not available in this version of the program.", "Chronic Analysis", plat::Buttons::OK,
         plat::Icon::Information);
}
}  // namespace

CommodityOutcome RunCommodityAnalysis(ChronicState&, plat::Ui& ui, const std::string&) {
  notAvailable(ui, "The commodity contribution analysis");
  return CommodityOutcome::Stopped;
}

RunCheckResult CheckListingRequest(ChronicState&, plat::Ui& ui, const RunForm&) {
  notAvailable(ui, "The residue file listing");
  return {};
}

bool ListChronicResidueFile(ChronicState&, plat::Ui& ui, const std::string&) {
  notAvailable(ui, "The residue file listing");
  return false;
}

}  // namespace longrun
