#pragma once

#include "memo/MemoRules.h"

#include <string>
#include <string_view>
#include <vector>

// The friends list's rules that need no window. Texts are UTF-8.

// The game's servers, offered first in every server list.
std::vector<std::string> PresetServerNames();

// The filter: the word in the character's name or its main character's name (empty = any).
bool AddressMatches(std::string_view word, std::string_view name, std::string_view mainName);
TFilterStatus AddressFilterStatus(std::string_view word);

// The main name stored by a post: a character without one is its own main character.
std::string MainNameBeforePost(std::string_view name, std::string_view mainName);

// The caption of the pane of characters owned by the same player.
std::string OwnedCharactersCaption(std::string_view name, std::string_view mainName);
