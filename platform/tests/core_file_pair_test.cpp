// Two files saved as a pair: both replaced, or both as they were, and the failure says what
// the disk holds.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/file_pair.h"
#include "platform/core/textio.h"
#include "testing/file_size_limit.h"
#include "testing/guarded_run.h"
#include "testing/temp_dir.h"
#include "testing/unprivileged.h"

// The system calls that put a file in place, made to fail on demand: link() as on a disk that
// keeps no second name for a file (a memory stick's, where it is refused), and the renames onto
// one name with an I/O error.  The save's own calls come here; unless a test arms them, they do
// what the system does.
namespace {
struct FailingCalls {
  bool noHardLinks = false;
  std::string renamesOnto;  // the name whose next renames fail
  int renamesLeft = 0;      // how many of them
};
FailingCalls g_failing;

template <typename Call>
Call systemCall(const char* name) {
  return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int link(const char* from, const char* to) {
  if (g_failing.noHardLinks) {
    errno = EPERM;
    return -1;
  }
  static const auto real = systemCall<int (*)(const char*, const char*)>("link");
  return real(from, to);
}

extern "C" int rename(const char* from, const char* to) {
  if (g_failing.renamesLeft > 0 && g_failing.renamesOnto == to) {
    --g_failing.renamesLeft;
    errno = EIO;
    return -1;
  }
  static const auto real = systemCall<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}

namespace plat {
namespace {

using plat::testing::TempDir;

// Arms the failing calls for one block.
class Failing {
 public:
  Failing(bool noHardLinks, std::string renamesOnto, int renames) {
    g_failing = {noHardLinks, std::move(renamesOnto), renames};
  }
  ~Failing() { g_failing = {}; }
  Failing(const Failing&) = delete;
  Failing& operator=(const Failing&) = delete;
};

std::vector<std::string> names(const TempDir& dir) { return plat::testing::namesHolding(dir.path(), ""); }

TEST(FilePair, BothFilesAreReplacedAndEachIsChecked) {
  TempDir dir;
  const std::string head = dir.write("series.PE1", "old header"), values = dir.write("series.PE2", "old values");
  std::vector<std::string> checked;
  const auto check = [&](const std::string& written) {
    checked.push_back(TempDir::read(written));
    return true;
  };
  ASSERT_TRUE(writeFilePair({head, "new header", check}, {values, "new values", check})) << lastWriteFailure();
  EXPECT_EQ(TempDir::read(head), "new header");
  EXPECT_EQ(TempDir::read(values), "new values");
  EXPECT_EQ(checked, (std::vector<std::string>{"new header", "new values"}));
  EXPECT_EQ(lastWriteFailure(), "");
  EXPECT_EQ(names(dir), (std::vector<std::string>{"series.PE1", "series.PE2"}));
}

// The second file cannot be put in place once the first is: a folder stands at its name by
// then (made between the steps, as the second file's check runs), or its check refuses it.
// The first file's earlier file is put back byte for byte, or the new first file taken away
// when there was none; the message says so.
TEST(FilePair, WhenTheSecondCannotBePutInPlaceTheFirstIsPutBack) {
  struct Case {
    const char* what;
    bool firstExisted;
    bool folderAtSecond;  // else the second's check refuses it
  };
  const Case cases[] = {
      {"a folder at the second name", true, true},
      {"the second refused by its check", true, false},
      {"no first file before", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string first = dir / "SUM.CSV", second = dir / "SUMMOE.CSV";
    const std::string oldFirst = "earlier exposure summary\r\n" + std::string(3000, 'e');
    if (c.firstExisted) dir.write("SUM.CSV", oldFirst);
    struct stat before {};
    ::stat(first.c_str(), &before);
    bool firstInPlace = false;
    const auto secondCheck = [&](const std::string&) {
      firstInPlace = TempDir::read(first) == "new exposure";
      if (!c.folderAtSecond) return false;
      std::filesystem::create_directory(second);
      return true;
    };
    EXPECT_FALSE(writeFilePair({first, "new exposure"}, {second, "new risk", secondCheck}));
    EXPECT_TRUE(firstInPlace) << "the second step is taken once the first file is in place";
    const std::string why =
        c.folderAtSecond ? second + " is a folder." : std::string("The file written could not be read back as it should.");
    EXPECT_EQ(lastWriteFailure(), why + " Neither file was changed.");
    if (c.firstExisted) {
      EXPECT_EQ(TempDir::read(first), oldFirst);
      struct stat after {};
      ASSERT_EQ(::stat(first.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino) << "the earlier file itself is back";
    } else {
      EXPECT_FALSE(std::filesystem::exists(first));
    }
    std::vector<std::string> expected;
    if (c.firstExisted) expected.push_back("SUM.CSV");
    if (c.folderAtSecond) expected.push_back("SUMMOE.CSV");
    EXPECT_EQ(names(dir), expected) << "nothing is left beside them";
  }
}

// A device or a pipe at the first name: the second file is saved and checked all the same.
// One that fails (a full device, a pipe that no program reads or whose reader stops) leaves
// the second file as it was, even once it was put in place.
TEST(FilePair, ADeviceAtOneNameLeavesTheOtherFileSavedWholeOrAsItWas) {
  TempDir dir;
  const std::string first = dir / "SUM.CSV", second = dir.write("SUMMOE.CSV", "earlier risk");
  std::filesystem::create_symlink("/dev/null", first);
  bool checked = false;
  ASSERT_TRUE(writeFilePair({first, "exposure"}, {second, "risk", [&](const std::string&) { return checked = true; }}))
      << lastWriteFailure();
  EXPECT_TRUE(checked);
  EXPECT_EQ(TempDir::read(second), "risk");
  EXPECT_TRUE(std::filesystem::is_symlink(first));

  dir.write("SUMMOE.CSV", "earlier risk");
  if (std::filesystem::exists("/dev/full")) {
    std::filesystem::remove(first);
    std::filesystem::create_symlink("/dev/full", first);
    EXPECT_FALSE(writeFilePair({first, "exposure"}, {second, "risk"}));
    EXPECT_EQ(lastWriteFailure(), "There is no room left on the disk. Neither file was changed.");
    EXPECT_EQ(TempDir::read(second), "earlier risk");
  }

  std::filesystem::remove(first);
  ASSERT_EQ(::mkfifo(first.c_str(), 0600), 0);
  const plat::testing::GuardedRun run = plat::testing::runGuarded([&](std::string& said) {
    const bool ok = writeFilePair({first, "exposure"}, {second, "risk"});
    said = lastWriteFailure();
    return ok;
  });
  ASSERT_TRUE(run.finished) << "the save waited " << run.seconds << " s";
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.said, "No program reads from " + first + ", so nothing could be written to it. Neither file was changed.");
  EXPECT_EQ(TempDir::read(second), "earlier risk");
  EXPECT_EQ(names(dir), (std::vector<std::string>{"SUM.CSV", "SUMMOE.CSV"}));

  // A reader that takes a little and goes, once the other file is in place: the pair fails
  // with its reason (no SIGPIPE ends the program) and the other file is as it was.
  const std::string large(1 << 20, 'e');
  plat::testing::PipeReader stopsEarly(first, 16);
  ASSERT_TRUE(stopsEarly.open());
  const plat::testing::GuardedRun cut = plat::testing::runGuarded([&](std::string& said) {
    ::close(stopsEarly.readerEnd());  // the test's own end of the pipe is not the save's
    const bool ok = writeFilePair({first, large}, {second, "risk"});
    said = lastWriteFailure();
    return ok;
  });
  EXPECT_EQ(stopsEarly.taken().size(), 16u);
  EXPECT_EQ(cut.signal, 0) << "the save ended the program";
  ASSERT_TRUE(cut.finished) << "the save waited " << cut.seconds << " s";
  EXPECT_FALSE(cut.result);
  EXPECT_EQ(cut.said, "The program reading " + first + " stopped reading before the end. Neither file was changed.");
  EXPECT_EQ(TempDir::read(second), "earlier risk");
  EXPECT_EQ(names(dir), (std::vector<std::string>{"SUM.CSV", "SUMMOE.CSV"}));
}

// A disk that fills up under either file: neither is replaced, nothing is left beside them.
TEST(FilePair, AFullDiskUnderEitherFileReplacesNeither) {
  TempDir dir;
  const std::string first = dir / "a.PE1", second = dir / "a.PE2";
  for (const auto& [firstBytes, secondBytes] :
       {std::pair{std::string(500, 'h'), std::string(50, 'v')}, std::pair{std::string(50, 'h'), std::string(500, 'v')}}) {
    dir.write("a.PE1", "old 1");
    dir.write("a.PE2", "old 2");
    {
      plat::testing::FileSizeLimit full(100);
      EXPECT_FALSE(writeFilePair({first, firstBytes}, {second, secondBytes}));
    }
    EXPECT_EQ(lastWriteFailure(), "The file is larger than the system lets a file grow. Neither file was changed.");
    EXPECT_EQ(TempDir::read(first), "old 1");
    EXPECT_EQ(TempDir::read(second), "old 2");
    EXPECT_EQ(names(dir), (std::vector<std::string>{"a.PE1", "a.PE2"}));
  }
}

// The earlier first file is kept aside under a hidden name beside it while the second is put
// in place.  Files of the user's that stand at the next names of the save's series (made here
// as the first file's check runs, from the check's own hidden name) are neither replaced by
// the earlier file nor taken away with it once the pair stands; also where the pair's names
// hold blanks, a line break and letters beyond ASCII.
TEST(FilePair, FilesAtTheHiddenNamesOfTheEarlierFileAreLeftAlone) {
  for (const auto& [firstName, secondName] :
       {std::pair<std::string, std::string>{"SUM.CSV", "SUMMOE.CSV"},
        {"sum mary\nof l\xe2\x80\x99\xc3\xa9t\xc3\xa9 \xe2\x80\x94 v1.2.csv", "sum mary\nmargins.csv"}}) {
    SCOPED_TRACE(firstName);
    TempDir dir;
    const std::string first = dir.write(firstName, "old summary"), second = dir.write(secondName, "old margins");
    std::vector<std::string> users;
    const auto check = [&](const std::string& written) {
      // ".<first name>.~<process>_<n>": the names after it, which the save has not taken yet.
      const std::size_t cut = written.rfind('_');
      const unsigned long n = std::stoul(written.substr(cut + 1));
      for (unsigned long next = n + 1; next <= n + 8; ++next) {
        const std::string name =
            std::filesystem::path(written.substr(0, cut + 1) + std::to_string(next)).filename().string();
        if (std::filesystem::exists(dir / name)) continue;  // the second file's own
        dir.write(name, "the user's own file");
        users.push_back(name);
      }
      return true;
    };
    ASSERT_TRUE(writeFilePair({first, "new summary", check}, {second, "new margins"})) << lastWriteFailure();
    EXPECT_EQ(TempDir::read(first), "new summary");
    EXPECT_EQ(TempDir::read(second), "new margins");
    ASSERT_FALSE(users.empty());
    for (const std::string& name : users) EXPECT_EQ(TempDir::read(dir / name), "the user's own file") << name;
    std::vector<std::string> expected = users;
    expected.insert(expected.end(), {firstName, secondName});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(dir), expected);
  }
}

// The folder can no longer be written to once the first file is in place (shut as the second
// file's check runs): the second cannot take its place, nor can the first be made as it was.
// The message says what the disk holds: the first file new, with its earlier file kept under
// the hidden name it gives (or, where there was none, the new file that stays), the second
// file as it was.
TEST(FilePair, WhenTheFirstCannotBeMadeAsItWasTheMessageSaysWhatTheDiskHolds) {
  namespace fs = std::filesystem;
  for (const bool firstExisted : {true, false}) {
    SCOPED_TRACE(firstExisted ? "an earlier first file" : "no first file before");
    TempDir dir;
    std::string said, folder;
    {
      plat::testing::Unprivileged user(dir.path());
      if (!user.active()) GTEST_SKIP() << user.why();
      // A folder of the user's own, which the user may shut.
      const std::string second = dir.write("pair v1.2/SUMMOE.CSV", "old margins");
      folder = dir / "pair v1.2";
      const std::string first = folder + "/SUM.CSV";
      if (firstExisted) dir.write("pair v1.2/SUM.CSV", "old summary");
      const auto shut = [&](const std::string&) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        return true;
      };
      EXPECT_FALSE(writeFilePair({first, "new summary"}, {second, "new margins", shut}));
      said = lastWriteFailure();
      fs::permissions(folder, fs::perms::owner_all);
    }
    const std::string first = folder + "/SUM.CSV";
    EXPECT_EQ(TempDir::read(first), "new summary");
    EXPECT_EQ(TempDir::read(folder + "/SUMMOE.CSV"), "old margins");
    const std::string shutText = "The folder " + folder + " cannot be written to.";
    if (!firstExisted) {
      EXPECT_EQ(said, shutText + " " + first + " holds the new file: it could not be taken away again (" + shutText +
                          ").");
      continue;
    }
    const std::string head = shutText + " " + first + " holds the new file: its earlier file could not be put back (" +
                             shutText + ") and is kept as ";
    ASSERT_EQ(said.rfind(head, 0), 0u) << said;
    ASSERT_TRUE(said.ends_with("."));
    const std::string kept = said.substr(head.size(), said.size() - head.size() - 1);
    EXPECT_TRUE(fs::path(kept).filename().string().starts_with(".SUM.CSV.~")) << kept;
    EXPECT_EQ(TempDir::read(kept), "old summary");
  }
}

// A file whose move into place fails (an I/O error), with its earlier file kept aside: by a
// second name where the disk keeps one, else moved aside and moved back.  Where the move back
// fails too, the earlier file stands only under its hidden name, and the message says where;
// otherwise neither file was changed.  Either file of the pair.
TEST(FilePair, WhenAFileCannotBeMovedInPlaceNorItsEarlierFileBackTheMessageSaysWhereItIsKept) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    bool noHardLinks;
    bool failingSecond;  // else the first file
    int failingRenames;  // onto its name: 1 the move, 2 the move and the move back
  };
  const Case cases[] = {
      {"no second names, the first's move and its move back fail", true, false, 2},
      {"no second names, the second's move and its move back fail", true, true, 2},
      {"no second names, the first's move fails, its move back succeeds", true, false, 1},
      {"no second names, the second's move fails, its move back succeeds", true, true, 1},
      {"second names kept, the first's move fails", false, false, 1},
  };
  const std::string disk = "The disk reported an error while the file was written.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string first = dir.write("series v1.2.PE1", "old header"),
                      second = dir.write("series v1.2.PE2", "old values");
    const std::string failing = c.failingSecond ? second : first;
    struct stat before {};
    ASSERT_EQ(::stat(failing.c_str(), &before), 0);
    bool saved = true;
    std::string said;
    {
      Failing calls(c.noHardLinks, failing, c.failingRenames);
      saved = writeFilePair({first, "new header"}, {second, "new values"});
      said = lastWriteFailure();
    }
    EXPECT_FALSE(saved);
    const std::string other = c.failingSecond ? first : second;
    EXPECT_EQ(TempDir::read(other), c.failingSecond ? "old header" : "old values") << "the other file as it was";
    if (c.failingRenames == 1) {
      EXPECT_EQ(said, disk + " Neither file was changed.");
      EXPECT_EQ(TempDir::read(failing), c.failingSecond ? "old values" : "old header");
      struct stat after {};
      ASSERT_EQ(::stat(failing.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino) << "the earlier file itself is back";
      EXPECT_EQ(names(dir), (std::vector<std::string>{"series v1.2.PE1", "series v1.2.PE2"}));
      continue;
    }
    const std::string head = disk + " " + failing + " is missing: its earlier file could not be put back (" + disk +
                             ") and is kept as ";
    ASSERT_EQ(said.rfind(head, 0), 0u) << said;
    ASSERT_TRUE(said.ends_with("."));
    const std::string kept = said.substr(head.size(), said.size() - head.size() - 1);
    EXPECT_EQ(fs::path(kept).parent_path().string(), dir.path());
    EXPECT_TRUE(fs::path(kept).filename().string().starts_with(".series v1.2.PE")) << kept;
    EXPECT_EQ(TempDir::read(kept), c.failingSecond ? "old values" : "old header");
    struct stat aside {};
    ASSERT_EQ(::stat(kept.c_str(), &aside), 0);
    EXPECT_EQ(aside.st_ino, before.st_ino) << "the earlier file itself, whole";
    EXPECT_FALSE(fs::exists(failing));
    EXPECT_EQ(names(dir), (std::vector<std::string>{fs::path(kept).filename().string(),
                                                    fs::path(other).filename().string()}))
        << "nothing else is left beside them";
  }
}

}  // namespace
}  // namespace plat
