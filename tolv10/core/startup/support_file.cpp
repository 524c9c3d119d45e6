#include "tolv10/core/startup/support_file.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace tolv10 {

namespace {

using plat::Buttons;
using plat::Icon;

const char* const kFileError = "Tolvane support file error";
const char* const kModuleTitle = "Tolvane Computational Module";
constexpr int kMaxIntakeSets = 4;  // a run reads at most four intake data sets
constexpr long long kInt16Max = std::numeric_limits<int16_t>::max();

// The keys of the file, in file order: the word the reader looks for in a line (lower case)
// and the key's name in messages.  The listed keys stand once per entry, their entries
// named "g_Exp4Fl$(k)" and "g_Flx$(k)".
enum Key {
  kMakeCode,
  kNSetsIntakeData,
  kExp4Fl,
  kFirstHhid,
  kLastHhid,
  kFirstPid,
  kLastPid,
  kSurveyName,
  kHighRacIndex,
  kNrac,
  kNracff,
  kFlx,
  kWaterDirectAll,
  kWaterIndirectAll,
  kNffWaterIndirect,
  kWaterDirectTap,
  kWaterDirectBottled,
  kTnhh,
  kKeyCount
};
struct KeyName {
  const char* word;
  const char* shown;
};
constexpr std::array<KeyName, kKeyCount> kKeys = {{
    {"g_makecode$", "g_MakeCode"},
    {"g_nsetsintakedata", "g_NSetsIntakeData"},
    {"g_exp4fl$", "g_Exp4Fl$"},
    {"g_firsthhidnhanes", "g_FirstHHIDNHANES&"},
    {"g_lasthhidnhanes", "g_LastHHIDNHANES&"},
    {"g_firstpidnhanes", "g_FirstPIDNHANES&"},
    {"g_lastpidnhanes", "g_LastPIDNHANES&"},
    {"g_surveyname", "g_SurveyName$"},
    {"highracindex", "g_HighRACIndex"},
    {"nrac", "g_NRAC"},
    {"nracff", "g_NRACFF"},
    {"g_flx$", "g_Flx$"},
    {"waterffdirectall", "g_WaterFFDirectAll"},
    {"waterffindirectall", "g_WaterFFIndirectAll"},
    {"nffwaterindirect", "g_NFFWaterIndirect"},
    {"waterffdirecttap", "g_WaterFFDirectTap"},
    {"waterffdirectbottled", "g_WaterFFDirectBottled"},
    {"tnhh", "g_TNHH"},
}};

bool listed(Key k) { return k == kExp4Fl || k == kFlx; }

// A key's line: a line, lower-cased, that holds the key's search word anywhere, whatever
// else it holds (an apostrophe in front, no "=", another key's word).  The reader takes the
// first such line from the previous key's value on; the check of keys given twice asks the
// same of the lines the reader passes over.
bool holdsKey(std::string_view lowered, Key k) { return lowered.find(kKeys[k].word) != std::string_view::npos; }

// The entry number a listed key's line writes after its word ("g_exp4fl$(2) = ..." gives 2;
// blanks inside the parentheses allowed), 0 when it writes none.  The reader does not go by
// it; a message about a missing entry does.
int writtenEntry(std::string_view lowered, Key k) {
  std::size_t i = lowered.find(kKeys[k].word);
  if (i == std::string_view::npos) return 0;
  i += std::string_view(kKeys[k].word).size();
  while (i < lowered.size() && lowered[i] == ' ') ++i;
  if (i >= lowered.size() || lowered[i] != '(') return 0;
  const std::size_t close = lowered.find(')', i);
  if (close == std::string_view::npos) return 0;
  const std::string_view inside = lowered.substr(i + 1, close - i - 1);
  if (!plat::isNumeric(inside)) return 0;
  const double v = plat::val(inside);
  return v >= 1 && v <= 99 && v == static_cast<int>(v) ? static_cast<int>(v) : 0;
}

// "6, 7 and 8": 1-based line numbers.
std::string lineList(const std::vector<std::size_t>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += i + 1 == lines.size() ? " and " : ", ";
    out += std::to_string(lines[i] + 1);
  }
  return out;
}

// "(1), (3) and (4)".
std::string entryList(const std::vector<int>& entries) {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += i + 1 == entries.size() ? " and " : ", ";
    out += "(" + std::to_string(entries[i]) + ")";
  }
  return out;
}

// A line the reader took for a key, in the order the keys were read (a listed key once per
// entry).  A key found in the previous key's value has that key's line.
struct TakenLine {
  Key key;
  std::size_t line;  // 0-based
};

// The key search over the file's lines: one line buffer, tested first, then refilled with
// the next line (lower-cased) until it holds the search word.
class KeyReader {
 public:
  KeyReader(const std::vector<std::string>& lines, plat::Ui& ui) : lines_(lines), ui_(ui) {}

  // The value of the next key (entry > 0: that entry of a listed key); false (after the
  // message) when the file ends first.
  bool value(Key key, int entry, std::string& out) {
    while (!holdsKey(buffer_, key)) {
      if (next_ >= lines_.size()) {
        // A listed key: the entry missing, the count and the lines read.
        const std::string shown = shownName(key, entry > 0 ? missingEntry(key, entry) : 0);
        const std::string place = entry > 0 ? " (" + listPlace(key) + ")" : "";
        ui_.msg("In file TolvSupport.txt can't find the keyword '" + shown + " = '" + place +
                    ". Please check spelling. Can't continue.",
                kFileError, Buttons::OK, Icon::Information);
        return false;
      }
      bufferLine_ = next_;
      buffer_ = plat::lower(lines_[next_++]);
    }
    taken_.push_back({key, bufferLine_});
    const std::size_t eq = buffer_.find('=');
    std::string v = plat::trim(eq == std::string::npos ? std::string_view(buffer_)
                                                       : std::string_view(buffer_).substr(eq + 1));
    const std::size_t quote = v.find('\'');
    if (quote != std::string::npos) v = plat::trim(std::string_view(v).substr(0, quote));
    buffer_ = v;
    out = v;
    return true;
  }
  bool value(Key key, std::string& out) { return value(key, 0, out); }

  // A numeric key: the number the value begins with, rounded half to even, within lo..hi
  // (a value outside gets its message naming key and value).
  bool number(Key key, long long lo, long long hi, long long& out) {
    std::string text;
    if (!value(key, text)) return false;
    const long long v = plat::roundHalfEven(plat::val(text));
    if (v < lo || v > hi) {
      ui_.msg("In file TolvSupport.txt the value " + text + " of '" + kKeys[key].shown + "' is out of range (" +
                  std::to_string(lo) + " to " + std::to_string(hi) + "). Can't continue.",
              kFileError, Buttons::OK, Icon::Information);
      return false;
    }
    out = v;
    return true;
  }
  bool number16(Key key, long long lo, long long hi, int& out) {
    long long v = 0;
    if (!number(key, lo, hi, v)) return false;
    out = static_cast<int>(v);
    return true;
  }
  bool number32(Key key, int32_t& out) {
    long long v = 0;
    if (!number(key, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v)) return false;
    out = static_cast<int32_t>(v);
    return true;
  }

  const std::vector<TakenLine>& taken() const { return taken_; }
  // The 0-based line the key was read from last.
  std::size_t lineOf(Key key) const {
    for (auto t = taken_.rbegin(); t != taken_.rend(); ++t)
      if (t->key == key) return t->line;
    return 0;
  }
  // A listed key read next: its entry count and what gives it ("g_NSetsIntakeData on line 3
  // gives 3 entries"), for the message on a missing entry.
  void beginList(std::string givenBy) { listGivenBy_ = std::move(givenBy); }
  // The 0-based lines after line `from` that hold the key's word, as the search would take
  // them.
  std::vector<std::size_t> linesAfter(std::size_t from, Key key) const {
    std::vector<std::size_t> out;
    for (std::size_t n = from + 1; n < lines_.size(); ++n)
      if (holdsKey(plat::lower(lines_[n]), key)) out.push_back(n);
    return out;
  }

 private:
  // The lines read for a listed key so far.
  std::vector<std::size_t> linesOf(Key key) const {
    std::vector<std::size_t> out;
    for (const TakenLine& t : taken_)
      if (t.key == key) out.push_back(t.line);
    return out;
  }
  // The entry to name when entry `next` of a listed key is not found: when every line read
  // for the key writes its entry number, the first number of the list that none writes
  // (the line of entry 2 missing reads (1) and (3) as entries 1 and 2: (2) is missing, not
  // (3)); otherwise next.
  int missingEntry(Key key, int next) const {
    std::vector<int> written;
    for (std::size_t line : linesOf(key)) {
      const int n = writtenEntry(plat::lower(lines_[line]), key);
      if (n == 0) return next;
      written.push_back(n);
    }
    for (int n = 1; n < next; ++n)
      if (std::find(written.begin(), written.end(), n) == written.end()) return n;
    return next;
  }
  // "g_NSetsIntakeData on line 3 gives 3 entries; lines 4 and 5 give (1) and (3)".
  std::string listPlace(Key key) const {
    std::string out = listGivenBy_;
    const std::vector<std::size_t> lines = linesOf(key);
    if (lines.empty()) return out + "; no line gives any";
    std::vector<int> written;
    for (std::size_t line : lines) written.push_back(writtenEntry(plat::lower(lines_[line]), key));
    const bool numbered = std::find(written.begin(), written.end(), 0) == written.end();
    out += std::string("; ") + (lines.size() == 1 ? "line " : "lines ") + lineList(lines) +
           (lines.size() == 1 ? " gives " : " give ");
    if (numbered) return out + entryList(written);
    if (lines.size() <= 2) return out + (lines.size() == 1 ? "entry 1" : "entries 1 and 2");
    return out + "entries 1 to " + std::to_string(lines.size());
  }

  static std::string shownName(Key key, int entry) {
    return entry > 0 ? std::string(kKeys[key].shown) + "(" + std::to_string(entry) + ")" : kKeys[key].shown;
  }

  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
  std::string buffer_;
  std::size_t bufferLine_ = 0;
  std::vector<TakenLine> taken_;
  std::string listGivenBy_;
  plat::Ui& ui_;
};

// The keys in file order; false after the message of the first fault.
bool readKeys(KeyReader& in, plat::Ui& ui, SupportSettings& s) {
  if (!in.value(kMakeCode, s.g_MakeCode)) return false;
  if (s.g_MakeCode.find('"') != std::string::npos) {
    ui.msg("Quotes not allowed around the g_MakeCode code in TolvSupport.txt. Can't continue.",
           "Problem reading TolvSupport.txt", Buttons::OK, Icon::Information);
    return false;
  }
  std::string text;
  if (!in.value(kNSetsIntakeData, text)) return false;
  const long long sets = plat::roundHalfEven(plat::val(text));
  const std::size_t countLine = in.lineOf(kNSetsIntakeData);
  if (sets < 3) {
    // The count and its line, and the first file listed beyond it.
    std::string place = " (line " + std::to_string(countLine + 1) + " gives " + text;
    const std::vector<std::size_t> files = in.linesAfter(countLine, kExp4Fl);
    const std::size_t beyond = static_cast<std::size_t>(std::max(sets, 0LL));
    if (files.size() > beyond)
      place += ", and line " + std::to_string(files[beyond] + 1) + " lists g_Exp4Fl$(" + std::to_string(beyond + 1) +
               ") beyond it";
    ui.msg("Can't read the g_NSetsIntakeData variable in the TolvSupport.txt file" + place +
           "; at least 3 intake data files are needed).  Can't continue.");
    return false;
  }
  if (sets > kMaxIntakeSets) {
    ui.msg("In file TolvSupport.txt the value " + text +
               " of 'g_NSetsIntakeData' is out of range (3 to 4): a run reads at most four intake data files. "
               "Can't continue.",
           kFileError, Buttons::OK, Icon::Information);
    return false;
  }
  s.g_NSetsIntakeData = static_cast<int>(sets);
  s.g_FirstIntakeSet = 1;
  s.g_LastIntakeSet = s.g_NSetsIntakeData;
  s.g_Exp4Fl.assign(static_cast<std::size_t>(s.g_NSetsIntakeData) + 1, std::string());
  in.beginList("g_NSetsIntakeData on line " + std::to_string(countLine + 1) + " gives " +
               std::to_string(s.g_NSetsIntakeData) + " entries");
  for (int k = 1; k <= s.g_NSetsIntakeData; ++k)
    if (!in.value(kExp4Fl, k, s.g_Exp4Fl[static_cast<std::size_t>(k)])) return false;
  if (!in.number32(kFirstHhid, s.g_FirstHHIDNHANES) || !in.number32(kLastHhid, s.g_LastHHIDNHANES) ||
      !in.number32(kFirstPid, s.g_FirstPIDNHANES) || !in.number32(kLastPid, s.g_LastPIDNHANES))
    return false;
  s.g_ProductSuffix = "-VEZE";
  if (!in.value(kSurveyName, s.g_SurveyName)) return false;
  s.g_SurveyName = plat::upperText(s.g_SurveyName);  // shown in reports: every letter upper-cased
  // Counts size the run's tables: a negative one cannot.
  if (!in.number16(kHighRacIndex, 0, kInt16Max, s.g_HighRACIndex)) return false;
  if (!in.value(kNrac, text)) return false;  // must be there; its value is not kept
  if (!in.number16(kNracff, 0, kInt16Max, s.g_NRACFF)) return false;
  s.g_Flx.assign(5, std::string());
  in.beginList("the key has 4 entries");
  for (int k = 1; k <= 4; ++k)
    if (!in.value(kFlx, k, s.g_Flx[static_cast<std::size_t>(k)])) return false;
  s.g_WaterRACCode = "8602000000";
  s.g_WaterRACIndex = 532;
  // The water positions index the food-form table (0 = none).
  const int last = s.g_NRACFF;
  if (!in.number16(kWaterDirectAll, 0, last, s.g_WaterFFDirectAll) ||
      !in.number16(kWaterIndirectAll, 0, last, s.g_WaterFFIndirectAll) ||
      !in.number16(kNffWaterIndirect, 0, s.g_WaterFFIndirectAll == 0 ? 0 : last - s.g_WaterFFIndirectAll + 1,
                   s.g_NFFWaterIndirect) ||
      !in.number16(kWaterDirectTap, 0, last, s.g_WaterFFDirectTap) ||
      !in.number16(kWaterDirectBottled, 0, last, s.g_WaterFFDirectBottled) ||
      !in.number16(kTnhh, 0, kInt16Max, s.g_TNHH))
    return false;
  s.g_NRegions = 9;
  return true;
}

// A key given twice: a line that holds a key's search word but that the reader passed over,
// having read that key from another line (the first one from the previous key on, be it a
// comment) or not yet looking for it.  Whichever of the two lines was meant, one of them is
// silently not read.  A listed key is read from as many lines as it has entries, whatever
// entry numbers they carry: a further line is such a passed-over line.
//
// A passed-over line counts only where the word stands outside a comment (before the line's
// first apostrophe): a comment that mentions a key away from where the reader looks for it
// is skipped as the file's comments are.  A line that holds the word of "nracff" holds
// "nrac" too: it is named by the longer word; of two unrelated words, by the key the reader
// read last before the line, else first after it.
//
// False after the message naming the key, the line read and the line passed over.
bool eachKeyInItsLines(const std::vector<std::string>& lines, const std::vector<TakenLine>& taken,
                       const std::string& shownName, plat::Ui& ui) {
  std::vector<bool> read(lines.size(), false);
  for (const TakenLine& t : taken) read[t.line] = true;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (read[n]) continue;
    const std::string lowered = plat::lower(lines[n]);
    const std::string_view outside = std::string_view(lowered).substr(0, lowered.find('\''));
    std::array<bool, kKeyCount> held{};
    for (int k = 0; k < kKeyCount; ++k) held[k] = holdsKey(outside, static_cast<Key>(k));
    if (std::none_of(held.begin(), held.end(), [](bool h) { return h; })) continue;
    if (held[kNracff]) held[kNrac] = false;  // "nrac" is part of "nracff"
    auto isHeld = [&](const TakenLine& t) { return held[t.key]; };
    const auto after = std::find_if(taken.begin(), taken.end(), [&](const TakenLine& t) { return t.line > n; });
    const auto before = std::find_if(std::make_reverse_iterator(after), taken.rend(), isHeld);
    const auto next = std::find_if(after, taken.end(), isHeld);
    if (before == taken.rend() && next == taken.end()) continue;  // every key has its line once the read succeeds
    const Key key = before != taken.rend() ? before->key : next->key;
    std::vector<std::size_t> keyLines;
    for (const TakenLine& t : taken)
      if (t.key == key) keyLines.push_back(t.line);
    const std::string name = kKeys[key].shown;
    const std::string passed = std::to_string(n + 1);
    if (listed(key)) {
      const std::string entries = std::to_string(keyLines.size());
      std::string count;
      if (key == kExp4Fl)
        for (const TakenLine& t : taken)
          if (t.key == kNSetsIntakeData) count = " (g_NSetsIntakeData on line " + std::to_string(t.line + 1) + ")";
      ui.msg("In file " + shownName + " the key '" + name + "' is given in more lines than its " + entries +
                 " entries" + count + ": lines " + lineList(keyLines) + " would be read as entries 1 to " + entries +
                 " and line " + passed + " passed over. Give each entry in one line, in order. Can't continue.",
             kFileError, Buttons::OK, Icon::Information);
    } else {
      const std::size_t other = keyLines.front();
      ui.msg("In file " + shownName + " the key '" + name + "' is given twice, at lines " +
                 lineList({std::min(other, n), std::max(other, n)}) + ": line " + std::to_string(other + 1) +
                 " would be read and line " + passed +
                 " passed over. A key is read from the first line that holds its name, a comment line too. Give "
                 "each key in one line. Can't continue.",
             kFileError, Buttons::OK, Icon::Information);
    }
    return false;
  }
  return true;
}

}  // namespace

SupportOutcome ParseSupportText(const std::string& text, SupportSettings& settings, plat::Ui& ui,
                                const std::string& shownName) {
  // Saved as UTF-16, or holding NUL bytes: no key would be found in it.
  if (const std::string refused = plat::notPlainTextRefusal(shownName, text); !refused.empty()) {
    ui.msg(refused + " Can't continue.", kFileError, Buttons::OK, Icon::Information);
    return SupportOutcome::Fatal;
  }
  const std::vector<std::string> lines = plat::splitLines(text);
  KeyReader in(lines, ui);
  SupportSettings read;
  if (!readKeys(in, ui, read) || !eachKeyInItsLines(lines, in.taken(), shownName, ui)) return SupportOutcome::Fatal;
  settings = std::move(read);
  return SupportOutcome::Ok;
}

SupportOutcome ReadSupportFile(SupportSettings& settings, const std::string& fileName,
                               const std::string& programFolder, const std::string& intakeFolder, plat::Ui& ui,
                               int& status) {
  const auto path = plat::resolveExisting(fileName, programFolder);
  std::string text;
  if (!path || !plat::readTextFile(*path, text)) {
    ui.msg("Can't open the support file " + plat::withSeparator(programFolder) + fileName + ". Can't continue.",
           kFileError, Buttons::OK, Icon::Information);
    status = 1;
    return SupportOutcome::Fatal;
  }
  SupportSettings read;
  if (ParseSupportText(text, read, ui, plat::filePart(*path)) == SupportOutcome::Fatal) {
    status = 1;
    return SupportOutcome::Fatal;
  }
  const SupportOutcome files = ReportMissingFiles(read, programFolder, intakeFolder, ui, status);
  if (files != SupportOutcome::Fatal) settings = std::move(read);
  return files;
}

SupportOutcome ReportMissingFiles(const SupportSettings& settings, const std::string& programFolder,
                                  const std::string& intakeFolder, plat::Ui& ui, int& status) {
  std::string missing;
  for (std::size_t k = 1; k < settings.g_Flx.size(); ++k)
    if (!plat::fileExists(settings.g_Flx[k], programFolder)) missing += settings.g_Flx[k] + "  ";
  if (!missing.empty()) {
    ui.msg("Can't find the following files needed to run a Tolvane analysis (they should be in same folder as the "
           "Tolvane program): " +
               missing,
           kModuleTitle, Buttons::OK, Icon::Information);
    status = 1;
    return SupportOutcome::Fatal;
  }
  for (std::size_t k = 1; k < settings.g_Exp4Fl.size(); ++k) {
    const std::string path = intakeFolder + settings.g_Exp4Fl[k];
    if (!plat::fileExists(path, programFolder)) missing += "  " + path;
  }
  if (!missing.empty()) {
    ui.msg("Can't find the following files needed to run analysis: (These should be located in the directory "
           "designated for the NHANES dietary consumption files in the setup form.)" +
               missing,
           kModuleTitle, Buttons::OK, Icon::Information);
    status = 1;
    return SupportOutcome::IntakeFilesMissing;
  }
  return SupportOutcome::Ok;
}

}  // namespace tolv10
