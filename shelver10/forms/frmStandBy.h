#pragma once
// frmStandBy: the "Please Stand By" notice shown without blocking during long loads and
// grid rewrites; it has no code of its own beyond its label.
#include "platform/qt/form.h"

namespace plat::qt {
class Label;
}

namespace shelver10 {

class frmStandBy : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmStandBy(QWidget* parent = nullptr);
  plat::qt::Label* lblStandBy;
};

}  // namespace shelver10
