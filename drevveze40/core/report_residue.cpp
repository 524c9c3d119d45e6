/*
 * Builds the residue file report as text and writes it to the program's report file.
 * writeResidueReport may run the water check first, then has buildResidueReport create a
 * ResidueReport, whose build() writes header, distribution list, headings and commodity entries in
 * that order into one PrintWriter. The layout number, set once in the constructor, decides the
 * headings, the columns and whether an entry takes one line or several, so headings and values
 * must be changed together. Column positions come from the editor profile, which must be present.
 */
#include "drevveze40/core/report_residue.h"

#include <algorithm>
#include <array>

#include "common/core/picture.h"
#include "drevveze40/core/editor_files.h"
#include "drevveze40/core/editor_profile.h"
#include "platform/core/text.h"
#include "platform/core/numforms.h"
#include "platform/core/textio.h"

namespace drevveze40 {

namespace {

using common::FormatAligned;

// Texts of one commodity or food form as the report prints them.
struct EntryTexts {
  std::string residue, factor1, factor2;
  std::array<std::string, kPointerSlots + 1> pointer, ratio;
};

class ResidueReport {
 public:
  ResidueReport(DrevState& s, int printOrder)
      : s_(s), m_(s.model), order_(printOrder), lay_(s.profile.editor->report),
        comments_(s.setup.SetupPrintComments == "Y") {
    // Without a list or without pointer columns the plain layout 0 is used. Otherwise the layout
    // equals the number of pointer columns, capped at kPointerSlots because the slots and the
    // heading tables end there.
    layout_ = (m_.RdlCount > 0 && m_.PointerColumns > 0) ? std::min(m_.PointerColumns, kPointerSlots) : 0;
  }

  std::string build() {
    header();
    if (m_.RdlCount != 0) distributionList();
    if (m_.RdlCount > 0 && m_.PointerColumns == 0)
      w_.endl().line("Note: No residue distributions have been assigned to Commodities/FoodForms below").endl();
    headings();
    commodities();
    return w_.contents();
  }

 private:
  void header() {
    const std::string& name = m_.ResidueFileName;
    const std::string& chem = m_.ChemicalName;
    // At 59 characters together both still fit on one line: a name of 40 ends at column 50 and a
    // chemical of 19 starts at 70 - 19 = 51. One more character would need a column already taken.
    if (name.size() + chem.size() < 60) {
      w_.text("Filename: ").text(name).tab(70 - static_cast<int>(chem.size())).text("Chemical: ").text(chem).endl();
    } else {
      w_.text("Filename: ").text(name).endl();
      w_.text("Chemical: ").text(chem).endl();
    }
    w_.text("RfD(Chronic):").text(plat::strForm(m_.RfdChronic)).text(" mg/kg bw/day  NOEL(Chronic):");
    w_.text(plat::strForm(m_.NoelChronic)).text(" mg/kg bw/day").endl();
    w_.text("RfD(Acute):").text(plat::strForm(m_.RfdAcute)).text(" mg/kg bw/day  NOEL(Acute): ");
    w_.text(plat::strForm(m_.NoelAcute)).text(" mg/kg bw/day");
    if (m_.QStar != 0) w_.text(" Q*=").text(plat::strForm(m_.QStar));
    w_.endl();
    w_.text("Date created/last modified: ").text(m_.SaveStamp);
    if (lay_.dateLineHasClientNameMode) w_.text("/").text(std::to_string(m_.ClientNameMode));
    w_.tab(lay_.programVersionColumn);
    w_.text("Program ver. ").text(s_.ProgramVersionText);
    if (lay_.dateLineHasFileVersion) w_.text(", ").text(m_.FileVersionText);
    w_.endl();
    if (!m_.FileComment.empty()) w_.text("Comment: ").text(m_.FileComment).endl();
    w_.line(std::string(static_cast<std::size_t>(lay_.dividerLength), '-'));
  }

  void distributionList() {
    w_.line("RDL indices and parameters for Monte Carlo Analysis:");
    w_.text("Index").tab(7).text("Dist").tab(12).text("Parameter #1").tab(32).text("Param #2").tab(42).text("Param #3");
    if (comments_) w_.tab(52).text("Comment");
    w_.endl();
    w_.text("  #  ").tab(7).text("Code").tab(12).endl();
    w_.text("-----").tab(7).text("----").tab(12).text("------------").tab(32).text("--------").tab(42).text("--------");
    if (comments_) w_.tab(52).text("-------");
    w_.endl();
    for (int i = 1; i <= kRdlRows; ++i) {
      const int type = m_.RdlType[i];
      if (type == 0) continue;
      const auto& p = m_.RdlParam[i];
      // A type outside these values prints no number or parameters, but the row still gets its
      // line, with the comment if there is one.
      if (type == -1 || (type >= 1 && type <= 6)) {
        w_.tab(2).text(plat::strForm(i)).tab(8).text(type == -1 ? "0" : std::to_string(type)).tab(12);
        if (type == 6) {
          w_.text(m_.RdlRdfFile[i]);
        } else {
          w_.num(p[1]);
          // A constant (-1) shows one parameter, type 1 two, and types 2 to 5 three.
          if (type >= 1) w_.tab(32).num(p[2]);
          if (type >= 2) w_.tab(42).num(p[3]);
        }
      }
      if (comments_ && !m_.RdlComment[i].empty()) w_.tab(52).text(m_.RdlComment[i]);
      w_.endl();
    }
    w_.endl();
  }

  void headings() {
    const bool c = comments_;
    if (layout_ == 0) {
      codeHead(lay_.codeHeading1).tab(lay_.residueColumn).text(" Def Res  ").tab(lay_.factor1Column).text(" Adj.Factors ");
      if (c) w_.tab(lay_.plainCommentColumn).text("Comment");
      w_.endl();
      codeHead(lay_.codeHeading2, " Grp").tab(lay_.nameColumn).text(" Commodity Name                ");
      w_.tab(lay_.residueColumn).text("  (ppm)   ").tab(lay_.factor1Column).text("  #1    #2   ").endl();
      codeHead(lay_.codeRule, "----").tab(lay_.nameColumn).text(std::string(31, '-'));
      w_.tab(lay_.residueColumn).text("----------").tab(lay_.factor1Column).text("------ ------");
      if (c) w_.tab(lay_.plainCommentColumn).text("-------");
      w_.endl();
    } else if (layout_ == 1) {
      codeHead(lay_.codeHeading1).tab(lay_.nameColumn).text("Commodity Name").tab(lay_.residueColumn).text(" Def Res  ");
      w_.tab(lay_.factor1Column).text(" Adj.Factors ").tab(lay_.pointer1Column).text("RDL");
      if (c) w_.tab(lay_.layout1CommentColumn).text("Comment");
      w_.endl();
      codeHead(lay_.codeHeading2, " Grp").tab(lay_.residueColumn).text("  (ppm)   ").tab(lay_.factor1Column);
      w_.text("  #1     #2  ").tab(lay_.pointer1Column).text("Pntr").endl();
      codeHead(lay_.codeRule, "----").tab(lay_.nameColumn).text(std::string(31, '-'));
      w_.tab(lay_.residueColumn).text("----------").tab(lay_.factor1Column).text("------ ------");
      w_.tab(lay_.pointer1Column).text("---");
      if (c) w_.tab(lay_.layout1CommentColumn).text("-------");
      w_.endl();
    } else {
      // The table is indexed by the layout number itself, and its three texts belong to the three
      // heading lines in turn.
      const auto& h = lay_.pairHeadings[static_cast<std::size_t>(layout_)];
      codeHead(lay_.codeHeading1).tab(lay_.nameColumn).text("Comm").tab(lay_.wideResidueColumn).text(" Def Res  ");
      w_.tab(lay_.wideFactor1Column).text(" Adj.Factors ").tab(lay_.pairHeadingColumn).text(h[0]).endl();
      codeHead(lay_.codeHeading2, " Grp").tab(lay_.nameColumn).text("Name").tab(lay_.wideResidueColumn);
      w_.text("  (ppm)   ").tab(lay_.wideFactor1Column).text("  #1     #2  ").tab(lay_.pairHeadingColumn).text(h[1]).endl();
      codeHead(lay_.codeRule, "----").tab(lay_.nameColumn).text("----").tab(lay_.wideResidueColumn).text("----------");
      w_.tab(lay_.wideFactor1Column).text("------ ------").tab(lay_.pairHeadingColumn).text(h[2]).endl();
    }
  }

  // The code heading and the crop-group heading at their columns.
  plat::PrintWriter& codeHead(const std::string& code, const std::string& crop = "Crop") {
    return w_.text(code).tab(lay_.cropColumn).text(crop);
  }

  void commodities() {
    if (order_ == kPrintAllCropGroup || order_ == kPrintIncludedCropGroup) {
      // Each flagged group walks the whole alphabetical order, so a commodity in two flagged
      // groups is printed under both, and one without a group is not printed at all.
      for (int g = 1; g <= m_.CropGroupCount; ++g) {
        if (m_.CropGroupFlag[g] == 0) continue;
        forEachPosition(m_.AlphaOrder, [this, g](int c) {
          const auto& row = m_.ComCropGroups[c];
          // Slot 0 is the number of groups in the row. With 2, 4, 7, 0 only 4 and 7 are searched;
          // the clamp keeps the search inside slots 1 to 3, and a count of 0 finds nothing.
          const int n = std::clamp(row[0], 0, 3);
          if (std::find(row.begin() + 1, row.begin() + 1 + n, g) != row.begin() + 1 + n) block(c);
        });
      }
      return;
    }
    const bool code = order_ == kPrintAllCode || order_ == kPrintIncludedCode;
    forEachPosition(code ? m_.CodeOrder : m_.AlphaOrder, [this](int c) { block(c); });
  }

  template <class Fn>
  void forEachPosition(const std::vector<int>& order, Fn fn) {
    // Bounded by the order's own length as well, so an order not yet loaded gives -1 and no calls.
    const int last = std::min(m_.MaxCommodityIndex, static_cast<int>(order.size()) - 1);
    for (int k = 1; k <= last; ++k) {
      const int c = order[static_cast<std::size_t>(k)];
      // A position without a commodity prints the empty entry 0 unless it is skipped; an
      // index outside the table is never printed.
      if (c == 0 ? lay_.skipEmptyOrderPositions : !m_.isCommodity(c)) continue;
      fn(c);
    }
  }

  // Food forms are enough: a commodity whose own residue is 0 is still included when ComNFF is
  // above 0.
  bool included(int c) const { return m_.ComResidue[c] > 0 || m_.ComNFF[c] > 0; }

  void block(int c) {
    if ((order_ == kPrintIncludedCode || order_ == kPrintIncludedAlpha || order_ == kPrintIncludedCropGroup) &&
        !included(c))
      return;
    const std::string name = m_.ComName[c].substr(0, 32);
    // Without food forms the commodity prints its own values. With them it prints a name line
    // only, and the values come from the food-form records.
    if (m_.ComNFF[c] == 0) {
      commodityLines(c, name);
      return;
    }
    w_.text(m_.ComCode[c]).tab(lay_.cropColumn).text(m_.ComCropGroupCode[c]).tab(lay_.nameColumn).text(name).endl();
    const int first = m_.ComFFFirst[c];
    // ComNFF records in a row belong to the commodity: first 120 with a count of 3 prints 120, 121
    // and 122. Numbers outside the food-form table are left out.
    for (int r = first; r <= first + m_.ComNFF[c] - 1; ++r)
      if (m_.isFoodForm(r)) foodFormLines(r);
  }

  EntryTexts texts(float residue, float f1, float f2, const PointerSlots& p, const RatioSlots& q) const {
    EntryTexts t;
    t.residue = FormatAligned(residue, "###.######");
    t.factor1 = FormatAligned(f1, "##.###");
    t.factor2 = FormatAligned(f2, "##.###");
    // Layout 5 gives up one decimal of the ratio, which makes each of its pairs a character
    // narrower.
    const char* ratioPicture = layout_ == 5 ? "#.###" : "#.####";
    for (int k = 1; k <= layout_; ++k) {
      // Pointer 0 means no distribution, so both texts stay empty even if a ratio is stored.
      if (p[k] == 0) continue;
      t.pointer[k] = FormatAligned(p[k], "###");
      t.ratio[k] = FormatAligned(q[k], ratioPicture);
    }
    return t;
  }

  void commodityLines(int c, const std::string& name) {
    const EntryTexts t = texts(m_.ComResidue[c], m_.ComAdjFactor1[c], m_.ComAdjFactor2[c], m_.ComRdlPointer[c],
                               m_.ComRdlRatio[c]);
    w_.text(m_.ComCode[c]).tab(lay_.cropColumn).text(m_.ComCropGroupCode[c]).tab(lay_.nameColumn).text(name);
    // In layouts 0 and 1 the values share the line with the name, and commentPart must follow
    // because it is what ends the line.
    if (layout_ <= 1) {
      narrowValues(t);
      if (layout_ == 0)
        commentPart(m_.ComComment[c], lay_.plainCommentColumn, lay_.fullCommentColumn, "Full comment: ");
      else
        commentPart(m_.ComComment[c], lay_.layout1CommentColumn, 1, "    Full comment: ");
      return;
    }
    // The wide layouts close the name line first and give the values a line of their own, which
    // wideValues ends itself.
    w_.endl();
    wideValues(t);
    commentLine(m_.ComComment[c], lay_.commodityCommentColumn);
  }

  void foodFormLines(int r) {
    const EntryTexts t =
        texts(m_.FFResidue[r], m_.FFAdjFactor1[r], m_.FFAdjFactor2[r], m_.FFRdlPointer[r], m_.FFRdlRatio[r]);
    const std::string code = plat::strForm(m_.FFCode[r]);
    if (layout_ <= 1) {
      // The lookup gets a trimmed copy, while the printed code keeps the form strForm gave it.
      std::string digits = plat::trim(code);
      w_.tab(lay_.foodFormLabelColumn).text(code).text("-").text(GetFoodFormText(m_, digits));
      narrowValues(t);
      commentPart(m_.FFComment[r], layout_ == 0 ? lay_.plainCommentColumn : lay_.layout1CommentColumn,
                  lay_.fullCommentColumn, "Full comment: ");
      return;
    }
    w_.tab(lay_.foodFormLabelColumn).text(code);
    wideValues(t);
    commentLine(m_.FFComment[r], lay_.foodFormCommentColumn);
  }

  // Residue and factors of the plain layout and layout 1, and the pointer of layout 1.
  void narrowValues(const EntryTexts& t) {
    w_.tab(lay_.residueColumn).text(t.residue).tab(lay_.factor1Column).text(t.factor1);
    w_.tab(lay_.factor2Column).text(t.factor2);
    if (layout_ == 1) w_.tab(lay_.pointer1Column).text(t.pointer[1]);
  }

  // Residue, factors and pairs of layouts 2 to 5 (one line).
  void wideValues(const EntryTexts& t) {
    w_.tab(lay_.wideResidueColumn).text(t.residue).tab(lay_.wideFactor1Column).text(t.factor1);
    w_.tab(lay_.wideFactor2Column).text(t.factor2);
    const auto& cols = lay_.pairColumns[static_cast<std::size_t>(layout_)];
    // Pair k uses columns 2k-2 and 2k-1 of the list, so pair 3 needs entries 4 and 5. The size
    // test stops before a pair whose two columns are not both there.
    for (int k = 1; k <= layout_ && static_cast<std::size_t>(2 * k) <= cols.size(); ++k) {
      w_.tab(cols[static_cast<std::size_t>(2 * k - 2)]).text(t.pointer[k]);
      w_.tab(cols[static_cast<std::size_t>(2 * k - 1)]).text(t.ratio[k]);
    }
    w_.endl();
  }

  // Comment parts A, B and C: the first 6 characters at the comment column, and the
  // whole comment on a further line when it is longer.
  void commentPart(const std::string& x, int column, int fullColumn, const char* fullLead) {
    if (comments_) {
      w_.tab(column).text(x.substr(0, 6));
      w_.endl();
      if (x.size() > 6) w_.tab(fullColumn).text(fullLead).text(x).endl();
      return;
    }
    w_.endl();
  }

  // Writes a whole line or nothing, so it must be called at the start of a line. A comment of
  // blanks counts as none.
  void commentLine(const std::string& x, int column) {
    if (comments_ && !plat::trim(x).empty()) w_.tab(column).text("Comment: ").text(x).endl();
  }

  DrevState& s_;
  // References into the caller's state, as is lay_, so the report object must not outlive it.
  ResidueFileModel& m_;
  int order_;
  const ResidueReportLayout& lay_;
  bool comments_;
  // 0 is the plain layout, 1 adds one pointer without its ratio, and from 2 up it is the number of
  // pointer and ratio pairs.
  int layout_ = 0;
  plat::PrintWriter w_;
};

}  // namespace

std::optional<WrittenReport> writeResidueReport(DrevState& s, plat::Ui& ui, int printOrder) {
  // A result other than 0 from the water check ends the report before any text is built or file
  // written.
  if (s.profile.editor->report.waterCheckFirst && CheckWater(s, ui) != 0) return std::nullopt;
  WrittenReport r;
  if (!buildResidueReport(s, printOrder, r.text)) return std::nullopt;
  r.path = s.programFile(kResidueReportFile);
  if (!plat::writeFileAtomic(r.path, r.text)) {
    ui.msg(plat::withWriteFailure("The residue file report could not be written to " + r.path + "."),
           "Residue file report", plat::Buttons::OK, plat::Icon::Exclamation);
    return std::nullopt;
  }
  return r;
}

// Returns false for an order outside 1 to 6 and then leaves text and the model untouched.
bool buildResidueReport(DrevState& s, int printOrder, std::string& text) {
  if (printOrder < 1 || printOrder > 6) return false;
  // The chemical name is cut at the marker in the model itself, so "ABC~^~12" stays "ABC" after
  // the report. It has to happen before build(), because the header places the name by its length.
  const auto cut = s.model.ChemicalName.find("~^~");
  if (cut != std::string::npos) s.model.ChemicalName.erase(cut);
  text = ResidueReport(s, printOrder).build();
  return true;
}

}  // namespace drevveze40
