// Fuzz entry point: the first lines of a distribution file as the documenter reads its
// header lines (rdf::readLeadingLines, a buffered line reader), compared with the same
// lines split from the whole text.  The first byte gives the number of lines asked for
// (bits 0-5) and, with bit 6, puts a line of filler in front of the input that ends one
// byte before, at or after the end of the reader's first 64 KiB block (bit 7 and the
// second byte pick where), so that line ends that straddle two blocks are met.
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/rdf_grammar.h"
#include "platform/core/textio.h"
#include "testing/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int count = data[0] & 63;
  std::string text;
  if (data[0] & 64) text.assign(65536 - 2 + (data[0] >> 7) + data[1] % 2, 'x');
  text.append(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::string path = plat::testing::fuzzFolder().write("fuzz.rdf", text);
  std::vector<std::string> lines;
  if (!rdf::readLeadingLines(path, count, lines)) __builtin_trap();
  std::vector<std::string> expected = plat::splitLines(text);
  if (expected.size() > static_cast<std::size_t>(count)) expected.resize(count);
  if (lines != expected) __builtin_trap();
  return 0;
}
