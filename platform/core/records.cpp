/*
 * Moves fixed-width fields between byte images and typed values, and holds whole files in memory
 * as records or as plain bytes. Both accessor families build on loadLE and storeLE, so the byte
 * order on disk doesn't depend on the machine. A bad offset in a RecordBuffer throws, while a bad
 * position in a BinaryFile only returns false, since file lengths are data and record layouts are
 * code. RecordFile copies records out into a RecordBuffer. RecordWriter copies them in and touches
 * the disk only in saveTo.
 */
#include "platform/core/records.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "platform/core/textio.h"

namespace plat {
namespace {

// Assembles the value byte by byte, so p needs no alignment: bytes 34 12 (hex) give 0x1234. It
// checks no bounds; callers do so first.
template <class U>
U loadLE(const uint8_t* p) {
  U v = 0;
  for (std::size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
  return v;
}

template <class U>
void storeLE(uint8_t* p, U v) {
  for (std::size_t i = 0; i < sizeof(U); ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Takes a 0-based offset, so the BinaryFile readers pass pos - 1, and only after has() has
// accepted the range.
const uint8_t* bytePtr(const std::string& s, std::size_t off) {
  return reinterpret_cast<const uint8_t*>(s.data()) + off;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// RecordBuffer

void RecordBuffer::clear() { std::fill(bytes_.begin(), bytes_.end(), 0); }

// Compares len with the room left instead of adding off + len, which could wrap round and pass.
// With 62 bytes, off 60 and len 4, only 2 are left, so it throws.
void RecordBuffer::check(std::size_t off, std::size_t len) const {
  if (off > bytes_.size() || len > bytes_.size() - off)
    throw std::out_of_range("record field outside the record");
}

int16_t RecordBuffer::i16(std::size_t off) const {
  check(off, 2);
  return static_cast<int16_t>(loadLE<uint16_t>(bytes_.data() + off));
}

int32_t RecordBuffer::i32(std::size_t off) const {
  check(off, 4);
  return static_cast<int32_t>(loadLE<uint32_t>(bytes_.data() + off));
}

float RecordBuffer::f32(std::size_t off) const {
  check(off, 4);
  // The bits are reinterpreted, not converted as a number: bytes 00 00 80 3F (hex) give 1.0.
  return std::bit_cast<float>(loadLE<uint32_t>(bytes_.data() + off));
}

double RecordBuffer::f64(std::size_t off) const {
  check(off, 8);
  return std::bit_cast<double>(loadLE<uint64_t>(bytes_.data() + off));
}

std::string RecordBuffer::str(std::size_t off, std::size_t len) const {
  check(off, len);
  return std::string(reinterpret_cast<const char*>(bytes_.data() + off), len);
}

void RecordBuffer::setI16(std::size_t off, int16_t v) {
  check(off, 2);
  storeLE(bytes_.data() + off, static_cast<uint16_t>(v));
}

void RecordBuffer::setI32(std::size_t off, int32_t v) {
  check(off, 4);
  storeLE(bytes_.data() + off, static_cast<uint32_t>(v));
}

void RecordBuffer::setF32(std::size_t off, float v) {
  check(off, 4);
  storeLE(bytes_.data() + off, std::bit_cast<uint32_t>(v));
}

void RecordBuffer::setF64(std::size_t off, double v) {
  check(off, 8);
  storeLE(bytes_.data() + off, std::bit_cast<uint64_t>(v));
}

// Every byte of the field is written, so no tail of a longer earlier text remains: "AB" in a field
// of 5 becomes "AB" and three blanks.
void RecordBuffer::setStr(std::size_t off, std::size_t len, std::string_view text) {
  check(off, len);
  std::size_t n = std::min(len, text.size());
  std::memcpy(bytes_.data() + off, text.data(), n);
  std::memset(bytes_.data() + off + n, ' ', len - n);
}

// ---------------------------------------------------------------------------------------
// Whole records

bool IsWholeRecords(std::size_t length, std::size_t recordLength) {
  // The zero test must come first, as a remainder by 0 is undefined. 8653 bytes in records of 62
  // leave 35 over, so they are not whole.
  return recordLength != 0 && length % recordLength == 0;
}

std::string RecordLengthFault(std::size_t length, std::size_t recordLength) {
  if (IsWholeRecords(length, recordLength)) return "";
  return "it is " + std::to_string(length) + (length == 1 ? " byte" : " bytes") +
         " long, not a whole number of records of " + std::to_string(recordLength) + " bytes";
}

std::string RecordLengthFaultText(const std::string& file, std::size_t length, std::size_t recordLength) {
  const std::string fault = RecordLengthFault(length, recordLength);
  return fault.empty() ? fault : "File " + file + " is damaged: " + fault + ".";
}

// ---------------------------------------------------------------------------------------
// RecordFile

bool RecordFile::open(const std::string& path, std::size_t recordLength) {
  data_.clear();
  recLen_ = recordLength;
  if (recordLength == 0) return false;
  if (!readWholeFile(path, data_)) {
    // The new record length stays set after a failed read, but with no data count() is 0 and
    // read() refuses every record.
    data_.clear();
    return false;
  }
  return true;
}

bool RecordFile::openBytes(std::string bytes, std::size_t recordLength) {
  recLen_ = recordLength;
  data_ = recordLength == 0 ? std::string() : std::move(bytes);
  return recordLength != 0;
}

// Rounds down, unlike read(): 130 bytes in records of 62 count as 2, yet read(3) still delivers
// the last 6 bytes.
long RecordFile::count() const { return recLen_ ? static_cast<long>(data_.size() / recLen_) : 0; }

bool RecordFile::read(long n, RecordBuffer& out) const {
  // Done before any refusal, so a false result never leaves the fields of an earlier record in
  // out.
  if (out.size() != recLen_) out.resize(recLen_);
  else out.clear();
  if (n < 1 || recLen_ == 0) return false;
  // Rounds up to let a cut last record through; it also guarantees start lies inside data_, so the
  // subtraction below cannot wrap.
  if (static_cast<std::size_t>(n - 1) >= (data_.size() + recLen_ - 1) / recLen_) return false;
  const std::size_t start = static_cast<std::size_t>(n - 1) * recLen_;
  const std::size_t len = std::min(recLen_, data_.size() - start);
  std::memcpy(out.data(), data_.data() + start, len);
  return true;
}

// ---------------------------------------------------------------------------------------
// RecordWriter

bool RecordWriter::put(long n, const RecordBuffer& rec) {
  if (n < 1 || recLen_ == 0) return false;
  // Keeps n * recLen_ within max_size(), so neither the product nor start + recLen_ can overflow.
  if (static_cast<std::size_t>(n - 1) > data_.max_size() / recLen_ - 1) return false;
  const std::size_t start = static_cast<std::size_t>(n - 1) * recLen_;
  // Grows only, so rewriting an early record keeps the later ones. The length stays a multiple of
  // recLen_, which append() relies on to find the next number.
  if (data_.size() < start + recLen_) data_.resize(start + recLen_, '\0');
  const std::size_t len = std::min(recLen_, rec.size());
  std::memcpy(data_.data() + start, rec.data(), len);
  // Clears what a longer record previously stored here may have left behind.
  std::memset(data_.data() + start + len, 0, recLen_ - len);
  return true;
}

bool RecordWriter::saveTo(const std::string& path) const { return writeFileAtomic(path, data_); }

// ---------------------------------------------------------------------------------------
// BinaryFile

bool BinaryFile::open(const std::string& path) {
  if (!readWholeFile(path, data_)) {
    data_.clear();
    return false;
  }
  return true;
}

bool BinaryFile::has(std::size_t pos, std::size_t len) const {
  // pos is tested first because pos - 1 would wrap at 0. In 10 bytes, position 9 has room for 2
  // and position 10 does not; a length of 0 is accepted even at 11.
  return pos >= 1 && pos - 1 <= data_.size() && len <= data_.size() - (pos - 1);
}

bool BinaryFile::i16(std::size_t pos, int16_t& v) const {
  if (!has(pos, 2)) return false;
  v = static_cast<int16_t>(loadLE<uint16_t>(bytePtr(data_, pos - 1)));
  return true;
}

bool BinaryFile::i32(std::size_t pos, int32_t& v) const {
  if (!has(pos, 4)) return false;
  v = static_cast<int32_t>(loadLE<uint32_t>(bytePtr(data_, pos - 1)));
  return true;
}

bool BinaryFile::f32(std::size_t pos, float& v) const {
  if (!has(pos, 4)) return false;
  v = std::bit_cast<float>(loadLE<uint32_t>(bytePtr(data_, pos - 1)));
  return true;
}

bool BinaryFile::f64(std::size_t pos, double& v) const {
  if (!has(pos, 8)) return false;
  v = std::bit_cast<double>(loadLE<uint64_t>(bytePtr(data_, pos - 1)));
  return true;
}

bool BinaryFile::bytes(std::size_t pos, std::size_t len, std::string& v) const {
  if (!has(pos, len)) return false;
  v.assign(data_, pos - 1, len);
  return true;
}

}  // namespace plat
