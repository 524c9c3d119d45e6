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

// text with the first occurrence of from replaced by to (unchanged where from is not in it).
inline std::string replacedIn(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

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

// Lines of kDermalAgx damaged as long lines of numbers divided by commas: a line of half a
// million items (1 MB) is judged as the same line with a few, by every AGX reader: the same
// fault on the same line, naming the same comma.
struct LongCommaLine {
  const char* what;
  const char* from;  // of kDermalAgx
  const char* head;  // the damaged line's first items, in its place
  const char* item;  // each item run on after them, with its comma
  const char* tail;  // what follows them
  int many;          // items run on in the long line
  // kDermalAgx with the line damaged, `more` items run on after its first ones.
  std::string text(int more) const {
    std::string line = head;
    for (int i = 0; i < more; ++i) line += item;
    return replacedIn(kDermalAgx, from, line + tail);
  }
};
inline const LongCommaLine kLongCommaLines[] = {
    // Its commas read as points make the line one number, the one its layout gives.
    {"self-application probability, then a word", "SA\r\n .5 \r\n", "SA\r\n0,5", ",5", " then a word\r\n", 1 << 19},
    // Commas alone, read on as lines run together: the schedule name's line begins on it.
    {"schedule line of commas alone", " 1  3  .6  0 ", "1,3,0,6,0", ",0", "", 1 << 19},
    // Commas alone, read on as lines run together up to a count beyond the limit of the model:
    // every reading with some of its commas (between digits alone) taken as points is tried,
    // and none reads further, so the count is named.
    {"lines run together up to a count beyond the limit", "SA\r\n .5 \r\n 1  2  0 \r\n 2 \r\n",
     "SA\r\n1.0,2.0,1.0,0.0,99.0", ",0.5", ",0,6,1.5,0,6,1.5,0,6,1.5,0,6,1.5,0,6,1.5,0,6,1.5,0,6,1.5,0,6,1.5\r\n", 1 << 16},
};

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
// Calls each(line, at, s) for every line s of an AGX text after its START line: its number
// (from 1) and the offset where it begins in the text.
template <class Each>
void EachLineAfterStart(const std::string& text, Each each) {
  bool started = false;
  int line = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find("\r\n", at), text.size());
    const std::string s = text.substr(at, end - at);
    ++line;
    if (started) each(line, at, s);
    if (s == "START" || s == "start") started = true;
    at = end + 2;
  }
}

// The lines of an AGX text after its START line that hold one number alone, each written with a
// decimal comma: a number with decimals with a comma in place of its point (" .4 " ->
// " 0,4 "), a whole number with decimals added (" 30 " -> " 30,5 ").  Every AGX reader refuses
// each naming its line and the number.
inline std::vector<DecimalCommaLine> OneNumberLinesWithADecimalComma(const std::string& text) {
  std::vector<DecimalCommaLine> out;
  EachLineAfterStart(text, [&](int line, std::size_t at, const std::string& s) {
    const std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    const std::string number = b == std::string::npos ? "" : s.substr(b, e - b + 1);
    const bool one = !number.empty() && number.find_first_not_of("0123456789.-") == std::string::npos &&
                     number.find_first_of("0123456789") != std::string::npos;
    if (one) {
      std::string comma = number;
      const std::size_t point = comma.find('.');
      if (point == std::string::npos) comma += ",5";
      else comma.replace(point, 1, point == 0 || comma[point - 1] == '-' ? "0," : ",");
      if (comma[0] == '-' && comma[1] == ',') comma.insert(1, "0");
      DecimalCommaLine d{text, line, comma};
      d.text.replace(at + b, number.size(), comma);
      out.push_back(d);
    }
  });
  return out;
}

// Every n lines of numbers of an AGX text that follow each other after its START line, run
// together into one line of their numbers divided by commas alone (" 30 ", " 1 " -> "30,1"):
// each text read as the text apart.  line: the line they stand on; lines: n.
struct LinesRunTogether {
  std::string text;
  int line = 0;
  int lines = 2;
};
inline std::vector<LinesRunTogether> EveryLinesRunTogether(const std::string& text, int n) {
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
  for (std::size_t i = 0; i + static_cast<std::size_t>(n) <= lines.size(); ++i) {
    std::string all, one;
    bool numbersAll = started;
    for (std::size_t k = i; numbersAll && k < i + static_cast<std::size_t>(n); ++k) {
      numbersAll = numbers(lines[k].second, one);
      all += (all.empty() ? "" : ",") + one;
    }
    if (numbersAll) {
      LinesRunTogether r{text, static_cast<int>(i) + 1, n};
      const std::pair<std::size_t, std::string>& last = lines[i + static_cast<std::size_t>(n) - 1];
      r.text.replace(lines[i].first, last.first + last.second.size() - lines[i].first, all);
      out.push_back(r);
    }
    if (lines[i].second == "START" || lines[i].second == "start") started = true;
  }
  return out;
}
inline std::vector<LinesRunTogether> EveryTwoLinesRunTogether(const std::string& text) {
  return EveryLinesRunTogether(text, 2);
}

// One fault of an AGX text after its START line: a keyword line misspelled ("DAYS" ->
// "xDAYS"), the first number of a line of numbers made 99 (a population code or a row code
// that is none, a count beyond the model or one that the lines after it break), or its last
// number made a word.  Some of them read (a percent of 99): each is a fault only where the
// text refuses it.
struct FaultInText {
  std::string what;
  int line = 0;             // the line it stands on
  std::size_t column = 0;   // where the edit begins on its line
  std::size_t size = 0;     // the characters it replaces
  std::string to;
  // text with the fault made, its line standing `movedUp` lines higher (lines before it run
  // together); text unchanged when it has no such line.
  std::string in(std::string text, int movedUp = 0) const {
    std::size_t at = 0;
    for (int l = 1; l < line - movedUp && at != std::string::npos; ++l) {
      at = text.find("\r\n", at);
      if (at != std::string::npos) at += 2;
    }
    return at == std::string::npos ? text : text.replace(at + column, size, to);
  }
};
inline std::vector<FaultInText> FaultsOfEachKind(const std::string& text) {
  std::vector<FaultInText> out;
  EachLineAfterStart(text, [&](int line, std::size_t, const std::string& s) {
    const std::size_t b = s.find_first_not_of(' ');
    const bool numbers = b != std::string::npos && s.find_first_not_of(" 0123456789.-") == std::string::npos;
    const bool keyword = !numbers && b == 0 &&
                         (s == "SA" || s == "PA" || s == "DAYS" || s == "OCCEXPOS" || s == "CONTACT" || s == "ORAL" ||
                          s.rfind("WEEKS.", 0) == 0 || s.rfind("ASSIGN.", 0) == 0 || s.rfind("ROUTE", 0) == 0);
    const auto add = [&](const std::string& what, std::size_t from, std::size_t size, const std::string& to) {
      out.push_back({what + " on line " + std::to_string(line), line, from, size, to});
    };
    if (keyword) add("keyword " + s + " misspelled", 0, 0, "x");
    if (numbers) {
      add("first number made 99", b, std::min(s.find(' ', b), s.size()) - b, "99");
      const std::size_t lastEnd = s.find_last_not_of(' ') + 1;
      const std::size_t blank = s.find_last_of(' ', lastEnd - 1);
      const std::size_t lastBegin = blank == std::string::npos ? 0 : blank + 1;
      add("last number made a word", lastBegin, lastEnd - lastBegin, "x");
    }
  });
  return out;
}

// A message about a text with n lines from line `line` on run together, as it reads about
// the text apart: every "line N" of a later line names it N - (n - 1) ("line 69" -> "line 68"
// after two lines run together), one of the lines run together names their line.
inline std::string WithLinesRunTogether(const std::string& message, int line, int n) {
  std::string out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t word = message.find("line ", at);
    if (word == std::string::npos) break;
    std::size_t e = word + 5;
    while (e < message.size() && message[e] >= '0' && message[e] <= '9') ++e;
    out += message.substr(at, word + 5 - at);
    if (e > word + 5) {
      const int number = std::stoi(message.substr(word + 5, e - word - 5));
      out += std::to_string(number >= line + n ? number - (n - 1) : number >= line ? line : number);
    }
    at = e;
  }
  return out + message.substr(at);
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
