/*
 * Turns the bytes of up to four intake data files into one survey held in memory, and finds
 * participants in it again. LoadIntakeSurvey reads each file and hands it to ParseIntakeSet, which
 * appends to the shared Participants and Entries arrays and then checks the survey so far for a
 * repeated id. Look-up records are matched afterwards by the byte positions noted during the
 * parse. Views handed out by IntakeOf point into Entries, so parsing has to be finished before
 * they are taken.
 */
#include "tolv10/core/driver/intake_survey.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "common/core/dietary/intake_records.h"
#include "common/core/suite_files.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "tolv10/core/startup/lookup_files.h"

namespace tolv10 {

namespace {

// Bytes of one food entry: a 16-bit food-form combination, then a 32-bit float at offset 2.
constexpr std::size_t kFoodEntrySize = 6;

}  // namespace

// The entries follow records A and B, and those of day 2 follow all of day 1's: with 3 entries on
// day 1, day 2 starts 18 bytes after day 1. The result is 1-based because DayRecordPosition is.
int32_t IntakeSurvey::DayEntryPosition(const IntakeParticipant& p, int day) {
  const int32_t first = p.DayRecordPosition + static_cast<int32_t>(dietary::kIntakeRecordASize +
                                                                   dietary::kIntakeRecordBSize);
  return day == 2 ? first + p.FoodEntryCount[1] * static_cast<int32_t>(kFoodEntrySize) : first;
}

const IntakeParticipant* IntakeSurvey::FindByHeader(int set, int32_t headerPosition) const {
  if (set < 1 || set > 4) return nullptr;
  const IntakeSetRange& r = Sets[static_cast<std::size_t>(set)];
  const auto first = Participants.begin() + r.First;
  const auto last = first + r.Count;
  // The binary search needs header positions that ascend within the set's range, which holds
  // because ParseIntakeSet appends participants in byte order. A set that was not loaded has a
  // Count of 0 and finds nothing.
  const auto at = std::lower_bound(first, last, headerPosition, [](const IntakeParticipant& p, int32_t pos) {
    return p.HeaderPosition < pos;
  });
  // The search stops at the first header at or after the position, so a position between two
  // headers lands on the later one and equality has to be tested.
  return at != last && at->HeaderPosition == headerPosition ? &*at : nullptr;
}

ParticipantIntake IntakeSurvey::IntakeOf(const IntakeParticipant& p) const {
  ParticipantIntake out;
  out.Found = p.HasDays;
  out.BodyWeight = p.BodyWeight;
  // Without day records both day views stay empty and the body weight is the default 0.
  if (!p.HasDays) return out;
  const std::span<const IntakeEntry> all(Entries);
  for (int day = 1; day <= 2; ++day)
    out.Day[static_cast<std::size_t>(day)] =
        all.subspan(static_cast<std::size_t>(DayFirstEntry(p, day)),
                    static_cast<std::size_t>(p.FoodEntryCount[static_cast<std::size_t>(day)]));
  return out;
}

std::vector<ParticipantIntake> ParticipantsByLookup(const IntakeSurvey& survey, const std::string& lookupBytes) {
  // The integer division drops an incomplete last record. Three whole records give four entries,
  // so that record r sits at index r.
  std::vector<ParticipantIntake> out(lookupBytes.size() / kParticipantLookupRecordLength + 1);
  for (std::size_t r = 1; r < out.size(); ++r) {
    const ParticipantLookupRecord rec =
        DecodeParticipantLookup(lookupBytes.data() + (r - 1) * kParticipantLookupRecordLength);
    const IntakeParticipant* p = survey.FindByHeader(rec.intakeSet, rec.headerPosition);
    if (p && p->HasDays && p->DayRecordPosition == rec.dayRecordPosition) out[r] = survey.IntakeOf(*p);
  }
  return out;
}

bool CheckParticipantLookup(const IntakeSurvey& survey, const std::string& lookupBytes, const std::string& shownName,
                            std::string& error, const IntakeParticipant* only) {
  // The record of each participant found, by its index in survey.Participants.
  std::vector<std::size_t> recordOf(survey.Participants.size(), 0);
  const std::size_t records = lookupBytes.size() / kParticipantLookupRecordLength;
  for (std::size_t r = 1; r <= records; ++r) {
    const ParticipantLookupRecord rec =
        DecodeParticipantLookup(lookupBytes.data() + (r - 1) * kParticipantLookupRecordLength);
    const IntakeParticipant* p = survey.FindByHeader(rec.intakeSet, rec.headerPosition);
    if (!p || !p->HasDays || p->DayRecordPosition != rec.dayRecordPosition) continue;
    // The comparison is by address, so only must point into survey.Participants; a copy of the
    // participant would match nothing and its repeats would pass unnoticed.
    if (only && p != only) continue;
    // FindByHeader returns a pointer into Participants, so the difference is the participant's
    // index. A stored 0 can mean "not seen yet" because record numbers start at 1.
    std::size_t& first = recordOf[static_cast<std::size_t>(p - survey.Participants.data())];
    if (first == 0) {
      first = r;
      continue;
    }
    error = dietary::LookupRepeatText(
        shownName,
        "participant" + plat::strForm(static_cast<long long>(p->HeaderId)) + " of the intake data file " +
            survey.Sets[static_cast<std::size_t>(p->Set)].Path,
        static_cast<long long>(first), static_cast<long long>(r), "participant look-up file",
        "a participant number matched to the second record would take another participant's days");
    return false;
  }
  return true;
}

bool ParseIntakeSet(std::string_view bytes, int set, const std::string& displayName, int combinationLimit,
                    IntakeSurvey& survey, std::string& error) {
  using dietary::kIntakeFlagSize;
  using dietary::kIntakeHeaderSize;
  using dietary::kIntakeRecordASize;
  using dietary::kIntakeRecordBSize;
  IntakeSetRange& range = survey.Sets[static_cast<std::size_t>(set)];
  range.Path = displayName;
  // The set's participants form one unbroken run from this index, so one set must be parsed to its
  // end before the next begins.
  range.First = static_cast<int32_t>(survey.Participants.size());
  range.Count = 0;
  range.HeadersPassedOver = 0;
  std::size_t off = 0;
  // The position named is where off stands at the call, the start of the part that failed: a flag
  // cut off after a first 33-byte header is reported at byte 34.
  auto damaged = [&](const std::string& what) {
    error = "The intake data file " + displayName + " is damaged: " + what + " at byte" +
            plat::strForm(static_cast<long long>(off + 1)) + ". Can't continue.";
    return false;
  };
  // Byte positions are 32-bit in the look-up file.
  if (bytes.size() >= 0x7fffffffu) return damaged("the file is too large");
  while (off < bytes.size()) {
    const std::size_t left = bytes.size() - off;
    if (left < kIntakeHeaderSize) {
      // A short tail of zero bytes reads as a header passed over.
      if (std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(off), bytes.end(), [](char c) { return c == 0; })) {
        ++range.HeadersPassedOver;
        break;
      }
      return damaged("a header record is cut off");
    }
    const char* h = bytes.data() + off;
    IntakeParticipant p;
    p.Set = set;
    p.HeaderPosition = static_cast<int32_t>(off + 1);
    p.HeaderId = dietary::IntakeHeaderId(h);
    off += kIntakeHeaderSize;
    if (p.HeaderId == 0) {
      ++range.HeadersPassedOver;
      continue;
    }
    // The bytes left are compared, not a sum with off; off never passes the end of the data, so
    // the unsigned subtraction cannot wrap. The later size checks work the same way.
    if (bytes.size() - off < kIntakeFlagSize) return damaged("the presence flag of a participant is cut off");
    const int16_t flag = dietary::intakeI16(bytes.data() + off);
    off += kIntakeFlagSize;
    p.HasDays = flag != 0;
    if (p.HasDays) {
      if (bytes.size() - off < kIntakeRecordASize + kIntakeRecordBSize) return damaged("a participant's record is cut off");
      const char* a = bytes.data() + off;
      const dietary::IntakePersonFields f = dietary::DecodeIntakePerson(a, a + kIntakeRecordASize);
      p.DayRecordPosition = static_cast<int32_t>(off + 1);
      p.SamplePersonNumber = f.SamplePersonNumber;
      p.RawAge = f.RawAge;
      p.Sex = f.Sex;
      p.Race = f.Race;
      p.PregLact = f.PregLact;
      p.Nursing = f.Nursing;
      p.SampleWeight = f.SampleWeight;
      p.BodyWeight = f.BodyWeight;
      p.MeasuredHeight = f.MeasuredHeight;
      p.FoodEntryCount = {0, f.FoodCount1, f.FoodCount2};
      p.WaterCode = {0, f.Water1, f.Water2};
      if (!std::isfinite(p.BodyWeight) || !std::isfinite(p.MeasuredHeight))
        return damaged("a body weight or height that is not a number");
      // This must come before the counts are cast to size_t, where -1 would turn into a huge
      // number and spoil the size check below.
      if (f.FoodCount1 < 0 || f.FoodCount2 < 0) return damaged("a negative number of food entries");
      off += kIntakeRecordASize + kIntakeRecordBSize;
      const std::size_t entries = static_cast<std::size_t>(f.FoodCount1) + static_cast<std::size_t>(f.FoodCount2);
      // Counts of 2 and 3 need 30 bytes here. The check has to precede FindUnsoundIntakeValue,
      // which gets a pointer to the entries but not the end of the data.
      if (bytes.size() - off < entries * kFoodEntrySize) return damaged("the food entries of a participant are cut off");
      // A negative sample weight would take weight away from the population's totals; grams
      // that are no amount would carry into every figure or leave the participant out as if
      // nothing were eaten.
      if (const auto fault = dietary::FindUnsoundIntakeValue(f, bytes.data() + off, kFoodEntrySize)) {
        error = dietary::IntakeValueFaultText(displayName, p.HeaderId, p.SamplePersonNumber, fault);
        return false;
      }
      // The index fits 32 bits: a set below 2^31 bytes holds fewer than 358 million entries of 6
      // bytes, so four sets stay under 1.44 billion.
      p.FirstEntry = static_cast<int32_t>(survey.Entries.size());
      for (std::size_t e = 0; e < entries; ++e) {
        const char* fe = bytes.data() + off;
        const int16_t form = dietary::intakeI16(fe);
        if (form < 0 || form > combinationLimit)
          return damaged("food-form combination" + plat::strForm(static_cast<long long>(form)) + " outside 0 to" +
                         plat::strForm(static_cast<long long>(combinationLimit)));
        survey.Entries.push_back(IntakeEntry{form, dietary::intakeF32(fe + 2)});
        off += kFoodEntrySize;
      }
    }
    // A participant is added once its whole record has passed the checks. After a false return
    // survey is partial, and Entries may hold entries that belong to no participant.
    survey.Participants.push_back(p);
    ++range.Count;
  }
  // A set without a participant (an empty file, or header records with id 0 only) would
  // leave its share of the population out of every result.
  if (range.Count == 0) {
    error = "The intake data file " + displayName + " holds no participant. Can't continue.";
    return false;
  }
  // The check covers the earlier sets too, so an id shared by sets 1 and 3 stops the load at set
  // 3.
  return FindRepeatedParticipant(survey, error);
}

bool FindRepeatedParticipant(const IntakeSurvey& survey, std::string& error) {
  // A header is one participant: its id is the key.
  std::vector<dietary::IntakeParticipantKey> keys;
  // Keys are added in the order of Participants, so the two indexes of a repeat can be used on
  // that array directly.
  keys.reserve(survey.Participants.size());
  for (const IntakeParticipant& p : survey.Participants) keys.push_back({p.HeaderId, 0});
  const dietary::IntakeRepeat repeat = dietary::FindRepeatedParticipant(keys);
  if (!repeat) return true;
  const auto place = [&](std::size_t n) {
    const IntakeParticipant& p = survey.Participants[n];
    return dietary::IntakePlace{survey.Sets[static_cast<std::size_t>(p.Set)].Path, p.HeaderPosition};
  };
  const IntakeParticipant& p = survey.Participants[repeat.second];
  // A participant without day records has no sample person number; -1 is passed so that the
  // field's default 0 is not taken for one.
  error = dietary::IntakeRepeatText(place(repeat.first), place(repeat.second), p.HeaderId,
                                    p.HasDays ? p.SamplePersonNumber : -1);
  return false;
}

bool LoadIntakeSurvey(const std::string& folder, const std::vector<std::string>& fileNames, int setCount,
                      int combinationLimit, IntakeSurvey& survey, std::string& error) {
  survey = IntakeSurvey{};
  // Set numbers start at 1 and a setCount above 4 is cut to 4, the last usable slot of Sets. A
  // setCount of 0 or less reads nothing and succeeds with an empty survey.
  for (int k = 1; k <= std::min(setCount, 4); ++k) {
    // A set with no name in the list gets an empty one, which ends in the "cannot be read" message
    // below.
    const std::string name =
        static_cast<std::size_t>(k) < fileNames.size() ? fileNames[static_cast<std::size_t>(k)] : std::string();
    const std::string shown = folder + name;
    const auto path = plat::resolveExisting(name, folder);
    // ParseIntakeSet copies what it keeps, so the raw bytes are needed for one pass of the loop.
    std::string bytes;
    if (name.empty() || !path || !plat::readWholeFile(*path, bytes)) {
      error = "The intake data file " + shown + " cannot be read. Can't continue.";
      return false;
    }
    // A file the support file names for two sets would give each of its participants twice.
    for (int j = 1; j < k; ++j)
      if (survey.Sets[static_cast<std::size_t>(j)].Path == *path) {
        // Without this test, parsing the same file again would stop at a repeated participant, and
        // the message would not say that the file is listed twice.
        error = dietary::IntakeFileListedTwiceText(*path, j, k, suite::kAggregateSupportFile);
        return false;
      }
    // Named as the disk spells it (the support file is read in lower case).
    if (!ParseIntakeSet(bytes, k, *path, combinationLimit, survey, error)) return false;
  }
  return true;
}

}  // namespace tolv10
