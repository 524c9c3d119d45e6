/*
 * Backs the percent and index boxes of the hand-to-mouth window: fill() shows stored entries,
 * indexBox() and percentBox() react to a single box, and store() writes the scenario. Rows count
 * from 0 in the view, while population names and scenario entries count from 1, hence the row + 1.
 * Both box checks share checking_, which keeps one from running inside the other. Their range
 * messages leave the text in place, so store() tests every row again.
 */
#include "skedit10/core/hand_to_mouth.h"

#include "platform/core/numforms.h"
#include "platform/core/text.h"

namespace skedit10 {

namespace {

const char* const kPercentRange = "Percentage value must be between 0 and 100.";

bool percentInRange(double v) { return v >= 0 && v <= 100; }

}  // namespace

bool AskHandToMouthCancel(plat::Ui& ui) {
  return ui.msg("Are you sure you want to leave this form without saving changes?", "Cancel pressed",
                plat::Buttons::YesNoCancel, plat::Icon::Question) == plat::Answer::Yes;
}

// Writes one box of each ticked row; its partner and both boxes of an unticked row keep the text
// they had.
void HandToMouthChecks::fill(const std::array<bool, agx::kPopulationCount>& ticked) {
  for (int i = 0; i < agx::kPopulationCount; ++i) {
    if (!ticked[static_cast<std::size_t>(i)]) continue;
    const agx::HandToMouthEntry& e = st_.Scenario.HandToMouth[static_cast<std::size_t>(i + 1)];
    if (e.HtmContactIndex != 0)
      view_.setText(true, i, std::to_string(e.HtmContactIndex));
    else
      view_.setText(false, i, plat::plainForm(e.HtmPercent));
  }
}

void HandToMouthChecks::indexBox(int row) {
  if (checking_ != 0) return;
  std::string t = plat::trim(view_.text(true, row));
  if (t.empty()) return;
  if (!plat::isNumeric(t)) {
    view_.setText(true, row, "");
    return;
  }
  // Stays 1 while the question is open and the partner box is cleared, so an event these raise
  // cannot start a second check. Each way out must set it back to 0.
  checking_ = 1;
  const std::string percent = plat::trim(view_.text(false, row));
  if (!percent.empty()) {
    // Only a usable percent is worth a question; text that is not a number or is out of range is
    // cleared unasked.
    if (plat::isNumeric(percent) && percentInRange(plat::val(percent))) {
      if (ui_.msg("Entering an Index for " + st_.Session.PopulationNames[static_cast<std::size_t>(row + 1)] +
                      " will delete the Percentage Value in the left column. Continue?",
                  "Confirmation", plat::Buttons::YesNo, plat::Icon::Question) != plat::Answer::Yes) {
        view_.setText(true, row, "");
        checking_ = 0;
        return;
      }
    }
    view_.setText(false, row, "");
  }
  checking_ = 0;
  // Read again because the text may have changed while the question was open.
  t = plat::trim(view_.text(true, row));
  if (t.empty()) return;
  if (!plat::isNumeric(t)) {
    view_.setText(true, row, "");
    return;
  }
  if (plat::val(t) > 1000) {
    ui_.msg("Contact Index value cannot be set larger than 1000.", "Hand-to-mouth Contact Index", plat::Buttons::OK,
            plat::Icon::Information);
    view_.setFocus(true, row);
  }
}

void HandToMouthChecks::percentBox(int row) {
  if (checking_ != 0) return;
  std::string t = plat::trim(view_.text(false, row));
  if (t.empty()) return;
  if (!plat::isNumeric(t)) {
    view_.setText(false, row, "");
    return;
  }
  checking_ = 1;
  const std::string index = plat::trim(view_.text(true, row));
  if (!index.empty()) {
    const double v = plat::val(index);
    // An index of 0 or above 1000 is not usable and is cleared without asking.
    if (plat::isNumeric(index) && v > 0 && v <= 1000) {
      if (ui_.msg("Entering a Percent for " + st_.Session.PopulationNames[static_cast<std::size_t>(row + 1)] +
                      " will delete the Contact Library index value in the right column. Continue?",
                  "Confirmation", plat::Buttons::YesNo, plat::Icon::Question) != plat::Answer::Yes) {
        view_.setText(false, row, "");
        checking_ = 0;
        return;
      }
    }
    view_.setText(true, row, "");
  }
  checking_ = 0;
  t = plat::trim(view_.text(false, row));
  if (percentInRange(plat::val(t))) return;
  ui_.msg(kPercentRange, "Hand-to-mouth Percentage", plat::Buttons::OK, plat::Icon::Information);
  view_.setFocus(false, row);
}

bool HandToMouthChecks::store() {
  std::array<agx::HandToMouthEntry, agx::kPopulationCount + 1> entries{};
  const LoadedRouteLibrary& lib = st_.Libraries.Contact;
  for (int i = 0; i < agx::kPopulationCount; ++i) {
    agx::HandToMouthEntry& e = entries[static_cast<std::size_t>(i + 1)];
    const std::string indexText = view_.text(true, i);
    // Rounding half to even turns 2.5 into 2 and 0.4 into 0; a 0 sends the row on to its percent
    // box.
    const long long idx = plat::roundHalfEven(plat::val(indexText));
    if (idx != 0) {
      // The range tests must stay first, since idx then becomes a subscript into RowOfIndex; a row
      // of 0 there means no such record.
      const bool known = idx >= 1 && idx <= kMaxLoadedRecords && idx <= 32767 &&
                         lib.RowOfIndex[static_cast<std::size_t>(idx)] > 0;
      if (!known) {
        ui_.msg("There is no distribution record in the current contact library with index number " + indexText + ".",
                "Hand-to-mouth Contact Index", plat::Buttons::OK, plat::Icon::Information);
        view_.setFocus(true, i);
        return false;
      }
      e.HtmContactIndex = static_cast<int>(idx);
      continue;
    }
    const double percent = plat::val(view_.text(false, i));
    if (!percentInRange(percent)) {
      ui_.msg(kPercentRange, "Hand-to-mouth Percentage", plat::Buttons::OK, plat::Icon::Information);
      view_.setFocus(false, i);
      return false;
    }
    e.HtmPercent = plat::toSingle(percent);
  }
  // Entries were gathered in a local array, so a refusal in any row leaves the scenario untouched.
  st_.Scenario.HandToMouth = entries;
  st_.Session.scenarioChanged();
  return true;
}

}  // namespace skedit10
