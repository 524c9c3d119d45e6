/*
 * Empties the model for a new conversion and sizes its tables from MaxCommodityIndex and
 * FoodFormCount, so both counts must be set before; file names, support values and digit texts
 * stay.
 */
#include "recaster10/core/converter_model.h"

namespace recaster10 {

void ConverterModel::clearTables() {
  ChemicalName.clear();
  FileComment.clear();
  SaveStamp.clear();
  RfdChronic = RfdAcute = NoelChronic = NoelAcute = QStar = 0;
  CommoditiesRead = 0;
  RdlCount = 0;
  PointerColumns = 0;
  RdlType.assign(kListRows + 1, 0);
  RdlParam.assign(kListRows + 1, {});
  RdlRdfFile.assign(kListRows + 1, "");
  RdlComment.assign(kListRows + 1, "");

  // One entry more than the highest index: 300 gives 301 entries, and a count below 0 still leaves
  // entry 0.
  const std::size_t nc = static_cast<std::size_t>(MaxCommodityIndex > 0 ? MaxCommodityIndex : 0) + 1;
  ComCode.assign(nc, "");
  ComCropGroupCode.assign(nc, "");
  ComName.assign(nc, "");
  ComFFCount.assign(nc, 0);
  ComFFFirst.assign(nc, 0);
  ComResidue.assign(nc, 0);
  ComAdjFactor1.assign(nc, 0);
  ComAdjFactor2.assign(nc, 0);
  ComNFF.assign(nc, 0);
  ComComment.assign(nc, "");
  ComRdlPointer.assign(nc, {});
  ComRdlRatio.assign(nc, {});

  const std::size_t nf = static_cast<std::size_t>(FoodFormCount > 0 ? FoodFormCount : 0) + 1;
  FFCode.assign(nf, 0);
  FFAdjFactor1.assign(nf, 0);
  FFAdjFactor2.assign(nf, 0);
  FFResidue.assign(nf, 0);
  FFComment.assign(nf, "");
  FFRdlPointer.assign(nf, {});
  FFRdlRatio.assign(nf, {});
}

}  // namespace recaster10
