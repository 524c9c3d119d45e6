// Fuzz entry point: the participant and household look-up files, read by record number.
#include <cstdint>
#include <cstring>
#include <string>

#include "tolv10/core/startup/lookup_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // The first four bytes give the record number asked for; the rest is the file.
  int32_t id = 0;
  std::memcpy(&id, data, 4);
  const std::string file(reinterpret_cast<const char*>(data + 4), size - 4);
  tolv10::ParticipantLookupRecord r;
  // A file that is not a whole number of its records gives no record, and its refusal.
  const bool wholeParticipants = file.size() % tolv10::kParticipantLookupRecordLength == 0;
  if ((tolv10::ParticipantLookupFromBytes(file, id, r) == tolv10::LookupResult::NotWholeRecords) == wholeParticipants ||
      tolv10::LookupBytesFault(tolv10::LookupFile::Participant, "p", file.size()).empty() != wholeParticipants)
    __builtin_trap();
  int32_t participant = 0;
  const bool wholeHouseholds = file.size() % tolv10::kHouseholdLookupRecordLength == 0;
  if ((tolv10::HouseholdLookupFromBytes(file, id, participant) == tolv10::LookupResult::NotWholeRecords) ==
          wholeHouseholds ||
      tolv10::LookupBytesFault(tolv10::LookupFile::Household, "h", file.size()).empty() != wholeHouseholds)
    __builtin_trap();
  tolv10::HouseholdsOfParticipantFromBytes(file, participant != 0 ? participant : id);
  return 0;
}
