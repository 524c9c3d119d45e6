/*
 * Converts a daily water residue series into a .PE1 and .PE2 pair in steps that unlock one
 * another. Open finds the file and enables Read; a passed check stores the series' years and
 * enables Convert; a successful conversion enables the summary. FileIsOpen guards the sequence:
 * while it is 1, no second file can be opened and the close box is refused. Close puts the buttons
 * and labels back to their starting state. The open and save dialogs share one remembered folder,
 * g_PRZMFolder.
 */
#include "tolv10/forms/frmTier5Water.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "tolv10/forms/tolv_app.h"

namespace tolv10 {

namespace {
using namespace plat::qt::builders;
using plat::qt::fromQ;
using plat::qt::toQ;
constexpr const char* kTitle = "Tier 5 Water File Conversion";
}  // namespace

frmTier5Water::frmTier5Water(TolvApp& app, QWidget* parent) : Form(parent), app_(app) {
  setObjectName("frmTier5Water");
  setWindowTitle("PRZM-EXAMS Water Residue File Conversion Utility");
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  QMenu* mnuFile = bar->addMenu("&File");
  mnuOpen = addMenuItem(mnuFile, "&Open ", this, &frmTier5Water::mnuOpen_Click);
  mnuClose = addMenuItem(mnuFile, "&Close", this, &frmTier5Water::mnuClose_Click);
  mnuExit = addMenuItem(mnuFile, "E&xit to Main Menu", this, &frmTier5Water::mnuExit_Click);
  mnuHelp = bar->addAction("&Help");
  connect(mnuHelp, &QAction::triggered, this, &frmTier5Water::mnuHelp_Click);
  outer->setMenuBar(bar);

  auto* grid = new QGridLayout;
  // Adds one row and returns its caption and value labels, which std::tie stores in the two
  // members. The value starts empty.
  const auto pair = [&](int row, const char* name, const char* caption, const char* valueName) {
    auto* l = makeLabel(name, caption, this);
    auto* v = makeLabel(valueName, "", this);
    addRow(grid, row, {l, v});
    return std::pair{l, v};
  };
  std::tie(LBLFileName, lblFileName2) = pair(0, "LBLFileName", "File Name:", "lblFileName2");
  lblFileName2->setElidedInMiddle();  // a long path never widens the window
  std::tie(lblFileDate, lblFileDate2) = pair(1, "lblFileDate", "File Date:", "lblFileDate2");
  std::tie(lblFirstYear, lblFirstYear2) = pair(2, "lblFirstYear", "First Year:", "lblFirstYear2");
  std::tie(lblLastYear, lblLastYear2) = pair(3, "lblLastYear", "Last Year:", "lblLastYear2");
  std::tie(lblNYears, lblNYears2) = pair(4, "lblNYears", "Number of Years", "lblNYears2");
  std::tie(lblStatus, lblStatus2) = pair(5, "lblStatus", "File Status:", "lblStatus2");
  grid->setColumnStretch(1, 1);  // the values take the row's room beside their captions
  outer->addLayout(grid);
  lblLeapYear = addTo(outer, makeLabel("lblLeapYear", "File contains leap year residues which will be dropped.", this));
  lblDoc = addTo(outer, makeLabel("lblDoc", "Optional &Documentation", this));
  txtDoc = addTo(outer, makeTextBox("txtDoc", this));
  lblDoc->setBuddy(txtDoc);
  txtDoc->setMinimumWidth(420);
  lblComplete = addTo(outer, makeLabel("lblComplete", "", this));
  // Marks the labels whose text is set through setControlText, the call meant for controls that
  // hold a path.
  for (plat::qt::Label* path : {lblFileName2, lblComplete}) plat::qt::setHoldsPath(*path);
  lblComplete->setWordWrap(true);
  lblComplete->setElidedInMiddle();  // two saved paths: a long one never widens the window
  // Its room: "File conversion complete. Files saved as", the .PE1, "and", the .PE2, a line each
  // when the paths are long.
  lblComplete->setMinimumHeight(4 * lblComplete->fontMetrics().lineSpacing());
  // The controls that come and go with the series' state keep their room: the window keeps one
  // layout whether a series is open, checked, converted or closed.  Room the user adds to the
  // window goes above the buttons.
  keepPlaceWhenHidden({lblFirstYear, lblFirstYear2, lblLastYear, lblLastYear2, lblNYears, lblNYears2, lblStatus,
                       lblStatus2, lblLeapYear, lblDoc, txtDoc, lblComplete});
  outer->addStretch(1);
  auto* buttons = new QHBoxLayout;
  cmdRead = addTo(buttons, makeButton("cmdRead", "&Read and Check File", this));
  cmdConvert = addTo(buttons, makeButton("cmdConvert", "Con&vert File for Tolvane", this));
  cmdSummary = addTo(buttons, makeButton("cmdSummary", "&Show File Summary", this));
  outer->addLayout(buttons);
  for (QPushButton* b : {cmdRead, cmdConvert, cmdSummary}) b->setEnabled(false);
  // The start state, which mnuClose_Click restores. The same twelve controls stand in
  // keepPlaceWhenHidden above, here and in mnuClose_Click; one that comes and goes with the series
  // must be added to all three, or the layout shifts or the control outlives its series.
  hideAll({lblFirstYear, lblFirstYear2, lblLastYear, lblLastYear2, lblNYears, lblNYears2, lblStatus, lblStatus2, lblDoc,
           txtDoc, lblLeapYear, lblComplete},
          true);

  connect(cmdRead, &QPushButton::clicked, this, &frmTier5Water::cmdRead_Click);
  connect(cmdConvert, &QPushButton::clicked, this, &frmTier5Water::cmdConvert_Click);
  connect(cmdSummary, &QPushButton::clicked, this, &frmTier5Water::cmdSummary_Click);
}

// The fallback is stored, not just returned, so from then on both dialogs work from g_PRZMFolder.
// Each pick moves it, and a changed working folder saved in the set-up form resets it.
std::string frmTier5Water::dialogFolder() {
  TolvState& s = app_.state;
  if (s.g_PRZMFolder.empty()) s.g_PRZMFolder = s.setup.g_WorkingFolder;
  return s.g_PRZMFolder;
}

// Asks until an existing file is chosen or the user gives up. Leaving early opens nothing:
// FileIsOpen stays 0 and the labels are not touched.
void frmTier5Water::mnuOpen_Click() {
  TolvState& s = app_.state;
  if (FileIsOpen == 1) {
    app_.ui.msg("Can't open file until current file is closed. (Use 'File/Close')", kTitle, plat::Buttons::OK,
                plat::Icon::Information);
    return;
  }
  // The name refused in the last round, offered again in the next.
  std::string previous;
  for (;;) {
    FileIsOpen = 0;
    plat::FileDialogSpec d;
    d.title = "Open PRZM-EXAMS File";
    d.filter = "PRZM-EXAMS Residue File (*.CSV)|*.CSV";
    // The test ignores case: after a missing "w1.csv" the dialog shows that name again, after
    // "w1.txt" it starts with an empty one, as it does in the first round.
    d.fileName = plat::endsWithNoCase(previous, ".CSV") ? previous : "";
    d.initialFolder = dialogFolder();
    const std::optional<std::string> chosen = app_.ui.openFile(d);
    // A file dialog may change the process's current folder, so it is put back before any return,
    // also after Cancel.
    plat::setCurrentFolder(s.g_ProgramFolder);
    if (!chosen || chosen->empty()) return;
    previous = *chosen;
    // Remembered before the file is known to exist, so a retry opens in the folder just tried. A
    // bare name without a folder falls back to the working folder.
    s.g_PRZMFolder = plat::hasFolder(*chosen) ? plat::folderPart(*chosen) : s.setup.g_WorkingFolder;
    if (plat::fileExists(*chosen)) {
      CsvFileName = *chosen;
      FileIsOpen = 1;
      plat::qt::setControlText(lblFileName2, CsvFileName);
      lblFileDate2->setText(toQ(plat::fileDateText(CsvFileName)));
      // Only Read is enabled: Convert has to wait for the years that the check finds.
      cmdRead->setEnabled(true);
      return;
    }
    if (app_.ui.msg("Can't find file " + *chosen +
                        ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that "
                        "the path name and file name are correctly matched, or press 'Cancel' to return to main menu.",
                    kTitle, plat::Buttons::OKCancel, plat::Icon::Information) != plat::Answer::OK)
      return;
  }
}

// Afterwards mnuOpen_Click accepts a file again and the close box works, since FileIsOpen is back
// to 0.
void frmTier5Water::mnuClose_Click() {
  for (QPushButton* b : {cmdRead, cmdConvert, cmdSummary}) b->setEnabled(false);
  for (plat::qt::Label* l : {lblFileName2, lblFileDate2, lblNYears2, lblFirstYear2, lblLastYear2, lblStatus2, lblComplete})
    l->clear();
  hideAll({lblFirstYear, lblFirstYear2, lblLastYear, lblLastYear2, lblNYears, lblNYears2, lblStatus, lblStatus2, lblDoc,
           txtDoc, lblLeapYear, lblComplete},
          true);
  txtDoc->setEnabled(false);
  FileIsOpen = 0;
}

void frmTier5Water::mnuExit_Click() {
  // Reset before unload(), so that Form_QueryUnload finds no open series to object to.
  FileIsOpen = 0;
  unload();
}

void frmTier5Water::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  // Only the close box is refused, and only with a series open. ExitProgram unloads with
  // AppEnding, so an open series does not hold up the end of the program.
  if (mode != plat::qt::UnloadMode::CloseBox || FileIsOpen != 1) return;
  app_.ui.msg("When a PRZM-EXAMS file is open you can only exit this form by clicking on 'File|Exit to Main Menu'",
              "PRZM-EXAMS File Conversion", plat::Buttons::OK, plat::Icon::Information);
  cancel = 1;
}

void frmTier5Water::mnuHelp_Click() {
  const std::string sep = "\n\r\n\r";
  app_.ui.msg("Use this utility to convert an ASCII file (*.CSV) of PRZM-EXAMS water residue data to the file format "
              "required for Tolvane" +
                  app_.state.support.g_ProductSuffix +
                  " Analaysis. (A *.CSV file can be directly output from an Excel-type spreadsheet.)" + sep +
                  "PRZM-EXAMS files may include residue data for any number of years but must include one residue "
                  "value for each day in each year (leap year day optional) in the format \"MM/DD/YYYY, amount\" , "
                  "where amount is the residue amount on that day in PPM and the delimiters (forward slashs in date "
                  "and comma between date and amount) are mandatory." +
                  sep +
                  "Each residue value in the data file must be on a separate line with no spaces between lines. No "
                  "other data should be in this file." +
                  sep +
                  "Note: month and day can be represented by single digits but year must include all 4 digits (e.g., "
                  "1/1/2000 is acceptable). ",
              "Tolvane PRZM-EXAMS File Conversion Utility", plat::Buttons::OK, plat::Icon::Information);
}

void frmTier5Water::cmdRead_Click() {
  PE2FileName.clear();
  int leap = 0, status = 0;
  // Starts from the years of the last check, so a series refused before its dates are read leaves
  // them as they were.
  PrzmYears years = checkedYears_;
  ReadPrzmExamsCsv(CsvFileName, 1, leap, status, years, nullptr, app_.ui);
  // The check sets the years once the first and last dates passed, also when the
  // sequence is refused afterwards.
  checkedYears_ = years;
  // The run's copy of the years is set too, but the conversion reads checkedYears_, because the
  // run's values can change between the check and Convert.
  app_.state.run.g_PEFirstYear = years.first;
  app_.state.run.g_PELastYear = years.last;
  // The status row is shown before the result is tested, as it serves both outcomes.
  hideAll({lblStatus, lblStatus2}, false);
  // A status of 1 means the check failed: the method ends here, before Convert is enabled and the
  // years are shown.
  if (status == 1) {
    lblStatus2->setText("Failed");
    return;
  }
  cmdConvert->setEnabled(true);
  lblNYears2->setText(QString::number(years.count()));
  lblFirstYear2->setText(QString::number(years.first));
  lblLastYear2->setText(QString::number(years.last));
  lblStatus2->setText("OK");
  hideAll({lblNYears, lblNYears2, lblFirstYear, lblFirstYear2, lblLastYear, lblLastYear2, lblDoc, txtDoc}, false);
  txtDoc->setEnabled(true);
  txtDoc->setFocus();
  // The reader reports leap year residues as -1. Setting the visibility both ways matters when a
  // series is read again: a 0 now hides a note left by an earlier check.
  lblLeapYear->setVisible(leap == -1);
}

void frmTier5Water::cmdConvert_Click() {
  // Cleared first, so that a cancelled or failed attempt does not stand beside the paths of an
  // earlier one.
  lblComplete->clear();
  int status = 0;
  ConvertPrzmExamsFile(status);
  if (status == 0) cmdSummary->setEnabled(true);
}

// Leaves status at 0 only when the pair was written; a cancelled dialog or a name that cannot be
// formed gives 1, and otherwise it is what WritePe1Header reports.
void frmTier5Water::ConvertPrzmExamsFile(int& status) {
  TolvState& s = app_.state;
  // The name offered comes from the series' own; an empty result means none could be made from it.
  const std::string proposed = WithWaterExtension(CsvFileName, "PE1");
  if (proposed.empty()) {
    app_.ui.msg("Error @ 2");
    status = 1;
    return;
  }
  std::string chosen;
  // Ends with a name that is new or that the user agreed to write over. No shows the dialog again
  // with the same proposed name, Cancel gives up with status 1.
  for (;;) {
    status = 0;
    plat::FileDialogSpec d;
    d.title = "Save PRZM-EXAMS File";
    d.filter = "Tier 5 files (*.PE1)|*.PE1";
    d.initialFolder = dialogFolder();
    d.fileName = proposed;
    const std::optional<std::string> answer = app_.ui.saveFile(d);
    plat::setCurrentFolder(s.g_ProgramFolder);
    if (!answer) {
      status = 1;
      return;
    }
    chosen = *answer;
    // Stored before the question about writing over, so after No the dialog opens in the folder
    // just picked.
    s.g_PRZMFolder = plat::hasFolder(chosen) ? plat::folderPart(chosen) : s.setup.g_WorkingFolder;
    if (!plat::fileExists(chosen)) break;
    const plat::Answer a = app_.ui.msg("File " + chosen + " already exists. Write over?", kTitle,
                                       plat::Buttons::YesNoCancel, plat::Icon::Question);
    if (a == plat::Answer::Cancel) {
      status = 1;
      return;
    }
    if (a == plat::Answer::Yes) break;
  }
  const std::string pe2 = WithWaterExtension(chosen, "PE2");
  if (pe2.empty()) {
    app_.ui.msg("Error @ 3");
    status = 1;
    return;
  }
  // The members change only now, with both names known, so giving up in the dialog leaves
  // PE1FileName on the pair converted before, which the summary reads.
  PE1FileName = chosen;
  PE2FileName = pe2;
  status = 0;
  // The years come from the last check made in this form, and the documentation text is read at
  // this moment, so it can be edited up to the click on Convert.
  WritePe1Header(CsvFileName, PE1FileName, PE2FileName, checkedYears_, fromQ(txtDoc->text()), status, app_.ui);
  if (status == 0) {
    // Each path on one line (elided in its middle when long): the note keeps to its room.
    lblComplete->setElidedPaths(
        {plat::qt::textToControl(lblComplete, PE1FileName), plat::qt::textToControl(lblComplete, PE2FileName)});
    plat::qt::setControlText(lblComplete,
                             "File conversion complete. Files saved as " + PE1FileName + " and " + PE2FileName);
    // Needed because the label has been hidden since the form was built or the last Close.
    lblComplete->show();
  }
}

void frmTier5Water::cmdSummary_Click() {
  // A copy is passed, so PE1FileName keeps its value even if the call changes its argument. The
  // button is enabled only after a conversion, so a name is set by then.
  std::string path = PE1FileName;
  ShowPrzmExamsSummary(path, app_.state.g_ProgramFolder, app_.ui);
}

}  // namespace tolv10
