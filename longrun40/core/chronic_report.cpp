/*
 * Computes the chronic exposure, lays the result out as a fixed-column text report and saves it.
 * WriteChronicReport drives the run: the exposure computation fills the shared ChronicState,
 * WriteChronicReportText turns that state into lines in a PrintWriter, and the finished text goes
 * to a temporary file and then, if a path was given, to that path. The endpoint code (R, P, N, NR,
 * NP or Q) picks the header lines, the column headings and the figures of each row, so those
 * branches must agree. Each writer adds the lines it prints to a running line count.
 */
#include "longrun40/core/chronic_report.h"

#include "longrun40/core/exposure.h"
#include "longrun40/core/report_text.h"
#include "longrun40/core/support.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace longrun40 {

namespace {

const char* surveyText(int surveyType) {
  switch (surveyType) {
    case 0: return "CSFII 1994-98";
    case 1: return "NHANES 1999-2006 1-day";
    case 2: return "NHANES 2005-2010 2-day";
    default: return "";
  }
}

// Tells only that the code asks for a PAD. Callers also test that the population's PAD is above
// zero, and otherwise use the RfD.
bool usesPad(const std::string& code) { return code == "P" || code == "NP"; }

// An index outside PadValues gives 0, which callers read as "no PAD for this population", so a
// short or empty table falls back to the RfD.
float padOf(const ChronicState& s, int q) {
  return q >= 0 && q < static_cast<int>(s.PadValues.size()) ? s.PadValues[q] : 0.0f;
}

// Divides in double and rounds to float once, at the end.
float quotient(double a, double b) { return static_cast<float>(a / b); }

}  // namespace

// Adds to lineCount rather than setting it. On a count of 0 it prints one extra blank line first,
// so a first page with code NR and no run comment ends at 1 + 5 + 2 + 1 = 9. The population
// argument matters only for codes P and NP, where it selects the PAD to show.
void WriteChronicReportHeader(const ChronicState& s, plat::PrintWriter& out, int pageNumber, int& lineCount,
                              int population) {
  if (lineCount == 0) {
    out.endl();
    lineCount = 1;
  }
  out.endl();
  out.text(s.SetupCompanyName).tab(65).text("Ver. " + s.ProgramVersion + ", " + s.RacFFVersion).endl();
  out.text("DREV-VEZE Chronic analysis for " + plat::upperText(s.ChemicalName)).tab(60).text(surveyText(s.ConsumptionDatabase)).endl();
  out.text("Residue file name: " + s.ResidueFileName)
      .tab(50)
      .text(s.UseSecondAdjustment != 0 ? "    Adjustment factor #2 used." : "Adjustment factor #2 NOT used.")
      .endl();
  out.text("Analysis Date " + plat::dateText() + "/" + plat::timeText()).tab(39).text("Residue file dated: " + s.SaveStamp).endl();
  // Covers the blank line and the four identification lines above; the optional lines below count
  // themselves.
  lineCount += 5;
  const std::string& code = s.EndpointCode;
  if (code == "R" || code == "P" || code == "NR" || code == "NP") {
    float pad = padOf(s, population);
    if (usesPad(code) && pad > 0)
      out.text("Pop Adj dose (PAD, Chronic) =" + plat::strForm(pad) + " mg/kg bw/day").endl();
    else
      out.text("Reference dose (RfD, Chronic) =" + plat::strForm(s.EndpointRfd) + " mg/kg bw/day").endl();
    ++lineCount;
  }
  if (code == "N" || code == "NR" || code == "NP") {
    out.text("NOEL (Chronic) =" + plat::strForm(s.EndpointNoel) + " mg/kg bw/day").endl();
    ++lineCount;
  }
  if (code == "Q") {
    out.text("Q* =").num(s.EndpointQStar).endl();
    ++lineCount;
  }
  // The run comment is printed on page 1 only, and not at all when empty.
  if (pageNumber == 1 && !s.RunComment.empty()) {
    out.text("COMMENT 1: " + s.RunComment).endl();
    ++lineCount;
  }
  out.line(std::string(79, '='));
  ++lineCount;
}

// Prints two heading lines and a dashed rule. The dashes mark out the columns that the tab stops
// in WriteChronicReportText fill, so a change to one needs the other.
void WritePopulationColumnHeader(plat::PrintWriter& out, const std::string& code, float qStar, int& lineCount) {
  const char* pop = "          Population                         mg/kg";
  const char* sub = "           Subgroup                       body wt/day";
  if (code == "R" || code == "P") {
    out.text(pop).line("             Percent of   ");
    out.text(sub).line(code == "R" ? "             Rfd       " : "             PAD       ");
    out.line("--------------------------------------   -------------       ----------------");
  } else if (code == "N") {
    out.text(pop).line("       Percent   Margin of");
    out.text(sub).line("    of NOEL   Exposure ");
    out.line("--------------------------------------   -------------  ---------  ----------");
  } else if (code == "NR" || code == "NP") {
    out.text(pop).line("       Margin of   Percent ");
    out.text(sub).line(code == "NR" ? "    Exposure    of RfD " : "    Exposure    of PAD ");
    out.line("--------------------------------------   -------------  ----------  ----------");
  } else if (code == "Q") {
    out.text(pop).line("         Lifetime risk");
    out.text(sub).text("       (Q*=" + plat::strForm(qStar) + ")").endl();
    out.line("--------------------------------------   -------------     --------------");
  }
  lineCount += 3;
}

// Sets padShown when the label carries a starred PAD and never clears it, so the caller starts it
// at false and can test after the last row whether the footnote is needed.
std::string PopulationRowLabel(const ChronicState& s, int q, bool& padShown) {
  float pad = padOf(s, q);
  if (usesPad(s.EndpointCode) && pad > 0) {
    padShown = true;
    return s.SubpopulationLabels[q] + " (" + plat::bareForm(pad) + "*)";
  }
  return s.SubpopulationLabels[q];
}

// Needs the exposures already computed into the state. Its line count continues from whatever
// ReportLineCount holds on entry.
void WriteChronicReportText(ChronicState& s, plat::PrintWriter& out) {
  // Population 0 supplies the header's PAD, while the table rows below start at 1.
  WriteChronicReportHeader(s, out, 1, s.ReportLineCount, 0);
  out.line(std::string(20, ' ') + "Total exposure by population subgroup");
  out.line(std::string(79, '-'));
  out.endl();
  out.line(std::string(52, ' ') + "Total Exposure");
  out.line(std::string(41, ' ') + std::string(35, '-'));
  s.ReportLineCount += 5;
  WritePopulationColumnHeader(out, s.EndpointCode, s.EndpointQStar, s.ReportLineCount);

  const std::string& code = s.EndpointCode;
  bool padShown = false;
  for (int q = 1; q <= s.SubpopulationCount; ++q) {
    const std::string label = PopulationRowLabel(s, q, padShown);
    // Labels and PADs are read by row number q, but the exposure is looked up through
    // DisplayOrder.
    const float E = s.SubpopulationExposure[s.DisplayOrder[q]];
    const float pad = padOf(s, q);
    // The row's own PAD is the divisor when there is one, otherwise the RfD shared by all rows.
    // With E = 0.0005 and a dose of 0.002 the percentage is 25.
    const float dose = usesPad(code) && pad > 0 ? pad : s.EndpointRfd;
    out.text(label).tab(43);
    if (code == "R" || code == "P") {
      if (E == 0) {
        out.text("  no exposure");
      } else {
        float pct = quotient(static_cast<double>(E) * 100, dose);
        out.text(Pictured(E, "###.######")).tab(64).text(Pictured(pct, "###,###.#") + "%");
      }
    } else if (code == "N") {
      float pctNoel = quotient(static_cast<double>(E) * 100, s.EndpointNoel);
      // Zero exposure would divide by zero, so the margin is set to 0, which the next test takes
      // as the sign of no exposure. With a NOEL of 5 and E = 0.002 the margin is 2500 and the
      // percent of NOEL 0.04.
      float moe = E != 0 ? quotient(s.EndpointNoel, E) : 0.0f;
      if (moe == 0) {
        out.text("  No Exposure");
      } else {
        out.text(Pictured(E, "###.######")).tab(57).text(Pictured(pctNoel, "#,###.##")).text("%");
        // From one million upwards a fixed text replaces the figure.
        if (moe < 1000000.0f)
          out.tab(69).text(Pictured(moe, "#,###,###"));
        else
          out.tab(67).text(">1,000,000)");
      }
    } else if (code == "NR" || code == "NP") {
      float pct = quotient(static_cast<double>(E) * 100, dose);
      float moe = E != 0 ? quotient(s.EndpointNoel, E) : 0.0f;
      if (moe == 0) {
        out.text("  no exposure");
      } else {
        out.text(Pictured(E, "###.######"));
        if (moe < 1000000.0f)
          out.tab(57).text(Pictured(moe, "#,###,###"));
        else
          out.tab(55).text(">1,000,000");
        out.tab(68).text(Pictured(pct, "###,###.#") + "%");
      }
    } else if (code == "Q") {
      if (E == 0) {
        out.text("  No Exposure");
      } else {
        // Risk is Q* times exposure: 0.05 times 0.002 gives 0.0001.
        float risk = static_cast<float>(static_cast<double>(s.EndpointQStar) * E);
        out.text(Pictured(E, "###.######")).tab(60).text(ScientificUnder(risk, "###.######"));
      }
    }
    out.endl();
    ++s.ReportLineCount;
  }

  out.endl();
  if (padShown) {
    out.line(" *PAD in mg/kg-bw-day");
    ++s.ReportLineCount;
  }
  out.line(std::string(79, '-'));
  // Counts the blank line and the closing rule; the PAD footnote between them has counted itself.
  s.ReportLineCount += 2;

  if (!s.MeanSkips.empty()) {
    out.line(" Not included in the exposure (no usable mean consumption record):");
    for (const MeanSkip& skip : s.MeanSkips) out.line("   " + DescribeMeanSkip(s, skip));
    // One heading line plus one line per skipped mean.
    s.ReportLineCount += 1 + static_cast<int>(s.MeanSkips.size());
  }
}

// A computation error returns Stopped before anything is written. Offer means that only the
// temporary file was saved because no path was given.
ChronicReportOutcome WriteChronicReport(ChronicState& s, plat::Ui& ui, const std::string& ReportPath) {
  int ErrorFlag = 0;
  ComputeChronicExposure(s, ui, ErrorFlag);
  if (ErrorFlag != 0) return ChronicReportOutcome::Stopped;

  plat::PrintWriter out;
  WriteChronicReportText(s, out);
  // The temporary copy is written first, whatever the path, so it still holds the new report when
  // the save to ReportPath fails and InvalidPath is returned.
  const std::string temp = ProgramFile(s, kChronicTempFile);
  if (!out.saveTo(temp)) {
    ui.msg(plat::withWriteFailure("The report file " + temp + " could not be written."), "DREV-VEZE Chronic",
           plat::Buttons::OK, plat::Icon::Exclamation);
    return ChronicReportOutcome::Stopped;
  }
  if (ReportPath.empty()) return ChronicReportOutcome::Offer;

  if (!out.saveTo(plat::resolveForCreate(ReportPath))) {
    ui.msg(plat::withWriteFailure("Report file name (or path\\filename) " + ReportPath +
                                  " is invalid. Specifiy a valid filename or path\\filename."),
           "DREV-VEZE Chronic", plat::Buttons::OK, plat::Icon::Information);
    return ChronicReportOutcome::InvalidPath;
  }
  ui.msg("Chronic analysis completed. Press 'Show Last Chronic Rpt' to view report. \r\n"
         "Chronic analysis report also saved as file " + ReportPath,
         "Chronic Analysis", plat::Buttons::OK, plat::Icon::Information);
  return ChronicReportOutcome::Saved;
}

}  // namespace longrun40
