#pragma once
// Edits of a file's text for tests that damage one line of a sound file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace plat::testing {

// The text with the whole line that holds `part` written as `line` (lines end in CR LF).
// A part the text does not hold fails the test and leaves the text as it is.
inline std::string withLine(std::string text, const std::string& part, const std::string& line) {
  const std::size_t at = text.find(part);
  EXPECT_NE(at, std::string::npos) << part;
  if (at == std::string::npos) return text;
  const std::size_t begin = text.rfind('\n', at) + 1, end = text.find("\r\n", at);
  return text.replace(begin, end - begin, line);
}

// The text with its first `part` written as `replacement`.  A part the text does not hold
// fails the test and leaves the text as it is.
inline std::string withPart(std::string text, const std::string& part, const std::string& replacement) {
  const std::size_t at = text.find(part);
  EXPECT_NE(at, std::string::npos) << part;
  if (at == std::string::npos) return text;
  return text.replace(at, part.size(), replacement);
}

// The text (ending in CR LF) with its last line written as `line`; lineNumber, when given,
// receives that line's number.
inline std::string withLastLine(const std::string& text, const std::string& line, int* lineNumber = nullptr) {
  EXPECT_TRUE(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) << "no CR LF at the end";
  const std::size_t end = text.size() >= 2 ? text.size() - 2 : 0;
  const std::size_t begin = end == 0 ? 0 : text.rfind('\n', end - 1) + 1;
  if (lineNumber)
    *lineNumber = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(begin), '\n')) + 1;
  return text.substr(0, begin) + line + "\r\n";
}

// The text as a desktop editor saves it as "Unicode": UTF-16 with its byte order mark, each
// byte of the text one character (little-endian as those editors write it; big-endian on
// request).
inline std::string asUtf16(const std::string& text, bool bigEndian = false) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : text) {
    if (bigEndian) out += '\0';
    out += c;
    if (!bigEndian) out += '\0';
  }
  return out;
}

// The same without the byte order mark, as some editors and converters save it.
inline std::string asUtf16WithoutMark(const std::string& text, bool bigEndian = false) {
  return asUtf16(text, bigEndian).substr(2);
}

// A text file saved so that it is no plain text, with the reason its refusal gives ("File X "
// + reason + "."): as UTF-16 with its byte order mark and without it, in either byte order,
// and with a NUL byte put in before the byte at nulAt.
struct NotPlainText {
  std::string bytes;
  std::string reason;
};
inline std::vector<NotPlainText> notPlainTextForms(const std::string& text, std::size_t nulAt) {
  const std::string utf16 = "is saved as UTF-16 (Unicode) text, not as plain text (ANSI)";
  const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(nulAt, text.size())), '\n') + 1;
  return {{asUtf16(text), utf16},
          {asUtf16(text, true), utf16},
          {asUtf16WithoutMark(text), utf16},
          {asUtf16WithoutMark(text, true), utf16},
          {std::string(text).insert(nulAt, 1, '\0'),
           "holds NUL bytes (the first on line " + std::to_string(line) + "), not plain text (ANSI)"}};
}

}  // namespace plat::testing
