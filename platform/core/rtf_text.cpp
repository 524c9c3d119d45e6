#include "platform/core/rtf_text.h"

#include <initializer_list>

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "platform/core/text.h"

namespace plat {

namespace {

// Destinations whose text is never shown.
constexpr std::array<std::string_view, 24> kHiddenDestinations = {
    "fonttbl", "colortbl", "stylesheet", "info",     "pict",     "object",   "header",   "footer",
    "headerl", "headerr",  "headerf",    "footerl",  "footerr",  "footerf",  "listtable", "listoverridetable",
    "rsidtbl", "generator", "xmlnstbl",  "themedata", "datastore", "latentstyles", "fldinst", "filetbl"};

struct GroupState {
  bool hidden = false;  // the group's text is not shown
  int unicodeSkip = 1;  // characters after \uN to skip (\ucN)
};

// The typographic signs named by control words, as bytes of the 8-bit text.
struct NamedSign {
  std::string_view word;
  char byte;
};
constexpr std::array<NamedSign, 7> kNamedSigns = {{{"emdash", '\x97'},
                                                   {"endash", '\x96'},
                                                   {"bullet", '\x95'},
                                                   {"lquote", '\x91'},
                                                   {"rquote", '\x92'},
                                                   {"ldblquote", '\x93'},
                                                   {"rdblquote", '\x94'}}};

// Gives 0 for a word that names no sign, which works as a marker because no entry in the table has
// the byte 0.
char signOf(std::string_view word) {
  for (const NamedSign& s : kNamedSigns)
    if (s.word == word) return s.byte;
  return 0;
}

bool isHidden(std::string_view word) {
  return std::find(kHiddenDestinations.begin(), kHiddenDestinations.end(), word) != kHiddenDestinations.end();
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Converter {
 public:
  explicit Converter(std::string_view in) : in_(in) {}

  std::string run() {
    groups_.push_back({});
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      switch (c) {
        case '{':
          // The inner group starts as a copy, so a group nested in a hidden one is hidden too.
          groups_.push_back(groups_.back());
          groupStart_ = true;
          break;
        case '}':
          // The bottom state stays even when there are more closing braces than opening ones, so
          // group() always has an element to return.
          if (groups_.size() > 1) groups_.pop_back();
          groupStart_ = false;
          break;
        case '\\':
          control();
          break;
        case '\r':
        // Line ends leave groupStart_ set: a destination word on the line after its brace still
        // counts as the group's first.
        case '\n':
          break;
        default:
          emit(c);
          groupStart_ = false;
          break;
      }
    }
    return out_;
  }

 private:
  GroupState& group() { return groups_.back(); }

  // Skipping comes before the hidden test, so replacement characters are counted off in hidden
  // groups as well.
  void emit(char c) {
    if (skipChars_ > 0) {
      --skipChars_;
      return;
    }
    if (!group().hidden) out_.push_back(c);
  }
  void emitText(std::string_view s) {
    for (char c : s) emit(c);
  }

  // A character by its code: its byte of the 8-bit text, else its UTF-8 bytes (a surrogate,
  // which is no character, as the replacement character).
  void unicode(char32_t c) {
    skipChars_ = 0;
    if (const int b = byteOfCharacter(c); b >= 0) {
      emit(static_cast<char>(b));
      return;
    }
    if (c >= 0xD800 && c <= 0xDFFF) c = U'\uFFFD';
    // Two bytes below 0x800, three from there up: 0x141 without an 8-bit byte gives C5 81, and
    // U+FFFD gives EF BF BD.
    if (c < 0x800) {
      emitBytes({static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))});
    } else {
      emitBytes({static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                static_cast<char>(0x80 | (c & 0x3F))});
    }
  }
  void emitBytes(std::initializer_list<char> s) {
    for (char c : s) emit(c);
  }

  void control() {
    // The flag is saved before it is cleared: only the first control after the brace may hide the
    // group.
    const bool atStart = groupStart_;
    groupStart_ = false;
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      symbol(c, atStart);
      return;
    }
    std::size_t start = pos_;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])) && pos_ - start < 32) ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    bool hasParam = false;
    bool negative = false;
    long long param = 0;
    if (pos_ < in_.size() && in_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
      hasParam = true;
      // Further digits are read but no longer counted, so a long number cannot overflow: the
      // largest value is 9999999999.
      if (param < 1000000000) param = param * 10 + (in_[pos_] - '0');
      ++pos_;
    }
    if (negative) param = -param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    controlWord(word, hasParam, param, atStart);
  }

  void symbol(char c, bool atStart) {
    switch (c) {
      case '\\': case '{': case '}': emit(c); break;
      case '~': emit(' '); break;
      case '_': emit('-'); break;
      case '*':
        if (atStart) group().hidden = true;
        break;
      case '\'': {
        const int hi = pos_ < in_.size() ? hexDigit(in_[pos_]) : -1;
        const int lo = pos_ + 1 < in_.size() ? hexDigit(in_[pos_ + 1]) : -1;
        // Without two hex digits only the \' is dropped and what follows is read as ordinary
        // input; with them, \'e9 gives 14 * 16 + 9 = 233.
        if (hi < 0 || lo < 0) break;
        pos_ += 2;
        emit(static_cast<char>(hi * 16 + lo));
        break;
      }
      // For a CR LF after the backslash, the CR gives the line end and run() then passes over the
      // LF, so only one break results.
      case '\r': case '\n': emitText("\r\n"); break;  // "\" before a line end: \par
      default: break;  // \- and the rest: nothing
    }
  }

  void controlWord(std::string_view w, bool hasParam, long long param, bool atStart) {
    if (atStart && isHidden(w)) {
      group().hidden = true;
      return;
    }
    if (w == "par" || w == "line" || w == "sect" || w == "page") {
      emitText("\r\n");
    } else if (w == "tab") {
      emit('\t');
    } else if (const char sign = signOf(w); sign != 0) {
      emit(sign);
    } else if (w == "uc" && hasParam) {
      group().unicodeSkip = static_cast<int>(std::clamp<long long>(param, 0, 16));
    } else if (w == "u" && hasParam) {
      const long long code = param < 0 ? param + 65536 : param;
      unicode(code >= 0 && code <= 0xFFFF ? static_cast<char32_t>(code) : U'\uFFFD');
      // Set only after unicode(), which clears the count and emits through the same emit().
      skipChars_ = group().unicodeSkip;
    } else if (w == "bin" && hasParam) {
      const std::size_t n = static_cast<std::size_t>(std::max<long long>(param, 0));
      // Jumping over the raw bytes keeps braces and backslashes among them from being read as RTF;
      // a count past the end stops at the end.
      pos_ = std::min(in_.size(), pos_ + n);
    }
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<GroupState> groups_;
  bool groupStart_ = false;
  int skipChars_ = 0;
  std::string out_;
};

}  // namespace

bool isRichText(std::string_view text) { return text.substr(0, 5) == "{\\rtf"; }

std::string rtfToText(std::string_view rtf) {
  if (!isRichText(rtf)) return std::string(rtf);
  return Converter(rtf).run();
}

}  // namespace plat
