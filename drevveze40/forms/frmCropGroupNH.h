#pragma once
// frmCropGroupNH: the crop-group actions window ("Available Crop Groups").  Add gives the
// commodities of the ticked crop groups the default residue typed for the group; Drop
// takes them out of the residue file.  A click on a group's code lists its commodities
// (the crop-group food list).  Modeless; OK and Cancel hide it.
#include <string>
#include <vector>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

class QPushButton;
class QScrollArea;

namespace drevveze40 {

class EditorWindows;
struct DrevState;

class frmCropGroupNH : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmCropGroupNH(EditorWindows& w);

  // Row k (0..) serves crop group k + 1.
  plat::qt::ControlArray<plat::qt::Label> lblShowFds;
  plat::qt::ControlArray<plat::qt::CheckBox> chkCategory;
  plat::qt::ControlArray<plat::qt::TextBox> txtdefres;
  // lblheader2 and lblheader5 head the default-residue columns; with two-line headings
  // lblheader4 and lblheader6 stand under them.
  plat::qt::Label *lblheader1, *lblheader2, *lblheader3, *lblheader4, *lblheader5, *lblheader6, *Label1, *lblgreynote;
  QPushButton *cmdcategoryok, *cmdcategorycancel;

  // The two modes, as the editor's commands open the window.
  void setUpForAdd();
  void setUpForDrop();

  // Handlers.
  void chkCategory_Click(int index);
  void txtdefres_KeyPress(int index, int& keyAscii);
  void txtdefres_GotFocus(int index);
  void txtdefres_Change(int index);
  void txtdefres_KeyDown(int index, int& keyCode, int shift);
  void lblShowFds_Click(int index);
  void cmdcategoryok_Click();
  void cmdcategorycancel_Click();

  // The remembered entry of the residue boxes.
  std::string rememberedEntry;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

  EditorWindows& w_;
  DrevState& s_;

 private:
  int rows() const;
  // Sizes the scrolling rows to their captions and to the screen.
  void fitRows();
  // The rows that serve a crop group of the definition file.
  int shownRows() const;
  void showHeadings(bool shown);
  // After a cancelled Drop: the first box that can take the focus, else Cancel.
  void focusFirstEnabledBox();
  void backToEditor();

  std::vector<std::vector<int>> exclusions_;  // rows unchecked by ticking row k
  QScrollArea* scroll_ = nullptr;             // the rows of boxes
};

}  // namespace drevveze40
