// Writes the generated data set in the layouts the programs read: packed little-endian
// fixed-length records, and text files with CR LF line ends.
#include "tools/sampledata/sampledata.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "tools/sampledata/model.h"

namespace sampledata {
namespace {

namespace fs = std::filesystem;

constexpr int kFirstIntakeFile = 1;
constexpr int kLastIntakeFile = 4;
constexpr int kMaxParticipants = 100000;

// Record bytes, appended field by field.
class Packer {
 public:
  void i16(int v) {
    const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
    bytes_.push_back(static_cast<char>(u & 0xFF));
    bytes_.push_back(static_cast<char>(u >> 8));
  }
  void i32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int s = 0; s < 32; s += 8) bytes_.push_back(static_cast<char>((u >> s) & 0xFF));
  }
  void f32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    i32(static_cast<int32_t>(u));
  }
  void ch(char c) { bytes_.push_back(c); }
  void blanks(std::size_t n) { bytes_.append(n, ' '); }
  void zeros(std::size_t n) { bytes_.append(n, '\0'); }
  // Fixed-length text, blank-padded, cut at len.
  void text(const std::string& s, std::size_t len) {
    bytes_.append(s.substr(0, len));
    if (s.size() < len) bytes_.append(len - s.size(), ' ');
  }
  std::size_t size() const { return bytes_.size(); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class Writer {
 public:
  Writer(std::string folder, std::string* error) : folder_(std::move(folder)), error_(error) {}

  bool write(const std::string& folder, const std::string& name, const std::string& bytes) {
    const fs::path target = fs::path(folder) / name;
    const fs::path temp = fs::path(folder) / (name + ".part");
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      if (!out) return fail("cannot create " + temp.string());
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      out.close();
      if (!out) return fail("cannot write " + temp.string());
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
      fs::remove(temp, ec);
      return fail("cannot write " + target.string());
    }
    return true;
  }
  bool write(const std::string& name, const std::string& bytes) { return write(folder_, name, bytes); }

  bool fail(const std::string& message) {
    if (error_) *error_ = message;
    return false;
  }

 private:
  std::string folder_;
  std::string* error_;
};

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

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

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
  out.line(ref.version);
  out.line(ref.surveyName);
  out.line(names.cropGroups);
  out.line(names.master);
  out.line(names.foodForms);
  std::string rest = names.order + "," + names.commodityMeans + "," + names.foodFormMeans;
  if (ref.databaseType == 0) rest += "," + names.households;
  out.line(rest);
  out.line("First intake data file number = " + std::to_string(kFirstIntakeFile));
  out.line("Last intake data file number = " + std::to_string(kLastIntakeFile));
  out.line("Intake data files, daily totals:");
  for (const std::string& n : names.dailyTotals) out.line(n);
  out.line("Intake data files, eating occasions:");
  for (const std::string& n : names.occasions) out.line(n);
  out.line("Highest commodity index = " + std::to_string(kMaxCommodityIndex));
  out.line("Commodity records in use = " + std::to_string(ref.commodityCount));
  out.line("RAC/FF combinations = " + std::to_string(ref.foodFormCount()));
  out.line("Number of subpopulations = " + std::to_string(ref.populations.size() - 1));
  for (std::size_t p = 1; p < ref.populations.size(); ++p) out.line(quoted(ref.populations[p].name));
  return out.text();
}

std::string cropGroupFile(const Reference& ref) {
  Lines out;
  for (const DigitList& list : ref.digitLists) {
    out.line(quoted(list.title) + "," + std::to_string(list.entries.size()));
    for (const auto& [digit, words] : list.entries) out.line(std::to_string(digit) + "," + quoted(words));
  }
  out.line(std::to_string(ref.cropGroups.size() - 1));
  for (std::size_t g = 1; g < ref.cropGroups.size(); ++g) {
    const CropGroup& cg = ref.cropGroups[g];
    out.line(std::to_string(g) + "," + std::to_string(cg.flag) + "," + quoted(cg.name));
  }
  return out.text();
}

std::string commodityMaster(const Reference& ref) {
  const bool older = ref.databaseType == 0;
  const std::size_t codeWidth = older ? 8 : 10;
  Packer p;
  for (int i = 1; i <= kMaxCommodityIndex; ++i) {
    const Commodity& c = ref.commodities[i];
    p.i16(c.index);
    p.text(c.code, codeWidth);
    p.text(c.cropGroup, 3);
    p.f32(c.index ? c.factor : 0.0f);
    p.text(c.name, 39);
    p.i16(c.ffCount);
    p.i16(c.ffFirst);
  }
  return p.bytes();
}

std::string foodFormFile(const Reference& ref) {
  Packer p;
  for (int k = 1; k <= ref.foodFormCount(); ++k) {
    p.i16(ref.foodForms[k].code);
    p.f32(ref.foodForms[k].factor);
  }
  return p.bytes();
}

std::string orderFile(const Reference& ref) {
  Packer p;
  for (int k = 1; k <= kMaxCommodityIndex; ++k) {
    p.i16(ref.codeOrder[k]);
    p.i16(ref.alphaOrder[k]);
  }
  return p.bytes();
}

// One mean-consumption record: a record number, the food-form code (0 in the
// commodity file), the commodity code and one single per population column.
void meanRecord(Packer& p, const Reference& ref, int first, int formCode, const std::string& code,
                const std::vector<std::vector<double>>& values, int item) {
  const bool older = ref.databaseType == 0;
  const int columns = older ? 33 : 24;
  p.i16(first);
  p.i16(formCode);
  p.text(code, older ? 8 : 10);
  std::vector<float> column(columns + 1, 0.0f);
  for (std::size_t q = 1; q < ref.populations.size(); ++q) {
    const int c = ref.meanColumn[q];
    if (c >= 1 && c <= columns) column[c] = static_cast<float>(values[q][item]);
  }
  for (int c = 1; c <= columns; ++c) p.f32(column[c]);
}

std::string commodityMeans(const Reference& ref, const MeanTables& means) {
  Packer p;
  for (int i = 1; i <= kMaxCommodityIndex; ++i) {
    const Commodity& c = ref.commodities[i];
    meanRecord(p, ref, c.index, 0, c.index ? c.code : std::string(), means.byCommodity, i);
  }
  return p.bytes();
}

std::string foodFormMeans(const Reference& ref, const MeanTables& means) {
  Packer p;
  for (int k = 1; k <= ref.foodFormCount(); ++k) {
    const FoodForm& f = ref.foodForms[k];
    meanRecord(p, ref, f.commodity, f.code, ref.commodities[f.commodity].code, means.byCombination, k);
  }
  return p.bytes();
}

// Intake data file number `file`: header records, each followed by its record groups.
std::string intakeFile(const Survey& survey, int file, bool occasions) {
  Packer p;
  for (const Household& h : survey.households) {
    if (h.file != file) continue;
    p.ch('H');
    p.i32(h.id);
    p.i16(0);
    p.i16(0);
    p.ch(h.region);
    p.ch(' ');
    p.i16(0);
    p.zeros(4);
    p.i16(0);
    p.blanks(4);
    p.i16(0);
    p.i16(0);
    p.i16(0);
    p.i16(static_cast<int>(h.persons.size()));
    p.i16(0);
    for (const Person& person : h.persons) {
      p.i16(person.present ? 1 : 0);
      if (!person.present) continue;
      // Demographic record.
      p.ch('A');
      p.zeros(4);
      p.i16(person.personNumber);
      p.ch(' ');
      p.i16(person.age);
      p.ch(person.sex);
      p.ch(person.race);
      p.ch(person.hispanic);
      p.ch(' ');
      p.ch(person.pregnancy);
      p.ch(person.nursing);
      p.blanks(3);
      p.zeros(4);
      p.i32(person.sampleWeight);
      p.zeros(4);
      p.i16(0);
      p.i16(0);
      p.zeros(4);
      // Body weight and survey days.
      const std::vector<FoodEntry>* days = occasions ? person.occasions : person.dailyTotals;
      p.ch('B');
      p.i16(0);
      p.f32(person.bodyWeight);
      p.zeros(4);
      p.i16(person.month);
      p.i16(person.dayOfMonth);
      p.blanks(2);
      p.i16(static_cast<int>(days[0].size()));
      p.i16(person.waterCode[0]);
      p.blanks(2);
      p.i16(0);
      p.i16(0);
      p.blanks(2);
      p.i16(static_cast<int>(days[1].size()));
      p.i16(person.waterCode[1]);
      p.blanks(2);
      for (int d = 0; d < 2; ++d) {
        for (const FoodEntry& e : days[d]) {
          p.i16(e.combination);
          p.f32(e.grams);
          if (occasions) p.i16(e.clock);
        }
      }
    }
  }
  return p.bytes();
}

// One record per present person, in reading order over all intake files.
std::string householdLookup(const Survey& survey) {
  Packer p;
  for (int file = kFirstIntakeFile; file <= kLastIntakeFile; ++file) {
    for (const Household& h : survey.households) {
      if (h.file != file) continue;
      for (const Person& person : h.persons) {
        if (!person.present) continue;
        p.i32(h.id);
        p.i16(person.personNumber);
      }
    }
  }
  return p.bytes();
}

// The dietary set-up file as the editor writes it, pointing at folders of the data set.
std::string setupFile(const std::string& residueFolder, const std::string& intakeFolder) {
  Lines out;
  out.line(residueFolder);
  out.line(" 60 ");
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

std::string withSlash(const fs::path& p) {
  std::string s = p.string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

bool makeFolder(const fs::path& p, std::string* error) {
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec || !fs::is_directory(p)) {
    if (error) *error = "cannot create folder " + p.string();
    return false;
  }
  return true;
}

}  // namespace

bool generate(const Options& options, const std::string& folder, std::string* error, Summary* summary) {
  if (options.databaseType != 0 && options.databaseType != 2) {
    if (error) *error = "database type must be 0 or 2";
    return false;
  }
  if (options.participants < 1 || options.participants > kMaxParticipants) {
    if (error) *error = "participants must lie from 1 to " + std::to_string(kMaxParticipants);
    return false;
  }
  if (folder.empty()) {
    if (error) *error = "no output folder given";
    return false;
  }
  std::error_code ec;
  const fs::path root = fs::absolute(fs::path(folder), ec).lexically_normal();
  if (ec) {
    if (error) *error = "cannot use folder " + folder;
    return false;
  }
  fs::path base = root;
  if (base.has_filename() == false && base.has_parent_path() && base != base.root_path())
    base = base.parent_path();
  const fs::path intake = options.intakeSubfolder.empty() ? base : (base / options.intakeSubfolder).lexically_normal();
  const fs::path residues = options.residueSubfolder.empty() ? base : (base / options.residueSubfolder).lexically_normal();
  if (!makeFolder(base, error) || !makeFolder(intake, error)) return false;
  if (options.writeSetupFile && !makeFolder(residues, error)) return false;

  const Reference ref = buildReference(options.databaseType);
  const Survey survey = buildSurvey(ref, options.participants, options.seed, kLastIntakeFile - kFirstIntakeFile + 1);
  const MeanTables means = computeMeans(ref, survey);
  const Names names = fileNames();

  Writer w(base.string(), error);
  if (!w.write(kSupportListName, supportList(ref, names)) || !w.write(names.cropGroups, cropGroupFile(ref)) ||
      !w.write(names.master, commodityMaster(ref)) || !w.write(names.foodForms, foodFormFile(ref)) ||
      !w.write(names.order, orderFile(ref)) || !w.write(names.commodityMeans, commodityMeans(ref, means)) ||
      !w.write(names.foodFormMeans, foodFormMeans(ref, means)))
    return false;
  if (ref.databaseType == 0 && !w.write(names.households, householdLookup(survey))) return false;
  for (int f = kFirstIntakeFile; f <= kLastIntakeFile; ++f) {
    const std::size_t i = static_cast<std::size_t>(f - kFirstIntakeFile);
    if (!w.write(intake.string(), names.dailyTotals[i], intakeFile(survey, f, false)) ||
        !w.write(intake.string(), names.occasions[i], intakeFile(survey, f, true)))
      return false;
  }
  if (options.writeSetupFile && !w.write(kSetupFileName, setupFile(withSlash(residues), withSlash(intake))))
    return false;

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
    s.folder = base.string();
    s.intakeFolder = withSlash(intake);
    s.residueFolder = withSlash(residues);
    s.supportFiles = {names.cropGroups, names.master, names.foodForms, names.order, names.commodityMeans,
                      names.foodFormMeans};
    if (ref.databaseType == 0) s.supportFiles.push_back(names.households);
    s.dailyTotalFiles = names.dailyTotals;
    s.eatingOccasionFiles = names.occasions;
    for (std::size_t p = 1; p < ref.populations.size(); ++p) s.populationNames.push_back(ref.populations[p].name);
    *summary = std::move(s);
  }
  return true;
}

}  // namespace sampledata
