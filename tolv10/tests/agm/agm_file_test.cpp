// AGM files: the editor's reader over the four layouts, the run's reader with its checks
// and name resolution, and the analysis form's listing against golden files.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "tolv10/core/agm/agm_file.h"
#include "tolv10/tests/fixture.h"

namespace tolv10 {
namespace {

using plat::testing::TempFolder;

// The golden listings lie in the same folder as the AGM fixtures, so a listing is fetched through
// here too, as the AGM name with ".fil" after it.
std::string fixture(const std::string& name) {
  return plat::testing::TempDir::readPath(std::string(TOLV10_TEST_DATA) + "/agm/" + name);
}

// One row that the editor's reader should deliver. The potencies count from 0 here but from 1 to 3
// in AgmRow, so the comparison shifts the index by one.
struct Row {
  std::string name, code;
  float percent;
  float potency[3];
};

// What one fixture should read as. The file name also gives the test its name, so two cases need
// names that differ before their first dot.
struct LayoutCase {
  std::string file;
  std::vector<std::string> documentation;
  std::vector<Row> rows;
};

// GoogleTest finds this overload by argument type when it prints a parameter. Without it, a
// failure would show the raw bytes of the struct instead of the file.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.file; }

class EditorReader : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(EditorReader, ReadsEachLayoutIntoTheList) {
  const LayoutCase& c = GetParam();
  TempFolder dir("tolv10");
  const std::string path = dir.write(c.file, fixture(c.file));
  AgmList list;
  // No case lists more than three files, so row 9 can become blank only if the reader empties the
  // table before it fills it.
  list.Rows[9].ListedName = "left over";
  // A reader that appended to the caller's documentation would keep "old" and fail the comparison,
  // even for the case that expects no documentation at all.
  std::vector<std::string> docs = {"old"};
  // The count starts at a value no reading can give, so a reader that never sets it is caught.
  int count = -1, status = 0;
  plat::ScriptedUi ui;
  readagmfl(path, list, docs, count, status, ui);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(docs, c.documentation);
  ASSERT_EQ(count, static_cast<int>(c.rows.size()));
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    // The list's rows count from 1; the expected rows count from 0.
    const AgmRow& r = list.Rows[i + 1];
    EXPECT_EQ(r.ListedName, c.rows[i].name);
    EXPECT_EQ(r.LinkCode, c.rows[i].code) << r.ListedName;
    // Exact comparison of floats holds because the expected values, such as .5, 1.5 and 50, have
    // exact binary forms. A value like .1 would need its float form on the expected side.
    EXPECT_EQ(r.LinkPercent, c.rows[i].percent) << r.ListedName;
    for (int route = 1; route <= 3; ++route) EXPECT_EQ(r.Potency[route], c.rows[i].potency[route - 1]) << route;
  }
  EXPECT_EQ(list.Rows[9].ListedName, "") << "the table is emptied first";
}

// A parameter's test name may not hold a dot, so the name generator cuts the file name at its
// first one: "start67.agm" gives "start67".
INSTANTIATE_TEST_SUITE_P(
    Layouts, EditorReader,
    ::testing::Values(
        // A quoted documentation item that begins with the word is documentation.
        LayoutCase{"start.agm",
                   {"LAWN AND PET TREATMENTS", "START-UP RUN OF 2024"},
                   {{"turf", "", 0, {1, 1, 1}}, {"pets.agx", "2", 0, {1, 1, 1}}, {"c:\\agx\\roach.v2.agx", "", 0, {1, 1, 1}}}},
        LayoutCase{"start6.agm", {"DOCS"}, {{"turf", "", 0, {.5f, .5f, .5f}}, {"pets", "2", 0, {1.5f, 1.5f, 1.5f}}}},
        LayoutCase{"start67.agm", {}, {{"turf", "", 0, {1, 1, 1}}, {"pets", "3", 50, {2, 2, 2}}}},
        LayoutCase{"start7.agm",
                   {"MIXED CASE DOC"},
                   {{"turf", "", 0, {1, 2, 3}},
                    {"pets", "2", 50, {1, 1, .5f}},
                    {"an-agx-file-whose-name-is-long-enough-to-pass-the-link-column.agx", "A", 0, {1, 1, 1}}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& i) { return i.param.file.substr(0, i.param.file.find('.')); });

// Documentation is kept upper-cased in every letter of the 8-bit text, as typed text is
// upper-cased everywhere ("été" is "ÉTÉ", not "éTé").
TEST(EditorReader, UpperCasesEveryLetterOfTheDocumentation) {
  TempFolder dir("tolv10");
  // The text is single-byte: E9 becomes C9, a step of hex 20, but 9C becomes 8C, a step of hex 10,
  // so subtracting one fixed offset would not pass. A hex escape runs on over any hex digits after
  // it, so a letter a to f or a digit placed right behind one would change the byte. The keyword
  // is in lower case and must still be found.
  const std::string path =
      dir.write("accents.agm", "\"Traitements d'\xE9t\xE9 \x9Cuvre\"\r\nstart7\r\n\"turf\",\"\",0,1,1,1\r\n");
  AgmList list;
  std::vector<std::string> docs;
  int count = -1, status = 0;
  plat::ScriptedUi ui;
  readagmfl(path, list, docs, count, status, ui);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(docs, std::vector<std::string>{"TRAITEMENTS D'\xC9T\xC9 \x8CUVRE"});
}

TEST(EditorReaderLimits, RefusesWhatTheListCannotHoldNamingTheFile) {
  std::string tooManyDocs, tooManyRows = "START7\r\n";
  // Eleven lines, one more than the documentation may hold.
  for (int i = 0; i < 11; ++i) tooManyDocs += "\"line " + std::to_string(i) + "\"\r\n";
  tooManyDocs += "START7\r\n";
  // Fifty-one rows, one more than the list may hold.
  for (int i = 0; i < 51; ++i) tooManyRows += "\"f" + std::to_string(i) + "\",\"\",0,1,1,1\r\n";
  struct Case {
    std::string name, text, message;
  };
  const std::vector<Case> cases = {
      {"docs", tooManyDocs, "holds more than 10 documentation lines"},
      {"rows", tooManyRows, "lists more than 50 AGX files"},
      {"text", "START7\r\n\"turf\",\"\",x,1,1,1\r\n", "holds a text where a number is due (line 2)"},
      {"nokeyword", "\"only docs\"\r\n", "holds no START codeword"},
  };
  for (const Case& c : cases) {
    TempFolder dir("tolv10");
    const std::string path = dir.write("l.agm", c.text);
    AgmList list;
    std::vector<std::string> docs;
    int count = 0, status = 0;
    plat::ScriptedUi ui;
    readagmfl(path, list, docs, count, status, ui);
    EXPECT_EQ(status, 1) << c.name;
    // This stops the test if no message came, since the next check indexes the first one.
    ASSERT_EQ(ui.messages().size(), 1u) << c.name;
    EXPECT_NE(ui.messages()[0].text.find("The AGM file " + path + " " + c.message), std::string::npos)
        << ui.messages()[0].text;
  }
  AgmList list;
  std::vector<std::string> docs;
  int count = 0, status = 0;
  plat::ScriptedUi ui;
  readagmfl("", list, docs, count, status, ui);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ui.messages().at(0).text, "Can't find file ");

  TempFolder dir("tolv10");
  // The refusal above left 1 here. The calls to readagmfl in these tests all start from a status
  // of 0, so they do not show that it clears an earlier failure.
  status = 0;
  // The editor accepts a list without rows and reports a count of 0, whereas the run's reader
  // refuses one.
  readagmfl(dir.write("e.agm", "\"doc\"\r\nSTART7\r\n"), list, docs, count, status, ui);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 0);
}

// A folder with a dot in its name, holding the AGX files of the run's lists.
struct RunFolder : TempFolder {
  // Ends in a slash, so a file name can be appended directly.
  std::string folder;
  RunFolder() : TempFolder("tolv10") {
    folder = path() + "/lists.v2/";
    // The files are empty, because the reader has to find them but needs nothing from their
    // contents. Their names are in capitals while the lists mostly use small letters, so on a disk
    // that tells case apart the search must ignore it.
    for (const char* f : {"lists.v2/TURF.AGX", "lists.v2/PETS.AGX", "lists.v2/ROACH.AGX"}) write(f, "");
  }
  std::string list(const std::string& records, const std::string& keyword = "START7") {
    write("lists.v2/run.agm", "\"doc\"\r\n" + keyword + "\r\n" + records);
    return "run.agm";
  }
};

TEST(RunReader, ResolvesNamesInTheListsFolderAndShowsTheListing) {
  RunFolder f;
  // The records cover a bare name, a name with another extension, a name with its folder, and a
  // link code shared by two rows.
  const std::string name = f.list("\"TURF\",\"\",0,1,1,1\r\n\"turf.bak\",\"1\",0,2,2,2\r\n\"" + f.folder +
                                  "pets.agx\",\"A\",0,1,1,1\r\n\"roach\",\"A\",0,1,1,1\r\n");
  AgmList list;
  plat::ScriptedUi ui;
  // Answers the listing that the argument 1 asks for in the call below.
  ui.answerMessage(plat::Answer::OK);
  int status = -1;
  ReadAGMFile(f.folder, name, 1, status, list, ui);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(list.Count, 4);
  EXPECT_EQ(list.Rows[1].ResolvedName, f.folder + "TURF.AGX");
  // The extension is replaced and not added to, and the rest of the name keeps its case:
  // "turf.bak" gives "turf.AGX".
  EXPECT_EQ(list.Rows[2].ResolvedName, f.folder + "turf.AGX");
  EXPECT_EQ(list.Rows[3].ResolvedName, f.folder + "pets.AGX") << "a name with a folder keeps it, dots and all";
  // The names as the list holds them, which the run's trace and reports show.
  EXPECT_EQ(list.Rows[1].ListedName, "TURF");
  EXPECT_EQ(list.Rows[2].ListedName, "turf.bak");
  EXPECT_EQ(list.Rows[3].ListedName, f.folder + "pets.agx");
  EXPECT_EQ(list.Rows[2].LinkCode, "1");
  EXPECT_EQ(list.Rows[2].Potency[2], 2);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "AGM file: " + f.folder + name);
  EXPECT_EQ(ui.messages()[0].buttons, plat::Buttons::OKCancel);
  EXPECT_EQ(ui.messages()[0].text, "Master file " + f.folder + name + " created " +
                                       plat::fileDateText(f.folder + name) +
                                       " contains the following AGX files:\r\n" + f.folder + "TURF.AGX\r\n" +
                                       f.folder + "turf.AGX\r\n" + f.folder + "pets.AGX\r\n" + f.folder + "roach.AGX");

  // Cancelling the listing gives status 2, the same value as missing AGX files, so a caller cannot
  // tell the two apart by status alone.
  ui.answerMessage(plat::Answer::Cancel);
  ReadAGMFile(f.folder, name, 1, status, list, ui);
  EXPECT_EQ(status, 2);
  // With 0 no listing is shown and no answer is needed. The status goes from 2 back to 0, so the
  // reader sets it on success as well.
  ReadAGMFile(f.folder, name, 0, status, list, ui);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ui.messages().size(), 2u) << "no listing asked for";
}

TEST(RunReader, ChecksEveryLinkCode) {
  struct Case {
    std::string code;
    const char* problem;  // "" passes
  };
  // Blanks round a code do not count towards its length: " B " passes as one letter, while "AB" is
  // refused with a message of its own. Letters must be capitals, as "a" is out of bounds.
  const std::vector<Case> cases = {
      {"0", ""},  {"1", ""},  {"4", ""},  {"A", ""},  {"Z", ""},   {" B ", ""}, {"", ""},
      {"5", "out of bounds"}, {"9", "out of bounds"}, {"a", "out of bounds"}, {"-", "out of bounds"},
      {"AB", "null space"},
  };
  for (const Case& c : cases) {
    RunFolder f;
    const std::string name = f.list("\"turf\",\"" + c.code + "\",0,1,1,1\r\n");
    AgmList list;
    // A marker that is not the one row in the file, so a count written before the link code check
    // would show.
    list.Count = 7;
    plat::ScriptedUi ui;
    int status = -1;
    ReadAGMFile(f.folder, name, 0, status, list, ui);
    if (*c.problem == 0) {
      EXPECT_EQ(status, 0) << "'" << c.code << "'";
      EXPECT_TRUE(ui.messages().empty()) << c.code;
      continue;
    }
    EXPECT_EQ(status, 1) << c.code;
    EXPECT_EQ(list.Count, 7) << "a refused list keeps the count";
    ASSERT_EQ(ui.messages().size(), 1u) << c.code;
    EXPECT_EQ(ui.messages()[0].title, "Reading AGM file");
    const std::string text = ui.messages()[0].text;
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins.
    EXPECT_EQ(text.rfind("A problem has been encountered reading AGM file " + f.folder + name, 0), 0u);
    if (std::string(c.problem) == "null space")
      EXPECT_NE(text.find("(A null space between commas is being misinterpretted.)"), std::string::npos);
    else
      EXPECT_NE(text.find(": the link code for AGX file 'turf' is out of bounds. Must be 2-5 or a single alpha "
                          "character (e.g., A, B, C) Can't continue"),
                std::string::npos)
          << text;
  }
}

TEST(RunReader, RefusesListsWithoutRowsOrFilesAndNamesTheMissingOnes) {
  RunFolder f;
  AgmList list;
  plat::ScriptedUi ui;
  int status = -1;
  // A list saved with no rows: its keyword line is the last line.
  ReadAGMFile(f.folder, f.list(""), 1, status, list, ui);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ui.messages().at(0).text, "Can't find START codeword in file run.agm");
  EXPECT_EQ(ui.messages().at(0).title, "Warning");

  // Drops the earlier warning so that index 0 is the message of the next call.
  ui.clearCalls();
  ReadAGMFile(f.folder, f.list("\"turf\",\"\",0,1,1,1\r\n\"gone\",\"\",0,1,1,1\r\n\"x\",\"\",0,1,1,1\r\n"), 1,
              status, list, ui);
  EXPECT_EQ(status, 2);
  ASSERT_EQ(ui.messages().size(), 1u) << "no listing after a missing file";
  EXPECT_EQ(ui.messages()[0].text, "Can't find the following AGX (individual treatment) files in " + f.folder +
                                       ":\r\n" + f.folder + "gone.AGX\r\n\r\nCan't use this AGM file.");
  // Missing files are reported after the count is set, unlike a bad link code, which leaves the
  // caller's count alone.
  EXPECT_EQ(list.Count, 3);

  // The older layouts: codes of START6 as decimal text, START's as text; a text where a
  // number is due refuses the file.
  ui.clearCalls();
  // A START6 record has three items: name, code and one potency, which goes to all three routes.
  // That is why route 3 holds .5 below.
  ReadAGMFile(f.folder, f.list("\"turf\",0,.5\r\n\"pets\",2,1\r\n", "START6"), 0, status, list, ui);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(list.Rows[1].LinkCode, "0");
  EXPECT_EQ(list.Rows[1].Potency[3], .5f);
  // The keyword is found in lower case and behind blanks. A START record has only a name and a
  // code, so its potencies become 1.
  ReadAGMFile(f.folder, f.list("\"turf\",0\r\n\"pets\",A\r\n", "  start"), 0, status, list, ui);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(list.Rows[2].LinkCode, "A");
  EXPECT_EQ(list.Rows[2].Potency[1], 1);
  // The word stands in the percent's place, the third item of a START7 record.
  ReadAGMFile(f.folder, f.list("\"turf\",\"\",zero,1,1,1\r\n"), 0, status, list, ui);
  EXPECT_EQ(status, 1);
  EXPECT_NE(ui.messages().back().text.find("holds a text where a number is due"), std::string::npos);
  ReadAGMFile(f.folder, "none.agm", 0, status, list, ui);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ui.messages().back().text, "Can't open the AGM file " + f.folder + "none.agm. Can't continue.");
}

// A record whose line holds a number more than the record takes, in a file of comma-separated
// numbers: a number written with a decimal comma (the potency 1,5 read as 1 and 5, the 5 read
// as the next record's name).  Both readers refuse the file naming the line; a record ending
// in a comma, or numbers written with a point, are read.
TEST(AgmReaders, ANumberMoreOnARecordsLineIsNamedAsADecimalComma) {
  const std::string tail = " holds a number more on line 4 than its record takes: a number written with a decimal "
                           "comma reads as two (numbers are written with a point).";
  struct Case {
    const char* keyword;
    std::string second;  // the record of line 4
    bool refused;
  };
  // A START7 record takes six items, START67 four and START6 three. In the first case 0,1,5,1,1
  // follows the name and code, which makes seven items and leaves a number where the next name is
  // due. The last case has twelve items on one line, but the seventh is a quoted name, so it reads
  // as two whole records.
  const Case cases[] = {
      {"START7", "\"pets\",\"\",0,1,5,1,1", true},
      {"START7", "\"pets\",\"2\",12,5,1,1,1", true},
      {"START67", "\"pets\",\"2\",50,1,5", true},
      {"START6", "\"pets\",2,1,5", true},
      {"START7", "\"pets\",\"\",0,1.5,1,1", false},
      {"START7", "\"pets\",\"\",0,1,1,1,", false},
      {"START7", "\"pets\",\"\",0,1,1,1,\"turf\",\"\",0,1,1,1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    const std::string first = std::string(c.keyword) == "START7"    ? "\"turf\",\"\",0,1,1,1"
                              : std::string(c.keyword) == "START67" ? "\"turf\",\"\",0,1"
                                                                     : "\"turf\",0,1";
    RunFolder f;
    const std::string name = f.list(first + "\r\n" + c.second + "\r\n" + first + "\r\n", c.keyword);
    AgmList list;
    std::vector<std::string> docs;
    int count = 0, status = 0;
    plat::ScriptedUi ui;
    // The editor's reader takes the whole path, while the run's reader below takes folder and name
    // apart. Their refusals share the text about the line and differ only in the closing sentence.
    readagmfl(f.folder + name, list, docs, count, status, ui);
    EXPECT_EQ(status, c.refused ? 1 : 0);
    if (c.refused) {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, "The AGM file " + f.folder + name + tail + " Can't use this file.");
    }
    ui.clearCalls();
    status = 0;
    ReadAGMFile(f.folder, name, 0, status, list, ui);
    EXPECT_EQ(status, c.refused ? 1 : 0);
    if (c.refused) {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, "The AGM file " + f.folder + name + tail + " Can't continue.");
    }
  }
}

TEST(AgmListing, MatchesTheGoldenListings) {
  for (const char* name : {"start.agm", "start6.agm", "start67.agm", "start7.agm", "early_end.agm"}) {
    TempFolder dir("tolv10");
    // The fixture is copied to a temporary folder, so its path and file date differ from run to
    // run. The golden files hold <agm> and <date> in their place.
    const std::string agm = dir.write(name, fixture(name));
    const std::string out = dir.file(kAgmListingFileName);
    ASSERT_EQ(WriteAgmListing(agm, out), AgmListing::Written) << name;
    std::string expected = fixture(std::string(name) + ".fil");
    // Replaces every occurrence, searching again from the start each time. The loop would never
    // end if a replacement contained its own placeholder.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"<agm>", agm}, {"<date>", plat::fileDateText(agm)}})
      for (std::size_t at; (at = expected.find(from)) != std::string::npos;) expected.replace(at, from.size(), to);
    EXPECT_EQ(TempFolder::readPath(out), expected) << name;
  }
}

}  // namespace
}  // namespace tolv10
