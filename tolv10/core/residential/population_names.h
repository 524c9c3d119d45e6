#pragma once
// The names of the population codes 1 to 9 as the analysis form lists them; the residential
// model names a participant's population (codes 1 to 6) with them in its messages.
#include <array>
#include <string_view>

namespace tolv10 {

// Index 0 is not used.  "Teens 13-19 " keeps its trailing blank.
inline constexpr std::array<std::string_view, 10> kPopulationNames = {
    "",           "Infants (<1 yr)", "Children 1-2", "Children 3-5",    "Children 6-12",
    "Teens 13-19 ", "Adults (20-49)", "Other",       "Females (13-49)", "Adults (50+)"};

}  // namespace tolv10
