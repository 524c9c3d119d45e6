// The shared R10 walk and writer: walking the example files item by item and writing
// the items back gives the same bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/core/r10.h"
#include "common/core/r10_runs.h"
#include "common/core/residue_values.h"
#include "platform/core/textio.h"
#include "testing/temp_dir.h"
#include "testing/text_edits.h"

namespace {

using plat::testing::withPart;

std::string data(const std::string& name) {
  std::ifstream f(std::string(SUITE_SOURCE_DIR) + "/common/tests/data/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Walks a whole file (opened) and writes every item back; returns the text written.
std::string rewrite(r10::Walk& w) {
  r10::Writer out;
  r10::Header h;
  EXPECT_TRUE(w.readOpening(h));
  EXPECT_TRUE(w.readEndpoints(h));
  out.opening(h);
  int count = 0;
  if (r10::tagHasList(h.tag)) {
    EXPECT_TRUE(w.readListCount(count));
    out.listCount(count);
    for (int i = 0; i < count; ++i) {
      r10::ListRow row;
      EXPECT_TRUE(w.readListRow(row));
      out.listRow(row);
    }
  }
  r10::Trailer t;
  EXPECT_TRUE(w.readTrailer(t));
  if (t.hasFileComment) out.fileComment(t.fileComment);
  out.pointerLine(t.pointerColumns);
  const int pairs = count != 0 ? t.pointerColumns : 0;
  while (!w.atEnd()) {
    r10::CommodityLine c;
    if (!w.readCommodityIndex(c.index) || !w.readCommodityRest(c, pairs, -1)) break;
    out.commodity(c, pairs);
    for (int i = 0; i < c.foodFormLines; ++i) {
      r10::FoodFormLine f;
      if (!w.readFoodForm(f, pairs)) break;
      out.foodForm(f, pairs);
    }
  }
  EXPECT_FALSE(w.failed()) << w.fault().describe();
  return out.contents();
}

// Walks a file of a distribution list from its opening to its last food-form line, as a
// reader does, with or without a run's layout rules; false where the walk stopped.
bool walkWhole(r10::Walk& w, const std::string& text, bool rules) {
  w.setRunRules(rules);
  w.openText(text);
  r10::Header h;
  int count = 0;
  bool ok = w.readOpening(h) && w.readEndpoints(h) && w.readListCount(count);
  r10::ListRow row;
  for (int i = 0; ok && i < count; ++i) ok = w.readListRow(row);
  r10::Trailer t;
  ok = ok && w.readTrailer(t);
  while (ok && !w.atEnd()) {
    r10::CommodityLine line;
    ok = w.readCommodityIndex(line.index) && w.readCommodityRest(line, t.pointerColumns, -1);
    r10::FoodFormLine f;
    for (int n = 0; ok && n < line.foodFormLines; ++n) ok = w.readFoodForm(f, t.pointerColumns);
  }
  return ok;
}

// From a text in memory, and from a file as written or saved with a byte order mark (which
// is not part of the chemical's name, and is not written back).
TEST(R10Walk, FixtureFilesWalkItemByItemAndRewriteByteForByte) {
  plat::testing::TempDir dir("r10walk");
  for (const char* name : {"r10_example_mc.R10", "r10_example_plain.R10"}) {
    SCOPED_TRACE(name);
    const std::string text = data(name);
    ASSERT_FALSE(text.empty());
    r10::Walk w;
    w.openText(text);
    EXPECT_EQ(rewrite(w), text);
    for (const std::string lead : {std::string(), std::string(plat::kByteOrderMark)}) {
      r10::Walk fromFile;
      ASSERT_TRUE(fromFile.open(dir.write(name, lead + text)));
      EXPECT_EQ(rewrite(fromFile), text);
    }
  }
}

TEST(R10Walk, FixtureItemsComeBackAsWritten) {
  r10::Walk w;
  w.openText(data("r10_example_mc.R10"));
  r10::Header h;
  ASSERT_TRUE(w.readOpening(h) && w.readEndpoints(h));
  EXPECT_EQ(h.chemicalName, "Examplafen");
  EXPECT_FLOAT_EQ(h.rfdChronic, 0.005f);
  EXPECT_EQ(h.tag, "05-10-cMCNH2");
  EXPECT_TRUE(h.noelLine);
  EXPECT_FLOAT_EQ(h.noelAcute, 10);
  EXPECT_EQ(h.saveStamp, "09-26-2014/15:45:27");
  int count = 0;
  ASSERT_TRUE(w.readListCount(count));
  EXPECT_EQ(count, 2);
  r10::ListRow a, b;
  ASSERT_TRUE(w.readListRow(a) && w.readListRow(b));
  EXPECT_EQ(a.type, 5);
  EXPECT_FLOAT_EQ(a.param[2], 5);
  EXPECT_FALSE(a.hasComment);
  EXPECT_EQ(b.index, 3);
  EXPECT_EQ(b.rdfFile, "C:\\RDF\\APPLE.RDF");
  EXPECT_EQ(b.comment, "Field trial residues");
  r10::Trailer t;
  ASSERT_TRUE(w.readTrailer(t));
  EXPECT_EQ(t.fileComment, "Tolerance-level residues");
  EXPECT_EQ(t.pointerColumns, 2);
  r10::CommodityLine c;
  ASSERT_TRUE(w.readCommodityIndex(c.index) && w.readCommodityRest(c, 2, 2));
  EXPECT_EQ(c.index, 549);
  EXPECT_EQ(c.pairs[1].pointer, 3);
  EXPECT_FLOAT_EQ(c.pairs[1].ratio, 0.6f);
  EXPECT_EQ(c.foodFormLines, 2);
  EXPECT_EQ(c.comment, "field trials");
  r10::FoodFormLine f1, f2;
  ASSERT_TRUE(w.readFoodForm(f1, 2) && w.readFoodForm(f2, 2));
  EXPECT_EQ(f1.text, "Cooked Fresh N/S");
  EXPECT_FLOAT_EQ(f1.adjFactor1, 0.8f);
  EXPECT_EQ(f2.code, 120);
  EXPECT_EQ(f2.pairs[1].pointer, 0);  // the zone gap inside the zero pair is skipped
  EXPECT_FLOAT_EQ(f2.adjFactor1, 1);
}

TEST(R10Walk, RdfNameWithCommaAndBlanksAndOneParameterTypes) {
  r10::ListRow six;
  six.index = 4;
  six.type = 6;
  six.rdfFile = "/data/rdf files/apple, fresh.rdf";
  r10::ListRow constant{7, -1, {2.5f, 0, 0}, "", true, "a \"quoted\" comment"};
  r10::ListRow legacy{9, 7, {0.25f, 0, 0}, "", false, ""};
  r10::Writer out;
  for (const auto& r : {six, constant, legacy}) out.listRow(r);
  r10::Walk w;
  w.openText(out.contents());
  for (const auto& want : {six, constant, legacy}) {
    r10::ListRow got;
    ASSERT_TRUE(w.readListRow(got)) << w.fault().describe();
    EXPECT_EQ(got.index, want.index);
    EXPECT_EQ(got.type, want.type);
    EXPECT_EQ(got.rdfFile, want.rdfFile);
    EXPECT_FLOAT_EQ(got.param[0], want.param[0]);
    EXPECT_EQ(got.comment, want.comment);
  }
  EXPECT_TRUE(w.atEnd());
}

TEST(R10Walk, OlderLayoutWithoutNoelLine) {
  r10::Walk w;
  w.openText("\"Old\"\r\n .1 \r\nVEZE3, .2 \r\n01-02-2003/04:05:06\r\n 999  1 \r\n");
  r10::Header h;
  ASSERT_TRUE(w.readOpening(h) && w.readEndpoints(h));
  EXPECT_FALSE(h.noelLine);
  EXPECT_EQ(h.saveStamp, "01-02-2003/04:05:06");
  r10::Trailer t;
  ASSERT_TRUE(w.readTrailer(t));
  EXPECT_FALSE(t.hasFileComment);
  EXPECT_EQ(t.pointerColumns, 1);
  EXPECT_TRUE(w.atEnd());
}

TEST(R10Walk, FaultsNameTheItemAndLine) {
  struct Case {
    const char* text;
    r10::Fault kind;
    const char* item;
    int line;
  };
  const Case cases[] = {
      {"\"A\"\r\n .1 \r\n", r10::Fault::PastEnd, "format tag", 3},
      {"\"A\"\r\n x \r\n", r10::Fault::NotANumber, "chronic RfD", 2},
      {"\"A\"\r\n .1 \r\nNH2, .1 \r\nNOEL, 1 2 3 \r\nstamp\r\n 999  40000 \r\n", r10::Fault::OutOfRange,
       "pointer columns", 6},
  };
  for (const auto& c : cases) {
    r10::Walk w;
    w.openText(c.text);
    r10::Header h;
    r10::Trailer t;
    bool ok = w.readOpening(h) && w.readEndpoints(h) && w.readTrailer(t);
    EXPECT_FALSE(ok) << c.text;
    EXPECT_EQ(w.fault().kind, c.kind) << c.text;
    EXPECT_EQ(w.fault().item, c.item) << c.text;
    EXPECT_EQ(w.fault().line, c.line) << c.text;
  }
  r10::Walk missing;
  EXPECT_FALSE(missing.open("/nonexistent/folder/file.R10"));
  EXPECT_EQ(missing.fault().kind, r10::Fault::CannotOpen);
}

// A list row's RDF file name is written between quotes on the row's one line: a name
// that cannot be written so is refused where it is read, with the row and the line.
TEST(R10Walk, RdfNamesThatNoRowCanHoldAreRefused) {
  struct Case {
    const char* name;
    std::string rows;
    const char* detail;  // nullptr: read
    int line;
  };
  const Case cases[] = {
      {"plain name", " 1  6 \"APPLE.RDF\", 0 \r\n", nullptr, 1},
      {"unquoted, with a double quote", " 1  1  2  3  0 \r\n 3  6 APPLE\"X.RDF, 1\r\ncomment\r\n",
       "it holds a double quote", 2},
      {"quoted over a line end", " 3  6 \"APP\r\nLE.RDF\", 0 \r\n", "it holds a line end", 1},
      {"quoted over a lone line feed", " 3  6 \"APP\nLE.RDF\", 0 \r\n", "it holds a line end", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r10::Walk w;
    w.openText(c.rows);
    r10::ListRow row;
    bool ok = true;
    while (ok && !w.atEnd()) ok = w.readListRow(row);
    if (c.detail == nullptr) {
      EXPECT_TRUE(ok) << w.fault().describe();
      continue;
    }
    ASSERT_FALSE(ok);
    EXPECT_EQ(w.fault().kind, r10::Fault::RdfFileName);
    EXPECT_EQ(w.fault().describe(),
              "line " + std::to_string(c.line) + ": RDF file name of list row 3: " + std::string(c.detail));
    EXPECT_EQ(row.index, 3);
    EXPECT_EQ(r10::rdfFileNameFault(row.rdfFile) != r10::RdfNameFault::None, true);
  }
}

// The food-form line count says how many of the lines that follow belong to the
// commodity: a count that fits neither none nor all of its food forms is refused before
// the next commodity's lines are taken for its own.
TEST(R10Walk, FoodFormCountMustFitTheCommodity) {
  struct Case {
    int count;
    int commodityFoodForms;  // -1: tables not at hand
    const char* detail;      // nullptr: read
  };
  const Case cases[] = {
      {2, 2, nullptr},
      {0, 2, nullptr},
      {3, -1, nullptr},
      {0, 0, nullptr},
      {1, 2, "1 is neither 0 nor the commodity's number of food forms (2)"},
      {3, 2, "3 is neither 0 nor the commodity's number of food forms (2)"},
      {1, 0, "1 is neither 0 nor the commodity's number of food forms (0)"},
      {-1, -1, "-1 is negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.commodityFoodForms));
    r10::Walk w;
    w.openText(" 999  0 \r\n 12 \"0101\",\"1A\", 2  1  1 " + std::to_string(c.count) +
               " \"Apple\", \"\"\r\n");
    r10::Trailer t;
    r10::CommodityLine line;
    ASSERT_TRUE(w.readTrailer(t) && w.readCommodityIndex(line.index));
    const bool ok = w.readCommodityRest(line, 0, c.commodityFoodForms);
    if (c.detail == nullptr) {
      EXPECT_TRUE(ok) << w.fault().describe();
      EXPECT_EQ(line.name, "Apple");
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(w.fault().kind, r10::Fault::FoodFormCount);
    EXPECT_EQ(w.fault().describe(), "line 2: food-form line count of commodity 0101: " + std::string(c.detail));
  }
}

// A run's layout rules: where a count the file gives (a row's type, the list count, the
// pointer columns) does not match what its lines hold, the walk refuses at the line at fault
// instead of taking one line's items for another's; with the rules off (the editors and the
// documenter) the same file reads on as it stands.
TEST(R10Walk, RunRulesRefuseLinesThatDoNotHoldTheirCounts) {
  const std::string head = "\"X\"\r\n .01 \r\n05-10-cMCNH2, .02 \r\nNOEL,          1  2  0 \r\n09-26-2014/15:45:27\r\n";
  const std::string rows = " 1  1  0  .6  1 \r\nits comment\r\n 2  2  .05  3  1  0 \r\n 3  6 \"A.RDF\", 0 \r\n";
  const std::string records = " 12 \"0101\",\"1A\", 2  1  1  1  1  1 \"Apple\", \"\"\r\n"
                              "     11 \"Raw\", 2  1  1  1  1 \"\"\r\n";
  const std::string sound = head + " 3 \r\n" + rows + " 999  1 \r\n" + records;
  const auto with = [&](const std::string& from, const std::string& to) { return withPart(sound, from, to); };
  struct Case {
    const char* name;
    std::string text;
    const char* fault;  // nullptr: read to the end
  };
  const Case cases[] = {
      {"the editor's layout", sound, nullptr},
      {"a row of type 0 that holds parameters", with(" 2  2 ", " 2  0 "),
       "line 9: list row 2 of type 0: the line holds more items than a row of this type does (its number, its type "
       "and its comment flag; no parameters)"},
      {"a row of type 3 with two parameters", with(" 2  2  .05  3  1 ", " 2  3  .05  3 "),
       "line 9: list row 2 of type 3: the line ends before the row does (its number, its type, 3 parameters and its "
       "comment flag)"},
      {"pointer columns one short", with(" 999  1 ", " 999  0 "),
       "line 12: commodity name: the text holds a double quote, which no text of a residue file holds: the line "
       "holds other items than the record due there (with 0 pointer pairs a record, as the pointer columns of line "
       "11 give it)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool rules : {true, false}) {
      r10::Walk w;
      const bool ok = walkWhole(w, c.text, rules);
      if (!rules || c.fault == nullptr) {
        EXPECT_NE(w.fault().kind, r10::Fault::Layout) << w.fault().describe();
        if (c.fault == nullptr) EXPECT_TRUE(ok) << w.fault().describe();
        continue;
      }
      ASSERT_FALSE(ok);
      EXPECT_EQ(w.fault().kind, r10::Fault::Layout);
      EXPECT_EQ(w.fault().describe(), c.fault);
    }
  }
}

// A number written with a decimal comma reads as two items.  With a run's rules the line that
// holds it is refused (its items do not end where the line does, or its last text takes a
// quoted one with it) and the fault names the comma; a sound line holding "digit,digit" in a
// quoted text is read as it stands.
TEST(R10Walk, RunRulesRefuseTheLineOfADecimalCommaAndNameIt) {
  const std::string mc = data("r10_example_mc.R10");
  const auto with = [&](const std::string& from, const std::string& to) { return withPart(mc, from, to); };
  const auto comma = [](int line, const std::string& number) {
    return " Line " + std::to_string(line) + " holds a decimal comma (" + number +
           "): numbers are written with a point.";
  };
  struct Case {
    const char* name;
    std::string text;
    std::string refusal;  // "" for a file the runs take
  };
  const Case cases[] = {
      {"the chronic RfD", with(" .005 ", " 0,005 "),
       "line 2: chronic RfD: the line holds more items than the chronic RfD alone." + comma(2, "0,005")},
      {"the acute RfD", with(", .01 ", ", 0,01 "),
       "line 3: acute RfD: the line holds more items than the format tag and the acute RfD." + comma(3, "0,01")},
      {"a NOEL", with("  5  10  0 ", "  5  1,5  0 "),
       "line 4: Q*: the line holds more items than NOEL and its three values (the chronic NOEL, the acute NOEL and "
       "Q*)." + comma(4, "1,5")},
      {"a list row parameter", with(" 1  5  .5 ", " 1  5  0,5 "),
       "line 7: list row 1 of type 5: the line holds more items than a row of this type does (its number, its type, "
       "3 parameters and its comment flag)." + comma(7, "0,5")},
      {"a food-form residue", with(" .25  1  1  0  0  .8 ", " 0,25  1  1  0  0  .8 "),
       "line 13: food-form comment: the text holds a double quote, which no text of a residue file holds: the line "
       "holds other items than the record due there (with 2 pointer pairs a record, as the pointer columns of line "
       "11 give it)." + comma(13, "0,25")},
      {"a file comment holding digits around a comma", with("Tolerance-level", "Levels 1,5 and 2,5"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r10::FirstRunRefusal(c.text, "x.R10"), c.refusal);
  }
  // The fault itself carries the sentence, for every message a reader builds around it.
  r10::Walk w;
  EXPECT_FALSE(walkWhole(w, with(" .005 ", " 0,005 "), true));
  EXPECT_EQ(w.fault().decimalComma, "Line 2 holds a decimal comma (0,005): numbers are written with a point.");
  EXPECT_EQ(w.fault().decimalCommaNote(), " " + w.fault().decimalComma);
}

// A chemical name whose closing quote is missing ran over line 1 into the numbers after it,
// up to the next double quote of the file, and the walk stopped at a later line on the item due
// there ("chronic RfD: not a number").  Every reading, with a run's rules or without, stops at
// line 1 naming the quote; a name in quotes holding a comma, or one without quotes, reads.
TEST(R10Walk, AChemicalNameWithoutItsClosingQuoteIsNamedOnItsLine) {
  const std::string mc = data("r10_example_mc.R10");
  const std::string plain = withPart(mc, "05-10-cMCNH2", "05-10-cNH2");
  struct Case {
    const char* name;
    std::string text;
    const char* fault;  // nullptr: the opening reads
  };
  const Case cases[] = {
      {"a file with a distribution list", withPart(mc, "\"Examplafen\"", "\"Examplafen"),
       "line 1: chemical name: its opening double quote has no closing quote on its line (\"Examplafen)"},
      {"a file without one", withPart(plain, "\"Examplafen\"", "\"Examplafen"),
       "line 1: chemical name: its opening double quote has no closing quote on its line (\"Examplafen)"},
      {"blanks after the name", withPart(mc, "\"Examplafen\"", "\"Examplafen  "),
       "line 1: chemical name: its opening double quote has no closing quote on its line (\"Examplafen  )"},
      {"a name holding a comma", withPart(mc, "\"Examplafen\"", "\"2,4-D\""), nullptr},
      {"a name without quotes", withPart(mc, "\"Examplafen\"", "Examplafen"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool rules : {false, true}) {
      r10::Walk w;
      w.openText(c.text);
      w.setRunRules(rules);
      r10::Header h;
      const bool ok = w.readOpening(h) && w.readEndpoints(h);
      if (c.fault == nullptr) {
        EXPECT_TRUE(ok) << w.fault().describe();
        continue;
      }
      EXPECT_FALSE(ok);
      EXPECT_EQ(w.fault().kind, r10::Fault::Layout);
      EXPECT_EQ(w.fault().line, 1);
      EXPECT_EQ(w.fault().describe(), c.fault);
    }
  }
  // The runs' whole reading names it alike.
  EXPECT_EQ(r10::FirstRunRefusal(withPart(mc, "\"Examplafen\"", "\"Examplafen"), "x.R10"),
            "line 1: chemical name: its opening double quote has no closing quote on its line (\"Examplafen).");
}

// What the runs refuse beyond the walk, in the runs' words, in file order: the first refusal.
TEST(R10RunRefusals, ListRowsWaterAndValuesAsTheRunsRefuseThem) {
  const std::string mc = data("r10_example_mc.R10");
  const auto with = [&](const std::string& from, const std::string& to) { return withPart(mc, from, to); };
  const std::string water = " 532 \"86010000\",\"86\", 1  0  0  0  0  1  1  0 \"Water\", \"\"\r\n";
  struct Case {
    const char* name;
    std::string text;
    std::string refusal;
  };
  const Case cases[] = {
      {"the example", mc, ""},
      {"a row of type 0", with(" 1  5  .5  .2  5  0 ", " 1  0  0 "), r10::listRowTypeZeroText(1)},
      {"a row number given twice", with(" 3  6 ", " 1  6 "), r10::listRowRepeatedText(1)},
      {"the water of all sources and a part of it", with(" 550 ", water + " 550 "), r10::waterDoubleCountText()},
      {"a negative ratio", with(" .4  3 ", "-.4  3 "),
       common::ResidueValueRefusal("x.R10", "distribution ratio 1", "commodity 549 (86011000)", -.4f,
                                   "values of 0 or more")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r10::FirstRunRefusal(c.text, "x.R10"), c.refusal);
  }
}

// A count that promises more or fewer lines than follow it is named where the promise
// breaks: the count, its line, and the line that holds something else.  Every reading (the
// editors' and the runs') refuses it there rather than at a later, sound line.
TEST(R10Walk, CountsThatDoNotMatchTheirLinesAreNamedWhereTheyBreak) {
  const std::string head = "\"X\"\r\n .01 \r\n05-10-cMCNH2, .02 \r\nNOEL,          1  2  0 \r\n09-26-2014/15:45:27\r\n";
  const std::string rows = " 1  1  0  .6  1 \r\nits comment\r\n 2  2  .05  3  1  0 \r\n";
  const std::string apple = " 12 \"0101\",\"1A\", 2  1  1  1  1  2 \"Apple\", \"\"\r\n";
  const std::string raw = "     11 \"Raw\", 2  1  1  1  1 \"\"\r\n";
  const std::string cooked = "     12 \"Cooked\", 2  1  1  1  1 \"\"\r\n";
  const std::string pear = " 14 \"0103\",\"1A\", 3  0  0  1  1  0 \"Pear\", \"\"\r\n";
  const std::string sound = head + " 2 \r\n" + rows + "-1  \"note\"\r\n 999  1 \r\n" + apple + raw + cooked + pear;
  const auto with = [&](const std::string& from, const std::string& to) { return withPart(sound, from, to); };
  const std::string listCount = ": the list count 3 (line 6) does not match the rows of the list";
  const auto cut = [&](const std::string& text, std::size_t keep) { return text.substr(0, keep); };
  struct Case {
    const char* name;
    std::string text;
    const char* fault;  // nullptr: read to the end
    r10::Fault kind = r10::Fault::Count;
  };
  const Case cases[] = {
      {"counts that match", sound, nullptr},
      {"a list count one too high before the file comment", with(" 2 \r\n 1 ", " 3 \r\n 1 "),
       "line 10: list row number: the file comment (-1) stands where list row 3 is due: the list count 3 (line 6) "
       "does not match the rows of the list"},
      {"a list count one too high before the marker", with(" 2 \r\n 1 ", " 3 \r\n 1 ").replace(
                                                             sound.find("-1  \"note\"\r\n"), 12, ""),
       "line 10: list row number: the marker 999 stands where list row 3 is due: the list count 3 (line 6) "
       "does not match the rows of the list"},
      {"a list count one too low", with(" 2 \r\n 1 ", " 1 \r\n 1 "),
       "line 9: marker: 2 stands where the marker 999 is due: the list count 1 (line 6) does not match the rows of "
       "the list"},
      // A damaged marker line after rows that match their count: the count is right.
      {"a marker line that is no list row", with(" 999  1 ", " 998  1 "),
       "line 11: marker: 998 stands where the marker 999 is due after the rows of the list"},
      {"a list count that matches, in a file cut inside its last row",
       cut(sound, sound.find(" 2  2  .05") + 6),
       "line 9: list row parameter: the file ends early", r10::Fault::PastEnd},
      {"a list count that matches, in a file cut before its last row", cut(sound, sound.find(" 2  2  .05")),
       "line 9: list row number: the file ends early, where list row 2 is due", r10::Fault::PastEnd},
      {"a food-form line count one too high", with(" 2 \"Apple\"", " 3 \"Apple\""),
       "line 15: food-form code: a commodity record stands where food-form line 3 is due: the food-form line count "
       "3 of commodity 0101 (line 12) does not match the food-form lines that follow it"},
      // The end of the file where a food-form line is due: the file was cut (the count may be
      // right), and the walk says so and where.
      {"a food-form line count one too high at the end of the file", sound.substr(0, sound.size() - pear.size()).replace(
                                                                          sound.find(" 2 \"Apple\""), 3, " 3 "),
       "line 15: food-form code: the file ends early, where food-form line 3 of commodity 0101 (line 12) is due",
       r10::Fault::PastEnd},
      {"a food-form line count that matches, in a file cut inside its last line",
       cut(sound, sound.find(cooked) + 18),
       "line 14: food-form residue: the file ends early, where food-form line 2 of commodity 0101 (line 12) is due",
       r10::Fault::PastEnd},
      {"a food-form line count one too low", with(" 2 \"Apple\"", " 1 \"Apple\""),
       "line 14: commodity index: a food-form line stands where the next commodity record is due: the food-form "
       "line count 1 of commodity 0101 (line 12) does not match the food-form lines that follow it"},
      {"a food-form line count of 0 before food-form lines", with(" 2 \"Apple\"", " 0 \"Apple\""),
       "line 13: commodity index: a food-form line stands where the next commodity record is due: the food-form "
       "line count 0 of commodity 0101 (line 12) does not match the food-form lines that follow it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool rules : {true, false}) {
      SCOPED_TRACE(rules ? "run rules" : "as it stands");
      r10::Walk w;
      const bool ok = walkWhole(w, c.text, rules);
      if (c.fault == nullptr) {
        EXPECT_TRUE(ok) << w.fault().describe();
        continue;
      }
      ASSERT_FALSE(ok);
      EXPECT_EQ(w.fault().kind, c.kind);
      EXPECT_EQ(w.fault().describe(), c.fault);
    }
  }
}

// A reader that takes each list row as one whole line asks the walk whether the line is a
// row at all: the end of the list where the count promises a row names the count; the end
// of the file names what was due.
TEST(R10Walk, WholeLineRowsNameTheCountWhereTheListEnds) {
  const struct {
    std::string text;
    r10::Fault kind;
    const char* fault;
  } cases[] = {
      {" 2 \r\n 1  -1  .5  0 \r\n 999  1 \r\n", r10::Fault::Count,
       "line 3: list row number: the marker 999 stands where list row 2 is due: the list count 2 (line 1) does "
       "not match the rows of the list"},
      {" 2 \r\n 1  -1  .5  0 \r\n", r10::Fault::PastEnd,
       "line 3: list row number: the file ends early, where list row 2 is due"},
  };
  for (const auto& c : cases) {
    r10::Walk w;
    w.openText(c.text);
    int count = 0;
    ASSERT_TRUE(w.readListCount(count));
    std::string line;
    for (int r = 0; r < count; ++r) {
      const std::size_t at = w.reader().position();
      const bool read = !w.reader().atEnd() && w.reader().readLine(line);
      if (!w.checkListRowLine(read ? &line : nullptr, at)) break;
    }
    ASSERT_TRUE(w.failed()) << c.fault;
    EXPECT_EQ(w.fault().kind, c.kind);
    EXPECT_EQ(w.fault().describe(), c.fault);
  }
}

TEST(R10Tags, ListAndVersion) {
  EXPECT_TRUE(r10::tagHasList("05-10-cMCNH2"));
  EXPECT_FALSE(r10::tagHasList("05-10-cNH2"));
  EXPECT_EQ(r10::versionOfTag("03-08-dMCNH2"), "03-08-d");
  EXPECT_EQ(r10::versionOfTag("03-08-dNH2"), "03-08-d");
  EXPECT_EQ(r10::versionOfTag("VUDOVA3"), "VUDOVA3");
}

}  // namespace
