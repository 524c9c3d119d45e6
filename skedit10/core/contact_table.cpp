/*
 * Turns the texts of the contact grid into a contact assignment set or a single refusal, and
 * stores a set that passed as a separate step. CheckContactTable works on a copy of the route's
 * target set, reads the week row first to learn which columns are periods, and then the index
 * cells below them. The Checker helper carries the grid, the editor state and the growing result
 * through those steps, and the first refusal ends the check. CommitContactTable is the only place
 * here that writes to the scenario.
 */
#include "skedit10/core/contact_table.h"

#include "common/core/agx/rules.h"
#include "platform/core/numforms.h"
#include "platform/core/text.h"

namespace skedit10 {

namespace {

// Population i sits in row i + 2, so the applicator takes the last of the ten rows, 0 to 9.
constexpr int kApplicatorRow = 9;

// An index cell: its leading number rounded, a negative value read as 0.  Values beyond
// 16 bits stay as they are, so that the library check refuses them.
long long indexOf(const std::string& text) {
  // Half-even rounding takes 2.5 to 2 and 3.5 to 4. An entry of 0.5 becomes 0, which checkIndex
  // refuses as a zero index.
  const long long v = plat::roundHalfEven(plat::val(text));
  return v < 0 ? 0 : v;
}

// Each check returns false once it has recorded a refusal, and its caller must then stop, or a
// later refusal would replace the first.
struct Checker {
  GridTexts& cells;
  const EditorState& st;
  ContactTableCheck out;

  // Returns false in every case, so a check can record its refusal and leave in one statement. The
  // number must not be 0, because 0 means no refusal.
  bool refuse(int number, std::string text, std::string title, plat::Icon icon, int row, int col) {
    out.refusal = ScreenRefusal{number, std::move(text), std::move(title), icon, row, col};
    return false;
  }

  bool refuseWeeks(int col) {
    return refuse(2,
                  "The 'thru week' entries under Contact Index Assignment for this schedule has a problem. Each "
                  "subsequent week must have a value greater than the week before. The highest week value cannot "
                  "exceed 52.",
                  "Warning!", plat::Icon::None, 1, col);
  }

  // Row 1: the periods and their thru weeks.  A period needs a whole number above 0 in a
  // column right after the previous period's, so that period k always takes column k.
  bool checkWeeks() {
    int count = 0;
    bool gap = false;
    for (int c = 1; c <= agx::kMaxContactPeriods; ++c) {
      const std::string& text = cells[1][c];
      const double v = plat::val(text);
      // Blank, zero and negative cells only mark a gap, so empty columns after the last period are
      // accepted. With 10, blank, 20 the third column is refused.
      if (!(v > 0)) {
        gap = true;
        continue;
      }
      // The value comes from the leading number alone, so a text such as 12abc gets this far and
      // is refused here as not numeric.
      if (gap || !plat::isNumeric(text)) return refuseWeeks(c);
      const long long week = plat::roundHalfEven(v);
      ++count;
      // The stored week is capped to 16 bits, while the order check below gets the uncapped
      // number. Storing before checking does no harm, since a refused set is not committed.
      out.set.PeriodThruWeek[count] = week > 32767 ? 32767 : static_cast<int>(week);
      // The first period is compared with week 0, each later one with the week stored just before
      // it.
      if (!agx::ContactWeekFollows(count > 1 ? out.set.PeriodThruWeek[count - 1] : 0, week)) return refuseWeeks(c);
    }
    if (count == 0)
      return refuse(1,
                    "In the 'week #' row under Contact Index Assignments, at least one contact period must be "
                    "defined. This requires that the first 'thru week' cell be set to some weekly value (1-52)." +
                        st.Session.LineBreak +
                        "The contact functions indexed below this weekly value will be applied from the beginning "
                        "of the year up to that week, with no contact following unless further periods are "
                        "defined.",
                    "Invalid Contact periods", plat::Icon::Information, 1, 1);
    out.set.PeriodCount = count;
    return true;
  }

  // One index cell of a used column; who: the population's name, or empty for the
  // applicator.
  bool checkIndex(int row, int col, const std::string& who, int& stored) {
    // The target of stored is written only after every test has passed. An empty name selects the
    // applicator's wording and message numbers.
    const long long idx = indexOf(cells[row][col]);
    const bool applicator = who.empty();
    const std::string whom = applicator ? "for applicator contact," : "for population " + who + ",";
    if (idx == 0)
      return applicator ? refuse(7, "Under Contact Index Assignments, for applicator contact, you cannot set contact "
                                    "index to 0.",
                                 "Warning", plat::Icon::Information, row, col)
                        : refuse(3, "Under Contact Index Assignments, for population " + who +
                                        ", you cannot set contact indices to 0 for declared age groups.",
                                 "Warning", plat::Icon::Information, row, col);
    const LoadedRouteLibrary& lib = st.Libraries.Contact;
    // Both bounds are tested before RowOfIndex is read, so a huge entry cannot index past the
    // table. Zero was refused above and negatives were already turned into 0.
    const bool known = idx <= lib.HighestLoadedIndex && idx <= kMaxLoadedRecords &&
                       lib.RowOfIndex[static_cast<std::size_t>(idx)] > 0;
    if (!known) {
      const std::string rest = " the contact index" + plat::strForm(idx) +
                               " is invalid. There is no corresponding distribution in the Contact Function Library.";
      return applicator ? refuse(8, "Under Contact Index Assignments, for applicator contact," + rest, "Warning",
                                 plat::Icon::None, row, col)
                        : refuse(4, "Under Contact Index Assignments, for population " + who + rest, "Warning",
                                 plat::Icon::None, row, col);
    }
    const int rec = lib.RowOfIndex[static_cast<std::size_t>(idx)];
    // A record beyond the sized rows reads as type 0 with no file name, so the two extension
    // checks below do not apply to it.
    const int type = rec <= lib.sizedRows() ? lib.LoadedType[static_cast<std::size_t>(rec)] : 0;
    const std::string file = rec <= lib.sizedRows() ? lib.LoadedFileName[static_cast<std::size_t>(rec)] : "";
    if (type == 6 && !plat::endsWithNoCase(file, ".CDF"))
      return refuse(5, "Under Contact Index Assignments, " + whom +
                           " the CDF file referenced by index must have the extension 'CDF' in the Residue Function "
                           "Library. ",
                    "Warning", plat::Icon::Information, row, col);
    if (type == 13 && !plat::endsWithNoCase(file, ".SRS") && !plat::endsWithNoCase(file, ".SCN"))
      return refuse(6, "Under Contact Index Assignments, " + whom +
                           " the CDF file referenced by index must have the extension 'SRS' or 'SCN' in the Residue "
                           "Function Library. ",
                    "Warning", plat::Icon::Information, row, col);
    stored = static_cast<int>(idx);
    return true;
  }

  // The columns: indices of the used ones, zeros for the others.
  bool checkColumns() {
    const agx::AgxScenario& sc = st.Scenario;
    for (int c = 1; c <= agx::kMaxContactPeriods; ++c) {
      std::string& week = cells[1][c];
      // The text is cleared in the caller's grid. A negative number stays visible, but its column
      // still counts as unused.
      if (!plat::isNumeric(week) || plat::val(week) == 0) week.clear();
      const bool used = plat::val(week) > 0;
      for (int i = 1; i <= agx::kPopulationCount; ++i) {
        // A population that is not included keeps the indices copied from the target set, whether
        // or not the column is used.
        if (sc.PopulationIncluded[i] == 0) continue;
        if (!used) {
          out.set.ContactIndex[i][c] = 0;
          continue;
        }
        if (!checkIndex(i + 2, c, st.Session.PopulationNames[i], out.set.ContactIndex[i][c])) return false;
      }
      // An unused column zeroes the applicator index only when self-application has a probability.
      // A used column zeroes it when adults are not included and checks the cell when they are and
      // the probability is not 0. In the remaining cases the copied index stays.
      if (!used) {
        if (sc.SelfApplicationProbability != 0) out.set.ApplicatorContactIndex[c] = 0;
      } else if (st.Session.AdultsIncluded == 0) {
        out.set.ApplicatorContactIndex[c] = 0;
      } else if (sc.SelfApplicationProbability != 0) {
        if (!checkIndex(kApplicatorRow, c, "", out.set.ApplicatorContactIndex[c])) return false;
      }
    }
    return true;
  }
};

}  // namespace

ContactTableCheck CheckContactTable(GridTexts& cells, const EditorState& st, int shownSet) {
  // Short grids are padded with empty texts, so the checks can read row 9 and column 5 without
  // testing sizes.
  if (cells.size() < 10) cells.resize(10);
  for (auto& row : cells)
    if (row.size() < 6) row.resize(6);
  Checker k{cells, st, {}};
  k.out.targetSet = shownSet == 1 ? 2 : 1;
  const int route = st.Session.CurrentRoute;
  // Starting from the stored set preserves the values the checks leave alone. With no valid route
  // the set stays at its defaults, and the commit would refuse to store it.
  if (route >= 1 && route <= agx::kRouteCount)
    k.out.set = st.Scenario.Routes[route].ContactSets[static_cast<std::size_t>(k.out.targetSet)];
  // Columns are examined only after the weeks pass. Both return values can be dropped here because
  // the refusal is held in the result.
  if (k.checkWeeks()) k.checkColumns();
  return k.out;
}

// The current route is read again here, so it must still be the one that was checked.
void CommitContactTable(EditorState& st, const ContactTableCheck& check) {
  const int route = st.Session.CurrentRoute;
  if (check.refusal || route < 1 || route > agx::kRouteCount) return;
  agx::RouteExposure& r = st.Scenario.Routes[route];
  r.ContactSets[static_cast<std::size_t>(check.targetSet)] = check.set;
  // Storing set 1 leaves the split as it is; nothing here turns it off.
  if (check.targetSet == 2) r.WeekendSplit = 1;
  st.Session.scenarioChanged();
}

}  // namespace skedit10
