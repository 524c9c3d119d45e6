/*
 * Loads a whole scenario set in stages that depend on one another. The AGM list names the files, a
 * format pass finds the routes in each, and every included route becomes one row. Two set-up
 * passes then fill the set-up tables by row, and the run-time reader fills the scenario and
 * library tables from them. Link codes and route-sharing codes come last, since they need the
 * finished rows and library paths. Files and rows count from 1, so tables carry an unused slot 0.
 */
#include "tolv10/tests/scenario_set_run.h"

#include <array>

#include "platform/core/paths.h"
#include "tolv10/core/driver/setup_tables.h"
#include "tolv10/core/runsetup/run_inputs.h"

namespace tolv10::testing {

namespace {

// The ": " belongs to the result, so callers can append it unconditionally; with no message shown
// it adds nothing.
std::string lastMessage(const plat::ScriptedUi& ui) {
  const plat::UiCall* m = ui.lastMessage();
  return m ? ": " + m->text : std::string();
}

}  // namespace

// An empty string means success. The first non-zero status ends the load and leaves the members
// partly filled, so use them only after an empty result.
std::string LoadedScenarioSet::load(const std::string& folder, const std::string& listName) {
  int status = 0;
  ReadAGMFile(folder, listName, 0, status, list, ui);
  if (status != 0) return "the AGM list" + lastMessage(ui);
  AgxReadContext c{setup, extents, setupLibraries, folder, ui};
  // The format pass over the files gives each file's routes; one route row per route.
  rows.assign(1, {});
  // Two files with routes {1, 3} and {2} give rows 1, 2 and 3, with rowsOfFile[1] = {1, 2} and
  // rowsOfFile[2] = {3}.
  rowsOfFile.assign(static_cast<std::size_t>(list.Count) + 1, {});
  // The number of route rows is not known yet, so the tables are first prepared for one row per
  // file and prepared again once n is known.
  setup.prepareRows(list.Count);
  setupLibraries.prepareRows(list.Count);
  for (int f = 1; f <= list.Count; ++f) {
    const std::string& path = list.Rows[static_cast<std::size_t>(f)].ResolvedName;
    int version = 0;
    ReadAGXFile(c, path, f, 1, -1, version, status);
    if (status != 0) return "the format pass over " + path + lastMessage(ui);
    // The flags are indexed by route alone, not by file, so they must be picked up before the next
    // file is read.
    for (int r = 1; r <= 3; ++r)
      if (setup.g_RouteIncluded[static_cast<std::size_t>(r)] != 0) {
        rowsOfFile[static_cast<std::size_t>(f)].push_back(static_cast<int>(rows.size()));
        rows.push_back({f, r, path});
      }
  }
  const int n = static_cast<int>(rows.size()) - 1;
  setup.prepareRows(n);
  setupLibraries.prepareRows(n);
  // The tables are sized from the extents between the passes, so every row must finish pass 1
  // before any row starts pass 0.
  for (int pass : {1, 0}) {
    if (pass == 0) {
      setup.sizeFromExtents(extents);
      setupLibraries.sizeFromExtents(extents);
      // Pass 0 starts this count from zero, whatever pass 1 left in it.
      setupLibraries.g_ConstantRefCount = 0;
    }
    for (int t = 1; t <= n; ++t) {
      int version = 0;
      ReadAGXFile(c, rows[static_cast<std::size_t>(t)].path, t, pass, rows[static_cast<std::size_t>(t)].route, version,
                  status);
      if (status != 0) return "the set-up pass " + std::to_string(pass) + " over row " + std::to_string(t) + lastMessage(ui);
    }
  }
  // The run: tables sized from the extents, each row read by the run-time reader.
  LibraryRunLoaders loaders(setupLibraries, extents, libraries, folder, ui);
  loaders.prepare(n);
  tables.resize(n, extents.g_MaxScenarios);
  std::vector<int16_t> edf(static_cast<std::size_t>(n) + 1, 0);
  for (int t = 1; t <= n; ++t) edf[static_cast<std::size_t>(t)] = static_cast<int16_t>(setupLibraries.rows[static_cast<std::size_t>(t)].g_NEDFiles);
  AgxRunReading reading{tables, libraries, loaders, edf, folder, ui};
  for (int t = 1; t <= n; ++t) {
    LoadAgxForRun(rows[static_cast<std::size_t>(t)].path, t, rows[static_cast<std::size_t>(t)].route, status, reading);
    if (status != 0) return "the run's reading of row " + std::to_string(t) + lastMessage(ui);
  }
  // The links as the run set-up gives them: the list's code on a file's first route row,
  // "1" on its later ones.
  links.assign(static_cast<std::size_t>(n) + 1, {});
  for (int t = 1; t <= n; ++t) {
    const int file = rows[static_cast<std::size_t>(t)].file;
    // front() has an element here, because row t itself was pushed into its file's list.
    const bool first = rowsOfFile[static_cast<std::size_t>(file)].front() == t;
    const RouteRowLink link = RouteRowLinkOf(list.Rows[static_cast<std::size_t>(file)], first);
    links[static_cast<std::size_t>(t)].LinkCode = link.code;
    links[static_cast<std::size_t>(t)].LinkPercent = link.percent;
  }
  // RunSetIteration sizes its exclusive groups with this result.
  groupCodes = ClassifyLinkCodes(links);
  // Route sharing by file, by the driver's rule.
  contactSharing.assign(static_cast<std::size_t>(list.Count) + 1, 0);
  residueSharing.assign(static_cast<std::size_t>(list.Count) + 1, 0);
  for (int f = 1; f <= list.Count; ++f) {
    // Slots are indexed by route 1 to 3. The present flags tell a route the file lacks from one
    // whose library path is empty.
    std::array<std::string, 4> contact, residue;
    std::array<int, 4> present{};
    for (int t : rowsOfFile[static_cast<std::size_t>(f)]) {
      const auto r = static_cast<std::size_t>(rows[static_cast<std::size_t>(t)].route);
      present[r] = 1;
      contact[r] = tables.texts[static_cast<std::size_t>(t)].ContactLibraryPath;
      residue[r] = tables.texts[static_cast<std::size_t>(t)].ResidueLibraryPath;
    }
    contactSharing[static_cast<std::size_t>(f)] = static_cast<int16_t>(LibrarySharingCode(contact, present));
    residueSharing[static_cast<std::size_t>(f)] = static_cast<int16_t>(LibrarySharingCode(residue, present));
  }
  return {};
}

}  // namespace tolv10::testing
