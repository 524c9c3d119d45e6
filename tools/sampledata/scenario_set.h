#pragma once
// The residential scenario set: an AGM list of treatment scenario files with the link codes
// an aggregate run knows (none, "1" to "4", an exclusive letter group), the AGX files
// themselves (regular and seasonal schedules, self and professional application, weekend
// contact sets, hand-to-mouth transfer, residue scenarios of both types, all three routes),
// contact and residue libraries (subsets of the sample masters) and the distribution
// files their file records name.  Every file goes through the suite's own writer: the AGX
// writer, the library writer and the AGM editor's save, whose link checks the list passes.
//
// A library of its own (sampledata_scenarios): the AGM save belongs to the aggregate
// program's core, which the other users of the generator need not link.
#include <string>
#include <vector>

#include "tools/sampledata/sampledata.h"

namespace sampledata {

inline constexpr const char* kScenarioListName = "residential.agm";
inline constexpr const char* kScenarioContactLibrary = "rescont.scn";
inline constexpr const char* kScenarioResidueLibrary = "resresi.srs";
// The contact library of the files that claim time in and time out (a run over the whole
// list keeps time with the timekeeper calendar).
inline constexpr const char* kScenarioTimeContactLibrary = "restime.scn";
// The distribution files the libraries' file records name (the masters' names).
inline constexpr const char* kScenarioContactFile = "contact.cdf";
inline constexpr const char* kScenarioResidueFile = "residue.rdf";

struct ScenarioSetSummary {
  std::string folder;                  // absolute, ends with "/"
  std::string list;                    // the AGM file (name)
  std::vector<std::string> scenarios;  // AGX file names in list order
};

// Writes the set into the folder Options::scenarioSubfolder names below `folder` (the
// scenario working folder when it is empty), creating it.  A file already there is kept
// (a user's edits survive a second run).  False with a message in *error when a file
// cannot be written or the AGM save refuses the list.
bool writeScenarioSet(const Options& options, const std::string& folder, std::string* error,
                      ScenarioSetSummary* summary = nullptr);

}  // namespace sampledata
