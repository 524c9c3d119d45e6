#pragma once
// AGM files: the master list of the AGX scenario files of an aggregate run (at most 50),
// with a link code, a link percentage and three route potencies per file.
//
// The file: documentation (quoted items), a keyword line, then records to the end of the
// file.  The keyword gives the layout: "START7" (written today: name, code, percentage and
// three potencies), "START67" (name, code, percentage, one potency), "START6" (name, a
// numeric code, one potency) and "START" (name and code; potencies 1).  A keyword stands
// unquoted in the file; a documentation item that merely begins with the word is text.
//
// One scan reads all four layouts; its three callers differ in how they find the keyword,
// how they take the code of the older layouts and what they guard:
//   readagmfl      the AGM editor's reader (documentation kept, at most 10 lines and 50 rows)
//   ReadAGMFile    the run's reader (keyword by whole lines, link-code checks, AGX names
//                  resolved and checked, the OK/Cancel listing)
//   WriteAgmListing  the analysis form's listing TempAGM.fil (stores and checks nothing)
#include <array>
#include <string>
#include <vector>

#include "platform/core/ui.h"

namespace tolv10 {

inline constexpr int kMaxAgmRows = 50;
inline constexpr int kMaxAgmDocumentation = 10;
inline constexpr const char* kAgmListingFileName = "TempAGM.fil";

enum class AgmLayout { Start, Start6, Start67, Start7 };

// Routes 1 inhalation, 2 dermal, 3 oral.
struct AgmRow {
  std::string ListedName;       // the name as the list holds it (the reports name the file so)
  std::string ResolvedName;     // the run's path of the AGX file (ReadAGMFile)
  std::string LinkCode;         // "", "0" to "4", or "A" to "Z"
  float LinkPercent = 0;
  std::array<float, 4> Potency{};  // by route 1..3 (entry 0 unused)
};

// The program's AGM list: rows 1..Count in list order.
struct AgmList {
  int Count = 0;
  std::array<AgmRow, kMaxAgmRows + 1> Rows{};
};

// ---- the scan

// One record as read.  The code is text in the START67 and START7 layouts (and in START
// for the run's reader), else a whole number.
struct AgmRecord {
  std::string name;  // trimmed, not empty
  bool codeIsNumber = false;
  std::string codeText;
  int codeNumber = 0;
  float percent = 0;
  std::array<float, 3> potency{1, 1, 1};  // inhalation, dermal, oral
};

struct AgmScanOptions {
  bool keywordFromLines = false;  // the run's reader: whole lines, trimmed and upper-cased
  bool numericCodeInStart = true; // the START layout's code as a whole number (else text)
  int maxDocumentation = -1;      // -1: no limit
  int maxRecords = -1;
  // The listing: a text where a number is due counts as 0, and a file that ends inside a
  // record lists what was read.
  bool lenient = false;
};

struct AgmScan {
  // DecimalComma: a record's line holds a number more than the record after its last item,
  // and a comma between two digits (a number written with a decimal comma reads as two).
  enum class Fault { None, NoKeyword, TooManyDocumentationLines, TooManyRecords, NotANumber, EndsInRecord, DecimalComma };
  Fault fault = Fault::None;
  int faultLine = 0;              // 1-based line of the fault
  std::vector<std::string> documentation;  // upper case
  AgmLayout layout = AgmLayout::Start;
  std::vector<AgmRecord> records;
};

AgmScan ScanAgmText(const std::string& text, const AgmScanOptions& options);

// ---- the three readers

// The AGM editor's reader: documentation lines (upper case, at most 10) and the rows'
// listed names, codes, percentages and potencies.  status: 1 (after a message naming the
// file) when the path is empty, the file cannot be read, or it breaks the limits.
void readagmfl(const std::string& path, AgmList& list, std::vector<std::string>& documentation, int& rowCount,
               int& status, plat::Ui& ui);

// The run's reader.  folder: the AGM file's folder with its separator ("" allowed),
// name: the file name.  status 0 accepted; 1 not a readable AGM file (message shown);
// 2 an AGX file is missing (message shown) or the user cancelled the listing.
void ReadAGMFile(const std::string& folder, const std::string& name, int showListing, int& status, AgmList& list,
                 plat::Ui& ui);

// The AGX path of a listed name: the file-name part cut before its first full stop and
// ".AGX" added; a bare name goes into folder.  Empty for a name shorter than two characters.
std::string ResolveAgxName(const std::string& listedName, const std::string& folder);

// The analysis form's listing of an AGM file into listingPath: written, or the AGM file
// could not be read, or the listing could not be written (lastWriteFailure says why).
enum class AgmListing { Written, AgmUnreadable, ListingUnwritten };
AgmListing WriteAgmListing(const std::string& agmPath, const std::string& listingPath);

}  // namespace tolv10
