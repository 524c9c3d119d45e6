#pragma once
// The AGX walk: reads a treatment scenario file section by section, in file order, and
// reports what it read and, as data, the first fault that stopped it.  Every reader of AGX
// files builds on it and puts its own rules and messages on top: the scenario editor's
// ReadAGXScenario, the aggregate program's set-up and run-time readers, the documenter.
//
// Layout of a current file (version 7 and above; writer.h writes it):
//   documentation lines (0..10)            read whole
//   START                                  whole line, any letter case
//   Version 10.00                          number from the 9th character on
//   mm-dd-yyyy/hh:mm:ss                    stamp line, kept as text
//   treatment line
//   10 household percents                  Singles: nation, census regions 1..9
//   3 route flags, 3 contact flags         Integers
//   6 population flags                     Integers
//   SA / probability / [set 1]             "SA" tested on its first 2 characters
//   PA / probability / [set 2]             "PA" likewise; the probability is not used
//   DAYS / [7 Singles set 1] / [7 set 2]   first 4 characters
//   WEEKS.SA / rows / rows of week, Single first 8 characters
//   WEEKS.PA / rows / ...                  first 8 characters
//   OCCEXPOS                               the whole line, any letter case
//   per included route 1..3:
//     "ROUTE: name"                        text item, first 5 characters
//     "contact library" "residue library"  text items
//     CONTACT                              text item, whole, any letter case
//     weekend split, contact set 1 [, contact set 2]
//     residue scenario count, ASSIGN.s blocks
//     (route 2 only) ORAL                  whole line, exactly as written
//                    p, percent, index     per included population
//   chemical name line, comment line       each only when the file goes on
// Schedule set: model, time units, same-weekday flag (older files: model, time units,
// maximum active exposure period, same-weekday flag), schedule count, then per schedule
// slot, frequency, probability, name flag [, name line] [, follow-on intervals 2..frequency
// under model 2].
// Contact set: period count and thru weeks; per included population its number and one
// index per period; one applicator index per period.
// Residue scenario: ASSIGN.s line (the two characters after the point give s), type, SA
// list (count, numbers), PA list, maximum persistence, applicator residue index, type 3:
// day entry count and thru days; row code 1 and the residue indices (type 4: application-day
// index and degradation type), type 4: degradation days.
//
// Items follow the item rules of plat::ItemReader.  Integer items must lie in the 16-bit
// range; Single items within single precision.  The walk refuses values beyond the model's
// limits (scenario.h) where it stores them: a schedule count or slot outside 1..20 (count
// 0..20), a frequency outside 0..52, more than 52 week rows, more than 5 contact periods,
// more than 40 residue scenarios, a schedule list longer than 20, more than 101 day entries,
// and negative counts.  Population codes and the residue row code are checked as the
// layout demands.  It checks nothing else about values.
//
// A line of numbers of a current file (version 7 and above) that holds more items than the
// layout gives it, and just as many when its decimal commas are read as points (" 1  3  0,6  0 "
// where a schedule line holds four), stops the walk there (DecimalComma): read by the item
// rules, the number would be two.  So does a ROUTE line that names another of the three
// routes than the block due ("ROUTE: Oral" where the Inhalation block is due); a ROUTE line
// naming none of them is taken as it stands.
//
// A line of numbers divided by commas alone that holds more items than its own ("0,6" where
// the self-application probability stands alone, "1,3,0,6,0" where a schedule line holds four)
// may as well be lines run together ("30,2": the maximum persistence and the applicator
// residue index).  It is read by the item rules, and its decimal comma named (as DecimalComma)
// where that reading does not come out right:
//  - at once, where a line of the layout begins on it and does not end there (a whole line
//    such as a schedule name or a keyword, a text item, a line of more numbers than it has
//    left): it is no lines run together;
//  - at the next fault, at a refusal of a reader's own rule (commaLineBlamed) or where the
//    reading ends (readClosing, finishReading) with an item left unread on the line it stopped
//    in, or, after the reading went out of step with it (a line of the layout after it that
//    did not begin the line after the one before it, or did not hold its own items: a row,
//    once its count is read), where the reading ends: only where a reading of the file with
//    a decimal comma in it (some of its commas between digits taken as points) gets further.
//    Out of step, that reading must get past the place where this one stopped; in step (every
//    line after it began where the one before ended and held its items), it must read the
//    whole file, as a reading out of step with the file often takes the item at fault for
//    another and stops a line later.  Where it does not, the line read right, and the fault
//    is named as in the file whose lines stand apart.
// It read right at once, and a later fault is named as it is, where a keyword line is found
// after it in step, or where its next line holds the items of the layout's line there and not
// those that the line would hold were the comma a decimal one (the layout's first line after
// the items due on it): " 2  0  7 " after "30,2" is a row of two thru days, not an applicator
// residue index.  A count read from it is read from a line of its own.
// The comma named is the one inside the Single item that it splits (agx::kinds) where one such
// comma alone can be it ("0,6" of "1,3,0,6,0"), else the line's only comma between digits, else
// the line as written.
//
// Every read returns false on a fault; the first fault sticks (every later read fails too)
// and the output of the failed read is partly filled.
//
// The rules above are the scenario editor's.  A reader whose rules differ in a few places
// (the aggregate program's run-time reading) sets its own Rules on the walk.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/core/agx/scenario.h"
#include "platform/core/textio.h"

namespace agx {

enum class Fault {
  None,
  CannotOpen,      // the file cannot be read
  PastEnd,         // the file ends before an item or line that is due
  NotANumber,      // text where a number is due
  OutOfRange,      // a number beyond 16 bits (Integer) or single precision (Single)
  NoStart,         // the file ends without a "START" line
  Keyword,         // the keyword of `section` is missing or out of place
  PopulationCode,  // a population line starts with another number than `population`
  RowCode,         // the residue-index row of scenario `scenario` does not start with 1
  Limit,           // a value beyond a limit of the model (`item` names it)
  ScenarioType,    // Rules::knownTypesOnly: scenario `scenario` has a type other than 3 and 4
  DecimalComma,    // a line of numbers holding a decimal comma (`value`: the line)
  ExtraItems,      // the last line of numbers read holds items after its own (`value`: the line)
};

// Where the walk is.  For a Keyword fault, the section whose keyword failed.
enum class Section {
  Documentation,   // up to START
  Version,
  Header,          // stamp, treatment, household percents, route, contact and population flags
  SA,
  PA,
  Days,
  WeeksSA,
  WeeksPA,
  Occexpos,
  Route,           // the ROUTE item and the library paths
  Contact,         // the CONTACT item and the contact sets
  Assign,          // residue scenarios (ASSIGN.s)
  Oral,            // the ORAL line and the hand-to-mouth entries
  Closing,         // chemical name and comment
  Cumdist,         // older files: the cumulative tables (older.h)
  Apexpos,         // older files: the applicator section (older.h)
};

// A count, flag or probability of the file that decides how many lines or values follow it.
// A fault names it only where what follows shows that its promise broke, so that a count is
// blamed where it is wrong and nowhere else:
//  - a count of lines or blocks (schedules, week rows, day-of-week values, contact sets,
//    residue scenarios, route blocks): a line of the next section where the count promised
//    one more (too high), or a line of its own kind where the next section is due (too low);
//  - a count whose items stand on a line of their own (contact periods, schedule lists, day
//    entries, follow-on intervals, the population lines the population flags give): that
//    line holding more or fewer items than the count gives, the first such line of the part
//    being read ("the day entry count on line 90 gives 5 day entries, but its line holds 4
//    thru days").
// The end of the file names no count (the file may have been cut): the place says the file
// ends there.  A count read from a line that holds more than it is named as read, not as
// the cause ("item 3 of line 51, read as the residue scenario count, gives 1 scenario").
struct Promise {
  std::string by;     // "the SA schedule count", "the weekend split 0"
  int line = 0;       // the line it stands on (0: none)
  std::string gives;  // "gives 1 schedule", "give 2 route blocks"
  bool alone = true;  // it begins and ends its line
  int item = 0;       // not alone: its place among the items of its line (1-based)
  // A row that breaks the promise: its line and what it holds ("4 thru days").
  int rowLine = 0;
  std::string rowHolds;
  bool readAs = false;  // named as read from a line that holds more than it
  bool given() const { return line > 0; }
  // "the SA schedule count on line 13 gives 1 schedule"; with a row: "..., but its line holds
  // 4 thru days"; read as: "item 3 of line 51, read as the residue scenario count, gives 1
  // scenario".
  std::string text() const;
};

// What the lines that a count of lines or blocks gives look like, for telling a line of its
// own kind from a line of the next section.
// A count of number lines is shown too high only where the next section's line stands in
// place of an item the count gives (countedItemDue() marks them: the first item of each
// schedule line or week row, every day-of-week value), not where an item of another kind was
// due (a schedule's follow-on intervals, which the schedule model decides); and too low only
// by a line of its own kind: a schedule line or week row holding as many items as its lines do,
// any line of numbers after the day-of-week values.
enum class Counted {
  NumberLines,    // lines of numbers of any length, every item counted
  ScheduleLines,  // schedule lines: slot, frequency, probability, name flag
  WeekRows,       // week rows: thru week, cumulative probability
  DayValues,      // day-of-week values, 7 a line
  ContactSets,    // contact sets (the weekend split)
  AssignBlocks,   // residue scenario blocks, each opened by its ASSIGN. line
};

// A promise of `by` on `line` that `gives` what follows.
Promise promiseOf(std::string by, int line, std::string gives);

// "1 schedule", "2 schedules".
std::string countOf(int n, const std::string& singular, const std::string& plural);

struct FaultInfo {
  Fault kind = Fault::None;
  int line = 0;                  // 1-based line of the file where the walk stopped
  Section section = Section::Documentation;
  std::string item;              // what was due ("slot number", "week rows", ...)
  std::string value;             // what was found: the line or item text, or the number
  std::string comma;             // DecimalComma: the number it names ("0,6"), or the line as written
  int route = 0;                 // route of the block being read (0 outside route blocks)
  int contactSet = 0;            // contact set being read (1 or 2; 0 outside)
  int scenario = 0;              // residue scenario being read (ASSIGN.s; 0 outside)
  int slot = 0;                  // schedule slot being read (0 outside a slot)
  int population = 0;            // PopulationCode: the population whose number was due
  int namedRoute = 0;            // Keyword at a ROUTE line that names route namedRoute, not `route`
  // The fault stands on the last line of the file, which ends without a line end: the file
  // was cut inside that line, and what the line holds shows nothing about a count.
  bool fileEnds = false;
  // The promise the fault shows broken (at most one), or a count as read (empty when none
  // applies).
  std::vector<Promise> promises;
  // "line 12, ASSIGN.3: day entries: beyond the limit of 101 (150)", and the promises.
  std::string describe() const;
  // Where the walk stopped, for a message of a reader's own: "line 15", and the promises:
  // "line 15; the SA schedule count on line 13 gives 1 schedule".  The end of the file (a
  // read past it, or a fault on a last line cut short): "line 50, where the file ends".  A
  // decimal comma: "line 13 holds a decimal comma (0,6): numbers are written with a point";
  // a ROUTE line naming another route: "line 40 names the Oral route where the Inhalation
  // route is due".
  std::string place() const;
};

// A reader's message with the place of the fault added, as every AGX reader adds it: text
// ending in ". Can't continue." takes " (place)" before that sentence, other text ending in
// "." before its last full stop, any other text at its end.  Unchanged when the fault has no
// line.
std::string withPlace(const std::string& text, const FaultInfo& f);
// A message of more sentences: the place after the first (sentence), then the rest.
std::string withPlace(const std::string& sentence, const FaultInfo& f, const std::string& rest);

// A version line whose text from its 9th character on does not begin with a number: "The
// version line (line 3) of AGX file <path> holds no version number".  Readers add their
// own ending.
std::string missingVersionNumberText(const std::string& path, int line);

// The kinds of the items of the layout's lines of numbers, a letter an item: 'S' a Single,
// 'I' an Integer (lineDue takes a line without kinds as Integers).  A decimal comma stands
// inside a Single: on a line of commas alone, the kinds tell which comma it is.
namespace kinds {
inline constexpr const char* kSingle = "S";
inline constexpr const char* kRegions = "SSSSSSSSS";          // household percents 1..9
inline constexpr const char* kScheduleLine = "IISI";          // slot, frequency, probability, flag
inline constexpr const char* kDayLine = "SSSSSSS";            // day-of-week probabilities
inline constexpr const char* kWeekRow = "IS";                 // thru week, cumulative probability
inline constexpr const char* kDegradationRow = "IIIS";        // row code, two indices, days
inline constexpr const char* kHandToMouthLine = "ISI";        // population, percent, index
}  // namespace kinds

// Version as judged by every reader: the number read, except that 6.04 counts as 7.
float effectiveVersion(float versionRead);
// The version 6.01, which no reader supports.
bool isRefusedVersion(float versionRead);

// Where a reader's rules differ from the scenario editor's (the defaults).  The aggregate
// program's run-time reading sets every one of them (its route row's route in
// contactCodesRoute).
struct Rules {
  // The three contact flags are read as Singles; any value but 0 is stored as 1.
  bool singleContactFlags = false;
  // A schedule frequency is any Integer (a model 1 interval may exceed 52 weeks or days);
  // only a model 2 frequency above 52, whose follow-on intervals the model cannot hold,
  // stops the walk (Limit, item "schedule frequency", with the slot).
  bool anyFrequency = false;
  // The WEEKS.PA, ASSIGN. and ORAL lines are taken without a look at them, and OCCEXPOS is
  // tested on its first 8 characters only.
  bool uncheckedLines = false;
  // Population codes of the contact sets are checked only in the block of this route
  // (0: in every block).
  int contactCodesRoute = 0;
  // A residue scenario type other than 3 and 4 stops the walk (ScenarioType).
  bool knownTypesOnly = false;
  // The chemical name and comment are text items, each read only when more than blanks and
  // line ends is left.  A comma does not end them: the chemical line is one name ("2,4-D"),
  // and the comment the line after it.
  bool closingItems = false;
};

// Stamp, treatment and household percents.
struct Header {
  std::string LastSaved;
  std::string TreatmentName;
  std::array<float, 10> HouseholdPercent{};
};

class Walk {
 public:
  // The layout followed by the version-dependent reads (set by readVersion; 10 until then).
  void setVersion(float v) { version_ = v; }
  float version() const { return version_; }
  void setRules(const Rules& r) { rules_ = r; }
  const Rules& rules() const { return rules_; }

  bool open(const std::string& path);
  void openText(std::string text);

  // Lines up to the first one that, upper-cased, is "START" (the whole line); that line
  // is taken.  Every other line goes to lines as it stands.  NoStart at the end.
  bool readDocumentation(std::vector<std::string>& lines);
  // The version line: the number from its 9th character on (0 when none), as a Single.
  // Sets the walk's version to effectiveVersion() of it.  versionNumberMissing() tells a
  // line without a number from one that reads 0.
  bool readVersion(float& versionRead);
  bool versionNumberMissing() const { return versionNumberMissing_; }
  int versionLine() const { return versionLine_; }
  // Stamp line, treatment line, 10 household percents.
  bool readHeader(Header& h);
  // Current layout: 3 route flags and 3 contact flags.
  bool readRouteFlags(std::array<int, kRouteCount + 1>& routes,
                      std::array<int, kRouteCount + 1>& contact);
  // Older layouts (below version 7): the route code in place of the route and contact
  // flags, 1..4 (4 is the dermal route with an ORAL part).
  bool readRouteCode(int& code);
  // 6 population flags.
  bool readPopulations(std::array<int, kPopulationCount + 1>& populations);

  // A keyword line of the application sections: SA, PA, Days, WeeksSA, WeeksPA (tested on
  // their first 2, 2, 4, 8, 8 characters, any letter case) or Occexpos (the whole line,
  // any letter case); in older files Cumdist and Apexpos (their first 7 characters).
  bool expectKeyword(Section keyword);
  // Lines up to and including the first one that passes expectKeyword's test of keyword
  // (the week tables of an older file skipped up to OCCEXPOS); Keyword fault at the end.
  bool skipToKeyword(Section keyword);
  // A schedule set: header, count and slots.  Slots are stored under the numbers the file
  // gives, in file order; slots it does not name keep their values.  ScheduleCount takes
  // the count as read.  Older layouts (version below 7) have the maximum active exposure
  // period in the header, stored in *maxActivePeriod when given.  The slot numbers as the
  // file names them are kept (namedSlots), for the set of the keyword read last (PA: set
  // 2, any other: set 1).
  bool readScheduleSet(ApplicationScheduleSet& set, int* maxActivePeriod = nullptr);
  // The slot numbers the schedule set kSA or kPA named, in file order (since open).
  const std::vector<int>& namedSlots(int set) const { return namedSlots_[set == kPA ? 1 : 0]; }
  // 7 day-of-week probabilities (entries 1..7).
  bool readDayLine(std::array<float, 8>& days);
  // Row count and rows of a first-application week table.
  bool readWeekTable(FirstApplicationWeekTable& table);

  // Current layout, route r: the ROUTE item (expectRoute), the two library paths as written,
  // the CONTACT item (whole, any letter case).
  bool readRouteOpening(int route, RouteExposure& r);
  // The ROUTE item of route r's block: its first 5 characters "ROUTE" in any letter case
  // (Keyword otherwise), and the word after it (after blanks and a colon), in any letter
  // case, none of the three route names or the name of route r (Keyword with namedRoute).
  bool expectRoute(int route);
  // Weekend split and contact set 1, and set 2 when the split is not 0.  Population
  // lines are read for the included populations in increasing order.
  bool readContactSets(const std::array<int, kPopulationCount + 1>& populations, RouteExposure& r);
  // One contact set (period count, thru weeks, population lines, applicator indices).
  bool readContactSet(int set, const std::array<int, kPopulationCount + 1>& populations,
                      ContactAssignmentSet& c);
  // Residue scenario count (0..40).
  bool readResidueScenarioCount(int& count);
  // Residue scenario s of the current layout.  Type 3 reads its day entry count, type 4
  // sets it to 2, any other type leaves it as it was.
  bool readResidueScenario(int s, ResidueScenario& sc);
  // "ASSIGN." line of scenario s (first 7 characters any case; the two characters after
  // the point, as a number, equal s).
  bool expectAssign(int s);
  // The ORAL line: exactly "ORAL" (letter case and blanks count).
  bool expectOral();
  // For a caller that reads the ASSIGN. lines itself: the line of scenario s is due next
  // (expectAssign notes it itself).
  void assignDue(int s) { assignDue_ = s; }
  // The ORAL line (exactly "ORAL") and one entry per included population.
  bool readHandToMouth(const std::array<int, kPopulationCount + 1>& populations,
                       std::array<HandToMouthEntry, kPopulationCount + 1>& htm);
  // Chemical name and comment lines, each only when the file has not ended.
  bool readClosing(std::string& chemicalName, std::string& comment);
  // Rules::closingItems: one closing line as a text item that a comma does not end (a quoted
  // text ends at its closing quote; the rest of its line is dropped).
  bool readClosingItem(std::string& s, const char* item);

  // Primitives for rules of a caller's own (item names the value in a fault).
  bool readLine(std::string& s, const char* item);
  bool readText(std::string& s, const char* item);
  bool readInteger(int& v, const char* item);
  bool readSingle(float& v, const char* item);
  // An Integer that must lie in lo..hi (Limit otherwise).
  bool readCount(int& v, int lo, int hi, const char* item);
  // The next `items` items form a line of numbers of their own (current files), of the kinds
  // given (agx::kinds; nullptr: Integers): a line that holds more and, its decimal commas read
  // as points, just as many stops the walk there (DecimalComma; item names the line's values);
  // one of commas alone that holds more is read on, as the header says.  The rows below check
  // their own lines.
  bool lineDue(int items, const char* item, const char* kinds = nullptr);
  // The caller reads no further (it takes nothing after the route blocks): a line of commas
  // alone read on as lines run together, not yet shown to read right, held a decimal comma after
  // all (DecimalComma) where an item is left unread on the line the reading stopped in; any
  // other line of numbers of a current file that holds items after the last one read
  // (" 6  0  0  0 " where the last hand-to-mouth line holds three) is refused there (ExtraItems).
  // The lines after it, the closing lines, are no numbers: read as they stand, its extra item
  // would be the chemical name.
  // readClosing does this itself.  early: the caller stops before the layout's end (a pass
  // that reads a part of the file), and the items left may be the lines it does not read: the
  // line is named only where it holds one number more than its own and, its comma read as a
  // point, just as many (a place where lines run together hold more, as the passes stop).
  bool finishReading(bool early = false);
  // A rule of the caller's own refuses what was read: where a line of commas alone read on as
  // lines run together has not yet shown that it read right, its decimal comma is the likely
  // cause, and it is made the walk's fault (true); false otherwise (the refusal is the rule's).
  bool commaLineBlamed();
  // A keyword line found after a line of commas alone read on as lines run together: that line
  // read right, and its commas divide its numbers (the section readers do this themselves).
  void commaLineReadRight();
  // A population line's number, which must equal p (item names it in a fault).
  bool expectPopulation(int p, const char* item = "population number") { return expectPopulation(p, 0, item); }
  // The same in a contact set of `periods` periods (for checkMissingPopulationLine).
  bool expectPopulation(int p, int periods, const char* item = "population number");

  // True when no byte is left (the end-of-file test of the closing lines).
  bool atEnd() const { return in_.atEnd(); }
  // Where the walk is, for the caller's own faults and messages.
  void setSection(Section s) { section_ = s; }
  Section section() const { return section_; }
  void setRoute(int r) { route_ = r; }
  // Stops the walk with a fault of the caller's (a rule of its own); returns false.
  bool failWith(Fault f, const char* item, std::string value);

  // Promises (see Promise).  promise() notes the item read last (or the one on line) as the
  // count of the lines or blocks that follow (what they look like: counted); a later one
  // replaces it, and the one it replaced stays at hand (a line read as the later count may
  // be one of the earlier count's own kind).  promiseRouteBlocks() notes the route flags
  // read last: named at a ROUTE item where a line of the closing part stands, or at the ORAL
  // part where a ROUTE line stands.  promisePopulations() notes the population flags read
  // last.  promiseKept() forgets all but the route and population flags: the keyword after
  // the promised lines was found, so the reading is in step (and a line of commas alone read
  // on before it read right).  The section readers below note
  // and keep their own; a caller that reads with the primitives notes and keeps its.
  void promise(std::string by, std::string gives, Counted counted, int line = 0);
  // The latest count noted (promise) begins and ends its line.
  bool latestPromiseAlone() const { return promise_.alone; }
  // The next item is one that the latest count of number lines gives: the first of a schedule
  // line or week row, or a day-of-week value.
  void countedItemDue();
  void promiseRouteBlocks(int count);
  void promisePopulations(const std::array<int, kPopulationCount + 1>& populations);
  // The day-of-week values after DAYS, 7 per schedule set that the self-application
  // probability (on line) reads.
  void promiseDayValues(float selfApplication, int line);
  void promiseKept();
  // Rows: the items of a line of their own whose number a count gives (the count leading
  // them on its line or not).  beginRow() before the row's first item, then (once the count
  // is known) the row's count with one of the row calls below, endRow() after its last
  // item.  A row that begins its line but holds more or fewer items notes the count as
  // broken (the first such row until promiseKept), and a fault names it; so does a fault
  // met after the row ran into a later line.
  void beginRow();
  void endRow();
  // The rows of the layout: a contact set's period line (the count leading its thru weeks)
  // or a population line (the number and one index a period), a residue scenario's SA or PA
  // schedule list, its thru days (the count leading them) or row of residue indices (the
  // row code and one index an entry), a model-2 schedule's follow-on intervals (the
  // frequency on the slot's line).
  // countAt: where the count stands (lastItemAt() right after it was read).
  void rowPeriods(int periods, std::size_t countAt, bool populationLine);
  void rowScheduleList(bool sa, int count, std::size_t countAt);
  void rowDayEntries(int entries, std::size_t countAt, bool residueIndices);
  void rowFollowOn(int frequency, std::size_t frequencyAt);
  // The first applicator index of a contact set was read (it began at the row begun last):
  // a line there that holds a population line of a population the flags leave out notes the
  // population flags as broken.  periods: the set's period count.
  void checkApplicatorLine(int periods);
  // A population line due (population p) where a line of one item (an applicator line of a
  // set with periods >= 1) or the line of a later population the flags include stands: the
  // population flags as broken.  A later population's line counts only where the lines from
  // it on are those of the populations the flags include after p, each once, followed by the
  // applicator line: a line that merely gives another population's number (its own population
  // and the ones after it standing in their places) breaks no flag.  Call before failing.
  void checkMissingPopulationLine(int p, int periods);
  // Inside what the promise does not decide (a residue scenario block whose ASSIGN line was
  // found, the first contact set of a weekend split) a fault names none; released at the
  // next part the promise decides (the next ASSIGN line, the ORAL line, a ROUTE item, the
  // closing lines, a keyword).
  void holdPromise() { promiseHeld_ = true; }
  void releasePromise() { promiseHeld_ = false; }
  // 1-based line of the item or line read last, and where it begins.
  int lastItemLine() const { return lineAt(lastStart_); }
  std::size_t lastItemAt() const { return nextItemStartFrom(lastStart_); }

  const FaultInfo& fault() const { return fault_; }
  bool failed() const { return fault_.kind != Fault::None; }
  plat::ItemReader& reader() { return in_; }

 private:
  bool fail(Fault f, const char* item, std::string value = "");
  // A fault of kind f where the walk is (its section, route, set, scenario and slot; no line).
  FaultInfo faultHere(Fault f, const char* item, std::string value) const;
  // A keyword line's test under the walk's rules.
  bool keywordMatches(Section k, const std::string& line) const;
  void reset();
  // Skips to the next item (noting its start); PastEnd when none is left.
  bool beginItem(const char* item);
  // The promise a fault shows broken (see Promise), into fault_.promises.
  void blame();
  // The latest promises given their places among the items of their lines (Promise::item).
  void placePromises();
  // The open row's count: by, gives and line name it, items the items it gives its row (the
  // count not included), singular and plural what they are.
  void rowOf(std::string by, std::string gives, std::size_t countAt, int items, bool countLeads,
             const char* singular, const char* plural);
  // The open row's count is broken: its line holds `holds` items.
  void rowBroken(int holds);
  // DecimalComma when the line from position at (which begins its line) holds `due` items
  // only with its decimal commas read as points; a line of commas alone that holds more is
  // read on (comma_), its items of the kinds given (nullptr: Integers).
  bool decimalCommaAt(std::size_t at, int due, const char* item, const char* kinds = nullptr);
  // A line of the layout begins at position at, holding `items` items (0: a whole line or a
  // text item; -1: a row whose count is not yet read, judged by rowOf): with a line of commas
  // alone read on, false (DecimalComma) where the reading is out of step with it (see the
  // header), and the line is taken as read right where the line after it read right.
  bool lineBegins(std::size_t at, int items);
  // The open row (rowOf) holds `holds` items, its count first when countLeads: with a line of
  // commas alone read on, false (DecimalComma) where the row is out of step with it.
  bool rowHeldBy(int holds, bool countLeads);
  // True when the line from position at holds `items` items, or does so with its decimal
  // commas read as points (decimalCommaAt names it).
  bool lineHolds(std::size_t at, int items) const;
  // The layout's first line after the items due on a line of commas alone read on: its items
  // (count first when countLeads), what the next line would hold were the comma a decimal one.
  void firstLineAfterDue(int items, bool countLeads);
  // The next line of a line of commas alone read on, read right as the layout's line after it
  // at position at: the line read right run together where, its comma a decimal one, the next
  // line would not read right.
  void judgeNextLine(std::size_t at);
  // The line of commas alone read on held a decimal comma: it is the fault (false).
  bool blameCommaLine();
  // A line of the layout begins on the line of commas alone read on (at) and does not end
  // there: its numbers are no lines run together, and its decimal comma is the fault (false).
  bool splitsALine(std::size_t at);
  // The reading goes out of step with the line of commas alone read on after it: it reads on,
  // and the line is judged at the next fault or where the reading ends (true).
  bool readOnOutOfStep();
  // The reading as lines run together stopped at position at (a fault there, or its end):
  // true, and the line of commas alone is the fault, where the reading with its decimal comma
  // goes further (decimalReadingGoesPast); false, and the line is taken as read right, where it
  // does not.
  bool commaLineBreaks(std::size_t at);
  // True when a reading of the file whose line of commas alone holds a decimal comma (some of
  // its commas between digits taken as points, as many as make it hold its own items or fewer)
  // reads the whole file, or, where the reading went out of step with the line before it
  // stopped, stops after position at.
  bool decimalReadingGoesPast(std::size_t at);
  // The line of commas alone read on read right.
  void commaLineKept();
  // promiseKept() but for the line of commas alone.
  void countsKept();
  // A fault inside the open row after it ran into a later line.
  void rowCutShort();
  // True when the line at position at and the lines after it are the lines of population q
  // and of the later populations the flags include, each a number and one index a period,
  // followed by a line of one item (the first applicator index).
  bool populationLinesFrom(std::size_t at, int q, int periods) const;
  // The position where the next item from position p on begins (blanks and line ends
  // skipped).
  std::size_t nextItemStartFrom(std::size_t p) const;
  // The fault of a failed item read of the underlying reader.
  bool failRead(const char* item);
  // 1-based line of position pos, looked up in lines_.
  int lineAt(std::size_t pos) const;

  plat::ItemReader in_;
  // The line ends of the text, found at the first line number asked for (reset() drops them
  // with the text): a line number asked for again and again costs no walk over the lines
  // before it.
  mutable std::optional<plat::LineIndex> lines_;
  FaultInfo fault_;
  // A line of numbers divided by commas alone holding more items than its own, read on as
  // lines run together (decimalCommaAt), and what shows whether it read right.
  struct CommaLine {
    FaultInfo fault;  // the fault it is, should the reading not come out right (None: no such line)
    std::size_t end = 0;                     // where the line ends
    std::size_t nextAt = std::string::npos;  // the line (its start) of the layout's first line after it
    std::size_t stepAt = std::string::npos;  // the line (its start) of the layout's latest line after it
    // The layout's first line after the items due on it (firstLineAfterDue).
    bool nextKnown = false;
    int nextDue = 0;
    bool nextLeads = false;
    bool nextJudged = false;
    bool oneMore = false;  // one number more than its own, and as many with its comma a point
    std::size_t start = 0;  // where the line begins
    // The reading went out of step with it (a line of the layout that does not begin where the
    // one before it ended, or holds other items): it is judged at the next fault, or where the
    // reading ends.
    bool outOfStep = false;
    int due = 0;            // the items the layout gives it
  } comma_;
  // Where the walk stopped (the item it failed on, or the line out of step with a line of commas
  // alone), for the judging of a line of commas alone; npos while it has not.
  std::size_t brokeAt_ = std::string::npos;
  // A walk that judges a line of commas alone for another (depth 1) judges none itself.
  int judgeDepth_ = 0;
  int judgesLeft_ = 0;  // walks left for judging, over one reading
  // Readings of a line of commas alone with some of its commas taken as points that the walk
  // tries for one line, and walks it makes for such judging over one reading: beyond either,
  // the line is named for its decimal comma without a look further.
  static constexpr long long kMaxDecimalReadings = 256;
  static constexpr int kJudgeWalks = 512;
  // The line of numbers that lineDue was asked for last: where it begins, and its name.
  std::size_t lineDueAt_ = std::string::npos;
  // Where the lines of commas alone that read right as lines run together begin: a count read
  // from one is read from a line of its own.
  std::vector<std::size_t> keptCommaLines_;
  const char* lineDueItem_ = "";
  std::size_t lastStart_ = 0;
  float version_ = 10;
  Section section_ = Section::Documentation;
  int route_ = 0, contactSet_ = 0, scenario_ = 0, slot_ = 0;
  Rules rules_;
  std::array<std::vector<int>, 2> namedSlots_;
  Promise promise_, earlierPromise_, routeBlocks_, populationFlags_;
  Counted counted_ = Counted::NumberLines, earlierCounted_ = Counted::NumberLines;
  Promise broken_;           // the first row that broke its count since promiseKept
  std::size_t promiseAt_ = 0;  // where the item of the latest promise begins
  // Where the item of the latest promise, and of the one before it, begins when its place among
  // the items of its line is still to be counted (placePromises); npos when it is known.
  std::size_t promiseItemAt_ = std::string::npos, earlierPromiseItemAt_ = std::string::npos;
  std::size_t countedAt_ = std::string::npos;  // where the item countedItemDue() marked is due
  std::size_t rowStart_ = 0;  // where the row begun last begins
  struct Row {
    std::string by, gives;
    std::size_t countAt = 0;  // where its count stands
    int items = 0;
    bool countLeads = false;
    const char* singular = "";
    const char* plural = "";
    bool open = false;
    bool wholeNumbers = false;  // its items are whole numbers (a line holding others is none of its kind)
  } row_;
  std::array<int, kPopulationCount + 1> populations_{};
  std::string oralLine_;  // the line read as the ORAL line
  int oralLineNo_ = 0;    // its line (0: none read)
  bool promiseHeld_ = false;
  int assignDue_ = 0;  // the residue scenario whose ASSIGN. line is due (0: none)
  bool versionNumberMissing_ = false;
  int versionLine_ = 0;
};

// The application sections as the scenario editor reads them (any version): SA and its
// probability, PA, DAYS, into sc's self-application probability, schedule sets and day
// lines.  The self-application probability read decides the sections: set 1 and its day
// line when it is not 0, set 2 and its day line when it is below 1; a probability above 1
// is refused (Limit, item "self-application probability"), because the writer would save
// such a scenario with a PA block that this reading skips.  Older files: each set's maximum active exposure period goes to
// (*periods)[kSA] and [kPA] when given (0 for a set not read).
bool readApplicationSections(Walk& w, AgxScenario& sc, std::array<int, 3>* periods = nullptr);

// WEEKS.SA and its table, WEEKS.PA and its table, OCCEXPOS (any version).
bool readWeekSections(Walk& w, AgxScenario& sc);

// The reading of a current-layout file after its version line, under the walk's rules:
// header, application sections (readApplicationSections), week tables, the included
// routes' blocks, chemical name and comment, into sc (which the caller has emptied).
bool readCurrentLayout(Walk& w, AgxScenario& sc);

}  // namespace agx
