#pragma once
// File names of the suite: letter case does not matter in file names, "\" and "/" both
// separate folders, and "X:\a\b" stands for "/a/b" (names in files written elsewhere keep
// that form).  Every file a program opens by a name it did not create itself goes through
// resolveExisting(); the readers and writers of textio.h and records.h do it themselves.
//
// A name is kept as the disk spells it: a folder or file whose name ends in a blank is as
// good as any other, and nothing here strips a blank that the disk keeps.  Each component
// of an existing path is matched as the disk spells it, then ignoring letter case; only
// when no entry matches a component that ends in blanks is it matched once more without
// them, so that a name typed or stored with a stray blank still finds its file.  A new
// name is kept as given.  Fields that a file format pads with blanks (fixed-width record
// fields, padded set-up lines) are trimmed by their readers, not here.
//
// Letter case is compared for ASCII letters only.  Where a folder holds several entries
// that differ only in case, an exact match wins, else the first in byte order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Normalises separators to "/", drops a drive letter ("C:\x" -> "/x", "C:x" -> "x") and
// folds repeated separators; blanks are kept ("a \b" -> "a /b").  A trailing separator is
// kept ("c:\drev96\" -> "/drev96/").  With driveRoot, a name in the drive form is placed
// under that folder instead of "/" (tests use a temporary tree):
// normalizePath("C:\RDF\A.RDF", "/tmp/t") == "/tmp/t/RDF/A.RDF".
std::string normalizePath(std::string_view name, std::string_view driveRoot = "");

// Finds an existing file or folder, matching each component as the rule above says, and
// returns its path as the disk spells it.  A relative name is taken relative to baseDir
// (the current folder when empty; the result then stays relative).  Nothing when it does
// not exist, and nothing for a relative name of blanks only.
std::optional<std::string> resolveExisting(std::string_view name, const std::string& baseDir = "");

// A path to create a file at: the existing folders are resolved as resolveExisting does,
// and the last component is kept as given unless an existing file matches it (in another
// letter case, or without its trailing blanks), which is then reused.  A folder that does
// not exist is kept as given (creating the file then fails).
std::string resolveForCreate(std::string_view name, const std::string& baseDir = "");

// What a file dialog's name box names when a path is typed or pasted into it, as a name is: a
// full path (to the folder shown or another one), a path relative to the folder shown
// (shownFolder, absolute), written with "\" or "/", with a drive letter, in any letter case,
// resolved as resolveForCreate does (an existing file or folder as the disk spells it, else
// its existing folders resolved and the new name kept); line breaks a paste brought and
// leading blanks are left out.  Nothing for a bare name, which the dialog takes as its own (nor
// for a list of quoted names).
std::optional<std::string> dialogNamePath(std::string_view typed, const std::string& shownFolder);

bool fileExists(std::string_view name, const std::string& baseDir = "");
bool folderExists(std::string_view name, const std::string& baseDir = "");

// Names of the files (not folders) in a folder whose names match a pattern with "*" and
// "?", letter case ignored ("*.R10" finds "a.r10"; "*.*" matches every name), sorted.
// An empty list when the folder does not exist.
std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern);
// The pattern match of listFiles.
bool matchesPattern(std::string_view name, std::string_view pattern);

// Name tests for a folder part: "\", "/" and ":" (a drive) all separate.
bool hasFolder(std::string_view name);
// 1-based position of the last separator ("\", "/" or ":"), 0 when none.
std::size_t lastSeparator(std::string_view name);
// Folder part including its separator ("" when none) and the file part.
std::string folderPart(std::string_view name);
std::string filePart(std::string_view name);
// Extensions and base names are looked for in the file-name part only (after the last
// separator), never in the folders: "/home/j.smith/a" has no extension, and the extension of
// "/data/v1.2/a.b.R10" starts at the first point of "a.b.R10" (First, ".b.R10") or at its
// last (Last, ".R10").  Positions are 0-based positions in the whole name.
enum class ExtensionPoint { First, Last };
// Position of the file part's first or last point; npos when the file part holds none.
std::size_t extensionPoint(std::string_view name, ExtensionPoint which = ExtensionPoint::Last);
bool hasExtension(std::string_view name);
// The extension with its point ("" when none).
std::string extensionOf(std::string_view name, ExtensionPoint which = ExtensionPoint::Last);
// The name (folder kept) without its extension: "/a.b/c.txt" -> "/a.b/c".
std::string withoutExtension(std::string_view name, ExtensionPoint which = ExtensionPoint::Last);
// The name with its extension replaced by ext (".PLT"), or ext appended when it has none.
std::string withExtension(std::string_view name, std::string_view ext,
                          ExtensionPoint which = ExtensionPoint::Last);
// The file part without its extension: "/a.b/c.d.txt" -> "c.d" (Last) or "c" (First).
std::string baseName(std::string_view name, ExtensionPoint which = ExtensionPoint::Last);
// The file part as a window's label shows it: cut to "..." and its last 47 characters
// when longer than 50.
std::string shortFileLabel(std::string_view name);
// Is this an absolute path (a drive form counts)?  True for "C:\x", "/x" and "\x".
bool isAbsolutePath(std::string_view name);
// Appends the separator "/" unless the folder already ends with "/" or "\".  An empty
// folder stays empty (the current folder), so a bare name never turns into "/name".
std::string withSeparator(std::string_view folder);
// A default folder such as "c:\drev" becomes a folder under the user's home
// ("<home>/drev"); a trailing separator is kept.
std::string defaultFolder(std::string_view windowsFolder);
// The user's home folder (no trailing separator).
std::string homeFolder();

// The current folder (process working directory) and changing it (the name is resolved).
std::string currentFolder();
bool setCurrentFolder(const std::string& folder);
// Folder of the running executable (no trailing separator).
std::string programFolder();

// File operations by resolved name.
bool deleteFile(std::string_view name, const std::string& baseDir = "");
// Copies from (resolved) to to (resolveForCreate), replacing to atomically (writeFileAtomic;
// lastWriteFailure() says why a copy failed).
bool copyFile(const std::string& from, const std::string& to);
long long fileLength(std::string_view name, const std::string& baseDir = "");  // -1 when missing
// Last modification in nanoseconds since 1970; -1 when missing.
long long fileModifiedTime(std::string_view name, const std::string& baseDir = "");

}  // namespace plat
