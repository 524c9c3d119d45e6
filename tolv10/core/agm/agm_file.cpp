/*
 * Scans the text of an AGM file into records and serves three callers: one fills the editor's
 * list, one loads the list and checks it against its AGX files, one prints a listing. The scanner
 * looks for the START keyword first, because the layout it names decides which items a record has,
 * and then reads records until the text ends or a fault is noted. It shows nothing itself; the
 * callers set limits and strictness through the options, and the two that fill a list turn a fault
 * into a message and a status.
 */
#include "tolv10/core/agm/agm_file.h"

#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace tolv10 {

namespace {

using plat::Buttons;
using plat::Icon;
using Fault = AgmScan::Fault;

// Needed for quoted items: a quoted START7 is skipped in the search for the keyword and not kept
// as documentation.
bool isKeywordText(const std::string& upper) {
  return upper == "START" || upper == "START6" || upper == "START67" || upper == "START7";
}

// Any other word beginning with START, such as START8, falls to the plain START layout, whose
// records hold a name and a code.
AgmLayout layoutOf(const std::string& keyword) {
  if (keyword == "START6") return AgmLayout::Start6;
  if (keyword == "START67") return AgmLayout::Start67;
  if (keyword == "START7") return AgmLayout::Start7;
  return AgmLayout::Start;
}

// True when the next item of the reader begins with a double quote.
bool nextItemQuoted(const plat::ItemReader& in) {
  const std::string& t = in.text();
  for (std::size_t i = in.position(); i < t.size(); ++i) {
    const char c = t[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == '"';
  }
  return false;
}

// Serves for one run: run() moves the result out of the object.
class Scanner {
 public:
  Scanner(const std::string& text, const AgmScanOptions& o) : o_(o) { in_.openText(text); }

  AgmScan run() {
    if (!(o_.keywordFromLines ? keywordFromLines() : keywordFromItems())) return std::move(scan_);
    while (!in_.atEof() && scan_.fault == Fault::None) record();
    return std::move(scan_);
  }

 private:
  bool fail(Fault f) {
    scan_.fault = f;
    scan_.faultLine = in_.lineNumber();
    return false;
  }

  bool keywordFromItems() {
    for (;;) {
      if (in_.atEof()) return fail(Fault::NoKeyword);
      // Has to be asked before readText moves the reader past the quote.
      const bool quoted = nextItemQuoted(in_);
      std::string item;
      if (!in_.readText(item)) return fail(Fault::NoKeyword);
      const std::string up = plat::upper(item);
      // A prefix is enough here, but quotes rule it out: START HERE in quotes is documentation,
      // without quotes it ends the search.
      if (!quoted && up.compare(0, 5, "START") == 0) {
        scan_.layout = layoutOf(up);
        return true;
      }
      if (plat::trim(up).empty() || isKeywordText(up)) continue;
      // Checked before the line is added, so with a limit of 10 the eleventh line is the fault. A
      // negative limit means none; skipped items do not count.
      if (o_.maxDocumentation >= 0 && static_cast<int>(scan_.documentation.size()) >= o_.maxDocumentation)
        return fail(Fault::TooManyDocumentationLines);
      scan_.documentation.push_back(plat::upperText(item));  // a typed text: every letter
    }
  }

  // The keyword line must not be the file's last line.
  bool keywordFromLines() {
    std::string line;
    // The empty start value makes the loop read at least one line. Documentation is passed over
    // and not collected in this mode.
    while (line.compare(0, 5, "START") != 0) {
      std::string raw;
      if (in_.atEnd() || !in_.readLine(raw)) return fail(Fault::NoKeyword);
      line = plat::upper(plat::trim(raw));
      if (in_.atEnd()) return fail(Fault::NoKeyword);
    }
    scan_.layout = layoutOf(line);
    return true;
  }

  // A number item; in the lenient mode a text counts as 0.  False at a fault.
  template <class T, class Read>
  bool number(T& v, Read read) {
    if ((in_.*read)(v)) return true;
    // The reason is taken before clearError wipes it. Running out of text is a fault in the
    // lenient mode too; record() deals with it there.
    const auto error = in_.error();
    if (error == plat::ItemReader::Error::PastEnd) return fail(Fault::EndsInRecord);
    if (!o_.lenient) return fail(Fault::NotANumber);
    in_.clearError();
    // The offending item is read again as text to get past it; otherwise the next number would
    // meet it again.
    std::string skipped;
    in_.readText(skipped);
    v = 0;
    return true;
  }
  bool single(float& v) { return number(v, &plat::ItemReader::readSingle); }
  bool whole(int& v) { return number(v, &plat::ItemReader::readInt); }
  bool text(std::string& s) {
    if (in_.readText(s)) {
      s = plat::trim(s);
      return true;
    }
    return fail(Fault::EndsInRecord);
  }

  void record() {
    std::string name;
    if (!in_.readText(name)) return;
    name = plat::trim(name);
    if (name.empty()) return;
    // Tested after a name is found, so blank space behind the last permitted record is no fault.
    if (o_.maxRecords >= 0 && static_cast<int>(scan_.records.size()) >= o_.maxRecords) {
      fail(Fault::TooManyRecords);
      return;
    }
    AgmRecord r;
    r.name = name;
    const bool ok = rest(r) && !decimalCommaAfter();
    // The lenient mode keeps a record cut off by the end of the text, with the values read so far;
    // the fault is then withdrawn, so the listing shows it as an ordinary record.
    if (ok || (o_.lenient && scan_.fault == Fault::EndsInRecord)) scan_.records.push_back(r);
    if (o_.lenient && scan_.fault == Fault::EndsInRecord) scan_.fault = Fault::None;
  }

  bool rest(AgmRecord& r) {
    // Notes which of the two code fields was filled, since the callers turn a number and a text
    // into a link code differently.
    auto code = [&](bool numeric) {
      r.codeIsNumber = numeric;
      return numeric ? whole(r.codeNumber) : text(r.codeText);
    };
    switch (scan_.layout) {
      // The one potency in the record holds for all three routes: a name, 2, 0.5 gives code 2 and
      // 0.5 three times. No percentage is read.
      case AgmLayout::Start6:
        if (!code(true) || !single(r.potency[0])) return false;
        r.potency[1] = r.potency[2] = r.potency[0];
        return true;
      case AgmLayout::Start67:
        if (!code(false) || !single(r.percent) || !single(r.potency[0])) return false;
        r.potency[1] = r.potency[2] = r.potency[0];
        return true;
      case AgmLayout::Start7:
        return code(false) && single(r.percent) && single(r.potency[0]) && single(r.potency[1]) &&
               single(r.potency[2]);
      // No percentage and no potencies follow in this layout, so they keep their initial values;
      // the caller's option says how the code is read.
      case AgmLayout::Start:
        return code(o_.numericCodeInStart);
    }
    return false;
  }

  // After a record of numbers (the layouts but START): a number more on the record's line is
  // one the record does not take; with a comma between two digits on the line, it is the
  // second half of a number written with a decimal comma.  Not in the lenient listing.
  bool decimalCommaAfter() {
    // Take the line "b.AGX","2",50,1,5,1,1, where 1,5 was meant as one potency. The record takes
    // 50 as percentage and 1, 5, 1 as potencies, which leaves a last 1 on the line. That number
    // and the comma between digits make the fault; unnoticed, the next record would take the 1 as
    // its file name.
    const std::string& t = in_.text();
    const std::size_t at = in_.position();
    // A position just behind a line end means that the record used up its line, and what follows
    // belongs to the next one.
    if (o_.lenient || scan_.layout == AgmLayout::Start || at == 0 || at > t.size() || t[at - 1] == '\n' ||
        t[at - 1] == '\r')
      return false;
    std::size_t next = at;
    while (next < t.size() && (t[next] == ' ' || t[next] == '\t')) ++next;
    const bool number = next < t.size() && ((t[next] >= '0' && t[next] <= '9') || t[next] == '.' ||
                                            t[next] == '-' || t[next] == '+');
    std::size_t begin = at;
    while (begin > 0 && t[begin - 1] != '\n' && t[begin - 1] != '\r') --begin;
    const std::size_t end = std::min(t.find_first_of("\r\n", at), t.size());
    if (!number || plat::decimalCommaIn(std::string_view(t).substr(begin, end - begin)).empty()) return false;
    scan_.fault = Fault::DecimalComma;
    scan_.faultLine = in_.lineNumber();
    return true;
  }

  AgmScanOptions o_;
  plat::ItemReader in_;
  AgmScan scan_;
};

// The text of a scan fault, naming the file.
std::string faultText(const AgmScan& s, const std::string& path) {
  const std::string where = "The AGM file " + path;
  switch (s.fault) {
    case Fault::NoKeyword: return where + " holds no START codeword.";
    case Fault::TooManyDocumentationLines:
      return where + " holds more than " + std::to_string(kMaxAgmDocumentation) + " documentation lines.";
    case Fault::TooManyRecords: return where + " lists more than " + std::to_string(kMaxAgmRows) + " AGX files.";
    case Fault::NotANumber:
      return where + " holds a text where a number is due (line " + std::to_string(s.faultLine) + ").";
    case Fault::EndsInRecord:
      return where + " ends inside a record (line " + std::to_string(s.faultLine) + ").";
    case Fault::DecimalComma:
      return where + " holds a number more on line " + std::to_string(s.faultLine) +
             " than its record takes: a number written with a decimal comma reads as two (numbers are written "
             "with a point).";
    case Fault::None: break;
  }
  return where + ".";
}

}  // namespace

AgmScan ScanAgmText(const std::string& text, const AgmScanOptions& options) { return Scanner(text, options).run(); }

// status is set to 1 on failure and otherwise left as it came, so it has to be 0 on entry. The
// number of rows comes back in rowCount; list.Count is not set here.
void readagmfl(const std::string& path, AgmList& list, std::vector<std::string>& documentation, int& rowCount,
               int& status, plat::Ui& ui) {
  const char* title = "AGM File Editor";
  if (path.empty()) {
    ui.msg("Can't find file " + path, title, Buttons::OK, Icon::Information);
    status = 1;
    return;
  }
  documentation.clear();
  list.Rows = {};
  std::string text;
  if (!plat::readTextFile(path, text)) {
    ui.msg("Can't find file " + path, title, Buttons::OK, Icon::Information);
    status = 1;
    return;
  }
  AgmScanOptions o;
  o.maxDocumentation = kMaxAgmDocumentation;
  o.maxRecords = kMaxAgmRows;
  const AgmScan s = ScanAgmText(text, o);
  if (s.fault != Fault::None) {
    ui.msg(faultText(s, path) + " Can't use this file.", title, Buttons::OK, Icon::Information);
    status = 1;
    rowCount = 0;
    return;
  }
  documentation = s.documentation;
  for (std::size_t i = 0; i < s.records.size(); ++i) {
    const AgmRecord& r = s.records[i];
    AgmRow& row = list.Rows[i + 1];
    row.ListedName = r.name;
    // A code number of 0 becomes a blank code here, where ReadAGMFile keeps it as the text 0.
    row.LinkCode = r.codeIsNumber ? (r.codeNumber != 0 ? std::to_string(r.codeNumber) : std::string()) : r.codeText;
    row.LinkPercent = r.percent;
    for (int route = 1; route <= 3; ++route) row.Potency[static_cast<std::size_t>(route)] = r.potency[route - 1];
  }
  rowCount = static_cast<int>(s.records.size());
}

std::string ResolveAgxName(const std::string& listedName, const std::string& folder) {
  if (listedName.size() < 2) return std::string();
  // The listed extension is replaced, so x.txt looks for x.AGX. folder is put in front as it is
  // and has to end with its separator.
  const std::string file = plat::baseName(listedName, plat::ExtensionPoint::First) + ".AGX";
  return plat::hasFolder(listedName) ? plat::folderPart(listedName) + file : folder + file;
}

// status 0 means that the list can be used, 1 that the AGM file cannot be read or holds a fault, 2
// that an AGX file is missing or the user cancelled the listing. list.Count is set once all
// records have passed, so it is not to be relied on after status 1.
void ReadAGMFile(const std::string& folder, const std::string& name, int showListing, int& status, AgmList& list,
                 plat::Ui& ui) {
  const char* readingTitle = "Reading AGM file";
  const std::string path = folder + name;
  for (AgmRow& r : list.Rows) {
    r.ListedName.clear();
    r.ResolvedName.clear();
    r.LinkCode.clear();
    r.LinkPercent = 0;
    r.Potency = {};
  }
  status = 0;
  std::string text;
  if (!plat::readTextFile(path, text)) {
    ui.msg("Can't open the AGM file " + path + ". Can't continue.", readingTitle, Buttons::OK, Icon::Information);
    status = 1;
    return;
  }
  AgmScanOptions o;
  o.keywordFromLines = true;
  o.numericCodeInStart = false;
  o.maxRecords = kMaxAgmRows;
  const AgmScan s = ScanAgmText(text, o);
  if (s.fault == Fault::NoKeyword) {
    ui.msg("Can't find START codeword in file " + name, "Warning", Buttons::OK, Icon::None);
    status = 1;
    return;
  }
  // Rows up to a fault are read and checked in file order: a bad link code before the
  // fault is reported first.
  std::vector<bool> found(s.records.size() + 1, false);
  for (std::size_t i = 0; i < s.records.size(); ++i) {
    const AgmRecord& rec = s.records[i];
    AgmRow& row = list.Rows[i + 1];
    row.ListedName = rec.name;
    row.LinkCode = rec.codeIsNumber ? std::to_string(rec.codeNumber) : rec.codeText;
    row.LinkPercent = rec.percent;
    for (int route = 1; route <= 3; ++route) row.Potency[static_cast<std::size_t>(route)] = rec.potency[route - 1];
    const std::string code = plat::trim(row.LinkCode);
    if (!code.empty()) {
      const std::string problem = "A problem has been encountered reading AGM file " + path;
      if (code.size() > 1) {
        ui.msg(problem +
                   ":  This can be easily remedied by loading this AGM file into the AGM file editor and resaving "
                   "it with the same file name. (A null space between commas is being misinterpretted.)",
               readingTitle, Buttons::OK, Icon::Information);
        status = 1;
        return;
      }
      const char c = code[0];
      // Passes 0 to 4 and the capitals A to Z; a lower-case letter stops the reading, which the
      // save avoids by writing capitals.
      if (plat::val(code) > 5 || !((c >= '0' && c <= '4') || (c >= 'A' && c <= 'Z'))) {
        ui.msg(problem + ": the link code for AGX file '" + rec.name +
                   "' is out of bounds. Must be 2-5 or a single alpha character (e.g., A, B, C) Can't continue",
               readingTitle, Buttons::OK, Icon::Information);
        status = 1;
        return;
      }
    }
    row.ResolvedName = ResolveAgxName(rec.name, folder);
    // Noted now but reported after the loop, so that link codes and scan faults come first and all
    // missing files share one message.
    found[i + 1] = !row.ResolvedName.empty() && plat::fileExists(row.ResolvedName);
  }
  if (s.fault != Fault::None) {
    ui.msg(faultText(s, path) + " Can't continue.", readingTitle, Buttons::OK, Icon::Information);
    status = 1;
    return;
  }
  const int n = static_cast<int>(s.records.size());
  list.Count = n;
  std::string missing;
  for (int r = 1; r <= n; ++r)
    if (!found[static_cast<std::size_t>(r)]) missing += "\r\n" + list.Rows[static_cast<std::size_t>(r)].ResolvedName;
  const std::string title = "AGM file: " + path;
  if (!missing.empty()) {
    ui.msg("Can't find the following AGX (individual treatment) files in " + folder + ":" + missing +
               "\r\nCan't use this AGM file.",
           title, Buttons::OK, Icon::None);
    status = 2;
    return;
  }
  if (showListing == 0) return;
  std::string listing = "Master file " + path + " created " + plat::fileDateText(path) +
                        " contains the following AGX files:";
  for (int r = 1; r <= n; ++r) listing += "\r\n" + list.Rows[static_cast<std::size_t>(r)].ResolvedName;
  if (ui.msg(listing, title, Buttons::OKCancel, Icon::None) == plat::Answer::Cancel) status = 2;
}

AgmListing WriteAgmListing(const std::string& agmPath, const std::string& listingPath) {
  std::string text;
  if (!plat::readTextFile(agmPath, text)) return AgmListing::AgmUnreadable;
  AgmScanOptions o;
  o.lenient = true;
  // The fault is not looked at: a text without a keyword still gives a listing, with a total of 0.
  const AgmScan s = ScanAgmText(text, o);
  plat::PrintWriter w;
  for (const std::string& d : s.documentation) w.line(d);
  w.line("AGM file = " + agmPath + " last saved " + plat::fileDateText(agmPath));
  w.line("                                                             Link  Link  Potency  Potency  Potency ");
  w.line("AGX AGX file name                                            Code  Perc. Factor   Factor   Factor  ");
  w.line("                                                                         (Inhal.) (Dermal) (Oral)  ");
  w.line(" #  -------------------------------------------------------- ----  ----   -------  -------  -------");
  int count = 0;
  for (const AgmRecord& r : s.records) {
    ++count;
    w.num(static_cast<short>(count)).tab(5).text(r.name);
    if (r.codeIsNumber)
      w.tab(63).num(r.codeNumber);
    else
      w.tab(64).text(r.codeText);
    // The other layouts have no percentage to show, and one of 0 is left blank.
    const bool percentage = s.layout == AgmLayout::Start67 || s.layout == AgmLayout::Start7;
    if (percentage && r.percent != 0) w.tab(67).num(r.percent);
    w.tab(75).num(r.potency[0]).tab(84).num(r.potency[1]).tab(93).num(r.potency[2]).endl();
  }
  w.endl();
  w.text(" Total number of AGX files in this AGM file =").num(static_cast<short>(count)).endl();
  return w.saveTo(listingPath) ? AgmListing::Written : AgmListing::ListingUnwritten;
}

}  // namespace tolv10
