/*
 * Asks for file names through the Ui dialogs, settles overwriting with the user, and offers a
 * water check and a chemical-name check. SaveAs and GetNewFileName loop until a name is accepted
 * or the user gives up, changing the caller's string as they go, so that string counts only when
 * they return 0. SaveAs alone goes on to write a file, and only in residue mode; otherwise the
 * caller just gets a name. Neither dialog runs the two checks itself.
 */
#include "drevveze40/core/editor_files.h"

#include "drevveze40/core/residuefile.h"
#include "platform/core/text.h"
#include "platform/core/paths.h"

namespace drevveze40 {

namespace {

using plat::Answer;
using plat::Buttons;
using plat::Icon;

const char* const kReportFilter = "Report files (*.TXT)|*.TXT;*.txt";

// The extension a mode requires, without its point ("" for none).
std::string requiredExtension(const DrevState& s, int saveMode) {
  // An empty profile extension is caught first because substr(1) on an empty string throws. The
  // result is upper case to compare directly with saveNameExtension.
  if (saveMode == kSaveResidueFile)
    return s.profile.residueExtension.empty() ? std::string() : plat::upper(s.profile.residueExtension.substr(1));
  if (saveMode == kSaveReportListing || saveMode == kSaveDistributionListing) return "TXT";
  return "";
}

// The extension added to a name typed without one.
std::string defaultExtension(const DrevState& s, int saveMode) {
  // A distribution listing gets no default, so a name typed without an extension is accepted as it
  // is, although a typed extension must still be TXT.
  if (saveMode == kSaveResidueFile) return s.profile.residueExtension;
  if (saveMode == kSaveReportListing) return ".TXT";
  return "";
}

std::string existsQuestion(int saveMode, const std::string& name) {
  const char* lead = saveMode == kSaveResidueFile     ? "Residue file already exists with the file name "
                     : saveMode == kSaveReportListing ? "Report file listing already exists with the file name "
                                                      : "Distribution file listing already exists with the file name ";
  return lead + name + ". Do you want to write over this file?";
}

void backToProgramFolder(const DrevState& s) {
  if (!s.ProgramFolder.empty()) plat::setCurrentFolder(s.ProgramFolder);
}

}  // namespace

// Everything after the first point counts, so in SaveAs "a.b.r10" yields "B.R10" and is refused
// where "R10" is required.
std::string saveNameExtension(const std::string& name) {
  const std::string ext = plat::extensionOf(name, plat::ExtensionPoint::First);
  return ext.empty() ? ext : plat::upper(ext.substr(1));
}

int SaveAs(DrevState& s, plat::Ui& ui, std::string& FileName, int saveMode) {
  const std::string required = requiredExtension(s, saveMode);
  for (;;) {
    plat::FileDialogSpec d;
    d.initialFolder = s.setup.SetupResidueFolder;
    if (saveMode == kSaveResidueFile) {
      d.filter = s.profile.saveFilter;
      // This runs on each pass, so after a No to the overwrite question the name is offered again
      // only if it still ends in the mode's extension.
      if (!plat::endsWithNoCase(FileName, s.profile.residueExtension)) FileName.clear();
    } else if (saveMode == kSaveReportListing || saveMode == kSaveDistributionListing) {
      d.filter = kReportFilter;
      if (!plat::endsWithNoCase(FileName, ".TXT")) FileName.clear();
    }
    d.fileName = FileName;
    const auto chosen = ui.saveFile(d);
    // Done before the cancel test so that the current folder is restored on that way out too.
    backToProgramFolder(s);
    if (!chosen) return 1;
    FileName = *chosen;

    const std::string part = plat::filePart(FileName);
    const std::string ext = saveNameExtension(FileName);
    // The extension is settled before the existence test, so that the test, the question and the
    // write all use the final name.
    if (plat::hasExtension(FileName)) {
      if (!required.empty() && ext != required) {
        ui.msg("File name extension must be ." + required, "Warning", Buttons::OK, Icon::None);
        FileName.clear();  // a refused name is not offered again
        continue;
      }
      if (s.profile.saveUpperCasesExtension)
        FileName = plat::withExtension(FileName, "." + ext, plat::ExtensionPoint::First);
    } else if (!part.empty()) {
      FileName += defaultExtension(s, saveMode);
    }
    if (part.empty()) {
      ui.msg("No valid file name has been entered for the residue file name.", "Warning", Buttons::OK,
             Icon::Information);
      continue;
    }
    if (plat::fileExists(FileName, s.ProgramFolder)) {
      const Answer a = ui.msg(existsQuestion(saveMode, FileName), "Warning", Buttons::YesNoCancel, Icon::Question);
      if (a == Answer::No) continue;
      // Cancel, or any answer other than Yes and No, ends the whole save.
      if (a != Answer::Yes) return 1;
    }
    if (saveMode == kSaveResidueFile) {
      // WriteResidueFile takes no name, so the new one must be in the model before the call. The
      // old one is kept to put back if the write fails.
      const std::string previous = s.model.ResidueFileName;
      s.model.ResidueFileName = FileName;
      // A file that could not be written is not reported as saved: the caller keeps the
      // file open as after a cancel.
      if (!WriteResidueFile(s, ui)) {
        s.model.ResidueFileName = previous;
        return 1;
      }
    }
    return 0;
  }
}

std::string collapseFirstDoubleDot(const std::string& name) {
  // Only the file part: ".." in a folder part names the parent folder.
  const auto at = name.find("..", plat::lastSeparator(name));
  if (at == std::string::npos) return name;
  // Keeps the first point and skips the second: "a..b" becomes "a.b", while "a...b" still holds
  // "a..b" because only one pair is collapsed.
  return name.substr(0, at + 1) + name.substr(at + 2);
}

int GetNewFileName(DrevState& s, plat::Ui& ui, std::string& name, int mode) {
  plat::FileDialogSpec d;
  d.initialFolder = s.setup.SetupResidueFolder;
  if (mode == 1) {
    d.title = "New residue file name";
    d.filter = s.profile.newFileFilter;
    // Unlike in SaveAs, the extension is tested only once, before the loop. A name the user has
    // chosen is offered again as it stands after a No.
    if (!plat::endsWithNoCase(name, s.profile.residueExtension)) name.clear();
  } else if (mode == 2) {
    d.title = "Residue distribution list (RDL) file name";
    d.filter = "RDL files (*.RDL)|*.RDL";
    if (!plat::endsWithNoCase(name, ".RDL")) name.clear();
  }
  for (;;) {
    d.fileName = name;
    const auto chosen = ui.saveFile(d);
    backToProgramFolder(s);
    if (!chosen) return 1;
    name = *chosen;
    // An accepted dialog without a name returns 0, so callers must test for an empty name as well
    // as for the result.
    if (name.empty()) return 0;
    // Collapsed before the existence test, so the question is about the name that is handed back.
    name = collapseFirstDoubleDot(name);
    if (!plat::fileExists(name, s.ProgramFolder)) return 0;
    const Answer a =
        ui.msg("File " + name + " already exists. Write over?", "Warning!", Buttons::YesNoCancel, Icon::Question);
    if (a == Answer::Yes) return 0;
    if (a != Answer::No) return 1;
  }
}

// The direct and the indirect check both run, so one call can show two messages; either makes the
// result 1.
int CheckWater(DrevState& s, plat::Ui& ui) {
  const ResidueFileModel& m = s.model;
  const Profile& p = s.profile;
  // A commodity counts as held when it has a residue or food forms in use. isCommodity comes first
  // so that a profile index that is no commodity is not used to index the arrays.
  auto present = [&m](int n) { return m.isCommodity(n) && (m.ComResidue[n] > 0 || m.ComNFF[n] > 0); };
  int refused = 0;
  bool components = false;
  for (int n : p.waterComponentIndices) components = components || present(n);
  if (present(p.waterAllSourcesIndex) && components) {
    ui.msg(p.waterMessage, "Warning!", Buttons::OK, Icon::Information);
    refused = 1;
  }
  // Indirect water, whatever the direct check found: its sources by their codes.
  if (p.indirectWaterAllSourcesIndex > 0 && present(p.indirectWaterAllSourcesIndex)) {
    bool sources = false;
    for (int n = 1; n <= m.MaxCommodityIndex && !sources; ++n) {
      if (!present(n)) continue;
      // Model codes are trimmed before comparing; the profile's codes are compared as given, so
      // they must carry no padding.
      const std::string code = plat::trim(m.ComCode[n]);
      for (const std::string& c : p.indirectWaterComponentCodes) sources = sources || code == c;
    }
    if (sources) {
      ui.msg(p.indirectWaterMessage, "Warning!", Buttons::OK, Icon::Information);
      refused = 1;
    }
  }
  return refused;
}

bool chemicalNamePresent(DrevState& s, plat::Ui& ui) {
  if (!plat::trim(s.model.ChemicalName).empty()) return true;
  ui.msg("You can't save this file until you have entered at least the chemical name in the 'header' form.",
         "Warning", Buttons::OK, Icon::Information);
  return false;
}

std::string residueFolderOf(const DrevState& s, const std::string& fileName) {
  // lastSeparator gives 0 when the name has no folder part.
  if (plat::lastSeparator(fileName) == 0) return s.setup.SetupResidueFolder;
  return plat::folderPart(fileName);
}

}  // namespace drevveze40
