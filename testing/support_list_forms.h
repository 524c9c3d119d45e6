#pragma once
// Forms of a dietary support list (DrevSupport.txt) for the start-up tests of every program
// that reads it: its population names laid out another way, and damaged lists that the
// start-up must refuse naming the line.  One table and one check for all of them:
//   plat::testing::ExpectSupportListForms(folder + "/DrevSupport.txt", [&] {
//     plat::testing::SupportListStart r;  // run the program's start-up, fill r
//     return r;
//   });
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/textio.h"

namespace plat::testing {

// What may stand after the last population name of a support list, none of it read by the
// dietary programs: the end-of-file mark (Ctrl+Z) older editors leave, a note, names beyond
// the count followed by the mark.
inline std::vector<std::string> afterTheLastPopulationName() {
  return {"\x1a", "(list updated 12-01-2026)\r\n", "\"Teens\", \"Adults\"\r\n\x1a"};
}

// A population name line that looks like one quoted name but reads as two items.
inline constexpr const char* kNameLineWithQuotesInside = "\"Females 13-19 \"NP\" or nursing\"";

// A sound support list (lines end in CR LF) taken apart at its population names: the text up
// to and including the population count (the last line holding "="), and the names in double
// quotes after it, however many a line.
struct SupportListParts {
  std::string head;
  std::vector<std::string> names;

  // The line number of the first line after the head.
  int firstNameLine() const { return static_cast<int>(std::count(head.begin(), head.end(), '\n')) + 1; }
  // The list with these lines after the head, each ended by CR LF.
  std::string with(const std::vector<std::string>& lines) const {
    std::string text = head;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
  }
};

inline SupportListParts splitSupportList(const std::string& list) {
  SupportListParts parts;
  const std::size_t eq = list.rfind('=');
  EXPECT_NE(eq, std::string::npos) << "no population count";
  const std::size_t names = eq == std::string::npos ? 0 : list.find('\n', eq) + 1;
  parts.head = list.substr(0, names);
  for (std::size_t at = list.find('"', names); at != std::string::npos; at = list.find('"', at + 1)) {
    const std::size_t end = list.find('"', at + 1);
    if (end == std::string::npos) break;
    parts.names.push_back(list.substr(at + 1, end - at - 1));
    at = end;
  }
  EXPECT_EQ(parts.names.size(), static_cast<std::size_t>(std::atoi(parts.head.c_str() + eq + 1)))
      << "the names after the count are not its count of names in double quotes";
  return parts;
}

// Items laid out `perLine` a line, divided by ", ".
inline std::vector<std::string> itemLines(const std::vector<std::string>& items, std::size_t perLine) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i % perLine == 0)
      lines.push_back(items[i]);
    else
      lines.back() += ", " + items[i];
  }
  return lines;
}

inline std::vector<std::string> quotedNames(const std::vector<std::string>& names) {
  std::vector<std::string> items;
  for (const std::string& n : names) items.push_back("\"" + n + "\"");
  return items;
}

// A form of a sound list, and what a dietary program's start-up makes of it.
struct SupportListForm {
  std::string what;
  std::string text;
  // Empty: the start-up goes on without a word and reads the sound list's names.  Otherwise
  // it ends with one message that holds this (the fault, its line and the name that belongs
  // there).
  std::string refusal;
};

inline std::vector<SupportListForm> supportListForms(const std::string& soundList) {
  const SupportListParts parts = splitSupportList(soundList);
  const int n = static_cast<int>(parts.names.size());
  const int first = parts.firstNameLine();
  const std::vector<std::string> quoted = quotedNames(parts.names);
  const std::vector<std::string> oneALine = itemLines(quoted, 1), fourALine = itemLines(quoted, 4);
  auto at = [](int line, const std::string& text) { return " on line " + std::to_string(line) + " (" + text + ")"; };
  auto belongs = [n](int p) {
    return ", where population name " + std::to_string(p) + " of " + std::to_string(n) + " belongs";
  };
  std::vector<SupportListForm> forms = {
      {"one a line", parts.with(oneALine), ""},
      {"four a line", parts.with(fourALine), ""},
  };
  for (const std::string& tail : afterTheLastPopulationName())
    forms.push_back({"four a line, then " + tail, parts.with(fourALine) + tail, ""});

  // The file cut inside its last name: no closing quote, no line end.
  for (const auto& [what, lines] : {std::pair{"one a line", oneALine}, std::pair{"four a line", fourALine}}) {
    std::string text = parts.with(lines);
    text.resize(text.size() - 3);
    forms.push_back({std::string("cut inside its last name, ") + what, text,
                     "holds a name without its closing double quote" +
                         at(first + static_cast<int>(lines.size()) - 1, text.substr(text.rfind('\n') + 1)) +
                         belongs(n)});
  }
  // A line that holds only an end-of-file mark, where name 11 belongs.
  {
    const int p = std::min(n, 11);
    std::vector<std::string> lines = oneALine;
    lines.insert(lines.begin() + (p - 1), "\x1a");
    forms.push_back({"an end-of-file mark on a line of its own among the names", parts.with(lines),
                     "holds only an end-of-file mark (Ctrl+Z) on line " + std::to_string(first + p - 1) + belongs(p)});
  }
  // Four a line, name 6 (or the last) with double quotes inside, or without quotes holding a
  // comma.
  const int k = std::min(n, 6);
  const int kLine = first + (k - 1) / 4;
  for (const std::string& item :
       {std::string(kNameLineWithQuotesInside), std::string("Females 13-19 (not preg, or nursing)")}) {
    std::vector<std::string> items = quoted;
    items[k - 1] = item;
    const std::vector<std::string> lines = itemLines(items, 4);
    forms.push_back({"four a line, name " + std::to_string(k) + " written " + item, parts.with(lines),
                     "holds more than one item" + at(kLine, lines[(k - 1) / 4]) + belongs(k)});
  }
  // A comma ending the first name's line: an empty name would be read after it.
  if (n >= 2) {
    std::vector<std::string> lines = oneALine;
    lines[0] += ",";
    forms.push_back({"a comma after the first name, one a line", parts.with(lines),
                     "holds a comma with no name after it" + at(first, lines[0]) + belongs(2)});
  }
  // A blank line before the last line of names, four a line.
  {
    std::vector<std::string> lines = fourALine;
    const int p = 4 * (static_cast<int>(lines.size()) - 1) + 1;
    lines.insert(lines.end() - 1, "");
    forms.push_back({"a blank line among the names, four a line", parts.with(lines),
                     "holds a blank line " + std::to_string(first + static_cast<int>(lines.size()) - 2) + belongs(p)});
  }
  return forms;
}

// What a program's start-up made of its support list.
struct SupportListStart {
  bool started = false;
  // The population names it keeps, 1 to n (none when the program keeps no names).
  std::optional<std::vector<std::string>> names;
  std::vector<std::string> messages;  // the texts of the messages it showed
};

// Writes each form of the sound list at `path` in its place, runs the program's start-up and
// checks what it made of it; then puts the sound list back.
inline void ExpectSupportListForms(const std::string& path, const std::function<SupportListStart()>& start) {
  std::string sound;
  ASSERT_TRUE(plat::readTextFile(path, sound));
  const std::vector<std::string> names = splitSupportList(sound).names;
  for (const SupportListForm& form : supportListForms(sound)) {
    SCOPED_TRACE(form.what);
    ASSERT_TRUE(plat::writeFileAtomic(path, form.text));
    const SupportListStart r = start();
    if (form.refusal.empty()) {
      EXPECT_TRUE(r.started);
      EXPECT_EQ(r.messages, std::vector<std::string>{});
      if (r.names) {
        EXPECT_EQ(*r.names, names);
      }
    } else {
      EXPECT_FALSE(r.started);
      ASSERT_EQ(r.messages.size(), 1u);
      EXPECT_NE(r.messages[0].find(form.refusal), std::string::npos) << r.messages[0] << "\nwanted: " << form.refusal;
    }
  }
  ASSERT_TRUE(plat::writeFileAtomic(path, sound));
}

}  // namespace plat::testing
