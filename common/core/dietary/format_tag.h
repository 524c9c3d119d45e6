#pragma once
// Acceptance of a residue file's format tag by the dietary analysis programs.
//
// The tag (third item of an R10/R98 file) says which reference tables the file was
// saved with.  By consumption database:
//   0 (R98): "VEZE" and "VEZEMC" get the update notice and are read as "VEZE1" and
//            "VEZEMC1"; any tag other than those two is an invalid R98 file;
//   1:       refused (no analysis reads one-day residue files);
//   2 (R10): accepted when it holds the program's RacFFVersion (an empty version holds
//            in no tag) or "05-10-b"; otherwise refused naming the tag's version.
// With renameOlderBuildTags the older build's two-day tags are taken as their current
// forms first: "VEZE3" as "03-08-dNH2", "VUDOVA3" as "03-08-dMCNH2".
//
// The older residue editor reads its own fixed tags under every database
// (CheckOlderEditorTag) with its message table (OlderEditorTagMessages).
//
// API:
//   bool ok = dietary::AcceptResidueFileTag(database, racFFVersion, tag, ui, rules);
//   dietary::OlderTag t = dietary::CheckOlderEditorTag(database, tag);
// shows the messages of rules.messages (each program may bring its own table; the
// default is the dietary programs' texts) and leaves `tag` as it is to be read further.
// A database other than 0, 1 and 2 is refused without a message.
#include <string>

#include "platform/core/ui.h"

namespace dietary {

struct TagMessage {
  std::string text;
  std::string title;
  plat::Icon icon = plat::Icon::Information;
};

struct TagMessages {
  TagMessage r98Update;    // "VEZE" / "VEZEMC": shown, then the file is read
  TagMessage invalidR98;   // database 0, another tag
  TagMessage oneDay;       // database 1
  // database 2, another version: lead + the tag's version + tail.
  TagMessage otherVersion;
  std::string otherVersionTail;
};

// The texts of the acute and chronic programs.
const TagMessages& DietaryTagMessages();

struct TagRules {
  bool renameOlderBuildTags = false;
  const TagMessages* messages = &DietaryTagMessages();
};

// The update of an R98 file saved before the final commodity list: "VEZE" becomes
// "VEZE1" and "VEZEMC" "VEZEMC1"; true when the tag was one of the two (the caller then
// shows the messages' r98Update notice and reads on).
bool UpdateOldR98Tag(std::string& tag);

// The older residue editor's own reading of its fixed tags.  Under database 0 the two old
// R98 tags are updated (Updated); "VEZE1", "VEZEMC1", "VEZE3" and "VUDOVA3" are read under
// every database (the tag is not compared with the database: R98, R1D and R2D files
// index the same commodities); anything else is refused.  Tags compare exactly.
enum class OlderTag { Accepted, Updated, Refused };
OlderTag CheckOlderEditorTag(int database, std::string& tag);
// True when an accepted fixed tag announces a distribution list ("VEZEMC1", "VUDOVA3").
bool OlderTagHasList(const std::string& tag);
// The older editor's message table for a database: r98Update as the analysis programs
// show it; invalidR98 holds the database's refusal ("This is an invalid R1D file.",
// title "Reading R1D file", ...), with an empty text for a database other than 0, 1, 2.
const TagMessages& OlderEditorTagMessages(int database);

// The older build's two-day tags as their current forms: "VEZE3" -> "03-08-dNH2",
// "VUDOVA3" -> "03-08-dMCNH2"; any other tag stays as it is.
void RenameOlderBuildTag(std::string& tag);

bool AcceptResidueFileTag(int database, const std::string& racFFVersion, std::string& tag, plat::Ui& ui,
                          const TagRules& rules = {});

// True when an accepted tag names the program's own reference tables (database 0 has
// one set; database 2: the tag holds racFFVersion; no other database): then each
// commodity's food-form line count must be 0 or its number of food forms in the
// commodity master.  A file of an accepted earlier version ("05-10-b") may count its
// commodities' food forms differently.
bool TagOfProgramTables(int database, const std::string& racFFVersion, const std::string& tag);

}  // namespace dietary
