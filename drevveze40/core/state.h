#pragma once
// The program-wide state of DrevVEZE40: one instance for the run, passed by reference
// to every window and module.
#include <string>

#include "common/core/dietary/older_setup_file.h"
#include "common/core/output_choice.h"
#include "drevveze40/core/model.h"
#include "drevveze40/core/profile.h"
#include "drevveze40/core/reference.h"
#include "drevveze40/core/setup.h"

namespace drevveze40 {

struct DrevState {
  Profile profile = drev40Profile();
  // A build that serves several databases (DrevVEZE3) chooses its profile from the
  // database the support list names; the start-up calls this once the list is read.
  Profile (*profileForDatabase)(int consumptionDatabase) = nullptr;
  ResidueFileModel model;
  dietary::SupportList support;      // RacFFVersion, SurveyName, SupportFiles, sizes
  // SetupDREVNH.txt; the older build's setup98.fil has two items more (tabs in saved
  // reports, the generator folder), which DrevVEZE40 leaves empty.
  dietary::OlderSetupValues setup;

  std::string ProgramFolder;        // folder of the support list; the current folder
  std::string ProgramVersionText;   // "4.02"
  // Upper bound of the commodity loops of the crop-group actions and the residue file
  // report: MaxCommodityIndex, or CommodityCount where the profile says so.
  int CommodityScanCount = 0;
  int ChronicProgramPresent = 0;
  int AcuteProgramPresent = 0;
  int ScriberPresent = 0;

  // Editor flags.
  int FileOpen = 0;
  int FileIsNew = 0;
  int FileSaved = 1;
  int CropGroupAction = 0;
  // Grid view flags.
  int ViewIncludedOnly = 0, ViewAlphabetic = 0, ViewByCropGroup = 0;
  int RdlFormOpen = 0;
  // Residue assignment grid flags and counts; the editor's Display button reads the first
  // two too (it unloads an empty grid quietly).
  int GridEmpty = 0;          // the grid's last fill had nothing to show
  int ClosingByButton = 0;    // the next grid unload comes from the program: no question
  int CountWithFoodforms = 0;
  int CountWithoutFoodforms = 0;
  // Output chooser values and the cancel flag of long work.
  common::OutputChoice output;
  int CancelRequested = 0;

  // A support or temporary file name in the program folder.
  std::string programFile(const std::string& name) const;
  // Path of support file i (1..6), resolved in the program folder.
  std::string supportFilePath(int i) const;
};

}  // namespace drevveze40
