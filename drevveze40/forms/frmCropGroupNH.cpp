/*
 * Lets the user tick crop groups and then sets the residues of their commodities to a default
 * value or to 0. The constructor builds the rows from the profile and the crop-group scheme,
 * Form_Load fits them to the groups of the definition file, and setUpForAdd or setUpForDrop
 * prepares the window for one of the two actions. CropGroupAction in the shared state tells the
 * click and OK handlers which action is running, 0 meaning add. OK checks the entries, asks its
 * questions and stores an open grid before it changes any residues. The window is hidden rather
 * than unloaded until the program ends.
 */
#include "drevveze40/forms/frmCropGroupNH.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/core/picture.h"
#include "common/forms/frmSPD.h"
#include "drevveze40/core/output.h"
#include "drevveze40/core/editor_cropgroups.h"
#include "drevveze40/core/editor_profile.h"
#include "drevveze40/core/reference.h"
#include "drevveze40/forms/editor_windows.h"
#include "drevveze40/forms/frmResGrid.h"
#include "drevveze40/forms/frmResidueNH.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/report_print.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace drevveze40 {

namespace {

using plat::Answer;
using plat::Buttons;
using plat::Icon;
using plat::qt::fromQ;
using plat::qt::toQ;
using namespace plat::qt::builders;

// Form_Load hands both headings to roomForCaptions, so the label has room for whichever action is
// set up.
constexpr const char* kAddHeading = "     Add all commodities for selected Crop Groups";
constexpr const char* kDropHeading = "       Drop all commodities for selected Crop Groups";

}  // namespace

// Rows count from 0 in the control arrays and in exclusions_, while crop groups count from 1 in
// the model: row k stands for group k + 1. The handlers and loops below rely on this shift.
frmCropGroupNH::frmCropGroupNH(EditorWindows& w) : w_(w), s_(w.s) {
  setObjectName("frmCropGroupNH");
  setWindowTitle("Available Crop Groups");
  const EditorProfile& p = *s_.profile.editor;
  const dietary::CropGroupScheme& scheme = *s_.profile.cropGroups;
  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  lblheader1 = new plat::qt::Label(this);
  lblheader3 = new plat::qt::Label("(Click box to activate/deactivate)     ", this);
  top->addWidget(lblheader1);
  top->addStretch();
  top->addWidget(lblheader3);
  outer->addLayout(top);

  // The rows scroll where the screen is too low for all of them (the buttons stay in view).
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // No sideways scrolling is needed, because fitRows makes the area at least as wide as its rows.
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* rowsPanel = new QWidget(scroll_);
  auto* grid = new QGridLayout(rowsPanel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(0);
  // The heading is either Default above Residue or a single Default residue. The second-line
  // labels are created in both cases, so showHeadings can address them without a null check.
  const bool twoLines = p.dialogTwoLineHeadings;
  lblheader2 = new plat::qt::Label(twoLines ? "   Default" : "Default residue", rowsPanel);
  lblheader5 = new plat::qt::Label(twoLines ? "   Default" : "Default residue", rowsPanel);
  lblheader4 = new plat::qt::Label("   Residue", rowsPanel);
  lblheader6 = new plat::qt::Label("   Residue", rowsPanel);
  auto* head2 = new QVBoxLayout;
  auto* head5 = new QVBoxLayout;
  head2->addWidget(lblheader2);
  head2->addWidget(lblheader4);
  head5->addWidget(lblheader5);
  head5->addWidget(lblheader6);
  if (!twoLines) {
    lblheader4->hide();
    lblheader6->hide();
  }
  grid->addLayout(head2, 0, 2);
  grid->addLayout(head5, 0, 5);
  // The smaller of the two counts keeps codeLabels[k] within range when the profile asks for more
  // rows than the scheme has codes.
  const int n = std::min(p.dialogRows, static_cast<int>(scheme.codeLabels.size()));
  for (int k = 0; k < n; ++k) {
    auto* code = new plat::qt::Label(toQ(std::string(scheme.codeLabels[static_cast<std::size_t>(k)])), rowsPanel);
    code->setCursor(Qt::PointingHandCursor);
    auto* box = new plat::qt::CheckBox(rowsPanel);
    auto* res = new plat::qt::TextBox(rowsPanel);
    res->setMaximumWidth(110);
    plat::qt::selectAllOnEntry(*res);
    lblShowFds.add(k, code);
    chkCategory.add(k, box);
    txtdefres.add(k, res);
    // Left column: rows 1..dialogLeftRows; right column: the rest, then row 0 at its foot
    // (or rows 0..dialogLeftRows-1 on the left and the rest on the right).
    int gridRow = 0, gridCol = 0;
    // Grid row 0 holds the headings, so the rows start at 1. With dialogLeftRows 10, k = 0 to 9
    // fill rows 1 to 10 on the left and k = 10 starts at row 1 on the right. With
    // dialogLeftGapAfter 4, k = 5 moves from row 6 to row 7, which leaves an empty row between.
    if (!p.dialogRowZeroAtFoot) {
      gridRow = k < p.dialogLeftRows ? k + 1 : k - p.dialogLeftRows + 1;
      if (k < p.dialogLeftRows && p.dialogLeftGapAfter >= 0 && k > p.dialogLeftGapAfter) ++gridRow;
      gridCol = k < p.dialogLeftRows ? 0 : 3;
    } else if (k >= 1 && k <= p.dialogLeftRows) {
      gridRow = k;
    } else {
      gridCol = 3;
      // With n = 20 and dialogLeftRows 10, k = 11 to 19 take rows 1 to 9 on the right, and k = 0
      // lands below them in row 20 - 10 = 10.
      gridRow = k == 0 ? n - p.dialogLeftRows : k - p.dialogLeftRows;
    }
    grid->addWidget(code, gridRow, gridCol);
    grid->addWidget(box, gridRow, gridCol + 1);
    grid->addWidget(res, gridRow, gridCol + 2);
  }
  scroll_->setWidget(rowsPanel);
  outer->addWidget(scroll_, 1);

  auto* bottom = new QHBoxLayout;
  Label1 = new plat::qt::Label("Click on alphanumeric code to show foods assigned to crop group.", this);
  // The run of blanks broke the note into two lines in a label of a fixed width.
  lblgreynote = new plat::qt::Label(
      toQ(plat::blankRunsAsLineBreaks("   Greyed crop groups are not          included in current residue file.")),
      this);
  cmdcategoryok = new QPushButton("&OK", this);
  cmdcategorycancel = new QPushButton("&Cancel", this);
  bottom->addWidget(Label1);
  bottom->addWidget(lblgreynote);
  bottom->addStretch();
  bottom->addWidget(cmdcategoryok);
  bottom->addWidget(cmdcategorycancel);
  outer->addLayout(bottom);

  // The exclusion rules by row.
  exclusions_.assign(static_cast<std::size_t>(n), {});
  // Gives -1 for a code that the scheme lacks or that has no row in this window, so the profile's
  // exclusions may name such codes without harm.
  auto rowOf = [&scheme, n](const std::string& code) {
    const auto it = std::find(scheme.codeLabels.begin(), scheme.codeLabels.end(), code);
    const int row = static_cast<int>(it - scheme.codeLabels.begin());
    return it == scheme.codeLabels.end() || row >= n ? -1 : row;
  };
  // Each rule works in one direction: ticking the code clears the boxes in its list. Two groups
  // exclude each other only when each is listed for the other.
  for (const auto& [code, list] : p.dialogExclusions) {
    const int row = rowOf(code);
    if (row < 0) continue;
    for (const auto& other : list)
      if (int r = rowOf(other); r >= 0) exclusions_[static_cast<std::size_t>(row)].push_back(r);
  }

  connect(&chkCategory, &plat::qt::ControlArrayBase::Click, this, &frmCropGroupNH::chkCategory_Click);
  connect(&txtdefres, &plat::qt::ControlArrayBase::KeyPress, this, &frmCropGroupNH::txtdefres_KeyPress);
  connect(&txtdefres, &plat::qt::ControlArrayBase::GotFocus, this, &frmCropGroupNH::txtdefres_GotFocus);
  connect(&txtdefres, &plat::qt::ControlArrayBase::Change, this, &frmCropGroupNH::txtdefres_Change);
  connect(&txtdefres, &plat::qt::ControlArrayBase::KeyDown, this, &frmCropGroupNH::txtdefres_KeyDown);
  connect(&lblShowFds, &plat::qt::ControlArrayBase::Click, this, &frmCropGroupNH::lblShowFds_Click);
  connect(cmdcategoryok, &QPushButton::clicked, this, &frmCropGroupNH::cmdcategoryok_Click);
  connect(cmdcategorycancel, &QPushButton::clicked, this, &frmCropGroupNH::cmdcategorycancel_Click);
  setEscapeButton(cmdcategorycancel);
}

// The constructor gives exclusions_ one entry per built row, even a row without rules, so its size
// serves as the row count.
int frmCropGroupNH::rows() const { return static_cast<int>(exclusions_.size()); }

// The upper bound for loops that touch both controls and groups. With 20 rows and 18 groups it is
// 18; with more groups than rows the surplus groups cannot be chosen here.
int frmCropGroupNH::shownRows() const { return std::min(rows(), s_.model.CropGroupCount); }

void frmCropGroupNH::showHeadings(bool shown) {
  lblheader2->setVisible(shown);
  lblheader5->setVisible(shown);
  const bool twoLines = s_.profile.editor->dialogTwoLineHeadings;
  lblheader4->setVisible(shown && twoLines);
  lblheader6->setVisible(shown && twoLines);
}

void frmCropGroupNH::Form_Load() {
  ResidueFileModel& m = s_.model;
  // One element more than there are groups, because the list is indexed by group number and
  // element 0 stays unused.
  m.CropGroupDefaultResidue.assign(static_cast<std::size_t>(m.CropGroupCount) + 1, 0.0f);
  const DialogCaptionRule rule = s_.profile.editor->dialogCaptionRule;
  for (int g = 1; g <= shownRows(); ++g) {
    chkCategory[g - 1]->setText(toQ(cropGroupCaption(m.CropGroupName[g], rule)));
    txtdefres[g - 1]->show();
  }
  // Rows without a crop group of the definition file are not shown.
  for (int k = shownRows(); k < rows(); ++k) {
    lblShowFds[k]->hide();
    chkCategory[k]->hide();
    txtdefres[k]->hide();
  }
  showHeadings(true);
  // Add shows the residue boxes and their headings, Drop the note on greyed groups in their
  // stead: each keeps its room, so that switching between the two moves nothing.
  for (int k = 0; k < shownRows(); ++k) keepPlaceWhenHidden({txtdefres[k]});
  keepPlaceWhenHidden({lblheader2, lblheader5, lblgreynote});
  if (s_.profile.editor->dialogTwoLineHeadings) keepPlaceWhenHidden({lblheader4, lblheader6});
  roomForCaptions(lblheader1, {kAddHeading, kDropHeading});
  fitRows();
}

// Called at the end of Form_Load, when the captions are set and the surplus rows are hidden, since
// both affect the measured size.
void frmCropGroupNH::fitRows() {
  // As wide as the rows with their captions (no sideways scrolling), as high as the screen
  // allows: the rows that do not fit scroll.
  QWidget* rowsPanel = scroll_->widget();
  rowsPanel->adjustSize();
  const QSize rowsSize = rowsPanel->sizeHint();
  // The width of the vertical scroll bar is added so that the bar does not cover the residue boxes
  // when it appears.
  scroll_->setMinimumWidth(rowsSize.width() + scroll_->verticalScrollBar()->sizeHint().width() + 2);
  const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
  // The height of everything outside the scrolling area: headings, buttons and margins.
  const int chrome = sizeHint().height() - scroll_->sizeHint().height();
  // On a screen with 768 available, the limit is 708. If the surroundings take 120, then 708 - 120
  // - 40 = 548 is left: rows 600 high get 548 and scroll, rows 400 high get their full 400.
  const int target = std::min(rowsSize.height(), std::min(room.height(), 708) - chrome - 40);
  // The floor of 150 keeps some rows in view even when a very low screen makes the target tiny or
  // negative.
  scroll_->setMinimumHeight(std::max(150, target));
}

void frmCropGroupNH::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  // The close box hides the window like Cancel; only the program's end unloads it.
  if (w_.programEnding()) return;
  // Set for every unload mode, so the window stays loaded in each case; only the close box also
  // leads back to the editor.
  cancel = 1;
  if (mode == plat::qt::UnloadMode::CloseBox) cmdcategorycancel_Click();
}

// Leaves CropGroupAction alone; it has to be 0 when this layout is used, or the click handler will
// not fill the residue boxes. The boxes are enabled again because an earlier drop may have greyed
// them.
void frmCropGroupNH::setUpForAdd() {
  ResidueFileModel& m = s_.model;
  lblheader1->setText(kAddHeading);
  showHeadings(true);
  lblgreynote->hide();
  for (int g = 1; g <= shownRows(); ++g) {
    txtdefres[g - 1]->show();
    txtdefres[g - 1]->setText("");
    chkCategory[g - 1]->setEnabled(true);
    chkCategory[g - 1]->setValue(0);
    m.CropGroupDefaultResidue[static_cast<std::size_t>(g)] = 0;
  }
}

// The counterpart for dropping, to be used with a CropGroupAction other than 0. Ticks are cleared
// for all shown rows before boxes are greyed, so no greyed box keeps a tick that OK would count.
void frmCropGroupNH::setUpForDrop() {
  ResidueFileModel& m = s_.model;
  lblheader1->setText(kDropHeading);
  showHeadings(false);
  lblgreynote->show();
  for (int g = 1; g <= shownRows(); ++g) {
    txtdefres[g - 1]->hide();
    chkCategory[g - 1]->setValue(0);
  }
  const std::vector<int> present = presentCropGroups(*s_.profile.cropGroups, m);
  // present is indexed by group number; a group beyond its end is treated as absent and greyed.
  for (int g = 1; g <= shownRows(); ++g)
    chkCategory[g - 1]->setEnabled(static_cast<std::size_t>(g) < present.size() && present[g] == 1);
}

void frmCropGroupNH::chkCategory_Click(int index) {
  plat::qt::CheckBox* box = chkCategory[index];
  if (!box) return;
  const bool ticked = box->value() == 1;
  // Stands ahead of the test of CropGroupAction, so the exclusions hold for dropping as well as
  // for adding. The residue text of an excluded group goes too, so no value is left beside an
  // empty box.
  if (ticked) {
    for (int other : exclusions_[static_cast<std::size_t>(index)]) {
      chkCategory[other]->setValue(0);
      txtdefres[other]->setText("");
    }
  }
  // Dropping needs no default value, so the residue box is left alone.
  if (s_.CropGroupAction != 0) return;
  plat::qt::TextBox* res = txtdefres[index];
  if (ticked) {
    const auto& d = s_.model.CropGroupDefaultResidue;
    // Row index belongs to group index + 1. A list too short for that group gives 0 instead of a
    // read past its end.
    const float value = static_cast<std::size_t>(index + 1) < d.size() ? d[static_cast<std::size_t>(index + 1)] : 0.0f;
    res->setText(toQ(common::FormatWithPicture(value, "###.#####0")));
    res->setFocus();
  } else {
    res->setText("");
  }
}

void frmCropGroupNH::txtdefres_KeyPress(int, int& keyAscii) {
  // Escape is no typed character: it goes on to the window, whose Cancel it presses.
  if (keyAscii == plat::qt::key::Escape || defaultResidueKeyAccepted(keyAscii)) return;
  // keyAscii is a reference, so the 0 goes back to the sender in place of the refused key.
  keyAscii = 0;
  w_.ui.beep();
}

// Keeps the value found on entry as plain number text, which gives txtdefres_Change an earlier
// entry to compare with at the first keystroke.
void frmCropGroupNH::txtdefres_GotFocus(int index) {
  plat::qt::TextBox* res = txtdefres[index];
  rememberedEntry = plat::plainForm(defaultResidueValue(fromQ(res->text())));
  res->selectAll();
}

void frmCropGroupNH::txtdefres_Change(int index) {
  plat::qt::TextBox* res = txtdefres[index];
  if (auto refusal = checkDefaultResidueText(fromQ(res->text()), rememberedEntry)) {
    w_.ui.msg(refusal->message, "Warning", Buttons::OK, Icon::Information);
    res->setText(toQ(refusal->replacement));
  }
  // Read back from the box rather than from the typed text, so after a refusal the replacement is
  // remembered and not the refused entry.
  rememberedEntry = fromQ(res->text());
}

// Moves by row number, not by place on the screen: Down on the last left row goes to the next
// number at the top of the right column. At the first and the last shown row next stays -1 and the
// focus does not move, so there is no wrapping round.
void frmCropGroupNH::txtdefres_KeyDown(int index, int& keyCode, int) {
  int next = -1;
  if (keyCode == plat::qt::key::Up && index > 0) next = index - 1;
  if (keyCode == plat::qt::key::Down && index < shownRows() - 1)
    next = index + 1;
  if (next >= 0) txtdefres[next]->setFocus();
}

// Writes the list to a file in the program folder before asking where it should go. Showing it and
// saving it to disk both use that file, so a failed write ends the method; printing takes the text
// from memory.
void frmCropGroupNH::lblShowFds_Click(int index) {
  const int g = index + 1;
  int count = 0;
  const std::string text = cropGroupListText(s_.model, g, count);
  const std::string path = s_.programFile(kCropGroupListFile);
  if (!plat::writeFileAtomic(path, text)) {
    w_.ui.msg(plat::withWriteFailure("The crop group list could not be written to " + path + "."),
              "Show Crop Group List", Buttons::OK, Icon::Exclamation);
    return;
  }
  // The output choice is shared through the program's state, so the destination left by an earlier
  // report is cleared before the chooser opens.
  s_.output.ReportDestination = 0;
  s_.output.ReportKind = 1;
  const int destination = common::chooseOutput(
      s_.output, "Send Crop Group List to:",
      [this](common::OutputChoice& c) {
        return drevDiskFileStep(c, s_.setup.SetupResidueFolder, s_.ProgramFolder, w_.ui);
      },
      this);
  // 1 shows the list, 2 prints it and 3 copies it to the chosen file; with any other result
  // nothing more happens.
  if (destination == 1) {
    w_.ui.showTextFile(path,
                       s_.model.CropGroupName[static_cast<std::size_t>(g)] + " (" + std::to_string(count) +
                           " commodities)",
                       true);
  } else if (destination == 2) {
    plat::ReportPrintStyle style;
    style.fontSize = 10;
    style.documentName = plat::filePart(path);
    const plat::PrintOutcome printed = plat::PrintReportText(w_.ui, text, style);
    if (printed == plat::PrintOutcome::Printed)
      w_.ui.msg("Crop Group List sent to printer", "Show Crop Group List", Buttons::OK, Icon::Information);
    else if (plat::printFailureUnsaid(printed))
      w_.ui.msg("Crop Group List could not be sent to printer. Please check printer.",
                "Sending Crop Group List to Printer", Buttons::OK, Icon::Information);
  } else if (destination == 3) {
    const std::string& name = s_.output.DiskFileName;
    if (plat::copyFile(path, name))
      w_.ui.msg("Crop Group List saved to file " + name, "Show Crop Group List", Buttons::OK, Icon::Information);
    else
      w_.ui.msg(plat::withWriteFailure("Crop Group List could not be saved to disk. Possible illegal filename or path."),
                "Saving Crop Group List to Disk", Buttons::OK, Icon::Information);
  }
}

// Greyed boxes are passed over; when no box can be ticked, Cancel gets the focus as the one
// sensible way on.
void frmCropGroupNH::focusFirstEnabledBox() {
  for (int k = 0; k < shownRows(); ++k)
    if (chkCategory[k]->isEnabled()) {
      chkCategory[k]->setFocus();
      return;
    }
  cmdcategorycancel->setFocus();
}

// Hiding keeps the window loaded with its controls, so it can be prepared again by one of the
// set-up methods without being rebuilt.
void frmCropGroupNH::backToEditor() {
  hide();
  w_.showEditorWindow();
}

// Until the last question is answered, only CropGroupDefaultResidue changes in the model. Every
// early return before that leaves the residues as they were and the window open for correction.
void frmCropGroupNH::cmdcategoryok_Click() {
  ResidueFileModel& m = s_.model;
  const bool adding = s_.CropGroupAction == 0;
  m.CropGroupDefaultResidue.assign(static_cast<std::size_t>(m.CropGroupCount) + 1, 0.0f);
  // Indexed by group number like the default residues, with element 0 unused.
  std::vector<int> selected(static_cast<std::size_t>(m.CropGroupCount) + 1, 0);
  int count = 0;
  for (int g = 1; g <= shownRows(); ++g) {
    if (chkCategory[g - 1]->value() != 1) continue;
    if (adding) {
      const double v = defaultResidueValue(fromQ(txtdefres[g - 1]->text()));
      // Only ticked groups are checked. The first one whose value is 0 or less gets the focus and
      // stops the whole action, so an empty box cannot pass as a default of 0.
      if (v <= 0) {
        w_.ui.msg("Default residue value must be > 0.", "Warning!", Buttons::OK, Icon::Information);
        txtdefres[g - 1]->setFocus();
        return;
      }
      m.CropGroupDefaultResidue[static_cast<std::size_t>(g)] = plat::toSingle(v);
    }
    selected[static_cast<std::size_t>(g)] = 1;
    ++count;
  }
  if (count == 0) {
    w_.ui.msg("No crop groups were selected.", "Notice!", Buttons::OK, Icon::Information);
    cmdcategorycancel->setFocus();
    return;
  }
  // The residue grid may be open beside this window: its cells go into the model first,
  // and it is filled again from the changed model afterwards.
  frmResGrid* grid = w_.frmResGrid.ifLoaded();
  if (adding) {
    bool replace = false;
    // The question appears only when a chosen group already has residues that could be
    // overwritten. Otherwise replace stays false, which makes no difference as there is nothing to
    // replace.
    if (addTouchesExistingResidues(m, selected)) {
      const Answer a = w_.ui.msg(
          "Do you want to replace existing (non-zero) residue values for commodities/foodforms with default value? If "
          "you answer 'No' then only commodities/foodforms with no residue values will be changed.",
          "Your choice!", Buttons::YesNoCancel, Icon::Question);
      if (a != Answer::Yes && a != Answer::No) return;
      replace = a == Answer::Yes;
    }
    // Comes after the question, so answering Cancel leaves the grid's cells unstored. If the grid
    // cannot store its cells, the action stops before any group is applied; going on would mix old
    // and new values.
    if (grid && !grid->StoreForEditor()) return;
    applyCropGroupAdd(m, selected, m.CropGroupDefaultResidue, replace, s_.CommodityScanCount);
  } else {
    if (w_.ui.msg("Are you sure you want to set the residue values to 0 for commodities in these crop groups?",
                  "Last Chance!", Buttons::OKCancel, Icon::Question) != Answer::OK) {
      // The ticks remain, so the user can change the selection and press OK again.
      focusFirstEnabledBox();
      return;
    }
    if (grid && !grid->StoreForEditor()) return;
    applyCropGroupDrop(m, *s_.profile.cropGroups, selected, s_.CommodityScanCount);
  }
  // The window stays open beside the editor, so the file may have been saved since it
  // was opened: the action marks it changed again.
  s_.FileSaved = 0;
  // Counted anew before the editor updates its view; the closing message for an empty file reads
  // the same count.
  m.IncludedCount = countIncludedCommodities(m);
  w_.editorWindow().updateViewIncluded();
  if (adding) {
    w_.ui.msg("Residue values set to default values for selected crop groups.", "For your information", Buttons::OK,
              Icon::Information);
  } else {
    w_.ui.msg("Residue values set to 0 for commodities in selected crop groups.", "For your information",
              Buttons::OK, Icon::Information);
    if (m.IncludedCount == 0)
      w_.ui.msg("There are no commodities or foodforms with non-zero residues in the current residue file.",
                "For your information", Buttons::OK, Icon::Information);
  }
  // Shows the values just set; without it the open grid would still display the old ones and could
  // store them back into the model later.
  if (grid) grid->ShowFoodsValue(0);
  backToEditor();
}

void frmCropGroupNH::cmdcategorycancel_Click() { backToEditor(); }

}  // namespace drevveze40
