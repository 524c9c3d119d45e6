/*
 * Builds the two profiles from the defaults in ManagerProfile: the stand-alone one leaves them
 * untouched, the hosted one overrides some, so a field added to the struct keeps its default in
 * both until it is set here.
 */
#include "shelver10/core/profile.h"

namespace shelver10 {

std::string ManagerProfile::typeRangeText() const {
  return " must be between 0 and " + std::to_string(highestType) + ".";
}

ManagerProfile standAloneProfile() { return ManagerProfile{}; }

ManagerProfile hostedProfile() {
  ManagerProfile p;
  p.hosted = true;
  // typeRangeText then ends in "0 and 14.".
  p.highestType = 14;
  p.highestResidueType = 14;
  p.residueFileTypeName = "6 - RDF File";
  p.captionStart = "Tolvane(TM) Library Manager (ver. ";
  p.enterRecordText = "You must click on the 'Enter' button on this screen to save record.";
  p.dropClickAfterWarning = true;
  p.nonNumericRecordIsOne = true;
  p.folderAdviceNote = false;
  p.exitQuestionTitle = "Save Current Library File";
  p.reportDateOnFirstLine = true;
  p.reportProbabilityPicture = ".####";
  return p;
}

}  // namespace shelver10
