#pragma once
// The run lock of a folder: one analysis of the suite at a time in a folder.
//
// The programs' runs write work files of fixed names (pass files, work files, temporary
// reports) into their folder and read them back; two runs in one folder, of one program
// or of two, would write over each other's files.  A run therefore takes the folder's
// lock before it writes anything there and holds it to its end; a second run finds the
// lock taken and is refused with a message naming the folder.
//
// The lock is an advisory lock (flock) on the file kRunLockFileName in the folder, held
// through an open descriptor: the system releases it when the descriptor is closed or the
// process ends in any way, so a run that crashed or was killed never blocks the folder.
// The lock file is empty, hidden (its name starts with a point, so file dialogs do not
// list it) and stays in the folder after the run: removing it while another process waits
// on it would let two runs hold two different files.  Separate FolderLock objects exclude
// one another even within one process; one object taken again for the same folder counts
// the nesting (the step that writes the pass file and the engine after it, in one run).
//
//   plat::StateRunLock runLock;           // a member of the program's state
//   plat::FolderLockScope lock(state.runLock, state.ProgramFolder);
//   if (!plat::RunLockTaken(lock, ui, "Program Analysis")) return;   // message shown
//   ... the run ...
#include <string>

#include "platform/core/ui.h"

namespace plat {

inline constexpr const char* kRunLockFileName = ".exposure-suite-run.lock";

enum class FolderLockResult {
  Taken,   // held now (taken, or already held by this object for the folder)
  Busy,    // another run holds the folder
  Failed,  // the lock file cannot be made or locked (failure() says why)
};

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of folder ("" = the current folder) without waiting.  Taken again by
  // this object for the same folder, it counts one more holder.
  FolderLockResult acquire(const std::string& folder);
  // One holder fewer; the lock goes with the last.
  void release();

  bool held() const { return fd_ >= 0; }
  const std::string& folder() const { return folder_; }
  // Why the last acquire failed (the system's words).
  const std::string& failure() const { return failure_; }

 private:
  void close();

  int fd_ = -1;
  int depth_ = 0;
  std::string folder_;
  std::string failure_;
};

// The run lock as a member of a program's state.  A state may be copied (tests and fuzz
// entries start from a template state), a held lock may not: a copy starts without it, and
// a state assigned over keeps its own.
class StateRunLock : public FolderLock {
 public:
  StateRunLock() = default;
  StateRunLock(const StateRunLock&) : FolderLock() {}
  StateRunLock& operator=(const StateRunLock&) { return *this; }
};

// Holds lock for one scope: takes it at the start (or joins the holding of an outer step
// of the same run) and gives back at the end what it took.
class FolderLockScope {
 public:
  FolderLockScope(FolderLock& lock, const std::string& folder);
  ~FolderLockScope();
  FolderLockScope(const FolderLockScope&) = delete;
  FolderLockScope& operator=(const FolderLockScope&) = delete;

  bool held() const { return result_ == FolderLockResult::Taken; }
  FolderLockResult result() const { return result_; }
  const std::string& folder() const { return folder_; }
  const std::string& failure() const { return lock_.failure(); }

 private:
  FolderLock& lock_;
  std::string folder_;
  FolderLockResult result_;
};

// The message of a run refused by the lock of folder.
std::string RunLockRefusalText(FolderLockResult result, const std::string& folder, const std::string& failure);

// True when the scope holds its folder; otherwise shows the refusal (OK, exclamation)
// under title and returns false.
bool RunLockTaken(const FolderLockScope& scope, Ui& ui, const std::string& title);

}  // namespace plat
