/*
 * Decides from the format tag of a residue file whether a program may use the file, and words the
 * refusal. The database number selects the rule: fixed tags for the CSFII database, a table
 * version inside the tag for two-day NHANES, and refusal for one-day NHANES. Old tags are
 * rewritten in the caller's string before they are tested, so the caller goes on with the new tag.
 * AcceptResidueFileTag shows messages itself, while CheckOlderEditorTag only returns a verdict.
 */
#include "common/core/dietary/format_tag.h"

#include <array>

#include "common/core/dietary/database_kind.h"
#include "common/core/r10.h"

namespace dietary {

namespace {

// The result is false in every case, so a caller can show the message and refuse the file in one
// return statement.
bool show(plat::Ui& ui, const TagMessage& m, const std::string& text) {
  ui.msg(text, m.title, plat::Buttons::OK, m.icon);
  return false;
}

// find() reports an empty text at position 0, so without the first test an empty version would
// accept every tag.
bool holds(const std::string& tag, const std::string& part) {
  return !part.empty() && tag.find(part) != std::string::npos;
}

}  // namespace

// Silent check: any tag passes for CSFII, and one-day NHANES fails whatever the tag.
bool TagOfProgramTables(int database, const std::string& racFFVersion, const std::string& tag) {
  return database == kCsfii9498 || (database == kNhanesTwoDay && holds(tag, racFFVersion));
}

// Built on the first call and kept until the program ends, so pointers to it stay valid. The
// version message is in two pieces, with the file's own version put between them.
const TagMessages& DietaryTagMessages() {
  static const TagMessages m{
      {"This R98 file has not yet been reviewed and saved using this Residue File Editor.  Your are receiving this "
       "message for one of two reasons:\r\n\r\n"
       "This R98 file was created before the final list of VEZE commodities and foodforms was finalized. Such files "
       "may contain out-of-date commodity codes and foodforms, but will automatically be converted to the final R98 "
       "format when resaved with this Residue File Editor.\r\n\r\n"
       "This R98 file was generated using the Veldrin conversion utility, and has not yet been reviewed and resaved "
       "using this Residue File Editor.  Completing the conversion process from the commodities available in R97 "
       "files to those available in R98 files requires the review and discretion of the risk assessor. Therefore, "
       "R98 files generated using Veldrin must be reviewed and, in some cases manually modified, before saving with "
       "this Residue File Editor.",
       "R98 File Update Not Completed", plat::Icon::Information},
      {"This is an invalid R98 file.", "Reading R98 file", plat::Icon::Exclamation},
      {"Can't read residue files made with 1-day NHANES database at present.", "Reading 1-day NHANES residue file.",
       plat::Icon::Information},
      {"This residue file was saved with the set of RAC and Foodforms at version ", "Reading Residue File",
       plat::Icon::Information},
      ". Please load this file into the DREV residue file editor and resave it before you use it to perform a "
      "dietary exposure assessment.  Review RAC/FF additions since that version. Can't use this file until this is "
      "done.",
  };
  return m;
}

// Changes "VEZE" to "VEZE1" and "VEZEMC" to "VEZEMC1". A second call finds the new tag and returns
// false, so the update is reported once.
bool UpdateOldR98Tag(std::string& tag) {
  if (tag != "VEZE" && tag != "VEZEMC") return false;
  tag += "1";
  return true;
}

// Only the update depends on the database; the accepted tags are the same for all. "VEZE" is thus
// Updated for CSFII and Refused elsewhere.
OlderTag CheckOlderEditorTag(int database, std::string& tag) {
  const bool updated = database == kCsfii9498 && UpdateOldR98Tag(tag);
  if (tag == "VEZE1" || tag == "VEZEMC1" || tag == "VEZE3" || tag == "VUDOVA3")
    return updated ? OlderTag::Updated : OlderTag::Accepted;
  return OlderTag::Refused;
}

bool OlderTagHasList(const std::string& tag) { return tag == "VEZEMC1" || tag == "VUDOVA3"; }

// Entry 3 serves database numbers outside 0 to 2 and has no invalid-file text. The test d < 3 also
// keeps the loop inside kinds.
const TagMessages& OlderEditorTagMessages(int database) {
  static const auto table = [] {
    std::array<TagMessages, 4> t;
    const char* const kinds[] = {"R98", "R1D", "R2D"};
    for (int d = 0; d < 4; ++d) {
      t[d].r98Update = DietaryTagMessages().r98Update;
      if (d < 3)
        t[d].invalidR98 = {std::string("This is an invalid ") + kinds[d] + " file.",
                           std::string("Reading ") + kinds[d] + " file", plat::Icon::Exclamation};
    }
    return t;
  }();
  return table[database >= kCsfii9498 && database <= kNhanesTwoDay ? database : 3];
}

void RenameOlderBuildTag(std::string& tag) {
  if (tag == "VEZE3") tag = "03-08-dNH2";
  if (tag == "VUDOVA3") tag = "03-08-dMCNH2";
}

bool AcceptResidueFileTag(int database, const std::string& racFFVersion, std::string& tag, plat::Ui& ui,
                          const TagRules& rules) {
  // rules.messages must point to a message set; it is dereferenced before the database is looked
  // at.
  const TagMessages& m = *rules.messages;
  switch (database) {
    case kCsfii9498:
      // The update comes before the test, so an old "VEZE" file brings up the notice and is still
      // accepted as "VEZE1".
      if (UpdateOldR98Tag(tag)) ui.msg(m.r98Update.text, m.r98Update.title, plat::Buttons::OK, m.r98Update.icon);
      if (tag == "VEZE1" || tag == "VEZEMC1") return true;
      return show(ui, m.invalidR98, m.invalidR98.text);
    case kNhanesOneDay:
      return show(ui, m.oneDay, m.oneDay.text);
    case kNhanesTwoDay:
      // Renaming must come first: the tests below and the version shown on refusal work on the new
      // tag.
      if (rules.renameOlderBuildTags) RenameOlderBuildTag(tag);
      // A tag holding "05-10-b" passes whatever version the program's tables have.
      if (holds(tag, racFFVersion) || holds(tag, "05-10-b")) return true;
      return show(ui, m.otherVersion, m.otherVersion.text + r10::versionOfTag(tag) + m.otherVersionTail);
    // An unknown database number is refused without a message.
    default:
      return false;
  }
}

}  // namespace dietary
