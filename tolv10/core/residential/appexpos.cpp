#include "tolv10/core/residential/appexpos.h"

namespace tolv10::detail {

void TraceLine(plat::PrintWriter& w, std::initializer_list<int> values) { TraceInts(w, values); }

void TraceValue(plat::PrintWriter& w, float value) { w.num(value).endl(); }

void TraceCodeValue(plat::PrintWriter& w, int code, float value) { w.num(static_cast<short>(code)).num(value).endl(); }

void TraceTotals(plat::PrintWriter& w, const std::array<float, 4>& e) { w.num(e[0]).num(e[1]).num(e[2]).num(e[3]).endl(); }

}  // namespace tolv10::detail
