#pragma once
// What a run of the aggregate program holds a treatment scenario to, as it reads it from a
// file: the values it takes that no sound file holds, and the rules of rules.h whose breach
// leaves its reading of the file without a sound meaning (a computation that fails later in
// the run, or a reading that is itself plainly at fault: a schedule, a day of the week or a
// table column that the file gives a use and the run then never draws or uses, or uses out of
// its place, or a schedule it draws and then finds no residue scenario for).  Each finding
// comes with the value and the rule in the run's words.
//
// Two programs apply it: the aggregate run (its run check and its own reading of each file,
// tolv10/core/readers/agx_run_rules.h) and the scenario editor's save, which reads back what
// it is about to write and refuses to write a file the run would refuse.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/core/agx/scenario.h"

namespace agx {

// A scenario as a run reads it: the scenario and the slot numbers each schedule set named,
// in file order ([kSA], [kPA]).
struct RunReading {
  AgxScenario scenario;
  std::array<std::vector<int>, 3> namedSlots;
};

// The parts of a scenario a run reads, by set (kSA, kPA): the schedule set (its probability
// is not 0), the day-of-week line (self application: its probability is not 0;
// professional: the self-application probability is below 1), and whether the side draws
// its first week from its first-application week table (its set is read and not of regular
// intervals).
struct RunSides {
  std::array<bool, 3> schedules{}, days{}, weekTable{};
};
RunSides SidesARunReads(const AgxScenario& sc);

// A value no sound file holds: its field ("the self-application probability"), its fault
// ("the probability 1.5") and what only can stand there ("probabilities from 0 to 1").
struct UnsoundValue {
  std::string field, fault, range;
};
// The first such value, in file order, that a run of a route row of `route` takes: a
// household percentage, the self-application probability, a schedule or day-of-week
// probability of a side the run reads, a cumulative probability of a week table the run
// draws from, or a hand-to-mouth percentage of the route that is negative (or not finite), a
// degradation parameter of the route that is not finite, or a self-application probability
// above 1.  Route 0: the parts every route row reads.
std::optional<UnsoundValue> FindUnsoundValue(const RunReading& read, int route);

// A breach of a rule the run holds: where (the set, schedule slot, route and residue
// scenario it lies in, 0 where none), what the file holds there ("the through days 29 14 7
// 0") and the rule, in the run's words.
struct RunBreach {
  int set = 0;        // kSA or kPA
  int slot = 0;       // schedule slot
  int route = 0;      // 1..3
  int scenario = 0;   // residue scenario 1..40
  std::string value;
  std::string rule;
  // "route 2 (Dermal), residue scenario 1", "route 2 (Dermal)" or "self-application schedules".
  std::string place() const;
};
// The first breach, in file order, for a route row of `route` (0: the parts every route row
// reads):
//  - of each schedule set the run reads: a time unit other than weeks for regular schedules
//    (model 1), or other than days or weeks for any other model; a slot given twice; a
//    schedule with a probability above 0 that the run can never draw; under any model but 1
//    (the run reads them all as seasonal) a schedule the run can draw without applications,
//    a follow-on interval below 0 or intervals beyond the year, and any schedule given with
//    applications a year below 0 or above 52;
//  - of each day-of-week line the run reads: a day with a probability above 0 that the run
//    can never draw;
//  - of each week table the run draws from: weeks not from 1 to 52 rising, cumulative
//    probabilities falling or above 1, a last row below 1 at week 52;
//  - of the route's contact sets (the weekend one where the route splits the week): thru
//    weeks that do not rise from week 1, or reach week 52 before the last period;
//  - of the route's residue scenarios: "every schedule" (-1) elsewhere than first in a list
//    of a side the run reads, a persistence above a year, through days below 0 or not
//    rising; a schedule of a side the run reads that two scenarios serve, and one the run
//    can draw that none serves (named in the scenario editor's words).
// Negative and non-finite values are FindUnsoundValue's.
std::optional<RunBreach> FindRunBreach(const RunReading& read, int route);

// What a run does with the weekday rule r of a schedule set, the value a file keeps in the
// place of the same-weekday flag: with r = 0 each follow-on application falls exactly its
// offset after the first; with r not 0 an application that comes 14 r days or more after
// the one before it takes a day of the week drawn anew (every follow-on application for r
// below 0), and the others keep the first application's day of the week.  Under time units
// of days a run reads r = 1 as 0.  Regular schedules (model 1) count in weeks.
struct WeekdayRuleUse {
  enum class Kind {
    SameWeekday,  // intervals in weeks, r = 0: every application on the weekday of the first
    ExactDays,    // intervals in days, r = 0 (or 1): each application its days after the one before
    Redrawn,      // a day of the week drawn anew at a gap of gapDays or more
  };
  Kind kind = Kind::SameWeekday;
  bool inDays = false;  // the set's intervals count in days
  int gapDays = 0;      // Redrawn: 14 r (0 or less: every follow-on application)
};
WeekdayRuleUse RunWeekdayRule(const ApplicationScheduleSet& set);

// A record number of a route section that a run's libraries do not hold: below 0, or above
// their highest record number (0 stands for no record).  item: "contact record",
// "applicator contact record", "applicator residue record", "residue record" or
// "hand-to-mouth contact record".
struct RecordBeyond {
  std::string item;
  int record = 0;
  bool contact = false;  // a contact record (else a residue record)
};
// The first in the order a run stores them, for a route row of `route` (1..3): the contact
// records of each period by included population, then the applicator's (the weekend set's
// after the weekday set's where the route splits the week); per residue scenario its
// applicator residue record and its residue records (a degradation scenario's second column
// is its code); the dermal route's hand-to-mouth records of the included populations.
std::optional<RecordBeyond> FirstRecordBeyond(const AgxScenario& sc, int route, int highestContact,
                                              int highestResidue);

// The same records, the first that `held(contact, record)` says the route's libraries do
// not hold (a hand-to-mouth record of 0, which stands for a percentage, is not asked about).
std::optional<RecordBeyond> FirstRecordNotHeld(const AgxScenario& sc, int route,
                                               const std::function<bool(bool contact, int record)>& held);

}  // namespace agx
