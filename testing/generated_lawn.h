#pragma once
// The generated residential scenario set in a temporary folder, for tests that damage copies of
// its LAWN.AGX (the set's libraries beside it).  Its users link sampledata_scenarios.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/textio.h"
#include "testing/temp_dir.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/scenario_set.h"

namespace plat::testing {

struct GeneratedLawn {
  TempFolder set{"scenarios"};
  std::string folder, text;  // the set's folder (ending with "/"), LAWN.AGX as generated
  GeneratedLawn() {
    sampledata::Options o;
    std::string error;
    sampledata::ScenarioSetSummary summary;
    EXPECT_TRUE(sampledata::writeScenarioSet(o, set.path(), &error, &summary)) << error;
    folder = summary.folder;
    EXPECT_TRUE(plat::readWholeFile(folder + "LAWN.AGX", text));
  }
};

}  // namespace plat::testing
