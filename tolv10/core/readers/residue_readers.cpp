/*
 * Reads residue files in the R10 layout for three callers: one keeps the distribution list, one
 * loads the commodity and food-form records into tables indexed by record, and one copies the file
 * into a summary. Each walks the same fixed order: opening, endpoints, optional list, trailer,
 * then commodity records, each followed by its food-form lines. The loader passes over the list,
 * so the list tables hold a file's rows only after one of the other two has read it. An optional
 * run check is consulted record by record, and a refusal shows its message and ends the reading.
 */
#include "tolv10/core/readers/residue_readers.h"

#include <cstdint>

#include "common/core/dietary/format_tag.h"
#include "common/core/r10.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"

namespace tolv10 {

namespace {

constexpr const char* kRdlTitle = "DREV residue file error:";

// Text held in memory takes precedence over the path, so the file system is not touched when it is
// given. Only a path that fails to open leads to the message.
bool open(r10::Walk& in, const ResidueSource& file, plat::Ui& ui) {
  if (file.text != nullptr) {
    in.openText(*file.text);
    return true;
  }
  if (in.open(file.path)) return true;
  ui.msg("The residue file " + file.path + " cannot be opened. Can't use this file until this is fixed.", kRdlTitle,
         plat::Buttons::OK, plat::Icon::Critical);
  return false;
}

// A file whose items break the R10 layout.
void refuseUnreadable(const ResidueSource& file, const r10::Walk& in, plat::Ui& ui) {
  ui.msg("The residue file " + file.path + " cannot be read (" + in.fault().describe() + ")." +
             in.fault().decimalCommaNote() + " Can't use this file until this is fixed.",
         kRdlTitle, plat::Buttons::OK, plat::Icon::Critical);
}

// A value outside the table it indexes ("holds the commodity index 700, outside 1 to 600").
void refuseValue(const ResidueSource& file, const std::string& problem, plat::Ui& ui) {
  ui.msg("The residue file " + file.path + " " + problem + ". Can't use this file until this is fixed.", kRdlTitle,
         plat::Buttons::OK, plat::Icon::Critical);
}

// The literals have no blank before a number because strForm brings its own: 700 with the bounds 1
// and 600 reads ", outside 1 to 600".
std::string outside(const std::string& what, int value, int low, int high) {
  return "holds " + what + plat::strForm(value) + ", outside" + plat::strForm(low) + " to" + plat::strForm(high);
}

std::string tooMany(const std::string& what, int limit, const std::string& table) {
  return "holds more " + what + " than the" + plat::strForm(limit) + " of the " + table;
}

// The make code may stand anywhere in the tag. An empty make code is found in every tag, so it
// lets each file through.
bool holdsMakeCode(const std::string& tag, const SupportSettings& support) {
  return tag.find(support.g_MakeCode) != std::string::npos;
}

// The distribution list of the pointer and summary readers: rdl recreated and filled row by
// row.  run: a run's reading, which refuses a row number given twice (the tables keep one
// row of each number: the run would draw from the later row).  False after the message of a
// refusal.
bool readList(r10::Walk& in, const ResidueSource& file, int count, RdlTables& rdl, plat::Ui& ui, bool run) {
  // The line on which each row number was first met, with 0 for a number not seen yet. It is sized
  // so that the highest allowed number is still a valid index.
  std::vector<int> lineOf(kMaxRdlIndex + 1, 0);
  // Clears what an earlier file left, so numbers this list does not give read as type 0. It does
  // not reset RdlHighIndex; the callers set that to 0 before coming here.
  rdl.recreate();
  r10::ListRow row;
  for (int r = 0; r < count; ++r) {
    if (!in.readListRow(row)) {
      refuseUnreadable(file, in, ui);
      return false;
    }
    // The three range tests come before the cast to an unsigned index below, which would turn a
    // negative number into a huge one. Together they leave 1 to kMaxRdlIndex.
    if (row.index > kMaxRdlIndex) {
      ui.msg("There is an RDL pointer in this residue file (" + plat::strForm(row.index) +
                 ") that is higher than the maximum number of RDL pointers allowed (" + plat::strForm(kMaxRdlIndex) +
                 "). Can't use this file until this is fixed.",
             kRdlTitle, plat::Buttons::OK, plat::Icon::Critical);
      return false;
    }
    if (row.index == 0) {
      ui.msg("There is an RDL pointer in this residue file with a zero value. Can't use this file until this is "
             "fixed.",
             kRdlTitle, plat::Buttons::OK, plat::Icon::Critical);
      return false;
    }
    if (row.index < 0) {
      refuseValue(file, outside("the RDL pointer", row.index, 1, kMaxRdlIndex), ui);
      return false;
    }
    const auto i = static_cast<std::size_t>(row.index);
    // Outside a run a repeated number is accepted, and the later row writes over the type and the
    // fields that its own type carries.
    if (run && lineOf[i] != 0) {
      refuseValue(file,
                  "gives the RDL pointer" + plat::strForm(row.index) + " to two rows of its distribution list, on line " +
                      std::to_string(lineOf[i]) + " and on line " + std::to_string(row.line),
                  ui);
      return false;
    }
    lineOf[i] = row.line;
    // This is the largest number given, not the number of rows: rows numbered 3, 10 and 7 leave it
    // at 10 while the row count is 3.
    if (row.index > rdl.RdlHighIndex) rdl.RdlHighIndex = row.index;
    rdl.RdlTypes[i] = row.type;
    if (row.type == 6) {
      rdl.RdlRdfName[i] = row.rdfFile;
    } else {
      // Parameters are stored from entry 1, so param[0] goes to RdlParams[i][1]. A type with two
      // parameters fills entries 1 and 2 and leaves entry 3 at the 0 set by recreate.
      for (int k = 0; k < r10::paramCount(row.type); ++k) rdl.RdlParams[i][static_cast<std::size_t>(k) + 1] = row.param[static_cast<std::size_t>(k)];
    }
    if (row.hasComment) rdl.RdlComments[i] = row.comment;
  }
  return true;
}

// The pointer pairs a record carries: the pointer columns of a file with a list, else 0.
// False after a message when the columns lie outside what a record can hold.
bool pairsOfFile(const ResidueSource& file, int listCount, int pointerColumns, int& pairs, plat::Ui& ui) {
  pairs = 0;
  // Without list rows the trailer's column count is ignored here, not even tested for range, and
  // the records are read as having no pairs.
  if (listCount == 0) return true;
  // This bound also protects pairsInto, which copies that many pairs out of an array of
  // kMaxPointerPairs entries.
  if (pointerColumns < 0 || pointerColumns > r10::kMaxPointerPairs) {
    refuseValue(file, outside("the pointer column count", pointerColumns, 0, r10::kMaxPointerPairs), ui);
    return false;
  }
  pairs = pointerColumns;
  return true;
}

// The next commodity record of the file: its index (index items 0 passed over) and the rest
// of its line.  False at the end of the file (ok stays true) or after a refusal (ok false).
// records: the records read so far, which may not pass high.
bool nextCommodity(r10::Walk& in, const ResidueSource& file, int high, int pairs, int records, int& k,
                   r10::CommodityLine& c, bool& ok, plat::Ui& ui) {
  ok = true;
  k = 0;
  // The end of the file is tested before each index item, so a file that closes with index items
  // of 0 ends normally instead of counting as unreadable.
  while (k == 0) {
    if (in.atEnd()) return false;
    if (!in.readCommodityIndex(k)) {
      refuseUnreadable(file, in, ui);
      return ok = false;
    }
  }
  // The loop above has already ruled out 0, so only 1 to high passes. With high at 0 the first
  // record is refused.
  if (k < 0 || k > high) {
    refuseValue(file, outside("the commodity index", k, 1, high), ui);
    return ok = false;
  }
  // The food-form lines are matched by their codes (or kept by position in the summary),
  // so a count other than the tables' takes no line for the wrong record: any count is read.
  if (!in.readCommodityRest(c, pairs, -1)) {
    refuseUnreadable(file, in, ui);
    return ok = false;
  }
  // The count excludes the record just read: with high at 600, the 600th record arrives with 599
  // and passes, and a 601st arrives with 600 and is refused. Repeated indices can push the count
  // that far, and the loader's RecordList has room for just high entries after entry 0.
  if (records >= high) {
    refuseValue(file, tooMany("commodity records", high, "commodity table"), ui);
    return ok = false;
  }
  return true;
}

// Pairs 1..cols-1 of a record into its pointer and ratio rows (recreated, entry 0 unused).
void pairsInto(const std::array<r10::PointerPair, r10::kMaxPointerPairs>& from, std::size_t cols,
               std::vector<int>& pointers, std::vector<float>& ratios) {
  // Callers pass the pair count plus one as cols, so two pairs give cols 3 and from[0] and from[1]
  // land in entries 1 and 2. With cols 1 only the unused entry 0 remains. Both rows are replaced
  // whole, so nothing of an earlier record stays behind.
  pointers.assign(cols, 0);
  ratios.assign(cols, 0);
  for (std::size_t p = 1; p < cols; ++p) {
    pointers[p] = from[p - 1].pointer;
    ratios[p] = from[p - 1].ratio;
  }
}

template <typename T>
void atLeast(std::vector<T>& v, std::size_t n) {
  // Grows but never shrinks or clears: entries already there keep their values, and only the added
  // ones start at zero or empty.
  if (v.size() < n) v.resize(n);
}

// One record through a run's check; false after the refusal's message.
bool reviewed(RunValueCheck* records, const std::string& record, float residue, float factor1, float factor2,
              const std::array<r10::PointerPair, r10::kMaxPointerPairs>& pairs, int pairCount, plat::Ui& ui) {
  // A null check means the reading is not for a run, and the record passes without its values
  // being looked at.
  if (!records || records->values.record(record, residue, factor1, factor2, pairs, pairCount)) return true;
  ui.msg(records->values.refusal(), records->title, plat::Buttons::OK, plat::Icon::Exclamation);
  return false;
}

// A record's key through a run's check: a commodity given in an earlier record, a food form
// in an earlier line of the record, a food form with a residue under a commodity of residue
// 0.  False after the refusal's message.
bool commodityKey(RunValueCheck* records, int k, const r10::CommodityLine& c, plat::Ui& ui) {
  if (!records || records->values.commodity(k, c.code, c.line, c.residue)) return true;
  ui.msg(records->values.refusal(), records->title, plat::Buttons::OK, plat::Icon::Exclamation);
  return false;
}
// The line is handed over without its commodity, so the check depends on commodityKey having been
// called for the record it belongs to. Both readers keep that order.
bool foodFormKey(RunValueCheck* records, const r10::FoodFormLine& f, plat::Ui& ui) {
  if (!records || records->values.foodForm(f.code, f.line, f.residue)) return true;
  ui.msg(records->values.refusal(), records->title, plat::Buttons::OK, plat::Icon::Exclamation);
  return false;
}

// The records that follow the trailer, each through a run's check.  False after a message.
bool reviewRecords(r10::Walk& in, const ResidueSource& file, int pairs, RunValueCheck& records, plat::Ui& ui) {
  r10::CommodityLine c;
  r10::FoodFormLine f;
  int k = 0, count = 0;
  bool ok = true;
  // No table bounds the indices here: the run set-up refuses an index beyond its tables.
  while (nextCommodity(in, file, INT16_MAX, pairs, count++, k, c, ok, ui)) {
    // The key is checked before the values, and the first refusal stops the chain, so the user
    // sees one message for a record.
    if (!commodityKey(&records, k, c, ui) ||
        !reviewed(&records, common::CommodityRecordText(k, c.code), c.residue, c.adjFactor1, c.adjFactor2, c.pairs,
                  pairs, ui))
      return false;
    for (int n = 0; n < c.foodFormLines; ++n) {
      if (!in.readFoodForm(f, pairs)) {
        refuseUnreadable(file, in, ui);
        return false;
      }
      if (!foodFormKey(&records, f, ui) ||
          !reviewed(&records, common::FoodFormRecordText(k, c.code, f.code), f.residue, f.adjFactor1, f.adjFactor2,
                    f.pairs, pairs, ui))
        return false;
    }
  }
  // The loop ends both at the end of the file and after a refusal; ok tells the two apart.
  return ok;
}

}  // namespace

// The row lookup holds a reference to rdl, not a copy. The tables must outlive the returned check,
// and a lookup sees the list as it stands at that moment, so the check can be made before the list
// is read.
RunValueCheck RunValuesOf(const std::string& path, const RdlTables& rdl, std::string title) {
  // The run draws from the list whenever the file has one and its records point into it.
  const auto rowOf = [&rdl](int p) {
    common::ListRowValues r;
    const auto i = static_cast<std::size_t>(p);
    // A pointer with no row gives the default ListRowValues. A negative pointer passes the first
    // test but becomes a huge index in the cast, so the size tests turn it away.
    if (p <= rdl.RdlHighIndex && i < rdl.RdlTypes.size() && i < rdl.RdlParams.size()) {
      r.type = rdl.RdlTypes[i];
      r.p1 = rdl.RdlParams[i][1], r.p2 = rdl.RdlParams[i][2], r.p3 = rdl.RdlParams[i][3];
    }
    return r;
  };
  return {common::ResidueValueCheck(plat::resolveExisting(path).value_or(path), rowOf), std::move(title)};
}

// Gives each table entries 0 to kMaxRdlIndex, so a row number serves directly as an index. The
// highest index and the row counts are left alone and are the callers' to set.
void RdlTables::recreate() {
  const std::size_t n = kMaxRdlIndex + 1;
  RdlTypes.assign(n, 0);
  RdlParams.assign(n, {});
  RdlRdfName.assign(n, "");
  RdlComments.assign(n, "");
}

// Keeps the chemical name, the list and the pointer column count in rdl. status is written only on
// failure, so the caller must set it beforehand; rdl may be partly changed when a refusal comes.
// Passing a check makes this a run's reading: repeated list rows are refused and the records after
// the trailer are examined too, though none are stored.
void ReadResidueRdlPointers(const ResidueSource& file, RdlTables& rdl, plat::Ui& ui, int& status,
                            RunValueCheck* records) {
  r10::Walk in;
  in.setRunRules(records != nullptr);
  if (!open(in, file, ui)) {
    status = 1;
    return;
  }
  r10::Header h;
  if (!in.readOpening(h)) {
    refuseUnreadable(file, in, ui);
    status = 1;
    return;
  }
  rdl.ResidueChemicalName = h.chemicalName;
  // The renaming comes before the tests of the tag, since the tag decides whether a list is read
  // at all.
  dietary::RenameOlderBuildTag(h.tag);
  if (h.tag.empty()) {
    ui.msg("Error @ 9", "", plat::Buttons::OK, plat::Icon::None);
    status = 1;
    return;
  }
  if (!in.readEndpoints(h)) {
    refuseUnreadable(file, in, ui);
    status = 1;
    return;
  }
  // readList only ever raises this value, so it must start from 0. A file without a list leaves it
  // at 0, and the row lookup then finds no row for a pointer of 1 or more.
  rdl.RdlHighIndex = 0;
  int count = 0;
  if (r10::tagHasList(h.tag)) {
    if (!in.readListCount(count)) {
      refuseUnreadable(file, in, ui);
      status = 1;
      return;
    }
    rdl.ListedRdlRowCount = rdl.RdlRowCount = count;
    if (count != 0 && !readList(in, file, count, rdl, ui, records != nullptr)) {
      status = 1;
      return;
    }
  }
  r10::Trailer trailer;
  if (!in.readTrailer(trailer)) {
    refuseUnreadable(file, in, ui);
    status = 1;
    return;
  }
  rdl.RdlPointerColumns = trailer.pointerColumns;
  // Without a check the reading stops at the trailer, so a fault in the commodity records does not
  // show up here.
  if (!records) return;
  int pairs = 0;
  if (!pairsOfFile(file, count, trailer.pointerColumns, pairs, ui) || !reviewRecords(in, file, pairs, *records, ui))
    status = 1;
}

// Fills out by commodity index and food-form record number. Of rdl it sets only the name, the row
// count and the pointer column count. Tables other than the pointer and ratio ones are grown but
// not cleared, so entries this file does not give keep what they held. RecordCount is set only
// after the whole file has been read, while a refusal can leave the other tables partly filled.
void LoadResidueFile(const ResidueSource& file, const std::string& enteredName, const SupportSettings& support,
                     const CommodityTables& commodities, RdlTables& rdl, ResidueLoad& out, plat::Ui& ui,
                     int& status, RunValueCheck* records) {
  r10::Walk in;
  in.setRunRules(records != nullptr);
  if (!open(in, file, ui)) {
    status = 1;
    return;
  }
  const auto refuse = [&] {
    refuseUnreadable(file, in, ui);
    status = 1;
  };
  r10::Header h;
  if (!in.readOpening(h)) return refuse();
  rdl.ResidueChemicalName = h.chemicalName;
  dietary::RenameOlderBuildTag(h.tag);
  if (!in.readEndpoints(h)) return refuse();

  // The list is passed over row by row; the pointer reader keeps it.
  int listCount = 0;
  if (r10::tagHasList(h.tag)) {
    if (!in.readListCount(listCount)) return refuse();
    rdl.RdlRowCount = listCount;
    r10::ListRow row;
    for (int r = 0; r < listCount; ++r)
      if (!in.readListRow(row)) return refuse();
  }
  r10::Trailer trailer;
  // The result is held back until the make code has been tested, so a file in an older format gets
  // the message about its age and not one about an unreadable trailer.
  const bool trailerRead = in.readTrailer(trailer);
  if (!holdsMakeCode(h.tag, support)) {
    ui.msg("This residue file " + enteredName +
               " was created before the final format for these files was completed and cannot be used here. Can't "
               "continue.",
           "Opening Residue File", plat::Buttons::OK, plat::Icon::Information);
    status = 1;
    return;
  }
  if (!trailerRead) return refuse();
  int pairs = 0;
  if (!pairsOfFile(file, listCount, trailer.pointerColumns, pairs, ui)) {
    status = 1;
    return;
  }

  // A negative limit counts as 0, which keeps the sizes below at one entry or more.
  const int high = support.g_HighRACIndex < 0 ? 0 : support.g_HighRACIndex;
  const int nracff = support.g_NRACFF < 0 ? 0 : support.g_NRACFF;
  const std::size_t nc = static_cast<std::size_t>(high) + 1, nf = static_cast<std::size_t>(nracff) + 1;
  for (auto* v : {&out.RecordList, &out.FoodFormCount}) atLeast(*v, nc);
  for (auto* v : {&out.Residue, &out.Factor1, &out.Factor2}) atLeast(*v, nc);
  for (auto* v : {&out.FFResidue, &out.FFFactor1, &out.FFFactor2}) atLeast(*v, nf);
  for (auto* v : {&out.CropGroupCodes, &out.Names, &out.Comments, &out.CodeTexts}) atLeast(*v, nc);
  atLeast(out.FFComments, nf);
  atLeast(out.FFLines, nf);
  rdl.RdlPointerColumns = trailer.pointerColumns;
  const std::size_t cols = static_cast<std::size_t>(pairs) + 1;
  // This tests the trailer's count, not pairs: a file that names columns but has no list still
  // gets fresh tables, whose rows hold only entry 0. With no columns named, the pointer tables
  // stay as they were.
  if (trailer.pointerColumns != 0) {
    out.Pointers.assign(nc, std::vector<int>(cols, 0));
    out.Ratios.assign(nc, std::vector<float>(cols, 0));
    out.FFPointers.assign(nf, std::vector<int>(cols, 0));
    out.FFRatios.assign(nf, std::vector<float>(cols, 0));
  }

  // Finds the food-form record of a commodity by code within the commodity's own stretch of the
  // table: a first record of 40 and a count of 3 search 40, 41 and 42. It returns 0 when the code
  // is not there, which works as a marker because entry 0 is unused.
  const auto foodFormRecord = [&](int commodity, int code) {
    const auto c = static_cast<std::size_t>(commodity);
    if (c >= commodities.CommodityFirstFoodForm.size() || c >= commodities.CommodityFoodFormCount.size()) return 0;
    const int first = commodities.CommodityFirstFoodForm[c];
    for (int r = first; r < first + commodities.CommodityFoodFormCount[c]; ++r) {
      if (r < 0 || r > nracff || static_cast<std::size_t>(r) >= commodities.FoodFormCode.size()) break;
      if (commodities.FoodFormCode[static_cast<std::size_t>(r)] == code) return r;
    }
    return 0;
  };

  // Both flags last for the whole file, so the order of the water records does not matter: the
  // refusal comes at whichever record completes the pair. Either kind alone is accepted.
  bool allSources = false, tapOrBottled = false;
  int count = 0;
  r10::CommodityLine c;
  r10::FoodFormLine f;
  int k = 0;
  bool ok = true;
  while (nextCommodity(in, file, high, pairs, count, k, c, ok, ui)) {
    ++count;
    if (k == support.g_WaterRACIndex) allSources = true;
    if (k >= kWaterTapBottledFirst && k <= kWaterTapBottledLast) tapOrBottled = true;
    if (allSources && tapOrBottled) {
      ui.msg("You cannot include both Direct Water All Sources and Direct Water Tap or Bottled in the same analysis "
             "because you will be double counting part or all of the water intake. Can't use this residue file.",
             "Reading Residue File", plat::Buttons::OK, plat::Icon::Information);
      status = 1;
      return;
    }
    if (!commodityKey(records, k, c, ui) ||
        !reviewed(records, common::CommodityRecordText(k, c.code), c.residue, c.adjFactor1, c.adjFactor2, c.pairs,
                  pairs, ui)) {
      status = 1;
      return;
    }
    const auto ki = static_cast<std::size_t>(k);
    // RecordList keeps the order of the file from entry 1, while the tables below go by commodity
    // index: records 12, 5 and 30 give RecordList 12, 5, 30 and fill entries 12, 5 and 30
    // elsewhere.
    out.RecordList[static_cast<std::size_t>(count)] = k;
    out.Residue[ki] = c.residue;
    out.Factor1[ki] = c.adjFactor1;
    out.Factor2[ki] = c.adjFactor2;
    // This counts the lines in the file, including those dropped below because their code matches
    // no food form of the commodity.
    out.FoodFormCount[ki] = c.foodFormLines;
    if (trailer.pointerColumns != 0) pairsInto(c.pairs, cols, out.Pointers[ki], out.Ratios[ki]);
    // The code is kept by its numeric value and not as written in the file, and it is stored
    // whether or not KeepTexts asks for the other texts.
    out.CodeTexts[ki] = plat::plainForm(plat::val(c.code));
    if (out.KeepTexts != 0) {
      out.CropGroupCodes[ki] = c.cropGroupCode;
      out.Names[ki] = c.name;
      out.Comments[ki] = c.comment;
    }
    for (int n = 0; n < c.foodFormLines; ++n) {
      if (!in.readFoodForm(f, pairs)) return refuse();
      if (!foodFormKey(records, f, ui) ||
          !reviewed(records, common::FoodFormRecordText(k, c.code, f.code), f.residue, f.adjFactor1, f.adjFactor2,
                    f.pairs, pairs, ui)) {
        status = 1;
        return;
      }
      // The lookup follows the run's check, so a line that will be dropped can still cause a
      // refusal.
      const int r = foodFormRecord(k, f.code);
      if (r == 0) continue;  // not one of the commodity's food forms: dropped
      const auto ri = static_cast<std::size_t>(r);
      out.FFResidue[ri] = f.residue;
      out.FFFactor1[ri] = f.adjFactor1;
      out.FFFactor2[ri] = f.adjFactor2;
      out.FFLines[ri] = f.line;
      if (trailer.pointerColumns != 0) pairsInto(f.pairs, cols, out.FFPointers[ri], out.FFRatios[ri]);
      if (out.KeepTexts != 0) out.FFComments[ri] = f.comment;
    }
  }
  if (!ok) {
    status = 1;
    return;
  }
  out.RecordCount = count;
}

// Returns 0 on success and 1 after a message. Commodities and food forms are kept in file order,
// with the food forms of the whole file in one list; ComNFF says how many consecutive entries
// belong to each commodity.
int ReadResidueFileSummary(const ResidueSource& file, const SupportSettings& support, RdlTables& rdl,
                           CommodityTables& commodities, ResidueFileSummary& summary, plat::Ui& ui) {
  summary = ResidueFileSummary{};
  rdl.RdlHighIndex = 0;
  r10::Walk in;
  if (!open(in, file, ui)) return 1;
  const auto refuse = [&] {
    refuseUnreadable(file, in, ui);
    return 1;
  };
  r10::Header h;
  if (!in.readOpening(h)) return refuse();
  summary.ChemicalName = rdl.ResidueChemicalName = h.chemicalName;
  // Tested right after the opening, so an older file is turned away before its endpoints or list
  // can be found unreadable.
  if (!holdsMakeCode(h.tag, support)) {
    ui.msg("This residue file (" + file.path +
               ") was created before the RAC and Foodform list was completed for VEZE version " + support.g_MakeCode +
               " and cannot be used here. Please open this file in the DREV residiue file editor and resave, after "
               "checking for new RACs and FoodForms.  Can't continue.",
           "Opening Residue File", plat::Buttons::OK, plat::Icon::Information);
    return 1;
  }
  if (!in.readEndpoints(h)) return refuse();
  rdl.RdlRowCount = rdl.ListedRdlRowCount = 0;
  if (r10::tagHasList(h.tag)) {
    int count = 0;
    if (!in.readListCount(count)) return refuse();
    rdl.ListedRdlRowCount = count;
    if (count != 0 && !readList(in, file, count, rdl, ui, false)) return 1;
  }
  r10::Trailer trailer;
  if (!in.readTrailer(trailer)) return refuse();
  int pairs = 0;
  if (!pairsOfFile(file, rdl.ListedRdlRowCount, trailer.pointerColumns, pairs, ui)) return 1;
  rdl.RdlPointerColumns = trailer.pointerColumns;

  summary.RdlCount = rdl.ListedRdlRowCount;
  summary.RdlHighestIndex = rdl.RdlHighIndex;
  // With no rows readList was not called, and rdl may still hold another file's list, so nothing
  // is copied from it.
  if (rdl.ListedRdlRowCount != 0) {
    summary.RdlType = rdl.RdlTypes;
    summary.RdlParam = rdl.RdlParams;
    summary.RdlRdfFile = rdl.RdlRdfName;
    summary.RdlComment = rdl.RdlComments;
  }
  summary.PointerColumns = trailer.pointerColumns;

  const int high = support.g_HighRACIndex < 0 ? 0 : support.g_HighRACIndex;
  const int nracff = support.g_NRACFF < 0 ? 0 : support.g_NRACFF;
  // From here on the codes stand by their position in this file, and the former ones are gone.
  // LoadResidueFile matches food forms against this same field when it is given the same tables.
  commodities.FoodFormCode.assign(static_cast<std::size_t>(nracff) + 1, 0);
  // A blank entry 0 makes the first food-form line number 1, in step with FoodFormCode. The
  // commodity list has no such entry and starts at 0.
  summary.foodForms.assign(1, ResidueSummaryFoodForm{});

  const std::size_t cols = static_cast<std::size_t>(pairs) + 1;
  r10::CommodityLine c;
  r10::FoodFormLine f;
  int k = 0;
  bool ok = true;
  while (nextCommodity(in, file, high, pairs, static_cast<int>(summary.commodities.size()), k, c, ok, ui)) {
    // The reference stays valid through the inner loop because only the food-form list grows
    // there.
    ResidueSummaryCommodity& s = summary.commodities.emplace_back();
    s.ComCode = plat::trim(c.code);
    // Restores the leading zero of a code written with seven characters: 1234567 becomes 01234567.
    // Other lengths are kept as trimmed.
    if (s.ComCode.size() == 7) s.ComCode = "0" + s.ComCode;
    s.ComCropGroupCode = c.cropGroupCode;
    s.ComName = c.name;
    s.ComResidue = c.residue;
    s.ComAdjFactor1 = c.adjFactor1;
    s.ComAdjFactor2 = c.adjFactor2;
    pairsInto(c.pairs, cols, s.ComRdlPointer, s.ComRdlRatio);
    s.ComNFF = c.foodFormLines;
    s.ComComment = c.comment;
    for (int n = 0; n < c.foodFormLines; ++n) {
      if (!in.readFoodForm(f, pairs)) return refuse();
      const int position = static_cast<int>(summary.foodForms.size());
      if (position > nracff) {
        refuseValue(file, tooMany("food-form lines", nracff, "food-form table"), ui);
        return 1;
      }
      commodities.FoodFormCode[static_cast<std::size_t>(position)] = f.code;
      ResidueSummaryFoodForm& ff = summary.foodForms.emplace_back();
      ff.FFCode = f.code;
      ff.FFText = f.text;
      ff.FFResidue = f.residue;
      ff.FFAdjFactor1 = f.adjFactor1;
      ff.FFAdjFactor2 = f.adjFactor2;
      pairsInto(f.pairs, cols, ff.FFRdlPointer, ff.FFRdlRatio);
      ff.FFComment = f.comment;
    }
  }
  // Tested before the empty-file case, so a refusal at the first record is not followed by a
  // second message saying that the file has no foods.
  if (!ok) return 1;
  if (summary.commodities.empty()) {
    ui.msg("File " + file.path + " has no foods or foodforms with residue values. No analysis can be performed.",
           "Empty Residue File", plat::Buttons::OK, plat::Icon::Critical);
    return 1;
  }
  return 0;
}

}  // namespace tolv10
