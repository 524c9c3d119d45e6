/*
 * Loads distribution files into one vector, with a loop over all files for each stage: existence,
 * counting, then storing values and checking rows. The counts of the first passes bound the memory
 * taken before any value is stored, and a refusal in a later stage ends the whole read. The sort
 * is a separate step on the same 1-based positions.
 */
#include "common/core/rdf_reader.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/paths.h"
#include "platform/core/ui.h"

namespace rdf {

namespace {

class VectorSink : public ValueSink {
 public:
  explicit VectorSink(std::vector<float>& v) : v_(v) {}
  void add(float value, int32_t copies) override { v_.insert(v_.end(), static_cast<std::size_t>(copies), value); }

 private:
  std::vector<float>& v_;
};

}  // namespace

RdfReadResult ReadRDFFiles(const std::vector<std::string>& names, const std::string& folder,
                           const RdfReaderConfig& config, plat::Ui& ui, Progress& progress) {
  RdfReadResult r;
  r.files.resize(names.size());
  auto refuse = [&](FaultInfo f, int status) {
    r.fault = std::move(f);
    r.status = status;
    showFault(ui, config.messages, r.fault);
    return r;
  };

  // Presence of every file before any is read.
  std::vector<std::string> paths(names.size());
  std::string missing;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An empty name leaves its entry in paths empty, which is what the later loops test to skip
    // it.
    if (names[i].empty()) continue;
    paths[i] = completeRdfName(names[i], folder);
    if (!plat::fileExists(paths[i])) missing += names[i] + "  ";
  }
  if (!missing.empty()) {
    FaultInfo f;
    f.fault = Fault::FilesMissing;
    f.missingList = missing;
    return refuse(f, 2);
  }

  progress.begin();
  GrammarOptions grammar = config.grammar;
  grammar.maxValues = std::min(grammar.maxValues, config.maxValuesInMemory);
  Scanner scanner(grammar, progress);
  int64_t total = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (paths[i].empty()) continue;
    FaultInfo f = scanner.firstPass(paths[i], r.files[i]);
    // Each file may pass alone and still break the joint limit: with a limit of 50000000, files of
    // 30000000 and 25000000 values are refused at the second one.
    if (!f && total + r.files[i].valueTotal > grammar.maxValues) {
      f.fault = Fault::TooManyValues;  // the files together hold too many
      f.declared = grammar.maxValues;
    }
    if (f) return refuse(f, 1);
    total += r.files[i].valueTotal;
    r.chemicalCount = r.files[i].chemicalCount;
  }

  try {
    // Room for the whole total is taken before storing, so that a lack of memory ends in a refusal
    // and not in an exception during the second pass.
    r.values.reserve(static_cast<std::size_t>(total));
  } catch (const std::exception&) {
    FaultInfo f;
    f.fault = Fault::TooManyValues;
    f.path = paths.empty() ? std::string() : paths.back();
    f.declared = total;
    return refuse(f, 1);
  }
  VectorSink sink(r.values);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (paths[i].empty()) continue;
    // The file's first position is one past the values stored so far: after 1200 values it is
    // 1201.
    FaultInfo f = scanner.secondPass(paths[i], r.files[i], static_cast<int64_t>(r.values.size()) + 1, sink);
    if (f) return refuse(f, 1);
    // A cumulative file's rows, when the grammar checks them (their totals are the values).
    if (f = scanner.rowPass(paths[i], r.files[i]); f) return refuse(f, 1);
  }
  return r;
}

void SortResidueValues(std::vector<float>& values, int64_t low, int64_t high) {
  // Hoare partition on the middle element; the smaller part is sorted by recursion and
  // the larger one by the loop, so that the depth stays logarithmic.
  while (low < high) {
    int64_t i = low, j = high;
    // The pivot is copied, since the swaps below may move its element. For positions 1 to 4 it is
    // position 2, values[1].
    float pivot = values[static_cast<std::size_t>((low + high) / 2 - 1)];
    while (i <= j) {
      while (values[static_cast<std::size_t>(i - 1)] < pivot) ++i;
      while (values[static_cast<std::size_t>(j - 1)] > pivot) --j;
      if (i > j) break;
      std::swap(values[static_cast<std::size_t>(i - 1)], values[static_cast<std::size_t>(j - 1)]);
      ++i;
      --j;
    }
    // With low 1, high 10, j 3 and i 5, positions 1 to 3 go to the recursion and the loop goes on
    // with 5 to 10; position 4 already holds its final value.
    if (j - low < high - i) {
      if (low < j) SortResidueValues(values, low, j);
      low = i;
    } else {
      if (i < high) SortResidueValues(values, i, high);
      high = j;
    }
  }
}

}  // namespace rdf
