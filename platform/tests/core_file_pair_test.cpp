// Two files saved as a pair: both replaced, or both as they were, and the failure says what
// the disk holds.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/file_pair.h"
#include "platform/core/textio.h"
#include "testing/file_size_limit.h"
#include "testing/guarded_run.h"
#include "testing/temp_dir.h"

namespace plat {
namespace {

using plat::testing::TempDir;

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
// One that fails (a full device, a pipe that no program reads) leaves the second file as it
// was, even once it was put in place.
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
// the earlier file nor taken away with it once the pair stands.
TEST(FilePair, FilesAtTheHiddenNamesOfTheEarlierFileAreLeftAlone) {
  TempDir dir;
  const std::string first = dir.write("SUM.CSV", "old summary"), second = dir.write("SUMMOE.CSV", "old margins");
  std::vector<std::string> users;
  const auto check = [&](const std::string& written) {
    // ".SUM.CSV.~<process>_<n>": the names after it, which the save has not taken yet.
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
  expected.insert(expected.end(), {"SUM.CSV", "SUMMOE.CSV"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(dir), expected);
}

}  // namespace
}  // namespace plat
