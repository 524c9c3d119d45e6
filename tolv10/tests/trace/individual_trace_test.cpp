// The single-individual trace's format module: every record written and read back, the
// line forms the reader depends on, and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tolv10/core/trace/individual_trace.h"

namespace tolv10 {
namespace {

using namespace trace;

using AnyRecord =
    std::variant<Participant, Traits, AnalysisSettings, Seed, MinApplicatorAge, PeriodStart, Switches, ResidueFile,
                 WaterFiles, AgmFile, RoutesIncluded, PeriodDays, DietDay, WaterFood, Food, AgxFileCount, Treat,
                 AgxFrame, DayFrame, RouteSlot, Code, ContactDay, UsageHead, Draw, ModeDraw, KeptSchedule,
                 ActivePeriod, ScheduleDraw, WeekDraw, FirstDateDraw, CopiedDate, Expiry, ApplicationCount, FollowOn,
                 CarriedCount, CarriedDate, ContactSet, ApplicationDay, ActiveUse, PreviousApplication,
                 SeasonalPrevious, Exposure, WholeRoute, SharedRoutes, RunningTotals, ContactPeriod, BodyFactor,
                 ContactAmount, KeptContactAmount, StoredResidue, ContactRecord, ResidueRecord, ReusedValue,
                 ResidueColumn, DegradationFactor, ContactDayResidue, ApplicatorPeriod, ApplicatorContact,
                 ApplicatorResidue>;

// Puts the records one after another into a single text, in list order and with nothing added
// between them, so a test can compare the text itself or hand it to one TraceReader.
std::string written(const std::vector<AnyRecord>& records) {
  plat::PrintWriter w;
  const TraceWriter out(&w);
  // std::visit picks the put for the type the variant holds. A type added to AnyRecord therefore
  // needs a put that takes it, or this line does not compile.
  for (const AnyRecord& r : records) std::visit([&](const auto& x) { out.put(x); }, r);
  return w.contents();
}

// All records go into one text and come back through one reader in the same order. A record that
// takes too few or too many items thus also upsets the ones after it, not just itself.
TEST(IndividualTrace, EveryRecordReadsBackAsItWasWritten) {
  // Values at the edges of their forms: negative numbers, singles below 1 and in exponent
  // form, Longs beyond 16 bits, names with blanks and dots, an empty link code.
  const std::vector<AnyRecord> records = {
      Participant{123456, 70001, 5000},
      Traits{-7, 2, 5, 4, 3.25f, 61.5f, 2147483647},
      AnalysisSettings{9, 2, 5, 3},
      Seed{1000},
      MinApplicatorAge{18},
      PeriodStart{355},
      Switches{"Y", "N", 30},
      ResidueFile{"my data/DIET 2.R10"},
      WaterFiles{"water files/A 1.PE1", "B.PE2"},
      WaterFiles{"/home/j smith/study v1.2/x 2.PE1", "/home/j smith/study v1.2/x 2.PE2"},
      AgmFile{"homes.v2/HOME.AGM"},
      RoutesIncluded{1, 0, 1},
      PeriodDays{365},
      DietDay{7, 2, 100, 12, 3},
      WaterFood{17, 1000.5f, 0.25f, 2001, 1E-05f, 0.002f, 1.234568E+07f},
      Food{2, 3, 20, 1, 0.1f, 4, 0.002f, 0.003f},
      Food{3, 31, 30, 0.6f, 0.3f, 0, 0.018f, 0.021f},
      AgxFileCount{12},
      Treat{2, "PET TREAT.AGX", "Chem, A", "Pet", 1, 100, {0.5f, 1, 2}, {0, 3, 7}},
      AgxFrame{2},
      DayFrame{365},
      RouteSlot{4, 2},
      RouteSlot{0, 0},
      Code{2699},
      ContactDay{1},
      UsageHead{"", 0, 0},
      UsageHead{"A", 37.5f, 2},
      Draw{0.99999988f, 1299},
      ModeDraw{0.25f, false},
      ModeDraw{0.75f, true},
      KeptSchedule{40, 3, 0, 2},
      ActivePeriod{30},
      ScheduleDraw{0.5f, 2, 0, 1, 1, 2},
      WeekDraw{0.1f, 4},
      FirstDateDraw{0.9f, 7, 28},
      CopiedDate{28},
      Expiry{84, 145},
      ApplicationCount{52},
      FollowOn{2, 370 - 365, 1},
      CarriedCount{0},
      CarriedDate{3, 2499},
      ContactSet{2},
      ApplicationDay{102, 200},
      ApplicationDay{103, 1},
      ActiveUse{104, 0, 1, 4, 2, 1},
      ActiveUse{122, 30, 1, 3, 0, 2},
      ActiveUse{131, 5, 1, 4, 1, 2},
      PreviousApplication{1, 340},
      SeasonalPrevious{2699, 358, 2},
      SeasonalPrevious{126, 350, 0},
      Exposure{6},
      WholeRoute{3},
      SharedRoutes{0.75f, 0.25f},
      RunningTotals{6, 0, 4.5f, 1.5f},
      ContactPeriod{207},
      BodyFactor{2.5f, 1.25f},
      ContactAmount{0},
      KeptContactAmount{2},
      StoredResidue{0.001f},
      ContactRecord{1, -1, 3},
      ResidueRecord{12, 5, 0.5f},
      ReusedValue{4},
      ResidueColumn{3},
      DegradationFactor{302, 0.5f},
      ContactDayResidue{304, 0},
      ApplicatorPeriod{2},
      ApplicatorContact{1.5f},
      ApplicatorResidue{1002, 2, 3},
  };
  TraceReader in(written(records));
  for (const AnyRecord& r : records) {
    // The expected record does double duty: its type selects which read to call, and its value is
    // what the result must equal. decay_t strips the const reference, so R is the plain record
    // type.
    std::visit(
        [&](const auto& expected) {
          using R = std::decay_t<decltype(expected)>;
          // The number in the message is the position of the type within AnyRecord, not the row in
          // the list: both Food rows would report 14.
          EXPECT_TRUE(in.read<R>() == expected) << "record " << r.index();
        },
        r);
  }
  // Without this check, surplus text after the last record would go unnoticed, since no later read
  // would stumble over it.
  EXPECT_TRUE(in.atEof());
}

// The reader takes items, but names, frames and a few lines are read whole: their line
// forms are fixed.  (The goldens of the model's traces pin the rest.)
TEST(IndividualTrace, LinesTheReaderTakesWholeOrApartKeepTheirForm) {
  // The expected text includes every blank and the closing CR LF, so a change of column width or
  // of trailing blanks fails here even where the reader would still accept the line.
  struct Case {
    AnyRecord record;
    const char* line;
  };
  // Some forms depend on the values. ActiveUse with code 104 puts the code on a line of its own,
  // with code 122 all stands on one line. ContactRecord and ResidueRecord share code 411 and
  // differ in the blanks before the last number. A fraction loses its leading zero, so 0.5 becomes
  // .5.
  const Case cases[] = {
      {Switches{"Y", "N", 1}, "Y              1 N\r\n"},
      {WaterFiles{"WATER.PE1", "WATER.PE2"}, "WATER.PE1     WATER.PE2\r\n"},
      {AgxFileCount{2}, "g_NAGXFiles    2 \r\n"},
      {AgxFrame{1}, "AGX= 1 \r\n"},
      {RouteSlot{0, 0}, " 0 \r\nROUTE= 0 \r\n"},
      {UsageHead{"A", 100, 0}, "A, 100  0 \r\n"},
      {ModeDraw{0.5f, true}, " .5 PA\r\n"},
      {DietDay{1, 1, 100, 13, 0}, " 1  1  100  13               0 \r\n"},
      {ActiveUse{104, 0, 1, 4, 2, 1}, " 104 \r\n 0  1  4  2  1 \r\n"},
      {ActiveUse{122, 3, 1, 3, 0, 2}, " 122  3  1  3  0  2 \r\n"},
      {ContactRecord{1, -1, 3}, " 411  1 -1     3 \r\n"},
      {ResidueRecord{1, -1, 2}, " 411  1 -1  2 \r\n"},
      {ReusedValue{4}, " 410           4 \r\n"},
  };
  // Each record is written alone, so the whole text must equal the expected lines and no neighbour
  // can hide a difference.
  for (const Case& c : cases) EXPECT_EQ(written({c.record}), c.line) << c.line;
}

// Covers the two-step way of reading: code() takes the number that opens the record, then
// readAfter is told that number and takes only the items that follow it.
TEST(IndividualTrace, ARecordAfterItsCodeReadsTheRestOnly) {
  TraceReader in(written({ContactRecord{5, 1, 0.5f}, SharedRoutes{0.75f, 0.25f}}));
  // An ASSERT, because with another code the reads below would start from a wrong place and say
  // nothing useful.
  ASSERT_EQ(in.code(), 411);
  EXPECT_TRUE((in.readAfter<ContactRecord>(411) == ContactRecord{5, 1, 0.5f}));
  // The second code is passed on as it was read, the way a caller does that learns the code from
  // the trace itself.
  const int c = in.code();
  EXPECT_TRUE((in.readAfter<SharedRoutes>(c) == SharedRoutes{0.75f, 0.25f}));
}

// Every text breaks one expectation of the record asked for, and the reader must answer with
// Mismatch instead of returning a half-filled record.
TEST(IndividualTrace, WhatDoesNotFitWhereTheReaderStandsIsAMismatch) {
  // The lambdas capture nothing, so they convert to a plain function pointer and each row can call
  // read with a different record type.
  struct Case {
    const char* name;
    std::string text;
    void (*read)(TraceReader&);
  };
  // Each text is wrong in one respect. For instance 40000 is above 32767, the largest 16-bit
  // Integer, and " 1  2" ends after two of the five values of a DietDay.
  const Case cases[] = {
      {"keyword", "FOOD\r\n", [](TraceReader& t) { t.keyword(Keyword::Foods); }},
      {"fixed code", " 2598  1 \r\n", [](TraceReader& t) { (void)t.read<CarriedCount>(); }},
      {"text for a number", " 2  x\r\n", [](TraceReader& t) { (void)t.read<Food>(); }},
      {"Integer beyond 16 bits", " 40000 \r\n", [](TraceReader& t) { (void)t.read<Code>(); }},
      {"frame key", "DAY= 1 \r\n", [](TraceReader& t) { (void)t.read<AgxFrame>(); }},
      {"route frame", " 3 \r\nROUTE=x\r\n", [](TraceReader& t) { (void)t.read<RouteSlot>(); }},
      {"switches of two words", "Y N\r\n", [](TraceReader& t) { (void)t.read<Switches>(); }},
      {"one water name", "WATER.PE1\r\n", [](TraceReader& t) { (void)t.read<WaterFiles>(); }},
      {"early end", " 1  2 \r\n", [](TraceReader& t) { (void)t.read<DietDay>(); }},
  };
  for (const Case& c : cases) {
    // A new reader for each case, so that where one failed read stopped has no bearing on the
    // next.
    TraceReader in(c.text);
    // Only Mismatch counts; another exception type, or none, fails the case under its name.
    EXPECT_THROW(c.read(in), Mismatch) << c.name;
  }
  // A route slot without a row is not looked at further.
  TraceReader in(" 0 \r\nanything\r\n");
  // The counterpart of the "route frame" case: after a 3 the line ROUTE=x is refused, while after
  // a 0 an equally unfit second line is let through and both fields are 0.
  EXPECT_TRUE((in.read<RouteSlot>() == RouteSlot{0, 0}));
}

}  // namespace
}  // namespace tolv10
