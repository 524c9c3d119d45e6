#pragma once
// The documenter's program-wide state: one instance, living as long as the program.  The
// window keeps the designation here; the collectors fill the list and the documentation
// run reads it.
#include <string>
#include <vector>

namespace scriber10 {

// What is documented (FileTypeCode).
enum FileType : int {
  kSingleRdf = 1,
  kSingleCdf = 2,
  kSingleEdf = 3,
  kRdfInR10 = 4,
  kRdfInAgx = 5,
  kCdfInAgx = 6,
  kEdfInAgx = 7,
  kRdfInRs7 = 8,
  kRdfInR98 = 9,
};

// Where the report goes (ReportDestination).
enum ReportTarget : int { kToPrinter = 1, kToScreen = 2, kToDiskFile = 3 };

// The report file of the screen and printer destinations.
inline constexpr const char* kTempReportName = "temprdf.fil";

struct ScriberState {
  // Folder in which the file dialogs open; put in front of a listed name that holds no
  // folder.  Upper-cased, with its final separator.
  std::string DefaultPath;
  int FileTypeCode = kSingleRdf;
  std::string ReportFileName = kTempReportName;
  int ReportDestination = kToScreen;
  // 1 while a documentation run or a sort is under way.
  int BusyFlag = 0;
  std::string VersionText;

  // The window's designation.
  std::string StartFolder;
  std::string SingleFileName;
  std::string SourceFileName;
  std::string DistributionKind = "RDF";
  // The files to document, 0..DocFileCount; entry 0 stays empty, an empty entry is skipped.
  std::vector<std::string> DocFileList{""};
  int DocFileCount = 0;

  // Sets a one-entry list.
  void designateSingle(const std::string& name) {
    DocFileList = {"", name};
    DocFileCount = 1;
  }
};

}  // namespace scriber10
