/*
 * Reads an AGX file from front to back into a scenario and stops at the first fault. The free
 * functions at the end fix the order of the sections, and the Walk methods read one section each
 * through a few primitives for a line, text, integer, single or count. Each primitive notes where
 * its item starts, so that a fault can name the place as well as the section, route and scenario
 * being read. Counts and flags read early are noted as promises, which later keywords confirm or a
 * fault can be traced back to. Once a fault is recorded, later reads return false.
 */
#include "common/core/agx/walk.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "common/core/agx/walk_text.h"
#include "platform/core/numforms.h"
#include "platform/core/text.h"

namespace agx {

namespace walktext {

// The names also go into fault items and promise texts, such as "the WEEKS.SA row count", so a
// change here changes what is reported.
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

// A line shorter than n comes back whole, so comparing it with a longer keyword fails without a
// length test.
std::string head(const std::string& s, std::size_t n) { return plat::upper(s.substr(0, n)); }

// Takes leading blanks or tabs, one sign, then a digit or a point followed by a digit: "-.5"
// passes, while "." and "+ 5" do not.
bool beginsWithNumber(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const auto digit = [&](std::size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
  return digit(i) || (i < t.size() && t[i] == '.' && digit(i + 1));
}

// A position beyond the text, npos included, is first pulled back to its end.
std::size_t lineStartOf(const std::string& t, std::size_t pos) {
  pos = std::min(pos, t.size());
  while (pos > 0 && !isLineEnd(t[pos - 1])) --pos;
  return pos;
}

// Only blanks and tabs may stand between the line's start and pos; a comma there already makes the
// answer false.
bool beginsItsLine(const std::string& t, std::size_t pos) {
  pos = std::min(pos, t.size());
  while (pos > 0 && (t[pos - 1] == ' ' || t[pos - 1] == '\t')) --pos;
  return pos == 0 || isLineEnd(t[pos - 1]);
}

std::vector<std::string> itemsFrom(std::string_view t, std::size_t pos, std::size_t atMost) {
  std::vector<std::string> items;
  // The visitor stores an item before it tests the limit, so a limit of 0 has to be answered
  // beforehand.
  if (atMost == 0) return items;
  forEachItemFrom(t, pos, [&](std::string_view item) {
    items.emplace_back(item);
    return items.size() < atMost;
  });
  return items;
}

std::size_t itemCountFrom(std::string_view t, std::size_t pos, std::size_t atMost) {
  std::size_t n = 0;
  if (atMost == 0) return n;
  forEachItemFrom(t, pos, [&](std::string_view) { return ++n < atMost; });
  return n;
}

// The line feed is looked for first and the carriage return only before it. In "ab\r\ncd" from 0
// the feed is at 3 and the result is 2. Searching for the return alone would run through the whole
// rest of a text that has none.
std::size_t lineEndFrom(const std::string& t, std::size_t pos) {
  pos = std::min(pos, t.size());
  const std::size_t lf = std::min(t.find('\n', pos), t.size());
  const std::size_t cr = std::string_view(t).substr(pos, lf - pos).find('\r');
  return cr == std::string_view::npos ? lf : pos + cr;
}

std::string lineAround(const std::string& t, std::size_t pos) {
  const std::size_t b = lineStartOf(t, pos);
  return t.substr(b, lineEndFrom(t, b) - b);
}

}  // namespace walktext

using namespace walktext;

namespace {

// Apart from OCCEXPOS only the beginning of the line is compared, so text after the keyword is
// accepted. ROUTE, CONTACT, ASSIGN. and ORAL have their own tests in the methods that read them
// and give false here.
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

// The route a ROUTE item names: the word after "ROUTE" (past blanks and a colon), in any
// letter case, when it is one of the three route names; 0 otherwise.
int routeNamedBy(const std::string& item) {
  // Starts behind the five letters of ROUTE, which the caller has checked. For "ROUTE: Dermal" i
  // moves from 5 to 7 and e to 13, so the word is DERMAL and the answer 2.
  std::size_t i = 5;
  while (i < item.size() && (item[i] == ' ' || item[i] == '\t' || item[i] == ':')) ++i;
  std::size_t e = i;
  while (e < item.size() && std::isalpha(static_cast<unsigned char>(item[e]))) ++e;
  // Limiting i to the item's size keeps substr from throwing when the item is shorter than five
  // characters.
  const std::string word = plat::upper(item.substr(std::min(i, item.size()), e - std::min(i, item.size())));
  for (int r = 1; r <= kRouteCount; ++r)
    if (!word.empty() && word == plat::upper(routeName(r))) return r;
  return 0;
}

}  // namespace

// The comparison is made in single precision: 6.04 as a double differs from 6.04f, and the test
// would then miss such a file. Version 6.04 is walked by the rules for 7.
float effectiveVersion(float versionRead) { return versionRead == 6.04f ? 7.0f : versionRead; }
bool isRefusedVersion(float versionRead) { return versionRead == 6.01f; }

// ---------------------------------------------------------------- primitives

void Walk::reset() {
  // Everything remembered about the previous text goes, since both open and openText may be called
  // on a Walk already used. rules_ is not touched.
  fault_ = {};
  comma_ = {};
  section_ = Section::Documentation;
  route_ = contactSet_ = scenario_ = slot_ = 0;
  lastStart_ = 0;
  for (std::vector<int>& slots : namedSlots_) slots.clear();
  promise_ = earlierPromise_ = routeBlocks_ = populationFlags_ = broken_ = {};
  promiseItemAt_ = earlierPromiseItemAt_ = std::string::npos;
  counted_ = earlierCounted_ = Counted::NumberLines;
  rowStart_ = 0;
  populations_ = {};
  oralLine_.clear();
  oralLineNo_ = 0;
  promiseHeld_ = false;
  versionNumberMissing_ = false;
  versionLine_ = 0;
  assignDue_ = 0;
  brokeAt_ = std::string::npos;
  // The line index belongs to the old text; lineAt builds a new one when it is next asked.
  lines_.reset();
  judgesLeft_ = kJudgeWalks;
  lineDueAt_ = std::string::npos;
  lineDueItem_ = "";
  keptCommaLines_.clear();
}

bool Walk::open(const std::string& path) {
  reset();
  // The reset comes first, so the fault set here is not wiped again.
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
  // Built at the first question and kept, so a walk that never needs a line number does not pay
  // for the index.
  if (!lines_) lines_.emplace(in_.text());
  return lines_->lineAt(pos);
}

// Only puts the fault together from the current section, route, contact set, scenario and slot;
// recording it is left to the caller.
FaultInfo Walk::faultHere(Fault f, const char* item, std::string value) const {
  FaultInfo info;
  info.kind = f;
  info.item = item;
  info.value = std::move(value);
  info.section = section_;
  info.route = route_;
  info.contactSet = contactSet_;
  info.scenario = scenario_;
  info.slot = slot_;
  return info;
}

// Returns false in every case, so callers can write "return fail(...)". The first fault stays: a
// later one, raised while the callers unwind, changes nothing.
bool Walk::fail(Fault f, const char* item, std::string value) {
  if (fault_.kind != Fault::None) return false;
  // A read past the end is placed at the end of the text, any other fault at the start of the item
  // or line last begun.
  const std::size_t at = f == Fault::PastEnd ? in_.text().size() : lastStart_;
  // A line of commas alone read on as lines run together did not read right: its decimal
  // comma is the cause, unless the reading with that comma gets no further.
  if (comma_.fault.kind != Fault::None && commaLineBreaks(at)) return false;
  brokeAt_ = at;
  fault_ = faultHere(f, item, std::move(value));
  fault_.line = f == Fault::PastEnd ? in_.lineNumber() : lineAt(lastStart_);
  // A last line without its line end, where the walk stopped: the file ends inside it.
  const std::string& t = in_.text();
  // True when the text lacks a final line end and none follows the faulty item either, so that
  // item stands on the last, unfinished line.
  fault_.fileEnds = f != Fault::PastEnd && !t.empty() && !isLineEnd(t.back()) &&
                    t.find_first_of("\r\n", std::min(lastStart_, t.size())) == std::string::npos;
  if (f != Fault::PastEnd) rowCutShort();
  blame();
  return false;
}

std::size_t Walk::nextItemStartFrom(std::size_t p) const {
  const std::string& t = in_.text();
  while (p < t.size() && isGap(t[p])) ++p;
  return p;
}

// Lets the free reading functions report a fault of their own under the same rules as the methods,
// as readApplicationSections does for a probability above 1.
bool Walk::failWith(Fault f, const char* item, std::string value) {
  return fail(f, item, std::move(value));
}


// Checks the point where the numbers stop. Reading may end in the middle of a line, and whatever
// still stands on that line is more than the layout takes.
bool Walk::finishReading(bool early) {
  if (failed()) return false;
  const std::string& t = in_.text();
  // An item left unread on the line where the reading stopped: the layout's items were over
  // before the line's.
  const std::size_t next = nextItemStartFrom(in_.position());
  // An item that is first on its line belongs to what follows and is no leftover. After a last row
  // "52 1 9" of which two numbers were taken, the 9 is one.
  const bool itemLeft = next < t.size() && !beginsItsLine(t, next);
  if (comma_.fault.kind != Fault::None) {
    // Read on by one item, or out of step with it up to here: the line of commas alone held a
    // decimal comma where the reading with it gets further (to the end of the file).
    if (itemLeft && (!early || comma_.oneMore)) {
      if (commaLineBreaks(next)) return false;
    } else if (comma_.outOfStep && commaLineBreaks(early ? in_.position() : t.size())) {
      return false;
    }
    if (comma_.fault.kind != Fault::None) commaLineKept();
  }
  // Leftover items are a fault only from effective version 7 on, and only when the layout has been
  // read to its end.
  if (early || version_ < 7 || !itemLeft) return true;
  // Any other line: what the layout takes after it is read whole (the closing lines), and
  // would take its extra items.
  const bool named = lineDueAt_ != std::string::npos && lineStartOf(t, lineDueAt_) == lineStartOf(t, next);
  // Moves the fault's place to the first extra item; otherwise fail would point at the last item
  // that was read properly.
  lastStart_ = next;
  fail(Fault::ExtraItems, named ? lineDueItem_ : "line of numbers", plat::trim(lineAround(t, next)));
  // A count on that line is read from a line that holds more than it: that is the fault itself.
  std::erase_if(fault_.promises, [](const Promise& p) { return p.readAs; });
  return false;
}

namespace {
// The text of the item at pos (up to a blank, comma or line end), for fault values.
std::string itemTextAt(const std::string& t, std::size_t pos) {
  // pos may equal the text's size, which gives an empty string, but must not exceed it, or substr
  // throws.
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
  // Noted before the end test and before the read, so a fault points to the item itself and not
  // behind it. The reader's own position is not moved here.
  lastStart_ = p;
  if (in_.atEof()) return fail(Fault::PastEnd, item);
  return true;
}

bool Walk::failRead(const char* item) {
  // Any reader error other than a bad number or an out-of-range one is reported as reading past
  // the end.
  const Fault f = in_.error() == plat::ItemReader::Error::NotANumber   ? Fault::NotANumber
                  : in_.error() == plat::ItemReader::Error::OutOfRange ? Fault::OutOfRange
                                                                       : Fault::PastEnd;
  return fail(f, item, itemTextAt(in_.text(), lastStart_));
}

bool Walk::readLine(std::string& s, const char* item) {
  if (!lineBegins(in_.position(), 0)) return false;
  // The start of the line as the reader stands, leading blanks included, whereas beginItem notes
  // the first character after the gap.
  lastStart_ = in_.position();
  if (!in_.readLine(s)) return fail(Fault::PastEnd, item);
  return true;
}

bool Walk::readText(std::string& s, const char* item) {
  // A text item stands on a line of its own (a library path, a keyword, a closing line).
  if (!lineBegins(nextItemStartFrom(in_.position()), 0) || !beginItem(item)) return false;
  if (!in_.readText(s)) return failRead(item);
  return true;
}

// Leaves v unchanged on failure. The first range test, written in the negative so that NaN fails
// too, keeps the rounding within reach of long long.
bool Walk::readInteger(int& v, const char* item) {
  if (!beginItem(item)) return false;
  double d = 0;
  if (!in_.readDouble(d)) return failRead(item);
  // Read as a number and rounded half to even, as the input statement does.
  if (!(d >= INT16_MIN - 0.5 && d <= INT16_MAX + 0.5))
    return fail(Fault::OutOfRange, item, itemTextAt(in_.text(), lastStart_));
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. That is why the range is tested
  // again: 32767.5 passes the first test but rounds to 32768 and is refused, while -32768.5 rounds
  // to -32768 and is taken.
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

// Both bounds are included. Callers use the result as a loop limit or subscript for tables with hi
// + 1 entries, so the refusal here is what keeps them inside those tables.
bool Walk::readCount(int& v, int lo, int hi, const char* item) {
  int x = 0;
  if (!readInteger(x, item)) return false;
  if (x < lo || x > hi) return fail(Fault::Limit, item, std::to_string(x));
  v = x;
  return true;
}

// p is the number that must stand here. With populations 1 and 3 included, a second line that
// begins with 2 fails with the value "2" and population 3.
bool Walk::expectPopulation(int p, int periods, const char* item) {
  int code = 0;
  if (!readInteger(code, item)) return false;
  if (code != p) {
    // Only the contact rows pass a period count; a hand-to-mouth line has none and skips this
    // check.
    if (periods >= 1) checkMissingPopulationLine(p, periods);
    fail(Fault::PopulationCode, item, std::to_string(code));
    // Set after fail, because fail replaces the whole of fault_.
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
    // Running out of lines before START has a fault kind of its own, apart from an ordinary read
    // past the end.
    if (in_.atEnd()) return fail(Fault::NoStart, "START");
    if (!readLine(s, "START line")) return false;
    // The whole line must be START, in any letter case; "START OF TEXT" is kept as a documentation
    // line.
    if (plat::upper(s) == "START") return true;
    lines.push_back(s);
  }
}

bool Walk::readVersion(float& versionRead) {
  section_ = Section::Version;
  std::string s;
  if (!readLine(s, "version line")) return false;
  // The number is taken from the ninth character on. "VERSION 6.04" leaves "6.04": versionRead
  // gets 6.04 while version_ becomes 7. A line of eight characters or fewer leaves nothing.
  const std::string_view number = s.size() > 8 ? std::string_view(s).substr(8) : std::string_view();
  versionRead = plat::toSingle(plat::val(number));
  // A missing number is only noted here and does not stop the walk.
  versionNumberMissing_ = !beginsWithNumber(number);
  versionLine_ = lastItemLine();
  version_ = effectiveVersion(versionRead);
  return true;
}

bool Walk::readHeader(Header& h) {
  section_ = Section::Header;
  if (!readLine(h.LastSaved, "date and time line") || !readLine(h.TreatmentName, "treatment line"))
    return false;
  for (int i = 0; i <= 9; ++i) {
    // The nation's percent on a line of its own, the nine census regions' on the next.
    if (i <= 1 && !lineDue(i == 0 ? 1 : 9, "household percents", i == 0 ? kinds::kSingle : kinds::kRegions))
      return false;
    if (!readSingle(h.HouseholdPercent[i], "household percent")) return false;
  }
  return true;
}

bool Walk::readRouteFlags(std::array<int, kRouteCount + 1>& routes,
                          std::array<int, kRouteCount + 1>& contact) {
  section_ = Section::Header;
  int blocks = 0;
  if (!lineDue(kRouteCount, "route flags")) return false;
  for (int r = 1; r <= kRouteCount; ++r) {
    if (!readInteger(routes[r], "route flag")) return false;
    // Any non-zero flag counts, so flags 1, 0, 1 promise two route blocks.
    if (routes[r] != 0) ++blocks;
  }
  promiseRouteBlocks(blocks);
  if (!lineDue(kRouteCount, "contact flags")) return false;
  for (int r = 1; r <= kRouteCount; ++r) {
    if (!rules_.singleContactFlags) {
      if (!readInteger(contact[r], "contact flag")) return false;
      continue;
    }
    // Under this rule the flag is tested before any rounding: 0.5 counts as set, where readInteger
    // would round it to 0.
    float flag = 0;
    if (!readSingle(flag, "contact flag")) return false;
    contact[r] = flag != 0.0f ? 1 : 0;
  }
  return true;
}

// Goes one beyond kRouteCount, so a caller must test the code before using it as a subscript of a
// route table.
bool Walk::readRouteCode(int& code) {
  section_ = Section::Header;
  return readCount(code, 1, 4, "route code");
}

// Has to run before the contact and hand-to-mouth parts, which hold lines only for the populations
// whose flag is not 0.
bool Walk::readPopulations(std::array<int, kPopulationCount + 1>& populations) {
  section_ = Section::Header;
  if (!lineDue(kPopulationCount, "population flags")) return false;
  for (int p = 1; p <= kPopulationCount; ++p)
    if (!readInteger(populations[p], "population flag")) return false;
  promisePopulations(populations);
  return true;
}

bool Walk::keywordMatches(Section k, const std::string& line) const {
  // Under this rule any line at all passes for WEEKS.PA, and OCCEXPOS may have text after it:
  // "OCCEXPOS1" passes here but not in lineKeywordMatches.
  if (rules_.uncheckedLines) {
    if (k == Section::WeeksPA) return true;
    if (k == Section::Occexpos) return head(line, 8) == "OCCEXPOS";
  }
  return lineKeywordMatches(k, line);
}

bool Walk::expectKeyword(Section keyword) {
  // Set before the line is read, so that a missing or wrong keyword is reported under the section
  // it should have opened.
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

// Passes over lines until the keyword turns up, without touching the promises. Unlike
// expectKeyword it clears the route for every keyword, and reaching the end is a missing keyword,
// not a read past the end.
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

// The caller must have read the SA or PA keyword just before, because section_ decides which list
// of named slots and which promise text is used.
bool Walk::readScheduleSet(ApplicationScheduleSet& set, int* maxActivePeriod) {
  int period = 0;
  if (!lineDue(3, "schedule model line") || !readInteger(set.ScheduleModel, "schedule model") ||
      !readInteger(set.TimeUnits, "time units"))
    return false;
  // Files below version 7 carry one more number at this point. For newer ones period stays 0, and
  // that is what maxActivePeriod receives.
  if (version_ < 7 && !readInteger(period, "maximum active exposure period")) return false;
  if (maxActivePeriod) *maxActivePeriod = period;
  int count = 0;
  if (!readInteger(set.SameWeekday, "same-weekday flag") || !lineDue(1, "schedule count") ||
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
    // The slot number comes from the file, so slots may be left out or stand in any order. With
    // two lines for slots 2 and 7, ScheduleCount is 2 while Schedules[7] is filled.
    if (!lineDue(4, "schedule line", kinds::kScheduleLine) || !readCount(k, 1, kScheduleSlots, "schedule slot"))
      return false;
    slot_ = k;
    if (!(rules_.anyFrequency ? readInteger(frequency, "schedule frequency")
                              : readCount(frequency, 0, kMaxApplications, "schedule frequency")))
      return false;
    // Kept now because the reads that follow move the last item on, and the follow-on row needs
    // the place of the frequency that sets its length.
    const std::size_t frequencyAt = lastItemAt();
    // Model 2 lists the follow-on intervals of every application.
    if (set.ScheduleModel == 2 && frequency > kMaxApplications)
      return fail(Fault::Limit, "schedule frequency", std::to_string(frequency));
    if (!readSingle(probability, "schedule probability") || !readInteger(flag, "name flag")) return false;
    named.push_back(k);
    ApplicationSchedule& slot = set.Schedules[k];
    slot.ScheduleFrequency = frequency;
    slot.ScheduleProbability = probability;
    // The name line exists only when the flag is not 0; reading it regardless would swallow the
    // next schedule line.
    if (flag != 0 && !readLine(slot.ScheduleName, "schedule name")) return false;
    // The first application has no interval before it. A frequency of 4 is followed by three
    // numbers, stored in entries 2 to 4, and a frequency of 1 by none.
    if (set.ScheduleModel == 2 && frequency >= 2) {
      beginRow();
      rowFollowOn(frequency, frequencyAt);
      for (int j = 2; j <= frequency; ++j)
        if (!readInteger(slot.FollowOnInterval[j], "follow-on interval")) return false;
      endRow();
    }
    // From here a fault no longer names this slot; one raised inside the loop has already copied
    // it.
    slot_ = 0;
  }
  return true;
}

bool Walk::readDayLine(std::array<float, 8>& days) {
  if (!lineDue(7, "day-of-week probabilities", kinds::kDayLine)) return false;
  for (int d = 1; d <= 7; ++d) {
    // Announced for each value, since promiseDayValues makes the number of day values something
    // the walk counts.
    countedItemDue();
    if (!readSingle(days[d], "day-of-week probability")) return false;
  }
  return true;
}

// With 0 rows nothing more is read and the table's rows keep what they held. The promise takes its
// name from section_, so the WEEKS keyword must come directly before.
bool Walk::readWeekTable(FirstApplicationWeekTable& table) {
  int rows = 0;
  if (!lineDue(1, "week rows") || !readCount(rows, 0, kMaxWeekRows, "week rows")) return false;
  table.WeekRowCount = rows;
  promise(std::string("the ") + sectionName(section_) + " row count", "gives " + countOf(rows, "row", "rows"),
          Counted::WeekRows);
  for (int i = 1; i <= rows; ++i) {
    countedItemDue();
    if (!lineDue(2, "week row", kinds::kWeekRow) || !readInteger(table.ThruWeek[i], "thru week") ||
        !readSingle(table.WeekCumulativeProbability[i], "cumulative week probability"))
      return false;
  }
  return true;
}

bool Walk::readRouteOpening(int route, RouteExposure& r) {
  if (!expectRoute(route)) return false;
  // The ROUTE line stood where it was due, which confirms the promise still open at that point.
  promiseKept();
  std::string s;
  if (!readText(r.ContactLibraryPath, "contact library") ||
      !readText(r.ResidueLibraryPath, "residue library"))
    return false;
  // Changed before the read, so a missing CONTACT is reported under that section and not under
  // ROUTE.
  section_ = Section::Contact;
  if (!readText(s, "CONTACT")) return false;
  if (plat::upper(s) != "CONTACT") return fail(Fault::Keyword, "CONTACT", s);
  return true;
}

bool Walk::expectRoute(int route) {
  section_ = Section::Route;
  releasePromise();
  route_ = route;
  contactSet_ = scenario_ = 0;
  std::string s;
  if (!readText(s, "ROUTE")) return false;
  if (head(s, 5) != "ROUTE") return fail(Fault::Keyword, "ROUTE", s);
  // A name that is not recognised gives 0 and is accepted. Only a line that clearly names another
  // route fails: with route 2 due, "ROUTE: Oral" gives 3.
  const int named = routeNamedBy(s);
  if (named == 0 || named == route) {
    commaLineReadRight();
    return true;
  }
  fail(Fault::Keyword, "ROUTE", s);
  // The line names its own route: no count is blamed.
  fault_.namedRoute = named;
  fault_.promises.clear();
  return false;
}

// Reads the period row, then one row for each included population, then one applicator index per
// period. All of them have the length n given by the first number.
bool Walk::readContactSet(int set, const std::array<int, kPopulationCount + 1>& populations,
                          ContactAssignmentSet& c) {
  section_ = Section::Contact;
  contactSet_ = set;
  // The weekend split decides whether a second set follows, not what the first holds.
  if (set == 1) holdPromise();
  int n = 0;
  beginRow();
  if (!readCount(n, 0, kMaxContactPeriods, "contact periods")) return false;
  // The population rows below take their length from this number too, so its place is kept for
  // their row checks.
  const std::size_t countAt = lastItemAt();
  rowPeriods(n, countAt, false);
  c.PeriodCount = n;
  for (int j = 1; j <= n; ++j)
    if (!readInteger(c.PeriodThruWeek[j], "thru week")) return false;
  endRow();
  // 0 means that the population numbers are checked on every route, another value only on that
  // route. Elsewhere the number is read to stay in step and then dropped.
  const bool checkCodes = rules_.contactCodesRoute == 0 || rules_.contactCodesRoute == route_;
  for (int p = 1; p <= kPopulationCount; ++p) {
    // A population that is not included has no row in the file; reading one for it would shift all
    // that follows.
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
    if (!lineDue(1, "applicator contact index") ||
        !readInteger(c.ApplicatorContactIndex[j], "applicator contact index"))
      return false;
    // Once is enough: the check concerns where the applicator part begins, so it runs after the
    // first index only.
    if (j == 1) checkApplicatorLine(n);
  }
  contactSet_ = 0;
  releasePromise();
  return true;
}

bool Walk::readContactSets(const std::array<int, kPopulationCount + 1>& populations,
                           RouteExposure& r) {
  section_ = Section::Contact;
  // Any value other than 0 calls for a second set, so the flag is kept as read and not reduced to
  // 0 or 1.
  if (!lineDue(1, "weekend split") || !readInteger(r.WeekendSplit, "weekend split")) return false;
  promise("the weekend split " + std::to_string(r.WeekendSplit),
          r.WeekendSplit == 0 ? "gives one contact set" : "gives two contact sets", Counted::ContactSets);
  if (!readContactSet(1, populations, r.ContactSets[1])) return false;
  return r.WeekendSplit == 0 || readContactSet(2, populations, r.ContactSets[2]);
}

bool Walk::readResidueScenarioCount(int& count) {
  section_ = Section::Assign;
  scenario_ = 0;
  // At most 40, so that the scenario loop of readCurrentLayout stays within the 41 entries of
  // ResidueScenarios.
  if (!lineDue(1, "residue scenarios") || !readCount(count, 0, kMaxResidueScenarios, "residue scenarios"))
    return false;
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
  // Up to two characters after the point give the number: "ASSIGN.3" gives 3 and "ASSIGN.12" gives
  // 12. The size test leaves an empty text when nothing follows the point.
  const bool named = head(line, 7) == "ASSIGN." && plat::val(line.size() > 7 ? line.substr(7, 2) : "") == s;
  if (!rules_.uncheckedLines && !named) return fail(Fault::Keyword, "ASSIGN.", line);
  // Only a line that really names this scenario counts as evidence; one taken without a look does
  // not.
  if (named) commaLineReadRight();
  // The block begun: what it holds is not the count's doing (unless the line was taken
  // without a look after a count read from a line that holds more than it).
  if (!rules_.uncheckedLines || !promise_.given() || promise_.alone) holdPromise();
  return true;
}

bool Walk::readResidueScenario(int s, ResidueScenario& sc) {
  if (!expectAssign(s) || !lineDue(1, "scenario type") || !readInteger(sc.ScenarioType, "scenario type"))
    return false;
  // Without this rule another type is let through. It has neither a day row nor degradation days,
  // and its residue row is read with the DayEntryCount that sc already holds.
  if (rules_.knownTypesOnly && sc.ScenarioType != kTypeResidueIndices && sc.ScenarioType != kTypeDegradation)
    return fail(Fault::ScenarioType, "scenario type", std::to_string(sc.ScenarioType));
  // The file gives the self-application list first, then the professional one, each as a count
  // followed by that many schedule numbers.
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
  if (!lineDue(1, "maximum persistence") || !readInteger(sc.MaxPersistenceDays, "maximum persistence") ||
      !lineDue(1, "applicator residue index") ||
      !readInteger(sc.ApplicatorResidueIndex, "applicator residue index"))
    return false;
  // npos stands for "no count read" and keeps the row check below away from types that have no day
  // entries.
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
    // The file gives no count for this type. Setting 2 lets the loop below read the
    // application-day record and the degradation type as entries 1 and 2.
    sc.DayEntryCount = 2;
  }
  int row = 0;
  beginRow();
  if (countAt != std::string::npos) rowDayEntries(sc.DayEntryCount, countAt, true);
  // A degradation row: the row code, the application-day index, the degradation type and days.
  if (sc.ScenarioType == kTypeDegradation && !lineDue(4, "degradation row", kinds::kDegradationRow)) return false;
  if (!readInteger(row, "row code")) return false;
  if (row != 1) return fail(Fault::RowCode, "row code", std::to_string(row));
  // With type 3 and four entries the row is 1 and four records. With type 4 a row "1 5 2 30" gives
  // ResidueIndex[1] = 5, ResidueIndex[2] = 2 and, after the loop, DegradationDays = 30.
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
  // The line and its number are kept before the test, so they are there even when the line is
  // taken without a look.
  oralLine_ = s;
  oralLineNo_ = lastItemLine();
  // Stricter than the other keywords: the whole line must be ORAL in capitals.
  if (!rules_.uncheckedLines && s != "ORAL") return fail(Fault::Keyword, "ORAL", s);
  if (!rules_.uncheckedLines) promiseKept();
  return true;
}

bool Walk::readHandToMouth(const std::array<int, kPopulationCount + 1>& populations,
                           std::array<HandToMouthEntry, kPopulationCount + 1>& htm) {
  if (!expectOral()) return false;
  for (int p = 1; p <= kPopulationCount; ++p) {
    if (populations[p] == 0) continue;
    // The population number is checked on each line, so a missing or extra line shows at once and
    // percents are not stored under the wrong population.
    if (!lineDue(3, "hand-to-mouth line", kinds::kHandToMouthLine) || !expectPopulation(p)) return false;
    // The ORAL part found (its line may be taken without a look); a population number is no
    // keyword that shows a line of commas alone before it read right.
    countsKept();
    if (!readSingle(htm[p].HtmPercent, "hand-to-mouth percent") ||
        !readInteger(htm[p].HtmContactIndex, "hand-to-mouth contact index"))
      return false;
  }
  return true;
}

bool Walk::readClosingItem(std::string& s, const char* item) {
  if (!readText(s, item)) return false;
  const std::string& t = in_.text();
  // The position after the read, so t[end - 1] is the last character the reader consumed; the test
  // below keeps that subscript inside the text.
  const std::size_t end = in_.position();
  if (end == 0 || end > t.size()) return true;
  // An unquoted text that ended at a comma runs on to its line end (blanks at its end
  // dropped, as at the end of any text item).
  if (t[end - 1] == ',' && t[lastStart_] != '"') {
    std::string rest;
    if (!in_.atEnd()) in_.readLine(rest);
    // Put together from the file's text so that the comma survives. For the line "Weekly, indoor"
    // the reader stops behind the comma, and the rest, " indoor", is added to "Weekly,".
    s = t.substr(lastStart_, end - lastStart_) + rest;
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return true;
  }
  // A quoted text: what follows it on its line is not the next line's.
  if (!isLineEnd(t[end - 1]) && !in_.atEnd()) {
    // Read only to move to the next line; otherwise the comment would be taken from the remains of
    // the chemical name's line.
    std::string rest;
    in_.readLine(rest);
  }
  return true;
}

bool Walk::readClosing(std::string& chemicalName, std::string& comment) {
  // The lines of numbers end where the layout's do (a fault there is the last line's).
  if (!finishReading()) return false;
  section_ = Section::Closing;
  route_ = contactSet_ = scenario_ = 0;
  releasePromise();
  // Here the two entries are text items, otherwise whole lines. Either way a file that ends before
  // them is no fault, and the strings keep what they held.
  if (rules_.closingItems) {
    if (!in_.atEof() && !readClosingItem(chemicalName, "chemical name")) return false;
    return in_.atEof() || readClosingItem(comment, "comment");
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
  // Cleared first, so a set that is not in the file reports a period of 0.
  if (periods) *periods = {};
  if (!w.expectKeyword(Section::SA) || !w.lineDue(1, "self-application probability", kinds::kSingle) ||
      !w.readSingle(sa, "self-application probability"))
    return false;
  // Kept for promiseDayValues below; by then other lines have been read and lastItemLine has moved
  // on.
  const int saLine = w.lastItemLine();
  // Refused because the professional probability, 1 minus this value, would be negative.
  if (sa > 1)
    return w.failWith(Fault::Limit, "self-application probability", plat::bareForm(sa));
  sc.SelfApplicationProbability = sa;
  // A probability of 0 means that the file has no self-application schedules, so none may be
  // looked for.
  if (sa != 0 && !w.readScheduleSet(sc.ScheduleSets[kSA], periodSA)) return false;
  if (!w.expectKeyword(Section::PA) || !w.lineDue(1, "professional-application probability", kinds::kSingle) ||
      !w.readSingle(pa, "professional-application probability"))
    return false;
  // pa had to be read to get past it, but 1 minus sa decides: 0.3 leaves 0.7 and the set is read,
  // 1 leaves 0 and it is not.
  if (ProfessionalProbability(sa) != 0.0f && !w.readScheduleSet(sc.ScheduleSets[kPA], periodPA)) return false;
  if (!w.expectKeyword(Section::Days)) return false;
  // Given only after the DAYS keyword, because expectKeyword releases the promise that is open
  // when it starts.
  w.promiseDayValues(sa, saLine);
  // With sa = 0 only the professional line is there, with 1 only the self-application line, and
  // with 0.4 both in this order.
  if (sa != 0 && !w.readDayLine(sc.ScheduleSets[kSA].DayOfWeekProbability)) return false;
  return sa >= 1 || w.readDayLine(sc.ScheduleSets[kPA].DayOfWeekProbability);
}

bool readWeekSections(Walk& w, AgxScenario& sc) {
  // The chain follows the file's order and stops at the first failure. It ends with OCCEXPOS, so
  // the route blocks can be read straight after it.
  return w.expectKeyword(Section::WeeksSA) && w.readWeekTable(sc.WeekTables[kSA]) &&
         w.expectKeyword(Section::WeeksPA) && w.readWeekTable(sc.WeekTables[kPA]) &&
         w.expectKeyword(Section::Occexpos);
}

// The documentation and the version line must have been read before, since the schedule sets and
// finishReading depend on version_. On failure sc may be partly filled.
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
    // A route that is not included has no block in the file, and its entry in sc.Routes is left as
    // it was.
    if (sc.RouteIncluded[r] == 0) continue;
    RouteExposure& route = sc.Routes[r];
    if (!w.readRouteOpening(r, route) || !w.readContactSets(sc.PopulationIncluded, route) ||
        !w.readResidueScenarioCount(route.ResidueScenarioCount))
      return false;
    for (int s = 1; s <= route.ResidueScenarioCount; ++s)
      if (!w.readResidueScenario(s, route.ResidueScenarios[s])) return false;
    // The hand-to-mouth lines follow the scenarios of the dermal block and are absent when that
    // route is not included.
    if (r == 2 && !w.readHandToMouth(sc.PopulationIncluded, sc.HandToMouth)) return false;
  }
  return w.readClosing(sc.ChemicalName, sc.Comment);
}

}  // namespace agx
