#include "common/core/agx/walk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/numforms.h"
#include "platform/core/text.h"

namespace agx {
namespace {

const char* sectionName(Section s) {
  switch (s) {
    case Section::Documentation: return "documentation";
    case Section::Version: return "version line";
    case Section::Header: return "header";
    case Section::SA: return "SA";
    case Section::PA: return "PA";
    case Section::Days: return "DAYS";
    case Section::WeeksSA: return "WEEKS.SA";
    case Section::WeeksPA: return "WEEKS.PA";
    case Section::Occexpos: return "OCCEXPOS";
    case Section::Route: return "ROUTE";
    case Section::Contact: return "CONTACT";
    case Section::Assign: return "ASSIGN.";
    case Section::Oral: return "ORAL";
    case Section::Closing: return "closing lines";
    case Section::Cumdist: return "CUMDIST";
    case Section::Apexpos: return "APEXPOS";
  }
  return "";
}

// The first n characters, upper-cased.
std::string head(const std::string& s, std::size_t n) { return plat::upper(s.substr(0, n)); }

bool lineKeywordMatches(Section k, const std::string& line) {
  switch (k) {
    case Section::SA: return head(line, 2) == "SA";
    case Section::PA: return head(line, 2) == "PA";
    case Section::Days: return head(line, 4) == "DAYS";
    case Section::WeeksSA: return head(line, 8) == "WEEKS.SA";
    case Section::WeeksPA: return head(line, 8) == "WEEKS.PA";
    // The whole line: its first 9 characters equal the 8-letter word.
    case Section::Occexpos: return head(line, 9) == "OCCEXPOS";
    case Section::Cumdist: return head(line, 7) == "CUMDIST";
    case Section::Apexpos: return head(line, 7) == "APEXPOS";
    default: return false;
  }
}

inline bool isGap(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// True when the text begins (after blanks) with a number as val() reads one: a sign, then
// digits or a decimal point followed by a digit.
bool beginsWithNumber(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const auto digit = [&](std::size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
  return digit(i) || (i < t.size() && t[i] == '.' && digit(i + 1));
}

inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Where the line that position pos stands on begins.
std::size_t lineStartOf(const std::string& t, std::size_t pos) {
  pos = std::min(pos, t.size());
  while (pos > 0 && !isLineEnd(t[pos - 1])) --pos;
  return pos;
}

// True when only blanks stand before position pos on its line.
bool beginsItsLine(const std::string& t, std::size_t pos) {
  for (std::size_t i = lineStartOf(t, pos); i < pos; ++i)
    if (t[i] != ' ' && t[i] != '\t') return false;
  return true;
}

// The items of the line from position pos to its end (divided by blanks, tabs and commas).
std::vector<std::string> itemsFrom(const std::string& t, std::size_t pos) {
  std::vector<std::string> items;
  std::size_t i = std::min(pos, t.size());
  while (i < t.size() && !isLineEnd(t[i])) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == ',')) ++i;
    const std::size_t b = i;
    while (i < t.size() && !isLineEnd(t[i]) && t[i] != ' ' && t[i] != '\t' && t[i] != ',') ++i;
    if (i > b) items.push_back(t.substr(b, i - b));
  }
  return items;
}

// The whole line that position pos stands on.
std::string lineAround(const std::string& t, std::size_t pos) {
  const std::size_t b = lineStartOf(t, pos);
  std::size_t e = b;
  while (e < t.size() && !isLineEnd(t[e])) ++e;
  return t.substr(b, e - b);
}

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
  for (const std::string& item : itemsFrom(t, pos)) {
    if (!beginsWithNumber(item)) return false;
    const double v = plat::val(item);
    if (v != std::floor(v) || item.find_first_of(".eEdD") != std::string::npos) return false;
  }
  return true;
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
// keyword of a section, with at most one more line after it.
bool isClosingPart(const std::string& t, std::size_t pos) {
  const std::string line = lineAround(t, pos);
  if (plat::trim(line).empty() || beginsWithNumber(line) || isSectionLine(line)) return false;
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

std::string FaultInfo::place() const {
  if (line <= 0) return "";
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

float effectiveVersion(float versionRead) { return versionRead == 6.04f ? 7.0f : versionRead; }
bool isRefusedVersion(float versionRead) { return versionRead == 6.01f; }

std::string FaultInfo::describe() const {
  if (kind == Fault::None) return "";
  if (kind == Fault::CannotOpen) return "the file cannot be read";
  if (kind == Fault::NoStart) return "the file ends without a START line";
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
      what = std::string("keyword ") + sectionName(section) + " is missing or out of place (" + value + ")";
      break;
    case Fault::PopulationCode: what = "population " + std::to_string(population) + " expected (" + value + ")"; break;
    case Fault::RowCode: what = "row code 1 expected (" + value + ")"; break;
    case Fault::Limit: what = item + " beyond the limits of the model (" + value + ")"; break;
    case Fault::ScenarioType: what = "scenario type 3 or 4 expected (" + value + ")"; break;
    default: break;
  }
  for (const Promise& p : promises) what += "; " + p.text();
  if (fileEnds) what += "; the file ends on line " + std::to_string(line);
  return where + what;
}

// ---------------------------------------------------------------- primitives

void Walk::reset() {
  fault_ = {};
  section_ = Section::Documentation;
  route_ = contactSet_ = scenario_ = slot_ = 0;
  lastStart_ = 0;
  for (std::vector<int>& slots : namedSlots_) slots.clear();
  promise_ = earlierPromise_ = routeBlocks_ = populationFlags_ = broken_ = {};
  counted_ = earlierCounted_ = Counted::NumberLines;
  rowStart_ = 0;
  populations_ = {};
  oralLine_.clear();
  oralLineNo_ = 0;
  promiseHeld_ = false;
  versionNumberMissing_ = false;
  versionLine_ = 0;
  assignDue_ = 0;
}

bool Walk::open(const std::string& path) {
  reset();
  if (!in_.open(path)) {
    fault_.kind = Fault::CannotOpen;
    return false;
  }
  return true;
}

void Walk::openText(std::string text) {
  reset();
  in_.openText(std::move(text));
}

int Walk::lineAt(std::size_t pos) const {
  const std::string& t = in_.text();
  if (pos > t.size()) pos = t.size();
  int line = 1;
  for (std::size_t i = 0; i < pos; ++i)
    if (t[i] == '\n' || (t[i] == '\r' && (i + 1 >= t.size() || t[i + 1] != '\n'))) ++line;
  return line;
}

bool Walk::fail(Fault f, const char* item, std::string value) {
  if (fault_.kind != Fault::None) return false;
  fault_.kind = f;
  fault_.item = item;
  fault_.value = std::move(value);
  fault_.section = section_;
  fault_.route = route_;
  fault_.contactSet = contactSet_;
  fault_.scenario = scenario_;
  fault_.slot = slot_;
  fault_.line = f == Fault::PastEnd ? in_.lineNumber() : lineAt(lastStart_);
  // A last line without its line end, where the walk stopped: the file ends inside it.
  const std::string& t = in_.text();
  fault_.fileEnds = f != Fault::PastEnd && !t.empty() && !isLineEnd(t.back()) &&
                    t.find_first_of("\r\n", std::min(lastStart_, t.size())) == std::string::npos;
  if (f != Fault::PastEnd) rowCutShort();
  blame();
  return false;
}

void Walk::blame() {
  // The end of the file shows nothing about a count: the file may have been cut.
  if (fault_.kind == Fault::PastEnd || fault_.kind == Fault::NoStart || fault_.kind == Fault::CannotOpen ||
      fault_.fileEnds)
    return;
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
  if (!promiseHeld_ && promise_.given()) {
    if (!promise_.alone) {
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
          shows = after ? beginsWithNumber(found) && (perLine == 0 || itemsFrom(found, 0).size() == perLine)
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

void Walk::promise(std::string by, std::string gives, Counted counted, int line) {
  earlierPromise_ = promise_;
  earlierCounted_ = counted_;
  counted_ = counted;
  const std::string& t = in_.text();
  Promise p = promiseOf(std::move(by), line > 0 ? line : lastItemLine(), std::move(gives));
  if (line <= 0) {
    // Alone on its line: it begins its line and took its line end (or the file ends after it).
    const std::size_t end = in_.position();
    const std::size_t start = nextItemStartFrom(lastStart_);
    p.alone = beginsItsLine(t, start) && (end == 0 || end >= t.size() || isLineEnd(t[end - 1]));
    p.item = static_cast<int>(itemsFrom(t, lineStartOf(t, start)).size() - itemsFrom(t, start).size()) + 1;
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

std::size_t Walk::nextItemStartFrom(std::size_t p) const {
  const std::string& t = in_.text();
  while (p < t.size() && isGap(t[p])) ++p;
  return p;
}

void Walk::beginRow() {
  rowStart_ = nextItemStartFrom(in_.position());
  row_ = {};
}

void Walk::rowOf(std::string by, std::string gives, std::size_t countAt, int items, bool countLeads,
                 const char* singular, const char* plural) {
  row_ = {std::move(by), std::move(gives), countAt, items, countLeads, singular, plural, true};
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
  const int onLine = static_cast<int>(itemsFrom(t, rowStart_).size());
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
  const int onLine = static_cast<int>(itemsFrom(t, rowStart_).size()) - lead;
  if (beginsItsLine(t, rowStart_) && onLine >= 1 && onLine < row_.items &&
      lineAt(nextItemStartFrom(lastStart_)) > lineAt(rowStart_))
    rowBroken(onLine);
}

void Walk::checkApplicatorLine(int periods) {
  const std::string& t = in_.text();
  if (failed() || broken_.given() || !populationFlags_.given() || !beginsItsLine(t, rowStart_)) return;
  const std::vector<std::string> items = itemsFrom(t, rowStart_);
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
  const std::vector<std::string> items = itemsFrom(t, at);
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
    const std::vector<std::string> items = itemsFrom(t, at);
    if (static_cast<int>(items.size()) != periods + 1 || plat::val(items[0]) != r) return false;
    at = nextLine(at);
  }
  return itemsFrom(t, at).size() == 1;
}

void Walk::promiseDayValues(float selfApplication, int line) {
  const int lines = (selfApplication != 0 ? 1 : 0) + (selfApplication < 1 ? 1 : 0);
  promise("the self-application probability " + plat::bareForm(selfApplication),
          "gives " + std::to_string(7 * lines) + " day-of-week values after DAYS", Counted::DayValues, line);
}

void Walk::promiseKept() { promise_ = earlierPromise_ = broken_ = {}; }

bool Walk::failWith(Fault f, const char* item, std::string value) {
  return fail(f, item, std::move(value));
}

namespace {
// The text of the item at pos (up to a blank, comma or line end), for fault values.
std::string itemTextAt(const std::string& t, std::size_t pos) {
  std::size_t e = pos;
  while (e < t.size() && !isGap(t[e]) && t[e] != ',') ++e;
  return t.substr(pos, e - pos);
}
}  // namespace

bool Walk::beginItem(const char* item) {
  if (failed()) return false;
  const std::string& t = in_.text();
  std::size_t p = in_.position();
  while (p < t.size() && isGap(t[p])) ++p;
  lastStart_ = p;
  if (in_.atEof()) return fail(Fault::PastEnd, item);
  return true;
}

bool Walk::failRead(const char* item) {
  const Fault f = in_.error() == plat::ItemReader::Error::NotANumber   ? Fault::NotANumber
                  : in_.error() == plat::ItemReader::Error::OutOfRange ? Fault::OutOfRange
                                                                       : Fault::PastEnd;
  return fail(f, item, itemTextAt(in_.text(), lastStart_));
}

bool Walk::readLine(std::string& s, const char* item) {
  if (failed()) return false;
  lastStart_ = in_.position();
  if (!in_.readLine(s)) return fail(Fault::PastEnd, item);
  return true;
}

bool Walk::readText(std::string& s, const char* item) {
  if (!beginItem(item)) return false;
  if (!in_.readText(s)) return failRead(item);
  return true;
}

bool Walk::readInteger(int& v, const char* item) {
  if (!beginItem(item)) return false;
  double d = 0;
  if (!in_.readDouble(d)) return failRead(item);
  // Read as a number and rounded half to even, as the input statement does.
  if (!(d >= INT16_MIN - 0.5 && d <= INT16_MAX + 0.5))
    return fail(Fault::OutOfRange, item, itemTextAt(in_.text(), lastStart_));
  const long long x = plat::roundHalfEven(d);
  if (x < INT16_MIN || x > INT16_MAX) return fail(Fault::OutOfRange, item, itemTextAt(in_.text(), lastStart_));
  v = static_cast<int>(x);
  return true;
}

bool Walk::readSingle(float& v, const char* item) {
  if (!beginItem(item)) return false;
  if (!in_.readSingle(v)) return failRead(item);
  return true;
}

bool Walk::readCount(int& v, int lo, int hi, const char* item) {
  int x = 0;
  if (!readInteger(x, item)) return false;
  if (x < lo || x > hi) return fail(Fault::Limit, item, std::to_string(x));
  v = x;
  return true;
}

bool Walk::expectPopulation(int p, int periods, const char* item) {
  int code = 0;
  if (!readInteger(code, item)) return false;
  if (code != p) {
    if (periods >= 1) checkMissingPopulationLine(p, periods);
    fail(Fault::PopulationCode, item, std::to_string(code));
    fault_.population = p;
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- sections

bool Walk::readDocumentation(std::vector<std::string>& lines) {
  section_ = Section::Documentation;
  lines.clear();
  if (failed()) return false;
  std::string s;
  for (;;) {
    if (in_.atEnd()) return fail(Fault::NoStart, "START");
    if (!readLine(s, "START line")) return false;
    if (plat::upper(s) == "START") return true;
    lines.push_back(s);
  }
}

bool Walk::readVersion(float& versionRead) {
  section_ = Section::Version;
  std::string s;
  if (!readLine(s, "version line")) return false;
  const std::string_view number = s.size() > 8 ? std::string_view(s).substr(8) : std::string_view();
  versionRead = plat::toSingle(plat::val(number));
  versionNumberMissing_ = !beginsWithNumber(number);
  versionLine_ = lastItemLine();
  version_ = effectiveVersion(versionRead);
  return true;
}

bool Walk::readHeader(Header& h) {
  section_ = Section::Header;
  if (!readLine(h.LastSaved, "date and time line") || !readLine(h.TreatmentName, "treatment line"))
    return false;
  for (int i = 0; i <= 9; ++i)
    if (!readSingle(h.HouseholdPercent[i], "household percent")) return false;
  return true;
}

bool Walk::readRouteFlags(std::array<int, kRouteCount + 1>& routes,
                          std::array<int, kRouteCount + 1>& contact) {
  section_ = Section::Header;
  int blocks = 0;
  for (int r = 1; r <= kRouteCount; ++r) {
    if (!readInteger(routes[r], "route flag")) return false;
    if (routes[r] != 0) ++blocks;
  }
  promiseRouteBlocks(blocks);
  for (int r = 1; r <= kRouteCount; ++r) {
    if (!rules_.singleContactFlags) {
      if (!readInteger(contact[r], "contact flag")) return false;
      continue;
    }
    float flag = 0;
    if (!readSingle(flag, "contact flag")) return false;
    contact[r] = flag != 0.0f ? 1 : 0;
  }
  return true;
}

bool Walk::readRouteCode(int& code) {
  section_ = Section::Header;
  return readCount(code, 1, 4, "route code");
}

bool Walk::readPopulations(std::array<int, kPopulationCount + 1>& populations) {
  section_ = Section::Header;
  for (int p = 1; p <= kPopulationCount; ++p)
    if (!readInteger(populations[p], "population flag")) return false;
  promisePopulations(populations);
  return true;
}

bool Walk::keywordMatches(Section k, const std::string& line) const {
  if (rules_.uncheckedLines) {
    if (k == Section::WeeksPA) return true;
    if (k == Section::Occexpos) return head(line, 8) == "OCCEXPOS";
  }
  return lineKeywordMatches(k, line);
}

bool Walk::expectKeyword(Section keyword) {
  section_ = keyword;
  releasePromise();
  // CUMDIST and APEXPOS stand inside the route section of an older file.
  if (keyword != Section::Cumdist && keyword != Section::Apexpos) route_ = 0;
  contactSet_ = scenario_ = 0;
  std::string s;
  if (!readLine(s, sectionName(keyword))) return false;
  if (!keywordMatches(keyword, s)) return fail(Fault::Keyword, sectionName(keyword), s);
  // A line taken without a look keeps nothing.
  if (!(rules_.uncheckedLines && keyword == Section::WeeksPA)) promiseKept();
  return true;
}

bool Walk::skipToKeyword(Section keyword) {
  section_ = keyword;
  route_ = contactSet_ = scenario_ = 0;
  std::string s;
  while (!failed()) {
    if (in_.atEnd()) return fail(Fault::Keyword, sectionName(keyword));
    if (!readLine(s, sectionName(keyword))) return false;
    if (keywordMatches(keyword, s)) return true;
  }
  return false;
}

bool Walk::readScheduleSet(ApplicationScheduleSet& set, int* maxActivePeriod) {
  int period = 0;
  if (!readInteger(set.ScheduleModel, "schedule model") || !readInteger(set.TimeUnits, "time units"))
    return false;
  if (version_ < 7 && !readInteger(period, "maximum active exposure period")) return false;
  if (maxActivePeriod) *maxActivePeriod = period;
  int count = 0;
  if (!readInteger(set.SameWeekday, "same-weekday flag") ||
      !readCount(count, 0, kScheduleSlots, "schedule count"))
    return false;
  set.ScheduleCount = count;
  promise(section_ == Section::PA ? "the PA schedule count" : "the SA schedule count",
          "gives " + countOf(count, "schedule", "schedules"), Counted::ScheduleLines);
  std::vector<int>& named = namedSlots_[section_ == Section::PA ? 1 : 0];
  named.clear();
  for (int i = 0; i < count; ++i) {
    int k = 0, frequency = 0, flag = 0;
    float probability = 0;
    countedItemDue();
    if (!readCount(k, 1, kScheduleSlots, "schedule slot")) return false;
    slot_ = k;
    if (!(rules_.anyFrequency ? readInteger(frequency, "schedule frequency")
                              : readCount(frequency, 0, kMaxApplications, "schedule frequency")))
      return false;
    const std::size_t frequencyAt = lastItemAt();
    // Model 2 lists the follow-on intervals of every application.
    if (set.ScheduleModel == 2 && frequency > kMaxApplications)
      return fail(Fault::Limit, "schedule frequency", std::to_string(frequency));
    if (!readSingle(probability, "schedule probability") || !readInteger(flag, "name flag")) return false;
    named.push_back(k);
    ApplicationSchedule& slot = set.Schedules[k];
    slot.ScheduleFrequency = frequency;
    slot.ScheduleProbability = probability;
    if (flag != 0 && !readLine(slot.ScheduleName, "schedule name")) return false;
    if (set.ScheduleModel == 2 && frequency >= 2) {
      beginRow();
      rowFollowOn(frequency, frequencyAt);
      for (int j = 2; j <= frequency; ++j)
        if (!readInteger(slot.FollowOnInterval[j], "follow-on interval")) return false;
      endRow();
    }
    slot_ = 0;
  }
  return true;
}

bool Walk::readDayLine(std::array<float, 8>& days) {
  for (int d = 1; d <= 7; ++d) {
    countedItemDue();
    if (!readSingle(days[d], "day-of-week probability")) return false;
  }
  return true;
}

bool Walk::readWeekTable(FirstApplicationWeekTable& table) {
  int rows = 0;
  if (!readCount(rows, 0, kMaxWeekRows, "week rows")) return false;
  table.WeekRowCount = rows;
  promise(std::string("the ") + sectionName(section_) + " row count", "gives " + countOf(rows, "row", "rows"),
          Counted::WeekRows);
  for (int i = 1; i <= rows; ++i) {
    countedItemDue();
    if (!readInteger(table.ThruWeek[i], "thru week") ||
        !readSingle(table.WeekCumulativeProbability[i], "cumulative week probability"))
      return false;
  }
  return true;
}

bool Walk::readRouteOpening(int route, RouteExposure& r) {
  section_ = Section::Route;
  releasePromise();
  route_ = route;
  contactSet_ = scenario_ = 0;
  std::string s;
  if (!readText(s, "ROUTE")) return false;
  if (head(s, 5) != "ROUTE") return fail(Fault::Keyword, "ROUTE", s);
  promiseKept();
  if (!readText(r.ContactLibraryPath, "contact library") ||
      !readText(r.ResidueLibraryPath, "residue library"))
    return false;
  section_ = Section::Contact;
  if (!readText(s, "CONTACT")) return false;
  if (plat::upper(s) != "CONTACT") return fail(Fault::Keyword, "CONTACT", s);
  return true;
}

bool Walk::readContactSet(int set, const std::array<int, kPopulationCount + 1>& populations,
                          ContactAssignmentSet& c) {
  section_ = Section::Contact;
  contactSet_ = set;
  // The weekend split decides whether a second set follows, not what the first holds.
  if (set == 1) holdPromise();
  int n = 0;
  beginRow();
  if (!readCount(n, 0, kMaxContactPeriods, "contact periods")) return false;
  const std::size_t countAt = lastItemAt();
  rowPeriods(n, countAt, false);
  c.PeriodCount = n;
  for (int j = 1; j <= n; ++j)
    if (!readInteger(c.PeriodThruWeek[j], "thru week")) return false;
  endRow();
  const bool checkCodes = rules_.contactCodesRoute == 0 || rules_.contactCodesRoute == route_;
  for (int p = 1; p <= kPopulationCount; ++p) {
    if (populations[p] == 0) continue;
    int code = 0;
    beginRow();
    rowPeriods(n, countAt, true);
    if (!(checkCodes ? expectPopulation(p, n) : readInteger(code, "population number"))) return false;
    for (int j = 1; j <= n; ++j)
      if (!readInteger(c.ContactIndex[p][j], "contact index")) return false;
    endRow();
  }
  for (int j = 1; j <= n; ++j) {
    beginRow();
    if (!readInteger(c.ApplicatorContactIndex[j], "applicator contact index")) return false;
    if (j == 1) checkApplicatorLine(n);
  }
  contactSet_ = 0;
  releasePromise();
  return true;
}

bool Walk::readContactSets(const std::array<int, kPopulationCount + 1>& populations,
                           RouteExposure& r) {
  section_ = Section::Contact;
  if (!readInteger(r.WeekendSplit, "weekend split")) return false;
  promise("the weekend split " + std::to_string(r.WeekendSplit),
          r.WeekendSplit == 0 ? "gives one contact set" : "gives two contact sets", Counted::ContactSets);
  if (!readContactSet(1, populations, r.ContactSets[1])) return false;
  return r.WeekendSplit == 0 || readContactSet(2, populations, r.ContactSets[2]);
}

bool Walk::readResidueScenarioCount(int& count) {
  section_ = Section::Assign;
  scenario_ = 0;
  if (!readCount(count, 0, kMaxResidueScenarios, "residue scenarios")) return false;
  promise("the residue scenario count", "gives " + countOf(count, "scenario", "scenarios"), Counted::AssignBlocks);
  return true;
}

bool Walk::expectAssign(int s) {
  section_ = Section::Assign;
  scenario_ = s;
  assignDue_ = s;
  releasePromise();
  std::string line;
  if (!readLine(line, "ASSIGN.")) return false;
  const bool named = head(line, 7) == "ASSIGN." && plat::val(line.size() > 7 ? line.substr(7, 2) : "") == s;
  if (!rules_.uncheckedLines && !named) return fail(Fault::Keyword, "ASSIGN.", line);
  // The block begun: what it holds is not the count's doing (unless the line was taken
  // without a look after a count read from a line that holds more than it).
  if (!rules_.uncheckedLines || !promise_.given() || promise_.alone) holdPromise();
  return true;
}

bool Walk::readResidueScenario(int s, ResidueScenario& sc) {
  if (!expectAssign(s) || !readInteger(sc.ScenarioType, "scenario type")) return false;
  if (rules_.knownTypesOnly && sc.ScenarioType != kTypeResidueIndices && sc.ScenarioType != kTypeDegradation)
    return fail(Fault::ScenarioType, "scenario type", std::to_string(sc.ScenarioType));
  for (int set : {kSA, kPA}) {
    const bool sa = set == kSA;
    int& count = sa ? sc.SaScheduleCount : sc.PaScheduleCount;
    beginRow();
    if (!readCount(count, 0, kMaxScheduleList, sa ? "SA schedule list" : "PA schedule list")) return false;
    rowScheduleList(sa, count, lastItemAt());
    for (int i = 1; i <= count; ++i)
      if (!readInteger(sa ? sc.SaSchedules[i] : sc.PaSchedules[i], sa ? "SA schedule" : "PA schedule")) return false;
    endRow();
  }
  if (!readInteger(sc.MaxPersistenceDays, "maximum persistence") ||
      !readInteger(sc.ApplicatorResidueIndex, "applicator residue index"))
    return false;
  std::size_t countAt = std::string::npos;
  if (sc.ScenarioType == kTypeResidueIndices) {
    beginRow();
    if (!readCount(sc.DayEntryCount, 0, kMaxDayEntries, "day entries")) return false;
    countAt = lastItemAt();
    rowDayEntries(sc.DayEntryCount, countAt, false);
    for (int i = 1; i <= sc.DayEntryCount; ++i)
      if (!readInteger(sc.ThruDay[i], "thru day")) return false;
    endRow();
  } else if (sc.ScenarioType == kTypeDegradation) {
    sc.DayEntryCount = 2;
  }
  int row = 0;
  beginRow();
  if (countAt != std::string::npos) rowDayEntries(sc.DayEntryCount, countAt, true);
  if (!readInteger(row, "row code")) return false;
  if (row != 1) return fail(Fault::RowCode, "row code", std::to_string(row));
  for (int i = 1; i <= sc.DayEntryCount; ++i)
    if (!readInteger(sc.ResidueIndex[i], "residue index")) return false;
  endRow();
  return sc.ScenarioType != kTypeDegradation || readSingle(sc.DegradationDays, "degradation days");
}

bool Walk::expectOral() {
  section_ = Section::Oral;
  scenario_ = contactSet_ = 0;
  releasePromise();
  std::string s;
  if (!readLine(s, "ORAL")) return false;
  oralLine_ = s;
  oralLineNo_ = lastItemLine();
  if (!rules_.uncheckedLines && s != "ORAL") return fail(Fault::Keyword, "ORAL", s);
  if (!rules_.uncheckedLines) promiseKept();
  return true;
}

bool Walk::readHandToMouth(const std::array<int, kPopulationCount + 1>& populations,
                           std::array<HandToMouthEntry, kPopulationCount + 1>& htm) {
  if (!expectOral()) return false;
  for (int p = 1; p <= kPopulationCount; ++p) {
    if (populations[p] == 0) continue;
    if (!expectPopulation(p)) return false;
    promiseKept();  // the ORAL part found (its line may be taken without a look)
    if (!readSingle(htm[p].HtmPercent, "hand-to-mouth percent") ||
        !readInteger(htm[p].HtmContactIndex, "hand-to-mouth contact index"))
      return false;
  }
  return true;
}

bool Walk::readClosing(std::string& chemicalName, std::string& comment) {
  section_ = Section::Closing;
  route_ = contactSet_ = scenario_ = 0;
  releasePromise();
  if (rules_.closingItems) {
    if (!in_.atEof() && !readText(chemicalName, "chemical name")) return false;
    return in_.atEof() || readText(comment, "comment");
  }
  if (!atEnd() && !readLine(chemicalName, "chemical name")) return false;
  if (!atEnd() && !readLine(comment, "comment")) return false;
  return true;
}

// ---------------------------------------------------------------- the editor's reading

bool readApplicationSections(Walk& w, AgxScenario& sc, std::array<int, 3>* periods) {
  float sa = 0, pa = 0;
  int* periodSA = periods ? &(*periods)[kSA] : nullptr;
  int* periodPA = periods ? &(*periods)[kPA] : nullptr;
  if (periods) *periods = {};
  if (!w.expectKeyword(Section::SA) || !w.readSingle(sa, "self-application probability")) return false;
  const int saLine = w.lastItemLine();
  if (sa > 1)
    return w.failWith(Fault::Limit, "self-application probability", plat::bareForm(sa));
  sc.SelfApplicationProbability = sa;
  if (sa != 0 && !w.readScheduleSet(sc.ScheduleSets[kSA], periodSA)) return false;
  if (!w.expectKeyword(Section::PA) || !w.readSingle(pa, "professional-application probability"))
    return false;
  if (ProfessionalProbability(sa) != 0.0f && !w.readScheduleSet(sc.ScheduleSets[kPA], periodPA)) return false;
  if (!w.expectKeyword(Section::Days)) return false;
  w.promiseDayValues(sa, saLine);
  if (sa != 0 && !w.readDayLine(sc.ScheduleSets[kSA].DayOfWeekProbability)) return false;
  return sa >= 1 || w.readDayLine(sc.ScheduleSets[kPA].DayOfWeekProbability);
}

bool readWeekSections(Walk& w, AgxScenario& sc) {
  return w.expectKeyword(Section::WeeksSA) && w.readWeekTable(sc.WeekTables[kSA]) &&
         w.expectKeyword(Section::WeeksPA) && w.readWeekTable(sc.WeekTables[kPA]) &&
         w.expectKeyword(Section::Occexpos);
}

bool readCurrentLayout(Walk& w, AgxScenario& sc) {
  Header h;
  if (!w.readHeader(h)) return false;
  sc.LastSaved = h.LastSaved;
  sc.TreatmentName = h.TreatmentName;
  sc.HouseholdPercent = h.HouseholdPercent;
  if (!w.readRouteFlags(sc.RouteIncluded, sc.ContactNormalized) ||
      !w.readPopulations(sc.PopulationIncluded))
    return false;

  if (!readApplicationSections(w, sc) || !readWeekSections(w, sc)) return false;

  for (int r = 1; r <= kRouteCount; ++r) {
    if (sc.RouteIncluded[r] == 0) continue;
    RouteExposure& route = sc.Routes[r];
    if (!w.readRouteOpening(r, route) || !w.readContactSets(sc.PopulationIncluded, route) ||
        !w.readResidueScenarioCount(route.ResidueScenarioCount))
      return false;
    for (int s = 1; s <= route.ResidueScenarioCount; ++s)
      if (!w.readResidueScenario(s, route.ResidueScenarios[s])) return false;
    if (r == 2 && !w.readHandToMouth(sc.PopulationIncluded, sc.HandToMouth)) return false;
  }
  return w.readClosing(sc.ChemicalName, sc.Comment);
}

}  // namespace agx
