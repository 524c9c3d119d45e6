#pragma once
// The library loaders as the run's AGX reader calls them (RunLibraryLoaders): the set-up's
// two loaders in their storing pass, over the set-up's library tables (whose file counts the
// check pass left), with each row's records and cumulative tables then copied into the
// run's flat tables (RunLibraryTables), which the residential computation reads.
#include <string>

#include "platform/core/ui.h"
#include "tolv10/core/readers/agx_run_reader.h"
#include "tolv10/core/readers/library_tables.h"

namespace tolv10 {

class LibraryRunLoaders : public RunLibraryLoaders {
 public:
  LibraryRunLoaders(LibraryTables& setup, AgxExtents& extents, RunLibraryTables& run, std::string agmFolder,
                    plat::Ui& ui)
      : setup_(setup), extents_(extents), run_(run), agmFolder_(std::move(agmFolder)), ui_(ui) {}

  // Sizes the run's tables (rows 1..rowCount) and the set-up's per-row tables from the
  // extents, all records 0; the run takes the residue parameter count of the extents.
  void prepare(int rowCount);

  void LoadContactLibrary(const std::string& path, int row, int& cdfCount, int& highestTable, int& status,
                          int& timeTagMode) override;
  void LoadResidueLibrary(const std::string& path, int row, int& edfCount, int& highestTable, int tableOffset,
                          int& status) override;

 private:
  LibraryLoad load(const std::string& path);
  void copyRow(int row);

  LibraryTables& setup_;
  AgxExtents& extents_;
  RunLibraryTables& run_;
  std::string agmFolder_;
  plat::Ui& ui_;
};

}  // namespace tolv10
