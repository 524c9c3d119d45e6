#pragma once
// What the library manager asks of a program that shows its windows inside its own (the
// scenario editor); Shelver10 itself runs without one.
#include <string>

namespace shelver10 {

class LibraryHost {
 public:
  virtual ~LibraryHost() = default;
  // The host's working folder: a bare library file name is taken from it.  The manager
  // appends a missing separator to it, in the host's own variable.
  virtual std::string& WorkingFolder() = 0;
  // Called by Exit after its save question, when the library handed over was saved under
  // a name (HostedFlag and SavedAsFlag set, Kind 1 or 2).
  virtual void NotifyHostOfLibrary() = 0;
};

}  // namespace shelver10
