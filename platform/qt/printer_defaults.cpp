/*
 * Finds a print queue's default orientation by asking the CUPS library, loaded at run time, for
 * the queue's record. The record's options are copied into name and value pairs, the record is
 * freed, and the pairs are then judged without the library. Every step that cannot go on returns
 * the caller's fallback.
 */
#include "platform/qt/printer_defaults.h"

#include <dlfcn.h>

#include <optional>

namespace plat::qt {

namespace {

// The print system's own records of a queue and its options (its library's public layout,
// unchanged since its first releases).
struct CupsOption {
  char* name;
  char* value;
};
// The library fills this record and the code reads it through a plain pointer, so the order and
// types of the fields must match the library's exactly.
struct CupsDest {
  char* name;
  char* instance;
  int isDefault;
  int optionCount;
  CupsOption* options;
};
using GetNamedDest = CupsDest* (*)(void* http, const char* name, const char* instance);
using FreeDests = void (*)(int count, CupsDest* dests);

bool isFalse(const QByteArray& value) {
  const QByteArray v = value.trimmed().toLower();
  return v == "false" || v == "no" || v == "off" || v == "0";
}

}  // namespace

QPageLayout::Orientation orientationOfOptions(const std::vector<std::pair<QByteArray, QByteArray>>& options,
                                              QPageLayout::Orientation otherwise) {
  // Kept apart so that the order of the options does not matter: landscape=true with
  // orientation-requested=3 gives portrait either way. An unknown orientation-requested value
  // changes nothing, and of repeated options the last usable one counts.
  std::optional<QPageLayout::Orientation> requested, landscapeOption;
  for (const auto& [name, rawValue] : options) {
    const QByteArray value = rawValue.trimmed().toLower();
    if (name == "orientation-requested") {
      if (value == "3" || value == "portrait" || value == "6" || value == "reverse-portrait")
        requested = QPageLayout::Portrait;
      else if (value == "4" || value == "landscape" || value == "5" || value == "reverse-landscape")
        requested = QPageLayout::Landscape;
    } else if (name == "landscape") {
      landscapeOption = isFalse(value) ? QPageLayout::Portrait : QPageLayout::Landscape;
    }
  }
  return requested.value_or(landscapeOption.value_or(otherwise));
}

QPageLayout::Orientation printerOrientation(const QString& printerName, QPageLayout::Orientation otherwise) {
  if (printerName.isEmpty()) return otherwise;
  // The library is looked for when a printer is there to ask, not linked: a system
  // without it prints in the orientation Qt gives.
  static void* const cups = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
  // The handle is static, so the load is tried once per process and a failure is remembered too.
  if (!cups) return otherwise;
  const auto getNamedDest = reinterpret_cast<GetNamedDest>(::dlsym(cups, "cupsGetNamedDest"));
  const auto freeDests = reinterpret_cast<FreeDests>(::dlsym(cups, "cupsFreeDests"));
  // Both functions must be found before a record is requested, since one obtained without the
  // other could not be released.
  if (!getNamedDest || !freeDests) return otherwise;
  // Splits at the first slash: "office/draft" asks for queue "office", instance "draft". Without a
  // slash, or with nothing after it, the instance is passed as null.
  const qsizetype slash = printerName.indexOf(u'/');
  const QByteArray name = printerName.left(slash < 0 ? printerName.size() : slash).toLocal8Bit();
  const QByteArray instance = slash < 0 ? QByteArray() : printerName.mid(slash + 1).toLocal8Bit();
  CupsDest* dest = getNamedDest(nullptr, name.constData(), instance.isEmpty() ? nullptr : instance.constData());
  if (!dest) return otherwise;
  std::vector<std::pair<QByteArray, QByteArray>> options;
  for (int i = 0; i < dest->optionCount; ++i)
    if (dest->options[i].name)
      options.emplace_back(dest->options[i].name, dest->options[i].value ? dest->options[i].value : "");
  // The strings belong to the record, so they must be copied before this call.
  freeDests(1, dest);
  return orientationOfOptions(options, otherwise);
}

}  // namespace plat::qt
