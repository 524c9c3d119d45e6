// Fuzz entry point: the editor's start-up in the main program's folder, reading the
// working folder from setuptolv.txt (the input).  The start-up asks nothing there, and
// the working folder is the file's first item: when the first line holds neither a comma
// nor a double quote (as the main program writes its folders), that line without the
// blanks around it.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/testing/fuzz_folder.h"
#include "skedit10/core/main_window.h"

namespace {

// The folder holds the main program (so the start-up asks for no folder) and is made
// current once.
bool enterProgramFolder() {
  const std::string exe = plat::testing::fuzzFolder().write("TOLV10.exe", "placeholder");
  std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
  return plat::setCurrentFolder(plat::testing::fuzzFolder().path());
}

std::string withoutBlanksAround(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool entered = enterProgramFolder();
  if (!entered) return 0;
  plat::testing::writeFuzzFile("setuptolv.txt", data, size);
  plat::ScriptedUi ui;
  // The start-up sets only the session; the rest of the (large) editor state is made once.
  static skedit10::EditorState st;
  st.Session = skedit10::EditorSession{};
  if (!skedit10::EditorStartUp(st, ui) || !ui.calls().empty()) __builtin_trap();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string firstLine = text.substr(0, text.find_first_of("\r\n"));
  if (firstLine.find_first_of(",\"") == std::string::npos &&
      st.Session.WorkingFolder != withoutBlanksAround(firstLine))
    __builtin_trap();
  return 0;
}
