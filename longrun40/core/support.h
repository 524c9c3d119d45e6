#pragma once
// Start-up of Longrun40: the support list DrevSupport.txt, the dietary set-up file,
// the crop-group definitions, the food-form file and the commodity master.
//
// Every reader reports a problem with a message box and returns false; a false from a
// start-up step means the program ends (the message has been shown).
#include <string>

#include "common/core/dietary/setup_file.h"
#include "common/core/dietary/support_list.h"
#include "longrun40/core/chronic_state.h"
#include "platform/core/ui.h"

namespace longrun40 {

inline constexpr const char* kSupportFileName = dietary::kSupportListName;
inline constexpr const char* kSetupFileName = dietary::kSetupFileName;

// The version of this build ("4.01").
std::string BuildProgramVersion();

// The folder question loop: asks for the folder of DrevSupport.txt until the current
// folder holds it.  False when the user gave up (empty answer or Cancel).
bool FindProgramFolder(plat::Ui& ui);

// Form_Load's steps that fill the state: folder loop, support list, caption, crop groups,
// display order, set-up file, PAD layout, reference files.  False: the program ends.
bool ChronicStartUp(ChronicState& s, plat::Ui& ui);
// The same without the folder loop, for a state whose ProgramFolder is set.
bool LoadChronicState(ChronicState& s, plat::Ui& ui);

bool LoadChronicSupportData(ChronicState& s, plat::Ui& ui);
bool ReadChronicSupportFile(ChronicState& s, plat::Ui& ui);
// Reads the nine set-up items; false when the file is missing or cannot be read.
bool ReadChronicSetupFile(ChronicState& s);
bool ReadChronicCropGroups(ChronicState& s, plat::Ui& ui);
bool LoadCommodityFiles(ChronicState& s, plat::Ui& ui);
// Sets the PAD layout and PadValues (all 0) for the survey type.
void SetPadLayout(ChronicState& s);

// The window caption for a survey type ("" for an unknown type: the designed caption stays).
std::string ChronicCaption(int surveyType, const std::string& version, const std::string& racFF);

// Pads code to three digits in place and sets text to "ccc-d1 d2 d3".
void DescribeFoodForm(const ChronicState& s, std::string& code, std::string& text);

// The full path of a file named relative to the program folder (found whatever the
// letter case; the name as given under the program folder when it does not exist).
std::string ProgramFile(const ChronicState& s, const std::string& name);

}  // namespace longrun40

namespace longrun40 {
// Help, Chronic Help: up to three message boxes.
void ShowChronicHelp(plat::Ui& ui);
}  // namespace longrun40
