// comma_line_read (Google Benchmark): a damaged line of numbers divided by commas read (and
// refused) by each reader that judges its decimal commas, through the reader's own entry
// point, at one size and at eight times that size (65,536 and 524,288 items run on after the
// line's first ones; about 128 KB and 1 MB).  The time of each reader grows with the line:
// the larger line takes about eight times as long.
//
//   The AGX walk (every AGX reader builds on it), over plat::testing::kLongCommaLines:
//     AgxWalk_NumbersThenAWord       the self-application probability "0,5,5,...,5 then a word"
//     AgxWalk_CommasAlone            the schedule line "1,3,0,6,0,0,...,0", read on as lines run
//                                    together up to the schedule name due on it
//     AgxWalk_EveryDecimalReading    lines run together up to a count beyond the limit: the
//                                    file read again for each of the 255 readings of the line
//                                    with some of its 8 joinable commas taken as points
//   The readers, on the first of them: tolv10's run reader (AgxRunReader) and set-up's format
//   pass (AgxSetup), Skedit10's Open (SkeditOpen), Scriber10's AGX collection
//   (ScriberCollect); Peakrun40's AcutSpec.txt (AcuteSpec: its second line "0,05,5,...,5 then
//   a word"), tolv10's timekeeper.txt (Timekeeper: a schedule line "0,2,5,...,5 then a word");
//   and plat::decimalCommaAmong on a line " 0,5 0,5 ... 0,5" (DecimalCommaAmong).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/agx/walk.h"
#include "peakrun40/core/acute_report_spec.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "scriber10/core/agx_collect.h"
#include "skedit10/core/agx_file.h"
#include "testing/agx_fixture.h"
#include "testing/small_run_libraries.h"
#include "testing/temp_dir.h"
#include "tolv10/core/readers/agx_run_reader.h"
#include "tolv10/core/readers/agx_setup.h"
#include "tolv10/core/readers/timekeeper.h"

namespace {

// A fresh folder of this benchmark's own for the readers that take a path (with its trailing
// separator), removed with what the benchmark wrote in it when the program ends.
const plat::testing::TempDir& benchDir() {
  static const plat::testing::TempDir dir("comma_line_read");
  return dir;
}
std::string benchFolder() { return benchDir().folder(); }

std::string runOn(const char* first, const char* item, int more, const char* tail) {
  std::string line = first;
  for (int i = 0; i < more; ++i) line += item;
  return line + tail;
}

// Sizes and the fit the report prints: time per item run on.
void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1 << 16)->Arg(1 << 19)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

void finish(benchmark::State& state, std::size_t bytes, bool refused) {
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
  if (!refused) state.SkipWithError("the damaged line was read without a fault");
}

// A whole reading of the file by the walk, as the scenario editor's rules read it.
void walkOver(benchmark::State& state, const plat::testing::LongCommaLine& line) {
  const std::string text = line.text(static_cast<int>(state.range(0)));
  bool refused = true;
  for (auto _ : state) {
    agx::Walk w;
    w.openText(text);
    std::vector<std::string> documentation;
    float version = 0;
    agx::AgxScenario sc;
    refused = !(w.readDocumentation(documentation) && w.readVersion(version) && agx::readCurrentLayout(w, sc));
    benchmark::DoNotOptimize(w.fault().line);
  }
  finish(state, text.size(), refused);
}

void BM_AgxWalk_NumbersThenAWord(benchmark::State& state) { walkOver(state, plat::testing::kLongCommaLines[0]); }
void BM_AgxWalk_CommasAlone(benchmark::State& state) { walkOver(state, plat::testing::kLongCommaLines[1]); }
void BM_AgxWalk_EveryDecimalReading(benchmark::State& state) { walkOver(state, plat::testing::kLongCommaLines[2]); }

void BM_AgxRunReader(benchmark::State& state) {
  const std::string text = plat::testing::kLongCommaLines[0].text(static_cast<int>(state.range(0)));
  int status = 0;
  for (auto _ : state) {
    plat::testing::SmallRunReading reading(benchFolder());
    status = 0;
    tolv10::LoadAgxTextForRun(text, "LONG.AGX", 1, 2, status, reading.run);
  }
  finish(state, text.size(), status != 0);
}

void BM_AgxSetup(benchmark::State& state) {
  const std::string text = plat::testing::kLongCommaLines[0].text(static_cast<int>(state.range(0)));
  int status = 0;
  for (auto _ : state) {
    plat::ScriptedUi ui;
    tolv10::AgxSetupTables tables;
    tolv10::AgxExtents extents;
    tolv10::LibraryTables libraries;
    tolv10::AgxReadContext c{tables, extents, libraries, benchFolder(), ui};
    tables.prepareRows(1);
    libraries.prepareRows(1);
    int version = 0;
    status = 0;
    tolv10::ReadAGXText(c, text, "long.agx", 1, 1, -1, version, status);
  }
  finish(state, text.size(), status != 0);
}

void BM_SkeditOpen(benchmark::State& state) {
  const std::string text = plat::testing::kLongCommaLines[0].text(static_cast<int>(state.range(0)));
  int status = 0;
  for (auto _ : state) {
    plat::ScriptedUi ui;
    skedit10::EditorState st;
    skedit10::ResetScenarioArrays(st);
    st.Session.WorkingFolder = benchFolder();
    status = 0;
    skedit10::ReadAGXText(st, ui, "long.agx", text, 0, status);
  }
  finish(state, text.size(), status != 0);
}

void BM_ScriberCollect(benchmark::State& state) {
  const std::string text = plat::testing::kLongCommaLines[0].text(static_cast<int>(state.range(0)));
  const std::string path = benchDir().write("long.agx", text);
  int status = 0;
  for (auto _ : state) {
    scriber10::ScriberState s;
    s.FileTypeCode = scriber10::kRdfInAgx;
    s.DistributionKind = "RDF";
    s.SourceFileName = path;
    plat::ScriptedUi ui;
    status = scriber10::ReadAGXDistributionFiles(s, ui);
  }
  finish(state, text.size(), status != 0);
}

void BM_AcuteSpec(benchmark::State& state) {
  const std::string text = " 0             1             0 \r\n" +
                           runOn(" 0,05", ",5", static_cast<int>(state.range(0)), " then a word\r\n") +
                           " 0             2             6 \r\n";
  benchDir().write(peakrun40::kSpecFileName, text);
  peakrun40::SpecRead read = peakrun40::SpecRead::Ok;
  for (auto _ : state) {
    peakrun40::AcuteRunState s;
    s.ProgramFolder = benchFolder();
    std::string where;
    read = peakrun40::ReadAcuteSpecFile(s, &where);
    benchmark::DoNotOptimize(where.size());
  }
  finish(state, text.size(), read == peakrun40::SpecRead::Unreadable);
}

void BM_Timekeeper(benchmark::State& state) {
  const std::string text =
      "NSEASONS: 1\r\nSEASONMONTHS(1): 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12\r\nNAGEGROUPS: 1\r\n"
      "AGEGROUP: 1, 0, 99\r\nSEASON(1)\r\nWEEKDAYS: 1\r\n" +
      runOn("0,2", ",5", static_cast<int>(state.range(0)), " then a word\r\n") + "WEEKENDS: 1\r\n1, 12, 6\r\n";
  int status = 0;
  for (auto _ : state) {
    plat::ScriptedUi ui;
    tolv10::TimekeeperTables tables;
    tolv10::TimekeeperPopulation population{0, 99};
    status = 0;
    tolv10::ReadTimekeeperText(text, status, tables, population, ui);
  }
  finish(state, text.size(), status != 0);
}

void BM_DecimalCommaAmong(benchmark::State& state) {
  const std::string line = runOn("", " 0,5", static_cast<int>(state.range(0)), "");
  std::string comma;
  for (auto _ : state) {
    comma = plat::decimalCommaAmong(line, static_cast<std::size_t>(state.range(0)));
    benchmark::DoNotOptimize(comma.size());
  }
  finish(state, line.size(), comma == "0,5");
}

BENCHMARK(BM_AgxWalk_NumbersThenAWord)->Apply(sizes);
BENCHMARK(BM_AgxWalk_CommasAlone)->Apply(sizes);
BENCHMARK(BM_AgxWalk_EveryDecimalReading)->Apply(sizes);
BENCHMARK(BM_AgxRunReader)->Apply(sizes);
BENCHMARK(BM_AgxSetup)->Apply(sizes);
BENCHMARK(BM_SkeditOpen)->Apply(sizes);
BENCHMARK(BM_ScriberCollect)->Apply(sizes);
BENCHMARK(BM_AcuteSpec)->Apply(sizes);
BENCHMARK(BM_Timekeeper)->Apply(sizes);
BENCHMARK(BM_DecimalCommaAmong)->Apply(sizes);

}  // namespace
