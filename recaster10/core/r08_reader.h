#pragma once
// The R08 residue file and its remapping onto the current reference tables.
//
// An R08 file has the item layout of an R10 file (r10::Walk reads it) with its own
// tags: "03-08-dNH2", "03-08-dMCNH2", "VEZE3", "VUDOVA3"; the second and the fourth
// carry a distribution list.  The chemical name may carry a client name after "~^~".
//
// The file is read with the runs' layout rules (r10::Walk::setRunRules): a line that a run
// would refuse in a residue file is refused, naming it, before anything is written (a
// comment's lone double quote excepted: it is written as an apostrophe).  So is
// what the converted file could not carry: a commodity given in two records, a food form in
// two lines of a record, a list row number given twice.  (A list row of type 0 holds no
// distribution: the converted list leaves it out, as the runs draw nothing from it.)
//
// Reading moves every record onto the tables that LoadConverterTables has just loaded:
//  - a commodity keeps its index; an index below 0 or above MaxCommodityIndex, or one
//    without a master record that comes with food-form lines, is skipped with its
//    food-form lines and noted;
//  - a food-form line is matched by its code among the commodity's current food forms;
//    a code the commodity no longer has is dropped (noted).  A dropped first line is
//    still read into the scratch slot 0, so that its values can stand in below;
//  - the reference food form of a commodity is its first matched food form with a
//    residue above 0, else the scratch slot when the first line was dropped, else none;
//    a commodity residue of 0 takes the reference's residue;
//  - every current food form the file lacks is added (noted), with the values of the
//    reference (the first food form of the commodity; nothing when there is none) or
//    of the record before it.
#include <string>
#include <string_view>
#include <vector>

#include "common/core/r10.h"
#include "recaster10/core/converter_model.h"

namespace recaster10 {

bool isR08Tag(std::string_view tag);
// True for the tags that announce a distribution list.
bool r08TagHasList(std::string_view tag);

struct R08Reading {
  enum class Result { Read, WrongTag, Malformed };
  Result result = Result::Read;
  // WrongTag and Malformed: where and why ("line 7: list row number: value out of range").
  std::string problem;
  // Malformed: the decimal comma of the problem's line ("Line 12 holds a decimal comma
  // (0,02): numbers are written with a point."), or "".
  std::string decimalComma;
  // The conversion notes after the title line, in the order they arose.
  std::vector<std::string> notes;
  bool ok() const { return result == Result::Read; }
};

// Reads the R08 file at path (or an R08 text) into m.  Whatever the result, m holds
// what was read so far; LoadConverterTables clears it for the next conversion.
R08Reading readR08File(ConverterModel& m, const std::string& path);
R08Reading readR08Text(ConverterModel& m, std::string text);

// Note lines.
std::string droppedFoodFormNote(const std::string& comCode, int code);
std::string addedFoodFormNote(const std::string& comCode, int code);
std::string droppedCommodityNote(int index);

}  // namespace recaster10
