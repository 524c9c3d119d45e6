// Fuzz entry point: the documenter's start-up reading its default path from a set-up file
// (the input): the first byte picks the file, even the dietary set-up file SetupDREVNH.txt,
// odd the main program's setuptolv.txt (each under the name its program writes).
// The default path is the file's first item, or the start folder when that is empty:
// when the first line holds neither a comma nor a double quote (as the programs write
// their folders), that line without the blanks around it.  A file that is no plain text
// (saved as UTF-16, or holding NUL bytes) is refused with one message naming it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "testing/fuzz_folder.h"
#include "testing/plain_first_item.h"
#include "scriber10/core/designation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const plat::testing::TempFolder& folder = plat::testing::fuzzFolder();
  const bool dietary = (data[0] & 1) == 0;
  folder.remove(dietary ? "setuptolv.txt" : "SetupDREVNH.txt");
  plat::testing::writeFuzzFile(dietary ? "SetupDREVNH.txt" : "setuptolv.txt", data + 1, size - 1);
  plat::ScriptedUi ui;
  scriber10::ScriberState s;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (plat::textFormOf(bytes) != plat::TextForm::Plain) {
    if (scriber10::StartUp(s, ui, folder.path()) || ui.messages().size() != 1 ||
        ui.messages()[0].text.find(" Can't continue.") == std::string::npos)
      __builtin_trap();
    return 0;
  }
  if (!scriber10::StartUp(s, ui, folder.path()) || !ui.calls().empty()) __builtin_trap();
  const auto item = plat::testing::plainFirstItem(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  if (item && s.DefaultPath != (item->empty() ? folder.folder() : *item)) __builtin_trap();
  return 0;
}
