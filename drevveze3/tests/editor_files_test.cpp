// The older editor's file commands as the profile of each database shapes them: the
// water-source checks (direct water in both windows, indirect water in the agency
// window) and the save dialog's names.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "drevveze3/core/profile.h"
#include "drevveze3/tests/older_suite.h"
#include "drevveze40/core/editor_files.h"
#include "drevveze40/core/startup.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "testing/generated_suite.h"

namespace {

namespace fs = std::filesystem;

// Works on the editor's file functions without a window. A test may call start() more than once;
// each call replaces both the suite and the state, so nothing a previous case put in the model
// reaches the next one.
class OlderEditorFiles : public ::testing::Test {
 public:
  void start(int database) {
    suite = std::make_unique<plat::testing::GeneratedSuite>(drev3test::olderSuite(database), "drev3");
    s = drevveze40::DrevState{};
    plat::ScriptedUi quiet;
    // An ASSERT needs a function returning void and leaves just this function, so start() returns
    // nothing and the test body goes on after a failure here.
    ASSERT_TRUE(drev3test::startOlder(*suite, s, quiet));
  }
  // Codes are stored with padding, hence the trim. Commodity numbers begin at 1, which leaves 0
  // free to mean that the code is not in the list.
  int indexOf(const std::string& code) const {
    for (int n = 1; n <= s.model.MaxCommodityIndex; ++n)
      if (plat::trim(s.model.ComCode[n]) == code) return n;
    return 0;
  }
  std::unique_ptr<plat::testing::GeneratedSuite> suite;
  drevveze40::DrevState s;
};

TEST_F(OlderEditorFiles, WaterChecks) {
  const std::string direct =
      "Do not include 'WATER, DIRECT, ALL SOURCES' (86010000) with 'WATER, DIRECT, TAP' (86011000), '...BOTTLED' "
      "(86012000), '...OTHER' (86013000), ...SOURCE-NS' (86014000) in a single residue analysis file. File cannot "
      "be saved until this is corrected.";
  const std::string indirect =
      "Do not include 'WATER, INDIRECT, ALL SOURCES' (86020000) with 'WATER, INDIRECT, TAP' (86021000), "
      "'...BOTTLED' (86022000), '...OTHER' (86023000), ...SOURCE-NS' (86024000) in a single residue analysis "
      "file. File cannot be saved until this is corrected.";
  // An empty message list means that the check must accept the file.
  struct Case {
    const char* what;
    int database;
    std::function<void(OlderEditorFiles&)> fill;
    std::vector<std::string> messages;
  };
  // The code is looked up when the returned function runs, not when the table is built, because
  // the commodity list exists only after start().
  auto residue = [](const char* code, float r) {
    return [code, r](OlderEditorFiles& t) { t.s.model.ComResidue[t.indexOf(code)] = r; };
  };
  // Runs a, then b. Nested calls combine more settings: the two-message case sets four residues
  // this way.
  auto both = [](std::function<void(OlderEditorFiles&)> a, std::function<void(OlderEditorFiles&)> b) {
    return [a, b](OlderEditorFiles& t) { a(t); b(t); };
  };
  const Case cases[] = {
      {"all sources alone", 0, residue("86010000", 1), {}},
      {"sources alone", 0, both(residue("86011000", 1), residue("86014000", 2)), {}},
      {"all sources through a food form, with a source", 0,
       both([](OlderEditorFiles& t) { t.s.model.ComNFF[t.indexOf("86010000")] = 1; }, residue("86012000", 1)),
       {direct}},
      {"a negative residue counts as absent", 0, both(residue("86010000", -1), residue("86012000", 1)), {}},
      {"indirect pair in the agency window", 0, both(residue("86020000", 1), residue("86023000", 1)), {indirect}},
      {"both pairs: two messages", 0,
       both(both(residue("86010000", 1), residue("86013000", 1)), both(residue("86020000", 1), residue("86021000", 1))),
       {direct, indirect}},
      {"the NH window never refuses an indirect pair", 2, both(residue("86020000", 1), residue("86024000", 1)), {}},
      {"direct pair in the NH window", 1, both(residue("86010000", 1), residue("86011000", 1)), {direct}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.database);
    c.fill(*this);
    plat::ScriptedUi ui;
    // The result is 1 for any refusal, whether one message was shown or two.
    EXPECT_EQ(drevveze40::CheckWater(s, ui), c.messages.empty() ? 0 : 1);
    const auto shown = ui.messages();
    // Stops the test on a wrong count, because the loop below indexes both lists with the same k.
    ASSERT_EQ(shown.size(), c.messages.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
      EXPECT_EQ(shown[k].text, c.messages[k]);
      EXPECT_EQ(shown[k].title, "Warning!");
    }
  }
}

// The save dialog of the two-day database: names in the folder chosen, extension rule,
// the overwrite question.
TEST_F(OlderEditorFiles, SaveAsNames) {
  start(2);
  s.model.ChemicalName = "Chem";
  plat::testing::TempFolder elsewhere;
  const std::string other = elsewhere.path();
  struct Case {
    const char* what;
    int mode;
    std::vector<std::string> answers;  // the names chosen, one per dialog ("": cancelled)
    // The value SaveAs must return: 1 when the user gave up, 0 when a name was accepted.
    int cancelled;
    std::string name;                  // accepted name
    std::vector<std::string> messages;
  };
  const std::string wrong = "File name extension must be .R2D";
  const std::string saved = "Residue file saved as " + other;
  // Mode 1 writes a residue file and reports it, mode 2 adds .TXT, and mode 3 leaves the name as
  // typed. The name my.file.R2D is refused despite its ending, because of the extra dot. After a
  // refusal the dialog comes back, so those cases need a second answer.
  const Case cases[] = {
      {"no extension", 1, {other + "/abc"}, 0, other + "/abc.R2D", {saved + "/abc.R2D"}},
      {"lower-case extension", 1, {other + "/abd.r2d"}, 0, other + "/abd.R2D", {saved + "/abd.R2D"}},
      {"a dot in the name", 1, {other + "/my.file.R2D", other + "/ok"}, 0, other + "/ok.R2D",
       {wrong, saved + "/ok.R2D"}},
      {"another database's extension", 1, {other + "/abc.R98", ""}, 1, "", {wrong}},
      {"report listing", 2, {other + "/list"}, 0, other + "/list.TXT", {}},
      {"distribution listing", 3, {other + "/dist"}, 0, other + "/dist", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ScriptedUi ui;
    // Answers are queued in the order the dialogs will ask for them, before SaveAs runs.
    for (const std::string& a : c.answers) {
      if (a.empty()) {
        ui.answerFile(std::nullopt);  // the dialog cancelled
      } else {
        ui.answerFile(a);
      }
    }
    std::string name;
    EXPECT_EQ(drevveze40::SaveAs(s, ui, name, c.mode), c.cancelled);
    if (c.cancelled == 0) {
      EXPECT_EQ(name, c.name);
    }
    std::vector<std::string> texts;
    for (const auto& m : ui.messages()) texts.push_back(m.text);
    EXPECT_EQ(texts, c.messages);
    // Saving in another folder must leave the suite's folder current. Canonical paths are
    // compared, so a temporary folder reached through a link still matches.
    EXPECT_EQ(fs::canonical(plat::currentFolder()), fs::canonical(suite->path()));
  }
  // The residue file was written where the user chose; the filter is the database's.
  EXPECT_TRUE(fs::exists(other + "/abc.R2D"));
  // The last accepted residue save was ok.R2D; the cancelled case and the two listings after it
  // leave the name alone.
  EXPECT_EQ(s.model.ResidueFileName, other + "/ok.R2D");

  // An existing file: No offers the dialog again, Cancel ends.
  plat::ScriptedUi ui;
  // The first case above already wrote abc.R2D, so this name raises the overwrite question once
  // the extension is added.
  ui.answerFile(other + "/abc");
  ui.answerMessage(plat::Answer::No);
  ui.answerFile(other + "/abc");
  ui.answerMessage(plat::Answer::Cancel);
  std::string name = "x.R2D";
  EXPECT_EQ(drevveze40::SaveAs(s, ui, name, 1), 1);
  const auto shown = ui.messages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Residue file already exists with the file name " + other +
                               "/abc.R2D. Do you want to write over this file?");
  EXPECT_EQ(ui.calls()[0].dialog.filter, "Residue files (*.R2D)|*.R2D;r2d");
  // The name passed in is the one the first dialog proposes.
  EXPECT_EQ(ui.calls()[0].dialog.fileName, "x.R2D");
}

// Any other database value: no filter and no extension rule.
TEST_F(OlderEditorFiles, SaveAsWithoutAnExtensionForOtherDatabases) {
  start(2);
  // Just the profile is exchanged; the suite and the loaded model remain those of database 2.
  s.profile = drevveze3::drev3Profile(3);
  plat::testing::TempFolder elsewhere;
  plat::ScriptedUi ui;
  s.model.ChemicalName = "Chem";
  ui.answerFile(elsewhere.path() + "/plain.name");
  std::string name;
  EXPECT_EQ(drevveze40::SaveAs(s, ui, name, 1), 0);
  EXPECT_EQ(name, elsewhere.path() + "/plain.NAME");  // the extension in capitals
}

}  // namespace
