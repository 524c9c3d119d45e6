#pragma once
// R08 texts for the converter's tests, built line by line as the earlier editor wrote them.
#include <string>

namespace rctest {

// The header lines: name, chronic RfD .1, tag with acute RfD .2, NOEL 1 2 3, the save
// stamp, then `list` (count and rows, as given), the file comment line when comment is
// not empty, and " 999  <pointerColumns> ".
std::string r08Head(const std::string& tag, const std::string& list = "", int pointerColumns = 0,
                    const std::string& comment = "", const std::string& name = "Chem");
// A commodity line: index, code, crop group, residue, `pairs` as given (" 1  .5 ..."),
// factors 1.1 and 1.2, the food-form line count, name and comment.
std::string r08Commodity(int index, const std::string& residue, int foodForms, const std::string& pairs = "",
                         const std::string& comment = "c");
// A food-form line: code, description, residue, pairs, factors and comment.
std::string r08FoodForm(int code, const std::string& residue, const std::string& factor1 = "1",
                        const std::string& factor2 = "1", const std::string& comment = "",
                        const std::string& pairs = "");

}  // namespace rctest
