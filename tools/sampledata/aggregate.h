#pragma once
// The aggregate program's shipped files, built from the same survey and reference tables
// as the dietary files: its support file, the survey as intake data sets with measured
// heights, the participant and household look-up files, and its set-up file.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sampledata/model.h"
#include "tools/sampledata/sampledata.h"

namespace sampledata {

struct NamedFile {
  std::string name;
  std::string bytes;
  bool inIntakeFolder = false;   // else in the output folder itself
};

struct AggregateData {
  std::vector<NamedFile> files;
  AggregateSummary summary;      // folders left empty
};

// intakeSets: 3 or 4.  The survey must be of database type 2 (one participant per header).
AggregateData buildAggregateData(const Reference& ref, const Survey& survey, int intakeSets, uint32_t seed);

// A PRZM-EXAMS daily water residue series, "MM/DD/YYYY, amount" a day from 1/1/2000 to
// 12/31/2001 (29 February 2000 included), amounts from the seed.
std::string waterSeriesText(uint32_t seed);

// setuptolv.txt naming the two folders (absolute, ending with "/").
std::string aggregateSetupFile(const std::string& workFolder, const std::string& intakeFolder);

}  // namespace sampledata
