// Fuzz entry point: the documenter's start-up reading its default path from a set-up file
// (the input): the first byte picks the file, even the dietary set-up file SetupDREVNH.txt,
// odd the main program's setuptolv.txt (each under the name its program writes).
// The default path is the file's first item, or the start folder when that is empty:
// when the first line holds neither a comma nor a double quote (as the programs write
// their folders), that line without the blanks around it.
#include <cstdint>
#include <string>

#include "platform/core/scripted_ui.h"
#include "platform/testing/fuzz_folder.h"
#include "scriber10/core/designation.h"

namespace {

std::string withoutBlanksAround(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const plat::testing::TempFolder& folder = plat::testing::fuzzFolder();
  const bool dietary = (data[0] & 1) == 0;
  folder.remove(dietary ? "setuptolv.txt" : "SetupDREVNH.txt");
  plat::testing::writeFuzzFile(dietary ? "SetupDREVNH.txt" : "setuptolv.txt", data + 1, size - 1);
  plat::ScriptedUi ui;
  scriber10::ScriberState s;
  if (!scriber10::StartUp(s, ui, folder.path()) || !ui.calls().empty()) __builtin_trap();
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string first = withoutBlanksAround(text.substr(0, text.find_first_of("\r\n")));
  if (first.find_first_of(",\"") == std::string::npos && s.DefaultPath != (first.empty() ? folder.folder() : first))
    __builtin_trap();
  return 0;
}
