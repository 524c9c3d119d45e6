#pragma once
// A small current-layout AGX file the AGX readers' tests edit: dermal route only,
// populations 1 and 6, self-application .5 with two regular schedules (intervals 3 and 4
// weeks, the second named), one seasonal professional schedule of 3 applications, one
// first-week row, one contact set, a type-3 and a type-4 residue scenario (serving SA
// schedules 1 and 2 and PA schedule 1) and hand-to-mouth for population 1.  Lines: SA 10, its
// schedule count 13, DAYS 23, WEEKS.SA 26 (row count 27), OCCEXPOS 31, ROUTE 32, the
// weekend split 36, the residue scenario count 41, ASSIGN.1 42, ASSIGN.2 50, ORAL 57.
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace plat::testing {

// "line 11 holds a decimal comma (0,5): numbers are written with a point": where every AGX
// reader names a number written with a decimal comma.
inline std::string DecimalCommaPlace(int line, const std::string& number) {
  return "line " + std::to_string(line) + " holds a decimal comma (" + number + "): numbers are written with a point";
}

inline const std::string kDermalAgx =
    "A scenario for tests\r\nSTART\r\nVersion 10.00\r\n01-02-2020/03:04:05\r\nTurf\r\n"
    " 10  1  2  3  4  5  6  7  8  9 \r\n 0  1  0 \r\n 0  1  0 \r\n 1  0  0  0  0  1 \r\n"
    "SA\r\n .5 \r\n 1  2  0 \r\n 2 \r\n 1  3  .6  0 \r\n 2  4  .4  1 \r\nMonthly\r\n"
    "PA\r\n .5 \r\n 2  2  0 \r\n 1 \r\n 1  3  1  0 \r\n 5  7 \r\n"
    "DAYS\r\n 1  0  0  0  0  0  0 \r\n 0  .5  .5  0  0  0  0 \r\n"
    "WEEKS.SA\r\n 1 \r\n 52  1 \r\nWEEKS.PA\r\n 0 \r\nOCCEXPOS\r\n"
    "ROUTE: Dermal\r\n\"c.scn\"\r\n\"r.srs\"\r\nCONTACT\r\n 0 \r\n 1  52 \r\n 1  3 \r\n 6  4 \r\n 5 \r\n"
    " 2 \r\nASSIGN.1\r\n 3 \r\n 2  1  2 \r\n 0 \r\n 30 \r\n 2 \r\n 2  0  7 \r\n 1  8  9 \r\n"
    "ASSIGN.2\r\n 4 \r\n 0 \r\n 1  1 \r\n 20 \r\n 2 \r\n 1  5  1  14.5 \r\n"
    "ORAL\r\n 1  10  0 \r\n 6  0  3 \r\nChem\r\nComment\r\n";

// An inhalation route block (contact library c.scn, residue library r.srs, one contact
// period, no residue scenario) for files with more routes.
inline const std::string kInhalationBlock =
    "ROUTE: Inhalation\r\n\"c.scn\"\r\n\"r.srs\"\r\nCONTACT\r\n 0 \r\n 1  52 \r\n 1  7 \r\n 6  8 \r\n 6 \r\n 0 \r\n";

// Numbers of kDermalAgx written with a decimal comma, each on a line of numbers that then
// holds one item more than the layout gives it: every AGX reader refuses the file naming
// the line and the number (place()), whatever the item rules would have made of it.  A line
// of commas alone ("30,5") is named where the reading, its commas taken as dividers, does not
// come out right (here, the residue row of the block).
struct DecimalCommaCase {
  const char* what;
  const char* from;  // of kDermalAgx
  const char* to;
  int line;
  const char* number;
  // "line 11 holds a decimal comma (0,5): numbers are written with a point"
  std::string place() const { return DecimalCommaPlace(line, number); }
};
inline const DecimalCommaCase kDecimalCommaCases[] = {
    {"self-application probability", "SA\r\n .5 \r\n", "SA\r\n 0,5 \r\n", 11, "0,5"},
    {"schedule probability", " 1  3  .6  0 ", " 1  3  0,6  0 ", 14, "0,6"},
    {"day-of-week probabilities", " 0  .5  .5  0 ", " 0  0,5  0,5  0 ", 25, "0,5"},
    {"cumulative week probability", " 52  1 \r\n", " 52  1,0 \r\n", 28, "1,0"},
    {"through day", " 2  0  7 \r\n", " 2  0  7,5 \r\n", 48, "7,5"},
    {"degradation days", " 1  5  1  14.5 ", " 1  5  1  14,5 ", 56, "14,5"},
    {"hand-to-mouth percent", " 1  10  0 ", " 1  10,5  0 ", 58, "10,5"},
    {"maximum persistence, alone on its line", " 30 \r\n 2 \r\n 2  0  7", " 30,5 \r\n 2 \r\n 2  0  7", 46, "30,5"},
};
// Lines of kDermalAgx of each kind written with commas alone and one decimal comma: each holds
// more numbers than the layout gives it, and the line after it does not take them (read by the
// item rules alone, a schedule line "1,3,0,6,0" gave the probability 0 and the schedule name
// "0").  Every AGX reader refuses the file naming the line and the comma: the one inside the
// Single item that it splits where the line's items tell it ("0,6"), else the line as written.
inline const DecimalCommaCase kCommasAloneCases[] = {
    {"household percents", " 10  1  2  3  4  5  6  7  8  9 ", "10,5,1,2,3,4,5,6,7,8,9", 6, "10,5"},
    {"schedule line", " 1  3  .6  0 ", "1,3,0,6,0", 14, "0,6"},
    {"follow-on intervals", " 5  7 \r\n", "5,7,5\r\n", 22, "5,7,5"},
    {"day-of-week probabilities", " 1  0  0  0  0  0  0 ", "1,0,0,0,0,0,0,0", 24, "1,0,0,0,0,0,0,0"},
    {"week row", " 52  1 \r\n", "52,1,0\r\n", 28, "1,0"},
    {"contact period line", " 1  52 \r\n", "1,52,5\r\n", 37, "1,52,5"},
    {"population line of a contact set", " 1  3 \r\n", "1,3,5\r\n", 38, "1,3,5"},
    {"thru days", " 2  0  7 \r\n", "2,0,7,5\r\n", 48, "2,0,7,5"},
    {"residue row", " 1  8  9 ", "1,8,9,5", 49, "1,8,9,5"},
    {"degradation row", " 1  5  1  14.5 ", "1,5,1,14,5", 56, "14,5"},
    {"hand-to-mouth line", " 1  10  0 ", "1,10,5,0", 58, "10,5"},
    {"the last hand-to-mouth line, before the closing lines", " 6  0  3 ", "6,0,5,3", 59, "0,5"},
};

// Both tables above: every number of kDermalAgx written with a decimal comma that the readers
// are tested with.
inline std::vector<DecimalCommaCase> EveryDecimalCommaCase() {
  std::vector<DecimalCommaCase> all(std::begin(kDecimalCommaCases), std::end(kDecimalCommaCases));
  all.insert(all.end(), std::begin(kCommasAloneCases), std::end(kCommasAloneCases));
  return all;
}

// kDermalAgx with its maximum persistence and applicator residue index run together ("30,2",
// which reads right) and a residue row further down that does not begin with 1: every AGX
// reader names the row as it is (its line, in the file one line shorter), never the "30,2".
struct FaultAfterLinesRunTogether {
  const char* what;
  const char* from;  // of kDermalAgx
  const char* to;
  int line, scenario;
  std::string text() const {
    std::string t = kDermalAgx;
    t.replace(t.find(" 30 \r\n 2 \r\n"), 12, "30,2\r\n");
    return t.replace(t.find(from), std::string(from).size(), to);
  }
};
inline const FaultAfterLinesRunTogether kRowCodeAfterLinesRunTogether[] = {
    {"the residue row of the same scenario", " 1  8  9 ", " 2  8  9 ", 48, 1},
    {"the residue row of the next scenario", " 1  5  1  14.5 ", " 2  5  1  14.5 ", 55, 2},
};

// An edit of a whole text: the damaged text, the line and the number written with a comma.
struct DecimalCommaLine {
  std::string text;
  int line = 0;
  std::string number;
  std::string place() const { return DecimalCommaPlace(line, number); }
};
// The lines of an AGX text after its START line that hold one number alone, each written with a
// decimal comma: a number with decimals with a comma in place of its point (" .4 " ->
// " 0,4 "), a whole number with decimals added (" 30 " -> " 30,5 ").  Every AGX reader refuses
// each naming its line and the number.
inline std::vector<DecimalCommaLine> OneNumberLinesWithADecimalComma(const std::string& text) {
  std::vector<DecimalCommaLine> out;
  bool started = false;
  int line = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find("\r\n", at), text.size());
    const std::string s = text.substr(at, end - at);
    ++line;
    const std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    const std::string number = b == std::string::npos ? "" : s.substr(b, e - b + 1);
    const bool one = !number.empty() && number.find_first_not_of("0123456789.-") == std::string::npos &&
                     number.find_first_of("0123456789") != std::string::npos;
    if (started && one) {
      std::string comma = number;
      const std::size_t point = comma.find('.');
      if (point == std::string::npos) comma += ",5";
      else comma.replace(point, 1, point == 0 || comma[point - 1] == '-' ? "0," : ",");
      if (comma[0] == '-' && comma[1] == ',') comma.insert(1, "0");
      DecimalCommaLine d{text, line, comma};
      d.text.replace(at + b, number.size(), comma);
      out.push_back(d);
    }
    if (s == "START" || s == "start") started = true;
    at = end + 2;
  }
  return out;
}

// Every two lines of numbers of an AGX text that follow each other after its START line, run
// together into one line of their numbers divided by commas alone (" 30 ", " 1 " -> "30,1"):
// each text read as the text apart.  line: the line they stand on.
struct LinesRunTogether {
  std::string text;
  int line = 0;
};
inline std::vector<LinesRunTogether> EveryTwoLinesRunTogether(const std::string& text) {
  const auto numbers = [](const std::string& line, std::string& joined) {
    joined.clear();
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      const std::size_t b = i;
      while (i < line.size() && line[i] != ' ') ++i;
      if (i == b) break;
      const std::string item = line.substr(b, i - b);
      if (item.find_first_not_of("0123456789.-") != std::string::npos ||
          item.find_first_of("0123456789") == std::string::npos)
        return false;
      joined += (joined.empty() ? "" : ",") + item;
    }
    return !joined.empty();
  };
  std::vector<std::pair<std::size_t, std::string>> lines;  // where each line starts, the line
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find("\r\n", at), text.size());
    lines.emplace_back(at, text.substr(at, end - at));
    at = end + 2;
  }
  std::vector<LinesRunTogether> out;
  bool started = false;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    std::string first, second;
    if (started && numbers(lines[i].second, first) && numbers(lines[i + 1].second, second)) {
      LinesRunTogether r{text, static_cast<int>(i) + 1};
      const std::size_t end = lines[i + 1].first + lines[i + 1].second.size();
      r.text.replace(lines[i].first, end - lines[i].first, first + "," + second);
      out.push_back(r);
    }
    if (lines[i].second == "START" || lines[i].second == "start") started = true;
  }
  return out;
}

// kDermalAgx made a scenario of the inhalation route alone (kInhalationBlock), whose last line
// of numbers is its residue scenario count (line 41), followed by the closing lines.
inline std::string InhalationAgx() {
  std::string text = kDermalAgx.substr(0, kDermalAgx.find("ROUTE: Dermal"));
  text.replace(text.find(" 0  1  0 \r\n 0  1  0 \r\n"), 22, " 1  0  0 \r\n 0  0  0 \r\n");
  return text + kInhalationBlock + "Chem\r\nComment\r\n";
}
// Its last line of numbers written with a decimal comma: read with its comma as a divider,
// the line keeps a number that the layout does not take, and every AGX reader refuses the
// file naming the line (for those that read no closing lines, where the reading ends).
inline const DecimalCommaCase kLastLineDecimalComma = {"residue scenario count, the last line of numbers",
                                                       " 6 \r\n 0 \r\n", " 6 \r\n 0,5 \r\n", 41, "0,5"};

// Lines of kDermalAgx written as lists with commas, which hold the items the layout gives
// them, or lines run together with a comma (the maximum persistence and the applicator residue
// index; the applicator contact index and the residue scenario count; the scenario type and
// its empty SA schedule list; the route and the contact flags; a schedule count and the first
// schedule line; a week row count and its row): read as they were (a comma between two digits
// ends an item there).
inline const std::pair<const char*, const char*> kCommaListLines[] = {
    {" 0  1  0 \r\n 0  1  0 \r\n", "0,1,0\r\n0,1,0\r\n"},
    {" 1  3  .6  0 ", "1,3,.6,0"},
    {" 2  0  7 \r\n", "2,0,7\r\n"},
    {" 1  5  1  14.5 ", "1,5,1,14.5"},
    {" 30 \r\n 2 \r\n", "30,2\r\n"},
    {" 5 \r\n 2 \r\nASSIGN.1", "5,2\r\nASSIGN.1"},
    {"ASSIGN.2\r\n 4 \r\n 0 \r\n", "ASSIGN.2\r\n4,0\r\n"},
    {" 0  1  0 \r\n 0  1  0 \r\n", "0,1,0,0,1,0\r\n"},
    {" 2 \r\n 1  3  .6  0 ", "2,1,3,.6,0"},
    {" 1 \r\n 52  1 \r\n", "1,52,1\r\n"},
};

// kDermalAgx with its ROUTE line edited: the line names the route of its block (any letter
// case, a colon or not) or none of the three routes, and is read; or it names another route
// (named), and every AGX reader refuses it naming the line and both routes (place()).
struct RouteLineCase {
  const char* line;  // in place of "ROUTE: Dermal" (line 32)
  const char* named; // "" when the file is read
  std::string place() const {
    return std::string("line 32 names the ") + named + " route where the Dermal route is due";
  }
};
inline const RouteLineCase kRouteLineCases[] = {
    {"ROUTE: Dermal", ""},     {"route:dermal", ""},         {"ROUTE: Skin", ""}, {"ROUTE", ""},
    {"ROUTE: Oral", "Oral"}, {"Route:inhalation", "Inhalation"},
};
// A file of the inhalation and oral routes whose two blocks stand in each other's place, each
// named by its ROUTE line (line 32 names the Oral route where the Inhalation route is due).
inline std::string SwappedRouteBlocksAgx() {
  std::string text = kDermalAgx.substr(0, kDermalAgx.find("ROUTE: Dermal"));
  text.replace(text.find(" 0  1  0 \r\n 0  1  0 \r\n"), 22, " 1  0  1 \r\n 0  0  0 \r\n");
  std::string oral = kInhalationBlock;
  oral.replace(0, 17, "ROUTE: Oral");
  return text + oral + kInhalationBlock + "Chem\r\nComment\r\n";
}

}  // namespace plat::testing
