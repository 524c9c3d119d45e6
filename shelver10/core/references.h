#pragma once
// Which parameters of a record name another record of the same library: the one table
// that Delete's check, Move's redirection, Mark Refs and the subset closure go by.
//   types 8 and 9     parameters 1 to 3
//   types 10, 11, 15, 16  parameters 1 and 2
//   type 14           parameters 2 and 3
//   type 13           parameter 2, when the record's library file is the open library
// A parameter names record round(value) (halves to even), and only when it is above 0.
#include <string_view>
#include <vector>

#include "shelver10/core/state.h"

namespace shelver10 {

// True when the library file name of a type 13 record names the open library: the file
// name parts (after the last separator) agree, letter case ignored; a library without a
// file name is never named.
bool namesOpenLibrary(const ShelverState& s, std::string_view libraryFileName);

// The record that parameter k (1..3) of record i names, or 0 when that parameter names
// no record of this library.
int referencedRecord(const ShelverState& s, int i, int k);

// The records from 1 to HighestRecord with a parameter naming `target`, in increasing
// number (each once).
std::vector<int> referringRecords(const ShelverState& s, int target);

// Every parameter that names `from` is set to `to`; true when any was.
bool redirectReferences(ShelverState& s, int from, int to);

}  // namespace shelver10
