#pragma once
// What the tests of the older build start from: the generated suite of a database as the
// older build ships it, and a program state with the older profiles (the start-up switches
// to the database's own once it has read the support list).
//   plat::testing::GeneratedSuite suite(drev3test::olderSuite(0), "drev3");
//   drev3test::olderState(s);
// or, the suite made, the program started in it:
//   ASSERT_TRUE(drev3test::startOlder(suite, s, ui));
#include <gtest/gtest.h>

#include "drevveze3/core/profile.h"
#include "drevveze40/core/startup.h"
#include "drevveze40/core/state.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "testing/generated_suite.h"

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

// The suite made without error, the current folder in it, and the state (its other fields
// as they are) started there with the older profiles.
inline ::testing::AssertionResult startOlder(const plat::testing::GeneratedSuite& suite, drevveze40::DrevState& s,
                                             plat::ScriptedUi& ui) {
  if (!suite.ok) return ::testing::AssertionFailure() << "suite: " << suite.error;
  if (!plat::setCurrentFolder(suite.path())) return ::testing::AssertionFailure() << "folder: " << suite.path();
  olderState(s);
  if (drevveze40::RunStartup(s, ui, "3.04") != drevveze40::StartupOutcome::Ready)
    return ::testing::AssertionFailure() << "start-up not ready"
                                         << (ui.lastMessage() ? ": " + ui.lastMessage()->text : std::string());
  return ::testing::AssertionSuccess();
}

}  // namespace drev3test
