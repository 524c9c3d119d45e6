#pragma once
// Sample residue files for a generated suite folder, so that the editor, the acute and the
// chronic program each have something to work on at the first start.  They are written
// through the editor's own start-up and writer against the folder's reference tables:
//   sample<ext>      point estimates: a residue on every commodity that has food forms
//   samplemc<ext>    Monte Carlo: a distribution list (two RDF files, lognormal, normal,
//                    uniform and a constant row) and the commodities pointing at its rows
//   SAMPLE1.RDF, SAMPLE2.RDF   the list's residue value files
// all in the residue folder the set-up file names (<ext> and the tags are the database's:
// .R10 for the current editor, .R98/.R1D/.R2D for the older build), and, for the current
// build, the acute program's report specification AcutSpec.txt with the defaults of its
// specification window.  A file already there (perhaps edited by the user) is kept.
#include <string>
#include <vector>

namespace sampledata {

struct ResidueSamples {
  std::string pointEstimate, monteCarlo;  // absolute paths
  std::vector<std::string> rdfFiles;      // absolute paths
  std::string reportSpec;                 // absolute path ("" for the older build)
};

// folder: a suite folder generate() wrote (with its set-up file).  The current folder is
// restored afterwards.  False with a message in *error (when given).
bool writeSampleResidueFiles(const std::string& folder, bool olderBuild, std::string* error,
                             ResidueSamples* written = nullptr);

// The aggregate program's copies of the samples: the two residue files and their RDF files
// into folder (its working folder, where its residue file dialog opens and where it looks
// for the RDF files a list names without a folder).  A file already there is kept.  False
// with a message in *error (when given).
bool copySampleResidueFiles(const ResidueSamples& samples, const std::string& folder, std::string* error);

}  // namespace sampledata
