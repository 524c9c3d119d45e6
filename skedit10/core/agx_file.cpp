/*
 * Reads AGX scenario files into the editor's state, writes them back, and judges whether an
 * analysis would accept a scenario. ReadAGXScenario loads the text and ReadAGXText sends one
 * agx::Walk over it, either into the open scenario or, on append, through a scratch one that adds
 * a single route. Files below version 7 take a shared path in both cases, with OlderFile carrying
 * what the scenario has no field for until it is converted. The walk stops at its first fault,
 * which showFault turns into a message. status and error are written only on failure, so the
 * caller sets them to 0 beforehand.
 */
#include "skedit10/core/agx_file.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "common/core/agx/older.h"
#include "common/core/agx/run_rules.h"
#include "common/core/agx/walk.h"
#include "common/core/agx/writer.h"
#include "common/core/library/library.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "skedit10/core/unheld_values.h"

namespace skedit10 {
namespace {

using agx::Fault;
using agx::Section;

constexpr const char* kWarning = "Warning";

// The reader's message for the fault that stopped the walk.
void showFault(plat::Ui& ui, const EditorSession& session, const std::string& path,
               const agx::FaultInfo& f) {
  const std::string n = std::to_string(f.scenario);
  std::string text;
  // Keyword faults get their text by section. A section with no text of its own leaves the string
  // empty, and the general sentence at the end takes over.
  if (f.kind == Fault::Keyword) {
    switch (f.section) {
      case Section::SA: text = "File " + path + ": code SA is missing or out of place."; break;
      case Section::PA: text = "In file " + path + " code PA is missing or out of place."; break;
      case Section::Days: text = "File " + path + ": code DAYS is missing or out of place."; break;
      case Section::WeeksSA: text = "File " + path + ": code WEEKS.SA is missing or out of place."; break;
      case Section::WeeksPA: text = "File " + path + ": code WEEKS.PA is missing or out of place."; break;
      case Section::Occexpos: text = "In file " + path + " code OCCEXPOS is missing or out of place."; break;
      case Section::Route: text = "File " + path + ": ROUTE keyword missing or out of place."; break;
      case Section::Contact:
        text = "In file " + path + " the CONTACT array is missing or out of place (version 6.0 and higher).";
        break;
      case Section::Assign: text = "In file " + path + " code ASSIGN." + n + " is missing or out of place."; break;
      case Section::Oral: text = "In file " + path + " code ORAL is missing or out of place."; break;
      case Section::Cumdist: text = "In file " + path + " code CUMDIST is missing or out of place."; break;
      case Section::Apexpos: text = "In file " + path + " code APEXPOS is missing or out of place."; break;
      default: break;
    }
  } else if (f.kind == Fault::RowCode) {
    text = "In file " + path + " at ASSIGN." + n + " the row of residue values is not ititiated properly.";
  } else if (f.kind == Fault::PopulationCode && f.section == Section::Assign) {
    // Older files: the residue rows and the contact period block of a residue scenario.
    text = "In file " + path + " at ASSIGN." + n +
           (f.item == "population number" ? " the population code is incorrect."
                                          : " the population code for contact weeks is incorrect.");
  } else if (f.kind == Fault::PopulationCode && f.section == Section::Oral) {
    text = "In file " + path + " at ORAL the population code is incorrect.";
  } else if (f.kind == Fault::PopulationCode && f.section == Section::Contact) {
    // Route names are indexed from 1, so a fault that carries no valid route gives an empty name
    // instead of an index outside the range.
    const std::string route = f.route >= 1 && f.route <= agx::kRouteCount ? session.RouteNames[f.route] : "";
    text = "In file " + path + " the population code in contact set " + std::to_string(f.contactSet) +
           " of the " + route + " route is incorrect.";
  }
  // A fault without a text of its own, such as CannotOpen from ReadAGXScenario, is worded by
  // describe(); only the specific texts get the place added.
  if (text.empty()) text = "File " + path + " cannot be read: " + f.describe() + ".";
  else text = agx::withPlace(text, f);  // where the reading stopped
  ui.msg(text, kWarning);
}

// The professional-application probability the file gives, which the reading drops (the
// scenario holds 1 minus the self-application one in its place): the file walked once more
// up to it.  None when the walk does not get there.
std::optional<float> professionalProbabilityGiven(const std::string& text) {
  // The walk can only go forward, so everything ahead of the wanted number is read in file order
  // into variables that are then dropped. Leaving out one read would make the next take the wrong
  // line.
  agx::Walk w;
  w.openText(text);
  std::vector<std::string> lines;
  float version = 0, sa = 0, pa = 0;
  agx::Header header;
  std::array<int, agx::kRouteCount + 1> routes{}, contact{};
  std::array<int, agx::kPopulationCount + 1> populations{};
  int code = 0;
  agx::ApplicationScheduleSet set;
  if (!w.readDocumentation(lines) || !w.readVersion(version) || !w.readHeader(header)) return std::nullopt;
  // From version 7 a file has flags for each route; before that it has one route code and one
  // contact flag, for which contact[1] is merely a place to put it.
  const bool heading = w.version() >= 7 ? w.readRouteFlags(routes, contact)
                                        : w.readRouteCode(code) && w.readInteger(contact[1], "contact flag");
  // The self-application schedules follow only when their probability is not 0. With sa at 0 the
  // PA keyword comes next, and reading a schedule set there would fail on a good file.
  if (!heading || !w.readPopulations(populations) || !w.expectKeyword(Section::SA) ||
      !w.readSingle(sa, "self-application probability") || (sa != 0 && !w.readScheduleSet(set)) ||
      !w.expectKeyword(Section::PA) || !w.readSingle(pa, "professional-application probability"))
    return std::nullopt;
  return pa;
}

// Documentation lines of the file: more than the model holds is a fault of the walk.
bool readDocumentation(agx::Walk& w, std::vector<std::string>& lines) {
  // On too many lines the vector stays filled although the result is false, so readOpen can still
  // show the first kMaxDocLines of them. After true, the lines fit DocLines, which readAppend
  // relies on when it copies them without a further check.
  if (!w.readDocumentation(lines)) return false;
  if (static_cast<int>(lines.size()) > agx::kMaxDocLines)
    return w.failWith(Fault::Limit, "documentation lines", std::to_string(lines.size()));
  return true;
}

void showOlderVersionNotice(plat::Ui& ui) {
  ui.msg("Warning! This is an older AGX file format in which residue values were entered separately by "
         "age group and contact values may have been differentiated by application schedule. "
         "\n\r\n\rBe sure to check the current status of residue and contact values under 'Exposure "
         "Scenarios'.",
         "Loading AGX file", plat::Buttons::OK, plat::Icon::Information);
}

// The version line, judged: false (status 1, after the message) for 6.01.
bool judgeVersion(plat::Ui& ui, float versionRead) {
  // The refusal compares the number as the file gives it, before effectiveVersion() maps it. The
  // notice for files below 7 is only a message, and the reading goes on after it.
  if (agx::isRefusedVersion(versionRead)) {
    ui.msg("Sorry, this program no longer supports AGX version 6.01.  Can't continue.", "Reading AGX file",
           plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  if (agx::effectiveVersion(versionRead) < 7) showOlderVersionNotice(ui);
  return true;
}

// What an older file brings besides the scenario's own fields.
struct OlderFile {
  // The effective version, not the number as read; the branches on layout compare against this
  // one.
  float version = 0;
  int route = 0;                    // 1..3
  bool oral = false;                // route code 4: Dermal with its ORAL part
  // Indexed by agx::kSA and agx::kPA, each in the time units of the schedule set with the same
  // index, so convertPersistence must bring them to days before comparing.
  std::array<int, 3> periods{};     // maximum active exposure period of SA, PA
  // Filled only for versions from 0.21 to below 4, which carry their library records inside the
  // AGX file.
  std::vector<agx::TypedRecord> contactRecords, residueRecords;
  // Filled only below version 4. A type 7 record points into it by the number in its first
  // parameter.
  std::array<agx::OldCumulativeTable, agx::kMaxOldTables + 1> tables{};
};

// Maximum active exposure periods into the route's maximum persistence.  sa decides which
// period counts (the open scenario's probability); the time units are the file's.
void convertPersistence(plat::Ui& ui, float sa, const agx::AgxScenario& file, const OlderFile& of,
                        agx::RouteExposure& route) {
  // Time units 2 are weeks: 10 weeks give 70 days, and 60 weeks give 420, cut to 365. The product
  // is taken in long long so that a large period cannot overflow before the cut.
  auto days = [&](int set) {
    long long d = of.periods[set];
    if (file.ScheduleSets[set].TimeUnits == 2) d *= 7;
    return static_cast<int>(d > 365 ? 365 : d);
  };
  const int saDays = days(agx::kSA), paDays = days(agx::kPA);
  int value = 0;
  // With a probability of 1 only the self-application period counts, with 0 only the professional
  // one. In between both count and must agree in days: at 0.4, 7 days and 1 week both give 7 and
  // convert.
  if (sa == 1) {
    value = saDays;
  } else if (sa <= 0) {
    value = paDays;
  } else if (saDays == paDays) {
    value = saDays;
  } else {
    // At 0.4 with 30 and 14 days no single value is right, so the user is told and the residue
    // scenarios keep the persistence they have. This is no failure: the caller goes on reading.
    ui.msg("Warning! The variable(s) labeled 'Maximum Active Exposure Period' in the old AGX file cannot be "
           "converted to 'Maximum Period of Residue Persistence' in this AGX file because different values were "
           "used for Self-application (" + plat::strForm(saDays) + ") and Professional-application (" +
               plat::strForm(paDays) + "). You must update these variables on each of the" +
               plat::strForm(route.ResidueScenarioCount) + " residue scenarios.",
           "Converting older AGX file to new AGX file format", plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  for (int s = 1; s <= route.ResidueScenarioCount; ++s) route.ResidueScenarios[s].MaxPersistenceDays = value;
}

// The route section of an older file (after OCCEXPOS) into route and htm.  sa is the
// self-application probability that decides the persistence conversion.
bool readOlderRoute(plat::Ui& ui, const std::string& path, agx::Walk& w,
                    const std::array<int, agx::kPopulationCount + 1>& populations, float sa,
                    const agx::AgxScenario& file, OlderFile& of, agx::RouteExposure& route,
                    std::array<agx::HandToMouthEntry, agx::kPopulationCount + 1>& htm) {
  const float v = of.version;
  // Faults carry the section and route set here, and showFault words its message by them, so both
  // are set before the first read of the route.
  w.setSection(Section::Route);
  w.setRoute(of.route);
  // From version 4 the file names its two libraries by path; from 0.21 to below 4 it holds their
  // records; before 0.21 it has neither. The f on 0.21 matters: v is a float slightly below the
  // double 0.21, so a plain literal would send a version 0.21 file past its embedded records.
  if (v >= 4) {
    if (!w.readText(route.ContactLibraryPath, "contact library") ||
        !w.readText(route.ResidueLibraryPath, "residue library"))
      return false;
  } else if (v >= 0.21f) {
    if (!agx::readEmbeddedLibrary(w, agx::RecordColumn::Contact, of.contactRecords) ||
        !agx::readEmbeddedLibrary(w, agx::RecordColumn::Residue, of.residueRecords))
      return false;
  }
  if (v < 4 && !agx::readCumulativeSection(w, of.tables)) return false;
  if (!w.readResidueScenarioCount(route.ResidueScenarioCount)) return false;
  // The older layout keeps contact values inside the residue scenarios, so each pass gets the same
  // contact set 1 to put them in.
  for (int s = 1; s <= route.ResidueScenarioCount; ++s)
    if (!agx::readOlderResidueScenario(w, s, populations, route.ResidueScenarios[s], route.ContactSets[1]))
      return false;
  // Comes after the loop because it writes the persistence of the scenarios just read and needs
  // their count.
  convertPersistence(ui, sa, file, of, route);

  agx::ApplicatorSection a;
  if (!agx::readApplicatorSection(w, of.route, a)) return false;
  // The older file has one applicator contact index for the whole route, while the scenario holds
  // one for each period, so it is spread: index 12 over 3 periods sets entries 1 to 3 to 12. The
  // residue index below goes to each residue scenario likewise. An index of 0 changes nothing.
  if (a.ContactIndex != 0)
    for (int j = 1; j <= route.ContactSets[1].PeriodCount; ++j) route.ContactSets[1].ApplicatorContactIndex[j] = a.ContactIndex;
  if (a.ResidueIndex != 0)
    for (int s = 1; s <= route.ResidueScenarioCount; ++s) route.ResidueScenarios[s].ApplicatorResidueIndex = a.ResidueIndex;
  // Amounts have no field in the scenario, so they are reported and dropped; the reading goes on.
  if (a.ContactAmount > 0 || a.ResidueAmount > 0)
    ui.msg("Warning: In file " + path + " the values for Applicator Residue Amount (" + plat::strForm(a.ResidueAmount) +
               ") and/or Applicator Contact Amount (" + plat::strForm(a.ContactAmount) +
               ") cannot be transferred to the current AGX file format (versions 6.0 and later). Only Applicator "
               "Residue Indices and Applicator Contact Indices can now be used in an AGX file. Please convert the "
               "amounts to index-based values using distribution type 0 (constant) in the appropriate Residue and "
               "Contact libraries.",
           "Reading old-style AGX file", plat::Buttons::OK, plat::Icon::Exclamation);
  // The ORAL part is there only for route code 4. For the other codes the walk must not look for
  // it, and the section is complete here.
  return !of.oral || agx::readOlderHandToMouth(w, populations, htm);
}

// The embedded records of a converted file, written as a subset library: records in the
// file's order, types -1 and 0 as 0, type 7 tables numbered 1, 2, ... over the file.
bool writeConvertedLibrary(const std::string& target, int kind, const std::vector<agx::TypedRecord>& records,
                           const std::array<agx::OldCumulativeTable, agx::kMaxOldTables + 1>& tables) {
  library::LibraryWriter out;
  out.keyword(kind, library::kSubsetFile);
  // Tables are numbered anew in the order of the records that use them: if the first type 7 record
  // points to old table 5 and the next to table 2, they become tables 1 and 2. Two records that
  // share an old table each get their own copy.
  int tableNumber = 0;
  for (const agx::TypedRecord& r : records) {
    library::RecordLine line;
    line.number = r.index;
    line.type = r.type == -1 ? 0 : r.type;
    line.param = r.param;
    line.fileName = r.fileName;
    line.description = r.text;
    if (r.type == 7) {
      // The table number is stored as a float among the parameters, so it is rounded to an index.
      // The record's parameters are then replaced by the new number and the pair count, with the
      // pairs written along with the record.
      const agx::OldCumulativeTable& t = tables[plat::roundHalfEven(r.param[1])];
      line.param = {0, static_cast<float>(++tableNumber), static_cast<float>(t.PairCount), 0};
      for (int j = 1; j <= t.PairCount; ++j) line.pairs.push_back({t.Cumulative[j], t.Amount[j]});
    }
    out.record(line);
  }
  return out.saveTo(target);
}

// Below version 4: the embedded libraries become TempCon<r>.SCN and TempRes<r>.SRS in the
// working folder, and the route points at them.  False (status 1) after a message when one
// cannot be written.
bool writeConvertedLibraries(EditorState& st, plat::Ui& ui, const std::string& path, const OlderFile& of,
                             agx::RouteExposure& route) {
  // The separator is stored back into the session, because the file names below are joined
  // straight onto the folder.
  st.Session.WorkingFolder = plat::withSeparator(st.Session.WorkingFolder);
  const std::string r = std::to_string(of.route);
  // The route number is part of the name, so the converted libraries of an appended route do not
  // replace those of another route: route 2 gives TempCon2.SCN and TempRes2.SRS.
  const std::string contact = st.Session.WorkingFolder + "TempCon" + r + ".SCN";
  const std::string residue = st.Session.WorkingFolder + "TempRes" + r + ".SRS";
  for (const auto& [target, kind, records] :
       {std::tuple{contact, library::kContact, &of.contactRecords},
        std::tuple{residue, library::kResidue, &of.residueRecords}}) {
    if (!writeConvertedLibrary(target, kind, *records, of.tables)) {
      ui.msg(plat::withWriteFailure("The libraries of the older AGX file " + path + " cannot be converted: the file " +
                                    target + " cannot be written."),
             kWarning, plat::Buttons::OK, plat::Icon::Exclamation);
      return false;
    }
  }
  // The route gets its paths only after both files are written. If the second one fails, the first
  // stays on disk but the route does not point at it.
  route.ContactLibraryPath = contact;
  route.ResidueLibraryPath = residue;
  return true;
}

// The embedded records of a converted file into the loaded route library, row by row.
void loadEmbeddedRecords(const std::vector<agx::TypedRecord>& records, LoadedRouteLibrary& lib) {
  // Starts from an empty library, so no row or index of the one loaded before remains.
  lib = LoadedRouteLibrary{};
  lib.sizeRows(static_cast<int>(records.size()));
  for (std::size_t i = 0; i < records.size(); ++i) {
    const agx::TypedRecord& r = records[i];
    const int row = static_cast<int>(i) + 1;
    lib.LoadedIndex[row] = r.index;
    // The type is kept as the file gives it, -1 included, whereas writeConvertedLibrary writes -1
    // as 0.
    lib.LoadedType[row] = r.type;
    lib.LoadedParam[row] = r.param;
    lib.LoadedFileName[row] = r.fileName;
    lib.LoadedDescription[row] = r.text;
    // Rows count from 1, so 0 in RowOfIndex can mean that no record has the number. If a number
    // comes twice, both rows are kept and the later one is found by index.
    lib.RowOfIndex[r.index] = row;
    if (r.index > lib.HighestLoadedIndex) lib.HighestLoadedIndex = r.index;
  }
  lib.LoadedCount = static_cast<int>(records.size());
}

// After a successful conversion: the embedded libraries and old tables into the editor's
// working tables, the current route.
void keepConversion(EditorState& st, const OlderFile& of) {
  // Files from version 4 on name their libraries by path, so the loaded tables are left alone for
  // them; below 0.21 there are old tables but no embedded records. The current route changes for
  // every older file.
  if (of.version < 4) {
    st.OldCumulativeTables = of.tables;
    if (of.version >= 0.21f) {
      loadEmbeddedRecords(of.contactRecords, st.Libraries.Contact);
      loadEmbeddedRecords(of.residueRecords, st.Libraries.Residue);
    }
  }
  st.Session.CurrentRoute = of.route;
}

// The rest of an older file on Open, after its version line.
bool readOlderOpen(EditorState& st, plat::Ui& ui, const std::string& path, agx::Walk& w, OlderFile& of) {
  agx::AgxScenario& sc = st.Scenario;
  agx::Header h;
  int code = 0;
  if (!w.readHeader(h) || !w.readRouteCode(code)) return false;
  sc.LastSaved = h.LastSaved;
  sc.TreatmentName = h.TreatmentName;
  sc.HouseholdPercent = h.HouseholdPercent;
  // Code 4 is not a route of its own: it is stored as route 2, and the oral flag makes
  // readOlderRoute expect the hand-to-mouth part at the end.
  of.route = code == 4 ? 2 : code;
  of.oral = code == 4;
  sc.RouteIncluded = {};
  sc.RouteIncluded[of.route] = 1;
  if (!w.readInteger(sc.ContactNormalized[of.route], "contact flag") || !w.readPopulations(sc.PopulationIncluded) ||
      !agx::readApplicationSections(w, sc, &of.periods) || !agx::readWeekSections(w, sc))
    return false;
  agx::RouteExposure& route = sc.Routes[of.route];
  // On Open the probability is the one just read from this file, so the application sections must
  // have been read before this call. On append the open scenario's is passed instead.
  if (!readOlderRoute(ui, path, w, sc.PopulationIncluded, sc.SelfApplicationProbability, sc, of, route,
                      sc.HandToMouth))
    return false;
  if (of.version >= 5 && !w.readClosing(sc.ChemicalName, sc.Comment)) return false;
  // The conversion comes last, so library files are written into the working folder only when the
  // whole AGX file has been read without a fault.
  return of.version >= 4 || writeConvertedLibraries(st, ui, path, of, route);
}

// Fills the open scenario directly as the walk goes, so after a failure it holds whatever was read
// up to the fault. readAppend, by contrast, works on a scratch copy.
void readOpen(EditorState& st, plat::Ui& ui, const std::string& path, agx::Walk& w, int& status,
              std::vector<std::string>* unheld) {
  agx::AgxScenario& sc = st.Scenario;
  std::vector<std::string> lines;
  // The result is kept aside so that the lines read so far are stored even when the documentation
  // section failed; the loop's limit is needed because that failure may be one of too many lines.
  const bool docsRead = readDocumentation(w, lines);
  for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(agx::kMaxDocLines); ++i)
    sc.DocLines[i + 1] = lines[i];
  float versionRead = 0;
  if (!docsRead || !w.readVersion(versionRead)) {
    showFault(ui, st.Session, path, w.fault());
    status = 1;
    return;
  }
  if (!judgeVersion(ui, versionRead)) {
    status = 1;
    return;
  }
  sc.VersionRead = agx::effectiveVersion(versionRead);
  OlderFile of;
  of.version = sc.VersionRead;
  // From version 7 the shared reader fills the scenario alone; below that, the older path also
  // fills OlderFile, whose contents keepConversion moves into the editor only after success.
  if (sc.VersionRead >= 7 ? agx::readCurrentLayout(w, sc) : readOlderOpen(st, ui, path, w, of)) {
    if (sc.VersionRead < 7) keepConversion(st, of);
    agx::RunReading read{sc, {}};
    for (int set : {agx::kSA, agx::kPA}) read.namedSlots[set] = w.namedSlots(set);
    // A refusal is only told to the user: status is not touched and the file stays open, so that
    // the scenario can be corrected in the editor.
    if (const std::string refusal = RunRefusalOf(read, st.Session); !refusal.empty())
      ui.msg(RunRefusalAtOpenMessage(path, refusal, st.Session.LineBreak), kRunRefusalAtOpenTitle, plat::Buttons::OK,
             plat::Icon::Exclamation);
    // The search for values the scenario could not hold is made only when the caller passed a
    // list. It needs facts that are gone from the scenario itself: the count of lines, the named
    // slots and the professional probability, for which the text is walked again.
    if (unheld) {
      ReadLayout layout;
      layout.DocLinesRead = static_cast<int>(lines.size());
      for (int set : {agx::kSA, agx::kPA}) layout.NamedSlots[set] = w.namedSlots(set);
      layout.ProfessionalProbability = professionalProbabilityGiven(w.reader().text());
      *unheld = FindUnheldValues(sc, st.Session, layout);
    }
    return;
  }
  // A failed conversion of the libraries also ends here, but it has shown its own message and the
  // walk has no fault, so a second message is held back.
  if (w.failed()) showFault(ui, st.Session, path, w.fault());
  status = 1;
}

void readAppend(EditorState& st, plat::Ui& ui, const std::string& path, agx::Walk& w, int& status,
                std::vector<std::string>* unheld) {
  agx::AgxScenario& open = st.Scenario;
  // Ends the append with a status and shows a message only if the walk itself failed. When the
  // libraries could not be written, the message has already been shown.
  auto stop = [&](int code) {
    if (w.failed()) showFault(ui, st.Session, path, w.fault());
    status = code;
  };
  std::vector<std::string> lines;
  float versionRead = 0;
  if (!readDocumentation(w, lines) || !w.readVersion(versionRead)) return stop(1);
  if (!judgeVersion(ui, versionRead)) {
    status = 1;
    return;
  }
  OlderFile of;
  of.version = agx::effectiveVersion(versionRead);
  agx::Header dropped;
  if (!w.readHeader(dropped)) return stop(1);
  // This comes after the header, so a damaged header gives status 1, while a readable file that is
  // simply of the wrong kind gives 3. The same 3 is used below for a route already present.
  if (of.version >= 7) {
    ui.msg("AGX file " + path +
               " is not a pre-version 7 file that could only contain a single exposure route. This file "
               "cannot be appended to the current AGX file.",
           "Appending AGX File", plat::Buttons::OK, plat::Icon::Information);
    status = 3;
    return;
  }
  int code = 0;
  if (!w.readRouteCode(code)) return stop(1);
  of.route = code == 4 ? 2 : code;
  of.oral = code == 4;
  const int r = of.route;
  // Each route has one place in the scenario, so appending one already included would replace it.
  // Code 4 counts as route 2 here, so it is refused too when route 2 is present.
  if (open.RouteIncluded[r] != 0) {
    ui.msg("The exposure route (" + st.Session.RouteNames[r] + ") in the AGX file to be appended (" + path +
               ") is the same as the exposure route in the current AGX file. This AGX file cannot be appended.",
           "Appending AGX file", plat::Buttons::OK, plat::Icon::Information);
    status = 3;
    return;
  }
  // The appended route goes into a scratch scenario first; the open scenario changes only
  // when the whole file has been read (and its libraries converted).
  agx::AgxScenario scratch;
  if (!w.readInteger(scratch.ContactNormalized[r], "contact flag") ||
      !w.readPopulations(scratch.PopulationIncluded))
    return stop(1);
  // The whole arrays are compared, so a single differing age group stops the append. The scenario
  // has one set of groups for all its routes, and the rows of the older file are read by it.
  if (scratch.PopulationIncluded != open.PopulationIncluded) {
    ui.msg("The age groups included in the appended file do not match the age groups included in the master "
           "file. Can't append this AGX file.",
           "Appending AGX file", plat::Buttons::OK, plat::Icon::Information);
    status = 1;
    return;
  }
  // Application sections are read by the file's own probability and dropped; the week
  // tables are passed over.
  if (!agx::readApplicationSections(w, scratch, &of.periods) || !w.skipToKeyword(Section::Occexpos)) return stop(1);
  agx::RouteExposure& route = scratch.Routes[r];
  // The open scenario's probability is used because it is the one that stays: if it is 1, the
  // file's self-application period becomes the persistence, even where the file's own probability
  // is 0. The populations are known to be equal by now.
  if (!readOlderRoute(ui, path, w, open.PopulationIncluded, open.SelfApplicationProbability, scratch, of, route,
                      scratch.HandToMouth))
    return stop(1);
  // The closing lines replace the open scenario's where the file has them.
  std::string chemical, comment;
  // These tell a line that was read, even a blank one, from a line the file does not have; only a
  // line that was read replaces the open scenario's text.
  bool chemicalRead = false, commentRead = false;
  if (of.version >= 5) {
    w.setSection(Section::Closing);
    if (!w.atEnd() && !(chemicalRead = w.readLine(chemical, "chemical name"))) return stop(1);
    if (!w.atEnd() && !(commentRead = w.readLine(comment, "comment"))) return stop(1);
  }
  // The last step that can fail. It also points the scratch route at the new library files, so it
  // must come before the route is copied into the open scenario.
  if (of.version < 4 && !writeConvertedLibraries(st, ui, path, of, route)) return stop(1);

  for (std::size_t i = 0; i < lines.size(); ++i) open.DocLines[i + 1] = lines[i];
  open.VersionRead = of.version;
  open.RouteIncluded[r] = 1;
  open.ContactNormalized[r] = scratch.ContactNormalized[r];
  open.Routes[r] = route;
  // Hand-to-mouth values belong to route 2, so appending another route must not replace those the
  // open scenario has.
  if (r == 2) open.HandToMouth = scratch.HandToMouth;
  if (chemicalRead) open.ChemicalName = chemical;
  if (commentRead) open.Comment = comment;
  keepConversion(st, of);
  // Only the appended route is searched, since the others were not read from this file.
  if (unheld) *unheld = FindUnheldRouteValues(open, st.Session, r);
}

}  // namespace

// An append of 0 opens the file and any other value appends it. unheld may be null when the caller
// does not want the list of values the scenario could not hold.
void ReadAGXScenario(EditorState& st, plat::Ui& ui, const std::string& path, int append, int& status,
                     std::vector<std::string>* unheld) {
  if (!plat::fileExists(path)) {
    ui.msg("Can't find file " + path, kWarning);
    status = 1;
    return;
  }
  std::string text;
  if (!plat::readTextFile(path, text)) {
    // There is no walk yet that could report a fault, so one is made by hand to get the same
    // wording as the other read failures.
    agx::FaultInfo f;
    f.kind = Fault::CannotOpen;
    showFault(ui, st.Session, path, f);
    status = 1;
    return;
  }
  ReadAGXText(st, ui, path, std::move(text), append, status, unheld);
}

void ReadAGXText(EditorState& st, plat::Ui& ui, const std::string& path, std::string text, int append, int& status,
                 std::vector<std::string>* unheld) {
  if (unheld) unheld->clear();
  // If an open fails before its version line is reached, the version of the previous file must not
  // remain.
  if (append == 0) st.Scenario.VersionRead = 0;
  agx::Walk w;
  w.openText(std::move(text));
  if (append == 0) readOpen(st, ui, path, w, status, unheld);
  else readAppend(st, ui, path, w, status, unheld);
}

// Gives the first reason found, or an empty string when there is none. Checks run from the
// schedules, through the parts shared by all routes, to each included route, so correcting one
// reason may bring up the next.
std::string RunRefusalOf(const agx::RunReading& read, const EditorSession& s) {
  const agx::AgxScenario& back = read.scenario;
  // A side with a share of the applications and no schedule: an analysis has none to draw.
  const float sa = back.SelfApplicationProbability;
  // A side needs a schedule when it has a share of the applications: a probability of 0.3 needs
  // both sides, 1 only self-application, 0 only professional application.
  for (int set : {agx::kSA, agx::kPA})
    if ((set == agx::kSA ? sa > 0 : sa < 1) && back.ScheduleSets[set].ScheduleCount == 0)
      return std::string("The scenario gives ") +
             (set == agx::kSA ? "self-application a probability of" : "professional application a probability of") +
             plat::strForm((set == agx::kSA ? sa : agx::ProfessionalProbability(sa)) * 100.0f) +
             " % and no schedule: an analysis has no schedule to draw for it. Use the 'Application Schedules' menu "
             "item to give it one.";
  // Route 0: the parts of the file every route reads; then each route the file holds.
  for (int r = 0; r <= agx::kRouteCount; ++r) {
    if (r != 0 && back.RouteIncluded[r] == 0) continue;
    // Values outside their range are looked for before broken rules, for the shared part and for
    // each route alike.
    if (const std::optional<agx::UnsoundValue> v = agx::FindUnsoundValue(read, r))
      return "The scenario holds " + v->fault + " as " + v->field + ", where only " + v->range + " can stand.";
    if (const std::optional<agx::RunBreach> b = agx::FindRunBreach(read, r))
      return "In the scenario, " + b->place() + ", " + b->value + ": " + b->rule;
    // The checks below concern libraries and residue scenarios, which pass 0 does not have.
    if (r == 0) continue;
    const agx::RouteExposure& route = back.Routes[r];
    // An analysis loads the route's two libraries by the names the file gives.
    for (const auto& [name, kind] : {std::pair{&route.ContactLibraryPath, "contact"},
                                     std::pair{&route.ResidueLibraryPath, "residue"}})
      if (plat::trim(*name).empty())
        return "In the scenario, route" + plat::strForm(r) + " (" + s.RouteNames[r] + "), the " + kind +
               " function library has no file name: an analysis loads the route's " + kind +
               " library by that name. Use the 'Exposure Scenarios' menu item to load one for the route.";
    // A record number below 0, which no library holds (0 stands for no record).
    if (const std::optional<agx::RecordBeyond> b = agx::FirstRecordBeyond(back, r, std::numeric_limits<int>::max(),
                                                                          std::numeric_limits<int>::max()))
      return "In the scenario, route" + plat::strForm(r) + " (" + s.RouteNames[r] + "), the " + b->item + " " +
             std::to_string(b->record) + ": a record number is 0 (no record) or the number of a record of the " +
             "route's " + (b->contact ? "contact" : "residue") + " library, which numbers its records from 1.";
    // What an analysis reads of a residue scenario by days before it judges any value: at
    // least one day column.
    for (int k = 1; k <= std::min(route.ResidueScenarioCount, agx::kMaxResidueScenarios); ++k) {
      // The loop is cut at kMaxResidueScenarios because this function also judges scenarios whose
      // stored count has not been corrected; k stays within the array in any case.
      const agx::ResidueScenario& rs = route.ResidueScenarios[k];
      if (rs.ScenarioType == agx::kTypeResidueIndices && rs.DayEntryCount < 1)
        return "In the scenario, route" + plat::strForm(r) + " (" + s.RouteNames[r] + "), residue scenario" +
               plat::strForm(k) + ", residue indices by days without a day column: an analysis finds no residue "
               "index for any day of it.";
    }
  }
  return "";
}

// Complements RunRefusalOf, which knows nothing of the libraries' contents: here the record
// numbers of one route are compared with the rows loaded. A null pointer means that library is not
// loaded. The result is a sentence on the first record not held, or an empty string.
std::string RecordBeyondRouteLibraries(const agx::AgxScenario& sc, int route, const LoadedRouteLibrary* contact,
                                       const LoadedRouteLibrary* residue, const EditorSession& s) {
  // A library not loaded is not judged; record 0 stands for no record, and a number below 0
  // is RunRefusalOf's.
  const auto held = [&](bool isContact, int record) {
    const LoadedRouteLibrary* lib = isContact ? contact : residue;
    if (!lib || record <= 0) return true;
    // Both limits come before the lookup, so RowOfIndex is not read at a number beyond the loaded
    // records.
    if (record > lib->HighestLoadedIndex || record > kMaxLoadedRecords) return false;
    return lib->RowOfIndex[static_cast<std::size_t>(record)] > 0;
  };
  const std::optional<agx::RecordBeyond> b = agx::FirstRecordNotHeld(sc, route, held);
  if (!b) return "";
  const agx::RouteExposure& r = sc.Routes[route];
  // The pointer cannot be null here: held() answers true for a library that is not loaded, so a
  // finding can only name a loaded one.
  const LoadedRouteLibrary& lib = b->contact ? *contact : *residue;
  const char* kind = b->contact ? "contact" : "residue";
  const std::string& path = b->contact ? r.ContactLibraryPath : r.ResidueLibraryPath;
  const std::string where = "In the scenario, route" + plat::strForm(route) + " (" + s.RouteNames[route] + "), the " +
                            b->item + " " + std::to_string(b->record) + ": ";
  // Two cases with different advice: in a library whose highest record is 40, record 45 lies
  // beyond the end, while a missing record 12 is a gap below it.
  if (b->record > lib.HighestLoadedIndex)
    return where + "the route's " + kind + " library " + path + " holds records up to" +
           plat::strForm(lib.HighestLoadedIndex) +
           ", and an analysis refuses a record number beyond the highest record of its libraries.";
  // A record the library manager's Delete emptied: a run would take it as no record and give 0.
  return where + "the route's " + kind + " library " + path + " holds no record" + plat::strForm(b->record) +
         " (a record deleted from the library), and an analysis refuses a record number that its library does not "
         "hold.";
}

// inLibrary chooses the closing advice: for a record the library does not hold, either the number
// or the library can be corrected, and nothing is said about saving.
std::string RunRefusalAtOpenMessage(const std::string& path, const std::string& refusal, const std::string& lineBreak,
                                    bool inLibrary) {
  return "File " + path + " holds what an analysis (Tolvane) refuses:" + lineBreak + lineBreak + refusal + lineBreak +
         lineBreak +
         (inLibrary ? "The file opens as it stands. Correct the record number or the library before an analysis."
                    : "The file opens as it stands. Correct it before an analysis; a save refuses it until then.");
}

// error becomes 2 for a scenario that cannot be written, after a message, and 1 when the file
// cannot be written, without a message here, so that telling the user is left to the caller.
void WriteAGXScenario(EditorState& st, plat::Ui& ui, const std::string& path, int& error) {
  const agx::AgxScenario& sc = st.Scenario;
  // Checked before the file is touched, so a scenario that cannot be saved leaves an existing file
  // as it was.
  const agx::Unwritable u = agx::findUnwritable(sc);
  if (u.kind != agx::Unwritable::Kind::None) {
    // Not every finding belongs to a route. The name is then empty, and the general text below
    // leaves out its route part.
    const std::string route = u.route >= 1 && u.route <= agx::kRouteCount ? st.Session.RouteNames[u.route] : "";
    std::string text = "Can't save the AGX file: ";
    switch (u.kind) {
      case agx::Unwritable::Kind::ScenarioType:
        text += "residue scenario ASSIGN." + std::to_string(u.scenario) + " of the " + route +
                " route has the scenario type" + plat::strForm(u.scenarioType) +
                ". Only types 3 (residue indices) and 4 (degradation functions) can be saved; choose one "
                "under 'Exposure Scenarios'.";
        break;
      case agx::Unwritable::Kind::StartLine:
        // Such a line would be taken for the end mark on the next reading, and the documentation
        // lines after it would be read as the version and header.
        text += "the " + u.field + " reads START, which ends the documentation. Change this line.";
        break;
      case agx::Unwritable::Kind::LineBreak:
        text += "the " + u.field + " holds a line break.";
        break;
      case agx::Unwritable::Kind::Quote:
        text += "the " + u.field + " path of the " + route + " route holds a double quote.";
        break;
      default:
        text += "the " + u.field + (route.empty() ? "" : " of the " + route + " route") +
                (u.scenario != 0 ? " (ASSIGN." + std::to_string(u.scenario) + ")" : "") +
                " is beyond the limits of the file format.";
        break;
    }
    ui.msg(text, kWarning, plat::Buttons::OK, plat::Icon::Exclamation);
    error = 2;
    return;
  }
  // Done before the settings are built, since they take the folder from the session.
  st.Session.WorkingFolder = plat::withSeparator(st.Session.WorkingFolder);
  agx::WriteSettings settings{st.Session.VersionText, st.Session.WorkingFolder, agx::stampNow()};
  // The whole text is put together first and then written in one atomic step, so a failed write
  // does not leave a half-written scenario behind.
  if (!plat::writeFileAtomic(path, agx::scenarioText(sc, settings))) {
    error = 1;
    return;
  }
  // Taken from the file just written, and only after success, so a failed save keeps the date
  // shown before.
  st.Session.FileDateText = plat::fileDateText(path);
}

}  // namespace skedit10
