// The launch of a run: its refusals in their order, the questions, the pass files it
// writes (golden files), and Redo Last CEC.
#include <gtest/gtest.h>

#include <functional>

#include "peakrun40/core/acute_launch.h"
#include "peakrun40/core/acute_report_spec.h"
#include "peakrun40/tests/window_test_support.h"
#include "platform/core/numforms.h"

namespace {

using acutewin::Folder;
using peakrun40::AcuteRunState;
using peakrun40::LaunchWindow;
using plat::Answer;
using plat::ScriptedUi;

// Stands in for the RDF reading and the engine: records the calls, fills fixed RDF
// statistics, answers with the failure flag it is given.
class StubServices : public peakrun40::LaunchServices {
 public:
  // Records the value file and the residue file of the call as one text, then gives each list
  // entry of type 6 the same statistics. With monteCarloList that is entry 3; entry 1 is of type 5
  // and stays as the reset left it.
  int SetUpRdfs(AcuteRunState& s, const std::string& valueFile) override {
    rdfCalls.push_back(valueFile + "|" + s.g_ResFl);
    s.Rdf.reset(s.Res.List.HighestIndex);
    for (int j = 1; j <= s.Res.List.HighestIndex; ++j) {
      if (s.Res.List.RdlType[j] != 6) continue;
      // The counts agree with one another and should be changed together: 8 values and 4 LODs make
      // 12, and the 10 zeros bring the total to 22.
      s.Rdf.RdfZeroCount[j] = 10;
      s.Rdf.RdfLodCount[j] = 4;
      s.Rdf.RdfLodResidue[j] = 0.01f;
      s.Rdf.RdfValueCount[j] = 8;
      s.Rdf.RdfValueLodCount[j] = 12;
      s.Rdf.RdfTotalCount[j] = 22;
      s.Rdf.RdfStartRecord[j] = 1;
      s.Rdf.RdfFirstValue[j] = 1.5f;
      s.Rdf.RdfFirstValueRecord[j] = 1;
    }
    return rdfStatus;
  }
  // Notes the run flag as it stands during the call, because the launch has lowered it again by
  // the time a test can look. The recorded redo flag is 0 for a launch and 1 for Redo Last CEC.
  void RunEngine(AcuteRunState& s, int16_t redo, int16_t& failed) override {
    engineCalls.push_back(redo);
    runningDuringEngine = s.AnalysisRunning;
    failed = failWith;
  }
  void UncheckSaveCec() override { ++unchecked; }
  void BeginRedo(const std::string& caption) override { redoCaption = caption; }
  // The focus move of the launch: the leave check it raises may mend a box (the window as
  // the check left it) or refuse (the box's name).
  std::string FocusRunButton(const AcuteRunState& s, LaunchWindow& w) override {
    // The mending comes before the answer, so a test may set both: the launch then gets a changed
    // window together with a refusal.
    ++focusMoves;
    runningDuringFocusMove = s.AnalysisRunning;
    // An empty std::function throws when it is called, so tests without a mending step depend on
    // this condition.
    if (mend) mend(w);
    return refusedBox;
  }
  std::function<void(LaunchWindow&)> mend;
  // Empty means that the leave check let the focus go.
  std::string refusedBox;
  int focusMoves = 0;
  // -1 stands for "not called", which neither state of the flag, 0 or 1, can be mistaken for. The
  // engine's counterpart below works the same way.
  int16_t runningDuringFocusMove = -1;
  std::vector<std::string> rdfCalls;
  std::vector<int16_t> engineCalls;
  int rdfStatus = 0;
  int16_t failWith = 0;
  int16_t runningDuringEngine = -1;
  int unchecked = 0;
  std::string redoCaption;
};

// SetUp leaves a state and a window that the launch accepts, as the empty arrangement of
// pass_plain.tmp shows. The tests then spoil or extend single settings, so a changed default here
// can move the refusals that they expect.
class AcuteLaunch : public ::testing::Test {
 protected:
  // Tests with a table call this again between rows. It renews the state, the window and
  // AcutSpec.txt, but not the dialog script, the stub services or other files in the folder; those
  // have to be cleared by the test.
  void SetUp() override {
    // Assigned anew and not merely filled in, so that a repeated call leaves nothing of the
    // previous row behind.
    s = AcuteRunState();
    w = LaunchWindow();
    acutewin::TablesOnly(s);
    s.ProgramFolder = d.path();
    s.WorkingFolder = "C:\\RES\\";
    s.g_ResFl = "C:\\RES\\EXAMPLE.R10";
    s.ResidueFileOpen = 1;
    s.StandardPopulationCount = 3;
    s.FirstPadPopulation = 2;
    // The call gets nothing but the state, so the population counts have to stand in it
    // beforehand.
    peakrun40::SizePopulationTables(s);
    s.Res.List.reset();
    s.Res.NoelAcute = 10;
    s.Res.RfdAcute = 0.5f;
    // The boxes repeat the endpoints of the residue file as text, and the tests of refusals change
    // these texts.
    w.txtMOE = "10";
    w.txtMOE2 = "0.5";
    // The boxes count from 0, so this ticks the second standard population.
    w.chkStandard = {false, true, false};
    w.cmbLowPctl = "99%";
    w.cmbHighPctl = "99.9%";
    writeSpec();
  }
  // The launch asks for this file before anything else and refuses to start without it.
  void writeSpec() { d.write("AcutSpec.txt", " 1  1  1 \r\n 0 \r\n 1  3  6 \r\n"); }
  // A sparse list: two entries in use, numbered 1 and 3, so the count is 2 and the highest index
  // 3. Code that walked up to the count would miss entry 3, the one that reads a distribution
  // file.
  void monteCarloList() {
    s.Res.List.RdlCount = 2;
    s.Res.List.HighestIndex = 3;
    s.Res.List.RdlType[1] = 5;
    s.Res.List.RdlParam[1] = {0, 0.5f, 0.2f, 5};
    s.Res.List.RdlType[3] = 6;
    s.Res.List.RdlRdfFile[3] = "apple.rdf";
    w.chkMonteCarlo = true;
    w.txtIterations = "100";
    w.txtSeed = "7";
  }
  peakrun40::LaunchOutcome launch() { return peakrun40::LaunchAnalysis(s, w, ui, svc); }
  std::string pass() { return d.read("drevpass.tmp"); }

  Folder d;
  AcuteRunState s;
  LaunchWindow w;
  ScriptedUi ui;
  StubServices svc;
};

// Each launch has to stop at the first thing wrong, so the row order is the order of the checks. A
// new check in the launch needs its wrong setting at the start and its row at the matching place.
TEST_F(AcuteLaunch, RefusesInTheOrderOfItsChecks) {
  // Every setting starts wrong; each step mends the one that was refused and expects the
  // next refusal.
  d.remove("AcutSpec.txt");
  s.ResidueFileOpen = 0;
  w.chkSavePlot = true;
  w.chkDWLOC = true;
  w.chkSaveRpt = true;
  w.chkPAD = true;
  w.chkSaveCEC = true;
  w.txtNRecords = "0";
  w.txtMinPerc = "0.09";
  w.txtHighExpAmt = "x";
  w.txtLowExpAmt = "y";
  w.txtMOE = "0";
  w.txtMOE2 = "";
  w.chkStandard = {false, false, false};
  w.txtCustomName[2] = " Kids ";
  w.chkReversal = true;
  w.txtHalfLife = "0";
  // Has to come before the two lines below, because it fills in the iterations and the seed that
  // they blank again.
  monteCarloList();
  w.txtIterations = "";
  w.txtSeed = "";
  // Makes the engine fail from the start. It matters to the last row alone, where the settings are
  // in order and the failed run gives the message.
  svc.failWith = 1;
  // The mending of a row runs after its own refusal was seen and so prepares the next row. An
  // empty focus means that the launch asks for no box.
  struct Step {
    const char* text;
    const char* title;
    const char* focus;
    std::function<void()> mend;
  };
  // Several mends lead straight into the next trap. An aRfD of -1 satisfies the PAD check but not
  // the later one for an endpoint above zero, and 5001 iterations satisfy the check for a missing
  // number but not the range. Others land on an accepted border: 40000 records, 0.1 percent, 5000
  // iterations, 48 hours.
  const Step steps[] = {
      {"You cannot start the Acute Analysis until you have used the 'Set Report Specs' menu item to set up the custom "
       "report specifications for your Acute Exposure and CEC reports.",
       "Run DREV Acute Analysis", "", [&] { writeSpec(); }},
      {"You must open a residue file or a batch file before you can start the analysis.", "Warning", "",
       [&] { s.ResidueFileOpen = 1; }},
      {"If you want plot file to be saved, you must specify a valid name for this file.", "Warning", "txtPlotfile",
       [&] { w.txtPlotfile = "RUN1.PLT"; }},
      {"You have entered a name for the DWLOC report but you are running a regular Acute analysis.", "Warning",
       "chkSaveRpt", [&] { w.chkDWLOC = false; }},
      {"If you want Acute report file to be saved, you must specify a valid file name (*.AC10)", "Warning",
       "txtRptFile", [&] { w.txtRptFile = "RUN1.AC10"; }},
      {"PAD is checked but no PAD values are entered. Use Edit PAD button to show PAD data entry form.",
       "No PAD values available", "cmdPAD", [&] { s.PADValues[3] = 0.1f; }},
      {"You must specify the aRfD when using PAD.", "Toxicology endpoint specification problem", "txtMOE2",
       [&] { w.txtMOE2 = "-1"; }},
      {"If you want to generate a CEC file, you must specify a valid file name (*.CEC)", "Warning", "txtCECFlName",
       [&] { w.txtCECFlName = "RUN1.CEC"; }},
      {"Number of printed CEC records must be between 1 and 40000.", "Checking CEC Parameters", "txtNRecords",
       [&] { w.txtNRecords = "40000"; }},
      {"When generating a CEC file, you must specify a minimum exposure contribution for individual ingredient and "
       "foodform combination of between 0.1 and 50%.",
       "Warning", "txtMinPerc", [&] { w.txtMinPerc = "0.1"; }},
      {"You must specify the use of Percentile Amounts or Exposure Amounts for the CEC analysis",
       "Checking CEC Parameters", "optPercentile", [&] { w.optExpAmt = true; }},
      {"High Exposure Amount must be all numeric.", "Checking CEC Parameters", "txtHighExpAmt",
       [&] { w.txtHighExpAmt = "1"; }},
      {"Low Exposure Amount must be all numeric.", "Checking CEC Parameters", "txtLowExpAmt",
       [&] { w.txtLowExpAmt = "5"; }},
      {"In CEC set up, high exposure amount cannot be less than or equal to low exposure amount.",
       "Checking CEC Parameters", "txtHighExpAmt",
       [&] {
         // Leaves the amounts 1 and 5 in their wrong order: once percentiles are the basis they
         // are no longer compared. The high percentile now equals the low one at 99%, which is
         // refused as well, since high must be greater.
         w.optExpAmt = false;
         w.optPercentile = true;
         w.cmbHighPctl = "99%";
       }},
      {"In CEC set up, high percentile cannot be less than or equal to low percentile.", "Checking CEC Parameters",
       "cmbHighPctl", [&] { w.cmbHighPctl = "99.9%"; }},
      {"You must specify number of iterations for Monte Carlo analysis", "Checking Monte Carlo parameters",
       "txtIterations", [&] { w.txtIterations = "5001"; }},
      {"Number of iterations must be 1-5000.", "Warning", "txtIterations", [&] { w.txtIterations = "5000"; }},
      {"You must specify seed number for Monte Carlo analysis", "Checking Monte Carlo parameters", "txtSeed",
       [&] { w.txtSeed = "32000"; }},
      {"At least one toxicology endpoint value must be greater than zero.", "Warning", "txtMOE",
       [&] { w.txtMOE2 = "0.5"; }},
      {"At least one standard population must be checked OR one custom population defined.", "Warning", "",
       [&] {
         // Two populations with amounts as the basis bring on the next refusal. The low amount
         // drops to 0.1, below the high amount of 1, because otherwise the refusal about their
         // order would come first again.
         w.chkStandard = {true, true, false};
         w.optPercentile = false;
         w.optExpAmt = true;
         w.txtLowExpAmt = "0.1";
       }},
      {"You cannot perform CEC analysis with exposure amount boundaries if more than subpopulation is being "
       "evaluated. Run with a single population or change CEC basis to 'Percentile Amounts'.",
       "Checking CEC Parameters", "", [&] { w.chkStandard = {false, true, false}; }},
      {"For custom population (3) 'Kids' the demographic data is not complete. Click on index number to display "
       "demographic choices",
       "Warning", "",
       [&] {
         // Box 2 is the one that the message calls population 3, since the boxes count from 0 and
         // the message from 1. Its name " Kids " is quoted without the outer blanks.
         s.CustomDefinitionComplete[2] = 1;  // two populations now: back to percentiles
         w.optExpAmt = false;
         w.optPercentile = true;
       }},
      {"Half Life cannot be set to zero or greater than 48 hrs.", "Acute analysis data problem", "txtHalfLife",
       [&] { w.txtHalfLife = "48"; }},
      {"Acute Analysis was not completed.", "DREV-VEZE Acute", "", [] {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    // The message count below is per launch, so the previous step's message has to go.
    ui.clearCalls();
    const auto out = launch();
    // The guard must be down after a refusal and also after the failed engine run of the last row.
    EXPECT_EQ(s.AnalysisRunning, 0);
    // Exactly one message shows that the launch ended at this check and did not go on to the
    // settings that are still wrong.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, step.text);
    EXPECT_EQ(ui.messages()[0].title, step.title);
    EXPECT_EQ(out.focus, step.focus);
    step.mend();
  }
  // The distribution files were read once, the engine ran once, with the run flag set.
  EXPECT_EQ(svc.rdfCalls.size(), 1u);
  // The braces make a list of one element with the value 0, not an empty list: one engine call
  // with the redo flag off.
  EXPECT_EQ(svc.engineCalls, std::vector<int16_t>{0});
  EXPECT_EQ(svc.runningDuringEngine, 1);
  EXPECT_EQ(s.RdfsRead, 1);
}

// The launch of a single file moves the focus to its run button after the report
// specifications are read.  A leave check that this move raises and that refuses ends the
// launch there: no message of its own, the focus left in the refused box, nothing read,
// written or run, the run guard down.  A check that mends its box's text gives the launch
// the mended text.
TEST_F(AcuteLaunch, ARefusalRaisedByTheFocusMoveEndsTheLaunch) {
  // A report to be saved under a name that the first launch leaves refused and the second one gets
  // mended.
  w.chkSaveRpt = true;
  w.txtRptFile = "out/acute";
  svc.refusedBox = "txtRptFile";
  const peakrun40::LaunchOutcome refused = launch();
  EXPECT_EQ(svc.focusMoves, 1);
  // The guard is already up while the focus moves, so the expectation at the end that it is down
  // again is a real test of the way out.
  EXPECT_EQ(svc.runningDuringFocusMove, 1);
  EXPECT_EQ(refused.focus, "txtRptFile");
  EXPECT_FALSE(refused.engineRan);
  // Covers questions as well as messages: the leave check has had its say, and the launch must add
  // nothing.
  EXPECT_TRUE(ui.calls().empty());
  EXPECT_TRUE(svc.engineCalls.empty());
  EXPECT_FALSE(d.exists("drevpass.tmp"));
  EXPECT_EQ(s.AnalysisRunning, 0);

  svc.refusedBox.clear();
  // Changes the launch's own window during the focus move. The name found in the pass file shows
  // that the launch reads the box after the move and not from an earlier copy.
  svc.mend = [](LaunchWindow& win) { win.txtRptFile = "acute.AC10"; };
  launch();
  EXPECT_EQ(svc.engineCalls.size(), 1u);
  EXPECT_NE(pass().find("C:\\RES\\acute.AC10"), std::string::npos) << pass();

  // Without AcutSpec.txt the launch ends before it moves the focus.
  d.remove("AcutSpec.txt");
  // The counter still holds the moves of the two launches above.
  svc.focusMoves = 0;
  launch();
  EXPECT_EQ(svc.focusMoves, 0);
}

// Goes on from refusal to refusal like the test of the order, but in DWLOC mode. Here the save box
// of the acute report is the wrong one, and a CEC file leads to a question instead of a refusal.
TEST_F(AcuteLaunch, DwlocModeRefusalsAndTheCecQuestion) {
  s.DwlocMode = 1;
  w.chkSaveRpt = true;
  ASSERT_FALSE(launch().engineRan);
  EXPECT_EQ(ui.messages().at(0).text,
            "You have entered a name for the Acute report but you are running a DWLOC analysis.");
  EXPECT_EQ(ui.messages().at(0).icon, plat::Icon::None);
  w.chkSaveRpt = false;
  w.chkSaveCEC = true;
  ui.clearCalls();
  // Answers are queued before the launch that will ask for them.
  ui.answerMessage(Answer::Cancel);
  EXPECT_FALSE(launch().engineRan);
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "DWLOC analysis");
  // Cancel ends the launch and leaves the CEC box ticked, so the same question can be asked again
  // below.
  EXPECT_EQ(svc.unchecked, 0);
  ui.clearCalls();
  ui.answerMessage(Answer::OK);
  w.chkDWLOC = true;
  // After OK the launch goes on to its next check without asking again. The question is still
  // first in the list of messages, which is why the refusal is read from the back.
  EXPECT_EQ(launch().focus, "txtDWLOC");
  // The box is unticked twice, on the screen through the service and in the launch's own copy of
  // the window. Without the second the launch would go on to check the CEC settings.
  EXPECT_EQ(svc.unchecked, 1);
  EXPECT_FALSE(w.chkSaveCEC);
  EXPECT_EQ(ui.messages().back().text,
            "If you want DWLOC report file to be saved, you must specify a valid file name (*.DWL)");
  w.txtDWLOC = "RUN1.DWL";
  w.chkBW = false;
  ui.clearCalls();
  EXPECT_EQ(launch().focus, "chkBW");
  EXPECT_EQ(ui.messages().back().text, "You must divide exposure by body weight when conducting a DWLOC analysis.");
  w.chkBW = true;
  // A single blank counts as a missing value.
  w.txtMOE2 = " ";
  ui.clearCalls();
  EXPECT_EQ(launch().focus, "txtMOE2");
  EXPECT_EQ(ui.messages().back().text, "You must specify the aRfD when conducting a DWLOC analysis.");
  w.txtMOE2 = "0.5";
  ui.clearCalls();
  svc.failWith = 1;
  // True although the engine reports failure: the flag tells that the engine was called, not that
  // the run succeeded.
  EXPECT_TRUE(launch().engineRan);
  EXPECT_EQ(ui.messages().back().text, "DWLOC Analysis was not completed.");
  EXPECT_NE(pass().find("\r\n 1 \r\n\"C:\\RES\\RUN1.DWL\"\r\n"), std::string::npos);
}

TEST_F(AcuteLaunch, HalfLifeAndCustomPadsOfTheRun) {
  const std::string halfLife = "Half Life cannot be set to zero or greater than 48 hrs.";
  const std::string noPads = "PAD is checked but no PAD values are entered. Use Edit PAD button to show PAD data entry form.";
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string refusal;  // "" = the run starts
  };
  // Returns the arrangement for a row. The hours are captured by value, since the parameter no
  // longer exists when the row is run.
  auto reversal = [this](const char* hours) {
    return [this, hours] {
      w.optLineItem = true;
      w.chkReversal = true;
      w.txtHalfLife = hours;
    };
  };
  // The aPAD of a custom population that is not in the run (its name box left blank).
  auto customPad = [this](const char* name) {
    // The name and the completion flag use the box index, counted from 0, while the aPAD table
    // counts from 1. Box 1 therefore belongs with CustomPAD[2].
    return [this, name] {
      w.chkPAD = true;
      w.txtCustomName[1] = name;
      s.CustomDefinitionComplete[1] = 1;
      s.CustomPAD[2] = 0.3f;
    };
  };
  // The range of the half-life includes 48 and excludes 0. In the last two rows just the name
  // differs: the same aPAD of 0.3 counts for "Kids" and does not for a blank name, which leaves
  // PAD without any value.
  const Case cases[] = {
      {"half-life 48", reversal("48"), ""},
      {"half-life 0", reversal("0"), halfLife},
      {"half-life 48.5", reversal("48.5"), halfLife},
      {"negative half-life", reversal("-6"), halfLife},
      {"aPAD of a custom population in the run", customPad("Kids"), ""},
      {"aPAD of a blank custom name", customPad("  "), noPads},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the previous row; otherwise its half-life or PAD settings could cause this row's
    // refusal.
    SetUp();
    c.arrange();
    ui.clearCalls();
    const bool ran = launch().engineRan;
    EXPECT_EQ(ran, c.refusal.empty());
    if (!c.refusal.empty()) {
      EXPECT_EQ(ui.messages().at(0).text, c.refusal);
    }
  }
}

TEST_F(AcuteLaunch, OverwriteQuestionsNameTheBoxesAndNoEnds) {
  d.write("RUN1.PLT", "x");
  d.write("RUN1.AC10", "x");
  s.WorkingFolder = d.path() + "/";
  w.chkSavePlot = true;
  w.txtPlotfile = "RUN1.PLT";
  w.chkSaveRpt = true;
  w.txtRptFile = "RUN1.AC10";
  ui.answerMessage(Answer::No);
  const auto out = launch();
  EXPECT_EQ(ui.messages().at(0).text,
            "Plot file RUN1.PLT and Acute Report file RUN1.AC10 already exist. Do you want to write over the old files?");
  EXPECT_EQ(ui.messages().at(0).buttons, plat::Buttons::YesNo);
  // With both files present one question names them together, and No sends the focus to the
  // report's box. Once the report file is gone the same answer leads to the plot's box.
  EXPECT_EQ(out.focus, "txtRptFile");
  EXPECT_TRUE(out.cursorAtStart);
  d.remove("RUN1.AC10");
  ui.clearCalls();
  ui.answerMessage(Answer::No);
  EXPECT_EQ(launch().focus, "txtPlotfile");
  EXPECT_EQ(ui.messages().at(0).text, "Plot file RUN1.PLT already exists. Do you want to write over the old file?");
  ui.clearCalls();
  ui.answerMessage(Answer::Yes);
  EXPECT_TRUE(launch().engineRan);
  EXPECT_NE(pass().find("\r\n\"" + d.path() + "/RUN1.PLT\"\r\n"), std::string::npos);
}

TEST_F(AcuteLaunch, BatchEndpointsAreListedPerFile) {
  s.BatchMode = 1;
  s.Batch.BatchFileName = "C:\\B\\RUN.B10";
  s.Batch.BatchFileCount = 2;
  // Slot 0 is a filler in the batch tables; the files are numbered from 1 up to the count.
  s.Batch.BatchResidueFiles = {"", "A.R10", "B.R10"};
  // B.R10 has an aRfD of 0.5 and is left out of the message, while A.R10 has neither value. One
  // endpoint is enough in a regular run.
  s.Batch.BatchAcuteRfd = {0, 0, 0.5f};
  s.Batch.BatchNoel = {0, 0, 0};
  launch();
  EXPECT_EQ(ui.messages().at(0).text,
            "Can't proceed because the following residue files do not have either an acute NOEL or aRfD value:\r\n"
            "A.R10\r\n");
  s.DwlocMode = 1;
  // In DWLOC mode a NOEL of 5 does not help, so both files are listed for want of an aRfD.
  s.Batch.BatchNoel = {0, 5, 5};
  s.Batch.BatchAcuteRfd = {0, 0, 0};
  ui.clearCalls();
  launch();
  EXPECT_EQ(ui.messages().at(0).text,
            "Can't proceed because the following residue files do not have the acute aRfD value needed for DWLOC "
            "analysis:\r\nA.R10\r\nB.R10\r\n");
  // A negative endpoint, the other positive, in either mode.
  for (int16_t mode : {0, 1}) {
    s.DwlocMode = mode;
    // A.R10 has a NOEL of -5 beside an aRfD of 0.5, and B.R10 a NOEL of 5 beside an aRfD of -0.1.
    // A negative value is refused even in DWLOC mode with a good aRfD, so it must not be hidden by
    // the positive one.
    s.Batch.BatchNoel = {0, -5, 5};
    s.Batch.BatchAcuteRfd = {0, 0.5f, -0.1f};
    ui.clearCalls();
    EXPECT_FALSE(launch().engineRan);
    EXPECT_EQ(ui.messages().at(0).text,
              "Can't proceed because the following residue files have an acute NOEL or aRfD value less than zero:\r\n"
              "A.R10\r\nB.R10\r\n");
  }
}

TEST_F(AcuteLaunch, WritesGoldenPassFiles) {
  struct Case {
    const char* golden;
    std::function<void()> arrange;
  };
  // Sets up two entries, of which the first has distributions and the second none. The counts per
  // entry, 2 in use and highest index 3, have to match the list that is copied in below.
  auto batch = [&] {
    s.BatchMode = 1;
    s.Batch.BatchFileName = "C:\\B\\RUN.B10";
    s.Batch.BatchFolder = "C:\\B\\";
    s.Batch.BatchFileCount = 2;
    s.Batch.BatchResidueFiles = {"", "A.R10", "B.R10"};
    s.Batch.BatchReportNames = {"", "first", "second"};
    s.Batch.BatchAcuteRfd = {0, 0.5f, 0.5f};
    s.Batch.BatchNoel = {0, 0, 0};
    s.Batch.BatchRdlCount = {0, 2, 0};
    s.Batch.BatchRdlMaxIndex = {0, 3, 0};
    s.Batch.BatchAllResiduesFromRdfs = {0, 0, 0};
    // Must run before the next statement, which copies the list that this call fills. It also
    // ticks Monte Carlo for the launch.
    monteCarloList();
    s.Batch.BatchList = {peakrun40::DistributionList(), s.Res.List, peakrun40::DistributionList()};
    // Rows above an entry's highest index never reach its lines.
    s.Batch.BatchList[1].RdlType[9] = 4;
  };
  const Case cases[] = {
      {"pass_plain.tmp", [] {}},
      {"pass_monte_carlo.tmp",
       [&] {
         monteCarloList();
         // Quotes and a line break inside the comment are the two things that could break the
         // layout of a pass file built from quoted lines.
         w.txtComment = "He said \"ok\"\r\nsecond line";
       }},
      {"pass_batch_monte_carlo.tmp", batch},
      {"pass_cec_percentiles.tmp",
       [&] {
         w.chkSaveCEC = true;
         w.txtCECFlName = "RUN1.CEC";
         // This count and the 3.5 of the next CEC case both end in a half, so their golden files
         // pin how such a text is turned into a number.
         w.txtNRecords = "2.5";
         w.txtMinPerc = "0.1";
         w.optPercentile = true;
         w.cmbLowPctl = "97.5%";
         w.chkExcel = true;
       }},
      {"pass_cec_amounts.tmp",
       [&] {
         w.chkSaveCEC = true;
         w.txtCECFlName = "D:\\OUT\\RUN1.CEC";
         w.txtNRecords = "3.5";
         w.txtMinPerc = "50";
         w.optExpAmt = true;
         w.txtLowExpAmt = "5";
         // A high amount of 0 is accepted beside a low amount of 5, although 1 against 5 is
         // refused. The launch does not treat this zero as a plain number below the low amount.
         w.txtHighExpAmt = "0";
         w.chkSurpress = true;
       }},
      {"pass_pads.tmp",
       [&] {
         w.chkPAD = true;
         // The values start at population 2, the first one with a PAD in this fixture.
         s.PADValues[2] = 0.05f;
         s.PADValues[3] = 0.01f;
         s.PADValues[5] = 9;  // a stale custom slot is cleared before use
       }},
      {"pass_custom.tmp",
       [&] {
         w.chkStandard = {false, false, false};
         // Outer blanks and a comma in the name. This is the run's one population, since no
         // standard box is ticked and the other custom name is blank.
         w.txtCustomName[1] = "  Teen girls, 13-19 ";
         s.CustomDefinitionComplete[1] = 1;
         // Belongs to name box 1, because the demographics count from 1 like the custom PADs.
         auto& d2 = s.CustomDemographics[2];
         d2[1] = {1, 1, 1, 1, 1};
         d2[2] = {1, 1, 1, 1, 1};
         d2[3] = {1, 1, 1, 1, 1};
         d2[4] = {0, 1, 1, 1, 1};
         d2[5] = {1, 1, 1};
         d2[6] = {0, 0, 13, 0, 19};
         s.CustomPAD[2] = 0.25f;
         w.txtCustomName[4] = "   ";  // blank names are not in the run
         s.CustomDefinitionComplete[4] = 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    // Also clears the distribution list of the Monte Carlo rows, which would otherwise find its
    // way into the later pass files.
    SetUp();
    c.arrange();
    ui.clearCalls();
    // Without a run the pass file could be that of the previous row, and the comparison would
    // mislead; the refusal is shown instead.
    ASSERT_TRUE(launch().engineRan) << (ui.messages().empty() ? "" : ui.messages()[0].text);
    acutewin::ExpectGolden(c.golden, pass());
  }
}

TEST_F(AcuteLaunch, RefusesNamesWithDoubleQuotes) {
  // Names stand between double quotes in the pass file, so a quote inside one would end it early.
  // The launch has to refuse before it calls the engine.
  s.g_ResFl = "C:\\RES\\say \"hi\".R10";
  launch();
  EXPECT_EQ(svc.engineCalls.size(), 0u);
  EXPECT_NE(ui.messages().at(0).text.find("holds a double quote"), std::string::npos);
}

// Adds CEC settings that a redo accepts, given a record of the last run with boundaries around
// 99.5% and 99.9%. The tests of the base fixture are not repeated for this class.
class RedoCec : public AcuteLaunch {
 protected:
  void SetUp() override {
    AcuteLaunch::SetUp();
    w.chkSaveCEC = true;
    w.txtCECFlName = "RUN1.CEC";
    w.txtNRecords = "2.5";
    w.txtMinPerc = "1";
    w.optPercentile = true;
    w.cmbLowPctl = "99.5%";
    w.cmbHighPctl = "99.9%";
  }
  // Writes the record of the last run that a redo is checked against. Basis 0 means percentiles,
  // with the low and high ones as the first and third numbers of the bounds; basis 1 means
  // amounts, low and then high.
  void cec2(int basis, const std::string& bounds) {
    d.write("cec2.tmp", " 0 \r\nheader line\r\n 1234 \r\n" + plat::printForm(basis) + "\r\n" + bounds + "\r\n");
  }
  peakrun40::LaunchOutcome redo() { return peakrun40::RedoLastCec(s, w, ui, svc); }
};

TEST_F(RedoCec, ChecksTheWindowAndTheLastRun) {
  // Nothing without Save CEC File or with a batch.
  w.chkSaveCEC = false;
  redo();
  s.BatchMode = 1;
  w.chkSaveCEC = true;
  redo();
  // One look covers both attempts: neither may ask or tell the user anything.
  EXPECT_TRUE(ui.calls().empty());
  s.BatchMode = 0;

  struct Case {
    std::function<void()> arrange;
    std::string text;  // "" = accepted
    const char* focus = "";
  };
  // The first row has no record of the last run. The row with 0.5 percent has none either and
  // still gets the message about the percentage, so that check comes before the record is read.
  // The lower limit is 1 percent here, against 0.1 for a full launch.
  const Case cases[] = {
      {[] {}, "The CEC report cannot be recomputed. There is no data file on which to base this analysis.",
       "cmbHighPctl"},
      {[&] { cec2(0, " 99  .5  99.9  .1 "); }, ""},
      {[&] {
         cec2(0, " 99  .5  99.9  .1 ");
         // Below the original low of 99, so a redo has no data for it. The fixture's own 99.5 lies
         // inside and is accepted in the row above.
         w.cmbLowPctl = "98%";
       },
       "To recompute the CEC analysis without rerunning the underlying analysis you must set the low and high CEC "
       "percentiles within the CEC percentile boundaries of the original analysis (Low =99; High =99.9)",
       "cmbHighPctl"},
      {[&] { w.txtMinPerc = "0.5"; },
       "When generating a CEC file, you must specify a minimum exposure contribution for individual ingredient and "
       "foodform combination of between 1 and 50%.",
       "txtMinPerc"},
      {[&] {
         // The record says percentiles while the window asks for amounts. The high amount of 0.4
         // is beside the point, since the change of basis alone is refused.
         cec2(0, " 99  .5  99.9  .1 ");
         w.optPercentile = false;
         w.optExpAmt = true;
         w.txtHighExpAmt = "0.4";
       },
       "You cannot change the CEC Boundary Basis and then re-do the CEC analysis. You must run the analysis over again "
       "when you change the CEC Boundary Basis."},
      {[&] {
         cec2(1, " .01  .5 ");
         w.optPercentile = false;
         w.optExpAmt = true;
         // Zero is refused although it is less than the original 0.5: the redo does not take it
         // for a small amount. The last row shows a range inside the original one, 0.02 to 0.4
         // within 0.01 to 0.5.
         w.txtHighExpAmt = "0";
       },
       "You cannot rerun the CEC analysis without specifying the high exposure amount at a value less than or equal "
       "to the value used in the original analysis (0.5)",
       "txtHighExpAmt"},
      {[&] {
         cec2(1, " .01  .5 ");
         w.optPercentile = false;
         w.optExpAmt = true;
         w.txtHighExpAmt = "0.4";
         w.txtLowExpAmt = "0.02";
       },
       ""},
  };
  for (const Case& c : cases) {
    RedoCec::SetUp();
    // SetUp leaves these files alone. An old record would hide the case without one, and an old
    // pass file would spoil the tests for its presence and absence.
    d.remove("cec2.tmp");
    d.remove("drevpass.tmp");
    c.arrange();
    ui.clearCalls();
    // The stub outlives the rows, so its calls would add up.
    svc.engineCalls.clear();
    const auto out = redo();
    SCOPED_TRACE(c.text);
    if (c.text.empty()) {
      EXPECT_TRUE(ui.messages().empty());
      // One call with the redo flag on, where a launch passes 0.
      EXPECT_EQ(svc.engineCalls, std::vector<int16_t>{1});
      EXPECT_EQ(svc.redoCaption, "Acute Analysis Progress Report");
      EXPECT_TRUE(d.exists("drevpass.tmp"));
    } else {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, c.text);
      EXPECT_EQ(out.focus, c.focus);
      // A refusal has to come before the pass file is written.
      EXPECT_FALSE(d.exists("drevpass.tmp"));
    }
  }
}

TEST_F(RedoCec, WritesTheShortPassFile) {
  cec2(0, " 99  .5  99.9  .1 ");
  d.write("RUN1.CEC", "x");
  s.WorkingFolder = d.path() + "/";
  // Answers the question about writing over the old file. No brings a second message asking for a
  // new name, which is why the text below is read from position 1.
  ui.answerMessage(Answer::No);
  EXPECT_EQ(redo().focus, "txtCECFlName");
  EXPECT_EQ(ui.messages().at(1).text, "Please ener a new file name for the CEC report");
  EXPECT_EQ(ui.messages().at(1).title, "Rerun CEC analysis");
  d.remove("RUN1.CEC");
  ui.clearCalls();
  // Back to a fixed folder, so that the expected path does not depend on the temporary one.
  s.WorkingFolder = "C:\\RES\\";
  w.txtNRecords = "3.5";
  redo();
  // The short form has five lines and is compared as a whole. The 3.5 records are written as 4,
  // the percentiles lose their percent signs, and the last line holds zeros because the run is
  // based on percentiles and not on amounts.
  EXPECT_EQ(pass(), acutewin::crlf({"ACUTE PASS FILE", " 4  1 \"C:\\RES\\RUN1.CEC\"", " 0 ", " 99.5          99.9 ",
                                    " 0             0 "}));
}

}  // namespace
