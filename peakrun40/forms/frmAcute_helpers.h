#pragma once
// Helpers shared by the source files of the acute main window (frmAcute*.cpp); each
// of them works in peakrun40 with `using namespace acute_window`.
#include <string>

#include "platform/core/text.h"
#include "platform/core/ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace peakrun40::acute_window {

using plat::qt::CheckBox;
using plat::qt::DropDown;
using plat::qt::OptionButton;
using plat::qt::TextBox;
using plat::qt::toQ;
using namespace plat::qt::builders;

// A box's text, as its path mark says (the output file name boxes hold paths).
inline std::string text(const TextBox* t) { return plat::qt::controlText(t); }
inline void setText(TextBox* t, const std::string& s) { plat::qt::setControlText(t, s); }

// A name with the extension of its kind: one of the two exchanged, any other ending
// appended to.
inline std::string withExtension(const std::string& name, const std::string& wanted, const std::string& other) {
  if (plat::endsWithNoCase(name, other)) return name.substr(0, name.size() - other.size()) + wanted;
  if (plat::endsWithNoCase(name, wanted)) return name;
  return name + wanted;
}

// A chosen file that does not exist: OK shows the dialog again (true), Cancel ends.
inline bool retryPath(plat::Ui& ui, const std::string& name) {
  return ui.msg("Can't find file " + name +
                    ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that the "
                    "path name and file name are correctly matched, or press 'Cancel' to return to main menu.",
                "Path Error", plat::Buttons::OKCancel, plat::Icon::Information) == plat::Answer::OK;
}

}  // namespace peakrun40::acute_window
