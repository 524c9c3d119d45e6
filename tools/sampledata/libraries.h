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
};

// The file contents (CR LF lines, the library format).
std::string contactMasterLibrary();
std::string residueMasterLibrary();
std::string contactSubsetLibrary();
std::string residueSubsetLibrary();

}  // namespace sampledata
