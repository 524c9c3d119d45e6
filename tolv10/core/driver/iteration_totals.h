#pragma once
// The daily totals of a participant-iteration (CombineDailyExposure): the timekeeping check
// after the first pass, which may send the iteration through a second pass with the time
// ratios, the user test, and the IterationExposure values by kind and category, each handed
// on as soon as it is final.
#include <array>
#include <cstdint>
#include <utility>

#include "tolv10/core/driver/exposure_sources.h"
#include "tolv10/core/driver/max_tracking.h"
#include "tolv10/core/residential/appexpos.h"
#include "tolv10/core/residential/timekeeper_tables.h"

namespace tolv10 {

// The timekeeping check of the first pass: for days 1..daysInPeriod the claimed time in of
// routes 2 and 3 and the claimed time out of routes 1 to 3 against the available time of
// the day's season and day type; each claim above it gets the ratio available / claimed,
// the others -1 (a claim equal to the available time needs none); the other entries of
// days 0..daysInPeriod are emptied.  True when some claim exceeded: a second pass follows.
bool CheckTimekeeping(TimekeepingWork& t, const TimekeeperTables& days, int periodFirstDay, int daysInPeriod);

// What receives the values of an iteration as they become final.
class ExposureSink {
 public:
  virtual ~ExposureSink() = default;
  // AddToExposureBins of (kind, category) with the value.
  virtual void bin(int kind, int category, float value) {}
  // The dietary critical-exposure record (runs without residential exposure).
  virtual int dietaryCecRecord() { return 0; }
};

// The inputs of the IterationExposure values.
struct IterationTotals {
  ExposureSources sources;
  int AnalysisType = 1;
  int DaysInPeriod = 1;                 // D
  float BodyWeight = 0;                 // BW, when the run divides by it
  bool CecAnalysis = false;             // the critical-exposure analysis is on
  float DietarySum = 0, WaterSum = 0;
  const WindowValues* window = nullptr; // types 8 and 9: the values of the maximum day or window
};

// The IterationExposure values of analysis types 1 to 9, in order: Dietary, PEWater,
// DietaryAndWater (then the dietary critical-exposure record when the run has no
// residential exposure), the residential categories of kinds 0 and 1, and kind 2.  x holds
// the residential period sums of types 1 to 7 on entry and every final value on return.
// Returns the status of the critical-exposure record (0 when it went well), or
// kUnsoundIterationExposure, handing nothing on, when a final value is not a finite number
// (beyond the range of single precision; FirstUnsoundExposure finds it).
inline constexpr int kUnsoundIterationExposure = -1;
int CombineIterationExposure(const IterationTotals& in, IterationExposureTable& x, ExposureSink& sink);
// The first value of x (kind, category) that is not a finite number; (-1, -1) when every
// one is.
std::pair<int, int> FirstUnsoundExposure(const IterationExposureTable& x);

}  // namespace tolv10
