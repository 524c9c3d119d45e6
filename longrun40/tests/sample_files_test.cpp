// The sample residue files of a freshly assembled suite folder: the chronic program reads
// both and computes exposure on them at its first start.
#include <gtest/gtest.h>

#include "longrun40/core/exposure.h"
#include "longrun40/core/residue_reader.h"
#include "longrun40/core/support.h"
#include "platform/core/scripted_ui.h"
#include "testing/generated_suite.h"
#include "tools/sampledata/residue_samples.h"

namespace longrun40 {
namespace {

TEST(SampleResidueFiles, TheChronicProgramRunsBoth) {
  plat::testing::GeneratedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  sampledata::ResidueSamples samples;
  std::string error;
  ASSERT_TRUE(sampledata::writeSampleResidueFiles(suite.path(), false, &error, &samples)) << error;
  for (const std::string& file : {samples.pointEstimate, samples.monteCarlo}) {
    SCOPED_TRACE(file);
    ChronicState s;
    plat::ScriptedUi ui;
    s.ProgramFolder = suite.path();
    ASSERT_TRUE(LoadChronicState(s, ui));
    s.ResidueFileName = file;
    ASSERT_EQ(ReadChronicResidueFile(s, ui), 0);
    int err = 0;
    ComputeChronicExposure(s, ui, err);
    ASSERT_EQ(err, 0);
    float total = 0;
    for (int k = 1; k <= s.SubpopulationCount; ++k) total += s.SubpopulationExposure[k];
    EXPECT_GT(total, 0.f);
  }
}

}  // namespace
}  // namespace longrun40
