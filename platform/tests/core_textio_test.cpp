#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"
#include "platform/core/replacing_file.h"
#include "platform/core/textio.h"
#include "testing/file_size_limit.h"
#include "testing/temp_dir.h"
#include "testing/text_edits.h"
#include "testing/unprivileged.h"

namespace plat {
namespace {

using plat::testing::TempDir;

std::string crlf(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s.append(l).append("\r\n");
  return s;
}

// The residue file with a distribution list, two pointer columns and a file comment.
const std::string kWithList = crlf({
    "\"Examplafen\"",
    " .005 ",
    "05-10-cMCNH2, .01 ",
    "NOEL,          5  10  0 ",
    "09-26-2014/15:45:27",
    " 2 ",
    " 1  5  .5  .2  5  0 ",
    " 3  6 \"C:\\RDF\\APPLE.RDF\", 1 ",
    "Field trial residues",
    "-1  \"Tolerance-level residues\"",
    " 999  2 ",
    " 549 \"86011000\",\"86A\", .5  1  .4  3  .6  1  1  2 \"Example commodity\", \"field trials\"",
    "     11 \"Cooked Fresh N/S\", .25  1  1  0  0  .8  1 \"\"",
    "     120 \"Cooked Frozen N/S\", 0  0         0  0          0  1  1 \"\"",
    " 550 \"86012000\",\"86A\", 1.5  0  0  0  0  1  1  0 \"Second commodity\", \"\"",
});

// The same commodities without a list and without a file comment.
const std::string kWithoutList = crlf({
    "\"Examplafen\"",
    " .005 ",
    "05-10-cNH2, .01 ",
    "NOEL,          5  10  0 ",
    "09-26-2014/15:45:27",
    " 999  1 ",
    " 549 \"86011000\",\"86A\", .5  1  1  2 \"Example commodity\", \"field trials\"",
    "     11 \"Cooked Fresh N/S\", .25  .8  1 \"\"",
    "     120 \"Cooked Frozen N/S\", 0  1  1 \"\"",
    " 550 \"86012000\",\"86A\", 1.5  1  1  0 \"Second commodity\", \"\"",
});

// One item of a file as a reader takes it and a writer puts it.
struct Item {
  enum Kind { Text, Num, Line } kind;
  std::string text;
  float num = 0;
};
Item T(std::string s) { return {Item::Text, std::move(s)}; }
Item N(float v) { return {Item::Num, {}, v}; }
Item L(std::string s) { return {Item::Line, std::move(s)}; }

std::vector<Item> header(const char* tag) {
  return {T("Examplafen"), N(.005f), T(tag), N(.01f), T("NOEL"), N(5), N(10), N(0),
          T("09-26-2014/15:45:27")};
}

std::vector<Item> itemsWithList() {
  std::vector<Item> v = header("05-10-cMCNH2");
  for (Item i : {N(2), N(1), N(5), N(.5f), N(.2f), N(5), N(0), N(3), N(6), T("C:\\RDF\\APPLE.RDF"), N(1),
                 L("Field trial residues"), N(-1), T("Tolerance-level residues"), N(999), N(2),
                 N(549), T("86011000"), T("86A"), N(.5f), N(1), N(.4f), N(3), N(.6f), N(1), N(1), N(2),
                 T("Example commodity"), T("field trials"),
                 N(11), T("Cooked Fresh N/S"), N(.25f), N(1), N(1), N(0), N(0), N(.8f), N(1), T(""),
                 N(120), T("Cooked Frozen N/S"), N(0), N(0), N(0), N(0), N(0), N(1), N(1), T(""),
                 N(550), T("86012000"), T("86A"), N(1.5f), N(0), N(0), N(0), N(0), N(1), N(1), N(0),
                 T("Second commodity"), T("")})
    v.push_back(i);
  return v;
}

std::vector<Item> itemsWithoutList() {
  std::vector<Item> v = header("05-10-cNH2");
  for (Item i : {N(999), N(1), N(549), T("86011000"), T("86A"), N(.5f), N(1), N(1), N(2),
                 T("Example commodity"), T("field trials"), N(11), T("Cooked Fresh N/S"), N(.25f),
                 N(.8f), N(1), T(""), N(120), T("Cooked Frozen N/S"), N(0), N(1), N(1), T(""), N(550),
                 T("86012000"), T("86A"), N(1.5f), N(1), N(1), N(0), T("Second commodity"), T("")})
    v.push_back(i);
  return v;
}

void expectItems(ItemReader& r, const std::vector<Item>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE("item " + std::to_string(i + 1) + " line " + std::to_string(r.lineNumber()));
    const Item& it = items[i];
    std::string s = "untouched";
    float f = -99;
    switch (it.kind) {
      case Item::Text: ASSERT_TRUE(r.readText(s)); EXPECT_EQ(s, it.text); break;
      case Item::Line: ASSERT_TRUE(r.readLine(s)); EXPECT_EQ(s, it.text); break;
      case Item::Num: ASSERT_TRUE(r.readSingle(f)); EXPECT_EQ(f, it.num); break;
    }
  }
}

TEST(ItemReader, ReadsResidueFilesWithAndWithoutAListItemByItem) {
  for (const auto& [text, items] : {std::pair{kWithList, itemsWithList()},
                                    std::pair{kWithoutList, itemsWithoutList()}}) {
    ItemReader r;
    r.openText(text);
    expectItems(r, items);
    EXPECT_TRUE(r.atEof());
    EXPECT_TRUE(r.atEnd());  // the last quoted text took the final line end
    EXPECT_EQ(r.error(), ItemReader::Error::None);
  }
}

TEST(ItemReader, QuotedFileNameKeepsCommasAndBlanks) {
  const std::string name = "C:\\My RDF, old\\Apple  B.RDF ";
  PrintWriter w;
  w.num(3).num(6).quoted(name).text(",").num(1).endl().line("comment line");
  ItemReader r;
  r.openText(w.contents());
  expectItems(r, {N(3), N(6), T(name), N(1), L("comment line")});
  EXPECT_TRUE(r.atEnd());
}

TEST(ItemReader, ItemRulesAtTheEdges) {
  ItemReader r;
  // Empty number items read as 0; unquoted texts lose their trailing blanks and take the
  // comma; an empty line is an empty item; a lone CR or LF ends a line.
  r.openText("1,,3\r\n  plain text  ,next\n\n\"q\"  \r, 7 ,\t8\tx y\r\n\"open to the end");
  double d = -1;
  std::string s;
  ASSERT_TRUE(r.readDouble(d)); EXPECT_EQ(d, 1);
  ASSERT_TRUE(r.readDouble(d)); EXPECT_EQ(d, 0);
  ASSERT_TRUE(r.readDouble(d)); EXPECT_EQ(d, 3);
  ASSERT_TRUE(r.readText(s)); EXPECT_EQ(s, "plain text");
  ASSERT_TRUE(r.readText(s)); EXPECT_EQ(s, "next");
  ASSERT_TRUE(r.readText(s)); EXPECT_EQ(s, "");  // the empty line
  ASSERT_TRUE(r.readText(s)); EXPECT_EQ(s, "q");
  EXPECT_EQ(r.lineNumber(), 5);  // the quoted text took the lone CR
  ASSERT_TRUE(r.readText(s)); EXPECT_EQ(s, "");  // a comma where the item starts
  ASSERT_TRUE(r.readDouble(d)); EXPECT_EQ(d, 7);
  ASSERT_TRUE(r.readDouble(d)); EXPECT_EQ(d, 8);
  ASSERT_TRUE(r.readLine(s)); EXPECT_EQ(s, "x y");
  ASSERT_TRUE(r.readText(s)); EXPECT_EQ(s, "open to the end");
  EXPECT_TRUE(r.atEnd());
}

TEST(ItemReader, EmptyLinesAreEmptyItems) {
  // A set-up file with reserved empty lines: every line is one item.
  ItemReader r;
  r.openText("/res/\r\n 60 \r\nA\r\nCo\r\n/food/\r\n\r\nY\r\n   \r\n\r\nN\r\n");
  std::string s;
  int lines = 0;
  ASSERT_TRUE(r.readText(s)); EXPECT_EQ(s, "/res/");
  ASSERT_TRUE(r.readInt(lines)); EXPECT_EQ(lines, 60);
  for (const char* want : {"A", "Co", "/food/", "", "Y", "", "", "N"}) {
    ASSERT_TRUE(r.readText(s));
    EXPECT_EQ(s, want);
  }
  EXPECT_TRUE(r.atEof());
  double d = -1;
  r.openText("1\r\n\r\n2\r\n");
  ASSERT_TRUE(r.readDouble(d)); EXPECT_EQ(d, 1);
  ASSERT_TRUE(r.readDouble(d)); EXPECT_EQ(d, 0);
  ASSERT_TRUE(r.readDouble(d)); EXPECT_EQ(d, 2);
}

TEST(ItemReader, IntegersRoundHalvesToEven) {
  ItemReader r;
  r.openText("2.5 3.5 -2.5 1E3 40000000000 7");
  int i = 0;
  for (int expected : {2, 4, -2, 1000}) {
    ASSERT_TRUE(r.readInt(i));
    EXPECT_EQ(i, expected);
  }
  EXPECT_FALSE(r.readInt(i));
  EXPECT_EQ(r.error(), ItemReader::Error::OutOfRange);
  EXPECT_EQ(i, 1000);
  r.clearError();
  long long l = 0;
  ASSERT_TRUE(r.readLong(l));
  EXPECT_EQ(l, 40000000000LL);
}

// Errors are reported, stick until cleared, and leave the value and the position of the
// offending item as they were.
TEST(ItemReader, ErrorsAreReportedNotGuessed) {
  ItemReader r;
  r.openText(" 5 \r\n abc 6\r\n \r\n");
  float f = -1;
  ASSERT_TRUE(r.readSingle(f));
  EXPECT_FALSE(r.readSingle(f));
  EXPECT_EQ(r.error(), ItemReader::Error::NotANumber);
  EXPECT_EQ(f, 5);
  EXPECT_EQ(r.lineNumber(), 2);
  std::string s;
  EXPECT_FALSE(r.readText(s));  // sticky
  r.clearError();
  ASSERT_TRUE(r.readText(s));
  EXPECT_EQ(s, "abc 6");
  EXPECT_TRUE(r.atEof());
  EXPECT_FALSE(r.atEnd());
  ASSERT_TRUE(r.readSingle(f));  // the last, blank line is one empty item
  EXPECT_EQ(f, 0);
  EXPECT_FALSE(r.readSingle(f));
  EXPECT_EQ(r.error(), ItemReader::Error::PastEnd);
  r.clearError();
  EXPECT_FALSE(r.readLine(s));
  EXPECT_EQ(r.error(), ItemReader::Error::PastEnd);

  for (const char* bad : {"12abc", "\"12\"", "1e5x", "-", "1E99999"}) {
    ItemReader b;
    b.openText(bad);
    float v = -1;
    EXPECT_FALSE(b.readSingle(v)) << bad;
    EXPECT_EQ(v, -1);
  }
  ItemReader big;
  big.openText("1E39");  // a double, but too large for a single
  EXPECT_FALSE(big.readSingle(f));
  EXPECT_EQ(big.error(), ItemReader::Error::OutOfRange);
  double d;
  EXPECT_FALSE(big.readDouble(d));  // sticky
  big.clearError();
  ASSERT_TRUE(big.readDouble(d));
  EXPECT_EQ(d, 1E39);

  ItemReader missing;
  EXPECT_FALSE(missing.open("/nonexistent/folder/file.R10"));
  EXPECT_EQ(missing.error(), ItemReader::Error::CannotOpen);
  EXPECT_FALSE(missing.readText(s));
}

TEST(ItemReader, OpensFilesByAnySpellingOfTheirName) {
  TempDir dir;
  dir.write("Data/SetupDREVNH.txt", "C:\\RES\\\r\n 60 \r\nA\r\n");
  ItemReader r;
  ASSERT_TRUE(r.open(dir / "DATA/SETUPDREVNH.TXT "));
  std::string s;
  int n = 0;
  ASSERT_TRUE(r.readLine(s));
  EXPECT_EQ(s, "C:\\RES\\");
  ASSERT_TRUE(r.readInt(n));
  EXPECT_EQ(n, 60);
  ASSERT_TRUE(r.readLine(s));
  EXPECT_EQ(s, "A");
  EXPECT_TRUE(r.atEnd());
}

// Writes the residue file examples from their items, as the residue file writer does.
void writeHeader(PrintWriter& w, const char* tag) {
  w.quoted("Examplafen").endl();
  w.num(.005f).endl();
  w.text(tag).text(",").num(.01f).endl();
  w.text("NOEL").text(",").zone().num(5.0f).num(10.0f).num(0.0f).endl();
  w.text(dateText() + "/" + timeText()).endl();
}

void writeFoodForms(PrintWriter& w, int pointerColumns, bool withList) {
  w.tab(5).num(11).quoted("Cooked Fresh N/S").text(",").num(.25f);
  if (withList) w.num(1).num(1.0f).num(0).num(0.0f);
  w.num(.8f).num(1.0f).quoted("").endl();
  w.tab(5).num(120).quoted("Cooked Frozen N/S").text(",").num(0.0f);
  for (int k = 0; withList && k < pointerColumns; ++k) w.num(0).zone().num(0);
  w.num(1.0f).num(1.0f).quoted("").endl();
}

TEST(PrintWriter, ReproducesResidueFilesWithAndWithoutAList) {
  FixedClock clock({2014, 9, 26, 15, 45, 27});
  PrintWriter w;
  writeHeader(w, "05-10-cMCNH2");
  w.num(2).endl();
  w.num(1).num(5).num(.5f).num(.2f).num(5.0f).num(0).endl();
  w.num(3).num(6).quoted("C:\\RDF\\APPLE.RDF").text(",").num(1).endl();
  w.line("Field trial residues");
  w.text("-1  ").quoted("Tolerance-level residues").endl();
  w.num(999).num(2).endl();
  w.num(549).quoted("86011000").text(",").quoted("86A").text(",").num(.5f);
  w.num(1).num(.4f).num(3).num(.6f);
  w.num(1.0f).num(1.0f).num(2).quoted("Example commodity").text(", ").quoted("field trials").endl();
  writeFoodForms(w, 2, true);
  w.num(550).quoted("86012000").text(",").quoted("86A").text(",").num(1.5f);
  w.num(0).num(0.0f).num(0).num(0.0f);
  w.num(1.0f).num(1.0f).num(0).quoted("Second commodity").text(", ").quoted("").endl();
  EXPECT_EQ(w.contents(), kWithList);

  w.clear();
  writeHeader(w, "05-10-cNH2");
  w.num(999).num(1).endl();
  w.num(549).quoted("86011000").text(",").quoted("86A").text(",").num(.5f);
  w.num(1.0f).num(1.0f).num(2).quoted("Example commodity").text(", ").quoted("field trials").endl();
  writeFoodForms(w, 1, false);
  w.num(550).quoted("86012000").text(",").quoted("86A").text(",").num(1.5f);
  w.num(1.0f).num(1.0f).num(0).quoted("Second commodity").text(", ").quoted("").endl();
  EXPECT_EQ(w.contents(), kWithoutList);
}

TEST(PrintWriter, ZonesAndTabs) {
  // zone(): from column c to the next zone start strictly after c.
  const std::pair<int, int> zoneMoves[] = {{1, 15}, {2, 15}, {6, 15}, {14, 15}, {15, 29}, {16, 29}, {43, 57}};
  for (auto [from, to] : zoneMoves) {
    PrintWriter w;
    w.spc(from - 1).zone();
    EXPECT_EQ(w.column(), to) << from;
    EXPECT_EQ(w.contents(), std::string(to - 1, ' '));
  }
  PrintWriter w;
  w.text("abcdefghij").tab(20).text("x").tab(5).text("y").tab(6).tab(6).text("z").tab(0).text("!");
  EXPECT_EQ(w.contents(), "abcdefghij         x\r\n    yz\r\n!");
  w.clear();
  w.text("a\r\nbc").zone().text("d").spc(-3).spc(2).quoted("e\r\nf");
  EXPECT_EQ(w.contents(), "a\r\nbc            d  \"e\r\nf\"");
  EXPECT_EQ(w.column(), 3);
}

TEST(WriteWriter, QuotedTextsAndBareNumbersBetweenCommas) {
  WriteWriter w;
  w.text("a b").num(.5f).num(12).num(-1.0f).num(1E-05f).num(0.1).endl().num(3).text("").endl();
  w.bare("KEYWORD").endl().num(2).bare("x").endl();
  EXPECT_EQ(w.contents(), "\"a b\",.5,12,-1,1E-05,.1\r\n3,\"\"\r\nKEYWORD\r\n2,x\r\n");
}

TEST(WriteFileAtomic, ReplacesTheTargetOrLeavesItUntouched) {
  TempDir dir;
  const std::string target = dir.write("Out.txt", "old contents");
  ASSERT_TRUE(writeFileAtomic(dir / "OUT.TXT ", "new"));  // reuses the existing spelling
  EXPECT_EQ(TempDir::read(target), "new");
  EXPECT_FALSE(writeFileAtomic(dir / "missing/out.txt", "x"));
  EXPECT_FALSE(writeFileAtomic(dir.path(), "x"));  // a folder is not replaced

  // A write that fails halfway (file size limit) leaves the old file and no temporary.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 2;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = writeFileAtomic(target, "far too long for the limit");
  setrlimit(RLIMIT_FSIZE, &old);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_FALSE(ok);
  EXPECT_EQ(TempDir::read(target), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  PrintWriter w;
  w.line("one");
  ASSERT_TRUE(w.appendTo(dir / "log.txt"));
  ASSERT_TRUE(w.appendTo(dir / "LOG.TXT"));
  EXPECT_EQ(TempDir::read(dir / "log.txt"), "one\r\none\r\n");
}

// A disk that fills up while a file of the user's is replaced: every writer of a user's file
// fails, leaves the old file byte for byte and nothing else beside it, and says why; the
// next write that succeeds forgets the reason.
TEST(WriteFileAtomic, AWriteThatEndsShortKeepsTheOldFileAndSaysWhy) {
  const std::string oldBytes(7000, 'o');
  const std::string newBytes = std::string(30000, 'n') + "%%EOF";
  struct Writer {
    const char* what;
    std::function<bool(const std::string&)> save;
  };
  const Writer writers[] = {
      {"writeFileAtomic", [&](const std::string& p) { return writeFileAtomic(p, newBytes); }},
      {"a check that passes", [&](const std::string& p) { return writeFileAtomic(p, newBytes, [](auto&) { return true; }); }},
      {"PrintWriter", [&](const std::string& p) { PrintWriter w; w.text(newBytes); return w.saveTo(p); }},
      {"WriteWriter", [&](const std::string& p) { WriteWriter w; w.bare(newBytes); return w.saveTo(p); }},
      {"RecordWriter", [&](const std::string& p) {
         RecordBuffer rec(newBytes.size());
         rec.setStr(0, newBytes.size(), newBytes);
         RecordWriter w(newBytes.size());
         return w.append(rec) && w.saveTo(p);
       }},
      {"copyFile", [&](const std::string& p) { return copyFile(folderPart(p) + "source", p); }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    TempDir dir;
    const std::string target = dir.write("report.txt", oldBytes);
    dir.write("source", newBytes);  // what copyFile copies
    bool saved = true;
    {
      plat::testing::FileSizeLimit full(20000);
      saved = w.save(target);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(TempDir::read(target), oldBytes);
    EXPECT_EQ(plat::testing::namesHolding(dir.path(), ""), (std::vector<std::string>{"report.txt", "source"}));
    EXPECT_EQ(lastWriteFailure(), "The file is larger than the system lets a file grow.");
    EXPECT_EQ(saveFailedText("report", target),
              "The report could not be written to " + target +
                  ". The file is larger than the system lets a file grow. Nothing was saved; check the folder and "
                  "the disk, then save again.");
    EXPECT_EQ(withWriteFailure("Not saved."), "Not saved.\r\nThe file is larger than the system lets a file grow.");

    ASSERT_TRUE(w.save(target));
    EXPECT_EQ(lastWriteFailure(), "");
    EXPECT_EQ(withWriteFailure("Saved."), "Saved.");
    EXPECT_EQ(saveFailedText("report", "x"),
              "The report could not be written to x. Nothing was saved; check the folder and the disk, then save again.");
  }
}

// The reasons a write names: where it is known, the folder, the file or the disk.
TEST(WriteFileAtomic, AFailedWriteNamesItsReason) {
  TempDir dir;
  dir.write("plain file", "x");
  const std::string old = dir.write("kept.txt", "old");
  struct Case {
    const char* what;
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {"a folder that does not exist", dir / "missing/out.txt", "The folder " + (dir / "missing") + " does not exist."},
      {"a file in place of the folder", dir / "plain file/out.txt", dir / "plain file" + " is not a folder."},
      {"a folder in place of the file", dir.path(), dir.path() + " is a folder."},
      {"no name", "", "No file name was given."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(writeFileAtomic(c.path, "new"));
    EXPECT_EQ(lastWriteFailure(), c.reason);
  }
  EXPECT_FALSE(copyFile(dir / "none.txt", old));
  EXPECT_EQ(lastWriteFailure(), "The file " + (dir / "none.txt") + " cannot be read.");
  EXPECT_EQ(TempDir::read(old), "old");
  EXPECT_FALSE(appendToFile(dir / "missing/log.txt", "x"));
  EXPECT_EQ(lastWriteFailure(), "The folder " + (dir / "missing") + " does not exist.");
  EXPECT_EQ(plat::testing::namesHolding(dir.path(), ""), (std::vector<std::string>{"kept.txt", "plain file"}));

  // What the system says, in the words of the messages.
  const std::pair<int, std::string> reasons[] = {
      {ENOSPC, "There is no room left on the disk."},
      {EDQUOT, "There is no room left on the disk."},
      {EACCES, "The folder /data/run v1.2 cannot be written to."},
      {EPERM, "The folder /data/run v1.2 cannot be written to."},
      {EROFS, "The folder /data/run v1.2 cannot be written to: its disk is read-only."},
      {EIO, "The disk reported an error while the file was written."},
      {EMFILE, "Too many files are open."},
      {EXDEV, "The system reported: Invalid cross-device link."},
  };
  for (const auto& [error, reason] : reasons) EXPECT_EQ(writeFailureText(error, "/data/run v1.2/a.R10"), reason);
  EXPECT_EQ(writeFailureText(EACCES, "/a.R10"), "The folder / cannot be written to.");
}

// A target that is a symbolic link: the file it leads to is replaced (or made, where the
// link leads to a file not yet made) and every link stays, also a link to a link, a link
// into another folder and a name whose folder is a link; a write that ends short changes
// none of them.
TEST(WriteFileAtomic, ALinkStaysAndTheFileItLeadsToIsReplaced) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name -> what it leads to, made in order
    std::string written;                                     // the name written
    std::string real;                                        // the file that takes the bytes
    const char* old;                                         // its bytes before, nullptr: none
  };
  const Case cases[] = {
      {"a link into another folder", {{"report.txt", "store/real report.txt"}}, "report.txt", "store/real report.txt",
       "old"},
      {"a link to a link", {{"inner.txt", "store/real report.txt"}, {"report.txt", "inner.txt"}}, "report.txt",
       "store/real report.txt", "old"},
      {"a link to a link in another folder, by its own path",
       {{"store/inner.txt", "real report.txt"}, {"report.txt", "store/inner.txt"}}, "report.txt",
       "store/real report.txt", "old"},
      {"a link to a file not yet made", {{"report.txt", "store/new report.txt"}}, "report.txt",
       "store/new report.txt", nullptr},
      {"a link to a link to a file not yet made",
       {{"inner.txt", "store/new report.txt"}, {"report.txt", "inner.txt"}}, "report.txt", "store/new report.txt",
       nullptr},
      {"a folder that is a link", {{"shelf", "store"}}, "shelf/real report.txt", "store/real report.txt", "old"},
      {"a name in another letter case", {{"Report.TXT", "store/real report.txt"}}, "REPORT.txt",
       "store/real report.txt", "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::filesystem::create_directories(dir / "store");
    if (c.old) dir.write(c.real, c.old);
    for (const auto& [name, to] : c.links) std::filesystem::create_symlink(to, dir / name);
    const auto linksStay = [&] {
      for (const auto& [name, to] : c.links) {
        EXPECT_TRUE(std::filesystem::is_symlink(dir / name)) << name;
        EXPECT_EQ(std::filesystem::read_symlink(dir / name), to) << name;
      }
    };
    const auto entries = [&] {
      return std::make_pair(plat::testing::namesHolding(dir.path(), ""),
                            plat::testing::namesHolding(dir / "store", ""));
    };
    const auto before = entries();
    {
      plat::testing::FileSizeLimit full(10);
      EXPECT_FALSE(writeFileAtomic(dir / c.written, std::string(100, 'x')));
    }
    EXPECT_EQ(lastWriteFailure(), "The file is larger than the system lets a file grow.");
    linksStay();
    EXPECT_EQ(dir.exists(c.real), c.old != nullptr);
    if (c.old) {
      EXPECT_EQ(TempDir::read(dir / c.real), c.old);
    }
    EXPECT_EQ(entries(), before);  // nothing left beside the file or the links

    ASSERT_TRUE(writeFileAtomic(dir / c.written, "new")) << lastWriteFailure();
    linksStay();
    EXPECT_FALSE(std::filesystem::is_symlink(dir / c.real));
    EXPECT_EQ(TempDir::read(dir / c.real), "new");
  }

  // Links that lead nowhere a file can be made: the write fails, says why and keeps them.
  TempDir dir;
  std::filesystem::create_symlink("gone/report.txt", dir / "dangling.txt");
  std::filesystem::create_symlink("loop b", dir / "loop a");
  std::filesystem::create_symlink("loop a", dir / "loop b");
  EXPECT_FALSE(writeFileAtomic(dir / "dangling.txt", "new"));
  EXPECT_EQ(lastWriteFailure(), "The folder " + (dir / "gone") + " does not exist.");
  EXPECT_FALSE(writeFileAtomic(dir / "loop a", "new"));
  EXPECT_EQ(lastWriteFailure(), "The system reported: Too many levels of symbolic links.");
  EXPECT_EQ(plat::testing::namesHolding(dir.path(), ""),
            (std::vector<std::string>{"dangling.txt", "loop a", "loop b"}));
  for (const char* name : {"dangling.txt", "loop a", "loop b"}) EXPECT_TRUE(std::filesystem::is_symlink(dir / name));
}

// Permissions, as an ordinary user meets them: a file the user may not write is kept as it
// is, though its folder would let it be replaced, and the reason names the file; a folder
// the user may not write keeps the file too (the file cannot be replaced in one step there).
TEST(WriteFileAtomic, AFileOrFolderTheUserMayNotWriteIsKept) {
  TempDir dir;
  namespace fs = std::filesystem;
  const std::string locked = dir.write("locked.txt", "old");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string inShut = dir.write("shut/open.txt", "old");
  fs::permissions(inShut, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec);
  fs::permissions(dir / "shut", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  dir.write("source", "new");
  struct Writer {
    const char* what;
    std::function<bool(const std::string&)> save;
  };
  const Writer writers[] = {
      {"writeFileAtomic", [](const std::string& p) { return writeFileAtomic(p, "new"); }},
      {"PrintWriter", [](const std::string& p) { PrintWriter w; w.text("new"); return w.saveTo(p); }},
      {"copyFile", [&](const std::string& p) { return copyFile(dir / "source", p); }},
      {"appendToFile", [](const std::string& p) { return appendToFile(p, "new"); }},
  };
  {
    plat::testing::Unprivileged user(dir.path());
    if (!user.active()) {
      fs::permissions(dir / "shut", fs::perms::owner_all);
      GTEST_SKIP() << user.why();
    }
    for (const Writer& w : writers) {
      SCOPED_TRACE(w.what);
      EXPECT_FALSE(w.save(locked));
      EXPECT_EQ(lastWriteFailure(), "The file " + locked + " cannot be written to.");
      if (std::string(w.what) != "appendToFile") {  // an append needs no new file beside it
        EXPECT_FALSE(w.save(inShut));
        EXPECT_EQ(lastWriteFailure(), "The folder " + (dir / "shut") + " cannot be written to.");
      }
    }
  }
  fs::permissions(dir / "shut", fs::perms::owner_all);
  EXPECT_EQ(TempDir::read(locked), "old");
  EXPECT_EQ(TempDir::read(inShut), "old");
  EXPECT_EQ(plat::testing::namesHolding(dir.path(), ""), (std::vector<std::string>{"locked.txt", "shut", "source"}));
  EXPECT_EQ(plat::testing::namesHolding(dir / "shut", ""), std::vector<std::string>{"open.txt"});
}

// A file replaced keeps its owner and group where the system lets them be kept: a file of a
// colleague's, replaced by the administrator, stays the colleague's.
TEST(WriteFileAtomic, AFileReplacedKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the administrator may give a file to another user";
  TempDir dir;
  const std::string target = dir.write("shared.txt", "old");
  ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
  ::chmod(target.c_str(), 0664);
  ASSERT_TRUE(writeFileAtomic(target, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(TempDir::read(target), "new");
}

// A pipe (or a device, /dev/null) at the name is no file to replace: it takes the bytes and
// stays what it is.
TEST(WriteFileAtomic, APipeAtTheNameTakesTheBytes) {
  TempDir dir;
  const std::string pipe = dir / "to the reader";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(writeFileAtomic(pipe, "through the pipe")) << lastWriteFailure();
  char got[64] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 16);
  ::close(reader);
  EXPECT_EQ(std::string(got), "through the pipe");
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_EQ(plat::testing::namesHolding(dir.path(), ""), std::vector<std::string>{"to the reader"});
}

// A name as long as a folder holds: its temporary file's name stays within the limit too.
TEST(WriteFileAtomic, ANameAsLongAsAFolderHoldsIsReplaced) {
  TempDir dir;
  const std::string name = std::string(240, 'r') + " été.txt";  // 253 bytes
  const std::string target = dir.write(name, "old");
  ASSERT_TRUE(writeFileAtomic(target, "new")) << lastWriteFailure();
  EXPECT_EQ(TempDir::read(target), "new");
  {
    plat::testing::FileSizeLimit full(10);
    EXPECT_FALSE(writeFileAtomic(target, std::string(100, 'x')));
  }
  EXPECT_EQ(TempDir::read(target), "new");
  EXPECT_EQ(plat::testing::namesHolding(dir.path(), ""), std::vector<std::string>{name});
}

// An append that ends short is taken back: the log keeps what it held, byte for byte.
TEST(AppendToFile, AnAppendThatEndsShortIsTakenBack) {
  TempDir dir;
  const std::string log = dir.write("run log.txt", std::string(100, 'o'));
  {
    plat::testing::FileSizeLimit full(150);
    EXPECT_FALSE(appendToFile(log, std::string(100, 'n')));
  }
  EXPECT_EQ(lastWriteFailure(), "The file is larger than the system lets a file grow.");
  EXPECT_EQ(TempDir::read(log), std::string(100, 'o'));
  ASSERT_TRUE(appendToFile(log, "n"));
  EXPECT_EQ(TempDir::read(log), std::string(100, 'o') + "n");
}

// A file written in parts: put in place only when committed whole; abandoned, failed or
// refused by its check, it leaves the old file and nothing beside it.
TEST(ReplacingFile, PutInPlaceOnlyWhenCommittedWhole) {
  TempDir dir;
  const std::string target = dir.write("dump.txt", "old");
  const auto onlyTarget = [&] {
    EXPECT_EQ(plat::testing::namesHolding(dir.path(), ""), std::vector<std::string>{"dump.txt"});
  };
  {
    ReplacingFile f;
    ASSERT_TRUE(f.open(target));
    EXPECT_TRUE(f.write("part 1, "));
    EXPECT_EQ(TempDir::read(target), "old");
  }  // abandoned as it goes
  EXPECT_EQ(TempDir::read(target), "old");
  onlyTarget();

  ReplacingFile f;
  ASSERT_TRUE(f.open(target));
  {
    plat::testing::FileSizeLimit full(20);
    EXPECT_TRUE(f.write("part 1, "));
    EXPECT_FALSE(f.write(std::string(50, 'x')));
  }
  EXPECT_FALSE(f.write("part 3"));  // once failed, always failed
  EXPECT_FALSE(f.commit());
  EXPECT_EQ(f.failure(), "The file is larger than the system lets a file grow.");
  EXPECT_EQ(lastWriteFailure(), f.failure());
  EXPECT_EQ(TempDir::read(target), "old");
  onlyTarget();

  ASSERT_TRUE(f.open(target));
  EXPECT_TRUE(f.write("part 1, "));
  EXPECT_FALSE(f.commit([](const std::string&) { return false; }));
  EXPECT_EQ(f.failure(), "The file written could not be read back as it should.");
  EXPECT_EQ(TempDir::read(target), "old");
  onlyTarget();

  ASSERT_TRUE(f.open(target));
  EXPECT_TRUE(f.write("part 1, ") && f.write("part 2"));
  ASSERT_TRUE(f.commit());
  EXPECT_EQ(lastWriteFailure(), "");
  EXPECT_EQ(TempDir::read(target), "part 1, part 2");
  onlyTarget();
}

TEST(TextFiles, SplitLinesAndReadWholeFile) {
  EXPECT_EQ(splitLines("a\r\nb\nc\rd\r\n\r\n"), (std::vector<std::string>{"a", "b", "c", "d", ""}));
  EXPECT_TRUE(splitLines("").empty());
  TempDir dir;
  dir.write("f.bin", std::string("a\0b", 3));
  std::string s;
  ASSERT_TRUE(readWholeFile(dir / "F.BIN", s));
  EXPECT_EQ(s, std::string("a\0b", 3));
  EXPECT_FALSE(readWholeFile(dir.path(), s));
  EXPECT_FALSE(readWholeFile(dir / "none", s));
}

// A byte order mark at the very start of a text file is not part of its text, however the
// file is read; anywhere else it is text like any other bytes.
TEST(TextFiles, LeadingByteOrderMarkIsNotText) {
  const std::string bom(kByteOrderMark);
  struct Case {
    const char* what;
    std::string bytes;
    std::string firstItem;  // the first text item, "" for none
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"mark before a quoted name", bom + "\"Examplafen\"\r\n .005 \r\n", "Examplafen", {"\"Examplafen\"", " .005 "}},
      {"mark before a number", bom + " 12 , 5\r\n", "12", {" 12 , 5"}},
      {"mark before a keyword line", bom + "NSEASONS: 4\r\n", "NSEASONS: 4", {"NSEASONS: 4"}},
      {"mark alone", bom, "", {}},
      {"CR LF after the mark", bom + "\r\nx\r\n", "", {"", "x"}},
      {"no mark", "a,b\r\n", "a", {"a,b"}},
      {"mark on a later line is kept", "a\r\n" + bom + "b\r\n", "a", {"a", bom + "b"}},
      {"mark after a blank is kept", " " + bom + "x", bom + "x", {" " + bom + "x"}},
      {"only the first of two marks is dropped", bom + bom + "x", bom + "x", {bom + "x"}},
      {"part of a mark is kept", "\xEF\xBBx", "\xEF\xBBx", {"\xEF\xBBx"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool marked = c.bytes.starts_with(bom);
    EXPECT_EQ(withoutByteOrderMark(c.bytes), std::string_view(c.bytes).substr(marked ? bom.size() : 0));
    EXPECT_EQ(splitLines(c.bytes), c.lines);
    const std::string path = dir.write("mark.txt", c.bytes);

    // The whole file: readWholeFile stays byte for byte, readTextFile drops the mark.
    std::string whole, asText;
    ASSERT_TRUE(readWholeFile(path, whole));
    EXPECT_EQ(whole, c.bytes);
    ASSERT_TRUE(readTextFile(path, asText));
    EXPECT_EQ(asText, c.bytes.substr(marked ? bom.size() : 0));

    // Item by item and whole lines, from the file and from a text in memory.
    for (int from = 0; from < 2; ++from) {
      ItemReader in;
      if (from == 0) ASSERT_TRUE(in.open(path));
      else in.openText(c.bytes);
      EXPECT_EQ(in.text(), asText);
      std::string item;
      if (c.firstItem.empty() && c.lines.empty()) {
        EXPECT_TRUE(in.atEof());
        EXPECT_FALSE(in.readText(item));
        EXPECT_EQ(in.error(), ItemReader::Error::PastEnd);
      } else {
        ASSERT_TRUE(in.readText(item));
        EXPECT_EQ(item, c.firstItem);
      }
      in.seek(0);
      for (const std::string& line : c.lines) {
        std::string read;
        ASSERT_TRUE(in.readLine(read));
        EXPECT_EQ(read, line);
      }
      EXPECT_TRUE(in.atEnd());
    }

    // A file read in parts: stepped over at the start of the file only.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    const std::size_t skipped = skipByteOrderMark(f);
    std::string rest(c.bytes.size(), '\0');
    rest.resize(std::fread(rest.data(), 1, rest.size(), f));
    std::fclose(f);
    EXPECT_EQ(skipped, c.bytes.size() - asText.size());
    EXPECT_EQ(rest, asText);

    // A part of a text (a line or block of it) keeps what it starts with.
    ItemReader part;
    part.openPart(c.bytes);
    EXPECT_EQ(part.text(), c.bytes);
  }

  // A number right after the mark is a number.
  ItemReader in;
  in.openText(bom + "12,\"x\"");
  int n = 0;
  ASSERT_TRUE(in.readInt(n));
  EXPECT_EQ(n, 12);
  EXPECT_EQ(in.lineNumber(), 1);
  // One line of a file is a part of it.
  EXPECT_EQ(firstItemOfLine(bom + "x, y"), bom + "x");
}

// Text saved as UTF-16 is told by its byte order mark at the very start, in either byte
// order, or without one by NUL bytes at every other position; other NUL bytes make a file
// that is no text either.  The refusal names the file as the disk spells it.
TEST(TextFiles, TextSavedAsUtf16OrHoldingNulBytesIsToldAndRefusedNamingTheFile) {
  const std::string utf16 = "is saved as UTF-16 (Unicode) text, not as plain text (ANSI)";
  auto noMark = [](std::string bytes) { return bytes.substr(2); };
  const std::string setup = "C:\\DREV\\\r\n 60 \r\n";
  struct Case {
    const char* what;
    std::string bytes;
    TextForm form;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"little-endian, as the desktop's editors save Unicode", plat::testing::asUtf16(setup), TextForm::Utf16, utf16},
      {"big-endian", plat::testing::asUtf16("C:\\DREV\\\r\n", true), TextForm::Utf16, utf16},
      {"the mark alone", "\xFF\xFE", TextForm::Utf16, utf16},
      {"little-endian without its mark", noMark(plat::testing::asUtf16(setup)), TextForm::Utf16, utf16},
      {"big-endian without its mark", noMark(plat::testing::asUtf16(setup, true)), TextForm::Utf16, utf16},
      {"without a mark, with letters beyond 8 bits", std::string("C\0:\0\x19\x20\\\0x\0", 10), TextForm::Utf16,
       utf16},
      {"without a mark, cut after an odd byte", noMark(plat::testing::asUtf16(setup)) + "C", TextForm::Utf16, utf16},
      {"a NUL byte on line 2", std::string("C:\\DREV\\\r\n6\0\r\n", 14), TextForm::NulBytes,
       "holds NUL bytes (the first on line 2), not plain text (ANSI)"},
      {"NUL bytes later, after a mark", std::string("C:\\DREV\\\r\n\rx\n\0\xFF\xFE", 16), TextForm::NulBytes,
       "holds NUL bytes (the first on line 4), not plain text (ANSI)"},
      {"a NUL byte alone", std::string("\0", 1), TextForm::NulBytes,
       "holds NUL bytes (the first on line 1), not plain text (ANSI)"},
      {"NUL bytes on both parities", std::string("\0\0AB\0\0", 6), TextForm::NulBytes,
       "holds NUL bytes (the first on line 1), not plain text (ANSI)"},
      {"half a mark", "\xFF", TextForm::Plain, ""},
      {"a UTF-8 mark", std::string(kByteOrderMark) + "C:\\DREV\\\r\n", TextForm::Plain, ""},
      {"the mark after a blank", " \xFF\xFE", TextForm::Plain, ""},
      {"an accented letter of the 8-bit text first", "\xFF" "ber\r\n", TextForm::Plain, ""},
      {"nothing", "", TextForm::Plain, ""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(textFormOf(c.bytes), c.form);
    EXPECT_EQ(notPlainTextReason(c.bytes), c.reason);
    dir.write("Setup.txt", c.bytes);
    const std::string refusal = c.reason.empty() ? "" : "File " + (dir / "Setup.txt") + " " + c.reason + ".";
    EXPECT_EQ(notPlainTextRefusal(dir / "Setup.txt", c.bytes), refusal);
    EXPECT_EQ(notPlainTextFileRefusal(dir / "SETUP.TXT"), refusal) << "found whatever the letter case";
  }
  EXPECT_EQ(notPlainTextFileRefusal(dir / "none.txt"), "");
  EXPECT_EQ(notPlainTextFileRefusal(dir.path()), "");
}

// A line is ended by CR LF, LF, LF CR's two breaks or a lone CR, at the end of the text too:
// every position of such texts stands on the line splitLines gives it, looked up one at a
// time or in the line ends of the whole text.
TEST(LineNumbers, EveryPositionStandsOnItsLineAlikeOneAtATimeOrInTheTextsIndex) {
  for (const std::string text : {"", "a", "a\r\nb\r\n", "a\nb\rc\n\rd", "\r\r\n\n", "a\r", "x\r\n\r\ny\rz\n"}) {
    SCOPED_TRACE(text);
    const LineIndex index(text);
    for (std::size_t pos = 0; pos <= text.size() + 1; ++pos) {
      // The line of pos: the lines of the text before it, the last of them not yet ended (the
      // LF of a CR LF stands on the line its CR ends).
      std::size_t upTo = std::min(pos, text.size());
      if (upTo > 0 && upTo < text.size() && text[upTo - 1] == '\r' && text[upTo] == '\n') --upTo;
      const int counted = static_cast<int>(splitLines(text.substr(0, upTo) + "x").size());
      EXPECT_EQ(lineAtPosition(text, pos), counted) << pos;
      EXPECT_EQ(index.lineAt(pos), counted) << pos;
    }
  }
}

}  // namespace
}  // namespace plat

