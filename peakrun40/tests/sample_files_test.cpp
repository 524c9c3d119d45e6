// The sample residue files of a freshly assembled suite folder: the acute program runs a
// point estimate and a Monte Carlo analysis on them at its first start, with no report
// specification set up by hand.
#include <gtest/gtest.h>

#include "peakrun40/tests/window_fixture.h"
#include "tools/sampledata/residue_samples.h"

namespace {

using acutewin::AcuteWindow;

std::string allMessages(const AcuteWindow& a) {
  std::string all;
  for (const auto& m : a.ui.messages()) all += "[" + m.title + "] " + m.text + "\n";
  return all;
}

TEST(SampleResidueFiles, TheAcuteProgramRunsBothOnItsFirstStart) {
  struct Case {
    bool monteCarlo;
    const char* reportLine;
  };
  for (const Case& c : {Case{false, "SAMPLE CHEMICAL (POINT ESTIMATES)"}, Case{true, "SAMPLE CHEMICAL (MONTE CARLO)"}}) {
    SCOPED_TRACE(c.reportLine);
    AcuteWindow a;  // a freshly generated suite folder, the window started in it
    sampledata::ResidueSamples samples;
    std::string error;
    ASSERT_TRUE(sampledata::writeSampleResidueFiles(a.suite.path(), false, &error, &samples)) << error;
    ASSERT_TRUE(a.open(c.monteCarlo ? samples.monteCarlo : samples.pointEstimate)) << allMessages(a);
    a.w->chkStandard[0]->setValue(1);
    a.w->chkMonteCarlo->setValue(c.monteCarlo ? 1 : 0);
    if (c.monteCarlo) {
      a.w->txtIterations->setText("5");
      a.w->txtSeed->setText("3");
    }
    a.ui.clearCalls();
    a.w->mnuStart_Click();
    ASSERT_EQ(a.ui.messages().size(), 1u) << allMessages(a);
    EXPECT_EQ(a.ui.messages()[0].title, "DREV-VEZE Acute Module") << allMessages(a);
    const std::string report = a.suite.dir.read("acute.tmp");
    EXPECT_NE(report.find(c.reportLine), std::string::npos) << report.substr(0, 2000);
  }
}

}  // namespace
