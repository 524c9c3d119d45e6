/*
 * Builds sample residue files by running the editor's own start-up and save routines against a
 * scripted UI, and copies a finished set to another folder. One editor state is set up by the
 * start-up, then filled and saved twice, first with point estimates and then with distributions.
 * The value files those distributions name are written between the two saves. A file that already
 * exists is kept as it is, so a repeat run adds only what is absent. The first failure ends the
 * run with a text for the caller, and files written by then stay.
 */
#include "tools/sampledata/residue_samples.h"

#include <array>
#include <cstdio>

#include "common/core/dietary/database_kind.h"
#include "common/core/random_draws.h"
#include "drevveze3/core/profile.h"
#include "drevveze40/core/residuefile.h"
#include "drevveze40/core/startup.h"
#include "drevveze40/core/version.h"
#include "peakrun40/core/acute_report_spec.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"

namespace sampledata {
namespace {

constexpr const char* kRdfNames[] = {"SAMPLE1.RDF", "SAMPLE2.RDF"};

// A residue value file: a comment, the counts of values above and at zero, and the values
// (a skewed spread around `typical`, the same on every run).
std::string rdfText(const std::string& what, float typical, int nonZero, int zeros) {
  // Zeros are only counted in the header; the lines after it hold the nonZero values alone.
  plat::PrintWriter w;
  w.text("' Sample residue values: " + what).endl();
  w.text("TOTALNZ = " + std::to_string(nonZero)).endl();
  w.text("TOTALZ = " + std::to_string(zeros)).endl();
  w.text("'").endl();
  for (int i = 0; i < nonZero; ++i) {
    // Stepping by 7 shuffles the order yet uses each step from 1/nonZero to 1 once, as long as
    // nonZero is not a multiple of 7. With 40 values and a typical of 0.05, i = 1 gives step 8/40
    // = 0.2 and the value 0.05 * 0.04 * 4 = 0.008; the largest value is 4 * typical = 0.2.
    const float step = static_cast<float>((i * 7) % nonZero + 1) / static_cast<float>(nonZero);
    w.text(plat::plainForm(typical * step * step * 4.0f)).endl();
  }
  return w.contents();
}

// Changes the process's current folder for the life of the object. The old folder is read before
// the change, and the destructor goes back to it on every return path, also when the change
// failed.
class Folder {
 public:
  explicit Folder(const std::string& to) : before_(plat::currentFolder()) { ok_ = plat::setCurrentFolder(to); }
  ~Folder() { plat::setCurrentFolder(before_); }
  bool ok() const { return ok_; }

 private:
  std::string before_;
  bool ok_ = false;
};

// The first message the editor showed that is not the save confirmation.
std::string unexpectedMessage(const plat::ScriptedUi& ui) {
  // The prefix must stand at the very start of the text. A reported message is never empty, since
  // ": " is always put in, so callers can take an empty result to mean that nothing unexpected was
  // shown.
  for (const plat::UiCall& c : ui.messages())
    if (c.text.rfind("Residue file saved as ", 0) != 0) return c.title + ": " + c.text;
  return {};
}

// Returns false in every case, so callers can set the text and leave in one statement; error may
// be null.
bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

// Commodities that take a residue: those with food forms, the editor's dropped ones and
// the water components left out.
bool takesResidue(const drevveze40::DrevState& s, int n) {
  if (s.model.ComFFCount[n] == 0 || s.model.ComCode[n].empty()) return false;
  for (int d : s.profile.droppedCommodities)
    if (n == d) return false;
  // Both ends, 531 and 556, belong to the range left out.
  return n < 531 || n > 556;
}

}  // namespace

bool writeSampleResidueFiles(const std::string& folder, bool olderBuild, std::string* error,
                             ResidueSamples* written) {
  // Must come before the start-up, which is passed no folder of its own.
  Folder into(folder);
  if (!into.ok()) return fail(error, "cannot enter folder " + folder);

  drevveze40::DrevState s;
  if (olderBuild) {
    // As the older editor starts: its support list has no version line; the database it
    // names then chooses the profile.
    s.profile = drevveze3::drev3Profile(dietary::kCsfii9498);
    s.profileForDatabase = &drevveze3::drev3Profile;
  }
  plat::ScriptedUi ui;
  // There is no dot between minor and revision: 2, 1 and 3 would give "2.13".
  const std::string version =
      std::to_string(drevveze40::kVersionMajor) + "." + std::to_string(drevveze40::kVersionMinor) +
      std::to_string(drevveze40::kVersionRevision);
  // Being Ready is not enough: a message shown on the way also counts as a refusal, and its text
  // goes into the error.
  if (drevveze40::RunStartup(s, ui, version) != drevveze40::StartupOutcome::Ready || !unexpectedMessage(ui).empty())
    return fail(error, "the editor's start-up refused " + folder + ": " + unexpectedMessage(ui));
  const std::string residues = plat::withSeparator(s.setup.SetupResidueFolder);
  if (s.setup.SetupResidueFolder.empty()) return fail(error, "the set-up file names no residue folder");
  const std::string ext = s.profile.residueExtension.empty() ? ".R10" : s.profile.residueExtension;

  ResidueSamples out;
  out.pointEstimate = residues + "sample" + ext;
  out.monteCarlo = residues + "samplemc" + ext;
  auto save = [&](const std::string& path) {
    // Drops the messages of earlier steps, so that the check below and the caller's error text
    // concern this save alone.
    ui.clearCalls();
    s.model.ResidueFileName = path;
    s.model.ResidueFileFolder = residues;
    return drevveze40::WriteResidueFile(s, ui) && unexpectedMessage(ui).empty();
  };
  auto start = [&](const std::string& chemical) {
    // Both sample files are built in the same state, so this runs before any field of either is
    // filled.
    if (!drevveze40::InitResidueData(s, ui)) return false;
    s.model.ChemicalName = chemical;
    s.model.RfdChronic = 0.005f;
    s.model.RfdAcute = 0.01f;
    s.model.NoelChronic = 0.5f;
    s.model.NoelAcute = 1;
    return true;
  };

  // Point estimates: a residue on every commodity, a different one on its first food form.
  if (!plat::fileExists(out.pointEstimate)) {
    if (!start("Sample chemical (point estimates)")) return fail(error, "the reference tables refused");
    s.model.FileComment = "Sample residue file: point estimates";
    for (int n = 1; n <= s.model.MaxCommodityIndex; ++n) {
      if (!takesResidue(s, n)) continue;
      // Cycles through 0.01 to 0.09: commodity 12 gets 12 % 9 + 1 = 4, so 0.04.
      s.model.ComResidue[n] = 0.01f * static_cast<float>(n % 9 + 1);
      s.model.ComAdjFactor1[n] = s.model.ComAdjFactor2[n] = 1;
      // Only every fourth commodity gets a separate food form value, half its own: 0.02 for
      // commodity 12. takesResidue has already ruled out commodities without food forms, so there
      // is a first one to index.
      if (n % 4 == 0) {
        const int r = s.model.ComFFFirst[n];
        s.model.FFResidue[r] = 0.5f * s.model.ComResidue[n];
        s.model.FFAdjFactor1[r] = s.model.FFAdjFactor2[r] = 1;
      }
    }
    if (!save(out.pointEstimate)) return fail(error, "cannot write " + out.pointEstimate + ": " + unexpectedMessage(ui));
  }

  // Monte Carlo: the list's rows in turn on the commodities.
  const std::array<std::string, 2> rdfTexts = {rdfText("field trials", 0.05f, 40, 20),
                                               rdfText("monitoring", 0.02f, 30, 45)};
  for (std::size_t i = 0; i < rdfTexts.size(); ++i) {
    const std::string path = residues + kRdfNames[i];
    // Recorded even when the file already exists, so the caller gets the full list to copy.
    out.rdfFiles.push_back(path);
    if (!plat::fileExists(path) && !plat::writeFileAtomic(path, rdfTexts[i])) return fail(error, "cannot write " + path);
  }
  if (!plat::fileExists(out.monteCarlo)) {
    if (!start("Sample chemical (Monte Carlo)")) return fail(error, "the reference tables refused");
    s.model.FileComment = "Sample residue file: residue distributions";
    struct Row {
      int type;
      std::array<float, 3> param;
      std::string rdf, comment;
    };
    // Rows name their value file without a folder, so the names still match after
    // copySampleResidueFiles puts everything into one folder. Parameters a row does not use stay
    // 0.
    const std::array<Row, 6> rows = {{{common::kRdlRdfValues, {}, kRdfNames[0], "Field trial residues"},
                                      {common::kRdlRdfValues, {}, kRdfNames[1], "Monitoring residues"},
                                      {common::kRdlLognormal, {0.05f, 0.04f, 0}, "", "Lognormal"},
                                      {common::kRdlNormal, {0.03f, 0.01f, 0}, "", "Normal"},
                                      {common::kRdlUniform, {0, 0.06f, 0}, "", "Uniform"},
                                      {common::kRdlConstant, {0.02f, 0, 0}, "", "Constant"}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The model's rows and parameters count from 1, the arrays here from 0.
      const int r = static_cast<int>(i) + 1;
      s.model.RdlType[r] = rows[i].type;
      for (int k = 0; k < 3; ++k) s.model.RdlParam[r][k + 1] = rows[i].param[k];
      s.model.RdlRdfFile[r] = rows[i].rdf;
      s.model.RdlComment[r] = rows[i].comment;
    }
    s.model.RdlCount = static_cast<int>(rows.size());
    for (int n = 1; n <= s.model.MaxCommodityIndex; ++n) {
      if (!takesResidue(s, n)) continue;
      s.model.ComResidue[n] = 1;
      s.model.ComAdjFactor1[n] = s.model.ComAdjFactor2[n] = 1;
      // The remainder plus 1 stays within 1 to RdlCount: with six rows, commodity 6 points to row
      // 1, 7 to row 2 and 11 to row 6.
      s.model.ComRdlPointer[n][1] = n % static_cast<int>(rows.size()) + 1;
      s.model.ComRdlRatio[n][1] = 1;
    }
    if (!save(out.monteCarlo)) return fail(error, "cannot write " + out.monteCarlo + ": " + unexpectedMessage(ui));
  }

  // The acute program's report specification (the current build's programs only).
  if (!olderBuild) {
    peakrun40::AcuteRunState acute;
    acute.ProgramFolder = folder;
    out.reportSpec = acute.programFile(peakrun40::kSpecFileName);
    if (!plat::fileExists(peakrun40::kSpecFileName, folder)) {
      peakrun40::SetDefaultAcuteSpec(acute);
      if (!peakrun40::WriteAcuteSpecFile(acute)) return fail(error, "cannot write " + out.reportSpec);
    }
  }
  // Filled only on full success; after a failure the caller's struct is unchanged. A null pointer
  // is allowed.
  if (written) *written = std::move(out);
  return true;
}

// Copies the two residue files and their value files under their own names, but not the report
// specification. Files already in the target are kept, even if they differ, and the first failed
// copy stops the loop with the earlier copies left in place.
bool copySampleResidueFiles(const ResidueSamples& samples, const std::string& folder, std::string* error) {
  std::vector<std::string> files = {samples.pointEstimate, samples.monteCarlo};
  files.insert(files.end(), samples.rdfFiles.begin(), samples.rdfFiles.end());
  for (const std::string& from : files) {
    const std::string name = plat::filePart(from);
    if (plat::fileExists(name, folder)) continue;
    const std::string to = plat::withSeparator(folder) + name;
    if (!plat::copyFile(from, to)) return fail(error, "cannot copy " + from + " to " + to);
  }
  return true;
}

}  // namespace sampledata
