/*
 * Moves a residue file between disk and the editor's model. Reading walks the text strictly in
 * file order (opening, endpoints, optional distribution list, trailer, then commodity records with
 * their food forms), since earlier parts decide how later lines are laid out. Writing rebuilds the
 * same sequence from the model, and the text is read back with the same reader before it replaces
 * a file. The model reader only returns an outcome; the functions that take a Ui turn that outcome
 * into messages. The reference tables must already be in the model, because food forms are matched
 * against them.
 */
#include "drevveze40/core/residuefile.h"

#include <algorithm>
#include <cctype>

#include "common/core/dietary/database_kind.h"
#include "common/core/dietary/format_tag.h"
#include "common/core/r10_model.h"
#include "common/core/r10_runs.h"
#include "drevveze40/core/rdl_check.h"
#include "platform/core/held_messages.h"
#include "platform/core/text.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace drevveze40 {

namespace {

// The outcome comes in by value and goes back with the walk's fault added, so what was learned
// before the failure, such as otherVersion, still reaches the caller.
ReadOutcome refuse(ReadOutcome o, const r10::Walk& w) {
  o.status = 1;
  o.fault = w.fault();
  return o;
}

// For values the walk read without complaint but the model's arrays cannot hold. The caller passes
// the line of the item just read, because the walk itself has no fault to report here.
ReadOutcome refuseRange(ReadOutcome o, int line, const char* item) {
  o.status = 1;
  o.fault.kind = r10::Fault::OutOfRange;
  o.fault.line = line;
  o.fault.item = item;
  return o;
}

// Pointer/ratio pairs of a line into the model's slots 1..pairs.
void takePairs(const std::array<r10::PointerPair, r10::kMaxPointerPairs>& from, int pairs, PointerSlots& pointers,
               RatioSlots& ratios) {
  for (int k = 1; k <= pairs; ++k) {
    pointers[k] = from[k - 1].pointer;
    ratios[k] = from[k - 1].ratio;
  }
}

// Tells whether the profile leaves commodity n out of the model. The reader still consumes the
// records of such a commodity.
bool dropped(const Profile& p, int n) {
  return std::find(p.droppedCommodities.begin(), p.droppedCommodities.end(), n) != p.droppedCommodities.end();
}

}  // namespace

// Each early return hands back a status of 1 with target untouched. A return with status 0 may
// still carry runRefusal, which does not stop the file from being opened.
ReadOutcome readResidueFileInto(ResidueFileModel& target, const std::string& path, const std::string& racFFVersion,
                                const Profile& profile) {
  ReadOutcome out;
  // The runs' reading: a line they refuse is refused here, where it would otherwise be read
  // as other items than the file's lines give (and saved so).
  r10::Walk w;
  w.setRunRules(true);
  if (!w.open(path)) return refuse(out, w);
  // What the runs refuse in a file read whole, named after the read.
  r10::RunRefusals runs(path);
  std::string tagRefusal;
  // The copy starts from target rather than from an empty model because the reading looks up the
  // reference data held there: MaxCommodityIndex, ComFFCount, FFCode and the food-form ranges.
  ResidueFileModel m = target;
  m.FileVersionText.clear();

  r10::Header h;
  if (!w.readOpening(h)) return refuse(out, w);
  m.ChemicalName = h.chemicalName;
  m.RfdChronic = h.rfdChronic;
  const bool fixedTags = profile.tagStyle == TagStyle::Fixed;
  bool hasList = false;
  if (fixedTags) {
    // Line 1 may carry a client name after "~^~"; the model keeps the chemical alone.
    if (const auto cut = m.ChemicalName.find("~^~"); cut != std::string::npos) m.ChemicalName.resize(cut);
    const dietary::OlderTag verdict = dietary::CheckOlderEditorTag(profile.ConsumptionDatabase, h.tag);
    if (verdict == dietary::OlderTag::Refused) {
      out.status = 1;
      out.tagRefused = true;
      out.fault.line = w.lastItemLine();
      out.fault.item = "format tag";
      out.fault.detail = "\"" + h.tag + "\"";
      return out;
    }
    out.oldTagUpdated = verdict == dietary::OlderTag::Updated;
    hasList = dietary::OlderTagHasList(h.tag);
    // The analyses of R98 files read the R98 tags only, which a save here writes.
    if (profile.ConsumptionDatabase == dietary::kCsfii9498 && h.tag != profile.plainTag && h.tag != profile.listTag)
      tagRefusal = "Its tag " + h.tag + " is that of an R1D or R2D file: \"" +
                   dietary::DietaryTagMessages().invalidR98.text + "\" A save here gives it the tag of an R98 file.";
  } else {
    hasList = r10::tagHasList(h.tag);
    // The version only has to occur somewhere in the tag. When it does not, the file is still
    // read, and the outcome carries the version found so that the caller can show the notice.
    if (h.tag.find(racFFVersion) != std::string::npos) {
      m.FileVersionText = racFFVersion;
    } else {
      out.otherVersion = true;
      out.version = r10::versionOfTag(h.tag);
      m.FileVersionText = out.version;
    }
  }
  if (!w.readEndpoints(h)) return refuse(out, w);
  m.RfdAcute = h.rfdAcute;
  m.SaveStamp = h.saveStamp;
  // The line with these three values is optional. Without it the model keeps what target held,
  // which is why the model must have been cleared beforehand.
  if (h.noelLine) {
    m.NoelChronic = h.noelChronic;
    m.NoelAcute = h.noelAcute;
    m.QStar = h.qStar;
  }

  m.RdlCount = 0;
  if (hasList) {
    if (!w.readListCount(m.RdlCount)) return refuse(out, w);
    // The count is checked before the loop and the row number inside it, because rows are stored
    // under their own number and not in the order read. With a count of 2 and rows numbered 5 and
    // 1, slots 5 and 1 are filled.
    if (m.RdlCount < 0 || m.RdlCount > kRdlRows) return refuseRange(out, w.lastItemLine(), "list count");
    for (int i = 0; i < m.RdlCount; ++i) {
      r10::ListRow row;
      if (!w.readListRow(row)) {
        out.listIndex = row.index;
        out.rdfFile = row.rdfFile;
        return refuse(out, w);
      }
      if (row.index < 1 || row.index > kRdlRows) return refuseRange(out, w.lastItemLine(), "list row number");
      runs.listRow(row);
      m.RdlType[row.index] = row.type;
      for (int k = 0; k < 3; ++k) m.RdlParam[row.index][k + 1] = row.param[k];
      // Only type 6 rows keep the file name; for other types the name already in the model stays.
      if (row.type == 6) m.RdlRdfFile[row.index] = row.rdfFile;
      if (row.hasComment) m.RdlComment[row.index] = row.comment;
    }
  }

  r10::Trailer t;
  if (!w.readTrailer(t)) return refuse(out, w);
  m.FileComment = t.hasFileComment ? t.fileComment : "";
  if (t.pointerColumns < 0 || t.pointerColumns > kPointerSlots)
    return refuseRange(out, w.lastItemLine(), "pointer columns");
  m.PointerColumns = t.pointerColumns;
  m.ShownPointerColumns = t.pointerColumns;
  m.IncludedCount = 0;
  // Without a list there is nothing for a pointer to refer to, so the lines carry no pairs
  // whatever the column count says: a list count of 0 with 3 pointer columns gives pairs = 0. The
  // writer uses the same rule, and the two must stay alike or saved files would not read back.
  const int pairs = m.RdlCount != 0 ? m.PointerColumns : 0;
  runs.beginRecords(pairs);
  // Fixed tags name no reference-table version: food-form lines are matched by code.
  const bool tablesOfFile =
      !fixedTags && dietary::TagOfProgramTables(profile.ConsumptionDatabase, racFFVersion, h.tag);

  while (!w.atEnd()) {
    int n = 0;
    if (!w.readCommodityIndex(n)) return refuse(out, w);
    if (n == 0) continue;
    const int line = w.lastItemLine();
    // A negative index is refused by the runs: passed over here, a save would drop its record.
    if (n < 0 || n > m.MaxCommodityIndex) return refuseRange(out, line, "commodity index");
    r10::CommodityLine c;
    // A file of other reference tables may give a commodity another number of food
    // forms: its counts are taken as they stand (its food forms are matched by code).
    const int foodForms = !tablesOfFile || n >= static_cast<int>(m.ComFFCount.size()) ? -1 : m.ComFFCount[n];
    if (!w.readCommodityRest(c, pairs, foodForms)) return refuse(out, w);
    runs.commodity(n, c);
    m.ComResidue[n] = c.residue;
    takePairs(c.pairs, pairs, m.ComRdlPointer[n], m.ComRdlRatio[n]);
    m.ComAdjFactor1[n] = c.adjFactor1;
    m.ComAdjFactor2[n] = c.adjFactor2;
    m.ComNFF[n] = c.foodFormLines;
    m.ComComment[n] = c.comment;

    const bool drop = dropped(profile, n);
    if (!drop) ++m.IncludedCount;
    float firstPositive = 0;
    // The food-form lines of a dropped commodity are read too. Skipping the reading would leave
    // them in the walk, where the next commodity index is expected, and the run checks would miss
    // them.
    for (int i = 0; i < c.foodFormLines; ++i) {
      r10::FoodFormLine f;
      if (!w.readFoodForm(f, pairs)) return refuse(out, w);
      runs.foodForm(f);
      if (drop) continue;
      // Taken before the code is matched, so a line whose code the tables do not know can still
      // supply this value.
      if (firstPositive == 0 && f.residue > 0) firstPositive = f.residue;
      int r = 0;
      for (int q = m.firstFoodForm(n); q <= m.lastFoodForm(n); ++q)
        if (m.FFCode[q] == f.code) {
          r = q;
          break;
        }
      // Slot numbers start at 1, so 0 means the code is not among this commodity's food forms. The
      // line's values are then passed over and reading goes on.
      if (r == 0) continue;
      m.FFResidue[r] = f.residue;
      takePairs(f.pairs, pairs, m.FFRdlPointer[r], m.FFRdlRatio[r]);
      m.FFAdjFactor1[r] = f.adjFactor1;
      m.FFAdjFactor2[r] = f.adjFactor2;
      m.FFComment[r] = f.comment;
    }
    // The commodity's values were stored before its food forms were read, so they are taken back
    // here. A residue of 0 is what makes the writer skip the commodity.
    if (drop) {
      m.ComResidue[n] = 0;
      m.ComAdjFactor1[n] = 0;
      m.ComAdjFactor2[n] = 0;
      m.ComNFF[n] = 0;
      m.ComComment[n].clear();
      continue;
    }
    // A commodity with residue 0 would be skipped by the writer together with its food forms. With
    // a commodity residue of 0 and food forms of 0, 0.5 and 0.2, it gets 0.5, the first positive
    // one and not the largest.
    if (m.ComResidue[n] == 0) m.ComResidue[n] = firstPositive;
  }
  // A tag refusal comes before anything found in the records, as only one refusal is reported.
  out.runRefusal = tagRefusal.empty() ? runs.refusal() : tagRefusal;
  target = std::move(m);
  return out;
}

// The recount has to come first, since the header, the list and the record lines are all built
// from the model after it. Apostrophes replace double quotes in the model itself, not just in the
// text, so the editor goes on with the same values that were saved.
std::string residueFileText(ResidueFileModel& m, const std::string& racFFVersion, const Profile& profile,
                            const std::string& stamp) {
  recountBeforeSave(m);
  r10::quotesToApostrophes(m.ChemicalName);
  r10::Writer w;
  w.opening(r10::headerOf(m, profile.tagFor(racFFVersion, m.RdlCount != 0), stamp));
  if (m.RdlCount != 0) r10::writeList(w, m);
  r10::quotesToApostrophes(m.FileComment);
  if (!m.FileComment.empty()) w.fileComment(m.FileComment);
  w.pointerLine(m.PointerColumns);
  const int pairs = m.RdlCount != 0 ? m.PointerColumns : 0;
  for (int n = 1; n <= m.MaxCommodityIndex; ++n) {
    if (m.ComResidue[n] == 0) continue;
    r10::quotesToApostrophes(m.ComComment[n]);
    m.ComCode[n] = plat::trim(m.ComCode[n]);
    // Codes of seven characters get a leading zero after trimming: " 1234567" becomes "01234567".
    // Codes of other lengths are written as trimmed.
    if (m.ComCode[n].size() == 7) m.ComCode[n] = "0" + m.ComCode[n];
    w.commodity(r10::commodityLineOf(m, n), pairs);
    // A count of 0 ends the record at its commodity line. Otherwise the whole range of the
    // commodity's food forms is written, including those with residue 0.
    if (m.ComNFF[n] == 0) continue;
    for (int r = m.firstFoodForm(n); r <= m.lastFoodForm(n); ++r) {
      r10::quotesToApostrophes(m.FFComment[r]);
      std::string code = std::to_string(m.FFCode[r]);
      w.foodForm(r10::foodFormLineOf(m, r, GetFoodFormText(m, code)), pairs);
    }
  }
  return w.contents();
}

std::string versionNoticeText(const std::string& v) {
  return "This residue file was saved with an earlier set of RAC and Foodforms (at version " + v +
         ") . Please resave this file before you use it to perform a dietary exposure assessment.  Review RAC/FF "
         "additions since version " +
         v;
}

std::string runRefusalNotice(const std::string& file, const std::string& refusal) {
  return plat::withReason(
      "The analysis programs refuse residue file " + file + " as it stands. Mend it here and save it before an analysis.",
      refusal);
}

std::string readSummaryText(const ResidueFileModel& m) {
  std::string t = "File name: " + m.ResidueFileName + "\r\nChemical: " + m.ChemicalName + "\r\nDate: " + m.SaveStamp +
                  "\r\n";
  if (m.IncludedCount != 0)
    t += "Total number of commodities =" + plat::strForm(m.IncludedCount);
  else
    t += "This file has no commodities. It cannot be viewed in the 'View Included only' mode.";
  return t;
}

int ReadResidueFile(DrevState& s, plat::Ui& ui) {
  const auto path = plat::resolveExisting(s.model.ResidueFileName, s.ProgramFolder);
  // If no existing file is found, the name as typed goes to the reader, so that the failure to
  // open it is reported like other refusals.
  ReadOutcome o = readResidueFileInto(s.model, path.value_or(s.model.ResidueFileName), s.support.RacFFVersion,
                                      s.profile);
  const dietary::TagMessages& tags = dietary::OlderEditorTagMessages(s.profile.ConsumptionDatabase);
  if (o.oldTagUpdated) ui.msg(tags.r98Update.text, tags.r98Update.title, plat::Buttons::OK, tags.r98Update.icon);
  if (o.otherVersion)
    ui.msg(versionNoticeText(o.version), "Reading Residue File", plat::Buttons::OK, plat::Icon::Information);
  if (o.fault.kind == r10::Fault::RdfFileName)
    ui.msg(rdfFileNameRefusal(o.listIndex, o.rdfFile, r10::rdfFileNameFault(o.rdfFile)), "Warning", plat::Buttons::OK,
           plat::Icon::Information);
  if (o.fault.kind == r10::Fault::FoodFormCount)
    ui.msg("Residue file " + s.model.ResidueFileName + " cannot be read (" + o.fault.describe() + ")." +
               o.fault.decimalCommaNote(),
           "Reading Residue File", plat::Buttons::OK, plat::Icon::Information);
  // Why and where any other refusal stopped the reading: the older build with its
  // database's text.
  const bool ownMessage = o.fault.kind == r10::Fault::RdfFileName || o.fault.kind == r10::Fault::FoodFormCount;
  if (o.status != 0 && !ownMessage) {
    const std::string where = o.tagRefused ? "line " + std::to_string(o.fault.line) + ": " + o.fault.item + " " +
                                                 o.fault.detail
                                           : o.fault.describe();
    if (s.profile.tagStyle == TagStyle::Fixed && !tags.invalidR98.text.empty()) {
      std::string text = tags.invalidR98.text;
      if (!where.empty()) text += " (" + where + ")" + o.fault.decimalCommaNote();
      ui.msg(text, tags.invalidR98.title, plat::Buttons::OK, tags.invalidR98.icon);
    } else if (!where.empty()) {
      std::string text = where + "." + o.fault.decimalCommaNote();
      // The reason was built to stand inside a sentence and here opens one. The cast is needed
      // because toupper is undefined for negative char values.
      text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
      ui.msg(text, "Reading Residue File", plat::Buttons::OK, plat::Icon::Information);
    }
  }
  if (o.status != 0) return 1;
  if (!o.runRefusal.empty()) ui.msg(runRefusalNotice(s.model.ResidueFileName, o.runRefusal), "Reading Residue File",
                                    plat::Buttons::OK, plat::Icon::Information);
  ui.msg(readSummaryText(s.model), "Current Residue file:", plat::Buttons::OK, plat::Icon::Information);
  return 0;
}

bool WriteResidueFile(DrevState& s, plat::Ui& ui) {
  const std::string text = residueFileText(s.model, s.support.RacFFVersion, s.profile, r10::stampNow());
  const std::string target = plat::resolveForCreate(s.model.ResidueFileName, s.ProgramFolder);
  // The file written must open again, as it stands, before it replaces the one on disk.
  ReadOutcome readBack;
  const auto opensAgain = [&](const std::string& written) {
    // Reading replaces its target on success, so the check works on a copy and the open model is
    // not touched. Only the status of this reading counts.
    ResidueFileModel copy = s.model;
    readBack = readResidueFileInto(copy, written, s.support.RacFFVersion, s.profile);
    return readBack.status == 0;
  };
  if (!plat::writeFileAtomic(target, text, opensAgain)) {
    // A nonzero status means the check turned the written file down. If it is still 0, the write
    // itself failed, and the other message applies.
    if (readBack.status != 0) {
      ui.msg("The residue file " + s.model.ResidueFileName + " was not saved: the file written would not open again (" +
                 readBack.fault.describe() + "). Nothing was saved.",
             "File not saved", plat::Buttons::OK, plat::Icon::Exclamation);
      return false;
    }
    ui.msg(plat::saveFailedText("residue file", s.model.ResidueFileName), "File not saved", plat::Buttons::OK,
           plat::Icon::Exclamation);
    return false;
  }
  ui.msg("Residue file saved as " + s.model.ResidueFileName, "File saved", plat::Buttons::OK,
         plat::Icon::Information);
  s.FileSaved = 1;
  return true;
}

bool InitResidueData(DrevState& s, plat::Ui& ui) {
  ReferenceFault fault;
  // Calls the overload that works on the model alone; this one adds the file paths and the
  // message.
  if (InitResidueData(s.model, s.supportFilePath(2), s.supportFilePath(3), s.profile, fault)) return true;
  ui.msg("The reference file " + fault.file + " cannot be used: " + fault.detail +
             ". No residue file can be opened or created until it is repaired.",
         "Reference table error", plat::Buttons::OK, plat::Icon::Exclamation);
  return false;
}

}  // namespace drevveze40
