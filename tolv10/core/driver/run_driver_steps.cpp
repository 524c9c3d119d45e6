/*
 * Turns the run frame's phase calls into the driver's real set-up, passes and participant
 * iterations. SetUpDriver must come first: it fills the tables that the sweep reads from the run
 * and prepares the runner that loads days and simulates. RunAnalysis then works through the
 * passes, and Sweep takes the participants in order or shares them among lanes, which are further
 * runners prepared from the same tables. A non-zero status or a failed check leaves by the
 * exception of StopRun or FailRun, so no step returns an error to its caller.
 */
#include "tolv10/core/driver/run_driver_steps.h"

#include <algorithm>
#include <memory>

#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "tolv10/core/startup/lookup_files.h"

namespace tolv10 {

namespace {

// The participant look-up file of a run with a dietary matching file, whole: the matched
// participants are found by their number.
std::string readLookupFile(DriverRun& run) {
  const auto [name, path] = ParticipantLookupFile(run);
  std::string bytes;
  if (name.empty() || !plat::readWholeFile(path, bytes))
    FailRun(run, "The participant look-up file " + path + " cannot be read. Can't continue.",
            run.analysisTitle(), plat::Icon::Exclamation);
  // Not a whole number of records: a matched participant number would lead to another's record.
  if (const std::string fault = LookupBytesFault(LookupFile::Participant, plat::filePart(path), bytes.size());
      !fault.empty())
    FailRun(run, fault + " Can't continue.", run.analysisTitle(), plat::Icon::Exclamation);
  return bytes;
}

}  // namespace

void DriverRunSteps::SetUpDriver(DriverRun& run) {
  TolvState& s = run.state;
  // The age bounds come from run.population, so the population tables must be built before this
  // step.
  DriverSetupRequest request{run.settings(),
                             run.pass,
                             s.inputs,
                             s.support,
                             s.rdl,
                             s.g_ProgramFolder,
                             run.values.IncludedRouteCount,
                             TimekeeperPopulation{run.population.g_GroupAgeLow, run.population.g_GroupAgeHigh},
                             s.ConstantValueFileName.empty() ? std::string(kConstantValueFileName)
                                                             : s.ConstantValueFileName};
  // The individual's record is looked up only if the set-up calls this. A population run leaves it
  // unset.
  if (run.single.ParticipantId != 0) request.participantAge = [&run] { return FindSingleIndividual(run).RawAge; };
  // The qualifier is needed because the member of the same name hides the free function.
  const int status = tolv10::SetUpDriver(request, setup, run.ui);
  if (status != 0) StopRun(status);
  // What the sweep reads of the set-up.
  run.WaterCommodityInFile = setup.residues.WaterCommodityInFile;
  // This and the row flags replace what the frame took from the checked inputs before the set-up.
  run.TimekeepingInUse = setup.TimekeepingInUse;
  run.timekeeper = setup.timekeeper;
  run.RowPopulationFlags = setup.RowPopulationFlags;
  s.FoodCodeList = setup.residues.FormCommodityCode;
  s.FoodFormList = setup.residues.FormCode;

  // The iterations' tables.  A matching file (read only where the dietary step uses it)
  // names participants by their number, which the look-up file leads to in the parsed
  // survey.
  run.Step = "setting up the iterations";
  std::string lookupBytes;
  const DietaryMatchingFile* matching = nullptr;
  matching_ = DietaryMatchingFile{};
  if (run.values.DmfInUse != 0 && run.settings().g_IncludeDietary == "Y") {
    const std::string& dmf = run.settings().g_DmfFile;
    if (!LoadDietaryMatchingFile(dmf, matching_))
      FailRun(run, "Error reading DMF file " + dmf + "\r\nThe file cannot be read.");
    if (const std::string fault = MatchingFileFault(dmf, matching_.bytes.size()); !fault.empty())
      FailRun(run, fault + " Can't continue.");
    // Points at the member, not a local, because lanes prepared later in the run use the same
    // file.
    matching = &matching_;
    lookupBytes = readLookupFile(run);
    // The frame loads the survey only after this step, but the look-up check below already needs
    // it.
    LoadRunSurvey(run);
    std::string error;
    if (!CheckParticipantLookup(run.survey, lookupBytes, ParticipantLookupFile(run).path, error))
      FailRun(run, error, run.analysisTitle(), plat::Icon::Exclamation);
  }
  runner.prepare(run, setup, lookupBytes, matching);
  lookupBytes_ = std::move(lookupBytes);
  matchingInUse_ = matching;
  // prepareLanes only adds missing lanes, so any kept from an earlier run would go on with that
  // run's tables.
  lanes_.clear();
  usedThreads_ = 1;
}

void DriverRunSteps::prepareLanes(DriverRun& run, int n) {
  // Lanes are kept between sweeps: with two present, a request for four makes two more, and a
  // later request for three makes none.
  while (static_cast<int>(lanes_.size()) < n) {
    auto lane = std::make_unique<SweepLane>();
    lane->runner.prepare(run, setup, lookupBytes_, matchingInUse_);
    lane->runner.iterations.seeding = runner.iterations.seeding;
    lanes_.push_back(std::move(lane));
  }
}

void DriverRunSteps::Sweep(DriverRun& run) {
  const int n = SweepThreadCount(run, *this, ResolveRunThreads(threads));
  if (n <= 1) {
    SweepPopulation(run);
    return;
  }
  // Keeps the run's highest count: sweeps on 4 and then 2 threads leave 4.
  usedThreads_ = std::max(usedThreads_, n);
  SweepOnThreads(run, *this, n);
}

void DriverRunSteps::RunAnalysis(DriverRun& run) { RunAnalysisPasses(run, setup, passes, *this); }

void DriverRunSteps::LoadParticipantDays(DriverRun& run, const SweptParticipant& p) {
  if (const int status = runner.loadDays(run, p)) StopRun(status);
}

void DriverRunSteps::SimulateParticipant(DriverRun& run, const SweptParticipant& p) {
  plat::PrintWriter* trace = run.trace.isOpen() ? &run.trace.out() : nullptr;
  if (const int status = runner.simulate(run, passes, p, participantSteps(run, p), trace)) StopRun(status);
  // Closing here lets a failed trace write end the run with a message. If the simulation stops
  // first, the frame's exit closes the file instead.
  if (trace && !run.trace.close()) FailRun(run, run.trace.failureText(), kIndividualTitle, plat::Icon::Exclamation);
}

}  // namespace tolv10
