/*
 * Reads and writes a residue text file item by item, and describes what is wrong with it by line,
 * item and detail. A caller opens a Walk and calls its readers in file order: opening, endpoints,
 * the list count and rows if there is a list, the trailer, then for each commodity its index, the
 * rest of its record and its food-form lines. Counts are remembered with their lines, so that a
 * later record that does not fit can be traced to the count that promised it. Once a fault stands,
 * the item readers return false at once, which stops a chain of reads. Writer puts out the same
 * records, each by a call of its own.
 */
#include "common/core/r10.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/text.h"

namespace r10 {

bool tagHasList(std::string_view tag) { return tag.find("MC") != std::string_view::npos; }

// Each mark takes everything after it along, so the tag is cut at whichever comes first: "AMCNH2"
// loses "NH2", then "MC", and leaves "A".
std::string versionOfTag(std::string_view tag) {
  std::string v(tag);
  if (auto p = v.find("NH2"); p != std::string::npos) v.erase(p);
  if (auto p = v.find("MC"); p != std::string::npos) v.erase(p);
  return v;
}

std::string stampNow() { return plat::dateText() + "/" + plat::timeText(); }

// Gives how many single values stand between a list row's type and its comment flag. Reader,
// writer and messages all go by it, so a change here changes the file layout on both sides. Type 6
// gives 0 because its file name is handled apart.
int paramCount(int type) {
  if (type == 1) return 2;
  if (type >= 2 && type <= 5) return 3;
  if (type == -1 || type == 7) return 1;
  return 0;
}

RdfNameFault rdfFileNameFault(std::string_view name) {
  // The quote is looked for first, so a name with both faults is refused for its quote. The writer
  // puts the name between double quotes on one line.
  if (name.find('"') != std::string_view::npos) return RdfNameFault::DoubleQuote;
  if (name.find_first_of("\r\n") != std::string_view::npos) return RdfNameFault::LineEnd;
  return RdfNameFault::None;
}

void quotesToApostrophes(std::string& s) { std::replace(s.begin(), s.end(), '"', '\''); }

std::string FaultInfo::describe() const {
  std::string what;
  switch (kind) {
    case Fault::None: return "";
    // Returns without a line or an item, since no line was reached.
    case Fault::CannotOpen: return "the file cannot be read";
    case Fault::PastEnd: what = detail.empty() ? "the file ends early" : "the file ends early, " + detail; break;
    case Fault::NotANumber: what = "not a number"; break;
    case Fault::OutOfRange: what = detail.empty() ? "value out of range" : detail; break;
    case Fault::RdfFileName:
    case Fault::FoodFormCount:
    case Fault::Layout:
    case Fault::Count: what = detail; break;
  }
  return "line " + std::to_string(line) + ": " + item + ": " + what;
}

// ---------------------------------------------------------------- walk

void Walk::restart() {
  // Both ways of opening pass through here, so that a Walk can be used again: a list count or a
  // food-form promise left from an earlier text would be blamed for faults in the new one. The
  // settings runRules_ and strayQuotesPass_ are left as they are.
  fault_ = {};
  linePos_ = 0, lineAtPos_ = 1;
  listCountLine_ = listCount_ = rowsDue_ = 0;
  pointerLine_ = indexLine_ = 0;
  promise_ = {};
}

bool Walk::open(const std::string& path) {
  restart();
  if (!in_.open(path)) {
    fault_.kind = Fault::CannotOpen;
    return false;
  }
  return true;
}

void Walk::openText(std::string text) {
  restart();
  in_.openText(std::move(text));
}

bool Walk::fail(Fault f, const char* item, std::string detail) {
  // The first fault stays; failures that follow from it change nothing. At the end of the file
  // there is no item to locate, so the reader's own line is used; other faults take the line on
  // which the item stands. The result is false in either case, so that callers can return the call
  // itself.
  if (fault_.kind == Fault::None) {
    fault_.kind = f;
    fault_.line = f == Fault::PastEnd ? in_.lineNumber() : lastItemLine();
    fault_.item = item;
    fault_.detail = std::move(detail);
    nameDecimalComma();
  }
  return false;
}

void Walk::nameDecimalComma() {
  // Works from fault_.line, so it has to be called after the line is set, and again whenever a
  // fault is replaced.
  fault_.decimalComma.clear();
  if (fault_.kind == Fault::None || fault_.kind == Fault::CannotOpen || fault_.line < 1) return;
  // The text of the fault's line (lines end at CR LF, a lone CR or a lone LF).
  const std::string& t = in_.text();
  std::size_t b = 0;
  for (int line = 1; line < fault_.line && b < t.size(); ++b)
    if (t[b] == '\n' || (t[b] == '\r' && (b + 1 >= t.size() || t[b + 1] != '\n'))) ++line;
  const std::size_t e = t.find_first_of("\r\n", b);
  fault_.decimalComma =
      plat::decimalCommaText(fault_.line, std::string_view(t).substr(b, e == std::string::npos ? e : e - b));
}

// Cuts the item out of the file's text again for a message: from lastStart_, past blanks and line
// ends, up to the next blank, comma or line end. It holds only until the next item is read, which
// moves lastStart_.
std::string Walk::itemText() const {
  const std::string& t = in_.text();
  std::size_t b = std::min(lastStart_, t.size());
  while (b < t.size() && (t[b] == ' ' || t[b] == '\t' || t[b] == '\r' || t[b] == '\n')) ++b;
  std::size_t e = b;
  while (e < t.size() && t[e] != ' ' && t[e] != '\t' && t[e] != ',' && t[e] != '\r' && t[e] != '\n') ++e;
  return t.substr(b, e - b);
}

// A reader error on the item due: the end of the file, a text that is no number, or a number
// beyond what the item can hold (wholeNumber: a 16-bit item), which the detail names.
bool Walk::failRead(const char* item, bool wholeNumber) {
  switch (in_.error()) {
    case plat::ItemReader::Error::NotANumber: return fail(Fault::NotANumber, item);
    case plat::ItemReader::Error::OutOfRange:
      return fail(Fault::OutOfRange, item, wholeNumber ? outsideWholeNumbers() : outsideSingles());
    default: return fail(Fault::PastEnd, item);
  }
}

std::string Walk::outsideWholeNumbers() const { return itemText() + " is not a whole number from -32768 to 32767"; }

std::string Walk::outsideSingles() const {
  return itemText() + " lies outside the range of values the file can hold (" + plat::singleRangeBounds() + ")";
}

bool Walk::refuse(Fault f, std::string item, std::string detail) {
  // Serves items that were read but whose value or place is not accepted. As in fail, an earlier
  // fault stays; the line is that of the last item, even when the check looks at what comes after
  // it.
  if (fault_.kind == Fault::None) {
    fault_.kind = f;
    fault_.line = lastItemLine();
    fault_.item = std::move(item);
    fault_.detail = std::move(detail);
    nameDecimalComma();
  }
  return false;
}

bool Walk::endsItsLine(const std::string& item, const std::string& holds) {
  // Without the run rules the line is not looked at, and the answer only tells whether a fault
  // already stands.
  if (!runRules_ || failed()) return !failed();
  // The item took the blanks after it and one comma or line end: only blanks may follow on
  // its line.
  const std::string& t = in_.text();
  std::size_t p = in_.position();
  // The line end went with the item, so the position is already on the next line and what stands
  // there does not count against this one.
  if (p > 0 && p <= t.size() && (t[p - 1] == '\n' || t[p - 1] == '\r')) return true;
  while (p < t.size() && (t[p] == ' ' || t[p] == '\t')) ++p;
  if (p >= t.size() || t[p] == '\r' || t[p] == '\n') return true;
  return refuse(Fault::Layout, item, "the line holds more items than " + holds);
}

// lastStart_ is where the read began, which may be in front of blanks or empty lines; these are
// skipped so that the line named is the one the item stands on.
int Walk::lastItemLine() const {
  const std::string& t = in_.text();
  std::size_t p = std::min(lastStart_, t.size());
  while (p < t.size() && (t[p] == ' ' || t[p] == '\t' || t[p] == '\r' || t[p] == '\n')) ++p;
  return lineAt(p);
}

int Walk::lineAt(std::size_t p) const {
  const std::string& t = in_.text();
  p = std::min(p, t.size());
  if (p < linePos_) linePos_ = 0, lineAtPos_ = 1;
  for (std::size_t i = linePos_; i < p; ++i)
    if (t[i] == '\n' || (t[i] == '\r' && (i + 1 >= t.size() || t[i + 1] != '\n'))) ++lineAtPos_;
  linePos_ = p;
  return lineAtPos_;
}

bool Walk::text(std::string& s, const char* item) {
  if (failed()) return false;
  // Noted before the read moves on, because the line and the text that a fault names are worked
  // out from it.
  lastStart_ = in_.position();
  if (in_.atEof()) return fail(Fault::PastEnd, item);
  if (!in_.readText(s)) return failRead(item, false);
  return true;
}

bool Walk::single(float& v, const char* item) {
  if (failed()) return false;
  lastStart_ = in_.position();
  if (in_.atEof()) return fail(Fault::PastEnd, item);
  if (!in_.readSingle(v)) return failRead(item, false);
  return true;
}

bool Walk::integer(int& v, const char* item) {
  if (failed()) return false;
  lastStart_ = in_.position();
  if (in_.atEof()) return fail(Fault::PastEnd, item);
  long long x = 0;
  double d = 0;
  // Read as a number and round half to even, as the input statement does.
  if (!in_.readDouble(d)) return failRead(item, true);
  // The bounds are what still rounds into 16 bits: -32768.5 goes to the even -32768, while 32767.5
  // would go to 32768. The negated form also refuses a NaN, for which both comparisons are false.
  if (!(d >= INT16_MIN - 0.5 && d < INT16_MAX + 0.5)) return fail(Fault::OutOfRange, item, outsideWholeNumbers());
  x = plat::roundHalfEven(d);
  if (x < INT16_MIN || x > INT16_MAX) return fail(Fault::OutOfRange, item, outsideWholeNumbers());
  v = static_cast<int>(x);
  return true;
}

bool Walk::readOpening(Header& h) {
  if (!text(h.chemicalName, "chemical name")) return false;
  // The name in quotes on line 1: a quote that no other closes on its line ran over the line
  // end into the numbers after it.
  const std::string& t = in_.text();
  std::size_t at = std::min(lastStart_, t.size());
  while (at < t.size() && (t[at] == ' ' || t[at] == '\t' || t[at] == '\r' || t[at] == '\n')) ++at;
  if (at < t.size() && t[at] == '"') {
    const std::size_t end = std::min(t.find_first_of("\r\n", at), t.size());
    // A quote on a later line counts as missing, and so does none at all, as npos is greater than
    // any position. The check does not depend on the run rules.
    if (t.find('"', at + 1) >= end) {
      lastStart_ = at;
      return refuse(Fault::Layout, "chemical name",
                    "its opening double quote has no closing quote on its line (" + t.substr(at, end - at) + ")");
    }
  }
  return single(h.rfdChronic, "chronic RfD") &&
         endsItsLine("chronic RfD", "the chronic RfD alone") && text(h.tag, "format tag");
}

// Takes up right after the format tag, the last item of readOpening, which shares its line with
// the acute RfD; the two calls must follow each other.
bool Walk::readEndpoints(Header& h) {
  std::string s;
  if (!single(h.rfdAcute, "acute RfD") || !endsItsLine("acute RfD", "the format tag and the acute RfD") ||
      !text(s, "NOEL line"))
    return false;
  // Two layouts are accepted: the word NOEL with three values and then the save stamp, or the save
  // stamp at once. In the second case the text just read is the stamp, and the three values in h
  // stay as they were.
  if (s == "NOEL") {
    h.noelLine = true;
    return single(h.noelChronic, "chronic NOEL") && single(h.noelAcute, "acute NOEL") && single(h.qStar, "Q*") &&
           endsItsLine("Q*", "NOEL and its three values (the chronic NOEL, the acute NOEL and Q*)") &&
           text(h.saveStamp, "save stamp");
  }
  h.noelLine = false;
  h.saveStamp = s;
  return true;
}

bool Walk::readListCount(int& count) {
  if (!integer(count, "list count") || !endsItsLine("list count", "the list count alone")) return false;
  // From here on a listCountLine_ above 0 is the sign that a list was announced; readListRow,
  // checkListRowLine and readTrailer blame the count only then. The line is taken while the count
  // is still the last item read.
  listCountLine_ = lastItemLine();
  listCount_ = count;
  rowsDue_ = 0;
  return true;
}

namespace {

// What a list row of a type holds on its line.
std::string rowItems(int type) {
  if (type == 6) return "its number, its type, the RDF file name and its comment flag";
  const int n = paramCount(type);
  if (n == 0) return "its number, its type and its comment flag; no parameters";
  return "its number, its type, " + std::to_string(n) + (n == 1 ? " parameter" : " parameters") +
         " and its comment flag";
}

// What a record line holds, for a run's rule that its items end the line.
std::string recordItems(const std::string& record, int pairs) {
  // The wording hangs on this exact string: any other record name gets the food-form wording.
  const bool commodity = record == "a commodity record";
  std::string t = record + " (its " + (commodity ? "index, code, crop-group code" : "code, text") + ", residue, ";
  if (pairs > 0) t += std::to_string(pairs) + (pairs == 1 ? " pointer pair, " : " pointer pairs, ");
  return t + "two adjustment factors, " + (commodity ? "food-form line count, name and comment)" : "and comment)");
}

}  // namespace

// Checks a list row handed over as a whole line, without moving the walk's own position. A null
// row means that the text ended too soon, and a line beginning with 999 or -1 means that the list
// ended before its count; other lines pass, even one without a number. It advances rowsDue_ just
// as readListRow does, so a row should go through one of the two, not both.
bool Walk::checkListRowLine(const std::string* row, std::size_t at) {
  if (failed()) return false;
  const int line = lineAt(at);
  const std::string due = "list row " + std::to_string(++rowsDue_);
  if (listCountLine_ == 0) return true;
  if (row == nullptr) return listEnds("list row number", line, due);
  plat::ItemReader first;
  first.openText(*row);
  double number = 0;
  if (!first.readDouble(number) || (number != kMarker && number != -1)) return true;
  return listCountBroken("list row number", line, number == kMarker ? "the marker 999" : "the file comment (-1)", due);
}

// A run's rule: the row's items stand on its one line and end it (the comment, when the flag
// announces one, is the whole next line).
bool Walk::rowEndsItsLine(const ListRow& row) {
  const std::string item = "list row " + std::to_string(row.index) + " of type " + std::to_string(row.type);
  const std::string& t = in_.text();
  // The comment flag is the last item read here: when it stands on another line than the row
  // number, the row ran over its line end. The fault is filled in directly because refuse would
  // name the flag's line instead of the row's.
  if (lastItemLine() != row.line) {
    fault_.kind = Fault::Layout;
    fault_.line = row.line;
    fault_.item = item;
    fault_.detail = "the line ends before the row does (" + rowItems(row.type) + ")";
    nameDecimalComma();
    return false;
  }
  // The flag took the blanks after it and one comma or line end: only blanks may follow on
  // its line.
  std::size_t p = in_.position();
  const bool tookLineEnd = p > 0 && p <= t.size() && (t[p - 1] == '\n' || t[p - 1] == '\r');
  if (!tookLineEnd) {
    while (p < t.size() && (t[p] == ' ' || t[p] == '\t')) ++p;
    if (p < t.size() && t[p] != '\r' && t[p] != '\n') {
      fault_.kind = Fault::Layout;
      fault_.line = row.line;
      fault_.item = item;
      fault_.detail = "the line holds more items than a row of this type does (" + rowItems(row.type) + ")";
      nameDecimalComma();
      return false;
    }
  }
  return true;
}

bool Walk::listCountBroken(const std::string& item, int line, const std::string& found, const std::string& due) {
  fault_ = {};
  fault_.kind = Fault::Count;
  fault_.line = line;
  fault_.item = item;
  fault_.detail = found + " stands where " + due + " is due: the list count " + std::to_string(listCount_) +
                  " (line " + std::to_string(listCountLine_) + ") does not match the rows of the list";
  nameDecimalComma();
  return false;
}

bool Walk::readListRow(ListRow& row) {
  row = ListRow{};
  const std::string due = "list row " + std::to_string(++rowsDue_);
  if (!integer(row.index, "list row number")) {
    // The file ends where the count promises a row: it was cut, the count is not to blame.
    if (fault_.kind == Fault::PastEnd && listCountLine_ > 0) return listEnds("list row number", fault_.line, due);
    return false;
  }
  row.line = lastItemLine();
  // No row has these numbers: the list ended before its count did.
  if (listCountLine_ > 0 && (row.index == kMarker || row.index == -1))
    return listCountBroken("list row number", row.line,
                           row.index == kMarker ? "the marker 999" : "the file comment (-1)", due);
  if (!integer(row.type, "list row type")) return false;
  if (row.type == 6) {
    if (!text(row.rdfFile, "RDF file name")) return false;
    switch (rdfFileNameFault(row.rdfFile)) {
      case RdfNameFault::None: break;
      case RdfNameFault::DoubleQuote:
        return refuse(Fault::RdfFileName, "RDF file name of list row " + std::to_string(row.index),
                      "it holds a double quote");
      case RdfNameFault::LineEnd:
        return refuse(Fault::RdfFileName, "RDF file name of list row " + std::to_string(row.index),
                      "it holds a line end");
    }
  } else {
    // A type that paramCount does not know has no parameters, so its next item is taken as the
    // comment flag.
    for (int k = 0; k < paramCount(row.type); ++k)
      if (!single(row.param[k], "list row parameter")) return false;
  }
  int flag = 0;
  if (!integer(flag, "list comment flag")) return false;
  // Has to come before the comment is read: the check relies on lastStart_ and the reader's
  // position still belonging to the flag.
  if (runRules_ && !rowEndsItsLine(row)) return false;
  // Any number but 0 announces a comment; the writer puts 1.
  row.hasComment = flag != 0;
  if (row.hasComment) {
    // The flag took its line end with it: the whole next line is the comment.
    if (in_.atEnd()) return fail(Fault::PastEnd, "list comment");
    if (!in_.readLine(row.comment)) return fail(Fault::PastEnd, "list comment");
  }
  return true;
}

namespace {
bool holdsOneListRow(std::string line);
}  // namespace

bool Walk::readTrailer(Trailer& t) {
  t = Trailer{};
  int m = 0;
  if (!integer(m, "marker")) return false;
  // A -1 here announces the file comment, and the marker proper is the item after it, so m is read
  // a second time.
  if (m == -1) {
    t.hasFileComment = true;
    if (!text(t.fileComment, "file comment") || !endsItsLine("file comment", "-1 and the file comment") ||
        !integer(m, "marker"))
      return false;
  }
  t.marker = m;
  // After a list the marker ends its rows: a list row there is one the count left out;
  // anything else is a damaged marker line, which the count is not to blame for.
  if (m != kMarker && listCountLine_ > 0) {
    // No item has been read since the marker, so lastStart_ still points at it and the line can be
    // tried as a list row from its beginning.
    if (holdsOneListRow(lineFrom(lastStart_)))
      return listCountBroken("marker", lastItemLine(), std::to_string(m), "the marker 999");
    return refuse(Fault::Count, "marker",
                  std::to_string(m) + " stands where the marker 999 is due after the rows of the list");
  }
  // Without a list and without the run rules another number passes, and t.marker keeps it for the
  // caller to judge.
  if (runRules_ && m != kMarker)
    return refuse(Fault::Layout, "marker", std::to_string(m) + " stands where the marker 999 is due");
  if (!integer(t.pointerColumns, "pointer columns") ||
      !endsItsLine("pointer columns", "the marker 999 and the pointer columns"))
    return false;
  pointerLine_ = lastItemLine();
  return true;
}

// A run's rule: a text of a record holds no double quote (the writer puts each between
// quotes, so a double quote inside one is an unquoted text that ran over a quoted one).
bool Walk::quoteFree(const std::string& s, const char* item, int pairs) {
  if (!runRules_ || s.find('"') == std::string::npos) return true;
  // With strayQuotesPass_ set a single double quote is let through; two or more in one text are
  // still refused.
  if (strayQuotesPass_ && std::count(s.begin(), s.end(), '"') == 1) return true;
  std::string detail = "the text holds a double quote, which no text of a residue file holds: the line holds other "
                       "items than the record due there";
  // A wrong number of pointer pairs shifts the items that come after them, so the message also
  // names the line that gave the number, provided a list with a count other than 0 was read.
  if (pointerLine_ > 0 && listCountLine_ > 0 && listCount_ != 0)
    detail += " (with " + std::to_string(pairs) + (pairs == 1 ? " pointer pair" : " pointer pairs") +
              " a record, as the pointer columns of line " + std::to_string(pointerLine_) + " give it)";
  return refuse(Fault::Layout, item, detail);
}

namespace {

// True when the line's items make up exactly one food-form line, or one commodity record,
// of a file whose records carry `pairs` pointer pairs.
bool holdsOneFoodFormLine(std::string line, int pairs) {
  // A Walk of its own leaves the caller's position and fault alone. Its promise_ is empty after
  // openText, so the nested readFoodForm skips the count check that calls this function, and the
  // two cannot call each other without end. The same holds for the commodity test below.
  Walk w;
  w.openText(std::move(line));
  FoodFormLine f;
  return w.readFoodForm(f, pairs) && w.atEnd();
}

// True when the line holds one list row (its comment, when its flag announces one, would be
// the next line).
bool holdsOneListRow(std::string line) {
  Walk w;
  w.openText(std::move(line));
  ListRow row;
  // The line stands alone, so a row that announces a comment fails exactly at that comment, and
  // this failure counts as a match. The item name compared here must stay the one readListRow
  // gives.
  return w.readListRow(row) ? w.atEnd() : w.fault().kind == Fault::PastEnd && w.fault().item == "list comment";
}

bool holdsOneCommodityRecord(std::string line, int pairs) {
  Walk w;
  w.openText(std::move(line));
  CommodityLine c;
  // The -1 leaves out the check of the food-form line count against the commodity's number of food
  // forms, which is not known here.
  return w.readCommodityIndex(c.index) && w.readCommodityRest(c, pairs, -1) && w.atEnd();
}

}  // namespace

std::string Walk::lineFrom(std::size_t pos) const {
  const std::string& t = in_.text();
  std::size_t b = std::min(pos, t.size());
  while (b < t.size() && (t[b] == ' ' || t[b] == '\t' || t[b] == '\r' || t[b] == '\n')) ++b;
  const std::size_t e = t.find_first_of("\r\n", b);
  return t.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

bool Walk::foodFormCountBroken(const std::string& item, int line, const std::string& found, const std::string& due) {
  // Replaces the fault that led here. The message is built from promise_, so this may be called
  // only while the last commodity record's promise stands.
  fault_ = {};
  fault_.kind = Fault::Count;
  fault_.line = line;
  fault_.item = item;
  fault_.detail = found + " stands where " + due + " is due: the food-form line count " +
                  std::to_string(promise_.count) + " of commodity " + promise_.code + " (line " +
                  std::to_string(promise_.line) + ") does not match the food-form lines that follow it";
  nameDecimalComma();
  return false;
}

bool Walk::foodFormLineCut(const std::string& due) {
  // Changes the detail alone: the fault of the ended file, with its line and item, must already
  // stand.
  fault_.detail = "where " + due + " of commodity " + promise_.code + " (line " + std::to_string(promise_.line) +
                  ") is due";
  return false;
}

bool Walk::listEnds(const std::string& item, int line, const std::string& due) {
  fault_ = {};
  fault_.kind = Fault::PastEnd;
  fault_.line = line;
  fault_.item = item;
  fault_.detail = "where " + due + " is due";
  nameDecimalComma();
  return false;
}

bool Walk::readCommodityIndex(int& index) {
  // promise_.line is above 0 only after a commodity record was read to its end, so the first
  // record has no count before it to test.
  const bool afterRecord = promise_.line > 0;
  if (!integer(index, "commodity index")) return false;
  indexLine_ = lastItemLine();
  // After a commodity record and its food-form lines: one more food-form line means its
  // count is short.
  if (afterRecord) {
    const std::string line = lineFrom(lastStart_);
    // Both tests are needed: a line that could be read either way says nothing about the count,
    // and the walk goes on with it as a commodity record.
    if (holdsOneFoodFormLine(line, promise_.pairs) && !holdsOneCommodityRecord(line, promise_.pairs))
      return foodFormCountBroken("commodity index", indexLine_, "a food-form line", "the next commodity record");
  }
  return true;
}

bool Walk::pairsOf(std::array<PointerPair, kMaxPointerPairs>& out, int pairs) {
  // All slots are cleared first, so a record with fewer pairs keeps no values from an earlier one.
  // `pairs` should not exceed kMaxPointerPairs: pairs beyond it are left unread and would be taken
  // for the adjustment factors.
  out = {};
  for (int k = 0; k < pairs && k < kMaxPointerPairs; ++k)
    if (!integer(out[k].pointer, "RDL pointer") || !single(out[k].ratio, "RDL ratio")) return false;
  return true;
}

bool Walk::readCommodityRest(CommodityLine& c, int pairs, int commodityFoodForms) {
  // Relies on readCommodityIndex having just been called, as that is where the record's line is
  // noted.
  c.line = indexLine_;
  // The old promise goes before anything is read and the new one is made only after the last item,
  // so a record that fails midway leaves no count to be blamed.
  promise_ = {};
  if (!text(c.code, "commodity code") || !quoteFree(c.code, "commodity code", pairs) ||
      !text(c.cropGroupCode, "crop-group code") || !quoteFree(c.cropGroupCode, "crop-group code", pairs) ||
      !single(c.residue, "commodity residue") || !pairsOf(c.pairs, pairs) ||
      !single(c.adjFactor1, "adjustment factor 1") || !single(c.adjFactor2, "adjustment factor 2") ||
      !integer(c.foodFormLines, "food-form line count"))
    return false;
  const int n = c.foodFormLines;
  if (n < 0)
    return refuse(Fault::FoodFormCount, "food-form line count of commodity " + c.code,
                  std::to_string(n) + " is negative");
  // A negative commodityFoodForms means that the number is not known and nothing is compared.
  // Otherwise the record has food-form lines for all of them or for none: with 4 food forms, 0 and
  // 4 pass and 3 is refused.
  if (commodityFoodForms >= 0 && n != 0 && n != commodityFoodForms)
    return refuse(Fault::FoodFormCount, "food-form line count of commodity " + c.code,
                  std::to_string(n) + " is neither 0 nor the commodity's number of food forms (" +
                      std::to_string(commodityFoodForms) + ")");
  if (!text(c.name, "commodity name") || !quoteFree(c.name, "commodity name", pairs) ||
      !text(c.comment, "commodity comment") || !quoteFree(c.comment, "commodity comment", pairs) ||
      !endsItsLine("commodity comment", recordItems("a commodity record", pairs)))
    return false;
  // The 0 restarts the numbering of food-form lines, which readFoodForm raises with each call.
  promise_ = {n, c.line, pairs, 0, plat::trim(c.code)};
  return true;
}

bool Walk::readFoodForm(FoodFormLine& f, int pairs) {
  // Kept apart from lastStart_, which moves on with each item: the line may have to be tried again
  // from its beginning.
  const std::size_t start = in_.position();
  const std::string due = "food-form line " + std::to_string(++promise_.asked);
  // Lines asked for beyond the count were not promised, so their faults stay as the items gave
  // them.
  const bool promised = promise_.count > 0 && promise_.asked <= promise_.count;
  if (!integer(f.code, "food-form code")) {
    if (promised && fault_.kind == Fault::PastEnd) return foodFormLineCut(due);
    return false;
  }
  f.line = lastItemLine();
  const bool read = text(f.text, "food-form text") && quoteFree(f.text, "food-form text", pairs) &&
                    single(f.residue, "food-form residue") && pairsOf(f.pairs, pairs) &&
                    single(f.adjFactor1, "adjustment factor 1") && single(f.adjFactor2, "adjustment factor 2") &&
                    text(f.comment, "food-form comment") && quoteFree(f.comment, "food-form comment", pairs) &&
                    endsItsLine("food-form comment", recordItems("a food-form line", pairs));
  // The file ends inside the line: it was cut, the count is not to blame.
  if (!read && promised && fault_.kind == Fault::PastEnd) return foodFormLineCut(due);
  // A line that is no food-form line but the next commodity record: the count promised more.
  if (!read && promised) {
    // With a count of 3 and only two food-form lines, the third call meets the next commodity
    // record and fails on one of its items. Tried again from its start, the line fits a commodity
    // record and no food-form line, so the fault is turned into one of the count.
    const std::string line = lineFrom(start);
    if (holdsOneCommodityRecord(line, pairs) && !holdsOneFoodFormLine(line, pairs))
      return foodFormCountBroken("food-form code", f.line, "a commodity record", due);
  }
  return read;
}

// ---------------------------------------------------------------- writer

void Writer::opening(const Header& h) {
  out_.quoted(h.chemicalName).endl();
  out_.num(h.rfdChronic).endl();
  out_.text(h.tag).text(",").num(h.rfdAcute).endl();
  // Written whatever h.noelLine says: a header read from a file without this line gains one when
  // it is written.
  out_.text("NOEL,").zone().num(h.noelChronic).num(h.noelAcute).num(h.qStar).endl();
  out_.line(h.saveStamp);
}

void Writer::listCount(int count) { out_.num(count).endl(); }

void Writer::listRow(const ListRow& row) {
  out_.num(row.index).num(row.type);
  if (row.type == 6) {
    out_.quoted(row.rdfFile).text(",");
  } else {
    for (int k = 0; k < paramCount(row.type); ++k) out_.num(row.param[k]);
  }
  // The flag ends the row's line and the comment follows unquoted as a whole line, which is how
  // readListRow takes it back.
  out_.num(row.hasComment ? 1 : 0).endl();
  if (row.hasComment) out_.line(row.comment);
}

void Writer::fileComment(std::string_view comment, int blanksAfterMarker) {
  out_.text("-1").spc(blanksAfterMarker).quoted(comment).endl();
}

void Writer::pointerLine(int pointerColumns) { out_.num(kMarker).num(pointerColumns).endl(); }

// The record itself does not tell how many pairs it carries, so `pairs` must agree with what the
// reader will be given for this file, or the items after them are read out of place.
void Writer::commodity(const CommodityLine& c, int pairs) {
  out_.num(c.index).quoted(c.code).text(",").quoted(c.cropGroupCode).text(",").num(c.residue);
  for (int k = 0; k < pairs && k < kMaxPointerPairs; ++k) out_.num(c.pairs[k].pointer).num(c.pairs[k].ratio);
  out_.num(c.adjFactor1).num(c.adjFactor2).num(c.foodFormLines);
  out_.quoted(c.name).text(", ").quoted(c.comment).endl();
}

void Writer::foodForm(const FoodFormLine& f, int pairs) {
  out_.tab(5).num(f.code).quoted(f.text).text(",").num(f.residue);
  for (int k = 0; k < pairs && k < kMaxPointerPairs; ++k) {
    // With a residue of 0 the pairs are written as zeros, whatever f.pairs holds; their number
    // stays the same so that the items after them keep their places.
    if (f.residue != 0)
      out_.num(f.pairs[k].pointer).num(f.pairs[k].ratio);
    else
      out_.num(0).zone().num(0);
  }
  out_.num(f.adjFactor1).num(f.adjFactor2).quoted(f.comment).endl();
}

}  // namespace r10
