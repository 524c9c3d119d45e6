/*
 * Turns the file of critical-exposure records into a listing that runs from the highest total
 * exposure down. WriteCecIndividualRecords drives the steps: StoreRecords copies the records in
 * fixed-length form to a work file and collects an index and a key for each, SortRecordsByExposure
 * reorders the indexes, and the listing then fetches the records by number in that order. Record
 * numbers, SortOrder and SortKeys all count from 1. A step that fails shows a message and ends the
 * work with status 1.
 */
#include "tolv10/core/reports/cec_records.h"

#include <utility>

#include "common/core/picture.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "tolv10/core/reports/report_header.h"

namespace tolv10 {

namespace {

// Narrower integers convert equally well to double and to long long, so callers must cast to one
// of them or the call is ambiguous.
std::string A(std::string_view picture, double x) { return common::FormatAligned(x, picture); }
std::string A(std::string_view picture, long long x) { return common::FormatAligned(x, picture); }

// Column headings: [body weight adjusted][applicator columns].
const char* const kDemographicsLine[2][2] = {
    {" -------------Demographics---------------  ----------------------------Exposure (mg/day)--------------------------",
     " -------------Demographics-----------------  ------------------------Exposure (mg/day)-------------------------------"
     "----------------------------------"},
    {" -------------Demographics---------------  ----------------------------Exposure (mg/kg-BodyWt/day)----------------",
     " -------------Demographics-----------------  ------------------------Exposure (mg/kg-BodyWt/day)---------------------"
     "----------------------------------"},
};
const char* const kNamesLine[2] = {
    " PID   HH#  SPNUM Iteration Sex Age BodyWt    Total       Dietary     PE-Water     Inhal       Dermal      Oral",
    " PID   HH#  SPNUM Iteration Sex Age BodyWt      Total       Dietary    PE-Water   ---------Inhal--------- "
    "--------Dermal-------- --------Oral----------",
};
const char* const kUnitsLine[2] = {
    "                                     (kg)                             ",
    "                                    (kg)                                         Post-Occ   Applicator   "
    "Post-Occ   Applicator  Post-Occ   Applicator",
};

// Reads every record of the file into PIDRec.tmp and the sort index.  Returns the number of
// records, or -1 after its message.
long long StoreRecords(const std::string& path, const CecFileLayout& layout, const std::string& workPath,
                       CecFileHeader& header, std::vector<int64_t>& SortOrder, std::vector<float>& SortKeys,
                       plat::Ui& ui) {
  CecRecordReader reader;
  if (!reader.open(path, layout)) {
    ShowCecFileDamaged(ui, path, 0, !reader.damaged());
    return -1;
  }
  header = reader.header();
  plat::RecordWriter work(kCecGroupRecordLength);
  plat::RecordBuffer buffer(kCecGroupRecordLength);
  CecRecord r;
  // Element 0 is filler, so that record m has its key at SortKeys[m].
  SortOrder.assign(1, 0);
  SortKeys.assign(1, 0.0f);
  long long m = 0;
  for (;;) {
    const CecRecordReader::Next next = reader.next(r);
    if (next == CecRecordReader::Next::End) break;
    if (next == CecRecordReader::Next::Damaged) {
      ShowCecFileDamaged(ui, path, reader.recordsRead(), false);
      return -1;
    }
    ++m;
    CecGroupRecord g;
    g.PID = static_cast<int32_t>(r.PID);
    g.HouseholdId = static_cast<int32_t>(r.HouseholdId);
    g.SPNUM = static_cast<int16_t>(r.SPNUM);
    g.Iteration = static_cast<int16_t>(r.Iteration);
    g.Sex = static_cast<int16_t>(r.Sex);
    g.Age = static_cast<int16_t>(r.Age);
    g.BodyWeight = r.BodyWeight;
    g.Weight = static_cast<int32_t>(r.Weight);
    g.WaterYear = static_cast<int16_t>(r.WaterYear);
    // The reader admits only rows 0 and 1 and categories 0 to 6 here, which keeps the Exposure
    // subscripts in range. Categories 4 and 5 are stored without regard to the row, category 6
    // matches no branch, and the route rows of block 2 are not carried over.
    for (const CecExposureLine& line : r.categories) {
      if (line.category == 4) {
        g.Dietary = line.value;
      } else if (line.category == 5) {
        g.PeWater = line.value;
      } else if (line.category < 4) {
        g.Exposure[line.row][line.category] = line.value;
      }
    }
    g.store(buffer);
    work.put(static_cast<long>(m), buffer);
    SortOrder.push_back(m);
    // The listing prints this same total with the same route row count, so its total column
    // follows the sort order.
    SortKeys.push_back(g.total(header.RouteRowCount));
  }
  // Nothing is saved when there are no records; the caller must therefore deal with a count of 0
  // before it opens the work file.
  if (m > 0 && !work.saveTo(workPath)) {
    ShowCecFileUnwritten(ui, workPath);
    return -1;
  }
  return m;
}

}  // namespace

// load must mirror these byte offsets and widths exactly, so change both together. The last field
// takes bytes 64 and 65, which means the record length must be at least 66.
void CecGroupRecord::store(plat::RecordBuffer& out) const {
  out.resize(kCecGroupRecordLength);
  out.setI32(0, PID);
  out.setI32(4, HouseholdId);
  out.setI16(8, SPNUM);
  out.setI16(10, Iteration);
  out.setI16(12, Sex);
  out.setI16(14, Age);
  out.setF32(16, BodyWeight);
  out.setI32(20, Weight);
  // The row varies fastest: Exposure[1][0] is at 28 and Exposure[1][2] at 24 + 4 * (1 + 4) = 44.
  // The eight floats end just before offset 56.
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t c = 0; c < 4; ++c) out.setF32(24 + 4 * (r + 2 * c), Exposure[r][c]);
  out.setF32(56, Dietary);
  out.setF32(60, PeWater);
  out.setI16(64, WaterYear);
}

CecGroupRecord CecGroupRecord::load(const plat::RecordBuffer& in) {
  CecGroupRecord g;
  g.PID = in.i32(0);
  g.HouseholdId = in.i32(4);
  g.SPNUM = in.i16(8);
  g.Iteration = in.i16(10);
  g.Sex = in.i16(12);
  g.Age = in.i16(14);
  g.BodyWeight = in.f32(16);
  g.Weight = in.i32(20);
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t c = 0; c < 4; ++c) g.Exposure[r][c] = in.f32(24 + 4 * (r + 2 * c));
  g.Dietary = in.f32(56);
  g.PeWater = in.f32(60);
  g.WaterYear = in.i16(64);
  return g;
}

// Quicksort with its own stack, ascending by key. Only the indexes move, never SortKeys, and equal
// keys end in no particular order. Keys 3, 1, 2 for records 1 to 3 give the order 2, 3, 1.
void SortRecordsByExposure(long long n, std::vector<int64_t>& SortOrder, const std::vector<float>& SortKeys) {
  if (n < 1) return;
  auto& O = SortOrder;
  const auto key = [&](long long x) { return SortKeys[static_cast<std::size_t>(O[static_cast<std::size_t>(x)])]; };
  const auto swap = [&](long long a, long long b) {
    std::swap(O[static_cast<std::size_t>(a)], O[static_cast<std::size_t>(b)]);
  };
  // S holds the exclusive ends of the segments still to sort; the current one is lo to
  // S[top] - 1.
  std::vector<long long> S(static_cast<std::size_t>(n) + 2, 0);
  // Each push goes with one element put in its final place, so top cannot pass n + 1 and S never
  // needs to grow.
  long long top = 1, lo = 1;
  S[1] = n + 1;
  while (top >= 1) {
    const long long e = S[static_cast<std::size_t>(top)];
    if (e - lo >= 3) {
      // The middle element is the pivot. It stays at m during the scans, because they stop to swap
      // only at keys strictly above or below it.
      const long long m = (lo + e - 1) / 2;
      long long i = lo - 1, j = e;
      for (;;) {
        do {
          ++i;
        } while (i != j && !(key(i) > key(m)));
        if (i == j) break;
        do {
          --j;
        } while (j != i && !(key(j) < key(m)));
        if (j == i) break;
        swap(i, j);
      }
      // The scans met at t: keys before it are not above the pivot, keys from it on are not below.
      // With t right of m the pivot trades places with t - 1, the last of the low part, otherwise
      // with t itself. Either way it lands at f, its final place, and the part before f is sorted
      // next.
      const long long t = i;
      const long long f = t > m ? t - 1 : t;
      if (t != m) swap(f, m);
      S[static_cast<std::size_t>(++top)] = f;
    } else {
      if (e - lo == 2 && key(lo) > key(lo + 1)) swap(lo, lo + 1);
      // The end of a finished segment is the pivot that split it off, already in place, so the
      // next segment starts one past it.
      lo = S[static_cast<std::size_t>(top)] + 1;
      --top;
    }
  }
}

// Works on a copy, so ctx stays unchanged. Values held in the record file win, so the listing
// describes the run that wrote it; settings the file lacks stay as in ctx.
ReportContext WithCecHeader(const ReportContext& ctx, const CecFileHeader& header, const CecFileLayout& layout) {
  ReportContext local = ctx;
  ReportSettings& run = local.run;
  run.AnalysisName = header.AnalysisName;
  run.Iterations = header.Iterations;
  run.Seed = header.Seed;
  if (layout.dietaryOrWater) {
    run.DietaryResidueFile = header.DietaryResidueFile;
    run.UseAdjustmentFactor2 = header.UseAdjustmentFactor2;
    run.DietaryPotency = header.DietaryPotency;
  }
  // The file holds these flags only when it has route rows; without the test, the header's default
  // zeros would replace the settings from ctx.
  if (header.RouteRowCount > 0) {
    run.IncludeInhalation = header.IncludeInhalation;
    run.IncludeDermal = header.IncludeDermal;
    run.IncludeOral = header.IncludeOral;
  }
  return local;
}

void WriteCecBoundaryLines(plat::PrintWriter& out, const CecFileHeader& h) {
  const std::string L = A("####.######", static_cast<double>(h.LowBound));
  const std::string H = A("####.######", static_cast<double>(h.HighBound));
  if (h.BoundMode == 1) {
    out.text("Lower and upper exposure boundaries entered as: " + L).zone().text(H).endl();
  } else {
    // The file holds 100 minus each percentile, so a stored 5 prints as 95.
    out.line("Lower and upper boundary percentiles entered as " +
             A("###.###", 100.0 - static_cast<double>(h.LowPercentAbove)) + "  " +
             A("###.###", 100.0 - static_cast<double>(h.HighPercentAbove)));
    out.line("Lower and upper exposure boundaries computed as: " + L + "  " + H);
  }
}

void ShowCecFileDamaged(plat::Ui& ui, const std::string& path, long long records, bool missing) {
  ui.msg(missing ? "File " + path + " cannot be read. The CEC report cannot be completed."
                 : "File " + path + " is damaged or incomplete after record" + plat::strForm(records) +
                       ". The CEC report cannot be completed.",
         kCecTitle, plat::Buttons::OK, plat::Icon::Information);
}

void ShowCecFileUnwritten(plat::Ui& ui, const std::string& path) {
  ui.msg(plat::withWriteFailure("File " + path + " could not be written. The CEC report cannot be completed."),
         kCecTitle, plat::Buttons::OK, plat::Icon::Information);
}

// Sets status to 1 on failure and 3 when there are no records, but leaves it alone on success, so
// the caller must set it beforehand.
void WriteCecIndividualRecords(const ReportContext& ctx, long long recordCount, int& status, const std::string& folder,
                               plat::Ui& ui) {
  const std::string base = plat::withSeparator(folder);
  const std::string path = base + kCecRecordFileName;
  const std::string workPath = base + kCecWorkFileName;
  const std::string listingPath = base + kCecListingFileName;
  const CecFileLayout layout = CecLayoutOf(ctx.run);

  CecFileHeader h;
  std::vector<int64_t> SortOrder;
  std::vector<float> SortKeys;
  const long long n = StoreRecords(path, layout, workPath, h, SortOrder, SortKeys, ui);
  if (n < 0) {
    status = 1;
    return;
  }
  if (n != recordCount) {  // the file changed since the report counted its records
    ShowCecFileDamaged(ui, path, n, false);
    status = 1;
    return;
  }
  if (n == 0) {
    ui.msg("There are no CEC records within the exposure boundaries that you specified. Can't generate CEC report. "
           "Look at exposure analysis to find acceptable exposure boundaries.",
           kCecTitle, plat::Buttons::OK, plat::Icon::Information);
    // Without this, a listing from an earlier run would stay in the folder and could be taken for
    // the result of this one.
    if (plat::fileExists(listingPath)) plat::deleteFile(listingPath);
    status = 3;
    return;
  }
  SortRecordsByExposure(n, SortOrder, SortKeys);

  const ReportContext local = WithCecHeader(ctx, h, layout);
  const ReportSettings& run = local.run;
  plat::RecordFile work;
  if (!work.open(workPath, kCecGroupRecordLength)) {
    ShowCecFileDamaged(ui, workPath, 0, true);
    status = 1;
    return;
  }
  plat::PrintWriter out;
  int LineCount = 0;
  WriteReportHeader(out, local, 0, LineCount, run.Iterations, run.Seed, run.CommentLines, kCecRecords, false);
  out.endl();
  WriteCecBoundaryLines(out, h);
  out.endl();
  out.text("Number of records in this file =").num(n).endl();
  out.endl();

  const bool applicators = run.ApplicatorsPossible != 0;
  const bool water = run.IncludePrzmExams != 0;
  // The exposure picture is 12 characters wide, so the last field ends at column 152 with
  // applicators and at 116 without; the year follows after two free columns.
  const int yearColumn = applicators ? 155 : 119;
  const std::size_t a = applicators ? 1 : 0;
  out.line(kDemographicsLine[run.AdjustForBodyWeight != 0 ? 1 : 0][a]);
  out.text(kNamesLine[a]);
  if (water) out.tab(yearColumn).text("  PE  ");
  out.endl();
  out.text(kUnitsLine[a]);
  if (water) out.tab(yearColumn).text(" Year ");
  out.endl();

  plat::RecordBuffer buffer(kCecGroupRecordLength);
  // The order is ascending, so walking it from n down to 1 puts the highest exposure first.
  for (long long j = n; j >= 1; --j) {
    work.read(static_cast<long>(SortOrder[static_cast<std::size_t>(j)]), buffer);
    const CecGroupRecord g = CecGroupRecord::load(buffer);
    out.text(A("#####", static_cast<long long>(g.PID)));
    out.tab(7).text(A("#####", static_cast<long long>(g.HouseholdId)));
    out.tab(15).text(A("##", static_cast<long long>(g.SPNUM)));
    out.tab(21).text(A("####", static_cast<long long>(g.Iteration)));
    out.tab(30).text(g.Sex == 1 ? "M" : "F");
    // An age of -7 prints as 7 with M, and 34 as 34 with Y.
    out.tab(33).text(g.Age < 0 ? A("##", -static_cast<long long>(g.Age)) + "M" : A("##", static_cast<long long>(g.Age)) + "Y");
    out.tab(37).text(A("###.#", static_cast<double>(g.BodyWeight)));
    const auto exposure = [&](int column, float v) { out.tab(column).text(A("####.#######", static_cast<double>(v))); };
    exposure(45, g.total(h.RouteRowCount));
    exposure(57, g.Dietary);
    exposure(69, g.PeWater);
    // Row 0 stands under Post-Occ and row 1 under Applicator; the narrow layout prints row 0 only.
    // Category 0 has no column of its own in either layout.
    if (applicators) {
      exposure(81, g.Exposure[0][1]);
      exposure(93, g.Exposure[1][1]);
      exposure(105, g.Exposure[0][2]);
      exposure(117, g.Exposure[1][2]);
      exposure(129, g.Exposure[0][3]);
      exposure(141, g.Exposure[1][3]);
    } else {
      exposure(81, g.Exposure[0][1]);
      exposure(93, g.Exposure[0][2]);
      exposure(105, g.Exposure[0][3]);
    }
    if (water) out.tab(yearColumn).num(static_cast<int>(g.WaterYear));
    out.endl();
  }
  if (!out.saveTo(listingPath)) {
    ShowCecFileUnwritten(ui, listingPath);
    status = 1;
  }
}

}  // namespace tolv10
