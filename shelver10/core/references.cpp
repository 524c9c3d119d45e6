/*
 * Finds and rewrites the parameters by which records name other records of the open library.
 * referencedRecord alone decides what counts as a reference. Both scans, the one that lists and
 * the one that redirects, ask it for every parameter, so they agree on what they find.
 */
#include "shelver10/core/references.h"

#include <algorithm>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"

namespace shelver10 {

bool namesOpenLibrary(const ShelverState& s, std::string_view libraryFileName) {
  if (s.lib.FileName.empty()) return false;
  return plat::equalsNoCase(plat::filePart(plat::trim(libraryFileName)), plat::filePart(s.lib.FileName));
}

int referencedRecord(const ShelverState& s, int i, int k) {
  if (!s.lib.inUse(i) || k < 1 || k > 3) return 0;
  const library::LibraryRecord& r = s.lib.Records[i];
  const bool names = r.RecordType == 13 ? k == 2 && namesOpenLibrary(s, r.RecordFileName)
                                        : library::isReference(r.RecordType, k);
  const float v = r.RecordParam[k];
  // Phrased so that NaN is refused along with zero and negatives. The upper bound is tested before
  // rounding.
  if (!names || !(v > 0) || v > library::kMaxRecords) return 0;
  return static_cast<int>(plat::roundHalfEven(v));
}

std::vector<int> referringRecords(const ShelverState& s, int target) {
  std::vector<int> out;
  const int last = std::min(s.lib.HighestRecord, library::kMaxRecords);
  for (int i = 1; i <= last; ++i)
    for (int k = 1; k <= 3; ++k)
      if (referencedRecord(s, i, k) == target) {
        out.push_back(i);
        break;
      }
  return out;
}

bool redirectReferences(ShelverState& s, int from, int to) {
  bool changed = false;
  const int last = std::min(s.lib.HighestRecord, library::kMaxRecords);
  for (int i = 1; i <= last; ++i)
    for (int k = 1; k <= 3; ++k)
      if (referencedRecord(s, i, k) == from) {
        // No break follows, unlike in referringRecords: one record may name `from` in two
        // parameters, and both must change.
        s.lib.Records[i].RecordParam[k] = static_cast<float>(to);
        changed = true;
      }
  return changed;
}

}  // namespace shelver10
