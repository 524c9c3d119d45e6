// The aggregate program's shipped files.
#include "tools/sampledata/aggregate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/records.h"
#include "platform/core/textio.h"

namespace sampledata {
namespace {

// Two 4-byte integers, one 2-byte integer and two more 4-byte integers: 4 + 4 + 2 + 4 + 4 = 18.
// The offsets set in buildAggregateData must stay in step with this.
constexpr int kParticipantRecordLength = 18;
// One 4-byte integer, the participant's record number.
constexpr int kHouseholdRecordLength = 4;

// A measured height in cm that fits age and sex, or 0 for about one participant in
// twelve.  Drawn from the household id and the seed, so that the survey's own draws (and
// with them the dietary files) stay as they are.
float measuredHeight(const Person& p, int32_t householdId, uint32_t seed) {
  // The hash depends on nothing but household id and seed, so the same input gives the same height
  // on every run. All persons of one household share it.
  const uint32_t h = mixHash(static_cast<uint32_t>(householdId), seed ^ 0x48474854u);
  if (h % 12 == 0) return 0.0f;
  // A factor from 0.94 to just under 1.06 around the typical height; a remainder of 500 gives
  // exactly 1.00.
  const double spread = 0.94 + 0.12 * static_cast<double>((h >> 4) % 1000) / 1000.0;
  const bool male = p.sex == '1';
  double cm;
  if (p.age <= 0) {
    // Ages at or below 0 count downwards, so the height grows as the number falls: 0 gives 50 cm,
    // -6 gives 50 + 2.1 * 6 = 62.6 cm.
    cm = 50.0 + 2.1 * (-p.age);
  } else if (p.age <= 18) {
    const double grown = male ? 176.0 : 163.0;
    // A straight line from 75 cm at age 1 to the grown height, reached at 17 for males and 15 for
    // others; min holds it there afterwards. A boy of 9 gets 75 + 101 * 8 / 16 = 125.5 cm.
    cm = std::min(grown, 75.0 + (grown - 75.0) * (p.age - 1) / (male ? 16.0 : 14.0));
  } else {
    cm = male ? 176.0 : 162.0;
  }
  // Rounds to one decimal: 125.5 cm with a spread of 0.94 is 117.97 and becomes 118.0.
  return static_cast<float>(std::floor(cm * spread * 10.0 + 0.5) / 10.0);
}

// Food-form table position of a commodity's first food form.
int firstForm(const Reference& ref, int commodity) { return ref.commodities[commodity].ffFirst; }

// Takes nearly all its values from the summary, which must be filled in completely before the
// call.
std::string supportFile(const AggregateSummary& s, const std::string& surveyName, int highIndex, int inUse,
                        int foodForms) {
  plat::PrintWriter w;
  // Writes one "key = value" line; a remark, if given, follows after four blanks and an
  // apostrophe.
  auto key = [&](const std::string& name, const std::string& value, const std::string& comment = "") {
    w.text(name + " = " + value);
    if (!comment.empty()) w.text("    ' " + comment);
    w.endl();
  };
  auto num = [](long long v) { return std::to_string(v); };
  w.line("' Support file of the aggregate exposure program: survey data files and bounds.");
  w.line("' Each line holds a key, an equals sign and a value; the keys stand in this order.");
  w.line("");
  key("g_MakeCode$", s.makeCode, "reference-table version of the residue files accepted");
  key("g_NSetsIntakeData", num(static_cast<long long>(s.intakeFiles.size())));
  // The subscripts in the keys start at 1, so element 0 is written as g_Exp4Fl$(1).
  for (std::size_t k = 0; k < s.intakeFiles.size(); ++k) key("g_Exp4Fl$(" + num(k + 1) + ")", s.intakeFiles[k]);
  key("g_FirstHHIDNHANES&", num(s.firstHouseholdId));
  key("g_LastHHIDNHANES&", num(s.lastHouseholdId));
  key("g_FirstPIDNHANES&", num(s.firstParticipantId));
  key("g_LastPIDNHANES&", num(s.lastParticipantId));
  key("g_SurveyName$", surveyName);
  w.line("");
  w.line("' Reference tables");
  key("g_HighRACIndex", num(highIndex), "highest commodity index");
  key("g_NRAC", num(inUse));
  key("g_NRACFF", num(foodForms), "food-form records");
  for (std::size_t k = 0; k < s.supportDataFiles.size(); ++k)
    key("g_Flx$(" + num(k + 1) + ")", s.supportDataFiles[k]);
  w.line("");
  w.line("' Food-form table positions of drinking water");
  key("g_WaterFFDirectAll", num(s.waterDirectAll));
  key("g_WaterFFIndirectAll", num(s.waterIndirectFirst));
  key("g_NFFWaterIndirect", num(s.waterIndirectCount));
  key("g_WaterFFDirectTap", num(s.waterDirectTap));
  key("g_WaterFFDirectBottled", num(s.waterDirectBottled));
  key("g_TNHH", num(s.headerRecords), "participant header records of the intake data");
  return w.contents();
}

}  // namespace

// The steps build on each other: the intake files yield the placements, the placements yield both
// look-up files and the participant range, and the support file comes last because it prints the
// finished summary.
AggregateData buildAggregateData(const Reference& ref, const Survey& survey, int intakeSets, uint32_t seed) {
  AggregateData out;
  AggregateSummary& s = out.summary;
  s.supportFile = kAggregateSupportFileName;
  s.makeCode = ref.version;
  for (int k = 1; k <= intakeSets; ++k) s.intakeFiles.push_back("aggdt." + std::to_string(k));
  s.supportDataFiles = {"racmast.dat", "foodform.dat", "pidlook.dat", "hhidlook.dat"};

  // The survey split over the data sets in order, with measured heights.
  Survey sets = survey;
  const std::size_t n = sets.households.size();
  for (std::size_t i = 0; i < n; ++i) {
    Household& h = sets.households[i];
    // Integer division gives consecutive runs of nearly equal size. Ten households over 3 sets
    // become 4, 3 and 3: i = 3 gives 9 / 10 = 0, i = 4 gives 12 / 10 = 1. With no households the
    // loop does not run, so n is never a zero divisor.
    h.file = 1 + static_cast<int>(i * static_cast<std::size_t>(intakeSets) / n);
    for (Person& p : h.persons) {
      // Stored in the copy, before the intake files are made from it; a person not present gets 0
      // and is not counted.
      p.measuredHeight = p.present ? measuredHeight(p, h.id, seed) : 0.0f;
      if (p.measuredHeight > 0.0f) ++s.measuredHeights;
    }
  }
  // Shared by all the intakeFile calls. The order of its entries fixes the participant numbers
  // used below.
  std::vector<IntakePlacement> placements;
  for (int k = 1; k <= intakeSets; ++k)
    out.files.push_back(NamedFile{s.intakeFiles[static_cast<std::size_t>(k - 1)],
                                  intakeFile(sets, k, false, &placements), true});

  // Participant look-up: record p for the p-th participant with day records.
  plat::RecordWriter pid(kParticipantRecordLength);
  // One buffer serves all records; every field is set again on each pass, so nothing carries over
  // from the participant before.
  plat::RecordBuffer r(kParticipantRecordLength);
  for (const IntakePlacement& p : placements) {
    r.setI32(0, p.householdId);
    r.setI32(4, p.householdId);
    r.setI16(8, static_cast<int16_t>(p.file));
    r.setI32(10, p.headerPosition);
    r.setI32(14, p.recordAPosition);
    pid.append(r);
  }
  // Household look-up: record h holds the participant of household id h, 0 for ids unused.
  s.firstHouseholdId = n ? sets.households.front().id : 0;
  s.lastHouseholdId = n ? sets.households.back().id : 0;
  plat::RecordWriter hh(kHouseholdRecordLength);
  plat::RecordBuffer zero(kHouseholdRecordLength), one(kHouseholdRecordLength);
  // Puts a 0 at the highest id first, so that a record stands there even when the last household
  // has no placement.
  if (s.lastHouseholdId > 0) hh.put(s.lastHouseholdId, zero);
  for (std::size_t p = 0; p < placements.size(); ++p) {
    // Numbers start at 1 because 0 marks an unused id. If the first placement belongs to household
    // 5, record 5 holds 1.
    one.setI32(0, static_cast<int32_t>(p + 1));
    hh.put(placements[p].householdId, one);
  }
  s.firstParticipantId = placements.empty() ? 0 : 1;
  s.lastParticipantId = static_cast<int32_t>(placements.size());
  s.headerRecords = static_cast<int>(n);

  s.waterDirectAll = firstForm(ref, kDirectWaterAll);
  s.waterIndirectFirst = firstForm(ref, kIndirectWaterAll);
  s.waterIndirectCount = ref.commodities[kIndirectWaterAll].ffCount;
  s.waterDirectTap = firstForm(ref, kDirectWaterFirstSource);
  s.waterDirectBottled = firstForm(ref, kDirectWaterFirstSource + 1);

  // Indexes 2 and 3 are pidlook.dat and hhidlook.dat, so the order of supportDataFiles matters
  // here; the first two names go only into the support file.
  out.files.push_back(NamedFile{s.supportDataFiles[2], pid.bytes(), false});
  out.files.push_back(NamedFile{s.supportDataFiles[3], hh.bytes(), false});
  out.files.push_back(NamedFile{s.supportFile,
                                supportFile(s, ref.surveyName, kMaxCommodityIndex, ref.commodityCount,
                                            ref.foodFormCount()),
                                false});
  return out;
}

// The lines carry no keys, so their order alone tells them apart. The folders are written just as
// given, and no closing slash is added.
std::string aggregateSetupFile(const std::string& workFolder, const std::string& intakeFolder) {
  plat::PrintWriter w;
  w.line(workFolder);
  w.line(intakeFolder);
  w.line("Sample Data");
  w.line("Y");
  w.line("A");
  w.line("");
  return w.contents();
}

std::string waterSeriesText(uint32_t seed) {
  // Slot 0 is a filler so that the month number is the index. February holds 29, and the loop
  // below takes one off in 2001, which makes 366 + 365 = 731 lines in all.
  static const int kDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::string out;
  // Forces an odd start value, so seeds 4 and 5 give the same series.
  uint32_t x = seed | 1u;
  for (int year = 2000; year <= 2001; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= kDays[month] - (month == 2 && year % 4 != 0 ? 1 : 0); ++day) {
        // Unsigned arithmetic wraps at 32 bits by definition, so a seed gives the same amounts on
        // every platform.
        x = x * 1664525u + 1013904223u;
        // Mostly low residues in ppm, a few days with none.
        const unsigned thousandths = (x >> 8) % 40u;
        char line[48];
        // With values from 0 to 39 the part before the point is 0, and %03u pads the rest: 7 is
        // written as 0.007. The longest line has 19 characters, well within the buffer.
        std::snprintf(line, sizeof line, "%02d/%02d/%d, %u.%03u\r\n", month, day, year, thousandths / 1000u,
                      thousandths % 1000u);
        out += line;
      }
  return out;
}

}  // namespace sampledata
