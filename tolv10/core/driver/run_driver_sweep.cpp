// The population sweep of a period, the single individual's look-up and its first trace
// lines.
#include <cmath>
#include <span>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "tolv10/core/driver/intake_survey.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/startup/height_model.h"
#include "tolv10/core/startup/lookup_files.h"
#include "tolv10/core/trace/individual_trace.h"

namespace tolv10 {

namespace {

using plat::Icon;

// Seconds that must pass between two calls of host.yield(); the cancel test is not held back by
// it.
constexpr double kYieldSeconds = 0.05;

std::string participantName(const IntakeParticipant& p) {
  return "participant" + plat::strForm(static_cast<long long>(p.HeaderId));
}

// An empty setting means the program folder itself. A relative setting is appended to the program
// folder, and an absolute one is returned as it stands, with no separator added.
std::string intakeFolder(const DriverRun& run) {
  const std::string& folder = run.state.setup.g_IntakeDataFolder;
  if (folder.empty()) return plat::withSeparator(run.state.g_ProgramFolder);
  return plat::isAbsolutePath(folder) ? folder : plat::withSeparator(run.state.g_ProgramFolder) + folder;
}


// The scenario files whose populations leave out the single individual's.
void checkIndividualAge(DriverRun& run, int age) {
  // The names are collected over the rows, so that one message lists the files together instead of
  // stopping at the first.
  std::string list;
  const int rows = run.settings().g_NRouteRows;
  for (int r = 1; r <= rows; ++r) {
    const auto row = static_cast<std::size_t>(r);
    // A row beyond the flag table counts as not covering the age. PopulationCode must already
    // belong to this individual, which is why SelectParticipant sets it just before the call.
    const bool covered = row < run.RowPopulationFlags.size() &&
                         run.RowPopulationFlags[row][static_cast<std::size_t>(run.sweep.PopulationCode)] != 0;
    if (!covered && row < run.pass.routeRows.size()) list += "  " + run.pass.routeRows[row].g_AgxFiles;
  }
  if (list.empty()) return;
  // Ages below 0 are months: -7 reads as 7 months, while 0 is given in years.
  const std::string ageText =
      age < 0 ? plat::strForm(static_cast<long long>(-age)) + " months" : plat::strForm(static_cast<long long>(age)) + " years";
  FailRun(run,
          "The age of this individual (" + ageText + ") is not included in AGX file(s) " + list +
              ".   Can't proccess this PID&.",
          kIndividualAgeTitle, Icon::Exclamation);
}

// Body weight and height of a participant about to be simulated.  The run stops, naming
// the participant, on a body weight it would divide by that is 0 or below, and on sex or
// race codes the height model has no coefficients for when the height must be estimated.
bool takeBody(DriverRun& run, const IntakeParticipant& p, RunFailure& failure) {
  SweepState& w = run.sweep;
  const RunSettings& s = run.settings();
  const float weight = p.BodyWeight;
  // Written as a negated test so that a height of 0, a negative one and a NaN all lead to the
  // estimate.
  const bool estimate = !(p.MeasuredHeight > 0.0f);
  // Analysis types 8 and 9 need the body weight as a divisor whatever the setting says.
  const bool perKg = s.g_DivideByBodyWeight != 0 || s.g_AnalysisType == 8 || s.g_AnalysisType == 9;
  // Fills the caller's failure and returns false, so each check can end the function in one
  // statement; sweepParticipant then stops the run with it.
  const auto fail = [&failure](std::string text, std::string title, Icon icon) {
    failure = RunFailure{true, std::move(text), std::move(title), icon};
    return false;
  };
  // A weight of 0 is let through when the height is measured and nothing is divided by body
  // weight.
  if (!(weight > 0.0f) && (estimate || perKg))
    return fail("The body weight of " + participantName(p) + " is" + plat::strForm(weight) +
                    " kg; the analysis cannot divide by it. Can't continue.",
                run.analysisTitle(), Icon::Exclamation);
  w.body.BodyWeightKg = weight;
  if (!estimate) {
    w.body.HeightCm = p.MeasuredHeight;
    return true;
  }
  const ParticipantAttributeList& a = w.ParticipantAttributes;
  float height = 0;
  // The code ranges are tested first, so EstimateHeight is not called with a sex or race outside
  // its model. A sex field that is no digit has become 0 in SweepAttributes and ends here too.
  if (a[5] < 1 || a[5] > 2 || a[7] < 1 || a[7] > 4 ||
      !EstimateHeight(run.state.height, a[5], a[7], a[4], a[3], weight, height, 0))
    return fail("The height of " + participantName(p) + " is not measured and cannot be estimated: sex code" +
                    plat::strForm(static_cast<long long>(a[5])) + ", race group" +
                    plat::strForm(static_cast<long long>(a[7])) +
                    " (the height model has sexes 1 and 2 and race groups 1 to 4). Can't continue.",
                run.analysisTitle(), Icon::Exclamation);
  // Only estimated heights are held to 30 to 220 cm; a measured one has already been returned
  // above.
  if (height < 30.0f || height > 220.0f) return fail("Error @ 14", "", Icon::None);
  w.body.HeightCm = height;
  return true;
}

// Needs the attributes, statistical weight and body that SelectParticipant has just set. The
// statistical weight is cut to a whole number, 1234.9 giving 1234, and one endRecord checks the
// four lines together.
void writeIndividualLines(DriverRun& run, int age) {
  const SweepState& w = run.sweep;
  const RunSettings& s = run.settings();
  const ParticipantAttributeList& a = w.ParticipantAttributes;
  const trace::TraceWriter out(&run.trace.out());
  out.put(trace::Traits{age, a[5], a[6], a[7], w.body.BodyWeightKg, w.body.HeightCm,
                        static_cast<long long>(w.StatisticalWeight)});
  out.put(trace::AnalysisSettings{s.g_AnalysisType, s.g_FirstPeriod, s.g_LastPeriod, s.g_CombinedWeeks});
  out.put(trace::Seed{run.values.Seed});
  out.put(trace::MinApplicatorAge{s.g_MinApplicatorAge});
  if (!run.trace.endRecord()) FailRun(run, run.trace.failureText(), kIndividualTitle, Icon::Exclamation);
}

// One header record of the walk and its participant.
void sweepParticipant(DriverRun& run, const IntakeParticipant& p, bool single) {
  // Counted before any filter, so the percentage follows the header records read and not the
  // participants simulated.
  const std::string text = CountSweptHeader(run, single);
  if (!text.empty()) run.host.setProgressText(text);
  YieldAndTestCancel(run);
  RunFailure failure;
  // False with no failure set means the participant is passed over; false with one set stops the
  // run.
  if (!SelectParticipant(run, p, single, failure)) {
    if (failure.set) FailRun(run, failure);
    return;
  }
  const RunSettings& s = run.settings();
  const SweptParticipant swept{&p, run.sweep.SequentialNumber, p.RawAge};
  // The days must be in place before the simulation. They are loaded only when the run includes
  // the diet or has NPEYears above 0.
  if (s.g_IncludeDietary == "Y" || s.g_NPEYears > 0) run.steps.LoadParticipantDays(run, swept);
  run.steps.SimulateParticipant(run, swept);
}

}  // namespace

std::string SweepProgressText(const std::string& caption, int percent) {
  return caption + "\n\r" + "Percent completion:" + plat::strForm(percent);
}

// Yields on the first call and then at most once every kYieldSeconds, but tests for a cancel on
// each call. The time is taken again after the yield, so that time spent inside the host does not
// count towards the next interval.
void YieldAndTestCancel(DriverRun& run) {
  SweepState& w = run.sweep;
  if (!w.yielded || plat::monotonicSeconds() - w.lastYield >= kYieldSeconds) {
    run.host.yield();
    w.lastYield = plat::monotonicSeconds();
    w.yielded = true;
  }
  if (run.host.cancelRequested()) StopRun(1);
}

// Returns a text only when a percentage is reached for the first time, otherwise "". With 400
// headers, record 1 shows 0 percent, records 2 and 3 show nothing and record 4 shows 1 percent.
// ProgressPercent keeps the index within 0 to 100.
std::string CountSweptHeader(DriverRun& run, bool single) {
  SweepState& w = run.sweep;
  ++w.RecordCount;
  if (single) return "";
  const int pct = ProgressPercent(w.RecordCount, run.state.support.g_TNHH);
  if (w.PercentShown[static_cast<std::size_t>(pct)]) return "";
  w.PercentShown[static_cast<std::size_t>(pct)] = true;
  return SweepProgressText(w.CalibrationPass ? "Calibrating Max Exposure " : w.ProgressCaption, pct);
}

// Decides whether a participant is simulated and leaves the participant's values in run.sweep for
// the steps that follow. The order matters: the population code comes before the age check, the
// attributes before the filters and the body, and the body before the trace lines.
bool SelectParticipant(DriverRun& run, const IntakeParticipant& p, bool single, RunFailure& failure) {
  SweepState& w = run.sweep;
  const RunSettings& s = run.settings();
  if (!p.HasDays) return false;
  // Numbered before the age range and the filters are applied, so a participant's number does not
  // depend on them. Participants without days take no number.
  ++w.SequentialNumber;
  if (single) w.SequentialNumber = run.single.ParticipantId;
  const int age = p.RawAge;
  // A lower limit of 0 means no limit, so infants with ages in months (below 0) stay in. With a
  // limit of 3, an age of -6 is left out. A single individual is not held to the range.
  if (!single && (age > s.g_AgeHigh || (s.g_AgeLow != 0 && age < s.g_AgeLow))) return false;
  if (s.g_IncludeNonDietary == "Y") {
    w.PopulationCode = PopulationCodeOfAge(age);
    if (single) checkIndividualAge(run, age);
    w.IsApplicatorAge = age >= s.g_MinApplicatorAge ? 1 : 0;
  }
  // A water code below 0 in either place marks missing data, which matters only when the residue
  // file gives water a residue.
  if (run.WaterCommodityInFile != 0 && (p.WaterCode[1] < 0 || p.WaterCode[2] < 0)) {
    // The walk would go on to the next participant; one individual asked for ends the run.
    if (single)
      FailRun(run,
              "The survey gives no drinking-water data for this individual, and the dietary residue file gives water "
              "a residue: the individual cannot be analysed with this residue file.",
              kIndividualTitle, Icon::Exclamation);
    return false;
  }
  w.ParticipantAttributes = SweepAttributes(p);
  // Without survey weights each participant counts as 1.
  w.StatisticalWeight = s.g_UseStatWeights != 0 ? p.SampleWeight : 1;
  if (!single) {
    if (!TestPopulationFilters(run.population, w.ParticipantAttributes, age, w.StatisticalWeight, run.values.NIterations,
                               run.counters))
      return false;
    // A run that only wants the population size still sends each participant through the filters
    // and their counters, but simulates none.
    if (run.PopulationSizeOnly) return false;
  }
  // The body is taken only for participants that are simulated: a height of a participant
  // passed over is never used.
  if (!takeBody(run, p, failure)) return false;
  if (single) writeIndividualLines(run, age);
  if (run.TimekeepingInUse != 0) {
    // Tested here because TimekeeperGroupOfAge would answer group 0 for an empty table instead of
    // failing.
    if (run.timekeeper.TimekeeperGroupCount <= 0) {
      failure = RunFailure{true, "Error @ 15", "", Icon::None};
      return false;
    }
    w.TimekeeperAgeGroup = TimekeeperGroupOfAge(run.timekeeper, age);
  }
  return true;
}

// Whole percent, rounded down and held to 0 to 100: 37 of 250 is 14.8 and gives 14. A total of 0
// or below gives 100, which avoids the division.
int ProgressPercent(long long recordCount, int tnhh) {
  if (tnhh <= 0) return 100;
  const double q = std::floor(static_cast<double>(recordCount) / static_cast<double>(tnhh) * 100.0);
  // Capped before the cast, so a count far beyond the total cannot overflow the int.
  if (q > 100.0) return 100;
  return q < 0.0 ? 0 : static_cast<int>(q);
}

// A blank or a letter gives 0, the same as the digit 0, so callers cannot tell the two apart.
int FieldDigit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// Splits the signed age into months in a[3] and years in a[4]: -7 gives 7 and 0, 34 gives 0 and
// 34, and 0 gives 0 in both. Sex goes to a[5], status to a[6] and race to a[7].
ParticipantAttributeList SweepAttributes(const IntakeParticipant& p) {
  ParticipantAttributeList a{};
  const int age = p.RawAge;
  a[3] = static_cast<int16_t>(age <= 0 ? -age : 0);
  a[4] = static_cast<int16_t>(age > 0 ? age : 0);
  a[5] = static_cast<int16_t>(FieldDigit(p.Sex));
  const int status = FieldDigit(p.PregLact);
  // Status digits above 4 leave a[6] at 0.
  if (status <= 4) a[6] = static_cast<int16_t>(status);
  // Must come after the status, which it replaces for ages up to 2, months included: 5 when the
  // nursing digit is 1, otherwise 6.
  if (age <= 2) a[6] = static_cast<int16_t>(FieldDigit(p.Nursing) == 1 ? 5 : 6);
  switch (p.Race) {
    case '1': a[7] = 1; break;
    case '2': a[7] = 2; break;
    case '3': a[7] = 3; break;
    case '4': a[7] = 4; break;
    default: a[7] = 0; break;
  }
  return a;
}

// The upper ages are inclusive: 3 gives code 2, 4 gives 3 and 18 gives 6. Ages in months fall
// under code 1. The result is used as an index into RowPopulationFlags.
int PopulationCodeOfAge(int age) {
  if (age <= 0) return 1;
  if (age <= 3) return 2;
  if (age <= 6) return 3;
  if (age <= 12) return 4;
  if (age <= 17) return 5;
  return 6;
}

int TimekeeperGroupOfAge(const TimekeeperTables& t, int age) {
  const int n = t.TimekeeperGroupCount;
  if (n <= 0) return 0;
  // Groups count from 1, so a table of 5 groups needs 6 entries. If either table is shorter, the
  // last group is returned rather than reading past the end.
  const std::size_t size = static_cast<std::size_t>(n) + 1;
  if (size > t.TimekeeperGroupLow.size() || size > t.TimekeeperGroupHigh.size()) return n;
  return TimekeeperGroupOfAge(std::span<const int>(t.TimekeeperGroupLow).first(size),
                              std::span<const int>(t.TimekeeperGroupHigh).first(size), age);
}

// Loads the survey once for the run. The flag is set only after a successful load, and later calls
// return at once.
void LoadRunSurvey(DriverRun& run) {
  if (run.surveyLoaded) return;
  run.Step = "reading the intake data files";
  const SupportSettings& sup = run.state.support;
  std::string error;
  if (!LoadIntakeSurvey(intakeFolder(run), sup.g_Exp4Fl, sup.g_NSetsIntakeData, sup.g_NRACFF, run.survey, error))
    FailRun(run, error, run.analysisTitle(), Icon::Exclamation);
  run.surveyLoaded = true;
}

LookupFileLocation ParticipantLookupFile(const DriverRun& run) {
  const TolvState& st = run.state;
  LookupFileLocation f;
  // A file list with fewer than four entries gives an empty name, which FindSingleIndividual
  // treats as a file that cannot be opened.
  f.name = st.support.g_Flx.size() > 3 ? st.support.g_Flx[3] : std::string();
  // When no existing file is found, the program folder's path is still filled in, so that the
  // error message can name it.
  f.path = plat::resolveExisting(f.name, st.g_ProgramFolder).value_or(run.programPath(f.name));
  return f;
}

// Goes from the participant number to the look-up record, and from there to the survey's own
// record. The code relies on FailRun not returning, since the pointer is dereferenced after the
// checks. LocateSingleIndividual keeps the address of the result, so the survey must stay loaded.
const IntakeParticipant& FindSingleIndividual(DriverRun& run) {
  run.Step = "looking up the individual";
  SingleIndividual& one = run.single;
  const auto [name, path] = ParticipantLookupFile(run);
  ParticipantLookupRecord rec;
  const LookupResult found = name.empty() ? LookupResult::CannotOpen : ReadParticipantLookup(path, one.ParticipantId, rec);
  if (found == LookupResult::CannotOpen)
    FailRun(run, "The participant look-up file " + path + " cannot be read. Can't continue.", kIndividualTitle,
            Icon::Exclamation);
  if (found == LookupResult::NotWholeRecords)
    FailRun(run, LookupFileFault(LookupFile::Participant, path) + " Can't continue.", kIndividualTitle,
            Icon::Exclamation);
  LoadRunSurvey(run);
  // A number that is not found, or a record with intake set 0, leaves p null and ends in the same
  // message as a mismatch.
  const IntakeParticipant* p =
      found == LookupResult::Found && rec.intakeSet != 0 ? run.survey.FindByHeader(rec.intakeSet, rec.headerPosition)
                                                         : nullptr;
  // The look-up record must lead to the participant's own day records.
  if (!p || !p->HasDays || p->DayRecordPosition != rec.dayRecordPosition)
    FailRun(run, kIndividualNotFound, kIndividualTitle, Icon::Exclamation);
  // A second record leading to the participant's days: one of the two participant numbers
  // leads to another participant's, and nothing tells which.
  std::string bytes, error;
  if (!plat::readWholeFile(path, bytes))
    FailRun(run, "The participant look-up file " + path + " cannot be read. Can't continue.", kIndividualTitle,
            Icon::Exclamation);
  if (!CheckParticipantLookup(run.survey, bytes, path, error, p)) FailRun(run, error, kIndividualTitle, Icon::Exclamation);
  // Set only after the checks have passed; it goes into the first line of the trace.
  one.SurveyNumber = rec.householdId;
  return *p;
}

void LocateSingleIndividual(DriverRun& run) {
  SingleIndividual& one = run.single;
  one.record = &FindSingleIndividual(run);
  run.Step = "writing " + std::string(trace::kIndividualTraceFile);
  if (!run.trace.create(run.programPath(trace::kIndividualTraceFile)))
    FailRun(run, run.trace.failureText(), kIndividualTitle, Icon::Exclamation);
  trace::TraceWriter(&run.trace.out()).put(trace::Participant{one.ParticipantId, one.SurveyNumber, one.TargetIteration});
  if (!run.trace.endRecord()) FailRun(run, run.trace.failureText(), kIndividualTitle, Icon::Exclamation);
}

// Runs once a period. The counters restart, so participants are numbered from 1 again and the
// progress percentages can be shown anew.
void SweepPopulation(DriverRun& run) {
  run.Step = "sweeping the population";
  LoadRunSurvey(run);
  SweepState& w = run.sweep;
  w.SequentialNumber = 0;
  w.RecordCount = 0;
  w.PercentShown = {};
  const bool single = run.single.ParticipantId != 0;
  if (single) {
    // The look-up and the start of the trace happen once; later periods find the record set and go
    // straight to the participant.
    if (!run.single.record) LocateSingleIndividual(run);
    sweepParticipant(run, *run.single.record, true);
    return;
  }
  const SupportSettings& sup = run.state.support;
  // Intake sets are held to 1 to 4: a range of 0 to 9 sweeps sets 1 to 4, and a first set above
  // the last sweeps none.
  for (int k = std::max(sup.g_FirstIntakeSet, 1); k <= std::min(sup.g_LastIntakeSet, 4); ++k) {
    const IntakeSetRange& r = run.survey.Sets[static_cast<std::size_t>(k)];
    // The end is exclusive: First 10 with Count 3 takes participants 10, 11 and 12.
    for (int32_t i = r.First; i < r.First + r.Count; ++i)
      sweepParticipant(run, run.survey.Participants[static_cast<std::size_t>(i)], false);
  }
  run.host.setProgressText(SweepProgressText(w.ProgressCaption, 100));
  YieldAndTestCancel(run);
}

}  // namespace tolv10
