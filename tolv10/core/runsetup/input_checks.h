#pragma once
// The checks behind the analysis form's input boxes: the residue file's format code, the
// drinking-water test of the dietary matching file box, the typed matching file name, the
// split of a chosen name into folder and file, and the bounds of the CEC report dialog.
// The form shows the messages and moves the focus; the decisions are made here.
#include <string>

#include "platform/core/ui.h"
#include "tolv10/core/startup/support_file.h"

namespace tolv10 {

// ------------------------------------------------------------------ residue file

// The first three items of a residue file: the chemical name, a number (not used) and the
// format tag.  passed when the tag holds makeCode anywhere (letter case counts); a file
// that cannot be read that far does not pass.
struct ResidueFormatCheck {
  bool passed = false;
  std::string chemicalName;
  std::string tag;
};
ResidueFormatCheck CheckResidueFormatCode(const std::string& path, const std::string& makeCode);
// The message of a residue file that did not pass (title "Reading Residue File").
std::string ResidueFormatMessage(const std::string& tag);

// The drinking-water test of the matching file box: true when the residue file holds a
// commodity 532 or 549 to 552.  The file is read with empty food-form tables of its own
// (commodity records only); an empty name or a missing file gives false without reading,
// a refused file false after the reader's message.
bool ResidueFileHoldsDrinkingWater(const std::string& path, const SupportSettings& support, plat::Ui& ui);

// ------------------------------------------------------------------ names

// A chosen or typed path split at its last separator: the folder with its separator and
// the file name; a name without a folder lies in the working folder.
struct FolderAndName {
  std::string folder;
  std::string name;
  std::string path() const { return folder + name; }
};
FolderAndName SplitChosenFile(const std::string& path, const std::string& workingFolder);

// The typed dietary matching file name (the box's text as it stands).
struct MatchingFileName {
  enum class Action { Uncheck, Accept, Refuse, Rewrite } action = Action::Accept;
  std::string text;     // Rewrite: the box's new text
  std::string message;  // Refuse: the message (title kMatchingFileTitle)
};
inline constexpr const char* kMatchingFileTitle = "Dietary Matching File Specification";
MatchingFileName CheckMatchingFileName(const std::string& boxText);

// ------------------------------------------------------------------ CEC bounds

enum class CecBoundKind { Percentiles, Exposures };
inline constexpr const char* kCecEntryTitle = "Illegal entry";

// A refusal of the bound boxes: the message and the box the focus goes back to.
struct CecBoundRefusal {
  enum class Box { None, Low, High } box = Box::None;
  std::string message;
  explicit operator bool() const { return box != Box::None; }
};
// The check as the low box loses the focus (an empty box passes).
CecBoundRefusal CheckCecLowBound(CecBoundKind kind, const std::string& low);
// The check as the high box loses the focus (an empty high box passes; an empty low box
// counts as 0).
CecBoundRefusal CheckCecHighBound(CecBoundKind kind, const std::string& low, const std::string& high);
// The check of "Ok / Exit": empty boxes count as 0.
CecBoundRefusal CheckCecBoundsOnExit(CecBoundKind kind, const std::string& low, const std::string& high);

}  // namespace tolv10
