#include "tolv10/core/residential/application_schedule.h"

namespace tolv10::detail {

void TraceInts(plat::PrintWriter& w, std::initializer_list<int> values) {
  for (const int v : values) w.num(static_cast<short>(v));
  w.endl();
}

void TraceDrawInts(plat::PrintWriter& w, float u, std::initializer_list<int> values) {
  w.num(u);
  TraceInts(w, values);
}

}  // namespace tolv10::detail
