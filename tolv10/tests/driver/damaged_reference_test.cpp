// Whole aggregate runs over damaged copies of the generated reference tables and residue
// files, where a file names one thing twice or breaks what the editor writes: a food-form
// combination claimed by two commodity records, a food-form code given to two of a
// commodity's combinations, a food form of residue 0 whose pointer the run would draw from,
// and a commodity of residue 0 whose food forms give residues.  Each stops the run's set-up
// (the last one the run check already) with one message naming the files, the records or the
// lines and the values; the run goes once the file is mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/core/r10.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

class DamagedReference : public testing::GeneratedRun<> {
 protected:
  // The first commodity with two food forms or more, from the sound tables.
  int commodityWithForms(int forms) const {
    for (std::size_t k = 1; k < commodities.CommodityFoodFormCount.size(); ++k)
      if (commodities.CommodityFoodFormCount[k] >= forms && (k < 531 || k > 556)) return static_cast<int>(k);
    return 0;
  }
  std::string shown(const std::string& name) const {
    return plat::filePart(plat::resolveExisting(suite.file(name)).value_or(name));
  }
  // The sampled residue file with a line for each food form of commodity k, of the residue
  // residueOf(its combination) and drawing from the commodity's row (row 1 when it has none)
  // with a ratio of 1 (the writer leaves a residue of 0 without pointers); the commodity line's
  // residue is 0 where asked.  The file's text, the line of commodity k and the pointer.
  struct Rewritten {
    std::string text;
    int line = 0, pointer = 0;
  };
  Rewritten withFoodForms(int k, bool zeroCommodity, const std::function<float(int)>& residueOf) {
    writeSampledResidueFile();
    Rewritten written;
    std::string text;
    EXPECT_TRUE(plat::readWholeFile(w.txtResFile, text));
    r10::Walk in;
    in.openText(text);
    r10::Header h;
    int rowCount = 0;
    EXPECT_TRUE(in.readOpening(h) && in.readEndpoints(h) && in.readListCount(rowCount));
    r10::Writer out;
    out.opening(h);
    out.listCount(rowCount);
    for (int i = 0; i < rowCount; ++i) {
      r10::ListRow row;
      EXPECT_TRUE(in.readListRow(row));
      out.listRow(row);
    }
    r10::Trailer t;
    EXPECT_TRUE(in.readTrailer(t));
    out.pointerLine(t.pointerColumns);
    const int first = commodities.CommodityFirstFoodForm[static_cast<std::size_t>(k)];
    const int count = commodities.CommodityFoodFormCount[static_cast<std::size_t>(k)];
    while (!in.atEnd()) {
      r10::CommodityLine c;
      if (!in.readCommodityIndex(c.index) || !in.readCommodityRest(c, t.pointerColumns, -1)) {
        ADD_FAILURE() << in.fault().describe();
        break;
      }
      if (c.index != k) {
        out.commodity(c, t.pointerColumns);
        continue;
      }
      const std::string before = out.contents();
      written.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
      written.pointer = c.pairs[0].pointer != 0 ? c.pairs[0].pointer : 1;
      if (zeroCommodity) c.residue = 0;
      c.foodFormLines = count;
      out.commodity(c, t.pointerColumns);
      for (int f = first; f < first + count; ++f) {
        r10::FoodFormLine line;
        line.code = commodities.FoodFormCode[static_cast<std::size_t>(f)];
        line.text = "Raw";
        line.residue = residueOf(f);
        line.pairs[0] = {written.pointer, 1.0f};
        line.adjFactor1 = line.adjFactor2 = 1;
        out.foodForm(line, t.pointerColumns);
      }
    }
    EXPECT_NE(written.pointer, 0);
    written.text = out.contents();
    return written;
  }
};

// The tables of the support file: one byte pattern copied over another's, as a file edited by
// hand would be.
TEST_F(DamagedReference, ACombinationOrACodeGivenTwiceStopsTheRunsSetUp) {
  const std::string masterName = state.support.g_Flx[1], formsName = state.support.g_Flx[2];
  const int a = commodityWithForms(2);
  ASSERT_NE(a, 0);
  int b = a + 1;
  while (commodities.CommodityFoodFormCount[static_cast<std::size_t>(b)] <= 0) ++b;
  const int firstA = commodities.CommodityFirstFoodForm[static_cast<std::size_t>(a)];
  struct Case {
    const char* name;
    std::string file;
    std::function<void(std::string&)> damage;
    std::string message;
  };
  const auto i16 = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; };
  const Case cases[] = {
      {"commodity b's food forms start inside commodity a's", masterName,
       [&](std::string& bytes) { bytes.replace(62 * static_cast<std::size_t>(b - 1) + 60, 2, i16(firstA + 1)); },
       "Records " + std::to_string(a) + " and " + std::to_string(b) + " of the commodity master file " +
           shown(masterName) + " both give food-form combination " + std::to_string(firstA + 1) +
           ": a combination belongs to one commodity. Restore the shipped commodity master file. Can't continue."},
      {"commodity a's second food form takes the code of its first", formsName,
       [&](std::string& bytes) {
         bytes.replace(6 * static_cast<std::size_t>(firstA), 2, i16(commodities.FoodFormCode[static_cast<std::size_t>(firstA)]));
       },
       "Records " + std::to_string(firstA) + " and " + std::to_string(firstA + 1) + " of the food-form file " +
           shown(formsName) + " both give food-form code " +
           std::to_string(commodities.FoodFormCode[static_cast<std::size_t>(firstA)]) + " to the commodity of record " +
           std::to_string(a) + " of the commodity master file " + shown(masterName) +
           ": a food form stands once among its commodity's food forms (a residue file names it by its code), and "
           "the second would never take a residue. Restore the shipped food-form file. Can't continue."},
  };
  writeResidueFile(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sound = suite.read(c.file);
    std::string bytes = sound;
    c.damage(bytes);
    suite.write(c.file, bytes);
    ui.clearCalls();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(tolv10::testing::messageTexts(ui), std::vector<std::string>{c.message});
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().title, "Tolvane support file error");
    suite.write(c.file, sound);
    ui.clearCalls();
    EXPECT_EQ(run(), 0) << lastMessage();
  }
}

// A food form of residue 0 that carries a pointer and its ratio: the run would draw its
// residues from the list row, while the editor saves it without pointers.  The run check
// passes it (it reads no commodity tables); the run's set-up refuses it naming the file, the
// line, the commodity, the food form and the pointer.  Under a commodity of residue 0 its
// food forms draw nothing, and the file runs.
TEST_F(DamagedReference, AFoodFormOfResidueZeroThatWouldBeDrawnStopsTheRunsSetUp) {
  const int k = commodityWithForms(2);
  ASSERT_NE(k, 0);
  const int first = commodities.CommodityFirstFoodForm[static_cast<std::size_t>(k)];
  for (const bool commodityResidue : {true, false}) {
    SCOPED_TRACE(commodityResidue ? "the commodity draws" : "a commodity of residue 0");
    // Commodity k's line gets a line for each of its food forms, the first of residue 0 (the
    // writer leaves a residue of 0 without pointers: the residue is changed in the text).
    // Under a commodity of residue 0 the other food forms are 0 too (a residue of theirs is
    // refused for itself).
    const Rewritten written =
        withFoodForms(k, !commodityResidue,
                      [&](int f) { return f == first ? 0.0625f : commodityResidue ? 1.0f : 0.0f; });
    const int pointer = written.pointer;
    std::string damaged = written.text;
    const std::size_t at = damaged.find(", .0625 ");
    ASSERT_NE(at, std::string::npos);
    int line = 1;
    for (std::size_t p = damaged.find("\r\n"); p < at; p = damaged.find("\r\n", p + 2)) ++line;
    damaged.replace(at, 8, ", 0 ");
    ASSERT_TRUE(plat::writeFileAtomic(w.txtResFile, damaged));
    ui.clearCalls();
    ASSERT_EQ(check(), 0) << lastMessage();
    if (!commodityResidue) {
      EXPECT_EQ(analyse(), 0) << lastMessage();
      continue;
    }
    EXPECT_EQ(analyse(), 1);
    EXPECT_EQ(tolv10::testing::messageTexts(ui),
              std::vector<std::string>{
                  "Residue file " + w.txtResFile + " gives commodity " + std::to_string(k) + " (" +
                  std::to_string(100000000 + k) + "), food form " +
                  std::to_string(commodities.FoodFormCode[static_cast<std::size_t>(first)]) + " on line " +
                  std::to_string(line) + " the residue 0 with the distribution pointer " + std::to_string(pointer) +
                  " (ratio 1): the run would draw its residues from that distribution, while the residue file editor "
                  "saves a food form of residue 0 without pointers (a residue of 0 stands for none). Give the food "
                  "form its residue, or clear its pointers, in the residue file editor and run the analysis again. "
                  "Can't continue."});
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().title, "Residue file problem");
    // Mended: the food form gets a residue.
    std::string mended = damaged;
    mended.replace(at, 4, ", .0625 ");
    ASSERT_TRUE(plat::writeFileAtomic(w.txtResFile, mended));
    ui.clearCalls();
    EXPECT_EQ(run(), 0) << lastMessage();
  }
}

// A commodity record of residue 0 whose food-form lines give a residue above 0 (as a file
// edited by hand or written by a script would): the run left the commodity and its food forms
// out, while the residue file editor gives the commodity the residue of the first such line and
// the acute and chronic runs take the food forms' residues.  The run check refuses the file,
// and the run's set-up a file damaged after a sound check, with one message naming the file,
// the commodity and its line, the food form and its line and residue.  Food forms all of 0
// keep the commodity out of the file and run; so does the file with the commodity's residue.
TEST_F(DamagedReference, ACommodityOfResidueZeroWithFoodFormResiduesStopsTheRun) {
  const int k = commodityWithForms(2);
  ASSERT_NE(k, 0);
  const int first = commodities.CommodityFirstFoodForm[static_cast<std::size_t>(k)];
  // The second food form of .25 (drawing from the commodity's row), the others 0.
  const auto residueOf = [first](float second) {
    return [first, second](int f) { return f == first + 1 ? second : 0.0f; };
  };
  const Rewritten damaged = withFoodForms(k, true, residueOf(.25f));
  const Rewritten mended = withFoodForms(k, false, residueOf(.25f));
  const std::vector<std::string> expected = {
      "Residue file " + w.txtResFile + " gives commodity " + std::to_string(k) + " (" +
      std::to_string(100000000 + k) + ") the residue 0 on line " + std::to_string(damaged.line) +
      ", and its food form " + std::to_string(commodities.FoodFormCode[static_cast<std::size_t>(first + 1)]) +
      " the residue .25 on line " + std::to_string(damaged.line + 2) +
      ". A commodity of residue 0 is not in a residue file, while the residue file editor gives such a commodity the "
      "residue of its first food form with a residue above 0: the file saved there gives another result. Open the "
      "file in the residue file editor, check the commodity's values there and save the file, then run the analysis "
      "again. Can't continue."};
  // The run check.
  ASSERT_TRUE(plat::writeFileAtomic(w.txtResFile, damaged.text));
  ui.clearCalls();
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(tolv10::testing::messageTexts(ui), expected);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, kRunCheckTitle);
  // Damaged after a sound check: the run's set-up.
  ASSERT_TRUE(plat::writeFileAtomic(w.txtResFile, mended.text));
  ui.clearCalls();
  ASSERT_EQ(check(), 0) << lastMessage();
  ASSERT_TRUE(plat::writeFileAtomic(w.txtResFile, damaged.text));
  EXPECT_EQ(analyse(), 1);
  EXPECT_EQ(tolv10::testing::messageTexts(ui), expected);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "Tolvane Analysis");
  // Food forms all of 0, and the file mended: the run goes.
  ASSERT_TRUE(plat::writeFileAtomic(w.txtResFile, withFoodForms(k, true, residueOf(0)).text));
  ui.clearCalls();
  EXPECT_EQ(run(), 0) << lastMessage();
  ASSERT_TRUE(plat::writeFileAtomic(w.txtResFile, mended.text));
  ui.clearCalls();
  EXPECT_EQ(run(), 0) << lastMessage();
}

}  // namespace
}  // namespace tolv10
