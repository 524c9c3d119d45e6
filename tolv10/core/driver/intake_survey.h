#pragma once
// The survey's intake data sets as the run driver sweeps them, parsed once per run into
// compact participant records: every participant of every set, also those a population
// test will pass over (a dietary matching file reads other participants' days), in the
// order of the byte walk, each with the byte positions the walk found it at.
//
// The walk of one set: a header record (33 bytes; a participant id of 0 passes the record
// over), the presence flag (0: the participant has no day records, the next header
// follows), record A, record B, the food entries of survey day 1 and then of day 2.  A set
// that ends right after a participant (or after a header passed over) ends there; a set
// cut off inside a participant is damaged.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tolv10/core/driver/iteration_days.h"

namespace tolv10 {

struct IntakeParticipant {
  int Set = 0;                      // intake data set 1..4
  int32_t HeaderPosition = 0;       // 1-based byte position of its header record
  int32_t HeaderId = 0;             // the header's participant id (never 0)
  bool HasDays = false;             // presence flag not 0
  // With day records:
  int32_t DayRecordPosition = 0;    // 1-based byte position of record A
  int16_t SamplePersonNumber = 0;
  int16_t RawAge = 0;               // years above 0, else minus the months
  char Sex = ' ', Race = ' ', PregLact = ' ', Nursing = ' ';
  int32_t SampleWeight = 0;
  float BodyWeight = 0;             // kg
  float MeasuredHeight = 0;         // cm, 0 when not measured
  std::array<int16_t, 3> FoodEntryCount{};  // survey days 1 and 2
  std::array<int16_t, 3> WaterCode{};       // the field after each day's count
  int32_t FirstEntry = 0;           // index of day 1's first food entry in IntakeSurvey
};

struct IntakeSetRange {
  std::string Path;
  int32_t First = 0, Count = 0;     // participants of the set in IntakeSurvey::Participants
  int32_t HeadersPassedOver = 0;    // header records with id 0
};

struct IntakeSurvey {
  std::vector<IntakeParticipant> Participants;  // set after set, in file order
  std::vector<IntakeEntry> Entries;             // the food entries of every participant
  std::array<IntakeSetRange, 5> Sets;           // sets 1..4

  // Index of day's (1 or 2) first food entry of p; its count is p.FoodEntryCount[day].
  int32_t DayFirstEntry(const IntakeParticipant& p, int day) const {
    return day == 2 ? p.FirstEntry + p.FoodEntryCount[1] : p.FirstEntry;
  }
  // 1-based byte position of day's first food entry of p in its set.
  static int32_t DayEntryPosition(const IntakeParticipant& p, int day);
  // The participant whose header record stands at headerPosition of set (nullptr: none).
  const IntakeParticipant* FindByHeader(int set, int32_t headerPosition) const;
  // The body weight and the food entries of both survey days of p, as the dietary step
  // reads them (views into Entries).
  ParticipantIntake IntakeOf(const IntakeParticipant& p) const;
};

// The survey's participants by participant number (the record numbers of the participant
// look-up file, lookupBytes: the file's contents; entry 0 not used): a record of set 0, or
// one whose header and day records match no parsed participant, is not found.
std::vector<ParticipantIntake> ParticipantsByLookup(const IntakeSurvey& survey, const std::string& lookupBytes);

// False with the refusal in error when two records of the participant look-up file
// (lookupBytes; shownName: the file as the disk spells it) lead to one participant of
// survey: a matched participant number would take another participant's days.  With only,
// two records leading to that participant (the run reads no other).
bool CheckParticipantLookup(const IntakeSurvey& survey, const std::string& lookupBytes, const std::string& shownName,
                            std::string& error, const IntakeParticipant* only = nullptr);

// Parses one set's bytes into survey (set 1..4; combinationLimit: the highest food-form
// combination, g_NRACFF).  False with a message text naming displayName and the byte
// position when the set is damaged (a record cut off, a negative food count, a food-form
// combination outside 0 to combinationLimit, a body weight that is not a number), naming
// displayName, the participant, the entry and the value when it holds a negative sample
// weight or food grams that are not a number, infinite or negative, and naming displayName
// when it holds no participant (no header record with an id); naming the participant and
// where each copy stands when this set or an earlier one of survey gives it already.
bool ParseIntakeSet(std::string_view bytes, int set, const std::string& displayName, int combinationLimit,
                    IntakeSurvey& survey, std::string& error);

// False with the refusal in error when survey gives one participant (a header's id) twice.
bool FindRepeatedParticipant(const IntakeSurvey& survey, std::string& error);

// Reads and parses sets 1 to setCount from folder (names: fileNames[1..setCount]).  False
// with a message text naming the file (as the disk spells it) that cannot be read, is
// damaged, or that the support file names for two sets.
bool LoadIntakeSurvey(const std::string& folder, const std::vector<std::string>& fileNames, int setCount,
                      int combinationLimit, IntakeSurvey& survey, std::string& error);

}  // namespace tolv10
