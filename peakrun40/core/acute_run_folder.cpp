/*
 * Builds a run's state in stages: start-up, report specification, pass file, then the residue
 * header and RDF files. A failure ends the load at once, and whatever earlier stages wrote to s
 * stays there. A batch returns once its entries are listed, and a single run without CEC output
 * once its residue path is set.
 */
#include "peakrun40/core/acute_run_folder.h"

#include "peakrun40/core/acute_pass_file.h"
#include "peakrun40/core/acute_rdf.h"
#include "peakrun40/core/acute_residue.h"
#include "peakrun40/core/acute_report_spec.h"
#include "peakrun40/core/acute_startup.h"
#include "platform/core/textio.h"

namespace peakrun40 {

bool LoadAcuteRunFromFolder(const std::string& folder, AcuteRunState& s, plat::Ui& ui, std::string& error) {
  s.ProgramFolder = folder;
  if (!LoadAcuteStartUpState(s, ui)) {
    error = "the acute program's start-up failed in " + folder;
    return false;
  }
  // The report specification window's defaults, then the file.
  s.SpecUsers = s.SpecPerCapita = s.SpecHeaderAll = 1;
  s.SpecMinPerc = 0;
  s.SpecSumPerc = {1, 3, 6};
  ReadAcuteSpecFile(s);

  plat::ItemReader in;
  AcutePassFile pass;
  PassFileProblem problem;
  // The population numbers passed here belong to the start-up state, so the start-up has to come
  // first.
  if (!in.open(s.programFile(kPassFileName)) ||
      !ReadAcutePassFile(in, {s.StandardPopulationCount, s.FirstPadPopulation}, pass, problem)) {
    error = std::string(kPassFileName) + " cannot be read";
    return false;
  }
  s.DwlocMode = pass.dwlocMode;
  s.WorkingFolder = pass.workingFolder;
  s.DataFileSelector = pass.dataFileSelector;
  s.EatingOccasionMode = pass.eatingOccasion;
  // A pass file with cecOn 0 and cecCumulative 1 gives 0 here.
  s.CumulativeCec = pass.cecOn != 0 ? pass.cecCumulative : int16_t{0};
  s.Batch.clear();
  if (pass.batchCount != 0) {
    s.BatchMode = s.BatchLoaded = 1;
    s.Batch.BatchFileName = pass.inputPath;
    s.Batch.BatchFileCount = pass.batchCount;
    // Index 0 is a filler, so entries count from 1: three entries give four strings.
    s.Batch.BatchResidueFiles.assign(1, "");
    for (const PassBatchEntry& e : pass.entries) s.Batch.BatchResidueFiles.push_back(e.residuePath);
    return true;
  }
  s.BatchMode = 0;
  s.g_ResFl = pass.inputPath;
  if (pass.cecOn == 0) return true;
  // The CEC report names the commodities of the residue file; its chemical split reads
  // the RDF files of the list.
  int status = 0;
  // A successful read leaves status as it was, so it must start at 0.
  ReadAcuteResidueHeader(s, ui, status);
  if (status != 0) {
    error = "the residue file " + s.g_ResFl + " cannot be read";
    return false;
  }
  s.ResidueFileOpen = 1;
  if (s.CumulativeCec == 0) return true;
  AcuteRdfProgress quiet;
  if (SetUpRdfs(s, "", ui, quiet) != 0) {
    error = "the RDF files of " + s.g_ResFl + " cannot be read";
    return false;
  }
  // RunChemicalCount returns 0 until this flag is set.
  s.RdfsRead = 1;
  if (s.CumulativeRdfs == 0) {
    error = "the RDF files of " + s.g_ResFl + " are not all cumulative (NCHEMICALS)";
    return false;
  }
  return true;
}

}  // namespace peakrun40
