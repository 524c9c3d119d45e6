/*
 * Decodes generated files from strings held in memory, giving the tests a second opinion on what
 * the generator wrote and the platform readers return. The support list comes first: its database
 * type, file names and food-form count are what readMaster and walkIntake need as arguments.
 * Binary fields go through the little-endian helpers, text through the Items cursor, whose item
 * and line calls share one position and so must follow the file's order. Format errors in intake
 * files are reported as text in the result, and generated datasets are cached for the whole
 * process.
 */
#include "tools/sampledata/tests/test_support.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <tuple>
#include <sstream>
#include <unistd.h>

#include "platform/core/text.h"

namespace sdtest {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs that tests compare. A file that cannot be opened gives an
// empty string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> filesBelow(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), folder).string());
  // Directory iteration has no defined order; sorting makes two listings comparable.
  std::sort(out.begin(), out.end());
  return out;
}

// The casts to unsigned stop bytes from 0x80 up from sign-extending: FE FF gives 0xFFFE, which is
// -2. An offset past the end throws through at().
int16_t le16(const std::string& b, std::size_t off) {
  const auto lo = static_cast<uint8_t>(b.at(off));
  const auto hi = static_cast<uint8_t>(b.at(off + 1));
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

int32_t le32(const std::string& b, std::size_t off) {
  uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<uint8_t>(b.at(off + i));
  return static_cast<int32_t>(u);
}

float leF32(const std::string& b, std::size_t off) {
  const auto u = static_cast<uint32_t>(le32(b, off));
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

namespace {
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

// Skips blanks and line ends, reads one quoted or plain item, then takes a single separator. From
// "A, B" in quotes, a comma and 5, the first call returns A, B and the second 5. Two commas in a
// row give an empty item, as does the end of the text.
std::string Items::item() {
  while (pos_ < t_.size() && (t_[pos_] == ' ' || isLineEnd(t_[pos_]))) ++pos_;
  std::string out;
  if (pos_ < t_.size() && t_[pos_] == '"') {
    const std::size_t close = t_.find('"', pos_ + 1);
    out = t_.substr(pos_ + 1, close == std::string::npos ? std::string::npos : close - pos_ - 1);
    // Without a closing quote the item is the rest of the text.
    pos_ = close == std::string::npos ? t_.size() : close + 1;
    while (pos_ < t_.size() && t_[pos_] == ' ') ++pos_;
  } else {
    while (pos_ < t_.size() && t_[pos_] != ',' && !isLineEnd(t_[pos_])) out += t_[pos_++];
    out = plat::trimRight(out);
  }
  // CR LF is taken as one separator. A line() call after the last item of a line thus starts on
  // the next line instead of returning an empty rest.
  if (pos_ < t_.size() && t_[pos_] == ',') {
    ++pos_;
  } else if (pos_ < t_.size() && t_[pos_] == '\r') {
    ++pos_;
    if (pos_ < t_.size() && t_[pos_] == '\n') ++pos_;
  } else if (pos_ < t_.size() && t_[pos_] == '\n') {
    ++pos_;
  }
  return out;
}

// Skips nothing beforehand, so a blank line returns an empty string and still moves the position
// on.
std::string Items::line() {
  std::string out;
  while (pos_ < t_.size() && !isLineEnd(t_[pos_])) out += t_[pos_++];
  if (pos_ < t_.size() && t_[pos_] == '\r') ++pos_;
  if (pos_ < t_.size() && t_[pos_] == '\n') ++pos_;
  return out;
}

std::size_t Items::lineNumber() const {
  return 1 + static_cast<std::size_t>(std::count(t_.begin(), t_.begin() + static_cast<std::ptrdiff_t>(pos_), '\n'));
}

bool Items::atEnd() const {
  for (std::size_t i = pos_; i < t_.size(); ++i)
    if (t_[i] != ' ' && !isLineEnd(t_[i])) return false;
  return true;
}

// Without "=" the whole line is parsed, so a bare "300" gives 300; text that does not start with a
// number gives 0.
int valueOfLine(const std::string& line) {
  const std::size_t eq = line.find('=');
  const std::string rest = eq == std::string::npos ? line : line.substr(eq + 1);
  return std::atoi(rest.c_str());
}

// The calls must follow the file's line order. An unreadable list raises no error: its type
// becomes 0 and its names are empty.
SupportList readSupportList(const std::string& folder) {
  Items in(readFile(folder + "/" + sampledata::kSupportListName));
  SupportList s;
  in.line();
  s.databaseType = valueOfLine(in.line());
  s.version = in.line();
  s.surveyName = in.line();
  const int names = s.databaseType == 0 ? 7 : 6;
  for (int i = 0; i < names; ++i) s.files.push_back(in.item());
  s.first = valueOfLine(in.line());
  s.last = valueOfLine(in.line());
  in.line();
  // Both ends count: first 1 and last 4 give four names.
  for (int k = s.first; k <= s.last; ++k) s.dailyTotal.push_back(in.item());
  in.line();
  for (int k = s.first; k <= s.last; ++k) s.occasions.push_back(in.item());
  s.highest = valueOfLine(in.line());
  s.inUse = valueOfLine(in.line());
  s.foodForms = valueOfLine(in.line());
  const int n = valueOfLine(in.line());
  for (int p = 0; p < n; ++p) s.populations.push_back(in.item());
  return s;
}

std::vector<MasterRecord> readMaster(const std::string& path, int databaseType) {
  const std::string b = readFile(path);
  const std::size_t len = databaseType == 0 ? 60 : 62;
  const std::size_t codeWidth = databaseType == 0 ? 8 : 10;
  // An empty element at the front lets record number i be found at out[i].
  std::vector<MasterRecord> out(1);
  // An incomplete record at the end is ignored: 130 bytes at 62 each give two records.
  for (std::size_t off = 0; off + len <= b.size(); off += len) {
    MasterRecord r;
    r.index = le16(b, off);
    r.code = plat::trim(b.substr(off + 2, codeWidth));
    r.cropGroup = plat::trim(b.substr(off + 2 + codeWidth, 3));
    r.factor = leF32(b, off + 5 + codeWidth);
    r.name = plat::trimRight(b.substr(off + 9 + codeWidth, 39));
    r.ffCount = le16(b, off + 48 + codeWidth);
    r.ffFirst = le16(b, off + 50 + codeWidth);
    out.push_back(r);
  }
  return out;
}

IntakeWalk walkIntake(const std::string& folder, const std::vector<std::string>& files, bool occasions,
                      int foodFormCount) {
  IntakeWalk walk;
  const std::size_t entrySize = occasions ? 8 : 6;
  for (std::size_t f = 0; f < files.size() && walk.error.empty(); ++f) {
    const std::string b = readFile(folder + files[f]);
    std::size_t off = 0;
    // Reads off by reference, so the message shows the position at the time of the call. It does
    // not leave the loop itself; the caller breaks or the loop conditions see the error.
    auto fail = [&](const std::string& what) {
      walk.error = files[f] + " at byte " + std::to_string(off) + ": " + what;
    };
    // off never exceeds b.size(), because each advance follows a length check; the unsigned
    // subtraction depends on that.
    while (walk.error.empty() && b.size() - off >= 33) {
      if (b[off] != 'H') {
        fail("header record type is not H");
        break;
      }
      const int32_t id = le32(b, off + 1);
      const char region = b[off + 9];
      const int groups = le16(b, off + 29);
      off += 33;
      // A header with id 0 is passed over without being counted or having groups read.
      if (id == 0) continue;
      ++walk.headers;
      for (int g = 0; g < groups && walk.error.empty(); ++g) {
        if (b.size() - off < 2) {
          fail("file ends inside a record group");
          break;
        }
        const int flag = le16(b, off);
        off += 2;
        if (flag == 0) {
          ++walk.absentGroups;
          continue;
        }
        if (flag != 1) {
          fail("presence flag " + std::to_string(flag));
          break;
        }
        // Covers the demographic (39 bytes) and body (35 bytes) records together, so the fields
        // below need no checks of their own.
        if (b.size() - off < 74) {
          fail("file ends inside a person's records");
          break;
        }
        PersonRecord p;
        p.fileNumber = static_cast<int>(f) + 1;
        p.participantId = id;
        p.region = region;
        const std::size_t a = off;
        if (b[a] != 'A') fail("demographic record type is not A");
        p.personNumber = le16(b, a + 5);
        p.age = le16(b, a + 8);
        p.sex = b[a + 10];
        p.race = b[a + 11];
        p.hispanic = b[a + 12];
        p.pregnancy = b[a + 14];
        p.nursing = b[a + 15];
        p.sampleWeight = le32(b, a + 23);
        const std::size_t r = off + 39;
        if (b[r] != 'B') fail("body record type is not B");
        p.bodyWeight = leF32(b, r + 3);
        p.month = le16(b, r + 11);
        p.dayOfMonth = le16(b, r + 13);
        const int k1 = le16(b, r + 17);
        p.waterCode[0] = le16(b, r + 19);
        const int k2 = le16(b, r + 29);
        p.waterCode[1] = le16(b, r + 31);
        off += 74;
        // Negative counts are tested separately, since -1 and 3 would add up to a plausible 2.
        // Counts 3 and 2 need 5 * 8 = 40 bytes in an occasion file.
        if (k1 < 0 || k2 < 0 || b.size() - off < static_cast<std::size_t>(k1 + k2) * entrySize) {
          fail("food entries run past the end of the file");
          break;
        }
        for (int d = 0; d < 2; ++d) {
          const int k = d == 0 ? k1 : k2;
          for (int e = 0; e < k; ++e) {
            FoodEntry entry;
            entry.combination = le16(b, off);
            entry.grams = leF32(b, off + 2);
            if (occasions) entry.clock = le16(b, off + 6);
            // Combinations are 1-based. The person's remaining entries are still read, and a later
            // bad one replaces the message.
            if (entry.combination < 1 || entry.combination > foodFormCount)
              fail("food-form combination " + std::to_string(entry.combination) + " out of range");
            p.days[d].push_back(entry);
            off += entrySize;
          }
        }
        walk.persons.push_back(std::move(p));
      }
    }
    // Catches 1 to 32 leftover bytes, too few for a header. An empty file passes.
    if (walk.error.empty() && off != b.size())
      walk.error = files[f] + ": " + std::to_string(b.size() - off) + " bytes after the last record group";
  }
  return walk;
}

void generateInto(Generated& g, int databaseType, int participants, uint32_t seed) {
  sampledata::Options o;
  o.databaseType = databaseType;
  o.participants = participants;
  o.seed = seed;
  g.ok = sampledata::generate(o, g.dir.path(), &g.error, &g.summary);
}

const Generated& cachedDataset(int databaseType, int participants, uint32_t seed) {
  static std::map<std::tuple<int, int, uint32_t>, std::unique_ptr<Generated>> cache;
  auto& slot = cache[{databaseType, participants, seed}];
  // A failed generation is cached as well, so every caller has to check ok before using the
  // folder.
  if (!slot) {
    slot = std::make_unique<Generated>();
    generateInto(*slot, databaseType, participants, seed);
  }
  return *slot;
}

}  // namespace sdtest
