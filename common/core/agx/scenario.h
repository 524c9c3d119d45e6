#pragma once
// The treatment scenario of an AGX file, as the scenario editor holds it in memory, and the
// limits of the model.  The AGX walk (walk.h) reads files into it and the AGX writer
// (writer.h) writes it; the aggregate program and the documenter read the same layout.
//
// Numbering follows the file and the windows: every table is indexed from 1 (entry 0 is
// unused) unless said otherwise, so Routes[2] is the dermal route, ScheduleSets[1] the
// self-application set and Schedules[k] schedule slot k.  Integers hold 16-bit values (the
// walk refuses anything wider); "Single" fields are floats.
#include <array>
#include <string>
#include <vector>

namespace agx {

// Limits of the model.  Every reader refuses a file that goes beyond them.
inline constexpr int kPopulationCount = 6;      // populations 1 Infants .. 6 Adult 18+
inline constexpr int kRouteCount = 3;           // 1 Inhalation, 2 Dermal, 3 Oral
inline constexpr int kMaxDocLines = 10;
inline constexpr int kScheduleSlots = 20;       // schedule slots of a set (1..20)
inline constexpr int kMaxApplications = 52;     // frequency of a slot: weeks or applications per year
inline constexpr int kMaxWeekRows = 52;         // rows of a first-application week table
inline constexpr int kMaxContactPeriods = 5;    // periods of a contact assignment set
inline constexpr int kMaxResidueScenarios = 40; // residue scenarios of a route
inline constexpr int kMaxScheduleList = 20;     // SA or PA schedule numbers of a residue scenario
inline constexpr int kMaxDayEntries = 101;      // day entries of a residue scenario

// Schedule sets and week tables: 1 self-application (SA), 2 professional application (PA).
inline constexpr int kSA = 1;
inline constexpr int kPA = 2;

// Residue scenario types with a layout in the file.
inline constexpr int kTypeResidueIndices = 3;   // residue indices by elapsed day
inline constexpr int kTypeDegradation = 4;      // degradation function

struct ApplicationSchedule {
  int ScheduleFrequency = 0;       // model 1: weeks between applications; model 2: applications
                                   // per year; 0: the slot holds no schedule
  float ScheduleProbability = 0;   // fraction 0..1
  std::string ScheduleName;        // empty when none
  std::array<int, kMaxApplications + 1> FollowOnInterval{};  // model 2: entries 2..frequency

  bool operator==(const ApplicationSchedule&) const = default;
};

struct ApplicationScheduleSet {
  int ScheduleModel = 0;   // 1 regular weekly intervals, 2 seasonal or irregular
  int TimeUnits = 0;       // 1 days, 2 weeks
  int SameWeekday = 0;
  int ScheduleCount = 0;   // slots in use (the writer writes the number of slots it writes)
  std::array<ApplicationSchedule, kScheduleSlots + 1> Schedules{};  // slots 1..20
  std::array<float, 8> DayOfWeekProbability{};                      // 1 Sunday .. 7 Saturday

  // Number of slots whose frequency is not 0.
  int slotsInUse() const;

  bool operator==(const ApplicationScheduleSet&) const = default;
};

struct FirstApplicationWeekTable {
  int WeekRowCount = 0;    // 0: every week equally likely
  std::array<int, kMaxWeekRows + 1> ThruWeek{};                    // rows 1..WeekRowCount
  std::array<float, kMaxWeekRows + 1> WeekCumulativeProbability{}; // fractions

  bool operator==(const FirstApplicationWeekTable&) const = default;
};

struct ContactAssignmentSet {
  int PeriodCount = 0;
  std::array<int, kMaxContactPeriods + 1> PeriodThruWeek{};        // periods 1..5
  // [population 1..6][period 1..5]
  std::array<std::array<int, kMaxContactPeriods + 1>, kPopulationCount + 1> ContactIndex{};
  std::array<int, kMaxContactPeriods + 1> ApplicatorContactIndex{}; // periods 1..5

  bool operator==(const ContactAssignmentSet&) const = default;
};

struct ResidueScenario {
  int ScenarioType = 0;    // 3 or 4 (0 in an empty slot; any value may come from a file)
  int SaScheduleCount = 0;
  std::array<int, kMaxScheduleList + 1> SaSchedules{};   // entries 1..count
  int PaScheduleCount = 0;
  std::array<int, kMaxScheduleList + 1> PaSchedules{};
  int MaxPersistenceDays = 0;
  int ApplicatorResidueIndex = 0;
  int DayEntryCount = 0;   // type 3: entries; type 4: 2
  std::array<int, kMaxDayEntries + 1> ThruDay{};       // type 3: entries 1..count (entry 0 unused)
  // Type 3: residue-library record per entry 1..count.  Type 4: entry 1 the application-day
  // record, entry 2 the degradation type (1 half-life, 2 straight line).  The file carries
  // this as row 1 of a per-population table; only that row exists.
  std::array<int, kMaxDayEntries + 1> ResidueIndex{};
  float DegradationDays = 0;  // type 4

  bool operator==(const ResidueScenario&) const = default;
};

struct HandToMouthEntry {
  float HtmPercent = 0;
  int HtmContactIndex = 0;

  bool operator==(const HandToMouthEntry&) const = default;
};

struct RouteExposure {
  std::string ContactLibraryPath;   // *.SCN; a bare name lies in the working folder
  std::string ResidueLibraryPath;   // *.SRS
  int WeekendSplit = 0;             // non-zero: set 1 weekdays, set 2 weekends
  std::array<ContactAssignmentSet, 3> ContactSets{};  // sets 1..2
  int ResidueScenarioCount = 0;
  std::vector<ResidueScenario> ResidueScenarios =
      std::vector<ResidueScenario>(kMaxResidueScenarios + 1);  // scenarios 1..40

  bool operator==(const RouteExposure&) const = default;
};

struct AgxScenario {
  std::array<std::string, kMaxDocLines + 1> DocLines{};  // 1..10; empty lines are not written
  float VersionRead = 0;            // version of the file last read (7 for 6.04)
  std::string LastSaved;            // the stamp line of the file last read
  std::string TreatmentName;
  std::string ChemicalName;
  std::string Comment;
  std::array<float, 10> HouseholdPercent{};            // 0 the nation, 1..9 census regions
  std::array<int, kRouteCount + 1> RouteIncluded{};
  std::array<int, kRouteCount + 1> ContactNormalized{};
  std::array<int, kPopulationCount + 1> PopulationIncluded{};
  float SelfApplicationProbability = 0;  // professional application: 1 minus it
  std::array<ApplicationScheduleSet, 3> ScheduleSets{};      // kSA, kPA
  std::array<FirstApplicationWeekTable, 3> WeekTables{};     // kSA, kPA
  std::array<RouteExposure, kRouteCount + 1> Routes{};       // routes 1..3
  std::array<HandToMouthEntry, kPopulationCount + 1> HandToMouth{};  // dermal route, 1..6

  // The professional-application probability: ProfessionalProbability of the self-application
  // one.
  float professionalProbability() const;

  bool operator==(const AgxScenario&) const = default;
};

// The professional-application probability of a scenario: 1 minus the self-application
// probability, worked in single precision.  Every reader of a file decides by it whether the
// file holds the professional-application schedules (the file's own PA value is not kept).
float ProfessionalProbability(float selfApplication);

// Route names as the file writes them after "ROUTE: " (1 to 3).
const char* routeName(int route);

}  // namespace agx
