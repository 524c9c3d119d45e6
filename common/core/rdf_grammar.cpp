/*
 * Checks a text file of residue values against a set of grammar options and hands its values to a
 * sink. The first pass reads the header keywords, checks the data lines and fills FileCounts; the
 * second skips the header by those counts and delivers the values; the third adds up the rows of a
 * cumulative file, one with NCHEMICALS. The passes must run in that order, because FileCounts is
 * what they share, along with the scanner's options and progress clock. Each pass opens the file
 * afresh and ends at its first fault, returned as a FaultInfo.
 */
#include "common/core/rdf_grammar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace rdf {

namespace {

// Totals are added up in 64 bits and compared with this limit before they are narrowed to the
// 32-bit fields of FileCounts.
constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();

// Reads a text file line by line (CR LF, LF or a lone CR end a line), without holding
// the whole file.  A byte order mark at the start of the file is not part of its text.
class LineFile {
 public:
  ~LineFile() { close(); }
  bool open(const std::string& path) {
    auto resolved = plat::resolveExisting(path);
    // Binary mode leaves CR and LF as they stand in the file, since next() works out the line ends
    // itself. An unresolved path is tried as given.
    f_ = std::fopen(resolved ? resolved->c_str() : path.c_str(), "rb");
    if (!f_) return false;
    plat::skipByteOrderMark(f_);
    return true;
  }
  void close() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
  }
  // Gives false only when no character is left, so a last line without a line end still counts,
  // and a file ending in a line end has no extra empty line after it. A blank line comes back as
  // true with an empty text.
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
        // After a lone CR the character just read belongs to the next line and goes back. At the
        // end of the file nothing was taken from the buffer, so there is nothing to give back.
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
    // The cast keeps a byte of 255 apart from EOF, which is negative.
    return static_cast<unsigned char>(buf_[pos_++]);
  }
  void unget() { --pos_; }  // only right after a get() that read from the buffer
  std::FILE* f_ = nullptr;
  char buf_[65536];
  std::size_t pos_ = 0, len_ = 0;
};

// The texts are in upper case because they are searched for in an upper-cased line. The bracket in
// CHEMICAL( keeps a line with NCHEMICALS from matching it.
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
  // The DOC test takes either case and looks at three letters only, so a line starting with
  // "Document" is a comment too. The text must already be trimmed, or a leading blank would hide
  // the mark.
  return !trimmed.empty() && (trimmed[0] == '\'' || startsWith(plat::upper(trimmed.substr(0, 3)), "DOC"));
}

bool hasHighByte(const std::string& s) {
  // Read as unsigned, because a plain char may be signed and would then not reach 128.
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
  // The first blank decides. "5, 0.1" passes for the comma before it, "5 ,0.1" for the comma after
  // it and "0.1 'note" for the comment, while "0.1 0.2" is refused.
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
  // Written as a negated comparison so that a NaN is refused as well. A value of 2.5 then becomes
  // 2, and 3.5 becomes 4.
  if (!(std::fabs(v) <= static_cast<double>(kMaxCount))) return false;
  out = plat::roundHalfEven(v);
  return out <= kMaxCount && out >= -kMaxCount;
}

}  // namespace

bool isResidueValue(std::string_view text) {
  // The test is made on the single that will be stored, so a number can be well formed and still
  // fail here: a single ends at about 3.4E38.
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
  // The order decides which keyword claims a line that holds several. TotalLod stands before
  // LodRes because takeTotalLod also reads a LODRES on its line; the other way round, the count of
  // such a line would be lost.
  o.keywordOrder = {Keyword::TotalNZ, Keyword::NChemicals, Keyword::Chemical, Keyword::Potency,
                    Keyword::TotalZ, Keyword::TotalFreq, Keyword::TotalLod, Keyword::LodRes};
  // The acute run's rules: a file the editors tabulate is one the run reads.
  o.lodAndFreqAllowedInCumulative = false;
  o.cumulativeRowsChecked = true;
  o.negativeValuesRefused = true;
  o.repeatedKeywordsRefused = true;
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
  // Makes the second pass refuse a listed 0 once the header has given TOTALZ, whatever count
  // TOTALZ gave.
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
  // With NCHEMICALS refused, no file gets past the header as a cumulative one, so the chemical
  // keywords are left out of the order above.
  o.nchemicals = NChemicalsRule::Refused;
  o.percent = PercentRule::StripTrailing;
  o.trimAfterCommentCut = true;
  o.negativeValuesRefused = true;
  o.repeatedKeywordsRefused = true;
  return o;
}

// ---------------------------------------------------------------------------------

std::string completeRdfName(const std::string& name, const std::string& folder) {
  // Nothing is put between the two, so the folder must already end with its separator.
  return plat::hasFolder(name) ? name : folder + name;
}

std::size_t commentStart(const std::string& line) {
  auto a = line.find('\'');
  auto d = plat::upper(line).find("DOC");
  // A mark that is not found gives npos, the largest value, so the minimum is the earlier mark, or
  // npos when there is none. The position comes from the upper-cased copy and is used on the line
  // itself, which needs both to have the same length.
  return std::min(a, d);
}

// For "TOTALNZ = 25 'note" the equals sign is found within three characters after the keyword, the
// rest is "25 'note", and the cut at the blank leaves "25". Without an equals sign there, the text
// right after the keyword is taken, so "TOTALNZ 25" gives "25" too.
std::string keywordValueText(const std::string& line, std::size_t pos, std::size_t keywordLength) {
  std::size_t after = pos + keywordLength;
  if (after > line.size()) return {};
  auto eq = line.substr(after, 3).find('=');
  std::string v = plat::trim(eq == std::string::npos ? line.substr(after) : line.substr(after + eq + 1));
  auto cut = std::min(v.find(' '), commentStart(v));
  if (cut != std::string::npos) v.resize(cut);
  return v;
}

// The lines are given untrimmed. A file with fewer lines than asked for is no failure; false means
// only that it could not be opened.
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
  // A last update at 86399.5 and a time of 0.5 give -86399, which the next step turns into 1
  // second.
  double elapsed = t - lastUpdate_;
  if (elapsed < 0) elapsed += 86400.0;  // the timer starts again at midnight
  if (elapsed < opt_.progressIntervalSeconds) return false;
  // The clock moves on only when an update is due; if each call moved it, short gaps between lines
  // would never add up to the interval.
  lastUpdate_ = t;
  return true;
}

namespace {

// The checks of the first pass, one line at a time, and what they have found so far in the
// file: the keywords' values, the data lines counted, and the fault that refuses the file.
// A check that refuses the file fills the fault (at the current line) and gives false.
class FirstPassChecks {
 public:
  // The counts are added to as they come, so the caller hands in a fresh FileCounts. Options and
  // counts are held by reference and must outlive this object.
  FirstPassChecks(const GrammarOptions& options, const std::string& path, FileCounts& counts)
      : opt_(options), c_(counts) {
    f_.path = path;
    f_.pass = 1;
    c_.path = path;
  }

  const FaultInfo& fault() const { return f_; }
  int64_t line() const { return line_; }
  // One more line of the file has been read.
  void nextLine() { ++line_; }
  // The result is false in every case so that a check can end with it. Details such as valueText,
  // count or declared are filled in before the call, and the line stays 0 when no line has been
  // read yet.
  bool refuse(Fault k, const std::string& upper = {}) {
    f_.fault = k;
    f_.line = line_;
    f_.upperLine = upper;
    return false;
  }

  // A line (trimmed) before the first data line: a header line, a refusal, or the first
  // data line (from line 5 on, neither blank, nor a comment, nor a keyword line).
  enum class Header { Taken, Refused, FirstData };
  Header headerLine(const std::string& t);
  // After the header: the chemicals' names and LODRES.
  bool headerComplete();
  // A line (trimmed) from the first data line on; blank and comment lines pass.
  bool dataLine(std::string t);
  // At the end of the file: the declared counts against the lines counted, and the counts.
  bool finish();

 private:
  // Keywords given so far (repeatedKeywordsRefused): the line, the value as written and the
  // value as taken.
  struct Given {
    std::string keyword;
    int64_t line = 0;
    std::string text, taken;
  };

  // A value below 0 where the options refuse it.
  bool negative(float v) const { return opt_.negativeValuesRefused && v < 0; }
  bool refuseNegative(float v, const char* keyword = "") {
    f_.value = v;
    f_.valueText = keyword;
    return refuse(Fault::NegativeValue);
  }
  // A value of a data line that is no residue value: out of range, or not a number (fault).
  bool refuseValue(const std::string& text, Fault fault) {
    if (!beyondSingles(plat::trim(text))) return refuse(fault);
    f_.valueText = plat::trim(text);
    return refuse(Fault::ValueOutOfRange);
  }
  // A keyword given again with another value is refused (true: refused).
  bool repeated(const std::string& keyword, const std::string& text, const std::string& taken);

  bool findKeyword(const std::string& u, Keyword& kw, std::size_t& pos) const;
  // The count a keyword at pos gives (false: beyond 32 bits).
  static bool countOf(std::size_t pos, std::size_t klen, const std::string& t, int64_t& out) {
    return toCount(plat::val(keywordValueText(t, pos, klen)), out);
  }
  bool keywordLine(Keyword kw, std::size_t pos, const std::string& t, const std::string& u);
  bool takeTotalLod(std::size_t pos, std::size_t klen, const std::string& t, const std::string& u);
  bool takeLodRes(std::size_t pos, const std::string& t, const std::string& u);
  bool takeNChemicals(std::size_t pos, std::size_t klen, const std::string& t, const std::string& u);
  bool takeChemicalIndex(const std::string& u);
  bool takeChemicalName(std::size_t pos, std::size_t klen, const std::string& t, const std::string& u);
  bool chemicalNamesDistinct();

  bool singleValue(const std::string& t);
  bool pairLine(const std::string& t, std::size_t comma);
  bool cumulativeRow(const std::string& t, std::size_t comma);
  bool refuseTooManyValues() {
    // The lower of the two limits is reported, since either of them can be the one passed.
    f_.declared = std::min<int64_t>(opt_.maxValues, kMaxCount);
    return refuse(Fault::TooManyValues);
  }

  const GrammarOptions& opt_;
  FileCounts& c_;
  FaultInfo f_;
  int64_t line_ = 0;
  std::vector<Given> given_;
  // A declared count of 0 stands for none given, and finish() then makes no comparison.
  int64_t declaredSingles_ = 0, declaredPairs_ = 0;
  int chemicalIndex_ = 0;
  // singles_ and pairs_ count lines, total_ counts values. The lines "0.5" and "10,0.2" make 1
  // single, 1 pair and a total of 11. In a cumulative file each row counts as one single.
  int64_t singles_ = 0, pairs_ = 0, total_ = 0;
};

// Compares the values as taken, not as written: TOTALNZ=5 and TOTALNZ=5.0 agree, while TOTALNZ=6
// after them is refused with the line of the first. It gives true for a refusal, unlike refuse(),
// so callers turn it into false.
bool FirstPassChecks::repeated(const std::string& keyword, const std::string& text, const std::string& taken) {
  if (!opt_.repeatedKeywordsRefused) return false;
  for (const Given& g : given_) {
    if (g.keyword != keyword) continue;
    if (g.taken == taken) return false;
    f_.keyword = keyword;
    f_.firstLine = g.line;
    f_.firstValue = g.text;
    f_.secondValue = text;
    f_.fault = Fault::KeywordRepeated;
    f_.line = line_;
    return true;
  }
  given_.push_back({keyword, line_, text, taken});
  return false;
}

FirstPassChecks::Header FirstPassChecks::headerLine(const std::string& t) {
  if (t.empty()) {
    // headerLines is the number of lines the later passes skip, so each line taken here must raise
    // it and the first data line must not.
    ++c_.headerLines;
    return Header::Taken;
  }
  // This comes before the comment test, so a high byte in a comment within the first five lines
  // also refuses the file.
  if (line_ <= 5 && hasHighByte(t)) {
    refuse(Fault::WordProcessingCodes);
    return Header::Refused;
  }
  const std::string u = plat::upper(t);
  if (isCommentLine(t)) {
    ++c_.headerLines;
    return Header::Taken;
  }
  Keyword kw{};
  std::size_t pos = 0;
  if (!findKeyword(u, kw, pos)) {
    if (line_ >= 5) return Header::FirstData;
    // A line such as "10, 0.2" among the first four would otherwise pass as heading text, and its
    // values would be left out of the counts.
    if (opt_.valuesRefusedInFirstFourLines && looksLikeValues(t)) {
      refuse(Fault::ValuesInFirstFourLines, u);
      return Header::Refused;
    }
    ++c_.headerLines;
    return Header::Taken;
  }
  if (!keywordLine(kw, pos, t, u)) return Header::Refused;
  ++c_.headerLines;
  return Header::Taken;
}

// The first of the options' keywords found anywhere in the upper-cased line decides.
bool FirstPassChecks::findKeyword(const std::string& u, Keyword& kw, std::size_t& pos) const {
  for (Keyword k : opt_.keywordOrder) {
    // Until NCHEMICALS has been read, such a line is not taken for a keyword line, so the other
    // keywords are still looked for in it.
    if (k == Keyword::Chemical && opt_.chemicalOnlyInCumulative && c_.chemicalCount == 0) continue;
    if (k == Keyword::Potency && opt_.potencyOnlyInCumulative && c_.chemicalCount == 0) continue;
    pos = u.find(keywordText(k));
    if (pos != std::string::npos) {
      kw = k;
      return true;
    }
  }
  return false;
}

bool FirstPassChecks::keywordLine(Keyword kw, std::size_t pos, const std::string& t, const std::string& u) {
  const std::size_t klen = std::string(keywordText(kw)).size();
  int64_t v = 0;
  switch (kw) {
    case Keyword::TotalNZ:
      if (!countOf(pos, klen, t, v)) return refuse(Fault::KeywordValueTooLarge, u);
      if (repeated("TOTALNZ", keywordValueText(t, pos, klen), std::to_string(v))) return false;
      declaredSingles_ = v;
      return true;
    case Keyword::TotalZ:
      if (!countOf(pos, klen, t, v)) return refuse(Fault::KeywordValueTooLarge, u);
      if (negative(static_cast<float>(v))) return refuseNegative(static_cast<float>(v), "TOTALZ");
      if (repeated("TOTALZ", keywordValueText(t, pos, klen), std::to_string(v))) return false;
      c_.zeroCount = static_cast<int32_t>(v);
      // Kept apart from the count, since TOTALZ=0 is a declaration too and the second pass acts on
      // it.
      c_.zeroCountDeclared = true;
      return true;
    case Keyword::TotalFreq:
      // Catches TOTALFREQ after NCHEMICALS; the opposite order is caught in takeNChemicals, where
      // a declared count other than 0 refuses the file.
      if (c_.chemicalCount != 0 && !opt_.lodAndFreqAllowedInCumulative) return refuse(Fault::FreqInCumulative, u);
      if (!countOf(pos, klen, t, v)) return refuse(Fault::KeywordValueTooLarge, u);
      if (repeated("TOTALFREQ", keywordValueText(t, pos, klen), std::to_string(v))) return false;
      declaredPairs_ = v;
      return true;
    case Keyword::TotalLod: return takeTotalLod(pos, klen, t, u);
    case Keyword::LodRes: return takeLodRes(pos, t, u);
    case Keyword::NChemicals: return takeNChemicals(pos, klen, t, u);
    case Keyword::Chemical:
      if (c_.chemicalCount == 0) return refuse(Fault::ChemicalWithoutNChemicals, u);
      return opt_.chemical == ChemicalRule::IndexSequence ? takeChemicalIndex(u) : takeChemicalName(pos, klen, t, u);
    // The line counts as a header line, but its value is not read.
    case Keyword::Potency: return true;
  }
  return true;
}

bool FirstPassChecks::takeTotalLod(std::size_t pos, std::size_t klen, const std::string& t, const std::string& u) {
  if (c_.chemicalCount != 0 && !opt_.lodAndFreqAllowedInCumulative) return refuse(Fault::LodInCumulative, u);
  int64_t v = 0;
  if (!countOf(pos, klen, t, v)) return refuse(Fault::KeywordValueTooLarge, u);
  if (negative(static_cast<float>(v))) return refuseNegative(static_cast<float>(v), "TOTALLOD");
  if (repeated("TOTALLOD", keywordValueText(t, pos, klen), std::to_string(v))) return false;
  c_.lodCount = static_cast<int32_t>(v);
  // LODRES may share the line.
  return takeLodRes(u.find("LODRES"), t, u);
}

// LODRES at upper-cased position pos of the line (npos: not on a TOTALLOD line; the value
// taken so far is checked again).
bool FirstPassChecks::takeLodRes(std::size_t pos, const std::string& t, const std::string& u) {
  constexpr std::size_t klen = 6;
  // In "TOTALLOD=3 LODRES=0.01" the keyword stands at position 11, and the value text after it is
  // "0.01". The position found in the upper-cased line is used on the line as written.
  if (pos != std::string::npos) c_.lodValue = plat::toSingle(plat::val(keywordValueText(t, pos, klen)));
  if (!std::isfinite(c_.lodValue)) return refuse(Fault::KeywordValueTooLarge, u);
  if (negative(c_.lodValue)) return refuseNegative(c_.lodValue, "LODRES");
  if (pos != std::string::npos && repeated("LODRES", keywordValueText(t, pos, klen), plat::bareForm(c_.lodValue)))
    return false;
  return true;
}

bool FirstPassChecks::takeNChemicals(std::size_t pos, std::size_t klen, const std::string& t, const std::string& u) {
  if (opt_.nchemicals == NChemicalsRule::Refused) return refuse(Fault::NChemicalsRefused, u);
  if (c_.lodCount != 0 || declaredPairs_ != 0) return refuse(Fault::NChemicalsWithLodOrFreq, u);
  std::string valueText;
  if (opt_.nchemicals == NChemicalsRule::EqualsRequired) {
    // The whole text between the equals sign and a comment is the count, however far the sign
    // stands from the keyword. "NCHEMICALS (IN MIX) = 3 'note" gives "3", where keywordValueText
    // would stop at "(IN".
    std::string cut = u;
    auto a = cut.find('\'');
    if (a != std::string::npos) cut.resize(a);
    auto d = cut.find("DOC");
    if (d != std::string::npos) cut.resize(d);
    auto eq = cut.find('=');
    if (eq == std::string::npos) return refuse(Fault::NChemicalsWithoutEquals, u);
    valueText = plat::trim(cut.substr(eq + 1));
  } else {
    valueText = keywordValueText(t, pos, klen);
  }
  // A missing count becomes "0", so it is refused as out of range and the fault has a value to
  // show.
  if (valueText.empty()) valueText = "0";
  int64_t n = 0;
  // The range applies after rounding: 40.4 counts as 40 and passes, 0.5 becomes 0 and is refused.
  if (!toCount(plat::val(valueText), n) || n < 1 || n > 40) {
    f_.valueText = valueText;
    return refuse(Fault::NChemicalsCount, u);
  }
  if (repeated("NCHEMICALS", valueText, std::to_string(n))) return false;
  c_.chemicalCount = static_cast<int32_t>(n);
  return true;
}

// CHEMICAL(i) lines numbered 1, 2, 3 ...; the name is not read.
bool FirstPassChecks::takeChemicalIndex(const std::string& u) {
  ++chemicalIndex_;
  auto open = u.find('(');
  auto close = u.find(')');
  // A distance of 2 or 3 means one or two characters between the brackets, as in (7) or (12). The
  // second test catches a closing bracket that stands before the opening one.
  if (close == std::string::npos || close < open || (close - open != 2 && close - open != 3))
    return refuse(Fault::ChemicalIndexFormat, u);
  // The index was raised before this test, so the third CHEMICAL( line must carry the number 3.
  if (plat::val(u.substr(open + 1, close - open - 1)) != chemicalIndex_) return refuse(Fault::ChemicalIndexSequence, u);
  return true;
}

// CHEMICAL(n) with n from 1 to 40 in any order, and its file name.
bool FirstPassChecks::takeChemicalName(std::size_t pos, std::size_t klen, const std::string& t,
                                       const std::string& u) {
  std::size_t after = pos + klen;
  auto close = u.find(')', after);
  if (close == std::string::npos) return refuse(Fault::ChemicalNoClosingParen, u);
  int64_t n = 0;
  if (!toCount(plat::val(u.substr(after, close - after)), n) || n < 1 || n > 40)
    return refuse(Fault::ChemicalNumberRange, u);
  // A keyword length of 1 steps over the closing bracket. The value is cut at its first blank, so
  // a quoted "Chem A" arrives as a quote and Chem; that is why the two quotes are removed
  // independently of each other.
  std::string name = keywordValueText(t, close, 1);
  if (!name.empty() && name.front() == '"') name.erase(0, 1);
  if (!name.empty() && name.back() == '"') name.pop_back();
  if (repeated("CHEMICAL(" + std::to_string(n) + ")", name, plat::upperText(name))) return false;
  // Slot 0 stays unused, so the numbers 1 to 40 index the names directly. Names already stored
  // keep their places.
  if (c_.chemicalNames.size() < 41) c_.chemicalNames.resize(41);
  c_.chemicalNames[static_cast<std::size_t>(n)] = name;
  return true;
}

bool FirstPassChecks::headerComplete() {
  if (opt_.chemical == ChemicalRule::ReadNames && !chemicalNamesDistinct()) return false;
  // TOTALLOD and LODRES may stand on separate lines in either order, so a missing LODRES can be
  // told only once the header has ended.
  if (c_.lodCount >= 1 && c_.lodValue == 0) return refuse(Fault::LodResZero);
  return true;
}

// The names tell the chemicals apart across the files of a run: "Chem A" and "Chem B",
// both cut to "Chem", would silently become one chemical.
bool FirstPassChecks::chemicalNamesDistinct() {
  // Names numbered above the declared count are not compared. The test for an empty list keeps
  // size() - 1 from wrapping round.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(c_.chemicalCount),
                                               c_.chemicalNames.empty() ? 0 : c_.chemicalNames.size() - 1);
  for (std::size_t b = 2; b <= n; ++b) {
    if (c_.chemicalNames[b].empty()) continue;
    for (std::size_t a = 1; a < b; ++a) {
      if (!plat::equalsTextNoCase(c_.chemicalNames[a], c_.chemicalNames[b])) continue;
      // For this fault, count and declared carry the numbers of the two chemicals that share a
      // name.
      f_.count = static_cast<int64_t>(a);
      f_.declared = static_cast<int64_t>(b);
      f_.valueText = c_.chemicalNames[b];
      return refuse(Fault::ChemicalNameRepeated);
    }
  }
  return true;
}

bool FirstPassChecks::dataLine(std::string t) {
  if (t.empty() || isCommentLine(t)) return true;
  // The test needs the line with its comment still on it, because a blank may be set off by the
  // comment that follows.
  if (!blankSetOff(t)) return refuse(Fault::BlankNotSetOff, plat::upper(t));
  auto cs = commentStart(t);
  if (cs != std::string::npos) t.resize(cs);
  if (opt_.trimAfterCommentCut) t = plat::trim(t);
  // The comment is already cut off, so a percent sign within it does no harm.
  if (opt_.percent == PercentRule::Refused && t.find('%') != std::string::npos)
    return refuse(Fault::PercentSign, plat::upper(t));
  // "12%" is read as 12; the value is not divided by 100. The second pass removes the sign in the
  // same way, so both see the same number.
  if (opt_.percent == PercentRule::StripTrailing && !t.empty() && t.back() == '%') t.pop_back();

  auto comma = t.find(',');
  // The number of chemicals is asked first, because a cumulative row also has commas and would
  // otherwise pass for a frequency and a value.
  const bool taken = c_.chemicalCount != 0        ? cumulativeRow(t, comma)
                     : comma == std::string::npos ? singleValue(t)
                                                  : pairLine(t, comma);
  if (!taken) return false;
  // Checked after each line: one frequency fits in 32 bits, so the 64-bit total is stopped long
  // before it could overflow.
  if (total_ > opt_.maxValues || total_ > kMaxCount || pairs_ > kMaxCount) return refuseTooManyValues();
  return true;
}

bool FirstPassChecks::singleValue(const std::string& t) {
  if (!isResidueValue(t)) return refuseValue(t, Fault::ValueNotNumeric);
  if (const float v = plat::toSingle(plat::val(t)); negative(v)) return refuseNegative(v);
  ++singles_;
  ++total_;
  return true;
}

bool FirstPassChecks::pairLine(const std::string& t, std::size_t comma) {
  std::string before = t.substr(0, comma);
  if (!plat::isNumeric(before)) return refuse(Fault::PairNotNumeric);
  int64_t freq = 0;
  if (!toCount(plat::val(before), freq)) {
    // The options choose only which fault is named here; a frequency beyond 32 bits is refused in
    // both cases.
    if (opt_.numbersWithinStoredRange) return refuse(Fault::PairNotNumeric);
    return refuseTooManyValues();
  }
  // The frequency has already been rounded, so 0.4 is refused here as 0.
  if (freq == 0) return refuse(Fault::FrequencyZero);
  if (freq < 0) return refuse(Fault::FrequencyNegative);
  if (freq > opt_.maxFrequency) {
    f_.declared = opt_.maxFrequency;
    return refuse(Fault::FrequencyTooLarge);
  }
  if (!isResidueValue(t.substr(comma + 1))) return refuseValue(t.substr(comma + 1), Fault::PairNotNumeric);
  if (const float v = plat::toSingle(plat::val(t.substr(comma + 1))); negative(v)) return refuseNegative(v);
  ++pairs_;
  // "10,0.25" raises the pairs by 1 and the total by 10.
  total_ += freq;
  return true;
}

// A row of a cumulative file: its total and the chemical residues (the row's sum is the
// third pass's business).
bool FirstPassChecks::cumulativeRow(const std::string& t, std::size_t comma) {
  auto blank = t.find(' ');
  // With neither a comma nor a blank, the row holds a total and no chemical residues.
  if (comma == std::string::npos && blank == std::string::npos) return refuse(Fault::CumulativeNoComponents);
  if (opt_.cumulativeTotalChecked) {
    std::string first = t.substr(0, comma != std::string::npos ? comma : blank);
    if (!plat::isNumeric(first)) return refuse(Fault::ValueNotNumeric);
  }
  // A total the second pass stores must be a residue value either way.
  const std::string first = t.substr(0, std::min(comma, blank));
  if (beyondSingles(first)) return refuseValue(first, Fault::ValueNotNumeric);
  if (plat::isNumeric(first))
    if (const float v = plat::toSingle(plat::val(first)); negative(v)) return refuseNegative(v);
  ++singles_;
  ++total_;
  return true;
}

bool FirstPassChecks::finish() {
  if (declaredSingles_ != 0 && declaredSingles_ != singles_) {
    f_.count = singles_;
    f_.declared = declaredSingles_;
    return refuse(Fault::TotalNZMismatch);
  }
  // TOTALFREQ is held against the number of pair lines, not the sum of their frequencies.
  if (declaredPairs_ != 0 && declaredPairs_ != pairs_) {
    f_.count = pairs_;
    f_.declared = declaredPairs_;
    return refuse(Fault::TotalFreqMismatch);
  }
  // The casts lose nothing: neither count can exceed the total, as each line adds at least 1 to
  // it, and dataLine has kept the total within 32 bits.
  c_.singleValueCount = static_cast<int32_t>(declaredSingles_ != 0 ? declaredSingles_ : singles_);
  c_.pairCount = static_cast<int32_t>(declaredPairs_ != 0 ? declaredPairs_ : pairs_);
  c_.valueTotal = total_;
  return true;
}

}  // namespace

FaultInfo Scanner::firstPass(const std::string& path, FileCounts& c) {
  FirstPassChecks check(opt_, path, c);
  LineFile in;
  if (!in.open(path)) {
    check.refuse(Fault::CannotOpen);
    return check.fault();
  }
  progress_.passStarted(path, 1);

  // Header, up to the first data line (t holds it when there is one).
  std::string raw, t;
  bool firstDataRead = false;
  // The flag is tested before the read, so the line after the first data line is not consumed and
  // t still holds the data line for the loop below.
  while (!firstDataRead && in.next(raw)) {
    t = plat::trim(raw);
    check.nextLine();
    switch (check.headerLine(t)) {
      case FirstPassChecks::Header::Taken: break;
      case FirstPassChecks::Header::Refused: return check.fault();
      case FirstPassChecks::Header::FirstData: firstDataRead = true; break;
    }
  }
  if (!check.headerComplete()) return check.fault();

  // Data lines.
  if (!opt_.firstProgressCheckImmediate) lastUpdate_ = progress_.now();
  for (;;) {
    if (firstDataRead) {
      // The data line found by the header loop goes through the same checks as the rest, without
      // being read or counted a second time.
      firstDataRead = false;
    } else {
      if (!in.next(raw)) break;
      check.nextLine();
      t = plat::trim(raw);
    }
    if (progressDue()) {
      if (progress_.cancelRequested()) {
        check.refuse(Fault::Cancelled);
        return check.fault();
      }
      progress_.atLine(path, 1, check.line());
    }
    if (!check.dataLine(t)) return check.fault();
  }
  // The result can be dropped, because a refusal has already filled the fault returned next.
  check.finish();
  return check.fault();
}

// Relies on the counts the first pass filled in for this path: the header lines to skip, the
// number of chemicals and the value total. They are checked again as the values come, since the
// file is read anew and may have changed in between.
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
      // Tested before the sink is called, so it does not receive more than valueTotal values. With
      // a total of 11 and 5 stored, a frequency of 7 is refused.
      if (stored + freq > c.valueTotal) return fail(Fault::ValueCountMismatch, line);
      sink.addPair(plat::toSingle(plat::val(t.substr(comma + 1))), static_cast<int32_t>(freq));
      stored += freq;
      continue;
    }
    if (c.chemicalCount != 0) {
      // Keeps only the total of a cumulative row; its chemical residues are looked at in the third
      // pass.
      auto cut = opt_.cumulativeTotalBeforeComma ? comma : std::min(comma, t.find(' '));
      if (cut != std::string::npos) t.resize(cut);
    }
    // A text that is no number is passed over here and shows up as a shortfall in the closing
    // count, where the options ask for that check.
    if (!plat::isNumeric(t)) continue;
    float v = plat::toSingle(plat::val(t));
    if (opt_.zeroValuesRefusedWithTotalZ && c.zeroCountDeclared && v == 0) return fail(Fault::ZeroWithTotalZ, line);
    if (stored + 1 > c.valueTotal) return fail(Fault::ValueCountMismatch, line);
    sink.add(v, 1);
    ++stored;
  }

  if (opt_.valueCountCheckedAfterSecondPass && stored != c.valueTotal) return fail(Fault::ValueCountMismatch, line);
  // With 100 values listed, TOTALLOD 20 and TOTALZ 30, countWithLod is 120 and sampleSize 150.
  // These added values are only counted here, not sent to the sink. The sums are made in 64 bits
  // so that the limit is tested before they are narrowed.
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
    f.declared = c.chemicalCount;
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
  // Gives the next item between commas and blanks, reading on when a line is used up, so the end
  // of a line does not end a row. Empty pieces are skipped, which lets "0.5, 0.2" give two items,
  // not three.
  auto nextItem = [&](std::string& item) {
    for (;;) {
      while (at < current.size()) {
        const std::size_t stop = std::min(current.find_first_of(", ", at), current.size());
        item.assign(current, at, stop - at);
        // May lie one past the end of the text after its last item; the loop test then fails and
        // the next line is read.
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
    // Item 0 is the row's total and the following chemicalCount items are its residues, so a file
    // of 2 chemicals has 3 items a row.
    for (int32_t v = 0; v <= c.chemicalCount; ++v) {
      // When the file ends before a row begins, the fault names the line after the last one read;
      // within a row it names the line where the row began.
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
    // The sum may differ from the total by 0.01 percent, which leaves room for rounding. A total
    // of 0.5 allows about 0.49995 to 0.50005, so 0.2 and 0.3 pass while 0.2 and 0.29 do not. A
    // total of 0 needs a sum of exactly 0.
    const float low = plat::toSingle(static_cast<double>(total) * 0.9999);
    const float high = plat::toSingle(static_cast<double>(total) * 1.0001);
    // Written as a negated range so that a sum that is not a number is refused too.
    if (!(sum >= low && sum <= high)) {
      f.rowTotal = total;
      f.rowSum = sum;
      return fail(Fault::RowSumOutside, row, rowLine);
    }
  }
  return f;
}

}  // namespace rdf
