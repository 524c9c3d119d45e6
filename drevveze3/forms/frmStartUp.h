#pragma once
// frmStartUp of DrevVEZE3: DrevVEZE40's main window and set-up frame with the older
// launcher's captions, the Pelmar menu, the Pelmar folder box in place of the company
// name, and setup98.fil (through the older profile's set-up file kind).
#include "drevveze40/forms/frmStartUp.h"

namespace drevveze3 {

class frmStartUp : public drevveze40::frmStartUp {
  Q_OBJECT
 public:
  frmStartUp(drevveze40::DrevState& s, plat::Ui& ui, QWidget* parent = nullptr);

  bool Form_Load() override;
  void mnudefaultdir_Click() override;
  void mnuHelp_Click() override;
  void mnuAboutDrev_Click() override;
  void cmdChangeResPath_Click() override;
  void mnuRunPelmar_Click();
  void cmdChangePelmarPath_Click();

  QLabel *Label4, *Label5, *Label6;
  QMenu* mnuRDF;
  QAction* mnuRunPelmar;
  QLineEdit* txtPelmarPath;
  QPushButton* cmdChangePelmarPath;

 protected:
  drevveze40::SetupBoxes setUpBoxes() const override;
  QLineEdit* setUpBox(drevveze40::SetupBox which) const override;
  void setUpRefused(const drevveze40::SetupRefusal& r) override;
  void closeSetUpFrame() override;

 private:
  void setPelmarMenu();
};

}  // namespace drevveze3
