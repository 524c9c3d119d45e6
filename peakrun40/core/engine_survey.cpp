// Intake data files and the survey look-up tables, parsed once per run.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/core/dietary/commodity_master.h"
#include "common/core/dietary/intake_records.h"
#include "common/core/suite_files.h"
#include "peakrun40/core/engine_steps.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

constexpr size_t kHeaderSize = dietary::kIntakeHeaderSize;
constexpr size_t kRecordASize = dietary::kIntakeRecordASize;
constexpr size_t kRecordBSize = dietary::kIntakeRecordBSize;
using dietary::intakeF32;
using dietary::intakeI16;
using dietary::intakeI32;

// Blanks and NUL bytes at the end of a fixed-length text field.
std::string rtrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// The header record of person n of survey (nullptr when there is none).
const IntakeHeader* headerOf(const SurveyData& survey, std::size_t n) {
  const auto at = std::upper_bound(survey.Headers.begin(), survey.Headers.end(), n,
                                   [](std::size_t person, const IntakeHeader& h) {
                                     return person < static_cast<std::size_t>(h.FirstPerson);
                                   });
  return at == survey.Headers.begin() ? nullptr : &*std::prev(at);
}

// A person given twice in the files parsed so far (the last one just added): false with
// the refusal in error.  A person is its header's id and its sample person number (in the
// older survey a household's sample person; in the others a header is one participant).
bool findRepeatedPerson(const SurveyData& survey, std::string& error) {
  std::vector<dietary::IntakeParticipantKey> keys;
  keys.reserve(survey.Persons.size());
  for (const IntakePerson& p : survey.Persons)
    keys.push_back({p.ParticipantId, p.SamplePersonNumber});
  const dietary::IntakeRepeat repeat = dietary::FindRepeatedParticipant(keys);
  if (!repeat) return true;
  const auto place = [&](std::size_t n) {
    const IntakePerson& p = survey.Persons[n];
    const IntakeHeader* h = headerOf(survey, n);
    return dietary::IntakePlace{IntakeFileOf(survey, p), h ? h->Position : 0};
  };
  const IntakePerson& p = survey.Persons[repeat.second];
  error = dietary::IntakeRepeatText(place(repeat.first), place(repeat.second), p.ParticipantId,
                                    p.SamplePersonNumber);
  return false;
}

}  // namespace

bool ParseIntakeFile(std::string_view bytes, const std::string& displayName, int databaseType,
                     int32_t combinationLimit, SurveyData& out, std::string& error) {
  const size_t entrySize = out.EatingOccasion ? 8 : 6;
  IntakeFileData file;
  file.Path = displayName;
  file.FirstHeader = static_cast<int32_t>(out.Headers.size());
  size_t off = 0;
  auto damaged = [&](const std::string& what) {
    error = "The food consumption file " + displayName + " is damaged: " + what + " at byte" +
            plat::strForm(static_cast<long long>(off + 1)) + ". Can't continue.";
    return false;
  };
  // Room for as many entries and persons as the file can hold (at least twice the room
  // before), so that the arrays are seldom copied as they grow; room never written to
  // takes no memory.
  auto room = [](auto& v, size_t more) {
    if (v.capacity() < v.size() + more) v.reserve(std::max(v.size() + more, 2 * v.capacity()));
  };
  room(out.EntryCombination, bytes.size() / entrySize);
  room(out.EntryGrams, bytes.size() / entrySize);
  if (out.EatingOccasion) room(out.EntryClock, bytes.size() / entrySize);
  room(out.Persons, bytes.size() / (kRecordASize + kRecordBSize + 2));
  while (bytes.size() - off >= kHeaderSize) {
    const char* h = bytes.data() + off;
    off += kHeaderSize;
    const int32_t id = dietary::IntakeHeaderId(h);
    if (id == 0) continue;  // not a header
    IntakeHeader header;
    header.ParticipantId = id;
    header.Position = static_cast<int64_t>(off - kHeaderSize + 1);
    header.FirstPerson = static_cast<int32_t>(out.Persons.size());
    const char regionDigit = h[9];
    const int groups = intakeI16(h + 29);
    for (int g = 0; g < groups; ++g) {
      if (bytes.size() - off < 2) return damaged("a record group is cut off");
      const int16_t flag = intakeI16(bytes.data() + off);
      if (flag == 0) {
        off += 2;
        continue;
      }
      if (flag != 1) return damaged("presence flag" + plat::strForm(flag) + " (0 or 1 expected)");
      off += 2;
      if (bytes.size() - off < kRecordASize + kRecordBSize) return damaged("a person record is cut off");
      const char* a = bytes.data() + off;
      const char* b = a + kRecordASize;
      off += kRecordASize + kRecordBSize;
      IntakePerson p;
      const dietary::IntakePersonFields fields = dietary::DecodeIntakePerson(a, b);
      p.ParticipantId = id;
      p.SamplePersonNumber = fields.SamplePersonNumber;
      p.RawAge = fields.RawAge;
      p.SampleWeight = fields.SampleWeight;
      p.BodyWeight = fields.BodyWeight;
      if (!std::isfinite(p.BodyWeight)) {
        error = "Body weight that is not a number for participant" + plat::strForm(static_cast<long long>(id)) +
                " (sample person" + plat::strForm(p.SamplePersonNumber) + ") in the food consumption file " +
                displayName + ". Can't continue.";
        return false;
      }
      p.K1 = fields.FoodCount1;
      p.Water1 = fields.Water1;
      p.K2 = fields.FoodCount2;
      p.Water2 = fields.Water2;
      if (p.K1 < 0 || p.K2 < 0) return damaged("a negative number of food entries");
      const char sex = fields.Sex;
      p.SexCode = static_cast<int16_t>(sex >= '0' && sex <= '9' ? sex - '0' : 0);
      RawPersonFields f;
      f.RawAge = p.RawAge;
      f.Sex = sex;
      f.Race = fields.Race;
      f.Hispanic = fields.Hispanic;
      f.PregLact = fields.PregLact;
      f.Nursing = fields.Nursing;
      f.Month = fields.Month;
      f.Day = fields.Day;
      f.BodyWeight = p.BodyWeight;
      p.Codes = ComputeDemographicCodes(databaseType, regionDigit, f);
      const size_t entries = static_cast<size_t>(p.K1) + static_cast<size_t>(p.K2);
      if (bytes.size() - off < entries * entrySize) return damaged("the food entries of a person are cut off");
      p.FirstEntry = static_cast<int32_t>(out.EntryCombination.size());
      for (size_t e = 0; e < entries; ++e) {
        const char* fe = bytes.data() + off + e * entrySize;
        const int16_t c = intakeI16(fe);
        if (c < 1 || c > combinationLimit) {
          off += e * entrySize;
          return damaged("food-form combination" + plat::strForm(c) + " outside 1 to" +
                         plat::strForm(static_cast<long long>(combinationLimit)));
        }
        out.EntryCombination.push_back(c);
        out.EntryGrams.push_back(intakeF32(fe + 2));
        if (out.EatingOccasion) out.EntryClock.push_back(intakeI16(fe + 6));
      }
      // A negative sample weight would take weight away from the population's totals; grams
      // that are no amount would carry into every figure or leave the person out as if
      // nothing were eaten.
      if (const auto fault = dietary::FindUnsoundIntakeValue(fields, bytes.data() + off, entrySize)) {
        error = dietary::IntakeValueFaultText(displayName, id, p.SamplePersonNumber, fault);
        return false;
      }
      off += entries * entrySize;
      if (static_cast<int>(entries) > out.MaxDayEntries) out.MaxDayEntries = static_cast<int>(entries);
      out.Persons.push_back(p);
    }
    header.PersonCount = static_cast<int32_t>(out.Persons.size()) - header.FirstPerson;
    out.Headers.push_back(header);
  }
  // Bytes left after the last record, too few for a header, are no participant (padding
  // at the end of a file); the run says so when it ends.  A record cut short is refused
  // above.
  file.IgnoredTailBytes = static_cast<int32_t>(bytes.size() - off);
  if (static_cast<int32_t>(out.Headers.size()) == file.FirstHeader) {
    error = "The food consumption file " + displayName + " holds no participant. Can't continue.";
    return false;
  }
  file.HeaderCount = static_cast<int32_t>(out.Headers.size()) - file.FirstHeader;
  out.Files.push_back(file);
  return findRepeatedPerson(out, error);
}

const std::string& IntakeFileOf(const SurveyData& survey, const IntakePerson& p) {
  static const std::string none;
  const IntakeHeader* h = headerOf(survey, static_cast<std::size_t>(&p - survey.Persons.data()));
  if (!h) return none;
  const std::size_t header = static_cast<std::size_t>(h - survey.Headers.data());
  const auto file = std::upper_bound(survey.Files.begin(), survey.Files.end(), header,
                                     [](std::size_t n, const IntakeFileData& f) {
                                       return n < static_cast<std::size_t>(f.FirstHeader);
                                     });
  return file == survey.Files.begin() ? none : std::prev(file)->Path;
}

void LoadSurveyData(AcuteEngineRun& run) {
  AcuteRunSettings& s = run.settings();
  run.Survey = SurveyData();
  run.Survey.EatingOccasion = s.ByEatingOccasion != 0;
  std::vector<std::pair<std::string, int>> opened;  // resolved paths and their entries
  for (int n = run.state.SupportListFirst; n <= run.state.SupportListLast; ++n) {
    const std::string& name = run.IntakeFileList[n];
    const std::string path = run.SetupConsumptionFolder + name;
    auto resolved = plat::resolveExisting(path, run.state.ProgramFolder);
    std::string bytes;
    if (!resolved || !plat::readWholeFile(*resolved, bytes)) {
      FailRun(run,
              "Can't find food consumption file \\" + run.SetupConsumptionFolder + "\\" + name +
                  "\n\rPlease check for food consumption files in the assigned path (" +
                  run.SetupConsumptionFolder + ").",
              "Can't continue without files", plat::Icon::Information);
    }
    // The file as the disk spells it; one named twice by the list would give every one of
    // its participants twice.
    const std::string shown = plat::filePart(*resolved);
    for (const auto& [earlier, entry] : opened)
      if (earlier == *resolved)
        FailRun(run, dietary::IntakeFileListedTwiceText(shown, entry, n, suite::kDietarySupportList),
                "Food consumption data");
    opened.emplace_back(*resolved, n);
    std::string error;
    if (!ParseIntakeFile(bytes, shown, run.state.ConsumptionDatabase, run.Lookup.FoodFormCount, run.Survey, error))
      FailRun(run, error, "Food consumption data");
  }
  run.state.LastRunCounters.ParsedParticipants = static_cast<long long>(run.Survey.Persons.size());
}

void ReadCommodityMaster(AcuteEngineRun& run) {
  SurveyLookupTables& t = run.Lookup;
  const int maxc = run.state.MaxCommodityIndex;
  const int nff = run.state.FoodFormCount;
  t.MaxCommodityIndex = maxc;
  t.FoodFormCount = nff;
  t.CommodityCode.assign(maxc + 1, "");
  t.CropGroupCode.assign(maxc + 1, "");
  t.CommodityName.assign(maxc + 1, "");
  t.CommodityFoodFormCount.assign(maxc + 1, 0);
  t.CommodityFirstFoodForm.assign(maxc + 1, 0);
  t.CombinationCommodity.assign(nff + 1, 0);
  t.FFCode.assign(nff + 1, 0);
  const std::string name = run.SupportFiles[1];
  auto path = plat::resolveExisting(name, run.state.ProgramFolder);
  dietary::CommodityMasterFile file;
  if (!path || !file.open(*path, dietary::CommodityMasterLayoutOf(run.state.ConsumptionDatabase)))
    FailRun(run, "Can't read the commodity master file " + name + ". Can't continue.", "DREV");
  // Not a whole number of records: every record after a stray byte would be read shifted.
  if (const std::string fault = file.lengthFault(); !fault.empty())
    FailRun(run, "The commodity master file " + plat::filePart(*path) + " is damaged: " + fault + ". Can't continue.",
            "DREV");
  // A short table would read as empty records: those foods' consumption would be lost.
  if (file.count() < maxc)
    FailRun(run, "The commodity master file " + name + " holds" + plat::strForm(static_cast<long long>(file.count())) +
                     " records, fewer than the" + plat::strForm(maxc) + " the run needs. Can't continue.",
            "DREV");
  dietary::CombinationClaims claims(nff);
  for (int i = 1; i <= maxc; ++i) {
    const dietary::CommodityMasterRecord rec = file.read(i);
    if (rec.index == 0) continue;
    t.CommodityCode[i] = rec.code;
    t.CropGroupCode[i] = rec.cropGroupCode;
    t.CommodityName[i] = rtrim(rec.name);
    const int16_t count = static_cast<int16_t>(rec.foodFormCount);
    const int16_t first = static_cast<int16_t>(rec.firstFoodForm);
    if (count < 0 || (count > 0 && (first < 1 || first + count - 1 > nff))) {
      FailRun(run, "Record" + plat::strForm(i) + " of the commodity master file " + name +
                       " gives food forms outside 1 to" + plat::strForm(nff) + ". Can't continue.",
              "DREV");
    }
    t.CommodityFoodFormCount[i] = count;
    t.CommodityFirstFoodForm[i] = first;
    // A combination belongs to one commodity: a second record giving it would take it from
    // the first without a word (its foods reported under the other commodity).
    if (!claims.claim(i, first, count))
      FailRun(run, dietary::CombinationClaimedTwiceText(plat::filePart(*path), claims.clash()) + " Can't continue.",
              "DREV");
    for (int k = first; k < first + count; ++k) t.CombinationCommodity[k] = static_cast<int16_t>(i);
  }
}

void LoadSurveyLookupTables(AcuteEngineRun& run) {
  ReadCommodityMaster(run);
  const std::string name = run.SupportFiles[2];
  auto path = plat::resolveExisting(name, run.state.ProgramFolder);
  dietary::FoodFormFile file;
  if (!path || !file.open(*path))
    FailRun(run, "Can't read the food-form file " + name + ". Can't continue.", "DREV");
  if (const std::string fault = file.lengthFault(); !fault.empty())
    FailRun(run, "The food-form file " + plat::filePart(*path) + " is damaged: " + fault + ". Can't continue.", "DREV");
  if (file.count() < run.Lookup.FoodFormCount)
    FailRun(run, "The food-form file " + name + " holds" + plat::strForm(static_cast<long long>(file.count())) +
                     " records, fewer than the" + plat::strForm(run.Lookup.FoodFormCount) +
                     " the run needs. Can't continue.",
            "DREV");
  SurveyLookupTables& t = run.Lookup;
  const std::string master = plat::filePart(
      plat::resolveExisting(run.SupportFiles[1], run.state.ProgramFolder).value_or(run.SupportFiles[1]));
  for (int k = 1; k <= t.FoodFormCount; ++k) t.FFCode[k] = static_cast<int16_t>(file.read(k).code);
  // A residue file's food-form line takes the first combination of its commodity with its
  // code: a code given twice among a commodity's combinations leaves the second without it.
  for (int c = 1; c <= t.MaxCommodityIndex; ++c) {
    const dietary::FoodFormCodeRepeat repeat = dietary::FindRepeatedFoodFormCode(
        t.CommodityFirstFoodForm[c], t.CommodityFoodFormCount[c], [&t](int k) { return t.FFCode[k]; });
    if (repeat)
      FailRun(run, dietary::FoodFormCodeTwiceText(plat::filePart(*path), master, c, repeat) +
                       " Can't continue.",
              "DREV");
  }
  run.Lookup.RegionNames = {"", "NorthEast", "NorthCentral", "South", "West"};
}

void CheckHouseholdLookup(AcuteEngineRun& run) {
  constexpr std::size_t kRecordLength = 6;  // household (32-bit), sample person (16-bit)
  const std::string& name = run.SupportFiles[6];
  const auto path = plat::resolveExisting(name, run.state.ProgramFolder);
  std::string bytes;
  if (name.empty() || !path || !plat::readWholeFile(*path, bytes)) return;
  // Not a whole number of records: every label after a stray byte would be read shifted.
  if (const std::string fault = plat::RecordLengthFault(bytes.size(), kRecordLength); !fault.empty())
    FailRun(run, "The household look-up file " + plat::filePart(*path) + " is damaged: " + fault + ". Can't continue.",
            "CEC report");
  std::vector<dietary::IntakeParticipantKey> keys(bytes.size() / kRecordLength);
  for (std::size_t r = 0; r < keys.size(); ++r)
    keys[r] = {dietary::intakeI32(bytes.data() + r * kRecordLength),
               dietary::intakeI16(bytes.data() + r * kRecordLength + 4)};
  const dietary::LookupRepeat repeat = dietary::FindRepeatedLookupRecord(keys);
  if (!repeat) return;
  const dietary::IntakeParticipantKey& key = keys[static_cast<std::size_t>(repeat.second - 1)];
  FailRun(run,
          dietary::LookupRepeatText(plat::filePart(*path),
                                    "household" + plat::strForm(static_cast<long long>(key.id)) +
                                        ", sample person" + plat::strForm(key.samplePerson),
                                    repeat.first, repeat.second, "household look-up file",
                                    "the CEC report would show one of the two record groups under another's household "
                                    "and sample person numbers"),
          "CEC report");
}

}  // namespace peakrun40
