#pragma once
// What the editor's start-up does alike under every profile (DrevVEZE40's own, and the
// older build's, whose tests in drevveze3/tests run the same checks): one body, and a row
// of each profile's texts.
//   const drevtest::StartupProfile kProfile{"4.02", "DREV-VEZE", [](drevveze40::DrevState&) {}};
//   drevtest::ExpectFolderQuestionLoop(kProfile, suiteFolder);
//   drevtest::ExpectMissingSupportListEnds(kProfile);
//   drevtest::ExpectNothingAfterTheNamesIsRead(kProfile, suiteFolder);
//   drevtest::ExpectSupportListNamesReadAsItems(kProfile, suiteFolder);
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "drevveze40/core/startup.h"
#include "drevveze40/core/state.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "testing/support_list_forms.h"
#include "testing/text_edits.h"
#include "testing/temp_dir.h"

namespace drevtest {

struct StartupProfile {
  std::string version;                                  // the program version handed to the start-up
  std::string folderName;                               // how the folder question names the program's folder
  std::function<void(drevveze40::DrevState&)> prepare;  // puts the profile on a fresh state
};

inline drevveze40::DrevState freshState(const StartupProfile& p) {
  drevveze40::DrevState s;
  p.prepare(s);
  return s;
}

// Started in a folder without the support list, the start-up asks for the folder until an
// answer holds it (a relative answer and a missing folder are refused with their own
// messages) and takes that folder; Cancel ends the program without another message.
inline void ExpectFolderQuestionLoop(const StartupProfile& p, const std::string& suiteFolder) {
  SCOPED_TRACE(p.version);
  plat::testing::TempFolder empty;
  ASSERT_TRUE(plat::setCurrentFolder(empty.path()));
  drevveze40::DrevState s = freshState(p);
  plat::ScriptedUi ui;
  ui.answerInput("relative/folder");
  ui.answerInput(empty.path() + "/does-not-exist");
  ui.answerInput(suiteFolder);
  ASSERT_EQ(drevveze40::RunStartup(s, ui, p.version), drevveze40::StartupOutcome::Ready);
  const auto& calls = ui.calls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, plat::UiCall::Kind::Input);
  EXPECT_EQ(calls[0].title, "Directory problem");
  EXPECT_EQ(calls[0].inputSpec.prompt, "File DrevSupport.txt is not in the " + p.folderName +
                                           " directory (folder). Enter directory location of DREV and its supporting "
                                           "files or press cancel to end.");
  EXPECT_EQ(calls[0].inputSpec.defaultText, plat::defaultFolder("c:\\drev"));
  EXPECT_EQ(calls[1].title, "Directory path error");
  EXPECT_EQ(calls[1].text, "Please include drive with DREV directory path (e.g.,\\DREV)");
  EXPECT_EQ(calls[3].title, "Error");
  EXPECT_EQ(calls[3].text, "Invalid directory");
  EXPECT_EQ(std::filesystem::canonical(s.ProgramFolder), std::filesystem::canonical(suiteFolder));

  ASSERT_TRUE(plat::setCurrentFolder(empty.path()));
  plat::ScriptedUi cancel;
  cancel.answerInput("", true);
  drevveze40::DrevState t = freshState(p);
  EXPECT_EQ(drevveze40::RunStartup(t, cancel, p.version), drevveze40::StartupOutcome::EndProgram);
  EXPECT_EQ(cancel.calls().size(), 1u);
}

// Without a support list in the current folder, reading it ends the program with its
// message.
inline void ExpectMissingSupportListEnds(const StartupProfile& p) {
  SCOPED_TRACE(p.version);
  plat::testing::TempFolder empty;
  ASSERT_TRUE(plat::setCurrentFolder(empty.path()));
  drevveze40::DrevState s = freshState(p);
  plat::ScriptedUi ui;
  EXPECT_EQ(drevveze40::ReadSupportList(s, ui), drevveze40::StartupOutcome::EndProgram);
  ASSERT_NE(ui.lastMessage(), nullptr);
  EXPECT_EQ(ui.lastMessage()->title, "Starting DREV-VEZE");
  EXPECT_EQ(ui.lastMessage()->text,
            "File DrevSupport.txt is not located in the current directory, can't proceed without this file.");
}

// What stands after the support list's last population name (an end-of-file mark older
// editors leave, a note, names beyond the count) is not read: the start-up goes on without a
// word.  A name line holding two items (a double quote inside a quoted name) ends it naming
// that line.  The support list of suiteFolder is put back as it was.
inline void ExpectNothingAfterTheNamesIsRead(const StartupProfile& p, const std::string& suiteFolder) {
  SCOPED_TRACE(p.version);
  ASSERT_TRUE(plat::setCurrentFolder(suiteFolder));
  const std::string path = suiteFolder + "/DrevSupport.txt";
  std::string list;
  ASSERT_TRUE(plat::readTextFile(path, list));
  for (const std::string& tail : plat::testing::afterTheLastPopulationName()) {
    SCOPED_TRACE(tail);
    ASSERT_TRUE(plat::writeFileAtomic(path, list + tail));
    drevveze40::DrevState s = freshState(p);
    plat::ScriptedUi ui;
    EXPECT_EQ(drevveze40::ReadSupportList(s, ui), drevveze40::StartupOutcome::Ready);
    EXPECT_TRUE(ui.messages().empty()) << ui.lastMessage()->text;
  }
  int line = 0;
  ASSERT_TRUE(
      plat::writeFileAtomic(path, plat::testing::withLastLine(list, plat::testing::kNameLineWithQuotesInside, &line)));
  drevveze40::DrevState s = freshState(p);
  plat::ScriptedUi ui;
  EXPECT_EQ(drevveze40::ReadSupportList(s, ui), drevveze40::StartupOutcome::EndProgram);
  ASSERT_NE(ui.lastMessage(), nullptr);
  EXPECT_EQ(ui.lastMessage()->title, "Fatal error!");
  EXPECT_NE(ui.lastMessage()->text.find("holds more than one item on line " + std::to_string(line) + " (" +
                                        plat::testing::kNameLineWithQuotesInside + "), where population name "),
            std::string::npos)
      << ui.lastMessage()->text;
  ASSERT_TRUE(plat::writeFileAtomic(path, list));
}

// The support list's population names, four a line in double quotes, start the program with
// the same names as one a line; a list cut inside its last name, a line holding only an
// end-of-file mark among the names and the other damaged name lines end the start-up naming
// their line (plat::testing::supportListForms).  The support list of suiteFolder is put back.
inline void ExpectSupportListNamesReadAsItems(const StartupProfile& p, const std::string& suiteFolder) {
  SCOPED_TRACE(p.version);
  plat::testing::ExpectSupportListForms(suiteFolder + "/DrevSupport.txt", [&] {
    EXPECT_TRUE(plat::setCurrentFolder(suiteFolder));
    drevveze40::DrevState s = freshState(p);
    plat::ScriptedUi ui;
    plat::testing::SupportListStart r;
    r.started = drevveze40::RunStartup(s, ui, p.version) == drevveze40::StartupOutcome::Ready;
    r.names.emplace();
    if (s.support.PopulationNames.size() > 1)
      r.names->assign(s.support.PopulationNames.begin() + 1, s.support.PopulationNames.end());
    for (const plat::UiCall& m : ui.messages()) r.messages.push_back(m.text);
    return r;
  });
}

}  // namespace drevtest
