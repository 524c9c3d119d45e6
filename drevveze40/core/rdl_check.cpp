/*
 * Moves the residue distribution list between the editor's grid and the model. Filling the grid is
 * a plain copy; the way back takes two passes. The first validates row after row into a working
 * copy and tidies the grid cells in place, the second puts the copy into the model. A refusal
 * leaves from the first pass, so the model never holds half a list, though the grid keeps the
 * tidying done up to that point.
 */
#include "drevveze40/core/rdl_check.h"

#include <cmath>
#include <string>

#include "common/core/residue_values.h"
#include "platform/core/text.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"

namespace drevveze40 {

int cellInteger(const std::string& text) {
  double v = plat::val(text);
  // Written as a negation so that a NaN also gives 0. The limit lies within a 32-bit int, so the
  // cast below cannot overflow. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  if (!(std::fabs(v) < 2e9)) return 0;
  return static_cast<int>(plat::roundHalfEven(v));
}

void fillRdlGrid(CellGrid& g, const ResidueFileModel& m) {
  for (int i = 1; i <= kRdlRows; ++i) {
    g.setCell(i, 0, plat::strForm(i));
    for (int c = 1; c < kRdlGridCols; ++c) g.setCell(i, c, "");
    const int t = m.RdlType[i];
    if (t == common::kRdlUnused) continue;
    g.setCell(i, 1, t < 1 ? std::string("0") : plat::strForm(t));
    // Parameter k is shown in column k + 1; a type 6 row has its file name in the place of
    // parameter 1.
    g.setCell(i, 2, t == common::kRdlRdfValues ? m.RdlRdfFile[i] : plat::strForm(m.RdlParam[i][1]));
    if (t >= 1 && t <= 5) g.setCell(i, 3, plat::strForm(m.RdlParam[i][2]));
    if (t >= 2 && t <= 5) g.setCell(i, 4, plat::strForm(m.RdlParam[i][3]));
    if (!m.RdlComment[i].empty()) g.setCell(i, 5, m.RdlComment[i]);
  }
}

namespace {

// One validated row, kept apart from the model until all rows have passed. A row that is never
// filled in stays unused.
struct WorkingRow {
  int type = common::kRdlUnused;
  ParamSlots param{};
  std::string rdfFile, comment;
};

// Trims the cell's text, writes it back and returns it.
std::string tidy(CellGrid& g, int r, int c) {
  std::string t = plat::trim(g.cell(r, c));
  g.setCell(r, c, t);
  return t;
}

}  // namespace

// Any fault other than a line end gets the double-quote text, so call this only after a fault was
// found.
std::string rdfFileNameRefusal(int index, const std::string& name, r10::RdfNameFault fault) {
  const std::string head = "In Residue Distribution List, index " + std::to_string(index);
  if (fault == r10::RdfNameFault::LineEnd) return head + ", the RDF filename may not contain a line end.";
  return head + ", the RDF filename " + name + " may not contain a double quote (\").";
}

RdlCheckOutcome ReadRDL(CellGrid& g, ResidueFileModel& m, plat::Ui& ui) {
  // One element more than there are rows, so that the index is the row number; element 0 is not
  // used.
  std::vector<WorkingRow> work(kRdlRows + 1);
  RdlCheckOutcome out;
  // Shows the message and fills the outcome; the caller returns it at once, so one call reports
  // one fault.
  auto refuse = [&](int row, int col, int flag, const std::string& text, const std::string& title = "Warning") {
    ui.msg(text, title, plat::Buttons::OK, plat::Icon::Information);
    out.errorFlag = flag;
    out.row = row;
    out.col = col;
    return out;
  };

  for (int i = 1; i <= kRdlRows; ++i) {
    const std::string index = std::to_string(i);
    const std::string head = "In Residue Distribution List, index " + index;
    WorkingRow& w = work[i];

    const std::string typeText = tidy(g, i, 1);
    if (typeText.empty()) {
      // Without a type the row counts as unused whatever else it holds, and the second pass will
      // clear its entry in the model.
      for (int c = 2; c <= 5; ++c) g.setCell(i, c, "");
      continue;
    }
    // Types are the whole numbers 0 to 6: a fraction would be taken for another type.
    const double typeValue = plat::val(typeText);
    if (!plat::isNumeric(typeText) || typeValue < 0 || typeValue > 6 || typeValue != std::floor(typeValue))
      return refuse(i, 1, 2, head + ", a valid distribution type (0-6) must be provided.");
    // An entered 0 gets its own code, because the model must tell a constant from an unused row.
    w.type = typeValue == 0 ? common::kRdlConstant : static_cast<int>(typeValue);
    w.comment = plat::trim(g.cell(i, 5));

    if (w.type == common::kRdlRdfValues) {
      std::string name = tidy(g, i, 2);
      if (name.empty()) return refuse(i, 2, 2, head + ", Param #1, a valid RDF filename must be provided.");
      if (plat::isNumeric(name))
        return refuse(i, 2, 2, head + ", a valid filename (with extension .RDF) must be provided.");
      if (const auto fault = r10::rdfFileNameFault(name); fault != r10::RdfNameFault::None)
        return refuse(i, 2, 2, rdfFileNameRefusal(i, name, fault));
      if (!plat::endsWithNoCase(name, ".RDF")) {
        name += ".RDF";
        g.setCell(i, 2, name);
      }
      // The folder is joined without a separator, so ResidueFileFolder must end with one. The full
      // path serves the existence test and its message; the list keeps the name as it stands in
      // the grid.
      const std::string path = plat::hasFolder(name) ? name : m.ResidueFileFolder + name;
      if (!plat::fileExists(path))
        return refuse(i, 2, 2,
                      head + ", a RDF file " + path + " does not exist. This must be corrected before continuing.");
      w.rdfFile = name;
    } else {
      const std::string p1 = tidy(g, i, 2);
      if (p1.empty() || !plat::isNumeric(p1) || !common::ListParam1InRange(plat::val(p1)))
        return refuse(i, 2, 2, head + ", Param #1, a valid parameter value ( >0) must be provided.");
      w.param[1] = plat::toSingle(plat::val(p1));

      if (w.type >= 1 && w.type <= 5) {
        const std::string p2 = tidy(g, i, 3);
        if (p2.empty() || !plat::isNumeric(p2) || !common::ListParam2InRange(plat::val(p2)))
          return refuse(i, 3, 2, head + ", at param #2, a valid parameter value ( >0 ) must be provided.");
        w.param[2] = plat::toSingle(plat::val(p2));
      }
      // The order is tested on the single-precision values, the ones that will be stored.
      if (w.type == 1 && !common::UniformBoundsInOrder(w.param[1], w.param[2]))
        return refuse(i, 3, 1,
                      "In Residue Distribution List, at index " + index +
                          " (distribution type 1) the upper bound (param #2) may not be less than the lower bound "
                          "(param #1).",
                      "Checking RDL");
      if (w.type == 3) {
        const std::string p3 = tidy(g, i, 4);
        if (p3.empty() || !plat::isNumeric(p3) || !common::TriangularHighInRange(plat::val(p3)))
          return refuse(i, 4, 2,
                        "In Residue Distribution List, index " + index +
                            " at param #3, a valid parameter value ( >0 ) must be provided.");
        w.param[3] = plat::toSingle(plat::val(p3));
        if (!common::TriangularInOrder(w.param[1], w.param[2], w.param[3]))
          return refuse(i, 4, 1,
                        "In Residue Distribution List, at index " + index +
                            " (distribution type 3) the param values must be entered in increasing order.");
      }
      if (w.type == 2 || w.type == 4 || w.type == 5) {
        const std::string p3 = tidy(g, i, 4);
        // A blank cell leaves param[3] at 0, the same as an entered zero.
        if (!p3.empty()) {
          const std::string where = "In Residue Distribution List, at index " + index + " (distribution type 2, 4 or 5)";
          if (!plat::isNumeric(p3))
            return refuse(i, 4, 1, where + " param value #3 (the upper bound) must be blank, zero or a real number.");
          w.param[3] = plat::toSingle(plat::val(p3));
          // A negative bound would cap every draw at that negative value: the editor refuses
          // it, although the runs take it as the list check of the suite lets it pass.
          if (w.param[3] < 0 || !common::UpperBoundInRange(w.param[1], w.param[3]))
            return refuse(i, 4, 1,
                          where + " param value #3 (the upper bound) must be zero or at least as large as param #1.");
        }
      }
    }
    // Unused cells are emptied only after the row has passed, so a refused row still shows what
    // was typed. A uniform row (type 1) with a number in column 4 loses it here.
    if (w.type == common::kRdlConstant || w.type == common::kRdlRdfValues) g.setCell(i, 3, "");
    if (w.type == common::kRdlConstant || w.type == 1 || w.type == common::kRdlRdfValues) g.setCell(i, 4, "");
  }

  // Nothing can refuse from here on. RdlCount is the number of used rows, not the highest index:
  // with only rows 1 and 7 used it becomes 2.
  m.RdlCount = 0;
  for (int i = 1; i <= kRdlRows; ++i) {
    const WorkingRow& w = work[i];
    if (w.type != common::kRdlUnused) {
      ++m.RdlCount;
      m.RdlType[i] = w.type;
      if (w.type == common::kRdlRdfValues) {
        m.RdlRdfFile[i] = w.rdfFile;  // a file row keeps the parameters it had
      } else {
        // All three slots are written, so no parameter of an earlier type survives: a constant of
        // 0.5 is stored as 0.5, 0, 0.
        for (int k = 1; k <= 3; ++k) m.RdlParam[i][k] = w.param[k];
        m.RdlRdfFile[i].clear();
      }
      m.RdlComment[i] = w.comment;
    } else {
      m.RdlType[i] = common::kRdlUnused;
      m.RdlParam[i] = ParamSlots{};
      m.RdlRdfFile[i].clear();
      m.RdlComment[i].clear();
    }
  }
  return out;
}

}  // namespace drevveze40
