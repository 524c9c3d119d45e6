// The dietary programs' shared reading layer: the support list, the set-up file, the
// format-tag rules of residue files, the commodity master and the version text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/core/dietary/commodity_master.h"
#include "common/core/dietary/format_tag.h"
#include "common/core/dietary/intake_records.h"
#include "common/core/dietary/program_version.h"
#include "common/core/dietary/setup_file.h"
#include "common/core/dietary/support_list.h"
#include "platform/core/records.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "testing/temp_dir.h"
#include "testing/text_edits.h"

namespace dietary {
namespace {

using plat::testing::TempFolder;

// The expected texts pin down that only one dot is written and that the numbers are neither padded
// nor separated after it: 10, 2, 13 gives "10." followed by "2" and "13". The text therefore
// cannot be split back into its minor and revision numbers.
TEST(ProgramVersion, MinorAndRevisionRunTogether) {
  EXPECT_EQ(MakeProgramVersion(4, 0, 2), "4.02");
  EXPECT_EQ(MakeProgramVersion(4, 0, 1), "4.01");
  EXPECT_EQ(MakeProgramVersion(10, 2, 13), "10.213");
}

// ---------------------------------------------------------------------------------------
// Format tags

TEST(FormatTag, AcceptanceByDatabase) {
  // Each row gives the input tag and the state expected after the call. The tag is both input and
  // output, so a row can expect a rewrite together with acceptance (VEZE becomes VEZE1) or
  // together with refusal (VUDOVA3).
  struct Case {
    int database;
    const char* version;
    const char* tag;
    bool rename;
    bool accepted;
    const char* tagAfter;
    const char* title;  // of the one message shown; nullptr: none
  };
  // The VUDOVA3 row shows that renaming comes before the version test: the tag becomes
  // 03-08-dMCNH2 and is then refused, because the tables are at 05-10-c. VEZE3 becomes 03-08-dNH2
  // and passes only because the tables in its row are at 03-08-d. For database 0 the rename rule
  // changes nothing, and VEZE3 stays as it is. Database 3 is refused without a message, so a
  // caller cannot count on the user having been told.
  const Case cases[] = {
      {0, "", "VEZE", false, true, "VEZE1", "R98 File Update Not Completed"},
      {0, "", "VEZEMC", false, true, "VEZEMC1", "R98 File Update Not Completed"},
      {0, "", "VEZEMC1", false, true, "VEZEMC1", nullptr},
      {0, "", "VEZE3", true, false, "VEZE3", "Reading R98 file"},
      {1, "05-10-c", "05-10-cNH2", false, false, "05-10-cNH2", "Reading 1-day NHANES residue file."},
      {2, "05-10-c", "05-10-cMCNH2", false, true, "05-10-cMCNH2", nullptr},
      {2, "05-10-c", "05-10-bNH2", false, true, "05-10-bNH2", nullptr},
      {2, "05-10-c", "03-08-dNH2", false, false, "03-08-dNH2", "Reading Residue File"},
      {2, "05-10-c", "VUDOVA3", true, false, "03-08-dMCNH2", "Reading Residue File"},
      {2, "03-08-d", "VEZE3", true, true, "03-08-dNH2", nullptr},
      {2, "03-08-d", "VEZE3", false, false, "VEZE3", "Reading Residue File"},
      // An empty reference-table version is held by no tag.
      {2, "", "05-10-cNH2", false, false, "05-10-cNH2", "Reading Residue File"},
      {3, "05-10-c", "05-10-cNH2", false, false, "05-10-cNH2", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.database) + " " + c.version + " " + c.tag);
    plat::ScriptedUi ui;
    // The tag needs a string of its own because the call rewrites it in place. The table's text is
    // constant and has to stay as the input shown in the trace.
    std::string tag = c.tag;
    TagRules rules;
    rules.renameOlderBuildTags = c.rename;
    EXPECT_EQ(AcceptResidueFileTag(c.database, c.version, tag, ui, rules), c.accepted);
    EXPECT_EQ(tag, c.tagAfter);
    // This is an ASSERT because the next check reads message 0, which must not be touched when the
    // list is empty. The count also catches a second message, or one shown for a tag that should
    // pass silently.
    ASSERT_EQ(ui.messages().size(), c.title ? 1u : 0u);
    if (c.title) {
      EXPECT_EQ(ui.messages()[0].title, c.title);
    }
  }
}

// The version in the message is the tag without its ending: 03-08-dMCNH2 is reported as 03-08-d.
// The call leaves out the rules argument, so it also covers the default rules. The icon stays
// Information even though the file is refused.
TEST(FormatTag, OtherVersionMessageNamesTheFilesVersion) {
  plat::ScriptedUi ui;
  std::string tag = "03-08-dMCNH2";
  EXPECT_FALSE(AcceptResidueFileTag(2, "05-10-c", tag, ui));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "This residue file was saved with the set of RAC and Foodforms at version 03-08-d. Please load this file "
            "into the DREV residue file editor and resave it before you use it to perform a dietary exposure "
            "assessment.  Review RAC/FF additions since that version. Can't use this file until this is done.");
  EXPECT_EQ(ui.messages()[0].icon, plat::Icon::Information);
}

// Whose food-form counts the readers check against the commodity master: only files of
// the program's own reference tables.
TEST(FormatTag, TagsOfTheProgramsOwnTables) {
  struct Case {
    int database;
    const char* version;
    const char* tag;
    bool own;
  };
  // These rows go with the acceptance table above. 05-10-bNH2 is accepted there under 05-10-c but
  // is not own here, so a reader must not treat acceptance as leave to compare food-form counts.
  // Only databases 0 and 2 have tags that count as own in these rows.
  const Case cases[] = {
      {0, "", "VEZE1", true},  // the older survey has one set of tables
      {0, "", "VEZEMC1", true},
      {2, "05-10-c", "05-10-cNH2", true},
      {2, "05-10-c", "05-10-cMCNH2", true},
      {2, "05-10-c", "05-10-bNH2", false},  // accepted, but counted with the earlier tables
      {2, "05-10-c", "03-08-dMCNH2", false},
      {2, "", "05-10-cNH2", false},  // no version: held by no tag
      {1, "05-10-c", "05-10-cNH2", false},
      {3, "05-10-c", "05-10-cNH2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.database) + " " + c.version + " " + c.tag);
    EXPECT_EQ(TagOfProgramTables(c.database, c.version, c.tag), c.own);
  }
}

// ---------------------------------------------------------------------------------------
// Support list

// A small list: database on line 2, intake files 1 to 2, two populations.
std::vector<std::string> listLines(const std::string& database = "Database type = 2") {
  // Other tests edit this list by position, so its order matters. Index 2 is the version, index 6
  // the line of four file names, index 7 the first intake number, index 17 the population count,
  // and the names start at index 18. The line numbers in faults are one higher than these indexes.
  // Adding or moving a line means changing those tests too.
  return {"DREV-VEZE support file list",
          database,
          "05-10-c",
          "Test survey",
          "cropgrp.txt",
          "commod.dat",
          "\"ff.dat\",order.dat,meancom.dat,meanff.dat",
          "First intake data file number = 1",
          "Last intake data file number = 2",
          "Daily totals:",
          "dt1.dat",
          "dt2.dat",
          "Eating occasions:",
          "eo1.dat,eo2.dat",
          "Highest commodity index = 600",
          "Commodity records in use = 590",
          "RAC/FF combinations = 1200",
          "Number of subpopulations = 2",
          "\"All\"",
          "\"Children 1-2\""};
}

std::string joined(const std::vector<std::string>& lines, std::size_t count = std::string::npos) {
  std::string text;
  // Each kept line gets its own line end, the last one included, so a cut made with count falls
  // between lines and never inside one. A count of 0 gives an empty file. Tests that need an
  // unfinished last line append it to this text themselves.
  for (std::size_t i = 0; i < lines.size() && i < count; ++i) text += lines[i] + "\r\n";
  return text;
}

TEST(SupportList, ReadsEveryPart) {
  TempFolder dir;
  SupportList l;
  SupportFault f;
  ASSERT_TRUE(ReadSupportList(dir.write(kSupportListName, joined(listLines())), {}, l, f));
  EXPECT_EQ(l.ConsumptionDatabase, 2);
  EXPECT_EQ(l.RacFFVersion, "05-10-c");
  EXPECT_EQ(l.SurveyName, "Test survey");
  EXPECT_EQ(l.SupportFiles[1], "cropgrp.txt");
  EXPECT_EQ(l.SupportFiles[3], "ff.dat");
  EXPECT_EQ(l.SupportFiles[6], "meanff.dat");
  EXPECT_EQ(l.DailyTotalFiles, (std::vector<std::string>{"", "dt1.dat", "dt2.dat"}));
  EXPECT_EQ(l.EatingOccasionFiles, (std::vector<std::string>{"", "eo1.dat", "eo2.dat"}));
  EXPECT_EQ(l.MaxCommodityIndex, 600);
  EXPECT_EQ(l.CommodityCount, 590);
  EXPECT_EQ(l.FoodFormCount, 1200);
  EXPECT_EQ(l.PopulationNames, (std::vector<std::string>{"", "All", "Children 1-2"}));
}

// The number of a value line: after the first "=", the whole line when there is none,
// rounded half to even, within the 16-bit range.
TEST(SupportList, ValueLines) {
  struct Case {
    const char* line;
    bool ok;
    int value;
  };
  // In "2 = database" the text after the sign is no number, so the value is 0 and the 2 in front
  // is ignored. 2.5 and 3.5 go to 2 and 4, the even neighbours. 40000 and -40000 lie outside
  // -32768 to 32767 and are refused, not held to the limit as the set-up file's lines per page is.
  const Case cases[] = {
      {"Database type = 2", true, 2}, {"2 = database", true, 0},    {"0", true, 0},
      {"Count = many", true, 0},      {"Half = 2.5", true, 2},      {"Half = 3.5", true, 4},
      {"Big = 40000", false, 0},      {"Small = -40000", false, 0}, {"", true, 0},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SupportList l;
    SupportFault f;
    // The value stands on the database line of an otherwise complete list, so a true result also
    // shows that the reader got through everything after it with that database number.
    EXPECT_EQ(ReadSupportList(dir.write(kSupportListName, joined(listLines(c.line))), {}, l, f), c.ok);
    if (c.ok) {
      EXPECT_EQ(l.ConsumptionDatabase, c.value);
    } else {
      EXPECT_EQ(f.kind, SupportFault::Kind::OutOfRange);
      EXPECT_EQ(f.step, SupportStep::Database);
      EXPECT_EQ(f.line, 2);
    }
  }
}

TEST(SupportList, FaultNamesTheStepWhereTheListEnds) {
  struct Case {
    std::size_t lines;  // lines kept
    SupportStep step;
  };
  const Case cases[] = {
      {0, SupportStep::FirstLine},        {1, SupportStep::Database},
      {3, SupportStep::SurveyName},       {6, SupportStep::SupportFiles},
      {8, SupportStep::IntakeLast},       {11, SupportStep::DailyTotalFiles},
      {13, SupportStep::EatingOccasionFiles}, {16, SupportStep::FoodFormCount},
      {19, SupportStep::PopulationNames},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    SupportList l;
    l.SurveyName = "untouched";
    SupportFault f;
    EXPECT_FALSE(ReadSupportList(dir.write(kSupportListName, joined(listLines(), c.lines)), {}, l, f));
    EXPECT_EQ(f.kind, SupportFault::Kind::EndsEarly);
    EXPECT_EQ(f.step, c.step);
    EXPECT_EQ(l.SurveyName, "untouched");
  }
  SupportList l;
  SupportFault f;
  // A file that cannot be opened has a fault kind of its own, so a caller can tell it from the
  // empty file in the first row, which opens and then ends early.
  EXPECT_FALSE(ReadSupportList(dir.file("missing.txt"), {}, l, f));
  EXPECT_EQ(f.kind, SupportFault::Kind::CannotOpen);
}

// The names are items: in double quotes, several may share a line with a comma between two
// of them; without quotes, a name has its line to itself.  The list reads its count of them
// and nothing after.  A line that would give a population another's name (a name without
// quotes beside another item, a double quote inside a quoted name, a comma ending a line, a
// closing quote missing, a blank line or a line holding only an end-of-file mark among the
// names) is refused naming that line, never a sound line after it.  A note, an end-of-file
// mark or more names after the last name, and names in quotes that hold a comma, read.
TEST(SupportList, NamesAreItemsAndNothingAfterTheLastIsRead) {
  // Most of the refusals end in this same text. The blank-line and end-of-file-mark cases have
  // endings of their own, so they are written out in full in the table.
  const std::string rule =
      "belongs: a name without double quotes stands alone on its line; names in double quotes may share a line, a "
      "comma between two of them, and hold no double quote";
  struct Case {
    const char* what;
    std::vector<std::string> names;  // lines 19 on
    int line;                        // 0: read
    std::string reason;
    std::vector<std::string> read = {};
    int count = 2;
  };
  // The name number in a reason is that of the first name that cannot be taken. In "All", Children
  // 1-2 the quoted name is good, so name 2 is at fault; in All, "Children 1-2" it is name 1. A
  // comma ending a line promises the next name, so "All", blames name 2. The same comma after the
  // last name reads, because the count has been reached by then. The reason quotes the line
  // without its outer blanks.
  const std::vector<Case> cases = {
      {"a first name with a comma", {"Females 13-19, not preg or nursing", "\"Children 1-2\""}, 19,
       "holds more than one item on line 19 (Females 13-19, not preg or nursing), where population name 1 of 2 " +
           rule},
      {"the last name with a comma", {"\"All\"", " Children 1-2, boys "}, 20,
       "holds more than one item on line 20 (Children 1-2, boys), where population name 2 of 2 " + rule},
      {"a name with double quotes inside", {"\"Females 13-19 \"NP\" or nursing\"", "\"Children 1-2\""}, 19,
       "holds more than one item on line 19 (\"Females 13-19 \"NP\" or nursing\"), where population name 1 of 2 " +
           rule},
      {"a name without quotes after a quoted one", {"\"All\", Children 1-2"}, 19,
       "holds more than one item on line 19 (\"All\", Children 1-2), where population name 2 of 2 " + rule},
      {"a name without quotes before a quoted one", {"All, \"Children 1-2\""}, 19,
       "holds more than one item on line 19 (All, \"Children 1-2\"), where population name 1 of 2 " + rule},
      {"an empty item between two quoted names", {"\"All\",,\"Children 1-2\""}, 19,
       "holds more than one item on line 19 (\"All\",,\"Children 1-2\"), where population name 2 of 2 " + rule},
      {"a name and a trailing comma", {"\"All\",", "\"Children 1-2\""}, 19,
       "holds a comma with no name after it on line 19 (\"All\",), where population name 2 of 2 " + rule},
      {"a line of names ending in a comma",
       {"\"All\", \"Hispanic\",", "\"Children 1-2\""}, 19,
       "holds a comma with no name after it on line 19 (\"All\", \"Hispanic\",), where population name 3 of 3 " + rule,
       {}, 3},
      {"a closing quote missing", {"\"All", "\"Children 1-2\""}, 19,
       "holds a name without its closing double quote on line 19 (\"All), where population name 1 of 2 " + rule},
      {"a closing quote missing among names of a line", {"\"All\", \"Children 1-2", "\"Teens\""}, 19,
       "holds a name without its closing double quote on line 19 (\"All\", \"Children 1-2), where population name 2 "
       "of 2 " + rule},
      {"a blank line among the names", {"\"All\"", "", "\"Children 1-2\""}, 20,
       "holds a blank line 20, where population name 2 of 2 belongs: every line among the names holds a name"},
      {"a line holding only an end-of-file mark among the names", {"\"All\"", "\x1a", "\"Children 1-2\""}, 20,
       "holds only an end-of-file mark (Ctrl+Z) on line 20, where population name 2 of 2 belongs: the mark may "
       "stand only after the last name"},
      {"a name with a comma in quotes", {"\"Females 13-19, not preg\"", "\"Children 1-2\""}, 0, "",
       {"", "Females 13-19, not preg", "Children 1-2"}},
      {"an empty name in quotes", {"\"\"", "Children 1-2"}, 0, "", {"", "", "Children 1-2"}},
      {"both names on one line", {"\"All\",\"Children 1-2\""}, 0, "", {"", "All", "Children 1-2"}},
      {"names four a line, blanks around the commas",
       {"\"All\", \"Hispanic\", \"Females 13-19, not preg\", \"Non-Hispanic Black\"",
        " \"Children 1-2\" ,\t\"Teens\" "},
       0, "", {"", "All", "Hispanic", "Females 13-19, not preg", "Non-Hispanic Black", "Children 1-2", "Teens"}, 6},
      {"a name without quotes on its own line among lines of quoted names",
       {"\"All\", \"Hispanic\"", "Children 1-2", "\"Teens\", \"Adults\""}, 0, "",
       {"", "All", "Hispanic", "Children 1-2", "Teens", "Adults"}, 5},
      {"blank lines after the names", {"\"All\"", "\"Children 1-2\"", "", "  "}, 0, "", {"", "All", "Children 1-2"}},
      {"a note after the names", {"\"All\"", "\"Children 1-2\"", "(list updated 12-01-2026)"}, 0, "",
       {"", "All", "Children 1-2"}},
      {"names beyond the count", {"\"All\"", "\"Children 1-2\"", "\"Teens\", \"Adults\""}, 0, "",
       {"", "All", "Children 1-2"}},
      {"names beyond the count on the last name's line", {"\"All\"", "\"Children 1-2\", \"Teens\", Adults, 20+"}, 0,
       "", {"", "All", "Children 1-2"}},
      {"a comma after the last name", {"\"All\"", "\"Children 1-2\","}, 0, "", {"", "All", "Children 1-2"}},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = listLines();
    lines.resize(18);
    lines[17] = "Number of subpopulations = " + std::to_string(c.count);
    lines.insert(lines.end(), c.names.begin(), c.names.end());
    SupportList l;
    SupportFault f;
    const bool read = ReadSupportList(dir.write(kSupportListName, joined(lines)), {}, l, f);
    EXPECT_EQ(read, c.line == 0);
    if (read) {
      EXPECT_EQ(l.PopulationNames, c.read);
      // The fault describes a refusal only, so the checks below would mean nothing for a list that
      // was read.
      continue;
    }
    EXPECT_EQ(f.kind, SupportFault::Kind::BrokenNameLine);
    EXPECT_EQ(f.step, SupportStep::PopulationNames);
    EXPECT_EQ(f.line, c.line);
    EXPECT_EQ(f.reason, c.reason);
  }
  // A list cut inside its last name (no closing quote, no line end): refused naming that
  // line, one name a line or several.
  for (const auto& [last, line] : {std::pair{std::string("\"Children 1-2"), 20},
                                   std::pair{std::string("\"All\", \"Children 1-2"), 19}}) {
    SCOPED_TRACE(last);
    std::vector<std::string> lines = listLines();
    lines.resize(line == 20 ? 19 : 18);
    SupportList l;
    SupportFault f;
    EXPECT_FALSE(ReadSupportList(dir.write(kSupportListName, joined(lines) + last), {}, l, f));
    EXPECT_EQ(f.kind, SupportFault::Kind::BrokenNameLine);
    EXPECT_EQ(f.line, line);
    EXPECT_EQ(f.reason, "holds a name without its closing double quote on line " + std::to_string(line) + " (" + last +
                            "), where population name 2 of 2 " + rule);
  }
  // Names that end early: refused as the list ending early, at its end.
  for (const std::string& tail :
       {std::string("\"All\"\r\n"), std::string("\"All\", "), std::string("\"All\"\r\n   ")}) {
    SCOPED_TRACE(tail);
    std::vector<std::string> lines = listLines();
    lines.resize(18);
    SupportList l;
    SupportFault f;
    // The tail "All", followed only by a blank ends early, whereas the table above refuses the
    // same comma as a broken line when another line follows. Likewise a last line of blanks is the
    // end of the list here, not a blank line among the names. The difference is whether anything
    // is left to read.
    EXPECT_FALSE(ReadSupportList(dir.write(kSupportListName, joined(lines) + tail), {}, l, f));
    EXPECT_EQ(f.kind, SupportFault::Kind::EndsEarly);
    EXPECT_EQ(f.step, SupportStep::PopulationNames);
  }
  // An end-of-file mark (Ctrl+Z) at the end: on a line of its own, or right after the last
  // name, quoted or not.
  for (const std::string& tail : {std::string("\"Children 1-2\"\r\n\x1a"), std::string("\"Children 1-2\"\x1a"),
                                  std::string("Children 1-2\x1a\r\n"), std::string("\"Children 1-2\"\r\n\x1a\x1a\r\n")}) {
    SCOPED_TRACE(tail);
    std::vector<std::string> lines = listLines();
    // Only the last name is taken off, because each tail supplies it again together with the mark.
    // The mark must not become part of the name, which the comparison below checks for the quoted
    // and the unquoted form.
    lines.pop_back();
    SupportList l;
    SupportFault f;
    ASSERT_TRUE(ReadSupportList(dir.write(kSupportListName, joined(lines) + tail), {}, l, f)) << f.reason;
    EXPECT_EQ(l.PopulationNames, (std::vector<std::string>{"", "All", "Children 1-2"}));
  }
  // A count below 0 with names after it is left to the programs' own check of the count (the
  // reader has no names to compare), not counted against it.
  std::vector<std::string> lines = listLines();
  lines[17] = "Number of subpopulations = -2";
  SupportListRules checked;
  // The check lets every other step pass, so the read reaches the population names before it can
  // be refused. There it sees a PopulationCount of -2 and returns false, and the fault has to be
  // Refused rather than a complaint about the name lines.
  checked.check = [](SupportStep step, const SupportList& list, int) {
    return step != SupportStep::PopulationNames || list.PopulationCount >= 0;
  };
  SupportList l;
  SupportFault f;
  EXPECT_FALSE(ReadSupportList(dir.write(kSupportListName, joined(lines)), checked, l, f));
  EXPECT_EQ(f.kind, SupportFault::Kind::Refused);
  EXPECT_EQ(f.step, SupportStep::PopulationNames);
}

TEST(SupportList, OptionsAndChecks) {
  TempFolder dir;
  // The older build's list has no version line.
  std::vector<std::string> lines = listLines();
  lines.erase(lines.begin() + 2);
  SupportListRules older;
  older.versionLine = false;
  SupportList l;
  SupportFault f;
  ASSERT_TRUE(ReadSupportList(dir.write(kSupportListName, joined(lines)), older, l, f));
  EXPECT_EQ(l.RacFFVersion, "");
  EXPECT_EQ(l.SurveyName, "Test survey");

  // The seventh name is read for database 0 only when asked for.
  lines = listLines("Database type = 0");
  lines[6] += ",hhlookup.dat";
  SupportListRules seventh;
  seventh.seventhFileForCsfii = true;
  ASSERT_TRUE(ReadSupportList(dir.write(kSupportListName, joined(lines)), seventh, l, f));
  EXPECT_EQ(l.SupportFiles[7], "hhlookup.dat");
  EXPECT_EQ(l.DailyTotalFiles[1], "dt1.dat");

  // A check refuses a value where it is read: nothing after it is read.
  std::vector<SupportStep> seen;
  SupportListRules checked;
  checked.check = [&](SupportStep step, const SupportList& list, int line) {
    seen.push_back(step);
    if (step == SupportStep::IntakeLast) {
      EXPECT_EQ(line, 9);
    }
    return !(step == SupportStep::IntakeLast && list.IntakeLast > 1);
  };
  EXPECT_FALSE(ReadSupportList(dir.write(kSupportListName, joined(listLines())), checked, l, f));
  EXPECT_EQ(f.kind, SupportFault::Kind::Refused);
  EXPECT_EQ(seen.back(), SupportStep::IntakeLast);
  // The count and the last entry work together: IntakeLast must be the seventh call and also the
  // final one. An eighth entry would mean that the reader went on after the check had refused.
  EXPECT_EQ(seen.size(), 7u);

  // A negative first intake number is refused by the reader.
  lines = listLines();
  // -1 fits into 16 bits, so this refusal comes from the reader's own lower limit on the first
  // intake number and not from the number conversion. No check is passed in, which shows that the
  // programs need not supply this rule themselves.
  lines[7] = "First = -1";
  EXPECT_FALSE(ReadSupportList(dir.write(kSupportListName, joined(lines)), {}, l, f));
  EXPECT_EQ(f.kind, SupportFault::Kind::OutOfRange);
  EXPECT_EQ(f.step, SupportStep::IntakeFirst);
  EXPECT_EQ(f.line, 8);
}

TEST(SupportList, SharedMessages) {
  plat::ScriptedUi ui;
  ShowSupportListMissing(ui, "Starting DREV-VEZE");
  // An empty list of missing files returns true and shows nothing. That is why two messages are
  // expected from three calls, and why message 1 belongs to the call with two names.
  EXPECT_TRUE(CheckSupportFilesPresent(ui, {}));
  EXPECT_FALSE(CheckSupportFilesPresent(ui, {"a.dat", "b.dat"}));
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].text,
            "File DrevSupport.txt is not located in the current directory, can't proceed without this file.");
  EXPECT_EQ(ui.messages()[1].text,
            "The following support file(s) are missing from the DREV directory:  a.dat b.dat.   Can't continue.");
  EXPECT_EQ(ui.messages()[1].title, "Fatal error!");
  EXPECT_EQ(ui.messages()[1].icon, plat::Icon::Critical);
}

// ---------------------------------------------------------------------------------------
// Set-up file

TEST(SetupFile, WriteReadCarriesReservedLines) {
  TempFolder dir;
  SetupValues v;
  v.SetupResidueFolder = "/data/res/";
  v.SetupLinesPerPage = 60;
  v.SetupPercentileOrder = "A";
  v.SetupCompanyName = "Acme";
  v.SetupLine6 = "six";
  v.SetupPageBreaks = "Y";
  v.SetupLine9 = "nine";
  v.SetupPrintComments = "N";
  ASSERT_TRUE(WriteSetupFile(dir.path(), "SetupDREVNH.txt", v));
  EXPECT_EQ(dir.read("SetupDREVNH.txt"), "/data/res/\r\n 60 \r\nA\r\nAcme\r\n\r\nsix\r\nY\r\n\r\nnine\r\nN\r\n");
  SetupValues r;
  ASSERT_TRUE(ReadSetupFile(dir.path(), "setupdrevnh.txt", r));  // any spelling
  EXPECT_EQ(r.SetupResidueFolder, "/data/res/");
  EXPECT_EQ(r.SetupLinesPerPage, 60);
  EXPECT_EQ(r.SetupLine6, "six");
  EXPECT_EQ(r.SetupLine9, "nine");
  EXPECT_EQ(r.SetupPrintComments, "N");
}

TEST(SetupFile, NineLineFileKeepsPrintComments) {
  TempFolder dir;
  dir.write("SetupDREVNH.txt", "\r\n 55 \r\nD\r\nCo\r\n\r\n\r\nN\r\n\r\n\r\n");
  SetupValues v;
  v.SetupPrintComments = "Y";
  ASSERT_TRUE(ReadSetupFile(dir.path(), "SetupDREVNH.txt", v));
  EXPECT_EQ(v.SetupLinesPerPage, 55);
  EXPECT_EQ(v.SetupPageBreaks, "N");
  EXPECT_EQ(v.SetupPrintComments, "Y");
  // The next save writes ten lines.
  ASSERT_TRUE(WriteSetupFile(dir.path(), "SetupDREVNH.txt", v));
  EXPECT_EQ(plat::splitLines(dir.read("SetupDREVNH.txt")).size(), 10u);
  SetupValues none;
  // Both functions take a folder and look for the file inside it. The folder named here was never
  // made, so this also covers a folder that does not exist.
  EXPECT_FALSE(ReadSetupFile(dir.file("nothing"), "SetupDREVNH.txt", none));
  EXPECT_FALSE(SetupFileExists(dir.file("nothing")));
  EXPECT_TRUE(SetupFileExists(dir.path()));
}

TEST(SetupFile, LineForms) {
  TempFolder dir;
  dir.write("SetupDREVNH.txt", "\"c:\\res\",x\r\n 99999 \r\nD , more\r\n");
  SetupValues whole, items;
  ASSERT_TRUE(ReadSetupFile(dir.path(), kSetupFileName, whole));
  ASSERT_TRUE(ReadSetupFile(dir.path(), kSetupFileName, items, SetupLineForm::FirstItem));
  EXPECT_EQ(whole.SetupResidueFolder, "\"c:\\res\",x");
  EXPECT_EQ(items.SetupResidueFolder, "c:\\res");
  EXPECT_EQ(whole.SetupPercentileOrder, "D , more");
  EXPECT_EQ(items.SetupPercentileOrder, "D");
  EXPECT_EQ(whole.SetupLinesPerPage, 32767);  // held to the 16-bit range
  EXPECT_EQ(items.SetupCompanyName, "");
}

// A set-up file or support list saved as UTF-16 ("Unicode"), with its mark or without, or
// holding NUL bytes, is no text of the programs: it is not read (values untouched), and the
// refusal names it as the disk spells it, and why; one saved with the mark of UTF-8 reads as
// plain text.
TEST(SetupFile, AFileSavedAsUtf16OrHoldingNulBytesIsRefusedNamingIt) {
  const std::string setup = "/data/res/\r\n 60 \r\nA\r\nAcme\r\n\r\n\r\nY\r\n\r\n\r\nN\r\n";
  const std::string utf16 = "is saved as UTF-16 (Unicode) text, not as plain text (ANSI)";
  using plat::testing::asUtf16;
  using plat::testing::asUtf16WithoutMark;
  // The text comes in by value, so the caller's string is not changed. The lambda's return type is
  // deduced without the reference that insert gives back, so the result is a copy and does not
  // refer to the parameter after the call has ended.
  auto withNul = [](std::string text, std::size_t at) { return text.insert(at, 1, '\0'); };
  struct Case {
    const char* what;
    std::string setupBytes, listBytes;
    std::string reason;  // "" : read
  };
  const std::vector<Case> cases = {
      {"UTF-16, as the desktop's editors save Unicode", asUtf16(setup), asUtf16(joined(listLines())), utf16},
      {"UTF-16 big-endian", asUtf16(setup, true), asUtf16(joined(listLines()), true), utf16},
      {"the UTF-16 mark alone", "\xFF\xFE", "\xFF\xFE", utf16},
      {"UTF-16 without its mark", asUtf16WithoutMark(setup), asUtf16WithoutMark(joined(listLines())), utf16},
      {"UTF-16 big-endian without its mark", asUtf16WithoutMark(setup, true),
       asUtf16WithoutMark(joined(listLines()), true), utf16},
      {"a NUL byte in line 4", withNul(setup, setup.find("Acme") + 2),
       withNul(joined(listLines()), joined(listLines()).find("Test survey")),
       "holds NUL bytes (the first on line 4), not plain text (ANSI)"},
      {"UTF-8 with its mark", std::string(plat::kByteOrderMark) + setup,
       std::string(plat::kByteOrderMark) + joined(listLines()), ""},
      {"plain text", setup, joined(listLines()), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool refused = !c.reason.empty();
    TempFolder dir;
    // The file is written in a spelling that differs from kSetupFileName. The refusal must give
    // the path as stored on disk, not the name the program asked for.
    const std::string path = dir.write("setupDrevNH.TXT", c.setupBytes);
    SetupValues v;
    v.SetupCompanyName = "before";
    for (const SetupLineForm form : {SetupLineForm::WholeLine, SetupLineForm::FirstItem})
      EXPECT_EQ(ReadSetupFile(dir.path(), kSetupFileName, v, form), !refused);
    // The values are checked after both line forms have been tried, so neither form may change
    // anything on a refusal: the company name stays "before" and the lines per page stay 0.
    EXPECT_EQ(v.SetupCompanyName, refused ? "before" : "Acme");
    EXPECT_EQ(v.SetupLinesPerPage, refused ? 0 : 60);
    EXPECT_EQ(SetupFileRefusal(dir.path()), refused ? "File " + path + " " + c.reason + "." : "");

    SupportList list;
    SupportFault f;
    const bool read = ReadSupportList(dir.write(kSupportListName, c.listBytes), {}, list, f);
    EXPECT_EQ(read, !refused);
    if (refused) {
      EXPECT_EQ(f.kind, SupportFault::Kind::NotPlainText);
      EXPECT_EQ(f.line, 1);
      EXPECT_EQ(f.reason, c.reason);
    } else {
      EXPECT_EQ(list.SurveyName, "Test survey");
    }
  }
  // An empty text means that there is nothing to refuse. It comes back both for a file that reads
  // and for a folder that does not exist, so it does not prove that a file is there.
  EXPECT_EQ(SetupFileRefusal("/no/such/folder"), "");
}

// ---------------------------------------------------------------------------------------
// Commodity master and food forms

TEST(CommodityMaster, RecordsOfBothLayouts) {
  for (const int database : {0, 2}) {
    SCOPED_TRACE(database);
    const CommodityMasterLayout layout = CommodityMasterLayoutOf(database);
    EXPECT_EQ(layout.recordLength, database == 0 ? 60 : 62);
    EXPECT_EQ(layout.codeWidth, database == 0 ? 8 : 10);
    // Every field after the code moves with its width. The fields end at 52 + w, which is 60 for
    // width 8 and 62 for width 10, the two record lengths checked above.
    const std::size_t w = static_cast<std::size_t>(layout.codeWidth);
    plat::RecordWriter out(static_cast<std::size_t>(layout.recordLength));
    plat::RecordBuffer rec(static_cast<std::size_t>(layout.recordLength));
    rec.setI16(0, 7);
    rec.setStr(2, w, "0123456789");
    rec.setStr(2 + w, 3, "1A");
    rec.setF32(5 + w, 0.75f);
    rec.setStr(9 + w, 39, "Apple, raw");
    rec.setI16(48 + w, 3);
    rec.setI16(50 + w, 12);
    // The record is put at number 2, and record 1 is never written. The file still counts two
    // records, and the unwritten one reads with index 0, just as a number past the end does. A
    // caller therefore cannot tell an empty record from a missing one by its index.
    out.put(2, rec);
    TempFolder dir;
    ASSERT_TRUE(out.saveTo(dir.file("commod.dat")));

    CommodityMasterFile f;
    ASSERT_TRUE(f.open(dir.file("commod.dat"), layout));
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f.read(1).index, 0);
    const CommodityMasterRecord c = f.read(2);
    EXPECT_EQ(c.index, 7);
    // At width 8 the code is cut to 01234567, and at width 10 it is stored whole. Text shorter
    // than its field comes back padded with blanks: "1A" to 3 characters and the 10 of "Apple,
    // raw" to 39. Comparisons with such a field have to allow for the padding.
    EXPECT_EQ(c.code, std::string("0123456789").substr(0, w));
    EXPECT_EQ(c.cropGroupCode, "1A ");
    EXPECT_EQ(c.factor1, 0.75f);
    EXPECT_EQ(c.name, "Apple, raw" + std::string(29, ' '));
    EXPECT_EQ(c.foodFormCount, 3);
    EXPECT_EQ(c.firstFoodForm, 12);
    EXPECT_EQ(f.read(3).index, 0);  // past the end: empty
  }
}

TEST(CommodityMaster, FoodFormRecords) {
  plat::RecordWriter out(kFoodFormRecordLength);
  plat::RecordBuffer rec(kFoodFormRecordLength);
  // The code takes the first two bytes and the factor follows at once at offset 2, with no gap
  // between them.
  rec.setI16(0, 123);
  rec.setF32(2, 1.5f);
  out.put(1, rec);
  TempFolder dir;
  ASSERT_TRUE(out.saveTo(dir.file("ff.dat")));
  FoodFormFile f;
  ASSERT_TRUE(f.open(dir.file("ff.dat")));
  EXPECT_EQ(f.count(), 1);
  EXPECT_EQ(f.read(1).code, 123);
  EXPECT_EQ(f.read(1).factor1, 1.5f);
  EXPECT_FALSE(f.open(dir.file("none.dat")));
}

// Each combination belongs to one commodity record; the first combination a later record
// claims again is named with both records.
TEST(CommodityMaster, ACombinationClaimedTwiceNamesBothRecords) {
  struct Claim {
    long record;
    int first, count;
  };
  struct Case {
    const char* name;
    std::vector<Claim> claims;
    CombinationClaims::Clash clash;  // none: every claim passes
  };
  // A claim covers first up to first + count - 1. In the second row record 2 takes 4 and 5, and
  // record 7 asks for 5 to 7, so 5 is the clash. In the first row record 4 claims no combinations
  // with count 0, so record 5 may still take 6, the number record 4 starts at.
  const Case cases[] = {
      {"ranges side by side", {{1, 1, 2}, {2, 3, 3}, {4, 6, 0}, {5, 6, 1}}, {}},
      {"a range over the end of an earlier one", {{1, 1, 3}, {2, 4, 2}, {7, 5, 3}}, {2, 7, 5}},
      {"a range copied from an earlier record", {{3, 2, 2}, {9, 2, 2}}, {3, 9, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombinationClaims claims(8);
    bool passed = true;
    // Once a claim has failed, the && keeps later claims from being made. The clash read below is
    // therefore the first one found.
    for (const Claim& k : c.claims) passed = passed && claims.claim(k.record, k.first, k.count);
    EXPECT_EQ(passed, !c.clash);
    EXPECT_EQ(claims.clash().firstRecord, c.clash.firstRecord);
    EXPECT_EQ(claims.clash().secondRecord, c.clash.secondRecord);
    EXPECT_EQ(claims.clash().combination, c.clash.combination);
  }
  EXPECT_EQ(CombinationClaimedTwiceText("racmast.dat", {5, 9, 12}),
            "Records 5 and 9 of the commodity master file racmast.dat both give food-form combination 12: a "
            "combination belongs to one commodity. Restore the shipped commodity master file.");
}

// A food-form code given to two combinations of one commodity: the pair whose second
// combination comes first, with the first combination of that code (the one a run takes).
TEST(CommodityMaster, AFoodFormCodeGivenTwiceAmongACommoditysCombinations) {
  // Slot 0 is only a filler, so that combination k stands at index k. No row's range reaches it.
  const std::vector<int> codes = {0, 110, 120, 110, 210, 120, 120, 310};  // combinations 1..7
  const auto code = [&codes](int k) { return codes[static_cast<std::size_t>(k)]; };
  struct Case {
    int first, count;
    FoodFormCodeRepeat repeat;
  };
  // The search stays inside the range given. The row {2, 5} covers combinations 2 to 6, so the 110
  // at 3 stands alone and the 120 at 2 and 5 is the first pair. In {1, 7} both codes repeat, and
  // 110 wins because its second place, 3, comes before 5.
  const Case cases[] = {
      {1, 2, {}},            // 110, 120
      {4, 1, {}},            // one combination
      {1, 7, {1, 3, 110}},   // 110 at 1 and 3 comes before 120 at 2 and 5
      {2, 5, {2, 5, 120}},   // 120 at 2, 5 and 6
      {5, 2, {5, 6, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "+" + std::to_string(c.count));
    const FoodFormCodeRepeat r = FindRepeatedFoodFormCode(c.first, c.count, code);
    EXPECT_EQ(r.first, c.repeat.first);
    EXPECT_EQ(r.second, c.repeat.second);
    EXPECT_EQ(r.code, c.repeat.code);
  }
  EXPECT_EQ(FoodFormCodeTwiceText("foodform.dat", "racmast.dat", 5, {12, 14, 11}),
            "Records 12 and 14 of the food-form file foodform.dat both give food-form code 11 to the commodity of "
            "record 5 of the commodity master file racmast.dat: a food form stands once among its commodity's food "
            "forms (a residue file names it by its code), and the second would never take a residue. Restore the "
            "shipped food-form file.");
}

// A look-up file's records by number: the first participant two records give, unused
// records (id 0) never a repeat.
TEST(LookupFiles, AParticipantGivenByTwoRecords) {
  struct Case {
    const char* name;
    std::vector<IntakeParticipantKey> keys;  // records 1, 2, ...
    long long first, second;                 // 0, 0: none
  };
  // The whole key has to match, so 12, 1 and 12, 2 are different participants. In the second row
  // records 4 and 5 both repeat earlier ones, and record 4, the earlier of them, is reported with
  // record 2. In the third row the unused record 2 still counts in the numbering, so the second
  // copy is record 3.
  const Case cases[] = {
      {"unused records and other sample persons", {{0, 0}, {12, 1}, {0, 0}, {12, 2}, {13, 1}}, 0, 0},
      {"a record copied over a later one", {{12, 1}, {12, 2}, {13, 1}, {12, 2}, {13, 1}}, 2, 4},
      {"three copies", {{7, 0}, {0, 0}, {7, 0}, {7, 0}}, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LookupRepeat r = FindRepeatedLookupRecord(c.keys);
    EXPECT_EQ(r.first, c.first);
    EXPECT_EQ(r.second, c.second);
  }
  // The kind of file is passed in once and used twice in the text, and the reason is placed in the
  // middle of a sentence. It therefore has to start in lower case and bring no full stop of its
  // own.
  EXPECT_EQ(LookupRepeatText("hh.dat", "participant 7", 1, 3, "household look-up file", "it would be wrong"),
            "File hh.dat gives participant 7 twice: at record 1 and again at record 3. A participant stands once in "
            "the household look-up file: it would be wrong. Restore the shipped household look-up file. Can't "
            "continue.");
}

}  // namespace
}  // namespace dietary
