// sampledata: writes the synthetic survey and reference data into a folder.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/sampledata/residue_samples.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/scenario_set.h"

namespace {

// Turns the command line into one Options value, then runs up to three writers in a fixed order:
// the main data set, the sample residue files and the residential scenario set. The main generator
// comes first because it fills the summary, whose folder names the later steps take as their
// targets. The writers share one error string, and the first failure ends the run, so files from
// steps already finished stay on disk. The exit status is 2 for a bad command line, 1 for a failed
// writer and 0 for success or a help request.
void usage(std::FILE* to) {
  std::fputs(
      "Usage: sampledata --out DIR [--type 0|2] [--participants N | --large] [--seed S]\n"
      "                  [--no-setup] [--sample-residues] [--aggregate [--intake-sets 3|4] [--no-aggregate-setup]]\n"
      "                  [--scenarios [--scenario-folder SUB]]\n"
      "       sampledata --out DIR --older-build [--type 0|1|2] [--participants N] [--seed S] [--no-setup]\n"
      "                  [--sample-residues]\n"
      "Writes the support list, reference tables, survey intake files and mean-consumption\n"
      "files of a dietary database into DIR (intake files in DIR/consumption), and a\n"
      "SetupDREVNH.txt pointing at DIR/residues and DIR/consumption.\n"
      "  --type 2         two-day survey, one participant per header (default)\n"
      "  --type 0         older survey with households of several persons\n"
      "  --participants N persons with survey data (default 300)\n"
      "  --large          about 28,000 participants\n"
      "  --seed S         seed of the survey (default 20240611)\n"
      "  --no-setup       do not write SetupDREVNH.txt\n"
      "  --sample-residues  also a point-estimate and a Monte Carlo residue file (with their\n"
      "                   RDF files) in the residue folder the set-up file names, and the\n"
      "                   acute program's AcutSpec.txt (with --aggregate the two residue files\n"
      "                   and their RDF files in DIR/work too); files already there are kept\n"
      "  --aggregate      also the aggregate program's files: TolvSupport.txt, its intake data\n"
      "                   sets (DIR/consumption/aggdt.*), the participant and household\n"
      "                   look-up files, timekeeper.txt, a daily water residue series\n"
      "                   DIR/water/series.csv and setuptolv.txt naming DIR/work and\n"
      "                   DIR/consumption\n"
      "  --intake-sets N  number of the aggregate program's intake data sets (3 or 4; default 3)\n"
      "  --no-aggregate-setup  do not write setuptolv.txt\n"
      "  --scenarios      also the residential scenario set: the AGM list residential.agm, its\n"
      "                   twelve AGX files, their contact and residue libraries and distribution\n"
      "                   files, in DIR/work (the working folder setuptolv.txt names); files\n"
      "                   already there are kept\n"
      "  --scenario-folder SUB  the scenario set into DIR/SUB instead\n"
      "  --older-build    the older editor's data set (DrevVEZE3) for database type 0, 1\n"
      "                   (one-day survey) or 2, with setup98.fil (and a SetupDREVNH.txt for the\n"
      "                   documenter, kept when there)\n",
      to);
}

// Accepts the text only if strtoll consumes all of it: an empty text leaves end at the start, and
// "12x" leaves end on the x. A number too large for long long comes back as the type's limit,
// which lies outside the ranges used below and is refused there. On failure out keeps its earlier
// value.
bool parseNumber(const char* text, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  sampledata::Options options;
  std::string out;
  bool sampleResidues = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Fetches the argument after the current option and moves i onto it, so the loop does not read
    // the value as an option of its own. It ends the program with status 2 when nothing follows,
    // so callers need no check for null.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "sampledata: %s needs a value\n", what);
        std::exit(2);
      }
      return argv[++i];
    };
    long long n = 0;
    if (arg == "--out") {
      out = value("--out");
    } else if (arg == "--type") {
      if (!parseNumber(value("--type"), 0, 2, n)) {
        std::fputs("sampledata: --type must be 0, 1 or 2\n", stderr);
        return 2;
      }
      options.databaseType = static_cast<int>(n);
    } else if (arg == "--participants") {
      if (!parseNumber(value("--participants"), 1, 100000, n)) {
        std::fputs("sampledata: --participants must be a number from 1 to 100000\n", stderr);
        return 2;
      }
      options.participants = static_cast<int>(n);
    } else if (arg == "--large") {
      // Writes the same field as --participants, so whichever of the two comes later on the
      // command line wins.
      options.participants = sampledata::kLargeParticipants;
    } else if (arg == "--seed") {
      // The upper bound is 2^32 - 1, the largest value a uint32_t holds, so the cast below cannot
      // change the seed.
      if (!parseNumber(value("--seed"), 0, 4294967295LL, n)) {
        std::fputs("sampledata: --seed must be a number from 0 to 4294967295\n", stderr);
        return 2;
      }
      options.seed = static_cast<uint32_t>(n);
    } else if (arg == "--no-setup") {
      options.writeSetupFile = false;
    } else if (arg == "--sample-residues") {
      sampleResidues = true;
    } else if (arg == "--older-build") {
      options.olderBuild = true;
    } else if (arg == "--aggregate") {
      options.aggregate = true;
    } else if (arg == "--intake-sets") {
      if (!parseNumber(value("--intake-sets"), 3, 4, n)) {
        std::fputs("sampledata: --intake-sets must be 3 or 4\n", stderr);
        return 2;
      }
      options.aggregateIntakeSets = static_cast<int>(n);
    } else if (arg == "--no-aggregate-setup") {
      options.writeAggregateSetupFile = false;
    } else if (arg == "--scenarios") {
      options.scenarios = true;
    } else if (arg == "--scenario-folder") {
      options.scenarioSubfolder = value("--scenario-folder");
    } else if (arg == "--help" || arg == "-h") {
      usage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "sampledata: unknown argument %s\n", arg.c_str());
      usage(stderr);
      return 2;
    }
  }
  // Tested after the loop because --older-build may follow --type on the command line; inside the
  // loop the answer would depend on the order of the arguments.
  if (options.databaseType == 1 && !options.olderBuild) {
    std::fputs("sampledata: --type 1 needs --older-build\n", stderr);
    return 2;
  }
  // Catches both a missing --out and one given an empty text, before any writer runs.
  if (out.empty()) {
    usage(stderr);
    return 2;
  }
  std::string error;
  sampledata::Summary summary;
  if (!sampledata::generate(options, out, &error, &summary)) {
    std::fprintf(stderr, "sampledata: %s\n", error.c_str());
    return 1;
  }
  sampledata::ResidueSamples samples;
  // The && and || order matters: the residue files are written first and fill samples, and only
  // then, with --aggregate, does the copy into the aggregate work folder read samples. If the
  // first call fails the copy is skipped and its error text is the one printed.
  if (sampleResidues && (!sampledata::writeSampleResidueFiles(summary.folder, options.olderBuild, &error, &samples) ||
                         (options.aggregate &&
                          !sampledata::copySampleResidueFiles(samples, summary.aggregate.workFolder, &error)))) {
    std::fprintf(stderr, "sampledata: %s\n", error.c_str());
    return 1;
  }
  sampledata::ScenarioSetSummary scenarios;
  // Uses the folder reported by the generator instead of the --out text, as the residue step does.
  // Without --scenarios the call is skipped and the summary above stays empty, which is why the
  // last message tests the option again.
  if (options.scenarios && !sampledata::writeScenarioSet(options, summary.folder, &error, &scenarios)) {
    std::fprintf(stderr, "sampledata: %s\n", error.c_str());
    return 1;
  }
  // Reached only when every requested step has succeeded. The counts come from the generator's
  // summary, not from the options.
  std::printf("sampledata: database type %d, %d participants in %d header records, %d commodities, "
              "%d food forms written to %s\n",
              summary.databaseType, summary.presentPersons, summary.headerCount, summary.commodityCount,
              summary.foodFormCount, summary.folder.c_str());
  if (options.scenarios)
    std::printf("sampledata: residential scenario set (%zu AGX files, %s) written to %s\n", scenarios.scenarios.size(),
                scenarios.list.c_str(), scenarios.folder.c_str());
  return 0;
}
