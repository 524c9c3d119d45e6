#pragma once
// The working context of one run check, shared by its step files (the run settings and
// population choice, the run set-up): what the check was called with, and the refusal
// helpers every step uses.  Not for use outside the run check.
#include <string>

#include "platform/core/ui.h"
#include "tolv10/core/runsetup/run_check.h"

namespace tolv10::runcheck {

struct Check {
  TolvState& s;
  RunSettings& run;
  RunCheckWindow& w;
  RunCheckServices& svc;
  plat::Ui& ui;
  long participantId;
  CheckMode mode;
  int populationSizeOnly;
  int& first;
  int& last;
  int& combined;
  int& ErrorOut;
  // The ages of the Other group as the population check read them.
  int otherLow = 0, otherHigh = 0;
  // The AGM list's folder (with its separator) during the set-up.
  std::string agmFolder;

  // One message (default title when title is empty), the focus moved (none for ""),
  // ErrorOut 1; returns false so that a step can `return c.refuse(...)`.
  bool refuse(const std::string& text, plat::Icon icon, const std::string& focusOn, const std::string& title = "");
  // A refusal after a question answered No: no further message.
  bool refuseQuietly(const std::string& focusOn = "");
  // The failure tail of the set-up: the progress form unloaded, the analysis form enabled
  // and shown, ErrorOut 1.
  bool failureTail();
  // A box rewritten by the check, in the snapshot and on the form.
  void setText(std::string& box, const std::string& control, const std::string& text);
  // A name without a folder taken in the working folder.
  std::string inWorkFolder(const std::string& name) const;
  // A path that goes into the pass file must travel as one quoted item; otherwise a
  // refusal naming it.
  bool travels(const std::string& path, const std::string& focusOn);
};

// The run set-up after the population choice: the short pass file in population-size
// mode, else the critical-exposure set-up, the loading of the inputs and the full pass
// file.  False when it refused (ErrorOut set).
bool RunSetUp(Check& c);
// The pass file path in the program folder.
std::string PassFilePath(const TolvState& s);

// A box's value as a whole number, halves to the even neighbour (bounded far beyond any
// range the steps test).
long long whole(const std::string& text);
// A check box counts as checked at value 1.
bool checked(int box);

}  // namespace tolv10::runcheck
