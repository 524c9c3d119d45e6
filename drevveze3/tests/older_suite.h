#pragma once
// What the tests of the older build start from: the generated suite of a database as the
// older build ships it, and a program state with the older profiles (the start-up switches
// to the database's own once it has read the support list).
//   plat::testing::GeneratedSuite suite(drev3test::olderSuite(0), "drev3");
//   drev3test::olderState(s);
#include "drevveze3/core/profile.h"
#include "drevveze40/core/state.h"
#include "platform/testing/generated_suite.h"

namespace drev3test {

inline sampledata::Options olderSuite(int database, int size = 20) {
  sampledata::Options o = plat::testing::suiteOptions(database, size);
  o.olderBuild = true;
  return o;
}

inline void olderState(drevveze40::DrevState& s) {
  s.profile = drevveze3::drev3Profile(0);
  s.profileForDatabase = &drevveze3::drev3Profile;
}

}  // namespace drev3test
