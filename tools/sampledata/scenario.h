#pragma once
// The sample treatment scenario of the aggregate line: one *.AGX file written through the
// suite's AGX writer into the scenario working folder, beside the sample subset libraries,
// which it names by bare name.  It holds both schedule models, a weekend split, a residue
// scenario of each type, two routes and hand-to-mouth entries on the dermal route; its
// indices are records of the sample subsets.
#include <string>
#include <vector>

#include "common/core/agx/scenario.h"

namespace sampledata {

inline constexpr const char* kSampleScenarioName = "sample.agx";
// The date and time line the generator writes (the file is the same on every run).
inline constexpr const char* kSampleScenarioStamp = "06-11-2024/09:30:00";

agx::AgxScenario sampleScenario(const std::string& contactSubset, const std::string& residueSubset);
// The file's bytes.
std::string sampleScenarioFile(const std::string& contactSubset, const std::string& residueSubset);
// What earlier generators wrote in its place (a suite folder holding one of them unchanged
// gets the current file).
std::vector<std::string> earlierSampleScenarioFiles(const std::string& contactSubset,
                                                    const std::string& residueSubset);

}  // namespace sampledata
