#pragma once
// Small helpers of the distribution list tests.
#include <string>
#include <tuple>
#include <vector>

#include "drevveze40/core/model.h"
#include "testing/temp_dir.h"

namespace rdltest {

// The model's list, for comparing it as a whole.
inline auto listOf(const drevveze40::ResidueFileModel& m) {
  return std::make_tuple(m.RdlType, m.RdlParam, m.RdlRdfFile, m.RdlComment);
}

// A model with commodities 1..3 (commodity 2 has food forms 1..2, commodity 3 food forms
// 3..4) and tables sized for them.
inline drevveze40::ResidueFileModel smallModel() {
  drevveze40::ResidueFileModel m;
  m.MaxCommodityIndex = 3;
  m.CommodityCount = 3;
  m.FoodFormCount = 4;
  m.sizeTables();
  m.ComFFFirst[2] = 1;
  m.ComFFCount[2] = 2;
  m.ComFFFirst[3] = 3;
  m.ComFFCount[3] = 2;
  return m;
}

}  // namespace rdltest
