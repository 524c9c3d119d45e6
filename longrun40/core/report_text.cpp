#include "longrun40/core/report_text.h"

#include "common/core/picture.h"

namespace longrun {

std::string FormatPicture(float v, std::string_view picture) { return common::FormatWithPicture(v, picture); }

std::string Pictured(float v, std::string_view picture) { return common::FormatAligned(v, picture); }

std::string ScientificUnder(float v, std::string_view picture) {
  std::string text = common::FormatWithPicture(v, "scientific");
  common::AlignDecimalPoint(picture, text, text);
  return text;
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) c = static_cast<char>(u - 0x20);
  }
  return out;
}

}  // namespace longrun
