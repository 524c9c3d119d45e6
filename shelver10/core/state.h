#pragma once
// The program-wide state of the library manager: the open library, the code tables built
// at start, the flags and folders.  Shelver10 owns one; the scenario editor holds one in
// its own program state and shows the manager's windows over it (hosted profile).
#include <array>
#include <string>
#include <vector>

#include "common/core/library/library.h"
#include "common/core/suite_files.h"
#include "shelver10/core/host.h"
#include "shelver10/core/profile.h"
#include "platform/core/ui.h"

namespace shelver10 {

// The home-folder file of the stand-alone program.
inline constexpr const char* kHomeFolderFileName = suite::kLibraryHomeFile;

struct ShelverState {
  explicit ShelverState(ManagerProfile p = standAloneProfile(), LibraryHost* h = nullptr)
      : profile(std::move(p)), host(h) {}

  ManagerProfile profile;
  LibraryHost* host = nullptr;  // set by a host program (hosted profile)

  library::FunctionLibrary lib;  // the open library (FunctionLibrary)
  // Grid row that shows record i (i itself in the full view).
  std::vector<int> RecordGridRow = std::vector<int>(library::kMaxRecords + 1, 0);

  // Code tables (InitLibraryTables).
  std::vector<std::string> DistributionTypeNames;    // 0..profile.highestType
  std::array<std::string, 4> MasterExtensions{};      // by Kind 1..3
  std::array<std::string, 4> SubsetExtensions{};
  std::string VersionText;

  // Flags.
  int LibraryOpen = 0;
  int LibrarySaved = 0;
  int SavedAsFlag = 0;
  int HostedFlag = 0;
  int LastWriteStatus = 0;
  int SubsetConfirmPending = 0;
  int SubsetAnswerYes = 0, SubsetAnswerNo = 0, SubsetAnswerCancel = 0;

  // Folders and saved names.
  std::string SavedContactLibraryPath, SavedResidueLibraryPath;
  std::string StartFolder;            // current folder when the main window was loaded
  std::string HomeFolder;             // folder of the master files; bare names are read from it
  std::string SubsetFolder;
  std::string DistributionFileFolder;

  // The folder a bare library file name is taken from: the host's working folder when
  // hosted, else HomeFolder.
  std::string& bareNameFolder();
};

// "10.00" for 10.0.0: major, ".", minor and revision run together.
std::string versionText(int major, int minor, int revision);

// Fills VersionText, DistributionTypeNames (types 0..profile.highestType, type 6 under its
// contact name), MasterExtensions and SubsetExtensions; the stand-alone build also sets
// the kind to contact (a host sets the kind itself, with applyKind).
void InitLibraryTables(ShelverState& s);
// Sets Kind and KindName and the kind's name of type 6.
void applyKind(ShelverState& s, int kind);

// The home folder: the first item of setuptolv.fil in the current folder, mapped to this
// system ("D:\LIBS" -> "/LIBS", no separator added); without the file, or when it holds
// no item (or a drive alone, "C:"), the current folder with a separator at its end.  A file that is no plain text
// (saved as UTF-16, or holding NUL bytes) is not read: the current folder, and refused
// receives why (plat::notPlainTextRefusal; "" otherwise).
std::string readHomeFolder(const std::string& currentFolder, std::string& refused);

// The start-up steps of the stand-alone program other than its window: the code tables
// and the home folder (a refused setuptolv.fil said in a message).
void LaunchMain(ShelverState& s, const std::string& currentFolder, plat::Ui& ui);

}  // namespace shelver10
