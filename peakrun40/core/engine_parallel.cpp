// The computing passes on several threads, with the reports of the one-thread run.
//
// A pass's draws come from one generator in sweep order, and the number a person-day
// takes does not depend on the values drawn.  The run's thread therefore walks the survey
// as the one-thread pass does (membership, the whole-weight population totals, the kept
// foods), counts the draws of every person-day and cuts the person-days into blocks as it
// goes; it gives each block the generator at its first draw (skipping ahead over the
// blocks before it), and the workers compute the blocks in any order, each into its own
// bins.  The floating sums are added on the run's thread in sweep order, block after
// block, from the exposures each block keeps; bins and user totals are sums of whole
// weights (exact below 2^53, so the same in any order), extremes are the same in any
// order.  Only the blocks in flight are held: a ring of them, bounded by the bytes of
// their kept exposures.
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

// A block of person-days in one slot of the ring of blocks in flight: filled by the run's
// thread as the sweep walks, computed by a worker, folded by the run's thread in sweep
// order; then the slot takes a later block (its buffers keep their room).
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
  AcuteRunCounters Counters;
  PersonDayState Day;
};

// Draws of one iteration of the person-day in `day` (the kept foods read): pointer
// columns, then every drawn residue that is neither held nor shared with a water group.
int DrawsPerIteration(AcuteEngineRun& run, const PersonDayState& day, std::vector<uint8_t>& held,
                      std::vector<int16_t>& touched) {
  EngineResidueTables& res = run.Res;
  const bool hold = run.state.HoldResidueConstant != 0 && run.settings().MonteCarlo != 0;
  const bool singleColumn = res.PointerColumns == 1;
  std::array<uint8_t, 29> water{};
  int draws = 0;
  for (int k = 0; k < day.n; ++k) {
    const DayFood& f = day.Foods[k];
    if (!f.HasDistribution) continue;
    const int c = f.Combination;
    if (singleColumn) {
      if (res.ffPointer(c, 1) <= 0) continue;
    } else {
      ++draws;  // the column; a column without a pointer fails the run where it is drawn
    }
    if (hold && held[c]) continue;
    const int g = f.WaterGroup;
    if (g < 0 || !water[g]) {
      ++draws;
      if (g >= 0) water[g] = 1;
    }
    if (hold) {
      held[c] = 1;
      touched.push_back(static_cast<int16_t>(c));
    }
  }
  for (int16_t c : touched) held[c] = 0;
  touched.clear();
  return draws;
}

// Workers, and the run's thread waiting for them.  Block b lives in ring slot
// b % ring.size(); the run's thread publishes a block only into a slot whose earlier
// block it has folded.
class PassWorkers {
 public:
  PassWorkers(AcuteEngineRun& run, std::vector<PassBlock>& ring, int threads) : run_(run), ring_(ring) {
    lanes_.resize(static_cast<size_t>(threads));
    const size_t pops = static_cast<size_t>(run.Pops.Count) + 1;
    const bool dwloc = run.settings().RunKind == 1;
    for (LaneTables& t : lanes_) {
      t.BinWeight.assign(pops * ExposureBins::kBins, 0.0);
      t.WeightUsers.assign(pops, 0.0);
      t.CountUsers.assign(pops, 0.0);
      t.LargestExposure.assign(pops, 0.0f);
      t.SmallestDwloc.assign(pops, dwloc ? 10000.0f : 0.0f);
      t.MaxBodyWeight.assign(pops, 0.0f);
      SizePersonDayBuffers(run, t.Day);
    }
    for (LaneTables& t : lanes_) threads_.emplace_back([this, &t] { work(t); });
  }
  ~PassWorkers() { stop(); }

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

  // Block b is filled and has its generator: workers may take it.
  void publish(size_t b) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slot(b).Done = false;
      ready_ = b + 1;
    }
    wake_.notify_all();
  }
  // Waits up to `wait` for the published block b; true when it is done.
  bool waitDone(size_t b, std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    return done_.wait_for(lock, wait, [&] { return slot(b).Done; });
  }
  bool isDone(size_t b) {
    std::lock_guard<std::mutex> lock(mutex_);
    return slot(b).Done;
  }
  const std::vector<LaneTables>& lanes() const { return lanes_; }

 private:
  PassBlock& slot(size_t b) { return ring_[b % ring_.size()]; }

  void work(LaneTables& t) {
    const AcuteRunSettings& s = run_.settings();
    const size_t iterations = static_cast<size_t>(s.PassIterations);
    const bool dwloc = s.RunKind == 1;
    PassLane lane;
    lane.Day = &t.Day;
    lane.Counters = &t.Counters;
    lane.BinWeight = t.BinWeight.data();
    lane.WeightUsers = t.WeightUsers.data();
    lane.CountUsers = t.CountUsers.data();
    lane.LargestExposure = t.LargestExposure.data();
    lane.SmallestDwloc = t.SmallestDwloc.data();
    lane.MaxBodyWeight = t.MaxBodyWeight.data();
    PersonDayState& day = t.Day;
    for (;;) {
      size_t b;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || next_ < ready_; });
        if (stopping_) return;
        b = next_++;
      }
      PassBlock& block = slot(b);
      const size_t count = block.Items.size();
      // Within the room the run's thread made: nothing is allocated here.
      block.Exposures.assign(count * iterations, 0.0f);
      block.WaterKg.assign(count, 0.0f);
      block.Counted.assign(count, 0);
      lane.Generator = &block.Generator;
      try {
        DeferFailures defer(block.Failure);
        for (size_t j = 0; j < count; ++j) {
          const PassItem& item = block.Items[j];
          const IntakePerson& person = run_.Survey.Persons[item.Person];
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
        // The failure is kept in the block: the run's thread shows it when it gets there.
        if (!block.Failure.Set) block.Failure = {true, "The analysis stopped on a failed step.", "DREV", plat::Icon::Critical};
      } catch (...) {
        block.Error = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        block.Done = true;
      }
      done_.notify_all();
    }
  }

  AcuteEngineRun& run_;
  std::vector<PassBlock>& ring_;
  std::vector<LaneTables> lanes_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  size_t ready_ = 0, next_ = 0;
  bool stopping_ = false;
};

// The person-days of a block: work enough to outweigh the hand-over, little enough that
// the blocks spread over the threads; and kept exposures of at most kBlockBytes (or one
// person-day).  The ring of blocks in flight holds about kFlightBytes of them (at least
// two blocks per thread beside the one folded): what the workers may run ahead of the
// oldest block while its worker or the run's thread waits for a core.
constexpr long long kBlockWork = 1 << 19;
constexpr size_t kBlockBytes = 32 << 10;
constexpr size_t kFlightBytes = 4 << 20;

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
  AcuteRunSettings& s = run.settings();
  PersonDayState& day = run.Day;
  const SurveyData& sv = run.Survey;
  const bool dwloc = s.RunKind == 1;
  const bool waterTest = run.Res.WaterInFile == 1 || dwloc;
  const int iterations = s.PassIterations;

  // The blocks' size: about eight per thread over the survey's work (worked out from its
  // food entries, as the draws are only counted as the sweep walks), at most kBlockWork,
  // and at most kBlockBytes of kept exposures.
  const long long estimate =
      static_cast<long long>(iterations) *
      (2 * static_cast<long long>(sv.EntryCombination.size()) +
       static_cast<long long>(sv.Persons.size()) * std::max<int>(day.DayPasses, 1));
  const long long target = std::clamp<long long>(estimate / (static_cast<long long>(threads) * 8), 1, kBlockWork);
  const size_t dayBytes = static_cast<size_t>(iterations) * sizeof(float);
  const size_t maxItems = std::max<size_t>(kBlockBytes / dayBytes, 1);
  const size_t blockBytes = maxItems * dayBytes;
  std::vector<PassBlock> ring(std::clamp<size_t>(kFlightBytes / blockBytes, static_cast<size_t>(threads) * 2 + 1,
                                                 static_cast<size_t>(threads) * 16));

  // The workers take the blocks as the run's thread fills them: it walks the sweep as the
  // one-thread pass does (membership, the whole-weight population totals, the kept foods),
  // counts each person-day's draws, skips the generator ahead block by block, and adds
  // the finished blocks' floating sums in sweep order.
  PassWorkers workers(run, ring, threads);
  PopulationTotals& totals = run.Totals;
  const int npop = run.Pops.Count;
  size_t started = 0, foldedCount = 0;
  PassBlock* open = nullptr;
  int32_t currentFile = -1;  // the file of the blocks being folded
  int32_t headersShown = 0;
  auto endFile = [&] {
    for (int p = 0; p <= npop; ++p) {
      totals.SumWeightedExposure[p] += totals.FileSumWeightedExposure[p];
      totals.SumWeightedSquares[p] += totals.FileSumWeightedSquares[p];
    }
    std::fill(totals.FileSumWeightedExposure.begin(), totals.FileSumWeightedExposure.end(), 0.0);
    std::fill(totals.FileSumWeightedSquares.begin(), totals.FileSumWeightedSquares.end(), 0.0);
  };
  auto fold = [&] {
    PassBlock& block = ring[foldedCount % ring.size()];
    if (block.Error) std::rethrow_exception(block.Error);
    if (block.Failure.Set) {
      const DeferredFailure f = block.Failure;
      workers.stop();
      FailRun(run, f.text, f.title, f.icon);
    }
    if (block.File != currentFile) {
      if (currentFile >= 0) endFile();
      currentFile = block.File;
    }
    for (size_t j = 0; j < block.Items.size(); ++j) {
      if (!block.Counted[j]) continue;
      const PassItem& item = block.Items[j];
      FoldPersonDaySums(run, sv.Persons[item.Person], block.Slots.data() + item.FirstSlot, item.SlotCount,
                        block.WaterKg[j], block.Exposures.data() + j * static_cast<size_t>(iterations), iterations);
    }
    while (headersShown < block.HeaderCount) progress.show(++headersShown);
    ++foldedCount;
  };
  auto checkCancel = [&] {
    progress.yield();
    if (st.CancelRequested) throw EngineStop{StepStatus::Failed};
  };
  // A cancel is seen after every block folded, as the one-thread sweep sees it before
  // every header (also while the last blocks come in).
  auto foldNext = [&] {
    if (workers.waitDone(foldedCount, std::chrono::milliseconds(20))) fold();
    checkCancel();
  };
  auto openBlock = [&](int32_t file) {
    while (started >= foldedCount + ring.size()) foldNext();
    PassBlock& b = ring[started % ring.size()];
    b.Items.clear();
    b.Slots.clear();
    b.File = file;
    b.Draws = b.Work = 0;
    b.Failure = DeferredFailure();
    b.Error = nullptr;
    open = &b;
  };
  // The block's room is made here, on the run's thread, and kept for the slot's later
  // blocks; the worker only fills it.
  auto closeBlock = [&] {
    if (open == nullptr) return;
    PassBlock& b = *open;
    const size_t count = b.Items.size();
    b.Exposures.reserve(count * static_cast<size_t>(iterations));
    b.WaterKg.reserve(count);
    b.Counted.reserve(count);
    b.Generator = st.Generators;
    st.Generators.discard(b.Draws);
    workers.publish(started++);
    open = nullptr;
    while (foldedCount < started && workers.isDone(foldedCount)) fold();
    checkCancel();
  };

  std::vector<uint8_t> held(static_cast<size_t>(run.Lookup.FoodFormCount) + 1, 0);
  std::vector<int16_t> touched;
  touched.reserve(held.size());
  std::vector<int16_t> memberSlots;
  DeferredFailure walkFailure;
  int32_t sequence = 0;
  for (size_t fi = 0; fi < sv.Files.size() && !walkFailure.Set; ++fi) {
    const IntakeFileData& file = sv.Files[fi];
    for (int32_t h = file.FirstHeader; h < file.FirstHeader + file.HeaderCount && !walkFailure.Set; ++h) {
      const IntakeHeader& header = sv.Headers[h];
      progress.yield();
      if (st.CancelRequested) throw EngineStop{StepStatus::Failed};
      ++run.HeaderCount;
      for (int32_t i = header.FirstPerson; i < header.FirstPerson + header.PersonCount && !walkFailure.Set; ++i) {
        const IntakePerson& person = sv.Persons[i];
        ++sequence;
        day.Person = &person;
        day.RecordGroupSequence = sequence;
        if (waterTest && WaterMissing(st.ConsumptionDatabase, person)) continue;
        TestPopulationMembership(run, person);
        if (!day.AnyMember) continue;
        memberSlots.assign(day.MemberSlots.begin(), day.MemberSlots.end());
        int32_t firstSlot = -1;  // in the open block, once it holds them
        for (int d = 1; d <= day.DayPasses; ++d) {
          // Blocks close on their work or their exposures' size, and at each intake file
          // (the floating sums are kept per file).
          if (open != nullptr && (open->File != static_cast<int32_t>(fi) || open->Work >= target ||
                                  open->Items.size() >= maxItems)) {
            closeBlock();
          }
          if (open == nullptr) {
            openBlock(static_cast<int32_t>(fi));
            firstSlot = -1;
          }
          if (firstSlot < 0) {
            firstSlot = static_cast<int32_t>(open->Slots.size());
            open->Slots.insert(open->Slots.end(), memberSlots.begin(), memberSlots.end());
          }
          day.DayIndex = static_cast<int16_t>(d);
          PassItem& item = open->Items.emplace_back();
          item.Person = i;
          item.Sequence = sequence;
          item.FirstSlot = firstSlot;
          item.SlotCount = static_cast<int16_t>(memberSlots.size());
          item.DayIndex = static_cast<int16_t>(d);
          open->HeaderCount = run.HeaderCount;
          try {
            DeferFailures defer(walkFailure);
            ReadPersonDayFoods(run, day);
          } catch (const EngineStop&) {
            break;  // the worker of its block meets the same failure; nothing after it is swept
          }
          const long long perIteration = DrawsPerIteration(run, day, held, touched);
          open->Draws += perIteration * iterations;
          open->Work += (perIteration + day.n + 1) * static_cast<long long>(iterations);
        }
      }
    }
  }
  closeBlock();
  while (foldedCount < started) foldNext();
  workers.stop();
  if (walkFailure.Set) FailRun(run, walkFailure.text, walkFailure.title, walkFailure.icon);
  endFile();
  while (headersShown < run.HeaderCount) progress.show(++headersShown);

  // 3. The workers' tables into the run's.
  for (const LaneTables& t : workers.lanes()) {
    for (size_t k = 0; k < t.BinWeight.size(); ++k) run.Bins.BinWeight[k] += t.BinWeight[k];
    for (int p = 0; p <= npop; ++p) {
      totals.WeightUsers[p] += t.WeightUsers[p];
      totals.CountUsers[p] += t.CountUsers[p];
      totals.LargestExposure[p] = std::max(totals.LargestExposure[p], t.LargestExposure[p]);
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
