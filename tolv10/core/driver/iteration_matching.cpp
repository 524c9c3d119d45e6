/*
 * Decodes one participant's day entries from a matching file held whole in memory. Loading only
 * fills the bytes; the whole-records check is a separate call.
 */
#include "tolv10/core/driver/iteration_matching.h"

#include "platform/core/paths.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"

namespace tolv10 {

void DietaryMatchingFile::entriesOf(long long pid, MatchingEntries& out) const {
  out.fill(0);
  if (pid < 1) return;
  // Pid 2 gives 1 * 780 + 50 = 830, so its day 365 takes bytes 1558 and 1559.
  const auto first = static_cast<unsigned long long>(pid - 1) * kMatchingRecordLength + kMatchingEntriesOffset;
  for (std::size_t d = 1; d <= 365; ++d) {
    const unsigned long long at = first + 2 * (d - 1);
    if (at + 2 > bytes.size()) return;
    const auto lo = static_cast<unsigned char>(bytes[static_cast<std::size_t>(at)]);
    const auto hi = static_cast<unsigned char>(bytes[static_cast<std::size_t>(at) + 1]);
    // Bytes FF FF make 65535, which is stored as -1.
    out[d] = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  }
}

std::string MatchingFileFault(const std::string& shownName, std::size_t length) {
  const std::string fault = plat::RecordLengthFaultText(shownName, length, kMatchingRecordLength);
  return fault.empty() ? fault : fault + " Make the dietary matching file again or choose another one.";
}

bool LoadDietaryMatchingFile(const std::string& path, DietaryMatchingFile& out) {
  // Emptied first, so a path that does not resolve leaves no earlier file's entries.
  out.bytes.clear();
  const auto resolved = plat::resolveExisting(path);
  return resolved && plat::readWholeFile(*resolved, out.bytes);
}

}  // namespace tolv10
