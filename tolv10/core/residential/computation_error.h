#pragma once
// The one way a residential computation fails: the call returns a ComputationError, the
// run driver shows its text and ends the run with status 1; the program goes on.
//
// The value is a few integers, built without allocation; the message text is built only
// when an error has happened.  Two kinds:
//  - codes 1 to 13 (ReportComputationError): shown with the information icon under
//    kComputationErrorTitle;
//  - an "Error @ n" guard on data a user can supply (body-factor mode not 1 or 2: 30):
//    the bare text with an OK button and the program's own title;
//  - a contact subtraction record whose result is negative: its own text with the
//    information icon under the program's own title;
//  - a route's exposure that is not a finite number (beyond the range of single
//    precision): shown with the information icon under kComputationErrorTitle.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolv10 {

inline constexpr const char* kComputationErrorTitle = "Tolvane computational module problem";

struct ComputationError {
  int16_t code = 0;                   // 1 to 13; 0 for a guard or no error
  int16_t guard = 0;                  // n of "Error @ n"; 0 when code is set or no error
  int16_t population = 0;             // code 9: the participant's population code (1 to 6)
  std::array<int16_t, 5> chain{};     // codes 7, 10, 12, 13: record numbers of levels 1 to 5
  bool negativeSubtraction = false;   // a subtraction record gave a result below 0
  // A route's exposure that is not a finite number: the route (1 inhalation, 2 dermal, 3
  // oral; 0 when none is), the day of the year, the occupant's (0) or the applicator's (1),
  // and whether the call's value was finite and the sum over the scenario files was not.
  int16_t unsoundRoute = 0;
  int16_t unsoundDay = 0;
  int16_t unsoundKind = 0;
  bool unsoundSum = false;

  explicit operator bool() const { return code != 0 || guard != 0 || negativeSubtraction || unsoundRoute != 0; }
  bool isGuard() const { return code == 0 && guard != 0; }
  // Shown with the information icon (a guard shows none).
  bool informationIcon() const { return !isGuard(); }

  // The message text; agxPath is the path of the row's AGX file.
  // who: for a route beyond the range, the participant and iteration the message begins with
  // ("Participant 12, iteration 3"); body: the participant's inputs the route's figure may
  // take (its body weight and height, where they come from), named among the inputs to check.
  std::string text(std::string_view agxPath, std::string_view who = {}, std::string_view body = {}) const;
  // kComputationErrorTitle, or "" (the program's own title) for a guard and a negative
  // subtraction.
  const char* title() const { return isGuard() || negativeSubtraction ? "" : kComputationErrorTitle; }
};

// Error of code 1 to 6, 8 or 11 (no further information).
ComputationError ReportComputationError(int16_t code);
// Code 9: the hand-to-mouth ratio of the participant's population (code 1 to 6).
ComputationError ReportPopulationError(int16_t population);
// Codes 7, 10, 12 and 13: the records evaluated at nesting levels 1 to 5.
ComputationError ReportNestingError(int16_t code, const std::array<int16_t, 5>& chain);
// "Error @ n".
ComputationError ReportGuardError(int16_t n);
// A contact subtraction record (type 15) whose result is below 0.
ComputationError ReportNegativeSubtraction();
// Route's exposure of the occupant (kind 0) or the applicator (1) on dayOfYear is not a
// finite number: the call's value, or (sum) the day's or period's sum of finite values.
ComputationError ReportUnsoundExposure(int16_t route, int16_t dayOfYear, int16_t kind, bool sum);

}  // namespace tolv10
