// Fuzz entry point: a text file read item by item, as numbers, texts and whole lines.
#include <cstdint>
#include <string>

#include "platform/core/textio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the order of reads; the rest is the file.
  const unsigned plan = data[0];
  plat::ItemReader r;
  r.openText(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  for (int i = 0; i < 64 && !r.atEnd(); ++i) {
    double d;
    float f;
    int n;
    long long l;
    std::string s;
    switch ((plan >> (i % 4 * 2)) & 3u) {
      case 0: r.readDouble(d) || r.readSingle(f); break;
      case 1: r.readInt(n) || r.readLong(l); break;
      case 2: r.readText(s); break;
      default: r.readLine(s); break;
    }
    if (r.failed()) r.clearError();
  }
  return 0;
}
