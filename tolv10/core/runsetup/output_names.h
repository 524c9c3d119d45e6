#pragma once
// The check of the analysis form's output file name boxes (report, data dump, maximum
// exposure, plot or CSV summary, CEC report): a name carries no folder and no character a
// file name cannot hold, and ends in its box's extension.
#include <optional>
#include <string>

namespace tolv10 {

enum class OutputNameBox { Report, DataDump, MaxFile, PlotFile, CecFile };

struct OutputNameCheck {
  bool refused = false;      // a message is due and the focus goes back into the box
  std::string text;          // the box's text afterwards (unchanged when refused)
  std::string message, title;
};

// The check of one box's text.  analysisType: the form's type (the plot box takes ".CSV"
// for types 3, 5, 6 and 7); workingFolder: where the file will be written.
OutputNameCheck CheckOutputFileName(OutputNameBox box, const std::string& text, int analysisType,
                                    const std::string& workingFolder);

// The run check's rule for a report or plot file name (not the boxes' rule above): the
// extension of the file-name part is made ext (given in upper case) unless it already is
// ext in any case; a file-name part without a "." gets "." + ext appended ("report." gets
// ext after its dot; a dot in a folder name does not count).
std::string NormaliseFileExtension(const std::string& name, const std::string& ext);

}  // namespace tolv10
