#pragma once
// The support list and the reference tables as the converter reads them.
//
//  - The support list DREVSupport.txt (found as DrevSupport.txt too): its version line,
//    the names of the crop-group definition file, the commodity master and the food-form
//    file, and two counts taken from the ends of the lines after them (the line that
//    begins "Highest": the highest commodity index in its last three characters; the line
//    two further on, which holds "RAC/FF": the food-form count in its last four).
//  - The commodity master, read in file order up to the record of the highest index
//    (records of index 0 passed over), and the food-form file: before every conversion.
//  - The digit texts of the crop-group definition file: before every write.
//
// Each procedure shows its own message naming the file and the line or record at fault
// and returns false; at start-up the program then ends, later the conversion stops.
#include <string>

#include "common/core/suite_files.h"
#include "platform/core/ui.h"
#include "recaster10/core/converter_model.h"

namespace recaster10 {

inline constexpr const char* kSupportListName = suite::kDietarySupportList;
// The support list as this program's start-up message names it.
inline constexpr const char* kSupportListShownName = "DREVSupport.txt";

// What the converter takes from the support list.
struct ConverterSupport {
  std::string RacFFVersion;
  std::string CropGroupFileName, CommodityMasterName, FoodFormFileName;
  int MaxCommodityIndex = 0;
  int FoodFormCount = 0;
};

// A reference file that cannot be used: which file and what is wrong with it.
struct TableFault {
  std::string file;
  std::string detail;
  bool failed() const { return !file.empty(); }
};

// The readers, without messages.  False with the fault set.
bool readConverterSupport(const std::string& path, ConverterSupport& out, TableFault& fault);
bool loadCommodityTable(ConverterModel& m, const std::string& path, TableFault& fault);
bool loadFoodFormTable(ConverterModel& m, const std::string& path, TableFault& fault);
bool readDigitTexts(const std::string& path, DigitTexts& out, TableFault& fault);

// Start-up: the support list in folder (the program ends when false).  Also refuses
// empty names of the three reference files.
bool ReadConverterSupportFile(ConverterModel& m, plat::Ui& ui, const std::string& folder);
// Before every conversion: clears the model and loads the commodity and food-form tables.
bool LoadConverterTables(ConverterModel& m, plat::Ui& ui);
// Before every write: the digit texts of the food-form codes.
bool ReadCropGroupFile(ConverterModel& m, plat::Ui& ui);

// Path of a reference file named in the support list.
std::string referencePath(const ConverterModel& m, const std::string& name);

}  // namespace recaster10
