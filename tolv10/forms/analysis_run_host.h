#pragma once
// The analysis run as the windows see it: the progress form over the analysis form, the
// cancel flag of its Cancel button, the analysis form with its population-size button and
// its report viewer.  RunAnalysisInWindows runs RunAggregateAnalysis with the driver's
// steps and this host; it is what TolvApp::runAggregateAnalysis does in the program.
namespace tolv10 {

class TolvApp;

void RunAnalysisInWindows(TolvApp& app, long long& participantId, int& targetIteration, int& populationSizeOnly,
                          int& status);

}  // namespace tolv10
