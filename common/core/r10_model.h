#pragma once
// The lines of an R10 file taken from a residue file model: any struct that carries the
// residue file model's names (ChemicalName ... QStar, RdlType/RdlParam/RdlRdfFile/
// RdlComment rows 0..500 with parameters at 1..3, ComCode ... ComComment per commodity,
// FFCode ... FFComment per food-form record, pointer and ratio slots 1..5).  The editor's
// model and the converter's model both write through these.
#include <string>

#include "common/core/r10.h"

namespace r10 {

template <class Model>
Header headerOf(const Model& m, std::string tag, std::string stamp) {
  Header h;
  h.chemicalName = m.ChemicalName;
  h.rfdChronic = m.RfdChronic;
  h.tag = std::move(tag);
  h.rfdAcute = m.RfdAcute;
  h.noelChronic = m.NoelChronic;
  h.noelAcute = m.NoelAcute;
  h.qStar = m.QStar;
  h.saveStamp = std::move(stamp);
  return h;
}

// The list count and one line per used row (rows whose type is not 0), in row order.
template <class Model>
void writeList(Writer& w, const Model& m) {
  w.listCount(m.RdlCount);
  for (int i = 1; i <= kMaxListRows; ++i) {
    if (m.RdlType[i] == 0) continue;
    ListRow row;
    row.index = i;
    row.type = m.RdlType[i];
    for (int k = 0; k < 3; ++k) row.param[k] = m.RdlParam[i][k + 1];
    row.rdfFile = m.RdlRdfFile[i];
    row.hasComment = !m.RdlComment[i].empty();
    row.comment = m.RdlComment[i];
    w.listRow(row);
  }
}

template <class Model>
CommodityLine commodityLineOf(const Model& m, int n) {
  CommodityLine c;
  c.index = n;
  c.code = m.ComCode[n];
  c.cropGroupCode = m.ComCropGroupCode[n];
  c.residue = m.ComResidue[n];
  for (int k = 1; k <= kMaxPointerPairs; ++k) c.pairs[k - 1] = {m.ComRdlPointer[n][k], m.ComRdlRatio[n][k]};
  c.adjFactor1 = m.ComAdjFactor1[n];
  c.adjFactor2 = m.ComAdjFactor2[n];
  c.foodFormLines = m.ComNFF[n];
  c.name = m.ComName[n];
  c.comment = m.ComComment[n];
  return c;
}

// text: the food-form text of the record's code.
template <class Model>
FoodFormLine foodFormLineOf(const Model& m, int r, std::string text) {
  FoodFormLine f;
  f.code = m.FFCode[r];
  f.text = std::move(text);
  f.residue = m.FFResidue[r];
  for (int k = 1; k <= kMaxPointerPairs; ++k) f.pairs[k - 1] = {m.FFRdlPointer[r][k], m.FFRdlRatio[r][k]};
  f.adjFactor1 = m.FFAdjFactor1[r];
  f.adjFactor2 = m.FFAdjFactor2[r];
  f.comment = m.FFComment[r];
  return f;
}

}  // namespace r10
