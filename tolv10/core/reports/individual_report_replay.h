#pragma once
// The individual exposure report's replay of the trace, shared by its sections (internal
// to the report):
//   individual_report.cpp              the entry points and the order of the sections
//   individual_report_identity.cpp     identity and run settings
//   individual_report_dietary.cpp      dietary and water days
//   individual_report_residential.cpp  the AGX files, the usage decisions, the schedules and
//                                      the exposure calculations by file, day and route
//   individual_report_summaries.cpp    day totals, file summaries, the all-files summary
// The trace is read through its format module (tolv10/core/trace); any disagreement
// throws trace::Mismatch, which the entry point turns into the file match stop.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "tolv10/core/reports/individual_report.h"
#include "tolv10/core/trace/individual_trace.h"

namespace tolv10::individual_report {

// The picture of the report's exposure figures.
inline constexpr std::string_view kF7 = "####.#######";

class Replay {
 public:
  Replay(std::string_view trace, IndividualReportInputs& in, IndividualReportResult& r) : t_(trace), in_(in), r_(r) {}

  void run();
  std::string text() const { return w_.contents(); }

 private:
  IndividualTraceFields& f() { return r_.fields; }
  std::string mgText(float v) const;
  std::string kgText(float v) const;

  // Identity and run settings.
  void identity();
  void analysisLines(int type, int first, int window, int weeks);
  void firstWeekLine(int firstWeek, int weeks);

  // Dietary and water days.
  void dietaryAndWater();
  std::string foodCode(int food) const;
  int foodForm(int food) const;
  void dayTotals(const char* unadjusted, const char* adjusted, const char* plain, int d, int D, float sum, bool water);
  void periodTotals(const char* totalFor, const char* avgPlain, const char* avgUnadjusted, const char* avgAdjusted,
                    int D, float total, bool water);

  // The residential replay.
  struct AgxFile {
    std::string name;
    float potency[4] = {};
    int routeCode[4] = {};
    int routes = 0;
    int adultApplicator = 0;
  };
  // Sums by route 1..3: post-application and applicator exposure.
  struct Sums {
    float post[4] = {}, applicator[4] = {};
  };
  // Where a route's replay ends: the file not used, the route end, or no route end (the
  // contact date lies beyond the residue period).
  enum class Outcome { NotUsed, RouteEnd, NoRouteEnd };

  void residentialFileList();
  void residentialCalculations();
  bool route(int i, int d, int r);
  Outcome usageReplay(int i, int d);
  int codeOrDraw();
  int drawCode();
  Outcome sameSchedule(int state, bool show, int d);
  Outcome applicationTypeDraw(int d);
  Outcome scheduleReplay(bool professional, int d);
  std::vector<int>::reference currentDay(int k);
  void activeUse(int k, int days, bool professional);
  void activeApplication(int code, int k, int d, bool professional, bool heading, const char* exposureText);
  Outcome selfReplay(int d);
  Outcome professionalReplay(int d);
  void previousYear(int d, bool professional);
  std::optional<float> computec(int k, int days);
  float contactCalcs();
  float exposcalcs(bool residueMode);
  void accounting(float E);
  void applicatorBlock();

  // Day totals and summaries.
  void routeEnd(int i, int d);
  void summaryBlock(const char* totalText, const char* avgText, const char* perKgText, const char* weightedKgText,
                    float T, float weighted);
  void fileSummary(int i);
  void allFilesSummary();

  std::vector<AgxFile> agx_;
  Sums day_, file_, run_, runWeighted_;
  bool noScenario_ = false;  // a kept schedule without residue scenario ended the trace
  bool firstRoute_ = false, periodEnded_ = false;
  int routeCount_ = 0;
  int lastCode_ = 0;
  int days_ = 0;
  // The schedule state: it holds across routes, days and linked files until the next
  // schedule replay makes it anew.
  int n_ = 0, previousMode_ = 1, previousCount_ = 0;
  std::vector<int> currentDays_ = std::vector<int>(2, 0);
  int contactIndex_ = 0, contactType_ = 0, residueIndex_ = 0, residueType_ = 0;

  trace::TraceReader t_;
  IndividualReportInputs& in_;
  IndividualReportResult& r_;
  plat::PrintWriter w_;
  int periodFirstDay_ = 0;
};

}  // namespace tolv10::individual_report
