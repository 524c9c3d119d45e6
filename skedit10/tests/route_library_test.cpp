// The route library imports: records, tables and record map; their checks, messages and
// statuses; the folder search; the grid texts, the grids, their clearing and the reloads.
#include <gtest/gtest.h>

#include <QLabel>
#include <string>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "testing/temp_dir.h"
#include "skedit10/core/route_library.h"
#include "skedit10/core/state.h"
#include "skedit10/forms/library_grids.h"
#include "skedit10/tests/editor_fixture.h"

namespace {

using plat::testing::TempFolder;
using skedit10::kContactKind;
using skedit10::kResidueKind;

// Completes a record with the trailing fields, taking the description from the text before the
// first comma. So "5,0,.5" becomes 5,0,.5,"desc 5","g","s",0 and a CRLF. The items must therefore
// begin with the record number, followed by the type.
std::string record(const std::string& items) { return items + ",\"desc " + items.substr(0, items.find(',')) + "\",\"g\",\"s\",0\r\n"; }

// Adds two short ways into the import to the shared editor fixture. Both work on the fixture's own
// state and scripted user interface, so a test can look at the libraries and at the messages
// afterwards.
struct Editor : skedit10test::Editor {
  // Both passes on a file of the test folder; returns the status.
  int load(int kind, const std::string& name, const std::string& text) {
    dir.write(name, text);
    std::string path = dir.file(name);
    return skedit10::LoadRouteLibrary(st, ui, st.Libraries, st.LibraryView, kind, path);
  }
  // Runs the import step by itself. The path is taken by reference because the folder search may
  // rewrite it, and callers check the new value.
  int check(int kind, std::string& path) {
    int status = 0;
    std::string folder;
    skedit10::ImportRouteLibrary(st, ui, st.Libraries, st.LibraryView, kind, path, 1, folder, status);
    return status;
  }
};

// Records are stored in file order on rows 1, 2 and 3 while keeping their own numbers 5, 2 and 9.
// RowOfIndex leads back from number to row and gives 0 for a number the file does not have.
TEST(RouteLibrary, RecordsKeepTheirNumbersAndTablesTheirTableNumbers) {
  Editor e;
  // Record 2 reads as type 7, table 3, 4 pairs, then the pairs (0, 1), (.5, 2), (.75, 3) and (1,
  // 4). Record 9 is of type 13, which has a file name before its number.
  ASSERT_EQ(e.load(kContactKind, "c.SCN",
                   "\"file documentation\"\r\nCONTACTSUBSET\r\n" + record("5,0,.5") + record("2,7,3,4,0,1,.5,2,.75,3,1,4") +
                       record("9,13,\"other.SCN\",4")),
            0);
  const skedit10::LoadedRouteLibrary& lib = e.st.Libraries.Contact;
  EXPECT_EQ(lib.LoadedCount, 3);
  EXPECT_EQ(lib.LoadedIndex[1], 5);
  EXPECT_EQ(lib.LoadedIndex[2], 2);
  EXPECT_EQ(lib.LoadedIndex[3], 9);
  EXPECT_EQ(lib.RowOfIndex[5], 1);
  EXPECT_EQ(lib.RowOfIndex[2], 2);
  EXPECT_EQ(lib.RowOfIndex[9], 3);
  EXPECT_EQ(lib.RowOfIndex[1], 0);
  EXPECT_EQ(lib.HighestLoadedIndex, 9);
  // Table 3 is used though it is the only table in the file, so the tables must reach at least
  // that number.
  EXPECT_GE(e.st.Libraries.LibraryTableCount, 3);
  EXPECT_EQ(lib.LoadedParam[2][1], 3.0f);
  EXPECT_EQ(lib.LoadedParam[2][2], 4.0f);
  // The first subscript here is the table number from the record, 3, and not the record's row, 2.
  // The second is the pair, so pair 2 has fraction .5 and pair 4 has amount 4.
  EXPECT_EQ(lib.LoadedCumFraction[3][2], 0.5f);
  EXPECT_EQ(lib.LoadedCumAmount[3][4], 4.0f);
  EXPECT_EQ(lib.LoadedFileName[3], "other.SCN");
  // The file name takes the place of the first parameter, so the 4 after it lands in slot 2.
  EXPECT_EQ(lib.LoadedParam[3][2], 4.0f);
  EXPECT_EQ(lib.LoadedDescription[1], "desc 5");
  EXPECT_EQ(e.st.Libraries.LastLibraryIndexRead, 9);
  EXPECT_TRUE(e.ui.calls().empty());
}

TEST(RouteLibrary, KeywordLines) {
  {  // Any letter case.
    Editor e;
    EXPECT_EQ(e.load(kResidueKind, "r.SRS", "ResidueSubset\r\n" + record("1,0,.5")), 0);
  }
  {  // A leading blank: no keyword, every line is passed over.
    Editor e;
    EXPECT_EQ(e.load(kContactKind, "c.SCN", " CONTACTSUBSET\r\n" + record("1,0,.5")), 1);
    EXPECT_EQ(e.ui.lastMessage()->text, e.dir.file("c.SCN") + " is not a valid Contact Function Library file.");
  }
}

// Every faulty body is loaded once as each kind. Contact gives status 1 throughout, while residue
// gives 2 for numbers or types out of range, repeated numbers and a missing keyword, and 1 for
// lines that cannot be read, an early end and an empty library. Callers can't treat the two kinds'
// statuses alike.
TEST(RouteLibrary, MessagesAndStatusesOfBothKinds) {
  struct Case {
    const char* name;
    // The number a message names depends on how far reading got. After record 4, record 1001 is
    // refused and 4 is named, but "5,0,x" names 5 because the record number was read before the
    // bad value. A negative first number leaves 0.
    std::string body;     // after the subset keyword (or the whole file with keyword false)
    bool keyword;
    std::string title;    // "%" for the kind's word: Contact / Residue
    std::string text;     // "%" for the kind's word, "@" for the path
    plat::Icon icon;
    int contactStatus, residueStatus;
  } cases[] = {
      {"record 0", record("0,0,1"), true, "% Function File",
       "% file @ is invalid. Index number must be between 1 and 1000.   % library was not completely loaded.",
       plat::Icon::Critical, 1, 2},
      {"record 1001", record("4,0,1") + record("1001,0,1"), true, "% Function File",
       "% file @ is invalid. Last valid Function index number was 4  % library was not completely loaded.",
       plat::Icon::Critical, 1, 2},
      {"repeated", record("4,0,1") + record("4,0,2"), true, "% Function File",
       "% file @ is invalid. Index #4 is used more than once in this file.  % library was not completely loaded.",
       plat::Icon::Critical, 1, 2},
      {"type 15", record("3,15,1,2"), true, "% Function File",
       "% file @ is invalid. Distribution type for index number 3 must be between 0 and 14.  % library was not "
       "completely loaded.",
       plat::Icon::Critical, 1, 2},
      {"type 16", record("3,16,1,2"), true, "% Function File",
       "% file @ is invalid. Distribution type for index number 3 must be between 0 and 14.  % library was not "
       "completely loaded.",
       plat::Icon::Critical, 1, 2},
      {"text for a number", record("4,0,1") + record("5,0,x"), true, "% Function File",
       "% file @ is invalid. Last valid Function index number was 5  % library was not completely loaded.",
       plat::Icon::Critical, 1, 1},
      {"negative record number", record("-2,0,1"), true, "% Function File",
       "% file @ is invalid. Last valid Function index number was 0  % library was not completely loaded.",
       plat::Icon::Critical, 1, 1},
      {"21 pairs", "2,7,1,21,0,1\r\n", true, "% Function File",
       "% file @ is invalid. Last valid Function index number was 2  % library was not completely loaded.",
       plat::Icon::Critical, 1, 1},
      {"table 0", record("2,7,0,1,1,1"), true, "% Function File",
       "% file @ is invalid. Last valid Function index number was 2  % library was not completely loaded.",
       plat::Icon::Critical, 1, 1},
      // A file that ends inside a record says where.
      {"early end", "4,0", true, "% Function File",
       "% file @ is invalid. Last valid Function index number was 4 (the file ends at line 2, inside record 4)  % "
       "library was not completely loaded.",
       plat::Icon::Critical, 1, 1},
      {"no records", "", true, "Warning", "", plat::Icon::None, 1, 1},
      {"no keyword", record("1,0,1"), false, "Warning", "", plat::Icon::None, 1, 2},
  };
  for (const Case& c : cases) {
    for (int kind : {kContactKind, kResidueKind}) {
      const bool contact = kind == kContactKind;
      const std::string word = contact ? "Contact" : "Residue";
      const std::string name = contact ? "lib.SCN" : "lib.SRS";
      // A fresh editor for each run keeps numbers and messages of an earlier case out of this one,
      // so exactly one message can be demanded.
      Editor e;
      const std::string text = c.keyword ? (contact ? "CONTACTSUBSET\r\n" : "RESIDUESUBSET\r\n") + c.body : c.body;
      EXPECT_EQ(e.load(kind, name, text), contact ? c.contactStatus : c.residueStatus) << c.name << " " << word;
      const auto messages = e.ui.messages();
      ASSERT_EQ(messages.size(), 1u) << c.name << " " << word;
      std::string expected = c.text, title = c.title;
      const std::string path = e.dir.file(name);
      // These two texts are built here because the kinds differ in more than one word: the contact
      // text says "Library file" and the residue text just "Library".
      if (std::string(c.name) == "no records")
        expected = contact ? path + " is not a valid Contact Function Library file. It has no contact distributions."
                           : path + " is not a valid Residue Function Library. It has no residue distributions.";
      if (std::string(c.name) == "no keyword")
        expected = contact ? path + " is not a valid Contact Function Library file."
                           : path + " is not a valid Residue Function Library.";
      // A text can hold the kind's word more than once, so the replacement repeats until no mark
      // is left. A title has at most one mark and needs a single pass.
      for (std::size_t at; (at = expected.find('%')) != std::string::npos;) expected.replace(at, 1, word);
      for (std::size_t at; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, path);
      if (auto at = title.find('%'); at != std::string::npos) title.replace(at, 1, word);
      EXPECT_EQ(messages[0].title, title) << c.name << " " << word;
      EXPECT_EQ(messages[0].text, expected) << c.name << " " << word;
      EXPECT_EQ(messages[0].icon, c.icon) << c.name << " " << word;
    }
  }
}

TEST(RouteLibrary, RefusedFilesGiveStatus2) {
  {
    Editor e;
    // No such file is written, yet the complaint is about the extension, so the name is tested
    // before a missing file is reported.
    std::string path = "lawn.SRS";
    EXPECT_EQ(e.check(kContactKind, path), 2);
    EXPECT_EQ(e.ui.lastMessage()->title, "CONTACT LIBRARY File Error");
    EXPECT_EQ(e.ui.lastMessage()->text, "The contact library file 'lawn.SRS' referenced in the current AGX file does "
                                        "not have the extension 'SCN' and is therefore invalid.");
    EXPECT_EQ(e.ui.lastMessage()->icon, plat::Icon::Information);
  }
  {
    Editor e;
    // The keyword decides here, not the extension: a master file with the right extension and a
    // good record is still refused.
    EXPECT_EQ(e.load(kResidueKind, "m.SRS", "RESIDUEMASTER\r\n" + record("1,0,1")), 2);
    EXPECT_EQ(e.ui.lastMessage()->title, "Warning: Master Library File");
    EXPECT_EQ(e.ui.lastMessage()->text,
              e.dir.file("m.SRS") + " is a Master Residue Function Library file. You cannot import master residue "
                                    "files into an AGX file because library files are subject to further editing in "
                                    "the AGX file editor. Master files should only be edited in the Library Manager "
                                    "module of Tolvane. Use the Library Manager to create a subset library file from "
                                    "the master file.");
  }
}

TEST(RouteLibrary, FolderSearch) {
  {  // A bare name is looked up in the working folder (which gets its separator).
    Editor e;
    e.dir.write("Lawn.SCN", "CONTACTSUBSET\r\n" + record("1,0,1"));
    // The letter case differs from the file on disk. The import finds it all the same and leaves
    // the caller's spelling as it was.
    std::string path = "lawn.scn";
    EXPECT_EQ(e.check(kContactKind, path), 0);
    EXPECT_EQ(path, "lawn.scn");
    EXPECT_EQ(e.st.Session.WorkingFolder, e.dir.path() + "/");
  }
  {  // A missing folder asks; a folder typed without its root is taken from the root.
    Editor e;
    // Answers are used up in the order the questions come: Yes to trying another path, the typed
    // folder, then No when that folder is missing too.
    e.ui.answerMessage(plat::Answer::Yes);
    // The blanks around the answer are dropped, and a root and a closing separator are added,
    // giving "/data/libs/".
    e.ui.answerInput("  data/libs ");
    e.ui.answerMessage(plat::Answer::No);
    std::string path = e.dir.file("gone/Lawn.SCN");
    EXPECT_EQ(e.check(kContactKind, path), 2);
    const auto messages = e.ui.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Path '" + e.dir.file("gone/") + "' used with contact library file 'Lawn.SCN' "
                                "specified in the current AGX file is not a valid path. Do you want to try another path?");
    EXPECT_EQ(messages[0].buttons, plat::Buttons::YesNo);
    EXPECT_EQ(messages[0].icon, plat::Icon::Question);
    // (No /data/libs here either: the path question again.)
    EXPECT_EQ(messages[1].text, "Path '/data/libs/' used with contact library file 'Lawn.SCN' specified in the current "
                                "AGX file is not a valid path. Do you want to try another path?");
    // The path and the remembered folder take the typed folder even though the import ends with
    // status 2. A caller that wants the old path after a refusal has to keep it itself.
    EXPECT_EQ(path, "/data/libs/Lawn.SCN");
    EXPECT_EQ(e.st.LastLibraryFolder, "/data/libs/");
    // Call 1 is the input box, between the two path questions at 0 and 2.
    const plat::UiCall& input = e.ui.calls()[1];
    EXPECT_EQ(input.title, "Enter Contact Library File Path");
    EXPECT_TRUE(input.inputSpec.path);
    EXPECT_EQ(input.text, "Enter complete path (e.g., d:\\path1\\path2) for contact library file 'Lawn.SCN' or leave "
                          "blank to cancel the current AGX file. ");
  }
  {  // The typed folder holds the file: the route takes the new path; the residue library
     // is then found there without a question.
    Editor e;
    e.dir.write("libs/Lawn.SCN", "CONTACTSUBSET\r\n" + record("1,0,1"));
    e.dir.write("libs/Lawn.SRS", "RESIDUESUBSET\r\n" + record("1,0,1"));
    e.ui.answerMessage(plat::Answer::Yes);
    e.ui.answerInput(e.dir.file("libs"));
    // This is a reference into the scenario, so a path rewritten by the import is at once the
    // route's stored path.
    agx::RouteExposure& route = e.st.Scenario.Routes[2];
    route.ContactLibraryPath = "/nowhere/Lawn.SCN";
    route.ResidueLibraryPath = "/nowhere/Lawn.SRS";
    EXPECT_EQ(e.check(kContactKind, route.ContactLibraryPath), 0);
    EXPECT_EQ(route.ContactLibraryPath, e.dir.file("libs/Lawn.SCN"));
    // Drops the question and the typed answer of the contact import, so that the last check sees
    // the residue import alone.
    e.ui.clearCalls();
    // The residue path still names a folder that does not exist and no answer is scripted, so the
    // file can be reached only through the folder typed for the contact library.
    EXPECT_EQ(e.check(kResidueKind, route.ResidueLibraryPath), 0);
    EXPECT_EQ(route.ResidueLibraryPath, e.dir.file("libs/Lawn.SRS"));
    EXPECT_TRUE(e.ui.calls().empty());
  }
  {  // The folder is there, the file is not.
    Editor e;
    // The message differs from the one for a missing folder: it names the file and the folder
    // searched. No ends the search with status 2.
    e.ui.answerMessage(plat::Answer::No);
    std::string path = e.dir.file("Lawn.SCN");
    EXPECT_EQ(e.check(kContactKind, path), 2);
    EXPECT_EQ(e.ui.lastMessage()->text, "Can't find contact library file 'Lawn.SCN' in the designated path (" +
                                            e.dir.path() + "/). Do you want to try another path?");
  }
  {  // An empty answer abandons the search.
    Editor e;
    e.ui.answerMessage(plat::Answer::Yes);
    // An answer of blanks alone counts as empty.
    e.ui.answerInput("   ");
    std::string path = e.dir.file("Lawn.SCN");
    EXPECT_EQ(e.check(kContactKind, path), 2);
  }
}

// The six cells are the record number, description, type and three parameter columns. The type
// decides what the last three show: type 1 leaves out a stored third value of 9, type 4 shows a
// third value of 0, type 6 shows just the file name, and type 13 shows the file name and then
// parameter 2.
TEST(RouteLibrary, GridCellsByTypeAndKind) {
  struct Case {
    int kind, type;
    // Parameters count from 1, so element 0 is filler.
    std::array<float, 4> p;
    std::array<std::string, 6> cells;
  } cases[] = {
      {kContactKind, 0, {0, .5f, 0, 0}, {"7", "d", "0", "0.5", "", ""}},
      {kContactKind, 1, {0, 1, 2, 9}, {"7", "d", "1", "1", "2", ""}},
      {kContactKind, 4, {0, 1, 2, 0}, {"7", "d", "4", "1", "2", "0"}},
      {kContactKind, 6, {0, 0, 0, 0}, {"7", "d", "6", "f.cdf", "", ""}},
      {kContactKind, 7, {0, 3, 4, 0}, {"7", "d", "7", "3", "4", ""}},
      {kContactKind, 8, {0, 1, 2, 3}, {"7", "d", "8", "1", "2", "3"}},
      {kContactKind, 10, {0, 1, 2, 0}, {"7", "d", "10", "1", "2", ""}},
      {kContactKind, 12, {0, 1.25f, 0, 0}, {"7", "d", "12", "1.25", "", ""}},
      {kContactKind, 13, {0, 0, 4, 0}, {"7", "d", "13", "f.cdf", "4", ""}},
      {kContactKind, 14, {0, .3f, 4, 5}, {"7", "d", "14", "0.3", "4", "5"}},
      {kResidueKind, 14, {0, .3f, 4, 0}, {"7", "d", "14", "0.3", "4", "0"}},
      {kResidueKind, 9, {0, 1, 2, 3}, {"7", "d", "9", "1", "2", "3"}},
      {kContactKind, 9, {0, 1, 2, 0}, {"7", "d", "9", "1", "2", ""}},
  };
  for (const Case& c : cases) {
    skedit10::LoadedRouteLibrary lib;
    // The row arrays need room for row 1 before the fields below are filled.
    lib.sizeRows(1);
    lib.LoadedCount = 1;
    lib.LoadedIndex[1] = 7;
    lib.LoadedType[1] = c.type;
    lib.LoadedParam[1] = c.p;
    // The file name is set for every type, so a type that should not show it would be caught if it
    // did.
    lib.LoadedFileName[1] = "f.cdf";
    lib.LoadedDescription[1] = "d";
    EXPECT_EQ(skedit10::LibraryGridCells(lib, 1, c.kind), c.cells) << "kind " << c.kind << " type " << c.type;
  }
}

// Holds the two grids and labels of the library screen together with the view that writes to them.
// The view is declared last because members are built in order of declaration and it is given the
// four controls.
struct Screen {
  plat::qt::FlexGrid contactGrid, residueGrid;
  QLabel contactLabel, residueLabel;
  skedit10::LibraryGridsView view{contactGrid, contactLabel, residueGrid, residueLabel};
  Screen() {
    // Six columns, one for each text of a library record.
    contactGrid.setCols(6);
    residueGrid.setCols(6);
  }
};

TEST(RouteLibrary, GridsShowRecordKOnRowK) {
  Editor e;
  Screen s;
  // The state holds a pointer to a view it shares with the test, so the screen has to stay alive
  // while the state uses it.
  e.st.LibraryView = &s.view;
  ASSERT_EQ(e.load(kContactKind, "c.SCN", "CONTACTSUBSET\r\n" + record("5,1,1,2") + record("2,0,.5")), 0);
  skedit10::FillContactLibraryGrid(e.st, s.contactGrid);
  // The highest record number is 5, and the heading row makes six. Record 5 comes first in the
  // file but goes on row 5, and numbers without a record leave blank rows such as row 3.
  EXPECT_EQ(s.contactGrid.rows(), 6);
  EXPECT_EQ(s.contactGrid.fixedRows(), 1);
  EXPECT_EQ(s.contactGrid.textMatrix(5, 0), "5");
  // Columns 3 to 5 hold the parameters, so column 4 shows the second one of record 5, which is 2.
  EXPECT_EQ(s.contactGrid.textMatrix(5, 4), "2");
  EXPECT_EQ(s.contactGrid.textMatrix(2, 3), "0.5");
  EXPECT_EQ(s.contactGrid.textMatrix(3, 0), "");
}

TEST(RouteLibrary, ClearingOneSideLeavesTheOther) {
  Editor e;
  Screen s;
  e.st.LibraryView = &s.view;
  ASSERT_EQ(e.load(kContactKind, "c.SCN", "CONTACTSUBSET\r\n" + record("3,0,1")), 0);
  ASSERT_EQ(e.load(kResidueKind, "r.SRS", "RESIDUESUBSET\r\n" + record("4,0,1")), 0);
  // Both sides are filled first, so that clearing one could be seen to damage the other.
  s.view.fillGrid(kContactKind, e.st.Libraries.Contact);
  s.view.fillGrid(kResidueKind, e.st.Libraries.Residue);
  s.view.showPath(kContactKind, "c.SCN");
  s.view.showPath(kResidueKind, "r.SRS");
  // The value 2 picks the residue side. Its grid shrinks to the heading row, its label goes blank
  // and its loaded records are dropped, while the contact grid keeps 3 + 1 = 4 rows.
  skedit10::ClearLibraryGrids(e.st, 2);
  EXPECT_EQ(s.residueGrid.rows(), 1);
  EXPECT_EQ(s.residueLabel.text(), "");
  EXPECT_EQ(e.st.Libraries.Residue.LoadedCount, 0);
  EXPECT_EQ(s.contactGrid.rows(), 4);
  EXPECT_EQ(s.contactGrid.textMatrix(3, 0), "3");
  EXPECT_EQ(s.contactLabel.text(), "c.SCN");
  EXPECT_EQ(e.st.Libraries.Contact.LoadedCount, 1);
}

TEST(RouteLibrary, ReloadAfterTheLibraryShrank) {
  Editor e;
  Screen s;
  e.st.LibraryView = &s.view;
  e.st.Session.CurrentRoute = 2;
  // Writing the file returns its full path, which becomes the route's library, so the reload needs
  // no question.
  e.st.Scenario.Routes[2].ContactLibraryPath = e.dir.write("c.SCN", "CONTACTSUBSET\r\n" + record("3,0,1") + record("8,0,2"));
  skedit10::ReloadContactLibrary(e.st, e.ui);
  EXPECT_EQ(s.contactGrid.rows(), 9);
  EXPECT_EQ(e.st.Libraries.Contact.HighestLoadedIndex, 8);
  // The same file now ends at record 3 instead of 8, so the grid must shrink from 9 rows to 4.
  e.dir.write("c.SCN", "CONTACTSUBSET\r\n" + record("3,0,1"));
  skedit10::ReloadContactLibrary(e.st, e.ui);
  EXPECT_EQ(s.contactGrid.rows(), 4);
  EXPECT_EQ(s.contactGrid.textMatrix(3, 0), "3");
  EXPECT_EQ(e.st.Libraries.Contact.HighestLoadedIndex, 3);
  // An entry left over for record 8 would point to a row the new library does not have.
  EXPECT_EQ(e.st.Libraries.Contact.RowOfIndex[8], 0);
  EXPECT_EQ(plat::qt::controlText(&s.contactLabel), e.dir.file("c.SCN"));
  EXPECT_TRUE(e.ui.calls().empty());
  {  // A file that is no library: the reload's own message.
    e.dir.write("c.SCN", "nothing\r\n");
    skedit10::ReloadContactLibrary(e.st, e.ui);
    const auto messages = e.ui.messages();
    // The import reports first, then the reload adds its own message, so the reload's text is the
    // second.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "File " + e.dir.file("c.SCN") + " is not a valid Contact Function Library file. Try "
                                "another file name.");
    EXPECT_EQ(messages[1].icon, plat::Icon::Exclamation);
  }
}

}  // namespace

namespace {

// Load Existing Lib on the Dermal route, with the screen's grids.
struct Loading : Editor {
  Screen s;
  const std::string startFolder = plat::currentFolder();
  // This runs before the base fixture is destroyed, so the process has left the test folder by the
  // time the fixture lets go of it.
  ~Loading() { plat::setCurrentFolder(startFolder); }
  Loading() {
    st.LibraryView = &s.view;
    st.Session.CurrentRoute = 2;
    st.Session.ProgramFolder = dir.path();
  }
  // Returns a reference, so a test can both set the route's path and read what the command made of
  // it. The route number must match CurrentRoute above.
  std::string& contactPath() { return st.Scenario.Routes[2].ContactLibraryPath; }
};

TEST(LoadExistingLibrary, NoLibraryNamedAsksNothingAndPresetsNoName) {
  Loading t;
  // No file chosen stands for a cancelled dialog. The single recorded call shows that no question
  // came before it.
  t.ui.answerFile(std::nullopt);
  skedit10::LoadExistingLibrary(t.st, t.ui, kContactKind);
  ASSERT_EQ(t.ui.calls().size(), 1u);
  EXPECT_EQ(t.ui.calls()[0].dialog.fileName, "");
  EXPECT_EQ(t.ui.calls()[0].dialog.initialFolder, t.dir.path());
  EXPECT_EQ(t.ui.calls()[0].dialog.filter, "Contact Function Library Files (*.SCN)|*.SCN");
  // The program folder becomes the current folder even though the dialog was cancelled.
  EXPECT_EQ(plat::currentFolder(), t.dir.path());
}

TEST(LoadExistingLibrary, ALoadedFileBecomesTheRoutesLibrary) {
  Loading t;
  const std::string file = t.dir.write("c.SCN", "CONTACTSUBSET\r\n" + record("3,0,1"));
  t.ui.answerFile(file);
  // Starts as saved, so that the 0 below shows the load marking the scenario as changed.
  t.st.Session.FileSaved = 1;
  skedit10::LoadExistingLibrary(t.st, t.ui, kContactKind);
  EXPECT_EQ(t.contactPath(), file);
  EXPECT_EQ(t.s.contactGrid.textMatrix(3, 0), "3");
  EXPECT_EQ(plat::qt::controlText(&t.s.contactLabel), file);
  EXPECT_EQ(t.st.Session.FileSaved, 0);
  // Another load asks first; No changes nothing.
  t.ui.answerMessage(plat::Answer::No);
  // The route has a library by now, so a warning comes first. After No the message is still the
  // last call, which means that no file dialog was opened.
  skedit10::LoadExistingLibrary(t.st, t.ui, kContactKind);
  EXPECT_EQ(t.ui.lastMessage()->title, "Warning");
  EXPECT_EQ(t.ui.calls().back().kind, plat::UiCall::Kind::Message);
}

TEST(LoadExistingLibrary, ARefusedFileKeepsTheRoutesPathAndEmptiesTheGrid) {
  struct Case {
    const char* name;
    const char* text;
    // The empty text matches any message, so for the master file the wording is left open here.
    const char* lastMessageBegins;
  } cases[] = {
      {"m.SCN", "CONTACTMASTER\r\n", ""},
      {"w.txt", "CONTACTSUBSET\r\n", "The contact library file"},
      {"e.SCN", "CONTACTSUBSET\r\n", "File "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loading t;
    t.contactPath() = "old.SRS";  // another kind's name: not preset, and kept
    t.dir.write(c.name, c.text + record("1,0,1"));
    // The line above adds a record to every file. This case needs a library without records, so
    // its file is written over with the keyword alone.
    if (std::string(c.name) == "e.SCN") t.dir.write(c.name, c.text);
    t.ui.answerMessage(plat::Answer::Yes);
    t.ui.answerFile(t.dir.file(c.name));
    skedit10::LoadExistingLibrary(t.st, t.ui, kContactKind);
    const auto dialogs = t.ui.calls();
    // Call 0 is the question about replacing the route's library and call 1 the file dialog.
    EXPECT_EQ(dialogs[1].dialog.fileName, "");
    EXPECT_EQ(t.contactPath(), "old.SRS");
    // The refusal also empties what was loaded: the heading row is left, the label is blank and no
    // records remain, while the route keeps its old path.
    EXPECT_EQ(t.s.contactGrid.rows(), 1);
    EXPECT_EQ(t.s.contactLabel.text(), "");
    EXPECT_EQ(t.st.Libraries.Contact.LoadedCount, 0);
    // A search that may start only at position 0 tests whether the message begins with the
    // expected words.
    EXPECT_EQ(t.ui.lastMessage()->text.rfind(c.lastMessageBegins, 0), 0u) << t.ui.lastMessage()->text;
    if (std::string(c.name) == "e.SCN") {
      // One message: not valid, then why.
      EXPECT_EQ(t.ui.lastMessage()->text,
                "File " + t.dir.file("e.SCN") + " is not a valid Contact Function Library file. Try another file name." +
                    "\r\n\r\n" + t.dir.file("e.SCN") +
                    " is not a valid Contact Function Library file. It has no contact distributions.");
      EXPECT_EQ(t.ui.messages().size(), 2u);  // the question, then the refusal
    }
  }
}

TEST(LoadExistingLibrary, AMissingFileAsksThenShowsTheDialogAgain) {
  Loading t;
  t.ui.answerFile(t.dir.file("none.SRS"));
  // OK goes back to the dialog, and the empty file answer then cancels it. The three calls are
  // therefore dialog, message, dialog.
  t.ui.answerMessage(plat::Answer::OK);
  t.ui.answerFile(std::nullopt);
  skedit10::LoadExistingLibrary(t.st, t.ui, kResidueKind);
  const auto calls = t.ui.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].title, "Path Error");
  EXPECT_EQ(calls[1].buttons, plat::Buttons::OKCancel);
  EXPECT_EQ(calls[2].kind, plat::UiCall::Kind::OpenFile);
  EXPECT_EQ(calls[2].dialog.filter, "Residue Function Library Files (*.SRS)|*.SRS");
}

TEST(LoadExistingLibrary, ANameWithAQuoteIsRefused) {
  Loading t;
  // The file exists and its content is a good library, so the quote in the name is the one reason
  // left for refusing it.
  const std::string file = t.dir.write("a\"b.SCN", "CONTACTSUBSET\r\n" + record("3,0,1"));
  t.ui.answerFile(file);
  skedit10::LoadExistingLibrary(t.st, t.ui, kContactKind);
  // The route had no library before, and the refused name must not be stored.
  EXPECT_EQ(t.contactPath(), "");
  EXPECT_EQ(t.st.Libraries.Contact.LoadedCount, 0);
  EXPECT_EQ(t.ui.lastMessage()->title, "Warning");
}

}  // namespace
