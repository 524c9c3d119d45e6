// The pass file writer: item layout of the full and the redo form, quoted names.
#include <gtest/gtest.h>

#include "peakrun40/core/acute_pass_file.h"
#include "peakrun40/tests/window_test_support.h"

namespace {

using acutewin::crlf;
using peakrun40::AcutePassFile;

// The whole text is compared at once, so a change in item order, spacing or line breaks fails
// here. Print zones are 14 columns wide: " 100" is padded to column 14 and the seed 7 follows with
// its own leading blank.
TEST(PassFileWriter, SingleMonteCarloRunWithCustomPopulationAndCec) {
  AcutePassFile p;
  p.inputPath = "/res/a,b.R10";
  p.workingFolder = "/res/";
  p.divideByBodyWeight = 1;
  p.monteCarlo = 1;
  p.iterations = 100;
  p.seed = 7;
  p.rfdAcute = 0.5f;
  p.noelAcute = 10;
  p.usePad = 1;
  // The pads get a line of their own, " .1  0 ", after the line that ends in usePad. The batch
  // test leaves usePad unset and expects no such line.
  p.pads = {0.1f, 0};
  p.comment = "two; 'lines'";
  p.standardChecked = {0, 1, 0};
  peakrun40::PassCustomPopulation c;
  c.name = "Teen girls";
  // Rows 2, 3, 4 and 6 are left unset and still print as five zeros each, which keeps row 5 in its
  // place.
  c.codes[1] = {1, 1, 1, 1, 1};
  c.codes[5] = {1, 1, 1, 9, 9};  // only codes 0 to 2 are written
  c.pad = 0.25f;
  p.customs.push_back(c);
  // Index 2 is unused, so the text gives both numbers: 2 lines, then highest index 3.
  p.highestIndex = 3;
  peakrun40::PassDistributionLine l1;
  l1.index = 1;
  l1.type = 5;
  l1.param = {0.5f, 0.2f, 5};
  peakrun40::PassDistributionLine l3;
  l3.index = 3;
  // Type 6 writes its counts where type 5 writes param. The numbers agree: 8 values + 4 LOD = 12,
  // and 10 zeros more make 22.
  l3.type = 6;
  l3.zeroCount = 10;
  l3.lodCount = 4;
  l3.lodResidue = 0.01f;
  l3.valueCount = 8;
  l3.valueLodCount = 12;
  l3.totalCount = 22;
  l3.startRecord = 1;
  l3.firstValue = 1.5f;
  l3.firstValueRecord = 1;
  p.lines = {l1, l3};
  p.cecOn = 1;
  p.cecRecords = 200;
  p.cecMinPercent = 0.1;
  p.cecPath = "/res/RUN1.CEC";
  p.cecBasis = 0;
  p.cecLow = 99;
  p.cecHigh = 99.9f;
  EXPECT_EQ(peakrun40::AcutePassFileText(p),
            crlf({"ACUTE PASS FILE", " 4 ", " 0            \"/res/a,b.R10\"", "\"/res/\"", " 1  0  1  0 ",
                  " 100           7 ", " .5  10        1 ", " .1  0 ", " 0 ", " 0 ", " 0 ", "\"two; 'lines'\"",
                  " 0  1  0 ", " 1 ", "Teen girls", " 1  1  1  1  1 ", " 0  0  0  0  0 ", " 0  0  0  0  0 ",
                  " 0  0  0  0  0 ", " 1  1  1 ", " 0  0  0  0  0 ", " .25 ", " 2 ", " 3 ", " 1  5  .5  .2  5 ",
                  " 3  6  10  4  .01  8  12  22  1  1.5  1 ", " 1  200  .1 \"/res/RUN1.CEC\"", " 0 ",
                  " 99            99.9 ", " 0             0             0 "}));
}

TEST(PassFileWriter, BatchEntriesCarryTheirOwnLists) {
  AcutePassFile p;
  p.batchCount = 2;
  p.inputPath = "/b/run.B10";
  p.workingFolder = "/b/";
  p.monteCarlo = 1;
  p.iterations = 10;
  p.savePlot = 1;
  p.plotPath = "not written in a batch";
  p.standardChecked = {1};
  peakrun40::PassBatchEntry e1;
  e1.residuePath = "/b/A.R10";
  e1.reportPath = "/b/first";
  e1.highestIndex = 1;
  e1.valueFile = "rdfl1.TMP";
  peakrun40::PassDistributionLine l;
  l.index = 1;
  // A minus sign takes the place of the leading blank, hence " 1 -1" in the expected line.
  l.type = -1;
  l.param = {2, 0, 0};
  e1.lines = {l};
  peakrun40::PassBatchEntry e2;
  e2.residuePath = "/b/B.R10";
  e2.reportPath = "/b/second";
  // Each entry ends its heading with its place in the batch, its line count and its highest index.
  // The second has "2 0 0", and neither a value file nor lines follow.
  p.entries = {e1, e2};
  EXPECT_EQ(peakrun40::AcutePassFileText(p),
            crlf({"ACUTE PASS FILE", " 4 ", " 2            \"/b/run.B10\"", "\"/b/\"", " 0  0  1  0 ",
                  " 10            0 ", " 0  0          0 ", " 0 ", " 1 ", " 0 ", "\"\"", " 1 ", " 0 ",
                  "\"/b/A.R10\"", "\"/b/first\"", " 1             1             1 ", "\"rdfl1.TMP\"", " 1 -1  2  0  0 ",
                  "\"/b/B.R10\"", "\"/b/second\"", " 2             0             0 "}));
}

TEST(PassFileWriter, RedoFormAndRefusedQuotes) {
  peakrun40::RedoPassFile r;
  r.records = 2;
  r.minPercent = 1;
  r.cecPath = "C:\\RES\\RUN1.CEC";
  r.basis = 1;
  r.low = 0.02f;
  r.high = 0.4f;
  r.excel = 1;
  EXPECT_EQ(peakrun40::RedoPassFileText(r),
            crlf({"ACUTE PASS FILE", " 2  1 \"C:\\RES\\RUN1.CEC\"", " 1 ", " .02           .4 ", " 1             0 "}));
  AcutePassFile p;
  // A double quote inside a quoted item would end it early. The check returns the offending text
  // itself.
  p.reportPath = "a\"b";
  EXPECT_EQ(peakrun40::PassTextProblem(p), "a\"b");
  p.reportPath = "ok";
  // The report path must be acceptable by now, or it would be returned before the entry's line
  // break is reached.
  p.entries.push_back({});
  p.entries[0].valueFile = "line\nend";
  EXPECT_EQ(peakrun40::PassTextProblem(p), "line\nend");
}

}  // namespace
