/*
 * Builds a plain-text report of the open scenario, saves it to a file and then reports, prints or
 * shows it according to the destination. Control runs from WriteAnnotatedAGXListing through
 * WriteListingText to the heading, household, population and schedule blocks, then to
 * WriteListingRouteSection for each included route. The helpers share one ListingContext, which
 * carries the scenario, the output writer, the adults flag, the folder handed to library imports
 * and the loaded library tables. The adults flag must be set before a route section is written,
 * and a contact library is handled before the residue library of its route. A failed library
 * import returns false up the whole chain, and then nothing is saved.
 */
#include "skedit10/core/agx_listing.h"

#include "common/core/agx/run_rules.h"
#include "common/core/picture.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/report_print.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace skedit10 {
namespace {

using common::FormatAligned;
using plat::PrintWriter;

// Route labels of the route list and the same-library lines.
const char* const kRouteLabels[] = {"", "Inhalation ", "Dermal ", "Oral "};

// A single worked out in single precision, as the listing prints fractions in percent.
float percent(float fraction) { return static_cast<float>(fraction * 100.0f); }

// s at the start of a field of width blanks, cut to the width.
std::string field(const std::string& s, std::size_t width) {
  std::string f = s.substr(0, width);
  f.resize(width, ' ');
  return f;
}

// A model other than 1 or 2 is shown as its bare number, so an unexpected value stays visible in
// the listing.
std::string modelText(int model) {
  if (model == 1) return "Regular weekly application intervals all year";
  if (model == 2) return "Irregular application intervals or seasonal applications";
  return plat::bareForm(model);
}

// Model 1 is always in weeks, whatever TimeUnits holds: TimeUnits 1 gives "days" under model 2 but
// "weeks" under model 1. Units other than 1 and 2 appear as a number.
std::string unitText(const agx::ApplicationScheduleSet& set) {
  if (set.TimeUnits == 1 && set.ScheduleModel != 1) return "days";
  if (set.TimeUnits == 2 || set.ScheduleModel == 1) return "weeks";
  return plat::bareForm(set.TimeUnits);
}

// Whether re-application is always on the weekday of the first, as a run reads the set's
// weekday rule (the file keeps it in the place of a same-weekday flag, with the opposite
// meaning): "Yes" for a rule of 0 with intervals in weeks, "No" for a rule that draws a new
// day of the week (with the gap where it is not the schedule editors' two weeks); with
// intervals in days a rule of 0 or 1 is not applied.
std::string sameWeekdayText(const agx::ApplicationScheduleSet& set) {
  using Kind = agx::WeekdayRuleUse::Kind;
  // The wording rests on the rule as a run resolves it, not on the raw stored field, so the
  // listing and a run cannot read the same set differently.
  const agx::WeekdayRuleUse use = agx::RunWeekdayRule(set);
  if (use.kind == Kind::SameWeekday) return "Yes";
  if (use.kind == Kind::ExactDays) return "not applied to intervals in days";
  // The plain "No" stands only for the two-week gap with intervals in weeks. A gap of 14 with
  // intervals in days goes on to the long form and is spelled out as 14 days.
  if (!use.inDays && use.gapDays == 14) return "No";
  if (use.gapDays <= 0) return "No (day of week drawn anew for every follow-on application)";
  // The gap is held in days in both cases. With intervals in weeks it is divided down, so 28
  // prints as 4 weeks; the division is whole-number and drops a remainder.
  const int gap = use.inDays ? use.gapDays : use.gapDays / 7;
  return "No (day of week drawn anew for an application " + std::to_string(gap) + (use.inDays ? " days" : " weeks") +
         " or more after the one before)";
}

void writeHeading(ListingContext& ctx) {
  const agx::AgxScenario& sc = ctx.st.Scenario;
  PrintWriter& out = ctx.out;
  out.line("File name: " + ctx.st.Session.ScenarioPath);
  out.line("Last saved: " + sc.LastSaved);
  out.line("Chemical name: " + sc.ChemicalName);
  out.line("Treatment name: " + sc.TreatmentName);
  if (!plat::trim(sc.Comment).empty()) out.line("Comment: " + sc.Comment);
  out.endl();
  // The route labels end in a blank, so the included ones can follow each other on this one line
  // without a separator.
  out.text("Exposure Routes in this file: ");
  for (int r = 1; r <= agx::kRouteCount; ++r)
    if (sc.RouteIncluded[r] != 0) out.text(kRouteLabels[r]);
  out.endl().endl();
  bool documented = false;
  // A first pass looks for at least one non-empty line, so that neither the title nor the closing
  // blank line appears for a scenario without notes. The second pass leaves out empty lines
  // between notes.
  for (int i = 1; i <= agx::kMaxDocLines; ++i) documented = documented || !sc.DocLines[i].empty();
  if (documented) {
    out.line("Documentation notes:");
    for (int i = 1; i <= agx::kMaxDocLines; ++i)
      if (!sc.DocLines[i].empty()) out.line(sc.DocLines[i]);
    out.endl();
  }
}

void writeHouseholds(ListingContext& ctx) {
  const agx::AgxScenario& sc = ctx.st.Scenario;
  PrintWriter& out = ctx.out;
  // Element 0 is the figure for the whole country and, when it is not 0, hides the nine regional
  // figures in 1 to 9. These values are already percentages, so they do not go through percent()
  // as the schedule probabilities do.
  if (sc.HouseholdPercent[0] != 0) {
    out.line("Prob of treatment for all U.S. = " + FormatAligned(sc.HouseholdPercent[0], "###.##") + "%");
    return;
  }
  static const char* const labels[] = {"",          "New Eng =", "Mid Atl =", "EN Cent =", "WN Cent =",
                                       " S Atl  =", "ES Cent =", "WS Cent =", "Mountain=", "Pacific ="};
  out.line("Prob of treatment by region: ");
  for (int i = 1; i <= 9; ++i) {
    out.text("  ").text(labels[i]).text(FormatAligned(sc.HouseholdPercent[i], "###.##")).text("% ");
    // Breaks the nine regions into rows of three, four and two.
    if (i == 3 || i == 7 || i == 9) out.endl();
  }
  // The line is left open on purpose: the populations title written next is indented by two blanks
  // after the regional form, but not after the single national figure.
  out.text("  ");  // opens the next line
}

void writePopulations(ListingContext& ctx) {
  const agx::AgxScenario& sc = ctx.st.Scenario;
  ctx.out.line("Populations for which exposure-related functions will be included:");
  ctx.out.line("Population");
  // The session's count and the array size both bound the loop, so a larger session count cannot
  // index past the scenario's array.
  for (int p = 1; p <= ctx.st.Session.PopulationCount && p <= agx::kPopulationCount; ++p)
    if (sc.PopulationIncluded[p] != 0) ctx.out.line(ctx.st.Session.PopulationNames[p]);
  ctx.out.endl();
}

// Goes through every slot rather than the first ScheduleCount ones. A frequency of 0 marks an
// unused slot, and the used slots keep their own numbers: with slots 1 and 3 in use, the listing
// shows #1 and #3. ScheduleFrequency means weeks between applications under model 1 and
// applications per year under model 2; another model prints no schedule lines.
void writeScheduleLines(PrintWriter& out, const agx::ApplicationScheduleSet& set) {
  for (int k = 1; k <= agx::kScheduleSlots; ++k) {
    const agx::ApplicationSchedule& slot = set.Schedules[k];
    if (slot.ScheduleFrequency == 0) continue;
    const std::string head = "Schedule #" + plat::bareForm(k) +
                             (slot.ScheduleName.empty() ? std::string() : " (" + slot.ScheduleName + ")");
    const std::string probability = FormatAligned(percent(slot.ScheduleProbability), "###.###") + "%";
    if (set.ScheduleModel == 1) {
      out.line(head + " Freq of application and probability: " + plat::strForm(slot.ScheduleFrequency) +
               " (weeks) " + probability);
    } else if (set.ScheduleModel == 2) {
      out.line(head + " N applications/yr and probability: " + plat::strForm(slot.ScheduleFrequency) + ", " +
               probability);
      // With a single application per year there is no follow-on interval to list.
      if (slot.ScheduleFrequency > 1) {
        out.line("For each application after #1, interval (in " + unitText(set) + ") from previous application:");
        // FollowOnInterval[j] is the gap between application j-1 and application j, so the list
        // starts at 2.
        for (int j = 2; j <= slot.ScheduleFrequency && j <= agx::kMaxApplications; ++j) {
          out.text("#" + plat::bareForm(j) + "=" + plat::bareForm(slot.FollowOnInterval[j]) + "  ");
          // The row breaks after #10, #20 and so on, which leaves nine entries in the first row
          // and up to ten in the later ones.
          if (j % 10 == 0) out.endl();
        }
        // Ends the row only if it is still open. With 10 applications the break after #10 has
        // already ended it, and a second one would add a blank line; with 12, the row holding #11
        // and #12 is ended here.
        if (out.column() != 1) out.endl();
      }
    }
  }
}

void writeWeeks(PrintWriter& out, int set, const agx::ApplicationScheduleSet& s, const agx::FirstApplicationWeekTable& t) {
  // Regular weekly schedules have no use for a starting-week table, so under model 1 rows that are
  // still stored are not listed.
  if (t.WeekRowCount == 0 || s.ScheduleModel == 1) {
    out.line("Application week-of-year probabilities: All weeks have equal probability");
    return;
  }
  out.text("Application week-of-year probabilities: Number of probabilities = ").num(t.WeekRowCount).endl();
  out.line("Thru   Cum Prob");
  out.line("Week     (%)");
  // The two sets differ only in their pictures: the professional table is set one column further
  // right and shows two decimals instead of three.
  const bool sa = set == agx::kSA;
  for (int i = 1; i <= t.WeekRowCount && i <= agx::kMaxWeekRows; ++i)
    out.line(FormatAligned(t.ThruWeek[i], sa ? "##" : " ##") + "     " +
             FormatAligned(percent(t.WeekCumulativeProbability[i]), sa ? "###.###" : " ###.##") + "%");
}

void writeScheduleSet(ListingContext& ctx, int set) {
  const agx::AgxScenario& sc = ctx.st.Scenario;
  const agx::ApplicationScheduleSet& s = sc.ScheduleSets[set];
  PrintWriter& out = ctx.out;
  const bool self = set == agx::kSA;
  // One stored fraction serves both sets. The professional share is what remains of 100: a value
  // of 0.25 prints as 25% in the self-application block and 75% in the professional one.
  const float sa = sc.SelfApplicationProbability;
  if (self) {
    out.line("Self-Application (Occupant applied)");
    out.line("Probability of Self Application =" + FormatAligned(percent(sa), "###.##") + "%");
    // The comma with void() discards what line() returns, which lets a void function write and
    // leave in one statement. The test is for exactly 0, so a very small probability still lists
    // its schedules.
    if (sa == 0) return out.line("No Self-application schedules"), void();
  } else {
    out.line("Professional Application:");
    out.line("Probability of Profession Application =" +
             FormatAligned(static_cast<float>(100.0f - percent(sa)), "###.##") + "%");
    if (sa == 1) return out.line("No Professional-application schedules"), void();
  }
  out.line("Schedule type: " + modelText(s.ScheduleModel));
  out.text(self ? "Number of Self-Application Schedules =" : "Number of Professional Application schedules =")
      .num(s.ScheduleCount)
      .endl();
  // Only the irregular model has a choice of unit; for model 1 the unit is fixed and stated on
  // each schedule line.
  if (s.ScheduleModel == 2) out.line("Time units assigned = " + unitText(s));
  out.line("Re-Application always on same day of week: " + sameWeekdayText(s));
  out.endl();
  out.line(self ? "For each Self-Application Schedule:" : "For each Professional Application Schedule:");
  writeScheduleLines(out, s);
  out.endl();
  out.line("Application day-of-week probabilities: ");
  out.line("  Sun       Mon       Tue       Wed       Thu       Fri      Sat");
  for (int d = 1; d <= 7; ++d) out.text(FormatAligned(percent(s.DayOfWeekProbability[d]), "###.###") + "%  ");
  out.endl().endl();
  writeWeeks(out, set, s, sc.WeekTables[set]);
}

// The route whose stored library path of the kind equals route r's, ignoring letter case:
// route 1 for route 2; route 1, then 2, for route 3; 0 when none.
int sameLibraryRoute(const agx::AgxScenario& sc, int r, int kind) {
  // The return type is spelled out so that the lambda hands back a reference; a deduced type would
  // copy the path at each call.
  auto pathOf = [&](int route) -> const std::string& {
    return kind == kContactKind ? sc.Routes[route].ContactLibraryPath : sc.Routes[route].ResidueLibraryPath;
  };
  // Compares the paths as stored, without resolving folders, so a bare name and the same file
  // written with its folder count as different libraries. The lowest matching route wins.
  for (int earlier = 1; earlier < r; ++earlier)
    if (plat::equalsNoCase(pathOf(earlier), pathOf(r))) return earlier;
  return 0;
}

// The library block; false when the import failed.  *table tells whether a record table
// was written (else the same-library line).
bool writeLibraryBlock(ListingContext& ctx, int r, int kind, bool* table) {
  agx::RouteExposure& route = ctx.st.Scenario.Routes[r];
  std::string& path = kind == kContactKind ? route.ContactLibraryPath : route.ResidueLibraryPath;
  PrintWriter& out = ctx.out;
  // A bare name is completed with the folder already in the context, as it stands before this
  // library's own import. The result serves only the printed line and the file date; the import
  // gets the stored path.
  const std::string shown = plat::hasFolder(path) ? path : ctx.foundFolder + path;
  out.text(kind == kContactKind ? "Contact Function Library = " : "Residue Function Library = ").text(shown);
  if (!shown.empty() && plat::fileExists(shown)) out.text("  Last saved " + plat::fileDateText(shown));
  out.endl();
  *table = false;
  // A library already named by an earlier route is only referred to, which spares a second import
  // and a repeated table. *table stays false, so the caller leaves out the extra blank line.
  if (const int same = sameLibraryRoute(ctx.st.Scenario, r, kind)) {
    out.line(std::string(kind == kContactKind ? "This Contact Library same as used above with Exposure Route = "
                                              : "This Residue Library same as used above with Exposure Route = ") +
             kRouteLabels[same]);
    return true;
  }
  // The library is imported twice. The tables are reset, the pass with 1 provides the counts, the
  // rows and tables are sized from them, and the pass with 0 fills them for the listing. The
  // sizing must stay between the two passes, because LoadedCount and LibraryTableCount are taken
  // from the first.
  LoadedRouteLibrary& lib = ctx.libraries.of(kind);
  lib.HighestLoadedIndex = 0;
  lib.clearMap();
  // Only a contact library starts with an empty folder. The residue import that follows receives
  // whatever folder the context then holds.
  if (kind == kContactKind) ctx.foundFolder.clear();
  int status = 0;
  ImportRouteLibrary(ctx.st, ctx.ui, ctx.libraries, nullptr, kind, path, 1, ctx.foundFolder, status);
  if (status != 0) return false;
  lib.sizeRows(lib.LoadedCount);
  lib.clearMap();
  lib.sizeTables(ctx.libraries.LibraryTableCount);
  ImportRouteLibrary(ctx.st, ctx.ui, ctx.libraries, nullptr, kind, path, 0, ctx.foundFolder, status);
  if (status != 0) return false;
  out.text("Number of functions in library =").num(lib.LoadedCount).endl();
  out.endl();
  out.line("Index  Type  Param #1    Param #2    Param #3    Description");
  WriteListingLibraryTable(ctx, kind);
  *table = true;
  return true;
}

// Periods of a contact set: each value in its picture followed by blanks, ten columns each.
void writePeriods(PrintWriter& out, int n, const char* picture, const char* gap, const auto& valueOf) {
  for (int j = 1; j <= n && j <= agx::kMaxContactPeriods; ++j) out.text(FormatAligned(valueOf(j), picture) + gap);
  out.endl();
}

void writeContactSet(ListingContext& ctx, const agx::ContactAssignmentSet& c) {
  const agx::AgxScenario& sc = ctx.st.Scenario;
  PrintWriter& out = ctx.out;
  const int n = c.PeriodCount;
  out.text("  Thru week: ");
  // The title is 13 columns wide with three-digit values, and the rows below have 12 columns with
  // four-digit values. Both first values therefore end in column 16, and the ten-column steps keep
  // the later ones aligned. A change to one width needs the matching change in the other.
  writePeriods(out, n, "###", "       ", [&](int j) { return c.PeriodThruWeek[j]; });
  for (int p = 1; p <= ctx.st.Session.PopulationCount && p <= agx::kPopulationCount; ++p) {
    if (sc.PopulationIncluded[p] == 0) continue;
    out.text(field(ctx.st.Session.PopulationNames[p], 12));
    writePeriods(out, n, "####", "      ", [&](int j) { return c.ContactIndex[p][j]; });
  }
  // The applicator row has a meaning only when occupants can apply the product themselves and the
  // adult population is included.
  if (sc.SelfApplicationProbability > 0 && ctx.adults) {
    out.text(field("Applicator", 12));
    writePeriods(out, n, "####", "      ", [&](int j) { return c.ApplicatorContactIndex[j]; });
  }
  out.endl().endl();
}

// Set 1 covers the whole week, or just the week days when WeekendSplit is set; set 2 then covers
// the weekends. The number of periods in the title is that of set 1, while each table is written
// with its own count.
void writeContactAssignments(ListingContext& ctx, const agx::RouteExposure& route) {
  PrintWriter& out = ctx.out;
  out.text("Contact Index Assignments for all schedules: Number of weekly periods = ")
      .num(route.ContactSets[1].PeriodCount)
      .endl();
  out.line(route.WeekendSplit != 0 ? "Contact Assignments for week days:" : "Contact Assignments are for all days of week");
  out.endl();
  writeContactSet(ctx, route.ContactSets[1]);
  if (route.WeekendSplit != 0) {
    out.line("Contact Assignments for weekends:");
    out.endl();
    writeContactSet(ctx, route.ContactSets[2]);
  }
}

void writeScheduleList(PrintWriter& out, int count, const std::array<int, agx::kMaxScheduleList + 1>& list,
                       const char* assigned, const char* all, const char* none) {
  if (count == 0) {
    out.line(none);
    return;
  }
  out.text(assigned);
  for (int i = 1; i <= count && i <= agx::kMaxScheduleList; ++i) {
    // An entry of -1 stands for all schedules and is replaced by the caller's wording; other
    // entries are printed as schedule numbers.
    if (list[i] == -1) out.text(all);
    else out.num(list[i]);
  }
  out.endl();
}

void writeResidueScenarios(ListingContext& ctx, int r, const agx::RouteExposure& route) {
  const agx::AgxScenario& sc = ctx.st.Scenario;
  const std::string& name = ctx.st.Session.RouteNames[r];
  PrintWriter& out = ctx.out;
  out.line(name + " Residue Scenarios:");
  for (int s = 1; s <= route.ResidueScenarioCount && s <= agx::kMaxResidueScenarios; ++s) {
    const agx::ResidueScenario& rs = route.ResidueScenarios[s];
    out.endl();
    out.text(name + " Residue Scenario #").num(s).endl();
    writeScheduleList(out, rs.SaScheduleCount, rs.SaSchedules, "  g_Assign to Self-Application schedules: ", "All",
                      "  Not assigned to Self-Application schedules");
    writeScheduleList(out, rs.PaScheduleCount, rs.PaSchedules, "  g_Assign to Professional Application schedules: ",
                      "  All", "  Not assigned to Professional Application schedules");
    out.endl();
    out.text("  Residue Scenario Assignments for " + name + "; Scenario #").num(s).endl();
    out.text("  Maximum residue persistence (in days) =").num(rs.MaxPersistenceDays).endl();
    if (sc.SelfApplicationProbability > 0 && ctx.adults)
      out.text("  Applicator Residue Index: ").num(rs.ApplicatorResidueIndex).endl();
    out.endl();
    if (rs.ScenarioType == agx::kTypeResidueIndices) {
      out.line("         Residue functions after application");
      out.line("            Residue Scenario Assignments: ");
      // The count is held to the array size once, as both rows below use it. Their labels are
      // equally wide and each value takes ten columns, so every index stands under its day.
      const int n = std::min(rs.DayEntryCount, agx::kMaxDayEntries);
      out.text("  Day        ");
      for (int i = 1; i <= n; ++i) out.text(FormatAligned(rs.ThruDay[i], "####") + "      ");
      out.endl();
      out.text("  Index      ");
      for (int i = 1; i <= n; ++i) out.text(FormatAligned(rs.ResidueIndex[i], "####") + "      ");
      out.endl().endl();
    } else {
      out.line("         Post-App Residue Degradation Model");
      out.line("            ApplDay   Degrad    Parameter ");
      out.line("             Index     Type      (days)");
      out.text("  Index      ");
      // This type uses the same ResidueIndex array differently: element 1 is the index for the day
      // of application and element 2 the degradation entry, with DegradationDays as its parameter,
      // instead of one index for each day range.
      if (rs.ScenarioType == agx::kTypeDegradation) {
        out.text(FormatAligned(rs.ResidueIndex[1], "####") + "      " + FormatAligned(rs.ResidueIndex[2], "####") +
                 "      " + FormatAligned(rs.DegradationDays, "###.#"));
        out.endl().endl();
      } else {
        // Another type has no values to show here, so only the row label is written and its line
        // ended.
        out.endl();
      }
    }
    out.text("End Residue Scenario #").num(s).endl();
  }
  out.endl();
}

void writeHandToMouth(ListingContext& ctx) {
  const agx::AgxScenario& sc = ctx.st.Scenario;
  bool indices = false;
  // The section appears only when at least one population has a contact index. Percentages alone
  // do not bring it up.
  for (int p = 1; p <= agx::kPopulationCount; ++p) indices = indices || sc.HandToMouth[p].HtmContactIndex != 0;
  if (!indices) return;
  PrintWriter& out = ctx.out;
  out.endl().endl();
  out.line("Hand-to-Mouth transfer percentage (or distribution) for use with dermal");
  out.line("Population  Percent  or Contact");
  out.line("            (0-100)     Index  ");
  for (int p = 1; p <= ctx.st.Session.PopulationCount && p <= agx::kPopulationCount; ++p) {
    if (sc.PopulationIncluded[p] == 0) continue;
    const agx::HandToMouthEntry& h = sc.HandToMouth[p];
    out.text(field(ctx.st.Session.PopulationNames[p], 12));
    // A contact index takes precedence over the percentage. The 13 blanks after the 12-column name
    // move its four digits under the end of the "Index" heading, leaving the percent column empty.
    if (h.HtmContactIndex != 0) out.text(std::string(13, ' ') + FormatAligned(h.HtmContactIndex, "####"));
    else out.text(FormatAligned(h.HtmPercent, "###.######"));
    out.endl();
  }
}

}  // namespace

// Lists the loaded records by record number, not in the order they were loaded, by looking up the
// row of each number. It relies on the import having filled the map, rows and descriptions for
// this kind. The type decides how many parameters are shown and whether they print as decimals or
// as record numbers.
void WriteListingLibraryTable(ListingContext& ctx, int kind) {
  const LoadedRouteLibrary& lib = ctx.libraries.of(kind);
  PrintWriter& out = ctx.out;
  for (int i = 1; i <= lib.HighestLoadedIndex && i <= kMaxLoadedRecords; ++i) {
    const int row = lib.RowOfIndex[i];
    // Row 0 means that no record has this number, so gaps in the numbering are passed over. The
    // second test keeps a row beyond the sized tables from being read.
    if (row == 0 || row > lib.sizedRows()) continue;
    const int type = lib.LoadedType[row];
    const std::array<float, 4>& p = lib.LoadedParam[row];
    // Parameters are stored as floats even when they refer to other records. wide() prints real
    // values with six decimals, index() prints references as whole numbers; both count from 1.
    auto wide = [&](int k) { return FormatAligned(p[k], "###.######"); };
    auto index = [&](int k) { return FormatAligned(p[k], "####"); };
    out.text(FormatAligned(i, "####") + "    " + FormatAligned(type, "##") + "   ");
    switch (type) {
      case 0:
      case 12: out.text(wide(1)); break;
      case 1:
      case 2: out.text(wide(1) + "  " + wide(2) + "  "); break;
      case 3:
      case 4:
      case 5: out.text(wide(1) + "  " + wide(2) + "  " + wide(3)); break;
      // The columns before the name take 13 characters, so a contact file name cut or padded to 36
      // ends in column 49, just before the description at 50. A residue file name is printed in
      // full.
      case 6: out.text(kind == kContactKind ? field(lib.LoadedFileName[row], 36) : lib.LoadedFileName[row]); break;
      case 7: out.text(index(1) + "        " + index(2) + "        "); break;
      // Types 8 and 9 may refer to a third record; 10 and 11 refer to two.
      case 8:
      case 9: out.text(index(1) + "        " + index(2) + "        " + index(3)); break;
      case 10:
      case 11: out.text(index(1) + "        " + index(2)); break;
      case 13: out.text(lib.LoadedFileName[row] + "  Rec #").num(p[2]); break;
      case 14: out.text("  " + FormatAligned(p[1], "#.####") + "    " + index(2) + "        " + index(3)); break;
      // A type not listed above shows no parameters, but its number and description are still
      // printed.
      default: break;
    }
    out.tab(50).text(lib.LoadedDescription[row]).endl();
  }
}

// Writes one route in a fixed order: contact library, contact assignments, residue library,
// residue scenarios. The order matters because the library blocks share the folder in the context.
// False means that an import failed, and the section then ends where it stood.
bool WriteListingRouteSection(ListingContext& ctx, int r) {
  PrintWriter& out = ctx.out;
  const std::string& name = ctx.st.Session.RouteNames[r];
  out.endl();
  out.line("Exposure Route = " + name);
  out.line(std::string(37, '-'));
  out.endl();
  bool table = false;
  if (!writeLibraryBlock(ctx, r, kContactKind, &table)) return false;
  out.endl();
  if (table) out.endl();
  const agx::RouteExposure& route = ctx.st.Scenario.Routes[r];
  writeContactAssignments(ctx, route);
  out.endl();
  if (!writeLibraryBlock(ctx, r, kResidueKind, &table)) return false;
  out.endl();
  writeResidueScenarios(ctx, r, route);
  // Route 2 is the dermal route, the only one that hand-to-mouth transfer belongs to.
  if (r == 2) writeHandToMouth(ctx);
  out.line("End of Exposure Route = " + name);
  out.endl();
  return true;
}

bool WriteListingText(ListingContext& ctx) {
  const agx::AgxScenario& sc = ctx.st.Scenario;
  // Population 6 is taken as the adults. The flag has to be set before the route sections, which
  // read it to decide on the applicator's contact row and residue index.
  ctx.adults = sc.PopulationIncluded[6] != 0;
  writeHeading(ctx);
  writeHouseholds(ctx);
  writePopulations(ctx);
  ctx.out.line("Application Schedules:");
  writeScheduleSet(ctx, agx::kSA);
  ctx.out.endl().endl();
  writeScheduleSet(ctx, agx::kPA);
  ctx.out.endl();
  ctx.out.line("Contact and Residue Index Assignments by Exposure Route and Scenario");
  ctx.out.line(std::string(68, '-'));
  // The first route whose libraries cannot be imported ends the listing; later routes are not
  // tried.
  for (int r = 1; r <= agx::kRouteCount; ++r)
    if (sc.RouteIncluded[r] != 0 && !WriteListingRouteSection(ctx, r)) return false;
  return true;
}

// Entry point of the listing. When the text cannot be completed it returns without a message of
// its own and before anything is saved, so an existing file of that name keeps its contents.
void WriteAnnotatedAGXListing(EditorState& st, plat::Ui& ui, const std::string& fileName, int destination) {
  ListingContext ctx{st, ui, {}, {}, {}, false};
  if (!WriteListingText(ctx)) return;
  // The file is written for every destination, printing and viewing included, so a failed save
  // ends all three.
  if (!ctx.out.saveTo(fileName)) {
    ui.msg(plat::withWriteFailure("The annotated AGX file listing could not be written to " + fileName + "."),
           "Warning", plat::Buttons::OK, plat::Icon::Exclamation);
    return;
  }
  if (destination == kListingFile) {
    ui.msg("Annotated AGX file saved as file " + fileName, "FYI", plat::Buttons::OK, plat::Icon::Information);
  } else if (destination == kListingPrinter) {
    // The lines of the file just written, in the fixed-pitch font at 8 points; the listing
    // has no page breaks of its own.
    const plat::PrintOutcome printed =
        plat::PrintReportText(ui, ctx.out.contents(), {.fontSize = 8, .formFeedPages = false, .documentName = "agx listing"});
    if (printed == plat::PrintOutcome::Printed)
      ui.msg("Annotated AGX file sent to printer.", "FYI", plat::Buttons::OK, plat::Icon::Information);
    else if (plat::printFailureUnsaid(printed))
      ui.msg("The annotated AGX file listing could not be printed.", "Warning", plat::Buttons::OK,
             plat::Icon::Exclamation);
  } else {
    // Any destination other than file or printer opens the saved file in the text viewer.
    ui.showTextFile(fileName, "Annotated AGX file listing", false);
  }
}

}  // namespace skedit10
