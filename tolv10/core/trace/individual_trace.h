#pragma once
// The single-individual trace (PidTemp.txt): the lines a single-individual run writes
// while it computes one participant-iteration, and which the individual exposure report
// reads back in the same order.  This file is the trace's one format module: every kind
// of line is a record below, written by Write and read by Read, side by side in
// individual_trace.cpp; nobody else formats or parses a trace line.
//
// Items are in the print form (platform/core/textio.h): numbers with a blank or a minus
// before them and a blank after, items joined directly, "," a step to the next print zone
// of 14 columns, CR LF after every line.  Integer items are 16-bit, Long items 32-bit,
// Single items 32-bit floating point.  The reader takes the items back one by one (a
// number ends at a blank, a comma or the line end; a text at a comma or the line end), so
// line ends only matter where a whole line is read (names, frame lines); everything it
// cannot take as expected throws Mismatch.
//
// The order of the file, with the record that writes each line:
//
//   run opening (once)   Participant, Traits, AnalysisSettings, Seed, MinApplicatorAge
//   iteration header     PeriodStart, Switches, ResidueFile (dietary), WaterFiles (water
//                        years), AgmFile and RoutesIncluded (residential), PeriodDays
//   dietary and water    "FOODS", then per analysis day a DietDay and its food entries in
//                        entry order: WaterFood (code 1), Food (codes 2 and 3)
//   residential frame    AgxFileCount, one Treat block per file, then per file AgxFrame,
//                        per day DayFrame, per route slot RouteSlot, then the calls below
//   one residential call ContactDay, the usage decision (UsageHead, Codes and Draws,
//                        KeptSchedule), the mode draw (Draw, ModeDraw), the application
//                        set-up (ActivePeriod, ScheduleDraw, 20 WeekDraw FirstDateDraw or
//                        21 CopiedDate, 2299 Expiry or 22 ApplicationCount, 23 FollowOn 26
//                        ... or 24, 1 CarriedCount CarriedDate or 2 (27 CarriedDate) ...
//                        2799), the contact day (ContactSet, 100 or 101, ApplicationDay,
//                        105 or ActiveUse, 110 or 111, PreviousApplication 120,
//                        SeasonalPrevious 130), each active use's "COMPUTEC" block
//                        (201 ContactPeriod 210 "CONTACTCALCS" ... TimedContactAmount where
//                        the time scaled the amount, 220 BodyFactor or 221, ContactAmount;
//                        211 ContactAmount; KeptContactAmount; 203 or 204
//                        with 205 or StoredResidue; "EXPOSCALCS" with 401 to 403 or
//                        ResidueColumn, then ResidueRecord or ReusedValue; "DEGRADATION"
//                        DegradationFactor ContactDayResidue), Exposure, 800 WholeRoute or
//                        SharedRoutes and RunningTotals, or 801; the applicator block (3101,
//                        or ApplicatorPeriod, "CONTACTCALCS" ContactRecord or ReusedValue,
//                        ApplicatorContact, "EXPOSCALCS" ResidueRecord, ApplicatorResidue)
//
// Bare codes (the numbers above) are Code records.  Writing never changes a value or a
// draw: a TraceWriter without a stream writes nothing and formats nothing.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/textio.h"

namespace tolv10::trace {

// The trace's name in the program folder.
inline constexpr const char* kIndividualTraceFile = "PidTemp.txt";

// A line or item that does not fit where the reader stands, or the trace's early end.
struct Mismatch {};

// ---- The run's opening lines ----

// The participant id, the look-up record's first number (twice) and the target iteration.
struct Participant {
  long long PID = 0;
  long long SurveyNumber = 0;
  int TargetIteration = 0;
  bool operator==(const Participant&) const = default;
};
// Age (months as a negative number below one year), sex, status, race group, body weight
// (kg), height (cm) and the statistical weight.
struct Traits {
  int Age = 0, Sex = 0, Status = 0, Race = 0;
  float BodyWeightKg = 0, HeightCm = 0;
  long long StatisticalWeight = 0;
  bool operator==(const Traits&) const = default;
};
struct AnalysisSettings {
  int AnalysisType = 0, FirstPeriod = 0, LastPeriod = 0, CombinedWeeks = 0;
  bool operator==(const AnalysisSettings&) const = default;
};
struct Seed {
  int Value = 0;
  bool operator==(const Seed&) const = default;
};
struct MinApplicatorAge {
  int Years = 0;
  bool operator==(const MinApplicatorAge&) const = default;
};

// ---- The header of an iteration ----

struct PeriodStart {
  int PeriodFirstDay = 0;
  bool operator==(const PeriodStart&) const = default;
};
// "Y" or "N" for the dietary analysis, the years of PRZM-EXAMS water a print zone on,
// then "Y" or "N" for the residential analysis (read back as three words of the line).
struct Switches {
  std::string Dietary, Residential;
  int WaterYears = 0;
  bool operator==(const Switches&) const = default;
};
struct ResidueFile {
  std::string Name;
  bool operator==(const ResidueFile&) const = default;
};
// The two PRZM-EXAMS names a print zone apart (read back split at the last blank).
struct WaterFiles {
  std::string Pe1, Pe2;
  bool operator==(const WaterFiles&) const = default;
};
struct AgmFile {
  std::string Name;
  bool operator==(const AgmFile&) const = default;
};
struct RoutesIncluded {
  int Oral = 0, Inhalation = 0, Dermal = 0;
  bool operator==(const RoutesIncluded&) const = default;
};
struct PeriodDays {
  int Days = 0;
  bool operator==(const PeriodDays&) const = default;
};

// ---- Dietary and water days ----

// Analysis day, survey day, the period's first day, the day's food entries and, a print
// zone on, its PRZM-EXAMS water entries.
struct DietDay {
  int Day = 0, SurveyDay = 0, PeriodFirstDay = 0, Foods = 0, Waters = 0;
  bool operator==(const DietDay&) const = default;
};
// Code 1: a water form with the series' residue of the calendar year.
struct WaterFood {
  int FoodForm = 0;
  float Grams = 0, Factor = 0;
  int Year = 0;
  float Residue = 0, Exposure = 0, DaySoFar = 0;
  bool operator==(const WaterFood&) const = default;
};
// Code 2: a residue sampled from list entry ListIndex; code 3: the point residue (list
// index 0, the exposure factor x grams).
struct Food {
  int Kind = 2;
  int FoodForm = 0;
  float Grams = 0, Factor = 0, Residue = 0;
  int ListIndex = 0;
  float Exposure = 0, DaySoFar = 0;
  bool operator==(const Food&) const = default;
};

// ---- The residential frame ----

// "g_NAGXFiles", a print zone on the number of AGX files (read back as two words).
struct AgxFileCount {
  int Files = 0;
  bool operator==(const AgxFileCount&) const = default;
};
// The TREAT block of AGX file File: nine lines, the names whole.
struct Treat {
  int File = 0;
  std::string ListName, ChemicalName, TreatmentName;
  int Applicator = 0;
  int PeriodFirstDay = 0;
  std::array<float, 3> Potency{};   // inhalation, dermal, oral of the AGM list
  std::array<int, 3> RouteRow{};    // 0: no such route
  bool operator==(const Treat&) const = default;
};
// "AGX=" and "DAY=" frame lines, read whole.
struct AgxFrame {
  int File = 0;
  bool operator==(const AgxFrame&) const = default;
};
struct DayFrame {
  int Day = 0;
  bool operator==(const DayFrame&) const = default;
};
// The route row of a route slot, then "ROUTE=" and the route (0 for a row of 0, whose
// frame line the reader does not look at).
struct RouteSlot {
  int RouteRow = 0, Route = 0;
  bool operator==(const RouteSlot&) const = default;
};

// ---- One residential call ----

// A bare code line.
struct Code {
  int Value = 0;
  bool operator==(const Code&) const = default;
};
// The contact day (day of year) that opens a call.
struct ContactDay {
  int DayOfYear = 0;
  bool operator==(const ContactDay&) const = default;
};
// The usage decision's head: the link code with a literal ",", its percent, the mode of
// the file decided last.
struct UsageHead {
  std::string LinkCode;
  float LinkPercent = 0;
  int ApplicationMode = 0;
  bool operator==(const UsageHead&) const = default;
};
// A draw and the code of what it decided.
struct Draw {
  float U = 0;
  int Code = 0;
  bool operator==(const Draw&) const = default;
};
// The application mode draw: "SA" self application, "PA" professional.
struct ModeDraw {
  float U = 0;
  bool Professional = false;
  bool operator==(const ModeDraw&) const = default;
};
// The kept schedule of a file in use (after code 8): contact day, schedule, 0, residue
// scenario.
struct KeptSchedule {
  int DayOfYear = 0, Schedule = 0, ContactScenario = 0, ResidueScenario = 0;
  bool operator==(const KeptSchedule&) const = default;
};
struct ActivePeriod {
  int Days = 0;
  bool operator==(const ActivePeriod&) const = default;
};
// The schedule draw: schedule, contact scenario (0), residue scenario, inherited first
// day flag, model (1 regular, 2 seasonal).
struct ScheduleDraw {
  float U = 0;
  int Schedule = 0, ContactScenario = 0, ResidueScenario = 0, InheritedFirstDay = 0, Model = 0;
  bool operator==(const ScheduleDraw&) const = default;
};
struct WeekDraw {
  float U = 0;
  int Week = 0;
  bool operator==(const WeekDraw&) const = default;
};
struct FirstDateDraw {
  float U = 0;
  int Weekday = 0, DayOfYear = 0;
  bool operator==(const FirstDateDraw&) const = default;
};
// The first application day taken from the file above (code-3 link).
struct CopiedDate {
  int DayOfYear = 0;
  bool operator==(const CopiedDate&) const = default;
};
// Days from the first to the last application, and the day after the last one's active
// period.
struct Expiry {
  int LastOffset = 0, DayAfter = 0;
  bool operator==(const Expiry&) const = default;
};
struct ApplicationCount {
  int Count = 0;
  bool operator==(const ApplicationCount&) const = default;
};
struct FollowOn {
  int Application = 0, DayOfYear = 0, Wrapped = 0;
  bool operator==(const FollowOn&) const = default;
};
// Code 2599: the previous-year applications still active in this year.
struct CarriedCount {
  int Count = 0;
  bool operator==(const CarriedCount&) const = default;
};
// A previous-year application and its day (a regular schedule's first one that no
// longer reaches this year; a seasonal schedule's last active day, or 2499).
struct CarriedDate {
  int Application = 0, Day = 0;
  bool operator==(const CarriedDate&) const = default;
};
struct ContactSet {
  int Set = 0;
  bool operator==(const ContactSet&) const = default;
};
// Code 102 (after the contact day: the list ends) or 103 (examined) and the day of year.
struct ApplicationDay {
  int Code = 103;
  int DayOfYear = 0;
  bool operator==(const ApplicationDay&) const = default;
};
// An application active on the contact day: code 104 on a line of its own (this year),
// 122 or 131 on the line of the five values (the previous year's).
struct ActiveUse {
  int Code = 104;
  int ElapsedDays = 0, Exposed = 1, ResidueScenarioType = 0, BodyFactorMode = 0, Year = 1;
  bool operator==(const ActiveUse&) const = default;
};
// Code 121: a regular schedule's previous-year application and its day.
struct PreviousApplication {
  int Application = 0, DayOfYear = 0;
  bool operator==(const PreviousApplication&) const = default;
};
// Code 126 (examined) or 2699 (the list ends): a seasonal schedule's previous-year
// application, its day and its last active day in this year.
struct SeasonalPrevious {
  int Code = 126;
  int DayOfYear = 0, LastActiveDay = 0;
  bool operator==(const SeasonalPrevious&) const = default;
};
// The exposure of one active use.
struct Exposure {
  float Value = 0;
  bool operator==(const Exposure&) const = default;
};
// Code 700: the whole exposure to the row's route.
struct WholeRoute {
  int Route = 0;
  float Percent = 100;
  bool operator==(const WholeRoute&) const = default;
};
// Code 701: dermal exposure split between dermal and oral (hand to mouth).
struct SharedRoutes {
  float Dermal = 0, Oral = 0;
  bool operator==(const SharedRoutes&) const = default;
};
// The call's occupant exposure so far: all routes, inhalation, dermal, oral.
struct RunningTotals {
  float Total = 0, Inhalation = 0, Dermal = 0, Oral = 0;
  bool operator==(const RunningTotals&) const = default;
};
// The contact period of the day (after 201; the value 207 there is the code instead).
struct ContactPeriod {
  int Period = 0;
  bool operator==(const ContactPeriod&) const = default;
};
// Code 222, before 220: the contact amount that timekeeping scaled (from the amount the
// CONTACTCALCS block shows), which the body factor then adjusts.
struct TimedContactAmount {
  float Amount = 0;
  bool operator==(const TimedContactAmount&) const = default;
};
// After 220: the contact amount after the body factor, and the factor.
struct BodyFactor {
  float Adjusted = 0, Factor = 0;
  bool operator==(const BodyFactor&) const = default;
};
// The contact amount used for the call's later active uses.
struct ContactAmount {
  float Amount = 0;
  bool operator==(const ContactAmount&) const = default;
};
// Code 202: the contact amount an earlier active use of the call computed.
struct KeptContactAmount {
  float Amount = 0;
  bool operator==(const KeptContactAmount&) const = default;
};
// Code 206: the day-0 residue drawn on an earlier day.
struct StoredResidue {
  float Residue = 0;
  bool operator==(const StoredResidue&) const = default;
};
// Code 411 of a contact record (the value a print zone on) and of a residue record.
struct ContactRecord {
  int Record = 0, Type = 0;
  float Value = 0;
  bool operator==(const ContactRecord&) const = default;
};
struct ResidueRecord {
  int Record = 0, Type = 0;
  float Value = 0;
  bool operator==(const ResidueRecord&) const = default;
};
// Code 410: a value another route of the day evaluated (a print zone on).
struct ReusedValue {
  float Value = 0;
  bool operator==(const ReusedValue&) const = default;
};
// Code 404: the residue scenario's column for the elapsed days (a print zone on).
struct ResidueColumn {
  int Column = 0;
  bool operator==(const ResidueColumn&) const = default;
};
// Code 301 (half life) or 302 (straight line) and the factor.
struct DegradationFactor {
  int Code = 301;
  float Factor = 0;
  bool operator==(const DegradationFactor&) const = default;
};
// Code 303 (degraded) or 304 (no degradation) and the residue on the contact day.
struct ContactDayResidue {
  int Code = 303;
  float Residue = 0;
  bool operator==(const ContactDayResidue&) const = default;
};
// Code 3102: the applicator's contact period.
struct ApplicatorPeriod {
  int Period = 0;
  bool operator==(const ApplicatorPeriod&) const = default;
};
// Code 1001: the applicator's contact amount.
struct ApplicatorContact {
  float Amount = 0;
  bool operator==(const ApplicatorContact&) const = default;
};
// Code 1002 (1003 is read alike): the route and the applicator's residue.
struct ApplicatorResidue {
  int Code = 1002;
  int Route = 0;
  float Residue = 0;
  bool operator==(const ApplicatorResidue&) const = default;
};

// The keyword lines.
enum class Keyword { Foods, Treat, Computec, ContactCalcs, ExposCalcs, Degradation };
std::string_view KeywordText(Keyword k);

// ---- Writing ----

void Write(plat::PrintWriter& w, const Participant& r);
void Write(plat::PrintWriter& w, const Traits& r);
void Write(plat::PrintWriter& w, const AnalysisSettings& r);
void Write(plat::PrintWriter& w, const Seed& r);
void Write(plat::PrintWriter& w, const MinApplicatorAge& r);
void Write(plat::PrintWriter& w, const PeriodStart& r);
void Write(plat::PrintWriter& w, const Switches& r);
void Write(plat::PrintWriter& w, const ResidueFile& r);
void Write(plat::PrintWriter& w, const WaterFiles& r);
void Write(plat::PrintWriter& w, const AgmFile& r);
void Write(plat::PrintWriter& w, const RoutesIncluded& r);
void Write(plat::PrintWriter& w, const PeriodDays& r);
void Write(plat::PrintWriter& w, const DietDay& r);
void Write(plat::PrintWriter& w, const WaterFood& r);
void Write(plat::PrintWriter& w, const Food& r);
void Write(plat::PrintWriter& w, const AgxFileCount& r);
void Write(plat::PrintWriter& w, const Treat& r);
void Write(plat::PrintWriter& w, const AgxFrame& r);
void Write(plat::PrintWriter& w, const DayFrame& r);
void Write(plat::PrintWriter& w, const RouteSlot& r);
void Write(plat::PrintWriter& w, const Code& r);
void Write(plat::PrintWriter& w, const ContactDay& r);
void Write(plat::PrintWriter& w, const UsageHead& r);
void Write(plat::PrintWriter& w, const Draw& r);
void Write(plat::PrintWriter& w, const ModeDraw& r);
void Write(plat::PrintWriter& w, const KeptSchedule& r);
void Write(plat::PrintWriter& w, const ActivePeriod& r);
void Write(plat::PrintWriter& w, const ScheduleDraw& r);
void Write(plat::PrintWriter& w, const WeekDraw& r);
void Write(plat::PrintWriter& w, const FirstDateDraw& r);
void Write(plat::PrintWriter& w, const CopiedDate& r);
void Write(plat::PrintWriter& w, const Expiry& r);
void Write(plat::PrintWriter& w, const ApplicationCount& r);
void Write(plat::PrintWriter& w, const FollowOn& r);
void Write(plat::PrintWriter& w, const CarriedCount& r);
void Write(plat::PrintWriter& w, const CarriedDate& r);
void Write(plat::PrintWriter& w, const ContactSet& r);
void Write(plat::PrintWriter& w, const ApplicationDay& r);
void Write(plat::PrintWriter& w, const ActiveUse& r);
void Write(plat::PrintWriter& w, const PreviousApplication& r);
void Write(plat::PrintWriter& w, const SeasonalPrevious& r);
void Write(plat::PrintWriter& w, const Exposure& r);
void Write(plat::PrintWriter& w, const WholeRoute& r);
void Write(plat::PrintWriter& w, const SharedRoutes& r);
void Write(plat::PrintWriter& w, const RunningTotals& r);
void Write(plat::PrintWriter& w, const ContactPeriod& r);
void Write(plat::PrintWriter& w, const TimedContactAmount& r);
void Write(plat::PrintWriter& w, const BodyFactor& r);
void Write(plat::PrintWriter& w, const ContactAmount& r);
void Write(plat::PrintWriter& w, const KeptContactAmount& r);
void Write(plat::PrintWriter& w, const StoredResidue& r);
void Write(plat::PrintWriter& w, const ContactRecord& r);
void Write(plat::PrintWriter& w, const ResidueRecord& r);
void Write(plat::PrintWriter& w, const ReusedValue& r);
void Write(plat::PrintWriter& w, const ResidueColumn& r);
void Write(plat::PrintWriter& w, const DegradationFactor& r);
void Write(plat::PrintWriter& w, const ContactDayResidue& r);
void Write(plat::PrintWriter& w, const ApplicatorPeriod& r);
void Write(plat::PrintWriter& w, const ApplicatorContact& r);
void Write(plat::PrintWriter& w, const ApplicatorResidue& r);
void Write(plat::PrintWriter& w, Keyword k);

// Where the writers put their lines: a print writer, or none (tracing off: nothing is
// formatted).  Cheap to copy; the writers of the run and of the residential model hold one.
class TraceWriter {
 public:
  TraceWriter() = default;
  TraceWriter(plat::PrintWriter* out) : out_(out) {}  // NOLINT(google-explicit-constructor): null is off
  explicit operator bool() const { return out_ != nullptr; }

  template <class Record>
  void put(const Record& r) const {
    if (out_) Write(*out_, r);
  }
  void code(int c) const {
    if (out_) Write(*out_, Code{c});
  }
  void keyword(Keyword k) const {
    if (out_) Write(*out_, k);
  }

 private:
  plat::PrintWriter* out_ = nullptr;
};

// ---- Reading ----

class TraceReader;
void Read(TraceReader& t, Participant& r);
void Read(TraceReader& t, Traits& r);
void Read(TraceReader& t, AnalysisSettings& r);
void Read(TraceReader& t, Seed& r);
void Read(TraceReader& t, MinApplicatorAge& r);
void Read(TraceReader& t, PeriodStart& r);
void Read(TraceReader& t, Switches& r);
void Read(TraceReader& t, ResidueFile& r);
void Read(TraceReader& t, WaterFiles& r);
void Read(TraceReader& t, AgmFile& r);
void Read(TraceReader& t, RoutesIncluded& r);
void Read(TraceReader& t, PeriodDays& r);
void Read(TraceReader& t, DietDay& r);
void Read(TraceReader& t, WaterFood& r);
void Read(TraceReader& t, Food& r);
void Read(TraceReader& t, AgxFileCount& r);
void Read(TraceReader& t, Treat& r);
void Read(TraceReader& t, AgxFrame& r);
void Read(TraceReader& t, DayFrame& r);
void Read(TraceReader& t, RouteSlot& r);
void Read(TraceReader& t, Code& r);
void Read(TraceReader& t, ContactDay& r);
void Read(TraceReader& t, UsageHead& r);
void Read(TraceReader& t, Draw& r);
void Read(TraceReader& t, ModeDraw& r);
void Read(TraceReader& t, KeptSchedule& r);
void Read(TraceReader& t, ActivePeriod& r);
void Read(TraceReader& t, ScheduleDraw& r);
void Read(TraceReader& t, WeekDraw& r);
void Read(TraceReader& t, FirstDateDraw& r);
void Read(TraceReader& t, CopiedDate& r);
void Read(TraceReader& t, Expiry& r);
void Read(TraceReader& t, ApplicationCount& r);
void Read(TraceReader& t, FollowOn& r);
void Read(TraceReader& t, CarriedCount& r);
void Read(TraceReader& t, CarriedDate& r);
void Read(TraceReader& t, ContactSet& r);
void Read(TraceReader& t, ApplicationDay& r);
void Read(TraceReader& t, ActiveUse& r);
void Read(TraceReader& t, PreviousApplication& r);
void Read(TraceReader& t, SeasonalPrevious& r);
void Read(TraceReader& t, Exposure& r);
void Read(TraceReader& t, WholeRoute& r);
void Read(TraceReader& t, SharedRoutes& r);
void Read(TraceReader& t, RunningTotals& r);
void Read(TraceReader& t, ContactPeriod& r);
void Read(TraceReader& t, TimedContactAmount& r);
void Read(TraceReader& t, BodyFactor& r);
void Read(TraceReader& t, ContactAmount& r);
void Read(TraceReader& t, KeptContactAmount& r);
void Read(TraceReader& t, StoredResidue& r);
void Read(TraceReader& t, ContactRecord& r);
void Read(TraceReader& t, ResidueRecord& r);
void Read(TraceReader& t, ReusedValue& r);
void Read(TraceReader& t, ResidueColumn& r);
void Read(TraceReader& t, DegradationFactor& r);
void Read(TraceReader& t, ContactDayResidue& r);
void Read(TraceReader& t, ApplicatorPeriod& r);
void Read(TraceReader& t, ApplicatorContact& r);
void Read(TraceReader& t, ApplicatorResidue& r);

// The pull reader over a trace in memory.  Every record is read whole (read), or after
// its leading code was read to decide what follows (readAfter).  The item reads are
// there for the few places where the trace itself leaves open what an item is (a code
// or a value); every failure throws Mismatch.
class TraceReader {
 public:
  explicit TraceReader(std::string_view text);

  template <class Record>
  Record read() {
    Record r;
    Read(*this, r);
    return r;
  }
  // The record whose leading Integer (its code) was taken already.
  template <class Record>
  Record readAfter(int code) {
    pending_ = code;
    hasPending_ = true;
    Record r;
    Read(*this, r);
    hasPending_ = false;
    return r;
  }
  void keyword(Keyword k);
  // A code line.
  int code() { return read<Code>().Value; }

  int integer();              // an Integer (16-bit)
  long long longValue();      // a Long (32-bit)
  float single();             // a Single
  std::string line();         // the rest of the line, whole
  std::string text();         // a text item, up to a comma or the line end
  // The next item when it is one of the codes given; nothing is consumed.
  bool nextIs(std::initializer_list<int> codes);
  // No byte left; only blanks and line ends left.
  bool atEnd() const { return in_.atEnd(); }
  bool atEof() const { return in_.atEof(); }
  // Passes over whole lines up to the next one that starts with prefix, which stays
  // unread; false (at the end) when there is none.
  bool skipToLineStarting(std::string_view prefix);

 private:
  plat::ItemReader in_;
  int pending_ = 0;
  bool hasPending_ = false;
};

}  // namespace tolv10::trace
