#pragma once
// The aggregate program's settings from its set-up file setuptolv.txt (the file's format:
// common/core/aggregate/setup_file.h) and the decisions of the set-up form.
#include <optional>
#include <string>

#include "common/core/aggregate/setup_file.h"
#include "common/core/suite_files.h"
#include "platform/core/ui.h"

namespace tolv10 {

inline constexpr const char* kSetupFileName = suite::kAggregateSetupFile;

// The set-up values as program-wide settings (the "g_" names: see run_settings.h).
struct SetupSettings {
  std::string g_WorkingFolder;      // ends with a separator
  std::string g_IntakeDataFolder;   // ends with a separator
  std::string g_CompanyName;
  std::string g_PrintSources;       // "Y", "N" or ""
  std::string g_PercentileOrder;    // "A", "D" or ""
  std::string g_DefaultDMF;         // full path of the default dietary matching file, or ""
  int g_PercentilesAscending = 0;   // 1 when g_PercentileOrder is "A"
};

// Reads the six lines into settings when the file exists in programFolder (true);
// otherwise changes nothing (false).  Missing lines read as empty.
bool ReadSetUpItems(const std::string& programFolder, SetupSettings& settings);
// The settings from the file's values (g_PercentilesAscending with them).
void TakeSetUpValues(const aggregate::SetupValues& values, SetupSettings& settings);

// The boxes of the set-up form as typed.
struct SetUpBoxes {
  std::string txtResFiles, txtConsumptionFiles, txtCompanyName, txtSourceYN, txtPercentiles, txtDMF;
};
enum class SetUpBox { None, WorkingFolder, IntakeFolder };

// What OK does with the boxes: both folders are checked before anything is stored (a
// refusal leaves every setting as it was), then the file is written and, only when it
// was, the settings are taken over.  The folders are tested relative to programFolder.
struct SetUpSaveResult {
  bool saved = false;
  SetUpBox focus = SetUpBox::None;  // the box to put the focus in after a refusal
  bool workingFolderChanged = false;  // the working folder was set from the box
};
SetUpSaveResult SaveSetUpFile(const SetUpBoxes& boxes, const std::string& programFolder, SetupSettings& settings,
                              plat::Ui& ui);

// A folder typed into a folder box, made to end with a separator: a bare drive "c:" gets
// "\", a drive root stays, anything else gets "\" (a name written with "\" only) or "/"
// unless it ends with one.
std::string normaliseSetUpFolder(const std::string& trimmed);

// The folder pickers: a folder chosen in the folder dialog, with a separator at its end;
// nothing when cancelled.
std::optional<std::string> PickSetUpFolder(plat::Ui& ui, const std::string& title, const std::string& boxText);

// The matching-file picker: asks until a file ending in .DMFN that exists is chosen
// (Cancel ends it: nothing).  current: the text of the matching-file box.
std::optional<std::string> PickMatchingFile(plat::Ui& ui, const std::string& current,
                                            const std::string& programFolder);

}  // namespace tolv10
