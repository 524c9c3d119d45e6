#pragma once
// Custom subpopulations: the checks and the storing of "Definition Complete", and the
// deletion of a definition whose name was blanked.  The definition window hands in what
// its boxes hold; the choices are stored in CustomDemographics of the custom index
// (category by category as the checks go, as the window always did).
#include <array>
#include <string>

#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"

namespace peakrun40 {

// The boxes of frmCustom.
struct CustomBoxes {
  bool chkMale = false, chkFemale = false;
  bool chkFemaleAll = false, chkNotPregNotNurs = false, chkPregnant = false, chkNursing = false;
  bool chkAgeAll = false;
  std::string txtAge1, txtAge2;
  bool optMonths1 = false, optYears1 = false, optMonths2 = false, optYears2 = false;
  bool chkRaceAll = false, chkHispanic = false, chkNonHispW = false, chkNonHispB = false, chkRaceOther = false;
  bool chkInfantsAll = false, chkInfantsNonNursing = false, chkInfantsNursing = false;
  bool ChkSeasonAll = false, chkSpring = false, chkSummer = false, chkFall = false, chkWinter = false;
  std::array<bool, 5> chkRegion{};  // 0 "All regions", 1..4 the census regions
  std::string txtPADCustom;
};

// cmdComplete_Click for custom index customIndex (1..6): true when the definition is
// complete (stored, CustomDefinitionComplete set); otherwise the message has been shown
// and focus names the box to correct.
bool CompleteCustomDefinition(AcuteRunState& s, int customIndex, const CustomBoxes& b, plat::Ui& ui,
                              std::string& focus);

// txtCustomName_LostFocus: a blanked name of a complete definition asks whether to
// delete it.  Returns true when the name box is to get back SavedCustomNames(box).
bool BlankCustomNameLeft(AcuteRunState& s, int box, const std::string& nameText, plat::Ui& ui);

}  // namespace peakrun40
