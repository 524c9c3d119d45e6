/*
 * Builds the descriptive card for the library record that a grid cell's index refers to.
 * DistributionCard reads the library only through a row function, so it does not depend on where
 * the rows are kept; LoadedLibraryRows makes such a function for a loaded route library. The
 * cell's number is rounded, its row searched for, and the parameters then worded by distribution
 * type. CardCellApplies tells which grid cells hold such an index, and ShowCardNotFound words the
 * message for an index without a record.
 */
#include "skedit10/core/distribution_card.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/numforms.h"
#include "common/core/agx/scenario.h"
#include "platform/core/text.h"

namespace skedit10 {

namespace {

constexpr const char* kLineEnd = "\n\r";

bool hasText(const std::string& c) { return !plat::trim(c).empty(); }

}  // namespace

// The returned function holds a reference to lib, so the library must outlive it, and it sees
// later changes to that library.
LibraryRowCells LoadedLibraryRows(const LoadedRouteLibrary& lib, int kind) {
  return [&lib, kind](int index) -> std::array<std::string, 6> {
    // The index is checked before the table is read, and the row it gives is checked in turn. An
    // index without a record yields six empty cells rather than an error.
    if (index < 1 || index > lib.HighestLoadedIndex || index > kMaxLoadedRecords) return {};
    const int row = lib.RowOfIndex[static_cast<std::size_t>(index)];
    if (row < 1 || row > lib.LoadedCount) return {};
    return LibraryGridCells(lib, row, kind);
  };
}

// Contact indices start at row 3, right of the label column. Residue indices start at row 2: a
// degradation scenario has them in column 0 only, other scenario types in the columns beside it.
bool CardCellApplies(int kind, int scenarioType, int row, int col) {
  if (kind == kContactKind) return row > 2 && col > 0;
  if (row < 2) return false;
  if (scenarioType == agx::kTypeDegradation) return col == 0;
  return col != 0;
}

DistributionCardResult DistributionCard(const LibraryRowCells& rows, int lastRow, int kind,
                                        const std::string& cellText) {
  DistributionCardResult r;
  // A blank cell returns at once with no index and no text set, which differs from an index that
  // was looked up and not found.
  if (!hasText(cellText)) return r;
  // Clamping keeps the conversion to int in range for very large entries; the limits themselves
  // are still searched for like other numbers.
  r.index = static_cast<int>(std::clamp<long long>(plat::roundHalfEven(plat::val(cellText)), -1000000, 1000000));
  // Row k holds index k; gaps read as 0, so the search upwards stops at the first row below.
  int found = 0;
  if (r.index >= 1 && lastRow >= 1) {
    // Index 7 with lastRow 5 starts at row 5. If the rows hold their own numbers, row 4 then reads
    // 4, which is below 7, and the search ends without a match.
    int row = std::min(r.index, lastRow);
    if (plat::val(rows(row)[0]) == r.index) found = row;
    while (found == 0 && row >= 2) {
      const double n = plat::val(rows(--row)[0]);
      if (n == r.index) found = row;
      else if (n < r.index) break;
    }
  }
  if (found == 0) {
    r.outcome = DistributionCardResult::Outcome::NotFound;
    return r;
  }
  const std::array<std::string, 6> c = rows(found);
  // Parameters of a recursive record may name an index outside the library; that gives empty cells
  // and so an empty description.
  auto cellsOf = [&rows, lastRow](int index) -> std::array<std::string, 6> {
    if (index < 1 || index > lastRow) return {};
    return rows(index);
  };
  r.outcome = DistributionCardResult::Outcome::Found;
  const bool contact = kind == kContactKind;
  std::string& t = r.text;
  auto line = [&t](const std::string& s) { t += s + kLineEnd; };
  line(contact ? "From Contact Function Library: " : "From Residue Function Library: ");
  line("Index #" + std::to_string(r.index));
  t += "Description: " + (hasText(c[1]) ? c[1] : std::string("(none)")) + "\r\n";
  const std::string &c3 = c[3], &c4 = c[4], &c5 = c[5];
  // The label is kept and only the value replaced, so the card shows which parameter is unusable.
  auto orInvalid = [](const std::string& label, const std::string& cell) {
    return label + (plat::isNumeric(cell) ? cell : std::string(" (invalid entry)"));
  };
  auto recursive = [&](const char* op, bool third) {
    // Zero counts as missing because records are numbered from 1.
    auto missing = [](const std::string& p) { return !hasText(p) || plat::val(p) == 0 || !plat::isNumeric(p); };
    if (missing(c3) || missing(c4)) {
      line("First and/or second parameters are missing or invalid.");
      return;
    }
    // The third operand is optional: one that is not numeric is left out without a message,
    // whereas the first two are required.
    const bool useThird = third && plat::isNumeric(c5);
    std::string indices = "Contact indices:" + plat::strForm(plat::val(c3)) + op + plat::strForm(plat::val(c4));
    if (useThird) indices += op + c5;
    line(indices);
    std::vector<std::string> refs{c3, c4};
    if (useThird) refs.push_back(c5);
    // Only the description of each operand's record is read. Its own parameters are not followed,
    // so records that refer to each other cannot cause an endless loop.
    for (const std::string& p : refs) {
      const int i = static_cast<int>(plat::roundHalfEven(plat::val(p)));
      line("Doc(" + std::to_string(i) + ") = " + cellsOf(i)[1]);
    }
  };
  // The type cell is rounded like the index, and a blank one reads as 0, giving the constant
  // wording.
  switch (plat::roundHalfEven(plat::val(c[2]))) {
    case 0:
      if (contact) {
        line("Distribution type = 0 (Deterministic)");
        line(orInvalid("Deterministic Value =", c3));
      } else {
        line("Distribution type = 0 (Constant)");
        line(orInvalid("Value =", c3));
      }
      break;
    case 1:
      line("Distribution type = 1 (Uniform)");
      line("Low value =" + c3);
      line("High value =" + c4);
      break;
    case 2:
      line("Distribution type = 2 (pareto)");
      line("Location value =" + c3);
      line("Shape value =" + c4);
      break;
    case 3:
      line("Distribution type = 3 (Triangular)");
      line("Low bound =" + c3);
      line("Most likely =" + c4);
      line("High value =" + c5);
      break;
    case 4:
      line("Distribution type = 4 (Normal)");
      line("Mean =" + c3);
      line("Standard Deviation =" + c4);
      // The upper bound is optional for the normal and lognormal types, and its line appears only
      // when the cell has text.
      if (hasText(c5)) line("High bound =" + c5);
      break;
    case 5:
      line("Distribution type = 5 (Lognormal)");
      line("Mean =" + c3);
      line("Standard Deviation =" + c4);
      if (hasText(c5)) line(contact ? "High bound =" + c5 : orInvalid("High bound =", c5));
      break;
    case 6:
      line("Distribution type = 6 (RDF file)");
      line("RDF filename = " + c3);
      break;
    case 7:
      line("Distribution type = 7 (Cumulative Distribution)");
      line("Cum. Dist. Index =" + c3);
      line("Number of Cum. Dist. pairs =" + c4);
      break;
    case 8:
      line("Distribution type = 8 (Recursive Multiplication)");
      recursive(" x ", true);
      break;
    case 9:
      line("Distribution type = 9 (Recursive Addition)");
      recursive(" + ", true);
      break;
    case 10:
      line("Distribution type = 10 (Recursive Division)");
      // Division and exponentiation take exactly two operands, so a third parameter is ignored
      // even when it is filled in.
      recursive(" / ", false);
      break;
    case 11:
      line("Distribution type = 11 (Recursive Exponentiation)");
      recursive(" ^ ", false);
      break;
    case 12:
      line("Distribution type = 12 Binary (0 or 1)");
      line("Probability of 'True' =" + c3);
      break;
    case 13:
      line("Distribution type = 13 (Individual Constant)");
      if (contact) {
        line("Library Filename = " + c3);
        line("Record Number =" + c4);
      } else {
        line("DF filename = " + c3);
        // Only the residue card marks a record number that is not numeric; the contact card shows
        // the cell as it stands.
        line(orInvalid("Record Number =", c4));
      }
      break;
    case 14:
      line("Distribution type = 14 (Either-Or Index)");
      line("Probability of Index #1 =" + c3);
      line("Index #1 =" + c4);
      line("Index #2 =" + c5);
      break;
    // An unknown type still counts as found; the card then ends after the library, index and
    // description lines.
    default: break;
  }
  return r;
}

// DistributionCard sets the rounded index before it searches, so a result that found nothing still
// carries a number to name here.
void ShowCardNotFound(plat::Ui& ui, int kind, int index) {
  const bool contact = kind == kContactKind;
  ui.msg(std::string(contact ? "No distribution in contact library at index" : "No distribution in residue library at index") +
             plat::strForm(index),
         contact ? "Display contact library distribution parameters" : "Display residue library distribution parameters",
         plat::Buttons::OK, plat::Icon::Information);
}

}  // namespace skedit10
