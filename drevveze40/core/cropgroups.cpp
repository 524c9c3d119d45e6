/*
 * Turns a crop-group code into group numbers, using a scheme made of ordered rules. The current
 * scheme is built once and handed out by const reference; getcg takes whichever scheme the caller
 * passes and lets the first matching rule decide. That rule gives a main group, and letters found
 * in the code add subgroups. The results go into the caller's presence flags and, for a valid
 * commodity index, into that commodity's row.
 */
#include "drevveze40/core/cropgroups.h"

#include "drevveze40/core/texts.h"

namespace drev {

namespace {

// With no letters the subgroup loop never runs, so the row gets a count of 1.
CropGroupRule single(std::vector<std::string> codes, int group) {
  return {CropGroupRule::Test::Equals, std::move(codes), group, "", {}};
}
// Letters and groups run in parallel: letter i selects groups[i], so groups must be at least as
// long as letters.
CropGroupRule exact(std::vector<std::string> codes, int group, std::string letters, std::vector<int> groups) {
  return {CropGroupRule::Test::Equals, std::move(codes), group, std::move(letters), std::move(groups)};
}
CropGroupRule contains(std::string text, int group, std::string letters, std::vector<int> groups) {
  return {CropGroupRule::Test::Contains, {std::move(text)}, group, std::move(letters), std::move(groups)};
}

CropGroupScheme makeCurrent() {
  CropGroupScheme s;
  s.groupCount = 82;
  // The label at index i belongs to group i + 1: "95" is group 1, "2" is group 6 and "86B" is
  // group 82. Rule numbers must keep to this order.
  s.codeLabels = {"95",  "1",   "1A",  "1B",  "1C",  "2",   "3",   "3A",  "3B",  "4",   "4A",  "4B",
                  "5",   "6",   "6A",  "6B",  "6C",  "8",   "8A",  "8B",  "8C",  "9",   "9A",  "9B",
                  "10",  "10A", "10B", "10C", "11",  "12",  "12A", "12B", "12C", "13",  "13A", "13B",
                  "13C", "13D", "13E", "13F", "13G", "13H", "14",  "15",  "18",  "19",  "19A", "19B",
                  "20",  "20A", "20B", "20C", "21",  "22",  "22A", "22B", "23",  "23A", "23B", "23C",
                  "24",  "24A", "24B", "24C", "24D", "24E", "31",  "32",  "33",  "34",  "35",  "36",
                  "38",  "39",  "40",  "50",  "60",  "70",  "80",  "86",  "86A", "86B"};
  s.rules = {
      single({"95", "O"}, 1), single({"2"}, 6),   single({"5"}, 13),  single({"11"}, 29),
      single({"14"}, 43),     single({"15"}, 44), single({"18"}, 45), single({"21"}, 53),
      single({"31"}, 67),     single({"32"}, 68), single({"33"}, 69), single({"34"}, 70),
      single({"35"}, 71),     single({"36"}, 72), single({"38"}, 73), single({"39"}, 74),
      single({"40"}, 75),     single({"50"}, 76), single({"60"}, 77), single({"70"}, 78),
      single({"80"}, 79),
      exact({"1A", "1B", "1C", "1AB"}, 2, "ABC", {3, 4, 5}),
      exact({"3A", "3B"}, 7, "AB", {8, 9}),
      exact({"4A", "4B"}, 10, "AB", {11, 12}),
      exact({"6", "6A", "6B", "6C", "6AB"}, 14, "ABC", {15, 16, 17}),
      exact({"8A", "8B", "8C", "8BC"}, 18, "ABC", {19, 20, 21}),
      exact({"9A", "9B"}, 22, "AB", {23, 24}),
      contains("10", 25, "ABC", {26, 27, 28}),
      contains("12", 30, "ABC", {31, 32, 33}),
      contains("13", 34, "ABCDEFGH", {35, 36, 37, 38, 39, 40, 41, 42}),
      contains("19", 46, "AB", {47, 48}),
      contains("20", 49, "ABC", {50, 51, 52}),
      contains("22", 54, "AB", {55, 56}),
      contains("23", 57, "ABC", {58, 59, 60}),
      contains("24", 61, "ABCDE", {62, 63, 64, 65, 66}),
      contains("86", 80, "AB", {81, 82}),
  };
  return s;
}

bool matches(const CropGroupRule& r, const std::string& code) {
  for (const auto& t : r.texts) {
    if (r.test == CropGroupRule::Test::Equals ? code == t : code.find(t) != std::string::npos) return true;
  }
  return false;
}

// Group numbers index the flags directly, so group 82 needs 83 elements; a number outside the
// vector is ignored.
void mark(std::vector<int>& present, int g) {
  if (g >= 0 && static_cast<std::size_t>(g) < present.size()) present[g] = 1;
}

}  // namespace

const CropGroupScheme& currentCropGroupScheme() {
  static const CropGroupScheme scheme = makeCurrent();
  return scheme;
}

void getcg(const CropGroupScheme& scheme, std::string& code, std::vector<int>& present, int commodity,
           std::vector<CropGroupRow>& rows) {
  // Trims the caller's string itself, even when no rule matches.
  code = trim(code);
  for (const auto& rule : scheme.rules) {
    if (!matches(rule, code)) continue;
    // A matching rule with group 0 ends the search with no flag or row changed.
    if (rule.group == 0) return;
    CropGroupRow row{};
    int n = 1;
    row[1] = rule.group;
    mark(present, rule.group);
    for (std::size_t i = 0; i < rule.letters.size(); ++i) {
      if (code.find(rule.letters[i]) == std::string::npos) continue;
      mark(present, rule.letterGroups[i]);
      // A row holds at most two subgroups, but every matching one is flagged: "10ABC" flags 25 to
      // 28 and gives the row 3, 25, 26, 27.
      if (n < 3) row[++n] = rule.letterGroups[i];
    }
    row[0] = n;
    // Commodity 0 or an index past the rows only sets flags.
    if (commodity != 0 && commodity > 0 && static_cast<std::size_t>(commodity) < rows.size()) {
      // Columns past the count keep what they held.
      for (int j = 0; j <= n; ++j) rows[commodity][j] = row[j];
    }
    return;
  }
}

}  // namespace drev
