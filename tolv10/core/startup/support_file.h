#pragma once
// The aggregate program's support file TolvSupport.txt: the survey's intake data files
// and bounds, the reference tables and support data files, the food-form positions of
// drinking water.
//
// The file is a list of "key = value ' comment" lines whose keys stand in a fixed order;
// each key is looked for from the line of the previous key on, and the whole file is
// read in lower case (so every value but the survey name is lower case).
//
// Only start-up ends the program on a faulty support file: ReadSupportFile reports the
// fault and returns Fatal, and each caller decides (start-up ends, a run ends with
// status 1, settings read before stay in force).
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/suite_files.h"
#include "platform/core/ui.h"

namespace tolv10 {

inline constexpr const char* kSupportFileName = suite::kAggregateSupportFile;

// Program-wide values of the support file, replaced as a whole by each successful read.
// 16-bit fields of the file are held in int, checked to their width where they are read.
struct SupportSettings {
  std::string g_MakeCode;                  // residue-file format code accepted (containment test)
  int g_NSetsIntakeData = 0;               // 3 or 4
  int g_FirstIntakeSet = 0, g_LastIntakeSet = 0;
  std::vector<std::string> g_Exp4Fl = std::vector<std::string>(5);  // entries 1..g_NSetsIntakeData
  int32_t g_FirstHHIDNHANES = 0, g_LastHHIDNHANES = 0;
  int32_t g_FirstPIDNHANES = 0, g_LastPIDNHANES = 0;
  std::string g_ProductSuffix;             // "-VEZE"
  std::string g_SurveyName;                // upper case
  int g_HighRACIndex = 0;                  // highest commodity index
  int g_NRACFF = 0;                        // food-form table entries
  // Support data files, entries 1..4: commodity records, food-form records, participant
  // look-up, household look-up (names relative to the program folder).
  std::vector<std::string> g_Flx = std::vector<std::string>(5);
  std::string g_WaterRACCode;              // "8602000000"
  int g_WaterRACIndex = 0;                 // 532
  int g_WaterFFDirectAll = 0;              // food-form table positions of drinking water
  int g_WaterFFIndirectAll = 0;
  int g_NFFWaterIndirect = 0;
  int g_WaterFFDirectTap = 0;
  int g_WaterFFDirectBottled = 0;
  int g_TNHH = 0;                          // participant header records of the intake data
  int g_NRegions = 0;                      // 9
};

enum class SupportOutcome {
  Ok,
  IntakeFilesMissing,   // shown; the caller's status is set to 1, the settings are read
  Fatal,                // shown; the settings are unchanged
};

// Reads fileName (relative to programFolder) into settings, then checks the files it
// names (ReportMissingFiles).  status is set to 1 for missing intake data files and for a
// fatal fault, never to 0.  intakeFolder: the set-up's intake data folder ("" = the
// program folder).
SupportOutcome ReadSupportFile(SupportSettings& settings, const std::string& fileName,
                               const std::string& programFolder, const std::string& intakeFolder, plat::Ui& ui,
                               int& status);

// The keys alone, from the file's text (the files named are not checked): Ok, or Fatal
// after the message of the first fault with settings unchanged (a text saved as UTF-16 or
// holding NUL bytes is refused as such, naming shownName).  Once the keys are read, a
// line that holds a key's name (outside a comment) but that the search passed over is
// refused as that key given twice, naming shownName (the file as the disk spells it), the
// key, the line read and the line passed over; a listed key is read from as many lines as it
// has entries, whatever entry numbers they carry, and a further line is refused alike.
SupportOutcome ParseSupportText(const std::string& text, SupportSettings& settings, plat::Ui& ui,
                                const std::string& shownName = kSupportFileName);

// Checks that the four support data files stand in the program folder (Fatal after the
// message when one is missing; the intake data files are then not checked) and the intake
// data files in intakeFolder (IntakeFilesMissing after the message, status 1).
SupportOutcome ReportMissingFiles(const SupportSettings& settings, const std::string& programFolder,
                                  const std::string& intakeFolder, plat::Ui& ui, int& status);

}  // namespace tolv10
