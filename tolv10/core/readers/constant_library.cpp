#include "tolv10/core/readers/constant_library.h"

#include <algorithm>
#include <cmath>

#include "common/core/library/library.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace tolv10 {

namespace {

using plat::Buttons;
using plat::Icon;

struct LibraryKind {
  const char* extension;
  const char* keyword;
  const char* word;
  int kind, fileType;  // the library format's codes
};

constexpr LibraryKind kKinds[] = {{".SRS", "RESIDUESUBSET", "Residue", library::kResidue, library::kSubsetFile},
                                  {".SCN", "CONTACTSUBSET", "Contact", library::kContact, library::kSubsetFile},
                                  {".MRS", "RESIDUEMASTER", "Residue", library::kResidue, library::kMasterFile},
                                  {".MCN", "CONTACTMASTER", "Contact", library::kContact, library::kMasterFile}};

constexpr const char* kLoadingTitle = "Loading Constant Distributions";
constexpr const char* kNotLoaded = "  Constant library was not completely loaded. Can't continue.";

class ConstantLoader {
 public:
  ConstantLoader(LibraryTables& t, int k, plat::Ui& ui, int& status)
      : t_(t), k_(static_cast<std::size_t>(k)), ui_(ui), status_(status) {}

  void run(const std::string* text) {
    if (k_ < 1 || k_ >= t_.g_ConstantRefFile.size() || k_ >= t_.g_ConstantRefRecord.size() ||
        k_ >= t_.g_ConstantType.size())
      return;
    P_ = t_.g_ConstantRefFile[k_];
    const int r = t_.g_ConstantRefRecord[k_];
    std::string contents;
    disk_ = P_;
    if (text != nullptr) {
      contents = *text;
    } else {
      const auto found = plat::resolveExisting(P_);
      if (!found || !plat::readTextFile(*found, contents)) {
        refuse("Can't find file " + P_ + "; this is referenced as a constant library source file.", "Warning",
               Icon::None);
        return;
      }
      disk_ = *found;
    }
    const std::string file = plat::filePart(P_);
    for (const LibraryKind& kind : kKinds)
      if (plat::containsNoCase(file, kind.extension)) {
        kind_ = &kind;
        break;
      }
    if (kind_ == nullptr) {
      refuse("Incorrect file type. This file must be a master or subset contact or residue file.",
             "Reading File for Individual Constant", Icon::Information);
      return;
    }
    in_.openText(std::move(contents));
    bool keyword = false;
    std::string line;
    while (!in_.atEnd() && in_.readLine(line))
      if (plat::upper(plat::trim(line)) == kind_->keyword) {
        keyword = true;
        break;
      }
    if (!keyword) {
      refuse(P_ + " is not a valid " + kind_->word + " Library file.", "Warning", Icon::Information);
      return;
    }
    // The records up to the wanted one are read whole; after it only their numbers count (the
    // first item that is no record number ends the records, and only blanks may follow
    // it), so that a number given twice anywhere in the library is refused as by every
    // reader of the suite.
    library::RepeatedRecordNumbers repeats;
    docs_ = library::DocumentationCount(kind_->kind, kind_->fileType);
    bool loaded = false;
    while (!in_.atEof()) {
      const std::size_t at = in_.position();
      // A documentation line where the next record is due: the last record's count is short.
      if (const library::DocumentationBreak b = docs_.beforeRecord(in_.text(), at)) {
        broken(b);
        return;
      }
      int i = 0;
      if (loaded) {
        std::string item;
        if (!in_.readText(item) || !plat::isNumeric(item)) {
          if (const library::AfterRecords after = library::afterRecords(in_.text(), at, kind_->keyword)) {
            clearConstant();
            refuse(std::string(kind_->word) + " library file " + disk_ + " cannot be read at line " +
                       std::to_string(after.line) + ": " + after.what + "." + kNotLoaded,
                   kLoadingTitle, Icon::Information);
            return;
          }
          break;
        }
        const double v = plat::val(item);
        if (!(v >= 0.5 && v < kMaxLibraryIndex + 0.5)) break;
        repeats.note(static_cast<int>(plat::roundHalfEven(v)), at);
        if (!skip(static_cast<int>(plat::roundHalfEven(v)), at)) return;
        continue;
      }
      if (!number(i)) return;
      if (i <= 0) {
        refuse(lead() + " File " + P_ + " is invalid. Index numbers must be between 1 and 2000. " + kNotLoaded,
               kLoadingTitle, Icon::Information);
        return;
      }
      if (i > kMaxLibraryIndex) {
        refuse(lead() + " File " + P_ + " is invalid. Last valid Function index number was" + plat::strForm(i) +
                   kNotLoaded,
               kLoadingTitle, Icon::Information);
        return;
      }
      repeats.note(i, at);
      if (i == r) {
        if (!load(i)) return;
        loaded = true;
      }
      if (!skip(i, at)) return;
    }
    if (repeats.any()) {
      // Which of two records of one number a constant takes would be the file's accident.
      clearConstant();
      refuse(std::string(kind_->word) + " library file " + disk_ + " is invalid: " + repeats.reason(in_.text()) +
                 kNotLoaded,
             kLoadingTitle, Icon::Information);
      return;
    }
    if (loaded) return;
    // The wanted record is missing: the constant would stay at 0 and the run understate its
    // exposure, so the set-up stops here.
    refuse("While processing the constant library file, record #" + plat::strForm(r) + " in library file " + P_ +
               " could not be located. Please check this target file and the library file referring to this target "
               "file and record number and correct this problem.",
           "Processing Constant Library File", Icon::Exclamation);
  }

 private:
  std::string lead() const {
    return std::string("Constant Library attempting to load distribution from ") + kind_->word + " file " + P_;
  }

  // The constant back to "not loaded" (a refusal after its record was read).
  void clearConstant() {
    t_.g_ConstantType[k_] = 0;
    t_.g_ConstantParam[k_] = {};
    t_.g_ConstantFile[k_].clear();
  }

  void refuse(const std::string& text, const std::string& title, Icon icon) {
    ui_.msg(text, title, Buttons::OK, icon);
    status_ = 2;
  }

  // A record that breaks the layout (cut short, a text where a number is due, or a number
  // beyond what the item holds).
  bool unreadable() {
    std::string what;
    switch (in_.error()) {
      case plat::ItemReader::Error::PastEnd: what = "the file ends inside a record"; break;
      case plat::ItemReader::Error::OutOfRange: what = "a number beyond the range of whole numbers (" + in_.itemHere() + ")"; break;
      default: what = "a text stands where a number is due"; break;
    }
    refuse(std::string(kind_->word) + " library file " + P_ + " cannot be read at line " +
               std::to_string(in_.lineNumber()) + ": " + what + "." + kNotLoaded,
           kLoadingTitle, Icon::Information);
    return false;
  }
  // Parameter k of record i (library type `type`): a number that a sound library holds.
  bool parameter(float& v, int i, int type, int k) {
    const std::size_t at = in_.position();
    library::ValueFault f;
    if (in_.readSingle(v))
      f = library::parameterFault(type, k, v);
    else if (in_.error() == plat::ItemReader::Error::OutOfRange)
      f = {"the number " + in_.itemHere(), plat::singleRangeText()};
    else
      return unreadable();
    if (!f) return true;
    refuse(library::valueFaultText(disk_, library::lineOfPosition(in_.text(), at), i, library::parameterField(type, k),
                                   f) +
               " Correct the library and run the analysis again." + kNotLoaded,
           kLoadingTitle, Icon::Information);
    return false;
  }

  bool number(int& v) {
    if (in_.atEof()) {
      in_.readInt(v);  // sets the past-the-end error
      return unreadable();
    }
    return in_.readInt(v) || unreadable();
  }

  // The documentation line count of a record does not match its lines, or the file ends
  // inside them: false after the refusal.
  bool broken(const library::DocumentationBreak& b) {
    clearConstant();
    refuse(std::string(kind_->word) + " library file " + disk_ + (b.fileEnds ? " cannot be read: " : " is invalid: ") +
               b.text + "." + kNotLoaded,
           kLoadingTitle, Icon::Information);
    return false;
  }

  // Passes over the rest of record i's line (the record begins at position at), then as
  // many documentation lines as its last item says; false after a refusal.
  bool skip(int i, std::size_t at) {
    std::string rest;
    if (in_.atEnd() || !in_.readLine(rest)) return true;
    rest = plat::trim(rest);
    if (!rest.empty() && rest.back() == ',') rest.pop_back();
    const std::size_t comma = rest.find_last_of(',');
    const std::string last = plat::trim(comma == std::string::npos ? rest : rest.substr(comma + 1));
    const double n = plat::val(last);
    // A count beyond the lines of the file meets its end below.
    const int count = n > 0 ? static_cast<int>(std::min(std::ceil(n), 32768.0)) : 0;
    docs_.note(count, i, library::lineOfPosition(in_.text(), at));
    std::string doc;
    for (int d = 1; d <= count; ++d) {
      if (const library::DocumentationBreak b = docs_.beforeLine(in_.text(), in_.position(), d)) return broken(b);
      in_.readLine(doc);
    }
    return true;
  }

  // Stores record i (its number read); false after a refusal.
  bool load(int i) {
    int type = 0;
    if (!number(type)) return false;
    if (type == 0) type = -1;
    if (type < -1 || (type > 6 && type != 12)) {
      refuse(lead() + ". Distribution type for index number" + plat::strForm(i) + " is" + plat::strForm(type) +
                 ". It must be between 0 and 6 or 12 if it is to be used in a Constant Library." + kNotLoaded,
             kLoadingTitle, Icon::Information);
      return false;
    }
    std::array<float, 4> p{};
    int count = 0;
    switch (type) {
      case -1: case 12: count = 1; break;
      case 1: case 2: count = 2; break;
      case 3: case 4: case 5: count = 3; break;
      default: break;
    }
    for (int n = 1; n <= count; ++n)
      if (!parameter(p[static_cast<std::size_t>(n)], i, type < 0 ? 0 : type, n)) return false;
    std::string file;
    if (type == 6) {
      if (!in_.readText(file)) return unreadable();
      if (!plat::hasFolder(file)) file = plat::folderPart(P_) + file;
    }
    t_.g_ConstantType[k_] = type;
    t_.g_ConstantParam[k_] = p;
    t_.g_ConstantFile[k_] = file;
    return true;
  }

  LibraryTables& t_;
  std::size_t k_;
  plat::Ui& ui_;
  int& status_;
  std::string P_;
  std::string disk_;  // the library as the disk spells it (P_ is upper case)
  const LibraryKind* kind_ = nullptr;
  plat::ItemReader in_;
  library::DocumentationCount docs_{library::kContact, library::kSubsetFile};
};

}  // namespace

void LoadConstantLibrary(LibraryTables& tables, int k, plat::Ui& ui, int& status, const std::string* text) {
  ConstantLoader(tables, k, ui, status).run(text);
}

}  // namespace tolv10
