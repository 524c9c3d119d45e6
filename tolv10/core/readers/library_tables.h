#pragma once
// The function libraries of a run: per route row the records of its contact and residue
// library (type and parameters by record index), their cumulative tables, the distribution
// files their type-6 records name, the time tags of contact records, and the run's list of
// individual-constant references (type-13 records).
//
// The two loaders are one family (the residue loader with the contact loader's
// differences as data).  Each runs a check pass (validates, counts, raises the extents,
// stores nothing) or a storing pass (into tables sized from the extents).  In both, every
// parameter and cumulative pair keeps the library format's value rules (common/core/library:
// parameterFault, cumulativeProbabilityFault, amountFault); a refusal names the library as
// the disk spells it, the line, the record, the field and the value.  The residue loader's
// records end at the first item that is no record number; anything but blanks after it (a
// second keyword line, records after a blank line) is refused (library::afterRecords).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "tolv10/core/readers/agx_extents.h"

namespace tolv10 {

inline constexpr int kMaxLibraryIndex = 2000;

struct LibraryRowTables {
  // By record index 0..highest index; type -1 a fixed value in parameter 1, 0 no record.
  std::vector<int> g_ResidueDistType, g_ContactDistType;
  std::vector<std::array<float, 4>> g_ResidueDistParam, g_ContactDistParam;  // parameters 1..3
  std::vector<int> g_ContactTimeTag;   // 1 time in, 2 time out
  int g_RowHasTimeTags = 0;
  // Cumulative tables 1..g_MaxCumulativeTables: contact tables under their own numbers,
  // residue tables after them.
  std::vector<int> g_CumPairCount;
  std::vector<std::vector<float>> g_CumProbability, g_CumAmount;  // [table][pair 1..]
  std::vector<std::string> g_EdfName, g_CdfName;                 // 1..count, upper case
  int g_NEDFiles = 0, g_NCDFiles = 0;
};

struct LibraryTables {
  std::vector<LibraryRowTables> rows;  // route rows 0..count
  // Individual-constant references 1..g_ConstantRefCount: (library file, record).
  std::vector<std::string> g_ConstantRefFile = std::vector<std::string>(1);
  std::vector<int> g_ConstantRefRecord = std::vector<int>(1);
  int g_ConstantRefCount = 0;
  int g_TimekeepingInUse = 0;  // -1 when a contact record of the run carries a time tag
  // The constants' records, by reference 0..g_ConstantRefCount (LoadConstantLibrary):
  // type -1 (0 in the library), 1..6 or 12, 0 while not loaded; parameters 1..3; the
  // distribution file of a type-6 record (with folder, upper case).
  std::vector<int> g_ConstantType;
  std::vector<std::array<float, 4>> g_ConstantParam;
  std::vector<std::string> g_ConstantFile;

  void prepareRows(int count);
  // The constant tables 0..g_ConstantRefCount, all entries 0 or empty.
  void prepareConstants();
  // Sizes every per-row table from the extents, all values 0 (names kept).
  void sizeFromExtents(const AgxExtents& e);
};

struct LibraryLoad {
  LibraryTables& tables;
  AgxExtents& extents;
  std::string libraryPath;  // as the AGX file names it
  std::string agxPath;      // the row's AGX file
  std::string agmFolder;    // the folder of the AGM list in use
  plat::Ui& ui;
  // The library's text when it is not to be read from its file (fuzzing).
  std::optional<std::string> text = std::nullopt;
};

// pass: non-zero check pass, 0 storing pass.  status is set only on failure: 2 for a
// refusal with its message, 1 for a storing pass that meets another count of file names.
void LoadResidueLibrary(LibraryLoad& l, int row, int pass, int& edfCount, int& tableCount, int tableOffset,
                        int& status);
// timeTagMode -1: time records are tagged and the run's timekeeping flag is set; any
// other value: the first time record sets timeTagMode to -1 (the caller's own flag),
// later ones of the call are tagged.
void LoadContactLibrary(LibraryLoad& l, int row, int pass, int& cdfCount, int& tableCount, int& status,
                        int& timeTagMode);

}  // namespace tolv10
