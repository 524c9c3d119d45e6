/*
 * Converts between the six set-up values and their text. Parsing and formatting work on strings
 * alone; the functions that take a folder add the path lookup and file access around them. Reading
 * looks for a file that is already there, while writing asks for a path to create.
 */
#include "common/core/aggregate/setup_file.h"

#include <vector>

#include "common/core/suite_files.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace aggregate {

bool SetupFileExists(const std::string& folder) { return plat::fileExists(suite::kAggregateSetupFile, folder); }

bool ReadSetupFile(const std::string& folder, SetupValues& v) {
  const auto path = plat::resolveExisting(suite::kAggregateSetupFile, folder);
  std::string text;
  // The order matters: path is dereferenced only after it is known to hold a value.
  if (!path || !plat::readTextFile(*path, text) || plat::textFormOf(text) != plat::TextForm::Plain) return false;
  v = ParseSetupFile(text);
  return true;
}

std::string SetupFileRefusal(const std::string& folder) {
  const auto path = plat::resolveExisting(suite::kAggregateSetupFile, folder);
  return path ? plat::notPlainTextFileRefusal(*path) : "";
}

SetupValues ParseSetupFile(const std::string& text) {
  const std::vector<std::string> lines = plat::splitLines(text);
  // n counts from 1, so line(2) is lines[1]; a two-line text gives "" for line(3) onward instead
  // of indexing past the vector.
  auto line = [&](std::size_t n) { return n <= lines.size() ? plat::trim(lines[n - 1]) : std::string(); };
  SetupValues v;
  v.WorkingFolder = lines.empty() ? std::string() : plat::firstItemOfLine(lines[0]);
  v.IntakeDataFolder = line(2);
  v.CompanyName = line(3);
  v.PrintSources = line(4);
  v.PercentileOrder = line(5);
  v.DefaultMatchingFile = line(6);
  return v;
}

std::string SetupFileText(const SetupValues& v) {
  plat::PrintWriter w;
  // This order is the file format and must match the line numbers in ParseSetupFile, or values
  // come back in the wrong fields.
  for (const std::string* s : {&v.WorkingFolder, &v.IntakeDataFolder, &v.CompanyName, &v.PrintSources,
                               &v.PercentileOrder, &v.DefaultMatchingFile})
    w.line(*s);
  return w.contents();
}

bool WriteSetupFile(const std::string& folder, const SetupValues& v) {
  return plat::writeFileAtomic(plat::resolveForCreate(suite::kAggregateSetupFile, folder), SetupFileText(v));
}

}  // namespace aggregate
