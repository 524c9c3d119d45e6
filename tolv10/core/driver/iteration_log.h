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
};
using MarginsByKind = std::array<float, 3>;                    // 0: none added
using RecordStarts = std::array<uint32_t, kLoggedFiles>;       // a block holds about 256 KB of records

struct IterationLog {
  std::vector<LoggedExposure> values;
  std::vector<IterationMark> marks;
  // By mark, each held only as far as the last mark that has one (a mark beyond has none:
  // all 0): the calibration maxima of the quarterly step, the margins of exposure, where the
  // iteration's records start in the block's work files.  An iteration that writes or adds
  // none of them writes nothing here.
  std::vector<QuarterCalibrationMaxima> calibrations;
  std::vector<MarginsByKind> margins;
  std::vector<RecordStarts> recordStarts;

  void clear() {
    values.clear();
    marks.clear();
    calibrations.clear();
    margins.clear();
    recordStarts.clear();
  }
  // The calibration maxima of the last mark.
  QuarterCalibrationMaxima& lastCalibration() { return Last(calibrations); }
  QuarterCalibrationMaxima calibration(std::size_t m) const { return Held(calibrations, m); }
  MarginsByKind& lastMargins() { return Last(margins); }
  RecordStarts& lastRecordStarts() { return Last(recordStarts); }
  RecordStarts recordStartsOf(std::size_t m) const { return Held(recordStarts, m); }
  // The values of mark m: [first, end).
  uint32_t valuesEnd(std::size_t m) const {
    return m + 1 < marks.size() ? marks[m + 1].firstValue : static_cast<uint32_t>(values.size());
  }

 private:
  // The last mark's entry of a table by mark (the marks before it without one get none).
  template <class T>
  T& Last(std::vector<T>& table) {
    table.resize(marks.size());
    return table.back();
  }
  template <class T>
  static T Held(const std::vector<T>& table, std::size_t m) {
    return m < table.size() ? table[m] : T{};
  }
};

}  // namespace tolv10
