#pragma once
// The records of the survey's intake data files, as the acute engine and the aggregate run
// driver read them: per participant a header record (33 bytes), an Integer presence flag
// (0: no day records follow), day record A (39 bytes: demographics and sample weight), day
// record B (35 bytes: body measures and the food counts of the two survey days), then the
// food entries of survey day 1 and of survey day 2.  Little-endian, fixed offsets
// (0-based below).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dietary {

inline constexpr std::size_t kIntakeHeaderSize = 33;
inline constexpr std::size_t kIntakeRecordASize = 39;
inline constexpr std::size_t kIntakeRecordBSize = 35;
inline constexpr std::size_t kIntakeFlagSize = 2;

inline int16_t intakeI16(const char* p) {
  const uint16_t v = static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
  return static_cast<int16_t>(v);
}
inline int32_t intakeI32(const char* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(p[i]);
  return static_cast<int32_t>(v);
}
inline float intakeF32(const char* p) {
  const uint32_t bits = static_cast<uint32_t>(intakeI32(p));
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// The header record's participant (or household) id; 0 marks a record that is passed over.
inline int32_t IntakeHeaderId(const char* header) { return intakeI32(header + 1); }

// The fields of records A and B that the programs read.
struct IntakePersonFields {
  int16_t SamplePersonNumber = 0;  // A 5-6
  int16_t RawAge = 0;              // A 8-9: years above 0, else minus the months
  char Sex = ' ';                  // A 10: "1" male, "2" female
  char Race = ' ';                 // A 11: "1" to "4"
  char Hispanic = ' ';             // A 12
  char PregLact = ' ';             // A 14: "1" pregnant, "2" lactating, "3" both, "4" neither
  char Nursing = ' ';              // A 15: "1" nursing
  int32_t SampleWeight = 0;        // A 23-26
  float BodyWeight = 0;            // B 3-6, kg
  float MeasuredHeight = 0;        // B 7-10, cm; 0 when not measured
  int16_t Month = 0, Day = 0;      // B 11-12, 13-14: first survey day (older survey)
  int16_t FoodCount1 = 0;          // B 17-18: food entries of survey day 1
  int16_t Water1 = 0;              // B 19-20: water code of survey day 1
  int16_t FoodCount2 = 0;          // B 29-30
  int16_t Water2 = 0;              // B 31-32
};

inline IntakePersonFields DecodeIntakePerson(const char* a, const char* b) {
  IntakePersonFields f;
  f.SamplePersonNumber = intakeI16(a + 5);
  f.RawAge = intakeI16(a + 8);
  f.Sex = a[10];
  f.Race = a[11];
  f.Hispanic = a[12];
  f.PregLact = a[14];
  f.Nursing = a[15];
  f.SampleWeight = intakeI32(a + 23);
  f.BodyWeight = intakeF32(b + 3);
  f.MeasuredHeight = intakeF32(b + 7);
  f.Month = intakeI16(b + 11);
  f.Day = intakeI16(b + 13);
  f.FoodCount1 = intakeI16(b + 17);
  f.Water1 = intakeI16(b + 19);
  f.FoodCount2 = intakeI16(b + 29);
  f.Water2 = intakeI16(b + 31);
  return f;
}

// A value of a participant's day records that no sound intake file holds: a negative sample
// weight, or a food entry whose grams are not a number, infinite or negative (0 grams stand).
struct IntakeValueFault {
  enum class Field { None, SampleWeight, Grams } field = Field::None;
  int day = 0;            // Grams: survey day 1 or 2
  int entry = 0;          // Grams: the entry's number within its day, from 1
  int16_t combination = 0;
  float grams = 0;
  int32_t sampleWeight = 0;
  explicit operator bool() const { return field != Field::None; }
};

// The first such value of a participant: its sample weight, then its food entries of day 1
// and day 2 (entries: the first of f.FoodCount1 + f.FoodCount2 entries of entrySize bytes,
// combination and grams first).
IntakeValueFault FindUnsoundIntakeValue(const IntakePersonFields& f, const char* entries, std::size_t entrySize);

// The refusal of a fault found in file (as the message shows it) for the participant (its
// header id and sample person number): the file, the participant, the entry and the value.
std::string IntakeValueFaultText(const std::string& file, int32_t participantId, int16_t samplePerson,
                                 const IntakeValueFault& fault);

// --- A participant given twice ------------------------------------------------------------
// A participant stands once in a survey's intake data, known by its header's id and its
// sample person number (in the older survey a household's sample person; in the others a
// header is one participant).  A second copy (header, days and foods repeated) would count
// as a second person in every total, so a run refuses it.

struct IntakeParticipantKey {
  int32_t id = 0;
  int16_t samplePerson = 0;  // 0 where the reader keys a participant by its header alone
};

// The first participant given twice among keys (in reading order): the later occurrence
// with the smallest index, and the first occurrence of its key.  One sort, once per run.
struct IntakeRepeat {
  std::size_t first = 0, second = 0;
  bool found = false;
  explicit operator bool() const { return found; }
};
IntakeRepeat FindRepeatedParticipant(const std::vector<IntakeParticipantKey>& keys);

// Where a participant stands: its file as the disk spells it (as the message shows it)
// and the 1-based byte position of its header record.
struct IntakePlace {
  std::string file;
  long long byte = 0;
};

// The refusal of a participant given twice (samplePerson < 0: not shown).
std::string IntakeRepeatText(const IntakePlace& first, const IntakePlace& second, int32_t participantId,
                             int samplePerson);

// --- A look-up file giving one participant twice --------------------------------------------
// The shipped look-up files lead from a number (a participant's, a household's, a record
// group's) to a participant of the survey, and a participant stands once in each: two records
// giving one participant mean that one of them leads its number to another's participant.  A
// run that reads such a file refuses it, naming the file, the participant and both records.

// The first participant given by two records, in record order: keys[r - 1] is the key of
// record r (an id of 0: an unused record, never a repeat).  Record numbers from 1.
struct LookupRepeat {
  long long first = 0, second = 0;
  explicit operator bool() const { return second != 0; }
};
LookupRepeat FindRepeatedLookupRecord(const std::vector<IntakeParticipantKey>& keys);

// "File F gives <who> twice: at record 3 and again at record 9. A participant stands once in
// the <lookupName>: <consequence>. Restore the shipped <lookupName>. Can't continue."
// file: as the disk spells it.
std::string LookupRepeatText(const std::string& file, const std::string& who, long long firstRecord,
                             long long secondRecord, const std::string& lookupName, const std::string& consequence);

// The refusal of an intake file that the run's list names twice (entries as numbered in
// the list, listName: the file holding the list).
std::string IntakeFileListedTwiceText(const std::string& file, int firstEntry, int secondEntry,
                                      const std::string& listName);

}  // namespace dietary
