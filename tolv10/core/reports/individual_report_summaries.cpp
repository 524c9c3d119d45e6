/*
 * Writes the exposure totals of a replayed run at three levels: one day, one AGX file and all
 * files together. routeEnd prints the day's sums, fileSummary prints the sums of one file and adds
 * them to the run's sums, and allFilesSummary prints what those calls have gathered, so it has to
 * come after them. The last two share summaryBlock for the totals and averages. Routes are
 * numbered 1 to 3 (inhalation, dermal, oral) in the text tables and the sums alike.
 */
#include <string>

#include "tolv10/core/reports/individual_report_replay.h"

namespace tolv10::individual_report {

namespace {

// Indexed by route number; the empty entry 0 keeps the index equal to the route and is never
// printed, since the loops start at 1.
constexpr const char* kPostTotal[] = {"", "Total post-application inhalation exposure for",
                                             "Total post-application dermal exposure for",
                                             "Total post-application oral exposure for"};
constexpr const char* kPostAvg[] = {"", "Average daily post-app inhalation exposure for",
                                           "Average daily post-app dermal exposure for",
                                           "Average daily post-app oral exposure for"};
constexpr const char* kPostKg[] = {"", "days (divided by body wt) =", "days (divided by body wght) =",
                                          "days (divided by body wght) ="};
constexpr const char* kPostWKg[] = {"", "days (divided by body wt, potency wghtd) =",
                                           "days (divided by body wght, potency wghtd) =",
                                           "days (divided by body wght, potency wghtd) ="};
constexpr const char* kWKg = "days (divided by body wght, potency wghtd) =";
constexpr const char* kKg = "days (divided by body wght) =";

}  // namespace

// The day's totals after its last route.
void Replay::routeEnd(int i, int d) {
  // File numbers start at 1 and agx_ at 0, so i must be at least 1; 0 would wrap to a huge index.
  const AgxFile& a = agx_[static_cast<std::size_t>(i - 1)];
  // Only the call that brings routeCount_ to the file's number of routes prints, so a day with
  // three routes gets one set of totals, not three.
  if (!periodEnded_ && routeCount_ == a.routes) {
    static constexpr const char* kPost[] = {"", "Total post-application inhalation exposure for day",
                                            "Total post-application dermal exposure for day",
                                            "Total post-application oral exposure for day"};
    static constexpr const char* kApp[] = {"", "Total application inhalation exposure for day",
                                           "Total application dermal exposure for day",
                                           "Total application oral exposure for day"};
    w_.endl();
    for (int r = 1; r <= 3; ++r) w_.text(kPost[r]).num(d).text("of").num(days_).text("days =").num(day_.post[r]).endl();
    if (a.adultApplicator != 0)
      for (int r = 1; r <= 3; ++r)
        w_.text(kApp[r]).num(d).text("of").num(days_).text("days =").num(day_.applicator[r]).endl();
  }
  firstRoute_ = false;
}

// One summary block: total line, and when not 0 the average and weighted averages.
void Replay::summaryBlock(const char* totalText, const char* avgText, const char* perKgText,
                          const char* weightedKgText, float T, float weighted) {
  // The caller passes the weighted sum ready made, because across files it is not T times a single
  // potency. With T = 6, weighted = 3, 3 days and a body weight of 60, the lines show 6, 2, 6 /
  // 180 = 0.0333 and 3 / 180 = 0.0167.
  const int D = days_;
  w_.text(totalText).num(D).text("days =").num(T).endl();
  // A zero total is still printed, but no averages follow it.
  if (T == 0.0f) return;
  w_.text(avgText).num(D).text("days =").num(T / static_cast<float>(D)).endl();
  if (in_.AdjustForBodyWeight != 0) {
    w_.text(avgText).num(D).text(perKgText).num(T / (static_cast<float>(D) * f().BodyWeightKg)).endl();
    w_.text(avgText).num(D).text(weightedKgText).num(weighted / (static_cast<float>(D) * f().BodyWeightKg)).endl();
  } else {
    w_.text(avgText).num(D).text("days (potency weighted) =").num(weighted / static_cast<float>(D)).endl();
  }
}

// The summary of AGX file i, after its last day or when it is not used.
void Replay::fileSummary(int i) {
  const AgxFile& a = agx_[static_cast<std::size_t>(i - 1)];
  static constexpr const char* kAppTotal[] = {"", "Total applicator inhalation exposure for",
                                              "Total applicator dermal exposure for",
                                              "Total applicator oral exposure for"};
  static constexpr const char* kAppAvg[] = {"", "Average daily applicator inhalation exposure for",
                                            "Average daily applicator dermal exposure for",
                                            "Average daily applicator oral exposure for"};
  w_.endl();
  w_.line("Summary for AGX file #" + std::to_string(i) + ":  " + a.name);
  w_.endl();
  for (int r = 1; r <= 3; ++r) {
    const float T = file_.post[r];
    summaryBlock(kPostTotal[r], kPostAvg[r], kPostKg[r], kPostWKg[r], T, T * a.potency[r]);
    if (T != 0.0f) {
      // The weighting is done here, file by file, as potencies belong to the file. Totals of 2 at
      // potency 1 and 4 at potency 0.5 give a run total of 6 and a weighted total of 4, which the
      // 6 alone could not yield.
      run_.post[r] += T;
      runWeighted_.post[r] += T * a.potency[r];
    }
  }
  // Applicator sums reach the run's totals only from files that have this flag set.
  if (a.adultApplicator != 0) {
    for (int r = 1; r <= 3; ++r) {
      const float T = file_.applicator[r];
      summaryBlock(kAppTotal[r], kAppAvg[r], kKg, kWKg, T, T * a.potency[r]);
      if (T != 0.0f) {
        run_.applicator[r] += T;
        runWeighted_.applicator[r] += T * a.potency[r];
      }
    }
  }
  w_.line(std::string(68, '_'));
  w_.endl();
  w_.endl();
}

// After the last AGX file of a run with at least two.
void Replay::allFilesSummary() {
  static constexpr const char* kAppTotal[] = {"", "Total application inhalation exposure for",
                                              "Total application dermal exposure for",
                                              "Total application oral exposure for"};
  static constexpr const char* kAppAvg[] = {"", "Average daily application inhalation exposure for",
                                            "Average daily application dermal exposure for",
                                            "Average daily application oral exposure for"};
  w_.endl();
  w_.line("Summary Exposure for all AGX files:");
  w_.endl();
  // The divisor is still days_, not days times files, so the average is the combined daily
  // exposure from all files.
  for (int r = 1; r <= 3; ++r)
    summaryBlock(kPostTotal[r], kPostAvg[r], kPostKg[r], kPostWKg[r], run_.post[r], runWeighted_.post[r]);
  if (f().AdultApplicator != 0)
    for (int r = 1; r <= 3; ++r)
      summaryBlock(kAppTotal[r], kAppAvg[r], kKg, kWKg, run_.applicator[r], runWeighted_.applicator[r]);
}

}  // namespace tolv10::individual_report
