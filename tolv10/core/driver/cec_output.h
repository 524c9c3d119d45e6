#pragma once
// The critical-exposure side of a run: the bounds computed from the first pass's bins
// (percentile bounds), the header of TolvCEC.tmp, and the record of every
// participant-iteration whose tested exposure lies within the bounds, with its exposure by
// kind and category and its contributions by route row.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "platform/core/ui.h"
#include "tolv10/core/driver/exposure_sources.h"
#include "tolv10/core/reports/period_results.h"

namespace tolv10 {

inline constexpr const char* kCecComputationTitle = "CEC Computation";
inline constexpr const char* kCecNotEnoughVariation =
    "Not enough distribution variation to allow computation of percentile boundaries for CEC. ";
inline constexpr const char* kCecLowBoundZero = "Exposure corresponding to low percentile is 0. Can't compute CEC.";
inline constexpr const char* kCecHighBoundZero = "Exposure corresponding to high percentile is 0. Can't compute CEC.";

// The exposure bounds from the percentiles of pass 1 (lowPercentAbove = 100 - the low
// percentile, likewise high) over the bins of cell: WeightedPopulation and WeightedUsers of
// results are the period's population and user weights.  Returns 0 with the bounds set, or
// 1 after one of the three messages with the bounds untouched.
int ComputeCecBounds(const PeriodResults& results, ExposureCell cell, float lowPercentAbove,
                     float highPercentAbove, float& CecLowBound, float& CecHighBound, plat::Ui& ui);

// Contributions by route row (1 to N) and category (1 to 3 occupant routes, 4 to 6
// applicator routes), optionally by day (1 to D) for the maximum-day analyses.
class CecRowTable {
 public:
  // Rows 0 to rows, categories 0 to 6, days 0 to days (0 for a table without days); all 0.
  void resize(int rows, int days = 0);
  void clear();
  int rows() const { return rows_; }
  int days() const { return days_; }
  float& at(int row, int category, int day = 0) { return data_[index(row, category, day)]; }
  float at(int row, int category, int day = 0) const { return data_[index(row, category, day)]; }

 private:
  std::size_t index(int row, int category, int day) const {
    return (static_cast<std::size_t>(row) * 7 + static_cast<std::size_t>(category)) *
               static_cast<std::size_t>(days_ + 1) + static_cast<std::size_t>(day);
  }
  int rows_ = 0, days_ = 0;
  std::vector<float> data_;
};

// Types 8 and 9: adds to rows the daily contributions of days firstDay to lastDay (the
// maximum day, or the X days of the maximum window), as sums: divided neither by the
// number of days nor by the body weight.
void AddCecWindowContributions(CecRowTable& rows, const CecRowTable& daily, int firstDay, int lastDay);

// Writes the record of one participant-iteration when the tested exposure lies within
// [low, high] (both inclusive); returns whether it wrote.  LastCategory: the last
// category of kinds 0 and 1 for runs with residential exposure.
bool WriteCecRecord(plat::PrintWriter& out, const ExposureSources& sources, const IterationIdentity& who,
                    const IterationExposureTable& x, const std::array<int, 2>& LastCategory,
                    const CecRowTable& rows, float CecLowBound, float CecHighBound);

// The route-row block of a record: the count of non-zero contributions, then one line each.
void WriteCecContributions(plat::PrintWriter& out, const CecRowTable& rows);

// One route row of the header: its scenario file and the scenario's texts.
struct CecRouteRowText {
  std::string AgxPath;
  std::string ChemicalName;
  std::string TreatmentText;
  int RouteCode = 0;  // 1 inhalation, 2 dermal, 3 oral, 4 dermal with hand-to-mouth
};

struct CecFileFacts {
  std::string AnalysisName;
  int BoundsMode = 1;                           // 1 exposure bounds, 2 percentile bounds
  float LowPercentAbove = 0, HighPercentAbove = 0;
  float LowBound = 0, HighBound = 0;            // the bounds in force
  int Iterations = 0, Seed = 0;
  std::string ResidueFile;
  int UseSecondFactor = 0;
  float DietaryPotency = 1;
  std::string AgmFile;
  std::vector<CecRouteRowText> RouteRows;       // rows 1 to N as [0] to [N - 1]
};

// The header lines of TolvCEC.tmp (the date and time from the platform clock).
void WriteCecFileHeader(plat::PrintWriter& out, const CecFileFacts& facts, const ExposureSources& sources);

}  // namespace tolv10
