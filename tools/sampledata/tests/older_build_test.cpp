// The older editor's data sets (databases 0, 1 and 2): the support list without its
// version line, the crop-group definition file of the database's scheme, a dense
// commodity master in the database's record length, setup98.fil, and determinism.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/sampledata/tests/test_support.h"

namespace {

using namespace sdtest;

void generateOlder(Generated& g, int database, uint32_t seed = 11) {
  sampledata::Options o;
  o.databaseType = database;
  o.participants = 30;
  o.seed = seed;
  o.olderBuild = true;
  g.ok = sampledata::generate(o, g.dir.path(), &g.error, &g.summary);
}

TEST(OlderBuildData, EachDatabaseReadsBackFieldForField) {
  for (int database : {0, 1, 2}) {
    SCOPED_TRACE("database " + std::to_string(database));
    Generated g;
    generateOlder(g, database);
    ASSERT_TRUE(g.ok) << g.error;
    const std::string folder = g.dir.path() + "/";

    // Support list: no version line; a seventh file name for database 0 only.
    Items list(readFile(folder + sampledata::kSupportListName));
    list.line();
    EXPECT_EQ(valueOfLine(list.line()), database);
    const std::string survey = list.line();
    EXPECT_NE(survey.find(database == 0 ? "CSFII" : "NHANES"), std::string::npos) << survey;
    std::vector<std::string> files;
    for (int i = 0; i < (database == 0 ? 7 : 6); ++i) files.push_back(list.item());
    EXPECT_EQ(files, g.summary.supportFiles);
    for (const std::string& f : files) EXPECT_TRUE(std::filesystem::exists(folder + f)) << f;
    const int first = valueOfLine(list.line()), last = valueOfLine(list.line());
    for (int l = 0; l < 2; ++l) {
      list.line();
      for (int n = first; n <= last; ++n) list.item();
    }
    const int highest = valueOfLine(list.line()), inUse = valueOfLine(list.line());
    EXPECT_EQ(highest, inUse);  // every index in use
    EXPECT_GE(inUse, 560);
    EXPECT_EQ(valueOfLine(list.line()), g.summary.foodFormCount);

    // Master: dense indices, codes in the database's width, the water and dropped
    // commodities where the programs look for them.
    const int layout = database == 0 ? 0 : 2;
    const std::vector<MasterRecord> master = readMaster(folder + files[1], layout);
    ASSERT_EQ(static_cast<int>(master.size()) - 1, highest);
    EXPECT_EQ(readFile(folder + files[1]).size() % (database == 0 ? 60u : 62u), 0u);
    int seven = 0, severalForms = 0;
    std::set<std::string> cropCodes;
    for (int i = 1; i <= highest; ++i) {
      EXPECT_EQ(master[i].index, i);
      EXPECT_LE(master[i].code.size(), database == 0 ? 8u : 10u);
      if (master[i].code.size() == 7) ++seven;
      if (master[i].ffCount > 1) ++severalForms;
      cropCodes.insert(master[i].cropGroup);
    }
    if (database == 0) {
      EXPECT_GT(seven, 0);
    }
    EXPECT_GT(severalForms, 0);
    EXPECT_EQ(master[532].code, "86010000");
    EXPECT_EQ(master[533].code, "86020000");
    for (int i = 549; i <= 552; ++i) EXPECT_EQ(master[i].code, "8601" + std::to_string(i - 548) + "000");
    for (int i = 553; i <= 556; ++i) EXPECT_EQ(master[i].code, "8602" + std::to_string(i - 552) + "000");
    for (const char* edge : {"1a", "18", "22", ""}) EXPECT_TRUE(cropCodes.count(edge)) << "'" << edge << "'";

    // Crop-group definition file: the scheme's groups in box order, each code a crop-group
    // code of the master.
    Items cg(readFile(folder + files[0]));
    for (int l = 0; l < 3; ++l) {
      cg.item();
      const int count = cg.number();
      for (int e = 0; e < count; ++e) {
        cg.number();
        cg.item();
      }
    }
    const int groups = cg.number();
    EXPECT_EQ(groups, database == 0 ? 38 : 72);
    int flagged = 0;
    for (int gi = 1; gi <= groups; ++gi) {
      EXPECT_EQ(cg.number(), gi);
      flagged += cg.number();
      const std::string name = cg.item();
      const std::size_t close = name.find(')');
      ASSERT_NE(close, std::string::npos) << name;
      if (database == 0) {
        EXPECT_LE(close, 4u) << name;
        EXPECT_EQ(name.find_first_not_of(' ', close + 1), 5u) << name;  // the text from character 6
      }
      EXPECT_TRUE(cropCodes.count(name.substr(0, close))) << name;
    }
    EXPECT_GT(flagged, 0);
    EXPECT_LT(flagged, groups);
    EXPECT_TRUE(cg.atEnd());

    // setup98.fil: eleven items, the folders quoted and inside the data set.
    Items setup(readFile(folder + sampledata::kOlderSetupFileName));
    const std::string residues = setup.item();
    EXPECT_EQ(residues, g.summary.residueFolder);
    EXPECT_TRUE(std::filesystem::is_directory(residues));
    EXPECT_EQ(setup.number(), 60);
    EXPECT_EQ(setup.item(), "A");
    EXPECT_EQ(setup.item(), "N");
    EXPECT_EQ(setup.item(), g.summary.intakeFolder);
    EXPECT_EQ(setup.line(), "\"\"");
    EXPECT_EQ(setup.line(), "Y");
    EXPECT_EQ(setup.line(), "");
    EXPECT_EQ(setup.line(), "");
    EXPECT_EQ(setup.line(), "N");
    EXPECT_EQ(setup.line(), "\"\"");
    EXPECT_TRUE(setup.atEnd());
    // The documenter's set-up file names the same residue folder.
    EXPECT_EQ(Items(readFile(folder + sampledata::kSetupFileName)).line(), residues);
  }
}

TEST(OlderBuildData, SameSeedGivesTheSameBytes) {
  for (int database : {0, 1}) {
    Generated a, b;
    generateOlder(a, database);
    generateOlder(b, database);
    ASSERT_TRUE(a.ok && b.ok) << a.error << b.error;
    const std::vector<std::string> files = filesBelow(a.dir.path());
    ASSERT_EQ(files, filesBelow(b.dir.path()));
    for (const std::string& f : files) {
      if (f == sampledata::kOlderSetupFileName || f == sampledata::kSetupFileName) continue;  // name their folder
      EXPECT_EQ(readFile(a.dir / f), readFile(b.dir / f)) << f;
    }
  }
}

TEST(OlderBuildData, OneDayDatabaseOnlyForTheOlderBuild) {
  Generated g;
  sampledata::Options o;
  o.databaseType = 1;
  EXPECT_FALSE(sampledata::generate(o, g.dir.path(), &g.error));
  EXPECT_EQ(g.error, "database type must be 0 or 2");
  o.olderBuild = true;
  o.aggregate = true;
  o.databaseType = 2;
  EXPECT_FALSE(sampledata::generate(o, g.dir.path(), &g.error));
}

}  // namespace
