/*
 * Turns the text of an output name box into a usable file name, or into a refusal with its message
 * and title. CheckOutputFileName trims the text, tests for a path, then for other forbidden
 * characters, and last settles the extension; the first failed test returns at once. The helpers
 * above it choose wording and extension by box. NormaliseFileExtension stands apart from that
 * path: it refuses nothing and replaces a wrong extension. No file is touched here.
 */
#include "tolv10/core/runsetup/output_names.h"

#include "platform/core/paths.h"
#include "platform/core/text.h"

namespace tolv10 {

namespace {

// The opening text of a case ends in an open bracket, then comes the folder, and tail closes the
// bracket; a new box's text must end the same way.
std::string folderMessage(OutputNameBox box, const std::string& folder) {
  const std::string tail = ") established from 'File|Set Up' on the main menu.";
  switch (box) {
    case OutputNameBox::Report:
      return "Do not include a path with the report filename (do not use the characters '\\' or ':' in the "
             "filename). The report will be saved to the default folder (" + folder + tail;
    case OutputNameBox::DataDump:
      return "Do not include a path with the DataDump file filename (do not use the characters '\\' or ':' in the "
             "filename). The DataDump file will be saved to the default folder (" + folder + tail;
    case OutputNameBox::MaxFile:
      return "Do not include a path with the Max File filename (do not use the characters '\\' or ':' in the "
             "filename). The Max File will be saved to the default folder (" + folder + tail;
    case OutputNameBox::PlotFile:
      return "Do not include a path with the plot file or CSV file filename (do not use the characters '\\' or ':' "
             "in the filename). The plot file will be saved to the default folder (" + folder + tail;
    case OutputNameBox::CecFile:
      return "Do not include a path with the CEC filename (do not use the characters '\\' or ':' in the "
             "filename). The CEC report will be saved to the default folder (" + folder + tail;
  }
  return {};
}

// The default covers the report, plot and CEC boxes, which share the report title.
const char* folderTitle(OutputNameBox box) {
  switch (box) {
    case OutputNameBox::DataDump: return "Tolvane DataDump File";
    case OutputNameBox::MaxFile: return "Tolvane Max File";
    default: return "Tolvane Report File";
  }
}

// The result starts with its dot and is in upper case; callers that need the bare letters drop the
// first character.
const char* extensionOf(OutputNameBox box, int analysisType) {
  switch (box) {
    case OutputNameBox::Report:
    case OutputNameBox::DataDump: return ".TXT";
    case OutputNameBox::MaxFile: return ".MAX";
    case OutputNameBox::PlotFile:
      return analysisType == 3 || analysisType == 5 || analysisType == 6 || analysisType == 7 ? ".CSV" : ".PLT";
    case OutputNameBox::CecFile: return ".CEC";
  }
  return "";
}

}  // namespace

OutputNameCheck CheckOutputFileName(OutputNameBox box, const std::string& text, int analysisType,
                                    const std::string& workingFolder) {
  OutputNameCheck r;
  r.text = text;
  const std::string name = plat::trim(text);
  // Blank text passes and stays in the box untrimmed, so an empty name is not an error here.
  if (name.empty()) return r;
  // This test comes first because ':' and '\' are absent from the set below: "c:a?" gets the
  // folder message, not the illegal-character one.
  if (name.find_first_of(":\\") != std::string::npos) {
    r.refused = true;
    r.message = folderMessage(box, workingFolder);
    r.title = folderTitle(box);
    return r;
  }
  if (name.find_first_of("\"?*/<>|") != std::string::npos) {
    r.refused = true;
    r.message = "Illegal character in filename " + name + "  Do not use the following characters: ?*/<>|\"";
    r.title = "Illegal filename";
    return r;
  }
  const std::string ext = extensionOf(box, analysisType);
  if (box == OutputNameBox::CecFile) {
    // A CEC name ending in ".CSV" has that ending replaced, so "run.csv" becomes "run.CEC";
    // "run.cec" keeps its typed case.
    if (plat::endsWithNoCase(name, ".CSV")) {
      r.text = name.substr(0, name.size() - 4) + ext;
    } else if (!plat::endsWithNoCase(name, ext)) {
      r.text = name + ext;
    } else {
      r.text = name;
    }
    return r;
  }
  if (plat::endsWithNoCase(name, ext)) {
    r.text = name;
  } else if (name.back() == '.') {
    // The name already ends in the dot, so only the letters are added: "report." gives
    // "report.TXT". Another extension is kept and added to: "report.doc" gives "report.doc.TXT".
    r.text = name + ext.substr(1);
  } else {
    r.text = name + ext;
  }
  return r;
}

std::string NormaliseFileExtension(const std::string& name, const std::string& ext) {
  if (!plat::hasExtension(name)) return name + "." + ext;
  // Only the name's extension is upper-cased for the comparison, so an ext with lower-case letters
  // would never match.
  if (plat::upper(plat::extensionOf(name).substr(1)) == ext) return name;
  return plat::withExtension(name, "." + ext);
}

}  // namespace tolv10
