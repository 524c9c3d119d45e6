#include "peakrun40/core/acute_report_spec.h"

#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace peakrun40 {

const std::array<const char*, 7> kSummaryPercentileCaptions = {"90%",   "95%",  "97.5%", "99%",
                                                               "99.5%", "99.75", "99.9%"};

SpecRead ReadAcuteSpecFile(AcuteRunState& s) {
  const std::string path = s.programFile(kSpecFileName);
  if (!plat::fileExists(path)) return SpecRead::Missing;
  plat::ItemReader in;
  if (!in.open(path)) return SpecRead::Unreadable;
  auto int16 = [&](int16_t& field) {
    int v = 0;
    if (!in.readInt(v) || v < -32768 || v > 32767) return false;
    field = static_cast<int16_t>(v);
    return true;
  };
  if (!int16(s.SpecUsers) || !int16(s.SpecPerCapita) || !int16(s.SpecHeaderAll)) return SpecRead::Unreadable;
  float minPerc = 0;
  if (!in.readSingle(minPerc)) return SpecRead::Unreadable;
  s.SpecMinPerc = minPerc;
  for (int16_t& index : s.SpecSumPerc)
    if (!int16(index)) return SpecRead::Unreadable;
  return SpecRead::Ok;
}

std::string AcuteSpecText(const AcuteRunState& s) {
  plat::PrintWriter w;
  w.num(s.SpecUsers).zone().num(s.SpecPerCapita).zone().num(s.SpecHeaderAll).endl();
  w.num(s.SpecMinPerc).endl();
  w.num(s.SpecSumPerc[0]).zone().num(s.SpecSumPerc[1]).zone().num(s.SpecSumPerc[2]).endl();
  return w.contents();
}

bool WriteAcuteSpecFile(const AcuteRunState& s) {
  return plat::writeFileAtomic(plat::resolveForCreate(kSpecFileName, s.ProgramFolder), AcuteSpecText(s));
}

bool ValidSummaryPercentiles(const std::array<int16_t, 3>& p) {
  return p[0] >= 0 && p[0] < p[1] && p[1] < p[2] && p[2] <= 6;
}

bool LoadSpecForLaunch(AcuteRunState& s, plat::Ui& ui) {
  const char* title = "Run DREV Acute Analysis";
  switch (ReadAcuteSpecFile(s)) {
    case SpecRead::Missing:
      ui.msg("You cannot start the Acute Analysis until you have used the 'Set Report Specs' menu item to set up "
             "the custom report specifications for your Acute Exposure and CEC reports.",
             title, plat::Buttons::OK, plat::Icon::Information);
      return false;
    case SpecRead::Unreadable:
      ui.msg("Unexected problem trying to open file 'AcutSpec.txt' which contains the custom report specifications.",
             title, plat::Buttons::OK, plat::Icon::Information);
      return false;
    case SpecRead::Ok:
      break;
  }
  if (!ValidSummaryPercentiles(s.SpecSumPerc)) {
    ui.msg("The report specifications in file 'AcutSpec.txt' do not name three different summary percentiles. Use "
           "the 'Set Report Specs' menu item to choose exactly 3 exposure percentiles.",
           title, plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  return true;
}

}  // namespace peakrun40
