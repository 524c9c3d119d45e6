/*
 * Checks fixed-length binary records from single fields up to whole files. RecordBuffer lays
 * fields out at byte offsets, RecordWriter collects buffers under record numbers and saves them,
 * and RecordFile reads them back by the same numbers. BinaryFile reads single values at any byte
 * position instead. Offsets in a buffer count from 0, but record numbers and BinaryFile positions
 * count from 1.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "platform/core/records.h"
#include "testing/temp_dir.h"

namespace plat {
namespace {

using plat::testing::TempDir;

// A 6-byte record as the shipped food-form table holds it: code, two factors packed.
RecordBuffer foodForm(int16_t code, float f) {
  // The factor starts at byte 2, directly after the 2-byte code; aligning it to 4 bytes would make
  // the record 8 bytes long.
  RecordBuffer r(6);
  r.setI16(0, code);
  r.setF32(2, f);
  return r;
}

TEST(Records, FieldsAreLittleEndianAndPacked) {
  RecordBuffer r(20);
  r.setI16(0, -2);
  r.setI32(2, 0x01020304);
  r.setF32(6, 1.0f);
  r.setF64(10, -2.5);
  r.setStr(18, 2, "abc");
  // -2 is stored as FE FF, and the single 1.0, 3F800000 in hex, as 00 00 80 3F. The text "abc" is
  // cut to its field of 2 bytes.
  const uint8_t expected[] = {0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F,
                              0, 0, 0, 0, 0, 0, 0x04, 0xC0, 'a', 'b'};
  ASSERT_EQ(r.size(), sizeof expected);
  for (std::size_t i = 0; i < sizeof expected; ++i) EXPECT_EQ(r.data()[i], expected[i]) << i;
  EXPECT_EQ(r.i16(0), -2);
  EXPECT_EQ(r.i32(2), 0x01020304);
  EXPECT_EQ(r.f32(6), 1.0f);
  EXPECT_EQ(r.f64(10), -2.5);
  EXPECT_EQ(r.str(18, 2), "ab");
  r.setStr(18, 2, "x");
  // Shorter text is filled up with blanks, and reading does not remove them.
  EXPECT_EQ(r.str(18, 2), "x ");
  // The whole field has to fit: 4 bytes from offset 17 would end at 20, one past the last byte.
  EXPECT_THROW(r.i32(17), std::out_of_range);
  EXPECT_THROW(r.setF64(13, 0), std::out_of_range);
  EXPECT_THROW(r.str(19, 5), std::out_of_range);
}

TEST(Records, RandomAccessByRecordNumber) {
  TempDir dir;
  RecordWriter w(6);
  ASSERT_TRUE(w.put(1, foodForm(11, .8f)));
  ASSERT_TRUE(w.put(3, foodForm(120, 1.0f)));  // record 2 stays zero
  ASSERT_TRUE(w.append(foodForm(7, 2.5f)));
  EXPECT_FALSE(w.put(0, foodForm(1, 1)));
  EXPECT_FALSE(w.put(LONG_MAX, foodForm(1, 1)));
  EXPECT_EQ(w.count(), 4);
  ASSERT_TRUE(w.saveTo(dir / "FOODFORM.DAT"));

  RecordFile f;
  // Saved in upper case and opened in lower case, so opening has to ignore case as well.
  ASSERT_TRUE(f.open(dir / "foodform.dat", 6));
  EXPECT_EQ(f.count(), 4);
  RecordBuffer r;
  ASSERT_TRUE(f.read(3, r));
  EXPECT_EQ(r.i16(0), 120);
  EXPECT_EQ(r.f32(2), 1.0f);
  ASSERT_TRUE(f.read(2, r));
  EXPECT_EQ(r.i16(0), 0);
  ASSERT_TRUE(f.read(4, r));
  EXPECT_EQ(r.f32(2), 2.5f);
  // Past the end or below 1: an empty record.
  for (long n : {5L, 0L, -1L, 1000000L, LONG_MAX}) {
    EXPECT_FALSE(f.read(n, r)) << n;
    // The buffer still held record 4 or an earlier failed read; a failed read must clear it yet
    // keep the record length.
    EXPECT_EQ(r.size(), 6u);
    EXPECT_EQ(r.i16(0), 0);
    EXPECT_EQ(r.f32(2), 0.0f);
  }
  EXPECT_FALSE(f.open(dir / "none.dat", 6));
  EXPECT_FALSE(f.open(dir / "foodform.dat", 0));
}

TEST(Records, ShortLastRecordIsPaddedWithZeros) {
  TempDir dir;
  // The length is given because the data contains zero bytes, and a plain literal would end at the
  // first one.
  dir.write("short.dat", std::string("\x01\x00\x02\x00\x03", 5));
  RecordFile f;
  ASSERT_TRUE(f.open(dir / "short.dat", 4));
  // Only whole records are counted, 5 / 4 = 1, yet record 2 can still be read: its one byte 03 is
  // filled up to 03 00 00 00, which is 3.
  EXPECT_EQ(f.count(), 1);
  RecordBuffer r;
  ASSERT_TRUE(f.read(2, r));
  EXPECT_EQ(r.i32(0), 3);
}

// A file of fixed-length records is a whole number of them: one that is not (bytes before
// the first record or after the last, a record cut short) is named with its length and the
// record length, the same through RecordFile, BinaryFile and the free functions.
TEST(Records, ALengthThatIsNotWholeRecordsIsNamed) {
  struct Case {
    std::size_t length, recordLength;
    std::string fault;  // "" when whole
  };
  const Case cases[] = {
      {0, 4, ""},
      {2920, 4, ""},
      {2923, 4, "it is 2923 bytes long, not a whole number of records of 4 bytes"},
      {2927, 4, "it is 2927 bytes long, not a whole number of records of 4 bytes"},
      {62 * 800 + 3, 62, "it is 49603 bytes long, not a whole number of records of 62 bytes"},
      {1, 6, "it is 1 byte long, not a whole number of records of 6 bytes"},
      {5, 1, ""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " / " + std::to_string(c.recordLength));
    EXPECT_EQ(IsWholeRecords(c.length, c.recordLength), c.fault.empty());
    EXPECT_EQ(RecordLengthFault(c.length, c.recordLength), c.fault);
    EXPECT_EQ(RecordLengthFaultText("w.PE2", c.length, c.recordLength),
              c.fault.empty() ? "" : "File w.PE2 is damaged: " + c.fault + ".");
    dir.write("f.dat", std::string(c.length, '\x01'));
    RecordFile f;
    ASSERT_TRUE(f.open(dir / "f.dat", c.recordLength));
    EXPECT_EQ(f.length(), c.length);
    EXPECT_EQ(f.whole(), c.fault.empty());
    EXPECT_EQ(f.lengthFault(), c.fault);
    BinaryFile b;
    ASSERT_TRUE(b.open(dir / "f.dat"));
    EXPECT_EQ(b.lengthFault(c.recordLength), c.fault);
  }
  // With a record length of 0 nothing is whole, not even an empty file.
  EXPECT_FALSE(IsWholeRecords(0, 0));
}

TEST(Records, BinaryReadsAtBytePositions) {
  BinaryFile b;
  RecordBuffer r(14);
  r.setI16(0, 42);
  r.setI32(2, -7);
  r.setF32(6, .5f);
  r.setF32(10, 3.0f);
  b.openBytes(std::string(reinterpret_cast<const char*>(r.data()), r.size()));
  int16_t i16 = 0;
  int32_t i32 = 0;
  float f = 0;
  double d = 0;
  std::string s;
  // The field at offset 0 of the buffer is read at position 1, the one at offset 2 at position 3.
  ASSERT_TRUE(b.i16(1, i16));
  EXPECT_EQ(i16, 42);
  ASSERT_TRUE(b.i32(3, i32));
  EXPECT_EQ(i32, -7);
  ASSERT_TRUE(b.f32(11, f));
  EXPECT_EQ(f, 3.0f);
  // The 8 bytes from position 7 are the last that fit in 14. They span both singles, so only
  // success is checked, not the value.
  ASSERT_TRUE(b.f64(7, d));
  ASSERT_TRUE(b.bytes(14, 1, s));
  // Byte 14 is the highest byte of 3.0f, which is 40400000 in hex.
  EXPECT_EQ(s, std::string("\x40", 1));
  // Past the end and position 0 fail and leave the value alone.
  EXPECT_FALSE(b.f32(12, f));
  EXPECT_FALSE(b.i16(0, i16));
  EXPECT_FALSE(b.bytes(15, 1, s));
  // Position plus count would wrap around to a small number here, so the range check must not rely
  // on that sum.
  EXPECT_FALSE(b.bytes(static_cast<std::size_t>(-1), 2, s));
  // Reading no bytes directly behind the last one succeeds.
  EXPECT_TRUE(b.bytes(15, 0, s));
  EXPECT_EQ(f, 3.0f);
  EXPECT_EQ(i16, 42);
  EXPECT_FALSE(b.open("/nonexistent/intake.bin"));
  // A failed open also drops the bytes held before.
  EXPECT_EQ(b.length(), 0u);
}

}  // namespace
}  // namespace plat
