// The run set-up: what the run check does once the run settings and the population have
// passed (critical-exposure set-up, residue file list, AGM list and the three AGX passes,
// the AGX-related checks, the max file, the loading and the pass file).
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "common/core/agx/run_rules.h"
#include "common/core/agx/walk.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "tolv10/core/agm/agm_file.h"
#include "tolv10/core/readers/agx_run_reader.h"
#include "tolv10/core/readers/constant_library.h"
#include "tolv10/core/readers/residue_readers.h"
#include "tolv10/core/runsetup/output_names.h"
#include "tolv10/core/runsetup/pass_file.h"
#include "tolv10/core/runsetup/run_check_steps.h"

namespace tolv10::runcheck {

using plat::Answer;
using plat::Buttons;
using plat::Icon;

namespace {

// Indexed by route number 1 to 3, with place 0 unused. Look names up with g_RowRoute, which stays
// 1 to 3, and not with g_RowRouteCode: buildRouteRows sets that to 4 for dermal with
// hand-to-mouth, one past the end of this table.
constexpr const char* kRouteNames[] = {"", "Inhalation", "Dermal", "Oral"};

// The AGX steps below test this first and pass at once when it is false, so the list of steps in
// RunSetUp can stay the same for a purely dietary run.
bool nonDietary(const Check& c) { return c.run.g_IncludeNonDietary == "Y"; }
AgmList& agm(Check& c) { return c.s.agmList; }
RunInputs& inputs(Check& c) { return c.s.inputs; }

// A bound box's text: blanks trimmed, cut before its first "%".
std::string boundText(const std::string& box) {
  // The second trim takes off the blank that stood before the percent sign: "95 %" is cut to "95 "
  // and then becomes "95". A box holding only "%" ends up empty.
  std::string t = plat::trim(box);
  if (const std::size_t p = t.find('%'); p != std::string::npos) t.erase(p);
  return plat::trim(t);
}

// An output name that the run writes in the working folder (CEC report, max file): the
// analysis form's rule for its box, applied again to what a recalled file may hold.
bool outputNameIsSound(Check& c, OutputNameBox box, const std::string& name, const std::string& focus) {
  // The rule depends on the analysis type and the working folder as well as on the name, so both
  // must already stand in the run settings.
  const OutputNameCheck r = CheckOutputFileName(box, name, c.run.g_AnalysisType, c.run.g_WorkFolder);
  if (!r.refused) return true;
  return c.refuse(r.message, Icon::Exclamation, focus, r.title);
}

// ------------------------------------------------------------------ critical-exposure (CEC) settings

bool cecBound(Check& c, const std::string& box, const std::string& control, float& value,
              const std::function<bool(double)>& good, const std::string& message) {
  // Value is written only when the text is numeric and the test passes; after a refusal it keeps
  // what it held. The test sees the full double, while the setting keeps it as a float.
  const std::string t = boundText(box);
  if (plat::isNumeric(t) && good(plat::val(t))) {
    value = static_cast<float>(plat::val(t));
    return true;
  }
  // The dialog is brought up before the message, so that the user sees the box at fault behind it.
  // The message has been given by then, so the refusal itself is the quiet one and only names the
  // control.
  c.svc.showCecDialog();
  c.ui.msg(message, kRunCheckTitle, Buttons::OK, Icon::Exclamation);
  c.svc.enableAnalysisForm(false);
  return c.refuseQuietly(control);
}

// Checks the CEC name first, then the two bounds, then the routes and the number of iterations.
// The settings are filled along the way, so a refusal at a later point leaves the name and perhaps
// the low bound already changed in the run settings.
bool checkCecSettings(Check& c) {
  if (c.w.chkCEC != 1 || c.participantId != 0) return true;
  RunSettings& r = c.run;
  const std::string name = plat::trim(c.w.txtCECFlName);
  if (name.empty()) {
    c.svc.showCecDialog();
    return c.refuse("CEC analysis requires a CEC file name.", Icon::Exclamation, "frmCEC.txtCECFlName");
  }
  if (!outputNameIsSound(c, OutputNameBox::CecFile, name, "frmCEC.txtCECFlName")) return false;
  r.g_CecFileName = name;
  const std::string path = r.g_WorkFolder + name;
  // Saving run parameters writes no CEC report, so Save mode does not ask about an existing one.
  // In the other modes only the answer No stops the check.
  if (plat::fileExists(path) && c.mode != CheckMode::Save &&
      c.ui.msg("CEC file " + path + " already exists. Write over?", kRunCheckTitle, Buttons::YesNo, Icon::Question,
               2) == Answer::No) {
    c.svc.enableAnalysisForm(false);
    c.svc.showCecDialog();
    return c.refuseQuietly();
  }
  // The same two text boxes serve both kinds of bound; this option decides how they are read and
  // which pair of settings they fill. The other pair is left as it was, so a reader of the
  // settings must look at g_CecBoundsMode first.
  if (c.w.optPctlBounds) {
    r.g_CecBoundsMode = 2;
    if (!cecBound(c, c.w.txtLowPctl, "frmCEC.txtLowPctl", r.g_CecLowPercentile,
                  [](double v) { return v >= 50 && v < 100; },
                  "In CEC setup, Low Percentile for CEC Analysis must be >=50 and <100."))
      return false;
    // Taken after the low bound has been accepted and stored, because the high bound is tested
    // against it. With "95%" as the low bound, "100%" passes and "95" is refused, since the high
    // bound must be strictly greater.
    const float low = r.g_CecLowPercentile;
    if (!cecBound(c, c.w.txtHighPctl, "frmCEC.txtHighPctl", r.g_CecHighPercentile,
                  [low](double v) { return v > low && v <= 100; },
                  "In CEC setup, High Percentile for CEC Analysis must be greater than Low Exposure Percentile and "
                  "<= 100%."))
      return false;
  } else {
    // Exposure bounds have no upper limit: the low one must be above 0 and the high one above the
    // low one. A low of 0.01 with a high of 0.5 passes; a low of 0 is refused.
    r.g_CecBoundsMode = 1;
    if (!cecBound(c, c.w.txtLowPctl, "frmCEC.txtLowPctl", r.g_CecLowExposure, [](double v) { return v > 0; },
                  "In CEC setup, Low Exposure Value for CEC Analysis must be greater than 0."))
      return false;
    const float low = r.g_CecLowExposure;
    if (!cecBound(c, c.w.txtHighPctl, "frmCEC.txtHighPctl", r.g_CecHighExposure,
                  [low](double v) { return v > low; },
                  "In CEC setup, High Exposure value for CEC Analysis must be greater than Low Exposure value."))
      return false;
  }
  // The boxes hold 0 or 1, so a sum of 0 means that no route is ticked. The rule applies only with
  // non-dietary exposure; a purely dietary run has no routes to tick.
  if (c.w.chkNonDietary == 1 && c.w.chkIncludeOral + c.w.chkIncludeInhal + c.w.chkIncludeDermal == 0)
    return c.refuse("At least one exposure route (inhalation, dermal, oral) must be checked for inclusion in the "
                    "exposure total when requesting a CEC report as this is the total that is reported in the CEC "
                    "records.",
                    Icon::Exclamation, "");
  // Exactly 100 iterations raise no question; 101 do. Here anything but Yes stops the check,
  // unlike the overwrite question above, where only No does.
  if (c.mode != CheckMode::Save && r.g_NIterations > 100 &&
      c.ui.msg("Warning. Large numbers of iterations (>100) can create very large temporary files (over 100 MB) to "
               "store intermediate exposure results for use in generating the CEC report. If large numbers of "
               "iterations are needed, try to restrict the population size to a small subset of the total NHANES "
               "population or enter tight boundaries for the CEC report (e.g., 99.5 to 100% instead of 95 to 100%). "
               "Do you want to continue?",
               "CEC Report with Monte Carlo Analysis", Buttons::YesNo, Icon::Exclamation) != Answer::Yes)
    return c.refuseQuietly();
  return true;
}

// ------------------------------------------------------------------ dietary inputs

bool checkResidueDistributionFiles(Check& c) {
  // A run without dietary exposure returns before the tables are touched, so they then still hold
  // whatever an earlier check read into them.
  if (c.run.g_IncludeDietary != "Y") return true;
  RdlTables& rdl = c.s.rdl;
  rdl.recreate();
  int status = 0;
  // The records too: a value the run would take that no sound residue file holds, or a list
  // row they draw from that the list check refuses, stops the check.
  RunValueCheck records = RunValuesOf(c.run.g_ResidueFile, rdl, kRunCheckTitle);
  ReadResidueRdlPointers(ResidueSource{c.run.g_ResidueFile}, rdl, c.ui, status, &records);
  if (status != 0) {
    c.ErrorOut = status;
    return false;
  }
  // The second place to look for a distribution file is the folder of the residue file itself, or
  // the working folder when the residue file was given without one.
  std::string folder = plat::folderPart(c.run.g_ResidueFile);
  if (folder.empty()) folder = c.run.g_WorkFolder;
  std::string missing;
  bool anyMissing = false;
  for (int i = 1; i <= rdl.RdlHighIndex && static_cast<std::size_t>(i) < rdl.RdlRdfName.size(); ++i) {
    // A reference, so that a path corrected below goes into the table itself. The loading step
    // gets the same table and opens the files by these names.
    std::string& name = rdl.RdlRdfName[static_cast<std::size_t>(i)];
    bool found = false;
    if (!name.empty()) {
      if (plat::fileExists(name)) {
        // Lets a residue file be moved together with its distribution files. If the list names
        // D:\old\corn.rdf and the residue file is in C:\run\, then C:\run\corn.rdf is tried and,
        // when it exists, replaces the listed path.
        found = true;
      } else if (const std::string retried = folder + plat::filePart(name); plat::fileExists(retried)) {
        name = retried;
        found = true;
      }
    }
    if (!found) {
      // An empty name counts as not found but does not stop the check by itself: it adds only
      // blanks to the message. The check is refused when at least one row with a name has no file.
      anyMissing = anyMissing || !name.empty();
      missing += name + "  ";
    }
  }
  if (!anyMissing) return true;
  return c.refuse("Can't find the following RDF file(s) required by dietary residue file (" + c.run.g_ResidueFile +
                      "):\r\n" + missing,
                  Icon::Exclamation, "", "Can't continue!");
}

// ------------------------------------------------------------------ AGM list and the three AGX passes

bool readAgmList(Check& c) {
  // The route rows of an earlier check are dropped here, leaving only the unused place 0. Later
  // loops over the rows, such as the one in distributionRequest, then run zero times.
  if (!nonDietary(c)) {
    c.run.g_NRouteRows = 0;
    inputs(c).routeRows.assign(1, {});
    return true;
  }
  const std::string& path = c.run.g_AgmFile;
  std::string name = path;
  // This folder is kept in the check because passOf hands it to every AGX reading and
  // checkRecordsHeld puts it before bare file names. It must be set before either of them runs.
  c.agmFolder = c.run.g_WorkFolder;
  if (plat::hasFolder(path)) {
    c.agmFolder = plat::folderPart(path);
    name = plat::filePart(path);
  }
  int status = 0;
  ReadAGMFile(c.agmFolder, name, 0, status, agm(c), c.ui);
  if (status != 0) {
    c.ErrorOut = status;
    return false;
  }
  RunInputs& in = inputs(c);
  in.g_NAGXFiles = agm(c).Count;
  // For the first pass the tables have one row for each AGX file. measureAgxFiles prepares them
  // again with one row for each route row, so an index into them means something different before
  // and after that step.
  in.agx.prepareRows(in.g_NAGXFiles);
  in.libraries.prepareRows(in.g_NAGXFiles);
  in.libraries.g_ConstantRefFile.assign(1, "");
  in.libraries.g_ConstantRefRecord.assign(1, 0);
  in.libraries.g_ConstantRefCount = 0;
  // Maps an AGX file's number and a route to its route row; 0 means that the file does not use the
  // route. The extra place is the unused number 0.
  in.RouteRowIndex.assign(static_cast<std::size_t>(in.g_NAGXFiles) + 1, {});
  in.extents = AgxExtents{};
  return true;
}

// One reading of an AGX file. The list of included routes is cleared first, as it is shared by all
// readings and would otherwise still show the routes of the file read before. Status 0 is success,
// and the first two passes report status 1 as an invalid file format.
struct Pass {
  AgxReadContext ctx;
  int read(const std::string& path, int row, int pass, int route, int& flag) {
    ctx.tables.g_RouteIncluded = {};
    flag = 0;
    int status = 0;
    ReadAGXFile(ctx, path, row, pass, route, flag, status);
    return status;
  }
};

// The context works on the run's own tables, which is how a reading's results reach the steps that
// follow. Call it after readAgmList, which sets the folder it passes on.
Pass passOf(Check& c) {
  RunInputs& in = inputs(c);
  return Pass{AgxReadContext{in.agx, in.extents, in.libraries, c.agmFolder, c.ui}};
}

bool formatRefusal(Check& c, const std::string& path) {
  return c.refuse("AGX file " + path + " does not have a currently valid AGX file format. Can't continue.",
                  Icon::Exclamation, "");
}

// Turns the list of files into a list of route rows, one for each route a file uses, in file order
// and then route order. If file 1 uses routes 1 and 2 and file 2 uses route 3, the rows are 1, 2
// and 3, and RouteRowIndex[2][3] is 3. The rows are built aside and replace the old ones only when
// every file has passed.
bool buildRouteRows(Check& c) {
  if (!nonDietary(c)) return true;
  RunInputs& in = inputs(c);
  Pass pass = passOf(c);
  std::vector<RouteRow> rows(1);
  for (int r = 1; r <= in.g_NAGXFiles; ++r) {
    const AgmRow& listed = agm(c).Rows[static_cast<std::size_t>(r)];
    const std::string& path = listed.ResolvedName;
    c.ErrorOut = 0;
    int flag = 0;
    // Route -1 is passed because the file's routes are not known yet; this reading is what finds
    // them. The later passes name one route for each row.
    const int status = pass.read(path, r, 1, -1, flag);
    if (status == 1) return formatRefusal(c, path);
    if (status != 0) {
      c.ErrorOut = status;
      return false;
    }
    // Copied out because the next reading clears the shared list. The row index in the line below
    // is still the file's number here, not a route row.
    const std::array<int, 4> used = in.agx.g_RouteIncluded;
    const bool handToMouth = in.agx.rows[static_cast<std::size_t>(r)].g_HtMUsed == 1;
    bool any = false;
    for (int k = 1; k <= 3; ++k) {
      if (used[static_cast<std::size_t>(k)] == 0) continue;
      RouteRow row;
      row.g_AgxFiles = path;
      row.g_RowRoute = row.g_RowRouteCode = k;
      row.g_RowFormatFlag = flag;
      // Only the first route row of a file takes the link set for the file in the AGM list, which
      // is why the call is told whether a route has been seen already.
      const RouteRowLink link = RouteRowLinkOf(listed, !any);
      row.g_RowLinkCode = link.code;
      row.g_RowLinkPercent = link.percent;
      any = true;
      const float potency = listed.Potency[static_cast<std::size_t>(k)];
      // A route that is used with a potency of 0 would add nothing to the total, so it is refused
      // here and the user is sent to the AGM file.
      if (potency == 0)
        return c.refuse("In AGX file " + path + " the " + kRouteNames[k] +
                            " exposure route is used, but the potency factor for that that route set for this AGX "
                            "file in the current AGM file is zero. Can 't continue until this is corrected in the AGM "
                            "file.",
                        Icon::Information, "", "Reading AGX files in the AGM file");
      row.g_RowPotency[static_cast<std::size_t>(k)] = potency;
      // Hand-to-mouth makes a dermal row carry an oral potency too. With potencies of 0.5 dermal
      // and 0.2 oral, the row holds 0.5 in place 2 and 0.2 in place 3, and its code becomes 4.
      // g_RowRoute stays 2, since that is the route the file is read by.
      if (k == 2 && potency > 0 && handToMouth) {
        if (listed.Potency[3] == 0)
          return c.refuse("In AGX file " + path +
                              " the dermal exposure route with hand-to-mouth option is used, but the potency factor "
                              "for the oral exposure route set for this AGX file in the current AGM file is zero. Can "
                              "'t continue until this is corrected in the AGM file.",
                          Icon::Information, "", "Reading AGX files in the AGM file");
        row.g_RowPotency[3] = listed.Potency[3];
        row.g_RowRouteCode = 4;
      }
      rows.push_back(row);
      // The row has just been added and place 0 is unused, so the row's number is the size less
      // one.
      in.RouteRowIndex[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = static_cast<int>(rows.size()) - 1;
    }
    if (!any)
      return c.refuse("In AGX file " + path + " no exposure routes were detected. Can't continue.", Icon::Information,
                      "", "Reading AGX files");
  }
  // The AGM list by route row.
  in.routeRows = std::move(rows);
  // Counted from the run inputs, since the local list has just been moved from. This is the count
  // that the run settings carry on.
  c.run.g_NRouteRows = in.routeRowCount();
  return true;
}

// Reads the files again, now once for each route row and only for that row's route. The extents
// start afresh so that they describe these readings alone; storeAgxFiles sizes the tables from
// them, so this step must come first.
bool measureAgxFiles(Check& c) {
  if (!nonDietary(c)) return true;
  RunInputs& in = inputs(c);
  const int n = in.routeRowCount();
  in.agx.prepareRows(n);
  in.libraries.prepareRows(n);
  in.extents = AgxExtents{};
  Pass pass = passOf(c);
  for (int row = 1; row <= n; ++row) {
    const RouteRow& rr = in.routeRows[static_cast<std::size_t>(row)];
    c.ErrorOut = 0;
    int flag = 0;
    const int status = pass.read(rr.g_AgxFiles, row, 1, rr.g_RowRoute, flag);
    if (status == 1) return formatRefusal(c, rr.g_AgxFiles);
    if (status != 0) {
      c.ErrorOut = status;
      return false;
    }
  }
  return true;
}

// A route row linked "1" or "2" takes, on the first day, the application of the route row
// above it: its self or professional application and the schedule it drew (a file's later
// route rows are linked "1" to its first).  So a schedule of 0 % that the row's own file
// never draws, and whose residue scenario it may leave out, is taken when the row above
// draws it: every schedule the row above can hand on must be served on the linked row's
// route, or the run stops at the first day that takes it.
bool checkLinkedSchedules(Check& c) {
  if (!nonDietary(c)) return true;
  RunInputs& in = inputs(c);
  // By side: the schedules the row above can hand on, and the route row whose file draws each.
  std::array<uint32_t, 3> handed{};
  // An entry is meaningful only while the matching bit in the handed-on set is up. Entries left
  // from an earlier chain of links do no harm, because they are written again when their bit is
  // next set.
  std::array<std::array<int, kAgxScheduleNumbers + 1>, 3> drawnBy{};
  for (int row = 1; row <= in.routeRowCount(); ++row) {
    const RouteRow& rr = in.routeRows[static_cast<std::size_t>(row)];
    const AgxScenarioRow& t = in.agx.rows[static_cast<std::size_t>(row)];
    const std::string& code = rr.g_RowLinkCode;
    // The first row has nothing above it, so it draws for itself whatever its link code says.
    const bool takes = row > 1 && (code == "1" || code == "2");
    for (int k : {kScheduleSA, kSchedulePA}) {
      const std::size_t kk = static_cast<std::size_t>(k);
      if (takes) {
        for (int s = 1; s <= kAgxScheduleNumbers; ++s) {
          // Schedule s is bit s, and bit 0 is unused. Say row 1 draws schedules 1 and 2, so it
          // hands on 2 + 4 = 6. If row 2 is linked "1" and serves only schedule 1, bit 4 is in the
          // first set and not in the second, and the check refuses schedule 2, naming row 1's
          // file.
          const uint32_t bit = uint32_t{1} << s;
          if ((handed[kk] & bit) == 0 || (t.ServedSchedules[kk] & bit) != 0) continue;
          const std::string& from = in.routeRows[static_cast<std::size_t>(drawnBy[kk][static_cast<std::size_t>(s)])].g_AgxFiles;
          return c.refuse("In AGX file " + rr.g_AgxFiles + ", route" + plat::strForm(rr.g_RowRoute) + " (" +
                              kRouteNames[rr.g_RowRoute] + "), no residue scenario serves the " +
                              (k == kScheduleSA ? "self-application" : "professional-application") + " schedule" +
                              plat::strForm(s) + ", which AGX file " + from +
                              " can draw: the file is linked to the route row above it (link code " + code +
                              ") and takes its schedule, so a run that takes this one finds no residue scenario for "
                              "it and stops. Assign a residue scenario to the schedule, or change the link in the AGM "
                              "file. Can't continue.",
                          Icon::Information, "", "Reading AGX files in the AGM file");
        }
      }
      // What this row hands on: what it took (link "1" is used only when the row above is),
      // and what its own file draws where it draws for itself.
      if (!takes) handed[kk] = 0;
      // A row linked "1" hands on just what it took. One linked "2" adds its own draws: taking 1
      // and 2 and drawing 3, it hands on all three. An unlinked row starts a new set, which was
      // emptied just above.
      if (!takes || code == "2") {
        // Leaves out schedules already handed down, so that the message names the first file in
        // the chain that can draw them. It must be worked out before the row's draws are added to
        // the set.
        const uint32_t own = t.DrawnSchedules[kk] & ~handed[kk];
        for (int s = 1; s <= kAgxScheduleNumbers; ++s)
          if ((own & (uint32_t{1} << s)) != 0) drawnBy[kk][static_cast<std::size_t>(s)] = row;
        handed[kk] |= t.DrawnSchedules[kk];
      }
    }
  }
  return true;
}

// The third pass reads with pass number 0 and fills the tables, which have just been given the
// sizes measured before. A file that grew in between is the reason the counts are compared again
// at the end.
bool storeAgxFiles(Check& c) {
  if (!nonDietary(c)) return true;
  RunInputs& in = inputs(c);
  in.agx.sizeFromExtents(in.extents);
  in.libraries.sizeFromExtents(in.extents);
  // Saved before the count is set back to 0, because the pass counts the libraries again from the
  // start. The lists get one place more than the count, as their numbers begin at 1.
  const int kept = in.libraries.g_ConstantRefCount;
  in.libraries.g_ConstantRefFile.assign(static_cast<std::size_t>(kept) + 1, "");
  in.libraries.g_ConstantRefRecord.assign(static_cast<std::size_t>(kept) + 1, 0);
  in.libraries.g_ConstantRefCount = 0;
  Pass pass = passOf(c);
  for (int row = 1; row <= in.routeRowCount(); ++row) {
    const RouteRow& rr = in.routeRows[static_cast<std::size_t>(row)];
    int flag = 0;
    if (const int status = pass.read(rr.g_AgxFiles, row, 0, rr.g_RowRoute, flag); status != 0) {
      c.ErrorOut = status;
      return false;
    }
  }
  // The same libraries are counted in both passes unless a file changed in between.
  if (in.libraries.g_ConstantRefCount != kept) {
    c.ui.msg("Error @ 5");
    c.ErrorOut = 1;
    return false;
  }
  return true;
}

// Every record a route row names is one its own libraries hold, as the storing pass loaded
// them for the row: a number that the library manager's Delete emptied, or one beyond the
// end of a library cut short, a run takes as no record and gives 0 for it without a word.
// The highest record number of the run, which the storing pass holds the file to, is that
// of every library of the run, so another library's records would hide it.  Record 0
// stands for no record.
bool checkRecordsHeld(Check& c) {
  // Needs the distribution types that storeAgxFiles loaded for each row, so it cannot be moved
  // before that step. The scenario itself is read from the file once more, for the record numbers
  // it names.
  if (!nonDietary(c)) return true;
  const RunInputs& in = inputs(c);
  for (int row = 1; row <= in.routeRowCount(); ++row) {
    const RouteRow& rr = in.routeRows[static_cast<std::size_t>(row)];
    const std::string& path = rr.g_AgxFiles;
    const std::string full = plat::hasFolder(path) ? path : c.agmFolder + path;
    // When no such file is found the full name is kept, so that opening it fails and the refusal
    // below can name the path that was tried.
    const std::string disk = plat::resolveExisting(full).value_or(full);
    agx::Walk w;
    AgxRunScenario read;
    std::optional<AgxRunRefusal> refused;
    if (!w.open(disk))
      refused = AgxRunRefusal{"Can't find file " + full, "Warning", Icon::None};
    else
      refused = ReadAgxScenarioForRun(w, path, disk, rr.g_RowRoute, read);
    if (refused) return c.refuse(refused->text, refused->icon, "", refused->title);
    const LibraryRowTables& lib = in.libraries.rows[static_cast<std::size_t>(row)];
    // A type of 0 marks an empty record. If the table has 6 places, records 1 to 5 can be held,
    // while 6 and any negative number are not. The test for a positive number comes before the
    // index is used, because a negative one turns into a huge index.
    const auto held = [&lib](bool contact, int record) {
      const std::vector<int>& types = contact ? lib.g_ContactDistType : lib.g_ResidueDistType;
      const auto at = static_cast<std::size_t>(record);
      return record == 0 || (record > 0 && at < types.size() && types[at] != 0);
    };
    const std::optional<agx::RecordBeyond> b = agx::FirstRecordNotHeld(read.scenario, rr.g_RowRoute, held);
    if (!b) continue;
    const agx::RouteExposure& route = read.scenario.Routes[static_cast<std::size_t>(rr.g_RowRoute)];
    const char* kind = b->contact ? "contact" : "residue";
    const std::string number = plat::strForm(b->record);
    return c.refuse("In AGX file " + path + ", route" + plat::strForm(rr.g_RowRoute) + " (" + kRouteNames[rr.g_RowRoute] +
                        "), the " + b->item + number + " is not a record of the route's " + kind + " library " +
                        (b->contact ? route.ContactLibraryPath : route.ResidueLibraryPath) +
                        ", which holds no record" + number +
                        " (a record deleted from the library, or beyond the end of a library cut short): a run would "
                        "take it as no record and give 0 for it. Can't continue.",
                    Icon::Information, "", kAgxReadingTitle);
  }
  return true;
}

// ------------------------------------------------------------------ checks against the AGX files

bool checkScenarioDistributionFiles(Check& c) {
  // A wrong or absent extension stops the check at once, while files not found are gathered first,
  // so that one message lists all those of a route row.
  if (!nonDietary(c)) return true;
  RunInputs& in = inputs(c);
  for (int row = 1; row <= in.routeRowCount(); ++row) {
    const std::string& path = in.routeRows[static_cast<std::size_t>(row)].g_AgxFiles;
    const LibraryRowTables& lib = in.libraries.rows[static_cast<std::size_t>(row)];
    std::string missing;
    // Both name lists get the same tests, and each of the three extensions is accepted in either
    // list. The loop is held to the size of the list as well as to the count, so a count that is
    // too high cannot read past the end.
    for (auto [names, count] : {std::pair{&lib.g_EdfName, lib.g_NEDFiles}, std::pair{&lib.g_CdfName, lib.g_NCDFiles}}) {
      for (int j = 1; j <= count && static_cast<std::size_t>(j) < names->size(); ++j) {
        const std::string& name = (*names)[static_cast<std::size_t>(j)];
        const std::string full = c.inWorkFolder(name);
        if (!plat::hasExtension(full))
          return c.refuse("In AGX file " + path + " distribution file " + name +
                              " must have extension EDF, RDF, or CDF. Can't continue.",
                          Icon::Information, "");
        // Put in capitals before comparing, so "corn.edf" passes as well as "corn.EDF".
        const std::string ext = plat::upper(plat::extensionOf(full, plat::ExtensionPoint::First));
        if (ext != ".EDF" && ext != ".RDF" && ext != ".CDF")
          return c.refuse("In AGX file " + path + " distribution file " + name +
                              " has improper extension. Must be EDF, RDF, or CDF. Can't continue.",
                          Icon::Information, "");
        if (!plat::fileExists(full)) missing += full + "  ";
      }
    }
    if (!missing.empty())
      return c.refuse("The following CDF, RDF, or EDF files named in file " + path + " cannot be found:\r\n" + missing,
                      Icon::None, "", "Can't continue");
  }
  return true;
}

// Population group g (1..6) is in every route row.
bool inEveryRow(const RunInputs& in, int g) {
  // With no route rows at all the answer is true.
  for (int row = 1; row <= in.routeRowCount(); ++row)
    if (in.agx.rows[static_cast<std::size_t>(row)].g_PopulationIncluded[static_cast<std::size_t>(g)] == 0)
      return false;
  return true;
}

// Gives an empty name for a code outside the table; a negative code becomes a huge index and ends
// the same way.
std::string groupName(const Check& c, int code) {
  const auto& names = c.s.AgeGroupNames;
  return static_cast<std::size_t>(code) < names.size() ? names[static_cast<std::size_t>(code)] : "";
}

bool checkAgeGroupsInScenarios(Check& c) {
  if (!nonDietary(c)) return true;
  const RunInputs& in = inputs(c);
  std::string common;
  // Collected before the target groups are looked at, because the refusal further down also prints
  // this list, to show which ages would work.
  for (int g = 1; g <= 6; ++g)
    if (inEveryRow(in, g)) common += "  " + groupName(c, g);
  if (common.empty())
    return c.refuse("There are no age groups common to all the AGX files in the current AGM file. You cannot use "
                    "this collection of AGX files in a Tolvane analysis.",
                    Icon::None, "", c.ui.appTitle());
  // The target population: the groups the chosen ages meet.
  const RunSettings& r = c.run;
  std::vector<std::pair<int, std::string>> groups;  // (group, name)
  // Codes 1 to 6 are themselves the group to look for. Code 9 is tested as group 6 but shown under
  // its own name. The other codes go by the chosen ages.
  const int code = r.g_AgeGroupCode;
  if (code >= 1 && code <= 6) {
    groups.emplace_back(code, groupName(c, code));
  } else if (code == 9) {
    groups.emplace_back(6, groupName(c, 9));
  } else {
    // Lowest and highest age of groups 2 to 6; the first two entries only fill the places. A group
    // counts when its span overlaps the chosen ages: 5 to 14 meets groups 3, 4 and 5. Group 1 is
    // added separately, when the lowest age is 0.
    static constexpr int kSpans[7][2] = {{0, 0}, {0, 0}, {1, 3}, {4, 6}, {7, 12}, {13, 17}, {18, 110}};
    if (r.g_AgeLow == 0) groups.emplace_back(1, "Infants (<1 yr)");
    for (int g = 2; g <= 6; ++g)
      if (r.g_AgeLow <= kSpans[g][1] && r.g_AgeHigh >= kSpans[g][0]) groups.emplace_back(g, groupName(c, g));
  }
  for (const auto& [g, name] : groups) {
    std::string list;
    for (int row = 1; row <= in.routeRowCount(); ++row)
      if (in.agx.rows[static_cast<std::size_t>(row)].g_PopulationIncluded[static_cast<std::size_t>(g)] == 0)
        list += "  " + in.routeRows[static_cast<std::size_t>(row)].g_AgxFiles;
    if (!list.empty())
      return c.refuse("The target population (" + name +
                          ") needed for the designated age group is not included in AGX file(s) " + list +
                          ".   Can't continue until you change ages for analysis. Note: the only age group(s) for "
                          "which contact and residue data are present in all the AGX files in this AGM file are " +
                          common,
                      Icon::Exclamation, "", "Tolvane Run Parameters");
  }
  return true;
}

bool checkRegionsInScenarios(Check& c) {
  if (!nonDietary(c)) return true;
  const RunInputs& in = inputs(c);
  const int n = in.routeRowCount();
  // Place 0 is the national figure. When every route row has one, the regions need no check; if a
  // single row lacks it, all the rows are gone through.
  bool allNational = true;
  for (int row = 1; row <= n; ++row) allNational = allNational && in.agx.rows[static_cast<std::size_t>(row)].g_HouseholdPct[0] != 0;
  if (allNational) return true;
  for (int row = 1; row <= n; ++row) {
    const AgxScenarioRow& agx = in.agx.rows[static_cast<std::size_t>(row)];
    for (int region = 1; region <= 9; ++region) {
      if (c.run.g_Regions[static_cast<std::size_t>(region)] != 1 || agx.g_HouseholdPct[static_cast<std::size_t>(region)] != 0)
        continue;
      const std::string number = plat::strForm(region);
      const Answer a = c.ui.msg("You have requested analysis for region " + number + " but in AGX file " +
                                    in.routeRows[static_cast<std::size_t>(row)].g_AgxFiles + " for region " + number +
                                    " the usage probability is set to 0. Do you want to continue? Press 'Cancel' if "
                                    "you do not want to check regions further.",
                                kRunCheckTitle, Buttons::YesNoCancel, Icon::None);
      // The answers differ in effect: No stops the check, Cancel accepts the run as it is and asks
      // nothing more, and Yes goes on to the next region or row.
      if (a == Answer::No) return c.refuseQuietly();
      if (a == Answer::Cancel) return true;
    }
  }
  return true;
}

// ------------------------------------------------------------------ max file

bool checkMaxFile(Check& c) {
  // Other analysis types return without touching the max file settings, so these mean something
  // only for types 8 and 9.
  RunSettings& r = c.run;
  if (r.g_AnalysisType != 8 && r.g_AnalysisType != 9) return true;
  if (c.w.chkMaxFile != 1) {
    r.g_WriteMaxFile = 0;
    return true;
  }
  r.g_WriteMaxFile = 1;
  // The trimmed name goes back into the box, so that what the user sees is the name that is
  // tested, stored and joined to the working folder.
  c.setText(c.w.txtMaxFileName, "txtMaxFileName", plat::trim(c.w.txtMaxFileName));
  const std::string& name = c.w.txtMaxFileName;
  if (name.empty())
    return c.refuse("You still need a filename for the Max File.", Icon::Information, "txtMaxFileName",
                    "Tolvane Run Parameters");
  if (!outputNameIsSound(c, OutputNameBox::MaxFile, name, "txtMaxFileName")) return false;
  r.g_MaxFileName = name;
  const std::string path = r.g_WorkFolder + name;
  if (plat::fileExists(path) &&
      c.ui.msg("'Max file' " + path + " (for Analysis Type " + std::to_string(r.g_AnalysisType) +
                   ") already exists. Write over?",
               "Tolvane Run Parameters", Buttons::YesNo, Icon::Question) == Answer::No)
    return c.refuseQuietly("txtMaxFileName");
  return true;
}

// ------------------------------------------------------------------ loading and the pass file

DistributionRequest distributionRequest(const Check& c) {
  // Describes everything the loaded distributions depend on. loadDistributions compares it with
  // what the store holds, so an input that affects loading but is missing from this request would
  // let old data be used again.
  const TolvState& s = c.s;
  DistributionRequest q;
  q.rows.resize(1);
  for (int row = 1; row <= s.inputs.routeRowCount(); ++row) {
    const RouteRow& rr = s.inputs.routeRows[static_cast<std::size_t>(row)];
    const AgxScenarioRow& agx = s.inputs.agx.rows[static_cast<std::size_t>(row)];
    q.rows.push_back({rr.g_AgxFiles, rr.g_RowLinkCode, agx.schedules[kScheduleSA].g_ScheduleCount,
                      agx.schedules[kSchedulePA].g_ScheduleCount});
  }
  q.includeDietary = c.run.g_IncludeDietary;
  q.residueFileName = c.run.g_ResidueFile;
  q.workingFolder = c.run.g_WorkFolder;
  q.programFolder = s.g_ProgramFolder;
  // A value file name that is blank in the program state leaves the request's own default in
  // place.
  for (auto [to, name] : {std::pair{&q.RdfValueFileName, &s.RdfValueFileName}, {&q.EdfValueFileName, &s.EdfValueFileName},
                          {&q.CdfValueFileName, &s.CdfValueFileName},
                          {&q.ConstantValueFileName, &s.ConstantValueFileName}})
    if (!name->empty()) *to = *name;
  return q;
}

bool loadDistributions(Check& c) {
  TolvState& s = c.s;
  RunInputs& in = s.inputs;
  const DistributionRequest request = distributionRequest(c);
  // Loading is skipped when the last one succeeded and the store still answers the same request,
  // which saves reading the files again for a repeated run.
  if (s.DistributionsLoaded != 0 && DistributionStoreHolds(in.store, request, in.libraries, s.rdl)) return true;
  // Lowered before anything is loaded and raised only at the end, so that a load that fails
  // halfway is never taken for a complete one by the next check.
  s.DistributionsLoaded = 0;
  in.libraries.prepareConstants();
  for (int k = 1; k <= in.libraries.g_ConstantRefCount; ++k) {
    int status = 0;
    LoadConstantLibrary(in.libraries, k, c.ui, status);
    if (status != 0) {
      c.ErrorOut = status;
      return false;
    }
  }
  if (LoadDistributionFiles(request, in.libraries, s.rdl, in.store, c.svc.progress(), c.ui) != 0)
    return c.failureTail();
  s.DistributionsLoaded = 1;
  return true;
}

}  // namespace

std::string PassFilePath(const TolvState& s) { return plat::withSeparator(s.g_ProgramFolder) + kPassFileName; }

// Takes the check through its steps in order and stops at the first that returns false; that step
// has already told the user or set ErrorOut. The same steps run in every mode, but only Run mode
// goes on to load the distributions and write the pass file.
bool RunSetUp(Check& c) {
  // When only the population size is wanted, the pass file is written straight away and none of
  // the steps runs, so no AGX or residue file is read by this function.
  if (c.populationSizeOnly != 0) {
    if (WritePassFile(PassFilePath(c.s), c.run, c.s.inputs, 0, 0, true)) return true;
    return c.refuse(plat::withWriteFailure("Can't write the pass file " + PassFilePath(c.s) + "."), Icon::Exclamation,
                    "");
  }
  using Step = bool (*)(Check&);
  // The order matters. The AGM list gives the files, the files give the route rows, the rows are
  // measured and then stored, and the checks that follow read the stored tables. The schedule
  // check sits between measuring and storing because it needs only what the measuring pass found.
  static constexpr Step kChecks[] = {checkCecSettings,          checkResidueDistributionFiles,
                                     readAgmList,               buildRouteRows,
                                     measureAgxFiles,           checkLinkedSchedules,
                                     storeAgxFiles,             checkRecordsHeld,
                                     checkScenarioDistributionFiles, checkAgeGroupsInScenarios,
                                     checkRegionsInScenarios,   checkMaxFile};
  for (Step step : kChecks)
    if (!step(c)) return false;
  if (c.mode != CheckMode::Run) return true;
  c.svc.enableAnalysisForm(false);
  c.svc.showProgress("Setting up RDF/EDF/CDF files");
  // A cancel left over from an earlier run would otherwise still be set when this loading starts.
  c.svc.progress().clearCancel();
  if (!loadDistributions(c)) return false;
  // Set before the pass file is written, since the run settings are what that file is made from.
  c.run.g_ProgramVersion = c.s.g_VersionText;
  if (!WritePassFile(PassFilePath(c.s), c.run, c.s.inputs, c.s.rdl.RdlHighIndex, c.w.chkCEC, false)) {
    c.ui.msg(plat::withWriteFailure("Can't write the pass file " + PassFilePath(c.s) + "."), kRunCheckTitle,
             Buttons::OK, Icon::Exclamation);
    return c.failureTail();
  }
  return true;
}

}  // namespace tolv10::runcheck
