// Every window of the acute program fits the smallest common laptop screen (1366 x 768)
// and gives each access key once: the main window (menus and buttons), the batch editor,
// the custom population and report specification windows, the PAD window, the output
// chooser and the progress window.
#include <gtest/gtest.h>

#include <vector>

#include "common/forms/frmPAD.h"
#include "common/forms/frmProgress.h"
#include "common/forms/frmSPD.h"
#include "peakrun40/forms/frmBatchEdit.h"
#include "peakrun40/forms/frmCustom.h"
#include "peakrun40/forms/frmReportSpecs.h"
#include "peakrun40/tests/window_fixture.h"
#include "platform/testing/window_checks.h"

namespace {

using acutewin::AcuteWindow;

TEST(AcuteWindowLayout, EveryWindowFitsTheScreenWithUniqueAccessKeys) {
  AcuteWindow a;
  peakrun40::frmBatchEdit batch(a.s, a.ui);
  peakrun40::frmCustom custom(a.s, a.ui);
  peakrun40::frmReportSpecs specs(a.s, a.ui);
  std::vector<float> pads(40, 0.0f);
  std::vector<std::string> names(40, "Population");
  common::frmPAD pad(a.ui, pads, names, {"Acute", "Command1", 1, 30});
  common::OutputChoice choice;
  common::frmSPD chooser(choice, [](common::OutputChoice&) { return true; });
  int cancel = 0;
  common::frmProgress progress(cancel, a.ui, common::ProgressVariant::analysis());
  for (plat::qt::Form* f : std::initializer_list<plat::qt::Form*>{&batch, &custom, &specs, &pad, &chooser, &progress})
    f->load();
  std::vector<std::string> problems;
  for (QWidget* w : std::vector<QWidget*>{a.w.get(), &batch, &custom, &specs, &pad, &chooser, &progress}) {
    const auto found = plat::qt::test::windowProblems(*w);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

}  // namespace
