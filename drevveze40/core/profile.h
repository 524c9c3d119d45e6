#pragma once
// What differs between the residue file editors of the suite, as data.  The current
// editor (DrevVEZE40) uses drev40Profile(); the older build supplies its own values
// (record length 60, 8-character codes, fixed tags, its crop-group schemes ...).
#include <string>
#include <vector>

#include "common/core/dietary/crop_groups.h"
#include "drevveze40/core/dist_options.h"
#include "drevveze40/core/editor_profile.h"
#include "common/core/dietary/database_kind.h"
#include "common/core/suite_files.h"

namespace drevveze40 {

// How the format tag of a residue file is made and checked.
enum class TagStyle {
  Versioned,  // reference-table version + "NH2" / "MCNH2"; another version gives a notice
  Fixed,      // fixed tags of the older build
};

// Which editor window and crop-group dialog serve the database.
enum class EditorKind { NH, RGA };

// Upper bound of the commodity loops of crop-group actions and reports (the start-up
// turns it into DrevState::CommodityScanCount).
enum class CommodityLoopBound { MaxCommodityIndex, CommodityCount };

// A program the main menu starts: its file in the program folder, and the message and
// title when it is missing.
struct StartedProgram {
  std::string file;
  std::string missing;
  std::string title;
};

// Which set-up file the launcher reads and writes.
enum class SetupFileKind {
  Dietary,  // SetupDREVNH.txt, ten lines; a notice at start-up when it is missing
  Older,    // setup98.fil, eleven items with the generator folder; no notice
};

struct Profile {
  int ConsumptionDatabase = dietary::kNhanesTwoDay;
  std::string programTitle = "DREV-VEZE";   // appears in messages

  // The launcher: the folder named in the start-up's folder question, and the chronic,
  // acute and documenter programs (SuiteProgram order).
  std::string folderQuestionName = "DREV-VEZE";
  StartedProgram startedPrograms[3] = {
      {"Longrun40", "Longrun40.exe is not available in the DREV-VEZE folder.", "Chronic Launch Command"},
      {"Peakrun40", "Peakrun40.exe is not available in the DREV-VEZE folder.", "Acute Launch Command"},
      {"scriber4.exe", "Scriber4.exe is not available in the DREV-VEZE folder.", "Scriber Launch Command"},
  };

  // Shipped reference tables.
  int commodityRecordLength = 62;
  int commodityCodeWidth = 10;
  int displayOrderRecordLength = 4;
  bool supportListHasVersionLine = true;    // line 3 of DrevSupport.txt
  bool supportListSeventhFileForCsfii = false;  // a seventh support file name for database 0

  // Residue files.
  std::string residueExtension = ".R10";
  std::string openFilter = "Residue files (*.R10)|*.R10;*.r10";
  std::string saveFilter = "Residue files (*.R10)|*.R10;r10";
  std::string newFileFilter = "Residue files (*.R10)|*.R10;*.r10";
  // The set-up frame's residue-folder picker shows these files beside the folders.
  std::string residueFolderFilter = "Residue file path (*.R10)|*.R10;*.r10";
  TagStyle tagStyle = TagStyle::Versioned;
  std::string plainTag = "NH2";     // Versioned: suffix after the version; Fixed: the whole tag
  std::string listTag = "MCNH2";
  // Commodities the editor's reader drops (read, then cleared and not counted).
  std::vector<int> droppedCommodities{531, 534, 535};

  // Set-up file.
  std::string setupFileName = suite::kDietarySetupFile;
  SetupFileKind setupFileKind = SetupFileKind::Dietary;

  // Crop groups, windows.
  const dietary::CropGroupScheme* cropGroups = &dietary::EditorCropGroupScheme();
  // The crop-group definition file may define fewer groups than the scheme (at least one;
  // the windows have a box for each of the scheme's); else exactly the scheme's count.
  bool cropGroupsUpToScheme = false;
  EditorKind editorKind = EditorKind::NH;
  CommodityLoopBound commodityLoopBound = CommodityLoopBound::MaxCommodityIndex;

  // Direct water: the all-sources commodity and its source components.
  int waterAllSourcesIndex = 532;
  std::vector<int> waterComponentIndices{549, 550, 551, 552};
  std::string waterMessage =
      "Do not include 'WATER, DIRECT, ALL SOURCES' (86010000) with 'WATER, DIRECT, TAP' (86011000), "
      "'...BOTTLED' (86012000), '...OTHER' (86013000), ...SOURCE-NS' (86014000) in a single residue "
      "analysis file. File cannot be saved until this is corrected.";

  // Indirect water (the agency window of the older build): the all-sources commodity and
  // the codes of its source components, found in ComCode; index 0: no such check.
  int indirectWaterAllSourcesIndex = 0;
  std::vector<std::string> indirectWaterComponentCodes;
  std::string indirectWaterMessage;

  // The save dialog writes an accepted extension in capitals (the older build) or as typed.
  bool saveUpperCasesExtension = false;

  // Exit to Main Menu unloads the editor window (the older build) or only hides it.
  bool editorExitUnloads = false;

  // The editor windows, the grid and the residue file report.
  const EditorProfile* editor = &drev40EditorProfile();

  // Compute Dist of the distribution list editor: its report's numbers, the RDF reader's
  // messages and its own texts.
  DistOptions dist;

  // The format tag a file is written with.
  std::string tagFor(const std::string& racFFVersion, bool withList) const;
};

// The profile of DrevVEZE40 (NHANES 2005-2010 two-day database, R10 files).
Profile drev40Profile();

// The loop bound of a profile for the table sizes of a support list.
int commodityScanCount(const Profile& p, int maxCommodityIndex, int commodityCount);

}  // namespace drevveze40
