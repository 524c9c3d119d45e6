// The residue file listing: the button's checks and the listing file (golden files).
#include <gtest/gtest.h>


#include "longrun40/core/listing_residue.h"
#include "longrun40/core/residue_reader.h"
#include "longrun40/tests/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/textio.h"

namespace longrun40 {
namespace {

using test::R10Commodity;
using test::TempDir;

// Each row is one press of the button. Exactly one of code and message is non-empty: a row with a
// message expects a refusal with that text, a row with a code expects a pass that stores it and
// leaves the focus Unchanged.
struct CheckCase {
  const char* name;
  bool noel, rfd, qStar, pad;
  const char *noelText, *rfdText, *qText;
  const char* code;     // "" when refused
  const char* message;  // "" when passed
  Focus focus;
};

TEST(ResidueListing, ButtonChecks) {
  const char* kEndpoints =
      "You must indicate the toxicology endpoint(s) that will be used so that it can be printed with residue file "
      "listing.";
  // The check boxes pick the code, and the code decides which texts must hold a number. With NOEL
  // and RfD checked the result is NR, so "all three" passes although the Q* text is empty; P
  // passes with no values at all. An empty text, "0", "x" and "abc" are each refused where a value
  // is needed. The trailing space in some NOEL messages is part of the expected text.
  const CheckCase cases[] = {
      {"none checked", false, false, false, false, "5", "1", "1", "", kEndpoints, Focus::chkMOE1},
      {"all three", true, true, true, false, "5", ".01", "", "NR", "", Focus::Unchanged},
      {"PAD alone, no values", false, false, false, true, "", "", "", "P", "", Focus::Unchanged},
      {"NOEL and PAD", true, false, false, true, "5", "", "", "NP", "", Focus::Unchanged},
      {"NR both missing", true, true, false, false, "", "0", "", "", "You must enter a valid value for NOEL RfD",
       Focus::txtMOE1},
      {"NR RfD missing", true, true, false, false, "5", "x", "", "", "You must enter a valid value for RfD",
       Focus::txtMOE2},
      {"NOEL, RfD and PAD give NR", true, true, false, true, "", "1", "", "", "You must enter a valid value for NOEL ",
       Focus::txtMOE1},
      {"NP without RfD", true, false, false, true, "abc", "", "", "", "You must enter a valid value for NOEL ",
       Focus::txtMOE1},
      {"N", true, false, false, false, "0", "1", "", "", "You must enter a valid value for NOEL", Focus::txtMOE1},
      {"R", false, true, false, false, "", ".01", "", "R", "", Focus::Unchanged},
      {"Q missing", false, false, true, false, "", "", " ", "", "You must enter a valid value for Q*", Focus::txtMOE3},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChronicState s;
    // Without an open file the check stops with the warning tested at the end, before any row's
    // own message could appear.
    s.ResidueFileOpen = 1;
    // A marker that is no real code, so a refused request can be seen to leave the code of an
    // earlier listing in place.
    s.EndpointCode = "before";
    plat::ScriptedUi ui;
    RunForm form;
    form.chkMOE1 = c.noel, form.chkMOE2 = c.rfd, form.chkMOE3 = c.qStar, form.chkMOE4 = c.pad;
    form.txtMOE1 = c.noelText, form.txtMOE2 = c.rfdText, form.txtMOE3 = c.qText;
    const RunCheckResult r = CheckListingRequest(s, ui, form);
    EXPECT_EQ(r.passed, std::string(c.message).empty());
    EXPECT_EQ(r.focus, c.focus);
    if (r.passed) {
      EXPECT_TRUE(ui.messages().empty());
      EXPECT_EQ(s.EndpointCode, c.code);
    } else {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, c.message);
      EXPECT_EQ(ui.messages()[0].title, "DREV-VEZE Chronic Module");
      EXPECT_EQ(s.EndpointCode, "before");
    }
  }

  // The form is valid for code R, as in the row named R, so the file not being open is the one
  // reason left to refuse.
  ChronicState closed;
  plat::ScriptedUi ui;
  RunForm form;
  form.chkMOE2 = true;
  form.txtMOE2 = "1";
  EXPECT_FALSE(CheckListingRequest(closed, ui, form).passed);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Warning");
  EXPECT_EQ(ui.messages()[0].text, "You need to open a residue file before you print the file.");
}

// The small suite with a residue file of commodity-level and food-form residues: a long
// name, a residue of 0.5 ppm, one of 1000 ppm or more, a factor of 100.
struct Listing {
  TempDir dir;
  ChronicState s;
  plat::ScriptedUi ui;
  // Uses EXPECT because a gtest ASSERT returns from the function and does not compile in a
  // constructor; a failed load therefore shows up but does not stop the test.
  Listing() {
    EXPECT_TRUE(test::LoadTiny(test::TinySuite::Default(2), dir, s, ui));
    dir.write("res/x.R10",
              test::R10File("05-10-cNH2",
                            R10Commodity(1, "0101000000", .5f, 1, 1, {}, "Beet, root, with a name longer than 32 letters") +
                                R10Commodity(2, "0102000000", 0, 1.5f, .25f, {{101, .04f}, {110, 1234.5f}, {120, 2}},
                                             "Carrot, with a name longer than thirty-six letters") +
                                R10Commodity(3, "0801000000", 12.25f, 100, 1, {}, "Tomato") +
                                R10Commodity(5, "9500000000", .000125f, .5f, 3, {}, "Other")));
    s.ResidueFileName = dir.file("res/x.R10");
    EXPECT_EQ(ReadChronicResidueFile(s, ui), 0);
    // The file was read from a temporary folder whose path can differ from run to run. The name is
    // replaced after the read, so the golden files can't depend on that folder.
    s.ResidueFileName = "C:\\RES\\EXAMPLE.R10";
    // Set by hand because the file was read directly and not through the open dialog;
    // CheckListingRequest refuses without it.
    s.ResidueFileOpen = 1;
    s.ProgramVersion = "4.01";
  }
  // The order matters: the check stores the endpoint code in the state, and the listing then
  // chooses its endpoint line by that code. Call it again with another form to list the same
  // residues under another endpoint.
  std::string list(const RunForm& form) {
    EXPECT_TRUE(CheckListingRequest(s, ui, form).passed);
    EXPECT_TRUE(ListChronicResidueFile(s, ui, form, dir.file("tempres.fil")));
    return dir.read("tempres.fil");
  }
};

TEST(ResidueListing, GoldenFiles) {
  // The listing has a date line, so the time is fixed to keep the golden files equal on each run.
  // The last number agrees with the time of day: 14 * 3600 + 5 * 60 + 6 = 50706.
  plat::FixedClock clock(plat::ClockReading{2024, 3, 9, 14, 5, 6, 50706});
  Listing t;
  RunForm form;
  form.chkMOE1 = form.chkMOE2 = form.chkMOE3 = true;
  form.txtMOE1 = " 5 ";
  form.txtMOE2 = ".0100";
  form.txtMOE3 = "2";
  form.chkSecondAdj = true;
  form.txtComment = "  Tolerance-level residues ";
  test::ExpectGolden("listing_NR.txt", t.list(form));
  EXPECT_EQ(t.s.UseSecondAdjustment, 1);
  EXPECT_EQ(t.s.RunComment, "Tolerance-level residues");

  // The second listing reuses the state of the first, which shows that the adjustment flag goes
  // back to 0 and the comment to empty when the new form leaves them unset.
  RunForm pad;
  pad.chkMOE4 = true;
  // No number, yet accepted: code P does not have the RfD text checked.
  pad.txtMOE2 = "typed";
  test::ExpectGolden("listing_P.txt", t.list(pad));
  EXPECT_EQ(t.s.UseSecondAdjustment, 0);
  EXPECT_EQ(t.s.RunComment, "");
}

TEST(ResidueListing, EndpointLine) {
  plat::FixedClock clock(plat::ClockReading{2024, 3, 9, 14, 5, 6, 50706});
  Listing t;
  const std::pair<const char*, const char*> cases[] = {
      {"NR", "Reference dose (RfD) = .01  (NOEL) = 5 mg/kg bw/day"},
      {"NP", "Reference dose (RfD) = .01  (NOEL) = 5 mg/kg bw/day"},
      {"R", "Reference dose (RfD) = .01 mg/kg bw/day"},
      {"P", "Reference dose (RfD) = .01 mg/kg bw/day"},
      {"N", "Reference dose (NOEL) = 5 mg/kg bw/day"},
      {"Q", "Q* = 1e-3"},
      {"", "Comment:run"},  // no endpoint line: the comment line follows the date line
  };
  // All three values are filled in for each code, so the code alone decides which of them the line
  // shows. They appear as typed: "1e-3" stays "1e-3".
  RunForm form;
  form.txtMOE1 = "5";
  form.txtMOE2 = ".01";
  form.txtMOE3 = "1e-3";
  form.txtComment = "run";
  for (const auto& [code, line] : cases) {
    SCOPED_TRACE(code);
    t.s.EndpointCode = code;  // as the check or an earlier listing left it
    ASSERT_TRUE(ListChronicResidueFile(t.s, t.ui, form, t.dir.file("tempres.fil")));
    const std::vector<std::string> lines = plat::splitLines(t.dir.read("tempres.fil"));
    // Stops here if the listing is too short, since the next line reads index 4, the fifth line of
    // the file.
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(lines[4], line);
  }
}

TEST(ResidueListing, UnwritableFile) {
  Listing t;
  RunForm form;
  t.s.EndpointCode = "R";
  // Drops any calls recorded while the fixture was loading, so the single message counted below
  // comes from the failed write.
  t.ui.clearCalls();
  EXPECT_FALSE(ListChronicResidueFile(t.s, t.ui, form, t.dir.file("no/such/folder/tempres.fil")));
  ASSERT_EQ(t.ui.messages().size(), 1u);
}

}  // namespace
}  // namespace longrun40
