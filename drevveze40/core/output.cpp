/*
 * Asks for a save name in a loop: for an existing file, No returns to the dialog, Yes accepts the
 * name and any other answer gives up.
 */
#include "drevveze40/core/output.h"

#include "platform/core/text.h"
#include "platform/core/paths.h"

namespace drevveze40 {

bool drevDiskFileStep(common::OutputChoice& out, const std::string& residueFolder, const std::string& programFolder,
                      plat::Ui& ui) {
  plat::FileDialogSpec d;
  d.title = out.ReportKind == 1 ? "Save Crop Group List as:" : "";
  d.initialFolder = residueFolder;
  for (;;) {
    if (out.ReportKind == 1) {
      d.filter = "Crop Group List (*.CGL)|*.CGL";
      if (!plat::endsWithNoCase(out.DiskFileName, "CGL")) out.DiskFileName.clear();
    }
    d.fileName = out.DiskFileName;
    d.filterIndex = 1;
    const auto chosen = ui.saveFile(d);
    // The folder is set back before the result is examined, so a cancelled dialog also leaves the
    // program in its own folder.
    plat::setCurrentFolder(programFolder);
    if (!chosen || chosen->empty()) return false;
    const std::string& name = *chosen;
    if (plat::fileExists(name)) {
      const auto a = ui.msg("File " + name + " already exists. Write over?", "Warning!", plat::Buttons::YesNoCancel,
                            plat::Icon::Question, 2);
      if (a == plat::Answer::No) continue;
      if (a != plat::Answer::Yes) return false;
    }
    out.DiskFileName = name;
    return true;
  }
}

}  // namespace drevveze40
