#pragma once
// Appending to the open library: other library files (master, subset, the obsolete
// *.CON forms) and old cumulative distribution libraries (*.CDL), each checked whole by a
// pre-scan before anything is read into the library.
//
// An old cumulative distribution library (*.CDL), read only:
//   any header lines, then a line "START-CDL" (compared in upper case);
//   then tables until the end of the file, items of the item-by-item form (line breaks
//   between them are free): index (1..500), name (quoted or bare), pair count N (1..20),
//   N pairs of cumulative percentile (first 0, rising, last 100) and amount (0 or more,
//   not falling).
#include <string>
#include <utility>
#include <vector>

#include "common/core/library/library.h"

namespace shelver10 {

// What the pre-scan of a library file found (the file alone, nothing stored).
struct AppendScan {
  bool cannotOpen = false;
  bool keyword = false;      // a keyword line of the kind was found
  int recordLines = 0;
  int tables = 0;            // type 7 records (not in a "START" file)
  int highestRecord = 0;
  library::FaultInfo fault;  // the first fault after the keyword line
  // Without a fault: the record numbers given more than once and their lines
  // (RepeatedRecordNumbers::describe); empty when every number stands once.
  std::string repeated;
  // Without a fault: the first number a run refuses (library::recordValueFault), with the
  // line and the file's number of its record.
  library::RecordValueFault value;
  int valueLine = 0, valueRecord = 0;
};
// The pre-scan of a library file's text: the reader's layout, where a record number -1
// ends the records and a number below -1 passes.
AppendScan scanAppendText(int kind, int highestType, std::string text);

struct CdlTable {
  int index = 0;
  std::string name;  // a double quote in it is kept as an apostrophe
  std::vector<std::pair<float, float>> pairs;  // percentile, amount
};

struct CdlScan {
  enum class Fault {
    None,
    CannotOpen,
    NoStart,           // no "START-CDL" line
    Unreadable,        // an item that cannot be read, or a read past the end
    IndexZero,
    IndexRange,        // an index outside 1..500, not 0
    PairCount,         // outside 1..20
    FirstPercentile,   // not 0
    MiddlePercentile,  // not above the one before
    LastPercentile,    // not 100
    Amount,            // below the one before
    AmountBelowZero,   // below 0 (amount holds it)
  };
  Fault fault = Fault::None;
  int index = 0;         // the index of the failing table (0 when not read)
  int pair = 0;          // the failing pair (1-based)
  float amount = 0;      // AmountBelowZero: the amount
  int lastValidIndex = 0;  // the highest index read before the failing table
  int highestIndex = 0;
  std::vector<CdlTable> tables;  // the tables read completely
};
CdlScan scanCumulativeText(std::string text);
CdlScan scanCumulativeFile(const std::string& path);

}  // namespace shelver10
