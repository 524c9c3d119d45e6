#pragma once
// The residue file header both engine benchmarks write: one made-up chemical whose
// reference doses and NOELs every run of a benchmark shares; only the tag differs.
#include <string>
#include <utility>

#include "common/core/r10.h"

namespace bench {
inline r10::Header BenchResidueHeader(std::string tag) {
  r10::Header h;
  h.chemicalName = "Benchmarkafen";
  h.rfdChronic = 0.005f;
  h.tag = std::move(tag);
  h.rfdAcute = 0.01f;
  h.noelChronic = 5;
  h.noelAcute = 1;
  h.saveStamp = "01-01-2024/00:00:00";
  return h;
}
}  // namespace bench
