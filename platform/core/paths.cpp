/*
 * Turns names written with drive letters, backslashes or another letter case into paths that POSIX
 * calls accept, and builds the file operations on that. normalizePath() works on the text alone;
 * resolveExisting() then walks the disk one component at a time through matchEntry(), and
 * resolveForCreate() adds the rule for a last component that may not exist yet. The existence,
 * deletion, length and time functions resolve the name first and then stat the result. The
 * functions on extensions and name parts never touch the disk.
 */
#include "platform/core/paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace plat {
namespace {

inline bool isSep(char c) { return c == '/' || c == '\\' || c == ':'; }

// stat() fails on an empty path, so "" is replaced by ".". It follows links, so a link to a folder
// counts as a folder in the S_ISDIR tests below.
bool statPath(const std::string& p, struct stat& st) { return ::stat(p.empty() ? "." : p.c_str(), &st) == 0; }

// Entries of a folder ("" is the current folder) whose names equal `name` ignoring
// case; the first in byte order, nothing when none.
std::optional<std::string> findIgnoringCase(const std::string& folder, std::string_view name,
                                            bool filesOnly) {
  // The folder must be empty or end in its separator, because entry names are appended to it
  // directly.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* ent = ::readdir(dir)) {
    std::string_view entry(ent->d_name);
    if (!equalsNoCase(entry, name)) continue;
    if (filesOnly) {
      struct stat st {};
      if (!statPath(folder + std::string(entry), st) || S_ISDIR(st.st_mode)) continue;
    }
    // readdir() gives no fixed order, so the whole folder is read and the smallest name kept: of
    // "A.txt" and "a.txt", "A.txt" wins. The name is copied because the next readdir() may
    // overwrite the entry.
    if (!best || entry < *best) best = std::string(entry);
  }
  ::closedir(dir);
  return best;
}

std::string_view withoutTrailingBlanks(std::string_view part) {
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  return part;
}

// The entry of a folder (with its separator, "" for the current folder) that a component
// names: as the disk spells it, else ignoring case; a component ending in blanks that
// matches nothing is matched once more without them.  An empty result for a component of
// blanks only (nothing to look for: the folder itself); nothing when no entry matches.
std::optional<std::string> matchEntry(const std::string& folder, std::string_view part, bool filesOnly) {
  // The direct stat comes first, so an exact spelling wins and the folder is read only when that
  // fails. With filesOnly, a folder of the exact name does not count and the search goes on to
  // files in another letter case.
  const auto entryNamed = [&](std::string_view name) -> std::optional<std::string> {
    struct stat st {};
    if (statPath(folder + std::string(name), st) && !(filesOnly && S_ISDIR(st.st_mode))) return std::string(name);
    return findIgnoringCase(folder, name, filesOnly);
  };
  if (auto found = entryNamed(part)) return found;
  const std::string_view trimmed = withoutTrailingBlanks(part);
  // Equal sizes mean that there was no trailing blank, so a second search would only repeat the
  // first.
  if (trimmed.size() == part.size()) return std::nullopt;
  if (trimmed.empty()) return std::string();
  return entryNamed(trimmed);
}

// Empty pieces are skipped, so "/a//b/" gives "a" and "b". The views point into the caller's text,
// which must outlive them and stay unchanged.
std::vector<std::string_view> splitComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i < path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    if (j > i) parts.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

// The folder a relative name is taken in, with its separator ("" for the current folder).
std::string baseWithSeparator(const std::string& baseDir) { return withSeparator(baseDir); }

}  // namespace

std::string normalizePath(std::string_view name, std::string_view driveRoot) {
  std::string s(name);
  std::replace(s.begin(), s.end(), '\\', '/');
  std::string prefix;
  // Only an ASCII letter before the colon makes a drive; "1:x" keeps its colon as part of the
  // name.
  if (s.size() >= 2 && s[1] == ':' &&
      ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'))) {
    s.erase(0, 2);
    // Only a rooted drive name gets driveRoot. "C:x" has no "/" after the colon, so it becomes the
    // relative "x" whatever driveRoot is.
    if (!s.empty() && s[0] == '/') {
      prefix = std::string(driveRoot);
      while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    }
  }
  std::string out = prefix;
  const bool absolute = !s.empty() && s[0] == '/';
  const bool trailing = s.size() > 1 && s.back() == '/';
  bool first = true;
  for (std::string_view part : splitComponents(s)) {
    // The separator goes before each part, except the first one of a relative name. "C:\a\\b\"
    // becomes "/a//b/" in s, then "/a/b" here, and the trailing "/" is added below.
    if (!first || absolute) out.push_back('/');
    out.append(part);
    first = false;
  }
  // Without parts, an absolute name is the root alone, so "/" and "//" both give a single "/".
  if (first && absolute) out.push_back('/');
  else if (trailing && !first) out.push_back('/');
  return out;
}

std::optional<std::string> resolveExisting(std::string_view name, const std::string& baseDir) {
  const std::string norm = normalizePath(name);
  const bool absolute = !norm.empty() && norm[0] == '/';
  // A name of blanks only names nothing (not the current folder).
  if (!absolute && norm.find_first_not_of(" /") == std::string::npos) return std::nullopt;
  std::string result = absolute ? std::string("/") : baseWithSeparator(baseDir);
  for (std::string_view part : splitComponents(norm)) {
    // "." and ".." are taken over without a search and stay in the result; the disk interprets
    // them in the later stat calls.
    std::optional<std::string> entry =
        (part == "." || part == "..") ? std::optional<std::string>(part) : matchEntry(result, part, false);
    if (!entry) return std::nullopt;
    // A component of blanks only that matches no entry stays in the same folder: "/a/ /b" is then
    // looked up as "/a/b".
    if (entry->empty()) continue;
    result += *entry;
    // The separator is added even after a file, since matchEntry() needs it for the next
    // component; the last one is removed after the loop, but a lone "/" is kept.
    result.push_back('/');
  }
  if (result.size() > 1 && result.back() == '/') result.pop_back();
  struct stat st {};
  // The loop does not check "." and "..", so the whole path is tested once more: "a.txt/.." passes
  // the loop but fails here when a.txt is a plain file.
  if (!statPath(result, st)) return std::nullopt;
  return result;
}

std::string resolveForCreate(std::string_view name, const std::string& baseDir) {
  const std::string norm = normalizePath(name);
  if (norm.empty()) return norm;
  const std::size_t cut = norm.rfind('/');
  // The folder part keeps its separator, so "/x" gives "/" and "x", and the root is not mistaken
  // for an empty folder.
  const std::string folder = cut == std::string::npos ? std::string() : norm.substr(0, cut + 1);
  const std::string file = cut == std::string::npos ? norm : norm.substr(cut + 1);
  std::string where;
  if (folder.empty()) {
    where = baseWithSeparator(baseDir);
  } else if (auto r = resolveExisting(folder, baseDir)) {
    where = withSeparator(*r);
  } else {
    where = (folder[0] == '/') ? folder : baseWithSeparator(baseDir) + folder;
  }
  if (file.empty()) return where;
  struct stat st {};
  // An exact match is returned whether it is a file or a folder; the search in another letter case
  // that follows accepts files only.
  if (statPath(where + file, st)) return where + file;
  // An empty result means a name of blanks only; it is kept as given, as otherwise the folder
  // itself would be returned.
  if (auto found = matchEntry(where, file, true); found && !found->empty()) return where + *found;
  return where + file;
}

std::optional<std::string> dialogNamePath(std::string_view typed, const std::string& shownFolder) {
  std::string text;
  for (char c : typed)
    if (c != '\r' && c != '\n') text += c;
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  text.erase(0, first);
  if (text[0] == '"' || !hasFolder(text)) return std::nullopt;
  // The whole path, its "." and ".." taken away ("a/../b" is "b"), then looked for on the disk.
  std::string path = normalizePath(text);
  if (!path.empty() && path[0] != '/') path = withSeparator(normalizePath(shownFolder)) + path;
  const bool folder = path.back() == '/';
  std::vector<std::string_view> parts;
  for (std::string_view part : splitComponents(path)) {
    // ".." is worked out on the text, not on the disk, so it also leaves a folder that does not
    // exist. With "/data/x" shown, "..\b.txt" becomes "/data/b.txt"; a ".." above the root is
    // dropped.
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (part != ".") {
      parts.push_back(part);
    }
  }
  std::string whole;
  for (std::string_view part : parts) (whole += '/') += part;
  // The separator is put back for a name that ended in one, so that resolveForCreate() treats it
  // as a folder and not as a new file.
  if (whole.empty() || folder) whole += "/";
  return resolveForCreate(whole);
}

bool fileExists(std::string_view name, const std::string& baseDir) {
  auto r = resolveExisting(name, baseDir);
  struct stat st {};
  return r && statPath(*r, st) && !S_ISDIR(st.st_mode);
}

bool folderExists(std::string_view name, const std::string& baseDir) {
  auto r = resolveExisting(name, baseDir);
  struct stat st {};
  return r && statPath(*r, st) && S_ISDIR(st.st_mode);
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") pattern = "*";
  // starP is the last star met and starN the place in the name where the text after that star is
  // being tried.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || equalsNoCase(pattern.substr(p, 1), name.substr(n, 1)))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last star takes one character more and matching restarts behind it. For
      // "ab.r10" and "*.R10" the star takes "a", then "ab", and ".r10" then fits. Going back to
      // the last star is enough, as earlier ones need not change.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up here, so it matches only if nothing but stars was left of the pattern.
  return p == pattern.size();
}

std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::string where;
  if (!folder.empty()) {
    auto r = resolveExisting(folder);
    if (!r) return names;
    where = withSeparator(*r);
  }
  DIR* dir = ::opendir(where.empty() ? "." : where.c_str());
  if (!dir) return names;
  while (dirent* ent = ::readdir(dir)) {
    std::string_view entry(ent->d_name);
    if (entry == "." || entry == ".." || !matchesPattern(entry, pattern)) continue;
    struct stat st {};
    // The full path is needed for stat, since the entry name alone would be looked up in the
    // current folder. Entries that cannot be read by stat, such as broken links, are left out.
    if (!statPath(where + std::string(entry), st) || S_ISDIR(st.st_mode)) continue;
    names.emplace_back(entry);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool hasFolder(std::string_view name) { return name.find_first_of("\\/:") != std::string_view::npos; }

std::size_t lastSeparator(std::string_view name) {
  std::size_t p = name.find_last_of("\\/:");
  return p == std::string_view::npos ? 0 : p + 1;
}

std::string folderPart(std::string_view name) { return std::string(name.substr(0, lastSeparator(name))); }
std::string filePart(std::string_view name) { return std::string(name.substr(lastSeparator(name))); }

std::size_t extensionPoint(std::string_view name, ExtensionPoint which) {
  const std::size_t start = lastSeparator(name);
  const std::string_view file = name.substr(start);
  const std::size_t p = which == ExtensionPoint::First ? file.find('.') : file.rfind('.');
  // The point was found within the file part, so start is added to give a position in the whole
  // name: "/v1.2/a.b" gives 7, not 1.
  return p == std::string_view::npos ? std::string_view::npos : start + p;
}

bool hasExtension(std::string_view name) { return extensionPoint(name) != std::string_view::npos; }

std::string extensionOf(std::string_view name, ExtensionPoint which) {
  const std::size_t p = extensionPoint(name, which);
  return p == std::string_view::npos ? std::string() : std::string(name.substr(p));
}

std::string withoutExtension(std::string_view name, ExtensionPoint which) {
  // Without an extension the position is npos, and substr() then returns the whole name.
  return std::string(name.substr(0, extensionPoint(name, which)));
}

std::string withExtension(std::string_view name, std::string_view ext, ExtensionPoint which) {
  return withoutExtension(name, which) + std::string(ext);
}

std::string baseName(std::string_view name, ExtensionPoint which) { return filePart(withoutExtension(name, which)); }

std::string shortFileLabel(std::string_view name) {
  std::string file = filePart(name);
  // The dots and 47 characters make exactly 50: a name of 60 loses its first 13.
  if (file.size() > 50) file = "..." + file.substr(file.size() - 47);
  return file;
}

bool isAbsolutePath(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':') return true;
  return !name.empty() && (name[0] == '/' || name[0] == '\\');
}

std::string withSeparator(std::string_view folder) {
  std::string s(folder);
  if (!s.empty() && s.back() != '/' && s.back() != '\\') s.push_back('/');
  return s;
}

std::string homeFolder() {
  const char* h = std::getenv("HOME");
  // An empty HOME counts as unset, and the user's entry in the password database is asked instead.
  std::string home = (h && *h) ? h : "";
  if (home.empty()) {
    if (passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home.empty() ? "/" : home;
}

std::string defaultFolder(std::string_view windowsFolder) {
  std::string rest = normalizePath(windowsFolder);
  std::size_t b = 0;
  while (b < rest.size() && rest[b] == '/') ++b;
  rest.erase(0, b);
  std::string home = homeFolder();
  if (rest.empty()) return home;
  // A home of "/" is left out here, so that "c:\drev" gives "/drev" and not "//drev".
  return (home == "/" ? "" : home) + "/" + rest;
}

std::string currentFolder() {
  std::string buf(4096, '\0');
  for (;;) {
    if (::getcwd(buf.data(), buf.size())) {
      buf.resize(std::char_traits<char>::length(buf.c_str()));
      return buf;
    }
    // Only ERANGE, a buffer too small, is worth another try. The size doubles from 4096, and the
    // last attempt is made with 2 MiB; after that, or on another error, the result is "".
    if (errno != ERANGE || buf.size() > (1u << 20)) return std::string();
    buf.resize(buf.size() * 2);
  }
}

bool setCurrentFolder(const std::string& folder) {
  // An empty name resolves to nothing, so it gives false and leaves the current folder as it is.
  auto r = resolveExisting(folder);
  return r && ::chdir(r->c_str()) == 0;
}

std::string programFolder() {
  std::string buf(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return currentFolder();
  // readlink() writes no terminating zero, so the length must come from its return value.
  buf.resize(static_cast<std::size_t>(n));
  std::size_t cut = buf.rfind('/');
  if (cut == std::string::npos) return currentFolder();
  return cut == 0 ? std::string("/") : buf.substr(0, cut);
}

bool deleteFile(std::string_view name, const std::string& baseDir) {
  auto r = resolveExisting(name, baseDir);
  struct stat st {};
  if (!r || !statPath(*r, st) || S_ISDIR(st.st_mode)) return false;
  // unlink() removes a link itself, not the file it points to, although the checks above looked at
  // the target.
  return ::unlink(r->c_str()) == 0;
}

bool copyFile(const std::string& from, const std::string& to) {
  std::string bytes;
  if (!readWholeFile(from, bytes)) {
    // writeFileAtomic() is not reached in this case, so the reason is recorded here.
    setWriteFailure("The file " + from + " cannot be read.");
    return false;
  }
  return writeFileAtomic(to, bytes);
}

long long fileLength(std::string_view name, const std::string& baseDir) {
  auto r = resolveExisting(name, baseDir);
  struct stat st {};
  // A folder gives -1 like a missing file, which keeps the result apart from 0 for an empty file.
  if (!r || !statPath(*r, st) || S_ISDIR(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

long long fileModifiedTime(std::string_view name, const std::string& baseDir) {
  auto r = resolveExisting(name, baseDir);
  struct stat st {};
  if (!r || !statPath(*r, st) || S_ISDIR(st.st_mode)) return -1;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

}  // namespace plat
