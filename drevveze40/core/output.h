#pragma once
// DrevVEZE40's own disk-file step of the output chooser.
#include <string>

#include "common/core/output_choice.h"
#include "platform/core/ui.h"

namespace drevveze40 {

// The save dialog of the chooser's Disk File button (report kind 1: the crop-group
// list, *.CGL), with the overwrite question.  True when a name was accepted: it is
// then in out.DiskFileName.  Cancel, an empty name or Cancel in the question change
// nothing and give false.
bool drevDiskFileStep(common::OutputChoice& out, const std::string& residueFolder, const std::string& programFolder,
                      plat::Ui& ui);

}  // namespace drevveze40
