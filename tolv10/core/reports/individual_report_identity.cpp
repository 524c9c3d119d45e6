/*
 * Reads the opening records of the trace and prints who the participant is and what the run
 * covered. identity() takes its records first and prints afterwards, leaving the values that later
 * sections need in the report fields and in periodFirstDay_. It calls analysisLines() for the
 * settings of the analysis type, which in turn uses firstWeekLine() for the types counted in
 * weeks. A status or type that does not fit throws a mismatch, which ends the report after the
 * lines already written.
 */
#include <cstdlib>
#include <string>

#include "platform/core/numforms.h"
#include "platform/core/text.h"
#include "tolv10/core/reports/individual_report_replay.h"

namespace tolv10::individual_report {

// The run's opening lines and the iteration's header: who the participant is and what
// the run included.
void Replay::identity() {
  // The reads have to keep this order, and a record whose value is not used, such as the seed,
  // must still be read, because each read starts where the one before it ended.
  const auto who = t_.read<trace::Participant>();
  const auto traits = t_.read<trace::Traits>();
  f().BodyWeightKg = traits.BodyWeightKg;
  f().HeightCm = traits.HeightCm;
  const auto analysis = t_.read<trace::AnalysisSettings>();
  (void)t_.read<trace::Seed>();
  const int minApplicatorAge = t_.read<trace::MinApplicatorAge>().Years;
  periodFirstDay_ = t_.read<trace::PeriodStart>().PeriodFirstDay;
  const auto switches = t_.read<trace::Switches>();
  const long long pid = who.PID;
  const long long survey = who.SurveyNumber;
  const int iteration = who.TargetIteration;
  const int age = traits.Age;
  const int sex = traits.Sex;
  const int status = traits.Status;
  const int race = traits.Race;
  const long long statWeight = traits.StatisticalWeight;
  const int type = analysis.AnalysisType;
  f().IncludeDietary = switches.Dietary;
  f().IncludePrzmExams = switches.WaterYears;
  f().IncludeResidential = switches.Residential;
  // From here on the records are optional: each is expected only when its switch is on. The
  // switches must therefore be known first, and skipping or adding a read would put the following
  // ones out of step.
  if (f().IncludeDietary == "Y") f().DietaryResidueFile = t_.read<trace::ResidueFile>().Name;
  if (f().IncludePrzmExams != 0) {
    const auto water = t_.read<trace::WaterFiles>();
    f().PrzmExamsFile = water.Pe1;
    f().PrzmExamsValuesFile = water.Pe2;
  }
  // Filled only for a residential run; the route lines further down are printed under the same
  // switch.
  trace::RoutesIncluded routes;
  if (f().IncludeResidential == "Y") {
    f().AgmFile = t_.read<trace::AgmFile>().Name;
    routes = t_.read<trace::RoutesIncluded>();
  }
  const int oral = routes.Oral, inhal = routes.Inhalation, dermal = routes.Dermal;

  w_.text("Tolvane").text(in_.DatabaseSuffix).text(" Individual Exposure Report").endl();
  w_.line(in_.DateTime);
  w_.endl();
  w_.line(in_.g_SurveyName);
  w_.text("Sequential Participant ID (PID):").num(pid).endl();
  w_.text("Survey Participant Number:").num(survey).endl();
  w_.text("Target iteration: ").num(iteration).endl();
  // An age below 1 is a count of months with its sign turned: -7 prints as 7 months, and 0 as 0
  // months.
  if (age < 1) {
    w_.text("Age (months):").num(std::abs(age)).endl();
  } else {
    w_.text("Age (years):").num(age).endl();
    // The applicator line appears only for ages in years. The minimum age itself qualifies: with a
    // minimum of 18, age 17 gives No and 18 gives Yes.
    if (f().IncludeResidential == "Y")
      w_.line(age < minApplicatorAge ? "Potential Home Applicator: No (Under Age)" : "Potential Home Applicator: Yes");
  }
  w_.line(sex == 1 ? "Sex: Male" : "Sex: Female");
  w_.line("Region: N/A");
  // Holds for ages in months too, since those are 0 or negative. In this range the status must be
  // 5 or 6, and any other value stops the report.
  if (age < 3) {
    if (status == 5)
      w_.line("Nursing Status: Nursing");
    else if (status == 6)
      w_.line("Nursing Status: Non-Nursing");
    else
      throw trace::Mismatch{};
  }
  // The same status field carries other codes here. The range does not overlap the one above, so
  // at most one status line is printed. Unlike there, an unlisted code just leaves the line out.
  if (sex == 2 && age >= 12 && age <= 55) {
    switch (status) {
      case 0:
      case 4: w_.line("Pregnant/Lactating Status: Not Pregnant or Lactating"); break;
      case 1: w_.line("Pregnant/Lactating Status: Pregnant"); break;
      case 2: w_.line("Pregnant/Lactating: Lactating"); break;
      case 3: w_.line("Pregnant/Lactating Status: Pregnant and Lactating"); break;
      default: break;
    }
  }
  static constexpr const char* kRaces[] = {"", "Race: Hispanic", "Race: Non-Hispanic White",
                                           "Race: Non-Hispanic Black", "Race: Other"};
  // The test keeps the index inside kRaces, whose slot 0 is a filler; other codes print no race
  // line.
  if (race >= 1 && race <= 4) w_.line(kRaces[race]);
  w_.text("Body Weight (kg):").num(f().BodyWeightKg).endl();
  w_.text("Body Height (cm):").num(f().HeightCm).endl();
  w_.text("Statistical Weight in NHANES:").num(statWeight).endl();
  w_.endl();
  analysisLines(type, analysis.FirstPeriod, analysis.LastPeriod, analysis.CombinedWeeks);
  if (f().IncludeResidential == "Y") {
    if (oral != 0 || inhal != 0 || dermal != 0) {
      w_.text("Routes included in total exposure calculation for this individual: ");
      if (oral != 0) w_.text("Oral ");
      if (inhal != 0) w_.text("Inhalation ");
      if (dermal != 0) w_.text("Dermal ");
      w_.endl();
      w_.line("  (As specified by user; some routes may not be encountered in AGX files): ");
    } else {
      w_.line("No exposure routes were checked by user for inclusion in total exposure");
    }
  }
  if (f().IncludeDietary == "Y")
    w_.text("Include Dietary Analysis: Yes").text("  Dietary Residue File: ").text(f().DietaryResidueFile).endl();
  else
    w_.line("Include Dietary Analysis: No");
  if (f().IncludePrzmExams != 0)
    w_.text("Include PRZM-EXAMS Water Analysis: Yes")
        .text("  PRZM-EXAMS File: ")
        .text(f().PrzmExamsFile)
        .zone()
        .text(f().PrzmExamsValuesFile)
        .endl();
  else
    w_.line("Include PRZM-EXAMS Water Analysis: No");
  if (f().IncludeResidential == "Y")
    w_.text("Include Residential (non-dietary) Analysis: Yes").text("  AGM File: ").text(f().AgmFile).endl();
  else
    w_.line("Include Residential (non-dietary) Analysis: No");
  // Heads the food days that dietaryAndWater() prints next, so nothing may be written between the
  // two.
  if (f().IncludeDietary == "Y") {
    w_.endl();
    w_.line("Contributions to Dietary Exposure");
  }
}

void Replay::firstWeekLine(int firstWeek, int weeks) {
  w_.text("     First Week =").num(firstWeek).text(", Number of weeks in period =").num(weeks).endl();
}

// The meaning of first depends on the type: a day for type 2, a week for types 4, 8 and 9. Only
// type 9 prints window, and type 1 takes its day from periodFirstDay_, which identity() must have
// set before.
void Replay::analysisLines(int type, int first, int window, int weeks) {
  w_.text("Analysis type:");
  // Trimmed so that the number joins the text around it without a blank, as in "Maximum 7-day".
  const std::string n = plat::trim(plat::strForm(window));
  switch (type) {
    case 1: w_.text("  1. Single Day (General)").text("  Day = ").num(periodFirstDay_).text("of 365").endl(); break;
    case 2: w_.text("  2. Single Day (Day Specific)").text("  Day = ").num(first).endl(); break;
    case 4:
      w_.text("  4. Multiple Week Period (Week Specific) ").endl();
      firstWeekLine(first, weeks);
      w_.text("     Daily Exposure averaged over").num(weeks).text("week(s)").endl();
      // Week 1 begins on day 1, so a first week of 10 with 4 weeks gives day 64 and 28 days.
      w_.text("     First Day (of 365) =")
          .num((first - 1) * 7 + 1)
          .text(", Total number of days = ")
          .num(weeks * 7)
          .endl();
      break;
    case 8:
      w_.text("  8. Maximum 1-day exposure in N Weeks ").endl();
      firstWeekLine(first, weeks);
      break;
    case 9:
      w_.text("  9. Maximum " + n + "-day exposure in N Weeks ").endl();
      firstWeekLine(first, weeks);
      w_.line("     Exposure averaged over " + n + " days");
      break;
    case 10:
      // Numbered as the analysis form numbers it, its full stop under the others'.
      w_.text(" 10. Maximum 1-Day Exposure and Average Daily Exposure per Quarter (4 Quarters)").endl();
      break;
    // Types without a case, such as 3 or 5, count as a mismatch between trace and report.
    default: throw trace::Mismatch{};
  }
}

}  // namespace tolv10::individual_report
