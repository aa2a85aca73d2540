#pragma once

#include <string_view>

// Text matching of the search features (memo pad, friends list, quick search). Texts are UTF-8,
// so a match can only start where a character starts; ASCII letters compare without regard to
// case, every other character (full-width letters included) exactly.

// The word occurs in the text; an empty word occurs everywhere.
bool ContainsText(std::string_view text, std::string_view word);

// The two names are the same, ignoring the case of ASCII letters (group names).
bool SameGroupName(std::string_view a, std::string_view b);
