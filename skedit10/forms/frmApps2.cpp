/*
 * Builds the window for seasonal or irregular schedules, where each schedule lists the gaps
 * between its applications and one table gives the cumulative probability of the first
 * application's week. Two click handlers keep the window consistent: one rewrites headings and the
 * same-weekday box for days or weeks, the other swaps the week table for a hint when all weeks are
 * equally likely. The constructor connects them before it sets the starting state. On a check, the
 * texts of both grids go to ReturnModel2 with the schedule set and week table of the application
 * type held in the session.
 */
#include "skedit10/forms/frmApps2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/core/numforms.h"
#include "platform/qt/controls.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "skedit10/core/schedule_weekday.h"

namespace skedit10 {

using namespace plat::qt::builders;
using plat::qt::FlexGrid;
using plat::qt::twips;

// The calendar holder comes in by reference and belongs to the main window, which shares it among
// the windows that work with week numbers. It therefore has to outlive this form.
frmApps2::frmApps2(EditorState& st, plat::Ui& ui, plat::qt::FormHolder<common::frmCalendar>& calendar,
                   QWidget* owner)
    : ScheduleEditorForm(st, ui, 2, owner), calendarToggle_(calendar, 1000, 500) {
  setObjectName("frmApps2");
  setWindowTitle("Application Scenarios: Seasonal or Irregular Application Intervals ( Model II)");
  auto* layout = new QGridLayout(this);

  layout->addWidget(buildHeading("Application Schedules"), 0, 0);
  // The 22 rows are two headings and 20 slots. The 55 columns are slot, name, probability and
  // count in 0 to 3, then 51 follow-on gaps in 4 to 54, enough for 52 applications a year since
  // the first one needs no gap.
  grdModel2 = makeGrid("grdModel2", 22, 55, 2, 1);
  const char* const heading[] = {"Schedule", "   Name", "Probab.", "N Apps/yr"};
  const char* const units[] = {"    #", " (arbitrary)", "(0-100)", "(1-52)"};
  for (int c = 0; c < 4; ++c) {
    grdModel2->setTextMatrix(0, c, heading[c]);
    grdModel2->setTextMatrix(1, c, units[c]);
    grdModel2->setColWidth(c, twips(c == 1 ? 1200 : 800));
    grdModel2->setColAlignment(c, c == 1 ? FlexGrid::LeftCenter : FlexGrid::CenterCenter);
  }
  grdModel2->widenToFixedTexts();
  for (int c = 4; c <= 54; ++c) {
    // Column c belongs to application c - 2, because the first application has no column of its
    // own: column 4 reads App #2 and column 54 reads App #52. Row 0 above these columns is left to
    // optTimeUnits_Click, as its text depends on the time unit.
    grdModel2->setTextMatrix(1, c, "App #" + plat::strForm(c - 2));
    if (c <= 53) {
      grdModel2->setColWidth(c, twips(800));
      grdModel2->setColAlignment(c, FlexGrid::CenterCenter);
    }
  }
  for (int k = 1; k <= 20; ++k) grdModel2->setTextMatrix(k + 1, 0, plat::strForm(k));
  layout->addWidget(grdModel2, 1, 0, 1, 2);
  txtEdit1 = makeTextBox("txtEdit1", this);
  txtEdit1->hide();
  wireGrid(ApGrid::Schedules, grdModel2, txtEdit1, {.firstCol = 1, .forgetsEditCell = true, .totalCol = 2});

  auto* notes = new QGridLayout;
  // Kept as a member because optTimeUnits_Click replaces this neutral wording with the chosen
  // unit.
  Label2 = makeLabel("Label2", "(Follow-on applications are entered in days or weeks from previous application)", this);
  notes->addWidget(Label2, 0, 0, 1, 3);
  notes->addWidget(makeLabel("Label3",
                             "To delete a schedule, set N Apps/yr to 0. It will be deleted when you press 'Exit to "
                             "AGX Menu'.",
                             this),
                   1, 0, 1, 3);
  notes->addWidget(makeLabel("Label6", "Note: Probabilities must add to 100%", this), 2, 0);
  lblProbTotal = makeLabel("lblProbTotal", "Current Total = ", this);
  lblProbTotal2 = makeLabel("lblProbTotal2", "", this);
  notes->addWidget(lblProbTotal, 2, 1);
  notes->addWidget(lblProbTotal2, 2, 2);
  // The empty fourth column takes the spare width, so the total stays next to its caption.
  notes->setColumnStretch(3, 1);
  layout->addLayout(notes, 2, 0);

  auto* lower = new QHBoxLayout;
  auto* settings = new QVBoxLayout;
  Frame1 = makeFrame("Frame1", "Time units", this);
  auto* units1 = new QHBoxLayout(Frame1);
  optWeeks = addTo(units1, makeOption("optWeeks", "&Weeks", Frame1));
  optDays = addTo(units1, makeOption("optDays", "&Days", Frame1));
  settings->addWidget(Frame1);
  settings->addWidget(buildDays());
  chkRandomWeek = addTo(settings, makeCheckBox("chkRandomWeek", "&Reapplication always on same day of week", this));
  chkWeekProbSame = addTo(
      settings, makeCheckBox("chkWeekProbSame", "&Equal Probability of Initital Application for all weeks of year", this));
  lblMoreInfo = addTo(settings, makeLabel("lblMoreInfo",
                                          "If you want to specify the week of intial application within a more "
                                          "specific time period, uncheck this box.",
                                          this));
  lblMoreInfo->setWordWrap(true);
  settings->addStretch(1);
  settings->addWidget(buildButtons("cmdCalendar", "&Show Calendar"));
  // buildButtons leaves the additional button in extraButton, so this has to follow that call and
  // come before cmdCalendar is connected or listed in keepPlaceWhenHidden.
  cmdCalendar = extraButton;
  lower->addLayout(settings, 1);

  auto* weeks = new QVBoxLayout;
  lblProbInitAp = addTo(weeks, makeLabel("lblProbInitAp",
                                         "Probability of Initial Application by Week of year (cumulative probability "
                                         "schedule)",
                                         this));
  lblProbInitAp2 = addTo(weeks, makeLabel("lblProbInitAp2",
                                          "Note: This initial application schedule is applied to all application "
                                          "schedules displayed on this screen.",
                                          this));
  for (plat::qt::Label* l : {lblProbInitAp, lblProbInitAp2}) {
    l->setWordWrap(true);
    l->setFixedWidth(twips(3600));
  }
  // Two heading rows and one row for each of 52 weeks. A row gives the probability reached through
  // its week, and the rise since the row before is spread evenly over the weeks between. For
  // example, rows 10, 40 and 20, 100 give weeks 1 to 10 a chance of 4% each and weeks 11 to 20 a
  // chance of (100 - 40) / 10 = 6% each.
  grdWeekProb = makeGrid("grdWeekProb", 54, 2, 2, 0);
  const char* const weekHeading[] = {"Thru Week", "Cum Prob"};
  const char* const weekUnits[] = {"(1-52)", "(0-100)"};
  for (int c = 0; c < 2; ++c) {
    grdWeekProb->setTextMatrix(0, c, weekHeading[c]);
    grdWeekProb->setTextMatrix(1, c, weekUnits[c]);
    grdWeekProb->setColWidth(c, twips(c == 0 ? 900 : 800));
    grdWeekProb->setColAlignment(c, FlexGrid::CenterCenter);
  }
  grdWeekProb->widenToFixedTexts();
  // Both columns whole beside the scroll bar of the 52 rows.
  grdWeekProb->setFixedWidth(std::max(twips(900 + 800 + 400), grdWeekProb->widthShowingAllCols(true)));
  weeks->addWidget(grdWeekProb, 1);
  txtEdit2 = makeTextBox("txtEdit2", this);
  txtEdit2->hide();
  // Both columns are typed by the user, hence firstCol 0. No totalCol is given, since adding up
  // cumulative probabilities would yield no meaningful total.
  wireGrid(ApGrid::Weeks, grdWeekProb, txtEdit2, {.firstCol = 0, .forgetsEditCell = false});
  lower->addLayout(weeks);
  layout->addLayout(lower, 3, 0, 1, 2);
  // Rows 1 and 3, the schedule grid and the week table with the settings, share the extra height
  // equally.
  layout->setRowStretch(1, 1);
  layout->setRowStretch(3, 1);

  connect(optDays, &plat::qt::OptionButton::Click, this, [this] { optTimeUnits_Click(); });
  connect(optWeeks, &plat::qt::OptionButton::Click, this, [this] { optTimeUnits_Click(); });
  connect(chkWeekProbSame, &plat::qt::CheckBox::Click, this, [this] { chkWeekProbSame_Click(); });
  connect(cmdCalendar, &QPushButton::clicked, this, [this] { calendarToggle_.click(*this); });
  // What the equal-probability box shows or hides keeps its room: the grid, the notes and
  // the boxes beside them stay put when it is ticked or cleared.
  keepPlaceWhenHidden({lblProbInitAp, lblProbInitAp2, grdWeekProb, cmdCalendar, lblMoreInfo});
  // Keep this after the Click connections: the row 0 headings of the gap columns get their text
  // only in optTimeUnits_Click.
  optWeeks->setValue(true);
  // Called directly so that the visible controls match the box from the start, whatever its
  // initial value. Without it the week table and the hint to uncheck the box would both be
  // showing.
  chkWeekProbSame_Click();
  // Row 2, column 1 is the name cell of the first slot, just past the two heading rows and the
  // slot numbers.
  grdModel2->setRow(2);
  grdModel2->setCol(1);
  resize(1300, 700);
}

// Resolves the controls special to this window and leaves the rest to the base. A new control of
// this window needs its own case here, otherwise the request falls through to ScheduleEditorForm.
QWidget* frmApps2::control(ApCtl c) const {
  switch (c) {
    case ApCtl::optDays: return optDays;
    case ApCtl::optWeeks: return optWeeks;
    case ApCtl::chkWeekProbSame: return chkWeekProbSame;
    case ApCtl::lblProbInitAp: return lblProbInitAp;
    case ApCtl::lblProbInitAp2: return lblProbInitAp2;
    case ApCtl::grdWeekProb: return grdWeekProb;
    case ApCtl::txtEdit2: return txtEdit2;
    case ApCtl::cmdCalendar: return cmdCalendar;
    default: return ScheduleEditorForm::control(c);
  }
}

// Serves both option buttons and reads only optDays, so it gives the same result whichever button
// raised the click, and running it twice does no harm. Numbers already typed are not converted: a
// gap of 14 stays 14 when the unit changes from days to weeks.
void frmApps2::optTimeUnits_Click() {
  const bool days = optDays->value();
  for (int c = 4; c <= 54; ++c) grdModel2->setTextMatrix(0, c, days ? "Days to" : "Weeks to");
  // The new heading can be longer than the old one, as with a change from days to weeks, so the
  // columns are measured again.
  grdModel2->widenToFixedTexts();
  Label2->setText(days ? "(Follow-on applications are entered in days from previous application)"
                       : "(Follow-on applications are entered in weeks from previous application)");
  // Intervals in days keep their days: the same-weekday box does not apply to them.
  chkRandomWeek->setValue(SameWeekdayBoxTicked(heldWeekdayRule(), days) ? 1 : 0);
  // The box can be changed only while gaps are in weeks. Its tick has just been worked out from
  // the held rule, so a return to weeks does not simply bring back the tick last seen.
  chkRandomWeek->setEnabled(!days);
}

// Switches visibility only. The texts in the week grid are left as they are, so clearing the box
// again brings back the same entries.
void frmApps2::chkWeekProbSame_Click() {
  const bool same = chkWeekProbSame->value() == 1;
  for (QWidget* w : std::initializer_list<QWidget*>{lblProbInitAp, lblProbInitAp2, grdWeekProb, cmdCalendar})
    w->setVisible(!same);
  // The edit box is a child of the window, not of the grid, so hiding the grid would leave it
  // floating there. It is not shown again in the other case, because it belongs on screen only
  // during cell editing.
  if (same) txtEdit2->hide();
  lblMoreInfo->setVisible(same);
}

bool frmApps2::checkAndStore(GridTexts& schedules, GridTexts& weeks, CheckFocus& focus) {
  const int type = st_.Session.ScheduleEditorType[2];
  if (type != agx::kSA && type != agx::kPA) return false;
  return ReturnModel2(input(), schedules, weeks, st_.Scenario.ScheduleSets[type], st_.Scenario.WeekTables[type], ui_,
                      focus);
}

// Shows up to three messages in turn. The first two ask whether to go on, and any answer but Yes
// ends the help there; the third has nothing to follow it, so its answer is not looked at.
void frmApps2::cmdHelp_Click() {
  const std::string br = st_.Session.LineBreak, br2 = br + br;
  const std::string more = "Click on 'Yes' for more help, 'No' to exit help";
  if (ui_.msg("Probability of application by day of week: Example: If applications are only made on weekends, and "
              "the probability of application is the same on Saturday and Sunday, then enter 50 for Sunday and 50 for "
              "Saturday, leaving the other days of the week at 0. (Total must equal 100%)" +
                  br2 +
                  "Time units: Choose whether you will use days or weeks when entering time intervals between "
                  "applications." +
                  br2 + SameWeekdayHelp(heldWeekdayRule(), true) + br2 +
                  "Application schedules: For each schedule (up to 20) enter probability of each schedule occurring "
                  "(must add to 100), number of applications per year including initial application), and the "
                  "elapsed time from the previous application (in days or weeks) for all follow-on applications "
                  "throughout the next 12 months." +
                  br2 + more,
              "Help for Seasonal or Irregular Application Interval data entry screen ",
              plat::Buttons::YesNo) != plat::Answer::Yes)
    return;
  if (ui_.msg("Equal prob of initial application for all weeks of year: Use this if you do not want to set up a "
              "probability schedule for the week of initial application (applies to all scenarios on this form). If "
              "this is not checked, a form used to set up a schedule of cumulative probabilities for the initial week "
              "of application will be displayed." +
                  br2 +
                  "This allows you to set up a CUMULATIVE probability table from which the week of first application "
                  "will be derived." +
                  br2 +
                  "Example: The initial app will not be made in the first 13 weeks, but 80% prob that first app will "
                  "be in weeks 14-17 and 20% prob that first app will be in weeks 18-21. (Thus 0% prob that first app "
                  "will be made later in the year.)" +
                  br +
                  "Enter '13, 0' in first row (i.e., through week 13 there is a 0% cum prob); enter '17, 80' in row 2 "
                  "(i.e., through week 17 there is a 80% cum prob); and '21, 100' in row 3." +
                  br2 + more,
              "Help for Model II data entry screen (continued)", plat::Buttons::YesNo) != plat::Answer::Yes)
    return;
  // Explains the example of the second message: the rise from 0 to 80 covers weeks 14 to 17, and
  // the rise from 80 to 100 covers weeks 18 to 21. The two texts have to be changed together.
  ui_.msg("This will force an equal prob of 20% (80/4) for weeks 14, 15, 16 and 17 and an equal prob of 5% (20/4) "
          "weeks 18, 19, 20 and 21." +
              br2 + "Note that last row used must always have cumulative probability of 100." + br2 +
              "Note that if first application occurs late in year, follow-on apps (if any) may be forced into next "
              "year. This will result in those follow-on applications appearing earlier in the current year during "
              "the analysis, since the prior year is assumed to have the same application schedule as the current "
              "year.",
          "Help (continued)");
}

}  // namespace skedit10
