#pragma once
// The dietary set-up file SetupDREVNH.txt, written by the editor's set-up frame and read
// by the three dietary programs: ten lines, one value each.
//   1 residue file folder        6 reserved (carried)
//   2 lines per report page      7 page numbers and breaks (Y/N)
//   3 percentile order (D/A)     8, 9 reserved (carried)
//   4 company name              10 print comments (Y/N; older files end after line 9)
//   5 consumption file folder
//
// API:
//   dietary::SetupValues v;
//   dietary::ReadSetupFile(folder, dietary::kSetupFileName, v);              // whole lines
//   dietary::ReadSetupFile(folder, name, v, dietary::SetupLineForm::FirstItem);
//   dietary::WriteSetupFile(folder, name, v);   // through a temporary file
// The file name is found whatever its letter case.  A line the file lacks reads as ""
// (line 2 as 0), except line 10, which then keeps the value v held.  A file that is no plain
// text (saved as UTF-16, or holding NUL bytes) is not read: every program refuses it, naming
// it (SetupFileRefusal).
//   if (const std::string why = dietary::SetupFileRefusal(folder); !why.empty()) ui.msg(why + " ...");
#include <string>

#include "common/core/suite_files.h"

namespace dietary {

inline constexpr const char* kSetupFileName = suite::kDietarySetupFile;

struct SetupValues {
  std::string SetupResidueFolder;       // line 1
  int SetupLinesPerPage = 0;            // line 2 (held to the 16-bit range)
  std::string SetupPercentileOrder;     // line 3
  std::string SetupCompanyName;         // line 4
  std::string SetupConsumptionFolder;   // line 5
  std::string SetupLine6;               // reserved, carried
  std::string SetupPageBreaks;          // line 7
  std::string SetupLine8, SetupLine9;   // reserved, carried
  std::string SetupPrintComments;       // line 10 (may be missing)
};

// How a line gives its value: the whole line as it stands, or (the chronic program) its
// first item by the item rules (a quoted text loses its quotes, a comma ends it).
enum class SetupLineForm { WholeLine, FirstItem };

// True when the set-up file exists in folder (any spelling of its name).
bool SetupFileExists(const std::string& folder, const std::string& fileName = kSetupFileName);
// False (v untouched) when the file is missing or cannot be read, or is no plain text.
bool ReadSetupFile(const std::string& folder, const std::string& fileName, SetupValues& v,
                   SetupLineForm form = SetupLineForm::WholeLine);
// "File <path> is saved as UTF-16 (Unicode) text, not as plain text (ANSI)." for a set-up
// file of that name in folder (any spelling) that is saved so, "File <path> holds NUL bytes
// (the first on line n), not plain text (ANSI)." for one holding NUL bytes otherwise
// (plat::notPlainTextRefusal), its path as the disk spells it; "" otherwise (also when it is
// missing).  For the older set-up file too.
std::string SetupFileRefusal(const std::string& folder, const std::string& fileName = kSetupFileName);
// What the runs and the documenter add to that refusal: the editor's Set Up saves the file
// again as plain text.
inline constexpr const char* kSaveSetupFileAgain = " Run DREVVEZE and use File|Setup feature to save this file again.";
// The values of a set-up file's text (line 10 as above).
void ParseSetupFile(const std::string& text, SetupValues& v, SetupLineForm form = SetupLineForm::WholeLine);
// The ten lines as written (CR LF line ends; line 2 in the print form).
std::string SetupFileText(const SetupValues& v);
// Writes the ten lines through a temporary file; false when it cannot be written.
bool WriteSetupFile(const std::string& folder, const std::string& fileName, const SetupValues& v);

}  // namespace dietary
