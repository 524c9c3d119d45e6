// Fuzz entry point of the distribution-file grammar: both passes over one file under the
// options of every reader of the suite.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/core/rdf_grammar.h"
#include "platform/testing/fuzz_folder.h"

namespace {
struct CountingSink : rdf::ValueSink {
  double total = 0;
  void add(float value, std::int32_t copies) override { total += static_cast<double>(value) * copies; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = plat::testing::writeFuzzFile("fuzz.rdf", data, size);
  for (const rdf::GrammarOptions& options :
       {rdf::drevGrammar(), rdf::scriberGrammar(), rdf::acuteGrammar(), rdf::aggregateGrammar()}) {
    rdf::Progress progress;
    rdf::Scanner scanner(options, progress);
    rdf::FileCounts counts;
    if (scanner.firstPass(path, counts)) continue;
    CountingSink sink;
    (void)scanner.secondPass(path, counts, 1, sink);
  }
  return 0;
}
