#pragma once
// The four Help buttons of the route screen: each shows its help in one message box, or in
// two when the first offers more and the user answers Yes.
#include <string>

#include "platform/core/ui.h"

namespace skedit10 {

void ContactIndexHelp(plat::Ui& ui);
// caption: the screen's caption, which names the route (the second box's text follows it).
void ContactLibraryHelp(plat::Ui& ui, const std::string& caption);
void ResidueIndexHelp(plat::Ui& ui);
void ResidueLibraryHelp(plat::Ui& ui);

}  // namespace skedit10
