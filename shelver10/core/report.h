#pragma once
// The library report: an annotated listing of the open library (a header, the file
// documentation, one block per record in use with its parameters in aligned columns, its
// cumulative table, group, source, description and documentation), written to
// temprept.tmp in the program's folder and shown, printed or copied by the Print Report
// items.
#include <string>

#include "shelver10/core/state.h"

namespace shelver10 {

inline constexpr const char* kReportFileName = "temprept.tmp";

// The report's text (CR LF lines), with the date and time of the clock and the date of
// the library file when it exists.  The hosted profile puts the file's date on the first
// line and the time first on the status line, and writes type 14 probabilities with
// ".####".
std::string libraryReportText(const ShelverState& s);

// WriteLibraryReport: the report written to path (replacing it); 1 when complete, 0 when
// the file could not be written.
int WriteLibraryReport(const ShelverState& s, const std::string& path);

}  // namespace shelver10
