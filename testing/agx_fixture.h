#pragma once
// A small current-layout AGX file the AGX readers' tests edit: dermal route only,
// populations 1 and 6, self-application .5 with two regular schedules (intervals 3 and 4
// weeks, the second named), one seasonal professional schedule of 3 applications, one
// first-week row, one contact set, a type-3 and a type-4 residue scenario (serving SA
// schedules 1 and 2 and PA schedule 1) and hand-to-mouth for population 1.  Lines: SA 10, its
// schedule count 13, DAYS 23, WEEKS.SA 26 (row count 27), OCCEXPOS 31, ROUTE 32, the
// weekend split 36, the residue scenario count 41, ASSIGN.1 42, ASSIGN.2 50, ORAL 57.
#include <string>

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

}  // namespace plat::testing
