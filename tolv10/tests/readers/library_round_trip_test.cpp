// Libraries cross programs: a contact and a residue subset saved by the library manager
// (Shelver10's writer) are read by this program's function library loaders, in their
// check and storing passes, with the same records: types, parameters, cumulative tables,
// distribution files and individual-constant references.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "testing/temp_dir.h"
#include "shelver10/core/libfile.h"
#include "shelver10/core/state.h"
#include "tolv10/core/readers/library_tables.h"

namespace tolv10 {
namespace {

using library::LibraryRecord;

// A record as the test states it, used first to fill the manager's tables and then to check what
// the loaders give. Which fields count depends on the type: 6 uses fileName, 7 uses pairs, 13 uses
// fileName and the record number in param[2], and the others use param from index 1 on.
struct Saved {
  int number;
  int type;
  std::array<float, 4> param;  // [1..3]; type 7: the table's pairs below
  std::string fileName = {};
  std::vector<std::pair<float, float>> pairs = {};  // type 7: percent, amount
};

// Saves the records as a subset of the kind through the library manager's writer.
std::string saveWithShelver(const plat::testing::TempFolder& dir, int kind, const std::vector<Saved>& records,
                            const std::string& name) {
  // The tables are initialised first, then set to the kind, and only then filled.
  shelver10::ShelverState s;
  shelver10::InitLibraryTables(s);
  shelver10::applyKind(s, kind);
  library::FunctionLibrary& lib = s.lib;
  lib.FileType = library::kSubsetFile;
  lib.FileDocumentation = "saved by the library manager\r\n";
  for (const Saved& r : records) {
    // The number is the place in Records, so it must lie within that table. The order of the list
    // does not matter and numbers may be left out.
    LibraryRecord& rec = lib.Records[static_cast<std::size_t>(r.number)];
    rec.RecordType = r.type;
    rec.RecordParam = r.param;
    rec.RecordFileName = r.fileName;
    rec.RecordDescription = "record " + std::to_string(r.number);
    // Two documentation lines for each record. The loaders must pass over both to find the next
    // record.
    rec.RecordDocumentation = "line one\r\nline two";
    if (r.type == 7) {
      // Tables are numbered from 1 in the order of the list, anew for each library saved. The
      // contact and the residue library therefore both have a table 1.
      const int t = ++lib.CumulativeTableCount;
      // A type 7 record carries its table's number and its number of pairs in place of values, so
      // these overwrite the param copied above.
      rec.RecordParam[1] = static_cast<float>(t);
      rec.RecordParam[2] = static_cast<float>(r.pairs.size());
      for (std::size_t j = 0; j < r.pairs.size(); ++j) {
        lib.Tables[static_cast<std::size_t>(t)].CumulativePercent[j + 1] = r.pairs[j].first;
        lib.Tables[static_cast<std::size_t>(t)].CumulativeAmount[j + 1] = r.pairs[j].second;
      }
    }
    // Follows the largest number, not the count of records: the ten contact records reach up to
    // 12.
    lib.HighestRecord = std::max(lib.HighestRecord, r.number);
  }
  plat::ScriptedUi ui;
  const std::string path = dir / name;
  // The writer returns 1 when the file was written. EXPECT is used because ASSERT can only stand
  // in a function that returns nothing.
  EXPECT_EQ(shelver10::WriteLibraryFile(s, ui, path, library::allRecords(), lib.FileDocumentation), 1);
  return path;
}

// What the two loaders leave behind, kept together so that the test can look at it after both
// passes.
struct Loaded {
  LibraryTables tables;
  AgxExtents extents;
  plat::ScriptedUi ui;
  int contactTables = 0;
};

// Both passes of this program's loaders over the two libraries, contact first.
void loadWithTolv(const plat::testing::TempFolder& dir, const std::string& contact, const std::string& residue,
                  Loaded& l) {
  l.tables.prepareRows(1);
  LibraryLoad c{l.tables, l.extents, contact, dir / "route.agx", dir.folder(), l.ui};
  // The same tables, extents and ui as for the contact library, so both libraries fill the same
  // row and report to one message list.
  LibraryLoad r{l.tables, l.extents, residue, dir / "route.agx", dir.folder(), l.ui};
  // Pass 1 checks and counts, pass 0 stores. The order matters, because the tables are sized from
  // what pass 1 counted.
  for (int pass : {1, 0}) {
    // The counters start at 0 in each pass, so the storing pass gives the same numbers as the
    // check pass.
    int cdf = 0, contactTables = 0, edf = 0, residueTables = 0, status = 0, mode = 0;
    LoadContactLibrary(c, 1, pass, cdf, contactTables, status, mode);
    ASSERT_EQ(status, 0) << l.ui.lastMessage()->text;
    // Takes the number of contact tables, since the residue tables are numbered after them. This
    // is why the contact library is loaded first.
    LoadResidueLibrary(r, 1, pass, edf, residueTables, contactTables, status);
    ASSERT_EQ(status, 0) << l.ui.lastMessage()->text;
    l.contactTables = contactTables;
    if (pass == 1) {
      // For the libraries of the round trip this is 1 contact table and 2 residue tables, so room
      // for 3 is made before the storing pass.
      l.extents.g_MaxCumulativeTables = contactTables + residueTables;
      l.tables.sizeFromExtents(l.extents);
      // Set back so that the storing pass numbers the constant references from 1 again and not
      // after those of the check pass.
      l.tables.g_ConstantRefCount = 0;
    }
  }
}

TEST(LibraryRoundTrip, ALibrarySavedByTheManagerLoadsWithTheSameRecords) {
  plat::testing::TempFolder dir("tolv10");
  // The library that contact record 8 refers to, with the record 4 it asks for. It must exist
  // before the load, as a reference to a library that cannot be found is refused.
  dir.write("CONST.MCN", "CONTACTMASTER\r\n4,0,2,\"c\",\"\",\"\",0\r\n");
  // The numbers 9 and 11 are left out on purpose for the check of unused places. The percents of
  // the pairs run from 0 to 100.
  const std::vector<Saved> contact = {
      {1, 0, {0, .5f, 0, 0}},
      {2, 1, {0, 1.5f, 4, 0}},
      {3, 3, {0, 1, 2, 3}},
      {4, 6, {}, "lawn.cdf"},
      {5, 7, {}, "", {{0, 1.2f}, {25, 2}, {100, 4}}},
      {6, 8, {0, 1, 2, 0}},
      {7, 12, {0, .3f, 0, 0}},
      {8, 13, {0, 0, 4, 0}, "CONST.MCN"},
      {10, 15, {0, 2, 3, 0}},
      {12, 16, {0, 6, 7, 0}},
  };
  const std::vector<Saved> residue = {
      {1, 2, {0, 1.5f, 2, 9}},
      {3, 5, {0, .25f, 1.75f, 40}},
      {4, 6, {}, "soil.edf"},
      {5, 7, {}, "", {{0, 0}, {50, .5f}, {100, 1}}},
      {6, 7, {}, "", {{0, 3}, {100, 6}}},
      {9, 14, {0, .3f, 4, 5}},
  };
  const std::string c = saveWithShelver(dir, library::kContact, contact, "lawn.SCN");
  const std::string r = saveWithShelver(dir, library::kResidue, residue, "lawn.SRS");
  Loaded l;
  loadWithTolv(dir, c, r, l);
  // A failed ASSERT inside loadWithTolv ends only that function. This line stops the test before
  // it reads tables that were not filled.
  ASSERT_TRUE(l.ui.messages().empty()) << l.ui.lastMessage()->text;
  const LibraryRowTables& row = l.tables.rows[1];
  ASSERT_EQ(l.contactTables, 1);

  // Records of either kind: the type (0 held as -1) and the parameters the type carries;
  // a cumulative record holds its table, a file record its place in the row's file list,
  // an individual constant its reference.
  auto compare = [&](const std::vector<Saved>& saved, const std::vector<int>& types,
                     const std::vector<std::array<float, 4>>& params, const std::vector<std::string>& files,
                     int tableOffset, const char* kind) {
    // Marks the places that belong to a saved record, so that the loop at the end can require all
    // others to be empty.
    std::vector<bool> used(types.size(), false);
    for (const Saved& s : saved) {
      SCOPED_TRACE(std::string(kind) + " record " + std::to_string(s.number));
      const auto i = static_cast<std::size_t>(s.number);
      // A failed ASSERT here leaves the lambda, not the test: the other library is still compared.
      ASSERT_LT(i, types.size());
      used[i] = true;
      EXPECT_EQ(types[i], s.type == 0 ? -1 : s.type);
      switch (library::paramForm(s.type)) {
        case library::ParamForm::Numbers:
          // Compares only as many parameters as the type carries, and exactly. A float must come
          // back unchanged from being written as text and read again.
          for (int k = 1; k <= library::numericParamCount(s.type); ++k)
            EXPECT_EQ(params[i][static_cast<std::size_t>(k)], s.param[static_cast<std::size_t>(k)]) << k;
          break;
        case library::ParamForm::File: {
          // The first parameter is the index of the name in the row's file list.
          const auto at = static_cast<std::size_t>(params[i][1]);
          ASSERT_LT(at, files.size());
          // The library holds the bare name, and the loader puts the library's folder before it.
          EXPECT_EQ(files[at], dir.folder() + s.fileName);
          break;
        }
        case library::ParamForm::Table: {
          const auto t = static_cast<std::size_t>(params[i][1]);
          // For the residue library the offset is 1, so its tables must be numbered from 2 on. A
          // lower number would point to the contact table.
          ASSERT_GE(t, static_cast<std::size_t>(tableOffset + 1));
          ASSERT_LT(t, row.g_CumPairCount.size());
          ASSERT_EQ(row.g_CumPairCount[t], static_cast<int>(s.pairs.size()));
          for (std::size_t j = 0; j < s.pairs.size(); ++j) {
            // The manager keeps percents and this program keeps fractions: 25 comes back as 0.25.
            // The amounts are not changed.
            EXPECT_FLOAT_EQ(row.g_CumProbability[t][j + 1], s.pairs[j].first / 100.0f) << j;
            EXPECT_EQ(row.g_CumAmount[t][j + 1], s.pairs[j].second) << j;
          }
          break;
        }
        case library::ParamForm::FileAndNumber: {
          // The first parameter is the number of the reference, counted from 1 over the run. The
          // file and the record wanted from it stand in two lists under that number.
          const auto k = static_cast<std::size_t>(params[i][1]);
          ASSERT_GE(k, 1u);
          ASSERT_LE(k, static_cast<std::size_t>(l.tables.g_ConstantRefCount));
          EXPECT_EQ(l.tables.g_ConstantRefFile[k], dir.folder() + s.fileName);
          EXPECT_EQ(l.tables.g_ConstantRefRecord[k], static_cast<int>(s.param[2]));
          break;
        }
      }
    }
    // Starts at 1 because place 0 belongs to no record.
    for (std::size_t i = 1; i < types.size(); ++i) {
      if (!used[i]) {
        EXPECT_EQ(types[i], 0) << kind << " record " << i << " is no record";
      }
    }
  };
  compare(contact, row.g_ContactDistType, row.g_ContactDistParam, row.g_CdfName, 0, "contact");
  compare(residue, row.g_ResidueDistType, row.g_ResidueDistParam, row.g_EdfName, l.contactTables, "residue");
  // The residue tables follow the contact table in the row's one numbering.
  EXPECT_EQ(row.g_ResidueDistParam[5][1], 2.0f);
  // The third table of the row: one from the contact library, then those of residue records 5 and
  // 6.
  EXPECT_EQ(row.g_ResidueDistParam[6][1], 3.0f);
  EXPECT_EQ(row.g_NCDFiles, 1);
  EXPECT_EQ(row.g_NEDFiles, 1);
}

// One row for each refusal of this program's function library loaders: the library manager's
// Open refuses the file as well, or reads it and names what the loaders refuse, so that the
// user mends it there (a save numbers the tables, a value or a type is typed anew).
TEST(LibraryRoundTrip, WhatTheLoadersRefuseTheManagerRefusesOrNames) {
  plat::testing::TempFolder dir("tolv10");
  dir.write("CONST.MRS", "RESIDUEMASTER\r\n4,0,2,\"c\",\"\",\"\",0\r\n");
  const std::string head = "\"doc\"\r\nRESIDUESUBSET\r\n";
  const std::string one = "1,0,2,\"d\",\"g\",\"s\",0\r\n";
  // Record 2 of type 7 with table number 1 and 2 pairs: probability 0 with amount 1, then
  // probability 1 with amount 5. The cases on cumulative tables change one number of this line.
  const std::string table = "2,7,1,2,0,1,1,5,\"t\",\"g\",\"s\",0\r\n";
  struct Case {
    const char* name;
    std::string text;       // a residue subset
    const char* named;      // what the manager names when it opens the file; nullptr: refused
    // Left out, only the run's status is checked.
    const char* runNames = nullptr;  // what the run's refusal names, where it is checked
  };
  // The first eight cases are files that both programs refuse. The other seven can be read by the
  // manager, which then names the record and the line the run would stop at. The limits are those
  // of a residue library: type 15 is named here, while the contact library above loads with it.
  const Case cases[] = {
      {"a text where a number is due", head + "1,0,x,\"d\",\"g\",\"s\",0\r\n", nullptr},
      {"a file cut inside a record", head + "1,0,2,\"d\"", nullptr},
      {"a record number given twice", head + one + one, nullptr},
      {"a record number 0", head + "0,0,2,\"d\",\"g\",\"s\",0\r\n", nullptr},
      {"a documentation line count one too high", head + "1,0,2,\"d\",\"g\",\"s\",1\r\n" + table, nullptr},
      {"a type beyond 16", head + "1,17,2,\"d\",\"g\",\"s\",0\r\n", nullptr},
      {"a line after the records", head + one + "more\r\n", nullptr},
      {"no keyword line", "\"doc\"\r\n" + one, nullptr},
      {"a residue type 15", head + "1,15,2,3,\"d\",\"g\",\"s\",0\r\n",
       "gives record 1 (line 3) the distribution type 15, which a residue library of an analysis does not hold (its "
       "types are 0 to 14)."},
      {"a negative value", head + "1,0,-2,\"d\",\"g\",\"s\",0\r\n",
       "holds the negative value -2 at line 3 (record 1, parameter #1: the value), where only values of 0 or more "
       "can stand."},
      {"a probability above 1", head + "1,12,1.5,\"d\",\"g\",\"s\",0\r\n",
       "holds the probability 1.5 at line 3 (record 1, parameter #1: the probability of 1), where only probabilities "
       "from 0 to 1 can stand."},
      {"a negative amount of a cumulative pair", head + "2,7,1,2,0,1,1,-5,\"t\",\"g\",\"s\",0\r\n",
       "holds the negative value -5 at line 3 (record 2, the amount of pair 2), where only amounts of 0 or more can "
       "stand."},
      {"a cumulative table number 0", head + "2,7,0,2,0,1,1,5,\"t\",\"g\",\"s\",0\r\n",
       "gives record 2 (line 3) the cumulative table number 0, where an analysis takes the numbers 1 to 32767 (a "
       "save here numbers the tables)."},
      // A documentation line between the two records: each is named at its own line.
      {"a cumulative table number given twice",
       head + "2,7,1,2,0,1,1,5,\"t\",\"g\",\"s\",1\r\n\"note\"\r\n3,7,1,2,0,2,1,4,\"u\",\"g\",\"s\",0\r\n",
       "records 2 (line 3) and 3 (line 5) give their cumulative tables the same number 1: an analysis would take "
       "the later record's pairs for both (a save here numbers the tables).",
       "records 2 (line 3) and 3 (line 5) give their cumulative tables the same number 1."},
      {"a constant from a library that cannot be found", head + "1,13,\"NONE.MRS\",4,\"d\",\"g\",\"s\",0\r\n",
       "gives record 1 (line 3) the library file @NONE.MRS, which cannot be found: an analysis cannot take the "
       "record's constant from it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write("case.SRS", c.text);
    // The run's check pass.
    LibraryTables tables;
    AgxExtents extents;
    plat::ScriptedUi runUi;
    tables.prepareRows(1);
    LibraryLoad load{tables, extents, path, dir / "route.agx", dir.folder(), runUi};
    int edf = 0, count = 0, status = 0;
    // Row 1, check pass, and no contact tables before it, as no contact library is loaded. The
    // check pass alone must already refuse the file.
    LoadResidueLibrary(load, 1, 1, edf, count, 0, status);
    EXPECT_NE(status, 0) << "the run reads it";
    if (c.runNames) {
      ASSERT_FALSE(runUi.messages().empty());
      // Looks for the phrase anywhere in the first message, so the rest of its wording may change.
      EXPECT_NE(runUi.messages()[0].text.find(c.runNames), std::string::npos) << runUi.messages()[0].text;
    }
    // The library manager's Open.
    shelver10::ShelverState s;
    shelver10::InitLibraryTables(s);
    shelver10::applyKind(s, library::kResidue);
    plat::ScriptedUi ui;
    // A copy for the call to work on, so that path still names the file when the notice is
    // compared.
    std::string name = path;
    const shelver10::LibraryReadResult read = shelver10::ReadLibraryFile(s, ui, name, 0);
    if (c.named == nullptr) {
      // Any status but 0 counts as a refusal; its message is not compared.
      EXPECT_NE(read.status, 0) << "the manager opens it without a word";
      continue;
    }
    // The file opens, so the user can correct it, but exactly one notice must come with it.
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(ui.messages().size(), 1u);
    // The EXPECT above does not stop the case, so this keeps messages()[0] from being read in an
    // empty list.
    if (ui.messages().empty()) continue;
    std::string named = c.named;
    // Here @ stands for the folder, not for a file's path, and only the case of the missing
    // constant library has one.
    if (const auto at = named.find('@'); at != std::string::npos) named.replace(at, 1, dir.folder());
    const std::string prefix = named.rfind("records ", 0) == 0 ? "In file " + path + " " : "File " + path + " ";
    EXPECT_EQ(ui.messages()[0].text, shelver10::runRefusalNotice(path, prefix + named));
    // The two blanks in the title belong to it; the comparison is exact.
    EXPECT_EQ(ui.messages()[0].title, "Reading  Residue File");
  }
}

}  // namespace
}  // namespace tolv10
