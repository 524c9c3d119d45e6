// The show-last buttons of the analysis form without a window: the file tests with their
// messages, the chooser's proposal, screen, printer and disk with their texts, and the disk
// step of the chooser (the name check, the working folder, the overwrite question).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "testing/file_size_limit.h"
#include "testing/temp_dir.h"
#include "tolv10/core/runsetup/show_last.h"
#include "tolv10/tests/agm_testing.h"

namespace tolv10 {
namespace {

using plat::Answer;
using plat::Icon;

// The analysis form as the buttons see it: the chooser answers with a destination (and,
// for the disk, runs the disk step on a typed name).
struct FakeShowLast : ShowLastServices {
  // Both references must outlive this object; the fixture below sees to that by declaring the
  // state and the Ui before it.
  TolvState& s;
  plat::Ui& ui;
  // The choice to answer with: 0 for a cancelled chooser, 1 for the screen, 2 for the printer and
  // 3 for a disk file.
  int destination = 0;
  std::string typed;  // the disk name typed into the chooser
  // The calls in the order they came, because the tests check the order of the steps as well as
  // their outcome.
  std::vector<std::string> log;
  std::string proposed, caption, prompt;
  bool diskFile = true;
  FakeShowLast(TolvState& state, plat::Ui& u) : s(state), ui(u) {}

  void chooseOutput(common::OutputChoice& c, const std::string& cap, const std::string& pr,
                    const std::string& extension) override {
    // The proposal has to be noted before the disk step, which overwrites the same field with the
    // name it accepts or leaves in the box.
    proposed = c.DiskFileName;
    diskFile = !extension.empty();
    caption = cap;
    prompt = pr;
    log.push_back("chooser");
    if (destination == 3) {
      // A refused name leaves the destination as the caller passed it, so nothing is copied. The
      // real check runs here, and the tests therefore cover the chooser and the button together.
      if (CheckReportDiskName(c, typed, s.setup.g_WorkingFolder, "Tolvane-VEZE", ui, extension))
        c.ReportDestination = 3;
      return;
    }
    c.ReportDestination = destination;
  }
  void screendisplay(const std::string& path, const std::string& cap) override {
    // The file is read at the moment of the call, so the log proves that it already had its
    // content when the viewer opened. Reports filled by writeReport show up as "rrrr".
    log.push_back("screen " + plat::testing::TempDir::readPath(path).substr(0, 4) + " " + cap);
  }
  void setPrinterMessageVisible(bool visible) override { log.push_back(visible ? "label on" : "label off"); }
};

// The program folder holds the temporary reports and the working folder receives the copies.
// Keeping them apart lets a test see which of the two a path was built from.
struct ShowLastTest : ::testing::Test {
  plat::testing::TempFolder program{"showlast"};
  plat::testing::TempFolder work{"showlastwork"};
  TolvState s;
  plat::ScriptedUi ui;
  // Members are built in the order of their declaration, so this one must stay below s and ui,
  // which it refers to.
  FakeShowLast svc{s, ui};
  void SetUp() override {
    s.g_ProgramFolder = program.path();
    s.setup.g_WorkingFolder = work.folder();
  }
  // The content plays no part in the tests of the file; its length does, since a report shorter
  // than 100 bytes counts as not completed.
  void writeReport(const std::string& file, std::size_t bytes) { program.write(file, std::string(bytes, 'r')); }
  // A print with the printer label shown around it, in font (8 points), confirmed by text.
  void expectPrinted(const std::string& text, const std::string& font) {
    // The exact comparison also proves that nothing was sent to the screen. The log must have been
    // cleared before the print, and the Ui must hold no earlier message, or the counts here are
    // off.
    EXPECT_EQ(svc.log, (std::vector<std::string>{"chooser", "label on", "label off"}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, text);
    EXPECT_EQ(ui.messages()[0].title, "Tolvane");
    EXPECT_EQ(ui.messages()[0].icon, Icon::Information);
    const plat::UiCall* printed = nullptr;
    // Calls of other kinds are in the same list, the confirmation among them, so the print is
    // picked out by its kind.
    for (const plat::UiCall& c : ui.calls())
      if (c.kind == plat::UiCall::Kind::Print) printed = &c;
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->printJob.fontName, font);
    EXPECT_EQ(printed->printJob.fontSize, 8);
  }
};

// What one button is expected to say and do. The same icon serves the message for a missing file
// and the one for a file that is too short. An empty shortTitle means that the button does not
// test the length.
struct KindCase {
  ShowLast button;
  const char* file;
  const char* missingTitle;
  const char* missingText;
  const char* shortTitle;  // "" : existence only
  const char* shortText;
  Icon icon;
  const char* caption;
  const char* prompt;
  const char* viewerCaption;
  const char* printed;
  const char* saved;
  const char* extension;
};

// The texts are the program's own and differ in small ways from button to button, so each is
// written out in full. The CEC records are the one kind without a length test, and Zenithcalc the
// one whose messages carry the information icon.
const std::vector<KindCase> kKindCases = {
    {ShowLast::Report, "tolvrept.tmp", "Sorry", "No file available to show.", "Last Tolvane Analysis",
     "The last Tolvane analysis was not completed. There is no report.", Icon::None, "Send last Tolvane analysis to:",
     "Enter Tolvane report filename (*.TXT); then press Enter or double click to continue.",
     "Last Tolvane Exposure Analysis generated", "Tolvane Report sent to Printer", "Tolvane Report saved as file ",
     ".TXT"},
    {ShowLast::Plot, "PlotFile.tmp", "Sorry", "No plot file available to show.", "Display Last Plot File",
     "The last Tolvane analysis was not completed. There is no Plot File to display.", Icon::None,
     "Send last Plot File to:", "Enter Plot File filename (*.PLT); then press Enter or double click to continue.",
     "Last plot file generated", "Plot File sent to Printer", "Plot File saved as file ", ".PLT"},
    {ShowLast::RdfSummary, "RDFSum.tmp", "Sorry", "No RDF summary file available to show.", "Last RDF Summary",
     "The last RDF summary was not completed. There is no report to display.", Icon::None,
     "Send last RDF Summary File to:",
     "Enter RDF Summary filename (*.RFS); then press Enter or double click to continue.",
     "Last RDF summary file generated", "RDF Summary File sent to Printer", "RDF Summary File saved as file ", ".RFS"},
    {ShowLast::CecReport, "CECRept.tmp", "Last CEC Report", "No file available to show.", "Display Last CEC Report",
     "The last CEC analysis was not completed. There is no CEC report to display.", Icon::None,
     "Send last CEC report to:", "Enter CEC report filename (*.TXT); then press Enter or double click to continue.",
     "Last CEC Report generated", "CEC Report sent to Printer", "CEC Report saved as file ", ".TXT"},
    {ShowLast::CecRecords, "PIDRec2.tmp", "Sorry", "No CEC records file available to show.", "", "", Icon::None,
     "Send last CEC Records File to:",
     "Enter CEC Records filename (*.CRC); then press Enter or double click to continue.",
     "Last CEC Records File generated", "CEC Records File sent to Printer", "CEC Records File saved as file ",
     ".CRC"},
    {ShowLast::Zenithcalc, "Zenithcalc.tmp", "Last Zenithcalc Report",
     "No last Zenithcalc report is available to display.", "Last Zenithcalc Report",
     "The last Zenithcalc report was not completed. There is no report to display.", Icon::Information,
     "Send last Zenithcalc report to:",
     "Enter Last Zenithcalc report filename (*.TXT); then press Enter or double click to continue.",
     "Last Zenithcalc Report", "Last Zenithcalc Report sent to Printer", "Last Zenithcalc Report saved as file ",
     ".TXT"},
};

// Each button: missing, 99 bytes, 100 bytes, then screen, printer (in the report font)
// and disk.
TEST_F(ShowLastTest, EachButtonTestsItsFileAndSendsItWhereChosen) {
  s.g_ReportFont = "Lucida Console";
  for (const KindCase& k : kKindCases) {
    SCOPED_TRACE(k.file);
    // The state, the Ui and the fake are shared by all the passes of this loop, so what the
    // previous button left has to be cleared. The file is removed as well, to begin from the
    // missing case.
    ui.clearCalls();
    svc.log.clear();
    svc.destination = 0;
    program.remove(k.file);
    ShowLastReport(k.button, s, svc, ui);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, k.missingTitle);
    EXPECT_EQ(ui.messages()[0].text, k.missingText);
    EXPECT_EQ(ui.messages()[0].icon, k.icon);
    EXPECT_TRUE(svc.log.empty());

    ui.clearCalls();
    writeReport(k.file, 99);
    ShowLastReport(k.button, s, svc, ui);
    // Tests the first character, so an empty string means that existence is enough. For such a
    // button 99 bytes lead to the chooser, while the others must stop with their message before it
    // opens.
    if (*k.shortTitle) {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].title, k.shortTitle);
      EXPECT_EQ(ui.messages()[0].text, k.shortText);
      EXPECT_EQ(ui.messages()[0].icon, k.icon);
      EXPECT_TRUE(svc.log.empty());
    } else {
      EXPECT_TRUE(ui.messages().empty());  // existence only: offered
      EXPECT_EQ(svc.log, std::vector<std::string>{"chooser"});
    }

    // 100 bytes: offered; the chooser cancelled does nothing.
    svc.log.clear();
    ui.clearCalls();
    writeReport(k.file, 100);
    svc.destination = 0;
    ShowLastReport(k.button, s, svc, ui);
    EXPECT_EQ(svc.log, std::vector<std::string>{"chooser"});
    EXPECT_EQ(svc.caption, k.caption);
    EXPECT_EQ(svc.prompt, k.prompt);
    EXPECT_TRUE(ui.messages().empty());

    svc.log.clear();
    svc.destination = 1;
    ShowLastReport(k.button, s, svc, ui);
    EXPECT_EQ(svc.log, (std::vector<std::string>{"chooser", std::string("screen rrrr ") + k.viewerCaption}));

    svc.log.clear();
    svc.destination = 2;
    ShowLastReport(k.button, s, svc, ui);
    // The Ui was last cleared before the 100-byte step, and neither the cancelled chooser nor the
    // screen gives a message. The confirmation of the print is therefore the single message the
    // helper expects.
    expectPrinted(k.printed, "Lucida Console");

    // A name typed without a point gets the button's extension.
    ui.clearCalls();
    const std::string copy = std::string("copy") + k.extension;
    // Three of the buttons use .TXT, so copy.TXT may be there from an earlier pass. Left in place,
    // it would raise the overwrite question, for which no answer is queued.
    work.remove(copy);
    svc.destination = 3;
    svc.typed = "copy";
    ShowLastReport(k.button, s, svc, ui);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, k.saved + work.file(copy));
    EXPECT_EQ(ui.messages()[0].title, "Action completed");
    EXPECT_EQ(work.read(copy), std::string(100, 'r'));
    // The next proposal is the bare name with the next kind's extension.
    EXPECT_EQ(s.Output.DiskFileName, copy);
  }
}

// The report copied as week1.TXT: the plot button proposes week1.PLT, and the disk step takes
// the name it proposes; another kind's extension is refused.
TEST_F(ShowLastTest, TheLastDiskNameIsProposedAgainWithTheKindsExtension) {
  writeReport("tolvrept.tmp", 200);
  writeReport("PlotFile.tmp", 200);
  writeReport("RDFSum.tmp", 200);
  svc.destination = 3;
  svc.typed = "week1";
  ShowLastReport(ShowLast::Report, s, svc, ui);
  EXPECT_TRUE(work.exists("week1.TXT"));
  EXPECT_EQ(s.Output.DiskFileName, "week1.TXT");

  ui.clearCalls();
  // The proposal is typed back unchanged, as a user does who just presses Enter. It must pass the
  // name check of the new kind, which would fail if the old .TXT were still proposed.
  svc.typed = "week1.PLT";
  ShowLastReport(ShowLast::Plot, s, svc, ui);
  EXPECT_EQ(svc.proposed, "week1.PLT");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Plot File saved as file " + work.file("week1.PLT"));
  EXPECT_EQ(work.read("week1.PLT"), std::string(200, 'r'));

  ui.clearCalls();
  // The file week1.TXT is already on the disk, but the warning is the only message. The extension
  // is therefore tested before the overwrite question is asked.
  svc.typed = "week1.TXT";
  ShowLastReport(ShowLast::RdfSummary, s, svc, ui);
  EXPECT_EQ(svc.proposed, "week1.RFS");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Warning");
  EXPECT_EQ(ui.messages()[0].text, "Tolvane-VEZE Exposure Analysis file names can only have extension .RFS");

  // After the analysis saved its report, the last name is a full path: only its file name's
  // extension is replaced, whatever points its folders hold.
  s.Output.DiskFileName = "/home/j.smith/study v1.2/week1.TXT";
  svc.destination = 0;
  ShowLastReport(ShowLast::Plot, s, svc, ui);
  EXPECT_EQ(svc.proposed, "/home/j.smith/study v1.2/week1.PLT");
}

// One name typed into the disk step, with the state of the box afterwards. On a refusal the box
// keeps what the user can go on editing, and title and text are compared only where a message is
// due.
struct DiskCase {
  const char* typed;
  bool accepted;
  const char* boxAfter;  // "<work>" stands for the working folder
  const char* title;     // the one message ("" none)
  const char* text;
  // Rows that leave this out test the report's own extension.
  const char* extension = ".TXT";  // the report's
};

TEST_F(ShowLastTest, TheDiskNameCheck) {
  // The rules behind the rows: a name without a point gets the extension, and letter case is
  // ignored but kept as typed. The extension runs from the first point, so my.report.txt is
  // refused. A name with a folder is refused too, but its last part stays in the box, ready to be
  // accepted at the next try. Blanks empty the box without a message.
  const std::vector<DiskCase> cases = {
      {"week1", true, "<work>week1.TXT", "", ""},
      {"week1.txt", true, "<work>week1.txt", "", ""},
      {"week1.PLT", false, "week1.PLT", "Warning",
       "Tolvane-VEZE Exposure Analysis file names can only have extension .TXT"},
      {"week1.CRC", false, "week1.CRC", "Warning",
       "Tolvane-VEZE Exposure Analysis file names can only have extension .TXT"},
      {"my.report.txt", false, "my.report.txt", "Warning",
       "Tolvane-VEZE Exposure Analysis file names can only have extension .TXT"},
      {"C:\\x.txt", false, "x.txt", "Filename Error",
       "Do not include path with filename. This file will be saved to path <work>"},
      {"d:\\reports\\old\\x.txt", false, "x.txt", "Filename Error",
       "Do not include path with filename. This file will be saved to path <work>"},
      {"reports/x.txt", false, "x.txt", "Filename Error",
       "Do not include path with filename. This file will be saved to path <work>"},
      {"   ", false, "", "", ""},
      {"week1", true, "<work>week1.PLT", "", "", ".PLT"},
      {"week1.plt", true, "<work>week1.plt", "", "", ".PLT"},
      {"week1.TXT", false, "week1.TXT", "Warning",
       "Tolvane-VEZE Exposure Analysis file names can only have extension .CRC", ".CRC"},
  };
  const auto expand = [&](std::string t) {
    const std::size_t at = t.find("<work>");
    // The 6 is the length of the mark "<work>". No row holds it more than once, so one replacement
    // is enough.
    if (at != std::string::npos) t.replace(at, 6, work.folder());
    return t;
  };
  for (const DiskCase& c : cases) {
    SCOPED_TRACE(c.typed);
    ui.clearCalls();
    // A new choice for each row, so that no box content from the row before can satisfy the
    // expectation.
    common::OutputChoice choice;
    EXPECT_EQ(CheckReportDiskName(choice, c.typed, s.setup.g_WorkingFolder, "Tolvane-VEZE", ui, c.extension),
              c.accepted);
    EXPECT_EQ(choice.DiskFileName, expand(c.boxAfter));
    if (*c.title) {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].title, c.title);
      EXPECT_EQ(ui.messages()[0].text, expand(c.text));
      EXPECT_EQ(ui.messages()[0].icon, Icon::Information);
    } else {
      EXPECT_TRUE(ui.messages().empty());
    }
  }
}

// No to the overwrite question empties the box and keeps the chooser; Cancel of the chooser
// then writes nothing.  Yes takes the name.
TEST_F(ShowLastTest, TheOverwriteQuestion) {
  // The content "keep" is there to show later that the file was not overwritten. The extension
  // argument is left out in the calls below, and the name "old" is completed with .TXT.
  work.write("old.TXT", "keep");
  common::OutputChoice choice;
  ui.answerMessage(Answer::No);
  EXPECT_FALSE(CheckReportDiskName(choice, "old", s.setup.g_WorkingFolder, "Tolvane-VEZE", ui));
  EXPECT_EQ(choice.DiskFileName, "");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Warning");
  EXPECT_EQ(ui.messages()[0].text, "File " + work.file("old.TXT") + " already exists. Write over?");
  EXPECT_EQ(ui.messages()[0].buttons, plat::Buttons::YesNo);
  EXPECT_EQ(ui.messages()[0].icon, Icon::Question);

  writeReport("tolvrept.tmp", 150);
  // The refused name has been emptied from the box, and a cancelled chooser returns no
  // destination, so the button has nothing to write to.
  svc.destination = 0;
  ShowLastReport(ShowLast::Report, s, svc, ui);
  EXPECT_EQ(work.read("old.TXT"), "keep");

  ui.answerMessage(Answer::Yes);
  // The name is taken as typed, in small letters, although the file on the disk is old.TXT.
  EXPECT_TRUE(CheckReportDiskName(choice, "old.txt", s.setup.g_WorkingFolder, "Tolvane-VEZE", ui));
  EXPECT_EQ(choice.DiskFileName, work.file("old.txt"));
}

// The working folder is passed by reference and filled in by the check, so the state keeps it for
// later calls. The current folder belongs to the whole process, which is why the test sets it to a
// folder of its own before it asks.
TEST_F(ShowLastTest, AnEmptyWorkingFolderBecomesTheCurrentFolder) {
  plat::testing::TempFolder here{"showlastcwd"};
  ASSERT_TRUE(plat::setCurrentFolder(here.path()));
  s.setup.g_WorkingFolder.clear();
  common::OutputChoice choice;
  EXPECT_TRUE(CheckReportDiskName(choice, "a", s.setup.g_WorkingFolder, "Tolvane-VEZE", ui));
  EXPECT_EQ(s.setup.g_WorkingFolder, here.folder());
  EXPECT_EQ(choice.DiskFileName, here.file("a.TXT"));
}

// The chooser's disk step asks for the name with the proposal preset; a cancelled input
// changes nothing.
TEST_F(ShowLastTest, TheDiskStepAsksForTheName) {
  common::OutputChoice choice;
  choice.DiskFileName = "week1.PLT";
  // The second argument marks the input as cancelled, which is different from an empty text that
  // was confirmed. The single call counted below is the input itself, so a cancel brings no
  // message either.
  ui.answerInput("", true);
  EXPECT_FALSE(ReportDiskFileStep(choice, "Send last Plot File to:", "Enter ...", s.setup.g_WorkingFolder,
                                  "Tolvane-VEZE", ui));
  EXPECT_EQ(choice.DiskFileName, "week1.PLT");
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.calls()[0].inputSpec.defaultText, "week1.PLT");
  EXPECT_EQ(ui.calls()[0].inputSpec.title, "Send last Plot File to:");
  EXPECT_TRUE(ui.calls()[0].inputSpec.path);
  // A confirmed name goes through the same check as a typed one in the chooser: week2 gets .TXT
  // and the working folder in front, and replaces the proposal.
  ui.answerInput("week2");
  EXPECT_TRUE(ReportDiskFileStep(choice, "c", "p", s.setup.g_WorkingFolder, "Tolvane-VEZE", ui));
  EXPECT_EQ(choice.DiskFileName, work.file("week2.TXT"));
}

// A proposal is cut at the first point of the file name, so my.report.txt gives my.CRC and not
// my.report.CRC, in step with the name check. Without a point there is nothing to replace and the
// name stays as it is, even when a folder in front of it holds one. The bare name starts after the
// last backslash, slash or colon.
TEST_F(ShowLastTest, NamesProposedAndStripped) {
  EXPECT_EQ(ProposedReportName("week1.TXT", ".PLT"), "week1.PLT");
  EXPECT_EQ(ProposedReportName("my.report.txt", ".CRC"), "my.CRC");
  EXPECT_EQ(ProposedReportName("week1", ".PLT"), "week1");
  EXPECT_EQ(ProposedReportName("", ".PLT"), "");
  EXPECT_EQ(ProposedReportName("/home/j.smith/week1", ".PLT"), "/home/j.smith/week1");
  EXPECT_EQ(BareReportName("C:\\a\\b\\week1.TXT"), "week1.TXT");
  EXPECT_EQ(BareReportName("/home/u/work/week1.TXT"), "week1.TXT");
  EXPECT_EQ(BareReportName("c:week1.TXT"), "week1.TXT");
  EXPECT_EQ(BareReportName("week1.TXT"), "week1.TXT");
}

// A failed print is reported once, never confirmed: the program's message where the
// printer refused the job, none more where a PDF could not be saved (the Ui said why); a
// failed copy names the temporary file that holds the report and why.  The label goes
// before any box shows.
TEST_F(ShowLastTest, FailedPrintsAndCopiesSaySo) {
  // With 120 bytes the report passes the length test, so the failure can come only from the
  // printing.
  writeReport("CECRept.tmp", 120);
  ui.setPrintResult(false);
  svc.destination = 2;
  // Puts the boxes into the same log as the label, which makes their order visible. The label has
  // to be hidden first, or it would still announce a print behind the box that says it failed.
  ui.onMessage = [&](const plat::UiCall& c) { svc.log.push_back("box: " + c.text); };
  ShowLastReport(ShowLast::CecReport, s, svc, ui);
  ASSERT_EQ(ui.messages().size(), 1u);
  const std::string refused = "The CEC Report could not be printed. It is kept in " + program.file("CECRept.tmp") + ".";
  EXPECT_EQ(ui.messages()[0].text, refused);
  EXPECT_EQ(ui.messages()[0].icon, Icon::Exclamation);
  ASSERT_GE(svc.log.size(), 2u);
  EXPECT_EQ(svc.log[svc.log.size() - 2], "label off");
  EXPECT_EQ(svc.log.back(), "box: " + refused);

  // A job saved as a PDF gets no confirmation, since nothing went to the printer, and for a PDF
  // that was not saved a second message would repeat the first. In both cases the label must still
  // be hidden.
  for (plat::PrintOutcome outcome : {plat::PrintOutcome::SavedAsPdf, plat::PrintOutcome::PdfNotSaved}) {
    ui.clearCalls();
    svc.log.clear();
    ui.setPrintResult(outcome);
    ShowLastReport(ShowLast::CecReport, s, svc, ui);
    EXPECT_TRUE(ui.messages().empty()) << static_cast<int>(outcome);
    EXPECT_EQ(svc.log.back(), "label off");
  }
  ui.onMessage = nullptr;

  ui.clearCalls();
  // The successful copy gives the first message and the failed one the second, so the text checked
  // below is at index 1. The failure names both paths and adds the reason, here a folder that is
  // missing.
  ASSERT_TRUE(CopyReportAndConfirm(program.file("CECRept.tmp"), work.file("ok.TXT"), "CEC Report",
                                   "CEC Report saved as file ", ui));
  EXPECT_FALSE(CopyReportAndConfirm(program.file("CECRept.tmp"), work.file("no/such/folder/x.TXT"), "CEC Report",
                                    "CEC Report saved as file ", ui));
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].text, "The CEC Report could not be saved as " + work.file("no/such/folder/x.TXT") +
                                       ". It is kept in " + program.file("CECRept.tmp") + ".\r\nThe folder " +
                                       work.file("no/such/folder") + " does not exist.");
  EXPECT_EQ(ui.messages()[1].icon, Icon::Exclamation);
}

// Show AGM file: nothing for an empty name or a name of no file; otherwise the chooser
// without its disk file, then the listing on screen or on the printer in the report font.
TEST_F(ShowLastTest, ShowAgmFileListsTheListOnScreenOrPrinter) {
  work.write("list.AGM", testing::agmText({{"LAWN.AGX", ""}, {"FEED.AGX", "1"}}));
  s.g_ReportFont = "Lucida Console";
  // An empty name, a blank one and the name of no file all end before the chooser opens, and
  // silently.
  for (const std::string& box : std::vector<std::string>{"", "  ", work.file("none.AGM")}) {
    ShowAgmFileListing(box, s, svc, ui);
    EXPECT_TRUE(svc.log.empty()) << box;
    EXPECT_TRUE(ui.messages().empty()) << box;
  }
  svc.destination = 0;
  // The blanks around the name are trimmed, and the trimmed name is stored in the run settings
  // even though the chooser is cancelled.
  ShowAgmFileListing("  " + work.file("list.AGM") + " ", s, svc, ui);
  EXPECT_EQ(s.run.g_AgmFile, work.file("list.AGM"));
  EXPECT_EQ(svc.log, std::vector<std::string>{"chooser"});
  EXPECT_EQ(svc.caption, "Print AGM file listing to:");
  // An empty extension tells the chooser to offer no disk file.
  EXPECT_FALSE(svc.diskFile);
  // The listing is written only after a destination has been chosen, so a cancelled chooser leaves
  // no temporary file.
  EXPECT_FALSE(plat::fileExists(program.file("TempAGM.fil")));

  svc.log.clear();
  svc.destination = 1;
  ShowAgmFileListing(work.file("list.AGM"), s, svc, ui);
  EXPECT_EQ(svc.log, (std::vector<std::string>{"chooser", "screen " + program.read("TempAGM.fil").substr(0, 4) +
                                                               " Current AGM file listing"}));
  EXPECT_NE(program.read("TempAGM.fil").find(" Total number of AGX files in this AGM file = 2 "), std::string::npos);
  EXPECT_TRUE(ui.messages().empty());

  svc.log.clear();
  svc.destination = 2;
  ShowAgmFileListing(work.file("list.AGM"), s, svc, ui);
  expectPrinted("AGM Listing sent to Printer", "Lucida Console");

  // A listing that cannot be written says why, and nothing of an earlier listing is shown
  // or printed.
  for (const int destination : {1, 2}) {
    ui.clearCalls();
    svc.log.clear();
    svc.destination = destination;
    {
      // The limit ends with this block, before the expectations are evaluated. It is lower than
      // the length of the listing, so the write fails partway.
      plat::testing::FileSizeLimit full(100);
      ShowAgmFileListing(work.file("list.AGM"), s, svc, ui);
    }
    EXPECT_EQ(svc.log, std::vector<std::string>{"chooser"});
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].text, "The listing of the AGM file " + work.file("list.AGM") + " cannot be written to " +
                                      program.file("TempAGM.fil") +
                                      ".\r\nThe file is larger than the system lets a file grow.");
    EXPECT_EQ(ui.calls()[0].title, "Tolvane");
  }
}

}  // namespace
}  // namespace tolv10
