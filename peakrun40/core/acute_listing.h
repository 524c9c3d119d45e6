#pragma once
// Listings of the acute program's inputs: the residue file listing (acuteres.tmp, *.AC1)
// and the RDF summary (rdf.tmp, *.AC3).
#include <string>

#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"

namespace peakrun40 {

// What the listing takes from the main window's boxes (as typed since the open).
struct ListingBoxes {
  std::string noel;     // txtMOE
  std::string rfd;      // txtMOE2
  std::string comment;  // txtComment
};

// The residue file listing of s.Res (layouts A, B, C by the distribution list and the
// pointer columns), dated with the platform clock.
std::string ResidueListingText(const AcuteRunState& s, const ListingBoxes& boxes);

// ListAcuteResidueFile: reads the open residue file again and writes its listing to
// target.  A file refused on the new reading is not listed (its message has been shown);
// false then, or when the listing cannot be written (with a message).
bool ListAcuteResidueFile(AcuteRunState& s, plat::Ui& ui, const std::string& target, const ListingBoxes& boxes);
// Writes a listing's text to target; false after a message naming the file and why it
// could not be written.
bool SaveListing(const std::string& text, const std::string& target, plat::Ui& ui);

// The RDF summary of the open residue file's distribution list (rdf.tmp).
std::string RdfSummaryText(const AcuteRunState& s);
// The short name of an RDF file in the summary ("c:\data\apples.rdf" -> "apples.rdf").
std::string RdfShortName(const std::string& name);

}  // namespace peakrun40
