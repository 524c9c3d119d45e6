#pragma once
// A small current-layout AGX file the AGX readers' tests edit: dermal route only,
// populations 1 and 6, self-application .5 with two regular schedules (intervals 3 and 4
// weeks, the second named), one seasonal professional schedule of 3 applications, one
// first-week row, one contact set, a type-3 and a type-4 residue scenario (serving SA
// schedules 1 and 2 and PA schedule 1) and hand-to-mouth for population 1.  Lines: SA 10, its
// schedule count 13, DAYS 23, WEEKS.SA 26 (row count 27), OCCEXPOS 31, ROUTE 32, the
// weekend split 36, the residue scenario count 41, ASSIGN.1 42, ASSIGN.2 50, ORAL 57.
#include <string>
#include <utility>

namespace plat::testing {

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
  std::string place() const {
    return "line " + std::to_string(line) + " holds a decimal comma (" + number + "): numbers are written with a point";
  }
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
// them, or two lines of one number each run together with a comma (the maximum persistence
// and the applicator residue index; the applicator contact index and the residue scenario
// count; the scenario type and its empty SA schedule list): read as they were (a comma
// between two digits ends an item there).
inline const std::pair<const char*, const char*> kCommaListLines[] = {
    {" 0  1  0 \r\n 0  1  0 \r\n", "0,1,0\r\n0,1,0\r\n"},
    {" 1  3  .6  0 ", "1,3,.6,0"},
    {" 2  0  7 \r\n", "2,0,7\r\n"},
    {" 1  5  1  14.5 ", "1,5,1,14.5"},
    {" 30 \r\n 2 \r\n", "30,2\r\n"},
    {" 5 \r\n 2 \r\nASSIGN.1", "5,2\r\nASSIGN.1"},
    {"ASSIGN.2\r\n 4 \r\n 0 \r\n", "ASSIGN.2\r\n4,0\r\n"},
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
