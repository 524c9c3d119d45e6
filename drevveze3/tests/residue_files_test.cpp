// The older build's residue files (R98, R1D, R2D) through the editor's reader and writer
// with the profile of each database, the model set-up from the shipped tables of each
// record length, the quick code search and the new-file dialog.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "drevveze3/core/profile.h"
#include "drevveze3/tests/older_suite.h"
#include "drevveze40/core/editor_files.h"
#include "drevveze40/core/grid_find.h"
#include "drevveze40/core/grid_view.h"
#include "drevveze40/core/rdl_grid.h"
#include "drevveze40/core/residuefile.h"
#include "drevveze40/core/startup.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "testing/generated_suite.h"
#include "testing/golden.h"
#include "tools/sampledata/model.h"

namespace {

using drevveze40::DrevState;
using drevveze40::ResidueFileModel;

// The index is the database number, so the order must not change. The text serves both as file
// ending and inside expected messages such as "Reading R98 file". Database 3 has no ending of its
// own and is left out here.
const char* const kExtension[] = {"R98", "R1D", "R2D"};

// The macro must be a string literal set by the build. The golden files are looked up in the
// source tree through it, so the current folder, which load() changes, does not matter.
std::string dataFolder() { return std::string(SUITE_SOURCE_DIR) + "/drevveze3/tests/data"; }

// The older generated suite of each database, shared by the tests of this file (the
// tests only read it; their own files go into a folder of their own).
class OlderResidueFiles : public ::testing::Test {
 protected:
  // Each suite is made once, as the tests only read it. An error in making one is not reported
  // here: startOlder() looks at suite.ok when load() starts a test in it.
  static void SetUpTestSuite() {
    for (int d = 0; d < 3; ++d)
      suites_[d] = std::make_unique<plat::testing::GeneratedSuite>(drev3test::olderSuite(d, 10), "drev3files");
  }
  // The array is static, so without this the suites would live until the program exits instead of
  // ending with the last test of the fixture.
  static void TearDownTestSuite() {
    for (auto& s : suites_) s.reset();
  }

  // A program state started on the suite of the database, with a fresh model.
  void load(int database, DrevState& s) {
    // The ASSERT macros need a function that returns void, so the state comes back through the
    // reference. This call also makes the suite's folder the current one and starts with the
    // profile of database 0.
    ASSERT_TRUE(drev3test::startOlder(*suites_[database], s, ui));
    // Shows that the start-up has replaced the profile of database 0 by that of the database named
    // in the suite's support list.
    ASSERT_EQ(s.profile.ConsumptionDatabase, database);
    ASSERT_TRUE(drevveze40::InitResidueData(s, ui));
    // Tests count messages exactly, so what the start-up itself sent to the user interface must
    // not be among them.
    ui.clearCalls();
  }

  // Reads a file written by the test under the state's profile.
  int readText(DrevState& s, const std::string& name, const std::string& text) {
    // The reader gets no file name as an argument: it takes it from the model. The result is 0 for
    // a file read and 1 for a refused one.
    s.model.ResidueFileName = dir.write(name, text);
    ui.clearCalls();
    return drevveze40::ReadResidueFile(s, ui);
  }

  // The first commodity from `from` on that has at least minForms food forms (and, when
  // sevenCharacters, a code of 7 characters), other than the dropped ones.
  static int commodityWith(const ResidueFileModel& m, int minForms, bool sevenCharacters, int from = 1) {
    // Commodities count from 1, so the 0 returned when nothing fits cannot be mistaken for one.
    // Numbers 531, 534 and 535 are skipped because a test record for a dropped commodity would not
    // come back from a file.
    for (int n = from; n <= m.MaxCommodityIndex; ++n) {
      if (n == 531 || n == 534 || n == 535 || m.ComFFCount[n] < minForms) continue;
      if (sevenCharacters && plat::trim(m.ComCode[n]).size() != 7) continue;
      return n;
    }
    return 0;
  }

  // Pointers, because the suites can be made only in SetUpTestSuite() and must outlive the fixture
  // object, of which googletest makes a new one for each test.
  static std::array<std::unique_ptr<plat::testing::GeneratedSuite>, 3> suites_;
  // The folder and the scripted interface are new for each test but shared by the cases of a loop
  // inside it. Later cases therefore write over files of the same name, and old calls have to be
  // cleared between them.
  plat::testing::TempFolder dir{"drev3files"};
  plat::ScriptedUi ui;
  // Fixes the time so that saved files are the same on every run: this one gives the stamp
  // 03-14-2011/16:05:09, which the read-back test expects.
  plat::FixedClock clock{{2011, 3, 14, 16, 5, 9, 0}};
};

std::array<std::unique_ptr<plat::testing::GeneratedSuite>, 3> OlderResidueFiles::suites_;

// The commodities the written files show: a (two or more food forms, one of them with a
// zero residue; for R98 a code of 7 characters), b (a residue, every food form 0: NFF 0)
// and c (residue 0 with a food-form residue: not written).
struct Written {
  // 0 stands for "not found yet", which the search in fillModel() relies on.
  int a = 0, b = 0, c = 0;
};

// Fills the model with the three kinds of commodity and, if asked, a distribution list. At least
// two usable commodities must follow a, and a needs two food forms when there is a list.
Written fillModel(ResidueFileModel& m, int a, bool withList) {
  Written w{a, 0, 0};
  // One pass finds both: the first usable commodity after a becomes b, the next one c, and the
  // loop stops once both are set.
  for (int n = a + 1; n <= m.MaxCommodityIndex && (w.b == 0 || w.c == 0); ++n) {
    if (m.ComFFCount[n] < 1 || n == 531 || n == 534 || n == 535) continue;
    (w.b == 0 ? w.b : w.c) = n;
  }
  // The double quotes are there on purpose. They delimit texts in the file, so the writer has to
  // turn them into single quotes.
  m.ChemicalName = "Examplafen \"tech\"";
  m.RfdChronic = 0.005f;
  m.RfdAcute = 0.01f;
  m.NoelChronic = 5;
  m.NoelAcute = 10;
  m.QStar = 0;
  // Only a starting value: after five slots are filled in the read-back test, 5 columns come back,
  // so the saved width follows the slots in use.
  m.PointerColumns = 1;
  // The food forms of a commodity lie in consecutive rows from ComFFFirst, so f + 1 is the second
  // food form of a.
  const int f = m.ComFFFirst[a];
  m.ComResidue[a] = 0.5f;
  m.ComComment[a] = "field \"trials\"";
  // Only the first food form gets a residue. The second stays at zero, but both are counted in the
  // record: the golden test expects ComNFF of a to equal its full number of food forms.
  m.FFResidue[f] = 0.25f;
  m.FFAdjFactor1[f] = 0.8f;
  m.FFComment[f] = "peeled";
  m.ComResidue[w.b] = 1.5f;
  m.ComAdjFactor2[w.b] = 2;
  // The residue of c itself stays 0. The writer goes by the commodity's residue, so this food form
  // alone does not bring c into the file.
  m.FFResidue[m.ComFFFirst[w.c]] = 2;
  // With no list row set, the writer has to choose the plain tag, VEZE1 or VEZE3. The rows below
  // bring in the list tag.
  if (!withList) return w;
  // Rows 1, 3 and 4 are used and row 2 is left empty, so the list has a gap: a reader must keep
  // the row numbers, yet count 3 rows and not 4.
  m.RdlType[1] = 5;
  m.RdlParam[1] = {0, 0.5f, 0.2f, 5};
  m.RdlType[3] = 6;
  m.RdlRdfFile[3] = "C:\\RDF\\APPLE.RDF";
  m.RdlComment[3] = "Field trial residues";
  m.RdlType[4] = -1;
  m.RdlParam[4] = {0, 0.75f, 0, 0};
  m.FileComment = "Tolerance-level residues";
  // Slot 0 is unused; slots 1 to 5 hold list row numbers, with 0 for none. The ratio in the same
  // slot belongs to the pointer, and those of a record add up to 1, here 0.4 + 0.6.
  m.ComRdlPointer[a] = {0, 1, 3, 0, 0, 0};
  m.ComRdlRatio[a] = {0, 0.4f, 0.6f, 0, 0, 0};
  m.FFRdlPointer[f] = {0, 1, 0, 0, 0, 0};
  m.FFRdlRatio[f] = {0, 1, 0, 0, 0, 0};
  m.FFRdlPointer[f + 1] = {0, 4, 4, 0, 0, 0};  // zero residue: written as zero pairs
  m.FFRdlRatio[f + 1] = {0, 0.5f, 0.5f, 0, 0, 0};
  m.ComRdlPointer[w.b] = {0, 4, 0, 0, 0, 0};
  m.ComRdlRatio[w.b] = {0, 1, 0, 0, 0, 0};
  return w;
}

// The model's file columns, to compare a model read back with the one written.
struct FileColumns {
  // columnsOf() fills these by position, so a new field needs its value at the same place there.
  // Neighbours of the same type would be swapped without a compile error.
  std::vector<float> comResidue, comFactor1, comFactor2, ffResidue, ffFactor1, ffFactor2;
  std::vector<int> comNFF;
  std::vector<std::string> comComment, ffComment;
  std::vector<drevveze40::PointerSlots> comPointer, ffPointer;
  std::vector<drevveze40::RatioSlots> comRatio, ffRatio;
  // Compares whole vectors, row 0 and unused rows included, and floats exactly, without a
  // tolerance. Test values must therefore come through the text of the file unchanged.
  bool operator==(const FileColumns&) const = default;
};

FileColumns columnsOf(const ResidueFileModel& m) {
  return {m.ComResidue,    m.ComAdjFactor1, m.ComAdjFactor2, m.FFResidue,    m.FFAdjFactor1, m.FFAdjFactor2,
          m.ComNFF,        m.ComComment,    m.FFComment,     m.ComRdlPointer, m.FFRdlPointer, m.ComRdlRatio,
          m.FFRdlRatio};
}

TEST_F(OlderResidueFiles, WrittenFilesMatchTheGoldenFilesOfEachDatabase) {
  for (int database : {0, 1, 2}) {
    for (bool withList : {false, true}) {
      SCOPED_TRACE(std::string(kExtension[database]) + (withList ? " with a list" : " without a list"));
      DrevState s;
      load(database, s);
      ResidueFileModel& m = s.model;
      // Only database 0 needs a 7-character code: its codes are 8 wide, and the test checks that
      // the writer puts a 0 in front.
      const int a = commodityWith(m, 2, database == 0);
      ASSERT_NE(a, 0);
      // Taken before the save, because the writer changes ComCode in the model.
      const std::string sevenCharacterCode = plat::trim(m.ComCode[a]);
      const Written w = fillModel(m, a, withList);
      m.ResidueFileName = dir.file(std::string("golden.") + kExtension[database]);
      // Reset so that the 1 found after the save can come only from the writer.
      s.FileSaved = 0;
      ASSERT_TRUE(drevveze40::WriteResidueFile(s, ui));
      const std::string written = dir.read(std::string("golden.") + kExtension[database]);
      // Only the first part of the name is lowered, which gives for instance r98_list.R98 and
      // r1d_plain.R1D. The text depends on the fixed clock and on the generated tables, so a
      // change of either can call for new golden files.
      plat::testing::ExpectGoldenFile(written, dataFolder(),
                                      plat::lower(std::string(kExtension[database]) + (withList ? "_list." : "_plain.")) +
                                          kExtension[database]);
      // The tag of the database; the writer's changes stay in the model.
      const std::string tag = database == 0 ? (withList ? "VEZEMC1," : "VEZE1,") : (withList ? "VUDOVA3," : "VEZE3,");
      // The line break in front and the comma behind make this match a whole tag at the start of a
      // line, not a part of some other text.
      EXPECT_NE(written.find("\r\n" + tag), std::string::npos);
      EXPECT_EQ(m.ChemicalName, "Examplafen 'tech'");
      EXPECT_EQ(m.ComComment[a], "field 'trials'");
      if (database == 0) {
        EXPECT_EQ(m.ComCode[a], "0" + sevenCharacterCode);
      }
      EXPECT_EQ(m.ComNFF[a], m.ComFFCount[a]);
      EXPECT_EQ(m.ComNFF[w.b], 0);
      EXPECT_EQ(m.ComNFF[w.c], 0);
      // A commodity record starts on a new line with a space, the number, a space and the quoted
      // code. No such line may exist for c.
      EXPECT_EQ(written.find("\r\n " + std::to_string(w.c) + " \""), std::string::npos);
      EXPECT_EQ(s.FileSaved, 1);
      EXPECT_EQ(ui.lastMessage()->text, "Residue file saved as " + m.ResidueFileName);
      EXPECT_EQ(ui.lastMessage()->title, "File saved");
    }
  }
}

TEST_F(OlderResidueFiles, WrittenModelReadsBackIntoAFreshModel) {
  for (int database : {0, 1, 2}) {
    for (bool withList : {false, true}) {
      SCOPED_TRACE(std::string(kExtension[database]) + (withList ? " with a list" : " without a list"));
      DrevState s;
      load(database, s);
      ResidueFileModel& m = s.model;
      // Three food forms, because the list case below puts a residue on the third one, at
      // ComFFFirst + 2.
      const int a = commodityWith(m, 3, false);
      ASSERT_NE(a, 0);
      Written w = fillModel(m, a, withList);
      m.FFResidue[m.ComFFFirst[w.c]] = 0;  // c is not written: its food form would not come back
      if (withList) {
        // Every pair column in use, with food-form pointers on a food form with a residue.
        m.ComRdlPointer[a] = {0, 1, 3, 4, 1, 3};
        // Five ratios of 0.2 make up 1, with each of the five slots in use. This is the widest
        // record and must come back with 5 pointer columns.
        m.ComRdlRatio[a] = {0, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f};
        m.FFResidue[m.ComFFFirst[a] + 2] = 0.125f;
        m.FFRdlPointer[m.ComFFFirst[a] + 2] = {0, 3, 1, 0, 0, 0};
        m.FFRdlRatio[m.ComFFFirst[a] + 2] = {0, 0.25f, 0.75f, 0, 0, 0};
        // fillModel() gave this food form pointers but no residue. They would be written as zero
        // pairs, so they are cleared here to let the model read back equal the one written.
        m.FFRdlPointer[m.ComFFFirst[a] + 1] = {};
        m.FFRdlRatio[m.ComFFFirst[a] + 1] = {};
      }
      m.ResidueFileName = dir.file(std::string("round.") + kExtension[database]);
      ASSERT_TRUE(drevveze40::WriteResidueFile(s, ui));

      // The copy brings along the profile and the file name, which the reader needs.
      // InitResidueData() then empties the data, so what is compared below can have come only from
      // the file.
      DrevState t = s;
      ASSERT_TRUE(drevveze40::InitResidueData(t, ui));
      ASSERT_EQ(drevveze40::ReadResidueFile(t, ui), 0) << ui.lastMessage()->text;
      const ResidueFileModel& r = t.model;
      EXPECT_EQ(r.ChemicalName, "Examplafen 'tech'");
      EXPECT_FLOAT_EQ(r.RfdChronic, 0.005f);
      EXPECT_FLOAT_EQ(r.RfdAcute, 0.01f);
      EXPECT_FLOAT_EQ(r.NoelChronic, 5);
      EXPECT_FLOAT_EQ(r.NoelAcute, 10);
      EXPECT_EQ(r.SaveStamp, "03-14-2011/16:05:09");
      EXPECT_EQ(r.FileComment, m.FileComment);
      EXPECT_EQ(r.RdlCount, withList ? 3 : 0);
      EXPECT_EQ(r.RdlType, m.RdlType);
      EXPECT_EQ(r.RdlParam, m.RdlParam);
      EXPECT_EQ(r.RdlRdfFile, m.RdlRdfFile);
      EXPECT_EQ(r.RdlComment, m.RdlComment);
      EXPECT_EQ(r.PointerColumns, withList ? 5 : 1);
      EXPECT_EQ(r.ShownPointerColumns, r.PointerColumns);
      // Only a and b are in the file; c was not written.
      EXPECT_EQ(r.IncludedCount, 2);
      // m is compared as the writer left it, with single quotes in its comments and ComNFF filled
      // in. A copy taken before the save would differ.
      EXPECT_TRUE(columnsOf(r) == columnsOf(m));
      EXPECT_EQ(ui.lastMessage()->title, "Current Residue file:");
      EXPECT_EQ(ui.lastMessage()->text, "File name: " + m.ResidueFileName +
                                            "\r\nChemical: Examplafen 'tech'\r\nDate: 03-14-2011/16:05:09\r\n"
                                            "Total number of commodities = 2");
      EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Information);
    }
  }
}

// A small file of the older layout with the given tag (a list row when the tag has one)
// and one record of commodity 10.
std::string fileWithTag(const std::string& tag, bool list, const std::string& chemical = "Chem") {
  std::string t = "\"" + chemical + "\"\r\n .005 \r\n" + tag + ", .01 \r\nNOEL,         5  10  0 \r\n" +
                  "01-02-2003/04:05:06\r\n";
  if (list) t += " 1 \r\n 1 -1  2.5  0 \r\n";
  t += " 999  1 \r\n";
  // With a list, the record has one pair after the residue: pointer 1, ratio 1. The three numbers
  // after it are the two factors and the food-form count, here 0, so no food-form lines may
  // follow.
  t += std::string(" 10 \"10\",\"1\", .5 ") + (list ? " 1  1 " : "") + " 1  1  0 \"x\", \"\"\r\n";
  return t;
}

TEST_F(OlderResidueFiles, TagsAreReadAsTheirDatabaseAllows) {
  struct Case {
    const char* name;
    int database;
    const char* tag;
    bool list;
    bool read;
    const char* savedTag;  // the tag of the next save ("" when refused)
    // Read, and named as a file the analyses of R98 files refuse until it is saved here.
    bool named = false;
  };
  // Whether a tag is read depends on the database: VEZE passes under R98 only, while R98, R1D and
  // R2D tags ending in a digit are read under either kind. A save gives the tag of the current
  // database, so VEZEMC1 under R2D becomes VUDOVA3.
  const Case cases[] = {
      {"old R98 tag", 0, "VEZE", false, true, "VEZE1"},
      {"old R98 tag with a list", 0, "VEZEMC", true, true, "VEZEMC1"},
      {"R98 tag", 0, "VEZE1", false, true, "VEZE1"},
      {"R1D tag under R98", 0, "VUDOVA3", true, true, "VEZEMC1", true},
      {"R2D tag under R98", 0, "VEZE3", false, true, "VEZE1", true},
      {"old R98 tag under R1D", 1, "VEZE", false, false, ""},
      {"old R98 tag under R2D", 2, "VEZEMC", true, false, ""},
      {"still older tag", 0, "NEW96", false, false, ""},
      {"still older tag with a list", 1, "NEWMC96", true, false, ""},
      {"R10 tag", 2, "05-10-cNH2", false, false, ""},
      {"letter case counts", 0, "veze1", false, false, ""},
      {"R1D file under R2D", 2, "VEZE3", false, true, "VEZE3"},
      {"R98 file under R1D", 1, "VEZE1", false, true, "VEZE3"},
      {"R98 file with a list under R2D", 2, "VEZEMC1", true, true, "VUDOVA3"},
  };
  // Only the beginning of the message; the check cuts the shown text to this length.
  const std::string update =
      "This R98 file has not yet been reviewed and saved using this Residue File Editor.  Your are receiving this "
      "message for one of two reasons:\r\n\r\nThis R98 file was created before the final list of VEZE commodities";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrevState s;
    load(c.database, s);
    const int status = readText(s, "tag.txt", fileWithTag(c.tag, c.list));
    // A copy, since the save further down adds a message of its own.
    const auto messages = ui.messages();
    ASSERT_FALSE(messages.empty());
    const bool updated = std::string(c.tag) == "VEZE" || std::string(c.tag) == "VEZEMC";
    if (c.read) {
      ASSERT_EQ(status, 0);
      // A file that is read always ends with the "Current Residue file:" message. VEZE under R98
      // puts the update notice before it and VUDOVA3 under R98 the refusal notice, 2 in each case.
      // VEZE1 under R98 gives 1. No case has both notices, so each is looked for at index 0.
      ASSERT_EQ(messages.size(), (updated && c.database == 0 ? 2u : 1u) + (c.named ? 1u : 0u));
      if (c.named) {
        EXPECT_EQ(messages[0].title, "Reading Residue File");
        EXPECT_EQ(messages[0].text,
                  "The analysis programs refuse residue file " + dir.file("tag.txt") +
                      " as it stands. Mend it here and save it before an analysis.\r\n\r\nIts tag " + c.tag +
                      " is that of an R1D or R2D file: \"This is an invalid R98 file.\" A save here gives it the tag "
                      "of an R98 file.");
      }
      if (updated && c.database == 0) {
        EXPECT_EQ(messages[0].title, "R98 File Update Not Completed");
        EXPECT_EQ(messages[0].text.substr(0, update.size()), update);
        EXPECT_EQ(messages[0].icon, plat::Icon::Information);
      }
      EXPECT_EQ(messages.back().title, "Current Residue file:");
      EXPECT_FLOAT_EQ(s.model.ComResidue[10], 0.5f);
      EXPECT_EQ(s.model.RdlCount, c.list ? 1 : 0);
      // Saved under another name, so that the tag found is one the writer made and not the one in
      // the file read.
      s.model.ResidueFileName = dir.file("saved.txt");
      ASSERT_TRUE(drevveze40::WriteResidueFile(s, ui));
      EXPECT_NE(dir.read("saved.txt").find("\r\n" + std::string(c.savedTag) + ", .01 \r\n"), std::string::npos);
    } else {
      EXPECT_EQ(status, 1);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].title, std::string("Reading ") + kExtension[c.database] + " file");
      EXPECT_EQ(messages[0].text, std::string("This is an invalid ") + kExtension[c.database] +
                                      " file. (line 3: format tag \"" + c.tag + "\")");
      EXPECT_EQ(messages[0].icon, plat::Icon::Exclamation);
      // load() left the model empty, so 0 shows that a refused file put nothing into it.
      EXPECT_FLOAT_EQ(s.model.ComResidue[10], 0);
    }
  }
}

TEST_F(OlderResidueFiles, ClientNameAndMissingNoelLine) {
  DrevState s;
  load(0, s);
  // The reader keeps the chemical name up to the first ~^~ and drops the rest.
  ASSERT_EQ(readText(s, "client.R98", fileWithTag("VEZE1", false, "Chem~^~Client~^~more")), 0);
  EXPECT_EQ(s.model.ChemicalName, "Chem");
  // A file of the earliest layout: the stamp follows the tag line, the NOEL values stay.
  std::string early = fileWithTag("VEZE1", false);
  early.erase(early.find("NOEL"), early.find("01-02") - early.find("NOEL"));
  ASSERT_EQ(readText(s, "early.R98", early), 0);
  EXPECT_EQ(s.model.SaveStamp, "01-02-2003/04:05:06");
  EXPECT_FLOAT_EQ(s.model.ComResidue[10], 0.5f);
}

TEST_F(OlderResidueFiles, DroppedCommoditiesAndResiduesTakenFromFoodForms) {
  DrevState s;
  load(1, s);
  // A reference into the state, so the checks after each read see the new values.
  const ResidueFileModel& m = s.model;
  const int c = commodityWith(m, 2, false);
  const int f = m.ComFFFirst[c];
  const std::string head = "\"Chem\"\r\n .005 \r\nVEZE3, .01 \r\nNOEL,         5  10  0 \r\n01-02-2003/04:05:06\r\n"
                           " 999  1 \r\n";
  const std::string ff531 = std::to_string(m.FFCode[m.ComFFFirst[531]]);
  // The dropped 531 has a food-form line of its own. The reader must consume that line too, or it
  // would take it for the next commodity.
  const std::string dropped = " 531 \"x\",\"O\", .5  1  1  1 \"Salt\", \"c\"\r\n    " + ff531 +
                              " \"t\", .3  1  1 \"\"\r\n 534 \"x\",\"O\", .5  1  1  0 \"\", \"\"\r\n";
  // The commodity's own residue is 0 and its food forms have 0 and 2.5. The reader passes over the
  // 0 and gives the commodity 2.5.
  const std::string record = " " + std::to_string(c) + " \"x\",\"A\", 0  1  1  2 \"n\", \"\"\r\n    " +
                             std::to_string(m.FFCode[f]) + " \"t\", 0  1  1 \"\"\r\n    " +
                             std::to_string(m.FFCode[f + 1]) + " \"t\", 2.5  .5  1 \"b\"\r\n";
  ASSERT_EQ(readText(s, "dropped.R1D", head + dropped + record), 0);
  EXPECT_EQ(m.IncludedCount, 1);
  for (int n : {531, 534}) {
    EXPECT_FLOAT_EQ(m.ComResidue[n], 0) << n;
    EXPECT_EQ(m.ComNFF[n], 0) << n;
    EXPECT_EQ(m.ComComment[n], "") << n;
  }
  EXPECT_FLOAT_EQ(m.FFResidue[m.ComFFFirst[531]], 0);
  EXPECT_FLOAT_EQ(m.ComResidue[c], 2.5f);  // the first positive food-form residue
  EXPECT_FLOAT_EQ(m.FFAdjFactor1[f + 1], 0.5f);
  EXPECT_EQ(m.FFComment[f + 1], "b");

  // Only dropped commodities: no commodity to view.
  ASSERT_EQ(readText(s, "only.R1D", head + dropped), 0);
  EXPECT_EQ(m.IncludedCount, 0);
  EXPECT_EQ(ui.lastMessage()->text, "File name: " + m.ResidueFileName +
                                        "\r\nChemical: Chem\r\nDate: 01-02-2003/04:05:06\r\n"
                                        "This file has no commodities. It cannot be viewed in the 'View Included "
                                        "only' mode.");
}

TEST_F(OlderResidueFiles, MalformedFilesAreRefusedWithTheLine) {
  struct Case {
    const char* name;
    // Only the first place where the text occurs is replaced, so it must be found first at the
    // spot the case means.
    std::string from, to;  // replaced in a good R98 file
    const char* where;     // line and item
    const char* after = "";  // what follows: the decimal comma of the line
  };
  // In the decimal comma case, "0,5" puts one item too many in the record. The residue becomes 0,
  // the pointer 5, and each later number moves on one place, until the name gets the left-over 0
  // together with the quoted "x". That is why the message speaks of a double quote in the name.
  const Case cases[] = {
      {"index above the table", " 10 \"10\"", " 9999 \"10\"", "line 9: commodity index: value out of range"},
      {"six pointer columns", " 999  1 ", " 999  6 ", "line 8: pointer columns: value out of range"},
      {"not a number", " .5 ", " abc ", "line 9: commodity residue: not a number"},
      {"list row outside the list", " 1 -1  2.5", " 501 -1  2.5", "line 7: list row number: value out of range"},
      {"record cut short", "\"x\", \"\"\r\n", "", "line 9: commodity name: the file ends early"},
      // A chemical name without its closing quote ran over its line into the numbers after it.
      {"chemical name without its closing quote", "\"Chem\"\r\n", "\"Chem\r\n",
       "line 1: chemical name: its opening double quote has no closing quote on its line (\"Chem)"},
      // A residue written with a decimal comma reads as two numbers: the line is refused as the
      // runs refuse it, and the comma named.
      {"decimal comma", " .5 ", " 0,5 ",
       "line 9: commodity name: the text holds a double quote, which no text of a residue file holds: the line holds "
       "other items than the record due there (with 1 pointer pair a record, as the pointer columns of line 8 give "
       "it)",
       " Line 9 holds a decimal comma (0,5): numbers are written with a point."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrevState s;
    load(0, s);
    s.model.ChemicalName = "Before";
    std::string text = fileWithTag("VEZEMC1", true);
    ASSERT_NE(text.find(c.from), std::string::npos);
    text.replace(text.find(c.from), c.from.size(), c.to);
    EXPECT_EQ(readText(s, "bad.R98", text), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->text, std::string("This is an invalid R98 file. (") + c.where + ")" + c.after);
    EXPECT_EQ(ui.lastMessage()->title, "Reading R98 file");
    EXPECT_EQ(s.model.ChemicalName, "Before");  // the model is left as it was
  }
}

TEST_F(OlderResidueFiles, InitResidueDataLoadsTheDefaultsOfEachRecordLength) {
  for (int database : {0, 2}) {
    SCOPED_TRACE(kExtension[database]);
    DrevState s;
    load(database, s);
    ResidueFileModel& m = s.model;
    // Dirties the model first, so that values left over by the set-up would show. Row 7 of the
    // list, set next, lies outside the rows fillModel() uses.
    fillModel(m, commodityWith(m, 2, false), true);
    m.RdlType[7] = 2;
    ASSERT_TRUE(drevveze40::InitResidueData(s, ui));
    EXPECT_TRUE(ui.messages().empty());
    const sampledata::Reference ref = sampledata::buildReference(database, true);
    EXPECT_EQ(m.ChemicalName, "");
    EXPECT_EQ(m.FileComment, "");
    for (float v : {m.RfdChronic, m.RfdAcute, m.NoelChronic, m.NoelAcute, m.QStar}) EXPECT_EQ(v, 0);
    EXPECT_EQ(m.IncludedCount, 0);
    EXPECT_EQ(m.RdlType, std::vector<int>(drevveze40::kRdlRows + 1, 0));
    EXPECT_EQ(m.RdlRdfFile, std::vector<std::string>(drevveze40::kRdlRows + 1));
    EXPECT_EQ(m.RdlComment, std::vector<std::string>(drevveze40::kRdlRows + 1));
    // Counts the rows that differ in any column, so that one check covers the table instead of
    // several for each row.
    int differing = 0;
    for (int n = 1; n <= m.MaxCommodityIndex; ++n) {
      // The numbering has gaps: where the reference row does not carry its own number there is no
      // commodity, and both factors must be 0 instead of the table's factor and 1.
      const bool listed = ref.commodities[n].index == n;
      differing += m.ComResidue[n] != 0 || m.ComNFF[n] != 0 || !m.ComComment[n].empty() ||
                   m.ComRdlPointer[n] != drevveze40::PointerSlots{} || m.ComRdlRatio[n] != drevveze40::RatioSlots{} ||
                   m.ComAdjFactor1[n] != (listed ? ref.commodities[n].factor : 0) ||
                   m.ComAdjFactor2[n] != (listed ? 1.0f : 0);
    }
    EXPECT_EQ(differing, 0);
    // Stops the test on a wrong size, as the loop below indexes the reference by the model's
    // count. The 1 more is the unused row 0.
    ASSERT_EQ(static_cast<int>(ref.foodForms.size()), m.FoodFormCount + 1);
    for (int r = 1; r <= m.FoodFormCount; ++r) {
      differing += m.FFResidue[r] != 0 || !m.FFComment[r].empty() || m.FFRdlPointer[r] != drevveze40::PointerSlots{} ||
                   m.FFRdlRatio[r] != drevveze40::RatioSlots{} || m.FFCode[r] != ref.foodForms[r].code ||
                   m.FFAdjFactor1[r] != ref.foodForms[r].factor || m.FFAdjFactor2[r] != 1.0f;
    }
    EXPECT_EQ(differing, 0);
  }
}

// The grid's code column in code order, as the fill shows it.
drevveze40::MemoryGrid codeColumn(const ResidueFileModel& m) {
  // Row 0 is the heading, so commodity rows run from 1 to rowCount() - 1. Six columns are needed
  // because the search places the cursor in column 5.
  drevveze40::MemoryGrid g(m.MaxCommodityIndex + 1, 6);
  for (int k = 1; k <= m.MaxCommodityIndex; ++k) g.setCell(k, 1, drevveze40::gridCode(m.ComCode[m.CodeOrder[k]]));
  return g;
}

TEST_F(OlderResidueFiles, QuickFindSearchesCodesOfEitherWidth) {
  for (int database : {0, 1}) {
    SCOPED_TRACE(kExtension[database]);
    DrevState s;
    load(database, s);
    const drevveze40::MemoryGrid g = codeColumn(s.model);
    const int rows = g.rowCount();
    struct Case {
      std::string typed;
      bool found;
      int row, topRow;
    };
    // The row above the one found is shown at the top, so row 40 gives 39, but no lower than rows
    // - 23. With 601 rows the last is 600 and the top 578, which keeps 23 rows in view. The code
    // must match as a whole: an added space or a missing first character finds nothing and goes to
    // row 1.
    std::vector<Case> cases = {
        {g.cell(1, 1), true, 1, 1},
        {g.cell(2, 1), true, 2, 1},
        {g.cell(40, 1), true, 40, 39},
        {g.cell(rows - 5, 1), true, rows - 5, rows - 23},
        {g.cell(rows - 1, 1), true, rows - 1, rows - 23},
        {" " + g.cell(40, 1), false, 1, 1},
        {g.cell(40, 1) + " ", false, 1, 1},
        {g.cell(40, 1).substr(1), false, 1, 1},
    };
    // An 8-character code stored with 7 characters in the master is typed as shown.
    for (int k = 1; database == 0 && k < rows; ++k)
      if (plat::trim(s.model.ComCode[s.model.CodeOrder[k]]).size() == 7) {
        cases.push_back({"0" + plat::trim(s.model.ComCode[s.model.CodeOrder[k]]), true, k, k == 1 ? 1 : k - 1});
        break;
      }
    // Makes sure that the R98 tables did hold a 7-character code; otherwise that case would drop
    // out unnoticed.
    ASSERT_EQ(cases.size(), database == 0 ? 9u : 8u);
    for (const Case& c : cases) {
      SCOPED_TRACE("'" + c.typed + "'");
      const drevveze40::FindOutcome o = drevveze40::findCommodityCode(g, c.typed);
      EXPECT_EQ(o.found, c.found);
      EXPECT_EQ(o.row, c.row);
      EXPECT_EQ(o.topRow, c.topRow);
      EXPECT_EQ(o.col, 5);
      if (!c.found) {
        EXPECT_EQ(o.notFound.text, "Sorry! Food code " + c.typed + " is not available.");
        EXPECT_EQ(o.notFound.title, "Quick Commodity Code Search");
        EXPECT_EQ(o.notFound.icon, plat::Icon::Information);
      }
    }
  }
}

TEST_F(OlderResidueFiles, NewFileNameDialogOfEachDatabase) {
  struct Case {
    const char* name;
    int database, mode;
    std::string preset;
    // One entry for each time the dialog opens; an empty one means that the user cancelled it.
    std::vector<std::optional<std::string>> chosen;
    std::vector<plat::Answer> answers;
    int cancelled;
    std::string result;
    std::vector<std::string> presets;  // the names the dialog offered, in turn
  };
  // The one file that exists beforehand, so choosing it brings up the question about writing over.
  dir.write("e.R98", "x");
  // A preset name is offered only if its ending fits the database or list kind, in either letter
  // case: old.r98 stays under R98, while old.R10 is cleared. Double dots are mended in the file
  // name alone, so up..x/a..R98 becomes up..x/a.R98.
  const Case cases[] = {
      {"lower-case ending kept", 0, 1, "old.r98", {dir.file("a.R98")}, {}, 0, dir.file("a.R98"), {"old.r98"}},
      {"R10 ending cleared", 0, 1, "old.R10", {dir.file("a.R98")}, {}, 0, dir.file("a.R98"), {""}},
      {"R1D ending kept", 1, 1, "x.r1d", {dir.file("a.R1D")}, {}, 0, dir.file("a.R1D"), {"x.r1d"}},
      {"R1D ending cleared under R2D", 2, 1, "x.R1D", {dir.file("a.R2D")}, {}, 0, dir.file("a.R2D"), {""}},
      {"two dots become one", 0, 1, "", {dir.file("a..R98")}, {}, 0, dir.file("a.R98"), {""}},
      {"folder dots stay", 0, 1, "", {dir.file("up..x/a..R98")}, {}, 0, dir.file("up..x/a.R98"), {""}},
      {"existing: No shows the dialog again", 0, 1, "", {dir.file("e.R98"), dir.file("f.R98")},
       {plat::Answer::No}, 0, dir.file("f.R98"), {"", dir.file("e.R98")}},
      {"existing: Yes", 0, 1, "", {dir.file("e.R98")}, {plat::Answer::Yes}, 0, dir.file("e.R98"), {""}},
      {"existing: question closed", 0, 1, "", {dir.file("e.R98")}, {plat::Answer::Cancel}, 1, "", {""}},
      {"dialog cancelled", 1, 1, "", {std::nullopt}, {}, 1, "", {""}},
      {"distribution list", 2, 2, "list.rdl", {dir.file("l.RDL")}, {}, 0, dir.file("l.RDL"), {"list.rdl"}},
      {"distribution list: R98 cleared", 0, 2, "list.R98", {dir.file("l.RDL")}, {}, 0, dir.file("l.RDL"), {""}},
  };
  // Compared letter by letter, including the lower-case patterns of R1D and R2D. They are not the
  // open filters of the profile, which list both cases.
  const char* const filters[] = {"Residue files (*.R98)|*.R98", "Residue files (*.R1D)|*.r1d",
                                 "Residue files (*.R2D)|*.r2d"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrevState s;
    load(c.database, s);
    // The answers have to be queued before the call, since the dialog takes them while
    // GetNewFileName() runs.
    for (const auto& f : c.chosen) ui.answerFile(f);
    for (auto a : c.answers) ui.answerMessage(a);
    std::string name = c.preset;
    EXPECT_EQ(drevveze40::GetNewFileName(s, ui, name, c.mode), c.cancelled);
    if (c.cancelled == 0) {
      EXPECT_EQ(name, c.result);
    }
    // Collects what each showing of the dialog offered. After a No there are two entries, the
    // second being the name just declined.
    std::vector<std::string> presets;
    for (const auto& call : ui.calls()) {
      if (call.kind != plat::UiCall::Kind::SaveFile) continue;
      presets.push_back(call.dialog.fileName);
      EXPECT_EQ(call.dialog.title, c.mode == 1 ? "New residue file name" : "Residue distribution list (RDL) file name");
      EXPECT_EQ(call.dialog.filter, c.mode == 1 ? filters[c.database] : "RDL files (*.RDL)|*.RDL");
      EXPECT_EQ(call.dialog.initialFolder, s.setup.SetupResidueFolder);
    }
    EXPECT_EQ(presets, c.presets);
    // An answer left over would mean that an expected dialog or question never came up.
    EXPECT_TRUE(ui.allAnswersUsed());
    // The cases with a message answer are those that choose e.R98, so its name can be fixed here.
    if (!c.answers.empty()) {
      EXPECT_EQ(ui.lastMessage()->text, "File " + dir.file("e.R98") + " already exists. Write over?");
      EXPECT_EQ(ui.lastMessage()->title, "Warning!");
      EXPECT_EQ(ui.lastMessage()->buttons, plat::Buttons::YesNoCancel);
    }
    // Choosing a file in another folder, or cancelling, must leave the program in its own folder.
    EXPECT_EQ(plat::currentFolder(), s.ProgramFolder);
  }
}

}  // namespace
