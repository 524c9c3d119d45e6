#include "tolv10/core/reports/cec_record_file.h"

#include <algorithm>

#include "platform/core/text.h"

namespace tolv10 {

namespace {

constexpr const char* kBlanks = " \t\r\n";

bool ReadTextLine(plat::ItemReader& in, std::string& s) {
  if (!in.readLine(s)) return false;
  s = plat::trim(s);
  return true;
}

// A count of lines that follow: not negative.
bool ReadCount(plat::ItemReader& in, int& n) { return in.readInt(n) && n >= 0; }

}  // namespace

CecFileLayout CecLayoutOf(const ReportSettings& run) {
  CecFileLayout layout;
  layout.dietaryOrWater = run.IncludeDietary == "Y" || run.IncludePrzmExams > 0;
  layout.waterYear = run.IncludePrzmExams != 0;
  return layout;
}

CecRecordReader::CecRecordReader(std::size_t blockBytes) : blockBytes_(std::max<std::size_t>(blockBytes, 1)) {}

// Reads on: the text not yet parsed (from `from` on) and the part line kept aside, then at
// least a block from the file (and as much again as is held, so that a long record costs a
// few reads, not one per block); the reader is opened on the whole lines of it and the
// part line after them is kept aside again.  Each byte is copied a bounded number of times,
// whatever the size of the file.
bool CecRecordReader::readOn(std::size_t from) {
  const std::string& parsed = text_.text();
  std::string held = parsed.substr(std::min(from, parsed.size()));
  held += tail_;
  tail_.clear();
  const std::size_t want = std::min(std::max(blockBytes_, held.size()), fileLeft_);
  const std::size_t old = held.size();
  held.resize(old + want);
  const std::size_t n = want == 0 ? 0 : std::fread(held.data() + old, 1, want, file_.get());
  held.resize(old + n);
  fileLeft_ -= std::min(fileLeft_, n);
  if (n == 0) {
    if (std::ferror(file_.get())) return false;
    fileDone_ = true;
  }
  if (!fileDone_) {
    const std::size_t lastLineEnd = held.rfind('\n');
    const std::size_t whole = lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1;
    tail_.assign(held, whole);
    held.resize(whole);
  }
  text_.openPart(std::move(held));
  return true;
}

// Runs parse over the whole lines held; when it runs out of text while the file has more,
// reads on and parses again from the same place.
template <class Parse>
bool CecRecordReader::parseWithRefill(Parse parse) {
  for (;;) {
    const std::size_t start = text_.position();
    if (parse(text_)) return true;
    if (text_.error() != plat::ItemReader::Error::PastEnd || fileDone_ || !readOn(start)) return false;
  }
}

bool CecRecordReader::open(const std::string& path, const CecFileLayout& layout) {
  layout_ = layout;
  header_ = CecFileHeader{};
  text_.openText(std::string());
  tail_.clear();
  records_ = 0;
  damaged_ = false;
  file_.reset(std::fopen(path.c_str(), "rb"));
  fileDone_ = false;
  if (!file_) {
    fileDone_ = true;
    return false;
  }
  fileLeft_ = SIZE_MAX;
  if (std::fseek(file_.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(file_.get());
    if (size >= 0) fileLeft_ = static_cast<std::size_t>(size);
  }
  std::rewind(file_.get());
  fileLeft_ -= std::min(fileLeft_, plat::skipByteOrderMark(file_.get()));
  if (!parseWithRefill([this](plat::ItemReader& in) { return readHeader(in); })) {
    damaged_ = true;
    return false;
  }
  return true;
}

bool CecRecordReader::readHeader(plat::ItemReader& in) {
  CecFileHeader& h = header_;
  h = CecFileHeader{};
  if (!ReadTextLine(in, h.AnalysisName) || !in.readInt(h.BoundMode)) return false;
  if (h.BoundMode == 2 && !(in.readSingle(h.LowPercentAbove) && in.readSingle(h.HighPercentAbove))) return false;
  if (!in.readSingle(h.LowBound) || !in.readSingle(h.HighBound) || !ReadTextLine(in, h.RunDate) ||
      !in.readInt(h.Iterations) || !in.readInt(h.Seed))
    return false;
  if (layout_.dietaryOrWater &&
      !(ReadTextLine(in, h.DietaryResidueFile) && in.readInt(h.UseAdjustmentFactor2) && in.readSingle(h.DietaryPotency)))
    return false;
  if (!ReadCount(in, h.RouteRowCount)) return false;
  h.RouteRowLines.assign(1, std::string());
  if (h.RouteRowCount > 0) {
    if (!ReadTextLine(in, h.AgmFile)) return false;
    std::string line;
    for (int i = 1; i <= h.RouteRowCount; ++i) {
      if (!in.readLine(line)) return false;
      h.RouteRowLines.push_back(line);
    }
    if (!in.readInt(h.IncludeInhalation) || !in.readInt(h.IncludeDermal) || !in.readInt(h.IncludeOral)) return false;
  }
  return true;
}

bool CecRecordReader::readRecord(plat::ItemReader& in, CecRecord& r) {
  r.categories.clear();
  r.routeRows.clear();
  r.WaterYear = 0;
  if (!(in.readLong(r.PID) && in.readLong(r.HouseholdId) && in.readInt(r.DataSet) && in.readInt(r.SPNUM) &&
        in.readInt(r.Iteration) && in.readInt(r.Sex) && in.readInt(r.Age) && in.readSingle(r.BodyWeight) &&
        in.readLong(r.Weight)))
    return false;
  if (layout_.waterYear && !in.readInt(r.WaterYear)) return false;
  const auto block = [&in](std::vector<CecExposureLine>& lines, int lowRow, int highRow, int lowCategory) {
    int n = 0;
    if (!ReadCount(in, n)) return false;
    for (int j = 0; j < n; ++j) {
      CecExposureLine line;
      if (!(in.readInt(line.row) && in.readInt(line.category) && in.readSingle(line.value))) return false;
      if (line.row < lowRow || line.row > highRow || line.category < lowCategory || line.category > 6) return false;
      lines.push_back(line);
    }
    return true;
  };
  return block(r.categories, 0, 1, 0) && block(r.routeRows, 1, header_.RouteRowCount, 1);
}

CecRecordReader::Next CecRecordReader::next(CecRecord& record) {
  if (!file_ || damaged_) return damaged_ ? Next::Damaged : Next::End;
  // Only blanks and line ends left of what was read: the end, or read on.
  while (text_.atEof() && tail_.find_first_not_of(kBlanks) == std::string::npos) {
    if (fileDone_) return Next::End;
    if (!readOn(text_.text().size())) {
      damaged_ = true;
      return Next::Damaged;
    }
  }
  if (!parseWithRefill([&](plat::ItemReader& in) { return readRecord(in, record); })) {
    damaged_ = true;
    return Next::Damaged;
  }
  ++records_;
  return Next::Record;
}

}  // namespace tolv10
