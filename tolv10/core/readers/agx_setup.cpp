/*
 * Reads one scenario file in file order for one table row and does one of three jobs with the same
 * code: looks for hand-to-mouth use (route -1), measures array sizes (pass not 0) or stores values
 * (pass 0). Measuring raises extents shared by the files read, sizeFromExtents allocates the rows
 * from them, and storing fills the rows, in that order. A Reader steps one walk through the file;
 * its methods show their own message, set status and return false, which ends the reading. After a
 * measuring or storing pass that went well, the text is read again under the run's rules and
 * judged.
 */
#include "tolv10/core/readers/agx_setup.h"

#include <algorithm>
#include <limits>

#include "common/core/agx/rules.h"
#include "common/core/agx/walk.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "tolv10/core/readers/agx_run_reader.h"
#include "tolv10/core/readers/agx_run_rules.h"

namespace tolv10 {

// Rows are numbered from 1 and slot 0 is spare, so a count of 3 makes four rows and a count of 0
// or less makes one. Earlier contents are dropped. g_AppsPerYear gets its fixed size here because
// the measuring pass writes to it before any extent is known.
void AgxSetupTables::prepareRows(int count) {
  rows.assign(static_cast<std::size_t>(std::max(count, 0)) + 1, {});
  for (AgxScenarioRow& r : rows)
    for (AgxScheduleTables& s : r.schedules) s.g_AppsPerYear.assign(kAgxScheduleNumbers + 1, 0);
}

// Grows the rows until t is a valid index and leaves the existing ones alone: with 3 rows and t =
// 5, rows 3, 4 and 5 are added. A new row gets the same g_AppsPerYear size as in prepareRows; its
// other lists stay unsized until sizeFromExtents.
void AgxSetupTables::ensureRow(int t) {
  while (static_cast<int>(rows.size()) <= t) {
    rows.emplace_back();
    for (AgxScheduleTables& s : rows.back().schedules) s.g_AppsPerYear.assign(kAgxScheduleNumbers + 1, 0);
  }
}

// Gives each row arrays big enough for the largest file measured, so a row may hold more room than
// its own file needs. What the arrays held before is cleared, except g_AppsPerYear, which keeps
// what the measuring pass noted. It has to run after the last measuring pass and before the first
// storing pass.
void AgxSetupTables::sizeFromExtents(const AgxExtents& e) {
  // One more than the extent, since the arrays are used from 1: an extent of 4 gives 5 slots, and
  // 0 or a negative extent still gives slot 0.
  const auto n = [](int v) { return static_cast<std::size_t>(std::max(v, 0)) + 1; };
  const std::size_t scenarios = n(e.g_MaxScenarios);
  const std::size_t periods = n(e.g_MaxContactPeriods);
  for (AgxScenarioRow& r : rows) {
    // The leading 0 is a filler, so that the set number itself picks its limit.
    const int maxApps[3] = {0, e.g_MaxSAApps, e.g_MaxPAApps};
    const int maxNumbers[3] = {0, e.g_MaxSAScheduleNo, e.g_MaxPAScheduleNo};
    for (int set = kScheduleSA; set <= kSchedulePA; ++set) {
      AgxScheduleTables& s = r.schedules[static_cast<std::size_t>(set)];
      // One list for each possible schedule number, because the storing pass files intervals under
      // the number the file gives and not under the schedule's position in the file.
      s.g_FollowOnInterval.assign(kAgxScheduleNumbers + 1, std::vector<int>(n(maxApps[set]), 0));
      s.g_ScheduleCumPct.assign(n(maxNumbers[set]), 0.0f);
      s.g_DayCumPct = {};
    }
    r.g_ContactSetFlag = 0;
    r.g_ContactPeriodCount = {};
    for (int set = 0; set <= 2; ++set) {
      r.g_ContactThruWeek[static_cast<std::size_t>(set)].assign(periods, 0);
      r.g_ApplicatorContactIndex[static_cast<std::size_t>(set)].assign(periods, 0);
      for (auto& p : r.g_ContactIndex[static_cast<std::size_t>(set)]) p.assign(periods, 0);
    }
    r.g_ScenarioType.assign(scenarios, 0);
    r.g_ScenarioSACount.assign(scenarios, 0);
    r.g_ScenarioPACount.assign(scenarios, 0);
    r.g_ScenarioSAList.assign(scenarios, std::vector<int>(n(e.g_MaxScenarioSAList), 0));
    r.g_ScenarioPAList.assign(scenarios, std::vector<int>(n(e.g_MaxScenarioPAList), 0));
    r.g_MaxPersistence.assign(scenarios, 0);
    r.g_ApplicatorResidueIndex.assign(scenarios, 0);
    r.g_ScenarioResidueIndex.assign(scenarios, std::vector<int>(kAgxDayEntries + 1, 0));
    r.g_DegradationParameter.assign(scenarios, 0.0f);
  }
  // The scratch tables are shared by all rows: each storing pass overwrites them, so whatever is
  // needed of a row's through days must be taken before the next row is stored.
  scratch.g_DayEntryCount.assign(scenarios, 0);
  scratch.g_ThruDay.assign(scenarios, {});
}

namespace {

using plat::Buttons;
using plat::Icon;

// Ceiling for the schedule, contact period and schedule list counts, so that a larger count is
// refused before a loop runs on it.
constexpr int kInt16Max = std::numeric_limits<int16_t>::max();

template <class V>
bool fits(const V& v, long long i) {
  // True when i is a usable index of v: a list sized for 5 periods has 6 slots, so 5 fits and 6
  // does not.
  return i >= 0 && static_cast<unsigned long long>(i) < v.size();
}

// One reading of one file; an object is built, run once and dropped. The walk keeps the place in
// the file, so the methods must be called in the order of the file's sections, and an item that is
// not wanted must still be read to get past it. A method returning bool gives false only after a
// message has been shown, so its caller just returns.
class Reader {
 public:
  // The context, versionOk and status are held by reference and written straight through to the
  // caller. versionOk keeps its incoming value when the file cannot be opened or breaks before its
  // version line.
  Reader(AgxReadContext& c, std::string path, int t, int pass, int route, int& versionOk, int& status)
      : c_(c), listed_(std::move(path)), t_(t), pass_(pass), route_(route), versionOk_(versionOk), status_(status) {}

  void run(const std::string* text = nullptr) {
    // A name without a folder is looked for in agmFolder. The full name is made for a text from
    // memory too, since messages and library loading use it.
    full_ = plat::hasFolder(listed_) ? listed_ : c_.agmFolder + listed_;
    fromText_ = text != nullptr;
    if (text) {
      w_.openText(*text);
    } else if (!plat::fileExists(full_) || !w_.open(full_)) {
      refuse("Can't find file " + full_, "Warning");
      return;
    }
    if (t_ < 0) {
      refuse("Row" + plat::strForm(t_) + " of the AGX tables does not exist.", "Reading AGX file");
      return;
    }
    c_.tables.ensureRow(t_);
    // The library rows must reach t as well, because the library loaders of routeBlock are given
    // the same row number.
    if (static_cast<std::size_t>(t_) >= c_.libraries.rows.size()) c_.libraries.rows.resize(static_cast<std::size_t>(t_) + 1);
    // The two judgements below read the whole text a second time, so they run only when the first
    // reading left status as it came in. The format pass, with its route of -1, gets neither of
    // them.
    const int before = status_;
    read();
    if (extentPass() && status_ == before) judgeValues(diskName());
    if (storing() && route_ > 0 && status_ == before) judgeRecords();
  }

 private:
  // The file as the disk spells it (the name given for a text read from memory).
  std::string diskName() const { return fromText_ ? full_ : plat::resolveExisting(full_).value_or(full_); }

  // ---- messages
  bool refuse(const std::string& text, const std::string& title, Icon icon = Icon::None, int status = 1) {
    // The result is false in every case, so that a caller can write return refuse(...) and leave
    // in one step. Status becomes 1 unless the caller gives another number, as the judgements
    // under the run's rules do with 2.
    c_.ui.msg(text, title, Buttons::OK, icon);
    status_ = status;
    return false;
  }
  // A fault of the walk: the file breaks the layout.
  bool broken() {
    // The wording comes from the fault the walk has recorded, so a walk call must have failed, or
    // a fault been filed, before this is called.
    return refuse("The AGX file " + full_ + " cannot be read: " + w_.fault().describe() + ". Can't continue.",
                  "Reading AGX file", Icon::Information);
  }
  // For the storing pass, when a count no longer fits the arrays sized by the measuring pass: with
  // room for 4 periods, a file that now gives 5 ends here instead of writing past the end.
  bool changed(const std::string& what) {
    return refuse("The AGX file " + full_ + " has changed since it was checked (" + what + "). Can't continue.",
                  "Reading AGX file", Icon::Information);
  }
  // A keyword or code out of place: the message with the place the walk's fault names (the
  // line, and the count or flag whose promise broke there).
  bool keywordMissing(const std::string& text) {
    if (w_.fault().kind == agx::Fault::DecimalComma) return broken();  // an earlier line's decimal comma
    return refuse(agx::withPlace(text, w_.fault()), "Warning");
  }
  // sentence and rest: the place goes after the first sentence of a message of more.
  bool codeRefused(agx::Fault kind, const char* item, const std::string& found, const std::string& sentence,
                   const std::string& rest = "") {
    // The fault is filed before it is looked at, because the walk may put an earlier line's
    // decimal comma in place of the kind asked for, and that comma is then the cause to name.
    w_.failWith(kind, item, found);
    if (w_.fault().kind == agx::Fault::DecimalComma) return broken();  // an earlier line's decimal comma
    return refuse(rest.empty() ? agx::withPlace(sentence, w_.fault()) : agx::withPlace(sentence, w_.fault(), rest),
                  "Reading AGX file", Icon::Information);
  }

  // ---- items
  // The next items form a line of their own, of the kinds given (agx::kinds; nullptr:
  // Integers): a decimal comma there is refused (broken()).
  bool ownLine(int items, const char* item, const char* kinds = nullptr) {
    return w_.lineDue(items, item, kinds) || broken();
  }
  // A rule of this reading refuses what was read: a line of commas alone read on as lines run
  // together, not yet shown to read right, is named for its decimal comma instead.
  bool ruleRefuses(const std::string& text, const std::string& title, Icon icon, int status = 1) {
    if (w_.commaLineBlamed()) return broken();
    return refuse(text, title, icon, status);
  }
  // These one-item readers show the message themselves, so a chain of them joined by || stops at
  // the first bad item with one message.
  bool integer(int& v, const char* item) { return w_.readInteger(v, item) || broken(); }
  bool single(float& v, const char* item) { return w_.readSingle(v, item) || broken(); }
  // Takes 0 as a valid count. Where at least 1 is needed, the code calls readCount directly with
  // its own lower limit.
  bool count(int& v, int hi, const char* item) { return w_.readCount(v, 0, hi, item) || broken(); }
  bool text(std::string& s, const char* item) { return w_.readText(s, item) || broken(); }
  // A keyword line compared on its first characters, upper-cased.
  bool keywordLine(agx::Section section, const char* keyword, const std::string& message) {
    w_.setSection(section);
    w_.releasePromise();
    std::string line;
    if (!w_.readLine(line, keyword)) return keywordMissing(message);
    // Only as many characters as the keyword has are compared, in either case: "occexpos data"
    // passes for OCCEXPOS, while a line shorter than the keyword fails.
    if (plat::upper(line.substr(0, std::string(keyword).size())) != keyword) {
      w_.failWith(agx::Fault::Keyword, keyword, line);
      return keywordMissing(message);
    }
    w_.promiseKept();
    // Reached only with the keyword in its place, which confirms that the count behind the held
    // refusal was read in step. When the keyword is missing, the return above has already named
    // that and the held refusal stays unshown.
    if (heldRefusal_) {
      const AgxRunRefusal r = *heldRefusal_;
      heldRefusal_.reset();
      return ruleRefuses(r.text, r.title, r.icon);
    }
    return true;
  }

  // Storing depends on the pass alone, so a format pass called with pass 0 counts as storing too.
  // That is why several extents are raised under "!storing() || formatPass()", and why the extent
  // pass asks for a real route as well.
  bool storing() const { return pass_ == 0; }
  bool formatPass() const { return route_ == -1; }
  bool extentPass() const { return pass_ != 0 && route_ > 0; }
  // Needs ensureRow to have run for t_, since the index is not checked here.
  AgxScenarioRow& row() { return c_.tables.rows[static_cast<std::size_t>(t_)]; }
  AgxExtents& x() { return c_.extents; }
  // Extents only grow, so after files with 3, 5 and 2 scenarios the extent is 5 and the arrays fit
  // each of them.
  static void raise(int& extent, int v) { extent = std::max(extent, v); }

  // The file read once more as the run reads it, under the run's rules (which take some
  // values beyond the limits this reading takes, and refuse others); false after the run's
  // own refusal of it.
  bool readAsTheRunDoes(const std::string& disk, AgxRunScenario& read) {
    // A second walk over the text already in memory: the first walk keeps its place and its fault,
    // and the judgement is made on the very text that was read, whatever happens to the disk file
    // meanwhile.
    agx::Walk run;
    run.openText(w_.reader().text());
    if (const std::optional<AgxRunRefusal> r = ReadAgxScenarioForRun(run, listed_, disk, route_, read))
      return refuse(r->text, r->title, r->icon, 2);
    return true;
  }

  // What the run refuses as it reads the file, and the values it takes, judged as the run's
  // reading judges them.
  void judgeValues(const std::string& disk) {
    AgxRunScenario read;
    if (!readAsTheRunDoes(disk, read)) return;
    // Noted before the values are judged, so the schedule bits are filled in even when a value is
    // then refused.
    noteSchedules(read);
    if (const std::optional<AgxRunRefusal> r = UnsoundAgxValue(read, route_, disk))
      refuse(r->text, r->title, r->icon, 2);
  }

  // The schedules a draw of the file gives and those the row's route serves (for a file that
  // takes its schedule from the row above it: the run check's link rules).
  void noteSchedules(const AgxRunScenario& read) {
    const agx::AgxScenario& sc = read.scenario;
    const agx::RunSides sides = agx::SidesARunReads(sc);
    AgxScenarioRow& r = row();
    for (int k : {kScheduleSA, kSchedulePA}) {
      const std::size_t kk = static_cast<std::size_t>(k);
      // Cleared first, so a second reading of the row does not keep bits of the first.
      r.DrawnSchedules[kk] = r.ServedSchedules[kk] = 0;
      const agx::ScheduleDraw draw = agx::RunScheduleDraw(sc.ScheduleSets[kk], read.namedSlots[kk]);
      for (int s = 1; s <= kAgxScheduleNumbers; ++s) {
        // Bit s stands for schedule s and bit 0 is unused: schedules 1 and 3 give 2 + 8 = 10. The
        // 32 bits hold schedule numbers up to 31, a limit to keep in mind if kAgxScheduleNumbers
        // grows.
        const uint32_t bit = uint32_t{1} << s;
        // A drawn schedule needs a side the run reads; a served one needs the row's route in the
        // file and a residue scenario found for that side and number. The two are noted apart, so
        // a schedule can be served without being drawn.
        if (sides.schedules[kk] && draw.drawn(s)) r.DrawnSchedules[kk] |= bit;
        if (sc.RouteIncluded[static_cast<std::size_t>(route_)] != 0 &&
            agx::RunFindsScenario(sc.Routes[static_cast<std::size_t>(route_)], k, s))
          r.ServedSchedules[kk] |= bit;
      }
    }
  }

  // The record numbers of the row's route held to the run's libraries, whose highest record
  // numbers are known once every row has been measured.
  void judgeRecords() {
    AgxRunScenario read;
    // A failed second reading has already shown its message, and a route the file leaves out has
    // no record numbers to hold to anything, so both end here quietly.
    if (!readAsTheRunDoes(diskName(), read) || read.scenario.RouteIncluded[static_cast<std::size_t>(route_)] == 0)
      return;
    if (const std::optional<AgxRunRefusal> r = RecordBeyondLibraries(read.scenario, route_, listed_,
                                                                     x().g_MaxContactIndex, x().g_MaxResidueIndex))
      refuse(r->text, r->title, r->icon, 2);
  }

  // ---- the file
  void read() {
    // The documentation lines are read only to bring the walk past START and are then dropped.
    std::vector<std::string> documentation;
    if (!w_.readDocumentation(documentation)) {
      if (w_.fault().kind == agx::Fault::NoStart)
        refuse("Reached end of file without encountering START in " + listed_ + ". Can't continue.",
               "Tolvane Computational Module", Icon::Critical);
      else
        broken();
      return;
    }
    float version = 0;
    if (!w_.readVersion(version)) {
      broken();
      return;
    }
    versionOk_ = agx::effectiveVersion(version) >= 7 && !w_.versionNumberMissing() ? 1 : 0;
    // Tested before the version itself, because versionOk_ is 0 in both cases and the message
    // below would blame an old file for what is a missing number.
    if (w_.versionNumberMissing()) {
      refuse(agx::missingVersionNumberText(full_, w_.versionLine()) + ". Can't continue.", "Reading AGX files",
             Icon::Information);
      return;
    }
    if (versionOk_ == 0) {
      refuse("Sorry. When using the advanced Tolvane computation method you cannot use an old-style AGX file (" +
                 full_ + ") built with the AGX file editor before version 7.0.",
             "Reading AGX files", Icon::Information);
      return;
    }
    row().g_AgxFormatLevel = 4;
    if (!header()) return;
    // The format pass looks only for hand-to-mouth lines, and those stand in the block of route 2.
    // A file without that route has nothing more to tell, so the reading ends early.
    if (formatPass() && c_.tables.g_RouteIncluded[2] == 0) {
      finish(true);
      return;
    }
    std::array<int, agx::kPopulationCount + 1> populations{};
    if (!w_.readPopulations(populations)) {
      broken();
      return;
    }
    // Stored in each pass, since contactSets and handToMouth expect one line for each population
    // included and none for the others: a wrong flag here would put the whole reading out of step.
    for (int p = 1; p <= kAgxPopulations; ++p) row().g_PopulationIncluded[static_cast<std::size_t>(p)] = populations[p];
    if (!keywordLine(agx::Section::SA, "SA", "File " + listed_ + ": code SA is missing or out of place.")) return;
    if (!ownLine(1, "self-application probability", agx::kinds::kSingle) ||
        !single(row().g_SAProbability, "self-application probability"))
      return;
    saLine_ = w_.lastItemLine();
    // Above 1 the sections it decides cannot be told apart: the value is refused here.
    if (row().g_SAProbability > 1) {
      const AgxRunRefusal r =
          UnsoundAgxValueRefusal(diskName(), "the probability " + plat::bareForm(row().g_SAProbability),
                                 "the self-application probability", "probabilities from 0 to 1");
      ruleRefuses(r.text, r.title, r.icon, 2);
      return;
    }
    // A side without a share has no schedule section: with a probability of 0 only the PA
    // schedules follow, with 1 only the SA ones, with 0.4 both. The two keyword lines and their
    // probabilities are there in all three cases.
    if (row().g_SAProbability != 0 && !schedules(kScheduleSA)) return;
    if (!keywordLine(agx::Section::PA, "PA", "In file " + listed_ + " code PA is missing or out of place.")) return;
    // The file's own professional-application value is read and not kept: the set is there
    // where the self-application probability leaves a share to professional application, as
    // the run reads the file.
    float pa = 0;
    if (!ownLine(1, "professional-application probability", agx::kinds::kSingle) ||
        !single(pa, "professional-application probability"))
      return;
    if (agx::ProfessionalProbability(row().g_SAProbability) != 0.0f && !schedules(kSchedulePA)) return;
    // Unlike the schedules and day lines, both week tables are read whatever the self-application
    // probability is.
    if (!dayLines() || !weeks(kScheduleSA) || !weeks(kSchedulePA)) return;
    if (!keywordLine(agx::Section::Occexpos, "OCCEXPOS",
                     "In file " + listed_ + " code OCCEXPOS is missing or out of place."))
      return;
    // The blocks follow one another by route number, and a later one can be reached only by
    // reading through those before it. So each included block is walked, also when the row is for
    // another route.
    for (int r = 1; r <= 3; ++r) {
      if (c_.tables.g_RouteIncluded[static_cast<std::size_t>(r)] == 0) continue;
      w_.setSection(agx::Section::Route);
      w_.releasePromise();
      if (!w_.expectRoute(r)) {
        // A missing ROUTE keyword has its own message; another fault of the walk, such as a
        // decimal comma, gets the common one.
        if (w_.fault().kind != agx::Fault::Keyword) {
          broken();
          return;
        }
        refuse(agx::withPlace("AGX File " + listed_ + " does not have keyword 'ROUTE' in proper location.", w_.fault(),
                              " Can't continue."),
               "Reading AGX file", Icon::Information);
        return;
      }
      // This reading names its faults in a route block by their section, not the route.
      w_.setRoute(0);
      w_.promiseKept();
      bool done = false;
      if (!routeBlock(r, done)) return;
      if (done) {
        finish(true);
        return;
      }
    }
    finish();
  }

  // The reading is over (early: the format pass found what it reads the file for): a line
  // refused after its last item was read (a row of no items), or a line of commas alone read on
  // as lines run together that did not read right (the walk's finishReading).
  void finish(bool early = false) {
    if (!w_.finishReading(early)) broken();
  }

  bool header() {
    agx::Header h;
    if (!w_.readHeader(h)) return broken();
    row().g_Treatment = h.TreatmentName;
    row().g_HouseholdPct = h.HouseholdPercent;
    float contact[4] = {0, 0, 0, 0};
    int blocks = 0;
    if (!ownLine(3, "route flags")) return false;
    for (int r = 1; r <= 3; ++r) {
      // These flags are kept once for all rows, so each file overwrites them. read() takes them
      // from here while the same file is still being read.
      if (!integer(c_.tables.g_RouteIncluded[static_cast<std::size_t>(r)], "route flag")) return false;
      if (c_.tables.g_RouteIncluded[static_cast<std::size_t>(r)] != 0) ++blocks;
    }
    // Tells the walk how many blocks the flags announce, 2 for the flags 1 0 1, so that a block
    // found missing later can be traced back to them.
    w_.promiseRouteBlocks(blocks);
    if (!ownLine(3, "contact unit flags")) return false;
    for (int r = 1; r <= 3; ++r)
      if (!single(contact[r], "contact unit flag")) return false;
    // The inhalation and dermal rows each look at their own flag and give a different code. An
    // oral row and the format pass leave the code as it was.
    if (route_ == 1) row().g_ContactUnitCode = contact[1] != 0 ? 2 : 0;
    if (route_ == 2) row().g_ContactUnitCode = contact[2] != 0 ? 1 : 0;
    return true;
  }

  // Reads one side: the model line, the schedule count, then one line for each schedule with a
  // name line and a row of follow-on intervals where they apply. The model decides what the second
  // number of a schedule line is: an interval in weeks for model 1, otherwise a number of
  // applications.
  bool schedules(int set) {
    AgxScheduleTables& s = row().schedules[static_cast<std::size_t>(set)];
    int model = 0, units = 0, weekday = 0, n = 0;
    if (!ownLine(3, "schedule model line") || !integer(model, "schedule model") || !integer(units, "time units") ||
        !integer(weekday, "same-weekday flag") || !ownLine(1, "schedule count") || !count(n, kInt16Max, "schedule count"))
      return false;
    s.g_ScheduleModel = model;
    s.g_TimeUnits = units;
    s.g_SameWeekday = weekday;
    s.g_ScheduleCount = n;
    w_.promise(set == kScheduleSA ? "the SA schedule count" : "the PA schedule count",
               "gives " + agx::countOf(n, "schedule", "schedules"), agx::Counted::ScheduleLines);
    // A side the file gives a share of the applications, and no schedule: the run refuses it
    // as it stores the side, and so does its check.  A count read from a line that holds more
    // (" 2  1  0  0 ": the model line holding one item too many) is held until the next keyword
    // line shows it the count: where the reading goes out of step first, that is named.
    if (const std::optional<AgxRunRefusal> none = NoScheduleRefusal(set == kScheduleSA, row().g_SAProbability, n, listed_)) {
      if (w_.latestPromiseAlone()) return ruleRefuses(none->text, none->title, none->icon);
      heldRefusal_ = none;
    }
    int& maxApps = set == kScheduleSA ? x().g_MaxSAApps : x().g_MaxPAApps;
    int& maxNumber = set == kScheduleSA ? x().g_MaxSAScheduleNo : x().g_MaxPAScheduleNo;
    for (int e = 0; e < n; ++e) {
      int number = 0, apps = 0, flag = 0;
      float percent = 0;
      w_.countedItemDue();
      if (!ownLine(4, "schedule line", agx::kinds::kScheduleLine)) return false;
      // This range check is what allows number to index g_AppsPerYear and the scratch percents
      // below without another test.
      if (!w_.readCount(number, 1, kAgxScheduleNumbers, "schedule number")) return broken();
      if (!integer(apps, "applications per year")) return false;
      // Taken before the next read moves it on, so that a fault in the follow-on row can point
      // back at the number that set the row's length.
      const std::size_t appsAt = w_.lastItemAt();
      if (!single(percent, "schedule percent") || !integer(flag, "name flag")) return false;
      std::string name;
      // The name is read to get past its line and is not kept.
      if (flag != 0 && !w_.readLine(name, "schedule name")) return broken();
      if (storing()) {
        // Storing keeps the number as the file gives it, so for model 1 this is the interval in
        // weeks. The measuring branch below notes the applications per year worked out from it.
        s.g_AppsPerYear[static_cast<std::size_t>(number)] = apps;
        c_.tables.scratch.g_SchedulePct[static_cast<std::size_t>(set)][static_cast<std::size_t>(number)] = percent;
      } else {
        int perYear = apps;
        if (model == 1) {
          // Refused before the division below, which needs a divisor above 0.
          if (apps < agx::kLeastRegularInterval)
            return ruleRefuses("The AGX file " + full_ + " gives schedule" + plat::strForm(number) +
                                   " a regular interval of" + plat::strForm(apps) + " weeks; it must be at least" +
                                   plat::strForm(agx::kLeastRegularInterval) + " week. Can't continue.",
                               "Reading AGX file", Icon::Information);
          // Division rounded up, so a last interval cut short by the year's end still counts as an
          // application: with 52 weeks, an interval of 4 gives 55 / 4 = 13 and an interval of 5
          // gives 56 / 5 = 11.
          perYear = (agx::kWeeksInYear + apps - 1) / apps;
        }
        if (!formatPass()) {
          s.g_AppsPerYear[static_cast<std::size_t>(number)] = perYear;
          raise(maxApps, perYear);
          raise(maxNumber, number);
        }
      }
      // Only model 2 has follow-on intervals, one fewer than applications. Each is filed under the
      // number of the application it leads to: 4 applications have 3 intervals, at 2, 3 and 4. A
      // single application has no such row in the file.
      if (model == 2 && apps >= 2) {
        w_.beginRow();
        w_.rowFollowOn(apps, appsAt);
        for (int k = 2; k <= apps; ++k) {
          int interval = 0;
          if (!integer(interval, "follow-on interval")) return false;
          // The measuring pass has read the interval to keep its place; the lists are not sized
          // yet, so nothing may be written.
          if (!storing()) continue;
          std::vector<int>& list = s.g_FollowOnInterval.at(static_cast<std::size_t>(number));
          if (!fits(list, k)) return changed("schedule" + plat::strForm(number) + " applications");
          list[static_cast<std::size_t>(k)] = interval;
        }
        w_.endRow();
      }
    }
    // Turns the percents, filed by schedule number, into running sums: 0.25, 0.5 and 0.25 at 1 to
    // 3 become 0.25, 0.75 and 1. Slot 0 holds the 0 from sizeFromExtents that starts the sum.
    if (storing() && n != 0) {
      std::vector<float>& cum = s.g_ScheduleCumPct;
      const auto& pct = c_.tables.scratch.g_SchedulePct[static_cast<std::size_t>(set)];
      for (int k = 1; k <= std::min(n, kAgxScheduleNumbers) && fits(cum, k); ++k)
        cum[static_cast<std::size_t>(k)] = cum[static_cast<std::size_t>(k - 1)] + pct[static_cast<std::size_t>(k)];
    }
    return true;
  }

  bool dayLines() {
    if (!keywordLine(agx::Section::Days, "DAYS", "File " + listed_ + ": code DAYS is missing or out of place."))
      return false;
    const float sa = row().g_SAProbability;
    // The probability decides how many day lines there are, so the walk gets it with its line
    // number and can name it when the day values do not add up to whole lines.
    w_.promiseDayValues(sa, saLine_);
    for (int set : {kScheduleSA, kSchedulePA}) {
      // Has to agree with the tests in read() that decide which side has schedules; otherwise the
      // next keyword line would be taken for day values, or day values for the keyword.
      if ((set == kScheduleSA && sa == 0) || (set == kSchedulePA && !(sa < 1))) continue;
      std::array<float, 8>& days = c_.tables.scratch.g_DayPct[static_cast<std::size_t>(set)];
      bool any = false;
      if (!ownLine(7, "day-of-week percents", agx::kinds::kDayLine)) return false;
      for (int d = 1; d <= 7; ++d) {
        w_.countedItemDue();
        if (!single(days[static_cast<std::size_t>(d)], "day-of-week percent")) return false;
        any = any || days[static_cast<std::size_t>(d)] != 0;
      }
      // A line of seven zeros leaves the stored sums untouched. Otherwise 0.5, 0.5 and five zeros
      // become 0.5 and then 1 for the six days after.
      if (storing() && any) {
        std::array<float, 8>& cum = row().schedules[static_cast<std::size_t>(set)].g_DayCumPct;
        for (int d = 1; d <= 7; ++d)
          cum[static_cast<std::size_t>(d)] = cum[static_cast<std::size_t>(d - 1)] + days[static_cast<std::size_t>(d)];
      }
    }
    return true;
  }

  bool weeks(int set) {
    const char* keyword = set == kScheduleSA ? "WEEKS.SA" : "WEEKS.PA";
    if (!keywordLine(set == kScheduleSA ? agx::Section::WeeksSA : agx::Section::WeeksPA, keyword,
                     "File " + listed_ + ": code " + keyword + " is missing or out of place."))
      return false;
    AgxScratchTables& s = c_.tables.scratch;
    int rows = 0;
    // The limit matters for storing: the week rows go into the scratch tables by row number with
    // no further check.
    if (!ownLine(1, "first-week rows") || !count(rows, kAgxWeekRows, "first-week rows")) return false;
    w_.promise(std::string("the ") + keyword + " row count", "gives " + agx::countOf(rows, "row", "rows"),
               agx::Counted::WeekRows);
    // Noted in each pass, while the rows themselves are kept only when storing.
    s.g_FirstWeekRows[static_cast<std::size_t>(set)] = rows;
    if (!storing() || formatPass()) raise(x().g_MaxFirstWeekRows, rows);
    for (int k = 1; k <= rows; ++k) {
      int thru = 0;
      float cum = 0;
      w_.countedItemDue();
      if (!ownLine(2, "first-week row", agx::kinds::kWeekRow) || !integer(thru, "through week") ||
          !single(cum, "cumulative percent"))
        return false;
      if (!storing()) continue;
      s.g_FirstWeekThru[static_cast<std::size_t>(set)][static_cast<std::size_t>(k)] = thru;
      s.g_FirstWeekCumPct[static_cast<std::size_t>(set)][static_cast<std::size_t>(k)] = cum;
    }
    return true;
  }

  // ---- one route block; done: the format pass found what it reads the file for
  bool routeBlock(int r, bool& done) {
    // In the format pass route_ is -1, so no block is taken: both library names are read past and
    // no library is loaded.
    const bool taken = r == route_;
    std::string contactPath, residuePath, keyword;
    int cdf = 0, contactTables = 0, edf = 0, residueTables = 0;
    // One load description serves both libraries; its empty path is filled in just before each
    // call.
    LibraryLoad load{c_.libraries, c_.extents, "", full_, c_.agmFolder, c_.ui};
    if (!text(contactPath, "contact library")) return false;
    if (taken) {
      row().g_ContactLibraryPath = contactPath;
      if (contactPath.empty())
        return refuse("The contact file needed for this analysis does not have a file name.", "Set up error",
                      Icon::Information, 2);
      load.libraryPath = contactPath;
      int timeFlag = 0;
      // The contact library must come first, because its table number is handed to the residue
      // loader below.
      LoadContactLibrary(load, t_, pass_, cdf, contactTables, status_, timeFlag);
      // The loader's status is passed on as it stands and no further message is shown here.
      if (status_ != 0) return false;
    }
    if (!text(residuePath, "residue library")) return false;
    if (taken) {
      row().g_ResidueLibraryPath = residuePath;
      if (residuePath.empty())
        return refuse("The residue file needed for this analysis does not have a file name.", "Set up error",
                      Icon::Information, 1);
      load.libraryPath = residuePath;
      LoadResidueLibrary(load, t_, pass_, edf, residueTables, contactTables, status_);
      if (status_ != 0) return false;
      // Both kinds of table count together: 5 contact and 3 residue tables ask for room for 8.
      if (extentPass()) raise(x().g_MaxCumulativeTables, contactTables + residueTables);
    }
    w_.setSection(agx::Section::Contact);
    // Read as a text item and compared whole after trimming, unlike the keyword lines: "contact"
    // passes and "CONTACTS" does not.
    if (!w_.readText(keyword, "CONTACT") || plat::upper(plat::trim(keyword)) != "CONTACT")
      return codeRefused(agx::Fault::Keyword, "CONTACT", keyword,
                         "In AGX file " + listed_ + " the contact key word is missing or out of place.",
                         " Version 7 and higher only. Can't continue.");
    if (!contactSets(taken)) return false;
    if (!scenarios(taken)) return false;
    // Only the block of route 2 ends with hand-to-mouth lines, so for another route the walk must
    // not look for them.
    if (r == 2) return handToMouth(done);
    return true;
  }

  bool contactSets(bool taken) {
    int flag = 0;
    if (!ownLine(1, "contact set flag") || !integer(flag, "contact set flag")) return false;
    w_.promise("the weekend split " + std::to_string(flag),
               flag == 0 ? "gives one contact set" : "gives two contact sets", agx::Counted::ContactSets);
    if (taken) row().g_ContactSetFlag = flag;
    // A flag other than 0, whatever its value, means two sets; with 0 only set 1 is read and the
    // row's second set stays as it was sized.
    for (int set = 1; set <= (flag != 0 ? 2 : 1); ++set) {
      // The weekend split decides whether a second set follows, not what the first holds.
      if (set == 1) w_.holdPromise();
      else w_.releasePromise();
      int periods = 0;
      w_.beginRow();
      if (!count(periods, kInt16Max, "contact periods")) return false;
      // Kept for the whole set: the population rows below have the same number of values, so a
      // fault in one of them can be traced to this count.
      const std::size_t countAt = w_.lastItemAt();
      w_.rowPeriods(periods, countAt, false);
      if (taken && extentPass()) raise(x().g_MaxContactPeriods, periods);
      const bool store = taken && storing();
      if (store) {
        // One check covers all the period lists of the row, because sizeFromExtents gives them the
        // same length. The loops below rely on it and index without testing.
        if (!fits(row().g_ContactThruWeek[static_cast<std::size_t>(set)], periods)) return changed("contact periods");
        row().g_ContactPeriodCount[static_cast<std::size_t>(set)] = periods;
      }
      // Reads one value for each period and writes it to slots 1 to periods only when storing, so
      // before the lists are sized the pointer is passed but not used.
      auto values = [&](std::vector<int>* into, const char* item) {
        for (int k = 1; k <= periods; ++k) {
          int v = 0;
          if (!integer(v, item)) return false;
          if (store) (*into)[static_cast<std::size_t>(k)] = v;
        }
        return true;
      };
      if (!values(&row().g_ContactThruWeek[static_cast<std::size_t>(set)], "through week")) return false;
      w_.endRow();
      for (int p = 1; p <= kAgxPopulations; ++p) {
        if (row().g_PopulationIncluded[static_cast<std::size_t>(p)] == 0) continue;
        int code = 0;
        w_.beginRow();
        w_.rowPeriods(periods, countAt, true);
        if (!integer(code, "population code")) return false;
        // The code is held to the expected population only in the row's own route; in the other
        // blocks it is read and passed over.
        if (taken && code != p) {
          w_.checkMissingPopulationLine(p, periods);
          return codeRefused(agx::Fault::PopulationCode, "population code", std::to_string(code),
                             "In AGX file " + listed_ + " at ASSIGN." + std::to_string(scenarioCounter_) +
                                 " the population code for contact weeks is incorrect.",
                             " Can't use this AGX file until this is corrected. Can't continue.");
        }
        if (!values(&row().g_ContactIndex[static_cast<std::size_t>(set)][static_cast<std::size_t>(p)], "contact index"))
          return false;
        w_.endRow();
      }
      // Applicator indices, one a line.
      for (int k = 1; k <= periods; ++k) {
        int v = 0;
        w_.beginRow();
        if (!ownLine(1, "applicator contact index") || !integer(v, "applicator contact index")) return false;
        if (k == 1) w_.checkApplicatorLine(periods);
        if (taken && storing())
          row().g_ApplicatorContactIndex[static_cast<std::size_t>(set)][static_cast<std::size_t>(k)] = v;
      }
    }
    w_.releasePromise();
    return true;
  }

  bool scheduleList(bool taken, int n, int& extent, std::vector<int>* counts, std::vector<std::vector<int>>* lists,
                    const char* item) {
    int c = 0;
    w_.beginRow();
    if (!count(c, kInt16Max, item)) return false;
    // The side is told by comparing addresses, so a caller must pass the row's own
    // g_ScenarioSAList for the SA list; a copy would be taken for the PA one.
    w_.rowScheduleList(lists == &row().g_ScenarioSAList, c, w_.lastItemAt());
    // Raised for each block read, not just the row's own route, so the extent can exceed what the
    // row itself stores.
    if (!storing() || formatPass()) raise(extent, c);
    const bool store = taken && storing();
    if (store) {
      // The inner list is checked for the count only; that scenario n exists has been settled by
      // scenarios() before its loop.
      if (!fits((*lists)[static_cast<std::size_t>(n)], c)) return changed(item);
      (*counts)[static_cast<std::size_t>(n)] = c;
    }
    for (int k = 1; k <= c; ++k) {
      int v = 0;
      if (!integer(v, "schedule number")) return false;
      if (store) (*lists)[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] = v;
    }
    w_.endRow();
    return true;
  }

  bool scenarios(bool taken) {
    int m = 0;
    if (!ownLine(1, "residue scenarios") || !count(m, agx::kMaxResidueScenarios, "residue scenarios")) return false;
    w_.promise("the residue scenario count", "gives " + agx::countOf(m, "scenario", "scenarios"),
               agx::Counted::AssignBlocks);
    if (!storing() || formatPass()) raise(x().g_MaxScenarios, m);
    AgxScenarioRow& rw = row();
    const bool store = taken && storing();
    // The arrays kept by scenario are sized together, so this one check lets the loop use n up to
    // m in all of them, the scratch ones included.
    if (store && !fits(rw.g_ScenarioType, m)) return changed("residue scenarios");
    for (int n = 1; n <= m; ++n) {
      std::string line;
      w_.setSection(agx::Section::Assign);
      w_.releasePromise();
      w_.assignDue(n);
      const std::string missing =
          "In file " + listed_ + " code ASSIGN." + std::to_string(n) + " is missing or out of place.";
      if (!w_.readLine(line, "ASSIGN.")) return keywordMissing(missing);
      // The number is taken from at most two characters after the point and must be the next in
      // sequence: "assign.12" passes as the twelfth block only. The length is tested before the
      // number is cut out, so a bare "ASSIGN." is refused.
      if (plat::upper(line.substr(0, 7)) != "ASSIGN." || line.size() <= 7 ||
          plat::roundHalfEven(plat::val(line.substr(7, 2))) != n) {
        w_.failWith(agx::Fault::Keyword, "ASSIGN.", line);
        return keywordMissing(missing);
      }
      w_.holdPromise();  // the block found: what it holds is not the count's doing
      w_.commaLineReadRight();
      int type = 0;
      if (!ownLine(1, "scenario type") || !integer(type, "scenario type")) return false;
      // Held to in each block and pass, since the type decides the layout of what follows: with
      // another type the reading could not go on in step.
      if (type != 3 && type != 4)
        return codeRefused(agx::Fault::ScenarioType, "scenario type", std::to_string(type),
                           "In AGX file " + full_ + " at ASSIGN." + std::to_string(n) + " the scenario type" +
                               plat::strForm(type) + " is neither 3 nor 4. Can't continue.");
      if (store) rw.g_ScenarioType[static_cast<std::size_t>(n)] = type;
      if (!scheduleList(taken, n, x().g_MaxScenarioSAList, &rw.g_ScenarioSACount, &rw.g_ScenarioSAList,
                        "SA schedule list") ||
          !scheduleList(taken, n, x().g_MaxScenarioPAList, &rw.g_ScenarioPACount, &rw.g_ScenarioPAList,
                        "PA schedule list"))
        return false;
      int persistence = 0, applicator = 0;
      if (!ownLine(1, "maximum persistence") || !integer(persistence, "maximum persistence") ||
          !ownLine(1, "applicator residue index") || !integer(applicator, "applicator residue index"))
        return false;
      if (store) {
        rw.g_MaxPersistence[static_cast<std::size_t>(n)] = persistence;
        // Gathered while storing and not while measuring, so it is complete only once the last row
        // has been stored.
        raise(x().g_MaxPersistenceAll, persistence);
        rw.g_ApplicatorResidueIndex[static_cast<std::size_t>(n)] = applicator;
      }
      // A type 4 scenario gives no count: its one row holds the row code, two whole numbers and
      // the degradation parameter, and this 2 makes the loop below read the two. Type 3 puts the
      // file's own count here, at least 1.
      int entries = 2;
      // Stands for "no count in the file" and is tested before the row is tied to a count.
      std::size_t countAt = std::string::npos;
      if (type == 3) {
        w_.beginRow();
        // The upper limit is what keeps the through days and residue indices inside their lists,
        // which have a fixed length and are not checked again.
        if (!w_.readCount(entries, 1, kAgxDayEntries, "through-day entries")) return broken();
        countAt = w_.lastItemAt();
        w_.rowDayEntries(entries, countAt, false);
        AgxScratchTables& s = c_.tables.scratch;
        if (store) s.g_DayEntryCount[static_cast<std::size_t>(n)] = entries;
        for (int k = 1; k <= entries; ++k) {
          int day = 0;
          if (!integer(day, "through day")) return false;
          if (store) s.g_ThruDay[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] = day;
        }
        w_.endRow();
      } else if (store) {
        c_.tables.scratch.g_DayEntryCount[static_cast<std::size_t>(n)] = 2;
      }
      int rowCode = 0;
      w_.beginRow();
      if (countAt != std::string::npos) w_.rowDayEntries(entries, countAt, true);
      // A degradation row: the row code, the application-day index, the degradation type and days.
      if (type == 4 && !ownLine(4, "degradation row", agx::kinds::kDegradationRow)) return false;
      if (!integer(rowCode, "row code")) return false;
      if (rowCode != 1)
        return codeRefused(agx::Fault::RowCode, "row code", std::to_string(rowCode),
                           "In AGX file " + listed_ + " at ASSIGN." + std::to_string(n) +
                               " the row of residue values is not initiated properly. Can't continue.");
      for (int k = 1; k <= entries; ++k) {
        int v = 0;
        if (!integer(v, "residue index")) return false;
        if (store) rw.g_ScenarioResidueIndex[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] = v;
      }
      w_.endRow();
      if (type == 4) {
        float degradation = 0;
        if (!single(degradation, "degradation parameter")) return false;
        // Set while measuring or storing for the row's own route and not cleared here, so one type
        // 4 scenario in one row is enough to keep it at 1.
        if (taken && !formatPass()) x().g_DegradationInUse = 1;
        if (store) rw.g_DegradationParameter[static_cast<std::size_t>(n)] = degradation;
      }
    }
    scenarioCounter_ = m + 1;
    return true;
  }

  bool handToMouth(bool& done) {
    std::string line;
    w_.setSection(agx::Section::Oral);
    w_.releasePromise();
    const std::string missing = "In file " + listed_ + " code ORAL is missing or out of place.";
    if (!w_.readLine(line, "ORAL")) return keywordMissing(missing);
    // Compared whole and in capitals, unlike the other keyword lines: "Oral" or "ORAL 1" is
    // refused.
    if (line != "ORAL") {
      w_.failWith(agx::Fault::Keyword, "ORAL", line);
      return keywordMissing(missing);
    }
    w_.promiseKept();
    for (int p = 1; p <= kAgxPopulations; ++p) {
      if (row().g_PopulationIncluded[static_cast<std::size_t>(p)] == 0) continue;
      int code = 0, index = 0;
      float percent = 0;
      if (!ownLine(3, "hand-to-mouth line", agx::kinds::kHandToMouthLine) || !integer(code, "population code"))
        return false;
      // Held to in each pass and whichever route the row is for, while contactSets checks its
      // codes only in the row's own block.
      if (code != p) {
        w_.failWith(agx::Fault::PopulationCode, "population code", std::to_string(code));
        return keywordMissing("In file " + listed_ + " at ORAL the population code is incorrect.");
      }
      if (!single(percent, "hand-to-mouth percent") || !integer(index, "hand-to-mouth contact index")) return false;
      // One percent or index above 0 settles the question, so the rest of the file is left unread.
      // When no line has one, g_HtMUsed is not written and keeps its value.
      if (formatPass()) {
        if (percent > 0 || index > 0) {
          row().g_HtMUsed = 1;
          done = true;
          return true;
        }
      } else {
        x().g_MaxHtMParams = 3;
      }
    }
    return true;
  }

  AgxReadContext& c_;
  // listed_ is the name as the caller gave it and full_ the one opened. The messages use one or
  // the other, while library loading starts from full_.
  std::string listed_, full_;
  int t_, pass_, route_;
  int& versionOk_;
  int& status_;
  // One more than the scenario count of the last block read, and 0 before the first. It is used
  // only in the wording of a contact set message.
  int scenarioCounter_ = 0;
  int saLine_ = 0;  // the line of the self-application probability
  bool fromText_ = false;
  // The single place in the file that all methods share and move on.
  agx::Walk w_;
  // A rule's refusal held until the next keyword line is found (schedules()).
  std::optional<AgxRunRefusal> heldRefusal_;
};

}  // namespace

// A fresh Reader for each call, so nothing carries over from one file to the next but the
// context's tables and extents and the caller's two results.
void ReadAGXFile(AgxReadContext& c, const std::string& path, int t, int pass, int route, int& versionOk,
                 int& status) {
  Reader(c, path, t, pass, route, versionOk, status).run();
}

// The text is used in place of the disk file, so name need not exist on disk. It still counts:
// messages show it, and the library loaders are given the full name made from it.
void ReadAGXText(AgxReadContext& c, const std::string& text, const std::string& name, int t, int pass, int route,
                 int& versionOk, int& status) {
  Reader(c, name, t, pass, route, versionOk, status).run(&text);
}

}  // namespace tolv10
