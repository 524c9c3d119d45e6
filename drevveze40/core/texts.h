#pragma once
// Small text helpers of the editor.
#include <string>
#include <string_view>

namespace drev {

// Leading and trailing blanks removed.
std::string trim(std::string_view s);
std::string trimRight(std::string_view s);
std::string upper(std::string_view s);
// True when s ends with suffix, letter case ignored.
bool endsWithNoCase(std::string_view s, std::string_view suffix);
// Every occurrence of from replaced by to.
std::string replaceAll(std::string s, std::string_view from, std::string_view to);

}  // namespace drev
