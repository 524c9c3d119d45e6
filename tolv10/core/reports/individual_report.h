#pragma once
// The individual exposure report of a single-individual run (IndRec.tmp): it replays the
// trace that the run wrote (PidTemp.txt, its records in tolv10/core/trace) record by
// record, in the order its writers (the run driver, the residential model and the usage
// decision) put them in, and turns it into the readable report: identity and run
// settings, every food and drinking-water record of every day with its exposure, the day
// and period totals, and the list of the run's AGX files, and for every AGX file, day and
// route the usage decision, the application schedule, the exposure calculation of every
// active application, the day totals, the file summaries and the all-files summary.
//
// Any disagreement between the trace and what the reader expects at that point (a keyword,
// a code, a running number, a listed value), an early end of the trace and a text where a
// number is due all stop the report with the file match message.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ui.h"

namespace tolv10 {

struct TolvState;

inline constexpr const char* kIndividualReportFileName = "IndRec.tmp";
inline constexpr const char* kIndividualRecordsTitle = "Individual records";
inline constexpr const char* kIndividualFileMatchError =
    "File match error reading individual records. Please report to Halvern Software with run parameters and files "
    "that got you here.";

// What the report reads besides the trace.
struct IndividualReportInputs {
  std::string DatabaseSuffix = "-VEZE";
  std::string g_SurveyName;
  std::string DefaultWaterFoodCode = "8602000000";
  float DietaryPotency = 1;
  int AdjustForBodyWeight = 0;
  // By food index of the run: the food code text and the food-form code.  A water food whose
  // code reads as 0 gets DefaultWaterFoodCode here.
  std::vector<std::string> FoodCodeList;
  std::vector<int> FoodFormList;
  // Line 2 of the report: "mm-dd-yyyy/hh:mm:ss".
  std::string DateTime;
};

// The fields that the report reads back from the trace.
struct IndividualTraceFields {
  std::string IncludeDietary, IncludeResidential, DietaryResidueFile, AgmFile;
  std::string PrzmExamsFile, PrzmExamsValuesFile;
  int IncludePrzmExams = 0;
  float BodyWeightKg = 0, HeightCm = 0;
  int g_NAGXFiles = 0;
  int AdultApplicator = 0;  // of the last TREAT block
};

struct IndividualReportResult {
  bool FileMatch = false;           // the report stopped at a file match error
  std::string Report;               // the report text as far as it was written
  IndividualTraceFields fields;
};

// The inputs of the report of the run just made, from the program's state (the time of day
// from the clock).
IndividualReportInputs IndividualReportInputsOf(const TolvState& state);

// The report of a trace held in memory.
IndividualReportResult BuildIndividualReport(std::string_view trace, IndividualReportInputs& in);

// Reads folder/PidTemp.txt and writes folder/IndRec.tmp.  status is set to 1 on a file match
// error (after its message) or when a file cannot be read or written, and left alone otherwise.
void WriteIndividualExposureReport(int& status, const std::string& folder, IndividualReportInputs& in,
                                   plat::Ui& ui, IndividualTraceFields* readBack = nullptr);

}  // namespace tolv10
