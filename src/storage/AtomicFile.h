#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one way the program writes a file: a temporary file in the same folder is written,
// flushed to disk and renamed over the old file, so a failed save leaves the old file whole.
// Throws std::runtime_error naming the file and the reason.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Throws std::runtime_error when the file exists and its permission bits give the user no
// right to write it. Checked on the bits themselves, so that a write-protected file is refused
// also for a user (root) whom the system would let write anything; the atomic rename would
// otherwise replace it silently.
void CheckFileWritable(const std::string& path);

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

bool FileExists(const std::string& path);
