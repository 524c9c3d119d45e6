#pragma once
// The aggregate set-up file setuptolv.txt in the aggregate program's folder: written by
// that program's set-up form, read by it at start-up, and read for its working folder by
// the scenario editor and the documenter.  Six lines, one value each, written bare and
// ended with CR LF:
//   1 working folder               4 print sources in the residue listing ("Y", "N", "")
//   2 survey intake data folder    5 percentile order ("A", "D", "")
//   3 company name for reports     6 default dietary matching file (full path, or "")
//
// One rule for line 1, whoever reads it: its first item by the item rules (a text in
// double quotes loses them; otherwise a comma ends it; the blanks around it are dropped).
// Lines 2 to 6 are read whole without the blanks around them, so a company name holding
// a comma stays whole.  A line the file lacks reads as "".  The set-up form refuses a
// folder holding a comma or a double quote, so what the aggregate program writes reads
// back unchanged in every program.  A file that is no plain text (saved as UTF-16, or
// holding NUL bytes) is not read: every program refuses it, naming it (SetupFileRefusal).
//
// API:
//   aggregate::SetupValues v;
//   if (aggregate::ReadSetupFile(folder, v)) ... v.WorkingFolder ...
//   aggregate::WriteSetupFile(folder, v);    // through a temporary file
#include <string>

namespace aggregate {

struct SetupValues {
  std::string WorkingFolder;        // line 1
  std::string IntakeDataFolder;     // line 2
  std::string CompanyName;          // line 3
  std::string PrintSources;         // line 4
  std::string PercentileOrder;      // line 5
  std::string DefaultMatchingFile;  // line 6
  bool operator==(const SetupValues&) const = default;
};

// True when the set-up file exists in folder (any spelling of its name).
bool SetupFileExists(const std::string& folder);
// Reads the file in folder; false (v untouched) when it is missing or cannot be read, or is
// no plain text.
bool ReadSetupFile(const std::string& folder, SetupValues& v);
// "File <path> is saved as UTF-16 (Unicode) text, not as plain text (ANSI)." (or "... holds
// NUL bytes ...", plat::notPlainTextRefusal) for a set-up file in folder that is no plain
// text, its path as the disk spells it; "" otherwise (also when it is missing).
std::string SetupFileRefusal(const std::string& folder);
// What the other programs add to that refusal: the aggregate program's Set Up saves the
// file again as plain text.
inline constexpr const char* kSaveSetupFileAgain = " Run TOLV10 and use File|Set Up to save this file again.";
// The values of a set-up file's text.
SetupValues ParseSetupFile(const std::string& text);
// The six lines as written.
std::string SetupFileText(const SetupValues& v);
// Writes the six lines into folder through a temporary file; false when it cannot be
// written (an earlier file is then untouched).
bool WriteSetupFile(const std::string& folder, const SetupValues& v);

}  // namespace aggregate
