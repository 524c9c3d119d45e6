/*
 * Fills a grid from the week table when the window is constructed, and lets a button of a calling
 * window show or hide that window. The toggle holds a reference to the form holder but its own
 * position and shown flag, so toggles that share a holder keep separate flags.
 */
#include "common/forms/frmCalendar.h"

#include <QVBoxLayout>
#include <algorithm>

#include "common/core/week_calendar.h"
#include "platform/qt/qt_text.h"

namespace common {

using plat::qt::FlexGrid;
using plat::qt::twips;

frmCalendar::frmCalendar(QWidget* parent) : plat::qt::Form(parent) {
  setObjectName("frmCalendar");
  setWindowTitle("Weekly Calendar");
  setWindowFlags(Qt::Tool);
  auto* layout = new QVBoxLayout(this);
  grdCalendar = new FlexGrid(this);
  grdCalendar->setObjectName("grdCalendar");
  grdCalendar->setRows(27);
  grdCalendar->setCols(7);
  grdCalendar->setFixedRows(1);
  grdCalendar->setFixedCols(0);
  const int widths[] = {750, 650, 550, 100, 750, 650, 550};
  const char* const headings[] = {"Week of", "Week#", "Day #", "", "Week of", "Week#", "Day #"};
  int width = 0;
  for (int c = 0; c < 7; ++c) {
    grdCalendar->setColAlignment(c, FlexGrid::LeftBottom);
    grdCalendar->setTextMatrix(0, c, headings[c]);
    // Each column at least as wide as its heading.
    const int columnWidth = std::max(twips(widths[c]), grdCalendar->fixedTextWidth(0, c));
    grdCalendar->setColWidth(c, columnWidth);
    width += columnWidth;
  }
  const auto weeks = CalendarWeeks();
  for (int r = 1; r <= 26; ++r) {
    for (int half = 0; half < 2; ++half) {
      // Row 1 holds weeks 1 and 27, row 26 holds weeks 26 and 52. The right half starts at column
      // 4, which leaves column 3 as the blank gap.
      const int w = r + 26 * half, c = 4 * half;
      grdCalendar->setTextMatrix(r, c, weeks[w].label);
      grdCalendar->setTextMatrix(r, c + 1, std::to_string(w));
      grdCalendar->setTextMatrix(r, c + 2, std::to_string(weeks[w].firstDay));
    }
  }
  layout->addWidget(grdCalendar);
  grdCalendar->setMinimumWidth(width + 30);
  // Every week in view: the 26 rows fit a screen of 768 pixels, so nothing needs scrolling.
  grdCalendar->resize(grdCalendar->minimumWidth(), grdCalendar->height());
  grdCalendar->setMinimumHeight(grdCalendar->heightShowingAllRows());
  // Comes after the grid's minimum height is set, because the layout's size hint takes that
  // minimum into account.
  resize(width + 50, std::max(560, layout->sizeHint().height()));
}

void CalendarToggle::click(QWidget& caller) {
  frmCalendar& f = calendar_.get();
  // Placed on every click, since another toggle with other coordinates may have moved the same
  // form.
  f.move(twips(left_), twips(top_));
  if (!shown_) {
    plat::qt::showOwned(f, *caller.window());
    shown_ = true;
  } else {
    shown_ = false;
    f.hide();
  }
}

}  // namespace common
