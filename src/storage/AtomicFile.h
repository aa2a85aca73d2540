#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TFileError;

// The one way the program writes a file: a temporary file in the same folder (the target's
// name, a point and six letters) is written, flushed to disk and renamed over the old file, so
// a failed save leaves the old file whole. Throws TFileError naming the file and the reason.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Throws TFileError when the file exists and its permission bits give the user no
// right to write it. Checked on the bits themselves, so that a write-protected file is refused
// also for a user (root) whom the system would let write anything; the atomic rename would
// otherwise replace it silently.
void CheckFileWritable(const std::string& path);

// Who writes a file: WriteFileAtomic, or a test's stand-in that fails on purpose.
using TFileWriter = std::function<void(const std::string& path, std::string_view bytes)>;

// Whether a file name is one of WriteFileAtomic's temporary names for the target's file name.
bool IsTemporaryFileOf(std::string_view name, std::string_view target);

// Removes the temporary files that saves of these files left behind when the program was
// killed meanwhile; a save still running elsewhere keeps its own.
void RemoveStaleTemporaryFiles(const std::vector<std::string>& targets);

// The whole content of a file, or nothing when it cannot be read (errno tells why).
std::optional<std::string> ReadFileBytes(const std::string& path);

// The error for a file that ReadFileBytes could not read, with that errno.
TFileError ReadError(const std::string& path, int error);

bool FileExists(const std::string& path);
