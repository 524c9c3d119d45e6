#pragma once
// The CEC records listing: every record of TolvCEC.tmp (the participant-iterations within
// the CEC boundaries) stored in the work file PIDRec.tmp, ordered by total exposure and
// listed, highest first, in PIDRec2.tmp with the participant's demographics and exposure by
// source and route.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/records.h"
#include "platform/core/textio.h"
#include "platform/core/ui.h"
#include "tolv10/core/reports/cec_record_file.h"
#include "tolv10/core/reports/report_context.h"

namespace tolv10 {

inline constexpr const char* kCecTitle = "Vesk CEC Analysis";
inline constexpr const char* kCecWorkFileName = "PIDRec.tmp";
inline constexpr const char* kCecListingFileName = "PIDRec2.tmp";
inline constexpr std::size_t kCecGroupRecordLength = 66;

// One record of PIDRec.tmp.
struct CecGroupRecord {
  int32_t PID = 0;
  int32_t HouseholdId = 0;
  int16_t SPNUM = 0;
  int16_t Iteration = 0;
  int16_t Sex = 0;               // 1 male
  int16_t Age = 0;               // negative: months
  float BodyWeight = 0;
  int32_t Weight = 0;
  float Exposure[2][4] = {};     // [row 0 occupant, 1 applicator][category 0 total, 1 to 3 routes]
  float Dietary = 0;
  float PeWater = 0;
  int16_t WaterYear = 0;

  void store(plat::RecordBuffer& out) const;
  static CecGroupRecord load(const plat::RecordBuffer& in);
  // The sort key and Total column: occupant + applicator total with route rows, else
  // dietary + PRZM-EXAMS water.
  float total(int RouteRowCount) const {
    return RouteRowCount > 0 ? Exposure[0][0] + Exposure[1][0] : Dietary + PeWater;
  }
};

// Orders SortOrder[1..n] by ascending SortKeys[SortOrder[j]]: the partition sort with an
// explicit stack whose order of equal keys the listing shows.  n at least 1; SortKeys is
// not changed.
void SortRecordsByExposure(long long n, std::vector<int64_t>& SortOrder, const std::vector<float>& SortKeys);

// The listing from TolvCEC.tmp of folder, which holds recordCount records as the CEC
// report counted them.  status: 3 when there are none (after the message; PIDRec2.tmp is
// deleted), 1 after a message when a file is damaged or cannot be written; otherwise left
// as it was.
void WriteCecIndividualRecords(const ReportContext& ctx, long long recordCount, int& status, const std::string& folder,
                               plat::Ui& ui);

// The run settings as the header of TolvCEC.tmp carries them (the file's values go back
// into the settings they were written from).
ReportContext WithCecHeader(const ReportContext& ctx, const CecFileHeader& header, const CecFileLayout& layout);

// The boundary lines: the boundaries entered (mode 1), or the percentiles entered and the
// boundaries computed from them.
void WriteCecBoundaryLines(plat::PrintWriter& out, const CecFileHeader& h);

// Shows that TolvCEC.tmp of path could not be read whole (after records read).
void ShowCecFileDamaged(plat::Ui& ui, const std::string& path, long long records, bool missing);
// Shows that an output of the CEC analysis could not be written, and why (the failed write's
// reason).
void ShowCecFileUnwritten(plat::Ui& ui, const std::string& path);

}  // namespace tolv10
