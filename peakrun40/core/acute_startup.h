#pragma once
// Start-up of Peakrun40: the folder of the support list, the support list
// DrevSupport.txt, the dietary set-up file, the settings that follow the consumption
// database, the caption, the help pages, and the re-reading of the set-up file before
// each file dialog (LocateDietarySetupFile).
//
// A step that returns false has shown its message: the program ends.
#include <string>

#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"

namespace peakrun40 {

// The version of this build ("4.02"), and the same as the engine prints it ("4.0.2").
std::string BuildProgramVersion();
std::string BuildEngineVersionText();

// Finds the support list: while the current folder does not hold DrevSupport.txt, asks
// for the folder and makes it current.  ProgramFolder becomes the current folder.  False
// when the user gave up.
bool FindAcuteProgramFolder(AcuteRunState& s, plat::Ui& ui);

// Reads DrevSupport.txt from ProgramFolder, checks the support data files and the
// presence of the dietary set-up file.
bool ReadAcuteSupportFile(AcuteRunState& s, plat::Ui& ui);
// The missing set-up file message; false when the file is missing, or saved as UTF-16
// (AcceptSetupFile).
bool CheckAcuteSetupFile(const AcuteRunState& s, plat::Ui& ui);
// The set-up file of folder (which holds it) saved as UTF-16 is refused with a message
// naming it: false.
bool AcceptSetupFile(const std::string& folder, plat::Ui& ui);

// PAD layout, file extensions and the population tables of the database type.
void ApplyDatabaseSettings(AcuteRunState& s);

// Start-up after the folder is found: version, support list, database settings, custom
// population tables.  False: the program ends.
bool LoadAcuteStartUpState(AcuteRunState& s, plat::Ui& ui);

// "DREV-VEZE Acute Analysis (4.02, 05-10-c) NHANES".
std::string AcuteCaption(const AcuteRunState& s);

// Makes sure ProgramFolder holds the dietary set-up file (asking for its folder when it
// does not) and reads the values the acute program takes from it.  False when the user
// gave up, or the file is refused (the program ends).
bool LocateDietarySetupFile(AcuteRunState& s, plat::Ui& ui);
// Reads the set-up file of ProgramFolder (no question); false when it is missing.
bool ReadDietarySetupValues(AcuteRunState& s);

// Help > Acute Help: the chain of up to five message boxes.
void ShowAcuteHelp(const AcuteRunState& s, plat::Ui& ui);

}  // namespace peakrun40
