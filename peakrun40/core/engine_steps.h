#pragma once
// The steps of the acute engine, in the order a run uses them.  They share the working
// state AcuteEngineRun; a step that meets bad data shows its message and throws
// EngineStop, which the entry turns into the failure exit.
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "peakrun40/core/engine_run.h"

namespace plat {
class ItemReader;
}

namespace peakrun40 {

struct EngineStop {
  StepStatus status = StepStatus::Failed;
};

// The title of the messages of a run whose figures grow beyond the range of the
// computation (a person-day's exposure, a population's bins or statistics).
inline constexpr const char* kComputationTitle = "Exposure computation";

// Copies a finished output (tempName, in the current folder) under the user's name.  A
// failed copy says so, naming the temporary file that keeps the output ("report", "plot
// file") unless the next entry of a batch takes that file (keptInTemp false), and gives
// false.
bool CopyRunOutput(AcuteEngineRun& run, const std::string& tempName, const std::string& target,
                   const std::string& what, bool keptInTemp = true);

// Shows a message and leaves through the failure exit.
[[noreturn]] void FailRun(AcuteEngineRun& run, const std::string& text, const std::string& title = "",
                          plat::Icon icon = plat::Icon::Critical);

// Items of a text file the engine reads (pass file, residue file).  A missing or
// malformed item shows the failure text, with the line number between the two parts when
// lineSuffix is given, and leaves through the failure exit.
class EngineItems {
 public:
  EngineItems(AcuteEngineRun& run, plat::ItemReader& in, std::string failText, std::string title,
              std::string lineSuffix = "")
      : run_(run), in_(in), failText_(std::move(failText)), title_(std::move(title)), lineSuffix_(std::move(lineSuffix)) {}
  int16_t i16();
  int32_t i32();
  float f32();
  std::string text();
  std::string line();
  [[noreturn]] void bad();
  plat::ItemReader& reader() { return in_; }

 private:
  AcuteEngineRun& run_;
  plat::ItemReader& in_;
  std::string failText_, title_, lineSuffix_;
};

// --- Run settings from the pass file -----------------------------------------------------
// The settings of the current batch entry (0 = single run) into run.Settings, and their
// copy into the program state (LastRunSettings).  drevpass.tmp is read at the first call
// of a run; a problem with it ends the run when the run reaches it (a batch runs the
// entries before a faulty one).
void ReadAcuteRunSettings(AcuteEngineRun& run);
// The working settings of a residue file of the pass file (entry 0: a single run; a batch
// entry 1..batchCount), with what the program state adds (the populations' names and PADs,
// the generator chosen, the run kind of the window).
AcuteRunSettings EntrySettings(const AcutePassFile& p, int entry, const AcuteRunState& st);
// The CEC settings as both forms of the pass file give them: maximum printed records,
// minimum contribution, CEC file name; bound basis; low and high bound; spreadsheet
// format and suppress-warning values.  Percentile bounds become upper-tail percents.
void TakeCecSettings(int32_t records, double minPercent, const std::string& path, int16_t basis, float low, float high,
                     int16_t excel, int16_t suppress, AcuteRunSettings& s);
// The endpoint code from NOEL, aRfD and the PAD flag ("" unless exposures are per kg
// body weight in an acute run).
std::string DeriveEndpointCode(int16_t divideByBodyWeight, int16_t runKind, float noel, float arfd,
                               int16_t padOn);
// The run comment split into its three report lines (65, 79 and the rest).
std::array<std::string, 4> SplitRunComment(const std::string& comment);

// --- Survey data --------------------------------------------------------------------------
void ReadCommodityMaster(AcuteEngineRun& run);
void LoadSurveyLookupTables(AcuteEngineRun& run);
// Parses every intake file of the run's list into run.Survey (once per run).
void LoadSurveyData(AcuteEngineRun& run);
// The household look-up file of the older survey (its CEC report labels each record group
// with the household and sample person of the record of its number), read once before the
// CEC run it labels: a household and sample person given by two records ends the run, since
// the report would show one of the two record groups under another's numbers, and so does
// a file that is not a whole number of records (every label read shifted).  A file that
// cannot be read is left to the report, which labels its records 0-00 after a warning.
void CheckHouseholdLookup(AcuteEngineRun& run);

// The raw fields of a person that the demographic codes are built from.
struct RawPersonFields {
  int16_t RawAge = 0;
  char Sex = ' ', Race = ' ', Hispanic = ' ', PregLact = ' ', Nursing = ' ';
  int16_t Month = 0, Day = 0;
  float BodyWeight = 0;
};
// Parses one intake file's bytes, appending to out.  combinationLimit is FoodFormCount.
// On damaged data returns false with a message text in error; so too for a negative sample
// weight or food grams that are not a number, infinite or negative (the text names the
// file, the participant, the entry and the value), and for a person that this file or an
// earlier one of out gives already (the text names the files, the participant and where
// each copy stands).  displayName: the file as the disk spells it.
bool ParseIntakeFile(std::string_view bytes, const std::string& displayName, int databaseType,
                     int32_t combinationLimit, SurveyData& out, std::string& error);
// The intake file (as the messages name it) that holds person p of survey.
const std::string& IntakeFileOf(const SurveyData& survey, const IntakePerson& p);
// A person-day as the messages name it: "participant 31134 (sample person 0) on survey
// day 1" (or "on survey days 1 and 2" with the two-day average).
std::string PersonDayText(const AcuteEngineRun& run, const IntakePerson& p, int dayIndex);
// The inputs of a person-day's exposure, for the messages of population figures beyond the
// range of the computation: the person-day, its intake file, its body weight and its
// largest share (food, grams and residue).  "" when at names no person.
std::string PersonDayInputsText(const AcuteEngineRun& run, PersonDayAt at);
// Every input of a population's exposures: the grams (and body weights, when exposures are
// per kg) of the run's intake files, and the residue file.
std::string SurveyInputsText(const AcuteEngineRun& run);

// --- Demographic codes and membership -----------------------------------------------------
int16_t SurveySeason(int month, int day);
int16_t PopulationCategory(int rawAge, char sex, char field10, char field11);
// Codes 1..14 of a person (database type 0: region from the header's digit).
std::array<int16_t, 15> ComputeDemographicCodes(int databaseType, char regionDigit, const RawPersonFields& f);
void SetUpPopulationCodes(AcuteEngineRun& run);
// Sets run.Day.PopulationMember / MemberSlots / AnyMember and adds to WeightAll, CountAll.
void TestPopulationMembership(AcuteEngineRun& run, const IntakePerson& person);

// --- Residue tables -----------------------------------------------------------------------
void LoadRdfValues(AcuteEngineRun& run);
void ComputeRdlMeans(AcuteEngineRun& run);
void BuildResidueTables(AcuteEngineRun& run);
void ReadAcuteResidueFoods(AcuteEngineRun& run);
void SpreadCommodityResidues(AcuteEngineRun& run);
void BuildExposureFactors(AcuteEngineRun& run);

// --- Bins -----------------------------------------------------------------------------
// The bins of every population at the start of a pass.  A layout whose bounds are not all
// finite (the calibration mean too large for the geometric bins, or a DWLOC top beyond the
// range of single precision) ends the run, naming the population.
void SetUpBinBounds(AcuteEngineRun& run);
int AcuteBinIndex(float x, float m);
// The same index computed with a logarithm, as the layout defines it (tests compare both).
int AcuteBinIndexByLogarithm(float x, float m);
int DwlocBinIndex(float v, float m, float t);
void AddToPopulationBins(AcuteEngineRun& run, int p, float value, int32_t weight);
// The look-up of the acute bins at scale m (see AcuteBinLookup), and the bin it gives x
// (the same as AcuteBinIndex(x, lookup.Scale)).
AcuteBinLookup MakeAcuteBinLookup(float m);
int AcuteBinIndex(const AcuteBinLookup& lookup, float x);
// Adds weight w to the bin of each of the count exposures (at the scale of the
// population's look-up) and raises `largest` to the largest exposure.
void AddExposuresToBins(const float* exposures, int count, const AcuteBinLookup& lookup, double w, double* bins,
                        float& largest);
// CEC percentiles to exposures from the population's bins and per-capita exceedance.
void ComputeCecExposureBounds(AcuteEngineRun& run, int p, float& low, float& high);
float InterpolateExceedance(const float* bounds, const double* exceedance, int topBin, float percent);

// --- Participant loop and person-day -----------------------------------------------------
// One sweep over the survey (one pass).
void SweepParticipants(AcuteEngineRun& run);
// The kept food entries of the person-day in `day` (its person and day index set).
void ReadPersonDayFoods(AcuteEngineRun& run, PersonDayState& day);
// Sizes a person-day's buffers for the run's survey and tables.
void SizePersonDayBuffers(const AcuteEngineRun& run, PersonDayState& day);
// Water data missing for the person (database type 0: code 998 or more; type 1: day 1
// below 0; type 2: either day below 0).
bool WaterMissing(int databaseType, const IntakePerson& person);
// The pointer of the column that draw u selects (0 when none does).
int SelectPointerColumn(EngineResidueTables& res, int c, float u);
// A value of type-6 entry r at draw u: stored values first, then limit-of-detection
// values, then zeros; position is the stored value's number (0 for the others).
inline float DrawRdfValue(const ResidueDistributionList& rdl, const std::vector<float>& values, int r, float u,
                          int32_t& position) {
  const int32_t q = static_cast<int32_t>(std::floor(static_cast<double>(u) * rdl.RdfTotalCount[r])) + 1;
  position = 0;
  if (q <= rdl.RdfStoredCount[r]) {
    position = q;
    return values[rdl.RdfFirstRecord[r] + q - 1];
  }
  return q <= rdl.RdfNonZeroCount[r] ? rdl.RdfLodResidue[r] : 0.0f;
}
// The draws of one iteration of the person-day in `day` (its kept foods read), in the
// order an iteration takes them: a pointer column per food with a distribution when the
// residue lines have several columns, then a residue for every food that neither takes
// its combination's held residue nor its water group's (day.Slots); what each food takes
// of them (day.FoodSlot, day.FoodWeight).  Returns the number of draws.  Which draws a
// person-day takes does not depend on the values drawn: the pass on several threads
// counts them with this ahead of the workers.
int PlanIterationDraws(AcuteEngineRun& run, PersonDayState& day);
// Whether the computing pass may draw the iterations of a person-day in batches: no
// calibration, QA trace or CEC records (they follow each draw), and every row of the list
// of a known type.  The draws and values are the same either way.
bool BatchedDrawsFit(const AcuteEngineRun& run);
// Hours of a clock time hhmm (1230 gives 12.5).
float OccasionHour(int16_t clockTime);
// The iterations of the person-day in lane.Day: their exposures into lane.Exposures, and
// the lane's bins, whole-weight totals and extremes.
void ComputePersonDayExposure(AcuteEngineRun& run, PassLane& lane);
// Adds a person-day's exposures (DWLOC: its drinking-water levels) times the person's
// weight to the floating sums of its populations, iteration by iteration.  Each
// population's sum is its own chain of additions, so population after population gives
// the same sums as iteration after iteration.
void FoldPersonDaySums(AcuteEngineRun& run, const IntakePerson& person, const int16_t* slots, size_t slotCount,
                       float waterKg, const float* exposures, int iterations);

// --- Drinking water and the QA trace -----------------------------------------------------
float PopulationEndpoint(const AcuteEngineRun& run, int slot);
float DwlocLevel(float endpoint, float exposure, float bodyWeight, float waterKg);
std::string TraceLineT5(float endpoint, float exposure, const std::string& bodyWeightText,
                        float waterKg, float level);
void WriteTraceLine(AcuteEngineRun& run, const std::string& line);
// A line of the QA DWLOC trace could not be written (errno says why): the run ends with a
// message naming the file and the reason.
[[noreturn]] void TraceWriteFailed(AcuteEngineRun& run);

// --- Passes on several threads -------------------------------------------------------------
// A failure met where no message may be shown (a worker thread of a pass, or the walk
// ahead of the workers): FailRun keeps its text here and leaves as usual.  The run's own
// thread shows it when the sweep reaches it in order.
struct DeferredFailure {
  bool Set = false;
  std::string text, title;
  plat::Icon icon = plat::Icon::Critical;
};
// While alive, FailRun on this thread keeps its message in `into` instead of showing it.
class DeferFailures {
 public:
  explicit DeferFailures(DeferredFailure& into);
  ~DeferFailures();
  DeferFailures(const DeferFailures&) = delete;
  DeferFailures& operator=(const DeferFailures&) = delete;

 private:
  DeferredFailure* previous_;
};

// The progress label of a pass ("Progress:  n%" once per whole percent of the survey's
// expected headers) and the event loop's turn at most every 50 ms.
class PassProgress {
 public:
  PassProgress(AcuteEngineRun& run, std::string lines) : run_(run), lines_(std::move(lines)) {}
  void yield();
  // The percent reached after `headers` headers, unless already shown.
  void show(int32_t headers);

 private:
  AcuteEngineRun& run_;
  std::string lines_;
  std::array<bool, 101> shown_{};
  std::chrono::steady_clock::time_point last_;
  bool yielded_ = false;
};

// The threads a run uses: `requested` when above 0, else PEAKRUN40_THREADS when set to a
// number above 0, else the machine's cores.
int ResolveEngineThreads(int requested);
// The threads of the pass about to run: 1 where the pass runs in order (calibration, CEC
// passes, the QA trace, no Monte Carlo draws, a single thread asked for, or weight totals
// too large to add up exactly).
int PassThreadCount(const AcuteEngineRun& run);
// The sweep of a pass on `threads` workers, with the totals, bins and reports of the
// sweep in order (see engine_parallel.cpp).
void SweepInParallel(AcuteEngineRun& run, int threads, PassProgress& progress);

}  // namespace peakrun40
