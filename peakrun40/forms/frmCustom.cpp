/*
 * Builds and runs the window in which one custom subpopulation is defined by sex, pregnancy
 * status, age, race, nursing status, season and region. openDefinition comes first: it sets the
 * current index and turns the stored rows of CustomDemographics into ticks and texts. From then on
 * the rules set up by connectRules keep the "all" boxes and their parts in step, for clicks and
 * for values set from code alike. On completion, boxes() takes a plain copy of the controls and
 * CompleteCustomDefinition judges it; the window closes only when that succeeds, otherwise the
 * focus goes to the control it names.
 */
#include "peakrun40/forms/frmCustom.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/numforms.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace peakrun40 {

using plat::qt::CheckBox;
using plat::qt::OptionButton;
using plat::qt::TextBox;
using plat::qt::toQ;
using namespace plat::qt::builders;

namespace {

bool on(const CheckBox* c) { return c->value() == 1; }

}  // namespace

// Only the "All regions" box exists after construction; the four region boxes wait for
// openDefinition, so code that walks chkRegion must allow for missing entries. connectRules comes
// last because its connections copy the control pointers, which must be set by then.
frmCustom::frmCustom(AcuteRunState& s, plat::Ui& ui, QWidget* parent) : Form(parent), chkRegion(this), s_(s), ui_(ui) {
  setObjectName("frmCustom");
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);

  frmSex = makeFrame("frmSex", "Sex", this);
  auto* sex = new QVBoxLayout(frmSex);
  chkMale = addTo(sex, makeCheckBox("chkMale", "Male", frmSex));
  chkFemale = addTo(sex, makeCheckBox("chkFemale", "Female", frmSex));
  grid->addWidget(frmSex, 0, 0);

  framPregStat = makeFrame("framPregStat", "Pregnant/Nursing Status (Female)", this);
  auto* preg = new QVBoxLayout(framPregStat);
  chkFemaleAll = addTo(preg, makeCheckBox("chkFemaleAll", "All ", framPregStat));
  chkNotPregNotNurs = addTo(preg, makeCheckBox("chkNotPregNotNurs", "Not Pregnant/Not Nursing", framPregStat));
  chkPregnant = addTo(preg, makeCheckBox("chkPregnant", "Pregnant", framPregStat));
  chkNursing = addTo(preg, makeCheckBox("chkNursing", "Lactating", framPregStat));
  grid->addWidget(framPregStat, 0, 1);

  frmAge = makeFrame("frmAge", "Age", this);
  auto* age = new QGridLayout(frmAge);
  chkAgeAll = makeCheckBox("chkAgeAll", "All Ages", frmAge);
  age->addWidget(chkAgeAll, 0, 0, 1, 3);
  // Rows 1 and 2 alike: "from"/"to", the age box n and its unit frame n.
  auto ageRow = [&](int n, const char* word, TextBox*& box, QGroupBox*& units, OptionButton*& months,
                    OptionButton*& years) {
    // box, units, months and years are references to the member pointers, so each call fills in
    // the members of its row. The two unit buttons have the row's own frame as parent, which keeps
    // the "from" unit apart from the "to" unit.
    QWidget* caption = makeLabel(word, frmAge);
    box = makeTextBox(QString("txtAge%1").arg(n), frmAge);
    units = makeFrame(QString("Frame%1").arg(n), "", frmAge);
    auto* unitLayout = new QHBoxLayout(units);
    months = makeOption(QString("optMonths%1").arg(n), "months", units);
    years = makeOption(QString("optYears%1").arg(n), "years", units);
    addAll(unitLayout, {months, makeLabel("or", units), years});
    addRow(age, n, {caption, box, units});
  };
  ageRow(1, "from", txtAge1, Frame1, optMonths1, optYears1);
  ageRow(2, "to", txtAge2, Frame2, optMonths2, optYears2);
  grid->addWidget(frmAge, 1, 0, 1, 2);

  Frame3 = makeFrame("Frame3", "Race", this);
  auto* race = new QVBoxLayout(Frame3);
  chkRaceAll = addTo(race, makeCheckBox("chkRaceAll", "All Races", Frame3));
  chkHispanic = addTo(race, makeCheckBox("chkHispanic", "Hispanic", Frame3));
  chkNonHispW = addTo(race, makeCheckBox("chkNonHispW", "NonHispanic White", Frame3));
  chkNonHispB = addTo(race, makeCheckBox("chkNonHispB", "NonHispanic Black", Frame3));
  chkRaceOther = addTo(race, makeCheckBox("chkRaceOther", "Other", Frame3));
  grid->addWidget(Frame3, 2, 0);

  framInfants = makeFrame("framInfants", "Nursing Status (<=3 years)", this);
  auto* infants = new QVBoxLayout(framInfants);
  chkInfantsAll = addTo(infants, makeCheckBox("chkInfantsAll", "Nursing and Non-Nursing", framInfants));
  chkInfantsNonNursing = addTo(infants, makeCheckBox("chkInfantsNonNursing", "Non-Nursing ", framInfants));
  chkInfantsNursing = addTo(infants, makeCheckBox("chkInfantsNursing", "Nursing", framInfants));
  grid->addWidget(framInfants, 2, 1);

  frmSeason = makeFrame("frmSeason", "Seasons", this);
  auto* season = new QVBoxLayout(frmSeason);
  ChkSeasonAll = addTo(season, makeCheckBox("ChkSeasonAll", "All Seasons", frmSeason));
  chkSpring = addTo(season, makeCheckBox("chkSpring", "Spring", frmSeason));
  chkSummer = addTo(season, makeCheckBox("chkSummer", "Summer", frmSeason));
  chkFall = addTo(season, makeCheckBox("chkFall", "Fall", frmSeason));
  chkWinter = addTo(season, makeCheckBox("chkWinter", "Winter", frmSeason));
  // Seasons and regions in a third column, so that the window fits a screen 768 high.
  grid->addWidget(frmSeason, 0, 2);

  framRegions = makeFrame("framRegions", "Regions", this);
  auto* regions = new QVBoxLayout(framRegions);
  // Index 0 of the array stands for all regions, and 1 to 4 for the single ones, matching the
  // columns of the stored region row.
  auto* all = addTo(regions, makeCheckBox("chkRegion", "All regions", framRegions));
  chkRegion.add(0, all);
  grid->addWidget(framRegions, 1, 2, 2, 1);

  fraPADCustom = makeFrame("fraPADCustom", "aPAD", this);
  auto* pad = new QHBoxLayout(fraPADCustom);
  txtPADCustom = makeTextBox("txtPADCustom", fraPADCustom);
  pad->addWidget(txtPADCustom);
  pad->addWidget(makeLabel("mg\\kg-bw-day", fraPADCustom));
  grid->addWidget(fraPADCustom, 3, 0);
  fraPADCustom->hide();
  keepPlaceWhenHidden({fraPADCustom});  // "Use PAD" on the main window shows it in its room

  lblNHANES = makeLabel("lblNHANES", "Note: with NHANES there is no regional or seasonal information.", this);
  outer->addWidget(lblNHANES);
  auto* note = makeLabel(
      "Note: At least one box in each frame must be checked to complete this screen (except for males only, do not "
      "check any box in the Pregnant/Nursing Status frame, and for ages above 3 years you do not need to check "
      "Nursing Status).",
      this);
  note->setWordWrap(true);
  outer->addWidget(note);
  auto* buttons = new QHBoxLayout;
  cmdComplete = makeButton("cmdComplete", "&Definition Complete", this);
  cmdCancel = makeButton("cmdCancel", "&Cancel", this);
  cmdHelp = makeButton("cmdHelp", "&Help", this);
  cmdComplete->setDefault(true);  // Enter completes the definition
  addAll(buttons, {cmdComplete, cmdCancel, cmdHelp});
  outer->addLayout(buttons);
  connect(cmdComplete, &QPushButton::clicked, this, [this] { cmdComplete_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
  connectRules();
}

// A nonzero ConsumptionDatabase means NHANES, which has no seasons or regions. Their frames are
// disabled here, and openDefinition ticks both "all" boxes, since the user cannot reach them.
void frmCustom::Form_Load() {
  const bool nhanes = s_.ConsumptionDatabase != 0;
  lblNHANES->setVisible(nhanes);
  frmSeason->setEnabled(!nhanes);
  framRegions->setEnabled(!nhanes);
}

// The interplay of the boxes: each rule runs whenever its box changes, by a click or
// from code.
void frmCustom::connectRules() {
  // The box and the rule are captured by value because the connection outlives this method's local
  // variables.
  auto whenChecked = [this](CheckBox* box, std::function<void()> rule) {
    connect(box, &CheckBox::Click, this, [box, rule] {
      if (on(box)) rule();
    });
  };
  auto whenUnchecked = [this](CheckBox* box, std::function<void()> rule) {
    connect(box, &CheckBox::Click, this, [box, rule] {
      if (!on(box)) rule();
    });
  };
  // Ticking "All Ages" empties and locks both age boxes. Unticking it opens them and puts both
  // units on years, so code that wants months must choose them after changing this box.
  connect(chkAgeAll, &CheckBox::Click, this, [this] {
    const bool all = on(chkAgeAll);
    if (all) {
      txtAge1->clear();
      txtAge2->clear();
    }
    txtAge1->setEnabled(!all);
    txtAge2->setEnabled(!all);
    if (!all) {
      optYears1->setValue(true);
      optYears2->setValue(true);
    }
  });
  // The pregnancy rules call one another but cannot loop: ticking a status ticks Female, which has
  // no rule for being ticked, and unticking Female clears "All" and the statuses, none of which
  // unticks Female. Ticking the three statuses one by one does not tick "All".
  whenChecked(chkFemaleAll, [this] {
    for (CheckBox* c : {chkFemale, chkNotPregNotNurs, chkPregnant, chkNursing}) c->setValue(1);
  });
  whenUnchecked(chkFemale, [this] {
    for (CheckBox* c : {chkFemaleAll, chkNotPregNotNurs, chkPregnant, chkNursing}) c->setValue(0);
  });
  for (CheckBox* status : {chkNotPregNotNurs, chkPregnant, chkNursing}) {
    whenChecked(status, [this] { chkFemale->setValue(1); });
    whenUnchecked(status, [this] { chkFemaleAll->setValue(0); });
  }
  // Ticking the "all" box ticks its parts, and unticking a part unticks "all"; unticking "all"
  // leaves the parts alone. The parts are copied into a vector because the array behind an
  // initializer_list is gone once the call ends, while the rules run later.
  auto allAndParts = [&](CheckBox* allBox, std::initializer_list<CheckBox*> parts) {
    std::vector<CheckBox*> list(parts);
    whenChecked(allBox, [list] {
      for (CheckBox* c : list) c->setValue(1);
    });
    for (CheckBox* c : list) whenUnchecked(c, [allBox] { allBox->setValue(0); });
  };
  allAndParts(chkRaceAll, {chkHispanic, chkNonHispW, chkNonHispB, chkRaceOther});
  allAndParts(chkInfantsAll, {chkInfantsNonNursing, chkInfantsNursing});
  allAndParts(ChkSeasonAll, {chkSpring, chkSummer, chkFall, chkWinter});
  for (TextBox* box : {txtAge1, txtAge2}) {
    // Text that fails the numeric test empties the whole box, not just the last character typed.
    connect(box, &TextBox::Change, this, [box] {
      if (!plat::isNumeric(plat::qt::fromQ(box->text()))) box->clear();
    });
  }
  // The array itself sends the signal with the box's index, so this one connection also serves
  // region boxes added later.
  connect(&chkRegion, &plat::qt::ControlArrayBase::Click, this, &frmCustom::chkRegion_Click);
}

// Setting a box from here raises Click again, and settingRegions_ makes those nested calls return
// at once. Without it, ticking "All regions" would tick region 1, and the nested call would find
// region 2 still empty and untick box 0 in the middle of the loop.
void frmCustom::chkRegion_Click(int index) {
  if (settingRegions_) return;
  settingRegions_ = true;
  if (index == 0) {
    if (on(chkRegion[0]))
      for (int i = 1; i <= 4; ++i)
        if (chkRegion[i]) chkRegion[i]->setValue(1);
  } else {
    // Unlike the other groups, ticking the last of the four regions also ticks "All regions". A
    // missing region box counts as unticked.
    bool all = true;
    for (int i = 1; i <= 4; ++i) all = all && chkRegion[i] && on(chkRegion[i]);
    chkRegion[0]->setValue(all ? 1 : 0);
  }
  settingRegions_ = false;
}

// customIndex is used as a subscript without a check, so the caller must keep it within 1 to 6.
// The order of the steps matters, because each change of a box may set off the rules of
// connectRules.
void frmCustom::openDefinition(int customIndex, const std::string& name) {
  s_.CurrentCustomIndex = static_cast<int16_t>(customIndex);
  setWindowTitle(toQ("Custom Subpopulation: (" + std::to_string(customIndex) + ") " + name));
  // Rows are 1 season, 2 region, 3 race, 4 sex and pregnancy status, 5 nursing status and 6 age.
  // Column 0 is the "all" choice, except in row 4, where it is male and column 1 is all females.
  const auto& d = s_.CustomDemographics[customIndex];
  auto set = [](CheckBox* c, bool v) { c->setValue(v ? 1 : 0); };

  set(chkMale, d[4][0] == 1);
  set(chkFemale, d[4][1] != 0 || d[4][2] != 0 || d[4][3] != 0 || d[4][4] != 0);
  set(chkFemaleAll, d[4][1] == 1);
  set(chkNotPregNotNurs, d[4][2] == 1);
  set(chkPregnant, d[4][3] == 1);
  set(chkNursing, d[4][4] == 1);

  set(chkAgeAll, d[6][0] == 1);
  // Columns 1 and 2 hold the lower age in months and in years, 3 and 4 the upper age likewise; a
  // nonzero year wins over the months. With 6, 0, 0, 12 the window shows from 6 months to 12
  // years. This follows the setting of chkAgeAll, whose rule would otherwise put the units back on
  // years.
  if (d[6][0] != 1) {
    (d[6][2] != 0 ? optYears1 : optMonths1)->setValue(true);
    txtAge1->setText(toQ(plat::plainForm(static_cast<long long>(d[6][2] != 0 ? d[6][2] : d[6][1]))));
    (d[6][4] != 0 ? optYears2 : optMonths2)->setValue(true);
    txtAge2->setText(toQ(plat::plainForm(static_cast<long long>(d[6][4] != 0 ? d[6][4] : d[6][3]))));
  }

  set(chkInfantsAll, d[5][0] == 1);
  // When "all" is stored, its rule has ticked both parts; setting them from their own columns
  // could untick them and "all" with them.
  if (d[5][0] != 1) {
    set(chkInfantsNonNursing, d[5][1] == 1);
    set(chkInfantsNursing, d[5][2] == 1);
  }

  // The four region boxes are made once, on the first opening.
  if (!chkRegion.contains(1)) {
    // The captions keep the region names of the first opening. A widget added to a window already
    // on screen stays hidden until shown, hence the call to show.
    for (int i = 1; i <= 4; ++i) {
      auto* box = makeCheckBox("chkRegion", toQ(s_.RegionNames[i]), framRegions);
      framRegions->layout()->addWidget(box);
      chkRegion.add(i, box);
      box->show();
    }
  }
  // The guard stops each of the four changes from working out "All regions" anew while the row is
  // half loaded.
  settingRegions_ = true;
  for (int i = 1; i <= 4; ++i) set(chkRegion[i], d[2][i] == 1);
  settingRegions_ = false;
  set(chkRegion[0], d[2][0] == 1);
  // If box 0 already held the stored value, setting it raises no Click, so the handler is called
  // directly to tick the four regions again when "all" is stored.
  chkRegion_Click(0);
  if (s_.ConsumptionDatabase != 0) set(chkRegion[0], true);

  set(ChkSeasonAll, d[1][0] == 1);
  // The empty first entry lets i serve both as the column and as the place in the list.
  for (int i = 1; i <= 4; ++i) set(std::array<CheckBox*, 5>{nullptr, chkSpring, chkSummer, chkFall, chkWinter}[i], d[1][i] == 1);
  // Comes after the single seasons, because an unticked season would clear "All Seasons" again.
  if (s_.ConsumptionDatabase != 0) set(ChkSeasonAll, true);

  set(chkRaceAll, d[3][0] == 1);
  for (int i = 1; i <= 4; ++i)
    set(std::array<CheckBox*, 5>{nullptr, chkHispanic, chkNonHispW, chkNonHispB, chkRaceOther}[i], d[3][i] == 1);

  txtPADCustom->setText(toQ(plat::plainForm(s_.CustomPAD[customIndex])));
}

// Takes the texts as typed and checks nothing; judging them is left to CompleteCustomDefinition.
CustomBoxes frmCustom::boxes() const {
  CustomBoxes b;
  b.chkMale = on(chkMale);
  b.chkFemale = on(chkFemale);
  b.chkFemaleAll = on(chkFemaleAll);
  b.chkNotPregNotNurs = on(chkNotPregNotNurs);
  b.chkPregnant = on(chkPregnant);
  b.chkNursing = on(chkNursing);
  b.chkAgeAll = on(chkAgeAll);
  b.txtAge1 = plat::qt::fromQ(txtAge1->text());
  b.txtAge2 = plat::qt::fromQ(txtAge2->text());
  b.optMonths1 = optMonths1->value();
  b.optYears1 = optYears1->value();
  b.optMonths2 = optMonths2->value();
  b.optYears2 = optYears2->value();
  b.chkRaceAll = on(chkRaceAll);
  b.chkHispanic = on(chkHispanic);
  b.chkNonHispW = on(chkNonHispW);
  b.chkNonHispB = on(chkNonHispB);
  b.chkRaceOther = on(chkRaceOther);
  b.chkInfantsAll = on(chkInfantsAll);
  b.chkInfantsNonNursing = on(chkInfantsNonNursing);
  b.chkInfantsNursing = on(chkInfantsNursing);
  b.ChkSeasonAll = on(ChkSeasonAll);
  b.chkSpring = on(chkSpring);
  b.chkSummer = on(chkSummer);
  b.chkFall = on(chkFall);
  b.chkWinter = on(chkWinter);
  for (int i = 0; i <= 4; ++i) b.chkRegion[i] = chkRegion[i] && on(chkRegion[i]);
  b.txtPADCustom = plat::qt::fromQ(txtPADCustom->text());
  return b;
}

// The region boxes are all made with the name "chkRegion", so a search by name could not tell them
// apart, and "chkRegion0" is looked up in the array instead. A name that matches no control leaves
// the focus where it is.
void frmCustom::focusOn(const std::string& control) {
  QWidget* w = control == "chkRegion0" ? chkRegion[0] : findChild<QWidget*>(toQ(control));
  if (w) w->setFocus();
}

void frmCustom::cmdComplete_Click() {
  std::string focus;
  if (CompleteCustomDefinition(s_, s_.CurrentCustomIndex, boxes(), ui_, focus))
    unload();
  else
    focusOn(focus);
}

// Closes without storing the boxes, so CustomDemographics keeps the definition as it was.
void frmCustom::cmdCancel_Click() { unload(); }

void frmCustom::cmdHelp_Click() {
  ui_.msg("Infants are ages 0 months to 11 months.\r\nSetting high age to 99 years includes survey participants with "
          "ages greater than 99.",
          "Help for Demographics");
}

}  // namespace peakrun40
