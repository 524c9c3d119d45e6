/*
 * Checks what was typed in the setup boxes and turns it into setup values. The boxes are tested in
 * a fixed order and the first failure is returned with the box it belongs to, so one problem is
 * shown at a time. The result is filled in only after the last test has passed. Whether the Pelmar
 * box has a value decides between the older and the newer rules throughout.
 */
#include "drevveze40/core/setup.h"

#include "platform/core/text.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace drevveze40 {

namespace {

// A folder text that names no folder: empty, blanks only, or a bare drive ("d:", the
// current folder of that drive, here the base folder).
bool namesNoFolder(const std::string& text) { return plat::trim(plat::normalizePath(text)).empty(); }

// A folder text as a folder test takes it.
bool folderThere(const std::string& text, const std::string& baseFolder) {
  // Blank text passes as long as the base folder itself exists.
  return namesNoFolder(text) ? plat::folderExists(baseFolder) : plat::folderExists(text, baseFolder);
}

}  // namespace

// Gives the full path of the program, or nothing if the folder or the program is missing. A blank
// folder means the program folder, and a relative one is resolved against it. The last test also
// turns away a folder that bears the program's name.
std::optional<std::string> pelmarProgram(const std::string& pelmarFolder, const std::string& programFolder) {
  const auto folder = namesNoFolder(pelmarFolder) ? std::optional<std::string>(programFolder)
                                                 : plat::resolveExisting(pelmarFolder, programFolder);
  if (!folder || !plat::folderExists(*folder)) return std::nullopt;
  const auto program = plat::resolveExisting(kPelmarProgram, *folder);
  if (!program || !plat::fileExists(*program)) return std::nullopt;
  return program;
}

// Returns nothing on success. After a refusal, out is exactly as the caller passed it.
std::optional<SetupRefusal> checkSetupBoxes(const SetupBoxes& b, const dietary::OlderSetupValues& current,
                                            const std::string& baseFolder, dietary::OlderSetupValues& out) {
  const bool older = b.txtPelmarPath.has_value();
  const std::string res = plat::trim(b.txtresfiles);
  const std::string cons = plat::trim(b.txtConsumptionFiles);
  const std::string pelmar = older ? plat::trim(*b.txtPelmarPath) : std::string();
  const double typedLines = plat::val(b.txtNLines);
  // The bounds are tested before rounding so that huge numbers never reach the conversion; they
  // become 0 and fail the 50 to 70 test below. Because rounding comes first, 49.6 counts as 50 and
  // is accepted, while 70.6 counts as 71 and is refused.
  const long long lines = (typedLines > -1e6 && typedLines < 1e6) ? plat::roundHalfEven(typedLines) : 0;
  // Commas and double quotes would shift the items of readers that read the file item by
  // item; the older file quotes its folders, where only a double quote would.
  const std::string forbidden = older ? " must not hold a double quote." : " must not hold a comma or a double quote.";
  auto hasForbidden = [older](const std::string& s) {
    return s.find_first_of(older ? "\"" : ",\"") != std::string::npos;
  };
  if (hasForbidden(res)) return SetupRefusal{"Warning", "The residue file path" + forbidden, SetupBox::ResidueFolder};
  // An empty folder box is allowed and skips the folder test.
  if (!res.empty() && !folderThere(res, baseFolder))
    return SetupRefusal{"Warning", res + " is not a valid path for residue files. ", SetupBox::ResidueFolder};
  if (hasForbidden(cons))
    return SetupRefusal{"Warning", "The food consumption file path" + forbidden, SetupBox::ConsumptionFolder};
  if (!cons.empty() && !folderThere(cons, baseFolder))
    return SetupRefusal{"Warning", cons + " is not a valid path for food consumption files. ",
                        SetupBox::ConsumptionFolder};
  if (hasForbidden(pelmar)) return SetupRefusal{"Warning", "The Pelmar path" + forbidden, SetupBox::PelmarFolder};
  if (!pelmar.empty() && !folderThere(pelmar, baseFolder))
    return SetupRefusal{"Warning", pelmar + " is not a valid path for Pelmar location.", SetupBox::PelmarFolder};
  if (lines < 50 || lines > 70)
    return SetupRefusal{"Warning", "Lines per page for reports must be between 50 and 70.", SetupBox::NLines};
  const std::string printComments = plat::upper(plat::trim(b.txtSourceYN));
  if (printComments != "N" && printComments != "Y")
    return SetupRefusal{"Setup Warning", "Print Comments...  must be either Y(es) or N(o).", SetupBox::SourceYN};
  const std::string order = plat::upper(plat::trim(b.txtPercOrder));
  if (order != "D" && order != "A")
    return SetupRefusal{"Setup Warning", "Percentile order must be either D(escending) or A(scending).",
                        SetupBox::PercOrder};
  // The older setup does not take the company name from the box, so the current one is carried
  // over and is not tested for forbidden characters.
  const std::string company = older ? current.SetupCompanyName : plat::trim(b.txtCompanyName);
  if (!older && hasForbidden(company))
    return SetupRefusal{"Setup Warning", "The company name" + forbidden, SetupBox::CompanyName};
  std::string pelmarFolder = pelmar;
  if (older) {
    // "c:/tools" becomes "c:/tools/", but "d:" stays as it is: adding a slash would turn the
    // drive's current folder into its root.
    if (!pelmarFolder.empty() && pelmarFolder.back() != '\\' && pelmarFolder.back() != '/' &&
        pelmarFolder.back() != ':')
      pelmarFolder += "/";
    if (!pelmarFolder.empty() && !pelmarProgram(pelmarFolder, baseFolder)) {
      SetupRefusal r{"Directory Specification Error",
                     std::string("Can't locate file ") + kPelmarProgram + " in directory " + pelmarFolder +
                         ". Leave the data field blank if you do not have this program on your computer.",
                     SetupBox::None};
      // No box is named in this refusal, so the flag is what lets the caller tell it from the
      // others.
      r.pelmarMissing = true;
      return r;
    }
  }
  const std::string breaks = plat::upper(plat::trim(b.txtPgBrk));
  if (breaks != "N" && breaks != "Y")
    return SetupRefusal{"Setup Warning", "Include page numbers and page breaks... must be either Y(es) or N(o).",
                        SetupBox::PgBrk};

  // Starting from the current values keeps each setting that is not assigned below, among them the
  // Pelmar folder under the newer rules.
  out = current;
  out.SetupLinesPerPage = static_cast<int>(lines);
  out.SetupPrintComments = printComments;
  out.SetupPercentileOrder = order;
  out.SetupCompanyName = company;
  out.SetupResidueFolder = plat::withSeparator(res);
  out.SetupConsumptionFolder = plat::withSeparator(cons);
  out.SetupPageBreaks = breaks;
  if (older) out.SetupPelmarFolder = pelmarFolder;
  return std::nullopt;
}

}  // namespace drevveze40
