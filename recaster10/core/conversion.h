#pragma once
// One conversion, from the chosen R08 file to the notes and the R10 file, with the
// questions and messages through plat::Ui.  The window's button runs
// readOldFileAndConvert; tests run convertR08File with a scripted Ui.
#include <string>

#include "platform/core/ui.h"
#include "recaster10/core/converter_model.h"

namespace recaster10 {

// How a conversion ended.
enum class ConversionEnd {
  Converted,      // notes and R10 file written
  Cancelled,      // the confirmation was cancelled: the notes only
  NotesKept,      // the user kept an existing notes file: nothing written
  NotAnR08File,   // status 1: a name without ".R08", another tag or a malformed file
  Stopped,        // stopped after its own message (tables, crop-group file, a failed write)
};

// The names of a conversion, derived from the R08 file's real path as the disk spells it:
// its ending ".R08" (any case) replaced by ".txt" (notes) and ".R10".  False for a name
// that does not end in ".R08".
bool deriveFileNames(ConverterModel& m, const std::string& realPath);

// ReadR08File: reads R08FileName (an existing file) into the model that
// LoadConverterTables has just loaded, writes the notes, asks for confirmation and
// writes the R10 file.  Returns the status: 1 when the file is not an R08 file (the
// caller says so), else 0.
int ReadR08File(ConverterModel& m, plat::Ui& ui, ConversionEnd* end = nullptr);

// WriteR10File: the crop-group file, the recomputations and the R10 file, then the
// message naming both files.  False after its message when nothing was written.
bool WriteR10File(ConverterModel& m, plat::Ui& ui);

// The conversion of an existing file: LoadConverterTables, ReadR08File, and the
// "not a valid R08 residue file" message on status 1.
ConversionEnd convertR08File(ConverterModel& m, plat::Ui& ui, const std::string& r08Name);

// The Read Old Res File and Convert button: the open dialog (offering the last R08
// name), the Path Error question for a missing file, then convertR08File.
void readOldFileAndConvert(ConverterModel& m, plat::Ui& ui);

// Message texts.
std::string confirmationText(const ConverterModel& m);
std::string pathErrorText(const std::string& name);

}  // namespace recaster10
