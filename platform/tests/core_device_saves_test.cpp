// Saves onto a named pipe or a device standing at the name: none waits for ever or ends the
// program; a pipe that no program reads, or whose reader stops, is a failed save with its
// reason; /dev/null takes the bytes.  Each save runs guarded in a child process, so that a
// save that hangs or dies fails the test instead of hanging or ending it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/replacing_file.h"
#include "platform/core/textio.h"
#include "testing/file_size_limit.h"
#include "testing/guarded_run.h"
#include "testing/temp_dir.h"

namespace plat {
namespace {

using plat::testing::GuardedRun;
using plat::testing::runGuarded;
using plat::testing::TempDir;

// A report larger than a pipe holds at once.
const std::string kLarge(1 << 20, 'r');

// Every way the suite puts bytes under a name.
struct Writer {
  const char* what;
  std::function<bool(const std::string& path, const std::string& bytes)> save;
};

std::vector<Writer> writers(const std::string& source) {
  return {
      {"writeFileAtomic", [](const std::string& p, const std::string& b) { return writeFileAtomic(p, b); }},
      {"PrintWriter::saveTo",
       [](const std::string& p, const std::string& b) {
         PrintWriter w;
         w.text(b);
         return w.saveTo(p);
       }},
      {"appendToFile", [](const std::string& p, const std::string& b) { return appendToFile(p, b); }},
      {"copyFile", [source](const std::string& p, const std::string&) { return copyFile(source, p); }},
      {"ReplacingFile in parts",
       [](const std::string& p, const std::string& b) {
         ReplacingFile f;
         return f.open(p) && f.write(b.substr(0, b.size() / 2)) && f.write(b.substr(b.size() / 2)) && f.commit();
       }},
  };
}

// The save in a child process: what it returned and the reason it gave.
GuardedRun guardedSave(const Writer& w, const std::string& path, const std::string& bytes, int closeFirst = -1) {
  return runGuarded([&](std::string& said) {
    if (closeFirst >= 0) ::close(closeFirst);  // the test's own end of the pipe is not the child's
    const bool ok = w.save(path, bytes);
    said = lastWriteFailure();
    return ok;
  });
}

std::string madePipe(const TempDir& dir, const std::string& name) {
  const std::string pipe = dir / name;
  EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  return pipe;
}

// A named pipe that no program reads: every save fails at once, saying so, and the pipe and
// the folder stay as they were.
TEST(DeviceSaves, APipeThatNoProgramReadsIsAFailedSave) {
  TempDir dir;
  const std::string source = dir.write("source.txt", kLarge);
  const std::string pipe = madePipe(dir, "summary été.csv");
  for (const Writer& w : writers(source)) {
    SCOPED_TRACE(w.what);
    const GuardedRun run = guardedSave(w, pipe, kLarge);
    ASSERT_TRUE(run.finished) << "the save waited " << run.seconds << " s (signal " << run.signal << ")";
    EXPECT_LT(run.seconds, 3.0);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.said, "No program reads from " + pipe + ", so nothing could be written to it.");
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  }
  EXPECT_EQ(plat::testing::namesHolding(dir.path(), ""), (std::vector<std::string>{"source.txt", "summary été.csv"}));
}

// A reader that takes a little and closes the pipe: the save fails with its reason, and the
// program goes on (no SIGPIPE ends it).  One that holds the pipe open and takes nothing
// fails it after a while.
TEST(DeviceSaves, AReaderThatStopsEarlyFailsTheSaveWithoutEndingTheProgram) {
  TempDir dir;
  const std::string source = dir.write("source.txt", kLarge);
  const std::string pipe = madePipe(dir, "report.txt");
  for (const Writer& w : writers(source)) {
    SCOPED_TRACE(w.what);
    plat::testing::PipeReader stopsEarly(pipe, 16);  // takes a few bytes once the save has begun, then goes
    ASSERT_TRUE(stopsEarly.open());
    const GuardedRun run = guardedSave(w, pipe, kLarge, stopsEarly.readerEnd());
    EXPECT_EQ(stopsEarly.taken().size(), 16u);
    EXPECT_EQ(run.signal, 0) << "the save ended the program";
    ASSERT_TRUE(run.finished) << "the save waited " << run.seconds << " s";
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.said, "The program reading " + pipe + " stopped reading before the end.");
  }

  const std::vector<Writer> all = writers(source);
  const Writer& save = all.front();
  const int idle = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(idle, 0);
  const GuardedRun run = guardedSave(save, pipe, kLarge, idle);
  ::close(idle);
  ASSERT_TRUE(run.finished) << "the save waited " << run.seconds << " s (signal " << run.signal << ")";
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.said, "The program reading " + pipe + " took nothing for 5 seconds.");
  EXPECT_EQ(plat::testing::namesHolding(dir.path(), ""), (std::vector<std::string>{"report.txt", "source.txt"}));
}

// A reader that takes everything gets every byte, also of a save larger than a pipe holds.
TEST(DeviceSaves, APipeWhoseReaderTakesEverythingGetsEveryByte) {
  TempDir dir;
  const std::string source = dir.write("source.txt", kLarge);
  const std::string pipe = madePipe(dir, "to the reader");
  for (const Writer& w : writers(source)) {
    SCOPED_TRACE(w.what);
    plat::testing::PipeReader reader(pipe);
    ASSERT_TRUE(reader.open());
    const GuardedRun run = guardedSave(w, pipe, kLarge, reader.readerEnd());
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(run.result) << run.said;
    EXPECT_EQ(reader.taken().size(), kLarge.size());
    EXPECT_TRUE(reader.taken() == kLarge);
  }
}

// /dev/null takes every save, by its name or through a link, which stays a link; a check is
// run on the bytes all the same, and a check that fails is a failed save.
TEST(DeviceSaves, DevNullStillTakesEverySave) {
  TempDir dir;
  const std::string source = dir.write("source.txt", "bytes");
  const std::string link = dir / "SUM.CSV";
  std::filesystem::create_symlink("/dev/null", link);
  for (const std::string& target : {std::string("/dev/null"), link})
    for (const Writer& w : writers(source)) {
      SCOPED_TRACE(std::string(w.what) + " " + target);
      EXPECT_TRUE(w.save(target, "bytes")) << lastWriteFailure();
    }
  EXPECT_TRUE(std::filesystem::is_symlink(link));

  std::string checked;
  EXPECT_TRUE(writeFileAtomic(link, "checked bytes", [&](const std::string& written) {
    checked = TempDir::read(written);
    return true;
  }));
  EXPECT_EQ(checked, "checked bytes");
  EXPECT_FALSE(writeFileAtomic(link, "refused", [](const std::string&) { return false; }));
  EXPECT_EQ(lastWriteFailure(), "The file written could not be read back as it should.");
  EXPECT_EQ(plat::testing::namesHolding(dir.path(), ""), (std::vector<std::string>{"SUM.CSV", "source.txt"}));
}

// A full device (/dev/full) is a failed save with the disk's reason, as a full disk is.
TEST(DeviceSaves, AFullDeviceIsAFailedSave) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const Writer& w : writers("/dev/null")) {
    if (std::string(w.what) == "copyFile") continue;
    SCOPED_TRACE(w.what);
    EXPECT_FALSE(w.save("/dev/full", "bytes"));
    EXPECT_EQ(lastWriteFailure(), "There is no room left on the disk.");
  }
}

}  // namespace
}  // namespace plat
