/*
 * Converts one .R08 residue file into an .R10 residue file, with a .txt file of notes beside it.
 * Control runs from the file dialog through the loading of the tables to reading and checking,
 * then the user's confirmation, and last the writing of the .R10 file. The model carries the state
 * between these steps: the chosen name, the two names derived from it and the data read. The notes
 * are written before the confirmation is asked, so a cancelled conversion still leaves them on
 * disk.
 */
#include "recaster10/core/conversion.h"

#include <optional>

#include "common/core/r10.h"
#include "common/core/r10_runs.h"
#include "platform/core/held_messages.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "recaster10/core/r08_reader.h"
#include "recaster10/core/r10_output.h"
#include "recaster10/core/support_tables.h"

namespace recaster10 {

using plat::Buttons;
using plat::Icon;

namespace {

// deriveFileNames cuts four characters for this ending, so a change of its length must be made
// there too.
constexpr const char* kR08Ending = ".R08";
constexpr const char* kCrLf = "\r\n";

std::string notesText(const ConverterModel& m, const std::vector<std::string>& notes) {
  plat::PrintWriter out;
  out.line("Notes on conversion of residue file " + m.R08FileName + " to " + m.R10FileName);
  for (const std::string& n : notes) out.line(n);
  return out.contents();
}

void cannotWrite(plat::Ui& ui, const std::string& what, const std::string& name) {
  const std::string why = plat::lastWriteFailure();
  ui.msg("The " + what + " could not be written to " + name + "." + (why.empty() ? "" : " " + why) +
             " Nothing more was saved; check the folder and the disk, then convert again.",
         "File not saved", Buttons::OK, Icon::Exclamation);
}

// Reads the file and writes the notes.  Nothing when the confirmation and the writing
// follow, else how the conversion ended.
std::optional<ConversionEnd> readAndNote(ConverterModel& m, plat::Ui& ui) {
  const std::string path = plat::resolveExisting(m.R08FileName).value_or(m.R08FileName);
  // No box is shown for a wrong ending; convertR08File's own box tells the user.
  if (!deriveFileNames(m, path)) return ConversionEnd::NotAnR08File;

  const R08Reading reading = readR08File(m, path);
  if (!reading.ok()) {
    ui.msg("This is an invalid R08 file: " + reading.problem + "." +
               (reading.decimalComma.empty() ? "" : " " + reading.decimalComma),
           "Reading R08 file", Buttons::OK, Icon::Exclamation);
    return ConversionEnd::NotAnR08File;
  }
  // The residue file it gives must be one the analysis programs read: its values are held
  // to the runs' rules before anything is written.
  ConverterModel converted = m;
  // The trial runs on a copy, since WriteR10File prepares the model itself once the crop groups
  // are read. The stamp stays empty because this text is only checked, not saved.
  prepareForWriting(converted);
  if (const std::string refusal = r10::FirstRunRefusal(convertedResidueFile(converted, "").contents(), m.R08FileName);
      !refusal.empty()) {
    ui.msg(plat::withReason(
               "This R08 file cannot be converted: the analysis programs would refuse the residue file it gives.",
               refusal),
           "Reading R08 file", Buttons::OK, Icon::Exclamation);
    return ConversionEnd::NotAnR08File;
  }

  // Any answer but Yes ends the whole conversion, so no residue file is written without its notes.
  if (plat::fileExists(m.NotesFileName) &&
      ui.msg("File " + m.NotesFileName + " already exists. Write over?", "Warning!", Buttons::YesNo,
             Icon::Question) != plat::Answer::Yes)
    return ConversionEnd::NotesKept;
  if (!plat::writeFileAtomic(plat::resolveForCreate(m.NotesFileName), notesText(m, reading.notes))) {
    cannotWrite(ui, "conversion notes", m.NotesFileName);
    return ConversionEnd::Stopped;
  }
  return std::nullopt;
}

}  // namespace

// Leaves the model untouched when it returns false. The ending matches in either case: "/d/a.r08"
// gives "/d/a.txt" and "/d/a.R10". A file named just ".R08" has four characters and is refused, as
// nothing would be left for a name.
bool deriveFileNames(ConverterModel& m, const std::string& realPath) {
  if (plat::filePart(realPath).size() <= 4 || !plat::endsWithNoCase(realPath, kR08Ending)) return false;
  const std::string base = realPath.substr(0, realPath.size() - 4);
  m.R08FileName = realPath;
  m.NotesFileName = base + ".txt";
  m.R10FileName = base + ".R10";
  return true;
}

std::string confirmationText(const ConverterModel& m) {
  return "File name: " + m.R08FileName + kCrLf + "Chemical: " + m.ChemicalName + kCrLf + "Date: " + m.SaveStamp +
         kCrLf + "Total number of commodities =" + plat::strForm(m.CommoditiesRead) + kCrLf + kCrLf +
         "Updated file will be saved as " + m.R10FileName;
}

std::string pathErrorText(const std::string& name) {
  return "Can't find file " + name +
         ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that the path name "
         "and file name are correctly matched, or press 'Cancel' to return to main menu.";
}

// Returns 1 only when the file is refused as input; cancelling, keeping old notes and a failed
// write all return 0, and only end tells them apart. end may be null.
int ReadR08File(ConverterModel& m, plat::Ui& ui, ConversionEnd* end) {
  ConversionEnd e = ConversionEnd::Converted;
  if (auto stop = readAndNote(m, ui)) {
    e = *stop;
  } else if (ui.msg(confirmationText(m), "Current Residue file:", Buttons::OKCancel) != plat::Answer::OK) {
    ui.msg("File conversion cancelled");
    e = ConversionEnd::Cancelled;
  } else if (!WriteR10File(m, ui)) {
    e = ConversionEnd::Stopped;
  }
  if (end) *end = e;
  return e == ConversionEnd::NotAnR08File ? 1 : 0;
}

bool WriteR10File(ConverterModel& m, plat::Ui& ui) {
  // The crop groups must be in the model before it is prepared. They were not yet read at
  // readAndNote's check, so the finished text is checked again below.
  if (!ReadCropGroupFile(m, ui)) return false;
  prepareForWriting(m);
  const r10::Writer file = convertedResidueFile(m, r10::stampNow());
  // A file the runs would refuse is not written (a food-form text of the crop-group file
  // that no quoted text can hold, say).
  if (const std::string refusal = r10::FirstRunRefusal(file.contents(), m.R10FileName); !refusal.empty()) {
    ui.msg(plat::withReason("The residue file " + m.R10FileName + " was not written: the analysis programs would refuse it.",
                            refusal),
           "File not saved", Buttons::OK, Icon::Exclamation);
    return false;
  }
  if (!file.saveTo(m.R10FileName)) {
    cannotWrite(ui, "residue file", m.R10FileName);
    return false;
  }
  ui.msg("Residue file saved as " + m.R10FileName + "; Conversion notes saved as " + m.NotesFileName, "File saved",
         Buttons::OK, Icon::Information);
  return true;
}

ConversionEnd convertR08File(ConverterModel& m, plat::Ui& ui, const std::string& r08Name) {
  // readOldFileAndConvert passes the model's own field as r08Name, so the two can be the same
  // string; r08Name must not be relied on once deriveFileNames has changed that field.
  m.R08FileName = r08Name;
  if (!LoadConverterTables(m, ui)) return ConversionEnd::Stopped;
  ConversionEnd end = ConversionEnd::Stopped;
  // The reader's finding goes into the one box that refuses the file.
  plat::HeldMessagesUi held(ui);
  if (ReadR08File(m, held, &end) == 1) {
    // Taken before the release, so that the finding appears inside the box below and not also in
    // one of its own.
    const std::string why = held.takeLast();
    held.release();
    ui.msg(plat::withReason("File " + m.R08FileName + " is not a valid R08 residue file. Try another file name.", why),
           "Warning", Buttons::OK, Icon::Information);
  }
  return end;
}

void readOldFileAndConvert(ConverterModel& m, plat::Ui& ui) {
  const std::string folder = plat::currentFolder();
  for (;;) {
    plat::FileDialogSpec d;
    d.filter = "Residue files (*.R08)|*.R08;*.r08";
    d.filterIndex = 1;
    d.initialFolder = folder;
    // A missing "x.R08" is offered again for correction, while a name with another ending is
    // dropped.
    if (!plat::endsWithNoCase(m.R08FileName, kR08Ending)) m.R08FileName.clear();
    d.fileName = m.R08FileName;
    const auto chosen = ui.openFile(d);
    // Comes before the test for a cancelled dialog, so the process's current folder is put back on
    // that way out too.
    plat::setCurrentFolder(folder);
    if (!chosen) return;
    m.R08FileName = *chosen;
    if (plat::fileExists(m.R08FileName)) break;
    if (ui.msg(pathErrorText(m.R08FileName), "Path Error", Buttons::OKCancel, Icon::Information) != plat::Answer::OK)
      return;
  }
  convertR08File(m, ui, m.R08FileName);
}

}  // namespace recaster10
