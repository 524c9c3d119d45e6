/*
 * Builds the window in which regular-interval schedules are typed and passes the entries on to the
 * scenario. The constructor creates the controls and gives the schedule grid and its edit box to
 * wireGrid of the ScheduleEditorForm base. The checkAndStore override then hands the grid texts to
 * ReturnModel1 together with the schedule set of the application type held in the session. One
 * window thus serves both application types, and that type has to be set before a check can
 * succeed.
 */
#include "skedit10/forms/frmApps1.h"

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

frmApps1::frmApps1(EditorState& st, plat::Ui& ui, QWidget* owner) : ScheduleEditorForm(st, ui, 1, owner) {
  setObjectName("frmApps1");
  setWindowTitle("Application Scenarios: Regular Application Intervals ( Model I)");
  auto* layout = new QGridLayout(this);

  auto* left = new QVBoxLayout;
  left->addWidget(buildHeading({}));
  // The 22 rows are two heading rows and 20 schedule slots, with slot k in row k + 1: slot 1 is
  // row 2 and slot 20 is row 21. The row count, the numbering loop and the limit of 20 named in
  // the texts have to change together.
  grdModel1 = makeGrid("grdModel1", 22, 4, 2, 1);
  const int widths[] = {800, 1200, 1000, 1000};
  for (int c = 0; c < 4; ++c) {
    grdModel1->setColWidth(c, twips(widths[c]));
    grdModel1->setColAlignment(c, c == 1 ? FlexGrid::LeftCenter : FlexGrid::CenterCenter);
  }
  const char* const heading[] = {"Schedule", "   Name", "Appl.Interval", "Probability"};
  const char* const units[] = {"#", "(arbitrary)", "(in weeks)", "(0-100)"};
  for (int c = 0; c < 4; ++c) {
    grdModel1->setTextMatrix(0, c, heading[c]);
    grdModel1->setTextMatrix(1, c, units[c]);
  }
  // Widening comes before fitGridWidth because that method adds up the column widths as they
  // stand; in the other order a widened column would be missing from the sum.
  grdModel1->widenToFixedTexts();
  fitGridWidth(grdModel1);
  for (int k = 1; k <= 20; ++k) grdModel1->setTextMatrix(k + 1, 0, plat::strForm(k));
  grdModel1->setCol(0);
  left->addWidget(grdModel1, 1);
  txtEdit = makeTextBox("txtEdit", this);
  txtEdit->hide();
  // Column 0 carries the slot numbers, so firstCol is 1, and totalCol 3 is the Probability column,
  // whose entries must add up to 100. Model II keeps its probabilities in column 2, so the two
  // sets of options are not interchangeable.
  wireGrid(ApGrid::Schedules, grdModel1, txtEdit, {.firstCol = 1, .forgetsEditCell = true, .totalCol = 3, .maxLength = 40});
  auto* total = new QHBoxLayout;
  lblProbTotal = addTo(total, makeLabel("lblProbTotal", "Current Total = ", this));
  lblProbTotal2 = addTo(total, makeLabel("lblProbTotal2", "", this));
  total->addStretch(1);
  left->addLayout(total);
  layout->addLayout(left, 0, 0);

  auto* right = new QVBoxLayout;
  auto wrapped = [this, right](const char* name, const char* text) {
    auto* l = addTo(right, makeLabel(name, text, this));
    l->setWordWrap(true);
    return l;
  };
  QFont bold = font();
  bold.setBold(true);
  wrapped("Label4", "Application Intervals (weeks between applications)")->setFont(bold);
  wrapped("Label5",
          "Regular application intervals are entered in weeks. For example, if an application is made twice a year, "
          "then enter 26 (weeks) as the application interval. Up to 20 different application schedules can be "
          "entered, each with its own probability (% of 100).");
  wrapped("Label6", "Application Interval Probabilities must add to 100%");
  wrapped("Label3",
          "To delete a schedule, set its Application Inverval  to 0. It will be deleted when you press 'Exit to AGX "
          "Menu'.");
  chkRandomWeek = addTo(right, makeCheckBox("chkRandomWeek", "&Reapplication always on same day of week", this));
  right->addWidget(buildDays());
  wrapped("Label1",
          "With 'regular application intervals' the week of the first application of the year is selected at random "
          "within the stated interval when running a Tolvane analysis. For example, if there are 13 weeks between "
          "applications, then the first application is selected at random during the first 13 weeks of the year and "
          "each follow-on application occurs 13 weeks later through the end of the year.");
  wrapped("Label2",
          "If you want more control over the first week of application, use Model II, Seasonal or Irregular "
          "Application Intervals");
  right->addStretch(1);
  right->addWidget(buildButtons());
  layout->addLayout(right, 0, 1);
  layout->setColumnStretch(1, 1);
  resize(1000, 640);
}

// Uses the larger of the summed column widths plus a margin and the width the grid itself reports
// for showing its columns. With the widths set in the constructor the sum is 800 + 1200 + 1000 +
// 1000 + 150 = 4150 twips, before any widening for the headings.
void frmApps1::fitGridWidth(FlexGrid* g) {
  int width = twips(150);
  for (int c = 0; c < g->cols(); ++c) width += g->colWidth(c);
  g->setFixedWidth(std::max(width, g->widthShowingAllCols(true)));
}

// Returns false without calling ReturnModel1 when the session holds neither application type,
// which also keeps the value from being used as an index into ScheduleSets. The week texts stay
// unnamed because a regular-interval schedule has no table of first weeks.
bool frmApps1::checkAndStore(GridTexts& schedules, GridTexts&, CheckFocus& focus) {
  const int type = st_.Session.ScheduleEditorType[1];
  if (type != agx::kSA && type != agx::kPA) return false;
  return ReturnModel1(input(), schedules, st_.Scenario.ScheduleSets[type], ui_, focus);
}

void frmApps1::cmdHelp_Click() {
  const std::string br = st_.Session.LineBreak + st_.Session.LineBreak;
  ui_.msg("Probability of application by day of week: Example: If applications are only made on weekends, and the "
          "probability of application is the same on Saturday and Sunday, then enter 50 for Sunday and 50 for "
          "Saturday, leaving the other days of the week at 0. (Total must equal 100%)" +
              br + SameWeekdayHelp(heldWeekdayRule(), false) + br +
              "Application schedules: For each schedule (up to 20) enter frequency of application (weeks between "
              "applications, NOT number of applications per year) and probability of each scenario occurring (must "
              "add to 100%). Enter a short name for each scenario, as this will be useful later to identify this "
              "scenario.",
          "Help for Regular Application Intervals data entry screen ");
}

}  // namespace skedit10
