#include "recaster10/tests/r08_fixture.h"

namespace rctest {

std::string r08Head(const std::string& tag, const std::string& list, int pointerColumns, const std::string& comment,
                    const std::string& name) {
  std::string t = "\"" + name + "\"\r\n .1 \r\n" + tag + ", .2 \r\nNOEL,          1  2  3 \r\n01-02-2008/10:11:12\r\n";
  t += list;
  if (!comment.empty()) t += "-1  \"" + comment + "\"\r\n";
  t += " 999  " + std::to_string(pointerColumns) + " \r\n";
  return t;
}

std::string r08Commodity(int index, const std::string& residue, int foodForms, const std::string& pairs,
                         const std::string& comment) {
  return " " + std::to_string(index) + " \"OLDCODE\",\"X\", " + residue + " " + pairs + " 1.1  1.2  " +
         std::to_string(foodForms) + " \"Old name\", \"" + comment + "\"\r\n";
}

std::string r08FoodForm(int code, const std::string& residue, const std::string& factor1, const std::string& factor2,
                        const std::string& comment, const std::string& pairs) {
  return "     " + std::to_string(code) + " \"Old words\", " + residue + " " + pairs + " " + factor1 + "  " + factor2 +
         " \"" + comment + "\"\r\n";
}

}  // namespace rctest
