#pragma once
// The part the two schedule editors share: the heading labels, the day-of-week boxes with
// their total, the same-weekday box, the probability total, the three buttons, the grids
// with their floating editors (click, key and Tab rules), Cancel and the frame of Return.
// frmApps1 (model 1) and frmApps2 (model 2) add their own grid layout, their checks and
// help, and for model 2 the time units and the week grid.
#include <QGroupBox>
#include <QPushButton>

#include "platform/core/ui.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form.h"
#include "skedit10/core/schedule_checks.h"
#include "skedit10/core/schedule_editor.h"
#include "skedit10/core/state.h"

namespace plat::qt {
class CellEditorLink;
class CheckBox;
class Label;
class TextBox;
template <class T>
class ControlArray;
}  // namespace plat::qt

namespace skedit10 {

class ScheduleEditorForm : public plat::qt::Form, public ScheduleEditorView {
  Q_OBJECT
 public:
  // owner: the main window, above which the editor stays and which Return and Cancel bring
  // forward again.
  ScheduleEditorForm(EditorState& st, plat::Ui& ui, int model, QWidget* owner);

  plat::qt::Label *lblProforSelf, *lblFileName2, *lblTreatName2, *lblProbTotal2, *lblTotal;
  plat::qt::CheckBox* chkRandomWeek;
  QGroupBox* Frame2;
  plat::qt::ControlArray<plat::qt::TextBox>* txtAppday;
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
  // Cancel's work once answered Yes: the grids emptied, an open cell editor closed unread, the
  // window hidden and the main window brought forward.
  void dropAndLeave() override;

  // ---- buttons
  void cmdReturn_Click();
  void cmdCancel_Click();
  virtual void cmdHelp_Click() = 0;

  // The floating editor of a grid (tests drive the grids through it).
  plat::qt::CellEditorLink* editorOf(ApGrid g) const { return g == ApGrid::Weeks ? weekLink_ : scheduleLink_; }

 protected:
  // How a grid's floating editor and keys behave.
  struct GridRules {
    int firstCol = 1;           // the first editable column (Tab wraps to it)
    bool forgetsEditCell = true;  // the edit cell is dropped whenever the grid gets the focus
    int totalCol = -1;          // an edit of this column recomputes the probability total
    int maxLength = 0;          // longer editor texts are cut with a beep (0: no limit)
  };
  // The control behind an ApCtl of this editor (nullptr: the editor has none).
  virtual QWidget* control(ApCtl c) const;
  virtual plat::qt::FlexGrid* grid(ApGrid g) const { return g == ApGrid::Schedules ? schedules_ : weeks_; }
  // The checks and the store of Return (model_'s), on the grid texts.
  virtual bool checkAndStore(GridTexts& schedules, GridTexts& weeks, CheckFocus& focus) = 0;
  ScheduleEditorInput input() const;
  // The weekday rule of the set the editor shows (0 while it shows none).
  int heldWeekdayRule() const;

  // The close box (and Escape that no control takes) is Cancel Changes, with its question:
  // the window is only hidden, never unloaded with what was typed in it.
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

  // Builders for the derived windows, in their tab order.
  QWidget* buildHeading(const QString& title);
  QGroupBox* buildDays();
  QWidget* buildButtons(const QString& extraName = {}, const QString& extraCaption = {});
  plat::qt::FlexGrid* makeGrid(const QString& name, int rows, int cols, int fixedRows, int fixedCols);
  // The grid and its floating editor, with their rules.
  void wireGrid(ApGrid g, plat::qt::FlexGrid* grid, plat::qt::TextBox* box, GridRules rules);
  // The probability total of a column of the schedule rows into lblProbTotal2.
  void showProbabilityTotal(int col);
  // A grid's cell took a text (filled from the scenario or typed): its column widens to show
  // it whole (a schedule's name).
  void widenToCell(plat::qt::FlexGrid* g, int row, int col);
  // The grid's size after a column widened (a grid of a fixed width follows its columns).
  virtual void fitGridWidth(plat::qt::FlexGrid*) {}

  EditorState& st_;
  plat::Ui& ui_;
  const int model_;
  QPushButton* extraButton = nullptr;

 private:
  GridTexts textsOf(plat::qt::FlexGrid* g) const;
  void writeBack(plat::qt::FlexGrid* g, const GridTexts& t);
  void leave();

  QWidget* owner_;
  plat::qt::FlexGrid *schedules_ = nullptr, *weeks_ = nullptr;
  plat::qt::CellEditorLink *scheduleLink_ = nullptr, *weekLink_ = nullptr;
};

}  // namespace skedit10
