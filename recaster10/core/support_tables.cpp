/*
 * Reads the reference files the converter depends on and reports what is wrong with them. The
 * support list comes first, since its counts size the model's tables and its names lead to the
 * other files. LoadConverterTables then refills the commodity and food-form tables for a
 * conversion, and ReadCropGroupFile supplies the digit texts for the written food-form words. The
 * inner readers show nothing: they return false with a TableFault, which the functions that take a
 * Ui turn into a message.
 */
#include "recaster10/core/support_tables.h"


#include "common/core/dietary/commodity_master.h"
#include "common/core/dietary/support_list.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace recaster10 {

using plat::Buttons;
using plat::Icon;

namespace {

// Keeps the first fault, as later ones tend to follow from it, and returns false so that a caller
// can report and leave in one statement.
bool fail(TableFault& fault, const std::string& path, const std::string& detail) {
  if (!fault.failed()) fault = {plat::filePart(path), detail};
  return false;
}

std::string lineText(int line) { return "line " + std::to_string(line); }
std::string recordText(long r) { return "record " + std::to_string(r); }

// The number at the start of a text as a count: 0 when it is none or not a whole
// number that fits.
int countOf(std::string_view text) {
  // The range is tested before the cast so that the value fits an int; the negated form also turns
  // a NaN into 0. 32767 passes, 32768 gives 0.
  const double v = plat::val(text);
  if (!(v >= 0 && v <= 32767)) return 0;
  return static_cast<int>(plat::roundHalfEven(v));
}

std::string lastChars(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

// Sequential text reading that keeps the first fault.
class TextIn {
 public:
  // A failed open is only recorded in the fault. Since ok() looks at that fault, the reads that
  // follow do nothing, and so would a reader given a fault already set.
  TextIn(const std::string& path, TableFault& fault) : path_(path), fault_(fault) {
    if (!in_.open(path)) fail(fault_, path_, "the file cannot be read");
  }
  bool ok() const { return !fault_.failed(); }
  int line() const { return in_.lineNumber(); }
  // After a fault, item and integer return false without reading, so a caller may chain several
  // calls and test ok() once before using the values.
  bool item(std::string& s) {
    if (!ok()) return false;
    if (in_.atEof() || !in_.readText(s)) return fail(fault_, path_, "the file ends early at " + lineText(line()));
    return true;
  }
  bool integer(int& v) {
    if (!ok()) return false;
    // Taken before the read, so that the message names the line where the number was expected.
    const int at = line();
    double d = 0;
    if (in_.atEof() || !in_.readDouble(d)) return fail(fault_, path_, lineText(at) + ": a number is missing");
    // The bounds are those that still round into -32768 to 32767: -32768.5 goes to the even
    // -32768, while 32767.5 would go to 32768 and is refused.
    if (!(d >= -32768.5 && d < 32767.5)) return fail(fault_, path_, lineText(at) + ": a number is out of range");
    v = static_cast<int>(plat::roundHalfEven(d));
    return true;
  }
  bool failAt(int at, const std::string& what) { return fail(fault_, path_, lineText(at) + ": " + what); }

 private:
  std::string path_;
  TableFault& fault_;
  plat::ItemReader in_;
};

void tableMessage(plat::Ui& ui, const TableFault& f) {
  ui.msg("The reference file " + f.file + " cannot be used: " + f.detail + ". The file was not converted.",
         "Residue File Conversion", Buttons::OK, Icon::Exclamation);
}

}  // namespace

namespace {

// The reason of the two kinds that use it is worded to follow "it"; the other kinds get their text
// here, most with the line.
std::string supportFaultText(const dietary::SupportFault& f) {
  using Kind = dietary::SupportFault::Kind;
  switch (f.kind) {
    case Kind::CannotOpen: return "the file cannot be read";
    case Kind::NotPlainText:
    case Kind::BrokenNameLine: return "it " + f.reason;
    case Kind::EndsEarly: return "the file ends early at " + lineText(f.line);
    case Kind::NotANumber: return lineText(f.line) + ": a number is missing";
    case Kind::OutOfRange: return lineText(f.line) + ": a value is out of range";
    default: return lineText(f.line) + ": the line cannot be used";
  }
}

}  // namespace

bool readConverterSupport(const std::string& path, ConverterSupport& out, TableFault& fault) {
  // The shared reader takes the list apart; the two counts come from the ends of their
  // lines, which must be the lines the converter knows.
  int highestLine = 0, formsLine = 0;
  dietary::SupportListRules rules;
  // Always returns true: the check refuses nothing and serves only to note the line numbers of the
  // two count steps.
  rules.check = [&](dietary::SupportStep step, const dietary::SupportList&, int line) {
    if (step == dietary::SupportStep::MaxCommodityIndex) highestLine = line;
    if (step == dietary::SupportStep::FoodFormCount) formsLine = line;
    return true;
  };
  dietary::SupportList list;
  dietary::SupportFault f;
  if (!dietary::ReadSupportList(path, rules, list, f)) return fail(fault, path, supportFaultText(f));
  std::string text;
  // The file is read a second time, as plain lines, because the counts are cut from the line ends
  // and not taken from the parsed list.
  if (!plat::readTextFile(path, text)) return fail(fault, path, "the file cannot be read");
  const std::vector<std::string> lines = plat::splitLines(text);
  // Line numbers start at 1. A step that was never reported leaves 0, which gives an empty text
  // and so fails the wording test below.
  auto lineAt = [&lines](int n) { return n >= 1 && n <= static_cast<int>(lines.size()) ? plat::trim(lines[n - 1]) : ""; };

  ConverterSupport s;
  s.RacFFVersion = list.RacFFVersion;
  s.CropGroupFileName = list.SupportFiles[1];
  s.CommodityMasterName = list.SupportFiles[2];
  s.FoodFormFileName = list.SupportFiles[3];
  const std::string highest = lineAt(highestLine);
  if (!highest.starts_with("Highest")) return fail(fault, path, lineText(highestLine) + ": it does not begin with \"Highest\"");
  // Only the last three characters count, which is why the line was trimmed: an ending of " 42"
  // gives 42, and a four-digit index would lose its first digit.
  s.MaxCommodityIndex = countOf(lastChars(highest, 3));
  if (s.MaxCommodityIndex < 1) return fail(fault, path, lineText(highestLine) + ": it gives no highest commodity index");
  const std::string forms = lineAt(formsLine);
  if (forms.find("RAC/FF") == std::string::npos) return fail(fault, path, lineText(formsLine) + ": it does not hold \"RAC/FF\"");
  s.FoodFormCount = countOf(lastChars(forms, 4));
  if (s.FoodFormCount < 1) return fail(fault, path, lineText(formsLine) + ": it gives no food-form count");
  // Assigned only after every check, so a failure leaves the caller's values as they were.
  out = s;
  return true;
}

// Reads records in file order until the one with the highest index, which ends the loading;
// whatever follows it is not looked at. The tables must have been sized by clearTables, and a
// failure leaves those records already read in the model.
bool loadCommodityTable(ConverterModel& m, const std::string& path, TableFault& fault) {
  dietary::CommodityMasterFile f;
  if (!f.open(path, dietary::CommodityMasterLayoutOf(2))) return fail(fault, path, "the file cannot be read");
  // Not a whole number of records: every record after a stray byte would be read shifted.
  if (const std::string problem = f.lengthFault(); !problem.empty()) return fail(fault, path, problem);
  for (long r = 1;; ++r) {
    if (r > f.count())
      return fail(fault, path, "it ends before the record of the highest commodity index " +
                                   std::to_string(m.MaxCommodityIndex));
    const dietary::CommodityMasterRecord c = f.read(r);
    const int x = c.index;
    // Records with index 0 are passed over, since entry 0 of the commodity tables is not used.
    if (x == 0) continue;
    // Must stand before the fill, which uses x as an index into tables of MaxCommodityIndex + 1
    // entries.
    if (x < 0 || x > m.MaxCommodityIndex)
      return fail(fault, path, recordText(r) + " carries the index " + std::to_string(x) + ", outside 1 to " +
                                   std::to_string(m.MaxCommodityIndex));
    dietary::FillFromMasterRecord(m, x, c);
    // The reader and the writer later walk a commodity's food-form range without a bounds check of
    // their own, so a range beyond the table has to be refused here.
    if (!dietary::FoodFormsWithinTable(c, m.FoodFormCount))
      return fail(fault, path, recordText(r) + " names food forms outside the food-form table");
    if (x == m.MaxCommodityIndex) return true;
  }
}

bool loadFoodFormTable(ConverterModel& m, const std::string& path, TableFault& fault) {
  dietary::FoodFormFile f;
  if (!f.open(path)) return fail(fault, path, "the file cannot be read");
  if (const std::string problem = f.lengthFault(); !problem.empty()) return fail(fault, path, problem);
  // A longer file is accepted, and only its first FoodFormCount records are used.
  if (f.count() < m.FoodFormCount)
    return fail(fault, path, "it holds " + std::to_string(f.count()) + " records, not " +
                                 std::to_string(m.FoodFormCount));
  for (int i = 1; i <= m.FoodFormCount; ++i) {
    const dietary::FoodFormRecord r = f.read(i);
    // Replaces the 0 of clearTables. Both factors stay as defaults unless the R08 file gives the
    // food form a line or it is filled in from another record.
    m.FFAdjFactor2[i] = 1;
    m.FFCode[i] = r.code;
    m.FFAdjFactor1[i] = r.factor1;
    if (r.factor1 == 0) return fail(fault, path, recordText(i) + " has a default adjustment factor of 0");
  }
  return true;
}

// Each of the three lists is a title, a count and that many pairs of digit and words. The texts
// gather in a local table, so out changes only when the whole file has been read.
bool readDigitTexts(const std::string& path, DigitTexts& out, TableFault& fault) {
  TextIn in(path, fault);
  DigitTexts digits;
  std::string title, words;
  for (auto& list : digits) {
    // Stays 0 when the read fails, so the loop below is not entered and the remaining calls fall
    // through to the ok() test at the end.
    int count = 0;
    in.item(title);
    in.integer(count);
    for (int e = 0; e < count && in.ok(); ++e) {
      int d = 0;
      const int at = in.line();
      in.integer(d);
      in.item(words);
      if (!in.ok()) return false;
      // Checked before the digit is used as an index into the ten texts of the list.
      if (d < 0 || d > 9) return in.failAt(at, "the digit " + std::to_string(d) + " lies outside 0 to 9");
      list[d] = words;
    }
  }
  // The group records are read but not kept; a file that breaks off among them is still refused.
  int groups = 0;
  in.integer(groups);
  for (int g = 0; g < groups && in.ok(); ++g) {
    int ordinal = 0, flag = 0;
    in.integer(ordinal);
    in.integer(flag);
    in.item(words);
  }
  if (!in.ok()) return false;
  out = std::move(digits);
  return true;
}

// A name that is not found still yields a path in the support folder, so that opening it fails and
// the message can name the file.
std::string referencePath(const ConverterModel& m, const std::string& name) {
  return plat::resolveExisting(name, m.SupportFolder).value_or(plat::withSeparator(m.SupportFolder) + name);
}

bool ReadConverterSupportFile(ConverterModel& m, plat::Ui& ui, const std::string& folder) {
  const auto path = plat::resolveExisting(kSupportListName, folder);
  if (!path) {
    dietary::ShowSupportListMissing(ui, "Starting Recaster08", kSupportListShownName);
    return false;
  }
  ConverterSupport s;
  TableFault fault;
  if (!readConverterSupport(*path, s, fault)) {
    ui.msg("The support file " + fault.file + " cannot be used: " + fault.detail + ".   Can't continue.",
           "Starting Recaster08", Buttons::OK, Icon::Exclamation);
    return false;
  }
  // The model is changed only once the list has been read in full; a false from the name checks
  // below leaves these values set.
  m.SupportFolder = folder;
  m.RacFFVersion = s.RacFFVersion;
  m.CropGroupFileName = s.CropGroupFileName;
  m.CommodityMasterName = s.CommodityMasterName;
  m.FoodFormFileName = s.FoodFormFileName;
  m.MaxCommodityIndex = s.MaxCommodityIndex;
  m.FoodFormCount = s.FoodFormCount;
  // The names cannot change later: an empty one ends the program here.
  for (const std::string* name : {&m.CommodityMasterName, &m.FoodFormFileName})
    if (name->empty()) {
      ui.msg("Can't procede without file " + *name, "", Buttons::OK, Icon::Information);
      return false;
    }
  if (m.CropGroupFileName.empty()) {
    ui.msg("Can't procede without file " + m.CropGroupFileName, "Residue File Conversion", Buttons::OK,
           Icon::Information);
    return false;
  }
  return true;
}

// Clearing comes first because the loaders write into tables of the right size. The second loader
// runs only if the first succeeded, so at most one fault is shown. After a failure the tables may
// be part-filled until the next call clears them.
bool LoadConverterTables(ConverterModel& m, plat::Ui& ui) {
  m.clearTables();
  TableFault fault;
  if (loadCommodityTable(m, referencePath(m, m.CommodityMasterName), fault) &&
      loadFoodFormTable(m, referencePath(m, m.FoodFormFileName), fault))
    return true;
  tableMessage(ui, fault);
  return false;
}

// Needed before foodFormText can give words for the codes. On failure the digit texts held so far
// stay in place.
bool ReadCropGroupFile(ConverterModel& m, plat::Ui& ui) {
  TableFault fault;
  if (readDigitTexts(referencePath(m, m.CropGroupFileName), m.FFDigitText, fault)) return true;
  tableMessage(ui, fault);
  return false;
}

}  // namespace recaster10
