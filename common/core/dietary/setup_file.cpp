/*
 * Reads and writes the dietary set-up file, whose values are known only by their line number.
 * Reading finds the file, turns away text that is not plain, and parses the rest without failing.
 * Writing puts the lines out in the same order, which the parser depends on.
 */
#include "common/core/dietary/setup_file.h"

#include <algorithm>
#include <vector>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace dietary {

bool SetupFileExists(const std::string& folder, const std::string& fileName) {
  return plat::fileExists(fileName, folder);
}

bool ReadSetupFile(const std::string& folder, const std::string& fileName, SetupValues& v, SetupLineForm form) {
  const auto path = plat::resolveExisting(fileName, folder);
  std::string text;
  if (!path || !plat::readTextFile(*path, text) || plat::textFormOf(text) != plat::TextForm::Plain) return false;
  ParseSetupFile(text, v, form);
  return true;
}

// Gives the reason only for a file that is not plain text, so an empty answer does not mean that
// ReadSetupFile succeeds.
std::string SetupFileRefusal(const std::string& folder, const std::string& fileName) {
  const auto path = plat::resolveExisting(fileName, folder);
  return path ? plat::notPlainTextFileRefusal(*path) : "";
}

void ParseSetupFile(const std::string& text, SetupValues& v, SetupLineForm form) {
  const std::vector<std::string> lines = plat::splitLines(text);
  // Line numbers count from 1 here, and a line past the end gives an empty text.
  auto at = [&](std::size_t n) {
    if (n > lines.size()) return std::string();
    return form == SetupLineForm::FirstItem ? plat::firstItemOfLine(lines[n - 1]) : lines[n - 1];
  };
  SetupValues r = v;
  r.SetupResidueFolder = at(1);
  // Halves go to the even number, so "2.5" gives 2 and "3.5" gives 4. The clamp works on the wide
  // type before narrowing to int: 70000 becomes 32767.
  const long long perPage = plat::roundHalfEven(plat::val(at(2)));
  r.SetupLinesPerPage = static_cast<int>(std::clamp<long long>(perPage, -32768, 32767));
  r.SetupPercentileOrder = at(3);
  r.SetupCompanyName = at(4);
  r.SetupConsumptionFolder = at(5);
  r.SetupLine6 = at(6);
  r.SetupPageBreaks = at(7);
  r.SetupLine8 = at(8);
  r.SetupLine9 = at(9);
  // Tested apart from the others because at(10) would replace the held value with an empty text.
  if (lines.size() >= 10) r.SetupPrintComments = at(10);
  v = std::move(r);
}

std::string SetupFileText(const SetupValues& v) {
  plat::PrintWriter w;
  w.line(v.SetupResidueFolder);
  w.num(v.SetupLinesPerPage).endl();
  for (const auto* s : {&v.SetupPercentileOrder, &v.SetupCompanyName, &v.SetupConsumptionFolder, &v.SetupLine6,
                        &v.SetupPageBreaks, &v.SetupLine8, &v.SetupLine9, &v.SetupPrintComments})
    w.line(*s);
  return w.contents();
}

bool WriteSetupFile(const std::string& folder, const std::string& fileName, const SetupValues& v) {
  return plat::writeFileAtomic(plat::resolveForCreate(fileName, folder), SetupFileText(v));
}

}  // namespace dietary
