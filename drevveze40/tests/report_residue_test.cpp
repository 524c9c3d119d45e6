// The residue file report drev.tmp: golden files for the orders, the distribution list
// without pointers and the pointer layouts 1 to 5, and the header and comment rules.
#include <gtest/gtest.h>

#include <cstdlib>

#include "drevveze40/core/report_residue.h"
#include "drevveze40/core/residuefile.h"
#include "drevveze40/tests/example_residue_file.h"
#include "drevveze40/tests/fixture.h"
#include "platform/core/textio.h"

namespace {

// Builds the residue report as one string from a prepared model and compares it with stored golden
// texts, or with single lines where a rule is being checked. SetUp writes a small reference suite
// to a temporary folder, loads it, initialises the model and only then fills in the residues,
// pointers and distribution list. The tests vary the order, the list, PointerColumns and
// SetupPrintComments on that shared state and call report() after each change. The golden texts
// therefore depend on every value set here.
class ResidueReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drevtest::writeTinySuite(dir.path());
    drevtest::loadTinyState(s, dir.path(), ui);
    ASSERT_TRUE(drevveze40::InitResidueData(s, ui));
    drevveze40::ResidueFileModel& m = s.model;
    drevtest::fillExampleHeader(m);
    m.ResidueFileName = "C:\\RES\\EXAMPLE.R10";
    m.SaveStamp = "09-26-2014/15:45:27";
    m.FileVersionText = "05-10-c";
    // 1: no food forms in use, a long comment; 549: two food forms in use (one of them
    // with residue 0); 550: values too wide for their pictures; 560, 531, 532: not in
    // the file.
    m.ComResidue[1] = 0.5f;
    m.ComAdjFactor1[1] = 1;
    m.ComAdjFactor2[1] = 1;
    m.ComComment[1] = "potato field study";
    m.ComResidue[549] = 1.5f;
    m.ComNFF[549] = 2;
    m.FFResidue[3] = 0.25f;
    m.FFComment[3] = "fresh";
    m.FFResidue[4] = 0;
    m.ComResidue[550] = 1000;
    m.ComAdjFactor1[550] = 100;
    m.ComAdjFactor2[550] = 1;
    m.ComComment[550] = "sixsix";
    drevtest::fillExamplePointers(m, 1, 3);
    m.ComRdlPointer[550][2] = 125;
    m.ComRdlRatio[550][2] = 1;
    setList();
  }

  // Runs as the last step of SetUp and adjusts the example list: row 3 gets a comment, and row 4 a
  // first parameter of 2 with the others 0.
  void setList() {
    drevveze40::ResidueFileModel& m = s.model;
    drevtest::fillExampleList(m);
    m.RdlComment[3] = "apples";
    m.RdlParam[4] = {0, 2, 0, 0};
  }

  // Frees the rows by type and resets the count with them, so that the two agree; parameters and
  // comments stay behind in the freed rows.
  void clearList() {
    for (int i = 1; i <= drevveze40::kRdlRows; ++i) s.model.RdlType[i] = 0;
    s.model.RdlCount = 0;
  }

  // EXPECT is used because ASSERT macros can only return from void functions. After a failure the
  // test goes on with whatever text was built.
  std::string report(int order) {
    std::string text;
    EXPECT_TRUE(drevveze40::buildResidueReport(s, order, text));
    return text;
  }

  // Compares with tests/data/<name>; DREV_UPDATE_GOLDEN=1 rewrites the file instead.
  void expectGolden(const std::string& text, const std::string& name) {
    const std::string path = std::string(SUITE_SOURCE_DIR) + "/drevveze40/tests/data/" + name;
    // Only the presence of the variable matters, so setting it to 0 also rewrites the files. The
    // comparison below then reads back what was just written and proves nothing about the report.
    if (std::getenv("DREV_UPDATE_GOLDEN")) {
      ASSERT_TRUE(plat::writeFileAtomic(path, text));
    }
    EXPECT_EQ(text, drevtest::slurp(path)) << name;
  }

  plat::testing::TempFolder dir;
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
};

TEST_F(ResidueReportTest, SixOrdersWithoutADistributionList) {
  clearList();
  s.setup.SetupPrintComments = "N";
  for (int order = 1; order <= 6; ++order)
    expectGolden(report(order), "report_order" + std::to_string(order) + ".txt");
  // Orders run from 1 to 6; the values just outside that range are refused.
  std::string text;
  EXPECT_FALSE(drevveze40::buildResidueReport(s, 0, text));
  EXPECT_FALSE(drevveze40::buildResidueReport(s, 7, text));
}

TEST_F(ResidueReportTest, ListWithoutPointersGivesTheNoteAndThePlainLayout) {
  s.model.PointerColumns = 0;
  s.setup.SetupPrintComments = "Y";
  expectGolden(report(drevveze40::kPrintIncludedCode), "report_nopointers.txt");
}

TEST_F(ResidueReportTest, PointerLayoutsOneToFive) {
  s.setup.SetupPrintComments = "Y";
  for (int k = 1; k <= 5; ++k) {
    s.model.PointerColumns = k;
    expectGolden(report(drevveze40::kPrintIncludedAlpha), "report_layout" + std::to_string(k) + ".txt");
  }
}

TEST_F(ResidueReportTest, CommentsOnlyWithExactlyY) {
  // The comparison is exact: lower case, an empty setting and a trailing blank each suppress the
  // comments.
  for (const char* setting : {"N", "y", "", "Y "}) {
    s.setup.SetupPrintComments = setting;
    for (int k : {0, 1, 3}) {
      s.model.PointerColumns = k;
      std::string text = report(drevveze40::kPrintAllCode);
      text = text.substr(text.find("-----"));  // below the header (which shows the file comment)
      // Leaving off the first letter catches both "Comment" as a column heading and "comment"
      // inside a text.
      EXPECT_EQ(text.find("omment"), std::string::npos) << setting << " layout " << k;
      EXPECT_EQ(text.find("uniform"), std::string::npos) << setting;
      EXPECT_EQ(text.find("fresh"), std::string::npos) << setting;
    }
  }
}

TEST_F(ResidueReportTest, HeaderSplitsAtSixtyCharactersAndCutsTheChemicalName) {
  // 10 + 29 + 10 + 30 gives 79 characters, with the two names totalling 59. One more character in
  // the chemical name makes 60 and moves it to a line of its own, as the 31-character case shows.
  // The short name is padded by 25 blanks so that it still ends in column 79.
  s.model.ResidueFileName = std::string(29, 'F');
  s.model.ChemicalName = std::string(30, 'C');
  auto lines = plat::splitLines(report(1));
  // The chemical name ends in column 79.
  EXPECT_EQ(lines[0], "Filename: " + std::string(29, 'F') + "Chemical: " + std::string(30, 'C'));
  EXPECT_EQ(lines[0].size(), 79u);
  s.model.ChemicalName = "Short";
  lines = plat::splitLines(report(1));
  EXPECT_EQ(lines[0], "Filename: " + std::string(29, 'F') + std::string(25, ' ') + "Chemical: Short");
  s.model.ChemicalName = std::string(31, 'C');
  lines = plat::splitLines(report(1));
  EXPECT_EQ(lines[0], "Filename: " + std::string(29, 'F'));
  EXPECT_EQ(lines[1], "Chemical: " + std::string(31, 'C'));

  // Building the report cuts the name at the first ~^~ in the model itself, not just in the
  // printed line.
  s.model.ChemicalName = "Examplafen~^~hidden~^~more";
  s.model.QStar = 0.5f;
  lines = plat::splitLines(report(1));
  EXPECT_EQ(s.model.ChemicalName, "Examplafen");
  EXPECT_NE(lines[0].find("Chemical: Examplafen"), std::string::npos);
  EXPECT_EQ(lines[1], "RfD(Chronic): .005 mg/kg bw/day  NOEL(Chronic): 5 mg/kg bw/day");
  EXPECT_EQ(lines[2], "RfD(Acute): .01 mg/kg bw/day  NOEL(Acute):  10 mg/kg bw/day Q*= .5");
}

}  // namespace
