// A copy of the shipped point-estimate residue file whose header gives a negative acute
// NOEL or aRfD (the other positive), opened in the main window and launched: refused as two
// endpoints of 0 or less are, naming the endpoint, with the focus on its box; nothing is
// run.
#include <gtest/gtest.h>

#include "peakrun40/tests/window_fixture.h"
#include "platform/core/textio.h"
#include "tools/sampledata/residue_samples.h"

namespace {

using acutewin::AcuteWindow;

TEST(AcuteWindowEndpoints, ANegativeEndpointFromTheResidueFileIsRefused) {
  struct Case {
    const char* name;
    int line;  // 0-based line of the header: 2 the aRfD line, 3 the NOEL line
    const char* from;
    const char* to;
    const char* text;  // "" when the run goes on
    const char* focus;
  };
  const Case cases[] = {
      {"negative NOEL", 3, " 1 ", "-1 ", "The NOEL toxicology endpoint value cannot be less than zero.", "txtMOE"},
      {"negative aRfD", 2, " .01 ", "-.01 ", "The aRfD toxicology endpoint value cannot be less than zero.",
       "txtMOE2"},
      {"both negative", 2, " .01 ", "-.01 ", "At least one toxicology endpoint value must be greater than zero.",
       "txtMOE"},
      {"NOEL of 0, aRfD positive", 3, " 1 ", " 0 ", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcuteWindow a;
    a.writeSpec();
    sampledata::ResidueSamples samples;
    std::string error;
    ASSERT_TRUE(sampledata::writeSampleResidueFiles(a.suite.path(), false, &error, &samples)) << error;
    std::vector<std::string> lines = plat::splitLines(plat::testing::TempDir::readPath(samples.pointEstimate));
    auto damage = [&](int line, const std::string& from, const std::string& to) {
      std::string& l = lines[static_cast<std::size_t>(line)];
      const std::size_t at = l.rfind(from);
      ASSERT_NE(at, std::string::npos) << l;
      l.replace(at, from.size(), to);
    };
    damage(c.line, c.from, c.to);
    if (std::string(c.name) == "both negative") damage(3, " 1 ", "-1 ");
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    ASSERT_TRUE(plat::writeFileAtomic(samples.pointEstimate, text));
    ASSERT_TRUE(a.open(samples.pointEstimate));
    a.w->chkStandard[0]->setValue(1);
    a.ui.clearCalls();
    a.w->mnuStart_Click();
    ASSERT_FALSE(a.ui.messages().empty());
    if (!*c.text) {
      EXPECT_EQ(a.ui.messages().back().title, "DREV-VEZE Acute Module") << a.ui.messages().back().text;
      EXPECT_TRUE(a.suite.dir.exists("acute.tmp"));
      continue;
    }
    ASSERT_EQ(a.ui.messages().size(), 1u);
    EXPECT_EQ(a.ui.messages()[0].text, c.text);
    EXPECT_EQ(a.ui.messages()[0].title, "Warning");
    ASSERT_NE(a.w->focusWidget(), nullptr);
    EXPECT_EQ(plat::qt::fromQ(a.w->focusWidget()->objectName()), c.focus);
    EXPECT_FALSE(a.suite.dir.exists("drevpass.tmp"));
    EXPECT_FALSE(a.suite.dir.exists("acute.tmp"));
  }
}

}  // namespace
