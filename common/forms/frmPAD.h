#pragma once
// The population-adjusted dose (PAD) entry window, shared by the acute and the chronic
// program.  One row per standard population firstPopulation + k, k = 0 .. rows - 1: the
// population's name and a value box.  The values reach the caller's PAD table only when
// the window is left (Exit/Save or the close box), and only when every box holds a PAD
// of 0 or more (blank or 0 = no PAD); otherwise the window says which box and stays open.
//
// Keys in a value box: Enter and Down go to the next row, Up to the previous one,
// wrapping at the last and the first row; a box holding text that is not a number, or a
// negative number, is emptied instead and keeps the focus.
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

class QLabel;
class QPushButton;

namespace common {

struct PadWindowSetup {
  std::string kindWord;         // "Chronic" or "Acute": the caption is kindWord + " PAD Values"
  std::string clearButtonName;  // "cmdClear" (chronic) or "Command1" (acute)
  int firstPopulation = 0;      // the population of row 0
  int rowCount = 0;             // rows asked for (cut to the populations the tables hold)
};

class frmPAD : public plat::qt::Form {
  Q_OBJECT
 public:
  // values: PAD per population number (mg/kg bw/day, 0 = none), written on leaving;
  // names: population names by number.  Both must outlive the window.
  frmPAD(plat::Ui& ui, std::vector<float>& values, const std::vector<std::string>& names, PadWindowSetup setup,
         QWidget* parent = nullptr);

  int rowCount() const { return rows_; }

  // Key handler of the value boxes (key codes: Enter 13, Up 38, Down 40); a handled key
  // is set to 0.
  void txtPAD_KeyDown(int index, int& keyCode, int shift);
  // Exit/Save: checks every box, stores the values and unloads the window.  False when
  // a box was refused (message shown, focus in that box, nothing stored).
  bool cmdExit_Click();
  // Clear: asks, then empties every box (the table changes at the next Exit/Save).
  void cmdClear_Click();
  void Command1_Click() { cmdClear_Click(); }

  plat::qt::ControlArray<plat::qt::Label> lblPop;
  plat::qt::ControlArray<plat::qt::TextBox> txtPAD;
  QLabel* lblUnits;
  QLabel* lblHelp;
  QPushButton* cmdExit;
  QPushButton* cmdClear;  // its object name is the program's ("cmdClear" / "Command1")

 protected:
  // Creates the rows and fills them from the PAD table.
  void Form_Load() override;
  // The close box stores the boxes as Exit/Save does, and is refused with the same check.
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

 private:
  void moveTo(int row);
  bool store();
  plat::Ui& ui_;
  std::vector<float>& values_;
  const std::vector<std::string>& names_;
  PadWindowSetup setup_;
  int rows_ = 0;
  bool stored_ = false;
};

// Shows the PAD window modally (the caller waits until it is closed).
void showPadWindow(plat::Ui& ui, std::vector<float>& values, const std::vector<std::string>& names,
                   const PadWindowSetup& setup);

}  // namespace common
