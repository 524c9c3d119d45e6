#pragma once
// Fixed-length random-access record files (record numbers from 1, little-endian packed
// fields) and binary reads at byte offsets.  Files are read whole into memory; names are
// resolved with resolveExisting (paths.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// One record's bytes with little-endian field access at 0-based offsets.  A field that
// does not lie inside the record is a programming error: std::out_of_range is thrown.
class RecordBuffer {
 public:
  explicit RecordBuffer(std::size_t length = 0) : bytes_(length, 0) {}
  std::size_t size() const { return bytes_.size(); }
  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }
  void clear();                   // all bytes 0
  void resize(std::size_t length) { bytes_.assign(length, 0); }

  int16_t i16(std::size_t off) const;
  int32_t i32(std::size_t off) const;
  float f32(std::size_t off) const;
  double f64(std::size_t off) const;
  uint8_t u8(std::size_t off) const { return bytes_.at(off); }
  // A fixed-length text field (bytes as they stand, blanks and NULs kept).
  std::string str(std::size_t off, std::size_t len) const;

  void setI16(std::size_t off, int16_t v);
  void setI32(std::size_t off, int32_t v);
  void setF32(std::size_t off, float v);
  void setF64(std::size_t off, double v);
  void setU8(std::size_t off, uint8_t v) { bytes_.at(off) = v; }
  // Writes text into a fixed-length field, padded with blanks, cut at len.
  void setStr(std::size_t off, std::size_t len, std::string_view text);

 private:
  void check(std::size_t off, std::size_t len) const;
  std::vector<uint8_t> bytes_;
};

// --- Whole records ----------------------------------------------------------------------
// A file of fixed-length records holds a whole number of them: a length that is not is a
// file damaged or cut (a stray byte before the first record shifts every field of every
// record after it), which each reader refuses before it reads a record, with the one
// wording below, however many records it needs.

// True when `length` bytes are a whole number of records of recordLength bytes (an empty
// file is; nothing is for a record length of 0).
bool IsWholeRecords(std::size_t length, std::size_t recordLength);
// "" for a whole number of records; otherwise the clause a reader's message gives after
// the file's name: "it is 8653 bytes long, not a whole number of records of 62 bytes".
std::string RecordLengthFault(std::size_t length, std::size_t recordLength);
// The sentence for a file named `file` (as the caller shows it), "" when whole:
// "File racmast.dat is damaged: it is 8653 bytes long, not a whole number of records of
// 62 bytes."
std::string RecordLengthFaultText(const std::string& file, std::size_t length, std::size_t recordLength);

// A file of fixed-length records held in memory (shipped reference tables are small).
class RecordFile {
 public:
  // Reads the file; false when it cannot be read or recordLength is 0.
  bool open(const std::string& path, std::size_t recordLength);
  // Uses bytes already in memory; false when recordLength is 0.
  bool openBytes(std::string bytes, std::size_t recordLength);
  std::size_t recordLength() const { return recLen_; }
  // The file's length in bytes.
  std::size_t length() const { return data_.size(); }
  // Number of whole records in the file.
  long count() const;
  // Whether the file is a whole number of records, and the clause of RecordLengthFault
  // ("" when it is).
  bool whole() const { return IsWholeRecords(data_.size(), recLen_); }
  std::string lengthFault() const { return RecordLengthFault(data_.size(), recLen_); }
  // Reads record n (1-based) into out (resized to the record length).  A record past the
  // end (or below 1) reads as all zeros and the result is false.  A last record cut short
  // by the end of the file reads as its bytes followed by zeros (true).
  bool read(long n, RecordBuffer& out) const;
  const std::string& bytes() const { return data_; }

 private:
  std::string data_;
  std::size_t recLen_ = 0;
};

// Writes fixed-length records (used by the tools and the programs' work files).
class RecordWriter {
 public:
  explicit RecordWriter(std::size_t recordLength) : recLen_(recordLength) {}
  // Sets record n (1-based), growing the file with zero records as needed.  A record of
  // another length is cut or padded with zeros.  False (nothing written) for n below 1 or
  // a record length of 0.
  bool put(long n, const RecordBuffer& rec);
  bool append(const RecordBuffer& rec) { return put(count() + 1, rec); }
  long count() const { return recLen_ ? static_cast<long>(data_.size() / recLen_) : 0; }
  const std::string& bytes() const { return data_; }
  bool saveTo(const std::string& path) const;  // atomic replace

 private:
  std::string data_;
  std::size_t recLen_;
};

// A binary file read at 1-based byte positions (the survey intake files are read so).
class BinaryFile {
 public:
  bool open(const std::string& path);
  // Uses bytes already in memory.
  void openBytes(std::string bytes) { data_ = std::move(bytes); }
  std::size_t length() const { return data_.size(); }
  // A file read as fixed-length records of recordLength bytes: the clause of
  // RecordLengthFault ("" when it is a whole number of them).
  std::string lengthFault(std::size_t recordLength) const { return RecordLengthFault(data_.size(), recordLength); }
  // True when len bytes are available from 1-based position pos.
  bool has(std::size_t pos, std::size_t len) const;
  // The readers return false (and leave v untouched) past the end.
  bool i16(std::size_t pos, int16_t& v) const;
  bool i32(std::size_t pos, int32_t& v) const;
  bool f32(std::size_t pos, float& v) const;
  bool f64(std::size_t pos, double& v) const;
  bool bytes(std::size_t pos, std::size_t len, std::string& v) const;
  const std::string& data() const { return data_; }

 private:
  std::string data_;
};

}  // namespace plat
