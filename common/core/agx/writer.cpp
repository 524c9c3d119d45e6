/*
 * Turns a treatment scenario into the text of an AGX file, built in memory and returned as a
 * string. scenarioText first asks findUnwritable whether the layout can carry the scenario, then
 * sends each section in file order through one print writer that the helpers share. Those helpers
 * loop up to counts stored in the scenario without checking them, so they rely on that first pass
 * having bounded the counts. Sections are told apart by position and by earlier counts and flags,
 * so a change to what is written or skipped must be matched in the checks and in the readers.
 */
#include "common/core/agx/writer.h"

#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace agx {
namespace {

bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// The count line must equal the number of slots the loop writes, so slotsInUse() and the
// zero-frequency test have to agree. Each slot carries its own number k, so slots 1 and 4 in use
// give a count of 2 and entries numbered 1 and 4.
void writeScheduleSet(plat::PrintWriter& out, const ApplicationScheduleSet& set) {
  out.num(set.ScheduleModel).num(set.TimeUnits).num(set.SameWeekday).endl();
  out.num(set.slotsInUse()).endl();
  for (int k = 1; k <= kScheduleSlots; ++k) {
    const ApplicationSchedule& slot = set.Schedules[k];
    if (slot.ScheduleFrequency == 0) continue;
    const bool named = !slot.ScheduleName.empty();
    out.num(k).num(slot.ScheduleFrequency).num(slot.ScheduleProbability).num(named ? 1 : 0).endl();
    if (named) out.line(slot.ScheduleName);
    // Intervals start at the second application: frequency 3 writes elements 2 and 3 on one line,
    // while frequency 1 writes no line at all.
    if (set.ScheduleModel == 2 && slot.ScheduleFrequency > 1) {
      for (int j = 2; j <= slot.ScheduleFrequency; ++j) out.num(slot.FollowOnInterval[j]);
      out.endl();
    }
  }
}

// Days run from 1 to 7; element 0 of the array is not written.
void writeDays(plat::PrintWriter& out, const std::array<float, 8>& days) {
  for (int d = 1; d <= 7; ++d) out.num(days[d]);
  out.endl();
}

void writeWeekTable(plat::PrintWriter& out, const FirstApplicationWeekTable& t) {
  out.num(t.WeekRowCount).endl();
  for (int i = 1; i <= t.WeekRowCount; ++i)
    out.num(t.ThruWeek[i]).num(t.WeekCumulativeProbability[i]).endl();
}

// Contact indices go out only for populations whose flag is not 0, each row led by its population
// number. The applicator indices follow whatever the flags, one line per period.
void writeContactSet(plat::PrintWriter& out, const ContactAssignmentSet& c,
                     const std::array<int, kPopulationCount + 1>& populations) {
  out.num(c.PeriodCount);
  for (int j = 1; j <= c.PeriodCount; ++j) out.num(c.PeriodThruWeek[j]);
  out.endl();
  for (int p = 1; p <= kPopulationCount; ++p) {
    if (populations[p] == 0) continue;
    out.num(p);
    for (int j = 1; j <= c.PeriodCount; ++j) out.num(c.ContactIndex[p][j]);
    out.endl();
  }
  for (int j = 1; j <= c.PeriodCount; ++j) out.num(c.ApplicatorContactIndex[j]).endl();
}

void writeResidueScenario(plat::PrintWriter& out, int s, const ResidueScenario& sc) {
  out.line("ASSIGN." + std::to_string(s));
  out.num(sc.ScenarioType).endl();
  out.num(sc.SaScheduleCount);
  for (int i = 1; i <= sc.SaScheduleCount; ++i) out.num(sc.SaSchedules[i]);
  out.endl();
  out.num(sc.PaScheduleCount);
  for (int i = 1; i <= sc.PaScheduleCount; ++i) out.num(sc.PaSchedules[i]);
  out.endl();
  out.num(sc.MaxPersistenceDays).endl();
  out.num(sc.ApplicatorResidueIndex).endl();
  // The last lines differ in shape by type. With two day entries ending on days 1 and 7, the first
  // form writes 2, 1, 7 on one line, then 1 and the two indices on the next. The other branch
  // needs no type test because findUnwritable lets only kTypeDegradation reach it.
  if (sc.ScenarioType == kTypeResidueIndices) {
    out.num(sc.DayEntryCount);
    for (int i = 1; i <= sc.DayEntryCount; ++i) out.num(sc.ThruDay[i]);
    out.endl();
    out.num(1);
    for (int i = 1; i <= sc.DayEntryCount; ++i) out.num(sc.ResidueIndex[i]);
    out.endl();
  } else {
    out.num(1).num(sc.ResidueIndex[1]).num(sc.ResidueIndex[2]).num(sc.DegradationDays).endl();
  }
}

}  // namespace

std::string stampNow() { return plat::dateText() + "/" + plat::timeText(); }

// The comparison covers the whole folder part, separator included: with working folder "C:\agx\",
// "C:\AGX\a.lib" becomes "a.lib", but "C:\agx\sub\a.lib" stays whole.
std::string shortenLibraryPath(std::string_view path, std::string_view workingFolder) {
  if (!plat::hasFolder(path)) return std::string(path);
  const std::string folder = plat::folderPart(path);
  if (plat::equalsNoCase(folder, workingFolder)) return plat::filePart(path);
  return std::string(path);
}

// Stops at the first problem, so a scenario with several reports just one. Parts that scenarioText
// skips for a zero route flag or slot frequency are skipped here too, but both schedule sets are
// checked even when a side's probability is 0.
Unwritable findUnwritable(const AgxScenario& sc) {
  Unwritable u;
  // Fills the captured u and returns a copy of it, so a caller can return at once or go on adding
  // to u.
  auto refuse = [&u](Unwritable::Kind k, std::string field, int route = 0, int scenario = 0) {
    u.kind = k;
    u.field = std::move(field);
    u.route = route;
    u.scenario = scenario;
    return u;
  };
  auto within = [](int v, int hi) { return v >= 0 && v <= hi; };
  using K = Unwritable::Kind;
  for (int i = 1; i <= kMaxDocLines; ++i) {
    const std::string& d = sc.DocLines[i];
    const std::string field = "documentation line " + std::to_string(i);
    if (hasLineBreak(d)) return refuse(K::LineBreak, field);
    // Letter case is ignored, so "start" is refused as well.
    if (plat::upper(d) == "START") return refuse(K::StartLine, field);
  }
  if (hasLineBreak(sc.TreatmentName)) return refuse(K::LineBreak, "treatment name");
  if (sc.SelfApplicationProbability > 1) return refuse(K::Limit, "self-application probability");
  for (int set : {kSA, kPA}) {
    const std::string side = set == kSA ? "SA" : "PA";
    for (int k = 1; k <= kScheduleSlots; ++k) {
      const ApplicationSchedule& slot = sc.ScheduleSets[set].Schedules[k];
      if (slot.ScheduleFrequency == 0) continue;
      if (!within(slot.ScheduleFrequency, kMaxApplications))
        return refuse(K::Limit, side + " schedule " + std::to_string(k) + " frequency");
      if (hasLineBreak(slot.ScheduleName))
        return refuse(K::LineBreak, side + " schedule " + std::to_string(k) + " name");
    }
    if (!within(sc.WeekTables[set].WeekRowCount, kMaxWeekRows))
      return refuse(K::Limit, "WEEKS." + side + " week rows");
  }
  for (int r = 1; r <= kRouteCount; ++r) {
    if (sc.RouteIncluded[r] == 0) continue;
    const RouteExposure& route = sc.Routes[r];
    if (route.ContactLibraryPath.find('"') != std::string::npos) return refuse(K::Quote, "contact library", r);
    if (route.ResidueLibraryPath.find('"') != std::string::npos) return refuse(K::Quote, "residue library", r);
    // The second contact set counts only under a weekend split, the same condition that decides
    // whether it is written.
    for (int set = 1; set <= (route.WeekendSplit != 0 ? 2 : 1); ++set)
      if (!within(route.ContactSets[set].PeriodCount, kMaxContactPeriods))
        return refuse(K::Limit, "contact periods of set " + std::to_string(set), r);
    if (!within(route.ResidueScenarioCount, kMaxResidueScenarios)) return refuse(K::Limit, "residue scenarios", r);
    for (int s = 1; s <= route.ResidueScenarioCount; ++s) {
      const ResidueScenario& rs = route.ResidueScenarios[s];
      if (rs.ScenarioType != kTypeResidueIndices && rs.ScenarioType != kTypeDegradation) {
        // The returned copy is dropped on purpose: u still needs the offending type before it goes
        // back.
        refuse(K::ScenarioType, "scenario type", r, s);
        u.scenarioType = rs.ScenarioType;
        return u;
      }
      if (!within(rs.SaScheduleCount, kMaxScheduleList)) return refuse(K::Limit, "SA schedule list", r, s);
      if (!within(rs.PaScheduleCount, kMaxScheduleList)) return refuse(K::Limit, "PA schedule list", r, s);
      // The day entry count matters only to this type; the other form never reads it.
      if (rs.ScenarioType == kTypeResidueIndices && !within(rs.DayEntryCount, kMaxDayEntries))
        return refuse(K::Limit, "day entries", r, s);
    }
  }
  if (hasLineBreak(sc.ChemicalName)) return refuse(K::LineBreak, "chemical name");
  if (hasLineBreak(sc.Comment)) return refuse(K::LineBreak, "comment");
  return u;
}

// An empty result means refusal, since a scenario that passes yields at least the START line.
// Callers wanting the reason call findUnwritable themselves.
std::string scenarioText(const AgxScenario& sc, const WriteSettings& settings) {
  if (findUnwritable(sc).kind != Unwritable::Kind::None) return {};
  plat::PrintWriter out;
  for (int i = 1; i <= kMaxDocLines; ++i)
    if (!sc.DocLines[i].empty()) out.line(sc.DocLines[i]);
  out.line("START");
  out.line("Version " + settings.versionText);
  out.line(settings.stamp);
  out.line(sc.TreatmentName);
  out.num(sc.HouseholdPercent[0]).endl();
  for (int i = 1; i <= 9; ++i) out.num(sc.HouseholdPercent[i]);
  out.endl();
  out.num(sc.RouteIncluded[1]).zone().num(sc.RouteIncluded[2]).zone().num(sc.RouteIncluded[3]).endl();
  out.num(sc.ContactNormalized[1]).zone().num(sc.ContactNormalized[2]).zone()
      .num(sc.ContactNormalized[3]).endl();
  for (int p = 1; p <= kPopulationCount; ++p) out.num(sc.PopulationIncluded[p]);
  out.endl();

  // These two values decide both the schedule sets and the day lines below. At 0.25 both sides are
  // written; at 1 the PA part is its heading and a 0, and DAYS holds one line.
  const float sa = sc.SelfApplicationProbability;
  const float pa = sc.professionalProbability();
  out.line("SA");
  out.num(sa).endl();
  if (sa != 0) writeScheduleSet(out, sc.ScheduleSets[kSA]);
  out.line("PA");
  out.num(pa).endl();
  if (pa != 0) writeScheduleSet(out, sc.ScheduleSets[kPA]);
  out.line("DAYS");
  if (sa != 0) writeDays(out, sc.ScheduleSets[kSA].DayOfWeekProbability);
  if (pa != 0) writeDays(out, sc.ScheduleSets[kPA].DayOfWeekProbability);
  // Unlike the schedules, both week tables are written whatever the probabilities.
  out.line("WEEKS.SA");
  writeWeekTable(out, sc.WeekTables[kSA]);
  out.line("WEEKS.PA");
  writeWeekTable(out, sc.WeekTables[kPA]);
  out.line("OCCEXPOS");

  for (int r = 1; r <= kRouteCount; ++r) {
    if (sc.RouteIncluded[r] == 0) continue;
    const RouteExposure& route = sc.Routes[r];
    out.line(std::string("ROUTE: ") + routeName(r));
    out.quoted(shortenLibraryPath(route.ContactLibraryPath, settings.workingFolder)).endl();
    out.quoted(shortenLibraryPath(route.ResidueLibraryPath, settings.workingFolder)).endl();
    out.line("CONTACT");
    out.num(route.WeekendSplit).endl();
    writeContactSet(out, route.ContactSets[1], sc.PopulationIncluded);
    if (route.WeekendSplit != 0) writeContactSet(out, route.ContactSets[2], sc.PopulationIncluded);
    out.num(route.ResidueScenarioCount).endl();
    for (int s = 1; s <= route.ResidueScenarioCount; ++s)
      writeResidueScenario(out, s, route.ResidueScenarios[s]);
    // Hand-to-mouth values travel inside route 2's block, so they are left out when that route's
    // flag is 0.
    if (r == 2) {
      out.line("ORAL");
      for (int p = 1; p <= kPopulationCount; ++p) {
        if (sc.PopulationIncluded[p] == 0) continue;
        out.num(p).num(sc.HandToMouth[p].HtmPercent).num(sc.HandToMouth[p].HtmContactIndex).endl();
      }
    }
  }
  // Neither text is tested for being empty, so both lines keep their place at the end.
  out.line(sc.ChemicalName);
  out.line(sc.Comment);
  return out.contents();
}

}  // namespace agx
