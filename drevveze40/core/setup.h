#pragma once
// The dietary set-up file SetupDREVNH.txt (ten lines) and the checks of the set-up
// frame's OK.
#include <optional>
#include <string>

namespace drev {

struct SetupValues {
  std::string SetupResidueFolder;       // line 1
  int SetupLinesPerPage = 0;            // line 2
  std::string SetupPercentileOrder;     // line 3
  std::string SetupCompanyName;         // line 4
  std::string SetupConsumptionFolder;   // line 5
  std::string SetupLine6;               // reserved, carried
  std::string SetupPageBreaks;          // line 7
  std::string SetupLine8, SetupLine9;   // reserved, carried
  std::string SetupPrintComments;       // line 10 (may be missing)
};

// True when the set-up file exists in folder (any spelling of its name).
bool setupFileExists(const std::string& folder, const std::string& fileName);
// ReadSetupFile: reads the file into v when it exists (false when it does not).  A
// file of nine lines leaves SetupPrintComments as it was.
bool ReadSetupFile(const std::string& folder, const std::string& fileName, SetupValues& v);
// Writes the ten lines (through a temporary file); false when it cannot be written.
bool WriteSetupFile(const std::string& folder, const std::string& fileName, const SetupValues& v);
// The ten lines as written.
std::string setupFileText(const SetupValues& v);

// The boxes of the set-up frame as typed.
struct SetupBoxes {
  std::string txtresfiles, txtConsumptionFiles, txtNLines, txtPgBrk, txtSourceYN, txtPercOrder, txtCompanyName;
};
enum class SetupBox { None, ResidueFolder, ConsumptionFolder, NLines, PgBrk, SourceYN, PercOrder, CompanyName };

struct SetupRefusal {
  std::string title;
  std::string text;
  SetupBox focus = SetupBox::None;
};

// The checks of OK, all before anything is stored: on success out holds the new values
// (the reserved lines taken from current); on a refusal nothing is stored.  Folders are
// tested relative to baseFolder; stored trimmed, with a separator at the end.
std::optional<SetupRefusal> checkSetupBoxes(const SetupBoxes& boxes, const SetupValues& current,
                                            const std::string& baseFolder, SetupValues& out);

// The one-letter boxes: the text stays only when, upper-cased, it is one of the two letters.
std::string filterLetterBox(const std::string& text, char a, char b);

}  // namespace drev
