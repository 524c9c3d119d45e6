// The sample treatment scenario: lawn care applied by the occupant on regular intervals or
// by a professional service in a seasonal program, with inhalation and dermal exposure.
#include "tools/sampledata/scenario.h"

#include "common/core/agx/writer.h"
#include "skedit10/core/version.h"
#include "tools/sampledata/libraries.h"

namespace sampledata {

namespace {

// The forms the generators wrote, the current one last: the first gave the applicator no
// residue record in the dermal route's second residue scenario (an index of 0, which the
// scenario editor refuses); the next listed both professional schedules for the dermal
// route's first residue scenario, which the editor stores as the list of all (-1).
enum class Form { kApplicatorIndexZero, kEverySchedule, kCurrent };

agx::AgxScenario build(const std::string& contactSubset, const std::string& residueSubset, Form form) {
  agx::AgxScenario sc;
  sc.DocLines[1] = "Sample treatment scenario of the synthetic suite.";
  sc.DocLines[2] = "Lawn care: granules by the occupant, or a professional spray program.";
  sc.TreatmentName = "Residential Lawns";
  sc.ChemicalName = "Sample chemical";
  sc.Comment = "Indices refer to the sample contact and residue subsets.";
  sc.HouseholdPercent = {0, 12.5f, 10, 8, 7.5f, 15, 9, 11, 6, 10};
  sc.RouteIncluded = {0, 1, 1, 0};
  sc.ContactNormalized = {0, 0, 1, 0};
  sc.PopulationIncluded = {0, 1, 1, 1, 1, 1, 1};
  sc.SelfApplicationProbability = 0.3f;

  // Self-application: regular intervals (model 1).
  agx::ApplicationScheduleSet& sa = sc.ScheduleSets[agx::kSA];
  sa.ScheduleModel = 1;
  sa.TimeUnits = 2;
  sa.SameWeekday = 1;
  sa.ScheduleCount = 2;
  sa.Schedules[1] = {4, 0.6f, "Every four weeks", {}};
  sa.Schedules[2] = {8, 0.4f, "", {}};
  sa.DayOfWeekProbability = {0, 0.25f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.25f};
  sc.WeekTables[agx::kSA].WeekRowCount = 3;
  sc.WeekTables[agx::kSA].ThruWeek = {0, 13, 22, 30};
  sc.WeekTables[agx::kSA].WeekCumulativeProbability = {0, 0.2f, 0.8f, 1};

  // Professional application: a seasonal program (model 2).
  agx::ApplicationScheduleSet& pa = sc.ScheduleSets[agx::kPA];
  pa.ScheduleModel = 2;
  pa.TimeUnits = 2;
  pa.ScheduleCount = 2;
  pa.Schedules[1] = {4, 0.5f, "Seasonal program", {0, 0, 6, 6, 6}};
  pa.Schedules[2] = {1, 0.5f, "Once a year", {}};
  pa.DayOfWeekProbability = {0, 0, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0};
  sc.WeekTables[agx::kPA].WeekRowCount = 2;
  sc.WeekTables[agx::kPA].ThruWeek = {0, 16, 35};
  sc.WeekTables[agx::kPA].WeekCumulativeProbability = {0, 0.5f, 1};

  for (int r : {1, 2}) {
    sc.Routes[r].ContactLibraryPath = contactSubset;
    sc.Routes[r].ResidueLibraryPath = residueSubset;
  }

  // Inhalation: two contact periods, one degradation scenario for every schedule.
  agx::RouteExposure& inh = sc.Routes[1];
  agx::ContactAssignmentSet& c = inh.ContactSets[1];
  c.PeriodCount = 2;
  c.PeriodThruWeek = {0, 26, 52};
  for (int p = 1; p <= agx::kPopulationCount; ++p) c.ContactIndex[p] = {0, 1, 2};
  c.ApplicatorContactIndex = {0, 4, 5};
  inh.ResidueScenarioCount = 1;
  agx::ResidueScenario& decay = inh.ResidueScenarios[1];
  decay.ScenarioType = agx::kTypeDegradation;
  decay.SaScheduleCount = 1;
  decay.SaSchedules[1] = -1;
  decay.PaScheduleCount = 1;
  decay.PaSchedules[1] = -1;
  decay.MaxPersistenceDays = 60;
  decay.ApplicatorResidueIndex = 2;
  decay.DayEntryCount = 2;
  decay.ResidueIndex = {0, 1, 1};  // application-day record 1, half-life
  decay.DegradationDays = 7;

  // Dermal: weekday and weekend contacts, residue indices by day and a straight-line decline.
  agx::RouteExposure& derm = sc.Routes[2];
  derm.WeekendSplit = 1;
  derm.ContactSets[1].PeriodCount = 1;
  derm.ContactSets[1].PeriodThruWeek[1] = 52;
  derm.ContactSets[2] = derm.ContactSets[1];
  for (int p = 1; p <= agx::kPopulationCount; ++p) {
    derm.ContactSets[1].ContactIndex[p][1] = 8;
    derm.ContactSets[2].ContactIndex[p][1] = p <= 3 ? 13 : 9;
  }
  derm.ContactSets[1].ApplicatorContactIndex[1] = 9;
  derm.ContactSets[2].ApplicatorContactIndex[1] = 14;
  derm.ResidueScenarioCount = 2;
  agx::ResidueScenario& days = derm.ResidueScenarios[1];
  days.ScenarioType = agx::kTypeResidueIndices;
  days.SaScheduleCount = 1;
  days.SaSchedules[1] = 1;
  if (form == Form::kCurrent) {
    days.PaScheduleCount = 1;
    days.PaSchedules[1] = -1;  // both professional schedules
  } else {
    days.PaScheduleCount = 2;
    days.PaSchedules = {0, 1, 2};
  }
  days.MaxPersistenceDays = 30;
  days.ApplicatorResidueIndex = 5;
  days.DayEntryCount = 3;
  days.ThruDay = {0, 0, 7, 14};
  days.ResidueIndex = {0, 1, 2, 9};
  agx::ResidueScenario& line = derm.ResidueScenarios[2];
  line.ScenarioType = agx::kTypeDegradation;
  line.SaScheduleCount = 1;
  line.SaSchedules[1] = 2;
  line.MaxPersistenceDays = 90;
  // No applicator residue: the record that gives 0 (as the index 0 of earlier files did).
  line.ApplicatorResidueIndex = form == Form::kApplicatorIndexZero ? 0 : kNoResidueRecord;
  line.DayEntryCount = 2;
  line.ResidueIndex = {0, 11, 2};  // application-day record 11, straight line to zero
  line.DegradationDays = 45;
  for (int p = 1; p <= 3; ++p) sc.HandToMouth[p].HtmPercent = 5;
  sc.HandToMouth[4].HtmContactIndex = 15;
  return sc;
}

std::string text(const agx::AgxScenario& sc) {
  const agx::WriteSettings settings{skedit10::versionText(), "", kSampleScenarioStamp};
  return agx::scenarioText(sc, settings);
}

}  // namespace

agx::AgxScenario sampleScenario(const std::string& contactSubset, const std::string& residueSubset) {
  return build(contactSubset, residueSubset, Form::kCurrent);
}

std::string sampleScenarioFile(const std::string& contactSubset, const std::string& residueSubset) {
  return text(sampleScenario(contactSubset, residueSubset));
}

std::vector<std::string> earlierSampleScenarioFiles(const std::string& contactSubset,
                                                    const std::string& residueSubset) {
  return {text(build(contactSubset, residueSubset, Form::kApplicatorIndexZero)),
          text(build(contactSubset, residueSubset, Form::kEverySchedule))};
}

}  // namespace sampledata
