/*
 * Tests the files and the CEC bounds chosen for a run and returns verdicts for the caller to act
 * on, keeping nothing between calls. The residue checks open the file itself, one for its leading
 * items and one through the full residue reader. The bound checks come in two strengths: those for
 * a single box let a blank pass, while the one on exit demands both values.
 */
#include "tolv10/core/runsetup/input_checks.h"

#include <algorithm>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "tolv10/core/readers/residue_readers.h"

namespace tolv10 {

ResidueFormatCheck CheckResidueFormatCode(const std::string& path, const std::string& makeCode) {
  ResidueFormatCheck r;
  plat::ItemReader in;
  if (!in.open(path)) return r;
  double rfd = 0;
  // The items are read in file order; the number is read only to reach the tag. A file that ends
  // early returns what was read so far.
  if (!in.readText(r.chemicalName) || !in.readDouble(rfd) || !in.readText(r.tag)) return r;
  // The empty code is excluded first because find would report it in any tag, and every file would
  // pass.
  r.passed = !makeCode.empty() && r.tag.find(makeCode) != std::string::npos;
  return r;
}

std::string ResidueFormatMessage(const std::string& tag) {
  return "This residue file was saved with the set of RAC and Foodforms at version " + tag +
         ". Please load this file into the Drev residue file editor and resave it before you use it to perform a "
         "dietary exposure assessment.  Review RAC/FF additions since that version. Can't use this file until this "
         "is done.";
}

bool ResidueFileHoldsDrinkingWater(const std::string& path, const SupportSettings& support, plat::Ui& ui) {
  // A blank or missing name answers false here, so the reader is not run for it.
  if (plat::trim(path).empty() || !plat::fileExists(path)) return false;
  // Empty food-form tables: the reader finds no food forms and reads the commodity records.
  CommodityTables none;
  // One element more than the highest index, because the tables are indexed by the codes directly;
  // max keeps a negative setting from becoming a huge size.
  none.CommodityFoodFormCount.assign(static_cast<std::size_t>(std::max(support.g_HighRACIndex, 0)) + 1, 0);
  none.CommodityFirstFoodForm.assign(none.CommodityFoodFormCount.size(), 0);
  none.FoodFormCode.assign(static_cast<std::size_t>(std::max(support.g_NRACFF, 0)) + 1, 0);
  RdlTables rdl;
  rdl.recreate();
  ResidueLoad load;
  int status = 0;
  LoadResidueFile(ResidueSource{path}, path, support, none, rdl, load, ui, status);
  // A file that cannot be loaded gives the same answer as one without drinking water.
  if (status != 0) return false;
  // Records count from 1. The list's size caps the count: RecordCount 5 with a list of 4 elements
  // stops at 3, and an empty list gives -1 and no pass.
  const int last = std::min(load.RecordCount, static_cast<int>(load.RecordList.size()) - 1);
  for (int n = 1; n <= last; ++n) {
    const int c = load.RecordList[static_cast<std::size_t>(n)];
    if (c == 532 || (c >= kWaterTapBottledFirst && c <= kWaterTapBottledLast)) return true;
  }
  return false;
}

FolderAndName SplitChosenFile(const std::string& path, const std::string& workingFolder) {
  // A path without a folder is taken whole as the file name.
  if (!plat::hasFolder(path)) return {plat::withSeparator(workingFolder), path};
  return {plat::folderPart(path), plat::filePart(path)};
}

MatchingFileName CheckMatchingFileName(const std::string& boxText) {
  using Action = MatchingFileName::Action;
  const std::string s = plat::trim(boxText);
  if (s.empty()) return {Action::Uncheck, boxText, ""};
  // "diet" comes back as "diet.DMFN" before any look at the disk, so the new name's existence is
  // not tested in this call.
  if (!plat::hasExtension(s)) return {Action::Rewrite, boxText + ".DMFN", ""};
  // Only the file part counts, in either case of letters: a folder named "x.DMFN" does not satisfy
  // the test.
  if (!plat::containsNoCase(plat::filePart(s), ".DMFN"))
    return {Action::Refuse, boxText, "Dietary Matching File must have extension 'DMFN'"};
  if (!plat::fileExists(s)) return {Action::Refuse, boxText, "Can't find Dietary Matching File (" + s + ")."};
  return {Action::Accept, boxText, ""};
}

namespace {

using Box = CecBoundRefusal::Box;

double number(const std::string& text) { return plat::val(text); }

}  // namespace

CecBoundRefusal CheckCecLowBound(CecBoundKind kind, const std::string& low) {
  // A blank box is no error yet; CheckCecBoundsOnExit refuses it.
  if (plat::trim(low).empty()) return {};
  const double v = number(low);
  if (kind == CecBoundKind::Percentiles) {
    if (v < 95 || v > 99.9) return {Box::Low, "Low percentile must be between 95 and 99.9"};
  } else if (v <= 0) {
    return {Box::Low, "Low exposure boundary must be greater than zero."};
  }
  return {};
}

CecBoundRefusal CheckCecHighBound(CecBoundKind kind, const std::string& low, const std::string& high) {
  if (plat::trim(high).empty()) return {};
  const double l = number(low), h = number(high);
  if (kind == CecBoundKind::Percentiles) {
    // Equal bounds are refused: low 99 with high 99 fails, low 99 with high 100 passes. A blank
    // low box reads as 0.
    if (l >= h || h > 100)
      return {Box::High, "High percentile must be greater than low percentile and no greater than 100."};
  } else if (l >= h) {
    return {Box::High, "High exposure boundary must be greater than low exposure boundary."};
  }
  return {};
}

CecBoundRefusal CheckCecBoundsOnExit(CecBoundKind kind, const std::string& low, const std::string& high) {
  // No blank is let through here: it reads as 0, which fails the low test of either kind. The low
  // bound is tested first, so when both are wrong the refusal names the low box.
  const double l = number(low), h = number(high);
  if (kind == CecBoundKind::Percentiles) {
    if (l < 95 || l > 99.9) return {Box::Low, "Low percentile must be between 95 and 99.9 %"};
    if (l >= h || h > 100) return {Box::High, "High Percentile must be between Low Percentile and 100 %"};
    return {};
  }
  if (l <= 0) return {Box::Low, "Low exposure boundary must be great than zero."};
  if (l >= h) return {Box::High, "High exposure boundary must be greater than Low exposure boundary."};
  return {};
}

}  // namespace tolv10
