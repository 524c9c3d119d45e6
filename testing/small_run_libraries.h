#pragma once
// The run's libraries loaded without a file, for readers of an AGX file at run time that
// need some library behind it (the run reader's fuzz entry point, the comma-line benchmark):
// contact record 3 is a fixed value of 0.5, residue record 13 a fixed value.
//
//   plat::testing::SmallRunReading r("/nonexistent/");   // its working folder
//   tolv10::LoadAgxTextForRun(text, "FUZZ.AGX", route, route, status, r.run);
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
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

// A reading at run time over those libraries: three routes, 40 scenarios and 20 library
// records a row, one EDF file counted for each row.
struct SmallRunReading {
  plat::ScriptedUi ui;
  tolv10::AgxScenarioTables tables;
  tolv10::RunLibraryTables libraries;
  SmallRunLibraries loaders;
  std::vector<int16_t> nedf{0, 1, 1, 1};
  tolv10::AgxRunReading run;

  explicit SmallRunReading(const std::string& workingFolder)
      : run{tables, libraries, loaders, nedf, workingFolder, ui} {
    tables.resize(3, 40);
    libraries.resize(3, 20, 20, 4, 8);
    loaders.libraries = &libraries;
  }
  SmallRunReading(const SmallRunReading&) = delete;
  SmallRunReading& operator=(const SmallRunReading&) = delete;
};

}  // namespace plat::testing
