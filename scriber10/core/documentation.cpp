/*
 * Runs the documenter over the listed files, for the full report or for the values of a
 * distribution table. The run first checks that the files are present, then makes a first pass
 * over all of them before the second pass starts on any. Counts from the first pass size and steer
 * the later passes. The scanner reports progress through RunProgress and hands values to a sink
 * chosen by the mode. Each way out goes through the BusyScope, which clears the busy flag.
 */
#include "scriber10/core/documentation.h"

#include "common/core/rdf_grammar.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "scriber10/core/delivery.h"
#include "scriber10/core/messages.h"
#include "scriber10/core/report.h"

namespace scriber10 {

using plat::Buttons;
using plat::Icon;

namespace {

// Compared with the sum over all listed files, and only a larger sum asks: exactly 1000000 bytes
// starts without a question.
constexpr long long kLargeRunBytes = 1000000;

// The grammar's progress hooks on the window's label.
class RunProgress : public rdf::Progress {
 public:
  explicit RunProgress(ProgressSink& sink) : sink_(sink) {}
  // The label is made visible once per run, at the first file's first pass; shown_ keeps later
  // files from repeating it.
  void passStarted(const std::string&, int pass) override {
    if (pass == 1 && !shown_) {
      sink_.setVisible(true);
      shown_ = true;
    }
  }
  // The text is set before yielding, so that the window can show it while its events run.
  void atLine(const std::string& path, int pass, int64_t line) override {
    sink_.setText(progressText(path, pass, line));
    sink_.yield();
  }
  bool cancelRequested() override { return sink_.stopRequested(); }
  double now() override { return sink_.now(); }

 private:
  ProgressSink& sink_;
  bool shown_ = false;
};

// Report mode: the first values and pairs of a file, as the report shows them.
class ShownValues : public rdf::ValueSink {
 public:
  explicit ShownValues(FileValues& v) : v_(v) {}
  // The copies argument is ignored, and values past the first kShownValues are dropped. The totals
  // in the report come from the file counts, so this limit does not alter them.
  void add(float value, int32_t) override {
    if (v_.values.size() < kShownValues) v_.values.push_back(value);
  }
  // The arguments arrive as residue, frequency but are stored as frequency, residue.
  void addPair(float residue, int32_t frequency) override {
    if (v_.pairs.size() < kShownValues) v_.pairs.push_back({frequency, residue});
  }

 private:
  FileValues& v_;
};

// Table mode: every value, pairs expanded.
class AllValues : public rdf::ValueSink {
 public:
  explicit AllValues(std::vector<float>& v) : v_(v) {}
  // A residue of 0.5 with 3 copies is appended as 0.5 three times, so memory grows with the
  // frequencies and not with the length of the file.
  void add(float value, int32_t copies) override { v_.insert(v_.end(), static_cast<std::size_t>(copies), value); }

 private:
  std::vector<float>& v_;
};

// Ends the run's busy state on every way out.
struct BusyScope {
  // The flag is not counted or restored: the destructor sets it to 0 whatever it was before. A
  // caller that has more work to do must raise it again.
  explicit BusyScope(ScriberState& s) : s_(s) { s_.BusyFlag = 1; }
  ~BusyScope() { s_.BusyFlag = 0; }
  ScriberState& s_;
};

void reportFailure(plat::Ui& ui, const std::string& text) { ui.msg(text, "Scriber", Buttons::OK, Icon::Critical); }

}  // namespace

double ProgressSink::now() { return plat::monotonicSeconds(); }

std::string documentedName(const ScriberState& s, const std::string& entry) {
  return rdf::completeRdfName(entry, s.DefaultPath);
}

DocumentationResult DocumentDistributionFiles(ScriberState& s, RunMode mode, plat::Ui& ui, ProgressSink& progress) {
  BusyScope busy(s);
  // What the run documents is fixed when it starts.
  const int code = s.FileTypeCode;
  // Progress points let window events run, and those can change the state. Working from copies
  // keeps the code, kind and list the same through all passes.
  const std::string kind = s.DistributionKind;
  const std::vector<std::string> list = s.DocFileList;
  // Entry 0 is unused, so a list of size 4 holds at most 3 files: a DocFileCount of 5 gives n = 3.
  // An empty list gives 0, not -1.
  const int n = std::max(0, std::min<int>(s.DocFileCount, static_cast<int>(list.size()) - 1));
  const bool table = mode == RunMode::Table;

  DocumentationResult r;
  const auto size = static_cast<std::size_t>(n) + 1;
  r.DeclaredZeroCounts.assign(size, 0);
  r.NonZeroCounts.assign(size, 0);
  r.LodCounts.assign(size, 0);
  r.LodValues.assign(size, 0);
  r.PairCounts.assign(size, 0);
  r.ChemicalCounts.assign(size, 0);
  r.HeaderLineCounts.assign(size, 0);
  // Returns a copy of the result with what has been counted so far, so callers must look at status
  // before they use the arrays.
  auto stop = [&](int status) {
    r.status = status;
    return r;
  };

  // Opening steps: every listed file present, the large-run question.
  std::vector<std::string> paths(size);
  std::string missing;
  long long bytes = 0;
  for (int i = 1; i <= n; ++i) {
    if (list[i].empty()) continue;
    paths[i] = documentedName(s, list[i]);
    const long long length = plat::fileLength(paths[i]);
    // Missing files are collected rather than refused one by one, so that a single message names
    // them all. They add nothing to the byte sum.
    if (length < 0 || !plat::fileExists(paths[i]))
      missing += paths[i] + "  ";
    else
      bytes += length;
  }
  // This question comes before the message on missing files. Any answer but Yes ends the run with
  // status 1.
  if (bytes > kLargeRunBytes &&
      ui.msg("There is a very large RDF file being accessed in this run. It may take several minutes to process. Do "
             "you want to continue?",
             "Acute Monte Carlo Analysis", Buttons::YesNo, Icon::Exclamation) != plat::Answer::Yes)
    return stop(1);
  if (!missing.empty()) {
    rdf::FaultInfo f;
    f.fault = rdf::Fault::FilesMissing;
    f.missingList = missing;
    rdf::showFault(ui, scriberMessage, f);
    return stop(2);
  }

  rdf::GrammarOptions options = rdf::scriberGrammar();
  // Table mode holds expanded values in memory, hence its own limits: 50000000 floats of 4 bytes
  // take 200000000 bytes.
  if (table) {
    options.maxFrequency = kTableMaxFrequency;
    options.maxValues = kTableMaxValues;
  }
  RunProgress hooks(progress);
  rdf::Scanner scanner(options, hooks);
  auto refuse = [&](const rdf::FaultInfo& f) {
    rdf::showFault(ui, scriberMessage, f);
    return stop(1);
  };

  // First pass.
  std::vector<rdf::FileCounts> counts(size);
  // Every listed file is passed here in both modes, so a fault found in the last file ends the run
  // before any values are collected.
  for (int i = 1; i <= n; ++i) {
    if (list[i].empty()) continue;
    if (auto f = scanner.firstPass(paths[i], counts[i])) return refuse(f);
    const rdf::FileCounts& c = counts[i];
    r.DeclaredZeroCounts[i] = c.zeroCount;
    r.NonZeroCounts[i] = c.singleValueCount;
    r.LodCounts[i] = c.lodCount;
    r.LodValues[i] = c.lodValue;
    r.PairCounts[i] = c.pairCount;
    r.ChemicalCounts[i] = c.chemicalCount;
    r.HeaderLineCounts[i] = c.headerLines;
    // A text file of another kind (a list, an empty file) reads as a file without values;
    // documenting it would show counts of 0 as if it were a distribution.
    if (!table && c.valueTotal == 0 && c.zeroCount == 0 && c.lodCount == 0) {
      ui.msg(noValuesText(paths[i]) + "; it is not a distribution file to document.", "Scriber", Buttons::OK,
             Icon::Exclamation);
      return stop(1);
    }
  }

  DocumentationReport report(code, kind, s.SourceFileName);
  if (!table) {
    // Asked before the second pass, so an unusable report file ends the run before that reading
    // begins.
    if (!reportFileUsable(s, ui)) return stop(1);
    report.heading(list, n >= 1 ? paths[1] : std::string());
  }

  // Second pass, and the rows of cumulative files.
  for (int i = 1; i <= n; ++i) {
    if (list[i].empty() || !plat::fileExists(paths[i])) continue;
    rdf::FileCounts& c = counts[i];
    FileValues shown;
    if (table) {
      r.TableValues.clear();
      // The first pass total is reserved up front, which spares repeated regrowth while pairs are
      // expanded.
      r.TableValues.reserve(static_cast<std::size_t>(c.valueTotal));
      AllValues sink(r.TableValues);
      if (auto f = scanner.secondPass(paths[i], c, 1, sink)) return refuse(f);
    } else {
      report.fileHeading(list[i], i);
      std::vector<std::string> header;
      if (!rdf::readLeadingLines(paths[i], c.headerLines, header)) {
        reportFailure(ui, "Error trying to access file " + paths[i]);
        return stop(1);
      }
      report.documentationAndTotals(header, c);
      ShownValues sink(shown);
      if (auto f = scanner.secondPass(paths[i], c, 1, sink)) return refuse(f);
    }
    // Comes after the values are read but before they are handed back or written to the tables, so
    // a bad row keeps them out of both.
    if (auto f = scanner.rowPass(paths[i], c)) return refuse(f);
    // Table mode ends with the first file it reads; later entries had only their first pass.
    if (table) {
      r.TableValueCount = static_cast<int64_t>(r.TableValues.size());
      return r;
    }
    report.valueTables(c, shown);
  }
  if (table) return r;

  // A stop requested during the last file is caught here, before a report is delivered.
  if (progress.stopRequested()) return stop(1);
  if (!deliverReport(s, report.writer(), viewerCaption(code), ui)) return stop(1);
  progress.setVisible(false);
  return r;
}

}  // namespace scriber10
