#pragma once

#include "storage/AtomicFile.h"
#include "storage/FileError.h"

#include <cerrno>
#include <cstring>

// Writes files like the program until `fail` is set; then every write throws what a full disk
// gives, and the file stays as it was.
struct TFailingWriter {
    bool fail = false;

    TFileWriter Writer() {
        return [this](const std::string& path, std::string_view bytes) {
            if (fail)
                throw TFileError(path, TFileFailure::Write, std::strerror(ENOSPC), "cannot write");
            WriteFileAtomic(path, bytes);
        };
    }
};
