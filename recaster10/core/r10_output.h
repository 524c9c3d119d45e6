#pragma once
// The converted residue file: the R10 layout with the converter's own tag version, a
// file-comment line with one blank after "-1" and codes of 9 characters padded to 10.
#include <string>

#include "recaster10/core/converter_model.h"

namespace recaster10 {

// Format tags of the converted file.
inline constexpr const char* kTagWithList = "05-10-cMCNH2";
inline constexpr const char* kTagWithoutList = "05-10-cNH2";

// The recomputations before writing, which stay in m: RdlCount (used list indices),
// ComNFF (all current food forms of a commodity with a residue above 0 and at least one
// food-form residue other than 0, else none), PointerColumns (with a list: the highest
// column used by a written record), double quotes of the written texts to apostrophes,
// and the written codes (trimmed; 9 characters get a leading "0").
void prepareForWriting(ConverterModel& m);

// The converted file of a prepared model (contents() is its text, saveTo() writes it
// through a temporary file); stamp is the save-stamp line.
r10::Writer convertedResidueFile(const ConverterModel& m, const std::string& stamp);

// The code as written: trimmed, a code of 9 characters with a leading "0".
std::string writtenCode(const std::string& stored);
// The words of a food-form code from the model's digit texts.
std::string foodFormText(const ConverterModel& m, int code);

}  // namespace recaster10
