/*
 * Builds the readable report of one run and puts it on disk. WriteIndividualExposureReport loads
 * the trace text and hands it to BuildIndividualReport, which runs a Replay over it; the Replay
 * fills the report text and the read-back fields as it goes. A mismatch is thrown from wherever
 * the reading stands and becomes a flag here, so the text written up to then is still saved before
 * the message appears.
 */
#include "tolv10/core/reports/individual_report.h"

#include "common/core/picture.h"
#include "platform/core/clock.h"
#include "platform/core/textio.h"
#include "tolv10/core/program_state.h"
#include "tolv10/core/reports/individual_report_replay.h"

namespace tolv10 {

namespace individual_report {

// identity() has to come first: it takes the opening records off the trace and fills the switches
// and the body weight that the later sections test and divide by.
void Replay::run() {
  identity();
  dietaryAndWater();
  if (f().IncludeResidential == "Y") {
    residentialFileList();
    residentialCalculations();
  }
  w_.endl();
}

std::string Replay::mgText(float v) const { return common::FormatAligned(v, kF7) + " mg/day"; }

// Needs the body weight that identity() reads; 3.5 mg/day at 70 kg gives 0.05.
std::string Replay::kgText(float v) const {
  return common::FormatAligned(v / r_.fields.BodyWeightKg, kF7) + " mg/kg-BodyWt/day";
}

}  // namespace individual_report

IndividualReportInputs IndividualReportInputsOf(const TolvState& state) {
  IndividualReportInputs in;
  in.DatabaseSuffix = state.support.g_ProductSuffix;
  in.g_SurveyName = state.support.g_SurveyName;
  in.DefaultWaterFoodCode = state.support.g_WaterRACCode;
  in.DietaryPotency = state.run.g_DietaryPotency;
  in.AdjustForBodyWeight = state.run.g_DivideByBodyWeight;
  in.FoodFormList = state.FoodFormList;
  in.FoodCodeList = state.FoodCodeList;
  in.DateTime = plat::dateText() + "/" + plat::timeText();
  return in;
}

// The inputs are changed on the way: the water section writes the default code into FoodCodeList.
IndividualReportResult BuildIndividualReport(std::string_view trace, IndividualReportInputs& in) {
  IndividualReportResult r;
  individual_report::Replay report(trace, in, r);
  try {
    report.run();
  } catch (const trace::Mismatch&) {
    r.FileMatch = true;
  }
  r.Report = report.text();
  return r;
}

void WriteIndividualExposureReport(int& status, const std::string& folder, IndividualReportInputs& in,
                                   plat::Ui& ui, IndividualTraceFields* readBack) {
  const std::string sep = folder.empty() || folder.back() == '/' ? "" : "/";
  plat::ItemReader file;
  if (!file.open(folder + sep + trace::kIndividualTraceFile)) {
    ui.msg("The run's trace file " + std::string(trace::kIndividualTraceFile) + " cannot be read.",
           kIndividualRecordsTitle, plat::Buttons::OK, plat::Icon::Critical);
    status = 1;
    return;
  }
  IndividualReportResult r = BuildIndividualReport(file.text(), in);
  // Copied ahead of the failure checks, so the caller gets the fields after a mismatch too; those
  // not reached keep their defaults.
  if (readBack) *readBack = r.fields;
  plat::PrintWriter out;
  out.text(r.Report);
  // The report stays on disk, incomplete after a failure.
  const bool saved = out.saveTo(folder + sep + kIndividualReportFileName);
  // Tested before saved, so when both went wrong only the mismatch message is shown.
  if (r.FileMatch) {
    ui.msg(kIndividualFileMatchError, kIndividualRecordsTitle, plat::Buttons::OK, plat::Icon::Critical);
    status = 1;
    return;
  }
  if (!saved) {
    ui.msg(plat::withWriteFailure("The individual exposure report " + std::string(kIndividualReportFileName) +
                                  " cannot be written."),
           kIndividualRecordsTitle, plat::Buttons::OK, plat::Icon::Critical);
    status = 1;
    return;
  }
}

}  // namespace tolv10
