/*
 * Reads the support list and the reference tables into the model and reports a failure as a
 * ReferenceFault with the file and the cause. Text definitions go through RefText; record files
 * are opened, checked for a whole number of records and then read. The loaders rely on sizes
 * already in the model: MaxCommodityIndex, CommodityCount and FoodFormCount must be set first, and
 * crop-group membership needs the group count and the commodities' group codes. InitResidueData
 * empties the residue file's own data and puts the default factors in place.
 */
#include "drevveze40/core/reference.h"

#include <cstdint>

#include "common/core/dietary/commodity_master.h"
#include "platform/core/text.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"

namespace drevveze40 {

namespace {

// Sequential reading of a text reference file with the fault kept.
class RefText {
 public:
  // A file that cannot be opened is recorded in the caller's fault, and from then on each read
  // returns false. A fault that is already set on entry has the same effect and keeps its text.
  RefText(const std::string& path, ReferenceFault& fault) : name_(plat::filePart(path)), fault_(fault) {
    if (!in_.open(path)) fail("the file cannot be read");
  }
  bool ok() const { return !fault_.failed(); }
  bool line(std::string& s) {
    if (!ok()) return false;
    if (in_.atEnd() || !in_.readLine(s)) return fail("the file ends early");
    return true;
  }
  bool item(std::string& s) {
    if (!ok()) return false;
    if (in_.atEof() || !in_.readText(s)) return fail("the file ends early");
    return true;
  }
  bool integer(int& v) {
    if (!ok()) return false;
    double d = 0;
    if (in_.atEof() || !in_.readDouble(d)) return fail("a number is missing at line " + std::to_string(in_.lineNumber()));
    // The limits are those of a 16-bit integer after rounding half to even: -32768.5 rounds to
    // -32768 and is accepted, while 32767.5 would round to 32768 and is refused. Because the test
    // is negated, a NaN is refused too.
    if (!(d >= INT16_MIN - 0.5 && d < INT16_MAX + 0.5)) return fail("a number is out of range at line " + std::to_string(in_.lineNumber()));
    v = static_cast<int>(plat::roundHalfEven(d));
    return true;
  }
  bool fail(const std::string& detail) {
    // The first fault is kept because it names the cause; the false result lets a caller report
    // and return in one statement.
    if (!fault_.failed()) fault_ = {name_, detail};
    return false;
  }

 private:
  std::string name_;
  ReferenceFault& fault_;
  plat::ItemReader in_;
};

// Unlike RefText::fail, this replaces a fault that is already held.
bool failWith(ReferenceFault& fault, const std::string& path, const std::string& detail) {
  fault = {plat::filePart(path), detail};
  return false;
}

// A table that is not a whole number of records is damaged (every record after a stray
// byte would be read shifted): refused before a record is read.
template <class File>
bool wholeRecords(const File& f, const std::string& path, ReferenceFault& fault) {
  const std::string problem = f.lengthFault();
  // An empty text means the length is right; failWith runs only for a problem and makes the result
  // false.
  return problem.empty() || failWith(fault, path, problem);
}

dietary::CommodityMasterLayout masterLayout(const Profile& profile) {
  return {profile.commodityRecordLength, profile.commodityCodeWidth};
}

}  // namespace

bool readSupportFile(const std::string& path, const Profile& profile, dietary::SupportList& list, ReferenceFault& fault) {
  using Kind = dietary::SupportFault::Kind;
  dietary::SupportListRules rules;
  rules.versionLine = profile.supportListHasVersionLine;
  rules.seventhFileForCsfii = profile.supportListSeventhFileForCsfii;
  dietary::SupportFault f;
  // Read into a local list, so the caller's list is replaced only after the size checks have
  // passed.
  dietary::SupportList s;
  if (!dietary::ReadSupportList(path, rules, s, f)) {
    std::string detail = "the file ends early";
    if (f.kind == Kind::CannotOpen) detail = "the file cannot be read";
    if (f.kind == Kind::NotANumber) detail = "a number is missing at line " + std::to_string(f.line);
    if (f.kind == Kind::OutOfRange) detail = "a value is out of range at line " + std::to_string(f.line);
    // A reason given by the reader takes the place of the text chosen by kind.
    if (!f.reason.empty()) detail = "it " + f.reason;
    return failWith(fault, path, detail);
  }
  // Index numbers may be left out, so the count can be below the highest index but not above it:
  // 300 commodities with indexes up to 350 pass, 350 with indexes up to 300 do not.
  if (s.MaxCommodityIndex < 0 || s.CommodityCount < 0 || s.FoodFormCount < 0 ||
      s.CommodityCount > s.MaxCommodityIndex)
    return failWith(fault, path, "the table sizes do not fit together");
  list = std::move(s);
  return true;
}

std::vector<std::string> missingSupportFiles(const dietary::SupportList& list, const std::string& folder) {
  std::vector<std::string> missing;
  for (int i = 1; i <= 6; ++i)
    if (!plat::fileExists(list.SupportFiles[i], folder)) missing.push_back(list.SupportFiles[i]);
  return missing;
}

// The file holds three digit lists, each a title, a count and that many pairs of digit and text,
// then the group count and for each group a number, a flag and a name. Everything is collected in
// local tables and moved into the model after the last read, so a refusal leaves the model
// unchanged.
bool LoadCropGroupDefinitions(const std::string& path, const dietary::CropGroupScheme& scheme, ResidueFileModel& m,
                              ReferenceFault& fault, bool upToScheme) {
  RefText in(path, fault);
  std::array<std::vector<std::string>, 3> digits;
  std::string title, words;
  for (int list = 0; list < 3; ++list) {
    int count = 0;
    // Single reads need no test of their own: after a fault the following ones return false
    // without reading, and one ok() covers them.
    in.item(title);
    in.integer(count);
    if (!in.ok()) return false;
    if (count < 0 || count > 999) return in.fail("a digit list has a wrong count");
    // The first list has slots for digits 0 to 9 whatever its count. The others have slots 0 to
    // count, so a list of 4 entries accepts digits 0 to 4. Digits not named keep an empty text,
    // and a repeated digit keeps its last one.
    digits[list].assign(list == 0 ? 10 : count + 1, "");
    for (int e = 0; e < count; ++e) {
      int d = 0;
      in.integer(d);
      in.item(words);
      if (!in.ok()) return false;
      if (d < 0 || static_cast<std::size_t>(d) >= digits[list].size())
        return in.fail("digit " + std::to_string(d) + " lies outside its list");
      digits[list][d] = words;
    }
  }
  int groups = 0;
  if (!in.integer(groups)) return false;
  if (upToScheme && (groups < 1 || groups > scheme.groupCount))
    return in.fail("it defines " + std::to_string(groups) + " crop groups, not 1 to " +
                   std::to_string(scheme.groupCount));
  if (!upToScheme && groups != scheme.groupCount)
    return in.fail("it defines " + std::to_string(groups) + " crop groups, not " + std::to_string(scheme.groupCount));
  std::vector<int> flags(groups + 1, 0);
  std::vector<std::string> names(groups + 2, "");
  names[0] = "All crop groups";
  for (int g = 1; g <= groups; ++g) {
    // Read only to step over it: groups are numbered by their place in the file, and this number
    // is not compared with g.
    int ordinal = 0;
    in.integer(ordinal);
    in.integer(flags[g]);
    in.item(names[g]);
    if (!in.ok()) return false;
  }
  m.FFDigitText = std::move(digits);
  m.CropGroupCount = groups;
  m.CropGroupFlag = std::move(flags);
  m.CropGroupName = std::move(names);
  m.CropGroupMemberCount.assign(groups + 1, 0);
  m.CropGroupDefaultResidue.assign(groups + 1, 0);
  return true;
}

bool loadDisplayOrder(const std::string& path, const Profile& profile, ResidueFileModel& m, ReferenceFault& fault) {
  plat::RecordFile f;
  if (!f.open(path, profile.displayOrderRecordLength)) return failWith(fault, path, "the file cannot be read");
  if (!wholeRecords(f, path, fault)) return false;
  // Records beyond MaxCommodityIndex are allowed and not read.
  if (f.count() < m.MaxCommodityIndex)
    return failWith(fault, path, "it holds " + std::to_string(f.count()) + " records, not " +
                                     std::to_string(m.MaxCommodityIndex));
  std::vector<int> code(m.MaxCommodityIndex + 1, 0), alpha(m.MaxCommodityIndex + 1, 0);
  plat::RecordBuffer rec(profile.displayOrderRecordLength);
  for (int k = 1; k <= m.MaxCommodityIndex; ++k) {
    f.read(k, rec);
    code[k] = rec.i16(0);
    alpha[k] = rec.i16(2);
    // 0 is accepted as a position without a commodity; code that walks these orders must expect
    // it.
    if (code[k] < 0 || code[k] > m.MaxCommodityIndex || alpha[k] < 0 || alpha[k] > m.MaxCommodityIndex)
      return failWith(fault, path, "record " + std::to_string(k) + " names a commodity outside the table");
  }
  m.CodeOrder = std::move(code);
  m.AlphaOrder = std::move(alpha);
  return true;
}

bool loadCommodityMaster(const std::string& path, const Profile& profile, ResidueFileModel& m,
                         ReferenceFault& fault) {
  dietary::CommodityMasterFile f;
  if (!f.open(path, masterLayout(profile))) return failWith(fault, path, "the file cannot be read");
  if (!wholeRecords(f, path, fault)) return false;
  int counter = 0;
  // Stops as soon as CommodityCount records are counted, so later records are not read and a count
  // of 0 reads nothing. Index 0 is passed over uncounted: with a count of 2 and the indexes 5, 0,
  // 9 the loop ends after record 3.
  for (long r = 1; counter != m.CommodityCount; ++r) {
    if (r > f.count())
      return failWith(fault, path, "it holds " + std::to_string(counter) + " commodities, not " +
                                       std::to_string(m.CommodityCount));
    const dietary::CommodityMasterRecord rec = f.read(r);
    const int n = rec.index;
    if (n == 0) continue;
    if (!m.isCommodity(n))
      return failWith(fault, path, "record " + std::to_string(r) + " carries the index " + std::to_string(n) +
                                       " outside 1 to " + std::to_string(m.MaxCommodityIndex));
    ++counter;
    // Rows go straight into the model, so after a refusal this row and the earlier ones stay
    // filled; a false result means the table is incomplete.
    dietary::FillFromMasterRecord(m, n, rec);
    if (!dietary::FoodFormsWithinTable(rec, m.FoodFormCount))
      return failWith(fault, path, "record " + std::to_string(r) + " names food forms outside the food-form table");
  }
  return true;
}

void buildCropGroupMembership(const dietary::CropGroupScheme& scheme, ResidueFileModel& m) {
  // Both tables are reset first, so that a repeated call does not add to the old counts.
  m.ComCropGroups.assign(m.MaxCommodityIndex + 1, dietary::CropGroupRow{});
  m.CropGroupMemberCount.assign(m.CropGroupCount + 1, 0);
  std::vector<int> scratch(m.CropGroupCount + 1, 0);
  for (int n = 1; n <= m.MaxCommodityIndex; ++n)
    if (!m.ComCropGroupCode[n].empty()) dietary::getcg(scheme, m.ComCropGroupCode[n], scratch, n, m.ComCropGroups);
  // Slot 0 of a row is its number of groups, slots 1 to 3 the groups. A row of 2, 4, 7, 0 adds one
  // member to group 4 and one to group 7.
  for (int n = 1; n <= m.MaxCommodityIndex; ++n)
    for (int j = 1; j <= m.ComCropGroups[n][0] && j <= 3; ++j) {
      const int g = m.ComCropGroups[n][j];
      if (g > 0 && g <= m.CropGroupCount) ++m.CropGroupMemberCount[g];
    }
}

std::vector<int> presentCropGroups(const dietary::CropGroupScheme& scheme, ResidueFileModel& m) {
  std::vector<int> present(m.CropGroupCount + 1, 0);
  // The same flag vector is passed for each commodity, so it gathers the groups of all of them.
  // The index passed is 0, not n as in buildCropGroupMembership.
  for (int n = 1; n <= m.MaxCommodityIndex; ++n)
    if (m.ComResidue[n] != 0) dietary::getcg(scheme, m.ComCropGroupCode[n], present, 0, m.ComCropGroups);
  return present;
}

bool InitResidueData(ResidueFileModel& m, const std::string& commodityMasterPath, const std::string& foodFormPath,
                     const Profile& profile, ReferenceFault& fault) {
  // Read both tables first: a refusal leaves the model as it was.
  std::vector<float> comFactor(m.MaxCommodityIndex + 1, 0);
  std::vector<char> comListed(m.MaxCommodityIndex + 1, 0);
  {
    dietary::CommodityMasterFile f;
    if (!f.open(commodityMasterPath, masterLayout(profile)))
      return failWith(fault, commodityMasterPath, "the file cannot be read");
    if (!wholeRecords(f, commodityMasterPath, fault)) return false;
    for (long r = 1; r <= f.count(); ++r) {
      const dietary::CommodityMasterRecord rec = f.read(r);
      const int n = rec.index;
      // Indexes outside the table are skipped here, while loadCommodityMaster refuses them. When
      // an index occurs twice, the later record's factor stays.
      if (n == 0 || !m.isCommodity(n)) continue;
      comFactor[n] = rec.factor1;
      comListed[n] = 1;
    }
  }
  std::vector<int> ffCode(m.FoodFormCount + 1, 0);
  std::vector<float> ffFactor(m.FoodFormCount + 1, 0);
  {
    dietary::FoodFormFile f;
    if (!f.open(foodFormPath)) return failWith(fault, foodFormPath, "the file cannot be read");
    if (!wholeRecords(f, foodFormPath, fault)) return false;
    if (f.count() < m.FoodFormCount)
      return failWith(fault, foodFormPath, "it holds " + std::to_string(f.count()) + " records, not " +
                                               std::to_string(m.FoodFormCount));
    for (int r = 1; r <= m.FoodFormCount; ++r) {
      const dietary::FoodFormRecord rec = f.read(r);
      ffCode[r] = rec.code;
      ffFactor[r] = rec.factor1;
      if (ffFactor[r] == 0)
        return failWith(fault, foodFormPath, "record " + std::to_string(r) + " has a default adjustment factor of 0");
    }
  }

  // No refusal can follow from here on, so the old contents may go. The tables get one entry more
  // than their highest number because commodities, food forms and list rows count from 1.
  m.ChemicalName.clear();
  m.FileComment.clear();
  m.RfdChronic = m.RfdAcute = m.NoelChronic = m.NoelAcute = m.QStar = 0;
  m.IncludedCount = 0;
  m.RdlType.assign(kRdlRows + 1, 0);
  m.RdlParam.assign(kRdlRows + 1, ParamSlots{});
  m.RdlRdfFile.assign(kRdlRows + 1, "");
  m.RdlComment.assign(kRdlRows + 1, "");
  const std::size_t nc = static_cast<std::size_t>(m.MaxCommodityIndex) + 1;
  m.ComResidue.assign(nc, 0);
  m.ComAdjFactor1.assign(nc, 0);
  m.ComAdjFactor2.assign(nc, 0);
  m.ComNFF.assign(nc, 0);
  m.ComComment.assign(nc, "");
  m.ComRdlPointer.assign(nc, PointerSlots{});
  m.ComRdlRatio.assign(nc, RatioSlots{});
  // An index that the master does not list keeps 0 for both factors.
  for (int n = 1; n <= m.MaxCommodityIndex; ++n)
    if (comListed[n]) {
      m.ComAdjFactor1[n] = comFactor[n];
      m.ComAdjFactor2[n] = 1.0f;
    }
  const std::size_t nf = static_cast<std::size_t>(m.FoodFormCount) + 1;
  m.FFResidue.assign(nf, 0);
  m.FFComment.assign(nf, "");
  m.FFRdlPointer.assign(nf, PointerSlots{});
  m.FFRdlRatio.assign(nf, RatioSlots{});
  m.FFCode = std::move(ffCode);
  m.FFAdjFactor1 = std::move(ffFactor);
  m.FFAdjFactor2.assign(nf, 1.0f);
  // Entry 0 is no food form: the 1 from assign is taken back to match the 0 that FFCode and
  // FFAdjFactor1 hold there.
  m.FFAdjFactor2[0] = 0;
  return true;
}

}  // namespace drevveze40
