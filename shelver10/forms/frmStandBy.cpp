/*
 * Builds a small fixed notice whose centred label starts empty, so its text has to be set through
 * lblStandBy.
 */
#include "shelver10/forms/frmStandBy.h"

#include <QVBoxLayout>

#include "platform/qt/form_builder.h"

namespace shelver10 {

using namespace plat::qt::builders;

frmStandBy::frmStandBy(QWidget* parent) : plat::qt::Form(parent) {
  setObjectName("frmStandBy");
  setWindowTitle("Please Stand By");
  // CustomizeWindowHint drops the default title bar buttons, leaving a title without a close
  // button.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  auto* layout = new QVBoxLayout(this);
  lblStandBy = addTo(layout, makeLabel("lblStandBy", "", this));
  QFont f("Arial");
  f.setStyleHint(QFont::SansSerif);
  f.setPointSize(12);
  lblStandBy->setFont(f);
  lblStandBy->setAlignment(Qt::AlignCenter);
  setMinimumSize(360, 90);
}

}  // namespace shelver10
