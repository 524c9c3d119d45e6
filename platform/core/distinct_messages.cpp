/*
 * Remembers each OK-only message before forwarding it, so repeats return without reaching the
 * wrapped Ui.
 */
#include "platform/core/distinct_messages.h"

namespace plat {

Answer DistinctMessagesUi::message(const MessageSpec& m) {
  if (m.buttons != Buttons::OK) return to().message(m);
  if (!shown_.emplace(m.title, m.text, static_cast<int>(m.icon)).second) return Answer::OK;
  return to().message(m);
}

}  // namespace plat
