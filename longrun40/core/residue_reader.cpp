/*
 * Reads a residue file into the tables that the chronic analysis works on, refusing a file with a
 * message at the first fault. Reading fills a separate ResidueFileData, and only a complete read
 * is moved into the state by CommitResidueFile, so a refused file never leaves half-filled tables
 * there. OpenChronicResidueFile wraps this in the file dialog and keeps ResidueFileOpen, which
 * other code tests before using the tables. UnsoundResidueValue works later, on the committed
 * tables, and uses the line numbers stored while reading. The functions that return int give 0 for
 * success and 1 for a refusal or a cancelled dialog.
 */
#include "longrun40/core/residue_reader.h"

#include <algorithm>
#include <array>

#include "common/core/dietary/format_tag.h"
#include "common/core/r10.h"
#include "common/core/residue_values.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"

namespace longrun40 {

namespace {

// note: a sentence that says more of the problem (the decimal comma of its line).
int refuse(plat::Ui& ui, const std::string& path, const std::string& problem, const std::string& note = "") {
  ui.msg("File " + path + " is not a valid residue file: " + problem + "." + note +
             " It cannot be used for an analysis.",
         "Reading Residue File", plat::Buttons::OK, plat::Icon::Information);
  return 1;
}

}  // namespace

// Reads in strict file order: opening, endpoints, distribution list, trailer, then the commodity
// records to the end of the file. Each part decides how the next is read, so no step can be moved.
// The state is const here; on a result of 1, out may be partly filled and must not be committed.
int ReadChronicResidueFile(const ChronicState& s, plat::Ui& ui, const std::string& path, ResidueFileData& out) {
  // Clears what an earlier read left in out, so values absent from this file do not carry over.
  out = ResidueFileData{};
  r10::Walk in;
  in.setRunRules(true);
  if (!in.open(path)) return refuse(ui, path, "it cannot be read");
  auto bad = [&]() { return refuse(ui, path, in.fault().describe(), in.fault().decimalCommaNote()); };
  auto line = [&]() { return " at line " + std::to_string(in.lastItemLine()); };

  r10::Header h;
  if (!in.readOpening(h)) return bad();
  out.header.ChemicalName = h.chemicalName;
  out.header.EndpointRfd = h.rfdChronic;
  std::string tag = h.tag;

  if (!dietary::AcceptResidueFileTag(s.ConsumptionDatabase, s.RacFFVersion, tag, ui)) return 1;

  // Header.  A file of the earliest layout has its save stamp where the NOEL line stands.
  if (!in.readEndpoints(h)) return bad();
  out.header.EndpointNoel = h.noelChronic;
  out.header.EndpointQStar = h.qStar;
  out.header.SaveStamp = h.saveStamp;

  // Distribution list: each row is one whole line, followed by its comment line when the
  // number its last two characters form is not 0.  Nothing of the list is kept.
  int m = 0;
  // Files whose tag has no list keep m at 0, which also switches off the pointer columns further
  // down.
  if (r10::tagHasList(tag)) {
    if (!in.readListCount(m)) return bad();
    if (m < 0 || m > r10::kMaxListRows)
      return refuse(ui, path, "its distribution list count " + std::to_string(m) + " is outside 0 to 500");
    std::string row;
    for (int r = 0; r < m; ++r) {
      const std::size_t at = in.reader().position();
      const bool read = !in.reader().atEnd() && in.reader().readLine(row);
      // The end of the list where the count promises a row: the count is too high.
      if (!in.checkListRowLine(read ? &row : nullptr, at)) return bad();
      // A row is one line, its RDF file name between two quotes: an odd number of quotes
      // is a name with a double quote or one that runs over the line end, which no
      // reader of the list takes.
      if (read && std::count(row.begin(), row.end(), '"') % 2 != 0)
        return refuse(ui, path, "its distribution list row at line " + std::to_string(in.reader().lineNumber() - 1) +
                                    " holds an RDF file name with a double quote or a line end");
      // Copied out of row because the comment line is read into the same string. A row ending in "
      // 1" gives 1 and takes the next line as its comment; one ending in " 0" is followed directly
      // by the next row. A row shorter than two characters is used whole.
      const std::string last = row.size() >= 2 ? row.substr(row.size() - 2) : row;
      if (!read || (plat::val(last) != 0 && (in.reader().atEnd() || !in.reader().readLine(row))))
        return refuse(ui, path, "the file ends inside its distribution list");
    }
  }

  r10::Trailer trailer;
  if (!in.readTrailer(trailer)) return bad();
  if (trailer.hasFileComment) out.header.RunComment = trailer.fileComment;
  const int q = trailer.pointerColumns;
  if (m != 0 && (q < 0 || q > r10::kMaxPointerPairs))
    return refuse(ui, path, "its pointer column count " + std::to_string(q) + " is outside 0 to 5");
  // Pointer columns belong to the list: without list rows the records are read with none, whatever
  // count the trailer gives.
  const int pairs = m != 0 ? q : 0;

  // A file of other reference tables (an accepted earlier version) may give a commodity
  // another number of food forms; its food forms are matched by code.
  const bool tablesOfFile = dietary::TagOfProgramTables(s.ConsumptionDatabase, s.RacFFVersion, tag);
  ResidueTables& t = out.tables;
  t.dimension(s.CommodityCount, s.FoodFormCount);
  // i is the last commodity record filled; fp is the next free food-form line. Both tables are
  // used from element 1.
  int i = 0, fp = 1;
  r10::CommodityLine c;
  r10::FoodFormLine ff;
  while (!in.atEnd()) {
    int k = 0;
    if (!in.readCommodityIndex(k)) return bad();
    if (k == 0) continue;  // zero items between records
    // The line is noted now, while the commodity index is still the last item read.
    const std::string where = line();
    if (k < 0 || k > s.CommodityCount)
      return refuse(ui, path,
                    "the commodity index " + std::to_string(k) + where + " is outside 1 to " +
                        std::to_string(s.CommodityCount));
    // Tested before i is raised, as the tables have no element beyond CommodityCount. Repeated
    // commodities count too, so duplicates can also bring a file to this limit.
    if (i == s.CommodityCount)
      return refuse(ui, path, "it holds more commodity records than the " + std::to_string(s.CommodityCount) +
                                  " of the commodity master");
    // The number of food forms is handed over as a requirement only when the file belongs to this
    // program's tables; otherwise -1 is passed.
    const bool counted = tablesOfFile && k < static_cast<int>(s.ComFFCount.size());
    if (!in.readCommodityRest(c, pairs, counted ? s.ComFFCount[k] : -1)) return bad();
    ++i;
    t.ResidueCommodityIndex[i] = k;
    t.ResidueCommodityLine[i] = c.line;
    t.ResidueCommodityCode[i] = plat::trim(c.code);
    // A 9-character code gets its leading zero back: "123456789" becomes "0123456789".
    if (t.ResidueCommodityCode[i].size() == 9) t.ResidueCommodityCode[i] = "0" + t.ResidueCommodityCode[i];
    t.ResidueCommodityPpm[i] = c.residue;
    t.ResidueCommodityFactor1[i] = c.adjFactor1;
    t.ResidueCommodityFactor2[i] = c.adjFactor2;
    t.ResidueCommodityName[i] = c.name;
    t.ResidueCommodityComment[i] = c.comment;
    const int nff = c.foodFormLines;
    t.ResidueCommodityFFCount[i] = nff;
    // A commodity without food forms keeps 0 as its first line, and its own ppm and factors are
    // the ones used.
    if (nff == 0) continue;
    // fp - 1 lines are already taken. With room for 10 and fp at 9, two more lines fill 9 and 10,
    // while three would make 11 and are refused before anything is written past the end.
    if (fp - 1 + nff > s.FoodFormCount)
      return refuse(ui, path, "it holds more food-form lines than the " + std::to_string(s.FoodFormCount) +
                                  " of the food-form file");
    t.ResidueCommodityFFFirst[i] = fp;
    for (int f = fp; f < fp + nff; ++f) {
      if (!in.readFoodForm(ff, pairs)) return bad();
      // Looks for the code among the food forms of commodity k only and takes the first match. 0
      // remains when the code is not found, and the line is still kept.
      int record = 0;
      for (int r = s.ComFFFirst[k]; r < s.ComFFFirst[k] + s.ComFFCount[k]; ++r)
        if (s.FFCode[r] == ff.code) {
          record = r;
          break;
        }
      t.ResidueFoodFormRecord[f] = record;
      t.ResidueFoodFormLine[f] = ff.line;
      t.ResidueFoodFormCode[f] = ff.code;
      t.ResidueFoodFormPpm[f] = ff.residue;
      t.ResidueFoodFormFactor1[f] = ff.adjFactor1;
      t.ResidueFoodFormFactor2[f] = ff.adjFactor2;
      t.ResidueFoodFormComment[f] = ff.comment;
    }
    // Moves past this commodity's lines, so the runs of successive commodities neither overlap nor
    // leave gaps.
    fp += nff;
  }
  t.ResidueRecordCount = t.ResidueCommodityCount = i;
  // fp points one past the last line used; a file without food forms leaves it at 1 and gives a
  // count of 0.
  t.ResidueFoodFormLineCount = fp - 1;
  if (i == 0) {
    ui.msg("File " + path + " has no foods or foodforms with residue values. No analysis can be performed.",
           "Empty Residue File", plat::Buttons::OK, plat::Icon::Information);
    return 1;
  }
  return 0;
}

// Replaces the header part of the state and the tables together, so the two always come from the
// same file. The contents are moved out of data, which should not be read afterwards.
void CommitResidueFile(ChronicState& s, ResidueFileData&& data) {
  static_cast<ResidueHeader&>(s) = std::move(data.header);
  s.Residue = std::move(data.tables);
}

// Reads the file named in the state again without a dialog. ResidueFileOpen is not touched, and
// after a failure the state keeps its previous header and tables.
int ReadChronicResidueFile(ChronicState& s, plat::Ui& ui) {
  ResidueFileData data;
  if (ReadChronicResidueFile(s, ui, s.ResidueFileName, data) != 0) return 1;
  CommitResidueFile(s, std::move(data));
  return 0;
}

// Any survey type other than 0 and 1 gets the R10 filter. Both spellings of the extension are
// listed for file systems that distinguish case.
std::string ResidueFileFilter(int surveyType) {
  switch (surveyType) {
    case 0: return "Residue files (*.R98)|*.R98;*.r98";
    case 1: return "Residue files (*.R1D)|*.R1D;*.r1d";
    default: return "Residue files (*.R10)|*.R10;*.r10";
  }
}

int OpenChronicResidueFile(ChronicState& s, plat::Ui& ui) {
  // Cleared before the dialog, so that a cancel or a refused file leaves no residue file marked as
  // open, even though the old tables are still in memory.
  s.ResidueFileOpen = 0;
  for (;;) {
    plat::FileDialogSpec d;
    d.filter = ResidueFileFilter(s.ConsumptionDatabase);
    d.fileName = s.ResidueFileName;
    d.initialFolder = s.ResidueFolder;
    auto chosen = ui.openFile(d);
    if (!chosen || chosen->empty()) return 1;
    // Stored before it is checked, so when the user returns to the dialog it offers the name just
    // tried.
    s.ResidueFileName = *chosen;
    if (plat::fileExists(s.ResidueFileName) && !plat::folderExists(s.ResidueFileName)) break;
    auto answer = ui.msg("Can't find file " + s.ResidueFileName +
                             ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure "
                             "that the path name and file name are correctly matched, or press 'Cancel' to return to "
                             "main menu.",
                         "Path Error", plat::Buttons::OKCancel, plat::Icon::Information);
    if (answer != plat::Answer::OK) return 1;
  }
  // The file is read and named in messages by its resolved path, while ResidueFileName keeps the
  // chosen spelling.
  std::string path = plat::resolveExisting(s.ResidueFileName).value_or(s.ResidueFileName);
  ResidueFileData data;
  if (ReadChronicResidueFile(s, ui, path, data) != 0) return 1;
  CommitResidueFile(s, std::move(data));
  s.ResidueFileOpen = 1;
  // Reached only after a successful read, so a refused file does not change the folder the next
  // dialog starts in.
  if (plat::lastSeparator(s.ResidueFileName) > 0) s.ResidueFolder = plat::folderPart(s.ResidueFileName);
  return 0;
}

std::string EndpointBoxText(float v) { return plat::plainForm(v); }

// Walks the commodities in file order, each followed by its food forms, and returns the refusal of
// the first check that fails.
std::string UnsoundResidueValue(const ChronicState& s) {
  const ResidueTables& t = s.Residue;
  common::ResidueValueCheck check(plat::resolveExisting(s.ResidueFileName).value_or(s.ResidueFileName));
  // The tables hold no pointer columns, so the record checks get an empty set with a count of 0.
  const std::array<r10::PointerPair, r10::kMaxPointerPairs> none{};
  // Gives 0 for a record that has no stored line number instead of reading past the vector.
  const auto lineOf = [](const std::vector<int>& lines, int record) {
    return static_cast<std::size_t>(record) < lines.size() ? lines[static_cast<std::size_t>(record)] : 0;
  };
  for (int i = 1; i <= t.ResidueCommodityCount; ++i) {
    const int k = t.ResidueCommodityIndex[i];
    const std::string& code = t.ResidueCommodityCode[i];
    // The computation finds each record's mean consumption by its commodity and checks its code.
    if (!check.commodity(k, code, lineOf(t.ResidueCommodityLine, i), t.ResidueCommodityPpm[i]) ||
        !check.commodityCode(k, code, lineOf(t.ResidueCommodityLine, i)) ||
        !check.record(common::CommodityRecordText(k, code), t.ResidueCommodityPpm[i], t.ResidueCommodityFactor1[i],
                      t.ResidueCommodityFactor2[i], none, 0))
      return check.refusal();
    const int first = t.ResidueCommodityFFFirst[i];
    // The test on f keeps the unused element 0 out, which is where the first line of a commodity
    // without food forms points.
    for (int f = first; f < first + t.ResidueCommodityFFCount[i] && f > 0; ++f)
      if (!check.foodForm(t.ResidueFoodFormCode[f], lineOf(t.ResidueFoodFormLine, f), t.ResidueFoodFormPpm[f]) ||
          !check.record(common::FoodFormRecordText(k, code, t.ResidueFoodFormCode[f]), t.ResidueFoodFormPpm[f],
                        t.ResidueFoodFormFactor1[f], t.ResidueFoodFormFactor2[f], none, 0))
        return check.refusal();
  }
  return check.refusal();
}

// Discards the old contents, counts included, and allots one element more than each count because
// the tables are one-based: 300 commodities take 301 elements, used from 1 to 300. New tables
// added to the struct must be sized here before the reader can fill them.
void ResidueTables::dimension(int commodityCount, int foodFormCount) {
  const std::size_t nc = static_cast<std::size_t>(commodityCount) + 1, nf = static_cast<std::size_t>(foodFormCount) + 1;
  *this = ResidueTables{};
  ResidueCommodityIndex.assign(nc, 0);
  ResidueCommodityCode.assign(nc, "");
  ResidueCommodityName.assign(nc, "");
  ResidueCommodityPpm.assign(nc, 0);
  ResidueCommodityFactor1.assign(nc, 0);
  ResidueCommodityFactor2.assign(nc, 0);
  ResidueCommodityFFCount.assign(nc, 0);
  ResidueCommodityFFFirst.assign(nc, 0);
  ResidueCommodityComment.assign(nc, "");
  ResidueCommodityLine.assign(nc, 0);
  ResidueFoodFormCode.assign(nf, 0);
  ResidueFoodFormRecord.assign(nf, 0);
  ResidueFoodFormPpm.assign(nf, 0);
  ResidueFoodFormFactor1.assign(nf, 0);
  ResidueFoodFormFactor2.assign(nf, 0);
  ResidueFoodFormComment.assign(nf, "");
  ResidueFoodFormLine.assign(nf, 0);
}

}  // namespace longrun40
