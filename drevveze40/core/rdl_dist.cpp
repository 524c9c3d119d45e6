/*
 * Tabulates the distribution that one grid row describes and words the result as a report. The
 * computation settles the type first, then checks the parameter cells from left to right or reads
 * the RDF file, and builds the table last. Its status stays 1 until the table is complete, so an
 * early return always means a stop. The current column follows the cell being examined and so
 * marks the place of a fault. The report works from the finished result alone and does not go back
 * to the grid.
 */
#include "drevveze40/core/rdl_dist.h"

#include <cstdio>

#include "common/core/rdf_reader.h"
#include "platform/core/text.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace drevveze40 {

namespace {

const char* const kTypeTitle = "Compute Distribution for specified function";
const char* const kCellTitle = "Distribution Calculation";

}  // namespace

DistOutcome ComputeDistribution(CellGrid& g, int row, const std::string& residueFolder, plat::Ui& ui,
                                rdf::Progress& progress, const DistOptions& options) {
  DistOutcome out;
  DistComputation& d = out.result;
  d.row = row;
  // Leaves out.col and out.focusGrid as they are, so they must be set before the call.
  const auto stop = [&](const std::string& text, const std::string& title, plat::Icon icon) {
    ui.msg(text, title, plat::Buttons::OK, icon);
    out.status = 1;
    return out;
  };

  // The type.
  out.col = 1;
  const std::string typeText = g.cell(row, 1);
  if (plat::trim(typeText).empty())
    return stop("There is no distribution type entered in this row.", kTypeTitle, plat::Icon::Exclamation);
  const double typeValue = plat::val(typeText);
  // Above 6 or negative: no type.  A positive fraction that rounds to 0 (0.4) is type 0.
  const long long type = typeValue > 6 ? 7 : typeValue < 0 ? -1 : plat::roundHalfEven(typeValue);
  if (type == 0)
    return stop("Distribution type '0' generates a constant, not a distribution .", kTypeTitle, plat::Icon::Information);
  if (type < 1 || type > 6)
    return stop("Distribution type is out of bounds (0-6 only).", kTypeTitle, plat::Icon::Exclamation);
  d.type = static_cast<int>(type);

  // A checked parameter cell: not blank, a number, not negative.
  const auto checked = [&](int col, float& v) {
    // Set before the tests, so that a failure points at this cell.
    out.col = col;
    const std::string t = g.cell(row, col);
    // The first fault found is the one shown; zero passes.
    const char* fault = plat::trim(t).empty()         ? "Mandatory data entry field."
                        : !plat::isNumeric(t)   ? "Non-numeric values not acceptable."
                        : plat::val(t) < 0      ? "Negative values not acceptable."
                                                : nullptr;
    if (fault) {
      ui.msg(fault, kCellTitle, plat::Buttons::OK, plat::Icon::Information);
      out.focusGrid = true;
      return false;
    }
    v = plat::toSingle(plat::val(t));
    return true;
  };
  // A blank cell gives 0, but a cell with text must pass the same tests as a mandatory one.
  const auto optionalBound = [&](int col, float& v) {
    out.col = col;
    if (plat::trim(g.cell(row, col)).empty()) {
      v = 0;
      return true;
    }
    return checked(col, v);
  };

  if (d.type <= 5) {
    float* p = d.param;
    // The second cell is not examined when the first fails, so a single message appears. It has
    // been shown by then, and out still carries status 1.
    if (!checked(2, p[1]) || !checked(3, p[2])) return out;
    switch (d.type) {
      case 1:
        if (p[2] < p[1])
          return stop("Upper value must be >= lower value. Fix and try again.", "Uniform Distribution",
                      plat::Icon::Information);
        break;
      case 3:
        // Compared before the third cell is read, so that the current column is still that of the
        // middle value. Equal values pass: 1, 1, 1 is accepted.
        if (p[2] < p[1])
          return stop("Middle value must be >= lower value. Fix and try again.", options.triangularOrderTitle,
                      plat::Icon::Information);
        if (!checked(4, p[3])) return out;
        if (p[3] < p[2])
          return stop("Upper value must be >= middle value. Fix and try again.", options.triangularOrderTitle,
                      plat::Icon::Information);
        break;
      default:
        if (!optionalBound(4, p[3])) return out;
        break;
    }
    // The Pareto quantile divides by the shape.
    if (d.type == 2 && p[2] == 0) {
      // Reading the optional bound moved the current column to 4; it goes back to the shape's
      // cell.
      out.col = 3;
      out.focusGrid = true;
      return stop(options.paretoShapeText, options.paretoShapeTitle, plat::Icon::Information);
    }
    dist::buildParametricTable(d.type, p[1], p[2], p[3], d.table);
    d.highValues = dist::exceedsHighValueLimit(d.table, d.type >= 2);
    out.status = 0;
    return out;
  }

  // Type 6: the values of an RDF file.
  out.col = 2;
  // The name goes on in capitals. The cell is rewritten only when the extension is added: "field"
  // becomes "FIELD.RDF" in the grid, while "field.rdf" stays as typed.
  std::string name = plat::upper(plat::trim(g.cell(row, 2)));
  if (!plat::endsWithNoCase(name, ".RDF")) {
    name += ".RDF";
    g.setCell(row, 2, name);
  }
  d.rdfName = name;
  // Used for the existence test and the messages; the reader gets name and folder separately.
  const std::string path = plat::hasFolder(name) ? name : residueFolder + name;
  if (!plat::fileExists(path))
    return stop("Can't find RDF file " + path + ". Please check the path or filename.", "RDF file specification error",
                plat::Icon::Information);

  rdf::RdfReaderConfig config;
  config.messages = options.rdfMessages;
  rdf::RdfReadResult r = rdf::ReadRDFFiles({name}, residueFolder, config, ui, progress);
  if (r.status != 0) {
    if (r.status == 1) progress.end();  // the reader began the progress display
    return out;
  }
  const int64_t n = static_cast<int64_t>(r.values.size());
  // The sort range runs from 1 to n, so a file without single values skips it. The sort has to
  // come before the table is built from the values.
  if (n > 0) {
    progress.note("Sorting");
    rdf::SortResidueValues(r.values, 1, n);
  }
  progress.end();
  // One name was passed to the reader, so its counts are in the first entry.
  d.counts = r.files[0];
  // The zero and LOD counts go into the table too, so a file without listed values can still give
  // a distribution.
  if (dist::buildEmpiricalTable(d.counts.zeroCount, d.counts.lodCount, d.counts.lodValue, r.values.data(), n,
                                d.table) != dist::TableStatus::Ok)
    return stop("RDF file " + path +
                    " holds no residue values and no TOTALZ or TOTALLOD count: there is no distribution to compute.",
                "Compute RDF distribution", plat::Icon::Information);
  d.highValues = dist::exceedsHighValueLimit(d.table, false);
  out.status = 0;
  return out;
}

std::string distReportText(const DistComputation& d, const DistOptions& options) {
  const bool plain = options.headingNumbers == HeadingNumbers::Plain;
  // strForm puts a blank before a positive number (" 1"), which is why the labels below end
  // without one.
  const auto num = [&](float v) { return plain ? plat::plainForm(v) : plat::strForm(v); };
  const auto count = [&](long long v) { return plain ? plat::plainForm(v) : plat::strForm(v); };
  const std::string inRow = count(d.row) + " of the RDL";
  const float* p = d.param;

  plat::PrintWriter w;
  switch (d.type) {
    case 1:
      w.line("Uniform Distribution computed from parameters in row" + inRow);
      w.line("Lower bound =" + num(p[1]));
      // The computation refuses negative values and an upper bound below the lower one, so the
      // upper bound is 0 only when both are; the line is then left out.
      if (p[2] != 0) w.line("Upper bound =" + num(p[2]));
      break;
    case 2:
      w.line("Pareto Distribution computed from parameters in row" + inRow);
      w.line("Location =" + num(p[1]));
      w.line("Shape =" + num(p[2]));
      // Zero is also what a blank cell gives, so no bound is reported.
      if (p[3] != 0) w.line("Upper bound =" + num(p[3]));
      break;
    case 3:
      w.line("Triangular Distribution computed from parameters in row" + inRow);
      w.line("Lower bound =" + num(p[1]));
      w.line("Most likely observation =" + num(p[2]));
      w.line("Upper bound =" + num(p[3]));
      break;
    case 4:
    case 5:
      w.line(std::string(d.type == 4 ? "Normal" : "Log-Normal") + " Distribution computed from parameters in row" + inRow);
      w.line("Mean =" + num(p[1]));
      w.line("Standard Deviation =" + num(p[2]));
      if (p[3] != 0) w.line("Upper bound =" + num(p[3]));
      break;
    case 6: {
      const rdf::FileCounts& c = d.counts;
      w.line("Distribution computed from RDF file " + d.rdfName + " as designated in row" + inRow);
      w.line("TOTALZ =" + count(c.zeroCount));
      w.line("TOTALNZ =" + count(c.singleValueCount));
      // A chemical count of zero marks an ordinary file. A cumulative one gets the note in place
      // of the frequency and LOD lines.
      if (c.chemicalCount == 0) {
        w.line("TOTALFREQ =" + count(c.pairCount));
        w.line("TOTALLOD =" + count(c.lodCount) + "  LODRES =" + num(c.lodValue) + " ppm");
      } else {
        w.line("This RDF file contains cumulative residue data for" + count(c.chemicalCount) +
               " chemicals. Only the cumulative (total)");
        w.line("   residue distribution is displayed here. (Note: If this residue file is used in a non-");
        w.line("   cumulative analysis, the chemical-specific (component) residue amounts will be ignored.)");
      }
      break;
    }
  }
  w.endl();
  w.line("Random sampling values (RSV) from 0 to 1.00* and resulting residue values");
  w.tab(5).text("RSV,").tab(17).text("Residue Val").endl();
  w.tab(5).text("---,").tab(17).text("-----------").endl();
  char rsv[16];
  for (int k = 0; k < dist::kTableRows; ++k) {
    // The label is made from whole numbers, which keeps rounding out of it: k = 7 gives 0 and 07,
    // printed as "0.07,".
    std::snprintf(rsv, sizeof rsv, "%d.%02d,", k / 100, k % 100);
    w.tab(5).text(rsv).tab(17).num(d.table.rows[k]).endl();
  }
  // The top value is held apart from the rows, since it belongs to the highest sampling value and
  // not to a step of 0.01.
  w.tab(5).text("1.00,").tab(17).num(d.table.top).endl();
  w.endl();
  if (d.highValues) {
    w.line("WARNING!! The higher residue values derived from this distribution appear to be too high (>1000 ppm).");
    w.endl();
  }
  w.line("*highest RSV is actually 0.9999999; 1.0 cannot be generated.");
  return w.contents();
}

}  // namespace drevveze40
