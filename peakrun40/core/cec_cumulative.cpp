// CEC step 3b of a cumulative run: every food line of the interval's records split into
// the parts of the run's chemicals, in proportion to their residues in the value row the
// food's residue was drawn from, and the chemical tables of each population added to
// cec3.tmp.  cec3.tmp is rewritten through cec3b.tmp once per cumulative RDF of the
// distribution list and once more for the tables; cumul.tmp holds the chemical residues
// of the value rows of the RDF being read (160-byte records, 40 singles).
#include <algorithm>
#include <climits>
#include <array>
#include <cstring>

#include "common/core/rdf_grammar.h"
#include "peakrun40/core/cec_steps.h"
#include "peakrun40/core/cec_work.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"
#include "platform/core/text.h"

namespace peakrun40::cec {
namespace {

// Slot c - 1 of a row holds chemical c. The same limit caps the number of chemicals, which keeps
// every slot offset inside the record.
constexpr int kSlots = 40;
constexpr size_t kRowLength = 4 * kSlots;

// Inner double quotes become single ones, so they can't end the quoted item early when the file is
// read back.
std::string Quoted(std::string s) {
  for (char& c : s)
    if (c == '"') c = '\'';
  return "\"" + s + "\"";
}

// The chemical split of one run: totals per population and per critical-food entry.
class ChemicalSplit {
 public:
  // Populations count from 1, so the tables have one row more than there are populations. Column 0
  // of a row holds a sum and columns 1 onwards the chemicals. The entry tables start empty and
  // grow when the number of entries is read.
  ChemicalSplit(AcuteEngineRun& run, const CecRunFacts& facts)
      : run_(run),
        facts_(facts),
        chemicals_(std::clamp<int>(facts.chemicalCount(), 0, kSlots)),
        totals_(static_cast<size_t>(run.Pops.Count) + 1, std::vector<float>(chemicals_ + 1, 0.0f)),
        entries_(static_cast<size_t>(run.Pops.Count) + 1) {}

  void run();

 private:
  // When actual is 0 the population has no entry or record lines, only its line of counts.
  struct Head {
    int32_t actual = 0;
    int16_t basis = 0;
    int32_t entries = 0;
  };
  // Entry e (0 = none), chemical k of population p.
  float& entryTotal(int p, int32_t e, int k) { return entries_[p][static_cast<size_t>(e) * (chemicals_ + 1) + k]; }
  // A chemical number without a name gives an empty text instead of reading past the list.
  std::string chemicalName(int k) const {
    return k >= 0 && static_cast<size_t>(k) < facts_.ChemicalNames.size() ? facts_.ChemicalNames[k] : std::string();
  }

  bool buildRowFile(const CecRunFacts::RdfRow& r);
  void splitPass(int r);
  void tablePass();
  Head copyHead(WorkItems& in, TextOut& out);
  // Copies the line of records written and represented; returns the records written.
  int32_t copyCounts(WorkItems& in, TextOut& out);
  // Copies a record line; gives its number of food lines and its NX.
  void copyRecordLine(WorkItems& in, TextOut& out, int16_t& nf, int16_t& nx);
  // Rewrites cec3.tmp through cec3b.tmp: the flag line, then population(p, in, out) for
  // every population.
  template <typename Population>
  void rewriteSortedFile(Population population);

  AcuteEngineRun& run_;
  const CecRunFacts& facts_;
  // Must stay declared above totals_, whose initializer uses it; members are initialized in order
  // of declaration.
  const int chemicals_;
  std::vector<std::vector<float>> totals_;   // [p][0 .. chemicals]
  std::vector<std::vector<float>> entries_;  // [p][e * (chemicals + 1) + k]
  std::string rows_;                         // cumul.tmp of the RDF being split
  // Every pass meets the same food lines again, so the overall contribution is summed in the first
  // pass only.
  bool firstPass_ = true;
};

// cumul.tmp for distribution-list row r of the run's residue file: record i holds the run
// chemicals' residues of value row i of the row's RDF (its statistics are the ones read
// when the run was launched).
bool ChemicalSplit::buildRowFile(const CecRunFacts::RdfRow& r) {
  const AcuteRunState& st = run_.state;
  const std::string& residueFolder = run_.settings().WorkingFolder;
  const std::string folder = residueFolder.empty() ? std::string() : plat::withSeparator(residueFolder);
  const std::string path = rdf::completeRdfName(r.file, folder);
  std::string text;
  const auto resolved = plat::resolveExisting(path, st.ProgramFolder);
  // A missing RDF is not an error here: false makes run() skip its split pass. One that exists but
  // can't be read goes to FailRun.
  if (!resolved) return false;
  plat::deleteFile(kChemicalRowFile, st.ProgramFolder);
  Progress(run_, "Reading " + path + kCrLf + "for Cumulative Analysis");
  run_.ui.yield();
  if (!plat::readTextFile(*resolved, text))
    FailRun(run_, "Can't read the RDF file " + path + ". Can't continue.", "Acute error", plat::Icon::Critical);

  // A negative header count is taken as 0, as it becomes an unsigned line index below.
  const int64_t header = std::clamp<int64_t>(r.headerLines, 0, INT32_MAX);
  const int32_t expected = r.valueCount;
  const std::array<int16_t, 41>& map = r.chemicalPosition;
  plat::RecordWriter rows(kRowLength);
  plat::RecordBuffer rec(kRowLength);
  const std::vector<std::string> lines = plat::splitLines(text);
  std::vector<std::string> items;
  long row = 0;
  for (size_t n = static_cast<size_t>(std::max<int64_t>(header, 0)); n < lines.size(); ++n) {
    // A positive count limits the rows taken; with 0 or less, reading goes on to the end of the
    // file.
    if (expected > 0 && row >= expected) break;
    std::string t = plat::trim(lines[n]);
    if (const size_t c = rdf::commentStart(t); c != std::string::npos) t.resize(c);
    items.clear();
    size_t pos = 0;
    while (pos < t.size()) {
      // Splits at commas and blanks, and a run of separators makes no empty item: "12, 0.5 3"
      // gives "12", "0.5" and "3".
      const size_t stop = t.find_first_of(", ", pos);
      if (stop != pos) items.push_back(t.substr(pos, stop == std::string::npos ? std::string::npos : stop - pos));
      if (stop == std::string::npos) break;
      pos = stop + 1;
    }
    // Lines that don't begin with a number are passed over without using up a row number.
    if (items.empty() || !plat::isNumeric(items[0])) continue;
    // Cleared for every row, so a chemical without a usable column has residue 0 and not the value
    // of the row before.
    rec.clear();
    for (int k = 1; k <= chemicals_; ++k) {
      const int column = map[k];
      // Item 0 is the number tested above, so the first column a chemical can use is 1. The
      // residue of chemical k goes to byte (k - 1) * 4.
      if (column >= 1 && static_cast<size_t>(column) < items.size())
        rec.setF32(static_cast<size_t>(k - 1) * 4, plat::toSingle(plat::val(items[column])));
    }
    rows.put(++row, rec);
  }
  // Fills up to the expected count with zero rows: with 100 expected and 97 found, rows 98 to 100
  // are all zeros.
  rec.clear();
  while (row < expected) rows.put(++row, rec);
  if (!rows.saveTo(run_.workPath(kChemicalRowFile)))
    FailRun(run_, plat::withWriteFailure("Can't write the CEC work file cumul.tmp. Can't continue."), "CEC report");
  // The split pass looks up rows in this copy in memory, not in the saved file.
  rows_ = rows.bytes();
  return true;
}

// Copies the head of one population item by item. It must read exactly what the file holds, since
// the reader has no other way to find the start of the entries.
ChemicalSplit::Head ChemicalSplit::copyHead(WorkItems& in, TextOut& out) {
  Head h;
  out.line(plat::trimLeft(in.line()));
  h.actual = in.i32();
  out.line(Pr(static_cast<long long>(h.actual)));
  h.basis = in.i16();
  out.line(Pr(static_cast<int>(h.basis)));
  // The basis decides the layout: 0 has two lines of a percent and a value, any other basis one
  // line with a low and a high bound.
  if (h.basis == 0) {
    for (int b = 0; b < 2; ++b) {
      const float percent = in.f32();
      out.line(Pr(percent) + Pr(in.f64()));
    }
  } else {
    const float low = in.f32();
    const float high = in.f32();
    plat::PrintWriter w;
    w.num(low).zone().num(high);
    out.line(w.contents());
  }
  h.entries = in.i32();
  // Both counts steer later loops and table sizes, so negative ones are rejected here.
  if (h.actual < 0 || h.entries < 0) in.bad();
  out.line(Pr(static_cast<long long>(h.entries)));
  return h;
}

int32_t ChemicalSplit::copyCounts(WorkItems& in, TextOut& out) {
  const int32_t written = in.i32();
  const int32_t represented = in.i32();
  if (written < 0) in.bad();
  out.line(Pr(static_cast<long long>(written)) + Pr(static_cast<long long>(represented)));
  return written;
}

// The items are read into variables in file order before the line is built. Reading them inside
// the long expression would leave their order to the compiler.
void ChemicalSplit::copyRecordLine(WorkItems& in, TextOut& out, int16_t& nf, int16_t& nx) {
  const int32_t number = in.i32(), pid = in.i32(), household = in.i32();
  const int16_t day = in.i16();
  const std::string sex = in.text(), age = in.text();
  const float bw = in.f32();
  nf = in.i16();
  nx = in.i16();
  const float exposure = in.f32();
  const int32_t weight = in.i32();
  if (nf < 0) in.bad();
  out.line(Pr(static_cast<long long>(number)) + Pr(static_cast<long long>(pid)) + Pr(static_cast<long long>(household)) +
           Pr(static_cast<int>(day)) + "," + sex + "," + age + "," + Pr(bw) + Pr(static_cast<int>(nf)) +
           Pr(static_cast<int>(nx)) + Pr(exposure) + Pr(static_cast<long long>(weight)));
}

template <typename Population>
void ChemicalSplit::rewriteSortedFile(Population population) {
  {
    // The inner block ends the reader's life before the file it reads is deleted and replaced.
    plat::ItemReader file;
    OpenWorkFile(run_, file, kSortedFile);
    WorkItems in(run_, file, kSortedFile);
    TextOut out;
    out.open(run_, kSplitFile);
    out.line(Pr(static_cast<int>(in.i16())));
    for (int p = 1; p <= run_.Pops.Count; ++p) population(p, in, out);
    out.close();
  }
  const std::string& folder = run_.state.ProgramFolder;
  // The rewritten copy takes the place of the input, so each pass starts from the result of the
  // one before.
  plat::deleteFile(kSortedFile, folder);
  if (!plat::copyFile(run_.workPath(kSplitFile), plat::resolveForCreate(kSortedFile, folder)))
    FailRun(run_, plat::withWriteFailure("Can't write the CEC work file cec3.tmp. Can't continue."), "CEC report");
}

// One pass for distribution-list row r: its food lines split into chemical lines.
void ChemicalSplit::splitPass(int r) {
  // Upper limit for the value row numbers found in the food lines.
  const long rowCount = static_cast<long>(rows_.size() / kRowLength);
  std::vector<std::pair<int32_t, int16_t>> keys;
  rewriteSortedFile([&](int p, WorkItems& in, TextOut& out) {
    const Head h = copyHead(in, out);
    if (h.actual == 0) {
      copyCounts(in, out);
      return;
    }
    // Entries count from 1, and key 0 is a filler, so that 0 can mean "not a critical food".
    keys.assign(static_cast<size_t>(h.entries) + 1, {0, 0});
    for (int32_t e = 1; e <= h.entries; ++e) {
      const int32_t commodity = in.i32();
      const int16_t foodForm = in.i16();
      const std::string rest = in.line();
      out.line(Str(static_cast<long long>(commodity)) + "," + Str(static_cast<int>(foodForm)) + "," + rest);
      if (commodity < 1 || commodity > 950 || foodForm < 100 || foodForm > 999) {
        FailRun(run_, "Error in RAC assignment. Please provide this file to Quarlen Sciences for diagnosis",
                "Acute error", plat::Icon::Critical);
      }
      keys[e] = {commodity, foodForm};
    }
    const size_t size = (static_cast<size_t>(h.entries) + 1) * (chemicals_ + 1);
    // Only ever grown, never cleared: the totals of earlier passes must survive into this one.
    if (entries_[p].size() < size) entries_[p].resize(size, 0.0f);

    const int32_t written = copyCounts(in, out);
    for (int32_t i = 0; i < written; ++i) {
      int16_t nf = 0, nx = 0;
      copyRecordLine(in, out, nf, nx);
      for (int k = 0; k < nf; ++k) {
        const int32_t commodity = in.i32();
        const int16_t foodForm = in.i16();
        float v[6];
        for (float& x : v) x = in.f32();
        // The marker tells the state of a food line. Negative means already split, with that many
        // chemical lines following; otherwise it is matched against the distribution-list row of
        // this pass, and the next number is the value row.
        const int16_t marker = in.i16();
        const int32_t row = in.i32();
        const float residue = v[1], contribution = v[4], percent = v[5];
        std::string line = Pr(static_cast<long long>(commodity)) + Pr(static_cast<int>(foodForm));
        for (float x : v) line += Pr(x);
        // A food outside the critical entries keeps e = 0. Its parts then go to entry 0, which the
        // tables don't print, but still count in the population totals.
        int32_t e = 0;
        for (int32_t j = 1; j <= h.entries && e == 0; ++j)
          if (keys[j].first == commodity && keys[j].second == foodForm) e = j;
        // The totals count a record as often as its exposure was computed (NX), as the
        // critical foods' percents do.
        const float times = static_cast<float>(nx);
        if (firstPass_) totals_[p][0] += contribution * times;
        if (marker < 0) {
          // Lines split in an earlier pass are copied together with their chemical lines, which
          // keeps the reader in step.
          out.line(line + Pr(static_cast<int>(marker)) + Pr(static_cast<long long>(row)));
          for (int c = 0; c < -marker; ++c) out.line(in.line());
        } else if (marker == r && row >= 1 && row <= rowCount && residue != 0) {
          // Reached only for a line of this RDF with a valid row and a nonzero residue, so the
          // divisions below are defined. Value rows count from 1, byte offsets from 0.
          const size_t base = static_cast<size_t>(row - 1) * kRowLength;
          std::vector<std::string> chemicalLines;
          for (int c = 1; c <= chemicals_; ++c) {
            float slot;
            // Copied out byte by byte because the row text has no guaranteed alignment for a
            // float.
            std::memcpy(&slot, rows_.data() + base + static_cast<size_t>(c - 1) * 4, 4);
            if (slot == 0) continue;
            // The chemical takes its fraction of the food's residue. With slot 0.2, residue 0.5,
            // contribution 10 and percent 40, part is 4 and share 16; with NX 3 the totals grow by
            // 12.
            const float part = slot * contribution / residue;
            const float share = slot * percent / residue;
            totals_[p][c] += part * times;
            entryTotal(p, e, c) += part * times;
            entryTotal(p, e, 0) += part * times;
            chemicalLines.push_back(Pr(c) + Pr(slot) + Pr(part) + Pr(share));
          }
          // The marker is replaced by the negative number of chemical lines and the row by 0.
          // Three chemicals give -3 and 0, which later passes recognise as done.
          out.line(line + Pr(-static_cast<int>(chemicalLines.size())) + Pr(0));
          for (const std::string& c : chemicalLines) out.line(c);
        } else {
          // A line that belongs to another RDF stays unchanged, to be split in its own pass.
          out.line(line + Pr(static_cast<int>(marker)) + Pr(static_cast<long long>(row)));
        }
      }
      // Consumes the line end left after the record's last item; the copy gets an empty line in
      // its place.
      in.line();
      out.line("");
    }
  });
  firstPass_ = false;
}

// The final pass: each entry's chemicals, each population's chemical disaggregation.
void ChemicalSplit::tablePass() {
  std::vector<std::string> labels;
  std::vector<float> entryPercent, share(static_cast<size_t>(chemicals_) + 1, 0.0f);
  rewriteSortedFile([&](int p, WorkItems& in, TextOut& out) {
    const Head h = copyHead(in, out);
    if (h.actual == 0) {
      copyCounts(in, out);
      return;
    }
    const size_t size = (static_cast<size_t>(h.entries) + 1) * (chemicals_ + 1);
    // An entry table may still be empty or short here, as when no split pass has run; the new
    // elements are zeros.
    if (entries_[p].size() < size) entries_[p].resize(size, 0.0f);
    labels.assign(static_cast<size_t>(h.entries) + 1, "");
    entryPercent.assign(static_cast<size_t>(h.entries) + 1, 0.0f);
    for (int32_t e = 1; e <= h.entries; ++e) {
      const int32_t commodity = in.i32();
      const int16_t foodForm = in.i16();
      const int32_t n = in.i32();
      const float percent = in.f32();
      const std::string name = in.text();
      out.line(Pr(static_cast<long long>(commodity)) + ",  " + Pr(static_cast<int>(foodForm)) + ",   " +
               Pr(static_cast<long long>(n)) + ",   " + Pr(percent) + ",   " + Quoted(name));
      labels[e] = Str(static_cast<long long>(commodity)) + Str(static_cast<int>(foodForm));
      entryPercent[e] = percent;
      int count = 0;
      // The number of chemicals is written ahead of their lines, so they are counted in a loop of
      // their own with the same nonzero test.
      for (int k = 1; k <= chemicals_; ++k) count += entryTotal(p, e, k) != 0;
      out.line(Pr(count) + "  Chemical components");
      for (int k = 1; k <= chemicals_; ++k) {
        if (entryTotal(p, e, k) == 0) continue;
        // Percent of the entry's own chemical total in column 0: parts of 6 and 2 print as 75 and
        // 25.
        out.line(Pr(k) + Quoted(chemicalName(k)) + "," + Pr(entryTotal(p, e, k) / entryTotal(p, e, 0) * 100.0f));
      }
    }

    const std::vector<float>& t = totals_[p];
    // Also keeps the shares below from being divided by zero.
    if (t[0] == 0) {
      out.line("Chemical Disaggregation: No exposure.");
      out.line(Pr(0));
    } else {
      // Shares are fractions of the whole contribution, including foods that were not split: 5 out
      // of 20 gives 0.25, printed as 25.
      for (int k = 1; k <= chemicals_; ++k) share[k] = t[k] / t[0];
      out.line("Chemical Disaggregation: Percent of total exposure in this interval by chemical: ");
      out.line(Pr(chemicals_));
      for (const int k : LargestFirst(share)) {
        out.line(Pr(k) + Pr(share[k] * 100.0f));
        int count = 0;
        for (int32_t e = 1; e <= h.entries; ++e) count += entryTotal(p, e, k) != 0;
        out.line(Pr(count) + "  Food/foodform components");
        for (int32_t e = 1; e <= h.entries; ++e) {
          if (entryTotal(p, e, k) == 0) continue;
          // Turns the entry's percent of total exposure into its percent of this chemical. If the
          // chemical makes up 0.75 of an entry with 20 percent and has share 0.25, the result is
          // 0.75 * 20 / 0.25 = 60.
          out.line(labels[e] + "," +
                   Pr(entryTotal(p, e, k) / entryTotal(p, e, 0) * entryPercent[e] / share[k]));
        }
      }
    }

    const int32_t written = copyCounts(in, out);
    for (int32_t i = 0; i < written; ++i) {
      int16_t nf = 0, nx = 0;
      copyRecordLine(in, out, nf, nx);
      for (int k = 0; k < nf; ++k) {
        const std::string line = in.line();
        // A split food line ends in its chemical count, negative, and the value row 0.
        const std::string tail = line.substr(line.size() < 7 ? 0 : line.size() - 7);
        // A minus near the end of the line marks a split food line. A line without one was not
        // split by any pass and goes to FailRun.
        const size_t dash = tail.find('-');
        if (dash == std::string::npos) {
          FailRun(run_, "Error in RDF file assignment. Please provide this file to Quarlen Sciences for diagnosis",
                  "Acute error", plat::Icon::Critical);
        }
        out.line(line);
        // Two characters are enough, since a food has at most 40 chemical lines.
        const int count = static_cast<int>(plat::val(tail.substr(dash + 1, 2)));
        for (int c = 0; c < count; ++c) out.line(in.line());
      }
      in.line();
      out.line("");
    }
  });
}

// The row file holds one RDF at a time, so each must be split before the next is built. The tables
// come last because they need the totals of all passes and expect the food lines to be split.
void ChemicalSplit::run() {
  for (const CecRunFacts::RdfRow& r : facts_.RdfRows)
    if (buildRowFile(r)) splitPass(r.index);
  tablePass();
}

}  // namespace

// Progress is shown and a cancel can take effect before any file is rewritten. The totals live in
// a temporary object and are gone when the call ends; the results remain in cec3.tmp.
void DisaggregateCecByChemical(AcuteEngineRun& run, const CecRunFacts& facts) {
  Progress(run, "Completing CEC report: step 3b of 4");
  YieldTestingCancel(run);
  ChemicalSplit(run, facts).run();
}

}  // namespace peakrun40::cec
