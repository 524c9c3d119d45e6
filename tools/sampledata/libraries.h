#pragma once
// The sample distribution libraries: a contact and a residue master in the suite folder,
// and small subsets of them in the scenario working folder.
#include <string>
#include <vector>

namespace sampledata {

struct LibraryNames {
  std::string contactMaster = "contact.mcn";
  std::string residueMaster = "residue.mrs";
  std::string contactSubset = "contact.scn";
  std::string residueSubset = "residue.srs";
  // The distribution files that type 6 records of the masters name (in the suite folder,
  // beside the masters).
  std::string contactFile = "contact.cdf";
  std::string residueFile = "residue.rdf";
  // Old files for the library manager's Append menu (in the suite folder): an obsolete
  // contact library of the first form and an old cumulative distribution library.
  std::string oldContact = "oldcont.con";
  std::string oldCumulative = "oldcum.cdl";
};

// Records that give nothing, a fixed 0 without a draw, for a scenario that must name a
// record where it means none (the scenario editor refuses a contact index of 0 for an
// included population and for the applicator, and an applicator residue index of 0).
inline constexpr int kNoContactRecord = 19;
inline constexpr int kNoResidueRecord = 17;

// The file contents (CR LF lines, the library format).
std::string contactMasterLibrary();
std::string residueMasterLibrary();
std::string contactSubsetLibrary();
std::string residueSubsetLibrary();
// What earlier generators wrote for these files (before the records that give nothing):
// a suite folder that holds one of them unchanged gets the current file.
std::vector<std::string> earlierContactMasterLibraries();
std::vector<std::string> earlierResidueMasterLibraries();
std::vector<std::string> earlierResidueSubsetLibraries();
// Other subsets of the two masters: the given records, numbers kept (the caller keeps
// the references of combining records inside the subset).
std::string contactMasterSubset(const std::vector<int>& records, const char* documentation);
std::string residueMasterSubset(const std::vector<int>& records, const char* documentation);
// Contact and residue distribution files (the keyword form: comment lines, TOTALZ, one
// value a line).
std::string contactDistributionFile();
std::string residueDistributionFile();
// The obsolete contact library ("START": record number, type, parameters, description)
// and the old cumulative distribution library (header, "START-CDL", tables of index,
// name, pair count and percentile/amount pairs).
std::string oldContactLibrary();
std::string oldCumulativeLibrary();

}  // namespace sampledata
