#pragma once

#include <functional>
#include <string>

// Whether anything (a file, a folder, a link) already has the path.
bool PathTaken(const std::string& path);

// A path in folder (ending with "/") that nothing has yet: folder + prefix + rest, or, when
// that is taken, folder + prefix + "(n) " + rest for the first free n of 2, 3, ...
// ("地図 ～ " + "(2) " + "Tir.bmp"). Copies that must never replace a file are named so.
std::string NumberedFreePath(const std::string& folder, const std::string& prefix,
                             const std::string& rest,
                             const std::function<bool(const std::string&)>& taken = PathTaken);
