#include "skedit10/forms/schedule_editor_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/core/numforms.h"
#include "platform/qt/controls.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace skedit10 {

using namespace plat::qt::builders;
using plat::qt::fromQ;
using plat::qt::toQ;

namespace {
const char* const kDayCaptions[] = {"Sunday", "Monday", "Tuesday", "Wednes", "Thurs", "Friday", "Saturday", "Total"};
}

ScheduleEditorForm::ScheduleEditorForm(QWidget* owner) : plat::qt::Form(nullptr), owner_(owner) {
  setWindowFlags(Qt::Window);
}

QWidget* ScheduleEditorForm::buildHeading(const QString& title) {
  auto* panel = new QWidget(this);
  auto* g = new QGridLayout(panel);
  g->setContentsMargins(0, 0, 0, 0);
  if (!title.isEmpty()) {
    auto* t = makeLabel("Label4", title, panel);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    g->addWidget(t, 0, 0, 1, 2);
  }
  lblProforSelf = makeLabel("lblProforSelf", "Self-application schedules", panel);
  QFont big = lblProforSelf->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.2);
  lblProforSelf->setFont(big);
  g->addWidget(lblProforSelf, 1, 0, 1, 2);
  lblFileName2 = makeLabel("lblFileName2", "", panel);
  lblTreatName2 = makeLabel("lblTreatName2", "", panel);
  addRow(g, 2, {makeLabel("lblFileName", "AGX File Name:", panel), lblFileName2});
  addRow(g, 3, {makeLabel("lblTreatName", "Treatment Name:", panel), lblTreatName2});
  g->setColumnStretch(1, 1);
  return panel;
}

QGroupBox* ScheduleEditorForm::buildDays() {
  Frame2 = makeFrame("Frame2", "Probability of application by day of week (0-100)", this);
  auto* g = new QGridLayout(Frame2);
  txtAppday = new plat::qt::ControlArray<plat::qt::TextBox>(this);
  for (int d = 0; d < 7; ++d) {
    auto* box = makeTextBox(QString("txtAppday%1").arg(d), Frame2);
    box->setFixedWidth(plat::qt::twips(800));
    txtAppday->add(d, box);
    g->addWidget(box, 0, d);
  }
  lblTotal = makeLabel("lblTotal", "", Frame2);
  lblTotal->setFrameShape(QFrame::Panel);
  lblTotal->setFrameShadow(QFrame::Sunken);
  g->addWidget(lblTotal, 0, 7);
  for (int d = 0; d <= 7; ++d) g->addWidget(makeLabel(QString("lbSADay%1").arg(d), kDayCaptions[d], Frame2), 1, d);
  connect(txtAppday, &plat::qt::ControlArrayBase::Change, this, [this](int) {
    std::array<std::string, 7> boxes;
    for (int d = 0; d < 7; ++d) boxes[d] = fromQ(txtAppday->at(d)->text());
    lblTotal->setText(toQ(plat::strForm(RunningDayTotal(boxes))));
  });
  return Frame2;
}

QWidget* ScheduleEditorForm::buildButtons(const QString& extraName, const QString& extraCaption) {
  auto* panel = new QWidget(this);
  auto* h = new QHBoxLayout(panel);
  h->setContentsMargins(0, 0, 0, 0);
  cmdReturn = addTo(h, makeButton("cmdReturn", "E&xit to AGX Menu", panel));
  cmdCancel = addTo(h, makeButton("cmdCancel", "&Cancel Changes", panel));
  cmdHelp = addTo(h, makeButton("cmdHelp", "&Help", panel));
  if (!extraName.isEmpty()) extraButton = addTo(h, makeButton(extraName, extraCaption, panel));
  h->addStretch(1);
  return panel;
}

plat::qt::FlexGrid* ScheduleEditorForm::makeGrid(const QString& name, int rows, int cols, int fixedRows,
                                                 int fixedCols) {
  auto* g = new plat::qt::FlexGrid(this);
  g->setObjectName(name);
  g->setRows(rows);
  g->setCols(cols);
  g->setFixedRows(fixedRows);
  g->setFixedCols(fixedCols);
  return g;
}

void ScheduleEditorForm::clearCells(plat::qt::FlexGrid* g, int firstRow, int firstCol) {
  if (!g) return;
  for (int r = firstRow; r < g->rows(); ++r)
    for (int c = firstCol; c < g->cols(); ++c) g->setTextMatrix(r, c, "");
}

QWidget* ScheduleEditorForm::control(ApCtl c) const {
  const int i = static_cast<int>(c);
  if (i >= static_cast<int>(ApCtl::txtAppday0) && i <= static_cast<int>(ApCtl::txtAppday6))
    return txtAppday->at(i - static_cast<int>(ApCtl::txtAppday0));
  switch (c) {
    case ApCtl::lblFileName2: return lblFileName2;
    case ApCtl::lblTreatName2: return lblTreatName2;
    case ApCtl::lblProbTotal2: return lblProbTotal2;
    case ApCtl::lblProforSelf: return lblProforSelf;
    case ApCtl::chkRandomWeek: return chkRandomWeek;
    default: return nullptr;
  }
}

void ScheduleEditorForm::setText(ApCtl c, const std::string& t) {
  QWidget* w = control(c);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(toQ(t));
  else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(toQ(t));
}

void ScheduleEditorForm::setValue(ApCtl c, bool on) {
  QWidget* w = control(c);
  if (auto* b = qobject_cast<plat::qt::CheckBox*>(w)) b->setValue(on ? 1 : 0);
  else if (auto* o = qobject_cast<plat::qt::OptionButton*>(w)) o->setValue(on);
}

void ScheduleEditorForm::setVisible(ApCtl c, bool on) {
  if (QWidget* w = control(c)) w->setVisible(on);
}

void ScheduleEditorForm::setCell(ApGrid g, int row, int col, const std::string& t) {
  if (plat::qt::FlexGrid* f = grid(g)) f->setTextMatrix(row, col, t);
}

void ScheduleEditorForm::setCurrentCell(ApGrid g, int row, int col, bool scrollToTop) {
  plat::qt::FlexGrid* f = grid(g);
  if (!f) return;
  f->setRow(row);
  f->setCol(col);
  if (scrollToTop) {
    f->setTopRow(row);
    f->setLeftCol(col);
  }
}

void ScheduleEditorForm::clearGrids() {
  clearCells(schedules, 2, 1);
  clearCells(grid(ApGrid::Weeks), 2, 0);
}

void ScheduleEditorForm::show() { plat::qt::showOwned(*this, *owner_); }

}  // namespace skedit10
