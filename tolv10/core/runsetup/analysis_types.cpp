/*
 * Turns a list text into a type number and a type number into its row of form settings, both from
 * fixed rules with no state that changes.
 */
#include "tolv10/core/runsetup/analysis_types.h"

namespace tolv10 {

int AnalysisTypeOfText(std::string_view text) {
  // Needs its own test of three characters: the loop below compares two, and "10" matches none of
  // its prefixes.
  if (text.substr(0, 3) == "10.") return 10;
  for (int t = 1; t <= 9; ++t) {
    const char prefix[] = {static_cast<char>('0' + t), '.'};
    // The text is taken as it stands: " 1." with a leading blank gives 0.
    if (text.substr(0, 2) == std::string_view(prefix, 2)) return t;
  }
  return 0;
}

const AnalysisTypeLayout& AnalysisTypeLayoutOf(int type) {
  static const char* const kPlot = "Plot Filename(*.plt):";
  // The values are positional, in the field order of AnalysisTypeLayout, and the rows follow the
  // type numbers.
  static const AnalysisTypeLayout layouts[10] = {
      {nullptr, nullptr, nullptr, false, true, true, "Save Plot File", kPlot, true, false, true},
      {"Day of year:", nullptr, nullptr, true, true, true, "Save Plot File", kPlot, true, false, false},
      {"  First     Day:", "  Last        Day:", nullptr, true, false, false, "Save CSV File", "CVS Filename (*.csv):",
       false, false, false},
      {"First Week:", nullptr, "Number of combined weeks (1-52)", true, true, true, "Save Plot File", kPlot, true,
       false, false},
      {"First Week:", "Last Week:", "Number of combined weeks (1-13)", true, false, false, "Save CSV File",
       "CVS Filename(*.csv):", false, false, false},
      {"First Week:", "Last Week:", "Number of combined weeks (2-13)", true, false, false, "Save CSV File:",
       "CVS Filename(*.csv)", false, false, false},
      {"First Week:", "Last Week:", "Number of combined weeks (1-13)", true, false, false, "Save CSV File:",
       "CVS Filename(*.csv)", false, false, false},
      {"First Week:", nullptr, "Number of combined weeks (1-52)", true, true, true, "Save Plot File:", kPlot, false,
       true, false},
      {"First Week=", "X Days (2-91)=", "N weeks   (2-52) = ", true, true, true, "Save Plot File", kPlot, false, true,
       false},
      {nullptr, nullptr, nullptr, false, false, true, "Save Plot File", kPlot, false, false, false},
  };
  // Type 8 reads layouts[7]. The type must be 1 to 10; the 0 of an unrecognised text has no row.
  return layouts[type - 1];
}

}  // namespace tolv10
