#pragma once
// Opening and reading the residue file (R10 for the two-day survey, R98 for the older
// survey; R1D files are refused).  A file is read into a fresh model and committed to
// the program state only when it was accepted, so a refused file never mixes with the
// tables of the file opened before it.
#include <string>

#include "longrun40/core/chronic_state.h"
#include "platform/core/ui.h"

namespace longrun40 {

// The header and tables of one residue file as read.
struct ResidueFileData {
  ResidueHeader header;
  ResidueTables tables;
};

// Reads path with the rules of the installed survey.  Status 0 = accepted, 1 = refused
// (the message has been shown; out is then unspecified).
int ReadChronicResidueFile(const ChronicState& s, plat::Ui& ui, const std::string& path, ResidueFileData& out);

// Puts an accepted file into the state: header, endpoint values, comment and tables.
void CommitResidueFile(ChronicState& s, ResidueFileData&& data);

// Reads state.ResidueFileName and, when accepted, commits it to the state (header,
// endpoint values, comment, tables).  Status 0 / 1 as above; a refusal changes nothing.
int ReadChronicResidueFile(ChronicState& s, plat::Ui& ui);

// The dialog loop, the existence check and the reading.  Status 0 = a file was read and
// is open (ResidueFileOpen 1, ResidueFolder its folder), 1 = nothing opened.
int OpenChronicResidueFile(ChronicState& s, plat::Ui& ui);

// Residue file dialog filter of a survey type.
std::string ResidueFileFilter(int surveyType);

// The refusal of the first value of the open residue file that a chronic run takes and no
// sound residue file holds (a residue or an adjustment factor that is negative, not a number
// or infinite), or of a commodity given in two records or a food form in two lines of one
// record (the run would add both), or of a food form of a residue above 0 under a commodity
// record of residue 0 (the file saved by the residue file editor may give another result, and
// the other runs read it otherwise), or "" when there is none.
std::string UnsoundResidueValue(const ChronicState& s);

// Plain number text without a leading blank, as the value boxes show the endpoints.
std::string EndpointBoxText(float v);

}  // namespace longrun40
