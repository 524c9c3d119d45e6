// The support file TolvSupport.txt: the key search with its traps, the values, the checks
// of the files it names, and a faulty file that must not end the program outside start-up.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "tolv10/core/program_state.h"
#include "tolv10/core/startup/startup.h"
#include "tolv10/core/startup/support_file.h"
#include "testing/text_edits.h"
#include "tolv10/tests/fixture.h"

namespace tolv10 {
namespace {

using plat::testing::TempFolder;
using testing::replaced;

const std::string kBase =
    "' support file of a test\r\n"
    "g_MakeCode$ = 05-10-C   ' codes of the tables\r\n"
    "g_NSetsIntakeData = 3\r\n"
    "g_Exp4Fl$(1) = A.1\r\n"
    "g_Exp4Fl$(2) = a.2\r\n"
    "g_Exp4Fl$(3) = a.3\r\n"
    "g_FirstHHIDNHANES& = 10\r\n"
    "g_LastHHIDNHANES& = 20\r\n"
    "g_FirstPIDNHANES& = 1\r\n"
    "g_LastPIDNHANES& = 11\r\n"
    "g_SurveyName$ = nhanes test\r\n"
    "g_HighRACIndex = 3\r\n"
    "g_NRAC = 3\r\n"
    "g_NRACFF = 6\r\n"
    "g_Flx$(1) = m.dat\r\n"
    "g_Flx$(2) = f.dat\r\n"
    "g_Flx$(3) = p.dat\r\n"
    "g_Flx$(4) = h.dat\r\n"
    "g_WaterFFDirectAll = 1\r\n"
    "g_WaterFFIndirectAll = 2\r\n"
    "g_NFFWaterIndirect = 2\r\n"
    "g_WaterFFDirectTap = 4\r\n"
    "g_WaterFFDirectBottled = 5\r\n"
    "g_TNHH = 11\r\n";

// A program folder with the support data files and an intake data folder "in/".
struct SupportFolder : TempFolder {
  // The files hold a single x because these tests depend on their presence, not their content.
  // kBase writes A.1 while the file is a.1, which is the lower-cased form the reader gives.
  SupportFolder() : TempFolder("tolv10") {
    for (const char* f : {"m.dat", "f.dat", "p.dat", "h.dat", "in/a.1", "in/a.2", "in/a.3"}) write(f, "x");
  }
  // Ends in a slash because file names are joined to it directly: the message for a missing intake
  // file is this path followed by a.2.
  std::string intake() const { return path() + "/in/"; }
};

std::string without(const std::string& text, const std::string& line) { return replaced(text, line + "\r\n", ""); }

// One edit of kBase with the result expected from reading it. A refused file has a message and no
// check, while an accepted one has an empty message and a check of the settings it filled.
struct Case {
  // Becomes part of the GoogleTest test name, so it must be unique in the table and hold no spaces
  // or punctuation.
  std::string name;
  // Gets the whole of kBase and returns the text to be written as the support file.
  std::function<std::string(const std::string&)> edit;
  SupportOutcome outcome;
  std::string message;  // the one message shown ("" = none)
  // Compared only when a message is expected. An empty title next to a message is a real
  // expectation, as in the two cases with two intake sets.
  std::string title;
  // May be empty, given as nullptr, and is then skipped.
  std::function<void(const SupportSettings&)> check;
};

std::string missingKey(const std::string& key, const std::string& place = "") {
  // The place, when given, stands in brackets between the quoted keyword and the full stop. For
  // g_NRAC without a place the middle reads 'g_NRAC = '. Please check spelling.
  return "In file TolvSupport.txt can't find the keyword '" + key + " = '" + (place.empty() ? "" : " (" + place + ")") +
         ". Please check spelling. Can't continue.";
}

// The refusal of a key given twice: the line the search reads and the one it passes over.
std::string givenTwice(const std::string& key, int read, int passed) {
  return "In file TolvSupport.txt the key '" + key + "' is given twice, at lines " +
         std::to_string(std::min(read, passed)) + " and " + std::to_string(std::max(read, passed)) + ": line " +
         std::to_string(read) + " would be read and line " + std::to_string(passed) +
         " passed over. A key is read from the first line that holds its name, a comment line too. Give each key in "
         "one line. Can't continue.";
}

// Each edit starts again from kBase, so the cases do not depend on each other or on their order.
// Line numbers in the expected messages are those of the edited text, after lines were added or
// removed.
std::vector<Case> cases() {
  // The title of most refusals. The quoted make code has a title of its own, and the refusals for
  // fewer than three intake sets have an empty one.
  const std::string fileError = "Tolvane support file error";
  return {
      {"ReadsEveryValue", [](const std::string& t) { return t; }, SupportOutcome::Ok, "", "",
       [](const SupportSettings& s) {
         EXPECT_EQ(s.g_MakeCode, "05-10-c");  // lower case, comment dropped
         // The survey name is the one text checked here that comes back in upper case: nhanes test
         // in the file, NHANES TEST in the settings.
         EXPECT_EQ(s.g_SurveyName, "NHANES TEST");
         // Element 0 is an empty filler, so that entry (1) of the file is element 1. The same
         // holds for g_Flx below.
         EXPECT_EQ(s.g_Exp4Fl, (std::vector<std::string>{"", "a.1", "a.2", "a.3"}));
         EXPECT_EQ(s.g_Flx, (std::vector<std::string>{"", "m.dat", "f.dat", "p.dat", "h.dat"}));
         EXPECT_EQ(s.g_NSetsIntakeData, 3);
         // kBase has no line for this setting. With three intake sets the last one is expected to
         // be set 3.
         EXPECT_EQ(s.g_LastIntakeSet, 3);
         EXPECT_EQ(s.g_FirstHHIDNHANES, 10);
         EXPECT_EQ(s.g_LastPIDNHANES, 11);
         EXPECT_EQ(s.g_HighRACIndex, 3);
         EXPECT_EQ(s.g_NRACFF, 6);
         EXPECT_EQ(s.g_NFFWaterIndirect, 2);
         EXPECT_EQ(s.g_WaterFFDirectBottled, 5);
         EXPECT_EQ(s.g_TNHH, 11);
         // This value and the next three have no key line in kBase either, so they must be there
         // without the file giving them.
         EXPECT_EQ(s.g_ProductSuffix, "-VEZE");
         EXPECT_EQ(s.g_WaterRACIndex, 532);
         EXPECT_EQ(s.g_WaterRACCode, "8602000000");
         EXPECT_EQ(s.g_NRegions, 9);
       }},
      // A byte order mark before the first key (as some editors save the file) is not part
      // of its line.
      {"SavedWithAByteOrderMarkBeforeTheFirstKey",
       [](const std::string& t) { return std::string(plat::kByteOrderMark) + replaced(t, "' support file of a test\r\n", ""); },
       SupportOutcome::Ok, "", "", [](const SupportSettings& s) { EXPECT_EQ(s.g_MakeCode, "05-10-c"); }},
      // The search for g_NRAC starts after the g_HighRACIndex line and never looks back.
      {"HighRacIndexAfterTheCountsHidesNrac",
       [](const std::string& t) {
         return replaced(without(t, "g_HighRACIndex = 3"), "g_NRACFF = 6\r\n", "g_NRACFF = 6\r\ng_HighRACIndex = 3\r\n");
       },
       SupportOutcome::Fatal, missingKey("g_NRAC"), fileError, nullptr},
      // "nrac" occurs in the g_NRACFF line, which is then gone for key 11.
      {"NracFoundInTheNracffLine", [](const std::string& t) { return without(t, "g_NRAC = 3"); },
       SupportOutcome::Fatal, missingKey("g_NRACFF"), fileError, nullptr},
      // Any line that holds the key's name is its line, a comment too.
      {"TnhhInACommentLineIsTaken",
       [](const std::string& t) { return replaced(t, "g_TNHH = 11", "' the tnhh count = 7"); }, SupportOutcome::Ok,
       "", "", [](const SupportSettings& s) { EXPECT_EQ(s.g_TNHH, 7); }},
      {"ALineWithoutEqualsSignGivesTheWholeLine",
       [](const std::string& t) { return replaced(t, "g_TNHH = 11", "g_TNHH 11"); }, SupportOutcome::Ok, "", "",
       [](const SupportSettings& s) { EXPECT_EQ(s.g_TNHH, 0); }},
      {"ATextValueWithoutEqualsSignIsTheLowerCasedLine",
       [](const std::string& t) { return replaced(t, "g_SurveyName$ = nhanes test", "The g_SurveyName$ Survey"); },
       SupportOutcome::Ok, "", "",
       [](const SupportSettings& s) { EXPECT_EQ(s.g_SurveyName, "THE G_SURVEYNAME$ SURVEY"); }},
      // The survey name heads reports: every letter of the 8-bit text is upper-cased.
      {"AnAccentedSurveyNameIsUpperCasedInEveryLetter",
       [](const std::string& t) { return replaced(t, "nhanes test", "enqu\xEAte \xE9t\xE9 \x9Cuf"); },
       SupportOutcome::Ok, "", "",
       [](const SupportSettings& s) { EXPECT_EQ(s.g_SurveyName, "ENQU\xCATE \xC9T\xC9 \x8CUF"); }},
      // A count that promises fewer or more entries than the lines that follow it: the count,
      // its line, and the line beyond it or the entry missing.
      {"TwoIntakeSetsEndTheRead", [](const std::string& t) { return replaced(t, "IntakeData = 3", "IntakeData = 2"); },
       SupportOutcome::Fatal,
       "Can't read the g_NSetsIntakeData variable in the TolvSupport.txt file (line 3 gives 2, and line 6 lists "
       "g_Exp4Fl$(3) beyond it; at least 3 intake data files are needed).  Can't continue.",
       "", nullptr},
      {"TwoIntakeSetsListed",
       [](const std::string& t) { return without(replaced(t, "IntakeData = 3", "IntakeData = 2"), "g_Exp4Fl$(3) = a.3"); },
       SupportOutcome::Fatal,
       "Can't read the g_NSetsIntakeData variable in the TolvSupport.txt file (line 3 gives 2; at least 3 intake data "
       "files are needed).  Can't continue.",
       "", nullptr},
      {"TheSecondIntakeFileNameMissing", [](const std::string& t) { return without(t, "g_Exp4Fl$(2) = a.2"); },
       SupportOutcome::Fatal,
       missingKey("g_Exp4Fl$(2)", "g_NSetsIntakeData on line 3 gives 3 entries; lines 4 and 5 give (1) and (3)"),
       fileError, nullptr},
      {"TheSecondSupportDataFileNameMissing", [](const std::string& t) { return without(t, "g_Flx$(2) = f.dat"); },
       SupportOutcome::Fatal,
       missingKey("g_Flx$(2)", "the key has 4 entries; lines 15, 16 and 17 give (1), (3) and (4)"), fileError,
       nullptr},
      {"AnUnnumberedIntakeFileNameMissing",
       [](const std::string& t) {
         return without(replaced(replaced(t, "g_Exp4Fl$(1)", "g_Exp4Fl$"), "g_Exp4Fl$(2)", "g_Exp4Fl$"),
                        "g_Exp4Fl$(3) = a.3");
       },
       SupportOutcome::Fatal,
       missingKey("g_Exp4Fl$(3)", "g_NSetsIntakeData on line 3 gives 3 entries; lines 4 and 5 give entries 1 and 2"),
       fileError, nullptr},
      {"FiveIntakeSetsWouldOverflowTheRunsFiles",
       [](const std::string& t) { return replaced(t, "IntakeData = 3", "IntakeData = 5"); }, SupportOutcome::Fatal,
       "In file TolvSupport.txt the value 5 of 'g_NSetsIntakeData' is out of range (3 to 4): a run reads at most "
       "four intake data files. Can't continue.",
       fileError, nullptr},
      {"MakeCodeInQuotes", [](const std::string& t) { return replaced(t, "05-10-C", "\"05-10-C\""); },
       SupportOutcome::Fatal, "Quotes not allowed around the g_MakeCode code in TolvSupport.txt. Can't continue.",
       "Problem reading TolvSupport.txt", nullptr},
      {"ACountBeyondSixteenBits",
       [](const std::string& t) { return replaced(t, "g_HighRACIndex = 3", "g_HighRACIndex = 40000"); },
       SupportOutcome::Fatal,
       "In file TolvSupport.txt the value 40000 of 'g_HighRACIndex' is out of range (0 to 32767). Can't continue.",
       fileError, nullptr},
      {"AnIdBeyondThirtyTwoBits",
       [](const std::string& t) { return replaced(t, "LastPIDNHANES& = 11", "LastPIDNHANES& = 3000000000"); },
       SupportOutcome::Fatal,
       "In file TolvSupport.txt the value 3000000000 of 'g_LastPIDNHANES&' is out of range (-2147483648 to "
       "2147483647). Can't continue.",
       fileError, nullptr},
      {"AWaterPositionOutsideTheFoodFormTable",
       [](const std::string& t) { return replaced(t, "DirectTap = 4", "DirectTap = 7"); }, SupportOutcome::Fatal,
       "In file TolvSupport.txt the value 7 of 'g_WaterFFDirectTap' is out of range (0 to 6). Can't continue.",
       fileError, nullptr},
      {"TheLastKeyMissing", [](const std::string& t) { return without(t, "g_TNHH = 11"); }, SupportOutcome::Fatal,
       missingKey("g_TNHH"), fileError, nullptr},
      // A key given twice: the search reads one of the lines and passes over the other
      // without a word, whichever the author meant.
      {"AKeyGivenTwice", [](const std::string& t) { return replaced(t, "g_TNHH = 11", "g_NRACFF = 7\r\ng_TNHH = 11"); },
       SupportOutcome::Fatal, givenTwice("g_NRACFF", 14, 24), fileError, nullptr},
      {"AnOldValueCommentedOutAboveTheKeyLine",
       [](const std::string& t) { return replaced(t, "g_TNHH = 11", "' old: g_TNHH = 99\r\ng_TNHH = 11"); },
       SupportOutcome::Fatal, givenTwice("g_TNHH", 24, 25), fileError, nullptr},
      {"ALineWithoutEqualsSignAboveTheKeyLine",
       [](const std::string& t) { return replaced(t, "g_TNHH = 11", "g_TNHH 99\r\ng_TNHH = 11"); },
       SupportOutcome::Fatal, givenTwice("g_TNHH", 24, 25), fileError, nullptr},
      // Passed over before its key is looked for; named by the key of the longer word
      // ("nrac" is part of "nracff").
      {"AKeyLineBeforeItsPlace",
       [](const std::string& t) { return replaced(t, "g_HighRACIndex", "g_NRACFF = 7\r\ng_HighRACIndex"); },
       SupportOutcome::Fatal, givenTwice("g_NRACFF", 15, 12), fileError, nullptr},
      // Comments that name a key where its search does not look are passed over, as is a
      // second key's name in a key line.
      {"CommentsNamingKeysAwayFromTheirSearch",
       [](const std::string& t) {
         return replaced(replaced(t, "g_TNHH = 11", "g_TNHH = 11\r\n' old: g_TNHH = 99"), "g_WaterFFDirectAll = 1",
                         "g_WaterFFDirectAll = 1   ' g_WaterFFIndirectAll follows");
       },
       SupportOutcome::Ok, "", "",
       [](const SupportSettings& s) {
         EXPECT_EQ(s.g_TNHH, 11);
         EXPECT_EQ(s.g_WaterFFDirectAll, 1);
         EXPECT_EQ(s.g_WaterFFIndirectAll, 2);
       }},
      // A listed key's lines give its entries in order: the numbers written are not read.
      {"AnIntakeEntryNumberWrittenTwice",
       [](const std::string& t) { return replaced(t, "g_Exp4Fl$(2) = a.2", "g_exp4fl$( 1 ) = a.2"); },
       SupportOutcome::Ok, "", "",
       [](const SupportSettings& s) { EXPECT_EQ(s.g_Exp4Fl, (std::vector<std::string>{"", "a.1", "a.2", "a.3"})); }},
      {"AListedKeyInMoreLinesThanItsEntries",
       [](const std::string& t) { return replaced(t, "g_Exp4Fl$(3) = a.3", "g_Exp4Fl$(3) = a.3\r\ng_Exp4Fl$(4) = a.4"); },
       SupportOutcome::Fatal,
       "In file TolvSupport.txt the key 'g_Exp4Fl$' is given in more lines than its 3 entries (g_NSetsIntakeData on "
       "line 3): lines 4, 5 and 6 would be read as entries 1 to 3 and line 7 passed over. Give each entry in one line, in order. Can't continue.",
       fileError, nullptr},
      {"ListedKeysWithoutIndexesStandInTheirOrder",
       [](const std::string& t) {
         return replaced(replaced(t, "g_Flx$(1) = m.dat", "g_Flx$ = m.dat"), "g_Flx$(2) = f.dat", "g_Flx$ = f.dat");
       },
       SupportOutcome::Ok, "", "",
       [](const SupportSettings& s) { EXPECT_EQ(s.g_Flx, (std::vector<std::string>{"", "m.dat", "f.dat", "p.dat", "h.dat"})); }},
      {"AFourthIntakeFileNameMissing",
       [](const std::string& t) { return replaced(t, "IntakeData = 3", "IntakeData = 4"); }, SupportOutcome::Fatal,
       missingKey("g_Exp4Fl$(4)", "g_NSetsIntakeData on line 3 gives 4 entries; lines 4, 5 and 6 give (1), (2) and (3)"),
       fileError, nullptr},
  };
}

// GoogleTest finds this function through the namespace of Case and prints the name with a failing
// test. Without it the struct would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SupportFileCases : public ::testing::TestWithParam<Case> {};

// Writes the edited text to a fresh folder, reads it, and compares the outcome, the status, the
// message with its title, and then the settings. A case is added by extending the table alone, as
// long as its files are among those SupportFolder writes.
TEST_P(SupportFileCases, ReadsOrRefusesWithTheExactMessage) {
  const Case& c = GetParam();
  SupportFolder dir;
  dir.write(kSupportFileName, c.edit(kBase));
  plat::ScriptedUi ui;
  SupportSettings s;
  // A marker that no case's file gives as its make code. It shows further down whether a refusal
  // has touched the settings.
  s.g_MakeCode = "before";
  int status = 0;
  EXPECT_EQ(ReadSupportFile(s, kSupportFileName, dir.path(), dir.intake(), ui, status), c.outcome);
  // The status only tells success from failure: 0 for Ok, 1 for any other outcome. What went wrong
  // is known from the outcome and the message.
  EXPECT_EQ(status, c.outcome == SupportOutcome::Ok ? 0 : 1);
  if (c.message.empty()) {
    // GoogleTest evaluates the streamed text only when the expectation fails. There is then at
    // least one message, so front() is not called on an empty list.
    EXPECT_TRUE(ui.messages().empty()) << testing::messageTexts(ui).front();
  } else {
    // An ASSERT and not an EXPECT, because the next lines index element 0. It also holds the
    // reader to one message per refusal, not one for each fault.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, c.message);
    EXPECT_EQ(ui.messages()[0].title, c.title);
  }
  if (c.outcome == SupportOutcome::Fatal) {
    EXPECT_EQ(s.g_MakeCode, "before") << "a refused file changes nothing";
  }
  // A std::function made from nullptr tests as false, and calling it would throw.
  if (c.check) c.check(s);
}

// The last argument replaces GoogleTest's running numbers with the case names, so that a single
// case can be chosen by a filter.
INSTANTIATE_TEST_SUITE_P(Keys, SupportFileCases, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

TEST(SupportFile, MissingSupportDataFilesAreListedInEntryOrderAndIntakeFilesNotChecked) {
  SupportFolder dir;
  dir.write(kSupportFileName, kBase);
  // Removed in the opposite order to the entries, so that the expected "m.dat  p.dat" can only
  // come from the order of g_Flx$ and not from that of the removals.
  dir.remove("p.dat");
  dir.remove("m.dat");
  // This file is missing too, yet the message expected below does not name it: the refusal over
  // the support data files comes first.
  dir.remove("in/a.1");
  plat::ScriptedUi ui;
  SupportSettings s;
  int status = 0;
  EXPECT_EQ(ReadSupportFile(s, kSupportFileName, dir.path(), dir.intake(), ui, status), SupportOutcome::Fatal);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "Can't find the following files needed to run a Tolvane analysis (they should be in same folder as the "
            "Tolvane program): m.dat  p.dat  ");
  EXPECT_EQ(ui.messages()[0].title, "Tolvane Computational Module");
  // The table above does not look at icons, so this is the one place here where the kind of
  // message box is checked.
  EXPECT_EQ(ui.messages()[0].icon, plat::Icon::Information);
}

// Unlike a Fatal refusal, this outcome leaves the values of the file in the settings, although the
// status is 1 in both. A caller that must tell them apart has to look at the outcome.
TEST(SupportFile, AMissingIntakeFileGivesStatusOneWithTheSettingsRead) {
  SupportFolder dir;
  dir.write(kSupportFileName, kBase);
  dir.remove("in/a.2");
  plat::ScriptedUi ui;
  SupportSettings s;
  int status = 0;
  EXPECT_EQ(ReadSupportFile(s, kSupportFileName, dir.path(), dir.intake(), ui, status),
            SupportOutcome::IntakeFilesMissing);
  EXPECT_EQ(status, 1);
  // The value of the last key, so the whole file was read before the missing intake file was
  // reported.
  EXPECT_EQ(s.g_TNHH, 11);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "Can't find the following files needed to run analysis: (These should be located in the directory "
            "designated for the NHANES dietary consumption files in the setup form.)  " +
                dir.intake() + "a.2");
}

TEST(SupportFile, NamesInAnyLetterCaseAreFoundAndAFileThatCannotBeOpenedIsNamed) {
  SupportFolder dir;
  dir.write("tolvsupport.TXT", kBase);
  // Must come before M.DAT is written: where the file system ignores letter case, removing m.dat
  // afterwards would delete the new file.
  dir.remove("m.dat");
  dir.write("M.DAT", "x");
  plat::ScriptedUi ui;
  SupportSettings s;
  int status = 0;
  EXPECT_EQ(ReadSupportFile(s, kSupportFileName, dir.path(), dir.intake(), ui, status), SupportOutcome::Ok);
  // The same ui serves the second read below. As it is empty here, the single message counted
  // there belongs to that read.
  EXPECT_TRUE(ui.messages().empty());

  dir.remove("tolvsupport.TXT");
  EXPECT_EQ(ReadSupportFile(s, kSupportFileName, dir.path(), dir.intake(), ui, status), SupportOutcome::Fatal);
  ASSERT_EQ(ui.messages().size(), 1u);
  // Only the full path is looked for, so the rest of the wording may change without breaking this
  // test.
  EXPECT_NE(ui.messages()[0].text.find(dir.path() + "/TolvSupport.txt"), std::string::npos)
      << ui.messages()[0].text;
}

TEST(SupportFile, TheGeneratedSupportFileReadsAsWritten) {
  testing::GeneratedSuite suite;
  ASSERT_TRUE(suite.ok()) << suite.error();
  plat::ScriptedUi ui;
  SupportSettings s;
  int status = 0;
  // The intake folder comes from the generator's summary here and not from SupportFolder. A
  // failure prints the first message, if there is one, as the reason for the refusal.
  ASSERT_EQ(ReadSupportFile(s, kSupportFileName, suite.path(), suite.summary().intakeFolder, ui, status),
            SupportOutcome::Ok)
      << (ui.messages().empty() ? "" : ui.messages()[0].text);
  const sampledata::AggregateSummary& a = suite.summary().aggregate;
  EXPECT_EQ(s.g_MakeCode, a.makeCode);
  // A fixed number, unlike its neighbours: a suite generated without arguments has three intake
  // sets.
  EXPECT_EQ(s.g_NSetsIntakeData, 3);
  EXPECT_EQ(s.g_LastPIDNHANES, a.lastParticipantId);
  EXPECT_EQ(s.g_LastHHIDNHANES, a.lastHouseholdId);
  EXPECT_EQ(s.g_NRACFF, suite.summary().foodFormCount);
  EXPECT_EQ(s.g_HighRACIndex, suite.summary().maxCommodityIndex);
  EXPECT_EQ(s.g_WaterFFIndirectAll, a.waterIndirectFirst);
  EXPECT_EQ(s.g_TNHH, a.headerRecords);
}

// Saved as UTF-16 (with its mark or without, either byte order) or holding a NUL byte: the
// start-up ends naming the file and why, not a keyword it cannot find.
TEST(SupportFile, AtStartUpAFileThatIsNoPlainTextEndsTheProgramNamingIt) {
  testing::GeneratedSuite suite;
  ASSERT_TRUE(suite.ok()) << suite.error();
  // Read once before the loop, since each round overwrites the file and the next form must again
  // be made from the plain text.
  const std::string text = suite.read(kSupportFileName);
  for (const auto& c : plat::testing::notPlainTextForms(text, text.find('\n') + 1)) {
    SCOPED_TRACE(c.reason);
    suite.write(kSupportFileName, c.bytes);
    // State and ui are new in each round, so the count of one message holds for each form by
    // itself.
    TolvState state;
    plat::ScriptedUi ui;
    EXPECT_EQ(StartProgram(state, ui, suite.path()), StartupOutcome::EndProgram);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "Tolvane support file error");
    EXPECT_EQ(ui.messages()[0].text, "File TolvSupport.txt " + c.reason + ". Can't continue.");
  }
}

// The whole start-up on the generated suite: the program ends before its window, with the
// message naming both lines, instead of running with the commented-out value.
TEST(SupportFile, AtStartUpAKeyCommentedOutAboveItsLineEndsTheProgramNamingBothLines) {
  testing::GeneratedSuite suite;
  ASSERT_TRUE(suite.ok()) << suite.error();
  suite.write(kSupportFileName,
              replaced(suite.read(kSupportFileName), "g_TNHH = ", "' old: g_TNHH = 99\r\ng_TNHH = "));
  TolvState state;
  plat::ScriptedUi ui;
  EXPECT_EQ(StartProgram(state, ui, suite.path()), StartupOutcome::EndProgram);
  ASSERT_EQ(ui.messages().size(), 1u);
  // The comment line comes first in the file, so it is the one that would be read: 30 is read and
  // 31 passed over.
  EXPECT_EQ(ui.messages()[0].text, givenTwice("g_TNHH", 30, 31));
}

}  // namespace
}  // namespace tolv10
