/*
 * Computes the exposure of one survey participant and delivers the report.
 * GetIndividualCalculations settles the target file, the participant and the iteration first, so
 * that a refused entry costs no computation. It then takes the run folder lock and has the
 * services check the parameters, run the analysis and write the report, in that order; a status
 * other than 0 after any of them ends the procedure. The helpers share the window record w, in
 * which they also correct what was typed.
 */
#include "tolv10/core/runsetup/individual_run.h"

#include "common/core/dietary/intake_records.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/runsetup/output_names.h"
#include "tolv10/core/runsetup/show_last.h"
#include "tolv10/core/startup/lookup_files.h"

namespace tolv10 {

using plat::Answer;
using plat::Buttons;
using plat::Icon;

namespace {

void tell(plat::Ui& ui, const std::string& text, Icon icon = Icon::Information) {
  ui.msg(text, kIndividualComputationTitle, Buttons::OK, icon);
}

// The whole number at the start of a box (0 when none).
long long wholeNumber(const std::string& text) { return plat::roundHalfEven(plat::val(text)); }

void setBox(std::string& box, const std::string& control, const std::string& text, IndividualRunServices& svc) {
  box = text;
  svc.setText(control, text);
}

// The target file of a saved report; false when the calculation stops.
bool reportTarget(TolvState& s, IndividualRecsWindow& w, IndividualRunServices& svc, plat::Ui& ui,
                  std::string& target) {
  target.clear();
  // True with an empty target means that no copy is wanted; the saving step tests the target for
  // this.
  if (w.chkSaveFile != 1) return true;
  if (w.txtFileName.empty()) {
    tell(ui, "You must provide a valid file name for the report file if you wish to save it.", Icon::Exclamation);
    return false;
  }
  // The extension is settled before the file is looked for: a typed "report" is tested, and later
  // written, as "report.CLC".
  setBox(w.txtFileName, "txtFileName", IndividualReportName(w.txtFileName), svc);
  std::string name = w.txtFileName;
  // A bare name goes to the working folder, not to the program folder where the report itself is
  // made.
  if (!plat::hasFolder(name)) name = plat::withSeparator(s.setup.g_WorkingFolder) + name;
  if (plat::fileExists(plat::trim(name))) {
    const Answer a = ui.msg("Individual exposure file already exists under the file name " + name +
                                ".  Do you want to write over this file?",
                            kIndividualComputationTitle, Buttons::YesNoCancel, Icon::Question);
    // No and Cancel both end the whole calculation, not just the saving.
    if (a != Answer::Yes) {
      svc.focus("txtFileName");
      return false;
    }
  }
  target = plat::trim(name);
  return true;
}

std::string boundsText(long long first, long long last) {
  return "(must be between " + plat::bareForm(first) + " and " + plat::bareForm(last) + ").";
}

// The participant to compute for (from the participant or the household number, checked
// against the survey's range and look-up file); false when the calculation stops.
bool participantOf(TolvState& s, IndividualRecsWindow& w, IndividualRunServices& svc, plat::Ui& ui,
                   long long& participantId) {
  const SupportSettings& sup = s.support;
  participantId = wholeNumber(w.txtPID);
  const long long householdId = wholeNumber(w.txtHHID);
  // A participant number takes precedence; the household number leads the search only when the
  // participant box reads as 0, as a blank one does.
  if (participantId == 0) {
    // With neither number given the calculation stops without a message.
    if (householdId == 0) return false;
    if (householdId < sup.g_FirstHHIDNHANES || householdId > sup.g_LastHHIDNHANES) {
      tell(ui, "HHID is not valid " + boundsText(sup.g_FirstHHIDNHANES, sup.g_LastHHIDNHANES));
      svc.focus("txtHHID");
      return false;
    }
    const std::string path = plat::withSeparator(s.g_ProgramFolder) + sup.g_Flx[4];
    int32_t found = 0;
    const LookupResult read = ReadHouseholdLookup(path, householdId, found);
    if (read == LookupResult::CannotOpen) {
      tell(ui, "Can't read the household look-up file " + path + ".", Icon::Exclamation);
      return false;
    }
    if (read == LookupResult::NotWholeRecords) {
      tell(ui, LookupFileFault(LookupFile::Household, path), Icon::Exclamation);
      return false;
    }
    // The file was read, but no participant was found for a household number that lies within the
    // survey's range.
    if (found == 0) {
      tell(ui, "This is not a valid HHID for the NHANES survey. ");
      return false;
    }
    // A second household giving the participant: one of the two leads to another
    // household's participant, and nothing tells which.
    HouseholdsOfParticipant households;
    FindHouseholdsOfParticipant(path, found, households);
    if (households.second != 0) {
      tell(ui,
           dietary::LookupRepeatText(plat::resolveExisting(path).value_or(path),
                                     "participant" + plat::strForm(static_cast<long long>(found)), households.first,
                                     households.second, "household look-up file",
                                     "one of the two household numbers would compute another household's participant"),
           Icon::Exclamation);
      return false;
    }
    participantId = found;
    // Filling the box means that a repeated calculation finds a participant number and takes the
    // direct path below.
    setBox(w.txtPID, "txtPID", plat::bareForm(participantId), svc);
    return true;
  }
  if (participantId < sup.g_FirstPIDNHANES || participantId > sup.g_LastPIDNHANES) {
    tell(ui, "PID is not valid " + boundsText(sup.g_FirstPIDNHANES, sup.g_LastPIDNHANES));
    svc.focus("txtPID");
    return false;
  }
  const std::string path = plat::withSeparator(s.g_ProgramFolder) + sup.g_Flx[3];
  ParticipantLookupRecord record;
  // A record past the end of the file reads as an empty one.
  const LookupResult read = ReadParticipantLookup(path, participantId, record);
  if (read == LookupResult::CannotOpen) {
    tell(ui, "Can't read the participant look-up file " + path + ".", Icon::Exclamation);
    return false;
  }
  if (read == LookupResult::NotWholeRecords) {
    tell(ui, LookupFileFault(LookupFile::Participant, path), Icon::Exclamation);
    return false;
  }
  const std::string foundText = plat::bareForm(static_cast<long long>(record.householdId));
  // Three cases follow from the participant's recorded household: the same number passes silently,
  // a blank or 0 box is filled in, and a different number is put to the user.
  if (record.householdId == householdId) return true;
  if (householdId == 0) {
    setBox(w.txtHHID, "txtHHID", foundText, svc);
    return true;
  }
  // The answer decides only what the household box shows. Cancel keeps the typed number and the
  // calculation still goes on, because the run is identified by the participant number alone.
  if (ui.msg("The HHID associated with this PID is not consistent with the value that you entered for HHID. This "
             "entry will be changed to its actual value on the screen unless you cancel.",
             "Inconsistent PID identification", Buttons::OKCancel, Icon::Information) == Answer::OK)
    setBox(w.txtHHID, "txtHHID", foundText, svc);
  return true;
}

}  // namespace

bool IndividualRunAllowed(const std::string& txtResFile, const std::string& txtAGM, plat::Ui& ui) {
  // One of the two names is enough, and a box holding only blanks counts as empty.
  if (!plat::trim(txtResFile).empty() || !plat::trim(txtAGM).empty()) return true;
  ui.msg("You must specify a dietary residue file and/or an AGM file (list of AGX files to be evaluated) before you "
         "can examine individual exposure calculations.",
         "Tolvane Individual Exposure Calculations", Buttons::OK, Icon::Information);
  return false;
}

std::string IndividualReportName(const std::string& typed) { return NormaliseFileExtension(typed, "CLC"); }

std::string IdRangeLabel(long long first, long long last) {
  return plat::strForm(first) + " to " + plat::strForm(last);
}

void GetIndividualCalculations(TolvState& s, IndividualRecsWindow& w, IndividualRunServices& svc, plat::Ui& ui) {
  // The check boxes decide whether the calculation may start, while the outputs at the end follow
  // the flags ShowOnScreen, SendToPrinter and SaveToDisk. The form must keep both sets in step.
  if (w.chkScreen != 1 && w.chkPrinter != 1 && w.chkSaveFile != 1) {
    tell(ui, "You must check at least one output device (screen, printer, file)");
    return;
  }
  std::string target;
  if (!reportTarget(s, w, svc, ui, target)) return;
  long long participantId = 0;
  if (!participantOf(s, w, svc, ui, participantId)) return;
  const long long iteration = wholeNumber(w.txtIteration);
  // Tested as a long long, before the narrowing to int below, so that a huge entry is refused
  // rather than cut to some other number.
  if (iteration < 1 || iteration > kMaxIndividualIteration) {
    // The text spells out 5000 and must change together with kMaxIndividualIteration.
    tell(ui, "Iteration number is not valid (must be between 1 and 5000).");
    svc.focus("txtIteration");
    return;
  }
  int targetIteration = static_cast<int>(iteration);
  // Before the check writes the value files and the pass file, to the report's end.
  const RunFolderLock lock(s, ui);
  if (!lock.held()) return;
  int status = 0;
  // A step that fails reports it through status; this procedure then ends without a message of its
  // own.
  svc.CheckRunParameters(static_cast<long>(participantId), targetIteration, status);
  if (status != 0) return;
  int populationSizeOnly = 0;
  svc.RunAggregateAnalysis(participantId, targetIteration, populationSizeOnly, status);
  // Comes before the status test so that the files are closed after a failed run too.
  svc.closeAllFiles();
  if (status != 0) return;
  svc.WriteIndividualExposureReport(status);
  if (status != 0) return;
  const std::string report = plat::withSeparator(s.g_ProgramFolder) + kIndividualReportFile;
  // A status of 0 is not taken as proof that the report exists; the outputs below all read this
  // file.
  if (!plat::fileExists(report)) {
    tell(ui, "No individual exposure file available to show.");
    return;
  }
  // Both are needed: the target comes from the check box and the file name, SaveToDisk from the
  // form's click.
  if (!target.empty() && w.SaveToDisk == 1) {
    // The report is copied, not moved, so it can still be shown and printed whether or not the
    // copy succeeds.
    if (plat::copyFile(report, target))
      tell(ui, "Individual Exposure File saved as " + target);
    else
      tell(ui,
           plat::withWriteFailure("The Individual Exposure File could not be saved as " + target + ". It is kept in " +
                                  report + "."),
           Icon::Exclamation);
  }
  // The outputs do not depend on each other: a failed save stops neither the screen nor the
  // printer.
  if (w.ShowOnScreen != 0) ui.showTextFile(report, kIndividualViewerCaption, false);
  if (w.SendToPrinter != 0)
    PrintReportAndConfirm(report, "Individual Exposure File", "Individual Exposure File sent to Printer",
                          kIndividualComputationTitle, s.g_ReportFont, nullptr, ui);
}

}  // namespace tolv10
