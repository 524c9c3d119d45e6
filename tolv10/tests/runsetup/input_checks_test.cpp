// The checks behind the analysis form's input boxes and the CEC dialog's bounds.
#include <gtest/gtest.h>

#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "testing/temp_dir.h"
#include "tolv10/core/runsetup/input_checks.h"

namespace tolv10 {
namespace {

using plat::testing::TempFolder;

// Builds a residue file: the chemical's name in quotes on the first line, the format tag before
// the comma on the third, three more header lines, then the commodity records in body. With an
// empty body the file ends after its header, which is enough for the tag check.
std::string residueFile(const std::string& tag, const std::string& body = "") {
  return "\"Permethrin\"\r\n .005 \r\n" + tag + ", .01 \r\nNOEL,          5  10  0 \r\n09-26-2014/15:45:27\r\n" +
         " 999  0 \r\n" + body;
}

TEST(ResidueFormatCode, PassesWhenTheTagHoldsTheMakeCodeAnywhere) {
  TempFolder dir{"tolv10"};
  struct Case {
    const char* tag;
    bool passed;
  };
  // The make code may stand anywhere in the tag, as in x05-10-cMCNH2y, but its letters must match
  // in case: 05-10-CNH2 fails against 05-10-c.
  for (const Case& c : {Case{"05-10-cNH2", true}, Case{"05-10-cMCNH2", true}, Case{"x05-10-cMCNH2y", true},
                        Case{"05-10-CNH2", false}, Case{"03-08-dNH2", false}, Case{"VEZE3", false}}) {
    SCOPED_TRACE(c.tag);
    const ResidueFormatCheck r = CheckResidueFormatCode(dir.write("a.R10", residueFile(c.tag)), "05-10-c");
    EXPECT_EQ(r.passed, c.passed);
    // The tag and the chemical's name must be filled in for a refused file too, since the message
    // to the user quotes the tag.
    EXPECT_EQ(r.tag, c.tag);
    EXPECT_EQ(r.chemicalName, "Permethrin");
  }
  // A file cut before its tag does not pass.
  EXPECT_FALSE(CheckResidueFormatCode(dir.write("b.R10", "\"Permethrin\"\r\n"), "05-10-c").passed);
  // A file that does not exist counts as not passed, like one that ends too early.
  EXPECT_FALSE(CheckResidueFormatCode(dir / "none.R10", "05-10-c").passed);
  EXPECT_EQ(ResidueFormatMessage("03-08-dNH2"),
            "This residue file was saved with the set of RAC and Foodforms at version 03-08-dNH2. Please load this "
            "file into the Drev residue file editor and resave it before you use it to perform a dietary exposure "
            "assessment.  Review RAC/FF additions since that version. Can't use this file until this is done.");
}

TEST(ResidueFormatCode, DrinkingWaterIsFoundAmongTheCommodityRecords) {
  TempFolder dir{"tolv10"};
  SupportSettings support;
  support.g_MakeCode = "05-10-c";
  support.g_HighRACIndex = 600;
  support.g_NRACFF = 40;
  support.g_WaterRACIndex = 532;
  // Builds one commodity record: a line that ends with its number of food forms and names, then
  // that many lines. The two must agree for a reader to find the next record; record(549, 1) gives
  // two lines, record(101, 0) one.
  const auto record = [](int c, int foodForms) {
    std::string r = " " + std::to_string(c) + " \"0101000000\",\"01\", .5  1  1  " + std::to_string(foodForms) +
                    " \"Name\", \"\"\r\n";
    for (int i = 0; i < foodForms; ++i) r += " 11 \"ff\", 1  1  1  \"\"\r\n";
    return r;
  };
  struct Case {
    const char* name;
    std::string body;
    bool water;
  };
  // With the water index at 532 the numbers 532, 549 and 552 count as water, while the neighbours
  // 548 and 553 do not. The second row puts the water after another commodity, so a look at the
  // first record alone would miss it.
  for (const Case& c : {Case{"apples only", record(101, 0), false}, Case{"water all sources", record(101, 0) + record(532, 0), true},
                        Case{"bottled water", record(549, 1), true}, Case{"tap water", record(552, 0), true},
                        Case{"553 is no water", record(553, 0) + record(548, 0), false}}) {
    SCOPED_TRACE(c.name);
    plat::ScriptedUi ui;
    EXPECT_EQ(ResidueFileHoldsDrinkingWater(dir.write("w.R10", residueFile("05-10-cNH2", c.body)), support, ui),
              c.water);
    EXPECT_TRUE(ui.messages().empty());
  }
  // A new interface, shared by the three calls below, so that their messages can be counted
  // together.
  plat::ScriptedUi ui;
  EXPECT_FALSE(ResidueFileHoldsDrinkingWater("", support, ui));
  EXPECT_FALSE(ResidueFileHoldsDrinkingWater(dir / "gone.R10", support, ui));
  EXPECT_TRUE(ui.calls().empty()) << "no file, no reading and no message";
  // A file the reader refuses: its own message, no water.
  EXPECT_FALSE(ResidueFileHoldsDrinkingWater(dir.write("bad.R10", residueFile("05-10-cNH2", " 101 \"x\",\"01\", abc\r\n")),
                                             support, ui));
  // The text abc stands where a number belongs. The two calls before were silent, so the one
  // message comes from this file.
  EXPECT_EQ(ui.messages().size(), 1u);
}

TEST(MatchingFileName, TypedNamesAreCheckedByTheirExtension) {
  TempFolder dir{"tolv10"};
  // The extension is in small letters on purpose: the file must be accepted although the check
  // names it DMFN and adds it in capitals.
  const std::string existing = dir.write("diet.dmfn", "x");
  using Action = MatchingFileName::Action;
  struct Case {
    std::string text;
    Action action;
    std::string result;  // Rewrite: the new text; Refuse: the message
  };
  // Has the right extension but is never written, so it reaches the check for existence and fails
  // there.
  const std::string missing = dir / "other.dmfn";
  // Points in folders do not count; a missing file is named as typed.
  for (const Case& c : {Case{"   ", Action::Uncheck, ""}, Case{"diet", Action::Rewrite, "diet.DMFN"},
                        Case{" a b ", Action::Rewrite, " a b .DMFN"},
                        Case{"/home/j.smith/diet", Action::Rewrite, "/home/j.smith/diet.DMFN"},
                        Case{"diet.txt", Action::Refuse, "Dietary Matching File must have extension 'DMFN'"},
                        Case{"/x.dmfn/diet.txt", Action::Refuse, "Dietary Matching File must have extension 'DMFN'"},
                        Case{missing, Action::Refuse, "Can't find Dietary Matching File (" + missing + ")."},
                        Case{existing, Action::Accept, ""}}) {
    SCOPED_TRACE(c.text);
    // Blanks alone uncheck the option. A name without an extension gets .DMFN at once, found or
    // not, and keeps its blanks: \" a b \" becomes \" a b .DMFN\". Another extension is refused,
    // and a name with the right one is then looked for on the disk.
    const MatchingFileName m = CheckMatchingFileName(c.text);
    EXPECT_EQ(m.action, c.action);
    // The text is compared for a rewrite and the message for a refusal; what the other fields hold
    // in those cases is left open.
    if (c.action == Action::Rewrite) { EXPECT_EQ(m.text, c.result); }
    if (c.action == Action::Refuse) { EXPECT_EQ(m.message, c.result); }
  }
}

// The folder keeps its closing separator, so folder and name can be joined as they are. A bare
// name takes the working folder, with a separator added where it lacks one: both /work/ and /work
// lead to /work/list.agm. A backslash separates as well as a slash.
TEST(ChosenFile, SplitsAtTheLastSeparatorOrTakesTheWorkingFolder) {
  EXPECT_EQ(SplitChosenFile("/data/v1.2/list.agm", "/work/").folder, "/data/v1.2/");
  EXPECT_EQ(SplitChosenFile("/data/v1.2/list.agm", "/work/").name, "list.agm");
  EXPECT_EQ(SplitChosenFile("list.agm", "/work/").path(), "/work/list.agm");
  EXPECT_EQ(SplitChosenFile("list.agm", "/work").path(), "/work/list.agm");
  EXPECT_EQ(SplitChosenFile("C:\\AGM\\LIST.AGM", "/work/").name, "LIST.AGM");
}

// One pair of bounds as typed, with the box refused by each of the three checks. They are kept
// apart because the same text may pass when a box loses the focus and be refused on exit.
struct BoundCase {
  const char* name;
  CecBoundKind kind;
  const char* low;
  const char* high;
  CecBoundRefusal::Box lowCheck, highCheck, exitCheck;  // the box each check refuses (None: passes)
  const char* exitMessage;
};
// GoogleTest finds this by the type of its argument and prints the row's name in a failure;
// without it the parameter would appear as raw bytes.
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class CecBounds : public ::testing::TestWithParam<BoundCase> {};

// The low check sees the low box alone and the high check sees both. The exit check looks at the
// pair again and returns one refusal, the low box's if that is at fault.
TEST_P(CecBounds, AreCheckedAsTheBoxesLoseTheFocusAndOnExit) {
  const BoundCase& c = GetParam();
  EXPECT_EQ(CheckCecLowBound(c.kind, c.low).box, c.lowCheck);
  EXPECT_EQ(CheckCecHighBound(c.kind, c.low, c.high).box, c.highCheck);
  const CecBoundRefusal exit = CheckCecBoundsOnExit(c.kind, c.low, c.high);
  EXPECT_EQ(exit.box, c.exitCheck);
  EXPECT_EQ(exit.message, c.exitMessage);
}

using B = CecBoundRefusal::Box;
constexpr CecBoundKind P = CecBoundKind::Percentiles;
constexpr CecBoundKind E = CecBoundKind::Exposures;

// Empty boxes pass while the user moves between them and are refused on exit, where the low one
// counts as 0. A low percentile of 99.95 is refused although 100 is above it, so the high check
// passes. 95 and 100 fit either kind. The row names become test names, which allow letters, digits
// and underscores, hence 99_9.
INSTANTIATE_TEST_SUITE_P(
    Table, CecBounds,
    ::testing::Values(
        BoundCase{"Percentiles95To100", P, "95", "100", B::None, B::None, B::None, ""},
        BoundCase{"PercentileLowAbove99_9", P, "99.95", "100", B::Low, B::None, B::Low,
                  "Low percentile must be between 95 and 99.9 %"},
        BoundCase{"PercentileLowBelow95", P, " 94", "100", B::Low, B::None, B::Low,
                  "Low percentile must be between 95 and 99.9 %"},
        BoundCase{"EqualPercentiles", P, "96", "96", B::None, B::High, B::High,
                  "High Percentile must be between Low Percentile and 100 %"},
        BoundCase{"HighPercentileAbove100", P, "96", "100.5", B::None, B::High, B::High,
                  "High Percentile must be between Low Percentile and 100 %"},
        BoundCase{"EmptyPercentiles", P, "", "", B::None, B::None, B::Low,
                  "Low percentile must be between 95 and 99.9 %"},
        BoundCase{"ExposureLowZero", E, "0", ".5", B::Low, B::None, B::Low,
                  "Low exposure boundary must be great than zero."},
        BoundCase{"SmallExposures", E, ".001", ".002", B::None, B::None, B::None, ""},
        BoundCase{"EqualExposures", E, ".5", ".5", B::None, B::High, B::High,
                  "High exposure boundary must be greater than Low exposure boundary."},
        BoundCase{"EmptyExposures", E, "", "", B::None, B::None, B::Low,
                  "Low exposure boundary must be great than zero."},
        BoundCase{"PercentilesTakenAsExposures", E, "95", "100", B::None, B::None, B::None, ""},
        BoundCase{"TextCountsAsZero", E, "abc", "1", B::Low, B::None, B::Low,
                  "Low exposure boundary must be great than zero."}),
    [](const ::testing::TestParamInfo<BoundCase>& i) { return std::string(i.param.name); });

// The texts shown when a box loses the focus differ from those on exit, such as 99.9 here against
// 99.9 % there, so they are compared separately and a change to one set does not cover the other.
TEST(CecBounds, FocusMessagesAreWordedForTheirKind) {
  EXPECT_EQ(CheckCecLowBound(P, "90").message, "Low percentile must be between 95 and 99.9");
  EXPECT_EQ(CheckCecLowBound(E, "-1").message, "Low exposure boundary must be greater than zero.");
  EXPECT_EQ(CheckCecHighBound(E, "2", "1").message,
            "High exposure boundary must be greater than low exposure boundary.");
  // An empty low box counts as 0 for the high check.
  EXPECT_FALSE(CheckCecHighBound(E, "", "1"));
}

}  // namespace
}  // namespace tolv10
