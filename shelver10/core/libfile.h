#pragma once
// Reading a library file into the open library (open and append) and writing the open
// library or a subset of it, with the library manager's messages, over the shared walk
// and writer of common/core/library.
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
// record number twice is refused (status 1) once read to its end.  A file read whole that an
// analysis refuses as it stands (library::RunRecordCheck: a value, a residue type the run's
// loader has none of, a cumulative table number, a missing constant library) is read, and
// the first such record named (runRefusalNotice) so that the user mends it.
LibraryReadResult ReadLibraryFile(ShelverState& s, plat::Ui& ui, std::string& fileName, int append);

// "An analysis refuses library file F as it stands. Mend it here and save it before an
// analysis." and, after an empty line, what the analysis refuses.
std::string runRefusalNotice(const std::string& file, const std::string& refusal);

// The suite's rule for a record number given twice (common/core/library).
using library::RepeatedRecordNumbers;

// WriteLibraryFile: writes the records of s.lib that the include list selects (element 0
// == 1: all) with the documentation text, under the keyword of Kind and FileType, through
// a temporary file renamed over fileName.  Documentation beyond 1000 lines at the top, or
// 100 lines of a record, is dropped with a message.  Returns 1 when the file was written
// (after the "saved as" message of a master or subset), 0 when it could not be: the old
// file is then untouched and a message says so.  The library is not changed.
int WriteLibraryFile(ShelverState& s, plat::Ui& ui, const std::string& fileName,
                     const std::vector<int>& include, const std::string& documentation);

}  // namespace shelver10
