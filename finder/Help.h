// The help text the window shows in place of the list: the keys and
// buttons as the key map in use names them, then the modes, the list and
// the settings. Each line fits the window.
#pragma once
#include <string>
#include <vector>

struct KeyMap;

// The help's lines for a player of `map`.
std::vector<std::string> helpText(const KeyMap &map);
