#pragma once
// Sending a report of the chronic program to the screen, the printer or a disk file.
// Every report is first written to its temporary file in the program folder.
#include <functional>
#include <string>

#include "longrun40/core/chronic_state.h"
#include "platform/core/ui.h"

namespace longrun40 {

// Report kinds (ReportKind).
inline constexpr int kKindListing = 1;
inline constexpr int kKindCommodity = 2;
inline constexpr int kKindChronic = 4;

struct ReportKindInfo {
  int kind;
  const char* tempFile;
  const char* chooserCaption;
  int presetDestination;
  const char* viewerCaption;
  const char* savedMessage;
  const char* printedMessage;
  const char* saveDialogTitle;
  const char* extension;  // with its point
  const char* filter;
};
// nullptr for an unknown kind.
const ReportKindInfo* FindReportKind(int kind);

// What sending needs of the main window.
class ReportWindow {
 public:
  virtual ~ReportWindow() = default;
  // Shows the output chooser modally with this caption; its buttons set
  // ReportDestination (the Disk File button runs ChooseDiskFile).
  virtual void ShowChooser(const std::string& caption) = 0;
  // Shows the temporary file in the report viewer, modeless, with this caption.
  virtual void ShowViewer(const std::string& path, const std::string& caption) = 0;
  // Unloads the report viewer.
  virtual void UnloadViewer() = 0;
  // Shows or hides the printer note (showing it lets the window redraw once).
  virtual void SetPrinterNote(bool visible) = 0;
};

// Sends the report of a kind (ShowChronicReport, showCCCreport and the sending part of
// the residue listing).  writeListing, for the listing, writes its temporary file after
// the destination was chosen; a false from it ends the sending.
void SendReport(ChronicState& s, plat::Ui& ui, ReportWindow& w, int kind,
                const std::function<bool()>& writeListing = {});

// The output chooser's Disk File button.  True when a name was accepted
// (ReportDestination 3, DiskFileName set): the chooser then closes.
bool ChooseDiskFile(ChronicState& s, plat::Ui& ui);

// The show-last buttons: "Show Last Chronic Rpt" (kind 4) and "Show Last Commodity Rpt"
// (kind 2).
void ShowLastReport(ChronicState& s, plat::Ui& ui, ReportWindow& w, int kind);

// Prints the last report of ReportKind again without the chooser (listing: through
// listAgain, the residue listing button's handler).
void printfile(ChronicState& s, plat::Ui& ui, ReportWindow& w, const std::function<void()>& listAgain = {});

}  // namespace longrun40
