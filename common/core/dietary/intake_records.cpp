/*
 * Checks the survey's intake data before a run counts on it, and words the refusals. One check
 * decodes a participant's weight and food grams and returns the first bad value; another sorts
 * participant keys to bring repeats together, and the look-up file check reuses it after dropping
 * unused records. The checks only return a result that tests true when something was found, and
 * the text functions turn that result, with the file names and places the caller supplies, into a
 * message. Nothing here reads a file or keeps state between calls.
 */
#include "common/core/dietary/intake_records.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/core/numforms.h"

namespace dietary {

// The entries buffer must hold both days' entries back to back, each at least 6 bytes: a 2-byte
// combination, then 4 bytes of grams. A negative food count is taken as 0 in both passes, so they
// walk the same entries. A negative weight returns at once, before any entry is looked at.
IntakeValueFault FindUnsoundIntakeValue(const IntakePersonFields& f, const char* entries, std::size_t entrySize) {
  IntakeValueFault fault;
  if (f.SampleWeight < 0) {
    fault.field = IntakeValueFault::Field::SampleWeight;
    fault.sampleWeight = f.SampleWeight;
    return fault;
  }
  // Grams that are no amount have their sign bit set (a negative value; -0 is 0 grams and
  // stands) or every exponent bit (infinite, not a number): one pass of integer tests, the
  // entry looked for only when one is found.
  const std::size_t total = static_cast<std::size_t>(std::max<int>(f.FoodCount1, 0)) +
                            static_cast<std::size_t>(std::max<int>(f.FoodCount2, 0));
  bool unsound = false;
  for (std::size_t e = 0; e < total; ++e) {
    // The grams start 2 bytes into an entry and may be unaligned, so the bytes are copied rather
    // than read through a float pointer.
    uint32_t bits;
    if constexpr (std::endian::native == std::endian::little)
      std::memcpy(&bits, entries + e * entrySize + 2, 4);
    else
      bits = static_cast<uint32_t>(intakeI32(entries + e * entrySize + 2));
    // As an unsigned number, 0x80000000 is -0 and every larger pattern is negative or a NaN with
    // its sign set: -1 is 0xBF800000 and is caught. The second test catches positive infinity and
    // NaN, whose exponent bits are all ones. Results are gathered with |= so that the loop has no
    // early exit.
    unsound |= bits > 0x80000000u || (bits & 0x7F800000u) == 0x7F800000u;
  }
  if (!unsound) return fault;
  // The second pass must judge as the first did, or a flagged participant would come back without
  // a fault. The pointer runs on across both days while the entry number restarts: with counts 3
  // and 2, the fifth entry is reported as day 2, entry 2.
  const int counts[2] = {f.FoodCount1, f.FoodCount2};
  const char* at = entries;
  for (int day = 1; day <= 2; ++day) {
    for (int e = 1; e <= counts[day - 1]; ++e, at += entrySize) {
      const float grams = intakeF32(at + 2);
      if (std::isfinite(grams) && grams >= 0.0f) continue;
      fault.field = IntakeValueFault::Field::Grams;
      fault.day = day;
      fault.entry = e;
      fault.combination = intakeI16(at);
      fault.grams = grams;
      return fault;
    }
  }
  return fault;
}

// Call it only with a fault that tests true, since any field other than SampleWeight gets the
// grams wording. The words before a strForm number end without a blank because that form brings
// its own.
std::string IntakeValueFaultText(const std::string& file, int32_t participantId, int16_t samplePerson,
                                 const IntakeValueFault& fault) {
  const std::string who = "participant" + plat::strForm(static_cast<long long>(participantId)) + " (sample person" +
                          plat::strForm(samplePerson) + ")";
  std::string what, rule;
  if (fault.field == IntakeValueFault::Field::SampleWeight) {
    what = "the negative value " + plat::bareForm(static_cast<long long>(fault.sampleWeight)) +
           " as the sample weight of " + who;
    rule = "sample weights of 0 or more";
  } else {
    what = plat::unsoundAmountText(fault.grams) + " as the grams of food entry" + plat::strForm(fault.entry) +
           " of survey day" + plat::strForm(fault.day) + " (food-form combination" + plat::strForm(fault.combination) +
           ") of " + who;
    rule = "amounts eaten of 0 grams or more";
  }
  return "File " + file + " holds " + what + ", where only " + rule +
         " can stand. Restore the shipped food consumption files. Can't continue.";
}

IntakeRepeat FindRepeatedParticipant(const std::vector<IntakeParticipantKey>& keys) {
  // (key, index) in one 64-bit word and the index: sorted, equal keys stand together in
  // reading order.
  std::vector<std::pair<uint64_t, std::size_t>> sorted;
  // Casting through the unsigned types keeps a negative sample person from spreading its sign bits
  // over the id, which sits in bits 16 to 47.
  sorted.reserve(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i)
    sorted.emplace_back((static_cast<uint64_t>(static_cast<uint32_t>(keys[i].id)) << 16) |
                            static_cast<uint16_t>(keys[i].samplePerson),
                        i);
  std::sort(sorted.begin(), sorted.end());
  IntakeRepeat repeat;
  for (std::size_t j = 1; j < sorted.size(); ++j) {
    // Only neighbours can be equal after the sort, and equal keys are ordered by index. For keys
    // A, B, B, A, A the sorted indices are 0, 3, 4 for A and 1, 2 for B.
    if (sorted[j].first != sorted[j - 1].first) continue;
    // The second of a run of equal keys: the first one stands just before it.
    if (j >= 2 && sorted[j - 2].first == sorted[j].first) continue;
    // Of the pairs found, the one whose second copy comes earliest in reading order wins: in that
    // example B's (1, 2) beats A's (0, 3).
    if (!repeat.found || sorted[j].second < repeat.second) {
      repeat.found = true;
      repeat.first = sorted[j - 1].second;
      repeat.second = sorted[j].second;
    }
  }
  return repeat;
}

std::string IntakeRepeatText(const IntakePlace& first, const IntakePlace& second, int32_t participantId,
                             int samplePerson) {
  std::string who = "participant" + plat::strForm(static_cast<long long>(participantId));
  if (samplePerson >= 0) who += " (sample person" + plat::strForm(samplePerson) + ")";
  // Two places in the same file name it once; otherwise each byte position is tied to its own
  // file.
  std::string where;
  if (first.file == second.file)
    where = "File " + first.file + " gives " + who + " twice: at byte" + plat::strForm(first.byte) +
            " and again at byte" + plat::strForm(second.byte);
  else
    where = "Files " + first.file + " and " + second.file + " give " + who + " twice: at byte" +
            plat::strForm(first.byte) + " of " + first.file + " and again at byte" + plat::strForm(second.byte) +
            " of " + second.file;
  return where +
         ". A participant stands once in the survey's intake data: a second copy would count as a second "
         "person. Restore the shipped food consumption files. Can't continue.";
}

// Unused records must go before the search, or two of them would pass for a repeat. The record
// list runs parallel to the kept keys and turns their indices back into record numbers: ids 7, 0,
// 9, 7 keep records 1, 3 and 4, and the repeat at indices 0 and 2 is returned as records 1 and 4.
LookupRepeat FindRepeatedLookupRecord(const std::vector<IntakeParticipantKey>& keys) {
  std::vector<IntakeParticipantKey> used;
  std::vector<long long> record;
  for (std::size_t r = 0; r < keys.size(); ++r) {
    if (keys[r].id == 0) continue;
    used.push_back(keys[r]);
    record.push_back(static_cast<long long>(r) + 1);
  }
  const IntakeRepeat repeat = FindRepeatedParticipant(used);
  // The empty result has second 0, which tests false; real record numbers start at 1.
  if (!repeat) return {};
  return {record[repeat.first], record[repeat.second]};
}

std::string LookupRepeatText(const std::string& file, const std::string& who, long long firstRecord,
                             long long secondRecord, const std::string& lookupName, const std::string& consequence) {
  return "File " + file + " gives " + who + " twice: at record" + plat::strForm(firstRecord) + " and again at record" +
         plat::strForm(secondRecord) + ". A participant stands once in the " + lookupName + ": " + consequence +
         ". Restore the shipped " + lookupName + ". Can't continue.";
}

std::string IntakeFileListedTwiceText(const std::string& file, int firstEntry, int secondEntry,
                                      const std::string& listName) {
  return listName + " names the food consumption file " + file + " twice, as intake file" + plat::strForm(firstEntry) +
         " and as intake file" + plat::strForm(secondEntry) +
         ": its participants would count twice. Restore the shipped support file. Can't continue.";
}

}  // namespace dietary
