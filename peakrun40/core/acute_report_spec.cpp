#include "peakrun40/core/acute_report_spec.h"

#include "platform/core/held_messages.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace peakrun40 {

const std::array<const char*, 7> kSummaryPercentileCaptions = {"90%",   "95%",  "97.5%", "99%",
                                                               "99.5%", "99.75", "99.9%"};

namespace {

// The items of one line of the file: three whole numbers, or one number.
struct SpecLine {
  int number;           // 1-based
  int items;            // due on the line
  const char* what;     // "3 whole numbers", "1 number"
};

// The sentence naming a line that does not read as its items: its decimal comma where one
// split a number into two items ("0,05" where 1 is due), else what the line should hold (a
// line of numbers divided by commas alone that are its items holds no decimal comma).
std::string unreadableLine(const SpecLine& l, const std::string& text) {
  if (!plat::decimalCommaAmong(text, static_cast<std::size_t>(l.items)).empty())
    return plat::decimalCommaText(l.number, text);
  return "Line " + std::to_string(l.number) + " does not read as " + l.what + ".";
}

}  // namespace

SpecRead ReadAcuteSpecFile(AcuteRunState& s, std::string* where) {
  const std::string path = s.programFile(kSpecFileName);
  if (!plat::fileExists(path)) return SpecRead::Missing;
  plat::ItemReader file;
  if (!file.open(path)) return SpecRead::Unreadable;
  // Saved as UTF-16, or holding NUL bytes: its first line would not read, for that reason.
  if (std::string refused = plat::notPlainTextRefusal(kSpecFileName, file.text()); !refused.empty()) {
    if (where) *where = std::move(refused);
    return SpecRead::Unreadable;
  }
  const auto refuse = [&](const SpecLine& l, const std::string& text) {
    if (where) *where = unreadableLine(l, text);
    return SpecRead::Unreadable;
  };
  // Each line's items stand on that line and end it: a number written with a decimal comma
  // reads as two, which would take the next line's first item out of its place.
  const auto readLine = [&](const SpecLine& l, auto&& take) {
    std::string text;
    if (file.atEnd() || !file.readLine(text)) return refuse(l, text);
    plat::ItemReader in;
    in.openPart(text);
    if (!take(in) || !in.atEof()) return refuse(l, text);
    return SpecRead::Ok;
  };
  auto int16 = [](plat::ItemReader& in, int16_t& field) {
    int v = 0;
    if (!in.readInt(v) || v < -32768 || v > 32767) return false;
    field = static_cast<int16_t>(v);
    return true;
  };
  SpecRead r = readLine({1, 3, "3 whole numbers"}, [&](plat::ItemReader& in) {
    return int16(in, s.SpecUsers) && int16(in, s.SpecPerCapita) && int16(in, s.SpecHeaderAll);
  });
  if (r != SpecRead::Ok) return r;
  r = readLine({2, 1, "1 number"}, [&](plat::ItemReader& in) {
    float minPerc = 0;
    if (!in.readSingle(minPerc)) return false;
    s.SpecMinPerc = minPerc;
    return true;
  });
  if (r != SpecRead::Ok) return r;
  return readLine({3, 3, "3 whole numbers"}, [&](plat::ItemReader& in) {
    for (int16_t& index : s.SpecSumPerc)
      if (!int16(in, index)) return false;
    return true;
  });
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

void SetDefaultAcuteSpec(AcuteRunState& s) {
  s.SpecUsers = s.SpecPerCapita = s.SpecHeaderAll = 1;
  s.SpecMinPerc = 0;
  s.SpecSumPerc = {1, 3, 6};
}

bool ValidSummaryPercentiles(const std::array<int16_t, 3>& p) {
  return p[0] >= 0 && p[0] < p[1] && p[1] < p[2] && p[2] <= 6;
}

bool LoadSpecForLaunch(AcuteRunState& s, plat::Ui& ui) {
  const char* title = "Run DREV Acute Analysis";
  std::string where;
  switch (ReadAcuteSpecFile(s, &where)) {
    case SpecRead::Missing:
      ui.msg("You cannot start the Acute Analysis until you have used the 'Set Report Specs' menu item to set up "
             "the custom report specifications for your Acute Exposure and CEC reports.",
             title, plat::Buttons::OK, plat::Icon::Information);
      return false;
    case SpecRead::Unreadable:
      ui.msg(plat::withReason("Unexected problem trying to open file 'AcutSpec.txt' which contains the custom report "
                              "specifications.",
                              where),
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
