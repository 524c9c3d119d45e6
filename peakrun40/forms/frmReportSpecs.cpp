/*
 * Lets the user choose what the acute reports contain: the distributions, the header, a minimum
 * percent contribution and three summary percentiles. Form_Load reads the specification file into
 * the run state and sets the boxes from it, or from defaults when there is no file. While the
 * window is open, two click handlers show or hide the percent field and hold the percentiles to
 * three. Saving checks the boxes, copies them to the run state and writes the file from there, so
 * the state has to be filled before the write.
 */
#include "peakrun40/forms/frmReportSpecs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "peakrun40/core/acute_report_spec.h"
#include "platform/core/held_messages.h"
#include "platform/core/numforms.h"
#include "platform/core/textio.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace peakrun40 {

using plat::qt::CheckBox;
using plat::qt::toQ;
using namespace plat::qt::builders;

// The click handlers are connected here, before Form_Load sets any box, so loading a value also
// runs its handler; that is how the percent field appears when a minimum was saved.
frmReportSpecs::frmReportSpecs(AcuteRunState& s, plat::Ui& ui, QWidget* parent)
    : Form(parent), chkSumPerc(this), s_(s), ui_(ui) {
  setObjectName("frmReportSpecs");
  setWindowTitle("Acute Report Specifications");
  auto* outer = new QVBoxLayout(this);
  chkUsers = new CheckBox("Report User Distribution", this);
  chkPerCapita = new CheckBox("Report Per Capita Distribution ", this);
  chkHeaderAll = new CheckBox("Header and page numbers on report ", this);
  chkSpecMinPerc = new CheckBox("Specify Minimum Percent Contribution in CEC Report (0-50%)", this);
  for (CheckBox* c : {chkUsers, chkPerCapita, chkHeaderAll, chkSpecMinPerc}) outer->addWidget(c);
  auto* perc = new QHBoxLayout;
  txtMinPerc = makeTextBox("txtMinPerc", this);
  lblPerc = makeLabel("%", this);
  perc->addWidget(txtMinPerc);
  perc->addWidget(lblPerc);
  perc->addStretch(1);
  outer->addLayout(perc);
  txtMinPerc->hide();
  lblPerc->hide();
  // The minimum percent's row keeps its room while hidden: ticking its box neither squeezes
  // nor moves the percentiles' frame below it.
  keepPlaceWhenHidden({txtMinPerc, lblPerc});
  fraSummaryPerc = new QGroupBox("Select 3 Percentiles for Exposure Summary", this);
  auto* grid = new QGridLayout(fraSummaryPerc);
  // The first four percentiles fill the left column and the other three the right: index 5 goes to
  // row 1 of column 1. The index in the array is also the number kept in SpecSumPerc.
  for (int i = 0; i < 7; ++i) {
    auto* box = makeCheckBox("chkSumPerc", kSummaryPercentileCaptions[i], fraSummaryPerc);
    chkSumPerc.add(i, box);
    grid->addWidget(box, i < 4 ? i : i - 4, i < 4 ? 0 : 1);
  }
  outer->addWidget(fraSummaryPerc);
  lblNote = makeLabel("", this);
  lblNote->setWordWrap(true);
  outer->addWidget(lblNote);
  auto* buttons = new QHBoxLayout;
  cmdSave = makeButton("", "&Save/Exit", this);
  cmdCancel = makeButton("", "&Cancel", this);
  cmdHelp = makeButton("", "&More Info", this);
  cmdSave->setDefault(true);  // Enter saves
  addAll(buttons, {cmdSave, cmdCancel, cmdHelp});
  outer->addLayout(buttons);
  connect(&chkSumPerc, &plat::qt::ControlArrayBase::Click, this, &frmReportSpecs::chkSumPerc_Click);
  connect(chkSpecMinPerc, &CheckBox::Click, this, &frmReportSpecs::chkSpecMinPerc_Click);
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
}

void frmReportSpecs::Form_Load() {
  lblNote->setText(
      "This is a new feature in DREV Acute. In past versions of DREV Acute both per capita and user means and "
      "distributions were reported, along with summary statistics for the 95th, 99th, and 99.9th percentiles. Now "
      "you can specify more precisely the reporting features that you wish to see. Your specifications will be saved "
      "and used for all of your DREV Acute reports until you change them here. ");
  std::string where;
  switch (ReadAcuteSpecFile(s_, &where)) {
    // With no file yet, the defaults go into the boxes only; the run state takes them over when
    // the user saves.
    case SpecRead::Missing:
      chkPerCapita->setValue(1);
      chkUsers->setValue(1);
      chkHeaderAll->setValue(1);
      chkSpecMinPerc->setValue(0);
      txtMinPerc->setText("0");
      for (int i : {1, 3, 6}) chkSumPerc[i]->setValue(1);
      return;
    // The boxes stay as they were built, and the window remains usable, so saving can write a new
    // file.
    case SpecRead::Unreadable:
      ui_.msg(plat::withReason("Error reading file AcutSpec.txt", where));
      return;
    case SpecRead::Ok:
      break;
  }
  chkUsers->setValue(s_.SpecUsers != 0 ? 1 : 0);
  chkPerCapita->setValue(s_.SpecPerCapita != 0 ? 1 : 0);
  chkHeaderAll->setValue(s_.SpecHeaderAll != 0 ? 1 : 0);
  // SpecMinPerc is a fraction while the field shows a percent, so 0.05 appears as 5. Zero or less
  // means that no minimum was asked for.
  if (s_.SpecMinPerc <= 0) {
    chkSpecMinPerc->setValue(0);
  } else {
    chkSpecMinPerc->setValue(1);
    txtMinPerc->setText(toQ(plat::plainForm(s_.SpecMinPerc * 100.0f)));
  }
  // Indices outside 0 to 6 check nothing; a repeated index checks one box.
  for (int16_t index : s_.SpecSumPerc)
    if (index >= 0 && index <= 6) chkSumPerc[index]->setValue(1);
}

// Unticking puts the field back to 0, so a later tick starts from 0, which cmdSave_Click refuses
// until a number above it is entered.
void frmReportSpecs::chkSpecMinPerc_Click() {
  const bool on = chkSpecMinPerc->value() == 1;
  if (!on) txtMinPerc->setText("0");
  txtMinPerc->setVisible(on);
  lblPerc->setVisible(on);
}

// The count already includes the box just clicked. With 1, 3 and 6 ticked, ticking 2 gives four,
// so box 2 is unticked again before the message appears. That change calls this handler once more,
// but it then counts three and does nothing.
void frmReportSpecs::chkSumPerc_Click(int index) {
  int checked = 0;
  for (int i = 0; i < 7; ++i) checked += chkSumPerc[i]->value() == 1 ? 1 : 0;
  if (checked >= 4) {
    chkSumPerc[index]->setValue(0);
    ui_.msg("You cannot check more than 3 percentiles", "Specify Summary Percentiles", plat::Buttons::OK,
            plat::Icon::Information);
  }
}

void frmReportSpecs::cmdSave_Click() {
  const char* formatting = "Acute Report Formatting";
  if (chkUsers->value() == 0 && chkPerCapita->value() == 0) {
    ui_.msg("Either User Distribution or Per Capita Distribution must be checked.", formatting, plat::Buttons::OK,
            plat::Icon::Information);
    return;
  }
  s_.SpecUsers = chkUsers->value() != 0 ? 1 : 0;
  s_.SpecPerCapita = chkPerCapita->value() != 0 ? 1 : 0;
  s_.SpecHeaderAll = chkHeaderAll->value() != 0 ? 1 : 0;
  // An unticked box is stored as 0, the value Form_Load reads back as no minimum.
  if (chkSpecMinPerc->value() == 0) {
    s_.SpecMinPerc = 0;
  } else {
    const double v = plat::val(plat::qt::fromQ(txtMinPerc->text()));
    // The range leaves out 0 and includes 50. A refusal keeps the window open so the number can be
    // corrected.
    if (v <= 0 || v > 50) {
      ui_.msg(v <= 0 ? "Minimum Percent Contribution for CEC reports must be greater than 0."
                     : "Minimum Percent Contribution for CEC reports cannot be greater than 50%.",
              "CEC Report", plat::Buttons::OK, plat::Icon::Information);
      return;
    }
    // Turns the percent into the stored fraction, the reverse of the step in Form_Load: 25 becomes
    // 0.25.
    s_.SpecMinPerc = static_cast<float>(static_cast<float>(v) / 100.0f);
  }
  std::array<int16_t, 3> indices{};
  int n = 0;
  for (int i = 0; i < 7; ++i) {
    if (chkSumPerc[i]->value() != 1) continue;
    // Only the first three indices are stored, so the array cannot overrun, while n goes on
    // counting so that both too few and too many are caught below. The indices end up in ascending
    // order.
    if (n < 3) indices[n] = static_cast<int16_t>(i);
    ++n;
  }
  // The click handler already stops a fourth tick, so this mainly catches fewer than three.
  if (n != 3) {
    ui_.msg("You must specify exactly 3 exposure percentiles for the Acute summary reports.", formatting,
            plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  s_.SpecSumPerc = indices;
  // A failed write is reported, but the window still closes and the new choices stay in the run
  // state.
  if (!WriteAcuteSpecFile(s_)) ui_.msg(plat::withWriteFailure("Error writing Report Specs to File AcutSpec.txt"));
  unload();
}

// Closes without writing the file, so the specifications saved there stay as they were.
void frmReportSpecs::cmdCancel_Click() { unload(); }

void frmReportSpecs::cmdHelp_Click() {
  ui_.msg("The 'Minimum Percent Contribution in CEC Report' here refers to the percentile cut-off point on the list "
          "of foods/foodforms, included at the top of the CEC report, that shows the contribution of each "
          "food/foodform in the residue file to exposures in the range of interest specified by the user.\r\n\r\n"
          "It differs from the Minimum Individual Exposure Contribution by Food/Foodform specified when setting up "
          "the CEC Generator specification, which is only applied to exposure amounts computed at the individual "
          "level.\r\n\r\n"
          "If 0 is used all foods/foodforms which contributed to exposure in the critical range will be included in "
          "the list, along with the percent of contribution.",
          "More Information related to Minimum Percent Contribution ");
}

}  // namespace peakrun40
