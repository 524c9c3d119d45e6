// Whole conversions through the headless entry and the button's dialog loop: the file
// names, the questions, the notes and the converted files.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/core/residue_values.h"
#include "platform/core/clock.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "testing/file_size_limit.h"
#include "testing/golden.h"
#include "testing/temp_dir.h"
#include "recaster10/core/conversion.h"
#include "recaster10/core/support_tables.h"
#include "recaster10/tests/r08_fixture.h"
#include "recaster10/tests/tables.h"

namespace recaster10 {
namespace {

using plat::Answer;
using plat::testing::TempDir;

// The time is fixed so that a converted file does not depend on when the test runs; the golden
// files are compared byte for byte.
const plat::ClockReading kClock{2024, 6, 11, 14, 5, 9};

// Each test gets a new fixture: its own folder with the reference tables, a model that has read
// the support list, and a scripted ui. Answers are queued before the conversion that asks for
// them, in the order of its questions.
class Conversion : public ::testing::Test {
 protected:
  // The tables are written first because the support list is read from that same folder. Only the
  // list is read here; a reference file removed later by a test is therefore missed by the
  // conversion, not by the start-up.
  void SetUp() override {
    rctest::writeTables(dir.path());
    ASSERT_TRUE(ReadConverterSupportFile(m, ui, dir.path()));
  }
  // A small valid R08 file: commodity 1 with food forms 11 (kept) and 12 (dropped).
  std::string writeR08(const std::string& name) {
    // The count of 2 in the commodity line must match the two food-form lines after it. Commodity
    // 1 also has food form 14 in the tables, so the notes of this file hold both a drop (12) and
    // an addition (14). The name may include a subfolder.
    return dir.write(name, rctest::r08Head("03-08-dNH2") + rctest::r08Commodity(1, "1", 2) +
                               rctest::r08FoodForm(11, ".5") + rctest::r08FoodForm(12, ".5"));
  }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> out;
    for (const auto& c : ui.messages()) out.push_back(c.text);
    return out;
  }
  static std::string slurp(const std::string& path) { return TempDir::readPath(path); }

  plat::FixedClock clock{kClock};
  TempDir dir{"recaster10"};
  ConverterModel m;
  plat::ScriptedUi ui;
};

// The golden files: each R08 file of tests/data converts to the R10 file of the same name
// and to notes with the lines given.
struct Golden {
  // The name without its ending: it finds the R08 input and the expected R10 file. The notes leave
  // out the first line of the notes file, which names the test's folder and so differs from run to
  // run.
  const char* name;
  std::vector<std::string> notes;
};

// GoogleTest finds this by its name and prints the case as its file name instead of the bytes of
// the struct.
void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

class GoldenFiles : public Conversion, public ::testing::WithParamInterface<Golden> {};

// The same file saved with a byte order mark converts to the same files.
TEST_P(GoldenFiles, ConvertByteForByte) {
  const std::string name = GetParam().name;
  // The marked pass works in its own subfolder. In the same folder it would meet the notes of the
  // first pass and be asked whether to write over them, a question for which no answer is queued.
  for (const std::string& lead : {std::string(), std::string(plat::kByteOrderMark)}) {
    SCOPED_TRACE(lead.empty() ? "as written" : "with a byte order mark");
    const std::string sub = lead.empty() ? "" : "marked/";
    const std::string r08 = dir.write(sub + name + ".r08", lead + slurp(rctest::testData(name + ".R08")));
    // One answer is enough: the confirmation takes it, and the message after saving needs none.
    // The count of unexpected calls below holds the conversion to that.
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(convertR08File(m, ui, r08), ConversionEnd::Converted);
    const std::string base = dir.path() + "/" + sub + name;
    plat::testing::ExpectGoldenFile(slurp(base + ".R10"), RECASTER10_TEST_DATA, name + ".R10");
    std::vector<std::string> notes = plat::splitLines(slurp(base + ".txt"));
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front(), "Notes on conversion of residue file " + base + ".r08 to " + base + ".R10");
    notes.erase(notes.begin());
    EXPECT_EQ(notes, GetParam().notes);
    EXPECT_EQ(ui.unexpectedCalls(), 0);
  }
}

// The last argument turns the name of each case into part of the test's name, so a name may hold
// only letters, digits and underscores and may not occur twice.
INSTANTIATE_TEST_SUITE_P(
    Data, GoldenFiles,
    ::testing::Values(Golden{"with_list",
                             {"RAC 1001000000, Food Form  14 added", "RAC 3001000000, Food Form  200 added",
                              "RAC 3001000000, Food Form  300 added"}},
                      // Commodity 5 comes without food-form lines: none are added to it.
                      Golden{"without_list",
                             {"RAC 2000100000, Food Form  113 added", "RAC 2000100000, Food Form  114 added"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Conversion, ConfirmationAndSavedMessage) {
  const std::string r08 = writeR08("sub/Old.r08");
  ui.answerMessage(Answer::OK);
  EXPECT_EQ(convertR08File(m, ui, r08), ConversionEnd::Converted);
  const std::string base = dir.path() + "/sub/Old";
  const auto msgs = ui.messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].title, "Current Residue file:");
  EXPECT_EQ(msgs[0].buttons, plat::Buttons::OKCancel);
  // The chemical, the date and the count come from the R08 file, so it is read before the user is
  // asked. The chosen name keeps its small-letter ending .r08, while the new name is the same path
  // with .R10 in its place.
  EXPECT_EQ(msgs[0].text, "File name: " + base + ".r08\r\nChemical: Chem\r\nDate: 01-02-2008/10:11:12\r\n"
                          "Total number of commodities = 1\r\n\r\nUpdated file will be saved as " + base + ".R10");
  EXPECT_EQ(msgs[1].title, "File saved");
  EXPECT_EQ(msgs[1].text, "Residue file saved as " + base + ".R10; Conversion notes saved as " + base + ".txt");
  EXPECT_EQ(msgs[1].icon, plat::Icon::Information);
  EXPECT_TRUE(dir.exists("sub/Old.R10"));
  EXPECT_TRUE(dir.exists("sub/Old.txt"));
  EXPECT_EQ(m.R08FileName, base + ".r08");
}

// Cancel keeps the residue file from being written but not the notes, which run to their last
// addition. A later conversion of the same file therefore finds old.txt and asks before replacing
// it.
TEST_F(Conversion, CancelLeavesTheNotesOnly) {
  const std::string r08 = writeR08("old.R08");
  ui.answerMessage(Answer::Cancel);
  EXPECT_EQ(convertR08File(m, ui, r08), ConversionEnd::Cancelled);
  EXPECT_EQ(ui.lastMessage()->text, "File conversion cancelled");
  EXPECT_EQ(ui.lastMessage()->title, "");
  EXPECT_FALSE(dir.exists("old.R10"));
  EXPECT_EQ(plat::splitLines(slurp(dir / "old.txt")).back(),
            "RAC 1001000000, Food Form  14 added");
}

TEST_F(Conversion, NamesAreDerivedFromTheR08Ending) {
  struct Case {
    const char* file;
    const char* r10;
    const char* notes;
  };
  // A folder whose name holds ".R08" does not disturb the names, and the names keep the
  // spelling of the chosen file.
  for (const Case& c : {Case{"a.r08", "a.R10", "a.txt"}, Case{"x.R08.d/b.R08", "x.R08.d/b.R10", "x.R08.d/b.txt"},
                        Case{"lower.case/Mixed.R08", "lower.case/Mixed.R10", "lower.case/Mixed.txt"}}) {
    // Only the ending is exchanged: x.R08.d/b.R08 must give x.R08.d/b.R10. Replacing the first
    // .R08 found would give x.R10.d/b.R08, in a folder that does not exist. The three cases use
    // different paths, so none meets the notes of another.
    SCOPED_TRACE(c.file);
    const std::string r08 = writeR08(c.file);
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(convertR08File(m, ui, r08), ConversionEnd::Converted);
    EXPECT_EQ(m.R10FileName, dir / c.r10);
    EXPECT_EQ(m.NotesFileName, dir / c.notes);
    EXPECT_TRUE(dir.exists(c.r10));
    EXPECT_TRUE(dir.exists(c.notes));
  }
}

// The text up to and including the first `part` of it.
std::string cutAfter(const std::string& text, const std::string& part) {
  // The part has to occur in the text. A failed find returns npos, and adding a length of 2 wraps
  // round to 1, which would leave a single character. Cutting a food-form line after its first .5
  // ends the file where adjustment factor 1 is due.
  return text.substr(0, text.find(part) + part.size());
}

// A commodity line whose adjustment factor 1 is written negative.
std::string withNegativeFactor(std::string line) { return line.replace(line.find(" 1.1 "), 5, "-1.1 "); }

TEST_F(Conversion, RefusedFilesWriteNothing) {
  struct Case {
    const char* name;
    std::string file;
    std::string content;
    std::vector<std::string> messages;
  };
  const std::string invalid = " is not a valid R08 residue file. Try another file name.";
  const Case cases[] = {
      {"name without .R08", "old.R08.bak", rctest::r08Head("03-08-dNH2"), {"File " + (dir / "old.R08.bak") + invalid}},
      // One message: the file is not valid, then why and where.
      {"other tag", "tag.R08", rctest::r08Head("05-10-cNH2"),
       {"File " + (dir / "tag.R08") + invalid +
        "\r\n\r\nThis is an invalid R08 file: line 3: format tag \"05-10-cNH2\" is none of an R08 file."}},
      {"malformed", "bad.R08", rctest::r08Head("03-08-dNH2") + rctest::r08Commodity(1, "1", 1),
       {"File " + (dir / "bad.R08") + invalid +
        "\r\n\r\nThis is an invalid R08 file: line 8: food-form code: the file ends early, where food-form line 1 of "
        "commodity OLDCODE (line 7) is due."}},
      // A file cut inside a line: the count (3 food-form lines) is right, the file ends early.
      {"cut inside a food-form line", "cut.R08",
       rctest::r08Head("03-08-dNH2") + rctest::r08Commodity(1, "1", 3) + rctest::r08FoodForm(11, ".5") +
           rctest::r08FoodForm(12, ".5") + cutAfter(rctest::r08FoodForm(13, ".5"), ".5"),
       {"File " + (dir / "cut.R08") + invalid +
        "\r\n\r\nThis is an invalid R08 file: line 10: adjustment factor 1: the file ends early, where food-form "
        "line 3 of commodity OLDCODE (line 7) is due."}},
      // A line the runs refuse: the file, the line and the decimal comma that broke it.
      {"decimal comma", "comma.R08",
       rctest::r08Head("03-08-dNH2") + rctest::r08Commodity(1, "1", 1) +
           "     11 \"Earlier food form\", 0,02  1  1 \"\"\r\n",
       {"File " + (dir / "comma.R08") + invalid +
        "\r\n\r\nThis is an invalid R08 file: line 8: food-form comment: the text holds a double quote, which no "
        "text of a residue file holds: the line holds other items than the record due there. Line 8 holds a decimal "
        "comma (0,02): numbers are written with a point."}},
      // A value the runs refuse, which the converted file would carry.
      {"negative factor", "factor.R08",
       rctest::r08Head("03-08-dNH2") + withNegativeFactor(rctest::r08Commodity(4, "2", 0)),
       {"File " + (dir / "factor.R08") + invalid +
        "\r\n\r\nThis R08 file cannot be converted: the analysis programs would refuse the residue file it "
        "gives.\r\n\r\n" +
        common::ResidueValueRefusal(dir / "factor.R08", "adjustment factor 1", "commodity 4 (4001000000)", -1.1f,
                                    "values of 0 or more")}},
  };
  // A set is used because a directory is listed in no fixed order, and two sets of names compare
  // equal whatever that order was.
  auto files = [this] {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.insert(e.path().filename().string());
    return names;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.clearCalls();
    // The files of earlier cases stay in the folder, so the listing is taken anew for each case,
    // before its R08 file is written. That file's name is then added, and a notes or R10 file left
    // by the conversion would show as a difference.
    std::set<std::string> before = files();
    const std::string path = dir.write(c.file, c.content);
    EXPECT_EQ(convertR08File(m, ui, path), ConversionEnd::NotAnR08File);
    EXPECT_EQ(messageTexts(), c.messages);
    EXPECT_EQ(ui.lastMessage()->title, "Warning");
    before.insert(c.file);
    EXPECT_EQ(files(), before);
  }
}

TEST_F(Conversion, ExistingNotesAreReplacedOnlyAfterYes) {
  const std::string r08 = writeR08("old.R08");
  dir.write("old.txt", "my own notes");
  // No ends the conversion at once: the single message shows that the confirmation is not reached,
  // and neither file is touched.
  ui.answerMessage(Answer::No);
  EXPECT_EQ(convertR08File(m, ui, r08), ConversionEnd::NotesKept);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text, "File " + (dir / "old.txt") + " already exists. Write over?");
  EXPECT_EQ(ui.lastMessage()->title, "Warning!");
  EXPECT_EQ(ui.lastMessage()->buttons, plat::Buttons::YesNo);
  EXPECT_EQ(slurp(dir / "old.txt"), "my own notes");
  EXPECT_FALSE(dir.exists("old.R10"));

  // The answers follow the order of the questions: Yes for writing over the notes, then OK for the
  // conversion itself.
  ui.answerMessage(Answer::Yes);
  ui.answerMessage(Answer::OK);
  EXPECT_EQ(convertR08File(m, ui, r08), ConversionEnd::Converted);
  EXPECT_NE(slurp(dir / "old.txt").find("Food Form  12 dropped"), std::string::npos);
  EXPECT_TRUE(dir.exists("old.R10"));
}

TEST_F(Conversion, FailedWritesAreReported) {
  const std::string r08 = writeR08("old.R08");
  // A folder where the residue file should go: the file cannot be written.
  std::filesystem::create_directory(dir / "old.R10");
  ui.answerMessage(Answer::OK);
  EXPECT_EQ(convertR08File(m, ui, r08), ConversionEnd::Stopped);
  EXPECT_EQ(ui.lastMessage()->title, "File not saved");
  EXPECT_EQ(ui.lastMessage()->text, "The residue file could not be written to " + (dir / "old.R10") + ". " +
                                        (dir / "old.R10") +
                                        " is a folder. Nothing more was saved; check the folder and the disk, then "
                                        "convert again.");
  // The folder in the way must survive the failed write; it is neither removed nor replaced by a
  // file.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "old.R10"));

  // The crop-group file is read before each write.
  std::filesystem::remove(dir / "old.R10");
  dir.remove("cropgrp.txt");
  ui.clearCalls();
  // The stopped conversion above had already saved old.txt, so this one first asks whether to
  // write over it and needs a Yes before the OK.
  ui.answerMessage(Answer::Yes);
  ui.answerMessage(Answer::OK);
  EXPECT_EQ(convertR08File(m, ui, r08), ConversionEnd::Stopped);
  EXPECT_EQ(ui.lastMessage()->text,
            "The reference file cropgrp.txt cannot be used: the file cannot be read. The file was not converted.");
  EXPECT_FALSE(dir.exists("old.R10"));
}

// A disk that fills up while an earlier conversion's files are replaced: both stay byte for
// byte with nothing left beside them, and the message says why.
TEST_F(Conversion, AFullDiskKeepsTheEarlierFilesAndSaysWhy) {
  const std::string r08 = writeR08("old.R08");
  dir.write("old.txt", "my own notes");
  dir.write("old.R10", "an earlier conversion");
  ui.answerMessage(Answer::Yes);  // write over the notes
  ui.answerMessage(Answer::OK);
  ConversionEnd end = ConversionEnd::Converted;
  {
    // The limit of 4 is too small for the notes, which are written before the residue file, so the
    // message names old.txt. The limit lasts for this block only; the result is carried out in end
    // so that the checks run without it.
    plat::testing::FileSizeLimit full(4);
    end = convertR08File(m, ui, r08);
  }
  EXPECT_EQ(end, ConversionEnd::Stopped);
  EXPECT_EQ(ui.lastMessage()->title, "File not saved");
  EXPECT_EQ(ui.lastMessage()->text, "The conversion notes could not be written to " + (dir / "old.txt") +
                                        ". The file is larger than the system lets a file grow. Nothing more was "
                                        "saved; check the folder and the disk, then convert again.");
  EXPECT_EQ(slurp(dir / "old.txt"), "my own notes");
  EXPECT_EQ(slurp(dir / "old.R10"), "an earlier conversion");
  EXPECT_EQ(plat::testing::namesHolding(dir.path(), "old."), (std::vector<std::string>{"old.R08", "old.R10", "old.txt"}));
}

TEST_F(Conversion, TablesThatCannotBeLoadedStopTheConversion) {
  const std::string r08 = writeR08("old.R08");
  // The start-up has taken only the name of the commodity master, so its absence shows when the
  // conversion loads the tables. That comes before any question and before the notes, which is why
  // no answer is queued and old.txt must not exist.
  dir.remove("racmast.dat");
  EXPECT_EQ(convertR08File(m, ui, r08), ConversionEnd::Stopped);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"The reference file racmast.dat cannot be used: the file cannot be "
                                                     "read. The file was not converted."});
  EXPECT_FALSE(dir.exists("old.txt"));
}

TEST_F(Conversion, DialogOffersOnlyAnR08Name) {
  struct Case {
    const char* last;
    const char* offered;
  };
  // The last name is judged by its ending alone, in capitals or small letters; none of these paths
  // needs to exist. A name ending in .R10 is not just left out of the dialog but cleared from the
  // model, as the last check of the loop shows.
  for (const Case& c : {Case{"/x/OLD.R08", "/x/OLD.R08"}, Case{"/x/old.r08", "/x/old.r08"}, Case{"/x/OLD.R10", ""},
                        Case{"", ""}}) {
    ui.clearCalls();
    m.R08FileName = c.last;
    // No file name stands for a dialog closed without a choice. The conversion must then return
    // without a message or a second dialog, so exactly one call is recorded.
    ui.answerFile(std::nullopt);
    readOldFileAndConvert(m, ui);
    ASSERT_EQ(ui.calls().size(), 1u);
    const plat::UiCall& d = ui.calls()[0];
    EXPECT_EQ(d.kind, plat::UiCall::Kind::OpenFile);
    EXPECT_EQ(d.dialog.fileName, c.offered);
    EXPECT_EQ(d.dialog.filter, "Residue files (*.R08)|*.R08;*.r08");
    EXPECT_EQ(d.dialog.filterIndex, 1);
    EXPECT_EQ(m.R08FileName, c.offered);
  }
}

TEST_F(Conversion, MissingFileAsksAgainOrReturns) {
  const std::string gone = dir / "gone.R08";
  // The four answers are used in turn: file, OK, the same file, Cancel. OK leads back to the
  // dialog and Cancel leaves the loop, so two messages appear; all answers used and no unexpected
  // call mean that the dialog opened exactly twice.
  ui.answerFile(gone);
  ui.answerMessage(Answer::OK);  // Path Error: back to the dialog
  ui.answerFile(gone);
  ui.answerMessage(Answer::Cancel);  // Path Error: back to the window
  readOldFileAndConvert(m, ui);
  const auto msgs = ui.messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].title, "Path Error");
  EXPECT_EQ(msgs[0].buttons, plat::Buttons::OKCancel);
  EXPECT_EQ(msgs[0].text, "Can't find file " + gone +
                              ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure "
                              "that the path name and file name are correctly matched, or press 'Cancel' to return to "
                              "main menu.");
  EXPECT_TRUE(ui.allAnswersUsed());
  EXPECT_EQ(ui.unexpectedCalls(), 0);

  // A chosen file that exists is converted.
  ui.clearCalls();
  // The same model and ui are used again, so the failed choices above must leave nothing behind
  // that hinders a later conversion.
  ui.answerFile(writeR08("here.R08"));
  ui.answerMessage(Answer::OK);
  readOldFileAndConvert(m, ui);
  EXPECT_EQ(ui.lastMessage()->title, "File saved");
  EXPECT_EQ(m.R08FileName, dir / "here.R08");
}

}  // namespace
}  // namespace recaster10
