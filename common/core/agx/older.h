#pragma once
// Older AGX layouts: files written before version 7, each holding one exposure route.  The
// sections that the current layout no longer has, read with the AGX walk (walk.h), which
// follows the file's version (Walk::version(), set by readVersion) where layouts differ.
//
// An older file after its version line (v the version, compared in single precision):
//   stamp, treatment, 10 household percents       as in the current layout
//   route code (1..4; 4 = Dermal with an ORAL part) and one contact flag
//   6 population flags
//   SA, PA (schedule sets with the maximum active exposure period in their header), DAYS,
//   WEEKS.SA, WEEKS.PA, OCCEXPOS                    as in the current layout
//   the route section:
//     v >= 4:            "contact library" "residue library"
//     0.21 <= v < 4:     embedded contact library, then embedded residue library
//     v < 4:             CUMDIST section
//     residue scenario count, older residue scenarios
//     APEXPOS section
//     route code 4:      ORAL section
//   v >= 5:              chemical name and comment lines
//
// Typed record: an Integer type, the parameter items of the type in its column (table in
// typedParameters below), an Integer text flag and, when it is not 0, one whole text line.
// Embedded library: an Integer record count, then per record an Integer index, an Integer
// type and the rest of a typed record (contact or residue column).
// CUMDIST: a line starting "CUMDIST", an Integer table count, per table an Integer table
// number, pair count and text flag, [a text line], then the pairs of Singles (cumulative
// value, amount).
// Older residue scenario: the ASSIGN line, type, SA and PA lists, (type 3) day entry count
// and thru days, then per included population p a row: p, (v <= 2.1) the contact index of p,
// the residue indices, (type 4) the degradation days; and (v > 2.1) a contact period block:
// period count, thru weeks, per included population p and one contact index per period.
// APEXPOS: a line starting "APEXPOS"; v >= 4: contact amount (Single), contact index, residue
// amount (Single), residue index; below 4: an Integer count of records, each an Integer route
// code, an Integer kind and a typed record (residue column).
// Older ORAL: the line "ORAL"; per included population p: p, then (v >= 4) percent and
// contact index, (below 4) a typed record (residue column).
//
// Limits refused as Limit faults: more than 1000 embedded records, an embedded record index
// outside 1..1000 or repeated, an embedded type outside -1..13, a type 7 record whose table
// number (rounded) lies outside 1..100, a CUMDIST table number outside 1..100, more than 20
// pairs, and the limits of walk.h.
#include <array>
#include <string>
#include <vector>

#include "common/core/agx/walk.h"

namespace agx {

inline constexpr int kMaxEmbeddedRecords = 1000;
inline constexpr int kMaxOldTables = 100;
inline constexpr int kMaxOldPairs = 20;

// The parameter column of a typed record: contact for the embedded contact library,
// residue for the embedded residue library and the APEXPOS and ORAL records.
enum class RecordColumn { Contact, Residue };

struct TypedRecord {
  int index = 0;                 // record index (embedded libraries)
  int type = 0;
  std::array<float, 4> param{};  // parameters 1..3 as the type carries them
  std::string fileName;          // types 6 and 13
  std::string text;              // the text line ("" without the flag)

  bool operator==(const TypedRecord&) const = default;
};

struct OldCumulativeTable {
  int PairCount = 0;
  std::array<float, kMaxOldPairs + 1> Cumulative{};  // pairs 1..PairCount
  std::array<float, kMaxOldPairs + 1> Amount{};

  bool operator==(const OldCumulativeTable&) const = default;
};

struct ApplicatorSection {
  float ContactAmount = 0;
  int ContactIndex = 0;
  float ResidueAmount = 0;
  int ResidueIndex = 0;
};

// Number of Single items and file names a typed record of this type carries in the column
// at version v: e.g. contact type 13 carries a file name and one Single.
struct TypedParameters {
  int singles = 0;
  bool fileName = false;
};
TypedParameters typedParameters(RecordColumn column, int type, float version);

// The rest of a typed record after its type (record.type set by the caller).
bool readTypedRecordRest(Walk& w, RecordColumn column, TypedRecord& record);
// Embedded library: count and records, in file order.
bool readEmbeddedLibrary(Walk& w, RecordColumn column, std::vector<TypedRecord>& records);
// CUMDIST section; tables go under the numbers the file gives (1..100).
bool readCumulativeSection(Walk& w, std::array<OldCumulativeTable, kMaxOldTables + 1>& tables);
// Older residue scenario s.  Its rows replace one another (the last included population's
// indices stay in sc.ResidueIndex); contact data go to contact (set 1 of the route): from
// v <= 2.1 rows one period through week 52, from a v > 2.1 block that block.
bool readOlderResidueScenario(Walk& w, int s, const std::array<int, kPopulationCount + 1>& populations,
                              ResidueScenario& sc, ContactAssignmentSet& contact);
// APEXPOS section of route r: below version 4 only type -1 records of route r set amounts
// (kind 1 the contact amount, kinds 2 and 3 the residue amount).
bool readApplicatorSection(Walk& w, int route, ApplicatorSection& a);
// ORAL section of an older file (route code 4).  Below version 4 only a type -1 record gives
// a percent (its value times 100).
bool readOlderHandToMouth(Walk& w, const std::array<int, kPopulationCount + 1>& populations,
                          std::array<HandToMouthEntry, kPopulationCount + 1>& htm);

}  // namespace agx
