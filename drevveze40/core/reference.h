#pragma once
// The support list DrevSupport.txt (read by common/core/dietary) and the shipped
// reference tables: crop-group definitions, display order, commodity master and food forms.
#include <array>
#include <string>

#include "common/core/dietary/support_list.h"
#include "drevveze40/core/model.h"
#include "drevveze40/core/profile.h"

namespace drevveze40 {

// Reading a reference file failed: which file and what went wrong.
struct ReferenceFault {
  std::string file;
  std::string detail;
  bool failed() const { return !file.empty(); }
};

// Reads the support list (path) into list.  False with fault set when the file cannot
// be read or ends early, a value line lies outside the 16-bit range or the table sizes
// do not fit together.
bool readSupportFile(const std::string& path, const Profile& profile, dietary::SupportList& list,
                     ReferenceFault& fault);

// Names of the support files 1..6 that do not exist in folder, in order.
std::vector<std::string> missingSupportFiles(const dietary::SupportList& list, const std::string& folder);

// Loads the crop-group definition file into FFDigitText, CropGroupCount, CropGroupFlag
// and CropGroupName.  The crop-group count must be the scheme's, or with upToScheme
// from 1 to the scheme's.
bool LoadCropGroupDefinitions(const std::string& path, const dietary::CropGroupScheme& scheme, ResidueFileModel& m,
                              ReferenceFault& fault, bool upToScheme = false);

// Loads CodeOrder and AlphaOrder (positions 1..MaxCommodityIndex).
bool loadDisplayOrder(const std::string& path, const Profile& profile, ResidueFileModel& m,
                      ReferenceFault& fault);

// Loads the reference columns of the commodity table from the commodity master: the
// first CommodityCount records with a non-zero index.
bool loadCommodityMaster(const std::string& path, const Profile& profile, ResidueFileModel& m,
                         ReferenceFault& fault);

// Builds ComCropGroups and CropGroupMemberCount from the crop-group codes.
void buildCropGroupMembership(const dietary::CropGroupScheme& scheme, ResidueFileModel& m);

// Groups present among the commodities whose residue is not 0 (flags 0..CropGroupCount).
std::vector<int> presentCropGroups(const dietary::CropGroupScheme& scheme, ResidueFileModel& m);

// Clears the file part of the model and loads the default factors from the commodity
// master (every record) and the food-form file.  A food-form record whose default
// factor is 0, or a table that cannot be read, refuses: fault is set and the model is
// left untouched.
bool InitResidueData(ResidueFileModel& m, const std::string& commodityMasterPath,
                     const std::string& foodFormPath, const Profile& profile, ReferenceFault& fault);

}  // namespace drevveze40
