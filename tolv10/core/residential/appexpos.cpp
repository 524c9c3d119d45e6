/*
 * Works out what one route row's treatment exposes a participant to on one day. Appexpos picks a
 * traced or untraced AppexposCallRun, whose run() settles usage and dates and hands over to
 * perDay. That walks this year's applications and then last year's, and evaluate multiplies one
 * contact amount per call by each application's residue before the product is added by route.
 * Decisions and dates last between calls in AppexposState and day-0 residues in
 * InitialResidueTable, so the days of a period must be called in order from day 1. The order of
 * the draws is part of the result.
 */
#include "tolv10/core/residential/appexpos.h"

namespace tolv10 {

namespace {

// The trace lines of a call, settled once per call: a call without a trace writer (every
// call of a run but a single individual's) leaves its lines out where they are written,
// not by a test at each of them.
template <bool On>
class CallTrace {
 public:
  explicit CallTrace(trace::TraceWriter w) : w_(w) {}
  // With On false this is a constant false, so a block guarded by it costs nothing in an untraced
  // call.
  explicit operator bool() const { return On && static_cast<bool>(w_); }
  template <class Record>
  void put(const Record& r) const {
    if constexpr (On) w_.put(r);
  }
  void code(int c) const {
    if constexpr (On) w_.code(c);
  }
  void keyword(trace::Keyword k) const {
    if constexpr (On) w_.keyword(k);
  }
  // The writer for the steps the call hands on to.
  trace::TraceWriter writer() const { return On ? w_ : trace::TraceWriter(); }

 private:
  trace::TraceWriter w_;
};

// One call's computation; every step returns false when the call ends with an error.
template <class Generator, bool Traced>
class AppexposCallRun {
 public:
  // RouteRow indexes the rows with no range check, so the caller must pass a valid one. ctx_
  // refers to the run's own context, so two calls on the same run must not overlap.
  AppexposCallRun(AppexposRun& run, const AppexposCall& a, AppexposState& st, InitialResidueTable& residues,
                  AppexposCallState& s, AppexposResult& out, Generator& g)
      : run_(run), a_(a), st_(st), res_(residues), s_(s), out_(out), g_(g), w_(a.trace),
        row_(run.eval.scenarios->rows[static_cast<std::size_t>(a.RouteRow)]), ctx_(run.eval) {
    // The call's part of the run's context (set anew by every call, not copied).
    ctx_.RouteRow = a.RouteRow;
    ctx_.Route = a.Route;
    ctx_.FirstRouteOfDay = a.FirstRouteOfDay;
    ctx_.ResidueRouteSharing = a.ResidueRouteSharing;
    ctx_.ContactRouteSharing = a.ContactRouteSharing;
    ctx_.PopulationCode = a.PopulationCode;
    ctx_.trace = a.trace;
  }

  void run() {
    out_.ExposedToday = 0;
    // Must come before the first draw: the new serial is what makes the draw caches read as empty.
    s_.beginCall();
    // Day 1 of the period is PeriodStartDay itself. The sum is not folded at the year end: start
    // 360 and DayIndex 10 give day 369.
    s_.DayOfYear = a_.PeriodStartDay + a_.DayIndex - 1;
    w_.put(trace::ContactDay{s_.DayOfYear});
    if constexpr (!Traced) {
      // A later day keeps the first day's decision: without a trace it is taken here (the
      // route is used with the kept schedule, or not used).
      if (a_.DayIndex > 1) {
        // Returns without end(), so a file that is not used keeps its done flag as it was.
        if (KeptAgxUsage(row_, run_.links[static_cast<std::size_t>(a_.RouteRow)], a_.Route, st_, s_) == kUsageNotUsed)
          return;
        return perDay();
      }
    }
    UsageInputs in;
    in.scenarios = run_.eval.scenarios;
    in.links = run_.links;
    in.RouteRow = a_.RouteRow;
    in.Route = a_.Route;
    in.DayIndex = a_.DayIndex;
    in.DayOfYear = s_.DayOfYear;
    in.Region = a_.ParticipantAttributes[2];
    in.trace = w_.writer();
    const int16_t outcome = DecideAgxUsage(in, st_, s_, *run_.groups, g_);
    if (s_.error) return fail();
    int mode = 0;
    // Self and Professional go straight to the evaluation with what is already decided. The
    // outcomes that leave the switch by break carry mode 1 or 2 into the date set-up below.
    switch (outcome) {
      case kUsageNotUsed: st_.ApplicationMode = 0; return;
      case kUsageNoScenario: s_.error = ReportComputationError(1); return fail();
      case kUsageSelf:
      case kUsageProfessional: return perDay();
      case kUsageIndependent: {
        st_.ScheduleIndex = 0;
        st_.KeptContactSet = 0;
        const float u = draw();
        const auto region = static_cast<std::size_t>(std::clamp<int>(a_.ParticipantAttributes[2], 0, 9));
        // A draw equal to the probability still counts as use: with 0.3, a draw of 0.3 goes on and
        // 0.31 ends the call.
        if (u > row_.HouseholdUseProbability[region]) {
          w_.put(trace::Draw{u, 1299});
          st_.ApplicationMode = 0;
          return;
        }
        w_.put(trace::Draw{u, 18});
        // A second, separate draw, taken only once the household is a user; moving it would shift
        // the later draws of the iteration.
        mode = modeDraw();
        break;
      }
      case kUsageDrawMode: mode = modeDraw(); break;
      case kUsageSelfOwnSchedule: mode = 1; break;
      case kUsageProfessionalOwnSchedule: mode = 2; break;
      default: return;
    }
    ScheduleInputs si;
    si.row = &row_;
    si.Route = a_.Route;
    si.DayOfYear = s_.DayOfYear;
    si.PeriodDays = a_.PeriodDays;
    si.trace = w_.writer();
    // YearOver skips the evaluation but still passes through end(), so the done flag is treated as
    // after a normal day.
    switch (SetUpApplications(si, mode, st_, s_, g_)) {
      case SetUpOutcome::Failed: return fail();
      case SetUpOutcome::YearOver: return end();
      case SetUpOutcome::Continue: return perDay();
    }
  }

 private:
  float draw() {
    const float u = g_.drawUniform();
    s_.u = u;
    return u;
  }
  int modeDraw() {
    const float u = draw();
    // Strictly less, so a probability of 0 gives mode 2 even for a draw of 0.
    const bool self = u < row_.SelfApplicationProbability;
    w_.put(trace::ModeDraw{u, !self});
    return self ? 1 : 2;
  }
  // Amounts added before the error stay in the result, so a caller has to look at Status before
  // using them.
  void fail() {
    out_.Status = 1;
    out_.error = s_.error;
  }
  // Links "3" and "4" clear the done flag in element 0, so that it does not stop a later call that
  // reads the kept dates. Other links leave it standing.
  void end() {
    if (s_.LinkCode && (s_.LinkCode->kind == LinkKind::Three || s_.LinkCode->kind == LinkKind::Four))
      st_.ApplicationDays[0] = 0;
  }

  // The evaluation of the day's applications.
  void perDay() {
    const int doy = s_.DayOfYear;
    // Set 2 is used only for a weekend day of a row that splits the week; everything else reads
    // set 1.
    s_.ContactSet = row_.WeekendSplitFlag == 0 ? 1 : (dayIsWeekday(doy) ? 1 : 2);
    w_.put(trace::ContactSet{s_.ContactSet});
    const LinkKind kind = s_.LinkCode ? s_.LinkCode->kind : LinkKind::Empty;
    // False only on the first day of a file not linked "1" or "2", which has just built its own
    // dates. Later days and those two links read the dates kept in the state.
    const bool restore = !(a_.DayIndex <= 1 && kind != LinkKind::One && kind != LinkKind::Two);
    if (st_.ApplicationDays[0] == 1 && restore) {
      w_.code(100);
      return end();
    }
    w_.code(101);
    contactComputed_ = false;
    contactFactor_ = 0;
    // The call's residue scenario, looked up once for all its applications.
    const auto sc = static_cast<std::size_t>(s_.ResidueScenario);
    // Without a scenario the type becomes 0, which computec turns into an error when it reaches
    // the residue step.
    scenario_ = sc < row_.scenarios.size() ? &row_.scenarios[sc] : nullptr;
    const int n = s_.ApplicationCount;
    const int P = s_.Persistence;
    const bool self = s_.IsSelfApplication == 1;
    // The dates of the call: set up by this call, or the file's kept dates (read where they
    // are kept, not copied).
    const ApplicationDayList& T = restore ? st_.ApplicationDays : s_.ThisYearDays;
    const ApplicationDayList& C = restore ? st_.CarryOverDays : s_.CarryOverList;
    const bool wrapped = st_.DatesWrapped != 0;
    for (int k = 1; k <= n; ++k) {
      const auto kk = static_cast<std::size_t>(k);
      // A date nobody built (a file linked "1" or "2" with more applications than the file
      // above it set up) is no application: it would count as one on day 0.
      if (T[kk] <= 0 || (!wrapped && doy < T[kk])) {
        w_.put(trace::ApplicationDay{102, T[kk]});
        break;
      }
      w_.put(trace::ApplicationDay{103, T[kk]});
      // Active from the application day for P days: T = 100 and P = 7 cover days 100 to 106, with
      // elapsed 0 to 6.
      if (T[kk] <= doy && doy < T[kk] + P) {
        if (!evaluate(k, 1, doy - T[kk], 104)) return fail();
        if (self) {
          // The applicator is exposed on the day of application alone, and after the occupant's
          // evaluation, which fixes the order of their draws.
          if (doy == T[kk] && a_.ApplicatorFlag == 1) {
            w_.code(110);
            ComputeApplicatorExposure(ctx_, s_, g_, s_.ContactSet, doy, s_.ResidueScenario,
                                      std::span<float, 4>(out_.ApplicatorExposure));
            if (s_.error) return fail();
          } else {
            w_.code(111);
          }
        }
      } else {
        w_.code(105);
      }
    }
    // The two schedule kinds use the carry-over list differently: here it holds last year's
    // application days, in the other branch it is compared as the last day of this year that is
    // still reached.
    const bool regular = (self ? row_.SaScheduleModel : row_.PaScheduleModel) == 1;
    if (regular) {
      for (int k = 1; k <= st_.CarryOverCount && k <= kAgxApplications; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        w_.put(trace::PreviousApplication{k, C[kk]});
        // Last year's day is shifted back by 365. With C = 360, P = 20 and day 10, 360 + 20 - 1 -
        // 365 = 14 is the last active day, so it counts, with 10 - 360 + 365 = 15 days elapsed.
        if (C[kk] + P - 1 - 365 >= doy) {
          if (!evaluate(k, 2, doy - C[kk] + 365, 122)) return fail();
        } else {
          w_.code(120);
        }
      }
    } else {
      // Goes from the last application backwards, since the latest ones reach furthest into this
      // year; unless the dates are wrapped, the first one that has run out ends the walk.
      for (int k = n; k >= 1; --k) {
        const auto kk = static_cast<std::size_t>(k);
        if (doy > C[kk] && !wrapped) {
          w_.put(trace::SeasonalPrevious{2699, T[kk], C[kk]});
          break;
        }
        w_.put(trace::SeasonalPrevious{126, T[kk], C[kk]});
        if (doy > C[kk]) {
          w_.code(130);
          continue;
        }
        // Elapsed time comes from the application date, not from C: T = 350 on day 5 gives 5 + 365
        // - 350 = 20.
        if (!evaluate(k, 2, doy + 365 - T[kk], 131)) return fail();
      }
    }
    end();
  }

  // A missing table or a day outside it counts as a weekday.
  bool dayIsWeekday(int doy) const {
    return run_.days && doy >= 0 && doy <= kDayTableLastDay ? run_.days->DayIsWeekday[static_cast<std::size_t>(doy)] != 0
                                                            : true;
  }

  // One active application: the exposure group of the trace.
  bool evaluate(int k, int year, int elapsed, int code) {
    if (elapsed < 0) {
      s_.error = ReportComputationError(4);
      return false;
    }
    // Set before the amount is known, so an active application with an exposure of 0 still marks
    // the day as exposed.
    out_.ExposedToday = 1;
    const int type = scenario_ ? scenario_->ResidueScenarioType : 0;
    w_.put(trace::ActiveUse{code, elapsed, 1, type, row_.ContactUnitCode, code == 104 ? 1 : 2});
    float X = 0;
    if (!computec(k, year, elapsed, type, X)) return false;
    w_.put(trace::Exposure{X});
    // Set even when X is 0, so the contact is evaluated once per call and shared: an amount of 2
    // with residues 3 and 1 adds 6 and then 2.
    contactComputed_ = true;
    if (X != 0.0f) {
      w_.code(800);
      if (!addRouteExposure(X)) return false;
      const auto& e = out_.OccupantExposure;
      w_.put(trace::RunningTotals{e[0], e[1], e[2], e[3]});
    } else {
      w_.code(801);
    }
    return true;
  }

  // COMPUTEC: the exposure X of application k (year 1 or 2) elapsed days after it.
  bool computec(int k, int year, int elapsed, int type, float& X) {
    w_.keyword(trace::Keyword::Computec);
    X = 0;
    if (contactComputed_) {
      w_.put(trace::KeptContactAmount{contactFactor_});
    } else {
      w_.code(201);
      const int set = s_.ContactSet;
      // Leaves contactFactor_ at 0, so further applications of this call also come out as 0.
      if (AfterLastContactPeriod(row_, set, s_.DayOfYear)) {
        w_.code(207);
        return true;
      }
      const int j = ContactPeriodOfDay(row_, set, s_.DayOfYear);
      w_.put(trace::ContactPeriod{j});
      const int pop = std::clamp<int>(a_.PopulationCode, 0, kAgxPopulations);
      const int record = row_.ContactAssignment[static_cast<std::size_t>(set)][static_cast<std::size_t>(pop)]
                                               [static_cast<std::size_t>(j)];
      // No contact record for this group and period. Unlike a contact evaluated as 0, this goes on
      // to the residue step, so a residue may still be drawn.
      if (record == 0) {
        w_.code(211);
        contactFactor_ = 0;
        w_.put(trace::ContactAmount{contactFactor_});
      } else {
        w_.code(210);
        // beginCall does not reset these two, so without this line timeCorrection could act on
        // times noted by an earlier call.
        if (ctx_.TimekeepingInUse) s_.TimeInValue = s_.TimeOutValue = -1;
        X = EvaluateContact(ctx_, s_, g_, record);
        if (s_.error) return false;
        const bool timed = timeCorrection(X);
        if (X == 0.0f) return true;
        if (row_.ContactUnitCode != 0) {
          // The amount the body factor adjusts, where the time changed it from the record's.
          if (timed) w_.put(trace::TimedContactAmount{X});
          w_.code(220);
          float b = 0;
          const ComputationError e = s_.BodyFactors.get(row_.ContactUnitCode, b, a_.ParticipantAttributes, run_.body);
          if (e) {
            s_.error = e;
            return false;
          }
          X = X * b;
          w_.put(trace::BodyFactor{X, b});
        } else {
          w_.code(221);
        }
        // Stored after the time and body factors, so later applications reuse the adjusted amount
        // and neither factor is applied twice.
        contactFactor_ = X;
        w_.put(trace::ContactAmount{contactFactor_});
      }
    }
    // X held the contact amount until here; from now on it is the exposure, and an early return
    // must give 0.
    X = 0;
    const bool self = s_.IsSelfApplication == 1;
    const int scenario = s_.ResidueScenario;
    // Type 3 asks for the residue at the elapsed day itself, so no degradation is applied
    // afterwards.
    if (type == 3) {
      w_.code(203);
      const float R = EvaluateScenarioResidue(ctx_, s_, g_, scenario, elapsed, s_.Persistence, self);
      if (s_.error) return false;
      if (R == 0.0f) return true;
      X = R * contactFactor_;
      return true;
    }
    // Type 4 draws the day-0 residue once per route, application and year, and later days degrade
    // that same value. The table has to be cleared at the start of a scenario file, or the
    // previous file's residues would be reused.
    if (type == 4) {
      w_.code(204);
      const auto r = static_cast<std::size_t>(std::clamp(a_.Route, 0, 3));
      const auto kk = static_cast<std::size_t>(std::clamp(k, 0, kAgxApplications));
      const auto yy = static_cast<std::size_t>(year);
      float R = 0;
      if (res_.InitialResidueDrawn[r][kk][yy] == 0) {
        w_.code(205);
        R = EvaluateScenarioResidue(ctx_, s_, g_, scenario, 0, s_.Persistence, self);
        if (s_.error) return false;
        res_.InitialResidues[r][kk][yy] = R;
        // The flag is set for a residue of 0 too, so a zero is remembered and not drawn again.
        res_.InitialResidueDrawn[r][kk][yy] = 1;
      } else {
        R = res_.InitialResidues[r][kk][yy];
        w_.put(trace::StoredResidue{R});
      }
      if (R == 0.0f) return true;
      X = R * contactFactor_;
      if (elapsed != 0) degradation(elapsed, X);
      return true;
    }
    s_.error = ReportComputationError(6);
    return false;
  }

  // True when the time scaled X (its amount may also differ from the record's traced: an
  // inhalation time-in record worth 0 counts as 1).
  bool timeCorrection(float& X) {
    // Runs once per call, as the contact does, so several active applications claim the record's
    // time a single time.
    if (!ctx_.TimekeepingInUse || !run_.time) return false;
    const RunLibraryTables& lib = *ctx_.libraries;
    if (static_cast<std::size_t>(a_.RouteRow) >= lib.g_RowHasTimeTags.size() ||
        lib.g_RowHasTimeTags[static_cast<std::size_t>(a_.RouteRow)] == 0)
      return false;
    TimekeepingWork& t = *run_.time;
    const int doy = s_.DayOfYear;
    const auto day = static_cast<std::size_t>(std::clamp(a_.DayIndex, 0, kPeriodDayLimit));
    const auto route = static_cast<std::size_t>(std::clamp(a_.Route, 0, 3));
    const auto availableIn = [&]() {
      const int season = run_.days && doy >= 0 && doy <= kDayTableLastDay ? run_.days->DaySeason[static_cast<std::size_t>(doy)] : 0;
      const int type = dayIsWeekday(doy) ? 1 : 0;
      return season >= 1 && season <= t.seasons ? t.inside(season, type) : 0.0f;
    };
    const float in = s_.TimeInValue, outV = s_.TimeOutValue;
    if (in >= 0.0f) {
      if (a_.Route == 1) {
        // A time-in value of 0 leaves the amount as it is.
        if (in == 0.0f) return false;
        // Scales to the time available: X = 10 with a time-in of 20 and 16 available gives 8. A
        // season outside the table makes the available time 0, and X with it.
        X = X * availableIn() / in;
        return true;
      }
      // The first pass only sums the claimed time and leaves X alone; the second scales by the
      // ratio for that day and route, where a negative ratio means no scaling. Claims are indexed
      // route first, ratios day first.
      if (a_.SecondPass == 0) {
        t.claimedIn[route][day] = t.claimedIn[route][day] + in;
      } else if (t.ratioIn[day][route] >= 0.0f) {
        X = X * t.ratioIn[day][route];
        return true;
      }
    } else if (outV >= 0.0f) {
      // Time-out counts only when no time-in was noted; a record with both is handled by its
      // time-in.
      if (a_.SecondPass == 0) {
        t.claimedOut[route][day] = t.claimedOut[route][day] + outV;
      } else if (t.ratioOut[day][route] >= 0.0f) {
        X = X * t.ratioOut[day][route];
        return true;
      }
    }
    return false;
  }

  // Needs scenario_ to be set, which type 4 guarantees. A parameter of 0 or less leaves X as it
  // is.
  void degradation(int d, float& X) {
    w_.keyword(trace::Keyword::Degradation);
    const AgxResidueScenario& sc = *scenario_;   // a scenario of type 4
    const float p = sc.DegradationParameter;
    if (p > 0.0f) {
      const bool halfLife = sc.ResidueAssignment[2] == 1;
      const std::span<const float> table = run_.decay ? run_.decay->days(a_.RouteRow, s_.ResidueScenario)
                                                      : std::span<const float>();
      // Takes the factor prepared for the run when the table reaches day d and works it out
      // otherwise. X = 8 with a factor of 0.25 becomes 2.
      const float f = d >= 0 && static_cast<std::size_t>(d) < table.size() ? table[static_cast<std::size_t>(d)]
                                                                           : ScenarioDegradationFactor(sc, d);
      w_.put(trace::DegradationFactor{halfLife ? 301 : 302, f});
      X = X * f;
    }
    // Dividing by the contact amount gives back the residue for the trace; the test on w_ spares
    // untraced calls the division.
    if (w_) w_.put(trace::ContactDayResidue{p > 0.0f ? 303 : 304, contactFactor_ != 0.0f ? X / contactFactor_ : 0.0f});
  }

  bool addRouteExposure(float X) {
    auto& e = out_.OccupantExposure;
    // Element 0 is the total over routes and gets the full X, whether or not it is split below.
    e[0] = e[0] + X;
    if (!(row_.RowRouteCode == 2 && row_.HandToMouthFlag != 0)) {
      const auto r = static_cast<std::size_t>(std::clamp(a_.Route, 0, 3));
      e[r] = e[r] + X;
      w_.put(trace::WholeRoute{a_.Route});
      return true;
    }
    if (row_.HandToMouthFlag != 1) {
      s_.error = ReportGuardError(29);
      return false;
    }
    float f = 0;
    const int pop = a_.PopulationCode;
    // A population outside the range or without a hand-to-mouth type makes no draw and keeps f at
    // 0, so X goes wholly to route 2.
    if (pop >= 1 && pop <= kAgxPopulations && row_.HandToMouthType[static_cast<std::size_t>(pop)] != 0) {
      const float pct = DrawHandToMouthPercent(ctx_, s_, g_);
      if (s_.error) return false;
      f = pct / 100.0f;
    }
    w_.put(trace::SharedRoutes{1.0f - f, f});
    // The shares add up to X: 10 with 20 percent puts 8 on route 2 and 2 on route 3.
    e[2] = e[2] + (1.0f - f) * X;
    e[3] = e[3] + X * f;
    return true;
  }

  AppexposRun& run_;
  const AppexposCall& a_;
  AppexposState& st_;
  InitialResidueTable& res_;
  AppexposCallState& s_;
  AppexposResult& out_;
  Generator& g_;
  CallTrace<Traced> w_;
  const AgxRowTables& row_;
  EvaluationContext& ctx_;
  // These three start afresh in perDay, and contactFactor_ is meaningful to later applications
  // once contactComputed_ is true.
  bool contactComputed_ = false;
  float contactFactor_ = 0;
  const AgxResidueScenario* scenario_ = nullptr;   // the call's residue scenario (none: null)
};

}  // namespace


// One call: the driver has cleared `out` before it.
template <class Generator>
void Appexpos(AppexposRun& run, const AppexposCall& call, AppexposState& state, InitialResidueTable& residues,
              AppexposCallState& work, AppexposResult& out, Generator& g) {
  // The one run-time test of tracing; both versions must make the same draws, or a traced
  // individual would differ from the same one in a full run.
  if (call.trace)
    AppexposCallRun<Generator, true>(run, call, state, residues, work, out, g).run();
  else
    AppexposCallRun<Generator, false>(run, call, state, residues, work, out, g).run();
}

// The template body lives in this source file, so another generator type needs its own
// instantiation here to link.
template void Appexpos(AppexposRun&, const AppexposCall&, AppexposState&, InitialResidueTable&, AppexposCallState&,
                       AppexposResult&, IterationGenerator&);
template void Appexpos(AppexposRun&, const AppexposCall&, AppexposState&, InitialResidueTable&, AppexposCallState&,
                       AppexposResult&, ScriptedDraws&);

}  // namespace tolv10
