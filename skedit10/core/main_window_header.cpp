// The main window's header: its emptying (clearmain), its check-and-store (readmain) and
// the handlers of its controls.
#include <algorithm>
#include <array>
#include <optional>

#include "platform/core/numforms.h"
#include "platform/core/text.h"
#include "skedit10/core/main_window.h"

namespace skedit10 {

namespace {

constexpr const char* kNoFileNamed =
    "Can't create/edit AGX file until file name is specified. Use menu 'File/New' or 'File/Open' to name file.";

}  // namespace

// ---------------------------------------------------------------- header

void MainWindow::clearmain() {
  // Writes to the controls and to two session fields. The contents of st_.Scenario stay as they
  // are, so a caller that wants an empty scenario has to empty that separately.
  view_.setEnabled(Ctl::mnuAppend, false);
  view_.setText(Ctl::lblFileName2, "(not yet named)");
  view_.setText(Ctl::lblPath2, "");
  view_.setText(Ctl::cmbTreatment, "");
  view_.setText(Ctl::txtComment, "");
  view_.setText(Ctl::txtChemName, "");
  view_.setText(Ctl::lblDate2, "(not yet saved)");
  for (int i = 0; i <= 9; ++i) view_.setText(regionBox(i), "");
  for (int i = 0; i < agx::kPopulationCount; ++i) view_.setValue(popBox(i), false);
  // Mirrors the last population box, which the loop above has just unticked; chkPop_Click keeps
  // the two in step when the user does the clicking.
  st_.Session.AdultsIncluded = 0;
  view_.setText(Ctl::txtPrSA, "");
  view_.setText(Ctl::txtPrPA, "");
  // Model 1 is the starting choice on both sides. readmain later turns it into ScheduleModel 1
  // with TimeUnits 2.
  view_.setValue(Ctl::optSAModel1, true);
  view_.setValue(Ctl::optPAModel1, true);
  view_.setText(Ctl::lblInhalation, "");
  view_.setText(Ctl::lblOral, "");
  view_.setText(Ctl::lblDermal, "");
  view_.setText(Ctl::txtDoc, "");
  // Set after the controls have been written, so the flag ends at 1 whatever a change handler may
  // have done to it on the way.
  st_.Session.FileSaved = 1;
}

// Stores as it checks: a refusal stops the reading at that control, but values accepted before it
// are already in the scenario. With a good treatment name and an empty chemical name,
// TreatmentName is new and ChemicalName is still the old one. The caller learns the outcome from
// errorFlag, 0 for success and 1 for a refusal.
void MainWindow::readmain(int checkScheduleUse, int& errorFlag) {
  agx::AgxScenario& sc = st_.Scenario;
  errorFlag = 0;
  // Returns nothing, so a check can leave readmain with a plain "return refuse(...)". Without a
  // focus value no control is given the focus.
  auto refuse = [&](const std::string& text, const std::string& title, std::optional<Ctl> focus) {
    ui_.msg(text, title);
    if (focus) view_.setFocus(*focus);
    errorFlag = 1;
  };
  // The trimmed text goes back into the box, so the screen agrees with what is stored and a name
  // made of blanks counts as empty.
  auto trimmedBack = [&](Ctl c) {
    const std::string t = plat::trim(view_.text(c));
    view_.setText(c, t);
    return t;
  };

  const std::string treatment = trimmedBack(Ctl::cmbTreatment);
  if (treatment.empty()) return refuse("Can't proceed without treatment name.", "Warning!", Ctl::cmbTreatment);
  sc.TreatmentName = treatment;
  const std::string chem = trimmedBack(Ctl::txtChemName);
  if (chem.empty()) return refuse("Can't proceed without chemical name.", "Warning!", Ctl::txtChemName);
  sc.ChemicalName = chem;
  sc.Comment = trimmedBack(Ctl::txtComment);

  // A box not left since it was typed in has not had its rules applied: out-of-range
  // values are emptied here as leaving the box would.
  for (int i = 0; i <= 9; ++i) {
    const std::string t = trimmedBack(regionBox(i));
    const double v = plat::val(t);
    if (!plat::isNumeric(t) || v < 0 || v > 100) view_.setText(regionBox(i), "");
  }
  auto boxValue = [&](Ctl c) { return static_cast<float>(plat::val(view_.text(c))); };
  const float us = boxValue(regionBox(0));
  // The US figure and the regional ones exclude each other in the scenario, and the US figure
  // wins. With 10 in box 0 and 25 in box 3, slot 0 gets 10 and slot 3 gets 0.
  if (us != 0) {
    sc.HouseholdPercent[0] = us;
    for (int i = 1; i <= 9; ++i) sc.HouseholdPercent[i] = 0;
  } else {
    sc.HouseholdPercent[0] = 0;
    for (int i = 1; i <= 9; ++i) sc.HouseholdPercent[i] = boxValue(regionBox(i));
  }
  // Tested on the stored array, after the US figure has displaced the regions, so the test sees
  // the values that are kept.
  bool anyHousehold = false;
  for (float v : sc.HouseholdPercent) anyHousehold = anyHousehold || v > 0;
  if (!anyHousehold)
    return refuse("Can't proceed without setting at least one regional usage to a probability greater than 0.",
                  "Warning!", std::nullopt);

  bool anyPopulation = false;
  for (int i = 0; i < agx::kPopulationCount; ++i) {
    // Boxes count from 0 and the scenario's slots from 1: box 0 fills slot 1.
    sc.PopulationIncluded[i + 1] = view_.value(popBox(i)) ? 1 : 0;
    anyPopulation = anyPopulation || sc.PopulationIncluded[i + 1] == 1;
  }
  if (!anyPopulation)
    return refuse("Can't proceed without choosing at least one population type (age group).", "Warning!",
                  popBox(0));

  for (Ctl c : {Ctl::txtPrSA, Ctl::txtPrPA})
    if (!plat::isNumeric(trimmedBack(c))) view_.setText(c, "");
  // Likewise the SA box: a percentage outside 0..100 is clamped by the SA/PA rule, so that
  // the stored probability is a fraction the file can hold.
  {
    const double sa = plat::val(view_.text(Ctl::txtPrSA));
    // A typed 150 becomes 100 here, and the PA box is rewritten to 100 - 100 = 0, which also
    // switches the PA controls off.
    if (sa < 0 || sa > 100) applySplitRule(true);
  }
  // One side alone may be 0: SA 0 with PA 100 passes, and a probability of 0 is stored.
  if (plat::val(view_.text(Ctl::txtPrSA)) == 0 && plat::val(view_.text(Ctl::txtPrPA)) == 0)
    return refuse("You must specify self- and professional-application probabilities before setting up "
                  "contact/exposure schedules. Use 'Edit Application Schedules' menu item to display this data form.",
                  "Warning", Ctl::txtPrSA);
  // Percent to fraction: 25 is stored as 0.25. The PA share is not stored here, being the
  // remainder under the SA/PA rule.
  sc.SelfApplicationProbability = static_cast<float>(plat::val(view_.text(Ctl::txtPrSA))) / 100.0f;

  agx::ApplicationScheduleSet& saSet = sc.ScheduleSets[agx::kSA];
  agx::ApplicationScheduleSet& paSet = sc.ScheduleSets[agx::kPA];
  // Model 1 fixes TimeUnits at 2. Under model 2 the units already in the set are left alone, here
  // and for PA below.
  if (view_.value(Ctl::optSAModel1)) {
    saSet.ScheduleModel = 1;
    saSet.TimeUnits = 2;
  } else {
    saSet.ScheduleModel = 2;
  }
  if (view_.value(Ctl::optPAModel1)) {
    paSet.ScheduleModel = 1;
    paSet.TimeUnits = 2;
  } else {
    paSet.ScheduleModel = 2;
  }

  // Ten lines at most; each line ends at a CR and the character after it is dropped.
  std::array<std::string, agx::kMaxDocLines + 1> lines{};
  const std::string doc = view_.text(Ctl::txtDoc);
  std::size_t from = 0;
  for (int line = 1; line <= agx::kMaxDocLines; ++line) {
    const std::size_t cr = doc.find('\r', from);
    if (cr == std::string::npos) {
      lines[line] = doc.substr(from);
      break;
    }
    lines[line] = doc.substr(from, cr - from);
    from = cr + 2;
    // A CR as the very last character puts the start one past the end, where substr would throw.
    if (from > doc.size()) break;
  }
  // A line reading START would end the documentation when the file is read back.
  for (int line = 1; line <= agx::kMaxDocLines; ++line)
    if (plat::equalsNoCase(lines[line], "START"))
      return refuse("Documentation line " + std::to_string(line) +
                        " reads START, a word the AGX file keeps for its own use. Change or remove that line.",
                    "Warning!", Ctl::txtDoc);
  // Copied after the START test, so a refusal leaves the old documentation whole. Slots past the
  // last typed line receive empty strings, which clears the tail of a longer earlier text.
  for (int line = 1; line <= agx::kMaxDocLines; ++line) sc.DocLines[line] = lines[line];

  // Runs last, once the header values are stored, and just when the caller asks for it with a
  // non-zero argument.
  if (checkScheduleUse != 0 && !checkscheduleuse()) errorFlag = 1;
}

// ---------------------------------------------------------------- header controls

bool MainWindow::fileNamed() {
  // Guard for the handlers below, which mark the scenario changed on true. On false the user has
  // already been told, so they simply stop.
  if (st_.Session.FileOpen != 0) return true;
  ui_.msg(kNoFileNamed, "Warning", plat::Buttons::OK, plat::Icon::Critical);
  return false;
}

// Which box was clicked does not matter: AdultsIncluded is read afresh from the last population
// box every time. The ticks themselves reach the scenario in readmain.
void MainWindow::chkPop_Click(int) {
  if (!fileNamed()) return;
  st_.Session.scenarioChanged();
  st_.Session.AdultsIncluded = view_.value(popBox(agx::kPopulationCount - 1)) ? 1 : 0;
}

void MainWindow::cmbTreatment_Click() {
  if (fileNamed()) st_.Session.scenarioChanged();
}

// Tests FileOpen directly instead of calling fileNamed(), so a change made with no file open
// passes without a message.
void MainWindow::nameText_Change() {
  if (st_.Session.FileOpen != 0) st_.Session.scenarioChanged();
}

// Called for its message alone; the answer is dropped because a click changes nothing.
void MainWindow::textBox_Click() { fileNamed(); }

// Marks the change and no more. The text stays in the box until readmain splits it into lines.
void MainWindow::txtDoc_Change() {
  if (fileNamed()) st_.Session.scenarioChanged();
}

void MainWindow::txtPrSA_Change() {
  if (fileNamed()) st_.Session.scenarioChanged();
}

void MainWindow::txtPrPA_Change() {
  if (fileNamed()) st_.Session.scenarioChanged();
}

// Rebuilds the list on opening: a typed name that matches no standard one goes first, then the
// standard names. Those start at index 1, so TreatmentNames must have its slot 0 even when no
// names follow.
void MainWindow::cmbTreatment_DropDown() {
  treatmentKept_ = view_.text(Ctl::cmbTreatment);
  const auto& names = st_.Session.TreatmentNames;
  bool standard = false;
  for (std::size_t i = 1; i < names.size(); ++i) standard = standard || plat::equalsTextNoCase(treatmentKept_, names[i]);
  std::vector<std::string> items;
  if (!treatmentKept_.empty() && !standard) items.push_back(treatmentKept_);
  items.insert(items.end(), names.begin() + 1, names.end());
  view_.setListItems(Ctl::cmbTreatment, items);
  // The text is put back after the list is replaced, so the box keeps the user's name whatever the
  // replacement does to it.
  view_.setText(Ctl::cmbTreatment, treatmentKept_);
}

// Keeps the two percentages adding up to 100, with the box named by fromSA as the master. Typing
// 30 in SA makes PA 70 and leaves both sides enabled; typing 0 makes the other 100 and disables
// the SA side. readmain calls this as well as the two LostFocus handlers.
void MainWindow::applySplitRule(bool fromSA) {
  const Ctl self = fromSA ? Ctl::txtPrSA : Ctl::txtPrPA;
  const Ctl other = fromSA ? Ctl::txtPrPA : Ctl::txtPrSA;
  double v = plat::val(view_.text(self));
  if (v < 0) {
    view_.setText(self, "0");
    v = 0;
  } else if (v > 100) {
    view_.setText(self, "100");
    v = 100;
  }
  view_.setText(other, plat::plainForm(100.0 - v));
  const std::array<Ctl, 4> sa{Ctl::fraSelfApp, Ctl::mnuAppScenSA, Ctl::optSAModel1, Ctl::optSAModel2};
  const std::array<Ctl, 4> pa{Ctl::fraProfApp, Ctl::mnuAppScenPA, Ctl::optPAModel1, Ctl::optPAModel2};
  // The side whose box reads 0 has nothing to set up; the other side reads 100 - v.
  for (Ctl c : fromSA ? sa : pa) view_.setEnabled(c, v != 0);
  for (Ctl c : fromSA ? pa : sa) view_.setEnabled(c, v != 100);
}

void MainWindow::txtPrSA_LostFocus() { applySplitRule(true); }
void MainWindow::txtPrPA_LostFocus() { applySplitRule(false); }

// TimeUnits is written at once, while ScheduleModel waits for readmain, which sets both again from
// the button.
void MainWindow::optSAModel1_Click() {
  if (!fileNamed()) return;
  st_.Session.scenarioChanged();
  st_.Scenario.ScheduleSets[agx::kSA].TimeUnits = 2;
}

void MainWindow::optPAModel1_Click() {
  if (!fileNamed()) return;
  st_.Session.scenarioChanged();
  st_.Scenario.ScheduleSets[agx::kPA].TimeUnits = 2;
}

void MainWindow::optSAModel2_Click() {
  if (fileNamed()) st_.Session.scenarioChanged();
}

void MainWindow::optPAModel2_Click() {
  if (fileNamed()) st_.Session.scenarioChanged();
}

void MainWindow::optByRegion_Click() {
  // Acts when the button is on, so an event from switching it off changes nothing. Numbers in the
  // boxes being hidden remain; applyHouseholdRules and readmain decide which kind counts.
  if (!view_.value(Ctl::optByRegion)) return;
  view_.setVisible(Ctl::fraRegions, true);
  for (Ctl c : {Ctl::lblRegion0, regionBox(0), Ctl::lblPercentUS}) view_.setVisible(c, false);
}

void MainWindow::optUSOverall_Click() {
  if (!view_.value(Ctl::optUSOverall)) return;
  view_.setVisible(Ctl::fraRegions, false);
  for (Ctl c : {Ctl::lblRegion0, regionBox(0), Ctl::lblPercentUS}) view_.setVisible(c, true);
}

void MainWindow::txtRegionProb_Change(int) { st_.Session.scenarioChanged(); }

// Applies the range 0 to 100 to one box, then the rule that the US figure and the regions exclude
// each other. The box just left wins: with 10 in box 0, entering 25 for region 3 empties box 0.
void MainWindow::applyHouseholdRules(int index) {
  const Ctl box = regionBox(index);
  if (!plat::isNumeric(view_.text(box))) view_.setText(box, "");
  if (plat::val(view_.text(box)) < 0) view_.setText(box, "");
  if (plat::val(view_.text(box)) > 100) view_.setText(box, "");
  if (index == 0) {
    // A US box that is empty or 0 leaves the regions alone.
    if (plat::val(view_.text(box)) != 0)
      for (int i = 1; i <= 9; ++i) view_.setText(regionBox(i), "");
    return;
  }
  bool anyRegion = false;
  // Looks at all nine regions, so emptying one of them while another is above 0 still clears the
  // US box.
  for (int i = 1; i <= 9; ++i) anyRegion = anyRegion || plat::val(view_.text(regionBox(i))) > 0;
  if (anyRegion) view_.setText(regionBox(0), "");
}

void MainWindow::txtRegionProb_LostFocus(int index) { applyHouseholdRules(index); }

void MainWindow::txtRegionProb_Enter(int index) {
  applyHouseholdRules(index);
  // Moves through the regions in a ring: 1 goes to 2 and 9 goes back to 1. The US box has no
  // neighbour and keeps the focus.
  if (index >= 1) view_.setFocus(regionBox(index % 9 + 1));
}

void MainWindow::cmdHelpPops_Click() {
  ui_.msg("Contact schedules for the age groups shown here must be included for each exposure route being modeled in "
          "this AGX file. Thus only select those age groups for which you have age-appropriate contact functions AND "
          "for which you need to perform an exposure analysis. Note that you can perform an analysis for any age "
          "group you define (e.g., 1-6 years) as long as you have contact data for all covered ages in that group in "
          "this AGX file.",
          "Population Help", plat::Buttons::OK, plat::Icon::Information);
}

void MainWindow::cmdPercentHHHelp_Click() {
  const std::string br = st_.Session.LineBreak + st_.Session.LineBreak;
  ui_.msg("If the percent of households using the treatment modeled here is fairly consistent around the US, select "
          "'US Overall' and enter that single percentage (e.g., for 10% enter '10') in the field provided." +
              br +
              "If the percent of households varies regionally, select 'Region' and enter the percentage for each "
              "region. " +
              br,
          "Percent of Households Treated", plat::Buttons::OK, plat::Icon::Information);
}

}  // namespace skedit10
