/*
 * Checks that a residue listing can be made, then writes it as text in fixed columns.
 * CheckListingRequest turns the ticked endpoint boxes into a code and keeps it in EndpointCode;
 * ListChronicResidueFile reads it back to choose its reference line, so the check has to run
 * first. The endpoint values come as text from the form, while the rows come from the one-based
 * residue tables, where a commodity points to its run of food-form lines.
 */
#include "longrun40/core/listing_residue.h"

#include "longrun40/core/report_text.h"
#include "longrun40/core/support.h"
#include "platform/core/clock.h"
#include "platform/core/textio.h"
#include "platform/core/text.h"

namespace longrun40 {

namespace {

constexpr const char* kModuleTitle = "DREV-VEZE Chronic Module";

// A box whose number is 0 counts as not filled in, so a typed zero is refused as well.
bool missing(const std::string& box) { return BoxNumber(box) == 0; }

void writeValues(plat::PrintWriter& out, float ppm, float f1, float f2) {
  out.tab(50).text(Pictured(ppm, "###.######"));
  out.tab(62).text(Pictured(f1, "##.###"));
  out.tab(73).text(Pictured(f2, "##.###"));
  out.tab(82).endl();
}

}  // namespace

// The pairs are tested before the single boxes, since NOEL alone would otherwise win. With boxes
// 1, 2 and 4 ticked the result is "NR", and the fourth box has no effect.
std::string ListingEndpointCode(const RunForm& f) {
  if (f.chkMOE1 && f.chkMOE2) return "NR";
  if (f.chkMOE1 && f.chkMOE4) return "NP";
  if (f.chkMOE1) return "N";
  if (f.chkMOE2) return "R";
  if (f.chkMOE3) return "Q";
  if (f.chkMOE4) return "P";
  return "";
}

RunCheckResult CheckListingRequest(ChronicState& s, plat::Ui& ui, const RunForm& form) {
  if (s.ResidueFileOpen == 0) {
    ui.msg("You need to open a residue file before you print the file.", "Warning", plat::Buttons::OK,
           plat::Icon::Information);
    return {};
  }
  const std::string code = ListingEndpointCode(form);
  if (code.empty()) {
    ui.msg("You must indicate the toxicology endpoint(s) that will be used so that it can be printed with residue "
           "file listing.",
           kModuleTitle, plat::Buttons::OK, plat::Icon::Information);
    return {false, Focus::chkMOE1, ""};
  }
  // Names of the missing values. The same text completes the message and decides the focus, so the
  // words put in here must match those searched for below.
  std::string list;
  if (code == "NR") {
    if (missing(form.txtMOE1)) list += "NOEL ";
    if (missing(form.txtMOE2)) list += "RfD";
  } else if (code == "NP") {
    if (missing(form.txtMOE1)) list = "NOEL ";
  } else if (code == "N") {
    if (missing(form.txtMOE1)) list = "NOEL";
  } else if (code == "R") {
    if (missing(form.txtMOE2)) list = "RfD";
  } else if (code == "Q") {
    if (missing(form.txtMOE3)) list = "Q*";
  }
  if (!list.empty()) {
    ui.msg("You must enter a valid value for " + list, kModuleTitle, plat::Buttons::OK, plat::Icon::Information);
    // NOEL is looked for first: with both values of "NR" missing the list is "NOEL RfD" and the
    // focus goes to txtMOE1. A list with neither word can only be "Q*".
    const Focus focus = list.find("NOEL") != std::string::npos  ? Focus::txtMOE1
                        : list.find("RfD") != std::string::npos ? Focus::txtMOE2
                                                                : Focus::txtMOE3;
    return {false, focus, ""};
  }
  // Stored only after the checks have passed, so a refused request leaves the earlier code in
  // place.
  s.EndpointCode = code;
  return {true, Focus::Unchanged, ""};
}

bool ListChronicResidueFile(ChronicState& s, plat::Ui& ui, const RunForm& form, const std::string& path) {
  plat::PrintWriter out;
  out.text(s.SetupCompanyName).tab(65).text("Ver. " + s.ProgramVersion + ", " + s.RacFFVersion).endl();
  out.line("DREV-VEZE Chronic analysis for " + plat::upperText(s.ChemicalName));
  s.UseSecondAdjustment = form.chkSecondAdj ? 1 : 0;
  out.text("Residue file: " + s.ResidueFileName);
  // The two texts start at different columns so that both end in column 78: 19 characters from 60,
  // or 15 from 64.
  if (s.UseSecondAdjustment == 0)
    out.tab(60).text("Adjust. #2 NOT used");
  else
    out.tab(64).text("Adjust. #2 used");
  out.endl();
  out.line("Analysis Date " + plat::dateText() + "             Residue file dated: " + s.SaveStamp);
  const std::string& code = s.EndpointCode;
  if (code == "NR" || code == "NP")
    out.line("Reference dose (RfD) = " + form.txtMOE2 + "  (NOEL) = " + form.txtMOE1 + " mg/kg bw/day");
  else if (code == "R" || code == "P")
    out.line("Reference dose (RfD) = " + form.txtMOE2 + " mg/kg bw/day");
  else if (code == "N")
    out.line("Reference dose (NOEL) = " + form.txtMOE1 + " mg/kg bw/day");
  else if (code == "Q")
    out.line("Q* = " + form.txtMOE3);
  s.RunComment = plat::trim(form.txtComment);
  // An empty comment still writes its line, which keeps the heading the same height.
  out.line(s.RunComment.empty() ? "" : "Comment:" + s.RunComment);
  out.line(std::string(82, '-'));
  out.tab(2).text("Food").tab(12).text("Crop").tab(50).text(" Residue").tab(58).text("   ").tab(64).text(" Adj.Factors").endl();
  out.text("RGA Code").tab(12).text(" Grp").tab(17).text(" Food Name").tab(49).text("  (ppm) ").tab(62).text("  #1 ");
  out.tab(73).text("  #2 ").endl();
  out.text("----------").tab(12).text("----").tab(17).text(std::string(31, '-')).tab(51).text("----------");
  out.tab(62).text("------").tab(73).text("------").endl();

  const ResidueTables& t = s.Residue;
  for (int i = 1; i <= t.ResidueRecordCount; ++i) {
    // The index comes from the residue file, so it is held against the size of the group table;
    // outside it the group column stays blank.
    const int index = t.ResidueCommodityIndex[i];
    const std::string group =
        index >= 0 && index < static_cast<int>(s.ComCropGroupCode.size()) ? s.ComCropGroupCode[index] : "";
    out.text(t.ResidueCommodityCode[i]).tab(12).text(group).tab(17);
    const int n = t.ResidueCommodityFFCount[i];
    if (n == 0) {
      // Cut to 32 characters, the name runs from column 17 to 48 and stays clear of the ppm value
      // at 50. The heading of a commodity with food forms carries no values on its line and may
      // therefore be longer.
      out.text(t.ResidueCommodityName[i].substr(0, 32));
      writeValues(out, t.ResidueCommodityPpm[i], t.ResidueCommodityFactor1[i], t.ResidueCommodityFactor2[i]);
      continue;
    }
    out.text(t.ResidueCommodityName[i].substr(0, 36));
    for (int f = t.ResidueCommodityFFFirst[i]; f < t.ResidueCommodityFFFirst[i] + n; ++f) {
      std::string ffCode = std::to_string(t.ResidueFoodFormCode[f]), text;
      DescribeFoodForm(s, ffCode, text);
      out.tab(19).text(text);
      writeValues(out, t.ResidueFoodFormPpm[f], t.ResidueFoodFormFactor1[f], t.ResidueFoodFormFactor2[f]);
    }
  }

  // The writer gets its path only here, so a failure to write shows up at this single point.
  if (!out.saveTo(path)) {
    ui.msg(plat::withWriteFailure("The residue file listing " + path + " could not be written."), kModuleTitle,
           plat::Buttons::OK, plat::Icon::Exclamation);
    return false;
  }
  return true;
}

}  // namespace longrun40
