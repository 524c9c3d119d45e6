// Batch files: the editor's check, save and open, the run reader's refusals and the
// batch listing.
#include <gtest/gtest.h>

#include "peakrun40/core/acute_batch.h"
#include "peakrun40/tests/window_test_support.h"

namespace {

using acutewin::crlf;
using acutewin::Folder;
using peakrun40::AcuteRunState;
using peakrun40::BatchEditorContent;
using plat::ScriptedUi;

TEST(BatchEditorCheck, SplitsAndRefusesAsTheEditorDoes) {
  struct Case {
    const char* name;
    std::string list;
    const char* message;  // nullptr: accepted
    size_t entries = 0;
  };
  const std::string pathMsg = "Do not include path with residue file names and report file names.";
  const Case cases[] = {
      {"entry without final break", "a.R10, rep", nullptr, 1},
      {"seven characters", "a.R10,r", nullptr, 1},
      {"six characters are no entry", "a.R10,",
       "Can't save this batch file until at least one residue file name and a corresponding report file name is "
       "specified."},
      {"blank line between entries", "a.R10, r1\r\n\r\nb.R10, r2\r\n", nullptr, 2},
      {"lower-case extension", "a.r10, rep\r\n", nullptr, 1},
      {"last three characters only", "my.file.R10, rep\r\n", nullptr, 1},
      {"wrong extension", "a.R98, rep\r\n", "All residue filenames in the current batch file must include the extension R10."},
      {"report with a point", "a.R10, rep.txt\r\n", "The common report file name cannot have an extension (or a '.')."},
      {"folder in a residue name", "c:\\x\\a.R10, rep\r\n", pathMsg.c_str()},
      {"slash counts as a folder", "sub/a.R10, rep\r\n", pathMsg.c_str()},
      {"drive in a report name", "a.R10, d:rep\r\n", pathMsg.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    BatchEditorContent out;
    const auto r = peakrun40::CheckBatchEditorText(c.list, "", "R10", ui, out);
    EXPECT_EQ(r.bu, c.message ? 1 : 0);
    if (c.message) {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, c.message);
      EXPECT_EQ(r.focusFileList, c.message == pathMsg.c_str());
    } else {
      EXPECT_EQ(out.ResidueFiles.size(), c.entries);
    }
  }
  ScriptedUi ui;
  BatchEditorContent out;
  peakrun40::CheckBatchEditorText("a.R10, rep, extra", "", "R10", ui, out);
  EXPECT_EQ(out.ReportNames[0], "rep, extra");
}

TEST(BatchEditorCheck, SavesDocumentationStartCountAndEntries) {
  ScriptedUi ui;
  BatchEditorContent out;
  const auto r = peakrun40::CheckBatchEditorText("a.R10, one\r\nb.R10,two\r\nc.R10 , three",
                                                 "First run\r\nof the week\r\nx", "R10", ui, out);
  ASSERT_EQ(r.bu, 0);
  EXPECT_EQ(peakrun40::BatchFileText(out),
            crlf({"First run", "of the week", "START", " 3 ", "a.R10, one", "b.R10, two", "c.R10, three"}));
}

TEST(BatchEditorOpen, ConvertsOldMclFilesWithOneWarning) {
  Folder d;
  const std::string path =
      d.write("old.B98", crlf({"doc line", "START", " 3 ", "x.R98, m1.MCL, r1", "y.R98, m2.MCL, r2", "z.R98, m3.MCL, r3"}));
  ScriptedUi ui;
  const auto open = peakrun40::ParseBatchFileForEditor(path, ui);
  ASSERT_TRUE(open.ok);
  EXPECT_EQ(open.DocText, "doc line\r\n");
  EXPECT_EQ(open.FileListText, crlf({"x.R98, r1", "y.R98, r2", "z.R98, r3"}));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text.rfind("This is an old-style DREV batch file with MCL file names.", 0), 0u);
  EXPECT_EQ(ui.messages()[0].icon, plat::Icon::Exclamation);

  // A report name with another extension stays, with the format warning; an empty second
  // item takes the next item; a file without START is refused.
  const std::string other = d.write("other.B10", crlf({"START", " 2 ", "a.R10, rep.txt", "b.R10, , rep2"}));
  ScriptedUi ui2;
  const auto open2 = peakrun40::ParseBatchFileForEditor(other, ui2);
  ASSERT_TRUE(open2.ok);
  EXPECT_EQ(open2.FileListText, crlf({"a.R10, rep.txt", "b.R10, rep2"}));
  ASSERT_EQ(ui2.messages().size(), 1u);
  EXPECT_EQ(ui2.messages()[0].text.rfind("This Batch file is not in proper format.", 0), 0u);
  ScriptedUi ui3;
  EXPECT_FALSE(peakrun40::ParseBatchFileForEditor(d.write("none.B10", crlf({"a.R10, r"})), ui3).ok);
  EXPECT_EQ(ui3.messages().at(0).text, "Can't find START keyword in batch file " + d / "none.B10");
}

TEST(BatchEditorSaveAs, ForcesTheBatchExtension) {
  EXPECT_EQ(peakrun40::ForceBatchExtension("c:\\x\\abc", "B10"), "c:\\x\\abc.B10");
  EXPECT_EQ(peakrun40::ForceBatchExtension("c:\\x\\abc.txt", "B10"), "c:\\x\\abc.B10");
  EXPECT_EQ(peakrun40::ForceBatchExtension("/home/u/run.old.b10", "B10"), "/home/u/run.B10");
  EXPECT_EQ(peakrun40::BatchFolderOf("c:\\b.B10"), "c:\\");
  EXPECT_EQ(peakrun40::BatchFolderOf("d:b.B10"), "d:");
  EXPECT_EQ(peakrun40::BatchFolderOf("b.B10"), "");
  EXPECT_EQ(peakrun40::BatchFolderOf("/data/runs/b.B10"), "/data/runs/");
}

class BatchRunReader : public ::testing::Test {
 protected:
  void SetUp() override {
    s.ProgramFolder = d.path();
    s.ResidueFileExtension = "R10";
    d.write("A.R10", "x");
    d.write("b.r10", "x");
  }
  bool read(const std::string& body, ScriptedUi& ui) {
    d.write("run.B10", body);
    return peakrun40::ReadAcuteBatchFile(s, d / "run.B10", ui);
  }
  Folder d;
  AcuteRunState s;
};

TEST_F(BatchRunReader, ReadsEntriesInUpperCaseWithTheDocumentation) {
  ScriptedUi ui;
  ASSERT_TRUE(read(crlf({"Two files", "START", " 2 ", "a.r10, first", "b.R10, , second", "ignored.R10, x"}), ui));
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(s.Batch.BatchFileCount, 2);
  EXPECT_EQ(s.Batch.BatchFolder, d.path() + "/");
  EXPECT_EQ(s.Batch.BatchResidueFiles[1], "A.R10");
  EXPECT_EQ(s.Batch.BatchReportNames[2], "second");
  EXPECT_EQ(s.Batch.Documentation, "\r\nTwo files");
  EXPECT_EQ(peakrun40::BatchListingText(s),
            crlf({"Batch File Name: " + d / "run.B10", "", "Residue Files                          Output Files",
                  "-----------------                      -----------------------",
                  "A.R10                                  first", "B.R10                                  second"}));
}

TEST_F(BatchRunReader, RefusesWithTheMessageOfEachCheck) {
  const std::string name = d / "run.B10";
  struct Case {
    std::string body;
    std::string text;
    const char* title = "Warning";
  };
  const Case cases[] = {
      {crlf({"no keyword"}), "Can't find START keyword in batch file " + name},
      {crlf({"Restarted on Monday", "more notes", " 1 ", "a.R10, r"}), "Error reading batch file in line 1 after START keyword. Can't continue."},
      {crlf({"START", " 0 "}), "Stated number of files in batch file " + name + " must > 0."},
      {crlf({"START", " 3 ", "a.R10, r1", "b.R10, r2"}), "Error reading batch file in line 4 after START keyword. Can't continue."},
      {crlf({"START", " 1 ", "my.file.R10, r"}), "All residue files in the batchfile must have the extension R10. Can't use this batch file."},
      {crlf({"START", " 1 ", "sub/a.R10, r"}), "Residue file SUB/A.R10 contains path; paths not allowed in batch file.", "Batch file error"},
      {crlf({"START", " 1 ", "c.R10, r"}), "Can't find residue file " + d.path() + "/C.R10. Use Batch File Editor to correct filename."},
      {crlf({"START", " 1 ", "a.R10, b.R10"}), "Batch file: " + name + "  You must specify a common report file name with each residue file name."},
      {crlf({"START", " 1 ", "a.R10, rep.txt"}), "Batch file: " + name + "  The output file name for reports cannot have a file extension. It will be assigned an extention during the analysis."},
      {crlf({"START", " 1 ", "a.R10, m.MCL, r"}), "Batch file: " + name + " DREV-VEZE Acute cannot use batch files with MCL files."},
      {crlf({"START", " 1 ", "a.R10, out\\r"}), "Report filename out\\r contains path; paths not allowed in batch file.", "Batch file error"},
      {crlf({"START", " 1 ", "a.R10, ,"}), "Batch file: " + name + "  You must specify a common report file name with each residue file name."},
      // The reports of both entries would be written under one name.
      {crlf({"START", " 3 ", "a.R10, first", "b.R10, second", "a.R10, FIRST"}),
       "Batch file " + name + " gives the report name FIRST to two residue files, A.R10 in line 2 and A.R10 in line 4 "
       "after START keyword: the later analysis would write over the reports of the earlier one. Use Batch File "
       "Editor to give each residue file a report name of its own.",
       "Batch file error"},
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    EXPECT_FALSE(read(c.body, ui)) << c.body;
    ASSERT_EQ(ui.messages().size(), 1u) << c.body;
    EXPECT_EQ(ui.messages()[0].text, c.text);
    EXPECT_EQ(ui.messages()[0].title, c.title);
    EXPECT_EQ(ui.messages()[0].icon, plat::Icon::None);
    EXPECT_EQ(s.Batch.BatchFileName, "");
  }
}

}  // namespace
