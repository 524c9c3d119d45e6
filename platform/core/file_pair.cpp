#include "platform/core/file_pair.h"

#include <array>

#include "platform/core/textio.h"

namespace plat {

namespace {

struct Part {
  const FileToWrite& file;
  ReplacingFile out;
};

// The failure of the pair: its reason, then what stands on disk after the files put in
// place are undone.
bool failPair(std::array<Part, 2>& parts, std::string reason) {
  std::string onDisk;
  for (Part& p : parts)
    if (!p.out.undo()) onDisk += " " + p.out.failure();
  for (Part& p : parts) p.out.abandon();
  if (onDisk.empty()) onDisk = " Neither file was changed.";
  setWriteFailure((reason.empty() ? std::string("The files could not be written.") : reason) + onDisk);
  return false;
}

}  // namespace

bool writeFilePair(const FileToWrite& first, const FileToWrite& second) {
  std::array<Part, 2> parts{Part{first, {}}, Part{second, {}}};
  // Both made beside their names, written whole and closed; bytes bound for a device or a
  // pipe are only checked yet.
  for (Part& p : parts)
    if (!p.out.open(p.file.path)) return failPair(parts, lastWriteFailure());
  for (Part& p : parts) {
    const bool ready = p.out.writesInPlace() ? !p.file.check || checkBytes(p.file.bytes, p.file.check)
                                             : p.out.write(p.file.bytes) && p.out.finish();
    if (!ready) return failPair(parts, lastWriteFailure());
  }
  // The files in place, each earlier file kept aside until both stand; then the devices.
  for (Part& p : parts)
    if (!p.out.writesInPlace() && !p.out.place(p.file.check, true)) return failPair(parts, lastWriteFailure());
  for (Part& p : parts)
    if (p.out.writesInPlace() && !(p.out.write(p.file.bytes) && p.out.place()))
      return failPair(parts, lastWriteFailure());
  for (Part& p : parts) p.out.keep();
  setWriteFailure("");
  return true;
}

}  // namespace plat
