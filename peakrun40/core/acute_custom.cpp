/*
 * Checks the boxes of a custom subpopulation, stores them in the run state as flags and ages, and
 * removes a stored definition when its name is blanked. Storing goes on while the checks run, so a
 * refusal can leave part of the new choices behind. CustomDefinitionComplete is therefore cleared
 * first and set last, and it tells whether the stored values count. CustomDemographics and
 * CustomPAD are indexed from 1 and CustomDefinitionComplete from 0, so both functions shift by one
 * between them.
 */
#include "peakrun40/core/acute_custom.h"

#include "platform/core/text.h"
#include "platform/core/numforms.h"

namespace peakrun40 {
namespace {

int16_t flag(bool b) { return b ? 1 : 0; }

}  // namespace

bool CompleteCustomDefinition(AcuteRunState& s, int customIndex, const CustomBoxes& b, plat::Ui& ui,
                              std::string& focus) {
  auto& d = s.CustomDemographics[customIndex];
  // Shows the message, names the box to correct and returns false, so a failed check can end the
  // function in one return.
  auto refuse = [&](const std::string& text, const std::string& box, bool plain = false) {
    if (plain)
      ui.msg(text, "", plat::Buttons::OK, plat::Icon::None);
    else
      ui.msg(text, "Warning", plat::Buttons::OK, plat::Icon::Information);
    focus = box;
    return false;
  };
  s.CustomDefinitionComplete[customIndex - 1] = 0;

  // Sex and the status of females.
  d[4][0] = flag(b.chkMale);
  if (!b.chkMale && !b.chkFemale)
    return refuse("You must designate sex before subpopulation definition is complete.", "chkMale");
  if ((b.chkFemaleAll || b.chkNotPregNotNurs || b.chkPregnant || b.chkNursing) && !b.chkFemale)
    return refuse(
        "You cannot check a pregnant/nursing status category without first checking 'females' in the 'Sex' category",
        "chkFemale", true);
  d[4][1] = flag(b.chkFemaleAll);
  d[4][2] = flag(b.chkNotPregNotNurs);
  d[4][3] = flag(b.chkPregnant);
  d[4][4] = flag(b.chkNursing);
  // The three separate statuses together cover all females, so the flag for all is set as well.
  if (d[4][2] == 1 && d[4][3] == 1 && d[4][4] == 1) d[4][1] = 1;
  if (b.chkFemale && d[4][1] == 0 && d[4][2] == 0 && d[4][3] == 0 && d[4][4] == 0)
    return refuse(
        "Checking female in under category 'Sex' requires that you check at least one box in the 'Pregnant/Nursing' "
        "category.",
        "chkFemaleAll");

  // Ages.
  if (b.chkAgeAll) {
    d[6][0] = 1;
  } else {
    d[6][0] = 0;
    if (!plat::isNumeric(b.txtAge1) || !plat::isNumeric(b.txtAge2))
      return refuse("Both low age and high age must be specified.", "txtAge1", true);
    if (!b.optMonths1 && !b.optYears1) return refuse("You must choose months or years for low age.", "optMonths1");
    if (!b.optMonths2 && !b.optYears2) return refuse("You must choose months or years for high age.", "optMonths2");
    const double low = plat::val(b.txtAge1), high = plat::val(b.txtAge2);
    const char* order = "'From age' must be lower than 'to age'. Check months/years options";
    // A low age in years with a high age in months is refused whatever the numbers are; the
    // numbers are compared only when both ages have the same unit.
    if (b.optYears1 && b.optMonths2) return refuse(order, "txtAge1");
    if (b.optYears1 == b.optYears2 && high < low) return refuse(order, "txtAge1");
    // Stores one age as a months slot followed by a years slot, with 0 in the unit not chosen.
    // From 6 months to 2 years gives slots 1 to 4 the values 6, 0, 0, 2.
    auto age = [&](double v, bool months, int monthCode, const std::string& box) {
      if (months ? (v < 0 || v > 11) : (v < 0 || v > 99))
        return refuse(months ? "Ages in months must be between 0 and 11." : "Ages in years must be between 0 and 99.",
                      box);
      // The range was checked on the unrounded value, so the result fits; halves go to the even
      // neighbour, and 2.5 years is stored as 2.
      const auto whole = static_cast<int16_t>(plat::roundHalfEven(v));
      d[6][monthCode] = months ? whole : int16_t{0};
      d[6][monthCode + 1] = months ? int16_t{0} : whole;
      return true;
    };
    if (!age(low, b.optMonths1, 1, "txtAge1")) return false;
    if (!age(high, b.optMonths2, 3, "txtAge2")) return false;
  }
  // Ages typed as 0 to 99 set the same flag as the box for all ages.
  if (plat::trim(b.txtAge1) == "0" && plat::val(b.txtAge2) == 99) d[6][0] = 1;

  // Seasons, race, nursing status of infants, regions.
  d[1] = {flag(b.ChkSeasonAll), flag(b.chkSpring), flag(b.chkSummer), flag(b.chkFall), flag(b.chkWinter), 0, 0, 0, 0, 0};
  if (b.chkSpring && b.chkSummer && b.chkFall && b.chkWinter) d[1][0] = 1;
  if (!b.ChkSeasonAll && !b.chkSpring && !b.chkSummer && !b.chkFall && !b.chkWinter)
    return refuse("You must check at least one season category before completing this form.", "ChkSeasonAll");
  d[3] = {flag(b.chkRaceAll), flag(b.chkHispanic), flag(b.chkNonHispW), flag(b.chkNonHispB), flag(b.chkRaceOther),
          0, 0, 0, 0, 0};
  if (b.chkHispanic && b.chkNonHispW && b.chkNonHispB && b.chkRaceOther) d[3][0] = 1;
  if (!b.chkRaceAll && !b.chkHispanic && !b.chkNonHispW && !b.chkNonHispB && !b.chkRaceOther)
    return refuse("You must check at least one race category before completing this form.", "chkRaceAll");
  d[5][0] = flag(b.chkInfantsAll);
  d[5][1] = flag(b.chkInfantsNonNursing);
  d[5][2] = flag(b.chkInfantsNursing);
  if (b.chkInfantsNonNursing && b.chkInfantsNursing) d[5][0] = 1;
  // The nursing status of infants is demanded only when the low age is in months or is at most 3.
  if (!b.chkInfantsAll && !b.chkInfantsNonNursing && !b.chkInfantsNursing &&
      (b.optMonths1 || plat::val(b.txtAge1) <= 3))
    return refuse("You must check at least one 'nursing status' category before completing this form.",
                  "chkInfantsNonNursing");
  int regions = 0;
  for (int i = 0; i <= 4; ++i) d[2][i] = flag(b.chkRegion[i]);
  // Counts the four census regions without box 0; when all four are checked, the flag for all
  // regions is set too.
  for (int i = 1; i <= 4; ++i) regions += b.chkRegion[i] ? 1 : 0;
  if (regions == 0) return refuse("You must check at least one region before completing this form.", "chkRegion0");
  if (regions == 4) d[2][0] = 1;

  // The custom aPAD, then the definition is complete.
  const double pad = plat::val(b.txtPADCustom);
  // Zero or a negative entry is stored as 0, which the PAD check at launch takes as no value.
  s.CustomPAD[customIndex] = pad > 0 ? static_cast<float>(pad) : 0.0f;
  s.CustomDefinitionComplete[customIndex - 1] = 1;
  focus.clear();
  return true;
}

bool BlankCustomNameLeft(AcuteRunState& s, int box, const std::string& nameText, plat::Ui& ui) {
  // Only a complete definition needs the question; for an incomplete one the blank name simply
  // stands.
  if (!plat::trim(nameText).empty() || s.CustomDefinitionComplete[box] != 1) return false;
  const plat::Answer a = ui.msg("If you leave the name of custom population " + std::to_string(box + 1) +
                                    " blank, this custom population will be deleted. Are you sure you want to delete "
                                    "this custom population?",
                                "Confirmation", plat::Buttons::YesNo, plat::Icon::Question);
  if (a != plat::Answer::Yes) return true;
  s.CustomDefinitionComplete[box] = 0;
  // Clears the five codes of each category that a definition can set.
  for (int category = 1; category <= 6; ++category)
    for (int code = 0; code <= 4; ++code) s.CustomDemographics[box + 1][category][code] = 0;
  s.CustomPAD[box + 1] = 0;
  return false;
}

}  // namespace peakrun40
