// CEC step 3: each population's records inside the final bounds, sorted by exposure
// (highest first), with the count of exposure values they stand for and the summary of
// their foods and food forms, into cec3.tmp.
#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/core/foodform_text.h"
#include "peakrun40/core/cec_steps.h"
#include "peakrun40/core/cec_work.h"
#include "platform/core/numforms.h"
#include "platform/core/textio.h"

namespace peakrun40 {

// Orders each population's records by exposure and adds up their foods, reading the population's
// section twice. The first pass collects the exposures inside the final bounds and ranks them; the
// second meets the same records in the same order, puts each into the slot its rank gives and
// feeds the food summary. Both passes must accept exactly the same records, or ranks and records
// no longer match. The sorting routines work on positions from 1, with position 0 as filler: an
// index is ordered upwards by repeated partitioning with a stack of its own, and LargestFirst
// turns the result round.
void SortIndexBySingle(int32_t count, std::vector<int32_t>& index, const std::vector<float>& values) {
  if (count < 2) return;
  auto v = [&](int32_t i) { return values[static_cast<size_t>(index[i])]; };
  std::vector<int32_t> stack(static_cast<size_t>(count) + 2, 0);
  int32_t sp = 1;
  // The stack holds range ends, each one past the last position of its range; the first end lies
  // just beyond the data.
  stack[1] = count + 1;
  int32_t lo = 1;
  for (;;) {
    const int32_t hi = stack[sp];
    if (hi - lo < 3) {
      if (hi - lo == 2 && v(lo) > v(lo + 1)) std::swap(index[lo], index[lo + 1]);
      // Position hi already holds a pivot in its final place, or is the end of the data, so the
      // next range starts after it.
      lo = stack[sp] + 1;
      if (--sp < 1) return;
      continue;
    }
    const int32_t mid = (lo + hi - 1) / 2;
    int32_t i = lo - 1, j = hi;
    for (;;) {
      ++i;
      if (i == j) break;
      // The scans stop just at values strictly above or strictly below the pivot. They therefore
      // don't swap the pivot itself, and v(mid) stays the same throughout the partition.
      if (v(i) <= v(mid)) continue;
      bool met = false;
      for (;;) {
        --j;
        if (i == j) {
          met = true;
          break;
        }
        if (!(v(j) >= v(mid))) break;
      }
      if (met) break;
      std::swap(index[i], index[j]);
    }
    // Right of mid, the meeting point belongs to the larger values, so the pivot goes one place
    // before it. For 3, 1, 2 the pivot 1 is at position 2, the scans meet at 1, and the swap gives
    // 1, 3, 2.
    if (i > mid) --i;
    if (j != mid) std::swap(index[i], index[mid]);
    stack[++sp] = i;
  }
}

namespace cec {

std::vector<int32_t> LargestFirst(const std::vector<float>& values) {
  // The size includes the filler, so an empty vector and one with just the filler both give an
  // empty result.
  const int32_t n = values.empty() ? 0 : static_cast<int32_t>(values.size() - 1);
  std::vector<int32_t> index(static_cast<size_t>(n) + 1);
  for (int32_t i = 0; i <= n; ++i) index[i] = i;
  SortIndexBySingle(n, index, values);
  // Reads the ascending index backwards and stops before position 0. Values 2.5, 7.5, 4 at
  // positions 1 to 3 give 2, 3, 1. Equal values come in no promised order.
  return std::vector<int32_t>(index.rbegin(), index.rend() - 1);
}

namespace {

// The food-form digit texts of the crop-group definition file: three lists (first,
// second and third digit of a food-form code), each a title, a count and pairs of a
// digit value and its text.
using DigitTexts = std::array<std::array<std::string, 10>, 3>;

DigitTexts ReadFoodFormDigitTexts(AcuteEngineRun& run) {
  DigitTexts t;
  const std::string name = run.SupportFiles[4];
  plat::ItemReader in;
  OpenWorkFile(run, in, name);
  EngineItems r(run, in, "The crop-group definition file " + name + " can't be read at line", "CEC report",
                ". Can't continue.");
  for (auto& list : t) {
    r.text();
    const int16_t count = r.i16();
    for (int e = 0; e < count; ++e) {
      const int16_t digit = r.i16();
      std::string text = r.text();
      // A digit outside 0 to 9 has its text read but not stored, which keeps the reader in step.
      // Digits the file doesn't list keep an empty text.
      if (digit >= 0 && digit <= 9) list[digit] = std::move(text);
    }
  }
  return t;
}

// The words of a food-form code.
std::string FoodFormText(const DigitTexts& t, int code) {
  std::string digits = plat::bareForm(static_cast<long long>(code));
  return common::GetFoodFormText(digits, t[0], t[1], t[2]);
}

// One record of a cec2.tmp section.
struct SectionRecord {
  std::string demographic;
  int16_t nf = 0;
  float exposure = 0;
  int32_t weight = 0;
};

// Sections of cec2.tmp, one per population, located once and read from memory.
class PopulationFile {
 public:
  explicit PopulationFile(AcuteEngineRun& run) {
    OpenWorkFile(run, in_, kPopulationFile);
    WorkItems r(run, in_, kPopulationFile);
    cumulative_ = r.i16();
    for (int p = 1; p <= run.Pops.Count; ++p) {
      starts_.push_back(in_.position());
      Section s;
      readHead(r, s);
      SectionRecord rec;
      // The records are read just to get past them: their length in the text isn't known
      // beforehand, and the next section starts where the last one ends.
      for (int32_t i = 0; i < s.count; ++i) readRecord(r, rec, nullptr);
    }
    // One extra entry marks the end of the last section, so section p runs from starts_[p - 1] to
    // starts_[p] for the last population too.
    starts_.push_back(in_.position());
  }
  int16_t cumulative() const { return cumulative_; }

  struct Section {
    std::string title;
    int32_t count = 0;
    int16_t basis = 0;
  };
  // Opens the section of slot p for reading.
  void openSection(int p, plat::ItemReader& in) const {
    const std::string& text = in_.text();
    in.openPart(text.substr(starts_[p - 1], starts_[p] - starts_[p - 1]));
  }
  static void readHead(WorkItems& r, Section& s) {
    s.title = r.line();
    s.count = r.i32();
    s.basis = r.i16();
    // These numbers are dropped because they come from before the final bounds were set.
    // SortCecRecords writes the bounds and settings held by the run instead.
    for (int b = 0; b < (s.basis == 0 ? 4 : 2); ++b) r.f32();
    if (s.count < 0) r.bad();
  }
  static void readRecord(WorkItems& r, SectionRecord& rec, std::vector<std::string>* foods) {
    rec.demographic = r.line();
    rec.nf = r.i16();
    rec.exposure = r.f32();
    rec.weight = r.i32();
    if (rec.nf < 0) r.bad();
    // The vector is emptied first so that it can be reused from record to record. A null pointer
    // means the food lines are read but not kept.
    if (foods) foods->clear();
    for (int k = 0; k < rec.nf; ++k) {
      std::string line = r.line();
      if (foods) foods->push_back(std::move(line));
    }
  }

 private:
  plat::ItemReader in_;
  int16_t cumulative_ = 0;
  std::vector<size_t> starts_;
};

// A food line of a record, read item by item.
struct FoodLine {
  int32_t commodity = 0;
  int16_t foodForm = 0;
  float grams = 0, residue = 0, factor1 = 0, factor2 = 0, contribution = 0, percent = 0;
  int16_t rdlPointer = 0;
  int32_t rdfIndex = 0;
};

FoodLine ParseFoodLine(AcuteEngineRun& run, const std::string& text, bool cumulative) {
  plat::ItemReader in;
  in.openPart(text);
  WorkItems r(run, in, kPopulationFile);
  FoodLine f;
  f.commodity = r.i32();
  f.foodForm = r.i16();
  f.grams = r.f32();
  f.residue = r.f32();
  f.factor1 = r.f32();
  f.factor2 = r.f32();
  f.contribution = r.f32();
  f.percent = r.f32();
  if (cumulative) {
    f.rdlPointer = r.i16();
    f.rdfIndex = r.i32();
  }
  return f;
}

// The eight values of a food line in Str form joined by commas (and its RDF row).
std::string RebuiltFoodLine(const FoodLine& f, bool cumulative) {
  std::string s = Str(static_cast<long long>(f.commodity)) + "," + Str(static_cast<int>(f.foodForm)) + "," +
                  Str(f.grams) + "," + Str(f.residue) + "," + Str(f.factor1) + "," + Str(f.factor2) + "," +
                  Str(f.contribution) + "," + Str(f.percent);
  if (cumulative) s += "," + Str(static_cast<int>(f.rdlPointer)) + "," + Str(static_cast<long long>(f.rdfIndex));
  return s;
}

// Both sums count a record nx times, once for each time its exposure was computed.
struct SummaryEntry {
  int32_t commodity = 0;
  int16_t foodForm = 0;
  int32_t n = 0;
  float contribution = 0;
};

struct Slot {
  std::string demographic;
  float exposure = 0;
  int32_t weight = 0;
  std::vector<std::string> foods;
};

}  // namespace

int16_t SortCecRecords(AcuteEngineRun& run) {
  const AcuteRunSettings& s = run.settings();
  const DigitTexts digits = ReadFoodFormDigitTexts(run);
  const PopulationFile file(run);
  const bool cumulative = file.cumulative() != 0;
  const bool twoDay = run.state.TwoDayAverage != 0;
  const auto& names = run.Lookup.CommodityName;
  TextOut out;
  out.open(run, kSortedFile);
  out.line(Pr(static_cast<int>(file.cumulative())));

  std::vector<float> values(1, 0.0f);
  std::vector<int32_t> index(1, 0), rank;
  std::vector<Slot> slots;
  std::vector<SummaryEntry> summary;
  std::unordered_map<long long, size_t> summaryAt;
  std::vector<std::string> foods;
  for (int p = 1; p <= run.Pops.Count; ++p) {
    Progress(run, "Generating CEC report: Step 3 of 4, Population #" + Str(p) + "  Sorting...");
    YieldTestingCancel(run);

    // First pass: the retained records' exposures, sorted.
    plat::ItemReader in;
    file.openSection(p, in);
    WorkItems r(run, in, kPopulationFile);
    PopulationFile::Section head;
    PopulationFile::readHead(r, head);
    // Keeps the filler at position 0 and drops the previous population's entries.
    values.resize(1);
    index.resize(1);
    SectionRecord rec;
    for (int32_t i = 0; i < head.count; ++i) {
      PopulationFile::readRecord(r, rec, nullptr);
      // The section was selected with earlier bounds, so some of its records may lie outside the
      // final ones.
      if (!AcceptsExposure(run, head.basis, p, rec.exposure)) continue;
      values.push_back(rec.exposure);
      index.push_back(static_cast<int32_t>(values.size() - 1));
    }
    const int32_t n = static_cast<int32_t>(values.size() - 1);
    rank.assign(static_cast<size_t>(n) + 1, 0);
    if (n > 0) {
      SortIndexBySingle(n, index, values);
      // Turns the index round, from place to record into record to place. Exposures 5, 9, 2 give
      // index 3, 1, 2 and ranks 2, 3, 1; the slots n - rank + 1 are then 2, 1, 3, which puts 9
      // first.
      for (int32_t i = 1; i <= n; ++i) rank[index[i]] = i;
    }
    Progress(run, "Generating CEC report: Step 3 of 4, Population #" + Str(p) + " Summary Statistics");
    run.ui.yield();

    // Second pass: slots by rank, counts, the food summary.
    file.openSection(p, in);
    PopulationFile::readHead(r, head);
    out.line(head.title);
    long long actual = 0;
    float exposureTotal = 0;
    summary.clear();
    summaryAt.clear();
    slots.assign(static_cast<size_t>(n) + 1, Slot());
    int32_t m = 0;
    for (int32_t i = 0; i < head.count; ++i) {
      PopulationFile::readRecord(r, rec, &foods);
      if (!AcceptsExposure(run, head.basis, p, rec.exposure)) continue;
      ++m;
      const std::string& d = rec.demographic;
      // nx is the last field of the demographic text, in its final four characters; a shorter text
      // is taken whole.
      const int nx = static_cast<int>(plat::val(std::string_view(d).substr(d.size() < 4 ? 0 : d.size() - 4)));
      actual += nx;
      Slot& slot = slots[static_cast<size_t>(n - rank[m] + 1)];
      slot.demographic = d;
      slot.exposure = rec.exposure;
      slot.weight = rec.weight;
      exposureTotal += rec.exposure * static_cast<float>(nx);
      for (const std::string& text : foods) {
        const FoodLine f = ParseFoodLine(run, text, cumulative);
        slot.foods.push_back(RebuiltFoodLine(f, cumulative));
        // One number for each pair of commodity and food form: 2 and 110 give 131182. The cast to
        // 16 unsigned bits keeps a negative form from running into the commodity's part.
        const long long key = static_cast<long long>(f.commodity) * 65536 + static_cast<uint16_t>(f.foodForm);
        // A new key gets the position its entry is about to take, so the push must follow before
        // anything else is added to the summary.
        auto [it, added] = summaryAt.try_emplace(key, summary.size());
        if (added) summary.push_back({f.commodity, f.foodForm, 0, 0.0f});
        SummaryEntry& e = summary[it->second];
        e.n += nx;
        e.contribution += f.contribution * static_cast<float>(nx);
      }
    }

    out.line(Pr(actual));
    out.line(Pr(static_cast<int>(head.basis)));
    if (head.basis == 0) {
      out.line(Pr(s.CecLowTailPercent) + Pr(run.Report.CecLowBound[p]));
      out.line(Pr(s.CecHighTailPercent) + Pr(run.Report.CecHighBound[p]));
    } else {
      plat::PrintWriter w;
      w.num(s.CecLowAmount).zone().num(s.CecHighAmount);
      out.line(w.contents());
    }
    const int32_t entries = static_cast<int32_t>(summary.size());
    out.line(Pr(static_cast<long long>(entries)));

    // Advanced CEC: the foods and food forms, largest share first.
    Progress(run, "Generating CEC report: Step 3 of 4, Advanced CEC, population #" + Str(p) + "  Sorting...");
    run.ui.yield();
    if (entries > 0) {
      // Shares are taken of the nx-weighted exposure total; a total of 0 gives 0 percent instead
      // of a division by zero.
      std::vector<float> percent(static_cast<size_t>(entries) + 1, 0.0f);
      for (int32_t j = 1; j <= entries; ++j)
        percent[j] = exposureTotal != 0 ? summary[j - 1].contribution / exposureTotal * 100.0f : 0.0f;
      for (int32_t j : LargestFirst(percent)) {
        const SummaryEntry& e = summary[j - 1];
        // For two-day averages the printed share is half. The order is unaffected, since all
        // shares are halved alike.
        const float shown = twoDay ? percent[j] / 2.0f : percent[j];
        std::string name = e.commodity >= 0 && static_cast<size_t>(e.commodity) < names.size() ? names[e.commodity] : "";
        name += "-" + FoodFormText(digits, e.foodForm);
        // The name is written between double quotes, so one inside it would end the item too
        // early.
        for (char& c : name)
          if (c == '"') c = '\'';
        out.line(Pic(static_cast<long long>(e.commodity), "###") + ",   " + Pic(static_cast<int>(e.foodForm), "###") +
                 ",   " + Pic(static_cast<long long>(e.n), "#####") + ",   " + Pic(shown, "###.##") + ",   \"" + name +
                 "\"");
      }
    }

    long long represented = 0;
    // Adds up nx for the records that will be printed: with nx 2, 1, 4 and a maximum of 2 the
    // result is 3, while n stays 3 records.
    for (int32_t i = 1; i <= n && i <= s.CecMaxRecords; ++i) {
      const std::string& d = slots[i].demographic;
      represented += static_cast<long long>(plat::val(std::string_view(d).substr(d.size() < 4 ? 0 : d.size() - 4)));
    }
    Progress(run, "Generating CEC report: step 3 of 4, printing records, pop #" + Str(p));
    run.ui.yield();
    out.line(Pr(static_cast<long long>(n)) + ", " + Pr(represented));
    for (int32_t i = 1; i <= n; ++i) {
      const Slot& slot = slots[i];
      out.line(slot.demographic + ", " + NoBlanks(slot.exposure) + ",  " +
               Pic(static_cast<long long>(slot.weight), "#####"));
      for (const std::string& f : slot.foods) out.line(f);
      // recordBlock reads this blank line as the end of the record.
      out.line("");
      if (i % 10000 == 0) {
        Progress(run, "Generating CEC report: step 3 of 4, at record " + Str(i) + ", pop #" + Str(p));
        run.ui.yield();
      }
    }
    slots.clear();
  }
  out.close();
  return file.cumulative();
}

}  // namespace cec
}  // namespace peakrun40
