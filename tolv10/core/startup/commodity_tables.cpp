#include "tolv10/core/startup/commodity_tables.h"

#include <algorithm>

#include "common/core/dietary/commodity_master.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"

namespace tolv10 {

namespace {

constexpr std::size_t kCommodityRecordLength = 62;
constexpr std::size_t kFoodFormRecordLength = 6;
// The code that the last food-form table entry always holds.
constexpr int kLastFoodFormCode = 11;

bool refuse(plat::Ui& ui, const std::string& text) {
  ui.msg(text + " Can't continue.", "Tolvane support file error", plat::Buttons::OK, plat::Icon::Information);
  return false;
}

// Opens a record file holding at least `needed` records; false after the message.
bool openRecords(plat::RecordFile& file, const std::string& name, const std::string& programFolder,
                 std::size_t length, long needed, const char* countKey, plat::Ui& ui) {
  const auto path = plat::resolveExisting(name, programFolder);
  if (!path || !file.open(*path, length)) return refuse(ui, "Can't read the support data file " + name + ".");
  // Not a whole number of records: every record after a stray byte would be read shifted.
  if (!file.whole())
    return refuse(ui, plat::RecordLengthFaultText(plat::filePart(*path), file.length(), length) +
                          " Restore the shipped support data file.");
  if (file.count() < needed)
    return refuse(ui, "The support data file " + name + " holds " + std::to_string(file.count()) +
                          " records, fewer than the " + std::to_string(needed) + " of " + countKey +
                          " in TolvSupport.txt.");
  return true;
}

// A support data file as the disk spells it (name as given when it cannot be found).
std::string shownName(const std::string& name, const std::string& programFolder) {
  return plat::filePart(plat::resolveExisting(name, programFolder).value_or(name));
}

}  // namespace

bool LoadCommodityTables(const SupportSettings& support, const std::string& programFolder, CommodityTables& tables,
                         plat::Ui& ui) {
  CommodityTables t;
  const std::size_t commodities = static_cast<std::size_t>(support.g_HighRACIndex) + 1;
  t.CommodityFoodFormCount.assign(commodities, 0);
  t.CommodityFirstFoodForm.assign(commodities, 0);
  t.FoodFormCode.assign(static_cast<std::size_t>(support.g_NRACFF) + 1, 0);

  const std::string& masterName = support.g_Flx.at(1);
  plat::RecordFile master;
  if (!openRecords(master, masterName, programFolder, kCommodityRecordLength, support.g_HighRACIndex,
                   "g_HighRACIndex", ui))
    return false;
  plat::RecordBuffer r;
  dietary::CombinationClaims claims(support.g_NRACFF);
  for (long c = 1; c <= support.g_HighRACIndex; ++c) {
    master.read(c, r);
    if (r.i16(0) == 0) continue;  // an empty record
    const int count = r.i16(58);
    const int first = r.i16(60);
    // The run looks the food forms up in the food-form table: they must lie inside it.
    if (count < 0 || (count > 0 && (first < 1 || first + count - 1 > support.g_NRACFF)))
      return refuse(ui, "Record " + std::to_string(c) + " of the support data file " + masterName +
                            " places its food forms outside the " + std::to_string(support.g_NRACFF) +
                            " food-form records.");
    // A combination claimed by a second record would be read as the later one's.
    if (!claims.claim(c, first, count))
      return refuse(ui, dietary::CombinationClaimedTwiceText(shownName(masterName, programFolder), claims.clash()));
    t.CommodityFoodFormCount[static_cast<std::size_t>(c)] = count;
    t.CommodityFirstFoodForm[static_cast<std::size_t>(c)] = first;
  }

  plat::RecordFile forms;
  if (!openRecords(forms, support.g_Flx.at(2), programFolder, kFoodFormRecordLength, support.g_NRACFF, "g_NRACFF",
                   ui))
    return false;
  for (long k = 1; k <= support.g_NRACFF; ++k) {
    forms.read(k, r);
    t.FoodFormCode[static_cast<std::size_t>(k)] = r.i16(0);
  }
  // A residue file's food-form line takes the first of its commodity's combinations with its
  // code: a code given twice leaves the second combination without the line's residue.  The
  // last combination takes code 11 whatever the file gives, so its record is not compared.
  for (long c = 1; c <= support.g_HighRACIndex; ++c) {
    const int first = t.CommodityFirstFoodForm[static_cast<std::size_t>(c)];
    const int count = std::min(t.CommodityFoodFormCount[static_cast<std::size_t>(c)], support.g_NRACFF - first);
    const dietary::FoodFormCodeRepeat repeat = dietary::FindRepeatedFoodFormCode(
        first, count, [&t](int k) { return t.FoodFormCode[static_cast<std::size_t>(k)]; });
    if (repeat)
      return refuse(ui, dietary::FoodFormCodeTwiceText(shownName(support.g_Flx.at(2), programFolder),
                                                       shownName(masterName, programFolder), c, repeat));
  }
  t.FoodFormCode[static_cast<std::size_t>(support.g_NRACFF)] = kLastFoodFormCode;
  tables = std::move(t);
  return true;
}

}  // namespace tolv10
