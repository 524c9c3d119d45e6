#pragma once
// The editor's reader and writer of R10 residue files, on top of the shared R10 walk.
#include <string>

#include "common/core/r10.h"
#include "drevveze40/core/model.h"
#include "drevveze40/core/profile.h"
#include "drevveze40/core/state.h"
#include "platform/core/ui.h"

namespace drevveze40 {

struct ReadOutcome {
  int status = 0;              // 0 read, 1 refused (malformed, unreadable)
  r10::FaultInfo fault;        // why it was refused
  bool otherVersion = false;   // the tag carries another reference-table version
  std::string version;         // that version
  int listIndex = 0;           // fault RdfFileName: the list row and its name as read
  std::string rdfFile;
  // Fixed tags (the older build): an old R98 tag read as its current form, or a tag
  // the build does not read (status 1).
  bool oldTagUpdated = false;
  bool tagRefused = false;
  // A file read (status 0) that an analysis refuses as it stands: the first refusal, in the
  // runs' words (r10::RunRefusals; with fixed tags under the R98 database, a tag the
  // analyses of R98 files refuse).  The editor names it; the user mends it and saves.
  std::string runRefusal;
};

// Reads path into m, which InitResidueData has just cleared.  The file is read into a
// copy: m changes only when the whole file was read (status 0).  With the profile's
// fixed tags (the older build) the tag is checked by dietary::CheckOlderEditorTag
// instead of the version, a client name after "~^~" on line 1 is dropped, the list is
// announced by "VEZEMC1" / "VUDOVA3", and food-form lines are matched by code whatever
// their count.  The file is read with the runs' layout rules (r10::Walk::setRunRules): a
// line a run refuses is refused here (status 1), and so is a negative commodity index.
ReadOutcome readResidueFileInto(ResidueFileModel& m, const std::string& path, const std::string& racFFVersion,
                                const Profile& profile);

// The file text of m (after the recount and the normalisations of the writer, which
// stay in m); stamp is the save stamp line.
std::string residueFileText(ResidueFileModel& m, const std::string& racFFVersion, const Profile& profile,
                            const std::string& stamp);

// ReadResidueFile(status): reads ResidueFileName; shows the version notice (fixed tags:
// the R98 update notice) and, when the file was read, what an analysis refuses in it
// (runRefusalNotice) and the summary "Current Residue file:".  A refused file gets one
// message saying why and where, the last one shown: a list row's RDF file name that no
// list may hold with the list check's message, a food-form line count that does not fit
// its commodity with the line and the commodity, anything else (fixed tags: a refused tag,
// with the database's invalid-file text) with the line and the item, and the decimal comma
// of that line when it holds one.  Returns the status (1: the file is not a valid residue file;
// the model is then as InitResidueData left it).
int ReadResidueFile(DrevState& s, plat::Ui& ui);

// WriteResidueFile: writes the model to ResidueFileName through a temporary file, which
// is read back with the editor's own reader before it replaces the file, shows
// "Residue file saved as ..." and sets FileSaved to 1.  A failed write, or a written
// file that would not open again, is reported and leaves the file on disk and
// FileSaved as they were; the result is then false.
bool WriteResidueFile(DrevState& s, plat::Ui& ui);

// InitResidueData on the program state: false after its message when the shipped
// tables refuse (nothing may then be opened or created).
bool InitResidueData(DrevState& s, plat::Ui& ui);

// Message texts of the editor's reader.
std::string versionNoticeText(const std::string& version);
// "The analysis programs refuse residue file F as it stands. Mend it here and save it
// before an analysis." and, after an empty line, the runs' refusal.
std::string runRefusalNotice(const std::string& file, const std::string& refusal);
std::string readSummaryText(const ResidueFileModel& m);

}  // namespace drevveze40
