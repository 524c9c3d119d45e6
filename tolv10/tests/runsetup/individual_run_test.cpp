// The single-individual run without a window: the outputs, the *.CLC name, the person and
// household look-ups on small look-up files, the iteration bounds, the check, run and
// report in their order, and the report to screen, printer and disk.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "testing/lock_holder.h"
#include "testing/stray_bytes.h"
#include "testing/temp_dir.h"
#include "tolv10/core/runsetup/individual_run.h"

namespace tolv10 {
namespace {

using plat::Answer;
using plat::Icon;

// Writes a number as four bytes, lowest first, as the four-byte fields of the look-up files built
// below need, whatever the byte order of the machine. le32(5004) is 0x138C and gives 8C 13 00 00.
std::string le32(int32_t v) {
  std::string b(4, '\0');
  // The cast to unsigned comes before the shift so that a negative number also yields its
  // two's-complement bytes, with no sign bits shifted in. For 5004 and i = 1 the shift by 8 leaves
  // 0x13.
  for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return b;
}

// Stands in for the services behind the run. A call adds one line to log, in the order made, so a
// test can compare a whole run with one list. The three statuses are what the check, the run and
// the report hand back; 0 lets the next step follow.
struct FakeIndividual : IndividualRunServices {
  // Referred to, not owned: the folder must outlive this object, which holds in the fixture
  // because program is declared before svc.
  plat::testing::TempFolder& program;
  int checkStatus = 0, runStatus = 0, reportStatus = 0;
  // False lets the report step return its status without writing the file, the way to reach the
  // case of nothing to show.
  bool writesReport = true;
  std::vector<std::string> log;
  explicit FakeIndividual(plat::testing::TempFolder& p) : program(p) {}

  void focus(const std::string& c) override { log.push_back("focus " + c); }
  void setText(const std::string& c, const std::string& t) override { log.push_back(c + " = " + t); }
  void CheckRunParameters(long pid, int it, int& status) override {
    log.push_back("check " + std::to_string(pid) + " " + std::to_string(it));
    status = checkStatus;
  }
  // pid, it and pop could be changed through their references, but the fake leaves them alone, so
  // the line logged holds the values as the caller handed them over.
  void RunAggregateAnalysis(long long& pid, int& it, int& pop, int& status) override {
    log.push_back("run " + std::to_string(pid) + " " + std::to_string(it) + " pop " + std::to_string(pop));
    status = runStatus;
  }
  void closeAllFiles() override { log.push_back("close"); }
  // Called in the middle of the report step, after its log line and before the file is written, so
  // that a test can look at the state of things while a run is under way. Empty unless a test sets
  // it, hence the check before the call.
  std::function<void()> onReport;
  void WriteIndividualExposureReport(int& status) override {
    log.push_back("report");
    if (onReport) onReport();
    if (writesReport) program.write(kIndividualReportFile, "Tolvane-VEZE Individual Exposure Report\r\n");
    status = reportStatus;
  }
};

// Persons 100..120 in households 5000..5020: person 100 + k lives in household 5000 + k,
// except that household 5003 is not a valid one.
struct IndividualRun : ::testing::Test {
  // Two separate folders: the look-up files and the report as first written are in program, the
  // saved copies in work, so a test can tell one from the other.
  plat::testing::TempFolder program{"indrun"};
  plat::testing::TempFolder work{"indrunwork"};
  TolvState s;
  plat::ScriptedUi ui;
  FakeIndividual svc{program};
  // Keeps its contents from one run() to the next, including the boxes a run has filled in itself.
  // A test that runs twice must set or clear again the boxes it depends on.
  IndividualRecsWindow w;
  using Log = std::vector<std::string>;

  void SetUp() override {
    s.g_ProgramFolder = program.path();
    s.setup.g_WorkingFolder = work.folder();
    s.support.g_FirstPIDNHANES = 100;
    s.support.g_LastPIDNHANES = 120;
    s.support.g_FirstHHIDNHANES = 5000;
    s.support.g_LastHHIDNHANES = 5020;
    s.support.g_Flx[3] = "persons.dat";
    s.support.g_Flx[4] = "households.dat";
    std::string persons, households;
    // Record n belongs to person n, counted from 1, so the numbers below 100 need filler records
    // with household 0. A record is 4 + 4 + 2 + 4 + 4 = 18 bytes and the file 120 * 18 = 2160. The
    // length 2 keeps the zero byte of the two-byte field; without it the literal would end there
    // and leave records of 17 bytes.
    for (int pid = 1; pid <= 120; ++pid)
      persons += le32(pid >= 100 ? 4900 + pid : 0) + le32(0) + std::string("\1\0", 2) + le32(1) + le32(40);
    // A household's record is its participant's number: 5004 holds 5004 - 4900 = 104. Household
    // 5003 holds 0 like the fillers below 5000, so it lies inside the bounds and still has no
    // participant.
    for (int hh = 1; hh <= 5020; ++hh) households += le32(hh >= 5000 && hh != 5003 ? hh - 4900 : 0);
    program.write("persons.dat", persons);
    program.write("households.dat", households);
    w.txtIteration = "7";
  }
  void run() { GetIndividualCalculations(s, w, svc, ui); }
  // The texts of the message boxes alone, in the order shown. A viewer or a print job is found in
  // ui.calls(), not here.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const plat::UiCall& c : ui.messages()) out.push_back(c.text);
    return out;
  }
};

TEST_F(IndividualRun, TheReportNameGetsTheExtensionClc) {
  const std::pair<const char*, const char*> cases[] = {
      {"report.txt", "report.CLC"},         {"report", "report.CLC"},         {"report.clc", "report.clc"},
      {"data.old\\out", "data.old\\out.CLC"}, {"data.old/out", "data.old/out.CLC"}, {"c:out", "c:out.CLC"},
      {"a.b.txt", "a.b.CLC"},               {"report.", "report.CLC"},
  };
  for (auto [typed, expected] : cases) EXPECT_EQ(IndividualReportName(typed), expected) << typed;
}

TEST_F(IndividualRun, OpeningNeedsAResidueOrAnAgmFile) {
  EXPECT_TRUE(IndividualRunAllowed("a.R10", "", ui));
  // A box holding blanks counts as empty, so here the AGM file alone opens the window; in the next
  // call nothing is left to allow it.
  EXPECT_TRUE(IndividualRunAllowed(" ", "x.AGM", ui));
  EXPECT_FALSE(IndividualRunAllowed("  ", "", ui));
  // One message after three calls also shows that the two allowed ones said nothing.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Tolvane Individual Exposure Calculations");
  EXPECT_EQ(ui.messages()[0].text,
            "You must specify a dietary residue file and/or an AGM file (list of AGX files to be evaluated) before "
            "you can examine individual exposure calculations.");
  EXPECT_EQ(IdRangeLabel(31127, 51623), " 31127 to  51623");
}

// What is refused before the check, with its message and focus.
TEST_F(IndividualRun, RefusalsBeforeTheCheck) {
  struct Case {
    const char* pid;
    const char* hhid;
    const char* iteration;
    const char* message;  // "" : none
    const char* focus;    // "" : none
  };
  // No person and no household, whether empty or 0, stops without a word. 99999999999 is beyond 32
  // bits and 1e12 is typed with an exponent; both must end at the range message and not wrap round
  // to a number within the bounds. 5003 passes the bounds but its record holds 0, so it gets
  // another message and no focus.
  const std::vector<Case> cases = {
      {"0", "0", "7", "", ""},
      {"", "", "7", "", ""},
      {"", "4999", "7", "HHID is not valid (must be between 5000 and 5020).", "txtHHID"},
      {"", "99999999999", "7", "HHID is not valid (must be between 5000 and 5020).", "txtHHID"},
      {"", "5003", "7", "This is not a valid HHID for the NHANES survey. ", ""},
      {"99", "", "7", "PID is not valid (must be between 100 and 120).", "txtPID"},
      {"-4", "", "7", "PID is not valid (must be between 100 and 120).", "txtPID"},
      {"101", "", "0", "Iteration number is not valid (must be between 1 and 5000).", "txtIteration"},
      {"101", "", "5001", "Iteration number is not valid (must be between 1 and 5000).", "txtIteration"},
      {"101", "", "1e12", "Iteration number is not valid (must be between 1 and 5000).", "txtIteration"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pid) + "/" + c.hhid + "/" + c.iteration);
    ui.clearCalls();
    svc.log.clear();
    w.txtPID = c.pid;
    w.txtHHID = c.hhid;
    w.txtIteration = c.iteration;
    run();
    // rfind from position 0 can match at the start alone, so this asks that no line begins with
    // "check". The log as a whole is not compared, since a row with a valid person may have its
    // household box filled in before the iteration is refused.
    for (const std::string& l : svc.log) EXPECT_NE(l.rfind("check", 0), 0u) << l;
    if (*c.message) {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, c.message);
      EXPECT_EQ(ui.messages()[0].title, "Individual Exposure Computation");
      EXPECT_EQ(ui.messages()[0].icon, Icon::Information);
    } else {
      EXPECT_TRUE(ui.messages().empty());
    }
    if (*c.focus) {
      // The focus must be the last thing done, whatever the row logged before it.
      EXPECT_EQ(svc.log.back(), std::string("focus ") + c.focus);
    }
  }

  ui.clearCalls();
  // A new window, so that the last row's iteration 1e12 does not stay in its box. With the screen
  // taken away no output is left, and that must be the one message.
  w = IndividualRecsWindow{};
  w.chkScreen = 0;
  w.txtPID = "101";
  run();
  EXPECT_EQ(texts(), std::vector<std::string>{"You must check at least one output device (screen, printer, file)"});
}

TEST_F(IndividualRun, AHouseholdAloneFindsItsParticipant) {
  w.txtHHID = "5004";
  w.txtIteration = "5000";
  run();
  // Record 5004 gives participant 104, whose own record leads back to 5004, so the person box is
  // filled in and the household box is left alone. Iteration 5000 is the upper bound and still
  // passes. The files are closed before the report is written.
  EXPECT_EQ(svc.log, (Log{"txtPID = 104", "check 104 5000", "run 104 5000 pop 0", "close", "report"}));
  EXPECT_EQ(w.txtPID, "104");
  ASSERT_NE(ui.lastShownText(), nullptr);
  EXPECT_EQ(ui.lastShownText()->view.caption, "Last Individual Exposure Computation Report generated");
  EXPECT_FALSE(ui.lastShownText()->view.modal);
}

// A household look-up file giving one participant for two households (household 5007's
// record copied from 5004's): one of the two numbers would compute another household's
// participant.  Either household alone stops before the check, naming the file, the
// participant and both records; another household still runs.
TEST_F(IndividualRun, AParticipantGivenByTwoHouseholdsStopsBeforeTheCheck) {
  std::string households = program.read("households.dat");
  // Records count from 1, so that of 5007 starts at byte 4 * 5006 = 20024. Overwriting 4 bytes in
  // place keeps the length a whole number of records; otherwise the file would be refused for its
  // length and not for the repeated participant.
  households.replace(4 * (5007 - 1), 4, le32(104));
  program.write("households.dat", households);
  for (const char* hhid : {"5004", "5007"}) {
    SCOPED_TRACE(hhid);
    ui.clearCalls();
    svc.log.clear();
    // A person left in the box would take the run down the path that starts from the person, so it
    // is cleared for the search by household.
    w.txtPID = "";
    w.txtHHID = hhid;
    run();
    // An empty log means that not even the person box was filled in: the repeat is found before
    // 104 is put on the screen.
    EXPECT_TRUE(svc.log.empty());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "File " + program.file("households.dat") +
                  " gives participant 104 twice: at record 5004 and again at record 5007. A participant stands once "
                  "in the household look-up file: one of the two household numbers would compute another "
                  "household's participant. Restore the shipped household look-up file. Can't continue.");
    EXPECT_EQ(ui.messages()[0].title, "Individual Exposure Computation");
    EXPECT_EQ(ui.messages()[0].icon, Icon::Exclamation);
  }
  ui.clearCalls();
  w.txtPID = "";
  w.txtHHID = "5005";
  run();
  // The repeat concerns participant 104 alone, so 5005 still leads to 105 although the file holds
  // the two records.
  EXPECT_EQ(svc.log, (Log{"txtPID = 105", "check 105 7", "run 105 7 pop 0", "close", "report"}));
}

// A look-up file with stray bytes before its first record (every number would lead to
// another's record) or after its last (a record cut short): the participant or household
// typed stops before the check, with one message naming the file as the disk spells it, its
// length and the record length.  Nothing is written.
TEST_F(IndividualRun, ALookUpFileThatIsNotWholeRecordsStopsBeforeTheCheck) {
  struct Case {
    const char* file;
    const char* kind;
    std::size_t recordLength;
    const char* pid;
    const char* hhid;
  };
  // The kind and the record length go into the expected message. Each row fills just the box that
  // leads to its own file: a person for the records of 18 bytes, a household for those of 4.
  const Case cases[] = {{"persons.dat", "participant", 18, "104", ""}, {"households.dat", "household", 4, "", "5004"}};
  for (const Case& c : cases) {
    const std::string sound = program.read(c.file);
    for (const plat::testing::StrayBytes& stray : plat::testing::kStrayBytes) {
      SCOPED_TRACE(std::string(c.file) + ", " + stray.name);
      const std::string damaged = plat::testing::WithStrayBytes(sound, stray);
      program.write(c.file, damaged);
      // Taken after the damaged file is written, so that the comparison below shows changes made
      // by the run and not those made by the test.
      const plat::testing::FolderContents before = plat::testing::ReadFolderContents(program.path());
      ui.clearCalls();
      svc.log.clear();
      w.txtPID = c.pid;
      w.txtHHID = c.hhid;
      run();
      EXPECT_TRUE(svc.log.empty());
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, "The " + std::string(c.kind) + " look-up file " + c.file +
                                           " is damaged: it is " + std::to_string(damaged.size()) +
                                           " bytes long, not a whole number of records of " +
                                           std::to_string(c.recordLength) + " bytes. Restore the shipped " + c.kind +
                                           " look-up file.");
      EXPECT_EQ(ui.messages()[0].title, "Individual Exposure Computation");
      EXPECT_EQ(plat::testing::ChangedFiles(before, plat::testing::ReadFolderContents(program.path())), "");
    }
    // Puts the whole file back before the next row; a person file still damaged could stop the
    // household row for the wrong reason.
    program.write(c.file, sound);
  }
  ui.clearCalls();
  svc.log.clear();
  w.txtPID = "";
  w.txtHHID = "5004";
  run();
  // With both files restored the same household runs through, so the refusals above came from the
  // stray bytes.
  EXPECT_EQ(svc.log, (Log{"txtPID = 104", "check 104 7", "run 104 7 pop 0", "close", "report"}));
}

// A person whose household differs from the one typed: OK replaces the box, Cancel keeps
// it, the run goes on either way.  With no household typed, the box is filled in.
TEST_F(IndividualRun, ThePersonDecidesTheHousehold) {
  w.txtPID = "110";
  w.txtHHID = "5002";
  ui.answerMessage(Answer::OK);
  run();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Inconsistent PID identification");
  EXPECT_EQ(ui.messages()[0].text,
            "The HHID associated with this PID is not consistent with the value that you entered for HHID. This "
            "entry will be changed to its actual value on the screen unless you cancel.");
  EXPECT_EQ(ui.messages()[0].buttons, plat::Buttons::OKCancel);
  // Person 110's record names household 5010, not the 5002 typed. After OK the box is corrected
  // before the check.
  EXPECT_EQ(svc.log, (Log{"txtHHID = 5010", "check 110 7", "run 110 7 pop 0", "close", "report"}));

  svc.log.clear();
  // The run before has replaced the box with 5010, so the differing household must be typed again
  // to bring the question back.
  w.txtHHID = "5002";
  ui.answerMessage(Answer::Cancel);
  run();
  EXPECT_EQ(svc.log, (Log{"check 110 7", "run 110 7 pop 0", "close", "report"}));
  EXPECT_EQ(w.txtHHID, "5002");

  svc.log.clear();
  ui.clearCalls();
  w.txtHHID = "";
  run();
  EXPECT_EQ(svc.log.front(), "txtHHID = 5010");
  EXPECT_TRUE(ui.messages().empty());
  svc.log.clear();
  w.txtHHID = "5010";
  run();
  // The household typed now agrees with the person's record, so the box is not written and the
  // check comes first in the log.
  EXPECT_EQ(svc.log.front(), "check 110 7");
}

TEST_F(IndividualRun, AnyStatusButZeroStops) {
  w.txtPID = "101";
  w.txtHHID = "5001";
  svc.checkStatus = 1;
  run();
  // A refused check leaves nothing to close: neither the run nor the closing of the files follows.
  EXPECT_EQ(svc.log, (Log{"check 101 7"}));
  svc.log.clear();
  svc.checkStatus = 0;
  svc.runStatus = 3;
  run();
  // The files are closed even when the run fails with status 3; only the report is left out.
  EXPECT_EQ(svc.log, (Log{"check 101 7", "run 101 7 pop 0", "close"}));
  svc.runStatus = 0;
  svc.reportStatus = 1;
  run();
  // The calls were not cleared since the start, so this covers all three runs: none showed a
  // viewer or a message, though the last one did write its report file.
  EXPECT_TRUE(ui.calls().empty());
  svc.reportStatus = 0;
  svc.writesReport = false;
  // The run with report status 1 left its file behind. It has to go, or the next run could show
  // that old report in place of the message.
  program.remove(kIndividualReportFile);
  run();
  EXPECT_EQ(texts(), std::vector<std::string>{"No individual exposure file available to show."});
}

// While another run holds the program folder nothing is checked or run; the folder is held
// from the check to the report, and free again afterwards.
TEST_F(IndividualRun, NothingRunsWhileAnotherRunHoldsTheFolder) {
  w.txtPID = "101";
  w.txtHHID = "5001";
  {
    // Holds the folder until the end of this block; the run after the block needs it free.
    plat::testing::LockHolder other;
    ASSERT_TRUE(other.start(program.path()));
    run();
    EXPECT_TRUE(svc.log.empty());
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NE(texts()[0].find("running in the folder " + program.path() + "."), std::string::npos) << texts()[0];
  }
  ui.clearCalls();
  bool heldAtTheReport = false;
  // Asked from inside the report step, because a look after run() could not tell whether the
  // folder was held at that moment.
  svc.onReport = [&] { heldAtTheReport = !plat::testing::FolderFree(program.path()); };
  run();
  EXPECT_EQ(svc.log, (Log{"check 101 7", "run 101 7 pop 0", "close", "report"}));
  EXPECT_TRUE(heldAtTheReport);
  EXPECT_TRUE(plat::testing::FolderFree(program.path()));
}

// A bare name is saved in the working folder as *.CLC; a name with a folder keeps it.
TEST_F(IndividualRun, TheReportIsSavedAsAClcFile) {
  w.txtPID = "101";
  // The screen is off, so the message about the saved file is the one thing the user is shown.
  w.chkScreen = w.ShowOnScreen = 0;
  w.chkSaveFile = w.SaveToDisk = 1;
  w.txtFileName = "report.txt";
  run();
  EXPECT_EQ(w.txtFileName, "report.CLC");
  // The name is put right in the box before the check, so what the user sees is the name the file
  // will get.
  EXPECT_EQ(svc.log.front(), "txtFileName = report.CLC");
  EXPECT_EQ(texts(), std::vector<std::string>{"Individual Exposure File saved as " + work.file("report.CLC")});
  EXPECT_EQ(work.read("report.CLC"), "Tolvane-VEZE Individual Exposure Report\r\n");

  // It exists now: No (or Cancel) stops with the focus in the box; Yes writes over it.
  ui.clearCalls();
  svc.log.clear();
  ui.answerMessage(Answer::No);
  run();
  EXPECT_EQ(texts(), std::vector<std::string>{"Individual exposure file already exists under the file name " +
                                              work.file("report.CLC") + ".  Do you want to write over this file?"});
  EXPECT_EQ(ui.messages()[0].buttons, plat::Buttons::YesNoCancel);
  // The name is settled and the question asked before the check, so a No costs no computation.
  EXPECT_EQ(svc.log, (Log{"txtFileName = report.CLC", "focus txtFileName"}));
  ui.answerMessage(Answer::Yes);
  run();
  // The log still holds the lines of the refused run; its last line is enough to show that this
  // one got as far as the report.
  EXPECT_EQ(svc.log.back(), "report");

  ui.clearCalls();
  w.txtFileName = work.folder() + "sub.d/out";
  // Writing a file creates the folder sub.d, which the copy needs. The point in its name must not
  // be taken for an extension: out becomes out.CLC.
  work.write("sub.d/keep", "");
  run();
  EXPECT_EQ(texts(), std::vector<std::string>{"Individual Exposure File saved as " + work.file("sub.d/out.CLC")});

  // A copy that fails says so and names the report's temporary file.
  ui.clearCalls();
  w.txtFileName = work.folder() + "missing/out";
  // The report has been computed by the time the copy fails, so the message must lead the user to
  // the file that still holds it.
  run();
  EXPECT_EQ(texts(), std::vector<std::string>{"The Individual Exposure File could not be saved as " +
                                              work.file("missing/out.CLC") + ". It is kept in " +
                                              program.file(kIndividualReportFile) + ".\r\nThe folder " +
                                              work.file("missing") + " does not exist."});

  ui.clearCalls();
  w.txtFileName = "";
  run();
  EXPECT_EQ(texts(), std::vector<std::string>{
                         "You must provide a valid file name for the report file if you wish to save it."});
  EXPECT_EQ(ui.messages()[0].icon, Icon::Exclamation);
}

// Screen and printer: the viewer first, then the print and its confirmation; a failed
// print is reported instead.
TEST_F(IndividualRun, ScreenThenPrinter) {
  w.txtPID = "101";
  w.chkPrinter = w.SendToPrinter = 1;
  s.g_ReportFont = "Lucida Console";
  run();
  std::vector<plat::UiCall::Kind> kinds;
  for (const plat::UiCall& c : ui.calls()) kinds.push_back(c.kind);
  using K = plat::UiCall::Kind;
  // The order is part of what is tested: the confirmation comes after the print job it speaks of.
  // The viewer appears because the fixture's window has the screen output on from the start.
  EXPECT_EQ(kinds, (std::vector<K>{K::ShowText, K::Print, K::Message}));
  for (const plat::UiCall& c : ui.calls()) {
    if (c.kind != plat::UiCall::Kind::Print) continue;
    EXPECT_EQ(c.printJob.fontName, "Lucida Console");
    EXPECT_EQ(c.printJob.fontSize, 8);
  }
  EXPECT_EQ(texts(), std::vector<std::string>{"Individual Exposure File sent to Printer"});

  ui.clearCalls();
  ui.setPrintResult(false);
  run();
  // The comparison is with the whole list, so the message that the file was sent must be absent as
  // well.
  EXPECT_EQ(texts(), std::vector<std::string>{"The Individual Exposure File could not be printed. It is kept in " +
                                              program.file(kIndividualReportFile) + "."});
}

}  // namespace
}  // namespace tolv10
