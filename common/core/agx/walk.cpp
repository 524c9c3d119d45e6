#include "common/core/agx/walk.h"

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

}  // namespace

std::string countOf(int n, const std::string& singular, const std::string& plural) {
  return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

std::string Promise::text() const { return by + " on line " + std::to_string(line) + " " + gives; }

std::string FaultInfo::place() const {
  if (line <= 0) return "";
  std::string out = "line " + std::to_string(line);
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
  return where + what;
}

// ---------------------------------------------------------------- primitives

void Walk::reset() {
  fault_ = {};
  section_ = Section::Documentation;
  route_ = contactSet_ = scenario_ = slot_ = 0;
  lastStart_ = 0;
  for (std::vector<int>& slots : namedSlots_) slots.clear();
  promise_ = earlierPromise_ = routeBlocks_ = {};
  oralLine_.clear();
  promiseHeld_ = false;
  versionNumberMissing_ = false;
  versionLine_ = 0;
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
  // The promise the fault breaks: none while it is held; the latest, unless it was read from
  // a line that holds more than it or the fault stands on its line (a count read from a line
  // that holds something else), then the one before it.
  if (promiseHeld_) {
    // inside a part the promise does not decide
  } else if (promise_.given() && promise_.alone && promise_.line != fault_.line) {
    fault_.promises.push_back(promise_);
  } else if (promise_.given() && earlierPromise_.given()) {
    fault_.promises.push_back(earlierPromise_);
  }
  // A route block where the reader looked for another part: the route flags.
  const bool routeFound = head(fault_.value, 5) == "ROUTE" || head(oralLine_, 5) == "ROUTE";
  if (routeBlocks_.given() && (section_ == Section::Route || (section_ == Section::Oral && routeFound)))
    fault_.promises.push_back(routeBlocks_);
  return false;
}

void Walk::promise(std::string by, std::string gives, int line) {
  earlierPromise_ = promise_;
  // Alone on its line: the item read last took its line end (or the file ends after it).
  const std::string& t = in_.text();
  std::size_t p = in_.position();
  const bool alone = line > 0 || p == 0 || p >= t.size() || t[p - 1] == '\n' || t[p - 1] == '\r';
  promise_ = {std::move(by), line > 0 ? line : lastItemLine(), std::move(gives), alone};
  promiseHeld_ = false;
}

void Walk::promiseRouteBlocks(int count) {
  routeBlocks_ = {"the route flags", lastItemLine(), "give " + countOf(count, "route block", "route blocks")};
}

void Walk::promiseDayValues(float selfApplication, int line) {
  const int lines = (selfApplication != 0 ? 1 : 0) + (selfApplication < 1 ? 1 : 0);
  promise("the self-application probability " + plat::bareForm(selfApplication),
          "gives " + std::to_string(7 * lines) + " day-of-week values after DAYS", line);
}

void Walk::promiseKept() { promise_ = earlierPromise_ = {}; }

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

bool Walk::expectPopulation(int p, const char* item) {
  int code = 0;
  if (!readInteger(code, item)) return false;
  if (code != p) {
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
          "gives " + countOf(count, "schedule", "schedules"));
  std::vector<int>& named = namedSlots_[section_ == Section::PA ? 1 : 0];
  named.clear();
  for (int i = 0; i < count; ++i) {
    int k = 0, frequency = 0, flag = 0;
    float probability = 0;
    if (!readCount(k, 1, kScheduleSlots, "schedule slot")) return false;
    slot_ = k;
    if (!(rules_.anyFrequency ? readInteger(frequency, "schedule frequency")
                              : readCount(frequency, 0, kMaxApplications, "schedule frequency")))
      return false;
    // Model 2 lists the follow-on intervals of every application.
    if (set.ScheduleModel == 2 && frequency > kMaxApplications)
      return fail(Fault::Limit, "schedule frequency", std::to_string(frequency));
    if (!readSingle(probability, "schedule probability") || !readInteger(flag, "name flag")) return false;
    named.push_back(k);
    ApplicationSchedule& slot = set.Schedules[k];
    slot.ScheduleFrequency = frequency;
    slot.ScheduleProbability = probability;
    if (flag != 0 && !readLine(slot.ScheduleName, "schedule name")) return false;
    if (set.ScheduleModel == 2)
      for (int j = 2; j <= frequency; ++j)
        if (!readInteger(slot.FollowOnInterval[j], "follow-on interval")) return false;
    slot_ = 0;
  }
  return true;
}

bool Walk::readDayLine(std::array<float, 8>& days) {
  for (int d = 1; d <= 7; ++d)
    if (!readSingle(days[d], "day-of-week probability")) return false;
  return true;
}

bool Walk::readWeekTable(FirstApplicationWeekTable& table) {
  int rows = 0;
  if (!readCount(rows, 0, kMaxWeekRows, "week rows")) return false;
  table.WeekRowCount = rows;
  promise(std::string("the ") + sectionName(section_) + " row count", "gives " + countOf(rows, "row", "rows"));
  for (int i = 1; i <= rows; ++i)
    if (!readInteger(table.ThruWeek[i], "thru week") ||
        !readSingle(table.WeekCumulativeProbability[i], "cumulative week probability"))
      return false;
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
  if (!readCount(n, 0, kMaxContactPeriods, "contact periods")) return false;
  c.PeriodCount = n;
  for (int j = 1; j <= n; ++j)
    if (!readInteger(c.PeriodThruWeek[j], "thru week")) return false;
  const bool checkCodes = rules_.contactCodesRoute == 0 || rules_.contactCodesRoute == route_;
  for (int p = 1; p <= kPopulationCount; ++p) {
    if (populations[p] == 0) continue;
    int code = 0;
    if (!(checkCodes ? expectPopulation(p) : readInteger(code, "population number"))) return false;
    for (int j = 1; j <= n; ++j)
      if (!readInteger(c.ContactIndex[p][j], "contact index")) return false;
  }
  for (int j = 1; j <= n; ++j)
    if (!readInteger(c.ApplicatorContactIndex[j], "applicator contact index")) return false;
  contactSet_ = 0;
  releasePromise();
  return true;
}

bool Walk::readContactSets(const std::array<int, kPopulationCount + 1>& populations,
                           RouteExposure& r) {
  section_ = Section::Contact;
  if (!readInteger(r.WeekendSplit, "weekend split")) return false;
  promise("the weekend split " + std::to_string(r.WeekendSplit),
          r.WeekendSplit == 0 ? "gives one contact set" : "gives two contact sets");
  if (!readContactSet(1, populations, r.ContactSets[1])) return false;
  return r.WeekendSplit == 0 || readContactSet(2, populations, r.ContactSets[2]);
}

bool Walk::readResidueScenarioCount(int& count) {
  section_ = Section::Assign;
  scenario_ = 0;
  if (!readCount(count, 0, kMaxResidueScenarios, "residue scenarios")) return false;
  promise("the residue scenario count", "gives " + countOf(count, "scenario", "scenarios"));
  return true;
}

bool Walk::expectAssign(int s) {
  section_ = Section::Assign;
  scenario_ = s;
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
  if (!readCount(sc.SaScheduleCount, 0, kMaxScheduleList, "SA schedule list")) return false;
  for (int i = 1; i <= sc.SaScheduleCount; ++i)
    if (!readInteger(sc.SaSchedules[i], "SA schedule")) return false;
  if (!readCount(sc.PaScheduleCount, 0, kMaxScheduleList, "PA schedule list")) return false;
  for (int i = 1; i <= sc.PaScheduleCount; ++i)
    if (!readInteger(sc.PaSchedules[i], "PA schedule")) return false;
  if (!readInteger(sc.MaxPersistenceDays, "maximum persistence") ||
      !readInteger(sc.ApplicatorResidueIndex, "applicator residue index"))
    return false;
  if (sc.ScenarioType == kTypeResidueIndices) {
    if (!readCount(sc.DayEntryCount, 0, kMaxDayEntries, "day entries")) return false;
    for (int i = 1; i <= sc.DayEntryCount; ++i)
      if (!readInteger(sc.ThruDay[i], "thru day")) return false;
  } else if (sc.ScenarioType == kTypeDegradation) {
    sc.DayEntryCount = 2;
  }
  int row = 0;
  if (!readInteger(row, "row code")) return false;
  if (row != 1) return fail(Fault::RowCode, "row code", std::to_string(row));
  for (int i = 1; i <= sc.DayEntryCount; ++i)
    if (!readInteger(sc.ResidueIndex[i], "residue index")) return false;
  return sc.ScenarioType != kTypeDegradation || readSingle(sc.DegradationDays, "degradation days");
}

bool Walk::expectOral() {
  section_ = Section::Oral;
  scenario_ = contactSet_ = 0;
  releasePromise();
  std::string s;
  if (!readLine(s, "ORAL")) return false;
  oralLine_ = s;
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
  if (1.0f - sa != 0.0f && !w.readScheduleSet(sc.ScheduleSets[kPA], periodPA)) return false;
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
