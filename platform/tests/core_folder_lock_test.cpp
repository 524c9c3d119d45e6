// The run lock of a folder: one holder at a time, whether the other holder is a second
// lock in this process or another process; nesting within one holder; released when the
// holder ends, also when it is killed; not carried into a program started meanwhile.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/folder_lock.h"
#include "platform/core/scripted_ui.h"
#include "testing/lock_holder.h"
#include "testing/temp_dir.h"

namespace plat {
namespace {

using plat::testing::LockHolder;
using plat::testing::TempDir;

TEST(FolderLock, OneHolderAtATimeInOneProcess) {
  TempDir dir("lock");
  FolderLock first, second;
  ASSERT_EQ(first.acquire(dir.path()), FolderLockResult::Taken);
  EXPECT_TRUE(first.held());
  EXPECT_EQ(second.acquire(dir.path()), FolderLockResult::Busy);
  EXPECT_FALSE(second.held());

  // The holder taken again (the engine inside the run that took the lock) nests: the lock
  // goes only with the last release.
  EXPECT_EQ(first.acquire(dir.path()), FolderLockResult::Taken);
  first.release();
  EXPECT_TRUE(first.held());
  EXPECT_EQ(second.acquire(dir.path()), FolderLockResult::Busy);
  first.release();
  EXPECT_FALSE(first.held());
  EXPECT_EQ(second.acquire(dir.path()), FolderLockResult::Taken);

  // Another folder is free all the while.
  TempDir other("lock");
  FolderLock third;
  EXPECT_EQ(third.acquire(other.path()), FolderLockResult::Taken);
}

TEST(FolderLock, ScopesGiveBackWhatTheyTook) {
  TempDir dir("lock");
  FolderLock program, rival;
  {
    FolderLockScope run(program, dir.path());
    ASSERT_TRUE(run.held());
    {
      FolderLockScope engine(program, dir.path());  // joins the run's holding
      EXPECT_TRUE(engine.held());
    }
    EXPECT_TRUE(program.held());
    FolderLockScope refused(rival, dir.path());
    EXPECT_EQ(refused.result(), FolderLockResult::Busy);
  }
  EXPECT_FALSE(program.held());
  EXPECT_FALSE(rival.held());
  EXPECT_EQ(rival.acquire(dir.path()), FolderLockResult::Taken);
}

// A program state copied while its run holds the folder: the copy holds nothing, and the
// original keeps its lock also when a state is assigned over it.
TEST(FolderLock, ACopiedStateStartsWithoutTheLock) {
  TempDir dir("lock");
  StateRunLock original;
  ASSERT_EQ(original.acquire(dir.path()), FolderLockResult::Taken);
  StateRunLock copy = original;
  EXPECT_FALSE(copy.held());
  EXPECT_EQ(copy.acquire(dir.path()), FolderLockResult::Busy);
  original = StateRunLock();
  EXPECT_TRUE(original.held());
  original.release();
  EXPECT_EQ(copy.acquire(dir.path()), FolderLockResult::Taken);
}

// Another process holds the folder until it ends, however it ends.
TEST(FolderLock, AnotherProcessHoldsTheFolderUntilItEnds) {
  for (const int sig : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(sig);
    TempDir dir("lock");
    LockHolder other;
    ASSERT_TRUE(other.start(dir.path()));
    FolderLock mine;
    EXPECT_EQ(mine.acquire(dir.path()), FolderLockResult::Busy);
    const int status = other.end(sig);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
    EXPECT_EQ(mine.acquire(dir.path()), FolderLockResult::Taken);
    // and now the other process is the one kept out
    EXPECT_FALSE(other.start(dir.path()));
  }
}

// A program started while the lock is held (the suite starts programs by fork and exec)
// does not carry the lock on after the holder lets it go.
TEST(FolderLock, AProgramStartedMeanwhileDoesNotKeepTheLock) {
  TempDir dir("lock");
  FolderLock mine;
  ASSERT_EQ(mine.acquire(dir.path()), FolderLockResult::Taken);
  pid_t child = 0;
  char sleepName[] = "sleep", seconds[] = "30";
  char* argv[] = {sleepName, seconds, nullptr};
  ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
  mine.release();
  // The kernel lets the start return before the new program's exec has closed the
  // close-on-exec descriptors: a moment later the lock is free (a program that kept it
  // would hold it for its 30 seconds).
  FolderLock next;
  FolderLockResult got = next.acquire(dir.path());
  for (int i = 0; i < 200 && got == FolderLockResult::Busy; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    got = next.acquire(dir.path());
  }
  EXPECT_EQ(got, FolderLockResult::Taken);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
}

// The lock file: hidden, empty, left in the folder (removing it would let a waiting
// process and a new one lock two different files).
TEST(FolderLock, TheLockFileIsHiddenAndStays) {
  TempDir dir("lock");
  {
    FolderLock lock;
    ASSERT_EQ(lock.acquire(dir.path()), FolderLockResult::Taken);
  }
  const std::string name = kRunLockFileName;
  EXPECT_EQ(name.front(), '.');
  ASSERT_TRUE(dir.exists(name));
  EXPECT_EQ(std::filesystem::file_size(dir / name), 0u);
  // Taken again over the file left behind.
  FolderLock again;
  EXPECT_EQ(again.acquire(dir.path()), FolderLockResult::Taken);
}

TEST(FolderLock, RefusalsNameTheFolderAsGiven) {
  TempDir dir("lock");
  ScriptedUi ui;
  FolderLock holder, program;
  ASSERT_EQ(holder.acquire(dir.path()), FolderLockResult::Taken);
  {
    FolderLockScope busy(program, dir.path());
    EXPECT_FALSE(RunLockTaken(busy, ui, "Program Analysis"));
    ASSERT_NE(ui.lastMessage(), nullptr);
    EXPECT_EQ(ui.lastMessage()->title, "Program Analysis");
    EXPECT_EQ(ui.lastMessage()->icon, Icon::Exclamation);
    EXPECT_EQ(ui.lastMessage()->text,
              "Another analysis of the suite is running in the folder " + dir.path() +
                  ". Only one analysis at a time can run in a folder: wait until it has ended, or start this one "
                  "from another folder.");
  }
  // A folder where no lock file can be made.
  const std::string missing = dir / "no such folder";
  FolderLockScope failed(program, missing);
  EXPECT_EQ(failed.result(), FolderLockResult::Failed);
  EXPECT_FALSE(RunLockTaken(failed, ui, "Program Analysis"));
  EXPECT_EQ(ui.lastMessage()->text, "The analysis cannot start in the folder " + missing +
                                        ": its run lock file " + kRunLockFileName +
                                        " cannot be made or locked (No such file or directory).");
  ui.clearCalls();
  holder.release();
  FolderLockScope free(program, dir.path());
  EXPECT_TRUE(RunLockTaken(free, ui, "Program Analysis"));
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace plat
