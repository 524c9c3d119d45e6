#pragma once
// frmResHelp: the residue assignment grid's help ("Residue Data Entry Help"): a topic is
// chosen with its option button and shown by Show.
#include <functional>

#include "platform/core/ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

class QPushButton;

namespace drevveze40 {

class frmResHelp : public plat::qt::Form {
  Q_OBJECT
 public:
  // afterShow: what Show does to the grid afterwards (its cell to row 1, column 4).
  frmResHelp(plat::Ui& ui, std::function<void()> afterShow);

  plat::qt::OptionButton *btnCommand, *btnMisc, *btnData, *btnCount, *btnCell, *btnNav, *btnCol;
  QPushButton* cmdShow;

  void cmdShow_Click();

 private:
  plat::Ui& ui_;
  std::function<void()> afterShow_;
};

// The topics' texts (title, text), in the order of the option buttons.
struct HelpTopic {
  const char* title;
  const char* text;
};
const HelpTopic& resHelpTopic(int index);       // 0..6
const HelpTopic& resHelpPointerTopic();         // the second message of the headings topic

}  // namespace drevveze40
