// Fuzz entry point: a fixed-length record file (RecordFile) and byte-position reads
// (BinaryFile) over the same bytes, and the rule of whole records both give.  The first
// byte is the record length (1 to 255).
#include <cstdint>
#include <string>

#include "platform/core/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t length = data[0] == 0 ? 1 : data[0];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  plat::RecordFile f;
  if (!f.openBytes(bytes, length)) return 0;
  // One rule of whole records, however the file is held: the clause names the length and
  // the record length exactly when the length is not a multiple of the record length.
  const bool whole = bytes.size() % length == 0;
  if (f.whole() != whole || f.lengthFault().empty() != whole ||
      plat::RecordLengthFaultText("f", bytes.size(), length).empty() != whole)
    __builtin_trap();
  if (!whole && f.lengthFault().find(std::to_string(bytes.size()) + " byte") == std::string::npos) __builtin_trap();
  plat::RecordBuffer rec(length);
  for (long n = 0; n <= f.count() + 1 && n <= 1000; ++n) {
    f.read(n, rec);
    for (std::size_t off = 0; off + 8 <= rec.size(); off += 7) {
      rec.i16(off);
      rec.i32(off);
      rec.f32(off);
      rec.f64(off);
      rec.str(off, 8);
    }
  }
  plat::BinaryFile b;
  b.openBytes(bytes);
  if (b.lengthFault(length) != f.lengthFault()) __builtin_trap();
  int16_t i16 = 0;
  int32_t i32 = 0;
  float f32 = 0;
  double f64 = 0;
  std::string text;
  for (std::size_t pos = 0; pos <= b.length() + 9 && pos <= 4000; pos += 3) {
    b.i16(pos, i16);
    b.i32(pos, i32);
    b.f32(pos, f32);
    b.f64(pos, f64);
    b.bytes(pos, length, text);
  }
  return 0;
}
