#pragma once
// The documenter's wording of the refusals of the distribution file grammar, and its
// own message texts.
#include <string>

#include "common/core/rdf_messages.h"

namespace scriber10 {

// The documenter's message table (shown with rdf::showFault).
rdf::Message scriberMessage(const rdf::FaultInfo& f);

// The progress caption: the file name, LF, CR, " First pass @ line" (or " Second pass @
// line") and the line number with its leading blank.
std::string progressText(const std::string& path, int pass, long long line);

// A file that holds no value and declares no zero or LOD value (a text file of another
// kind, an empty file) is neither documented nor tabulated: the opening of the message
// that says so, which each mode completes.
std::string noValuesText(const std::string& path);

}  // namespace scriber10
