#include "skedit10/core/agx_file.h"

#include <vector>

#include "common/core/agx/walk.h"
#include "common/core/agx/writer.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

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
      default: break;
    }
  } else if (f.kind == Fault::RowCode) {
    text = "In file " + path + " at ASSIGN." + n + " the row of residue values is not ititiated properly.";
  } else if (f.kind == Fault::PopulationCode && f.section == Section::Oral) {
    text = "In file " + path + " at ORAL the population code is incorrect.";
  } else if (f.kind == Fault::PopulationCode && f.section == Section::Contact) {
    const std::string route = f.route >= 1 && f.route <= agx::kRouteCount ? session.RouteNames[f.route] : "";
    text = "In file " + path + " the population code in contact set " + std::to_string(f.contactSet) +
           " of the " + route + " route is incorrect.";
  }
  if (text.empty()) text = "File " + path + " cannot be read: " + f.describe() + ".";
  ui.msg(text, kWarning);
}

// Documentation lines of the file: more than the model holds is a fault of the walk.
bool readDocumentation(agx::Walk& w, std::vector<std::string>& lines) {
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
  if (agx::isRefusedVersion(versionRead)) {
    ui.msg("Sorry, this program no longer supports AGX version 6.01.  Can't continue.", "Reading AGX file",
           plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  if (agx::effectiveVersion(versionRead) < 7) showOlderVersionNotice(ui);
  return true;
}

// The route section of an older single-route file.  Not read yet: such files are refused.
bool readOlderRouteSection(agx::Walk& w) {
  return w.failWith(Fault::Limit, "layout of a file below version 7", "");
}

void readOpen(EditorState& st, plat::Ui& ui, const std::string& path, agx::Walk& w, int& status) {
  agx::AgxScenario& sc = st.Scenario;
  std::vector<std::string> lines;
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
  const bool ok = sc.VersionRead >= 7 ? agx::readCurrentLayout(w, sc) : readOlderRouteSection(w);
  if (!ok) {
    showFault(ui, st.Session, path, w.fault());
    status = 1;
  }
}

void readAppend(EditorState& st, plat::Ui& ui, const std::string& path, agx::Walk& w, int& status) {
  agx::AgxScenario& open = st.Scenario;
  auto stop = [&](int code) {
    showFault(ui, st.Session, path, w.fault());
    status = code;
  };
  std::vector<std::string> lines;
  float versionRead = 0;
  if (!readDocumentation(w, lines) || !w.readVersion(versionRead)) return stop(1);
  if (!judgeVersion(ui, versionRead)) {
    status = 1;
    return;
  }
  const float version = agx::effectiveVersion(versionRead);
  agx::Header dropped;
  if (!w.readHeader(dropped)) return stop(1);
  if (version >= 7) {
    ui.msg("AGX file " + path +
               " is not a pre-version 7 file that could only contain a single exposure route. This file "
               "cannot be appended to the current AGX file.",
           "Appending AGX File", plat::Buttons::OK, plat::Icon::Information);
    status = 3;
    return;
  }
  int code = 0;
  if (!w.readRouteCode(code)) return stop(1);
  const int r = code == 4 ? 2 : code;
  if (open.RouteIncluded[r] != 0) {
    ui.msg("The exposure route (" + st.Session.RouteNames[r] + ") in the AGX file to be appended (" + path +
               ") is the same as the exposure route in the current AGX file. This AGX file cannot be appended.",
           "Appending AGX file", plat::Buttons::OK, plat::Icon::Information);
    status = 3;
    return;
  }
  // The appended route goes into a scratch scenario first; the open scenario changes only
  // when the whole file has been read.
  agx::AgxScenario scratch;
  if (!w.readInteger(scratch.ContactNormalized[r], "contact flag") ||
      !w.readPopulations(scratch.PopulationIncluded))
    return stop(1);
  if (scratch.PopulationIncluded != open.PopulationIncluded) {
    ui.msg("The age groups included in the appended file do not match the age groups included in the master "
           "file. Can't append this AGX file.",
           "Appending AGX file", plat::Buttons::OK, plat::Icon::Information);
    status = 1;
    return;
  }
  // Application sections: read by the file's own self-application probability, then dropped.
  float sa = 0, pa = 0;
  agx::ApplicationScheduleSet setSA, setPA;
  if (!w.expectKeyword(Section::SA) || !w.readSingle(sa, "self-application probability")) return stop(1);
  if (sa != 0 && !w.readScheduleSet(setSA)) return stop(1);
  if (!w.expectKeyword(Section::PA) || !w.readSingle(pa, "professional-application probability")) return stop(1);
  if (sa < 1 && !w.readScheduleSet(setPA)) return stop(1);
  if (!w.expectKeyword(Section::Days)) return stop(1);
  if (sa != 0 && !w.readDayLine(setSA.DayOfWeekProbability)) return stop(1);
  if (sa < 1 && !w.readDayLine(setPA.DayOfWeekProbability)) return stop(1);
  if (!w.skipToKeyword(Section::Occexpos)) return stop(1);
  if (!readOlderRouteSection(w)) return stop(1);

  for (std::size_t i = 0; i < lines.size(); ++i) open.DocLines[i + 1] = lines[i];
  open.VersionRead = version;
  open.RouteIncluded[r] = 1;
  open.ContactNormalized[r] = scratch.ContactNormalized[r];
  open.Routes[r] = scratch.Routes[r];
  if (r == 2) open.HandToMouth = scratch.HandToMouth;
  st.Session.CurrentRoute = r;
}

}  // namespace

void ReadAGXScenario(EditorState& st, plat::Ui& ui, const std::string& path, int append, int& status) {
  if (!plat::fileExists(path)) {
    ui.msg("Can't find file " + path, kWarning);
    status = 1;
    return;
  }
  if (append == 0) st.Scenario.VersionRead = 0;
  agx::Walk w;
  if (!w.open(path)) {
    showFault(ui, st.Session, path, w.fault());
    status = 1;
    return;
  }
  if (append == 0) readOpen(st, ui, path, w, status);
  else readAppend(st, ui, path, w, status);
}

void WriteAGXScenario(EditorState& st, plat::Ui& ui, const std::string& path, int& error) {
  const agx::AgxScenario& sc = st.Scenario;
  const agx::Unwritable u = agx::findUnwritable(sc);
  if (u.kind != agx::Unwritable::Kind::None) {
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
  st.Session.WorkingFolder = plat::withSeparator(st.Session.WorkingFolder);
  agx::WriteSettings settings{st.Session.VersionText, st.Session.WorkingFolder, agx::stampNow()};
  if (!plat::writeFileAtomic(path, agx::scenarioText(sc, settings))) {
    error = 1;
    return;
  }
  st.Session.FileDateText = plat::fileDateText(path);
}

}  // namespace skedit10
