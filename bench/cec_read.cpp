// cec_read: times the reading of the critical-exposure record file (TolvCEC.tmp) by the
// CEC report and listing's record reader: a generated file of N participant-iterations
// (each with its category lines and a few route-row lines) read record by record.
//
//   cec_read [--records N] [--repeat R]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/textio.h"
#include "tolv10/core/reports/cec_record_file.h"

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The file as the run writes it: a header of three route rows, then the records.
std::string cecText(int records) {
  plat::PrintWriter w;
  w.line("bench").num(1).endl().num(0.01f).num(20.0f).endl().line("07-04-2006/09:30:00");
  w.num(1000).num(7).endl().line("bench.R10").num(0).zone().num(1.0f).endl();
  w.num(3).endl().line("bench.AGM");
  for (int i = 1; i <= 3; ++i) w.num(i).text("LAWN.AGX, Chem: Lawn \\ Dermal").endl();
  w.num(1).zone().num(1).zone().num(1).endl();
  for (int r = 0; r < records; ++r) {
    w.num(100000LL + r / 10).num(5000LL + r / 20).num(1).num(r % 3 + 1).num(r % 10 + 1).num(r % 2 + 1).num(30);
    w.num(70.5f).num(12345LL).endl();
    w.num(4).endl();
    for (int c = 1; c <= 4; ++c) w.num(c % 2).num(c).num(0.001f * static_cast<float>(r % 97 + c)).endl();
    w.num(3).endl();
    for (int k = 1; k <= 3; ++k) w.num(k).num(k).num(0.0005f * static_cast<float>(r % 89 + k)).endl();
  }
  return w.contents();
}

}  // namespace

int main(int argc, char** argv) {
  int records = 200000, repeat = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--records" && i + 1 < argc) records = std::atoi(argv[++i]);
    else if (a == "--repeat" && i + 1 < argc) repeat = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: cec_read [--records N] [--repeat R]\n");
      return 2;
    }
  }
  if (records < 1 || repeat < 1) return 2;
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "cec_read_bench.tmp";
  {
    const std::string text = cecText(records);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    } else {
      return 1;
    }
  }
  std::printf("cec_read: %d records, %.1f MB\n", records,
              static_cast<double>(std::filesystem::file_size(path)) / 1048576.0);
  const tolv10::CecFileLayout layout{true, false};
  for (int rep = 0; rep < repeat; ++rep) {
    const auto start = std::chrono::steady_clock::now();
    tolv10::CecRecordReader reader;
    if (!reader.open(path.string(), layout)) return 1;
    tolv10::CecRecord record;
    long long lines = 0;
    while (reader.next(record) == tolv10::CecRecordReader::Next::Record)
      lines += static_cast<long long>(record.categories.size() + record.routeRows.size());
    if (reader.damaged() || reader.recordsRead() != records) {
      std::fprintf(stderr, "read %lld of %d records%s\n", reader.recordsRead(), records,
                   reader.damaged() ? " (damaged)" : "");
      return 1;
    }
    std::printf("read %lld records (%lld lines) in %.3f s\n", reader.recordsRead(), lines, seconds(start));
  }
  std::filesystem::remove(path);
  return 0;
}
