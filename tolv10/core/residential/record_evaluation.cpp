/*
 * Turns a numbered library record into one float by walking the records it refers to. An entry
 * point such as EvaluateContact builds a SideTables view of the row's library, then FirstLevel
 * hands the record to ValueByType, which either computes a value at once or descends through
 * CombinedValue and Nested, and Nested comes back to ValueByType one level deeper. The call state
 * carries the cached draws, the chain of record numbers and the error between levels, while the
 * shared stores carry finished values from one route to another. After an evaluation the caller
 * must test s.error before using the value, since an error also returns 0. PrepareLibraryShapes
 * supplies optional precomputed figures, and without them the same quantities are worked out
 * record by record.
 */
#include "tolv10/core/residential/record_evaluation.h"

namespace tolv10 {

namespace {

// One side's records of the row and the chain's sharing flags.
struct SideTables {
  // These pointers start at record 0 of the route row, not of the whole library, so record numbers
  // index them directly. They point into the library's vectors, which must not be resized while a
  // SideTables is in use.
  const int16_t* types = nullptr;      // records 0..highest of the row
  const float* params = nullptr;       // 3 per record
  const common::LognormalShape* shapes = nullptr;  // per record, when prepared
  const std::array<long long, 3>* rounded = nullptr;  // per record, when prepared
  const int16_t* timeTags = nullptr;   // contact side only
  int highest = 0;
  int paramCount = 3;
  StampedValues* cache = nullptr;
  StampedValues* shared = nullptr;
  uint64_t sharedSerial = 0;
  const RowDistributionFiles* files = nullptr;
  bool contact = false;
  bool store = false, reuse = false;
  int16_t combineCode = 0, eitherOrCode = 0;   // nesting errors at level 5

  // Takes a long long because the number may come from a rounded parameter and lie anywhere. A
  // number outside 0 to highest gives type 0, so a reference to a record that does not exist is
  // treated like an empty one.
  int16_t typeOf(long long record) const {
    return record >= 0 && record <= highest ? types[record] : int16_t{0};
  }
  // k counts from 1 as in the library: parameter 3 of record 2 is at 2 * 3 + 2 = 8. The record is
  // not checked here, so a caller must have it in range first.
  float param(int record, int k) const { return params[static_cast<std::size_t>(record) * 3 + static_cast<std::size_t>(k - 1)]; }
  // Parameter k rounded half to even (a record, file, table or constant number).
  long long number(int record, int k) const {
    // Half to even means 2.5 gives 2 and 3.5 gives 4. The prepared table must round by the same
    // rule, or a run with shapes would follow other references than a run without.
    return rounded ? rounded[record][static_cast<std::size_t>(k - 1)] : plat::roundHalfEven(param(record, k));
  }
};

inline SideTables ResidueSide(const EvaluationContext& c, AppexposCallState& s) {
  const RunLibraryTables& lib = *c.libraries;
  SideTables t;
  // The offset of the row's record 0. Parameters lie three to a record, so their offset is base *
  // 3, while the types, shapes and rounded numbers use base itself.
  const std::size_t base = lib.residueIndex(c.RouteRow, 0);
  t.types = lib.g_ResidueDistType.data() + base;
  t.params = lib.g_ResidueDistParam.data() + base * 3;
  // Prepared shapes are used only when there is one for each type entry, since base is an offset
  // in the types' layout. Otherwise the pointer stays null and each lognormal value is computed
  // from its parameters.
  if (c.shapes && c.shapes->residue.size() == lib.g_ResidueDistType.size()) t.shapes = c.shapes->residue.data() + base;
  if (c.shapes && c.shapes->residueRounded.size() == lib.g_ResidueDistType.size())
    t.rounded = c.shapes->residueRounded.data() + base;
  t.highest = lib.g_MaxResidueIndex;
  // Limits how many parameters CombineReferences reads as references on this side; the contact
  // side reads three.
  t.paramCount = lib.g_ResidueDistParamCount;
  t.cache = &s.ResidueDrawCache;
  t.shared = &c.shared->SharedResidueValues;
  t.sharedSerial = c.shared->FileDaySerial;
  t.files = c.residueFiles;
  t.combineCode = 10;
  t.eitherOrCode = 12;
  return t;
}

inline SideTables ContactSide(const EvaluationContext& c, AppexposCallState& s) {
  const RunLibraryTables& lib = *c.libraries;
  SideTables t;
  const std::size_t base = lib.contactIndex(c.RouteRow, 0);
  t.types = lib.g_ContactDistType.data() + base;
  t.params = lib.g_ContactDistParam.data() + base * 3;
  if (c.shapes && c.shapes->contact.size() == lib.g_ContactDistType.size()) t.shapes = c.shapes->contact.data() + base;
  if (c.shapes && c.shapes->contactRounded.size() == lib.g_ContactDistType.size())
    t.rounded = c.shapes->contactRounded.data() + base;
  // Set on this side only. The residue side leaves it null, so each use of the time tags must stay
  // behind a test of the contact flag.
  t.timeTags = lib.g_ContactTimeTag.data() + base;
  t.highest = lib.g_MaxContactIndex;
  t.paramCount = 3;
  t.cache = &s.ContactDrawCache;
  t.shared = &c.shared->SharedContactValues;
  t.sharedSerial = c.shared->FileDaySerial;
  t.files = c.contactFiles;
  t.contact = true;
  t.combineCode = 7;
  t.eitherOrCode = 13;
  return t;
}

// The store and reuse flags of a sharing code for the route.
inline void SetSharingFlags(SideTables& t, int16_t code, int route, bool firstRouteOfDay) {
  // Store and reuse are never both true. With code 2, route 1 stores, route 2 reuses and route 3
  // does neither. A reusing route that finds no stored value evaluates the record itself and does
  // not store the result.
  t.store = t.reuse = false;
  switch (code) {
    case 1: t.store = firstRouteOfDay; t.reuse = !firstRouteOfDay; break;
    case 2: t.store = route == 1; t.reuse = route == 2; break;
    case 3: t.store = route == 1; t.reuse = route == 3; break;
    case 4: t.store = route == 2; t.reuse = route == 3; break;
    default: break;
  }
}

// Time capture in the plain way.
inline void NoteTime(const SideTables& t, AppexposCallState& s, int record, float value) {
  // The value -1 means not captured yet, so the first record with marker 1 or 2 sets the time and
  // later ones leave it alone. The value goes in unchanged; the replacement of 0 by 1 is made in
  // FirstLevel only.
  const int16_t marker = t.timeTags[record];
  if (marker == 1 && s.TimeInValue == -1.0f) s.TimeInValue = value;
  if (marker == 2 && s.TimeOutValue == -1.0f) s.TimeOutValue = value;
}

// The range test relies on types 8 to 11 being consecutive in HeldType. On the residue side types
// 15 and 16 do not combine, and ValueByType gives 0 for them.
inline bool IsCombining(int16_t type, bool contact) {
  return (type >= kHeldMultiplicative && type <= kHeldExponent) ||
         (contact && (type == kHeldSubtraction || type == kHeldMassBalance));
}

// Declared ahead because the recursion is mutual: CombineReferences and ValueByType call Nested,
// and Nested calls ValueByType.
template <class Generator>
float Nested(SideTables& t, const EvaluationContext& c, AppexposCallState& s, Generator& g, int level, int record,
             int16_t type);

// The referenced records of a combining record in parameter order: each value v of
// parameter k handed to combine(value, v, k), which returns false when the evaluation ends
// there (value 0).
template <class Generator, class Combine>
[[gnu::always_inline]] inline float CombineReferences(SideTables& t, const EvaluationContext& c, AppexposCallState& s,
                                                      Generator& g, int level, int record, float value,
                                                      Combine combine) {
  const int count = t.contact ? 3 : t.paramCount;
  for (int k = 1; k <= count; ++k) {
    const long long ref = t.number(record, k);
    const int16_t refType = t.typeOf(ref);
    // An empty reference is skipped, but k still advances, so combine sees the parameter's
    // position and not a count of the values found. If parameter 1 is empty, the types that start
    // from it keep their initial 0.
    if (refType == 0) continue;
    const float v = Nested(t, c, s, g, level + 1, static_cast<int>(ref), refType);
    // Tested before combine, so that the 0 returned by a failed level never enters the arithmetic.
    if (s.error) return 0.0f;
    if (!combine(value, v, k)) return 0.0f;
  }
  return value;
}

// The value of a combining record (types 8 to 11, and 15 and 16 on the contact side) at
// `level`: its referenced records evaluated depth first in parameter order, one loop per
// type.  Kept apart from ValueByType, which most records leave at a quantile: their path
// then carries none of these loops' registers.
template <class Generator>
[[gnu::noinline]] float CombinedValue(SideTables& t, const EvaluationContext& c, AppexposCallState& s, Generator& g,
                                      int level, int record, int16_t type) {
  const auto combined = [&](float first, auto combine) {
    return CombineReferences(t, c, s, g, level, record, first, combine);
  };
  switch (type) {
    case kHeldMultiplicative:
      // Starts at 1, the neutral factor, so a record whose references are all empty is worth 1 and
      // not 0.
      return combined(1.0f, [](float& value, float v, int) {
        value = value * v;
        return true;
      });
    case kHeldAdditive:
      return combined(0.0f, [](float& value, float v, int) {
        value = value + v;
        return true;
      });
    case kHeldDivision:
      // Divides from left to right: values 12, 3 and 2 give 12 / 3 = 4, then 4 / 2 = 2. A zero
      // divisor makes the result 0 instead of infinity, and it stays 0 for the divisors after it.
      return combined(0.0f, [](float& value, float v, int k) {
        if (k == 1) value = v;
        else value = v == 0.0f ? 0.0f : value / v;
        return true;
      });
    case kHeldExponent:
      return combined(0.0f, [](float& value, float v, int k) {
        // Powers are taken from left to right: 2, 3 and 2 give 8, then 64. A base of 0 or below
        // gives 0 whatever the exponent, even for an exponent of 0, where pow would give 1.
        if (k == 1) value = v;
        else value = value <= 0.0f ? 0.0f : static_cast<float>(std::pow(static_cast<double>(value), static_cast<double>(v)));
        return true;
      });
    case kHeldSubtraction:
      return combined(0.0f, [&s](float& value, float v, int k) {
        if (k == 1) {
          value = v;
          return true;
        }
        // The running value is taken from the new one, so the first parameter is what gets
        // subtracted. Values 2, 5 and 4 give 5 - 2 = 3, then 4 - 3 = 1. Values 5 and 2 give -3,
        // which sets the error and ends the evaluation before the third reference is drawn.
        value = v - value;
        if (value < 0.0f) {
          s.error = ReportNegativeSubtraction();
          return false;
        }
        return true;
      });
    case kHeldMassBalance:
      return combined(0.0f, [](float& value, float v, int k) {
        if (k == 1) {
          value = v;
          return true;
        }
        // Each step computes 1 - (1 - value)^v. Values 0.5 and 2 give a base of 0.5, a power of
        // 0.25 and a result of 0.75. The running value may exceed 1: with 3 the base is -2, which
        // a whole exponent still raises, so an exponent of 3 gives 1 - (-8) = 9.
        const float base = 1.0f - value;
        // A negative base to a power that is not whole has no real value: taken as 0.
        const double power = base < 0.0f && v != std::floor(v)
                                 ? 0.0
                                 : std::pow(static_cast<double>(base), static_cast<double>(v));
        value = static_cast<float>(1.0 - power);
        return true;
      });
    default:
      return combined(0.0f, [](float&, float, int) { return true; });
  }
}

// The value of a record of type `type` at `level` whose draw is u.
template <class Generator>
[[gnu::always_inline]] inline float ValueByType(SideTables& t, const EvaluationContext& c, AppexposCallState& s,
                                                Generator& g, int level, int record, int16_t type, float u) {
  // Counted here, once the type is known, so values taken from a shared store add nothing to the
  // quantile counts.
  CountQuantile(g, type);
  switch (type) {
    case kHeldFixed: return t.param(record, 1);
    case kHeldUniform: return SampleUniform(u, t.param(record, 1), t.param(record, 2));
    case kHeldPareto: return common::StoredParetoValue(u, t.param(record, 1), t.param(record, 2), t.param(record, 3));
    case kHeldTriangular: return SampleTriangular(u, t.param(record, 1), t.param(record, 2), t.param(record, 3));
    case kHeldNormal: {
      float value = 0;
      common::GetNormalQuantile(u, t.param(record, 1), t.param(record, 2), t.param(record, 3), value);
      // The quantile can fall below zero, and such a value is cut to 0 before any combining record
      // sees it.
      return value < 0.0f ? 0.0f : value;
    }
    case kHeldLognormal: {
      float value = 0;
      // The prepared shape stands for parameters 1 and 2 only, so parameter 3 is passed in both
      // branches.
      if (t.shapes)
        common::GetLognormalQuantile(u, t.shapes[record], t.param(record, 3), value);
      else
        common::GetLognormalQuantile(u, t.param(record, 1), t.param(record, 2), t.param(record, 3), value);
      return value;
    }
    case kHeldFile: {
      // The file number counts within the route row. A number outside the row's files gives a null
      // pointer and the value 0, although the draw has already been made.
      const DistributionFileStats* f = t.files ? t.files->file(c.RouteRow, t.number(record, 1)) : nullptr;
      return f ? DrawFileValue(u, *f, t.files->set.values) : 0.0f;
    }
    case kHeldCumulative: {
      const long long table = t.number(record, 1);
      if (table < 1 || table > c.libraries->cumulative.tables) return 0.0f;
      return LookupCumulativeDistribution(u, c.RouteRow, static_cast<int>(table), c.libraries->cumulative);
    }
    // Draws lie in [0, 1), so a parameter of 0 never gives 1 and a parameter of 1 always does.
    // With 0.25, a draw of 0.1 gives 1 and a draw of 0.25 gives 0.
    case kHeldBinary: return u < t.param(record, 1) ? 1.0f : 0.0f;
    case kHeldConstant: {
      const long long k = t.number(record, 1);
      return k >= 1 && static_cast<std::size_t>(k) < c.IndividualConstants.size()
                 ? c.IndividualConstants[static_cast<std::size_t>(k)]
                 : 0.0f;
    }
    case kHeldEitherOr: {
      // The record's own draw picks the branch: with parameter 1 at 0.75, a draw of 0.2 takes the
      // record in parameter 2 and a draw of 0.8 the one in parameter 3. Only the chosen record is
      // evaluated, so the other consumes no draw.
      const long long chosen = t.number(record, u < t.param(record, 1) ? 2 : 3);
      if (chosen < 0 || chosen > t.highest) return 0.0f;
      return Nested(t, c, s, g, level + 1, static_cast<int>(chosen), t.typeOf(chosen));
    }
    default: break;
  }
  if (!IsCombining(type, t.contact)) return 0.0f;
  return CombinedValue(t, c, s, g, level, record, type);
}

template <class Generator>
float Nested(SideTables& t, const EvaluationContext& c, AppexposCallState& s, Generator& g, int level, int record,
             int16_t type) {
  // Written before anything can return or fail, so that the nesting error below can report the
  // whole chain, this record included.
  s.LevelRecord[static_cast<std::size_t>(level)] = static_cast<int16_t>(record);
  if (t.reuse && t.shared->has(record, t.sharedSerial)) return t.shared->get(record);
  // Level 5 may hold only records that refer to no others. This also ends circular references: an
  // additive record that names itself reaches level 5 and is reported instead of recursing without
  // end.
  if (level >= 5 && (IsCombining(type, t.contact) || type == kHeldEitherOr)) {
    std::array<int16_t, 5> chain{};
    for (std::size_t i = 0; i < 5; ++i) chain[i] = s.LevelRecord[i + 1];
    s.error = ReportNestingError(type == kHeldEitherOr ? t.eitherOrCode : t.combineCode, chain);
    return 0.0f;
  }
  float u = 0;
  if (type > 0) {
    // A record referred to twice below level 1 in one call keeps the same draw, so both references
    // agree. The draw is cached before the value is computed, which keeps it ahead of the draws of
    // the record's own references.
    if (t.cache->has(record, s.CallSerial)) {
      u = t.cache->get(record);
    } else {
      u = g.drawUniform();
      t.cache->put(record, s.CallSerial, u);
    }
    s.u = u;
  }
  const float value = ValueByType(t, c, s, g, level, record, type, u);
  if (s.error) return 0.0f;
  if (t.store) t.shared->put(record, t.sharedSerial, value);
  if (t.contact && c.TimekeepingInUse) NoteTime(t, s, record, value);
  return value;
}

// Level 1 of a record given by number: sharing, the record's own draw, its value.
// (Levels 2 to 5 of the record chain are written on the way down before a nesting error
// reads them, so the chain needs no clearing here.)
template <class Generator>
[[gnu::always_inline]] inline float FirstLevel(SideTables& t, const EvaluationContext& c, AppexposCallState& s,
                                               Generator& g, int record, int16_t sharingCode) {
  // Must come before the reuse test. The flags stay in t, so the nested levels store and reuse by
  // the same sharing code.
  SetSharingFlags(t, sharingCode, c.Route, c.FirstRouteOfDay);
  s.LevelRecord[1] = static_cast<int16_t>(record);
  if (t.reuse && t.shared->has(record, t.sharedSerial)) {
    const float value = t.shared->get(record);
    c.trace.put(trace::ReusedValue{value});
    if (t.contact && c.TimekeepingInUse) NoteTime(t, s, record, value);
    return value;
  }
  const int16_t type = t.typeOf(record);
  float u = 0;
  if (type > 0) {
    // The cache is neither read nor filled here, so a record evaluated at level 1 and met again as
    // a nested reference has a separate draw for each.
    u = g.drawUniform();
    s.u = u;
  }
  float value = ValueByType(t, c, s, g, 1, record, type, u);
  // Leaves before the store and the trace, so a failed value reaches neither another route nor the
  // trace output.
  if (s.error) return 0.0f;
  if (t.store) t.shared->put(record, t.sharedSerial, value);
  if (t.contact)
    c.trace.put(trace::ContactRecord{record, type, value});
  else
    c.trace.put(trace::ResidueRecord{record, type, value});
  if (t.contact && c.TimekeepingInUse) {
    const int16_t marker = t.timeTags[record];
    if (marker == 1 && s.TimeInValue == -1.0f) {
      // On the inhalation route a time-in record worth 0 counts as 1 (neither traced nor shared).
      if (c.Route == 1 && value == 0.0f) value = 1.0f;
      s.TimeInValue = value;
    }
    if (marker == 2 && s.TimeOutValue == -1.0f) s.TimeOutValue = value;
  }
  return value;
}

}  // namespace

// CONTACTCALCS: the contact value of a record of the row's contact library.
template <class Generator>
float EvaluateContact(const EvaluationContext& c, AppexposCallState& s, Generator& g, int record) {
  c.trace.keyword(trace::Keyword::ContactCalcs);
  // Built anew for each evaluation, as the sharing flags written into it belong to this call's
  // route and sharing code.
  SideTables t = ContactSide(c, s);
  return FirstLevel(t, c, s, g, record, c.ContactRouteSharing);
}

// EXPOSCALCS with the record given (the applicator's residue record).
template <class Generator>
float EvaluateResidue(const EvaluationContext& c, AppexposCallState& s, Generator& g, int record) {
  c.trace.keyword(trace::Keyword::ExposCalcs);
  SideTables t = ResidueSide(c, s);
  return FirstLevel(t, c, s, g, record, c.ResidueRouteSharing);
}

// EXPOSCALCS choosing the record from residue scenario `scenario` of the row for an
// application elapsedDays ago (0 on its day) that persists `persistence` days.
template <class Generator>
float EvaluateScenarioResidue(const EvaluationContext& c, AppexposCallState& s, Generator& g, int scenario,
                              int elapsedDays, int persistence, bool selfApplication) {
  c.trace.keyword(trace::Keyword::ExposCalcs);
  // The day of application counts as day 0, so a persistence of 7 covers elapsed days 0 to 6 and
  // day 7 returns 0. No draw is made on this path or when no column is found.
  if (elapsedDays >= persistence) {
    c.trace.code(selfApplication ? 401 : 402);
    return 0.0f;
  }
  const AgxRowTables& row = c.row();
  const bool known = scenario >= 1 && static_cast<std::size_t>(scenario) < row.scenarios.size();
  // Column 0 means no residue column for the day. An unknown scenario gives 0 as well, so the
  // return below also protects the later indexing of row.scenarios.
  const int column = known ? row.scenarios[static_cast<std::size_t>(scenario)].columnOnDay(elapsedDays) : 0;
  if (column == 0) {
    c.trace.code(403);
    return 0.0f;
  }
  c.trace.put(trace::ResidueColumn{column});
  const int record = row.scenarios[static_cast<std::size_t>(scenario)].ResidueAssignment[static_cast<std::size_t>(column)];
  SideTables t = ResidueSide(c, s);
  return FirstLevel(t, c, s, g, record, c.ResidueRouteSharing);
}

// The applicator exposure of a self-application on day of year d with contact set `set`
// and residue scenario `scenario`: contact x residue into ApplicatorExposure[route of the
// row] when above 0 (replacing what was there).
template <class Generator>
void ComputeApplicatorExposure(const EvaluationContext& c, AppexposCallState& s, Generator& g, int set, int d,
                               int scenario, std::span<float, 4> ApplicatorExposure) {
  const AgxRowTables& row = c.row();
  // Tested before the period is looked up, because ContactPeriodOfDay always returns some period.
  // If the last period ends with week 5, day 36 is past 7 * 5 = 35 and ends the call here.
  if (AfterLastContactPeriod(row, set, d)) {
    c.trace.code(3101);
    return;
  }
  // With last weeks 2 and 5, day 20 is past 14 but within 35, so j is 2.
  const int j = ContactPeriodOfDay(row, set, d);
  c.trace.put(trace::ApplicatorPeriod{j});
  const float contact = EvaluateContact(
      c, s, g, row.ApplicatorContactAssignment[static_cast<std::size_t>(set)][static_cast<std::size_t>(j)]);
  if (s.error) return;
  c.trace.put(trace::ApplicatorContact{contact});
  // A contact of 0 makes the product 0, so the residue is not evaluated and its draws are not
  // consumed. Moving this test would shift all later draws of the run.
  if (contact == 0.0f) return;
  const bool known = scenario >= 1 && static_cast<std::size_t>(scenario) < row.scenarios.size();
  const float residue =
      EvaluateResidue(c, s, g, known ? row.scenarios[static_cast<std::size_t>(scenario)].ApplicatorResidueRecord : 0);
  if (s.error) return;
  c.trace.put(trace::ApplicatorResidue{1002, c.Route, residue});
  const float e = contact * residue;
  // Routes 1 to 3 index the span directly and entry 0 is never written here. A product of 0 leaves
  // the earlier entry as it was.
  if (e > 0.0f && row.RowRouteCode >= 1 && row.RowRouteCode <= 3) ApplicatorExposure[static_cast<std::size_t>(row.RowRouteCode)] = e;
}

// The hand-to-mouth percent (0 to 100) of the participant's population, into
// s.HandToMouthValue; errors 8, 9 and 11 end the call.
template <class Generator>
float DrawHandToMouthPercent(const EvaluationContext& c, AppexposCallState& s, Generator& g) {
  // Cleared first, so that each early return and each error leaves 0 and not the previous
  // participant's percent.
  s.HandToMouthValue = 0;
  const int p = c.PopulationCode;
  if (p < 1 || p > kAgxPopulations) return 0.0f;
  const AgxRowTables& row = c.row();
  const int16_t t = row.HandToMouthType[static_cast<std::size_t>(p)];
  const auto& param = row.HandToMouthParam[static_cast<std::size_t>(p)];
  const float p1 = param[1], p2 = param[2], p3 = param[3];
  float u = 0;
  // Fixed entries are held as -1 and empty ones as 0, so neither draws. Types above 0 draw even
  // when they end in an error below.
  if (t > 0) {
    u = g.drawUniform();
    s.u = u;
  }
  float v = 0;
  CountQuantile(g, t);
  switch (t) {
    case kHeldFixed: v = p1; break;
    case kHeldUniform: v = SampleUniform(u, p1, p2); break;
    case kHeldPareto: v = common::StoredParetoValue(u, p1, p2, p3); break;
    case kHeldTriangular: v = SampleTriangular(u, p1, p2, p3); break;
    case kHeldNormal:
      common::GetNormalQuantile(u, p1, p2, p3, v);
      if (v < 0.0f) v = 0.0f;
      break;
    case kHeldLognormal:
      // The row is checked because handToMouth stays empty when the shapes were prepared without
      // the scenario tables. The parameters then give the value directly.
      if (c.shapes && static_cast<std::size_t>(c.RouteRow) < c.shapes->handToMouth.size())
        common::GetLognormalQuantile(u, c.shapes->handToMouth[static_cast<std::size_t>(c.RouteRow)][static_cast<std::size_t>(p)],
                                     p3, v);
      else
        common::GetLognormalQuantile(u, p1, p2, p3, v);
      break;
    case kHeldFile: {
      // Hand-to-mouth entries draw on the contact side's files, with parameter 1 as the file
      // number within the row.
      const DistributionFileStats* f =
          c.contactFiles ? c.contactFiles->file(c.RouteRow, plat::roundHalfEven(p1)) : nullptr;
      v = f ? DrawFileValue(u, *f, c.contactFiles->set.values) : 0.0f;
      break;
    }
    case kHeldCumulative: {
      const long long table = plat::roundHalfEven(p1);
      v = table >= 1 && table <= c.libraries->cumulative.tables
              ? LookupCumulativeDistribution(u, c.RouteRow, static_cast<int>(table), c.libraries->cumulative)
              : 0.0f;
      // Stricter than the limits applied to the other types: a table value such as 105 is an error
      // here, where the end of the function would cut it to 100.
      if (v < 0.0f || v > 100.0f) {
        s.error = ReportComputationError(8);
        return 0.0f;
      }
      break;
    }
    case kHeldMultiplicative:
    case kHeldAdditive:
    case kHeldDivision:
    case kHeldExponent: s.error = ReportComputationError(11); return 0.0f;
    default: break;
  }
  if (v < 0.0f) v = 0.0f;
  // A slight excess is forgiven: 105 becomes 100, while 110 and above fail the next test and
  // report the population.
  if (v > 100.0f && v < 110.0f) v = 100.0f;
  if (v > 100.0f) {
    s.error = ReportPopulationError(static_cast<int16_t>(p));
    return 0.0f;
  }
  s.HandToMouthValue = v;
  return v;
}

LibraryShapes PrepareLibraryShapes(const RunLibraryTables& lib, const AgxScenarioTables* scenarios) {
  LibraryShapes shapes;
  const auto prepare = [](const std::vector<int16_t>& types, const std::vector<float>& params,
                          std::vector<common::LognormalShape>& out) {
    // Sized like the types, with default shapes for the other records, so that one index serves
    // both and the size test in ResidueSide and ContactSide holds.
    out.assign(types.size(), common::LognormalShape{});
    // The bound i * 3 + 1 is the second parameter, the last one read here, so a short parameter
    // vector ends the loop early.
    for (std::size_t i = 0; i < types.size() && i * 3 + 1 < params.size(); ++i)
      if (types[i] == kHeldLognormal) out[i] = common::PrepareLognormal(params[i * 3], params[i * 3 + 1]);
  };
  prepare(lib.g_ResidueDistType, lib.g_ResidueDistParam, shapes.residue);
  prepare(lib.g_ContactDistType, lib.g_ContactDistParam, shapes.contact);
  const auto round = [](const std::vector<int16_t>& types, const std::vector<float>& params,
                        std::vector<std::array<long long, 3>>& out) {
    // Returning with out empty makes the size test in ResidueSide or ContactSide fail for a
    // library that has records, so SideTables::number rounds on demand.
    if (params.size() < types.size() * 3) return;  // not laid out as the types: each number worked out
    out.assign(types.size(), {});
    for (std::size_t i = 0; i < types.size(); ++i)
      for (std::size_t k = 0; k < 3; ++k) out[i][k] = plat::roundHalfEven(params[i * 3 + k]);
  };
  round(lib.g_ResidueDistType, lib.g_ResidueDistParam, shapes.residueRounded);
  round(lib.g_ContactDistType, lib.g_ContactDistParam, shapes.contactRounded);
  if (scenarios) {
    // Indexed by route row and population like the scenario tables, which is how
    // DrawHandToMouthPercent looks a shape up. Entry 0 of each row keeps its default, as
    // populations count from 1.
    shapes.handToMouth.assign(scenarios->rows.size(), {});
    for (std::size_t r = 0; r < scenarios->rows.size(); ++r) {
      const AgxRowTables& row = scenarios->rows[r];
      for (std::size_t p = 1; p <= kAgxPopulations; ++p)
        if (row.HandToMouthType[p] == kHeldLognormal)
          shapes.handToMouth[r][p] = common::PrepareLognormal(row.HandToMouthParam[p][1], row.HandToMouthParam[p][2]);
    }
  }
  return shapes;
}

// The generators of generators.h.
template float EvaluateContact(const EvaluationContext&, AppexposCallState&, IterationGenerator&, int);
// The template bodies are visible in this source file only, so a further generator type needs its
// own line for each function, or its callers will not link.
template float EvaluateContact(const EvaluationContext&, AppexposCallState&, ScriptedDraws&, int);
template float EvaluateResidue(const EvaluationContext&, AppexposCallState&, IterationGenerator&, int);
template float EvaluateResidue(const EvaluationContext&, AppexposCallState&, ScriptedDraws&, int);
template float EvaluateScenarioResidue(const EvaluationContext&, AppexposCallState&, IterationGenerator&, int, int, int,
                                       bool);
template float EvaluateScenarioResidue(const EvaluationContext&, AppexposCallState&, ScriptedDraws&, int, int, int,
                                       bool);
template void ComputeApplicatorExposure(const EvaluationContext&, AppexposCallState&, IterationGenerator&, int, int, int,
                                        std::span<float, 4>);
template void ComputeApplicatorExposure(const EvaluationContext&, AppexposCallState&, ScriptedDraws&, int, int, int,
                                        std::span<float, 4>);
template float DrawHandToMouthPercent(const EvaluationContext&, AppexposCallState&, IterationGenerator&);
template float DrawHandToMouthPercent(const EvaluationContext&, AppexposCallState&, ScriptedDraws&);

}  // namespace tolv10
