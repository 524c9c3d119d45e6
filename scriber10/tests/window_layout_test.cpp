// The documenter's window keeps one layout in every state the user brings it to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/qt/qt_text.h"
#include "scriber10/forms/frmScriber.h"
#include "testing/temp_dir.h"
#include "testing/window_checks.h"

namespace scriber10 {
namespace {

// From the start through the report sent to a file, a file of a long name designated, a run
// naming a file of a long path as it reads it, and the other file types: the window neither
// grows nor leaves a gap, the lines of the default path and the buttons stay where they were,
// it fits the screen and its texts show whole.
TEST(WindowLayout, KeepsOneLayoutInEveryState) {
  namespace qtest = plat::qt::test;
  const std::string oldFolder = plat::currentFolder();
  plat::testing::TempDir dir{"scriber10"};
  ASSERT_TRUE(plat::setCurrentFolder(dir.path()));
  ScriberState s;
  plat::ScriptedUi ui;
  dir.write("setuptolv.txt", "\"" + dir.path() + "/\",1\r\n");
  auto w = std::make_unique<frmScriber>(s, ui);
  w->load();
  ASSERT_TRUE(w->started());
  w->show();
  const qtest::WindowLayout started = qtest::layoutOf(*w);
  const std::string rdf = dir.write(std::string(120, 'a') + " v1.2.rdf", "' x\r\n'\r\n'\r\n'\r\n1\r\n");
  const std::vector<qtest::WindowState> states = {
      {"report to a disk file", [&] { w->optFile->setValue(true); }},
      {"a file of a long name designated",
       [&] {
         ui.answerFile(rdf);
         w->cmdSelectFile->click();
         ASSERT_FALSE(w->lblFiletoDocument->isHidden());
       }},
      {"a run reading a file of a long path",
       [&] {
         w->lblprogress->show();
         plat::qt::setControlText(w->lblprogress, dir.path() + "/" + std::string(150, 'b') + "/" + rdf);
       }},
      {"the run over, the report to the screen",
       [&] {
         w->lblprogress->hide();
         w->optScreen->setValue(true);
       }},
      {"files named in residue files", [&] { w->optRDFinR08->setValue(true); }},
      {"CDF files named in AGX files", [&] { w->optCDFinAGX->setValue(true); }},
  };
  EXPECT_EQ(qtest::walkStates(*w, started, states), "");
  w.reset();
  plat::setCurrentFolder(oldFolder);
}

}  // namespace
}  // namespace scriber10
