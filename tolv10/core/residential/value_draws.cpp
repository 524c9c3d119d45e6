/*
 * Compares the record ranges of distribution files with the values held in memory; the set-wide
 * search stops at the first file refused.
 */
#include "tolv10/core/residential/value_draws.h"

namespace tolv10 {

bool ValueFileCovers(const DistributionFileStats& file, std::size_t recordCount) {
  if (file.StoredCount < 0 || file.StoredLodCount < file.StoredCount || file.TotalCount < file.StoredLodCount)
    return false;
  if (file.StoredCount == 0) return true;
  if (file.FirstRecord < 1) return false;
  // The sum needs 64 bits: FirstRecord 2147483647 with StoredCount 2 would overflow 32.
  const int64_t last = static_cast<int64_t>(file.FirstRecord) + file.StoredCount - 1;
  return static_cast<uint64_t>(last) <= recordCount;
}

int FirstUncoveredFile(const DistributionSet& set) {
  for (std::size_t i = 0; i < set.files.size(); ++i)
    if (!ValueFileCovers(set.files[i], set.values.size())) return static_cast<int>(i);
  return -1;
}

}  // namespace tolv10
