#include "longrun40/core/cropgroup_schemes.h"

#include <algorithm>

namespace longrun {

namespace {

using T = CropGroupTest;

// Older survey: the exact codes first, then the main groups that have subgroups.
constexpr CropGroupTest kOlderSurvey[] = {
    {T::Equals, "O", 1, ""},     {T::Equals, "M", 2, ""},      {T::Equals, "P", 3, ""},
    {T::Equals, "F", 4, ""},     {T::Equals, "D", 5, ""},      {T::Equals, "2", 11, ""},
    {T::Equals, "3", 12, ""},    {T::Equals, "8", 23, ""},     {T::Equals, "10", 27, ""},
    {T::Equals, "11", 28, ""},   {T::Equals, "12", 29, ""},    {T::Equals, "14", 33, ""},
    {T::Equals, "15", 34, ""},   {T::Equals, "20", 38, ""},    {T::Contains, "13", 30, "AB"},
    {T::Contains, "19", 35, "AB"}, {T::Contains, "1", 6, "ABCD"}, {T::Contains, "4", 13, "AB"},
    {T::Contains, "5", 16, "AB"}, {T::Contains, "6", 19, "ABC"}, {T::Contains, "9", 24, "AB"},
};

constexpr CropGroupTest kTables0510[] = {
    {T::Equals, "95 O", 1, ""},
    {T::Equals, "1A 1AB 1C 1CD", 2, "ABC"},
    {T::Equals, "2", 6, ""},
    {T::Equals, "3A 3B", 7, "AB"},
    {T::Equals, "4A 4B", 10, "AB"},
    {T::Equals, "5", 13, ""},
    {T::Equals, "6A 6B 6C 6 6AB", 14, "ABC"},
    {T::Equals, "8A 8B 8C 8BC 8", 18, "ABC"},
    {T::Equals, "9A 9B", 22, "AB"},
    {T::Contains, "10", 25, "ABC"},
    {T::Equals, "11", 29, ""},
    {T::Contains, "12", 30, "ABC"},
    {T::Contains, "13", 34, "ABCDEFGH"},
    {T::Equals, "14", 43, ""},
    {T::Equals, "15", 44, ""},
    {T::Equals, "18", 45, ""},
    {T::Contains, "19", 46, "AB"},
    {T::Contains, "20", 49, "ABC"},
    {T::Equals, "21", 53, ""},
    {T::Contains, "22", 54, "AB"},
    {T::Contains, "23", 57, "ABC"},
    {T::Contains, "24", 61, "ABCDE"},
    {T::Equals, "31", 67, ""},
    {T::Equals, "32", 68, ""},
    {T::Equals, "33", 69, ""},
    {T::Equals, "34", 70, ""},
    {T::Equals, "35", 71, ""},
    {T::Equals, "36", 72, ""},
    {T::Equals, "38", 73, ""},
    {T::Equals, "39", 74, ""},
    {T::Equals, "40", 75, ""},
    {T::Equals, "50", 76, ""},
    {T::Equals, "60", 77, ""},
    {T::Equals, "70", 78, ""},
    {T::Equals, "80", 79, ""},
    {T::Contains, "86", 80, "AB"},
};

constexpr CropGroupTest kOtherTables[] = {
    {T::Equals, "O", 1, ""},
    {T::Equals, "1A 1AB 1C 1CD", 2, "ABCD"},
    {T::Equals, "2", 7, ""},
    {T::Equals, "3A 3B", 8, "AB"},
    {T::Equals, "4A 4B", 11, "AB"},
    {T::Equals, "5A 5B", 14, "AB"},
    {T::Equals, "6A 6B 6C 6 6AB", 17, "ABC"},
    {T::Equals, "8A 8B 8C 8BC", 21, "ABC"},
    {T::Equals, "9A 9B", 25, "AB"},
    {T::Contains, "10", 28, "ABC"},
    {T::Equals, "11", 32, ""},
    {T::Contains, "12", 33, "ABC"},
    {T::Contains, "13", 37, "ABCDEFGH"},
    {T::Equals, "14", 46, ""},
    {T::Equals, "15", 47, ""},
    {T::Equals, "18", 48, ""},
    {T::Contains, "19", 49, "AB"},
    {T::Contains, "20", 52, "ABC"},
    {T::Equals, "21", 56, ""},
    {T::Equals, "31", 57, ""},
    {T::Equals, "32", 58, ""},
    {T::Equals, "33", 59, ""},
    {T::Equals, "34", 60, ""},
    {T::Equals, "35", 61, ""},
    {T::Equals, "36", 62, ""},
    {T::Equals, "38", 63, ""},
    {T::Equals, "39", 64, ""},
    {T::Equals, "40", 65, ""},
    {T::Equals, "50", 66, ""},
    {T::Equals, "60", 67, ""},
    {T::Equals, "70", 68, ""},
    {T::Equals, "80", 69, ""},
    {T::Contains, "86", 70, "AB"},
};

const CropGroupScheme kSchemes[] = {
    {"older survey", 38, kOlderSurvey, false},
    {"05-10 reference tables", 82, kTables0510, true},
    {"other reference tables", 72, kOtherTables, false},
};

bool equalsOneOf(std::string_view code, std::string_view codes) {
  while (!codes.empty()) {
    const auto blank = codes.find(' ');
    if (codes.substr(0, blank) == code) return true;
    if (blank == std::string_view::npos) break;
    codes.remove_prefix(blank + 1);
  }
  return false;
}

bool matches(const CropGroupTest& t, std::string_view code) {
  return t.kind == CropGroupTest::Equals ? equalsOneOf(code, t.codes) : code.find(t.codes) != std::string_view::npos;
}

}  // namespace

const CropGroupScheme& OlderSurveyCropGroupScheme() { return kSchemes[0]; }
const CropGroupScheme& Tables0510CropGroupScheme() { return kSchemes[1]; }
const CropGroupScheme& OtherTablesCropGroupScheme() { return kSchemes[2]; }

const CropGroupScheme& ChooseCropGroupScheme(int surveyType, std::string_view racFFVersion) {
  if (surveyType == 0) return OlderSurveyCropGroupScheme();
  return racFFVersion.substr(0, 5) == "05-10" ? Tables0510CropGroupScheme() : OtherTablesCropGroupScheme();
}

CropGroupRow CropGroupsOfCode(const CropGroupScheme& scheme, std::string_view code) {
  CropGroupRow row{};
  for (const CropGroupTest& t : scheme.tests) {
    if (!matches(t, code)) continue;
    row[++row[0]] = t.group;
    for (std::size_t k = 0; k < t.letters.size() && row[0] < 3; ++k)
      if (code.find(t.letters[k]) != std::string_view::npos) row[++row[0]] = t.group + 1 + static_cast<int>(k);
    break;
  }
  return row;
}

CropGroupAssignment AssignCropGroups(ChronicState& s) {
  CropGroupAssignment result;
  const ResidueTables& t = s.Residue;
  s.CropGroupMembers.assign(static_cast<std::size_t>(std::max(s.CropGroupCount, 0)) + 1, {0, 0, 0});
  s.CommodityCropGroups.assign(static_cast<std::size_t>(t.ResidueCommodityCount) + 1, {0, 0, 0, 0});
  const CropGroupScheme& scheme = ChooseCropGroupScheme(s.SurveyType, s.RacFFVersion);
  for (int i = 1; i <= t.ResidueCommodityCount; ++i) {
    const int index = t.ResidueCommodityIndex[i];
    // Both branches as views: a std::string branch would make the view refer to a
    // temporary copy that is gone before the code is looked at.
    const std::string_view code = index >= 0 && index < static_cast<int>(s.ComCropGroupCode.size())
                                      ? std::string_view(s.ComCropGroupCode[index])
                                      : std::string_view();
    const CropGroupRow found = CropGroupsOfCode(scheme, code);
    if (found[0] == 0 && scheme.warnsUnmatched) result.unmatched.push_back(i);
    CropGroupRow& row = s.CommodityCropGroups[i];
    for (int n = 1; n <= found[0]; ++n) {
      const int g = found[n];
      if (g > s.CropGroupCount) {
        if (result.tooHighPosition == 0) {
          result.tooHighPosition = i;
          result.tooHighGroup = g;
        }
        continue;
      }
      auto& members = s.CropGroupMembers[g];
      if (++members[1] == 1) members[2] = i;
      row[++row[0]] = g;
    }
  }
  return result;
}

}  // namespace longrun
