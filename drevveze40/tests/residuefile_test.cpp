// The editor's R10 reader and writer on the residue file model.
#include <gtest/gtest.h>

#include <functional>

#include "drevveze40/core/residuefile.h"
#include "drevveze40/tests/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/textio.h"
#include "testing/file_size_limit.h"

namespace {

using drevveze40::DrevState;
using drevveze40::ResidueFileModel;

// Checks saving and loading of residue files on a model built from a small reference suite in a
// temporary folder. The file tests fill s.model, put a path in s.model.ResidueFileName and call
// the writer, the reader or both; golden files pin the exact bytes, and round trips show what
// survives. SetUp has to initialise the model before values are filled in, since initialising
// clears earlier ones. The failure tests plant known values first, then confirm that a refused
// read leaves the model alone and a refused save leaves FileSaved and an existing file alone.
class ResidueFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drevtest::writeTinySuite(dir.path());
    drevtest::loadTinyState(s, dir.path(), ui);
    ASSERT_TRUE(drevveze40::InitResidueData(s, ui));
    // The save stamp comes from the clock, and the golden files hold 09-26-2014/15:45:27. Without
    // a fixed time the byte comparison would fail on every run.
    plat::fixClock({2014, 9, 26, 15, 45, 27, 0});
    ui.clearCalls();
  }
  void TearDown() override { plat::unfixClock(); }

  // The values of the examples of the format (commodities 549 and 550).
  void fillExample(bool withList) {
    ResidueFileModel& m = s.model;
    m.ChemicalName = "Examplafen";
    m.RfdChronic = 0.005f;
    m.RfdAcute = 0.01f;
    m.NoelChronic = 5;
    m.NoelAcute = 10;
    m.QStar = 0;
    // Without a list this 1 is written as it stands. With the list it is recounted, and the second
    // pointer of commodity 549 raises it to 2.
    m.PointerColumns = 1;
    m.ComResidue[549] = 0.5f;
    m.ComComment[549] = "field trials";
    m.FFResidue[3] = 0.25f;
    m.FFAdjFactor1[3] = 0.8f;
    m.ComResidue[550] = 1.5f;
    if (!withList) return;
    m.RdlType[1] = 5;
    m.RdlParam[1] = {0, 0.5f, 0.2f, 5};
    m.RdlType[3] = 6;
    // Row 2 stays unused between rows 1 and 3, so the file has to carry row numbers and cannot
    // rely on the position of a line.
    m.RdlRdfFile[3] = "C:\\RDF\\APPLE.RDF";
    m.RdlComment[3] = "Field trial residues";
    m.FileComment = "Tolerance-level residues";
    m.ComRdlPointer[549] = {0, 1, 3, 0, 0, 0};
    m.ComRdlRatio[549] = {0, 0.4f, 0.6f, 0, 0, 0};
    m.FFRdlPointer[3] = {0, 1, 0, 0, 0, 0};
    m.FFRdlRatio[3] = {0, 1, 0, 0, 0, 0};
    m.FFRdlPointer[4] = {0, 2, 2, 0, 0, 0};  // zero residue: written as zero pairs
    m.FFRdlRatio[4] = {0, 0.5f, 0.5f, 0, 0, 0};
  }

  // Writes the model, reads it into a freshly initialised model; returns that model.
  ResidueFileModel roundTrip() {
    // The writer also changes s.model (quotes, codes and counts), which is why callers can compare
    // the written model with the returned one. The file name is not set again after t is
    // initialised, so the read depends on InitResidueData leaving ResidueFileName in place.
    s.model.ResidueFileName = dir.file("round.R10");
    EXPECT_TRUE(drevveze40::WriteResidueFile(s, ui));
    DrevState t = s;
    EXPECT_TRUE(drevveze40::InitResidueData(t, ui));
    EXPECT_EQ(drevveze40::ReadResidueFile(t, ui), 0);
    return t.model;
  }

  plat::testing::TempFolder dir;
  DrevState s;
  plat::ScriptedUi ui;
};

TEST_F(ResidueFileTest, WriterReproducesBothFixtureFiles) {
  for (bool withList : {true, false}) {
    // Called by hand on top of the framework's own call, so that the second pass starts from a
    // fresh model; fillExample(false) would otherwise leave the list of the first pass in use. A
    // failed ASSERT inside SetUp returns only from SetUp, not from this test.
    SetUp();
    fillExample(withList);
    s.model.ResidueFileName = dir.file(withList ? "mc.R10" : "plain.R10");
    // Starts from 0 so that the 1 expected below can only come from the save.
    s.FileSaved = 0;
    ASSERT_TRUE(drevveze40::WriteResidueFile(s, ui));
    const char* golden = withList ? "r10_example_mc.R10" : "r10_example_plain.R10";
    EXPECT_EQ(drevtest::slurp(s.model.ResidueFileName), drevtest::slurp(drevtest::testData(golden))) << golden;
    EXPECT_EQ(s.FileSaved, 1);
    ASSERT_NE(ui.lastMessage(), nullptr);
    EXPECT_EQ(ui.lastMessage()->title, "File saved");
    EXPECT_EQ(ui.lastMessage()->text, "Residue file saved as " + s.model.ResidueFileName);
    if (withList) {
      EXPECT_EQ(s.model.PointerColumns, 2);  // recounted
      // Commodity 549 has one food form with a residue and one without. A single non-zero residue
      // is enough for both lines to be written, hence 2. Commodity 550 has no food-form residues
      // and gets 0.
      EXPECT_EQ(s.model.ComNFF[549], 2);
      EXPECT_EQ(s.model.ComNFF[550], 0);
    }
  }
}

TEST_F(ResidueFileTest, ReaderTakesThePlainFixtureFile) {
  s.model.ResidueFileName = drevtest::testData("r10_example_mc.R10");
  ASSERT_EQ(drevveze40::ReadResidueFile(s, ui), 0);
  const ResidueFileModel& m = s.model;
  EXPECT_EQ(m.ChemicalName, "Examplafen");
  EXPECT_FLOAT_EQ(m.NoelAcute, 10);
  EXPECT_EQ(m.SaveStamp, "09-26-2014/15:45:27");
  EXPECT_EQ(m.FileVersionText, "05-10-c");
  // Counts the rows in use, 1 and 3, and not the highest row number.
  EXPECT_EQ(m.RdlCount, 2);
  EXPECT_EQ(m.RdlType[3], 6);
  EXPECT_EQ(m.RdlRdfFile[3], "C:\\RDF\\APPLE.RDF");
  EXPECT_EQ(m.RdlComment[3], "Field trial residues");
  EXPECT_EQ(m.FileComment, "Tolerance-level residues");
  EXPECT_EQ(m.PointerColumns, 2);
  EXPECT_EQ(m.ShownPointerColumns, 2);
  EXPECT_EQ(m.IncludedCount, 2);
  EXPECT_EQ(m.ComRdlPointer[549][2], 3);
  EXPECT_FLOAT_EQ(m.FFAdjFactor1[3], 0.8f);
  EXPECT_FLOAT_EQ(m.FFResidue[4], 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->title, "Current Residue file:");
  EXPECT_EQ(ui.lastMessage()->text, "File name: " + s.model.ResidueFileName +
                                        "\r\nChemical: Examplafen\r\nDate: 09-26-2014/15:45:27\r\n"
                                        "Total number of commodities = 2");
}

TEST_F(ResidueFileTest, RoundTripTable) {
  // One row of the table: fill sets up a fresh model, and check receives the model after writing
  // as well as the one read back, because the writer may alter its own input.
  struct Case {
    const char* what;
    std::function<void(ResidueFileModel&)> fill;
    std::function<void(const ResidueFileModel& written, const ResidueFileModel& read)> check;
  };
  const Case cases[] = {
      {"quotes become apostrophes, in the file and in the model",
       [](ResidueFileModel& m) {
         // A double quote delimits texts in the file, so one inside a text would end it early. The
         // writer replaces it by an apostrophe, and does so in the model too, so that what is
         // shown after a save equals what a reload gives.
         m.ChemicalName = "Chem \"X\"";
         m.FileComment = "say \"hi\"";
         m.ComResidue[1] = 1;
         m.ComComment[1] = "a \"b\"";
         m.FFResidue[1] = 2;
         m.FFComment[1] = "\"ff\"";
       },
       [](const ResidueFileModel& w, const ResidueFileModel& r) {
         EXPECT_EQ(w.ChemicalName, "Chem 'X'");
         EXPECT_EQ(r.ChemicalName, "Chem 'X'");
         EXPECT_EQ(r.FileComment, "say 'hi'");
         EXPECT_EQ(r.ComComment[1], "a 'b'");
         EXPECT_EQ(w.FFComment[1], "'ff'");
         EXPECT_EQ(r.FFComment[1], "'ff'");
       }},
      {"a 7-character code gets its leading 0; others are trimmed",
       [](ResidueFileModel& m) {
         m.ComResidue[560] = 3;
         m.ComResidue[1] = 1;
       },
       [](const ResidueFileModel& w, const ResidueFileModel&) {
         // The padded code is looked up in the written model: saving normalises the codes in
         // memory as well as in the file.
         EXPECT_EQ(w.ComCode[560], "01234567");
         EXPECT_EQ(w.ComCode[1], "11000000");
       }},
      {"the zero pair of a zero-residue food form reads back as pointer 0",
       [](ResidueFileModel& m) {
         // Row 2 has to be in use for the file to carry pointers at all; the pointers set below
         // refer to it.
         m.RdlType[2] = -1;
         m.RdlParam[2][1] = 4;
         m.ComResidue[549] = 1;
         m.FFResidue[3] = 1;
         m.FFRdlPointer[3][1] = 2;
         m.FFRdlRatio[3][1] = 1;
         m.FFRdlPointer[4][1] = 2;  // residue 0
         m.FFRdlRatio[4][1] = 1;
       },
       [](const ResidueFileModel&, const ResidueFileModel& r) {
         EXPECT_EQ(r.FFRdlPointer[3][1], 2);
         EXPECT_EQ(r.FFRdlPointer[4][1], 0);
         EXPECT_FLOAT_EQ(r.FFRdlRatio[4][1], 0);
         EXPECT_EQ(r.ComNFF[549], 2);
       }},
      {"a type-6 RDF name holding a comma; one-parameter types -1 and 7",
       [](ResidueFileModel& m) {
         m.RdlType[5] = 6;
         // The comma must not end the name when the list line is split into fields.
         m.RdlRdfFile[5] = "/data/my rdf, fresh.rdf";
         m.RdlType[6] = -1;
         m.RdlParam[6][1] = 0.125f;
         // 500 is the highest row number the reader accepts; 501 is among the malformed cases
         // further down.
         m.RdlType[500] = 7;
         m.RdlParam[500][1] = 2.5f;
         m.RdlComment[500] = "legacy row";
         m.ComResidue[1] = 1;
       },
       [](const ResidueFileModel&, const ResidueFileModel& r) {
         EXPECT_EQ(r.RdlCount, 3);
         EXPECT_EQ(r.RdlRdfFile[5], "/data/my rdf, fresh.rdf");
         EXPECT_EQ(r.RdlType[6], -1);
         EXPECT_FLOAT_EQ(r.RdlParam[6][1], 0.125f);
         EXPECT_EQ(r.RdlType[500], 7);
         EXPECT_FLOAT_EQ(r.RdlParam[500][1], 2.5f);
         EXPECT_EQ(r.RdlComment[500], "legacy row");
       }},
      {"a file comment; five pointer pairs",
       [](ResidueFileModel& m) {
         m.FileComment = "whole file";
         for (int i = 1; i <= 5; ++i) m.RdlType[i] = -1;
         m.ComResidue[550] = 2;
         for (int k = 1; k <= 5; ++k) {
           m.ComRdlPointer[550][k] = k;
           m.ComRdlRatio[550][k] = 0.2f;
         }
       },
       [](const ResidueFileModel& w, const ResidueFileModel& r) {
         EXPECT_EQ(w.PointerColumns, 5);
         EXPECT_EQ(r.PointerColumns, 5);
         EXPECT_EQ(r.FileComment, "whole file");
         for (int k = 1; k <= 5; ++k) EXPECT_EQ(r.ComRdlPointer[550][k], k);
         EXPECT_FLOAT_EQ(r.ComRdlRatio[550][5], 0.2f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives each case a clean model, so the list rows and residues of one case do not reach the
    // file of the next.
    SetUp();
    c.fill(s.model);
    const ResidueFileModel read = roundTrip();
    c.check(s.model, read);
  }
}

TEST_F(ResidueFileTest, RecountRulesBeforeSaving) {
  ResidueFileModel& m = s.model;
  // A residue with all food-form residues 0: no food-form lines.
  m.ComResidue[1] = 1;
  m.ComNFF[1] = 1;
  // Food forms with residues but no commodity residue: not written, ComNFF 0.
  m.FFResidue[5] = 2;
  m.ComNFF[550] = 1;
  // List rows in use but no pointer on a written record: PointerColumns 0.
  m.RdlType[7] = 1;
  m.PointerColumns = 3;
  m.ComRdlPointer[550][4] = 7;  // not written (residue 0): does not count
  // Building the text recounts RdlCount, ComNFF and PointerColumns in m itself, so the checks on m
  // are only meaningful after this call.
  const std::string text = drevveze40::residueFileText(m, "05-10-c", s.profile, "stamp");
  EXPECT_EQ(m.RdlCount, 1);
  EXPECT_EQ(m.ComNFF[1], 0);
  EXPECT_EQ(m.ComNFF[550], 0);
  EXPECT_EQ(m.PointerColumns, 0);
  // MC after the version marks a file with a distribution list, and the line starting with 999
  // carries the pointer columns. The recount found no pointer on a written record, so the 3 set
  // above became 0.
  EXPECT_NE(text.find("05-10-cMCNH2, 0 \r\n"), std::string::npos);
  EXPECT_NE(text.find(" 999  0 \r\n"), std::string::npos);
  EXPECT_EQ(text.find(" 550 "), std::string::npos);

  // Without a list PointerColumns keeps its value and is written.
  drevveze40::ResidueFileModel n = m;
  // Row 7 was the only one in use. With it freed there is no list, the MC mark disappears and
  // PointerColumns is no longer recounted.
  n.RdlType[7] = 0;
  n.PointerColumns = 4;
  const std::string plain = drevveze40::residueFileText(n, "05-10-c", s.profile, "stamp");
  EXPECT_EQ(n.PointerColumns, 4);
  EXPECT_NE(plain.find("05-10-cNH2, 0 \r\n"), std::string::npos);
  EXPECT_NE(plain.find(" 999  4 \r\n"), std::string::npos);
}

TEST_F(ResidueFileTest, DroppedCommoditiesAndResidueFromFirstFoodForm) {
  // Commodity 531 has a residue of 4 in the file but is dropped together with its food form.
  // Commodity 549 has 0 of its own and food forms of 0 and .3, so it takes .3. Commodity 550 also
  // has 0 and takes .7 from a food form whose code it does not know.
  const std::string text =
      "\"C\"\r\n 0 \r\n05-10-cNH2, 0 \r\nNOEL,          0  0  0 \r\n01-01-2020/00:00:00\r\n 999  1 \r\n"
      " 531 \"95000000\",\"O\", 4  1  1  1 \"Special\", \"x\"\r\n     5 \"a\", 3  1  1 \"\"\r\n"
      " 549 \"86011000\",\"86A\", 0  1  1  2 \"E\", \"\"\r\n     11 \"a\", 0  1  1 \"\"\r\n     120 \"b\", .3  1  1 \"\"\r\n"
      " 550 \"86012000\",\"86A\", 0  1  1  1 \"S\", \"\"\r\n     999 \"unknown\", .7  1  1 \"\"\r\n";
  ASSERT_TRUE(plat::writeFileAtomic(dir.file("d.R10"), text));
  s.model.ResidueFileName = dir.file("d.R10");
  ASSERT_EQ(drevveze40::ReadResidueFile(s, ui), 0);
  EXPECT_FLOAT_EQ(s.model.ComResidue[531], 0);
  EXPECT_FLOAT_EQ(s.model.ComAdjFactor1[531], 0);
  EXPECT_EQ(s.model.ComComment[531], "");
  EXPECT_FLOAT_EQ(s.model.FFResidue[2], 0);  // its food form was read and discarded
  EXPECT_FLOAT_EQ(s.model.ComResidue[549], 0.3f);
  // A food form of another commodity's code stores nothing, but its residue counts.
  EXPECT_FLOAT_EQ(s.model.ComResidue[550], 0.7f);
  EXPECT_FLOAT_EQ(s.model.FFResidue[5], 0);
  // Commodities 549 and 550 count because of the residues they took over; 531 does not, although
  // its line held one.
  EXPECT_EQ(s.model.IncludedCount, 2);
}

TEST_F(ResidueFileTest, ForeignVersionIsReadAfterItsNotice) {
  std::string text = drevtest::slurp(drevtest::testData("r10_example_mc.R10"));
  // Both version texts are seven characters long, so only the version changes and the rest of the
  // line keeps its place.
  text.replace(text.find("05-10-c"), 7, "03-08-d");
  ASSERT_TRUE(plat::writeFileAtomic(dir.file("old.R10"), text));
  s.model.ResidueFileName = dir.file("old.R10");
  ASSERT_EQ(drevveze40::ReadResidueFile(s, ui), 0);
  const auto msgs = ui.messages();
  // The notice comes first and the usual summary of the loaded file second; the notice does not
  // stop the read.
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].title, "Reading Residue File");
  EXPECT_EQ(msgs[0].icon, plat::Icon::Information);
  EXPECT_EQ(msgs[0].text,
            "This residue file was saved with an earlier set of RAC and Foodforms (at version 03-08-d) . Please "
            "resave this file before you use it to perform a dietary exposure assessment.  Review RAC/FF additions "
            "since version 03-08-d");
  EXPECT_EQ(s.model.FileVersionText, "03-08-d");
  EXPECT_EQ(s.model.RdlCount, 2);
}

TEST_F(ResidueFileTest, MalformedFilesAreRefusedAndLeaveTheModel) {
  const std::string good = drevtest::slurp(drevtest::testData("r10_example_plain.R10"));
  const std::string mc = drevtest::slurp(drevtest::testData("r10_example_mc.R10"));
  struct Case {
    const char* what;
    std::string text;
    std::string message = "";  // why and where (the editor window puts it under its own text)
  };
  const std::string countMessage = "Residue file " + dir.file("bad.R10") + " cannot be read (line 7: ";
  const Case cases[] = {
      {"ends inside a commodity line", good.substr(0, good.find("\"Example commodity\"")),
       "Line 7: commodity name: the file ends early."},
      {"commodity index above the table", good + " 561 \"1\",\"1\", 1  1  1  0 \"n\", \"\"\r\n",
       "Line 11: commodity index: value out of range."},
      {"pointer columns above 5", std::string(good).replace(good.find(" 999  1 "), 8, " 999  6 "),
       "Line 6: pointer columns: value out of range."},
      {"a word where a number is due", std::string(good).replace(good.find(" .5 "), 4, " x5 "),
       "Line 7: commodity residue: not a number."},
      {"list row number 501",
       "\"C\"\r\n 0 \r\n05-10-cMCNH2, 0 \r\nNOEL,          0  0  0 \r\nstamp\r\n 1 \r\n 501 -1  1  0 \r\n 999  0 \r\n",
       "Line 7: list row number: value out of range."},
      {"negative food-form line count", good + " 1 \"1\",\"1AB\", 1  1  1 -2 \"n\", \"\"\r\n",
       "Residue file " + dir.file("bad.R10") +
           " cannot be read (line 11: food-form line count of commodity 1: -2 is negative)."},
      // Commodity 549 has two food forms: one line would leave the second for a commodity.
      {"food-form line count of one", std::string(good).replace(good.find(" 1  1  2 \""), 10, " 1  1  1 \""),
       countMessage + "food-form line count of commodity 86011000: 1 is neither 0 nor the commodity's number of "
                      "food forms (2))."},
      {"food-form line count of three", std::string(good).replace(good.find(" 1  1  2 \""), 10, " 1  1  3 \""),
       countMessage + "food-form line count of commodity 86011000: 3 is neither 0 nor the commodity's number of "
                      "food forms (2))."},
      // An RDF file name a save could not write back: refused as the list check refuses it.
      {"RDF file name with a double quote", std::string(mc).replace(mc.find("\"C:\\RDF\\APPLE.RDF\""), 18, "APPLE\"X.RDF"),
       "In Residue Distribution List, index 3, the RDF filename APPLE\"X.RDF may not contain a double quote (\")."},
      {"RDF file name over a line end", std::string(mc).replace(mc.find("APPLE.RDF"), 9, "APP\r\nLE.RDF"),
       "In Residue Distribution List, index 3, the RDF filename may not contain a line end."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s.model.ChemicalName = "kept";
    s.model.ComResidue[1] = 9;
    ASSERT_TRUE(plat::writeFileAtomic(dir.file("bad.R10"), c.text));
    s.model.ResidueFileName = dir.file("bad.R10");
    ui.clearCalls();
    EXPECT_EQ(drevveze40::ReadResidueFile(s, ui), 1);
    EXPECT_EQ(s.model.ChemicalName, "kept");
    EXPECT_FLOAT_EQ(s.model.ComResidue[1], 9);
    if (c.message.empty()) {
      EXPECT_TRUE(ui.messages().empty());
    } else {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, c.message);
    }
  }
  // A file that does not exist gives the same return value, 1, as a malformed one.
  s.model.ResidueFileName = dir.file("missing.R10");
  EXPECT_EQ(drevveze40::ReadResidueFile(s, ui), 1);
}

TEST_F(ResidueFileTest, FailedWriteIsReportedAndLeavesFileSaved) {
  fillExample(false);
  s.FileSaved = 0;
  // The missing folder makes the write fail before any file exists, and the message names both the
  // full path and the folder.
  s.model.ResidueFileName = dir.file("no such folder/x.R10");
  EXPECT_FALSE(drevveze40::WriteResidueFile(s, ui));
  EXPECT_EQ(s.FileSaved, 0);
  ASSERT_NE(ui.lastMessage(), nullptr);
  EXPECT_EQ(ui.lastMessage()->title, "File not saved");
  EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Exclamation);
  EXPECT_EQ(ui.lastMessage()->text, "The residue file could not be written to " + dir.file("no such folder/x.R10") +
                                        ". The folder " + dir.file("no such folder") +
                                        " does not exist. Nothing was saved; check the folder and the disk, then "
                                        "save again.");
}

// A disk that fills up while the residue file is saved over the user's file: the old file
// stays byte for byte with nothing left beside it, the file is not taken as saved, and the
// message says why.
TEST_F(ResidueFileTest, ASaveThatEndsShortKeepsTheOldFileAndSaysWhy) {
  fillExample(true);
  s.model.ResidueFileName = dir.file("keep.R10");
  ASSERT_TRUE(drevveze40::WriteResidueFile(s, ui));
  const std::string saved = drevtest::slurp(dir.file("keep.R10"));
  // The second save now has different content, so finding the old bytes afterwards shows that the
  // file was not replaced.
  s.model.ChemicalName = "Changed since";
  s.FileSaved = 0;
  ui.clearCalls();
  {
    // Half the size of the first save is too little for the second, so the write breaks off part
    // way. The block confines the limit object to this one save.
    plat::testing::FileSizeLimit full(saved.size() / 2);
    EXPECT_FALSE(drevveze40::WriteResidueFile(s, ui));
  }
  EXPECT_EQ(drevtest::slurp(dir.file("keep.R10")), saved);
  EXPECT_EQ(s.FileSaved, 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "The residue file could not be written to " + dir.file("keep.R10") +
                                       ". The file is larger than the system lets a file grow. Nothing was saved; "
                                       "check the folder and the disk, then save again.");
  EXPECT_EQ(plat::testing::namesHolding(dir.path(), "keep.R10"), std::vector<std::string>{"keep.R10"});
}

// A model that would write a file the reader refuses (here a list name holding a double
// quote, put in by hand): the save reads its file back first and keeps the good file.
TEST_F(ResidueFileTest, SaveThatWouldNotOpenAgainKeepsTheFileOnDisk) {
  fillExample(true);
  s.model.ResidueFileName = dir.file("keep.R10");
  ASSERT_TRUE(drevveze40::WriteResidueFile(s, ui));
  const std::string saved = drevtest::slurp(dir.file("keep.R10"));
  s.model.RdlRdfFile[3] = "APPLE\"X.RDF";
  s.FileSaved = 0;
  ui.clearCalls();
  EXPECT_FALSE(drevveze40::WriteResidueFile(s, ui));
  EXPECT_EQ(drevtest::slurp(dir.file("keep.R10")), saved);
  EXPECT_EQ(s.FileSaved, 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "File not saved");
  EXPECT_EQ(ui.messages()[0].text, "The residue file " + dir.file("keep.R10") +
                                       " was not saved: the file written would not open again (line 8: list "
                                       "comment flag: not a number). Nothing was saved.");
  // No temporary file is left beside it.
  std::size_t files = 0;
  // rfind with position 0 tests whether the name starts with .keep.R10, so keep.R10 itself is not
  // counted.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    files += e.path().filename().string().rfind(".keep.R10", 0) == 0 ? 1 : 0;
  EXPECT_EQ(files, 0u);
}

TEST(InitResidueData, ReadsTheWholeMasterAndRefusesAZeroFoodFormFactor) {
  plat::testing::TempFolder dir;
  drevtest::TinyOptions o;
  // Puts the record with the highest index at the front. A reader that took that record for the
  // end of the master would leave commodity 1 without its factors.
  o.masterLastRecordFirst = true;
  drevtest::writeTinySuite(dir.path(), o);
  DrevState s;
  plat::ScriptedUi ui;
  drevtest::loadTinyState(s, dir.path(), ui);
  // A leftover residue, to show that initialising clears what the model held.
  s.model.ComResidue[1] = 5;
  ASSERT_TRUE(drevveze40::InitResidueData(s, ui));
  EXPECT_FLOAT_EQ(s.model.ComResidue[1], 0);
  // Commodity 1's record comes after the record of the highest index.
  EXPECT_FLOAT_EQ(s.model.ComAdjFactor1[1], 1.0f);
  EXPECT_FLOAT_EQ(s.model.ComAdjFactor2[1], 1.0f);
  EXPECT_FLOAT_EQ(s.model.ComAdjFactor1[560], 1.1f);
  EXPECT_FLOAT_EQ(s.model.FFAdjFactor2[6], 1.0f);
  EXPECT_EQ(s.model.FFCode[4], 120);

  // The second suite overwrites the first in the same folder, this time with a zero factor in food
  // form record 4.
  drevtest::TinyOptions zero;
  zero.foodFormFactor4 = 0;
  drevtest::writeTinySuite(dir.path(), zero);
  // The refusal has to come before the model is reset, or this name would be lost.
  s.model.ChemicalName = "kept";
  ui.clearCalls();
  EXPECT_FALSE(drevveze40::InitResidueData(s, ui));
  EXPECT_EQ(s.model.ChemicalName, "kept");
  ASSERT_NE(ui.lastMessage(), nullptr);
  EXPECT_EQ(ui.lastMessage()->text,
            "The reference file foodform.dat cannot be used: record 4 has a default adjustment factor of 0. No "
            "residue file can be opened or created until it is repaired.");
}

}  // namespace

namespace {

TEST_F(ResidueFileTest, FoodFormTextPadsTheCode) {
  struct Case {
    const char* code;
    const char* padded;
    const char* words;
  };
  // Digit lists of the fixture: 0/1 "Cooked"; 0 "Any", 1 "Fresh", 2 "Frozen"; 0/1 "N/S".
  const Case cases[] = {
      {"5", "005", "Cooked Any "},  // digit 5 lies outside the third list: no words
      {"11", "011", "Cooked Fresh N/S"},
      {"120", "120", "Cooked Frozen N/S"},
      {"", "00", "Cooked Any N/S"},
  };
  for (const auto& c : cases) {
    // GetFoodFormText writes the padded code back into its argument, so each case needs a string
    // of its own.
    std::string code = c.code;
    // Each digit picks a word from its own list: 11 becomes 011 and gives Cooked, Fresh and N/S.
    // For 005 the third word is missing, but the blank after the second stays. An empty code comes
    // back as two zeros and still yields three words.
    EXPECT_EQ(drevveze40::GetFoodFormText(s.model, code), c.words) << c.code;
    EXPECT_EQ(code, c.padded);
  }
}

}  // namespace
