#pragma once
// The documentation report: one heading, then per listed file its name, its header lines
// as documentation, its declared totals and up to 1000 of its values and of its
// frequency-residue pairs.  The text is built in memory and saved in one go.
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/rdf_grammar.h"
#include "platform/core/textio.h"

namespace scriber10 {

// At most this many values, and this many pairs, of a file are shown.
inline constexpr int kShownValues = 1000;

struct FrequencyPair {
  int32_t frequency = 0;
  float residue = 0;
};

// What the report shows of one file: its counts and the first values and pairs.
struct FileValues {
  std::vector<float> values;         // at most kShownValues, in file order
  std::vector<FrequencyPair> pairs;  // at most kShownValues, in file order
};

// The texts that depend on what is documented (FileTypeCode 1 to 9).
std::string valueHeading(int fileTypeCode);
std::string pairHeading(int fileTypeCode);
std::string viewerCaption(int fileTypeCode);

class DocumentationReport {
 public:
  DocumentationReport(int fileTypeCode, std::string distributionKind, std::string sourceFileName)
      : code_(fileTypeCode), kind_(std::move(distributionKind)), source_(std::move(sourceFileName)) {}

  // WriteReportHeading: list is DocFileList (entry 0 unused); firstPath is the single
  // file's name as opened (codes 1 to 3).
  void heading(const std::vector<std::string>& list, const std::string& firstPath);
  // WriteFileHeading of entry i (the entry as listed).
  void fileHeading(const std::string& entry, int index);
  // WriteDocumentationAndTotals: the file's header lines as read, and its counts.
  void documentationAndTotals(const std::vector<std::string>& headerLines, const rdf::FileCounts& c);
  // WriteValueTables.
  void valueTables(const rdf::FileCounts& c, const FileValues& v);

  const std::string& text() const { return out_.contents(); }
  const plat::PrintWriter& writer() const { return out_; }

 private:
  int code_;
  std::string kind_, source_;
  plat::PrintWriter out_;
};

}  // namespace scriber10
