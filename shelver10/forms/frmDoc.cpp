/*
 * Edits one documentation text and hands the result back through completed_. A caller runs start
 * first, which fills the window and empties completed_, and then shows it. Doc Complete stores the
 * text and only hides the window, so the text can still be read, while Cancel unloads the window
 * and the edits go with it.
 */
#include "shelver10/forms/frmDoc.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/text.h"
#include "platform/qt/controls.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace shelver10 {

using namespace plat::qt::builders;
using plat::qt::fromQ;
using plat::qt::toQ;

frmDoc::frmDoc(QWidget* parent) : plat::qt::Form(parent) {
  setObjectName("frmDoc");
  setWindowTitle("File Documentation");
  setWindowFlags(Qt::Dialog);
  auto* layout = new QVBoxLayout(this);
  lblCurrentFile = addTo(layout, makeLabel("lblCurrentFile", "", this));
  lblCurrentFile->setElidedInMiddle();  // a long library path never widens the window
  plat::qt::setHoldsPath(*lblCurrentFile);
  rtbMainDoc = new QPlainTextEdit(this);
  rtbMainDoc->setObjectName("rtbMainDoc");
  plat::qt::keepEightBitText(*rtbMainDoc);
  layout->addWidget(rtbMainDoc, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdExit = addTo(buttons, makeButton("cmdExit", "Doc Complete", this));
  cmdCancel = addTo(buttons, makeButton("cmdCancel", "&Cancel", this));
  layout->addLayout(buttons);
  connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  resize(720, 480);
}

void frmDoc::start(const std::string& fileName, const std::string& text) {
  // Without this, a window used again would still report the text of its last edit.
  completed_.reset();
  plat::qt::setControlText(lblCurrentFile, fileName);
  // The editor divides lines by LF alone, and cmdExit_Click turns each LF back, so "A\r\nB" is
  // shown as two lines and returned as "A\r\nB".
  rtbMainDoc->setPlainText(toQ(plat::replaceAll(text, "\r\n", "\n")));
}

void frmDoc::cmdExit_Click() {
  completed_ = plat::replaceAll(fromQ(rtbMainDoc->toPlainText()), "\n", "\r\n");
  hide();
}

void frmDoc::cmdCancel_Click() { unload(plat::qt::UnloadMode::Code); }

}  // namespace shelver10
