#pragma once
// The AGM editor's work on its list, without a window: the grid as a snapshot (six texts
// and three route flags per row, the documentation text), the row moves of deletion and
// insertion, the reading of an AGX file for its routes, and the save with its checks.
//
// The window copies its grid into an AgmGrid, calls these steps and shows the result:
// the texts go back into the cells, and a potency cell is yellow exactly when its route
// is active for the row.
#include <array>
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "tolv10/core/agm/agm_file.h"

namespace tolv10 {

// Grid columns: 1 file name, 2 link code, 3 link percentage, 4..6 potency by route 1..3.
inline constexpr int kAgmNameCol = 1;
inline constexpr int kAgmCodeCol = 2;
inline constexpr int kAgmPercentCol = 3;
inline constexpr int kAgmLastCol = 6;

struct AgmGridRow {
  std::array<std::string, kAgmLastCol + 1> cell{};  // 1..6 (0 unused)
  std::array<int, 4> routeActive{};                 // routes 1..3 (0 unused)
  bool named() const;
};

struct AgmGrid {
  std::array<AgmGridRow, kMaxAgmRows + 1> rows{};  // 1..50 (0 unused)
  std::string documentation;                       // the documentation box's text
  // The last row holding a name (0 for none).
  int lastNamed() const;
};

// ---- rows

// Deletes row r: the rows below it move up one (cells and route flags); a file that moves
// into row 1 loses a numeric link code and its percentage.  True when the file that
// moved into row r carried a numeric link code (1 to 4): its linkage needs checking.
bool DeleteAgmRow(AgmGrid& g, int r);
// Makes row r empty for an insertion: the named rows r..49 move down one.  False (nothing
// moved) when row 50 holds a name or row r is empty.
bool OpenAgmRow(AgmGrid& g, int r);
// Undoes OpenAgmRow(g, r): the rows below r move back up, row r takes row r + 1.
void CloseAgmRow(AgmGrid& g, int r);
// True for the numeric link codes 1 to 4.
bool IsNumericLinkCode(const std::string& code);
// True for the codes 2, 3 and 4, which take a link percentage.
bool TakesLinkPercent(const std::string& code);

// ---- an AGX file's routes

// The routes an AGX file uses, read by the set-up reader's format pass (the reader shows
// its own messages).  status 1 when the file cannot be used.  Route 3 (oral) is active
// also when the dermal route carries hand-to-mouth transfer.
struct AgxFileRoutes {
  int status = 0;
  std::array<int, 4> routeActive{};
};
AgxFileRoutes ReadAgxRoutes(const std::string& name, const std::string& agmFolder, plat::Ui& ui);

// ---- the save

// What is wrong with the text of a link percentage or potency cell (col 3 to 6) that is not
// one number, naming the cell for whose ("b.AGX (file #2)") and a decimal comma where it
// holds one: "The Oral Potency Factor for b.AGX (file #2) holds a decimal comma (1,5):
// numbers are written with a point."; "" for a number or an empty cell.
std::string AgmCellNumberProblem(int col, const std::string& text, const std::string& whose);

// The documentation box's text as the save takes it: trimmed, cut at line ends, each line
// trimmed, at most 10 lines (empty ones among them).
std::vector<std::string> AgmDocumentationLines(const std::string& text);

// A save that stopped: the message to show (information icon, OK) and, for the checks of
// the grid's cells, the cell to make current first (row 0: none).
struct AgmSaveResult {
  int status = 0;  // 0 written, 1 stopped
  std::string text, title;
  int row = 0, col = 0;
};

// Checks the grid and writes it to path as an AGM file in the current layout.  The grid's
// name and code cells come back trimmed (codes cut to one character); list receives the
// rows as written (also when the save stops), documentation the lines taken.  Messages
// that do not stop the save (a listed file that is missing) and those of the AGX reader
// are shown through ui; the stopping message is the caller's to show.
AgmSaveResult WriteAGMfl(AgmGrid& grid, const std::string& path, const std::string& agmFolder, AgmList& list,
                         std::vector<std::string>& documentation, plat::Ui& ui);

}  // namespace tolv10
