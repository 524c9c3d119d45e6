// Writes the generated data set in the layouts the programs read: packed little-endian
// fixed-length records (through the platform's record buffer), and text files with
// CR LF line ends.
#include "tools/sampledata/sampledata.h"

#include <filesystem>
#include <system_error>

#include "common/core/dietary/older_setup_file.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"
#include "tools/sampledata/aggregate.h"
#include "tools/sampledata/generated_file.h"
#include "tools/sampledata/libraries.h"
#include "tools/sampledata/scenario.h"
#include "tools/sampledata/model.h"
#include "tools/sampledata/r08_samples.h"
#include "tools/sampledata/timekeeper.h"

namespace sampledata {
namespace {

namespace fs = std::filesystem;

// Both the file names and the split of the survey follow from these two bounds. A household whose
// file number lies outside them would be written to no intake file, since intakeFile picks
// households by equal number.
constexpr int kFirstIntakeFile = 1;
constexpr int kLastIntakeFile = 4;
constexpr int kMaxParticipants = 100000;

// Writes files of the data set; the first failure is kept in *error.
class Writer {
 public:
  explicit Writer(std::string* error) : error_(error) {}
  // Callers chain these calls with || and return at the first false. That early return is what
  // keeps the first message, because another failing call would overwrite it.
  bool write(const fs::path& folder, const std::string& name, const std::string& bytes) {
    const std::string target = (folder / name).string();
    if (plat::writeFileAtomic(target, bytes)) return true;
    if (error_) *error_ = "cannot write " + target;
    return false;
  }

 private:
  // Borrowed from the caller and may be null, in which case a failure shows only in the return
  // value.
  std::string* error_;
};

// Takes the buffer at its full length, so a record keeps its fixed size even when trailing fields
// were left unset.
void append(std::string& out, const plat::RecordBuffer& r) {
  out.append(reinterpret_cast<const char*>(r.data()), r.size());
}
void setChar(plat::RecordBuffer& r, std::size_t off, char c) { r.setU8(off, static_cast<uint8_t>(c)); }
// The callers pass int values and sizes, which must fit 16 signed bits (-32768 to 32767); the cast
// would silently change a larger one.
void setI16(plat::RecordBuffer& r, std::size_t off, int v) { r.setI16(off, static_cast<int16_t>(v)); }

// Text lines ended by CR LF.
class Lines {
 public:
  Lines& line(const std::string& s) {
    text_ += s;
    text_ += "\r\n";
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A quote inside s is not escaped, so titles and names passed here must not contain one.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The support list and the write calls in generate both take their names from here, so a renamed
// file stays consistent between the list and the disk.
struct Names {
  std::string cropGroups = "cropgrp.txt";
  std::string master = "racmast.dat";
  std::string foodForms = "foodform.dat";
  std::string order = "racorder.dat";
  std::string commodityMeans = "meanrac.dat";
  std::string foodFormMeans = "meanff.dat";
  std::string households = "hhlookup.dat";
  std::vector<std::string> dailyTotals;
  std::vector<std::string> occasions;
};

// Index 0 of both vectors belongs to file number kFirstIntakeFile: acutdt.1 and acuteo.1 come
// first, acutdt.4 and acuteo.4 last. generate relies on this offset when it turns a file number
// into an index.
Names fileNames() {
  Names n;
  for (int f = kFirstIntakeFile; f <= kLastIntakeFile; ++f) {
    n.dailyTotals.push_back("acutdt." + std::to_string(f));
    n.occasions.push_back("acuteo." + std::to_string(f));
  }
  return n;
}

// The support list.  Lines 5 to 7 hold the first three file names and line 8 the
// others, so that exactly 13 lines stand between the third name and the line of the
// highest commodity index, whose value ends it.
std::string supportList(const Reference& ref, const Names& names) {
  Lines out;
  out.line("DREV-VEZE support file list");
  out.line("Database type = " + std::to_string(ref.databaseType));
  if (!ref.olderBuild) out.line(ref.version);  // the older editor's list has no version line
  out.line(ref.surveyName);
  out.line(names.cropGroups);
  out.line(names.master);
  out.line(names.foodForms);
  std::string rest = names.order + "," + names.commodityMeans + "," + names.foodFormMeans;
  // The look-up file shares this line with the other names, so naming it for type 0 leaves the
  // line count unchanged.
  if (ref.databaseType == 0) rest += "," + names.households;
  out.line(rest);
  out.line("First intake data file number = " + std::to_string(kFirstIntakeFile));
  out.line("Last intake data file number = " + std::to_string(kLastIntakeFile));
  out.line("Intake data files, daily totals:");
  // The names count towards the 13 lines: 1 line of other names, 2 file numbers, a heading, 4
  // daily-total names, a heading and 4 occasion names make 1 + 2 + 1 + 4 + 1 + 4 = 13. Another
  // number of intake files would move the commodity index line away from its expected place.
  for (const std::string& n : names.dailyTotals) out.line(n);
  out.line("Intake data files, eating occasions:");
  for (const std::string& n : names.occasions) out.line(n);
  out.line("Highest commodity index = " + std::to_string(kMaxCommodityIndex));
  out.line("Commodity records in use = " + std::to_string(ref.commodityCount));
  out.line("RAC/FF combinations = " + std::to_string(ref.foodFormCount()));
  // Entry 0 of populations is a placeholder, so the count is one less than the size and the names
  // below start at entry 1.
  out.line("Number of subpopulations = " + std::to_string(ref.populations.size() - 1));
  for (std::size_t p = 1; p < ref.populations.size(); ++p) out.line(quoted(ref.populations[p].name));
  return out.text();
}

// Each digit list opens with its title and the number of entries that follow, and the group table
// opens with its own count. These counts are the only marks of where one section ends and the next
// begins, so they must match the lines written.
std::string cropGroupFile(const Reference& ref) {
  Lines out;
  for (const DigitList& list : ref.digitLists) {
    out.line(quoted(list.title) + "," + std::to_string(list.entries.size()));
    for (const auto& [digit, words] : list.entries) out.line(std::to_string(digit) + "," + quoted(words));
  }
  // Groups count from 1, with entry 0 unused; the number at the start of each group line is its
  // index in cropGroups.
  out.line(std::to_string(ref.cropGroups.size() - 1));
  for (std::size_t g = 1; g < ref.cropGroups.size(); ++g) {
    const CropGroup& cg = ref.cropGroups[g];
    out.line(std::to_string(g) + "," + std::to_string(cg.flag) + "," + quoted(cg.name));
  }
  return out.text();
}

// Only the code field changes width, and every later offset moves with it. With 10 characters the
// code fills bytes 2 to 11, the crop group 12 to 14, the factor 15 to 18, the name 19 to 57, the
// form count 58 to 59 and the first form 60 to 61, 62 bytes in all.
std::string commodityMaster(const Reference& ref) {
  const std::size_t codeWidth = ref.databaseType == 0 ? 8 : 10;
  plat::RecordWriter out(50 + codeWidth + 2);
  plat::RecordBuffer r(50 + codeWidth + 2);
  // Unused commodities get a record too, so that record i always belongs to index i. Skipping them
  // would shift every later record.
  for (int i = 1; i <= kMaxCommodityIndex; ++i) {
    const Commodity& c = ref.commodities[i];
    r.clear();
    setI16(r, 0, c.index);
    r.setStr(2, codeWidth, c.code);
    r.setStr(2 + codeWidth, 3, c.cropGroup);
    // An index of 0 marks an unused entry, and its factor is written as 0 whatever the table
    // holds.
    r.setF32(5 + codeWidth, c.index ? c.factor : 0.0f);
    r.setStr(9 + codeWidth, 39, c.name);
    setI16(r, 48 + codeWidth, c.ffCount);
    setI16(r, 50 + codeWidth, c.ffFirst);
    out.append(r);
  }
  return out.bytes();
}

// The record number is the combination number, which is not stored in the record itself. The order
// of ref.foodForms must therefore stay the same here and in the mean file by food form.
std::string foodFormFile(const Reference& ref) {
  plat::RecordWriter out(6);
  plat::RecordBuffer r(6);
  for (int k = 1; k <= ref.foodFormCount(); ++k) {
    setI16(r, 0, ref.foodForms[k].code);
    r.setF32(2, ref.foodForms[k].factor);
    out.append(r);
  }
  return out.bytes();
}

// Pairs two independent orderings: record k holds the commodity at position k by code and the one
// at position k by name. The two values of a record need not belong to the same commodity.
std::string orderFile(const Reference& ref) {
  plat::RecordWriter out(4);
  plat::RecordBuffer r(4);
  for (int k = 1; k <= kMaxCommodityIndex; ++k) {
    setI16(r, 0, ref.codeOrder[k]);
    setI16(r, 2, ref.alphaOrder[k]);
    out.append(r);
  }
  return out.bytes();
}

// One mean-consumption record: the commodity index, the food-form code (0 in the
// commodity file), the commodity code and one single per population column.
void meanRecord(std::string& out, const Reference& ref, int index, int formCode, const std::string& code,
                const std::vector<std::vector<double>>& values, int item) {
  // The survey type fixes both the code width and the number of columns: 4 + 8 + 4 * 33 = 144
  // bytes for type 0, and 4 + 10 + 4 * 24 = 110 bytes for the others.
  const bool older = ref.databaseType == 0;
  const std::size_t codeWidth = older ? 8 : 10;
  const int columns = older ? 33 : 24;
  plat::RecordBuffer r(4 + codeWidth + 4 * static_cast<std::size_t>(columns));
  setI16(r, 0, index);
  setI16(r, 2, formCode);
  r.setStr(4, codeWidth, code);
  for (std::size_t q = 1; q < ref.populations.size(); ++q) {
    // meanColumn maps a population to its column, counted from 1, and a population without a
    // column in range is left out. For type 2, column 3 starts at byte 4 + 10 + 4 * 2 = 22. The
    // means are indexed by population first, then by commodity or combination.
    const int c = ref.meanColumn[q];
    if (c >= 1 && c <= columns)
      r.setF32(4 + codeWidth + 4 * static_cast<std::size_t>(c - 1), static_cast<float>(values[q][item]));
  }
  append(out, r);
}

std::string commodityMeans(const Reference& ref, const MeanTables& means) {
  std::string out;
  for (int i = 1; i <= kMaxCommodityIndex; ++i) {
    const Commodity& c = ref.commodities[i];
    // An unused commodity still gets its record, with index 0 and an empty code, which keeps the
    // record number equal to the commodity index as in the master.
    meanRecord(out, ref, c.index, 0, c.index ? c.code : std::string(), means.byCommodity, i);
  }
  return out;
}

std::string foodFormMeans(const Reference& ref, const MeanTables& means) {
  std::string out;
  for (int k = 1; k <= ref.foodFormCount(); ++k) {
    const FoodForm& f = ref.foodForms[k];
    // The combination knows only its commodity's index, so the code is fetched from the commodity
    // table. The means are looked up by k, the combination number, and not by the form code.
    meanRecord(out, ref, f.commodity, f.code, ref.commodities[f.commodity].code, means.byCombination, k);
  }
  return out;
}

}  // namespace

// Intake data file number `file`: header records, each followed by its record groups.
// Fields the programs do not read hold 0 (numbers) or blanks (characters).
std::string intakeFile(const Survey& survey, int file, bool occasions, std::vector<IntakePlacement>* placements) {
  // The file has no directory: a reader must follow the counts and flags from record to record. A
  // household of one present person with two entries on day 1 and one on day 2 takes 33 + 2 + 39 +
  // 35 + 3 * 6 = 127 bytes with daily totals, and 133 with eating occasions. Placements therefore
  // hold only for the kind of file they were collected from.
  std::string out;
  // The buffers are reused for all records. The first three are cleared before each use because
  // they have fields that are not set below; flag and entry are overwritten over their whole
  // length and need no clearing.
  plat::RecordBuffer head(33), demo(39), body(35), flag(2), entry(occasions ? 8 : 6);
  for (const Household& h : survey.households) {
    if (h.file != file) continue;
    // Byte positions count from 1, and this one must be taken before the header is appended. The
    // first household of a file has position 1.
    const auto headerPosition = static_cast<int32_t>(out.size() + 1);
    head.clear();
    setChar(head, 0, 'H');
    head.setI32(1, h.id);
    setChar(head, 9, h.region);
    setChar(head, 10, ' ');
    head.setStr(19, 4, "");
    // Counts absent persons too, because each of them still has a presence flag that the reader
    // must step over.
    setI16(head, 29, static_cast<int>(h.persons.size()));
    append(out, head);
    for (const Person& person : h.persons) {
      setI16(flag, 0, person.present ? 1 : 0);
      append(out, flag);
      // An absent person takes up just the two flag bytes and gets no placement.
      if (!person.present) continue;
      if (placements)
        placements->push_back(IntakePlacement{h.id, file, headerPosition, static_cast<int32_t>(out.size() + 1)});
      // The placement just recorded points at this record, behind the flag. For a first person who
      // is present in a file's first household it is 33 + 2 + 1 = 36.
      demo.clear();
      setChar(demo, 0, 'A');
      setI16(demo, 5, person.personNumber);
      setChar(demo, 7, ' ');
      setI16(demo, 8, person.age);
      // The order of this array is the byte layout from offset 10: sex at 10, race at 11,
      // pregnancy at 14, nursing at 15, with blanks at 13 and from 16 to 18.
      const char chars[] = {person.sex, person.race, person.hispanic, ' ', person.pregnancy, person.nursing,
                            ' ', ' ', ' '};
      for (std::size_t i = 0; i < sizeof chars; ++i) setChar(demo, 10 + i, chars[i]);
      demo.setI32(23, person.sampleWeight);
      append(out, demo);
      // Points at the first of two lists, one for each survey day. Everything outside the food
      // entries and their counts is the same in both kinds of file.
      const std::vector<FoodEntry>* days = occasions ? person.occasions : person.dailyTotals;
      body.clear();
      setChar(body, 0, 'B');
      body.setF32(3, person.bodyWeight);
      body.setF32(7, person.measuredHeight);
      setI16(body, 11, person.month);
      setI16(body, 13, person.dayOfMonth);
      body.setStr(15, 2, "");
      // The entries carry no day number, so this count and the one at offset 29 are what separates
      // day 1 from day 2. They must equal the number of entries appended below.
      setI16(body, 17, static_cast<int>(days[0].size()));
      setI16(body, 19, person.waterCode[0]);
      body.setStr(21, 2, "");
      body.setStr(27, 2, "");
      setI16(body, 29, static_cast<int>(days[1].size()));
      setI16(body, 31, person.waterCode[1]);
      body.setStr(33, 2, "");
      append(out, body);
      for (int d = 0; d < 2; ++d) {
        for (const FoodEntry& e : days[d]) {
          entry.setI16(0, e.combination);
          entry.setF32(2, e.grams);
          // Only eating occasions carry a clock value, which makes their entries 8 bytes long
          // instead of 6.
          if (occasions) entry.setI16(6, e.clock);
          append(out, entry);
        }
      }
    }
  }
  return out;
}

namespace {

// One record per present person, in reading order over all intake files.
std::string householdLookup(const Survey& survey) {
  // The records match the intake files by order, so the loops must visit files, households and
  // present persons just as intakeFile does. A changed filter in one place needs the same change
  // in the other.
  plat::RecordWriter out(6);
  plat::RecordBuffer r(6);
  for (int file = kFirstIntakeFile; file <= kLastIntakeFile; ++file) {
    for (const Household& h : survey.households) {
      if (h.file != file) continue;
      for (const Person& person : h.persons) {
        if (!person.present) continue;
        r.setI32(0, h.id);
        setI16(r, 4, person.personNumber);
        out.append(r);
      }
    }
  }
  return out.bytes();
}

// The dietary set-up file as the editor writes it, pointing at folders of the data set.
std::string setupFile(const std::string& residueFolder, const std::string& intakeFolder) {
  // The ten lines carry no labels, so each item is known by its position alone. The empty lines
  // hold the place of blank items; dropping one would shift the items after it.
  Lines out;
  out.line(residueFolder);
  out.line(plat::printForm(60));  // lines per page
  out.line("A");
  out.line("Sample Data");
  out.line(intakeFolder);
  out.line("");
  out.line("Y");
  out.line("");
  out.line("");
  out.line("N");
  return out.text();
}

// The older editor's set-up file setup98.fil, pointing at folders of the data set.
std::string olderSetupFile(const std::string& residueFolder, const std::string& intakeFolder) {
  // Fields not assigned here keep the defaults of OlderSetupValues, and the layout of the text is
  // left to the shared dietary code.
  dietary::OlderSetupValues v;
  v.SetupResidueFolder = residueFolder;
  v.SetupLinesPerPage = 60;
  v.SetupPercentileOrder = "A";
  v.SetupUseTabs = "N";
  v.SetupConsumptionFolder = intakeFolder;
  v.SetupPageBreaks = "Y";
  v.SetupPrintComments = "N";
  return dietary::OlderSetupFileText(v);
}

// A slash is added only where none ends the path, so the root folder stays "/".
std::string withSlash(const fs::path& p) {
  std::string s = p.string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

bool makeFolder(const fs::path& p, std::string* error) {
  std::error_code ec;
  // The return value is ignored because it is also false for a folder that already exists. The
  // error code and the directory test below decide instead, so an existing folder passes and a
  // plain file of that name fails.
  fs::create_directories(p, ec);
  if (ec || !fs::is_directory(p)) {
    if (error) *error = "cannot create folder " + p.string();
    return false;
  }
  return true;
}

}  // namespace

// Checks all options before touching the disk, then makes the folders, builds the tables in
// memory, writes the files and fills the summary last. A failure part way leaves the files already
// written in place and *summary unchanged.
bool generate(const Options& options, const std::string& folder, std::string* error, Summary* summary) {
  // Type 1 is accepted only for the older build; the current one takes 0 or 2.
  if (options.olderBuild ? (options.databaseType < 0 || options.databaseType > 2)
                         : (options.databaseType != 0 && options.databaseType != 2)) {
    if (error) *error = options.olderBuild ? "database type must be 0, 1 or 2" : "database type must be 0 or 2";
    return false;
  }
  if (options.participants < 1 || options.participants > kMaxParticipants) {
    if (error) *error = "participants must lie from 1 to " + std::to_string(kMaxParticipants);
    return false;
  }
  if (options.aggregate && (options.databaseType != 2 || options.olderBuild)) {
    if (error) *error = "the aggregate program's files need database type 2";
    return false;
  }
  // Checked only when the aggregate files are asked for, so the value has no effect on a purely
  // dietary data set.
  if (options.aggregate && (options.aggregateIntakeSets < 3 || options.aggregateIntakeSets > 4)) {
    if (error) *error = "the aggregate program's intake data sets must number 3 or 4";
    return false;
  }
  if (folder.empty()) {
    if (error) *error = "no output folder given";
    return false;
  }
  std::error_code ec;
  // Works on the path text alone, so the folder need not exist yet. The set-up files name folders
  // by absolute path, which is why the path is made absolute here.
  const fs::path root = fs::absolute(fs::path(folder), ec).lexically_normal();
  if (ec) {
    if (error) *error = "cannot use folder " + folder;
    return false;
  }
  // "dir/" normalises to "dir/" with an empty last part: use "dir" itself.
  const fs::path base = root.has_filename() || root == root.root_path() ? root : root.parent_path();
  // An empty subfolder means the output folder itself, so several kinds of files may share one
  // folder. An absolute subfolder would replace base altogether, as the path operator / does.
  auto below = [&](const std::string& sub) { return sub.empty() ? base : (base / sub).lexically_normal(); };
  const fs::path intake = below(options.intakeSubfolder);
  const fs::path residues = below(options.residueSubfolder);
  const fs::path work = below(options.workSubfolder);
  if (!makeFolder(base, error) || !makeFolder(intake, error) || !makeFolder(work, error)) return false;
  // The residue folder is needed once a set-up file names it. The older build may write
  // SetupDREVNH.txt even with writeSetupFile off, hence the second condition.
  if ((options.writeSetupFile || options.olderBuild) && !makeFolder(residues, error)) return false;

  // The order matters: the survey draws on the reference tables, and the means are computed from
  // both. The seed goes to the survey and not to the tables, so runs with different seeds share
  // the same commodities and populations.
  const Reference ref = buildReference(options.databaseType, options.olderBuild);
  const Survey survey = buildSurvey(ref, options.participants, options.seed, kLastIntakeFile - kFirstIntakeFile + 1);
  const MeanTables means = computeMeans(ref, survey);
  const Names names = fileNames();

  Writer w(error);
  // The chain stops at the first file that fails. These files, like the intake files below, are
  // written anew on every run.
  if (!w.write(base, kSupportListName, supportList(ref, names)) || !w.write(base, names.cropGroups, cropGroupFile(ref)) ||
      !w.write(base, names.master, commodityMaster(ref)) || !w.write(base, names.foodForms, foodFormFile(ref)) ||
      !w.write(base, names.order, orderFile(ref)) || !w.write(base, names.commodityMeans, commodityMeans(ref, means)) ||
      !w.write(base, names.foodFormMeans, foodFormMeans(ref, means)))
    return false;
  // Must follow the same condition as in supportList, which names this file for type 0 alone.
  if (ref.databaseType == 0 && !w.write(base, names.households, householdLookup(survey))) return false;
  for (int f = kFirstIntakeFile; f <= kLastIntakeFile; ++f) {
    const std::size_t i = static_cast<std::size_t>(f - kFirstIntakeFile);
    // Both files come from the same survey and list the same persons in the same order; only the
    // food entries differ.
    if (!w.write(intake, names.dailyTotals[i], intakeFile(survey, f, false)) ||
        !w.write(intake, names.occasions[i], intakeFile(survey, f, true)))
      return false;
  }
  // With writeSetupFile on, this replaces an existing set-up file, unlike the documenter's copy
  // below, which is written only where none exists.
  if (options.writeSetupFile &&
      !(options.olderBuild
            ? w.write(base, kOlderSetupFileName, olderSetupFile(withSlash(residues), withSlash(intake)))
            : w.write(base, kSetupFileName, setupFile(withSlash(residues), withSlash(intake)))))
    return false;
  // The documenter, started from the older launcher, reads the dietary set-up file (its
  // residue folder is where its dialogs open): the older data set carries one as well.  One
  // already there (perhaps changed by the user) is kept.
  if (options.olderBuild && !plat::fileExists(kSetupFileName, base.string()) &&
      !w.write(base, kSetupFileName, setupFile(withSlash(residues), withSlash(intake))))
    return false;
  // Residue files of the earlier R08 layout for the converter (the current build's tables).
  const bool r08Samples = !options.olderBuild && ref.databaseType == 2;
  if (r08Samples && (!w.write(base, kR08PointEstimateName, r08SampleFile(ref, false)) ||
                     !w.write(base, kR08MonteCarloName, r08SampleFile(ref, true))))
    return false;
  // The sample libraries and the sample scenario: a file already there (perhaps edited in
  // the library manager or the scenario editor) is kept, unless it holds byte for byte what
  // an earlier generator wrote in its place.
  const LibraryNames libraries;
  // The parameter folder hides generate's own inside this lambda. The list of earlier contents is
  // left empty for files that have no superseded form.
  auto library = [&](const fs::path& folder, const std::string& name, const std::string& bytes,
                     const std::vector<std::string>& earlier = {}) {
    return placeGeneratedFile(folder.string(), name, bytes, earlier, error);
  };
  // Built once because the same bytes go into two folders and are compared again below, before the
  // scenario is placed.
  const std::string residueSubset = residueSubsetLibrary();
  if (!library(base, libraries.contactMaster, contactMasterLibrary(), earlierContactMasterLibraries()) ||
      !library(base, libraries.residueMaster, residueMasterLibrary(), earlierResidueMasterLibraries()) ||
      !library(work, libraries.contactSubset, contactSubsetLibrary()) ||
      !library(work, libraries.residueSubset, residueSubset, earlierResidueSubsetLibraries()) ||
      // The masters' constant-library records name the subsets by bare name, which the
      // library manager looks up beside the masters: the subsets lie there too.
      !library(base, libraries.contactSubset, contactSubsetLibrary()) ||
      !library(base, libraries.residueSubset, residueSubset, earlierResidueSubsetLibraries()) ||
      !library(base, libraries.contactFile, contactDistributionFile()) ||
      !library(base, libraries.residueFile, residueDistributionFile()) ||
      !library(base, libraries.oldContact, oldContactLibrary()) ||
      !library(base, libraries.oldCumulative, oldCumulativeLibrary()))
    return false;
  // The scenario names a record of the current residue subset: an earlier generator's
  // scenario is replaced only beside that subset (not beside a subset the user edited).
  const bool currentSubset = holdsFile(work.string(), libraries.residueSubset, residueSubset);
  if (!library(work, kSampleScenarioName, sampleScenarioFile(libraries.contactSubset, libraries.residueSubset),
               currentSubset ? earlierSampleScenarioFiles(libraries.contactSubset, libraries.residueSubset)
                             : std::vector<std::string>{}))
    return false;

  // Declared outside the condition because the summary below takes its contents; without the
  // aggregate option it stays at its defaults.
  AggregateData aggregate;
  if (options.aggregate) {
    // Built from the survey already used for the dietary files, so both programs work on the same
    // participants.
    aggregate = buildAggregateData(ref, survey, options.aggregateIntakeSets, options.seed);
    // Each file says for itself whether it belongs beside the intake data or in the output folder.
    for (const NamedFile& f : aggregate.files)
      if (!w.write(f.inIntakeFolder ? intake : base, f.name, f.bytes)) return false;
    if (!w.write(base, kTimekeeperName, timekeeperText())) return false;
    // The subfolder must exist before the series is written into it; it is not among the folders
    // made at the start.
    if (!makeFolder(base / "water", error) || !w.write(base / "water", "series.csv", waterSeriesText(options.seed)))
      return false;
    // Set here because buildAggregateData is given no folder.
    aggregate.summary.workFolder = withSlash(work);
    if (options.writeAggregateSetupFile &&
        !w.write(base, kAggregateSetupFileName, aggregateSetupFile(withSlash(work), withSlash(intake))))
      return false;
  }

  // Reached only after every requested write has succeeded, and filled in a local first, so the
  // caller's object changes in one step at the end.
  if (summary) {
    Summary s;
    s.databaseType = ref.databaseType;
    s.maxCommodityIndex = kMaxCommodityIndex;
    s.commodityCount = ref.commodityCount;
    s.foodFormCount = ref.foodFormCount();
    s.headerCount = static_cast<int>(survey.households.size());
    s.presentPersons = survey.presentPersons;
    s.firstIntakeFile = kFirstIntakeFile;
    s.lastIntakeFile = kLastIntakeFile;
    // Has no slash added, unlike the intake, residue and scenario folders below, so a caller must
    // add one before a file name.
    s.folder = base.string();
    s.intakeFolder = withSlash(intake);
    s.residueFolder = withSlash(residues);
    // Keeps the order of the support list; the household look-up file follows as a seventh name
    // for type 0.
    s.supportFiles = {names.cropGroups, names.master, names.foodForms, names.order, names.commodityMeans,
                      names.foodFormMeans};
    if (ref.databaseType == 0) s.supportFiles.push_back(names.households);
    s.dailyTotalFiles = names.dailyTotals;
    s.eatingOccasionFiles = names.occasions;
    for (std::size_t p = 1; p < ref.populations.size(); ++p) s.populationNames.push_back(ref.populations[p].name);
    s.aggregateWritten = options.aggregate;
    // Moves the data out, so aggregate.summary must not be read after this line.
    s.aggregate = std::move(aggregate.summary);
    s.scenarioFolder = withSlash(work);
    s.contactMaster = libraries.contactMaster;
    s.residueMaster = libraries.residueMaster;
    s.contactFile = libraries.contactFile;
    s.residueFile = libraries.residueFile;
    s.oldContact = libraries.oldContact;
    s.oldCumulative = libraries.oldCumulative;
    s.contactSubset = libraries.contactSubset;
    s.residueSubset = libraries.residueSubset;
    s.sampleScenario = kSampleScenarioName;
    if (r08Samples) s.r08Samples = {kR08PointEstimateName, kR08MonteCarloName};
    *summary = std::move(s);
  }
  return true;
}

}  // namespace sampledata
