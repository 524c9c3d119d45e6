// The AGX walk's judgement of a line of numbers divided by commas alone that holds more items
// than the layout gives it: a decimal comma (the fault), or lines run together that read
// right.  The walk reads on as lines run together and judges the line by what the reading of
// the file after it shows (walk.h: decimalCommaAt, lineBegins, commaLineBreaks).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/core/agx/walk.h"
#include "common/core/agx/walk_text.h"
#include "platform/core/numforms.h"
#include "platform/core/text.h"

namespace agx {

using namespace walktext;

namespace {

// True when a blank or a tab stands inside the line (blanks at its ends aside), looked for
// without a copy of the line: a judging walk asks it of a long line in each of its readings.
bool blankInside(std::string_view line) {
  const std::size_t b = line.find_first_not_of(' ');
  if (b == std::string_view::npos) return false;
  const std::string_view inner = line.substr(b, line.find_last_not_of(' ') + 1 - b);
  return inner.find(' ') != std::string_view::npos || inner.find('\t') != std::string_view::npos;
}

// True when the item is a whole number as written: digits, a sign before them.
bool wholeAsWritten(const std::string& item) {
  const std::size_t from = !item.empty() && (item[0] == '+' || item[0] == '-') ? 1 : 0;
  return from < item.size() && item.find_first_not_of("0123456789", from) == std::string::npos;
}

// The decimal comma of a line of numbers divided by commas alone that holds more items than
// the `due` of the kinds given: the one comma that splits a Single into a whole number and
// its decimals ("0,6" of "1,3,0,6,0" where a schedule line of kinds IISI is due); else the
// line's only comma between digits; else "" (the line as written is named).
std::string commaAmongKinds(const std::string& line, int due, const char* kinds) {
  const std::vector<std::string> items = itemsFrom(line, 0, static_cast<std::size_t>(due) + 1);
  std::string named;
  int found = 0;
  for (int j = 0; j < due && j + 1 < static_cast<int>(items.size()); ++j) {
    const bool single = kinds != nullptr && static_cast<int>(std::char_traits<char>::length(kinds)) > j &&
                        kinds[j] == 'S';
    const std::string& whole = items[static_cast<std::size_t>(j)];
    const std::string& decimals = items[static_cast<std::size_t>(j) + 1];
    if (single && wholeAsWritten(whole) && decimals.find_first_not_of("0123456789") == std::string::npos) {
      named = whole + "," + decimals;
      ++found;
    }
  }
  if (found == 1) return named;
  int between = 0;
  const auto digit = [&line](std::size_t i) { return i < line.size() && line[i] >= '0' && line[i] <= '9'; };
  for (std::size_t i = 1; i < line.size(); ++i)
    if (line[i] == ',' && digit(i - 1) && digit(i + 1)) ++between;
  return between == 1 ? plat::decimalCommaIn(line) : "";
}

}  // namespace

bool Walk::decimalCommaAt(std::size_t at, int due, const char* item, const char* kinds) {
  if (failed()) return false;
  const std::string& t = in_.text();
  if (version_ < 7 || due < 1 || at >= t.size() || !beginsItsLine(t, at)) return true;
  std::string line = lineAround(t, at);
  // Numbers divided by commas alone, more than due: perhaps lines run together.
  std::size_t items = 0;
  bool numbers = true;
  forEachItemFrom(t, at, [&](std::string_view i) {
    ++items;
    return numbers = beginsWithNumber(i);
  });
  const bool commasAlone = !blankInside(line) && items > static_cast<std::size_t>(due) && numbers &&
                           !plat::decimalCommaIn(line).empty();
  if (commasAlone) {
    // One read on before it was in step up to this line, which is read on in its place; one
    // that the reading went out of step with is judged here.
    if (comma_.fault.kind != Fault::None && comma_.outOfStep && commaLineBreaks(at)) return false;
    if (comma_.fault.kind != Fault::None) commaLineKept();
    FaultInfo f = faultHere(Fault::DecimalComma, item, line);
    f.line = lineAt(at);
    // A walk that judges for another reads no fault's text (it would cost a pass over the line
    // in each of up to 256 readings of the file).
    if (judgeDepth_ == 0) f.comma = commaAmongKinds(line, due, kinds);
    if (judgeDepth_ == 0 && f.comma.empty()) f.comma = plat::trim(line);
    comma_ = {};
    comma_.fault = std::move(f);
    comma_.start = lineStartOf(t, at);
    comma_.end = comma_.start + line.size();
    comma_.due = due;
    // Its items are numbers, each counted by decimalCommaAmong too: it takes a line of commas
    // alone for one with a decimal comma only where it holds one item more than due.
    comma_.oneMore = items == static_cast<std::size_t>(due) + 1 &&
                     !plat::decimalCommaAmong(line, static_cast<std::size_t>(due)).empty();
    return true;
  }
  const std::string comma = plat::decimalCommaAmong(line, static_cast<std::size_t>(due));
  if (comma.empty()) return true;
  // The decimal comma is the cause: no count is blamed.
  FaultInfo f = faultHere(Fault::DecimalComma, item, std::move(line));
  f.line = lineAt(at);
  f.comma = comma;
  lastStart_ = at;
  brokeAt_ = at;
  fault_ = std::move(f);
  return false;
}

bool Walk::blameCommaLine() {
  fault_ = std::move(comma_.fault);
  comma_ = {};
  return false;
}

bool Walk::commaLineBreaks(std::size_t at) {
  if (judgeDepth_ == 0 && !decimalReadingGoesPast(at)) {
    commaLineKept();
    return false;
  }
  brokeAt_ = at;
  blameCommaLine();
  return true;
}

bool Walk::decimalReadingGoesPast(std::size_t at) {
  const std::string& t = in_.text();
  // Its items as written between its commas, and the commas that can stand in one number: a
  // comma between two items of digits alone (a number holds one point at most).
  struct Item {
    std::size_t begin, end;
  };
  std::vector<Item> items;
  for (std::size_t i = comma_.start; i < comma_.end;) {
    while (i < comma_.end && (t[i] == ' ' || t[i] == '\t')) ++i;
    std::size_t e = i;
    while (e < comma_.end && t[e] != ',' && t[e] != ' ' && t[e] != '\t') ++e;
    if (e > i) items.push_back({i, e});
    i = e + 1;
  }
  const auto digits = [&t](const Item& item) {
    return item.end > item.begin &&
           std::all_of(t.begin() + static_cast<std::ptrdiff_t>(item.begin), t.begin() + static_cast<std::ptrdiff_t>(item.end),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  // joinable[j]: the comma after item j joins it and item j + 1 into one number.
  std::vector<bool> joinable(items.size(), false);
  for (std::size_t j = 0; j + 1 < items.size(); ++j)
    joinable[j] = items[j + 1].begin == items[j].end + 1 && t[items[j].end] == ',' && digits(items[j]) &&
                  digits(items[j + 1]);
  const int atMost = static_cast<int>(items.size()) - comma_.due;
  if (atMost < 1) return true;
  // most[j]: the most such commas from item j on (for the search to leave a choice that cannot
  // be completed at once).
  std::vector<int> most(items.size() + 2, 0);
  for (std::size_t j = items.size(); j-- > 0;)
    most[j] = std::max(most[j + 1], joinable[j] ? 1 + most[j + 2] : 0);
  // nextJoinable[j]: the first such comma from item j on (items.size() where none), so that
  // the search steps from one to the next over any run of items between them.
  std::vector<std::size_t> nextJoinable(items.size() + 2, items.size());
  for (std::size_t j = items.size(); j-- > 0;) nextJoinable[j] = joinable[j] ? j : nextJoinable[j + 1];
  // Every choice of one of those commas, then of two, up to as many as make the line hold its
  // own items, no two around one item (a line may hold more than its own where the layout's
  // next line follows on it): up to kMaxDecimalReadings of them; beyond, the line is named
  // without a look.
  std::vector<std::vector<std::size_t>> readings;
  std::vector<std::size_t> pick;
  bool tooMany = false;
  int m = 0;
  const std::function<void(std::size_t)> choose = [&](std::size_t from) {
    if (tooMany) return;
    if (static_cast<int>(pick.size()) == m) {
      if (static_cast<long long>(readings.size()) >= kMaxDecimalReadings) tooMany = true;
      else readings.push_back(pick);
      return;
    }
    for (std::size_t j = nextJoinable[from]; j + 1 < items.size() && !tooMany; j = nextJoinable[j + 1]) {
      if (most[j] < m - static_cast<int>(pick.size())) return;
      pick.push_back(items[j].end);
      choose(j + 2);
      pick.pop_back();
    }
  };
  for (m = 1; m <= atMost && m <= most[0] && !tooMany; ++m) choose(0);
  if (tooMany) return true;
  // No choice holds the line's own items: no decimal comma makes it one line.
  if (readings.empty()) return false;
  // The reading as lines run together went out of step with the line (a line after it did not
  // begin where the one before ended, or held other items): the decimal reading must get past
  // the place where it stopped.  In step, the line read right up to a fault of another line, and
  // only a decimal reading that reads the whole file shows it a decimal comma: a reading out of
  // step often takes the item at fault for another and stops later.
  const std::size_t past = comma_.outOfStep ? std::min(at, t.size()) + 1 : std::string::npos;
  auto scenario = std::make_unique<AgxScenario>();
  for (const std::vector<std::size_t>& reading : readings) {
    if (judgesLeft_ <= 0) return true;
    --judgesLeft_;
    std::string text = t;
    for (std::size_t comma : reading) text[comma] = '.';
    Walk judge;
    judge.rules_ = rules_;
    judge.judgeDepth_ = judgeDepth_ + 1;
    judge.openText(std::move(text));
    *scenario = AgxScenario{};
    std::vector<std::string> documentation;
    float version = 0;
    const bool read =
        judge.readDocumentation(documentation) && judge.readVersion(version) && readCurrentLayout(judge, *scenario);
    if (read || (judge.brokeAt_ != std::string::npos && judge.brokeAt_ >= past)) return true;
  }
  return false;
}

void Walk::commaLineKept() {
  // A row on it that held more than its own held the next line's items too.
  if (broken_.given() && broken_.rowLine == comma_.fault.line) broken_ = {};
  keptCommaLines_.push_back(comma_.start);
  comma_ = {};
}

bool Walk::lineHolds(std::size_t at, int items) const {
  const std::string& t = in_.text();
  const auto due = static_cast<std::size_t>(items);
  // A line that holds its items only with its decimal commas read as points is named for
  // its own comma (decimalCommaAt).
  return itemCountFrom(t, at, due + 1) == due || !plat::decimalCommaAmong(lineAround(t, at), due).empty();
}

void Walk::firstLineAfterDue(int items, bool countLeads) {
  if (comma_.nextKnown) return;
  comma_.nextKnown = true;
  comma_.nextDue = items;
  comma_.nextLeads = countLeads;
}

void Walk::judgeNextLine(std::size_t at) {
  if (comma_.outOfStep || comma_.nextJudged || lineStartOf(in_.text(), at) != comma_.nextAt || !comma_.nextKnown) return;
  comma_.nextJudged = true;
  std::size_t items = 0;
  bool numbers = true;
  std::string first;
  forEachItemFrom(in_.text(), at, [&](std::string_view i) {
    if (items++ == 0) first = i;
    return numbers = beginsWithNumber(i);
  });
  numbers = numbers && items > 0;
  long long due = comma_.nextDue;
  if (comma_.nextLeads) due = numbers && wholeAsWritten(first) ? std::llround(plat::val(first)) + 1 : -1;
  // With its comma a decimal one, the next line would be the layout's line after the items due
  // on it: where it does not hold that line's items, the line read right run together.
  if (!numbers || static_cast<long long>(items) != due) commaLineKept();
}

bool Walk::lineBegins(std::size_t at, int items) {
  if (failed()) return false;
  if (comma_.fault.kind == Fault::None) return true;
  const std::string& t = in_.text();
  if (at < comma_.end) {
    // Run together with it: the layout's line ends on it too, else it is no lines run together.
    if (items == 0 || (items > 0 && itemCountFrom(t, at, static_cast<std::size_t>(items)) < static_cast<std::size_t>(items)))
      return splitsALine(at);
    if (items > 0) firstLineAfterDue(items, false);
    return true;
  }
  // After it, each line of the layout begins the line after the one before it (blank lines
  // between them aside) and holds its items (a row's, once its count is read: rowOf).
  if (!beginsItsLine(t, at)) return readOnOutOfStep();
  const std::size_t line = lineStartOf(t, at);
  if (line != comma_.stepAt) {
    const std::size_t end =
        std::min(t.find_first_of("\r\n", comma_.stepAt == std::string::npos ? comma_.end : comma_.stepAt), t.size());
    if (line < end || nextItemStartFrom(end) < line) return readOnOutOfStep();
    comma_.stepAt = line;
    if (comma_.nextAt == std::string::npos) comma_.nextAt = line;
  }
  if (items > 0 && !lineHolds(at, items)) return readOnOutOfStep();
  if (items >= 0) judgeNextLine(at);
  return true;
}

bool Walk::splitsALine(std::size_t at) {
  brokeAt_ = at;
  return blameCommaLine();
}

bool Walk::readOnOutOfStep() {
  comma_.outOfStep = true;
  return true;
}

bool Walk::rowHeldBy(int holds, bool countLeads) {
  if (failed()) return false;
  if (comma_.fault.kind == Fault::None) return true;
  if (rowStart_ < comma_.end) {
    if (itemCountFrom(in_.text(), rowStart_, static_cast<std::size_t>(holds)) < static_cast<std::size_t>(holds))
      return splitsALine(lastStart_);
    firstLineAfterDue(holds, countLeads);
    return true;
  }
  if (!beginsItsLine(in_.text(), rowStart_) || lineStartOf(in_.text(), rowStart_) != comma_.stepAt) return true;
  if (!lineHolds(rowStart_, holds)) return readOnOutOfStep();
  judgeNextLine(rowStart_);
  return true;
}

bool Walk::commaLineBlamed() {
  if (failed() || comma_.fault.kind == Fault::None) return false;
  return commaLineBreaks(lastStart_);
}

bool Walk::lineDue(int items, const char* item, const char* kinds) {
  const std::size_t at = nextItemStartFrom(in_.position());
  lineDueAt_ = at;
  lineDueItem_ = item;
  return lineBegins(at, items) && decimalCommaAt(at, items, item, kinds);
}

void Walk::commaLineReadRight() {
  if (comma_.fault.kind != Fault::None && !comma_.outOfStep && lastStart_ > comma_.end) commaLineKept();
}

}  // namespace agx
