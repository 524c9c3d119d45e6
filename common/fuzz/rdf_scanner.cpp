// Fuzz entry point: an RDF file through the passes of the shared grammar (the row check
// too), with the options of each program that reads RDF files.  Every value the second
// pass hands out must be a finite residue (of 0 or more for the readers that refuse
// negative values); every refusal is shown through the dietary editor's table.
#include <cmath>
#include <cstdint>
#include <string>

#include "common/core/rdf_grammar.h"
#include "common/core/rdf_messages.h"
#include "platform/core/scripted_ui.h"
#include "testing/fuzz_folder.h"

namespace {

class CheckedSink : public rdf::ValueSink {
 public:
  void add(float value, int32_t copies) override {
    if (!std::isfinite(value) || copies < 1 || (noNegatives && value < 0)) __builtin_trap();
    total += copies;
  }
  int64_t total = 0;
  bool noNegatives = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the program's grammar; the rest is the file.
  rdf::GrammarOptions options;
  switch (data[0] % 5) {
    case 0: options = rdf::drevGrammar(); break;
    case 1: options = rdf::scriberGrammar(); break;
    case 2: options = rdf::acuteGrammar(); break;
    case 3: options = rdf::aggregateGrammar(); break;
    default:  // the documenter's table mode
      options = rdf::scriberGrammar();
      options.maxFrequency = 32767;
      break;
  }
  options.maxValues = 1000000;
  const std::string path = plat::testing::writeFuzzFile("input.rdf", data + 1, size - 1);
  rdf::Progress progress;
  rdf::Scanner scanner(options, progress);
  rdf::FileCounts counts;
  plat::ScriptedUi ui;
  const auto refused = [&](const rdf::FaultInfo& f) {
    if (!f) return false;
    rdf::showFault(ui, rdf::drevMessage, f);
    if (f.fault != rdf::Fault::Cancelled && ui.messages().empty()) __builtin_trap();  // a refusal says why
    return true;
  };
  if (refused(scanner.firstPass(path, counts))) return 0;
  if (options.negativeValuesRefused && counts.lodValue < 0) __builtin_trap();
  CheckedSink sink;
  sink.noNegatives = options.negativeValuesRefused;
  if (refused(scanner.secondPass(path, counts, 1, sink))) return 0;
  if (sink.total != counts.listedCount) __builtin_trap();
  refused(scanner.rowPass(path, counts));
  return 0;
}
