// The report writers as the engine's report steps.
#include "peakrun40/core/report_writers.h"

namespace peakrun40 {
namespace {

class AcuteReportWriter : public AcuteReportSteps {
 public:
  StepStatus WritePopulationReports(AcuteEngineRun& run, int mode) override {
    return WriteAcutePopulationReports(run, mode);
  }
  StepStatus WriteAcutePlotFile(AcuteEngineRun& run) override { return WriteAcutePlotFileStep(run); }
};

}  // namespace

std::unique_ptr<AcuteReportSteps> MakeAcuteReportSteps() { return std::make_unique<AcuteReportWriter>(); }

}  // namespace peakrun40
