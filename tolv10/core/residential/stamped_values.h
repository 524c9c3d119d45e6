#pragma once
// Values by record number that are emptied far more often than they are filled: the draw
// caches of one residential call and the values that the routes of one scenario file
// share on one day.
//
// Each entry carries the serial number of the call or file-day that stored it; an entry
// whose stamp is not the current serial reads as empty, so emptying the whole table is a
// new serial and costs nothing.  Serials are 64-bit: a long run makes more than 2^32
// calls, and a serial that wrapped would bring old entries back.  The stamp also says
// whether a value is present, so every value (0 and -1 among them) is kept as it is.
#include <cstdint>
#include <vector>

namespace tolv10 {

class StampedValues {
 public:
  // Entries 0 to highestRecord, all empty.
  void resize(int highestRecord) {
    const std::size_t n = static_cast<std::size_t>(highestRecord < 0 ? 0 : highestRecord) + 1;
    values_.assign(n, 0.0f);
    stamps_.assign(n, 0);
  }
  int highest() const { return static_cast<int>(values_.size()) - 1; }
  bool holds(int record) const { return record >= 0 && static_cast<std::size_t>(record) < values_.size(); }

  // True when the entry was stored under serial.  Serial 0 is never current.
  bool has(int record, uint64_t serial) const {
    return holds(record) && stamps_[static_cast<std::size_t>(record)] == serial;
  }
  float get(int record) const { return values_[static_cast<std::size_t>(record)]; }
  void put(int record, uint64_t serial, float value) {
    if (!holds(record)) return;
    values_[static_cast<std::size_t>(record)] = value;
    stamps_[static_cast<std::size_t>(record)] = serial;
  }

 private:
  std::vector<float> values_;
  std::vector<uint64_t> stamps_;
};

// The values that the routes of one scenario file share on one day (part of the run's work
// arrays): a residue and a contact value per record number.
struct SharedRouteValues {
  StampedValues SharedResidueValues, SharedContactValues;
  uint64_t FileDaySerial = 1;

  void resize(int highestResidueRecord, int highestContactRecord) {
    SharedResidueValues.resize(highestResidueRecord);
    SharedContactValues.resize(highestContactRecord);
    FileDaySerial = 1;
  }
};

// Empties both tables: the run driver calls it at the start of every day of a scenario
// file whose routes share a library, before the first route of the day.
inline void ClearSharedRouteValues(SharedRouteValues& shared) { ++shared.FileDaySerial; }

}  // namespace tolv10
