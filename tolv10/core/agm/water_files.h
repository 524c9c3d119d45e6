#pragma once
// PRZM-EXAMS daily water residue series and the water residue file pair made from them.
//
//   *.CSV  one "MM/DD/YYYY, amount" line a day, 1 January of the first year to 31 December
//          of the last (years 1900 to 2012), no gaps; a 29 February line is skipped.
//   *.PE1  four text lines: the source CSV path, the first and last year, the conversion
//          stamp "mm-dd-yyyy/hh:mm:ss" and the quoted documentation.
//   *.PE2  4-byte Single records, day d of year k as record (k - 1) x 365 + d.
//
// The series reader checks (mode 1) or reads the values (mode 2); a line that is not a date
// and one amount (a date item that is no whole date, a decimal comma) is refused naming the
// line.  The conversion writes the pair as one (writeFilePair), only when the whole series
// was read: a refused or failed conversion leaves an existing pair as it was.
#include <string>
#include <vector>

#include "platform/core/records.h"
#include "platform/core/ui.h"

namespace tolv10 {

inline constexpr int kPrzmFirstYearAllowed = 1900;
inline constexpr int kPrzmLastYearAllowed = 2012;
inline constexpr const char* kPrzmSummaryFileName = "PRZM.tmp";

// The years of a series (or of a .PE1).
struct PrzmYears {
  int first = 0;
  int last = 0;
  int count() const { return last - first + 1; }
};

// Reads the series at csvPath.  Mode 1 checks it and sets years (once the first and last
// dates passed); mode 2 reads the series of the years given (a mode-1 check just before)
// and appends one record a day to values.  leapFlag becomes -1 when a 29 February line was
// skipped, else 0.  status is set to 1 after the refusal's message and left alone otherwise.
void ReadPrzmExamsCsv(const std::string& csvPath, int mode, int& leapFlag, int& status, PrzmYears& years,
                      plat::RecordWriter* values, plat::Ui& ui);
// The same over the series' text in memory (path names it in messages).
void ReadPrzmExamsText(std::string text, const std::string& csvPath, int mode, int& leapFlag, int& status,
                       PrzmYears& years, plat::RecordWriter* values, plat::Ui& ui);

// Writes the pair pe1Path / pe2Path from the series checked with these years: the header
// with the documentation (trimmed), then the values.  Status 0 written; 1 after a refusal
// of the series or of a source path the header cannot carry (a comma or double quote), or
// when either file cannot be written (neither replaced then, and the message says so).
void WritePe1Header(const std::string& csvPath, const std::string& pe1Path, const std::string& pe2Path,
                    const PrzmYears& years, const std::string& documentation, int& status, plat::Ui& ui);

// What a .PE1 holds.
struct Pe1Header {
  std::string source;
  PrzmYears years;
  std::string stamp;
  std::string comment;
};
// Reads a .PE1 (lines 1 and 2 required, the stamp and comment when present).
bool ReadPe1Header(const std::string& path, Pe1Header& header);
bool ReadPe1Text(std::string text, Pe1Header& header);

// The days of residues a series of these years holds: 365 a year (29 February is never
// stored); 0 for years that make no series.
long long WaterSeriesDays(const PrzmYears& years);

// Reads the .PE2 of a series whose .PE1 gives these years: values[r - 1] holds record r.
// False, with the refusal's text in fault (naming the file, the days its .PE1 needs and the
// days found), when the .PE2 is missing or cannot be read or holds fewer days than the
// series.  False too, naming the file as the disk spells it, when the .PE2 is not a whole
// number of 4-byte records (its length and the record length: bytes before the first day
// would shift every value), and, with the record, its day and the value, when a day of the
// series holds no residue of 0 or more (not a number, infinite or negative).  pe1Name only
// names the header in the text.
bool ReadWaterSeries(const std::string& pe2Name, const std::string& pe1Name, const PrzmYears& years,
                     std::vector<float>& values, std::string& fault);

// The name with the extension of its file-name part replaced by ext ("PE1", "PE2"): the
// name up to and including the last "." of the file-name part, then ext; "" when the
// file-name part has no ".".
std::string WithWaterExtension(const std::string& name, const std::string& ext);

// The partner of a .PE1 path as the advanced water dialog forms it: its last three
// characters replaced by "PE2"; "" for a path of fewer than four characters.
std::string PartnerOfPe1(const std::string& pe1);

// Writes the summary PRZM.tmp of the pair named by pe1Path into folder and shows it modal.
// A path whose file-name part has no "." gets ".PE1" appended (the caller's variable).
// A missing .PE2 (or .PE1) gives its message and no summary, and so does a .PE2 that is not
// a whole number of 4-byte records (naming it, its length and the record length) or that holds
// fewer days than the years of the .PE1 need (the run's words for it).
void ShowPrzmExamsSummary(std::string& pe1Path, const std::string& folder, plat::Ui& ui);

}  // namespace tolv10
