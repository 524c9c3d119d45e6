#pragma once
// The editor's working copies of the current route's contact library and residue library
// (the subset library files the route names): the imports that fill them in two passes, the
// texts of their grids, the clearing of the grids and the reloads after the library
// manager has saved a route library.
//
// An import reads a library with the shared library walk (common/core/library) and puts
// the editor's rules on top: subset files only (by extension and keyword line), types 0 to
// 14, each record number once, record and table numbers as the file gives them.  A path
// whose folder or file is missing leads to questions and a folder prompt.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ui.h"

namespace skedit10 {

struct EditorState;

inline constexpr int kContactKind = 1;
inline constexpr int kResidueKind = 2;
inline constexpr int kMaxLoadedRecords = 1000;
inline constexpr int kMaxLoadedTables = 500;
inline constexpr int kMaxLoadedPairs = 20;

// One loaded library.  Rows 1..LoadedCount hold the records in file order; RowOfIndex maps
// a record number (0..1000) to its row, 0 when the library has no such record.  Type 7
// tables stand under the table numbers of the file, cumulative probabilities as the
// fractions the file holds.
struct LoadedRouteLibrary {
  int LoadedCount = 0;
  int HighestLoadedIndex = 0;
  std::vector<int> RowOfIndex = std::vector<int>(kMaxLoadedRecords + 1, 0);
  std::vector<int> LoadedIndex = std::vector<int>(1, 0);
  std::vector<int> LoadedType = std::vector<int>(1, 0);
  std::vector<std::array<float, 4>> LoadedParam = std::vector<std::array<float, 4>>(1);  // [1..3]
  std::vector<std::string> LoadedFileName = std::vector<std::string>(1);
  std::vector<std::string> LoadedDescription = std::vector<std::string>(1);
  std::vector<std::array<float, kMaxLoadedPairs + 1>> LoadedCumFraction;  // [table][pair]
  std::vector<std::array<float, kMaxLoadedPairs + 1>> LoadedCumAmount;

  // Rows 0..rows, emptied (the record map stays).
  void sizeRows(int rows);
  // Tables 0..tables, emptied.
  void sizeTables(int tables);
  void clearMap() { RowOfIndex.assign(kMaxLoadedRecords + 1, 0); }
  // Sized row count (rows 1..sizedRows() can be stored).
  int sizedRows() const { return static_cast<int>(LoadedIndex.size()) - 1; }
};

// The two loaded libraries of a route and what the imports share.  The editor has one
// (EditorState::Libraries); the annotated listing imports into copies of its own.
struct RouteLibraries {
  LoadedRouteLibrary Contact;
  LoadedRouteLibrary Residue;
  int LibraryTableCount = 0;     // highest cumulative table number met by the current import
  int LastLibraryIndexRead = 0;  // record number of the last record of the last library read

  LoadedRouteLibrary& of(int kind) { return kind == kContactKind ? Contact : Residue; }
};

// The route screen's library grids and file-name labels, as the imports and reloads use
// them (the screen implements it; none while it does not exist).
class RouteLibraryView {
 public:
  virtual ~RouteLibraryView() = default;
  // The kind's label empty, its grid cut back to its heading row.
  virtual void clearGrid(int kind) = 0;
  // FillContactLibraryGrid / FillResidueLibraryGrid from the library.
  virtual void fillGrid(int kind, const LoadedRouteLibrary& lib) = 0;
  // The kind's file-name label.
  virtual void showPath(int kind, const std::string& path) = 0;
  // The path the kind's label shows ("" after clearGrid).
  virtual std::string shownPath(int kind) const = 0;
};

// The texts of grid row LoadedIndex[row] for the record on row `row`: 0 the record number,
// 1 the description, 2 the type, 3 parameter 1 (the file name for types 6 and 13), 4
// parameter 2 (types 1-5, 7-11, 13, 14), 5 parameter 3 (types 3-5; contact: types 8 and
// above when it is above 0; residue: type 14, and types 8 and 9 when it is above 0); numbers
// in the plain form, "" where nothing is shown.
std::array<std::string, 6> LibraryGridCells(const LoadedRouteLibrary& lib, int row, int kind);

// One pass of an import (mode 1 checking, 0 loading) of the kind's library at path into
// libs, with the grid of view cleared first when the library holds records.  path may be
// corrected through the folder prompt; folder receives the folder the file was found in.
// status is set (never to 0) to 1 for a file that is not a valid library, 2 for a file
// refused or a search the user abandoned, after the import's own message.
void ImportRouteLibrary(EditorState& st, plat::Ui& ui, RouteLibraries& libs, RouteLibraryView* view, int kind,
                        std::string& path, int mode, std::string& folder, int& status);
// The keyword and record part of an import pass, on the file's text (path names the file in
// the messages): subset keyword, records, checks, storing.
void ImportLibraryText(plat::Ui& ui, RouteLibraries& libs, int kind, const std::string& path, std::string_view text,
                       int mode, int& status);
// The editor's own libraries and route screen.
void ImportContactLibrary(EditorState& st, plat::Ui& ui, std::string& path, int mode, std::string& folder,
                          int& status);
void ImportResidueLibrary(EditorState& st, plat::Ui& ui, std::string& path, int mode, std::string& folder,
                          int& status);
// The callers' sequence: record map emptied and highest index 0, checking pass, working copy
// sized, loading pass.  Returns the status (0 when loaded).  The grid is not filled.
int LoadRouteLibrary(EditorState& st, plat::Ui& ui, RouteLibraries& libs, RouteLibraryView* view, int kind,
                     std::string& path);

// which: 0 both, 1 contact, 2 residue: the labels and grids of the route screen emptied,
// the loaded record counts 0.
void ClearLibraryGrids(EditorState& st, int which);

// A library name chosen in a dialog that the AGX file cannot hold (its route lines write
// the path as one quoted text): true after the message.
bool RefuseUnquotableLibraryName(plat::Ui& ui, const std::string& name);

// Load Existing Lib of a kind: the replace question when the route names a library, the
// open dialog (preset with the route's path when it has the kind's extension) until an
// existing file is chosen or the dialog is cancelled, then the file imported, its grid
// filled and its name stored as the route's path.  A refused file leaves the grid and label
// empty and the route's path as it was.
void LoadExistingLibrary(EditorState& st, plat::Ui& ui, int kind);

// The current route's library read again (after the library manager saved it), its grid
// filled and its label set; nothing when the route names no library.
void ReloadContactLibrary(EditorState& st, plat::Ui& ui);
void ReloadResidueLibrary(EditorState& st, plat::Ui& ui);

}  // namespace skedit10
