// The RDF files named by residue files and RS7 lists.
#include <gtest/gtest.h>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "scriber10/core/collect.h"
#include "scriber10/core/residue_list.h"
#include "scriber10/tests/scriber_fixture.h"

namespace scriber10 {
namespace {

using plat::Icon;
using testing::crlf;

std::string head(const std::string& tag) {
  return crlf({"\"Chem\"", " .1 ", tag + ", .2 ", "NOEL,          1  2  3 ", "06-11-2024/14:05:09"});
}

class ResidueList : public ::testing::Test {
 protected:
  // Starts from an empty list and an empty call record, so several reads in one test do not mix.
  // The reader's result is 0 for success, 1 for a file it can't read or accept, 2 for too many
  // names.
  int read(const std::string& name, const std::string& contents) {
    s.SourceFileName = dir.write(name, contents);
    s.DocFileList = {"", ""};
    s.DocFileCount = 0;
    ui.clearCalls();
    return ReadResidueFileRDFList(s, ui);
  }
  plat::testing::TempDir dir{"scriber10"};
  ScriberState s;
  plat::ScriptedUi ui;
};

TEST_F(ResidueList, TypeSixRowsGiveTheirNames) {
  // The second number of a row is its type: type 6 carries a quoted file name, the other rows
  // leave their entry empty. The 1 at the end of row 2 announces the comment line after it.
  // Entries are placed by row number behind an unused entry 0, so a count of 3 gives four entries.
  ASSERT_EQ(read("a.R10", head("05-10-cMCNH2") +
                              crlf({" 3 ", " 1  1  .5  .25  0 ", " 2  6 \"b.rdf\", 1   ", "a comment, 0", " 3 -1  .5  0 ",
                                    " 999  1 "})),
            0);
  EXPECT_EQ(s.DocFileCount, 3);
  EXPECT_EQ(s.DocFileList, (std::vector<std::string>{"", "", "b.rdf", ""}));
  EXPECT_TRUE(ui.messages().empty());
  // Without "MC" there is no list.
  EXPECT_EQ(read("b.R10", head("05-10-cNH2") + crlf({" 999  0 "})), 0);
  EXPECT_EQ(s.DocFileCount, 0);
  // The message names the kind of file by FileTypeCode, so the code has to be set first.
  s.FileTypeCode = kRdfInR10;
  showNoFilesMessage(s, ui);
  EXPECT_EQ(ui.lastMessage()->text, "There are no RDF files in this R10 file " + s.SourceFileName);
  EXPECT_EQ(ui.lastMessage()->title, "Scriber");
  EXPECT_EQ(ui.lastMessage()->icon, Icon::Exclamation);
}

// The files here end right after their last due row, without the marker 999, and are accepted.
TEST_F(ResidueList, OlderTagsAndRowsBeyondTheCount) {
  // The 1-day and 2-day files carry their list under a tag without "MC".
  ASSERT_EQ(read("a.R1D", head("VUDOVA3") + crlf({" 1 ", " 1  6 \"x.rdf\", 0 "})), 0);
  EXPECT_EQ(s.DocFileList, (std::vector<std::string>{"", "x.rdf"}));
  // A row number above the count gets its entry; the count follows it.
  ASSERT_EQ(read("b.R10", head("05-10-cMCNH2") + crlf({" 2 ", " 2  6 \"a.rdf\", 0 ", " 7  6 \"b.rdf\", 0 "})), 0);
  EXPECT_EQ(s.DocFileCount, 7);
  EXPECT_EQ(s.DocFileList[7], "b.rdf");
  // The old R98 tag is read and noted; the current one is not noted.
  ASSERT_EQ(read("c.R98", head("VEZEMC") + crlf({" 1 ", " 1  6 \"c.rdf\", 0 "})), 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->title, "Reading R98 file");
  EXPECT_EQ(s.DocFileList[1], "c.rdf");
  ASSERT_EQ(read("d.R98", head("VEZEMC1") + crlf({" 1 ", " 1  6 \"c.rdf\", 0 "})), 0);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ResidueList, Rs7Lists) {
  // An RS7 list has its count and then one quoted name to a line, without row numbers, so a name's
  // index is its place in the list: F300.RDF gets entry 300.
  auto rs7 = [](int n) {
    std::string s = head("NEWMCN") + " " + std::to_string(n) + " \r\n";
    for (int i = 1; i <= n; ++i) s += "\"F" + std::to_string(i) + ".RDF\"\r\n";
    return s;
  };
  ASSERT_EQ(read("a.RS7", rs7(300)), 0);
  EXPECT_EQ(s.DocFileCount, 300);
  EXPECT_EQ(s.DocFileList[300], "F300.RDF");
  // Chosen through the R98 option it is read as what it is.
  s.FileTypeCode = kRdfInR98;
  s.SourceFileName = dir / "a.RS7";
  EXPECT_EQ(collectDocFiles(s, ui), 0);
  EXPECT_EQ(s.DocFileCount, 300);

  EXPECT_EQ(read("b.RS7", rs7(301)), 2);
  EXPECT_EQ(ui.lastMessage()->text, "Can't have more than 300 RDF files in a R10 file.");
  EXPECT_EQ(ui.lastMessage()->title, "Warning");
  EXPECT_EQ(ui.lastMessage()->icon, Icon::None);
}

TEST_F(ResidueList, Refusals) {
  auto rows = [](int n) {
    std::string s = head("05-10-cMCNH2") + " " + std::to_string(n) + " \r\n";
    for (int i = 1; i <= n; ++i) s += " " + std::to_string(i) + "  6 \"F.RDF\", 0 \r\n";
    return s;
  };
  // The limit of 500 is applied twice: a count of 501 gives status 2, while a row numbered 501
  // under a count of 1 gives status 1, since the row number itself serves as the index.
  EXPECT_EQ(read("a.R10", rows(500)), 0);
  EXPECT_EQ(read("b.R10", rows(501)), 2);
  EXPECT_EQ(ui.lastMessage()->text, "Can't have more than 500 RDF files in a residue distribution file.");
  EXPECT_EQ(ui.lastMessage()->title, "Warning");

  EXPECT_EQ(read("c.R10", head("05-10-cMCNH2") + crlf({" 1 ", " 501  6 \"F.RDF\", 0 "})), 1);
  EXPECT_EQ(ui.lastMessage()->text, "File " + s.SourceFileName +
                                        ": distribution row 501 at line 7 is outside 1 to 500. Can't continue.");
  EXPECT_EQ(ui.lastMessage()->icon, Icon::Critical);

  EXPECT_EQ(read("d.R10", head("05-10-cMCNH2") + crlf({" 2 ", " 1  6 \"F.RDF\", 0 "})), 1);
  EXPECT_EQ(ui.lastMessage()->text, "Can't read file " + s.SourceFileName +
                                        " at line 8: the file ends early, where list row 2 is due.");
  EXPECT_EQ(ui.lastMessage()->title, "Scriber");
  EXPECT_EQ(read("e.R10", head("05-10-cMCNH2") + crlf({" 2 ", " 1  6 \"F.RDF\", 0 ", " 2  x  0 "})), 1);
  EXPECT_EQ(ui.lastMessage()->text, "Can't read file " + s.SourceFileName +
                                        " at line 8: it ends early or holds text where a number is expected.");

  // A chemical name without its closing quote is named on its line.
  std::string unquoted = head("05-10-cMCNH2") + crlf({" 1 ", " 1  6 \"F.RDF\", 0 "});
  const std::size_t nameEnd = unquoted.find("\r\n");
  // Makes sure that the character erased next is the closing quote. After the erase the name line
  // is nameEnd - 1 characters long, the length the expected message uses.
  ASSERT_EQ(unquoted[nameEnd - 1], '"');
  unquoted.erase(nameEnd - 1, 1);
  EXPECT_EQ(read("f.R10", unquoted), 1);
  EXPECT_EQ(ui.lastMessage()->text, "Can't read file " + s.SourceFileName +
                                        " at line 1: chemical name: its opening double quote has no closing quote on "
                                        "its line (" + unquoted.substr(0, nameEnd - 1) + ").");

  // Set by hand, since read() would create the file.
  s.SourceFileName = dir / "gone.R10";
  ui.clearCalls();
  EXPECT_EQ(ReadResidueFileRDFList(s, ui), 1);
  EXPECT_EQ(ui.lastMessage()->text, "Can't find file " + dir / "gone.R10" + ". Try another filename.");
  EXPECT_EQ(ui.lastMessage()->title, "Scriber");
  EXPECT_EQ(ui.lastMessage()->icon, Icon::Critical);
}

// A list count that does not match the rows is named where the list breaks: one too high
// reaches the marker (or the file comment) where a row is due, one too low leaves a row where
// the marker is due, whose RDF file would go undocumented.
TEST_F(ResidueList, ListCountsThatDoNotMatchTheRowsAreNamed) {
  const std::string rows = crlf({" 1  6 \"a.rdf\", 0 ", " 2  6 \"b.rdf\", 0 "});
  struct Case {
    const char* name;
    std::string text;
    const char* fault;  // after "at line "
  };
  const Case cases[] = {
      {"one too high", head("05-10-cMCNH2") + " 3 \r\n" + rows + crlf({" 999  1 "}),
       "9: the marker 999 stands where list row 3 is due: the list count 3 (line 6) does not match the rows of the "
       "list."},
      {"one too high before the file comment", head("05-10-cMCNH2") + " 3 \r\n" + rows + crlf({"-1  \"c\"", " 999  1 "}),
       "9: the file comment (-1) stands where list row 3 is due: the list count 3 (line 6) does not match the rows "
       "of the list."},
      {"one too low", head("05-10-cMCNH2") + " 1 \r\n" + rows + crlf({" 999  1 "}),
       "8: 2 stands where the marker 999 is due: the list count 1 (line 6) does not match the rows of the list."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read("a.R10", c.text), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->text, "Can't read file " + s.SourceFileName + " at line " + c.fault);
    EXPECT_EQ(ui.lastMessage()->title, "Scriber");
  }
  // The same rows under the right count are read, so the refusals above come from the count alone.
  EXPECT_EQ(read("a.R10", head("05-10-cMCNH2") + " 2 \r\n" + rows + crlf({" 999  1 "})), 0);
  EXPECT_EQ(s.DocFileList, (std::vector<std::string>{"", "a.rdf", "b.rdf"}));
}

// Generate Report on a residue file documents the files its list names.
TEST_F(ResidueList, DocumentedEndToEnd) {
  dir.write("b.rdf", crlf({"'", "'", "'", "'", "1.5"}));
  s.FileTypeCode = kRdfInR10;
  // The list gives b.rdf by its bare name, and it is looked for in this folder, hence the closing
  // slash.
  s.DefaultPath = dir.path() + "/";
  s.ReportFileName = dir / "r.txt";
  s.ReportDestination = kToDiskFile;
  // Row 1 has no file name, so one file is documented out of two rows, and it keeps its row number
  // 2 as index.
  ASSERT_EQ(read("a.R10", head("05-10-cMCNH2") + crlf({" 2 ", " 1 -1  .5  0 ", " 2  6 \"b.rdf\", 0 "})), 0);
  testing::RecordingProgress progress;
  ASSERT_EQ(DocumentDistributionFiles(s, RunMode::Report, ui, progress).status, 0);
  const std::string r = plat::testing::TempDir::readPath(s.ReportFileName);
  EXPECT_TRUE(r.starts_with(crlf({"Documentation of RDF files used in " + s.SourceFileName, "Number of RDF files =  1 "})));
  EXPECT_NE(r.find("RDF file = b.rdf  Index = 2 \r\n"), std::string::npos);
}

}  // namespace
}  // namespace scriber10
