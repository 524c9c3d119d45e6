/*
 * Tests a snapshot of the entry panel and, when it passes, writes it as record n of the library in
 * memory. EnterLibraryRecord builds one Entry per call and hands back its outcome. Entry::run
 * reads the type and parameters into members, goes through the numbered tests in order and stops
 * at the first that fails, after one message. The members filled on the way (parameters, table
 * number, pairs) are what store then writes, so store must come after the tests. fileTest comes
 * last, because it reads the file name from the stored record.
 */
#include "shelver10/core/record_entry.h"

#include <algorithm>
#include <set>

#include "common/core/r10.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "shelver10/core/references.h"

namespace shelver10 {

using plat::Icon;

namespace {

bool isIn(int t, std::initializer_list<int> types) { return std::find(types.begin(), types.end(), t) != types.end(); }
bool between(int t, int lo, int hi) { return t >= lo && t <= hi; }
// The types whose parameters 1 and 2 are record numbers. Type 14 also refers to records, but
// through parameters 2 and 3, so it has tests of its own further down.
bool combining(int t) { return between(t, 8, 11) || t == 15 || t == 16; }

// A parameter value names record round(v) (halves to even).
int recordOf(float v) {
  // Written as a negation so that NaN, which fails both comparisons, also gives -1. The bounds
  // keep the cast to int in range. Halves go to the even number: 2.5 gives record 2, 3.5 gives
  // record 4.
  if (!(v > -1e6f && v < 1e6f)) return -1;
  return static_cast<int>(plat::roundHalfEven(v));
}

bool active(const ShelverState& s, int record) { return s.lib.inUse(record); }

// Takes its argument by value because the replacement works in place and the panel snapshot is
// const.
std::string noQuotes(std::string t) {
  r10::quotesToApostrophes(t);
  return t;
}

// One attempt at storing one record. An object serves a single run: pairs_ and pairRows_ are
// appended to and not cleared. It keeps references to the state, the window interface and the
// panel, which must outlive it.
class Entry {
 public:
  Entry(ShelverState& s, plat::Ui& ui, const EntryPanel& p, int n, int source, int keepTable)
      : s_(s), ui_(ui), p_(p), n_(n), source_(source), keepTable_(keepTable) {}

  // Shows the message of test no and records the focus; always false.
  bool fail(int no, const std::string& title, Icon icon, const std::string& text, EntryFocus focus, int row = 0,
            int col = 0) {
    // Because the result is false, a test can show its message, fill the outcome and leave its
    // method in one return statement. out.stored keeps its 0.
    ui_.msg(text, title, plat::Buttons::OK, icon);
    out.test = no;
    out.focus = focus;
    out.focusRow = row;
    out.focusCol = col;
    return false;
  }

  // Reads parameter k (1..3): required or optional; false after its message.  A number
  // single precision cannot hold (1E39) is no entry either: the library would hold it as
  // infinite, and no run reads such a library.
  bool read(int k, const std::string& text, bool required, float& v) {
    // Set before any test, so an optional parameter left blank counts as 0, which the later tests
    // and store take as "not given".
    v = 0;
    if (!required && plat::trim(text).empty()) return true;
    if (!plat::isNumeric(text) || !library::librarySingle(plat::val(text), v)) {
      // Indexed directly by k, so entry 0 is just a filler. The test number is k + 1: parameter 1
      // fails as test 2, parameter 3 as test 4.
      static const EntryFocus focus[] = {EntryFocus::Unchanged, EntryFocus::Param1, EntryFocus::Param2,
                                         EntryFocus::Param3};
      return fail(k + 1, "Enter data", Icon::Exclamation, "Invalid entry for Parameter #" + std::to_string(k),
                  focus[k]);
    }
    return true;
  }

  bool run();

  EntryOutcome out;

 private:
  bool cumulativeTests();
  void store();
  void fileTest();

  ShelverState& s_;
  plat::Ui& ui_;
  const EntryPanel& p_;
  int n_;
  int source_, keepTable_;
  int type_ = -1;
  // A parameter that the chosen type does not read stays 0 here, so tests applied to all three see
  // a harmless value.
  float p1_ = 0, p2_ = 0, p3_ = 0;
  bool newTable_ = false;
  int table_ = 0;
  // Counted from 0, whereas the grid rows and the library's tables count from 1; hence the i + 1
  // and i - 1 where they meet.
  std::vector<std::pair<float, float>> pairs_;
  std::vector<int> pairRows_;  // the grid row of each pair
};

bool Entry::run() {
  // The messages append this text straight after a word, with no space of their own, so any gap
  // has to come from strForm.
  const std::string limit = plat::strForm(library::kMaxRecords);
  const bool hosted = s_.profile.hosted;
  // 1. Description.
  if (plat::trim(p_.txtDocSF).empty())
    return fail(1, "Entering Record", Icon::Exclamation,
                "Some descriptive material must be entered in the description field", EntryFocus::Description);
  type_ = typeOfName(p_.cmbDistType);
  // Also catches the -1 that typeOfName gives when no type is chosen, so the later code can rely
  // on a type from 0 to kHighestType.
  if (type_ < 0 || type_ > library::kHighestType)
    return fail(32, "Entering Record", Icon::Exclamation, "A distribution type must be chosen for this record.",
                EntryFocus::DistType);
  const int t = type_;
  // 2 to 4, while the parameters are read.
  const bool need1 = between(t, 0, 5) || between(t, 8, 12) || between(t, 14, 16);
  // Types 6 and 7 appear in none of these lists: one takes a file name, the other the grid. Type
  // 13 needs only parameter 2 as a number, since its first is a file name. Type 8, for example,
  // needs 1 and 2 and may have a 3.
  const bool need2 = between(t, 1, 5) || between(t, 8, 11) || between(t, 13, 16);
  const bool need3 = t == 3 || t == 14;
  const bool optional3 = isIn(t, {2, 4, 5, 8, 9});
  if (need1 && !read(1, p_.txtParam1, true, p1_)) return false;
  if (need2 && !read(2, p_.txtParam2, true, p2_)) return false;
  if ((need3 || optional3) && !read(3, p_.txtParam3, need3, p3_)) return false;
  // 5.
  if (library::belowZero(t, 1, p1_) || library::belowZero(t, 2, p2_) || library::belowZero(t, 3, p3_))
    return fail(5, "Entering Record", Icon::Information, "Parameters cannot be set to values < 0.", EntryFocus::Param1);
  // 6 to 13: the records a combining type refers to.
  if (combining(t)) {
    // The values are compared before rounding, so 0.6 is refused although it would round to 1.
    // Whatever passes gives a record number from 1 to 1000 in recordOf, which the tests below rely
    // on.
    if (p1_ < 1 || p1_ > 1000 || p2_ < 1 || p2_ > 1000)
      return fail(6, "Entering Record", Icon::Information, "Records(1) and (2) must be between 1 and" + limit + ".",
                  EntryFocus::Param1);
    if ((t == 8 || t == 9) && p3_ > 1000)
      return fail(7, "Entering Record", Icon::Information,
                  "Record(3) (optional) must be zero or between 1 and" + limit + ".", EntryFocus::Param3);
    // Self-reference is tested before existence, because record n_ may already be in use and would
    // then pass as an existing record. The rounded number is compared: 6.5 entered for record 6
    // rounds to 6 and is refused.
    if (recordOf(p1_) == n_)
      return fail(8, "Save Record", Icon::Information,
                  "Self-reference of 1st distribution record.  Can't save this record.", EntryFocus::Param1);
    if (recordOf(p2_) == n_)
      return fail(9, "Save Record", Icon::Information,
                  "Self-reference of 2nd distribution record.  Can't save this record.", EntryFocus::Param2);
    // The third reference is optional. Zero means none, so both tests on it are skipped then.
    if (p3_ > 0 && recordOf(p3_) == n_)
      return fail(10, "Save Record", Icon::Information,
                  "Self-reference of 3rd distribution record.  Can't save this record.", EntryFocus::Param3);
    if (!active(s_, recordOf(p1_)))
      return fail(11, "Save Record", Icon::Information,
                  "Reference to non-existant distribution by 1st parameter.  Can't save this record.",
                  EntryFocus::Param1);
    if (!active(s_, recordOf(p2_)))
      return fail(12, "Save Record", Icon::Information,
                  "Reference to non-existant distribution by 2nd parameter.  Can't save this record.",
                  EntryFocus::Param2);
    if (p3_ > 0 && !active(s_, recordOf(p3_)))
      return fail(13, "Save Record", Icon::Information,
                  "Reference to non-existant distribution by 3rd parameter.  Can't save this record.",
                  EntryFocus::Param3);
  }
  // 14 to 18.
  if (t == 7 && !cumulativeTests()) return false;
  // 19 to 31.
  if (t == 1 && p2_ < p1_)
    return fail(19, "Entering Record", Icon::Information,
                "With uniform distribution, High value must be >= Low Value", EntryFocus::Param2);
  // Comes before the test of the most likely value, which needs a range that is not reversed. With
  // 2, 9, 7 this test passes (7 >= 2) and the next one refuses 9 > 7. Three equal values pass
  // both.
  if (t == 3 && p3_ < p1_)
    return fail(20, "Entering Record", Icon::Information,
                "With triangular distribution, High value must be >= Low Value", EntryFocus::Param3);
  if (t == 3 && (p2_ < p1_ || p2_ > p3_))
    return fail(21, "Entering Record", Icon::Information,
                "With triangular distribution, Most Likely Value must be >= Low Value and <= High Value",
                EntryFocus::Param2);
  // A maximum of 0 stands for no maximum and is let through. A mean of 10 with a maximum of 8 is
  // refused; 10 with 10 is accepted.
  if ((t == 4 || t == 5) && p3_ > 0 && p3_ < p1_)
    return fail(22, "Entering Record", Icon::Information,
                "The (optional) maximum value for this distribution must be at least as large as its mean value (or "
                "set to zero/left blank).",
                EntryFocus::Param3);
  // Both ends are excluded, so exactly 0 and exactly 1 are refused. isProbability decides which
  // types this applies to.
  if (library::isProbability(t, 1) && !(p1_ > 0 && p1_ < 1))
    return fail(23, "Entering Record", Icon::Information,
                "Parameter 1 (probability) must be between 0 and 1, cannot be 0 or 1 as these are deterministic",
                EntryFocus::Param1);
  if (t == 14) {
    // The range test has to come first, so that the two lookups below get a record number from 1
    // to 1000.
    if (p2_ < 1 || p2_ > 1000 || p3_ < 1 || p3_ > 1000)
      return fail(24, "Entering Library Record", Icon::Information,
                  "Parameter #2 and Parameter #3 must both be between 1 and" + limit + (hosted ? "." : ""),
                  EntryFocus::Param1);
    if (!active(s_, recordOf(p2_)))
      return fail(25, "Entering Library Record", Icon::Information,
                  "With Distribution type 14, parameter #2 must point to a valid distribution.", EntryFocus::Param2);
    if (!active(s_, recordOf(p3_)))
      return fail(26, "Entering Library Record", Icon::Information,
                  "With Distribution type 14, parameter #3 must point to a valid distribution.", EntryFocus::Param3);
  }
  if (t == 13) {
    // Upper-cased for the search only, so extensions typed in small letters are accepted. The
    // record keeps the name as typed, apart from its quotes.
    const std::string name = plat::upper(plat::trim(p_.txtParam1));
    bool library = false;
    for (const char* ext : {".SCN", ".SRS", ".MCN", ".MRS"}) library = library || name.find(ext) != std::string::npos;
    if (!library)
      return fail(27, "Entering Record", Icon::Information,
                  "Parameter #1 must be a valid *.SRS/*.SCN/*.MRS/*.MCN filename, with path if not in current default "
                  "path.",
                  EntryFocus::Param1);
    if (p2_ > 1000)
      return fail(28, "Entering Record", Icon::Information,
                  hosted ? "Parameter #2 cannot be set to values < 0 or >" + limit +
                               ", the highest line record number allowed in any library file."
                         : "Parameter #2 cannot be set to values < 0 or >" + limit +
                               " (the highest line record number allowed in any library file).",
                  EntryFocus::Param2);
    // The target can be looked up only when the named file is the library now open. For another
    // file the record number gets no further test than its range.
    if (namesOpenLibrary(s_, p_.txtParam1)) {
      const int r = recordOf(p2_);
      if (r == n_)
        return fail(29, "Enter Distribution Record", Icon::Information,
                    "Sorry. Distribution type 13 error: you cannot self reference the current record in the current "
                    "library file.",
                    EntryFocus::Param2);
      // Record number 0 counts as a record of type 0.
      if (r != 0 && !active(s_, r))
        return fail(30, "Enter Distribution Record", Icon::Information,
                    "Sorry. Distribution type 13 error: there is no distribution at record #" + plat::strForm(r) +
                        " in this library file.",
                    EntryFocus::Param2);
      // Number 0 is not looked up but treated as type 0, which the next test refuses. So in the
      // open library an entry of 0, or 0.5 which rounds to 0, ends at test 31 and not at test 30.
      const int refType = r == 0 ? 0 : s_.lib.Records[r].RecordType;
      if (!(between(refType, 1, 6) || refType == 12))
        return fail(31, "Enter Distribution Record", Icon::Information,
                    "Sorry. Distribution type 13 error: the reference to another distribution in the same library "
                    "file must be to a record with a distribution type between 1 and 6 or 12.",
                    EntryFocus::Param2);
    }
  }
  // From here the entry counts as stored. A missing file in fileTest brings a message but does not
  // undo the record or change out.stored.
  store();
  out.stored = 1;
  if (t == 6 || t == 13) fileTest();
  return true;
}

// Chooses the table number, then reads the grid into pairs_ and tests it. The tables themselves
// are not touched here; store fills them once all tests have passed.
bool Entry::cumulativeTests() {
  library::FunctionLibrary& lib = s_.lib;
  // The record as it was before this entry, since store has not run yet. It shows whether the
  // record already has a table.
  const library::LibraryRecord& rec = lib.Records[n_];
  // 14: the table number (before the grid is read).
  const bool hasTable = rec.RecordType == 7 && rec.RecordParam[1] != 0;
  bool refused = false;
  if (s_.profile.hosted) {
    // A table number is given afresh at every Enter: the lowest number from 1 to
    // HighestRecord that no other cumulative record uses, else the one after the highest
    // in use; Move keeps the moved record's table.
    std::set<int> used;
    // Record n_ itself is left out, so the table it holds now counts as free and can be given to
    // it again.
    for (int i = 1; i <= lib.HighestRecord; ++i)
      if (i != n_ && lib.Records[i].RecordType == 7) used.insert(recordOf(lib.Records[i].RecordParam[1]));
    const int highestUsed = used.empty() ? 0 : *used.rbegin();
    lib.CumulativeTableCount = std::min(highestUsed, library::kMaxTables);
    int free = 0;
    // With HighestRecord 5 and tables 1, 2 and 4 in use, free becomes 3. With HighestRecord 2 and
    // tables 1 and 2 in use, nothing is found and the new number is highestUsed + 1 = 3.
    for (int k = 1; k <= lib.HighestRecord && !free; ++k)
      if (!used.count(k)) free = k;
    // The range test on source protects the index into Records on the next line. Without a valid
    // source the keep request is ignored and a number is chosen as for any entry.
    const bool keeps = keepTable_ && source_ >= 1 && source_ <= library::kMaxRecords;
    table_ = keeps ? recordOf(lib.Records[source_].RecordParam[1]) : (free ? free : highestUsed + 1);
    refused = lib.CumulativeTableCount + 1 > library::kMaxTables && !hasTable && !keeps && !free;
    newTable_ = true;
  } else {
    // Here a record that already has a table writes into it again. Otherwise it takes the next
    // number after the count: with a count of 12, table 13.
    newTable_ = !hasTable;
    table_ = newTable_ ? lib.CumulativeTableCount + 1 : recordOf(rec.RecordParam[1]);
    refused = newTable_ && lib.CumulativeTableCount + 1 > library::kMaxTables;
  }
  // A table number outside the tables is refused the same way (nothing may be written
  // beyond them).
  if (refused || table_ < 1 || table_ > library::kMaxTables)
    return fail(14, "Saving Cumulative Distribution", Icon::Critical,
                "Sorry. The maximum number of cumulative distributions that can currently be included in a Library "
                "file is currently set at 500. This record exceeds this limit. The cumulative distribution data "
                "will not be saved. Please notify Halvern Software (via Quarlen Sciences) if this is a problem.",
                EntryFocus::Unchanged);
  // The pairs: rows with a numeric probability, closed up.  An amount is read as the
  // library holds it: a number single precision cannot hold is no entry.
  for (int r = 1; r <= library::kMaxPairs; ++r) {
    // A row without a numeric probability is skipped, even if it has an amount. With rows 1, 2 and
    // 4 filled, the pairs get indexes 0, 1, 2 and pairRows_ holds 1, 2, 4.
    if (!plat::isNumeric(p_.cumProbability[r])) continue;
    // Stays 0 when the amount is blank or not numeric; such a row still counts as a pair.
    float amount = 0;
    if (plat::isNumeric(p_.cumAmount[r]) && !library::librarySingle(plat::val(p_.cumAmount[r]), amount))
      return fail(34, "Enter data", Icon::Exclamation,
                  "Invalid entry for cumulative amount in row " + std::to_string(r), EntryFocus::CumulativeCell, r, 2);
    pairs_.emplace_back(plat::toSingle(plat::val(p_.cumProbability[r])), amount);
    pairRows_.push_back(r);
  }
  const int n = static_cast<int>(pairs_.size());
  // Must precede the next two tests, which read the first and the last pair.
  if (n == 0)
    return fail(33, "Cumulative Distribution", Icon::Information,
                "Cumulative percentiles (from 0 to 100) must be entered in the grid.", EntryFocus::CumulativeCell, 1, 1);
  if (pairs_[0].first != 0)
    return fail(15, "Cumulative Distribution", Icon::Information, "First cumulative percentile must be 0.",
                EntryFocus::CumulativeCell, 1, 1);
  // Together with the test before it this demands at least two pairs, as a single percentile
  // cannot be both 0 and 100.
  if (pairs_[n - 1].first != 100)
    return fail(16, "Cumulative Distribution", Icon::Information, "Last cumulative percentile must be 100.",
                EntryFocus::CumulativeCell, n, 1);
  // Percentiles must rise strictly, while amounts may repeat: 0, 50, 50, 100 is refused at i = 2,
  // but amounts 0, 5, 5, 8 pass. The first pair has no predecessor, so only its amount's sign is
  // tested.
  for (int i = 0; i < n; ++i) {
    if (i > 0 && pairs_[i].first <= pairs_[i - 1].first)
      return fail(17, "Cumulative Distribution", Icon::Information,
                  "Each cumulative percentile (after first) must greater than previous entry.",
                  EntryFocus::CumulativeCell, i + 1, 1);
    // The amounts keep the library's value rule (a run refuses a table holding a negative
    // amount), the first one included.
    if (library::amountFault(pairs_[i].second))
      return fail(35, "Cumulative Distribution", Icon::Information, "Cumulative amounts cannot be set to values < 0.",
                  EntryFocus::CumulativeCell, pairRows_[static_cast<std::size_t>(i)], 2);
    if (i > 0 && pairs_[i].second < pairs_[i - 1].second)
      return fail(18, "Cumulative Distribution", Icon::Information,
                  "Each cumulative amount (after first) must greater than (or same as) previous entry.",
                  EntryFocus::CumulativeCell, i + 1, 2);
  }
  return true;
}

// Has no way to fail, so it may run only after every test has passed. It writes the library and,
// in out.cells, the matching grid texts.
void Entry::store() {
  library::FunctionLibrary& lib = s_.lib;
  library::LibraryRecord& rec = lib.Records[n_];
  const int t = type_;
  out.gridRow = s_.RecordGridRow[n_];
  // A column not set through this stays empty in the outcome, which tells the window to leave that
  // cell alone.
  auto cell = [&](int c, const std::string& text) { out.cells[c] = text; };
  cell(2, p_.cmbDistType.substr(0, 2));
  rec.RecordType = t;
  if (t == 7) {
    const int n = static_cast<int>(pairs_.size());
    // Skipped when an existing table is reused, since its number is unchanged.
    if (newTable_) cell(3, std::to_string(table_));
    cell(4, std::to_string(n));
    rec.RecordParam[1] = static_cast<float>(table_);
    rec.RecordParam[2] = static_cast<float>(n);
    library::CumulativeTable& table = lib.Tables[table_];
    // Entries above n keep what an earlier, longer table left there. Parameter 2, the pair count,
    // marks where the valid ones end.
    for (int i = 1; i <= n; ++i) {
      table.CumulativePercent[i] = pairs_[i - 1].first;
      table.CumulativeAmount[i] = pairs_[i - 1].second;
    }
    if (!s_.profile.hosted) {
      if (newTable_) lib.CumulativeTableCount = table_;
      out.lblParam2 = "N Pairs = " + std::to_string(n);
      out.lblParam1 = "Record = " + std::to_string(table_);
    } else {
      // cumulativeTests has set the count to the highest table the other records use, so it rises
      // only if this table lies above that: with 1, 2 and 4 in use, table 3 leaves it at 4 and
      // table 5 makes it 5.
      lib.CumulativeTableCount = std::max(lib.CumulativeTableCount, table_);
    }
  } else if (t == 6) {
    const std::string name = noQuotes(p_.txtParam1);
    cell(3, name);
    rec.RecordFileName = name;
    rec.RecordParam[1] = 0;
  } else if (t == 13) {
    const std::string name = noQuotes(p_.txtParam1);
    cell(3, name);
    cell(4, p_.txtParam2);
    rec.RecordFileName = name;
    // Index k holds parameter k and index 0 is a filler. Parameter 1 is 0 because the file name
    // takes its place.
    rec.RecordParam = {0, 0, p2_, 0};
  } else {
    // The grid shows the text as typed, while the record holds the single-precision value read
    // from it.
    cell(3, p_.txtParam1);
    cell(4, p_.txtParam2);
    cell(5, p3_ > 0 ? p_.txtParam3 : "");
    rec.RecordParam = {0, p1_, p2_, p3_ > 0 ? p3_ : 0.0f};
    // Removes the file name a type 6 or 13 record may have left in this place.
    rec.RecordFileName.clear();
  }
  rec.RecordDescription = noQuotes(p_.txtDocSF);
  rec.RecordGroup = noQuotes(p_.txtGroupCode);
  rec.RecordSource = noQuotes(p_.txtSourceCode);
  rec.RecordDocumentation = noQuotes(p_.rtbDocLF);
  cell(1, rec.RecordDescription);
  cell(6, rec.RecordGroup);
  cell(7, rec.RecordSource);
  // Scans over the records stop at HighestRecord, so a record stored above it would be missed by
  // the report and the reference searches.
  if (n_ > lib.HighestRecord) lib.HighestRecord = n_;
}

void Entry::fileTest() {
  const library::LibraryRecord& rec = s_.lib.Records[n_];
  const std::string& name = rec.RecordFileName;
  std::string path = name;
  const bool hosted = s_.profile.hosted;
  const bool asEntered = hosted && type_ == 13 ? plat::hasFolder(name) : name.find('\\') != std::string::npos ||
                                                                            name.find('/') != std::string::npos;
  if (!asEntered) {
    std::string& folder = hosted ? s_.bareNameFolder()
                          : type_ == 6 && s_.lib.FileType != library::kMasterFile ? s_.SubsetFolder
                                                                                  : s_.HomeFolder;
    // folder is a reference, so the added separator is kept in the state and not just used for
    // this path.
    folder = plat::withSeparator(folder);
    path = folder + name;
  }
  if (plat::fileExists(path)) return;
  ui_.msg("Can't find file " + path + " . This may be a path problem. Before you can run Tolvane with this " +
              s_.lib.KindName + " distribution you will need to create this file or change the path.",
          "Entering Record", plat::Buttons::OK, Icon::Information);
}

}  // namespace

EntryOutcome EnterLibraryRecord(ShelverState& s, plat::Ui& ui, const EntryPanel& panel, int n, int source,
                                int keepTable) {
  // A number out of range gives an empty outcome, with stored 0 and test 0 and no message. It
  // keeps n from indexing outside Records.
  if (n < 1 || n > library::kMaxRecords) return {};
  Entry e(s, ui, panel, n, source, keepTable);
  e.run();
  return e.out;
}

int typeOfName(const std::string& name) {
  // Text without a leading digit must be caught before conversion, so that it is not taken for a
  // type number. "14" followed by a name gives 14.
  if (name.empty() || name[0] < '0' || name[0] > '9') return -1;
  return static_cast<int>(plat::roundHalfEven(plat::val(name.substr(0, 2))));
}

}  // namespace shelver10
