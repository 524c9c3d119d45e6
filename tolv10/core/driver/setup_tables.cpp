/*
 * Turns the support file, the commodity tables and the loaded residue file into the lookup tables
 * the driver reads during a run. Most steps work on one shared DriverResidueTables, so their order
 * matters: SizeResidueTables zeroes it, the loader fills its file part, and TakeResidueFileColumns
 * widens the rows. BuildResidueIndex then spreads commodity values over food forms, which
 * ApplyPeWaterRules and BuildCumulativeRatios read. CheckSampledForms and the samples() test rely
 * on the totals BuildCumulativeRatios leaves. The water-form flags, the category ranges and the
 * library-sharing code are computed from their arguments alone.
 */
#include "tolv10/core/driver/setup_tables.h"

#include <algorithm>
#include <array>

#include "common/core/dietary/ratio_rule.h"
#include "common/core/r10.h"
#include "common/core/residue_values.h"
#include "platform/core/numforms.h"
#include "platform/core/text.h"

namespace tolv10 {

namespace {

constexpr const char* kResidueProblemTitle = "Residue file problem";

// A negative count becomes 0 here, because a plain cast to size_t would wrap it to a huge size.
std::size_t sz(int n) { return static_cast<std::size_t>(n < 0 ? 0 : n); }
// A negative highest index counts as 0, so tables sized as highest index + 1 hold at least entry
// 0.
int highCommodity(const SupportSettings& s) { return s.g_HighRACIndex < 0 ? 0 : s.g_HighRACIndex; }
int highForm(const SupportSettings& s) { return s.g_NRACFF < 0 ? 0 : s.g_NRACFF; }

bool inTable(const std::vector<int>& v, int i) { return i >= 0 && static_cast<std::size_t>(i) < v.size(); }
// An index outside the table is dropped silently, so callers can pass support-file indexes
// unchecked.
void setFlag(std::vector<int>& v, int i, int value) {
  if (inTable(v, i)) v[static_cast<std::size_t>(i)] = value;
}

// The combinations of commodity k that lie inside the food-form tables (empty when the
// commodity has none or its entries are damaged).
struct FormRange {
  // The end is one past the last combination. The default 0, 0 makes a loop over the range run no
  // times.
  int first = 0, end = 0;
};
FormRange formsOf(const CommodityTables& c, int k, int nracff) {
  const auto kk = static_cast<std::size_t>(k);
  if (k < 0 || kk >= c.CommodityFirstFoodForm.size() || kk >= c.CommodityFoodFormCount.size()) return {};
  const int first = c.CommodityFirstFoodForm[kk], count = c.CommodityFoodFormCount[kk];
  if (count <= 0 || first < 0 || first > nracff) return {};
  // The range is cut at the last combination of the tables: first 10 and count 4 with nracff 11
  // give 10 to 12, so only 10 and 11 are visited.
  return {first, std::min(first + count, nracff + 1)};
}
// Gives the count as the table states it, not cut to the form tables as formsOf does. A commodity
// can therefore have a count above 0 and still an empty range.
int foodFormCount(const CommodityTables& c, int k) {
  const auto kk = static_cast<std::size_t>(k);
  return k >= 0 && kk < c.CommodityFoodFormCount.size() ? c.CommodityFoodFormCount[kk] : 0;
}

// The indirect water range of the support file (first, one past the last).
std::pair<int, int> indirectRange(const SupportSettings& s) {
  // A negative count gives an empty range. With a first index of 20 and a count of 3 the pair is
  // 20, 23, which covers 20, 21 and 22.
  return {s.g_WaterFFIndirectAll, s.g_WaterFFIndirectAll + std::max(0, s.g_NFFWaterIndirect)};
}

template <class T>
void resizeRows(std::vector<std::vector<T>>& rows, std::size_t n, std::size_t cols) {
  rows.resize(n);
  // Only added columns take the zero value; values already loaded into the columns that stay are
  // kept.
  for (auto& r : rows) r.resize(cols, T{});
}

}  // namespace

// ---------------------------------------------------------------- water food forms

WaterFormTables BuildWaterFormTables(const SupportSettings& support, int nWaterYears) {
  WaterFormTables w;
  const std::size_t n = sz(highForm(support)) + 1;
  w.PeWaterForm.assign(n, 0);
  w.WaterForm.assign(n, 0);
  w.DirectWaterForm.assign(n, 0);
  const auto [indirectFirst, indirectEnd] = indirectRange(support);
  // Without water years PeWaterForm stays all 0, while the two tables below are filled either way.
  if (nWaterYears != 0) {
    setFlag(w.PeWaterForm, support.g_WaterFFDirectAll, 1);
    for (int f = indirectFirst; f < indirectEnd; ++f) setFlag(w.PeWaterForm, f, 1);
    setFlag(w.PeWaterForm, support.g_WaterFFDirectTap, 1);
    // Cleared last, so that bottled water stays out even when its index falls in the indirect
    // range or equals one of the other direct forms.
    setFlag(w.PeWaterForm, support.g_WaterFFDirectBottled, 0);
  }
  setFlag(w.WaterForm, support.g_WaterFFDirectAll, 1);
  for (int f = indirectFirst; f < indirectEnd; ++f) setFlag(w.WaterForm, f, 1);
  setFlag(w.WaterForm, support.g_WaterFFDirectTap, 1);
  setFlag(w.WaterForm, support.g_WaterFFDirectBottled, 1);
  setFlag(w.DirectWaterForm, support.g_WaterFFDirectTap, 1);
  setFlag(w.DirectWaterForm, support.g_WaterFFDirectBottled, 1);
  setFlag(w.DirectWaterForm, support.g_WaterFFDirectAll, 1);
  return w;
}

// ---------------------------------------------------------------- categories

CategoryRanges ComputeCategoryRanges(const RunSourceFlags& s) {
  CategoryRanges r;
  // Only the occupant's last category varies: 6 for dietary with 30 water years, 5 for 30 water
  // years without dietary, 4 with no water years.
  const int last0 = s.IncludeDietary && s.NWaterYears > 0 ? 6 : s.NWaterYears != 0 ? 5 : 4;
  // Without non-dietary exposure, a dietary or water run starts at category 4. Otherwise it starts
  // at 0 when routes are in the total and at 1 when none are. A dietary-only run without water
  // years thus gives the occupant 4 to 4, and the other two kinds a first category above their
  // last of 3.
  const int first = (s.IncludeDietary || s.NWaterYears > 0) && !s.IncludeNonDietary ? 4
                    : s.IncludedRouteCount != 0                                       ? 0
                                                                                      : 1;
  r.LastCategory = {last0, 3, 3};
  r.FirstCategory = {first, first, first};
  return r;
}

// ---------------------------------------------------------------- residue tables

void SizeResidueTables(DriverResidueTables& t, const SupportSettings& support) {
  // Both tables are indexed up to and including their highest index, hence the extra entry.
  const std::size_t nc = sz(highCommodity(support)) + 1, nf = sz(highForm(support)) + 1;
  ResidueLoad& r = t.file;
  // Starts from an empty load, so nothing of an earlier residue file stays in members not assigned
  // below.
  r = ResidueLoad{};
  r.RecordList.assign(nc, 0);
  r.FoodFormCount.assign(nc, 0);
  for (auto* v : {&r.Residue, &r.Factor1, &r.Factor2}) v->assign(nc, 0.0f);
  for (auto* v : {&r.FFResidue, &r.FFFactor1, &r.FFFactor2}) v->assign(nf, 0.0f);
  // Pointer and ratio columns count from 1, so a single pair needs two columns and column 0 goes
  // unused.
  r.Pointers.assign(nc, std::vector<int>(2, 0));
  r.FFPointers.assign(nf, std::vector<int>(2, 0));
  r.Ratios.assign(nc, std::vector<float>(2, 0.0f));
  r.FFRatios.assign(nf, std::vector<float>(2, 0.0f));
  for (auto* v : {&r.CropGroupCodes, &r.Names, &r.Comments, &r.NotUsed, &r.FFComments}) v->assign(1, "");
  r.CodeTexts.assign(nc, "");
  t.DistributionPairs = 1;
  t.FormMultiplier.assign(nf, 0.0f);
  // Two columns per form match columns() for the one pair set above. cumulativeRatio() uses
  // columns() as its row stride, so this size and DistributionPairs must change together.
  t.CumulativeRatio.assign(nf * 2, 0.0f);
  t.FormCommodityCode.assign(nf, "");
  t.FormCode.assign(nf, 0);
  t.WaterCommodityInFile = 0;
  t.PeDirectWaterUsed = t.PeIndirectWaterUsed = 0;
  t.WaterGroup.assign(nf, 0);
  t.WaterGroupPointer.assign(1, 0);
  t.WaterGroupCount = 0;
}

void TakeResidueFileColumns(DriverResidueTables& t, int rdlPointerColumns) {
  t.DistributionPairs = std::max(0, rdlPointerColumns);
  // Column 1 exists even with no pairs, because BuildWaterGroups reads it without looking at
  // DistributionPairs. Pairs of 0 give 2 columns and pairs of 3 give 4.
  const std::size_t cols = sz(std::max(1, t.DistributionPairs)) + 1;
  ResidueLoad& r = t.file;
  resizeRows(r.Pointers, r.Residue.size(), cols);
  resizeRows(r.Ratios, r.Residue.size(), cols);
  resizeRows(r.FFPointers, r.FFResidue.size(), cols);
  resizeRows(r.FFRatios, r.FFResidue.size(), cols);
  // Sized again only after DistributionPairs is set, since the row stride depends on it. The zeros
  // matter too: column 0 is the start of each running sum in BuildCumulativeRatios.
  t.CumulativeRatio.assign(r.FFResidue.size() * sz(t.columns()), 0.0f);
}

void BuildResidueIndex(DriverResidueTables& t, const CommodityTables& c, const SupportSettings& support,
                       bool useSecondFactor) {
  ResidueLoad& r = t.file;
  const int nracff = highForm(support);
  t.FormCommodityCode.assign(r.FFResidue.size(), "");
  t.FormCode.assign(r.FFResidue.size(), 0);
  t.WaterCommodityInFile = 0;
  // Limited to what the loaded arrays hold; an empty residue array gives -1 and the loop does not
  // run.
  const int high = std::min(highCommodity(support), static_cast<int>(r.Residue.size()) - 1);
  for (int k = 1; k <= high; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    const FormRange forms = formsOf(c, k, std::min(nracff, static_cast<int>(r.FFResidue.size()) - 1));
    // Zeroing the residue also keeps the commodity out of the later steps, which skip commodities
    // without a positive residue.
    if (r.Residue[kk] > 0.0f && foodFormCount(c, k) == 0) {
      r.Residue[kk] = 0.0f;
    } else if (r.Residue[kk] > 0.0f && r.FoodFormCount[kk] == 0) {
      // The file gave only a commodity line here, so each form takes its values. From this point
      // on the form arrays serve both kinds of entry alike.
      for (int f = forms.first; f < forms.end; ++f) {
        const auto ff = static_cast<std::size_t>(f);
        r.FFResidue[ff] = r.Residue[kk];
        r.FFFactor1[ff] = r.Factor1[kk];
        r.FFFactor2[ff] = r.Factor2[kk];
        // Needs rows already widened by TakeResidueFileColumns, as column DistributionPairs is
        // read and written here.
        for (int j = 1; j <= t.DistributionPairs; ++j) {
          r.FFPointers[ff][static_cast<std::size_t>(j)] = r.Pointers[kk][static_cast<std::size_t>(j)];
          r.FFRatios[ff][static_cast<std::size_t>(j)] = r.Ratios[kk][static_cast<std::size_t>(j)];
        }
      }
      // Marks the copied forms as given by the file; without this the code step at the end of the
      // loop would pass them over.
      r.FoodFormCount[kk] = foodFormCount(c, k);
    }
    if (r.Residue[kk] != 0.0f) {
      if (k == support.g_WaterRACIndex) t.WaterCommodityInFile = 1;
      for (int f = forms.first; f < forms.end; ++f) {
        const auto ff = static_cast<std::size_t>(f);
        // For example, a first factor of 500 gives 0.5, and a second factor of 0.2 makes it 0.1.
        // The residue itself is not included yet: BuildCumulativeRatios multiplies it in for forms
        // that have no distribution.
        float m = r.FFFactor1[ff] / 1000.0f;
        if (useSecondFactor) m = m * r.FFFactor2[ff];
        t.FormMultiplier[ff] = m;
      }
    }
    // Depends on the number of form entries and not on the residue, so a commodity of residue 0
    // with food-form lines gets its codes as well.
    if (r.FoodFormCount[kk] != 0) {
      for (int f = forms.first; f < forms.end; ++f) {
        const auto ff = static_cast<std::size_t>(f);
        t.FormCommodityCode[ff] = kk < r.CodeTexts.size() ? r.CodeTexts[kk] : std::string();
        t.FormCode[ff] = ff < c.FoodFormCode.size() ? c.FoodFormCode[ff] : 0;
      }
    }
  }
}

bool ApplyPeWaterRules(DriverResidueTables& t, const SupportSettings& support, const RunSourceFlags& s,
                       plat::Ui& ui) {
  if (s.NWaterYears == 0) return true;
  if (!s.IncludeDietary) {
    ui.msg("You cannot run a PRZM-EXAMS analysis without a dietary residue file, as only the water commodities "
           "listed in the dietary residue file with non-zero residues will be included in the PE Analysis.",
           "Setting Up PRZM-EXAMS", plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  ResidueLoad& r = t.file;
  // Cleared before the search, so the marks describe only the forms found in this call.
  t.PeDirectWaterUsed = t.PeIndirectWaterUsed = 0;
  bool found = false;
  const auto replace = [&](int f) {
    const auto ff = static_cast<std::size_t>(f);
    found = true;
    // The value 1.0 keeps the form's residue above 0, which BuildCumulativeRatios requires before
    // it takes the form out of sampling.
    r.FFResidue[ff] = r.FFFactor1[ff] = r.FFFactor2[ff] = 1.0f;
  };
  const auto inForms = [&](int f) { return f >= 0 && static_cast<std::size_t>(f) < r.FFResidue.size(); };
  const auto [indirectFirst, indirectEnd] = indirectRange(support);
  for (int f = indirectFirst; f < indirectEnd; ++f) {
    // A form the file leaves at residue 0 is not added to the analysis. BuildResidueIndex must
    // have run before this, or water given only by a commodity line would still look like 0.
    if (!inForms(f) || r.FFResidue[static_cast<std::size_t>(f)] == 0.0f) continue;
    replace(f);
    t.PeIndirectWaterUsed = 1;
  }
  const int directAll = support.g_WaterFFDirectAll;
  if (inForms(directAll) && r.FFResidue[static_cast<std::size_t>(directAll)] != 0.0f) {
    replace(directAll);
    t.PeDirectWaterUsed = 1;
  }
  // Runs from tap up to bottled but leaves bottled itself out: tap 30 and bottled 33 cover 30, 31
  // and 32. It comes after the direct-all test, so a mark of 2 replaces the 1 set there.
  for (int f = support.g_WaterFFDirectTap; f <= support.g_WaterFFDirectBottled; ++f) {
    if (f == support.g_WaterFFDirectBottled || !inForms(f) || !(r.FFResidue[static_cast<std::size_t>(f)] > 0.0f))
      continue;
    replace(f);
    t.PeDirectWaterUsed = 2;
  }
  // Bottled water with a residue does not set found, so a file with no other water ends here.
  if (!found) {
    ui.msg("In order to use PRZM-EXAMS residue data for water, you must include water (other than bottled water) in "
           "the current Drev-VEZE dietary residue file. Individual water types can only be included in the dietary "
           "residue file by assigning it an arbitrary residue value. These residue values (other than those "
           "assigned to be bottled water) will be replaced by the appropriate PRZM-EXAMS residue amount. You cannot "
           "run this analysis until you have included (non-bottled) water in the dietary residue file or turned off "
           "the PRZM-EXAMS analysis feature.  Use the Drev-VEZE residue file editor to modify the dietary residue "
           "file ",
           "Warning!", plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  ui.msg("PRZM-EXAMS residue data will be used for all water other than bottled water (direct and/or indirect, if "
         "any) specifically itemized  in the current dietary residue file.",
         "Note:", plat::Buttons::OK, plat::Icon::Information);
  return true;
}

void BuildCumulativeRatios(DriverResidueTables& t, const CommodityTables& c, const WaterFormTables& w,
                           const SupportSettings& support, int nWaterYears) {
  ResidueLoad& r = t.file;
  const int P = t.DistributionPairs;
  const int nracff = std::min(highForm(support), static_cast<int>(r.FFResidue.size()) - 1);
  const int high = std::min(highCommodity(support), static_cast<int>(r.Residue.size()) - 1);
  for (int k = 1; k <= high; ++k) {
    // Commodities skipped here keep totals of 0 from the sizing step, so samples() is false for
    // their forms.
    if (!(r.Residue[static_cast<std::size_t>(k)] > 0.0f) || foodFormCount(c, k) <= 0) continue;
    const FormRange forms = formsOf(c, k, nracff);
    for (int f = forms.first; f < forms.end; ++f) {
      const auto ff = static_cast<std::size_t>(f);
      // Ratios 0.5, 0.3 and 0.2 give 0, 0.5, 0.8 and 1.0 in columns 0 to 3. The last column is the
      // total that samples() tests.
      for (int j = 1; j <= P; ++j) t.cumulativeRatio(f, j) = t.cumulativeRatio(f, j - 1) + r.FFRatios[ff][static_cast<std::size_t>(j)];
      if (nWaterYears != 0 && inTable(w.PeWaterForm, f) && w.PeWaterForm[ff] > 0 && r.FFResidue[ff] > 0.0f) {
        // Clearing the last column is enough to stop sampling; the earlier columns keep their
        // sums. Because of the else below, the placeholder residue is not multiplied in for such a
        // form.
        t.cumulativeRatio(f, P) = 0.0f;
      } else if (t.cumulativeRatio(f, P) == 0.0f) {
        // A multiplier of 0.001 and a residue of 5 become 0.005. The product is stored in place,
        // so a second call without a new BuildResidueIndex would apply the residue twice.
        t.FormMultiplier[ff] = t.FormMultiplier[ff] * r.FFResidue[ff];
      }
    }
  }
}

bool CheckSampledForms(const DriverResidueTables& t, const CommodityTables& c, const SupportSettings& support,
                       const RdlTables& rdl, const std::string& residueFile, plat::Ui& ui) {
  const ResidueLoad& r = t.file;
  const int P = t.DistributionPairs;
  const int nracff = std::min(highForm(support), static_cast<int>(r.FFResidue.size()) - 1);
  const int high = std::min(highCommodity(support), static_cast<int>(r.Residue.size()) - 1);
  // Returns false in every case, so that a caller can show the message and leave with one return
  // statement.
  const auto refuse = [&](int k, int f, const std::string& problem) {
    const auto kk = static_cast<std::size_t>(k), ff = static_cast<std::size_t>(f);
    const std::string code = kk < r.CodeTexts.size() ? r.CodeTexts[kk] : std::string();
    const int formCode = ff < c.FoodFormCode.size() ? c.FoodFormCode[ff] : 0;
    ui.msg("The residue file " + residueFile + " cannot be used: food form" + plat::strForm(formCode) +
               " of commodity " + code + " (food-form index" + plat::strForm(f) + ") " + problem +
               ". Can't continue with this residue file.",
           kResidueProblemTitle, plat::Buttons::OK, plat::Icon::Exclamation);
    return false;
  };
  // A pointer outside the list gives type 0, which the type test below refuses just like an
  // unsuitable row.
  const auto rowType = [&](int p) {
    return p >= 1 && p <= rdl.RdlHighIndex && static_cast<std::size_t>(p) < rdl.RdlTypes.size()
               ? rdl.RdlTypes[static_cast<std::size_t>(p)]
               : 0;
  };
  for (int k = 1; k <= high; ++k) {
    if (!(r.Residue[static_cast<std::size_t>(k)] > 0.0f) || foodFormCount(c, k) <= 0) continue;
    const FormRange forms = formsOf(c, k, nracff);
    for (int f = forms.first; f < forms.end; ++f) {
      const auto ff = static_cast<std::size_t>(f);
      // Forms with a point residue and water forms replaced by the PRZM-EXAMS series have a total
      // of 0, so their pointers are not examined.
      if (!t.samples(f)) continue;
      // A food form of residue 0 is drawn here, and would not be once the file is saved again.
      std::array<r10::PointerPair, r10::kMaxPointerPairs> given{};
      // Moves columns counted from 1 into an array counted from 0, and stops at the array's size
      // should the file have more columns.
      for (int j = 1; j <= P && j <= r10::kMaxPointerPairs; ++j)
        given[static_cast<std::size_t>(j - 1)] = {r.FFPointers[ff][static_cast<std::size_t>(j)],
                                                  r.FFRatios[ff][static_cast<std::size_t>(j)]};
      if (common::DrawsWithoutResidue(r.FFResidue[ff], given, P)) {
        const auto kk = static_cast<std::size_t>(k);
        ui.msg(common::ZeroResidueDrawRefusal(
                   residueFile,
                   common::FoodFormRecordText(k, kk < r.CodeTexts.size() ? r.CodeTexts[kk] : std::string(),
                                              ff < c.FoodFormCode.size() ? c.FoodFormCode[ff] : 0),
                   ff < r.FFLines.size() ? r.FFLines[ff] : 0, given, P),
               kResidueProblemTitle, plat::Buttons::OK, plat::Icon::Exclamation);
        return false;
      }
      for (int j = 1; j <= P; ++j) {
        const int p = r.FFPointers[ff][static_cast<std::size_t>(j)];
        const float ratio = r.FFRatios[ff][static_cast<std::size_t>(j)];
        const bool choosable = P == 1 || ratio > 0.0f;
        // With several columns, one of ratio 0 is passed over, so its pointer may hold any value.
        if (!choosable) continue;
        // Tested before the row type so that a missing pointer gets its own message; type 0 would
        // otherwise have it reported as an unsuitable distribution.
        if (p == 0) return refuse(k, f, "has a distribution ratio in column" + plat::strForm(j) +
                                            " without a distribution pointer");
        const int type = rowType(p);
        if (type != -1 && (type < 1 || type > 6))
          return refuse(k, f, "points to residue distribution" + plat::strForm(p) +
                                  ", which is not a distribution the run can sample (list rows of type -1 or 1 to 6)");
      }
      const float total = t.cumulativeRatio(f, P);
      // The total is held against a tolerance bound because a float sum of ratios may fall
      // slightly short of 1. Ratios of 0.5 and 0.3 total 0.8 and are refused. A single column is
      // not held to any sum.
      if (P > 1 && total < dietary::kRatioSumLower)
        return refuse(k, f, "has distribution ratios that add up to" + plat::strForm(total) + ", less than 1");
    }
  }
  return true;
}

void BuildWaterGroups(DriverResidueTables& t, const WaterFormTables& w, const SupportSettings& support,
                      int nWaterYears) {
  const ResidueLoad& r = t.file;
  const int nracff = std::min(highForm(support), static_cast<int>(r.FFResidue.size()) - 1);
  std::vector<int> qualifying;
  // The search starts at the direct-all index, so a water form placed below it in the tables joins
  // no group.
  for (int f = std::max(0, support.g_WaterFFDirectAll); f <= nracff; ++f) {
    const auto ff = static_cast<std::size_t>(f);
    if (!inTable(w.WaterForm, f) || w.WaterForm[ff] != 1) continue;
    // Only the first pointer decides; forms that differ in later columns still share a group.
    if (!(r.FFPointers[ff][1] > 0)) continue;
    if (nWaterYears != 0 && inTable(w.PeWaterForm, f) && w.PeWaterForm[ff] != 0) continue;
    qualifying.push_back(f);
  }
  t.WaterGroup.assign(r.FFResidue.size(), 0);
  t.WaterGroupCount = 0;
  // The support file's water forms give at most g_NFFWaterIndirect + 1 groups; the table
  // holds every qualifying form all the same, whatever the support file says.
  t.WaterGroupPointer.assign(std::max(sz(support.g_NFFWaterIndirect) + 2, qualifying.size() + 1), 0);
  // Leaves with every form in group 0, since a single form has no other to share its draw with.
  if (qualifying.size() <= 1) return;
  for (int f : qualifying) {
    // First pointers 7, 9 and 7 give groups 1, 2 and 1, and a group count of 2.
    const int p = r.FFPointers[static_cast<std::size_t>(f)][1];
    int g = 0;
    for (int h = 1; h <= t.WaterGroupCount; ++h)
      if (t.WaterGroupPointer[static_cast<std::size_t>(h)] == p) g = h;
    if (g == 0) {
      // Incremented before use, so numbering starts at 1 and 0 stays free to mean no group.
      g = ++t.WaterGroupCount;
      t.WaterGroupPointer[static_cast<std::size_t>(g)] = p;
    }
    t.WaterGroup[static_cast<std::size_t>(f)] = g;
  }
}

// ---------------------------------------------------------------- library sharing

int LibrarySharingCode(const std::array<std::string, 4>& names, const std::array<int, 4>& present) {
  std::vector<int> routes;
  // Routes count from 1; entry 0 of both arrays is not read.
  for (int r = 1; r <= 3; ++r)
    if (present[static_cast<std::size_t>(r)] != 0) routes.push_back(r);
  const auto same = [&](int a, int b) {
    return plat::equalsNoCase(names[static_cast<std::size_t>(a)], names[static_cast<std::size_t>(b)]);
  };
  // With two routes the code tells only whether they share, not which two they are: routes 1 and 3
  // with equal names give 1, just as 1 and 2 do.
  if (routes.size() == 2) return same(routes[0], routes[1]) ? 1 : 0;
  if (routes.size() != 3) return 0;
  // Two comparisons prove all three equal. This must come before the pair tests, or three equal
  // names would return 2. Names LIB, lib and other reach the next line and give 2.
  if (same(1, 2) && same(2, 3)) return 1;
  if (same(1, 2)) return 2;
  if (same(3, 1)) return 3;
  if (same(3, 2)) return 4;
  return 0;
}

}  // namespace tolv10
