// CEC step 4: the report cec4.tmp, in its text form or its comma-delimited form, from the
// header of cec1.tmp and the population blocks of cec3.tmp, with the critical foods
// tables of every population; then its copy under the run's CEC file name.
#include <algorithm>
#include <cstdlib>

#include "peakrun40/core/cec_steps.h"
#include "peakrun40/core/cec_work.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"

namespace peakrun40::cec {
namespace {

// Turns the item files of the earlier steps into the printed report in one forward pass. write()
// copies the heading lines of the record file, then passes the sorted file's reader to
// populationBlock for each population, which calls criticalFoodsTable and recordBlock in the order
// their items stand in the file. They share that reader, so items that aren't printed must still
// be read, or everything after them is taken from the wrong place. Finished lines gather in the
// page writer until flush() moves them to the report file. cumulative_ decides which items are
// expected, excel_ how lines are laid out.
const std::string kRule(80, '=');

// A chemical line of an entry in cec3.tmp: the chemical's number, its quoted name, a
// comma and its percent.  The text is number and name as the report shows them.
struct ChemicalShare {
  std::string text;
  float percent = 0;
};

// A food line of a chemical's contributors: commodity, food form and percent.
struct FoodShare {
  int32_t commodity = 0;
  int16_t foodForm = 0;
  float percent = 0;
};

// The percents of rows as the positions 1..n of a value list.
template <typename Row>
std::vector<float> PercentColumn(const std::vector<Row>& rows) {
  // Position 0 is a filler that LargestFirst leaves out, so a position c it returns means rows[c -
  // 1]. With no rows just the filler remains and LargestFirst gives an empty list.
  std::vector<float> values(1, 0.0f);
  for (const Row& r : rows) values.push_back(r.percent);
  return values;
}

ChemicalShare ReadChemicalLine(WorkItems& in) {
  const std::string line = in.line();
  // The name runs from the first quote to the last, so quotes inside it stay part of it.
  const size_t open = line.find('"');
  const size_t close = line.rfind('"');
  // Catches a line without quotes and a line with a single quote, which is then both first and
  // last: neither has a name to cut out.
  if (open == std::string::npos || close == open) in.bad();
  ChemicalShare c;
  const long long number = plat::roundHalfEven(plat::val(line.substr(0, open)));
  c.text = plat::bareForm(number) + " " + line.substr(open + 1, close - open - 1);
  // Searching from the closing quote keeps a comma inside the name from being taken for the one
  // before the percent.
  const size_t comma = line.find(',', close);
  c.percent = plat::toSingle(plat::val(comma == std::string::npos ? std::string() : line.substr(comma + 1)));
  return c;
}

class CecReportWriter {
 public:
  CecReportWriter(AcuteEngineRun& run, const CecRunFacts& facts)
      : run_(run), facts_(facts), excel_(run.settings().CecExcelFormat != 0) {}
  void write();

 private:
  std::string label(long long commodity) const {
    return entry(facts_.ComLabel, commodity);
  }
  std::string commodityName(int f) const { return entry(facts_.CommodityNames, f); }
  std::string chemicalName(long long k) const { return entry(facts_.ChemicalNames, k); }
  // Numbers read from the work file are used as indexes here, so one below 0 or past the end gives
  // an empty name instead of reading outside the vector.
  static std::string entry(const std::vector<std::string>& names, long long i) {
    return i >= 0 && static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : std::string();
  }
  // Writes the finished lines of the page writer to the report file.
  void flush() {
    out_.write(w_.contents());
    // Without this the next flush would write the same lines a second time.
    w_.clear();
  }
  // The older survey's household and sample-person numbers of participant pid ("0-00"
  // when the look-up file does not give them: they only label the record, so the report
  // goes on after one warning).
  std::string householdLabel(int32_t pid);
  void populationBlock(WorkItems& in);
  void criticalFoodsTable(WorkItems& in, int32_t entryCount);
  void recordBlock(WorkItems& in, bool shown);

  AcuteEngineRun& run_;
  // Held by reference, like run_, so both must outlive the writer.
  const CecRunFacts& facts_;
  const bool excel_;
  // Taken from the work file, not from the settings: it must match the items that are really
  // there, since it adds the chemical items to food lines and tables and swaps the last table.
  bool cumulative_ = false;
  TextOut out_;
  plat::PrintWriter w_;
  plat::RecordFile households_;
  bool householdsOpen_ = false;
  bool householdsWarned_ = false;
};

void CecReportWriter::write() {
  AcuteRunSettings& s = run_.settings();
  Progress(run_, "Completing CEC report: step 4 of 4");
  YieldTestingCancel(run_);
  out_.open(run_, kReportFile);
  if (excel_) w_.tab(144).text("xxx").endl();

  // The header of the record file.
  {
    plat::ItemReader file;
    OpenWorkFile(run_, file, kRecordFile);
    WorkItems in(run_, file, kRecordFile);
    // Reading the flag moves the reader on to the heading lines. The value itself is replaced
    // below by the flag of the sorted file, which is the one the tables and records go by.
    cumulative_ = in.i16() != 0;
    // The heading ends at a line that is exactly 9999. A longer line that merely begins with 9999
    // doesn't end it, but isn't printed either.
    for (std::string line = in.line(); line != "9999"; line = in.line())
      if (line.compare(0, 4, "9999") != 0) w_.line(line);
  }

  plat::ItemReader file;
  OpenWorkFile(run_, file, kSortedFile);
  WorkItems in(run_, file, kSortedFile);
  w_.endl();
  cumulative_ = in.i16() != 0;
  // Just this survey's records need the look-up file. If it can't be found or opened the report
  // still runs, and householdLabel deals with the closed file.
  if (run_.state.ConsumptionDatabase == 0) {
    const auto path = plat::resolveExisting(run_.SupportFiles[6], run_.state.ProgramFolder);
    householdsOpen_ = path && households_.open(*path, 6);
  }
  for (int p = 1; p <= run_.Pops.Count; ++p) {
    Progress(run_, "Completing CEC report: step 4 of 4; population #" + Str(p) + "  Sorting...");
    run_.ui.yield();
    populationBlock(in);
    flush();
  }
  // Needed when there are no populations: the loop's own flush hasn't run then, and the heading
  // lines are still in the page writer.
  flush();
  // The file must be closed before it is copied, so that the copy gets the complete report.
  out_.close();
  run_.CecFileSaved = CopyCecReport(run_, s.CecFileName);
}

void CecReportWriter::populationBlock(WorkItems& in) {
  const AcuteRunSettings& s = run_.settings();
  std::string number, name;
  SplitPopulationLine(in.line(), number, name);
  const int32_t actual = in.i32();
  const int16_t basis = in.i16();
  float tail[2] = {0, 0}, amount[2] = {0, 0};
  // The head has two shapes. Basis 0 gives a tail percent and its exposure bound, twice; any other
  // basis gives just the low and the high amount. SortCecRecords writes them in this order, and
  // reading the wrong shape would shift every later item.
  if (basis == 0) {
    for (int b = 0; b < 2; ++b) {
      tail[b] = in.f32();
      amount[b] = in.f32();
    }
  } else {
    amount[0] = in.f32();
    amount[1] = in.f32();
  }
  const int32_t entries = in.i32();

  // An empty section still carries its two record counts. Both are read and dropped so that the
  // next population starts at its title line.
  if (actual == 0) {
    w_.line(kRule).line(name).line("No CEC records for this population").endl();
    in.i32();
    in.i32();
    w_.endl().endl();
    return;
  }
  w_.line(kRule).line(name);
  if (basis == 0) {
    // The file holds the size of the tail and the report shows the percentile: a tail of 5 prints
    // as 95.
    w_.text("Low percentile for CEC records:").text(Str(100 - tail[0])).tab(40).text("Exposure (mg/day) = ");
    w_.text(Pic(amount[0], "####.######")).endl();
    w_.text("High percentile for CEC records:").text(Str(100 - tail[1])).tab(40).text("Exposure (mg/day) = ");
    w_.text(Pic(amount[1], "####.######")).endl();
  } else {
    w_.text("Low exposure amount for CEC records (mg/day) = ").text(Pic(amount[0], "####.######")).endl();
    // A high amount of 0 is taken as none given, so it gets a sentence of its own instead of being
    // printed as a bound.
    if (amount[1] != 0)
      w_.text("High exposure amount for CEC records (mg/day) = ").text(Pic(amount[1], "####.######")).endl();
    else
      w_.line("No high exposure amount for CEC records specified.");
  }
  w_.line("Number of actual records in this interval:" + Str(static_cast<long long>(actual))).endl();
  criticalFoodsTable(in, entries);

  // The first count covers every record in the section, the second was added up over the printable
  // ones alone. With 500 records and CecMaxRecords 200 the report says 200, though 500 records
  // follow in the file.
  const int32_t written = in.i32();
  const int32_t represented = in.i32();
  w_.endl();
  w_.text("Number of printed records =").text(Pr(static_cast<long long>(std::min(written, s.CecMaxRecords)))).endl();
  w_.text("Number of records represented =").text(Pr(static_cast<long long>(represented))).endl();
  w_.line(run_.state.TwoDayAverage == 0
              ? " (nf = number of foods/ff reported for this daily exposure amount (exceeding minimum contribution)"
              : " (nf = number of foods/ff reported for this 2-day avg exposure amount (exceeding minimum "
                "contribution)");
  w_.line(" (nx = number of times this exposure amount was computed for the same person on the same day.)").endl();

  const bool csfii = run_.state.ConsumptionDatabase == 0;
  if (!excel_) {
    w_.line("Demographic data for each record:");
    w_.line(csfii ? "  PID   HH-SPNUM  Day Sex   Age    BW-kg   NF   NX    Tot Expos   Samplwt"
                  : "  PID   SEQN      Day Sex   Age    BW-kg   NF   NX    Tot Expos   Samplwt");
    w_.line(" -----  --------  --- ---   ---   ------   --  ----  -----------  -------").endl().endl();
    w_.line("      Exposure contribution data by food/ff consumed (NF lines):");
    w_.line("    Food      FF  Amt(g)    Residue   Adj#1  Adj#2   Contributn  Percnt");
    w_.line("  ----------  --- ------  ----------  -----  -----   ----------  ------").endl();
  } else {
    w_.line("Demographic data for each record:                                   Exposure contribution data by "
            "food/ff consumed (NF lines):");
    w_.line(csfii ? "  PID,  HH-SPNUM, Day,Sex,  Age,   BW-kg,  Nf,  Nx,   Tot Expos,  Samplwt,  Food,   FF, Amt(g),   "
                    "Residue , Adj#1, Adj#2,  Contributn, Percnt"
                  : "  PID,  SEQN,     Day,Sex,  Age,   BW-kg,  Nf,  Nx,   Tot Expos,  Samplwt,  Food,   FF, Amt(g),   "
                    "Residue , Adj#1, Adj#2,  Contributn, Percnt");
    w_.line(" -----, --------, ---,---,  ---,  ------,  --, ----, -----------, -------,--------, --, ------, "
            "----------, -----, -----,  ----------, ------")
        .endl();
  }
  // Records past CecMaxRecords are read with shown false: they print nothing but bring the reader
  // to the next population.
  for (int32_t r = 1; r <= written; ++r) {
    recordBlock(in, r <= s.CecMaxRecords);
    // Keeps the page writer near 1 MB (1,048,576 characters) for large populations. The test comes
    // after a whole record, so the text can go over that by one record.
    if (w_.contents().size() > (1u << 20)) flush();
  }
  w_.endl().endl();
}

std::string CecReportWriter::householdLabel(int32_t pid) {
  plat::RecordBuffer rec(6);
  // The read isn't tried while the file is closed, so both failures end up here. The flag belongs
  // to the writer, which limits the message to one per report however many participants are
  // missing.
  if (!(householdsOpen_ && households_.read(pid, rec)) && !householdsWarned_) {
    householdsWarned_ = true;
    const std::string& name = run_.SupportFiles[6];
    const std::string problem =
        name.empty() ? "DrevSupport.txt names no household look-up file"
        : householdsOpen_
            ? "The household look-up file " + name + " holds no record for participant" + Str(static_cast<long long>(pid))
            : "The household look-up file " + name + " can't be read";
    run_.ui.msg(problem + ", so the CEC report shows household and sample person numbers it can't look up as 0-00.",
                "CEC report", plat::Buttons::OK, plat::Icon::Exclamation);
  }
  // The 6-byte record is a 4-byte household number followed by a 2-byte person number. Person
  // numbers 0 to 9 get a leading zero, so household 12345 with person 3 becomes 12345-03.
  const int spn = rec.i16(4);
  return Pic(static_cast<long long>(rec.i32(0)), "#####") + "-" + (spn >= 0 && spn < 10 ? "0" : "") +
         plat::bareForm(static_cast<long long>(spn));
}

void CecReportWriter::recordBlock(WorkItems& in, bool shown) {
  // The items up to nx are the demographic text that SortCecRecords passes on as it found it;
  // exposure and weight are the two values it appends.
  in.i32();  // record number
  const int32_t pid = in.i32();
  const int32_t household = in.i32();
  const int16_t day = in.i16();
  const std::string sex = in.text();
  const std::string age = in.text();
  const float bw = in.f32();
  const int16_t nf = in.i16();
  const int16_t nx = in.i16();
  const float exposure = in.f32();
  const int32_t weight = in.i32();
  if (nf < 0) in.bad();
  if (shown) {
    std::string person;
    if (run_.state.ConsumptionDatabase == 0)
      person = householdLabel(pid);
    else
      person = Pic(static_cast<long long>(household), "#####");
    // In the comma form each tab stops one column earlier, because the comma takes that column:
    // tab 8 and a comma put the value in column 9, the same place as in the text form.
    const std::string sep = excel_ ? "," : "";
    w_.tab(2).text(Pic(static_cast<long long>(pid), "#####"));
    w_.tab(excel_ ? 8 : 9).text(sep).text(person);
    w_.tab(excel_ ? 18 : 19).text(sep).text(Str(static_cast<int>(day)));
    w_.tab(excel_ ? 23 : 24).text(sep).text(sex);
    w_.tab(excel_ ? 28 : 29).text(sep).text(age);
    w_.tab(excel_ ? 34 : 35).text(sep).text(Pic(bw, "###.##"));
    w_.tab(excel_ ? 42 : 43).text(sep).text(Pic(static_cast<int>(nf), "##"));
    w_.tab(excel_ ? 47 : 48).text(sep).text(Pic(static_cast<int>(nx), "####"));
    w_.tab(excel_ ? 53 : 54).text(sep).text(Pic(exposure, "###.#######"));
    w_.tab(excel_ ? 66 : 67).text(sep).text(Pic(static_cast<long long>(weight), "######"));
    // The comma form leaves the line open so that the first food continues on it. With nf 0 the
    // endl after the loops closes it.
    if (!excel_) w_.endl();
  }
  for (int k = 1; k <= nf; ++k) {
    const int32_t commodity = in.i32();
    const int16_t foodForm = in.i16();
    float v[6];
    for (float& x : v) x = in.f32();
    int16_t chemicals = 0;
    if (cumulative_) {
      // The count is stored with a sign that plays no part here: the loop below uses its absolute
      // value, so -3 and 3 both read three chemical lines.
      chemicals = in.i16();
      in.i32();
    }
    if (shown) {
      const std::string food = label(commodity);
      if (!excel_) {
        w_.tab(3).text(food).tab(15).text(Pic(static_cast<int>(foodForm), "###"));
        w_.tab(19).text(Pic(v[0], "####.#")).tab(27).text(Pic(v[1], "###.######"));
        w_.tab(39).text(Pic(v[2], "##.##")).tab(46).text(Pic(v[3], "##.##"));
        w_.tab(53).text(Pic(v[4], "###.#######")).tab(66).text(Pic(v[5], "###.##")).endl();
      } else {
        // Later foods repeat none of the ten demographic columns. These nine commas and the one
        // before the food put the food in column 11, as on the record's first line.
        if (k > 1) w_.text(",,,,,,,,,");
        w_.tab(74).text(",").text(food).tab(86).text(",").text(Pic(static_cast<int>(foodForm), "###"));
        w_.tab(90).text(",").text(Pic(v[0], "####.#")).tab(98).text(",").text(Pic(v[1], "###.######"));
        w_.tab(110).text(",").text(Pic(v[2], "##.##")).tab(117).text(",").text(Pic(v[3], "##.##"));
        w_.tab(124).text(",").text(Pic(v[4], "###.#######")).tab(137).text(",").text(Pic(v[5], "###.##")).endl();
      }
    }
    for (int c = 0; c < std::abs(static_cast<int>(chemicals)); ++c) {
      const int32_t number = in.i32();
      const float residue = in.f32(), contribution = in.f32(), percent = in.f32();
      // Skipped after the four items are read, so a hidden record still uses up its chemical
      // lines.
      if (!shown) continue;
      if (!excel_) {
        w_.tab(11).text("    Chem #").tab(21).text(Pic(static_cast<long long>(number), "##"));
        w_.tab(25).text(Pic(residue, "###.######")).tab(51).text(Pic(contribution, "###.#######"));
        w_.tab(64).text(Pic(percent, "###.##")).endl();
      } else {
        // Ten commas and one more put the label in column 12, under FF. Two commas then lead to
        // Residue in 14, three to the contribution in 17 and one to the percent in 18.
        w_.text(",,,,,,,,,,").tab(82).text(",").text("  Chem #").text(Pic(static_cast<long long>(number), "##"));
        w_.tab(95).text(",,").text(Pic(residue, "###.######")).tab(120).text(",,,").text(Pic(contribution, "###.#######"));
        w_.tab(135).text(",").text(Pic(percent, "###.##")).endl();
      }
    }
  }
  // Takes the blank line that closes each record, so the next read starts at a new record or
  // section.
  in.line();
  if (shown) w_.endl();
}

void CecReportWriter::criticalFoodsTable(WorkItems& in, int32_t entryCount) {
  const AcuteRunState& st = run_.state;
  const float minimum = st.SpecMinPerc;
  // SpecMinPerc is a fraction while the file's percents run to 100: 0.01 becomes 1. The product is
  // rounded to single precision, the type of the percents it is compared with.
  const float threshold = plat::toSingle(static_cast<double>(minimum) * 100.0);
  const int maxCommodity = std::max<int32_t>(st.MaxCommodityIndex, 0);

  // Table 1: foods with food forms.
  w_.endl().line("Critical foods with foodforms for this population (as derived from these records):");
  if (minimum != 0)
    w_.line("Only foods/foodforms with percent contribution >=" + Str(minimum * 100.0f) + " are reported.");
  w_.line("  N=number of appearances in all records (including duplicates)");
  w_.line("  %=percent of total exposure for all records (including duplicates)").endl();
  if (!excel_) {
    w_.line(cumulative_ ? "Food         FF       N     Percent   Food Name     Chemical Contributors"
                        : "Food         FF       N     Percent   Food Name    ");
    w_.line(cumulative_ ? "----------   ---    -----   -------   ------------- -----------------------------"
                        : "----------   ---    -----   -------   -------------");
  } else {
    w_.line(cumulative_ ? "Food,        FF,      N  ,  Percent,  Food Name    ,Chemical Contributors"
                        : "Food,        FF,      N  ,  Percent,  Food Name    ");
    w_.line(cumulative_ ? "----------,  ---,    -----,  -------,  -------------,-----------------------------"
                        : "----------,  ---,    -----,  -------,  -------------");
  }
  std::vector<int32_t> totalN(static_cast<size_t>(maxCommodity) + 1, 0);
  std::vector<float> totalP(static_cast<size_t>(maxCommodity) + 1, 0.0f);
  std::vector<ChemicalShare> shares;
  std::vector<float> values;
  for (int32_t e = 1; e <= entryCount; ++e) {
    const int32_t commodity = in.i32();
    const int16_t foodForm = in.i16();
    const int32_t n = in.i32();
    const float percent = in.f32();
    const std::string name = in.text();
    // Guards the two total vectors. A commodity outside the range still appears in the first table
    // but is left out of the totals behind the second.
    if (commodity >= 0 && commodity <= maxCommodity) {
      totalN[commodity] += n;
      totalP[commodity] += percent;
    }
    // With a minimum of 0 the threshold is 0 too, so entries of zero percent are listed as well.
    const bool shown = threshold <= percent;
    if (shown) {
      const std::string sep = excel_ ? "," : "";
      w_.text(label(commodity)).text(sep).tab(14).text(Pic(static_cast<int>(foodForm), "###")).text(sep);
      w_.tab(21).text(Pic(static_cast<long long>(n), "#####")).text(sep);
      w_.tab(29).text(Pic(percent, "###.##")).text("%").text(sep).tab(39).text(name).endl();
    }
    if (!cumulative_) continue;
    const int16_t count = in.i16();
    in.text();
    shares.clear();
    // The chemical lines are read before the test for shown, because an entry below the threshold
    // has them in the file too.
    for (int c = 0; c < count; ++c) shares.push_back(ReadChemicalLine(in));
    if (!shown || shares.empty()) continue;
    if (!excel_) {
      w_.tab(47).text("Chemical               Perc.").endl();
      w_.tab(47).text("--------------------  -------").endl();
    } else {
      // Four commas and the one after the tab lead to column 6, Chemical Contributors, leaving the
      // five food columns empty.
      w_.text(",,,,").tab(47).text(",").text("Chemical            ,  Perc.").endl();
      w_.text(",,,,").tab(47).text(",").text("--------------------, -------").endl();
    }
    for (int32_t c : LargestFirst(PercentColumn(shares))) {
      const ChemicalShare& sh = shares[c - 1];
      const std::string text = sh.text.substr(0, 20);
      if (!excel_)
        w_.tab(47).text(text).tab(69).text(Pic(sh.percent, "###.##")).text("%").endl();
      else
        w_.text(",,,,").tab(47).text(",").text(text).tab(68).text(",").text(Pic(sh.percent, "###.##")).text("%").endl();
    }
  }
  w_.endl();

  // Without chemicals the second table is built purely from the totals gathered above and reads
  // nothing from the file.
  if (!cumulative_) {
    // Table 2: foods without food forms.
    w_.endl().line("Critical foods (without foodforms) for this population (as derived from these records):");
    if (minimum != 0) w_.line("Only foods with percent contribution >=" + Str(minimum * 100.0f) + " are reported.");
    w_.line("  N=number of appearances in all records (including duplicates)");
    w_.line("  %=percent of total exposure for all records (including duplicates)").endl();
    if (!excel_) {
      w_.line("Food           N     Percent   Food Name    ");
      w_.line("----------   -----   -------   -------------");
    } else {
      w_.line("Food      ,     N ,  Percent,   Food Name    ");
      w_.line("----------,  -----,  -------,  -------------");
    }
    // Both lists start with a filler so that a position from LargestFirst fits them alike. Totals
    // of 2.5 for food 5 and 7.5 for food 9 give foods 0, 5, 9; the order comes back as 2, 1, so
    // food 9 is printed first.
    std::vector<int32_t> foods(1, 0);
    values.assign(1, 0.0f);
    for (int f = 1; f <= maxCommodity; ++f) {
      // With no minimum the threshold of 0 would let in every commodity that doesn't occur in the
      // records, hence the separate test for a total above 0.
      const bool take = minimum != 0 ? threshold <= totalP[f] : totalP[f] > 0;
      if (!take) continue;
      foods.push_back(f);
      values.push_back(totalP[f]);
    }
    const std::string sep = excel_ ? "," : "";
    for (int32_t c : LargestFirst(values)) {
      const int f = foods[c];
      w_.text(label(f)).text(sep).tab(14).text(Pic(static_cast<long long>(totalN[f]), "#####")).text(sep);
      w_.tab(22).text(Pic(totalP[f], "###.##")).text("%").text(sep).tab(33).text(commodityName(f)).endl();
    }
    return;
  }

  // Table 3: chemical contributors.
  w_.line(in.line()).endl();
  const int16_t chemicals = in.i16();
  if (chemicals <= 0) return;
  const std::string lead = excel_ ? "," : "";
  w_.text(lead).text("Chemical").tab(27).text(lead).text("Percent").tab(40).text(lead).text("  Food Contributors").endl();
  w_.text(lead).text("------------------------").tab(27).text(lead).text("--------").tab(40).text(lead);
  w_.text("----------------------").endl();
  std::vector<FoodShare> foods;
  for (int c = 0; c < chemicals; ++c) {
    const int32_t number = in.i32();
    const float percent = in.f32();
    w_.text(lead).text(Pic(static_cast<long long>(number), "##")).tab(5).text(chemicalName(number).substr(0, 20));
    w_.tab(27).text(lead).text(Pic(percent, "###.##")).text("%").endl();
    const int32_t count = in.i32();
    in.text();
    foods.clear();
    for (int32_t j = 0; j < count; ++j) {
      FoodShare f;
      f.commodity = in.i32();
      f.foodForm = in.i16();
      f.percent = in.f32();
      foods.push_back(f);
    }
    // The test follows the reading loop, so the reader already stands at the next chemical.
    if (foods.empty()) continue;
    if (!excel_) {
      w_.tab(40).text("  RAC       FF    Perc.").endl();
      w_.tab(40).text("----------  ---   -------").endl();
    } else {
      w_.text(",,").tab(40).text(",").text("  RAC,      FF,   Perc.").endl();
      w_.text(",,").tab(40).text(",").text("----------, ---,  -------").endl();
    }
    for (int32_t j : LargestFirst(PercentColumn(foods))) {
      const FoodShare& f = foods[j - 1];
      // Foods under the threshold are dropped here, after the sort. The percent is tested on its
      // own, without regard to the food's share in the first table.
      if (!(threshold <= f.percent)) continue;
      if (!excel_) {
        w_.tab(40).text(label(f.commodity)).tab(52).text(Pic(static_cast<int>(f.foodForm), "###"));
        w_.tab(57).text(Pic(f.percent, "###.##")).text("%").endl();
      } else {
        w_.text(",,").tab(40).text(",").text(label(f.commodity)).text(", ");
        w_.text(Pic(static_cast<int>(f.foodForm), "###")).text(",  ").text(Pic(f.percent, "###.##")).text("%").endl();
      }
    }
  }
  w_.endl();
}

}  // namespace

// Each call makes a new writer, so the page text, the look-up file and the one-time warning start
// afresh.
void AssembleCecReport(AcuteEngineRun& run, const CecRunFacts& facts) {
  CecReportWriter(run, facts).write();
}

}  // namespace peakrun40::cec
