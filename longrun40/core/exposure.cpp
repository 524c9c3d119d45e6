#include "longrun40/core/exposure.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "longrun40/core/support.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"

namespace longrun40 {

bool MeanConsumptionFile::open(const std::string& path, int surveyType) {
  columns_ = surveyType == 0 ? 33 : 24;
  codeWidth_ = surveyType == 0 ? 8 : 10;
  std::size_t len = 4 + codeWidth_ + 4 * static_cast<std::size_t>(columns_);
  buf_ = plat::RecordBuffer(len);
  return file_.open(path, len);
}

void MeanConsumptionFile::read(long n, MeanConsumptionRecord& rec) const {
  file_.read(n, buf_);  // past the end: all zeros, which is not a usable code
  rec.usable = NormaliseMeanCode(buf_.str(4, codeWidth_), rec.code);
  rec.foodFormCode = buf_.i16(2);
  rec.means.assign(columns_ + 1, 0.0f);
  for (int k = 1; k <= columns_; ++k) rec.means[k] = buf_.f32(4 + codeWidth_ + 4 * (k - 1));
}

int FirstDamagedMean(const MeanConsumptionRecord& rec, int columns) {
  const int n = std::min(columns, static_cast<int>(rec.means.size()) - 1);
  for (int k = 1; k <= n; ++k)
    if (!(std::isfinite(rec.means[k]) && rec.means[k] >= 0.0f)) return k;
  return 0;
}

bool NormaliseMeanCode(const std::string& field, std::string& code) {
  code.clear();
  if (!plat::isNumeric(field)) return false;
  code = plat::trim(field);
  if (code.size() == 9) code = "0" + code;
  return true;
}

namespace {

// term = mean x ppm x factor1 / 1000 in double, rounded once to single; x factor 2 (rounded
// again) when the second factor is used; then added to the total in single precision.
void addTerm(float& total, float mean, float ppm, float f1, float f2, bool useSecond) {
  float term = static_cast<float>(static_cast<double>(mean) * ppm * f1 / 1000.0);
  if (useSecond) term = static_cast<float>(static_cast<double>(term) * f2);
  total = static_cast<float>(static_cast<double>(term) + total);
}

void mismatch(plat::Ui& ui, const std::string& left, const std::string& right, int& ErrorFlag) {
  ui.msg("MEAN FILE ERROR: " + left + " <> " + right + ". Call Halvern Software.", "support file error",
         plat::Buttons::OK, plat::Icon::Critical);
  ErrorFlag = 1;
}

// The highest record the computation reads from the commodity mean file (commodity-level
// rows) and from the food-form mean file (food-form lines).
std::pair<long, long> recordsNeeded(const ResidueTables& t) {
  long commodity = 0, foodForm = 0;
  for (int i = 1; i <= t.ResidueCommodityCount; ++i) {
    if (t.ResidueCommodityIndex[i] == 0) continue;
    if (t.ResidueCommodityFFCount[i] == 0) {
      commodity = std::max<long>(commodity, t.ResidueCommodityIndex[i]);
      continue;
    }
    const int first = t.ResidueCommodityFFFirst[i];
    for (int f = first; f < first + t.ResidueCommodityFFCount[i]; ++f)
      foodForm = std::max<long>(foodForm, t.ResidueFoodFormRecord[f]);
  }
  return {commodity, foodForm};
}

// A mean file cut short or not a whole number of records is damaged: the records past its
// end would add nothing to the exposure, without a word.  False after the message.
bool wholeFile(const MeanConsumptionFile& file, const std::string& name, long needed, plat::Ui& ui) {
  std::string problem = file.lengthFault();
  if (problem.empty() && file.count() < needed)
    problem = "it holds " + std::to_string(file.count()) + " records, fewer than the " + std::to_string(needed) +
              " this residue file needs";
  if (problem.empty()) return true;
  ui.msg("The mean consumption file " + name + " is damaged: " + problem + ". Can't continue.",
         "support file error", plat::Buttons::OK, plat::Icon::Critical);
  return false;
}

// A record the computation uses must hold a consumption of 0 or more in every column it
// reads: a value that is not a number or infinite would carry into every subpopulation's
// exposure, a negative one would lower it, without a word.  False after the message.
bool soundMeans(const ChronicState& s, const MeanConsumptionRecord& rec, const std::string& name, long record,
                int columns, plat::Ui& ui) {
  const int k = FirstDamagedMean(rec, columns);
  if (k == 0) return true;
  const std::string disk = plat::filePart(ProgramFile(s, name));
  ui.msg("File " + disk + " holds " + plat::unsoundAmountText(rec.means[k]) + " at record" +
             plat::strForm(static_cast<long long>(record)) + ", column" + plat::strForm(k) +
             ", where only mean consumptions of 0 or more can stand. Restore the shipped mean consumption file. "
             "Can't continue.",
         "support file error", plat::Buttons::OK, plat::Icon::Critical);
  return false;
}

// --- Figures beyond the range of single precision ------------------------------------------
// A residue near the largest single times a consumption, or an exposure taken as a percent
// of a small endpoint, would carry "Inf" into the reports.  Tested once per row of the
// residue file and once per subpopulation, after the sums.

constexpr const char* kChronicTitle = "Chronic Analysis";

// The display position whose exposure is mean-file column k (0 when none is).
int positionOfColumn(const ChronicState& s, int k) {
  for (int q = 1; q < static_cast<int>(s.DisplayOrder.size()); ++q)
    if (s.DisplayOrder[q] == k) return q;
  return 0;
}

std::string labelOf(const ChronicState& s, int q) {
  return q > 0 && q < static_cast<int>(s.SubpopulationLabels.size()) ? s.SubpopulationLabels[q]
                                                                     : "column" + plat::strForm(q);
}

// The mean consumption files as the messages name them, as the disk spells them.
std::string meanFilesText(const ChronicState& s) {
  return "the mean consumption files " + plat::filePart(ProgramFile(s, s.CommodityMeanFileName)) + " and " +
         plat::filePart(ProgramFile(s, s.FoodFormMeanFileName));
}

// After the terms of residue-file row i (food-form line f, 0 for the commodity level; rec:
// its mean record, record number `record`): false after the message when a subpopulation's
// exposure is no longer a finite number.  The message names the row's residue and factors,
// the consumption it was taken with (file, record, column), and every input of the sum.
bool soundTotals(const ChronicState& s, int i, int f, const MeanConsumptionRecord& rec, long record, int columns,
                 plat::Ui& ui) {
  int k = 1;
  while (k <= columns && std::isfinite(s.SubpopulationExposure[k])) ++k;
  if (k > columns) return true;
  const ResidueTables& t = s.Residue;
  std::string row = "commodity " + t.ResidueCommodityCode[i] + " (" + t.ResidueCommodityName[i] + ")";
  float ppm = t.ResidueCommodityPpm[i], f1 = t.ResidueCommodityFactor1[i], f2 = t.ResidueCommodityFactor2[i];
  if (f != 0) {
    row += ", food form" + plat::strForm(t.ResidueFoodFormCode[f]);
    ppm = t.ResidueFoodFormPpm[f];
    f1 = t.ResidueFoodFormFactor1[f];
    f2 = t.ResidueFoodFormFactor2[f];
  }
  const std::string& meanFile = f == 0 ? s.CommodityMeanFileName : s.FoodFormMeanFileName;
  const float mean = k < static_cast<int>(rec.means.size()) ? rec.means[k] : 0.0f;
  ui.msg("The exposure of the subpopulation " + labelOf(s, positionOfColumn(s, k)) +
             " is " + plat::kBeyondComputationRange + " with the residue of " + row + ":" + plat::strForm(ppm) +
             " ppm, adjustment factors" + plat::strForm(f1) + " and" + plat::strForm(f2) + ", taken with the mean "
             "consumption of" + plat::strForm(mean) + " g/kg bw/day at record" +
             plat::strForm(static_cast<long long>(record)) + ", column" + plat::strForm(k) + " of " +
             plat::filePart(ProgramFile(s, meanFile)) + ". Check the residues and adjustment factors of the residue "
             "file " + plat::filePart(s.ResidueFileName) + " and " + meanFilesText(s) + ". Can't continue.",
         kChronicTitle, plat::Buttons::OK, plat::Icon::Critical);
  return false;
}

// The figures the reports give of each subpopulation's exposure: percents of its dose and
// of the NOEL, the cancer risk.  False after the message when one is not a finite number
// (an exposure beyond the range once divided by a small endpoint).
bool soundFigures(const ChronicState& s, plat::Ui& ui) {
  const std::string& code = s.EndpointCode;
  const bool pad = code == "P" || code == "NP";
  for (int q = 1; q <= s.SubpopulationCount && q < static_cast<int>(s.DisplayOrder.size()); ++q) {
    const float e = s.SubpopulationExposure[s.DisplayOrder[q]];
    const float padValue = q < static_cast<int>(s.PadValues.size()) ? s.PadValues[q] : 0.0f;
    const float dose = pad && padValue > 0 ? padValue : s.EndpointRfd;
    std::string what, of;
    if (code.find('R') != std::string::npos || pad) {
      if (!std::isfinite(static_cast<float>(static_cast<double>(e) * 100 / dose))) {
        what = pad && padValue > 0 ? "percent of the PAD" : "percent of the RfD";
        of = " of" + plat::strForm(dose);
      }
    } else if (code == "N") {
      if (!std::isfinite(static_cast<float>(static_cast<double>(e) * 100 / s.EndpointNoel))) {
        what = "percent of the NOEL";
        of = " of" + plat::strForm(s.EndpointNoel);
      }
    } else if (code == "Q") {
      if (!std::isfinite(static_cast<float>(static_cast<double>(s.EndpointQStar) * e))) {
        what = "cancer risk";
        of = ", Q* =" + plat::strForm(s.EndpointQStar);
      }
    }
    if (what.empty()) continue;
    ui.msg("The " + what + " of the subpopulation " + labelOf(s, q) +
               " is " + plat::kBeyondComputationRange + ": its exposure is" + plat::strForm(e) +
               " mg/kg bw/day" + of + ". Check the toxicology endpoints, the residue file " +
               plat::filePart(s.ResidueFileName) + " and " + meanFilesText(s) + ". Can't continue.",
           kChronicTitle, plat::Buttons::OK, plat::Icon::Critical);
    return false;
  }
  return true;
}

void listSkips(const ChronicState& s, plat::Ui& ui) {
  if (s.MeanSkips.empty()) return;
  constexpr std::size_t kShown = 20;
  std::string text =
      "No usable mean consumption record was found for the residues below. They add nothing to the exposure; the "
      "report lists them at its end.\r\n";
  for (std::size_t n = 0; n < s.MeanSkips.size() && n < kShown; ++n)
    text += "\r\n" + DescribeMeanSkip(s, s.MeanSkips[n]);
  if (s.MeanSkips.size() > kShown) text += "\r\n... and " + std::to_string(s.MeanSkips.size() - kShown) + " more.";
  ui.msg(text, "Mean consumption records", plat::Buttons::OK, plat::Icon::Exclamation);
}

}  // namespace

void ComputeChronicExposure(ChronicState& s, plat::Ui& ui, int& ErrorFlag) {
  const ResidueTables& t = s.Residue;
  const int columns = s.MeanColumnCount();
  s.SubpopulationExposure.assign(columns + 1, 0.0f);
  s.CommodityMeanUse.assign(t.ResidueCommodityCount + 1, MeanUse::NotReached);
  s.FoodFormMeanUse.assign(t.ResidueFoodFormLineCount + 1, MeanUse::NotReached);
  s.CommodityMeans.assign(t.ResidueCommodityCount + 1, {});
  s.FoodFormMeans.assign(t.ResidueFoodFormLineCount + 1, {});
  s.MeanSkips.clear();

  MeanConsumptionFile commodityMeans, foodFormMeans;
  const auto [commodityRecords, foodFormRecords] = recordsNeeded(t);
  for (auto [file, name, needed] : {std::tuple{&commodityMeans, &s.CommodityMeanFileName, commodityRecords},
                                    std::tuple{&foodFormMeans, &s.FoodFormMeanFileName, foodFormRecords}}) {
    if (!file->open(ProgramFile(s, *name), s.ConsumptionDatabase)) {
      ui.msg("Can't read the mean consumption file " + *name + ".", "support file error", plat::Buttons::OK,
             plat::Icon::Critical);
      ErrorFlag = 1;
      return;
    }
    if (!wholeFile(*file, *name, needed, ui)) {
      ErrorFlag = 1;
      return;
    }
  }

  const bool useSecond = s.UseSecondAdjustment != 0;
  MeanConsumptionRecord rec;
  for (int i = 1; i <= t.ResidueCommodityCount; ++i) {
    const int index = t.ResidueCommodityIndex[i];
    if (index == 0) continue;
    const std::string& code = t.ResidueCommodityCode[i];
    if (t.ResidueCommodityFFCount[i] == 0) {
      commodityMeans.read(index, rec);
      if (!rec.usable) {
        s.CommodityMeanUse[i] = MeanUse::Unreadable;
        s.MeanSkips.push_back({i, 0, MeanUse::Unreadable, index});
        continue;
      }
      if (rec.code != code) return mismatch(ui, rec.code, code, ErrorFlag);
      if (!soundMeans(s, rec, s.CommodityMeanFileName, index, columns, ui)) {
        ErrorFlag = 1;
        return;
      }
      for (int k = 1; k <= columns; ++k)
        addTerm(s.SubpopulationExposure[k], rec.means[k], t.ResidueCommodityPpm[i], t.ResidueCommodityFactor1[i],
                t.ResidueCommodityFactor2[i], useSecond);
      if (!soundTotals(s, i, 0, rec, index, columns, ui)) {
        ErrorFlag = 1;
        return;
      }
      s.CommodityMeanUse[i] = MeanUse::Used;
      s.CommodityMeans[i] = rec.means;
      continue;
    }
    const int first = t.ResidueCommodityFFFirst[i], last = first + t.ResidueCommodityFFCount[i] - 1;
    for (int f = first; f <= last; ++f) {
      const int record = t.ResidueFoodFormRecord[f];
      if (record == 0) {
        s.FoodFormMeanUse[f] = MeanUse::NoFoodFormRecord;
        s.MeanSkips.push_back({i, f, MeanUse::NoFoodFormRecord, 0});
        continue;
      }
      foodFormMeans.read(record, rec);
      if (!rec.usable) {
        s.FoodFormMeanUse[f] = MeanUse::Unreadable;
        s.MeanSkips.push_back({i, f, MeanUse::Unreadable, record});
        for (int g = f + 1; g <= last; ++g) {
          s.FoodFormMeanUse[g] = MeanUse::DroppedAfter;
          s.MeanSkips.push_back({i, g, MeanUse::DroppedAfter, t.ResidueFoodFormRecord[g]});
        }
        break;
      }
      if (rec.code != code) return mismatch(ui, rec.code, code, ErrorFlag);
      if (rec.foodFormCode != t.ResidueFoodFormCode[f])
        return mismatch(ui, plat::strForm(rec.foodFormCode), plat::strForm(t.ResidueFoodFormCode[f]), ErrorFlag);
      if (!soundMeans(s, rec, s.FoodFormMeanFileName, record, columns, ui)) {
        ErrorFlag = 1;
        return;
      }
      for (int k = 1; k <= columns; ++k)
        if (rec.means[k] != 0)
          addTerm(s.SubpopulationExposure[k], rec.means[k], t.ResidueFoodFormPpm[f], t.ResidueFoodFormFactor1[f],
                  t.ResidueFoodFormFactor2[f], useSecond);
      if (!soundTotals(s, i, f, rec, record, columns, ui)) {
        ErrorFlag = 1;
        return;
      }
      s.FoodFormMeanUse[f] = MeanUse::Used;
      s.FoodFormMeans[f] = rec.means;
    }
  }
  if (!soundFigures(s, ui)) {
    ErrorFlag = 1;
    return;
  }
  listSkips(s, ui);
}

std::string DescribeMeanSkip(const ChronicState& s, const MeanSkip& skip) {
  const ResidueTables& t = s.Residue;
  std::string row = t.ResidueCommodityCode[skip.position] + " " + t.ResidueCommodityName[skip.position];
  if (skip.foodFormLine == 0)
    return row + ": record " + std::to_string(skip.meanRecord) + " of " + s.CommodityMeanFileName +
           " is missing or unreadable";
  row += ", food form " + std::to_string(t.ResidueFoodFormCode[skip.foodFormLine]);
  switch (skip.use) {
    case MeanUse::Unreadable:
      return row + ": record " + std::to_string(skip.meanRecord) + " of " + s.FoodFormMeanFileName +
             " is missing or unreadable";
    case MeanUse::DroppedAfter:
      return row + ": left out with the unreadable record of an earlier food form";
    default:
      return row + ": not among the food forms of the commodity";
  }
}

float UsedConsumption(const ChronicState& s, int i, int f, int column) {
  const auto& means = f == 0 ? s.CommodityMeans : s.FoodFormMeans;
  const int n = f == 0 ? i : f;
  if (n < 0 || n >= static_cast<int>(means.size())) return 0;
  const auto& row = means[n];
  return column >= 1 && column < static_cast<int>(row.size()) ? row[column] : 0.0f;
}

}  // namespace longrun40
