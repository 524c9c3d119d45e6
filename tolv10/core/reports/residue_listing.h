#pragma once
// The listing of a dietary residue file (R10) that the analysis form's button shows: the
// file's header, its residue distribution list, and every commodity record with its
// food-form records (residue, adjustment factors, distribution index and ratio pairs and,
// when the set-up asks for them, the source comments), in one of six column layouts.
//
// The listing reads the file through the residue-file summary reader of the input readers
// (ReadResidueFileSummary), which fills a ResidueFileSummary; the caller passes it in.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ui.h"

namespace tolv10 {

inline constexpr const char* kResidueListingFileName = "dietres.tmp";
inline constexpr const char* kResidueListingCaption = "Dietary Residue File Summary";

// One commodity record of a residue file.  Pairs are indexed 1 to PointerColumns.
struct ResidueSummaryCommodity {
  std::string ComCode;
  std::string ComCropGroupCode;
  std::string ComName;
  float ComResidue = 0;                 // ppm
  float ComAdjFactor1 = 0, ComAdjFactor2 = 0;
  std::vector<int> ComRdlPointer;       // 0: no pointer
  std::vector<float> ComRdlRatio;
  int ComNFF = 0;                       // food-form records that follow this one
  std::string ComComment;
};

// One food-form record.
struct ResidueSummaryFoodForm {
  int FFCode = 0;
  std::string FFText;
  float FFResidue = 0;
  float FFAdjFactor1 = 0, FFAdjFactor2 = 0;
  std::vector<int> FFRdlPointer;
  std::vector<float> FFRdlRatio;
  std::string FFComment;
};

// What the summary reader hands back of one residue file.
struct ResidueFileSummary {
  std::string ChemicalName;
  int RdlCount = 0;                              // 0: the file has no distribution list
  int RdlHighestIndex = 0;                       // the list runs from index 1 to this one
  std::vector<int> RdlType;                      // by index: 0 none, -1 constant, 1 to 7
  std::vector<std::array<float, 4>> RdlParam;    // by index, parameters 1 to 3
  std::vector<std::string> RdlRdfFile;
  std::vector<std::string> RdlComment;
  int PointerColumns = 0;                        // n: index / ratio pairs per record
  std::vector<ResidueSummaryCommodity> commodities;  // in file order
  std::vector<ResidueSummaryFoodForm> foodForms;     // positions 1 onwards ([0] not used)
};

// Reads the named residue file into summary: 0, or 1 after its own message (the file is
// refused).
using ResidueSummaryReader = std::function<int(std::string& name, ResidueFileSummary& summary)>;

// The listing of the named file: read, written to dietres.tmp of folder and shown in the
// report viewer (not modal).  A refused file writes and shows nothing, and so does a listing
// that cannot be written (after a message naming the file): the earlier dietres.tmp stays.
// PrintSources: comments are listed only for exactly "Y".
void WriteResidueFileListing(std::string& name, const std::string& PrintSources, const ResidueSummaryReader& read,
                             const std::string& folder, plat::Ui& ui);

// The listing's text for a summary already read.
std::string ResidueFileListingText(const std::string& name, const ResidueFileSummary& summary,
                                   const std::string& PrintSources);

}  // namespace tolv10
