#pragma once
// The shipped look-up files of the survey: the participant look-up file (18-byte records
// by participant number) and the household look-up file (4-byte records by household id),
// named g_Flx(3) and g_Flx(4) of the support file.  Each is opened for the one record read.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tolv10 {

// One participant's record: where the participant's data lie in the intake data sets.
struct ParticipantLookupRecord {
  int32_t householdId = 0;      // bytes 0-3: the survey participant number (the household id)
  int32_t unused = 0;           // bytes 4-7: never read by the program
  int intakeSet = 0;            // bytes 8-9: intake data set 1..g_NSetsIntakeData; 0 = not in the data
  int32_t headerPosition = 0;   // bytes 10-13: 1-based byte position of the header record
  int32_t dayRecordPosition = 0;  // bytes 14-17: 1-based byte position of the first day record (IntakeRecordA)
};

inline constexpr std::size_t kParticipantLookupRecordLength = 18;
inline constexpr std::size_t kHouseholdLookupRecordLength = 4;

// A participant record from its kParticipantLookupRecordLength bytes.
ParticipantLookupRecord DecodeParticipantLookup(const char* record);

// NotWholeRecords: the file is not a whole number of its records (a stray byte before the
// first record would lead every number to another's record); nothing is looked up.
enum class LookupResult { Found, CannotOpen, NoSuchRecord, NotWholeRecords };

enum class LookupFile { Participant, Household };
// The refusal of a look-up file that is not a whole number of its records, "" when it is:
// "The participant look-up file pidlook.dat is damaged: it is 5403 bytes long, not a whole
// number of records of 18 bytes. Restore the shipped participant look-up file."  The first
// names the file at path as the disk spells it (a file that cannot be read gives ""),
// the second the file shownName of `length` bytes.
std::string LookupFileFault(LookupFile kind, const std::string& path);
std::string LookupBytesFault(LookupFile kind, const std::string& shownName, std::size_t length);

// Record `participantId` of the participant look-up file (path as given; resolved).
// A record number below 1 or past the end of the file is NoSuchRecord.
LookupResult ReadParticipantLookup(const std::string& path, long long participantId, ParticipantLookupRecord& out);
// The participant of household `householdId` (0 when the id is not a valid one).
LookupResult ReadHouseholdLookup(const std::string& path, long long householdId, int32_t& participantId);

// The households (record numbers) of the household look-up file that give participantId:
// the first two in record order (0 when there are fewer).  A participant stands once in the
// file; two households giving one participant mean one of them leads to another's.
struct HouseholdsOfParticipant {
  long long first = 0, second = 0;
};
LookupResult FindHouseholdsOfParticipant(const std::string& path, int32_t participantId,
                                         HouseholdsOfParticipant& out);

// The same from bytes already in memory (fuzzing, tests).
LookupResult ParticipantLookupFromBytes(const std::string& bytes, long long participantId,
                                        ParticipantLookupRecord& out);
LookupResult HouseholdLookupFromBytes(const std::string& bytes, long long householdId, int32_t& participantId);
HouseholdsOfParticipant HouseholdsOfParticipantFromBytes(const std::string& bytes, int32_t participantId);

}  // namespace tolv10
