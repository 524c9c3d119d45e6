/*
 * Carries the settings of a run between a filled struct and the text of the pass file, in both
 * directions. The writer emits items in a fixed order in which earlier ones (batch count, Monte
 * Carlo flag, save flags, list counts) decide which later ones exist, and the reader walks the
 * same order making the same decisions. A change to one side therefore needs the matching change
 * on the other, or each later item is read into the wrong field. The reader goes through Items,
 * which records a failure and lets reading continue; checkpoints test it before a count or index
 * is relied on.
 */
#include "peakrun40/core/acute_pass_file.h"

#include "platform/core/text.h"
#include "platform/core/textio.h"

#include <climits>

namespace peakrun40 {
namespace {

// First line of the full and the short form alike; ReadAcutePassFile refuses a file whose first
// item differs from it.
constexpr const char* kMarker = "ACUTE PASS FILE";

// Must emit items in the order readLines takes them: index and type, then nine items for type 6 or
// three for any other type.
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


// Items of a pass file as the engine reads them: the first missing or malformed item
// makes every later read fail (the reader's error sticks).
class Items {
 public:
  explicit Items(plat::ItemReader& in) : in_(in) {}
  int16_t i16() {
    // Read into an int and range-checked before narrowing, so that 40000 fails instead of wrapping
    // to -25536.
    int v = 0;
    if (!in_.readInt(v) || v < -32768 || v > 32767) return fail();
    return static_cast<int16_t>(v);
  }
  int32_t i32() {
    long long v = 0;
    if (!in_.readLong(v) || v < INT32_MIN || v > INT32_MAX) return fail();
    return static_cast<int32_t>(v);
  }
  float f32() {
    float v = 0;
    // fail() returns 0, which converts to the result type, so a failed read yields zero and
    // callers must ask ok() before trusting it.
    return in_.readSingle(v) ? v : fail();
  }
  double f64() {
    double v = 0;
    return in_.readDouble(v) ? v : fail();
  }
  std::string text() {
    std::string v;
    if (!in_.readText(v)) fail();
    return v;
  }
  std::string line() {
    std::string v;
    if (!in_.readLine(v)) fail();
    return v;
  }
  // A value out of its range: the file is as bad as a malformed item.
  int16_t fail() {
    // Never set back to true, so one checkpoint after a group of reads covers all of them.
    ok_ = false;
    return 0;
  }
  // Joins the two sources of failure: values refused here and items the reader itself could not
  // deliver.
  bool ok() const { return ok_ && !in_.failed(); }

 private:
  plat::ItemReader& in_;
  bool ok_ = true;
};

// Returns false so that a caller can record the problem and leave in one statement.
bool invalid(PassFileProblem& problem, int entry) {
  problem.kind = PassFileProblem::Kind::Invalid;
  problem.entry = entry;
  return false;
}

// The distribution lines of a list with its highest index; false with the problem.
bool readLines(Items& r, int count, int16_t highest, std::vector<PassDistributionLine>& lines,
               PassFileProblem& problem, int entry) {
  lines.clear();
  for (int e = 0; e < count; ++e) {
    PassDistributionLine d;
    d.index = r.i16();
    d.type = r.i16();
    // Tested before the range check: a failed read gives index 0, which would otherwise be
    // reported as IndexOutsideList instead of Invalid.
    if (!r.ok()) return invalid(problem, entry);
    // With a highest index of 3, a line for index 4 stops the reading and both numbers go into the
    // problem.
    if (d.index < 1 || d.index > highest) {
      problem.kind = PassFileProblem::Kind::IndexOutsideList;
      problem.entry = entry;
      problem.index = d.index;
      problem.highest = highest;
      return false;
    }
    if (d.type == 6) {
      d.zeroCount = r.i32();
      d.lodCount = r.i32();
      d.lodResidue = r.f32();
      d.valueCount = r.i32();
      d.valueLodCount = r.i32();
      d.totalCount = r.i32();
      d.startRecord = r.i32();
      d.firstValue = r.f32();
      d.firstValueRecord = r.i32();
    } else {
      for (float& v : d.param) v = r.f32();
    }
    if (!r.ok()) return invalid(problem, entry);
    // Added only once complete, so after a failure the list holds just the lines before the bad
    // one.
    lines.push_back(d);
  }
  return true;
}

// Records, minimum contribution, CEC file; basis; low and high bound; spreadsheet and
// suppress values: the CEC items of both forms.
void readCec(Items& r, int32_t& records, double& minPercent, std::string& path, int16_t& basis, float& low,
             float& high, int16_t& excel, int16_t& suppress) {
  // One statement per item keeps the reads in file order.
  records = r.i32();
  minPercent = r.f64();
  path = r.text();
  basis = r.i16();
  low = r.f32();
  high = r.f32();
  excel = r.i16();
  suppress = r.i16();
}

}  // namespace

// Both outputs are reset first, so nothing from an earlier reading survives in them. The range
// failures noted along the way surface at the next ok() test.
bool ReadAcutePassFile(plat::ItemReader& in, const PassFileShape& shape, AcutePassFile& p, PassFileProblem& problem) {
  problem = PassFileProblem();
  p = AcutePassFile();
  Items r(in);
  if (r.text() != kMarker) return invalid(problem, 0);
  p.dataFileSelector = r.i16();
  p.batchCount = r.i16();
  if (p.batchCount < 0) r.fail();
  p.inputPath = r.text();
  p.workingFolder = r.text();
  p.divideByBodyWeight = r.i16();
  p.secondAdjustment = r.i16();
  p.monteCarlo = r.i16();
  p.eatingOccasion = r.i16();
  if (p.monteCarlo != 0) {
    p.iterations = r.i16();
    p.seed = r.i16();
    if (p.iterations < 1 || p.iterations > 5000 || p.seed < 0 || p.seed > 32000) r.fail();
  }
  p.rfdAcute = r.f32();
  p.noelAcute = r.f32();
  p.usePad = r.i16();
  if (!r.ok()) return invalid(problem, 0);
  // The PAD count is not in the file but follows from the shape: with 5 standard populations and
  // the first PAD at 3, three values are read (3, 4 and 5).
  if (p.usePad != 0)
    for (int i = shape.firstPadPopulation < 1 ? 1 : shape.firstPadPopulation; i <= shape.standardPopulations; ++i)
      p.pads.push_back(r.f32());
  p.dwlocMode = r.i16();
  if (p.dwlocMode != 0 && p.dwlocMode != 1) r.fail();
  const bool batch = p.batchCount != 0;
  p.savePlot = r.i16();
  // Only the value 1 brings a path, and never in a batch, where each entry carries its own report
  // path.
  if (p.savePlot == 1 && !batch) p.plotPath = r.text();
  p.saveReport = r.i16();
  if (p.saveReport == 1 && !batch) p.reportPath = r.text();
  // The comment: a whole line, between double quotes as the launch writes it.
  p.comment = r.line();
  // The length test keeps a lone double quote from counting as both ends. Only the outer pair is
  // removed, so quotes inside the comment stay.
  if (p.comment.size() >= 2 && p.comment.front() == '"' && p.comment.back() == '"')
    p.comment = p.comment.substr(1, p.comment.size() - 2);
  for (int i = 0; i < shape.standardPopulations; ++i) p.standardChecked.push_back(r.i16());
  const int16_t customs = r.i16();
  // Checked before the count drives the loop below.
  if (customs < 0 || customs > 6) r.fail();
  if (!r.ok()) return invalid(problem, 0);
  for (int c = 0; c < customs; ++c) {
    PassCustomPopulation custom;
    custom.name = r.line();
    // Gives 28 codes in all, five for each category but the fifth, which has three; codes[5][3]
    // and codes[5][4] stay 0.
    for (int category = 1; category <= 6; ++category)
      for (int k = 0; k < (category == 5 ? 3 : 5); ++k) custom.codes[category][k] = r.i16();
    custom.pad = r.f32();
    p.customs.push_back(custom);
  }
  if (!r.ok()) return invalid(problem, 0);

  if (!batch) {
    // Distribution list, then the CEC section.
    const int16_t count = r.i16();
    if (count < 0) r.fail();
    if (count > 0) {
      // Present only when the list has lines; otherwise highestIndex keeps its 0.
      p.highestIndex = r.i16();
      if (p.highestIndex < 1 || p.highestIndex > 500) r.fail();
    }
    if (!r.ok()) return invalid(problem, 0);
    if (!readLines(r, count, p.highestIndex, p.lines, problem, 0)) return false;
    p.cecOn = r.i16();
    if (p.cecOn != 0) {
      readCec(r, p.cecRecords, p.cecMinPercent, p.cecPath, p.cecBasis, p.cecLow, p.cecHigh, p.cecExcel,
              p.cecSuppress);
      // The cumulative flag ends the file; an older file leaves it out.
      int cumulative = 0;
      // Read directly from the reader, because the end of the file here is no failure;
      // cecCumulative then stays 0.
      if (r.ok() && !in.atEof() && in.readInt(cumulative)) p.cecCumulative = static_cast<int16_t>(cumulative);
      if (in.failed()) r.fail();
    }
    return r.ok() || invalid(problem, 0);
  }

  // Counted from 1, since entry 0 in a problem means the part before the entries.
  for (int i = 1; i <= p.batchCount; ++i) {
    PassBatchEntry e;
    e.residuePath = r.text();
    e.reportPath = r.text();
    (void)r.i16();  // the entry's number
    const int16_t count = r.i16();
    if (count < 0) r.fail();
    // Only a Monte Carlo run writes this item. Without it highestIndex stays 0, so a count other
    // than 0 is then refused below.
    if (p.monteCarlo != 0) e.highestIndex = r.i16();
    if (count != 0) {
      if (e.highestIndex < 1 || e.highestIndex > 500) r.fail();
      e.valueFile = r.text();
    }
    if (!r.ok()) return invalid(problem, i);
    if (!readLines(r, count, e.highestIndex, e.lines, problem, i)) return false;
    // The last line must reach the declared top: a highest index of 5 with a last line for index 4
    // gives ListEndsEarly. The entry at fault is not added to entries.
    if (count != 0 && e.lines.back().index != e.highestIndex) {
      problem.kind = PassFileProblem::Kind::ListEndsEarly;
      problem.entry = i;
      problem.lastIndex = e.lines.back().index;
      problem.highest = e.highestIndex;
      problem.residueFile = e.residuePath;
      return false;
    }
    p.entries.push_back(e);
  }
  return true;
}

// Expects the marker to have been consumed already. On false, out may be partly filled.
bool ReadRedoPassFile(plat::ItemReader& in, RedoPassFile& out) {
  Items r(in);
  readCec(r, out.records, out.minPercent, out.cecPath, out.basis, out.low, out.high, out.excel, out.suppress);
  return r.ok();
}

// Tests the paths even when the current flags would leave them out of the file. The comment and
// the custom names are not tested here.
std::string PassTextProblem(const AcutePassFile& p) {
  for (const std::string* s : {&p.inputPath, &p.workingFolder, &p.plotPath, &p.reportPath, &p.cecPath})
    if (!plat::canTravelQuoted(*s)) return *s;
  for (const PassBatchEntry& e : p.entries)
    for (const std::string* s : {&e.residuePath, &e.reportPath, &e.valueFile})
      if (!plat::canTravelQuoted(*s)) return *s;
  return "";
}

// Needs batchCount to equal the number of entries, since the reader loops by the count while the
// entries are written from the vector.
std::string AcutePassFileText(const AcutePassFile& p) {
  plat::PrintWriter w;
  const bool batch = p.batchCount != 0;
  w.line(kMarker);
  w.num(p.dataFileSelector).endl();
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
  if (p.savePlot == 1 && !batch) w.quoted(p.plotPath).endl();
  w.num(p.saveReport).endl();
  if (p.saveReport == 1 && !batch) w.quoted(p.reportPath).endl();
  w.text("\"" + p.comment + "\"").endl();
  // No count precedes these flags; the reader takes it from the shape, so the vector must have one
  // flag for each standard population.
  for (int16_t v : p.standardChecked) w.num(v);
  w.endl();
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
    // Without Monte Carlo the count is written as 0 even if lines holds something.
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
      // Any cecOn other than 0 is written as 1.
      w.num(1).num(static_cast<long long>(p.cecRecords)).num(p.cecMinPercent).quoted(p.cecPath).endl();
      w.num(p.cecBasis).endl();
      w.num(p.cecLow).zone().num(p.cecHigh).endl();
      w.num(p.cecExcel).zone().num(p.cecSuppress).zone().num(p.cecCumulative).endl();
    }
    return w.contents();
  }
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
    // An empty list has no value file line, and the reader expects none after a count of 0.
    if (e.lines.empty()) continue;
    w.quoted(e.valueFile).endl();
    for (const PassDistributionLine& d : e.lines) distributionLine(w, d);
  }
  return w.contents();
}

// Follows the order of readCec and has no cumulative flag.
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
