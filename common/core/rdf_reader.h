#pragma once
// The residue distribution file reader of the dietary editors and the value sort.
//
// ReadRDFFiles checks that every named file exists, then reads each file twice: a first
// pass that checks the header and every data line and counts the values, and a second
// pass that stores them; a cumulative file's rows are checked in a third pass when the
// grammar asks for it (the dietary editors hold a file to the acute run's rules).  Refusals
// are shown through the caller's message table; the outcome is in the status.  Several files may be read in one call: their values follow
// one another in `values`, each file's first position kept with its counts.
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/rdf_grammar.h"
#include "common/core/rdf_messages.h"

namespace plat { class Ui; }

namespace rdf {

struct RdfReadResult {
  // 0: all files read; 1: a file was refused or the user cancelled; 2: files missing.
  int status = 0;
  // The values in file order (single values, each pair's residue repeated frequency
  // times, each cumulative row's total); position p (1-based) is values[p - 1].
  std::vector<float> values;
  // One entry per name passed (an empty name keeps zero counts).
  std::vector<FileCounts> files;
  // NCHEMICALS of the file read last (0: not cumulative).
  int32_t chemicalCount = 0;
  // What refused the read (already shown), Fault::None after a read.
  FaultInfo fault;
};

struct RdfReaderConfig {
  GrammarOptions grammar = drevGrammar();
  MessageTable messages = drevMessage;
  // The values of all files are held in memory: at most this many (frequencies counted).
  int64_t maxValuesInMemory = 50000000;
};

// names: the RDF names as listed; a name without a folder is taken in folder (the
// residue file's folder, put in front unchanged).  Empty names are skipped.
// progress.begin() runs only when every file exists; the caller ends the progress
// display afterwards, whatever the status.
RdfReadResult ReadRDFFiles(const std::vector<std::string>& names, const std::string& folder,
                           const RdfReaderConfig& config, plat::Ui& ui, Progress& progress);

// Sorts values at the 1-based positions low to high in ascending order, in place
// (quicksort on the middle element).
void SortResidueValues(std::vector<float>& values, int64_t low, int64_t high);

}  // namespace rdf
