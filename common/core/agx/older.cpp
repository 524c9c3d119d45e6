/*
 * Reads the sections found only in older AGX files through a Walk that moves forward with each
 * read, so the calls must follow the file's section order, and an item must be consumed even when
 * its value is dropped. Typed records share one path: the type and version give the number of
 * items that follow, and one reader consumes them for embedded libraries, applicator records and
 * hand-to-mouth rows. A false return ends the reading at once and can leave the output partly
 * filled.
 */
#include "common/core/agx/older.h"

#include <string>

#include "platform/core/numforms.h"

namespace agx {

// The result decides how many items are consumed, so a wrong count here would make each later read
// start at the wrong item.
TypedParameters typedParameters(RecordColumn column, int type, float version) {
  const bool contact = column == RecordColumn::Contact;
  switch (type) {
    case -1: return {1, false};
    case 0: return {contact ? 1 : 0, false};
    case 1:
    case 2: return {2, false};
    case 3: return {3, false};
    case 4:
    // A type 4 record holds two Singles at version 2.1 and three at version 3. The f suffix keeps
    // the comparison in single precision, like the version itself.
    case 5: return {version > 2.1f ? 3 : 2, false};
    case 6: return {0, true};
    case 7: return {1, false};
    case 8:
    case 9:
    case 10:
    case 11: return {contact ? 3 : 0, false};
    case 12: return {contact ? 1 : 0, false};
    case 13: return contact ? TypedParameters{1, true} : TypedParameters{0, false};
    default: return {0, false};
  }
}

bool readTypedRecordRest(Walk& w, RecordColumn column, TypedRecord& record) {
  const TypedParameters p = typedParameters(column, record.type, w.version());
  if (p.fileName && !w.readText(record.fileName, "distribution file name")) return false;
  // Type 13 carries its number as parameter 2, after the file name.
  const int first = record.type == 13 ? 2 : 1;
  // param is filled from 1, and param[0] stays unused: three Singles go to 1, 2 and 3, while the
  // one Single of a contact type 13 goes to param[2].
  for (int k = 0; k < p.singles; ++k)
    if (!w.readSingle(record.param[first + k], "distribution parameter")) return false;
  int flag = 0;
  if (!w.readInteger(flag, "text flag")) return false;
  // The line is there only when the flag is not 0; reading it regardless would swallow the start
  // of the next record.
  return flag == 0 || w.readLine(record.text, "distribution text");
}

bool readEmbeddedLibrary(Walk& w, RecordColumn column, std::vector<TypedRecord>& records) {
  records.clear();
  int count = 0;
  if (!w.readCount(count, 0, kMaxEmbeddedRecords, "embedded records")) return false;
  // One element more than the limit, so that index 1000 has its own place and no offset is needed.
  std::vector<bool> seen(kMaxEmbeddedRecords + 1, false);
  for (int i = 0; i < count; ++i) {
    TypedRecord r;
    if (!w.readCount(r.index, 1, kMaxEmbeddedRecords, "embedded record index")) return false;
    if (seen[r.index]) return w.failWith(Fault::Limit, "repeated embedded record index", std::to_string(r.index));
    seen[r.index] = true;
    if (!w.readCount(r.type, -1, 13, "embedded record type") || !readTypedRecordRest(w, column, r)) return false;
    if (r.type == 7) {
      // The table number is stored as a Single, so it is rounded before the range test, halves
      // going to the even number: 2.5 means table 2, and 0.5 becomes 0 and is refused.
      const long long table = plat::roundHalfEven(r.param[1]);
      if (table < 1 || table > kMaxOldTables)
        return w.failWith(Fault::Limit, "cumulative table number", plat::bareForm(r.param[1]));
    }
    // Records are appended as they come, so a record's place in the vector need not match its
    // index; look it up by r.index.
    records.push_back(std::move(r));
  }
  return true;
}

bool readCumulativeSection(Walk& w, std::array<OldCumulativeTable, kMaxOldTables + 1>& tables) {
  if (!w.expectKeyword(Section::Cumdist)) return false;
  int count = 0;
  if (!w.readInteger(count, "cumulative tables")) return false;
  for (int i = 0; i < count; ++i) {
    int t = 0, pairs = 0, flag = 0;
    if (!w.readCount(t, 1, kMaxOldTables, "cumulative table number") ||
        !w.readCount(pairs, 0, kMaxOldPairs, "cumulative pairs") || !w.readInteger(flag, "text flag"))
      return false;
    std::string text;
    if (flag != 0 && !w.readLine(text, "cumulative table text")) return false;
    OldCumulativeTable& table = tables[t];
    // A table number that occurs twice keeps the later table. Without this reset, a second table
    // of 3 pairs would still hold pairs 4 and up of a longer first one.
    table = OldCumulativeTable{};
    table.PairCount = pairs;
    for (int j = 1; j <= pairs; ++j)
      if (!w.readSingle(table.Cumulative[j], "cumulative value") || !w.readSingle(table.Amount[j], "amount"))
        return false;
  }
  return true;
}

bool readOlderResidueScenario(Walk& w, int s, const std::array<int, kPopulationCount + 1>& populations,
                              ResidueScenario& sc, ContactAssignmentSet& contact) {
  if (!w.expectAssign(s) || !w.readInteger(sc.ScenarioType, "scenario type")) return false;
  if (!w.readCount(sc.SaScheduleCount, 0, kMaxScheduleList, "SA schedule list")) return false;
  for (int i = 1; i <= sc.SaScheduleCount; ++i)
    if (!w.readInteger(sc.SaSchedules[i], "SA schedule")) return false;
  if (!w.readCount(sc.PaScheduleCount, 0, kMaxScheduleList, "PA schedule list")) return false;
  for (int i = 1; i <= sc.PaScheduleCount; ++i)
    if (!w.readInteger(sc.PaSchedules[i], "PA schedule")) return false;
  // DayEntryCount sets how many residue indices are read from each population row below. Type 3
  // takes it from the file and type 4 has two; another type keeps the count that sc came in with.
  if (sc.ScenarioType == kTypeResidueIndices) {
    if (!w.readCount(sc.DayEntryCount, 0, kMaxDayEntries, "day entries")) return false;
    for (int i = 1; i <= sc.DayEntryCount; ++i)
      if (!w.readInteger(sc.ThruDay[i], "thru day")) return false;
  } else if (sc.ScenarioType == kTypeDegradation) {
    sc.DayEntryCount = 2;
  }
  const bool rowsCarryContact = w.version() <= 2.1f;
  for (int p = 1; p <= kPopulationCount; ++p) {
    // The file has no row for a population that is not included, so expecting one here would fail
    // on the next row.
    if (populations[p] == 0) continue;
    if (!w.expectPopulation(p, "population number")) return false;
    if (rowsCarryContact) {
      int index = 0;
      if (!w.readInteger(index, "contact index")) return false;
      // These two values are the same for each row, so setting them again does no harm; if no
      // population is included, contact stays as the caller passed it.
      contact.PeriodCount = 1;
      contact.PeriodThruWeek[1] = 52;
      contact.ContactIndex[p][1] = index;
    }
    for (int i = 1; i <= sc.DayEntryCount; ++i)
      if (!w.readInteger(sc.ResidueIndex[i], "residue index")) return false;
    if (sc.ScenarioType == kTypeDegradation && !w.readSingle(sc.DegradationDays, "degradation days")) return false;
  }
  // The contact data came with the rows in this layout, so what follows already belongs to the
  // next scenario or section.
  if (rowsCarryContact) return true;
  int n = 0;
  if (!w.readCount(n, 0, kMaxContactPeriods, "contact periods")) return false;
  contact.PeriodCount = n;
  for (int j = 1; j <= n; ++j)
    if (!w.readInteger(contact.PeriodThruWeek[j], "thru week")) return false;
  // With two periods and populations 1 and 3 included, the file gives 1 and two indices, then 3
  // and two indices.
  for (int p = 1; p <= kPopulationCount; ++p) {
    if (populations[p] == 0) continue;
    if (!w.expectPopulation(p, "contact weeks population number")) return false;
    for (int j = 1; j <= n; ++j)
      if (!w.readInteger(contact.ContactIndex[p][j], "contact index")) return false;
  }
  return true;
}

bool readApplicatorSection(Walk& w, int route, ApplicatorSection& a) {
  if (!w.expectKeyword(Section::Apexpos)) return false;
  // Clearing first means that an amount no record sets reads as 0; below version 4 both indices
  // also stay 0.
  a = ApplicatorSection{};
  if (w.version() >= 4)
    return w.readSingle(a.ContactAmount, "applicator contact amount") &&
           w.readInteger(a.ContactIndex, "applicator contact index") &&
           w.readSingle(a.ResidueAmount, "applicator residue amount") &&
           w.readInteger(a.ResidueIndex, "applicator residue index");
  int count = 0;
  if (!w.readInteger(count, "applicator records")) return false;
  for (int i = 0; i < count; ++i) {
    int code = 0, kind = 0;
    TypedRecord r;
    if (!w.readInteger(code, "route code") || !w.readInteger(kind, "applicator kind") ||
        !w.readInteger(r.type, "distribution type") || !readTypedRecordRest(w, RecordColumn::Residue, r))
      return false;
    // Code 4 counts as route 2, so route must be passed as 2 for such a file; 4 would match no
    // record. The test comes after the whole record is read, which keeps the walk in step when a
    // record is skipped.
    if (r.type != -1 || (code == 4 ? 2 : code) != route) continue;
    // When several records match, the last one of a kind wins; kinds 2 and 3 share one amount, so
    // either replaces the other.
    if (kind == 1) a.ContactAmount = r.param[1];
    else if (kind == 2 || kind == 3) a.ResidueAmount = r.param[1];
  }
  return true;
}

bool readOlderHandToMouth(Walk& w, const std::array<int, kPopulationCount + 1>& populations,
                          std::array<HandToMouthEntry, kPopulationCount + 1>& htm) {
  if (w.version() >= 4) return w.readHandToMouth(populations, htm);
  if (!w.expectOral()) return false;
  for (int p = 1; p <= kPopulationCount; ++p) {
    if (populations[p] == 0) continue;
    TypedRecord r;
    if (!w.expectPopulation(p, "population number") || !w.readInteger(r.type, "distribution type") ||
        !readTypedRecordRest(w, RecordColumn::Residue, r))
      return false;
    // A value of 0.25 is stored as 25. For other types the record is still consumed, but the entry
    // keeps what the caller had in it.
    if (r.type == -1) htm[p].HtmPercent = static_cast<float>(r.param[1] * 100.0f);
  }
  return true;
}

}  // namespace agx
