#pragma once
// The residue file report (drev.tmp): header, distribution list, and one block per
// commodity with its food forms, in one of six orders.
#include <optional>
#include <string>

#include "drevveze40/core/state.h"
#include "platform/core/ui.h"

namespace drevveze40 {

// PrintOrder codes of the six print commands.
enum PrintOrderCode {
  kPrintAllCode = 1,       // all commodities, code order
  kPrintAllAlpha = 2,      // all, alphabetic order
  kPrintIncludedCode = 3,  // included only, code order
  kPrintIncludedAlpha = 4, // included only, alphabetic order
  kPrintAllCropGroup = 5,  // all members of the flagged crop groups
  kPrintIncludedCropGroup = 6,
};

inline constexpr const char* kResidueReportFile = "drev.tmp";

// PrintResidueFile's steps before its destination: the water-source check where the
// layout asks for it (a refusal, after the check's message, writes nothing and leaves an
// earlier drev.tmp as it was), then the report written to drev.tmp in the program folder.
// Nothing after a message naming the file when it could not be written.
struct WrittenReport {
  std::string path, text;
};
std::optional<WrittenReport> writeResidueReport(DrevState& s, plat::Ui& ui, int printOrder);

// The report text (lines ended by CR LF).  False, and nothing built, for a print order
// outside 1..6.  A chemical name holding "~^~" is cut before it, in the model too.
bool buildResidueReport(DrevState& s, int printOrder, std::string& text);

}  // namespace drevveze40
