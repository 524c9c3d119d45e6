// The distribution card of the route screen: which index cells show one, the lookup of the
// index in the library grid's rows and the card's lines by distribution type.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/scripted_ui.h"
#include "skedit10/core/distribution_card.h"

namespace {

using Outcome = skedit10::DistributionCardResult::Outcome;
using skedit10::kContactKind;
using skedit10::kResidueKind;

// A library grid of rows 1..lastRow; rows not given are empty.
struct Grid {
  // Keyed by grid row, which is also the library index that row stands for; the six strings are
  // the cells from left to right.
  std::map<int, std::array<std::string, 6>> rows;
  int lastRow = 9;
  // The returned function holds a pointer to this Grid and looks rows up when it is called, so it
  // must not outlive the Grid. A row missing from the map comes back as six empty strings, not as
  // an error.
  skedit10::LibraryRowCells cells() const {
    return [this](int r) {
      const auto it = rows.find(r);
      return it == rows.end() ? std::array<std::string, 6>{} : it->second;
    };
  }
  skedit10::DistributionCardResult card(int kind, const std::string& cell) const {
    return skedit10::DistributionCard(cells(), lastRow, kind, cell);
  }
};

// Builds the expected card text. Each line gets the terminator "\n\r", except the one at position
// descriptionLine, which gets "\r\n". With the default of 2 that is the third line, the
// description, after the library heading and the index line. The comparison is exact, so the two
// orders can't be swapped.
std::string lines(std::initializer_list<std::string> ls, int descriptionLine = 2) {
  std::string t;
  int i = 0;
  // The counter is compared before it is increased, so positions count from 0.
  for (const std::string& l : ls) t += l + (i++ == descriptionLine ? "\r\n" : "\n\r");
  return t;
}

// Checks the edges of the index area on both sides. For contacts, row 3 column 1 is the first cell
// that applies; row 2 and column 0 do not. For residues the row limit is 2, and the type picks the
// column: type 4 takes column 0 and refuses column 1, while type 3 refuses column 0 and takes
// column 1 and beyond.
TEST(DistributionCard, OnlyIndexCellsShowACard) {
  struct Case {
    int kind, type, row, col;
    bool applies;
  };
  const Case cases[] = {
      {kContactKind, 0, 0, 1, false}, {kContactKind, 0, 1, 1, false}, {kContactKind, 0, 2, 3, false},
      {kContactKind, 0, 3, 0, false}, {kContactKind, 0, 3, 1, true},  {kContactKind, 0, 8, 5, true},
      {kResidueKind, 4, 1, 0, false}, {kResidueKind, 4, 2, 0, true},  {kResidueKind, 4, 2, 1, false},
      {kResidueKind, 3, 2, 0, false}, {kResidueKind, 3, 2, 1, true},  {kResidueKind, 3, 2, 100, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(skedit10::CardCellApplies(c.kind, c.type, c.row, c.col), c.applies)
        << c.kind << " " << c.type << " " << c.row << " " << c.col;
}

// Separates three outcomes: a blank cell gives Nothing, a cell whose value leads to no record
// gives NotFound, and a filled row gives Found.
TEST(DistributionCard, IndicesNotInTheLibraryAreReported) {
  Grid g;
  g.rows[3] = {"3", "three", "0", "1", "", ""};
  g.rows[9] = {"9", "nine", "0", "2", "", ""};
  EXPECT_EQ(g.card(kContactKind, "   ").outcome, Outcome::Nothing);
  // Each value misses in its own way: 12 lies past lastRow (9), 0 and -2 lie before the first row,
  // 5 is within range but its row is empty, and abc is not a number.
  for (const char* cell : {"12", "0", "5", "-2", "abc"})
    EXPECT_EQ(g.card(kContactKind, cell).outcome, Outcome::NotFound) << cell;
  // The result carries the index even when nothing is found, as the message needs it. A fraction
  // is brought to a whole number first, so 2.5 reports 2.
  EXPECT_EQ(g.card(kContactKind, "12").index, 12);
  EXPECT_EQ(g.card(kContactKind, "2.5").index, 2);
  EXPECT_EQ(g.card(kContactKind, "3").outcome, Outcome::Found);
  // Spaces around the number do not stop the lookup. Row 9 equals lastRow, so this also shows that
  // the last row is included.
  EXPECT_EQ(g.card(kContactKind, " 9 ").outcome, Outcome::Found);

  plat::ScriptedUi ui;
  skedit10::ShowCardNotFound(ui, kContactKind, 12);
  EXPECT_EQ(ui.lastMessage()->text, "No distribution in contact library at index 12");
  EXPECT_EQ(ui.lastMessage()->title, "Display contact library distribution parameters");
  EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Information);
  // Index 0 is reported like any other number, and the library named in the text follows the kind.
  skedit10::ShowCardNotFound(ui, kResidueKind, 0);
  EXPECT_EQ(ui.lastMessage()->text, "No distribution in residue library at index 0");
}

struct CardCase {
  const char* name;
  int kind;
  // In order: index, description, distribution type code, then up to three parameters, all as the
  // text the grid would show.
  std::array<std::string, 6> row4;  // the record behind index 4
  std::string text;
};

TEST(DistributionCard, LinesFollowTheDistributionType) {
  const std::string contactHead = "From Contact Function Library: ";
  const std::string residueHead = "From Residue Function Library: ";
  // The expected lines depend on type, library and parameters. Type 0 reads Deterministic for
  // contacts but Constant for residues. An empty third parameter drops its line, as in the
  // lognormal without a bound, whereas one that is not a number keeps the line with (invalid
  // entry). A division lacking its first parameter gets a single notice instead of its indices.
  // Code 15 ends the card after the description.
  const CardCase cases[] = {
      {"lognormal without a bound", kContactKind, {"4", "hands", "5", "1.5", "0.3", ""},
       lines({contactHead, "Index #4", "Description: hands", "Distribution type = 5 (Lognormal)", "Mean =1.5",
              "Standard Deviation =0.3"})},
      {"residue constant, not a number", kResidueKind, {"4", "  ", "0", "x", "", ""},
       lines({residueHead, "Index #4", "Description: (none)", "Distribution type = 0 (Constant)",
              "Value = (invalid entry)"})},
      {"contact deterministic, not a number", kContactKind, {"4", "d", "0", "x", "", ""},
       lines({contactHead, "Index #4", "Description: d", "Distribution type = 0 (Deterministic)",
              "Deterministic Value = (invalid entry)"})},
      {"recursive addition", kContactKind, {"4", "sum", "9", "3", "5", ""},
       lines({contactHead, "Index #4", "Description: sum", "Distribution type = 9 (Recursive Addition)",
              "Contact indices: 3 +  5", "Doc(3) = three", "Doc(5) = "})},
      {"recursive product of three", kResidueKind, {"4", "prod", "8", "3", "5", "7"},
       lines({residueHead, "Index #4", "Description: prod", "Distribution type = 8 (Recursive Multiplication)",
              "Contact indices: 3 x  5 x 7", "Doc(3) = three", "Doc(5) = ", "Doc(7) = seven"})},
      {"division missing a parameter", kContactKind, {"4", "div", "10", "", "5", ""},
       lines({contactHead, "Index #4", "Description: div", "Distribution type = 10 (Recursive Division)",
              "First and/or second parameters are missing or invalid."})},
      {"residue lognormal bound not a number", kResidueKind, {"4", "r", "5", "1", "2", "q"},
       lines({residueHead, "Index #4", "Description: r", "Distribution type = 5 (Lognormal)", "Mean =1",
              "Standard Deviation =2", "High bound = (invalid entry)"})},
      {"residue individual constant", kResidueKind, {"4", "ic", "13", "lib.srs", "x", ""},
       lines({residueHead, "Index #4", "Description: ic", "Distribution type = 13 (Individual Constant)",
              "DF filename = lib.srs", "Record Number = (invalid entry)"})},
      {"either-or", kContactKind, {"4", "eo", "14", "30", "1", "2"},
       lines({contactHead, "Index #4", "Description: eo", "Distribution type = 14 (Either-Or Index)",
              "Probability of Index #1 =30", "Index #1 =1", "Index #2 =2"})},
      {"a code out of range", kContactKind, {"4", "odd", "15", "1", "", ""},
       lines({contactHead, "Index #4", "Description: odd"})},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.name);
    Grid g;
    // Rows 3 and 7 supply the descriptions for the Doc lines of the recursive types. Row 5 is left
    // out on purpose, so Doc(5) is expected to end after the equals sign.
    g.rows[3] = {"3", "three", "0", "1", "", ""};
    g.rows[7] = {"7", "seven", "0", "1", "", ""};
    g.rows[4] = c.row4;
    const skedit10::DistributionCardResult r = g.card(c.kind, "4");
    // Stops here when the record isn't found, since comparing the text would then say nothing
    // useful.
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.text, c.text);
  }
}

// The loaded records are stored by position, not by index: index 6 sits at position 1 and index 2
// at position 2. RowOfIndex leads from an index to its position, and LoadedLibraryRows has to turn
// this into rows addressed by index.
TEST(DistributionCard, TheLoadedLibraryGivesTheGridsRows) {
  skedit10::LoadedRouteLibrary lib;
  lib.sizeRows(2);
  lib.LoadedCount = 2;
  lib.HighestLoadedIndex = 6;
  lib.LoadedIndex[1] = 6;
  lib.LoadedType[1] = 4;
  // Parameters count from 1, so the leading 0 is filler: 2 is the mean, 0.5 the standard deviation
  // and 9 the high bound.
  lib.LoadedParam[1] = {0, 2, .5f, 9};
  lib.LoadedDescription[1] = "six";
  lib.RowOfIndex[6] = 1;
  lib.LoadedIndex[2] = 2;
  lib.LoadedType[2] = 0;
  lib.LoadedParam[2] = {0, 1, 0, 0};
  lib.RowOfIndex[2] = 2;
  const skedit10::LibraryRowCells rows = skedit10::LoadedLibraryRows(lib, kContactKind);
  const auto r = skedit10::DistributionCard(rows, 6, kContactKind, "6");
  ASSERT_EQ(r.outcome, Outcome::Found);
  EXPECT_EQ(r.text, lines({"From Contact Function Library: ", "Index #6", "Description: six",
                           "Distribution type = 4 (Normal)", "Mean =2", "Standard Deviation =0.5",
                           "High bound =9"}));
  // Index 4 lies below the highest loaded index, 6, but has no record, so the gap must read as an
  // empty row.
  EXPECT_EQ(skedit10::DistributionCard(rows, 6, kContactKind, "4").outcome, Outcome::NotFound);
}

}  // namespace
