/*
 * Pads a food-form code in place, then turns each digit into its text from the matching list.
 */
#include "common/core/foodform_text.h"

#include "platform/core/numforms.h"

namespace common {

std::string GetFoodFormText(std::string& code, std::span<const std::string> firstDigit,
                            std::span<const std::string> secondDigit, std::span<const std::string> thirdDigit) {
  const double value = plat::val(code);
  if (value < 10)
    code = "00" + code;
  else if (value < 100)
    code = "0" + code;
  const std::span<const std::string> lists[3] = {firstDigit, secondDigit, thirdDigit};
  std::string words;
  for (size_t i = 0; i < 3; ++i) {
    const char c = i < code.size() ? code[i] : '0';
    // A digit without text still leaves its blank, so "072" with no text for 7 has two blanks in a
    // row.
    const size_t d = c >= '0' && c <= '9' ? static_cast<size_t>(c - '0') : 0;
    if (i > 0) words += ' ';
    if (d < lists[i].size()) words += lists[i][d];
  }
  return words;
}

}  // namespace common
