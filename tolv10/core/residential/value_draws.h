#pragma once
// Draws of single values from the run's distribution files, held in memory.
//
// At run set-up every distribution file that a run samples from is read into a value file
// of single values (temprdf.ran, tempedf.ran, tempcdf.ran, tempcl.ran); the run loads each
// value file into a DistributionSet once, so that no draw reads the disk.  A distribution
// of TotalCount members is: members 1 to StoredCount the file's stored values (record
// FirstRecord + k - 1 of its value file), members up to StoredLodCount the
// limit-of-detection value LodResidue, the rest zeros.
//
// The load checks every file's records against its value file once (ValueFileCovers), so
// that no draw can read outside the values; the draw itself takes no further test of
// the record number than the one the mapping needs.
#include <cstdint>
#include <span>
#include <vector>

namespace tolv10 {

// The eight statistics of one distribution file, in storage order.
struct DistributionFileStats {
  int32_t ZeroCount = 0;        // zeros declared by TOTALZ (not stored)
  int32_t NoFreqCount = 0;      // values written without a frequency
  int32_t LodCount = 0;         // limit-of-detection values declared by TOTALLOD (not stored)
  float LodResidue = 0;         // the value of each limit-of-detection member (LODRES)
  int32_t StoredCount = 0;      // records the file occupies in its value file
  int32_t StoredLodCount = 0;   // StoredCount + LodCount
  int32_t TotalCount = 0;       // StoredLodCount + ZeroCount: members of the distribution
  int32_t FirstRecord = 0;      // record number (from 1) of the file's first value
};

// One value file in memory and the statistics of the files whose values it holds.
struct DistributionSet {
  std::vector<float> values;                  // record r is values[r - 1]
  std::vector<DistributionFileStats> files;   // by the set's own file index
};

// True when the file's stored records lie within a value file of recordCount records and
// its counts can be drawn from: 0 <= StoredCount <= StoredLodCount <= TotalCount and, when
// it stores any value, 1 <= FirstRecord and FirstRecord + StoredCount - 1 <= recordCount.
bool ValueFileCovers(const DistributionFileStats& file, std::size_t recordCount);

// The first file of the set that ValueFileCovers refuses (its index in files), or -1.
int FirstUncoveredFile(const DistributionSet& set);

// Member r = Int(u x TotalCount) + 1 (worked in double precision) of the file's
// distribution, for a draw u in [0, 1): a stored value, the limit-of-detection value or 0.
// A TotalCount of 0 gives 0.  The file must have passed ValueFileCovers for values.
inline float DrawFileValue(float u, const DistributionFileStats& file, std::span<const float> values) {
  // u lies in [0, 1): the member number lies in 1 to TotalCount (1 when it is 0), and the
  // product is not negative, so truncation is Int.
  const int64_t r = static_cast<int64_t>(static_cast<double>(u) * static_cast<double>(file.TotalCount)) + 1;
  if (r >= 1 && r <= file.StoredCount) return values[static_cast<std::size_t>(file.FirstRecord + r - 2)];
  if (r >= 1 && r <= file.StoredLodCount) return file.LodResidue;
  return 0.0f;
}

}  // namespace tolv10
