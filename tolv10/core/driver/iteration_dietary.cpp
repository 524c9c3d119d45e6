#include "tolv10/core/driver/iteration_dietary.h"

#include <cmath>

#include "platform/core/builtin_rng.h"
#include "platform/core/numforms.h"
#include "tolv10/core/driver/exposure_sources.h"

namespace tolv10 {

std::vector<common::LognormalShape> RowShapesOf(const RdlTables& rdl) {
  std::vector<common::LognormalShape> shapes(rdl.RdlTypes.size());
  for (std::size_t i = 0; i < rdl.RdlTypes.size() && i < rdl.RdlParams.size(); ++i)
    if (rdl.RdlTypes[i] == common::kRdlLognormal) shapes[i] = common::PrepareLognormal(rdl.RdlParams[i][1], rdl.RdlParams[i][2]);
  return shapes;
}

bool ListResidue(const RdlTables& rdl, const DistributionSet* rdf, int ii, float u, float& residue,
                 std::span<const common::LognormalShape> shapes) {
  const auto i = static_cast<std::size_t>(ii);
  if (ii <= 0 || i >= rdl.RdlTypes.size() || i >= rdl.RdlParams.size()) return false;
  const int type = rdl.RdlTypes[i];
  const std::array<float, 4>& p = rdl.RdlParams[i];
  float value = 0.0f;
  switch (type) {
    case common::kRdlRdfValues:
      if (!rdf || i >= rdf->files.size()) return false;
      value = DrawFileValue(u, rdf->files[i], rdf->values);
      break;
    case common::kRdlConstant: value = p[1]; break;
    case common::kRdlUniform:
    case common::kRdlPareto:
    case common::kRdlTriangular:
    case common::kRdlNormal: value = common::ParametricQuantile(type, u, p[1], p[2], p[3]); break;
    case common::kRdlLognormal:
      value = common::TypedQuantile<common::kRdlLognormal>(
          u, p[1], p[2], p[3], i < shapes.size() ? shapes[i] : common::PrepareLognormal(p[1], p[2]));
      break;
    default: return false;
  }
  residue = KeptResidue(value);
  return true;
}

namespace {

// A row's parameters and (of a lognormal row) its shape, read once for all its draws.
template <int Type>
inline void ReadRow(const DietaryRun& run, std::size_t row, std::array<float, 4>& p, common::LognormalShape& shape) {
  p = run.rdl->RdlParams[row];
  if constexpr (Type == common::kRdlLognormal)
    shape = row < run.RowShapes.size() ? run.RowShapes[row] : common::PrepareLognormal(p[1], p[2]);
}

// The queued draws of type Type.
template <int Type>
void EvaluateQueued(const DietaryRun& run, DietaryDraws& q) {
  const auto t = static_cast<std::size_t>(Type);
  float* residues = q.residues.data();
  std::array<float, 4> p{};
  common::LognormalShape shape{};
  for (const DietaryDraws::Draw& d : std::span<const DietaryDraws::Draw>(q.byType[t].data(), q.queued[t])) {
    ReadRow<Type>(run, static_cast<std::size_t>(d.row), p, shape);
    residues[static_cast<std::size_t>(d.slot)] = KeptResidue(common::TypedQuantile<Type>(d.u, p[1], p[2], p[3], shape));
  }
}

// The draws of type Type of the planned days of survey day sd in hand, row by row: each
// row's draws over every such day in one loop.
template <int Type>
void EvaluatePlanned(const DietaryRun& run, DietaryDraws& q, std::size_t sd) {
  const auto t = static_cast<std::size_t>(Type);
  const std::array<int, 6>& end = q.plannedTables->DayTypeEnd[sd];
  const DayDraw* draw = q.plannedTables->DayDraws[sd].data();
  const std::span<const int32_t> bases = q.plannedBases[sd];
  const float* uniforms = q.uniforms.data();
  float* residues = q.residues.data();
  std::array<float, 4> p{};
  common::LognormalShape shape{};
  for (int j = end[t - 1]; j < end[t]; ++j) {
    ReadRow<Type>(run, static_cast<std::size_t>(draw[j].row), p, shape);
    const int k = draw[j].k;
    for (const int32_t base : bases) {
      const auto slot = static_cast<std::size_t>(base + k);
      residues[slot] = KeptResidue(common::TypedQuantile<Type>(uniforms[slot], p[1], p[2], p[3], shape));
    }
  }
}

// The sampled residues of the days in hand: the queued draws type by type, then the planned
// days survey day by survey day (their draws first, when they were left to be made now).
void EvaluateDraws(const DietaryRun& run, DietaryDraws& q) {
  EvaluateQueued<common::kRdlUniform>(run, q);
  EvaluateQueued<common::kRdlPareto>(run, q);
  EvaluateQueued<common::kRdlTriangular>(run, q);
  EvaluateQueued<common::kRdlNormal>(run, q);
  EvaluateQueued<common::kRdlLognormal>(run, q);
  if (!q.plannedTables) return;
  for (std::size_t sd = 1; sd < q.plannedBases.size(); ++sd) {
    if (q.plannedBases[sd].empty()) continue;
    const std::span<const uint32_t> states = q.plannedStates[sd];
    const auto n = static_cast<std::size_t>(q.plannedTables->DayTypeEnd[sd][5]);
    for (std::size_t k = 0; k < states.size(); ++k)
      plat::BuiltinRng::FillFrom(states[k], q.uniforms.data() + q.plannedBases[sd][k], n);
    EvaluatePlanned<common::kRdlUniform>(run, q, sd);
    EvaluatePlanned<common::kRdlPareto>(run, q, sd);
    EvaluatePlanned<common::kRdlTriangular>(run, q, sd);
    EvaluatePlanned<common::kRdlNormal>(run, q, sd);
    EvaluatePlanned<common::kRdlLognormal>(run, q, sd);
  }
}

// An entry's share added to the day: a point residue is its factor product x grams alone
// (x 1 leaves it as it is, so the sum takes no branch that the survey's food order would make
// unpredictable); a sampled one takes the next residue.
inline float AddedEntry(float dayDiet, float product, DayEntryKind kind, const float*& residue) {
  const bool sampled = kind == kSampled;
  const float r = *residue;
  residue += sampled ? 1 : 0;
  float t = product;
  t = t * (sampled ? r : 1.0f);
  return dayDiet + t;
}

// The sums of the planned days in hand (days[].sum), survey day by survey day: every day of a
// survey day has the same entries, so four days are added up side by side, each in entry
// order (the same sums as day by day).
void AddUpPlannedDays(DietaryDraws& q) {
  const SurveyDayTables& days = *q.plannedTables;
  const float* residues = q.residues.data();
  for (std::size_t sd = 1; sd < q.plannedDays.size(); ++sd) {
    const std::span<const int32_t> dayAt = q.plannedDays[sd];
    const std::span<const int32_t> bases = q.plannedBases[sd];
    if (dayAt.empty()) continue;
    const float* product = days.DayProducts[sd].data() + 1;
    const DayEntry* entry = days.DayEntries[sd].data() + 1;
    const int count = days.DayFoodCount[sd];
    std::size_t k = 0;
    for (; k + 4 <= dayAt.size(); k += 4) {
      const float* r0 = residues + bases[k];
      const float* r1 = residues + bases[k + 1];
      const float* r2 = residues + bases[k + 2];
      const float* r3 = residues + bases[k + 3];
      float s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
      for (int e = 0; e < count; ++e) {
        const DayEntryKind kind = entry[e].kind;
        s0 = AddedEntry(s0, product[e], kind, r0);
        s1 = AddedEntry(s1, product[e], kind, r1);
        s2 = AddedEntry(s2, product[e], kind, r2);
        s3 = AddedEntry(s3, product[e], kind, r3);
      }
      q.days[static_cast<std::size_t>(dayAt[k])].sum = s0;
      q.days[static_cast<std::size_t>(dayAt[k + 1])].sum = s1;
      q.days[static_cast<std::size_t>(dayAt[k + 2])].sum = s2;
      q.days[static_cast<std::size_t>(dayAt[k + 3])].sum = s3;
    }
    for (; k < dayAt.size(); ++k) {
      const float* r = residues + bases[k];
      float sum = 0.0f;
      for (int e = 0; e < count; ++e) sum = AddedEntry(sum, product[e], entry[e].kind, r);
      q.days[static_cast<std::size_t>(dayAt[k])].sum = sum;
    }
  }
}

// A day in hand added up entry by entry, with its water and its trace lines.
void AddUpEntryByEntry(const DietaryRun& run, const DietaryDraws::Day& day, const DayEntry* entry,
                       const float*& residue, trace::TraceWriter trace, int WaterYearIndex, float& dayDiet,
                       float& dayWater) {
  const DietaryFormTables& forms = *run.forms;
  const auto sd = static_cast<std::size_t>(day.surveyDay);
  const int16_t* foodForm = day.tables->DayFoodForm[sd].data();
  const float* gramsOf = day.tables->DayGrams[sd].data();
  for (int e = 1; e <= day.upTo; ++e, ++entry) {
    const int ff = foodForm[e];
    const auto f = static_cast<std::size_t>(ff);
    const float grams = gramsOf[e];
    const float factor = forms.FormMultiplier[f];
    const DayEntryKind kind = entry->kind;
    if (kind <= kSampled && !trace) {
      dayDiet = AddedEntry(dayDiet, factor * grams, kind, residue);
      continue;
    }
    switch (kind) {
      case kSeriesWater: {
        const long long record = static_cast<long long>(WaterYearIndex - 1) * 365 + day.doy;
        const float w = record >= 1 && record <= static_cast<long long>(run.WaterValues.size())
                            ? run.WaterValues[static_cast<std::size_t>(record - 1)]
                            : 0.0f;
        float t = factor * grams;
        t = t * w;
        dayWater = dayWater + t;
        trace.put(trace::WaterFood{ff, grams, factor, run.g_FirstWaterYear + WaterYearIndex - 1, w, t, dayWater});
        break;
      }
      case kSampled: {
        const float r = *residue++;
        float t = factor * grams;
        t = t * r;
        dayDiet = dayDiet + t;
        trace.put(trace::Food{2, ff, grams, factor, r, entry->ii, t, dayDiet});
        break;
      }
      case kPointResidue: {
        const float t = factor * grams;
        dayDiet = dayDiet + t;
        trace.put(trace::Food{3, ff, grams, factor, forms.FormResidue[f], 0, t, dayDiet});
        break;
      }
      case kNothing: break;
    }
  }
}

// What a stop names of day `day` in hand whose dietary sum (with water true, its
// drinking-water sum) is not a finite number: the first entry whose residue or share is
// not, or else the sum.  entry and residue: the day's first entry and residue slot.  Out of
// the sums' way: it runs only for such a day.
[[gnu::cold, gnu::noinline]] UnsoundDietaryDay DiagnoseDay(const DietaryRun& run, const DietaryDraws::Day& day,
                                                          const DayEntry* entry, const float* residue,
                                                          int WaterYearIndex, bool water) {
  const DietaryFormTables& forms = *run.forms;
  const auto sd = static_cast<std::size_t>(day.surveyDay);
  const int16_t* foodForm = day.tables->DayFoodForm[sd].data();
  const float* gramsOf = day.tables->DayGrams[sd].data();
  UnsoundDietaryDay u;
  u.set = true;
  u.DayOfYear = day.doy;
  u.SurveyDay = day.surveyDay;
  u.Water = water;
  u.Sum = true;
  float largest = -1.0f;  // every share finite: the largest names the entry
  for (int e = 1; e <= day.upTo; ++e, ++entry) {
    const int ff = foodForm[e];
    const auto f = static_cast<std::size_t>(ff);
    const float grams = gramsOf[e];
    float value = 0.0f;
    bool waterEntry = false;
    switch (entry->kind) {
      case kSeriesWater: {
        const long long record = static_cast<long long>(WaterYearIndex - 1) * 365 + day.doy;
        value = record >= 1 && record <= static_cast<long long>(run.WaterValues.size())
                    ? run.WaterValues[static_cast<std::size_t>(record - 1)]
                    : 0.0f;
        waterEntry = true;
        break;
      }
      case kSampled: value = *residue++; break;
      case kPointResidue: value = forms.FormResidue[f]; break;
      case kNothing: continue;
    }
    if (waterEntry != water) continue;
    float share = forms.FormMultiplier[f] * grams;
    if (entry->kind != kPointResidue) share = share * value;
    if (std::isfinite(value) && std::isfinite(share)) {
      if (share > largest) {
        largest = share;
        u.FoodForm = ff;
        u.Grams = grams;
        u.Value = entry->kind == kPointResidue ? forms.FormResidue[f] : value;
        u.Share = share;
      }
      continue;
    }
    u.Sum = false;
    u.FoodForm = ff;
    u.Grams = grams;
    u.Value = value;
    break;
  }
  return u;
}

}  // namespace

std::vector<DietaryFormPlan> FormPlansOf(const DietaryFormTables& forms, const RdlTables& rdl, int nWaterYears) {
  const int P = forms.PointerColumns;
  std::vector<DietaryFormPlan> plans(static_cast<std::size_t>(std::max(forms.g_NRACFF + 1, 0)));
  for (int ff = 0; ff < static_cast<int>(plans.size()); ++ff) {
    const auto f = static_cast<std::size_t>(ff);
    DietaryFormPlan& plan = plans[f];
    if (f >= forms.FormMultiplier.size()) break;
    if (nWaterYears > 0 && forms.PeWaterForm[f] == 1 && forms.FormResidue[f] > 0.0f) continue;
    if (P < 1 || !(forms.ratio(ff, P) > 0.0f)) {
      plan.kind = DietaryFormPlan::kPointResidue;
      continue;
    }
    if (P != 1 || forms.WaterForm[f] == 1) continue;
    const int ii = forms.pointer(ff, 1);
    const auto i = static_cast<std::size_t>(ii);
    if (ii <= 0 || i >= rdl.RdlTypes.size() || i >= rdl.RdlParams.size()) continue;
    const int type = rdl.RdlTypes[i];
    if (type < common::kRdlUniform || type > common::kRdlLognormal) continue;
    plan.kind = DietaryFormPlan::kDrawnRow;
    plan.row = static_cast<int16_t>(ii);
    plan.type = static_cast<int8_t>(type);
  }
  return plans;
}

void AddUpDaysInHand(const DietaryRun& run, DietaryResults& out, DailyExposureTables* daily, trace::TraceWriter trace,
                     int WaterYearIndex) {
  DietaryDraws& q = out.draws;
  EvaluateDraws(run, q);
  for (const DietaryDraws::Copy& c : q.copies)
    q.residues[static_cast<std::size_t>(c.to)] = q.residues[static_cast<std::size_t>(c.from)];
  for (const int memo : q.memoInHand) {
    const auto m = static_cast<std::size_t>(memo);
    out.WaterMemoSet[m] = 1;
    out.WaterMemoValue[m] = q.residues[static_cast<std::size_t>(out.WaterMemoSlot[m])];
  }
  q.residues.push_back(1.0f);  // read by the last entries when they take no slot
  if (q.plannedTables && !trace) AddUpPlannedDays(q);
  const float* residue = q.residues.data();
  for (std::size_t dayInHand = 0; dayInHand < q.dayCount; ++dayInHand) {
    DietaryDraws::Day& day = q.days[dayInHand];
    float dayDiet = 0.0f, dayWater = 0.0f;
    const auto sd = static_cast<std::size_t>(day.surveyDay);
    const SurveyDayTables& days = *day.tables;
    const DayEntry* entry = day.planned ? days.DayEntries[sd].data() + 1 : q.entries.data() + day.firstEntry;
    const float* dayResidues = residue;
    trace.put(trace::DietDay{day.a, day.surveyDay, q.periodFirstDay, days.DayFoodCount[sd], days.DayPeWaterCount[sd]});
    if (day.planned && !trace) {
      // Added up with its survey day's other days; its residues passed over.
      dayDiet = day.sum;
      residue += days.DayTypeEnd[sd][5];
    } else {
      AddUpEntryByEntry(run, day, entry, residue, trace, WaterYearIndex, dayDiet, dayWater);
    }
    day.sum = dayDiet;
    if (!day.whole) continue;
    // A day beyond the range of single precision (a residue near the largest single, or a
    // product of one) would carry "Inf" into every table of the run: one test per day.
    if (((FiniteCarry(dayDiet) | FiniteCarry(dayWater)) & kNotFinite) != 0 && !out.Unsound.set) {
      out.Unsound = DiagnoseDay(run, day, entry, dayResidues, WaterYearIndex, std::isfinite(dayDiet));
      out.Unsound.dayInHand = dayInHand;
    }
    out.DietarySum = out.DietarySum + dayDiet;
    out.WaterSum = out.WaterSum + dayWater;
    if (run.KeepDailyValues && daily && day.a <= daily->days()) {
      daily->dietary(day.a) = dayDiet;
      daily->water(day.a) = dayWater;
    }
  }
  q.clear(0);
}

std::string DietaryStopText(const DietaryStop& stop, const DietaryRun& run, long long pid, long long surveyId,
                            const std::string* intakeFile) {
  const std::string who = "Participant" + plat::strForm(pid) + ", day of year" + plat::strForm(stop.DayOfYear);
  const std::string dmf = "Error reading DMF file " + run.g_DmfFile;
  switch (stop.fault) {
    case DietaryFault::None: return "";
    case DietaryFault::NoMatch: return dmf;
    case DietaryFault::MatchedNotFound:
      return dmf + "\r\n" + who + ": matched participant" + plat::strForm(stop.MatchedPid) +
             " is not in the participant look-up file.";
    case DietaryFault::MatchedNoWeight:
      return dmf + "\r\n" + who + ": matched participant" + plat::strForm(stop.MatchedPid) +
             " has no body weight.";
    case DietaryFault::FoodFormOutside: {
      const int nracff = run.forms ? run.forms->g_NRACFF : 0;
      const std::string text = FoodFormFaultText(stop.MatchedPid != 0 ? stop.MatchedPid : pid, stop.FoodForm, nracff);
      return run.DmfInUse ? dmf + "\r\n" + who + ": " + text : text;
    }
    case DietaryFault::NoColumn:
      return "Error selecting ii\r\n" + who + ": no distribution pointer of food form" + plat::strForm(stop.FoodForm) +
             " can be chosen.";
    case DietaryFault::BadListEntry:
      return "Error @ 26\r\n" + who + ": food form" + plat::strForm(stop.FoodForm) +
             " points to residue distribution" + plat::strForm(stop.ListIndex) + ", which cannot be sampled.";
    case DietaryFault::NotFinite: {
      // Every input of the day's figure: the grams of the participant's survey day (or of
      // the matched person's) in the intake data, and the residue or water residue file.
      const UnsoundDietaryDay& u = stop.Unsound;
      const std::string residue = u.Water ? "water residue" : "residue";
      const std::string residues = u.Water ? "the water residue file " + run.g_PE2File
                                           : "the residues and adjustment factors of the residue file " +
                                                 run.g_ResidueFile;
      const std::string surveyDay = u.SurveyDay > 0 ? " (survey day" + plat::strForm(u.SurveyDay) + ")" : "";
      const std::string person = surveyId != 0 ? "participant" + plat::strForm(surveyId) : "the participant";
      const std::string intake =
          run.DmfInUse ? "the grams of the matched person's survey day in the intake data, scaled to the body "
                         "weights, and "
                       : "the grams of " + person + "'s survey day in the intake data file" +
                             (intakeFile && !intakeFile->empty() ? " " + *intakeFile : std::string()) + ", and ";
      std::string why, check = intake + residues;
      const std::string share = "food form" + plat::strForm(u.FoodForm) + ", eaten at" + plat::strForm(u.Grams) +
                                " g with a " + residue + " of" + plat::strForm(u.Value);
      if (!u.Sum && !std::isfinite(u.Value)) {
        why = "the " + residue + " of food form" + plat::strForm(u.FoodForm) + " is " +
              (std::isnan(u.Value) ? "not a number" : "infinite");
        check = residues;
      } else if (!u.Sum) {
        why = "the share of " + share + ", is " + plat::kBeyondComputationRange;
      } else {
        why = "its foods' shares add up " + plat::kBeyondComputationRange;
        if (u.FoodForm != 0) why += ": the largest, of " + share + ", is" + plat::strForm(u.Share);
      }
      return (surveyId != 0 ? ParticipantText(pid, surveyId, intakeFile) : "Participant" + plat::strForm(pid)) +
             ", day of year" + plat::strForm(stop.DayOfYear) + surveyDay + ": the " +
             (u.Water ? "drinking water" : "dietary") + " exposure of the day is not a finite number: " + why +
             ". Check " + check + ". Can't continue.";
    }
  }
  return "";
}

}  // namespace tolv10
