#pragma once
// The text of a rich text (RTF) file, as the report viewer shows help pages: the suite
// shows RTF as plain text through this small converter of its own.
//
//   {\rtf1\ansi{\fonttbl{\f0 Times;}}\f0\b Help\b0\par Second \'e9 line\par}
//     -> "Help\r\nSecond \xe9 line\r\n"
//
// What it understands:
//  - groups { } (their formatting is dropped);
//  - control words \word with an optional numeric parameter and one delimiting blank;
//    \par and \line end a line (CR LF), \tab gives a tab, \emdash, \endash, \bullet, the
//    quotes (\lquote, \rquote, \ldblquote, \rdblquote) give their bytes of the suite's
//    8-bit text (text.h: – — • ‘ ’ “ ”); every other word is formatting and gives nothing;
//  - control symbols \\ \{ \} (the character itself), \~ (a blank), \- and \_ (a hyphen
//    for \_, nothing for \-), \'hh (the byte hh of the 8-bit text);
//  - \uN (a Unicode character: its byte of the 8-bit text, or where that cannot hold it
//    the character's UTF-8 bytes, which the report viewer's one decoding shows as that
//    character) followed by the \ucN replacement characters, which are skipped;
//  - destinations whose text is not part of the page: groups starting with \* and the
//    groups of \fonttbl, \colortbl, \stylesheet, \info, \pict, \object, \header, \footer
//    and the like;
//  - \binN: N raw bytes skipped.
// Line ends in the file itself are not text.  A text that does not begin with "{\rtf" is
// not rich text and comes back as it stands.  Unbalanced braces, a truncated control word
// or a huge parameter never fail: the text read so far is returned.
#include <string>
#include <string_view>

namespace plat {

bool isRichText(std::string_view text);
std::string rtfToText(std::string_view rtf);

}  // namespace plat
