#pragma once
// What differs between the two builds of the library manager, as data: the program
// Shelver10 ("stand-alone") and the build the scenario editor links and shows inside its
// own window ("hosted", with a LibraryHost).  Windows and modules test these fields,
// never the build.
#include <string>

namespace shelver10 {

struct ManagerProfile {
  bool hosted = false;
  // Distribution types 0..highestType exist: the type lists, the reader and the checks.
  int highestType = 16;
  // Types offered for a residue library (contact: 0..highestType).
  int highestResidueType = 14;
  // Name of type 6 while the kind is residue (contact: "6 - CDF File").
  std::string residueFileTypeName = "6 - RDF/EDF File";

  // The window caption up to the version: caption + VersionText + ") - Contact Functions".
  std::string captionStart = "Tolvane Library Manager (ver. ";
  // The answer to Yes at the unsaved-record warning.
  std::string enterRecordText = "You must click on 'Enter' key to save record.";
  // A click on the library grid while a record is changed asks the warning and is then
  // dropped whatever the answer (the hosted build).
  bool dropClickAfterWarning = false;
  // A record-number cell that is not numeric stands for record 1 (else for 0).
  bool nonNumericRecordIsOne = false;
  // The note on referenced files at the end of the subset folder advice of Save As.
  bool folderAdviceNote = true;
  // The title of Exit's save question.
  std::string exitQuestionTitle = "Exit Library Manager";
  // The library report: the file's date on its first line ("  Last saved " and the date)
  // and "File reported as of " with the time before the date, instead of a line "File
  // last saved " and "Library status as of " with the date first; the picture of type
  // 14 probabilities.
  bool reportDateOnFirstLine = false;
  std::string reportProbabilityPicture = "#.####";

  // " must be between 0 and 16." (the end of the reader's type message).
  std::string typeRangeText() const;
};

ManagerProfile standAloneProfile();
ManagerProfile hostedProfile();

}  // namespace shelver10
