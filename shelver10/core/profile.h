#pragma once
// What differs between the two builds of the library manager, as data: the program
// Shelver10 ("stand-alone") and the build the scenario editor links and shows inside its
// own window ("hosted").  Windows and modules test these fields, never the build.
#include <string>

namespace shelver10 {

struct ManagerProfile {
  bool hosted = false;
  // Distribution types 0..highestType exist: the type lists, the reader and the checks.
  int highestType = 16;
  // Name of type 6 while the kind is residue (contact: "6 - CDF File").
  std::string residueFileTypeName = "6 - RDF/EDF File";

  // " must be between 0 and 16." (the end of the reader's type message).
  std::string typeRangeText() const;
};

ManagerProfile standAloneProfile();
ManagerProfile hostedProfile();

}  // namespace shelver10
