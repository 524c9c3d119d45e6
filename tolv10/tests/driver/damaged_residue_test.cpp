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

}  // namespace
}  // namespace tolv10
