#pragma once
// The run's libraries loaded without a file, for readers of an AGX file at run time that
// need some library behind it (the run reader's fuzz entry point, the comma-line benchmark):
// contact record 3 is a fixed value of 0.5, residue record 13 a fixed value.
//
//   tolv10::RunLibraryTables libraries;
//   libraries.resize(3, 20, 20, 4, 8);
//   plat::testing::SmallRunLibraries loaders;
//   loaders.libraries = &libraries;
#include <string>

#include "tolv10/core/readers/agx_run_reader.h"

namespace plat::testing {

struct SmallRunLibraries : tolv10::RunLibraryLoaders {
  tolv10::RunLibraryTables* libraries = nullptr;
  void LoadContactLibrary(const std::string&, int row, int& cdfCount, int& highestTable, int&, int&) override {
    libraries->contactType(row, 3) = -1;
    libraries->contactParam(row, 3, 1) = 0.5f;
    cdfCount = 0;
    highestTable = 1;
  }
  void LoadResidueLibrary(const std::string&, int row, int& edfCount, int& highestTable, int tableOffset,
                          int&) override {
    libraries->residueType(row, 13) = -1;
    edfCount = 1;
    highestTable = tableOffset;
  }
};

}  // namespace plat::testing
