#include "tolv10/core/driver/sweep_threads.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/clock.h"
#include "tolv10/core/driver/exposure_bins.h"
#include "tolv10/core/driver/iteration_log.h"
#include "tolv10/core/driver/run_driver_steps.h"

namespace tolv10 {

namespace {

// A participant's iterations first to last, in a block.
struct Segment {
  ParticipantSnapshot who;
  int first = 1, last = 1;
  int PeriodFirstDay = 0;   // as its first iteration starts (type 1: the day of the iteration before)
  int Seed = 0;             // the seed its first iteration is seeded with
  std::size_t progressBefore = 0;  // the block's progress texts counted before it
};

// A block of the sweep in one slot of the ring of blocks in flight: filled by the walk,
// computed by a worker, folded in sweep order; then the slot takes a later block (its
// buffers keep their room).
struct Block {
  std::vector<Segment> segments;
  std::vector<std::string> progress;   // the progress texts counted before its participants
  long long iterations = 0;
  // Filled by the worker.
  IterationLog log;
  std::array<WorkFile, kLoggedFiles> files;
  plat::BuiltinRng endBuiltin;         // the generators after its last iteration
  common::MTRNG endMt;
  bool failed = false;                 // the worker stopped at (failSegment, failIteration)
  std::size_t failSegment = 0;
  int failIteration = 0;
  plat::MessageSpec message;
  std::exception_ptr error;
  bool done = false;
};

// Blocks cut by the work they hold: about kBlockSeconds of a worker's time (measured on
// the blocks computed so far; kFirstBlockIterations until the first is), at most about
// kBlockBytes of logged values and records (so that the blocks in flight hold a bounded
// memory, whatever the iterations), and several per thread when the period holds few
// participant-iterations (at least kMinBlockIterations each).
constexpr double kBlockSeconds = 0.004;
constexpr long long kFirstBlockIterations = 32;
constexpr long long kMinBlockIterations = 16;
constexpr double kBlockBytes = 1 << 18;
constexpr auto kServiceInterval = std::chrono::milliseconds(20);

// Whether the census region can change what an iteration does: residential exposure, and
// a route row whose household probability differs between two chosen regions.
bool RegionMatters(const DriverRun& run, const DriverSetup& setup) {
  const RunSettings& s = run.pass.run;
  if (s.g_IncludeNonDietary != "Y") return false;
  const std::array<int, 10>& chosen = s.g_Regions;
  for (std::size_t r = 1; r < setup.scenarios.rows.size(); ++r) {
    const std::array<float, 10>& p = setup.scenarios.rows[r].HouseholdUseProbability;
    int first = 0;
    for (int k = 1; k <= 9; ++k) {
      if (chosen[static_cast<std::size_t>(k)] == 0) continue;
      if (first == 0)
        first = k;
      else if (p[static_cast<std::size_t>(k)] != p[static_cast<std::size_t>(first)])
        return true;
    }
  }
  return false;
}

class ParallelSweep {
 public:
  ParallelSweep(DriverRun& run, DriverRunSteps& steps, int threads)
      : run_(run), steps_(steps), passes_(steps.passes), threads_(threads), rngType_(run.settings().g_RngType) {
    const RunSettings& s = run.settings();
    type_ = s.g_AnalysisType;
    iterationsEach_ = std::max(run.values.NIterations, 1);
    seed0_ = run.values.Seed;
    clockSeed_ = run.values.ClockSeed;
    cecPass_ = run.values.CecPass;
    seedAfter_ = seed0_ == 0 && cecPass_ != 0 ? 1 : seed0_;
    regionMatters_ = RegionMatters(run, steps.setup);
    const IterationRun& it = steps.runner.iterations;
    regions_ = CensusRegions(it.RegionFlags, it.RegionCumulativeShare);
    startBuiltin_ = run.state.builtinRng;
    startMt_ = run.state.mt;
    trueBuiltin_ = startBuiltin_;
    trueMt_ = startMt_;
    base_ = steps.periodTargets(run, passes_, nullptr);
    real_ = {base_.dump, base_.maxFile, base_.quarterly, base_.cec};
    anyFile_ = std::any_of(real_.begin(), real_.end(), [](const WorkFile* f) { return f != nullptr; });
    calibrates_ = base_.CalibrationPass && type_ == 10;
    // The blocks' size: several per thread over the period's iterations.
    const long long total = static_cast<long long>(run.survey.Participants.size()) * iterationsEach_;
    share_ = std::max<long long>(total / (static_cast<long long>(threads) * 8), kMinBlockIterations);
    ring_.resize(static_cast<std::size_t>(threads) * 3 + 1);
    for (auto& b : ring_) b = std::make_unique<Block>();
    steps.prepareLanes(run, threads + 1);
    for (int k = 0; k <= threads; ++k) {
      SweepLane& lane = steps.lane(k);
      lane.scales.BinCount = passes_.results.BinCount;
      lane.scales.BinScale = passes_.results.BinScale;
      lane.daysOf = nullptr;
    }
    // The walk's generators for the chain of type 1's random days.
    walkBuiltin_ = startBuiltin_;
    walkMt_ = startMt_;
    walkSeeding_ = steps.runner.iterations.seeding;
    walkSeeding_.g_Seed = seed0_;
    walkSeeding_.CecPass = cecPass_;
    walkSeeding_.ClockSeed = clockSeed_;
    walkDay_ = passes_.PeriodFirstDay;
  }

  ~ParallelSweep() { stop(); }

  void sweep() {
    for (int k = 0; k < threads_; ++k) workers_.emplace_back([this, k] { work(steps_.lane(k)); });
    walk();
    {
      std::unique_lock<std::mutex> lock(mutex_);
      walkEnded_ = true;
    }
    wake_.notify_all();
    // Until every block is folded (or the fold stopped).
    for (;;) {
      service();
      std::unique_lock<std::mutex> lock(mutex_);
      if (halted_ || folded_ == published_) break;
      awaitFold(lock, 0);
    }
    stop();
    service();
    if (error_) std::rethrow_exception(error_);
    if (failure_) {
      run_.ui.message(*failure_);
      StopRun(1);
    }
    // The progress counted after the last block (up to a participant that stops the run).
    if (fillingOpen_)
      for (const std::string& text : filling().progress) run_.host.setProgressText(text);
    if (walkFailure_.set) FailRun(run_, walkFailure_);
    // What the one-thread sweep leaves: the generators after the last iteration, the seed,
    // type 1's last random day, the counts.
    run_.state.builtinRng = trueBuiltin_;
    run_.state.mt = trueMt_;
    if (firstIterationDone_) run_.values.Seed = seedAfter_;
    if (type_ == 1) passes_.PeriodFirstDay = walkDay_;
    for (int k = 0; k <= threads_; ++k) {
      RunCounts& c = steps_.lane(k).runner.counts;
      if (k == threads_) {  // the fold's lane: iterations computed a second time
        c.recomputed = c.iterations;
        c.iterations = 0;
      }
      steps_.runner.counts.add(c);
      c = RunCounts{};
    }
  }

 private:
  Block& slot(std::size_t b) { return *ring_[b % ring_.size()]; }
  Block& filling() { return slot(published_); }

  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_)
      if (t.joinable()) t.join();
    workers_.clear();
  }

  // ---- the run's thread

  // The progress texts of the blocks folded, a turn of the event loop (at most every
  // 50 ms) and the cancel flag.
  void service() {
    std::vector<std::string> texts;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      texts.swap(shownTexts_);
    }
    for (const std::string& text : texts) run_.host.setProgressText(text);
    YieldAndTestCancel(run_);
  }

  // The survey walked as the one-thread sweep walks it, into blocks.
  void walk() {
    const SupportSettings& sup = run_.state.support;
    auto lastService = std::chrono::steady_clock::now();
    if (!acquireSlot()) return;
    for (int k = std::max(sup.g_FirstIntakeSet, 1); k <= std::min(sup.g_LastIntakeSet, 4); ++k) {
      const IntakeSetRange& r = run_.survey.Sets[static_cast<std::size_t>(k)];
      for (int32_t i = r.First; i < r.First + r.Count; ++i) {
        const std::string text = CountSweptHeader(run_, false);
        if (!text.empty()) filling().progress.push_back(text);
        if (std::chrono::steady_clock::now() - lastService >= kServiceInterval) {
          service();
          lastService = std::chrono::steady_clock::now();
          std::lock_guard<std::mutex> lock(mutex_);
          if (halted_) return;
        }
        const IntakeParticipant& p = run_.survey.Participants[static_cast<std::size_t>(i)];
        if (!SelectParticipant(run_, p, false, walkFailure_)) {
          if (walkFailure_.set) {
            publish();
            return;
          }
          continue;
        }
        if (!add(SnapshotOf(run_, SweptParticipant{&p, run_.sweep.SequentialNumber, p.RawAge}))) return;
      }
    }
    publish();
  }

  // The participant's iterations into blocks; false when the sweep stopped meanwhile.
  bool add(const ParticipantSnapshot& who) {
    int first = 1;
    while (first <= iterationsEach_) {
      Block& block = filling();
      const long long room = std::max<long long>(blockTarget() - block.iterations, 1);
      const int last = static_cast<int>(std::min<long long>(iterationsEach_, first + room - 1));
      Segment seg;
      seg.who = who;
      seg.first = first;
      seg.last = last;
      seg.PeriodFirstDay = walkDay_;
      seg.Seed = walkSeeding_.g_Seed;
      seg.progressBefore = block.progress.size();
      if (type_ == 1) {
        // The chain of random days: each iteration's seed takes the day of the one before.
        IterationGenerator g(walkBuiltin_, walkMt_, rngType_);
        for (int it = first; it <= last; ++it)
          walkDay_ = NextRandomAnalysisDay(g, steps_.runner.iterations, walkSeeding_, walkDay_, it,
                                           who.swept.SequentialNumber);
      } else if (walkSeeding_.g_Seed == 0 && cecPass_ != 0) {
        walkSeeding_.g_Seed = 1;
      }
      block.segments.push_back(seg);
      block.iterations += last - first + 1;
      first = last + 1;
      if (block.iterations >= blockTarget()) {
        publish();
        if (!acquireSlot()) return false;
      }
    }
    return true;
  }

  long long blockTarget() {
    std::lock_guard<std::mutex> lock(mutex_);
    double t = static_cast<double>(share_);
    t = std::min(t, secondsPerIteration_ > 0 ? kBlockSeconds / secondsPerIteration_ : static_cast<double>(kFirstBlockIterations));
    if (bytesPerIteration_ > 0) t = std::min(t, kBlockBytes / bytesPerIteration_);
    return std::max<long long>(static_cast<long long>(t), 1);
  }

  // The filling block handed to the workers (when it holds any iteration).
  void publish() {
    if (!fillingOpen_ || filling().segments.empty()) return;
    fillingOpen_ = false;
    bool idle = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      filling().done = false;
      ++published_;
      idle = idle_ > 0;
    }
    if (idle) wake_.notify_one();
  }

  // Waits (the lock held) until the fold has brought the blocks in flight down to
  // inFlight or stopped, or for the next turn of the windows.
  void awaitFold(std::unique_lock<std::mutex>& lock, std::size_t inFlight) {
    wantInFlight_ = inFlight;
    runWaits_ = true;
    over_.wait_for(lock, kServiceInterval);
    runWaits_ = false;
  }

  // Waits for a free slot of the ring (serving the windows meanwhile) and empties it for
  // the walk; false when the sweep stopped.  A full ring is waited on until half of it is
  // free, so that the walk fills several slots a time and is woken seldom.
  bool acquireSlot() {
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        if (halted_) return false;
        if (published_ - folded_ < ring_.size()) break;
        awaitFold(lock, ring_.size() / 2);
      }
      service();
    }
    Block& b = filling();
    b.segments.clear();
    b.progress.clear();
    b.iterations = 0;
    fillingOpen_ = true;
    return true;
  }

  // ---- the workers

  void work(SweepLane& lane) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (stopping_ || halted_) return;
      if (next_ < published_) {
        const std::size_t b = next_++;
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        compute(slot(b), lane);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        lock.lock();
        const double each = took.count() / static_cast<double>(std::max<long long>(slot(b).iterations, 1));
        secondsPerIteration_ = secondsPerIteration_ > 0 ? 0.75 * secondsPerIteration_ + 0.25 * each : each;
        slot(b).done = true;
        sequence(lock);
      } else {
        // Blocks folded by whichever worker finished the one next in order: a worker
        // waits only for blocks to compute.
        ++idle_;
        wake_.wait(lock);
        --idle_;
      }
    }
  }

  // The lane's steps writing to `block` (its log and its files held in memory).
  void aim(SweepLane& lane, Block& block) {
    IterationOutputTargets t = base_;
    t.results = &lane.scales;
    t.ui = &lane.ui;
    t.calibration = nullptr;
    WorkFile* const real[kLoggedFiles] = {base_.dump, base_.maxFile, base_.quarterly, base_.cec};
    WorkFile** const mine[kLoggedFiles] = {&t.dump, &t.maxFile, &t.quarterly, &t.cec};
    for (std::size_t f = 0; f < kLoggedFiles; ++f) {
      block.files[f].openInMemory();
      *mine[f] = real[f] ? &block.files[f] : nullptr;
    }
    ResidentialWork& home = lane.runner.homeWork;
    t.cecRows = lane.runner.iterations.residentialWork ? &home.CecRowExposure : nullptr;
    t.cecDailyRows = lane.runner.iterations.residentialWork ? &home.CecRowDailyExposure : nullptr;
    block.log.clear();
    t.log = &block.log;
    lane.outputs.targets = t;
    lane.ui.clear();
  }

  // The pass values a segment's iterations read.
  PassView passFor(int seed, int day) const {
    PassView v;
    v.NIterations = iterationsEach_;
    v.Seed = seed;
    v.ClockSeed = clockSeed_;
    v.CecPass = cecPass_;
    v.CecRecords = passes_.CecFileOpen;
    v.PeriodFirstDay = day;
    v.DaysInPeriod = passes_.DaysInPeriod;
    v.results = nullptr;
    return v;
  }

  // Runs iterations first..last of who on the lane; the run status.
  int simulate(SweepLane& lane, const ParticipantSnapshot& who, int first, int last, PassView& pass) {
    if (lane.daysOf != who.swept.record) {
      lane.daysOf = nullptr;
      if (const int status = lane.runner.loadDays(run_.survey, who, lane.ui)) return status;
      lane.daysOf = who.swept.record;
    }
    IterationGenerator g(lane.builtin, lane.mt, rngType_);
    lane.outputs.startParticipant(SweptIdentity(who), lane.runner.state);
    const int status = lane.runner.simulateRange(pass, who, first, last, lane.outputs, g, lane.ui);
    lane.outputs.finishIterations(lane.runner.state);
    return status;
  }

  void compute(Block& block, SweepLane& lane) {
    block.failed = false;
    block.error = nullptr;
    aim(lane, block);
    // Every block starts from the generators the sweep started with: the first block's
    // first census region is the run's, the others' a guess that the fold checks.
    lane.builtin = startBuiltin_;
    lane.mt = startMt_;
    try {
      for (std::size_t s = 0; s < block.segments.size(); ++s) {
        const Segment& seg = block.segments[s];
        PassView pass = passFor(seg.Seed, seg.PeriodFirstDay);
        if (simulate(lane, seg.who, seg.first, seg.last, pass) != 0) {
          block.failed = true;
          block.failSegment = s;
          block.failIteration = lane.daysOf ? lane.runner.state.Iteration : seg.first;
          block.message = lane.ui.kept().value_or(plat::MessageSpec{"The analysis stopped.", ""});
          return;
        }
      }
      block.endBuiltin = lane.builtin;
      block.endMt = lane.mt;
    } catch (...) {
      block.error = std::current_exception();
    }
  }

  // ---- the fold, in sweep order (one worker at a time)

  // With the lock held: folds the finished blocks in order, or has the worker doing it
  // look again.
  void sequence(std::unique_lock<std::mutex>& lock) {
    if (sequencing_) {
      again_ = true;
      return;
    }
    sequencing_ = true;
    do {
      again_ = false;
      while (!halted_ && folded_ < published_ && slot(folded_).done) {
        Block& block = slot(folded_);
        lock.unlock();
        std::exception_ptr error = block.error;
        std::optional<plat::MessageSpec> failure;
        if (!error) {
          try {
            failure = fold(block);
          } catch (...) {
            error = std::current_exception();
          }
        }
        lock.lock();
        if (error || failure) {
          // The progress shown up to the participant that stops the run.
          if (failure && failSegment_ < block.segments.size())
            for (std::size_t t = 0; t < block.segments[failSegment_].progressBefore; ++t)
              shownTexts_.push_back(std::move(block.progress[t]));
          error_ = error;
          failure_ = failure;
          halted_ = true;
          break;
        }
        const double bytes = static_cast<double>(heldBytes(block)) / static_cast<double>(std::max<long long>(block.iterations, 1));
        bytesPerIteration_ = std::max(bytesPerIteration_, bytes);
        for (std::string& text : block.progress) shownTexts_.push_back(std::move(text));
        ++folded_;
        if (runWaits_ && published_ - folded_ <= wantInFlight_) {
          runWaits_ = false;
          over_.notify_one();
        }
      }
    } while (again_ && !stopping_ && !halted_);
    sequencing_ = false;
    if (halted_) {
      over_.notify_all();
      wake_.notify_all();
    }
  }

  // What a computed block holds: its log and its records.
  static std::size_t heldBytes(Block& block) {
    const IterationLog& log = block.log;
    std::size_t n = log.values.size() * sizeof(LoggedExposure) + log.marks.size() * sizeof(IterationMark) +
                    log.calibrations.size() * sizeof(QuarterCalibrationMaxima) +
                    log.margins.size() * sizeof(MarginsByKind) + log.recordStarts.size() * sizeof(RecordStarts);
    for (WorkFile& f : block.files) n += f.out().contents().size();
    return n;
  }

  // The census region the generators (as an iteration left them) give the next iteration.
  int nextRegion() const {
    plat::BuiltinRng builtin = trueBuiltin_;
    common::MTRNG mt = trueMt_;
    IterationGenerator g(builtin, mt, rngType_);
    int region = 0;
    DrawCensusRegion(g, regions_, region);
    return region;
  }

  // Adds mark m of the log (records in files) to the period's results and the run's work
  // files; a failed write gives its message.
  std::optional<plat::MessageSpec> apply(const IterationLog& log, std::size_t m, std::array<WorkFile, kLoggedFiles>& files,
                                         int32_t w, bool user) {
    if (user) addUser(w);
    addMarks(log, m, m + 1, w);
    return anyFile_ ? writeRecords(log, m, files) : std::nullopt;
  }

  void addUser(int32_t w) {
    passes_.results.WeightedUsers += static_cast<double>(w);
    passes_.results.UnweightedUsers += 1.0;
  }

  // The values, margins and calibration maxima of marks [first, end) added to the period's
  // results: each kind of sum takes its additions in the marks' order, as mark by mark.
  void addMarks(const IterationLog& log, std::size_t first, std::size_t end, int32_t w) {
    if (first == end) return;
    PeriodResults& r = passes_.results;
    const uint32_t valuesEnd = log.valuesEnd(end - 1);
    for (uint32_t v = log.marks[first].firstValue; v < valuesEnd; ++v) {
      const LoggedExposure& e = log.values[v];
      AddBinnedExposure(r, e.kind, e.category, e.value, e.bin, w);
    }
    for (std::size_t m = first; m < end && m < log.margins.size(); ++m) {
      const MarginsByKind& margins = log.margins[m];
      for (int k = 0; k < 3; ++k)
        if (margins[static_cast<std::size_t>(k)] != 0.0f) AddToMoeHistogram(r, margins[static_cast<std::size_t>(k)], k, w);
    }
    if (calibrates_)
      for (std::size_t m = first; m < end; ++m) addCalibration(log.calibration(m));
  }

  void addCalibration(const QuarterCalibrationMaxima& c) {
    QuarterCalibrationMaxima& cal = steps_.calibrationMaxima();
    for (auto [to, from] : {std::pair{&cal.Inhal, c.Inhal}, std::pair{&cal.Dermal, c.Dermal}, std::pair{&cal.Oral, c.Oral},
                            std::pair{&cal.Diet, c.Diet}, std::pair{&cal.Water, c.Water}})
      if (from > *to) *to = from;
  }

  // The records of mark m appended to the run's work files; a failed write gives its message.
  std::optional<plat::MessageSpec> writeRecords(const IterationLog& log, std::size_t m, std::array<WorkFile, kLoggedFiles>& files) {
    const RecordStarts starts = log.recordStartsOf(m);
    const RecordStarts next = log.recordStartsOf(m + 1);
    for (std::size_t f = 0; f < kLoggedFiles; ++f) {
      WorkFile* const real = real_[f];
      if (!real) continue;
      const std::string& text = files[f].out().contents();
      const std::size_t from = starts[f];
      const std::size_t to = m + 1 < log.marks.size() ? next[f] : text.size();
      if (to <= from) continue;
      real->out().text(std::string_view(text).substr(from, to - from));
      if (!real->endRecord()) return plat::MessageSpec{real->failureText(), "", plat::Buttons::OK, plat::Icon::Exclamation};
    }
    return std::nullopt;
  }

  // Computes iteration `it` of the segment again on the fold's lane, from the generators
  // as the iteration before left them, and adds it.
  std::optional<plat::MessageSpec> recompute(const Segment& seg, int it, int day) {
    SweepLane& lane = steps_.lane(threads_);
    aim(lane, scratch_);
    lane.builtin = trueBuiltin_;
    lane.mt = trueMt_;
    PassView pass = passFor(firstIterationDone_ ? seedAfter_ : seed0_, day);
    const int status = simulate(lane, seg.who, it, it, pass);
    trueBuiltin_ = lane.builtin;
    trueMt_ = lane.mt;
    trueDay_ = pass.PeriodFirstDay;
    firstIterationDone_ = true;
    std::optional<plat::MessageSpec> written;
    if (!scratch_.log.marks.empty())
      written = apply(scratch_.log, 0, scratch_.files, seg.who.StatisticalWeight, status == 0 && scratch_.log.marks[0].user);
    if (status != 0) return lane.ui.kept().value_or(plat::MessageSpec{"The analysis stopped.", ""});
    return written;
  }

  // A finished block into the period's results and the run's files, iteration by
  // iteration; the message of the iteration that stops the run.
  std::optional<plat::MessageSpec> fold(Block& block) {
    // The first block started from the run's own generators.
    bool synced = !regionMatters_ || !firstIterationDone_;
    std::size_t m = 0;
    for (std::size_t s = 0; s < block.segments.size(); ++s) {
      const Segment& seg = block.segments[s];
      const int32_t w = seg.who.StatisticalWeight;
      failSegment_ = s;
      if (synced && !(block.failed && s >= block.failSegment)) {
        // Every iteration of the segment computed, from the generators the run has here.
        const std::size_t end = m + static_cast<std::size_t>(seg.last - seg.first + 1);
        for (std::size_t k = m; k < end; ++k)
          if (block.log.marks[k].user) addUser(w);
        addMarks(block.log, m, end, w);
        if (anyFile_)
          for (; m < end; ++m)
            if (auto stop = writeRecords(block.log, m, block.files)) return stop;
        m = end;
        firstIterationDone_ = true;
        continue;
      }
      for (int it = seg.first; it <= seg.last; ++it, ++m) {
        const bool failsHere = block.failed && s == block.failSegment && it == block.failIteration;
        const bool beyond = block.failed && (s > block.failSegment || (s == block.failSegment && it > block.failIteration));
        const bool logged = m < block.log.marks.size() && !beyond;
        if (!synced && logged && !failsHere && nextRegion() == block.log.marks[m].region) synced = true;
        if (!synced || beyond) {
          const int day = it == seg.first ? seg.PeriodFirstDay : logged ? block.log.marks[m].PeriodFirstDay : trueDay_;
          if (auto stop = recompute(seg, it, day)) return stop;
          continue;
        }
        if (logged) {
          if (auto stop = apply(block.log, m, block.files, w, !failsHere && block.log.marks[m].user)) return stop;
        }
        firstIterationDone_ = true;
        if (failsHere) return block.message;
      }
    }
    if (synced) {
      trueBuiltin_ = block.endBuiltin;
      trueMt_ = block.endMt;
    }
    return std::nullopt;
  }

  DriverRun& run_;
  DriverRunSteps& steps_;
  DriverPasses& passes_;
  const int threads_;
  const int rngType_;
  int type_ = 1, iterationsEach_ = 1, seed0_ = 0, seedAfter_ = 0, cecPass_ = 0;
  int clockSeed_ = 0;  // the run's clock seed: every lane seeds a seed of 0 from the one value
  bool regionMatters_ = false;
  CensusRegions regions_{{}, {}};
  plat::BuiltinRng startBuiltin_;
  common::MTRNG startMt_;
  IterationOutputTargets base_;
  std::array<WorkFile*, kLoggedFiles> real_{};  // the run's work files the iterations write to
  bool anyFile_ = false;
  bool calibrates_ = false;                     // the quarterly calibration maxima kept
  long long share_ = kMinBlockIterations;
  std::vector<std::unique_ptr<Block>> ring_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, over_;
  // Under the lock.
  std::size_t published_ = 0, next_ = 0, folded_ = 0;
  bool stopping_ = false, sequencing_ = false, again_ = false, halted_ = false, walkEnded_ = false;
  double bytesPerIteration_ = 0;
  double secondsPerIteration_ = 0;  // a worker's time per participant-iteration (smoothed)
  int idle_ = 0;                    // workers waiting for a block
  bool runWaits_ = false;           // the run's thread waits for the fold ...
  std::size_t wantInFlight_ = 0;    // ... to bring the blocks in flight down to this
  std::vector<std::string> shownTexts_;
  std::exception_ptr error_;
  std::optional<plat::MessageSpec> failure_;
  // The walk's (the run's thread).
  bool fillingOpen_ = false;      // the block filling holds what the walk counted last
  RunFailure walkFailure_;
  plat::BuiltinRng walkBuiltin_;
  common::MTRNG walkMt_;
  SeedingState walkSeeding_;
  int walkDay_ = 0;
  // The fold's (one worker at a time, handed over under the lock).
  plat::BuiltinRng trueBuiltin_;
  common::MTRNG trueMt_;
  int trueDay_ = 0;
  bool firstIterationDone_ = false;
  std::size_t failSegment_ = 0;   // the segment the fold stands at
  Block scratch_;
};

}  // namespace

int ResolveRunThreads(int requested) {
  if (requested > 0) return std::min(requested, 64);
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(std::min(cores, 64u));
}

int SweepThreadCount(const DriverRun& run, const DriverRunSteps& steps, int threads) {
  const RunSettings& s = run.pass.run;
  if (threads <= 1 || run.single.ParticipantId != 0 || run.PopulationSizeOnly || run.trace.isOpen()) return 1;
  // One sequence for the whole run: its blocks cannot start where they belong.
  if (s.g_RngType == 1) return 1;
  // Type 1 chains the random days; the walk works them out, which it cannot when
  // timekeeping may compute an iteration again.
  if (s.g_AnalysisType == 1 && steps.setup.TimekeepingInUse != 0) return 1;
  // The application dates of the first scenario file come from the iteration before when
  // its link code is a number.
  const IterationRun& it = steps.runner.iterations;
  if (it.sources.IncludeNonDietary && it.residential && it.residential->model) {
    const ResidentialRun& home = *it.residential;
    for (int t = 1; t <= home.files_count(); ++t) {
      const ResidentialFile& f = home.files[static_cast<std::size_t>(t)];
      const int row = f.RouteRow[1] ? f.RouteRow[1] : f.RouteRow[2] ? f.RouteRow[2] : f.RouteRow[3];
      if (row == 0) continue;
      if (home.model->links[static_cast<std::size_t>(row)].numeric()) return 1;
      break;
    }
  }
  return threads;
}

void SweepOnThreads(DriverRun& run, DriverRunSteps& steps, int threads) {
  run.Step = "sweeping the population";
  LoadRunSurvey(run);
  SweepState& w = run.sweep;
  w.SequentialNumber = 0;
  w.RecordCount = 0;
  w.PercentShown = {};
  ParallelSweep sweep(run, steps, threads);
  sweep.sweep();
  run.host.setProgressText(SweepProgressText(w.ProgressCaption, 100));
  YieldAndTestCancel(run);
}

}  // namespace tolv10
