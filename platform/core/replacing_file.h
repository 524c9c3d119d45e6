#pragma once
// A file written in parts and put in place whole: writeFileAtomic for a file too large to
// hold in memory (a data dump of gigabytes).  The bytes go to a temporary file beside the
// target, found as writeFileAtomic (textio.h) finds it; commit() puts it in place once every byte is
// written, synced and closed.  A file that is not committed (a failed write, a run that
// stops) leaves the target as it was and no temporary file.  A device or pipe that stands at
// the name (/dev/null) is not replaced: it takes the bytes itself.
//   plat::ReplacingFile f;
//   if (!f.open(path)) ... lastWriteFailure() ...
//   f.write(part1); f.write(part2);        // false once any write has failed
//   if (!f.commit()) ui.msg(plat::withWriteFailure("..."));
#include <functional>
#include <string>
#include <string_view>

namespace plat {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { abandon(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Starts the file (an earlier one not committed is abandoned); false when it cannot be
  // made, with the reason in lastWriteFailure() and failure().
  bool open(const std::string& path);
  // Adds bytes; false once any write has failed (the first failure's reason is kept).
  bool write(std::string_view bytes);
  // Puts the file in place: the temporary file, once written whole, must pass check (given
  // its path) before it replaces the target.  False when anything failed: the target is
  // untouched and the temporary file gone; lastWriteFailure() and failure() say why.
  bool commit(const std::function<bool(const std::string& writtenPath)>& check = nullptr);
  // Drops the file: the target stays as it was.
  void abandon();
  bool isOpen() const { return fd_ >= 0; }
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
  std::string temp_;
  bool exists_ = false;
  unsigned mode_ = 0;
  unsigned owner_ = 0;
  unsigned group_ = 0;
  std::string reason_;
};

}  // namespace plat
