// Start-up of the chronic program: support list, set-up file, reference tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "longrun40/core/support.h"
#include "longrun40/tests/fixture.h"
#include "platform/core/paths.h"
#include "testing/support_list_forms.h"
#include "testing/text_edits.h"

namespace longrun40 {
namespace {

using test::TempDir;
using test::TinySuite;

// Loads the chronic program's state from a small generated suite in a temporary folder and checks
// what arrives or which message ends the start. LoadChronicState needs the program folder set on
// the state beforehand; it then fills the state from the support list, the reference tables and
// the set-up file, or returns false after one message. Other tests damage a file between writing
// the suite and loading it, and compare the message or the surviving values. The folder search,
// the food-form description and the help boxes are driven separately, with answers queued in the
// scripted UI before the call.
TEST(ChronicStartUp, ReadsBothSurveyKinds) {
  // The survey type decides most of what follows: 0 brings 33 subpopulations and an extra support
  // file, 2 brings 24 and none.
  for (int type : {0, 2}) {
    SCOPED_TRACE(type);
    TempDir dir;
    ChronicState s;
    plat::ScriptedUi ui;
    ASSERT_TRUE(test::LoadTiny(TinySuite::Default(type), dir, s, ui));
    EXPECT_TRUE(ui.calls().empty());
    EXPECT_EQ(s.ProgramVersion, "4.01");
    EXPECT_EQ(s.ConsumptionDatabase, type);
    EXPECT_EQ(s.CommodityCount, 5);
    EXPECT_EQ(s.FoodFormCount, 5);
    EXPECT_EQ(s.SurveyDataFilesB[2], "b2.dat");
    EXPECT_EQ(s.ExtraSupportFileName, type == 0 ? "extra.dat" : "");
    EXPECT_EQ(s.SubpopulationCount, type == 0 ? 33 : 24);
    EXPECT_EQ(s.SubpopulationLabels[s.SubpopulationCount], "Population " + std::to_string(s.SubpopulationCount));
    // The PAD populations run from the first one to the last subpopulation, so the count follows
    // from the two: 33 - 14 + 1 = 20 for type 0 and 24 - 6 + 1 = 19 for type 2.
    EXPECT_EQ(s.PadFirstPopulation, type == 0 ? 14 : 6);
    EXPECT_EQ(s.PadPopulationCount, type == 0 ? 20 : 19);
    // One slot more than there are subpopulations, because the tables are indexed from 1.
    EXPECT_EQ(s.PadValues.size(), static_cast<std::size_t>(s.SubpopulationCount + 1));
    if (type == 0) {
      ASSERT_EQ(s.DisplayOrder.size(), 34u);
      // For type 0 the display order departs from the population numbers, as entries 14 and 22
      // show, while type 2 keeps each population at its own number.
      EXPECT_EQ(s.DisplayOrder[14], 25);
      EXPECT_EQ(s.DisplayOrder[22], 16);
      EXPECT_EQ(s.DisplayOrder[33], 33);
      EXPECT_EQ(s.Caption, "Drev-VEZE Chronic Analysis for CSFII 1994-96, 1998 (ver. 4.01, VEZE) ");
    } else {
      for (int p = 1; p <= 24; ++p) EXPECT_EQ(s.DisplayOrder[p], p);
      EXPECT_EQ(s.Caption, "Drev-VEZE Chronic Analysis NHANES 2005-2010 2-day analysis (ver. 4.01, 05-10-c) ");
    }
    // Reference tables by the index each master record carries (60- or 62-byte records).
    EXPECT_EQ(s.ComCropGroupCode[2], "1A");
    // A commodity's food forms are a run of records given by first and count. Commodity 2 has
    // records 1 to 3, so commodity 4 starts at record 4.
    EXPECT_EQ(s.ComFFCount[2], 3);
    EXPECT_EQ(s.ComFFFirst[2], 1);
    EXPECT_EQ(s.ComFFFirst[4], 4);
    EXPECT_EQ(s.FFCode[5], 302);
    EXPECT_EQ(s.CropGroupCount, 4);
    // Entry 0 stands for all groups together; real groups are found from 1 on.
    EXPECT_EQ(s.CropGroupName[0], "All crop groups");
    EXPECT_EQ(s.CropGroupName[2], "1A) Root vegetables");
    EXPECT_EQ(s.CropGroupFlag[2], 0);
    EXPECT_EQ(s.FFDigit1Text.size(), 10u);  // always ten slots
    // The second digit has texts for 0 to 2 only, which is the range the message about a wrong
    // digit names further down.
    EXPECT_EQ(s.FFDigit2Text.size(), 3u);
    // Set-up items: the empty reserved line 6 keeps its place.
    EXPECT_EQ(s.ResidueFolder, dir.path() + "/res/");
    EXPECT_EQ(s.SetupLinesPerPage, 60);
    EXPECT_EQ(s.SetupCompanyName, "Test Company");
    EXPECT_EQ(s.SetupLine6, "");
    EXPECT_EQ(s.SetupPageBreaks, "Y");
  }
}

// The number is taken from behind the equals sign, or from the start of the line when there is
// none. Halves round to the even neighbour, so 7.5 gives 8 and 6.5 gives 6. Text without a number
// and an empty right side both give 0.
TEST(ChronicStartUp, EqualsLines) {
  struct Case { const char* line; int value; } cases[] = {
      {"Database type = 24", 24}, {"x= 7.5", 8}, {"x= 6.5", 6}, {"24 without equals", 24}, {"abc", 0}, {"x=", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    TinySuite suite = TinySuite::Default(2);
    suite.write(dir.path());
    std::string text = dir.read("DrevSupport.txt");
    auto start = text.find("Database type = 2");
    // 17 is the length of "Database type = 2", so the line's ending and the lines after it keep
    // their place whatever the length of the new text.
    text.replace(start, 17, c.line);
    dir.write("DrevSupport.txt", text);
    ChronicState s;
    s.ProgramFolder = dir.path();
    plat::ScriptedUi ui;
    // Reads the support list alone. The unusual type values would otherwise need reference tables
    // to go with them.
    ReadChronicSupportFile(s, ui);
    EXPECT_EQ(s.ConsumptionDatabase, c.value);
  }
}

struct StartMessage {
  const char* name;
  // Damages one written suite; it runs before the load.
  std::function<void(TempDir&)> spoil;
  const char* title;
  plat::Icon icon;
  // A function rather than a fixed string, because some messages hold the temporary folder's path
  // or a line number worked out from the damaged file.
  std::function<std::string(const TempDir&)> text;
};

// Each row spoils a sound type 2 suite in one way and expects the load to fail with a single
// message. The type matters to the rows: it makes SetupDREVNH.txt the set-up file and gives the
// commodity master records 62 bytes.
TEST(ChronicStartUp, FatalMessagesEndTheProgram) {
  const StartMessage cases[] = {
      {"no support list", [](TempDir& d) { std::filesystem::remove(d.file("DrevSupport.txt")); },
       "Starting DREV-VEZE", plat::Icon::Information,
       [](const TempDir&) {
         return std::string(
             "File DrevSupport.txt is not located in the current directory, can't proceed without this file.");
       }},
      {"support files 2 and 5 missing",
       [](TempDir& d) {
         // Two files are removed to show that missing files are gathered into one message, rather
         // than the first one ending the check.
         std::filesystem::remove(d.file("commod.dat"));
         std::filesystem::remove(d.file("meancom.dat"));
       },
       "Fatal error!", plat::Icon::Critical,
       [](const TempDir&) {
         return std::string(
             "The following support file(s) are missing from the DREV directory:  commod.dat meancom.dat.   Can't "
             "continue.");
       }},
      {"no set-up file", [](TempDir& d) { std::filesystem::remove(d.file("SetupDREVNH.txt")); },
       "Missing Set Up File", plat::Icon::Information,
       [](const TempDir&) {
         return std::string(
             "Can't find file SetupDREVNH.txtin DREVVEZE folder. Run DREVVEZE and use File|Setup feature to create "
             "this file.");
       }},
      // Saved as UTF-16 ("Unicode"): refused at start-up, naming the file, instead of read as
      // a company name holding NUL bytes and 0 lines a page.
      {"a set-up file saved as UTF-16",
       [](TempDir& d) { d.write("SetupDREVNH.txt", plat::testing::asUtf16(d.read("SetupDREVNH.txt"))); },
       "Set Up File", plat::Icon::Information,
       [](const TempDir& d) {
         // Messages about the set-up file give its full path, while those about the support list
         // give the bare file name.
         return "File " + d.file("SetupDREVNH.txt") +
                " is saved as UTF-16 (Unicode) text, not as plain text (ANSI). Run DREVVEZE and use File|Setup "
                "feature to save this file again.   Can't continue.";
       }},
      {"a support list saved as UTF-16",
       [](TempDir& d) { d.write("DrevSupport.txt", plat::testing::asUtf16(d.read("DrevSupport.txt"), true)); },
       "Fatal error!", plat::Icon::Critical,
       [](const TempDir&) {
         return std::string(
             "Support file DrevSupport.txt is saved as UTF-16 (Unicode) text, not as plain text (ANSI).   Can't "
             "continue.");
       }},
      // The same without the byte order mark, and NUL bytes of another kind: never read as a
      // list that "names 0 subpopulations", or as a residue folder of NUL-interleaved bytes.
      {"a support list saved as UTF-16 without its mark",
       [](TempDir& d) { d.write("DrevSupport.txt", plat::testing::asUtf16WithoutMark(d.read("DrevSupport.txt"))); },
       "Fatal error!", plat::Icon::Critical,
       [](const TempDir&) {
         return std::string(
             "Support file DrevSupport.txt is saved as UTF-16 (Unicode) text, not as plain text (ANSI).   Can't "
             "continue.");
       }},
      {"a support list holding a NUL byte",
       [](TempDir& d) {
         std::string t = d.read("DrevSupport.txt");
         // The NUL goes directly before the word, so it stands on the line of the subpopulation
         // count and not in a name.
         d.write("DrevSupport.txt", t.insert(t.find("Subpopulations"), 1, '\0'));
       },
       "Fatal error!", plat::Icon::Critical,
       [](const TempDir& d) {
         const std::string t = d.read("DrevSupport.txt");
         // The line number is the count of line feeds before the NUL, plus one.
         const auto line = std::count(t.begin(), t.begin() + static_cast<long>(t.find('\0')), '\n') + 1;
         return "Support file DrevSupport.txt holds NUL bytes (the first on line " + std::to_string(line) +
                "), not plain text (ANSI).   Can't continue.";
       }},
      {"a set-up file saved as UTF-16 big-endian without its mark",
       [](TempDir& d) {
         d.write("SetupDREVNH.txt", plat::testing::asUtf16WithoutMark(d.read("SetupDREVNH.txt"), true));
       },
       "Set Up File", plat::Icon::Information,
       [](const TempDir& d) {
         return "File " + d.file("SetupDREVNH.txt") +
                " is saved as UTF-16 (Unicode) text, not as plain text (ANSI). Run DREVVEZE and use File|Setup "
                "feature to save this file again.   Can't continue.";
       }},
      // Population 12's name without its quotes, holding a comma: it would read as two names,
      // and every later exposure would be printed under the previous population's name.
      {"a population name with a comma, without quotes",
       [](TempDir& d) {
         std::string t = d.read("DrevSupport.txt");
         // 15 is the length of "Population 12" with both its quotes. They must go too, since
         // within quotes the comma would be part of the name.
         d.write("DrevSupport.txt", t.replace(t.find("\"Population 12\""), 15, "Females 13-19, not preg or nursing"));
       },
       "Fatal error!", plat::Icon::Critical,
       [](const TempDir& d) {
         const std::string t = d.read("DrevSupport.txt");
         const std::size_t at = t.find("Females 13-19");
         // The message quotes the whole offending line, which runs from behind the previous line
         // feed up to the carriage return.
         const std::size_t start = t.rfind('\n', at) + 1;
         const auto line = std::count(t.begin(), t.begin() + static_cast<long>(at), '\n') + 1;
         return "Support file DrevSupport.txt holds more than one item on line " + std::to_string(line) + " (" +
                t.substr(start, t.find('\r', at) - start) +
                "), where population name 12 of 24 belongs: a name without double quotes stands alone on its line; "
                "names in double quotes may share a line, a comma between two of them, and hold no double quote.   "
                "Can't continue.";
       }},
      {"a digit outside its list",
       [](TempDir& d) {
         std::string t = d.read("cropgrp.txt");
         // Searching with the text "Fresh" picks the row by its content, but only the three
         // characters " 1 " are replaced, so the rest of the row stays valid.
         t.replace(t.find(" 1 ,\"Fresh\""), 3, " 7 ");
         d.write("cropgrp.txt", t);
       },
       "Fatal error!", plat::Icon::Critical,
       [](const TempDir&) {
         return std::string("Support file cropgrp.txt lists the digit 7 outside 0 to 2 (line 7).   Can't continue.");
       }},
      {"more subpopulations than columns",
       [](TempDir& d) {
         std::string t = d.read("DrevSupport.txt");
         // The list holds only 24 names, yet the expected message speaks of the columns: the count
         // is judged before a missing 25th name could be reported.
         t.replace(t.find("Subpopulations = 24"), 19, "Subpopulations = 25");
         d.write("DrevSupport.txt", t);
       },
       "Fatal error!", plat::Icon::Critical,
       [](const TempDir&) {
         return std::string(
             "Support file DrevSupport.txt names 25 subpopulations; the mean consumption records hold 1 to 24.   "
             "Can't continue.");
       }},
      {"a master index outside the table",
       [](TempDir& d) {
         std::string t = d.read("commod.dat");
         // Records are counted from 1 in the message and from 0 in the offset: byte 62 * 2 = 124
         // opens record 3, and a record opens with its commodity index.
         t[62 * 2] = 9;  // record 3 carries index 9
         d.write("commod.dat", t);
       },
       "Fatal error!", plat::Icon::Critical,
       [](const TempDir&) {
         return std::string(
             "Support file commod.dat record 3 carries the commodity index 9 outside 1 to 5.   Can't continue.");
       }},
      // A residue file's food-form line is matched by its commodity and code: a food-form record
      // of two commodities, or a code twice among a commodity's records, would match it wrongly.
      {"a food-form record claimed by two commodities",
       [](TempDir& d) {
         std::string t = d.read("commod.dat");
         // Byte 60 of a master record holds its first food-form record. Record 4 begins at 62 * 3
         // = 186, so this is byte 246. Carrot owns records 1 to 3, and a start at 3 makes record 3
         // belong to both.
         t[62 * 3 + 60] = 3;  // Pepper's food forms start at Carrot's third
         d.write("commod.dat", t);
       },
       "Fatal error!", plat::Icon::Critical,
       [](const TempDir&) {
         return std::string(
             "Records 2 and 4 of the commodity master file commod.dat both give food-form combination 3: a "
             "combination belongs to one commodity. Restore the shipped commodity master file.   Can't continue.");
       }},
      {"a food-form code twice among a commodity's records",
       [](TempDir& d) {
         std::string t = d.read("foodform.dat");
         // A food-form record takes 6 bytes and opens with its two-byte code. Copying bytes 0 and
         // 1 to offset 6 gives record 2 the code of record 1.
         t.replace(6, 2, t.substr(0, 2));  // record 2 gives Carrot's code 101 again
         d.write("foodform.dat", t);
       },
       "Fatal error!", plat::Icon::Critical,
       [](const TempDir&) {
         return std::string(
             "Records 1 and 2 of the food-form file foodform.dat both give food-form code 101 to the commodity of "
             "record 2 of the commodity master file commod.dat: a food form stands once among its commodity's food "
             "forms (a residue file names it by its code), and the second would never take a residue. Restore the "
             "shipped food-form file.   Can't continue.");
       }},
      {"a short food-form file",
       [](TempDir& d) { d.write("foodform.dat", d.read("foodform.dat").substr(0, 12)); }, "Fatal error!",
       plat::Icon::Critical,
       [](const TempDir&) {
         // The file was cut to 12 bytes, which at 6 bytes a record leaves 2 of the 5 records.
         return std::string(
             "Support file foodform.dat holds 2 records, fewer than the 5 of the support list.   Can't continue.");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TinySuite::Default(2).write(dir.path());
    // The damage must come after the suite is written, which would replace it, and before the
    // load.
    c.spoil(dir);
    ChronicState s;
    s.ProgramFolder = dir.path();
    plat::ScriptedUi ui;
    EXPECT_FALSE(LoadChronicState(s, ui));
    auto messages = ui.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, c.title);
    EXPECT_EQ(messages[0].icon, c.icon);
    // The expected text is built now, from the folder as the row left it, so line numbers and
    // quoted lines match the damaged file.
    EXPECT_EQ(messages[0].text, c.text(dir));
  }
}

// What stands after the last population name (an end-of-file mark older editors leave, a
// note) is not read: the program starts with the list's names.
TEST(ChronicStartUp, ReadsThePopulationNamesAndNothingAfterThem) {
  for (const std::string& tail : plat::testing::afterTheLastPopulationName()) {
    SCOPED_TRACE(tail);
    TempDir dir;
    TinySuite::Default(2).write(dir.path());
    // The tail is appended directly behind the list's last byte, with nothing added between them.
    dir.write("DrevSupport.txt", dir.read("DrevSupport.txt") + tail);
    ChronicState s;
    s.ProgramFolder = dir.path();
    plat::ScriptedUi ui;
    // Prints the message that ended the start, if there was one, so a failure names its cause.
    ASSERT_TRUE(LoadChronicState(s, ui)) << (ui.lastMessage() ? ui.lastMessage()->text : "");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(s.SubpopulationCount, 24);
    EXPECT_EQ(s.SubpopulationLabels[24], "Population 24");
  }
}

// The population names four a line in double quotes start the program with the same names
// as one a line; a list cut inside its last name, a line holding only an end-of-file mark
// among the names and the other damaged name lines end the start-up naming their line.
TEST(ChronicStartUp, SupportListNamesAreItems) {
  TempDir dir;
  TinySuite::Default(2).write(dir.path());
  // The helper is given the list's path and a callback that starts the program. The callback
  // builds a new state and UI on every call, so one form of the list cannot affect the next.
  plat::testing::ExpectSupportListForms(dir.file("DrevSupport.txt"), [&] {
    ChronicState s;
    s.ProgramFolder = dir.path();
    plat::ScriptedUi ui;
    plat::testing::SupportListStart r;
    r.started = LoadChronicState(s, ui);
    // Sets the optional list even when no names were read, so an empty result differs from one
    // that was not given.
    r.names.emplace();
    // Names begin at slot 1, so slot 0 is left out. The size test guards begin() + 1, which is not
    // valid on an empty vector when the start ended before any names were read.
    if (s.SubpopulationNames.size() > 1) r.names->assign(s.SubpopulationNames.begin() + 1, s.SubpopulationNames.end());
    for (const plat::UiCall& m : ui.messages()) r.messages.push_back(m.text);
    return r;
  });
}

// Two master records of one index: the later one's values stand (its food forms belong to
// that commodity alone, so no food-form record is claimed twice).
TEST(ChronicStartUp, TheLaterOfTwoRecordsOfOneIndexStands) {
  TempDir dir;
  TinySuite::Default(2).write(dir.path());
  std::string t = dir.read("commod.dat");
  // Byte 62 * 3 = 186 opens record 4, so its index changes from 4 to 2.
  t[62 * 3] = 2;  // record 4 (Pepper, food-form records 4 and 5) carries Carrot's index
  dir.write("commod.dat", t);
  ChronicState s;
  s.ProgramFolder = dir.path();
  plat::ScriptedUi ui;
  ASSERT_TRUE(LoadChronicState(s, ui)) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_TRUE(ui.messages().empty());
  // Carrot's own first record 1 and count 3 are replaced together by Pepper's 4 and 2. No record
  // carries index 4 any more, so that commodity is left with no food forms.
  EXPECT_EQ(s.ComFFFirst[2], 4);
  EXPECT_EQ(s.ComFFCount[2], 2);
  EXPECT_EQ(s.ComFFCount[4], 0);
}

TEST(ChronicStartUp, FolderQuestionLoop) {
  TempDir dir;
  TinySuite::Default(2).write(dir.path());
  TempDir empty;
  // The current folder belongs to the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  const std::string before = plat::currentFolder();
  // An empty current folder is what makes the search ask: the support list is not there.
  ASSERT_TRUE(plat::setCurrentFolder(empty.path()));

  plat::ScriptedUi ui;
  // The answers are used in the order given. A relative path and a folder that does not exist each
  // bring a message and then the question again; the third answer ends the loop.
  ui.answerInput("relative/folder");
  ui.answerMessage(plat::Answer::OK);
  ui.answerInput(empty.path() + "/missing");
  ui.answerMessage(plat::Answer::OK);
  ui.answerInput(dir.path());
  EXPECT_TRUE(FindProgramFolder(ui));
  // The search leaves the program in the folder that was found. The path is made canonical because
  // the temporary folder may be reached through a symbolic link.
  EXPECT_EQ(plat::currentFolder(), std::filesystem::canonical(dir.path()).string());
  const auto& calls = ui.calls();
  // Three questions and two messages take turns, so the messages are calls 1 and 3.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, plat::UiCall::Kind::Input);
  EXPECT_EQ(calls[0].inputSpec.prompt,
            "Can't find file DrevSupport.txt in default directory. Enter directory location of DREVVEZE or press "
            "cancel to end.");
  EXPECT_EQ(calls[0].inputSpec.title, "Directory problem");
  EXPECT_TRUE(calls[0].inputSpec.path);  // typed as the file system's bytes
  EXPECT_EQ(calls[1].text, "Please include drive with DREV directory path (e.g., d:\\DREV)");
  EXPECT_EQ(calls[1].title, "Directory path error");
  EXPECT_EQ(calls[1].icon, plat::Icon::Exclamation);
  EXPECT_EQ(calls[3].text, "Invalid directory");
  EXPECT_EQ(calls[3].title, "Error");

  // Cancel (an empty answer) ends the program without a message.
  ASSERT_TRUE(plat::setCurrentFolder(empty.path()));
  plat::ScriptedUi cancel;
  cancel.answerInput("", true);
  // The current folder had to be the empty one again for this call: the first search left it in
  // the suite folder, where the list is found without a question.
  EXPECT_FALSE(FindProgramFolder(cancel));
  EXPECT_TRUE(cancel.messages().empty());
  plat::setCurrentFolder(before);
}

// The code is padded to three digits and each digit is looked up in its own list. For 012 the 0
// gives Uncooked and the 1 gives Fresh. The texts are joined by single spaces, and a digit without
// a text leaves its place empty, hence the two spaces in the 391 row and the trailing ones
// elsewhere.
TEST(ChronicStartUp, DescribeFoodFormPadsTheCode) {
  TempDir dir;
  ChronicState s;
  plat::ScriptedUi ui;
  ASSERT_TRUE(test::LoadTiny(TinySuite::Default(2), dir, s, ui));
  struct Case { const char* code; const char* padded; const char* text; } cases[] = {
      {"5", "005", "005-Uncooked N/S "},
      {"12", "012", "012-Uncooked Fresh "},
      {"111", "111", "111-Cooked Fresh Frozen"},
      {"391", "391", "391-Dried  Frozen"},  // a digit beyond its list has no text
  };
  for (const auto& c : cases) {
    // Both strings are changed by the call: the code is replaced by its padded form.
    std::string code = c.code, text;
    DescribeFoodForm(s, code, text);
    EXPECT_EQ(code, c.padded);
    EXPECT_EQ(text, c.text);
  }
}

}  // namespace
}  // namespace longrun40

namespace longrun40 {
namespace {

// Yes leads on to the next box and No ends the help, so one No leaves one box and two Yes answers
// show all three.
TEST(ChronicHelp, AnswersDecideHowManyBoxes) {
  plat::ScriptedUi stop;
  stop.answerMessage(plat::Answer::No);
  ShowChronicHelp(stop);
  ASSERT_EQ(stop.messages().size(), 1u);
  const auto first = stop.messages()[0];
  EXPECT_EQ(first.title, "DREV-VEZE Chronic Module -- Help");
  EXPECT_EQ(first.buttons, plat::Buttons::YesNo);
  // The ending is 66 characters long: two line breaks of 2 each, 24 blanks and the 38 of the
  // question. The offset must change with the wording.
  EXPECT_EQ(first.text.substr(first.text.size() - 66),
            "\r\n\r\n" + std::string(24, ' ') + "Do you want to see more help messages?");
  EXPECT_NE(first.text.find("food/foodform. \r\n\r\nClick on 'Run Analysis-Chronic Analysis'"), std::string::npos);

  plat::ScriptedUi all;
  all.answerMessage(plat::Answer::Yes);
  all.answerMessage(plat::Answer::Yes);
  ShowChronicHelp(all);
  ASSERT_EQ(all.messages().size(), 3u);
  // The last box has nothing to follow it, so it offers just OK and needs no queued answer.
  EXPECT_EQ(all.messages()[2].buttons, plat::Buttons::OK);
  EXPECT_EQ(all.messages()[2].text.substr(all.messages()[2].text.size() - 32),
            "return to the main DREV program.");
}

}  // namespace
}  // namespace longrun40
