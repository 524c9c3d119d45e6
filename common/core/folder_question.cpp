/*
 * Asks for a folder until one holds what the caller needs, judged by the caller's own test or a
 * marker file. The starting folder is tested first, so a good one raises no question.
 */
#include "common/core/folder_question.h"

#include <optional>

#include "platform/core/paths.h"

namespace common {

namespace {

// The folder an answer names, absolute, when it exists.
std::optional<std::string> answeredFolder(std::string answer, const std::string& base) {
  if (answer.size() == 2 && answer[1] == ':') answer += "\\";  // a drive alone: its root
  auto resolved = plat::resolveExisting(answer, base);
  if (!resolved || !plat::folderExists(*resolved)) return std::nullopt;
  // Made absolute before the current folder can change, since a relative path would then point
  // elsewhere.
  if (!plat::isAbsolutePath(*resolved)) resolved = plat::withSeparator(plat::currentFolder()) + *resolved;
  return resolved;
}

}  // namespace

bool AskUntilFolderHolds(plat::Ui& ui, const FolderQuestion& q, std::string& folder) {
  const auto found = [&q](const std::string& f) { return q.holds ? q.holds(f) : plat::fileExists(q.markerFile, f); };
  while (!found(folder)) {
    plat::InputSpec in = q.input;
    in.path = true;
    const std::string answer = ui.input(in);
    // Cancelling leaves in folder the last accepted answer, which may differ from the one passed
    // in.
    if (answer.empty() || answer == "\x1b") return false;
    if (!q.pathMessage.empty() && !plat::isAbsolutePath(answer)) {
      ui.msg(q.pathMessage, "Directory path error", plat::Buttons::OK, q.pathIcon);
      continue;
    }
    // A relative answer is resolved against the last accepted folder.
    const auto answered = answeredFolder(answer, folder);
    if (!answered || (q.changeCurrentFolder && !plat::setCurrentFolder(*answered))) {
      ui.msg("Invalid directory", "Error", plat::Buttons::OK, q.invalidIcon);
      continue;
    }
    folder = q.changeCurrentFolder ? plat::currentFolder() : *answered;
  }
  return true;
}

}  // namespace common
