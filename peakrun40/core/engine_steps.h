#pragma once
// The steps of the acute engine, in the order a run uses them.  They share the working
// state AcuteEngineRun; a step that meets bad data shows its message and throws
// EngineStop, which the entry turns into the failure exit.
#include <array>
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

// Copies a finished output (tempName, in the current folder) under the user's name.  A
// failed copy says so, naming the temporary file that keeps the output ("report", "plot
// file"), and gives false.
bool CopyRunOutput(AcuteEngineRun& run, const std::string& tempName, const std::string& target,
                   const std::string& what);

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

// The raw fields of a person that the demographic codes are built from.
struct RawPersonFields {
  int16_t RawAge = 0;
  char Sex = ' ', Race = ' ', Hispanic = ' ', PregLact = ' ', Nursing = ' ';
  int16_t Month = 0, Day = 0;
  float BodyWeight = 0;
};
// Parses one intake file's bytes, appending to out.  combinationLimit is FoodFormCount.
// On damaged data returns false with a message text in error.
bool ParseIntakeFile(std::string_view bytes, const std::string& displayName, int databaseType,
                     int32_t combinationLimit, SurveyData& out, std::string& error);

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
void SetUpBinBounds(AcuteEngineRun& run);
int AcuteBinIndex(float x, float m);
// The same index computed with a logarithm, as the layout defines it (tests compare both).
int AcuteBinIndexByLogarithm(float x, float m);
int DwlocBinIndex(float v, float m, float t);
void AddToPopulationBins(AcuteEngineRun& run, int p, float value, int32_t weight);
// CEC percentiles to exposures from the population's bins and per-capita exceedance.
void ComputeCecExposureBounds(AcuteEngineRun& run, int p, float& low, float& high);
float InterpolateExceedance(const float* bounds, const double* exceedance, int topBin, float percent);

// --- Participant loop and person-day -----------------------------------------------------
// One sweep over the survey (one pass).
void SweepParticipants(AcuteEngineRun& run);
void ReadPersonDayFoods(AcuteEngineRun& run);
// The pointer of the column that draw u selects (0 when none does).
int SelectPointerColumn(EngineResidueTables& res, int c, float u);
// A value of type-6 entry r at draw u: stored values first, then limit-of-detection
// values, then zeros; position is the stored value's number (0 for the others).
float DrawRdfValue(const ResidueDistributionList& rdl, const std::vector<float>& values, int r, float u,
                   int32_t& position);
// Hours of a clock time hhmm (1230 gives 12.5).
float OccasionHour(int16_t clockTime);
void ComputePersonDayExposure(AcuteEngineRun& run);

// --- Drinking water and the QA trace -----------------------------------------------------
float PopulationEndpoint(const AcuteEngineRun& run, int slot);
float DwlocLevel(float endpoint, float exposure, float bodyWeight, float waterKg);
std::string TraceLineT5(float endpoint, float exposure, const std::string& bodyWeightText,
                        float waterKg, float level);
void WriteTraceLine(AcuteEngineRun& run, const std::string& line);

}  // namespace peakrun40
