#pragma once
// Sample residue files of the earlier R08 layout, for the residue file converter: written
// on the generated reference tables as an earlier editor would have left them, so that a
// conversion drops and adds food forms.
//   oldsample.r08     tag "03-08-dNH2": point estimates, a client name after "~^~", a
//                     file comment
//   oldsamplemc.r08   tag "03-08-dMCNH2": a distribution list (lognormal, uniform and
//                     constant rows) and the commodities pointing at its rows
// In both, every few commodities one current food form is missing (the conversion adds
// it) and one code the current tables do not have for the commodity is present (the
// conversion drops it); one commodity has a residue of 0 and takes that of its first food
// form with a residue.
#include <string>

#include "tools/sampledata/model.h"

namespace sampledata {

inline constexpr const char* kR08PointEstimateName = "oldsample.r08";
inline constexpr const char* kR08MonteCarloName = "oldsamplemc.r08";

// The file text (CR LF lines).  ref: the current build's tables (database type 2).
std::string r08SampleFile(const Reference& ref, bool withList);

}  // namespace sampledata
