/*
 * Condenses the run settings into the source, route and dose-basis values that the per-iteration
 * steps read, and settles two shared choices: how messages name a participant and which exposure
 * cell the critical-exposure records test.
 */
#include "tolv10/core/driver/exposure_sources.h"

#include "platform/core/numforms.h"

namespace tolv10 {

ExposureSources SourcesOf(const RunSettings& run, int nWaterYears) {
  ExposureSources s;
  // Anything but an exact "Y" leaves the source out of the run.
  s.IncludeDietary = run.g_IncludeDietary == "Y";
  s.IncludeNonDietary = run.g_IncludeNonDietary == "Y";
  s.NWaterYears = nWaterYears;
  s.IncludeInhal = run.g_IncludeInhal != 0;
  s.IncludeDermal = run.g_IncludeDermal != 0;
  s.IncludeOral = run.g_IncludeOral != 0;
  s.DietaryPotency = run.g_DietaryPotency;
  s.DivideByBodyWeight = run.g_DivideByBodyWeight != 0;
  s.NoelBasis = run.g_ToxBasis == "N";
  s.NoelInhal = run.g_NoelInhal;
  s.NoelDermal = run.g_NoelDermal;
  s.NoelOral = run.g_NoelOral;
  return s;
}

std::string ParticipantText(long long number, long long surveyId, const std::string* intakeFile) {
  if (surveyId == 0) return "Participant" + plat::strForm(number);
  return "Participant" + plat::strForm(surveyId) + " (participant number" + plat::strForm(number) + ")" +
         (intakeFile && !intakeFile->empty() ? " of the intake data file " + *intakeFile : std::string());
}

ExposureCell CecExposureCell(const ExposureSources& s) {
  // Residential exposure is tested first, so a run with both residential and dietary sources uses
  // kind 2, category 0.
  if (s.IncludeNonDietary) return {2, 0};
  if (s.IncludeDietary) return {0, s.NWaterYears > 0 ? 6 : 4};
  return {0, 5};
}

}  // namespace tolv10
