#include "common/core/dietary/intake_records.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/numforms.h"

namespace dietary {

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
    uint32_t bits;
    if constexpr (std::endian::native == std::endian::little)
      std::memcpy(&bits, entries + e * entrySize + 2, 4);
    else
      bits = static_cast<uint32_t>(intakeI32(entries + e * entrySize + 2));
    unsound |= bits > 0x80000000u || (bits & 0x7F800000u) == 0x7F800000u;
  }
  if (!unsound) return fault;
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

}  // namespace dietary
