/*
 * Turns a profile's settings into a format tag and a loop bound.
 */
#include "drevveze40/core/profile.h"

namespace drevveze40 {

std::string Profile::tagFor(const std::string& racFFVersion, bool withList) const {
  const std::string& t = withList ? listTag : plainTag;
  // Version "V1" with "NH2" gives "V1NH2" when versioned; the fixed style ignores the version.
  return tagStyle == TagStyle::Versioned ? racFFVersion + t : t;
}

Profile drev40Profile() { return Profile{}; }

int commodityScanCount(const Profile& p, int maxCommodityIndex, int commodityCount) {
  return p.commodityLoopBound == CommodityLoopBound::CommodityCount ? commodityCount : maxCommodityIndex;
}

}  // namespace drevveze40
