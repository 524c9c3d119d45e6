/*
 * Turns a commodity's crop-group code into group numbers by running it through an ordered table of
 * tests. MatchCropGroups is the engine: it takes the first matching row and adds a subgroup for
 * each of the row's letters in the code. CropGroupsOfCode cuts that result to a fixed row, and
 * getcg uses both to update the caller's tables. The schemes are constant data, so a change of
 * grouping is a change of rows, where the order of rows and the numbers must agree with the label
 * lists.
 */
#include "common/core/dietary/crop_groups.h"

#include "platform/core/text.h"

namespace dietary {

namespace {

using T = CropGroupTest;

// Group g has its label at g - 1, so the order here must follow the numbers in kEditor. Code "24C"
// gives main group 61 and, C being letter 2 counted from 0, subgroup 61 + 1 + 2 = 64; entry 63 is
// "24C".
constexpr std::string_view kEditorLabels[] = {
    "95",  "1",   "1A",  "1B",  "1C",  "2",   "3",   "3A",  "3B",  "4",   "4A",  "4B",  "5",   "6",
    "6A",  "6B",  "6C",  "8",   "8A",  "8B",  "8C",  "9",   "9A",  "9B",  "10",  "10A", "10B", "10C",
    "11",  "12",  "12A", "12B", "12C", "13",  "13A", "13B", "13C", "13D", "13E", "13F", "13G", "13H",
    "14",  "15",  "18",  "19",  "19A", "19B", "20",  "20A", "20B", "20C", "21",  "22",  "22A", "22B",
    "23",  "23A", "23B", "23C", "24",  "24A", "24B", "24C", "24D", "24E", "31",  "32",  "33",  "34",
    "35",  "36",  "38",  "39",  "40",  "50",  "60",  "70",  "80",  "86",  "86A", "86B"};

// The editor's scheme: the single groups first, then the groups with subgroups.
constexpr CropGroupTest kEditor[] = {
    {T::Equals, "95 O", 1, ""},   {T::Equals, "2", 6, ""},    {T::Equals, "5", 13, ""},
    {T::Equals, "11", 29, ""},    {T::Equals, "14", 43, ""},  {T::Equals, "15", 44, ""},
    {T::Equals, "18", 45, ""},    {T::Equals, "21", 53, ""},  {T::Equals, "31", 67, ""},
    {T::Equals, "32", 68, ""},    {T::Equals, "33", 69, ""},  {T::Equals, "34", 70, ""},
    {T::Equals, "35", 71, ""},    {T::Equals, "36", 72, ""},  {T::Equals, "38", 73, ""},
    {T::Equals, "39", 74, ""},    {T::Equals, "40", 75, ""},  {T::Equals, "50", 76, ""},
    {T::Equals, "60", 77, ""},    {T::Equals, "70", 78, ""},  {T::Equals, "80", 79, ""},
    {T::Equals, "1A 1B 1C 1AB", 2, "ABC"},
    {T::Equals, "3A 3B", 7, "AB"},
    {T::Equals, "4A 4B", 10, "AB"},
    {T::Equals, "6 6A 6B 6C 6AB", 14, "ABC"},
    {T::Equals, "8A 8B 8C 8BC", 18, "ABC"},
    {T::Equals, "9A 9B", 22, "AB"},
    {T::Contains, "10", 25, "ABC"},
    {T::Contains, "12", 30, "ABC"},
    {T::Contains, "13", 34, "ABCDEFGH"},
    {T::Contains, "19", 46, "AB"},
    {T::Contains, "20", 49, "ABC"},
    {T::Contains, "22", 54, "AB"},
    {T::Contains, "23", 57, "ABC"},
    {T::Contains, "24", 61, "ABCDE"},
    {T::Contains, "86", 80, "AB"},
};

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

// Numbered like kEditor, but a bare "8" also names group 18 here. The Equals and Contains rows can
// be mixed because each Contains text has two digits and none of them occurs in a code listed in
// an Equals row.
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

// Groups 1 and 5 have more subgroups here than in the 82-group tables, which moves the later
// numbers: "2" is group 7, not 6. A group number therefore has a meaning only together with its
// scheme. Code "1CD" gives 2, then 2 + 1 + 2 = 5 for C and 2 + 1 + 3 = 6 for D.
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

// The older editor's schemes, in their test order.  The RGA scheme (38 groups) has a
// row for codes holding "18" that gives no group, ahead of the row for "1".
constexpr std::string_view kRgaLabels[] = {
    "O", "M",  "P",   "F",   "D",  "1",  "1A", "1B",  "1C",  "1D",  "2",   "3",  "4",
    "4A", "4B", "5",  "5A",  "5B", "6",  "6A", "6B",  "6C",  "8",   "9",   "9A", "9B",
    "10", "11", "12", "13",  "13A", "13B", "14", "15", "19",  "19A", "19B", "20"};

// The Contains row for "1" would also catch every two-digit code with a 1 in it, so the rows for
// those codes must stay ahead of it. "13B" gives 30 and 32; with the row for "1" first it would
// give 6 and 8. Without the row for "18", that code would become group 6, as it does in
// kOlderSurvey.
constexpr CropGroupTest kRga[] = {
    {T::Equals, "O", 1, ""},       {T::Equals, "M", 2, ""},        {T::Equals, "P", 3, ""},
    {T::Equals, "F", 4, ""},       {T::Equals, "D", 5, ""},        {T::Equals, "2", 11, ""},
    {T::Equals, "3", 12, ""},      {T::Equals, "8", 23, ""},       {T::Equals, "10", 27, ""},
    {T::Equals, "11", 28, ""},     {T::Equals, "12", 29, ""},      {T::Equals, "14", 33, ""},
    {T::Equals, "15", 34, ""},     {T::Equals, "20", 38, ""},      {T::Contains, "18", 0, ""},
    {T::Contains, "13", 30, "AB"}, {T::Contains, "19", 35, "AB"},  {T::Contains, "1", 6, "ABCD"},
    {T::Contains, "4", 13, "AB"},  {T::Contains, "5", 16, "AB"},   {T::Contains, "6", 19, "ABC"},
    {T::Contains, "9", 24, "AB"},
};

// The older NH tables (72 groups): bare "1", "3", "4", "5", "8" and "9" name no group.
constexpr std::string_view kOlderNhLabels[] = {
    "O",   "1",   "1A",  "1B",  "1C",  "1D",  "2",   "3",   "3A",  "3B",  "4",   "4A",  "4B",  "5",   "5A",
    "5B",  "6",   "6A",  "6B",  "6C",  "8",   "8A",  "8B",  "8C",  "9",   "9A",  "9B",  "10",  "10A", "10B",
    "10C", "11",  "12",  "12A", "12B", "12C", "13",  "13A", "13B", "13C", "13D", "13E", "13F", "13G", "13H",
    "14",  "15",  "18",  "19",  "19A", "19B", "20",  "20A", "20B", "20C", "21",  "31",  "32",  "33",  "34",
    "35",  "36",  "38",  "39",  "40",  "50",  "60",  "70",  "80",  "86",  "86A", "86B"};

// Shares its group numbers with kOtherTables but also takes "1B" and "1D": "1B" gives 2 and 2 + 1
// + 1 = 4. The numbers must stay in step with kOlderNhLabels, where group g is entry g - 1.
constexpr CropGroupTest kOlderNh[] = {
    {T::Equals, "O", 1, ""},   {T::Equals, "2", 7, ""},   {T::Equals, "11", 32, ""}, {T::Equals, "14", 46, ""},
    {T::Equals, "15", 47, ""}, {T::Equals, "18", 48, ""}, {T::Equals, "21", 56, ""}, {T::Equals, "31", 57, ""},
    {T::Equals, "32", 58, ""}, {T::Equals, "33", 59, ""}, {T::Equals, "34", 60, ""}, {T::Equals, "35", 61, ""},
    {T::Equals, "36", 62, ""}, {T::Equals, "38", 63, ""}, {T::Equals, "39", 64, ""}, {T::Equals, "40", 65, ""},
    {T::Equals, "50", 66, ""}, {T::Equals, "60", 67, ""}, {T::Equals, "70", 68, ""}, {T::Equals, "80", 69, ""},
    {T::Equals, "1A 1B 1C 1D 1AB 1CD", 2, "ABCD"},
    {T::Equals, "3A 3B", 8, "AB"},
    {T::Equals, "4A 4B", 11, "AB"},
    {T::Equals, "5A 5B", 14, "AB"},
    {T::Equals, "6 6A 6B 6C 6AB", 17, "ABC"},
    {T::Equals, "8A 8B 8C 8BC", 21, "ABC"},
    {T::Equals, "9A 9B", 25, "AB"},
    {T::Contains, "10", 28, "ABC"},
    {T::Contains, "12", 33, "ABC"},
    {T::Contains, "13", 37, "ABCDEFGH"},
    {T::Contains, "19", 49, "AB"},
    {T::Contains, "20", 52, "ABC"},
    {T::Contains, "86", 70, "AB"},
};

// The group count is the highest number the table can give: the last row starts at 80 and has two
// letters, so 82. The scheme only views the arrays above and holds no copy of them.
const CropGroupScheme kEditorScheme{"editor", 82, kEditor, false, kEditorLabels};
// The accessors below pick these by fixed position, so a new scheme goes at the end. Where the
// label list is empty, a caller must test for that before it looks up g - 1.
const CropGroupScheme kSchemes[] = {
    {"older survey", 38, kOlderSurvey, false, {}},
    {"05-10 reference tables", 82, kTables0510, true, {}},
    {"other reference tables", 72, kOtherTables, false, {}},
    {"RGA", 38, kRga, false, kRgaLabels},
    {"older NH", 72, kOlderNh, false, kOlderNhLabels},
};

// Compares whole words, so "8B" does not match the entry "8BC". The code must come without
// padding: "2 " is not equal to "2". Two blanks in a row in a list would form an empty word, which
// an empty code would match.
bool equalsOneOf(std::string_view code, std::string_view codes) {
  while (!codes.empty()) {
    const auto blank = codes.find(' ');
    if (codes.substr(0, blank) == code) return true;
    // No further blank means the word just compared was the last; substr with npos had taken all
    // the rest.
    if (blank == std::string_view::npos) break;
    codes.remove_prefix(blank + 1);
  }
  return false;
}

// A Contains row needs a text that is not empty, since an empty one is found in every code.
bool matches(const CropGroupTest& t, std::string_view code) {
  return t.kind == CropGroupTest::Equals ? equalsOneOf(code, t.codes) : code.find(t.codes) != std::string_view::npos;
}

}  // namespace

// These references are to objects that last as long as the program, so callers may keep them.
const CropGroupScheme& EditorCropGroupScheme() { return kEditorScheme; }
const CropGroupScheme& OlderSurveyCropGroupScheme() { return kSchemes[0]; }
const CropGroupScheme& Tables0510CropGroupScheme() { return kSchemes[1]; }
const CropGroupScheme& OtherTablesCropGroupScheme() { return kSchemes[2]; }
const CropGroupScheme& RgaCropGroupScheme() { return kSchemes[3]; }
const CropGroupScheme& OlderNhCropGroupScheme() { return kSchemes[4]; }

// Does not trim the code; a caller with a stored, blank-padded field has to do that first or the
// Equals rows fail.
CropGroupMatch MatchCropGroups(const CropGroupScheme& scheme, std::string_view code) {
  CropGroupMatch m;
  for (const CropGroupTest& t : scheme.tests) {
    if (!matches(t, code)) continue;
    m.matched = true;
    // The code is known but belongs to no group: matched is true and count stays 0, which differs
    // from a code that no row recognises.
    if (t.group == 0) break;
    m.groups[m.count++] = t.group;
    // The letters are looked for in table order, not in code order, so the subgroups come out
    // ascending. The bound on count keeps a row with a long letter list inside the array.
    for (std::size_t k = 0; k < t.letters.size() && m.count < static_cast<int>(m.groups.size()); ++k)
      if (code.find(t.letters[k]) != std::string_view::npos) m.groups[m.count++] = t.group + 1 + static_cast<int>(k);
    // Later rows are not tried even when they would match too; this is what gives the row order
    // its meaning.
    break;
  }
  return m;
}

CropGroupRow CropGroupsOfCode(const CropGroupScheme& scheme, std::string_view code) {
  const CropGroupMatch m = MatchCropGroups(scheme, code);
  CropGroupRow row{};
  // row[0] is both the count and the place last filled, so it is raised before each store. In the
  // editor's scheme "6AB" gives {3, 14, 15, 16}; a fourth group would be dropped.
  for (int k = 0; k < m.count && row[0] < 3; ++k) row[++row[0]] = m.groups[k];
  return row;
}

void getcg(const CropGroupScheme& scheme, std::string& code, std::vector<int>& present, int commodity,
           std::vector<CropGroupRow>& rows) {
  code = plat::trim(code);
  const CropGroupMatch m = MatchCropGroups(scheme, code);
  // The caller's code has been trimmed even when the function leaves here.
  if (m.count == 0) return;
  // Uses the full match, not the shortened row. Groups past the end of present are skipped, so it
  // needs groupCount + 1 entries to take them all.
  for (int k = 0; k < m.count; ++k)
    if (m.groups[k] >= 0 && static_cast<std::size_t>(m.groups[k]) < present.size()) present[m.groups[k]] = 1;
  if (commodity > 0 && static_cast<std::size_t>(commodity) < rows.size()) {
    const CropGroupRow row = CropGroupsOfCode(scheme, code);
    // Copies the count and the groups in use only: {1, 13} written over {3, 14, 15, 16} leaves {1,
    // 13, 15, 16}. Readers must stop at the count.
    for (int j = 0; j <= row[0]; ++j) rows[commodity][j] = row[j];
  }
}

}  // namespace dietary
