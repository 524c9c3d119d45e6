/*
 * Builds the documentation report as text, piece by piece, in the one writer out_. Each call
 * appends, so the order of the calls is the order of the report: heading once, then for each file
 * fileHeading, documentationAndTotals and valueTables, which closes the file's block with a double
 * rule. The file type code given to the constructor picks the titles and column headings. Totals
 * are the counts handed in, while the tables show only the values and pairs that were kept.
 */
#include "scriber10/core/report.h"

#include <algorithm>

#include "platform/core/numforms.h"
#include "platform/core/text.h"
#include "scriber10/core/state.h"

namespace scriber10 {

namespace {

const std::string kDoubleRule(80, '=');

bool listsIndex(int code) { return code == kRdfInR10 || code == kRdfInRs7 || code == kRdfInR98; }

// Header lines of these keywords (written in upper case) are not documentation.
bool isCountLine(const std::string& line) {
  // The keyword may stand anywhere in the line and its case must match. TOTALNZ needs its own
  // entry because it does not contain TOTALZ.
  for (const char* k : {"TOTALZ", "TOTALNZ", "TOTALFREQ", "TOTALLOD", "LODRES"})
    if (line.find(k) != std::string::npos) return true;
  return false;
}

}  // namespace

std::string valueHeading(int code) {
  switch (code) {
    case kSingleCdf:
    case kCdfInAgx: return "Contact Amt";
    case kSingleEdf:
    case kEdfInAgx: return "Exposure Amt";
    default: return "Residue Amt";
  }
}

std::string pairHeading(int code) { return "Freq " + valueHeading(code); }

std::string viewerCaption(int code) {
  switch (code) {
    case kSingleRdf: return "RDF file documentation";
    case kSingleCdf: return "CDF file documentation";
    case kSingleEdf: return "EDF file documentation";
    case kRdfInR10: return "RDF file documentation for R10 file";
    case kRdfInAgx: return "RDF file documentation for AGX file";
    case kCdfInAgx: return "CDF file documentation for AGX file";
    case kEdfInAgx: return "EDF file documentation for AGX file";
    case kRdfInRs7: return "RDF file documentation for RS7 file";
    case kRdfInR98: return "RDF file documentation for R98 file";
    default: return "";
  }
}

// Entry 0 is unused and blank entries name no file, so the count starts at 1 and skips them: "",
// "a.rdf", "", "b.rdf" gives 2. A single file has its name in the title and no count.
void DocumentationReport::heading(const std::vector<std::string>& list, const std::string& firstPath) {
  if (code_ >= kSingleRdf && code_ <= kSingleEdf) {
    out_.line("Documentation of " + firstPath);
    out_.endl();
    out_.line(std::string(80, '-'));
    return;
  }
  long long count = 0;
  for (std::size_t i = 1; i < list.size(); ++i)
    if (!plat::trim(list[i]).empty()) ++count;
  out_.line("Documentation of " + kind_ + " files used in " + source_);
  out_.text("Number of " + kind_ + " files = ").num(count).endl();
  out_.line(kDoubleRule);
}

// A single file is already named in the title, so codes 1 to 3 write nothing here.
void DocumentationReport::fileHeading(const std::string& entry, int index) {
  if (code_ >= kSingleRdf && code_ <= kSingleEdf) return;
  const std::string kindOfFile = code_ == kCdfInAgx ? "CDF" : code_ == kEdfInAgx ? "EDF" : "RDF";
  out_.text(kindOfFile + " file = " + entry);
  if (listsIndex(code_)) out_.text("  Index =").num(index);
  out_.endl();
}

void DocumentationReport::documentationAndTotals(const std::vector<std::string>& headerLines,
                                                 const rdf::FileCounts& c) {
  bool documented = false;
  for (const std::string& line : headerLines) {
    if (isCountLine(line) || line.empty()) continue;
    // The opening waits for the first line kept, so a header of nothing but count lines and empty
    // lines gets neither this line nor the closing one.
    if (!documented) out_.line("Documentation:");
    documented = true;
    out_.line(line);
  }
  if (documented) {
    out_.line("End Documentation");
    out_.endl();
  }
  out_.text("Total declared zero residues =").num(static_cast<long long>(c.zeroCount)).endl();
  // A non-zero chemicalCount marks a cumulative file, for which the row count is reported in place
  // of the LOD figures.
  if (c.chemicalCount == 0) {
    out_.text("Total declared LOD residues =").num(static_cast<long long>(c.lodCount));
    if (c.lodCount != 0) out_.text("LOD value =").num(c.lodValue);
    out_.endl();
  } else {
    out_.line("This is a cumulative RDF file with" + plat::strForm(static_cast<long long>(c.chemicalCount)) +
              " rows of chemical-specific residues ");
    out_.line("  following the total cumulative residue in the left-most column of each row.");
  }
}

void DocumentationReport::valueTables(const rdf::FileCounts& c, const FileValues& v) {
  out_.text("Total declared non-zero residues =").num(static_cast<long long>(c.singleValueCount)).endl();
  if (c.singleValueCount > kShownValues) out_.line("Only the first 1000 non-zero residue values are displayed here:");
  // Headings follow the declared count, not the values held: 3 declared values give columns at 1,
  // 15 and 29, and a count of zero or less gives none.
  const int columns = std::min(c.singleValueCount, 6);
  if (columns >= 1) {
    out_.endl();
    for (int j = 1; j <= columns; ++j) out_.tab((j - 1) * 14 + 1).text(valueHeading(code_));
    out_.endl();
    for (int j = 1; j <= columns; ++j) {
      out_.tab((j - 1) * 14 + 1).text("-------------");
      // With six columns the row is ended here and again after the loop, which leaves a blank line
      // above the values; fewer columns leave none.
      if (j == 6) out_.endl();
    }
    out_.endl();
  }
  // A negative count is raised to 0 before the cast; as an unsigned size it would turn huge and
  // lift the limit.
  const std::size_t shown = std::min<std::size_t>(v.values.size(), static_cast<std::size_t>(
                                                                        std::max(c.singleValueCount, 0)));
  for (std::size_t m = 1; m <= shown; ++m) {
    // Values run across in rows of six: value 6 goes to column 6 and ends its row, value 7 starts
    // the next at tab 1, value 8 goes to tab 15.
    const int j = m % 6 == 0 ? 6 : static_cast<int>(m % 6);
    out_.tab((j - 1) * 14 + 1).text(plat::bareForm(v.values[m - 1]));
    if (j == 6) out_.endl();
  }
  if (shown > 0) out_.endl().endl();

  out_.text("Total residue values with frequency count = ").num(static_cast<long long>(c.pairCount)).endl();
  if (c.pairCount > kShownValues) out_.line("Only the first 1000 frequency/residue pairs are shown here:");
  out_.endl();
  const std::size_t pairs = std::min<std::size_t>(v.pairs.size(), static_cast<std::size_t>(std::max(c.pairCount, 0)));
  if (pairs > 0) {
    const int columns4 = static_cast<int>(std::min<std::size_t>(pairs, 4));
    for (int j = 1; j <= columns4; ++j) out_.tab((j - 1) * 20 + 1).text(pairHeading(code_));
    out_.endl();
    for (int j = 1; j <= columns4; ++j) out_.tab((j - 1) * 20 + 1).text("---- ------------");
    out_.endl();
    // Four pairs to a row, the residue five places right of its frequency: pair 6 has j = 2, so 21
    // and 26. No row is ended inside the loop; the step to a new row is left to tab when the
    // column falls back to 1.
    for (std::size_t m = 1; m <= pairs; ++m) {
      const int j = m % 4 == 0 ? 4 : static_cast<int>(m % 4);
      const FrequencyPair& p = v.pairs[m - 1];
      out_.tab((j - 1) * 20 + 1).text(plat::bareForm(static_cast<long long>(p.frequency)));
      out_.tab((j - 1) * 20 + 6).text(plat::bareForm(p.residue));
    }
    out_.endl();
  }
  out_.endl();
  out_.line(kDoubleRule);
}

}  // namespace scriber10
