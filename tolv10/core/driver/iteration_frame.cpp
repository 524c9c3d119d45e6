/*
 * Connects the run's settings and set-up tables to the iteration step and carries each participant
 * of the sweep through it. Preparation fills the shared iteration frame, mostly with pointers to
 * tables that stay where they are, and adds the residential model only when the run has route rows
 * for it. For each participant the survey days are loaded first, because the simulation reads them
 * from a table held by the runner. The pass's values are then copied into the frame, the
 * iterations run, and the values they may change are copied back.
 */
#include "tolv10/core/driver/iteration_frame.h"

#include <algorithm>

namespace tolv10 {

// The frame keeps addresses of set-up tables, of run.state and of the runner's own members (home,
// model_, quarters_). Both arguments must therefore outlive the iterations, and the runner must
// stay at the same address once prepared.
void IterationRunner::prepare(DriverRun& run, DriverSetup& setup, const std::string& lookupBytes,
                              const DietaryMatchingFile* matching) {
  const RunSettings& s = run.settings();
  IterationRun& it = iterations;
  // Starting from a fresh frame drops pointers and counts left by an earlier run, including the
  // residential ones, which are set again only at the very end.
  it = IterationRun{};
  counts = RunCounts{};
  it.g_NIterations = run.values.NIterations;
  it.g_AnalysisType = s.g_AnalysisType;
  it.g_LastPeriod = s.g_LastPeriod;
  it.g_DataDumpFlag = s.g_DataDumpFlag;
  it.sources = SourcesOf(s, s.g_NPEYears);
  it.TimekeepingInUse = setup.TimekeepingInUse != 0;
  it.timekeeper = &setup.timekeeper;
  it.RegionFlags = s.g_Regions;
  it.RegionCumulativeShare = run.values.regions.RegionCumulativeShare;
  it.SeasonFlags = s.g_Seasons;
  it.ParticipantId = run.single.ParticipantId;
  it.TargetIteration = run.single.TargetIteration;
  it.seeding.g_Seed = run.values.Seed;
  it.seeding.ClockSeed = run.values.ClockSeed;
  it.g_ResidueFile = s.g_ResidueFile;
  it.g_Pe1File = s.g_PE1File;
  it.g_Pe2File = s.g_PE2File;
  it.g_AgmFile = s.g_AgmFile;

  quarters_ = MakeQuarterCalendar();
  DietaryRun& d = it.dietary;
  d.forms = &setup.dietaryForms;
  d.rdl = &run.state.rdl;
  rowShapes_ = RowShapesOf(run.state.rdl);
  d.RowShapes = rowShapes_;
  d.rdf = &setup.rdfValues;
  d.WaterValues = setup.WaterValues;
  d.g_FirstWaterYear = setup.FirstWaterYear;
  d.QuarterOfDay = &quarters_.QuarterOfDay;
  // Matching needs both the run's flag and a file in memory. The frame's flag is derived from the
  // resulting pointer, so loadDays, which tests the flag, and simulateRange, which tests the
  // pointer, cannot disagree.
  matching_ = run.values.DmfInUse != 0 ? matching : nullptr;
  d.DmfInUse = matching_ != nullptr;
  d.g_DmfFile = s.g_DmfFile;
  d.g_ResidueFile = s.g_ResidueFile;
  d.g_PE2File = s.g_PE2File;
  byNumber_.clear();
  if (d.DmfInUse) byNumber_ = ParticipantsByLookup(run.survey, lookupBytes);
  d.Participants = byNumber_;

  // The residential step: the files of the AGM list with their route rows.
  const RunInputs& in = run.state.inputs;
  // Route rows are numbered from 1 and entry 0 is not a row: a table of 5 entries gives 4 rows.
  // The empty case is tested apart because an unsigned size of 0 minus 1 would wrap.
  const int rows = run.pass.routeRows.empty() ? 0 : static_cast<int>(run.pass.routeRows.size()) - 1;
  if (!it.sources.IncludeNonDietary || rows == 0) return;
  // One entry more than there are rows, so that a row number indexes the table directly.
  links_.assign(static_cast<std::size_t>(rows) + 1, RowLink{});
  home = ResidentialRun{};
  home.RowPotency.assign(static_cast<std::size_t>(rows) + 1, {0, 0, 0, 0});
  for (int r = 1; r <= rows; ++r) {
    const RouteRow& row = run.pass.routeRows[static_cast<std::size_t>(r)];
    links_[static_cast<std::size_t>(r)].LinkCode = row.g_RowLinkCode;
    links_[static_cast<std::size_t>(r)].LinkPercent = row.g_RowLinkPercent;
    home.RowPotency[static_cast<std::size_t>(r)] = row.g_RowPotency;
  }
  distinctGroupCodes_ = ClassifyLinkCodes(links_);
  // A negative file count is taken as 0, which leaves only the unused entry 0 and skips the loop.
  const int files = std::max(in.g_NAGXFiles, 0);
  home.files.assign(static_cast<std::size_t>(files) + 1, ResidentialFile{});
  const AgmList& agm = run.state.agmList;
  for (int t = 1; t <= files; ++t) {
    ResidentialFile& f = home.files[static_cast<std::size_t>(t)];
    if (static_cast<std::size_t>(t) < in.RouteRowIndex.size()) f.RouteRow = in.RouteRowIndex[static_cast<std::size_t>(t)];
    // A row number outside 0 to rows becomes 0, meaning no row. With 4 rows, an entry of 7 turns
    // into 0. The lookups by firstRow below rely on this to stay inside routeRows.
    for (int& r : f.RouteRow)
      if (r < 0 || r > rows) r = 0;
    if (t <= agm.Count) {
      f.ListName = agm.Rows[static_cast<std::size_t>(t)].ListedName;
      f.AgmPotency = agm.Rows[static_cast<std::size_t>(t)].Potency;
    }
    // The first non-zero of slots 1, 2 and 3 supplies the file's path and names: slots 0, 3, 5
    // give row 3. If all three are 0, those texts keep their defaults.
    const int firstRow = f.RouteRow[1] ? f.RouteRow[1] : f.RouteRow[2] ? f.RouteRow[2] : f.RouteRow[3];
    if (firstRow > 0) {
      f.AgxPath = run.pass.routeRows[static_cast<std::size_t>(firstRow)].g_AgxFiles;
      // The scenario texts may hold fewer rows than the route table, so their size is checked
      // separately.
      if (static_cast<std::size_t>(firstRow) < setup.scenarios.texts.size()) {
        f.ChemicalName = setup.scenarios.texts[static_cast<std::size_t>(firstRow)].ChemicalName;
        f.TreatmentName = setup.scenarios.texts[static_cast<std::size_t>(firstRow)].TreatmentName;
      }
    }
    const auto at = static_cast<std::size_t>(t);
    if (at < setup.SharedResidueLibrary.size()) f.SharedResidueLibrary = static_cast<int16_t>(setup.SharedResidueLibrary[at]);
    if (at < setup.SharedContactLibrary.size()) f.SharedContactLibrary = static_cast<int16_t>(setup.SharedContactLibrary[at]);
  }
  home.g_NRouteRows = rows;
  model_ = AppexposRun{};
  model_.eval.libraries = &setup.libraries;
  libraryShapes_ = PrepareLibraryShapes(setup.libraries, &setup.scenarios);
  model_.eval.shapes = &libraryShapes_;
  model_.eval.scenarios = &setup.scenarios;
  decay_.prepare(setup.scenarios);
  model_.decay = &decay_;
  model_.eval.residueFiles = &setup.edfValues;
  model_.eval.contactFiles = &setup.cdfValues;
  model_.links = links_;
  // The weekdays of the year do not depend on the timekeeper file, which a run reads only
  // when it keeps time.
  if (setup.TimekeepingInUse != 0) {
    model_.days = &setup.timekeeper;
  } else {
    dayTable_ = TimekeeperTables{};
    BuildDayIsWeekday(dayTable_);
    model_.days = &dayTable_;
  }
  home.model = &model_;
  constants_ = ConstantTablesOf(in.libraries);
  home.constants = &constants_;
  home.constantFiles = &setup.constantValues;
  home.QuarterOfDay = &quarters_.QuarterOfDay;
  home.AnalysisType = s.g_AnalysisType;
  // The work tables are sized from home, so this comes after its files, model and constants are in
  // place.
  homeWork.prepare(home, distinctGroupCodes_, 1);
  it.residential = &home;
  it.residentialWork = &homeWork;
}

// A snapshot with only the swept participant is enough here, since the overload reads nothing else
// from it.
int IterationRunner::loadDays(DriverRun& run, const SweptParticipant& p) {
  ParticipantSnapshot who;
  who.swept = p;
  return loadDays(run.survey, who, run.ui);
}

// Returns 0 without loading anything when a matching file is in use, the participant has no survey
// record or the run has no dietary forms. A bad food form shows a message and returns 1.
int IterationRunner::loadDays(const IntakeSurvey& survey, const ParticipantSnapshot& who, plat::Ui& ui) {
  const SweptParticipant& p = who.swept;
  if (iterations.dietary.DmfInUse || !p.record || !iterations.dietary.forms) return 0;
  const SurveyDayFault f =
      LoadParticipantDays(days_, survey.IntakeOf(*p.record), *iterations.dietary.forms, iterations.sources.NWaterYears);
  if (!f.bad) return 0;
  ui.msg(FoodFormFaultText(p.SequentialNumber, f.FoodForm, iterations.dietary.forms->g_NRACFF), "", plat::Buttons::OK,
         plat::Icon::Exclamation);
  return 1;
}

ParticipantSnapshot SnapshotOf(const DriverRun& run, const SweptParticipant& p) {
  const SweepState& w = run.sweep;
  ParticipantSnapshot s;
  s.swept = p;
  // Set numbers count from 1. A number below 1 or past the table leaves the file pointer null;
  // otherwise it points into run.survey, which must then stay unchanged while the snapshot is
  // used.
  if (p.record && p.record->Set >= 1 && static_cast<std::size_t>(p.record->Set) < run.survey.Sets.size())
    s.IntakeFile = &run.survey.Sets[static_cast<std::size_t>(p.record->Set)].Path;
  s.TimekeeperAgeGroup = w.TimekeeperAgeGroup;
  s.StatisticalWeight = w.StatisticalWeight;
  s.body = w.body;
  s.IsApplicatorAge = w.IsApplicatorAge;
  s.PopulationCode = w.PopulationCode;
  s.ParticipantAttributes = w.ParticipantAttributes;
  return s;
}

// Copies the run's and passes' values into a PassView, runs the whole pass and copies back the
// three values that iterations can change, even when the status is 1.
int IterationRunner::simulate(DriverRun& run, DriverPasses& passes, const SweptParticipant& p, IterationSteps& steps,
                              plat::PrintWriter* trace) {
  const RunSettings& s = run.settings();
  PassView pass;
  pass.NIterations = run.values.NIterations;  // the calibration pass runs fewer
  pass.Seed = run.values.Seed;
  pass.ClockSeed = run.values.ClockSeed;
  pass.CecPass = run.values.CecPass;
  pass.CecRecords = passes.CecFileOpen;
  pass.PeriodFirstDay = passes.PeriodFirstDay;
  pass.DaysInPeriod = passes.DaysInPeriod;
  pass.results = &passes.results;
  IterationGenerator g(run.state.builtinRng, run.state.mt, s.g_RngType);
  // First 1 with last 0 asks for every iteration of the pass.
  const int status = simulateRange(pass, SnapshotOf(run, p), 1, 0, steps, g, run.ui, trace);
  passes.PeriodFirstDay = pass.PeriodFirstDay;
  run.values.NIterations = pass.NIterations;
  run.values.Seed = pass.Seed;
  return status;
}

// Works through the runner's shared members (iterations, period, state, days_, entries_), so two
// calls on one runner must not overlap.
int IterationRunner::simulateRange(PassView& pass, const ParticipantSnapshot& p, int first, int last,
                                   IterationSteps& steps, IterationGenerator& g, plat::Ui& ui,
                                   plat::PrintWriter* trace) {
  iterations.g_NIterations = pass.NIterations;
  iterations.seeding.g_Seed = pass.Seed;
  iterations.seeding.ClockSeed = pass.ClockSeed;
  iterations.seeding.CecPass = pass.CecPass;
  home.CecRecords = pass.CecRecords;
  period.PeriodFirstDay = pass.PeriodFirstDay;
  period.DaysInPeriod = pass.DaysInPeriod;
  period.results = pass.results;
  IterationParticipant who;
  who.PID = p.swept.SequentialNumber;
  who.SurveyId = p.swept.record ? p.swept.record->HeaderId : 0;
  who.IntakeFile = p.IntakeFile;
  who.TimekeeperGroup = p.TimekeeperAgeGroup;
  who.StatisticalWeight = p.StatisticalWeight;
  who.BodyWeight = p.body.BodyWeightKg;
  who.Height = p.body.HeightCm;
  who.PotentialApplicator = p.IsApplicatorAge != 0;
  who.PopulationCode = static_cast<int16_t>(p.PopulationCode);
  who.ParticipantAttributes = p.ParticipantAttributes;
  // Points at the table loadDays fills, so that call has to come first for the same participant.
  who.OwnDays = &days_;
  who.FirstIteration = first;
  who.LastIteration = last;
  if (matching_) {
    matching_->entriesOf(p.swept.SequentialNumber, entries_);
    who.MatchingEntries = entries_;
  }
  // The generator's counters may already include earlier work, so only the difference is added to
  // the run's counts: 100 draws before and 130 after add 30.
  const RunCounts before = g.counts();
  const int status = SimulateParticipant(iterations, period, who, state, g, steps, ui, trace);
  RunCounts done = g.counts();
  done.draws -= before.draws;
  for (std::size_t k = 0; k < done.quantiles.size(); ++k) done.quantiles[k] -= before.quantiles[k];
  // A single individual counts as one iteration. Otherwise the range is inclusive: 201 to 400
  // gives 200, and 1 with last 0 in a pass of 1000 gives 1000.
  done.iterations = iterations.ParticipantId != 0 ? 1 : (last > 0 ? last : iterations.g_NIterations) - first + 1;
  counts.add(done);
  pass.PeriodFirstDay = period.PeriodFirstDay;
  // What the iterations change for the rest of the run (a single individual's target
  // iteration, seed 1 of a critical-exposure run seeded from the clock) goes back to the
  // run's working values through the pass.
  pass.NIterations = iterations.g_NIterations;
  pass.Seed = iterations.seeding.g_Seed;
  return status;
}

}  // namespace tolv10
