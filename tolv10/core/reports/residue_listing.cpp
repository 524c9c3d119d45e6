/*
 * Turns the summary of a residue file into column-aligned text and shows it to the user.
 * WriteResidueFileListing has the caller's reader fill a summary, builds the whole text in memory,
 * writes it to a file and opens that file in the viewer. Listing chooses one layout when it is
 * constructed, and the headings, commodity and food-form steps all branch on that choice. Food
 * forms carry no link to their commodity and are matched by position alone, so the commodities
 * have to be walked in file order.
 */
#include "tolv10/core/reports/residue_listing.h"

#include "common/core/picture.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "tolv10/core/reports/report_header.h"

namespace tolv10 {

namespace {

// Plain serves a file without a distribution list, SingleIndex one with at most one pair per
// record, and Pairs two to five pairs. With more than five the layout is None, which has no
// headings and lists just the code, group and name of commodities that have food forms.
enum class Layout { Plain, SingleIndex, Pairs, None };

// Index / ratio columns of pair k (1 to n) in the layout of n pairs.
constexpr int kPairColumns[6][6][2] = {
    {}, {},
    {{}, {48, 52}, {61, 65}},
    {{}, {48, 52}, {61, 65}, {74, 78}},
    {{}, {48, 52}, {59, 63}, {70, 74}, {81, 85}},
    {{}, {48, 52}, {58, 62}, {68, 72}, {78, 82}, {88, 92}},
};
// Indexed by the number of pairs, like kPairColumns. Entries 0 and 1 are blank because the Pairs
// layout starts at two. The texts begin at column 48, where the first index column stands, so a
// change of kPairColumns needs matching changes here and in the two tables below.
const char* const kPairTitle[6] = {"", "", "-RDL Indices and Ratios-", "-------RDL Indices and Ratios--------",
                                   "-----------RDL Indices and Ratios----------",
                                   "-------------RDL Indices and Ratios--------------"};
const char* const kPairNames[6] = {"", "", "I#1 Ratio#1  I#2 Ratio#2", "I#1 Ratio#1  I#2 Ratio#2  I#3 Ratio#3",
                                   "I#1 Rat #1 I#2 Rat #2 I#3 Rat #3 I#4 Rat #4",
                                   "I#1 Rat#1 I#2 Rat#2 I#3 Rat#3 I#4 Rat#4 I#5 Rat#5"};
const char* const kPairRule[6] = {"", "", "--- -------  --- -------", "--- -------  --- -------  --- -------",
                                  "--- ------ --- ------ --- ------ --- ------",
                                  "--- ----- --- ----- --- ----- --- ----- --- -----"};

// The texts of one commodity or food-form record.
struct EntryTexts {
  std::string R, F1, F2, S, comment;
  // A pair whose pointer is 0 leaves both texts empty, and its columns print blank.
  std::array<std::string, 6> I, Q;  // pairs 1 to n
};

// Formats one record for all layouts. The lists may be shorter than n: a missing pointer counts as
// 0 and skips the pair, a missing ratio prints as 0.
EntryTexts Texts(float residue, float factor1, float factor2, const std::vector<int>& pointers,
                 const std::vector<float>& ratios, const std::string& comment, int n) {
  EntryTexts e;
  e.R = common::FormatAligned(residue, "###.######");
  e.F1 = common::FormatAligned(factor1, "##.###");
  e.F2 = common::FormatAligned(factor2, "##.###");
  for (int k = 1; k <= n && k <= 5; ++k) {
    const std::size_t kk = static_cast<std::size_t>(k);
    const int pointer = kk < pointers.size() ? pointers[kk] : 0;
    if (pointer == 0) continue;
    e.I[kk] = common::FormatAligned(pointer, "###");
    // With five pairs the next index starts 6 columns after the ratio (52 to 58), so the ratio
    // gives up one decimal to leave a blank between them.
    e.Q[kk] = common::FormatAligned(kk < ratios.size() ? ratios[kk] : 0.0f, n < 5 ? "#.####" : "#.###");
  }
  // The excerpt for the narrow comment column; a shorter comment is taken whole.
  e.S = comment.substr(0, 6);
  e.comment = comment;
  return e;
}

// Holds the summary by reference, so the summary must outlive the object. The output gathers in
// out_, which text does not reset, so each object serves one listing.
class Listing {
 public:
  Listing(const ResidueFileSummary& summary, const std::string& PrintSources)
      : s_(summary), sources_(PrintSources == "Y"), n_(summary.PointerColumns < 0 ? 0 : summary.PointerColumns) {
    // The missing list decides before the column count does: a file with three pointer columns but
    // an RdlCount of 0 is still listed as Plain.
    if (s_.RdlCount == 0) {
      layout_ = Layout::Plain;
    } else if (n_ <= 1) {
      layout_ = Layout::SingleIndex;
    } else if (n_ <= 5) {
      layout_ = Layout::Pairs;
    } else {
      layout_ = Layout::None;
    }
  }

  std::string text(const std::string& name) {
    out_.line("DREV-VEZE Residue file: " + name);
    out_.line("Analysis Date " + plat::dateText() + "             Residue file dated: " + LastSavedText(name));
    out_.line("Chemical name: " + s_.ChemicalName);
    out_.line(std::string(80, '-'));
    if (s_.RdlCount != 0) distributionList();
    headings();
    // Entry 0 of foodForms is not used. Commodities with 2, 0 and 3 food forms start at positions
    // 1, 3 and 3.
    std::size_t position = 1;
    for (const ResidueSummaryCommodity& c : s_.commodities) {
      commodity(c, position);
      if (c.ComNFF > 0) position += static_cast<std::size_t>(c.ComNFF);
    }
    return out_.contents();
  }

 private:
  void distributionList() {
    out_.line("RDL indices and parameters for Monte Carlo Analysis:");
    out_.text("Index").tab(7).text("Dist").tab(12).text("Parameter #1").tab(35).text("Param #2").tab(47);
    out_.text("Param #3").tab(59).text("Comment").endl();
    out_.text("  #  ").tab(7).text("Code").tab(11).endl();
    out_.text("-----").tab(7).text("----").tab(12).text("------------").tab(35).text("-----------").tab(47);
    out_.text("-----------").tab(59).text("----------").endl();
    // Gives a default value when a list is shorter than the highest index, so a missing type reads
    // as 0 and its entry is skipped.
    const auto at = [](const auto& table, int i) {
      return static_cast<std::size_t>(i) < table.size() ? table[static_cast<std::size_t>(i)]
                                                         : typename std::decay_t<decltype(table)>::value_type{};
    };
    for (int i = 1; i <= s_.RdlHighestIndex; ++i) {
      const int type = at(s_.RdlType, i);
      if (type == 0) continue;
      const std::array<float, 4> p = at(s_.RdlParam, i);
      if (type >= -1 && type <= 6) {
        // The constant type, stored as -1, is listed under code 0.
        out_.tab(2).text(plat::strForm(i)).tab(8).text(type == -1 ? "0" : std::to_string(type));
        // Type 6 shows its file name where the other types show parameters.
        if (type == 6) {
          out_.tab(12).text(at(s_.RdlRdfFile, i));
        } else {
          out_.tab(12).num(p[1]);
          // The type decides how many parameters appear: one for a constant, two for type 1, three
          // for types 2 to 5.
          if (type >= 1) out_.tab(35).num(p[2]);
          if (type >= 2) out_.tab(47).num(p[3]);
        }
      }
      const std::string comment = at(s_.RdlComment, i);
      if (sources_ && !comment.empty()) out_.tab(59).text(comment);
      out_.endl();
    }
    out_.endl();
  }

  void headings() {
    switch (layout_) {
      case Layout::Plain:
        out_.text("  RGA   ").tab(12).text("Crop").tab(50).text(" Def Res  ").tab(62).text(" Adj.Factors ");
        if (sources_) out_.tab(77).text("Comment");
        out_.endl();
        out_.text("  Code  ").tab(12).text(" Grp").tab(17).text(" Commodity Name").tab(50).text("  (ppm)   ");
        out_.tab(62).text("  #1    #2   ").endl();
        rule();
        break;
      case Layout::SingleIndex:
        out_.text("  RGA   ").tab(12).text("Crop").tab(17).text("Commodity Name").tab(50).text(" Def Res  ");
        out_.tab(62).text(" Adj.Factors ").tab(76).text("RDL");
        if (sources_) out_.tab(79).text("Comment");
        out_.endl();
        out_.text("   Code   ").tab(12).text(" Grp").tab(50).text("  (ppm)   ").tab(62).text("  #1     #2  ");
        out_.tab(76).text("Ind").endl();
        rule();
        break;
      case Layout::Pairs:
        out_.text("  RGA   ").tab(12).text("Crop").tab(17).text("Comm").tab(23).text(" Def Res  ").tab(34);
        out_.text(" Adj.Factors ").tab(48).text(kPairTitle[n_]).endl();
        out_.text("  Code  ").tab(12).text(" Grp").tab(17).text("Name").tab(23).text("  (ppm)   ").tab(34);
        out_.text("  #1     #2  ").tab(48).text(kPairNames[n_]).endl();
        out_.text("----------").tab(12).text("----").tab(17).text("----").tab(23).text("----------").tab(34);
        out_.text("------ ------").tab(48).text(kPairRule[n_]).endl();
        break;
      case Layout::None: break;
    }
  }

  // The third heading line of the plain and single-index layouts.
  void rule() {
    out_.text("----------").tab(12).text("----").tab(17).text("-------------------------------").tab(50);
    out_.text("----------").tab(62).text("------ ------");
    if (layout_ == Layout::SingleIndex) out_.tab(76).text("---");
    if (sources_) out_.tab(layout_ == Layout::Plain ? 77 : 81).text("-------");
    out_.endl();
  }

  // Residue, factors and pairs of the pair layouts, from column 23.
  void pairFigures(const EntryTexts& e) {
    out_.tab(23).text(e.R).tab(34).text(e.F1).tab(41).text(e.F2);
    for (int k = 1; k <= n_; ++k) {
      const std::size_t kk = static_cast<std::size_t>(k);
      out_.tab(kPairColumns[n_][k][0]).text(e.I[kk]).tab(kPairColumns[n_][k][1]).text(e.Q[kk]);
    }
    out_.endl();
    if (sources_ && !plat::trim(e.comment).empty()) out_.tab(13).text("Comment: " + e.comment).endl();
  }

  // Residue, factors, index and comment of the plain and single-index layouts, from column 50.
  void columnFigures(const EntryTexts& e, const char* fullCommentHead, int fullCommentColumn) {
    out_.tab(50).text(e.R).tab(62).text(e.F1).tab(69).text(e.F2);
    // This layout also covers a file that has a distribution list but no pair columns; the index
    // column is then blank.
    if (layout_ == Layout::SingleIndex) out_.tab(76).text(n_ == 1 ? e.I[1] : "  ");
    if (!sources_) {
      out_.endl();
      return;
    }
    out_.tab(layout_ == Layout::Plain ? 77 : 81).text(e.S).endl();
    // The column shows six characters, so a comment of seven or more is repeated in full on its
    // own line.
    if (e.comment.size() > 6) out_.tab(fullCommentColumn).text(fullCommentHead + e.comment).endl();
  }

  // A commodity with food forms prints no figures of its own, since its food forms carry them. The
  // position is that of its first food form.
  void commodity(const ResidueSummaryCommodity& c, std::size_t position) {
    if (layout_ == Layout::None && c.ComNFF <= 0) return;
    const std::string N = c.ComName.substr(0, 34);
    out_.text(c.ComCode).tab(12).text(c.ComCropGroupCode).tab(17).text(N);
    if (c.ComNFF > 0) {
      out_.endl();
      if (layout_ == Layout::None) return;
      for (int f = 0; f < c.ComNFF; ++f) {
        const std::size_t at = position + static_cast<std::size_t>(f);
        // Ends the list early when the summary holds fewer food forms than ComNFF announces.
        if (at >= s_.foodForms.size()) break;
        foodForm(s_.foodForms[at]);
      }
      return;
    }
    const EntryTexts e =
        Texts(c.ComResidue, c.ComAdjFactor1, c.ComAdjFactor2, c.ComRdlPointer, c.ComRdlRatio, c.ComComment, n_);
    switch (layout_) {
      case Layout::Plain: columnFigures(e, "Full comment: ", 13); break;
      case Layout::SingleIndex: columnFigures(e, "    Full comment: ", 1); break;
      case Layout::Pairs:
        // A name of 34 characters from column 17 runs to column 50, past column 23 where the pair
        // figures begin, so they go on a separate line.
        out_.endl();
        pairFigures(e);
        break;
      case Layout::None: break;
    }
  }

  void foodForm(const ResidueSummaryFoodForm& f) {
    const EntryTexts e =
        Texts(f.FFResidue, f.FFAdjFactor1, f.FFAdjFactor2, f.FFRdlPointer, f.FFRdlRatio, f.FFComment, n_);
    out_.tab(19).text(plat::strForm(f.FFCode) + "-" + f.FFText);
    if (layout_ == Layout::Pairs) {
      pairFigures(e);
    } else {
      // Reached for Plain and SingleIndex alone, because commodity returns before any food form is
      // listed under None.
      columnFigures(e, "Full comment: ", 13);
    }
  }

  const ResidueFileSummary& s_;
  bool sources_;
  // Never negative. It indexes the pair tables directly, which is valid because the Pairs layout
  // limits it to 2 to 5.
  int n_;
  Layout layout_ = Layout::Plain;
  plat::PrintWriter out_;
};

}  // namespace

std::string ResidueFileListingText(const std::string& name, const ResidueFileSummary& summary,
                                   const std::string& PrintSources) {
  return Listing(summary, PrintSources).text(name);
}

void WriteResidueFileListing(std::string& name, const std::string& PrintSources, const ResidueSummaryReader& read,
                             const std::string& folder, plat::Ui& ui) {
  ResidueFileSummary summary;
  summary.RdlHighestIndex = 0;
  // The reader takes the name by reference, so a name it changes is the one that appears in the
  // listing.
  if (read(name, summary) != 0) return;
  const std::string path = plat::withSeparator(folder) + kResidueListingFileName;
  // The viewer is opened only after a successful write; otherwise it could show the listing of an
  // earlier file under this request.
  if (!plat::writeFileAtomic(path, ResidueFileListingText(name, summary, PrintSources))) {
    ui.msg(plat::withWriteFailure("File " + path + " could not be written. The residue file listing cannot be shown."),
           "Printing Dietary Residue File", plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  ui.showTextFile(path, kResidueListingCaption, false);
}

}  // namespace tolv10
