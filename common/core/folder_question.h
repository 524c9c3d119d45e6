#pragma once
// The start-up question every dietary program asks while its folder lacks a file it needs:
// "enter the folder or press Cancel to end", repeated until the folder holds the file.
#include <functional>
#include <string>

#include "platform/core/ui.h"

namespace common {

struct FolderQuestion {
  std::string markerFile;    // the file the folder must hold
  // What the folder must hold, when it is not a plain file (a program of the suite, found
  // by plat::findSuiteProgram): true when the folder is the one sought.  Empty: the test
  // for markerFile.
  std::function<bool(const std::string& folder)> holds;
  plat::InputSpec input;     // prompt, title and default answer
  // Shown (title "Directory path error") when the answer is not an absolute path; empty:
  // any answer is taken, relative ones from the folder asked about.
  std::string pathMessage;
  plat::Icon pathIcon = plat::Icon::Information;
  plat::Icon invalidIcon = plat::Icon::Information;  // of "Invalid directory"
  // The chosen folder also becomes the current folder (a folder it cannot enter is invalid).
  bool changeCurrentFolder = false;
};

// Asks until `folder` holds q.markerFile (or passes q.holds); false when the user gives up (Cancel, an empty
// answer or Escape).  `folder` is the folder asked about, and on return the folder found.
bool AskUntilFolderHolds(plat::Ui& ui, const FolderQuestion& q, std::string& folder);

}  // namespace common
