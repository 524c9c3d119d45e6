#pragma once
// The editor of a test: a fresh program state whose working folder is a temporary folder,
// and a scripted Ui; files are written into the folder and read from there.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "skedit10/core/agx_file.h"
#include "skedit10/core/state.h"

namespace skedit10test {

struct Editor {
  plat::testing::TempFolder dir{"skedit10"};
  plat::ScriptedUi ui;
  skedit10::EditorState st;

  Editor() {
    skedit10::ResetScenarioArrays(st);
    st.Session.WorkingFolder = dir.path();
  }
  std::string path(const std::string& name = "scenario.agx") const { return dir.file(name); }
  // Writes text as a file of the folder and reads it (append 0 Open, 1 Append); the status.
  int read(const std::string& text, int append = 0, const std::string& name = "scenario.agx") {
    int status = 0;
    skedit10::ReadAGXScenario(st, ui, dir.write(name, text), append, status);
    return status;
  }
};

// s with the first occurrence of from replaced (a failure when from is not in s).
inline std::string replaced(std::string s, const std::string& from, const std::string& to) {
  const auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

}  // namespace skedit10test
