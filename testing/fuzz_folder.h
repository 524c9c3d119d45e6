#pragma once
// For fuzz entry points whose reader takes a file by its path: one temporary folder for
// the whole run (removed when the program ends), and the input written into it under the
// name the reader looks for.
//
// API: const std::string path = plat::testing::writeFuzzFile("AcutSpec.txt", data, size);
//      plat::testing::fuzzFolder().path()
#include <cstdint>
#include <string>

#include "testing/temp_dir.h"

namespace plat::testing {

inline const TempFolder& fuzzFolder() {
  static const TempFolder folder("fuzz");
  return folder;
}

inline std::string writeFuzzFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  return fuzzFolder().write(name, std::string(reinterpret_cast<const char*>(data), size));
}

}  // namespace plat::testing
