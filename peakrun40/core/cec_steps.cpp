// The CEC steps inside the analysis passes: the record estimate and the iteration limit
// after the sizing pass, the header of cec1.tmp, and the records of the computing pass,
// collected per person-day and written when its iterations are done.
#include <cmath>
#include <cstdlib>

#include "peakrun40/core/cec_steps.h"
#include "peakrun40/core/cec_work.h"
#include "peakrun40/core/report_writers.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace peakrun40 {

using namespace cec;

// Every iteration up to 20, then a tenth of those beyond 20, and above 100 a tenth of those beyond
// 100 on a base of 40. The divisions truncate: 25 gives 20, 100 gives 28, 101 gives 40 and 1000
// gives 130. Without Monte Carlo a single iteration is enough.
int CecSizingIterations(bool monteCarlo, int N) {
  if (!monteCarlo) return 1;
  if (N <= 20) return N;
  if (N <= 100) return (N - 20) / 10 + 20;
  return (N - 100) / 10 + 40;
}

// Scales the count of the sizing pass up to the full run: 1,400 hits in 28 sizing iterations
// become 5,000 for a run of 100. The product is formed in double, so it cannot overflow an
// integer, and a sizing count of zero or less gives 0 instead of a division by zero.
long long CecRecordEstimate(long long windowCount, int iterations, int sizingIterations) {
  if (sizingIterations <= 0) return 0;
  return plat::roundHalfEven(static_cast<double>(windowCount) * iterations / sizingIterations);
}

// Worked example: 28,000 person-days over 28 sizing iterations are 1,000 per iteration; a band 5
// points wide keeps 50 of them, and 40,000 / 50 gives a limit of 800 iterations.
long long CecIterationLimitCandidate(double personDays, int sizingIterations, float lowTailPercent,
                                     float highTailPercent) {
  constexpr long long kNone = 1LL << 40;
  // (C / n) x |low - high| / 100, the difference of the two singles a single.
  const double band = std::fabs(lowTailPercent - highTailPercent);
  const double perIteration = personDays / sizingIterations * band / 100.0;
  // Written as a negation so that NaN takes this exit along with zero, as when both tail percents
  // are equal.
  if (!(perIteration > 0)) return kNone;
  const double c = std::floor(40000.0 / perIteration);
  // Capped before the cast, because converting a double too large for long long is undefined.
  return c >= static_cast<double>(kNone) ? kNone : static_cast<long long>(c);
}

namespace {

// One record of the person-day being computed.
struct BufferedRecord {
  float exposure = 0;
  // Counts the further iterations that gave the same exposure, so it starts at 0 and the file gets
  // repeats + 1.
  int32_t repeats = 0;
  std::string demographic;  // without NX
  std::string values;
  std::vector<std::string> foods;
};

// Holds cec1.tmp open from WriteCecFileHeader to EndComputingPass. In between, each person-day
// fills buffer_ through BufferCecRecord and empties it through FlushCecRecords, so the record
// texts reach the file only once their repeat counts are final.
class ProgramCecSteps : public AcuteCecSteps {
 public:
  StepStatus AfterSizingPass(AcuteEngineRun& run) override;
  void WriteCecFileHeader(AcuteEngineRun& run) override;
  void BeginPersonDay(AcuteEngineRun&) override { used_ = 0; }
  void FlushCecRecords(AcuteEngineRun& run) override;
  StepStatus BufferCecRecord(AcuteEngineRun& run, int iteration, float exposure) override;
  void EndComputingPass(AcuteEngineRun& run) override;
  StepStatus GenerateCecReport(AcuteEngineRun& run) override {
    // Drops the handle on cec1.tmp if it is still open, before the report steps go to the work
    // files. After a normal EndComputingPass there is nothing left to close.
    records_.abandon();
    GenerateCecReportSteps(run);
    return StepStatus::Ok;
  }
  void RedoLastCec(AcuteEngineRun& run, plat::ItemReader& passFile) override { RedoLastCecSteps(run, passFile); }

 private:
  void buildRecord(AcuteEngineRun& run, BufferedRecord& r, float x);
  TextOut records_;
  // Grows but is not shrunk: the first used_ entries belong to the current person-day, and the
  // rest are kept so that their strings and vectors can be reused.
  std::vector<BufferedRecord> buffer_;
  size_t used_ = 0;
  // Scratch space of buildRecord, with one element per food entry of the person-day.
  std::vector<float> contribution_, percent_;
};

// Runs between the sizing and computing passes and relies on the counts the sizing pass left in
// run. Basis 1 (amounts) can stop the run on the record estimate; basis 0 (tail percents) gets its
// windows from the report writers and may have its iterations limited instead.
StepStatus ProgramCecSteps::AfterSizingPass(AcuteEngineRun& run) {
  AcuteRunSettings& s = run.settings();
  AcuteRunState& st = run.state;
  const int N = s.Iterations;
  const int n = s.PassIterations;
  const int npop = run.Pops.Count;

  if (s.CecBoundBasis == 1 && CecRecordEstimate(run.CecWindowCount, N, n) > 50000) {
    run.ui.msg(
        "Based on the preliminary exposure analysis used to calibrate this CEC analysis, it is estimated that the "
        "low and high exposure amounts that you specified will generate over 50,000 records. You must specify low "
        "and high exposure amounts with a narrower band in order to reduce the number of cec records to less than "
        "50,000.",
        "Too many CEC records", plat::Buttons::OK, plat::Icon::Information);
    return StepStatus::Stopped;
  }

  // The report tables and the CEC bounds, empty.
  AcuteReportTables& t = run.Report;
  // Populations are numbered from 1, so slot 0 exists but stays unused by the population loops
  // here.
  const size_t slots = static_cast<size_t>(npop) + 1;
  t.TopBin.assign(slots, 0);
  t.UserExceedance.assign(slots * ExposureBins::kBins, 0.0);
  t.CapitaExceedance.assign(slots * ExposureBins::kBins, 0.0);
  t.UserPercentiles.assign(slots * 17, 0.0);
  t.CapitaPercentiles.assign(slots * 17, 0.0);
  t.CecLowBound.assign(slots, 0.0f);
  t.CecHighBound.assign(slots, 0.0f);
  st.CecWindowLow.assign(slots, 0.0f);
  st.CecWindowHigh.assign(slots, 0.0f);
  if (s.CecBoundBasis == 0) {
    // Must come after the tables above are emptied, or the windows it sets would be wiped again.
    const StepStatus mode1 = run.services.reports->WritePopulationReports(run, 1);
    if (mode1 != StepStatus::Ok) return mode1;
  }

  // Records only in the first iterations when a percentile band would give too many.
  long long limit = 5000;
  if (s.CecBoundBasis == 0) {
    for (int p = 1; p <= npop; ++p) {
      // A population missing from the totals counts as empty. Empty ones are skipped, since they
      // add no records and should not influence the limit.
      const double count = static_cast<size_t>(p) < run.Totals.CountAll.size() ? run.Totals.CountAll[p] : 0.0;
      if (count == 0) continue;
      const long long candidate = CecIterationLimitCandidate(count, n, s.CecLowTailPercent, s.CecHighTailPercent);
      // The smallest candidate wins, so the most populous group sets the limit for all. With
      // candidates 800 and 2,000 the limit is 800; if none is below 5,000, it stays at 5,000.
      if (candidate < limit) limit = candidate;
    }
  }
  // The cast cannot lose digits: the limit starts at 5,000, only goes down, and a candidate is not
  // negative.
  run.CecIterationLimit = static_cast<int16_t>(limit);
  if (run.CecIterationLimit < N && s.CecSuppressWarning == 0) {
    const plat::Answer a = run.ui.msg("CEC records will be generated only for the first" + Str(limit) +
                                          " iterations in the MCA",
                                      "CEC file generator", plat::Buttons::OKCancel, plat::Icon::Information);
    if (a != plat::Answer::OK) return StepStatus::Stopped;
  }
  return StepStatus::Ok;
}

void ProgramCecSteps::WriteCecFileHeader(AcuteEngineRun& run) {
  const AcuteRunSettings& s = run.settings();
  const AcuteRunState& st = run.state;
  // Work files of an earlier run are about to be replaced.
  plat::deleteFile(kRunMarkFile, st.ProgramFolder);
  used_ = 0;
  // Reset here because the count numbers the records and is written as the total at the end of the
  // same file.
  run.CecRecordCount = 0;
  records_.open(run, kRecordFile);
  TextOut& o = records_;
  o.line(Pr(static_cast<int>(run.settings().CecCumulative)));
  o.line("");
  o.line("DREV-VEZE Acute Critical Exposure Contribution Analysis (Ver. " + st.ProgramVersionText + ", " +
         st.RacFFVersion + ")");
  o.line(st.SurveyName);
  o.line("Residue file = " + s.ResidueFileName);
  if (!s.AcuteReportFile.empty()) o.line("Acute report = " + s.AcuteReportFile);
  o.line("Date and time of analysis: " + plat::dateText() + " " + plat::timeText());
  o.line(s.ByEatingOccasion ? "Food and foodform consumption evaluated by eating occasion."
                            : "Daily totals for food and foodform consumption used.");
  o.line(s.UseAdjustmentFactor2 ? "Adjustment factor #2 used." : "Adjustment factor #2 not used.");
  o.line("Minimum exposure contribution =" + Str(s.CecMinContribution) + "%");
  if (s.MonteCarlo != 0) {
    o.line("MC Iterations =" + Str(static_cast<int>(s.Iterations)) + "  Seed =" + Str(static_cast<int>(s.Seed)) +
           (s.UseMersenneTwister ? "  RNG = Mersenne Twister" : "  RNG = Builtin"));
  }
  if (run.CecIterationLimit < s.Iterations)
    o.line("CEC records generated for first" + Str(static_cast<int>(run.CecIterationLimit)) + " iterations.");
  o.line(s.DivideByBodyWeight ? "Exposures divided by body weight" : "Exposures not divided by body weight");
  o.line("");
  o.line("Subpopulations:");
  // The list is written without a count, so its end is marked by the fixed line that follows it.
  for (int j = 1; j <= run.Pops.Count; ++j) o.line("  " + Pic(j, "##") + "  " + ReportPopulationName(run, j));
  o.line("9999");
  o.line("");
}

// Called in both passes, with CecRecordFlag telling them apart: at 0 it merely counts exposures
// for the estimate, otherwise it keeps a record for an exposure that at least one of the person's
// populations accepts.
StepStatus ProgramCecSteps::BufferCecRecord(AcuteEngineRun& run, int iteration, float x) {
  const AcuteRunSettings& s = run.settings();
  if (run.CecRecordFlag == 0) {
    // Sizing pass: exposures in the amount window (the calibration pass's count is
    // discarded by the driver).
    if (s.CecBoundBasis == 1 && AcceptsExposure(run, 1, 0, x)) ++run.CecWindowCount;
    return StepStatus::Ok;
  }
  // The iteration equal to the limit is still recorded. Zero exposure must leave here, because
  // buildRecord divides by x.
  if (iteration > run.CecIterationLimit || x == 0) return StepStatus::Ok;
  bool wanted = false;
  for (int16_t p : run.Day.MemberSlots) {
    if (AcceptsExposure(run, s.CecBoundBasis, p, x)) {
      wanted = true;
      // One accepting population is enough: the record is stored once and lists all member slots
      // itself.
      break;
    }
  }
  if (!wanted) return StepStatus::Ok;
  for (size_t r = 0; r < used_; ++r) {
    // Exact equality is intended: exposures 0.5, 0.5 and 0.7 make two records, the first with one
    // repeat. A repeat keeps the foods and residues of the iteration that came first and does not
    // raise CecRecordCount.
    if (buffer_[r].exposure == x) {
      ++buffer_[r].repeats;
      return StepStatus::Ok;
    }
  }
  if (used_ == buffer_.size()) buffer_.emplace_back();
  // The reference is taken after the vector has grown, since emplace_back may move the elements.
  BufferedRecord& r = buffer_[used_++];
  // Raised before buildRecord, which reads it as the number of this record.
  ++run.CecRecordCount;
  buildRecord(run, r, x);
  return StepStatus::Ok;
}

// Works in two passes over the foods: the first computes contributions and percents and counts
// those reaching the minimum, the second formats a line for each of them. The demographic and
// value texts come last because they carry that count. Expects x to be nonzero.
void ProgramCecSteps::buildRecord(AcuteEngineRun& run, BufferedRecord& r, float x) {
  const AcuteRunSettings& s = run.settings();
  const PersonDayState& day = run.Day;
  const IntakePerson& person = *day.Person;
  const EngineResidueTables& res = run.Res;
  const bool perKg = s.DivideByBodyWeight != 0;
  const bool factor2 = s.UseAdjustmentFactor2 != 0;
  const bool twoDay = run.state.TwoDayAverage != 0;
  const bool cumulative = run.settings().CecCumulative != 0;
  const float minimum = s.CecMinContribution;
  const float bw = person.BodyWeight;
  const int n = day.n;
  r.exposure = x;
  r.repeats = 0;

  // Contribution (micrograms, per kg when divided) and percent of every food entry.
  contribution_.assign(static_cast<size_t>(n), 0.0f);
  percent_.assign(static_cast<size_t>(n), 0.0f);
  int nf = 0;
  for (int k = 0; k < n; ++k) {
    const int c = day.Foods[k].Combination;
    float ck = day.Foods[k].Grams * day.EntryResidue[k] * res.FFAdjFactor1[c];
    if (perKg) ck /= bw;
    if (factor2) ck *= res.FFAdjFactor2[c];
    contribution_[k] = ck;
    if (ck == 0) continue;
    // The contribution is in thousandths of the unit of x, so times 100 and over 1,000 becomes a
    // division by 10: 50 against an exposure of 0.1 gives 500, then 50 percent.
    float pk = (ck / x) / 10.0f;
    // With two-day averaging the percent is halved, while the stored contribution stays that of
    // the single day.
    if (twoDay) pk /= 2.0f;
    percent_[k] = pk;
    if (pk >= minimum) ++nf;
  }

  // The entry may still hold the foods of an earlier person-day.
  r.foods.clear();
  for (int k = 0; k < n; ++k) {
    if (!(percent_[k] >= minimum)) continue;
    const int c = day.Foods[k].Combination;
    std::string line = "    " + Pic(static_cast<int>(run.Lookup.CombinationCommodity[c]), "###") + ", " +
                       Pic(static_cast<int>(run.Lookup.FFCode[c]), "###") + ", " +
                       Pic(day.Foods[k].Grams, "#####.#") + ", " + Pic(day.EntryResidue[k], "#####.######") + ", " +
                       Pic(res.FFAdjFactor1[c], "##.##") + ", " +
                       (factor2 ? Pic(res.FFAdjFactor2[c], "##.##") : std::string(" 1.00")) + ",  " +
                       NoBlanks(contribution_[k] / 1000.0f) + ", " + Pic(percent_[k], "###.##");
    if (cumulative) {
      line += "," + Pic(static_cast<int>(day.EntryRdlPointer[k]), "###") + "," +
              Pic(static_cast<long long>(day.EntryRdfIndex[k]), "#######");
    }
    r.foods.push_back(std::move(line));
  }
  // The count goes into both text lines ahead of the foods, so a reader depends on it matching the
  // number of food lines.
  if (static_cast<int>(r.foods.size()) != nf) {
    FailRun(run, "Fatal error. Please notifiy Halvern Software and send the current residue file",
            "Internal error check", plat::Icon::Critical);
  }

  const int age = person.RawAge;
  // A positive age is in years; zero or a negative one is in months, so 34 becomes 34Y and -7
  // becomes 7M.
  const std::string ageText = age > 0 ? Str(age) + "Y" : Str(std::abs(age)) + "M";
  // The repeat count is left off here, as later iterations can still raise it; FlushCecRecords
  // appends it.
  r.demographic = Str(static_cast<long long>(run.CecRecordCount)) + ",  " +
                  Str(static_cast<long long>(day.RecordGroupSequence)) + ", " +
                  Str(static_cast<long long>(person.ParticipantId)) + ",  " + Str(static_cast<int>(day.DayIndex)) +
                  ",  " + std::string(1, day.SexLetter) + ",  " + ageText + ",  " + Str(bw) + ",  " + Str(nf);
  r.values = Str(x) + ", " + Str(static_cast<long long>(person.SampleWeight)) + ", " + Str(nf) + ", " +
             Str(static_cast<int>(day.MemberSlots.size()));
  for (int16_t p : day.MemberSlots) r.values += ", " + Str(static_cast<int>(p));
}

// Writes the records in the order their exposures first occurred, each closed by an empty line. An
// exposure seen in three iterations has repeats 2 and is written with 3.
void ProgramCecSteps::FlushCecRecords(AcuteEngineRun&) {
  for (size_t i = 0; i < used_; ++i) {
    const BufferedRecord& r = buffer_[i];
    records_.line(r.demographic + ", " + Pic(static_cast<long long>(r.repeats) + 1, "####"));
    records_.line(r.values);
    for (const std::string& f : r.foods) records_.line(f);
    records_.line("");
  }
  // Empties the buffer logically; the entries keep their storage for the next person-day.
  used_ = 0;
}

void ProgramCecSteps::EndComputingPass(AcuteEngineRun& run) {
  // Counts distinct records, not iterations: repeats are not part of this total.
  records_.line("Total Number of CEC records = " + Pr(static_cast<long long>(run.CecRecordCount)));
  // Closing here, rather than through abandon, writes the buffered rest and reports a failure.
  records_.close();
}

}  // namespace

std::unique_ptr<AcuteCecSteps> MakeAcuteCecSteps() { return std::make_unique<ProgramCecSteps>(); }

}  // namespace peakrun40
