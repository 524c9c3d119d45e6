/*
 * Reads a residue file into the tables of a ResidueHeader and checks the values held there.
 * ReadResidueFile walks the file once from front to back and gives up at the first thing it cannot
 * accept. Its commodity and food-form tables are parallel arrays filled from slot 1, and the food
 * forms of all commodities run on in one sequence. UnsoundResidueValue goes through those tables
 * in the same order, so it depends on the counts the reading left. ReadAcuteResidueHeader puts a
 * header into the run state only after a complete read.
 */
#include "peakrun40/core/acute_residue.h"

#include "common/core/dietary/format_tag.h"
#include "common/core/r10.h"
#include "common/core/r10_runs.h"
#include "common/core/residue_values.h"
#include "common/core/dietary/commodity_master.h"
#include "platform/core/paths.h"
#include "platform/core/numforms.h"

namespace peakrun40 {
namespace {

const char* const kFileError = "DREV Residue file error";

// The constant false lets a caller show its message and leave in one return statement.
bool refuse(plat::Ui& ui, const std::string& text, const std::string& title = kFileError,
            plat::Icon icon = plat::Icon::Information) {
  ui.msg(text, title, plat::Buttons::OK, icon);
  return false;
}

// Call this only after a step of the walk has failed, because the message is built from the walk's
// fault.
bool malformed(plat::Ui& ui, const std::string& path, const r10::Walk& walk) {
  return refuse(ui, "Residue file " + path + " cannot be read (" + walk.fault().describe() + ")." +
                        walk.fault().decimalCommaNote() + " Can't use this file until this is fixed.");
}

// Copies the pointer pairs of a record into its listing row (pairs 1..n); the sum of
// its pointers.
int copyPairs(const std::array<r10::PointerPair, r10::kMaxPointerPairs>& in, int pairs, std::array<int16_t, 6>& pointer,
              std::array<float, 6>& ratio) {
  int sum = 0;
  for (int k = 0; k < pairs; ++k) {
    // The walk counts pairs from 0 and the tables from 1, so slot 0 stays unused. With two pairs
    // pointing to rows 4 and 7, pointer[1] is 4, pointer[2] is 7 and the sum is 11. With no pairs
    // the row is left alone and the sum is 0.
    pointer[k + 1] = static_cast<int16_t>(in[k].pointer);
    ratio[k + 1] = in[k].ratio;
    sum += in[k].pointer;
  }
  return sum;
}

// Each table has one slot more than its limit because records are numbered from 1: a limit of 500
// gives slots 0 to 500. CommodityNameByIndex is subscripted by commodity index, the other tables
// by record number. ReadResidueFile tests both kinds of subscript against the same limits before
// it stores anything, so a change of size here must be matched there.
void sizeTables(const AcuteRunState& s, ResidueHeader& h) {
  const size_t coms = static_cast<size_t>(s.MaxCommodityIndex) + 1;
  const size_t ffs = static_cast<size_t>(s.FoodFormCount) + 1;
  h.ListComIndex.assign(coms, 0);
  for (auto* v : {&h.ListComCode, &h.ListComCropGroup, &h.ListComName, &h.ListComComment}) v->assign(coms, "");
  for (auto* v : {&h.ListComResidue, &h.ListComAdjFactor1, &h.ListComAdjFactor2, &h.ListComNFF}) v->assign(coms, 0);
  h.ListComRdlPointer.assign(coms, {});
  h.ListComRdlRatio.assign(coms, {});
  h.ListFFCode.assign(ffs, 0);
  h.ListFFText.assign(ffs, "");
  h.ListFFComment.assign(ffs, "");
  for (auto* v : {&h.ListFFResidue, &h.ListFFAdjFactor1, &h.ListFFAdjFactor2}) v->assign(ffs, 0);
  h.ListFFRdlPointer.assign(ffs, {});
  h.ListFFRdlRatio.assign(ffs, {});
  h.CommodityNameByIndex.assign(coms, "");
  h.ListComLine.assign(coms, 0);
  h.ListFFLine.assign(ffs, 0);
}

}  // namespace

// The walk's calls follow the order of the file: opening, endpoints, distribution list, trailer,
// then records. None can be moved. The header is cleared first and filled as the reading goes, so
// after false it may be partly filled and must not be used.
bool ReadResidueFile(const AcuteRunState& s, const std::string& path, plat::Ui& ui, ResidueHeader& h) {
  h = ResidueHeader();
  // Starts as true and is only ever cleared: by a list row of certain types, by a file without
  // list rows, or by a record that has no pointer where one is needed.
  h.AllResiduesFromRdfs = 1;
  r10::Walk walk;
  walk.setRunRules(true);
  if (!walk.open(path)) return malformed(ui, path, walk);
  r10::Header head;
  if (!walk.readOpening(head)) return malformed(ui, path, walk);
  h.ChemicalName = head.chemicalName;
  dietary::TagRules tagRules;
  tagRules.renameOlderBuildTags = true;
  // The tag is judged before the rest of the file is read, since it also decides below whether a
  // distribution list is expected and whether the commodity master applies.
  if (!dietary::AcceptResidueFileTag(s.ConsumptionDatabase, s.RacFFVersion, head.tag, ui, tagRules)) return false;
  if (!walk.readEndpoints(head)) return malformed(ui, path, walk);
  h.RfdAcute = head.rfdAcute;
  h.NoelAcute = head.noelAcute;
  h.SaveStamp = head.saveStamp;

  // Distribution list.
  DistributionList& list = h.List;
  list.reset();
  if (r10::tagHasList(head.tag)) {
    int count = 0;
    if (!walk.readListCount(count)) return malformed(ui, path, walk);
    // Tested before the count is narrowed to 16 bits. Zero is accepted and makes the file one
    // without distributions.
    if (count < 0 || count > kMaxRdlIndex)
      return refuse(ui, "The residue distribution list of this residue file has" + plat::strForm(count) +
                            " rows, which is not between 0 and 500. Can't use this file until this is fixed.");
    list.RdlCount = static_cast<int16_t>(count);
    for (int r = 0; r < count; ++r) {
      r10::ListRow row;
      if (!walk.readListRow(row)) return malformed(ui, path, walk);
      // The three index tests stand before the first use of the index as a subscript; they are
      // separate only to give each case its own message.
      if (row.index > kMaxRdlIndex)
        return refuse(ui, "There is is an RDL pointer in this residue file (" + plat::strForm(row.index) +
                              ") that is higher than the g_c_Maximum number of RDL pointers allowed (500). Can't use "
                              "this file until this is fixed.");
      if (row.index == 0)
        return refuse(ui,
                      "There is is an RDL pointer in this residue file with a zero value. Can't use this file until "
                      "this is fixed.");
      if (row.index < 0)
        return refuse(ui, r10::listRowText(row.index) + " that is negative. Can't use this file until this is fixed.");
      // Type 0 marks a slot that no row has filled, which is how the next test finds a repeated
      // index. A row stored with type 0 would escape that test.
      if (row.type == 0) return refuse(ui, r10::listRowTypeZeroText(row.index));
      if (list.RdlType[row.index] != 0) return refuse(ui, r10::listRowRepeatedText(row.index));
      // Rows may come in any order and leave gaps: indices 3, 12 and 7 give a RdlCount of 3 and a
      // HighestIndex of 12.
      if (row.index > list.HighestIndex) list.HighestIndex = static_cast<int16_t>(row.index);
      list.RdlType[row.index] = static_cast<int16_t>(row.type);
      for (int k = 0; k < 3; ++k) list.RdlParam[row.index][k + 1] = row.param[k];
      list.RdlRdfFile[row.index] = row.rdfFile;
      if (row.hasComment) list.RdlComment[row.index] = row.comment;
      // One row of these types clears the flag even if no record points to it; a row of type 6
      // leaves it as it is.
      if (row.type == -1 || (row.type >= 1 && row.type <= 5) || row.type == 7) h.AllResiduesFromRdfs = 0;
    }
  }
  r10::Trailer trailer;
  if (!walk.readTrailer(trailer)) return malformed(ui, path, walk);
  h.FileComment = trailer.hasFileComment ? trailer.fileComment : "";
  // The limit keeps copyPairs inside its rows, which have six slots with the pairs in 1 to 5.
  if (trailer.pointerColumns < 0 || trailer.pointerColumns > r10::kMaxPointerPairs)
    return refuse(ui, "The number of RDL pointer columns in this residue file (" + plat::strForm(trailer.pointerColumns) +
                          ") is not between 0 and 5. Can't use this file until this is fixed.");
  h.PointerColumns = static_cast<int16_t>(trailer.pointerColumns);
  const bool monteCarlo = list.RdlCount != 0;
  // Without list rows the pointer columns are ignored, whatever the trailer says: 2 columns and an
  // empty list give 0 pairs.
  const int pairs = monteCarlo ? h.PointerColumns : 0;

  // Commodity and food-form records.  A food-form line count is checked against the
  // commodity master when the file is of the program's reference tables (a file of an
  // accepted earlier version may give a commodity another number of food forms).
  std::vector<int> foodForms;
  if (dietary::TagOfProgramTables(s.ConsumptionDatabase, s.RacFFVersion, head.tag)) {
    // If the master is not found, foodForms stays empty and readCommodityRest is given -1 in place
    // of a count. If it is filled, it needs an entry for every index up to MaxCommodityIndex,
    // because it is subscripted by commodity index.
    if (const auto master = plat::resolveExisting(s.SupportDataFile[2], s.ProgramFolder))
      foodForms = dietary::CommodityFoodFormCounts(*master, dietary::CommodityMasterLayoutOf(s.ConsumptionDatabase),
                                                   s.MaxCommodityIndex);
  }
  sizeTables(s, h);
  bool allSources = false, sourceParts = false;
  while (!walk.atEnd()) {
    int index = 0;
    if (!walk.readCommodityIndex(index)) return malformed(ui, path, walk);
    // A zero index is passed over without counting a record or reading the rest of one.
    if (index == 0) continue;
    if (index < 0 || index > s.MaxCommodityIndex)
      return refuse(ui, "There is a commodity index in this residue file (" + plat::strForm(index) +
                            ") that is not between 1 and the highest commodity index of the reference tables (" +
                            plat::strForm(s.MaxCommodityIndex) + "). Can't use this file until this is fixed.");
    // The index test alone does not bound the number of records, since an index may occur twice.
    // With a limit of 3, a fourth record is refused here before it could be written past the
    // tables.
    if (h.ListComCount >= s.MaxCommodityIndex)
      return refuse(ui, "Residue file " + path + " holds more commodity records than the reference tables have (" +
                            plat::strForm(s.MaxCommodityIndex) + "). Can't use this file until this is fixed.");
    const int c = ++h.ListComCount;
    h.ListComIndex[c] = static_cast<int16_t>(index);
    if (index == r10::kWaterAllSources) allSources = true;
    if (index >= r10::kWaterPartsFirst && index <= r10::kWaterPartsLast) sourceParts = true;
    // Both flags last for the whole file, so the combination is caught whichever record comes
    // first and however far apart they are.
    if (allSources && sourceParts) return refuse(ui, r10::waterDoubleCountText(), "Reading Residue File");
    r10::CommodityLine line;
    if (!walk.readCommodityRest(line, pairs, foodForms.empty() ? -1 : foodForms[index]))
      return malformed(ui, path, walk);
    h.ListComLine[c] = line.line;
    h.ListComCode[c] = line.code;
    h.ListComCropGroup[c] = line.cropGroupCode;
    h.ListComResidue[c] = line.residue;
    const int pointerSum = copyPairs(line.pairs, pairs, h.ListComRdlPointer[c], h.ListComRdlRatio[c]);
    h.ListComAdjFactor1[c] = line.adjFactor1;
    h.ListComAdjFactor2[c] = line.adjFactor2;
    h.ListComNFF[c] = static_cast<float>(line.foodFormLines);
    h.ListComName[c] = line.name;
    h.ListComComment[c] = line.comment;
    h.CommodityNameByIndex[index] = line.name;
    // A commodity that has food forms is not judged by its own pointers; its food forms are tested
    // one by one below.
    if (!monteCarlo || (line.foodFormLines == 0 && pointerSum == 0)) h.AllResiduesFromRdfs = 0;
    for (int f = 0; f < line.foodFormLines; ++f) {
      // ListFFCount runs over all commodities, so this limit is for the file, not for one
      // commodity.
      if (h.ListFFCount >= s.FoodFormCount)
        return refuse(ui, "Residue file " + path + " holds more food-form records than the reference tables have (" +
                              plat::strForm(s.FoodFormCount) + "). Can't use this file until this is fixed.");
      r10::FoodFormLine ff;
      if (!walk.readFoodForm(ff, pairs)) return malformed(ui, path, walk);
      const int r = ++h.ListFFCount;
      h.ListFFLine[r] = ff.line;
      h.ListFFCode[r] = static_cast<int16_t>(ff.code);
      h.ListFFText[r] = ff.text;
      h.ListFFResidue[r] = ff.residue;
      // copyPairs must stay on the left of the condition: it fills the row as well as giving the
      // sum, and behind monteCarlo it could be skipped.
      if (copyPairs(ff.pairs, pairs, h.ListFFRdlPointer[r], h.ListFFRdlRatio[r]) == 0 && monteCarlo)
        h.AllResiduesFromRdfs = 0;
      h.ListFFAdjFactor1[r] = ff.adjFactor1;
      h.ListFFAdjFactor2[r] = ff.adjFactor2;
      h.ListFFComment[r] = ff.comment;
    }
  }
  if (h.ListComCount == 0)
    return refuse(ui, "File " + path + " has no foods or foodforms with residue values. No analysis can be performed.",
                  "Empty Residue File");
  return true;
}

// Stops at the first check that fails and returns the checker's refusal text. The monteCarlo
// argument describes the run, while the number of pairs depends on whether the file's list has
// rows, so pointers are passed on in either kind of run.
std::string UnsoundResidueValue(const ResidueHeader& h, const std::string& path, bool monteCarlo, bool dwloc) {
  const DistributionList& list = h.List;
  const int pairs = list.RdlCount != 0 ? h.PointerColumns : 0;
  common::ResidueValueCheck::RowOf rowOf;
  if (monteCarlo && list.RdlCount != 0)
    rowOf = [&list](int p) {
      common::ListRowValues r;
      // A pointer beyond the tables yields a default row instead of a read out of bounds. A
      // negative one does too, as the cast turns it into a very large number.
      if (static_cast<size_t>(p) < list.RdlType.size() && static_cast<size_t>(p) < list.RdlParam.size()) {
        r.type = list.RdlType[p];
        r.p1 = list.RdlParam[p][1], r.p2 = list.RdlParam[p][2], r.p3 = list.RdlParam[p][3];
      }
      return r;
    };
  common::ResidueValueCheck check(plat::resolveExisting(path).value_or(path), rowOf);
  const auto pairsOf = [pairs](const std::array<int16_t, 6>& pointer, const std::array<float, 6>& ratio) {
    std::array<r10::PointerPair, r10::kMaxPointerPairs> out{};
    // Undoes the shift made by copyPairs: slot 1 goes back to position 0, and positions past the
    // last pair stay zero.
    for (int k = 1; k <= pairs && k <= r10::kMaxPointerPairs; ++k) out[k - 1] = {pointer[k], ratio[k]};
    return out;
  };
  const auto lineOf = [](const std::vector<int32_t>& lines, int record) {
    return static_cast<std::size_t>(record) < lines.size() ? lines[static_cast<std::size_t>(record)] : 0;
  };
  // The food forms of a commodity are drawn from in a Monte Carlo run when the commodity has
  // a residue; a DWLOC run clears the drinking water of all sources and the indirect water
  // commodities first.
  const auto drawsFrom = [&](int index, float residue) {
    // With 2 pairs and a residue of 0.02 in a Monte Carlo DWLOC run, commodity 553 gives false and
    // commodity 10 gives true.
    const bool cleared = dwloc && (index == 532 || index == 533 || (index >= 553 && index <= 556));
    return monteCarlo && pairs > 0 && residue > 0 && !cleared;
  };
  int f = 0;  // the food-form records follow their commodities through the whole file
  for (int c = 1; c <= h.ListComCount; ++c) {
    const int index = h.ListComIndex[c];
    const std::string& code = h.ListComCode[c];
    const bool draws = drawsFrom(index, h.ListComResidue[c]);
    if (!check.commodity(index, code, lineOf(h.ListComLine, c), h.ListComResidue[c]) ||
        !check.record(common::CommodityRecordText(index, code), h.ListComResidue[c], h.ListComAdjFactor1[c],
                      h.ListComAdjFactor2[c], pairsOf(h.ListComRdlPointer[c], h.ListComRdlRatio[c]), pairs))
      return check.refusal();
    // The count of each commodity tells how many records to take from the common sequence: counts
    // of 2, 0 and 3 take records 1 and 2, none, then 3 to 5. Resetting f for each commodity would
    // pair food forms with the wrong one.
    for (int n = 0; n < static_cast<int>(h.ListComNFF[c]) && f < h.ListFFCount; ++n) {
      ++f;
      if (!check.foodForm(h.ListFFCode[f], lineOf(h.ListFFLine, f), h.ListFFResidue[f]) ||
          !check.record(common::FoodFormRecordText(index, code, h.ListFFCode[f]), h.ListFFResidue[f],
                        h.ListFFAdjFactor1[f], h.ListFFAdjFactor2[f], pairsOf(h.ListFFRdlPointer[f], h.ListFFRdlRatio[f]),
                        pairs) ||
          (draws && !check.drawn(common::FoodFormRecordText(index, code, h.ListFFCode[f]), lineOf(h.ListFFLine, f),
                                 h.ListFFResidue[f], pairsOf(h.ListFFRdlPointer[f], h.ListFFRdlRatio[f]), pairs)))
        return check.refusal();
    }
  }
  return check.refusal();
}

// Writes status only on failure, so the caller must set it beforehand. The local header is needed
// because ReadResidueFile clears its target at once; a refused file thus leaves s.Res as it was.
void ReadAcuteResidueHeader(AcuteRunState& s, plat::Ui& ui, int& status) {
  ResidueHeader h;
  if (!ReadResidueFile(s, s.g_ResFl, ui, h)) {
    status = 1;
    return;
  }
  s.Res = std::move(h);
  s.MonteCarloRunFlag = 0;
}

}  // namespace peakrun40
