/*
 * Reads a route's contact or residue function library from a text file into arrays that the route
 * screen shows and that are looked up by index number. A load runs the same import twice: the
 * checking pass (mode 1) finds the file, validates it and counts rows and tables, the arrays are
 * then sized, and the loading pass (mode 0) stores into them. Both kinds share that code, the
 * RouteLibraries counters and the last typed folder. A status of 1 or 2 means a refusal or the
 * user giving up; success does not write it, so callers set it to 0 first.
 */
#include "skedit10/core/route_library.h"

#include <algorithm>

#include "common/core/library/library.h"
#include "platform/core/held_messages.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "skedit10/core/state.h"

namespace skedit10 {
namespace {
constexpr const char* kWarningTitle = "Warning";
}  // namespace

// Records are kept from row 1, so one extra slot is allocated and slot 0 stays unused. assign
// drops what an earlier file left, so a shorter file cannot show old rows.
void LoadedRouteLibrary::sizeRows(int rows) {
  const std::size_t n = static_cast<std::size_t>(std::max(rows, 0)) + 1;
  LoadedIndex.assign(n, 0);
  LoadedType.assign(n, 0);
  LoadedParam.assign(n, {});
  LoadedFileName.assign(n, {});
  LoadedDescription.assign(n, {});
}

void LoadedRouteLibrary::sizeTables(int tables) {
  const std::size_t n = static_cast<std::size_t>(std::max(tables, 0)) + 1;
  LoadedCumFraction.assign(n, {});
  LoadedCumAmount.assign(n, {});
}

// A row outside the loaded range gives six empty texts, so a cleared library (LoadedCount 0) shows
// blank even while its arrays keep their size.
std::array<std::string, 6> LibraryGridCells(const LoadedRouteLibrary& lib, int row, int kind) {
  std::array<std::string, 6> cells;
  if (row < 1 || row > lib.LoadedCount || row > lib.sizedRows()) return cells;
  const int type = lib.LoadedType[row];
  const std::array<float, 4>& p = lib.LoadedParam[row];
  cells[0] = plat::plainForm(lib.LoadedIndex[row]);
  cells[1] = lib.LoadedDescription[row];
  cells[2] = plat::plainForm(type);
  cells[3] = type == 6 || type == 13 ? lib.LoadedFileName[row] : plat::plainForm(p[1]);
  if ((type >= 1 && type <= 5) || (type >= 7 && type <= 11) || type == 13 || type == 14)
    cells[4] = plat::plainForm(p[2]);
  bool third = type >= 3 && type <= 5;
  // The third parameter's rule depends on the kind. Type 10 with p[3] = 2 shows it for a contact
  // library but not for a residue one; type 14 with p[3] = 0 shows it for residue but not for
  // contact.
  if (kind == kContactKind) third = third || (type >= 8 && p[3] > 0);
  else third = third || type == 14 || ((type == 8 || type == 9) && p[3] > 0);
  if (third) cells[5] = plat::plainForm(p[3]);
  return cells;
}

// Pass 0 for both kinds. Only the count is reset, not the arrays; LibraryGridCells refuses every
// row once it is 0.
void ClearLibraryGrids(EditorState& st, int which) {
  for (int kind : {kContactKind, kResidueKind}) {
    if (which != 0 && which != kind) continue;
    if (st.LibraryView) st.LibraryView->clearGrid(kind);
    st.Libraries.of(kind).LoadedCount = 0;
  }
}

namespace {

// The texts of one kind's messages.
struct KindTexts {
  std::string lower, title, name, extension, inputTitle, recordTitle, fileWord;
};

KindTexts textsOf(int kind) {
  if (kind == kContactKind)
    return {"contact", "CONTACT LIBRARY File Error", "Contact", "SCN", "Enter Contact Library File Path",
            "Contact Function File", "Contact file "};
  return {"residue", "RESIDUE LIBRARY File Error", "Residue", "SRS", "Enter Residue Library File Path",
          "Residue Function File", "Residue file "};
}

// Finds the file a route names, asking where it is not: true with folder and name set, false
// (status 2) when the user gives up.
bool locate(EditorState& st, plat::Ui& ui, int kind, const KindTexts& k, std::string& path, std::string& folder,
            std::string& name, int& status) {
  // Each round splits the path, tests the folder and then the file, and asks on failure. The
  // answer replaces only the folder, so the file name stays the one the route gave, and the new
  // path goes through the same tests.
  for (;;) {
    bool valid = true;
    if (plat::lastSeparator(path) != 0) {
      folder = plat::folderPart(path);
      name = plat::filePart(path);
      valid = plat::folderExists(folder);
    } else {
      name = path;
      st.Session.WorkingFolder = plat::withSeparator(st.Session.WorkingFolder);
      folder = st.Session.WorkingFolder;
    }
    // A residue library is looked for where the last typed folder points, before asking.
    if (!valid && kind == kResidueKind && !st.LastLibraryFolder.empty() &&
        plat::fileExists(st.LastLibraryFolder + name)) {
      // path is the caller's own string, so the folder found here replaces the one given. On a
      // reload that string is the route's stored path.
      folder = st.LastLibraryFolder;
      path = folder + name;
      valid = true;
    }
    if (!valid) {
      if (ui.msg("Path '" + folder + "' used with " + k.lower + " library file '" + name +
                     "' specified in the current AGX file is not a valid path. Do you want to try another path?",
                 k.title, plat::Buttons::YesNo, plat::Icon::Question) != plat::Answer::Yes) {
        status = 2;
        return false;
      }
    } else if (plat::fileExists(folder + name)) {
      return true;
    } else if (ui.msg("Can't find " + k.lower + " library file '" + name + "' in the designated path (" + folder +
                          "). Do you want to try another path?",
                      k.title, plat::Buttons::YesNo, plat::Icon::Question) != plat::Answer::Yes) {
      status = 2;
      return false;
    }
    plat::InputSpec in;
    in.title = k.inputTitle;
    in.prompt = "Enter complete path (e.g., d:\\path1\\path2) for " + k.lower + " library file '" + name +
                "' or leave blank to cancel the current AGX file. ";
    in.defaultText = st.LastLibraryFolder;
    in.path = true;
    std::string answer = plat::trim(ui.input(in));
    if (answer.empty()) {
      status = 2;
      return false;
    }
    // A folder typed without its root is taken from the root.
    if (!plat::isAbsolutePath(answer)) answer = "/" + answer;
    answer = plat::withSeparator(answer);
    // Kept even before the folder is tested: it is the default text of the next question, and a
    // later residue library with an invalid folder is tried here before the user is asked.
    st.LastLibraryFolder = answer;
    path = answer + name;
  }
}

}  // namespace

void ImportRouteLibrary(EditorState& st, plat::Ui& ui, RouteLibraries& libs, RouteLibraryView* view, int kind,
                        std::string& path, int mode, std::string& folder, int& status) {
  const KindTexts k = textsOf(kind);
  LoadedRouteLibrary& lib = libs.of(kind);
  // These start over in each pass. The table count only grows while records are read, so a
  // leftover from the other kind would oversize the tables.
  libs.LastLibraryIndexRead = 0;
  if (lib.LoadedCount != 0) {
    if (view) view->clearGrid(kind);
    lib.LoadedCount = 0;
  }
  libs.LibraryTableCount = 0;

  if (plat::upper(path.size() >= 3 ? path.substr(path.size() - 3) : path) != k.extension) {
    ui.msg("The " + k.lower + " library file '" + path +
               "' referenced in the current AGX file does not have the extension '" + k.extension +
               "' and is therefore invalid.",
           k.title, plat::Buttons::OK, plat::Icon::Information);
    status = 2;
    return;
  }
  std::string name;
  if (!locate(st, ui, kind, k, path, folder, name, status)) return;

  std::string text;
  // A file that cannot be read is treated as empty text, which is then refused for lacking the
  // subset keyword.
  if (!plat::readTextFile(folder + name, text)) text.clear();
  ImportLibraryText(ui, libs, kind, path, text, mode, status);
}

void ImportLibraryText(plat::Ui& ui, RouteLibraries& libs, int kind, const std::string& path, std::string_view text,
                       int mode, int& status) {
  const KindTexts k = textsOf(kind);
  const bool checking = mode == 1;
  LoadedRouteLibrary& lib = libs.of(kind);
  library::WalkOptions options;
  options.kind = kind;
  // Both keywords are accepted so that a master file is recognised and refused with its own
  // message rather than as an unknown file.
  options.keywords = library::keywordBit(library::kMasterFile) | library::keywordBit(library::kSubsetFile);
  options.highestType = 14;
  options.maxTables = 32767;  // the file's own table numbers are checked below
  library::LibraryWalk walk(options);
  walk.openText(std::string(text));
  const int fileType = walk.readToKeyword();
  if (fileType == library::kMasterFile) {
    ui.msg(path + " is a Master " + k.name + " Function Library file. You cannot import master " + k.lower +
               " files into an AGX file because library files are subject to further editing in the AGX file "
               "editor. Master files should only be edited in the Library Manager module of Tolvane. Use the "
               "Library Manager to create a subset library file from the master file.",
           "Warning: Master Library File", plat::Buttons::OK, plat::Icon::Information);
    status = 2;
    return;
  }
  if (fileType != library::kSubsetFile) {
    ui.msg(path + (kind == kContactKind ? " is not a valid Contact Function Library file."
                                        : " is not a valid Residue Function Library."),
           kWarningTitle);
    status = kind == kContactKind ? 1 : 2;
    return;
  }

  // Record errors: the kind's record messages; the residue import gives 2 for the errors
  // the format defines and both give 1 for items that cannot be read at all.
  const std::string suffix = "  " + k.name + " library was not completely loaded.";
  const int recordStatus = kind == kContactKind ? 1 : 2;
  auto refuse = [&](const std::string& text, int code) {
    ui.msg(k.fileWord + path + " is invalid. " + text, k.recordTitle, plat::Buttons::OK, plat::Icon::Critical);
    status = code;
  };
  auto unreadable = [&] {
    refuse("Last valid Function index number was" + plat::strForm(lib.HighestLoadedIndex) +
               library::countPlace(walk.fault()) + suffix,
           1);
  };
  int read = 0, lastNumber = 0;
  library::RepeatedRecordNumbers repeats;  // the suite's rule for a number given twice
  while (!walk.atEnd()) {
    library::RecordLine r;
    if (!walk.readRecord(r)) {
      const library::FaultInfo& f = walk.fault();
      // A record whose number was read counts as read before its rest failed.
      lib.HighestLoadedIndex = std::max(lib.HighestLoadedIndex, f.record);
      // The zero test comes first because the next branch would also match it and give the less
      // exact message.
      if (f.kind == library::Fault::RecordNumber && f.numeric && f.value == 0)
        refuse("Index number must be between 1 and" + plat::strForm(kMaxLoadedRecords) + ". " + suffix, recordStatus);
      else if (f.kind == library::Fault::RecordNumber && f.numeric)
        refuse("Last valid Function index number was" + plat::strForm(lib.HighestLoadedIndex) + suffix, recordStatus);
      else if (f.kind == library::Fault::Type)
        refuse("Distribution type for index number" + plat::strForm(f.record) + " must be between 0 and 14." + suffix,
               recordStatus);
      else
        unreadable();
      return;
    }
    const int n = r.number;
    lib.HighestLoadedIndex = std::max(lib.HighestLoadedIndex, n);
    // Rows follow file order, not index numbers. A file with records 5 and 9 fills rows 1 and 2,
    // sets RowOfIndex[5] = 1 and RowOfIndex[9] = 2, and ends with LoadedCount 2 and
    // LastLibraryIndexRead 9.
    const int row = ++read;
    repeats.note(walk, n);
    if (checking && repeats.any()) {
      refuse("Index #" + std::to_string(n) + " is used more than once in this file." + suffix, recordStatus);
      return;
    }
    // The loading pass stores into the rows and tables the checking pass sized; a file
    // that changed in between is refused.
    const long long table = r.type == 7 ? plat::roundHalfEven(r.param[1]) : 0;
    // table is 0 except for type 7, where parameter 1 names it. Its range is tested in both
    // passes, since the highest number seen decides how many tables are allocated. The row test
    // waits for the loading pass, because the rows are not yet sized for this file while checking.
    if ((!checking && row > lib.sizedRows()) || (r.type == 7 && (table < 1 || table > kMaxLoadedTables))) {
      unreadable();
      return;
    }
    // The highest number is kept, not how many tables there are: a file whose only table is 4
    // needs slots 0 to 4.
    if (table > libs.LibraryTableCount) libs.LibraryTableCount = static_cast<int>(table);
    if (!checking) {
      if (table >= static_cast<long long>(lib.LoadedCumFraction.size())) {
        unreadable();
        return;
      }
      lib.LoadedIndex[row] = n;
      lib.LoadedType[row] = r.type;
      lib.LoadedParam[row] = r.param;
      lib.LoadedFileName[row] = r.fileName;
      lib.LoadedDescription[row] = plat::trim(r.description);
      for (std::size_t j = 0; j < r.pairs.size(); ++j) {
        lib.LoadedCumFraction[table][j + 1] = r.pairs[j].fraction;
        lib.LoadedCumAmount[table][j + 1] = r.pairs[j].amount;
      }
    }
    // Written in both passes, which is why the loaders clear the map again before the loading
    // pass.
    lib.RowOfIndex[n] = row;
    lastNumber = n;
  }
  libs.LastLibraryIndexRead = lastNumber;
  // Reached only when the whole file was read. An early return leaves the count at the 0 that
  // ImportRouteLibrary set, so a half-read library is not shown.
  lib.LoadedCount = read;
  if (read == 0) {
    ui.msg(path + (kind == kContactKind
                       ? " is not a valid Contact Function Library file. It has no contact distributions."
                       : " is not a valid Residue Function Library. It has no residue distributions."),
           kWarningTitle);
    status = 1;
  }
}

void ImportContactLibrary(EditorState& st, plat::Ui& ui, std::string& path, int mode, std::string& folder,
                          int& status) {
  ImportRouteLibrary(st, ui, st.Libraries, st.LibraryView, kContactKind, path, mode, folder, status);
}

void ImportResidueLibrary(EditorState& st, plat::Ui& ui, std::string& path, int mode, std::string& folder,
                          int& status) {
  ImportRouteLibrary(st, ui, st.Libraries, st.LibraryView, kResidueKind, path, mode, folder, status);
}

// path may come back changed when the user names another folder; the second pass then finds the
// file at the new path without asking again.
int LoadRouteLibrary(EditorState& st, plat::Ui& ui, RouteLibraries& libs, RouteLibraryView* view, int kind,
                     std::string& path) {
  LoadedRouteLibrary& lib = libs.of(kind);
  lib.clearMap();
  lib.HighestLoadedIndex = 0;
  int status = 0;
  std::string folder;
  ImportRouteLibrary(st, ui, libs, view, kind, path, 1, folder, status);
  if (status != 0) return status;
  // LoadedCount and LibraryTableCount have to be used between the passes: the loading pass sets
  // both to 0 before it counts again.
  lib.sizeRows(lib.LoadedCount);
  lib.clearMap();
  lib.sizeTables(libs.LibraryTableCount);
  ImportRouteLibrary(st, ui, libs, view, kind, path, 0, folder, status);
  return status;
}

namespace {

void reload(EditorState& st, plat::Ui& ui, int kind) {
  const int r = st.Session.CurrentRoute;
  if (r < 1 || r > agx::kRouteCount) return;
  agx::RouteExposure& route = st.Scenario.Routes[r];
  std::string& path = kind == kContactKind ? route.ContactLibraryPath : route.ResidueLibraryPath;
  if (path.empty()) return;
  LoadedRouteLibrary& lib = st.Libraries.of(kind);
  if (lib.LoadedCount != 0) ClearLibraryGrids(st, kind);
  ui.setBusy(true);
  lib.LoadedCount = 0;
  lib.HighestLoadedIndex = 0;
  lib.clearMap();
  int status = 0;
  std::string folder;
  ImportRouteLibrary(st, ui, st.Libraries, st.LibraryView, kind, path, 1, folder, status);
  ui.setBusy(false);
  if (status != 0) {
    // Status 1 from a contact library, and either status from a residue one, add this box after
    // whatever the import already showed. A contact status of 2 ends without it.
    if (kind == kResidueKind || status == 1)
      ui.msg("File " + path + " is not a valid " + (kind == kContactKind ? "Contact" : "Residue") +
                 " Function Library file. Try another file name.",
             kWarningTitle, plat::Buttons::OK, plat::Icon::Exclamation);
    return;
  }
  lib.sizeRows(lib.LoadedCount);
  lib.clearMap();
  lib.sizeTables(st.Libraries.LibraryTableCount);
  ImportRouteLibrary(st, ui, st.Libraries, st.LibraryView, kind, path, 0, folder, status);
  if (kind == kResidueKind && status != 0) return;
  if (st.LibraryView) {
    st.LibraryView->fillGrid(kind, lib);
    st.LibraryView->showPath(kind, path);
  }
}

}  // namespace

bool RefuseUnquotableLibraryName(plat::Ui& ui, const std::string& name) {
  if (plat::canTravelQuoted(name)) return false;
  ui.msg("The file name " + name + " cannot be stored in the AGX file. Choose a name without double quotes.",
         kWarningTitle, plat::Buttons::OK, plat::Icon::Exclamation);
  return true;
}

void LoadExistingLibrary(EditorState& st, plat::Ui& ui, int kind) {
  const int r = st.Session.CurrentRoute;
  if (r < 1 || r > agx::kRouteCount) return;
  const bool contact = kind == kContactKind;
  std::string& routePath =
      contact ? st.Scenario.Routes[r].ContactLibraryPath : st.Scenario.Routes[r].ResidueLibraryPath;
  const std::string word = contact ? "contact" : "Residue";
  const std::string kindName = contact ? "Contact" : "Residue";
  const std::string extension = contact ? ".SCN" : ".SRS";
  if (!routePath.empty() &&
      ui.msg("If you load a " + word + " function library, the distributions in this grid will be replaced with the "
                 "distributions in the selected library. Are you sure you want to load a new " + word +
                 " function library file?",
             kWarningTitle, plat::Buttons::YesNo) != plat::Answer::Yes)
    return;
  std::string name;
  // Only a missing file answered with OK brings the dialog back. A cancelled dialog, a name that
  // cannot be quoted and Cancel in the path box all end with the old library still loaded.
  for (;;) {
    plat::FileDialogSpec d;
    d.filter = kindName + " Function Library Files (*" + extension + ")|*" + extension;
    d.initialFolder = st.Session.WorkingFolder;
    // A route path of another kind is not offered, and stays the route's path.
    d.fileName = plat::endsWithNoCase(routePath, extension) ? routePath : "";
    const std::optional<std::string> chosen = ui.openFile(d);
    // Done before the choice is looked at, so every way out leaves the program folder current,
    // whatever the dialog did to it.
    plat::setCurrentFolder(st.Session.ProgramFolder);
    if (!chosen) return;
    name = *chosen;
    if (RefuseUnquotableLibraryName(ui, name)) return;
    if (plat::fileExists(name)) break;
    if (ui.msg("Can't find file " + name +
                   ". Press 'OK' to return to dialog box and make sure that the path name and file name are correctly "
                   "matched, or press 'Cancel' to return to " + kindName + " Function Library.",
               "Path Error", plat::Buttons::OKCancel) != plat::Answer::OK)
      return;
  }
  // From here the old grid is gone, even if the new file is then refused; the route's path changes
  // only at the end.
  ClearLibraryGrids(st, kind);
  LoadedRouteLibrary& lib = st.Libraries.of(kind);
  ui.setBusy(true);
  lib.LoadedCount = 0;
  // The reader's finding goes into the one box that refuses the file.
  plat::HeldMessagesUi held(ui);
  const int status = LoadRouteLibrary(st, held, st.Libraries, st.LibraryView, kind, name);
  ui.setBusy(false);
  // The last held message becomes the reason inside the refusal box, and is taken out before the
  // release so that it is not also shown on its own. A status of 2 skips this and leaves its
  // messages to the release below.
  if (status == 1) {
    const std::string why = held.takeLast();
    held.release();
    ui.msg(plat::withReason(
               "File " + name + " is not a valid " + kindName + " Function Library file. Try another file name.", why),
           kWarningTitle, plat::Buttons::OK, plat::Icon::Exclamation);
  }
  held.release();
  if (status != 0) {
    // A loading pass that failed midway leaves sized arrays and a partly filled map, so the whole
    // library is reset rather than just its count.
    lib = LoadedRouteLibrary{};
    return;
  }
  if (st.LibraryView) {
    st.LibraryView->fillGrid(kind, lib);
    st.LibraryView->showPath(kind, name);
  }
  // Stored only after both passes, so a refused file leaves the route's earlier path. name is used
  // as the load left it, with a folder the user may have typed meanwhile.
  routePath = name;
  st.Session.scenarioChanged();
}

void ReloadContactLibrary(EditorState& st, plat::Ui& ui) { reload(st, ui, kContactKind); }
void ReloadResidueLibrary(EditorState& st, plat::Ui& ui) { reload(st, ui, kResidueKind); }

}  // namespace skedit10
