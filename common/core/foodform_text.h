#pragma once
// The words of a food-form code.  The crop-group definition file gives, for each of the
// three digits of a food-form code, a list of texts by digit value (first, second and
// third digit); a code reads as the texts of its three digits.
#include <span>
#include <string>

namespace common {

// Pads code to three digits by its value, in the caller's variable ("7" becomes "007",
// "42" becomes "042"; a value of 100 or more is left as it stands), and returns the texts
// of its three digits from the three lists, joined by single blanks.  A character that is
// not a digit (or a code shorter than three characters) counts as 0; a digit beyond its
// list has no text.
std::string GetFoodFormText(std::string& code, std::span<const std::string> firstDigit,
                            std::span<const std::string> secondDigit, std::span<const std::string> thirdDigit);

}  // namespace common
