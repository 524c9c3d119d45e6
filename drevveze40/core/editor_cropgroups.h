#pragma once
// Crop-group actions of the residue file editor: adding the commodities of crop groups
// with a default residue, dropping them, the crop-group food list, and the rules of the
// default-residue boxes.
#include <optional>
#include <string>
#include <vector>

#include "drevveze40/core/editor_profile.h"
#include "drevveze40/core/model.h"

namespace drevveze40 {

// selected and defaults are indexed by crop-group number (0..CropGroupCount).

// True when some commodity with a residue above 0 belongs to a selected group (Add then
// asks whether to replace existing residues).
bool addTouchesExistingResidues(const ResidueFileModel& m, const std::vector<int>& selected);

// The actions change commodities 1 to lastCommodity (the program's CommodityScanCount;
// never beyond MaxCommodityIndex).
inline constexpr int kEveryCommodity = 1 << 30;

// Add: every commodity with a selected group takes the default of the first of its
// groups (in its row's order) that is selected.  Keeping: a residue of 0 takes it, and
// in-use food forms with residue 0 take it.  Replacing: the commodity and all its in-use
// food forms take it.
void applyCropGroupAdd(ResidueFileModel& m, const std::vector<int>& selected, const std::vector<float>& defaults,
                       bool replace, int lastCommodity = kEveryCommodity);

// Drop: every commodity with a crop-group code whose (recomputed) row names a selected
// group gets residue 0 and its food forms out of use; food-form residues stay.
void applyCropGroupDrop(ResidueFileModel& m, const dietary::CropGroupScheme& scheme, const std::vector<int>& selected,
                        int lastCommodity = kEveryCommodity);

// Commodities whose residue is not 0.
int countIncludedCommodities(const ResidueFileModel& m);

// The crop-group food list cropgrp.tmp of group g: title, empty line, one line per member
// (code padded to 12, name).  memberCount receives the number of member lines.
std::string cropGroupListText(const ResidueFileModel& m, int g, int& memberCount);
inline constexpr const char* kCropGroupListFile = "cropgrp.tmp";

// The caption of a check box of the crop-group dialog: by default the text after the
// first ")" of the group's name, trimmed (the whole name, trimmed, when it holds no ")");
// the agency dialog's rule drops the name's first five characters.
std::string cropGroupCaption(const std::string& name,
                             DialogCaptionRule rule = DialogCaptionRule::AfterParenthesis);

// Default-residue boxes.
// The value of a box's text: the decimal number at its start (digits with at most one
// point), 0 when there is none.
double defaultResidueValue(const std::string& text);
// A typed character is kept: backspace, digits and ".", and Ctrl+A and Ctrl+C.
bool defaultResidueKeyAccepted(int keyAscii);

struct ResidueBoxRefusal {
  std::string message;
  std::string replacement;  // the box's new text
};
// The check of a box's changed text: out of range (the remembered entry comes back) or
// more than six decimals (the text is cut).  Nothing when the text passes.
std::optional<ResidueBoxRefusal> checkDefaultResidueText(const std::string& text, const std::string& remembered);

}  // namespace drevveze40
