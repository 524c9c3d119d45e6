// Runs of every kind launched from the main window with the exposure engine on the
// generated survey, so that what the window hands the engine is what the engine reads:
// Monte Carlo with RDF files and the window-only options, PADs, DWLOC with its trace, a
// batch, and a cumulative CEC run with a custom population followed by its Redo Last CEC.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <QPushButton>

#include "common/core/dietary/commodity_master.h"
#include "peakrun40/core/acute_run_folder.h"
#include "peakrun40/forms/frmCustom.h"
#include "peakrun40/tests/window_fixture.h"
#include "platform/core/clock.h"
#include "testing/lock_holder.h"

namespace {

using acutewin::AcuteWindow;
using acutewin::crlf;
using acutewin::ResidueFileSpec;

const plat::UiCall* message(const AcuteWindow& a, const std::string& title) {
  for (const auto& c : a.ui.calls())
    if (c.kind == plat::UiCall::Kind::Message && c.title == title) return &c;
  return nullptr;
}

std::string allMessages(const AcuteWindow& a) {
  std::string all;
  for (const auto& m : a.ui.messages()) all += "[" + m.title + "] " + m.text + "\n";
  return all;
}

// A custom population of every male, defined through its window.
void defineMales(AcuteWindow& a, int box, const char* name) {
  a.w->txtCustomName[box]->setText(name);
  a.w->lblCustomIndex_Click(box);
  peakrun40::frmCustom& c = *a.w->customWindow();
  c.chkMale->setValue(1);
  c.chkAgeAll->setValue(1);
  c.chkRaceAll->setValue(1);
  c.chkInfantsAll->setValue(1);
  c.cmdComplete_Click();
  ASSERT_EQ(a.s.CustomDefinitionComplete[box], 1) << allMessages(a);
}

// A Monte Carlo residue file: every commodity of the master in use draws from an RDF file
// (index 1) or a uniform distribution (index 2).
ResidueFileSpec monteCarloFile(const AcuteWindow& a) {
  a.suite.dir.write("residues/apple.rdf", crlf({"'", "'", "'", "'", "0.5", "2, 0.25", "1.5"}));
  ResidueFileSpec spec;
  spec.tag = "MC";
  spec.pointerColumns = 1;
  spec.rows = {ResidueFileSpec::row(1, 6, {}, "apple.rdf"), ResidueFileSpec::row(2, 1, {0.1f, 0.6f, 0})};
  int n = 0;
  for (int c : a.commodities(1000)) spec.add(c, 1.0f).line.pairs[0] = {++n % 2 == 1 ? 1 : 2, 1.0f};
  return spec;
}

void monteCarlo(AcuteWindow& a, const char* iterations, const char* seed) {
  a.w->chkMonteCarlo->setValue(1);
  a.w->txtIterations->setText(iterations);
  a.w->txtSeed->setText(seed);
}

TEST(AcuteWindowRuns, EveryKindOfRunReachesTheEngineWithTheWindowsSettings) {
  struct Case {
    const char* name;
    std::function<void(AcuteWindow&)> setUp;  // with a Monte Carlo residue file open
    std::vector<std::string> reportLines;      // in the report
    std::vector<std::string> files;            // written by the run
    bool dwloc = false;
    int databaseType = 2;
    std::string report = "acute.tmp";
    std::vector<std::string> absent = {};      // not in the report
  };
  const Case cases[] = {
      {"Monte Carlo by eating occasion, held residues, reversal, two-day average, Mersenne Twister",
       [](AcuteWindow& a) {
         auto& w = *a.w;
         monteCarlo(a, "3", "5");
         w.optMT->setValue(true);
         w.optLineItem->setValue(true);
         w.chkHoldRes->setValue(1);
         w.chkReversal->setValue(1);
         w.txtHalfLife->setText("2");
         w.chkTwoDayAvg->setValue(1);
       },
       {"Two-Day Average Results Reported", "RAC/FF intake reported by eating occasion",
        "Reversal analysis used with half life = 2 hr(s)",
        "MC iterations = 3; MC list in residue file; MC seed = 5; RNG = Mersenne Twister",
        "MC residues held constant for each RAC/FF intake on same day/iteration"},
       {"rdfacute.tmp"}},
      {"Monte Carlo by daily totals with the built-in generator",
       [](AcuteWindow& a) { monteCarlo(a, "2", "9"); },
       {"RAC/FF intake summed over 24 hours", "MC iterations = 2; MC list in residue file; MC seed = 9; RNG = Builtin"},
       {}},
      {"population-adjusted doses",
       [](AcuteWindow& a) {
         const int first = a.s.FirstPadPopulation;
         a.w->chkStandard[0]->setValue(0);
         a.w->chkStandard[first - 1]->setValue(1);
         a.w->chkPAD->setValue(1);
         a.s.PADValues[first] = 0.25f;
       },
       {"Acute Pop Adjusted Dose (aPAD) = "}, {}},
      {"DWLOC with its QA trace",
       [](AcuteWindow& a) { a.w->chkQA->setValue(1); },
       {}, {"dwloc2.tmp"}, true, 2, "dwloc.tmp"},
      {"CEC on the older survey: households from its look-up file",
       [](AcuteWindow& a) {
         monteCarlo(a, "2", "4");
         a.w->chkSaveCEC->setValue(1);
         a.w->txtCECFlName->setText("OLDER.CEC");
         a.w->txtNRecords->setText("50");
         a.w->txtMinPerc->setText("1");
       },
       {"  PID   HH-SPNUM  Day Sex"}, {"residues/OLDER.CEC"}, false, 0, "cec4.tmp", {" 0-00 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcuteWindow a(c.databaseType);
    a.writeSpec();
    ASSERT_TRUE(a.open(a.residueFile("mc.R10", monteCarloFile(a))));
    a.w->chkStandard[0]->setValue(1);
    c.setUp(a);
    a.ui.clearCalls();
    if (c.dwloc)
      a.w->mnuDWLOC_Click();
    else
      a.w->mnuStart_Click();
    const plat::UiCall* done = message(a, "DREV-VEZE Acute Module");
    ASSERT_NE(done, nullptr) << allMessages(a);
    EXPECT_EQ(a.ui.messages().size(), 1u) << allMessages(a);
    const std::string report = a.suite.dir.read(c.report);
    for (const std::string& line : c.reportLines) EXPECT_NE(report.find(line), std::string::npos) << line;
    for (const std::string& text : c.absent) EXPECT_EQ(report.find(text), std::string::npos) << text;
    for (const std::string& file : c.files) EXPECT_TRUE(a.suite.dir.exists(file)) << file;
  }
}

// A negative residue in an RDF file of the residue file's list stops the launch where the
// file is read, naming it, the line and the value: no run, no completion message.
TEST(AcuteWindowRuns, ANegativeResidueInAnRdfFileStopsTheLaunchNamingTheFile) {
  AcuteWindow a;
  a.writeSpec();
  ASSERT_TRUE(a.open(a.residueFile("mc.R10", monteCarloFile(a))));
  a.suite.dir.write("residues/apple.rdf", crlf({"'", "'", "'", "'", "0.5", "2, -0.25", "1.5"}));
  a.w->chkStandard[0]->setValue(1);
  monteCarlo(a, "2", "9");
  a.ui.clearCalls();
  a.w->mnuStart_Click();
  EXPECT_EQ(message(a, "DREV-VEZE Acute Module"), nullptr) << allMessages(a);
  ASSERT_EQ(a.ui.messages().size(), 1u) << allMessages(a);
  EXPECT_EQ(a.ui.messages()[0].text, "File " + a.suite.dir.file("residues/apple.rdf") +
                                         " holds the negative value -.25 at line 6, where only residues of 0 or more "
                                         "can stand. Correct the RDF file and run the analysis again. Can't continue.");
  EXPECT_EQ(a.ui.messages()[0].title, "RDF file error");
}

// Another program of the folder writes its own RDF value file between two runs of this
// window (its RDF summary or its run, of another residue file): the second run reads its
// RDF files again instead of drawing from the other file's values.
TEST(AcuteWindowRuns, ASecondRunReadsItsRdfFilesAgainWhenAnotherProgramWroteTheValueFile) {
  plat::FixedClock clock({2024, 5, 17, 14, 3, 9, 0});
  AcuteWindow a;
  a.writeSpec();
  ASSERT_TRUE(a.open(a.residueFile("mc.R10", monteCarloFile(a))));
  a.w->chkStandard[0]->setValue(1);
  monteCarlo(a, "3", "9");
  a.w->mnuStart_Click();
  ASSERT_NE(message(a, "DREV-VEZE Acute Module"), nullptr) << allMessages(a);
  const std::string report = a.suite.dir.read("acute.tmp");
  const std::string values = a.suite.dir.read("rdfacute.tmp");
  ASSERT_FALSE(values.empty());

  // The other program's values: as many, each a hundred times ours.
  std::string foreign = values;
  for (std::size_t at = 0; at + 4 <= foreign.size(); at += 4) {
    float v;
    std::memcpy(&v, foreign.data() + at, 4);
    v *= 100.0f;
    std::memcpy(foreign.data() + at, &v, 4);
  }
  a.suite.dir.remove("rdfacute.tmp");
  a.suite.dir.write("rdfacute.tmp", foreign);
  a.suite.dir.remove("acute.tmp");
  a.ui.clearCalls();
  a.w->mnuStart_Click();
  ASSERT_NE(message(a, "DREV-VEZE Acute Module"), nullptr) << allMessages(a);
  EXPECT_EQ(a.suite.dir.read("rdfacute.tmp"), values);
  EXPECT_EQ(a.suite.dir.read("acute.tmp"), report);
}

// A Monte Carlo batch of two residue files, the second without a distribution list: each
// entry's report under its output name.
TEST(AcuteWindowRuns, MonteCarloBatch) {
  AcuteWindow a;
  a.writeSpec();
  a.residueFile("A.R10", monteCarloFile(a));
  a.residueFile("B.R10");
  a.ui.answerFile(a.suite.dir.write("residues/run.B10", crlf({"START", " 2 ", "A.R10, first", "B.R10, second"})));
  a.w->mnuOpenBatch_Click();
  ASSERT_EQ(a.s.BatchLoaded, 1) << allMessages(a);
  monteCarlo(a, "2", "3");
  a.w->chkStandard[0]->setValue(1);
  a.ui.clearCalls();
  a.w->mnuStart_Click();
  const plat::UiCall* done = message(a, "DREV-VEZE Acute Module");
  ASSERT_NE(done, nullptr) << allMessages(a);
  EXPECT_EQ(done->text.rfind("Batch analysis completed.", 0), 0u);
  const std::string first = a.suite.dir.read("residues/first.AC10"), second = a.suite.dir.read("residues/second.AC10");
  EXPECT_NE(first.find("MC iterations = 2"), std::string::npos);
  EXPECT_NE(second.find("Residue file"), std::string::npos);
  EXPECT_EQ(second.find("MC iterations"), std::string::npos);
  EXPECT_TRUE(a.suite.dir.exists("rdfl1.TMP"));
}

// A Monte Carlo residue file whose list draws from two cumulative RDF files of these
// contents, at indices 1 and 3 (index 2 unused), every commodity from one of them, opened in
// the window; the RDF summary to the screen has read the files.
void openCumulativeResidueFile(AcuteWindow& a, const std::string& first, const std::string& second) {
  auto& w = *a.w;
  a.writeSpec();
  a.suite.dir.write("residues/first.rdf", first);
  a.suite.dir.write("residues/second.rdf", second);
  ResidueFileSpec spec;
  spec.tag = "MC";
  spec.pointerColumns = 1;
  spec.rows = {ResidueFileSpec::row(1, 6, {}, "first.rdf"), ResidueFileSpec::row(3, 6, {}, "second.rdf")};
  int n = 0;
  for (int c : a.commodities(1000)) spec.add(c, 1.0f).line.pairs[0] = {++n % 2 == 1 ? 1 : 3, 1.0f};
  ASSERT_TRUE(a.open(a.residueFile("cumul.R10", spec)));
  w.chkMonteCarlo->setValue(1);
  w.txtIterations->setText("4");
  w.txtSeed->setText("7");
  // The RDF summary reads the files.
  a.chooser = [](common::frmSPD& spd) { spd.cmdScreen_Click(); };
  w.cmdPrintRdfSum_Click();
}

// Cumulative CEC chosen on an open cumulative residue file whose RDF files were read, with
// the standard population 1.
void chooseCumulativeCec(AcuteWindow& a) {
  auto& w = *a.w;
  w.chkSaveCEC->setValue(1);
  ASSERT_TRUE(w.chkCumulative->isEnabled());
  w.chkCumulative->setValue(1);
  w.txtCECFlName->setText("CUMUL.CEC");
  w.txtNRecords->setText("200");
  w.txtMinPerc->setText("1");
  w.cmbLowPctl->setText("95%");
  w.cmbHighPctl->setText("100%");
  w.chkStandard[0]->setValue(1);
}

// A cumulative CEC run set up in the window: two cumulative RDF files naming three
// chemicals (one in both, its name in another case); a custom population of males.
void setUpCumulativeCecRun(AcuteWindow& a) {
  openCumulativeResidueFile(a,
                            crlf({"NCHEMICALS = 2", "CHEMICAL(1) = ChemA", "CHEMICAL(2) = ChemB", "'",
                                  "1.0, 0.6, 0.4", "2.0, 2.0, 0", "0.5, 0.1, 0.4"}),
                            crlf({"NCHEMICALS = 2", "CHEMICAL(1) = chemb", "CHEMICAL(2) = \"ChemC\"", "'",
                                  "0.8, 0.3, 0.5", "1.6, 1.6, 0"}));
  if (::testing::Test::HasFatalFailure()) return;
  // Cumulative CEC is available once the RDF summary has read the files.
  ASSERT_EQ(a.s.CumulativeRdfs, 1) << allMessages(a);
  chooseCumulativeCec(a);
  if (::testing::Test::HasFatalFailure()) return;
  defineMales(a, 0, "Males");

}

// The run's chemicals are told apart by name without regard to case, in every letter:
// "éthion" in one RDF file and "ÉTHION" in the other are one chemical of the run, listed by
// the RDF summary and reported by the run under the first file's spelling; a file that names
// both is refused.  (A file's first five lines hold no letters beyond ASCII.)
TEST(AcuteWindowRuns, ChemicalNamesMatchInEveryLetterWithoutRegardToCase) {
  auto rdf = [](const std::string& one, const std::string& two, const std::string& rows) {
    return crlf({"' cumulative residues", "'", "'", "'", "'", "NCHEMICALS = 2", "CHEMICAL(1) = " + one,
                 "CHEMICAL(2) = " + two}) +
           rows;
  };
  AcuteWindow a;
  auto& w = *a.w;
  openCumulativeResidueFile(a, rdf("\xe9thion", "ChemB", crlf({"1.0, 0.6, 0.4", "2.0, 2.0, 0"})),
                            rdf("ChemC", "\xc9THION", crlf({"0.8, 0.3, 0.5", "1.6, 0, 1.6"})));
  if (HasFatalFailure()) return;
  ASSERT_EQ(a.s.CumulativeRdfs, 1) << allMessages(a);
  EXPECT_EQ(a.s.Rdf.CumulativeChemicalCount, 3);
  EXPECT_EQ(a.s.Rdf.RdfChemicalPosition[3][1], 2);  // "ÉTHION" is column 2 of the second file
  const std::string summary = a.suite.dir.read("rdf.tmp");
  EXPECT_NE(summary.find("\xe9thion in RDF # 1 3"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("\xc9THION"), std::string::npos) << summary;

  chooseCumulativeCec(a);
  if (HasFatalFailure()) return;
  a.ui.clearCalls();
  w.mnuStart_Click();
  ASSERT_NE(message(a, "DREV-VEZE Acute Module"), nullptr) << allMessages(a);
  EXPECT_EQ(peakrun40::RunChemicalCount(a.s), 3);
  const std::string report = a.suite.dir.read("cec4.tmp");
  EXPECT_NE(report.find("\xe9thion"), std::string::npos);
  EXPECT_EQ(report.find("\xc9THION"), std::string::npos);

  // One file naming both.
  a.suite.dir.write("residues/second.rdf", rdf("\xc9THION", "\xe9thion", crlf({"0.8, 0.3, 0.5"})));
  w.mnuClose_Click();
  ASSERT_TRUE(a.open(a.suite.dir.file("residues/cumul.R10")));  // opened again: its RDF files are read afresh
  a.ui.clearCalls();
  w.cmdPrintRdfSum_Click();
  ASSERT_EQ(a.ui.messages().size(), 1u) << allMessages(a);
  EXPECT_EQ(a.ui.messages()[0].text,
            "In RDF file " + a.suite.dir.file("residues/second.rdf") +
                " .  CHEMICAL(1) and CHEMICAL(2) both name the chemical \xe9thion. A chemical name ends at its first "
                "blank, so the names of the chemicals of a file must differ before their first blank. Can't continue.");
  EXPECT_EQ(a.ui.messages()[0].title, "RDF file error");
}

TEST(AcuteWindowRuns, CumulativeCecRunAndItsRedo) {
  AcuteWindow a;
  auto& w = *a.w;
  setUpCumulativeCecRun(a);
  if (HasFatalFailure()) return;

  a.ui.clearCalls();
  w.mnuStart_Click();
  const plat::UiCall* done = message(a, "DREV-VEZE Acute Module");
  ASSERT_NE(done, nullptr) << allMessages(a);
  EXPECT_NE(done->text.find("CEC file saved as file "), std::string::npos) << done->text;
  EXPECT_EQ(a.ui.messages().size(), 1u) << allMessages(a);
  // The engine had the list, its RDF files' tables and the run's chemicals.
  EXPECT_EQ(peakrun40::RunChemicalCount(a.s), 3);
  EXPECT_EQ(a.s.Rdf.RdfChemicalPosition[3][2], 1);  // "chemb" is column 1 of the second file
  EXPECT_EQ(a.s.Rdf.RdfValueCount[3], 2);
  const std::string report = a.suite.dir.read("cec4.tmp");
  for (const char* text : {"ChemA", "ChemB", "ChemC", "Custom demographics 1: Males"})
    EXPECT_NE(report.find(text), std::string::npos) << text;
  EXPECT_EQ(a.suite.dir.read("residues/CUMUL.CEC"), report);
  EXPECT_FALSE(w.cmdRepeatCEC->isHidden());

  // Redo Last CEC with a narrower band: the report of the same run, its chemicals split
  // again, its custom population named.
  w.cmbLowPctl->setText("99%");
  a.ui.clearCalls();
  a.ui.answerMessage(plat::Answer::Yes);  // write over CUMUL.CEC
  w.cmdRepeatCEC_Click();
  const plat::UiCall* redone = message(a, "CEC Regeneration");
  ASSERT_NE(redone, nullptr) << allMessages(a);
  EXPECT_EQ(a.ui.messages().size(), 2u) << allMessages(a);
  const std::string again = a.suite.dir.read("cec4.tmp");
  EXPECT_NE(again, report);
  for (const char* text : {"ChemA", "ChemB", "ChemC", "Custom demographics 1: Males"})
    EXPECT_NE(again.find(text), std::string::npos) << text;
  EXPECT_FALSE(w.cmdRepeatCEC->isHidden());

  // A later run that is cancelled leaves no CEC data of its own: no Redo.
  a.ui.onYield = [&] {
    if (w.progress() && a.s.CancelRequested == 0) {
      a.ui.answerMessage(plat::Answer::Yes);
      w.progress()->cmdCancel_Click();
    }
  };
  a.ui.answerMessage(plat::Answer::Yes);  // write over CUMUL.CEC
  w.mnuStart_Click();
  EXPECT_NE(message(a, "Cancel Confirmation"), nullptr);
  EXPECT_EQ(a.s.RedoCecAvailable, 0);
  EXPECT_TRUE(w.cmdRepeatCEC->isHidden());
}

// Another run of the suite holds the folder: the launch and Redo Last CEC are refused
// before anything of the folder is written, and the window stays usable; once the holding
// process is killed the run goes.  The engine started headless takes the lock itself.
TEST(AcuteWindowRuns, RunsWaitForTheFolderHeldByAnotherRun) {
  AcuteWindow a;
  auto& w = *a.w;
  setUpCumulativeCecRun(a);
  if (HasFatalFailure()) return;
  const std::string folder = a.suite.dir.path();
  const std::string busy = "Another analysis of the suite is running in the folder " + folder +
                           ". Only one analysis at a time can run in a folder: wait until it has ended, or start "
                           "this one from another folder.";
  const auto refused = [&](const char* what, const std::function<void()>& start) {
    SCOPED_TRACE(what);
    plat::testing::LockHolder other;
    ASSERT_TRUE(other.start(folder));
    const auto before = plat::testing::FolderFiles(folder);
    a.ui.clearCalls();
    start();
    ASSERT_EQ(a.ui.messages().size(), 1u) << allMessages(a);
    EXPECT_EQ(a.ui.messages()[0].text, busy);
    EXPECT_EQ(a.ui.messages()[0].title, "DREV-VEZE Acute");
    EXPECT_EQ(plat::testing::FolderFiles(folder), before) << "nothing of the folder written";
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(a.s.AnalysisRunning, 0);
    other.end(SIGKILL);
  };
  refused("the launch", [&] { w.mnuStart_Click(); });
  a.ui.clearCalls();
  w.mnuStart_Click();
  ASSERT_NE(message(a, "DREV-VEZE Acute Module"), nullptr) << allMessages(a);
  EXPECT_TRUE(plat::testing::FolderFree(folder));
  refused("the redo", [&] { w.cmdRepeatCEC_Click(); });

  plat::FolderLock mine;
  ASSERT_EQ(mine.acquire(folder), plat::FolderLockResult::Taken);
  a.ui.clearCalls();
  int16_t failed = 0;
  peakrun40::ComputeAcuteExposure(a.s, a.ui, 0, failed);
  EXPECT_EQ(failed, 1);
  ASSERT_EQ(a.ui.messages().size(), 1u) << allMessages(a);
  EXPECT_EQ(a.ui.messages()[0].text, busy);
}

// The engine run from the suite folder and the pass file the window left repeats the
// window's run byte for byte: the acute report and the cumulative CEC report.
TEST(AcuteWindowRuns, TheFolderAndItsPassFileRepeatTheWindowsRun) {
  plat::FixedClock clock({2024, 5, 17, 14, 3, 9, 0});
  AcuteWindow a;
  setUpCumulativeCecRun(a);
  if (HasFatalFailure()) return;
  a.w->mnuStart_Click();
  ASSERT_NE(message(a, "DREV-VEZE Acute Module"), nullptr) << allMessages(a);
  const std::string report = a.suite.dir.read("acute.tmp");
  const std::string cec = a.suite.dir.read("cec4.tmp");
  ASSERT_FALSE(report.empty());
  ASSERT_FALSE(cec.empty());
  a.suite.dir.remove("acute.tmp");
  a.suite.dir.remove("cec4.tmp");

  peakrun40::AcuteRunState s;
  plat::ScriptedUi ui;
  std::string error;
  ASSERT_TRUE(peakrun40::LoadAcuteRunFromFolder(a.suite.dir.path(), s, ui, error)) << error;
  s.MersenneTwisterSelected = 0;  // the window's default: the built-in generator
  int16_t failed = 0;
  peakrun40::ComputeAcuteExposure(s, ui, 0, failed);
  ASSERT_EQ(failed, 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_EQ(a.suite.dir.read("acute.tmp"), report);
  EXPECT_EQ(a.suite.dir.read("cec4.tmp"), cec);
}

// Opens the residue file alone, or as the second entry of a batch after residues/A.R10.
void openMonteCarlo(AcuteWindow& a, const std::string& path, bool batch) {
  if (batch) {
    a.ui.answerFile(a.suite.dir.write("residues/run.B10", crlf({"START", " 2 ", "A.R10, first", "mc.R10, second"})));
    a.w->mnuOpenBatch_Click();
    EXPECT_EQ(a.s.BatchLoaded, 1) << allMessages(a);
  } else {
    EXPECT_TRUE(a.open(path)) << allMessages(a);
  }
}

// Starts a run of the first standard population, a Monte Carlo run where asked.
void startRun(AcuteWindow& a, bool monteCarloRun = true) {
  a.w->chkStandard[0]->setValue(1);
  if (monteCarloRun) monteCarlo(a, "2", "9");
  a.ui.clearCalls();
  a.w->mnuStart_Click();
}

// Writes the Monte Carlo residue file mc.R10 (the damaged one, or the sound one damaged after
// it was opened), opens it alone or as the second entry of a batch after a sound A.R10, and
// starts a Monte Carlo run over it; returns the file's path.
std::string startMonteCarlo(AcuteWindow& a, const ResidueFileSpec& sound, const ResidueFileSpec& damaged, bool batch,
                            bool afterOpening) {
  const std::string path = a.residueFile("mc.R10", afterOpening ? sound : damaged);
  if (batch) a.residueFile("A.R10", sound);
  openMonteCarlo(a, path, batch);
  if (afterOpening) a.residueFile("mc.R10", damaged);
  startRun(a);
  return path;
}

// After a refused run with the file mended since, the window runs it: opened again where the
// launch refused it (the engine refused a file damaged after it was opened: nothing to open).
void expectRunOnceMended(AcuteWindow& a, const std::string& path, bool batch, bool afterOpening) {
  if (!afterOpening) {
    a.w->mnuClose_Click();
    if (batch) {
      a.ui.answerFile(a.suite.dir.file("residues/run.B10"));
      a.w->mnuOpenBatch_Click();
    } else {
      EXPECT_TRUE(a.open(path)) << allMessages(a);
    }
    startRun(a);
  } else {
    a.ui.clearCalls();
    a.w->mnuStart_Click();
  }
  EXPECT_NE(message(a, "DREV-VEZE Acute Module"), nullptr) << allMessages(a);
}

// The run stopped with these messages under the window's title and wrote nothing.
void expectStopped(AcuteWindow& a, const std::vector<std::string>& shown) {
  ASSERT_EQ(a.ui.messages().size(), shown.size()) << allMessages(a);
  for (std::size_t m = 0; m < shown.size(); ++m) {
    EXPECT_EQ(a.ui.messages()[m].text, shown[m]);
    EXPECT_EQ(a.ui.messages()[m].title, "DREV-VEZE Acute");
  }
  EXPECT_EQ(a.s.AnalysisRunning, 0);
  EXPECT_FALSE(a.suite.dir.exists("acute.tmp"));
  EXPECT_FALSE(a.suite.dir.exists("residues/first.AC10"));
}

// Damaged copies of the Monte Carlo residue file: a value the run would take that no sound
// residue file holds stops the launch with one message under the run's title, naming the
// file, the record, the field and the value, before anything of the run is written (a batch
// before its first report); a file damaged after it was opened is refused by the engine as
// it reads it.  Rows whose values mean one sound distribution, and zeros, run to the end.
TEST(AcuteWindowRuns, ADamagedResidueFileStopsTheRunNamingTheValue) {
  struct Case {
    const char* name;
    std::function<void(ResidueFileSpec&)> damage;
    std::string refusal;          // "" when the run completes
    bool afterOpening = false;    // the damage comes after the file was opened
    bool batch = false;           // the damaged file is the second entry of a batch
  };
  const std::string also = " can stand. Correct the residue file in the residue file editor and run the analysis "
                           "again. Can't continue.";
  const auto first = [](ResidueFileSpec& f) -> r10::CommodityLine& { return f.commodities[0].line; };
  const auto second = [](ResidueFileSpec& f) -> r10::CommodityLine& { return f.commodities[1].line; };
  const Case cases[] = {
      {"a negative residue", [&](ResidueFileSpec& f) { first(f).residue = -0.5f; },
       "holds the negative value -.5 as the residue of commodity @1 (01010000), where only values of 0 or more"},
      {"a negative adjustment factor 1", [&](ResidueFileSpec& f) { second(f).adjFactor1 = -2; },
       "holds the negative value -2 as adjustment factor 1 of commodity @2 (01010000), where only values of 0 or more"},
      // Refused also where "Use second adjustment factor" is not checked: no sound file holds it.
      {"a negative adjustment factor 2", [&](ResidueFileSpec& f) { first(f).adjFactor2 = -1; },
       "holds the negative value -1 as adjustment factor 2 of commodity @1 (01010000), where only values of 0 or "
       "more"},
      {"a negative distribution ratio", [&](ResidueFileSpec& f) { second(f).pairs[0].ratio = -1; },
       "holds the negative value -1 as distribution ratio 1 of commodity @2 (01010000), where only values of 0 or "
       "more"},
      {"a pointer to a row not in the list", [&](ResidueFileSpec& f) { second(f).pairs[0].pointer = 3; },
       "holds the value 3 as distribution pointer 1 of commodity @2 (01010000), where only 0 or the number of a row "
       "of the distribution list"},
      {"a uniform row with a negative low bound", [](ResidueFileSpec& f) { f.rows[1].param = {-0.1f, 0.6f, 0}; },
       "holds the negative value -.1 as parameter #1 (low bound) of list row 2 (uniform), from which commodity @2 "
       "(01010000) draws, where only values of 0 or more"},
      {"a Pareto shape of 0", [](ResidueFileSpec& f) { f.rows[1] = ResidueFileSpec::row(2, 2, {0.1f, 0, 0}); },
       "holds the value 0 as parameter #2 (shape) of list row 2 (Pareto), from which commodity @2 (01010000) draws, "
       "where only values above 0"},
      {"a triangular row out of order", [](ResidueFileSpec& f) { f.rows[1] = ResidueFileSpec::row(2, 3, {1, 3, 2}); },
       "holds the value 2 as parameter #3 (high bound) of list row 2 (triangular), from which commodity @2 "
       "(01010000) draws, where only values of at least parameter #2 (3)"},
      {"the legacy type 7", [](ResidueFileSpec& f) { f.rows[1] = ResidueFileSpec::row(2, 7, {1, 0, 0}); },
       "holds the value 7 as the distribution type of list row 2, from which commodity @2 (01010000) draws, where "
       "only -1 (constant) and 1 to 6"},
      {"a negative residue written after the file was opened", [&](ResidueFileSpec& f) { first(f).residue = -0.5f; },
       "holds the negative value -.5 as the residue of commodity @1 (01010000), where only values of 0 or more", true},
      {"a negative ratio in the second file of a batch", [&](ResidueFileSpec& f) { second(f).pairs[0].ratio = -1; },
       "holds the negative value -1 as distribution ratio 1 of commodity @2 (01010000), where only values of 0 or "
       "more",
       false, true},
      // Kept: they mean one sound distribution, or nothing at all.
      {"a uniform row given high bound first", [](ResidueFileSpec& f) { f.rows[1].param = {0.6f, 0.1f, 0}; }, ""},
      {"a negative standard deviation", [](ResidueFileSpec& f) { f.rows[1] = ResidueFileSpec::row(2, 4, {0.3f, -0.1f, 0}); }, ""},
      {"a negative upper bound", [](ResidueFileSpec& f) { f.rows[1] = ResidueFileSpec::row(2, 5, {0.5f, 0.4f, -5}); }, ""},
      {"adjustment factors of 0", [&](ResidueFileSpec& f) { first(f).adjFactor1 = second(f).adjFactor2 = 0; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcuteWindow a;
    a.writeSpec();
    ResidueFileSpec sound = monteCarloFile(a), damaged = sound;
    c.damage(damaged);
    const std::string path = startMonteCarlo(a, sound, damaged, c.batch, c.afterOpening);
    if (c.refusal.empty()) {
      EXPECT_NE(message(a, "DREV-VEZE Acute Module"), nullptr) << allMessages(a);
      EXPECT_EQ(a.ui.messages().size(), 1u) << allMessages(a);
      continue;
    }
    std::string expected = "Residue file " + path + " " + c.refusal + also;
    for (const char* at : {"@1", "@2"}) {
      const std::size_t p = expected.find(at);
      if (p != std::string::npos)
        expected.replace(p, 2, std::to_string(sound.commodities[at[1] == '1' ? 0 : 1].line.index));
    }
    std::vector<std::string> shown = {expected};
    if (c.afterOpening) shown.push_back("Acute Analysis was not completed.");
    expectStopped(a, shown);
    // The window stays usable: the file mended, the same launch runs.
    a.residueFile("mc.R10", sound);
    expectRunOnceMended(a, path, c.batch, c.afterOpening);
  }
}

// A commodity given in two records, or a food form in two lines of one record: the acute run
// would take the later one, the chronic run both.  The launch refuses the file as it was read
// (a batch before its first report), the engine a file damaged after it was opened, with one
// message under the run's title naming the file, the record and both lines with their
// residues; nothing of the run is written.
TEST(AcuteWindowRuns, ARecordGivenTwiceStopsTheRunNamingBothLines) {
  struct Case {
    const char* name;
    bool foodForm = false;       // a food form in two lines (else a commodity in two records)
    bool afterOpening = false;   // the damage comes after the file was opened
    bool batch = false;          // the damaged file is the second entry of a batch
  };
  const Case cases[] = {
      {"a commodity in two records"},
      {"a food form in two lines", true},
      {"a commodity in two records, written after the file was opened", false, true},
      {"a food form in two lines in the second file of a batch", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcuteWindow a;
    a.writeSpec();
    ResidueFileSpec sound = monteCarloFile(a), damaged = sound;
    // The records start on line 10: five header lines, the list count, two rows, the pointer
    // line; no record of the sound file has food-form lines.
    const int first = 10;
    std::string refusal;
    if (c.foodForm) {
      // The first commodity with two food forms or more gets its lines, the first code twice.
      const std::vector<int> counts = dietary::CommodityFoodFormCounts(
          a.suite.dir.file("racmast.dat"), dietary::CommodityMasterLayoutOf(2), a.s.MaxCommodityIndex);
      std::size_t j = 0;
      while (j < damaged.commodities.size() && counts[static_cast<std::size_t>(damaged.commodities[j].line.index)] < 2) ++j;
      ASSERT_LT(j, damaged.commodities.size());
      auto& com = damaged.commodities[j];
      for (int n = 0; n < counts[static_cast<std::size_t>(com.line.index)]; ++n)
        com.foodForms.push_back(acutewin::foodForm(n == 0 ? 11 : 10 + n, .25f * static_cast<float>(n + 1)));
      refusal = "food form 11 of commodity " + std::to_string(com.line.index) + " (01010000) in two lines, on line " +
                std::to_string(first + static_cast<int>(j) + 1) + " with the residue .25 and on line " +
                std::to_string(first + static_cast<int>(j) + 2) +
                " with the residue .5. A residue file holds one line of each food form of a commodity. Open the file "
                "in the residue file editor, check the food form's";
    } else {
      damaged.commodities.push_back(damaged.commodities[0]);
      damaged.commodities.back().line.residue = 30;
      refusal = "commodity " + std::to_string(sound.commodities[0].line.index) + " (01010000) in two records, on line " +
                std::to_string(first) + " with the residue 1 and on line " +
                std::to_string(first + static_cast<int>(sound.commodities.size())) +
                " with the residue 30. A residue file holds one record of each commodity. Open the file in the "
                "residue file editor, check the commodity's";
    }
    const std::string path = startMonteCarlo(a, sound, damaged, c.batch, c.afterOpening);
    std::vector<std::string> shown = {"Residue file " + path + " gives " + refusal +
                                      " values there and save the file, then run the analysis again. Can't continue."};
    if (c.afterOpening) shown.push_back("Acute Analysis was not completed.");
    expectStopped(a, shown);
  }
}

// The first commodity of spec with two food forms or more gets a line of each, of the residue
// residueOf(k) (k: the food form's place in the commodity), drawing from row 2 where that is
// above 0.  Its place in spec's records (they start on line 10), or spec's size when none has.
std::size_t giveFoodForms(AcuteWindow& a, ResidueFileSpec& spec, const std::function<float(int)>& residueOf) {
  dietary::CommodityMasterFile master;
  dietary::FoodFormFile forms;
  if (!master.open(a.suite.dir.file("racmast.dat"), dietary::CommodityMasterLayoutOf(2)) ||
      !forms.open(a.suite.dir.file("foodform.dat"))) {
    ADD_FAILURE() << "the generated commodity tables do not open";
    return spec.commodities.size();
  }
  std::size_t j = 0;
  while (j < spec.commodities.size() && master.read(spec.commodities[j].line.index).foodFormCount < 2) ++j;
  if (j == spec.commodities.size()) return j;
  auto& com = spec.commodities[j];
  const dietary::CommodityMasterRecord rec = master.read(com.line.index);
  for (int k = 0; k < rec.foodFormCount; ++k) {
    com.foodForms.push_back(acutewin::foodForm(forms.read(rec.firstFoodForm + k).code, residueOf(k)));
    if (residueOf(k) > 0) com.foodForms.back().pairs[0] = {2, 1.0f};
  }
  return j;
}

// A food form of residue 0 that carries a distribution pointer and its ratio (as a file
// edited by hand or written by a script would): a Monte Carlo run draws its residues from the
// distribution, while the residue file editor saves it without pointers, so that the same file
// saved again would give another result.  The launch refuses the file as it was read (a batch
// before its first report), the engine a file damaged after it was opened, with one message
// under the run's title naming the file, the line, the commodity, the food form and the
// pointer; nothing of the run is written.  A run that draws nothing keeps the file.
TEST(AcuteWindowRuns, AFoodFormOfResidueZeroThatWouldBeDrawnStopsTheRun) {
  struct Case {
    const char* name;
    bool refused = true;
    bool afterOpening = false;   // the damage comes after the file was opened
    bool batch = false;          // the damaged file is the second entry of a batch
    bool monteCarlo = true;
    bool commodityResidue = true;  // false: the commodity line's residue is 0 (its food forms draw nothing)
  };
  const Case cases[] = {
      {"read by the launch"},
      {"written after the file was opened", true, true},
      {"in the second file of a batch", true, false, true},
      {"a run without Monte Carlo", false, false, false, false},
      {"a commodity of residue 0", false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcuteWindow a;
    a.writeSpec();
    ResidueFileSpec sound = monteCarloFile(a);
    // The first commodity with two food forms or more gets a line of each; the first of them is
    // the one damaged.  Under a commodity of residue 0 the other food forms are 0 too (a residue
    // of theirs is refused for itself).
    const std::size_t j =
        giveFoodForms(a, sound, [&](int k) { return k == 0 ? .0625f : c.commodityResidue ? 1.0f : 0.0f; });
    ASSERT_LT(j, sound.commodities.size());
    auto& com = sound.commodities[j];
    if (!c.commodityResidue) com.line.residue = 0;
    const int code = com.foodForms[0].code;
    const int line = 10 + static_cast<int>(j) + 1;
    const std::string soundText = a.residueFile("mc.R10", sound);
    std::string damagedText = a.suite.dir.read("residues/mc.R10");
    {
      std::size_t at = 0;
      for (int l = 1; l < line; ++l) at = damagedText.find("\r\n", at) + 2;
      const std::size_t residue = damagedText.find(", .0625 ", at);
      ASSERT_LT(residue, damagedText.find("\r\n", at));
      damagedText.replace(residue, 8, ", 0 ");
    }
    const std::string soundBytes = a.suite.dir.read("residues/mc.R10");
    const std::string path = soundText;
    if (!c.afterOpening) a.suite.dir.write("residues/mc.R10", damagedText);
    if (c.batch) a.residueFile("A.R10", monteCarloFile(a));
    openMonteCarlo(a, path, c.batch);
    if (c.afterOpening) a.suite.dir.write("residues/mc.R10", damagedText);
    startRun(a, c.monteCarlo);
    if (!c.refused) {
      EXPECT_NE(message(a, "DREV-VEZE Acute Module"), nullptr) << allMessages(a);
      EXPECT_EQ(a.ui.messages().size(), 1u) << allMessages(a);
      continue;
    }
    std::vector<std::string> shown = {
        "Residue file " + path + " gives commodity " + std::to_string(com.line.index) + " (01010000), food form " +
        std::to_string(code) + " on line " + std::to_string(line) +
        " the residue 0 with the distribution pointer 2 (ratio 1): the run would draw its residues from that "
        "distribution, while the residue file editor saves a food form of residue 0 without pointers (a residue of "
        "0 stands for none). Give the food form its residue, or clear its pointers, in the residue file editor and "
        "run the analysis again. Can't continue."};
    if (c.afterOpening) shown.push_back("Acute Analysis was not completed.");
    expectStopped(a, shown);
    // The window stays usable: with the file mended, the same launch runs.
    a.suite.dir.write("residues/mc.R10", soundBytes);
    expectRunOnceMended(a, path, c.batch, c.afterOpening);
  }
}

// A commodity record of residue 0 whose food-form lines give a residue above 0 (as a file
// edited by hand or written by a script would): the acute run took the food forms at their
// residues and never drew for them, while the residue file editor gives the commodity the
// residue of the first such line, so that the same file saved again draws that food form's
// residues in a Monte Carlo run; the aggregate run leaves such a commodity out.  The launch
// refuses the file as it was read, with or without Monte Carlo (a batch before its first
// report), the engine a file damaged after it was opened, with one message under the run's
// title naming the file, the commodity and its line, the food form and its line and residue;
// nothing of the run is written.  A commodity of residue 0 whose food forms are all 0 runs.
TEST(AcuteWindowRuns, ACommodityOfResidueZeroWithFoodFormResiduesStopsTheRun) {
  struct Case {
    const char* name;
    bool refused = true;
    bool afterOpening = false;   // the damage comes after the file was opened
    bool batch = false;          // the damaged file is the second entry of a batch
    bool monteCarlo = true;
  };
  const Case cases[] = {
      {"read by the launch"},
      {"a run without Monte Carlo", true, false, false, false},
      {"written after the file was opened", true, true},
      {"in the second file of a batch", true, false, true},
      {"food forms all of 0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcuteWindow a;
    a.writeSpec();
    // The first commodity with two food forms or more gets a line of each, the second one of
    // .25, the others of 0; the damaged file gives the commodity the residue 0 (the sound one
    // .25, as the residue file editor gives it).
    ResidueFileSpec sound = monteCarloFile(a);
    const std::size_t j = giveFoodForms(a, sound, [](int k) { return k == 1 ? .25f : 0.0f; });
    ASSERT_LT(j, sound.commodities.size());
    auto& com = sound.commodities[j];
    com.line.residue = .25f;
    ResidueFileSpec damaged = sound;
    damaged.commodities[j].line.residue = 0;
    if (!c.refused) damaged.commodities[j].foodForms[1] = acutewin::foodForm(com.foodForms[1].code, 0);
    const int line = 10 + static_cast<int>(j);
    const std::string path = a.residueFile("mc.R10", c.afterOpening ? sound : damaged);
    if (c.batch) a.residueFile("A.R10", sound);
    openMonteCarlo(a, path, c.batch);
    if (c.afterOpening) a.residueFile("mc.R10", damaged);
    startRun(a, c.monteCarlo);
    if (!c.refused) {
      EXPECT_NE(message(a, "DREV-VEZE Acute Module"), nullptr) << allMessages(a);
      EXPECT_EQ(a.ui.messages().size(), 1u) << allMessages(a);
      continue;
    }
    std::vector<std::string> shown = {
        "Residue file " + path + " gives commodity " + std::to_string(com.line.index) + " (01010000) the residue 0 on "
        "line " + std::to_string(line) + ", and its food form " + std::to_string(com.foodForms[1].code) +
        " the residue .25 on line " + std::to_string(line + 2) +
        ". A commodity of residue 0 is not in a residue file, while the residue file editor gives such a commodity "
        "the residue of its first food form with a residue above 0: the file saved there gives another result. Open "
        "the file in the residue file editor, check the commodity's values there and save the file, then run the "
        "analysis again. Can't continue."};
    if (c.afterOpening) shown.push_back("Acute Analysis was not completed.");
    expectStopped(a, shown);
    // The window stays usable: with the file mended, the same launch runs.
    a.residueFile("mc.R10", sound);
    expectRunOnceMended(a, path, c.batch, c.afterOpening);
  }
}

}  // namespace
