// Fuzz entry point: the older editor's set-up file setup98.fil, read item by item; values
// that can be written as items (no quote or line end; in a bare item no comma and no
// blank at either end, which a bare read drops) read back as they were written.
#include <cstdint>
#include <string>

#include "common/core/dietary/older_setup_file.h"
#include "platform/core/text.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool travels(const dietary::OlderSetupValues& v) {
  for (const std::string* s : {&v.SetupResidueFolder, &v.SetupConsumptionFolder, &v.SetupLine6, &v.SetupPelmarFolder})
    if (!plat::canTravelQuoted(*s)) return false;
  for (const std::string* s : {&v.SetupPercentileOrder, &v.SetupUseTabs, &v.SetupPageBreaks, &v.SetupLine8,
                               &v.SetupLine9, &v.SetupPrintComments})
    if (!plat::canTravelQuoted(*s) || s->find(',') != std::string::npos ||
        (!s->empty() && (isBlank(s->front()) || isBlank(s->back()))))
      return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dietary::OlderSetupValues v;
  if (!dietary::ParseOlderSetupFile(std::string(reinterpret_cast<const char*>(data), size), v) || !travels(v))
    return 0;
  const std::string text = dietary::OlderSetupFileText(v);
  dietary::OlderSetupValues again;
  if (!dietary::ParseOlderSetupFile(text, again) || dietary::OlderSetupFileText(again) != text) __builtin_trap();
  return 0;
}
