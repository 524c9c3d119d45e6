#pragma once
// frmConvert: the converter's only window.  Its Form_Load is the program's start-up (the
// support list); "Read Old Res File and Convert" runs one conversion.
#include "platform/core/ui.h"
#include "platform/qt/form.h"
#include "recaster10/core/converter_model.h"

class QLabel;
class QPushButton;

namespace recaster10 {

class frmConvert : public plat::qt::Form {
  Q_OBJECT
 public:
  frmConvert(ConverterModel& m, plat::Ui& ui, QWidget* parent = nullptr);

  // False when the start-up failed: the program ends without showing the window.
  bool started() const { return started_; }

  QLabel* Label1;
  QPushButton *cmdOpenFl, *cmdExit;

  void cmdOpenFl_Click();
  void cmdExit_Click();

 protected:
  void Form_Load() override;

 private:
  ConverterModel& m_;
  plat::Ui& ui_;
  bool started_ = false;
};

// The window caption after the start-up.
std::string convertCaption(const std::string& programVersion, const std::string& racFFVersion);

}  // namespace recaster10
