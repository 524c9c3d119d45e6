#pragma once
// Where a finished report goes, as the output chooser leaves it.  Each program's state
// holds one; the chooser and the program's disk-file step read and set it.
#include <string>

namespace common {

struct OutputChoice {
  // 0 = nowhere (chooser cancelled or closed), 1 = screen, 2 = printer, 3 = disk file.
  int ReportDestination = 0;
  // Which report the chooser serves (decides the disk-file dialog).
  int ReportKind = 0;
  // The disk file chosen by the last successful Disk File; offered again next time.
  std::string DiskFileName;
};

}  // namespace common
