#pragma once
// The R10 residue file: the item-level walk that every reader of the suite builds on,
// and the line writer.  Each program keeps its own reading rules (which tags it
// accepts, which commodities it keeps, where the values go) on top of the walk.
//
// File shape, in order:
//   "chemical name"                       q(name)
//    chronic RfD                          num
//   tag, acute RfD                        tag "," num           (tag: version + "NH2" / "MCNH2")
//   NOEL,<zone> chronic acute Q*          (older files: this line is missing)
//   mm-dd-yyyy/hh:mm:ss                   save stamp
//   [list count, then list rows and their comment lines]      (tag with "MC" only)
//   [-1  "file comment"]
//    999  pointer columns
//   commodity lines, each followed by its food-form lines, to the end of the file
#include <array>
#include <string>
#include <string_view>

#include "platform/core/textio.h"

namespace r10 {

// Number of pointer/ratio pairs a record can carry.
constexpr int kMaxPointerPairs = 5;
// Rows of a residue distribution list.
constexpr int kMaxListRows = 500;
// Fixed marker of the pointer-column line.
constexpr int kMarker = 999;

// True when the format tag announces a distribution list (it holds "MC").
bool tagHasList(std::string_view tag);
// Version text of a tag: the tag cut before its first "NH2", then before its first "MC".
std::string versionOfTag(std::string_view tag);
// The current save stamp: "mm-dd-yyyy/hh:mm:ss" from the platform clock.
std::string stampNow();

struct Header {
  std::string chemicalName;
  float rfdChronic = 0;
  std::string tag;
  float rfdAcute = 0;
  bool noelLine = true;  // false: a file of the earlier layout (no NOEL line)
  float noelChronic = 0, noelAcute = 0, qStar = 0;
  std::string saveStamp;
};

// One row of the residue distribution list.  The parameters a row carries depend on
// its type: 1 -> #1 #2; 2..5 -> #1 #2 #3; -1 and 7 -> #1; 6 -> the RDF file name.
struct ListRow {
  int index = 0;
  int type = 0;
  std::array<float, 3> param{};  // #1, #2, #3
  std::string rdfFile;
  bool hasComment = false;       // the comment flag
  std::string comment;
  int line = 0;                  // the line the row stands on (set by the walk)
};
// How many numeric parameters a row of this type carries in the file.
int paramCount(int type);

// Why a list row cannot carry an RDF file name.  The writer puts the name between
// double quotes on the row's one line: a double quote would end it early, and a line
// end would split the row (a reader of whole lines refuses it).  The rule of every
// reader of list rows and of every place where such a name is typed.
enum class RdfNameFault { None, DoubleQuote, LineEnd };
RdfNameFault rdfFileNameFault(std::string_view name);

// "-1  "comment"" (optional) and " 999  pointer columns ".
struct Trailer {
  bool hasFileComment = false;
  std::string fileComment;
  int marker = kMarker;
  int pointerColumns = 0;
};

struct PointerPair {
  int pointer = 0;
  float ratio = 0;
};

struct CommodityLine {
  int index = 0;
  std::string code;
  std::string cropGroupCode;
  float residue = 0;
  std::array<PointerPair, kMaxPointerPairs> pairs{};  // pairs[0] is pair #1
  float adjFactor1 = 0, adjFactor2 = 0;
  int foodFormLines = 0;  // ComNFF: that many food-form lines follow
  std::string name;
  std::string comment;
  int line = 0;  // the line of its index (set by the walk)
};

struct FoodFormLine {
  int code = 0;
  std::string text;
  float residue = 0;
  std::array<PointerPair, kMaxPointerPairs> pairs{};
  float adjFactor1 = 0, adjFactor2 = 0;
  std::string comment;
  int line = 0;  // the line of its code (set by the walk)
};

// What stopped a walk.  RdfFileName: a list row's RDF file name breaks the name rule
// (rdfFileNameFault); FoodFormCount: a commodity's food-form line count is neither 0
// nor the commodity's number of food forms; Layout: a run's layout rule (Walk::setRunRules);
// Count: a count the file gives (the list count, a food-form line count) promises more or
// fewer lines than follow it: the detail names the count, its line and what stands where
// the count sends the reading; or the marker after a list's rows is not 999 while its line
// is no list row either (the detail then names no count).  A file that ends where a count
// promises a row or a line is cut short, not miscounted: PastEnd, with what was due.
enum class Fault { None, CannotOpen, PastEnd, NotANumber, OutOfRange, RdfFileName, FoodFormCount, Layout, Count };

struct FaultInfo {
  Fault kind = Fault::None;
  int line = 0;          // 1-based line of the file where the walk stopped
  std::string item;      // which item was due ("pointer columns", "list row number", ...)
  std::string detail;    // what is wrong with the item: RdfFileName, FoodFormCount, and OutOfRange
                         // found by the walk ("1e400 lies outside ..."; empty for the callers'
                         // own range faults)
  // The fault's line holds a number written with a decimal comma, which reads as two items
  // and so is the likely cause: "Line 12 holds a decimal comma (0,025): numbers are written
  // with a point."  Empty otherwise.  Messages put it after what they say of the fault.
  std::string decimalComma;
  // "line 12: list row number: value out of range" (for messages and logs).
  std::string describe() const;
  // The decimal comma's sentence after a blank, or nothing: to follow a message's sentence.
  std::string decimalCommaNote() const { return decimalComma.empty() ? "" : " " + decimalComma; }
};

// Walks an R10 file item by item, section by section, in file order.  Every call
// returns false on a fault (see fault()) and then leaves its output partly filled.
// Integer items must lie in the 16-bit range; the walk checks nothing else about
// values (list row numbers, commodity indices and pointer counts are the caller's).
class Walk {
 public:
  bool open(const std::string& path);
  void openText(std::string text);

  // Every reading refuses a count that does not match the lines that follow it (Fault::Count),
  // where the count's promise breaks rather than at a later, sound line:
  //  - the list count: the marker 999 or the file comment where a list row is due (a count
  //    too high), or a list row where the marker is due (too low);
  //  - a food-form line count: a commodity record where a food-form line is due (too high),
  //    or a food-form line where the next commodity record is due (too low).
  //  The end of the file where a row or a line is due names what was due, not the count.  A line is taken for a record of the other kind only when its items make
  //    up exactly one such record and not one of its own kind.
  //
  // The layout rules of a run's reading.  The editor writes each list row, commodity record
  // and food-form record on a line of its own, the marker 999 before the pointer columns and
  // no double quote inside a text.  Where the counts the file gives (the list count, a row's
  // type, the pointer columns, a food-form line count) do not match what its lines hold, the
  // walk takes the items of one line for another's and reads on: a run would take other
  // values than the file's lines give, or stop at a later line than the one at fault.  With
  // these rules on, the walk refuses (Fault::Layout) at the line at fault:
  //  - a line of the head whose items do not end it: the chronic RfD (line 2), the format
  //    tag and the acute RfD (line 3), NOEL and its three values (line 4), the list count,
  //    the marker 999 and the pointer columns; a number written with a decimal comma ("0,01")
  //    reads as two items, the second left over on its line;
  //  - a list row whose items do not stand on one line that they end (its type carries
  //    more or fewer parameters than the line holds: a row of type 0 carries none);
  //  - a commodity record or a food-form line whose items do not end its line;
  //  - a marker other than 999 in a file without a distribution list (in one with a list every
  //    reading refuses it: see Fault::Count);
  //  - a text of a commodity or food-form record that holds a double quote (an unquoted
  //    text ran over the quoted ones: the record holds other items than the pointer
  //    columns or the food-form line count give it).
  // The runs, the residue file editors and the converter read with these rules on (a file
  // they refuse is one a run refuses: nothing of it is read in another place than a run
  // reads it); the documenter and the listings show a file as it stands and leave them off.
  void setRunRules(bool on) { runRules_ = on; }
  // With the run rules: a text of a record may hold one double quote alone (it"s), which no
  // unquoted text that ran over a quoted one holds (that holds both quotes of the quoted
  // text).  The converter reads such a comment of an older file and writes it with an
  // apostrophe; a run refuses it as it stands.
  void setStrayQuotesPass(bool on) { strayQuotesPass_ = on; }

  // Chemical name, chronic RfD and the format tag.
  bool readOpening(Header& h);
  // Acute RfD, then either "NOEL" and its three values and the stamp, or (a file
  // of the earlier layout) the stamp alone.
  bool readEndpoints(Header& h);
  // The list count (only in files whose tag announces a list).
  bool readListCount(int& count);
  // One list row: row number, type, parameters by type, comment flag and, when the
  // flag is not 0, the comment line.  An RDF file name that breaks the name rule is
  // refused (row then holds the index, the type and the name as read).
  bool readListRow(ListRow& row);
  // For a reader that takes each list row as one whole line through reader() (row: that
  // line, or nullptr when the file ended where the count promises a row; at: the reader's
  // position before the line was read): refuses, as readListRow does, a row due that is the
  // end of the list (Fault::Count) or the end of the file (Fault::PastEnd).
  bool checkListRowLine(const std::string* row, std::size_t at);
  // The optional file comment, the marker and the pointer columns.
  bool readTrailer(Trailer& t);

  // True when nothing but blanks and line ends is left.
  bool atEnd() const { return in_.atEof(); }
  // The next commodity index (the caller decides what an index <= 0 means).
  bool readCommodityIndex(int& index);
  // The rest of a commodity line; pairs = number of pointer pairs the file carries
  // (0 in a file without a distribution list).  commodityFoodForms: the commodity's
  // number of food forms in the reference tables; a food-form line count that is
  // neither 0 nor that number is refused, since the lines that follow would be taken
  // for the wrong records.  -1: the tables are not at hand (any count from 0 is taken).
  bool readCommodityRest(CommodityLine& c, int pairs, int commodityFoodForms);
  // One food-form line.
  bool readFoodForm(FoodFormLine& f, int pairs);

  // The underlying reader, for callers with reading rules of their own.
  plat::ItemReader& reader() { return in_; }
  const FaultInfo& fault() const { return fault_; }
  bool failed() const { return fault_.kind != Fault::None; }
  // 1-based line of the last item read (for the callers' own range checks).
  int lastItemLine() const;

 private:
  void restart();
  bool text(std::string& s, const char* item);
  bool single(float& v, const char* item);
  bool integer(int& v, const char* item);
  bool pairsOf(std::array<PointerPair, kMaxPointerPairs>& out, int pairs);
  bool quoteFree(const std::string& s, const char* item, int pairs);
  bool rowEndsItsLine(const ListRow& row);
  // A run's rule: the item read last ends the line it stands on (only blanks, or one comma,
  // may follow it there).  holds: what the line holds ("the chronic RfD alone").
  bool endsItsLine(const std::string& item, const std::string& holds);
  // Fills the fault's decimal comma from the text of its line.
  void nameDecimalComma();
  int lineAt(std::size_t pos) const;
  bool fail(Fault f, const char* item, std::string detail = {});
  bool failRead(const char* item, bool wholeNumber);
  // The text of the item due (from where its read started), for the fault's detail.
  std::string itemText() const;
  std::string outsideWholeNumbers() const;
  std::string outsideSingles() const;
  bool refuse(Fault f, std::string item, std::string detail);
  // The list count does not match the rows: `found` stands where `due` is due.
  bool listCountBroken(const std::string& item, int line, const std::string& found, const std::string& due);
  // The file ends where list row `due` or a food-form line `due` of the last commodity record
  // is due: a cut file (Fault::PastEnd, with what was due), not a count to blame.
  bool listEnds(const std::string& item, int line, const std::string& due);
  bool foodFormLineCut(const std::string& due);
  // The food-form line count of the last commodity record does not match its lines.
  bool foodFormCountBroken(const std::string& item, int line, const std::string& found, const std::string& due);
  // The text of the line on which the item starting at pos stands, from that item on.
  std::string lineFrom(std::size_t pos) const;

  plat::ItemReader in_;
  FaultInfo fault_;
  std::size_t lastStart_ = 0;
  bool runRules_ = false;
  bool strayQuotesPass_ = false;
  int listCountLine_ = 0, listCount_ = 0;  // the list count read, and its line
  int rowsDue_ = 0;                        // list rows asked for since the count
  // The food-form line count of the last commodity record read: its value, its line, the
  // commodity's code, the pointer pairs of its records and the food-form lines asked for.
  struct FoodFormPromise {
    int count = 0, line = 0, pairs = 0, asked = 0;
    std::string code;
  } promise_;
  int pointerLine_ = 0;                    // the line of the pointer columns
  int indexLine_ = 0;                      // the line of the last commodity index
  // Line counting from the last position asked (lines are asked in file order).
  mutable std::size_t linePos_ = 0;
  mutable int lineAtPos_ = 1;
};

// Builds an R10 file line by line with the print positioning of the format.
class Writer {
 public:
  // Lines 1 to 5; h.saveStamp is written as the stamp line.
  void opening(const Header& h);
  void listCount(int count);
  // A row line and, when hasComment, its comment line (the comment as it stands).
  void listRow(const ListRow& row);
  // Line "-1  "comment"" (the converter writes it with one blank after "-1").
  void fileComment(std::string_view comment, int blanksAfterMarker = 2);
  // Line " 999  n ".
  void pointerLine(int pointerColumns);
  // A commodity line with `pairs` pointer pairs (0 without a distribution list).
  void commodity(const CommodityLine& c, int pairs);
  // A food-form line.  A food form whose residue is 0 gets the zero pairs
  // "0, zone, 0" whatever its pointers hold.
  void foodForm(const FoodFormLine& f, int pairs);

  const std::string& contents() const { return out_.contents(); }
  // Writes through a temporary file renamed over path; false when it fails.
  bool saveTo(const std::string& path) const { return out_.saveTo(path); }

 private:
  plat::PrintWriter out_;
};

// Replaces every double quote by an apostrophe (texts written between quotes).
void quotesToApostrophes(std::string& s);

}  // namespace r10
