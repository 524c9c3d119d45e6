#pragma once
// frmApps1: the editor of regular-interval schedules (model 1) of one application type:
// the schedule grid (slot, name, interval in weeks, probability), the day-of-week boxes and
// the same-weekday box.  The schedule commands of the main window fill and show it.
#include "skedit10/forms/schedule_editor_form.h"

namespace skedit10 {

class frmApps1 : public ScheduleEditorForm {
  Q_OBJECT
 public:
  frmApps1(EditorState& st, plat::Ui& ui, QWidget* owner);

  plat::qt::FlexGrid* grdModel1;
  plat::qt::TextBox* txtEdit;
  plat::qt::Label* lblProbTotal;

  void cmdHelp_Click() override;

 protected:
  bool checkAndStore(GridTexts& schedules, GridTexts& weeks, CheckFocus& focus) override;
  // The grid as wide as its four columns and 150 twips, every column whole beside its scroll
  // bar.
  void fitGridWidth(plat::qt::FlexGrid* g) override;
};

}  // namespace skedit10
