/*
 * Reads and writes the older set-up file as a fixed sequence of items. Reading takes the text
 * apart item by item into a copy of the caller's values and hands the copy over only when all went
 * well. Writing builds the whole text first and then replaces the file. The order of items in the
 * parser and in the text builder must stay the same, for the file carries no names.
 */
#include "common/core/dietary/older_setup_file.h"

#include <algorithm>

#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace dietary {

bool ReadOlderSetupFile(const std::string& folder, OlderSetupValues& v) {
  const auto path = plat::resolveExisting(kOlderSetupFileName, folder);
  std::string text;
  if (!path || !plat::readTextFile(*path, text) || plat::textFormOf(text) != plat::TextForm::Plain) return false;
  return ParseOlderSetupFile(text, v);
}

bool ParseOlderSetupFile(const std::string& text, OlderSetupValues& v) {
  plat::ItemReader in;
  in.openText(text);
  // Starting from the caller's values lets items 10 and 11 keep them when the file ends early.
  OlderSetupValues r = v;
  int perPage = 0;
  in.readText(r.SetupResidueFolder);
  in.readInt(perPage);
  for (std::string* s : {&r.SetupPercentileOrder, &r.SetupUseTabs, &r.SetupConsumptionFolder, &r.SetupLine6,
                         &r.SetupPageBreaks, &r.SetupLine8, &r.SetupLine9})
    in.readText(*s);
  // Checked before the optional items, so a file short of item 9 is refused with v unchanged.
  if (in.failed()) return false;
  // Held to the 16-bit range: 40000 becomes 32767.
  r.SetupLinesPerPage = std::clamp(perPage, -32768, 32767);
  if (!in.atEof()) in.readText(r.SetupPrintComments);
  if (!in.atEof()) in.readText(r.SetupPelmarFolder);
  if (in.failed()) return false;
  v = std::move(r);
  return true;
}

std::string OlderSetupFileText(const OlderSetupValues& v) {
  auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
  plat::PrintWriter w;
  w.line(quoted(v.SetupResidueFolder));
  w.num(v.SetupLinesPerPage).endl();
  w.line(v.SetupPercentileOrder);
  w.line(v.SetupUseTabs);
  w.line(quoted(v.SetupConsumptionFolder));
  w.line(quoted(v.SetupLine6));
  w.line(v.SetupPageBreaks);
  w.line(v.SetupLine8);
  w.line(v.SetupLine9);
  w.line(v.SetupPrintComments);
  w.line(quoted(v.SetupPelmarFolder));
  return w.contents();
}

bool WriteOlderSetupFile(const std::string& folder, const OlderSetupValues& v) {
  const auto existing = plat::resolveExisting(kOlderSetupFileName, folder);
  return plat::writeFileAtomic(existing ? *existing : plat::resolveForCreate(kOlderSetupFileName, folder),
                               OlderSetupFileText(v));
}

}  // namespace dietary
