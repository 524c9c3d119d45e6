#pragma once
// The support list DrevSupport.txt of the dietary programs: which consumption database
// and reference tables are installed, the names of the support files and intake files,
// the table sizes and the standard population names.
//
// Layout, in order (value lines carry their number after the first "="; names are items):
//   line 1            not used
//   line 2            the consumption database (database_kind.h)
//   line 3            the reference-table version (RacFFVersion; older builds: no such line)
//   line 4            the survey name
//   support files     six names (a seventh, the household look-up file, for database 0
//                     when the caller asks for it)
//   two value lines   first and last intake file number
//   twice             a heading line, then one name per number first..last
//                     (daily-total files, then eating-occasion files)
//   four value lines  MaxCommodityIndex, CommodityCount, FoodFormCount, population count
//   population names  one item each: in double quotes (several may share a line, a comma
//                     between two of them) or without them, alone on its line; nothing after
//                     the last name is read
//
// API:
//   dietary::SupportList list;  dietary::SupportFault fault;
//   if (!dietary::ReadSupportList(path, rules, list, fault)) -> the caller's message
// Each program words its own messages: the fault names the step that failed and the
// line, and rules.check (called after each step with the values so far and the line of
// the step's value) lets a program refuse a value at the point where it reads it.  Every
// value line must lie in the 16-bit range; a negative first intake number is refused by
// the reader itself.  Nothing here shows a message except the two helpers at the end.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/core/suite_files.h"
#include "platform/core/ui.h"

namespace dietary {

inline constexpr const char* kSupportListName = suite::kDietarySupportList;

enum class SupportStep {
  FirstLine,
  Database,
  Version,
  SurveyName,
  SupportFiles,
  IntakeFirst,
  IntakeLast,
  DailyTotalFiles,
  EatingOccasionFiles,
  MaxCommodityIndex,
  CommodityCount,
  FoodFormCount,
  PopulationCount,
  PopulationNames,
  Done,  // check only: everything has been read
};

struct SupportList {
  int ConsumptionDatabase = 0;
  std::string RacFFVersion;
  std::string SurveyName;
  std::array<std::string, 8> SupportFiles;  // 1..6, 7 when read
  int IntakeFirst = 0, IntakeLast = 0;
  // Intake file names by number (IntakeFirst..IntakeLast; sized 0..IntakeLast).
  std::vector<std::string> DailyTotalFiles, EatingOccasionFiles;
  int MaxCommodityIndex = 0, CommodityCount = 0, FoodFormCount = 0;
  int PopulationCount = 0;
  std::vector<std::string> PopulationNames;  // 1..PopulationCount
};

struct SupportFault {
  // NotPlainText: the file is saved as UTF-16 or holds NUL bytes (nothing of it read; line 1).
  // BrokenNameLine: a line where population names belong would give a population another's
  // name (a name without quotes beside another item, text after a closing quote, a name
  // without its closing quote, a comma ending the line, a blank line, a line holding only an
  // end-of-file mark); line: that line.
  enum class Kind { None, CannotOpen, EndsEarly, NotANumber, OutOfRange, Refused, NotPlainText, BrokenNameLine };
  Kind kind = Kind::None;
  SupportStep step = SupportStep::FirstLine;
  int line = 0;  // the line of the failing item or value
  // For NotPlainText and BrokenNameLine: why, as the rest of a sentence about the file ("is
  // saved as UTF-16 (Unicode) text, not as plain text (ANSI)"; "holds more than one item on
  // line 29 (A, B), where population name 3 of 24 belongs: a name without double quotes
  // stands alone on its line; ...").
  std::string reason;
  bool failed() const { return kind != Kind::None; }
};

struct SupportListRules {
  bool versionLine = true;          // false: the older build's list, without line 3
  bool seventhFileForCsfii = false; // read the seventh support file name for database 0
  // After each step: false stops the reading with Kind::Refused (the caller has said why).
  std::function<bool(SupportStep, const SupportList&, int line)> check;
};

bool ReadSupportList(const std::string& path, const SupportListRules& rules, SupportList& list,
                     SupportFault& fault);
// The same from the file's text.
bool ParseSupportList(std::string text, const SupportListRules& rules, SupportList& list, SupportFault& fault);

// "File DrevSupport.txt is not located in the current directory, can't proceed without
// this file." under the caller's title (with the name as the caller spells it).
void ShowSupportListMissing(plat::Ui& ui, const std::string& title, const std::string& name = kSupportListName);
// "The following support file(s) are missing from the DREV directory: " + " name" each
// + ".   Can't continue." (title "Fatal error!"); false when a name is listed.
bool CheckSupportFilesPresent(plat::Ui& ui, const std::vector<std::string>& missing);

}  // namespace dietary
