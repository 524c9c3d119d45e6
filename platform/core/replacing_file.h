#pragma once
// A file written in parts and put in place whole: writeFileAtomic for a file too large to
// hold in memory (a data dump of gigabytes).  The bytes go to a temporary file beside the
// target, found as writeFileAtomic (textio.h) finds it; commit() puts it in place once every byte is
// written, synced and closed.  A file that is not committed (a failed write, a run that
// stops) leaves the target as it was and no temporary file.
//   plat::ReplacingFile f;
//   if (!f.open(path)) ... lastWriteFailure() ...
//   f.write(part1); f.write(part2);        // false once any write has failed
//   if (!f.commit()) ui.msg(plat::withWriteFailure("..."));
//
// A device or a pipe that stands at the name (/dev/null, a named pipe another program reads)
// is no file to replace: it takes the bytes itself, as they are written.  No save waits on
// it for ever or ends the program: a pipe that no program reads is refused when it is
// opened, and one whose reader stops reading (or takes nothing for kDeviceWaitSeconds)
// fails the write with its reason.
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace plat {

// A check of a file once written whole, before it replaces its target: given the path of
// the bytes written (a writer reads its file back with its own reader).
using WriteCheck = std::function<bool(const std::string& writtenPath)>;

// How long a program reading a pipe (or a device) may take nothing before a write to it
// fails.
inline constexpr int kDeviceWaitSeconds = 5;

class ReplacingFile {
 public:
  ReplacingFile() = default;
  // A file not committed is dropped; one put in place while keeping its earlier file, and
  // neither kept nor undone, is undone.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Starts the file (an earlier one not committed is abandoned); false when it cannot be
  // made, with the reason in lastWriteFailure() and failure().
  bool open(const std::string& path);
  // Adds bytes; false once any write has failed (the first failure's reason is kept).
  bool write(std::string_view bytes);
  // Puts the file in place: the temporary file, once written whole, must pass check (given
  // its path) before it replaces the target.  False when anything failed: the target is
  // untouched and the temporary file gone; lastWriteFailure() and failure() say why.  A
  // device or a pipe keeps nothing to read back: check is not called for it (checkBytes).
  bool commit(const WriteCheck& check = nullptr) { return finish() && place(check); }
  // commit() in its two steps, for files put in place together (writeFilePair):
  // finish() syncs and closes the temporary file; place() checks it and renames it over
  // the target.  With keepEarlier the file the target held stays aside under a hidden name
  // beside it until keep() (the new file stands, the earlier one goes) or undo() (the
  // earlier file is put back; a file that was not there before is taken away again).
  bool finish();
  bool place(const WriteCheck& check = nullptr, bool keepEarlier = false);
  void keep();
  // False when the target could not be made as it was: failure() then says what it holds.
  // That is so too after a place() that failed once the earlier file was moved aside (a disk
  // without second names) and could not be moved back: failure() then says where it is kept.
  bool undo();
  // Drops the file: the target stays as it was.
  void abandon();
  bool isOpen() const { return fd_ >= 0; }
  // A device or a pipe at the name: the bytes go to it as they are written.
  bool writesInPlace() const { return inPlace_; }
  bool failed() const { return !reason_.empty(); }
  // Why the file could not be written ("" while nothing failed).
  const std::string& failure() const { return reason_; }
  // The file the bytes are for, links followed.
  const std::string& target() const { return target_; }

 private:
  bool fail(int error);
  bool fail(std::string reason);

  int fd_ = -1;
  std::string target_;
  std::string temp_;       // written, not yet in place
  std::string earlier_;    // the target's earlier file, kept aside while the new one is on trial
  bool onTrial_ = false;   // placed with keepEarlier, neither kept nor undone
  std::string stranded_;   // where a failed place() left the earlier file, when not back at its name
  dev_t placedDevice_ = 0;  // the new file, as placed (so that undo takes away only it)
  ino_t placedInode_ = 0;
  bool inPlace_ = false;
  bool exists_ = false;
  unsigned mode_ = 0;
  unsigned owner_ = 0;
  unsigned group_ = 0;
  std::string reason_;
};

// Runs check on bytes bound for a device or a pipe, which keeps nothing to read back: they
// are written to a file of the system's temporary folder first, which is gone after.
// False when the check fails (lastWriteFailure says so) or the bytes cannot be written there.
bool checkBytes(std::string_view bytes, const WriteCheck& check);

}  // namespace plat
