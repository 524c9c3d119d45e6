#pragma once
// frmHtM: the dermal hand-to-mouth transfer of the six populations, each as a percent of
// the dermal pickup or as an index of the route's contact library.  Loaded afresh by each
// opening, shown owned by the route screen, which stays disabled while it is open.
#include <QPushButton>

#include "platform/core/ui.h"
#include "platform/qt/form.h"
#include "skedit10/core/hand_to_mouth.h"
#include "skedit10/core/schedule_editor.h"

namespace plat::qt {
class Label;
class TextBox;
template <class T>
class ControlArray;
}  // namespace plat::qt

namespace skedit10 {

class frmHtM : public plat::qt::Form, public HandToMouthView, public EditingWindow {
  Q_OBJECT
 public:
  // ticked: the main window's population boxes (rows of unticked ones are disabled).
  frmHtM(EditorState& st, plat::Ui& ui, const std::array<bool, agx::kPopulationCount>& ticked,
         QWidget* parent = nullptr);

  plat::qt::ControlArray<plat::qt::Label>* lblHTMPop;
  plat::qt::ControlArray<plat::qt::TextBox>*txtHTMPerc, *txtHTMIndex;
  QPushButton *cmdClose, *cmdCancel;

  void cmdClose_Click();
  void cmdCancel_Click();

  // ---- HandToMouthView
  std::string text(bool index, int row) const override;
  void setText(bool index, int row, const std::string& t) override;
  void setFocus(bool index, int row) override;

  // ---- EditingWindow
  bool isShown() const override { return isVisible(); }
  bool confirmLeave(plat::Ui& ui) override { return AskHandToMouthCancel(ui); }
  // Cancel/Exit's work once answered Yes: unloaded, nothing stored.
  void dropAndLeave() override;

 protected:
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

 private:
  plat::Ui& ui_;
  HandToMouthChecks checks_;
  bool leaving_ = false;
};

}  // namespace skedit10
