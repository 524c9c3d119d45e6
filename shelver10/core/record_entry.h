#pragma once
// Storing the record entry panel as a record of the open library (the Enter button, and
// Move and Copy through the same operation): the ordered tests of the panel's values with
// their messages, the table number of a cumulative record, the record and its grid row
// written, and the file test of types 6 and 13.  The window hands over a snapshot of the
// panel and applies what comes back (focus, grid cells, captions).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "shelver10/core/grid_view.h"
#include "shelver10/core/state.h"

namespace shelver10 {

// The panel's values as Enter reads them.
struct EntryPanel {
  std::string cmbDistType;                 // the chosen type's name ("" none)
  std::string txtParam1, txtParam2, txtParam3;
  std::string txtDocSF, txtGroupCode, txtSourceCode;
  std::string rtbDocLF;                    // lines joined by CR LF
  // grdCumDist rows 1..20: cumulative probability (column 1) and amount (column 2).
  std::array<std::string, library::kMaxPairs + 1> cumProbability{}, cumAmount{};
};

// Where the window puts the focus after a refused entry.
enum class EntryFocus { Unchanged, Description, DistType, Param1, Param2, Param3, CumulativeCell };

struct EntryOutcome {
  int stored = 0;       // 1: the record was stored
  int test = 0;         // the number of the failed test (0 none; 32 no type chosen, 33 no
                        // cumulative pair, 34 a cumulative amount single precision cannot
                        // hold, 35 a cumulative amount below 0)
  EntryFocus focus = EntryFocus::Unchanged;
  int focusRow = 0, focusCol = 0;  // CumulativeCell: the cell of grdCumDist
  // The cells of the record's grid row (RecordGridRow of the record) that change; the
  // others keep their text.
  int gridRow = 0;
  std::array<std::optional<std::string>, kLibraryGridCols> cells{};
  // Type 7 (the stand-alone build): the captions of lblParam1 and lblParam2.
  std::optional<std::string> lblParam1, lblParam2;
};

// The type a type name stands for: the number of its first two characters; -1 when the
// text does not begin with a digit.
int typeOfName(const std::string& name);

// EnterLibraryRecord(record, source, stored, keep-table): tests the panel for record n
// (1..1000) and stores it, or shows the message of the first failed test.  source and
// keepTable come from Move and Copy (the hosted build keeps a moved record's table).
EntryOutcome EnterLibraryRecord(ShelverState& s, plat::Ui& ui, const EntryPanel& panel, int n, int source = 0,
                                int keepTable = 0);

}  // namespace shelver10
