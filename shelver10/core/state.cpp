/*
 * Builds the manager's start-up state inside one ShelverState: version text, type names, file
 * extensions, library kind and home folder. LaunchMain runs this for the stand-alone program, the
 * tables first and then the folder, and speaks to the user only when the folder file was refused.
 * A folder file that cannot be read does not stop the start, since readHomeFolder falls back to
 * the current folder.
 */
#include "shelver10/core/state.h"

#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "shelver10/core/version.h"

namespace shelver10 {

// Returns a reference, so an assignment through it changes the host's own string or HomeFolder; a
// hosted profile without a host uses HomeFolder.
std::string& ShelverState::bareNameFolder() {
  if (profile.hosted && host) return host->WorkingFolder();
  return HomeFolder;
}

std::string versionText(int major, int minor, int revision) {
  return std::to_string(major) + "." + std::to_string(minor) + std::to_string(revision);
}

void InitLibraryTables(ShelverState& s) {
  s.VersionText = versionText(kVersionMajor, kVersionMinor, kVersionRevision);
  s.DistributionTypeNames.clear();
  for (int t = 0; t <= s.profile.highestType; ++t)
    s.DistributionTypeNames.push_back(library::distributionTypeName(t));
  for (int k = 1; k <= 3; ++k) {
    s.MasterExtensions[k] = library::masterExtension(k);
    s.SubsetExtensions[k] = library::subsetExtension(k);
  }
  if (!s.profile.hosted) applyKind(s, library::kContact);
}

void applyKind(ShelverState& s, int kind) {
  s.lib.Kind = kind;
  s.lib.KindName = library::kindName(kind);
  // Entry 6 exists only after InitLibraryTables, so call that first: before it the kind is set but
  // no name changes, and filling the tables later would bring back the contact name of type 6.
  if (s.DistributionTypeNames.size() > 6)
    s.DistributionTypeNames[6] =
        kind == library::kResidue ? s.profile.residueFileTypeName : library::distributionTypeName(6);
}

std::string readHomeFolder(const std::string& currentFolder, std::string& refused) {
  refused.clear();
  const std::string fallback = plat::withSeparator(currentFolder);
  const auto path = plat::resolveExisting(kHomeFolderFileName, currentFolder);
  if (!path) return fallback;
  // Read as it stands, a file saved as UTF-16 would give a folder of NUL bytes.
  refused = plat::notPlainTextFileRefusal(*path);
  if (!refused.empty()) return fallback;
  plat::ItemReader in;
  std::string folder;
  if (!in.open(*path) || !in.readText(folder)) return fallback;
  // A drive alone ("C:") names no folder of this system, as an empty item names none.
  const std::string home = plat::normalizePath(plat::trim(folder));
  return home.empty() ? fallback : home;
}

void LaunchMain(ShelverState& s, const std::string& currentFolder, plat::Ui& ui) {
  InitLibraryTables(s);
  std::string refused;
  s.HomeFolder = readHomeFolder(currentFolder, refused);
  if (!refused.empty())
    ui.msg(refused + " The folder it names is not read: master library files are looked for in " + s.HomeFolder +
               ". Save the file again as plain text to use its folder.",
           "Shelver10", plat::Buttons::OK, plat::Icon::Information);
}

}  // namespace shelver10
