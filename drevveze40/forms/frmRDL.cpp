/*
 * Runs the window in which the residue distribution list is edited as a grid, with the commands
 * that check, import, export, print, renumber and compute from it. Edits live in the grid first: a
 * floating text box writes into the current cell, and ReadRDL checks the cells and stores the list
 * in s_.model. Export, print and Del Unused Rows work from the model, so they call ReadRDL first
 * and stop when it returns nonzero. Import fills the grid alone. Pointer changes also involve
 * owner_, the window with the residue grid, and s_.FileSaved drops to 0 when stored data change.
 */
#include "drevveze40/forms/frmRDL.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/core/rdf_messages.h"
#include "common/forms/frmProgress.h"
#include "drevveze40/core/rdl_dist.h"
#include "drevveze40/core/rdl_file.h"
#include "drevveze40/core/rdl_listing.h"
#include "drevveze40/core/rdl_maint.h"
#include "platform/core/text.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/report_print.h"
#include "platform/core/textio.h"
#include "platform/qt/cell_editor.h"
#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace drevveze40 {

using plat::Buttons;
using plat::Icon;
using plat::qt::FlexGrid;
using plat::qt::fromQ;
using namespace plat::qt::builders;

// Lets the list routines in core work on rows and columns of text without knowing the widget. The
// count includes the heading row 0, so loops over the list start at row 1.
int FlexGridCells::rowCount() const { return g_.rows(); }
std::string FlexGridCells::cell(int r, int c) const { return g_.textMatrix(r, c); }
void FlexGridCells::setCell(int r, int c, const std::string& text) { g_.setTextMatrix(r, c, text); }

namespace {

const char* const kListTitle = "DREV Residue Distribution List";

// The progress form while an RDF file is read: the list editor is disabled meanwhile.
class ReadProgress : public rdf::Progress {
 public:
  ReadProgress(QWidget& owner, DrevState& s, plat::Ui& ui, bool whiteBox)
      : owner_(owner), s_(s), ui_(ui), whiteBox_(whiteBox) {}
  // Ends the display even when the reader returns early or throws; without it the list window
  // could stay disabled.
  ~ReadProgress() override { end(); }
  void begin() override {
    // Held through a QPointer, which turns null by itself if the form is destroyed first; that is
    // why show() and end() test form_ before using it.
    form_ = new common::frmProgress(s_.CancelRequested, ui_, common::ProgressVariant::dietary());
    if (whiteBox_ && form_->txtProgress) {
      QPalette p = form_->txtProgress->palette();
      p.setColor(QPalette::Base, Qt::white);
      form_->txtProgress->setPalette(p);
    }
    plat::qt::showOwnedDisabling(*form_, owner_);
  }
  void passStarted(const std::string& path, int pass) override { show(rdf::drevProgressText(path, pass)); }
  void atLine(const std::string& path, int pass, int64_t line) override {
    show(rdf::drevProgressText(path, pass, line));
  }
  // The same flag is handed to the progress form in begin(). It keeps its value between runs, so
  // cmdComputeDist_Click sets it to 0 before a new one.
  bool cancelRequested() override { return s_.CancelRequested == 1; }
  // A clock that runs on past midnight, so the once-a-second check never stops.
  double now() override { return plat::monotonicSeconds(); }
  void note(const std::string& text) override { show(text); }
  void end() override {
    // May run twice, once from the reader and once from the destructor: form_ is null the second
    // time, and enabling an enabled window changes nothing.
    if (form_) form_->unload();  // the owner is enabled again
    form_ = nullptr;
    owner_.setEnabled(true);
  }

 private:
  void show(const std::string& text) {
    if (form_) form_->setProgress(text);
    ui_.yield();
  }
  QWidget& owner_;
  DrevState& s_;
  plat::Ui& ui_;
  bool whiteBox_;
  QPointer<common::frmProgress> form_;
};

}  // namespace

// Keeps references to s, ui and owner, so all three must outlive the form. The three dialogs are
// given as factories rather than as finished windows.
frmRDL::frmRDL(DrevState& s, plat::Ui& ui, RdlOwner& owner, QWidget* parent)
    : plat::qt::Form(parent),
      distType([] { return new frmDistType(); }),
      distHelp([&ui] { return new frmDistHelp(ui); }),
      printOption([] { return new frmPrintOption(); }),
      s_(s),
      ui_(ui),
      owner_(owner) {
  setObjectName(QStringLiteral("frmRDL"));
  setWindowTitle(QStringLiteral("Residue Distribution List (for use with the current residue file)"));

  auto* lay = new QHBoxLayout(this);
  grdExposLib = new FlexGrid(this);
  // Tab has to reach grdExposLib_KeyPress, which uses it to walk from cell to cell, instead of
  // moving the focus to the buttons.
  grdExposLib->setTabKeptInGrid(true);
  lay->addWidget(grdExposLib, 1);
  txtEdit1 = new plat::qt::TextBox(this);  // floats over the grid, outside the layout
  txtEdit1->hide();

  auto* side = new QVBoxLayout;
  const auto button = [&](const char* caption) {
    return addTo(side, makeButton("", caption, this));
  };
  cmdExit = button("&Close RDL ");
  cmdCancel = button("C&ancel/Close");
  cmdShowDisttypes = button("Code &Defs");
  cmdHelp = button("&Help");
  cmdLoadLib = button("&Import  RDL ");
  cmdSaveLib = button("&Export RDL");
  cmdComputeDist = button("Compute Dis&t");
  cmdPrint = button("&Print RDL");
  cmdCloseUp = button("Del &Unused Rows");
  cmdRenumber = button("&Renum Pointers");
  lblFrom = makeLabel("From:", this);
  txtFrom = new plat::qt::TextBox(this);
  lblTo = makeLabel("To:", this);
  txtTo = new plat::qt::TextBox(this);
  addAll(side, {lblFrom, txtFrom, lblTo, txtTo});
  // Renum Pointers trades Del Unused Rows for the From and To boxes and back: each keeps its
  // room, so that the buttons and the grid beside them stay put.
  keepPlaceWhenHidden({cmdCloseUp, lblFrom, txtFrom, lblTo, txtTo});
  side->addStretch(1);
  lay->addLayout(side);

  // The adapter and the link both hold on to the grid, and the link to the box as well, so they
  // are made after those widgets exist.
  cells_ = std::make_unique<FlexGridCells>(*grdExposLib);
  link_ = new plat::qt::CellEditorLink(*grdExposLib, *txtEdit1, this);
  // The loss of focus arrives through this callback, not through a signal like the box's other
  // events connected below.
  link_->onLostFocus = [this](plat::qt::CellEditorLink&) { txtEdit1_LostFocus(); };

  connect(grdExposLib, &FlexGrid::Click, this, &frmRDL::grdExposLib_Click);
  connect(grdExposLib, &FlexGrid::DblClick, this, &frmRDL::grdExposLib_DblClick);
  connect(grdExposLib, &FlexGrid::KeyDown, this, &frmRDL::grdExposLib_KeyDown);
  connect(grdExposLib, &FlexGrid::KeyPress, this, &frmRDL::grdExposLib_KeyPress);
  connect(txtEdit1, &plat::qt::TextBox::GotFocus, this, &frmRDL::txtEdit1_GotFocus);
  connect(txtEdit1, &plat::qt::TextBox::Change, this, &frmRDL::txtEdit1_Change);
  connect(txtEdit1, &plat::qt::TextBox::KeyPress, this, &frmRDL::txtEdit1_KeyPress);
  connect(cmdExit, &QPushButton::clicked, this, &frmRDL::cmdExit_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmRDL::cmdCancel_Click);
  connect(cmdShowDisttypes, &QPushButton::clicked, this, &frmRDL::cmdShowDisttypes_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &frmRDL::cmdHelp_Click);
  connect(cmdLoadLib, &QPushButton::clicked, this, &frmRDL::cmdLoadLib_Click);
  connect(cmdSaveLib, &QPushButton::clicked, this, &frmRDL::cmdSaveLib_Click);
  connect(cmdComputeDist, &QPushButton::clicked, this, &frmRDL::cmdComputeDist_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmRDL::cmdprint_Click);
  connect(cmdCloseUp, &QPushButton::clicked, this, &frmRDL::cmdCloseUp_Click);
  connect(cmdRenumber, &QPushButton::clicked, this, &frmRDL::cmdRenumber_Click);
}

frmRDL::~frmRDL() = default;

// ---------------------------------------------------------------------------------
// Loading and closing.

void frmRDL::Form_Load() {
  distOptions = s_.profile.dist;
  FlexGrid& g = *grdExposLib;
  g.hide();
  // One row more than the list has entries: row 0 takes the headings, so a grid row number is also
  // the distribution's index.
  g.setRows(kRdlRows + 1);
  g.setCols(kRdlGridCols);
  g.setFixedRows(1);
  g.setFixedCols(1);
  // Column widths in twips, 1440 to the inch, so the 4500 of the comment column is 3.125 inches.
  // This table, aligns and headings are read by column number up to kRdlGridCols and must grow
  // with it.
  const int widths[] = {600, 800, 3500, 900, 900, 4500};
  const FlexGrid::Align aligns[] = {FlexGrid::CenterCenter, FlexGrid::CenterCenter, FlexGrid::LeftCenter,
                                    FlexGrid::CenterCenter, FlexGrid::CenterCenter, FlexGrid::LeftCenter};
  const char* headings[] = {"Index", "Dist.Type", "Parameter #1", "Param #2", "Param #3", "Comment (Documentation)"};
  for (int c = 0; c < kRdlGridCols; ++c) {
    g.setColWidth(c, plat::qt::twips(widths[c]));
    g.setColAlignment(c, aligns[c]);
    g.setTextMatrix(0, c, headings[c]);
  }
  g.widenToFixedTexts();
  g.setRedraw(false);
  fillRdlGrid(*cells_, s_.model);
  // The starting point for settleForProgramEnd: as long as the grid still gives these texts, there
  // is nothing to ask about.
  checkedTexts_ = gridTexts();
  g.setRedraw(true);
  g.setRow(1);
  g.setCol(1);
  g.show();
  // Every column and about twenty rows in view, over the residue grid window.
  int gridWidth = 0;
  for (int c = 0; c < kRdlGridCols; ++c) gridWidth += g.colWidth(c);
  // The window's layout says how wide the window is with a grid that wide (margins, spacing
  // and the buttons beside it included).
  g.setMinimumWidth(gridWidth + g.verticalScrollBar()->sizeHint().width() + 2 * g.frameWidth() + 4);
  layout()->invalidate();
  // Forces the layout to take in the new minimum width now, since the size hints read on the next
  // line would otherwise be stale. The height there is 21 rows, the heading and twenty entries,
  // plus frame and a little slack.
  layout()->activate();
  const QSize room(sizeHint().expandedTo(minimumSizeHint()).width(), 21 * g.rowHeight(1) + 2 * g.frameWidth() + 24);
  // The minimum served the measurement alone. Left in place, it would keep the user from making
  // the window narrower.
  g.setMinimumWidth(0);
  layout()->invalidate();
  if (QWidget* over = owner_.window())
    plat::qt::placeOver(*this, *over, room);
  else
    resize(room);
  resetRenumber();
  // cmdCloseUp_Click changes this caption and disables the button; loading the form puts both
  // back.
  cmdCancel->setText(QStringLiteral("Cancel/Close"));
  cmdCancel->setEnabled(true);
}

// Steps in for the close box alone. The Close and Cancel buttons do their own check or question
// before they call unload(), so the user is not asked a second time here. Setting cancel to 1
// keeps the window open.
void frmRDL::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  if (mode != plat::qt::UnloadMode::CloseBox) return;
  // Disabled, the list is busy (an RDF file is being read under the progress form): the
  // window goes only by the progress form's Cancel and then its own buttons.
  if (!isEnabled()) {
    cancel = 1;
    return;
  }
  // The close box does what the button in force does: Cancel/Close with its question,
  // or, once Del Unused Rows has disabled that, Close RDL with its check.
  if (cmdCancel->isEnabled()) {
    if (ui_.msg("Are you sure you want to exit without saving changes since this form was last displayed?",
                "Confirmation", Buttons::YesNo, Icon::Question) != plat::Answer::Yes) {
      cancel = 1;
      return;
    }
  } else if (!closeChecked()) {
    cancel = 1;
    return;
  }
  s_.RdlFormOpen = 0;
  owner_.showWindow();
}

// The shared way out with checking: returns true when the list passed ReadRDL and is stored, false
// when it failed. After a failure the grid gets the focus, with the current cell already moved by
// ReadRDL to the failing one, and callers must leave the window open.
bool frmRDL::closeChecked() {
  commitOpenEdit();  // the close box leaves the box with the focus: its text counts too
  txtFrom->setText(QString());
  txtTo->setText(QString());
  resetRenumber();
  const QString caption = windowTitle();
  // The check covers the whole list, so the title bar says what is going on; the caption saved
  // above comes back whatever the result.
  setWindowTitle(QStringLiteral("Stand by while data are checked."));
  const int flag = ReadRDL();
  setWindowTitle(caption);
  if (flag != 0) {
    grdExposLib->show();
    grdExposLib->setFocus();
    return false;
  }
  return true;
}

void frmRDL::cmdExit_Click() {
  if (!closeChecked()) return;
  s_.RdlFormOpen = 0;
  unload();
  owner_.showWindow();
}

// Leaves without ReadRDL, so grid edits that have not passed a check since they were typed do not
// reach the model.
void frmRDL::cmdCancel_Click() {
  if (ui_.msg("Are you sure you want to exit without saving changes since this form was last displayed?",
              "Confirmation", Buttons::YesNo, Icon::Question) != plat::Answer::Yes)
    return;
  s_.RdlFormOpen = 0;
  unload();
  owner_.showWindow();
}

// Puts the list back in front, owned by the residue grid window. Commands call it after
// owner_.showWindow() or a dialog has brought another window forward; with no owner window the
// form is simply shown.
void frmRDL::showAgain() {
  if (QWidget* w = owner_.window())
    plat::qt::showOwned(*this, *w);
  else
    showForm();
}

// ---------------------------------------------------------------------------------
// The check and the RDL files.

int frmRDL::ReadRDL() {
  FlexGrid& g = *grdExposLib;
  // make_tuple copies the four arrays, which the comparison below depends on: a tuple of
  // references would follow the model as the check stores into it and would compare equal every
  // time.
  const auto before = std::make_tuple(s_.model.RdlType, s_.model.RdlParam, s_.model.RdlRdfFile, s_.model.RdlComment);
  // Not drawn while it is checked and moved to the failing cell.  Hidden, the grid would
  // hand its focus on and leave the buttons alone in the window while the check's message
  // shows.
  g.setRedraw(false);
  RdlCheckOutcome out = drevveze40::ReadRDL(*cells_, s_.model, ui_);
  // The check reports the cell where it ended, and the grid's current cell follows it, so callers
  // need only set the focus to point the user at a failure. After a pass the view also scrolls
  // back to the top.
  g.setRow(out.row);
  g.setCol(out.col);
  g.setLeftCol(1);
  if (out.errorFlag == 0) g.setTopRow(1);
  g.showCell(out.row, out.col);
  g.setRedraw(true);
  // A check that stores the same list again leaves FileSaved alone, so printing or exporting an
  // unchanged list does not mark the residue file as changed.
  if (out.errorFlag == 0 &&
      before != std::make_tuple(s_.model.RdlType, s_.model.RdlParam, s_.model.RdlRdfFile, s_.model.RdlComment))
    s_.FileSaved = 0;  // the stored list differs from the saved file
  // Taken after a pass only: a failed check leaves the old texts, and the edits still count as
  // unsettled.
  if (out.errorFlag == 0) checkedTexts_ = gridTexts();
  return out.errorFlag;
}

// Flattens the list row by row for a plain comparison, leaving out heading row 0 and index column
// 0. With six columns that gives five texts per row, so any edited type, parameter or comment
// shows up as a difference.
std::vector<std::string> frmRDL::gridTexts() const {
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(cells_->rowCount()) * kRdlGridCols);
  for (int r = 1; r < cells_->rowCount(); ++r)
    for (int c = 1; c < kRdlGridCols; ++c) texts.push_back(cells_->cell(r, c));
  return texts;
}

// Tells whether the program may end as far as this list goes. The open box is stored first,
// because its text is not in the grid yet and the comparison would miss it.
bool frmRDL::settleForProgramEnd() {
  commitOpenEdit();
  if (gridTexts() == checkedTexts_) return true;
  switch (ui_.msg("Keep the changes made in the Residue Distribution List before ending the program?",
                  "Exiting DREV-VEZE", Buttons::YesNoCancel, Icon::Question)) {
    // A list that fails its check gives false here, which holds the program open with the failing
    // cell current. No lets the program end without storing the edits; Cancel, or a closed
    // question, keeps it running.
    case plat::Answer::Yes: return closeChecked();
    case plat::Answer::No: return true;
    default: return false;
  }
}

// Writes the model's list, not the grid's, so a caller has to run ReadRDL first for the latest
// edits to be in the file.
int frmRDL::writeRDLfile(const std::string& fileName) { return drevveze40::writeRDLfile(s_.model, fileName, ui_); }

// Fills the grid and does not touch the model: the imported list is checked and stored by the next
// ReadRDL. checkedTexts_ stays as it was too, so an import that differs from it counts as a change
// to be kept or dropped.
int frmRDL::readRDLfile(const std::string& fileName) {
  commitOpenEdit();
  grdExposLib->setRedraw(false);
  const int flag = drevveze40::readRDLfile(*cells_, fileName, ui_);
  grdExposLib->setRedraw(true);
  return flag;
}

// Checks and stores the list before asking for a name, so a list with a failing cell never gets as
// far as the file dialog. The owner is shown first and the list after it, which leaves the list on
// top.
void frmRDL::cmdSaveLib_Click() {
  const int flag = ReadRDL();
  owner_.showWindow();
  showAgain();
  if (flag != 0) {
    grdExposLib->setFocus();
    return;
  }
  std::optional<std::string> name = owner_.GetNewFileName("", 2);
  owner_.showWindow();
  showAgain();
  if (!name) return;
  if (writeRDLfile(*name) == 0)
    ui_.msg("RDL file was saved to file " + *name, "RDL file saved", Buttons::OK, Icon::Information);
  else
    ui_.msg(plat::withWriteFailure("RDL file could not be saved to file " + *name), "File save error", Buttons::OK,
            Icon::Information);
}

void frmRDL::cmdLoadLib_Click() {
  if (ui_.msg("Are you sure that you want to import a residue list file? This will overwrite the current list file "
              "displayed here. (You might want to save (export) the current list first.)",
              "Import RDL file", Buttons::YesNo, Icon::Question) != plat::Answer::Yes)
    return;
  // Goes round again in one case, when the file is not found and the user answers OK; the other
  // branches return.
  for (;;) {
    plat::FileDialogSpec d;
    d.title = "Available RDL files";
    d.filter = "Residue Distribution List Files (*.RDL)|*.RDL;*.rdl";
    d.filterIndex = 1;
    d.initialFolder = s_.setup.SetupResidueFolder;
    // The last name is offered again if it ends in .RDL in either case; otherwise the dialog
    // starts with an empty name.
    d.fileName = plat::endsWithNoCase(lastImportName_, ".RDL") ? lastImportName_ : std::string();
    std::optional<std::string> name = ui_.openFile(d);
    // Done before the test for a cancelled dialog, so the program's folder is current again
    // whichever way the dialog ended.
    if (!s_.ProgramFolder.empty()) plat::setCurrentFolder(s_.ProgramFolder);
    if (!name) return;
    // Remembered before the file is looked for, so that a mistyped name is there to be corrected
    // on the next round.
    lastImportName_ = *name;
    if (!plat::fileExists(*name)) {
      if (ui_.msg("Can't find file " + *name +
                      ". Press 'OK' to return to dialog box and make sure that the path name and file name are "
                      "correctly matched, or press 'Cancel' to return to residue distribution list grid.",
                  "Path Error", Buttons::OKCancel, Icon::Information) == plat::Answer::OK)
        continue;
      return;
    }
    ui_.setBusy(true);
    readRDLfile(*name);
    ui_.setBusy(false);
    return;
  }
}

// ---------------------------------------------------------------------------------
// Maintenance.

void frmRDL::cmdCloseUp_Click() {
  // The plan below is made from the model and then written to the grid, so the two must agree
  // before it is drawn up.
  if (ReadRDL() != 0) {
    grdExposLib->show();
    grdExposLib->setFocus();
    return;
  }
  const CloseUpPlan plan = planCloseUp(s_.model);
  if (!plan.gap) {
    ui_.msg("There are no empty rows to close up in the residue distribution list.", "Residue Distribution List",
            Buttons::OK, Icon::Information);
    return;
  }
  if (ui_.msg("Deleting unused rows from this list will reindex all distributions after the first empty row in the "
              "current list. At the same time all references to these indexed distributions will be automatically "
              "updated in the current residue file. You will not be able to restore the residue distribution list "
              "to its previous format once this has been completed. Pointers in the residue file that no longer "
              "exist in the RDL will be set to -1 (which you must later change to the appropriate value). Are you "
              "sure that you want to remove unused rows?",
              "Confirmation", Buttons::YesNo, Icon::Information) != plat::Answer::Yes)
    return;
  // From here the list and the pointers to it change together, and dropping the grid's edits would
  // no longer undo that. Form_QueryUnload reads the disabled state as well: the close box then
  // goes through closeChecked instead of the cancel question.
  cmdCancel->setText(QStringLiteral("Can't cancel"));
  cmdCancel->setEnabled(false);

  grdExposLib->setRedraw(false);
  writeClosedUpList(*cells_, s_.model, plan);
  grdExposLib->setRow(1);
  grdExposLib->setCol(1);
  grdExposLib->setRedraw(true);

  owner_.setPointerGridVisible(false);
  // The pointers exist twice, as texts in the residue grid and as numbers in the model, and both
  // are renumbered by the same plan. With rows 1, 2 and 4 in use, entry 4 moves to row 3 and
  // pointers to 4 must become 3; a pointer to the empty row 3 becomes -1, as the question above
  // tells the user.
  renumberGridPointers(owner_.pointerCells(), s_.model.ShownPointerColumns, plan);
  owner_.setPointerGridVisible(true);
  // Copies, compared after the renumbering: the residue file counts as changed only if some
  // pointer really moved.
  const auto comBefore = s_.model.ComRdlPointer;
  const auto ffBefore = s_.model.FFRdlPointer;
  renumberModelPointers(s_.model, plan);
  if (comBefore != s_.model.ComRdlPointer || ffBefore != s_.model.FFRdlPointer) s_.FileSaved = 0;
}

void frmRDL::resetRenumber() {
  txtFrom->setText(QString());
  txtTo->setText(QString());
  cmdCloseUp->show();
  for (QWidget* w : {static_cast<QWidget*>(lblFrom), static_cast<QWidget*>(txtFrom), static_cast<QWidget*>(lblTo),
                     static_cast<QWidget*>(txtTo)})
    w->hide();
}

// One button for three steps. With both boxes empty or 0, a click shows them, or hides them if
// they are already showing. With a nonzero value in either box, it checks the range, asks, and
// changes the pointers. From 12 and an empty To therefore means a change from 12 to 0.
void frmRDL::cmdRenumber_Click() {
  const std::string fromText = fromQ(txtFrom->text());
  const std::string toText = fromQ(txtTo->text());
  const double to = plat::val(toText);
  const double from = plat::val(fromText);
  if (from == 0 && to == 0) {
    // isHidden() reports the label's own state, set by show() and hide(), and does not depend on
    // whether the window around it is visible at the moment.
    if (!lblFrom->isHidden()) {
      resetRenumber();
    } else {
      cmdCloseUp->hide();
      for (QWidget* w : {static_cast<QWidget*>(lblFrom), static_cast<QWidget*>(txtFrom),
                         static_cast<QWidget*>(lblTo), static_cast<QWidget*>(txtTo)})
        w->show();
      txtFrom->setFocus();
    }
    return;
  }
  if (!renumberRangeOk(from, to)) {
    ui_.msg("From and To values must be between 0 and 500.", "Warning!", Buttons::OK, Icon::Information);
    // The boxes stay open with their texts so that the values can be corrected, whereas answering
    // No to the question below clears and hides them.
    txtFrom->setFocus();
    return;
  }
  if (ui_.msg("Are you sure you want to change all distribution pointers in the Residue Assignment Grid from " +
                  fromText + " to " + toText + "?",
              "Confirmation", Buttons::YesNo, Icon::Question) != plat::Answer::Yes) {
    resetRenumber();
    return;
  }
  owner_.setWindowEnabled(false);
  // Runs before the change so that the residue grid's contents are in the model when the pointers
  // are renumbered there. The mode it returns goes to ShowFoods, which fills the grid again
  // afterwards; the owner window is disabled in between so that nobody edits it.
  const int mode = owner_.GridToArray(1);
  const auto comBefore = s_.model.ComRdlPointer;
  const auto ffBefore = s_.model.FFRdlPointer;
  renumberPointers(s_.model, from, to, s_.model.ShownPointerColumns);
  if (comBefore != s_.model.ComRdlPointer || ffBefore != s_.model.FFRdlPointer) s_.FileSaved = 0;
  owner_.ShowFoods(mode);
  owner_.setWindowEnabled(true);
  showAgain();
  ui_.msg("All RDF pointers changed from from " + fromText + " to " + toText + ".", "Change completed!", Buttons::OK,
          Icon::Information);
  resetRenumber();
}

// ---------------------------------------------------------------------------------
// Distribution table and listing.

void frmRDL::cmdComputeDist_Click() {
  // Works on the current row straight from the grid cells, without ReadRDL, so the rest of the
  // list need not pass the check.
  FlexGrid& g = *grdExposLib;
  const int row = g.row();
  s_.CancelRequested = 0;
  DistOutcome out;
  {
    ReadProgress progress(*this, s_, ui_, distOptions.whiteProgressBox);
    out = ComputeDistribution(*cells_, row, s_.model.ResidueFileFolder, ui_, progress, distOptions);
  }
  g.setCol(out.col);
  if (out.status != 0) {
    if (out.focusGrid) {
      g.show();
      g.setFocus();
    }
    // For this type an RDF file is read under the progress form, so the list is brought back to
    // the front.
    if (out.result.type == common::kRdlRdfValues) showAgain();
    return;
  }
  const std::string report = s_.programFile("dist.tmp");
  // Printer, text file and screen all work from this one file, so the three give the same report.
  if (!plat::writeFileAtomic(report, distReportText(out.result, distOptions))) {
    ui_.msg(plat::withWriteFailure("The distribution report " + report + " could not be written."),
            "Compute Distribution for specified function", Buttons::OK, Icon::Information);
    return;
  }
  sendDistribution(report);
}

void frmRDL::sendDistribution(const std::string& reportPath) {
  frmPrintOption& dlg = *printOption;
  // Set before each showing, since a dialog that Print merely hid still holds the choice made last
  // time.
  dlg.btnScreen->setValue(true);
  plat::qt::showModal(dlg);
  frmPrintOption* chosen = printOption.ifLoaded();  // cancelled or closed: unloaded, nothing chosen
  if (chosen && chosen->btnPrinter->value()) {
    const plat::PrintOutcome printed = plat::PrintReportFile(ui_, reportPath);
    if (printed == plat::PrintOutcome::Printed)
      ui_.msg("Distribution sent to printer.", "Progress report:", Buttons::OK, Icon::Information);
    else if (plat::printFailureUnsaid(printed))
      ui_.msg("The distribution could not be printed.", "Progress report:", Buttons::OK, Icon::Information);
  } else if (chosen && chosen->btnTextFile->value()) {
    std::optional<std::string> name = owner_.SaveAs("", 3);
    if (!name) return;
    owner_.showWindow();
    showAgain();
    if (plat::copyFile(reportPath, *name))
      ui_.msg("Distribution report saved to file " + *name, "Distribution file saved.", Buttons::OK,
              Icon::Information);
    else
      ui_.msg(plat::withWriteFailure("Distribution report could not be saved to file " + *name), "File save error",
              Buttons::OK, Icon::Information);
  } else if (chosen && chosen->btnScreen->value()) {
    ui_.showTextFile(reportPath, "Calculated Residue Distribution", true);
  }
  showAgain();
}

void frmRDL::cmdprint_Click() {
  // The listing is made from the model, so the grid must be checked and stored first. On a failure
  // ReadRDL has already moved to the cell concerned.
  if (ReadRDL() != 0) return;
  printRdlListing(s_.model, s_.programFile("RDL.tmp"), ui_);
}

void frmRDL::cmdHelp_Click() { plat::qt::showModal(*distHelp); }

void frmRDL::cmdShowDisttypes_Click() {
  distType->setWindowTitle(QStringLiteral("Distribution Types for Residue Distribution Functions"));
  plat::qt::showModal(*distType);
}

// ---------------------------------------------------------------------------------
// The grid and its floating editor.

void frmRDL::MsFlexGridEdit(int keyCode) {
  FlexGrid& g = *grdExposLib;
  g.enterEditableCells();
  // The box opens over the current cell and writes into it: what a refused type puts back
  // and what Escape leaves is this cell's own text, whatever cell was edited before.
  CurrentCellRow = g.row();
  CurrentCellCol = g.col();
  SavedCellText = g.text();
  openedRow_.clear();
  // Typing a type in column 1 can clear the parameters beside it, so Escape has to bring back the
  // whole row and not just the edited cell. Column c is kept at position c - 1.
  for (int c = 1; c < kRdlGridCols; ++c) openedRow_.push_back(g.textMatrix(CurrentCellRow, c));
  // The second column holds an RDF file's name (or a number); the comment column is text.
  plat::qt::setHoldsPath(*txtEdit1, CurrentCellCol == 2);
  // Tells txtEdit1_Change that the text now arriving is the cell's own and not typed, so the
  // length limit does not apply to it.
  opening_ = true;
  link_->open(keyCode);
  opening_ = false;
}

// A click on a new cell just records it; a click on the cell already recorded opens it. Coming
// from row 3, the first click on row 5 stores row 5 and returns, and the second finds the same
// cell and goes on to the editor or, for the file column of an RDF row, to the file dialog.
void frmRDL::grdExposLib_Click() {
  FlexGrid& g = *grdExposLib;
  SavedCellText.clear();
  PreviousCellRow = CurrentCellRow;
  PreviousCellCol = CurrentCellCol;
  CurrentCellRow = g.row();
  CurrentCellCol = g.col();
  const int type = CurrentCellCol == 2 ? cellInteger(g.textMatrix(CurrentCellRow, 1)) : 0;
  if (CurrentCellRow != PreviousCellRow || CurrentCellCol != PreviousCellCol) return;
  if (type == common::kRdlRdfValues && CurrentCellCol == 2)
    chooseRdfFile();
  else
    MsFlexGridEdit(32);
}

// Goes the same way as a click: if the first press recorded the cell, this second one finds it
// unchanged and opens it.
void frmRDL::grdExposLib_DblClick() { grdExposLib_Click(); }

void frmRDL::grdExposLib_KeyDown(int& keyCode, int shift) {
  using namespace plat::qt::key;
  // Recorded here because the KeyPress handler receives the character alone, without the Shift
  // state, and could not tell Tab from Shift+Tab.
  ShiftTabPressed = keyCode == Tab && shift == 1 ? 1 : 0;
  if (keyCode != Delete) return;
  FlexGrid& g = *grdExposLib;
  const int col = g.col();
  const int row = g.row();
  // Asks only when the row has a numeric type. The row is blanked and stays where it is, so the
  // entries below keep their indexes and the pointers to them stay right.
  if (plat::isNumeric(g.textMatrix(row, 1)) &&
      ui_.msg("Delete distribution function at index " + plat::strForm(row) + "?", "Confirmation", Buttons::YesNo,
              Icon::Question) == plat::Answer::Yes)
    for (int c = 1; c < kRdlGridCols; ++c) g.setTextMatrix(row, c, "");
  g.setCol(col);
}

void frmRDL::grdExposLib_KeyPress(int& keyAscii) {
  FlexGrid& g = *grdExposLib;
  const int last = kRdlGridCols - 1;
  // With several columns selected, the key does no more than shrink the selection to the current
  // column; it takes another key press to edit.
  if (g.colSel() != g.col()) {
    g.setColSel(g.col());
    return;
  }
  // Steps back one cell and wraps to the end of the row above: from row 5, column 1 to row 4,
  // column 5. In row 1, column 1 it stays put.
  if (ShiftTabPressed == 1) {
    if (g.col() >= 2) {
      g.setCol(g.col() - 1);
    } else if (g.row() >= 2) {
      g.setRow(g.row() - 1);
      g.setCol(last);
    }
    return;
  }
  if (keyAscii == plat::qt::key::Tab) {
    // The mirror of the step back: from the last column on to column 1 of the next row, and no
    // further than the last cell of the grid.
    if (g.col() < last) {
      g.setCol(g.col() + 1);
    } else if (g.row() < g.rows() - 1) {
      g.setRow(g.row() + 1);
      g.setCol(1);
    }
    return;
  }
  if (keyAscii == plat::qt::key::Enter && g.rowSel() != g.row()) {
    PreviousCellRow = CurrentCellRow;
    PreviousCellCol = CurrentCellCol;
    CurrentCellRow = g.row();
    CurrentCellCol = g.col();
    if (CurrentCellRow == PreviousCellRow && CurrentCellCol == PreviousCellCol) MsFlexGridEdit(32);
    return;
  }
  // Any other key opens the box at once, with no need to have visited the cell before as a click
  // requires, and the key is passed on to the box.
  CurrentCellRow = g.row();
  CurrentCellCol = g.col();
  MsFlexGridEdit(keyAscii);
}

void frmRDL::txtEdit1_GotFocus() { SavedCellText = grdExposLib->text(); }

// Setting the text raises Change again, which inChange_ turns away. As that handler then does
// nothing, lastBoxText_ has to be updated here.
void frmRDL::setBoxText(const std::string& t) {
  inChange_ = true;
  plat::qt::setControlText(txtEdit1, t);
  inChange_ = false;
  lastBoxText_ = t;
}

void frmRDL::txtEdit1_Change() {
  if (inChange_) return;
  FlexGrid& g = *grdExposLib;
  const QString shown = txtEdit1->text();
  const std::string text = plat::qt::controlText(txtEdit1);
  const int col = g.col();
  // Characters, not bytes: a file name's letters beyond ASCII take more than one byte.
  const qsizetype limit = col == 5 ? 80 : 20;
  const auto length = [this](const std::string& t) { return plat::qt::textToControl(txtEdit1, t).size(); };
  // Only typing is limited: a longer text already in the cell (a full RDF path, an
  // imported comment) opens whole and is stored back unchanged.
  if (!opening_ && shown.size() > limit && shown.size() > length(lastBoxText_)) {
    ui_.beep();
    setBoxText(length(lastBoxText_) > limit ? lastBoxText_ : plat::qt::textOfControl(txtEdit1, shown.left(limit)));
    // Takes the focus from the box, which makes txtEdit1_LostFocus store the limited text and
    // close it.
    cmdHelp->setFocus();
    return;
  }
  lastBoxText_ = text;
  // From here on the text is a distribution type: other columns and blank text need no further
  // handling.
  if (plat::trim(text).empty() || col != 1) return;
  const int row = g.row();
  const int t = cellInteger(text);
  if (t < 0) {
    setBoxText("");
    for (int c = 2; c <= 4; ++c) g.setTextMatrix(row, c, "");
    g.setCol(1);
    return;
  }
  if (t > 6) {
    ui_.msg("Distribution type must be between 0 and 6", "Warning", Buttons::OK, Icon::Information);
    setBoxText(SavedCellText);
  }
  // Parameters that the type does not use are cleared as soon as it is typed. Types 0 to 2 lose
  // column 4, and the next test clears column 3 for 0 and two named types, so type 0 loses both
  // while type 1 or 2 loses column 3 only if it is one of those two.
  if (t >= 0 && t <= 2) {
    g.setTextMatrix(row, 4, "");
    g.setCol(1);
  }
  if (t == 0 || t == common::kRdlRdfValues || t == common::kRdlLegacyCumulative) {
    g.setTextMatrix(row, 3, "");
    g.setCol(1);
  }
}

void frmRDL::txtEdit1_KeyPress(int& keyAscii) {
  if (keyAscii == plat::qt::key::Enter) keyAscii = 0;
}

// The box's text goes into the cell it edits and the box closes, however the focus leaves
// it: a box left open over its cell while a command rewrote the list (Import RDL, Del Unused
// Rows) would later write its old text over the new one.  A box that Escape hid before the
// focus left it stores nothing: its row goes back to what the box found.
void frmRDL::txtEdit1_LostFocus() {
  FlexGrid& g = *grdExposLib;
  PreviousCellRow = g.row();
  PreviousCellCol = g.col();
  if (!txtEdit1->isHidden()) return storeOpenEdit();
  // A full set of texts means that the edit was neither stored nor put back yet. storeOpenEdit
  // empties the set first, so a box hidden by storing does not bring the old row back.
  if (static_cast<int>(openedRow_.size()) == kRdlGridCols - 1)
    for (int c = 1; c < kRdlGridCols; ++c) g.setTextMatrix(CurrentCellRow, c, openedRow_[c - 1]);
  openedRow_.clear();
}

void frmRDL::storeOpenEdit() {
  openedRow_.clear();  // stored: nothing to put back when the hidden box loses the focus
  // Names the cell where the box was opened, since the grid's current cell may have moved on by
  // the time the focus is lost.
  link_->setEditCell(CurrentCellRow, CurrentCellCol);
  link_->storeAndClose();
}

// Does nothing when no box is open, so it can be called ahead of any step that reads or rewrites
// the grid.
void frmRDL::commitOpenEdit() {
  if (!txtEdit1->isHidden()) storeOpenEdit();
}

void frmRDL::chooseRdfFile() {
  FlexGrid& g = *grdExposLib;
  const int row = CurrentCellRow;
  plat::FileDialogSpec d;
  d.filter = "RDF files (*.RDF)|*.RDF;*.rdf";
  d.filterIndex = 1;
  d.initialFolder = s_.model.ResidueFileFolder;
  d.title = "Available RDF files";
  std::optional<std::string> chosen = ui_.openFile(d);
  if (!s_.ProgramFolder.empty()) plat::setCurrentFolder(s_.ProgramFolder);
  if (!chosen) return;
  std::string name = *chosen;
  // A file from the residue file's own folder is kept by name alone, compared without regard to
  // case; one from elsewhere keeps its full path. The checks below look at the name in the form in
  // which it will be stored.
  if (plat::upper(plat::folderPart(name)) == plat::upper(s_.model.ResidueFileFolder)) name = plat::filePart(name);
  // The residue file holds the name between quotes on one line.
  if (const auto fault = r10::rdfFileNameFault(name); fault != r10::RdfNameFault::None) {
    ui_.msg("File " + name + " cannot be used: an RDF file name may not contain " +
                (fault == r10::RdfNameFault::LineEnd ? "a line end." : "a double quote (\")."),
            kListTitle, Buttons::OK, Icon::Information);
    return;
  }
  // An RDF file may stand in one row of the list only. The row being edited is compared as well,
  // so choosing the file it already holds ends here too, with nothing changed.
  for (int r = 1; r <= kRdlRows; ++r) {
    const bool rdfRow = plat::val(g.textMatrix(r, 1)) == static_cast<double>(common::kRdlRdfValues);
    if (!rdfRow || g.textMatrix(r, 2) != name) continue;
    ui_.msg("File " + name + " is already used in row" + plat::strForm(r) + ".", kListTitle, Buttons::OK,
            Icon::Information);
    g.setRow(row);
    return;
  }
  // Goes into the grid only; the model receives the name when ReadRDL next passes.
  g.setTextMatrix(row, 2, name);
  g.setFocus();
  showAgain();
  ui_.msg("File " + name + " added to RDL.", kListTitle, Buttons::OK, Icon::Information);
}

}  // namespace drevveze40
