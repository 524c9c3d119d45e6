#pragma once
// The run check of the main window and the rules of its value boxes, free of any
// widget: the window hands over what its controls hold and applies the focus target.
#include <string>
#include <vector>

#include "longrun40/core/chronic_state.h"
#include "platform/core/ui.h"

namespace longrun40 {

// What the run check reads from the window.
struct RunForm {
  bool chkSaveRpt = false;
  std::string txtRptFile;
  bool chkMOE1 = false, chkMOE2 = false, chkMOE3 = false, chkMOE4 = false;
  std::string txtMOE1, txtMOE2, txtMOE3;
  bool chkSecondAdj = false;
  bool chkComplete = false, chkCritical = false;
  std::string txtCrit1, txtCrit2;
  std::string txtComment;
  std::vector<bool> chkStandard;  // box i stands for subpopulation i + 1
};

// The control that takes the focus after a refusal.
enum class Focus { Unchanged, txtRptFile, chkMOE1, txtMOE1, txtMOE2, txtMOE3, cmdPAD, txtCrit1, txtCrit2, chkStandard1 };

struct RunCheckResult {
  bool passed = false;
  Focus focus = Focus::Unchanged;
  std::string ReportPath;
};

// report 1 = chronic analysis, 2 = commodity analysis.  On success the run settings are
// written and the caller dispatches to the analysis with ReportPath.
RunCheckResult checkstart(ChronicState& s, plat::Ui& ui, const RunForm& form, int report);

// The report path of a typed name: a name without a folder goes into residueFolder; the
// extension of the kind (".CH10" / ".CC10") is appended unless present, the other
// kind's extension is replaced.
std::string BuildReportPath(const std::string& typedName, const std::string& residueFolder, int report);

// Endpoint code of the checked use boxes: "N", "R", "P", "NR", "NP", "Q" or "".
std::string DeriveEndpointCode(bool noel, bool rfd, bool pad, bool qStar);

// Text checks on leaving a box; false when a warning was shown (focus back to the box).
// which: 1 NOEL, 2 RfD, 3 Q*.
bool CheckEndpointBox(plat::Ui& ui, int which, const std::string& text);
bool CheckReportNameBox(plat::Ui& ui, const std::string& text);

// The number a box reads as (its leading number, 0 when none) and the strict test.
float BoxNumber(const std::string& text);
bool BoxIsNumber(const std::string& text);

}  // namespace longrun40
