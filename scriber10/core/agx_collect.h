#pragma once
// The distribution files that a treatment scenario (AGX) file refers to, of one kind: the
// RDF files of its residue libraries or the CDF files of its contact libraries (version 4
// and later), or those its embedded entries name (older versions).
//
//   s.SourceFileName = "scen.agx";  s.FileTypeCode = kRdfInAgx;  s.DistributionKind = "RDF";
//   int status = ReadAGXDistributionFiles(s, ui);   // 0: DocFileList[1..DocFileCount]
//
// Every name is listed once, upper case, in the order it is first met, across routes and
// libraries; at most 1000 names.  Each stop shows its own message first.
#include <string>

#include "platform/core/ui.h"
#include "scriber10/core/state.h"

namespace scriber10 {

inline constexpr int kMaxCollectedNames = 1000;

// Walks SourceFileName (DefaultPath put in front of a bare name; the completed path is
// left in SourceFileName).  Status 0 when the walk reached the end of the route blocks
// (the list, possibly empty), 1 after a message (the list is then to be ignored).  The
// list is emptied once the walk passes OCCEXPOS.
int ReadAGXDistributionFiles(ScriberState& s, plat::Ui& ui);

// Adds the distribution files of kind DistributionKind that the type-6 records of a
// contact (FileTypeCode kCdfInAgx) or residue (kRdfInAgx) library name.  A bare library
// name is looked for in the AGX file's folder; libraryName then holds the completed name.
// Status 0 (also for a library without a keyword of the kind: nothing added, nothing
// said), 1 after a message.
int ReadLibraryDistributionFiles(const std::string& agxPath, std::string& libraryName, ScriberState& s,
                                 plat::Ui& ui);

// The gathering rule: name (upper-cased) is taken when its last three characters are the
// kind, and added unless the list holds it.  False when it would be name 1001.
bool gatherName(ScriberState& s, std::string name);

}  // namespace scriber10
