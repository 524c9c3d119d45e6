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

// The file contents (CR LF lines, the library format).
std::string contactMasterLibrary();
std::string residueMasterLibrary();
std::string contactSubsetLibrary();
std::string residueSubsetLibrary();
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
