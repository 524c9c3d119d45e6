// Fuzz entry point: the library manager's reader of a library file, opening the input or
// appending it to a library of three records.  A library read to its end is written
// again and must read back whole (a save must never make a file that does not open).
#include <cstdint>
#include <string>

#include "platform/core/scripted_ui.h"
#include "testing/fuzz_folder.h"
#include "shelver10/core/libfile.h"
#include "shelver10/core/state.h"

namespace {

constexpr const char* kBase =
    "CONTACTMASTER\r\n1,0,.5,\"a\",\"g\",\"s\",0\r\n2,7,1,2,0,1,1,2,\"t\",\"g\",\"s\",1\r\n\"doc\"\r\n"
    "3,8,1,2,0,\"p\",\"g\",\"s\",0\r\n";

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the kind, the stand-alone or hosted profile and open or append.
  const int kind = (data[0] & 1u) ? library::kResidue : library::kContact;
  const bool append = (data[0] & 4u) != 0;
  shelver10::ShelverState s((data[0] & 2u) ? shelver10::hostedProfile() : shelver10::standAloneProfile());
  shelver10::InitLibraryTables(s);
  shelver10::applyKind(s, kind);
  plat::ScriptedUi ui;
  if (append && kind == library::kContact) {
    std::string base = plat::testing::fuzzFolder().write("base.MCN", kBase);
    check(shelver10::ReadLibraryFile(s, ui, base, 0).completed);
  }
  std::string name = plat::testing::writeFuzzFile("fuzz.lib", data + 1, size - 1);
  const shelver10::LibraryReadResult r = shelver10::ReadLibraryFile(s, ui, name, append ? 1 : 0);
  const library::FunctionLibrary& lib = s.lib;
  check(lib.HighestRecord >= 0 && lib.HighestRecord <= library::kMaxRecords);
  check(lib.CumulativeTableCount >= 0 && lib.CumulativeTableCount <= library::kMaxTables);
  if (!r.completed) return 0;
  check(r.status == 0);

  // Written again (the file type a master or subset), the library reads back whole.
  if (lib.FileType != library::kMasterFile && lib.FileType != library::kSubsetFile) s.lib.FileType = library::kMasterFile;
  std::string again = plat::testing::fuzzFolder().path() + "/again.lib";
  check(shelver10::WriteLibraryFile(s, ui, again, library::allRecords(), lib.FileDocumentation) == 1);
  shelver10::ShelverState back(s.profile);
  shelver10::InitLibraryTables(back);
  shelver10::applyKind(back, kind);
  check(shelver10::ReadLibraryFile(back, ui, again, 0).completed);
  check(back.lib.HighestRecord <= lib.HighestRecord);
  return 0;
}
