#include "common/core/dietary/support_list.h"

#include <cstdint>
#include <vector>

#include "platform/core/numforms.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace dietary {

namespace {

using Kind = SupportFault::Kind;

class ListReader {
 public:
  ListReader(const SupportListRules& rules, SupportList& list, SupportFault& fault)
      : rules_(rules), list_(list), fault_(fault) {}

  void openText(std::string text) { in_.openText(std::move(text)); }

  bool line(SupportStep step, std::string& s) {
    if (in_.readLine(s)) return true;
    return fail(Kind::EndsEarly, step, in_.lineNumber());
  }
  bool item(SupportStep step, std::string& s) {
    if (in_.readText(s)) return true;
    return fail(in_.error() == plat::ItemReader::Error::NotANumber ? Kind::NotANumber : Kind::EndsEarly, step,
                in_.lineNumber());
  }
  // A value line: the number after the first "=" (the whole line when none), rounded
  // half to even, within the 16-bit range.
  bool value(SupportStep step, int& v) {
    std::string s;
    if (!line(step, s)) return false;
    valueLine_ = in_.lineNumber() - 1;
    const auto eq = s.find('=');
    const double d = plat::val(eq == std::string::npos ? std::string_view(s) : std::string_view(s).substr(eq + 1));
    if (!(d >= INT16_MIN - 0.5 && d < INT16_MAX + 0.5)) return fail(Kind::OutOfRange, step, valueLine_);
    const long long r = plat::roundHalfEven(d);
    if (r < INT16_MIN || r > INT16_MAX) return fail(Kind::OutOfRange, step, valueLine_);
    v = static_cast<int>(r);
    return true;
  }
  // The caller's check after a step (line: of its value, else of the next item).
  bool checked(SupportStep step, int line = 0) {
    if (!rules_.check || rules_.check(step, list_, line != 0 ? line : in_.lineNumber())) return true;
    return fail(Kind::Refused, step, line);
  }
  int valueLine() const { return valueLine_; }
  bool fail(Kind k, SupportStep step, int line, std::string reason = "") {
    fault_ = {k, step, line, std::move(reason)};
    return false;
  }
  std::size_t position() const { return in_.position(); }
  int lineAt(std::size_t at) const { return plat::lineAtPosition(in_.text(), at); }
  // Whether the item just read took the rest of its line (nothing but blanks after it).
  bool itemEndedItsLine() const {
    const std::size_t at = in_.position();
    return at >= in_.text().size() || (at > 0 && (in_.text()[at - 1] == '\n' || in_.text()[at - 1] == '\r'));
  }
  // Whether the text from `from` to the reading position holds a double quote.
  bool quoteSince(std::size_t from) const {
    return in_.text().find('"', from) < in_.position();
  }
  // The text of a line (1-based), without its line end.
  std::string lineText(int n) const {
    const std::vector<std::string> lines = plat::splitLines(in_.text());
    return n >= 1 && n <= static_cast<int>(lines.size()) ? lines[n - 1] : std::string();
  }

 private:
  const SupportListRules& rules_;
  SupportList& list_;
  SupportFault& fault_;
  plat::ItemReader in_;
  int valueLine_ = 0;
};

}  // namespace

bool ReadSupportList(const std::string& path, const SupportListRules& rules, SupportList& list, SupportFault& fault) {
  std::string text;
  if (!plat::readTextFile(path, text)) {
    fault = {SupportFault::Kind::CannotOpen, SupportStep::FirstLine, 1, ""};
    return false;
  }
  return ParseSupportList(std::move(text), rules, list, fault);
}

bool ParseSupportList(std::string fileText, const SupportListRules& rules, SupportList& out, SupportFault& fault) {
  fault = {};
  // Two bytes to a letter, or NUL bytes: every value would read as the mark, NUL bytes and
  // letters, every count as 0.
  if (std::string reason = plat::notPlainTextReason(fileText); !reason.empty()) {
    fault = {Kind::NotPlainText, SupportStep::FirstLine, 1, std::move(reason)};
    return false;
  }
  // An end-of-file mark (Ctrl+Z) that older editors leave at the end: the file ends there.
  if (const std::size_t mark = fileText.find('\x1a');
      mark != std::string::npos && fileText.find_first_not_of(" \t\r\n\x1a", mark) == std::string::npos)
    fileText.erase(mark);
  SupportList list;
  ListReader in(rules, list, fault);
  in.openText(std::move(fileText));
  using S = SupportStep;
  std::string text;
  if (!in.line(S::FirstLine, text) || !in.checked(S::FirstLine)) return false;
  if (!in.value(S::Database, list.ConsumptionDatabase) || !in.checked(S::Database, in.valueLine())) return false;
  if (rules.versionLine && (!in.line(S::Version, list.RacFFVersion) || !in.checked(S::Version))) return false;
  if (!in.line(S::SurveyName, list.SurveyName) || !in.checked(S::SurveyName)) return false;
  const int names = rules.seventhFileForCsfii && list.ConsumptionDatabase == 0 ? 7 : 6;
  for (int i = 1; i <= names; ++i)
    if (!in.item(S::SupportFiles, list.SupportFiles[i])) return false;
  if (!in.checked(S::SupportFiles)) return false;
  if (!in.value(S::IntakeFirst, list.IntakeFirst) || !in.checked(S::IntakeFirst, in.valueLine())) return false;
  if (!in.value(S::IntakeLast, list.IntakeLast) || !in.checked(S::IntakeLast, in.valueLine())) return false;
  if (list.IntakeFirst < 0) return in.fail(Kind::OutOfRange, S::IntakeFirst, in.valueLine() - 1);
  const std::size_t size = list.IntakeLast < 0 ? 0 : static_cast<std::size_t>(list.IntakeLast) + 1;
  for (S step : {S::DailyTotalFiles, S::EatingOccasionFiles}) {
    auto& names = step == S::DailyTotalFiles ? list.DailyTotalFiles : list.EatingOccasionFiles;
    names.assign(size, "");
    if (!in.line(step, text)) return false;
    for (int n = list.IntakeFirst; n <= list.IntakeLast; ++n)
      if (!in.item(step, names[n])) return false;
    if (!in.checked(step)) return false;
  }
  const std::pair<S, int*> counts[] = {{S::MaxCommodityIndex, &list.MaxCommodityIndex},
                                       {S::CommodityCount, &list.CommodityCount},
                                       {S::FoodFormCount, &list.FoodFormCount},
                                       {S::PopulationCount, &list.PopulationCount}};
  for (const auto& [step, v] : counts)
    if (!in.value(step, *v) || !in.checked(step, in.valueLine())) return false;
  // The names, one a line.  A line that does not hold exactly one name would give every later
  // population the name of another, so it is refused naming the line: two items (a comma
  // outside double quotes, or a double quote inside the name), a name whose closing quote is
  // not on its line, or a blank line among the names.  What follows the last name (a note, an
  // end-of-file mark) is not read.
  list.PopulationNames.assign(list.PopulationCount < 0 ? 1 : static_cast<std::size_t>(list.PopulationCount) + 1, "");
  for (int p = 1; p <= list.PopulationCount; ++p) {
    const std::size_t start = in.position();  // the start of the name's line
    std::string& name = list.PopulationNames[p];
    if (!in.item(S::PopulationNames, name)) return false;
    enum class Fault { None, Unclosed, TwoItems, Blank } fault = Fault::None;
    if (name.find_first_of("\r\n") != std::string::npos)
      fault = Fault::Unclosed;
    else if (!in.itemEndedItsLine())
      fault = Fault::TwoItems;
    else if (name.empty() && !in.quoteSince(start))
      fault = Fault::Blank;
    if (fault == Fault::None) continue;
    const int line = in.lineAt(start);
    const std::string belongs =
        "population name " + std::to_string(p) + " of " + std::to_string(list.PopulationCount) + " belongs";
    const std::string where = " on line " + std::to_string(line) + " (" + plat::trim(in.lineText(line)) + "), where " +
                              belongs + ": a name stands alone on its line, in double quotes where it holds a "
                              "comma, and holds no double quote";
    std::string reason = fault == Fault::Unclosed   ? "holds a name without its closing double quote" + where
                         : fault == Fault::TwoItems ? "holds more than one item" + where
                                                    : "holds a blank line " + std::to_string(line) + " where " +
                                                          belongs + ": a name stands alone on its line";
    return in.fail(Kind::BrokenNameLine, S::PopulationNames, line, std::move(reason));
  }
  if (!in.checked(S::PopulationNames) || !in.checked(S::Done)) return false;
  out = std::move(list);
  return true;
}

void ShowSupportListMissing(plat::Ui& ui, const std::string& title, const std::string& name) {
  ui.msg("File " + name + " is not located in the current directory, can't proceed without this file.",
         title, plat::Buttons::OK, plat::Icon::Information);
}

bool CheckSupportFilesPresent(plat::Ui& ui, const std::vector<std::string>& missing) {
  if (missing.empty()) return true;
  std::string list;
  for (const std::string& m : missing) list += " " + m;
  ui.msg("The following support file(s) are missing from the DREV directory: " + list + ".   Can't continue.",
         "Fatal error!", plat::Buttons::OK, plat::Icon::Critical);
  return false;
}

}  // namespace dietary
