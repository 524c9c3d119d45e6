#pragma once
// Distribution libraries: numbered records of distribution functions of one kind (contact
// or residue) with their documentation, kept in master files (*.MCN, *.MRS) and subset
// files (*.SCN, *.SRS); the obsolete contact files (*.CON) are read, never written.
//
// This header is the one home of the format for every program of the suite:
//  - FunctionLibrary, the library in memory (the library manager edits it);
//  - the code tables of the format (kinds, extensions, keywords, type names, which
//    parameters a type carries and which of them refer to other records);
//  - LibraryWalk, a record-by-record walk of a file that reports what it read and its
//    first fault as data.  Each reader puts its own rules and messages on top: the
//    library manager stores the records into a FunctionLibrary (open and append), the
//    scenario editor's route import keeps the file's record and table numbers, the
//    aggregate program and the documenter take what they need.  WalkOptions holds what
//    differs (keywords recognised, types accepted, highest record number, record offset
//    of an append, table numbering and limit);
//  - RepeatedRecordNumbers, the one rule of the suite for a record number given twice:
//    the library manager, the scenario editor and the aggregate program refuse such a file;
//  - LibraryWriter, the line writer, and composeLibraryFile, which writes a whole
//    library or the records an include list selects.
//
// File layout (lines end with CR LF; texts in double quotes, nothing escaped; numbers
// bare, a single comma between items):
//   "file documentation line"                0 to 1000 lines, each one quoted text
//   CONTACTMASTER                            the keyword line, bare (keywordOf)
//   1,0,.5,"desc","group","source",0         record lines in increasing record number:
//   2,7,1,3,0,1.2,.25,2,1,4,"A","B","C",2      number, type, parameters by type,
//   "x"                                        description, group, source, documentation
//   "y"                                        count n, then n quoted lines
// Parameters by type: 0, 12: p1; 1, 2, 10, 11, 15, 16: p1 p2; 3, 4, 5, 8, 9, 14: p1 p2
// p3; 6: the distribution file name (quoted); 13: a library file name (quoted), p2;
// 7: table number, pair count N, then N pairs of cumulative probability as a fraction
// 0..1 and amount, on the record line.  In memory the probability is in percent.
// Obsolete forms: after "START" a record ends with its description and a type 7 record
// carries one number instead of a table; after "CONTACTLIB" a record has a group and the
// documentation count but no source.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/textio.h"

namespace library {

// Limits of the format.
inline constexpr int kMaxRecords = 1000;                 // record numbers 1..1000
inline constexpr int kMaxTables = 500;                   // cumulative tables 1..500
inline constexpr int kMaxPairs = 20;                     // pairs of a table
inline constexpr int kMaxFileDocumentationLines = 1000;  // written at the top of a file
inline constexpr int kMaxRecordDocumentationLines = 100; // written after a record line
inline constexpr int kMaxDescription = 50;               // characters typed
inline constexpr int kNoRecord = -1;                     // RecordType of an empty number
inline constexpr int kHighestType = 16;

// LibraryKind.
inline constexpr int kContact = 1;
inline constexpr int kResidue = 2;
inline constexpr int kHomeKind = 3;  // an entry of the extension tables only

// LibraryFileType.
inline constexpr int kNoKeyword = 0;       // no keyword was found in the file read
inline constexpr int kStartFile = 1;       // obsolete contact file, "START"
inline constexpr int kContactLibFile = 2;  // obsolete contact file, "CONTACTLIB"
inline constexpr int kMasterFile = 3;
inline constexpr int kSubsetFile = 4;

// "Contact", "Residue"; "" for another kind.
std::string kindName(int kind);
// ".MCN" / ".MRS" / ".MHM" and ".SCN" / ".SRS" / ".SHM" for kinds 1..3; "" otherwise.
std::string masterExtension(int kind);
std::string subsetExtension(int kind);
// The keyword line of a kind and file type ("CONTACTMASTER", ..., "START" and
// "CONTACTLIB" for contact only); "" for a combination that has none.
std::string keywordOf(int kind, int fileType);
// The file type whose keyword of this kind the line is: the line upper-cased and
// otherwise as it stands (a blank around the keyword makes it no keyword); 0 when none.
int keywordFileType(int kind, std::string_view line);

// Names of the distribution types as the type lists show them, "0 - Deterministic" to
// "16 - 'HtM Mass Balance'" (type 6 under its contact name); "" outside 0..16.
std::string distributionTypeName(int type);
// The residue kind's name of type 6 in the library manager.
inline constexpr std::string_view kResidueFileTypeName = "6 - RDF/EDF File";

// How a type's parameters stand on a record line.
enum class ParamForm {
  Numbers,        // numericParamCount(type) numbers: p1 (p2 (p3))
  File,           // type 6: the distribution file name
  Table,          // type 7: table number, pair count, pairs
  FileAndNumber,  // type 13: the library file name, p2 (a record number of that file)
};
ParamForm paramForm(int type);
// Number of numeric parameters of a ParamForm::Numbers type (1..3); 0 for the others.
int numericParamCount(int type);
// True when parameter k (1..3) of a record of this type holds the number of another
// record of the same library: types 8 and 9 parameters 1 to 3 (3 only when not 0),
// 10, 11, 15 and 16 parameters 1 and 2, 14 parameters 2 and 3.
bool isReference(int type, int k);
// The name of parameter k (1..3) of a record of this type, as the entry panel labels it and
// messages give it: "value", "low value", "high value", "location", "shape", "most likely
// value", "mean", "standard deviation", "maximum value", "probability of 1", "probability
// of the first record", "record number"; "" for a parameter the type does not carry.
std::string parameterName(int type, int k);
// True for the parameter that holds a probability: parameter 1 of types 12 and 14.
bool isProbability(int type, int k);

// ------------------------------------------------------------------ value rules

// The sign rule of a record's parameters, one rule for the record entry and for the loaders
// of a run: every parameter stands for an amount (a value, a bound, a spread), a probability
// or a record number, none of which a sound library holds below 0.  The record entry
// refuses a negative standard deviation (types 4 and 5, parameter 2) too; the run's
// loaders pass it (negativeSpreadPasses), since the quantile functions take a spread as its
// absolute value.  A value that is not a number counts as below 0.
bool belowZero(int type, int k, float v, bool negativeSpreadPasses = false);

// A number of a library that no sound library holds, as a refusal words it.
struct ValueFault {
  std::string value;  // "the negative value -2", "an infinite value", "the probability 1.5"
  std::string range;  // what may stand there: "values of 0 or more", "probabilities from 0 to 1"
  explicit operator bool() const { return !value.empty(); }
};
// The rules of a library that a run reads, for parameter k (1..3) of a record of this type
// (library type codes, 0 for a fixed value): the sign rule (a negative standard deviation
// passing), a probability above 1 (0 and 1 keep their meaning: never and always), and a
// value that is not finite.
ValueFault parameterFault(int type, int k, float v);
// ... for a pair of a cumulative table: the probability, a fraction from 0 to 1, and the
// amount, 0 or more.
ValueFault cumulativeProbabilityFault(float fraction);
ValueFault amountFault(float amount);
// "File <disk> holds the negative value -2 at line 12 (record 5, parameter #1: the mean),
// where only values of 0 or more can stand."
std::string valueFaultText(const std::string& disk, int line, int record, const std::string& field,
                           const ValueFault& fault);
// The field of parameter k of a type, as valueFaultText names it: "parameter #1: the mean".
std::string parameterField(int type, int k);
// The fields of pair j of a cumulative table: "the cumulative probability of pair 2",
// "the amount of pair 2".
std::string pairProbabilityField(int j);
std::string pairAmountField(int j);

// The single a library holds for a number (typed at the record entry, or given by a file):
// false when single precision cannot hold it (a magnitude beyond 3.402823E+38, or not a
// number).  Such a value would be written as INF, which no run reads back; the runs' item
// reader refuses the same numbers in a file.
bool librarySingle(double v, float& out);

// ------------------------------------------------------------------ in memory

// One record number of a library.  Parameters 1..3 sit at RecordParam[1..3].
struct LibraryRecord {
  int RecordType = kNoRecord;
  std::array<float, 4> RecordParam{};
  std::string RecordFileName;       // types 6 and 13
  std::string RecordDescription;
  std::string RecordGroup;
  std::string RecordSource;
  std::string RecordDocumentation;  // lines joined by CR LF
  int RecordExtract = 0;            // extract mark (memory only)
  bool inUse() const { return RecordType >= 0; }
};

// An empirical cumulative distribution: pairs 1..N (index 0 unused), probability in
// percent.
struct CumulativeTable {
  std::array<float, kMaxPairs + 1> CumulativePercent{};
  std::array<float, kMaxPairs + 1> CumulativeAmount{};
};

// The open library.  Records[i] is record number i (0..1000; 0 holds nothing), Tables[t]
// table t (0..500).  A type 7 record holds its table number in RecordParam[1] and its
// pair count in RecordParam[2].
struct FunctionLibrary {
  int Kind = kContact;
  std::string KindName = "Contact";
  std::string FileName;           // full path of the open file; "" when none
  int FileType = kNoKeyword;
  std::string FileDocumentation;  // lines joined by CR LF
  int HighestRecord = 0;          // highest record number in use (the grid and the writer run to it)
  int CumulativeTableCount = 0;
  int RecordsRead = 0;            // record lines of the last completed read
  std::vector<LibraryRecord> Records = std::vector<LibraryRecord>(kMaxRecords + 1);
  std::vector<CumulativeTable> Tables = std::vector<CumulativeTable>(kMaxTables + 1);

  // Every record number empty, every table zero, no documentation, HighestRecord and
  // CumulativeTableCount 0.  Kind, KindName, FileName and FileType stay.
  void recreate();
  // True for a record number 1..1000 that holds a record.
  bool inUse(int i) const { return i >= 1 && i <= kMaxRecords && Records[i].inUse(); }
};

// ------------------------------------------------------------------ file records

struct CumulativePair {
  float fraction = 0;  // cumulative probability, 0..1 as the file holds it
  float amount = 0;
};

// One record as a file holds it (read by LibraryWalk, written by LibraryWriter).
struct RecordLine {
  int number = 0;                 // record number (on reading: the file's + the offset)
  int type = 0;
  std::array<float, 4> param{};   // parameters 1..3; type 7: [1] table number, [2] pair count
  std::string fileName;           // types 6 and 13
  int table = 0;                  // reading a type 7 record (not in a "START" file): the
                                  // table number the walk gives it (tableBase + tables met)
  std::vector<CumulativePair> pairs;  // type 7: the pairs of the line
  float obsoleteIndex = 0;        // type 7 of a "START" file: its one number
  std::string description;
  std::string group;
  std::string source;
  std::vector<std::string> documentation;  // one entry per documentation line
};

// The first number of a record line that a run refuses by the value rules above, in the
// order the line holds them (parameters, then each pair's probability and amount): its
// field and fault; empty when every number is sound.  Record references, the table number
// and the pair count are left to the readers' own tests.
struct RecordValueFault {
  std::string field;  // "parameter #1: the mean", "the amount of pair 2"
  ValueFault fault;
  explicit operator bool() const { return static_cast<bool>(fault); }
};
RecordValueFault recordValueFault(const RecordLine& r);

// ------------------------------------------------------------------ reading

inline constexpr unsigned keywordBit(int fileType) { return 1u << fileType; }
inline constexpr unsigned kAllKeywords = keywordBit(kStartFile) | keywordBit(kContactLibFile) |
                                         keywordBit(kMasterFile) | keywordBit(kSubsetFile);

struct WalkOptions {
  int kind = kContact;                 // keywords of this kind are recognised
  unsigned keywords = kAllKeywords;    // ... of these file types (keywordBit); others are
                                       // lines before the keyword like any other
  int highestType = kHighestType;      // types 0..highestType are accepted
  int highestRecordNumber = kMaxRecords;  // record numbers 1..this (also after the offset)
  // Append: added to every record number and, by isReference, to the references.
  int recordOffset = 0;
  // Type 7 records take tables tableBase + 1, tableBase + 2, ...; a record that would take
  // a table above maxTables stops the walk (TableLimit).
  int tableBase = 0;
  int maxTables = kMaxTables;
  // The append pre-scan's record numbers: -1 ends the records (atEnd() then holds), a
  // number below -1 is read as a record like any other, and a number above 32767 is a
  // record-number error rather than one that cannot be stored.
  bool prescanNumbers = false;
  // Record numbers from -32768 to -1 are records like any other (the documenter's reading,
  // which tests only for 0 and above highestRecordNumber).
  bool negativeNumbersPass = false;
};

enum class Fault {
  None,
  CannotOpen,
  // An item that cannot be read as the layout requires: not a number, a read past the end,
  // a number that cannot be stored (a negative record number, one beyond 16 bits, one above
  // highestRecordNumber after the offset; a type or count beyond 16 bits; a negative
  // documentation count), a pair count below 0 or above 20.
  Unreadable,
  // A record number item that is not numeric, is 0, or lies above highestRecordNumber
  // (up to 32767).
  RecordNumber,
  // A type outside 0..highestType.
  Type,
  // A type 7 record would take a table above maxTables.
  TableLimit,
};

struct FaultInfo {
  Fault kind = Fault::None;
  int line = 0;          // 1-based line of the file where the offending item stands
  int recordLines = 0;   // record lines counted, the faulty one included
  int record = 0;        // the record's number in the library; 0 when not read yet
  std::string item;      // the item that was due ("record number", "type", "parameter 2", ...)
  // Record number and type faults: the item was numeric, with this whole value (halves
  // rounded to even); a negative record number is an Unreadable fault with its value.
  bool numeric = false;
  long long value = 0;
  // Where a record's documentation line count broke its promise (empty otherwise): "line 9
  // holds a record line where documentation line 3 is due: the documentation line count 3 of
  // record 5 (line 6) does not match the documentation lines that follow it".  A count too
  // high takes the next record line for a documentation line, one too low a documentation
  // line for the next record; the fault is the one the reading met there.  Where the file
  // ends while documentation lines are due it was cut short, whatever the count: "the file
  // ends at line 9, where documentation line 3 of record 5 is due".
  std::string count;
  // "line 12: record number: value out of range" (for messages and logs), and the count.
  std::string describe() const;
};

// What a reader adds to its message for a fault: " (" + the broken count + ")", or nothing.
std::string countPlace(const FaultInfo& f);

// The 1-based line of a position of a library file's text: the line its first character
// that is no blank or tab stands on.
int lineOfPosition(std::string_view text, std::size_t pos);

// The documentation lines of a record and its count, as every reader judges them: what stands
// on the line that begins at (or after blanks and line ends from) a position of the text of a
// library whose records follow a keyword of `kind` and `fileType`.
enum class LineKind {
  End,            // nothing but blanks and line ends is left
  Documentation,  // one quoted text alone on its line, as the writer writes documentation
  Record,         // exactly one record line of the file type (and no documentation line)
  Other,
};
LineKind lineKindAt(std::string_view text, std::size_t at, int kind, int fileType);
// A record's documentation line count (count, of record `record`, on line countLine) that
// does not match its lines, where the reading found the other kind of line (a record line
// where a documentation line is due, a documentation line where the next record is due):
// "line 9 holds a record line where documentation line 3 is due: the documentation line
// count 3 of record 5 (line 6) does not match the documentation lines that follow it".
std::string documentationCountBroken(int line, LineKind found, int due, int count, int record, int countLine);
// The file ends where documentation line `due` of a record is due: "the file ends at line 9,
// where documentation line 3 of record 5 is due".
std::string documentationCut(int line, int due, int record);

// A type 7 record's pair count (count, of record `record`, whose record number begins at
// position recordAt of the text) that does not match the pairs its line holds: "line 12 holds
// 3 pairs of record 8: its pair count 4 does not match the pairs that follow it".  The line's
// items are counted as the file type lays them out (number, type, table number, pair count,
// the pairs, description, group, source where the type has one, documentation line count);
// "" when they make the pairs the count gives, or no whole number of pairs at all.
std::string pairCountBroken(std::string_view text, std::size_t recordAt, int fileType, int record, int count);
// A record line that holds items after its documentation line count (read up to position
// afterCount, the item's blanks and one comma or line end taken with it): "" when the count
// ends its line.  Otherwise the reason: a type 7 record's pair count where the line shows it
// wrong (pairCountBroken), else "line 12 holds items of record 8 after its documentation line
// count".  Such a line would otherwise be read on: its rest taken for documentation, or for the
// next record.
std::string recordRunsOn(std::string_view text, std::size_t recordAt, std::size_t afterCount, int fileType, int record,
                         int type, int pairCount);
// The file ends inside a record (cut short): "the file ends at line 9, inside record 5".
std::string recordCut(std::string_view text, int record);

// Where a reader that reads a library item by item or line by line meets a documentation line
// count that does not match its lines (or the end of the file inside them).
struct DocumentationBreak {
  bool fileEnds = false;  // the file ends where a documentation line is due: it was cut short
  std::string text;       // documentationCut or documentationCountBroken
  explicit operator bool() const { return !text.empty(); }
};
// The documentation line count of the record a reader read last, followed as LibraryWalk
// follows it: note() it after the record's items; ask before each of its documentation
// lines and before the next record.
class DocumentationCount {
 public:
  DocumentationCount(int kind, int fileType) : kind_(kind), fileType_(fileType) {}
  void note(int count, int record, int countLine) {
    count_ = count;
    record_ = record;
    line_ = countLine;
  }
  // Before documentation line n (1..count), which begins at position at of the text: the
  // end of the file, or the next record line.
  DocumentationBreak beforeLine(std::string_view text, std::size_t at, int n) const;
  // Before the next record (at position at): a documentation line there.
  DocumentationBreak beforeRecord(std::string_view text, std::size_t at) const;

 private:
  int kind_, fileType_;
  int count_ = 0, record_ = 0, line_ = 0;  // line_ 0: no record read yet
};

// Walks a library file: the lines before the keyword line, then one record at a time.
// Every read returns false on a fault (see fault()); the first fault sticks.
class LibraryWalk {
 public:
  explicit LibraryWalk(WalkOptions options = {}) : opt_(options) {}
  // Reads the file (resolved with plat::resolveExisting); false: CannotOpen.
  bool open(const std::string& path);
  void openText(std::string text);

  // Reads whole lines up to the first keyword line recognised.  The other lines are
  // added to *documentation (when given) as documentation lines: blanks trimmed, one
  // leading and one trailing double quote removed.  Returns the keyword's file type, 0
  // when the file ended first.
  int readToKeyword(std::vector<std::string>* documentation = nullptr);
  // File type of the keyword found (0 before it is found).
  int fileType() const { return fileType_; }

  // True when no byte is left: the records are over.  (A blank line after the last
  // record is a record whose number item is empty.)  With prescanNumbers also after a
  // record number -1.
  bool atEnd() const { return ended_ || in_.atEnd(); }
  // Reads one record into r (reset first).
  bool readRecord(RecordLine& r);

  int recordLines() const { return recordLines_; }
  int tablesRead() const { return tables_; }
  // Where the record read last begins (its record number item), and the 1-based line of a
  // position of the file (counted on demand: a reader asks only for the lines it names).
  std::size_t recordPosition() const { return recordAt_; }
  int lineAt(std::size_t pos) const { return lineOfPosition(in_.text(), pos); }
  // The file's text.
  const std::string& text() const { return in_.text(); }
  const FaultInfo& fault() const { return fault_; }
  bool failed() const { return fault_.kind != Fault::None; }

 private:
  bool fail(Fault f, const char* item, std::size_t at, bool numeric = false, long long value = 0);
  bool unreadable(const char* item);
  bool single(float& v, const char* item);
  bool text(std::string& s, const char* item);
  // The items of a record line up to its documentation count (count: -1 where the file type
  // has none).
  bool readRecordItems(RecordLine& r, int& count);
  // True when the text (one line) holds exactly one record line of this walk's file type.
  bool isRecordLine(std::string line) const;
  // The same for a walk that has not read the file (lineKindAt).
  bool holdsOneRecord(std::string line, int fileType) {
    fileType_ = fileType;
    return isRecordLine(std::move(line));
  }
  friend LineKind lineKindAt(std::string_view text, std::size_t at, int kind, int fileType);
  // The documentation count of the record read last broke its promise at position at, where
  // documentation line `due` was due and `found` stands (End: the file ends there).
  bool countBroken(Fault f, const char* item, std::size_t at, LineKind found, int due);

  WalkOptions opt_;
  plat::ItemReader in_;
  FaultInfo fault_;
  int fileType_ = kNoKeyword;
  int recordLines_ = 0;
  int tables_ = 0;
  int record_ = 0;  // number of the record being read (for faults)
  std::size_t recordAt_ = 0;
  bool ended_ = false;
  // The documentation line count of the record read last, its record and its line (0: none).
  int docCount_ = 0, docRecord_ = 0, docLine_ = 0;
};

// The aggregate program's residue and constant loaders end the records of a library at
// the first item that is no record number (blank lines after the last record end them
// quietly).  Anything but blanks after that item would be passed over, or read as a second
// record section after a second keyword line, while the library manager reads no such
// file: the loaders refuse it.  The item begins at position `at` of the file's text;
// keyword is the file's keyword line.  Empty when only blanks and line ends follow.
struct AfterRecords {
  int line = 0;      // the line of what follows
  std::string what;  // "the keyword line RESIDUESUBSET stands a second time, ..."
  explicit operator bool() const { return !what.empty(); }
};
AfterRecords afterRecords(std::string_view text, std::size_t at, std::string_view keyword);

// Record numbers a library file gives more than once: the rule every reader of the suite
// applies.  A library keeps one record a number, so a reader that took such a file would
// drop all but one record of each number without a word; the readers refuse it instead,
// naming the numbers and the lines they stand on.
class RepeatedRecordNumbers {
 public:
  // Notes that the record whose number item begins at position `at` of the file's text
  // carries the file's record number `number`.
  void note(int number, std::size_t at);
  // The same for the record the walk read last.
  void note(const LibraryWalk& walk, int number) { note(number, walk.recordPosition()); }
  bool any() const { return !repeated_.empty(); }
  // "record 5 on lines 7 and 12; record 9 on lines 8, 15 and 20": the first ten numbers met
  // twice, each with its first five lines; text is the file's text the positions lie in.
  std::string describe(std::string_view text) const;
  std::string describe(const LibraryWalk& walk) const;
  // The reason a refusal gives, the same in every reader: "it gives " + describe(text) +
  // ". Each record number may stand only once."
  std::string reason(std::string_view text) const { return reasonFor(describe(text)); }
  static std::string reasonFor(const std::string& described);

 private:
  struct Uses {
    int count = 0;
    std::vector<std::size_t> at;  // positions of the first uses
  };
  std::map<int, Uses> uses_;
  std::vector<int> repeated_;  // in the order of their second use
};

// A documentation line as the file holds it, cleaned: blanks trimmed, one leading and one
// trailing double quote removed.
std::string cleanDocumentationLine(std::string_view line);

// ------------------------------------------------------------------ writing

// The lines a documentation text is written as: split at each line end (CR LF, a lone CR
// or a lone LF), at most maxLines of them (*cut set when text remains after them),
// trailing lines that are empty or blank dropped.  A blank text gives none.
std::vector<std::string> documentationLines(std::string_view text, int maxLines, bool* cut = nullptr);

// Writes a library file line by line.  A double quote inside a text, which the format
// cannot carry, is written as an apostrophe.
class LibraryWriter {
 public:
  // A file documentation line: the quoted text on a line of its own.
  void documentationLine(std::string_view line);
  // The keyword line of the kind and file type; nothing for a combination without one.
  void keyword(int kind, int fileType);
  // A record line in the current layout (with group, source and documentation count),
  // then its documentation lines.  Type 7: param[1] and param[2] as table number and pair
  // count, then the first round(param[2]) pairs (missing pairs as 0).
  void record(const RecordLine& r);

  const std::string& contents() const { return out_.contents(); }
  // Through a temporary file renamed over the target; false when it cannot be written
  // (the target is then untouched).
  bool saveTo(const std::string& path) const { return out_.saveTo(path); }

 private:
  plat::WriteWriter out_;
};

// Include list of composeLibraryFile: element 0 == 1 selects every record; otherwise
// record i is written when element i is 1 or more (elements beyond the list count 0).
inline std::vector<int> allRecords() { return {1}; }

// The record line of record i of the library: its fields, type 7 with its table's pairs
// as fractions (percent / 100), documentation split into at most
// kMaxRecordDocumentationLines lines (*cut set when more were given).
RecordLine recordLineOf(const FunctionLibrary& lib, int i, bool* cut = nullptr);

struct ComposedFile {
  std::string contents;
  bool fileDocumentationCut = false;      // more than 1000 documentation lines were given
  std::vector<int> recordDocumentationCut;  // records with more than 100 lines given
};

// The whole file of a library: the documentation text, the keyword of lib.Kind and
// fileType, then every record in use from 1 to HighestRecord that the include list
// selects, in increasing number.  The library is not changed.
ComposedFile composeLibraryFile(const FunctionLibrary& lib, const std::vector<int>& include,
                                std::string_view documentation, int fileType);

}  // namespace library
