#pragma once
// The card of a library distribution that the route screen shows while the right mouse
// button is held on an index cell of its contact or residue grid: which cells show one,
// the lookup of the index in the route's loaded library and the card's lines.
#include <array>
#include <functional>
#include <string>

#include "platform/core/ui.h"
#include "skedit10/core/route_library.h"

namespace skedit10 {

// Whether a right press on (row, col) of the contact grid (kind kContactKind) or of the
// residue grid (kResidueKind, the shown scenario of type scenarioType) looks up an index.
bool CardCellApplies(int kind, int scenarioType, int row, int col);

struct DistributionCardResult {
  enum class Outcome { Nothing, NotFound, Found };
  Outcome outcome = Outcome::Nothing;
  int index = 0;     // the index looked up
  std::string text;  // the card's lines (Found)
};

// The six cells of a library grid row (index, description, type, parameters 1-3), as the
// grid shows them; rows 1..lastRow.
using LibraryRowCells = std::function<std::array<std::string, 6>(int row)>;
// The rows of the loaded library as its grid holds them: row k the record with index k.
LibraryRowCells LoadedLibraryRows(const LoadedRouteLibrary& lib, int kind);

// The card for an index cell's text: Nothing for a cell of blanks, NotFound for an index
// not found in the grid's rows 1..lastRow (column 0 read as numbers, searched upwards from
// the index's own row), else the card's lines.  Lines end in LF CR, the description line
// in CR LF.
DistributionCardResult DistributionCard(const LibraryRowCells& rows, int lastRow, int kind,
                                        const std::string& cellText);

// The message for an index that is not in the library.
void ShowCardNotFound(plat::Ui& ui, int kind, int index);

}  // namespace skedit10
