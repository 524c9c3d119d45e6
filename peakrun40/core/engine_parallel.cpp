// The computing passes on several threads, with the reports of the one-thread run.
//
// A pass's draws come from one generator in sweep order, and the number a person-day
// takes does not depend on the values drawn.  The survey is therefore walked in sweep
// order as the one-thread pass walks it (membership, the whole-weight population totals,
// the kept foods), counting the draws of every person-day and cutting the person-days
// into blocks as it goes; each block gets the generator at its first draw (skipping ahead
// over the blocks before it), and the workers compute the blocks in any order, each into
// its own bins.  The floating sums are added in sweep order, block after block, from the
// exposures each block keeps; bins and user totals are sums of whole weights (exact below
// 2^53, so the same in any order), extremes are the same in any order.  Only the blocks
// in flight are held: a ring of them, bounded by the bytes of their kept exposures.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "peakrun40/core/engine_steps.h"

namespace peakrun40 {
namespace {

// A person-day of the pass, in sweep order.
struct PassItem {
  int32_t Person = 0;       // index in Survey.Persons
  int32_t Sequence = 0;     // record group sequence
  int32_t FirstSlot = 0;    // its member slots in its block's slot list
  int16_t SlotCount = 0;
  int16_t DayIndex = 1;
};

// A block of person-days in one slot of the ring of blocks in flight: filled as the sweep
// walks, computed by a worker, folded in sweep order; then the slot takes a later block
// (its buffers keep their room).
struct PassBlock {
  std::vector<PassItem> Items;
  std::vector<int16_t> Slots;  // member slots of its person-days
  int32_t File = 0;            // the intake file of its person-days
  int32_t HeaderCount = 0;     // headers swept up to its last person-day
  long long Draws = 0;
  long long Work = 0;          // draws and food entries of all iterations
  common::EngineGenerators Generator;  // at the block's first draw
  // Filled by the worker: the exposures of every iteration, the water of each day.
  std::vector<float> Exposures;  // [item * iterations + i]
  std::vector<float> WaterKg;
  std::vector<uint8_t> Counted;
  DeferredFailure Failure;
  std::exception_ptr Error;
  bool Done = false;
};

// The tables a worker adds to, merged into the run's after the pass.
struct LaneTables {
  std::vector<double> BinWeight, WeightUsers, CountUsers;
  std::vector<float> LargestExposure, SmallestDwloc, MaxBodyWeight;
  std::vector<PersonDayAt> LargestExposureAt;
  AcuteRunCounters Counters;
  PersonDayState Day;
};

// The person-days of a block: work enough to outweigh the hand-over, little enough that
// the blocks spread over the threads; and kept exposures of at most kBlockBytes (or one
// person-day).  The ring of blocks in flight holds about kFlightBytes of them (at least
// two blocks per thread beside the one folded): what the workers may run ahead of the
// oldest block while its worker waits for a core.
constexpr long long kBlockWork = 1 << 19;
constexpr size_t kBlockBytes = 32 << 10;
constexpr size_t kFlightBytes = 2 << 20;

// The end of an intake file of the pass: its floating sums into the run's.
void EndPassFile(PopulationTotals& totals, int npop) {
  for (int p = 0; p <= npop; ++p) {
    totals.SumWeightedExposure[p] += totals.FileSumWeightedExposure[p];
    totals.SumWeightedSquares[p] += totals.FileSumWeightedSquares[p];
  }
  std::fill(totals.FileSumWeightedExposure.begin(), totals.FileSumWeightedExposure.end(), 0.0);
  std::fill(totals.FileSumWeightedSquares.begin(), totals.FileSumWeightedSquares.end(), 0.0);
}

// The pass on several threads.  Block b lives in ring slot b % ring size.  The work in
// sweep order (walking the survey, skipping the generator ahead, folding the finished
// blocks' floating sums) is done by whichever worker finds it to do, one at a time (the
// sequencer), so that it never waits for a thread to be woken; the run's thread shows
// the progress, watches for a cancel and shows a failure.
class ParallelSweep {
 public:
  ParallelSweep(AcuteEngineRun& run, int threads)
      : run_(run), sv_(run.Survey), day_(run.Day), iterations_(run.settings().PassIterations),
        waterTest_(run.Res.WaterInFile == 1 || run.settings().RunKind == 1) {
    // The blocks' size: about eight per thread over the survey's work (worked out from
    // its food entries, as the draws are only counted as the sweep walks), at most
    // kBlockWork, and at most kBlockBytes of kept exposures.
    const long long estimate =
        static_cast<long long>(iterations_) *
        (2 * static_cast<long long>(sv_.EntryCombination.size()) +
         static_cast<long long>(sv_.Persons.size()) * std::max<int>(day_.DayPasses, 1));
    target_ = std::clamp<long long>(estimate / (static_cast<long long>(threads) * 8), 1, kBlockWork);
    const size_t dayBytes = static_cast<size_t>(iterations_) * sizeof(float);
    maxItems_ = std::max<size_t>(kBlockBytes / dayBytes, 1);
    ring_ = std::vector<PassBlock>(std::clamp<size_t>(kFlightBytes / (maxItems_ * dayBytes),
                                                      static_cast<size_t>(threads) * 2 + 1,
                                                      static_cast<size_t>(threads) * 16));
    lanes_.resize(static_cast<size_t>(threads));
    const size_t pops = static_cast<size_t>(run.Pops.Count) + 1;
    const bool dwloc = run.settings().RunKind == 1;
    for (LaneTables& t : lanes_) {
      t.BinWeight.assign(pops * ExposureBins::kBins, 0.0);
      t.WeightUsers.assign(pops, 0.0);
      t.CountUsers.assign(pops, 0.0);
      t.LargestExposure.assign(pops, 0.0f);
      t.LargestExposureAt.assign(pops, PersonDayAt{});
      t.SmallestDwloc.assign(pops, dwloc ? 10000.0f : 0.0f);
      t.MaxBodyWeight.assign(pops, 0.0f);
      SizePersonDayBuffers(run, t.Day);
    }
  }
  ~ParallelSweep() { stop(); }

  // Runs the pass; returns with the floating sums of the last file still to be added.
  void run(PassProgress& progress) {
    for (LaneTables& t : lanes_) threads_.emplace_back([this, &t] { work(t); });
    AcuteRunState& st = run_.state;
    int32_t headersShown = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      const bool over = finished_ || halted_;
      const int32_t headers = foldedHeaders_;
      lock.unlock();
      while (headersShown < headers) progress.show(++headersShown);
      progress.yield();
      if (st.CancelRequested) throw EngineStop{StepStatus::Failed};
      if (over) break;
      lock.lock();
      over_.wait_for(lock, std::chrono::milliseconds(20), [&] { return finished_ || halted_; });
    }
    stop();
    if (error_) std::rethrow_exception(error_);
    // The first failing person-day of the sweep: a block's, else the walk's own.
    if (failure_.Set) FailRun(run_, failure_.text, failure_.title, failure_.icon);
    if (walkFailure_.Set) FailRun(run_, walkFailure_.text, walkFailure_.title, walkFailure_.icon);
    while (headersShown < run_.HeaderCount) progress.show(++headersShown);
  }

  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
      if (t.joinable()) t.join();
    threads_.clear();
  }

  const std::vector<LaneTables>& lanes() const { return lanes_; }

 private:
  PassBlock& slot(size_t b) { return ring_[b % ring_.size()]; }

  void work(LaneTables& t) {
    PassLane lane;
    lane.Day = &t.Day;
    lane.Counters = &t.Counters;
    lane.BinWeight = t.BinWeight.data();
    lane.WeightUsers = t.WeightUsers.data();
    lane.CountUsers = t.CountUsers.data();
    lane.LargestExposure = t.LargestExposure.data();
    lane.LargestExposureAt = t.LargestExposureAt.data();
    lane.SmallestDwloc = t.SmallestDwloc.data();
    lane.MaxBodyWeight = t.MaxBodyWeight.data();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (stopping_ || halted_) return;
      if (next_ < ready_) {
        const size_t b = next_++;
        lock.unlock();
        compute(slot(b), lane);
        lock.lock();
        slot(b).Done = true;
        sequence(lock);
      } else if (!sequencing_ && sequencerHasWork()) {
        sequence(lock);
      } else {
        wake_.wait(lock);
      }
    }
  }

  void compute(PassBlock& block, PassLane& lane) {
    PersonDayState& day = *lane.Day;
    const size_t iterations = static_cast<size_t>(iterations_);
    const bool dwloc = run_.settings().RunKind == 1;
    const size_t count = block.Items.size();
    // Within the room the sequencer made: nothing is allocated here.
    block.Exposures.assign(count * iterations, 0.0f);
    block.WaterKg.assign(count, 0.0f);
    block.Counted.assign(count, 0);
    lane.Generator = &block.Generator;
    try {
      DeferFailures defer(block.Failure);
      for (size_t j = 0; j < count; ++j) {
        const PassItem& item = block.Items[j];
        const IntakePerson& person = sv_.Persons[item.Person];
        day.Person = &person;
        day.RecordGroupSequence = item.Sequence;
        day.SexLetter = person.SexCode == 1 ? 'M' : 'F';
        day.DayIndex = item.DayIndex;
        day.MemberSlots.assign(block.Slots.begin() + item.FirstSlot,
                               block.Slots.begin() + item.FirstSlot + item.SlotCount);
        day.AnyMember = true;
        ReadPersonDayFoods(run_, day);
        lane.Exposures = block.Exposures.data() + j * iterations;
        ComputePersonDayExposure(run_, lane);
        block.WaterKg[j] = day.WaterKg;
        block.Counted[j] = day.KeptGrams > 0 || dwloc;
      }
    } catch (const EngineStop&) {
      // The failure is kept in the block: it is shown when the sweep gets there.
      if (!block.Failure.Set) block.Failure = {true, "The analysis stopped on a failed step.", "DREV", plat::Icon::Critical};
    } catch (...) {
      block.Error = std::current_exception();
    }
  }

  // With the lock held: the oldest block is done to be folded, or the ring has room for
  // a block of the sweep not yet walked.
  bool sequencerHasWork() {
    if (finished_ || halted_) return false;
    if (folded_ < started_ && slot(folded_).Done) return true;
    return !walkEnded_ && started_ < folded_ + ring_.size();
  }

  // With the lock held: does the sequencer's work, or has the worker doing it look again.
  void sequence(std::unique_lock<std::mutex>& lock) {
    if (sequencing_) {
      again_ = true;
      return;
    }
    sequencing_ = true;
    do {
      again_ = false;
      lock.unlock();
      std::exception_ptr error;
      try {
        step();
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      if (error) {
        error_ = error;
        halted_ = true;
      }
    } while (again_ && !stopping_ && !halted_ && !finished_);
    sequencing_ = false;
    if (finished_ || halted_) over_.notify_all();
  }

  bool blockDone(size_t b) {
    std::lock_guard<std::mutex> lock(mutex_);
    return slot(b).Done;
  }

  // The sequencer's work: folds the finished blocks in order, then fills the ring.
  void step() {
    for (;;) {
      while (folded_ < started_ && blockDone(folded_)) {
        PassBlock& block = slot(folded_);
        if (block.Error || block.Failure.Set) {
          std::lock_guard<std::mutex> lock(mutex_);
          error_ = block.Error;
          failure_ = block.Failure;
          halted_ = true;
          return;
        }
        fold(block);
        std::lock_guard<std::mutex> lock(mutex_);
        ++folded_;
        foldedHeaders_ = block.HeaderCount;
      }
      if (walkEnded_) {
        if (folded_ == started_) {
          std::lock_guard<std::mutex> lock(mutex_);
          finished_ = true;
        }
        return;
      }
      if (started_ >= folded_ + ring_.size()) return;
      PassBlock& block = slot(started_);
      block.Items.clear();
      block.Slots.clear();
      block.Draws = block.Work = 0;
      block.Failure = DeferredFailure();
      block.Error = nullptr;
      fill(block, started_);
      if (block.Items.empty()) continue;
      // The block's room is made here and kept for the slot's later blocks.
      const size_t count = block.Items.size();
      block.Exposures.reserve(count * static_cast<size_t>(iterations_));
      block.WaterKg.reserve(count);
      block.Counted.reserve(count);
      block.Generator = run_.state.Generators;
      run_.state.Generators.discard(static_cast<unsigned long long>(block.Draws));
      {
        std::lock_guard<std::mutex> lock(mutex_);
        block.Done = false;
        ready_ = ++started_;
      }
      wake_.notify_all();
    }
  }

  // The floating sums of a finished block, in sweep order (sums per intake file).
  void fold(const PassBlock& block) {
    PopulationTotals& totals = run_.Totals;
    if (block.File != currentFile_) {
      if (currentFile_ >= 0) EndPassFile(totals, run_.Pops.Count);
      currentFile_ = block.File;
    }
    for (size_t j = 0; j < block.Items.size(); ++j) {
      if (!block.Counted[j]) continue;
      const PassItem& item = block.Items[j];
      FoldPersonDaySums(run_, sv_.Persons[item.Person], block.Slots.data() + item.FirstSlot, item.SlotCount,
                        block.WaterKg[j], block.Exposures.data() + j * static_cast<size_t>(iterations_),
                        iterations_);
    }
  }

  // The next person of the sweep who belongs to a population (walkEnded_ when none).
  bool nextPerson() {
    const AcuteRunState& st = run_.state;
    for (;;) {
      while (person_ < personEnd_) {
        const int32_t i = person_++;
        const IntakePerson& person = sv_.Persons[i];
        ++sequence_;
        day_.Person = &person;
        day_.RecordGroupSequence = sequence_;
        if (waterTest_ && WaterMissing(st.ConsumptionDatabase, person)) continue;
        TestPopulationMembership(run_, person);
        if (!day_.AnyMember) continue;
        memberSlots_.assign(day_.MemberSlots.begin(), day_.MemberSlots.end());
        current_ = i;
        dayIndex_ = 1;
        slotsIn_ = static_cast<size_t>(-1);
        return true;
      }
      if (fileOpen_ && header_ < headerEnd_) {
        const IntakeHeader& header = sv_.Headers[header_++];
        ++run_.HeaderCount;
        person_ = header.FirstPerson;
        personEnd_ = header.FirstPerson + header.PersonCount;
        continue;
      }
      if (fileOpen_) ++file_;
      if (file_ >= sv_.Files.size()) return false;
      fileOpen_ = true;
      header_ = sv_.Files[file_].FirstHeader;
      headerEnd_ = header_ + sv_.Files[file_].HeaderCount;
    }
  }

  // Walks the sweep into block b until it closes on its work or its exposures' size, or
  // at the next intake file (the floating sums are kept per file), counting the draws.
  void fill(PassBlock& block, size_t b) {
    for (;;) {
      if (dayIndex_ == 0 && !nextPerson()) {
        walkEnded_ = true;
        return;
      }
      if (block.Items.empty()) {
        block.File = static_cast<int32_t>(file_);
      } else if (block.File != static_cast<int32_t>(file_) || block.Work >= target_ ||
                 block.Items.size() >= maxItems_) {
        return;
      }
      if (slotsIn_ != b) {
        firstSlot_ = static_cast<int32_t>(block.Slots.size());
        block.Slots.insert(block.Slots.end(), memberSlots_.begin(), memberSlots_.end());
        slotsIn_ = b;
      }
      day_.DayIndex = static_cast<int16_t>(dayIndex_);
      PassItem& item = block.Items.emplace_back();
      item.Person = current_;
      item.Sequence = sequence_;
      item.FirstSlot = firstSlot_;
      item.SlotCount = static_cast<int16_t>(memberSlots_.size());
      item.DayIndex = static_cast<int16_t>(dayIndex_);
      block.HeaderCount = run_.HeaderCount;
      try {
        DeferFailures defer(walkFailure_);
        ReadPersonDayFoods(run_, day_);
      } catch (const EngineStop&) {
        // The worker of its block meets the same failure; nothing after it is swept.
        walkEnded_ = true;
        return;
      }
      const long long perIteration = PlanIterationDraws(run_, day_);
      block.Draws += perIteration * iterations_;
      block.Work += (perIteration + day_.n + 1) * static_cast<long long>(iterations_);
      if (++dayIndex_ > day_.DayPasses) dayIndex_ = 0;
    }
  }

  AcuteEngineRun& run_;
  const SurveyData& sv_;
  PersonDayState& day_;  // the walk's
  const int iterations_;
  const bool waterTest_;
  long long target_ = 1;
  size_t maxItems_ = 1;
  std::vector<PassBlock> ring_;
  std::vector<LaneTables> lanes_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, over_;
  // Under the lock.
  size_t ready_ = 0, next_ = 0;
  bool stopping_ = false, sequencing_ = false, again_ = false, finished_ = false, halted_ = false;
  int32_t foldedHeaders_ = 0;
  std::exception_ptr error_;
  DeferredFailure failure_;
  // The sequencer's (one thread at a time, handed over under the lock).
  size_t started_ = 0, folded_ = 0;
  bool walkEnded_ = false;
  int32_t currentFile_ = -1;
  DeferredFailure walkFailure_;
  size_t file_ = 0;
  bool fileOpen_ = false;
  int32_t header_ = 0, headerEnd_ = 0, person_ = 0, personEnd_ = 0, sequence_ = 0;
  int32_t current_ = 0, dayIndex_ = 0, firstSlot_ = 0;
  size_t slotsIn_ = static_cast<size_t>(-1);
  std::vector<int16_t> memberSlots_;
};

}  // namespace

int ResolveEngineThreads(int requested) {
  if (requested > 0) return std::min(requested, 256);
  if (const char* text = std::getenv("PEAKRUN40_THREADS")) {
    const int n = std::atoi(text);
    if (n > 0) return std::min(n, 256);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(std::min(cores, 256u));
}

int PassThreadCount(const AcuteEngineRun& run) {
  const AcuteRunSettings& s = run.settings();
  if (run.Threads <= 1 || run.CalibrationFlag != 0 || s.CecOn != 0 || run.Trace != nullptr || s.MonteCarlo == 0 ||
      s.Rdl.RdlCount == 0 || s.PassIterations < 1)
    return 1;
  // Whole-weight sums stay exact (and so the same in any order) below 2^53.
  double bound = 0;
  for (const IntakePerson& p : run.Survey.Persons) bound += std::fabs(static_cast<double>(p.SampleWeight));
  bound *= 2.0 * s.PassIterations;
  if (!(bound < 9007199254740992.0)) return 1;
  return run.Threads;
}

void SweepInParallel(AcuteEngineRun& run, int threads, PassProgress& progress) {
  AcuteRunState& st = run.state;
  PopulationTotals& totals = run.Totals;
  const int npop = run.Pops.Count;
  ParallelSweep sweep(run, threads);
  sweep.run(progress);
  EndPassFile(totals, npop);

  // 3. The workers' tables into the run's.
  for (const LaneTables& t : sweep.lanes()) {
    for (size_t k = 0; k < t.BinWeight.size(); ++k) run.Bins.BinWeight[k] += t.BinWeight[k];
    for (int p = 0; p <= npop; ++p) {
      totals.WeightUsers[p] += t.WeightUsers[p];
      totals.CountUsers[p] += t.CountUsers[p];
      // The largest exposure and its person-day: of equal ones, the earliest of the sweep.
      if (t.LargestExposure[p] > totals.LargestExposure[p] ||
          (t.LargestExposure[p] == totals.LargestExposure[p] &&
           t.LargestExposureAt[p].Person >= 0 && t.LargestExposureAt[p].before(totals.LargestExposureAt[p]))) {
        totals.LargestExposure[p] = t.LargestExposure[p];
        totals.LargestExposureAt[p] = t.LargestExposureAt[p];
      }
      totals.SmallestDwloc[p] = std::min(totals.SmallestDwloc[p], t.SmallestDwloc[p]);
    }
    AcuteRunCounters& c = st.LastRunCounters;
    c.PersonDayIterations += t.Counters.PersonDayIterations;
    c.ResidueDraws += t.Counters.ResidueDraws;
    c.ColumnDraws += t.Counters.ColumnDraws;
    c.BinAdds += t.Counters.BinAdds;
    for (size_t k = 0; k < c.DrawsByType.size(); ++k) c.DrawsByType[k] += t.Counters.DrawsByType[k];
  }
  ++st.LastRunCounters.ThreadedPasses;
}

}  // namespace peakrun40
