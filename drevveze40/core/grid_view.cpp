/*
 * Lays out the grid's columns, turns the model into rows of cell text for the chosen view, and
 * places the cursor afterwards. buildGridFill picks and orders the commodities, settles ComNFF for
 * them, and only then has FillWriter write the rows, because ComNFF decides whether food-form rows
 * follow a commodity. Filling also changes the model and the editor state: view flags, ratio 1 of
 * some records and the included counts. The cell positions must agree with the ones GridToArray
 * reads back.
 */
#include "drevveze40/core/grid_view.h"

#include <algorithm>

#include "drevveze40/core/editor_profile.h"
#include "platform/core/text.h"
#include "platform/core/numforms.h"

namespace drevveze40 {

namespace {

constexpr int kYellow = 0xFFFF64;
// Indexed by pair number, so entry 0 is only a filler.
constexpr int kPairColors[kPointerSlots + 1] = {0, 0xC8FFFF, 0x96FFFF, 0x7DF0FF, 0x64E1FF, 0x32C8FF};

// The rows of one commodity (its food-form rows when shown) appended to out.
class FillWriter {
 public:
  FillWriter(ResidueFileModel& m, int shown, int commentColumn)
      : m_(m), shown_(shown), commentColumn_(commentColumn) {}

  // Needs a commodity residue above 0 and at least one food form with a nonzero residue, the same
  // rule recountBeforeSave applies before a save. For a commodity with residue 0.5 whose forms are
  // all 0, the answer is false.
  bool foodFormsShown(int c) const {
    if (!(m_.ComResidue[c] > 0) || m_.ComFFCount[c] <= 0) return false;
    for (int r = m_.firstFoodForm(c); r <= m_.lastFoodForm(c); ++r)
      if (m_.FFResidue[r] != 0) return true;
    return false;
  }

  // Relies on ComNFF being set already. Column 4 shows the number of food forms the commodity has,
  // whether or not their rows are written.
  void commodity(int c, std::vector<std::vector<std::string>>& out) {
    std::vector<std::string> row(static_cast<std::size_t>(commentColumn_) + 1);
    row[0] = gridNumber(c);
    row[1] = gridCode(m_.ComCode[c]);
    row[2] = m_.ComCropGroupCode[c];
    row[3] = m_.ComName[c];
    row[4] = gridNumber(m_.ComFFCount[c]);
    row[5] = m_.ComResidue[c] == 0 ? std::string() : gridNumber(m_.ComResidue[c]);
    row[6] = gridNumber(m_.ComAdjFactor1[c]);
    row[7] = gridNumber(m_.ComAdjFactor2[c]);
    pairs(m_.ComRdlPointer[c], m_.ComRdlRatio[c], row);
    row[static_cast<std::size_t>(commentColumn_)] = m_.ComComment[c];
    out.push_back(std::move(row));
    if (m_.ComNFF[c] == 0) return;
    for (int f = m_.firstFoodForm(c); f <= m_.lastFoodForm(c); ++f) {
      // Cell 0 stays empty, and that is what makes gridMarker read 0 and GridToArray treat the row
      // as a food form of the commodity above.
      std::vector<std::string> ff(static_cast<std::size_t>(commentColumn_) + 1);
      std::string code = gridNumber(m_.FFCode[f]);
      // The label has to be built before the next call, which pads code in place: food form 5 is
      // labelled " 5-", while code itself turns into "005".
      ff[3] = " " + code + "-";
      ff[3] += GetFoodFormText(m_, code);
      ff[5] = gridNumber(m_.FFResidue[f]);
      ff[6] = gridNumber(m_.FFAdjFactor1[f]);
      ff[7] = gridNumber(m_.FFAdjFactor2[f]);
      pairs(m_.FFRdlPointer[f], m_.FFRdlRatio[f], ff);
      ff[static_cast<std::size_t>(commentColumn_)] = m_.FFComment[f];
      out.push_back(std::move(ff));
    }
  }

 private:
  // Pair cells 1..shown; a pointer shown alone gets ratio 1 when all its ratios are 0.
  void pairs(const PointerSlots& p, RatioSlots& q, std::vector<std::string>& row) {
    if (shown_ >= 2 && p[1] != 0) {
      bool allZero = true;
      for (int k = 1; k <= shown_; ++k) allZero = allZero && q[k] == 0;
      // q refers to the model's ratios, so the 1 is stored in the record as well as shown.
      // FileSaved is not touched by it.
      if (allZero) q[1] = 1;
    }
    for (int k = 1; k <= shown_; ++k) {
      // An empty slot leaves both of its cells blank, even if its ratio is not 0.
      if (p[k] == 0) continue;
      row[static_cast<std::size_t>(6 + 2 * k)] = gridNumber(p[k]);
      if (shown_ >= 2) row[static_cast<std::size_t>(7 + 2 * k)] = gridNumber(q[k]);
    }
  }

  ResidueFileModel& m_;
  int shown_, commentColumn_;
};

std::string viewCaption(const DrevState& s) {
  const std::string& name = s.model.ResidueFileName;
  // When the profile asks for it, a name of 50 characters or more gets the plain caption, whatever
  // view is on; at 49 characters the view is still described.
  if (name.size() >= 50 && s.profile.editor->gridShortCaptionForLongNames)
    return "Residue Assignment Grid: Residue file = " + name;
  if (s.ViewIncludedOnly == 0)
    return s.ViewByCropGroup == 0 ? "Residue Assignment Grid: Residue file = " + name
                                  : "Residue Assignment Grid: Commodity codes by Crop Group. Residue file = " + name;
  return s.ViewByCropGroup == 0
             ? "Residue Assignment Grid: Selected Commodity codes only. Residue file = " + name
             : "Residue Assignment Grid: Selected Commodity codes only by Crop Group. Residue file = " + name;
}

}  // namespace

std::string gridNumber(float v) { return plat::bareForm(v); }
std::string gridNumber(int v) { return plat::bareForm(v); }

std::string gridCode(const std::string& comCode) {
  std::string code = plat::trim(comCode);
  if (code.size() == 7) code = "0" + code;
  return code;
}

GridColumns SetUpGridColumns(int shownPointerColumns) {
  const int k = std::clamp(shownPointerColumns == 0 ? 1 : shownPointerColumns, 1, kPointerSlots);
  GridColumns g;
  // Columns 0 to 7 are fixed. One pair adds only a pointer at 8, which puts the comment at 9;
  // three pairs fill 8 to 13 and put it at 14. This must match the number of columns pushed below,
  // since the comment is pushed last.
  g.CommentColumn = k == 1 ? 9 : 8 + 2 * k;
  g.columns = {
      {10, CellAlign::LeftBottom, "", -1},
      {1250, CellAlign::LeftCenter, "RGA Code", -1},
      {500, CellAlign::LeftBottom, "Crop Grp", -1},
      {4600, CellAlign::LeftCenter, "Commodity Name", -1},
      {450, CellAlign::LeftBottom, "NFF", -1},
      {850, CellAlign::CenterCenter, "Default Residue (ppm)", kYellow},
      {650, CellAlign::CenterBottom, "Adjust Factor  #1", kYellow},
      {650, CellAlign::CenterBottom, "Adjust Factor  #2", kYellow},
  };
  for (int pair = 1; pair <= k; ++pair) {
    g.columns.push_back({500, CellAlign::CenterBottom, "RDL Pntr #" + std::to_string(pair), kPairColors[pair]});
    if (k >= 2)
      g.columns.push_back({500, CellAlign::CenterBottom, "RDL Ratio #" + std::to_string(pair), kPairColors[pair]});
  }
  g.columns.push_back({3400, CellAlign::LeftCenter, "Comment (documentation)", kYellow});
  return g;
}

GridFill buildGridFill(DrevState& s, const std::vector<int>& checked, int CommentColumn) {
  ResidueFileModel& m = s.model;
  GridFill fill;
  s.GridEmpty = 0;
  // Has to come before the view is chosen: with nothing included, a view of included commodities
  // only would be empty. The flag is raised only if that view was really on.
  if (m.IncludedCount == 0) {
    fill.includedOnlyFallback = s.ViewIncludedOnly != 0;
    s.ViewIncludedOnly = 0;
  }
  const std::vector<int> previousNFF = m.ComNFF;
  // Starts from none in use, so commodities outside the view end with ComNFF 0. The copy above
  // exists because an empty view must undo this.
  std::fill(m.ComNFF.begin(), m.ComNFF.end(), 0);
  const std::vector<int>& order = s.ViewAlphabetic == 0 ? m.CodeOrder : m.AlphaOrder;
  fill.sort1Caption = s.ViewAlphabetic == 0 ? "Resort to &Alpha Order" : "Resort to &Code Order";
  fill.sort2Caption = s.ViewByCropGroup == 0 ? "Turn CropGrps &On" : "Turn CropGrps &Off";

  // The commodities of the view, in row order (one appears once per checked group).
  std::vector<int> view;
  // Entry 0 of the order tables is unused, so the last usable index is size - 1. An empty table
  // gives -1 and the loops do not run.
  const int last = std::min(m.CommodityCount, static_cast<int>(order.size()) - 1);
  auto wanted = [&](int c) { return m.isCommodity(c) && (s.ViewIncludedOnly == 0 || m.ComResidue[c] > 0); };
  if (s.ViewByCropGroup == 0) {
    for (int k = 1; k <= last; ++k)
      if (wanted(order[k])) view.push_back(order[k]);
  } else {
    // Groups form the outer loop, so rows come group by group, each in the chosen order. A
    // commodity belonging to two checked groups is listed twice.
    for (int g = 1; g <= m.CropGroupCount; ++g) {
      if (static_cast<std::size_t>(g) >= checked.size() || checked[g] != 1) continue;
      for (int k = 1; k <= last; ++k) {
        const int c = order[k];
        if (!wanted(c)) continue;
        const auto& row = m.ComCropGroups[c];
        // Entry 0 holds how many groups follow, and the clamp limits the search to three. With a
        // count of 2 only entries 1 and 2 are compared with g.
        const int n = std::clamp(row[0], 0, 3);
        if (std::find(row.begin() + 1, row.begin() + 1 + n, g) != row.begin() + 1 + n) view.push_back(c);
      }
    }
  }

  fill.caption = viewCaption(s);
  if (view.empty()) {
    m.ComNFF = previousNFF;  // the grid keeps its old rows: their food forms stay in use
    fill.empty = true;
    fill.emptyMessage = s.ViewByCropGroup == 0
                            ? "The current file has no active commodities and thus cannot be displayed. You must use "
                              "the 'View/select all' mode."
                            : "The current file has no active commodities in the selected food groups and thus "
                              "cannot be displayed.";
    s.GridEmpty = 1;
    return fill;
  }

  FillWriter writer(m, std::clamp(m.ShownPointerColumns, 1, kPointerSlots), CommentColumn);
  for (int c : view)
    if (writer.foodFormsShown(c)) m.ComNFF[c] = m.ComFFCount[c];
  for (int c : view) writer.commodity(c, fill.rows);

  m.IncludedCount = s.CountWithFoodforms = s.CountWithoutFoodforms = 0;
  // Counts over the whole commodity table and not just the view. Each counted commodity raises
  // exactly one of the two food-form counts, so together they equal IncludedCount.
  for (int c = 1; c <= m.MaxCommodityIndex; ++c) {
    if (m.ComResidue[c] == 0) continue;
    ++m.IncludedCount;
    ++(m.ComNFF[c] != 0 ? s.CountWithFoodforms : s.CountWithoutFoodforms);
  }
  return fill;
}

// With 100 rows and selectRow 30, the row starts as 29 and the anchor becomes 24, which is also
// the top row. The anchor is handed back unclipped: selectRow 4 leaves -2 in it, while topRow
// becomes 1.
GridPlacement placeGridCursor(int rowCount, int selectRow, int& topRowAnchor, int rememberedRow, int rememberedCol) {
  GridPlacement p;
  if (topRowAnchor == 0) topRowAnchor = 1;
  p.row = 1;
  if (selectRow > 1) {
    p.row = selectRow - 1;
    topRowAnchor = selectRow - 6;
  }
  const int R = rowCount;
  // At most 23 data rows are kept in view at the end of the grid: with 40 rows and anchor 24, 40 -
  // 24 is below 24, so the top row is 17 and rows 17 to 39 follow. A grid of fewer than 24 rows
  // starts at 1.
  if (R < 24)
    p.topRow = 1;
  else if (R - topRowAnchor < 24)
    p.topRow = R - 23;
  else if (topRowAnchor < 1)
    p.topRow = 1;
  else
    p.topRow = topRowAnchor;
  if (selectRow > 1 && rememberedCol != 0) {
    p.row = rememberedRow;
    p.col = rememberedCol;
  }
  // The remembered row may come from a longer grid. The inner max keeps the upper bound at 1 or
  // more, as std::clamp needs bounds in order even when only the heading row exists.
  p.row = std::clamp(p.row, 1, std::max(R - 1, 1));
  return p;
}

}  // namespace drevveze40
