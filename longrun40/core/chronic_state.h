#pragma once
// Program-wide state of Longrun40.  One instance lives as long as the program; the
// window, the readers, the computation and the report writers take it by reference.
// Arrays keep the program's 1-based numbering: element 0 is present and unused unless
// a meaning is given for it.
#include <array>
#include <string>
#include <vector>

#include "platform/core/folder_lock.h"

namespace longrun40 {

// The tables of the open residue file, by record position i (1..ResidueCommodityCount)
// and by food-form line f (1..). A file is read into a fresh instance and committed
// only when the whole file was accepted.
struct ResidueTables {
  int ResidueCommodityCount = 0;
  int ResidueRecordCount = 0;
  std::vector<int> ResidueCommodityIndex;
  std::vector<std::string> ResidueCommodityCode;
  std::vector<std::string> ResidueCommodityName;
  std::vector<float> ResidueCommodityPpm;
  std::vector<float> ResidueCommodityFactor1;
  std::vector<float> ResidueCommodityFactor2;
  std::vector<int> ResidueCommodityFFCount;
  std::vector<int> ResidueCommodityFFFirst;
  std::vector<std::string> ResidueCommodityComment;

  int ResidueFoodFormLineCount = 0;  // food-form lines read (f runs 1..this)
  std::vector<int> ResidueFoodFormCode;
  std::vector<int> ResidueFoodFormRecord;
  std::vector<float> ResidueFoodFormPpm;
  std::vector<float> ResidueFoodFormFactor1;
  std::vector<float> ResidueFoodFormFactor2;
  std::vector<std::string> ResidueFoodFormComment;
  // The line of the file each record and food-form line stands on (the run check's messages).
  std::vector<int> ResidueCommodityLine, ResidueFoodFormLine;

  // Sizes every table for commodityCount records and foodFormCount lines, all empty.
  void dimension(int commodityCount, int foodFormCount);
};

// How ComputeChronicExposure used the mean consumption of one residue record or
// food-form line (kept for the commodity contribution reports, which must take the
// consumption of a row by the same rules as the totals).
enum class MeanUse : unsigned char {
  NotReached,       // not visited (index 0, or the computation stopped before it)
  Used,             // the record's values entered the totals
  Unreadable,       // the mean record is past the end of the file or not numeric
  DroppedAfter,     // a food form after an unreadable food-form record of its commodity
  NoFoodFormRecord  // the food-form code is not among the commodity's food forms
};

// One residue row that added nothing because it had no usable mean record.
struct MeanSkip {
  int position = 0;       // residue record position i
  int foodFormLine = 0;   // food-form line f, 0 for a commodity-level row
  MeanUse use = MeanUse::Unreadable;
  long meanRecord = 0;    // record number asked for in the mean file (0 when none)
};

// The header values of a residue file: chemical, save stamp, comment and the chronic
// endpoints (the run check replaces the endpoints and the comment with the window's).
struct ResidueHeader {
  std::string ChemicalName;
  std::string SaveStamp;
  std::string RunComment;
  float EndpointRfd = 0;
  float EndpointNoel = 0;
  float EndpointQStar = 0;
};

struct ChronicState : ResidueHeader {
  // Program and folders.
  std::string ProgramVersion;  // "4.01"
  std::string ProgramFolder;   // folder of DrevSupport.txt; the temporary reports live here
  std::string ResidueFolder;   // working folder for residue files (ends with a separator)

  // Support values (DrevSupport.txt).
  int ConsumptionDatabase = 0;
  std::string RacFFVersion;
  std::string SurveyName;
  std::string CropGroupFileName;
  std::string CommodityMasterFileName;
  std::string FoodFormFileName;
  std::string CommodityOrderFileName;
  std::string CommodityMeanFileName;
  std::string FoodFormMeanFileName;
  std::string ExtraSupportFileName;
  int SurveyDataFirst = 0;
  int SurveyDataLast = 0;
  std::vector<std::string> SurveyDataFilesA;
  std::vector<std::string> SurveyDataFilesB;
  int CommodityCount = 0;
  int CommodityOrderCount = 0;
  int FoodFormCount = 0;
  int SubpopulationCount = 0;
  std::vector<std::string> SubpopulationNames;
  std::vector<std::string> SubpopulationLabels;

  // Set-up values (SetupDREVNH.txt).
  int SetupLinesPerPage = 0;
  std::string SetupPercentileOrder;
  std::string SetupCompanyName;
  std::string SetupConsumptionFolder;
  std::string SetupLine6;
  std::string SetupPageBreaks;
  std::string SetupLine8;
  std::string SetupLine9;

  // Window caption chosen by the survey type.
  std::string Caption = "Drev-VEZE Chronic Analysis for CSFII 1994-96, 1998";

  // Subpopulation layout.
  std::vector<int> DisplayOrder;
  int PadFirstPopulation = 6;
  int PadPopulationCount = 19;
  std::vector<float> PadValues;

  // Reference tables.
  int CropGroupCount = 0;
  std::vector<std::string> CropGroupName;
  std::vector<int> CropGroupFlag;
  std::vector<std::string> FFDigit1Text;
  std::vector<std::string> FFDigit2Text;
  std::vector<std::string> FFDigit3Text;
  std::vector<int> FFCode;
  std::vector<int> ComFFCount;
  std::vector<int> ComFFFirst;
  std::vector<std::string> ComCropGroupCode;

  // The open residue file.
  std::string ResidueFileName;
  int ResidueFileOpen = 0;
  ResidueTables Residue;

  // Run settings (written by the run check).
  std::string EndpointCode;
  int UseSecondAdjustment = 0;
  float CriticalFoodPercent = 0;
  float CriticalCropGroupPercent = 0;
  std::vector<std::string> CommodityTaskCodes;

  // Exposure (ComputeChronicExposure): entry k is mean-file column k.
  std::vector<float> SubpopulationExposure;
  // Per residue record i / food-form line f: how its mean record was used, and the
  // mean consumption values (columns 1..) of a used row.
  std::vector<MeanUse> CommodityMeanUse;
  std::vector<MeanUse> FoodFormMeanUse;
  std::vector<std::vector<float>> CommodityMeans;
  std::vector<std::vector<float>> FoodFormMeans;
  std::vector<MeanSkip> MeanSkips;

  // Commodity analysis: the crop groups of the open residue file's commodities, built
  // afresh at every run (AssignCropGroups).  CropGroupMembers[g] = {unused, number of
  // commodities in crop group g, position of the first}; CommodityCropGroups[i] = {number
  // of crop groups of the commodity at position i, their numbers}.
  std::vector<std::array<int, 3>> CropGroupMembers;
  std::vector<std::array<int, 4>> CommodityCropGroups;
  // The rule lines of the commodity reports' table heads printed last.
  std::string ColumnHeaderRule;
  std::string FoodHeaderRule;

  // Reports.
  int ReportLineCount = 0;
  int ReportKind = 0;         // 1 listing, 2 commodity report, 4 chronic report
  int ReportDestination = 0;  // 0 none, 1 screen, 2 printer, 3 disk file
  std::string DiskFileName;
  int PageNumber = 0;

  // The program folder's run lock while a run goes (from the check to the report shown).
  plat::StateRunLock runLock;

  // Consumption values per mean record: 33 for survey type 0, else 24.
  int MeanColumnCount() const { return ConsumptionDatabase == 0 ? 33 : 24; }
  // Mean record length: 144 for survey type 0, else 110.
  int MeanRecordLength() const { return ConsumptionDatabase == 0 ? 144 : 110; }
  // Commodity master record length: 60 for survey type 0, else 62.
  int CommodityRecordLength() const { return ConsumptionDatabase == 0 ? 60 : 62; }
};

}  // namespace longrun40
