/*
 * Turns the residue data of an acute run into fixed-column plain text. ListAcuteResidueFile reads
 * the residue header into s.Res, ResidueListingText builds the whole listing in memory from it,
 * and SaveListing writes the result out. The table in that listing comes from ListingWriter, which
 * picks one of three layouts from the distribution list and uses it for headings and rows alike,
 * so column stops have to be changed in both together. RdfSummaryText stands apart: it pairs the
 * distribution list with the statistics in s.Rdf and only returns its text.
 */
#include "peakrun40/core/acute_listing.h"

#include <algorithm>
#include <cmath>

#include "common/core/picture.h"
#include "peakrun40/core/acute_residue.h"
#include "platform/core/text.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

// Seven-character codes get a leading zero so that they line up with eight-character ones:
// "1234567" becomes "01234567". Codes of other lengths are only trimmed.
std::string listedCode(const std::string& code) {
  std::string c = plat::trim(code);
  return c.size() == 7 ? "0" + c : c;
}

// Pointer and ratio texts of one pair; a pointer of 0 leaves both empty.
struct PairText {
  std::string pointer, ratio;
};
// With five pointer columns the ratio loses one decimal, because each pair then has only ten
// columns (48 to 58) instead of the eleven it has with four.
PairText pairText(int16_t pointer, float ratio, int pointerColumns) {
  if (pointer == 0) return {};
  return {common::FormatAligned(static_cast<long long>(pointer), "###"),
          common::FormatAligned(ratio, pointerColumns < 5 ? "#.####" : "#.###")};
}

// Columns of pointer and ratio pairs in layout C, by pointer columns.
const int* pairColumns(int pointerColumns) {
  // Entries alternate between a pointer's column and its ratio's column, so pair j sits at
  // positions 2*(j-1) and 2*(j-1)+1. With three pointer columns, pair 2 takes 61 and 65, which is
  // where "P#2 Ratio#2" stands in the heading that starts at 48.
  static const int two[] = {48, 52, 61, 65};
  static const int three[] = {48, 52, 61, 65, 74, 78};
  static const int four[] = {48, 52, 59, 63, 70, 74, 81, 85};
  static const int five[] = {48, 52, 58, 62, 68, 72, 78, 82, 88, 92};
  switch (pointerColumns) {
    case 2: return two;
    case 3: return three;
    case 4: return four;
    default: return five;
  }
}

// A is used without a distribution list, B with a list and at most one pointer column, C with two
// or more pointer columns.
enum class Layout { A, B, C };

// Yields a zero value when the index lies beyond the end, so a statistics vector shorter than the
// distribution list prints zeros instead of being read out of bounds.
template <class V>
typename V::value_type at(const V& v, int i) {
  return static_cast<size_t>(i) < v.size() ? v[i] : typename V::value_type{};
}

// The residue and factors arrive as finished text, while pointers and ratios stay numeric because
// their format depends on the number of pointer columns. Slots of both arrays are read from 1;
// slot 0 is not used.
struct TableRow {
  std::string residue, factor1, factor2;
  std::array<int16_t, 6> pointer;
  std::array<float, 6> ratio;
  std::string comment;
};

// Keeps references to the state and the print writer, so both must outlive it. The layout is fixed
// at construction, which means s.Res must already be filled by then.
class ListingWriter {
 public:
  ListingWriter(const AcuteRunState& s, plat::PrintWriter& w)
      : s_(s), h_(s.Res), w_(w), printComments_(s.SetupPrintComments == "Y") {
    const bool list = h_.List.RdlCount != 0;
    layout_ = !list ? Layout::A : (h_.PointerColumns <= 1 ? Layout::B : Layout::C);
  }

  void headings() {
    const char* rga = "  RGA   ";
    switch (layout_) {
      case Layout::A:
        w_.tab(1).text(rga).tab(12).text("Crop").tab(50).text(" Def Res  ").tab(62).text(" Adj.Factors ");
        if (printComments_) w_.tab(77).text("Comment");
        w_.endl();
        w_.tab(1).text("  Code  ").tab(12).text(" Grp").tab(17).text(" Food Name                     ");
        w_.tab(50).text("  (ppm)   ").tab(62).text("  #1    #2   ").endl();
        // rule() leaves the line open so that the dashes of the optional comment column can still
        // join it.
        rule();
        if (printComments_) w_.tab(77).text("-------");
        w_.endl();
        break;
      case Layout::B:
        w_.tab(1).text(rga).tab(12).text("Crop").tab(17).text("Food Name").tab(50).text(" Def Res  ");
        w_.tab(62).text(" Adj.Factors ").tab(76).text("RDL");
        if (printComments_) w_.tab(81).text("Comment");
        w_.endl();
        w_.tab(1).text("  Code  ").tab(12).text(" Grp").tab(50).text("  (ppm)   ").tab(62).text("  #1     #2  ");
        w_.tab(76).text("Pntr").endl();
        rule();
        w_.tab(76).text("---");
        if (printComments_) w_.tab(81).text("-------");
        w_.endl();
        break;
      case Layout::C: {
        static const char* titles[] = {"RDL Pointers and Ratios", "-------RDL Pointers and Ratios-------",
                                       "-----------RDL Pointers and Ratios---------",
                                       "-------------RDL Pointers and Ratios-------------"};
        static const char* heads[] = {"P#1 Ratio#1  P#2 Ratio#2", "P#1 Ratio#1  P#2 Ratio#2  P#3 Ratio#3",
                                      "P#1 Rat #1 P#2 Rat #2 P#3 Rat #3 P#4 Rat #4",
                                      "P#1 Rat#1 P#2 Rat#2 P#3 Rat#3 P#4 Rat#4 P#5 Rat#5"};
        static const char* rules[] = {"--- -------  --- -------", "--- -------  --- -------  --- -------",
                                      "--- ------ --- ------ --- ------ --- ------",
                                      "--- ----- --- ----- --- ----- --- ----- --- -----"};
        // The three text tables hold entries for two to five pointer columns, so 2 maps to index 0
        // and 5 to index 3.
        const int t = h_.PointerColumns - 2;
        w_.tab(1).text(rga).tab(12).text("Crop").tab(17).text("Food").tab(23).text(" Def Res  ");
        w_.tab(34).text(" Adj.Factors ").tab(48).text(titles[t]).endl();
        w_.tab(1).text("  Code  ").tab(12).text(" Grp").tab(17).text("Name").tab(23).text("  (ppm)   ");
        w_.tab(34).text("  #1     #2  ").tab(48).text(heads[t]).endl();
        w_.tab(1).text("----------").tab(12).text("----").tab(17).text("----").tab(23).text("----------");
        w_.tab(34).text("------ ------").tab(48).text(rules[t]).endl();
        break;
      }
    }
  }

  void records() {
    // Food forms of all commodities lie in one flat list, in commodity order, so this counter must
    // run on across commodities and not restart. With food form counts of 2, 0 and 3, the first
    // commodity takes entries 1 and 2, the second none, the third 3 to 5.
    int ff = 0;
    for (int c = 1; c <= h_.ListComCount; ++c) {
      const std::string code = listedCode(h_.ListComCode[c]);
      const std::string name = h_.ListComName[c].substr(0, 32);
      const int nff = static_cast<int>(plat::roundHalfEven(h_.ListComNFF[c]));
      // A commodity with food forms prints only its code, group and name; the values follow on the
      // food form lines. Without food forms its own values are printed.
      if (nff != 0) {
        w_.tab(1).text(code).tab(12).text(h_.ListComCropGroup[c]).tab(17).text(name).endl();
        // The second condition stops at the end of the food form list even if the commodity counts
        // promise more entries.
        for (int k = 0; k < nff && ff < h_.ListFFCount; ++k) {
          ++ff;
          const std::string label = plat::strForm(static_cast<long long>(h_.ListFFCode[ff])) + "-" + h_.ListFFText[ff];
          foodForm(label, row(h_.ListFFResidue[ff], h_.ListFFAdjFactor1[ff], h_.ListFFAdjFactor2[ff],
                              h_.ListFFRdlPointer[ff], h_.ListFFRdlRatio[ff], h_.ListFFComment[ff]));
        }
      } else {
        commodity(code, h_.ListComCropGroup[c], name,
                  row(h_.ListComResidue[c], h_.ListComAdjFactor1[c], h_.ListComAdjFactor2[c], h_.ListComRdlPointer[c],
                      h_.ListComRdlRatio[c], h_.ListComComment[c]));
      }
    }
  }

 private:
  // Shared by layouts A and B, whose columns agree up to the adjustment factors. The caller ends
  // the line.
  void rule() {
    w_.tab(1).text("----------").tab(12).text("----").tab(17).text("-------------------------------");
    w_.tab(50).text("----------").tab(62).text("------ ------");
  }

  // The picture widths match the dashes of the headings: ten characters for the residue, six for
  // each factor.
  static TableRow row(float residue, float f1, float f2, const std::array<int16_t, 6>& p,
                      const std::array<float, 6>& r, const std::string& comment) {
    return {common::FormatAligned(residue, "###.######"), common::FormatAligned(f1, "##.###"),
            common::FormatAligned(f2, "##.###"), p, r, comment};
  }

  // The second factor stands seven columns after the first, matching the "------ ------" rule
  // below the factor heading.
  void values(const TableRow& r, int residueColumn) {
    const bool c = layout_ == Layout::C;
    w_.tab(residueColumn).text(r.residue).tab(c ? 34 : 62).text(r.factor1).tab(c ? 41 : 69).text(r.factor2);
  }

  // Layout B: pointer 1 at column 76, or two blanks after factor 2 without pointers.
  void firstPointer(const TableRow& r) {
    // Only the pointer of the pair is printed, since layout B has no ratio column.
    if (h_.PointerColumns == 1)
      w_.tab(76).text(pairText(r.pointer[1], r.ratio[1], 1).pointer);
    else
      w_.text("  ");
  }

  // A pair with pointer 0 still moves through its two columns with empty text, so the pairs after
  // it keep their places.
  void pairs(const TableRow& r) {
    const int* cols = pairColumns(h_.PointerColumns);
    for (int j = 1; j <= h_.PointerColumns; ++j) {
      const PairText t = pairText(r.pointer[j], r.ratio[j], h_.PointerColumns);
      w_.tab(cols[2 * (j - 1)]).text(t.pointer).tab(cols[2 * (j - 1) + 1]).text(t.ratio);
    }
  }

  // Prints the first six characters in the row and, for a longer comment, the full text on a line
  // of its own. "Tolerance" shows as "Tolera" and is then repeated whole after the prefix; a
  // comment of exactly six characters gets no second line. The last line is left open for the
  // caller to end.
  void shortComment(const std::string& comment, int column, const std::string& fullPrefix, int fullColumn) {
    if (!printComments_) return;
    w_.tab(column).text(comment.substr(0, 6));
    if (comment.size() > 6) {
      w_.endl();
      w_.tab(fullColumn).text(fullPrefix + comment);
    }
  }

  void commodity(const std::string& code, const std::string& crop, const std::string& name, const TableRow& r) {
    switch (layout_) {
      case Layout::A:
        w_.tab(1).text(code).tab(12).text(crop).tab(17).text(name);
        values(r, 50);
        shortComment(r.comment, 77, "Full comment: ", 11);
        break;
      case Layout::B:
        w_.tab(1).text(code).tab(12).text(crop).tab(17).text(name);
        values(r, 50);
        firstPointer(r);
        shortComment(r.comment, 81, "    Full comment: ", 1);
        break;
      case Layout::C:
        // The line ends after the name because up to 32 characters from column 17 would run over
        // the residue at column 23.
        w_.tab(1).text(code).tab(12).text(crop).tab(17).text(name).endl();
        values(r, 23);
        pairs(r);
        // Layout C has no room for a comment column beside the pairs, so the comment goes uncut on
        // its own line, and a blank one adds no line.
        if (printComments_ && !plat::trim(r.comment).empty()) w_.endl().tab(11).text("Comment: " + r.comment);
        break;
    }
    w_.endl();
  }

  // Counterpart of commodity() for one food form: code and crop group are left out, since
  // records() has already printed them on the commodity's line.
  void foodForm(const std::string& label, const TableRow& r) {
    switch (layout_) {
      case Layout::A:
        w_.tab(19).text(label);
        values(r, 50);
        shortComment(r.comment, 77, "Full comment: ", 11);
        break;
      case Layout::B:
        w_.tab(19).text(label);
        values(r, 50);
        firstPointer(r);
        shortComment(r.comment, 81, "Full comment: ", 11);
        break;
      case Layout::C:
        w_.tab(h_.PointerColumns <= 3 ? 19 : 17).text(label);
        values(r, 23);
        pairs(r);
        if (printComments_ && !plat::trim(r.comment).empty()) w_.endl().tab(13).text("Comment: " + r.comment);
        break;
    }
    w_.endl();
  }

  const AcuteRunState& s_;
  const ResidueHeader& h_;
  plat::PrintWriter& w_;
  // True only for the exact setup value "Y"; a lower-case "y" leaves comments out.
  bool printComments_;
  Layout layout_;
};

// The parsed numbers only decide what is printed; the output repeats the text of the boxes. Two
// positive values share one line and return early, so they are not printed again singly. Otherwise
// each nonzero value gets its own line: "0.5" and "0" give just the aRfD line, and two zeros give
// none.
void endpointLines(const AcuteRunState& s, const ListingBoxes& boxes, plat::PrintWriter& w) {
  const double rfd = plat::val(boxes.rfd), noel = plat::val(boxes.noel);
  if (s.DivideByBodyWeight == 1) {
    if (rfd > 0 && noel > 0) {
      w.line("Reference dose: aRfD = " + plat::trim(boxes.rfd) + " mg/kg bw/day" + "  NOEL = " + plat::trim(boxes.noel) +
             " mg/kg bw/day");
      return;
    }
    if (rfd != 0) w.line("Reference dose (aRfD) = " + plat::trim(boxes.rfd) + " mg/kg bw/day");
    if (noel != 0) w.line("Reference dose (NOEL) = " + plat::trim(boxes.noel) + " mg/kg bw/day");
    return;
  }
  if (rfd > 0 && noel > 0) {
    w.line("Reference dose: aRfD = " + boxes.rfd + " mg/day" + "  NOEL =" + boxes.noel + " mg/day");
    return;
  }
  if (rfd != 0) w.line("Reference dose (aRfD)" + boxes.rfd + " mg/day");
  if (noel != 0) w.line("Reference dose (NOEL)" + boxes.noel + " mg/day");
}

}  // namespace

// Expects s.Res to be read already and touches no file. The header, distribution list and table
// all go to the same writer, so the order of the calls is the order on the page.
std::string ResidueListingText(const AcuteRunState& s, const ListingBoxes& boxes) {
  const ResidueHeader& h = s.Res;
  const bool printComments = s.SetupPrintComments == "Y";
  plat::PrintWriter w;
  w.tab(60).text("Ver. " + s.ProgramVersion + ", " + s.RacFFVersion).endl();
  w.line("DREV-VEZE Acute analysis for " + plat::upperText(h.ChemicalName));
  w.line("Residue file name: " + s.g_ResFl);
  w.line("Analysis Date " + plat::dateText() + "             Residue file dated: " + h.SaveStamp);
  endpointLines(s, boxes, w);
  // This comment comes from the listing's box and is printed whatever the setup says about
  // comments; that switch governs the distribution and table comments.
  if (!plat::trim(boxes.comment).empty()) w.line("Comment: " + plat::trim(boxes.comment));
  w.line(std::string(82, '-'));

  const DistributionList& list = h.List;
  if (list.RdlCount != 0) {
    w.line("RDL indices and parameters for Monte Carlo Analysis:");
    w.tab(1).text("Index").tab(7).text("Dist").tab(12).text("Parameter #1").tab(35).text("Param #2");
    w.tab(47).text("Param #3").tab(59).text("Comment").endl();
    w.tab(1).text("  #  ").tab(7).text("Code").tab(12).endl();
    w.tab(1).text("-----").tab(7).text("----").tab(12).text("------------").tab(35).text("-----------");
    w.tab(47).text("-----------").tab(59).text("----------").endl();
    // Indices may have gaps, so the loop runs to the highest index and skips type 0, which marks
    // an unused one. Types 1, 0, 6 print as rows 1 and 3, each keeping its own index.
    for (int i = 1; i <= list.HighestIndex; ++i) {
      const int type = list.RdlType[i];
      if (type == 0) continue;
      const std::string index = plat::strForm(static_cast<long long>(i));
      const auto& p = list.RdlParam[i];
      // Type -1 is listed as code 0, because a stored 0 already means an unused index. It has a
      // single parameter.
      if (type == -1) {
        w.tab(2).text(index).tab(8).text("0").tab(12).num(p[1]);
      } else if (type >= 1 && type <= 5) {
        w.tab(2).text(index).tab(8).text(std::to_string(type)).tab(12).num(p[1]).tab(35).num(p[2]);
        // Type 1 has two parameters, types 2 to 5 have three.
        if (type >= 2) w.tab(47).num(p[3]);
      } else if (type == 6) {
        // Type 6 takes its values from a file, whose name runs across the parameter columns.
        w.tab(2).text(index).tab(8).text("6").tab(12).text(list.RdlRdfFile[i]);
      }
      if (printComments && !list.RdlComment[i].empty()) w.tab(59).text(list.RdlComment[i]);
      w.endl();
    }
    w.endl();
  }
  ListingWriter table(s, w);
  table.headings();
  table.records();
  return w.contents();
}

// The header is read first because the listing text is taken from s.Res; a nonzero status ends the
// call before anything is written.
bool ListAcuteResidueFile(AcuteRunState& s, plat::Ui& ui, const std::string& target, const ListingBoxes& boxes) {
  int status = 0;
  ReadAcuteResidueHeader(s, ui, status);
  if (status != 0) return false;
  return SaveListing(ResidueListingText(s, boxes), target, ui);
}

// A failed write is reported to the user here, so callers need only act on the false result.
bool SaveListing(const std::string& text, const std::string& target, plat::Ui& ui) {
  if (plat::writeFileAtomic(target, text)) return true;
  ui.msg(plat::withWriteFailure("Can't write the listing file " + target + "."), "Warning", plat::Buttons::OK,
         plat::Icon::Information);
  return false;
}

// Gives the name for the summary's file column, which has 17 characters before the next stop at
// column 25.
std::string RdfShortName(const std::string& name) { return plat::filePart(name); }

// List entries and statistics are matched by the same index, so s.Rdf must have been gathered for
// the list now in s.Res.
std::string RdfSummaryText(const AcuteRunState& s) {
  const DistributionList& list = s.Res.List;
  const RdfStatistics& r = s.Rdf;
  const bool cumulative = s.CumulativeRdfs == 1;
  plat::PrintWriter w;
  w.endl();
  w.line("   Summary of Residue Distribution Files (RDF) listed in " + s.g_ResFl);
  w.endl();
  w.text(" RDF      File        N residues   N residues  N LODs     LOD      N Zeros");
  // The titles are written without a line end so that a cumulative run can append its chemical
  // count column.
  if (cumulative) w.text("  N Chems");
  w.endl();
  w.line("  #       Name         w freq's    w/o freq's            Value            ");
  w.text(" ----  ------------   ----------   ----------  ------  ----------  -------");
  if (cumulative) w.text("  -------");
  w.endl();
  for (int i = 1; i <= list.HighestIndex; ++i) {
    // Only entries in use that name a residue file get a row, and the row number is the entry's
    // own index, not a running count.
    if (list.RdlType[i] == 0 || list.RdlRdfFile[i].empty()) continue;
    w.tab(2).num(i).tab(8).text(RdfShortName(list.RdlRdfFile[i]));
    w.tab(25).num(static_cast<long long>(at(r.RdfPairCount, i)));
    w.tab(36).num(static_cast<long long>(at(r.RdfNoFreqCount, i)));
    w.tab(48).num(static_cast<long long>(at(r.RdfLodCount, i)));
    w.tab(56).num(at(r.RdfLodResidue, i));
    w.tab(70).num(static_cast<long long>(at(r.RdfZeroCount, i)));
    if (cumulative) w.tab(80).num(static_cast<long long>(at(r.RdfChemicalCount, i)));
    w.endl();
  }
  if (cumulative) {
    w.endl().endl();
    w.line("Summary of chemicals included in one or more of these RDF files (for cumulative analysis):");
    w.line("Index Name");
    for (int j = 1; j <= r.CumulativeChemicalCount; ++j) {
      w.num(j).tab(7).text(r.CumulativeChemicalNames[j]).text(" in RDF #");
      // The first subscript is the RDF, the second the chemical, both counted from 1. The size
      // test covers a table shorter than the distribution list. A chemical found in RDFs 1 and 3
      // has those two numbers listed after its name.
      for (int i = 1; i <= list.HighestIndex && static_cast<size_t>(i) < r.RdfHasChemical.size(); ++i)
        if (r.RdfHasChemical[i][j] != 0) w.text(plat::strForm(static_cast<long long>(i)));
      w.endl();
    }
    w.endl();
  }
  return w.contents();
}

}  // namespace peakrun40
