#pragma once
// The generated-suite fixture: a suite folder of synthetic shipped inputs (support list,
// reference tables, survey intake and mean files, set-up file) written by the sample
// data generator into a temporary folder, small and with a fixed seed unless the test
// says otherwise.  The fixture of record for every test that needs shipped inputs.
//
// API:
//   plat::testing::GeneratedSuite suite;                 // two-day survey, 40 persons
//   plat::testing::GeneratedSuite older(suiteOptions(0)); // the older survey
//   ASSERT_TRUE(suite.ok) << suite.error;
//   suite.dir (a TempFolder), suite.summary (what was written), suite.path()
#include <string>

#include "testing/temp_dir.h"
#include "tools/sampledata/sampledata.h"

namespace plat::testing {

// Options of a small generated suite of the given database.
inline sampledata::Options suiteOptions(int databaseType = 2, int participants = 40) {
  sampledata::Options o;
  o.databaseType = databaseType;
  o.participants = participants;
  return o;
}

struct GeneratedSuite {
  TempFolder dir;
  sampledata::Summary summary;
  std::string error;
  bool ok = false;

  explicit GeneratedSuite(const sampledata::Options& options = suiteOptions(), const std::string& prefix = "suite")
      : dir(prefix) {
    ok = sampledata::generate(options, dir.path(), &error, &summary);
  }
  const std::string& path() const { return dir.path(); }
};

}  // namespace plat::testing
