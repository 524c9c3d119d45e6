/*
 * Checks path handling partly on plain strings and partly against real temporary folders.
 * normalizePath rewrites drive letters and separators as text; resolveExisting and
 * resolveForCreate then match the components with what the disk holds, ignoring case where the
 * exact spelling is missing. The file operations are called with the same loose spellings to show
 * that they resolve names too. The remaining tests cover splitting names into folder, base and
 * extension, the file dialog's name box and the default folders. HOME and the current folder
 * belong to the whole process, so changing them reaches beyond the test that does it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "testing/temp_dir.h"

namespace plat {
namespace {

using plat::testing::TempDir;

// The drive form of an existing absolute path, upper-cased: "/tmp/x" -> "C:\TMP\X".
std::string driveForm(const std::string& path) {
  std::string s = "C:" + path;
  std::replace(s.begin(), s.end(), '/', '\\');
  // toupper is defined only for unsigned char values and EOF, so the parameter type keeps bytes
  // above 127 valid. Upper-casing the whole path means it can be found only if the temporary
  // folder's own components are matched without regard to case.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

TEST(Paths, NormalizeSeparatorsAndDrivesKeepingBlanks) {
  // Runs of separators collapse into one, but blanks stay, even at the end of a component.
  // "d:rel\x.txt" loses its drive and stays relative.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\RDF\\APPLE.RDF", "/RDF/APPLE.RDF"},
      {"c:\\drev96\\", "/drev96/"},
      {"d:rel\\x.txt", "rel/x.txt"},
      {"SetupDREVNH.txt ", "SetupDREVNH.txt "},
      {"a \\b  /c ", "a /b  /c "},
      {"/tmp/study v1.2 /", "/tmp/study v1.2 /"},
      {"a//b\\\\c", "a/b/c"},
      {"/", "/"},
      {"C:\\", "/"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(normalizePath(in), out) << in;
  // The given root takes the place of the drive, and its closing slash is not doubled.
  EXPECT_EQ(normalizePath("C:\\RDF\\APPLE.RDF", "/tmp/t/"), "/tmp/t/RDF/APPLE.RDF");
  EXPECT_EQ(normalizePath("rdf\\apple.rdf", "/tmp/t"), "rdf/apple.rdf");  // not a drive form
}

// Tree of three files with mixed-case names. GoogleTest builds a new fixture object for each test,
// so files added or deleted in one test do not show up in the next. Both rdf/apple.rdf and
// Reports/Old.TXT are 3 bytes long, which the length checks rely on.
class PathTree : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("SetupDREVNH.txt", "setup");
    dir.write("rdf/apple.rdf", "1\r\n");
    dir.write("Reports/Old.TXT", "old");
  }
  TempDir dir;
};

TEST_F(PathTree, FindsAFileByAnySpellingOfItsName) {
  const std::string setup = dir / "SetupDREVNH.txt";
  // The first spelling ends in a blank that the disk's name lacks. Each one is tried against a
  // base folder and as a full path, and must give the disk's spelling both ways.
  for (const char* name : {"SETUPDREVNH.TXT ", "setupDREVNH.txt", "SetupDREVNH.txt", "setupdrevnh.txt"}) {
    EXPECT_EQ(resolveExisting(name, dir.path()), setup) << name;
    EXPECT_EQ(resolveExisting(dir / name), setup) << name;
    EXPECT_TRUE(fileExists(name, dir.path())) << name;
  }
  EXPECT_EQ(resolveExisting("RDF\\APPLE.RDF", dir.path()), dir / "rdf/apple.rdf");
  EXPECT_FALSE(resolveExisting("rdf\\pear.rdf", dir.path()));
  // A file in the place of a folder leads nowhere; the lookup comes back empty.
  EXPECT_FALSE(resolveExisting("SetupDREVNH.txt\\x", dir.path()));
  EXPECT_FALSE(resolveExisting("", dir.path()));
  EXPECT_TRUE(folderExists("RDF", dir.path()));
  // The two existence tests tell files from folders: RDF passes only as a folder, setupdrevnh.txt
  // only as a file.
  EXPECT_FALSE(fileExists("RDF", dir.path()));
  EXPECT_FALSE(folderExists("setupdrevnh.txt", dir.path()));
}

TEST_F(PathTree, DriveLetterPathsReachTheTree) {
  // Under a drive root given for the test ...
  EXPECT_EQ(resolveExisting(normalizePath("C:\\RDF\\APPLE.RDF", dir.path())), dir / "rdf/apple.rdf");
  // ... and through the real root, spelling the temporary folder itself in drive form.
  EXPECT_EQ(resolveExisting(driveForm(dir / "RDF\\APPLE.RDF")), dir / "rdf/apple.rdf");
  EXPECT_EQ(fileLength(driveForm(dir / "rdf/apple.rdf")), 3);
}

TEST_F(PathTree, CreatingKeepsTheNewNameInTheExistingFolder) {
  // The folder part takes the disk's spelling, REPORTS becoming Reports, while the new file name
  // is kept exactly as given.
  EXPECT_EQ(resolveForCreate(driveForm(dir / "REPORTS") + "\\New Report.TXT"), dir / "Reports/New Report.TXT");
  EXPECT_EQ(resolveForCreate("reports\\OLD.txt", dir.path()), dir / "Reports/Old.TXT");  // reused
  EXPECT_EQ(resolveForCreate("SETUPDREVNH.TXT ", dir.path()), dir / "SetupDREVNH.txt");
  EXPECT_EQ(resolveForCreate("Fresh.R10", dir.path()), dir / "Fresh.R10");
  // A missing folder is no failure here. The path comes back as typed, with its separators turned
  // into slashes.
  EXPECT_EQ(resolveForCreate("NoSuch\\x.txt", dir.path()), dir / "NoSuch/x.txt");
  EXPECT_EQ(resolveForCreate("RDF", dir.path()), dir / "RDF");  // a folder is not a file to reuse
}

// Names ending in blanks, which the disk keeps: every component is matched as the disk
// spells it, then ignoring case, and only when nothing matches a component ending in
// blanks, without them.  New names are kept as given.
TEST(Paths, NamesEndingInBlanksAsTheDiskSpellsThem) {
  TempDir dir;
  dir.write("study v1.2 /a.R10", "a");
  dir.write("Plain/b.txt", "b");
  // Two names that differ only in the final blank lie side by side, so the rows can tell an exact
  // match from the fallback. "dup  " with two blanks matches neither, loses its blanks and finds
  // "dup".
  dir.write("both/dup ", "with");
  dir.write("both/dup", "without");
  const struct {
    const char* name;
    const char* found;  // relative to dir, "" none
  } existing[] = {
      {"study v1.2 /a.R10", "study v1.2 /a.R10"},
      {"STUDY V1.2 \\A.r10", "study v1.2 /a.R10"},
      {"study v1.2 ", "study v1.2 "},
      {"study v1.2/a.R10", ""},  // a blank the disk has is not optional
      {"Plain /b.txt ", "Plain/b.txt"},  // stray blanks of a typed or stored name
      {"PLAIN  \\B.TXT  ", "Plain/b.txt"},
      {"both/dup ", "both/dup "},
      {"both/DUP ", "both/dup "},
      {"both/dup", "both/dup"},
      {"both/dup  ", "both/dup"},
      {"   ", ""},
  };
  for (const auto& c : existing) {
    const auto r = resolveExisting(c.name, dir.path());
    if (*c.found) {
      EXPECT_EQ(r, dir / c.found) << "'" << c.name << "'";
      EXPECT_EQ(resolveExisting(dir / c.name), dir / c.found) << "'" << c.name << "'";
    } else {
      EXPECT_FALSE(r) << "'" << c.name << "' found " << r.value_or("");
    }
  }
  // Existing files are reused under the disk's name, by the same matching as above. "New name .txt
  // " matches nothing, so it keeps both of its blanks below the folder found for "STUDY V1.2 ".
  const std::pair<const char*, const char*> created[] = {
      {"study v1.2 /new.R10", "study v1.2 /new.R10"},
      {"STUDY V1.2 /New name .txt ", "study v1.2 /New name .txt "},
      {"Plain /B.TXT ", "Plain/b.txt"},
      {"both/DUP", "both/dup"},
      {"both/dup ", "both/dup "},
  };
  for (const auto& [name, path] : created) EXPECT_EQ(resolveForCreate(name, dir.path()), dir / path) << name;

  // A save below a folder whose name ends in a blank, read back by the same name.
  const std::string saved = dir / "study v1.2 /saved.txt";
  ASSERT_TRUE(writeFileAtomic(saved, "kept"));
  EXPECT_EQ(TempDir::read(dir / "study v1.2 /saved.txt"), "kept");
  std::string back;
  EXPECT_TRUE(readWholeFile(saved, back));
  EXPECT_EQ(back, "kept");
  EXPECT_TRUE(folderExists(dir / "study v1.2 "));
  // The list holds bare file names without the folder; a.R10 lies there too but does not fit the
  // pattern.
  EXPECT_EQ(listFiles(dir / "study v1.2 ", "*.txt"), std::vector<std::string>{"saved.txt"});
  EXPECT_TRUE(setCurrentFolder(dir / "study v1.2 /"));
  // The closing slash is gone from the reported folder, but the blank that belongs to its name
  // must remain.
  EXPECT_EQ(currentFolder(), dir / "study v1.2 ");
}

TEST_F(PathTree, FileOperations) {
  EXPECT_EQ(fileLength("reports/old.txt", dir.path()), 3);
  // A folder gives -1 just as a missing name does, so a length of 0 or more means a file was
  // found.
  EXPECT_EQ(fileLength("reports", dir.path()), -1);
  EXPECT_EQ(fileLength("none", dir.path()), -1);
  // The target's folder is matched as well: the copy typed below "reports" lands in Reports.
  ASSERT_TRUE(copyFile(dir / "REPORTS/OLD.TXT", dir / "reports/Copy.txt"));
  EXPECT_EQ(TempDir::read(dir / "Reports/Copy.txt"), "old");
  EXPECT_FALSE(copyFile(dir / "none.txt", dir / "copy2.txt"));
  EXPECT_TRUE(deleteFile("REPORTS\\COPY.TXT", dir.path()));
  // The file went with the call before, so a second delete reports failure. A folder is refused
  // too.
  EXPECT_FALSE(deleteFile("reports/copy.txt", dir.path()));
  EXPECT_FALSE(deleteFile("reports", dir.path()));

  dir.write("list/a.R10", "");
  dir.write("list/b.r10", "");
  dir.write("list/c.R1", "");
  dir.write("list/noext", "");
  // This makes a folder whose name fits *.R10; it must not turn up among the files.
  dir.write("list/sub.r10/inner", "");
  EXPECT_EQ(listFiles(dir / "LIST", "*.R10"), (std::vector<std::string>{"a.R10", "b.r10"}));
  // "*.*" also takes names without a point, so noext counts along with a.R10, b.r10 and c.R1.
  EXPECT_EQ(listFiles(dir / "list", "*.*").size(), 4u);
  EXPECT_TRUE(listFiles(dir / "missing", "*").empty());
}

TEST(Paths, PatternMatching) {
  // A pattern must cover the whole name, so "*.R10" refuses a.R100. "?" stands for exactly one
  // character, and an empty pattern does not match "a".
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"a.R10", "*.r10", true},   {"a.R100", "*.R10", false}, {"abc", "a?c", true},
      {"ac", "a?c", false},       {"noext", "*.*", true},     {"x.y.z", "*.z", true},
      {"scriber4.exe", "SCRIBER4*", true}, {"", "*", true},   {"a", "", false},
  };
  for (const auto& [name, pattern, match] : cases)
    EXPECT_EQ(matchesPattern(name, pattern), match) << name << " ~ " << pattern;
}

// What a file dialog's name box names: a path of any form the suite's files are named by, as
// the disk spells it; a bare name is the dialog's own.
TEST(Paths, APathTypedIntoAFileDialogsNameBox) {
  TempDir dir;
  dir.write("residues/sample.R10", "a");
  dir.write("Work v1.2/samplemc.R10", "b");
  // The folder the dialog shows is the base for relative input: "../work v1.2/samplemc.R10" climbs
  // out of residues before it is looked up.
  const std::string root = dir.path(), shown = root + "/residues";
  // An empty named means the text is left to the dialog, as with bare names, a quoted list or only
  // blanks. Otherwise it is the full path, with blanks and line ends around the typed text
  // removed.
  const struct {
    std::string typed;
    std::optional<std::string> named;
  } cases[] = {
      {"sample.R10", std::nullopt},
      {"new name.R10", std::nullopt},
      {"\"a.R10\" \"b.R10\"", std::nullopt},
      {"  ", std::nullopt},
      {root + "/residues/sample.R10", root + "/residues/sample.R10"},
      {root + "/Work v1.2/samplemc.R10", root + "/Work v1.2/samplemc.R10"},
      {driveForm(root) + "\\WORK V1.2\\SAMPLEMC.r10", root + "/Work v1.2/samplemc.R10"},
      {"../work v1.2/samplemc.R10", root + "/Work v1.2/samplemc.R10"},
      {"  " + root + "/residues/sample.R10\r\n", root + "/residues/sample.R10"},
      {root + "\\work v1.2\\New.R10", root + "/Work v1.2/New.R10"},
      {root + "/work v1.2/", root + "/Work v1.2/"},
  };
  for (const auto& c : cases) EXPECT_EQ(dialogNamePath(c.typed, shown), c.named) << c.typed;
}

TEST(Paths, NameTests) {
  EXPECT_TRUE(hasFolder("c:x"));
  EXPECT_TRUE(hasFolder("a/b"));
  EXPECT_TRUE(hasFolder("a\\b"));
  EXPECT_FALSE(hasFolder("plain.txt"));
  // The position counts from 1, so that 0 can mean there is no separator.
  EXPECT_EQ(lastSeparator("C:\\a/b\\c.txt"), 7u);
  EXPECT_EQ(lastSeparator("c.txt"), 0u);
  EXPECT_EQ(folderPart("C:\\a/b\\c.txt"), "C:\\a/b\\");
  EXPECT_EQ(filePart("C:\\a/b\\c.txt"), "c.txt");
  EXPECT_EQ(folderPart("c.txt"), "");
  EXPECT_EQ(filePart("c.txt"), "c.txt");
  EXPECT_EQ(filePart("C:\\a\\"), "");
  // A drive's colon ends the folder part even when no slash follows it.
  EXPECT_EQ(filePart("c:x.R10"), "x.R10");
  EXPECT_EQ(shortFileLabel("C:\\data\\residues\\Example.R10"), "Example.R10");
  EXPECT_EQ(shortFileLabel("/home/u/res/x.R10"), "x.R10");
  // Long names keep their end, where the extension is: 3 points, 43 letters and 4 characters of
  // extension make the limit of 50.
  EXPECT_EQ(shortFileLabel("c:\\res\\" + std::string(60, 'a') + ".R10"), "..." + std::string(43, 'a') + ".R10");
  EXPECT_EQ(shortFileLabel("/x/" + std::string(46, 'a') + ".R10"), std::string(46, 'a') + ".R10");  // 50: kept
  EXPECT_TRUE(isAbsolutePath("c:\\drev"));
  EXPECT_TRUE(isAbsolutePath("/home/x"));
  EXPECT_TRUE(isAbsolutePath("\\x"));
  EXPECT_FALSE(isAbsolutePath("drev\\x"));
  EXPECT_FALSE(isAbsolutePath(""));
  EXPECT_EQ(withSeparator("/a"), "/a/");
  EXPECT_EQ(withSeparator("/a/"), "/a/");
  EXPECT_EQ(withSeparator("c:\\a\\"), "c:\\a\\");
  // An empty path stays empty; a separator added to it would turn it into the root folder.
  EXPECT_EQ(withSeparator(""), "");
}

// Points in folders never count: a user's home such as "j.smith" or a project folder such as
// "study v1.2" holds names with and without extensions.
TEST(Paths, ExtensionsAreLookedForInTheFileNameOnly) {
  using P = ExtensionPoint;
  // In each row, without followed by extension gives back name. Last and First differ only where
  // the file name has several points, as in a.b.R10.
  struct Case {
    const char* name;
    P which;
    const char* extension;
    const char* without;
    const char* base;
  };
  const Case cases[] = {
      {"/home/j.smith/report", P::Last, "", "/home/j.smith/report", "report"},
      {"/home/j.smith/report", P::First, "", "/home/j.smith/report", "report"},
      {"/data/study v1.2/a.b.R10", P::Last, ".R10", "/data/study v1.2/a.b", "a.b"},
      {"/data/study v1.2/a.b.R10", P::First, ".b.R10", "/data/study v1.2/a", "a"},
      {"C:\\V1.2\\X.", P::Last, ".", "C:\\V1.2\\X", "X"},
      {"c:x.rdf", P::First, ".rdf", "c:x", "x"},
      {"plain.txt", P::Last, ".txt", "plain", "plain"},
      {"a.b/", P::Last, "", "a.b/", ""},
      {"", P::First, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(extensionOf(c.name, c.which), c.extension);
    // A lone point at the end counts as an extension: "X." has one, and it is ".".
    EXPECT_EQ(hasExtension(c.name), std::string(extensionOf(c.name, P::Last)) != "");
    EXPECT_EQ(withoutExtension(c.name, c.which), c.without);
    EXPECT_EQ(baseName(c.name, c.which), c.base);
    EXPECT_EQ(withExtension(c.name, ".PLT", c.which), std::string(c.without) + ".PLT");
  }
  // This position counts from 0, unlike that of lastSeparator, and a missing point is npos.
  EXPECT_EQ(extensionPoint("/a.b/c.d"), 6u);
  EXPECT_EQ(extensionPoint("/a.b/c"), std::string_view::npos);
}

TEST(Paths, DefaultFoldersLiveUnderHome) {
  TempDir home;
  const char* old = std::getenv("HOME");
  // The value is copied because the setenv below may make the pointer from getenv invalid.
  std::string saved = old ? old : "";
  // The slash added at the end shows that homeFolder drops it.
  setenv("HOME", (home.path() + "/").c_str(), 1);
  EXPECT_EQ(homeFolder(), home.path());
  EXPECT_EQ(defaultFolder("c:\\drev"), home / "drev");
  // Only the drive is replaced by the home folder; the case of the name and its closing separator
  // are carried over.
  EXPECT_EQ(defaultFolder("C:\\DREV96\\"), home / "DREV96/");
  EXPECT_EQ(defaultFolder("c:\\"), home.path());
  if (old) setenv("HOME", saved.c_str(), 1);
  else unsetenv("HOME");
}

TEST_F(PathTree, CurrentAndProgramFolders) {
  // Kept so that the test can go back at its end; relative names elsewhere in the process depend
  // on the current folder.
  const std::string before = currentFolder();
  ASSERT_TRUE(setCurrentFolder(driveForm(dir / "Reports")));
  // The system reports the current folder with symbolic links resolved, so the expected path has
  // to be made canonical as well.
  EXPECT_EQ(currentFolder(), std::filesystem::canonical(dir / "Reports").string());
  EXPECT_EQ(resolveExisting("old.txt"), "Old.TXT");  // relative names stay relative
  EXPECT_TRUE(fileExists("OLD.TXT"));
  EXPECT_EQ(resolveForCreate("new.txt"), "new.txt");
  EXPECT_FALSE(setCurrentFolder(dir / "none"));
  ASSERT_TRUE(setCurrentFolder(before));
  EXPECT_TRUE(folderExists(programFolder()));
}

}  // namespace
}  // namespace plat
