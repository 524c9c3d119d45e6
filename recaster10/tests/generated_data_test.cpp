// The converter on the generated reference tables of the suite.
#include <gtest/gtest.h>

#include <memory>

#include "common/core/dietary/support_list.h"
#include "common/core/r10.h"
#include "platform/core/clock.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "testing/stray_bytes.h"
#include "testing/support_list_forms.h"
#include "testing/temp_dir.h"
#include "testing/text_edits.h"
#include "recaster10/core/conversion.h"
#include "recaster10/core/support_tables.h"
#include "recaster10/tests/r08_fixture.h"
#include "tools/sampledata/sampledata.h"

namespace recaster10 {
namespace {

class Generated : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<plat::testing::TempDir>("recaster10");
    sampledata::Options o;
    o.participants = 5;
    std::string error;
    ok_ = sampledata::generate(o, dir_->path(), &error, &summary_);
    ASSERT_TRUE(ok_) << error;
  }
  static void TearDownTestSuite() { dir_.reset(); }
  void SetUp() override {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(ReadConverterSupportFile(m, ui, dir_->path()));
  }

  static std::unique_ptr<plat::testing::TempDir> dir_;
  static sampledata::Summary summary_;
  static bool ok_;
  ConverterModel m;
  plat::ScriptedUi ui;
};

std::unique_ptr<plat::testing::TempDir> Generated::dir_;
sampledata::Summary Generated::summary_;
bool Generated::ok_ = false;

// The counts taken from the ends of their lines are those the dietary programs read.
TEST_F(Generated, SupportCountsAreTheDietaryPrograms) {
  dietary::SupportList list;
  dietary::SupportFault fault;
  ASSERT_TRUE(dietary::ReadSupportList(dir_->file(dietary::kSupportListName), {}, list, fault));
  EXPECT_EQ(m.MaxCommodityIndex, list.MaxCommodityIndex);
  EXPECT_EQ(m.FoodFormCount, list.FoodFormCount);
  EXPECT_EQ(m.MaxCommodityIndex, summary_.maxCommodityIndex);
  EXPECT_EQ(m.FoodFormCount, summary_.foodFormCount);
  EXPECT_EQ(m.CommodityMasterName, summary_.supportFiles[1]);
  ASSERT_TRUE(LoadConverterTables(m, ui));
  ASSERT_TRUE(ReadCropGroupFile(m, ui));
  EXPECT_TRUE(ui.messages().empty());
}

// What stands after the last population name (an end-of-file mark older editors leave, a
// note) is not read; a name line holding two items is refused naming that line.
TEST_F(Generated, NothingAfterThePopulationNamesIsRead) {
  const std::string path = dir_->file(dietary::kSupportListName);
  const std::string list = plat::testing::TempDir::read(path);
  for (const std::string& tail : plat::testing::afterTheLastPopulationName()) {
    SCOPED_TRACE(tail);
    dir_->write(dietary::kSupportListName, list + tail);
    ConverterModel n;
    plat::ScriptedUi quiet;
    EXPECT_TRUE(ReadConverterSupportFile(n, quiet, dir_->path()));
    EXPECT_TRUE(quiet.messages().empty());
  }
  int line = 0;
  dir_->write(dietary::kSupportListName,
              plat::testing::withLastLine(list, plat::testing::kNameLineWithQuotesInside, &line));
  ConverterModel n;
  plat::ScriptedUi refused;
  EXPECT_FALSE(ReadConverterSupportFile(n, refused, dir_->path()));
  dir_->write(dietary::kSupportListName, list);
  ASSERT_EQ(refused.messages().size(), 1u);
  EXPECT_NE(refused.messages()[0].text.find("holds more than one item on line " + std::to_string(line) + " ("),
            std::string::npos)
      << refused.messages()[0].text;
}

// The population names four a line in double quotes start the converter as one a line do;
// a list cut inside its last name, a line holding only an end-of-file mark among the names
// and the other damaged name lines stop it naming their line.  (The converter keeps no
// population names.)
TEST_F(Generated, SupportListNamesAreItems) {
  plat::testing::ExpectSupportListForms(dir_->file(dietary::kSupportListName), [&] {
    ConverterModel n;
    plat::ScriptedUi ui;
    plat::testing::SupportListStart r;
    r.started = ReadConverterSupportFile(n, ui, dir_->path());
    for (const plat::UiCall& m : ui.messages()) r.messages.push_back(m.text);
    return r;
  });
}

// A commodity of the generated master with its first food form and one code the tables
// do not have: the notes drop that code and add the others; the R10 file carries every
// current food form of the commodity.
TEST_F(Generated, ConvertsOntoTheGeneratedMaster) {
  ASSERT_TRUE(LoadConverterTables(m, ui));
  int x = 1;
  while (x <= m.MaxCommodityIndex && (m.ComCode[x].empty() || m.ComFFCount[x] < 2)) ++x;
  ASSERT_LE(x, m.MaxCommodityIndex);
  const int first = m.ComFFFirst[x], count = m.ComFFCount[x];
  plat::FixedClock clock{{2024, 6, 11, 14, 5, 9}};
  plat::testing::TempDir work("recaster10");
  const std::string r08 =
      work.write("gen.R08", rctest::r08Head("03-08-dNH2") + rctest::r08Commodity(x, ".5", 2) +
                                rctest::r08FoodForm(m.FFCode[first], ".25") + rctest::r08FoodForm(7, ".75"));
  ui.answerMessage(plat::Answer::OK);
  ASSERT_EQ(convertR08File(m, ui, r08), ConversionEnd::Converted);

  const std::vector<std::string> notes = plat::splitLines(work.read(work / "gen.txt"));
  ASSERT_EQ(notes.size(), static_cast<std::size_t>(count + 1));
  EXPECT_NE(notes[1].find(", Food Form  7 dropped"), std::string::npos) << notes[1];

  r10::Walk w;
  ASSERT_TRUE(w.open(work / "gen.R10"));
  r10::Header h;
  r10::Trailer t;
  int index = 0;
  r10::CommodityLine c;
  ASSERT_TRUE(w.readOpening(h) && w.readEndpoints(h) && w.readTrailer(t) && w.readCommodityIndex(index) &&
              w.readCommodityRest(c, 0, -1));
  EXPECT_EQ(h.tag, "05-10-cNH2");
  EXPECT_EQ(index, x);
  EXPECT_EQ(c.code.size(), 10u);
  EXPECT_EQ(c.foodFormLines, count);
  for (int r = first; r < first + count; ++r) {
    r10::FoodFormLine f;
    ASSERT_TRUE(w.readFoodForm(f, 0));
    EXPECT_EQ(f.code, m.FFCode[r]);
    EXPECT_FLOAT_EQ(f.residue, .25f);
  }
  EXPECT_TRUE(w.atEnd());
}

// The R08 samples shipped in the suite folder convert: each drops and adds food forms
// (the notes say so), and the converted file carries the list when the sample has one.
TEST_F(Generated, ShippedR08SamplesConvert) {
  ASSERT_EQ(summary_.r08Samples.size(), 2u);
  for (std::size_t i = 0; i < summary_.r08Samples.size(); ++i) {
    SCOPED_TRACE(summary_.r08Samples[i]);
    plat::testing::TempDir work("recaster10");
    const std::string r08 = work.write(summary_.r08Samples[i], dir_->read(dir_->file(summary_.r08Samples[i])));
    ui.clearCalls();
    ui.answerMessage(plat::Answer::OK);
    ASSERT_EQ(convertR08File(m, ui, r08), ConversionEnd::Converted)
        << (ui.lastMessage() ? ui.lastMessage()->text : std::string());
    EXPECT_EQ(ui.lastMessage()->title, "File saved");
    EXPECT_EQ(m.ChemicalName.find("~^~"), std::string::npos);
    EXPECT_EQ(m.CommoditiesRead, 12);

    const std::string notes = work.read(m.NotesFileName);
    EXPECT_NE(notes.find(" dropped, not used in NHANES 2005-2010"), std::string::npos);
    EXPECT_NE(notes.find(" added"), std::string::npos);

    r10::Walk w;
    ASSERT_TRUE(w.open(m.R10FileName));
    r10::Header h;
    ASSERT_TRUE(w.readOpening(h));
    EXPECT_EQ(h.tag, i == 0 ? "05-10-cNH2" : "05-10-cMCNH2");
    EXPECT_EQ(m.RdlCount, i == 0 ? 0 : 3);
  }
}

// The generated commodity master and food-form file with stray bytes before their first
// record (every field read shifted) or after their last (a record cut short): the conversion
// stops before it writes anything, naming the file, its length and the record length.
TEST_F(Generated, AReferenceTableThatIsNotWholeRecordsStopsTheConversion) {
  struct Case {
    std::string file;
    std::size_t recordLength;
  };
  const Case cases[] = {{summary_.supportFiles[1], 62}, {summary_.supportFiles[2], 6}};
  plat::testing::TempDir work("recaster10");
  const std::string r08 = work.write(summary_.r08Samples[0], dir_->read(dir_->file(summary_.r08Samples[0])));
  for (const Case& c : cases) {
    const std::string sound = dir_->read(dir_->file(c.file));
    for (const plat::testing::StrayBytes& stray : plat::testing::kStrayBytes) {
      SCOPED_TRACE(c.file + ", " + stray.name);
      const std::string damaged = plat::testing::WithStrayBytes(sound, stray);
      dir_->write(c.file, damaged);
      const plat::testing::FolderContents before = plat::testing::ReadFolderContents(work.path());
      ui.clearCalls();
      EXPECT_EQ(convertR08File(m, ui, r08), ConversionEnd::Stopped);
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.lastMessage()->text, "The reference file " + c.file + " cannot be used: it is " +
                                            std::to_string(damaged.size()) +
                                            " bytes long, not a whole number of records of " +
                                            std::to_string(c.recordLength) + " bytes. The file was not converted.");
      EXPECT_EQ(plat::testing::ChangedFiles(before, plat::testing::ReadFolderContents(work.path())), "");
    }
    dir_->write(c.file, sound);
  }
  ui.clearCalls();
  ui.answerMessage(plat::Answer::OK);
  EXPECT_EQ(convertR08File(m, ui, r08), ConversionEnd::Converted);
}

}  // namespace
}  // namespace recaster10
