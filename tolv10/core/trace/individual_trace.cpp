/*
 * Prints the records of a trace as text lines through a PrintWriter and takes the same records
 * back through a TraceReader. For most record types a single Items template names the fields in
 * line order; run with Out it prints them, run with In it fills them, so the two directions cannot
 * drift apart. A few records have a hand-written Write and Read pair, because their lines need
 * more than taking item after item. Text that does not fit throws Mismatch, and by then the reader
 * has moved on and earlier fields may be set. Few lines say which record they hold, so the caller
 * must read in the order of writing, with nextIs and skipToLineStarting to look or move ahead.
 */
#include "tolv10/core/trace/individual_trace.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <vector>

namespace tolv10::trace {

namespace {

// ---- Helpers of the reader ----

// Splits a line at blanks and tabs.
std::vector<std::string> words(const std::string& s) {
  // A run of separators counts as one, and blanks at either end yield no word: " a  7 " gives "a"
  // and "7", and a blank line gives an empty list. Callers rely on this when they check the number
  // of words.
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    // After trailing blanks i stands at the end and j equals i; the test keeps an empty last word
    // out of the list.
    if (j > i) out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string trimmed(const std::string& s) {
  // The search for the first other character also settles the empty and the all-blank text, so the
  // search from the end below cannot fail.
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// An Integer written as a text of its own (a word of a line, the rest of a frame line).
int integerText(const std::string& s) {
  char* end = nullptr;
  // Base 10 is fixed, so a leading zero does not turn the number octal. A number too large for
  // long comes back as the limit of long, which the range test below then refuses.
  const long v = std::strtol(s.c_str(), &end, 10);
  // The whole text must be the number and must fit 16 bits: "12" passes, while "", "12x" and
  // "40000" throw. The empty text needs its own test because strtol reports 0 for it with end at
  // the terminator, which looks like a clean parse.
  if (s.empty() || *end != '\0' || v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
    throw Mismatch{};
  return static_cast<int>(v);
}

// A frame line "<key> n": the number after the key.
int frameNumber(const std::string& l, std::string_view key) {
  // A line shorter than the key compares unequal and so throws too, which also keeps the substr
  // below within the line.
  if (l.compare(0, key.size(), key) != 0) throw Mismatch{};
  // Blanks between key and number are dropped: "DAY= 12" with the key "DAY=" leaves " 12", then
  // "12", and returns 12. A key with nothing after it throws in integerText.
  return integerText(trimmed(l.substr(key.size())));
}

// ---- The two sides of a record's items ----
//
// Items(record, io) lists a record's items in line order once; the writer's side (Out)
// prints them, the reader's side (In) takes them back.  Integer fields are int, Long
// fields long long, Single fields float.

class Out {
 public:
  // Holds a reference only, so an Out must not outlive its writer; WriteItems keeps it as a local
  // for one record.
  explicit Out(plat::PrintWriter& w) : w_(w) {}
  Out& operator()(int v) {
    // The value must already fit 16 bits, since the cast wraps without a message: 40000 would be
    // printed as -25536. The reading side refuses numbers outside that range.
    w_.num(static_cast<short>(v));
    return *this;
  }
  Out& operator()(long long v) {
    w_.num(v);
    return *this;
  }
  Out& operator()(float v) {
    w_.num(v);
    return *this;
  }
  // A fixed number in front of a record's fields: printed here like an ordinary integer, and
  // checked rather than stored by the reader's side.
  Out& code(int c) { return (*this)(c); }
  Out& zone() {
    w_.zone();
    return *this;
  }
  Out& end() {
    w_.endl();
    return *this;
  }
  Out& line(const std::string& s) {
    w_.line(s);
    return *this;
  }
  Out& keyword(Keyword k) { return line(std::string(KeywordText(k))); }
  Out& frame(std::string_view key, int v) {
    // The key is printed as passed, equals sign included, and the number ends the line;
    // frameNumber relies on both.
    w_.text(key);
    return (*this)(v).end();
  }

 private:
  plat::PrintWriter& w_;
};

// Has the same call names as Out, so that one Items body compiles for both. Its calls take
// non-const references, so a field's declared type must match one of the overloads exactly and
// thereby selects the range check that applies.
class In {
 public:
  explicit In(TraceReader& t) : t_(t) {}
  In& operator()(int& v) {
    v = t_.integer();
    return *this;
  }
  In& operator()(long long& v) {
    v = t_.longValue();
    return *this;
  }
  In& operator()(float& v) {
    v = t_.single();
    return *this;
  }
  In& code(int c) {
    // The number is used up even when it is the wrong one, so a caller that is unsure of the next
    // record has to ask nextIs first.
    if (t_.integer() != c) throw Mismatch{};
    return *this;
  }
  // Zones and line ends carry no value, so the reader's side ignores them. Moving a zone() or
  // end() in an Items body changes the printed layout but not the sequence of values asked for
  // here.
  In& zone() { return *this; }
  In& end() { return *this; }
  In& line(std::string& s) {
    s = t_.line();
    return *this;
  }
  In& keyword(Keyword k) {
    t_.keyword(k);
    return *this;
  }
  In& frame(std::string_view key, int& v) {
    v = frameNumber(t_.line(), key);
    return *this;
  }

 private:
  TraceReader& t_;
};

// A record of type T, const on the writer's side.
template <class R, class T>
concept Rec = std::same_as<std::remove_const_t<R>, T>;

// The survey number stands twice on the line. When reading, both are stored in the same field, so
// the second one stays.
void Items(Rec<Participant> auto& r, auto& io) { io(r.PID)(r.SurveyNumber)(r.SurveyNumber)(r.TargetIteration).end(); }
void Items(Rec<Traits> auto& r, auto& io) {
  io(r.Age)(r.Sex)(r.Status)(r.Race)(r.BodyWeightKg)(r.HeightCm)(r.StatisticalWeight).end();
}
void Items(Rec<AnalysisSettings> auto& r, auto& io) {
  io(r.AnalysisType)(r.FirstPeriod)(r.LastPeriod)(r.CombinedWeeks).end();
}
void Items(Rec<Seed> auto& r, auto& io) { io(r.Value).end(); }
void Items(Rec<MinApplicatorAge> auto& r, auto& io) { io(r.Years).end(); }
void Items(Rec<PeriodStart> auto& r, auto& io) { io(r.PeriodFirstDay).end(); }
// The name takes a line of its own and is read back whole, so blanks inside it survive.
void Items(Rec<ResidueFile> auto& r, auto& io) { io.line(r.Name); }
void Items(Rec<AgmFile> auto& r, auto& io) { io.line(r.Name); }
void Items(Rec<RoutesIncluded> auto& r, auto& io) { io(r.Oral)(r.Inhalation)(r.Dermal).end(); }
void Items(Rec<PeriodDays> auto& r, auto& io) { io(r.Days).end(); }
void Items(Rec<DietDay> auto& r, auto& io) {
  io(r.Day)(r.SurveyDay)(r.PeriodFirstDay)(r.Foods).zone()(r.Waters).end();
}
void Items(Rec<WaterFood> auto& r, auto& io) {
  // The line must open with the number 1, which is checked and not kept, whereas Food below stores
  // whatever stands in that place as its Kind.
  io.code(1)(r.FoodForm)(r.Grams)(r.Factor)(r.Year)(r.Residue)(r.Exposure)(r.DaySoFar).end();
}
void Items(Rec<Food> auto& r, auto& io) {
  io(r.Kind)(r.FoodForm)(r.Grams)(r.Factor)(r.Residue)(r.ListIndex)(r.Exposure)(r.DaySoFar).end();
}
void Items(Rec<Treat> auto& r, auto& io) {
  // The keyword gets its own line before the file number; for the reader it is the check that a
  // treatment block really starts here.
  io.keyword(Keyword::Treat)(r.File).end();
  // Each of the three names fills a line, so they may hold blanks, and their order alone tells
  // them apart.
  io.line(r.ListName).line(r.ChemicalName).line(r.TreatmentName);
  io(r.Applicator).end()(r.PeriodFirstDay).end();
  io(r.Potency[0])(r.Potency[1])(r.Potency[2]).end();
  io(r.RouteRow[0])(r.RouteRow[1])(r.RouteRow[2]).end();
}
// The equals sign belongs to the key, so the writer and frameNumber agree on where the number
// begins.
void Items(Rec<AgxFrame> auto& r, auto& io) { io.frame("AGX=", r.File); }
void Items(Rec<DayFrame> auto& r, auto& io) { io.frame("DAY=", r.Day); }
void Items(Rec<Code> auto& r, auto& io) { io(r.Value).end(); }
void Items(Rec<ContactDay> auto& r, auto& io) { io(r.DayOfYear).end(); }
void Items(Rec<Draw> auto& r, auto& io) { io(r.U)(r.Code).end(); }
void Items(Rec<KeptSchedule> auto& r, auto& io) {
  io(r.DayOfYear)(r.Schedule)(r.ContactScenario)(r.ResidueScenario).end();
}
void Items(Rec<ActivePeriod> auto& r, auto& io) { io(r.Days).end(); }
void Items(Rec<ScheduleDraw> auto& r, auto& io) {
  io(r.U)(r.Schedule)(r.ContactScenario)(r.ResidueScenario)(r.InheritedFirstDay)(r.Model).end();
}
void Items(Rec<WeekDraw> auto& r, auto& io) { io(r.U)(r.Week).end(); }
void Items(Rec<FirstDateDraw> auto& r, auto& io) { io(r.U)(r.Weekday)(r.DayOfYear).end(); }
void Items(Rec<CopiedDate> auto& r, auto& io) { io(r.DayOfYear).end(); }
void Items(Rec<Expiry> auto& r, auto& io) { io(r.LastOffset)(r.DayAfter).end(); }
void Items(Rec<ApplicationCount> auto& r, auto& io) { io(r.Count).end(); }
void Items(Rec<FollowOn> auto& r, auto& io) { io(r.Application)(r.DayOfYear)(r.Wrapped).end(); }
void Items(Rec<CarriedCount> auto& r, auto& io) { io.code(2599)(r.Count).end(); }
void Items(Rec<CarriedDate> auto& r, auto& io) { io(r.Application)(r.Day).end(); }
void Items(Rec<ContactSet> auto& r, auto& io) { io(r.Set).end(); }
// The leading code is a field here, not a code(n): the reader stores the number it finds without
// comparing it, and the caller has to judge it.
void Items(Rec<ApplicationDay> auto& r, auto& io) { io(r.Code)(r.DayOfYear).end(); }
void Items(Rec<ActiveUse> auto& r, auto& io) {
  // A statement of its own, because when reading the code must be stored before the test below can
  // look at it.
  io(r.Code);
  // Code 104 is printed alone on its line and the other five values follow on the next; with other
  // codes all six share one line. For the reader end() does nothing, so both layouts are read
  // alike.
  if (r.Code == 104) io.end();
  io(r.ElapsedDays)(r.Exposed)(r.ResidueScenarioType)(r.BodyFactorMode)(r.Year).end();
}
void Items(Rec<PreviousApplication> auto& r, auto& io) { io.code(121)(r.Application)(r.DayOfYear).end(); }
void Items(Rec<SeasonalPrevious> auto& r, auto& io) { io(r.Code)(r.DayOfYear)(r.LastActiveDay).end(); }
void Items(Rec<Exposure> auto& r, auto& io) { io(r.Value).end(); }
// 700 opens this record and 701 the next one, so nextIs can tell the two apart before either is
// read.
void Items(Rec<WholeRoute> auto& r, auto& io) { io.code(700)(r.Route)(r.Percent).end(); }
void Items(Rec<SharedRoutes> auto& r, auto& io) { io.code(701)(r.Dermal)(r.Oral).end(); }
void Items(Rec<RunningTotals> auto& r, auto& io) { io(r.Total)(r.Inhalation)(r.Dermal)(r.Oral).end(); }
void Items(Rec<ContactPeriod> auto& r, auto& io) { io(r.Period).end(); }
void Items(Rec<TimedContactAmount> auto& r, auto& io) { io.code(222)(r.Amount).end(); }
void Items(Rec<BodyFactor> auto& r, auto& io) { io(r.Adjusted)(r.Factor).end(); }
void Items(Rec<ContactAmount> auto& r, auto& io) { io(r.Amount).end(); }
void Items(Rec<KeptContactAmount> auto& r, auto& io) { io.code(202)(r.Amount).end(); }
void Items(Rec<StoredResidue> auto& r, auto& io) { io.code(206)(r.Residue).end(); }
// This record and ResidueRecord both open with 411 and list the same fields; they differ only by
// the print zone, which the reader ignores. The number therefore cannot tell them apart, and the
// caller must know which is due.
void Items(Rec<ContactRecord> auto& r, auto& io) { io.code(411)(r.Record)(r.Type).zone()(r.Value).end(); }
void Items(Rec<ResidueRecord> auto& r, auto& io) { io.code(411)(r.Record)(r.Type)(r.Value).end(); }
void Items(Rec<ReusedValue> auto& r, auto& io) { io.code(410).zone()(r.Value).end(); }
void Items(Rec<ResidueColumn> auto& r, auto& io) { io.code(404).zone()(r.Column).end(); }
void Items(Rec<DegradationFactor> auto& r, auto& io) { io(r.Code)(r.Factor).end(); }
void Items(Rec<ContactDayResidue> auto& r, auto& io) { io(r.Code)(r.Residue).end(); }
void Items(Rec<ApplicatorPeriod> auto& r, auto& io) { io.code(3102)(r.Period).end(); }
void Items(Rec<ApplicatorContact> auto& r, auto& io) { io.code(1001)(r.Amount).end(); }
void Items(Rec<ApplicatorResidue> auto& r, auto& io) { io(r.Code)(r.Route)(r.Residue).end(); }

// R is deduced without const here and the record is passed on as const, which the Rec constraint
// strips again; that is how one Items overload serves both directions.
template <class R>
void WriteItems(plat::PrintWriter& w, const R& r) {
  Out out(w);
  Items(r, out);
}
// Fields are stored as they are read, so a Mismatch halfway leaves the earlier fields of r
// overwritten and the later ones as they were.
template <class R>
void ReadItems(TraceReader& t, R& r) {
  In in(t);
  Items(r, in);
}

// Indexed by ModeDraw::Professional, false first; the order must stay, since Write picks the word
// by index and Read compares with entry 1.
const char* const kFlagWords[] = {"SA", "PA"};

}  // namespace

// The single spelling of the keywords, used for printing and for checking. A new Keyword needs a
// case here, or both sides would work with the empty text returned at the end.
std::string_view KeywordText(Keyword k) {
  switch (k) {
    case Keyword::Foods: return "FOODS";
    case Keyword::Treat: return "TREAT";
    case Keyword::Computec: return "COMPUTEC";
    case Keyword::ContactCalcs: return "CONTACTCALCS";
    case Keyword::ExposCalcs: return "EXPOSCALCS";
    case Keyword::Degradation: return "DEGRADATION";
  }
  return {};
}

// ---- Records written and read through their items ----

void Write(plat::PrintWriter& w, const Participant& r) { WriteItems(w, r); }
void Read(TraceReader& t, Participant& r) { ReadItems(t, r); }
// Each of these pairs makes one Items overload callable from outside, as the templates are local
// to this source. A new record of this kind needs its Items overload above and both functions
// here.
void Write(plat::PrintWriter& w, const Traits& r) { WriteItems(w, r); }
void Read(TraceReader& t, Traits& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const AnalysisSettings& r) { WriteItems(w, r); }
void Read(TraceReader& t, AnalysisSettings& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const Seed& r) { WriteItems(w, r); }
void Read(TraceReader& t, Seed& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const MinApplicatorAge& r) { WriteItems(w, r); }
void Read(TraceReader& t, MinApplicatorAge& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const PeriodStart& r) { WriteItems(w, r); }
void Read(TraceReader& t, PeriodStart& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ResidueFile& r) { WriteItems(w, r); }
void Read(TraceReader& t, ResidueFile& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const AgmFile& r) { WriteItems(w, r); }
void Read(TraceReader& t, AgmFile& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const RoutesIncluded& r) { WriteItems(w, r); }
void Read(TraceReader& t, RoutesIncluded& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const PeriodDays& r) { WriteItems(w, r); }
void Read(TraceReader& t, PeriodDays& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const DietDay& r) { WriteItems(w, r); }
void Read(TraceReader& t, DietDay& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const WaterFood& r) { WriteItems(w, r); }
void Read(TraceReader& t, WaterFood& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const Food& r) { WriteItems(w, r); }
void Read(TraceReader& t, Food& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const Treat& r) { WriteItems(w, r); }
void Read(TraceReader& t, Treat& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const AgxFrame& r) { WriteItems(w, r); }
void Read(TraceReader& t, AgxFrame& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const DayFrame& r) { WriteItems(w, r); }
void Read(TraceReader& t, DayFrame& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const Code& r) { WriteItems(w, r); }
void Read(TraceReader& t, Code& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ContactDay& r) { WriteItems(w, r); }
void Read(TraceReader& t, ContactDay& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const Draw& r) { WriteItems(w, r); }
void Read(TraceReader& t, Draw& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const KeptSchedule& r) { WriteItems(w, r); }
void Read(TraceReader& t, KeptSchedule& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ActivePeriod& r) { WriteItems(w, r); }
void Read(TraceReader& t, ActivePeriod& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ScheduleDraw& r) { WriteItems(w, r); }
void Read(TraceReader& t, ScheduleDraw& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const WeekDraw& r) { WriteItems(w, r); }
void Read(TraceReader& t, WeekDraw& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const FirstDateDraw& r) { WriteItems(w, r); }
void Read(TraceReader& t, FirstDateDraw& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const CopiedDate& r) { WriteItems(w, r); }
void Read(TraceReader& t, CopiedDate& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const Expiry& r) { WriteItems(w, r); }
void Read(TraceReader& t, Expiry& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ApplicationCount& r) { WriteItems(w, r); }
void Read(TraceReader& t, ApplicationCount& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const FollowOn& r) { WriteItems(w, r); }
void Read(TraceReader& t, FollowOn& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const CarriedCount& r) { WriteItems(w, r); }
void Read(TraceReader& t, CarriedCount& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const CarriedDate& r) { WriteItems(w, r); }
void Read(TraceReader& t, CarriedDate& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ContactSet& r) { WriteItems(w, r); }
void Read(TraceReader& t, ContactSet& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ApplicationDay& r) { WriteItems(w, r); }
void Read(TraceReader& t, ApplicationDay& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ActiveUse& r) { WriteItems(w, r); }
void Read(TraceReader& t, ActiveUse& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const PreviousApplication& r) { WriteItems(w, r); }
void Read(TraceReader& t, PreviousApplication& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const SeasonalPrevious& r) { WriteItems(w, r); }
void Read(TraceReader& t, SeasonalPrevious& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const Exposure& r) { WriteItems(w, r); }
void Read(TraceReader& t, Exposure& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const WholeRoute& r) { WriteItems(w, r); }
void Read(TraceReader& t, WholeRoute& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const SharedRoutes& r) { WriteItems(w, r); }
void Read(TraceReader& t, SharedRoutes& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const RunningTotals& r) { WriteItems(w, r); }
void Read(TraceReader& t, RunningTotals& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ContactPeriod& r) { WriteItems(w, r); }
void Read(TraceReader& t, ContactPeriod& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const TimedContactAmount& r) { WriteItems(w, r); }
void Read(TraceReader& t, TimedContactAmount& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const BodyFactor& r) { WriteItems(w, r); }
void Read(TraceReader& t, BodyFactor& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ContactAmount& r) { WriteItems(w, r); }
void Read(TraceReader& t, ContactAmount& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const KeptContactAmount& r) { WriteItems(w, r); }
void Read(TraceReader& t, KeptContactAmount& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const StoredResidue& r) { WriteItems(w, r); }
void Read(TraceReader& t, StoredResidue& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ContactRecord& r) { WriteItems(w, r); }
void Read(TraceReader& t, ContactRecord& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ResidueRecord& r) { WriteItems(w, r); }
void Read(TraceReader& t, ResidueRecord& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ReusedValue& r) { WriteItems(w, r); }
void Read(TraceReader& t, ReusedValue& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ResidueColumn& r) { WriteItems(w, r); }
void Read(TraceReader& t, ResidueColumn& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const DegradationFactor& r) { WriteItems(w, r); }
void Read(TraceReader& t, DegradationFactor& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ContactDayResidue& r) { WriteItems(w, r); }
void Read(TraceReader& t, ContactDayResidue& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ApplicatorPeriod& r) { WriteItems(w, r); }
void Read(TraceReader& t, ApplicatorPeriod& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ApplicatorContact& r) { WriteItems(w, r); }
void Read(TraceReader& t, ApplicatorContact& r) { ReadItems(t, r); }
void Write(plat::PrintWriter& w, const ApplicatorResidue& r) { WriteItems(w, r); }
void Read(TraceReader& t, ApplicatorResidue& r) { ReadItems(t, r); }
// The reading counterpart is TraceReader::keyword, which compares with the same KeywordText.
void Write(plat::PrintWriter& w, Keyword k) { w.line(KeywordText(k)); }

// ---- Records whose line the reader takes apart in its own way ----

void Write(plat::PrintWriter& w, const Switches& r) {
  // The reader splits this line at blanks and wants exactly three words, so neither flag may be
  // empty or hold a blank.
  w.text(r.Dietary).zone().num(static_cast<short>(r.WaterYears)).text(r.Residential).endl();
}
void Read(TraceReader& t, Switches& r) {
  const std::vector<std::string> flags = words(t.line());
  // The count is checked before indexing. A line "x  3  y" gives Dietary "x", WaterYears 3 and
  // Residential "y"; a line of two or four words throws.
  if (flags.size() != 3) throw Mismatch{};
  r.Dietary = flags[0];
  r.WaterYears = integerText(flags[1]);
  r.Residential = flags[2];
}

// Nothing but the gap marks where the first name ends, which is why Read has to work out the
// split.
void Write(plat::PrintWriter& w, const WaterFiles& r) { w.text(r.Pe1).zone().text(r.Pe2).endl(); }
void Read(TraceReader& t, WaterFiles& r) {
  // Two names a print zone apart.  The values file is the water file's partner, the same
  // path but for its last three characters: where the line holds two such names, blanks
  // apart, that is the split, so folders with blanks in their names stay whole.  Otherwise
  // the split is at the last run of blanks.
  const std::string s = trimmed(t.line());
  // n is tried as the common length of both names. It starts at 4 so that at least one character
  // before the last three is compared, and 2 * n < size leaves room for a blank between them.
  for (std::size_t n = 4; 2 * n < s.size(); ++n) {
    const std::size_t second = s.size() - n;
    // In "a b.wat   a b.res" (17 characters) n = 7 puts the second name at 10: both neighbours of
    // the gap are blanks and the first four characters "a b." agree, so the split falls there and
    // not at the blank inside a name.
    if (s[n] != ' ' || s[second - 1] != ' ' || s.compare(0, n - 3, s, second, n - 3) != 0) continue;
    // Everything from the end of the first name to the start of the second must be blank;
    // otherwise a match of the outer parts could swallow text between them.
    if (s.find_first_not_of(' ', n) != second) continue;
    r.Pe1 = s.substr(0, n);
    r.Pe2 = s.substr(second);
    return;
  }
  // Reached for names of unequal length or with a tab in the gap. The line is already trimmed, so
  // the last blank has text on both sides and neither name comes out empty; a line without a gap,
  // the empty one included, throws.
  const auto gap = s.find_last_of(" \t");
  if (gap == std::string::npos) throw Mismatch{};
  r.Pe1 = trimmed(s.substr(0, gap));
  r.Pe2 = s.substr(gap + 1);
}

void Write(plat::PrintWriter& w, const AgxFileCount& r) {
  // The key word is part of the format: Read compares it letter for letter.
  w.text("g_NAGXFiles").zone().num(static_cast<short>(r.Files)).endl();
}
void Read(TraceReader& t, AgxFileCount& r) {
  const std::vector<std::string> head = words(t.line());
  // The number of words is tested first, so head[0] is looked at only when it exists.
  if (head.size() != 2 || head[0] != "g_NAGXFiles") throw Mismatch{};
  r.Files = integerText(head[1]);
}

// Takes two lines, the row number and then the "ROUTE=" line, and the second is printed even when
// the row is 0.
void Write(plat::PrintWriter& w, const RouteSlot& r) {
  w.num(static_cast<short>(r.RouteRow)).endl();
  w.text("ROUTE=").num(static_cast<short>(r.Route)).endl();
}
void Read(TraceReader& t, RouteSlot& r) {
  r.RouteRow = t.integer();
  // Taken before the row is looked at, so the reader is past both lines in either case. With row 0
  // the text after "ROUTE=" is not examined and Route becomes 0, whatever number was printed.
  const std::string l = t.line();
  r.Route = r.RouteRow == 0 ? 0 : frameNumber(l, "ROUTE=");
}

void Write(plat::PrintWriter& w, const UsageHead& r) {
  // The comma sets the code apart from the percent, because the reader takes it with text() and
  // does not split the line at blanks.
  w.text(r.LinkCode).text(",").num(r.LinkPercent).num(static_cast<short>(r.ApplicationMode)).endl();
}
void Read(TraceReader& t, UsageHead& r) {
  r.LinkCode = trimmed(t.text());
  r.LinkPercent = t.single();
  r.ApplicationMode = t.integer();
}

void Write(plat::PrintWriter& w, const ModeDraw& r) {
  w.num(r.U).text(kFlagWords[r.Professional ? 1 : 0]).endl();
}
void Read(TraceReader& t, ModeDraw& r) {
  r.U = t.single();
  // Only "PA" gives true. Any other word, "SA" or not, gives false without a Mismatch.
  r.Professional = trimmed(t.text()) == kFlagWords[1];
}

// ---- The reader ----

TraceReader::TraceReader(std::string_view text) { in_.openText(std::string(text)); }

// The comparison is exact, with no trimming and no change of case. On a Mismatch the text has
// already been taken and the position is not put back.
void TraceReader::keyword(Keyword k) {
  std::string s;
  if (!in_.readText(s) || s != KeywordText(k)) throw Mismatch{};
}

int TraceReader::integer() {
  // A number held back earlier is handed out once, before the stream is touched. The other readers
  // in this source go straight to the stream, so a held number has to be fetched through this
  // call.
  if (hasPending_) {
    hasPending_ = false;
    return pending_;
  }
  long long v = 0;
  // Same 16-bit bounds as integerText, so a number is refused alike whether it is read from the
  // stream or cut from a line.
  if (!in_.readLong(v) || v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
    throw Mismatch{};
  return static_cast<int>(v);
}

long long TraceReader::longValue() {
  long long v = 0;
  // The result is a long long, but the field is 32 bits wide: 2147483647 passes and 2147483648
  // throws.
  if (!in_.readLong(v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw Mismatch{};
  return v;
}

float TraceReader::single() {
  double v = 0;
  if (!in_.readDouble(v)) throw Mismatch{};
  // Refuses finite numbers that a float cannot hold, such as 1e39, before the conversion below.
  // Infinity and NaN have float counterparts and are let through if the stream yields them.
  if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) throw Mismatch{};
  return static_cast<float>(v);
}

std::string TraceReader::line() {
  std::string s;
  if (!in_.readLine(s)) throw Mismatch{};
  return s;
}

std::string TraceReader::text() {
  std::string s;
  if (!in_.readText(s)) throw Mismatch{};
  return s;
}

// Looks at the next number without using it up, so the caller can choose the record type to read.
// Text that is not a number simply gives false, as does an empty list of codes.
bool TraceReader::nextIs(std::initializer_list<int> codes) {
  const std::size_t at = in_.position();
  long long v = 0;
  const bool ok = in_.readLong(v);
  // Goes back before the result is examined, so the position is restored on a failed read as well.
  in_.seek(at);
  if (!ok) return false;
  for (int c : codes)
    if (v == c) return true;
  return false;
}

// Searches forward from the current position and drops the lines it passes. If no line fits, the
// input is used up and the caller cannot go on reading from where it was.
bool TraceReader::skipToLineStarting(std::string_view prefix) {
  while (!in_.atEnd()) {
    // Remembered before the line is read, since this is the place to return to if the line fits.
    const std::size_t at = in_.position();
    std::string l;
    if (!in_.readLine(l)) return false;
    // Searching backwards from position 0 tests the start of the line only, so a prefix further
    // along, or after a leading blank, does not count.
    if (l.rfind(prefix, 0) == 0) {
      // The line found is left unread, so the caller can take it as a whole, for instance as an
      // AgxFrame after searching for "AGX=".
      in_.seek(at);
      return true;
    }
  }
  return false;
}

}  // namespace tolv10::trace
