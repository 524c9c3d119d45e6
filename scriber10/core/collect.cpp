/*
 * Prepares an empty list of files to document and passes the R10, RS7 and R98 sources to the
 * residue-file reader, whose status it returns. When a list comes out empty, a second function
 * words the message by source type.
 */
#include "scriber10/core/collect.h"

#include "scriber10/core/residue_list.h"

namespace scriber10 {

using plat::Buttons;
using plat::Icon;

int collectDocFiles(ScriberState& s, plat::Ui& ui) {
  // Two empty elements, so subscript 1 exists while the count is 0.
  s.DocFileList = {"", ""};
  s.DocFileCount = 0;
  switch (s.FileTypeCode) {
    case kRdfInR10:
    case kRdfInRs7:
    case kRdfInR98: return ReadResidueFileRDFList(s, ui);
    default: return 0;
  }
}

void showNoFilesMessage(const ScriberState& s, plat::Ui& ui) {
  switch (s.FileTypeCode) {
    case kRdfInAgx:
      ui.msg("There are no RDF files in AGX file " + s.SourceFileName, "Sorry!", Buttons::OK, Icon::Exclamation);
      return;
    case kCdfInAgx:
      ui.msg("There are no CDF files in AGX file " + s.SourceFileName, "Sorry!", Buttons::OK, Icon::Exclamation);
      return;
    default: {
      const char* kind = s.FileTypeCode == kRdfInRs7 ? "RS7" : s.FileTypeCode == kRdfInR98 ? "R98" : "R10";
      ui.msg(std::string("There are no RDF files in this ") + kind + " file " + s.SourceFileName, "Scriber",
             Buttons::OK, Icon::Exclamation);
    }
  }
}

}  // namespace scriber10
