#pragma once
// The acute program's reading of a residue file (R10, and R98 for the older survey) on
// top of the shared item walk: the format tag by database type, the header values, the
// Monte Carlo distribution list, and every commodity and food-form record into the
// listing tables.  A refused file shows one message and leaves the state as it was.
#include <string>

#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"

namespace peakrun40 {

// Reads the residue file at path into out (filled afresh).  False after the refusal's
// message.
bool ReadResidueFile(const AcuteRunState& s, const std::string& path, plat::Ui& ui, ResidueHeader& out);

// The refusal of the first value of a residue file as read (h, from path) that no sound
// residue file holds, with the list rows its records draw from in a Monte Carlo run, or of a
// commodity given in two records or a food form in two lines of one record, or of a food form
// of a residue above 0 under a commodity record of residue 0, or, in a Monte Carlo run, a food
// form of residue 0 whose ratios the run would draw from (under a commodity whose food forms
// draw: a residue above 0, and in a DWLOC run (dwloc) none of the water commodities the run
// clears), or "" (common/core/residue_values.h).
std::string UnsoundResidueValue(const ResidueHeader& h, const std::string& path, bool monteCarlo, bool dwloc = false);

// ReadAcuteResidueHeader: reads g_ResFl into s.Res; sets status to 1 on refusal and
// leaves it (and s.Res) unchanged otherwise.  Clears MonteCarloRunFlag on success.
void ReadAcuteResidueHeader(AcuteRunState& s, plat::Ui& ui, int& status);


}  // namespace peakrun40
