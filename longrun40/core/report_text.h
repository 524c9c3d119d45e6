#pragma once
// Number texts of the chronic reports: a value formatted with a picture ("#" digits,
// "," thousands grouping, "." the decimal point; "scientific") and aligned under the
// same picture.
#include <string>
#include <string_view>

namespace longrun40 {

// The value formatted with picture and aligned under it (the report column text).
std::string Pictured(float v, std::string_view picture);
// The value in scientific form ("1.23E-05") aligned under picture.
std::string ScientificUnder(float v, std::string_view picture);
// The value formatted with picture, not aligned.
std::string FormatPicture(float v, std::string_view picture);

}  // namespace longrun40
