// Whole aggregate runs over damaged copies of the generated residue file of sampled residues:
// a residue, adjustment factor or ratio that no sound residue file holds, a pointer to no row
// of the list, or a row its records draw from that the list check refuses stops the run check
// (and, damaged after a sound check, the run's set-up) with one message naming the file, the
// record, the field and the value.  Rows whose values mean one sound distribution run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/core/r10.h"
#include "platform/core/textio.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

class DamagedResidueFile : public testing::GeneratedRun<> {
 protected:
  using Rows = std::function<void(std::vector<r10::ListRow>&)>;
  using Line = std::function<void(r10::CommodityLine&)>;

  // Rewrites the residue file of the run item by item, with its rows changed as given, the
  // first commodity line that draws from the list changed by `drawing`, every line by `every`.
  void damage(const Rows& rows, const Line& drawing, const Line& every) {
    std::string text;
    ASSERT_TRUE(plat::readWholeFile(w.txtResFile, text));
    r10::Walk in;
    in.openText(text);
    r10::Header h;
    ASSERT_TRUE(in.readOpening(h) && in.readEndpoints(h));
    r10::Writer out;
    out.opening(h);
    int count = 0;
    ASSERT_TRUE(in.readListCount(count));
    std::vector<r10::ListRow> list(static_cast<std::size_t>(count));
    for (r10::ListRow& row : list) ASSERT_TRUE(in.readListRow(row));
    if (rows) rows(list);
    out.listCount(static_cast<int>(list.size()));
    for (const r10::ListRow& row : list) out.listRow(row);
    r10::Trailer t;
    ASSERT_TRUE(in.readTrailer(t));
    out.pointerLine(t.pointerColumns);
    bool drawn = false;
    while (!in.atEnd()) {
      r10::CommodityLine c;
      ASSERT_TRUE(in.readCommodityIndex(c.index) && in.readCommodityRest(c, t.pointerColumns, -1));
      if (drawing && !drawn && c.pairs[0].pointer != 0) {
        drawing(c);
        drawn = true;
      }
      if (every) every(c);
      out.commodity(c, t.pointerColumns);
    }
    ASSERT_TRUE(out.saveTo(w.txtResFile));
  }
  // The first commodity of the file that draws from list row `row` (0: from any row), as
  // messages name it.
  std::string firstUser(int row) {
    std::string text;
    plat::readWholeFile(w.txtResFile, text);
    r10::Walk in;
    in.openText(text);
    r10::Header h;
    int count = 0;
    r10::ListRow skipped;
    r10::Trailer t;
    in.readOpening(h) && in.readEndpoints(h) && in.readListCount(count);
    for (int i = 0; i < count; ++i) in.readListRow(skipped);
    in.readTrailer(t);
    r10::CommodityLine c;
    while (!in.atEnd() && in.readCommodityIndex(c.index) && in.readCommodityRest(c, t.pointerColumns, -1))
      if (row == 0 ? c.pairs[0].pointer != 0 : c.pairs[0].pointer == row) return "commodity " + std::to_string(c.index) + " (" + c.code + ")";
    return "";
  }
};

TEST_F(DamagedResidueFile, StopsTheCheckAndTheRunNamingTheValue) {
  struct Case {
    const char* name;
    Rows rows;
    Line drawing;  // the first commodity line that draws from the list
    // The refusal after "holds" ("@" stands for the commodity named); "" when the run goes.
    std::string refusal;
    int row = 0;  // the commodity named is the first to draw from this row (0: the first drawing one)
    Line every = {};
  };
  const auto row = [](int index, int type, std::array<float, 3> p) {
    return [=](std::vector<r10::ListRow>& rows) {
      rows[static_cast<std::size_t>(index - 1)].type = type;
      rows[static_cast<std::size_t>(index - 1)].param = p;
    };
  };
  const std::string amounts = ", where only values of 0 or more";
  const Case cases[] = {
      {"a negative residue", {}, [](r10::CommodityLine& c) { c.residue = -1; },
       "the negative value -1 as the residue of @" + amounts},
      {"a negative adjustment factor 1", {}, [](r10::CommodityLine& c) { c.adjFactor1 = -0.5f; },
       "the negative value -.5 as adjustment factor 1 of @" + amounts},
      {"a negative adjustment factor 2", {}, [](r10::CommodityLine& c) { c.adjFactor2 = -2; },
       "the negative value -2 as adjustment factor 2 of @" + amounts},
      {"a negative distribution ratio", {}, [](r10::CommodityLine& c) { c.pairs[0].ratio = -1; },
       "the negative value -1 as distribution ratio 1 of @" + amounts},
      {"a pointer to no row of the list", {}, [](r10::CommodityLine& c) { c.pairs[0].pointer = 9; },
       "the value 9 as distribution pointer 1 of @, where only 0 or the number of a row of the distribution list"},
      {"a uniform row with a negative low bound", row(1, 1, {-0.1f, 0.6f, 0}), {},
       "the negative value -.1 as parameter #1 (low bound) of list row 1 (uniform), from which @ draws" + amounts, 1},
      {"a Pareto shape of 0", row(2, 2, {0.05f, 0, 1}), {},
       "the value 0 as parameter #2 (shape) of list row 2 (Pareto), from which @ draws, where only values above 0",
       2},
      {"the legacy type 7", row(3, 7, {1, 0, 0}), {},
       "the value 7 as the distribution type of list row 3, from which @ draws, where only -1 (constant) and 1 to 6",
       3},
      {"a standard deviation of 0", row(4, 4, {0.3f, 0, 0}), {},
       "the value 0 as parameter #2 (standard deviation) of list row 4 (normal), from which @ draws, where only "
       "values other than 0",
       4},
      // Kept: each means one sound distribution, or nothing at all.
      {"a uniform row given high bound first", row(1, 1, {0.6f, 0.1f, 0}), {}, ""},
      {"a negative standard deviation", row(4, 4, {0.3f, -0.1f, 0}), {}, ""},
      {"a negative upper bound", row(5, 5, {0.5f, 0.4f, -5}), {}, ""},
      {"adjustment factors of 0", {}, {}, "", 0, [](r10::CommodityLine& c) { c.adjFactor1 = c.adjFactor2 = 0; }},
  };
  const std::string tail =
      " can stand. Correct the residue file in the residue file editor and run the analysis again. Can't continue.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeSampledResidueFile();
    std::string expected;
    if (!c.refusal.empty()) {
      const std::string user = firstUser(c.row);
      expected = "Residue file " + w.txtResFile + " holds " + c.refusal + tail;
      expected.replace(expected.find('@'), 1, user);
    }
    damage(c.rows, c.drawing, c.every);
    ui.clearCalls();
    if (expected.empty()) {
      EXPECT_EQ(run(), 0) << lastMessage();
      continue;
    }
    EXPECT_EQ(check(), 1);
    ASSERT_EQ(ui.messages().size(), 1u) << lastMessage();
    EXPECT_EQ(ui.messages()[0].text, expected);
    EXPECT_EQ(ui.messages()[0].title, kRunCheckTitle);

    // Records damaged after a sound check: the run's set-up reads them again (its rows are
    // those of the check).
    if (c.rows) continue;
    writeSampledResidueFile();
    ui.clearCalls();
    ASSERT_EQ(check(), 0) << lastMessage();
    damage(c.rows, c.drawing, c.every);
    EXPECT_EQ(analyse(), 1);
    ASSERT_EQ(ui.messages().size(), 1u) << lastMessage();
    EXPECT_EQ(ui.messages()[0].text, expected);
    EXPECT_EQ(ui.messages()[0].title, "Tolvane Analysis");
  }
}

// A file whose structure breaks what the editor writes: a commodity in two records or a food
// form in two lines of one record (the run would take the later one, the chronic run both),
// a list row number given twice (the run would draw from the later row), and counts that do
// not match the lines that follow (a row of type 0 that holds parameters, a list count one
// short, pointer columns one short: the run read the items of one line for another's and
// stopped at a later line, or took other values).  The run check refuses each with one
// message naming the file and the line at fault; records damaged after a sound check are
// refused by the run's set-up alike.
TEST_F(DamagedResidueFile, StopsTheCheckAndTheRunNamingTheLines) {
  // The sampled file: five header lines, the list count (line 6), rows 1 to 5 (lines 7 to 11),
  // the pointer line (12), then one line per commodity.
  struct Case {
    const char* name;
    std::function<void(std::string& text)> damage;
    std::string message;  // "@" stands for the file
    std::string title;
    bool records = false;  // a damage of the records only (the set-up is tried too)
  };
  const auto replace = [](std::string from, std::string to) {
    return [=](std::string& text) {
      const auto p = text.find(from);
      ASSERT_NE(p, std::string::npos) << from;
      text.replace(p, from.size(), to);
    };
  };
  const std::string unreadable = "The residue file @ cannot be read (";
  const std::string unusable = ". Can't use this file until this is fixed.";
  const std::string mend =
      " values there and save the file, then run the analysis again. Can't continue.";
  // The first commodity line of the file and its index.
  std::string firstLine;
  int firstIndex = 0, commodityLines = 0;
  const auto survey = [&] {
    std::string text;
    ASSERT_TRUE(plat::readWholeFile(w.txtResFile, text));
    const auto b = text.find(" 999  1 \r\n") + 10;
    firstLine = text.substr(b, text.find("\r\n", b) + 2 - b);
    firstIndex = std::stoi(firstLine);
    commodityLines = 0;
    for (auto p = text.find("\r\n", b); p != std::string::npos; p = text.find("\r\n", p + 2)) ++commodityLines;
  };
  writeSampledResidueFile();
  survey();
  std::string twiceLine = firstLine;
  twiceLine.replace(twiceLine.find(", 1 ") + 1, 3, " 30 ");  // the residue 1 becomes 30
  const std::string named = "commodity " + std::to_string(firstIndex) + " (" + std::to_string(100000000 + firstIndex) + ")";
  // The first commodity with two lines of food form 11 (its line count 0 becomes 2).
  std::string withForms = firstLine;
  withForms.replace(withForms.rfind(" 0 \"c"), 3, " 2 ");
  withForms += "     11 \"Raw\", .25  0              0  1  1 \"\"\r\n     11 \"Raw\", .5  0              0  1  1 \"\"\r\n";
  const Case cases[] = {
      {"a commodity in two records", [&](std::string& t) { t += twiceLine; },
       "Residue file @ gives " + named + " in two records, on line 13 with the residue 1 and on line " +
           std::to_string(13 + commodityLines) +
           " with the residue 30. A residue file holds one record of each commodity. Open the file in the residue "
           "file editor, check the commodity's" + mend,
       kRunCheckTitle, true},
      {"a food form in two lines", replace(firstLine, withForms),
       "Residue file @ gives food form 11 of " + named +
           " in two lines, on line 14 with the residue .25 and on line 15 with the residue .5. A residue file holds "
           "one line of each food form of a commodity. Open the file in the residue file editor, check the food "
           "form's" + mend,
       kRunCheckTitle, true},
      {"a list row number given twice", replace("\r\n 5  5 ", "\r\n 4  5 "),
       "The residue file @ gives the RDL pointer 4 to two rows of its distribution list, on line 10 and on line 11" +
           unusable,
       "DREV residue file error:"},
      {"a row of type 0 that holds parameters", replace("\r\n 2  2 ", "\r\n 2  0 "),
       unreadable + "line 8: list row 2 of type 0: the line holds more items than a row of this type does (its "
                    "number, its type and its comment flag; no parameters))" + unusable,
       "DREV residue file error:"},
      {"a row of type 3 with two parameters", replace("\r\n 3  3  0  .5  1 ", "\r\n 3  3  0  .5 "),
       unreadable + "line 9: list row 3 of type 3: the line ends before the row does (its number, its type, 3 "
                    "parameters and its comment flag))" + unusable,
       "DREV residue file error:"},
      {"a list count one short", replace("\r\n 5 \r\n", "\r\n 4 \r\n"),
       unreadable + "line 11: marker: 5 stands where the marker 999 is due: the list count 4 (line 6) does not "
                    "match the rows of the list)" + unusable,
       "DREV residue file error:"},
      // A parameter written with a decimal comma reads as two numbers: its row is refused, and
      // the message names the comma.
      {"a parameter with a decimal comma", replace("\r\n 3  3  0  .5  1 ", "\r\n 3  3  0  0,5  1 "),
       unreadable + "line 9: list row 3 of type 3: the line holds more items than a row of this type does (its "
                    "number, its type, 3 parameters and its comment flag)). Line 9 holds a decimal comma (0,5): "
                    "numbers are written with a point" + unusable,
       "DREV residue file error:"},
      {"pointer columns one short", replace(" 999  1 \r\n", " 999  0 \r\n"),
       unreadable + "line 13: commodity name: the text holds a double quote, which no text of a residue file holds: "
                    "the line holds other items than the record due there (with 0 pointer pairs a record, as the "
                    "pointer columns of line 12 give it))" + unusable,
       "DREV residue file error:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto write = [&] {
      writeSampledResidueFile();
      std::string text;
      ASSERT_TRUE(plat::readWholeFile(w.txtResFile, text));
      c.damage(text);
      ASSERT_TRUE(plat::writeFileAtomic(w.txtResFile, text));
    };
    std::string expected = c.message;
    write();
    expected.replace(expected.find('@'), 1, w.txtResFile);
    ui.clearCalls();
    EXPECT_EQ(check(), 1);
    ASSERT_EQ(ui.messages().size(), 1u) << lastMessage();
    EXPECT_EQ(ui.messages()[0].text, expected);
    EXPECT_EQ(ui.messages()[0].title, c.title);
    if (!c.records) continue;
    writeSampledResidueFile();
    ui.clearCalls();
    ASSERT_EQ(check(), 0) << lastMessage();
    write();
    EXPECT_EQ(analyse(), 1);
    ASSERT_EQ(ui.messages().size(), 1u) << lastMessage();
    EXPECT_EQ(ui.messages()[0].text, expected);
    EXPECT_EQ(ui.messages()[0].title, "Tolvane Analysis");
  }
}

}  // namespace
}  // namespace tolv10
