#include "tolv10/core/readers/timekeeper.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <climits>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace tolv10 {

namespace {

// The two tails of the messages.
constexpr std::string_view kHint = " If this keyword is present, the error may be just above this point.";
constexpr std::string_view kCantContinue = " Can't continue with this analysis.";

std::string S(long long x) { return plat::strForm(x); }
int ToInt(long long x) { return static_cast<int>(std::clamp<long long>(x, INT_MIN, INT_MAX)); }
std::string T(long long x) { return plat::bareForm(x); }

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The text between the commas of a line, as it stands.
std::vector<std::string_view> CommaPieces(std::string_view line) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t comma = line.find(',');
    pieces.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return pieces;
    line.remove_prefix(comma + 1);
  }
}

// The number of an age-group line (the text after "AGEGROUP:") that some of its commas
// between two digits, read as decimal points, make: the first such comma with the digits
// around it ("19,5"), of the first reading whose lowest and highest ages give a group, or ""
// when no reading does.  Readings of fewer such commas come first, and of those the ones of
// later commas: a number split off the highest age stands where a note would.  "2,13,19,5"
// reads as ages 13 to 19 and a note 5, or as 13 to 19.5: the line cannot tell which.
// "2,13,19, 12" gives no group with a comma read as a point (2.13, 19, 12 or 2, 13.19, 12):
// it holds ages 13 to 19.
std::string AgesWithDecimalComma(std::string_view value) {
  const std::vector<std::string_view> pieces = CommaPieces(value);
  std::vector<std::size_t> joins;  // the commas between two digits, by the piece before them
  for (std::size_t i = 0; i + 1 < pieces.size() && joins.size() < 8; ++i)
    if (!pieces[i].empty() && Digit(pieces[i].back()) && !pieces[i + 1].empty() && Digit(pieces[i + 1].front()))
      joins.push_back(i);
  const unsigned readings = 1u << joins.size();
  for (std::size_t count = 1; count <= joins.size(); ++count)
    for (unsigned mask = readings - 1; mask >= 1; --mask) {
      if (static_cast<std::size_t>(std::popcount(mask)) != count) continue;
      std::vector<std::string> items(1);
      std::size_t first = std::string_view::npos;
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        items.back() += pieces[i];
        if (i + 1 == pieces.size()) break;
        bool point = false;
        for (std::size_t b = 0; b < joins.size(); ++b) point = point || ((mask >> b & 1u) != 0 && joins[b] == i);
        if (!point) {
          items.emplace_back();
          continue;
        }
        items.back() += '.';
        if (first == std::string_view::npos) first = i;
      }
      if (items.size() < 3) continue;
      const std::string low = plat::trim(items[1]), high = plat::trim(items[2]);
      if (!plat::isNumeric(low) || !plat::isNumeric(high) ||
          plat::roundHalfEven(plat::val(low)) > plat::roundHalfEven(plat::val(high)))
        continue;
      return plat::decimalCommaIn(std::string(pieces[first]) + "," + std::string(pieces[first + 1]));
    }
  return "";
}

// A line of numbers divided by commas alone that holds one number more than a schedule
// ("0.2,12,5,2.5" for 0.2, 12.5, 2.5): the first of its commas between two digits that, read
// as a decimal point, gives a schedule (a probability above 0 and at most 1, hours of 0 or
// more that add up to 24 at most; failing that, a probability of 0), by its position in the
// line, and the number it stands in ("12,5"); npos when none does.
struct ScheduleComma {
  std::size_t at = std::string_view::npos;
  std::string number;
};
ScheduleComma ScheduleDecimalComma(std::string_view line) {
  ScheduleComma found;
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  std::size_t lead = 0;
  while (lead < line.size() && (line[lead] == ' ' || line[lead] == '\t')) ++lead;
  const std::string_view inner = line.substr(lead);
  if (inner.find_first_of(" \t") != std::string_view::npos) return found;
  const std::vector<std::string_view> pieces = CommaPieces(inner);
  if (pieces.size() != 4) return found;
  for (const std::string_view piece : pieces)
    if (!plat::isNumeric(std::string(piece))) return found;
  bool withZero = false;  // the one found gives a probability of 0
  std::size_t at = lead;    // where the comma after piece i stands
  for (std::size_t i = 0; i + 1 < pieces.size(); at += pieces[i].size() + 1, ++i) {
    if (pieces[i].empty() || !Digit(pieces[i].back()) || pieces[i + 1].empty() || !Digit(pieces[i + 1].front()))
      continue;
    const std::string joined = std::string(pieces[i]) + "." + std::string(pieces[i + 1]);
    if (!plat::isNumeric(joined)) continue;
    std::vector<float> v;
    for (std::size_t k = 0; k < pieces.size(); ++k)
      if (k != i + 1) v.push_back(static_cast<float>(plat::val(k == i ? joined : std::string(pieces[k]))));
    const bool schedule = v[0] >= 0.0f && v[0] <= 1.0f && v[1] >= 0.0f && v[2] >= 0.0f && v[1] + v[2] <= 24.0f;
    if (!schedule || (found.at != std::string_view::npos && !(withZero && v[0] > 0.0f))) continue;
    found = {at + pieces[i].size(), std::string(pieces[i]) + "," + std::string(pieces[i + 1])};
    withZero = v[0] == 0.0f;
    if (!withZero) return found;
  }
  return found;
}

// What the first pass finds: the counts of the file, the season of each month, the lowest and
// highest age of each group (by its position, from 1) and the number of age groups retained
// for the population; for a single individual the position of the one group retained.
struct Calendar {
  long long seasons = 0;
  long long groups = 0;
  std::array<int, 13> monthSeason{};  // 0 = no season yet
  std::vector<int> groupLow{0}, groupHigh{0};
  int retained = 0;
  long long participantGroup = 0;
};

class Reader {
 public:
  Reader(std::string_view text, std::string name, const TimekeeperPopulation& population, plat::Ui& ui)
      : text_(plat::withoutByteOrderMark(text)), name_(std::move(name)), population_(population), ui_(ui) {}

  bool firstPass(Calendar& cal);
  bool secondPass(const Calendar& cal, TimekeeperTables& tables);

 private:
  bool fail(const std::string& message) {
    // A fault met by the number a decimal comma split off (up to the line after the set):
    // the comma is named in its place.
    const bool comma = !comma_.message.empty() && in_.position() <= comma_.until;
    ui_.msg(comma ? comma_.message : withFileEnd(message), kTimekeeperTitle, plat::Buttons::OK,
            plat::Icon::Information);
    return false;
  }
  // A message about the line read last, where that line is the file's last and ends without a
  // line end (the file was cut inside it): where the file ends, before the closing sentence.
  std::string withFileEnd(const std::string& message) const {
    if (cutLine_ == 0 || message.find("The file ends") != std::string::npos) return message;
    const std::string note = " The file ends at line " + std::to_string(cutLine_) + ".";
    const std::size_t at = message.rfind(" Can't continue");
    return at == std::string::npos ? message + note : message.substr(0, at) + note + message.substr(at);
  }
  // place: where the file ends, or where a count broke (brokenCount); or nothing.
  bool endOfFile(const std::string& place = "") {
    return fail(std::string("The timekeeper.txt file ends before all of its seasons, age groups and schedules are "
                            "read. Its counts may be specified incorrectly.") + place + std::string(kCantContinue));
  }
  // The next line, trimmed and upper-cased; false (message shown) at the end of the file (due:
  // the line that was due there) or on a blank line.
  bool keywordLine(std::string& line, const std::string& due);
  // The value after keyword when line begins with it.
  static bool keywordValue(const std::string& line, std::string_view keyword, std::string& value);
  bool retainedGroup(long long low, long long high) const {
    const long long lo = population_.PopulationAgeLow, hi = population_.PopulationAgeHigh;
    return (low >= lo && low <= hi) || (high >= lo && high <= hi);
  }
  // The group at position a of the file, with its ages, kept in the tables.
  bool retained(const Calendar& cal, long long a, long long low, long long high) const {
    return population_.ParticipantAge ? a == cal.participantGroup : retainedGroup(low, high);
  }
  // "AGEGROUP:" line of the group at position a: its lowest and highest age.
  bool ageGroupLine(long long a, long long& low, long long& high);
  // The ages low to high given by the "AGEGROUP:" lines at two positions: false after the
  // message.
  bool repeatedGroup(long long low, long long high, std::size_t firstAt, std::size_t secondAt);
  // Season s of the group at position a; group k of the tables (0: read without storing).
  bool seasonBlock(long long a, long long s, int k, bool storing, TimekeeperTables* tables);
  bool scheduleSet(long long a, long long s, int dayType, int k, bool storing, TimekeeperTables* tables);
  // One number of a schedule (field names it, what the values it may take); false after
  // its message.  A text where the number is due, or the end of the file, gives false
  // without a message (the caller words it).
  bool scheduleValue(float& v, const std::string& where, const char* field, const char* what, bool& shown);

  // A count of the file (NSEASONS, NAGEGROUPS, WEEKDAYS, WEEKENDS) and where its line begins.
  struct Count {
    std::size_t at = std::string::npos;  // npos: none read
  };
  // The line (1-based) of a position, and the trimmed text of the line from its first item.
  int lineOf(std::size_t at) const;
  std::string lineText(std::size_t at) const;
  // " Line 22 holds "WEEKENDS: 1" where schedule # 3 is due: the count "WEEKDAYS: 3" on line 19
  // does not match the lines that follow it."  Empty when no such count was read.  At the end
  // of the file the file was cut, whatever the count: endsAt names where, not the count.
  std::string brokenCount(const Count& count, std::size_t foundAt, const std::string& due) const;
  // " The file ends at line 40 where ... is due." (inside: " The file ends at line 40 inside
  // ..." for a line it ends in).
  std::string endsAt(const std::string& due, bool inside = false) const;
  // True when the line at position at begins with a number (a schedule line).
  bool scheduleLineAt(std::size_t at) const;
  // True when the line at position at is a keyword line of the age-group blocks.
  bool blockKeywordAt(std::size_t at) const;
  // " Line 175 holds a decimal comma (0,5): numbers are written with a point." for the line
  // read last (a count refused), or "" when it holds none.
  std::string decimalCommaInLine() const;
  // The same for the line beginning at position at when its first `due` items stand there
  // only with its decimal commas read as points (a schedule, an age group): "" otherwise.
  std::string decimalCommaAmongItems(std::size_t at, std::string_view items, std::size_t due) const;
  // True when the `count` schedules from the line at position at on read right with the
  // decimal comma of each line of commas alone that holds one number more than a schedule
  // (the first one's among them) read as a point: every schedule's numbers sound, the last
  // one ending its line, and the next line a keyword line of the blocks or the end of the
  // file; until: where that next line ends.
  bool readsWithDecimalCommas(std::size_t at, long long count, std::size_t& until) const;

  std::string_view text_;
  std::string name_;  // the file as the disk spells it
  Count seasons_, groups_, schedules_;  // the last counts read
  std::size_t lineStart_ = 0;           // where the keyword line read last begins
  int cutLine_ = 0;                     // that line, when the file ends inside it (0: not)
  const TimekeeperPopulation& population_;
  plat::Ui& ui_;
  plat::ItemReader in_;
  // A schedule line of commas alone whose decimal comma makes its set read right: the
  // refusal that names it, shown for any fault met up to position until (the numbers after
  // the one it split off are read one place out, up to the line after the set).
  struct {
    std::string message;
    std::size_t until = 0;
  } comma_;
};

int Reader::lineOf(std::size_t at) const {
  int line = 1;
  for (std::size_t i = 0; i < at && i < text_.size(); ++i)
    if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) ++line;
  return line;
}

std::string Reader::lineText(std::size_t at) const {
  const std::size_t end = text_.find_first_of("\r\n", at);
  return plat::trim(text_.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
}

std::string Reader::brokenCount(const Count& count, std::size_t foundAt, const std::string& due) const {
  std::size_t at = std::min(foundAt, text_.size());
  while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\t' || text_[at] == '\r' || text_[at] == '\n')) ++at;
  if (at >= text_.size()) return endsAt(due);
  if (count.at == std::string::npos) return "";
  return " Line " + std::to_string(lineOf(at)) + " holds \"" + lineText(at) + "\" where " + due +
         " is due: the count \"" + lineText(count.at) + "\" on line " + std::to_string(lineOf(count.at)) +
         " does not match the lines that follow it.";
}

std::string Reader::endsAt(const std::string& due, bool inside) const {
  return " The file ends at line " + std::to_string(lineOf(text_.size())) + (inside ? " inside " : " where ") + due +
         (inside ? "." : " is due.");
}

bool Reader::blockKeywordAt(std::size_t at) const {
  const std::string line = plat::upper(lineText(at));
  for (const char* k : {"AGEGROUP:", "SEASON(", "WEEKDAYS:", "WEEKENDS:"})
    if (line.starts_with(k)) return true;
  return false;
}

std::string Reader::decimalCommaInLine() const {
  const std::string sentence = plat::decimalCommaText(lineOf(lineStart_), lineText(lineStart_));
  return sentence.empty() ? "" : " " + sentence;
}

std::string Reader::decimalCommaAmongItems(std::size_t at, std::string_view items, std::size_t due) const {
  if (plat::decimalCommaAmong(items, due).empty()) return "";
  return " " + plat::decimalCommaText(lineOf(at), items);
}

bool Reader::readsWithDecimalCommas(std::size_t at, long long count, std::size_t& until) const {
  std::string fixed(text_);
  plat::ItemReader probe;
  probe.openPart(fixed);
  probe.seek(at);
  for (long long j = 0; j < count; ++j) {
    const std::size_t here = probe.position();
    if (here == at || (here > 0 && (fixed[here - 1] == '\n' || fixed[here - 1] == '\r'))) {
      const std::size_t end = std::min(fixed.find_first_of("\r\n", here), fixed.size());
      const ScheduleComma comma = ScheduleDecimalComma(std::string_view(fixed).substr(here, end - here));
      if (comma.at != std::string_view::npos) {
        fixed[here + comma.at] = '.';
        probe.openPart(fixed);
        probe.seek(here);
      } else if (here == at) {
        return false;
      }
    }
    float p = 0, inside = 0, outside = 0;
    if (!probe.readSingle(p) || !probe.readSingle(inside) || !probe.readSingle(outside)) return false;
    if (!(p >= 0.0f && p <= 1.0f && inside >= 0.0f && outside >= 0.0f && inside + outside <= 24.0f)) return false;
  }
  std::size_t next = probe.position();
  if (next > 0 && next < fixed.size() && fixed[next - 1] != '\n' && fixed[next - 1] != '\r') return false;
  while (next < fixed.size() && std::isspace(static_cast<unsigned char>(fixed[next]))) ++next;
  if (next < fixed.size() && !blockKeywordAt(next)) return false;
  until = std::min(text_.find_first_of("\r\n", next), text_.size());
  return true;
}

bool Reader::scheduleLineAt(std::size_t at) const {
  const std::string line = lineText(at);
  return !line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '.' || line[0] == '-');
}

bool Reader::keywordLine(std::string& line, const std::string& due) {
  std::string raw;
  lineStart_ = in_.position();
  if (!in_.readLine(raw)) return endOfFile(endsAt(due));
  cutLine_ = in_.atEnd() && !text_.empty() && text_.back() != '\n' && text_.back() != '\r' ? lineOf(lineStart_) : 0;
  line = plat::upper(plat::trim(raw));
  if (line.empty())
    return fail("Blank line encountered in timekeeper.txt file. There should not be any blank lines in this file. "
                "Can't continue.");
  return true;
}

bool Reader::keywordValue(const std::string& line, std::string_view keyword, std::string& value) {
  if (line.compare(0, keyword.size(), keyword) != 0) return false;
  value = line.substr(keyword.size());
  return true;
}

bool Reader::firstPass(Calendar& cal) {
  in_.openText(std::string(text_));
  comma_ = {};
  std::string line, value;
  if (!keywordLine(line, "the line NSEASONS:")) return false;
  if (!keywordValue(line, "NSEASONS:", value))
    return fail("'NSEASONS:' keyword not readable at top of file. " + std::string(kCantContinue));
  if (!plat::isNumeric(value))
    return fail("Number of seasons not readable at top of file." + decimalCommaInLine() + " " +
                std::string(kCantContinue));
  cal.seasons = plat::roundHalfEven(plat::val(value));
  seasons_.at = lineStart_;

  for (long long s = 1; s <= cal.seasons; ++s) {
    if (!keywordLine(line, "the line SEASONMONTHS(" + T(s) + "):")) return false;
    std::size_t close = std::string::npos;
    if (keywordValue(line, "SEASONMONTHS(", value)) close = value.find("):");
    if (close == std::string::npos) {
      // The age-group count where a season is due: the season count promised more.
      const std::string place = line.starts_with("NAGEGROUPS:")
                                    ? brokenCount(seasons_, lineStart_, "season #" + S(s))
                                    : std::string();
      return fail("'SEASONMONTHS( )' keyword not readable for season #" + S(s) + "." + place + " " +
                  std::string(kHint) + std::string(kCantContinue));
    }
    const std::string index = value.substr(0, close);
    if (!plat::isNumeric(index) || plat::val(index) != static_cast<double>(s))
      return fail("'SEASONMONTHS(x)' index for season #" + S(s) + " is out of sequence. " +
                  std::string(kCantContinue));
    std::string_view months = std::string_view(value).substr(close + 2);
    for (;;) {
      const std::size_t comma = months.find(',');
      const std::string item = plat::trim(months.substr(0, comma));
      if (!item.empty() && !plat::isNumeric(item))
        return fail("At least one month in season #" + S(s) + " is not a number. " + std::string(kCantContinue));
      const long long m = item.empty() ? 0 : plat::roundHalfEven(plat::val(item));
      if (m < 1 || m > 12)
        return fail("At least one month in season #" + S(s) + " is not correct (should be 1-12). " +
                    std::string(kCantContinue));
      int& season = cal.monthSeason[static_cast<std::size_t>(m)];
      if (season != 0)
        return fail("Error assigning months to season. Duplicate month at " + S(m) + "." + std::string(kCantContinue));
      season = static_cast<int>(s);
      if (comma == std::string_view::npos) break;
      months.remove_prefix(comma + 1);
    }
  }
  // A season line where the age-group count is due: the season count promised fewer.
  const std::size_t afterSeasons = in_.position();
  const std::string seasonsShort = plat::upper(lineText(afterSeasons)).starts_with("SEASONMONTHS(")
                                       ? brokenCount(seasons_, afterSeasons, "the line NAGEGROUPS:")
                                       : std::string();
  std::string missing;
  for (int m = 1; m <= 12; ++m)
    if (cal.monthSeason[static_cast<std::size_t>(m)] == 0) missing += S(m) + "  ";
  if (!missing.empty())
    return fail("The months assignment to seasons in the timekeeper file is missing some months: " + missing + "." +
                seasonsShort + " Can't continue this analysis.");

  if (!keywordLine(line, "the line NAGEGROUPS:")) return false;
  if (!keywordValue(line, "NAGEGROUPS:", value))
    return fail("'NAGEGROUPS:' keyword not readable near top of file." + seasonsShort + " " +
                std::string(kCantContinue));
  if (!plat::isNumeric(value))
    return fail("Number of age groups not readable near top of file." + decimalCommaInLine() + " " +
                std::string(kHint) + std::string(kCantContinue));
  cal.groups = plat::roundHalfEven(plat::val(value));
  groups_.at = lineStart_;

  // Each age group (its ages) stands once: a second one would be passed over without a
  // word, a person of its ages taking the first one only.  (The number a line gives its
  // group is not used.)
  std::map<std::pair<long long, long long>, std::size_t> seen;  // ages -> position of the line
  for (long long a = 1; a <= cal.groups; ++a) {
    long long low = 0, high = 0;
    const std::size_t at = in_.position();
    if (!ageGroupLine(a, low, high)) return false;
    const auto [earlier, added] = seen.emplace(std::pair{low, high}, at);
    if (!added) return repeatedGroup(low, high, earlier->second, at);
    cal.groupLow.push_back(ToInt(low));
    cal.groupHigh.push_back(ToInt(high));
    if (!population_.ParticipantAge && retainedGroup(low, high)) ++cal.retained;
    for (long long s = 1; s <= cal.seasons; ++s)
      if (!seasonBlock(a, s, 0, false, nullptr)) return false;
  }
  // An age group after the last one the count gives would be passed over without a word.
  const std::size_t afterGroups = in_.position();
  if (plat::upper(lineText(afterGroups)).starts_with("AGEGROUP:"))
    return fail("The timekeeper.txt file gives more age groups than NAGEGROUPS says." +
                brokenCount(groups_, afterGroups, "the end of the file") + std::string(kCantContinue));
  // So would a schedule after the last set's count of schedules.
  std::size_t next = afterGroups;
  while (next < text_.size() && std::isspace(static_cast<unsigned char>(text_[next]))) ++next;
  if (scheduleLineAt(next))
    return fail("The timekeeper.txt file gives more schedules than the count of its last schedule set says." +
                brokenCount(schedules_, afterGroups, "the end of the file") + std::string(kCantContinue));
  // A single individual takes the hours of the group a population of every age would give it.
  if (population_.ParticipantAge && cal.groupHigh.size() > 1) {
    cal.participantGroup = TimekeeperGroupOfAge(cal.groupLow, cal.groupHigh, *population_.ParticipantAge);
    cal.retained = 1;
  }
  if (cal.retained == 0 && population_.ParticipantAge)
    return fail("The timekeeper.txt file gives no age group: the individual's hours cannot be taken from it." +
                std::string(kCantContinue));
  if (cal.retained == 0)
    return fail("No age group in the timekeeper.txt file has its lowest or highest age within the population's "
                "ages" + S(population_.PopulationAgeLow) + " to" + S(population_.PopulationAgeHigh) + "." +
                std::string(kCantContinue));
  return true;
}

bool Reader::repeatedGroup(long long low, long long high, std::size_t firstAt, std::size_t secondAt) {
  const auto lineAt = [&](std::size_t at) {
    plat::ItemReader probe;
    probe.openText(std::string(text_));
    probe.seek(at);
    return probe.lineNumber();
  };
  const auto lineText = [&](std::size_t at) {
    const std::size_t end = text_.find_first_of("\r\n", at);
    return plat::trim(text_.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
  };
  return fail("Timekeeper file problem: File " + name_ + " gives the age group of ages" + S(low) + " to" + S(high) +
              " twice: at line " +
              std::to_string(lineAt(firstAt)) + " (" + lineText(firstAt) + ") and again at line " +
              std::to_string(lineAt(secondAt)) + " (" + lineText(secondAt) +
              "). Each age group stands once in the file: a person of its ages takes the schedules of one group "
              "only. Can't continue until this is fixed.");
}

bool Reader::ageGroupLine(long long a, long long& low, long long& high) {
  std::string line, value;
  const std::string due = "the line AGEGROUP: of population #" + S(a);
  if (in_.atEnd()) return endOfFile(endsAt(due));
  if (!keywordLine(line, due)) return false;
  if (!keywordValue(line, "AGEGROUP:", value))
    return fail("Can't find keyword 'AGEGROUP:' for population #" + S(a) + ". NAGEGROUPS may be specified incorrectly." +
                (scheduleLineAt(lineStart_) ? brokenCount(schedules_, lineStart_, "the line AGEGROUP:") : std::string()) +
                std::string(kHint) + std::string(kCantContinue));
  // number, lowest age, highest age (the number is not used), then what follows them up to
  // the next comma: a note, or nothing
  const std::vector<std::string_view> pieces = CommaPieces(value);  // as the line holds them
  const auto item = [&](std::size_t i) { return i < pieces.size() ? plat::trim(pieces[i]) : std::string(); };
  const std::string cantRead = "Can't read the lowest and highest ages of population #" + S(a) + ".";
  // An age written with a decimal comma would be read as two numbers.
  const std::string comma = decimalCommaAmongItems(lineStart_, value, 3);
  if (pieces.size() < 3 || !plat::isNumeric(item(1)) || !plat::isNumeric(item(2)) || !comma.empty())
    return fail(cantRead + comma + std::string(kHint) + std::string(kCantContinue));
  low = plat::roundHalfEven(plat::val(item(1)));
  high = plat::roundHalfEven(plat::val(item(2)));
  // Ages run together with commas alone ("6,19,5,34" for 6, 19.5, 34) read as other ages: a
  // lowest age above the highest is no group (the comma named is the one that joins the two
  // ages, or the highest age and the number after it, where one does).  A number where a
  // note would stand after ages that make a group ("2,13,19,5") is a note, unless reading one
  // of the commas between two digits as a point gives a group as well (13 to 19.5): then
  // the line cannot tell which it holds.
  const bool numberForNote = plat::isNumeric(item(3));
  if (low <= high) {
    const std::string split = numberForNote ? AgesWithDecimalComma(value) : std::string();
    if (split.empty()) return true;
    return fail(cantRead + " " + plat::decimalCommaText(lineOf(lineStart_), split) + std::string(kHint) +
                std::string(kCantContinue));
  }
  const auto joining = [&](std::size_t i) {
    return i + 1 < pieces.size() ? plat::decimalCommaIn(std::string(pieces[i]) + "," + std::string(pieces[i + 1]))
                                 : std::string();
  };
  std::string split = joining(1);
  if (split.empty() && numberForNote) split = joining(2);
  if (split.empty()) split = plat::decimalCommaIn(value.substr(pieces[0].size()));
  if (!split.empty())
    return fail(cantRead + " " + plat::decimalCommaText(lineOf(lineStart_), split) + std::string(kHint) +
                std::string(kCantContinue));
  return fail(cantRead + " Line " + std::to_string(lineOf(lineStart_)) + " (" + lineText(lineStart_) +
              ") gives the lowest age" + S(low) + " above the highest age" + S(high) +
              ": such ages make no group." + std::string(kCantContinue));
}

bool Reader::seasonBlock(long long a, long long s, int k, bool storing, TimekeeperTables* tables) {
  std::string line, value;
  if (!keywordLine(line, "the line SEASON(" + T(s) + ") of population #" + S(a))) return false;
  std::size_t close = std::string::npos;
  if (keywordValue(line, "SEASON(", value)) close = value.find(')');
  if (close == std::string::npos || !plat::isNumeric(value.substr(0, close)) ||
      plat::val(value.substr(0, close)) != static_cast<double>(s))
    return fail("Can't find keyword 'SEASON(" + T(s) + ")' for population #" + S(a) + "." +
                (scheduleLineAt(lineStart_) ? brokenCount(schedules_, lineStart_, "the line SEASON(" + T(s) + ")")
                                            : std::string()) +
                std::string(kHint) + std::string(kCantContinue));
  return scheduleSet(a, s, 1, k, storing, tables) && scheduleSet(a, s, 0, k, storing, tables);
}

bool Reader::scheduleSet(long long a, long long s, int dayType, int k, bool storing, TimekeeperTables* tables) {
  const bool weekday = dayType == 1;
  const std::string where = " for population #" + S(a) + ", season #" + S(s);
  std::string line, value;
  if (!keywordLine(line, std::string("the line ") + (weekday ? "WEEKDAYS:" : "WEEKENDS:") + where)) return false;
  if (!keywordValue(line, weekday ? "WEEKDAYS:" : "WEEKENDS:", value))
    return fail(std::string("Can't find keyword '") + (weekday ? "WEEKDAYS" : "WEEKENDS") + "'" + where + "." +
                (!weekday && scheduleLineAt(lineStart_) ? brokenCount(schedules_, lineStart_, "the line WEEKENDS:")
                                                        : std::string()) +
                std::string(kHint) + std::string(kCantContinue));
  schedules_.at = lineStart_;
  if (!plat::isNumeric(value)) {
    if (weekday)
      return fail("Can't read the number of weekdays" + where + "." + decimalCommaInLine() +
                  " Can't continue this analysis.");
    return fail("Can't read the number of weekends" + where + "." + decimalCommaInLine() + std::string(kCantContinue));
  }
  const long long n = std::max(0LL, plat::roundHalfEven(plat::val(value)));
  cutLine_ = 0;  // the count's line is read whole: what follows is the schedules' own
  const bool store = storing && k > 0;
  if (store) tables->openSet(k, static_cast<int>(s), dayType, static_cast<int>(n));
  const char* kind = weekday ? "Weekday" : "Weekend";
  float cumulative = 0.0f;
  for (long long j = 1; j <= n; ++j) {
    float p = 0, inside = 0, outside = 0;
    const std::string schedule =
        "age group #" + S(a) + ", season #" + S(s) + ", " + plat::lower(kind) + " schedule #" + S(j) + ": ";
    bool shown = false;
    const std::size_t at = in_.position();
    // A schedule on a line of its own that holds its three numbers only with its decimal
    // commas read as points: read by the items, each such number would be two.
    if (at == 0 || (at <= text_.size() && (text_[at - 1] == '\n' || text_[at - 1] == '\r'))) {
      const std::size_t end = std::min(text_.find_first_of("\r\n", at), text_.size());
      const std::string comma = decimalCommaAmongItems(at, text_.substr(at, end - at), 3);
      if (!comma.empty())
        return fail("Can't read schedule #" + S(j) + " of the " + plat::lower(kind) + " schedules" + where + "." +
                    comma + std::string(kCantContinue));
      // Numbers divided by commas alone, one more than a schedule's, that a decimal comma
      // explains: read as they stand, the set's numbers go one place out, and the fault that
      // follows (a count, a sum of hours) is not where the file is wrong.
      const ScheduleComma decimal = ScheduleDecimalComma(text_.substr(at, end - at));
      std::size_t until = 0;
      if (comma_.message.empty() && decimal.at != std::string_view::npos &&
          readsWithDecimalCommas(at, n - j + 1, until))
        comma_ = {"Can't read schedule #" + S(j) + " of the " + plat::lower(kind) + " schedules" + where + ". " +
                      plat::decimalCommaText(lineOf(at), decimal.number) + std::string(kCantContinue),
                  until};
    }
    if (!(scheduleValue(p, schedule, "the probability", "probabilities", shown) &&
          scheduleValue(inside, schedule, "the hours inside", "hours", shown) &&
          scheduleValue(outside, schedule, "the hours outside", "hours", shown))) {
      if (shown) return false;
      // The end of the file where a schedule is due or inside one: the file was cut.
      const std::string due = "schedule #" + S(j) + " of the " + plat::lower(kind) + " schedules" + where;
      if (in_.error() == plat::ItemReader::Error::PastEnd) return endOfFile(endsAt(due, scheduleLineAt(at)));
      // A keyword line of the blocks where a schedule is due: the count promised more.
      const std::string place = blockKeywordAt(at) ? brokenCount(schedules_, at, "schedule #" + S(j)) : std::string();
      return fail("Can't read schedule #" + S(j) + " of the " + plat::lower(kind) + " schedules" + where + "." +
                  place + std::string(kCantContinue));
    }
    const float hours = inside + outside;
    if (hours > 24.0f)
      return fail("Timekeeper file problem: In age group # " + S(a) + " for " + kind + " in season #" + S(s) +
                  ", schedule #" + S(j) + " the sum of the inside and outside hours =" + plat::strForm(hours) +
                  ". Can't be more than 24 hours in one day. Can't continue until this is fixed.");
    cumulative = cumulative + p;
    if (store) tables->setSchedule(k, static_cast<int>(s), dayType, static_cast<int>(j), cumulative, inside, outside);
  }
  if (store && !(cumulative >= 0.9999f && cumulative <= 1.0001f))
    return fail("Timekeeper file problem: In age group # " + S(a) + " for " + kind + " in season #" + S(s) +
                " the probabilities do not add to 1.0. Can't continue until this is fixed.");
  return true;
}

bool Reader::scheduleValue(float& v, const std::string& where, const char* field, const char* what, bool& shown) {
  const std::size_t at = in_.position();
  std::string fault;
  if (in_.readSingle(v)) {
    fault = plat::unsoundAmountText(v);
    if (fault.empty()) return true;
    fault += " at line ";
  } else if (in_.error() == plat::ItemReader::Error::OutOfRange) {
    fault = "the number " + in_.itemHere() + " at line ";
    what = nullptr;
  } else {
    return false;
  }
  in_.seek(at);
  shown = true;
  return fail("File " + name_ + " holds " + fault + std::to_string(in_.lineNumber()) + " (" + where + field +
              "), where only " + (what ? std::string(what) + " of 0 or more" : plat::singleRangeText()) +
              " can stand. Correct the file and run the analysis again." + std::string(kCantContinue));
}

bool Reader::secondPass(const Calendar& cal, TimekeeperTables& tables) {
  tables.resize(cal.retained, static_cast<int>(cal.seasons));
  in_.openText(std::string(text_));
  cutLine_ = 0;
  comma_ = {};
  std::string skipped;
  for (long long i = 0; i < cal.seasons + 2; ++i)
    if (!in_.readLine(skipped)) return endOfFile();
  int k = 0;
  for (long long a = 1; a <= cal.groups && k < cal.retained; ++a) {
    long long low = 0, high = 0;
    if (!ageGroupLine(a, low, high)) return false;
    int index = 0;
    if (retained(cal, a, low, high)) {
      index = ++k;
      tables.TimekeeperGroupLow[static_cast<std::size_t>(k)] = ToInt(low);
      tables.TimekeeperGroupHigh[static_cast<std::size_t>(k)] = ToInt(high);
    }
    for (long long s = 1; s <= cal.seasons; ++s)
      if (!seasonBlock(a, s, index, true, &tables)) return false;
  }
  return true;
}

}  // namespace

void ReadTimekeeperText(std::string_view text, int& Status, TimekeeperTables& tables,
                        const TimekeeperPopulation& population, plat::Ui& ui, const std::string& name) {
  Reader reader(text, name, population, ui);
  Calendar cal;
  if (!reader.firstPass(cal) || !reader.secondPass(cal, tables)) {
    Status = 1;
    return;
  }
  BuildDayIsWeekday(tables);
  BuildDaySeason(tables, cal.monthSeason);
  ui.msg("Timekeeper.txt successfully read", "Tolvane Analysis", plat::Buttons::OK, plat::Icon::Information);
}

void ReadTimekeeperFile(int& Status, TimekeeperTables& tables, int16_t& TimekeepingInUse,
                        const TimekeeperPopulation& population, const std::string& folder, plat::Ui& ui) {
  const auto path = plat::resolveExisting(kTimekeeperFileName, folder);
  if (!path) {
    const plat::Answer answer =
        ui.msg("Can't find file timekeeper.txt in main Tolvane folder. This is required for timekeeping calculations "
               "as set up in at least on of the contact libraries used in this analysis. Do you want to continue "
               "without using timekeeper algorithms?",
               kTimekeeperTitle, plat::Buttons::YesNo, plat::Icon::Information);
    if (answer == plat::Answer::Yes) {
      TimekeepingInUse = 0;
    } else {
      Status = 1;
    }
    return;
  }
  std::string text;
  if (!plat::readTextFile(*path, text)) {
    ui.msg("Can't read file timekeeper.txt in main Tolvane folder." + std::string(kCantContinue), kTimekeeperTitle,
           plat::Buttons::OK, plat::Icon::Information);
    Status = 1;
    return;
  }
  ReadTimekeeperText(text, Status, tables, population, ui, *path);
}

}  // namespace tolv10
