/*
 * Moves rows in a grid of AGX files, reads one AGX file for its active routes, and checks and
 * writes the whole grid as an AGM file. The save copies the named rows, closed up, into a list
 * numbered from 1, so grid rows and file numbers differ below an empty row. Cell checks come
 * first, then the letter codes, then each numerically linked row against the file listed before
 * it. The first failed check ends the save with its message, before the output file is touched.
 */
#include "tolv10/core/agm/agm_editor.h"

#include "common/core/agx/scenario.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "tolv10/core/readers/agx_setup.h"

namespace tolv10 {

namespace {

using plat::Buttons;
using plat::Icon;

constexpr const char* kCellTitle = "AGM file editor";
constexpr const char* kEditorTitle = "AGM File Editor";
constexpr const char* kNotSaved = " Can't save until this is corrected.";

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool isLetter(const std::string& code) { return code.size() == 1 && code[0] >= 'A' && code[0] <= 'Z'; }

// The set-up reader's tables of one AGX file read on its own (row 1).
struct OneFileRead {
  AgxSetupTables tables;
  AgxExtents extents;
  LibraryTables libraries;
  int status = 0;

  OneFileRead(const std::string& name, const std::string& agmFolder, int route, plat::Ui& ui) {
    tables.prepareRows(1);
    libraries.prepareRows(1);
    AgxReadContext c{tables, extents, libraries, agmFolder, ui};
    int version = 0;
    ReadAGXFile(c, name, 1, 1, route, version, status);
  }
  const AgxScenarioRow& row() const { return tables.rows[1]; }
};

// What the save compares of the previous file of a linked pair.
struct LinkedFileFacts {
  std::array<int, 3> scheduleCount{};
  std::array<std::array<int, kAgxScheduleNumbers + 1>, 3> appsPerYear{};
  std::array<float, 10> householdPct{};

  explicit LinkedFileFacts(const AgxScenarioRow& row) {
    householdPct = row.g_HouseholdPct;
    for (int set : {kScheduleSA, kSchedulePA}) {
      const AgxScheduleTables& s = row.schedules[at(set)];
      scheduleCount[at(set)] = s.g_ScheduleCount;
      // Two limits hold at once: the size of the fixed array and that of the table the reader
      // filled. Schedules past either keep 0.
      for (int k = 1; k <= kAgxScheduleNumbers && at(k) < s.g_AppsPerYear.size(); ++k)
        appsPerYear[at(set)][at(k)] = s.g_AppsPerYear[at(k)];
    }
  }
  // Applications per year of schedule k (0 beyond the schedule numbers a file can give).
  int apps(int set, int k) const { return k >= 1 && k <= kAgxScheduleNumbers ? appsPerYear[at(set)][at(k)] : 0; }
};

// The checks of a linked pair (previous row r - 1, current row r); an empty text passes.
std::string linkProblem(const LinkedFileFacts& p, const LinkedFileFacts& c, const std::string& code, float percent,
                        const std::string& previous, const std::string& current, int r) {
  const std::string prevNo = " (file #" + std::to_string(r - 1) + ")";
  const std::string curNo = " (file #" + std::to_string(r) + ")";
  if (TakesLinkPercent(code)) {
    for (int k = 0; k <= 9; ++k) {
      // With a Link Percentage of 50 and a previous probability of 40, the current region needs at
      // least 20; 15 stops the save. The product is formed in double and rounded to single, the
      // type of the value it is compared with.
      const float needed = plat::toSingle(static_cast<double>(percent) * p.householdPct[at(k)] / 100.0);
      if (needed > c.householdPct[at(k)])
        return "Because AGX files " + previous + " and " + current +
               " are linked, the Probability of Treatment for each Region in AGX file " + current +
               " must be at least as large as the product of (1) the Probability of Treatment for the same Region in "
               "AGX file " +
               previous + " and (2) the Link Percentage declared in the AGM file for AGX file " + current +
               ".\r\nTry reducing the Link Percentage for " + current + ".\r\nCan't save until this is corrected.";
    }
  }
  if (code == "1") {
    for (int k = 0; k <= 9; ++k)
      if (p.householdPct[at(k)] != c.householdPct[at(k)])
        return "AGX file " + previous + " and AGX file " + current +
               " have different probabilities of treatment." + kNotSaved;
  }
  // Codes 3 and 4 end here with the percentage rule alone; 1 and 2 also need the same application
  // schedules in both files.
  if (code != "1" && code != "2") return {};
  const std::string cantLink = ". Can't link these two files.";
  const int sa = kScheduleSA, pa = kSchedulePA;
  if (p.scheduleCount[at(sa)] != c.scheduleCount[at(sa)])
    return "Number of Self-application scenarios in " + previous + " does not match number in " + current +
           cantLink + kNotSaved;
  // The counts are equal by now, so running to the previous file's count covers both files. A
  // scenario beyond the table gives 0 on both sides and passes.
  for (int s = 1; s <= p.scheduleCount[at(sa)]; ++s)
    if (p.apps(sa, s) != c.apps(sa, s))
      return "Frequency of application in SA scenario #" + std::to_string(s) + " in " + previous + prevNo +
             " does not match number in " + current + curNo + cantLink + kNotSaved;
  if (p.scheduleCount[at(pa)] != c.scheduleCount[at(pa)])
    return "Number of Prof-application scenarios in " + previous + prevNo + " does not match number in " + current +
           curNo + cantLink + kNotSaved;
  for (int s = 1; s <= p.scheduleCount[at(pa)]; ++s)
    if (p.apps(pa, s) != c.apps(pa, s))
      return "Frequency of application in PA scenario #" + std::to_string(s) + "in " + previous + prevNo +
             " does not match number in " + current + curNo + cantLink + kNotSaved;
  return {};
}

AgmSaveResult stop(std::string text, const char* title, int row = 0, int col = 0) {
  return AgmSaveResult{1, std::move(text), title, row, col};
}

}  // namespace

std::string AgmCellNumberProblem(int col, const std::string& text, const std::string& whose) {
  const std::string cell = plat::trim(text);
  // An empty cell passes, since a blank potency is allowed for an inactive route; the save tests
  // the value itself where one is required.
  if (col < kAgmPercentCol || col > kAgmLastCol || cell.empty() || plat::isNumeric(cell)) return "";
  // The potency columns follow the percentage in route order (1 to 3).
  const std::string what = col == kAgmPercentCol
                               ? std::string("The Link Percentage")
                               : std::string("The ") + agx::routeName(col - kAgmPercentCol) + " Potency Factor";
  const std::string comma = plat::decimalCommaIn(cell);
  if (!comma.empty())
    return what + " for " + whose + " holds a decimal comma (" + comma + "): numbers are written with a point.";
  return what + " for " + whose + " is not a number (" + cell + ").";
}

bool AgmGridRow::named() const { return !plat::trim(cell[kAgmNameCol]).empty(); }

int AgmGrid::lastNamed() const {
  for (int r = kMaxAgmRows; r >= 1; --r)
    if (rows[at(r)].named()) return r;
  return 0;
}

bool IsNumericLinkCode(const std::string& code) { return code == "1" || TakesLinkPercent(code); }

bool TakesLinkPercent(const std::string& code) { return code == "2" || code == "3" || code == "4"; }

bool DeleteAgmRow(AgmGrid& g, int r) {
  if (r < 1 || r > kMaxAgmRows) return false;
  // Every row below up to the last named one moves, so that no file is lost or doubled
  // even where a row between files is empty.
  const int last = g.lastNamed();
  // For the last named row, or a row below it, this clearing is the whole deletion, as the loop
  // then does not run.
  g.rows[at(r)] = {};
  // Read before the move, while the file is still in row r + 1. The test r < last comes first and
  // keeps r + 1 inside the grid.
  const bool linked = r < last && IsNumericLinkCode(plat::trim(g.rows[at(r + 1)].cell[kAgmCodeCol]));
  for (int i = r; i < last; ++i) g.rows[at(i)] = g.rows[at(i + 1)];
  // The last row has been copied upwards; left in place, its file would be listed twice.
  if (last > r) g.rows[at(last)] = {};
  AgmGridRow& first = g.rows[1];
  // Numeric codes refer to the file above, which row 1 does not have; letter codes stay. The
  // result was taken before this, so deleting row 1 can still return true for a code cleared here.
  if (IsNumericLinkCode(plat::trim(first.cell[kAgmCodeCol]))) {
    first.cell[kAgmCodeCol].clear();
    first.cell[kAgmPercentCol].clear();
  }
  return linked;
}

bool OpenAgmRow(AgmGrid& g, int r) {
  if (r < 1 || r > kMaxAgmRows || !g.rows[at(r)].named() || g.rows[kMaxAgmRows].named()) return false;
  // Goes from the bottom up so that no named row is overwritten before it has moved. Nameless rows
  // are skipped: with names in 3, 4 and 6, opening row 3 moves 6 to 7, 4 to 5 and 3 to 4, leaving
  // row 3 empty.
  for (int i = kMaxAgmRows - 1; i >= r; --i) {
    if (!g.rows[at(i)].named()) continue;
    g.rows[at(i + 1)] = g.rows[at(i)];
    g.rows[at(i)] = {};
  }
  return true;
}

void CloseAgmRow(AgmGrid& g, int r) {
  if (r < 1 || r > kMaxAgmRows) return;
  // Runs from r towards the end, so each row is read before it is overwritten; whatever row r held
  // is lost.
  for (int i = r; i < kMaxAgmRows; ++i) g.rows[at(i)] = g.rows[at(i + 1)];
  g.rows[kMaxAgmRows] = {};
}

AgxFileRoutes ReadAgxRoutes(const std::string& name, const std::string& agmFolder, plat::Ui& ui) {
  OneFileRead read(name, agmFolder, -1, ui);
  AgxFileRoutes out;
  out.status = read.status == 0 ? 0 : 1;
  if (out.status != 0) return out;
  for (int r = 1; r <= 3; ++r) out.routeActive[at(r)] = read.tables.g_RouteIncluded[at(r)] != 0 ? 1 : 0;
  // Has to come after the loop, which would set the flag of route 3 back to the file's own value.
  if (read.row().g_HtMUsed == 1 && out.routeActive[2] != 0) out.routeActive[3] = 1;
  return out;
}

std::vector<std::string> AgmDocumentationLines(const std::string& text) {
  std::vector<std::string> lines;
  const std::string t = plat::trim(text);
  std::size_t start = 0;
  // Start may equal the length: the search then finds no line end and a last empty line is taken.
  // The text a, CR LF, CR LF, b gives the three lines a, empty, b.
  while (start <= t.size() && static_cast<int>(lines.size()) < kMaxAgmDocumentation) {
    // A line ends at CR (the LF after it goes with it) or at a lone LF.
    std::size_t end = t.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(plat::trim(t.substr(start)));
      break;
    }
    lines.push_back(plat::trim(t.substr(start, end - start)));
    start = end + 1;
    if (t[end] == '\r' && start < t.size()) ++start;
  }
  if (t.empty()) lines.clear();
  return lines;
}

// Makes two passes, one over the grid's cells and one over the AGX files themselves, and writes at
// the end. The list is filled on the way, so a stopped save leaves the rows reached so far.
AgmSaveResult WriteAGMfl(AgmGrid& grid, const std::string& path, const std::string& agmFolder, AgmList& list,
                         std::vector<std::string>& documentation, plat::Ui& ui) {
  documentation = AgmDocumentationLines(grid.documentation);
  list = {};
  std::array<int, 26> letterUses{};
  int n = 0;
  for (int i = 1; i <= kMaxAgmRows; ++i) {
    AgmGridRow& g = grid.rows[at(i)];
    g.cell[kAgmNameCol] = plat::trim(g.cell[kAgmNameCol]);
    if (g.cell[kAgmNameCol].empty()) continue;
    ++n;
    AgmRow& row = list.Rows[at(n)];
    row.ListedName = g.cell[kAgmNameCol];
    list.Count = n;
    // The grid keeps the letter as typed, while the list gets the capital that the letter count
    // relies on.
    g.cell[kAgmCodeCol] = plat::trim(g.cell[kAgmCodeCol]).substr(0, 1);
    row.LinkCode = plat::upper(g.cell[kAgmCodeCol]);
    if (isLetter(row.LinkCode)) ++letterUses[at(row.LinkCode[0] - 'A')];
    // A cell that is not one number would be saved as its leading digits ("1,5" as 1).
    for (int col = kAgmPercentCol; col <= kAgmLastCol; ++col)
      if (const std::string problem = AgmCellNumberProblem(
              col, g.cell[at(col)], row.ListedName + " (file #" + std::to_string(n) + ")");
          !problem.empty())
        return stop(problem + kNotSaved, kCellTitle, i, col);
    // The number check above covers the percentage cell of every row, but the value goes into the
    // list for these codes alone; with code 1 it is not saved.
    if (plat::val(row.LinkCode) > 1) {
      g.cell[kAgmPercentCol] = plat::trim(g.cell[kAgmPercentCol]);
      const float percent = plat::toSingle(plat::val(g.cell[kAgmPercentCol]));
      if (percent <= 0 || percent > 100)
        return stop("Link Percentage for " + row.ListedName + " (file #" + std::to_string(n) +
                        ") must be greater than 0 and < = 100." + kNotSaved,
                    kCellTitle, i, kAgmPercentCol);
      // Looks at the previous listed file, not the previous grid row, so an empty row between them
      // does not hide the letter. The test n > 1 keeps the first file out.
      if (n > 1 && isLetter(list.Rows[at(n - 1)].LinkCode))
        return stop(std::string("Link codes 2,3, or 4 cannot be used in the row immediately after a mutually exclusive "
                                "link code.") +
                        kNotSaved,
                    kCellTitle, i, kAgmCodeCol);
      row.LinkPercent = percent;
    }
    for (int route = 1; route <= 3; ++route) {
      std::string& cell = g.cell[at(kAgmPercentCol + route)];
      cell = plat::trim(cell);
      const float potency = plat::toSingle(plat::val(cell));
      // An active route needs a potency above 0, while an inactive one may stay blank.
      if (potency <= 0 && g.routeActive[at(route)] != 0)
        return stop("Potency values for " + row.ListedName + " must be greater than 0." + kNotSaved, kCellTitle, i,
                    kAgmPercentCol + route);
      row.Potency[at(route)] = potency;
    }
  }

  // Judged after the whole grid has been counted, as files sharing a letter need not be
  // neighbours. Upper and lower case count as one letter.
  for (int k = 0; k < 26; ++k)
    if (letterUses[at(k)] == 1)
      return stop("Problem with Mutually Exclusive Link Code in this AGM file: the link code '" +
                      std::string(1, static_cast<char>('A' + k)) +
                      "' is only used once; at least two AGX files must be linked with the same letter code." +
                      kNotSaved,
                  kEditorTitle);

  for (int r = 1; r <= n; ++r) {
    AgmRow& row = list.Rows[at(r)];
    // Changes the list and not the grid cell. Rows are handled in order, so the previous name used
    // further down already has its extension.
    if (!plat::hasExtension(row.ListedName)) row.ListedName += ".AGX";
    const std::string full = plat::hasFolder(row.ListedName) ? row.ListedName : agmFolder + row.ListedName;
    if (!plat::fileExists(full))
      ui.msg("AGX file " + full + " is not available. ", kEditorTitle, Buttons::OK, Icon::Information);
    if (r == 1) {
      // Without its code the row takes no percentage either.
      if (plat::val(row.LinkCode) > 0) {
        // The grid cell keeps the code, and the cell checks have already run, so a wrong
        // percentage in the first file stops the save even though it would be dropped here.
        row.LinkCode.clear();
        row.LinkPercent = 0;
      }
      continue;
    }
    if (!IsNumericLinkCode(row.LinkCode)) continue;
    const std::string& previous = list.Rows[at(r - 1)].ListedName;
    OneFileRead before(previous, agmFolder, 0, ui);
    if (before.status != 0)
      return stop("AGX file " + previous + " can't be found or has a format problem." + kNotSaved, kEditorTitle);
    const LinkedFileFacts p(before.row());
    OneFileRead now(row.ListedName, agmFolder, 0, ui);
    if (now.status != 0) return stop("AGX file " + row.ListedName + " has a format problem." + kNotSaved, kEditorTitle);
    const std::string problem =
        linkProblem(p, LinkedFileFacts(now.row()), row.LinkCode, row.LinkPercent, previous, row.ListedName, r);
    if (!problem.empty()) return stop(problem, kEditorTitle);
  }

  plat::WriteWriter w;
  for (const std::string& line : documentation)
    // A double quote would end the quoted item early: it is written as an apostrophe.
    if (!line.empty()) w.text(plat::replaceAll(line, "\"", "'")).endl();
  // Written without quotes because the reader takes an unquoted item beginning with START as the
  // keyword; a quoted line such as START HERE is read as documentation.
  w.bare("START7").endl();
  for (int r = 1; r <= n; ++r) {
    const AgmRow& row = list.Rows[at(r)];
    w.text(row.ListedName).text(row.LinkCode).num(row.LinkPercent);
    for (int route = 1; route <= 3; ++route) w.num(row.Potency[at(route)]);
    w.endl();
  }
  if (!w.saveTo(path))
    return stop(plat::withWriteFailure("Error while saving AGM file " + path + ". Can't save."), "File save problem");
  return {};
}

}  // namespace tolv10
