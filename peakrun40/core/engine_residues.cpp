// Residue tables of a residue file: RDF values in memory, distribution means, commodity
// and food-form residues, factors and pointers, cumulative ratios, water groups and
// exposure factors.
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "common/core/dietary/format_tag.h"
#include "common/core/dietary/ratio_rule.h"
#include "common/core/r10.h"
#include "common/core/random_draws.h"
#include "common/core/residue_values.h"
#include "peakrun40/core/engine_steps.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

// Starts with the full stop that ends the message before it, so callers append it to text without
// closing punctuation.
constexpr const char* kNotify = ". Can't continue. Please notify Halvern Software.";
// Either index can lie above MaxCommodityIndex, so the code tests the range before it uses them as
// subscripts.
constexpr int kDirectWater = 532, kIndirectWater = 533;

// The range test comes first, so an index outside the tables gives false and never reaches
// CommodityFoodFormCount. Callers use it to guard firstCombination and endCombination for fixed
// commodity numbers that the loaded tables may lack.
bool hasCombinations(const SurveyLookupTables& t, int c) {
  return c >= 1 && c <= t.MaxCommodityIndex && t.CommodityFoodFormCount[c] > 0;
}

// A nonzero BatchCount takes the name from the settings; otherwise the fixed temporary name
// applies. LoadRdfValues resolves either one with the program folder.
std::string rdfValueFileName(const AcuteEngineRun& run) {
  return run.settings().BatchCount != 0 ? run.settings().RdfValueFile : std::string("rdfacute.tmp");
}

std::string commodityText(const AcuteEngineRun& run, int k) {
  const int c = run.Lookup.CombinationCommodity[k];
  std::string s = "commodity" + plat::strForm(c);
  // Index 0 or below has no code to look up and gives an empty one. Trailing blanks and NULs are
  // padding; once they are stripped, a blank code is left out instead of printing empty
  // parentheses.
  std::string code = c > 0 ? run.Lookup.CommodityCode[c] : std::string();
  while (!code.empty() && (code.back() == ' ' || code.back() == '\0')) code.pop_back();
  if (!code.empty()) s += " (" + code + ")";
  return s + ", food form" + plat::strForm(run.Lookup.FFCode[k]);
}

// Removes a commodity from the run after its values were read and perhaps spread. The adjustment
// factors go to 1, not 0, and the zero in ComNFF makes BuildExposureFactors pass the commodity
// over. Pointers and ratios are reset only in Monte Carlo runs.
void clearWaterCommodity(AcuteEngineRun& run, int c) {
  EngineResidueTables& r = run.Res;
  const bool mc = run.settings().MonteCarlo != 0;
  r.ComResidue[c] = 0;
  if (hasCombinations(run.Lookup, c)) {
    for (int k = run.Lookup.firstCombination(c); k < run.Lookup.endCombination(c); ++k) {
      r.FFResidue[k] = 0;
      r.FFAdjFactor1[k] = 1;
      r.FFAdjFactor2[k] = 1;
      if (mc)
        for (int j = 1; j <= r.PointerColumns; ++j) {
          r.ffPointer(k, j) = 0;
          r.ffRatio(k, j) = 0;
        }
    }
  }
  r.ComNFF[c] = 0;
}

}  // namespace

// Reads the values, checks them one by one, then checks the type-6 entries against them.
// ComputeRdlMeans sums the same record ranges without bounds checks of its own, so it must run
// after this. The code after a failed check relies on FailRun not returning.
void LoadRdfValues(AcuteEngineRun& run) {
  const AcuteRunSettings& s = run.settings();
  const ResidueDistributionList& rdl = s.Rdl;
  EngineResidueTables& r = run.Res;
  const std::string name = rdfValueFileName(run);
  std::string bytes;
  auto path = plat::resolveExisting(name, run.state.ProgramFolder);
  if (!path || !plat::readWholeFile(*path, bytes)) FailRun(run, "Can't find file " + name + kNotify);
  // Not a whole number of values: every value after a stray byte would be read shifted.
  if (const std::string fault = plat::RecordLengthFault(bytes.size(), 4); !fault.empty())
    FailRun(run, "File " + name + " is damaged: " + fault + kNotify);
  const long long records = static_cast<long long>(bytes.size() / 4);
  // Only a shortage is refused. In a longer file the values after RdfValueCount are left unread.
  if (records < s.RdfValueCount) {
    FailRun(run, "File " + name + " holds" + plat::strForm(records) + " residue values where" +
                     plat::strForm(static_cast<long long>(s.RdfValueCount)) + " are expected" + kNotify);
  }
  // Slot 0 stays unused, so the 1-based record numbers of the list index the table directly. A
  // negative count is taken as 0 and leaves just that slot.
  r.RdfValues.assign(static_cast<size_t>(s.RdfValueCount < 0 ? 0 : s.RdfValueCount) + 1, 0.0f);
  for (long long i = 1; i <= s.RdfValueCount; ++i) {
    uint32_t bits = 0;
    // Builds the number from its highest byte down, so the file is read as little-endian whatever
    // the host order: bytes 00 00 80 3F give 0x3F800000, which is 1.0. The memcpy then moves the
    // bits over without a numeric conversion.
    for (int b = 3; b >= 0; --b) bits = (bits << 8) | static_cast<uint8_t>(bytes[(i - 1) * 4 + b]);
    std::memcpy(&r.RdfValues[i], &bits, 4);
  }
  // The values come from checked RDF files: one that is not a residue of 0 or more (not a
  // number, infinite, negative) means the file was damaged since.
  for (long long i = 1; i <= s.RdfValueCount; ++i) {
    const float v = r.RdfValues[static_cast<size_t>(i)];
    if (std::isfinite(v) && v >= 0.0f) continue;
    std::string entry;
    // Looks for the first type-6 entry whose stored range holds record i: first record 101 with 50
    // stored values covers 101 to 150. The ranges are not yet checked here, so there may be no
    // match, and the message then names the record alone.
    for (int e = 1; e <= rdl.HighestRdlIndex && entry.empty(); ++e)
      if (rdl.RdlType[e] == common::kRdlRdfValues && i >= rdl.RdfFirstRecord[e] &&
          i < static_cast<long long>(rdl.RdfFirstRecord[e]) + rdl.RdfStoredCount[e])
        entry = " (RDL entry" + plat::strForm(static_cast<long long>(e)) + ")";
    // Not-a-number and infinite are tested first, which leaves a negative value as the only
    // remaining case.
    const std::string what = std::isnan(v) ? " a value that is not a number"
                             : std::isinf(v) ? " an infinite value"
                                             : " the negative value " + plat::bareForm(v);
    FailRun(run, "File " + name + " holds" + what + " at record" + plat::strForm(i) + entry +
                     ", where only residues of 0 or more can stand. Check the RDF file of that entry and run the "
                     "analysis again. Can't continue.");
  }
  r.RdfValuesInMemory = 1;
  // Every type-6 entry must lie inside the file, and its first value must be where the
  // statistics say.
  for (int i = 1; i <= rdl.HighestRdlIndex; ++i) {
    if (rdl.RdlType[i] != common::kRdlRdfValues) continue;
    // Widened to 64 bits so that first + stored - 1 below cannot overflow.
    const long long first = rdl.RdfFirstRecord[i], stored = rdl.RdfStoredCount[i];
    const long long rec = rdl.RdfFirstValueRecord[i];
    // With 150 values in the file, first 101 and stored 50 end at record 150 and pass, while first
    // 102 would end at 151 and fail. An entry with no stored values may have any first record. The
    // counts must nest: stored within nonzero, nonzero within total.
    const bool inside = stored >= 0 && (stored == 0 || (first >= 1 && first + stored - 1 <= s.RdfValueCount)) &&
                        rdl.RdfNonZeroCount[i] >= stored && rdl.RdfTotalCount[i] >= rdl.RdfNonZeroCount[i] &&
                        rec >= 0 && rec <= s.RdfValueCount;
    if (!inside) FailRun(run, "Error in temp rdf file" + std::string(kNotify));
    // Record 0 means the entry has no first value to compare.
    if (rec == 0) continue;
    const float v = r.RdfValues[rec];
    const float f = rdl.RdfFirstValue[i];
    double lo, mid, hi;
    // Compares with a tolerance of one step on a scale chosen by the size of the file's value:
    // tenths above 1, thousandths from there down to 0.001. For v = 2.34, mid is 23; a listed 2.45
    // allows 23 to 25 and passes, while 2.55 allows 24 to 26 and fails.
    if (v > 0.001f) {
      const float scale = v > 1 ? 10.0f : 1000.0f;
      mid = std::floor(scale * v);
      lo = std::floor(scale * f) - 1;
      hi = std::floor(scale * f) + 1;
    } else {
      // Small values are compared in millionths, since in thousandths they would nearly all fall
      // to 0 and any two would agree.
      mid = std::floor(1000000.0 * v);
      lo = std::floor(1000000.0 * f) - 1;
      hi = std::floor(1000000.0 * f) + 1;
    }
    if (mid < lo || mid > hi) FailRun(run, "Error in temp rdf file" + std::string(kNotify));
  }
}

// Gives BuildResidueTables one mean per list entry, by pointer number. Slot 0 stays 0, so a column
// without a pointer adds nothing to a combination's mean.
void ComputeRdlMeans(AcuteEngineRun& run) {
  const ResidueDistributionList& rdl = run.settings().Rdl;
  EngineResidueTables& r = run.Res;
  r.RdlMean.assign(static_cast<size_t>(rdl.HighestRdlIndex) + 1, 0.0f);
  for (int i = 1; i <= rdl.HighestRdlIndex; ++i) {
    const int16_t type = rdl.RdlType[i];
    float mean = 0;
    const auto& p = rdl.RdlParam[i];
    switch (type) {
      // The continue goes to the next entry of the outer loop and leaves the mean at the 0 set by
      // assign.
      case common::kRdlUnused: continue;
      case common::kRdlRdfValues: {
        float sum = 0;
        const int32_t first = rdl.RdfFirstRecord[i];
        for (int32_t q = 0; q < rdl.RdfStoredCount[i]; ++q) sum += r.RdfValues[first + q];
        // Values below the detection limit are not stored one by one but come in as count times
        // residue. With 4 at 0.5 and a stored sum of 3, the total is 5; over 10 nonzero values the
        // mean is 0.5. Dividing by the nonzero count keeps zeros from lowering the mean.
        sum = static_cast<float>(static_cast<double>(rdl.RdfLodResidue[i]) * rdl.RdfLodCount[i] + sum);
        mean = rdl.RdfNonZeroCount[i] != 0 ? static_cast<float>(static_cast<double>(sum) / rdl.RdfNonZeroCount[i]) : 0.0f;
        break;
      }
      case common::kRdlConstant: mean = p[0]; break;
      // A uniform distribution is symmetric, so its median is its mean and one call is enough.
      case common::kRdlUniform: mean = common::ParametricQuantile(common::kRdlUniform, 0.5f, p[0], p[1], p[2]); break;
      case common::kRdlPareto:
      case common::kRdlTriangular:
      case common::kRdlNormal:
      case common::kRdlLognormal: {
        float sum = 0;
        // Approximates the mean by averaging the quantile at the midpoints of ten equal
        // probability bands: 0.05, 0.15 and so on up to 0.95. The ends 0 and 1 are never asked
        // for, where a normal quantile is unbounded.
        for (int k = 0; k <= 9; ++k) {
          const float prob = static_cast<float>(k / 10.0 + 0.05);
          sum += common::ParametricQuantile(type, prob, p[0], p[1], p[2]);
        }
        mean = sum / 10.0f;
        break;
      }
      default:
        FailRun(run,
                "Illegal residue distribution type encountered in residue file. Can't continue with this "
                "residue file.",
                "", plat::Icon::None);
    }
    // A negative mean, as a normal entry can give, becomes 0. BuildResidueTables then treats that
    // entry like one without a mean.
    r.RdlMean[i] = mean < 0 ? 0.0f : mean;
  }
}

// Walks the file strictly in order, so sections and lines the run does not need are still read to
// reach the next one. Commodity values go to the Com arrays and food-form values to the matching
// combinations. Commodities without food forms of their own are left for SpreadCommodityResidues.
void ReadAcuteResidueFoods(AcuteEngineRun& run) {
  AcuteRunSettings& s = run.settings();
  EngineResidueTables& r = run.Res;
  const SurveyLookupTables& t = run.Lookup;
  const int maxc = t.MaxCommodityIndex, nff = t.FoodFormCount;
  const bool mc = s.MonteCarlo != 0;
  const std::string& name = s.ResidueFileName;
  r10::Walk walk;
  walk.setRunRules(true);
  auto path = plat::resolveExisting(name, run.state.ProgramFolder);
  if (!path || !walk.open(*path))
    FailRun(run, "Can't find residue file " + name + ". Can't continue with this residue file.", "Residue file problem");
  auto refuse = [&](const std::string& what) {
    FailRun(run, "Residue file " + name + ": " + what + " Can't continue with this residue file.", "Residue file problem");
  };
  // Handles failures to read the file's form, with the walk's own fault in the message; sound,
  // below, handles values that were read but are not acceptable.
  auto check = [&](bool ok) {
    if (!ok) refuse("it cannot be read (" + walk.fault().describe() + ")." + walk.fault().decimalCommaNote());
  };
  // The values of each record as they stand in the file now, each commodity and food form
  // given once and no food form with a residue under a commodity of residue 0 (the rows its
  // records draw from are checked with the cumulative ratios, BuildResidueTables).
  common::ResidueValueCheck values(*path);
  auto sound = [&](bool ok) {
    if (!ok) FailRun(run, values.refusal(), kAcuteRunTitle);
  };

  // Header.
  r10::Header h;
  check(walk.readOpening(h) && walk.readEndpoints(h));
  r.ChemicalName = h.chemicalName;
  r.ChronicRfD = h.rfdChronic;
  r.FormatTag = h.tag;
  r.AcuteRfD = h.rfdAcute;
  r.ChronicNoel = h.noelChronic;
  r.AcuteNoel = h.noelAcute;
  r.QStar = h.qStar;
  r.SaveStamp = h.saveStamp;
  // In a batch run the endpoints of the file replace those in the settings. EndpointCode is
  // derived after both are assigned because it depends on them.
  if (s.BatchCount != 0) {
    s.ARfD = r.AcuteRfD;
    s.NOEL = r.AcuteNoel;
    s.EndpointCode = DeriveEndpointCode(s.DivideByBodyWeight, run.state.DwlocMode, s.NOEL, s.ARfD, s.PadOn);
  }
  // A file of other reference tables (an accepted earlier version) may give a commodity
  // another number of food forms; its food forms are matched by code.
  const bool tablesOfFile = dietary::TagOfProgramTables(run.state.ConsumptionDatabase, run.state.RacFFVersion, h.tag);
  // The list rows are read past: the engine takes the list from the pass file.
  const bool mcFile = r10::tagHasList(h.tag);
  // Stays 0 unless the run is Monte Carlo and the file has a list.
  s.Rdl.RdlCount = 0;
  if (mcFile) {
    int rows = 0;
    check(walk.readListCount(rows));
    if (mc) s.Rdl.RdlCount = static_cast<int16_t>(rows);
    r10::ListRow row;
    for (int i = 0; i < rows; ++i) check(walk.readListRow(row));
  }
  r10::Trailer trailer;
  check(walk.readTrailer(trailer));
  r.FileComment = trailer.hasFileComment ? trailer.fileComment : std::string();
  const int cols = trailer.pointerColumns;
  // Must come before the tables are sized: cols multiplies their lengths and bounds the loops over
  // the pairs of a record, which have room for kMaxPointerPairs.
  if (cols < 0 || cols > r10::kMaxPointerPairs)
    refuse("the number of distribution pointers per record is" + plat::strForm(cols) + ".");
  r.PointerColumns = static_cast<int16_t>(cols);
  // A file without a list has no pairs in its records, so none are read, while the tables keep
  // their cols columns of zeros.
  const int pairs = mcFile ? cols : 0;

  // Tables run from index 1, hence the extra element. The assign calls also wipe whatever an
  // earlier file left.
  r.ComResidue.assign(maxc + 1, 0);
  r.ComAdjFactor1.assign(maxc + 1, 0);
  r.ComAdjFactor2.assign(maxc + 1, 0);
  r.ComNFF.assign(maxc + 1, 0);
  r.ComLabel.assign(maxc + 1, "");
  // One row of cols values per commodity, with columns counted from 0: with cols 3, commodity 2
  // and j 1 use element 7. The ffPointer and ffRatio accessors count columns from 1 instead.
  r.ComRdlPointer.assign(static_cast<size_t>(maxc + 1) * cols, 0);
  r.ComRdlRatio.assign(static_cast<size_t>(maxc + 1) * cols, 0);
  r.FFResidue.assign(nff + 1, 0);
  r.FFAdjFactor1.assign(nff + 1, 0);
  r.FFAdjFactor2.assign(nff + 1, 0);
  r.FFRdlPointer.assign(static_cast<size_t>(nff + 1) * cols, 0);
  r.FFRdlRatio.assign(static_cast<size_t>(nff + 1) * cols, 0);
  r.FFLine.assign(nff + 1, 0);

  r10::CommodityLine com;
  r10::FoodFormLine ff;
  while (!walk.atEnd()) {
    int c = 0;
    check(walk.readCommodityIndex(c));
    // Index 0 has no record behind it, so reading goes on with the next index.
    if (c == 0) continue;
    if (c < 0 || c > maxc)
      refuse("commodity index" + plat::strForm(c) + " lies outside 1 to" + plat::strForm(maxc) + ".");
    // The table's food-form count is passed only when the file belongs to the same reference
    // tables; otherwise -1 takes its place.
    check(walk.readCommodityRest(com, pairs, tablesOfFile ? t.CommodityFoodFormCount[c] : -1));
    sound(values.commodity(c, com.code, com.line, com.residue));
    sound(values.record(common::CommodityRecordText(c, com.code), com.residue, com.adjFactor1, com.adjFactor2,
                         com.pairs, pairs));
    r.ComLabel[c] = com.code;
    r.ComResidue[c] = com.residue;
    // When either condition fails, pointers and ratios stay 0, and BuildExposureFactors uses the
    // fixed residue.
    if (mc && mcFile)
      for (int j = 0; j < cols; ++j) {
        r.ComRdlPointer[static_cast<size_t>(c) * cols + j] = static_cast<int16_t>(com.pairs[j].pointer);
        r.ComRdlRatio[static_cast<size_t>(c) * cols + j] = com.pairs[j].ratio;
      }
    r.ComAdjFactor1[c] = com.adjFactor1;
    r.ComAdjFactor2[c] = com.adjFactor2;
    // Zero means the file gives one residue for the whole commodity, which is what
    // SpreadCommodityResidues looks for.
    r.ComNFF[c] = static_cast<float>(com.foodFormLines);
    for (int e = 0; e < com.foodFormLines; ++e) {
      check(walk.readFoodForm(ff, pairs));
      sound(values.foodForm(ff.code, ff.line, ff.residue));
      sound(values.record(common::FoodFormRecordText(c, com.code, ff.code), ff.residue, ff.adjFactor1,
                           ff.adjFactor2, ff.pairs, pairs));
      // Skipped only after the line has been read and checked, so the walk stays in step with the
      // file.
      if (!hasCombinations(t, c)) continue;
      for (int k = t.firstCombination(c); k < t.endCombination(c); ++k) {
        // Matched by code, not by position. A code the tables do not hold for this commodity finds
        // no match, and its values are not stored.
        if (t.FFCode[k] != ff.code) continue;
        r.FFResidue[k] = ff.residue;
        r.FFLine[k] = ff.line;
        if (mc && mcFile)
          for (int j = 1; j <= cols; ++j) {
            r.ffPointer(k, j) = static_cast<int16_t>(ff.pairs[j - 1].pointer);
            r.ffRatio(k, j) = ff.pairs[j - 1].ratio;
          }
        r.FFAdjFactor1[k] = ff.adjFactor1;
        r.FFAdjFactor2[k] = ff.adjFactor2;
        break;
      }
    }
  }
}

// Copies a commodity's residue, factors and distribution columns to its combinations when the file
// gave no food forms for it. Needs the tables ReadAcuteResidueFoods filled, and must run before
// the cumulative ratios are built from them.
void SpreadCommodityResidues(AcuteEngineRun& run) {
  EngineResidueTables& r = run.Res;
  const SurveyLookupTables& t = run.Lookup;
  const bool mc = run.settings().MonteCarlo != 0;
  const bool dwloc = run.settings().RunKind == 1;
  const int maxc = t.MaxCommodityIndex;
  const int cols = r.PointerColumns;
  // Zeroed before the loop, so the loop skips this commodity and does not spread its residue.
  if (dwloc && kDirectWater <= maxc) r.ComResidue[kDirectWater] = 0;
  for (int c = 1; c <= maxc; ++c) {
    if (r.ComResidue[c] <= 0) continue;
    if (t.CommodityFoodFormCount[c] == 0) {
      // With no combination to carry it, the residue is dropped, and later steps that test
      // ComResidue skip the commodity.
      r.ComResidue[c] = 0;
    } else if (r.ComNFF[c] == 0) {
      for (int k = t.firstCombination(c); k < t.endCombination(c); ++k) {
        r.FFResidue[k] = r.ComResidue[c];
        r.FFAdjFactor1[k] = r.ComAdjFactor1[c];
        r.FFAdjFactor2[k] = r.ComAdjFactor2[c];
        if (mc)
          for (int j = 1; j <= cols; ++j) {
            r.ffPointer(k, j) = r.ComRdlPointer[static_cast<size_t>(c) * cols + j - 1];
            r.ffRatio(k, j) = r.ComRdlRatio[static_cast<size_t>(c) * cols + j - 1];
          }
      }
      // Marks the commodity as filled: one with three combinations goes from 0 to 3. Left at 0,
      // BuildExposureFactors would skip it and its factors would stay 0.
      r.ComNFF[c] = t.CommodityFoodFormCount[c];
    }
  }
  // Done after the loop because the loop may have just spread these residues; clearing resets the
  // combinations as well.
  if (dwloc) {
    if (kIndirectWater <= maxc && r.ComResidue[kIndirectWater] != 0) clearWaterCommodity(run, kIndirectWater);
    for (int c = 553; c <= 556 && c <= maxc; ++c)
      if (r.ComResidue[c] != 0) clearWaterCommodity(run, c);
  }
}

// Reads the file, spreads commodity residues, then accumulates ratios, averages the means and
// groups the water combinations. RdlMean has to be filled beforehand for FFMeanResidue to be more
// than 0. A run without Monte Carlo stops after the tables are zeroed.
void BuildResidueTables(AcuteEngineRun& run) {
  EngineResidueTables& r = run.Res;
  const SurveyLookupTables& t = run.Lookup;
  const AcuteRunSettings& s = run.settings();
  ReadAcuteResidueFoods(run);
  SpreadCommodityResidues(run);
  const int nff = t.FoodFormCount, cols = r.PointerColumns;
  // One column more than there are ratios: column 0 holds 0, so the running sum needs no special
  // first step. Ratios 0.2, 0.3 and 0.5 give 0, 0.2, 0.5 and 1.
  r.FFCumulativeRatio.assign(static_cast<size_t>(nff + 1) * (cols + 1), 0.0f);
  r.FFMeanResidue.assign(nff + 1, 0.0f);
  r.WaterCombination.assign(nff + 1, 0);
  r.WaterGroup.assign(nff + 1, 0);
  r.WaterGroupPointer.fill(0);
  r.WaterGroupCount = 0;
  r.WaterGroupsBuilt = false;
  if (s.MonteCarlo == 0) return;

  const int highest = s.Rdl.HighestRdlIndex;
  // The rows the combinations draw from, as the list check takes them.
  common::ResidueValueCheck rows(plat::resolveExisting(s.ResidueFileName, run.state.ProgramFolder)
                                     .value_or(s.ResidueFileName),
                                 [&s](int p) {
                                   common::ListRowValues v;
                                   // An entry above the list's end returns default row values
                                   // instead of reading past the arrays. Negative pointers are
                                   // refused before this is called.
                                   if (p <= s.Rdl.HighestRdlIndex) {
                                     v.type = s.Rdl.RdlType[p];
                                     const auto& q = s.Rdl.RdlParam[p];
                                     v.p1 = q[0], v.p2 = q[1], v.p3 = q[2];
                                   }
                                   return v;
                                 });
  for (int c = 1; c <= t.MaxCommodityIndex; ++c) {
    if (r.ComResidue[c] <= 0 || t.CommodityFoodFormCount[c] <= 0) continue;
    for (int k = t.firstCombination(c); k < t.endCombination(c); ++k) {
      for (int j = 1; j <= cols; ++j) r.cumRatio(k, j) = r.cumRatio(k, j - 1) + r.ffRatio(k, j);
      const float total = r.cumRatio(k, cols);
      // No ratios at all means the combination uses its fixed residue, so the distribution checks
      // do not apply.
      if (total == 0) continue;
      // Refuse what would stop a pass half-way: a pointer outside the list, a ratio
      // without a pointer, ratios that leave part of the draws without a column.
      for (int j = 1; j <= cols; ++j) {
        const int p = r.ffPointer(k, j);
        // Also protects the RdlMean lookup below, which uses the pointer as a subscript. Pointer 0
        // passes here, as it marks an empty column.
        if (p < 0 || p > highest) {
          FailRun(run, "Error selecting ii: " + commodityText(run, k) + " of residue file " + s.ResidueFileName +
                           " points to residue distribution" + plat::strForm(p) + ", above the highest index" +
                           plat::strForm(highest) + " of the list. Can't continue with this residue file.",
                  "Residue file problem");
        }
        if (r.ffRatio(k, j) > 0 && p == 0) {
          FailRun(run, "Error selecting ii: " + commodityText(run, k) + " of residue file " + s.ResidueFileName +
                           " has a distribution ratio without a distribution pointer. Can't continue with this "
                           "residue file.",
                  "Residue file problem");
        }
        if (p != 0 && !rows.row(p, common::FoodFormRecordText(c, r.ComLabel[c], t.FFCode[k]), j))
          FailRun(run, rows.refusal(), kAcuteRunTitle);
      }
      // A food form of residue 0 is drawn here, and would not be once the file is saved again.
      std::array<r10::PointerPair, r10::kMaxPointerPairs> given{};
      for (int j = 1; j <= cols && j <= r10::kMaxPointerPairs; ++j) given[j - 1] = {r.ffPointer(k, j), r.ffRatio(k, j)};
      if (!rows.drawn(common::FoodFormRecordText(c, r.ComLabel[c], t.FFCode[k]), r.FFLine[k], r.FFResidue[k], given,
                      cols))
        FailRun(run, rows.refusal(), kAcuteRunTitle);
      // Applies only with two or more columns; with a single column a lower total is accepted.
      if (cols > 1 && total > 0 && total < dietary::kRatioSumLower) {
        FailRun(run, "Error selecting ii: the distribution ratios of " + commodityText(run, k) +
                         " of residue file " + s.ResidueFileName + " add up to" + plat::strForm(total) +
                         ", less than 1. Can't continue with this residue file.",
                "Residue file problem");
      }
      // Weights the means by their ratios and leaves out columns whose mean is 0. Means 2, 0 and 4
      // with ratios 0.25, 0.5 and 0.25 sum to 1.5 with ratioSum 0.5, and the division below gives
      // 3.
      float ratioSum = 0;
      for (int j = 1; j <= cols; ++j) {
        const float m = r.RdlMean.empty() ? 0.0f : r.RdlMean[r.ffPointer(k, j)];
        if (m != 0) {
          r.FFMeanResidue[k] += m * r.ffRatio(k, j);
          ratioSum += r.ffRatio(k, j);
        }
      }
      if (ratioSum > 0 && ratioSum < 1) r.FFMeanResidue[k] /= ratioSum;
    }
  }

  // The water set and, in acute runs, the groups of water combinations that share a draw.
  auto markFirst = [&](int c) {
    if (hasCombinations(t, c)) r.WaterCombination[t.firstCombination(c)] = 1;
  };
  markFirst(kDirectWater);
  if (hasCombinations(t, kIndirectWater))
    for (int k = t.firstCombination(kIndirectWater); k < t.endCombination(kIndirectWater); ++k)
      r.WaterCombination[k] = 1;
  for (int c = 549; c <= 556; ++c) markFirst(c);
  bool anyPointer = false;
  if (cols >= 1)
    for (int k = 1; k <= nff; ++k)
      if (r.WaterCombination[k] && r.ffPointer(k, 1) != 0) anyPointer = true;
  // Leaves the group numbers at 0 and WaterGroupsBuilt false when there is nothing to group or the
  // run is of another kind.
  if (!anyPointer || s.RunKind != 0) return;
  // Starts at the first direct-water combination, or at 1 when there is none; water combinations
  // before the start get no group.
  const int start = kDirectWater <= t.MaxCommodityIndex ? t.CommodityFirstFoodForm[kDirectWater] : 0;
  for (int k = start < 1 ? 1 : start; k <= nff; ++k) {
    if (!r.WaterCombination[k]) continue;
    const int16_t p = r.ffPointer(k, 1);
    if (p == 0) continue;
    // Groups count from 1, as 0 means none, and go by the first pointer alone. First pointers 5, 7
    // and 5 give groups 1, 2 and 1.
    int g = 1;
    while (g <= r.WaterGroupCount && r.WaterGroupPointer[g] != p) ++g;
    if (g > r.WaterGroupCount) {
      // Tested before the increment, so the count never passes 28.
      if (r.WaterGroupCount == 28) {
        FailRun(run, "Residue file " + s.ResidueFileName +
                         ": the drinking-water commodities use more than 28 different first distributions. "
                         "Can't continue with this residue file.",
                "Residue file problem");
      }
      g = ++r.WaterGroupCount;
      r.WaterGroupPointer[g] = p;
    }
    r.WaterGroup[k] = static_cast<int16_t>(g);
  }
  r.WaterGroupsBuilt = true;
}

// Computes a multiplier per combination from the tables that BuildResidueTables leaves, so it must
// run after it. Combinations it skips keep a factor of 0.
void BuildExposureFactors(AcuteEngineRun& run) {
  EngineResidueTables& r = run.Res;
  const SurveyLookupTables& t = run.Lookup;
  const bool factor2 = run.settings().UseAdjustmentFactor2 != 0;
  r.FFExposureFactor.assign(t.FoodFormCount + 1, 0.0f);
  r.WaterInFile = 0;
  for (int c = 1; c <= t.MaxCommodityIndex; ++c) {
    if (r.ComNFF[c] == 0) continue;
    // Set before the test for combinations, so a water commodity in the file counts even when the
    // tables hold no food form for it.
    if (c == kDirectWater || (c >= 549 && c <= 552)) r.WaterInFile = 1;
    if (t.CommodityFoodFormCount[c] <= 0) continue;
    for (int k = t.firstCombination(c); k < t.endCombination(c); ++k) {
      const float total = r.ratioTotal(k);
      if (r.FFResidue[k] <= 0 && total <= 0) continue;
      float f = r.FFAdjFactor1[k] / 1000.0f;
      if (factor2) f *= r.FFAdjFactor2[k];
      // A fixed residue is folded into the factor; a combination with ratios leaves it out, since
      // its residue comes from the draw. With factors 1 and 0.5 and residue 0.5, the result is
      // 0.001 x 0.5 x 0.5 = 0.00025.
      if (total == 0) f *= r.FFResidue[k];
      r.FFExposureFactor[k] = f;
    }
  }
  auto first = [&](int c) -> int16_t { return hasCombinations(t, c) ? t.CommodityFirstFoodForm[c] : 0; };
  r.IndirectWaterFirst = first(kIndirectWater);
  // The end is one past the last, so a range ending at 43 gives 42. Without combinations, first is
  // 0 and last is -1, which makes a loop from first to last empty.
  r.IndirectWaterLast = hasCombinations(t, kIndirectWater) ? static_cast<int16_t>(t.endCombination(kIndirectWater) - 1) : -1;
  r.DirectWaterCombination = first(kDirectWater);
  r.WaterCombination549 = first(549);
  r.WaterCombination550 = first(550);
}

}  // namespace peakrun40
