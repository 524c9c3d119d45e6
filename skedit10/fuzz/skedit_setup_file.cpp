// Fuzz entry point: the editor's start-up in the main program's folder, reading the
// working folder from setuptolv.txt (the input).  The start-up asks nothing there, and
// the working folder is the file's first item: when the first line holds neither a comma
// nor a double quote (as the main program writes its folders), that line without the
// blanks around it.  A file that is no plain text (saved as UTF-16, or holding NUL bytes)
// is refused with one message naming it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "testing/fuzz_folder.h"
#include "testing/plain_first_item.h"
#include "skedit10/core/main_window.h"

namespace {

// The folder holds the main program (so the start-up asks for no folder) and is made
// current once.
bool enterProgramFolder() {
  const std::string exe = plat::testing::fuzzFolder().write("TOLV10.exe", "placeholder");
  std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
  return plat::setCurrentFolder(plat::testing::fuzzFolder().path());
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
  if (plat::textFormOf(std::string_view(reinterpret_cast<const char*>(data), size)) != plat::TextForm::Plain) {
    if (skedit10::EditorStartUp(st, ui) || ui.messages().size() != 1 ||
        ui.messages()[0].text.find("setuptolv.txt") == std::string::npos)
      __builtin_trap();
    return 0;
  }
  if (!skedit10::EditorStartUp(st, ui) || !ui.calls().empty()) __builtin_trap();
  const auto item = plat::testing::plainFirstItem(std::string_view(reinterpret_cast<const char*>(data), size));
  if (item && st.Session.WorkingFolder != *item) __builtin_trap();
  return 0;
}
