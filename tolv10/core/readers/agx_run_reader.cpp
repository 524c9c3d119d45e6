/*
 * Takes one AGX file, from disk or from a text, into the run's tables for one route row. Both
 * entry points check the row and route first; a RunReading then walks the scenario, loads the
 * row's two libraries if the file includes the route, judges the values and hands them to
 * StoreAgxScenarioForRun. The order matters, since the library names come from the scenario and
 * the conversion needs the loaded libraries. A refusal ends the reading with a message and a
 * nonzero status. ReadAgxScenarioForRun does the walk alone and returns its refusal without
 * showing it.
 */
#include "tolv10/core/readers/agx_run_reader.h"

#include <optional>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "tolv10/core/readers/agx_run_conversion.h"
#include "tolv10/core/readers/agx_run_rules.h"

namespace tolv10 {

namespace {

using plat::Icon;

// The first n characters, upper-cased.
std::string Head(const std::string& s, std::size_t n) { return plat::upper(s.substr(0, n)); }

int FaultNumber(const std::string& value) { return static_cast<int>(plat::val(value)); }

// The run's message for a fault of the walk: the messages of the reader's own rules, with the
// place where the reading stopped (the line, and the count or flag whose promise broke there)
// added to those of a keyword, a population code, a residue row code and a scenario type; for
// a file that breaks the layout (it ends early, text where a number is due, a number beyond
// the model), the walk's account of where.
AgxRunRefusal WalkFaultMessage(const agx::FaultInfo& f, const std::string& path, const std::string& disk) {
  // Shows as many characters of the faulty value as the expected keyword has, in upper case: where
  // DAYS is due, a line starting with dayz is reported as DAYZ.
  const auto qaCheck = [&](const char* word, std::size_t n) {
    const std::string text = std::string("QA check ") + word + " <> " + Head(f.value, n) + " in " + path + ".";
    return AgxRunRefusal{agx::withPlace(text, f, " Can't continue."), kAgxModuleTitle, Icon::Critical};
  };
  // A case that ends in break has no wording of its own for that section or item and falls through
  // to the general message after the switch.
  switch (f.kind) {
    case agx::Fault::NoStart:
      return {"Reached end of file without encountering START in " + path + ". Can't continue.", kAgxModuleTitle,
              Icon::Critical};
    case agx::Fault::Keyword:
      switch (f.section) {
        case agx::Section::SA: return qaCheck("SA", 2);
        case agx::Section::PA: return qaCheck("PA", 2);
        case agx::Section::Days: return qaCheck("DAYS", 4);
        case agx::Section::WeeksSA: return qaCheck("WEEKS.SA", 8);
        case agx::Section::Occexpos: return qaCheck("OCCEXPOS", 8);
        case agx::Section::Route:
          return {agx::withPlace("AGX File " + path + " does not have keyword 'ROUTE' in proper location.", f,
                                 " Can't continue."),
                  kAgxReadingTitle, Icon::Information};
        case agx::Section::Contact:
          return {agx::withPlace("In AGX file " + path + " the contact key word is missing or out of place.", f,
                                 " Version 7 and higher only. Can't continue."),
                  kAgxReadingTitle, Icon::Information};
        default: break;
      }
      break;
    case agx::Fault::PopulationCode:
      if (f.section == agx::Section::Oral)
        return {agx::withPlace("Population type mismatch in " + path + ". Can't continue.", f), kAgxModuleTitle,
                Icon::Critical};
      return {agx::withPlace("In AGX file " + path + " at ASSIGN." + std::to_string(f.contactSet) +
                                 " the population code for contact weeks is incorrect.",
                             f, " Can't use this AGX file until this is corrected. Can't continue."),
              kAgxReadingTitle, Icon::Information};
    case agx::Fault::RowCode:
      return {agx::withPlace("In file " + path + " at ASSIGN." + std::to_string(f.scenario) +
                                 " the row of residue values is not initiated properly.",
                             f),
              kAgxReadingTitle, Icon::Information};
    case agx::Fault::ScenarioType:
      return {agx::withPlace("In AGX file " + path + " residue scenario" + plat::strForm(f.scenario) + " of route" +
                                 plat::strForm(f.route) + " has the type" + plat::strForm(FaultNumber(f.value)) +
                                 " (3 or 4 only). Can't continue.",
                             f),
              kAgxReadingTitle, Icon::Information};
    case agx::Fault::Limit:
      // Above 1 (the walk stops right after it, before the sections it decides).
      if (f.item == "self-application probability")
        return UnsoundAgxValueRefusal(disk, "the probability " + f.value, "the self-application probability",
                                      "probabilities from 0 to 1");
      // The message names the schedule, so a frequency fault without a slot number goes to the
      // general message instead.
      if (f.item == "schedule frequency" && f.slot != 0)
        return {"In AGX file " + path + " the " +
                    (f.section == agx::Section::PA ? "professional-application" : "self-application") + " schedule" +
                    plat::strForm(f.slot) + " has" + plat::strForm(FaultNumber(f.value)) +
                    " applications per year (at most 52). Can't continue.",
                kAgxReadingTitle, Icon::Information};
      break;
    default: break;
  }
  return {"AGX file " + path + " cannot be read: " + f.describe() + ". Can't continue.", kAgxReadingTitle,
          Icon::Information};
}

// Reads one file for one row and is used once: the walk it owns keeps its place in the file, and
// the path and status are references to the caller's own.
class RunReading {
 public:
  RunReading(const std::string& path, int row, int route, int& status, AgxRunReading& run)
      : path_(path), row_(row), route_(route), status_(status), run_(run) {}

  void read() {
    const std::string resolved = plat::hasFolder(path_) ? path_ : run_.WorkingFolder + path_;
    if (!plat::fileExists(resolved) || !w_.open(resolved)) {
      run_.ui.msg("Can't find file " + resolved, "Warning", plat::Buttons::OK, Icon::None);
      status_ = 1;
      return;
    }
    readOpened(plat::resolveExisting(resolved).value_or(resolved));
  }
  // No file is looked for here, yet the path still matters: it names the text in messages, and its
  // folder is where libraries named without one are sought.
  void readText(std::string text) {
    w_.openText(std::move(text));
    readOpened(path_);
  }

 private:
  void refuse(const AgxRunRefusal& r) {
    run_.ui.msg(r.text, r.title, plat::Buttons::OK, r.icon);
    // A status that is already nonzero is kept, so an earlier code is not overwritten by 1.
    if (status_ == 0) status_ = 1;
  }

  // disk: the file as the disk spells it.
  void readOpened(const std::string& disk) {
    AgxRunScenario read;
    if (const std::optional<AgxRunRefusal> refused = ReadAgxScenarioForRun(w_, path_, disk, route_, read))
      return refuse(*refused);

    AgxRunRow row;
    row.path = path_;
    row.row = row_;
    row.route = route_;
    // Libraries are sought beside the AGX file when its path has a folder, and in the working
    // folder otherwise, the same place the file itself was sought.
    row.libraryFolder = plat::hasFolder(path_) ? plat::folderPart(path_) : run_.WorkingFolder;
    row.libraries = &run_.libraries;
    // A row beyond the set-up's list counts as having no EDF files, so the conversion then refuses
    // a residue library that names some.
    row.countedEdfFiles = static_cast<std::size_t>(row_) < run_.g_NEDFiles.size()
                              ? run_.g_NEDFiles[static_cast<std::size_t>(row_)]
                              : 0;
    // A route that the file leaves out loads no libraries; the conversion skips its route section
    // too, so nothing asks for them. A failed load returns without a message here, since the
    // loader has already shown one.
    if (read.scenario.RouteIncluded[static_cast<std::size_t>(route_)] != 0 && !loadLibraries(read.scenario, row))
      return;
    // The values are judged before the conversion, which uses many of them as indexes and loop
    // limits without a test of its own.
    if (const std::optional<AgxRunRefusal> refused = UnsoundAgxValue(read, route_, disk)) return refuse(*refused);
    if (const std::optional<AgxRunRefusal> refused = StoreAgxScenarioForRun(read, row, run_.tables)) refuse(*refused);
  }

  // The contact library, then the residue library, whose cumulative tables follow the
  // contact library's; false when a loader refused its file (it has shown its message).
  bool loadLibraries(const agx::AgxScenario& sc, AgxRunRow& row) {
    const agx::RouteExposure& route = sc.Routes[static_cast<std::size_t>(route_)];
    int cdfCount = 0, contactTables = 0, residueTables = 0, timeTagMode = -1;
    run_.loaders.LoadContactLibrary(RowLibraryPath(row.libraryFolder, route.ContactLibraryPath), row_, cdfCount,
                                    contactTables, status_, timeTagMode);
    // The status is the only sign of failure, so it must be 0 when the reading starts. A nonzero
    // value left by the caller would count as a refusal even after a good load, and the row would
    // not be stored.
    if (status_ != 0) return false;
    // The contact library has to be loaded first, because contactTables, set by that load, is
    // passed on here. row.edfCount is filled by this call and later compared with the set-up's
    // count.
    run_.loaders.LoadResidueLibrary(RowLibraryPath(row.libraryFolder, route.ResidueLibraryPath), row_, row.edfCount,
                                    residueTables, contactTables, status_);
    return status_ == 0;
  }

  const std::string& path_;
  int row_, route_;
  int& status_;
  AgxRunReading& run_;
  agx::Walk w_;
};

// The row indexes both the scenario tables and the library tables, so it has to lie within the
// smaller of the two. This runs before a RunReading is made, as its later steps use row and route
// as indexes without checking them again.
bool RowFits(const std::string& path, int row, int route, int& status, AgxRunReading& run) {
  if (row < 1 || row > run.tables.rowCount() || row > run.libraries.rows || route < 1 || route > 3) {
    run.ui.msg("Route row" + plat::strForm(row) + " (route" + plat::strForm(route) + ") of AGX file " + path +
                   " lies outside the run's scenario tables. Can't continue.",
               kAgxReadingTitle, plat::Buttons::OK, Icon::Information);
    status = 1;
    return false;
  }
  return true;
}

}  // namespace

std::optional<AgxRunRefusal> ReadAgxScenarioForRun(agx::Walk& w, const std::string& path, const std::string& disk,
                                                   int route, AgxRunScenario& read) {
  // The rules must be in place before the first line is read, as they govern how the walk judges
  // the file.
  w.setRules(RunWalkRules(route));
  std::vector<std::string> documentation;
  float version = 0;
  // The documentation is not kept, but it has to be read to reach the version line behind it.
  if (!w.readDocumentation(documentation) || !w.readVersion(version)) return WalkFaultMessage(w.fault(), path, disk);
  // A missing version number is refused before the comparison below, which would otherwise judge a
  // number the file does not give.
  if (w.versionNumberMissing())
    return AgxRunRefusal{agx::missingVersionNumberText(path, w.versionLine()) +
                             " (a run reads version 7 and later only). Can't continue.",
                         kAgxReadingTitle, Icon::Information};
  if (agx::effectiveVersion(version) < 7.0f)
    return AgxRunRefusal{"In AGX file " + path + " of version" + plat::strForm(version) +
                             " (a run reads version 7 and later only). Can't continue.",
                         kAgxReadingTitle, Icon::Information};
  if (!agx::readCurrentLayout(w, read.scenario)) return WalkFaultMessage(w.fault(), path, disk);
  // The walk knows which slots the file named and in what order. They are taken over here because
  // the conversion goes through the schedules by this list.
  read.namedSlots[kSelfSide] = w.namedSlots(agx::kSA);
  read.namedSlots[kProfessionalSide] = w.namedSlots(agx::kPA);
  return std::nullopt;
}

// Only contactCodesRoute depends on the route; the other five switches are the same for each
// reading of a run.
agx::Rules RunWalkRules(int route) {
  agx::Rules r;
  r.singleContactFlags = true;
  r.anyFrequency = true;
  r.uncheckedLines = true;
  r.contactCodesRoute = route;
  r.knownTypesOnly = true;
  r.closingItems = true;
  return r;
}

// Success is not reported by writing 0: status is left to the loaders and refusals, so the caller
// sets it to 0 beforehand.
void LoadAgxForRun(const std::string& path, int row, int route, int& status, AgxRunReading& run) {
  if (RowFits(path, row, route, status, run)) RunReading(path, row, route, status, run).read();
}

void LoadAgxTextForRun(std::string text, const std::string& path, int row, int route, int& status,
                       AgxRunReading& run) {
  if (RowFits(path, row, route, status, run)) RunReading(path, row, route, status, run).readText(std::move(text));
}

}  // namespace tolv10
