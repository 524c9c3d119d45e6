/*
 * Answers small questions about a treatment scenario held in memory: how many schedule slots it
 * uses, the professional share left by the self-application probability, and a route's name.
 */
#include "common/core/agx/scenario.h"

namespace agx {

int ApplicationScheduleSet::slotsInUse() const {
  int n = 0;
  for (int k = 1; k <= kScheduleSlots; ++k)
    if (Schedules[k].ScheduleFrequency != 0) ++n;
  return n;
}

float ProfessionalProbability(float selfApplication) { return static_cast<float>(1.0f - selfApplication); }

float AgxScenario::professionalProbability() const { return ProfessionalProbability(SelfApplicationProbability); }

const char* routeName(int route) {
  switch (route) {
    case 1: return "Inhalation";
    case 2: return "Dermal";
    case 3: return "Oral";
    default: return "";
  }
}

}  // namespace agx
