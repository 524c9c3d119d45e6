// The words of a food-form code from the digit lists of the crop-group definition file.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/core/foodform_text.h"

namespace {

TEST(FoodFormText, PadsTheCodeAndJoinsTheDigitTexts) {
  const std::vector<std::string> first = {"Uncooked", "Cooked", "Baked"};
  const std::array<std::string, 10> second = {"Any", "Fresh", "Frozen", "Canned"};
  const std::vector<std::string> third = {"N/S", "Peeled"};
  struct Case {
    const char* code;
    const char* padded;
    const char* words;
  };
  const Case cases[] = {
      {"7", "007", "Uncooked Any "},       // digit 7 lies beyond the third list
      {"42", "042", "Uncooked  "},         // no text for second digit 4 (an empty slot) nor third digit 2
      {"231", "231", "Baked Canned Peeled"},
      {"1000", "1000", "Cooked Any N/S"},  // four digits: the first three read
      {"", "00", "Uncooked Any N/S"},      // a missing third digit counts as 0
      {"1e1", "01e1", "Uncooked Fresh N/S"},  // so does a character that is no digit
  };
  for (const Case& c : cases) {
    std::string code = c.code;
    EXPECT_EQ(common::GetFoodFormText(code, first, second, third), c.words) << c.code;
    EXPECT_EQ(code, c.padded);
  }
}

}  // namespace
