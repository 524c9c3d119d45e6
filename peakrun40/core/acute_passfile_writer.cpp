/*
 * Turns filled settings into the text of the pass file, in the full form or the short one. The
 * text is built in memory and returned; storing it is left to the caller, who can first ask
 * PassTextProblem whether the names and paths can be quoted. Optional items appear only when the
 * flags written before them call for them, so their order is part of the format.
 */
#include "peakrun40/core/acute_passfile_writer.h"

#include "platform/core/textio.h"
#include "platform/core/text.h"

namespace peakrun40 {
namespace {

constexpr const char* kMarker = "ACUTE PASS FILE";

// The type written second tells a reader whether nine RDF items or three parameters follow.
void distributionLine(plat::PrintWriter& w, const PassDistributionLine& d) {
  w.num(d.index).num(d.type);
  if (d.type == 6) {
    w.num(static_cast<long long>(d.zeroCount)).num(static_cast<long long>(d.lodCount)).num(d.lodResidue);
    w.num(static_cast<long long>(d.valueCount)).num(static_cast<long long>(d.valueLodCount));
    w.num(static_cast<long long>(d.totalCount)).num(static_cast<long long>(d.startRecord));
    w.num(d.firstValue).num(static_cast<long long>(d.firstValueRecord));
  } else {
    w.num(d.param[0]).num(d.param[1]).num(d.param[2]);
  }
  w.endl();
}

}  // namespace

// Returns the offending text itself so that a caller can show it; the run's own paths are tested
// before those of the entries.
std::string PassTextProblem(const AcutePassFile& p) {
  for (const std::string* s : {&p.inputPath, &p.workingFolder, &p.plotPath, &p.reportPath, &p.cecPath})
    if (!plat::canTravelQuoted(*s)) return *s;
  for (const PassBatchEntry& e : p.entries)
    for (const std::string* s : {&e.residuePath, &e.reportPath, &e.valueFile})
      if (!plat::canTravelQuoted(*s)) return *s;
  return "";
}

std::string AcutePassFileText(const AcutePassFile& p) {
  plat::PrintWriter w;
  const bool batch = p.batchCount != 0;
  w.line(kMarker);
  w.num(p.dataFileSelector).endl();
  // A count of 0 marks a single residue file, and inputPath then names that file.
  w.num(batch ? p.batchCount : int16_t{0}).zone().quoted(p.inputPath).endl();
  w.quoted(p.workingFolder).endl();
  w.num(p.divideByBodyWeight).num(p.secondAdjustment).num(p.monteCarlo).num(p.eatingOccasion).endl();
  if (p.monteCarlo) w.num(p.iterations).zone().num(p.seed).endl();
  w.num(p.rfdAcute).num(p.noelAcute).zone().num(p.usePad).endl();
  if (p.usePad) {
    for (float v : p.pads) w.num(v);
    w.endl();
  }
  w.num(p.dwlocMode).endl();
  w.num(p.savePlot).endl();
  // A batch leaves this path out even when savePlot is 1.
  if (p.savePlot == 1 && !batch) w.quoted(p.plotPath).endl();
  w.num(p.saveReport).endl();
  if (p.saveReport == 1 && !batch) w.quoted(p.reportPath).endl();
  w.text("\"" + p.comment + "\"").endl();
  for (int16_t v : p.standardChecked) w.num(v);
  w.endl();
  // The count goes first because each population then takes several lines: its name, six lines of
  // codes and its PAD.
  w.num(static_cast<long long>(p.customs.size())).endl();
  for (const PassCustomPopulation& c : p.customs) {
    w.line(c.name);
    for (int category = 1; category <= 6; ++category) {
      const int codes = category == 5 ? 3 : 5;
      for (int k = 0; k < codes; ++k) w.num(c.codes[category][k]);
      w.endl();
    }
    w.num(c.pad).endl();
  }
  if (!batch) {
    // The list belongs to Monte Carlo runs; otherwise a single 0 stands for it.
    if (!p.monteCarlo) {
      w.num(0).endl();
    } else {
      // The number of distribution lines that follow (rows of type 0 are not written).
      w.num(static_cast<long long>(p.lines.size())).endl();
      if (!p.lines.empty()) {
        w.num(p.highestIndex).endl();
        for (const PassDistributionLine& d : p.lines) distributionLine(w, d);
      }
    }
    if (!p.cecOn) {
      w.num(0).endl();
    } else {
      w.num(1).num(static_cast<long long>(p.cecRecords)).num(p.cecMinPercent).quoted(p.cecPath).endl();
      w.num(p.cecBasis).endl();
      w.num(p.cecLow).zone().num(p.cecHigh).endl();
      w.num(p.cecExcel).zone().num(p.cecSuppress).zone().num(p.cecCumulative).endl();
    }
    return w.contents();
  }
  // Entries are numbered from 1; without Monte Carlo the second one gets the numbers 2 and 0 after
  // its two paths.
  for (size_t i = 0; i < p.entries.size(); ++i) {
    const PassBatchEntry& e = p.entries[i];
    const long long entry = static_cast<long long>(i + 1);
    w.quoted(e.residuePath).endl();
    w.quoted(e.reportPath).endl();
    if (!p.monteCarlo) {
      w.num(entry).zone().num(0).endl();
      continue;
    }
    w.num(entry).zone().num(static_cast<long long>(e.lines.size())).zone().num(e.highestIndex).endl();
    // A count of 0 ends the entry, so neither value file nor lines follow.
    if (e.lines.empty()) continue;
    w.quoted(e.valueFile).endl();
    for (const PassDistributionLine& d : e.lines) distributionLine(w, d);
  }
  return w.contents();
}

// Carries just the CEC settings, under the same marker as the full form.
std::string RedoPassFileText(const RedoPassFile& p) {
  plat::PrintWriter w;
  w.line(kMarker);
  w.num(static_cast<long long>(p.records)).num(p.minPercent).quoted(p.cecPath).endl();
  w.num(p.basis).endl();
  w.num(p.low).zone().num(p.high).endl();
  w.num(p.excel).zone().num(p.suppress).endl();
  return w.contents();
}

}  // namespace peakrun40
