#pragma once
// What the library manager asks of a program that shows its windows inside its own (the
// scenario editor); Shelver10 itself runs without one.  Every call but WorkingFolder has
// a default that does nothing, so a host implements what it uses.
#include <string>

namespace shelver10 {

class LibraryHost {
 public:
  virtual ~LibraryHost() = default;
  // The host's working folder: a bare library file name is taken from it.  The manager
  // appends a missing separator to it, in the host's own variable.
  virtual std::string& WorkingFolder() = 0;
  // The host's program folder: the library dialogs start there for master files, and for
  // subset files while no subset folder is known; the folder advice of Save As names it.
  virtual std::string ProgramFolder() { return WorkingFolder(); }

  // Called by Exit after its save question when the library handed over was saved under
  // a name (HostedFlag and SavedAsFlag set, Kind 1 or 2).
  virtual void NotifyHostOfLibrary() {}
  // Called by the hosted Exit instead when nothing was saved under a name: the host puts
  // its previous library path back.
  virtual void RestorePreviousLibrary() {}
  // The end of the hosted Exit: the host unloads the manager's window and shows its own.
  virtual void ReturnFromLibraryManager() {}

  // The library file dialog was cancelled (the host shows its previous library name again
  // and forgets that a library was written).
  virtual void LibraryNameCancelled() {}
  // Save wrote the library under its name.
  virtual void LibraryWritten() {}
  // Save As wrote the library under a new name: the host stores it as its library path.
  virtual void LibrarySavedAs(const std::string& path) {}
  // A name chosen in a library file dialog that the host cannot keep: true after the
  // host's message, and the dialog shows again.
  virtual bool RefusesLibraryName(const std::string& path) { return false; }
};

}  // namespace shelver10
