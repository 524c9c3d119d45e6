/*
 * Turns the items of an R08 file into model values, fitted to the tables already loaded. Control
 * runs through header, endpoints, optional list and trailer, then commodity records up to the end
 * of the file. Each step takes its items from one shared walk, so no step can be moved or left
 * out. A step that fails puts its result and problem into the reading and returns false, which
 * ends the run with the model part-filled. Notes on dropped and added records gather in the same
 * reading.
 */
#include "recaster10/core/r08_reader.h"

#include <algorithm>

#include "platform/core/numforms.h"
#include "platform/core/text.h"

namespace recaster10 {

bool isR08Tag(std::string_view tag) {
  return tag == "03-08-dNH2" || tag == "03-08-dMCNH2" || tag == "VEZE3" || tag == "VUDOVA3";
}

bool r08TagHasList(std::string_view tag) { return tag == "03-08-dMCNH2" || tag == "VUDOVA3"; }

std::string droppedFoodFormNote(const std::string& comCode, int code) {
  return "RAC " + comCode + ", Food Form " + plat::strForm(code) + " dropped, not used in NHANES 2005-2010";
}

std::string addedFoodFormNote(const std::string& comCode, int code) {
  return "RAC " + comCode + ", Food Form " + plat::strForm(code) + " added";
}

std::string droppedCommodityNote(int index) {
  return "RAC index " + plat::strForm(index) + " dropped, not in the current commodity master";
}

namespace {

class R08Reader {
 public:
  // Keeps references only: the model and the walk must outlive the reader.
  R08Reader(ConverterModel& m, r10::Walk& w) : m_(m), w_(w) {}

  // The bool of read() can be ignored because each failing path has set out_.result. The reading
  // is moved out, so a reader serves one run.
  R08Reading run() {
    read();
    return std::move(out_);
  }

 private:
  bool read() {
    r10::Header h;
    if (!w_.readOpening(h)) return malformed();
    if (!isR08Tag(h.tag)) {
      out_.result = R08Reading::Result::WrongTag;
      out_.problem = "line " + std::to_string(w_.lastItemLine()) + ": format tag \"" + h.tag +
                     "\" is none of an R08 file";
      return false;
    }
    // Cuts at the first mark, so "Abc~^~Client" becomes "Abc".
    if (auto cut = h.chemicalName.find("~^~"); cut != std::string::npos) h.chemicalName.erase(cut);
    m_.ChemicalName = h.chemicalName;
    m_.RfdChronic = h.rfdChronic;
    if (!w_.readEndpoints(h)) return malformed();
    m_.RfdAcute = h.rfdAcute;
    m_.SaveStamp = h.saveStamp;
    if (h.noelLine) {
      m_.NoelChronic = h.noelChronic;
      m_.NoelAcute = h.noelAcute;
      m_.QStar = h.qStar;
    }
    if (!readList(r08TagHasList(h.tag))) return false;

    r10::Trailer t;
    if (!w_.readTrailer(t)) return malformed();
    if (t.hasFileComment) m_.FileComment = t.fileComment;
    // Checked before any record is read, since takePairs and copyFoodForm use this count to index
    // the pointer and ratio arrays.
    if (t.pointerColumns < 0 || t.pointerColumns > kPointerSlots) return outOfRange("pointer columns");
    m_.PointerColumns = t.pointerColumns;
    // With no list rows the record lines are read without pointer and ratio pairs, whatever the
    // trailer's column count says.
    pairs_ = m_.RdlCount != 0 ? m_.PointerColumns : 0;

    m_.CommoditiesRead = 0;
    commodityLine_.assign(static_cast<std::size_t>(std::max(m_.MaxCommodityIndex, 0)) + 1, 0);
    while (!w_.atEnd()) {
      int x = 0;
      if (!w_.readCommodityIndex(x)) return malformed();
      // An index of 0 stands alone: no record is read after it.
      if (x == 0) continue;
      if (!readCommodity(x)) return false;
    }
    return true;
  }

  // Passes on the fault the walk holds, so it fits only a read that has just failed; checks made
  // in this class go through outOfRange or cannotCarry.
  bool malformed() {
    out_.result = R08Reading::Result::Malformed;
    out_.problem = w_.fault().describe();
    out_.decimalComma = w_.fault().decimalComma;
    return false;
  }
  // What the converted file could not carry, at a line of the file.
  bool cannotCarry(int line, const std::string& item, const std::string& what) {
    out_.result = R08Reading::Result::Malformed;
    out_.problem = "line " + std::to_string(line) + ": " + item + ": " + what;
    return false;
  }
  // Builds the walk's kind of fault, so the wording matches that of a failed read. The line is
  // that of the last item read, so call it before reading on.
  bool outOfRange(const char* item) {
    r10::FaultInfo f;
    f.kind = r10::Fault::OutOfRange;
    f.line = w_.lastItemLine();
    f.item = item;
    out_.result = R08Reading::Result::Malformed;
    out_.problem = f.describe();
    return false;
  }

  // A row goes to the index it carries, not to its place in the file: a count of 2 with rows 5 and
  // 9 fills entries 5 and 9 and leaves the others at type 0.
  bool readList(bool hasList) {
    m_.RdlCount = 0;
    if (!hasList) return true;
    if (!w_.readListCount(m_.RdlCount)) return malformed();
    if (m_.RdlCount < 0 || m_.RdlCount > kListRows) return outOfRange("list count");
    std::vector<int> rowLine(kListRows + 1, 0);
    for (int e = 0; e < m_.RdlCount; ++e) {
      r10::ListRow row;
      if (!w_.readListRow(row)) return malformed();
      if (row.index < 1 || row.index > kListRows) return outOfRange("list row number");
      const int i = row.index;
      // The converted list holds one row a number.
      if (rowLine[i] != 0)
        return cannotCarry(row.line, "list row number",
                           "row " + std::to_string(i) + " is given twice, on line " + std::to_string(rowLine[i]) +
                               " and on line " + std::to_string(row.line));
      rowLine[i] = row.line;
      m_.RdlType[i] = row.type;
      // Entry 0 is filler, so that the row's param[0] becomes parameter 1.
      m_.RdlParam[i] = {0, row.param[0], row.param[1], row.param[2]};
      m_.RdlRdfFile[i] = row.rdfFile;
      m_.RdlComment[i] = row.hasComment ? row.comment : "";
    }
    return true;
  }

  template <class Line>
  void takePairs(const Line& line, PointerSlots& pointers, RatioSlots& ratios) const {
    // The line counts its pairs from 0 and the model its columns from 1. Columns above pairs_ keep
    // what they held.
    for (int j = 1; j <= pairs_; ++j) {
      pointers[j] = line.pairs[j - 1].pointer;
      ratios[j] = line.pairs[j - 1].ratio;
    }
  }

  void takeFoodForm(const r10::FoodFormLine& f, int r) {
    m_.FFResidue[r] = f.residue;
    takePairs(f, m_.FFRdlPointer[r], m_.FFRdlRatio[r]);
    m_.FFAdjFactor1[r] = f.adjFactor1;
    m_.FFAdjFactor2[r] = f.adjFactor2;
    m_.FFComment[r] = f.comment;
  }

  void clearSlot(int r) {
    m_.FFResidue[r] = 0;
    m_.FFAdjFactor1[r] = 0;
    m_.FFAdjFactor2[r] = 0;
    m_.FFComment[r].clear();
    m_.FFRdlPointer[r] = {};
    m_.FFRdlRatio[r] = {};
  }

  // Copies the values an added food form takes from record `from` into record r.
  void copyFoodForm(int from, int r) {
    // The food-form code is not copied: record r keeps the one from the current tables.
    m_.FFResidue[r] = m_.FFResidue[from];
    m_.FFAdjFactor1[r] = m_.FFAdjFactor1[from];
    m_.FFAdjFactor2[r] = m_.FFAdjFactor2[from];
    m_.FFComment[r] = m_.FFComment[from];
    if (m_.RdlCount == 0) return;
    for (int j = 1; j <= m_.PointerColumns; ++j) {
      m_.FFRdlPointer[r][j] = m_.FFRdlPointer[from][j];
      m_.FFRdlRatio[r][j] = m_.FFRdlRatio[from][j];
    }
  }

  // Skips a commodity record the current tables cannot take, with its food-form lines.
  bool skipCommodity(int x, const r10::CommodityLine& c) {
    // The lines are read although nothing is kept, or the next commodity index would be taken from
    // the middle of this record.
    for (int k = 0; k < c.foodFormLines; ++k) {
      r10::FoodFormLine f;
      if (!w_.readFoodForm(f, pairs_)) return malformed();
    }
    out_.notes.push_back(droppedCommodityNote(x));
    return true;
  }

  bool readCommodity(int x) {
    r10::CommodityLine c;
    // An R08 file was written on earlier tables: its food-form counts need not be today's.
    if (!w_.readCommodityRest(c, pairs_, -1)) return malformed();
    // The range tests must stand before ComCode[x], which has no entry for an index outside the
    // table. A commodity with an empty code but no food-form lines passes and keeps its values.
    if (x < 0 || x > m_.MaxCommodityIndex || (m_.ComCode[x].empty() && c.foodFormLines > 0))
      return skipCommodity(x, c);
    // The converted file holds one record a commodity.
    int& recordLine = commodityLine_[static_cast<std::size_t>(x)];
    if (recordLine != 0)
      return cannotCarry(c.line, "commodity index",
                         "commodity " + std::to_string(x) + " is given in two records, on line " +
                             std::to_string(recordLine) + " and on line " + std::to_string(c.line));
    recordLine = c.line;

    m_.ComResidue[x] = c.residue;
    takePairs(c, m_.ComRdlPointer[x], m_.ComRdlRatio[x]);
    m_.ComAdjFactor1[x] = c.adjFactor1;
    m_.ComAdjFactor2[x] = c.adjFactor2;
    // This is the file's own count; prepareForWriting replaces it with one based on the current
    // tables.
    m_.ComNFF[x] = c.foodFormLines;
    m_.ComComment[x] = c.comment;
    ++m_.CommoditiesRead;
    // Without food-form lines nothing is matched, filled in or noted as added for this commodity.
    if (c.foodFormLines <= 0) return true;

    const int first = m_.firstFoodForm(x);
    const int count = m_.ComFFCount[x];
    std::vector<int> found(count > 0 ? count : 0, 0);  // the line of each current food form found
    // The reference: -1 none yet; 0 the scratch slot (a weak reference that a matched
    // food form with a residue still replaces); else a record of this commodity.
    int reference = -1;
    bool referenceSet = false;
    // Slot 0 is shared by all commodities, so the values left by an earlier one must go first.
    clearSlot(0);

    for (int k = 1; k <= c.foodFormLines; ++k) {
      r10::FoodFormLine f;
      if (!w_.readFoodForm(f, pairs_)) return malformed();
      int r = -1;
      for (int i = 0; i < count; ++i)
        if (m_.FFCode[first + i] == f.code) {
          // The converted file holds one line a food form of the commodity.
          if (found[i] != 0)
            return cannotCarry(f.line, "food-form code",
                               "food form " + std::to_string(f.code) + " of commodity " + plat::trim(m_.ComCode[x]) +
                                   " is given in two lines, on line " + std::to_string(found[i]) + " and on line " +
                                   std::to_string(f.line));
          r = first + i;
          found[i] = f.line;
          break;
        }
      if (r > 0) {
        takeFoodForm(f, r);
        // The first match in file order with a residue above 0 wins, even over slot 0: residues 0,
        // 0.5 and 0.2 make the second line the reference.
        if (m_.FFResidue[r] > 0 && !referenceSet) {
          reference = r;
          referenceSet = true;
        }
        continue;
      }
      out_.notes.push_back(droppedFoodFormNote(m_.ComCode[x], f.code));
      // Only a dropped first line is kept, in slot 0; the values of later dropped lines are lost.
      if (k == 1) {
        takeFoodForm(f, 0);
        reference = 0;
      }
    }

    if (m_.ComResidue[x] == 0 && reference >= 0) m_.ComResidue[x] = m_.FFResidue[reference];

    // Gaps are filled in ascending order, so record r - 1 is complete by then, whether read or
    // itself added. With records 10 to 12 and only 11 in the file with a residue of 0.5, record 10
    // takes the values of 11 as the reference and 12 takes them as its neighbour.
    for (int i = 0; i < count; ++i) {
      if (found[i]) continue;
      const int r = first + i;
      const int from = i == 0 ? reference : r - 1;
      if (from >= 0) copyFoodForm(from, r);
      out_.notes.push_back(addedFoodFormNote(m_.ComCode[x], m_.FFCode[r]));
    }
    return true;
  }

  ConverterModel& m_;
  r10::Walk& w_;
  R08Reading out_;
  int pairs_ = 0;
  std::vector<int> commodityLine_;  // by index: the line of its record, 0 before it
};

}  // namespace

R08Reading readR08File(ConverterModel& m, const std::string& path) {
  r10::Walk w;
  w.setRunRules(true);
  w.setStrayQuotesPass(true);
  // A file that cannot be opened is reported as Malformed with the walk's own text, and m is left
  // untouched.
  if (!w.open(path)) {
    R08Reading out;
    out.result = R08Reading::Result::Malformed;
    out.problem = w.fault().describe();
    return out;
  }
  return R08Reader(m, w).run();
}

// Sets the same two walk rules as readR08File, so a text is judged as a file would be.
R08Reading readR08Text(ConverterModel& m, std::string text) {
  r10::Walk w;
  w.setRunRules(true);
  w.setStrayQuotesPass(true);
  w.openText(std::move(text));
  return R08Reader(m, w).run();
}

}  // namespace recaster10
