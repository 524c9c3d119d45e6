#pragma once
// Residue, contact and exposure distribution files (*.RDF, *.CDF, *.EDF): the keyword
// grammar that every reader of the suite shares, with the points where the readers
// differ as options, and the two passes over one file built on it.
//
// A file is plain text, one item a line.  Lines before the first data line form the
// header: blank lines, comment lines (beginning with ' or DOC), keyword lines (TOTALNZ,
// TOTALZ, TOTALFREQ, TOTALLOD, LODRES, NCHEMICALS, CHEMICAL(i), POTENCY(i)) and, on
// lines 1 to 4, free lines.  Data lines hold one value, a frequency-residue pair "f, r",
// or in a cumulative file (NCHEMICALS) a total followed by the chemical residues.
//
// The passes report what they find as a Fault; the caller turns it into its own message
// (rdf_messages.h holds the tables of the dietary editors).  No pass shows anything.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rdf {

// ---------------------------------------------------------------------------------
// Options: what distinguishes one program's reader from another's.

enum class Keyword { TotalNZ, NChemicals, Chemical, Potency, TotalZ, TotalFreq, TotalLod, LodRes };

enum class NChemicalsRule {
  EqualsRequired,  // "NCHEMICALS = n": refused without "=", n must be 1 to 40
  ValueRule,       // value read like the other keywords, n must be 1 to 40
  Refused          // the program cannot read cumulative files at all
};

enum class ChemicalRule {
  IndexSequence,   // CHEMICAL(i) lines must run i = 1, 2, 3 ...; the name is not read
  ReadNames        // CHEMICAL(n) with n from 1 to 40 in any order; the file name is kept
};

enum class PercentRule {
  Plain,           // a "%" is just a character that makes a value non-numeric
  Refused,         // a "%" anywhere in a data line refuses the file
  StripTrailing    // one trailing "%" of a value is dropped, in both passes
};

struct GrammarOptions {
  // Keyword tests in this order; the first keyword found anywhere in the upper-cased
  // line decides what the line is.  A keyword not listed is not recognised.
  std::vector<Keyword> keywordOrder;
  // CHEMICAL( and POTENCY( are tested only once the file has declared NCHEMICALS.
  bool chemicalOnlyInCumulative = false;
  bool potencyOnlyInCumulative = true;
  // A line of lines 1 to 4 that looks like values (a number, or two numbers around a
  // comma) refuses the file; otherwise such lines are free header lines.
  bool valuesRefusedInFirstFourLines = true;
  NChemicalsRule nchemicals = NChemicalsRule::EqualsRequired;
  ChemicalRule chemical = ChemicalRule::IndexSequence;
  // TOTALLOD and TOTALFREQ lines after NCHEMICALS: accepted, or refused.
  bool lodAndFreqAllowedInCumulative = true;
  PercentRule percent = PercentRule::Plain;
  // The data line is trimmed again after its comment is cut off.
  bool trimAfterCommentCut = false;
  // In a cumulative file the first item of a row (the total) must be a number already
  // in the first pass.
  bool cumulativeTotalChecked = false;
  // A value 0 listed in a file whose header has a TOTALZ line refuses the file.
  bool zeroValuesRefusedWithTotalZ = false;
  // Progress: the first check of a pass happens at once (otherwise one interval after
  // the start of the data lines).
  bool firstProgressCheckImmediate = false;
  double progressIntervalSeconds = 1.0;
  // Most values (frequencies counted) a file may hold: 32-bit counts, or less where the
  // caller holds the values in memory.
  int64_t maxValues = 2147483647;
  // Largest frequency of one pair (FrequencyTooLarge above it).
  int64_t maxFrequency = 2147483647;
  // First pass: a frequency beyond 32 bits refuses the file as a pair that is not a number
  // (otherwise it counts as too many values).
  bool numbersWithinStoredRange = false;
  // Second pass of a cumulative file: the row total is the text before the first comma
  // (otherwise before the first comma or blank).
  bool cumulativeTotalBeforeComma = false;
  // After the second pass the values stored must be those the first pass counted.
  bool valueCountCheckedAfterSecondPass = true;
  // Cumulative files get a third pass (Scanner::rowPass): every row's total must equal
  // the sum of its chemical residues within 0.01 per cent.
  bool cumulativeRowsChecked = false;
  // A value below 0 (a single value, the residue of a pair, a cumulative row's total or
  // chemical residue, LODRES, or the count TOTALZ or TOTALLOD) refuses the file
  // (NegativeValue).  The readers that load a run's values and the dietary editors set it;
  // the documenter shows a file as it stands.
  bool negativeValuesRefused = false;
  // A keyword given again with another value (TOTALNZ, TOTALZ, TOTALFREQ, TOTALLOD, LODRES,
  // NCHEMICALS, or CHEMICAL(n) with another name) refuses the file (KeywordRepeated): the
  // passes take the later value, so the file holds two answers.  The run loaders and the
  // dietary editors set it; the documenter shows a file as it stands.
  bool repeatedKeywordsRefused = false;
};

// DrevVEZE40 and its older build DrevVEZE3 (one reader for both), with the acute program's
// rules of what a run refuses (TOTALLOD / TOTALFREQ in cumulative files, rows checked,
// negative values and keywords given twice refused): a file the editors tabulate is one the
// acute run reads.
GrammarOptions drevGrammar();
// The documenter Scriber10 (lines 1 to 4 free, no POTENCY(, "%" refused, TOTALLOD /
// TOTALFREQ refused in cumulative files, zeros refused with TOTALZ, numbers beyond the
// stored range refused, row totals cut at the comma, no count check after the second
// pass, rows checked).
// Table mode (every value held in memory) takes frequencies of at most 32767 and caps
// the values at maxValues.
GrammarOptions scriberGrammar();
// The acute program Peakrun40, whose only reader loads a run's residues (CHEMICAL(n)
// names read, cumulative totals checked, TOTALLOD / TOTALFREQ refused in cumulative files,
// rows checked, negative values refused).
GrammarOptions acuteGrammar();
// The aggregate program tolv10, whose only reader loads a run's residue and contact values
// (no cumulative files, lines 1 to 4 free, a trailing "%" dropped, negative values
// refused).
GrammarOptions aggregateGrammar();

// A residue value of a data line: a number that single precision holds (1E39 would be
// read as an infinite residue and carry into every result).
bool isResidueValue(std::string_view text);

// ---------------------------------------------------------------------------------
// Faults: what refuses a file.  Each caller's message table gives the texts.

enum class Fault {
  None,
  FilesMissing,              // missingList
  CannotOpen,                // a file that passed the presence check cannot be opened
  WordProcessingCodes,       // a byte of 128 or more in lines 1 to 5
  ValuesInFirstFourLines,
  NChemicalsWithLodOrFreq,   // NCHEMICALS after a non-zero TOTALLOD or TOTALFREQ
  NChemicalsWithoutEquals,
  NChemicalsCount,           // valueText: the count as written
  NChemicalsRefused,
  ChemicalWithoutNChemicals,
  ChemicalIndexFormat,       // upperLine
  ChemicalIndexSequence,     // upperLine
  ChemicalNoClosingParen,
  ChemicalNumberRange,
  ChemicalNameRepeated,      // count, declared: the two chemical numbers; valueText: the name
  FreqInCumulative,
  LodInCumulative,
  KeywordValueTooLarge,      // upperLine: a count beyond 32 bits
  LodResZero,
  BlankNotSetOff,            // line
  PercentSign,               // line
  ValueNotNumeric,           // line
  PairNotNumeric,            // line
  FrequencyZero,             // line
  FrequencyNegative,         // line
  FrequencyTooLarge,         // line, declared: the largest frequency taken
  CumulativeNoComponents,    // line
  TotalNZMismatch,           // count, declared
  TotalFreqMismatch,         // count, declared
  TooManyValues,             // line, declared: the values (frequencies counted) pass maxValues
  ZeroWithTotalZ,            // line (second pass)
  ValueCountMismatch,        // the second pass found another number of values
  RowIncomplete,             // row, line: the file ends before the row's last residue
  RowNotNumeric,             // row, line: an item of the row is not a number
  RowSumOutside,             // row, line, rowTotal, rowSum: the sum is off by more than 0.01 %
                             // (rowPass gives each of its faults the file's chemical count in
                             // declared)
  NegativeValue,             // line (and row in rowPass), value; valueText "LODRES", "TOTALZ" or
                             // "TOTALLOD" when it is that keyword's value (negativeValuesRefused)
  ValueOutOfRange,           // line (and row in rowPass), valueText: a number of a data line that
                             // single precision cannot hold (1E+39)
  KeywordRepeated,           // line, keyword, firstLine, firstValue, secondValue
                             // (repeatedKeywordsRefused)
  Cancelled                  // pass
};

struct FaultInfo {
  Fault fault = Fault::None;
  std::string path;          // the completed file name
  std::string missingList;   // FilesMissing: each name followed by two blanks
  int64_t line = 0;          // line counter (1-based, blank lines included)
  std::string upperLine;     // the trimmed, upper-cased line
  std::string valueText;     // NChemicalsCount: the value as written
  int64_t count = 0;         // counted number
  int64_t declared = 0;      // declared number
  int pass = 0;              // 1, 2 or 3 (rowPass)
  int64_t row = 0;           // rowPass: the cumulative row (1-based)
  float rowTotal = 0;        // RowSumOutside: the row's total and the sum of its residues
  float rowSum = 0;
  float value = 0;           // NegativeValue: the value as read
  std::string keyword;       // KeywordRepeated: "TOTALZ", "CHEMICAL(2)"
  int64_t firstLine = 0;     // KeywordRepeated: the line that gave it first (line: again)
  std::string firstValue, secondValue;  // KeywordRepeated: the two values as written
  explicit operator bool() const { return fault != Fault::None; }
};

// ---------------------------------------------------------------------------------
// What one file holds, as the passes count it.

struct FileCounts {
  std::string path;              // the completed name as opened
  int32_t zeroCount = 0;         // TOTALZ (0 when absent)
  bool zeroCountDeclared = false;
  int32_t singleValueCount = 0;  // TOTALNZ as declared, else the single values counted
  int32_t lodCount = 0;          // TOTALLOD
  float lodValue = 0;            // LODRES
  int32_t pairCount = 0;         // TOTALFREQ as declared, else the pair lines counted
  int32_t chemicalCount = 0;     // NCHEMICALS, 0 when the file is not cumulative
  // ReadNames: entry n for CHEMICAL(n), 0..40.  A name ends at its first blank; two
  // chemicals of one file whose names agree (letter case aside) refuse the file, since a
  // cumulative run tells the chemicals of its files apart by name.
  std::vector<std::string> chemicalNames;
  int64_t headerLines = 0;       // lines before the first data line
  int64_t valueTotal = 0;        // first pass: single values + frequencies (or rows)
  // Second pass.
  int32_t listedCount = 0;       // values stored
  int64_t firstPosition = 0;     // 1-based position of the first value in the caller's store
  int32_t countWithLod = 0;      // listedCount + lodCount
  int32_t sampleSize = 0;        // listedCount + lodCount + zeroCount
};

// Progress and cancel, as the caller shows them.  pass is 1 or 2.
class Progress {
 public:
  virtual ~Progress() = default;
  // The passes are about to start (after the presence check).
  virtual void begin() {}
  // A pass (1, 2, or 3 for rowPass) starts on a file; the caller shows it and lets pending
  // events run.
  virtual void passStarted(const std::string& path, int pass) {}
  // A progress update at a data line; the caller shows it and lets pending events run.
  virtual void atLine(const std::string& path, int pass, int64_t line) {}
  virtual bool cancelRequested() { return false; }
  // A clock in seconds (the platform timer, seconds since midnight, or a monotonic clock).
  virtual double now() { return 0; }
  // For the caller, after the read: a further progress text ("Sorting"), and the end
  // of the progress display.  The passes call neither.
  virtual void note(const std::string& text) {}
  virtual void end() {}
};

// Receives the values of the second pass in file order; copies > 1 for a pair.
class ValueSink {
 public:
  virtual ~ValueSink() = default;
  virtual void add(float value, int32_t copies) = 0;
  // A frequency-residue pair (a single value comes through add with one copy).
  virtual void addPair(float residue, int32_t frequency) { add(residue, frequency); }
};

// The two passes over one file.  One Scanner serves one read (its progress clock runs
// on from file to file and from pass to pass).
class Scanner {
 public:
  Scanner(const GrammarOptions& options, Progress& progress) : opt_(options), progress_(progress) {}

  // First pass: checks the header and every data line and counts the values.  counts
  // must be fresh; path is the completed name (opened through the path resolver).
  FaultInfo firstPass(const std::string& path, FileCounts& counts);
  // Second pass: hands every value to sink (frequencies as copies) and completes the
  // counts.  firstPosition is the position the first value takes in the caller's store.
  FaultInfo secondPass(const std::string& path, FileCounts& counts, int64_t firstPosition, ValueSink& sink);
  // Third pass, for a cumulative file when the options check its rows: after the header,
  // reads counts.singleValueCount rows as one stream of numbers (items end at a comma, a
  // blank or the line end; blank and comment lines and trailing comments are passed over)
  // and refuses a row whose total differs from the sum of its counts.chemicalCount
  // residues by more than 0.01 per cent.  Nothing to do otherwise.
  FaultInfo rowPass(const std::string& path, const FileCounts& counts);

 private:
  bool progressDue();
  const GrammarOptions& opt_;
  Progress& progress_;
  double lastUpdate_ = 0;  // time of the last progress update
};

// ---------------------------------------------------------------------------------
// Pieces of the grammar that callers use on their own.

// A name holding neither "\", "/" nor ":" is taken in folder (put in front unchanged).
std::string completeRdfName(const std::string& name, const std::string& folder);
// The value text of a keyword found at upper-cased position pos of the trimmed line:
// after an "=" within the three characters that follow the keyword, else directly after
// it; trimmed and cut before its first blank, apostrophe or DOC.
std::string keywordValueText(const std::string& line, std::size_t pos, std::size_t keywordLength);
// The position of the comment start (first apostrophe or DOC, any case), npos if none.
std::size_t commentStart(const std::string& line);
// The first count lines of a file as they stand (line ends dropped), read line by line;
// false when the file cannot be opened.
bool readLeadingLines(const std::string& path, int64_t count, std::vector<std::string>& lines);

}  // namespace rdf
