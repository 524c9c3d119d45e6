/*
 * Turns single-precision values into report text through the shared picture functions; scientific
 * text is formatted first, then aligned in place under the picture of its column.
 */
#include "longrun40/core/report_text.h"

#include "common/core/picture.h"

namespace longrun40 {

std::string FormatPicture(float v, std::string_view picture) { return common::FormatWithPicture(v, picture); }

std::string Pictured(float v, std::string_view picture) { return common::FormatAligned(v, picture); }

std::string ScientificUnder(float v, std::string_view picture) {
  std::string text = common::FormatWithPicture(v, "scientific");
  common::AlignDecimalPoint(picture, text, text);
  return text;
}

}  // namespace longrun40
