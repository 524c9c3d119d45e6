/*
 * Finds look-up records by position: number n is the n-th fixed-length record, so a look-up is one
 * offset calculation. The path functions and the in-memory ones differ in how they fill a
 * BinaryFile and then share the same internal helpers. The reverse question, which households give
 * a participant, has no index and scans the file from its start. Separate functions word the
 * message for a file whose length does not fit its records.
 */
#include "tolv10/core/startup/lookup_files.h"

#include "common/core/dietary/intake_records.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"

namespace tolv10 {

namespace {

// Record n of a file of fixed-length records, whole records only; nullptr past the end.
const char* recordAt(const plat::BinaryFile& file, std::size_t length, long long n) {
  // Dividing the length, rather than multiplying n, keeps a huge id from overflowing. With 54
  // bytes of 18-byte records n = 3 gives offset 36 and n = 4 gives nullptr. The pointer leads into
  // the file's bytes, so it must be decoded while file is alive.
  if (n < 1 || static_cast<unsigned long long>(n) > file.length() / length) return nullptr;
  return file.data().data() + static_cast<std::size_t>(n - 1) * length;
}

// out is written on Found and keeps its old value on the other results.
LookupResult participant(const plat::BinaryFile& file, long long id, ParticipantLookupRecord& out) {
  if (!file.lengthFault(kParticipantLookupRecordLength).empty()) return LookupResult::NotWholeRecords;
  const char* r = recordAt(file, kParticipantLookupRecordLength, id);
  if (!r) return LookupResult::NoSuchRecord;
  out = DecodeParticipantLookup(r);
  return LookupResult::Found;
}

LookupResult household(const plat::BinaryFile& file, long long id, int32_t& participantId) {
  if (!file.lengthFault(kHouseholdLookupRecordLength).empty()) return LookupResult::NotWholeRecords;
  const char* r = recordAt(file, kHouseholdLookupRecordLength, id);
  if (!r) return LookupResult::NoSuchRecord;
  // The stored number is passed on unjudged: a record holding 0 is still Found, so the caller must
  // test the value.
  participantId = dietary::intakeI32(r);
  return LookupResult::Found;
}

HouseholdsOfParticipant householdsOf(const plat::BinaryFile& file, int32_t participantId) {
  HouseholdsOfParticipant out;
  const std::size_t records = file.length() / kHouseholdLookupRecordLength;
  // Stops at the second match. For a participant at records 5, 9 and 12 the result is first = 5
  // and second = 9, and record 12 is not reached.
  for (std::size_t r = 1; r <= records && out.second == 0; ++r) {
    if (dietary::intakeI32(file.data().data() + (r - 1) * kHouseholdLookupRecordLength) != participantId) continue;
    (out.first == 0 ? out.first : out.second) = static_cast<long long>(r);
  }
  return out;
}

std::size_t recordLengthOf(LookupFile kind) {
  return kind == LookupFile::Participant ? kParticipantLookupRecordLength : kHouseholdLookupRecordLength;
}

}  // namespace

std::string LookupBytesFault(LookupFile kind, const std::string& shownName, std::size_t length) {
  const std::string what = kind == LookupFile::Participant ? "participant look-up file" : "household look-up file";
  const std::string fault = plat::RecordLengthFault(length, recordLengthOf(kind));
  if (fault.empty()) return fault;
  return "The " + what + " " + shownName + " is damaged: " + fault + ". Restore the shipped " + what + ".";
}

std::string LookupFileFault(LookupFile kind, const std::string& path) {
  const std::string onDisk = plat::resolveExisting(path).value_or(path);
  plat::BinaryFile file;
  // A file that cannot be opened gives no text here; the Read functions report that case as
  // CannotOpen.
  if (!file.open(onDisk)) return "";
  return LookupBytesFault(kind, plat::filePart(onDisk), file.length());
}

// Needs 18 readable bytes, which the caller has to ensure. The 2-byte field at offset 8 puts the
// later 4-byte fields at 10 and 14, so the record cannot be copied over the struct as a block.
ParticipantLookupRecord DecodeParticipantLookup(const char* record) {
  ParticipantLookupRecord out;
  out.householdId = dietary::intakeI32(record);
  out.unused = dietary::intakeI32(record + 4);
  out.intakeSet = dietary::intakeI16(record + 8);
  out.headerPosition = dietary::intakeI32(record + 10);
  out.dayRecordPosition = dietary::intakeI32(record + 14);
  return out;
}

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

LookupResult FindHouseholdsOfParticipant(const std::string& path, int32_t participantId,
                                         HouseholdsOfParticipant& out) {
  plat::BinaryFile file;
  if (!file.open(path)) return LookupResult::CannotOpen;
  if (!file.lengthFault(kHouseholdLookupRecordLength).empty()) return LookupResult::NotWholeRecords;
  // Found means here that the file was scanned. A participant in no household also gives Found,
  // with first and second both 0.
  out = householdsOf(file, participantId);
  return LookupResult::Found;
}

// With no LookupResult to return, bytes shorter than one record look the same as a participant who
// is not listed: both numbers are 0.
HouseholdsOfParticipant HouseholdsOfParticipantFromBytes(const std::string& bytes, int32_t participantId) {
  plat::BinaryFile file;
  file.openBytes(bytes);
  return householdsOf(file, participantId);
}

}  // namespace tolv10
