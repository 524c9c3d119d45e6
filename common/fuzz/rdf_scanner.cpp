// Fuzz entry point: one distribution file through the passes of every program's options
// (first pass, second pass, and the row check of the options that have one).
#include <cstdint>

#include "common/core/rdf_grammar.h"
#include "platform/testing/fuzz_input.h"

namespace {

class Counter : public rdf::ValueSink {
 public:
  void add(float, int32_t copies) override { n += copies; }
  int64_t n = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const plat::testing::FuzzInputFile file(".rdf");
  if (!file.write(data, size)) return 0;
  rdf::GrammarOptions table = rdf::scriberGrammar();
  table.maxFrequency = 32767;
  table.maxValues = 1000000;
  const rdf::GrammarOptions sets[] = {rdf::drevGrammar(), rdf::scriberGrammar(), table, rdf::acuteGrammar(),
                                      rdf::aggregateGrammar()};
  for (const rdf::GrammarOptions& options : sets) {
    rdf::Progress progress;
    rdf::Scanner scanner(options, progress);
    rdf::FileCounts counts;
    if (scanner.firstPass(file.path(), counts)) continue;
    Counter sink;
    if (scanner.secondPass(file.path(), counts, 1, sink)) continue;
    scanner.rowPass(file.path(), counts);
  }
  return 0;
}
