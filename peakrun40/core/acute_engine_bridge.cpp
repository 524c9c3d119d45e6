#include "peakrun40/core/acute_engine_bridge.h"

#include "peakrun40/core/acute_startup.h"

namespace peakrun40 {

void FillEngineState(const AcuteSetupState& s, const EngineControls& controls, AcuteRunState& run) {
  run.DatabaseType = s.DatabaseType;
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
  run.PopulationNames.resize(static_cast<size_t>(s.StandardPopulationCount) + 8);
  run.FirstPadPopulation = s.FirstPadPopulation;
  run.PopulationPAD = s.PADValues;
  run.PopulationPAD.resize(static_cast<size_t>(s.StandardPopulationCount) + 8, 0.0f);

  run.CurrentFolder = s.ProgramFolder;
  run.ResidueFolder = s.WorkingFolder;
  run.ProgramVersionText = BuildEngineVersionText();

  run.RunKind = s.DwlocMode;
  run.AnalysisRunning = s.AnalysisRunning;
  run.ResidueFileName = s.BatchMode != 0 ? s.Batch.BatchFileName : s.g_ResFl;
  run.BatchResidueFiles = s.Batch.BatchResidueFiles;
  run.CommodityNames = s.Res.CommodityNameByIndex;

  run.TwoDayAverage = s.TwoDayAverage;
  run.HoldResidues = s.HoldResidueConstant;
  run.UseReversal = s.ResidueReversal;
  run.ReversalHalfLife = s.ResidueReversal != 0 ? s.ReversalHalfLife : 1.0f;
  run.CecCumulative = s.CumulativeCec;
  run.QaDwlocChecked = controls.chkQA ? 1 : 0;
  run.MersenneTwisterSelected = controls.optMT ? 1 : 0;
  run.SaveCecChecked = controls.chkSaveCEC ? 1 : 0;

  run.ShowUsers = s.SpecUsers;
  run.ShowPerCapita = s.SpecPerCapita;
  run.HeaderEveryPopulation = s.SpecHeaderAll;
  run.SpecMinPerc = s.SpecMinPerc;
  run.SpecSumPerc = s.SpecSumPerc;

  run.CancelRequested = 0;
  run.RepeatCecVisible = 0;
}

bool TakeEngineResults(AcuteRunState& run, AcuteSetupState& s) {
  s.MonteCarloRunFlag = run.Settings.MonteCarlo;
  const bool show = run.RepeatCecVisible != 0;
  if (show) s.RedoCecAvailable = 1;
  run.RepeatCecVisible = 0;
  return show;
}

}  // namespace peakrun40
