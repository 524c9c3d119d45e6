#pragma once
// The consumption database a dietary program works on: the number on line 2 of the
// support list, held in every dietary program's state under the one name
// `ConsumptionDatabase`.  It decides the residue file extension and format tags, the
// commodity master's record layout, the crop-group scheme and the population tables.
//
// API: the three values below, and the commodity master layout of a database
// (commodity_master.h).
namespace dietary {

inline constexpr int kCsfii9498 = 0;     // CSFII 1994-96/1998: R98 residue files
inline constexpr int kNhanesOneDay = 1;  // NHANES 1-day: R1D residue files (read by no analysis)
inline constexpr int kNhanesTwoDay = 2;  // NHANES 2-day: R10 residue files

}  // namespace dietary
