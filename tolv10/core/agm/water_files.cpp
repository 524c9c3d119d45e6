#include "tolv10/core/agm/water_files.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/clock.h"
#include "platform/core/file_pair.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace tolv10 {

namespace {

using plat::Buttons;
using plat::Icon;

constexpr const char* kReadTitle = "Tier 5 Conversion";
constexpr const char* kContentTitle = "Reading Tier 5 Residue file";
constexpr int kMonthLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct Date {
  int month = 0, day = 0, year = 0;
};

// A 16-bit part of a date, written as a whole number (blanks around it, a sign before it);
// false for anything else ("2000;0" of a line split at another mark) or beyond 16 bits.
bool datePart(const std::string& text, int& out) {
  const std::string number = plat::trim(text);
  const std::size_t digits = number.find_first_not_of("+-") == 1 ? 1 : 0;
  if (number.size() <= digits || number.find_first_not_of("0123456789", digits) != std::string::npos) return false;
  const double v = plat::val(number);
  if (!(v >= -32768.5 && v <= 32767.5)) return false;
  const long long r = plat::roundHalfEven(v);
  if (r < INT16_MIN || r > INT16_MAX) return false;
  out = static_cast<int>(r);
  return true;
}

// A time of day as a spreadsheet writes it after a date: "0:00", "12:00:00", "9:05 AM", and
// with a fraction of its last field, "0:00:00.000".
bool isTimeOfDay(std::string_view written) {
  const std::string trimmed = plat::trim(written);
  std::string_view text = trimmed;
  for (const std::string_view half : {" AM", " PM", " am", " pm"})
    if (text.size() > half.size() && text.ends_with(half)) {
      text = text.substr(0, text.size() - half.size());
      while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      break;
    }
  int fields = 0;
  for (std::size_t i = 0; i <= text.size(); ++fields) {
    const std::size_t colon = std::min(text.find(':', i), text.size());
    std::string_view digits = text.substr(i, colon - i);
    if (const std::size_t point = digits.find('.'); point != std::string_view::npos && colon == text.size() && fields > 0) {
      const std::string_view fraction = digits.substr(point + 1);
      if (fraction.empty() || fraction.find_first_not_of("0123456789") != std::string_view::npos) return false;
      digits = digits.substr(0, point);
    }
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
    i = colon + 1;
  }
  return fields == 2 || fields == 3;
}

// "M/D/Y": split at the first "/" and the rest at its first "/"; two-digit years are
// taken in 1941..2020.  A time of day after the year (a date a spreadsheet wrote with its
// time) is passed over.  False when a "/" is missing or stands first, or a part is not a
// whole number within 16 bits.
bool splitDate(const std::string& text, Date& d) {
  const std::size_t a = text.find('/');
  if (a == std::string::npos || a == 0) return false;
  const std::string rest = text.substr(a + 1);
  const std::size_t b = rest.find('/');
  if (b == std::string::npos || b == 0) return false;
  std::string year = plat::trim(rest.substr(b + 1));
  if (const std::size_t blank = year.find(' '); blank != std::string::npos && isTimeOfDay(year.substr(blank)))
    year.resize(blank);
  if (!datePart(text.substr(0, a), d.month) || !datePart(rest.substr(0, b), d.day) || !datePart(year, d.year))
    return false;
  if (d.year >= 41 && d.year <= 99) d.year += 1900;
  else if (d.year >= 0 && d.year <= 20) d.year += 2000;
  return true;
}

std::string plainDate(int month, int day, int year) {
  return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
}

// One line of a series as written, and what it holds when it is a date item and one
// amount with nothing after it.
struct SeriesLine {
  int number = 0;  // 1-based line of the file
  std::string text;
  std::string date;
  std::size_t afterDate = 0;  // where the item after the date starts
  float amount = 0;
  bool read = false;

  void parse() {
    plat::ItemReader r;
    r.openPart(text);
    read = false;
    if (!r.readText(date)) return;
    afterDate = r.position();
    const std::string rest = plat::trimLeft(std::string_view(text).substr(afterDate));
    // An amount that is not there, or empty before a comma, is no amount of 0.
    read = !rest.empty() && rest[0] != ',' && r.readSingle(amount) && r.atEof();
  }

  // Where the line stands and why it is refused, after the message's own words.
  std::string place() const {
    std::string shown = plat::trim(text);
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    // A decimal comma after a whole date is the amount's, or the seconds' of the time of day
    // that ends the date item ("0:00:00,000"); in a date item that is no date (a line split at
    // another mark) it may stand anywhere.  Only a comma that can stand in one number counts:
    // the comma after seconds that hold their fraction ("0:00:00.000,0,5"), or after a date
    // of another form ("2000-01-01,0.5"), divides the items.
    // Only seconds can hold a decimal comma ("0:00:00,000"): after a time of hours and minutes
    // ("0:00,0,5") the comma divides the items, and so does one after a date of another form
    // ("5 Jan 2001,0,5"), whose decimal comma is sought after it first.
    Date d;
    std::size_t from = afterDate;
    if (splitDate(date, d)) {
      if (const std::size_t colon = date.rfind(':'); colon != std::string::npos &&
                                                     std::count(date.begin(), date.end(), ':') == 2 &&
                                                     plat::trim(date.substr(colon + 1)).find_first_not_of("0123456789") ==
                                                         std::string::npos)
        from = text.rfind(':', afterDate);
    }
    std::string cause =
        plat::decimalCommaText(number, std::string_view(text).substr(std::min(from, text.size())),
                               plat::DecimalCommaRule::OneNumber);
    if (cause.empty() && !splitDate(date, d))
      cause = plat::decimalCommaText(number, text, plat::DecimalCommaRule::OneNumber);
    if (cause.empty()) cause = "Each line holds a date (MM/DD/YYYY), a comma and one amount.";
    return " (line " + std::to_string(number) + ": " + shown + "). " + cause;
  }
};

// A date whose parts read as another order than month, day, year: its line and the order it
// is written in (" (line 1: 2000/01/01,0.5). Its date is written year first (YYYY/MM/DD): ..."),
// else "".  A year stands first where the first part cannot be a day; a day where the first part
// is no month but can be a day and the second can be a month.
std::string dateFormNote(const SeriesLine& line, const Date& d) {
  const char* form = d.month > 31                                      ? "year first (YYYY/MM/DD)"
                     : d.month > 12 && d.day >= 1 && d.day <= 12 ? "day first (DD/MM/YYYY)"
                                                                       : nullptr;
  if (form == nullptr) return "";
  std::string shown = plat::trim(line.text);
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  return " (line " + std::to_string(line.number) + ": " + shown + "). Its date is written " + form +
         ": dates are written month first, MM/DD/YYYY.";
}

class SeriesReader {
 public:
  SeriesReader(const std::string& path, int& status, plat::Ui& ui) : path_(path), status_(status), ui_(ui) {}

  void open(std::string text) {
    in_.openText(std::move(text));
    lineNumber_ = 0;
  }
  bool atEof() const { return in_.atEof(); }
  // The next line; false when the file has none.
  bool next(SeriesLine& line) {
    line = SeriesLine{};
    if (in_.atEof() || !in_.readLine(line.text)) return false;
    line.number = ++lineNumber_;
    line.parse();
    return true;
  }

  void refuse(const std::string& text, bool content) {
    ui_.msg(text, content ? kContentTitle : kReadTitle, Buttons::OK, content ? Icon::Information : Icon::Exclamation);
    status_ = 1;
  }
  void readFailure(const SeriesLine& line) { refuse("Problem reading data from " + path_ + line.place(), false); }
  void formatFailure(const SeriesLine& line) {
    refuse("Date format in " + path_ + " is incorrect. Correct format is 'MM/DD/YYYY'" + line.place(), true);
  }

  // The check of the first and last dates (mode 1): false after a refusal.
  bool check(PrzmYears& years) {
    SeriesLine line;
    if (!next(line) || !line.read) {
      refuse("Problem reading first line of data from " + path_ + (line.number > 0 ? line.place() : ""), false);
      return false;
    }
    Date first;
    if (!splitDate(line.date, first)) {
      formatFailure(line);
      return false;
    }
    if (first.day != 1 || first.month != 1) {
      refuse("Error in file " + path_ + ". First day must be 01/01/xxxx" + dateFormNote(line, first), true);
      return false;
    }
    if (first.year < kPrzmFirstYearAllowed || first.year > kPrzmLastYearAllowed) {
      refuse("Error in file " + path_ + ". First year must be between" + plat::strForm(kPrzmFirstYearAllowed) +
                 " and" + plat::strForm(kPrzmLastYearAllowed) + ".",
             true);
      return false;
    }
    // The last date other than a 29 February (skipped wherever it stands).
    SeriesLine last = line;
    while (next(line)) {
      if (!line.read) {
        readFailure(line);
        return false;
      }
      Date d;
      if (!splitDate(line.date, d) || d.month != 2 || d.day != 29) last = line;
    }
    Date end;
    if (!splitDate(last.date, end)) {
      readFailure(last);
      return false;
    }
    if (end.month != 12 || end.day != 31) {
      refuse("Error in file " + path_ + ". Last day must be 12/31/xxxx" + dateFormNote(last, end), true);
      return false;
    }
    if (end.year < first.year) {
      refuse("Error in file " + path_ + ". Last year (" + std::to_string(end.year) +
                 ") must be greater than or equal to first year (" + std::to_string(first.year) + ") ",
             true);
      return false;
    }
    if (end.year > kPrzmLastYearAllowed) {
      refuse("Error in file " + path_ + ". Last year (" + std::to_string(end.year) + ") cannot be great than " +
                 std::to_string(kPrzmLastYearAllowed),
             true);
      return false;
    }
    years.first = first.year;
    years.last = end.year;
    return true;
  }

  // The day-by-day pass: false after a refusal.
  bool sequence(const PrzmYears& years, int& leapFlag, plat::RecordWriter* values) {
    int month = 1, year = years.first, day = 0;
    leapFlag = 0;
    plat::RecordBuffer record(4);
    SeriesLine line;
    for (;;) {
      // The next line other than a 29 February.
      Date d;
      bool dayRead = false;
      while (next(line)) {
        if (!line.read) {
          readFailure(line);
          return false;
        }
        if (!splitDate(line.date, d)) {
          formatFailure(line);
          return false;
        }
        if (d.month != 2 || d.day != 29) {
          dayRead = true;
          break;
        }
        leapFlag = -1;
      }
      if (!dayRead) break;
      if (++day > kMonthLength[month]) {
        day = 1;
        if (++month > 12) {
          month = 1;
          ++year;
        }
      }
      if (d.day != day || d.month != month || d.year != year) {
        refuse("Error reading file " + path_ + ". MM/DD/YY out of sequence at " + plainDate(month, day, year) + ".",
               true);
        return false;
      }
      if (line.amount < 0) {
        refuse("Residue amounts cannot be negative (found " + plat::strForm(line.amount) + " on " +
                   plainDate(month, day, year) + ").",
               true);
        return false;
      }
      if (values != nullptr) {
        record.setF32(0, line.amount);
        values->append(record);
      }
    }
    // The series read for the values must be the one checked.
    if (values != nullptr && values->count() != static_cast<long>(years.count()) * 365) {
      refuse("Problem reading data from " + path_, false);
      return false;
    }
    return true;
  }

 private:
  std::string path_;
  int& status_;
  plat::Ui& ui_;
  plat::ItemReader in_;
  int lineNumber_ = 0;
};

}  // namespace

void ReadPrzmExamsText(std::string text, const std::string& csvPath, int mode, int& leapFlag, int& status,
                       PrzmYears& years, plat::RecordWriter* values, plat::Ui& ui) {
  SeriesReader r(csvPath, status, ui);
  leapFlag = 0;
  if (mode == 1) {
    r.open(text);
    PrzmYears checked;
    if (!r.check(checked)) return;
    years = checked;
  }
  r.open(std::move(text));
  r.sequence(years, leapFlag, mode == 2 ? values : nullptr);
}

void ReadPrzmExamsCsv(const std::string& csvPath, int mode, int& leapFlag, int& status, PrzmYears& years,
                      plat::RecordWriter* values, plat::Ui& ui) {
  std::string text;
  if (!plat::readTextFile(csvPath, text)) {
    ui.msg("Could not open " + csvPath, kReadTitle, Buttons::OK, Icon::Exclamation);
    status = 1;
    return;
  }
  ReadPrzmExamsText(std::move(text), csvPath, mode, leapFlag, status, years, values, ui);
}

void WritePe1Header(const std::string& csvPath, const std::string& pe1Path, const std::string& pe2Path,
                    const PrzmYears& years, const std::string& documentation, int& status, plat::Ui& ui) {
  // Line 1 is read back as one bare item: a comma or a double quote would cut it.
  if (csvPath.find_first_of(",\"") != std::string::npos) {
    ui.msg("The path of " + csvPath +
               " holds a comma or a double quote, which the water residue file cannot record. Move or rename the "
               "file and convert it again.",
           "Tier 5 Water File Conversion", Buttons::OK, Icon::Information);
    status = 1;
    return;
  }
  plat::PrintWriter header;
  header.line(csvPath);
  header.num(years.first).zone().num(years.last).endl();
  header.line(plat::dateText() + "/" + plat::timeText());
  std::string doc = plat::trim(documentation);
  for (char& c : doc)
    if (c == '"') c = '\'';
  header.quoted(doc).endl();

  plat::RecordWriter values(4);
  int leap = 0;
  PrzmYears checked = years;
  ReadPrzmExamsCsv(csvPath, 2, leap, status, checked, &values, ui);
  if (status != 0) return;
  // The header and its values are one: both replaced, or both as they were.
  if (!plat::writeFilePair({pe1Path, header.contents()}, {pe2Path, values.bytes()})) {
    ui.msg(plat::withWriteFailure("The water residue files " + pe1Path + " and " + pe2Path + " could not be written."),
           "Tier 5 Water File Conversion", Buttons::OK, Icon::Exclamation);
    status = 1;
  }
}

bool ReadPe1Text(std::string text, Pe1Header& h) {
  plat::ItemReader in;
  in.openText(std::move(text));
  h = Pe1Header{};
  if (!in.readText(h.source) || !in.readInt(h.years.first) || !in.readInt(h.years.last)) return false;
  if (!in.atEof()) in.readText(h.stamp);
  if (!in.atEof()) in.readText(h.comment);
  return true;
}

bool ReadPe1Header(const std::string& path, Pe1Header& header) {
  std::string text;
  return plat::readTextFile(path, text) && ReadPe1Text(std::move(text), header);
}

long long WaterSeriesDays(const PrzmYears& years) {
  return years.count() > 0 ? 365LL * years.count() : 0;
}

constexpr const char* kConvertAgain =
    " Convert the PRZM-EXAMS series again or choose another water residue file. Can't continue.";

namespace {

// The years of a header need more days than the water residue file holds (found: -1 when it
// cannot be read).
std::string shortSeriesText(const std::string& pe2Name, const std::string& pe1Name, const PrzmYears& years,
                            long long found) {
  const std::string span = years.count() == 1
                               ? "The year " + std::to_string(years.first) + " of " + pe1Name + " needs "
                               : "The years " + std::to_string(years.first) + " to " + std::to_string(years.last) +
                                     " of " + pe1Name + " need ";
  return span + std::to_string(WaterSeriesDays(years)) + " days of water residues, but the water residue file " +
         pe2Name + (found >= 0 ? " holds " + std::to_string(found) + "." : " cannot be read (0 days found).");
}

}  // namespace

bool ReadWaterSeries(const std::string& pe2Name, const std::string& pe1Name, const PrzmYears& years,
                     std::vector<float>& values, std::string& fault) {
  values.clear();
  fault.clear();
  const long long needed = WaterSeriesDays(years);
  plat::RecordFile file;
  const bool readable = !pe2Name.empty() && file.open(pe2Name, 4);
  // Not a whole number of days: a stray byte before the first record would shift every
  // day's value, and one after the last leaves a day cut short.
  if (readable && !file.whole()) {
    fault = plat::RecordLengthFaultText(plat::resolveExisting(pe2Name).value_or(pe2Name), file.length(), 4) +
            kConvertAgain;
    return false;
  }
  const long long found = readable ? file.count() : 0;
  if (readable && needed > 0 && found >= needed) {
    values.resize(static_cast<std::size_t>(found));
    plat::RecordBuffer rec(4);
    for (long r = 1; r <= found; ++r) {
      file.read(r, rec);
      values[static_cast<std::size_t>(r - 1)] = rec.f32(0);
    }
    // A day of the series that is not a residue of 0 or more (not a number, infinite,
    // negative) was damaged since the conversion, which refuses negative amounts: it would
    // carry into every total of the run (or lower it) without a word.
    for (long long r = 1; r <= needed; ++r) {
      const float v = values[static_cast<std::size_t>(r - 1)];
      const std::string what = plat::unsoundAmountText(v);
      if (what.empty()) continue;
      const int year = years.first + static_cast<int>((r - 1) / 365);
      int day = static_cast<int>((r - 1) % 365) + 1, month = 1;
      while (day > kMonthLength[month]) day -= kMonthLength[month++];
      values.clear();
      fault = "File " + plat::resolveExisting(pe2Name).value_or(pe2Name) + " holds " + what + " at record" +
              plat::strForm(r) + " (" + plainDate(month, day, year) +
              "), where only water residues of 0 or more can stand." + kConvertAgain;
      return false;
    }
    return true;
  }
  fault = shortSeriesText(pe2Name, pe1Name, years, readable ? found : -1) + kConvertAgain;
  return false;
}

std::string WithWaterExtension(const std::string& name, const std::string& ext) {
  if (!plat::hasExtension(name)) return "";
  return plat::withExtension(name, "." + ext);
}

std::string PartnerOfPe1(const std::string& pe1) {
  if (pe1.size() < 4) return "";
  return pe1.substr(0, pe1.size() - 3) + "PE2";
}

void ShowPrzmExamsSummary(std::string& pe1Path, const std::string& folder, plat::Ui& ui) {
  std::string pe2 = WithWaterExtension(pe1Path, "PE2");
  if (pe2.empty()) {
    pe2 = pe1Path + ".PE2";
    pe1Path += ".PE1";
  }
  Pe1Header h;
  if (!plat::fileExists(pe2) || !ReadPe1Header(pe1Path, h)) {
    ui.msg("File " + pe2 + " is invalid or cannot be found.", "Advanced Water Module", Buttons::OK,
           Icon::Exclamation);
    return;
  }
  const int n = h.years.count();
  plat::RecordFile values;
  values.open(pe2, 4);
  // Not a whole number of days: every value shown would be read shifted or cut.
  if (!values.whole()) {
    ui.msg(plat::RecordLengthFaultText(pe2, values.length(), 4) + " Convert the PRZM-EXAMS series again.",
           "Advanced Water Module", Buttons::OK, Icon::Exclamation);
    return;
  }
  // Fewer days than the header's years: a day past the end of the file would be shown as a
  // residue of 0 that the file does not hold.
  if (n > 0 && values.count() < WaterSeriesDays(h.years)) {
    ui.msg(shortSeriesText(pe2, pe1Path, h.years, values.count()) + " Convert the PRZM-EXAMS series again.",
           "Advanced Water Module", Buttons::OK, Icon::Exclamation);
    return;
  }
  plat::RecordBuffer rec(4);
  const auto value = [&](long record) {
    values.read(record, rec);
    return rec.f32(0);
  };
  plat::PrintWriter out;
  out.endl();
  out.line("Original File: " + h.source);
  out.line("Converted Files: " + pe1Path + " and " + pe2 + "  Created: " + plat::fileDateText(pe1Path));
  out.text("First year in file:").num(h.years.first).endl();
  out.text("Last year in file:").num(h.years.last).endl();
  out.text("Total number of years in file: ").num(n).endl();
  out.endl();
  if (!h.comment.empty()) out.line("Comment: " + h.comment);
  out.endl();
  out.line("Sample of residue values read from processed file:");
  out.text("Jan 1,").num(h.years.first).text(":").num(value(1)).endl();
  out.text("Dec 31,").num(h.years.first).text(":").num(value(365)).endl();
  if (n > 1) {
    out.text("Jan 1,").num(h.years.last).text(":").num(value(static_cast<long>(n - 1) * 365 + 1)).endl();
    out.text("Dec 31,").num(h.years.last).text(":").num(value(static_cast<long>(n) * 365)).endl();
  }
  const std::string path = plat::withSeparator(folder) + kPrzmSummaryFileName;
  if (!out.saveTo(path)) {
    ui.msg(plat::withWriteFailure("File " + path + " could not be written."), "Advanced Water Module", Buttons::OK,
           Icon::Exclamation);
    return;
  }
  ui.showTextFile(path, "PRZM-EXAMS File Summary", true);
}

}  // namespace tolv10
