// The run check: its refusals in order, the endpoint code, the report path and task codes.
#include <gtest/gtest.h>

#include "longrun40/core/run_check.h"
#include "longrun40/tests/fixture.h"

namespace longrun40 {
namespace {

using test::TempDir;

// Exercises the checks made before a chronic analysis may start. The cases begin from a form that
// passes as it stands, with RfD 0.01 checked and one open residue file, change a few inputs and
// hand state, scripted UI and form to checkstart. Its outcome is read in three places: the
// returned pass flag, focus and report path, the dialogs the UI recorded, and the fields written
// to the state. Populations are numbered from 1, so the 25 PAD slots serve 24 populations. The
// helpers for the endpoint code, the report path and the box texts are also called directly.
struct Check {
  ChronicState s;
  plat::ScriptedUi ui;
  RunForm form;
  Check() {
    s.SubpopulationCount = 24;
    s.PadFirstPopulation = 6;
    s.PadValues.assign(25, 0.f);
    s.ResidueFileOpen = 1;
    s.ResidueFolder = "/nonexistent-folder/";
    form.chkMOE2 = true;
    form.txtMOE2 = "0.01";
    form.chkStandard.assign(24, false);
  }
};

// The valid RfD stays checked in the NOEL, Q* and PAD rows, so these show that one good endpoint
// does not excuse another that is checked without a usable value. The "no endpoint" row has to
// clear RfD itself. A PAD table of zeros and one whose only nonzero entry is -1 are refused alike:
// a value must be above zero to count.
TEST(ChronicRunCheck, RefusalsInOrder) {
  struct Case {
    const char* name;
    std::function<void(Check&)> set;
    int report;
    const char* text;
    const char* title;
    Focus focus;
  } cases[] = {
      {"no residue file", [](Check& c) { c.s.ResidueFileOpen = 0; }, 1,
       "You must open a residue file before you can begin the analysis.", "Warning", Focus::Unchanged},
      {"report file name empty",
       [](Check& c) {
         // A name of blanks counts as empty. NOEL is checked without a value as well, and since
         // one message is expected, this row proves that the report name is tested first.
         c.form.chkSaveRpt = true;
         c.form.txtRptFile = "   ";
         c.form.chkMOE1 = true;  // later faults are not reached
       },
       1,
       "If you want Chronic reports to be saved to a file, you must specify a valid file name (without path or "
       "extension).",
       "Warning", Focus::txtRptFile},
      {"NOEL empty", [](Check& c) { c.form.chkMOE1 = true; }, 1, "NOEL is checked but value is not specified.",
       "Chronic Analysis", Focus::txtMOE1},
      {"NOEL zero", [](Check& c) { c.form.chkMOE1 = true, c.form.txtMOE1 = "0"; }, 1,
       "NOEL is checked but value is not specified.", "Chronic Analysis", Focus::txtMOE1},
      {"NOEL negative", [](Check& c) { c.form.chkMOE1 = true, c.form.txtMOE1 = "-1"; }, 1,
       "NOEL is checked but value is not specified.", "Chronic Analysis", Focus::txtMOE1},
      {"NOEL text", [](Check& c) { c.form.chkMOE1 = true, c.form.txtMOE1 = "abc"; }, 1,
       "NOEL is checked but value is not specified.", "Chronic Analysis", Focus::txtMOE1},
      {"RfD", [](Check& c) { c.form.txtMOE2 = ""; }, 1, "RfD is checked but value is not specified.",
       "Chronic Analysis", Focus::txtMOE2},
      {"Q*", [](Check& c) { c.form.chkMOE2 = false, c.form.chkMOE3 = true; }, 1,
       "Q* is checked but value is not specified.", "Chronic Analysis", Focus::txtMOE3},
      {"PAD without values", [](Check& c) { c.form.chkMOE4 = true; }, 1,
       "PAD is checked but no PAD values are entered. Use Edit PAD button to show PAD data entry form.",
       "No PAD values available", Focus::cmdPAD},
      {"PAD only negative", [](Check& c) { c.form.chkMOE4 = true, c.s.PadValues[10] = -1; }, 1,
       "PAD is checked but no PAD values are entered. Use Edit PAD button to show PAD data entry form.",
       "No PAD values available", Focus::cmdPAD},
      {"no endpoint", [](Check& c) { c.form.chkMOE2 = false; }, 1,
       "At least one toxicology endpoint must be checked and have a value greater than zero.", "Warning",
       Focus::txtMOE1},
      {"critical food value empty", [](Check& c) { c.form.chkCritical = true, c.form.txtCrit2 = "5"; }, 1,
       "Please enter a valid critical value for Foods/Foodforms", "Chronic Analysis", Focus::txtCrit1},
      {"critical food value text", [](Check& c) { c.form.chkCritical = true, c.form.txtCrit1 = "12abc"; }, 1,
       "Please enter a valid critical value for Foods/Foodforms", "Chronic Analysis", Focus::txtCrit1},
      {"critical crop group value empty", [](Check& c) { c.form.chkCritical = true, c.form.txtCrit1 = "5"; }, 2,
       "Please enter a valid critical value for Crop Groups", "Chronic Analysis", Focus::txtCrit2},
      {"critical food value below range",
       [](Check& c) { c.form.chkCritical = true, c.form.txtCrit1 = "0.09", c.form.txtCrit2 = "5"; }, 1,
       "Please enter a valid critical value for Foods/Foodforms", "Chronic Analysis", Focus::txtCrit1},
      {"critical crop group value above range",
       [](Check& c) { c.form.chkCritical = true, c.form.txtCrit1 = "99", c.form.txtCrit2 = "99.5"; }, 1,
       "Please enter a valid critical value for Crop Groups", "Chronic Analysis", Focus::txtCrit2},
      {"no subpopulation for a commodity analysis", [](Check& c) { c.form.chkComplete = true; }, 2,
       "You must check at least one population before you perform a commodity analysis", "Chronic Analysis",
       Focus::chkStandard1},
  };
  // A new Check for each row keeps one row's changes and recorded messages out of the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Check k;
    // The new comment differs from the stored one so that the last expectation of the loop can
    // tell whether a refused run wrote to the state.
    k.form.txtComment = "  new comment ";
    k.s.RunComment = "old";
    c.set(k);
    auto r = checkstart(k.s, k.ui, k.form, c.report);
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.focus, c.focus);
    auto messages = k.ui.messages();
    // Stops the test here if no message came, since the lines below index the first one. Exactly
    // one also means that checking ends at the first fault.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.text);
    EXPECT_EQ(messages[0].title, c.title);
    EXPECT_EQ(messages[0].icon, plat::Icon::Information);
    EXPECT_EQ(k.s.RunComment, "old");
  }
}

// The near misses of the refusals above. A NOEL of "12abc" passes on its leading number, while the
// same text is refused as a critical value. The critical range includes both its ends, 0.1 and 99,
// where 0.09 and 99.5 are refused, and blanks around the number do not matter. One positive PAD
// value is enough, even for the last population, 24.
TEST(ChronicRunCheck, AcceptedValues) {
  struct Case {
    const char* name;
    std::function<void(Check&)> set;
  } cases[] = {
      {"NOEL 12abc reads as 12", [](Check& c) { c.form.chkMOE1 = true, c.form.txtMOE1 = "12abc"; }},
      {"critical values at the range ends",
       [](Check& c) { c.form.chkCritical = true, c.form.txtCrit1 = " 0.1 ", c.form.txtCrit2 = "99"; }},
      {"one positive PAD", [](Check& c) { c.form.chkMOE4 = true, c.s.PadValues[24] = .002f; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Check k;
    c.set(k);
    EXPECT_TRUE(checkstart(k.s, k.ui, k.form, 1).passed);
    // Looks at all recorded calls, not just messages, so an accepted run may not ask anything
    // either.
    EXPECT_TRUE(k.ui.calls().empty());
  }
}

TEST(ChronicRunCheck, EndpointCodeAndValues) {
  struct Case {
    // The columns run noel, rfd, pad, q, but the boxes are numbered otherwise: Q* is chkMOE3 and
    // PAD is chkMOE4. When RfD and PAD are both checked the code carries P in place of R, yet the
    // RfD value is still stored.
    bool noel, rfd, pad, q;
    const char* code;
    float noelValue, rfdValue, qValue;
  } cases[] = {
      {true, false, false, false, "N", 5, 0, 0},   {false, true, false, false, "R", 0, .01f, 0},
      {false, true, true, false, "P", 0, .01f, 0}, {true, true, false, false, "NR", 5, .01f, 0},
      {true, true, true, false, "NP", 5, .01f, 0}, {false, false, false, true, "Q", 0, 0, .3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Check k;
    // Clears the RfD preset of Check, so that the checked boxes come from the row alone.
    k.form = RunForm{};
    k.form.chkMOE1 = c.noel, k.form.chkMOE2 = c.rfd, k.form.chkMOE4 = c.pad, k.form.chkMOE3 = c.q;
    // All three texts are filled for every row. A value of 0 in the state therefore comes from the
    // box being unchecked, not from an empty text.
    k.form.txtMOE1 = "5", k.form.txtMOE2 = "0.01", k.form.txtMOE3 = ".3";
    k.form.chkSecondAdj = true;
    // Population 6 is the first PAD population here. Without a positive value the rows with PAD
    // would be refused before any code is derived.
    k.s.PadValues[6] = 1;
    ASSERT_TRUE(checkstart(k.s, k.ui, k.form, 1).passed);
    EXPECT_EQ(k.s.EndpointCode, c.code);
    EXPECT_EQ(k.s.EndpointNoel, c.noelValue);
    EXPECT_EQ(k.s.EndpointRfd, c.rfdValue);
    EXPECT_EQ(k.s.EndpointQStar, c.qValue);
    EXPECT_EQ(k.s.UseSecondAdjustment, 1);
  }
  EXPECT_EQ(DeriveEndpointCode(true, true, false, true), "NR");  // Q* with others is ignored
}

// The name is trimmed first. The extension of the report being run is kept as typed in either
// case, the other report's is replaced (abc.cc10 becomes abc.CH10 for report 1), and a foreign one
// such as .txt stays, with the report's own added after it. A name that already holds a path is
// not put under the residue folder.
TEST(ChronicRunCheck, ReportPathRules) {
  struct Case { const char* name; int report; const char* path; } cases[] = {
      {"abc", 1, "C:\\W\\abc.CH10"},          {"abc", 2, "C:\\W\\abc.CC10"},
      {" abc.cc10 ", 1, "C:\\W\\abc.CH10"},   {"abc.ch10", 1, "C:\\W\\abc.ch10"},
      {"abc.CH10", 2, "C:\\W\\abc.CC10"},     {"d:\\out\\abc", 1, "d:\\out\\abc.CH10"},
      {"/out/abc", 2, "/out/abc.CC10"},       {"abc.txt", 1, "C:\\W\\abc.txt.CH10"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildReportPath(c.name, "C:\\W\\", c.report), c.path) << c.name;
}

TEST(ChronicRunCheck, ExistingReportFileQuestion) {
  TempDir dir;
  // The file carries the extension of report 1, the report run below; with .CC10 there would be no
  // clash and no question.
  dir.write("abc.CH10", "old");
  for (auto [answer, passed, focus] : {std::tuple{plat::Answer::Yes, true, Focus::Unchanged},
                                       std::tuple{plat::Answer::No, false, Focus::txtRptFile},
                                       std::tuple{plat::Answer::Cancel, false, Focus::Unchanged}}) {
    Check k;
    k.s.ResidueFolder = dir.path() + "/";
    k.form.chkSaveRpt = true;
    k.form.txtRptFile = "abc";
    // The answer has to be queued before checkstart asks its question.
    k.ui.answerMessage(answer);
    auto r = checkstart(k.s, k.ui, k.form, 1);
    EXPECT_EQ(r.passed, passed);
    // No sends the user back to the name box to choose another name, while Cancel gives up the run
    // and leaves the focus alone.
    EXPECT_EQ(r.focus, focus);
    ASSERT_EQ(k.ui.messages().size(), 1u);
    const auto m = k.ui.messages()[0];
    EXPECT_EQ(m.text, "Report file " + dir.path() + "/abc.CH10 already exists. Do you want to write over this file?");
    EXPECT_EQ(m.title, "DREV-VEZE Chronic Module");
    EXPECT_EQ(m.buttons, plat::Buttons::YesNoCancel);
    EXPECT_EQ(m.icon, plat::Icon::None);
    if (passed) {
      EXPECT_EQ(r.ReportPath, dir.path() + "/abc.CH10");
    }
  }
  Check none;  // Save Reports to File not checked: no path, nothing looked for
  auto r = checkstart(none.s, none.ui, none.form, 1);
  EXPECT_TRUE(r.passed);
  EXPECT_EQ(r.ReportPath, "");
}

TEST(ChronicRunCheck, TaskCodes) {
  struct Case { bool complete, critical; const char* code; } cases[] = {
      {true, false, "A"}, {false, true, "B"}, {true, true, "C"}};
  for (const auto& c : cases) {
    Check k;
    k.form.chkComplete = c.complete;
    k.form.chkCritical = c.critical;
    k.form.txtCrit1 = "5", k.form.txtCrit2 = "10";
    // The boxes count from 0 and the populations from 1, so boxes 0 and 2 select populations 1 and
    // 3.
    k.form.chkStandard[0] = k.form.chkStandard[2] = true;
    k.form.txtComment = " run ";
    ASSERT_TRUE(checkstart(k.s, k.ui, k.form, 2).passed);
    ASSERT_EQ(k.s.CommodityTaskCodes.size(), 25u);
    // The loop includes slot 0, which belongs to no population and must stay empty like the
    // unselected ones.
    for (int p = 0; p <= 24; ++p) EXPECT_EQ(k.s.CommodityTaskCodes[p], (p == 1 || p == 3) ? c.code : "") << p;
    EXPECT_EQ(k.s.RunComment, "run");
    if (c.critical) {
      EXPECT_EQ(k.s.CriticalFoodPercent, 5.f);
      EXPECT_EQ(k.s.CriticalCropGroupPercent, 10.f);
    }
  }
}

// These checks judge the text of a single box and differ from the run check: an empty endpoint box
// is fine here, since it may be unchecked, and "12abc" is refused although the run check reads it
// as 12.
TEST(ChronicRunCheck, BoxTextChecks) {
  plat::ScriptedUi ui;
  EXPECT_TRUE(CheckEndpointBox(ui, 1, " 12 "));
  EXPECT_TRUE(CheckEndpointBox(ui, 1, ""));
  EXPECT_FALSE(CheckEndpointBox(ui, 1, "12abc"));
  EXPECT_FALSE(CheckEndpointBox(ui, 2, "x"));
  EXPECT_FALSE(CheckEndpointBox(ui, 3, "x"));
  EXPECT_TRUE(CheckReportNameBox(ui, "abc"));
  EXPECT_FALSE(CheckReportNameBox(ui, "c:abc"));
  EXPECT_FALSE(CheckReportNameBox(ui, "a?b*"));
  EXPECT_FALSE(CheckReportNameBox(ui, "out/abc"));  // taken as a path by the run check
  auto m = ui.messages();
  // One message for each of the six refusals, in call order; the accepted texts leave none.
  ASSERT_EQ(m.size(), 6u);
  EXPECT_EQ(m[0].text, "Invalid NOEL value.");
  EXPECT_EQ(m[1].text, "Invalid RfD value.");
  EXPECT_EQ(m[2].text, "Invalid Q* value.");
  EXPECT_EQ(m[2].title, "Chronic Analysis");
  EXPECT_EQ(m[3].text,
            "Do not include a path with the report filename (or do not use the characters \\ or : in the filename).");
  EXPECT_EQ(m[3].title, "DREV Acute Module");
  EXPECT_EQ(m[4].text, "Illegal character in filename a?b*  Do not use the following characters: ?*/<>|\"");
  EXPECT_EQ(m[4].title, "Illegal filename");
  EXPECT_EQ(m[5].text, m[3].text);
}

}  // namespace
}  // namespace longrun40
