/*
 * Sizes and clears the tables of the run state and derives the chemical and CEC facts from them.
 * Tables are used from index 1, so each gets one slot more than its highest index.
 * CecFactsOfResidueFile copies what a CEC report needs out of the open residue file and its RDF
 * statistics, so the copy survives later changes to s.
 */
#include "peakrun40/core/acute_run_state.h"

#include <algorithm>

#include "platform/core/paths.h"

namespace peakrun40 {

void RdfStatistics::reset(int highest) {
  // A highest of 3 gives 4 slots, 0 to 3; a negative one still gives slot 0.
  const size_t n = static_cast<size_t>(std::max(highest, 0)) + 1;
  RdfZeroCount.assign(n, 0);
  RdfNoFreqCount.assign(n, 0);
  RdfLodCount.assign(n, 0);
  RdfLodResidue.assign(n, 0);
  RdfPairCount.assign(n, 0);
  RdfValueCount.assign(n, 0);
  RdfValueLodCount.assign(n, 0);
  RdfTotalCount.assign(n, 0);
  RdfStartRecord.assign(n, 0);
  RdfFirstValue.assign(n, 0);
  RdfFirstValueRecord.assign(n, 0);
  RdfHeaderLineCount.assign(n, 0);
  RdfChemicalCount.assign(n, 0);
  RdfChemicalNames.assign(n, {});
  CumulativeChemicalCount = 0;
  CumulativeChemicalNames = {};
  RdfChemicalPosition.assign(n, {});
  RdfHasChemical.assign(n, {});
}

void DistributionList::reset() {
  const size_t n = kMaxRdlIndex + 1;
  RdlCount = 0;
  HighestIndex = 0;
  RdlType.assign(n, 0);
  RdlParam.assign(n, {0, 0, 0, 0});
  RdlRdfFile.assign(n, "");
  RdlComment.assign(n, "");
}

// Blanks the rows in place: the tables keep their size, and RdlCount and HighestIndex are left to
// the caller. With highest 3, rows 4 and up are cleared.
void DistributionList::clearAbove(int highest) {
  for (size_t j = static_cast<size_t>(std::max(highest, 0)) + 1; j < RdlType.size(); ++j) {
    RdlType[j] = 0;
    RdlParam[j] = {0, 0, 0, 0};
    RdlRdfFile[j].clear();
    RdlComment[j].clear();
  }
}

void BatchState::clear() { *this = BatchState(); }

std::string AcuteRunState::programFile(const std::string& name) const {
  return plat::withSeparator(ProgramFolder) + name;
}

void SizePopulationTables(AcuteRunState& s) {
  // With 30 standard populations this gives 38 slots, 0 to 37, the six custom ones at 31 to 36.
  // Names already present survive the resize, while every PAD goes back to 0.
  const size_t n = static_cast<size_t>(std::max<int>(s.StandardPopulationCount, 0)) + 8;
  s.StandardPopulationNames.resize(n);
  s.PADValues.assign(n, 0.0f);
}

int RunChemicalCount(const AcuteRunState& s) {
  if (s.RdfsRead == 0 || s.CumulativeRdfs == 0) return 0;
  return std::clamp<int>(s.Rdf.CumulativeChemicalCount, 0, kMaxRdfChemicals);
}

// Name 0 can be asked for too, but only in a cumulative run.
std::string RunChemicalName(const AcuteRunState& s, int k) {
  return s.RdfsRead != 0 && s.CumulativeRdfs != 0 && k >= 0 && k <= RunChemicalCount(s)
             ? s.Rdf.CumulativeChemicalNames[static_cast<size_t>(k)]
             : std::string();
}

CecRunFacts CecFactsOfResidueFile(const AcuteRunState& s, const std::vector<std::string>& comLabel) {
  CecRunFacts f;
  f.ComLabel = comLabel;
  f.CommodityNames = s.Res.CommodityNameByIndex;
  const int chemicals = RunChemicalCount(s);
  if (chemicals > 0) {
    // Slot 0 is copied as well because chemicalCount() subtracts one from the size: 2 chemicals
    // give 3 names.
    f.ChemicalNames.reserve(static_cast<size_t>(chemicals) + 1);
    for (int k = 0; k <= chemicals; ++k) f.ChemicalNames.push_back(RunChemicalName(s, k));
  }
  const DistributionList& list = s.Res.List;
  const int rows = static_cast<int>(std::min(list.RdlType.size(), list.RdlRdfFile.size()));
  // The loop stops at the shorter of the two tables, even if HighestIndex is larger.
  for (int r = 1; r <= list.HighestIndex && r < rows; ++r) {
    if (list.RdlType[r] == 0 || list.RdlRdfFile[r].empty()) continue;
    CecRunFacts::RdfRow row;
    row.index = static_cast<int16_t>(r);
    row.file = list.RdlRdfFile[r];
    const size_t i = static_cast<size_t>(r);
    // Without RDF statistics the row is still listed, with its counts and chemical positions at 0.
    if (s.RdfsRead != 0) {
      const RdfStatistics& rdf = s.Rdf;
      if (i < rdf.RdfHeaderLineCount.size()) row.headerLines = rdf.RdfHeaderLineCount[i];
      if (i < rdf.RdfValueCount.size()) row.valueCount = rdf.RdfValueCount[i];
      if (i < rdf.RdfChemicalPosition.size()) row.chemicalPosition = rdf.RdfChemicalPosition[i];
    }
    f.RdfRows.push_back(row);
  }
  return f;
}

}  // namespace peakrun40
