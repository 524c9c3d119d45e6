#pragma once
// The run's scenario tables: what the run-time AGX reader keeps of every route row (one route
// of one AGX file) for the residential computation, and the library tables of the row's
// contact and residue libraries.
//
// The residential step reads nothing else of a scenario, billions of times in a long run, so
// each row is one record of fixed-capacity arrays (schedules 1-20, applications up to 52,
// weeks 0-52, contact sets 1-2, contact periods 1-5, populations 1-6, columns 1-101) plus its
// residue scenarios, sized once per run to the run's largest scenario count.  Texts of a row
// (names and library paths) lie apart in AgxRowTexts: the hot path touches no string.
// Every table is indexed as its name's numbering says (from 1 unless said otherwise; entry
// 0 unused).  Values a file does not give stay 0.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tolv10/core/residential/cumulative_lookup.h"

namespace tolv10 {

inline constexpr int kAgxSchedules = 20;        // schedule numbers 1..20 of a side
inline constexpr int kAgxApplications = 52;     // applications per year of a schedule
inline constexpr int kAgxWeeks = 52;
inline constexpr int kAgxPopulations = 6;
inline constexpr int kAgxContactSets = 2;       // 1 all days or weekdays, 2 weekends
inline constexpr int kAgxContactPeriods = 5;
inline constexpr int kAgxColumns = 101;         // residue columns of a scenario
inline constexpr int kAgxScheduleList = 20;     // schedule numbers of a scenario's list
inline constexpr int kAllSchedules = -1;        // a list entry serving every schedule
inline constexpr int kAllSchedulesAlso = 65535; // the same, as some lists carry it
inline constexpr int kSelfSide = 1;             // k of the schedule sets: self application
inline constexpr int kProfessionalSide = 2;     // professional application

// One residue scenario (ASSIGN block) of a row's route.
struct AgxResidueScenario {
  int16_t ResidueScenarioType = 0;              // 3 residue records by elapsed-day column, 4 degradation
  int16_t SaScheduleCount = 0, PaScheduleCount = 0;
  std::array<int16_t, kAgxScheduleList + 1> SaScheduleList{}, PaScheduleList{};  // entries 1..count
  int16_t PersistenceDays = 0;                  // days the residue persists after an application
  int16_t ApplicatorResidueRecord = 0;
  // Column of the residue row that applies d days after the application, d from 0; days
  // past the end of the list have no column (0).
  std::vector<int16_t> ResidueColumnByDay;
  std::array<int16_t, kAgxColumns + 1> ResidueAssignment{};  // population 1: record by column 1..n
  float DegradationParameter = 0;               // type 4 (population 1)

  int16_t columnOnDay(int elapsedDays) const {
    return elapsedDays >= 0 && static_cast<std::size_t>(elapsedDays) < ResidueColumnByDay.size()
               ? ResidueColumnByDay[static_cast<std::size_t>(elapsedDays)]
               : int16_t{0};
  }
};

// Everything of one route row but its texts.
struct AgxRowTables {
  // Header.
  std::array<float, 10> HouseholdUseProbability{};  // 0 the nation, 1..9 census regions (fractions)
  int16_t RowRouteCode = 0;                          // 1 inhalation, 2 dermal, 3 oral
  int16_t ContactUnitCode = 0;                       // 2 inhalation unit, 1 dermal unit, 0 none
  float SelfApplicationProbability = 0;

  // Schedule sets: k = 1 self application (SA), 2 professional application (PA).
  int16_t SaScheduleModel = 0, PaScheduleModel = 0;  // 1 model I, 2 model II
  std::array<int16_t, 3> ScheduleTimeUnit{};         // [k]: 2 weeks, 1 days
  std::array<int16_t, 3> WeekdayRule{};              // [k]
  int16_t SaHighestSchedule = 0, PaHighestSchedule = 0;
  std::array<int16_t, kAgxSchedules + 1> SaApplicationsPerYear{}, PaApplicationsPerYear{};  // [s]
  // [s][j]: days from the first application to application j (2..applications; 1 is 0).
  std::array<std::array<int32_t, kAgxApplications + 1>, kAgxSchedules + 1> SaApplicationOffset{},
      PaApplicationOffset{};
  std::array<float, kAgxSchedules + 1> SaScheduleCumProbability{}, PaScheduleCumProbability{};  // [0..s]
  std::array<float, 8> SaWeekdayCumProbability{}, PaWeekdayCumProbability{};                    // [0..7]
  std::array<std::array<float, 3>, kAgxWeeks + 1> FirstWeekCumProbability{};                    // [w][k]

  // Route section of the row's route.
  int16_t WeekendSplitFlag = 0;
  std::array<int16_t, kAgxContactSets + 1> ContactPeriodCount{};  // [set]
  std::array<std::array<int16_t, kAgxContactPeriods + 1>, kAgxContactSets + 1> ContactPeriodLastWeek{};
  // [set][population][period]
  std::array<std::array<std::array<int16_t, kAgxContactPeriods + 1>, kAgxPopulations + 1>, kAgxContactSets + 1>
      ContactAssignment{};
  std::array<std::array<int16_t, kAgxContactPeriods + 1>, kAgxContactSets + 1> ApplicatorContactAssignment{};
  int16_t ResidueScenarioCount = 0;
  std::vector<AgxResidueScenario> scenarios;   // 1..the run's largest scenario count
  int16_t HandToMouthFlag = 0;
  std::array<int16_t, kAgxPopulations + 1> HandToMouthType{};                   // -1 fixed value
  std::array<std::array<float, 4>, kAgxPopulations + 1> HandToMouthParam{};    // [p][1..3]
};

// The texts of one route row.
struct AgxRowTexts {
  std::string TreatmentName;
  std::string ChemicalName;
  std::string ScenarioComment;
  std::string ContactLibraryPath;
  std::string ResidueLibraryPath;
};

struct AgxScenarioTables {
  std::vector<AgxRowTables> rows;        // 1..row count
  std::vector<AgxRowTexts> texts;        // 1..row count
  int maxScenarios = 0;                  // residue scenarios a row can hold
  // The file read last: its routes and populations (entries 1..3 and 1..6).
  std::array<int16_t, 4> FileRouteFlags{};
  std::array<int16_t, kAgxPopulations + 1> FilePopulationFlags{};

  // Empty tables for rows 1..rowCount whose routes hold up to scenarioCount scenarios.
  void resize(int rowCount, int scenarioCount);
  int rowCount() const { return rows.empty() ? 0 : static_cast<int>(rows.size()) - 1; }
  // Releases every table (the end of a run's periods).
  void release() { *this = AgxScenarioTables{}; }
};

// The records of the contact and residue libraries of every route row, as the library
// loaders store them.  Types: -1 a fixed value, 0 no record, library types otherwise.
// Parameters 1 to 3 of a record (a parameter a type does not use is 0).
struct RunLibraryTables {
  int rows = 0;
  int g_MaxResidueIndex = 0, g_MaxContactIndex = 0;      // highest record numbers
  int g_ResidueDistParamCount = 3;                        // 2 when no residue record has three
  std::vector<int16_t> g_ResidueDistType, g_ContactDistType;  // (row, record 0..max)
  std::vector<float> g_ResidueDistParam, g_ContactDistParam;  // (row, record, parameter 1..3)
  std::vector<int16_t> g_ContactTimeTag;                     // (row, record): 1 time in, 2 time out
  std::vector<int16_t> g_RowHasTimeTags;                     // (row)
  CumulativeTables cumulative;

  // Empty tables for rows 1..rowCount, records 0..the highest numbers, and the cumulative
  // tables' extents.
  void resize(int rowCount, int maxResidueIndex, int maxContactIndex, int tableCount, int pairCount);

  std::size_t residueIndex(int row, int record) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(g_MaxResidueIndex + 1) +
           static_cast<std::size_t>(record);
  }
  std::size_t contactIndex(int row, int record) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(g_MaxContactIndex + 1) +
           static_cast<std::size_t>(record);
  }
  bool hasResidueRecord(int record) const { return record >= 0 && record <= g_MaxResidueIndex; }
  bool hasContactRecord(int record) const { return record >= 0 && record <= g_MaxContactIndex; }
  int16_t& residueType(int row, int record) { return g_ResidueDistType[residueIndex(row, record)]; }
  int16_t residueType(int row, int record) const { return g_ResidueDistType[residueIndex(row, record)]; }
  int16_t& contactType(int row, int record) { return g_ContactDistType[contactIndex(row, record)]; }
  int16_t contactType(int row, int record) const { return g_ContactDistType[contactIndex(row, record)]; }
  float& residueParam(int row, int record, int k) { return g_ResidueDistParam[residueIndex(row, record) * 3 + static_cast<std::size_t>(k - 1)]; }
  float residueParam(int row, int record, int k) const { return g_ResidueDistParam[residueIndex(row, record) * 3 + static_cast<std::size_t>(k - 1)]; }
  float& contactParam(int row, int record, int k) { return g_ContactDistParam[contactIndex(row, record) * 3 + static_cast<std::size_t>(k - 1)]; }
  float contactParam(int row, int record, int k) const { return g_ContactDistParam[contactIndex(row, record) * 3 + static_cast<std::size_t>(k - 1)]; }
  int16_t& contactTimeTag(int row, int record) { return g_ContactTimeTag[contactIndex(row, record)]; }
  int16_t contactTimeTag(int row, int record) const { return g_ContactTimeTag[contactIndex(row, record)]; }
};

}  // namespace tolv10
