/*
 * Prepares the tables and state that the residential step carries through a run, and words what
 * stopped it. The work object is sized once and lends the model its shared values and groups,
 * while the step empties the critical-exposure tables again at every pass. A non-finite exposure
 * is traced here to its route and person.
 */
#include "tolv10/core/driver/iteration_residential.h"

#include "platform/core/numforms.h"

namespace tolv10 {

ConstantTables ConstantTablesOf(const LibraryTables& libraries) {
  ConstantTables t;
  const std::size_t n = std::min(libraries.g_ConstantType.size(), libraries.g_ConstantParam.size());
  // Slot 0 is unused, so n entries reach index n - 1: with 4 entries a reference count of 5 is cut
  // to 3, and a negative one becomes 0.
  const int count = std::clamp(libraries.g_ConstantRefCount, 0, n == 0 ? 0 : static_cast<int>(n) - 1);
  t.resize(static_cast<int16_t>(count));
  for (int k = 1; k <= count; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    t.g_ConstantType[kk] = static_cast<int16_t>(libraries.g_ConstantType[kk]);
    const std::array<float, 4>& p = libraries.g_ConstantParam[kk];
    t.g_ConstantParam[kk] = {p[1], p[2], p[3]};
  }
  t.PrepareShapes();
  return t;
}

void ResidentialWork::prepare(ResidentialRun& run, int distinctGroupCodes, int daysInPeriod) {
  AppexposRun& m = *run.model;
  const RunLibraryTables* lib = m.eval.libraries;
  const int maxResidue = lib ? lib->g_MaxResidueIndex : 0, maxContact = lib ? lib->g_MaxContactIndex : 0;
  call.resize(maxResidue, maxContact);
  shared.resize(maxResidue, maxContact);
  groups.resize(distinctGroupCodes);
  // The extra element is the unused slot 0, which remains even without constants.
  ConstantValues.assign(static_cast<std::size_t>(run.constants ? std::max<int>(run.constants->g_ConstantRefCount, 0) : 0) + 1,
                        0.0f);
  state = AppexposState{};
  residues.clear();
  prepareCecRows(run, daysInPeriod);
  // The model keeps addresses inside this object, so it must not be moved or destroyed while the
  // model uses them.
  m.eval.shared = &shared;
  m.eval.IndividualConstants = ConstantValues;
  m.groups = &groups;
}

void ResidentialWork::prepareCecRows(const ResidentialRun& run, int daysInPeriod) {
  if (!run.CecRecords) return;
  if (CecRowExposure.rows() != run.g_NRouteRows)
    CecRowExposure.resize(run.g_NRouteRows);
  else
    CecRowExposure.clear();
  if (run.AnalysisType != 8 && run.AnalysisType != 9) return;
  // The daily table also depends on the period: going from 21 to 30 days resizes it, while the
  // table above, with the same rows, is only cleared.
  if (CecRowDailyExposure.rows() != run.g_NRouteRows || CecRowDailyExposure.days() != daysInPeriod)
    CecRowDailyExposure.resize(run.g_NRouteRows, daysInPeriod);
  else
    CecRowDailyExposure.clear();
}

ComputationError UnsoundRouteError(const std::array<float, 4>& occ, const std::array<float, 4>& app,
                                   const IterationExposureTable& x, bool intoIteration,
                                   const DailyExposureTables* daily, bool intoDays, int a, int periodFirstDay) {
  const auto doy = static_cast<int16_t>(periodFirstDay + a - 1);
  // The call's own values are searched before the sums, so a bad value is not blamed on the sum it
  // spoiled. Each search takes the occupant (0) before the applicator (1).
  for (int16_t kind = 0; kind <= 1; ++kind)
    for (int16_t k = 1; k <= 3; ++k)
      if (!std::isfinite((kind == 0 ? occ : app)[static_cast<std::size_t>(k)]))
        return ReportUnsoundExposure(k, doy, kind, false);
  for (int16_t kind = 0; kind <= 1; ++kind)
    for (int16_t k = 1; k <= 3; ++k)
      if ((intoIteration && !std::isfinite(x[static_cast<std::size_t>(kind)][static_cast<std::size_t>(k)])) ||
          (intoDays && daily && !std::isfinite(daily->route(kind, k, a))))
        return ReportUnsoundExposure(k, doy, kind, true);
  // Reached only when neither search finds a non-finite number; the caller still gets a definite
  // error.
  return ReportUnsoundExposure(3, doy, 0, true);
}

void ShowResidentialStop(plat::Ui& ui, const ResidentialRun& run, const ResidentialStop& stop) {
  // A file number outside the list gives an empty path instead of an out-of-range read.
  const std::string path = stop.file >= 1 && stop.file <= run.files_count()
                               ? run.files[static_cast<std::size_t>(stop.file)].AgxPath
                               : std::string();
  const std::string who = ParticipantText(stop.participant, stop.surveyId, stop.intakeFile) + ", iteration" +
                          plat::strForm(stop.iteration);
  // A contact's body factor takes the participant's body weight and height.
  const std::string body = stop.intakeFile && !stop.intakeFile->empty()
                               ? "the body weight and height of the participant in the intake data file " +
                                     *stop.intakeFile
                               : std::string();
  ui.msg(stop.error.text(path, who, body), stop.error.title(), plat::Buttons::OK,
         stop.error.informationIcon() ? plat::Icon::Information : plat::Icon::None);
}

void TraceTreatBlocks(trace::TraceWriter trace, const ResidentialRun& run, int IsApplicator, int periodFirstDay) {
  for (int t = 1; t <= run.files_count(); ++t) {
    const ResidentialFile& f = run.files[static_cast<std::size_t>(t)];
    // A route the file lacks is still written, with row 0.
    trace.put(trace::Treat{t, f.ListName, f.ChemicalName, f.TreatmentName, IsApplicator, periodFirstDay,
                           {f.AgmPotency[1], f.AgmPotency[2], f.AgmPotency[3]},
                           {f.RouteRow[1], f.RouteRow[2], f.RouteRow[3]}});
  }
}
}  // namespace tolv10
