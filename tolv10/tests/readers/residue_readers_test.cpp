// The three residue file readers on small hand-written R10 files: what each keeps, the
// order of their checks and their messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/readers/residue_readers.h"

namespace {

using tolv10::CommodityTables;
using tolv10::RdlTables;
using tolv10::ResidueFileSummary;
using tolv10::ResidueLoad;
using tolv10::ResidueSource;
using tolv10::SupportSettings;

// An R10 text: the head with the tag, the list rows (with their count) when the tag holds
// "MC" or is the older build's list tag, the pointer-column line and the commodity lines.
std::string R10(const std::string& tag, const std::vector<std::string>& rows, int pointerColumns,
                const std::string& body) {
  // Five head lines come first: the quoted chemical name, a number, the tag with a second number,
  // the NOEL line and the time stamp. The tag goes in exactly as given, so a test that wants it
  // quoted has to pass the quotes itself.
  std::string t = "\"Permethrin\"\r\n .005 \r\n" + tag + ", .01 \r\nNOEL,          5  10  0 \r\n" +
                  "09-26-2014/15:45:27\r\n";
  // Rows given with any other tag are dropped without a word, so a test that needs a list must
  // choose one of these tags.
  if (tag.find("MC") != std::string::npos || tag == "VUDOVA3") {
    // The count is the number of rows, not their highest index: rows 3 and 12 alone give a count
    // of 2.
    t += " " + std::to_string(rows.size()) + " \r\n";
    for (const std::string& r : rows) t += r + "\r\n";
  }
  // The second number on this line tells how many pointer and ratio pairs follow each residue
  // value in the body. With 1, ".5  3  .5  1  1  3" is residue .5, pointer 3, ratio .5, two more
  // values and 3 food forms; with 0 the pair is left out.
  return t + " 999  " + std::to_string(pointerColumns) + " \r\n" + body;
}

// Commodities 101 (food forms 11 and 12 at records 1-2), 532 and 549 (food form 11 at 3 and
// 4), in tables of 600 commodities and 40 food-form records.
struct ReaderFixture : ::testing::Test {
  SupportSettings support;
  CommodityTables commodities;
  RdlTables rdl;
  plat::ScriptedUi ui;
  std::string text;

  // The tables are used from index 1, hence sizes of 601 and 41 for the limits 600 and 40. Limits
  // and sizes belong together: a test may lower a limit, but raising one needs larger tables as
  // well.
  ReaderFixture() {
    support.g_MakeCode = "05-10-c";
    support.g_HighRACIndex = 600;
    support.g_NRACFF = 40;
    support.g_WaterRACIndex = 532;
    commodities.CommodityFoodFormCount.assign(601, 0);
    commodities.CommodityFirstFoodForm.assign(601, 0);
    commodities.FoodFormCode.assign(41, 0);
    // Record 40 belongs to none of the commodities added below. It is a marker that shows whether
    // a reader clears the whole table; the summary test looks for 0 here afterwards.
    commodities.FoodFormCode[40] = 11;
    // A commodity's food forms occupy consecutive records from its first one, so 101 with first 1
    // and two codes takes records 1 and 2. The ranges passed in must not overlap, or a later call
    // overwrites the codes of an earlier one.
    const auto add = [&](int c, int first, std::vector<int> codes) {
      commodities.CommodityFirstFoodForm[c] = first;
      commodities.CommodityFoodFormCount[c] = static_cast<int>(codes.size());
      for (std::size_t i = 0; i < codes.size(); ++i) commodities.FoodFormCode[first + i] = codes[i];
    };
    add(101, 1, {11, 12});
    add(532, 3, {11});
    add(549, 4, {11});
  }

  // The content comes from the text member through the pointer, and the path is what messages
  // show. A test therefore sets text before it calls a reader, and may change it between calls.
  ResidueSource source() { return {"/data/perm.R10", &text}; }

  // Status starts at 0 here, so a returned 1 was set by the reader in this very call.
  int pointers() {
    int status = 0;
    tolv10::ReadResidueRdlPointers(source(), rdl, ui, status);
    return status;
  }
  // The name as entered is passed beside the full path because the messages differ: the refusal of
  // another format shows the entered name, the other file errors show the path.
  int load(ResidueLoad& out) {
    int status = 0;
    tolv10::LoadResidueFile(source(), "perm.R10", support, commodities, rdl, out, ui, status);
    return status;
  }
  // The commodity tables are also an output of this reader: it replaces the food-form codes with
  // those of the file. A test that needs the constructor's codes for a load must load before it
  // calls this.
  int summary(ResidueFileSummary& s) { return tolv10::ReadResidueFileSummary(source(), support, rdl, commodities, s, ui); }
};

// Apples with a food form of its own (11), a foreign one (77) and one without a pair; zero
// items between the records; a code of seven characters.
const char* const kBodyOnePair =
    " 101 \"0101000000\",\"01\", .5  3  .5  1  1  3 \"Apples\", \"orchard\"\r\n"
    "     11 \"Raw\", .25  3  1  1  1 \"raw note\"\r\n"
    "     77 \"Foreign\", .75  0  0  1  1 \"\"\r\n"
    "     12 \"Juice\", 2  12  .25  2  1 \"\"\r\n"
    " 0  0 \r\n"
    " 549 \"8601100\",\"86A\", 1.5  0  0  1  1  0 \"Tap water\", \"\"\r\n";

TEST_F(ReaderFixture, PointerReaderKeepsTheListUpToItsHighestIndex) {
  // The number of values in a row depends on its type, the second number: three for 5, two for 1,
  // one for -1, none for 0, and a quoted file name for 6. The last number tells whether a comment
  // line follows, as the 1 in row 3 does.
  text = R10("05-10-cMCNH2", {" 1  5  .5  .2  5  0 ", " 3  6 \"C:\\RDF\\APPLE.RDF\", 1 \r\nField trial residues",
                              " 12 -1  .7  0 ", " 7  1  2  3  0 ", " 4  0  0 "},
             1, kBodyOnePair);
  ASSERT_EQ(pointers(), 0) << ui.lastMessage()->text;
  EXPECT_TRUE(ui.messages().empty());
  // The rows stand in the order 1, 3, 12, 7, 4, so 12 can only come from taking the maximum, not
  // the last index or the count of 5.
  EXPECT_EQ(rdl.RdlHighIndex, 12);
  EXPECT_EQ(rdl.ListedRdlRowCount, 5);
  EXPECT_EQ(rdl.RdlRowCount, 5);
  EXPECT_EQ(rdl.RdlPointerColumns, 1);
  EXPECT_EQ(rdl.ResidueChemicalName, "Permethrin");
  EXPECT_EQ(rdl.RdlTypes[1], 5);
  // Parameters count from 1 after the type: row 1 holds .5, .2 and 5, which makes the third one 5.
  EXPECT_FLOAT_EQ(rdl.RdlParams[1][3], 5);
  EXPECT_EQ(rdl.RdlTypes[3], 6);
  EXPECT_EQ(rdl.RdlRdfName[3], "C:\\RDF\\APPLE.RDF");
  EXPECT_EQ(rdl.RdlComments[3], "Field trial residues");
  EXPECT_EQ(rdl.RdlTypes[12], -1);
  EXPECT_FLOAT_EQ(rdl.RdlParams[12][1], 0.7f);
  EXPECT_FLOAT_EQ(rdl.RdlParams[7][2], 3);
  EXPECT_EQ(rdl.RdlTypes[4], 0);
  // The table has its full size, slot 0 and 1 to 500, although the highest index in use is 12.
  EXPECT_EQ(rdl.RdlRdfName.size(), 501u);
}

// The older build's tag with a list: the pointer reader and LoadResidueFile read it as the
// current form, the summary reader tests the tag itself.
TEST_F(ReaderFixture, OlderBuildTagIsRenamedByTwoReadersAndNotByTheSummary) {
  // The make code differs from the usual one, so the summary's message can be checked for the
  // version it takes from the settings.
  support.g_MakeCode = "03-08-d";
  text = R10("VUDOVA3", {" 2  1  .5  .2  0 "}, 1, kBodyOnePair);
  EXPECT_EQ(pointers(), 0) << ui.lastMessage()->text;
  EXPECT_EQ(rdl.RdlHighIndex, 2);
  ResidueLoad out;
  EXPECT_EQ(load(out), 0);
  EXPECT_EQ(out.RecordCount, 2);
  EXPECT_TRUE(ui.messages().empty());

  // The messages are still empty at this point, so the single one counted below is the summary's.
  ResidueFileSummary s;
  EXPECT_EQ(summary(s), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text,
            "This residue file (/data/perm.R10) was created before the RAC and Foodform list was completed for VEZE "
            "version 03-08-d and cannot be used here. Please open this file in the DREV residiue file editor and "
            "resave, after checking for new RACs and FoodForms.  Can't continue.");
  EXPECT_EQ(ui.lastMessage()->title, "Opening Residue File");
  EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Information);
}

TEST_F(ReaderFixture, LoadResidueFileRefusesAnotherFormatNamingTheFileAsEntered) {
  support.g_MakeCode = "03-08-d";
  text = R10("05-10-cNH2", {}, 0, "");
  ResidueLoad out;
  // A value no read would give here: finding 9 again after the refusal shows that the format is
  // tested before the record count is touched.
  out.RecordCount = 9;
  EXPECT_EQ(load(out), 1);
  EXPECT_EQ(out.RecordCount, 9);
  EXPECT_EQ(ui.lastMessage()->text,
            "This residue file perm.R10 was created before the final format for these files was completed and cannot "
            "be used here. Can't continue.");
  EXPECT_EQ(ui.lastMessage()->title, "Opening Residue File");
}

// An empty tag is an error of its own, with a bare message and no title, and not the refusal given
// for another format.
TEST_F(ReaderFixture, PointerReaderStopsAtAnEmptyTag) {
  text = "\"Permethrin\"\r\n .005 \r\n\"\", .01 \r\nNOEL,          5  10  0 \r\n09-26-2014/15:45:27\r\n 999  0 \r\n";
  EXPECT_EQ(pointers(), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text, "Error @ 9");
  EXPECT_EQ(ui.lastMessage()->title, "");
}

// The list refusals of the pointer and summary readers: the text, and nothing of the row
// stored (the rows before it stay).
TEST_F(ReaderFixture, ListIndicesOutsideOneTo500AreRefusedByBothListReaders) {
  const std::string tooHigh =
      "There is an RDL pointer in this residue file ( 501) that is higher than the maximum number of RDL pointers "
      "allowed ( 500). Can't use this file until this is fixed.";
  const std::string zero =
      "There is an RDL pointer in this residue file with a zero value. Can't use this file until this is fixed.";
  // Numbers are put into these messages with a leading place for the sign: blank for 501, giving
  // "( 501)", and the minus for -3, which therefore touches the word before it.
  const std::string negative =
      "The residue file /data/perm.R10 holds the RDL pointer-3, outside 1 to 500. Can't use this file until this is "
      "fixed.";
  struct Case {
    std::string row, message;
  };
  for (const Case& c : {Case{" 501  1  .5  .2  0 ", tooHigh}, Case{" 0  1  .5  .2  0 ", zero},
                        Case{"-3  1  .5  .2  0 ", negative}}) {
    for (int reader = 0; reader < 2; ++reader) {
      SCOPED_TRACE(c.row + (reader == 0 ? " pointers" : " summary"));
      // Both are renewed on each pass. Messages left from the pass before would break the count of
      // one, and a high index of 4 left behind would satisfy the last check without any reading.
      ui = plat::ScriptedUi{};
      rdl = RdlTables{};
      // The sound row 4 comes first, so a high index of 4 shows that it was kept. With 501 it also
      // shows that the refused index never entered the maximum.
      text = R10("05-10-cMCNH2", {" 4  1  .5  .2  0 ", c.row}, 1, kBodyOnePair);
      ResidueFileSummary s;
      EXPECT_EQ(reader == 0 ? pointers() : summary(s), 1);
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.lastMessage()->text, c.message);
      EXPECT_EQ(ui.lastMessage()->title, "DREV residue file error:");
      EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Critical);
      EXPECT_EQ(rdl.RdlHighIndex, 4);
    }
  }
}

TEST_F(ReaderFixture, LoadResidueFileKeepsTheCommodityFoodFormsAndDropsForeignOnes) {
  text = R10("05-10-cMCNH2", {" 3  1  .5  .2  0 ", " 12 -1  .7  0 "}, 1, kBodyOnePair);
  ResidueLoad out;
  // Names and comments are kept only with this flag set; the checks on "Apples" and "raw note"
  // depend on it.
  out.KeepTexts = 1;
  ASSERT_EQ(load(out), 0) << ui.lastMessage()->text;
  EXPECT_EQ(out.RecordCount, 2);
  EXPECT_EQ(rdl.RdlRowCount, 2);
  EXPECT_EQ(rdl.RdlPointerColumns, 1);
  // RecordList runs from 1 in file order and gives commodity indices. Residue, Pointers and the
  // other commodity tables are then indexed by that number, not by the position in the file.
  EXPECT_EQ(out.RecordList[1], 101);
  EXPECT_EQ(out.RecordList[2], 549);
  EXPECT_FLOAT_EQ(out.Residue[101], 0.5f);
  EXPECT_EQ(out.Pointers[101][1], 3);
  EXPECT_FLOAT_EQ(out.Ratios[101][1], 0.5f);
  // The count is the one the file states, so it includes the foreign food form 77 although only
  // two of the three lines are stored.
  EXPECT_EQ(out.FoodFormCount[101], 3);
  // The leading zero of "0101000000" is gone, while "8601100" has none to lose. The summary reader
  // treats codes differently and keeps that zero.
  EXPECT_EQ(out.CodeTexts[101], "101000000");
  EXPECT_EQ(out.CodeTexts[549], "8601100");
  EXPECT_EQ(out.Names[101], "Apples");
  // Food forms 11 and 12 land on their records; 77 is not one of the commodity's.
  EXPECT_FLOAT_EQ(out.FFResidue[1], 0.25f);
  EXPECT_EQ(out.FFComments[1], "raw note");
  // Food form 12 is the third line of its commodity but lands on record 2, because the place is
  // found by matching its code in the commodity's records, not by counting lines.
  EXPECT_FLOAT_EQ(out.FFResidue[2], 2);
  EXPECT_EQ(out.FFPointers[2][1], 12);
  EXPECT_FLOAT_EQ(out.FFRatios[2][1], 0.25f);
  // The .75 of food form 77 must appear nowhere. Record 4 stays 0 too: commodity 549 has no
  // food-form lines, and its 1.5 belongs to the commodity itself.
  for (std::size_t r = 3; r < out.FFResidue.size(); ++r) EXPECT_EQ(out.FFResidue[r], 0) << r;
}

TEST_F(ReaderFixture, LoadResidueFileLeavesTextsAloneWithoutTheKeepFlag) {
  text = R10("05-10-cNH2", {}, 0,
             " 101 \"0101000000\",\"01\", .5  1  1  0 \"Apples\", \"orchard\"\r\n");
  ResidueLoad out;
  ASSERT_EQ(load(out), 0);
  EXPECT_EQ(out.Names[101], "");
  // The code text is stored even without the flag, unlike the name.
  EXPECT_EQ(out.CodeTexts[101], "101000000");
  // With no pointer columns the pointer table is not even allocated, so code that uses it must
  // look at the column count first.
  EXPECT_TRUE(out.Pointers.empty());
}

TEST_F(ReaderFixture, HeadOnlyFileIsEmptyForTheRunAndRefusedByTheSummary) {
  text = R10("05-10-cNH2", {}, 0, "");
  ResidueLoad out;
  // No records is a valid result for the load: status 0, count 0 and no message. A caller that
  // needs residues has to look at the count.
  EXPECT_EQ(load(out), 0);
  EXPECT_EQ(out.RecordCount, 0);
  EXPECT_TRUE(ui.messages().empty());
  ResidueFileSummary s;
  EXPECT_EQ(summary(s), 1);
  EXPECT_EQ(ui.lastMessage()->text,
            "File /data/perm.R10 has no foods or foodforms with residue values. No analysis can be performed.");
  EXPECT_EQ(ui.lastMessage()->title, "Empty Residue File");
  EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Critical);
}

TEST_F(ReaderFixture, WaterAllSourcesBesideTapOrBottledIsRefused) {
  const std::string all = " 532 \"8602000000\",\"86A\", 1  1  1  0 \"Water, all sources\", \"\"\r\n";
  const std::string tap = " 550 \"8601200000\",\"86A\", 1  1  1  0 \"Water, bottled\", \"\"\r\n";
  // All-sources water alone is accepted first, so the refusal that follows is due to the
  // combination and not to commodity 532.
  text = R10("05-10-cNH2", {}, 0, all);
  ResidueLoad out;
  EXPECT_EQ(load(out), 0);
  text = R10("05-10-cNH2", {}, 0, all + tap);
  EXPECT_EQ(load(out), 1);
  EXPECT_EQ(ui.lastMessage()->text,
            "You cannot include both Direct Water All Sources and Direct Water Tap or Bottled in the same analysis "
            "because you will be double counting part or all of the water intake. Can't use this residue file.");
  EXPECT_EQ(ui.lastMessage()->title, "Reading Residue File");
}

TEST_F(ReaderFixture, SummaryKeepsEveryLineInFileOrderWithItsCodes) {
  text = R10("05-10-cMCNH2", {" 3  1  .5  .2  0 "}, 1, kBodyOnePair);
  ResidueFileSummary s;
  ASSERT_EQ(summary(s), 0) << ui.lastMessage()->text;
  EXPECT_EQ(s.ChemicalName, "Permethrin");
  EXPECT_EQ(s.RdlCount, 1);
  EXPECT_EQ(s.RdlHighestIndex, 3);
  EXPECT_EQ(rdl.ListedRdlRowCount, 1);
  // The summary sets only the listed count; the row count that the other two readers fill stays 0.
  EXPECT_EQ(rdl.RdlRowCount, 0);
  ASSERT_EQ(s.commodities.size(), 2u);
  EXPECT_EQ(s.commodities[0].ComCode, "0101000000");
  // The seven characters "8601100" get a zero in front to make eight, while the ten of
  // "0101000000" stay as they are.
  EXPECT_EQ(s.commodities[1].ComCode, "08601100");
  EXPECT_EQ(s.commodities[0].ComRdlPointer[1], 3);
  // Slot 0 is unused here, whereas the commodities above start at 0.
  ASSERT_EQ(s.foodForms.size(), 4u);  // positions 1 to 3
  EXPECT_EQ(s.foodForms[2].FFCode, 77);
  EXPECT_EQ(s.foodForms[2].FFText, "Foreign");
  EXPECT_EQ(s.foodForms[3].FFRdlPointer[1], 12);
  // The table keeps its size but now holds the file's food forms in file order, the foreign 77
  // included. The 11 set at record 40 by the fixture is gone, so the old content was cleared and
  // not just overwritten from the front.
  EXPECT_EQ(commodities.FoodFormCode.size(), 41u);
  EXPECT_EQ(commodities.FoodFormCode[1], 11);
  EXPECT_EQ(commodities.FoodFormCode[2], 77);
  EXPECT_EQ(commodities.FoodFormCode[3], 12);
  EXPECT_EQ(commodities.FoodFormCode[40], 0);
}

TEST_F(ReaderFixture, SummaryCodesOfEightAndTenCharactersStayAsRead) {
  // The blanks inside the quotes of the first code are trimmed before its length is judged; the
  // eight characters left need no added zero.
  text = R10("05-10-cNH2", {}, 0,
             " 101 \" 86011000 \",\"01\", .5  1  1  0 \"A\", \"\"\r\n"
             " 102 \"8601100000\",\"01\", .5  1  1  0 \"B\", \"\"\r\n");
  ResidueFileSummary s;
  ASSERT_EQ(summary(s), 0);
  EXPECT_EQ(s.commodities[0].ComCode, "86011000");
  EXPECT_EQ(s.commodities[1].ComCode, "8601100000");
}

// Faulty files: every reader refuses them with a message naming the file, status 1.
TEST_F(ReaderFixture, FaultyFilesAreRefusedByEveryReader) {
  struct Case {
    const char* name;
    std::string text;
    std::string phrase;  // part of the message
    // False where the fault lies behind the list, in the pointer-column line or the body; the
    // pointer reader is then not called.
    bool pointerReaderToo;
  };
  // The last case cuts the first 12 characters, the name with both its quotes, from a sound file
  // and puts the name back without the closing one. The two index cases name 1 to 600 because the
  // fixture sets that limit.
  const std::vector<Case> cases = {
      {"text for a number", R10("05-10-cNH2", {}, 0, " 101 \"0101000000\",\"01\", abc  1  1  0 \"A\", \"\"\r\n"),
       "cannot be read", false},
      {"cut inside a record", R10("05-10-cNH2", {}, 0, " 101 \"0101000000\",\"01\", .5  1 "), "cannot be read",
       false},
      {"commodity index beyond the table", R10("05-10-cNH2", {}, 0, " 700 \"07\",\"01\", .5  1  1  0 \"A\", \"\"\r\n"),
       "holds the commodity index 700, outside 1 to 600", false},
      {"negative commodity index", R10("05-10-cNH2", {}, 0, "-4 \"07\",\"01\", .5  1  1  0 \"A\", \"\"\r\n"),
       "holds the commodity index-4, outside 1 to 600", false},
      {"negative food-form count", R10("05-10-cNH2", {}, 0, " 101 \"07\",\"01\", .5  1  1 -2 \"A\", \"\"\r\n"),
       "-2 is negative", false},
      {"six pointer columns", R10("05-10-cMCNH2", {" 1  1  .5  .2  0 "}, 6, ""),
       "holds the pointer column count 6, outside 0 to 5", false},
      {"list cut short", R10("05-10-cMCNH2", {" 1  1  .5 "}, 1, ""), "cannot be read", true},
      {"chemical name without its closing quote",
       "\"Permethrin" + R10("05-10-cMCNH2", {" 1  1  .5  .2  0 "}, 1, "").substr(12),
       "(line 1: chemical name: its opening double quote has no closing quote on its line (\"Permethrin)).", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text = c.text;
    ResidueLoad out;
    ResidueFileSummary s;
    for (int reader = 0; reader < 3; ++reader) {
      if (reader == 0 && !c.pointerReaderToo) continue;
      // One fresh message store for each reader, so that the count of one below holds for each of
      // them alone.
      ui = plat::ScriptedUi{};
      const int status = reader == 0 ? pointers() : reader == 1 ? load(out) : summary(s);
      EXPECT_EQ(status, 1) << reader;
      ASSERT_EQ(ui.messages().size(), 1u) << reader;
      EXPECT_NE(ui.lastMessage()->text.find("/data/perm.R10"), std::string::npos) << ui.lastMessage()->text;
      EXPECT_NE(ui.lastMessage()->text.find(c.phrase), std::string::npos) << ui.lastMessage()->text;
    }
  }
}

TEST_F(ReaderFixture, MoreRecordsThanTheTablesHoldAreRefused) {
  support.g_HighRACIndex = 2;
  const std::string record = "\"0101000000\",\"01\", .5  1  1  0 \"A\", \"\"\r\n";
  // The third record repeats commodity 1 because an index above 2 would be refused as out of
  // range. Only a repeat can exceed the count, here 3 records against 2.
  text = R10("05-10-cNH2", {}, 0, " 1 " + record + " 2 " + record + " 1 " + record);
  ResidueLoad out;
  EXPECT_EQ(load(out), 1);
  EXPECT_NE(ui.lastMessage()->text.find("holds more commodity records than the 2 of the commodity table"),
            std::string::npos);
  // Slot 0 and the two permitted records: the table did not grow for the third.
  EXPECT_EQ(out.RecordList.size(), 3u);
  // The body used next holds commodities 101 and 549, which the limit of 2 would refuse before the
  // food forms are counted.
  support.g_HighRACIndex = 600;
  // The body has three food-form lines, and the foreign 77 counts as one of them, so the third
  // exceeds 2.
  support.g_NRACFF = 2;
  text = R10("05-10-cMCNH2", {" 3  1  .5  .2  0 "}, 1, kBodyOnePair);
  ResidueFileSummary s;
  EXPECT_EQ(summary(s), 1);
  EXPECT_NE(ui.lastMessage()->text.find("holds more food-form lines than the 2 of the food-form table"),
            std::string::npos);
}

TEST(ResidueReaders, MissingFileIsNamedByEveryReader) {
  plat::ScriptedUi ui;
  RdlTables rdl;
  SupportSettings support;
  CommodityTables commodities;
  ResidueLoad out;
  ResidueFileSummary s;
  // Without a text pointer the readers turn to the path itself. Settings and tables can stay at
  // their defaults, since the file fails to open before they matter.
  const ResidueSource missing{"/nonexistent/folder/x.R10", nullptr};
  int status = 0;
  tolv10::ReadResidueRdlPointers(missing, rdl, ui, status);
  EXPECT_EQ(status, 1);
  // Reset so that the 1 left by the pointer reader cannot pass for the load's own result.
  status = 0;
  tolv10::LoadResidueFile(missing, "x.R10", support, commodities, rdl, out, ui, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(tolv10::ReadResidueFileSummary(missing, support, rdl, commodities, s, ui), 1);
  ASSERT_EQ(ui.messages().size(), 3u);
  for (const plat::UiCall& m : ui.messages())
    EXPECT_EQ(m.text, "The residue file /nonexistent/folder/x.R10 cannot be opened. Can't use this file until this is "
                      "fixed.");
}

}  // namespace
