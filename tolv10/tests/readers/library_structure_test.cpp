// Whole runs over the generated residential scenario set with libraries as the library
// manager leaves them and as a hand or a script damages them:
//  - what the manager's record entry stores, and so saves, the run loads: the values no run
//    reads (a negative cumulative amount, a number beyond single precision) are refused at
//    entry, so the library saved after those attempts runs;
//  - a library whose records go on after their end (a second keyword line, records after a
//    blank line or a text) is refused by the check and the run with one message naming the
//    file and the line, before any output, instead of reading or dropping those records
//    without a word; blank lines after the last record run as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "shelver10/core/libfile.h"
#include "shelver10/core/record_entry.h"
#include "shelver10/core/state.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

class LibraryStructure : public testing::GeneratedRun<> {
 protected:
  void SetUp() override {
    GeneratedRun::SetUp();
    residential();
  }
  std::string path(const std::string& name) const { return scenarioSet.folder + name; }
  std::string read(const std::string& name) const {
    std::string text;
    EXPECT_TRUE(plat::readWholeFile(path(name), text)) << name;
    return text;
  }
  void write(const std::string& name, const std::string& text) { ASSERT_TRUE(plat::writeFileAtomic(path(name), text)); }
  static int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }
  std::vector<std::string> shown() const { return testing::messageTexts(ui); }
};

TEST_F(LibraryStructure, WhatTheManagersEntryStoresTheRunLoads) {
  const std::string name = sampledata::kScenarioContactLibrary;
  shelver10::ShelverState s;
  shelver10::InitLibraryTables(s);
  shelver10::applyKind(s, library::kContact);
  plat::ScriptedUi editor;
  std::string file = path(name);
  ASSERT_EQ(shelver10::ReadLibraryFile(s, editor, file, 0).status, 0);
  ASSERT_TRUE(s.lib.inUse(8) && s.lib.inUse(18) && s.lib.inUse(1) && s.lib.inUse(20));

  auto panel = [&](int type, const std::string& p1, const std::vector<std::pair<std::string, std::string>>& pairs) {
    shelver10::EntryPanel p;
    p.cmbDistType = s.DistributionTypeNames[type];
    p.txtParam1 = p1;
    p.txtDocSF = "entered";
    for (std::size_t r = 0; r < pairs.size(); ++r) {
      p.cumProbability[r + 1] = pairs[r].first;
      p.cumAmount[r + 1] = pairs[r].second;
    }
    return p;
  };
  struct Entry {
    int record;
    shelver10::EntryPanel panel;
    bool stored;
  };
  const Entry entries[] = {
      // Refused: a negative cumulative amount, amounts and values beyond single precision.
      {8, panel(7, "", {{"0", "-1"}, {"100", "2"}}), false},
      {18, panel(7, "", {{"0", "1"}, {"100", "1E39"}}), false},
      {1, panel(0, "1E39", {}), false},
      {20, panel(0, "-1E39", {}), false},
      // Stored: amounts of 0, a value of 0, a value single precision holds.
      {8, panel(7, "", {{"0", "0"}, {"50", "0"}, {"100", "2"}}), true},
      {20, panel(0, "3.5E-30", {}), true},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.record);
    editor.clearCalls();
    const shelver10::EntryOutcome out = shelver10::EnterLibraryRecord(s, editor, e.panel, e.record);
    EXPECT_EQ(out.stored, e.stored ? 1 : 0);
    EXPECT_EQ(editor.messages().size(), e.stored ? 0u : 1u);
  }
  ASSERT_EQ(shelver10::WriteLibraryFile(s, editor, file, library::allRecords(), s.lib.FileDocumentation), 1);
  const std::string saved = read(name);
  EXPECT_NE(saved.find(",0,0,.5,0,1,2,\"entered\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("20,0,3.5E-30,\"entered\""), std::string::npos) << saved;
  EXPECT_EQ(saved.find("INF"), std::string::npos) << saved;
  ui.clearCalls();
  EXPECT_EQ(run(), 0) << lastMessage();
}

TEST_F(LibraryStructure, RecordsThatGoOnAfterTheirEndStopTheCheckAndTheRun) {
  const std::string residue = sampledata::kScenarioResidueLibrary;
  const std::string tail = "  Residue library was not completely loaded.";
  struct Case {
    const char* name;
    std::string file;
    std::string added;  // after the file's last record
    int line;           // of the message, counted from the first added line (1); 0: runs as before
    std::string what;
  };
  const Case cases[] = {
      {"a second keyword line", residue, "RESIDUESUBSET\r\n30,0,5,\"again\",\"\",\"\",0\r\n", 1,
       "the keyword line RESIDUESUBSET stands a second time, and a library has one record section"},
      {"a second keyword line after a blank line", residue, "\r\nRESIDUESUBSET\r\n1,0,50,\"again\",\"\",\"\",0\r\n", 2,
       "the keyword line RESIDUESUBSET stands a second time, and a library has one record section"},
      {"records after a blank line", residue, "\r\n30,0,5,\"dropped\",\"\",\"\",0\r\n", 2, ""},
      {"records after a text", residue, "end\r\n30,0,5,\"dropped\",\"\",\"\",0\r\n", 1,
       "\"end\" stands where a record number is due"},
      {"blank lines", residue, "\r\n  \r\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = read(c.file);
    const int first = lines(before) + 1;
    const std::string what =
        c.what.empty() ? "the records end at the empty line " + std::to_string(first) + ", yet the file goes on" : c.what;
    const std::string expected = "Residue file " + path(c.file) + " cannot be read at line " +
                                 std::to_string(first + c.line - 1) + ": " + what + "." + tail;
    write(c.file, before + c.added);
    ui.clearCalls();
    if (c.line == 0) {
      EXPECT_EQ(run(), 0) << lastMessage();
      write(c.file, before);
      continue;
    }
    EXPECT_NE(check(), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{expected});
    // Damaged after a sound check, the run (which reads the library again) refuses it alike.
    write(c.file, before);
    ui.clearCalls();
    ASSERT_EQ(check(), 0) << lastMessage();
    write(c.file, before + c.added);
    ui.clearCalls();
    EXPECT_NE(analyse(), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{expected});
    write(c.file, before);
  }
}

// A constant's library: the wanted record given again in a second record section.
TEST_F(LibraryStructure, AConstantsLibraryWithASecondRecordSectionStopsTheCheck) {
  const std::string residue = sampledata::kScenarioResidueLibrary;
  const std::string constant = "RESIDUESUBSET\r\n1,5,.8,.3,0,\"Turf residue constant\",\"C\",\"S\",0\r\n";
  write("const.srs", constant);
  write(residue, read(residue) + "30,13,\"const.srs\",1,\"Individual turf residue\",\"C\",\"S\",0\r\n");
  ASSERT_EQ(run(), 0) << lastMessage();
  write("const.srs", constant + "RESIDUESUBSET\r\n1,5,80,.3,0,\"Turf residue constant\",\"C\",\"S\",0\r\n");
  ui.clearCalls();
  EXPECT_NE(check(), 0);
  EXPECT_EQ(shown(), std::vector<std::string>{
                         "Residue library file " + path("const.srs") +
                         " cannot be read at line 3: the keyword line RESIDUESUBSET stands a second time, and a "
                         "library has one record section.  Constant library was not completely loaded. Can't "
                         "continue."});
}

}  // namespace
}  // namespace tolv10
