#include "tolv10/core/startup/lookup_files.h"

#include "platform/core/records.h"

namespace tolv10 {

namespace {

constexpr std::size_t kParticipantRecordLength = 18;
constexpr std::size_t kHouseholdRecordLength = 4;

// Record n of a file of fixed-length records, whole records only.
bool recordAt(const plat::BinaryFile& file, std::size_t length, long long n, plat::RecordBuffer& r) {
  if (n < 1 || static_cast<unsigned long long>(n) > file.length() / length) return false;
  std::string bytes;
  if (!file.bytes(static_cast<std::size_t>(n - 1) * length + 1, length, bytes)) return false;
  r.resize(length);
  for (std::size_t i = 0; i < length; ++i) r.setU8(i, static_cast<uint8_t>(bytes[i]));
  return true;
}

LookupResult participant(const plat::BinaryFile& file, long long id, ParticipantLookupRecord& out) {
  plat::RecordBuffer r;
  if (!recordAt(file, kParticipantRecordLength, id, r)) return LookupResult::NoSuchRecord;
  out.householdId = r.i32(0);
  out.unused = r.i32(4);
  out.intakeSet = r.i16(8);
  out.headerPosition = r.i32(10);
  out.dayRecordPosition = r.i32(14);
  return LookupResult::Found;
}

LookupResult household(const plat::BinaryFile& file, long long id, int32_t& participantId) {
  plat::RecordBuffer r;
  if (!recordAt(file, kHouseholdRecordLength, id, r)) return LookupResult::NoSuchRecord;
  participantId = r.i32(0);
  return LookupResult::Found;
}

}  // namespace

LookupResult ReadParticipantLookup(const std::string& path, long long participantId, ParticipantLookupRecord& out) {
  plat::BinaryFile file;
  if (!file.open(path)) return LookupResult::CannotOpen;
  return participant(file, participantId, out);
}

LookupResult ReadHouseholdLookup(const std::string& path, long long householdId, int32_t& participantId) {
  plat::BinaryFile file;
  if (!file.open(path)) return LookupResult::CannotOpen;
  return household(file, householdId, participantId);
}

LookupResult ParticipantLookupFromBytes(const std::string& bytes, long long participantId,
                                        ParticipantLookupRecord& out) {
  plat::BinaryFile file;
  file.openBytes(bytes);
  return participant(file, participantId, out);
}

LookupResult HouseholdLookupFromBytes(const std::string& bytes, long long householdId, int32_t& participantId) {
  plat::BinaryFile file;
  file.openBytes(bytes);
  return household(file, householdId, participantId);
}

}  // namespace tolv10
