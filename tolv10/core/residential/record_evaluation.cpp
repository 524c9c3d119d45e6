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
