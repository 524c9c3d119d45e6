// Batch files: the editor's check, save and open, the run reader's refusals and the
// batch listing.
#include <gtest/gtest.h>

#include <random>

#include "peakrun40/core/acute_batch.h"
#include "peakrun40/tests/window_test_support.h"
#include "platform/core/text.h"

namespace {

using acutewin::crlf;
using acutewin::Folder;
using peakrun40::AcuteRunState;
using peakrun40::BatchEditorContent;
using plat::ScriptedUi;

// The table drives one loop. A row with an empty message must be accepted with the given number of
// entries, and any other row must be refused with exactly that text. A new rule in the check
// therefore needs a row here on both sides of its border, such as the five characters "R10,r" that
// still count as an entry.
TEST(BatchEditorCheck, SplitsAndRefusesAsTheEditorDoes) {
  struct Case {
    const char* name;
    std::string list;
    std::string message;  // "": accepted
    // Compared for accepted rows alone; the refused rows leave it at 0 and are tested for an empty
    // result instead.
    size_t entries = 0;
  };
  // The loop below tells a path refusal from the other refusals by comparing with this constant,
  // because its title, icon and focus differ. A row with a path message has to use the constant
  // itself.
  const std::string pathMsg = "Do not include path with residue file names and report file names.";
  // The texts ending in "Entry: " are completed by each row with the entry as the check quotes it.
  // Blanks at its two ends are gone, so "  A.R10, first,low" is quoted from the A onwards, while
  // tabs stay, so "a.R10, rep \t " keeps its final tab.
  const std::string comma =
      "The common report file name cannot have a comma (','): the comma separates the residue file name from the "
      "report file name.\r\n\r\nEntry: ";
  // Expected when nothing but blanks follows a single comma. With a second comma, as in "a.R10, ,
  // rep", the comma message is expected instead, although the item after the residue name is empty
  // there too.
  const std::string noReport =
      "You must specify a common report file name with each residue file name.\r\n\r\nEntry: ";
  // A quote has to be found before the extension is judged: the last three characters of "a.R10"
  // in quotes are 10 and the quote, which would otherwise draw the extension message.
  const std::string quote =
      "The residue file name and the common report file name cannot have a double quote (\").\r\n\r\nEntry: ";
  // The same order holds for tabs, since "a.R10\t" does not end in R10 either. A tab inside a
  // name, as in "my\trep", is accepted.
  const std::string tab =
      "The residue file name and the common report file name cannot begin or end with a tab.\r\n\r\nEntry: ";
  // The message names the entry at fault and not the list: in "a.R10, r1" followed by "b" it
  // quotes "b" alone.
  const std::string noComma =
      "A comma must separate the residue file name from the report file name.\r\n\r\nEntry: ";
  // The extension test looks at the last three characters without regard to case, so a.r10,
  // my.file.R10 and even a bare R10 pass while a.R98 fails. Lines that are empty or hold just
  // blanks and tabs are not counted, which is why two entries with such a line between them still
  // give 2.
  const Case cases[] = {
      {"entry without final break", "a.R10, rep", "", 1},
      {"seven characters", "a.R10,r", "", 1},
      // A last line without a line break is a line however short: saved, or refused naming it.
      {"the extension alone as residue name, last and short", "a.R10, r\r\nR10,r", "", 2},
      {"six characters without a report name", "a.R10,", noReport + "a.R10,"},
      {"blank line between entries", "a.R10, r1\r\n\r\nb.R10, r2\r\n", "", 2},
      {"blanks and tabs alone between entries", "a.R10, r1\r\n \t \r\nb.R10, r2", "", 2},
      {"a line without a comma", "a.R10, r1\r\nb.R10 r2\r\n", noComma + "b.R10 r2"},
      {"a short last line without a comma", "a.R10, r1\r\nb", noComma + "b"},
      {"lower-case extension", "a.r10, rep\r\n", "", 1},
      {"last three characters only", "my.file.R10, rep\r\n", "", 1},
      {"blanks and tabs inside the names", "my res.R10, my\trep\r\n", "", 1},
      {"wrong extension", "a.R98, rep\r\n", "All residue filenames in the current batch file must include the extension R10."},
      {"report with a point", "a.R10, rep.txt\r\n", "The common report file name cannot have an extension (or a '.')."},
      {"folder in a residue name", "c:\\x\\a.R10, rep\r\n", pathMsg},
      {"slash counts as a folder", "sub/a.R10, rep\r\n", pathMsg},
      {"drive in a report name", "a.R10, d:rep\r\n", pathMsg},
      // Entries that the file cannot carry as typed: each is named.
      {"comma and blank in the report name", "A.R10, first, low\r\n", comma + "A.R10, first, low"},
      {"comma in the report name", "  A.R10, first,low", comma + "A.R10, first,low"},
      {"a third item", "a.R10, rep, extra\r\n", comma + "a.R10, rep, extra"},
      {"an empty item before the report name", "a.R10, , rep\r\n", comma + "a.R10, , rep"},
      {"the second entry at fault", "a.R10, one\r\nb.R10, two, three\r\n", comma + "b.R10, two, three"},
      {"no report name", "a.R10, \r\nb.R10, two\r\n", noReport + "a.R10,"},
      {"no report name on the last line", "b.R10, two\r\na.R10 ,   ", noReport + "a.R10 ,"},
      {"quote before the residue name", "\"a.R10, rep\r\n", quote + "\"a.R10, rep"},
      {"residue name in quotes", "\"a.R10\", rep\r\n", quote + "\"a.R10\", rep"},
      {"report name in quotes", "a.R10, \"rep\"\r\n", quote + "a.R10, \"rep\""},
      {"quote inside the report name", "a.R10, re\"p\r\n", quote + "a.R10, re\"p"},
      {"tab before the residue name", "\ta.R10, rep\r\n", tab + "\ta.R10, rep"},
      {"tab after the residue name", "a.R10\t, rep\r\n", tab + "a.R10\t, rep"},
      {"tab before the report name", "a.R10,\trep\r\n", tab + "a.R10,\trep"},
      {"tab after the report name", "a.R10, rep \t \r\n", tab + "a.R10, rep \t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh dialog script and result for each row, so that the single message and the empty file
    // list tested below can't come from an earlier row.
    ScriptedUi ui;
    BatchEditorContent out;
    // The documentation is empty here, so that a refusal can come from the file list alone.
    const auto r = peakrun40::CheckBatchEditorText(c.list, "", "R10", ui, out);
    EXPECT_EQ(r.bu, c.message.empty() ? 0 : 1);
    if (!c.message.empty()) {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, c.message);
      // A path refusal has its own title, shows no icon and sends the focus to the file list. The
      // other refusals in the table are titled "Warning", show the information icon and leave the
      // focus request off.
      EXPECT_EQ(ui.messages()[0].title, c.message == pathMsg ? "Batch file error" : "Warning");
      EXPECT_EQ(ui.messages()[0].icon, c.message == pathMsg ? plat::Icon::None : plat::Icon::Information);
      EXPECT_EQ(r.focusFileList, c.message == pathMsg);
      EXPECT_TRUE(out.ResidueFiles.empty());  // nothing to write
    } else {
      EXPECT_EQ(out.ResidueFiles.size(), c.entries);
    }
  }
}

// Both readers end the documentation at a line holding START (the run at any such line):
// no documentation line may hold it.
TEST(BatchEditorCheck, RefusesADocumentationLineHoldingStart) {
  // Each row adds the line's number, counted from 1 with empty lines included, and the line as
  // typed. For an empty line followed by "  Start  " that gives "2:   Start  ": unlike a file-list
  // entry, the line keeps its outer blanks.
  const std::string msg =
      "A documentation line cannot hold the word START, in any letter case and also inside another word "
      "('Restarted'): when the batch file is read, the first line that holds it ends the documentation.\r\n\r\n"
      "Documentation line ";
  // The word counts inside others and in any case, as in Restarted and Startup. The letters must
  // stand together, so "STAR T" and "tarts" pass.
  const std::pair<std::string, std::string> cases[] = {
      {"notes\r\nRestarted on Monday\r\n", msg + "2: Restarted on Monday"},
      {"start", msg + "1: start"},
      {"\r\n  Start  \r\nmore", msg + "2:   Start  "},
      {"Startup notes", msg + "1: Startup notes"},
      {"STAR T, stars and tarts\r\n\r\nx", ""},  // three lines: the last one of one letter too
  };
  for (const auto& [doc, message] : cases) {
    SCOPED_TRACE(doc);
    ScriptedUi ui;
    BatchEditorContent out;
    // The file list is a sound one throughout, which leaves the decision to the documentation.
    const auto r = peakrun40::CheckBatchEditorText("a.R10, rep", doc, "R10", ui, out);
    EXPECT_EQ(r.bu, message.empty() ? 0 : 1);
    if (!message.empty()) {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, message);
      EXPECT_EQ(ui.messages()[0].title, "Warning");
      EXPECT_TRUE(out.ResidueFiles.empty());
    } else {
      EXPECT_TRUE(ui.messages().empty());
      // The expected lines are those of the one accepted row, written out here and not in the
      // table; a second accepted row would need an expectation of its own. The empty middle line
      // has to survive as a line.
      EXPECT_EQ(out.DocLines, (std::vector<std::string>{"STAR T, stars and tarts", "", "x"}));
    }
  }
}

// The three entries differ in the blanks around the comma and are saved in one form, a comma and
// one blank. The final entry and the final documentation line have no line break in the input and
// are still saved as whole lines.
TEST(BatchEditorCheck, SavesDocumentationStartCountAndEntries) {
  ScriptedUi ui;
  BatchEditorContent out;
  const auto r = peakrun40::CheckBatchEditorText("a.R10, one\r\nb.R10,two\r\nc.R10 , three",
                                                 "First run\r\nof the week\r\nx", "R10", ui, out);
  // Stops here on a refusal, because the text built from the result is worth comparing only when
  // the check has filled it.
  ASSERT_EQ(r.bu, 0);
  EXPECT_EQ(peakrun40::BatchFileText(out),
            crlf({"First run", "of the week", "x", "START", " 3 ", "a.R10, one", "b.R10, two", "c.R10, three"}));
}

// An old entry has three items, of which the middle one, the MCL file, is dropped: "x.R98, m1.MCL,
// r1" becomes "x.R98, r1". Three such lines must give one warning together, not one each.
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
  // Searching backwards from position 0 makes this a test of how the message begins, so the rest
  // of its wording is left open.
  EXPECT_EQ(ui.messages()[0].text.rfind("This is an old-style DREV batch file with MCL file names.", 0), 0u);
  EXPECT_EQ(ui.messages()[0].icon, plat::Icon::Exclamation);

  // A report name with another extension stays, with the format warning; an empty second
  // item takes the next item; a file without START is refused.
  const std::string other = d.write("other.B10", crlf({"START", " 2 ", "a.R10, rep.txt", "b.R10, , rep2"}));
  // A separate dialog script keeps the MCL warning above out of this count of one. The doubtful
  // file still opens, since the format warning does not stop the editor from showing its entries
  // for correction.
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

// The name is cut at its first point, so run.old.b10 becomes run.B10 and not run.old.B10. The
// folder part comes back with its closing separator, be it a backslash, a slash or a drive's
// colon, and is empty for a bare name; callers can put a file name straight behind it.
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
    // The two files differ in case from each other, and the reader turns the names of entries to
    // upper case. Finding b.r10 for the entry B.R10 therefore takes a search that ignores case
    // where the file system does not.
    d.write("A.R10", "x");
    d.write("b.r10", "x");
  }
  // Writes over the same run.B10 at each call, but reads into the fixture's one state, which keeps
  // what an earlier call left in it.
  bool read(const std::string& body, ScriptedUi& ui) {
    d.write("run.B10", body);
    return peakrun40::ReadAcuteBatchFile(s, d / "run.B10", ui);
  }
  Folder d;
  AcuteRunState s;
};

// The stated count decides how much is read: with " 2 " the third entry is ignored, and its file
// is not missed although it does not exist. The empty item in "b.R10, , second" is skipped.
TEST_F(BatchRunReader, ReadsEntriesInUpperCaseWithTheDocumentation) {
  ScriptedUi ui;
  ASSERT_TRUE(read(crlf({"Two files", "START", " 2 ", "a.r10, first", "b.R10, , second", "ignored.R10, x"}), ui));
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(s.Batch.BatchFileCount, 2);
  EXPECT_EQ(s.Batch.BatchFolder, d.path() + "/");
  // Entries are numbered from 1 in these tables. Residue names are stored in upper case, report
  // names as they were typed.
  EXPECT_EQ(s.Batch.BatchResidueFiles[1], "A.R10");
  EXPECT_EQ(s.Batch.BatchReportNames[2], "second");
  // The run's reader puts a line break before each documentation line, whereas the editor's reader
  // puts one after it.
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
    // After a refusal the state must not name a batch file. The state is shared by the rows, so
    // this would also show a name left by a row that was wrongly accepted.
    EXPECT_EQ(s.Batch.BatchFileName, "");
  }
}

// Whatever the check accepts, the editor's Open and the run's reader read back from the
// saved file as the same entries and the same documentation.  File-list and documentation
// texts are built from pieces that trouble an item reader (commas, quotes, blanks and tabs
// at the names' ends, START in any case); the refused ones need no more here, their
// messages are tried above.
TEST_F(BatchRunReader, WhatTheCheckAcceptsBothReadersReadBackAsSaved) {
  // The seed fixes the generator's numbers, but the standard leaves open how a distribution uses
  // them and in which order the picks within one expression run. Another library or compiler may
  // therefore build other texts, and no exact count can be expected at the end.
  std::mt19937 rng(20260112);
  // Draws evenly from the list, so repeating a piece raises its share. The list must not be empty,
  // because size() - 1 would wrap round to a huge index.
  const auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
  };
  // Most pieces are sound, so that whole lists of them pass too.
  const std::vector<std::string> before = {"", "", "", "", " ", "  ", "x y", "'", "\t", "\"", ","};
  const std::vector<std::string> after = {"", "", "", "", " ", "  ", "\t", "\"", " \t", "\" "};
  const std::vector<std::string> report = {"rep", "rep", "rep", "rep", "my rep", "r\tp", "re\"p", ""};
  const std::vector<std::string> tail = {"", "", "", "", "", " ", " low", "\t", "\"", ",", ", extra", ",low", ".",
                                         ", , x"};
  // Three of the eleven pieces hold START in some case and get the documentation refused; "s t a r
  // t" does not, as its letters are apart.
  const std::vector<std::string> docs = {"notes", "notes", "\"q\"", "a,b", "\tx", "", "zz", "s t a r t",
                                         "start", "Restarted", " START "};
  int accepted = 0, refused = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    std::string list, doc;
    const int lines = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int k = 1; k <= lines; ++k) {
      if (k > 1) list += rng() % 4 == 0 ? "\r\n\r\n" : "\r\n";
      // The report names differ in their number: a run refuses one name given twice.
      std::string rep = pick(report);
      // An empty name stays empty, so that entries without a report name are still tried; a number
      // added to it would turn it into a valid name.
      if (!rep.empty()) rep += std::to_string(k);
      // With no piece before, a blank on both sides of the comma and an empty tail, the first line
      // reads "n1.R10 , rep1".
      list += pick(before) + "n" + std::to_string(k) + ".R10" + pick(after) + "," + pick(after) + rep + pick(tail);
    }
    if (rng() % 2 == 0) list += "\r\n";
    const int docLines = std::uniform_int_distribution<int>(0, 2)(rng);
    for (int k = 0; k < docLines; ++k) doc += (k ? "\r\n" : "") + pick(docs);
    // Without any documentation line no break is added, so the empty text remains one of the
    // cases.
    if (docLines && rng() % 2 == 0) doc += "\r\n";
    SCOPED_TRACE("file list [" + list + "] documentation [" + doc + "]");

    ScriptedUi ui;
    BatchEditorContent out;
    if (peakrun40::CheckBatchEditorText(list, doc, "R10", ui, out).bu != 0) {
      ++refused;
      continue;
    }
    ++accepted;
    // An assertion and not an expectation: the first failing trial ends the test, with its texts
    // shown by the trace above, instead of thousands of repeats.
    ASSERT_TRUE(ui.messages().empty());
    // The expectations are built from the checked result, not from the typed text, so the test
    // compares what was to be saved with what is read back.
    std::string expectedList, expectedDoc, expectedRunDoc;
    for (size_t i = 0; i < out.ResidueFiles.size(); ++i) {
      expectedList += out.ResidueFiles[i] + ", " + out.ReportNames[i] + "\r\n";
      // The run's reader refuses an entry whose residue file it can't find, so one is created
      // under the accepted name.
      d.write(out.ResidueFiles[i], "x");
    }
    // For the lines a and b the editor must return "a\r\nb\r\n" and the run "\r\na\r\nb".
    for (const std::string& line : out.DocLines) {
      expectedDoc += line + "\r\n";
      expectedRunDoc += "\r\n" + line;
    }
    const std::string saved = d.write("run.B10", peakrun40::BatchFileText(out));

    const auto opened = peakrun40::ParseBatchFileForEditor(saved, ui);
    ASSERT_TRUE(opened.ok);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(opened.FileListText, expectedList);
    EXPECT_EQ(opened.DocText, expectedDoc);

    // The message is fetched just when the assertion fails, so at(0) does not meet an empty list
    // after a good read.
    ASSERT_TRUE(peakrun40::ReadAcuteBatchFile(s, saved, ui)) << ui.messages().at(0).text;
    // Must hold before the loop, which indexes the tables by the number of saved entries.
    ASSERT_EQ(s.Batch.BatchFileCount, static_cast<int>(out.ResidueFiles.size()));
    for (size_t i = 0; i < out.ResidueFiles.size(); ++i) {
      EXPECT_EQ(s.Batch.BatchResidueFiles[i + 1], plat::upper(out.ResidueFiles[i]));
      EXPECT_EQ(s.Batch.BatchReportNames[i + 1], out.ReportNames[i]);
    }
    EXPECT_EQ(s.Batch.Documentation, expectedRunDoc);
  }
  // Both sides are tried often.
  EXPECT_GT(accepted, 400);
  // Without a floor under both counts the test would still pass if a change to the pieces or to
  // the check left almost nothing accepted, and so nothing read back.
  EXPECT_GT(refused, 400);
}

}  // namespace
