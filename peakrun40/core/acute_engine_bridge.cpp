/*
 * Carries values between the window's setup state and the engine's run state. Before a full run
 * FillEngineState copies the setup, the control values and the report specification, and calls
 * FillResidueFileState for the residue file. A redo refreshes only the specification and the
 * cancel flag, so the rest of the last run must still be in the same AcuteRunState. After a full
 * run TakeEngineResults moves the outcome back and uses up the flag that offers the redo.
 */
#include "peakrun40/core/acute_engine_bridge.h"

#include <algorithm>

#include "peakrun40/core/acute_startup.h"

namespace peakrun40 {
namespace {

void FillReportSpecification(const AcuteSetupState& s, AcuteRunState& run) {
  run.ShowUsers = s.SpecUsers;
  run.ShowPerCapita = s.SpecPerCapita;
  run.HeaderEveryPopulation = s.SpecHeaderAll;
  run.SpecMinPerc = s.SpecMinPerc;
  run.SpecSumPerc = s.SpecSumPerc;
}

// Entry i of a table sized where its data entered (0 beyond it).
template <typename T>
T at(const std::vector<T>& v, int i) {
  // The sign is tested before the cast, since a negative index would turn into a huge size_t.
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[i] : T{};
}

}  // namespace

void FillEngineState(const AcuteSetupState& s, const EngineControls& controls, AcuteRunState& run) {
  run.ConsumptionDatabase = s.ConsumptionDatabase;
  run.RacFFVersion = s.RacFFVersion;
  run.SurveyName = s.SurveyName;
  run.SupportDataFiles.assign(s.SupportDataFile.begin(), s.SupportDataFile.end());
  run.FirstIntakeFile = s.SupportListFirst;
  run.LastIntakeFile = s.SupportListLast;
  run.DailyTotalFiles = s.SupportListA;
  run.EatingOccasionFiles = s.SupportListB;
  run.MaxCommodityIndex = s.MaxCommodityIndex;
  run.FoodFormCount = s.FoodFormCount;
  run.StandardPopulationCount = s.StandardPopulationCount;
  run.PopulationNames = s.StandardPopulationNames;
  // Entries are reached by population number, with room for custom populations behind the standard
  // ones: 30 standard populations give 38 entries, the last at index 37. PopulationPAD below gets
  // the same size.
  run.PopulationNames.resize(static_cast<size_t>(s.StandardPopulationCount) + 8);
  run.FirstPadPopulation = s.FirstPadPopulation;
  run.PopulationPAD = s.PADValues;
  run.PopulationPAD.resize(static_cast<size_t>(s.StandardPopulationCount) + 8, 0.0f);

  run.CurrentFolder = s.ProgramFolder;
  run.ResidueFolder = s.WorkingFolder;
  run.ProgramVersionText = BuildEngineVersionText();

  run.RunKind = s.DwlocMode;
  run.AnalysisRunning = s.AnalysisRunning;
  // In batch mode the engine gets the batch file's name here; the residue files it lists go in the
  // next line.
  run.ResidueFileName = s.BatchMode != 0 ? s.Batch.BatchFileName : s.g_ResFl;
  run.BatchResidueFiles = s.Batch.BatchResidueFiles;
  FillResidueFileState(s, run);

  run.TwoDayAverage = s.TwoDayAverage;
  run.HoldResidues = s.HoldResidueConstant;
  run.UseReversal = s.ResidueReversal;
  // Without reversal the half-life is set to 1, so a value left in the setup state does not reach
  // the engine.
  run.ReversalHalfLife = s.ResidueReversal != 0 ? s.ReversalHalfLife : 1.0f;
  run.CecCumulative = s.CumulativeCec;
  run.QaDwlocChecked = controls.chkQA ? 1 : 0;
  run.MersenneTwisterSelected = controls.optMT ? 1 : 0;
  run.SaveCecChecked = controls.chkSaveCEC ? 1 : 0;

  FillReportSpecification(s, run);

  run.CancelRequested = 0;
  // Cleared before the run, because TakeEngineResults reads it afterwards and a flag left from an
  // earlier run would offer a redo.
  run.RepeatCecVisible = 0;
}

void FillResidueFileState(const AcuteSetupState& s, AcuteRunState& run) {
  run.CommodityNames = s.Res.CommodityNameByIndex;
  const DistributionList& list = s.Res.List;
  ResidueDistributionList& rdl = run.Rdl;
  // The three tables can differ in length, so the highest index is cut to the shortest one: a
  // highest index of 12 with tables of 10 rows becomes 9. Empty tables give 0, and the loops below
  // do nothing.
  const int rows = static_cast<int>(std::min({list.RdlType.size(), list.RdlParam.size(), list.RdlRdfFile.size()}));
  const int highest = std::max(0, std::min<int>(list.HighestIndex, rows - 1));
  rdl.resize(static_cast<int16_t>(highest));
  rdl.RdlCount = list.RdlCount;
  for (int i = 1; i <= highest; ++i) {
    rdl.RdlType[i] = list.RdlType[i];
    // Columns 1 to 3 of the list move to places 0 to 2 of the engine's row.
    rdl.RdlParam[i] = {list.RdlParam[i][1], list.RdlParam[i][2], list.RdlParam[i][3]};
    rdl.RdlRdfFile[i] = list.RdlRdfFile[i];
  }
  // The statistics belong to this list only once its RDF files have been read.
  run.RunChemicalCount = 0;
  run.RunChemicalNames.assign(1, "");
  if (s.RdfsRead == 0) return;
  const RdfStatistics& r = s.Rdf;
  for (int i = 1; i <= highest; ++i) {
    rdl.RdfZeroCount[i] = at(r.RdfZeroCount, i);
    rdl.RdfLodCount[i] = at(r.RdfLodCount, i);
    rdl.RdfLodResidue[i] = at(r.RdfLodResidue, i);
    rdl.RdfStoredCount[i] = at(r.RdfValueCount, i);
    rdl.RdfNonZeroCount[i] = at(r.RdfValueLodCount, i);
    rdl.RdfTotalCount[i] = at(r.RdfTotalCount, i);
    rdl.RdfFirstRecord[i] = at(r.RdfStartRecord, i);
    rdl.RdfFirstValue[i] = at(r.RdfFirstValue, i);
    rdl.RdfFirstValueRecord[i] = at(r.RdfFirstValueRecord, i);
    // The wider count is held to the 32-bit range: 5000000000 lines would become 2147483647, not a
    // wrapped number.
    rdl.RdfHeaderLines[i] = static_cast<int32_t>(std::clamp<int64_t>(at(r.RdfHeaderLineCount, i), 0, INT32_MAX));
    rdl.RdfChemicalCount[i] = at(r.RdfChemicalCount, i);
    rdl.RdfChemicalMap[i] = at(r.RdfChemicalPosition, i);
  }
  if (s.CumulativeRdfs == 0) return;
  run.RunChemicalCount = std::clamp<int16_t>(r.CumulativeChemicalCount, 0, kMaxRdfChemicals);
  // Names are indexed from 1 with entry 0 kept, so 3 chemicals copy entries 0 to 3. The source
  // must hold at least one entry more than the count.
  run.RunChemicalNames.assign(r.CumulativeChemicalNames.begin(),
                              r.CumulativeChemicalNames.begin() + run.RunChemicalCount + 1);
}

void FillRedoState(const AcuteSetupState& s, AcuteRunState& run) {
  FillReportSpecification(s, run);
  run.CancelRequested = 0;
}

bool TakeEngineResults(AcuteRunState& run, AcuteSetupState& s) {
  s.MonteCarloRunFlag = run.Settings.MonteCarlo;
  const bool show = run.RepeatCecVisible != 0;
  s.RedoCecAvailable = show ? 1 : 0;
  // Reading the flag also clears it, so a second call without a new run returns false.
  run.RepeatCecVisible = 0;
  return show;
}

}  // namespace peakrun40
