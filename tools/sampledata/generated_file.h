#pragma once
// A generated file put into a folder that may hold one by that name already (letter case
// not counted): the file there is kept, so a user's edits survive a second run, unless it
// holds byte for byte what an earlier generator wrote in its place; then it gets the
// current bytes.
#include <string>
#include <vector>

namespace sampledata {

// Writes `bytes` as folder/name unless kept as said above.  False with "cannot write PATH"
// in *error when the file cannot be written.
bool placeGeneratedFile(const std::string& folder, const std::string& name, const std::string& bytes,
                        const std::vector<std::string>& earlier, std::string* error);

// True when the folder holds the file (any letter case) with exactly these bytes.
bool holdsFile(const std::string& folder, const std::string& name, const std::string& bytes);

}  // namespace sampledata
