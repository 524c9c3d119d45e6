// The window's designation logic: start-up, file selection, report destination, report
// file name and help.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "testing/generated_suite.h"
#include "testing/temp_dir.h"
#include "testing/text_edits.h"
#include "scriber10/core/designation.h"

namespace scriber10 {
namespace {

using plat::Answer;
using plat::Icon;

// Runs the designation functions on a new folder with a scripted interface: answers are queued
// before a call, and the messages and dialogs are read back after it. TearDown puts the current
// folder back, so that a test leaves the process where it found it and the temporary folder is not
// the current one when it is removed.
class Designation : public ::testing::Test {
 protected:
  Designation() {
    s.StartFolder = dir.path();
    s.DefaultPath = dir.path() + "/";
  }
  void TearDown() override { plat::setCurrentFolder(oldFolder); }
  // Taken while the fixture is built, before a test body can change the folder.
  std::string oldFolder = plat::currentFolder();
  plat::testing::TempDir dir{"scriber10"};
  ScriberState s;
  plat::ScriptedUi ui;
};

TEST_F(Designation, StartUpReadsTheSetUpFile) {
  // The folder is still empty: with neither set-up file there, start-up fails after one message.
  EXPECT_FALSE(StartUp(s, ui, dir.path()));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text,
            "Can't find either SetUpTolv.txt(with Tolvane) or SetUpDrevNH.txt (with DREV-VEZE). Can't continue.");
  EXPECT_EQ(ui.lastMessage()->title, "Sorry!");

  dir.write("SetupTolv.txt", "\"C:\\TOLV\\WORK\\\",2\r\n");
  ui.clearCalls();
  // Only the Tolvane file is there, so its first field gives the default path.
  ASSERT_TRUE(StartUp(s, ui, dir.path()));
  EXPECT_EQ(s.DefaultPath, "C:\\TOLV\\WORK\\");
  dir.write("SetupDREVNH.txt", "\"C:\\DREV\\\",\"x\"\r\n");
  // With both files present the DREV one wins, though the other still names a folder.
  ASSERT_TRUE(StartUp(s, ui, dir.path()));
  EXPECT_EQ(s.DefaultPath, "C:\\DREV\\");
  dir.write("SetupDREVNH.txt", "\"\",\"x\"\r\n");
  ASSERT_TRUE(StartUp(s, ui, dir.path()));
  EXPECT_EQ(s.DefaultPath, dir.path() + "/");
  EXPECT_EQ(s.StartFolder, dir.path());
  // Start-up also sets what the window opens with: a single RDF file, reported on the screen.
  EXPECT_EQ(s.VersionText, "10.00");
  EXPECT_EQ(s.FileTypeCode, kSingleRdf);
  EXPECT_EQ(s.DistributionKind, "RDF");
  EXPECT_EQ(s.ReportDestination, kToScreen);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(mainCaption(), "Scriber Residue Distribution File Documentation Utility, Version 10.00");

  // Saved as UTF-16 ("Unicode"), with its mark or without, or holding a NUL byte: refused,
  // naming it, with the runs' advice, instead of a first folder of bytes.  The aggregate
  // program's set-up file alike, when it is the one read.
  const std::string dietary = "\"C:\\DREV\\\",\"x\"\r\n";
  const std::string aggregate = "\"C:\\TOLV\\WORK\\\",2\r\n";
  const std::string utf16 = " is saved as UTF-16 (Unicode) text, not as plain text (ANSI).";
  const std::string nul = " holds NUL bytes (the first on line 1), not plain text (ANSI).";
  const std::string drevAdvice = " Run DREVVEZE and use File|Setup feature to save this file again. Can't continue.";
  const std::string tolvAdvice = " Run TOLV10 and use File|Set Up to save this file again. Can't continue.";
  const struct {
    const char* name;
    std::string bytes;
    std::string reason, advice;
  } cases[] = {
      {"SetupDREVNH.txt", plat::testing::asUtf16(dietary), utf16, drevAdvice},
      {"SetupDREVNH.txt", plat::testing::asUtf16WithoutMark(dietary), utf16, drevAdvice},
      {"SetupDREVNH.txt", plat::testing::asUtf16WithoutMark(dietary, true), utf16, drevAdvice},
      {"SetupDREVNH.txt", std::string(dietary).insert(3, 1, '\0'), nul, drevAdvice},
      {"SetupTolv.txt", plat::testing::asUtf16(aggregate), utf16, tolvAdvice},
      {"SetupTolv.txt", plat::testing::asUtf16WithoutMark(aggregate, true), utf16, tolvAdvice},
      {"SetupTolv.txt", std::string(aggregate).insert(3, 1, '\0'), nul, tolvAdvice},
  };
  // Each case starts with a good Tolvane file and no DREV file, then writes the damaged one. A
  // damaged DREV file is thus refused although a good Tolvane file lies beside it, and the Tolvane
  // cases need the DREV file gone, since it would be read first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + c.reason);
    std::filesystem::remove(dir / "SetupDREVNH.txt");
    dir.write("SetupTolv.txt", aggregate);
    const std::string setup = dir.write(c.name, c.bytes);
    // Cleared so that the last check of the loop can show that a refusal sets no path.
    s.DefaultPath.clear();
    ui.clearCalls();
    EXPECT_FALSE(StartUp(s, ui, dir.path()));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->text, "File " + setup + c.reason + c.advice);
    EXPECT_EQ(ui.lastMessage()->title, "Sorry!");
    EXPECT_EQ(s.DefaultPath, "");
  }
}

// The older launcher starts the documenter in the older build's folders: it starts there,
// its dialogs opening in the residue folder of that data set.
TEST(DocumenterStart, InEveryShippedOlderFolder) {
  for (int database : {0, 1, 2}) {
    SCOPED_TRACE(database);
    sampledata::Options o = plat::testing::suiteOptions(database, 5);
    // Has to be set before the suite is built, as its constructor takes the options.
    o.olderBuild = true;
    plat::testing::GeneratedSuite suite(o, "older");
    ASSERT_TRUE(suite.ok) << suite.error;
    ScriberState s;
    plat::ScriptedUi ui;
    ASSERT_TRUE(StartUp(s, ui, suite.path())) << (ui.lastMessage() ? ui.lastMessage()->text : std::string());
    // The expected folder comes from the generator's own summary, so one check holds for the three
    // data sets.
    EXPECT_EQ(s.DefaultPath, suite.summary.residueFolder);
  }
}

struct Split {
  std::string path, folder, name, extension;
};

// The folder as the disk spells it; name and extension from the file name only.
TEST(SplitFileName, FolderNameAndExtension) {
  // The name ends at its first point, so a.b.c gives a and b.c. The folder keeps its closing
  // separator, be it a slash, a backslash or the colon of c:, so folder and name can be joined
  // again as they are. A point at the end gives an empty extension, the same as no point at all.
  const Split cases[] = {
      {"c:\\data\\a.rdf", "c:\\data\\", "a", "rdf"},
      {"/tmp/Work/a.b.c", "/tmp/Work/", "a", "b.c"},
      {"/home/j.smith/study v1.2/Res", "/home/j.smith/study v1.2/", "Res", ""},
      {"c:a.rdf", "c:", "a", "rdf"},
      {"bare", "", "bare", ""},
      {"x.", "", "x", ""},
  };
  for (const Split& c : cases) {
    std::string folder, name, extension;
    SplitFileName(c.path, folder, name, extension);
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(extension, c.extension) << c.path;
  }
}

TEST_F(Designation, ReportDestination) {
  // For the printer the report goes to a fixed file name, and the empty name shown is no obstacle.
  EXPECT_TRUE(CheckReportDestination(s, kToPrinter, "", ui));
  EXPECT_EQ(s.ReportFileName, "temprdf.fil");
  EXPECT_EQ(s.ReportDestination, kToPrinter);
  EXPECT_TRUE(CheckReportDestination(s, kToScreen, "x", ui));
  EXPECT_EQ(s.ReportDestination, kToScreen);

  // The point looked for is the file name's: a folder such as "j.smith" holds points.
  std::filesystem::create_directory(dir / "j.smith");
  // .TXT is added where the file name has no extension, and a point at its end is not doubled: X.
  // becomes X.TXT. Names with an extension stay as typed, a.b.c included.
  const struct {
    std::string shown, name;
  } names[] = {{"X.", "X.TXT"}, {"X", "X.TXT"}, {"a.b", "a.b"}, {"a.b.c", "a.b.c"}, {"j.smith/r", "j.smith/r.TXT"},
               {"j.smith/r.", "j.smith/r.TXT"}};
  for (const auto& n : names) {
    EXPECT_TRUE(CheckReportDestination(s, kToDiskFile, dir / n.shown, ui)) << n.shown;
    EXPECT_EQ(s.ReportFileName, dir / n.name);
    EXPECT_EQ(s.ReportDestination, kToDiskFile);
  }
  EXPECT_TRUE(ui.messages().empty());

  // The argument is optional, as the calls above show. It comes back true where the name itself
  // has to be corrected.
  bool focus = false;
  EXPECT_FALSE(CheckReportDestination(s, kToDiskFile, "  ", ui, &focus));
  EXPECT_TRUE(focus);
  EXPECT_EQ(ui.lastMessage()->text, "You must enter a valid filename for saving this file.");
  EXPECT_EQ(ui.lastMessage()->title, "Warning");
  EXPECT_EQ(ui.lastMessage()->icon, Icon::Exclamation);

  const std::string existing = dir.write("old.txt", "x");
  // The answer is queued before the call that asks for it. No refuses the destination; Yes accepts
  // the existing file.
  ui.answerMessage(Answer::No);
  EXPECT_FALSE(CheckReportDestination(s, kToDiskFile, existing, ui));
  EXPECT_EQ(ui.lastMessage()->text, "File " + existing + " already exists. Write over?");
  EXPECT_EQ(ui.lastMessage()->buttons, plat::Buttons::YesNo);
  ui.answerMessage(Answer::Yes);
  EXPECT_TRUE(CheckReportDestination(s, kToDiskFile, existing, ui));

  // A folder that does not exist is refused at this check, before a report is started.
  const std::string nowhere = dir / "no/such/r.txt";
  EXPECT_FALSE(CheckReportDestination(s, kToDiskFile, nowhere, ui, &focus));
  EXPECT_TRUE(focus);
  EXPECT_EQ(ui.lastMessage()->text, "Path is unavailable or " + nowhere +
                                        " is an invalid filename. Please check path. If this is ok then use a "
                                        "different filename.");
  EXPECT_EQ(ui.lastMessage()->title, "Scriber ");
}

TEST_F(Designation, SpecifyReportFilename) {
  const std::string existing = dir.write("old.txt", "x");
  std::string shown = "keep.txt";
  // A cancelled dialog leaves the shown name as it was.
  ui.answerFile(std::nullopt);
  specifyReportFilename(s, ui, shown);
  EXPECT_EQ(shown, "keep.txt");

  // An existing name: No opens the dialog again; Yes and Cancel keep the name.
  ui.answerFile(existing);
  ui.answerMessage(Answer::No);
  ui.answerFile(dir / "new.txt");
  specifyReportFilename(s, ui, shown);
  EXPECT_EQ(shown, dir / "new.txt");
  EXPECT_EQ(ui.messages()[0].text, "Report file " + existing + " already exists. Write over?");
  EXPECT_EQ(ui.messages()[0].title, "Report filename specification");
  // Both answers end the call after one dialog; No is the one that leads back to it.
  for (Answer a : {Answer::Yes, Answer::Cancel}) {
    ui.answerFile(existing);
    ui.answerMessage(a);
    specifyReportFilename(s, ui, shown);
    EXPECT_EQ(shown, existing);
  }
  // Together the two checks make the number of dialogs exact: an answer left over means one too
  // few, an unexpected call one too many.
  EXPECT_TRUE(ui.allAnswersUsed());
  EXPECT_EQ(ui.unexpectedCalls(), 0);
}

// Gives the latest file dialog, passing over the messages recorded between, or null when there was
// none; the callers use the result untested, so a dialog must have been shown. The pointer leads
// into the recorded calls, so it is fetched anew after each step.
const plat::UiCall* lastDialog(const plat::ScriptedUi& ui) {
  const plat::UiCall* d = nullptr;
  for (const auto& c : ui.calls())
    if (c.kind == plat::UiCall::Kind::OpenFile) d = &c;
  return d;
}

TEST_F(Designation, SelectionRemembersItsKindOfFile) {
  const std::string r10 = dir.write("sub/Res.R10", "x");
  chooseFileType(s, kRdfInR10);
  std::string chosen;
  ui.answerFile(r10);
  // The accepted file's folder becomes DefaultPath, while this dialog itself still opened in the
  // folder set before.
  ASSERT_EQ(selectFile(s, ui, chosen), Selection::Designated);
  EXPECT_EQ(chosen, r10);
  EXPECT_EQ(s.DefaultPath, dir.path() + "/sub/");
  EXPECT_EQ(lastDialog(ui)->dialog.title, "Open R10 file");
  EXPECT_EQ(lastDialog(ui)->dialog.filter, "Residue files (*.R10)|*.r10");
  // The "?" makes the comparison fail if the folder can't be resolved, instead of reading an empty
  // result.
  EXPECT_EQ(lastDialog(ui)->dialog.initialFolder, plat::resolveExisting(dir.path() + "/").value_or("?"));

  // Again: pre-filled, in the chosen file's folder.
  ui.answerFile(std::nullopt);
  EXPECT_EQ(selectFile(s, ui, chosen), Selection::Cancelled);
  EXPECT_EQ(lastDialog(ui)->dialog.fileName, r10);
  EXPECT_EQ(lastDialog(ui)->dialog.initialFolder, plat::resolveExisting(s.DefaultPath).value_or("?"));

  // Another kind: empty.
  chooseFileType(s, kCdfInAgx);
  ui.answerFile(std::nullopt);
  selectFile(s, ui, chosen);
  EXPECT_EQ(lastDialog(ui)->dialog.fileName, "");
  EXPECT_EQ(lastDialog(ui)->dialog.title, "Open AGX file");
  // The current folder is the start folder after these dialogs, although the file was picked in
  // sub.
  EXPECT_EQ(plat::currentFolder(), dir.path());
}

TEST_F(Designation, MissingFileAsksAgainOrReturns) {
  const std::string rdf = dir.write("a.rdf", "1");
  const struct {
    int code;
    const char* title;
  } methods[] = {{kSingleRdf, "Path Error"}, {kRdfInRs7, "Scriber Error"}};
  // The two kinds share one text and differ in the title.
  for (const auto& m : methods) {
    chooseFileType(s, m.code);
    ui.clearCalls();
    std::string chosen;
    // Two rounds: OK brings the dialog back, and Cancel at the second message ends the selection
    // as Returned, a result distinct from that of a cancelled dialog.
    ui.answerFile(dir / "gone.x");
    ui.answerMessage(Answer::OK);
    ui.answerFile(dir / "gone.x");
    ui.answerMessage(Answer::Cancel);
    EXPECT_EQ(selectFile(s, ui, chosen), Selection::Returned);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, "Can't find file " + dir / "gone.x" +
                                         ". The pathname is probably incorrect. Press 'OK' to return to dialog box "
                                         "and make sure that the path name and file name are correctly matched, or "
                                         "press 'Cancel' to return to main menu.");
    EXPECT_EQ(ui.messages()[0].title, m.title);
    EXPECT_EQ(ui.messages()[0].icon, Icon::Critical);
    EXPECT_TRUE(ui.allAnswersUsed());
  }
  chooseFileType(s, kSingleRdf);
  ui.answerFile(dir / "gone.rdf");
  ui.answerMessage(Answer::OK);
  // After OK, a file that exists is accepted within the same call.
  ui.answerFile(rdf);
  std::string chosen;
  EXPECT_EQ(selectFile(s, ui, chosen), Selection::Designated);
  EXPECT_EQ(chosen, rdf);
}

// A typed name that does not exist, then Cancel: the earlier file stays designated, and the
// report and the next dialog still name it, not the typed one.
TEST_F(Designation, OnlyAnAcceptedFileReplacesTheChosenOne) {
  const std::string r10 = dir.write("a.R10", "x");
  const std::string rdf = dir.write("b.RDF", "1");
  // An R10 file is kept in SourceFileName and a single RDF file in SingleFileName, so a typed name
  // has to be kept out of both.
  for (const auto& [code, chosen] : {std::pair{kRdfInR10, r10}, std::pair{kSingleRdf, rdf}}) {
    SCOPED_TRACE(code);
    chooseFileType(s, code);
    std::string designated;
    ui.answerFile(chosen);
    ASSERT_EQ(selectFile(s, ui, designated), Selection::Designated);
    const std::string typed = dir / "typo.R10";
    ui.answerFile(typed);
    ui.answerMessage(Answer::Cancel);
    EXPECT_EQ(selectFile(s, ui, designated), Selection::Returned);
    EXPECT_EQ(designated, chosen);
    EXPECT_EQ(code == kRdfInR10 ? s.SourceFileName : s.SingleFileName, chosen);
    ui.answerFile(std::nullopt);
    selectFile(s, ui, designated);
    EXPECT_EQ(lastDialog(ui)->dialog.fileName, chosen);
  }
  // OK at the path-error question offers the typed name again.
  chooseFileType(s, kRdfInR10);
  std::string designated;
  ui.answerFile(dir / "typo.R10");
  ui.answerMessage(Answer::OK);
  ui.answerFile(std::nullopt);
  EXPECT_EQ(selectFile(s, ui, designated), Selection::Cancelled);
  // After OK, unlike after Cancel, the typed name stays in the field to be corrected, while the
  // designated file is still a.R10.
  EXPECT_EQ(lastDialog(ui)->dialog.fileName, dir / "typo.R10");
  EXPECT_EQ(s.SourceFileName, r10);
}

TEST(Help, TwoBoxes) {
  plat::ScriptedUi ui;
  showHelp(ui);
  ASSERT_EQ(ui.messages().size(), 2u);
  for (const auto& m : ui.messages()) {
    EXPECT_EQ(m.title, "Scriber Help");
    EXPECT_EQ(m.icon, Icon::Information);
  }
  const std::string first = ui.messages()[0].text;
  // Compares the whole first paragraph, up to the first line feed.
  EXPECT_EQ(first.substr(0, first.find('\n')),
            "At startup the default path is the path in the DREV or Tolvane setup file. The default path is changed "
            "in the dialog box used to select file for documentation.");
  // Paragraphs are parted by LF CR LF CR, in that order, and the text is compared character for
  // character.
  EXPECT_NE(first.find("documentation.\n\r\n\rUse the radio buttons"), std::string::npos);
  EXPECT_TRUE(first.ends_with("\n\r\n\rMore help follows..."));
  EXPECT_TRUE(ui.messages()[1].text.starts_with("Click on 'Generate Report' to parse"));
}

}  // namespace
}  // namespace scriber10
