#include "common/core/dietary/support_list.h"

#include <cstdint>
#include <string_view>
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
  const std::string& text() const { return in_.text(); }
  void seek(std::size_t at) { in_.seek(at); }
  std::size_t position() const { return in_.position(); }
  int lineAt(std::size_t at) const { return plat::lineAtPosition(in_.text(), at); }

 private:
  const SupportListRules& rules_;
  SupportList& list_;
  SupportFault& fault_;
  plat::ItemReader in_;
  int valueLine_ = 0;
};

// A fault among the population names: what it is, the start of its line and the name that
// belongs there.
struct NameFault {
  enum class Kind { None, EndsEarly, TwoItems, Unclosed, CommaAtLineEnd, Blank, EndMarkLine } kind = Kind::None;
  std::size_t line = 0;  // position of the start of the line (for EndsEarly: the end of the text)
  int name = 0;
};

// Reads `count` population names into names[1..count] from `at` (the start of a line) as
// items: a name in double quotes, or one without them that has its line to itself.  Names in
// double quotes may share a line, a comma between two of them.  Whatever would give a
// population another's name stops the reading at its line: a name without quotes beside
// another item (a comma in it splits it in two), anything but blanks between a closing quote
// and the next comma or line end (a double quote inside the name), a closing quote missing
// from the name's line, a comma that ends a line (an empty name would be read after it), a
// blank line, and a line that holds only an end-of-file mark (Ctrl+Z).  Nothing after the
// last name is read, not even after a comma that follows it.  Each byte is looked at once.
// On return `at` is where the reading stopped.
NameFault readPopulationNames(std::string_view t, std::size_t& at, int count, std::vector<std::string>& names) {
  using K = NameFault::Kind;
  const std::size_t n = t.size();
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
  auto skipBlanks = [&] {
    while (at < n && isBlank(t[at])) ++at;
  };
  auto skipLineEnd = [&] {
    if (t[at] == '\r' && at + 1 < n && t[at + 1] == '\n') ++at;
    ++at;
  };
  std::size_t line = at;  // the start of the line being read
  bool afterComma = false;  // the next name follows a comma on the line of the one before
  for (int p = 1; p <= count; ++p) {
    if (!afterComma) line = at;
    skipBlanks();
    if (at >= n) return {K::EndsEarly, n, p};
    if (afterComma && t[at] != '"') return {isLineEnd(t[at]) ? K::CommaAtLineEnd : K::TwoItems, line, p};
    if (isLineEnd(t[at])) return {K::Blank, line, p};
    if (t[at] == '"') {
      std::size_t end = at + 1;
      while (end < n && t[end] != '"' && !isLineEnd(t[end])) ++end;
      if (end >= n || t[end] != '"') return {K::Unclosed, line, p};
      names[p].assign(t.substr(at + 1, end - at - 1));
      at = end + 1;
      skipBlanks();
      afterComma = at < n && t[at] == ',';
      if (afterComma) {
        ++at;
      } else if (at < n) {
        if (!isLineEnd(t[at])) return {K::TwoItems, line, p};
        skipLineEnd();
      }
      continue;
    }
    std::size_t end = at;
    while (end < n && !isLineEnd(t[end])) ++end;
    std::string_view name = t.substr(at, end - at);
    if (name.find(',') != std::string_view::npos) return {K::TwoItems, line, p};
    while (isBlank(name.back())) name.remove_suffix(1);
    if (name.find_first_not_of("\x1a \t") == std::string_view::npos) return {K::EndMarkLine, line, p};
    names[p].assign(name);
    at = end;
    if (at < n) skipLineEnd();
  }
  return {};
}

// The reason of a name fault, as the rest of a sentence about the file.
std::string nameFaultReason(const NameFault& f, int line, std::string_view text, int count) {
  using K = NameFault::Kind;
  std::size_t end = f.line;
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
  const std::string shown =
      " on line " + std::to_string(line) + " (" + plat::trim(text.substr(f.line, end - f.line)) + ")";
  const std::string belongs =
      ", where population name " + std::to_string(f.name) + " of " + std::to_string(count) + " belongs: ";
  const std::string rule =
      "a name without double quotes stands alone on its line; names in double quotes may share a line, a comma "
      "between two of them, and hold no double quote";
  switch (f.kind) {
    case K::TwoItems: return "holds more than one item" + shown + belongs + rule;
    case K::Unclosed: return "holds a name without its closing double quote" + shown + belongs + rule;
    case K::CommaAtLineEnd: return "holds a comma with no name after it" + shown + belongs + rule;
    case K::Blank:
      return "holds a blank line " + std::to_string(line) + belongs + "every line among the names holds a name";
    case K::EndMarkLine:
      return "holds only an end-of-file mark (Ctrl+Z) on line " + std::to_string(line) + belongs +
             "the mark may stand only after the last name";
    default: return "";
  }
}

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
  // The names, as items (readPopulationNames).  A count below 0 reads none and is left to the
  // programs' own check of the count.
  list.PopulationNames.assign(list.PopulationCount < 0 ? 1 : static_cast<std::size_t>(list.PopulationCount) + 1, "");
  std::size_t at = in.position();
  const NameFault nameFault = readPopulationNames(in.text(), at, list.PopulationCount, list.PopulationNames);
  if (nameFault.kind == NameFault::Kind::EndsEarly) return in.fail(Kind::EndsEarly, S::PopulationNames, in.lineAt(at));
  if (nameFault.kind != NameFault::Kind::None) {
    const int line = in.lineAt(nameFault.line);
    return in.fail(Kind::BrokenNameLine, S::PopulationNames, line,
                   nameFaultReason(nameFault, line, in.text(), list.PopulationCount));
  }
  in.seek(at);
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
