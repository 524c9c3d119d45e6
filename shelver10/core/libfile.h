#pragma once
// Reading a library file into the open library (open and append) and writing the open
// library or a subset of it, with the library manager's messages, over the shared walk
// and writer of common/core/library.
#include <map>
#include <string>
#include <vector>

#include "common/core/library/library.h"
#include "platform/core/ui.h"
#include "shelver10/core/state.h"

namespace shelver10 {

struct LibraryReadResult {
  // 0 read; 1 the file cannot be opened, is invalid or holds too many cumulative tables;
  // 2 it holds no keyword line of the current kind (the warning has been shown).
  int status = 0;
  // A keyword was found and the records were read to the end: the window rewrites the
  // grid in the full view, shows HighestRecord and, after an open, the file name, with
  // row 1 current; after an append the first appended record is current and on top.
  bool completed = false;
  int firstAppendedRecord = 0;  // append: the old HighestRecord + 1
};

// ReadLibraryFile: reads fileName into s.lib.  append 0 replaces the library (every
// record number empty first, documentation cleared); any other value adds the file's
// records after HighestRecord, its references renumbered, its cumulative tables after
// CumulativeTableCount and its documentation lines after FileDocumentation.  A name
// without a folder is completed (in the caller's variable) with the folder bare names
// are taken from, which first gets a separator at its end when it lacks one.  "START" and
// "CONTACTLIB" files read as masters.  Faults are shown with their messages; the
// records read before a fault stay, and their tables stay counted.  A file that gives a
// record number twice is refused (status 1) once read to its end.
LibraryReadResult ReadLibraryFile(ShelverState& s, plat::Ui& ui, std::string& fileName, int append);

// Record numbers a library file gives more than once.  A library keeps one record a
// number, so reading such a file would drop all but the last record of each: the readers
// of the library manager refuse it instead, naming the numbers and the lines they stand on.
class RepeatedRecordNumbers {
 public:
  // Notes that the record walk read last carries the record number `number` of the file.
  void note(const library::LibraryWalk& walk, int number);
  bool any() const { return !repeated_.empty(); }
  // "record 5 on lines 7 and 12; record 9 on lines 8, 15 and 20": the first ten numbers met
  // twice, each with its first five lines.
  std::string describe(const library::LibraryWalk& walk) const;

 private:
  struct Uses {
    int count = 0;
    std::vector<std::size_t> at;  // positions of the first uses
  };
  std::map<int, Uses> uses_;
  std::vector<int> repeated_;  // in the order of their second use
};

// WriteLibraryFile: writes the records of s.lib that the include list selects (element 0
// == 1: all) with the documentation text, under the keyword of Kind and FileType, through
// a temporary file renamed over fileName.  Documentation beyond 1000 lines at the top, or
// 100 lines of a record, is dropped with a message.  Returns 1 when the file was written
// (after the "saved as" message of a master or subset), 0 when it could not be: the old
// file is then untouched and a message says so.  The library is not changed.
int WriteLibraryFile(ShelverState& s, plat::Ui& ui, const std::string& fileName,
                     const std::vector<int>& include, const std::string& documentation);

}  // namespace shelver10
