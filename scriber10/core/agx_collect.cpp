/*
 * Collects the names of distribution files that a scenario file leads to, by walking that file
 * once from front to back. The collector reads each section in file order, mostly just to get past
 * it, and on the way either opens the libraries a route names or takes names from records embedded
 * in the scenario. Names of the wanted kind go through one shared routine that drops duplicates
 * and enforces the limit. Status codes run back up the calls: 0 means go on, anything else means a
 * message has been shown and the walk stops.
 */
#include "scriber10/core/agx_collect.h"

#include <array>
#include <memory>
#include <vector>

#include "common/core/agx/older.h"
#include "common/core/agx/walk.h"
#include "common/core/library/library.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"

namespace scriber10 {

using plat::Buttons;
using plat::Icon;

namespace {

// The name (upper case) ends with the kind asked for.
bool ofTheKind(const ScriberState& s, const std::string& name) {
  // The comparison is case-sensitive, so the caller has to upper-case the name first. With kind
  // "RDF", "A.RDF" is compared from position 2; a name shorter than the kind is refused before the
  // subtraction could wrap.
  const std::string& kind = s.DistributionKind;
  return name.size() >= kind.size() && name.compare(name.size() - kind.size(), kind.size(), kind) == 0;
}

// Adds the name unless the list holds it; false when it would be name 1001.
bool addName(ScriberState& s, std::string name) {
  // The list counts from 1 and slot 0 stays unused. Looking for a duplicate comes before the
  // limit, so a repeated name still succeeds when the list is full.
  for (int i = 1; i <= s.DocFileCount && i < static_cast<int>(s.DocFileList.size()); ++i)
    if (s.DocFileList[static_cast<std::size_t>(i)] == name) return true;
  if (s.DocFileCount >= kMaxCollectedNames) return false;
  ++s.DocFileCount;
  // Makes sure the new subscript exists: with a list of one element and the count just raised to
  // 1, the size becomes 2.
  if (static_cast<int>(s.DocFileList.size()) <= s.DocFileCount)
    s.DocFileList.resize(static_cast<std::size_t>(s.DocFileCount) + 1);
  s.DocFileList[static_cast<std::size_t>(s.DocFileCount)] = std::move(name);
  return true;
}

}  // namespace

bool gatherName(ScriberState& s, std::string name) {
  name = plat::upper(name);
  // A name of another kind also gives true: it is passed over, and only a full list counts as
  // failure. The left operand is finished before the name is moved from.
  return !ofTheKind(s, name) || addName(s, std::move(name));
}

// ---------------------------------------------------------------------------------
// Libraries.

int ReadLibraryDistributionFiles(const std::string& agxPath, std::string& libraryName, ScriberState& s,
                                 plat::Ui& ui) {
  // Any code other than kCdfInAgx is treated as a request for the residue library.
  const bool contact = s.FileTypeCode == kCdfInAgx;
  if (!plat::hasFolder(libraryName)) libraryName = plat::folderPart(agxPath) + libraryName;
  const auto path = plat::resolveExisting(libraryName);
  if (!path || !plat::fileExists(*path)) {
    ui.msg(std::string("Can't find ") + (contact ? "Contact Library" : "Residue Library") + " file = " + libraryName +
               " in this AGX file.  ",
           "Scriber10");
    return 1;
  }
  library::WalkOptions options;
  options.kind = contact ? library::kContact : library::kResidue;
  // A contact library is searched under all keywords, a residue library only under the master-file
  // and subset-file ones.
  options.keywords = contact ? library::kAllKeywords
                             : library::keywordBit(library::kMasterFile) | library::keywordBit(library::kSubsetFile);
  options.negativeNumbersPass = true;
  options.maxTables = 1 << 30;  // the records' tables are not kept
  library::LibraryWalk walk(options);
  // Shared ending for a file that will not open, a record that will not read and a name beyond the
  // limit, so all three show the same message.
  auto invalid = [&] {
    ui.msg(std::string(contact ? "Contact" : "Residue") + "  file " + libraryName +
               " has invalid records.  Open this file in the Library Manager to further diagnose this problem.",
           "Reading Library File", Buttons::OK, Icon::Information);
    return 1;
  };
  if (!walk.open(*path)) return invalid();
  // Finding no keyword has two meanings: the reading failed, which is reported, or the library
  // holds nothing of the wanted sort, which is a normal empty result.
  if (walk.readToKeyword() == library::kNoKeyword) return walk.failed() ? invalid() : 0;
  const std::string folder = plat::folderPart(libraryName);
  library::RecordLine r;
  while (!walk.atEnd()) {
    if (!walk.readRecord(r)) return invalid();
    // Only type 6 records are taken as naming a file; the others are read just to reach the next
    // one.
    if (r.type != 6) continue;
    // The name upper case, the library's folder (as written) in front of a bare one.
    std::string name = plat::upper(r.fileName);
    if (!ofTheKind(s, name)) continue;
    // The folder goes in front after upper-casing, so it keeps its own spelling: "a.rdf" from a
    // library in "Lib\" is listed as "Lib\A.RDF". Going through gatherName instead would
    // upper-case the folder too.
    if (!plat::hasFolder(name)) name = folder + name;
    if (!addName(s, std::move(name))) return invalid();
  }
  return 0;
}

// ---------------------------------------------------------------------------------
// AGX files.

namespace {

// One walk over one scenario file. The reader w_ moves forward only through the calls made here,
// so every section must be consumed in its place, even when nothing in it is kept; leaving one out
// would make the next call read the wrong items. Each step that returns int gives 0 to continue or
// 1 after its message.
class AgxCollector {
 public:
  // path: as the messages name it; file: the file found for it.
  AgxCollector(ScriberState& s, plat::Ui& ui, std::string path, std::string file)
      : s_(s), ui_(ui), path_(std::move(path)), file_(std::move(file)) {}

  int run() {
    if (!w_.open(file_)) return warn("Can't find file " + path_);
    std::vector<std::string> documentation;
    if (!w_.readDocumentation(documentation)) return walkFault();
    float versionRead = 0;
    if (!w_.readVersion(versionRead)) return walkFault();
    // The refusal comes before the header and route data are read, so nothing is interpreted under
    // a layout that is not supported.
    if (agx::isRefusedVersion(versionRead)) {
      ui_.msg("Sorry, this program no longer supports AGX version 6.01.  Can't continue.", "Reading AGX file",
              Buttons::OK, Icon::Information);
      return 1;
    }
    v_ = w_.version();  // 6.04 walks as 7
    agx::Header header;
    if (!w_.readHeader(header)) return walkFault();
    // One element more than the number of routes, so that route numbers serve directly as
    // subscripts.
    std::array<int, agx::kRouteCount + 1> routes{}, contactFlags{};
    int routeCode = 0;
    // From version 7 there is a flag for each route; before that the file holds a single route
    // code, and its contact flag is read only to move past it.
    if (v_ >= 7.0f) {
      if (!w_.readRouteFlags(routes, contactFlags)) return walkFault();
    } else {
      int skipped = 0;
      if (!w_.readRouteCode(routeCode) || !w_.readInteger(skipped, "contact flag")) return walkFault();
    }
    // The later contact, hand-to-mouth and ORAL readings depend on these population flags to know
    // which rows to expect.
    if (!w_.readPopulations(populations_)) return walkFault();
    // Filled only because the readers need somewhere to put the values; nothing is taken from it
    // afterwards.
    agx::AgxScenario scenario;
    if (!agx::readApplicationSections(w_, scenario) || !agx::readWeekSections(w_, scenario)) return walkFault();

    // Past OCCEXPOS: the list starts afresh.
    s_.DocFileList.assign(kMaxCollectedNames + 1, std::string());
    s_.DocFileCount = 0;
    if (v_ >= 7.0f) {
      for (int r = 1; r <= agx::kRouteCount; ++r)
        if (routes[r] != 0)
          if (int st = currentRoute(r); st != 0) return st;
    } else {
      // Code 4 is walked as route 2 with an ORAL section at the end, while code 2 is walked as
      // route 2 without one.
      const bool oral = routeCode == 4;
      if (int st = olderRoute(oral ? 2 : routeCode, oral); st != 0) return st;
    }
    // A line refused after its last item was read (a row of no items), or a line of commas
    // alone read on as two that did not read right.
    return w_.finishReading() ? 0 : walkFault();
  }

 private:
  // Returns 1 so that a caller can show the message and stop in a single return statement.
  int warn(const std::string& text) {
    ui_.msg(text, "Warning");
    return 1;
  }

  // The message of the walk's fault.
  int walkFault() {
    const agx::FaultInfo& f = w_.fault();
    const std::string& p = path_;
    const std::string set = std::to_string(f.scenario);
    // A keyword or code out of place: where the reading stopped, as every AGX reader says it.
    const auto placed = [&](const std::string& text) { return warn(agx::withPlace(text, f)); };
    // A section or fault without wording of its own breaks out of the switches and gets the
    // general message with the line number at the end.
    switch (f.kind) {
      case agx::Fault::Keyword:
        switch (f.section) {
          case agx::Section::SA: return placed("File " + p + ": code SA is missing or out of place.");
          case agx::Section::PA: return placed("In file " + p + " code PA is missing or out of place.");
          case agx::Section::Days: return placed("File " + p + ": code DAYS is missing or out of place.");
          case agx::Section::WeeksSA: return placed("File " + p + ": code WEEKS.SA is missing or out of place.");
          case agx::Section::WeeksPA: return placed("File " + p + ": code WEEKS.PA is missing or out of place.");
          case agx::Section::Occexpos: return placed("In file " + p + " code OCCEXPOS is missing or out of place.");
          case agx::Section::Route: return placed("File " + p + ": ROUTE keyword missing or out of place.");
          case agx::Section::Cumdist: return placed("In file " + p + " code CUMDIST is missing or out of place.");
          case agx::Section::Contact:
            return placed("In file " + p + " the CONTACT array is missing or out of place (version 6.0 and higher).");
          case agx::Section::Assign: return placed("In file " + p + " code ASSIGN." + set + " is missing or out of place.");
          case agx::Section::Apexpos: return placed("In file " + p + " code APEXPOS is missing or out of place.");
          case agx::Section::Oral: return placed("In file " + p + " code ORAL is missing or out of place.");
          default: break;
        }
        break;
      case agx::Fault::PopulationCode:
        switch (f.section) {
          // The CONTACT section comes before any set: its message names none.
          case agx::Section::Contact:
            return placed("In file " + p + " at ASSIGN. the population code for contact weeks is incorrect.");
          case agx::Section::Assign:
            // Two different codes in ASSIGN can be wrong, and only the item's label tells them
            // apart, so this wording depends on the labels the reader gives its items.
            if (f.item.find("contact") != std::string::npos)
              return placed("In file " + p + " at ASSIGN." + set + " the population code for contact weeks is incorrect.");
            return placed("In file " + p + " at ASSIGN." + set + " the population code is incorrect.");
          case agx::Section::Oral: return placed("In file " + p + " at ORAL the population code is incorrect.");
          default: break;
        }
        break;
      case agx::Fault::RowCode:
        return placed("In file " + p + " at ASSIGN." + set + " the row of residue values is not ititiated properly.");
      case agx::Fault::CannotOpen: return warn("Can't find file " + p);
      case agx::Fault::Limit:
        return warn("Can't read file " + p + " at line " + std::to_string(f.line) + ": " + f.item + " (" + f.value +
                    ") is beyond what a scenario file holds.");
      case agx::Fault::DecimalComma:
      case agx::Fault::ExtraItems: return warn("Can't read file " + p + ": " + f.describe() + ".");
      default: break;
    }
    return warn("Can't read file " + p + " at line " + std::to_string(f.line) +
                ": it ends early or holds text where a number is expected.");
  }

  // Both library names stand in the file, but only the one matching FileTypeCode is opened; the
  // other gives 0 at once. The name is a copy, so completing it with a folder does not reach the
  // caller.
  int library(std::string name, bool contact) {
    const bool wanted = contact ? s_.FileTypeCode == kCdfInAgx : s_.FileTypeCode == kRdfInAgx;
    return wanted ? ReadLibraryDistributionFiles(path_, name, s_, ui_) : 0;
  }

  int gather(const std::string& name) {
    if (gatherName(s_, name)) return 0;
    return warn("In file " + path_ + " more than 1000 distribution files are named. Can't continue.");
  }

  // Stops at the first name that cannot be added and hands its status on.
  int gatherRecords(const std::vector<agx::TypedRecord>& records) {
    for (const agx::TypedRecord& r : records)
      if (r.type == 6)
        if (int st = gather(r.fileName); st != 0) return st;
    return 0;
  }

  // Residue scenarios of any type but 3 and 4 have no known layout (where a line of commas
  // alone read on before it has not shown that it read right, its decimal comma is named).
  int scenarioType(int s, int type) {
    // The two known types pass here even when the scenario's reading failed; the caller then
    // reports the reading fault itself.
    if (type == agx::kTypeResidueIndices || type == agx::kTypeDegradation) return 0;
    if (w_.commaLineBlamed()) return walkFault();
    return warn("In file " + path_ + " at ASSIGN." + std::to_string(s) + " the scenario type is not 3 or 4.");
  }

  // Reads one route block in file order: both library names, the CONTACT sets, the residue
  // scenarios and, for route 2, the hand-to-mouth rows. Each library is opened as soon as its name
  // is read, so trouble in it is reported before any fault further on in the scenario file.
  int currentRoute(int r) {
    w_.setSection(agx::Section::Route);
    w_.setRoute(r);
    std::string item, contactLibrary, residueLibrary;
    if (!w_.expectRoute(r)) return walkFault();
    if (!w_.readText(contactLibrary, "contact library")) return walkFault();
    if (int st = library(contactLibrary, true); st != 0) return st;
    if (!w_.readText(residueLibrary, "residue library")) return walkFault();
    if (int st = library(residueLibrary, false); st != 0) return st;
    w_.setSection(agx::Section::Contact);
    if (!w_.readText(item, "CONTACT")) return walkFault();
    if (plat::upper(item) != "CONTACT")
      return warn("In file " + path_ + " the CONTACT array is missing or out of place (version 6.0 and higher).");
    agx::RouteExposure route;
    if (!w_.readContactSets(populations_, route)) return walkFault();
    int count = 0;
    if (!w_.readResidueScenarioCount(count)) return walkFault();
    for (int s = 1; s <= count; ++s) {
      agx::ResidueScenario sc;
      const bool read = w_.readResidueScenario(s, sc);
      // An unknown type can itself make the rest of a scenario unreadable. If the type was already
      // read when the reading failed, say as 5, the message about the type is therefore preferred
      // to the general one. Keyword and decimal-comma faults keep their own message.
      if (read || (w_.fault().kind != agx::Fault::Keyword && w_.fault().kind != agx::Fault::DecimalComma &&
                   sc.ScenarioType != 0))
        if (int st = scenarioType(s, sc.ScenarioType); st != 0) return st;
      if (!read) return walkFault();
    }
    // These rows belong to route 2 alone and have to be passed before the next route can be read.
    if (r == 2) {
      std::array<agx::HandToMouthEntry, agx::kPopulationCount + 1> htm{};
      if (!w_.readHandToMouth(populations_, htm)) return walkFault();
    }
    return 0;
  }

  // A typed entry of the APEXPOS or older ORAL section (residue column): type-6 names
  // are gathered.
  int typedEntry() {
    // The type is read first because the reading of the rest receives it in the same record.
    agx::TypedRecord rec;
    if (!w_.readInteger(rec.type, "distribution type") ||
        !agx::readTypedRecordRest(w_, agx::RecordColumn::Residue, rec))
      return walkFault();
    return rec.type == 6 ? gather(rec.fileName) : 0;
  }

  // Walks the single route of a file below version 7. From version 4 libraries are named; from
  // 0.21 up to 4 their records are embedded; below 0.21 there is neither. Versions below 4 also
  // have a cumulative section, passed before ASSIGN.
  int olderRoute(int route, bool oral) {
    w_.setSection(agx::Section::Route);
    w_.setRoute(route);
    if (v_ >= 4.0f) {
      std::string contactLibrary, residueLibrary;
      if (!w_.readText(contactLibrary, "contact library")) return walkFault();
      if (int st = library(contactLibrary, true); st != 0) return st;
      if (!w_.readText(residueLibrary, "residue library")) return walkFault();
      if (int st = library(residueLibrary, false); st != 0) return st;
    } else if (v_ >= 0.21f) {
      // Contact and residue entries are both gathered whatever FileTypeCode says; the ending of
      // the name alone decides which of them stay.
      std::vector<agx::TypedRecord> records;
      if (!agx::readEmbeddedLibrary(w_, agx::RecordColumn::Contact, records)) return walkFault();
      if (int st = gatherRecords(records); st != 0) return st;
      if (!agx::readEmbeddedLibrary(w_, agx::RecordColumn::Residue, records)) return walkFault();
      if (int st = gatherRecords(records); st != 0) return st;
    }
    if (v_ < 4.0f) {
      // Allocated on the heap, since the whole array of tables would otherwise sit on the stack.
      // Its contents are not used after the section is passed.
      auto tables = std::make_unique<std::array<agx::OldCumulativeTable, agx::kMaxOldTables + 1>>();
      if (!agx::readCumulativeSection(w_, *tables)) return walkFault();
    }
    int count = 0;
    w_.setSection(agx::Section::Assign);
    if (!w_.readResidueScenarioCount(count)) return walkFault();
    // Declared outside the loop, so the same set is handed to the reading of each scenario and
    // what one leaves in it is there for the next.
    agx::ContactAssignmentSet contact;
    for (int s = 1; s <= count; ++s) {
      agx::ResidueScenario sc;
      const bool read = agx::readOlderResidueScenario(w_, s, populations_, sc, contact);
      // Same preference as in currentRoute: a type already read and not known is reported ahead of
      // a general reading fault.
      if (read || (w_.fault().kind != agx::Fault::Keyword && w_.fault().kind != agx::Fault::DecimalComma &&
                   sc.ScenarioType != 0))
        if (int st = scenarioType(s, sc.ScenarioType); st != 0) return st;
      if (!read) return walkFault();
    }
    if (!w_.expectKeyword(agx::Section::Apexpos)) return walkFault();
    if (v_ < 4.0f) {
      int n = 0;
      if (!w_.readInteger(n, "applicator entries")) return walkFault();
      // Each entry is a route, a kind and a typed record, and the record may name a distribution
      // file. A count of 0 reads nothing.
      for (int i = 0; i < n; ++i) {
        int skipped = 0;
        if (!w_.readInteger(skipped, "applicator route") || !w_.readInteger(skipped, "applicator kind"))
          return walkFault();
        if (int st = typedEntry(); st != 0) return st;
      }
    } else {
      // From version 4 the section holds only amounts and library indices, so there is no name to
      // gather.
      float amount = 0;
      int index = 0;
      if (!w_.readSingle(amount, "contact amount") || !w_.readInteger(index, "contact index") ||
          !w_.readSingle(amount, "residue amount") || !w_.readInteger(index, "residue index"))
        return walkFault();
    }
    if (route == 2 && oral) {
      w_.setSection(agx::Section::Oral);
      if (!w_.expectOral()) return walkFault();
      for (int p = 1; p <= agx::kPopulationCount; ++p) {
        // A population that is switched off has no row here; expecting one would put the walk out
        // of step.
        if (populations_[p] == 0) continue;
        if (!w_.expectPopulation(p)) return walkFault();
        if (v_ >= 4.0f) {
          float percent = 0;
          int index = 0;
          if (!w_.readSingle(percent, "hand-to-mouth percent") || !w_.readInteger(index, "hand-to-mouth contact index"))
            return walkFault();
        } else if (int st = typedEntry(); st != 0) {
          return st;
        }
      }
    }
    return 0;
  }

  ScriberState& s_;
  plat::Ui& ui_;
  // path_ appears in messages and supplies the folder for bare library names; file_ is what is
  // actually opened.
  std::string path_, file_;
  agx::Walk w_;
  // Holds 10 only until run() has read the file's version; every layout choice after that depends
  // on it.
  float v_ = 10;
  std::array<int, agx::kPopulationCount + 1> populations_{};
};

}  // namespace

int ReadAGXDistributionFiles(ScriberState& s, plat::Ui& ui) {
  std::string path = s.SourceFileName;
  // A bare name is in the default folder (which ends with its separator).
  if (!plat::hasFolder(path)) path = s.DefaultPath + path;
  // Stored before the search, so the completed path remains even when the file is not found.
  s.SourceFileName = path;
  const auto found = plat::resolveExisting(path);
  if (!found || !plat::fileExists(*found)) {
    ui.msg("Can't find file " + path, "Warning");
    return 1;
  }
  return AgxCollector(s, ui, path, *found).run();
}

}  // namespace scriber10
