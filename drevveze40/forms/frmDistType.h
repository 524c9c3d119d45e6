#pragma once
// The card of the distribution type codes of the residue distribution list (Code Defs).
#include "platform/qt/form.h"

class QLabel;
class QPushButton;

namespace drevveze40 {

class frmDistType : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmDistType(QWidget* parent = nullptr);

  QLabel *Label1, *Label9, *Label11, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label12;
  QPushButton* Command1;

  void Command1_Click();
};

}  // namespace drevveze40
