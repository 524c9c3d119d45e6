// Whole aggregate runs over damaged copies of the generated reference tables, where a file
// names one thing twice: a food-form combination claimed by two commodity records, a
// food-form code given to two of a commodity's combinations.  Each stops the run's set-up
// with one message naming the files, the records and the values; the run goes once the file
// is mended.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

class DamagedReference : public testing::GeneratedRun<> {
 protected:
  // The first commodity with two food forms or more, from the sound tables.
  int commodityWithForms(int forms) const {
    for (std::size_t k = 1; k < commodities.CommodityFoodFormCount.size(); ++k)
      if (commodities.CommodityFoodFormCount[k] >= forms && (k < 531 || k > 556)) return static_cast<int>(k);
    return 0;
  }
  std::string shown(const std::string& name) const {
    return plat::filePart(plat::resolveExisting(suite.file(name)).value_or(name));
  }
};

// The tables of the support file: one byte pattern copied over another's, as a file edited by
// hand would be.
TEST_F(DamagedReference, ACombinationOrACodeGivenTwiceStopsTheRunsSetUp) {
  const std::string masterName = state.support.g_Flx[1], formsName = state.support.g_Flx[2];
  const int a = commodityWithForms(2);
  ASSERT_NE(a, 0);
  int b = a + 1;
  while (commodities.CommodityFoodFormCount[static_cast<std::size_t>(b)] <= 0) ++b;
  const int firstA = commodities.CommodityFirstFoodForm[static_cast<std::size_t>(a)];
  struct Case {
    const char* name;
    std::string file;
    std::function<void(std::string&)> damage;
    std::string message;
  };
  const auto i16 = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; };
  const Case cases[] = {
      {"commodity b's food forms start inside commodity a's", masterName,
       [&](std::string& bytes) { bytes.replace(62 * static_cast<std::size_t>(b - 1) + 60, 2, i16(firstA + 1)); },
       "Records " + std::to_string(a) + " and " + std::to_string(b) + " of the commodity master file " +
           shown(masterName) + " both give food-form combination " + std::to_string(firstA + 1) +
           ": a combination belongs to one commodity. Restore the shipped commodity master file. Can't continue."},
      {"commodity a's second food form takes the code of its first", formsName,
       [&](std::string& bytes) {
         bytes.replace(6 * static_cast<std::size_t>(firstA), 2, i16(commodities.FoodFormCode[static_cast<std::size_t>(firstA)]));
       },
       "Records " + std::to_string(firstA) + " and " + std::to_string(firstA + 1) + " of the food-form file " +
           shown(formsName) + " both give food-form code " +
           std::to_string(commodities.FoodFormCode[static_cast<std::size_t>(firstA)]) + " to the commodity of record " +
           std::to_string(a) + " of the commodity master file " + shown(masterName) +
           ": a food form stands once among its commodity's food forms (a residue file names it by its code), and "
           "the second would never take a residue. Restore the shipped food-form file. Can't continue."},
  };
  writeResidueFile(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sound = suite.read(c.file);
    std::string bytes = sound;
    c.damage(bytes);
    suite.write(c.file, bytes);
    ui.clearCalls();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(tolv10::testing::messageTexts(ui), std::vector<std::string>{c.message});
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().title, "Tolvane support file error");
    suite.write(c.file, sound);
    ui.clearCalls();
    EXPECT_EQ(run(), 0) << lastMessage();
  }
}

}  // namespace
}  // namespace tolv10
