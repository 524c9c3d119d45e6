#pragma once
// The run parameters of an analysis outside the run itself: the check list TolvRunP.fil
// that the check-list button shows or prints, and the run-parameter files (*.RP) that
// save the form's settings and recall them into the form.
//
// Both are written from the run settings the run check has just filled (in Check or Save
// mode) and from a few boxes of the analysis form as they stand.  The recall reads a file
// back into the run settings and hands them to the form (RecallServices), which sets its
// controls with RecallInProgress set, its handlers doing the rest; the next check reads
// everything again.
//
// A run-parameter file is plain text, one item or a few items a line, in print form.
// Text items are written quoted (a double quote inside becomes an apostrophe), so a name
// holding a comma reads back whole; files written with bare texts still read.  The header
// line is bare.  The item reader is the outside-input entry point (fuzzed).
#include <string>

#include "platform/core/ui.h"
#include "tolv10/core/program_state.h"
#include "tolv10/core/runsetup/run_check.h"

namespace plat {
class ItemReader;
}

namespace tolv10 {

inline constexpr const char* kRunParameterReportName = "TolvRunP.fil";
inline constexpr const char* kRunParameterHeader = "TOLVANE RUN PARAMETERS";

// ------------------------------------------------------------------ the check list

// The four boxes of the analysis form the check list reads (values 0/1).
struct RunReportBoxes {
  int chkIncludeOral = 0, chkIncludeInhal = 0, chkIncludeDermal = 0, chkCEC = 0;
};
RunReportBoxes ReportBoxesOf(const RunCheckWindow& w);

// The check list's text from the run settings, the route rows of the last set-up, the
// survey name and the period values as passed.  A file whose date is printed and that has
// vanished since the check shows "date not available".
std::string RunParameterReportText(const RunSettings& run, const RunInputs& inputs, const std::string& surveyName,
                                   const RunReportBoxes& boxes, int firstPeriod, int lastPeriod, int combinedWeeks);

// The type line of analysis types 1 to 9 ("" for any other type).
std::string RunTypeLine(int analysisType, int firstPeriod, int lastPeriod, int combinedWeeks);

// Writes TolvRunP.fil in the program folder, replacing the previous one; status is left
// as it is when it is written, and set to 1 when it cannot be (lastWriteFailure says why).
// A list that cannot be written leaves no file of an earlier check behind where it can be
// removed; the button says there is none to show, with the reason, and never shows an
// old one.
void WriteRunParameterReport(const TolvState& s, const RunCheckWindow& w, int& firstPeriod, int& lastPeriod,
                             int& combinedWeeks, int& status);

// ------------------------------------------------------------------ run-parameter files

// The four boxes of the analysis form a run-parameter file stores (values 0/1).
struct RunParameterBoxes {
  int chkCEC = 0, chkDMF = 0, chkDrinkingWaterShared = 0, chkSelfCal = 0;
};
RunParameterBoxes ParameterBoxesOf(const RunCheckWindow& w, int chkDrinkingWaterShared);

// The file's text from the run settings filled by the check in Save mode.
std::string RunParameterFileText(const RunSettings& run, const RunParameterBoxes& boxes);

// What a recalled file holds beyond the run settings it fills.
struct RecalledItems {
  std::string reportFile;       // line 7: the report path of a disk destination
  int cecFlag = 0;              // line 34
  int dmfFlag = 0;              // line 38: a dietary matching file is used ...
  int drinkingWaterShared = 0;  // ... with drinking water from it
  int selfCalibrate = 0;        // line 40
};

enum class RunParameterRead { Read, WrongHeader, Failed };

// Reads a run-parameter file item by item into run (line 8 into g_PlotFile, line 42 into
// g_DataDumpFile), line 11 into workFolder (given its separator) and the rest into items.
// WrongHeader: line 1 is not a run-parameter header (nothing else read).  Failed: an item
// is missing or of the wrong kind, a number is out of its range, or there are more than
// ten comment lines; what was read before stays.  Lines 38 to 42 are read only while the
// file has not ended.
RunParameterRead ReadRunParameterFile(plat::ItemReader& in, RunSettings& run, std::string& workFolder,
                                      RecalledItems& items);

// The text a maximum-exposure list takes for a stored value; previous is the text chosen
// for the list before it (dermal, oral, inhalation), taken for 11000 and more.
std::string MaxExposureScaleText(float value, const std::string& previous);

// The dialog of both procedures (title as given) with the proposed name: the last name
// chosen when it ends in ".RP" in any case, otherwise that name is forgotten.
plat::FileDialogSpec RunParameterDialog(TolvState& s, const std::string& title);

// Asks for a name, asks before overwriting, writes the file and confirms.  status 1 when
// nothing was saved (cancelled, empty name, write error).  Expects the run settings filled
// by the check in Save mode immediately before.
void SaveRunParameterFile(TolvState& s, const RunParameterBoxes& boxes, plat::Ui& ui, int& status);

// What the recall asks of the analysis form.
class RecallServices {
 public:
  virtual ~RecallServices() = default;
  // The form's Clear Form.
  virtual void clearForm() = 0;
  // Sets the controls of the form and its dialogs from the recalled settings (called with
  // RecallInProgress 1).
  virtual void setControls(const RunSettings& run, const RecalledItems& items) = 0;
};

// Asks for a file, clears the form, reads the file and sets the form's controls.  status
// 1 when the dialog was cancelled, the name is empty, the file cannot be opened or reading
// failed; a file with the wrong header leaves the form cleared and status 0.  Line 11
// replaces the working folder until the program ends (the set-up file is not rewritten).
void RecallRunParameterFile(TolvState& s, RecallServices& form, plat::Ui& ui, int& status);

}  // namespace tolv10
