// Fuzz entry point: a value file of 4-byte singles, read as a value file of the
// distribution store and as the .PE2 of a water series of one to four years (the first
// byte picks the years).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "testing/fuzz_folder.h"
#include "tolv10/core/agm/water_files.h"
#include "tolv10/core/driver/setup_driver.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t bytes = size - 1;
  plat::testing::writeFuzzFile("values.ran", data + 1, bytes);
  const std::string folder = plat::testing::fuzzFolder().path();
  std::vector<float> values;
  check(tolv10::ReadValueFile("VALUES.RAN", folder, values));
  check(values.size() == bytes / 4);

  const tolv10::PrzmYears years{2001, 2001 + data[0] % 4};
  std::vector<float> series;
  std::string fault;
  const bool whole = tolv10::ReadWaterSeries(folder + "/values.ran", "w.PE1", years, series, fault);
  // A whole number of days, every day of the years there, each a residue of 0 or more (what
  // lies past them is kept as it stands).
  const long long days = tolv10::WaterSeriesDays(years);
  bool sound = bytes % 4 == 0 && static_cast<long long>(bytes / 4) >= days;
  for (long long d = 0; sound && d < days; ++d)
    sound = std::isfinite(values[static_cast<std::size_t>(d)]) && values[static_cast<std::size_t>(d)] >= 0.0f;
  check(whole == sound);
  // The series holds the same bits as the value file (NaN included).
  check(whole ? series.size() == values.size() &&
                    std::memcmp(series.data(), values.data(), values.size() * sizeof(float)) == 0
              : !fault.empty() && series.empty());
  return 0;
}
