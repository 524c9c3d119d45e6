#pragma once
// Two files that belong together (a header and its values, a summary and its partner),
// saved as one: both replaced, or both left as they were.
//
//   if (!plat::writeFilePair({pe1Path, header}, {pe2Path, values}))
//     ui.msg(plat::withWriteFailure("The files " + pe1Path + " and " + pe2Path + " could not be written."));
//
// Each file is written whole beside its name first (ReplacingFile).  Then the first is put
// in place with its earlier file kept aside, then the second; when the second cannot be put
// in place the first file's earlier file is put back, byte for byte.  A device or a pipe at
// either name (/dev/null) takes its bytes only once the other file is in place, and the
// other file is written and checked whatever stands at this one's name.
#include <string>
#include <string_view>

#include "platform/core/replacing_file.h"

namespace plat {

struct FileToWrite {
  std::string path;
  std::string_view bytes;
  WriteCheck check = nullptr;  // as writeFileAtomic's check
};

// True when both files are in place.  False otherwise, with lastWriteFailure() giving the
// reason and then what the disk holds: "Neither file was changed." or, where an earlier file
// could not be put back, where it stands.
bool writeFilePair(const FileToWrite& first, const FileToWrite& second);

}  // namespace plat
