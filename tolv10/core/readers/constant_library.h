#pragma once
// The records that individual constants (type-13 library records) name: LoadConstantLibrary
// reads, for constant reference k, record g_ConstantRefRecord(k) of library
// g_ConstantRefFile(k) (a master or subset contact or residue library, its kind told by
// the path) into the constant tables of LibraryTables.  Only the simple types 0..6 and 12
// may be referenced, and the record's parameters keep the library format's value rules
// (library::parameterFault): a refusal names the file as the disk spells it, the line, the
// record, the parameter and its value.
#include <string>

#include "platform/core/ui.h"
#include "tolv10/core/readers/library_tables.h"

namespace tolv10 {

// The caller prepares the constant tables (LibraryTables::prepareConstants) and calls this
// for k = 1..g_ConstantRefCount.  status is set to 2 on every refusal (message shown),
// untouched otherwise.  text: the library's contents in place of the file (fuzzing).
void LoadConstantLibrary(LibraryTables& tables, int k, plat::Ui& ui, int& status, const std::string* text = nullptr);

}  // namespace tolv10
