#include "common/core/rdf_grammar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"

namespace rdf {

namespace {

constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();

// Reads a text file line by line (CR LF, LF or a lone CR end a line), without holding
// the whole file.
class LineFile {
 public:
  ~LineFile() { close(); }
  bool open(const std::string& path) {
    auto resolved = plat::resolveExisting(path);
    f_ = std::fopen(resolved ? resolved->c_str() : path.c_str(), "rb");
    return f_ != nullptr;
  }
  void close() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
  }
  bool next(std::string& line) {
    line.clear();
    if (!f_) return false;
    bool any = false;
    for (;;) {
      int ch = get();
      if (ch == EOF) return any;
      any = true;
      if (ch == '\n') return true;
      if (ch == '\r') {
        int n = get();
        if (n != '\n' && n != EOF) unget();
        return true;
      }
      line.push_back(static_cast<char>(ch));
    }
  }

 private:
  int get() {
    if (pos_ == len_) {
      len_ = std::fread(buf_, 1, sizeof buf_, f_);
      pos_ = 0;
      if (len_ == 0) return EOF;
    }
    return static_cast<unsigned char>(buf_[pos_++]);
  }
  void unget() { --pos_; }  // only right after a get() that read from the buffer
  std::FILE* f_ = nullptr;
  char buf_[65536];
  std::size_t pos_ = 0, len_ = 0;
};

const char* keywordText(Keyword k) {
  switch (k) {
    case Keyword::TotalNZ: return "TOTALNZ";
    case Keyword::NChemicals: return "NCHEMICALS";
    case Keyword::Chemical: return "CHEMICAL(";
    case Keyword::Potency: return "POTENCY(";
    case Keyword::TotalZ: return "TOTALZ";
    case Keyword::TotalFreq: return "TOTALFREQ";
    case Keyword::TotalLod: return "TOTALLOD";
    case Keyword::LodRes: return "LODRES";
  }
  return "";
}

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

bool isCommentLine(const std::string& trimmed) {
  return !trimmed.empty() && (trimmed[0] == '\'' || startsWith(plat::upper(trimmed.substr(0, 3)), "DOC"));
}

bool hasHighByte(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 128) return true;
  return false;
}

// The first line of lines 1 to 4 that reads as values: one number, or two numbers
// around the first comma.
bool looksLikeValues(const std::string& t) {
  if (plat::isNumeric(t)) return true;
  auto comma = t.find(',');
  if (comma == std::string::npos) return false;
  return plat::isNumeric(plat::trim(t.substr(0, comma))) && plat::isNumeric(plat::trim(t.substr(comma + 1)));
}

// A blank inside a data line must stand next to a comma or before a comment.
bool blankSetOff(const std::string& t) {
  auto b = t.find(' ');
  if (b == std::string::npos || b == 0) return true;
  char prev = t[b - 1];
  if (prev == ',' || prev == '\'') return true;
  if (b >= 3 && plat::upper(t.substr(b - 3, 3)) == "DOC") return true;
  auto k = t.find_first_not_of(' ', b);
  if (k == std::string::npos) return true;
  return t[k] == ',' || t[k] == '\'' || plat::upper(t.substr(k, 3)) == "DOC";
}

// A count of a keyword or frequency: rounded half to even, within 32 bits.
bool toCount(double v, int64_t& out) {
  if (!(std::fabs(v) <= static_cast<double>(kMaxCount))) return false;
  out = plat::roundHalfEven(v);
  return out <= kMaxCount && out >= -kMaxCount;
}

}  // namespace

bool isResidueValue(std::string_view text) {
  return plat::isNumeric(text) && std::isfinite(plat::toSingle(plat::val(text)));
}

namespace {

// A number that single precision cannot hold (the fault of such a value is its range, not
// its characters).
bool beyondSingles(std::string_view text) { return plat::isNumeric(text) && !isResidueValue(text); }

}  // namespace

// ---------------------------------------------------------------------------------

GrammarOptions drevGrammar() {
  GrammarOptions o;
  o.keywordOrder = {Keyword::TotalNZ, Keyword::NChemicals, Keyword::Chemical, Keyword::Potency,
                    Keyword::TotalZ, Keyword::TotalFreq, Keyword::TotalLod, Keyword::LodRes};
  return o;
}

GrammarOptions scriberGrammar() {
  GrammarOptions o;
  o.keywordOrder = {Keyword::TotalNZ, Keyword::NChemicals, Keyword::Chemical, Keyword::TotalZ,
                    Keyword::TotalFreq, Keyword::TotalLod, Keyword::LodRes};
  o.valuesRefusedInFirstFourLines = false;
  o.lodAndFreqAllowedInCumulative = false;
  o.percent = PercentRule::Refused;
  o.trimAfterCommentCut = true;
  o.zeroValuesRefusedWithTotalZ = true;
  o.numbersWithinStoredRange = true;
  o.cumulativeTotalBeforeComma = true;
  o.valueCountCheckedAfterSecondPass = false;
  o.cumulativeRowsChecked = true;
  return o;
}

GrammarOptions acuteGrammar() {
  GrammarOptions o;
  o.keywordOrder = {Keyword::TotalNZ, Keyword::TotalZ, Keyword::NChemicals, Keyword::Chemical,
                    Keyword::Potency, Keyword::TotalFreq, Keyword::TotalLod, Keyword::LodRes};
  o.chemicalOnlyInCumulative = true;
  o.nchemicals = NChemicalsRule::ValueRule;
  o.chemical = ChemicalRule::ReadNames;
  o.lodAndFreqAllowedInCumulative = false;
  o.cumulativeTotalChecked = true;
  o.firstProgressCheckImmediate = true;
  o.cumulativeRowsChecked = true;
  o.negativeValuesRefused = true;
  o.repeatedKeywordsRefused = true;
  return o;
}

GrammarOptions aggregateGrammar() {
  GrammarOptions o;
  o.keywordOrder = {Keyword::TotalNZ, Keyword::NChemicals, Keyword::TotalZ, Keyword::TotalFreq,
                    Keyword::TotalLod, Keyword::LodRes};
  o.valuesRefusedInFirstFourLines = false;
  o.nchemicals = NChemicalsRule::Refused;
  o.percent = PercentRule::StripTrailing;
  o.trimAfterCommentCut = true;
  o.negativeValuesRefused = true;
  o.repeatedKeywordsRefused = true;
  return o;
}

// ---------------------------------------------------------------------------------

std::string completeRdfName(const std::string& name, const std::string& folder) {
  return plat::hasFolder(name) ? name : folder + name;
}

std::size_t commentStart(const std::string& line) {
  auto a = line.find('\'');
  auto d = plat::upper(line).find("DOC");
  return std::min(a, d);
}

std::string keywordValueText(const std::string& line, std::size_t pos, std::size_t keywordLength) {
  std::size_t after = pos + keywordLength;
  if (after > line.size()) return {};
  auto eq = line.substr(after, 3).find('=');
  std::string v = plat::trim(eq == std::string::npos ? line.substr(after) : line.substr(after + eq + 1));
  auto cut = std::min(v.find(' '), commentStart(v));
  if (cut != std::string::npos) v.resize(cut);
  return v;
}

bool readLeadingLines(const std::string& path, int64_t count, std::vector<std::string>& lines) {
  lines.clear();
  LineFile in;
  if (!in.open(path)) return false;
  std::string raw;
  while (static_cast<int64_t>(lines.size()) < count && in.next(raw)) lines.push_back(raw);
  return true;
}

// ---------------------------------------------------------------------------------

bool Scanner::progressDue() {
  double t = progress_.now();
  double elapsed = t - lastUpdate_;
  if (elapsed < 0) elapsed += 86400.0;  // the timer starts again at midnight
  if (elapsed < opt_.progressIntervalSeconds) return false;
  lastUpdate_ = t;
  return true;
}

FaultInfo Scanner::firstPass(const std::string& path, FileCounts& c) {
  FaultInfo f;
  f.path = path;
  f.pass = 1;
  c.path = path;
  auto fail = [&](Fault k, int64_t line = 0, const std::string& upper = {}) {
    f.fault = k;
    f.line = line;
    f.upperLine = upper;
    return f;
  };
  // A value below 0 where the options refuse it.
  auto negative = [&](float v) { return opt_.negativeValuesRefused && v < 0; };
  auto failNegative = [&](float v, int64_t line, const char* keyword = "") {
    f.value = v;
    f.valueText = keyword;
    return fail(Fault::NegativeValue, line);
  };
  // A value of a data line that is no residue value: out of range, or not a number (fault).
  auto failValue = [&](const std::string& text, int64_t line, Fault fault) {
    if (!beyondSingles(plat::trim(text))) return fail(fault, line);
    f.valueText = plat::trim(text);
    return fail(Fault::ValueOutOfRange, line);
  };

  // Keywords given so far (repeatedKeywordsRefused): the line, the value as written and the
  // value as taken.  A keyword given again with another value is refused.
  struct Given {
    std::string keyword;
    int64_t line = 0;
    std::string text, taken;
  };
  std::vector<Given> given;
  int64_t line = 0;
  auto repeated = [&](const std::string& keyword, const std::string& text, const std::string& taken) {
    if (!opt_.repeatedKeywordsRefused) return false;
    for (const Given& g : given) {
      if (g.keyword != keyword) continue;
      if (g.taken == taken) return false;
      f.keyword = keyword;
      f.firstLine = g.line;
      f.firstValue = g.text;
      f.secondValue = text;
      f.fault = Fault::KeywordRepeated;
      f.line = line;
      return true;
    }
    given.push_back({keyword, line, text, taken});
    return false;
  };
  auto countText = [](int64_t v) { return std::to_string(v); };

  LineFile in;
  if (!in.open(path)) return fail(Fault::CannotOpen);
  progress_.passStarted(path, 1);

  int64_t declaredSingles = 0, declaredPairs = 0;
  int chemicalIndex = 0;
  std::string raw, pending;
  bool havePending = false;

  // Header.
  while (in.next(raw)) {
    std::string t = plat::trim(raw);
    ++line;
    if (t.empty()) {
      ++c.headerLines;
      continue;
    }
    if (line <= 5 && hasHighByte(t)) return fail(Fault::WordProcessingCodes, line);
    std::string u = plat::upper(t);
    if (isCommentLine(t)) {
      ++c.headerLines;
      continue;
    }

    bool found = false;
    Keyword kw{};
    std::size_t pos = 0;
    for (Keyword k : opt_.keywordOrder) {
      if (k == Keyword::Chemical && opt_.chemicalOnlyInCumulative && c.chemicalCount == 0) continue;
      if (k == Keyword::Potency && opt_.potencyOnlyInCumulative && c.chemicalCount == 0) continue;
      pos = u.find(keywordText(k));
      if (pos != std::string::npos) {
        kw = k;
        found = true;
        break;
      }
    }

    if (!found) {
      if (line >= 5) {
        pending = t;
        havePending = true;
        break;
      }
      if (opt_.valuesRefusedInFirstFourLines && looksLikeValues(t))
        return fail(Fault::ValuesInFirstFourLines, line, u);
      ++c.headerLines;
      continue;
    }

    std::size_t klen = std::string(keywordText(kw)).size();
    auto countOf = [&](std::size_t at, std::size_t len, int64_t& out) {
      return toCount(plat::val(keywordValueText(t, at, len)), out);
    };
    int64_t v = 0;
    switch (kw) {
      case Keyword::TotalNZ:
        if (!countOf(pos, klen, v)) return fail(Fault::KeywordValueTooLarge, line, u);
        if (repeated("TOTALNZ", keywordValueText(t, pos, klen), countText(v))) return f;
        declaredSingles = v;
        break;
      case Keyword::TotalZ:
        if (!countOf(pos, klen, v)) return fail(Fault::KeywordValueTooLarge, line, u);
        if (negative(static_cast<float>(v))) return failNegative(static_cast<float>(v), line, "TOTALZ");
        if (repeated("TOTALZ", keywordValueText(t, pos, klen), countText(v))) return f;
        c.zeroCount = static_cast<int32_t>(v);
        c.zeroCountDeclared = true;
        break;
      case Keyword::TotalFreq:
        if (c.chemicalCount != 0 && !opt_.lodAndFreqAllowedInCumulative) return fail(Fault::FreqInCumulative, line, u);
        if (!countOf(pos, klen, v)) return fail(Fault::KeywordValueTooLarge, line, u);
        if (repeated("TOTALFREQ", keywordValueText(t, pos, klen), countText(v))) return f;
        declaredPairs = v;
        break;
      case Keyword::TotalLod: {
        if (c.chemicalCount != 0 && !opt_.lodAndFreqAllowedInCumulative) return fail(Fault::LodInCumulative, line, u);
        if (!countOf(pos, klen, v)) return fail(Fault::KeywordValueTooLarge, line, u);
        if (negative(static_cast<float>(v))) return failNegative(static_cast<float>(v), line, "TOTALLOD");
        if (repeated("TOTALLOD", keywordValueText(t, pos, klen), countText(v))) return f;
        c.lodCount = static_cast<int32_t>(v);
        auto lp = u.find("LODRES");
        if (lp != std::string::npos) c.lodValue = plat::toSingle(plat::val(keywordValueText(t, lp, 6)));
        if (!std::isfinite(c.lodValue)) return fail(Fault::KeywordValueTooLarge, line, u);
        if (negative(c.lodValue)) return failNegative(c.lodValue, line, "LODRES");
        if (lp != std::string::npos && repeated("LODRES", keywordValueText(t, lp, 6), plat::bareForm(c.lodValue)))
          return f;
        break;
      }
      case Keyword::LodRes:
        c.lodValue = plat::toSingle(plat::val(keywordValueText(t, pos, klen)));
        if (!std::isfinite(c.lodValue)) return fail(Fault::KeywordValueTooLarge, line, u);
        if (negative(c.lodValue)) return failNegative(c.lodValue, line, "LODRES");
        if (repeated("LODRES", keywordValueText(t, pos, klen), plat::bareForm(c.lodValue))) return f;
        break;
      case Keyword::NChemicals: {
        if (opt_.nchemicals == NChemicalsRule::Refused) return fail(Fault::NChemicalsRefused, line, u);
        if (c.lodCount != 0 || declaredPairs != 0) return fail(Fault::NChemicalsWithLodOrFreq, line, u);
        std::string valueText;
        if (opt_.nchemicals == NChemicalsRule::EqualsRequired) {
          std::string cut = u;
          auto a = cut.find('\'');
          if (a != std::string::npos) cut.resize(a);
          auto d = cut.find("DOC");
          if (d != std::string::npos) cut.resize(d);
          auto eq = cut.find('=');
          if (eq == std::string::npos) return fail(Fault::NChemicalsWithoutEquals, line, u);
          valueText = plat::trim(cut.substr(eq + 1));
        } else {
          valueText = keywordValueText(t, pos, klen);
        }
        if (valueText.empty()) valueText = "0";
        int64_t n = 0;
        if (!toCount(plat::val(valueText), n) || n < 1 || n > 40) {
          f.valueText = valueText;
          return fail(Fault::NChemicalsCount, line, u);
        }
        if (repeated("NCHEMICALS", valueText, countText(n))) return f;
        c.chemicalCount = static_cast<int32_t>(n);
        break;
      }
      case Keyword::Chemical: {
        if (c.chemicalCount == 0) return fail(Fault::ChemicalWithoutNChemicals, line, u);
        if (opt_.chemical == ChemicalRule::IndexSequence) {
          ++chemicalIndex;
          auto open = u.find('(');
          auto close = u.find(')');
          if (close == std::string::npos || close < open || (close - open != 2 && close - open != 3))
            return fail(Fault::ChemicalIndexFormat, line, u);
          if (plat::val(u.substr(open + 1, close - open - 1)) != chemicalIndex)
            return fail(Fault::ChemicalIndexSequence, line, u);
        } else {
          std::size_t after = pos + klen;
          auto close = u.find(')', after);
          if (close == std::string::npos) return fail(Fault::ChemicalNoClosingParen, line, u);
          int64_t n = 0;
          if (!toCount(plat::val(u.substr(after, close - after)), n) || n < 1 || n > 40)
            return fail(Fault::ChemicalNumberRange, line, u);
          std::string name = keywordValueText(t, close, 1);
          if (!name.empty() && name.front() == '"') name.erase(0, 1);
          if (!name.empty() && name.back() == '"') name.pop_back();
          if (repeated("CHEMICAL(" + std::to_string(n) + ")", name, plat::upper(name))) return f;
          if (c.chemicalNames.size() < 41) c.chemicalNames.resize(41);
          c.chemicalNames[static_cast<std::size_t>(n)] = name;
        }
        break;
      }
      case Keyword::Potency:
        break;
    }
    ++c.headerLines;
  }

  if (opt_.chemical == ChemicalRule::ReadNames) {
    // The names tell the chemicals apart across the files of a run: "Chem A" and
    // "Chem B", both cut to "Chem", would silently become one chemical.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(c.chemicalCount),
                                                 c.chemicalNames.empty() ? 0 : c.chemicalNames.size() - 1);
    for (std::size_t b = 2; b <= n; ++b) {
      if (c.chemicalNames[b].empty()) continue;
      const std::string name = plat::upper(c.chemicalNames[b]);
      for (std::size_t a = 1; a < b; ++a) {
        if (plat::upper(c.chemicalNames[a]) != name) continue;
        f.count = static_cast<int64_t>(a);
        f.declared = static_cast<int64_t>(b);
        f.valueText = c.chemicalNames[b];
        return fail(Fault::ChemicalNameRepeated, line);
      }
    }
  }
  if (c.lodCount >= 1 && c.lodValue == 0) return fail(Fault::LodResZero, line);

  // Data lines.
  if (!opt_.firstProgressCheckImmediate) lastUpdate_ = progress_.now();
  int64_t singles = 0, pairs = 0, total = 0;
  for (;;) {
    std::string t;
    if (havePending) {
      t = pending;
      havePending = false;
    } else {
      if (!in.next(raw)) break;
      ++line;
      t = plat::trim(raw);
    }
    if (progressDue()) {
      if (progress_.cancelRequested()) return fail(Fault::Cancelled, line);
      progress_.atLine(path, 1, line);
    }
    if (t.empty() || isCommentLine(t)) continue;
    if (!blankSetOff(t)) return fail(Fault::BlankNotSetOff, line, plat::upper(t));
    auto cs = commentStart(t);
    if (cs != std::string::npos) t.resize(cs);
    if (opt_.trimAfterCommentCut) t = plat::trim(t);
    if (opt_.percent == PercentRule::Refused && t.find('%') != std::string::npos)
      return fail(Fault::PercentSign, line, plat::upper(t));
    if (opt_.percent == PercentRule::StripTrailing && !t.empty() && t.back() == '%') t.pop_back();

    auto comma = t.find(',');
    if (c.chemicalCount == 0) {
      if (comma == std::string::npos) {
        if (!isResidueValue(t)) return failValue(t, line, Fault::ValueNotNumeric);
        if (const float v = plat::toSingle(plat::val(t)); negative(v)) return failNegative(v, line);
        ++singles;
        ++total;
      } else {
        std::string before = t.substr(0, comma);
        if (!plat::isNumeric(before)) return fail(Fault::PairNotNumeric, line);
        int64_t freq = 0;
        if (!toCount(plat::val(before), freq)) {
          if (opt_.numbersWithinStoredRange) return fail(Fault::PairNotNumeric, line);
          f.declared = std::min<int64_t>(opt_.maxValues, kMaxCount);
          return fail(Fault::TooManyValues, line);
        }
        if (freq == 0) return fail(Fault::FrequencyZero, line);
        if (freq < 0) return fail(Fault::FrequencyNegative, line);
        if (freq > opt_.maxFrequency) {
          f.declared = opt_.maxFrequency;
          return fail(Fault::FrequencyTooLarge, line);
        }
        if (!isResidueValue(t.substr(comma + 1))) return failValue(t.substr(comma + 1), line, Fault::PairNotNumeric);
        if (const float v = plat::toSingle(plat::val(t.substr(comma + 1))); negative(v)) return failNegative(v, line);
        ++pairs;
        total += freq;
      }
    } else {
      auto blank = t.find(' ');
      if (comma == std::string::npos && blank == std::string::npos) return fail(Fault::CumulativeNoComponents, line);
      if (opt_.cumulativeTotalChecked) {
        std::string first = t.substr(0, comma != std::string::npos ? comma : blank);
        if (!plat::isNumeric(first)) return fail(Fault::ValueNotNumeric, line);
      }
      // A total the second pass stores must be a residue value either way.
      const std::string first = t.substr(0, std::min(comma, blank));
      if (beyondSingles(first)) return failValue(first, line, Fault::ValueNotNumeric);
      if (plat::isNumeric(first))
        if (const float v = plat::toSingle(plat::val(first)); negative(v)) return failNegative(v, line);
      ++singles;
      ++total;
    }
    if (total > opt_.maxValues || total > kMaxCount || pairs > kMaxCount) {
      f.declared = std::min<int64_t>(opt_.maxValues, kMaxCount);
      return fail(Fault::TooManyValues, line);
    }
  }

  if (declaredSingles != 0 && declaredSingles != singles) {
    f.count = singles;
    f.declared = declaredSingles;
    return fail(Fault::TotalNZMismatch, line);
  }
  if (declaredPairs != 0 && declaredPairs != pairs) {
    f.count = pairs;
    f.declared = declaredPairs;
    return fail(Fault::TotalFreqMismatch, line);
  }
  c.singleValueCount = static_cast<int32_t>(declaredSingles != 0 ? declaredSingles : singles);
  c.pairCount = static_cast<int32_t>(declaredPairs != 0 ? declaredPairs : pairs);
  c.valueTotal = total;
  return f;
}

FaultInfo Scanner::secondPass(const std::string& path, FileCounts& c, int64_t firstPosition, ValueSink& sink) {
  FaultInfo f;
  f.path = path;
  f.pass = 2;
  auto fail = [&](Fault k, int64_t line = 0) {
    f.fault = k;
    f.line = line;
    return f;
  };

  LineFile in;
  if (!in.open(path)) return fail(Fault::CannotOpen);
  progress_.passStarted(path, 2);

  std::string raw;
  int64_t line = 0;
  while (line < c.headerLines && in.next(raw)) ++line;
  c.firstPosition = firstPosition;
  int64_t stored = 0;

  while (in.next(raw)) {
    ++line;
    if (progressDue()) {
      if (progress_.cancelRequested()) return fail(Fault::Cancelled, line);
      progress_.atLine(path, 2, line);
    }
    std::string t = plat::trim(raw);
    if (t.empty()) continue;
    auto cs = commentStart(t);
    if (cs != std::string::npos) t.resize(cs);
    if (opt_.trimAfterCommentCut) t = plat::trim(t);
    if (opt_.percent == PercentRule::StripTrailing && !t.empty() && t.back() == '%') t.pop_back();

    auto comma = t.find(',');
    if (c.chemicalCount == 0 && comma != std::string::npos) {
      int64_t freq = 0;
      if (!toCount(plat::val(t.substr(0, comma)), freq)) return fail(Fault::ValueCountMismatch, line);
      if (freq <= 0) continue;
      if (stored + freq > c.valueTotal) return fail(Fault::ValueCountMismatch, line);
      sink.addPair(plat::toSingle(plat::val(t.substr(comma + 1))), static_cast<int32_t>(freq));
      stored += freq;
      continue;
    }
    if (c.chemicalCount != 0) {
      auto cut = opt_.cumulativeTotalBeforeComma ? comma : std::min(comma, t.find(' '));
      if (cut != std::string::npos) t.resize(cut);
    }
    if (!plat::isNumeric(t)) continue;
    float v = plat::toSingle(plat::val(t));
    if (opt_.zeroValuesRefusedWithTotalZ && c.zeroCountDeclared && v == 0) return fail(Fault::ZeroWithTotalZ, line);
    if (stored + 1 > c.valueTotal) return fail(Fault::ValueCountMismatch, line);
    sink.add(v, 1);
    ++stored;
  }

  if (opt_.valueCountCheckedAfterSecondPass && stored != c.valueTotal) return fail(Fault::ValueCountMismatch, line);
  int64_t withLod = stored + c.lodCount;
  int64_t all = withLod + c.zeroCount;
  if (withLod > kMaxCount || all > kMaxCount) {
    f.declared = kMaxCount;
    return fail(Fault::TooManyValues, line);
  }
  c.listedCount = static_cast<int32_t>(stored);
  c.countWithLod = static_cast<int32_t>(withLod);
  c.sampleSize = static_cast<int32_t>(all);
  return f;
}

FaultInfo Scanner::rowPass(const std::string& path, const FileCounts& c) {
  FaultInfo f;
  f.path = path;
  f.pass = 3;
  if (!opt_.cumulativeRowsChecked || c.chemicalCount == 0) return f;
  auto fail = [&](Fault k, int64_t row, int64_t line) {
    f.fault = k;
    f.row = row;
    f.line = line;
    return f;
  };

  LineFile in;
  if (!in.open(path)) return fail(Fault::CannotOpen, 0, 0);
  progress_.passStarted(path, 3);

  std::string raw;
  int64_t line = 0;
  while (line < c.headerLines && in.next(raw)) ++line;

  // The rows as one stream of items.
  std::string current;
  std::size_t at = 0;
  auto nextItem = [&](std::string& item) {
    for (;;) {
      while (at < current.size()) {
        const std::size_t stop = std::min(current.find_first_of(", ", at), current.size());
        item.assign(current, at, stop - at);
        at = stop + 1;
        if (!item.empty()) return true;
      }
      current.clear();
      at = 0;
      if (!in.next(raw)) return false;
      ++line;
      if (progressDue()) progress_.atLine(path, 3, line);
      std::string t = plat::trim(raw);
      if (t.empty() || isCommentLine(t)) continue;
      if (auto cs = commentStart(t); cs != std::string::npos) t.resize(cs);
      current = std::move(t);
    }
  };

  std::string item;
  for (int64_t row = 1; row <= c.singleValueCount; ++row) {
    int64_t rowLine = line + 1;
    float total = 0, sum = 0;
    for (int32_t v = 0; v <= c.chemicalCount; ++v) {
      if (!nextItem(item)) return fail(Fault::RowIncomplete, row, v == 0 ? line + 1 : rowLine);
      if (v == 0) rowLine = line;
      if (!isResidueValue(item)) {
        if (!beyondSingles(item)) return fail(Fault::RowNotNumeric, row, line);
        f.valueText = item;
        return fail(Fault::ValueOutOfRange, row, line);
      }
      const float x = plat::toSingle(plat::val(item));
      if (opt_.negativeValuesRefused && x < 0) {
        f.value = x;
        return fail(Fault::NegativeValue, row, line);
      }
      if (v == 0)
        total = x;
      else
        sum += x;
    }
    const float low = plat::toSingle(static_cast<double>(total) * 0.9999);
    const float high = plat::toSingle(static_cast<double>(total) * 1.0001);
    if (!(sum >= low && sum <= high)) {
      f.rowTotal = total;
      f.rowSum = sum;
      return fail(Fault::RowSumOutside, row, rowLine);
    }
  }
  return f;
}

}  // namespace rdf
