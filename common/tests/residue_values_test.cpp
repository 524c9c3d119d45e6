// The values a run takes of a residue file: the rules of a distribution list row, the sign
// rule of residues, factors and ratios with the refusal that names file, record, field and
// value, and what the R10 walk says of a number it cannot hold.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/core/r10.h"
#include "common/core/residue_values.h"

namespace {

using common::CheckListRow;
using common::ListRowValues;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(ResidueValues, ListRowsAsARunTakesThem) {
  struct Case {
    const char* what;
    ListRowValues row;
    int param;  // -1: the row passes
    const char* allowed;
  };
  const Case cases[] = {
      // Rows the list check stores.
      {"a constant of 0", {-1, 0, 0, 0}, -1, ""},
      {"uniform with equal bounds", {1, 2, 2, 0}, -1, ""},
      {"Pareto without a bound", {2, 0.05f, 3, 0}, -1, ""},
      {"triangular 1, 1, 1", {3, 1, 1, 1}, -1, ""},
      {"normal with a bound above the mean", {4, 0.3f, 0.1f, 1}, -1, ""},
      {"an RDF file row", {6, 0, 0, 0}, -1, ""},
      // Rows the editor refuses whose values mean one sound distribution: taken.
      {"uniform bounds given high first", {1, 5, 3, 0}, -1, ""},
      {"a negative standard deviation (normal)", {4, 0.3f, -0.1f, 0}, -1, ""},
      {"a negative standard deviation (lognormal)", {5, 0.5f, -0.4f, 0}, -1, ""},
      {"a negative upper bound", {4, 1, 1, -5}, -1, ""},
      // Refused.
      {"no row", {0, 0, 0, 0}, 0, "-1 (constant) and 1 to 6"},
      {"the legacy type 7", {7, 1, 0, 0}, 0, "-1 (constant) and 1 to 6"},
      {"type 8", {8, 1, 0, 0}, 0, "-1 (constant) and 1 to 6"},
      {"a negative constant", {-1, -0.5f, 0, 0}, 1, "values of 0 or more"},
      {"a negative low bound", {1, -1, 2, 0}, 1, "values of 0 or more"},
      {"a negative mean", {5, -0.1f, 1, 0}, 1, "values of 0 or more"},
      {"a Pareto shape of 0", {2, 1, 0, 0}, 2, "values above 0"},
      {"a negative Pareto shape", {2, 1, -2, 0}, 2, "values above 0"},
      {"a uniform high bound of 0", {1, 0, 0, 0}, 2, "values above 0"},
      {"a standard deviation of 0", {4, 1, 0, 0}, 2, "values other than 0"},
      {"a triangular high bound of 0", {3, 0, 0, 0}, 2, "values above 0"},
      {"triangular with its high bound below 0", {3, 0, 1, -1}, 3, "values above 0"},
      {"triangular, most likely below low", {3, 2, 1, 3}, 2, "values from parameter #1 (2) to parameter #3 (3)"},
      {"triangular, high below most likely", {3, 1, 3, 2}, 3, "values of at least parameter #2 (3)"},
      {"an upper bound below the mean", {4, 5, 1, 2}, 3, "0 or values of at least parameter #1 (5)"},
      {"a location that is not a number", {2, kNaN, 1, 0}, 1, "values of 0 or more"},
      {"an infinite standard deviation", {5, 1, kInf, 0}, 2, "values other than 0"},
      {"an infinite upper bound", {2, 1, 1, -kInf}, 3, "0 or values of at least parameter #1 (1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const common::ListRowFault f = CheckListRow(c.row);
    EXPECT_EQ(f.param, c.param);
    EXPECT_EQ(f.allowed, c.allowed);
  }
}

// A record's values through a run's check: the first unsound one is refused, naming the
// file, the record, the field and the value; the rows only in a run that draws from the list.
TEST(ResidueValues, RecordsAsARunTakesThem) {
  const std::string tail =
      " can stand. Correct the residue file in the residue file editor and run the analysis again. Can't continue.";
  const auto rowOf = [](int p) {
    switch (p) {
      case 1: return ListRowValues{5, 0.5f, 0.4f, 0};
      case 2: return ListRowValues{2, 0.1f, 0, 0};  // a Pareto shape of 0
      default: return ListRowValues{};
    }
  };
  struct Case {
    const char* what;
    float residue = 1, f1 = 1, f2 = 1;
    int pointer = 1;
    float ratio = 1;
    bool drawsFromList = true;
    std::string refusal;  // "" when the record passes
  };
  const std::string ff = "commodity 12 (0101000000), food form 11";
  const Case cases[] = {
      {"sound", 1, 1, 1, 1, 1, true, ""},
      {"zeros", 0, 0, 0, 0, 0, true, ""},
      {"a negative residue", -0.5f, 1, 1, 1, 1, true,
       "Residue file F holds the negative value -.5 as the residue of " + ff + ", where only values of 0 or more" +
           tail},
      {"factor 1 not a number", 1, kNaN, 1, 1, 1, true,
       "Residue file F holds a value that is not a number as adjustment factor 1 of " + ff +
           ", where only values of 0 or more" + tail},
      {"an infinite factor 2", 1, 1, kInf, 1, 1, true,
       "Residue file F holds an infinite value as adjustment factor 2 of " + ff + ", where only values of 0 or more" +
           tail},
      {"a negative ratio", 1, 1, 1, 1, -0.25f, false,
       "Residue file F holds the negative value -.25 as distribution ratio 1 of " + ff +
           ", where only values of 0 or more" + tail},
      {"a pointer to no row of a run that draws nothing", 1, 1, 1, 3, 1, false, ""},
      {"a pointer to no row", 1, 1, 1, 3, 1, true,
       "Residue file F holds the value 3 as distribution pointer 1 of " + ff +
           ", where only 0 or the number of a row of the distribution list" + tail},
      {"a pointer beyond the list", 1, 1, 1, 501, 1, true,
       "Residue file F holds the value 501 as distribution pointer 1 of " + ff +
           ", where only 0 or the number of a row of the distribution list" + tail},
      {"a row the list check refuses", 1, 1, 1, 2, 1, true,
       "Residue file F holds the value 0 as parameter #2 (shape) of list row 2 (Pareto), from which " + ff +
           " draws, where only values above 0" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    common::ResidueValueCheck check("F", c.drawsFromList ? common::ResidueValueCheck::RowOf(rowOf) : nullptr);
    std::array<r10::PointerPair, r10::kMaxPointerPairs> pairs{};
    pairs[0] = {c.pointer, c.ratio};
    const std::string record = common::FoodFormRecordText(12, " 0101000000 ", 11);
    EXPECT_EQ(check.record(record, c.residue, c.f1, c.f2, pairs, 1), c.refusal.empty());
    EXPECT_EQ(check.refusal(), c.refusal);
  }
}

// A food form of residue 0 that a run would draw from: a ratio above 0 on any of its pairs.
// Pointers without a ratio draw nothing, and a residue keeps the record out of the rule.
TEST(ResidueValues, AFoodFormOfResidueZeroThatWouldBeDrawn) {
  using Pairs = std::array<r10::PointerPair, r10::kMaxPointerPairs>;
  struct Case {
    const char* what;
    float residue;
    Pairs pairs;
    int pairCount;
    const char* given;  // the pointers the refusal names; "" when the record passes
  };
  const Case cases[] = {
      {"a residue", 0.5f, {{{3, 1}}}, 1, ""},
      {"no pointer", 0, {}, 1, ""},
      {"a pointer without a ratio", 0, {{{3, 0}}}, 1, ""},
      {"a ratio beyond the pairs the file carries", 0, {{{3, 0}, {4, 1}}}, 1, ""},
      {"one pointer", 0, {{{3, 1}}}, 1, "pointer 3 (ratio 1): the run would draw its residues from that distribution"},
      {"three pairs, one of them empty", 0, {{{3, 0.5f}, {0, 0}, {4, 0.25f}, {5, 0.25f}}}, 4,
       "pointers 3 (ratio .5), 4 (ratio .25) and 5 (ratio .25): the run would draw its residues from those "
       "distributions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    common::ResidueValueCheck check("F");
    const std::string record = common::FoodFormRecordText(12, "0101000000", 11);
    EXPECT_EQ(check.drawn(record, 14, c.residue, c.pairs, c.pairCount), !*c.given);
    if (!*c.given) {
      EXPECT_EQ(check.refusal(), "");
      continue;
    }
    EXPECT_EQ(check.refusal(),
              "Residue file F gives commodity 12 (0101000000), food form 11 on line 14 the residue 0 with the "
              "distribution " + std::string(c.given) +
                  ", while the residue file editor saves a food form of residue 0 without pointers (a residue of 0 "
                  "stands for none). Give the food form its residue, or clear its pointers, in the residue file "
                  "editor and run the analysis again. Can't continue.");
  }
}

// A commodity record of residue 0 whose food-form lines give a residue above 0: the first such
// line is refused with its commodity's line (the editor takes that line's residue for the
// commodity).  Food forms all of 0 keep the commodity out of the file, a negative residue is
// the sign rule's, and each commodity record is judged by its own residue.
TEST(ResidueValues, ACommodityOfResidueZeroWithFoodFormResidues) {
  struct Record {
    int index;
    float residue;
    std::vector<std::pair<int, float>> foodForms;  // code, residue
  };
  struct Case {
    const char* what;
    std::vector<Record> records;  // on lines 10, 11, ... one line each
    std::string refused;          // "" when every record passes
  };
  const std::string tail =
      ". A commodity of residue 0 is not in a residue file, while the residue file editor gives such a commodity "
      "the residue of its first food form with a residue above 0: the file saved there gives another result. Open "
      "the file in the residue file editor, check the commodity's values there and save the file, then run the "
      "analysis again. Can't continue.";
  const Case cases[] = {
      {"a commodity with a residue", {{12, .5f, {{11, .25f}, {12, 0}}}}, ""},
      {"food forms all of 0", {{12, 0, {{11, 0}, {12, 0}}}}, ""},
      {"no food-form lines", {{12, 0, {}}}, ""},
      {"a negative food-form residue", {{12, 0, {{11, -1}, {12, 0}}}}, ""},
      {"the second food form of three", {{12, 0, {{11, 0}, {12, .3f}, {13, .5f}}}},
       "commodity 12 (0101000000) the residue 0 on line 10, and its food form 12 the residue .3 on line 12"},
      {"the commodity after one with a residue", {{12, .5f, {{11, .25f}}}, {14, 0, {{20, 1e-05f}}}},
       "commodity 14 (0101000000) the residue 0 on line 12, and its food form 20 the residue 1E-05 on line 13"},
      {"a commodity with a residue after one of food forms all of 0", {{12, 0, {{11, 0}}}, {14, 2, {{20, 1}}}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    common::ResidueValueCheck check("F");
    int line = 10;
    bool passed = true;
    for (const Record& r : c.records) {
      passed = passed && check.commodity(r.index, "0101000000", line++, r.residue);
      for (const auto& [code, residue] : r.foodForms) passed = passed && check.foodForm(code, line++, residue);
    }
    EXPECT_EQ(passed, c.refused.empty());
    EXPECT_EQ(check.refusal(), c.refused.empty() ? "" : "Residue file F gives " + c.refused + tail);
  }
}

// A number that single precision (or a 16-bit item) cannot hold is named as such, where the
// walk said the file ends early; a file cut short still says so.
TEST(ResidueValues, TheWalkNamesANumberItCannotHold) {
  const std::string head = "\"X\"\r\n .01 \r\n05-10-cNH2, .02 \r\nNOEL,          1  2  0 \r\n09-26-2014/15:45:27\r\n";
  struct Case {
    const char* what;
    std::string text;
    std::string fault;
  };
  const Case cases[] = {
      {"a residue beyond single precision", head + " 999  1 \r\n 12 \"0101000000\",\"1\", 1e400  1  1  0 \"N\", \"\"\r\n",
       "line 7: commodity residue: 1e400 lies outside the range of values the file can hold (-3.402823E+38 to "
       "3.402823E+38)"},
      {"a factor below the single range", head + " 999  1 \r\n 12 \"0101000000\",\"1\", 1 -4E38  1  0 \"N\", \"\"\r\n",
       "line 7: adjustment factor 1: -4E38 lies outside the range of values the file can hold (-3.402823E+38 to "
       "3.402823E+38)"},
      {"a pointer column count beyond 16 bits", head + " 999  70000 \r\n",
       "line 6: pointer columns: 70000 is not a whole number from -32768 to 32767"},
      {"a marker beyond double precision", head + " 1e999  1 \r\n",
       "line 6: marker: 1e999 is not a whole number from -32768 to 32767"},
      {"a file cut short", head + " 999  1 \r\n 12 \"0101000000\",\"1\", 1", "line 7: adjustment factor 1: the file ends early"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r10::Walk w;
    w.openText(c.text);
    r10::Header h;
    r10::Trailer t;
    ASSERT_TRUE(w.readOpening(h) && w.readEndpoints(h));
    if (w.readTrailer(t)) {
      r10::CommodityLine line;
      EXPECT_TRUE(w.readCommodityIndex(line.index));
      EXPECT_FALSE(w.readCommodityRest(line, 0, -1));
    }
    EXPECT_EQ(w.fault().describe(), c.fault);
  }
}

}  // namespace
