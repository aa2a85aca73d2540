#include "storage/AtomicFile.h"

#include "storage/FileError.h"
#include <algorithm>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool InGroup(gid_t group) {
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0 && ::getgroups(count, groups.data()) == count)
        for (gid_t g : groups)
            if (g == group)
                return true;
    return false;
}

// mkstemp's six letters after the target's name.
constexpr std::string_view TemporarySuffix = ".XXXXXX";

[[noreturn]] void Fail(const std::string& path, const char* step, int error) {
    throw TFileError(path, TFileFailure::Write, std::strerror(error), step);
}

// A temporary file of ours, locked for as long as it is being written, so that the clean-up
// of another start never takes a file that a running save still needs.
int CreateLockedTemporary(const std::string& path, std::vector<char>& name) {
    const std::string pattern = path + std::string(TemporarySuffix);
    for (int attempt = 0;; ++attempt) {
        name.assign(pattern.begin(), pattern.end());
        name.push_back('\0');
        int fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            Fail(path, "cannot create a temporary file", errno);
        struct stat st {};
        // A file system without locks saves unlocked.
        if (::flock(fd, LOCK_EX) != 0 || attempt == 8 || (::fstat(fd, &st) == 0 && st.st_nlink > 0))
            return fd;
        // Removed by a clean-up between its creation and the lock: take a new one.
        ::close(fd);
    }
}

bool IsTemporaryLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    std::vector<char> name;
    int fd = CreateLockedTemporary(path, name);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int error = n < 0 ? errno : EIO;
            ::unlink(name.data());
            ::close(fd);
            Fail(path, "cannot write", error);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fsync(fd) != 0 || ::fchmod(fd, mode) != 0) {
        int error = errno;
        ::unlink(name.data());
        ::close(fd);
        Fail(path, "cannot flush", error);
    }
    // Renamed while still locked, so the name is never free for a clean-up to take.
    if (std::rename(name.data(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(name.data());
        ::close(fd);
        Fail(path, "cannot replace", error);
    }
    ::close(fd); // written and flushed already: nothing is left to fail
}

bool IsTemporaryFileOf(std::string_view name, std::string_view target) {
    if (name.size() != target.size() + TemporarySuffix.size() || !name.starts_with(target) ||
        name[target.size()] != '.')
        return false;
    for (char c : name.substr(target.size() + 1))
        if (!IsTemporaryLetter(c))
            return false;
    return true;
}

void RemoveStaleTemporaryFiles(const std::vector<std::string>& targets) {
    for (const std::string& target : targets) {
        const std::filesystem::path path(target);
        const std::string folder = path.parent_path().string();
        const std::string base = path.filename().string();
        DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
        if (!dir)
            continue;
        while (const dirent* entry = ::readdir(dir)) {
            if (!IsTemporaryFileOf(entry->d_name, base))
                continue;
            const int fd = ::openat(::dirfd(dir), entry->d_name,
                                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat st {};
            // Only plain files that no running save holds.
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
            ::close(fd);
        }
        ::closedir(dir);
    }
}

void CheckFileWritable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return; // a new file
    const mode_t bit = info.st_uid == ::geteuid() ? S_IWUSR
                       : InGroup(info.st_gid)     ? S_IWGRP
                                                  : S_IWOTH;
    if ((info.st_mode & bit) == 0)
        throw TFileError(path, TFileFailure::Write, "the file is write-protected");
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    auto fail = [fd](int error) {
        ::close(fd);
        errno = error;
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(errno);
    if (S_ISDIR(st.st_mode))
        return fail(EISDIR);
    // Read straight into the text, sized by the file; a file that grows meanwhile goes on
    // being read to its end.
    std::string bytes(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size())
            bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        if (n == 0)
            break;
        have += static_cast<std::size_t>(n);
    }
    bytes.resize(have);
    ::close(fd);
    return bytes;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

TFileError ReadError(const std::string& path, int error) {
    return TFileError(path, error == ENOENT ? TFileFailure::Missing : TFileFailure::Read,
                      std::strerror(error), "the file cannot be read");
}
