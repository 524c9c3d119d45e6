#pragma once
// Library subsets: the records chosen by group code, by Extract X mark or by both, and
// the records that chosen records refer to, five levels deep (references.h).
#include <string>
#include <vector>

#include "shelver10/core/state.h"

namespace shelver10 {

inline constexpr int kSubsetByGroupCode = 1;
inline constexpr int kSubsetByExtract = 2;
inline constexpr int kSubsetByBoth = 3;

// The group codes of an answer: upper-cased, split at its commas, each piece without the
// blanks around it.  A comma at the end adds no code; an empty piece before the first
// comma or between two is an empty code (which matches every record with a group code).
std::vector<std::string> groupCodesOf(const std::string& answer);

struct SubsetChoice {
  // SubsetLevel(0..HighestRecord): 1 chosen, 2 to 6 taken along by a record of the level
  // before; 0 not in the subset.  Element 0 stays 0.
  std::vector<int> levels;
  int count = 0;           // records in use with a level
  bool tookAlong = false;  // a record in use was taken along
};

// Mode 1 and 3: records whose group code contains one of the codes; mode 2 and 3: records
// with an Extract X mark; then the references of chosen records, followed five levels.
SubsetChoice chooseSubset(const ShelverState& s, int mode, const std::vector<std::string>& codes);

}  // namespace shelver10
