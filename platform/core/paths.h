#pragma once
// File names as the original platform treats them: letter case does not matter, a
// trailing blank is dropped, "\" and "/" both separate folders, and "X:\a\b" stands for
// "/a/b".  Every file a program opens by a name it did not create itself goes through
// resolveExisting().
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Normalises separators to "/", drops a drive letter ("C:\x" -> "/x"), trims trailing
// blanks of every component.
std::string normalizePath(std::string_view name);

// Finds an existing file or folder, matching each component case-insensitively.
// A relative name is taken relative to baseDir (the current folder when empty).
std::optional<std::string> resolveExisting(std::string_view name, const std::string& baseDir = "");

// A path to create a file at: the existing folders are resolved case-insensitively, the
// last component is kept as given (an existing file of another case is reused).
std::string resolveForCreate(std::string_view name, const std::string& baseDir = "");

bool fileExists(std::string_view name, const std::string& baseDir = "");
bool folderExists(std::string_view name, const std::string& baseDir = "");

// Name tests where the original looks for "\" or ":" (a "/" counts as a separator too).
bool hasFolder(std::string_view name);
// 1-based position of the last separator ("\", "/" or ":"), 0 when none.
std::size_t lastSeparator(std::string_view name);
// Folder part including its separator ("" when none) and the file part.
std::string folderPart(std::string_view name);
std::string filePart(std::string_view name);
// The original's "second character is ':'" test: is this an absolute path?
bool isAbsolutePath(std::string_view name);
// Appends the separator "/" unless the folder already ends with one.
std::string withSeparator(std::string_view folder);
// A default folder such as "c:\drev" becomes a folder under the user's home ("~/drev").
std::string defaultFolder(std::string_view windowsFolder);

// The current folder (process working directory) and changing it.
std::string currentFolder();
bool setCurrentFolder(const std::string& folder);
// Folder of the running executable.
std::string programFolder();

// File operations by resolved name.
bool deleteFile(std::string_view name, const std::string& baseDir = "");
bool copyFile(const std::string& from, const std::string& to);  // replaces to, atomically
long long fileLength(std::string_view name, const std::string& baseDir = "");  // -1 when missing

}  // namespace plat
