#pragma once
// The dietary matching file (*.DMFN, written by the outside matching program): fixed
// records of 780 bytes, record n belonging to the participant whose number is n.  Bytes 0
// to 49 are the generator's header of the participant (not read by the run); bytes 50 to
// 779 hold 365 little-endian 16-bit entries, entry d for day d of the year: n > 0 takes
// survey day 1 of participant n, n < 0 survey day 2 of participant -n, 0 no match.
//
// The run reads the file once into memory and takes each participant's record before the
// participant's iterations.
#include <array>
#include <cstdint>
#include <string>

namespace tolv10 {

inline constexpr std::size_t kMatchingRecordLength = 780;
inline constexpr std::size_t kMatchingEntriesOffset = 50;

// The entries of one participant: day d at [d], d = 1..365 ([0] is 0).
using MatchingEntries = std::array<int16_t, 366>;

struct DietaryMatchingFile {
  std::string bytes;

  long long records() const { return static_cast<long long>(bytes.size() / kMatchingRecordLength); }
  // Record pid's entries; a record the file does not hold (pid outside 1..records(), or a
  // short last record) reads as zeros past its end, as a random-access read past the end
  // of a file does.
  void entriesOf(long long pid, MatchingEntries& out) const;
};

// Reads the file at path (resolved as the program resolves names it did not create);
// false when it cannot be read.
bool LoadDietaryMatchingFile(const std::string& path, DietaryMatchingFile& out);

// The refusal of a matching file of `length` bytes that is not a whole number of records
// (each participant's days would be read from bytes of another's), "" when it is:
// "File x.DMFN is damaged: it is 7803 bytes long, not a whole number of records of 780
// bytes. Make the dietary matching file again or choose another one."
std::string MatchingFileFault(const std::string& shownName, std::size_t length);

}  // namespace tolv10
