#include "common/core/library/run_records.h"

#include <cstdint>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"

namespace library {

std::string GivenTables::note(long long table, int record, std::size_t at, std::string_view text) {
  const auto [given, fresh] = given_.try_emplace(table, record, at);
  if (fresh) return "";
  return "records " + std::to_string(given->second.first) + " (line " +
         std::to_string(lineOfPosition(text, given->second.second)) + ") and " + std::to_string(record) + " (line " +
         std::to_string(lineOfPosition(text, at)) + ") give their cumulative tables the same number " +
         std::to_string(table);
}

RunRecordCheck::RunRecordCheck(int kind, int fileType, std::string disk, std::string folder)
    : kind_(kind), fileType_(fileType), disk_(std::move(disk)), folder_(std::move(folder)) {}

void RunRecordCheck::refuse(std::string text) {
  if (refusal_.empty()) refusal_ = std::move(text);
}

void RunRecordCheck::note(const RecordLine& r, std::size_t at, std::string_view text) {
  if (refused()) return;
  const auto record = [&] {
    return "record " + std::to_string(r.number) + " (line " + std::to_string(lineOfPosition(text, at)) + ")";
  };
  if (const RecordValueFault f = recordValueFault(r)) {
    refuse(valueFaultText(disk_, lineOfPosition(text, at), r.number, f.field, f.fault));
    return;
  }
  if (fileType_ != kSubsetFile) return;
  if (kind_ == kResidue && r.type > kHighestRunResidueType) {
    refuse("File " + disk_ + " gives " + record() + " the distribution type " + std::to_string(r.type) +
           ", which a residue library of an analysis does not hold (its types are 0 to " +
           std::to_string(kHighestRunResidueType) + ").");
    return;
  }
  if (r.type == 7) {
    const long long table = plat::roundHalfEven(r.param[1]);
    if (table < 1 || table > INT16_MAX) {
      refuse("File " + disk_ + " gives " + record() + " the cumulative table number " + plat::bareForm(r.param[1]) +
             ", where an analysis takes the numbers 1 to 32767 (a save here numbers the tables).");
      return;
    }
    if (const std::string twice = tables_.note(table, r.number, at, text); !twice.empty()) {
      refuse("In file " + disk_ + " " + twice +
             ": an analysis would take the later record's pairs for both (a save here numbers the tables).");
      return;
    }
  }
  if (r.type == 13) {
    const std::string file = plat::hasFolder(r.fileName) ? r.fileName : folder_ + r.fileName;
    if (!plat::fileExists(file))
      refuse("File " + disk_ + " gives " + record() + " the library file " + file +
             ", which cannot be found: an analysis cannot take the record's constant from it.");
  }
}

}  // namespace library
