// The editor's save dialogs (SaveAs, GetNewFileName), the water check and the crop-group
// actions on the model, without windows.
#include <gtest/gtest.h>

#include <optional>

#include "drevveze40/core/editor_cropgroups.h"
#include "drevveze40/core/editor_files.h"
#include "drevveze40/core/residuefile.h"
#include "drevveze40/tests/fixture.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace {

// Runs the editor's file-name dialogs, water check and crop-group actions against a small suite
// written to a temporary folder, with a scripted user interface in place of windows. A test queues
// the answers first, calls the function, then compares the return value, the model and the
// recorded calls. Set-up clears the calls made while loading, so a test sees only its own. Most
// tests are tables of cases that share one state, so each row sets again whatever the previous row
// may have changed.
class EditorCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drevtest::writeTinySuite(dir.path());
    drevtest::loadTinyState(s, dir.path(), ui);
    ASSERT_TRUE(drevveze40::InitResidueData(s, ui));
    s.model.ChemicalName = "Examplafen";
    ui.clearCalls();
  }
  std::string file(const std::string& name) const { return dir.file(name); }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> out;
    for (const auto& c : ui.messages()) out.push_back(c.text);
    return out;
  }
  // Gives one entry for each save dialog, in order, so the list shows both how often the user was
  // asked and which name was offered each time.
  std::vector<std::string> dialogPresets() const {
    std::vector<std::string> out;
    for (const auto& c : ui.calls())
      if (c.kind == plat::UiCall::Kind::SaveFile) out.push_back(c.dialog.fileName);
    return out;
  }

  plat::testing::TempFolder dir;
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
};

TEST_F(EditorCoreTest, SaveAsExtensionsAndQuestions) {
  ASSERT_TRUE(plat::writeFileAtomic(file("old.TXT"), "x"));
  struct Case {
    const char* name;
    int mode;
    std::string preset;
    // An empty optional stands for a cancelled dialog. A refused name opens the dialog again, so
    // rows that end in a refusal need one to finish.
    std::vector<std::optional<std::string>> chosen;  // dialog answers, in order
    std::vector<plat::Answer> answers;               // question answers
    int cancelled;
    std::string result;  // FileName on return (when not cancelled)
    std::vector<std::string> messages;
    std::vector<std::string> presets;
  };
  // Mode 1 wants .R10 and accepts any case; a missing extension is added. Mode 2 adds .TXT, while
  // mode 3 leaves a bare name as typed. The extension starts at the first point, so x.b.R10 is
  // refused. A preset with the wrong extension is offered as an empty name, and after No to
  // overwriting, the next dialog offers the declined name. Mode 1 rows really write their files
  // into the shared folder, so a new row should use a fresh name.
  const Case cases[] = {
      {"r10 in lower case", 1, "a.R10", {file("x.r10")}, {}, 0, file("x.r10"),
       {"Residue file saved as " + file("x.r10")}, {"a.R10"}},
      {"wrong extension, then cancel", 1, "a.txt", {file("x.txt"), std::nullopt}, {}, 1, "",
       {"File name extension must be .R10"}, {"", ""}},
      {"extension after the first point", 1, "", {file("x.b.R10"), std::nullopt}, {}, 1, "",
       {"File name extension must be .R10"}, {"", ""}},
      {"listing refuses R10", 3, "", {file("x.R10"), std::nullopt}, {}, 1, "",
       {"File name extension must be .TXT"}, {"", ""}},
      {"report gets .TXT", 2, "rep.txt", {file("x")}, {}, 0, file("x.TXT"), {}, {"rep.txt"}},
      {"distribution listing as typed", 3, "", {file("x")}, {}, 0, file("x"), {}, {""}},
      {"residue file gets .R10", 1, "", {file("y")}, {}, 0, file("y.R10"),
       {"Residue file saved as " + file("y.R10")}, {""}},
      {"existing: No, then another name", 2, "", {file("old.TXT"), file("new.TXT")}, {plat::Answer::No}, 0,
       file("new.TXT"),
       {"Report file listing already exists with the file name " + file("old.TXT") +
        ". Do you want to write over this file?"},
       {"", file("old.TXT")}},
      {"existing: Cancel", 2, "", {file("old.TXT")}, {plat::Answer::Cancel}, 1, "",
       {"Report file listing already exists with the file name " + file("old.TXT") +
        ". Do you want to write over this file?"},
       {""}},
      {"no name part", 1, "", {dir.path() + "/", std::nullopt}, {}, 1, "",
       {"No valid file name has been entered for the residue file name."}, {"", ""}},
  };
  for (const auto& c : cases) {
    ui.clearCalls();
    for (const auto& f : c.chosen) ui.answerFile(f);
    for (auto a : c.answers) ui.answerMessage(a);
    // A marker that no row can produce, set again each time, so the last check of the loop can
    // tell an untouched name from a changed one.
    s.model.ResidueFileName = "/before.R10";
    std::string name = c.preset;
    const int cancelled = drevveze40::SaveAs(s, ui, name, c.mode);
    EXPECT_EQ(cancelled, c.cancelled) << c.name;
    if (!c.cancelled) {
      EXPECT_EQ(name, c.result) << c.name;
    }
    EXPECT_EQ(messageTexts(), c.messages) << c.name;
    EXPECT_EQ(dialogPresets(), c.presets) << c.name;
    EXPECT_TRUE(ui.allAnswersUsed()) << c.name;
    // Only a residue file save changes the open file's name.
    EXPECT_EQ(s.model.ResidueFileName, c.mode == 1 && !c.cancelled ? c.result : "/before.R10") << c.name;
  }
  EXPECT_TRUE(plat::fileExists(file("y.R10")));
  EXPECT_EQ(ui.unexpectedCalls(), 0);
}

TEST_F(EditorCoreTest, SaveAsModeOneWriteFailureCountsAsCancelled) {
  // The folder does not exist, so the write fails after a valid name was chosen. The caller gets
  // 1, as for a cancel, and both the open file's name and the saved flag stay as they were.
  ui.answerFile(dir.path() + "/missing-folder/z.R10");
  s.model.ResidueFileName = "/before.R10";
  s.FileSaved = 0;
  std::string name;
  EXPECT_EQ(drevveze40::SaveAs(s, ui, name, 1), 1);
  EXPECT_EQ(s.model.ResidueFileName, "/before.R10");
  EXPECT_EQ(s.FileSaved, 0);
  EXPECT_EQ(ui.lastMessage()->title, "File not saved");
}

TEST_F(EditorCoreTest, GetNewFileNameRules) {
  ASSERT_TRUE(plat::writeFileAtomic(file("e.R10"), "x"));
  struct Case {
    const char* name;
    int mode;
    std::string preset;
    std::vector<std::optional<std::string>> chosen;
    std::vector<plat::Answer> answers;
    int cancelled;
    std::string result;
    std::vector<std::string> presets;
  };
  // Unlike SaveAs, this function adds no extension. A double point is shortened once and the
  // result is not examined again: a..b.R10 becomes a.b.R10, but a...R10 still keeps two points.
  const Case cases[] = {
      {"two dots become one", 1, "old.r10", {file("a..b.R10")}, {}, 0, file("a.b.R10"), {"old.r10"}},
      {"three dots keep two", 1, "x.txt", {file("a...R10")}, {}, 0, file("a..R10"), {""}},
      {"no extension added", 1, "", {file("abc")}, {}, 0, file("abc"), {""}},
      {"existing: No, then another", 1, "", {file("e.R10"), file("f.R10")}, {plat::Answer::No}, 0, file("f.R10"),
       {"", file("e.R10")}},
      {"existing: Yes", 1, "", {file("e.R10")}, {plat::Answer::Yes}, 0, file("e.R10"), {""}},
      {"existing: Cancel", 1, "", {file("e.R10")}, {plat::Answer::Cancel}, 1, "", {""}},
      {"dialog cancelled", 2, "list.rdl", {std::nullopt}, {}, 1, "", {"list.rdl"}},
  };
  for (const auto& c : cases) {
    ui.clearCalls();
    for (const auto& f : c.chosen) ui.answerFile(f);
    for (auto a : c.answers) ui.answerMessage(a);
    std::string name = c.preset;
    EXPECT_EQ(drevveze40::GetNewFileName(s, ui, name, c.mode), c.cancelled) << c.name;
    if (!c.cancelled) {
      EXPECT_EQ(name, c.result) << c.name;
    }
    EXPECT_EQ(dialogPresets(), c.presets) << c.name;
    EXPECT_TRUE(ui.allAnswersUsed()) << c.name;
  }
  // The calls are cleared at the start of each row, so these are the last row's. The mode 2 row
  // must stay last for the title and filter below to match.
  const auto& calls = ui.calls();
  EXPECT_EQ(calls.front().dialog.title, "Residue distribution list (RDL) file name");
  EXPECT_EQ(calls.front().dialog.filter, "RDL files (*.RDL)|*.RDL");
  ui.clearCalls();
  ui.answerFile(file("e.R10"));
  ui.answerMessage(plat::Answer::Yes);
  std::string name;
  drevveze40::GetNewFileName(s, ui, name, 1);
  EXPECT_EQ(ui.calls()[0].dialog.title, "New residue file name");
  EXPECT_EQ(ui.lastMessage()->text, "File " + file("e.R10") + " already exists. Write over?");
  EXPECT_EQ(ui.lastMessage()->title, "Warning!");
}

TEST_F(EditorCoreTest, CheckWaterTable) {
  struct Case {
    float all, tap;
    int bottledNFF;
    int refused;
  };
  // A refusal needs a residue on commodity 532 together with either a residue on 549 or food forms
  // on 550. In {1, 0, 2} the count of 2 is enough by itself; in {0, 0, 2} nothing conflicts,
  // because 532 has no residue.
  const Case cases[] = {{1, 1, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 2, 1}, {0, 0, 2, 0}};
  for (const auto& c : cases) {
    s.model.ComResidue[532] = c.all;
    s.model.ComResidue[549] = c.tap;
    s.model.ComNFF[550] = c.bottledNFF;
    ui.clearCalls();
    EXPECT_EQ(drevveze40::CheckWater(s, ui), c.refused);
    ASSERT_EQ(ui.messages().size(), static_cast<std::size_t>(c.refused));
    // Rows that are not refused leave no message, so there is nothing for the checks below to
    // read.
    if (c.refused == 0) continue;
    EXPECT_EQ(ui.lastMessage()->title, "Warning!");
    EXPECT_EQ(ui.lastMessage()->text.rfind("Do not include 'WATER, DIRECT, ALL SOURCES' (86010000)", 0), 0u);
  }
}

// Adds a mix of filled and empty values: commodity 549 has residue 3 and two food forms in rows 3
// and 4 (0 and 5), 550 has none, and 532 has 4. The selection and default tables are indexed by
// group number from 1 to 82, hence 83 places.
class CropGroupActionTest : public EditorCoreTest {
 protected:
  void SetUp() override {
    EditorCoreTest::SetUp();
    drevveze40::ResidueFileModel& m = s.model;
    m.ComResidue[549] = 3;
    m.ComNFF[549] = 2;
    m.FFResidue[3] = 0;
    m.FFResidue[4] = 5;
    m.ComResidue[550] = 0;
    m.ComResidue[532] = 4;
    selected.assign(83, 0);
    defaults.assign(83, 0.0f);
  }
  std::vector<int> selected;
  std::vector<float> defaults;
};

TEST_F(CropGroupActionTest, AddKeepsOrReplaces) {
  drevveze40::ResidueFileModel& m = s.model;
  selected[81] = 1;  // 86A: 549, 550
  defaults[81] = 2;
  EXPECT_TRUE(drevveze40::addTouchesExistingResidues(m, selected));
  // Kept so that each variant of the add starts from the same residues. Without replacing, only
  // zeros take the default 2; with replacing, the 3 and the 5 become 2 as well.
  const drevveze40::ResidueFileModel before = m;
  drevveze40::applyCropGroupAdd(m, selected, defaults, false);
  EXPECT_EQ(m.ComResidue[549], 3.0f);
  EXPECT_EQ(m.FFResidue[3], 2.0f);
  EXPECT_EQ(m.FFResidue[4], 5.0f);
  EXPECT_EQ(m.ComResidue[550], 2.0f);
  EXPECT_EQ(m.ComResidue[532], 4.0f);  // group 80 is not selected
  m = before;
  drevveze40::applyCropGroupAdd(m, selected, defaults, true);
  EXPECT_EQ(m.ComResidue[549], 2.0f);
  EXPECT_EQ(m.FFResidue[3], 2.0f);
  EXPECT_EQ(m.FFResidue[4], 2.0f);
  EXPECT_EQ(m.ComResidue[550], 2.0f);

  // The first selected group of a commodity's row gives its default: the parent first,
  // then the subgroups in the row's order.
  m = before;
  selected[80] = 1;
  defaults[80] = 1;
  // The first number is how many groups follow. Group 34 is not selected, so 35 decides and 560
  // gets 4, not the 5 of group 41. In the same way 549 takes 1 from group 80 before 81 is
  // considered.
  m.ComCropGroups[560] = {3, 34, 35, 41};
  selected[35] = selected[41] = 1;
  defaults[35] = 4;
  defaults[41] = 5;
  drevveze40::applyCropGroupAdd(m, selected, defaults, true);
  EXPECT_EQ(m.ComResidue[549], 1.0f);
  EXPECT_EQ(m.ComResidue[560], 4.0f);

  std::vector<int> none(83, 0);
  none[3] = 1;  // 1A: commodity 1 has no residue
  EXPECT_FALSE(drevveze40::addTouchesExistingResidues(before, none));
}

TEST_F(CropGroupActionTest, DropClearsCommoditiesOfTheSelectedGroups) {
  drevveze40::ResidueFileModel& m = s.model;
  selected[81] = 1;
  // Gives 550 something to lose, so that its zero after the drop proves it was cleared.
  m.ComResidue[550] = 1;
  drevveze40::applyCropGroupDrop(m, *s.profile.cropGroups, selected);
  EXPECT_EQ(m.ComResidue[549], 0.0f);
  EXPECT_EQ(m.ComNFF[549], 0);
  EXPECT_EQ(m.FFResidue[4], 5.0f);  // food-form residues stay
  EXPECT_EQ(m.ComResidue[550], 0.0f);
  EXPECT_EQ(m.ComResidue[532], 4.0f);
  // Only 532 is left, since its group 80 was not selected.
  EXPECT_EQ(drevveze40::countIncludedCommodities(m), 1);
}

TEST_F(CropGroupActionTest, CropGroupListAndCaptions) {
  // Starts at a value the function cannot return, so a count left unset would show. A group
  // without commodities still gets its heading, with a count of 0.
  int count = -1;
  const std::string text = drevveze40::cropGroupListText(s.model, 81, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(text, "Commodities in Crop Group G81) group 81\r\n\r\n86011000    Example commodity\r\n"
                  "86012000    Second commodity\r\n");
  EXPECT_EQ(drevveze40::cropGroupListText(s.model, 5, count), "Commodities in Crop Group G5) group 5\r\n\r\n");
  EXPECT_EQ(count, 0);
  // The code up to the bracket is dropped and the rest trimmed; text without a bracket comes back
  // whole.
  EXPECT_EQ(drevveze40::cropGroupCaption("  1A) Root vegetables "), "Root vegetables");
  EXPECT_EQ(drevveze40::cropGroupCaption("No code"), "No code");
}

TEST(DefaultResidueBox, Rules) {
  // Reading stops at the first character that cannot continue the number, so 1.2.3 gives 1.2, and
  // a lone point counts as zero.
  EXPECT_EQ(drevveze40::defaultResidueValue("2.5x"), 2.5);
  EXPECT_EQ(drevveze40::defaultResidueValue("."), 0.0);
  EXPECT_EQ(drevveze40::defaultResidueValue("1.2.3"), 1.2);
  EXPECT_TRUE(drevveze40::defaultResidueKeyAccepted('7'));
  EXPECT_TRUE(drevveze40::defaultResidueKeyAccepted('.'));
  EXPECT_TRUE(drevveze40::defaultResidueKeyAccepted(8));
  EXPECT_FALSE(drevveze40::defaultResidueKeyAccepted('a'));
  EXPECT_FALSE(drevveze40::defaultResidueKeyAccepted('-'));
  struct Case {
    std::string text, remembered;
    std::optional<std::string> replacement;
  };
  // A refusal puts the remembered text back; no result means the text may stay. Both ends of the
  // range are tried: 0.000001 and 999.999999 pass, 1000 does not. An empty box also passes.
  const Case cases[] = {
      {"1000", "100", "100"},         {"0.0000001", "0.000000", "0.000000"}, {"1.1234567", "1.123456", "1.123456"},
      {"999.999999", "", std::nullopt}, {"", "5", std::nullopt},             {"0.000001", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto r = drevveze40::checkDefaultResidueText(c.text, c.remembered);
    ASSERT_EQ(r.has_value(), c.replacement.has_value()) << c.text;
    if (r) {
      EXPECT_EQ(r->replacement, *c.replacement) << c.text;
    }
  }
  // Each text breaks one rule only: 1.1234567 is within the range but has seven decimals, and 1000
  // has no decimals but is too large.
  EXPECT_EQ(drevveze40::checkDefaultResidueText("1.1234567", "")->message,
            "Residue value cannot have more than six digits to the right of the decimal point.");
  EXPECT_EQ(drevveze40::checkDefaultResidueText("1000", "")->message,
            "Residue value must be greater than or equal to .000001 and less than 1000.");
}

}  // namespace
