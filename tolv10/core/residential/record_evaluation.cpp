#include "tolv10/core/residential/record_evaluation.h"

namespace tolv10::detail {

void TraceCode(plat::PrintWriter& w, int16_t code) { w.num(code).endl(); }

void TraceReused(plat::PrintWriter& w, float value) { w.num(static_cast<short>(410)).zone().num(value).endl(); }

void TraceEvaluated(plat::PrintWriter& w, int record, int16_t type, float value, bool contact) {
  w.num(static_cast<short>(411)).num(static_cast<short>(record)).num(type);
  if (contact) w.zone();
  w.num(value).endl();
}

}  // namespace tolv10::detail

namespace tolv10 {

LibraryShapes PrepareLibraryShapes(const RunLibraryTables& lib) {
  LibraryShapes shapes;
  const auto prepare = [](const std::vector<int16_t>& types, const std::vector<float>& params,
                          std::vector<common::LognormalShape>& out) {
    out.assign(types.size(), common::LognormalShape{});
    for (std::size_t i = 0; i < types.size() && i * 3 + 1 < params.size(); ++i)
      if (types[i] == kHeldLognormal) out[i] = common::PrepareLognormal(params[i * 3], params[i * 3 + 1]);
  };
  prepare(lib.g_ResidueDistType, lib.g_ResidueDistParam, shapes.residue);
  prepare(lib.g_ContactDistType, lib.g_ContactDistParam, shapes.contact);
  return shapes;
}

}  // namespace tolv10
