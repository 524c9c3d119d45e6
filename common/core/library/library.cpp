/*
 * Reads, checks and writes library text files: documentation lines, a keyword line, then one line
 * per record, followed by that record's own documentation. A LibraryWalk is opened on a file or a
 * text, readToKeyword passes the documentation and fixes the file type, and readRecord then takes
 * one record per call, with a layout that depends on that type. The first fault is kept in fault_
 * and stops further reading. The free functions and small helper classes word what is wrong where
 * counts, lines and record numbers disagree. For writing, composeLibraryFile turns the records in
 * memory into RecordLines, which LibraryWriter puts out as text.
 */
#include "common/core/library/library.h"

#include <algorithm>
#include <cmath>

#include "common/core/r10.h"
#include "platform/core/numforms.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace library {

// ------------------------------------------------------------------ code tables

namespace {

// The index is the type number, so the order is fixed, and a new type needs its entry here as well
// as in the switches and the name table below.
constexpr std::array<std::string_view, kHighestType + 1> kTypeNames = {
    "0 - Deterministic",   "1 - Uniform",          "2 - Pareto",
    "3 - Triangular",      "4 - Normal",           "5 - Lognormal",
    "6 - CDF File",        "7 - Cumulative",       "8 - Multiplicative",
    "9 - Additive",        "10 - Division",        "11 - Exponent",
    "12 - Binary (0 or 1)", "13 - Individual Constant", "14 - Either-Or Index",
    "15 - Subtraction",    "16 - 'HtM Mass Balance'"};

// Largest signed 16-bit value. Types and documentation counts above it are refused as unreadable,
// and the lower bound is written as -kShortMax - 1, which is -32768.
constexpr int kShortMax = 32767;

}  // namespace

std::string kindName(int kind) {
  if (kind == kContact) return "Contact";
  if (kind == kResidue) return "Residue";
  return "";
}

// Slot 0 is a filler so that kinds 1 to 3 index the array directly; another kind gets an empty
// extension.
std::string masterExtension(int kind) {
  static const char* const ext[] = {"", ".MCN", ".MRS", ".MHM"};
  return kind >= 1 && kind <= 3 ? ext[kind] : "";
}

std::string subsetExtension(int kind) {
  static const char* const ext[] = {"", ".SCN", ".SRS", ".SHM"};
  return kind >= 1 && kind <= 3 ? ext[kind] : "";
}

// An empty result means that the kind has no keyword for this file type. Callers test for it: the
// reader so as not to match it, the writer so as not to write an empty line.
std::string keywordOf(int kind, int fileType) {
  if (kind == kContact) {
    switch (fileType) {
      case kStartFile: return "START";
      case kContactLibFile: return "CONTACTLIB";
      case kMasterFile: return "CONTACTMASTER";
      case kSubsetFile: return "CONTACTSUBSET";
      default: return "";
    }
  }
  if (kind == kResidue) {
    if (fileType == kMasterFile) return "RESIDUEMASTER";
    if (fileType == kSubsetFile) return "RESIDUESUBSET";
  }
  return "";
}

int keywordFileType(int kind, std::string_view line) {
  const std::string up = plat::upper(line);
  for (int t = kStartFile; t <= kSubsetFile; ++t) {
    const std::string k = keywordOf(kind, t);
    // The test for an empty keyword matters: a residue library has no START keyword, so without it
    // an empty line would equal "" and be taken for one.
    if (!k.empty() && up == k) return t;
  }
  return kNoKeyword;
}

std::string distributionTypeName(int type) {
  return type >= 0 && type <= kHighestType ? std::string(kTypeNames[type]) : std::string();
}

// Decides which parameter items a record line has. Reading, checking and writing all switch on
// this result, so a type that changes its form changes in all three together.
ParamForm paramForm(int type) {
  switch (type) {
    case 6: return ParamForm::File;
    case 7: return ParamForm::Table;
    case 13: return ParamForm::FileAndNumber;
    default: return ParamForm::Numbers;
  }
}

// Counts only the parameters of the Numbers form. Types 6, 7 and 13 give 0 because their items are
// handled by form, not by a loop over this count.
int numericParamCount(int type) {
  switch (type) {
    case 0: case 12: return 1;
    case 1: case 2: case 10: case 11: case 15: case 16: return 2;
    case 3: case 4: case 5: case 8: case 9: case 14: return 3;
    default: return 0;
  }
}

// Tells which parameters hold numbers of other records in the library, the ones readRecordItems
// shifts by recordOffset. Type 13 answers false although its second parameter is also named a
// record number, so that one stays as read.
bool isReference(int type, int k) {
  switch (type) {
    case 8: case 9: return k >= 1 && k <= 3;
    case 10: case 11: case 15: case 16: return k == 1 || k == 2;
    case 14: return k == 2 || k == 3;
    default: return false;
  }
}

std::string parameterName(int type, int k) {
  static constexpr const char* kNames[kHighestType + 1][3] = {
      {"value", "", ""},
      {"low value", "high value", ""},
      {"location", "shape", ""},
      {"low value", "most likely value", "high value"},
      {"mean", "standard deviation", "maximum value"},
      {"mean", "standard deviation", "maximum value"},
      {"", "", ""},
      {"", "", ""},
      {"record number", "record number", "record number"},
      {"record number", "record number", "record number"},
      {"record number", "record number", ""},
      {"record number", "record number", ""},
      {"probability of 1", "", ""},
      {"", "record number", ""},
      {"probability of the first record", "record number", "record number"},
      {"record number", "record number", ""},
      {"record number", "record number", ""}};
  if (type < 0 || type > kHighestType || k < 1 || k > 3) return "";
  return kNames[type][k - 1];
}

bool isProbability(int type, int k) { return (type == 12 || type == 14) && k == 1; }

bool belowZero(int type, int k, float v, bool negativeSpreadPasses) {
  // NaN compares false with everything, so without this line it would slip through the test for v
  // < 0.
  if (std::isnan(v)) return true;
  // Parameter 2 of types 4 and 5 is the standard deviation; the caller chooses whether a negative
  // one passes.
  if (negativeSpreadPasses && (type == 4 || type == 5) && k == 2) return false;
  return v < 0;
}

// The order of the tests decides the wording. For type 12 a first parameter of 1.5 is refused as a
// probability, while 1.5 passes for type 1. A standard deviation of minus infinity passes the
// first test and is caught by the last.
ValueFault parameterFault(int type, int k, float v) {
  if (belowZero(type, k, v, true)) return {plat::unsoundAmountText(v), "values of 0 or more"};
  if (isProbability(type, k) && v > 1) return {"the probability " + plat::bareForm(v), "probabilities from 0 to 1"};
  if (std::isinf(v)) return {plat::unsoundAmountText(v), "finite values"};
  return {};
}

ValueFault cumulativeProbabilityFault(float fraction) {
  // Written as a test for being inside the range, so that NaN fails it and goes on to be reported.
  if (fraction >= 0 && fraction <= 1) return {};
  const std::string what = plat::unsoundAmountText(fraction);
  return {what.empty() ? "the probability " + plat::bareForm(fraction) : what, "probabilities from 0 to 1"};
}

ValueFault amountFault(float amount) {
  const std::string what = plat::unsoundAmountText(amount);
  if (what.empty()) return {};
  return {what, "amounts of 0 or more"};
}

std::string valueFaultText(const std::string& disk, int line, int record, const std::string& field,
                           const ValueFault& fault) {
  return "File " + disk + " holds " + fault.value + " at line" + plat::strForm(line) + " (record" +
         plat::strForm(record) + ", " + field + "), where only " + fault.range + " can stand.";
}

std::string parameterField(int type, int k) {
  const std::string name = parameterName(type, k);
  return "parameter #" + std::to_string(k) + (name.empty() ? "" : ": the " + name);
}

std::string pairProbabilityField(int j) { return "the cumulative probability of pair" + plat::strForm(j); }
std::string pairAmountField(int j) { return "the amount of pair" + plat::strForm(j); }

// The check follows the narrowing because a finite double such as 1e39 lies beyond the range of a
// float. On failure out keeps its old value.
bool librarySingle(double v, float& out) {
  const float f = plat::toSingle(v);
  if (!std::isfinite(f)) return false;
  out = f;
  return true;
}

// Returns the first fault in item order, together with the name of its field, or an empty result
// when there is none. The form of the type picks the values to look at; the File form has no
// number to check.
RecordValueFault recordValueFault(const RecordLine& r) {
  switch (paramForm(r.type)) {
    case ParamForm::Numbers:
      for (int k = 1; k <= numericParamCount(r.type); ++k)
        if (ValueFault f = parameterFault(r.type, k, r.param[k])) return {parameterField(r.type, k), std::move(f)};
      break;
    case ParamForm::FileAndNumber:
      if (ValueFault f = parameterFault(r.type, 2, r.param[2])) return {parameterField(r.type, 2), std::move(f)};
      break;
    case ParamForm::Table:
      for (std::size_t j = 0; j < r.pairs.size(); ++j) {
        // Pairs count from 0 in the vector and from 1 in messages, so pairs[0] is reported as pair
        // 1.
        const int pair = static_cast<int>(j) + 1;
        if (ValueFault f = cumulativeProbabilityFault(r.pairs[j].fraction))
          return {pairProbabilityField(pair), std::move(f)};
        if (ValueFault f = amountFault(r.pairs[j].amount)) return {pairAmountField(pair), std::move(f)};
      }
      break;
    case ParamForm::File: break;
  }
  return {};
}

// Overwrites the entries in place, so both arrays keep their size and indexes stay valid. Kind is
// left as it was.
void FunctionLibrary::recreate() {
  std::fill(Records.begin(), Records.end(), LibraryRecord{});
  std::fill(Tables.begin(), Tables.end(), CumulativeTable{});
  FileDocumentation.clear();
  HighestRecord = 0;
  CumulativeTableCount = 0;
}

// ------------------------------------------------------------------ reading

std::string FaultInfo::describe() const {
  std::string what;
  switch (kind) {
    case Fault::None: return "";
    // Returns at once, because a file that did not open has no line or item to name.
    case Fault::CannotOpen: return "the file cannot be read";
    case Fault::Unreadable: what = "cannot be read"; break;
    case Fault::RecordNumber: what = "record number out of range"; break;
    case Fault::Type: what = "distribution type out of range"; break;
    case Fault::TableLimit: what = "too many cumulative tables"; break;
  }
  std::string text = "line " + std::to_string(line) + ": " + item + ": " + what;
  if (!count.empty()) text += " (" + count + ")";
  return text;
}

std::string countPlace(const FaultInfo& f) { return f.count.empty() ? std::string() : " (" + f.count + ")"; }

// Takes off at most one quote at each end, after trimming, so blanks inside the quotes survive.
// The second test for empty is needed for a line that is a single quote: the first step has
// already emptied it.
std::string cleanDocumentationLine(std::string_view line) {
  std::string s = plat::trim(line);
  if (!s.empty() && s.front() == '"') s.erase(0, 1);
  if (!s.empty() && s.back() == '"') s.pop_back();
  return s;
}

bool LibraryWalk::open(const std::string& path) {
  // Everything left from an earlier text is cleared before opening, so one walk can be used again;
  // an old file type would otherwise choose the wrong record layout.
  fault_ = {};
  docCount_ = docRecord_ = docLine_ = 0;
  fileType_ = kNoKeyword;
  recordLines_ = tables_ = 0;
  ended_ = false;
  if (!in_.open(path)) {
    fault_.kind = Fault::CannotOpen;
    return false;
  }
  return true;
}

void LibraryWalk::openText(std::string text) {
  fault_ = {};
  docCount_ = docRecord_ = docLine_ = 0;
  fileType_ = kNoKeyword;
  recordLines_ = tables_ = 0;
  ended_ = false;
  in_.openText(std::move(text));
}

// Leaves the position just after the keyword line, where the first record starts, and sets
// fileType_, which readRecord depends on. Returns kNoKeyword when the text ends first. With a null
// documentation the lines passed over are dropped.
int LibraryWalk::readToKeyword(std::vector<std::string>* documentation) {
  std::string line;
  while (!failed() && !in_.atEnd()) {
    if (!in_.readLine(line)) break;
    const int t = keywordFileType(opt_.kind, line);
    // A keyword that opt_.keywords does not admit does not stop the walk; it is kept like any
    // other documentation line.
    if (t != kNoKeyword && (opt_.keywords & keywordBit(t))) {
      fileType_ = t;
      return t;
    }
    if (documentation) documentation->push_back(cleanDocumentationLine(line));
  }
  return kNoKeyword;
}

// A reader position may stand on blanks before the item it belongs to. Only blanks and tabs are
// skipped, not line ends, so a position on an empty line still gives that line.
int lineOfPosition(std::string_view t, std::size_t pos) {
  pos = std::min(pos, t.size());
  while (pos < t.size() && (t[pos] == ' ' || t[pos] == '\t')) ++pos;
  return plat::lineAtPosition(t, pos);
}

AfterRecords afterRecords(std::string_view text, std::size_t at, std::string_view keyword) {
  constexpr std::string_view kBlanks = " \t\r\n";
  at = std::min(at, text.size());
  const std::size_t more = text.find_first_not_of(kBlanks, at);
  if (more == std::string_view::npos) return {};
  std::size_t end = text.find_first_of("\r\n", more);
  if (end == std::string_view::npos) end = text.size();
  const std::string line = plat::trim(text.substr(more, end - more));
  AfterRecords out;
  out.line = lineOfPosition(text, more);
  // The item that ended the records: on the line of `more`, or an empty line before it.
  const int endLine = lineOfPosition(text, at);
  if (plat::upper(line) == plat::upper(std::string(keyword)))
    out.what =
        "the keyword line " + std::string(keyword) + " stands a second time, and a library has one record section";
  else if (endLine < out.line)
    out.what = "the records end at the empty line " + std::to_string(endLine) + ", yet the file goes on";
  else
    out.what = "\"" + line.substr(0, line.find(',')) + "\" stands where a record number is due";
  return out;
}

void RepeatedRecordNumbers::note(int number, std::size_t at) {
  constexpr std::size_t kLinesShown = 5;
  Uses& u = uses_[number];
  // Only the step from 1 to 2 adds the number, so a record number used five times is still listed
  // once, in the order in which repeats were found.
  if (++u.count == 2) repeated_.push_back(number);
  // Keeps at most six positions while count goes on rising: long runs of repeats take little room,
  // and describe can still say how many it leaves out.
  if (u.at.size() <= kLinesShown) u.at.push_back(at);
}

// fileText must be the text in which the positions were noted, since line numbers are worked out
// only here.
std::string RepeatedRecordNumbers::describe(std::string_view fileText) const {
  constexpr std::size_t kNumbersShown = 10, kLinesShown = 5;
  std::string text;
  for (std::size_t k = 0; k < repeated_.size() && k < kNumbersShown; ++k) {
    const Uses& u = uses_.at(repeated_[k]);
    if (k > 0) text += "; ";
    text += "record " + std::to_string(repeated_[k]) + " on lines ";
    const std::size_t shown = std::min(u.at.size(), kLinesShown);
    for (std::size_t i = 0; i < shown; ++i) {
      // " and " joins the last line only when none is left out. Three uses read "3, 5 and 8";
      // seven read "3, 5, 8, 9, 12", to which the line after the loop adds " and 2 more".
      if (i > 0) text += i + 1 == shown && static_cast<int>(shown) == u.count ? " and " : ", ";
      text += std::to_string(lineOfPosition(fileText, u.at[i]));
    }
    if (static_cast<int>(shown) < u.count) text += " and " + std::to_string(u.count - static_cast<int>(shown)) + " more";
  }
  if (repeated_.size() > kNumbersShown)
    text += "; and " + std::to_string(repeated_.size() - kNumbersShown) + " more record numbers";
  return text;
}

std::string RepeatedRecordNumbers::describe(const LibraryWalk& walk) const { return describe(walk.text()); }

std::string RepeatedRecordNumbers::reasonFor(const std::string& described) {
  return "it gives " + described + ". Each record number may stand only once.";
}

// Keeps the first fault and ignores later ones, so the report points at the cause and not at what
// followed from it. Returns false so that callers can return its result directly.
bool LibraryWalk::fail(Fault f, const char* item, std::size_t at, bool numeric, long long value) {
  if (fault_.kind == Fault::None) {
    fault_.kind = f;
    fault_.line = lineAt(at);
    fault_.recordLines = recordLines_;
    fault_.record = record_;
    fault_.item = item;
    fault_.numeric = numeric;
    fault_.value = value;
  }
  return false;
}

// A reader error leaves the position at the offending item.  The end of the file inside a
// record says where the file ends.
bool LibraryWalk::unreadable(const char* item) {
  // Must be taken before fail, which sets the fault itself. Otherwise the words about the end of
  // the file could be laid over an earlier fault, or never be added.
  const bool first = fault_.kind == Fault::None;
  fail(Fault::Unreadable, item, in_.position());
  if (first && record_ != 0 && in_.error() == plat::ItemReader::Error::PastEnd)
    fault_.count = recordCut(in_.text(), record_);
  return false;
}

bool LibraryWalk::single(float& v, const char* item) {
  return in_.readSingle(v) || unreadable(item);
}

bool LibraryWalk::text(std::string& s, const char* item) { return in_.readText(s) || unreadable(item); }

// at is the position before the disputed line was read, so that the line named is that one and not
// the next. due counts documentation lines from 1.
bool LibraryWalk::countBroken(Fault f, const char* item, std::size_t at, LineKind found, int due) {
  fail(f, item, at);
  fault_.count = found == LineKind::End ? documentationCut(fault_.line, due, docRecord_)
                                        : documentationCountBroken(fault_.line, found, due, docCount_, docRecord_, docLine_);
  return false;
}

std::string documentationCountBroken(int line, LineKind found, int due, int count, int record, int countLine) {
  const std::string dueText = due > 0 ? "documentation line " + std::to_string(due) : std::string("the next record");
  return "line " + std::to_string(line) + " holds " +
         (found == LineKind::Record ? "a record line" : "a documentation line") + " where " + dueText +
         " is due: the documentation line count " + std::to_string(count) + " of record " + std::to_string(record) +
         " (line " + std::to_string(countLine) + ") does not match the documentation lines that follow it";
}

// Looks at the line without reading it, n being the documentation line due, from 1. A line that is
// neither quoted nor a record is no break, since documentation may stand unquoted.
DocumentationBreak DocumentationCount::beforeLine(std::string_view text, std::size_t at, int n) const {
  const LineKind found = lineKindAt(text, at, kind_, fileType_);
  const int line = lineOfPosition(text, at);
  if (found == LineKind::End) return {true, documentationCut(line, n, record_)};
  if (found == LineKind::Record) return {false, documentationCountBroken(line, found, n, count_, record_, line_)};
  return {};
}

DocumentationBreak DocumentationCount::beforeRecord(std::string_view text, std::size_t at) const {
  // With line_ at 0 there is no earlier count to hold against the line. Only a quoted line is a
  // break here; a malformed record is left for the record reader to report.
  if (line_ == 0 || lineKindAt(text, at, kind_, fileType_) != LineKind::Documentation) return {};
  return {false, documentationCountBroken(lineOfPosition(text, at), LineKind::Documentation, 0, count_, record_, line_)};
}

namespace {

// The items of the line of the text that begins at (or after blanks from) position at.
int itemsOfLine(std::string_view text, std::size_t at) {
  at = std::min(at, text.size());
  const std::size_t end = text.find_first_of("\r\n", at);
  plat::ItemReader in;
  // The line is cut out first so that the reader cannot run on into the next one and count its
  // items too.
  in.openText(std::string(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at)));
  int items = 0;
  std::string item;
  while (!in.atEof() && in.readText(item)) ++items;
  return items;
}

}  // namespace

std::string pairCountBroken(std::string_view text, std::size_t recordAt, int fileType, int record, int count) {
  // The items besides the pairs: number, type, table number, pair count, description, group,
  // source and documentation count. A contact library file has no source, hence 7.
  const int fixed = fileType == kContactLibFile ? 7 : 8;
  const int spare = itemsOfLine(text, recordAt) - fixed;
  // The pair count is blamed only when the rest divides into whole pairs. Of 14 items, 8 are fixed
  // and 6 make three pairs: a count of 2 is reported, a count of 3 is not. An odd rest has some
  // other cause and gives no text.
  if (spare < 0 || spare % 2 != 0 || spare / 2 == count) return "";
  const int held = spare / 2;
  return "line " + std::to_string(lineOfPosition(text, recordAt)) + " holds " + std::to_string(held) +
         (held == 1 ? " pair" : " pairs") + " of record " + std::to_string(record) + ": its pair count " +
         std::to_string(count) + " does not match the pairs that follow it";
}

// Returns an empty text when nothing but blanks follows the documentation count on its line.
// afterCount is the reader position after that count, recordAt the start of the record.
std::string recordRunsOn(std::string_view text, std::size_t recordAt, std::size_t afterCount, int fileType, int record,
                         int type, int pairCount) {
  // The count took its line end with it, or the file ends after it.
  if (afterCount >= text.size() || afterCount == 0 || text[afterCount - 1] == '\r' || text[afterCount - 1] == '\n')
    return "";
  const std::size_t end = text.find_first_of("\r\n", afterCount);
  if (plat::trim(text.substr(afterCount, end == std::string_view::npos ? std::string_view::npos : end - afterCount))
          .empty())
    return "";
  // A pair count that is too low shifts all later items, so a wrong number may have been read as
  // the documentation count. That cause is named first when the items of the line bear it out.
  if (type == 7)
    if (std::string pairs = pairCountBroken(text, recordAt, fileType, record, pairCount); !pairs.empty()) return pairs;
  return "line " + std::to_string(lineOfPosition(text, recordAt)) + " holds items of record " + std::to_string(record) +
         " after its documentation line count";
}

std::string recordCut(std::string_view text, int record) {
  return "the file ends at line " + std::to_string(lineOfPosition(text, text.size())) + ", inside record " +
         std::to_string(record);
}

std::string documentationCut(int line, int due, int record) {
  return "the file ends at line " + std::to_string(line) + ", where documentation line " + std::to_string(due) +
         " of record " + std::to_string(record) + " is due";
}

namespace {

// The line of the text at position at, from its first item on.
std::string lineFrom(std::string_view text, std::size_t at) {
  // Line ends are skipped too, so a position left at the end of one line yields the next line that
  // holds something; at the end of the text the result is empty.
  std::size_t b = std::min(at, text.size());
  while (b < text.size() && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r' || text[b] == '\n')) ++b;
  const std::size_t e = text.find_first_of("\r\n", b);
  return std::string(text.substr(b, e == std::string::npos ? std::string::npos : e - b));
}

// A documentation line as the writer writes it: one quoted text alone on its line.
bool isDocumentationLine(const std::string& line) {
  const std::string t = plat::trim(line);
  // The second quote must be the last character, which rules out a line of several quoted items.
  // The length test keeps a single quote from serving as both ends.
  return t.size() >= 2 && t.front() == '"' && t.back() == '"' && t.find('"', 1) == t.size() - 1;
}

}  // namespace

// Tries the line on a separate walk with its own reader, so the position, fault and table count of
// this one stay untouched. The offset and table base are set to 0 so that the line is judged as
// written. It must hold exactly one record, with nothing left over.
bool LibraryWalk::isRecordLine(std::string line) const {
  WalkOptions o = opt_;
  o.recordOffset = 0;
  o.tableBase = 0;
  LibraryWalk probe(o);
  probe.fileType_ = fileType_;
  probe.in_.openText(std::move(line));
  RecordLine r;
  int count = 0;
  return probe.readRecordItems(r, count) && probe.in_.atEof();
}

LineKind lineKindAt(std::string_view text, std::size_t at, int kind, int fileType) {
  const std::string line = lineFrom(text, at);
  if (line.empty() && text.find_first_not_of(" \t\r\n", std::min(at, text.size())) == std::string_view::npos)
    return LineKind::End;
  if (isDocumentationLine(line)) return LineKind::Documentation;
  WalkOptions o;
  o.kind = kind;
  // The caller's own record limit is not known here, so the highest number admitted is the widest
  // one, 32767.
  o.highestRecordNumber = kShortMax;
  LibraryWalk probe(o);
  return probe.holdsOneRecord(line, fileType) ? LineKind::Record : LineKind::Other;
}

// Reads a record line and the documentation lines it promises. False means a fault or, with
// prescanNumbers, the end mark -1, which sets ended_ and leaves no fault, so a caller has to tell
// the two apart.
bool LibraryWalk::readRecord(RecordLine& r) {
  if (failed()) return false;
  r = RecordLine{};
  // Stays 0 until the new number has been accepted, so a fault in the number itself is not put
  // down to the record before.
  record_ = 0;
  ++recordLines_;
  const std::size_t at = in_.position();
  int count = 0;
  if (!readRecordItems(r, count)) {
    // A documentation line where a record is due: the last record's count is short.
    if (docLine_ > 0 && fault_.kind == Fault::RecordNumber && !fault_.numeric &&
        isDocumentationLine(lineFrom(in_.text(), at)))
      fault_.count = documentationCountBroken(fault_.line, LineKind::Documentation, 0, docCount_, docRecord_, docLine_);
    return false;
  }
  // -1 means that the file type has no documentation count, as in a start file; the line is then
  // the whole record.
  if (count < 0) return true;
  docCount_ = count;
  docRecord_ = r.number;
  docLine_ = lineAt(at);
  std::string line;
  for (int i = 0; i < count; ++i) {
    const std::size_t lineAtPos = in_.position();
    if (!in_.readLine(line)) return countBroken(Fault::Unreadable, "documentation line", lineAtPos, LineKind::End, i + 1);
    // The next record where a documentation line is due: the count promises too many.
    if (!isDocumentationLine(line) && isRecordLine(line))
      return countBroken(Fault::Unreadable, "documentation line", lineAtPos, LineKind::Record, i + 1);
    // An unquoted line gets here only when it does not read as a record, and is accepted as
    // documentation.
    r.documentation.push_back(cleanDocumentationLine(line));
  }
  return true;
}

// Takes the items in file order and stops at the first bad one. It reads no documentation lines,
// only their count, which lets isRecordLine use it on a single line.
bool LibraryWalk::readRecordItems(RecordLine& r, int& docCount) {
  docCount = -1;
  // Record number: read as a text, so that an empty or non-numeric item is a record-number
  // error rather than an unreadable item.
  const std::size_t numberAt = in_.position();
  // Kept because later faults in this record count the items again from the start of its line.
  recordAt_ = numberAt;
  std::string numberText;
  if (!text(numberText, "record number")) return false;
  if (!plat::isNumeric(numberText)) return fail(Fault::RecordNumber, "record number", numberAt);
  const double v = plat::val(numberText);
  // The negated form also refuses NaN, and the bounds keep the value well within what the rounding
  // to a whole number can hold.
  if (!(v > -1e9 && v < 1e9)) return fail(Fault::Unreadable, "record number", numberAt);
  const long long n = plat::roundHalfEven(v);
  if (opt_.prescanNumbers && n == -1) {
    ended_ = true;
    return false;
  }
  // Negative numbers pass in two cases: any below -1 in a prescan, where -1 has just been handled
  // as the end mark, and -1 to -32768 under negativeNumbersPass.
  const bool passes = (opt_.prescanNumbers && n < -1) || (opt_.negativeNumbersPass && n < 0 && n >= -kShortMax - 1);
  if (!passes && n < 0) return fail(Fault::Unreadable, "record number", numberAt, true, n);
  if (n > kShortMax && !opt_.prescanNumbers) return fail(Fault::Unreadable, "record number", numberAt, true, n);
  // The kind of fault depends on the size. Outside a prescan, with a limit of 2000, both 0 and
  // 2001 are out of range, while 40000 has already been refused as unreadable.
  if (n == 0 || n > opt_.highestRecordNumber) return fail(Fault::RecordNumber, "record number", numberAt, true, n);
  // Admitted negative numbers are not shifted. With a limit of 2000 and an offset of 500, record
  // 1600 passes the test above but becomes 2100 and is refused; the fault reports 1600, as it
  // stands in the file.
  const long long number = passes ? n : n + opt_.recordOffset;
  if (number > opt_.highestRecordNumber) return fail(Fault::Unreadable, "record number", numberAt, true, n);
  // A prescan may admit numbers below -32768; they are held at that value.
  r.number = static_cast<int>(std::max<long long>(number, -kShortMax - 1));
  record_ = r.number;

  // Type.
  const std::size_t typeAt = in_.position();
  int type = 0;
  if (!in_.readInt(type)) return unreadable("type");
  if (type < -kShortMax - 1 || type > kShortMax) return fail(Fault::Unreadable, "type", typeAt);
  // A number that fits 16 bits but names no admitted type is a type fault; one beyond 16 bits was
  // refused above as unreadable.
  if (type < 0 || type > opt_.highestType) return fail(Fault::Type, "type", typeAt, true, type);
  r.type = type;

  // Parameters.
  switch (paramForm(type)) {
    case ParamForm::Numbers: {
      static const char* const names[] = {"", "parameter 1", "parameter 2", "parameter 3"};
      for (int k = 1; k <= numericParamCount(type); ++k)
        if (!single(r.param[k], names[k])) return false;
      break;
    }
    case ParamForm::File:
      if (!text(r.fileName, "file name")) return false;
      break;
    case ParamForm::FileAndNumber:
      if (!text(r.fileName, "file name") || !single(r.param[2], "parameter 2")) return false;
      break;
    case ParamForm::Table: {
      // In a start file a type 7 record has a single index in place of the table, so no pairs are
      // read and no table is counted.
      if (fileType_ == kStartFile) {
        if (!single(r.obsoleteIndex, "cumulative index")) return false;
        break;
      }
      // Tested before the table is counted, and together with the tables already present: with a
      // base of 40 and two tables read, the next becomes table 43. The table number in the file is
      // kept in param[1] but does not decide r.table.
      if (static_cast<long long>(opt_.tableBase) + tables_ + 1 > opt_.maxTables)
        return fail(Fault::TableLimit, "table number", in_.position());
      ++tables_;
      r.table = opt_.tableBase + tables_;
      if (!single(r.param[1], "table number")) return false;
      const std::size_t countAt = in_.position();
      if (!single(r.param[2], "pair count")) return false;
      const long long pairs = plat::roundHalfEven(r.param[2]);
      // Must come before the resize, so that a broken count does not ask for a huge or negative
      // number of pairs.
      if (pairs < 0 || pairs > kMaxPairs) return fail(Fault::Unreadable, "pair count", countAt);
      r.pairs.resize(static_cast<std::size_t>(pairs));
      for (CumulativePair& p : r.pairs)
        if (!single(p.fraction, "cumulative probability") || !single(p.amount, "amount")) {
          // A text where a pair is due: the pair count may promise more pairs than its line holds.
          if (in_.error() == plat::ItemReader::Error::NotANumber)
            fault_.count = pairCountBroken(in_.text(), recordAt_, fileType_, record_, static_cast<int>(pairs));
          return false;
        }
      break;
    }
  }
  // Record numbers were shifted above, so references move by the same amount to keep pointing at
  // the same records: with an offset of 500, a reference to 12 becomes 512.
  if (opt_.recordOffset != 0) {
    for (int k = 1; k <= 3; ++k) {
      if (!isReference(type, k)) continue;
      // A third reference of 0 in types 8 and 9 stays 0; shifted, it would name a record.
      if (k == 3 && (type == 8 || type == 9) && r.param[3] == 0) continue;
      r.param[k] += static_cast<float>(opt_.recordOffset);
    }
  }

  // Description, and by file type group, source and documentation.
  if (!text(r.description, "description")) return false;
  r.description = cleanDocumentationLine(r.description);
  if (fileType_ == kStartFile) return true;
  if (!text(r.group, "group")) return false;
  // The missing source item of a contact library file is what makes its fixed item count one lower
  // in pairCountBroken.
  if (fileType_ != kContactLibFile && !text(r.source, "source")) return false;
  const std::size_t countAt = in_.position();
  int count = 0;
  if (!in_.readInt(count)) {
    unreadable("documentation count");
    // A text where the count is due: a pair count that gives fewer pairs than the line holds.
    if (r.type == 7 && in_.error() == plat::ItemReader::Error::NotANumber)
      fault_.count = pairCountBroken(in_.text(), recordAt_, fileType_, record_,
                                     static_cast<int>(plat::roundHalfEven(r.param[2])));
    return false;
  }
  if (count < 0 || count > kShortMax) return fail(Fault::Unreadable, "documentation count", countAt);
  // The count ends the record's line: items after it would be taken for documentation.
  if (std::string runsOn = recordRunsOn(in_.text(), recordAt_, in_.position(), fileType_, record_, r.type,
                                        static_cast<int>(plat::roundHalfEven(r.param[2])));
      !runsOn.empty()) {
    // fail must come first: it records the fault and its line, and the fuller explanation is then
    // added to it.
    fail(Fault::Unreadable, "documentation count", countAt);
    fault_.count = std::move(runsOn);
    return false;
  }
  // Set only once the whole line has been accepted, so a failed read leaves -1.
  docCount = count;
  return true;
}

// ------------------------------------------------------------------ writing

std::vector<std::string> documentationLines(std::string_view text, int maxLines, bool* cut) {
  if (cut) *cut = false;
  std::vector<std::string> lines;
  if (plat::trim(text).empty()) return lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Tested before another line is taken, so exactly maxLines lines are no cut. With a limit of
    // 2, "a", "b" and a final line end leave cut false, while a further line "c" sets it.
    if (static_cast<int>(lines.size()) == maxLines) {
      // Only lines that are empty or blank may remain after the last line allowed.
      if (cut) *cut = text.find_first_not_of(" \r\n", pos) != std::string_view::npos;
      break;
    }
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(pos, end - pos));
    pos = end;
    // A carriage return with a line feed is one line end, and either alone is one too. Stepping
    // over just one end keeps empty lines between paragraphs.
    if (pos < text.size()) pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
  }
  while (!lines.empty() && plat::trim(lines.back()).empty()) lines.pop_back();
  return lines;
}

namespace {

// Works on a copy, since the replacement is done in place. A double quote left inside a text would
// end the quoted item early when the file is read back.
std::string forQuotes(std::string_view s) {
  std::string t(s);
  r10::quotesToApostrophes(t);
  return t;
}

}  // namespace

void LibraryWriter::documentationLine(std::string_view line) { out_.text(forQuotes(line)).endl(); }

void LibraryWriter::keyword(int kind, int fileType) {
  const std::string k = keywordOf(kind, fileType);
  if (!k.empty()) out_.bare(k).endl();
}

// Writes the items in the order readRecordItems takes them from a master or subset file, source
// included. The two must change together.
void LibraryWriter::record(const RecordLine& r) {
  out_.num(r.number).num(r.type);
  switch (paramForm(r.type)) {
    case ParamForm::Numbers:
      for (int k = 1; k <= numericParamCount(r.type); ++k) out_.num(r.param[k]);
      break;
    case ParamForm::File:
      out_.text(forQuotes(r.fileName));
      break;
    case ParamForm::FileAndNumber:
      out_.text(forQuotes(r.fileName)).num(r.param[2]);
      break;
    case ParamForm::Table: {
      out_.num(r.param[1]).num(r.param[2]);
      const long long n = std::clamp<long long>(plat::roundHalfEven(r.param[2]), 0, kMaxPairs);
      for (long long j = 0; j < n; ++j) {
        // A default pair stands in where r.pairs is shorter than the count, so for a count up to
        // kMaxPairs the line holds as many pairs as it promises.
        const CumulativePair p = j < static_cast<long long>(r.pairs.size()) ? r.pairs[j] : CumulativePair{};
        out_.num(p.fraction).num(p.amount);
      }
      break;
    }
  }
  out_.text(forQuotes(r.description)).text(forQuotes(r.group)).text(forQuotes(r.source));
  // The count comes from the very lines written next, so it matches what the reader will find
  // after the record.
  out_.num(static_cast<long long>(r.documentation.size())).endl();
  for (const std::string& line : r.documentation) documentationLine(line);
}

// Copies record i into the form the writer takes; i must be a valid index into lib.Records. cut
// tells whether its documentation had more lines than are allowed.
RecordLine recordLineOf(const FunctionLibrary& lib, int i, bool* cut) {
  const LibraryRecord& rec = lib.Records[i];
  RecordLine r;
  r.number = i;
  r.type = rec.RecordType;
  r.param = rec.RecordParam;
  // Only these types have a file name item; a name stored under another type is not carried along.
  if (r.type == 6 || r.type == 13) r.fileName = rec.RecordFileName;
  if (r.type == 7) {
    const long long t = plat::roundHalfEven(rec.RecordParam[1]);
    const long long n = std::clamp<long long>(plat::roundHalfEven(rec.RecordParam[2]), 0, kMaxPairs);
    // A table number outside the array leaves the pairs empty instead of reading past the end.
    if (t >= 0 && t <= kMaxTables) {
      const CumulativeTable& table = lib.Tables[t];
      // Table entries count from 1 and hold percentages, while the file holds fractions: 25
      // becomes 0.25.
      for (long long j = 1; j <= n; ++j)
        r.pairs.push_back({table.CumulativePercent[j] / 100.0f, table.CumulativeAmount[j]});
    }
  }
  r.description = rec.RecordDescription;
  r.group = rec.RecordGroup;
  r.source = rec.RecordSource;
  r.documentation = documentationLines(rec.RecordDocumentation, kMaxRecordDocumentationLines, cut);
  return r;
}

ComposedFile composeLibraryFile(const FunctionLibrary& lib, const std::vector<int>& include,
                                std::string_view documentation, int fileType) {
  ComposedFile out;
  LibraryWriter w;
  for (const std::string& line :
       documentationLines(documentation, kMaxFileDocumentationLines, &out.fileDocumentationCut))
    w.documentationLine(line);
  w.keyword(lib.Kind, fileType);
  // A 1 in include[0] selects all records; otherwise include[i] decides for record i, and records
  // beyond the end of the vector are left out. {0, 1, 0, 1} writes records 1 and 3.
  const bool all = !include.empty() && include[0] == 1;
  const int last = std::min(lib.HighestRecord, kMaxRecords);
  for (int i = 1; i <= last; ++i) {
    // Unused slots are skipped without renumbering, so the numbers in the file may have gaps and
    // references between records still hold.
    if (!lib.Records[i].inUse()) continue;
    if (!all && !(i < static_cast<int>(include.size()) && include[i] >= 1)) continue;
    bool cut = false;
    w.record(recordLineOf(lib, i, &cut));
    // Lists the records whose documentation was shortened, so the caller can tell the user; the
    // record itself is still written.
    if (cut) out.recordDocumentationCut.push_back(i);
  }
  out.contents = w.contents();
  return out;
}

}  // namespace library
