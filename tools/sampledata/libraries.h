#pragma once
// The sample distribution libraries: a contact and a residue master in the suite folder,
// and small subsets of them in the scenario working folder.
#include <string>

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
};

// The file contents (CR LF lines, the library format).
std::string contactMasterLibrary();
std::string residueMasterLibrary();
std::string contactSubsetLibrary();
std::string residueSubsetLibrary();
// Contact and residue distribution files (the keyword form: comment lines, TOTALZ, one
// value a line).
std::string contactDistributionFile();
std::string residueDistributionFile();

}  // namespace sampledata
