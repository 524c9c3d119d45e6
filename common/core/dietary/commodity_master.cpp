#include "common/core/dietary/commodity_master.h"

namespace dietary {

std::vector<int> CommodityFoodFormCounts(const std::string& path, CommodityMasterLayout layout, int maxIndex) {
  CommodityMasterFile file;
  if (maxIndex < 0 || !file.open(path, layout) || file.count() < maxIndex) return {};
  std::vector<int> counts(static_cast<std::size_t>(maxIndex) + 1, 0);
  for (int i = 1; i <= maxIndex; ++i) {
    const CommodityMasterRecord rec = file.read(i);
    if (rec.index != 0) counts[static_cast<std::size_t>(i)] = rec.foodFormCount;
  }
  return counts;
}

CommodityMasterLayout CommodityMasterLayoutOf(int database) {
  return database == 0 ? CommodityMasterLayout{60, 8} : CommodityMasterLayout{62, 10};
}

bool CommodityMasterFile::open(const std::string& path, CommodityMasterLayout layout) {
  layout_ = layout;
  return file_.open(path, static_cast<std::size_t>(layout.recordLength));
}

CommodityMasterRecord CommodityMasterFile::read(long record) const {
  plat::RecordBuffer rec(static_cast<std::size_t>(layout_.recordLength));
  file_.read(record, rec);
  const std::size_t w = static_cast<std::size_t>(layout_.codeWidth);
  CommodityMasterRecord c;
  c.index = rec.i16(0);
  c.code = rec.str(2, w);
  c.cropGroupCode = rec.str(2 + w, 3);
  c.factor1 = rec.f32(5 + w);
  c.name = rec.str(9 + w, 39);
  c.foodFormCount = rec.i16(48 + w);
  c.firstFoodForm = rec.i16(50 + w);
  return c;
}

FoodFormRecord FoodFormFile::read(long record) const {
  plat::RecordBuffer rec(kFoodFormRecordLength);
  file_.read(record, rec);
  return {rec.i16(0), rec.f32(2)};
}

}  // namespace dietary
