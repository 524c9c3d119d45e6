#pragma once
// The state of the residential computation: what the run driver keeps for it between calls
// (AppexposState: the mode, schedule and application dates of the scenario file being
// computed, the exclusive groups of the participant-iteration) and the working values of
// one call (AppexposCallState).
//
// Everything is sized once per run or has a fixed capacity; a call makes its working
// values ready by resetting a few scalars and by a new serial for its caches, never by
// clearing or allocating a table.
#include <array>
#include <cstdint>
#include <vector>

#include "tolv10/core/residential/agx_tables.h"
#include "tolv10/core/residential/body_factor.h"
#include "tolv10/core/residential/computation_error.h"
#include "tolv10/core/residential/stamped_values.h"

namespace tolv10 {

// Application dates by application 1 to 52 (element 0: the done flag of ApplicationDays).
using ApplicationDayList = std::array<int32_t, kAgxApplications + 1>;

// What the driver keeps between calls of one participant-iteration.
struct AppexposState {
  int16_t ApplicationMode = 0;                 // 0 not used, 1 self, 2 professional application
  int16_t ScheduleIndex = 0;                   // schedule chosen for the file
  int16_t KeptContactSet = 0;
  std::array<int16_t, 4> ResidueScenarioByRoute{};  // routes 1 to 3
  int16_t DatesWrapped = 0;
  int16_t CarryOverCount = 0;
  ApplicationDayList ApplicationDays{};        // [0] done flag, [k] day of year of application k
  ApplicationDayList CarryOverDays{};          // previous-year application k
};

// The start of a participant-iteration (and of each timekeeping pass): the first file of
// the iteration must not follow another iteration's decision.
inline void ResetAppexposState(AppexposState& s) {
  s.ApplicationMode = 0;
  s.ScheduleIndex = 0;
  s.KeptContactSet = 0;
  s.DatesWrapped = 0;
  s.CarryOverCount = 0;
}

// The link code of a route row, classified once per run.
enum class LinkKind : int8_t {
  Empty,
  One,           // "1"
  Two,           // "2"
  Three,         // "3"
  Four,          // "4"
  OtherNumber,   // any other numeric code
  Group,         // a code found in "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
  Invalid,       // anything else
};

struct RowLink {
  LinkKind kind = LinkKind::Empty;
  int16_t group = 0;        // Group: the position of the code in the alphabet, 1 to 26
  int16_t codeId = 0;       // Group: the code's number among the run's distinct group codes (from 0)
  float LinkPercent = 0;
  std::string LinkCode;     // as the AGM list gives it (trace lines only)

  bool numeric() const { return kind >= LinkKind::One && kind <= LinkKind::OtherNumber; }
};

// Classifies the link codes of rows 1 to n (links[0] unused) and numbers the distinct
// group codes.  Returns the number of distinct group codes.
int ClassifyLinkCodes(std::vector<RowLink>& links);

// The exclusive groups of one participant-iteration: the group codes already used and,
// by group 1 to 26, the summed household probability of the group's files passed over.
struct ExclusiveGroups {
  std::vector<uint8_t> used;       // by codeId
  std::array<float, 27> sums{};

  void resize(int distinctCodes) { used.assign(static_cast<std::size_t>(distinctCodes < 0 ? 0 : distinctCodes), 0); }
  // The start of a participant-iteration.
  void reset() {
    std::fill(used.begin(), used.end(), uint8_t{0});
    sums.fill(0.0f);
  }
};

// The working values of one residential call.  Sized once per run; beginCall() makes them
// ready for a call without clearing any table.
struct AppexposCallState {
  uint64_t CallSerial = 0;                       // stamp of the draw caches
  StampedValues ResidueDrawCache, ContactDrawCache;
  float u = 0;                                   // the last draw
  std::array<int16_t, 6> LevelRecord{};          // records of levels 1 to 5 (for messages)
  float TimeInValue = -1, TimeOutValue = -1;     // -1: none noted yet
  float HandToMouthValue = 0;
  ComputationError error;
  BodyFactorMemo BodyFactors;                    // kept across calls: the participant's factors

  // Schedule and dates.
  int DayOfYear = 0;
  const RowLink* LinkCode = nullptr;
  int16_t InheritFirstDay = 0;
  int16_t ScheduleIndex = 0;
  int16_t ResidueScenario = 0;
  int16_t ContactSet = 0;
  int16_t Persistence = 0;
  int16_t IsSelfApplication = 0, IsProfessionalApplication = 0;
  int16_t ApplicationCount = 0;                  // applications per year of the schedule
  ApplicationDayList ThisYearDays{}, CarryOverList{};

  // Caches for records 0 to the run's highest record numbers.
  void resize(int highestResidueRecord, int highestContactRecord) {
    ResidueDrawCache.resize(highestResidueRecord);
    ContactDrawCache.resize(highestContactRecord);
    CallSerial = 0;
  }
  // A new call: the draw caches read as empty, no error, the scalars at 0.
  void beginCall() {
    ++CallSerial;
    error = ComputationError{};
    LevelRecord.fill(0);
    HandToMouthValue = 0;
    LinkCode = nullptr;
    InheritFirstDay = ScheduleIndex = ResidueScenario = ContactSet = Persistence = 0;
    IsSelfApplication = IsProfessionalApplication = ApplicationCount = 0;
  }
};

}  // namespace tolv10
