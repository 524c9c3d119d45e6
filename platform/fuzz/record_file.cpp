// Fuzz entry point: a fixed-length record file (RecordFile) and byte-position reads
// (BinaryFile) over the same bytes.  The first byte is the record length (1 to 255).
#include <cstdint>
#include <string>

#include "platform/core/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t length = data[0] == 0 ? 1 : data[0];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  plat::RecordFile f;
  if (!f.openBytes(bytes, length)) return 0;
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
