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
  tolv10::ParticipantLookupFromBytes(file, id, r);
  int32_t participant = 0;
  tolv10::HouseholdLookupFromBytes(file, id, participant);
  tolv10::HouseholdsOfParticipantFromBytes(file, participant != 0 ? participant : id);
  return 0;
}
