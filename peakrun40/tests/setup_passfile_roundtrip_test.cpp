// The pass file written by the launch and read back by the engine's reader: every item
// arrives where the engine expects it, names with commas included, and a batch's
// distribution lists end at their highest index.
#include <gtest/gtest.h>

#include "peakrun40/core/acute_launch.h"
#include "peakrun40/core/engine_steps.h"
#include "peakrun40/tests/window_test_support.h"

namespace {

using acutewin::Folder;
using peakrun40::AcuteRunSettings;
using peakrun40::AcuteRunState;
using peakrun40::LaunchWindow;

// Reads the pass file with the engine's reader for each entry the test asks for.
class ReadBack : public peakrun40::LaunchServices {
 public:
  // Stands in for the real RDF set-up with values that depend on the index, so a value read back
  // from the wrong place shows. For j = 2 they are 6 stored values, first record 2 and total 7.
  // Returning 0 lets the launch go on.
  int SetUpRdfs(AcuteRunState& s, const std::string&) override {
    s.Rdf.reset(s.Res.List.HighestIndex);
    for (int j = 1; j <= s.Res.List.HighestIndex; ++j) {
      s.Rdf.RdfValueCount[j] = 3 * j;
      s.Rdf.RdfStartRecord[j] = j;
      s.Rdf.RdfTotalCount[j] = 3 * j + 1;
    }
    return 0;
  }
  void RunEngine(AcuteRunState& s, int16_t, int16_t& failed) override {
    const int entries = s.BatchMode ? s.Batch.BatchFileCount : 0;
    peakrun40::AcuteEngineRun run(s, ui, {});
    // A single run is read once as entry 0; a batch of 3 is read as entries 1, 2 and 3.
    for (int e = entries ? 1 : 0; e <= entries; ++e) {
      run.BatchEntryNumber = static_cast<int16_t>(e);
      try {
        peakrun40::ReadAcuteRunSettings(run);
      } catch (const peakrun40::EngineStop&) {
        // Entries read before the stop stay in the list, so the tests check its size before they
        // index it.
        failed = 1;
        return;
      }
      // The same run object serves each entry, so its settings are copied before the next reading.
      read.push_back(run.Settings);
    }
  }
  // Separate from the fixture's ui: it collects the reader's messages, and the tests print the
  // first one when the number of readings is wrong.
  plat::ScriptedUi ui;
  std::vector<AcuteRunSettings> read;
};

class PassFileRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    acutewin::TablesOnly(s);
    s.ProgramFolder = d.path();
    s.WorkingFolder = "/res, data/";
    s.g_ResFl = "/res, data/apples, fresh.R10";
    s.ResidueFileOpen = 1;
    s.StandardPopulationCount = 4;
    s.FirstPadPopulation = 2;
    // Must follow the two population numbers above, which describe the tables being sized.
    peakrun40::SizePopulationTables(s);
    s.Res.List.reset();
    d.write("AcutSpec.txt", " 1  1  1 \r\n 0 \r\n 1  3  6 \r\n");
    w.txtMOE = "10";
    w.txtMOE2 = "0.5";
    // Counted from 0, while the engine's StandardSelected counts from 1: the first and last boxes
    // select populations 1 and 4.
    w.chkStandard = {true, false, false, true};
  }
  Folder d;
  AcuteRunState s;
  LaunchWindow w;
  plat::ScriptedUi ui;
  ReadBack engine;
};

TEST_F(PassFileRoundTrip, SingleMonteCarloRunWithEveryOptionalSection) {
  s.Res.List.RdlCount = 3;
  // Three distributions at 1, 2 and 5. Count and highest index differ, so mixing them up in the
  // file would lose entry 5.
  s.Res.List.HighestIndex = 5;
  s.Res.List.RdlType[1] = 4;
  // Slot 0 is unused here, but the engine's array starts at 0: the 0.25 in slot 2 is read back as
  // RdlParam[1][1].
  s.Res.List.RdlParam[1] = {0, 1, 0.25f, 3};
  s.Res.List.RdlType[2] = 6;
  s.Res.List.RdlRdfFile[2] = "x.rdf";
  s.Res.List.RdlType[5] = -1;
  s.Res.List.RdlParam[5] = {0, 0.75f, 0, 0};
  w.chkMonteCarlo = true;
  w.txtIterations = "250";
  w.txtSeed = "17";
  w.chkPAD = true;
  s.PADValues[2] = 0.05f;
  s.PADValues[4] = 0.01f;
  w.chkSavePlot = true;
  w.txtPlotfile = "run, one.PLT";
  w.chkSaveRpt = true;
  w.txtRptFile = "/out, reports/run.AC10";
  w.txtComment = "First line, with a comma\r\nsecond \"quoted\"";
  // The name and the completeness flag count from 0, the demographics and the PAD from 1, so 3 and
  // 4 mean the same custom population. As the only one in the run it is read back as number 1.
  w.txtCustomName[3] = "Girls, 13 to 19";
  s.CustomDefinitionComplete[3] = 1;
  s.CustomDemographics[4][4] = {0, 1, 1, 1, 1};
  s.CustomDemographics[4][6] = {0, 0, 13, 0, 19};
  s.CustomPAD[4] = 0.2f;
  w.chkSaveCEC = true;
  w.txtCECFlName = "cec, file.CEC";
  w.txtNRecords = "500";
  w.txtMinPerc = "2.5";
  w.optPercentile = true;
  w.cmbLowPctl = "97.5%";
  w.cmbHighPctl = "99.9%";
  w.chkExcel = true;
  ASSERT_TRUE(peakrun40::LaunchAnalysis(s, w, ui, engine).engineRan);
  ASSERT_EQ(engine.read.size(), 1u) << (engine.ui.messages().empty() ? "" : engine.ui.messages()[0].text);
  const AcuteRunSettings& r = engine.read[0];
  EXPECT_EQ(r.ResidueFileName, "/res, data/apples, fresh.R10");
  EXPECT_EQ(r.WorkingFolder, "/res, data/");
  EXPECT_EQ(r.MonteCarlo, 1);
  EXPECT_EQ(r.Iterations, 250);
  EXPECT_EQ(r.Seed, 17);
  EXPECT_FLOAT_EQ(r.ARfD, 0.5f);
  EXPECT_FLOAT_EQ(r.NOEL, 10);
  EXPECT_EQ(r.PadOn, 1);
  EXPECT_FLOAT_EQ(r.PopulationPAD[2], 0.05f);
  EXPECT_FLOAT_EQ(r.PopulationPAD[4], 0.01f);
  EXPECT_FLOAT_EQ(r.PopulationPAD[4 + 1], 0.2f);  // the run's first custom population
  EXPECT_EQ(r.EndpointCode, "NP");
  // A bare file name is placed in the working folder, while the report name, which has its own
  // folder, is kept as it is.
  EXPECT_EQ(r.AcutePlotFile, "/res, data/run, one.PLT");
  EXPECT_EQ(r.AcuteReportFile, "/out, reports/run.AC10");
  // To fit on one line of the pass file the line break becomes "; " and inner double quotes become
  // single ones. The outer quotes are still part of the value read.
  EXPECT_EQ(r.RunComment[1], "\"First line, with a comma; second 'quoted'\"");
  EXPECT_EQ(r.SelectedStandardCount, 2);
  EXPECT_EQ(r.StandardSelected[4], 1);
  ASSERT_EQ(r.CustomPopulationCount, 1);
  EXPECT_EQ(r.CustomName[1], "Girls, 13 to 19");
  EXPECT_EQ(r.CustomDemographics[1][6][2], 13);
  EXPECT_EQ(r.CustomAgeUnits[1][0], 2);
  EXPECT_EQ(r.Rdl.RdlCount, 3);
  EXPECT_EQ(r.Rdl.HighestRdlIndex, 5);
  EXPECT_EQ(r.Rdl.RdlType[5], -1);
  EXPECT_FLOAT_EQ(r.Rdl.RdlParam[1][1], 0.25f);
  EXPECT_EQ(r.Rdl.RdfStoredCount[2], 6);
  EXPECT_EQ(r.Rdl.RdfTotalCount[2], 7);
  EXPECT_EQ(r.Rdl.RdfFirstRecord[2], 2);
  EXPECT_EQ(r.CecOn, 1);
  EXPECT_EQ(r.CecMaxRecords, 500);
  EXPECT_FLOAT_EQ(r.CecMinContribution, 2.5f);
  EXPECT_EQ(r.CecFileName, "/res, data/cec, file.CEC");
  // The engine gets the tail above the percentile: 100 - 97.5 = 2.5.
  EXPECT_FLOAT_EQ(r.CecLowTailPercent, 2.5f);
  // In float, 100 - 99.9 is about 0.0999985, too far from 0.1 for EXPECT_FLOAT_EQ, hence the
  // explicit tolerance.
  EXPECT_NEAR(r.CecHighTailPercent, 0.1f, 1e-5);
  EXPECT_EQ(r.CecExcelFormat, 1);
}

TEST_F(PassFileRoundTrip, BatchEntriesEachEndAtTheirHighestIndex) {
  s.BatchMode = 1;
  auto& b = s.Batch;
  b.BatchFileName = "/runs/week, 1.B10";
  b.BatchFolder = "/runs/";
  b.BatchFileCount = 3;
  // Batch arrays count from 1 and slot 0 is filler; engine.read counts from 0, so read[0] is
  // A.R10.
  b.BatchResidueFiles = {"", "A.R10", "B.R10", "C.R10"};
  b.BatchReportNames = {"", "first", "second", "third"};
  b.BatchAcuteRfd = {0, 0.5f, 0.5f, 0.5f};
  b.BatchNoel = {0, 0, 0, 0};
  b.BatchRdlCount = {0, 2, 0, 1};
  // Entry 1 has 2 distributions, the last at index 4; entry 2 has none; entry 3 has 1, at index 2.
  // A list cut off at its count, or run on too far, would shift what is read for the entries after
  // it.
  b.BatchRdlMaxIndex = {0, 4, 0, 2};
  b.BatchAllResiduesFromRdfs = {0, 0, 0, 1};
  peakrun40::DistributionList first, third;
  first.reset();
  first.RdlType[1] = 3;
  first.RdlParam[1] = {0, 1, 2, 3};
  first.RdlType[4] = 6;
  first.RdlRdfFile[4] = "f.rdf";
  third.reset();
  third.RdlType[2] = 6;
  third.RdlRdfFile[2] = "g.rdf";
  b.BatchList = {peakrun40::DistributionList(), first, peakrun40::DistributionList(), third};
  w.chkMonteCarlo = true;
  w.txtIterations = "10";
  w.txtSeed = "0";
  w.chkSavePlot = true;
  ASSERT_TRUE(peakrun40::LaunchAnalysis(s, w, ui, engine).engineRan);
  ASSERT_EQ(engine.read.size(), 3u) << (engine.ui.messages().empty() ? "" : engine.ui.messages()[0].text);
  EXPECT_EQ(engine.read[0].BatchCount, 3);
  EXPECT_EQ(engine.read[0].ResidueFileName, "/runs/A.R10");
  EXPECT_EQ(engine.read[0].BatchEntryReportFile, "/runs/first.AC10");
  // No plot file was typed, so the name comes from the batch folder and the entry's report name.
  EXPECT_EQ(engine.read[0].AcutePlotFile, "/runs/first.PLT");
  EXPECT_EQ(engine.read[0].Rdl.RdlCount, 2);
  EXPECT_EQ(engine.read[0].RdfValueFile, "rdfl1.TMP");
  EXPECT_EQ(engine.read[1].ResidueFileName, "/runs/B.R10");
  EXPECT_EQ(engine.read[1].Rdl.RdlCount, 0);
  EXPECT_EQ(engine.read[2].Rdl.HighestRdlIndex, 2);
  // 3 * 2 from the SetUpRdfs stub, which loops over s.Res.List. The launch must therefore have put
  // this entry's list there before the call.
  EXPECT_EQ(engine.read[2].Rdl.RdfStoredCount[2], 6);
  // Numbered by batch entry, not by lists in use: entry 2 has no distributions, yet entry 3 still
  // gets 3.
  EXPECT_EQ(engine.read[2].RdfValueFile, "rdfl3.TMP");
}

}  // namespace
