#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/numforms.h"
#include "tolv10/core/reports/individual_report_replay.h"

namespace tolv10::individual_report {

// The residential section's list of AGX files (the TREAT blocks) and its heading.
void Replay::residentialFileList() {
  f().g_NAGXFiles = t_.read<trace::AgxFileCount>().Files;
  w_.endl();
  w_.endl();
  w_.line("Contributions to Residential Exposure");
  w_.text("Number of AGX files =").num(f().g_NAGXFiles).endl();
  w_.endl();
  w_.line("AGX files used in this analysis: ");
  w_.endl();
  static constexpr const char* kRouteTexts[] = {"", "Inhalation  Potency Factor = ", "Dermal      Potency Factor = ",
                                                "Oral        Potency Factor = "};
  for (int i = 1; i <= f().g_NAGXFiles; ++i) {
    const auto treat = t_.read<trace::Treat>();
    if (treat.File != i) throw trace::Mismatch{};
    const std::string& name = treat.ListName;
    f().AdultApplicator = treat.Applicator;
    float potency[4] = {};
    int code[4] = {};
    for (int r = 1; r <= 3; ++r) {
      potency[r] = treat.Potency[static_cast<std::size_t>(r - 1)];
      code[r] = treat.RouteRow[static_cast<std::size_t>(r - 1)];
    }
    AgxFile file;
    file.name = name;
    file.adultApplicator = f().AdultApplicator;
    for (int r = 1; r <= 3; ++r) {
      file.potency[r] = potency[r];
      file.routeCode[r] = code[r];
      if (code[r] != 0) ++file.routes;
    }
    agx_.push_back(file);
    w_.line("AGX file #" + std::to_string(i) + ":  " + name);
    w_.line("Chemical Name = " + treat.ChemicalName);
    w_.line("Treatment Type = " + treat.TreatmentName);
    w_.line(f().AdultApplicator == 0 ? "Adult Applicator = No" : "Adult Applicator = Yes");
    w_.line("Exposure Routes and Potency Factors:");
    for (int r = 1; r <= 3; ++r)
      if (code[r] != 0) w_.text(kRouteTexts[r]).num(potency[r]).endl();
    w_.endl();
  }
  w_.endl();
  w_.line(std::string(68, '_'));
  w_.endl();
  w_.line("Residential Exposure Calculations:");
  w_.endl();
  if (f().g_NAGXFiles > 1) {
    w_.line("Note: The residential exposure calculations are shown separately for each AGX file,");
    w_.line("by contact day and exposure route.");
    w_.endl();
  }
}

void Replay::residentialCalculations() {
  const int N = f().g_NAGXFiles;
  const int D = days_;
  run_ = Sums{};
  runWeighted_ = Sums{};
  for (int i = 1; i <= N; ++i) {
    if (t_.read<trace::AgxFrame>().File != i) throw trace::Mismatch{};
    file_ = Sums{};
    const AgxFile& a = agx_[static_cast<std::size_t>(i - 1)];
    w_.line("Results from AGX file #" + std::to_string(i) + ":  " + a.name);
    w_.line(std::string(28, '-') + std::string(a.name.size(), '-'));
    w_.endl();
    bool used = true;
    for (int d = 1; d <= D && used; ++d) {
      day_ = Sums{};
      if (t_.read<trace::DayFrame>().Day != d) throw trace::Mismatch{};
      w_.endl();
      w_.text("Day").num(d).text("of").num(D).text("in this analysis").endl();
      w_.line(std::string(30, '-'));
      firstRoute_ = true;
      periodEnded_ = false;
      routeCount_ = 0;
      for (int r = 1; r <= 3 && used; ++r) used = route(i, d, r);
    }
    // After a not-used outcome the driver may still write the file's remaining day blocks:
    // they are passed over up to the next file's frame line or the end.
    const bool nextFile = !used && t_.skipToLineStarting("AGX=");
    fileSummary(i);
    if (noScenario_ && !nextFile) break;  // the trace ended with the run
  }
  if (N >= 2) allFilesSummary();
}

// One route of AGX file i on day d; false when the file is not used.
bool Replay::route(int i, int d, int r) {
  static constexpr const char* kRouteNames[] = {"", "Inhalation", "Dermal", "Oral"};
  const auto slot = t_.read<trace::RouteSlot>();
  if (slot.RouteRow == 0) return true;
  if (slot.Route != r) throw trace::Mismatch{};
  if (!periodEnded_) {
    w_.endl();
    w_.line(std::string("Exposure calculations for this contact day -- Route = ") + kRouteNames[r]);
    w_.line(std::string(65, '-'));
  }
  ++routeCount_;
  const int contactDay = t_.read<trace::ContactDay>().DayOfYear;
  if (firstRoute_) w_.text("Contact Day (of 365) =").num(contactDay).endl();
  const Outcome o = usageReplay(i, d);
  if (o == Outcome::NotUsed) return false;
  if (o == Outcome::RouteEnd) routeEnd(i, d);
  return true;
}

// The usage decision of the file on this route, then its schedule and applications.
Replay::Outcome Replay::usageReplay(int i, int d) {
  const auto head = t_.read<trace::UsageHead>();
  const std::string& link = head.LinkCode;
  const int state = head.ApplicationMode;
  const bool first = firstRoute_;
  const bool day1 = d == 1;
  auto say = [&](bool when, std::string_view text) {
    if (when) w_.line(text);
  };
  const int firstCode = t_.code();
  if (firstCode == 2) {
    // A group letter: the link code classed as the usage decision classes it.
    if (!link.empty() && !plat::isNumeric(link)) {
      const int c = t_.code();
      if (c == 99) {
        if (first) {
          w_.line("This is a mutually exclusive treatment from group " + link + " not used here because");
          w_.line("another treatment in the same group has already been used by this individual.");
        }
        return Outcome::NotUsed;
      }
      if (c != 3) throw trace::Mismatch{};
    }
  } else if (firstCode == 19) {
    say(first && day1 && i >= 2, "No application linkage to previous AGX file");
  } else if (firstCode != 1) {
    throw trace::Mismatch{};
  }
  if (link == "1" || d >= 2) {
    const int c = t_.code();
    if (c == 199) {
      say(first && day1, "Application link type 1; Not used here because previous AGX file/route was not used.");
      return Outcome::NotUsed;
    }
    if (c != 8) throw trace::Mismatch{};
    // No residue scenario serves the kept schedule: the model stops after the code and
    // the run ends there; the file gives no exposure.
    if (t_.atEof()) {
      noScenario_ = true;
      return Outcome::NotUsed;
    }
    const auto kept = t_.read<trace::KeptSchedule>();
    const int schedule = kept.Schedule;
    const int contactScenario = kept.ContactScenario;
    const int residueScenario = kept.ResidueScenario;
    if (!periodEnded_ && day1) {
      w_.text("Application Schedule #").num(schedule);
      if (contactScenario > 1) w_.text("Contact Scenario #").num(contactScenario);
      w_.text("Residue Scenario #").num(residueScenario).endl();
    }
    say(first && day1, "Application link type 1 to previous AGX file/route; same application schedule");
    return sameSchedule(state, first && day1, d);
  }
  // The first day's branch by link code.  A pair (u, c) is a draw and its code; where the
  // writer leaves out the code line before a draw (the row above unused, without code) a
  // value below 1 is that draw.
  const std::string type4 = "This AGX file not used due to linkage type 4 to previous AGX file";
  int c = 0;
  if (link == "2") {
    if (state == 1 || state == 2) {
      if (drawCode() == 299) {
        w_.line("This AGX file/route not used");
        return Outcome::NotUsed;
      }
      if (lastCode_ != 1) throw trace::Mismatch{};
      say(first && day1, "Application link type 2 to previous AGX file/route; same application schedule");
      return sameSchedule(state, first && day1, d);
    }
    const std::string msg = "This AGX file not used due to linkage type 2 to previous AGX file";
    c = codeOrDraw();
    if (c == 399) {
      say(first, msg);
      return Outcome::NotUsed;
    }
    if (c == 1) c = drawCode();
    if (c == 499) {
      say(first, msg);
      return Outcome::NotUsed;
    }
    if (c != 4) throw trace::Mismatch{};
    return applicationTypeDraw(d);
  }
  if (link == "3") {
    const std::string msg = "This AGX file not used due to linkage type 3 to previous AGX file";
    if (state == 1 || state == 2) {
      if (drawCode() == 599) {
        say(first, msg);
        return Outcome::NotUsed;
      }
      c = t_.code();
      if (c == 6 || c == 7) {
        say(first && day1, "Application link type 3 to previous AGX file; same application schedule");
        return scheduleReplay(c == 7, d);
      }
    } else {
      c = codeOrDraw();
      if (c == 699) {
        say(first, msg);
        return Outcome::NotUsed;
      }
      if (c == 8) c = drawCode();
      if (c == 799) {
        say(first, msg);
        return Outcome::NotUsed;
      }
      if (c != 9) throw trace::Mismatch{};
      return applicationTypeDraw(d);
    }
  } else if (link == "4") {
    if (state == 1 || state == 2) {
      c = drawCode();
      if (c == 10) {
        say(first && day1, "Application link type 4 to previous AGX file; different application schedule");
        return applicationTypeDraw(d);
      }
      if (c == 899) {
        w_.line(type4);
        return Outcome::NotUsed;
      }
    } else {
      c = t_.code();
      if (c == 11) {
        c = t_.code();
        if (c == 999) {
          say(first, type4);
          return Outcome::NotUsed;
        }
        if (c != 12) throw trace::Mismatch{};
      } else if (c != 13) {
        throw trace::Mismatch{};
      }
      say(first, "Application link type 4. This AGX file can be used; more conditions to be examined");
      c = drawCode();
      if (c == 1099) {
        say(first, type4);
        return Outcome::NotUsed;
      }
      if (c != 14) throw trace::Mismatch{};
      say(first, "Application link type 4 to previous AGX file. This AGX file/route will be used.");
      return applicationTypeDraw(d);
    }
  }
  // Any other link code (a group letter, empty, another number), and the ends above that
  // none of their codes match: a mutually exclusive code or the regional test.
  c = t_.code();
  if (c == 15) {
    say(first, "This AGX file has a mutually exclusive link code, " + link +
                   ", which has not yet been used by this individual.");
    if (drawCode() == 1199) {
      say(first, "This AGX file not used this time.");
      return Outcome::NotUsed;
    }
    if (lastCode_ != 16) throw trace::Mismatch{};
    say(first, "This AGX file is used as follows:");
  } else if (c == 17) {
    if (drawCode() == 1299) {
      say(first, "Regional test fails; this AGX file not used by this individual");
      return Outcome::NotUsed;
    }
    if (lastCode_ != 18) throw trace::Mismatch{};
    say(first, "Regional test passes. This AGX file is used as follows:");
  } else {
    throw trace::Mismatch{};
  }
  return applicationTypeDraw(d);
}

// A code, or (the code line left out) a draw and its code: which one the trace does not
// say, so the item is taken as a Single first.
int Replay::codeOrDraw() {
  const float v = t_.single();
  if (v < 1.0f) {
    lastCode_ = t_.code();
    return lastCode_;
  }
  if (v != std::floor(v) || v > 32767.0f) throw trace::Mismatch{};
  return static_cast<int>(v);
}

// The same schedule as the file above: the application replay of its kind.
Replay::Outcome Replay::sameSchedule(int state, bool show, int d) {
  if (state == 2) {
    if (show) w_.line("Same professional application schedule as previous AGX file. ");
    return professionalReplay(d);
  }
  if (state == 1) {
    if (show) w_.line("Same self-application schedule as previous AGX file. ");
    return selfReplay(d);
  }
  throw trace::Mismatch{};
}

// The draw of the application type: "PA" professional, anything else self-application.
Replay::Outcome Replay::applicationTypeDraw(int d) {
  return scheduleReplay(t_.read<trace::ModeDraw>().Professional, d);
}

// The application schedule of the route: residue period, schedule numbers, first
// application, follow-on applications and the previous year's applications.
Replay::Outcome Replay::scheduleReplay(bool professional, int d) {
  const bool day1 = d == 1;
  w_.line(professional ? "Professional-Application treatment" : "Self-Application treatment");
  const int P = t_.read<trace::ActivePeriod>().Days;
  w_.text("Maximum Active Residue Period (days) =").num(P).endl();
  const auto drawn = t_.read<trace::ScheduleDraw>();
  const int schedule = drawn.Schedule;
  const int contactSchedule = drawn.ContactScenario;
  const int residueSchedule = drawn.ResidueScenario;
  // The schedule model decides how the previous year's applications are traced, also on
  // later days when this replay ends early (the year over) before the mode line.
  previousMode_ = drawn.Model == 1 ? 1 : 2;
  if (day1) {
    w_.text("Application Schedule # =").num(schedule);
    if (contactSchedule > 1) w_.text("Contact Schedule # =").num(contactSchedule);
    w_.text(professional ? "Resdiue Schedule # =" : "Residue Schedule # =").num(residueSchedule).endl();
  }
  n_ = 0;
  currentDays_.assign(2, 0);
  int c = t_.code();
  if (c == 20) {
    const int week = t_.read<trace::WeekDraw>().Week;
    const auto first = t_.read<trace::FirstDateDraw>();
    const int weekday = first.Weekday;
    const int doy = first.DayOfYear;
    currentDays_[1] = doy;
    if (!professional) w_.endl();
    w_.line("Applications in current year:");
    w_.text("Week of year for initial application =").num(week).endl();
    w_.text("Day of week for initial application =").num(weekday).endl();
    w_.text("Day of year for initial application =").num(doy).endl();
  } else if (c == 21) {
    const int doy = t_.read<trace::CopiedDate>().DayOfYear;
    currentDays_[1] = doy;
    w_.text("Day of year for initial application =")
        .num(doy)
        .text("  (Same application date as previous AGX file for first application only)")
        .endl();
    w_.line("Follow on applications (if any) dates are determined separatedly per link code 3)");
  } else {
    throw trace::Mismatch{};
  }
  c = t_.code();
  if (c == 2299) {
    const int elapsed = t_.read<trace::Expiry>().LastOffset;
    if (day1) {
      w_.line(professional
                  ? "Contact date is beyond the last day of the Maximum Active Residue Period for the last treatment this year. "
                  : "Contact date is beyond the last day of the Maximum Active Residue Period for the last treatment this year.");
      w_.text("(Based on: elapsed days to last application =")
          .num(elapsed)
          .text(" Active residue period (days) =")
          .num(P)
          .text(")")
          .endl();
      w_.line("No further computation necessary for other routes in this AGX file.");
      periodEnded_ = true;
    }
    return Outcome::NoRouteEnd;
  }
  // Code 22 (not looked at) and the count.
  n_ = t_.read<trace::ApplicationCount>().Count;
  if (n_ < 0) throw trace::Mismatch{};
  currentDays_.resize(static_cast<std::size_t>(n_) + 2, 0);
  if (t_.code() == 23) {
    for (int k = 2; k <= n_; ++k) {
      const auto next = t_.read<trace::FollowOn>();
      if (next.Application != k) throw trace::Mismatch{};
      const int day = next.DayOfYear;
      currentDays_[static_cast<std::size_t>(k)] = day;
      if (day1) {
        if (k == 2) w_.line("Follow-on application schedule (day of year):");
        w_.text("Application #").num(k).text("  Day").num(day).endl();
      }
      c = t_.code();
      if (c == 2699) break;
      if (c != 26) throw trace::Mismatch{};
    }
  }
  previousMode_ = t_.code();
  if (previousMode_ == 2) {
    for (int k = n_; k >= 1; --k) {
      c = t_.code();
      if (c == 2799) break;
      if (c != 27) throw trace::Mismatch{};
      if (t_.read<trace::CarriedDate>().Application != k) throw trace::Mismatch{};
    }
  } else if (previousMode_ == 1) {
    previousCount_ = t_.read<trace::CarriedCount>().Count;
    // The writer puts the carried date only while some but not all applications carry.
    if (previousCount_ > 0 && previousCount_ < n_) (void)t_.read<trace::CarriedDate>();
  } else {
    throw trace::Mismatch{};
  }
  return professional ? professionalReplay(d) : selfReplay(d);
}

std::vector<int>::reference Replay::currentDay(int k) {
  if (k < 0) throw trace::Mismatch{};
  if (static_cast<std::size_t>(k) >= currentDays_.size()) currentDays_.resize(static_cast<std::size_t>(k) + 1, 0);
  return currentDays_[static_cast<std::size_t>(k)];
}

// The lines before the COMPUTEC block of an active application: k, its day, the days between.
void Replay::activeUse(int k, int days, bool professional) {
  w_.text("For application #")
      .num(k)
      .text("on day")
      .num(currentDay(k))
      .text("there were")
      .num(days)
      .text(professional ? "days between application and contact." : "days between application and this contact day.")
      .endl();
  w_.line("This is considered an 'active use' event.");
  w_.line("Post-App Exposure for this contact day calculated as follows:");
}

// The active use whose code was read (days between first), the COMPUTEC block, the
// exposure and its accounting.
void Replay::activeApplication(int code, int k, int d, bool professional, bool heading, const char* exposureText) {
  const int days = t_.readAfter<trace::ActiveUse>(code).ElapsedDays;
  if (heading) activeUse(k, days, professional);
  std::optional<float> E = computec(k, days);
  if (!E) E = t_.read<trace::Exposure>().Value;
  w_.text(exposureText).num(d).text("=").num(*E).endl();
  accounting(*E);
}

Replay::Outcome Replay::selfReplay(int d) {
  const bool day1 = d == 1;
  (void)t_.read<trace::ContactSet>();
  int c = t_.code();
  if (c == 100) {
    if (day1 && !periodEnded_) w_.line("No application made for this individual in this route");
    return Outcome::RouteEnd;
  }
  if (c != 101) throw trace::Mismatch{};
  // The writer's count of applications holds for its row; a file on the same schedule may
  // have another: the loop runs while its codes follow.
  for (int k = 1; t_.nextIs({102, 103}); ++k) {
    n_ = std::max(n_, k);
    const auto application = t_.read<trace::ApplicationDay>();
    c = application.Code;
    const int day = application.DayOfYear;
    if (c == 102) break;
    if (c != 103) throw trace::Mismatch{};
    currentDay(k) = day;
    c = t_.code();
    if (c == 105) continue;
    if (c != 104) throw trace::Mismatch{};
    activeApplication(c, k, d, false, true, "Post-App Exposure for this application on day");
    c = t_.code();
    if (c == 111) continue;
    if (c != 110) throw trace::Mismatch{};
    c = t_.code();
    if (c == 3101) continue;
    if (c != 3102) throw trace::Mismatch{};
    applicatorBlock();
  }
  w_.endl();
  w_.line("Exposure from applications made in previous calendar year");
  previousYear(d, false);
  return Outcome::RouteEnd;
}

Replay::Outcome Replay::professionalReplay(int d) {
  const bool day1 = d == 1;
  (void)t_.read<trace::ContactSet>();
  int c = t_.code();
  if (c == 100) {
    if (day1) w_.line("No application made for this individual");
    return Outcome::RouteEnd;
  }
  if (c != 101) throw trace::Mismatch{};
  if (day1) {
    w_.endl();
    w_.line("Exposure from applications in current year:");
  }
  for (int k = 1; t_.nextIs({102, 103}); ++k) {
    n_ = std::max(n_, k);
    const auto application = t_.read<trace::ApplicationDay>();
    c = application.Code;
    const int day = application.DayOfYear;
    if (day1) w_.text("App #").num(k).text("App day").num(day).endl();
    if (c == 102) {
      w_.line("Applications after end of contact period do not need to be checked.");
      break;
    }
    if (c != 103) throw trace::Mismatch{};
    currentDay(k) = day;
    c = t_.code();
    if (c == 105) continue;
    if (c != 104) throw trace::Mismatch{};
    activeApplication(c, k, d, true, true, "Post-App Exposure for this application on day");
  }
  w_.endl();
  w_.line("Exposure from applications made in previous calendar year");
  previousYear(d, true);
  return Outcome::RouteEnd;
}

// The applications of the previous year still active on the contact day.
void Replay::previousYear(int d, bool professional) {
  const char* exposureText =
      professional ? "Post-App Exposure for this application on day" : "Exposure for this application on day";
  if (previousMode_ == 2) {
    if (!professional) w_.line("Applications in previous calendar year still active (if any):");
    // The writer counts down from its own row's number of applications, which a file on
    // the same schedule (or a replay ended by the year over) does not tell: the loop runs
    // while its codes follow, numbering from the last count read.
    for (int k = std::max(n_, 1); t_.nextIs({126, 2699}); k = std::max(k - 1, 1)) {
      const auto previous = t_.read<trace::SeasonalPrevious>();
      const int c = previous.Code;
      currentDay(k) = previous.DayOfYear;
      const int previousDay = previous.LastActiveDay;
      if (previousDay != 0)
        w_.text("App #").num(k).text(professional ? "   App day in previous year =" : "  App day in previous year =")
            .num(previousDay)
            .endl();
      if (c == 2699) break;
      if (c != 126) throw trace::Mismatch{};
      const int next = t_.code();
      if (next == 130) continue;
      if (next != 131) throw trace::Mismatch{};
      activeApplication(next, k, d, professional, professional, exposureText);
    }
    w_.line(professional ? "No more applications in previous year still active this day."
                         : "No more applications in previous year still active on this contact day.");
    return;
  }
  w_.text(professional ? "Number of applications in previous calendar year still active in current year ="
                       : "Number of applications in previous calendar year still active in current year (if any) =")
      .num(previousCount_)
      .endl();
  for (int k = 1; k <= previousCount_; ++k) {
    const auto previous = t_.read<trace::PreviousApplication>();
    if (previous.Application != k) throw trace::Mismatch{};
    const int day = previous.DayOfYear;
    w_.text("#").num(k).text("  Day of application =").num(day).endl();
    const int c = t_.code();
    if (c == 120) {
      if (!professional) w_.line("No exposure because the Maximum Active Residue Period for this application has expired.");
      continue;
    }
    if (c != 122) throw trace::Mismatch{};
    activeApplication(c, k, d, professional, professional, exposureText);
  }
}

// COMPUTEC: the contact and residue parts of application k's exposure.  When the block
// ends where the writer found no contact, the item read after it is the exposure.
std::optional<float> Replay::computec(int k, int days) {
  t_.keyword(trace::Keyword::Computec);
  int c = t_.code();
  if (c == 201) {
    // The contact period, or code 207 in its place.
    const int week = t_.read<trace::ContactPeriod>().Period;
    if (week == 207) {
      w_.line("Contact on this day is outside the contact weeks defined for this age group. No exposure possible");
      return std::nullopt;
    }
    w_.text("Contact week number = ").num(week).endl();
    c = t_.code();
    if (c == 210) {
      float amount = contactCalcs();
      // The writer ends the block by the amount it used, which timekeeping may change:
      // the block goes on only when a contact code follows, so the item is taken as a
      // Single (a code, or the exposure).
      // The amount shown is the one the exposure used: the time a person spends inside or
      // outside (timekeeping) may have scaled the record's amount, a record worth 0 too.
      // Where it did, the amount the body factor adjusts comes before 220 as the run held it.
      float next = t_.single();
      if (next == 222.0f) {
        amount = t_.readAfter<trace::TimedContactAmount>(222).Amount;
        next = t_.single();
        if (next != 220.0f) throw trace::Mismatch{};
      }
      if (next == 220.0f) {
        const auto body = t_.read<trace::BodyFactor>();
        const float adjusted = body.Adjusted;
        const float factor = body.Factor;
        w_.text("Contact amount before body factor adjustment =").num(amount).endl();
        w_.text("Body factor adjustment for this individual =")
            .num(factor)
            .text("Adjusted contact amount used =")
            .num(adjusted)
            .endl();
        (void)t_.read<trace::ContactAmount>();
      } else if (next == 221.0f) {
        w_.text("Contact amount =").num(t_.read<trace::ContactAmount>().Amount).endl();
      } else {
        w_.line("Contact amount = 0");
        return next;
      }
    } else if (c == 211) {
      // The computation uses the amount that follows (0), not unity.
      w_.text("Contact amount =").num(t_.read<trace::ContactAmount>().Amount).endl();
    } else {
      throw trace::Mismatch{};
    }
  } else if (c == 202) {
    w_.text("Contact amount used for this day (same as from previous appl) =")
        .num(t_.readAfter<trace::KeptContactAmount>(c).Amount)
        .endl();
  } else {
    throw trace::Mismatch{};
  }
  c = t_.code();
  float residue = 0;
  if (c == 203) {
    w_.text("Residue amount for application").num(k).text("computed directly for day of contact:").endl();
    (void)exposcalcs(true);
    return std::nullopt;
  }
  if (c != 204) throw trace::Mismatch{};
  c = t_.code();
  if (c == 206) {
    residue = t_.readAfter<trace::StoredResidue>(c).Residue;
    w_.text("Initial Residue amount for application").num(k).text("previously computed:").num(residue).endl();
  } else if (c == 205) {
    w_.text("Residue amount for application")
        .num(k)
        .text(days != 0 ? "computed at day of application and degraded to day of contact:"
                        : "computed at day of application:")
        .endl();
    residue = exposcalcs(true);
  } else {
    throw trace::Mismatch{};
  }
  if (residue == 0.0f || days == 0) return std::nullopt;
  t_.keyword(trace::Keyword::Degradation);
  c = t_.code();
  if (c == 301 || c == 302) {
    const float factor = t_.readAfter<trace::DegradationFactor>(c).Factor;
    const auto degraded = t_.read<trace::ContactDayResidue>();
    if (degraded.Code != 303) throw trace::Mismatch{};
    const float onContactDay = degraded.Residue;
    w_.text("Degradation factor =").num(factor).text("  Residue amount on day of contact =").num(onContactDay).endl();
  } else if (c == 304) {
    w_.text("No degradation assigned. Residue amount on day of contact =")
        .num(t_.readAfter<trace::ContactDayResidue>(c).Residue)
        .endl();
  } else {
    throw trace::Mismatch{};
  }
  return std::nullopt;
}

// CONTACTCALCS: the contact amount of a library record or of the last route.
float Replay::contactCalcs() {
  t_.keyword(trace::Keyword::ContactCalcs);
  const int c = t_.code();
  if (c == 411) {
    const auto record = t_.readAfter<trace::ContactRecord>(c);
    contactIndex_ = record.Record;
    contactType_ = record.Type;
    const float amount = record.Value;
    w_.text("Contact library index =").num(contactIndex_).text("  Contact distribution type =").num(contactType_).endl();
    return amount;
  }
  if (c != 410) throw trace::Mismatch{};
  w_.line("Same contact amount as in last route");
  return t_.readAfter<trace::ReusedValue>(c).Value;
}

// EXPOSCALCS: the residue of a library record; in residue mode a first code may end it
// (the residue is then 0).
float Replay::exposcalcs(bool residueMode) {
  t_.keyword(trace::Keyword::ExposCalcs);
  if (residueMode) {
    // Any other code: nothing more is read for it.
    const int c = t_.code();
    if (c == 401 || c == 402 || c == 403) return 0;
    if (c == 404) (void)t_.readAfter<trace::ResidueColumn>(c);
  }
  const int c = t_.code();
  float residue = 0;
  if (c == 411) {
    const auto record = t_.readAfter<trace::ResidueRecord>(c);
    residueIndex_ = record.Record;
    residueType_ = record.Type;
    residue = record.Value;
  } else if (c == 410) {
    residue = t_.readAfter<trace::ReusedValue>(c).Value;
  } else {
    throw trace::Mismatch{};
  }
  w_.text("Residue library index =")
      .num(residueIndex_)
      .text("  Residue distribution type =")
      .num(residueType_)
      .text("Initial Residue amount =")
      .num(residue)
      .endl();
  return residue;
}

// After every post-application exposure E: the route sums it goes to.
void Replay::accounting(float E) {
  const int c = t_.code();
  if (c == 801) return;
  if (c != 800) throw trace::Mismatch{};
  // Any other code than 700 or 701 adds nothing.
  const int how = t_.code();
  if (how == 700) {
    const int r = t_.readAfter<trace::WholeRoute>(how).Route;
    if (r >= 1 && r <= 3) {
      day_.post[r] += E;
      file_.post[r] += E;
    }
  } else if (how == 701) {
    const auto shared = t_.readAfter<trace::SharedRoutes>(how);
    const float dermal = shared.Dermal;
    const float mouth = shared.Oral;
    day_.post[2] += E * dermal;
    file_.post[2] += E * dermal;
    day_.post[3] += E * mouth;
    file_.post[3] += E * mouth;
    w_.text("Dermal and HtoM shared exposure: Dermal ratio =").num(dermal).text("  HtoM ratio =").num(mouth).endl();
  }
  (void)t_.read<trace::RunningTotals>();
}

// The self-applicator's own exposure on the day of application.
// Its code (3102) was read.
void Replay::applicatorBlock() {
  w_.endl();
  w_.line("Applicator Exposure Calculations (day of application only) calculated as follows:");
  (void)t_.readAfter<trace::ApplicatorPeriod>(3102);
  (void)contactCalcs();
  const float contact = t_.read<trace::ApplicatorContact>().Amount;
  if (contact == 0.0f) {
    w_.line("Contact amount = 0");
    w_.line("Applicator Exposure = 0");
    return;
  }
  (void)exposcalcs(false);
  const auto applicator = t_.read<trace::ApplicatorResidue>();
  // 1003 is not written; read like 1002 if met.
  if (applicator.Code != 1002 && applicator.Code != 1003) throw trace::Mismatch{};
  const int r = applicator.Route;
  const float R = applicator.Residue;
  w_.text("Contact amount =").num(contact).text("  Residue amount =").num(R).endl();
  const float A = R * contact;
  w_.text("Applicator Exposure =").num(A).endl();
  if (A != 0.0f && r >= 1 && r <= 3) {
    day_.applicator[r] += A;
    file_.applicator[r] += A;
  }
}


// A line (u, c): the draw (not used) and its code.
int Replay::drawCode() {
  lastCode_ = t_.read<trace::Draw>().Code;
  return lastCode_;
}

}  // namespace tolv10::individual_report
