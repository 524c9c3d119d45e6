// The distribution files named by AGX scenario files (one fixture per layout the walk
// tells apart) and by the libraries their routes name: names in first-seen order, upper
// case, each once; the keyword checks with their messages; the kind test; the libraries'
// keyword, record and type rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "testing/agx_fixture.h"
#include "testing/generated_lawn.h"
#include "testing/temp_dir.h"
#include "scriber10/core/agx_collect.h"
#include "scriber10/core/collect.h"
#include "scriber10/tests/scriber_fixture.h"

namespace scriber10 {
namespace {

using testing::crlf;

// The application sections every fixture shares after its route code or flags:
// populations 1 and 6, SA and PA with one schedule each, the day lines, empty week tables.
std::vector<std::string> sections(bool current) {
  std::vector<std::string> l = {" 1  0  0  0  0  1 ", "SA", " .5 "};
  const std::string setHeader = current ? " 1  2  0 " : " 1  2  4  0 ";
  // The empty keyword is the SA pass: SA and its .5 line are already in the list, so that pass
  // adds just the schedule lines.
  for (const char* keyword : {"", "PA"}) {
    if (*keyword) l.insert(l.end(), {keyword, " .5 "});
    l.insert(l.end(), {setHeader, " 1 ", " 1  2  1  0 "});
  }
  l.insert(l.end(), {"DAYS", " 1  0  0  0  0  0  0 ", " 0  1  0  0  0  0  0 ", "WEEKS.SA", " 1 ", " 52  1 ",
                     "WEEKS.PA", " 0 ", "OCCEXPOS"});
  return l;
}

// Joins the opening lines, the route lines, the shared sections and the layout's own body in that
// order. The callers pass two route lines each, which keeps the sections at the same line numbers
// in each layout.
std::string file(const std::string& version, const std::vector<std::string>& routeLines,
                 const std::vector<std::string>& body) {
  std::vector<std::string> l = {"Documentation of the scenario", "START", "Version " + version,
                                "01-02-2020/03:04:05", "Turf", " 0 ", " 0  0  0  0  0  0  0  0  0 "};
  l.insert(l.end(), routeLines.begin(), routeLines.end());
  // These two versions take the set header of three numbers, the others the one of four.
  const bool current = version == "7" || version == "6.04";
  const auto s = sections(current);
  l.insert(l.end(), s.begin(), s.end());
  l.insert(l.end(), body.begin(), body.end());
  std::string out;
  // Each line ends with CR LF, the last one included. The edits in the tests search for text such
  // as "\r\nORAL\r\n" and would not find it otherwise.
  for (const std::string& line : l) out += line + "\r\n";
  return out;
}

// Version 7 (and 6.04): routes 1 and 2 (route 3's flag 0), a weekend CONTACT block on
// route 1, residue scenarios of types 3 and 4, ORAL after route 2.
std::string current(const std::string& version = "7", const std::string& routeFlags = " 1  1  0 ") {
  // The route flags are a parameter so that a test can pass " 0  0  0 " and leave the route blocks
  // in the text with no route switched on; no name is then gathered, though the libraries are
  // still named there. The number after CONTACT is 1 where a weekday and a weekend set follow, and
  // 0 where one set does.
  return file(version, {routeFlags, " 0  0  0 "},
              {"ROUTE: Inhalation", "\"C1.MCN\"", "\"R1.MRS\"", "CONTACT", " 1 ",
               " 1  52 ", " 1  3 ", " 6  4 ", " 5 ",            // weekday set
               " 1  52 ", " 1  3 ", " 6  4 ", " 5 ",            // weekend set
               " 2 ",
               "ASSIGN.1", " 3 ", " 1  1 ", " 1  1 ", " 30 ", " 2 ", " 2  0  7 ", " 1  8  9 ",
               "ASSIGN.2", " 4 ", " 0 ", " 0 ", " 30 ", " 2 ", " 1  8  1 ", " 5 ",
               "ROUTE: Dermal", "\"C2.SCN\"", "\"R2.SRS\"", "CONTACT", " 0 ", " 1  52 ", " 1  3 ", " 6  4 ", " 5 ",
               " 0 ", "ORAL", " 1  10  0 ", " 6  0  3 ", "Chem", "Comment"});
}

// Version 5: one dermal route with an ORAL part (route code 4), its libraries by name.
std::string version5() {
  return file("5", {" 4 ", " 1 "},
              {"\"C2.SCN\"", "\"R2.SRS\"", " 1 ", "ASSIGN.1", " 3 ", " 1  1 ", " 1  1 ", " 2  0  7 ", " 1  8  9 ",
               " 6  8  9 ", " 1  52 ", " 1  3 ", " 6  4 ", "APEXPOS", " 0  7 ", " .5  0 ", "ORAL", " 1  5  0 ",
               " 6  0  2 ", "Chem", "Comment"});
}

// Version 3: embedded libraries, CUMDIST, typed APEXPOS entries and a typed ORAL part.
std::string version3() {
  // The entries stand in the scenario itself, so their names come out in upper case and without a
  // folder. contact.rdf sits beside skin.cdf in the first list yet counts as a residue file, since
  // the kind comes from the name's ending. Lawn.RDF in the ORAL part repeats lawn.rdf and adds
  // nothing, which leaves CONTACT.RDF, LAWN.RDF and TREE.RDF.
  return file("3", {" 4 ", " 1 "},
              {" 2 ", " 1  6 \"skin.cdf\" 0 ", " 2  6 \"contact.rdf\" 0 ", " 2 ", " 1  6 \"lawn.rdf\" 0 ",
               " 2  5  1  2  3  0 ", "CUMDIST", " 0 ", " 1 ", "ASSIGN.1", " 3 ", " 1  1 ", " 1  1 ", " 2  0  7 ",
               " 1  8  9 ", " 6  8  9 ", " 1  52 ", " 1  3 ", " 6  4 ", "APEXPOS", " 1 ",
               " 1  1  6 \"tree.rdf\" 1 ", "a note", "ORAL", " 1  6 \"Lawn.RDF\" 0 ", " 6 -1  .05  0 "});
}

// Version 2: rows that carry a contact index, types 4 and 5 with two parameters.
std::string version2() {
  // old.cdf and old.rdf differ in their ending alone: a residue run takes OLD.RDF and passes over
  // the other. The entry of type 4 holds numbers and has to be stepped over without giving a name.
  return file("2", {" 1 ", " 1 "},
              {" 1 ", " 1  6 \"old.cdf\" 0 ", " 2 ", " 1  6 \"old.rdf\" 0 ", " 2  4  1  2  0 ", "CUMDIST", " 0 ",
               " 1 ", "ASSIGN.1", " 3 ", " 0 ", " 0 ", " 1  0 ", " 1  11  8 ", " 6  12  9 ", "APEXPOS", " 0 "});
}

// Version 0.1: no library part; the names stand in the APEXPOS entries.
std::string version01() {
  // Both entries name one file in different case, so the second is dropped and FIRST.RDF is listed
  // once.
  return file("0.1", {" 1 ", " 1 "},
              {"CUMDIST", " 0 ", " 1 ", "ASSIGN.1", " 3 ", " 0 ", " 0 ", " 1  0 ", " 1  11  8 ", " 6  12  9 ", "APEXPOS",
               " 2 ", " 1  2  6 \"first.rdf\" 0 ", " 1  3  6 \"First.RDF\" 0 "});
}

// Gives each test a new folder with the libraries that current() and version5() name, and runs
// collectDocFiles() on a scenario text through collect(). The state is kept between calls within a
// test, so a loop over cases also shows that a collection starts a new list instead of adding to
// the last one.
class AgxCollect : public ::testing::Test {
 protected:
  AgxCollect() {
    s.DefaultPath = dir.path() + "/";
    // The contents are chosen for order and repeats. The residue libraries give b and a on route
    // 1, then A and c on route 2, so the list is B, A, C: not sorted, and A once. x.rdf stands in
    // a contact library and has to stay out of both lists: a contact run wants CDF names, and a
    // residue run does not gather from contact libraries. Record 3 ends with 1 and has one text
    // line after it; the records ending with 0 have none.
    dir.write("C1.MCN", crlf({"\"Contact master\"", "CONTACTMASTER", "1,6,\"dermal.cdf\",\"d\",\"g\",\"s\",0",
                              "2,6,\"x.rdf\",\"d\",\"g\",\"s\",0", "3,0,.5,\"d\",\"g\",\"s\",1", "\"a line\""}));
    dir.write("R1.MRS", crlf({"RESIDUEMASTER", "1,6,\"b.rdf\",\"d\",\"g\",\"s\",0", "2,6,\"a.rdf\",\"d\",\"g\",\"s\",0",
                              "-3,0,.5,\"d\",\"g\",\"s\",0"}));
    dir.write("C2.SCN", crlf({"CONTACTSUBSET", "1,6,\"DERMAL.CDF\",\"d\",\"g\",\"s\",0",
                              "2,6,\"second.cdf\",\"d\",\"g\",\"s\",0"}));
    // The records of types 15 and 16 hold two numbers in place of a file name and must be accepted
    // without adding one.
    dir.write("R2.SRS", crlf({"RESIDUESUBSET", "1,6,\"A.RDF\",\"d\",\"g\",\"s\",0", "2,6,\"c.rdf\",\"d\",\"g\",\"s\",0",
                              "3,15,1,2,\"d\",\"g\",\"s\",0", "4,16,1,2,\"d\",\"g\",\"s\",0"}));
  }
  int collect(const std::string& contents, const std::string& kind) {
    return collectAs(dir.path() + "/", "scen.agx", contents, kind);
  }
  // contents saved as name in folder (ending with its separator) and collected from there.
  int collectAs(const std::string& folder, const std::string& name, const std::string& contents,
                const std::string& kind) {
    // The text has to be on disk before the call, since the collection opens it by name. Folder
    // and name are joined with nothing put between them.
    EXPECT_TRUE(plat::writeFileAtomic(folder + name, contents));
    s.DefaultPath = folder;
    // Set to the bare name on each call, because a collection leaves the full path in
    // SourceFileName and the next one would start from that.
    s.SourceFileName = name;
    // The type code and the kind have to agree, so both are set from the one argument.
    s.FileTypeCode = kind == "CDF" ? kCdfInAgx : kRdfInAgx;
    s.DistributionKind = kind;
    // Drops the messages of the previous call, so that the counts checked afterwards belong to
    // this run.
    ui.clearCalls();
    return collectDocFiles(s, ui);
  }
  // Names stand from entry 1 on, entry 0 being a placeholder. The range is taken from
  // DocFileCount, not from the size of the list, and needs at least DocFileCount + 1 entries.
  std::vector<std::string> names() const {
    return std::vector<std::string>(s.DocFileList.begin() + 1, s.DocFileList.begin() + 1 + s.DocFileCount);
  }
  std::string in(const std::string& name) const { return dir.path() + "/" + name; }
  // Empty when no message was shown, so a failing check can print it without a null test.
  std::string lastText() const { return ui.lastMessage() ? ui.lastMessage()->text : std::string(); }
  std::string lastTitle() const { return ui.lastMessage() ? ui.lastMessage()->title : std::string(); }

  plat::testing::TempFolder dir;
  ScriberState s;
  plat::ScriptedUi ui;
};

TEST_F(AgxCollect, EachLayoutGivesItsNamesInFirstSeenOrder) {
  struct Case {
    const char* name;
    std::string contents;
    const char* kind;
    std::vector<std::string> expected;
  };
  // The expected lists show two forms: names found in library files carry the folder, names
  // written in the scenario itself do not.
  const Case cases[] = {
      {"version 7, residue libraries", current(), "RDF", {in("B.RDF"), in("A.RDF"), in("C.RDF")}},
      {"version 7, contact libraries", current(), "CDF", {in("DERMAL.CDF"), in("SECOND.CDF")}},
      {"version 6.04 as 7", current("6.04"), "RDF", {in("B.RDF"), in("A.RDF"), in("C.RDF")}},
      {"version 5", version5(), "RDF", {in("A.RDF"), in("C.RDF")}},
      {"version 3, residue", version3(), "RDF", {"CONTACT.RDF", "LAWN.RDF", "TREE.RDF"}},
      {"version 3, contact", version3(), "CDF", {"SKIN.CDF"}},
      {"version 2", version2(), "RDF", {"OLD.RDF"}},
      {"version 0.1", version01(), "RDF", {"FIRST.RDF"}},
      {"version 7 without routes", current("7", " 0  0  0 "), "RDF", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(collect(c.contents, c.kind), 0) << lastText();
    EXPECT_TRUE(ui.messages().empty()) << lastText();
    // Whole lists are compared, so an extra name, a missing one or another order fails.
    EXPECT_EQ(names(), c.expected);
    // The bare name given before the call has become the full path, which showNoFilesMessage()
    // then prints.
    EXPECT_EQ(s.SourceFileName, in("scen.agx"));
  }
}

TEST_F(AgxCollect, NoNamesGiveTheSorryMessage) {
  // Finding nothing is not an error: the status is 0 and the message is asked for separately.
  // showNoFilesMessage() takes the kind and the path from the state that the collection left.
  ASSERT_EQ(collect(current("7", " 0  0  0 "), "CDF"), 0);
  EXPECT_EQ(s.DocFileCount, 0);
  showNoFilesMessage(s, ui);
  EXPECT_EQ(lastText(), "There are no CDF files in AGX file " + in("scen.agx"));
  EXPECT_EQ(lastTitle(), "Sorry!");
  EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Exclamation);
}

TEST_F(AgxCollect, RefusalsAndKeywordChecks) {
  const std::string p = in("scen.agx");
  // Changes the first match in a copy. A text that is not found fails the expectation and then
  // makes replace() throw out_of_range, so no case runs on an unchanged file.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    const char* name;
    std::string contents;
    int status;
    std::string text;   // "" when nothing is said
    std::string title;
  };
  // The opening of the message of a file that ends early or holds text for a number (the
  // line number follows).
  const std::string cannotRead = "Can't read file " + p + " at line ";
  const std::string v7 = current();
  // A keyword or code mistyped where the counts before it are right: the place names none.
  const Case cases[] = {
      {"START in lower case", replaced(v7, "\r\nSTART\r\n", "\r\nstart\r\n"), 0, "", ""},
      {"START with a blank", replaced(v7, "\r\nSTART\r\n", "\r\n START\r\n"), 1, cannotRead, "Warning"},
      {"version 6.01", current("6.01"), 1, "Sorry, this program no longer supports AGX version 6.01.  Can't continue.",
       "Reading AGX file"},
      {"any DAYS line", replaced(v7, "\r\nDAYS\r\n", "\r\ndays of the week\r\n"), 0, "", ""},
      {"SA", replaced(v7, "\r\nSA\r\n", "\r\nXA\r\n"), 1, "File " + p + ": code SA is missing or out of place (line 11).",
       "Warning"},
      {"PA", replaced(v7, "\r\nPA\r\n", "\r\nP\r\n"), 1, "In file " + p + " code PA is missing or out of place (line 16).",
       "Warning"},
      {"WEEKS.PA", replaced(v7, "WEEKS.PA", "WEEKS.XX"), 1,
       "File " + p + ": code WEEKS.PA is missing or out of place (line 27).", "Warning"},
      {"ROUTE", replaced(v7, "ROUTE: Dermal", "RUTE: Dermal"), 1,
       "File " + p + ": ROUTE keyword missing or out of place (line 60).", "Warning"},
      {"CONTACT", replaced(v7, "CONTACT\r\n 1 ", "CONTACTS\r\n 1 "), 1,
       "In file " + p + " the CONTACT array is missing or out of place (version 6.0 and higher).", "Warning"},
      {"CONTACT population", replaced(v7, " 5 \r\n 1  52 \r\n 1  3 ", " 5 \r\n 1  52 \r\n 2  3 "), 1,
       "In file " + p + " at ASSIGN. the population code for contact weeks is incorrect (line 40).", "Warning"},
      {"ASSIGN number", replaced(v7, "ASSIGN.2", "ASSIGN.3"), 1,
       "In file " + p + " code ASSIGN.2 is missing or out of place (line 52).", "Warning"},
      {"residue row", replaced(v7, " 2  0  7 \r\n 1  8  9 ", " 2  0  7 \r\n 2  8  9 "), 1,
       "In file " + p + " at ASSIGN.1 the row of residue values is not ititiated properly (line 51).", "Warning"},
      {"scenario type", replaced(v7, "ASSIGN.2\r\n 4 ", "ASSIGN.2\r\n 5 "), 1,
       "In file " + p + " at ASSIGN.2 the scenario type is not 3 or 4.", "Warning"},
      {"ORAL in lower case", replaced(v7, "\r\nORAL\r\n", "\r\noral\r\n"), 1,
       "In file " + p + " code ORAL is missing or out of place (line 70).", "Warning"},
      {"ORAL with a blank", replaced(v7, "\r\nORAL\r\n", "\r\nORAL \r\n"), 1,
       "In file " + p + " code ORAL is missing or out of place (line 70).", "Warning"},
      {"ORAL population", replaced(v7, "ORAL\r\n 1  10  0 ", "ORAL\r\n 2  10  0 "), 1,
       "In file " + p + " at ORAL the population code is incorrect (line 71).", "Warning"},
      {"CUMDIST", replaced(version3(), "CUMDIST", "CUMDIS"), 1,
       "In file " + p + " code CUMDIST is missing or out of place (line 36).", "Warning"},
      {"APEXPOS", replaced(version5(), "APEXPOS", "APEX"), 1,
       "In file " + p + " code APEXPOS is missing or out of place (line 43).", "Warning"},
      {"population of an older row", replaced(version3(), " 1  8  9 \r\n 6  8  9 ", " 1  8  9 \r\n 5  8  9 "), 1,
       "In file " + p + " at ASSIGN.1 the population code is incorrect (line 45).", "Warning"},
      {"text for a number", replaced(v7, "\r\n 30 \r\n", "\r\n thirty \r\n"), 1, cannotRead + "48", "Warning"},
  };
  // The keywords are not treated alike. START is taken in lower case but not after a blank, and
  // "days of the week" passes for DAYS, while ORAL is refused in lower case or with a blank behind
  // it. Making the checks uniform would break these cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(collect(c.contents, "RDF"), c.status);
    if (c.text.empty()) {
      EXPECT_TRUE(ui.messages().empty()) << lastText();
    } else {
      // One box for each refusal: the walk ends at the first fault instead of reporting more.
      ASSERT_EQ(ui.messages().size(), 1u);
      // These messages have a fixed opening and ending with the line number between them. The case
      // of START with a blank leaves the number open; the one with text for a number gives 48, the
      // line of " thirty ".
      if (c.text.starts_with(cannotRead)) {
        EXPECT_TRUE(lastText().starts_with(c.text)) << lastText();
        EXPECT_TRUE(lastText().ends_with(": it ends early or holds text where a number is expected.")) << lastText();
      } else {
        EXPECT_EQ(lastText(), c.text);
      }
      EXPECT_EQ(lastTitle(), c.title);
    }
  }
}

// A number written with a decimal comma, and a ROUTE line that names another route than the
// block due: refused naming the line; comma lists that hold their items and ROUTE lines
// naming their own route, or none, are walked.
TEST_F(AgxCollect, ADecimalCommaOrAnotherRouteIsRefusedNamingItsLine) {
  const std::string& agx = plat::testing::kDermalAgx;
  const std::string p = in("scen.agx");
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // The libraries hold one contact file and no residue records, so a CDF collection of a scenario
  // that reads right gives SKIN.CDF and nothing else.
  dir.write("c.scn", crlf({"CONTACTSUBSET", "3,6,\"skin.cdf\",\"d\",\"g\",\"s\",0"}));
  dir.write("r.srs", crlf({"RESIDUESUBSET"}));
  // The scenario has to be accepted before it is edited; otherwise the refusals below could come
  // from something other than the edit.
  ASSERT_EQ(collect(agx, "CDF"), 0) << lastText();
  for (const plat::testing::DecimalCommaCase& c : plat::testing::EveryDecimalCommaCase()) {
    // Each case is one edit of the same sound scenario, and the place expected in the message
    // comes from the case itself.
    EXPECT_EQ(collect(replaced(agx, c.from, c.to), "CDF"), 1) << c.what;
    ASSERT_EQ(ui.messages().size(), 1u) << c.what;
    EXPECT_EQ(lastText(), "Can't read file " + p + ": " + c.place() + ".") << c.what;
  }
  {  // The reading ends with a number of the last line unread.
    const plat::testing::DecimalCommaCase& c = plat::testing::kLastLineDecimalComma;
    EXPECT_EQ(collect(replaced(plat::testing::InhalationAgx(), c.from, c.to), "CDF"), 1);
    EXPECT_EQ(lastText(), "Can't read file " + p + ": " + c.place() + ".");
  }
  for (const auto& [from, to] : plat::testing::kCommaListLines) {
    // Here the commas separate items instead of standing inside a number, so the same name must
    // come out as from the unedited file.
    EXPECT_EQ(collect(replaced(agx, from, to), "CDF"), 0) << to << ": " << lastText();
    EXPECT_EQ(names(), std::vector<std::string>{in("SKIN.CDF")}) << to;
  }
  for (const plat::testing::RouteLineCase& c : plat::testing::kRouteLineCases) {
    const int status = collect(replaced(agx, "ROUTE: Dermal", c.line), "CDF");
    // An empty named marks a line that is accepted; there is no message to compare, so the case
    // ends here.
    if (*c.named == 0) {
      EXPECT_EQ(status, 0) << c.line << ": " << lastText();
      continue;
    }
    EXPECT_EQ(status, 1) << c.line;
    EXPECT_EQ(lastText(), "File " + p + ": ROUTE keyword missing or out of place (" + c.place() + ").");
  }
  EXPECT_EQ(collect(plat::testing::SwappedRouteBlocksAgx(), "CDF"), 1);
  EXPECT_EQ(lastText(), "File " + p + ": ROUTE keyword missing or out of place (line 32 names the Oral route where "
                        "the Inhalation route is due).");
}

// A residue row out of place after two lines run together that read right ("30,2"): named as
// it is, at its own line, as every AGX reader names it.
TEST_F(AgxCollect, ARowOutOfPlaceAfterLinesRunTogetherIsNamedAsItIs) {
  const std::string p = in("scen.agx");
  dir.write("c.scn", crlf({"CONTACTSUBSET", "3,6,\"skin.cdf\",\"d\",\"g\",\"s\",0"}));
  dir.write("r.srs", crlf({"RESIDUESUBSET"}));
  // The fault lies after a join that reads right, so the message must speak of the row and not
  // blame the joined lines before it.
  for (const plat::testing::FaultAfterLinesRunTogether& c : plat::testing::kRowCodeAfterLinesRunTogether) {
    EXPECT_EQ(collect(c.text(), "CDF"), 1) << c.what;
    ASSERT_EQ(ui.messages().size(), 1u) << c.what;
    EXPECT_EQ(lastText(), "In file " + p + " at ASSIGN." + std::to_string(c.scenario) +
                              " the row of residue values is not ititiated properly (line " + std::to_string(c.line) +
                              ").")
        << c.what;
  }
}

// Every two lines of numbers of the generated LAWN.AGX run together with commas: the names of
// either kind are those of the file as generated, without a word.
TEST_F(AgxCollect, EveryTwoLinesOfTheSampleScenarioRunTogetherGiveItsNames) {
  const plat::testing::GeneratedLawn lawn;
  const std::vector<plat::testing::LinesRunTogether> joined = plat::testing::EveryTwoLinesRunTogether(lawn.text);
  // Guards against a small or empty set of variants, with which the loop below would pass while
  // testing next to nothing.
  ASSERT_GT(joined.size(), 40u);
  for (const char* kind : {"RDF", "CDF"}) {
    // Serves the sound file and the joined ones alike, so both lists come from the same path; kind
    // is captured by reference and follows the outer loop.
    const auto namesOf = [&](const std::string& text) {
      EXPECT_EQ(collectAs(lawn.folder, "JOINED.AGX", text, kind), 0) << kind << ": " << lastText();
      return names();
    };
    // The list of the unedited file is the yardstick. It must hold at least one name, or else two
    // empty lists would count as equal.
    const std::vector<std::string> sound = namesOf(lawn.text);
    ASSERT_FALSE(sound.empty()) << kind;
    for (const plat::testing::LinesRunTogether& j : joined) EXPECT_EQ(namesOf(j.text), sound) << kind << " line " << j.line;
  }
}

// Every line of the generated LAWN.AGX that holds one number alone, written with a decimal
// comma: refused naming its line and the number, for either kind of distribution file.
TEST_F(AgxCollect, EveryOneNumberLineOfTheSampleScenarioWithADecimalCommaIsNamed) {
  const plat::testing::GeneratedLawn lawn;
  const std::vector<plat::testing::DecimalCommaLine> lines = plat::testing::OneNumberLinesWithADecimalComma(lawn.text);
  // The exact count pins the set: a change in the generated file or in the search for such lines
  // shows here, before the loop tests fewer lines unnoticed.
  ASSERT_EQ(lines.size(), 25u);
  for (const char* kind : {"RDF", "CDF"}) {
    for (const plat::testing::DecimalCommaLine& d : lines) {
      EXPECT_EQ(collectAs(lawn.folder, "DAMAGED.AGX", d.text, kind), 1) << kind << ": " << d.number << " on line "
                                                                          << d.line;
      // Stops the test on a wrong count, because the next check reads the last message and needs
      // it to be the one of this variant.
      ASSERT_EQ(ui.messages().size(), 1u) << kind << ": " << d.number << " on line " << d.line;
      EXPECT_EQ(lastText(), "Can't read file " + lawn.folder + "DAMAGED.AGX: " + d.place() + ".") << kind;
    }
  }
}

// Lines of numbers of the generated LAWN.AGX run together that read right, followed by a
// fault on a later line (the dermal contact set's period line and first population line as
// "1,52,1,8", the next population code made 99); and lines holding one item too many (the PA
// schedule model line, whose extra item is read as the schedule count; the last hand-to-mouth
// line, whose extra item the closing lines would take): each refused naming the fault that is
// there, its line and item.
TEST_F(AgxCollect, TheFaultThatIsThereIsNamed) {
  const plat::testing::GeneratedLawn lawn;
  const std::string p = lawn.folder + "DAMAGED.AGX";
  const std::string lines = " 1  52 \r\n 1  8 \r\n 2  8 \r\n";
  // The search starts at the dermal block so that the same three lines in an earlier block are not
  // taken. If that block is missing, find() starts from npos and gives npos, which the assertion
  // catches.
  const std::size_t at = lawn.text.find(lines, lawn.text.find("ROUTE: Dermal"));
  ASSERT_NE(at, std::string::npos);
  std::string apart = lawn.text;
  // Makes the second population code 99 while the lines stay apart. The message for this file is
  // the measure for the joined one.
  apart.replace(at, lines.size(), " 1  52 \r\n 1  8 \r\n 99  8 \r\n");
  std::string together = apart;
  // Joins the period line and the first population line in the copy that already holds the 99. The
  // joined line reads right, so the fault to be named is still the 99.
  together.replace(at, 18, "1,52,1,8\r\n");
  EXPECT_EQ(collectAs(lawn.folder, "DAMAGED.AGX", apart, "CDF"), 1);
  const std::string named = lastText();
  EXPECT_EQ(named, "In file " + p + " at ASSIGN. the population code for contact weeks is incorrect (line 69).");
  EXPECT_EQ(collectAs(lawn.folder, "DAMAGED.AGX", together, "CDF"), 1);
  EXPECT_EQ(lastText(), plat::testing::WithLinesRunTogether(named, 67, 2));

  std::string model = lawn.text;
  model.replace(model.find(" 2  1  0 \r\n", model.find("PA\r\n")), 11, " 2  1  0  0 \r\n");
  EXPECT_EQ(collectAs(lawn.folder, "DAMAGED.AGX", model, "CDF"), 1);
  EXPECT_EQ(lastText(), "File " + p + ": code DAYS is missing or out of place (line 22; item 4 of line 21, read as "
                                      "the PA schedule count, gives 0 schedules).");
  std::string last = lawn.text;
  // rfind() takes the last such line, as the same numbers may stand earlier. The extra 0 shows
  // only against the number of items the line itself may hold, and it is refused for both kinds.
  last.replace(last.rfind(" 6  0  0 \r\n"), 11, " 6  0  0  0 \r\n");
  for (const char* kind : {"RDF", "CDF"}) {
    EXPECT_EQ(collectAs(lawn.folder, "DAMAGED.AGX", last, kind), 1) << kind;
    EXPECT_EQ(lastText(), "Can't read file " + p + ": line 105, route 2, ORAL: more items than the layout gives the "
                                                   "hand-to-mouth line (6  0  0  0).")
        << kind;
  }
}

TEST_F(AgxCollect, AMissingFileOrLibrary) {
  // Calls collectDocFiles() directly, because collect() would write the file first.
  s.SourceFileName = "none.agx";
  s.FileTypeCode = kRdfInAgx;
  EXPECT_EQ(collectDocFiles(s, ui), 1);
  EXPECT_EQ(lastText(), "Can't find file " + in("none.agx"));
  EXPECT_EQ(lastTitle(), "Warning");

  // The second contact library is empty and the first is missing: the single message is about the
  // missing one, where the walk ends.
  dir.write("C2.SCN", "");
  std::string text = current();
  // The 8 characters are C1.MCN with its two quotes, so the name stays quoted.
  text.replace(text.find("\"C1.MCN\""), 8, "\"GONE.MCN\"");
  EXPECT_EQ(collect(text, "CDF"), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(lastText(), "Can't find Contact Library file = " + in("GONE.MCN") + " in this AGX file.  ");
  // A missing library is reported under the program's name, a missing scenario file under
  // "Warning".
  EXPECT_EQ(lastTitle(), "Scriber10");
}

TEST(GatherName, TheKindIsTheLastThreeCharacters) {
  struct Case {
    const char* name;
    const char* kind;
    bool taken;
  };
  // The point plays no part: ARDF is taken. Letter case does not count but a blank at the end
  // does, and a name shorter than three characters is passed over without failing.
  const Case cases[] = {{"A.RDF", "RDF", true},      {"ARDF", "RDF", true},  {"a.rdf", "RDF", true},
                        {"A.RDF.BAK", "RDF", false}, {"A.RDF ", "RDF", false}, {"A.CDF", "RDF", false},
                        {"A.CDF", "CDF", true},      {"DF", "RDF", false}};
  for (const Case& c : cases) {
    ScriberState s;
    s.DistributionKind = c.kind;
    // The result is true also for a name that is passed over or already listed; false means a full
    // list. A caller must not read true as "added".
    EXPECT_TRUE(gatherName(s, c.name));
    EXPECT_EQ(s.DocFileCount, c.taken ? 1 : 0) << c.name;
    if (c.taken) {
      EXPECT_TRUE(gatherName(s, c.name));
      EXPECT_EQ(s.DocFileCount, 1) << c.name << " twice";
    }
  }
  ScriberState full;
  full.DistributionKind = "RDF";
  // Fills the list with different names, as repeats would not use up room. The next new name is
  // refused and the count stays at kMaxCollectedNames.
  for (int i = 1; i <= kMaxCollectedNames; ++i) ASSERT_TRUE(gatherName(full, std::to_string(i) + ".RDF"));
  EXPECT_FALSE(gatherName(full, "ONE MORE.RDF"));
  EXPECT_EQ(full.DocFileCount, kMaxCollectedNames);
}

// Tests the reading of one library with no scenario around it. scen.agx is not written here: its
// path serves for the folder in which the library is looked for, which is why the gathered name
// lies in LIBS.
class LibraryCollect : public ::testing::Test {
 protected:
  LibraryCollect() { s.DistributionKind = "CDF", s.FileTypeCode = kCdfInAgx; }
  // contact sets the type code and the kind together, so a library text can be read in a run for
  // either kind.
  int read(const std::string& contents, bool contact = true) {
    dir.write("LIBS/lib.mcn", contents);
    s.FileTypeCode = contact ? kCdfInAgx : kRdfInAgx;
    s.DistributionKind = contact ? "CDF" : "RDF";
    name = "lib.mcn";
    ui.clearCalls();
    return ReadLibraryDistributionFiles(dir.path() + "/LIBS/scen.agx", name, s, ui);
  }
  plat::testing::TempFolder dir;
  ScriberState s;
  plat::ScriptedUi ui;
  std::string name;
};

TEST_F(LibraryCollect, RecordsTypesAndKeywords) {
  const std::string invalid =
      "Contact  file " + dir.path() + "/LIBS/lib.mcn has invalid records.  Open this file in the Library Manager to "
      "further diagnose this problem.";
  struct Case {
    const char* name;
    std::string contents;
    int status;
    int names;
    bool refused;
  };
  // The refused cases gather nothing, even where a name was read before the fault: the record that
  // ends early already holds dermal.cdf. A keyword with a blank or quotes is no refusal, but gives
  // status 0, no names and no message. Record number -3 passes and 1001 does not; types 15 and 16
  // pass and 17 does not. The records of a START library are shorter and end after "d".
  const Case cases[] = {
      {"a type-6 contact file", crlf({"CONTACTMASTER", "1,6,\"dermal.cdf\",\"d\",\"g\",\"s\",0"}), 0, 1, false},
      {"an RDF file in a contact library", crlf({"CONTACTMASTER", "1,6,\"x.rdf\",\"d\",\"g\",\"s\",0"}), 0, 0, false},
      {"record -3", crlf({"CONTACTMASTER", "-3,6,\"dermal.cdf\",\"d\",\"g\",\"s\",0"}), 0, 1, false},
      {"record 1001", crlf({"CONTACTMASTER", "1001,6,\"dermal.cdf\",\"d\",\"g\",\"s\",0"}), 1, 0, true},
      {"type 17", crlf({"CONTACTMASTER", "1,17,1,\"d\",\"g\",\"s\",0"}), 1, 0, true},
      {"types 15 and 16", crlf({"CONTACTMASTER", "1,15,1,2,\"d\",\"g\",\"s\",0", "2,16,1,2,\"d\",\"g\",\"s\",0",
                                "3,6,\"dermal.cdf\",\"d\",\"g\",\"s\",0"}),
       0, 1, false},
      {"a START library", crlf({"START", "1,6,\"dermal.cdf\",\"d\"", "2,7,3,\"d\"", "3,6,\"two.cdf\",\"d\""}), 0, 2,
       false},
      {"a keyword with a blank", crlf({" CONTACTMASTER", "1,6,\"dermal.cdf\",\"d\",\"g\",\"s\",0"}), 0, 0, false},
      {"a quoted keyword", crlf({"\"CONTACTMASTER\"", "1,6,\"dermal.cdf\",\"d\",\"g\",\"s\",0"}), 0, 0, false},
      {"ended inside a record", crlf({"CONTACTMASTER", "1,6,\"dermal.cdf\",\"d\""}), 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reader adds to the list it finds, so each case starts from an empty one: the placeholder
    // at entry 0 and a count of 0.
    s.DocFileList = {""};
    s.DocFileCount = 0;
    EXPECT_EQ(read(c.contents), c.status);
    EXPECT_EQ(s.DocFileCount, c.names);
    if (c.names > 0) {
      EXPECT_EQ(s.DocFileList[1], dir.path() + "/LIBS/DERMAL.CDF");
    }
    if (c.refused) {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.lastMessage()->text, invalid);
      EXPECT_EQ(ui.lastMessage()->title, "Reading Library File");
      EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Information);
    } else {
      EXPECT_TRUE(ui.messages().empty()) << ui.lastMessage()->text;
    }
  }
  // A residue library is not walked for contact files, nor a contact library for RDF files.
  s.DocFileCount = 0;
  // The keyword decides here: a sound contact record gives nothing under RESIDUEMASTER when
  // contact files are wanted.
  EXPECT_EQ(read(crlf({"RESIDUEMASTER", "1,6,\"dermal.cdf\",\"d\",\"g\",\"s\",0"})), 0);
  EXPECT_EQ(s.DocFileCount, 0);
  // The reverse, with contact false: a.rdf has the wanted ending, but the keyword is that of a
  // contact library.
  EXPECT_EQ(read(crlf({"CONTACTMASTER", "1,6,\"a.rdf\",\"d\",\"g\",\"s\",0"}), false), 0);
  EXPECT_EQ(s.DocFileCount, 0);
}

// Generate Report on an AGX file: the gathered files are documented one after the other.
class AgxReport : public testing::ScriberRun {};

TEST_F(AgxReport, DocumentsTheGatheredFiles) {
  // The contact libraries hold no records; the two residue libraries give one file each, b.rdf on
  // the first route and a.rdf on the second.
  dir.write("C1.MCN", crlf({"CONTACTMASTER"}));
  dir.write("C2.SCN", crlf({"CONTACTSUBSET"}));
  dir.write("R1.MRS", crlf({"RESIDUEMASTER", "1,6,\"b.rdf\",\"d\",\"g\",\"s\",0"}));
  dir.write("R2.SRS", crlf({"RESIDUESUBSET", "1,6,\"a.rdf\",\"d\",\"g\",\"s\",0"}));
  // Written under the upper-case names that the collection puts in the list, so they are found on
  // a disk that tells case apart.
  dir.write("B.RDF", crlf({"' field trial", "'", "'", "'", "0.5", "1.5"}));
  dir.write("A.RDF", crlf({"' monitoring", "'", "'", "'", "2", "3", "4"}));
  dir.write("scen.agx", current());
  s.SourceFileName = "scen.agx";
  s.FileTypeCode = kRdfInAgx;
  s.DistributionKind = "RDF";
  // The collection has to come first: it fills the list that DocumentDistributionFiles() works
  // through.
  ASSERT_EQ(collectDocFiles(s, ui), 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  ASSERT_EQ(s.DocFileCount, 2);
  const auto r = DocumentDistributionFiles(s, RunMode::Report, ui, progress);
  EXPECT_EQ(r.status, 0);
  const std::string text = report();
  const auto b = text.find("B.RDF"), a = text.find("A.RDF");
  // Both names must be found before their positions are compared, as npos would make the order
  // check meaningless.
  ASSERT_NE(b, std::string::npos) << text;
  ASSERT_NE(a, std::string::npos) << text;
  // B before A is the order of gathering, not of the alphabet, so the report has not sorted the
  // list.
  EXPECT_LT(b, a);
  EXPECT_NE(text.find("field trial"), std::string::npos) << text;
  EXPECT_NE(text.find("monitoring"), std::string::npos) << text;
}

}  // namespace
}  // namespace scriber10
