#pragma once
// The example residue file of the report tests of both editors (DrevVEZE40's, and the older
// build's in drevveze3/tests): its header values, a commodity and a food form with five
// distribution-list pointers each, and the list rows 1 to 5 (uniform, point value, RDF
// file, legacy row, type 5).
//   drevtest::fillExampleHeader(m);  drevtest::fillExamplePointers(m, commodity, foodForm);
//   drevtest::fillExampleList(m);
#include "drevveze40/core/model.h"

namespace drevtest {

inline void fillExampleHeader(drevveze40::ResidueFileModel& m) {
  m.ChemicalName = "Examplafen";
  m.RfdChronic = 0.005f;
  m.RfdAcute = 0.01f;
  m.NoelChronic = 5;
  m.NoelAcute = 10;
  m.FileComment = "Field trial residues";
}

// Pointers 1..5 of the commodity alternate between rows 1 and 3 (ratio 0.2 each); the food
// form points to row 5 alone.
inline void fillExamplePointers(drevveze40::ResidueFileModel& m, int commodity, int foodForm) {
  for (int k = 1; k <= 5; ++k) {
    m.ComRdlPointer[commodity][k] = k % 2 == 1 ? 1 : 3;
    m.ComRdlRatio[commodity][k] = 0.2f;
    m.FFRdlPointer[foodForm][k] = k == 1 ? 5 : 0;
    m.FFRdlRatio[foodForm][k] = k == 1 ? 1.0f : 0.0f;
  }
}

inline void fillExampleList(drevveze40::ResidueFileModel& m) {
  m.RdlType[1] = 1;
  m.RdlParam[1] = {0, 0, 5, 0};
  m.RdlComment[1] = "uniform";
  m.RdlType[2] = -1;
  m.RdlParam[2] = {0, 0.5f, 0, 0};
  m.RdlType[3] = 6;
  m.RdlRdfFile[3] = "C:\\RDF\\APPLE.RDF";
  m.RdlType[4] = 7;
  m.RdlComment[4] = "legacy";
  m.RdlType[5] = 5;
  m.RdlParam[5] = {0, 1, 2, 3};
  m.RdlCount = 5;
}

}  // namespace drevtest
