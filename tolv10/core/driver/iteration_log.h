#pragma once
// What the iterations of a block of a sweep on several threads hand on, in sweep order:
// everything an iteration adds to the period's results (each binned value with its bin,
// the margins of exposure, whether the participant-iteration was a user, the calibration
// maxima of the quarterly step) and where its records begin in the block's work files.
// The run adds them to the period's results and files block after block, so that every
// floating sum is the same chain of additions as on one thread.
#include <array>
#include <cstdint>
#include <vector>

#include "tolv10/core/driver/max_tracking.h"

namespace tolv10 {

struct LoggedExposure {
  int8_t kind = 0, category = 0;
  int32_t bin = 0;        // -1: the calibration pass (no bin)
  float value = 0;
};

// The work files of the run that iterations write records to, in the order of a mark's
// text starts.
enum LoggedFile { kLoggedDump, kLoggedMax, kLoggedQuarterly, kLoggedCec, kLoggedFiles };

struct IterationMark {
  int16_t region = 0;                 // the census region the iteration drew
  int16_t PeriodFirstDay = 0;         // the period's first day as the iteration started
  bool user = false;
  uint32_t firstValue = 0;            // its values in the log's values
  std::array<float, 3> margins{};     // the margin of exposure by kind (0: none added)
  std::array<uint32_t, kLoggedFiles> textStart{};  // a block holds about 256 KB of records
};

struct IterationLog {
  std::vector<LoggedExposure> values;
  std::vector<IterationMark> marks;
  // The calibration maxima of the quarterly step by mark, held only by a log whose
  // iterations track them (a mark beyond them has none: all 0).
  std::vector<QuarterCalibrationMaxima> calibrations;

  void clear() {
    values.clear();
    marks.clear();
    calibrations.clear();
  }
  // The calibration maxima of the last mark.
  QuarterCalibrationMaxima& lastCalibration() {
    calibrations.resize(marks.size());
    return calibrations.back();
  }
  QuarterCalibrationMaxima calibration(std::size_t m) const {
    return m < calibrations.size() ? calibrations[m] : QuarterCalibrationMaxima{};
  }
  // The values of mark m: [first, end).
  uint32_t valuesEnd(std::size_t m) const {
    return m + 1 < marks.size() ? marks[m + 1].firstValue : static_cast<uint32_t>(values.size());
  }
};

}  // namespace tolv10
