// The shipped reference files: sizes, record contents, support list, crop groups,
// set-up file and determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "tools/sampledata/tests/test_support.h"

namespace {

using namespace sdtest;

// Reads generated data sets back as raw bytes, records and text lines and checks them against the
// generator's summary and against rules restated here. The parameterised tests run once for type 2
// and once for type 0 on data sets obtained through this function by const reference, so they must
// not alter those folders. The tests named Generator make folders of their own, because they
// generate repeatedly, edit files or expect a refusal. The crop-group helpers model how different
// readers interpret one code, so that the tests can require the same answer from each.
const Generated& dataset(int type) { return cachedDataset(type, 300, 77); }

std::string at(const Generated& g, const std::string& name) { return g.dir.path() + "/" + name; }

// The fixed crop-group code lists, in crop-group number order.
const std::vector<std::string> kCodes0510 = {
    "95", "1",   "1A",  "1B",  "1C",  "2",   "3",   "3A",  "3B",  "4",   "4A",  "4B",  "5",   "6",
    "6A", "6B",  "6C",  "8",   "8A",  "8B",  "8C",  "9",   "9A",  "9B",  "10",  "10A", "10B", "10C",
    "11", "12",  "12A", "12B", "12C", "13",  "13A", "13B", "13C", "13D", "13E", "13F", "13G", "13H",
    "14", "15",  "18",  "19",  "19A", "19B", "20",  "20A", "20B", "20C", "21",  "22",  "22A", "22B",
    "23", "23A", "23B", "23C", "24",  "24A", "24B", "24C", "24D", "24E", "31",  "32",  "33",  "34",
    "35", "36",  "38",  "39",  "40",  "50",  "60",  "70",  "80",  "86",  "86A", "86B"};
const std::vector<std::string> kCodesOlder = {
    "O",  "M",  "P",  "F",  "D",  "1",  "1A", "1B", "1C", "1D",  "2",   "3",  "4",  "4A", "4B",  "5",   "5A",  "5B",  "6",
    "6A", "6B", "6C", "8",  "9",  "9A", "9B", "10", "11", "12", "13", "13A", "13B", "14", "15", "19", "19A", "19B", "20"};

// Counts from 1, which leaves 0 to mean that the code is not in the list; applyRules uses that 0
// as a false value.
int position(const std::vector<std::string>& list, const std::string& code) {
  const auto it = std::find(list.begin(), list.end(), code);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// A crop-group rule: the code equals one of the texts, or contains the first text.
struct Rule {
  bool equals;
  std::vector<std::string> texts;
  // The group a hit is reported under. If it is empty, a hit ends the search without any group.
  std::string parent;
};

// The first rule that hits decides, so the order of the rules is part of their meaning. The result
// is the position of the parent, then of each subgroup whose letter occurs in the code and which
// the list knows. In the 05-10 list "6AB" hits the rule for 6 and gives 14, 15 and 16, the
// positions of 6, 6A and 6B.
std::vector<int> applyRules(const std::vector<Rule>& rules, const std::vector<std::string>& list,
                            const std::string& code) {
  for (const Rule& r : rules) {
    const bool hit = r.equals ? std::find(r.texts.begin(), r.texts.end(), code) != r.texts.end()
                              : contains(code, r.texts[0]);
    if (!hit) continue;
    std::vector<int> groups;
    if (r.parent.empty()) return groups;  // a rule that yields no group
    groups.push_back(position(list, r.parent));
    for (char letter = 'A'; letter <= 'H'; ++letter) {
      const int sub = position(list, r.parent + letter);
      if (sub && code.find(letter) != std::string::npos) groups.push_back(sub);
    }
    return groups;
  }
  return {};
}

// The editor's membership rules of the 05-10 tables.
std::vector<int> editorGroups(const std::string& code) {
  std::vector<Rule> rules = {{true, {"95", "O"}, "95"}};
  for (const char* single : {"2", "5", "11", "14", "15", "18", "21", "31", "32", "33", "34", "35", "36", "38",
                             "39", "40", "50", "60", "70", "80"})
    rules.push_back({true, {single}, single});
  for (Rule r : std::vector<Rule>{{true, {"1A", "1B", "1C", "1AB"}, "1"},
                                  {true, {"3A", "3B"}, "3"},
                                  {true, {"4A", "4B"}, "4"},
                                  {true, {"6", "6A", "6B", "6C", "6AB"}, "6"},
                                  {true, {"8A", "8B", "8C", "8BC"}, "8"},
                                  {true, {"9A", "9B"}, "9"}})
    rules.push_back(r);
  // These match by containment, so one rule covers a group and its subgroups: "10A" hits "10" and
  // also reports subgroup 10A.
  for (const char* part : {"10", "12", "13", "19", "20", "22", "23", "24", "86"}) rules.push_back({false, {part}, part});
  return applyRules(rules, kCodes0510, code);
}

// The chronic program's scheme of the 05-10 tables.
std::vector<int> chronicGroups(const std::string& code) {
  // Differs from editorGroups for some codes: "1B" and "8" each belong to a group in one scheme
  // and to none in the other.
  const std::vector<Rule> rules = {
      {true, {"95", "O"}, "95"}, {true, {"1A", "1AB", "1C", "1CD"}, "1"}, {true, {"2"}, "2"},
      {true, {"3A", "3B"}, "3"}, {true, {"4A", "4B"}, "4"}, {true, {"5"}, "5"},
      {true, {"6A", "6B", "6C", "6", "6AB"}, "6"}, {true, {"8A", "8B", "8C", "8BC", "8"}, "8"},
      {true, {"9A", "9B"}, "9"}, {false, {"10"}, "10"}, {true, {"11"}, "11"}, {false, {"12"}, "12"},
      {false, {"13"}, "13"}, {true, {"14"}, "14"}, {true, {"15"}, "15"}, {true, {"18"}, "18"},
      {false, {"19"}, "19"}, {false, {"20"}, "20"}, {true, {"21"}, "21"}, {false, {"22"}, "22"},
      {false, {"23"}, "23"}, {false, {"24"}, "24"}, {true, {"31"}, "31"}, {true, {"32"}, "32"},
      {true, {"33"}, "33"}, {true, {"34"}, "34"}, {true, {"35"}, "35"}, {true, {"36"}, "36"},
      {true, {"38"}, "38"}, {true, {"39"}, "39"}, {true, {"40"}, "40"}, {true, {"50"}, "50"},
      {true, {"60"}, "60"}, {true, {"70"}, "70"}, {true, {"80"}, "80"}, {false, {"86"}, "86"}};
  return applyRules(rules, kCodes0510, code);
}

// The older survey's scheme (the chronic program's and the older editor's).
std::vector<int> olderGroups(const std::string& code, bool editor) {
  std::vector<Rule> rules;
  // Whole-code rules come first so that "10" or "12" is settled before the containment rule for
  // "1" further down could claim it.
  for (const char* exact : {"O", "M", "P", "F", "D", "2", "3", "8", "10", "11", "12", "14", "15", "20"})
    rules.push_back({true, {exact}, exact});
  // Without this rule a code containing 18 would fall through to the rule for "1". It yields no
  // group in the editor's scheme but position 6 in the other one.
  if (editor) rules.push_back({false, {"18"}, ""});
  // "13" and "19" must stand before "1", which they contain: "13A" gives 30 and 31, the positions
  // of 13 and 13A, and would otherwise be filed under 1.
  for (const char* part : {"13", "19", "1", "4", "5", "6", "9"}) rules.push_back({false, {part}, part});
  return applyRules(rules, kCodesOlder, code);
}

class ShippedFiles : public ::testing::TestWithParam<int> {
 protected:
  const Generated& g() const { return dataset(GetParam()); }
  int type() const { return GetParam(); }
};

// Each test runs for both types, and the name function labels the runs Type2 and Type0.
INSTANTIATE_TEST_SUITE_P(BothDatabases, ShippedFiles, ::testing::Values(2, 0),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

TEST_P(ShippedFiles, RecordFilesHaveExactRecordSizes) {
  ASSERT_TRUE(g().ok) << g().error;
  const sampledata::Summary& s = g().summary;
  // The files have no header, so size must equal record length times record count. The lengths of
  // the master and mean records depend on the database type; those of the food-form records (6
  // bytes) and display-order records (4 bytes) do not.
  const std::size_t masterLen = type() == 0 ? 60 : 62;
  const std::size_t meanLen = type() == 0 ? 144 : 110;
  const SupportList list = readSupportList(g().dir.path());
  // Asserted because the positions below index this list; the seventh file, with one record per
  // present person, belongs to type 0 alone.
  ASSERT_EQ(list.files.size(), type() == 0 ? 7u : 6u);
  EXPECT_EQ(readFile(at(g(), list.files[1])).size(), masterLen * s.maxCommodityIndex);
  EXPECT_EQ(readFile(at(g(), list.files[2])).size(), 6u * s.foodFormCount);
  EXPECT_EQ(readFile(at(g(), list.files[3])).size(), 4u * s.maxCommodityIndex);
  EXPECT_EQ(readFile(at(g(), list.files[4])).size(), meanLen * s.maxCommodityIndex);
  EXPECT_EQ(readFile(at(g(), list.files[5])).size(), meanLen * s.foodFormCount);
  if (type() == 0) {
    EXPECT_EQ(readFile(at(g(), list.files[6])).size(), 6u * s.presentPersons);
  }
}

TEST_P(ShippedFiles, CommodityMasterMeetsTheProgramsRules) {
  ASSERT_TRUE(g().ok) << g().error;
  const sampledata::Summary& s = g().summary;
  const auto master = readMaster(at(g(), s.supportFiles[1]), type());
  const std::string forms = readFile(at(g(), s.supportFiles[2]));
  ASSERT_EQ(static_cast<int>(master.size()) - 1, s.maxCommodityIndex);
  EXPECT_GE(s.maxCommodityIndex, 560);
  EXPECT_LT(s.maxCommodityIndex, 950);

  int inUse = 0;
  int nextForm = 1;
  std::set<std::string> codes;
  for (int i = 1; i <= s.maxCommodityIndex; ++i) {
    const MasterRecord& r = master[i];
    SCOPED_TRACE("record " + std::to_string(i));
    // A record carries its own position as index, or 0 where the position is not in use. Unused
    // records are skipped but still take up space in the file.
    ASSERT_TRUE(r.index == i || r.index == 0);
    if (r.index == 0) continue;
    ++inUse;
    EXPECT_FALSE(r.code.empty());
    EXPECT_TRUE(std::all_of(r.code.begin(), r.code.end(), [](char c) { return c >= '0' && c <= '9'; })) << r.code;
    EXPECT_NE(r.code.size(), 7u) << r.code;
    // Pads each code with zeros on the left to ten characters before comparing, so "95" and "095"
    // would count as the same code. The min keeps the subtraction from wrapping around for longer
    // codes.
    EXPECT_TRUE(codes.insert(std::string(10 - std::min<std::size_t>(10, r.code.size()), '0') + r.code).second)
        << "code " << r.code << " twice (after the 9-digit completion)";
    EXPECT_NE(r.factor, 0.0f);
    EXPECT_FALSE(r.name.empty());
    EXPECT_LE(r.cropGroup.size(), 3u);
    if (type() == 2) {
      const std::vector<int> editor = editorGroups(r.cropGroup);
      EXPECT_FALSE(editor.empty()) << r.cropGroup;
      // Restricts the generator to codes that both schemes read alike. "1B", for instance, would
      // give two groups in the editor and none in the chronic scheme.
      EXPECT_EQ(editor, chronicGroups(r.cropGroup)) << r.cropGroup;
    } else {
      const std::vector<int> chronic = olderGroups(r.cropGroup, false);
      EXPECT_FALSE(chronic.empty()) << r.cropGroup;
      // A code containing 18 would fail here, as the editor's scheme gives it no group and the
      // chronic one files it under 1.
      EXPECT_EQ(chronic, olderGroups(r.cropGroup, true)) << r.cropGroup;
    }
    // Food forms: consecutive records, in index order, covering the whole file.
    EXPECT_GE(r.ffCount, 1);
    // nextForm is the first food form not yet claimed. A commodity with 3 forms starting at 1
    // obliges the next one in use to start at 4, so gaps and overlaps both show up.
    EXPECT_EQ(r.ffFirst, nextForm);
    std::set<int> formCodes;
    for (int k = r.ffFirst; k < r.ffFirst + r.ffCount; ++k) {
      // Food forms count from 1 and take 6 bytes each: the code in the first two, the factor in
      // the next four. Form 3 thus starts at byte 12 and its factor at byte 14.
      const int code = le16(forms, (k - 1) * 6u);
      // Three digits are required because each digit is looked up in a word list of its own in the
      // crop-group file.
      EXPECT_GE(code, 100);
      EXPECT_LE(code, 999);
      EXPECT_TRUE(formCodes.insert(code).second) << "food-form code " << code << " twice";
      EXPECT_NE(leF32(forms, (k - 1) * 6u + 2), 0.0f);
    }
    nextForm += r.ffCount;
  }
  EXPECT_EQ(nextForm - 1, s.foodFormCount);
  EXPECT_EQ(inUse, s.commodityCount);

  // Commodities that must stay at fixed positions, whatever else the master holds.
  struct Fixed {
    int index;
    const char* code;
  };
  for (const Fixed& f : {Fixed{532, "86010000"}, Fixed{533, "86020000"}, Fixed{549, "86011000"},
                         Fixed{550, "86012000"}, Fixed{551, "86013000"}, Fixed{552, "86014000"},
                         Fixed{553, "86021000"}, Fixed{554, "86022000"}, Fixed{555, "86023000"},
                         Fixed{556, "86024000"}}) {
    EXPECT_EQ(master[f.index].index, f.index);
    EXPECT_EQ(master[f.index].code, f.code);
  }
  EXPECT_GE(master[533].ffCount, 2) << "indirect water comes with several food forms";
  for (int special : {531, 534, 535}) EXPECT_EQ(master[special].index, special);
}

TEST_P(ShippedFiles, DisplayOrderListsEveryCommodityInCodeAndNameOrder) {
  ASSERT_TRUE(g().ok) << g().error;
  const sampledata::Summary& s = g().summary;
  const auto master = readMaster(at(g(), s.supportFiles[1]), type());
  const std::string order = readFile(at(g(), s.supportFiles[3]));
  ASSERT_GE(order.size() / 4, static_cast<std::size_t>(s.maxCommodityIndex));
  std::vector<int> byCode, byName;
  for (int k = 1; k <= s.maxCommodityIndex; ++k) {
    const int c = le16(order, (k - 1) * 4u);
    const int a = le16(order, (k - 1) * 4u + 2);
    // The commodities in use fill the front of the file without gaps, and the records after them
    // are 0 in both columns. Each record holds the index next in code order, then the index next
    // in name order.
    if (k > s.commodityCount) {
      EXPECT_EQ(c, 0);
      EXPECT_EQ(a, 0);
      continue;
    }
    ASSERT_TRUE(c >= 1 && c <= s.maxCommodityIndex && master[c].index == c) << "position " << k;
    ASSERT_TRUE(a >= 1 && a <= s.maxCommodityIndex && master[a].index == a) << "position " << k;
    byCode.push_back(c);
    byName.push_back(a);
  }
  // As many different valid indices as there are commodities in use means that each of them is
  // listed exactly once.
  EXPECT_EQ(std::set<int>(byCode.begin(), byCode.end()).size(), static_cast<std::size_t>(s.commodityCount));
  EXPECT_EQ(std::set<int>(byName.begin(), byName.end()).size(), static_cast<std::size_t>(s.commodityCount));
  // Codes are compared as numbers, not as text, so that codes of different length sort by value.
  EXPECT_TRUE(std::is_sorted(byCode.begin(), byCode.end(), [&](int x, int y) {
    return std::stoull(master[x].code) < std::stoull(master[y].code);
  }));
  // Takes a copy, so the names stay as they are. The cast to unsigned char is needed because
  // tolower is undefined for negative values.
  auto lower = [](std::string t) {
    for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return t;
  };
  EXPECT_TRUE(std::is_sorted(byName.begin(), byName.end(),
                             [&](int x, int y) { return lower(master[x].name) < lower(master[y].name); }));
}

TEST_P(ShippedFiles, SupportListReadsAsTheProgramsReadIt) {
  ASSERT_TRUE(g().ok) << g().error;
  const sampledata::Summary& s = g().summary;
  const SupportList list = readSupportList(g().dir.path());
  EXPECT_EQ(list.databaseType, type());
  if (type() == 2) {
    EXPECT_EQ(list.version.substr(0, 5), "05-10");
  }
  EXPECT_FALSE(list.surveyName.empty());
  EXPECT_EQ(list.files, s.supportFiles);
  for (const std::string& f : list.files) EXPECT_TRUE(std::filesystem::exists(at(g(), f))) << f;
  EXPECT_LE(list.first, 4);
  EXPECT_GE(list.last, 4) << "the acute window always selects intake file number 4";
  EXPECT_EQ(list.dailyTotal, s.dailyTotalFiles);
  EXPECT_EQ(list.occasions, s.eatingOccasionFiles);
  EXPECT_EQ(list.highest, s.maxCommodityIndex);
  EXPECT_EQ(list.inUse, s.commodityCount);
  EXPECT_EQ(list.foodForms, s.foodFormCount);
  EXPECT_EQ(list.populations.size(), type() == 0 ? 33u : 24u);
  EXPECT_EQ(list.populations, s.populationNames);
  const std::string text = readFile(at(g(), sampledata::kSupportListName));
  // The first LF must directly follow a CR, and the next check asks for as many CRs as LFs, so a
  // stray one of either kind shows up.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "lines end with CR LF";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
}

// The converter counts lines: after the line that ends with the third file name it
// passes over 13 lines, takes the highest index from the end of the next line (which
// begins "Highest"), passes over one more and takes the food-form count from the last
// four characters of the next (which holds "RAC/FF").
TEST_P(ShippedFiles, SupportListKeepsTheConverterShape) {
  ASSERT_TRUE(g().ok) << g().error;
  Items in(readFile(at(g(), sampledata::kSupportListName)));
  // Follows the converter's way down the file: four whole lines, then three items, the last of
  // which is the third file name.
  for (int i = 0; i < 4; ++i) in.line();
  for (int i = 0; i < 3; ++i) in.item();
  for (int i = 0; i < 13; ++i) in.line();
  auto trimmed = [](std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
    return t;
  };
  const std::string highest = trimmed(in.line());
  ASSERT_EQ(highest.rfind("Highest", 0), 0u) << highest;
  // Works because the highest index has three digits; the master test holds it between 560 and
  // 949.
  EXPECT_EQ(std::atoi(highest.substr(highest.size() - 3).c_str()), g().summary.maxCommodityIndex);
  in.line();
  const std::string forms = trimmed(in.line());
  ASSERT_NE(forms.find("RAC/FF"), std::string::npos) << forms;
  // The last four characters may begin with a blank when the count is shorter, which atoi skips.
  EXPECT_EQ(std::atoi(forms.substr(forms.size() - 4).c_str()), g().summary.foodFormCount);
}

TEST_P(ShippedFiles, CropGroupFileListsTheSchemeInOrder) {
  ASSERT_TRUE(g().ok) << g().error;
  Items in(readFile(at(g(), g().summary.supportFiles[0])));
  std::vector<std::vector<std::string>> lists(3);
  for (int l = 0; l < 3; ++l) {
    in.item();
    const int count = in.number();
    // The entries bring their own digit, which is used as the slot. The first list has room for
    // all digits from 0 to 9, the other two for 0 up to their count; slots without an entry stay
    // empty and are caught below.
    lists[l].assign(l == 0 ? 10 : count + 1, "");
    for (int e = 0; e < count; ++e) {
      const int digit = in.number();
      ASSERT_TRUE(digit >= 0 && digit < static_cast<int>(lists[l].size())) << "list " << l + 1 << " digit " << digit;
      lists[l][digit] = in.item();
    }
  }
  const std::vector<std::string>& codes = type() == 0 ? kCodesOlder : kCodes0510;
  ASSERT_EQ(in.number(), static_cast<int>(codes.size()));
  for (std::size_t gi = 0; gi < codes.size(); ++gi) {
    in.number();
    const int flag = in.number();
    EXPECT_TRUE(flag == 0 || flag == 1);
    const std::string name = in.item();
    // The name has to begin with its code and a closing bracket, and the codes have to come in the
    // order of the fixed list.
    EXPECT_EQ(name.rfind(codes[gi] + ")", 0), 0u) << name;
  }
  EXPECT_TRUE(in.atEnd());
  // Every food-form code of the food-form file has words for each of its digits.
  const std::string forms = readFile(at(g(), g().summary.supportFiles[2]));
  for (std::size_t k = 0; k < forms.size(); k += 6) {
    const int code = le16(forms, k);
    // Splits a code into hundreds, tens and units: 215 looks up 2 in the first list, 1 in the
    // second and 5 in the third.
    const int d[3] = {code / 100, code / 10 % 10, code % 10};
    for (int l = 0; l < 3; ++l) {
      ASSERT_LT(d[l], static_cast<int>(lists[l].size())) << code;
      EXPECT_FALSE(lists[l][d[l]].empty()) << "food-form code " << code << " digit " << l + 1;
    }
  }
}

TEST_P(ShippedFiles, SetupFilePointsAtFoldersOfTheDataSet) {
  ASSERT_TRUE(g().ok) << g().error;
  const std::string text = readFile(at(g(), sampledata::kSetupFileName));
  std::vector<std::string> lines;
  // Collects the lines that end in CR LF; text after the last line end would not be counted, which
  // is why the ending is checked separately.
  for (std::size_t from = 0, end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(text.substr(from, end - from));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(text.size() >= 2 ? text.substr(text.size() - 2) : "", "\r\n");
  for (int folderLine : {0, 4}) {
    const std::string& f = lines[folderLine];
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(f)) << f;
    EXPECT_EQ(f.rfind(g().summary.folder, 0), 0u) << f << " lies outside the data set";
  }
  EXPECT_EQ(std::atoi(lines[1].c_str()), 60);
  EXPECT_EQ(lines[4], g().summary.intakeFolder);
  for (const std::string& name : g().summary.dailyTotalFiles)
    EXPECT_TRUE(std::filesystem::exists(lines[4] + name)) << "folder text + name: " << name;
}

TEST_P(ShippedFiles, FileNamesAreLowerCaseExceptTheFixedNames) {
  ASSERT_TRUE(g().ok) << g().error;
  for (const std::string& f : filesBelow(g().dir.path())) {
    // The two fixed names are compared with paths relative to the data set, so the exemption
    // applies to them at its top level.
    if (f == sampledata::kSupportListName || f == sampledata::kSetupFileName) continue;
    EXPECT_TRUE(std::none_of(f.begin(), f.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); }))
        << f;
  }
}

// Sets a and b share a seed and must match byte for byte; c differs from them in the seed alone,
// so any difference comes from the survey.
TEST(Generator, SameSeedGivesIdenticalFilesAndAnotherSeedAnotherSurvey) {
  for (int type : {2, 0}) {
    Generated a, b, c;
    generateInto(a, type, 150, 5);
    generateInto(b, type, 150, 5);
    generateInto(c, type, 150, 6);
    ASSERT_TRUE(a.ok && b.ok && c.ok) << a.error << b.error << c.error;
    const std::vector<std::string> files = filesBelow(a.dir.path());
    // The lists must agree before the loop, which walks the files of a and expects each of them in
    // b.
    ASSERT_EQ(files, filesBelow(b.dir.path()));
    for (const std::string& f : files) {
      if (f == sampledata::kSetupFileName) continue;  // names its own folder
      EXPECT_EQ(readFile(a.dir / f), readFile(b.dir / f)) << f;
    }
    // The reference tables stay; the survey changes with the seed.
    EXPECT_EQ(readFile(a.dir / a.summary.supportFiles[1]), readFile(c.dir / c.summary.supportFiles[1]));
    EXPECT_NE(readFile(a.dir.path() + "/consumption/" + a.summary.dailyTotalFiles[0]),
              readFile(c.dir.path() + "/consumption/" + c.summary.dailyTotalFiles[0]));
  }
}

TEST(Generator, ALibraryAlreadyThereIsKept) {
  TempFolder dir;
  sampledata::Options o;
  o.participants = 5;
  sampledata::Summary s;
  std::string error;
  ASSERT_TRUE(sampledata::generate(o, dir.path(), &error, &s)) << error;
  // Remembers the first version, since the file is deleted below and has to come back identical.
  // The contact file is overwritten instead and must survive the second run with its new text.
  const std::string residue = readFile(dir / s.residueMaster);
  { std::ofstream(dir / s.contactMaster, std::ios::binary) << "edited"; }
  std::filesystem::remove(dir / s.residueMaster);
  ASSERT_TRUE(sampledata::generate(o, dir.path(), &error, &s)) << error;
  EXPECT_EQ(readFile(dir / s.contactMaster), "edited");
  EXPECT_EQ(readFile(dir / s.residueMaster), residue);
}

TEST(Generator, RefusesBadOptions) {
  struct Case {
    int type;
    int participants;
  };
  // Each case breaks one rule: types 1 and 3 do not exist, and the participant numbers are zero,
  // negative or too large.
  for (const Case& c : {Case{1, 100}, Case{3, 100}, Case{2, 0}, Case{0, -5}, Case{2, 1000000}}) {
    TempFolder dir;
    sampledata::Options o;
    o.databaseType = c.type;
    o.participants = c.participants;
    std::string error;
    EXPECT_FALSE(sampledata::generate(o, dir.path(), &error)) << c.type << " " << c.participants;
    EXPECT_FALSE(error.empty());
    // A refusal has to come before anything is written.
    EXPECT_TRUE(filesBelow(dir.path()).empty());
  }
}

TEST(Generator, ReportsAFolderThatCannotBeMade) {
  TempFolder dir;
  // An ordinary file stands where a folder would have to be, so nothing can be created below it,
  // whatever rights the test runs with.
  const std::string blocker = dir / "file";
  { std::ofstream(blocker) << "x"; }
  std::string error;
  EXPECT_FALSE(sampledata::generate(sampledata::Options{}, blocker + "/sub", &error));
  EXPECT_NE(error.find("sub"), std::string::npos) << error;
}

}  // namespace
