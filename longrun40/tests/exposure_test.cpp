// Chronic exposure from the mean consumption files.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "longrun40/core/exposure.h"
#include "longrun40/core/residue_reader.h"
#include "longrun40/tests/fixture.h"

namespace longrun40 {
namespace {

using test::R10Commodity;
using test::R10File;
using test::TempDir;
using test::TinySuite;

// Commodity 1 at commodity level, 2 with its three food forms, 3 at commodity level,
// 4 with its two food forms.
const std::string kRecords =
    R10Commodity(1, "0101000000", 2, 1.5f, .5f) +
    R10Commodity(2, "0102000000", 7, 1, 2, {{101, .1f}, {110, .2f}, {120, .3f}}) +
    R10Commodity(3, "0801000000", 1.5f, 1, 3) + R10Commodity(4, "0802000000", 0, .5f, 1, {{301, .4f}, {302, .5f}});

struct Fixture {
  TempDir dir;
  TinySuite suite = TinySuite::Default(2);
  ChronicState s;
  plat::ScriptedUi ui;
  Fixture() {
    EXPECT_TRUE(test::LoadTiny(suite, dir, s, ui));
    open(kRecords);
  }
  void open(const std::string& records) {
    dir.write("res/x.R10", R10File("05-10-cNH2", records));
    s.ResidueFileName = dir.file("res/x.R10");
    EXPECT_EQ(ReadChronicResidueFile(s, ui), 0);
    ui.clearCalls();
  }
  // Overwrites bytes of record n of a mean file.
  void patch(const std::string& file, int n, std::size_t offset, const std::string& bytes) {
    std::string data = dir.read(file);
    std::memcpy(&data[110 * (n - 1) + offset], bytes.data(), bytes.size());
    dir.write(file, data);
  }
};

float addTerm(float total, float mean, float ppm, float f1, float f2, bool second) {
  float term = static_cast<float>(static_cast<double>(mean) * ppm * f1 / 1000.0);
  if (second) term = static_cast<float>(static_cast<double>(term) * f2);
  return static_cast<float>(static_cast<double>(term) + total);
}

TEST(ChronicExposure, SumsCommodityAndFoodFormTerms) {
  for (int second : {0, 1}) {
    SCOPED_TRACE(second);
    Fixture f;
    f.s.UseSecondAdjustment = second;
    int err = 0;
    ComputeChronicExposure(f.s, f.ui, err);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(f.ui.calls().empty());
    ASSERT_EQ(f.s.SubpopulationExposure.size(), 25u);
    for (int k = 1; k <= 24; ++k) {
      float e = 0;
      e = addTerm(e, TinySuite::CommodityMean(1, k), 2, 1.5f, .5f, second);
      e = addTerm(e, TinySuite::FoodFormMean(1, k), .1f, 1, 2, second);
      e = addTerm(e, TinySuite::FoodFormMean(2, k), .2f, 1, 2, second);
      e = addTerm(e, TinySuite::FoodFormMean(3, k), .3f, 1, 2, second);
      e = addTerm(e, TinySuite::CommodityMean(3, k), 1.5f, 1, 3, second);
      e = addTerm(e, TinySuite::FoodFormMean(4, k), .4f, .5f, 1, second);
      e = addTerm(e, TinySuite::FoodFormMean(5, k), .5f, .5f, 1, second);
      EXPECT_EQ(f.s.SubpopulationExposure[k], e) << "column " << k;
    }
    EXPECT_EQ(UsedConsumption(f.s, 2, 2, 7), TinySuite::FoodFormMean(2, 7));
    EXPECT_EQ(UsedConsumption(f.s, 1, 0, 7), TinySuite::CommodityMean(1, 7));
  }
}

TEST(ChronicExposure, NineDigitMeanCodeMatches) {
  Fixture f;
  f.patch("meancom.dat", 1, 4, "101000000 ");
  int err = 0;
  ComputeChronicExposure(f.s, f.ui, err);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(f.ui.calls().empty());
}

TEST(ChronicExposure, MismatchesStopWithTheirMessage) {
  struct Case {
    const char* name;
    const char* file;
    int record;
    std::size_t offset;
    std::string bytes;
    std::string text;
    int reached;  // residue records whose terms were added before the stop
  } cases[] = {
      {"commodity code", "meancom.dat", 3, 4, "0801000001",
       "MEAN FILE ERROR: 0801000001 <> 0801000000. Call Halvern Software.", 2},
      {"commodity code of a food form", "meanff.dat", 2, 4, "0102000009",
       "MEAN FILE ERROR: 0102000009 <> 0102000000. Call Halvern Software.", 1},
      {"food-form code", "meanff.dat", 4, 2, std::string("\x31\x01", 2),
       "MEAN FILE ERROR:  305 <>  301. Call Halvern Software.", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.patch(c.file, c.record, c.offset, c.bytes);
    int err = 0;
    ComputeChronicExposure(f.s, f.ui, err);
    EXPECT_EQ(err, 1);
    auto messages = f.ui.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "support file error");
    EXPECT_EQ(messages[0].icon, plat::Icon::Critical);
    EXPECT_EQ(messages[0].text, c.text);
    // The partial sums hold the records before the stop.
    float e = addTerm(0, TinySuite::CommodityMean(1, 5), 2, 1.5f, .5f, false);
    if (c.reached >= 2) {
      for (int r = 1; r <= 3; ++r) e = addTerm(e, TinySuite::FoodFormMean(r, 5), .1f * r, 1, 2, false);
    } else {
      e = addTerm(e, TinySuite::FoodFormMean(1, 5), .1f, 1, 2, false);
    }
    if (c.reached >= 3) e = addTerm(e, TinySuite::CommodityMean(3, 5), 1.5f, 1, 3, false);
    EXPECT_EQ(f.s.SubpopulationExposure[5], e);
  }
}

TEST(ChronicExposure, UnusableRecordsAreListed) {
  Fixture f;
  f.open(R10Commodity(1, "0101000000", 2, 1.5f, .5f) +
         R10Commodity(2, "0102000000", 7, 1, 2, {{101, .1f}, {110, .2f}, {120, .3f}}) +
         R10Commodity(4, "0802000000", 0, 1, 1, {{999, 1}, {302, 0}}) + R10Commodity(5, "9500000000", 1, 1, 1));
  f.patch("meanff.dat", 2, 4, std::string(10, ' '));    // commodity 2, second food form: blank code
  f.patch("meancom.dat", 5, 4, std::string(10, '\0'));  // commodity 5: zero-filled code
  int err = 0;
  ComputeChronicExposure(f.s, f.ui, err);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(f.s.MeanSkips.size(), 4u);
  EXPECT_EQ(f.s.FoodFormMeanUse[1], MeanUse::Used);
  EXPECT_EQ(f.s.FoodFormMeanUse[2], MeanUse::Unreadable);
  EXPECT_EQ(f.s.FoodFormMeanUse[3], MeanUse::DroppedAfter);
  EXPECT_EQ(f.s.FoodFormMeanUse[4], MeanUse::NoFoodFormRecord);
  EXPECT_EQ(f.s.CommodityMeanUse[4], MeanUse::Unreadable);
  EXPECT_EQ(UsedConsumption(f.s, 2, 2, 1), 0.f);
  // Earlier food forms keep their terms, later ones of the commodity add nothing.
  float e = addTerm(0, TinySuite::CommodityMean(1, 1), 2, 1.5f, .5f, false);
  e = addTerm(e, TinySuite::FoodFormMean(1, 1), .1f, 1, 2, false);
  EXPECT_EQ(f.s.SubpopulationExposure[1], e);

  auto messages = f.ui.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Mean consumption records");
  EXPECT_EQ(messages[0].text,
            "No usable mean consumption record was found for the residues below. They add nothing to the exposure; "
            "the report lists them at its end.\r\n"
            "\r\n0102000000 Food, food form 110: record 2 of meanff.dat is missing or unreadable"
            "\r\n0102000000 Food, food form 120: left out with the unreadable record of an earlier food form"
            "\r\n0802000000 Food, food form 999: not among the food forms of the commodity"
            "\r\n9500000000 Food: record 5 of meancom.dat is missing or unreadable");
}

// A mean file shorter than the records the residue file needs (commodity records 1 and 3,
// food-form records 1 to 5), or not a whole number of records, is damaged: the records
// past its end would add nothing without a word.  Refused before any term is added.
TEST(ChronicExposure, AMeanFileCutShortIsRefused) {
  struct Case {
    const char* name;
    const char* file;
    std::size_t keep;   // bytes of the file kept
    std::string extra;  // bytes added after them
    std::string problem;  // "" when accepted
    std::string before = "";  // bytes put before the file's
  };
  // The file is not a whole number of records: the problem names its length.
  const std::string kNotWhole = "not whole";
  const Case cases[] = {
      {"commodities cut to 2 records", "meancom.dat", 110 * 2, "", "holds 2 records, fewer than the 3 this residue file needs"},
      {"food forms cut to 4 records", "meanff.dat", 110 * 4, "", "holds 4 records, fewer than the 5 this residue file needs"},
      {"an empty commodity file", "meancom.dat", 0, "", "holds 0 records, fewer than the 3 this residue file needs"},
      {"a record cut short", "meanff.dat", 110 * 4 + 40, "", kNotWhole},
      {"bytes after the last record", "meancom.dat", std::string::npos, "xyz", kNotWhole},
      {"bytes before the first record", "meancom.dat", std::string::npos, "", kNotWhole, "xyz"},
      {"cut after the last record needed", "meancom.dat", 110 * 3, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    const std::string written = c.before + f.dir.read(c.file).substr(0, c.keep) + c.extra;
    f.dir.write(c.file, written);
    const std::string problem = c.problem != kNotWhole ? "it " + c.problem
                                                        : "it is " + std::to_string(written.size()) +
                                                              " bytes long, not a whole number of records of 110 bytes";
    int err = 0;
    ComputeChronicExposure(f.s, f.ui, err);
    if (c.problem.empty()) {
      EXPECT_EQ(err, 0);
      EXPECT_TRUE(f.ui.calls().empty());
      EXPECT_EQ(f.s.CommodityMeanUse[3], MeanUse::Used);
      continue;
    }
    EXPECT_EQ(err, 1);
    ASSERT_EQ(f.ui.messages().size(), 1u);
    EXPECT_EQ(f.ui.lastMessage()->title, "support file error");
    EXPECT_EQ(f.ui.lastMessage()->text,
              "The mean consumption file " + std::string(c.file) + " is damaged: " + problem + ". Can't continue.");
    EXPECT_EQ(f.s.SubpopulationExposure[1], 0.0f);
  }
}

// A record the computation uses holding a consumption that is not a number or infinite
// would carry into every subpopulation's exposure, a negative one would lower it: refused
// naming the file as the disk spells it, the record, the column and the value, before any
// figure is reported.  A record the residue file does not reach is not read.
TEST(ChronicExposure, AConsumptionThatIsNoAmountIsRefused) {
  struct Case {
    const char* file;
    int record, column;
    float value;
    std::string what;  // "" when the record is not used
  };
  const Case cases[] = {
      {"meancom.dat", 3, 2, std::numeric_limits<float>::quiet_NaN(), "a value that is not a number"},
      {"meanff.dat", 4, 1, std::numeric_limits<float>::infinity(), "an infinite value"},
      {"meanff.dat", 2, 24, -1.5f, "the negative value -1.5"},
      {"meancom.dat", 2, 1, -1.0f, ""},  // commodity 2 is read through its food forms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " record " + std::to_string(c.record));
    Fixture f;
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &c.value, 4);
    f.patch(c.file, c.record, 14 + 4 * static_cast<std::size_t>(c.column - 1), bytes);
    int err = 0;
    ComputeChronicExposure(f.s, f.ui, err);
    if (c.what.empty()) {
      EXPECT_EQ(err, 0);
      EXPECT_TRUE(f.ui.calls().empty());
      continue;
    }
    EXPECT_EQ(err, 1);
    ASSERT_EQ(f.ui.messages().size(), 1u);
    EXPECT_EQ(f.ui.lastMessage()->title, "support file error");
    EXPECT_EQ(f.ui.lastMessage()->text, "File " + std::string(c.file) + " holds " + c.what + " at record " +
                                            std::to_string(c.record) + ", column " + std::to_string(c.column) +
                                            ", where only mean consumptions of 0 or more can stand. Restore the "
                                            "shipped mean consumption file. Can't continue.");
  }
}

}  // namespace
}  // namespace longrun40
