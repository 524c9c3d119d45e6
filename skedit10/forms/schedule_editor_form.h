#pragma once
// The part the two schedule editors share: the heading labels, the day-of-week boxes with
// their total, the same-weekday box, the probability total, the three buttons and the
// schedule grid with its floating editor.  frmApps1 (model 1) and frmApps2 (model 2) add
// their own grid layout and, for model 2, the time units and the week grid.
#include <QGroupBox>
#include <QPushButton>

#include "platform/qt/flexgrid.h"
#include "platform/qt/form.h"
#include "platform/core/ui.h"
#include "skedit10/core/schedule_editor.h"
#include "skedit10/core/state.h"

namespace plat::qt {
class CheckBox;
class Label;
class TextBox;
template <class T>
class ControlArray;
}  // namespace plat::qt

class QGridLayout;
class QVBoxLayout;

namespace skedit10 {

class ScheduleEditorForm : public plat::qt::Form, public ScheduleEditorView {
  Q_OBJECT
 public:
  // owner: the main window, above which the editor stays.
  explicit ScheduleEditorForm(QWidget* owner);

  plat::qt::Label *lblProforSelf, *lblFileName2, *lblTreatName2, *lblProbTotal2, *lblTotal;
  plat::qt::CheckBox* chkRandomWeek;
  QGroupBox* Frame2;
  plat::qt::ControlArray<plat::qt::TextBox>* txtAppday;
  plat::qt::FlexGrid* schedules = nullptr;  // grdModel1 / grdModel2
  plat::qt::TextBox* scheduleEdit = nullptr;  // txtEdit / txtEdit1
  QPushButton *cmdReturn, *cmdCancel, *cmdHelp;

  using QWidget::setVisible;

  // ---- ScheduleEditorView
  bool isShown() const override { return isVisible(); }
  void setText(ApCtl c, const std::string& t) override;
  void setValue(ApCtl c, bool on) override;
  void setVisible(ApCtl c, bool on) override;
  void setCell(ApGrid g, int row, int col, const std::string& t) override;
  void setCurrentCell(ApGrid g, int row, int col, bool scrollToTop) override;
  void clearGrids() override;
  void show() override;

 protected:
  // The control behind an ApCtl of this editor (nullptr: the editor has none).
  virtual QWidget* control(ApCtl c) const;
  virtual plat::qt::FlexGrid* grid(ApGrid g) const { return g == ApGrid::Schedules ? schedules : nullptr; }
  // Builders for the derived windows, in their tab order.
  QWidget* buildHeading(const QString& title);
  QGroupBox* buildDays();
  QWidget* buildButtons(const QString& extraName = {}, const QString& extraCaption = {});
  plat::qt::FlexGrid* makeGrid(const QString& name, int rows, int cols, int fixedRows, int fixedCols);
  // Empties columns from firstCol of rows from firstRow of a grid.
  static void clearCells(plat::qt::FlexGrid* g, int firstRow, int firstCol);

  QPushButton* extraButton = nullptr;

 private:
  QWidget* owner_;
};

}  // namespace skedit10
