// Sample libraries, written through the suite's own library writer.  The contact master
// holds every type 0 to 16, the residue master every type 0 to 14; both hold groups,
// sources, documentation lines, two cumulative tables and records that refer to others;
// the distribution files their type 6 records name are written beside them.
// The subsets keep the masters' record numbers and only records whose references stay
// inside the subset.
#include "tools/sampledata/libraries.h"

#include <vector>

#include "common/core/library/library.h"
#include "platform/core/textio.h"

namespace sampledata {
namespace {

using library::FunctionLibrary;

// One row of the record tables below. The number is the record's place in the library, and what p1
// to p3 mean depends on the type: values, record numbers or a table number.
struct Rec {
  int number;
  int type;
  float p1, p2, p3;
  const char* file;
  const char* description;
  const char* group;
  const char* source;
  const char* documentation;
};

// Stores the row under its own number, not in the next free place, so rows may leave gaps and a
// repeated number would overwrite the earlier row.
void put(FunctionLibrary& lib, const Rec& r) {
  library::LibraryRecord& rec = lib.Records[r.number];
  rec.RecordType = r.type;
  // The leading 0 fills element 0, so that p1 to p3 land at indexes 1 to 3.
  rec.RecordParam = {0, r.p1, r.p2, r.p3};
  rec.RecordFileName = r.file;
  rec.RecordDescription = r.description;
  rec.RecordGroup = r.group;
  rec.RecordSource = r.source;
  rec.RecordDocumentation = r.documentation;
  // Only ever raised, so the rows may come in any order.
  if (r.number > lib.HighestRecord) lib.HighestRecord = r.number;
}

// Fills table t from index 1 and leaves index 0 alone. Each pair is a cumulative percent and the
// amount reached there, given in rising order up to 100. The table count becomes the highest t
// used.
void table(FunctionLibrary& lib, int t, std::vector<std::pair<float, float>> pairs) {
  for (std::size_t j = 0; j < pairs.size(); ++j) {
    lib.Tables[t].CumulativePercent[j + 1] = pairs[j].first;
    lib.Tables[t].CumulativeAmount[j + 1] = pairs[j].second;
  }
  if (t > lib.CumulativeTableCount) lib.CumulativeTableCount = t;
}

FunctionLibrary contactLibrary() {
  FunctionLibrary lib;
  lib.Kind = library::kContact;
  // Records 1 to 17 run through the types in order, the type being the number less 1. Derived
  // records name others by number: record 10 adds records 4, 5 and 6. For type 7, p1 is the table
  // and p2 equals its count of pairs, so a pair added to a table below needs p2 changed too.
  const Rec recs[] = {
      {1, 0, 1.5f, 0, 0, "", "Hand contact time (hr/day)", "HAND", "SURVEY", "Fixed value for tests.\r\nHours a day."},
      {2, 1, .5f, 2, 0, "", "Surface contact time (hr/day)", "SURF", "SURVEY", ""},
      {3, 2, 1, 3, 0, "", "Carpet area contacted (m2)", "SURF", "STUDY-A", ""},
      {4, 3, .1f, .5f, 1, "", "Transfer coefficient (cm2/hr)", "HAND", "STUDY-A", "Triangular: low, mode, high."},
      {5, 4, 10, 2, 20, "", "Body surface area (m2)", "BODY", "STUDY-B", ""},
      {6, 5, 5, 1.5f, 0, "", "Inhalation rate (m3/day)", "AIR", "STUDY-B", ""},
      {7, 6, 0, 0, 0, "contact.cdf", "Contact frequency from file", "HAND", "FILE", ""},
      {8, 7, 1, 3, 0, "", "Hours outdoors (cumulative)", "TIME", "SURVEY", "Empirical table."},
      {9, 8, 1, 2, 0, "", "Hand exposure time product", "HAND", "DERIVED", ""},
      {10, 9, 4, 5, 6, "", "Sum of three contacts", "HAND", "DERIVED", ""},
      {11, 10, 5, 2, 0, "", "Area per hour", "SURF", "DERIVED", ""},
      {12, 11, 2, 1, 0, "", "Power of contact time", "SURF", "DERIVED", ""},
      {13, 12, .3f, 0, 0, "", "Plays on treated lawn (0/1)", "TURF", "SURVEY", ""},
      {14, 13, 0, 1, 0, "contact.scn", "Individual hand contact time", "HAND", "CONST", ""},
      {15, 14, .4f, 1, 2, "", "Either hand or surface time", "HAND", "DERIVED", ""},
      {16, 15, 1, 2, 0, "", "Surface less hand time", "SURF", "DERIVED", ""},
      {17, 16, 13, 1, 0, "", "Hand-to-mouth mass balance", "HTM", "DERIVED", "Transfer efficiency 13,\r\ncontacts 1."},
      {18, 7, 2, 4, 0, "", "Days with contact (cumulative)", "TIME", "SURVEY", ""},
      {20, 0, 2, 0, 0, "", "Minutes a contact", "TIME", "SURVEY", ""},
      {21, 4, 2, 2, 0, "", "Hours in treated rooms (Time@In)", "TIME", "SURVEY", "A draw below 0 counts as 0."},
      {22, 1, .5f, 3, 0, "", "Hours on the treated deck (Time@Out)", "TIME", "SURVEY", ""},
      {kNoContactRecord, 0, 0, 0, 0, "", "No contact", "NONE", "SURVEY", "A fixed 0 (no draw)."},
  };
  for (const Rec& r : recs) put(lib, r);
  // Three pairs, as record 8 says with p2 = 3; the second table has four, matching record 18.
  table(lib, 1, {{0, 1.2f}, {25, 2}, {100, 4}});
  table(lib, 2, {{0, 0}, {50, 1}, {90, 3}, {100, 10}});
  return lib;
}

FunctionLibrary residueLibrary() {
  FunctionLibrary lib;
  lib.Kind = library::kResidue;
  lib.KindName = "Residue";
  // The same scheme as the contact rows: records 1 to 15 carry types 0 to 14. Renumbering a row
  // means changing the rows that refer to it, such as record 11, which divides record 1 by record
  // 5, and the subset lists further down.
  const Rec recs[] = {
      {1, 0, 2, 0, 0, "", "Turf residue (ug/cm2)", "TURF", "STUDY-C", "Day-0 residue.\r\nFixed value."},
      {2, 1, .1f, 1, 0, "", "Carpet residue (ug/cm2)", "CARPET", "STUDY-C", ""},
      {3, 2, .5f, 2, 0, "", "Hard floor residue (ug/cm2)", "FLOOR", "STUDY-D", ""},
      {4, 3, .01f, .05f, .2f, "", "Air concentration (mg/m3)", "AIR", "STUDY-D", ""},
      {5, 4, 1, .25f, 2, "", "Fraction transferable", "TURF", "STUDY-E", ""},
      {6, 5, .8f, .3f, 0, "", "Dislodgeable fraction", "CARPET", "STUDY-E", ""},
      {7, 6, 0, 0, 0, "residue.rdf", "Residues from file", "TURF", "FILE", ""},
      {8, 7, 1, 3, 0, "", "Half-life (days, cumulative)", "DECAY", "STUDY-F", "Empirical table."},
      {9, 8, 1, 2, 0, "", "Residue times transfer", "TURF", "DERIVED", ""},
      {10, 9, 1, 2, 3, "", "Sum of three residues", "FLOOR", "DERIVED", ""},
      {11, 10, 1, 5, 0, "", "Residue per fraction", "TURF", "DERIVED", ""},
      {12, 11, 1, 2, 0, "", "Power of residue", "FLOOR", "DERIVED", ""},
      {13, 12, .5f, 0, 0, "", "Treated this season (0/1)", "TURF", "SURVEY", ""},
      {14, 13, 0, 1, 0, "residue.srs", "Individual turf residue", "TURF", "CONST", ""},
      {15, 14, .6f, 1, 2, "", "Turf or carpet residue", "TURF", "DERIVED", ""},
      {16, 7, 2, 2, 0, "", "Degradation factor (cumulative)", "DECAY", "STUDY-F", ""},
      {kNoResidueRecord, 0, 0, 0, 0, "", "No residue", "NONE", "STUDY-C", "A fixed 0 (no draw)."},
  };
  for (const Rec& r : recs) put(lib, r);
  // Three pairs for record 8 and two for record 16, again equal to their p2.
  table(lib, 1, {{0, 1}, {25, 2}, {100, 7}});
  table(lib, 2, {{0, .5f}, {100, 1}});
  return lib;
}

// Turns the list of numbers into one flag per record and leaves the writing to composeLibraryFile.
// Order and repeats in the list make no difference. Records that a listed one refers to are not
// added here, so the caller has to list them as well, and each number must lie between 1 and
// kMaxRecords.
std::string subsetOf(const FunctionLibrary& lib, const std::vector<int>& records, const char* documentation) {
  std::vector<int> include(library::kMaxRecords + 1, 0);
  for (int r : records) include[r] = 1;
  return library::composeLibraryFile(lib, include, documentation, library::kSubsetFile).contents;
}

// Every record but the given ones.
std::vector<int> allRecordsBut(std::initializer_list<int> left) {
  // Starts with every flag set, then clears slot 0, as records count from 1, and the numbers to be
  // left out.
  std::vector<int> include(library::kMaxRecords + 1, 1);
  include[0] = 0;
  for (int r : left) include[static_cast<std::size_t>(r)] = 0;
  return include;
}

// Shared by the current and the earlier form of the master, so that the two differ by the left-out
// record and not by their documentation.
constexpr const char* kContactMasterDocumentation =
    "Sample contact master library of the synthetic suite.\r\nEvery distribution type 0 to 16.";
constexpr const char* kResidueMasterDocumentation = "Sample residue master library of the synthetic suite.";
constexpr const char* kResidueSubsetDocumentation = "Residue subset of the sample scenario.";
// kNoResidueRecord has to stay last, because earlierResidueSubsetLibraries drops the last entry to
// get the earlier list. The list is closed under references: record 9 needs 1 and 2, record 11
// needs 1 and 5, record 15 needs 1 and 2.
const std::vector<int> kResidueSubsetRecords = {1, 2, 5, 8, 9, 11, 13, 15, kNoResidueRecord};

// The zeros are only counted, not listed, so the full sample is the count plus the values: 2 + 8 =
// 10 for contact and 5 + 9 = 14 for residue.
std::string distributionFile(const char* what, int zeros, std::initializer_list<float> values) {
  plat::PrintWriter w;
  w.line(std::string("' Sample ") + what + " distribution file of the synthetic suite.");
  w.line("' One value a line; TOTALZ counts the zero values not listed.");
  w.line("TOTALZ = " + std::to_string(zeros));
  w.endl();
  for (float v : values) w.num(v).endl();
  return w.contents();
}

}  // namespace

// The contents for contact.cdf, the name that contact record 7 carries.
std::string contactDistributionFile() {
  return distributionFile("contact", 2, {.5f, 1, 1.5f, 2, 2.25f, 3, 4, 6});
}

// The contents for residue.rdf, the name that residue record 7 carries.
std::string residueDistributionFile() {
  return distributionFile("residue", 5, {.01f, .02f, .05f, .1f, .12f, .2f, .4f, .75f, 1.5f});
}

// In this form a record is one line with number, type, parameters and quoted description, after a
// START line. The count of parameters varies with the type: one for types 0 and 12, two for type
// 1, three for types 3 and 8. Number 5 is left out, so the numbers have a gap.
std::string oldContactLibrary() {
  plat::PrintWriter w;
  w.line("\"Obsolete contact library of the synthetic suite (first form).\"");
  w.line("START");
  w.line("1,0,2.5,\"Hours on treated turf (old)\"");
  w.line("2,1,.8,.3,\"Hand contact rate (old)\"");
  w.line("3,3,.05,.2,.6,\"Transfer fraction (old)\"");
  w.line("4,8,1,2,3,\"Turf hours times rate and fraction (old)\"");
  w.line("6,12,.25,\"Mouths objects (0/1, old)\"");
  return w.contents();
}

// After START-CDL each table opens with its number, its quoted name and its count of pairs, and
// then come percent and amount in turn. Table 1 announces 3 pairs and has six numbers on the next
// line. Table 3 has a single pair, 0 and 1.5, on the same line as its head.
std::string oldCumulativeLibrary() {
  plat::PrintWriter w;
  w.line("Old cumulative distribution library of the synthetic suite.");
  w.line("Percentiles in percent, amounts not falling.");
  w.line("START-CDL");
  w.line("1,\"Hours outdoors (old table)\",3");
  w.line("0,.5,50,2,100,6");
  w.line("2,\"Days with contact (old table)\",4");
  w.line("0,0,25,1,75,3,100,7");
  w.line("3,\"Turf transfer (old table)\",1,0,1.5");
  return w.contents();
}

// The library is built anew on each call from fixed rows, so repeated calls give the same
// contents.
std::string contactMasterLibrary() {
  return library::composeLibraryFile(contactLibrary(), library::allRecords(), kContactMasterDocumentation,
                                     library::kMasterFile)
      .contents;
}

std::string residueMasterLibrary() {
  return library::composeLibraryFile(residueLibrary(), library::allRecords(), kResidueMasterDocumentation,
                                     library::kMasterFile)
      .contents;
}

// Every reference stays inside the list: records 9 and 15 both use 1 and 2. Record 10 could not be
// added alone, since it also needs record 6.
std::string contactSubsetLibrary() {
  return contactMasterSubset({1, 2, 4, 5, 8, 9, 13, 14, 15}, "Contact subset of the sample scenario.");
}

std::string residueSubsetLibrary() { return residueMasterSubset(kResidueSubsetRecords, kResidueSubsetDocumentation); }

// The master without its "No contact" record, as a list of whole file contents, the form
// placeGeneratedFile takes for `earlier`. It is composed from the current rows, so editing any
// other row changes this text too, and a file holding the former bytes would no longer match.
std::vector<std::string> earlierContactMasterLibraries() {
  return {library::composeLibraryFile(contactLibrary(), allRecordsBut({kNoContactRecord}),
                                      kContactMasterDocumentation, library::kMasterFile)
              .contents};
}

// The same for the residue master, without the "No residue" record.
std::vector<std::string> earlierResidueMasterLibraries() {
  return {library::composeLibraryFile(residueLibrary(), allRecordsBut({kNoResidueRecord}), kResidueMasterDocumentation,
                                      library::kMasterFile)
              .contents};
}

std::vector<std::string> earlierResidueSubsetLibraries() {
  // Works on a copy, as the constant also serves the current subset. Dropping the last entry
  // removes kNoResidueRecord and leaves the rest and the documentation as they are.
  std::vector<int> records = kResidueSubsetRecords;
  records.pop_back();
  return {residueMasterSubset(records, kResidueSubsetDocumentation)};
}

// Lets callers choose their own records from the contact master; the conditions on the list are
// those of subsetOf.
std::string contactMasterSubset(const std::vector<int>& records, const char* documentation) {
  return subsetOf(contactLibrary(), records, documentation);
}

std::string residueMasterSubset(const std::vector<int>& records, const char* documentation) {
  return subsetOf(residueLibrary(), records, documentation);
}

}  // namespace sampledata
