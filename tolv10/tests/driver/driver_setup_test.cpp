// The run driver's set-up: the water, category and residue tables on small hand-made
// tables, the check of the food forms that sample, water groups and library sharing, the
// whole set-up over a small folder, and the passes and periods that follow it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/records.h"
#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "platform/core/text.h"
#include "tolv10/core/driver/exposure_bins.h"
#include "tolv10/core/driver/max_tracking.h"
#include "tolv10/core/driver/run_driver_steps.h"
#include "tolv10/core/driver/run_pass_file.h"
#include "tolv10/core/reports/bin_tables.h"
#include "tolv10/core/startup/startup.h"
#include "tolv10/core/driver/setup_driver.h"
#include "tolv10/core/driver/setup_periods.h"
#include "tolv10/core/driver/setup_tables.h"
#include "tolv10/core/program_state.h"
#include "tolv10/core/runsetup/analysis_types.h"
#include "tolv10/core/runsetup/run_check.h"
#include "tolv10/tests/agm_testing.h"
#include "tolv10/tests/fixture.h"
#include "tolv10/tests/pass_file_run.h"
#include "tolv10/tests/started_program.h"
#include "tolv10/tests/quiet_services.h"
#include "tools/sampledata/run_population.h"

namespace tolv10 {
namespace {

// Commodities of a small survey (index: food-form combinations and their codes):
//   1 apples: 1, 2 (codes 11, 12)      2 pears: 3 (11)         3 no food forms
//   5 water, direct all: 10            6 indirect water: 11, 12
//   7 tap water: 13                    8 bottled water: 14
SupportSettings SmallSupport() {
  // Food forms take positions 1 to 20 and commodities 1 to 10. The indirect water forms are a
  // range, its first position 11 and its count 2, so 11 and 12; the other water forms are single
  // positions.
  SupportSettings s;
  s.g_MakeCode = "05-10-c";
  s.g_HighRACIndex = 10;
  s.g_NRACFF = 20;
  s.g_WaterRACIndex = 5;
  s.g_WaterFFDirectAll = 10;
  s.g_WaterFFIndirectAll = 11;
  s.g_NFFWaterIndirect = 2;
  s.g_WaterFFDirectTap = 13;
  s.g_WaterFFDirectBottled = 14;
  // Entries 1 and 2 name the commodity and food-form files, and SetupFolder writes its files under
  // these same names.
  s.g_Flx = {"", "master.dat", "forms.dat", "", ""};
  return s;
}

// A commodity's food forms are consecutive: codes[i] belongs to position first + i. Apples with
// first 1 and codes 11 and 12 therefore own positions 1 and 2.
struct CommodityForms {
  int commodity, first;
  std::vector<int> codes;
};
// Commodities left out of this list have no food forms. SmallCommodities and MasterFile both read
// it, so the tables in memory and on disk agree.
const std::vector<CommodityForms> kSmallForms = {
    {1, 1, {11, 12}}, {2, 3, {11}}, {5, 10, {11}}, {6, 11, {11, 12}}, {7, 13, {11}}, {8, 14, {11}}};

// The tables have one element more than the highest index, 11 and 21, because commodities and food
// forms are counted from 1 and used as indexes directly.
CommodityTables SmallCommodities() {
  CommodityTables c;
  c.CommodityFoodFormCount.assign(11, 0);
  c.CommodityFirstFoodForm.assign(11, 0);
  c.FoodFormCode.assign(21, 0);
  // Position 20 gets a code although no commodity owns it; positions 15 to 19 stay 0.
  c.FoodFormCode[20] = 11;
  for (const CommodityForms& f : kSmallForms) {
    c.CommodityFirstFoodForm[static_cast<std::size_t>(f.commodity)] = f.first;
    c.CommodityFoodFormCount[static_cast<std::size_t>(f.commodity)] = static_cast<int>(f.codes.size());
    for (std::size_t i = 0; i < f.codes.size(); ++i) c.FoodFormCode[static_cast<std::size_t>(f.first) + i] = f.codes[i];
  }
  return c;
}

// Pointer and ratio pairs of a line, columns 1.. in order.
using Pairs = std::vector<std::pair<int, float>>;

// The residue tables as LoadResidueFile leaves them, built by hand, then run through the
// set-up's steps.
struct ResidueFixture {
  SupportSettings support = SmallSupport();
  CommodityTables commodities = SmallCommodities();
  WaterFormTables water;
  DriverResidueTables t;
  RdlTables rdl;
  plat::ScriptedUi ui;
  // The four values are dietary, residential, the number of water years and the number of routes
  // included in the total. A test changes them before build().
  RunSourceFlags sources{true, false, 0, 0};

  // Pairs is the number of pointer and ratio columns. The tables must be sized before the columns
  // are taken and before commodity() or form() writes into them.
  explicit ResidueFixture(int pairs = 1) {
    SizeResidueTables(t, support);
    TakeResidueFileColumns(t, pairs);
    rdl.recreate();
    rdl.RdlHighIndex = 9;
    // List rows 1 to 6 get the type equal to their number, all of which can be sampled. Row 7 is a
    // cumulative row, row 8 a fixed value and row 9 empty, so a pointer to 7, 9 or past the end
    // must be refused.
    for (int i = 1; i <= 6; ++i) rdl.RdlTypes[static_cast<std::size_t>(i)] = i;
    rdl.RdlTypes[7] = 7;
    rdl.RdlTypes[8] = -1;
    rdl.RdlTypes[9] = 0;
  }
  // Fills a commodity line. With formLines 0 the line serves all food forms of the commodity, and
  // the set-up copies it to them; with another count the forms need their own form() calls.
  void commodity(int k, float residue, float f1 = 1, float f2 = 1, int formLines = 0, const Pairs& p = {}) {
    const auto kk = static_cast<std::size_t>(k);
    t.file.Residue[kk] = residue;
    t.file.Factor1[kk] = f1;
    t.file.Factor2[kk] = f2;
    t.file.FoodFormCount[kk] = formLines;
    t.file.CodeTexts[kk] = std::to_string(100000 + k);
    for (std::size_t j = 0; j < p.size(); ++j) {
      // Column 0 is left alone: pair j goes to column j + 1. The list must not be longer than the
      // number of pairs given to the constructor.
      t.file.Pointers[kk][j + 1] = p[j].first;
      t.file.Ratios[kk][j + 1] = p[j].second;
    }
  }
  // Fills a food-form line by its position in the survey, not by its food-form code: position 3 is
  // the pears' form with code 11.
  void form(int f, float residue, float f1 = 1, float f2 = 1, const Pairs& p = {}) {
    const auto ff = static_cast<std::size_t>(f);
    t.file.FFResidue[ff] = residue;
    t.file.FFFactor1[ff] = f1;
    t.file.FFFactor2[ff] = f2;
    for (std::size_t j = 0; j < p.size(); ++j) {
      t.file.FFPointers[ff][j + 1] = p[j].first;
      t.file.FFRatios[ff][j + 1] = p[j].second;
    }
  }
  // Steps 6 to 9 of the set-up; false when a step stopped the run.
  bool build(bool secondFactor = false) {
    water = BuildWaterFormTables(support, sources.NWaterYears);
    // The index must come first: it copies commodity lines to their food forms and takes the
    // multipliers from the file's factors. The water rules then overwrite the residue and factors
    // of replaced forms, so the other order would lose those factors.
    BuildResidueIndex(t, commodities, support, secondFactor);
    if (!ApplyPeWaterRules(t, support, sources, ui)) return false;
    BuildCumulativeRatios(t, commodities, water, support, sources.NWaterYears);
    // Checked after the water rules, so forms the series replaces are not examined, and after the
    // cumulative ratios are built. Groups are formed last, from forms that passed.
    if (!CheckSampledForms(t, commodities, support, rdl, "perm.R10", ui)) return false;
    BuildWaterGroups(t, water, support, sources.NWaterYears);
    return true;
  }
};

// ---------------------------------------------------------------- categories and water

TEST(DriverSetupCategories, FirstAndLastCategoryByTheRunsSources) {
  struct Case {
    const char* name;
    RunSourceFlags s;
    std::array<int, 3> first, last;
  };
  // The three elements are the result kinds. For kind 0, dietary starts at category 4, and
  // residential at 0 when routes count towards the total, else at 1. Water years raise the end to
  // 6 with dietary and to 5 without it. In "dietary with water years" the route count of 1 changes
  // nothing, because residential is off.
  const std::vector<Case> cases = {
      {"dietary only", {true, false, 0, 0}, {4, 4, 4}, {4, 3, 3}},
      {"dietary with water years", {true, false, 3, 1}, {4, 4, 4}, {6, 3, 3}},
      {"residential with routes", {true, true, 0, 2}, {0, 0, 0}, {4, 3, 3}},
      {"residential without routes in the total", {false, true, 0, 0}, {1, 1, 1}, {4, 3, 3}},
      {"residential and water", {false, true, 2, 1}, {0, 0, 0}, {5, 3, 3}},
      {"everything", {true, true, 2, 3}, {0, 0, 0}, {6, 3, 3}},
  };
  for (const Case& c : cases) {
    const CategoryRanges r = ComputeCategoryRanges(c.s);
    EXPECT_EQ(r.FirstCategory, c.first) << c.name;
    EXPECT_EQ(r.LastCategory, c.last) << c.name;
  }
}

// The same support settings are built with and without water years. PeWaterForm needs the years,
// and covers 10 to 13: direct, the two indirect positions and tap. Bottled water, 14, is a direct
// water form but is not replaced by the series.
TEST(DriverSetupWater, WaterFormTablesMarkTheSupportFilesWaterForms) {
  const SupportSettings s = SmallSupport();
  const WaterFormTables none = BuildWaterFormTables(s, 0);
  const WaterFormTables pe = BuildWaterFormTables(s, 2);
  for (int f = 0; f <= 20; ++f) {
    const auto ff = static_cast<std::size_t>(f);
    EXPECT_EQ(none.PeWaterForm[ff], 0) << f;
    EXPECT_EQ(pe.PeWaterForm[ff], f >= 10 && f <= 13 ? 1 : 0) << f << ": bottled water keeps its own residue";
    EXPECT_EQ(pe.WaterForm[ff], f >= 10 && f <= 14 ? 1 : 0) << f;
    EXPECT_EQ(pe.DirectWaterForm[ff], f == 10 || f == 13 || f == 14 ? 1 : 0) << f;
  }
  // Positions outside the food-form table touch nothing.
  SupportSettings bad = s;
  // Position 99 lies past the table's 20 and the indirect range would start at -4. Both are passed
  // over, and the table keeps its 21 elements instead of growing.
  bad.g_WaterFFDirectAll = 99;
  bad.g_WaterFFIndirectAll = -4;
  EXPECT_EQ(BuildWaterFormTables(bad, 1).PeWaterForm.size(), 21u);
}

TEST(DriverSetupWater, PeWaterRulesStopOrReplaceTheFilesWaterWithTheirMessages) {
  {
    ResidueFixture x;
    // Water years without a dietary source: the series needs the residue file to tell which water
    // forms take part, so the run stops with a message.
    x.sources = {false, false, 2, 0};
    EXPECT_FALSE(x.build());
    ASSERT_EQ(x.ui.messages().size(), 1u);
    EXPECT_EQ(x.ui.messages()[0].title, "Setting Up PRZM-EXAMS");
    EXPECT_EQ(x.ui.messages()[0].text.rfind("You cannot run a PRZM-EXAMS analysis without a dietary residue file", 0),
              0u);
  }
  {
    ResidueFixture x;  // bottled water alone
    // The file lists form 14 alone, which keeps its own residue, so the series would have no form
    // to serve. The set-up stops here as well, though the icon is the one for information.
    x.sources.NWaterYears = 2;
    x.commodity(8, 0.2f, 1, 1, 1);
    x.form(14, 0.2f);
    EXPECT_FALSE(x.build());
    ASSERT_EQ(x.ui.messages().size(), 1u);
    EXPECT_EQ(x.ui.messages()[0].title, "Warning!");
    EXPECT_EQ(x.ui.messages()[0].icon, plat::Icon::Information);
  }
  {
    ResidueFixture x;  // indirect water 12 and tap water, both with pointers and factors
    x.sources.NWaterYears = 2;
    x.commodity(6, 0.3f, 1, 1, 1);
    // Form 12 has factors 2 and 4 and samples list row 3. After the replacement it must have
    // residue and factors of 1 and no longer sample, while its multiplier still is 2 / 1000 * 4 =
    // .008.
    x.form(12, 0.3f, 2.0f, 4.0f, {{3, 1.0f}});
    x.commodity(7, 0.3f, 1, 1, 1);
    x.form(13, 0.3f, 5.0f, 1.0f, {{3, 1.0f}});
    // The second factor is switched on, which is why the 4.0 of form 12 appears in its multiplier.
    ASSERT_TRUE(x.build(true));
    ASSERT_EQ(x.ui.messages().size(), 1u);
    EXPECT_EQ(x.ui.messages()[0].title, "Note:");
    EXPECT_EQ(x.ui.messages()[0].text,
              "PRZM-EXAMS residue data will be used for all water other than bottled water (direct and/or indirect, "
              "if any) specifically itemized  in the current dietary residue file.");
    EXPECT_EQ(x.t.PeIndirectWaterUsed, 1);
    EXPECT_EQ(x.t.PeDirectWaterUsed, 2);
    for (int f : {12, 13}) {
      EXPECT_FALSE(x.t.samples(f)) << f << ": the series replaces the distribution";
      EXPECT_EQ(x.t.file.FFResidue[static_cast<std::size_t>(f)], 1.0f);
      EXPECT_EQ(x.t.file.FFFactor1[static_cast<std::size_t>(f)], 1.0f);
    }
    // The multiplier was taken before the replacement and keeps the file's factors.
    EXPECT_FLOAT_EQ(x.t.FormMultiplier[12], 2.0f / 1000.0f * 4.0f);
    EXPECT_FLOAT_EQ(x.t.FormMultiplier[13], 5.0f / 1000.0f);
    EXPECT_EQ(x.t.WaterGroupCount, 0) << "replaced forms share no group";
  }
}

// ---------------------------------------------------------------- residue tables

TEST(DriverSetupResidues, MultipliersRatiosAndCommodityLines) {
  // Covers the three kinds of commodity line with two distribution columns: one copied to its
  // forms, one with its own form line, and one for a commodity the survey has no forms for.
  ResidueFixture x(2);
  x.commodity(1, 2.0f, 1.5f, 3.0f, 0, {{1, 0.25f}, {2, 0.75f}});  // no food-form lines: copied to 1 and 2
  x.commodity(2, 0.5f, 1, 1, 1);
  x.form(3, 4.0f, 2.0f, 10.0f);                                   // point residue
  x.commodity(3, 7.0f);                                          // no food forms in the survey: drops out
  ASSERT_TRUE(x.build(true)) << x.ui.lastMessage()->text;
  EXPECT_TRUE(x.ui.messages().empty());
  // Commodity 3 has no food form to carry its residue of 7, so the residue is set to 0 and the
  // commodity takes no further part.
  EXPECT_EQ(x.t.file.Residue[3], 0.0f);
  // The line gave 0 form lines; after the copy the count is that of the survey, apples having 2.
  EXPECT_EQ(x.t.file.FoodFormCount[1], 2);
  for (int f : {1, 2}) {
    const auto ff = static_cast<std::size_t>(f);
    EXPECT_EQ(x.t.file.FFResidue[ff], 2.0f);
    EXPECT_EQ(x.t.file.FFPointers[ff][2], 2);
    // A form that samples gets its residue from the distribution, so the multiplier is 1.5 / 1000
    // * 3 = .0045 without the 2.0 of the line.
    EXPECT_FLOAT_EQ(x.t.FormMultiplier[ff], 1.5f / 1000.0f * 3.0f) << "samples: no residue in the multiplier";
    EXPECT_EQ(x.t.cumulativeRatio(f, 0), 0.0f);
    // Running sums of .25 and .75 give .25 and 1, with 0 in column 0, so the column's own share is
    // the difference from the one before.
    EXPECT_FLOAT_EQ(x.t.cumulativeRatio(f, 1), 0.25f);
    EXPECT_FLOAT_EQ(x.t.cumulativeRatio(f, 2), 1.0f);
    EXPECT_EQ(x.t.FormCommodityCode[ff], "100001");
  }
  EXPECT_EQ(x.t.FormCode[2], 12);
  // A point residue is part of the multiplier: 2 / 1000 * 10 * 4 = .08. Nothing is drawn for this
  // form later.
  EXPECT_FLOAT_EQ(x.t.FormMultiplier[3], 2.0f / 1000.0f * 10.0f * 4.0f);
  EXPECT_FALSE(x.t.samples(3));

  ResidueFixture y;  // the second factor only when the run uses it
  y.commodity(2, 0.5f, 1, 1, 1);
  y.form(3, 4.0f, 2.0f, 10.0f);
  ASSERT_TRUE(y.build(false));
  EXPECT_FLOAT_EQ(y.t.FormMultiplier[3], 2.0f / 1000.0f * 4.0f);
  // Commodity 5, the survey's water commodity, has no line in this file.
  EXPECT_EQ(y.t.WaterCommodityInFile, 0);
}

// Commodity 5 is the one g_WaterRACIndex names. The tap and bottled water commodities have other
// numbers and are not what this flag looks at.
TEST(DriverSetupResidues, WaterCommodityInFileFollowsTheSurveysWaterCommodity) {
  ResidueFixture x;
  x.commodity(5, 0.01f);
  ASSERT_TRUE(x.build());
  EXPECT_EQ(x.t.WaterCommodityInFile, 1);
}

// The reader may leave its pointer tables with another number of columns. Taking the columns
// resizes them to the number asked for plus the unused column 0.
TEST(DriverSetupResidues, TakesTheFilesPointerColumnsWhateverTheReaderSized) {
  DriverResidueTables t;
  SizeResidueTables(t, SmallSupport());
  t.file.FFPointers.assign(21, std::vector<int>(1, 0));  // a file without list but with columns
  TakeResidueFileColumns(t, 3);
  EXPECT_EQ(t.DistributionPairs, 3);
  EXPECT_EQ(t.file.FFPointers[20].size(), 4u);
  // One flat table holds all forms: 21 positions with 4 columns each, 84 values, column 0
  // included.
  EXPECT_EQ(t.CumulativeRatio.size(), 21u * 4u);
  TakeResidueFileColumns(t, 0);
  // The pair count becomes 0, but the tables keep column 1, so code that looks at a form's first
  // pointer finds an element to read.
  EXPECT_EQ(t.DistributionPairs, 0);
  EXPECT_EQ(t.file.FFRatios[0].size(), 2u) << "one column is always there";
}

TEST(DriverSetupResidues, RefusesFoodFormsThatCannotBeSampledNamingTheFormAndIndex) {
  struct Case {
    const char* name;
    int pairs;
    Pairs p;
    std::string problem;  // "" accepted
  };
  // With one column the ratio plays no part, so .3 is accepted. With two, the sum must reach 1: .3
  // + .6 is refused, .1 + .8999995 passes as rounding, and 1.2 passes too. A pointer whose ratio
  // is 0 cannot be chosen, which is why row 7 is accepted there and refused with a ratio of .5.
  const std::vector<Case> cases = {
      {"one column, its ratio not used", 1, {{4, 0.3f}}, ""},
      {"one column of a cumulative list row", 1, {{7, 1.0f}}, "points to residue distribution 7"},
      {"one column past the list", 1, {{10, 1.0f}}, "points to residue distribution 10"},
      {"one column of an empty row", 1, {{9, 1.0f}}, "points to residue distribution 9"},
      {"a fixed value", 1, {{8, 1.0f}}, ""},
      {"two columns adding up to 1", 2, {{1, 0.3f}, {2, 0.7f}}, ""},
      {"two columns short of 1", 2, {{1, 0.3f}, {2, 0.6f}}, "add up to .9, less than 1"},
      {"rounding below 1 is 1", 2, {{1, 0.1f}, {2, 0.8999995f}}, ""},
      {"above 1", 2, {{1, 0.5f}, {2, 0.7f}}, ""},
      {"a ratio without a pointer", 2, {{1, 0.5f}, {0, 0.5f}}, "ratio in column 2 without a distribution pointer"},
      {"a pointer without a ratio is never chosen", 2, {{1, 1.0f}, {7, 0}}, ""},
      {"a chosen cumulative row", 2, {{1, 0.5f}, {7, 0.5f}}, "points to residue distribution 7"},
  };
  for (const Case& c : cases) {
    ResidueFixture x(c.pairs);
    // The commodity claims two form lines but only form 2 is filled. The message must therefore
    // name position 2 and its code 12, two different numbers for the same form.
    x.commodity(1, 2.0f, 1, 1, 2);
    x.form(2, 2.0f, 1, 1, c.p);
    const bool ok = x.build();
    if (c.problem.empty()) {
      EXPECT_TRUE(ok) << c.name << ": " << (x.ui.lastMessage() ? x.ui.lastMessage()->text : "");
      continue;
    }
    ASSERT_FALSE(ok) << c.name;
    const std::string& text = x.ui.lastMessage()->text;
    // Searching backwards from position 0 can match at the start alone, so this tests that the
    // message begins with the text.
    EXPECT_EQ(text.rfind("The residue file perm.R10 cannot be used: food form 12 of commodity 100001 (food-form "
                         "index 2) ",
                         0),
              0u)
        << c.name << ": " << text;
    EXPECT_NE(text.find(c.problem), std::string::npos) << c.name << ": " << text;
  }
  ResidueFixture replaced;  // a water form the series replaces never samples: its pointers are not looked at
  replaced.sources.NWaterYears = 1;
  replaced.commodity(7, 0.3f, 1, 1, 1);
  replaced.form(13, 0.3f, 1, 1, {{7, 1.0f}});
  EXPECT_TRUE(replaced.build());
}

TEST(DriverSetupResidues, WaterGroupsShareFirstPointers) {
  {
    // Forms 11 and 12 point to list row 3 and form 13 to row 4. Groups are numbered in the order
    // their pointer is first met, so row 3 makes group 1 and row 4 group 2, and forms of one group
    // can share a draw.
    ResidueFixture x;
    x.commodity(6, 0.1f, 1, 1, 2);
    x.form(11, 0.1f, 1, 1, {{3, 1.0f}});
    x.form(12, 0.1f, 1, 1, {{3, 1.0f}});
    x.commodity(7, 0.1f, 1, 1, 1);
    x.form(13, 0.1f, 1, 1, {{4, 1.0f}});
    ASSERT_TRUE(x.build());
    EXPECT_EQ(x.t.WaterGroupCount, 2);
    EXPECT_EQ(x.t.WaterGroup[11], 1);
    EXPECT_EQ(x.t.WaterGroup[12], 1);
    EXPECT_EQ(x.t.WaterGroup[13], 2);
    EXPECT_EQ(x.t.WaterGroupPointer[1], 3);
    EXPECT_EQ(x.t.WaterGroupPointer[2], 4);
  }
  {
    ResidueFixture x;  // one qualifying form: no groups
    x.commodity(7, 0.1f, 1, 1, 1);
    x.form(13, 0.1f, 1, 1, {{4, 1.0f}});
    x.commodity(8, 0.1f, 1, 1, 1);
    // Form 14 has a residue but no pointer, so it does not sample. That leaves form 13 alone, and
    // one form has nobody to share with.
    x.form(14, 0.1f);
    ASSERT_TRUE(x.build());
    EXPECT_EQ(x.t.WaterGroupCount, 0);
    EXPECT_EQ(x.t.WaterGroup[13], 0);
  }
  {
    // More qualifying forms than the support file's count allows for: every one is grouped.
    ResidueFixture x;
    // The support settings now allow for no indirect forms, while five forms qualify. The pointers
    // f - 9 are 1 to 5, all different, so five groups are needed and the group tables have to grow
    // with them.
    x.support.g_NFFWaterIndirect = 0;
    x.support.g_WaterFFIndirectAll = 11;
    x.support.g_WaterFFDirectAll = 10;
    for (int f = 10; f <= 14; ++f) x.form(f, 0.1f, 1, 1, {{f - 9, 1.0f}});
    WaterFormTables w;
    w.WaterForm.assign(21, 0);
    w.PeWaterForm.assign(21, 0);
    for (int f = 10; f <= 14; ++f) w.WaterForm[static_cast<std::size_t>(f)] = 1;
    // Called directly with hand-marked water forms; build() would derive the marks from the
    // support settings and give fewer.
    BuildWaterGroups(x.t, w, x.support, 0);
    EXPECT_EQ(x.t.WaterGroupCount, 5);
    EXPECT_EQ(x.t.WaterGroupPointer[5], 5);
  }
}

// Names are compared without regard to case, and just for routes that are present. Code 1 means
// all present routes share a library, also when there are two of them. With three, 2 stands for
// routes 1 and 2, 3 for routes 1 and 3, and 4 for routes 2 and 3; 0 is no sharing.
TEST(DriverSetupLibraries, SharingCodesByRoutes) {
  using Names = std::array<std::string, 4>;
  using Present = std::array<int, 4>;
  struct Case {
    Names names;
    Present present;
    int code;
  };
  const std::vector<Case> cases = {
      {{"", "lib.mcn", "", ""}, {0, 1, 0, 0}, 0},
      {{"", "", "Lib.MCN", "lib.mcn"}, {0, 0, 1, 1}, 1},
      {{"", "a.mcn", "", "b.mcn"}, {0, 1, 0, 1}, 0},
      {{"", "a.mcn", "A.MCN", "a.Mcn"}, {0, 1, 1, 1}, 1},
      {{"", "a.mcn", "a.mcn", "b.mcn"}, {0, 1, 1, 1}, 2},
      {{"", "a.mcn", "b.mcn", "A.mcn"}, {0, 1, 1, 1}, 3},
      {{"", "b.mcn", "a.mcn", "a.mcn"}, {0, 1, 1, 1}, 4},
      {{"", "a.mcn", "b.mcn", "c.mcn"}, {0, 1, 1, 1}, 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(LibrarySharingCode(cases[i].names, cases[i].present), cases[i].code) << "case " << i;
}

// ---------------------------------------------------------------- the whole set-up

std::string MasterFile(const std::vector<CommodityForms>& forms, int high) {
  // Records have 62 bytes, with the commodity's number at offset 0, its count of food forms at 58
  // and the first position at 60, all as 16-bit integers.
  plat::RecordWriter w(62);
  plat::RecordBuffer r(62);
  for (int k = 1; k <= high; ++k) {
    // Cleared for each commodity: one without food forms still gets its record, all zero, because
    // the place in the file is the commodity's number. Without clearing it would repeat the fields
    // of the commodity before.
    r.clear();
    for (const CommodityForms& f : forms)
      if (f.commodity == k) {
        r.setI16(0, static_cast<int16_t>(k));
        r.setI16(58, static_cast<int16_t>(f.codes.size()));
        r.setI16(60, static_cast<int16_t>(f.first));
      }
    w.append(r);
  }
  return w.bytes();
}

std::string FoodFormFile(const CommodityTables& c) {
  plat::RecordWriter w(6);
  plat::RecordBuffer r(6);
  // Starts at 1, since position 0 has no record: record n of the file is food form n. A record
  // holds 6 bytes, with the code at offset 0.
  for (std::size_t i = 1; i < c.FoodFormCode.size(); ++i) {
    r.setI16(0, static_cast<int16_t>(c.FoodFormCode[i]));
    w.append(r);
  }
  return w.bytes();
}

std::string ValueFile(const std::vector<float>& values) {
  std::string bytes;
  for (float v : values) {
    // Writes the bits of each float lowest byte first, whatever the byte order of the machine, 4
    // bytes per value with no header.
    const uint32_t w = std::bit_cast<uint32_t>(v);
    for (int b = 0; b < 4; ++b) bytes += static_cast<char>((w >> (8 * b)) & 0xFF);
  }
  return bytes;
}

// A dietary run over the small survey with a residue file of two commodities and one RDF
// list row, and the value file the run check wrote.
struct SetupFolder : plat::testing::TempFolder {
  SupportSettings support = SmallSupport();
  RunSettings run;
  PassFileData pass;
  RunInputs inputs;
  RdlTables rdl;
  plat::ScriptedUi ui;

  SetupFolder() : TempFolder("tolv10") {
    write("master.dat", MasterFile(kSmallForms, 10));
    write("forms.dat", FoodFormFile(SmallCommodities()));
    // List row 1 is the RDF file and row 2 a row without a file. The apples' line is followed by
    // one form line, for juice with code 12: residue 2, pointer 1, ratio 1, factors 3 and 1. The
    // pears' line has no form lines and gives residue 4 with factors 2 and 1.
    write("perm.R10", "\"Permethrin\"\r\n .005 \r\n05-10-cMCNH2, .01 \r\nNOEL,          5  10  0 \r\n"
                      "09-26-2014/15:45:27\r\n 2 \r\n 1  6 \"APPLE.RDF\", 0 \r\n 2  1  .5  .1  0 \r\n"
                      " 999  1 \r\n"
                      " 1 \"0101000000\",\"01\", .5  1  1  1  1  1 \"Apples\", \"\"\r\n"
                      "     12 \"Juice\", 2  1  1  3  1 \"\"\r\n"
                      " 2 \"0102000000\",\"01\", 4  0  0  2  1  0 \"Pears\", \"\"\r\n");
    // Holds as many values as the statistics below count for list row 1. The set-up compares the
    // two, so a test that changes one has to change the other or expect a stop.
    write("temprdf.ran", ValueFile({0.5f, 0.25f, 0.125f}));
    run.g_IncludeDietary = "Y";
    run.g_ResidueFile = file("perm.R10");
    run.g_ResidueFileName = "perm.R10";
    rdl.recreate();
    // The run check would fill the list rows; here they are set by hand to the types the residue
    // file gives.
    rdl.RdlHighIndex = 2;
    rdl.RdlTypes[1] = 6;
    rdl.RdlTypes[2] = 1;
    DistributionFileStats apple;
    apple.StoredCount = 3;
    apple.StoredLodCount = apple.TotalCount = 3;
    apple.FirstRecord = 1;
    // Indexed by list row, with element 0 unused. Row 2 has no distribution file, so its
    // statistics stay empty.
    pass.rdf = {DistributionFileStats{}, apple, DistributionFileStats{}};
  }
  // Builds a fresh request from the fields on each call, so a test can change a file or a setting
  // and set up again.
  int setUp(DriverSetup& out) {
    DriverSetupRequest q{run, pass, inputs, support, rdl, path(), 0, {}, kConstantValueFileName};
    return SetUpDriver(q, out, ui);
  }
};

TEST(SetUpDriver, ADietaryRunFillsItsTablesAndReadsTheValueFile) {
  SetupFolder dir;
  DriverSetup s;
  ASSERT_EQ(dir.setUp(s), 0) << (dir.ui.lastMessage() ? dir.ui.lastMessage()->text : "");
  EXPECT_TRUE(dir.ui.messages().empty());
  EXPECT_EQ(s.RdfValueFileName, "temprdf.ran");
  EXPECT_EQ(s.ConstantValueFileName, "tempcl.ran");
  EXPECT_EQ(s.categories.FirstCategory, (std::array<int, 3>{4, 4, 4}));
  EXPECT_EQ(s.categories.LastCategory[0], 4);
  // Seventeen percentiles are in the table, the last of them 0.
  ASSERT_EQ(s.ReportPercentiles.size(), 17u);
  EXPECT_EQ(s.ReportPercentiles[11], 2.5f);
  EXPECT_EQ(s.ReportPercentiles[16], 0.0f);
  EXPECT_EQ(s.CsvPercentilePicks.ExtraPercentileIndex[10], 15);
  // Comes from the master.dat written above: commodity 6 has positions 11 and 12.
  EXPECT_EQ(s.commodities.CommodityFoodFormCount[6], 2);
  // Apples: juice from its food-form line samples list row 1; raw apples were not listed.
  EXPECT_EQ(s.residues.DistributionPairs, 1);
  // Position 2 is apples with code 12, the juice. Its multiplier is 3 / 1000, without the residue
  // of 2, because the value is drawn from list row 1.
  EXPECT_TRUE(s.residues.samples(2));
  EXPECT_FLOAT_EQ(s.residues.FormMultiplier[2], 3.0f / 1000.0f);
  EXPECT_EQ(s.residues.file.FFResidue[1], 0.0f);
  // Pears: the commodity line serves its food form, a point residue.
  EXPECT_FLOAT_EQ(s.residues.FormMultiplier[3], 2.0f / 1000.0f * 4.0f);
  // The commodity code loses its leading zero: 0102000000 in the file becomes 102000000.
  EXPECT_EQ(s.residues.FormCommodityCode[3], "102000000");
  ASSERT_EQ(s.rdfValues.values.size(), 3u);
  EXPECT_EQ(s.rdfValues.values[2], 0.125f);
  EXPECT_EQ(s.rdfValues.files[1].StoredCount, 3);
  // No list row of this run calls for these values, and without a scenario file there are no route
  // rows, so both tables must be empty and not left unset.
  EXPECT_TRUE(s.edfValues.set.values.empty());
  EXPECT_EQ(s.scenarios.rowCount(), 0);
}

TEST(SetUpDriver, AWaterRunReadsTheSeriesAndHandsTheDietaryStepItsTables) {
  SetupFolder dir;
  // Adds commodity 7, tap water, with a residue of 1 and factors of 1 to the file. Its form 13 is
  // one the series replaces, which the set-up needs to accept the water years.
  dir.write("perm.R10", dir.read("perm.R10") + " 7 \"8601100000\",\"86A\", 1  0  0  1  1  0 \"Tap water\", \"\"\r\n");
  dir.write("w.PE1", "c:\\w.csv\r\n 2001          2002 \r\n03-14-2011/09:05:30\r\n\"\"\r\n");
  // Two years of 365 days, without leap days, make 730 values. Day 10 of year 2 has the zero-based
  // index 365 + 9 = 374.
  std::vector<float> series(730, 0.0f);
  series[365 + 9] = 0.75f;  // year 2, day 10
  dir.write("w.PE2", ValueFile(series));
  dir.run.g_NPEYears = 2;
  dir.run.g_PE1File = dir.file("w.PE1");
  dir.run.g_PE2File = dir.file("w.PE2");
  DriverSetup s;
  ASSERT_EQ(dir.setUp(s), 0) << dir.ui.lastMessage()->text;
  ASSERT_EQ(dir.ui.messages().size(), 1u);
  EXPECT_EQ(dir.ui.messages()[0].title, "Note:");
  // Category 6 is the end for dietary with water; the dietary run above stops at 4.
  EXPECT_EQ(s.categories.LastCategory[0], 6);
  EXPECT_EQ(s.FirstWaterYear, 2001);
  EXPECT_EQ(s.LastWaterYear, 2002);
  ASSERT_EQ(s.WaterValues.size(), 730u);
  EXPECT_EQ(s.WaterValues[374], 0.75f);
  // The dietary step's tables: tap water comes from the series, juice from list row 1.
  const DietaryFormTables& f = s.dietaryForms;
  EXPECT_EQ(f.g_NRACFF, 20);
  EXPECT_EQ(f.PointerColumns, 1);
  // Tap water is marked for the series and its residue set to 1. The multiplier stays at factor 1
  // / 1000, which scales the day's water value.
  EXPECT_EQ(f.PeWaterForm[13], 1);
  EXPECT_EQ(f.FormResidue[13], 1.0f);
  EXPECT_FLOAT_EQ(f.FormMultiplier[13], 1.0f / 1000.0f);
  EXPECT_EQ(f.pointer(2, 1), 1);
  EXPECT_EQ(f.ratio(2, 1), 1.0f);
  EXPECT_FLOAT_EQ(f.FormMultiplier[3], 0.008f);
  EXPECT_EQ(f.WaterGroupSlots, 3);

  // A series that lost its last day since the check: the days past its end would count as
  // no water, so the set-up stops naming the file and the days.
  dir.write("w.PE2", ValueFile(std::vector<float>(729, 0.5f)));
  dir.ui.clearCalls();
  EXPECT_EQ(dir.setUp(s), 1);
  EXPECT_EQ(dir.ui.lastMessage()->title, "Tolvane Analysis");
  EXPECT_EQ(dir.ui.lastMessage()->text,
            "The years 2001 to 2002 of " + dir.file("w.PE1") +
                " need 730 days of water residues, but the water residue file " + dir.file("w.PE2") +
                " holds 729. Convert the PRZM-EXAMS series again or choose another water residue file. Can't "
                "continue.");

  // The .PE2 is still one day short at this point, so a message about w.PE1 also shows that the
  // .PE1 is read before the series is measured.
  dir.remove("w.PE1");
  dir.ui.clearCalls();
  EXPECT_EQ(dir.setUp(s), 1);
  EXPECT_NE(dir.ui.lastMessage()->text.find("w.PE1 cannot be read"), std::string::npos);
}

// Each block takes a folder that would set up, spoils one file and expects status 1 with a single
// message: the step that fails reports it, and neither later steps nor the caller add another.
TEST(SetUpDriver, StopsWithTheMessageOfTheStepThatFails) {
  {
    SetupFolder dir;  // the residue file is gone: the reader's message
    dir.remove("perm.R10");
    DriverSetup s;
    EXPECT_EQ(dir.setUp(s), 1);
    ASSERT_EQ(dir.ui.messages().size(), 1u);
    EXPECT_NE(dir.ui.messages()[0].text.find("cannot be opened"), std::string::npos);
  }
  {
    SetupFolder dir;  // the value file lost values since the check
    // One value is left, while the statistics carried from the check still count 3. Reading on
    // would take values that are not there.
    dir.write("temprdf.ran", ValueFile({0.5f}));
    DriverSetup s;
    EXPECT_EQ(dir.setUp(s), 1);
    ASSERT_EQ(dir.ui.messages().size(), 1u);
    EXPECT_EQ(dir.ui.messages()[0].text.rfind("The distribution value file temprdf.ran no longer holds", 0), 0u);
  }
  {
    SetupFolder dir;  // the commodity tables are short
    dir.write("forms.dat", "");
    DriverSetup s;
    EXPECT_EQ(dir.setUp(s), 1);
    EXPECT_EQ(dir.ui.messages().size(), 1u);
  }
}

// A residential run checked by the run check, its pass file read back as the driver reads
// it, then set up: a scenario file with three routes and one with the dermal route alone.
TEST(SetUpDriver, AResidentialRunFromItsCheckLoadsEveryRouteRow) {
  plat::testing::TempFolder dir("tolv10");
  TolvState state;
  state.g_ProgramFolder = dir.path();
  state.setup.g_WorkingFolder = dir.folder();
  state.support = SmallSupport();
  state.support.g_NRegions = 9;
  for (const char* name : kAgeGroupNames) state.AgeGroupNames.push_back(name);
  state.run.g_AnalysisType = 1;
  dir.write("master.dat", MasterFile(kSmallForms, 10));
  dir.write("forms.dat", FoodFormFile(SmallCommodities()));
  // This file has the inhalation and oral routes besides the dermal one, and b.AGX has the dermal
  // route alone, so the run has 3 + 1 = 4 route rows.
  testing::AgxFileSpec all;
  all.inhalation = all.oral = true;
  dir.write("a.AGX", testing::agxText(all));
  dir.write("b.AGX", testing::agxText());
  // Both scenario files use these two libraries, which the sharing codes below depend on.
  dir.write("c.scn", testing::kScenarioContactLibrary);
  dir.write("r.srs", testing::kScenarioResidueLibrary);
  RunCheckWindow w;
  w.txtAnalysis = "setup";
  w.chkNonDietary = 1;
  w.txtApplicatorAge = "18";
  w.txtMOEOral = w.txtMOEDerm = w.txtMOEInhal = "1";
  w.chkIncludeOral = w.chkIncludeDermal = 1;
  w.optAdults20_49 = true;
  w.optInfants = false;
  w.txtAGM = dir.write("list.AGM", testing::agmText({{"a.AGX", ""}, {"b.AGX", ""}}));
  testing::QuietServices svc;
  plat::ScriptedUi ui;
  int error = 0;
  RunSettings& r = state.run;
  // The check validates the window's entries, fills the state and writes the pass file. It must
  // succeed before the next step, because doru2.tmp comes from it.
  CheckRunParameters(state, w, svc, ui, 0, 0, r.g_FirstPeriod, r.g_LastPeriod, r.g_CombinedWeeks, CheckMode::Run, 0,
                     error);
  ASSERT_EQ(error, 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");

  PassFileData pass;
  DriverRunValues values;
  ASSERT_EQ(ReadRunPassFile(dir.file("doru2.tmp"), false, state.inputs.uncarried, "-VEZE", ui, pass, values), 0);
  DriverSetupRequest q{pass.run, pass, state.inputs, state.support, state.rdl, dir.path(), 0, {}, kConstantValueFileName};
  // The number of included routes is among the run values, not the pass data, so it has to be
  // copied into the request by hand. It decides whether the categories start at 0 or 1.
  q.IncludedRouteCount = values.IncludedRouteCount;
  // Drops what the check and the reader showed, so the empty list expected below speaks for the
  // set-up alone.
  ui.clearCalls();
  DriverSetup s;
  ASSERT_EQ(SetUpDriver(q, s, ui), 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_TRUE(ui.messages().empty());
  ASSERT_EQ(s.scenarios.rowCount(), 4);
  EXPECT_EQ(s.RoutePresent, (std::array<int, 4>{0, 1, 1, 1}));
  // Indexed by scenario file from 1. The first has three routes on one library, code 1; the second
  // has a single route and so nothing to share, code 0.
  EXPECT_EQ(s.SharedContactLibrary, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(s.SharedResidueLibrary, (std::vector<int>{0, 1, 0}));
  for (int row = 1; row <= 4; ++row) {
    // The rows of the set-up must stand in the order of the pass file's rows, since both are
    // looked up by the same row number.
    EXPECT_EQ(s.scenarios.rows[static_cast<std::size_t>(row)].RowRouteCode, pass.routeRows[static_cast<std::size_t>(row)].g_RowRoute)
        << row;
    EXPECT_NE(plat::upper(s.scenarios.texts[static_cast<std::size_t>(row)].ContactLibraryPath).find("C.SCN"),
              std::string::npos)
        << row;
  }
  EXPECT_EQ(s.categories.FirstCategory[0], 0);
  EXPECT_EQ(s.MaxApplicationsPerYear, std::max(pass.extents.g_MaxSAApps, pass.extents.g_MaxPAApps));
  EXPECT_EQ(s.TimekeepingInUse, 0);
}

TEST(SetUpDriver, AMissingValueFileReadsAsNoValues) {
  plat::testing::TempFolder dir("tolv10");
  // Starts with a value in the vector: a missing file must empty it, not leave the values of an
  // earlier read.
  std::vector<float> values{9.0f};
  EXPECT_FALSE(ReadValueFile("temprdf.ran", dir.path(), values));
  EXPECT_TRUE(values.empty());
  // The name on disk is in capitals while the call asks for small letters, so the file is found
  // without regard to case. The two bytes after the second float are no whole value and are
  // dropped.
  dir.write("TEMPRDF.RAN", ValueFile({1.5f, -2.0f}) + "xy");
  EXPECT_TRUE(ReadValueFile("temprdf.ran", dir.path(), values));
  EXPECT_EQ(values, (std::vector<float>{1.5f, -2.0f}));
}

// ---------------------------------------------------------------- passes and periods

RunSettings PeriodRun(int type, int F, int L, int C) {
  // The arguments are the analysis type, the first period, the last period and the number of weeks
  // combined, the four settings that shape the plan. What they count, days or weeks, depends on
  // the type.
  RunSettings r;
  r.g_AnalysisType = type;
  r.g_FirstPeriod = F;
  r.g_LastPeriod = L;
  r.g_CombinedWeeks = C;
  return r;
}

TEST(DriverPeriods, DispatchByAnalysisType) {
  // Type 5 steps by the combined weeks: weeks 1, 4, 7 and 10, starting on day (week - 1) * 7 + 1
  // and lasting 3 * 7 = 21 days. The last period begins within the range and runs past week 10.
  const PeriodPlan five = PlanAnalysisPeriods(PeriodRun(5, 1, 10, 3), 0, false, 0);
  ASSERT_EQ(five.periods.size(), 4u);
  const std::vector<std::array<int, 3>> fiveExpected = {{1, 1, 21}, {4, 22, 21}, {7, 43, 21}, {10, 64, 21}};
  for (std::size_t i = 0; i < 4; ++i) {
    const AnalysisPeriod& p = five.periods[i];
    EXPECT_EQ((std::array<int, 3>{p.PeriodNumber, p.PeriodFirstDay, p.DaysInPeriod}), fiveExpected[i]) << i;
  }
  EXPECT_EQ(five.periods[1].caption, "Sequential week #4");

  // Type 7 moves a window of 7 days forward by one day at a time: weeks 1 to 2 give 14 starting
  // days, one period for each.
  const PeriodPlan seven = PlanAnalysisPeriods(PeriodRun(7, 1, 2, 1), 0, false, 0);
  ASSERT_EQ(seven.periods.size(), 14u);
  for (int n = 1; n <= 14; ++n) {
    const AnalysisPeriod& p = seven.periods[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(p.PeriodFirstDay, n);
    EXPECT_EQ(p.DaysInPeriod, 7);
    EXPECT_EQ(p.caption, "Sequential week series (daily-sliding) #" + std::to_string(n) + " of 14");
  }

  // Type 3 counts in days. The caption numbers the period within the run, #1, while the first day
  // stays the 40 of the settings.
  const PeriodPlan three = PlanAnalysisPeriods(PeriodRun(3, 40, 40, 0), 0, false, 0);
  ASSERT_EQ(three.periods.size(), 1u);
  EXPECT_EQ(three.periods[0].caption, "Sequential day #1");
  EXPECT_EQ(three.periods[0].PeriodFirstDay, 40);

  // Type 6 slides by one week whatever the window length, so weeks 2 to 3 give two periods, the
  // second starting on day 15.
  const PeriodPlan six = PlanAnalysisPeriods(PeriodRun(6, 2, 3, 2), 0, false, 0);
  ASSERT_EQ(six.periods.size(), 2u);
  EXPECT_EQ(six.periods[1].caption, " Sequential week series (weekly sliding) #2 of 2");
  EXPECT_EQ(six.periods[1].PeriodFirstDay, 15);

  const PeriodPlan ten = PlanAnalysisPeriods(PeriodRun(10, 0, 0, 0), 0, false, 0);
  ASSERT_EQ(ten.periods.size(), 1u);
  EXPECT_EQ(ten.periods[0].DaysInPeriod, 365);
  EXPECT_EQ(ten.periods[0].PeriodFirstDay, 1);

  // The second argument gives the period number of a type 1 run, 7 here, and a first day of 0 says
  // that the period has no calendar day.
  const PeriodPlan one = PlanAnalysisPeriods(PeriodRun(1, 0, 0, 0), 7, false, 0);
  EXPECT_EQ(one.periods[0].PeriodNumber, 7);
  EXPECT_EQ(one.periods[0].PeriodFirstDay, 0);

  // For type 9 the last period is read as the window length: 5 days. Week 3 starts on day 15 and
  // two weeks last 14 days. The sum of 2 asks for both tracking flags at once.
  const PeriodPlan nine = PlanAnalysisPeriods(PeriodRun(9, 3, 5, 2), 0, false, 0);
  EXPECT_EQ(nine.periods[0].PeriodFirstDay, 15);
  EXPECT_EQ(nine.periods[0].DaysInPeriod, 14);
  EXPECT_EQ(nine.WindowDays, 5);
  EXPECT_EQ(nine.XDayMaximum + nine.TrackWindows, 2);
  EXPECT_EQ(PlanAnalysisPeriods(PeriodRun(8, 3, 5, 2), 0, false, 0).OneDayMaximum, 1);
  EXPECT_TRUE(PlanAnalysisPeriods(PeriodRun(11, 1, 1, 1), 0, false, 0).periods.empty());
  // Zero combined weeks would never move to the next period, so the step counts as one week: 1, 2
  // and 3.
  EXPECT_EQ(PlanAnalysisPeriods(PeriodRun(5, 1, 3, 0), 0, false, 0).periods.size(), 3u) << "no endless loop";
}

// A CSV series needs a sequential type such as 3 and a plot file named .csv. The data dump header
// is left out in the calibration pass and in the second CEC pass, so the header is not written
// twice.
TEST(DriverPeriods, CsvSeriesDataDumpAndCaptions) {
  RunSettings r = PeriodRun(3, 1, 2, 1);
  EXPECT_EQ(PlanAnalysisPeriods(r, 0, false, 0).CsvSeries, 0);
  r.g_PlotFile = "x.csv";
  EXPECT_EQ(PlanAnalysisPeriods(r, 0, false, 0).CsvSeries, 1);
  r = PeriodRun(4, 1, 1, 1);
  r.g_PlotFile = "x.plt";
  r.g_DataDumpFlag = 1;
  EXPECT_EQ(PlanAnalysisPeriods(r, 0, false, 0).CsvSeries, 0);
  EXPECT_TRUE(PlanAnalysisPeriods(r, 0, false, 1).dataDumpHeader);
  EXPECT_FALSE(PlanAnalysisPeriods(r, 0, true, 0).dataDumpHeader);
  EXPECT_FALSE(PlanAnalysisPeriods(r, 0, false, 2).dataDumpHeader);
  EXPECT_EQ(PassProgressCaption(0), "Computing Exposures");
  EXPECT_EQ(PassProgressCaption(1), "First pass for CEC: ");
  EXPECT_EQ(PassProgressCaption(2), "Second pass for CEC: ");
}

// One range for the arrays of a whole period, unlike the three per result kind above. Water years
// with neither dietary nor residential exposure give 5 to 6, and a run with no source has no
// range, which the caller must handle.
TEST(DriverPeriods, CategoryRangeOfThePeriodArrays) {
  struct Case {
    RunSourceFlags s;
    std::optional<std::array<int, 2>> range;
  };
  const std::vector<Case> cases = {
      {{true, true, 0, 1}, std::array<int, 2>{0, 4}},  {{true, true, 2, 1}, std::array<int, 2>{0, 6}},
      {{false, true, 0, 1}, std::array<int, 2>{0, 4}}, {{false, true, 2, 1}, std::array<int, 2>{0, 5}},
      {{true, false, 0, 0}, std::array<int, 2>{4, 4}}, {{true, false, 2, 0}, std::array<int, 2>{4, 6}},
      {{false, false, 2, 0}, std::array<int, 2>{5, 6}}, {{false, false, 0, 0}, std::nullopt},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(PeriodCategoryRange(cases[i].s), cases[i].range) << i;
}

TEST(DriverCalibration, IterationsAreRestoredAfterThePass) {
  for (int type = 1; type <= 10; ++type) {
    int iterations = 250, selfCalibrate = 1, cecPass = 1;
    // Keeps the iterations and the CEC pass, then lowers the iterations to 5 for types 1 to 3 and
    // to 1 for the others.
    const CalibrationStart kept = StartCalibration(type, iterations, cecPass);
    EXPECT_EQ(iterations, type <= 3 ? 5 : 1) << type;
    // Changed on purpose, so that the 1 expected below can come from the kept values alone. The
    // calibration flag goes to 0, and the next pass is a normal one.
    cecPass = 0;
    EndCalibration(kept, selfCalibrate, iterations, cecPass);
    EXPECT_EQ(iterations, 250);
    EXPECT_EQ(cecPass, 1);
    EXPECT_EQ(selfCalibrate, 0);
  }
}

TEST(DriverCalibration, BinScalesOfTheCalibrationAndTheNormalPass) {
  ExposureSources s;
  s.IncludeNonDietary = true;
  s.IncludeDermal = s.IncludeOral = true;
  PeriodResults r;
  // The maxima are 10 for inhalation, 1000 for dermal and 100 for oral. In the calibration pass
  // they are not used: the scales are 1 until the pass has found the real maxima.
  SetBinScales(r, s, 10, 1000, 100, true);
  for (int k = 0; k < kResultKinds; ++k) {
    EXPECT_EQ(r.BinScale[static_cast<std::size_t>(k)][0], 0.0) << "category 0 stays 0 in the calibration pass";
    for (int c = 1; c < kCategories; ++c) EXPECT_EQ(r.BinScale[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)], 1.0);
  }
  SetBinScales(r, s, 10, 1000, 100, false);
  // A scale is the maximum divided by 1000000: 10 gives .00001 for inhalation and 100 gives .0001
  // for category 4, which takes the oral maximum. Category 0 takes 1000, the larger of the
  // included dermal and oral routes.
  EXPECT_DOUBLE_EQ(r.BinScale[0][1], 0.00001);
  EXPECT_DOUBLE_EQ(r.BinScale[2][4], 0.0001);
  EXPECT_DOUBLE_EQ(r.BinScale[1][0], 0.001) << "the largest included route";
}

TEST(DriverCalibration, CalibratedMaximaAndTheirScales) {
  // Kind 2 holds the residential maxima of the three routes in categories 1 to 3. Kind 0 holds
  // dietary in 4, water in 5 and both together in 6.
  PeriodResults r;
  r.HighestExposure[2][1] = 0.05f;
  r.HighestExposure[2][2] = 50.0f;
  r.HighestExposure[2][3] = 400.0f;
  r.HighestExposure[0][4] = 100.0f;
  r.HighestExposure[0][5] = 1000.0f;
  r.HighestExposure[0][6] = 300.0f;
  struct Case {
    RunSourceFlags s;
    float oral;
  };
  // Oral adds the residential 400 to one of the three food and water maxima: 300 of category 6
  // with dietary and water, 100 of category 4 without water, 1000 of category 5 with water alone.
  // Category 6 already contains both, so 4 and 5 are not added to it.
  const std::vector<Case> cases = {
      {{true, true, 2, 1}, 700.0f}, {{true, true, 0, 1}, 500.0f}, {{false, true, 2, 1}, 1400.0f},
      {{true, false, 0, 0}, 100.0f}, {{true, false, 1, 0}, 300.0f}, {{false, true, 0, 1}, 400.0f},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(CalibratedMaximaOf(r, cases[i].s).Oral, cases[i].oral) << i;
  const CalibratedMaxima dietary = CalibratedMaximaOf(r, {true, false, 0, 0});
  EXPECT_EQ(dietary.Inhal, 0.0f) << "no residential exposure";

  float inhal = 0, dermal = 0, oral = 0;
  // The scales found here are ten times the next power of ten above the maximum: .05 gives 1, 50
  // gives 1000, and 400 + 100 = 500 gives 10000.
  ApplyCalibratedMaxima(CalibratedMaximaOf(r, {true, true, 0, 1}), inhal, dermal, oral);
  EXPECT_EQ(inhal, 1.0f);
  EXPECT_EQ(dermal, 1000.0f);
  EXPECT_EQ(oral, 10000.0f);
  ApplyCalibratedMaxima(CalibratedMaxima{}, inhal, dermal, oral);
  // Three scales of 100. A maximum of 0 would otherwise lead to a scale of 0, which the bins could
  // not use.
  EXPECT_EQ(inhal + dermal + oral, 300.0f) << "a maximum of 0 gives 100";

  // The oral parts 1, 2 and 3 add up to 6. With the flag set the last argument, 2, halves this to
  // 3; with the flag off the 6 stays.
  const CalibratedMaxima q = QuarterlyCalibratedMaxima(2, 4, 1, 2, 3, true, 2);
  EXPECT_EQ(q.Oral, 3.0f);
  EXPECT_EQ(q.Dermal, 2.0f);
  EXPECT_EQ(QuarterlyCalibratedMaxima(2, 4, 1, 2, 3, false, 2).Oral, 6.0f);
}

TEST(DriverPeriods, PeriodMeansPerUser) {
  PeriodResults r;
  r.ExposureSums[1][0][4] = 6;
  r.ExposureSums[1][0][5] = 3;
  r.ExposureSums[1][2][3] = 9;
  r.ExposureSums[1][1][0] = 12;
  const CategoryRanges ranges = ComputeCategoryRanges({true, true, 1, 2});
  ComputePeriodMeans(r, {true, true, 1, 2}, ranges);
  // The weight of users is still 0, and a division by it would give values that are no numbers.
  EXPECT_EQ(r.UserMean[0][4], 0.0f) << "no user: every mean stays 0";
  r.WeightedUsers = 3;
  ComputePeriodMeans(r, {true, true, 1, 2}, ranges);
  EXPECT_EQ(r.UserMean[0][4], 2.0f);
  EXPECT_EQ(r.UserMean[0][5], 1.0f);
  EXPECT_EQ(r.UserMean[1][0], 4.0f);
  // The oral mean of kind 2 in category 4 is 9 / 3 + 6 / 3 + 3 / 3 = 6: the oral route together
  // with food and water.
  EXPECT_EQ(r.UserMean[2][4], 3.0f + 2.0f + 1.0f) << "oral, dietary and water, as its bins take them";
  // The same results computed again without a residential source: the 6 and the oral mean go back
  // to 0, so a call leaves no mean from an earlier one.
  ComputePeriodMeans(r, {true, false, 0, 0}, ComputeCategoryRanges({true, false, 0, 0}));
  EXPECT_EQ(r.UserMean[2][4], 0.0f);
  EXPECT_EQ(r.UserMean[2][3], 0.0f);
}

TEST(DriverPeriods, SummaryHandsOverToTheWritersOutsideTheCalibrationPass) {
  // The steps write their names here, so both the choice of steps and their order are compared.
  std::vector<std::string> calls;
  PeriodSummarySteps steps;
  steps.closeCecRecords = [&] { calls.push_back("cec"); };
  steps.closeQuarterlyFile = [&] { calls.push_back("close quarterly"); };
  steps.writeQuarterlyReports = [&] {
    calls.push_back("quarterly");
    // A status other than 0, standing for a failed report, which SummarizePeriod must hand on as
    // its own.
    return 1;
  };
  steps.freeAgxTables = [&] { calls.push_back("free"); };
  steps.writeSummaryTables = [&] { calls.push_back("summary"); };
  const RunSourceFlags s{true, false, 0, 0};
  const CategoryRanges ranges = ComputeCategoryRanges(s);
  PeriodResults r;
  struct Case {
    PeriodSummaryContext c;
    int status;
    std::vector<std::string> calls;
  };
  // The CEC records are closed where the last field is true. Type 10 closes its quarterly file
  // even where no reports follow, as in the last case, and returns the reports' status. A 2 in the
  // fourth field ends the work after the records are closed.
  const std::vector<Case> cases = {
      {{4, false, false, 0, true}, 0, {"cec", "free", "summary"}},
      {{4, false, true, 0, false}, 0, {}},
      {{4, true, false, 0, false}, 0, {}},
      {{4, false, false, 2, true}, 0, {"cec"}},
      {{10, false, false, 0, false}, 1, {"close quarterly", "quarterly"}},
      {{10, false, true, 0, false}, 0, {"close quarterly"}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    calls.clear();
    EXPECT_EQ(SummarizePeriod(r, s, ranges, cases[i].c, steps), cases[i].status) << i;
    EXPECT_EQ(calls, cases[i].calls) << i;
  }
}

TEST(DriverPeriods, QuarterCalendarAndAFreshPeriod) {
  const QuarterCalendar q = MakeQuarterCalendar();
  // The first quarter runs to day 91 and the last from 274 to 365, which makes its 92 days. Days
  // and quarters both count from 1.
  EXPECT_EQ(q.QuarterOfDay[91], 1);
  EXPECT_EQ(q.QuarterOfDay[92], 2);
  EXPECT_EQ(q.QuarterOfDay[273], 3);
  EXPECT_EQ(q.QuarterOfDay[365], 4);
  EXPECT_EQ(q.DaysInQuarter[4], 92);
  PeriodResults r;
  r.BinScale[0][4] = 0.5;
  r.WeightedUsers = 3;
  r.HighestExposure[0][4] = 2;
  // Clears the sums and maxima of the period but keeps the bin scales, which are set once for the
  // pass and serve all its periods.
  StartPeriodResults(r, 4);
  EXPECT_EQ(r.BinScale[0][4], 0.5);
  EXPECT_EQ(r.WeightedUsers, 0.0);
  EXPECT_EQ(r.HighestExposure[0][4], 0.0f);
  // Three result kinds with seven categories, each with the bins and two places more. Type 10 uses
  // no such bins, so its table is emptied.
  EXPECT_EQ(r.BinWeightsData.size(), static_cast<std::size_t>(3 * 7 * (kRunBinCount + 2)));
  StartPeriodResults(r, 10);
  EXPECT_TRUE(r.BinWeightsData.empty());
}

// ---------------------------------------------------------------- passes inside the run frame

// The generated survey's participants in a residential run with no scenario file; the passes'
// outputs and the participants' iterations recorded.
struct RecordingPasses : DriverRunSteps {
  RecordingPasses() { threads = 1; }  // the participants recorded one by one
  std::vector<std::string> log;
  std::vector<std::array<int, 3>> iterationsSeen;  // {calibration pass, iterations, first day}
  int quarterlyStatus = 0;
  std::array<float, 2> settingsAtSummary{};          // the settings' iterations and oral maximum
  void SimulateParticipant(DriverRun& run, const SweptParticipant&) override {
    // Records a sweep once: a participant with the same pass, iterations and first day as the last
    // entry adds nothing. Going back to an earlier combination would be recorded again.
    const std::array<int, 3> seen{run.sweep.CalibrationPass ? 1 : 0, run.values.NIterations,
                                  passes.PeriodFirstDay};
    if (iterationsSeen.empty() || iterationsSeen.back() != seen) iterationsSeen.push_back(seen);
    // Stands for an exposure found in the calibration: an oral maximum of .05, from which the
    // driver must derive the scale of 1.
    if (run.sweep.CalibrationPass) passes.results.HighestExposure[2][3] = 0.05f;
  }
  void openRunOutputs(DriverRun& run, DriverPasses&) override {
    log.push_back(run.sweep.CalibrationPass ? "open calibration" : "open");
  }
  void startPeriod(DriverRun&, DriverPasses& p) override {
    // Logs period 1 and the one starting on day 64, which keeps the logs short. A type 4 run on
    // week 2 therefore shows no start line.
    if (p.PeriodFirstDay == 64 || p.PeriodNumber == 1) log.push_back("start " + std::to_string(p.PeriodFirstDay));
  }
  void writeDataDumpHeader(DriverRun&, DriverPasses&) override { log.push_back("dump header"); }
  void openQuarterlyFile(DriverRun&, DriverPasses&) override { log.push_back("open quarterly"); }
  void closeQuarterlyFile(DriverRun&, DriverPasses&) override { log.push_back("close quarterly"); }
  int writeQuarterlyReports(DriverRun&, DriverPasses&) override {
    log.push_back("quarterly");
    return quarterlyStatus;
  }
  void writeSummaryTables(DriverRun& run, DriverPasses& p) override {
    // Reads the settings, while the scale in the next line is read from the run's own values. The
    // two differ after a calibration, which the calibration test relies on.
    settingsAtSummary = {static_cast<float>(run.settings().g_NIterations), run.settings().g_MaxExpOral};
    log.push_back("summary " + std::to_string(p.PeriodFirstDay) + " scale " +
                  plat::plainForm(run.values.MaxExpOral) + " caption " + run.sweep.ProgressCaption);
  }
  void closePassSteps(DriverRun&, DriverPasses&) override { log.push_back("close"); }
};

class DriverPassesRun : public testing::PassFileRun {
 protected:
  DriverPassesRun() : PassFileRun(40) {}
  void SetUp() override {
    // The base sets up the state first; the name would otherwise be overwritten or set on a state
    // that is not ready.
    PassFileRun::SetUp();
    state.run.g_AnalysisName = "passes";
  }
  int run() { return runWith(host, steps); }

  RunHost host;
  RecordingPasses steps;
};

TEST_F(DriverPassesRun, EveryPeriodOfTheTypeIsSweptAndSummarized) {
  type(5, 1, 10, 3);
  ASSERT_EQ(run(), 0) << lastMessage();
  // One open and one close surround all four periods. The starts of days 22 and 43 happen too but
  // are not logged by startPeriod.
  EXPECT_EQ(steps.log, (std::vector<std::string>{"open", "start 1", "summary 1 scale 100 caption Sequential week #1",
                                                 "summary 22 scale 100 caption Sequential week #4",
                                                 "summary 43 scale 100 caption Sequential week #7", "start 64",
                                                 "summary 64 scale 100 caption Sequential week #10", "close"}));
  ASSERT_EQ(steps.iterationsSeen.size(), 4u) << "the survey in every period";
  EXPECT_EQ(steps.iterationsSeen[3], (std::array<int, 3>{0, 3, 64}));
  // The oral scale of 100 divided by 1000000.
  EXPECT_EQ(steps.passes.results.BinScale[0][3], 0.0001);
  EXPECT_GT(steps.passes.results.WeightedPopulation, 0.0);
}

TEST_F(DriverPassesRun, TheCalibrationPassSetsTheScaleAndGivesTheIterationsBack) {
  // Week 2 starts on day 8, the first day expected in both sweeps.
  type(4, 2, 0, 1);
  state.run.g_SelfCalibrate = 1;
  state.run.g_DataDumpFlag = 1;
  state.run.g_DataDumpFile = suite.file("dump.txt");
  ASSERT_EQ(run(), 0) << lastMessage();
  // The calibration pass found an oral maximum of 0.05: scale 1; nothing of it is written.
  EXPECT_EQ(steps.log, (std::vector<std::string>{"open calibration", "close", "open", "dump header",
                                                 "summary 8 scale 1 caption Computing Exposures", "close"}));
  ASSERT_EQ(steps.iterationsSeen.size(), 2u);
  EXPECT_EQ(steps.iterationsSeen[0], (std::array<int, 3>{1, 1, 8}));
  EXPECT_EQ(steps.iterationsSeen[1], (std::array<int, 3>{0, 3, 8}));
  // The new oral maximum of 1 divided by 1000000, where the settings' 100 would have given .0001.
  EXPECT_DOUBLE_EQ(steps.passes.results.BinScale[2][3], 1.0 / 1000000.0);
  EXPECT_EQ(steps.passes.SelfCalibrate, 0);
  // The calibration worked on the run's own values: the settings are as the pass file gave them.
  EXPECT_EQ(steps.settingsAtSummary, (std::array<float, 2>{3, 100}));
}

TEST_F(DriverPassesRun, ARunWithoutExposureOrAFailedQuarterlyReportEndsTheRun) {
  type(1, 0, 0, 0);
  // No source of exposure is left, so the run has to stop before it sweeps a participant, which
  // the empty iterationsSeen shows.
  state.run.g_IncludeNonDietary = "N";
  EXPECT_EQ(run(), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Error @ 12");
  EXPECT_EQ(ui.messages()[0].title, "");
  EXPECT_TRUE(steps.iterationsSeen.empty());

  state.run.g_IncludeNonDietary = "Y";
  type(10, 0, 0, 0);
  // Drops the log of the first run, so the list below belongs to the quarterly run alone.
  steps.log.clear();
  steps.quarterlyStatus = 3;
  EXPECT_EQ(run(), 3) << "the quarterly reports' own status";
  // The quarterly file is closed before the reports are written from it. After their failure
  // neither a summary nor the closing steps of the pass follow.
  EXPECT_EQ(steps.log, (std::vector<std::string>{"open", "open quarterly", "start 1", "close quarterly", "quarterly"}));
}

}  // namespace
}  // namespace tolv10
