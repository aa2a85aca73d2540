/*
 * Finds a name nothing holds yet: the plain path first, then "(2) ", "(3) " and so on before rest,
 * until the checker reports it free.
 */
#include "storage/NumberedFreePath.h"

#include <filesystem>

bool PathTaken(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as taken.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string NumberedFreePath(const std::string& folder, const std::string& prefix,
                             const std::string& rest,
                             const std::function<bool(const std::string&)>& taken) {
    std::string path = folder + prefix + rest;
    for (long long n = 2; taken(path); ++n)
        path = folder + prefix + "(" + std::to_string(n) + ") " + rest;
    return path;
}
