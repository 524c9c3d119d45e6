#include "tolv10/core/readers/agx_run_reader.h"

#include <array>
#include <cmath>

#include "common/core/agx/walk.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"

namespace tolv10 {

namespace {

constexpr const char* kModuleTitle = "Tolvane computational module";
constexpr const char* kReadingTitle = "Reading AGX file";

// The first n characters of a line, upper-cased.
std::string Head(const std::string& s, std::size_t n) { return plat::upper(s.substr(0, n)); }

// Ends a reading: the message has been shown, the status set.
struct Refused {};

class RunReader {
 public:
  RunReader(const std::string& path, int row, int route, int& status, AgxRunReading& run)
      : path_(path), row_(row), route_(route), status_(status), run_(run), r_(run.tables.rows[static_cast<std::size_t>(row)]),
        text_(run.tables.texts[static_cast<std::size_t>(row)]) {}

  void read() {
    const std::string resolved = plat::hasFolder(path_) ? path_ : run_.WorkingFolder + path_;
    if (!plat::fileExists(resolved) || !w_.open(resolved)) {
      run_.ui.msg("Can't find file " + resolved, "Warning", plat::Buttons::OK, plat::Icon::None);
      status_ = 1;
      return;
    }
    readOpened();
  }
  void readText(std::string text) {
    w_.openText(std::move(text));
    readOpened();
  }

 private:
  void readOpened() {
    libraryFolder_ = plat::hasFolder(path_) ? plat::folderPart(path_) : run_.WorkingFolder;
    try {
      frame();
    } catch (const Refused&) {
    }
  }


  // ------------------------------------------------------------------ failures

  [[noreturn]] void refuse(const std::string& text, const char* title, plat::Icon icon) {
    run_.ui.msg(text, title, plat::Buttons::OK, icon);
    if (status_ == 0) status_ = 1;
    throw Refused{};
  }
  // A rule of this reader that the file breaks.
  [[noreturn]] void refuseItem(const std::string& what) {
    refuse("In AGX file " + path_ + " " + what + ". Can't continue.", kReadingTitle, plat::Icon::Information);
  }
  // The walk stopped (the file ends early, text where a number is due, a number too large).
  [[noreturn]] void walkFailed() {
    refuse("AGX file " + path_ + " cannot be read: " + w_.fault().describe() + ". Can't continue.", kReadingTitle,
           plat::Icon::Information);
  }
  void check(bool ok) {
    if (!ok) walkFailed();
  }

  std::string line(const char* item) {
    std::string s;
    check(w_.readLine(s, item));
    return s;
  }
  std::string text(const char* item) {
    std::string s;
    check(w_.readText(s, item));
    return s;
  }
  int integer(const char* item) {
    int v = 0;
    check(w_.readInteger(v, item));
    return v;
  }
  float single(const char* item) {
    float v = 0;
    check(w_.readSingle(v, item));
    return v;
  }
  // An Integer that indexes a table of lo..hi.
  int bounded(int lo, int hi, const char* item) {
    int v = 0;
    check(w_.readCount(v, lo, hi, item));
    return v;
  }
  void keyword(agx::Section section, const char* word, std::size_t n) {
    w_.setSection(section);
    const std::string s = line(word);
    if (Head(s, n) != word)
      refuse(std::string("QA check ") + word + " <> " + Head(s, n) + " in " + path_ + ". Can't continue.",
             kModuleTitle, plat::Icon::Critical);
  }
  // A record number of the row's contact or residue library (0: none).
  int16_t contactRecord(const char* item) {
    const int v = integer(item);
    if (!run_.libraries.hasContactRecord(v))
      refuseItem(std::string("the ") + item + " " + std::to_string(v) + " is not a record of the run's contact libraries");
    return static_cast<int16_t>(v);
  }
  int16_t residueRecord(const char* item) {
    const int v = integer(item);
    if (!run_.libraries.hasResidueRecord(v))
      refuseItem(std::string("the ") + item + " " + std::to_string(v) + " is not a record of the run's residue libraries");
    return static_cast<int16_t>(v);
  }

  // ------------------------------------------------------------------ frame

  void frame() {
    std::vector<std::string> documentation;
    if (!w_.readDocumentation(documentation)) {
      if (w_.fault().kind == agx::Fault::NoStart)
        refuse("Reached end of file without encountering START in " + path_ + ". Can't continue.", kModuleTitle,
               plat::Icon::Critical);
      walkFailed();
    }
    float version = 0;
    check(w_.readVersion(version));
    if (agx::effectiveVersion(version) < 7.0f)
      refuseItem("of version" + plat::strForm(version) + " (a run reads version 7 and later only)");
    agx::Header h;
    w_.setSection(agx::Section::Header);
    check(w_.readHeader(h));
    text_.TreatmentName = h.TreatmentName;
    for (std::size_t i = 0; i <= 9; ++i) r_.HouseholdUseProbability[i] = h.HouseholdPercent[i] / 100.0f;
    if (r_.HouseholdUseProbability[0] != 0.0f)
      for (std::size_t i = 1; i <= 9; ++i) r_.HouseholdUseProbability[i] = r_.HouseholdUseProbability[0];

    auto& routes = run_.tables.FileRouteFlags;
    for (std::size_t k = 1; k <= 3; ++k) routes[k] = static_cast<int16_t>(integer("route flag"));
    std::array<float, 4> units{};
    for (std::size_t k = 1; k <= 3; ++k) units[k] = single("contact unit");
    r_.RowRouteCode = static_cast<int16_t>(route_);
    if (route_ == 1) r_.ContactUnitCode = units[1] != 0.0f ? 2 : 0;
    if (route_ == 2) r_.ContactUnitCode = units[2] != 0.0f ? 1 : 0;
    for (std::size_t p = 1; p <= kAgxPopulations; ++p)
      run_.tables.FilePopulationFlags[p] = static_cast<int16_t>(integer("population flag"));

    keyword(agx::Section::SA, "SA", 2);
    r_.SelfApplicationProbability = single("self-application probability");
    const float sa = r_.SelfApplicationProbability;
    if (sa != 0.0f) scheduleSet(kSelfSide);
    keyword(agx::Section::PA, "PA", 2);
    single("professional-application probability");
    if (1.0f - sa != 0.0f) scheduleSet(kProfessionalSide);

    keyword(agx::Section::Days, "DAYS", 4);
    if (sa != 0.0f) dayValues(r_.SaWeekdayCumProbability);
    if (sa < 1.0f) dayValues(r_.PaWeekdayCumProbability);
    keyword(agx::Section::WeeksSA, "WEEKS.SA", 8);
    weekTable(kSelfSide);
    w_.setSection(agx::Section::WeeksPA);
    line("WEEKS.PA");
    weekTable(kProfessionalSide);
    keyword(agx::Section::Occexpos, "OCCEXPOS", 8);

    for (int route = 1; route <= 3; ++route) {
      if (routes[static_cast<std::size_t>(route)] == 0) continue;
      w_.setRoute(route);
      sectionRoute_ = route;
      w_.setSection(agx::Section::Route);
      if (Head(text("ROUTE"), 5) != "ROUTE")
        refuse("AGX File " + path_ + " does not have keyword 'ROUTE' in proper location. Can't continue.",
               kReadingTitle, plat::Icon::Information);
      routeSection(route);
    }
    w_.setRoute(0);
    w_.setSection(agx::Section::Closing);
    if (!w_.reader().atEof()) text_.ChemicalName = text("chemical name");
    if (!w_.reader().atEof()) text_.ScenarioComment = text("comment");
  }

  // A schedule set of side k.
  void scheduleSet(int k) {
    const bool self = k == kSelfSide;
    const std::size_t kk = static_cast<std::size_t>(k);
    const int model = integer("schedule model");
    r_.ScheduleTimeUnit[kk] = static_cast<int16_t>(integer("time unit"));
    r_.WeekdayRule[kk] = static_cast<int16_t>(integer("weekday rule"));
    (self ? r_.SaScheduleModel : r_.PaScheduleModel) = static_cast<int16_t>(model);
    if (r_.WeekdayRule[kk] == 1 && r_.ScheduleTimeUnit[kk] == 1) r_.WeekdayRule[kk] = 0;
    const int weeks = r_.ScheduleTimeUnit[kk] == 2 ? 7 : 1;

    int16_t& highest = self ? r_.SaHighestSchedule : r_.PaHighestSchedule;
    auto& perYear = self ? r_.SaApplicationsPerYear : r_.PaApplicationsPerYear;
    auto& offsets = self ? r_.SaApplicationOffset : r_.PaApplicationOffset;
    auto& cumulative = self ? r_.SaScheduleCumProbability : r_.PaScheduleCumProbability;
    const int n = bounded(0, kAgxSchedules, "schedule count");
    highest = static_cast<int16_t>(n);
    if (n == 0 && (self ? r_.SelfApplicationProbability > 0.0f : r_.SelfApplicationProbability < 1.0f)) {
      if (self)
        refuse("There are no self application scenarios but probability of self app > 0 in file " + path_ +
                   ". Can't continue",
               kModuleTitle, plat::Icon::Information);
      refuse("There are no professional scenarios but probability of prof app > 0 in file " + path_ +
                 ". Can't continue.",
             kModuleTitle, plat::Icon::Critical);
    }
    std::array<float, kAgxSchedules + 1> probability{};
    for (int e = 0; e < n; ++e) {
      const int s = bounded(1, kAgxSchedules, "schedule number");
      const std::size_t ss = static_cast<std::size_t>(s);
      const std::string name = std::string("the ") + (self ? "self-application" : "professional-application") +
                               " schedule" + plat::strForm(s);
      int count = integer("schedule frequency");
      probability[ss] = single("schedule probability");
      if (integer("name flag") != 0) line("schedule name");
      if (model == 1) {
        const int v = count;
        if (v < 1) refuseItem(name + " has an interval of" + plat::strForm(v) +
                              " (at least 1 is needed)");
        const float q = 52.0f / static_cast<float>(v);
        count = static_cast<int>(std::floor(q)) + (q != std::floor(q) ? 1 : 0);
        for (int j = 2; j <= count; ++j) offsets[ss][static_cast<std::size_t>(j)] = v * (j - 1) * weeks;
      } else if (model == 2 && count > 1) {
        if (count > kAgxApplications)
          refuseItem(name + " has" + plat::strForm(count) + " applications per year (at most 52)");
        for (int j = 2; j <= count; ++j) {
          int32_t& o = offsets[ss][static_cast<std::size_t>(j)];
          o = integer("follow-on interval");
          if (j > 2) o += offsets[ss][static_cast<std::size_t>(j - 1)];
        }
        for (int j = 2; j <= count; ++j) offsets[ss][static_cast<std::size_t>(j)] *= weeks;
      }
      if (count < 0 || count > kAgxApplications)
        refuseItem(name + " has" + plat::strForm(count) + " applications per year");
      perYear[ss] = static_cast<int16_t>(count);
      highest = static_cast<int16_t>(s);
    }
    for (int s = 1; s <= highest; ++s)
      cumulative[static_cast<std::size_t>(s)] =
          cumulative[static_cast<std::size_t>(s - 1)] + probability[static_cast<std::size_t>(s)];
  }

  void dayValues(std::array<float, 8>& cumulative) {
    std::array<float, 8> v{};
    bool any = false;
    for (std::size_t d = 1; d <= 7; ++d) {
      v[d] = single("day-of-week value");
      any = any || v[d] != 0.0f;
    }
    if (any)
      for (std::size_t d = 1; d <= 7; ++d) cumulative[d] = cumulative[d - 1] + v[d];
  }

  void weekTable(int k) {
    const int n = bounded(0, kAgxWeeks, "week rows");
    std::array<int, kAgxWeeks + 2> wk{};
    std::array<float, kAgxWeeks + 2> p{};
    int rows = n;
    if (n == 0) {
      rows = 1;
      wk[1] = 52;
      p[1] = 1.0f;
    } else {
      for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        wk[i] = integer("week");
        p[i] = single("cumulative week probability");
      }
      if (wk[static_cast<std::size_t>(n)] < 52) {
        rows = n + 1;
        wk[static_cast<std::size_t>(rows)] = 52;
        p[static_cast<std::size_t>(rows)] = 1.0f;
      }
    }
    for (int i = 1; i <= rows; ++i)
      if (wk[static_cast<std::size_t>(i)] <= wk[static_cast<std::size_t>(i - 1)])
        refuseItem(std::string("the first-application week table of the ") +
                   (k == kSelfSide ? "self-application" : "professional-application") + " schedules has week" +
                   plat::strForm(wk[static_cast<std::size_t>(i)]) + " in row" + plat::strForm(i) +
                   " (the weeks must rise from 1)");
    std::size_t i = 1;
    float slope = (p[1] - p[0]) / static_cast<float>(wk[1] - wk[0]);
    const std::size_t kk = static_cast<std::size_t>(k);
    for (std::size_t week = 1; week <= kAgxWeeks; ++week) {
      if (static_cast<int>(week) > wk[i]) {
        ++i;
        slope = (p[i] - p[i - 1]) / static_cast<float>(wk[i] - wk[i - 1]);
      }
      r_.FirstWeekCumProbability[week][kk] = r_.FirstWeekCumProbability[week - 1][kk] + slope;
    }
  }

  // ------------------------------------------------------------------ route section

  std::string libraryPath(const std::string& name) const {
    return plat::hasFolder(name) ? name : libraryFolder_ + name;
  }

  void routeSection(int route) {
    const bool mine = route == route_;
    int cdfCount = 0, edfCount = 0, contactTables = 0, residueTables = 0;
    std::string name = text("contact library");
    if (mine) {
      text_.ContactLibraryPath = libraryPath(name);
      int timeTagMode = -1;
      run_.loaders.LoadContactLibrary(text_.ContactLibraryPath, row_, cdfCount, contactTables, status_, timeTagMode);
      if (status_ != 0) throw Refused{};
    }
    name = text("residue library");
    if (mine) {
      text_.ResidueLibraryPath = libraryPath(name);
      run_.loaders.LoadResidueLibrary(text_.ResidueLibraryPath, row_, edfCount, residueTables, contactTables, status_);
      if (status_ != 0) throw Refused{};
    }

    w_.setSection(agx::Section::Contact);
    if (plat::upper(text("CONTACT")) != "CONTACT")
      refuse("In AGX file " + path_ +
                 " the contact key word is missing or out of place. Version 7 and higher only. Can't continue.",
             kReadingTitle, plat::Icon::Information);
    const int split = integer("weekend split flag");
    if (mine) r_.WeekendSplitFlag = static_cast<int16_t>(split);
    contactSet(1, mine);
    if (split != 0) contactSet(2, mine);

    w_.setSection(agx::Section::Assign);
    const int S = integer("residue scenario count");
    if (mine) {
      if (S < 0 || S > run_.tables.maxScenarios)
        refuseItem("route" + plat::strForm(route) + " has" + plat::strForm(S) + " residue scenarios (the run holds" +
                   plat::strForm(run_.tables.maxScenarios) + ")");
      r_.ResidueScenarioCount = static_cast<int16_t>(S);
    }
    for (int s = 1; s <= S; ++s) residueScenario(s, mine);

    if (route == 2) handToMouth(mine);
    if (mine) {
      const int counted = static_cast<std::size_t>(row_) < run_.g_NEDFiles.size()
                              ? run_.g_NEDFiles[static_cast<std::size_t>(row_)]
                              : 0;
      if (edfCount != counted)
        refuse("QA check nedftest =" + plat::strForm(edfCount) + " <> g_NEDFiles(t) =" + plat::strForm(counted) +
                   " in " + path_ + ". Can't continue.",
               kModuleTitle, plat::Icon::Critical);
    }
  }

  void contactSet(int set, bool mine) {
    const std::size_t c = static_cast<std::size_t>(set);
    const int m = mine ? bounded(0, kAgxContactPeriods, "contact period count") : integer("contact period count");
    if (mine) r_.ContactPeriodCount[c] = static_cast<int16_t>(m);
    for (int j = 1; j <= m; ++j) {
      const int week = integer("last week of a contact period");
      if (mine) r_.ContactPeriodLastWeek[c][static_cast<std::size_t>(j)] = static_cast<int16_t>(week);
    }
    for (int p = 1; p <= kAgxPopulations; ++p) {
      if (run_.tables.FilePopulationFlags[static_cast<std::size_t>(p)] == 0) continue;
      const int code = integer("population code");
      if (mine && code != p)
        refuse("In AGX file " + path_ + " at ASSIGN." + std::to_string(set) +
                   " the population code for contact weeks is incorrect. Can't use this AGX file until this is "
                   "corrected. Can't continue.",
               kReadingTitle, plat::Icon::Information);
      for (int j = 1; j <= m; ++j) {
        if (mine) {
          r_.ContactAssignment[c][static_cast<std::size_t>(p)][static_cast<std::size_t>(j)] =
              contactRecord("contact record");
        } else {
          integer("contact record");
        }
      }
    }
    for (int j = 1; j <= m; ++j) {
      if (mine) {
        r_.ApplicatorContactAssignment[c][static_cast<std::size_t>(j)] = contactRecord("applicator contact record");
      } else {
        integer("applicator contact record");
      }
    }
  }

  // A schedule list of a residue scenario into list[1..count].
  int16_t scheduleList(std::array<int16_t, kAgxScheduleList + 1>& list, bool mine) {
    const int count = mine ? bounded(0, kAgxScheduleList, "schedule list length") : integer("schedule list length");
    for (int e = 1; e <= count; ++e) {
      const int s = integer("schedule number of a residue scenario");
      if (mine) list[static_cast<std::size_t>(e)] = static_cast<int16_t>(s);
    }
    return static_cast<int16_t>(count);
  }

  void residueScenario(int s, bool mine) {
    AgxResidueScenario dropped;
    AgxResidueScenario& sc = mine ? r_.scenarios[static_cast<std::size_t>(s)] : dropped;
    line("ASSIGN line");
    const int type = integer("scenario type");
    if (type != 3 && type != 4)
      refuseItem("residue scenario" + plat::strForm(s) + " of route" + plat::strForm(sectionRoute_) + " has the type" + plat::strForm(type) + " (3 or 4 only)");
    sc.ResidueScenarioType = static_cast<int16_t>(type);
    sc.SaScheduleCount = scheduleList(sc.SaScheduleList, mine);
    sc.PaScheduleCount = scheduleList(sc.PaScheduleList, mine);
    sc.PersistenceDays = static_cast<int16_t>(integer("persistence days"));
    sc.ApplicatorResidueRecord = mine ? residueRecord("applicator residue record") : 0;
    if (!mine) integer("applicator residue record");
    int n = 2;
    std::array<int, kAgxColumns + 1> through{};
    if (type == 3) {
      n = mine ? bounded(0, kAgxColumns, "column count") : integer("column count");
      if (mine && n == 0) refuseItem("residue scenario" + plat::strForm(s) + " of route" + plat::strForm(sectionRoute_) + " has no residue columns");
      for (int j = 1; j <= n; ++j) {
        const int d = integer("through-day");
        if (mine) through[static_cast<std::size_t>(j)] = d;
      }
    }
    if (mine) {
      sc.ResidueColumnByDay.clear();
      if (type == 3) {
        int k = 1;
        for (int d = 0; d < sc.PersistenceDays; ++d) {
          if (d > through[static_cast<std::size_t>(k)]) ++k;
          if (k > n) break;
          sc.ResidueColumnByDay.push_back(static_cast<int16_t>(k));
        }
      } else {
        sc.ResidueColumnByDay.assign(1, 1);
      }
    }
    if (integer("residue row code") != 1)
      refuse("In file " + path_ + " at ASSIGN." + std::to_string(s) + " the row of residue values is not initiated properly.",
             kReadingTitle, plat::Icon::Information);
    for (int j = 1; j <= n; ++j) {
      if (!mine) {
        integer("residue record");
      } else if (type == 4 && j == 2) {
        sc.ResidueAssignment[2] = static_cast<int16_t>(integer("degradation code"));
      } else {
        sc.ResidueAssignment[static_cast<std::size_t>(j)] = residueRecord("residue record");
      }
    }
    if (type == 4) sc.DegradationParameter = single("degradation parameter");
  }

  void handToMouth(bool mine) {
    w_.setSection(agx::Section::Oral);
    line("ORAL");
    for (int p = 1; p <= kAgxPopulations; ++p) {
      const std::size_t pp = static_cast<std::size_t>(p);
      if (run_.tables.FilePopulationFlags[pp] == 0) continue;
      if (integer("hand-to-mouth population code") != p)
        refuse("Population type mismatch in " + path_ + ". Can't continue.", kModuleTitle, plat::Icon::Critical);
      const float v = single("hand-to-mouth percentage");
      const int i = integer("hand-to-mouth contact record");
      if (!mine) continue;
      if (v > 0.0f || i > 0) r_.HandToMouthFlag = 1;
      if (i != 0) {
        if (!run_.libraries.hasContactRecord(i))
          refuseItem("the hand-to-mouth contact record " + std::to_string(i) +
                     " is not a record of the run's contact libraries");
        r_.HandToMouthType[pp] = run_.libraries.contactType(row_, i);
        for (int k = 1; k <= 3; ++k)
          r_.HandToMouthParam[pp][static_cast<std::size_t>(k)] = run_.libraries.contactParam(row_, i, k);
      } else if (v != 0.0f) {
        r_.HandToMouthType[pp] = -1;
        r_.HandToMouthParam[pp][1] = v;
      }
    }
  }

  const std::string& path_;
  int row_, route_;
  int& status_;
  AgxRunReading& run_;
  AgxRowTables& r_;
  AgxRowTexts& text_;
  agx::Walk w_;
  std::string libraryFolder_;
  int sectionRoute_ = 0;  // route of the section being read
};

}  // namespace

namespace {

bool RowFits(const std::string& path, int row, int route, int& status, AgxRunReading& run) {
  if (row < 1 || row > run.tables.rowCount() || row > run.libraries.rows || route < 1 || route > 3) {
    run.ui.msg("Route row" + plat::strForm(row) + " (route" + plat::strForm(route) + ") of AGX file " + path +
                   " lies outside the run's scenario tables. Can't continue.",
               kReadingTitle, plat::Buttons::OK, plat::Icon::Information);
    status = 1;
    return false;
  }
  return true;
}

}  // namespace

void LoadAgxForRun(const std::string& path, int row, int route, int& status, AgxRunReading& run) {
  if (RowFits(path, row, route, status, run)) RunReader(path, row, route, status, run).read();
}

void LoadAgxTextForRun(std::string text, const std::string& path, int row, int route, int& status,
                       AgxRunReading& run) {
  if (RowFits(path, row, route, status, run)) RunReader(path, row, route, status, run).readText(std::move(text));
}

}  // namespace tolv10
