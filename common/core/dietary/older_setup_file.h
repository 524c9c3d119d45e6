#pragma once
// The older editor's set-up file setup98.fil (DrevVEZE3; the older acute and chronic
// programs read it too): eleven items, one a line.  Items 1 to 10 are those of the
// dietary set-up file (setup_file.h) except item 4, which says whether reports saved to
// disk use tabs (in place of the company name); item 11 is the folder of the outside
// distribution file generator.
//   1 residue file folder (quoted)     7 page numbers and breaks (Y/N)
//   2 lines per report page            8, 9 reserved (carried)
//   3 percentile order (D/A)          10 print comments (Y/N; may be missing)
//   4 tabs in saved reports (Y/N)     11 generator folder (quoted; may be missing)
//   5 consumption folder (quoted)
//   6 reserved (quoted, carried)
// Item 2 is written in the print form, the others bare.  The file is read item by item;
// items 10 and 11 only while the file has not ended.
//
// API:
//   dietary::OlderSetupValues v;
//   dietary::ReadOlderSetupFile(folder, v);   dietary::WriteOlderSetupFile(folder, v);
#include <string>

#include "common/core/dietary/setup_file.h"
#include "common/core/suite_files.h"

namespace dietary {

inline constexpr const char* kOlderSetupFileName = suite::kOlderSetupFile;

struct OlderSetupValues : SetupValues {  // SetupCompanyName is not used
  std::string SetupUseTabs;       // item 4, carried
  std::string SetupPelmarFolder;  // item 11
};

// Reads setup98.fil from folder (found whatever its letter case).  Items 1 to 9 must be
// there (item 2 a number); items 10 and 11 the file lacks keep the values v held.  False
// (v untouched) when the file is missing or unreadable, ends before item 9, or item 2 is
// not a number, and when it is no plain text (saved as UTF-16, or holding NUL bytes:
// SetupFileRefusal names it).
bool ReadOlderSetupFile(const std::string& folder, OlderSetupValues& v);
bool ParseOlderSetupFile(const std::string& text, OlderSetupValues& v);
// The eleven items as written (CR LF line ends).
std::string OlderSetupFileText(const OlderSetupValues& v);
// Writes the eleven items through a temporary file (an existing file keeps its name);
// false when it cannot be written.
bool WriteOlderSetupFile(const std::string& folder, const OlderSetupValues& v);

}  // namespace dietary
