#pragma once
// The run driver's sequential work files (the data dump, XDayMax.tmp, QuartMax.tmp,
// TolvCEC.tmp): lines gather in a print writer and go to the file in blocks, so that a
// file of gigabytes never sits in memory; every write is checked, and the first failure
// is kept so that the driver ends the run with a message naming the file.  A file of the
// user's (the data dump) is written beside its name and put in place whole when it is
// closed: a run that fails or stops before leaves the user's earlier file as it was.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/numforms.h"
#include "platform/core/replacing_file.h"
#include "platform/core/textio.h"

namespace tolv10 {

class WorkFile {
 public:
  WorkFile() = default;
  ~WorkFile() { end(); }
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  // Opens path for output, replacing any earlier file; false when it cannot be created.
  bool create(const std::string& path);
  // Opens a file of the user's: the lines go to a file beside path, which replaces path
  // only when close() finds every line written; a file not closed so (a run that fails or
  // stops) leaves path as it was and nothing beside it.  False when it cannot be created.
  bool replace(const std::string& path);
  // Opens a file held in memory: its lines stay in out() (a block of a sweep on several
  // threads gathers its records so; the run adds them to the real file in sweep order).
  void openInMemory();
  bool isOpen() const { return file_ != nullptr || memory_ || userFile_; }
  const std::string& path() const { return path_; }

  // Where the lines are written (print form; write-form lines through WriteFormLine).
  plat::PrintWriter& out() { return buf_; }

  // Called at the end of a record (a line end): sends the lines to the file once they fill
  // a block.  False once any write has failed.
  bool endRecord();
  // Sends the rest and closes the file (a file of the user's is then put in place); false
  // when any write failed (also earlier ones).
  bool close();
  bool failed() const { return failed_; }
  // The lines sent to the file since it was created (still known after close): a reader
  // of the file checks that it holds all of them.
  long long linesWritten() const { return lines_; }

  // The message of a failed write or creation: names the file and why it failed.
  std::string failureText() const;

 private:
  // Ends what was open and starts afresh on path (none: in memory).
  void start(const std::string& path);
  bool flush();
  void fail(int error);
  void fail(const std::string& reason);
  // Closes a work file; drops a file of the user's that was not closed.
  void end();

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
  plat::ReplacingFile replacing_;  // a file of the user's
  bool userFile_ = false;          // replacing_ takes the lines, until close()
  std::string path_;
  plat::PrintWriter buf_;
  bool failed_ = false;
  std::string why_;  // the first failure's reason
  bool memory_ = false;
  long long lines_ = 0;
};

// One write-form line on a print writer: bare numbers separated by commas, the line end
// after the last (a record that several writes build is still one line).
class WriteFormLine {
 public:
  explicit WriteFormLine(plat::PrintWriter& out) : out_(out) {}
  template <class T>
  WriteFormLine& item(T v) {
    if (!first_) out_.text(",");
    first_ = false;
    out_.text(plat::bareForm(v));
    return *this;
  }
  void end() {
    out_.endl();
    first_ = true;
  }

 private:
  plat::PrintWriter& out_;
  bool first_ = true;
};

}  // namespace tolv10
