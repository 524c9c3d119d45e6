#pragma once
// The support list DrevSupport.txt and the shipped reference tables: crop-group
// definitions, display order, commodity master and food forms.
#include <array>
#include <string>

#include "drevveze40/core/model.h"
#include "drevveze40/core/profile.h"

namespace drev {

inline constexpr const char* kSupportListName = "DrevSupport.txt";

struct SupportList {
  int DatabaseType = 0;
  std::string RacFFVersion;
  std::string SurveyName;
  std::array<std::string, 7> SupportFiles;  // names at 1..6
  int MaxCommodityIndex = 0;
  int CommodityCount = 0;
  int FoodFormCount = 0;
};

// Reading a reference file failed: which file and what went wrong.
struct ReferenceFault {
  std::string file;
  std::string detail;
  bool failed() const { return !file.empty(); }
};

// The number on a value line: the number at the start of the text after the first
// "=" (the whole line when it holds none), 0 when none, rounded half to even.
// False when it lies outside the 16-bit range.
bool valueLine(const std::string& line, int& value);

// Reads the support list (path) into list.  False with fault set when the file cannot
// be read or ends early, or a value line lies outside the 16-bit range.
bool readSupportFile(const std::string& path, const Profile& profile, SupportList& list,
                     ReferenceFault& fault);

// Names of the support files 1..6 that do not exist in folder, in order.
std::vector<std::string> missingSupportFiles(const SupportList& list, const std::string& folder);

// Loads the crop-group definition file into FFDigitText, CropGroupCount, CropGroupFlag
// and CropGroupName.  The crop-group count must be the scheme's.
bool LoadCropGroupDefinitions(const std::string& path, const CropGroupScheme& scheme, ResidueFileModel& m,
                              ReferenceFault& fault);

// Loads CodeOrder and AlphaOrder (positions 1..MaxCommodityIndex).
bool loadDisplayOrder(const std::string& path, const Profile& profile, ResidueFileModel& m,
                      ReferenceFault& fault);

// Loads the reference columns of the commodity table from the commodity master: the
// first CommodityCount records with a non-zero index.
bool loadCommodityMaster(const std::string& path, const Profile& profile, ResidueFileModel& m,
                         ReferenceFault& fault);

// Builds ComCropGroups and CropGroupMemberCount from the crop-group codes.
void buildCropGroupMembership(const CropGroupScheme& scheme, ResidueFileModel& m);

// Groups present among the commodities whose residue is not 0 (flags 0..CropGroupCount).
std::vector<int> presentCropGroups(const CropGroupScheme& scheme, ResidueFileModel& m);

// Clears the file part of the model and loads the default factors from the commodity
// master (every record) and the food-form file.  A food-form record whose default
// factor is 0, or a table that cannot be read, refuses: fault is set and the model is
// left untouched.
bool InitResidueData(ResidueFileModel& m, const std::string& commodityMasterPath,
                     const std::string& foodFormPath, const Profile& profile, ReferenceFault& fault);

}  // namespace drev
