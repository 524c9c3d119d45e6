#include "longrun40/core/report_text.h"

#include <cmath>
#include <cstdio>

namespace longrun {

namespace {

std::string formatScientific(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2E", static_cast<double>(v));
  return buf;
}

std::string align(std::string_view picture, std::string text) {
  const std::size_t L = picture.size();
  const std::size_t p = picture.find('.');
  if (p == std::string_view::npos) {
    if (text.empty()) text = "0";
    if (text.size() > L) return text;
    return std::string(L - text.size(), ' ') + text;
  }
  const std::size_t pos = p + 1;  // 1-based
  std::string filler = pos == 1 ? "." + std::string(L - 1, '0')
                                : std::string(pos - 2, ' ') + "0." + std::string(L - pos, '0');
  if (text == ".") text = ".0";
  const std::size_t tq = text.find('.');
  const std::size_t q = tq == std::string::npos ? 0 : tq + 1;
  if (q > pos) return text;
  std::size_t start = pos - q;  // 0-based start of the overwrite
  for (std::size_t k = 0; k < text.size() && start + k < L; ++k) filler[start + k] = text[k];
  return filler;
}

}  // namespace

std::string FormatPicture(float v, std::string_view picture) {
  if (picture == "scientific") return formatScientific(v);
  const std::size_t p = picture.find('.');
  const int decimals = p == std::string_view::npos ? 0 : static_cast<int>(picture.size() - p - 1);
  const bool grouping = picture.find(',') != std::string_view::npos;
  long double scaled = std::fabs(static_cast<long double>(v)) * std::pow(10.0L, decimals);
  long double rounded = std::floor(scaled + 0.5L);
  long double scale = std::pow(10.0L, decimals);
  long double whole = std::floor(rounded / scale);
  long double frac = rounded - whole * scale;
  std::string intPart;
  if (whole > 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0Lf", whole);
    intPart = buf;
    if (grouping)
      for (int k = static_cast<int>(intPart.size()) - 3; k > 0; k -= 3) intPart.insert(static_cast<std::size_t>(k), ",");
  }
  std::string out = intPart;
  if (p != std::string_view::npos) {
    out += ".";
    if (decimals > 0) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%0*.0Lf", decimals, frac);
      std::string d = buf;
      while (!d.empty() && d.back() == '0') d.pop_back();
      out += d;
    }
  }
  if (v < 0 && rounded > 0) out = "-" + out;
  return out;
}

std::string Pictured(float v, std::string_view picture) { return align(picture, FormatPicture(v, picture)); }

std::string ScientificUnder(float v, std::string_view picture) { return align(picture, formatScientific(v)); }

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) c = static_cast<char>(u - 0x20);
  }
  return out;
}

}  // namespace longrun
