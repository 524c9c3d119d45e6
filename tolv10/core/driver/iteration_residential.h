#pragma once
// The residential step of a participant-iteration (ComputeResidentialExposure): whether
// the participant applies treatments himself, the draws of the individual constants, then
// Appexpos for every scenario file of the run, every analysis day and every route the file
// has, each result weighted by the potency factor of the file's route and added to the
// iteration's exposure, the daily route series and the critical-exposure row tables.
//
// What Appexpos keeps between calls is held here and emptied exactly when the run's
// driver empties it: the mode, schedule, contact set, wrapped-dates flag and carry-over
// count for the run (with the reset of their call state at every iteration and pass); the
// residue scenarios and day-0 residues per file; the application-day lists on the first
// call of day 1 of a file whose link code is not numeric; the values the routes of a file
// share, at every day of a file that shares a library (by a new serial, not a clear).
//
// Draw order: the applicator draw (potential applicators only), the constants' draws in
// order, then the draws of Appexpos in loop order (file, day, route).
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "platform/core/ui.h"
#include "tolv10/core/driver/cec_output.h"
#include "tolv10/core/driver/daily_tables.h"
#include "tolv10/core/driver/exposure_sources.h"
#include "tolv10/core/readers/library_tables.h"
#include "tolv10/core/residential/appexpos.h"
#include "tolv10/core/residential/samplers.h"
#include "tolv10/core/trace/individual_trace.h"

namespace tolv10 {

// One scenario file of the AGM list.
struct ResidentialFile {
  std::string ListName;                 // as the AGM list names it (trace)
  std::string AgxPath;                  // the resolved path (messages)
  std::string ChemicalName, TreatmentName;
  std::array<float, 4> AgmPotency{};    // inhalation, dermal, oral of the AGM list (trace)
  std::array<int, 4> RouteRow{};        // RouteRowIndex(file, route 1..3); 0: no such route
  int16_t SharedResidueLibrary = 0, SharedContactLibrary = 0;
};

// The run's inputs of the step, filled once per run.
struct ResidentialRun {
  std::vector<ResidentialFile> files;               // 1..g_NAGXFiles ([0] unused)
  std::vector<std::array<float, 4>> RowPotency;     // g_RowPotency(route row, route 1..3)
  int g_NRouteRows = 0;
  AppexposRun* model = nullptr;                     // tables, value files, links (rows 1..n)
  const ConstantTables* constants = nullptr;        // the individual constants (may be empty)
  const DistributionSet* constantFiles = nullptr;
  int AnalysisType = 1;
  bool CecRecords = false;                          // this pass writes critical-exposure records
  bool DataDump = false;
  bool DivideByBodyWeight = false;
  const std::array<int, 366>* QuarterOfDay = nullptr;  // type 10

  int files_count() const { return files.empty() ? 0 : static_cast<int>(files.size()) - 1; }
  bool keepsDailyRoutes() const { return AnalysisType >= 8 || DataDump; }
};

// The individual constants of a run as the constant libraries were loaded: entries
// 1..g_ConstantRefCount with their types and parameters 1 to 3.
ConstantTables ConstantTablesOf(const LibraryTables& libraries);

// The participant.
struct ResidentialParticipant {
  bool PotentialApplicator = false;     // age in years at least g_MinApplicatorAge
  int16_t PopulationCode = 6;
  long long TraceFlag = 0;              // the participant number in single-individual mode
  float BodyWeight = 0, Height = 0;
  ParticipantAttributeList ParticipantAttributes{};
};

// The state the step keeps for the run and the iteration; sized once per run (prepare).
struct ResidentialWork {
  AppexposState state;                  // arguments 16 to 23 of Appexpos
  InitialResidueTable residues;         // arguments 24 and 25
  AppexposCallState call;
  ExclusiveGroups groups;
  SharedRouteValues shared;
  std::vector<float> ConstantValues;    // 0..g_ConstantRefCount
  int16_t IsApplicator = 0;
  CecRowTable CecRowExposure, CecRowDailyExposure;

  // Sizes the tables for the run and points the model at them.
  void prepare(ResidentialRun& run, int distinctGroupCodes, int daysInPeriod);
  // The critical-exposure row tables of a pass, emptied (sized anew when the period's
  // length changed).
  void prepareCecRows(const ResidentialRun& run, int daysInPeriod);
};

// What the step adds to the iteration.
struct ResidentialResults {
  IterationExposureTable* IterationExposure = nullptr;
  DailyExposureTables* daily = nullptr;  // DailyRouteExposure (types 8, 9, 10, data dump)
  int HasResidentialExposure = 0;
  std::array<int, 5>* QuarterResidentialFlag = nullptr;
};

// The TREAT blocks of the run's files (trace lines).
void TraceTreatBlocks(trace::TraceWriter trace, const ResidentialRun& run, int IsApplicator, int periodFirstDay);

// The call that stopped the run: its error and the scenario file.
struct ResidentialStop {
  ComputationError error;
  int file = 0;
  long long participant = 0;  // named by the message of a route beyond the range
  long long surveyId = 0;     // with its id in the survey and its intake data file
  const std::string* intakeFile = nullptr;
  int iteration = 0;
};
// The message of a stop, as the run shows it.
void ShowResidentialStop(plat::Ui& ui, const ResidentialRun& run, const ResidentialStop& stop);

// Whether the route values 1 to 3 of the occupant and the applicator are all finite.
inline bool FiniteRoutes(const float* occupant, const float* applicator) {
  return AllFinite(occupant + 1, 3) && AllFinite(applicator + 1, 3);
}
// The error of a call whose values (occ, app), or a sum they went into (the iteration's x,
// the day's daily routes), is not a finite number: the first such route and kind.
ComputationError UnsoundRouteError(const std::array<float, 4>& occ, const std::array<float, 4>& app,
                                   const IterationExposureTable& x, bool intoIteration,
                                   const DailyExposureTables* daily, bool intoDays, int a, int periodFirstDay);

// ComputeResidentialExposure over days 1..daysInPeriod from periodFirstDay.  Returns 1
// when a call stopped the run (what stopped it in stop), or 0.
template <class Generator, class Model>
int ComputeResidentialExposure(Generator& g, Model&& model, ResidentialRun& run, ResidentialWork& work,
                               const ResidentialParticipant& who, int periodFirstDay, int daysInPeriod,
                               int secondPass, ResidentialResults& res, trace::TraceWriter trace,
                               ResidentialStop* stop = nullptr) {
  AppexposRun& m = *run.model;
  const int type = run.AnalysisType;
  // The daily route values of this pass start empty (the caller's reset emptied them).
  work.IsApplicator = 0;
  if (who.PotentialApplicator) {
    const float u = g.drawUniform();
    if (u <= 1.0f / 2.0f) work.IsApplicator = 1;
  }
  work.prepareCecRows(run, daysInPeriod);
  const int nFiles = run.files_count();
  trace.put(trace::AgxFileCount{nFiles});
  work.groups.reset();
  if (run.constants && run.constants->g_ConstantRefCount > 0) {
    std::fill(work.ConstantValues.begin(), work.ConstantValues.end(), 0.0f);
    static const DistributionSet kNoFiles;
    SampleConstantParameters(g, *run.constants, run.constantFiles ? *run.constantFiles : kNoFiles,
                             std::span<float>(work.ConstantValues));
  }
  if (trace) TraceTreatBlocks(trace, run, work.IsApplicator, periodFirstDay);

  m.body.BodyWeightKg = who.BodyWeight;
  m.body.HeightCm = who.Height;
  AppexposCall call;
  call.trace = trace;
  call.PopulationCode = who.PopulationCode;
  call.ApplicatorFlag = work.IsApplicator;
  call.PeriodDays = daysInPeriod;
  call.PeriodStartDay = periodFirstDay;
  call.ParticipantAttributes = who.ParticipantAttributes;
  call.SecondPass = static_cast<int16_t>(secondPass);
  AppexposResult out;
  IterationExposureTable& x = *res.IterationExposure;
  const bool intoIteration = type >= 1 && type <= 7;
  const bool intoDays = run.keepsDailyRoutes() && res.daily;
  const bool intoCecDays = run.CecRecords && (type == 8 || type == 9) && !run.DataDump;
  std::array<int, 5>* const quarterFlags =
      type == 10 && run.QuarterOfDay ? res.QuarterResidentialFlag : nullptr;
  // The first file of the iteration (or of its second pass) follows no earlier decision.
  ResetAppexposState(work.state);

  for (int t = 1; t <= nFiles; ++t) {
    const ResidentialFile& file = run.files[static_cast<std::size_t>(t)];
    trace.put(trace::AgxFrame{t});
    work.state.ResidueScenarioByRoute.fill(0);
    work.residues.clear();
    call.ResidueRouteSharing = file.SharedResidueLibrary;
    call.ContactRouteSharing = file.SharedContactLibrary;
    const bool sharesLibrary = file.SharedResidueLibrary != 0 || file.SharedContactLibrary != 0;
    // The route slots of a day: the file's routes, and with a trace the empty slots too
    // (their lines name them).
    std::array<int, 3> slots{};
    int slotCount = 0;
    for (int r = 1; r <= 3; ++r)
      if (trace || file.RouteRow[static_cast<std::size_t>(r)] != 0) slots[static_cast<std::size_t>(slotCount++)] = r;
    bool fileDone = false;
    for (int a = 1; a <= daysInPeriod && !fileDone; ++a) {
      trace.put(trace::DayFrame{a});
      if (sharesLibrary) ClearSharedRouteValues(work.shared);
      bool first = true;
      for (int slot = 0; slot < slotCount; ++slot) {
        const int r = slots[static_cast<std::size_t>(slot)];
        const int row = file.RouteRow[static_cast<std::size_t>(r)];
        trace.put(trace::RouteSlot{row, row == 0 ? 0 : r});
        if (row == 0) continue;
        if (a == 1 && first && !m.links[static_cast<std::size_t>(row)].numeric()) {
          work.state.ApplicationDays.fill(0);
          work.state.CarryOverDays.fill(0);
        }
        out.OccupantExposure.fill(0.0f);
        out.ApplicatorExposure.fill(0.0f);
        out.ExposedToday = 0;
        out.Status = 0;
        call.FirstRouteOfDay = first;
        call.Route = r;
        call.RouteRow = row;
        call.DayIndex = a;
        model(m, call, work.state, work.residues, work.call, out, g);
        if (out.Status == 1) {
          if (stop) *stop = {out.error, t};
          return 1;
        }
        if (first && work.state.ApplicationMode == 0) {
          fileDone = true;
          break;
        }
        first = false;
        const bool exposed = out.ExposedToday != 0;
        if (exposed) {
          res.HasResidentialExposure = 1;
          const int doy = periodFirstDay + a - 1;
          if (quarterFlags && doy >= 1 && doy <= 365)
            (*quarterFlags)[static_cast<std::size_t>((*run.QuarterOfDay)[static_cast<std::size_t>(doy)])] = 1;
        }
        // The route values weighted by the row's potency, each added once to each table
        // the run keeps (the tables are apart, so the order of the tables is free).
        const std::array<float, 4>& potency = run.RowPotency[static_cast<std::size_t>(row)];
        const std::array<float, 4> occ = {0.0f, out.OccupantExposure[1] * potency[1],
                                          out.OccupantExposure[2] * potency[2], out.OccupantExposure[3] * potency[3]};
        const std::array<float, 4> app = {0.0f, out.ApplicatorExposure[1] * potency[1],
                                          out.ApplicatorExposure[2] * potency[2], out.ApplicatorExposure[3] * potency[3]};
        // A call that found no exposure (about half the calls of a run) has values that
        // are all 0 (either sign), which leave every table as it is: a table starts at +0
        // and a sum of floats is -0 only when every term is, so adding 0 changes no bit.
        // (Tested on such calls only, where the test goes one way almost always; the six
        // values are 0 when no bit but their signs is set.)
        if (!exposed) {
          const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
          if (((bits(occ[1]) | bits(occ[2]) | bits(occ[3]) | bits(app[1]) | bits(app[2]) | bits(app[3])) &
               0x7FFFFFFFu) == 0)
            continue;
        }
        if (intoIteration) {
          for (std::size_t k = 1; k <= 3; ++k) {
            x[0][k] = x[0][k] + occ[k];
            x[1][k] = x[1][k] + app[k];
          }
          if (run.CecRecords) {
            for (int k = 1; k <= 3; ++k) {
              work.CecRowExposure.at(row, k) += occ[static_cast<std::size_t>(k)];
              work.CecRowExposure.at(row, k + 3) += app[static_cast<std::size_t>(k)];
            }
          }
        }
        if (intoDays) {
          for (int k = 1; k <= 3; ++k) {
            res.daily->route(0, k, a) += occ[static_cast<std::size_t>(k)];
            res.daily->route(1, k, a) += app[static_cast<std::size_t>(k)];
          }
        }
        if (intoCecDays) {
          for (int k = 1; k <= 3; ++k) {
            work.CecRowDailyExposure.at(row, k, a) += occ[static_cast<std::size_t>(k)];
            work.CecRowDailyExposure.at(row, k + 3, a) += app[static_cast<std::size_t>(k)];
          }
        }
        // A value beyond the range of single precision (a residue or contact value near the
        // largest single, or a product of them) would carry "Inf" into every table of the
        // run: the call's values, then the sums they went into, once per exposed call.
        const auto dayOf = [&](int kind) -> std::array<float, 4> {
          return {0.0f, res.daily->route(kind, 1, a), res.daily->route(kind, 2, a), res.daily->route(kind, 3, a)};
        };
        if (!FiniteRoutes(occ.data(), app.data()) || (intoIteration && !FiniteRoutes(x[0].data(), x[1].data())) ||
            (intoDays && !FiniteRoutes(dayOf(0).data(), dayOf(1).data()))) {
          if (stop) *stop = {UnsoundRouteError(occ, app, x, intoIteration, res.daily, intoDays, a, periodFirstDay), t};
          return 1;
        }
      }
    }
    // The file's contributions as daily values (not for a file the iteration does not use).
    if (!fileDone && run.CecRecords && type != 8 && type != 9) {
      for (int r = 1; r <= 3; ++r) {
        const int row = file.RouteRow[static_cast<std::size_t>(r)];
        if (row == 0) continue;
        for (int c = 1; c <= 6; ++c) {
          float& v = work.CecRowExposure.at(row, c);
          if (v == 0.0f) continue;
          v = v / static_cast<float>(daysInPeriod);
          if (run.DivideByBodyWeight) v = v / who.BodyWeight;
        }
      }
    }
  }
  return 0;
}

}  // namespace tolv10
