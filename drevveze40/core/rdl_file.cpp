#include "drevveze40/core/rdl_file.h"

#include <algorithm>
#include <string_view>

#include "drevveze40/core/rdl_check.h"
#include "platform/core/text.h"
#include "platform/core/numforms.h"
#include "platform/core/textio.h"

namespace drevveze40 {

namespace {

// The comment item: enclosing double quotes dropped, the others made apostrophes, an
// empty comment written as three blanks.
std::string commentItem(std::string c) {
  if (!c.empty() && c.front() == '"') c.erase(0, 1);
  if (!c.empty() && c.back() == '"') c.pop_back();
  c = plat::replaceAll(c, "\"", "'");
  if (c.empty()) c = "   ";
  return "\"" + c + "\"";
}

const std::string kEnding = "  Residue distribution list was not completely loaded.";

}  // namespace

std::string rdlFileText(const ResidueFileModel& m, const std::string& documentation) {
  std::string doc = plat::trim(documentation);
  if (plat::upper(doc) == "START") doc.clear();
  std::string out = doc + "\r\nSTART\r\n";
  for (int i = 1; i <= kRdlRows; ++i) {
    const int t = m.RdlType[i];
    if (t == common::kRdlUnused) continue;
    std::string line = std::to_string(i) + ",";
    const auto num = [&](int k) { line += plat::bareForm(m.RdlParam[i][k]) + ","; };
    if (t == common::kRdlConstant) {
      line += "0,";
      num(1);
    } else {
      line += std::to_string(t) + ",";
      if (t >= 1 && t <= 5) {
        num(1);
        num(2);
      }
      if (t >= 2 && t <= 5) num(3);
      if (t == common::kRdlRdfValues) line += "\"" + m.RdlRdfFile[i] + "\",";
    }
    out += line + commentItem(m.RdlComment[i]) + "\r\n";
  }
  out += "-1\r\n";
  return out;
}

int writeRDLfile(const ResidueFileModel& m, const std::string& fileName, plat::Ui& ui) {
  plat::InputSpec in;
  in.prompt = "Enter optional documentation text here first:";
  in.title = "RDL Documentation";
  bool cancelled = false;
  std::string doc = ui.input(in, &cancelled);
  if (cancelled) doc.clear();
  return plat::writeFileAtomic(fileName, rdlFileText(m, doc)) ? 0 : 1;
}

int readRDLfile(CellGrid& g, const std::string& fileName, plat::Ui& ui) {
  const auto info = [&](const std::string& text, const std::string& title) {
    ui.msg(text, title, plat::Buttons::OK, plat::Icon::Information);
  };
  std::string all;
  const bool readable = plat::readTextFile(fileName, all);
  std::vector<std::string> lines = plat::splitLines(all);
  std::size_t at = 0;
  while (at < lines.size() && plat::upper(lines[at]) != "START") ++at;
  if (!readable || at == lines.size()) {
    info(fileName + " is not a valid residue distribution list file.", "Warning");
    return 2;
  }

  for (int r = 1; r <= kRdlRows; ++r)
    for (int c = 1; c < kRdlGridCols; ++c) g.setCell(r, c, "");

  const std::string file = "Residue distribution list file " + fileName + " is invalid";
  int lastIndex = 0;
  const auto readError = [&]() {
    info(file + " at index number" + plat::strForm(lastIndex) + kEnding, "Residue Distribution List Error");
    return 2;
  };
  for (++at; at < lines.size(); ++at) {
    if (plat::trim(lines[at]).empty()) continue;
    plat::ItemReader in;
    in.openPart(lines[at]);
    int index = 0, type = 0;
    if (!in.readInt(index)) return readError();
    lastIndex = index;  // the read error names the index read last, also one the grid refuses
    if (index == -1) break;
    if (index == 0) {
      info(file + ". First Function index number must be between 1 and 500. " + kEnding,
           "Residue distribution list error");
      return 2;
    }
    if (index > kRdlRows) {
      info(file + ". Function index number" + plat::strForm(index) + " must be between 1 and 500." + kEnding,
           "Residue distribution list error");
      return 2;
    }
    if (index < 0) return readError();
    if (!in.readInt(type)) return readError();
    const std::size_t parametersAt = in.position();
    if (type < 0 || type > 6) {
      info(file + ". Distribution type for index number" + plat::strForm(index) + " must be between 0 and 6." + kEnding,
           "Residue distribution list error");
      return 2;
    }
    g.setCell(index, 1, plat::strForm(type));
    const int numbers = type == 0 ? 1 : type == 1 ? 2 : type <= 5 ? 3 : 0;
    for (int k = 0; k < numbers; ++k) {
      float v = 0;
      if (!in.readSingle(v)) return readError();
      g.setCell(index, 2 + k, plat::strForm(v));
    }
    if (type == common::kRdlRdfValues) {
      std::string name;
      if (!in.readText(name)) return readError();
      g.setCell(index, 2, name);
    }
    const std::string& line = lines[at];
    const std::size_t commentAt = std::min(in.position(), line.size());
    std::string comment = plat::trim(line.substr(commentAt));
    // A number where the comment is due may be one more than the type takes: a parameter
    // written with a decimal comma ("0,5") reads as two.  So it is where a comma among the
    // parameters and that number can stand in one number; not after a parameter that holds
    // its point ("1.5,2019 field trial"), nor in a row without numbers (type 6), nor where
    // the comment merely begins with digits ("2nd try").
    const std::string lead = comment.substr(0, comment.find_first_of(", \t"));
    if (numbers > 0 && plat::isNumeric(lead)) {
      const std::size_t leadEnd = line.find(lead, commentAt) + lead.size();
      const std::string_view numbersWritten = std::string_view(line).substr(parametersAt, leadEnd - parametersAt);
      if (!plat::decimalCommaIn(numbersWritten, plat::DecimalCommaRule::OneNumber).empty()) {
        // The row keeps nothing of the record refused: its parameters may be cut in two.
        for (int c = 1; c < kRdlGridCols; ++c) g.setCell(index, c, "");
        info(file + " at index number" + plat::strForm(index) + ". Line " + std::to_string(at + 1) +
                 " holds a number more than a distribution of type" + plat::strForm(type) +
                 " takes: a number written with a decimal comma reads as two (numbers are written with a point, and a "
                 "comment that begins with a number stands in double quotes)." +
                 kEnding,
             "Residue Distribution List Error");
        return 2;
      }
    }
    if (!comment.empty() && comment.front() == '"') comment.erase(0, 1);
    if (!comment.empty() && comment.back() == '"') comment.pop_back();
    g.setCell(index, 5, comment);
  }
  info("Residue distribution list file " + fileName + " has been loaded into the current residue distribution list grid.",
       "Residue Distribution File");
  return 0;
}

}  // namespace drevveze40
