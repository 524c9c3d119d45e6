#pragma once
// The analysis types of the analysis form and what each shows of the form: the period
// boxes with their captions, the calendar, the CEC box, the single-individual button, the
// plot or CSV file captions, the data dump, the maximum-exposure file and its program,
// and the season frame.  Also the form's fixed lists and names.
#include <array>
#include <string_view>

namespace tolv10 {

inline constexpr std::array<const char*, 10> kAnalysisTypeTexts = {
    "1. Single Day Exposure (Random Days)",
    "2. Single Day Exposure (Day Specific)",
    "3. Single Day Exposure (Sequential Series)",
    "4. N-Week Avg Exposure (Week Specific)",
    "5. N-Week Avg Exposure (Sequential Series)",
    "6. N-Week Avg Exposure (Sliding by week)",
    "7. N-Week Avg Exposure (Sliding by day)",
    "8. Maximum 1-Day Exposure in N Weeks",
    "9. Maximum X-Day Exposure in N Weeks",
    "10. Max Day and Avg Daily Expos by Quarter",
};

// The type of a list text: "10." gives 10, otherwise "1." to "9." give 1 to 9 (tested in
// that order); 0 when the text starts with none of them.
int AnalysisTypeOfText(std::string_view text);

struct AnalysisTypeLayout {
  // Captions of the period rows; nullptr hides the label and its box.
  const char* week1;
  const char* week2;
  const char* slide;
  bool calendar;          // cmdCalendar shown
  bool cec;               // chkCEC shown (else unchecked and hidden)
  bool singleIndividual;  // cmdSingleInd enabled
  const char* savePlot;   // chkSavePlot caption
  const char* plotFileName;  // lblPlotFN caption
  bool dataDump;          // chkDataDump enabled (else unchecked)
  bool maxFile;           // chkMaxFile shown and cmdZenithcalc enabled
  bool seasonFollowsNonDietary;  // fraSeason shown while chkNonDietary is checked (else the note frame)
};
// Types 1..10.
const AnalysisTypeLayout& AnalysisTypeLayoutOf(int type);

// The maximum-exposure scales of the three scale lists, in list order.
inline constexpr std::array<const char*, 12> kMaxExposureScales = {
    "0.0000001", "0.000001", "0.00001", "0.0001", "0.001", "0.01", "0.1", "1.0", "10", "100", "1000", "10000"};

// Names by population code 1..9 (entry 0 unused) and by census division 1..9.
inline constexpr std::array<const char*, 10> kAgeGroupNames = {
    "",       "Infants (<1 yr)", "Children 1-2",    "Children 3-5", "Children 6-12", "Teens 13-19 ",
    "Adults (20-49)", "Other",   "Females (13-49)", "Adults (50+)"};
inline constexpr std::array<const char*, 10> kRegionNames = {
    "", "New Eng", "Mid Atl", "EN Cent", "WN Cent", "South Atl", "ES Cent", "WS Cent", "Mountain", "Pacific"};

}  // namespace tolv10
