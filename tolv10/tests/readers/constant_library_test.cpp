// The constant library loader on small libraries written by the tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/numforms.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "testing/temp_dir.h"
#include "tolv10/core/readers/constant_library.h"

namespace {

using tolv10::LibraryTables;

// A library of the given kind holding the record lines given (each with 0 documentation
// lines unless the line says otherwise).
std::string Library(const std::string& keyword, const std::vector<std::string>& records) {
  std::string t = "\"Test library\"\r\n" + keyword + "\r\n";
  for (const std::string& r : records) t += r + "\r\n";
  return t;
}

// One fixture serves a whole test, so several loads in one test share tables and ui. A test that
// counts messages gives ui a new value before each load.
struct ConstantFixture : ::testing::Test {
  plat::testing::TempFolder dir{"tolv10"};
  LibraryTables tables;
  plat::ScriptedUi ui;

  // Constant reference 1: record `record` of the library file `name` (written with text).
  int load(const std::string& name, const std::string& text, int record) {
    const std::string path = dir.write(name, text);
    tables.g_ConstantRefCount = 1;
    // The reference lists count from 1. Entry 0 is only a filler, so that reference 1 finds its
    // file and record at index 1.
    tables.g_ConstantRefFile = {"", path};
    tables.g_ConstantRefRecord = {0, record};
    // The count is set before this call and the results are read at index 1 after the load. A
    // refused load must show type 0 there even when the load before it stored a type.
    tables.prepareConstants();
    // Starts at 0, the value that stands for a completed load. A refusal shows as 2.
    int status = 0;
    tolv10::LoadConstantLibrary(tables, 1, ui, status);
    return status;
  }
  // The path as the reference holds it, which is how the messages name the library. Call it only
  // after load() has filled entry 1.
  std::string P() const { return tables.g_ConstantRefFile[1]; }
};

// Record 2 announces one documentation line, which must be passed over before record 5 is reached.
// The line "6,junk" behind the wanted record is not a whole record, and the load is still expected
// to succeed.
TEST_F(ConstantFixture, LoadsTheWantedRecordOfAMasterLibrary) {
  const std::string lib = Library("RESIDUEMASTER", {"1,1,2,3,\"a\",\"g\",\"s\",0", "2,0,1,\"b\",\"g\",\"s\",1",
                                                    "\"documentation\"", "5,3,1.5,2.5,3.5,\"c\",\"g\",\"s\",0",
                                                    "6,junk"});
  // The text after << is worked out only when the assertion fails, so lastMessage() is not looked
  // at after a load without messages.
  ASSERT_EQ(load("lib.mrs", lib, 5), 0) << ui.lastMessage()->text;
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(tables.g_ConstantType[1], 3);
  EXPECT_FLOAT_EQ(tables.g_ConstantParam[1][1], 1.5f);
  EXPECT_FLOAT_EQ(tables.g_ConstantParam[1][3], 3.5f);
}

// Loads record 4 once for each type and changes only the type and its parameters. An accepted type
// must be stored with its first parameter; a refused one must give status 2 and one message naming
// the type.
TEST_F(ConstantFixture, TakesTheSimpleTypesOnly) {
  struct Case {
    int type;
    // Type 0 is stored as -1, because 0 in g_ConstantType is what a refused load leaves. The two
    // could not be told apart otherwise.
    int stored;  // 0: refused
  };
  const std::vector<Case> cases = {{0, -1}, {1, 1},  {2, 2},  {3, 3},  {4, 4},  {5, 5},  {6, 6},  {12, 12},
                                   {7, 0},  {8, 0},  {9, 0},  {10, 0}, {11, 0}, {13, 0}, {14, 0}, {15, 0},
                                   {16, 0}, {-2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Starts the message list anew, so that the count of one message below belongs to this case
    // alone.
    ui = plat::ScriptedUi{};
    // A binary record's probability lies from 0 to 1.
    const float first = c.type == 12 ? 0.5f : 3.5f;
    // Type 6 takes a quoted file name. The other types get the same three numbers, of which only
    // the first is checked afterwards.
    const std::string params = c.type == 6 ? "\"v.rdf\"" : plat::bareForm(first) + ",2,1";
    const int status =
        load("types.srs", Library("RESIDUESUBSET", {"4," + std::to_string(c.type) + "," + params + ",\"d\",\"g\",\"s\",0"}), 4);
    if (c.stored != 0) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(tables.g_ConstantType[1], c.stored);
      // Type 6 carries a file name and no number, so there is no first value to compare.
      if (c.type != 6) { EXPECT_FLOAT_EQ(tables.g_ConstantParam[1][1], first); }
      continue;
    }
    EXPECT_EQ(status, 2);
    EXPECT_EQ(tables.g_ConstantType[1], 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    // A number of 0 or more has a blank before it and a negative one has its sign in that place:
    // type 7 reads "is 7." and type -2 reads "is-2.". The comparison is exact, so the two blanks
    // before "Constant library" count as well.
    EXPECT_EQ(ui.lastMessage()->text,
              "Constant Library attempting to load distribution from Residue file " + P() +
                  ". Distribution type for index number 4 is" + (c.type < 0 ? "" : " ") + std::to_string(c.type) +
                  ". It must be between 0 and 6 or 12 if it is to be used in a Constant Library.  Constant library "
                  "was not completely loaded. Can't continue.");
    EXPECT_EQ(ui.lastMessage()->title, "Loading Constant Distributions");
  }
}

// The library lies in the folder sub, so the bare name values.cdf becomes a path in sub and not in
// the folder above it. A name that already has a folder is stored as written, capitals included.
TEST_F(ConstantFixture, TypeSixNamesGetTheLibrarysFolderWhenBare) {
  ASSERT_EQ(load("sub/Lib.scn", Library("CONTACTSUBSET", {"1,6,\"values.cdf\",\"d\",\"g\",\"s\",0"}), 1), 0);
  EXPECT_EQ(tables.g_ConstantFile[1], dir.path() + "/sub/values.cdf");
  ASSERT_EQ(load("sub/Lib.scn", Library("CONTACTSUBSET", {"1,6,\"/data/x/Values.cdf\",\"d\",\"g\",\"s\",0"}), 1), 0);
  EXPECT_EQ(tables.g_ConstantFile[1], "/data/x/Values.cdf");
}

TEST_F(ConstantFixture, SkipsRecordsByTheirDocumentationCount) {
  // The comma inside "a, b" belongs to the text. Split there, the line would give its fields one
  // place too late and the count 12 would be missed. The comma after the 12 must not disturb the
  // count either.
  std::vector<std::string> records = {"3,1,1,2,\"a, b\",\"g\",\"s\",12,"};
  // These lines hold a comma and a number inside their quotes, and must still pass as
  // documentation.
  for (int d = 0; d < 12; ++d) records.push_back("\"doc " + std::to_string(d) + ", 7\"");
  // A count of three digits: read as 1 or 10, it would end the skipping among the "more" lines,
  // before record 9.
  records.push_back("8,2,1,\"b\",\"g\",\"s\",103");
  for (int d = 0; d < 103; ++d) records.push_back("\"more\"");
  records.push_back("9,12,0.25,\"c\",\"g\",\"s\",0");
  ASSERT_EQ(load("skip.mcn", Library("CONTACTMASTER", records), 9), 0) << ui.lastMessage()->text;
  EXPECT_EQ(tables.g_ConstantType[1], 12);
  EXPECT_FLOAT_EQ(tables.g_ConstantParam[1][1], 0.25f);
}

// Every refusal: status 2, the message, nothing stored.
TEST_F(ConstantFixture, RefusesWhatItCannotLoad) {
  struct Case {
    const char* name;
    std::string file, text;
    int record;
    std::string message;  // "@" stands for the library's path
    std::string title;
  };
  // The library's path stands twice in this message, once for each @.
  const std::string q = "Constant Library attempting to load distribution from Residue file @ File @ is invalid. ";
  const std::string tail = "  Constant library was not completely loaded. Can't continue.";
  const std::vector<Case> cases = {
      {"index 0 before the record", "a.srs", Library("RESIDUESUBSET", {"0,1,1,2,\"a\",\"g\",\"s\",0", "2,1,1,2,\"b\",\"g\",\"s\",0"}), 2,
       q + "Index numbers must be between 1 and 2000. " + tail, "Loading Constant Distributions"},
      {"negative index", "a.srs", Library("RESIDUESUBSET", {"-3,1,1,2,\"a\",\"g\",\"s\",0"}), 2,
       q + "Index numbers must be between 1 and 2000. " + tail, "Loading Constant Distributions"},
      {"index above 2000", "a.srs", Library("RESIDUESUBSET", {"2001,1,1,2,\"a\",\"g\",\"s\",0"}), 2,
       q + "Last valid Function index number was 2001" + tail, "Loading Constant Distributions"},
      {"record missing", "a.srs", Library("RESIDUESUBSET", {"1,1,1,2,\"a\",\"g\",\"s\",0"}), 5,
       "While processing the constant library file, record # 5 in library file @ could not be located. Please check "
       "this target file and the library file referring to this target file and record number and correct this "
       "problem.",
       "Processing Constant Library File"},
      {"no keyword", "a.srs", Library("RESIDUEMASTER", {"1,1,1,2,\"a\",\"g\",\"s\",0"}), 1,
       "@ is not a valid Residue Library file.", "Warning"},
      {"no library kind", "a.lib", Library("RESIDUESUBSET", {}), 1,
       "Incorrect file type. This file must be a master or subset contact or residue file.",
       "Reading File for Individual Constant"},
      {"cut short", "a.srs", Library("RESIDUESUBSET", {"1,3,1,2"}), 1,
       "Residue library file @ cannot be read at line 4: the file ends inside a record." + tail,
       "Loading Constant Distributions"},
      {"text for a number", "a.srs", Library("RESIDUESUBSET", {"1,x,1,2,\"a\",\"g\",\"s\",0"}), 1,
       "Residue library file @ cannot be read at line 3: a text stands where a number is due." + tail,
       "Loading Constant Distributions"},
      // A library keeps one record a number: which of two a constant took would be the
      // file's accident.  Refused wherever the numbers stand, the wanted one or another.
      {"the wanted number given twice", "a.srs",
       Library("RESIDUESUBSET", {"5,0,1,\"a\",\"g\",\"s\",1", "\"doc\"", "2,0,2,\"b\",\"g\",\"s\",0",
                                 "5,0,3,\"c\",\"g\",\"s\",0"}),
       5, "Residue library file @ is invalid: it gives record 5 on lines 3 and 6. Each record number may stand only once." + tail,
       "Loading Constant Distributions"},
      {"another number given twice", "a.srs",
       Library("RESIDUESUBSET", {"2,0,1,\"a\",\"g\",\"s\",0", "2,0,2,\"b\",\"g\",\"s\",0",
                                 "5,0,3,\"c\",\"g\",\"s\",0", "", ""}),
       5, "Residue library file @ is invalid: it gives record 2 on lines 3 and 4. Each record number may stand only once." + tail,
       "Loading Constant Distributions"},
      // A documentation line count that does not match its lines, named where they show it
      // (one too high would pass over the wanted record as documentation); a file cut inside
      // them says where it ends.
      {"a documentation count one too high", "a.srs",
       Library("RESIDUESUBSET", {"2,0,1,\"a\",\"g\",\"s\",2", "\"doc\"", "5,0,3,\"c\",\"g\",\"s\",0"}), 5,
       "Residue library file @ is invalid: line 5 holds a record line where documentation line 2 is due: the "
       "documentation line count 2 of record 2 (line 3) does not match the documentation lines that follow it." + tail,
       "Loading Constant Distributions"},
      {"a documentation count one too low", "a.srs",
       Library("RESIDUESUBSET", {"2,0,1,\"a\",\"g\",\"s\",0", "\"doc\"", "5,0,3,\"c\",\"g\",\"s\",0"}), 5,
       "Residue library file @ is invalid: line 4 holds a documentation line where the next record is due: the "
       "documentation line count 0 of record 2 (line 3) does not match the documentation lines that follow it." + tail,
       "Loading Constant Distributions"},
      {"cut inside the documentation of the wanted record", "a.srs",
       Library("RESIDUESUBSET", {"5,0,1,\"a\",\"g\",\"s\",2", "\"doc\""}), 5,
       "Residue library file @ cannot be read: the file ends at line 5, where documentation line 2 of record 5 is "
       "due." + tail,
       "Loading Constant Distributions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui = plat::ScriptedUi{};
    EXPECT_EQ(load(c.file, c.text, c.record), 2);
    // Type 0 shows that nothing was kept, also for a file whose wanted record was read before the
    // error was met.
    EXPECT_EQ(tables.g_ConstantType[1], 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    std::string expected = c.message;
    // Replaces until no @ is left, since some messages name the path twice.
    for (std::size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@'))
      expected.replace(at, 1, P());
    EXPECT_EQ(ui.lastMessage()->text, expected);
    EXPECT_EQ(ui.lastMessage()->title, c.title);
  }
}

// The tables are filled by hand here, because load() would first write the file that has to be
// missing.
TEST_F(ConstantFixture, AMissingLibraryIsNamed) {
  tables.g_ConstantRefCount = 1;
  tables.g_ConstantRefFile = {"", "/NONEXISTENT/LIB.SRS"};
  tables.g_ConstantRefRecord = {0, 1};
  tables.prepareConstants();
  int status = 0;
  tolv10::LoadConstantLibrary(tables, 1, ui, status);
  EXPECT_EQ(status, 2);
  // The path is shown just as the reference gives it, and the title differs from that of an
  // unreadable library.
  EXPECT_EQ(ui.lastMessage()->text,
            "Can't find file /NONEXISTENT/LIB.SRS; this is referenced as a constant library source file.");
  EXPECT_EQ(ui.lastMessage()->title, "Warning");
}

}  // namespace
