/*
 * Gathers records in a buffer and sends them in blocks to a plain file or a replacement file, or
 * keeps them there when held in memory. Opening resets all state through start(); endRecord() and
 * close() then drain the buffer through flush(). The first failure sticks, and later blocks are
 * dropped until the next opening.
 */
#include "tolv10/core/driver/work_file.h"

#include <algorithm>
#include <cerrno>

#include "platform/core/paths.h"

namespace tolv10 {

namespace {

// 1,048,576 bytes, tested only in endRecord(), so a block may run past it by part of a record.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

}  // namespace

void WorkFile::start(const std::string& path) {
  end();
  memory_ = false;
  path_ = path;
  buf_.clear();
  failed_ = false;
  why_.clear();
  lines_ = 0;
}

bool WorkFile::create(const std::string& path) {
  start(path);
  file_.reset(std::fopen(plat::resolveForCreate(path).c_str(), "wb"));
  if (!file_) fail(errno);
  return !failed_;
}

bool WorkFile::replace(const std::string& path) {
  start(path);
  userFile_ = true;
  if (!replacing_.open(path)) fail(replacing_.failure());
  return !failed_;
}

void WorkFile::openInMemory() {
  start({});
  memory_ = true;
}

bool WorkFile::flush() {
  const std::string& bytes = buf_.contents();
  if ((file_ || userFile_) && !failed_ && !bytes.empty()) {
    if (userFile_ && !replacing_.write(bytes))
      fail(replacing_.failure());
    else if (!userFile_ && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size())
      fail(errno);
    else
      lines_ += std::count(bytes.begin(), bytes.end(), '\n');
  }
  // Cleared after a failure too, so that further records do not pile up in memory.
  buf_.clear();
  return !failed_;
}

bool WorkFile::endRecord() {
  // A flush would clear the buffer, the only place these lines exist.
  if (memory_) return true;
  if (!file_ && !userFile_) return false;
  if (buf_.contents().size() >= kBlockBytes) flush();
  return !failed_;
}

bool WorkFile::close() {
  memory_ = false;
  if (userFile_) {
    flush();
    userFile_ = false;
    if (failed_)
      replacing_.abandon();
    else if (!replacing_.commit())
      fail(replacing_.failure());
    return !failed_;
  }
  if (!file_) return !failed_;
  flush();
  // release() keeps the deleter from closing the handle again; fclose can still fail while writing
  // what stdio holds.
  if (std::fclose(file_.release()) != 0 && !failed_) fail(errno);
  return !failed_;
}

void WorkFile::end() {
  // Cleared before close(), which would otherwise commit the unfinished file.
  userFile_ = false;
  replacing_.abandon();
  close();
}

void WorkFile::fail(int error) { fail(plat::writeFailureText(error, path_)); }

void WorkFile::fail(const std::string& reason) {
  if (!failed_) why_ = reason;
  failed_ = true;
}

std::string WorkFile::failureText() const {
  if (why_.empty())
    return "The work file " + path_ + " could not be written (the disk may be full). The analysis was stopped.";
  return "The work file " + path_ + " could not be written. " + why_ + " The analysis was stopped.";
}

}  // namespace tolv10
