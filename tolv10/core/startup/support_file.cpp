#include "tolv10/core/startup/support_file.h"

#include <algorithm>
#include <array>
#include <cstring>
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

// The keys of the file, in file order, and the word the reader looks for in a line for
// each (lower case).  A line holds the key whose search word its name contains, the longest
// such word ("nracff" before "nrac"); the listed keys stand once per index.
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
constexpr std::array<const char*, kKeyCount> kSearchWords = {
    "g_makecode$",
    "g_nsetsintakedata",
    "g_exp4fl$",
    "g_firsthhidnhanes",
    "g_lasthhidnhanes",
    "g_firstpidnhanes",
    "g_lastpidnhanes",
    "g_surveyname",
    "highracindex",
    "nrac",
    "nracff",
    "g_flx$",
    "waterffdirectall",
    "waterffindirectall",
    "nffwaterindirect",
    "waterffdirecttap",
    "waterffdirectbottled",
    "tnhh",
};

// The key search over the file's lines: one line buffer, tested first, then refilled with
// the next line (lower-cased) until it holds the search word.
class KeyReader {
 public:
  KeyReader(std::vector<std::string> lines, plat::Ui& ui) : lines_(std::move(lines)), ui_(ui) {}

  // The value of the next key; false (after the message) when the file ends first.
  bool value(const std::string& searchWord, const std::string& shownName, std::string& out) {
    while (buffer_.find(searchWord) == std::string::npos) {
      if (next_ >= lines_.size()) {
        ui_.msg("In file TolvSupport.txt can't find the keyword '" + shownName +
                    " = '. Please check spelling. Can't continue.",
                kFileError, Buttons::OK, Icon::Information);
        return false;
      }
      buffer_ = plat::lower(lines_[next_++]);
    }
    const std::size_t eq = buffer_.find('=');
    std::string v = plat::trim(eq == std::string::npos ? std::string_view(buffer_)
                                                       : std::string_view(buffer_).substr(eq + 1));
    const std::size_t quote = v.find('\'');
    if (quote != std::string::npos) v = plat::trim(std::string_view(v).substr(0, quote));
    buffer_ = v;
    out = v;
    return true;
  }

  // A numeric key: the number the value begins with, rounded half to even, within lo..hi
  // (a value outside gets its message naming key and value).
  bool number(const std::string& searchWord, const std::string& shownName, long long lo, long long hi,
              long long& out) {
    std::string text;
    if (!value(searchWord, shownName, text)) return false;
    const long long v = plat::roundHalfEven(plat::val(text));
    if (v < lo || v > hi) {
      ui_.msg("In file TolvSupport.txt the value " + text + " of '" + shownName + "' is out of range (" +
                  std::to_string(lo) + " to " + std::to_string(hi) + "). Can't continue.",
              kFileError, Buttons::OK, Icon::Information);
      return false;
    }
    out = v;
    return true;
  }
  bool number16(const std::string& searchWord, const std::string& shownName, long long lo, long long hi, int& out) {
    long long v = 0;
    if (!number(searchWord, shownName, lo, hi, v)) return false;
    out = static_cast<int>(v);
    return true;
  }
  bool number32(const std::string& searchWord, const std::string& shownName, int32_t& out) {
    long long v = 0;
    if (!number(searchWord, shownName, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v))
      return false;
    out = static_cast<int32_t>(v);
    return true;
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string buffer_;
  plat::Ui& ui_;
};

// The keys in file order; false after the message of the first fault.
bool readKeys(KeyReader& in, plat::Ui& ui, SupportSettings& s) {
  if (!in.value(kSearchWords[kMakeCode], "g_MakeCode", s.g_MakeCode)) return false;
  if (s.g_MakeCode.find('"') != std::string::npos) {
    ui.msg("Quotes not allowed around the g_MakeCode code in TolvSupport.txt. Can't continue.",
           "Problem reading TolvSupport.txt", Buttons::OK, Icon::Information);
    return false;
  }
  std::string text;
  if (!in.value(kSearchWords[kNSetsIntakeData], "g_NSetsIntakeData", text)) return false;
  const long long sets = plat::roundHalfEven(plat::val(text));
  if (sets < 3) {
    ui.msg("Can't read the g_NSetsIntakeData variable in the TolvSupport.txt file.  Can't continue.");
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
  for (int k = 1; k <= s.g_NSetsIntakeData; ++k)
    if (!in.value(kSearchWords[kExp4Fl], "g_Exp4Fl$(" + std::to_string(k) + ")",
                  s.g_Exp4Fl[static_cast<std::size_t>(k)]))
      return false;
  if (!in.number32(kSearchWords[kFirstHhid], "g_FirstHHIDNHANES&", s.g_FirstHHIDNHANES) ||
      !in.number32(kSearchWords[kLastHhid], "g_LastHHIDNHANES&", s.g_LastHHIDNHANES) ||
      !in.number32(kSearchWords[kFirstPid], "g_FirstPIDNHANES&", s.g_FirstPIDNHANES) ||
      !in.number32(kSearchWords[kLastPid], "g_LastPIDNHANES&", s.g_LastPIDNHANES))
    return false;
  s.g_ProductSuffix = "-VEZE";
  if (!in.value(kSearchWords[kSurveyName], "g_SurveyName$", s.g_SurveyName)) return false;
  s.g_SurveyName = plat::upper(s.g_SurveyName);
  // Counts size the run's tables: a negative one cannot.
  if (!in.number16(kSearchWords[kHighRacIndex], "g_HighRACIndex", 0, kInt16Max, s.g_HighRACIndex)) return false;
  if (!in.value(kSearchWords[kNrac], "g_NRAC", text)) return false;  // must be there; its value is not kept
  if (!in.number16(kSearchWords[kNracff], "g_NRACFF", 0, kInt16Max, s.g_NRACFF)) return false;
  s.g_Flx.assign(5, std::string());
  for (int k = 1; k <= 4; ++k)
    if (!in.value(kSearchWords[kFlx], "g_Flx$(" + std::to_string(k) + ")", s.g_Flx[static_cast<std::size_t>(k)]))
      return false;
  s.g_WaterRACCode = "8602000000";
  s.g_WaterRACIndex = 532;
  // The water positions index the food-form table (0 = none).
  const int last = s.g_NRACFF;
  if (!in.number16(kSearchWords[kWaterDirectAll], "g_WaterFFDirectAll", 0, last, s.g_WaterFFDirectAll) ||
      !in.number16(kSearchWords[kWaterIndirectAll], "g_WaterFFIndirectAll", 0, last, s.g_WaterFFIndirectAll) ||
      !in.number16(kSearchWords[kNffWaterIndirect], "g_NFFWaterIndirect", 0,
                   s.g_WaterFFIndirectAll == 0 ? 0 : last - s.g_WaterFFIndirectAll + 1, s.g_NFFWaterIndirect) ||
      !in.number16(kSearchWords[kWaterDirectTap], "g_WaterFFDirectTap", 0, last, s.g_WaterFFDirectTap) ||
      !in.number16(kSearchWords[kWaterDirectBottled], "g_WaterFFDirectBottled", 0, last, s.g_WaterFFDirectBottled) ||
      !in.number16(kSearchWords[kTnhh], "g_TNHH", 0, kInt16Max, s.g_TNHH))
    return false;
  s.g_NRegions = 9;
  return true;
}

// A key given twice: the reader takes the first one it comes to and passes over the other
// without a word.  False after the message naming the key and both lines.
bool eachKeyOnce(const std::vector<std::string>& lines, const std::string& shownName, plat::Ui& ui) {
  struct Seen {
    const char* word;
    std::string index;  // "(k)" of a listed key, as written
    std::size_t line;
  };
  std::vector<Seen> seen;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string line = plat::trim(lines[n]);
    const std::size_t eq = line.find('=');
    if (line.empty() || line[0] == '\'' || eq == std::string::npos) continue;
    const std::string written = plat::trim(std::string_view(line).substr(0, eq));
    const std::string name = plat::lower(written);
    const char* word = nullptr;
    for (const char* w : kSearchWords)
      if (name.find(w) != std::string::npos && (!word || std::strlen(w) > std::strlen(word))) word = w;
    if (!word) continue;
    const std::size_t open = name.find('(');
    std::string index = open == std::string::npos ? std::string() : name.substr(open);
    index.erase(std::remove(index.begin(), index.end(), ' '), index.end());
    const bool listed = word == kSearchWords[kExp4Fl] || word == kSearchWords[kFlx];
    // A listed key without its index is one of a list in order: no repeat can be told.
    if (listed && index.empty()) continue;
    for (const Seen& earlier : seen) {
      if (earlier.word != word || earlier.index != index) continue;
      ui.msg("In file " + shownName + " the key '" + written + "' is given twice, at lines " +
                 std::to_string(earlier.line + 1) + " and " + std::to_string(n + 1) +
                 ": only one of them would be read. Give each key once. Can't continue.",
             kFileError, Buttons::OK, Icon::Information);
      return false;
    }
    seen.push_back({word, index, n});
  }
  return true;
}

}  // namespace

SupportOutcome ParseSupportText(const std::string& text, SupportSettings& settings, plat::Ui& ui,
                                const std::string& shownName) {
  std::vector<std::string> lines = plat::splitLines(text);
  if (!eachKeyOnce(lines, shownName, ui)) return SupportOutcome::Fatal;
  KeyReader in(std::move(lines), ui);
  SupportSettings read;
  if (!readKeys(in, ui, read)) return SupportOutcome::Fatal;
  settings = std::move(read);
  return SupportOutcome::Ok;
}

SupportOutcome ReadSupportFile(SupportSettings& settings, const std::string& fileName,
                               const std::string& programFolder, const std::string& intakeFolder, plat::Ui& ui,
                               int& status) {
  const auto path = plat::resolveExisting(fileName, programFolder);
  std::string text;
  if (!path || !plat::readWholeFile(*path, text)) {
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
