/*
 * Sizes the tables of LibraryTables and fills its row tables from residue and contact libraries.
 * One Loader serves both library types and both passes. A check pass judges the records and raises
 * the shared extents; sizeFromExtents then allocates the rows, and a load pass reads the library
 * again and stores its values. Both passes need the rows to exist, so prepareRows comes first.
 * Type-13 records gather numbered constant references on the way, and prepareConstants sizes its
 * tables by their count, so it follows the gathering.
 */
#include "tolv10/core/readers/library_tables.h"

#include <algorithm>
#include <limits>

#include "common/core/library/library.h"
#include "common/core/library/run_records.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace tolv10 {

// Rows count from 1, so one extra is made for the unused row 0. A negative count gives that row
// alone, and rows from an earlier run are dropped.
void LibraryTables::prepareRows(int count) { rows.assign(static_cast<std::size_t>(std::max(count, 0)) + 1, {}); }

// Takes its size from g_ConstantRefCount, which the Loader raises as it meets new references. A
// reference added after this call would have no slot in these tables.
void LibraryTables::prepareConstants() {
  const std::size_t n = static_cast<std::size_t>(std::max(g_ConstantRefCount, 0)) + 1;
  g_ConstantType.assign(n, 0);
  g_ConstantParam.assign(n, {});
  g_ConstantFile.assign(n, "");
}

// Gives all rows the same size, that of the highest need met in the check passes, so an index
// found in one library is valid in any row. With g_MaxCumPairs at 12, a cumulative table gets 13
// slots, slot 0 unused. The numeric tables are refilled with zeros, which wipes values loaded
// before.
void LibraryTables::sizeFromExtents(const AgxExtents& e) {
  const auto records = [](int highest) { return static_cast<std::size_t>(std::max(highest, 0)) + 1; };
  const std::size_t tables = static_cast<std::size_t>(std::max(e.g_MaxCumulativeTables, 0)) + 1;
  const std::size_t pairs = static_cast<std::size_t>(std::max(e.g_MaxCumPairs, 0)) + 1;
  for (LibraryRowTables& r : rows) {
    r.g_ResidueDistType.assign(records(e.g_MaxResidueIndex), 0);
    r.g_ResidueDistParam.assign(records(e.g_MaxResidueIndex), {});
    r.g_ContactDistType.assign(records(e.g_MaxContactIndex), 0);
    r.g_ContactDistParam.assign(records(e.g_MaxContactIndex), {});
    r.g_ContactTimeTag.assign(records(e.g_MaxContactIndex), 0);
    r.g_RowHasTimeTags = 0;
    r.g_CumPairCount.assign(tables, 0);
    r.g_CumProbability.assign(tables, std::vector<float>(pairs, 0.0f));
    r.g_CumAmount.assign(tables, std::vector<float>(pairs, 0.0f));
    // The name lists are resized and not cleared, so names already in them stay.
    r.g_EdfName.resize(static_cast<std::size_t>(std::max(e.g_MaxEdfFiles, 0)) + 1);
    r.g_CdfName.resize(static_cast<std::size_t>(std::max(e.g_MaxCdfFiles, 0)) + 1);
  }
}

namespace {

using plat::Buttons;
using plat::Icon;

// What tells the two loaders apart.
struct Kind {
  bool residue;
  const char* name;      // "Residue", "Contact"
  const char* keyword;   // "RESIDUESUBSET", "CONTACTSUBSET"
  const char* typeRangeText;   // the range the type message names
  const char* outOfBoundsText; // the range the out-of-bounds message names
  const char* countName;       // "Nedftest <> g_NEDFiles(t)", ...
};

const Kind kResidue{true, "Residue", "RESIDUESUBSET", " must be between 0 and 15.", "(0-16 only).",
                    "Nedftest <> g_NEDFiles(t)"};
const Kind kContact{false, "Contact", "CONTACTSUBSET", " must be between 0 and 13.", "(0-14 only).",
                    "Ncdftest <> g_NCDFiles(t)"};

// Parameters a type carries on the record line.
enum class Params { None, One, Two, Three, File, Table, Constant, OutOfBounds };

// Tells parameters() how to read the rest of a record line. Type 0 does not arrive here, since
// record() has turned it into -1; types 15 and 16 are accepted for contacts only.
Params paramsOf(int type, bool residue) {
  switch (type) {
    case -1: case 12: return Params::One;
    case 1: case 2: case 10: case 11: return Params::Two;
    case 15: case 16: return residue ? Params::OutOfBounds : Params::Two;
    case 3: case 4: case 5: case 8: case 9: case 14: return Params::Three;
    case 6: return Params::File;
    case 7: return Params::Table;
    case 13: return Params::Constant;
    default: return Params::OutOfBounds;
  }
}

// Reads one library in one pass. Each reading step returns false after it has shown its message
// and set the status, so a caller just passes false on and must not report again. The counters are
// references to the caller's variables and change while the reading goes on, even if it ends in a
// refusal.
class Loader {
 public:
  // The run mode is fixed here from the caller's value, because timeTag later sets timeTagMode_ to
  // -1 itself and the two cases could then no longer be told apart.
  Loader(LibraryLoad& l, const Kind& k, int row, bool check, int& names, int& tableCount, int tableOffset,
         int& status, int& timeTagMode)
      : l_(l), k_(k), row_(row), check_(check), names_(names), tables_(tableCount), offset_(tableOffset),
        status_(status), timeTagMode_(timeTagMode), runMode_(timeTagMode == -1) {}

  void run() {
    const std::string& L = l_.libraryPath;
    std::string opened;
    // A library without a folder is looked for beside the AGX file, or in the AGM folder if the
    // AGX path has none either. The same folder later completes bare names inside the library.
    if (!plat::hasFolder(L)) {
      folder_ = plat::hasFolder(l_.agxPath) ? plat::folderPart(l_.agxPath) : l_.agmFolder;
      opened = folder_ + L;
    } else {
      opened = L;
      folder_ = plat::folderPart(L);
    }
    std::string text;
    if (l_.text) {
      text = *l_.text;
      diskName_ = opened;
    } else if (!plat::fileExists(opened) || !plat::readTextFile(opened, text)) {
      refuse("Can't find file " + opened, "Warning", Icon::None);
      return;
    } else {
      diskName_ = plat::resolveExisting(opened).value_or(opened);
    }
    // The contact count starts afresh with each library, while the residue count goes on from the
    // value the caller passes in.
    if (!k_.residue) names_ = 0;
    in_.openText(std::move(text));
    bool keyword = false;
    while (!in_.atEnd()) {
      std::string line;
      in_.readLine(line);
      // Lines before the keyword are passed over. The keyword must be the whole line, in any case
      // of letters.
      if (plat::upper(line) != k_.keyword) continue;
      keyword = true;
      if (!records()) return;
    }
    // Repeated numbers are judged once all records have been read, so a fault inside a record is
    // reported before a repetition.
    if (repeats_.any()) {
      // Of two records of one number the later would silently take the earlier's place.
      refuse(std::string(k_.name) + " file " + diskName_ + " is invalid: " + repeats_.reason(in_.text()) + notLoaded(),
             kindTitle(), Icon::Information);
      return;
    }
    finish(keyword);
  }

 private:
  // Returns false in all cases, so that a reading step can show the message and leave in one
  // statement.
  bool refuse(const std::string& text, const std::string& title, Icon icon, int status = 2) {
    l_.ui.msg(text, title, Buttons::OK, icon);
    status_ = status;
    return false;
  }
  std::string kindTitle() const { return std::string(k_.name) + " Function File"; }
  std::string notLoaded() const { return std::string("  ") + k_.name + " library was not completely loaded."; }
  // A record that cannot be read as the layout says.
  bool unreadable(const std::string& what) {
    return refuse(std::string(k_.name) + " file " + l_.libraryPath + " cannot be read at line " +
                      std::to_string(in_.lineNumber()) + ": " + what + "." + notLoaded(),
                  kindTitle(), Icon::Information);
  }
  // A number item that failed: the end of the file, a text, or a number beyond what the
  // item holds (single precision, or a whole number of 32 bits).
  bool failedNumber(const char* what, bool whole) {
    // Looks at the reader's last error, so it must be called right after the failed read and
    // before another one.
    switch (in_.error()) {
      case plat::ItemReader::Error::PastEnd: return unreadable("the file ends inside a record");
      case plat::ItemReader::Error::OutOfRange:
        return unreadable(std::string(what) + " beyond the range of " + (whole ? "whole numbers" : "single precision") +
                          " (" + in_.itemHere() + ")");
      default: return unreadable(std::string(what) + " that is not a number");
    }
  }
  bool single(float& v, const char* what) { return in_.readSingle(v) || failedNumber(what, false); }
  bool integer(int& v, const char* what) { return in_.readInt(v) || failedNumber(what, true); }
  // Field `field` of record i holds a value no sound library holds (read at position at).
  bool unsound(const library::ValueFault& f, std::size_t at, int i, const std::string& field) {
    return refuse(library::valueFaultText(diskName_, library::lineOfPosition(in_.text(), at), i, field, f) +
                      " Correct the library and run the analysis again." + notLoaded(),
                  kindTitle(), Icon::Information);
  }
  // A number of field `field` of record i, which the rule judges; false after a refusal.
  template <class Rule>
  bool value(float& v, int i, const std::string& field, const char* what, Rule rule) {
    // Noted before the read, because the message needs the line on which the number stands and the
    // reader has moved on afterwards.
    const std::size_t at = in_.position();
    if (!in_.readSingle(v)) {
      // A number out of range is a value that can be named with its record and field, so it goes
      // to unsound. A text or the end of the file is a fault of the layout.
      if (in_.error() != plat::ItemReader::Error::OutOfRange) return failedNumber(what, false);
      return unsound({"the number " + in_.itemHere(), plat::singleRangeText()}, at, i, field);
    }
    const library::ValueFault f = rule(v);
    return !f || unsound(f, at, i, field);
  }
  // Parameter k of record i (library type `type`).
  bool parameter(float& v, int i, int type, int k) {
    return value(v, i, library::parameterField(type, k), "a parameter",
                 [&](float x) { return library::parameterFault(type, k, x); });
  }
  // Pair j of the cumulative table of record i: its probability and amount.
  bool pair(float& probability, float& amount, int i, int j) {
    // The amount is not read when the probability is refused, so one message is shown.
    return pairValue(probability, i, library::pairProbabilityField(j), library::cumulativeProbabilityFault) &&
           pairValue(amount, i, library::pairAmountField(j), library::amountFault);
  }
  // A number of a pair of record i.  A text where it is due (the record's description, say)
  // names the pair count where the record's line shows it wrong.
  template <class Rule>
  bool pairValue(float& v, int i, const std::string& field, Rule rule) {
    // The number is read twice: once on trial, to find a text where a number is due, and again
    // through value(), which applies the rule. The seek between them puts the reader back to the
    // same item.
    const std::size_t at = in_.position();
    if (!in_.readSingle(v) && in_.error() == plat::ItemReader::Error::NotANumber) {
      const std::string text = library::pairCountBroken(in_.text(), recordAt_, library::kSubsetFile, i, pairCount_);
      // When the pair count does not explain the text, the code goes on to value(), which reports
      // it as an ordinary failed number.
      if (!text.empty()) return broken({false, text});
    }
    in_.seek(at);
    return value(v, i, field, "a cumulative pair", rule);
  }
  bool text(std::string& s) { return in_.readText(s) || unreadable("the file ends inside a record"); }

  // Throws when the row does not exist, so prepareRows must have covered this row before either
  // pass.
  LibraryRowTables& row() { return l_.tables.rows.at(static_cast<std::size_t>(row_)); }
  std::vector<int>& types() { return k_.residue ? row().g_ResidueDistType : row().g_ContactDistType; }
  std::vector<std::array<float, 4>>& params() {
    return k_.residue ? row().g_ResidueDistParam : row().g_ContactDistParam;
  }
  int& highestIndex() { return k_.residue ? l_.extents.g_MaxResidueIndex : l_.extents.g_MaxContactIndex; }
  int& paramCount() {
    return k_.residue ? l_.extents.g_ResidueDistParamCount : l_.extents.g_ContactDistParamCount;
  }
  std::vector<std::string>& fileNames() { return k_.residue ? row().g_EdfName : row().g_CdfName; }
  int& rowFileCount() { return k_.residue ? row().g_NEDFiles : row().g_NCDFiles; }
  int& maxFiles() { return k_.residue ? l_.extents.g_MaxEdfFiles : l_.extents.g_MaxCdfFiles; }

  // The documentation line count of the record read last does not match its lines, or the
  // file ends inside them.
  bool broken(const library::DocumentationBreak& b) {
    return refuse(std::string(k_.name) + " file " + diskName_ + (b.fileEnds ? " cannot be read: " : " is invalid: ") +
                      b.text + "." + notLoaded(),
                  kindTitle(), Icon::Information);
  }

  // Reads records until the record section ends: false after a refusal.
  bool records() {
    // Started anew here because the constructor cannot yet pick the residue layout for the member;
    // its initial value is the contact one.
    docs_ = library::DocumentationCount(k_.residue ? library::kResidue : library::kContact, library::kSubsetFile);
    while (!in_.atEnd()) {
      // A documentation line where the next record is due: the last record's count is short.
      if (const library::DocumentationBreak b = docs_.beforeRecord(in_.text(), in_.position())) return broken(b);
      int i = 0;
      const std::size_t at = in_.position();
      // A residue section may end at an item that is not a number. A contact library has no such
      // end: its records run to the end of the file, and a text in place of an index is refused.
      if (k_.residue) {
        std::string item;
        in_.readText(item);
        if (!plat::isNumeric(item)) {
          // The record section ends here; only blanks may follow (a second keyword line
          // would start the records again, anything else would hide the records after it).
          if (const library::AfterRecords after = library::afterRecords(in_.text(), at, k_.keyword))
            return refuse(std::string(k_.name) + " file " + diskName_ + " cannot be read at line " +
                              std::to_string(after.line) + ": " + after.what + "." + notLoaded(),
                          kindTitle(), Icon::Information);
          // Moving to the end of the text also ends the keyword loop in run().
          in_.seek(in_.text().size());
          return true;
        }
        const long long v = plat::roundHalfEven(plat::val(item));
        // Keeps a huge number within the range of int. It stays far outside the valid indexes, so
        // record() refuses it instead of meeting a wrapped value.
        i = static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min() / 2,
                                                   std::numeric_limits<int>::max() / 2));
      } else if (!integer(i, "a record index")) {
        return false;
      }
      if (!record(i, at)) return false;
    }
    return true;
  }

  // Reads one record in the order of the layout: type, parameters, description, group, source,
  // count of documentation lines, then those lines. The items must be taken in this order even
  // where the value is not used, since the reader has no other way to reach the next record.
  bool record(int i, std::size_t at) {
    // Set before anything is read, because the messages about pair counts and repeated tables look
    // back to the start of the record.
    recordAt_ = at;
    pairCount_ = 0;
    highestIndex() = std::max(highestIndex(), i);
    if (i <= 0)
      return refuse(k_.residue ? "Residue file " + l_.libraryPath +
                                     " is has a problem. All index numbers must be between 1 and 2000. It is "
                                     "possible that you have extra spaces at end of file that are being "
                                     "interpretted as 0." + notLoaded()
                               : "Contact file " + l_.libraryPath +
                                     " is invalid. Index number must be between 1 and 2000. " + notLoaded(),
                    kindTitle(), Icon::Information);
    if (i > kMaxLibraryIndex)
      return refuse(std::string(k_.name) + " file " + l_.libraryPath +
                        " is invalid. Last valid Function index number was" + plat::strForm(i) + "  " + k_.name +
                        " library was not completely loaded.",
                    kindTitle(), Icon::Information);
    // Noted after the range checks, so only valid indexes are compared for repetition.
    repeats_.note(i, at);
    int type = 0;
    if (!integer(type, "a distribution type")) return false;
    // In the row tables 0 stands for an index without a record, as sizeFromExtents fills them. A
    // record of type 0 is therefore kept as -1.
    if (type == 0) type = -1;
    if (check_ && (type < -1 || type > 16))
      return refuse(std::string(k_.name) + " file " + l_.libraryPath + " is invalid. Distribution type for index number" +
                        plat::strForm(i) + k_.typeRangeText + notLoaded(),
                    kindTitle(), Icon::Information);
    if (!check_) {
      // The tables were sized from the check pass. An index beyond them means the file has grown
      // since, and storing it would write past the end.
      if (static_cast<std::size_t>(i) >= types().size())
        return refuse(std::string(k_.name) + " file " + l_.libraryPath + " has changed since it was checked (index" +
                          plat::strForm(i) + ")." + notLoaded(),
                      kindTitle(), Icon::Information);
      types()[static_cast<std::size_t>(i)] = type;
      params()[static_cast<std::size_t>(i)] = {};
    }
    // For type 7 this also sets pairCount_, which the checks further down use.
    if (!parameters(i, type)) return false;
    std::string description;
    if (!text(description)) return false;
    description = plat::trim(description);
    if (!description.empty() && description.front() == '"') description.erase(0, 1);
    if (!description.empty() && description.back() == '"') description.pop_back();
    // Tags are set in the load pass only, when the row's tag table has its size.
    if (!k_.residue && !check_ && !description.empty()) timeTag(i, description);
    std::string group, source, doc;
    int lines = 0;
    // Group and source are read to move past them; nothing here keeps them.
    if (!text(group) || !text(source)) return false;
    // A text where the documentation line count is due: a pair count that gives fewer pairs
    // than the record's line holds.
    if (type == 7) {
      const std::size_t countAt = in_.position();
      // A trial read: if a text stands here and the pair count explains it, that is the clearer
      // message. Otherwise the reader goes back and the normal read reports the fault.
      if (!in_.readInt(lines) && in_.error() == plat::ItemReader::Error::NotANumber) {
        const std::string pairs = library::pairCountBroken(in_.text(), at, library::kSubsetFile, i, pairCount_);
        if (!pairs.empty()) return broken({false, pairs});
      }
      in_.seek(countAt);
    }
    if (!integer(lines, "a documentation line count")) return false;
    // The count ends the record's line: items after it would be read as its documentation.
    if (const std::string runsOn = library::recordRunsOn(in_.text(), at, in_.position(), library::kSubsetFile, i,
                                                         type, pairCount_);
        !runsOn.empty())
      return broken({false, runsOn});
    // Hands the count to the checker, which needs it for the lines below and again when the next
    // record begins.
    docs_.note(lines, i, library::lineOfPosition(in_.text(), at));
    for (int n = 1; n <= lines; ++n) {
      // The end of the file (cut short), or the next record where a documentation line is due
      // (the count promises too many).
      if (const library::DocumentationBreak b = docs_.beforeLine(in_.text(), in_.position(), n)) return broken(b);
      if (!text(doc)) return false;
    }
    return true;
  }

  void timeTag(int i, const std::string& description) {
    const std::string up = plat::upper(description);
    // TIME@IN is looked for first, so a description that holds both marks gets tag 1.
    const int tag = up.find("TIME@IN") != std::string::npos ? 1 : (up.find("TIME@OUT") != std::string::npos ? 2 : 0);
    if (tag == 0) return;
    // Outside the run mode the first marked record only switches the caller's mode to -1 and gets
    // no tag itself; later ones are tagged.
    if (timeTagMode_ != -1) {
      timeTagMode_ = -1;
      return;
    }
    if (runMode_) l_.tables.g_TimekeepingInUse = -1;
    // Sized like the type table, whose range record() has already tested for this index.
    if (static_cast<std::size_t>(i) >= row().g_ContactTimeTag.size()) row().g_ContactTimeTag.resize(types().size());
    row().g_ContactTimeTag[static_cast<std::size_t>(i)] = tag;
    row().g_RowHasTimeTags = 1;
  }

  // Does nothing in the check pass, so the parameter readers can serve both passes. Slots 1 to 3
  // are used, and slot 0 of the four stays free.
  void store(int i, int k, float v) {
    if (!check_) params()[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = v;
  }

  bool parameters(int i, int type) {
    float v[3] = {0, 0, 0};
    // The value rules use the library's own numbering, so -1 goes back to 0 before they are asked.
    const int libraryType = type < 0 ? 0 : type;
    switch (paramsOf(type, k_.residue)) {
      case Params::One:
        if (!parameter(v[0], i, libraryType, 1)) return false;
        store(i, 1, v[0]);
        // Type 0 does not raise the parameter count; of the one-parameter types only 12 does.
        if (check_ && type == 12) paramCount() = std::max(paramCount(), 1);
        return true;
      case Params::Two:
      case Params::Three: {
        const int n = paramsOf(type, k_.residue) == Params::Two ? 2 : 3;
        for (int k = 0; k < n; ++k) {
          if (!parameter(v[k], i, libraryType, k + 1)) return false;
          store(i, k + 1, v[k]);
        }
        // The count is the highest need of any record: a library with types 1 and 3 leaves it at 3
        // or more.
        if (check_) paramCount() = std::max(paramCount(), n);
        return true;
      }
      case Params::File: return distributionFile(i);
      case Params::Table: return cumulativeTable(i);
      case Params::Constant: return constant(i);
      case Params::None: return true;
      case Params::OutOfBounds: break;
    }
    // Also catches what the general range check lets through, such as type 15 in a residue
    // library.
    return refuse("At index" + plat::bareForm(i) + " in " + l_.libraryPath + " the distribution type is out of bounds " +
                      k_.outOfBoundsText,
                  "Warning", Icon::None);
  }

  // A bare name lies in the library's folder.  Names keep their spelling (they are shown and
  // opened as written) and are compared without regard to case.
  std::string withFolder(const std::string& name) const { return plat::hasFolder(name) ? name : folder_ + name; }
  static bool sameName(const std::string& a, const std::string& b) { return plat::equalsNoCase(a, b); }

  // Counts distinct files in the check pass and gives them positions in the load pass. Both passes
  // must find the same number, which finish() tests.
  bool distributionFile(int i) {
    std::string name;
    if (!text(name)) return false;
    name = withFolder(name);
    if (check_) {
      // This list holds the names of the present call, as the row's own name list is filled only
      // in the load pass.
      if (std::none_of(checked_.begin(), checked_.end(), [&](const std::string& c) { return sameName(c, name); })) {
        checked_.push_back(name);
        ++names_;
      }
      return true;
    }
    std::vector<std::string>& list = fileNames();
    int position = 0;
    for (int k = 1; k <= names_ && k < static_cast<int>(list.size()); ++k)
      if (sameName(list[static_cast<std::size_t>(k)], name)) position = k;
    if (position == 0) {
      // With 2 names in the list a new file gets position 3, and a later record with the same file
      // gets 3 again.
      position = names_ + 1;
      if (static_cast<std::size_t>(position) >= list.size()) list.resize(static_cast<std::size_t>(position) + 1);
      list[static_cast<std::size_t>(position)] = name;
      ++names_;
    }
    // The record keeps the position in the name list instead of the name, since parameters are
    // numbers.
    store(i, 1, static_cast<float>(position));
    return true;
  }

  bool cumulativeTable(int i) {
    float k = 0, n = 0;
    // Table number and pair count are read as single-precision numbers and then rounded half to
    // even, so a count written as 12.0 is taken as 12.
    if (!single(k, "a table number") || !single(n, "a pair count"))
      return false;
    const long long table = plat::roundHalfEven(k);
    const long long pairs = plat::roundHalfEven(n);
    // Limited before the range test so that the cast fits; the value serves the messages about
    // broken pair counts.
    pairCount_ = static_cast<int>(std::clamp<long long>(pairs, -1, std::numeric_limits<int16_t>::max()));
    // Table numbers run from 1 to 32767 and pair counts from 0 to 32767, so a table without pairs
    // is allowed.
    if (table < 1 || table > std::numeric_limits<int16_t>::max() || pairs < 0 ||
        pairs > std::numeric_limits<int16_t>::max())
      return refuse(std::string(k_.name) + " file " + l_.libraryPath + " is invalid. Cumulative table number or pair count at index" +
                        plat::strForm(i) + " is out of range." + notLoaded(),
                    kindTitle(), Icon::Information);
    // In a residue load pass the caller's table count is not raised and stays at the 0 that
    // LoadResidueLibrary set.
    if (check_ || !k_.residue) tables_ = std::max(tables_, static_cast<int>(table));
    // Each record's pairs are filed under the number its line gives: a number given twice
    // would leave the later record's pairs standing for both.
    if (check_) {
      if (const std::string twice = tablesGiven_.note(table, i, recordAt_, in_.text()); !twice.empty())
        return refuse(std::string(k_.name) + " file " + diskName_ + " is invalid: " + twice + "." + notLoaded(),
                      kindTitle(), Icon::Information);
      l_.extents.g_MaxCumPairs = std::max(l_.extents.g_MaxCumPairs, static_cast<int>(pairs));
      paramCount() = std::max(paramCount(), 2);
      // The check pass reads the pairs into these two variables only to have them judged and to
      // reach the next item; the values are not kept.
      float probability = 0, amount = 0;
      for (int j = 1; j <= pairs; ++j)
        if (!pair(probability, amount, i, j)) return false;
      return true;
    }
    // Residue tables are shifted by the caller's offset so that they do not fall on numbers below
    // it: table 3 with offset 10 is stored as 13. Contact tables keep their number.
    const int stored = static_cast<int>(table) + (k_.residue ? offset_ : 0);
    LibraryRowTables& r = row();
    // Testing the probability table is enough, because sizeFromExtents gives the amounts the same
    // size.
    if (static_cast<std::size_t>(stored) >= r.g_CumPairCount.size() ||
        (pairs > 0 && static_cast<std::size_t>(pairs) >= r.g_CumProbability[static_cast<std::size_t>(stored)].size()))
      return refuse(std::string(k_.name) + " file " + l_.libraryPath + " has changed since it was checked (table" +
                        plat::strForm(stored) + ")." + notLoaded(),
                    kindTitle(), Icon::Information);
    // Stores the shifted number, so the record leads to the place where the pairs really lie.
    store(i, 1, static_cast<float>(stored));
    r.g_CumPairCount[static_cast<std::size_t>(stored)] = static_cast<int>(pairs);
    for (int j = 1; j <= pairs; ++j)
      if (!pair(r.g_CumProbability[static_cast<std::size_t>(stored)][static_cast<std::size_t>(j)],
                r.g_CumAmount[static_cast<std::size_t>(stored)][static_cast<std::size_t>(j)], i, j))
        return false;
    return true;
  }

  bool constant(int i) {
    std::string file;
    int record = 0;
    if (!text(file)) return false;
    // Taken before the read so that a refused record number can be reported with its line.
    const std::size_t recordAt = in_.position();
    if (!integer(record, "a record number")) return false;
    if (const library::ValueFault f = library::parameterFault(13, 2, static_cast<float>(record)))
      return unsound(f, recordAt, i, library::parameterField(13, 2));
    file = withFolder(file);
    if (check_) {
      // Existence is tested in the check pass, so a missing library is reported before values are
      // loaded.
      if (!plat::fileExists(file))
        return refuse("At index" + plat::bareForm(i) + " in " + l_.libraryPath +
                          " distribution type 13 is used with library file " + file +
                          ", which cannot be located. Can't continue processing AGX files.",
                      "Warning", Icon::None);
      paramCount() = std::max(paramCount(), 1);
    }
    LibraryTables& t = l_.tables;
    int position = 0;
    // References are shared by all rows and both passes. The check pass enters them, and the load
    // pass finds the same file and record and so gets the same number.
    for (int k = 1; k <= t.g_ConstantRefCount; ++k)
      if (sameName(t.g_ConstantRefFile[static_cast<std::size_t>(k)], file) &&
          t.g_ConstantRefRecord[static_cast<std::size_t>(k)] == record)
        position = k;
    if (position == 0) {
      // Numbers start at 1. Records 4 and 7 of one file are two references; a second mention of
      // record 4 reuses the first number.
      position = ++t.g_ConstantRefCount;
      t.g_ConstantRefFile.resize(static_cast<std::size_t>(position) + 1);
      t.g_ConstantRefRecord.resize(static_cast<std::size_t>(position) + 1);
      t.g_ConstantRefFile[static_cast<std::size_t>(position)] = file;
      t.g_ConstantRefRecord[static_cast<std::size_t>(position)] = record;
    }
    // Parameter 1 becomes the reference number, which is the index LoadConstantLibrary is called
    // with.
    store(i, 1, static_cast<float>(position));
    return true;
  }

  void finish(bool keyword) {
    if (check_) {
      maxFiles() = std::max(maxFiles(), names_);
      // Leaves the count of distinct files for the load pass to compare with.
      rowFileCount() = names_;
    } else if (names_ != rowFileCount()) {
      // The load pass found another number of files than the check pass. This is the one refusal
      // that sets status 1 instead of 2.
      refuse(std::string(k_.countName) + " in " + k_.name + " Function Library file " + l_.libraryPath +
                 ". Can't continue.",
             "Warning", Icon::None, 1);
      return;
    }
    // Tested last, so a file without the keyword line, whose text was passed over in full, is
    // still refused.
    if (!keyword)
      refuse(l_.libraryPath + " is not a valid " + k_.name + " Function Library file.", "Warning", Icon::None);
  }

  LibraryLoad& l_;
  const Kind& k_;
  int row_;
  bool check_;
  int& names_;
  int& tables_;
  int offset_;
  int& status_;
  int& timeTagMode_;
  bool runMode_;  // the run's loading: every time record is tagged and sets the run's flag
  std::string folder_;
  std::string diskName_;  // the library as the disk spells it (for messages)
  // Collects the index of each record, so that run() can name a repeated one after the reading.
  library::RepeatedRecordNumbers repeats_;
  library::DocumentationCount docs_{library::kContact, library::kSubsetFile};
  std::vector<std::string> checked_;  // the check pass's names of this call
  library::GivenTables tablesGiven_;  // the table numbers the records give
  plat::ItemReader in_;
  std::size_t recordAt_ = 0;  // where the record being read begins
  int pairCount_ = 0;         // its pair count (type 7)
};

}  // namespace

// The table count starts at 0 for each library but the file count does not, so a caller that
// begins a new row must set it. The tag mode is a dummy, as timeTag is called for contacts only.
void LoadResidueLibrary(LibraryLoad& l, int row, int pass, int& edfCount, int& tableCount, int tableOffset,
                        int& status) {
  tableCount = 0;
  int noTags = 0;
  Loader(l, kResidue, row, pass != 0, edfCount, tableCount, tableOffset, status, noTags).run();
}

// The table count is not reset here: it keeps the highest table number met over several calls
// until the caller clears it. The file count is reset by the Loader.
void LoadContactLibrary(LibraryLoad& l, int row, int pass, int& cdfCount, int& tableCount, int& status,
                        int& timeTagMode) {
  Loader(l, kContact, row, pass != 0, cdfCount, tableCount, 0, status, timeTagMode).run();
}

}  // namespace tolv10
