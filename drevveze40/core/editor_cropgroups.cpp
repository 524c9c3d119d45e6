/*
 * Sets and clears residues for whole crop groups in the residue file model, and supplies the list
 * text, captions and input checks that go with those actions. Adding, dropping and the test for
 * existing residues decide membership through firstSelectedGroup, which reads the stored group
 * rows. Only dropping recomputes those rows first, from the commodity codes; adding and listing
 * take them as they stand. The box checks work on text alone and never touch the model.
 */
#include "drevveze40/core/editor_cropgroups.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/core/numforms.h"

namespace drevveze40 {

namespace {

bool isSelected(const std::vector<int>& selected, int g) {
  return g >= 0 && static_cast<std::size_t>(g) < selected.size() && selected[static_cast<std::size_t>(g)] != 0;
}

// The first group of commodity c's row that is selected, 0 when none.
int firstSelectedGroup(const ResidueFileModel& m, int c, const std::vector<int>& selected) {
  const auto& row = m.ComCropGroups[static_cast<std::size_t>(c)];
  // The clamp keeps j inside the four-place row even if the stored count is out of range. With row
  // {2, 5, 6, 0} and only group 6 selected, the result is 6.
  const int n = std::clamp(row[0], 0, 3);
  for (int j = 1; j <= n; ++j)
    if (isSelected(selected, row[j])) return row[j];
  return 0;
}

}  // namespace

bool addTouchesExistingResidues(const ResidueFileModel& m, const std::vector<int>& selected) {
  for (int c = 1; c <= m.MaxCommodityIndex; ++c)
    if (m.ComResidue[c] > 0 && firstSelectedGroup(m, c, selected) != 0) return true;
  return false;
}

// Example with default 2, residue 0.5 and in-use food forms 0 and 3: keeping gives 0.5 and 2, 3;
// replacing gives 2 and 2, 2. So food forms are filled even where the commodity keeps its own
// residue.
void applyCropGroupAdd(ResidueFileModel& m, const std::vector<int>& selected, const std::vector<float>& defaults,
                       bool replace, int lastCommodity) {
  const int last = std::min(lastCommodity, m.MaxCommodityIndex);
  for (int c = 1; c <= last; ++c) {
    const int g = firstSelectedGroup(m, c, selected);
    if (g == 0) continue;
    // A group beyond the end of defaults counts as default 0, which in replace mode clears the
    // residues.
    const float d = static_cast<std::size_t>(g) < defaults.size() ? defaults[static_cast<std::size_t>(g)] : 0.0f;
    const bool inUse = m.ComNFF[c] != 0;
    if (replace) {
      m.ComResidue[c] = d;
    } else if (m.ComResidue[c] == 0) {
      m.ComResidue[c] = d;
    }
    if (!inUse) continue;
    for (int r = m.firstFoodForm(c); r <= m.lastFoodForm(c); ++r)
      if (replace || m.FFResidue[r] == 0) m.FFResidue[r] = d;
  }
}

void applyCropGroupDrop(ResidueFileModel& m, const dietary::CropGroupScheme& scheme, const std::vector<int>& selected,
                        int lastCommodity) {
  // getcg writes present by group number, so it must reach the larger of the two group counts. The
  // flags are not read here; only the rows matter.
  std::vector<int> present(static_cast<std::size_t>(std::max(m.CropGroupCount, scheme.groupCount)) + 1, 0);
  const int last = std::min(lastCommodity, m.MaxCommodityIndex);
  for (int c = 1; c <= last; ++c) {
    if (m.ComCropGroupCode[c].empty()) continue;
    // getcg trims its argument in place, so it gets a copy and the model's code stays as it was.
    std::string code = m.ComCropGroupCode[c];
    dietary::getcg(scheme, code, present, c, m.ComCropGroups);
    if (firstSelectedGroup(m, c, selected) == 0) continue;
    m.ComResidue[c] = 0;
    m.ComNFF[c] = 0;
  }
}

int countIncludedCommodities(const ResidueFileModel& m) {
  int n = 0;
  for (int c = 1; c <= m.MaxCommodityIndex; ++c)
    if (m.ComResidue[c] != 0) ++n;
  return n;
}

std::string cropGroupListText(const ResidueFileModel& m, int g, int& memberCount) {
  std::string out = "Commodities in Crop Group ";
  if (g >= 0 && static_cast<std::size_t>(g) < m.CropGroupName.size()) out += m.CropGroupName[static_cast<std::size_t>(g)];
  out += "\r\n\r\n";
  memberCount = 0;
  for (int c = 1; c <= m.MaxCommodityIndex; ++c) {
    const auto& row = m.ComCropGroups[static_cast<std::size_t>(c)];
    const int n = std::clamp(row[0], 0, 3);
    // Only the first n places are searched, so a leftover or zero value behind the count does not
    // make a commodity a member.
    if (std::find(row.begin() + 1, row.begin() + 1 + n, g) == row.begin() + 1 + n) continue;
    std::string code = m.ComCode[c];
    // Short codes are padded to line up the names; a longer code is not cut.
    if (code.size() < 12) code.append(12 - code.size(), ' ');
    out += code + m.ComName[c] + "\r\n";
    ++memberCount;
  }
  return out;
}

std::string cropGroupCaption(const std::string& name, DialogCaptionRule rule) {
  if (rule == DialogCaptionRule::FromSixthCharacter) return name.size() > 5 ? name.substr(5) : std::string();
  const auto at = name.find(')');
  return plat::trim(at == std::string::npos ? name : name.substr(at + 1));
}

// Copying stops at the first character that does not fit, so signs and exponents never reach val:
// "1.5.2" gives 1.5, "1e5" gives 1 and "-3" gives 0.
double defaultResidueValue(const std::string& text) {
  std::size_t i = 0;
  std::string digits;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      digits += ch;
    } else if (ch == '.' && !point) {
      point = true;
      digits += ch;
    } else {
      break;
    }
  }
  return plat::val(digits);
}

bool defaultResidueKeyAccepted(int keyAscii) {
  // Ctrl+A (select all) and Ctrl+C (copy) change nothing in the box and are kept too.
  return keyAscii == 1 || keyAscii == 3 || keyAscii == 8 || keyAscii == '.' || (keyAscii >= '0' && keyAscii <= '9');
}

// A value of 0 passes the range test, so an empty box is accepted. The range is tested before the
// decimals, so a text failing both gets the remembered entry back. "0.1234567" has seven decimals
// and is cut to "0.123456".
std::optional<ResidueBoxRefusal> checkDefaultResidueText(const std::string& text, const std::string& remembered) {
  const double v = defaultResidueValue(text);
  if (v > 0 && (v >= 1000 || v < 0.000001))
    return ResidueBoxRefusal{"Residue value must be greater than or equal to .000001 and less than 1000.", remembered};
  const std::string t = plat::trim(text);
  const auto point = t.find('.');
  if (point != std::string::npos && t.size() - point - 1 > 6)
    return ResidueBoxRefusal{"Residue value cannot have more than six digits to the right of the decimal point.",
                             t.substr(0, point + 7)};
  return std::nullopt;
}

}  // namespace drevveze40
