// What the AGX walk says when it stops: the text of a fault and its place, and the count,
// flag or probability whose promise the lines that follow it show broken (walk.h, Promise).
// The walk notes its promises and rows as it reads; blame() judges them at a fault.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/core/agx/walk.h"
#include "common/core/agx/walk_text.h"
#include "platform/core/numforms.h"
#include "platform/core/text.h"

namespace agx {

using namespace walktext;

namespace {

// The items a line of a count of number lines holds, for telling one more such line from a
// line of another kind where the next section is due (0: any line of numbers; the day-of-week
// values are counted by the value, the line where the next section is due may hold the rest of
// a day line).
std::size_t itemsPerLine(Counted c) {
  switch (c) {
    case Counted::ScheduleLines: return 4;
    case Counted::WeekRows: return 2;
    default: return 0;
  }
}

// True when every item of the line from position pos on is a whole number.
bool wholeNumbersFrom(const std::string& t, std::size_t pos) {
  bool whole = true;
  forEachItemFrom(t, pos, [&whole](std::string_view item) {
    if (!beginsWithNumber(item)) return whole = false;
    const double v = plat::val(item);
    whole = v == std::floor(v) && item.find_first_of(".eEdD") == std::string_view::npos;
    return whole;
  });
  return whole;
}

// A keyword line of a section of the file.
bool isSectionLine(const std::string& line) {
  const std::string u = plat::upper(plat::trim(line));
  for (const char* k : {"SA", "PA", "DAYS", "OCCEXPOS", "CONTACT", "ORAL"})
    if (u == k) return true;
  for (const char* k : {"WEEKS.", "ASSIGN.", "ROUTE"})
    if (u.starts_with(k)) return true;
  return false;
}

// A line of the numbers of a contact set's periods: a count n and n thru weeks.
bool isPeriodLine(const std::vector<std::string>& items) {
  if (items.empty()) return false;
  for (const std::string& i : items)
    if (!beginsWithNumber(i)) return false;
  const double n = plat::val(items[0]);
  return n >= 0 && n + 1 == static_cast<double>(items.size());
}

// True when a line "ASSIGN." of scenario s stands after the line at position pos, before the
// next ROUTE line (the line at pos being none).
bool assignLineFollows(const std::string& t, std::size_t pos, int s) {
  if (s <= 0 || plat::upper(plat::trim(lineAround(t, pos))).starts_with("ROUTE")) return false;
  for (std::size_t i = t.find_first_of("\r\n", std::min(pos, t.size())); i < t.size();) {
    while (i < t.size() && isLineEnd(t[i])) ++i;
    const std::string line = plat::upper(plat::trim(lineAround(t, i)));
    if (line.starts_with("ROUTE")) return false;
    if (line.starts_with("ASSIGN.") && plat::val(line.substr(7, 2)) == s) return true;
    i = t.find_first_of("\r\n", i);
  }
  return false;
}

// The closing part (chemical name, comment) from the line at position pos: text that is no
// line of numbers ("2,4-D" is text) and no keyword of a section, with at most one more line
// after it.
bool isClosingPart(const std::string& t, std::size_t pos) {
  const std::string line = lineAround(t, pos);
  bool numbers = true;
  forEachItemFrom(line, 0, [&numbers](std::string_view i) { return numbers = plat::isNumeric(i); });
  if (plat::trim(line).empty() || numbers || isSectionLine(line)) return false;
  int more = 0;
  for (std::size_t i = lineStartOf(t, pos) + line.size(); i < t.size();) {
    std::size_t e = i;
    while (e < t.size() && !isLineEnd(t[e])) ++e;
    if (!plat::trim(std::string_view(t).substr(i, e - i)).empty()) ++more;
    i = e + 1;
  }
  return more <= 1;
}

}  // namespace

Promise promiseOf(std::string by, int line, std::string gives) {
  Promise p;
  p.by = std::move(by);
  p.line = line;
  p.gives = std::move(gives);
  return p;
}

std::string countOf(int n, const std::string& singular, const std::string& plural) {
  return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

std::string Promise::text() const {
  if (readAs) return "item " + std::to_string(item) + " of line " + std::to_string(line) + ", read as " + by + ", " + gives;
  std::string t = by + " on line " + std::to_string(line) + " " + gives;
  if (rowLine > 0)
    t += ", but " + (rowLine == line ? std::string("its line") : "line " + std::to_string(rowLine)) + " holds " + rowHolds;
  return t;
}

namespace {
// "line 13 holds a decimal comma (0,6): numbers are written with a point".
std::string decimalCommaPlace(int line, const std::string& comma) {
  return "line " + std::to_string(line) + " holds a decimal comma (" + comma + "): numbers are written with a point";
}
// "line 40 names the Oral route where the Inhalation route is due".
std::string routeNamedPlace(int line, int named, int due) {
  return "line " + std::to_string(line) + " names the " + routeName(named) + " route where the " + routeName(due) +
         " route is due";
}
}  // namespace

std::string FaultInfo::place() const {
  if (line <= 0) return "";
  if (kind == Fault::DecimalComma) return decimalCommaPlace(line, comma);
  if (namedRoute != 0) return routeNamedPlace(line, namedRoute, route);
  std::string out = "line " + std::to_string(line);
  if (kind == Fault::PastEnd || fileEnds) return out + ", where the file ends";
  for (const Promise& p : promises) out += "; " + p.text();
  return out;
}

std::string withPlace(const std::string& text, const FaultInfo& f, const std::string& rest) {
  return withPlace(text, f) + rest;
}

std::string withPlace(const std::string& text, const FaultInfo& f) {
  if (f.line <= 0) return text;
  const std::string note = " (" + f.place() + ")";
  static const std::string kEnd = ". Can't continue.";
  if (text.size() >= kEnd.size() && text.compare(text.size() - kEnd.size(), kEnd.size(), kEnd) == 0)
    return text.substr(0, text.size() - kEnd.size()) + note + kEnd;
  if (!text.empty() && text.back() == '.') return text.substr(0, text.size() - 1) + note + ".";
  return text + note;
}

std::string missingVersionNumberText(const std::string& path, int line) {
  return "The version line (line " + std::to_string(line) + ") of AGX file " + path + " holds no version number";
}

std::string FaultInfo::describe() const {
  if (kind == Fault::None) return "";
  if (kind == Fault::CannotOpen) return "the file cannot be read";
  if (kind == Fault::NoStart) return "the file ends without a START line";
  if (kind == Fault::DecimalComma) return decimalCommaPlace(line, comma);
  std::string where = "line " + std::to_string(line);
  if (route != 0) where += ", route " + std::to_string(route);
  if (contactSet != 0) where += ", contact set " + std::to_string(contactSet);
  if (scenario != 0) where += ", ASSIGN." + std::to_string(scenario);
  else if (route == 0 || section == Section::Oral) where += std::string(", ") + sectionName(section);
  where += ": ";
  std::string what;
  switch (kind) {
    case Fault::PastEnd: what = "the file ends before the " + item; break;
    case Fault::NotANumber: what = item + " is not a number (" + value + ")"; break;
    case Fault::OutOfRange: what = item + " is too large (" + value + ")"; break;
    case Fault::Keyword:
      what = namedRoute != 0 ? "the ROUTE line names the " + std::string(routeName(namedRoute)) +
                                   " route where the " + routeName(route) + " route is due (" + value + ")"
                             : std::string("keyword ") + sectionName(section) + " is missing or out of place (" +
                                   value + ")";
      break;
    case Fault::PopulationCode: what = "population " + std::to_string(population) + " expected (" + value + ")"; break;
    case Fault::RowCode: what = "row code 1 expected (" + value + ")"; break;
    case Fault::Limit: what = item + " beyond the limits of the model (" + value + ")"; break;
    case Fault::ScenarioType: what = "scenario type 3 or 4 expected (" + value + ")"; break;
    case Fault::ExtraItems: what = "more items than the layout gives the " + item + " (" + value + ")"; break;
    default: break;
  }
  for (const Promise& p : promises) what += "; " + p.text();
  if (fileEnds) what += "; the file ends on line " + std::to_string(line);
  return where + what;
}

// ---------------------------------------------------------------- promises and rows

void Walk::blame() {
  // The end of the file shows nothing about a count: the file may have been cut.
  if (fault_.kind == Fault::PastEnd || fault_.kind == Fault::NoStart || fault_.kind == Fault::CannotOpen ||
      fault_.fileEnds)
    return;
  placePromises();
  const std::string& t = in_.text();
  // An ORAL line taken without a look: the line that stood there is what came after the
  // counted lines, whatever fault the ORAL part met later.
  const bool oralTaken = section_ == Section::Oral && fault_.kind != Fault::Keyword && oralLineNo_ > 0;
  // What stands where the walk stopped: the line read for a keyword (or as the ORAL line),
  // else the faulty item's line.
  const std::string found = oralTaken                      ? oralLine_
                            : fault_.kind == Fault::Keyword ? fault_.value
                                                            : lineAround(t, lastStart_);
  const int foundLine = oralTaken ? oralLineNo_ : fault_.line;
  const bool closing = isClosingPart(t, nextItemStartFrom(lastStart_));
  // The promises the fault shows broken, each with the line where the reading went out of step
  // with it: a row's line, the line read as a count of another kind, else where the walk stopped.
  std::vector<std::pair<Promise, int>> shown;
  if (broken_.given()) shown.push_back({broken_, broken_.rowLine});
  Promise readAs;
  // A count read from lines run together that read right stands on a line of its own there.
  const bool countAlone =
      promise_.alone || std::find(keptCommaLines_.begin(), keptCommaLines_.end(), lineStartOf(t, promiseAt_)) !=
                            keptCommaLines_.end();
  if (!promiseHeld_ && promise_.given()) {
    if (!countAlone) {
      // A line read as the count that holds more: a contact set's period line after the
      // sets the weekend split gives is one set more than it gives; any other line is named
      // as read.
      if (earlierPromise_.given() && earlierCounted_ == Counted::ContactSets &&
          isPeriodLine(itemsFrom(t, lineStartOf(t, promiseAt_))))
        shown.push_back({earlierPromise_, promise_.line});
      readAs = promise_;
      readAs.readAs = true;
    } else {
      // A keyword fault after the counted lines (any keyword but the ASSIGN. line of the
      // next residue scenario) asks for a line of the count's own kind; any other fault
      // among them for a line of the next section.
      const bool after = (fault_.kind == Fault::Keyword || oralTaken) &&
                         !(counted_ == Counted::AssignBlocks && section_ == Section::Assign);
      bool shows = false;
      const std::size_t perLine = itemsPerLine(counted_);
      switch (counted_) {
        case Counted::NumberLines: shows = after ? beginsWithNumber(found) : isSectionLine(found); break;
        case Counted::ScheduleLines:
        case Counted::WeekRows:
        case Counted::DayValues:
          shows = after ? beginsWithNumber(found) && (perLine == 0 || itemCountFrom(found, 0, perLine + 1) == perLine)
                        : isSectionLine(found) && countedAt_ != std::string::npos &&
                              lastStart_ == nextItemStartFrom(countedAt_);
          break;
        case Counted::AssignBlocks:
          // A section's line where a block is due shows one block too many, unless the block
          // due stands after it in the same route (the section was moved, the count is right).
          shows = after ? head(plat::trim(found), 7) == "ASSIGN."
                        : (isSectionLine(found) && head(plat::trim(found), 7) != "ASSIGN." &&
                           !assignLineFollows(t, lastStart_, assignDue_)) ||
                              closing;
          break;
        case Counted::ContactSets: shows = !after && (isSectionLine(found) || closing); break;
      }
      if (shows) shown.push_back({promise_, foundLine});
    }
  }
  // Route blocks: a line of the closing part where a ROUTE item is due (one block fewer than
  // the flags give), a ROUTE line where the ORAL part is due (one more).
  if (routeBlocks_.given() &&
      ((section_ == Section::Route && fault_.kind == Fault::Keyword && closing) ||
       (section_ == Section::Oral && (head(fault_.value, 5) == "ROUTE" || head(oralLine_, 5) == "ROUTE"))))
    shown.push_back({routeBlocks_, fault_.line});
  // The first of them in the file is where the reading went out of step.
  const std::pair<Promise, int>* first = nullptr;
  for (const auto& p : shown)
    if (first == nullptr || p.second < first->second) first = &p;
  if (first != nullptr) fault_.promises.push_back(first->first);
  else if (readAs.given()) fault_.promises.push_back(readAs);
}

void Walk::placePromises() {
  const std::string& t = in_.text();
  for (auto [p, at] : {std::pair{&promise_, &promiseItemAt_}, std::pair{&earlierPromise_, &earlierPromiseItemAt_}}) {
    if (*at == std::string::npos) continue;
    p->item = static_cast<int>(itemCountFrom(t, lineStartOf(t, *at)) - itemCountFrom(t, *at)) + 1;
    *at = std::string::npos;
  }
}

void Walk::promise(std::string by, std::string gives, Counted counted, int line) {
  earlierPromise_ = promise_;
  earlierPromiseItemAt_ = promiseItemAt_;
  promiseItemAt_ = std::string::npos;
  earlierCounted_ = counted_;
  counted_ = counted;
  const std::string& t = in_.text();
  Promise p = promiseOf(std::move(by), line > 0 ? line : lastItemLine(), std::move(gives));
  if (line <= 0) {
    // Alone on its line: it begins its line and took its line end (or the file ends after it).
    const std::size_t end = in_.position();
    const std::size_t start = nextItemStartFrom(lastStart_);
    p.alone = beginsItsLine(t, start) && (end == 0 || end >= t.size() || isLineEnd(t[end - 1]));
    // Its place among the items of its line: the first where it begins its line, else counted
    // where a fault names it (placePromises), as the counting runs over the whole line.
    if (beginsItsLine(t, start)) p.item = 1;
    else promiseItemAt_ = start;
    promiseAt_ = start;
  }
  promise_ = std::move(p);
  promiseHeld_ = false;
  countedAt_ = std::string::npos;
}

void Walk::countedItemDue() { countedAt_ = in_.position(); }

void Walk::promiseRouteBlocks(int count) {
  routeBlocks_ = promiseOf("the route flags", lastItemLine(), "give " + countOf(count, "route block", "route blocks"));
}

void Walk::promisePopulations(const std::array<int, kPopulationCount + 1>& populations) {
  populations_ = populations;
  populationFlags_ = promiseOf("the population flags", lastItemLine(), "");
}

void Walk::beginRow() {
  rowStart_ = nextItemStartFrom(in_.position());
  row_ = {};
  lineBegins(rowStart_, -1);  // a fault sticks: the row's first read fails
}

void Walk::rowOf(std::string by, std::string gives, std::size_t countAt, int items, bool countLeads,
                 const char* singular, const char* plural) {
  row_ = {std::move(by), std::move(gives), countAt, items, countLeads, singular, plural, true};
  // A row in step with a line of commas alone read on; one that begins its line holds its items
  // only with its decimal commas read as points.
  const int holds = items + (countLeads ? 1 : 0);
  if (rowHeldBy(holds, countLeads)) decimalCommaAt(rowStart_, holds, plural);
}

void Walk::rowPeriods(int periods, std::size_t countAt, bool populationLine) {
  const std::string gives = "gives " + countOf(periods, "period", "periods");
  if (populationLine) rowOf("the contact period count", gives, countAt, periods + 1, false, "item", "items");
  else rowOf("the contact period count", gives, countAt, periods, true, "thru week", "thru weeks");
}

void Walk::rowScheduleList(bool sa, int count, std::size_t countAt) {
  rowOf(sa ? "the SA schedule list count" : "the PA schedule list count",
        "gives " + countOf(count, "schedule", "schedules"), countAt, count, true, "schedule", "schedules");
}

void Walk::rowDayEntries(int entries, std::size_t countAt, bool residueIndices) {
  const std::string gives = "gives " + countOf(entries, "day entry", "day entries");
  if (residueIndices) rowOf("the day entry count", gives, countAt, entries + 1, false, "residue index", "residue indices");
  else rowOf("the day entry count", gives, countAt, entries, true, "thru day", "thru days");
}

void Walk::rowFollowOn(int frequency, std::size_t frequencyAt) {
  rowOf("the schedule frequency " + std::to_string(frequency),
        "gives " + countOf(frequency - 1, "follow-on interval", "follow-on intervals"), frequencyAt, frequency - 1,
        false, "follow-on interval", "follow-on intervals");
  // Intervals are whole numbers of weeks or days: a line holding another number (a schedule
  // line's probability) is no line of follow-on intervals, whatever the frequency gives.
  row_.wholeNumbers = true;
}

void Walk::endRow() {
  if (!row_.open) return;
  row_.open = false;
  const std::string& t = in_.text();
  // Only the first row out of step counts, and only a row that begins its line (one that
  // does not stands where an earlier break sent the reading).
  if (failed() || broken_.given() || !beginsItsLine(t, rowStart_)) return;
  if (row_.wholeNumbers && !wholeNumbersFrom(t, rowStart_)) return;
  const int lead = row_.countLeads ? 1 : 0;
  const int onLine = static_cast<int>(itemCountFrom(t, rowStart_));
  if (onLine != row_.items + lead) rowBroken(onLine - lead);
}

void Walk::rowBroken(int holds) {
  broken_ = promiseOf(row_.by, lineAt(row_.countAt), row_.gives);
  broken_.rowLine = lineAt(rowStart_);
  broken_.rowHolds = countOf(std::max(holds, 0), row_.singular, row_.plural);
}

void Walk::rowCutShort() {
  // A row read into a later line (its count gives more items than its line holds): the
  // row's line must hold some of them, else it is no row of this kind at all.
  if (!row_.open || broken_.given()) return;
  row_.open = false;
  const std::string& t = in_.text();
  if (row_.wholeNumbers && !wholeNumbersFrom(t, rowStart_)) return;
  const int lead = row_.countLeads ? 1 : 0;
  // Counted up to what the row would hold: fewer is what matters.
  const int onLine = static_cast<int>(itemCountFrom(t, rowStart_, static_cast<std::size_t>(row_.items + lead))) - lead;
  if (beginsItsLine(t, rowStart_) && onLine >= 1 && onLine < row_.items &&
      lineAt(nextItemStartFrom(lastStart_)) > lineAt(rowStart_))
    rowBroken(onLine);
}

void Walk::checkApplicatorLine(int periods) {
  const std::string& t = in_.text();
  if (failed() || broken_.given() || !populationFlags_.given() || !beginsItsLine(t, rowStart_)) return;
  const std::vector<std::string> items = itemsFrom(t, rowStart_, static_cast<std::size_t>(std::max(periods, 1)) + 2);
  if (items.size() < 2 || static_cast<int>(items.size()) != periods + 1) return;
  const double q = plat::val(items[0]);
  if (q != std::floor(q) || q < 1 || q > kPopulationCount || populations_[static_cast<int>(q)] != 0) return;
  int included = 0;
  for (int p = 1; p <= kPopulationCount; ++p) included += populations_[p] != 0 ? 1 : 0;
  broken_ = populationFlags_;
  broken_.gives = "include " + countOf(included, "population", "populations");
  broken_.rowLine = lineAt(rowStart_);
  broken_.rowHolds = "the line of population " + std::to_string(static_cast<int>(q));
}

void Walk::checkMissingPopulationLine(int p, int periods) {
  const std::string& t = in_.text();
  const std::size_t at = nextItemStartFrom(lastStart_);
  if (failed() || broken_.given() || !populationFlags_.given() || periods < 1 || !beginsItsLine(t, at)) return;
  // Where population p's line is due: an applicator line (one item), or the line of a later
  // population the flags include.
  const std::vector<std::string> items = itemsFrom(t, at, static_cast<std::size_t>(periods) + 2);
  const double q = items.empty() ? 0 : plat::val(items[0]);
  const bool laterLine = static_cast<int>(items.size()) == periods + 1 && q == std::floor(q) && q > p &&
                         q <= kPopulationCount && populations_[static_cast<int>(q)] != 0 &&
                         populationLinesFrom(at, static_cast<int>(q), periods);
  if (items.size() != 1 && !laterLine) return;
  broken_ = populationFlags_;
  broken_.gives = "include population " + std::to_string(p);
  broken_.rowLine = lineAt(at);
  broken_.rowHolds = laterLine ? "the line of population " + std::to_string(static_cast<int>(q)) : "no population line";
}

bool Walk::populationLinesFrom(std::size_t at, int q, int periods) const {
  const std::string& t = in_.text();
  const auto nextLine = [&t](std::size_t pos) {
    pos = t.find_first_of("\r\n", pos);
    while (pos < t.size() && isGap(t[pos])) ++pos;
    return std::min(pos, t.size());
  };
  for (int r = q; r <= kPopulationCount; ++r) {
    if (populations_[r] == 0) continue;
    const std::vector<std::string> items = itemsFrom(t, at, static_cast<std::size_t>(periods) + 2);
    if (static_cast<int>(items.size()) != periods + 1 || plat::val(items[0]) != r) return false;
    at = nextLine(at);
  }
  return itemCountFrom(t, at, 2) == 1;
}

void Walk::promiseDayValues(float selfApplication, int line) {
  const int lines = (selfApplication != 0 ? 1 : 0) + (selfApplication < 1 ? 1 : 0);
  promise("the self-application probability " + plat::bareForm(selfApplication),
          "gives " + std::to_string(7 * lines) + " day-of-week values after DAYS", Counted::DayValues, line);
}

void Walk::promiseKept() {
  countsKept();
  commaLineReadRight();
}

void Walk::countsKept() {
  promise_ = earlierPromise_ = broken_ = {};
  promiseItemAt_ = earlierPromiseItemAt_ = std::string::npos;
}

}  // namespace agx
