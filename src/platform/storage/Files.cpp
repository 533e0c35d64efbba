/*
 * Replaces, reads and deletes whole files through POSIX calls and reports failures as text.
 * Replace writes a hidden temporary file, flushes it and renames it over the target;
 * RemoveStaleTemporaries later clears away those that a dead process left. The two depend on each
 * other through the name pattern, which IsTemporaryName recognises, and through the file lock that
 * marks a temporary file as being written. A successful rename is also passed on to WebStorage.
 */
#include "platform/storage/Files.h"

#include "platform/storage/WebStorage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A temporary file is "." + the target's name + this + six characters that mkostemp picks.
constexpr std::string_view temporaryMarker = ".tmp-";
// Must match the run of X that mkostemp needs at the end of its pattern; IsTemporaryName counts
// back by the same length.
constexpr std::size_t temporaryRandomLength = 6;

// Takes the error code as a parameter because errno may change in any call made between the
// failure and the message.
std::string Describe(const std::string& what, const std::filesystem::path& path, int code) {
    return what + " " + path.string() + ": " + std::strerror(code);
}

// A single write may take only part of the bytes, so the loop goes on from where it stopped, and
// an interrupted call is repeated. On false, errno still holds the reason.
bool WriteFully(int fd, std::span<const std::uint8_t> content) {
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t written = ::write(fd, content.data() + done, content.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The rename itself is only durable once the folder entry is on disk.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot open the folder", folder, errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    // The message is built before the close, which could overwrite errno.
    if (!ok) error = Describe("cannot flush the folder", folder, errno);
    ::close(fd);
    return ok;
}

} // namespace

bool Files::Replace(const std::filesystem::path& path, std::span<const std::uint8_t> content,
                    std::string& error) {
    std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent, and the temporary file then belongs in the current folder.
    if (folder.empty()) folder = ".";
    // For "save.dat" this gives ".save.dat.tmp-XXXXXX". It has to be the target's own folder,
    // because rename cannot cross file systems.
    std::string pattern = (folder / ("." + path.filename().string() + std::string(temporaryMarker) +
                                     std::string(temporaryRandomLength, 'X')))
                              .string();
    // Overwrites the X characters inside pattern with the chosen ones, so the real name can only
    // be taken from it after this call.
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot create a temporary file for", path, errno);
        return false;
    }
    // Held until the file is renamed or the process ends, so a start-up clean-up in another copy of
    // the game knows the file is still being written.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const std::filesystem::path temporary = pattern;
    // Shared way out for failures before the rename takes effect: the temporary file goes and the
    // target stays as it was. The code arrives by value, so the close and unlink here cannot
    // disturb it.
    auto fail = [&](const std::string& what, int code) {
        error = Describe(what, path, code);
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    };
    if (!WriteFully(fd, content)) return fail("cannot write", errno);
    // Must come before the rename, or a power loss could leave the target's name on bytes that
    // never reached the disk.
    if (::fsync(fd) != 0) return fail("cannot flush", errno);
    int closed = ::close(fd);
    // Tells fail that the descriptor is gone, as a second close could hit a number that has been
    // reused since.
    fd = -1;
    if (closed != 0) return fail("cannot close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace", errno);
    WebStorage::NoteWrite();
    // The new content already has its name at this point, so a false from here means only that the
    // folder entry may not be on disk yet.
    return SyncFolder(folder, error);
}

std::optional<std::vector<std::uint8_t>> Files::ReadAll(const std::filesystem::path& path, std::string& error,
                                                        std::size_t maxSize) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot open", path, errno);
        return std::nullopt;
    }
    struct stat info {};
    // Asks the open descriptor rather than the path, so the answer is about the very file that
    // will be read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "cannot read " + path.string() + ": not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxSize) {
        error = "cannot read " + path.string() + ": " + std::to_string(info.st_size) +
                " bytes is more than the " + std::to_string(maxSize) + " allowed";
        ::close(fd);
        return std::nullopt;
    }
    // Read up to the limit rather than trusting the size, which may change under us.
    std::vector<std::uint8_t> content;
    std::uint8_t buffer[8192];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = Describe("cannot read", path, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        // Tested before the chunk is added, so content never exceeds the limit. With a limit of
        // 10000, a first chunk of 8192 fits and a second of 1809 is refused; exactly 10000 bytes
        // pass.
        if (content.size() + static_cast<std::size_t>(got) > maxSize) {
            error = "cannot read " + path.string() + ": more than the " + std::to_string(maxSize) +
                    " bytes allowed";
            ::close(fd);
            return std::nullopt;
        }
        content.insert(content.end(), buffer, buffer + got);
    }
    ::close(fd);
    // An empty file gives an empty vector, which is different from the nullopt of a failure.
    return content;
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // The error code overload does not throw; a path that cannot be examined counts as absent.
    return std::filesystem::is_regular_file(path, ec);
}

// A file that is already missing is a failure here too.
bool Files::Delete(const std::filesystem::path& path, std::string& error) {
    if (::unlink(path.c_str()) != 0) {
        error = Describe("cannot delete", path, errno);
        return false;
    }
    return true;
}

bool Files::IsTemporaryName(std::string_view name) {
    // The shortest name has a dot, one character of the target's name, the marker and the random
    // part: 1 + 1 + 5 + 6 = 13. For ".a.tmp-Ab3dE9" the marker is then looked for at 13 - 6 - 5 =
    // 2.
    if (name.size() < 1 + 1 + temporaryMarker.size() + temporaryRandomLength || name.front() != '.')
        return false;
    const std::size_t marker = name.size() - temporaryRandomLength - temporaryMarker.size();
    if (name.substr(marker, temporaryMarker.size()) != temporaryMarker) return false;
    for (char c : name.substr(name.size() - temporaryRandomLength))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::vector<std::filesystem::path> Files::RemoveStaleTemporaries(const std::filesystem::path& folder,
                                                                 std::chrono::seconds minimumAge,
                                                                 std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> removed;
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec) {
        // A folder that does not exist yet simply has nothing to clean.
        if (ec != std::errc::no_such_file_or_directory)
            errors.push_back("cannot list " + folder.string() + ": " + ec.message());
        return removed;
    }
    const auto now = std::chrono::system_clock::now();
    // A failed increment turns the iterator into the end iterator, so the loop stops and the error
    // is reported after it.
    for (; entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const std::filesystem::path path = entries->path();
        if (!IsTemporaryName(path.filename().string())) continue;
        // Not followed: a link or a folder of that name is not a file Replace made.
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        // A file that has vanished since the listing, a link or one that cannot be opened is
        // passed over without an error.
        if (fd < 0) continue;
        struct stat info {};
        const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
        const auto written = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
        const bool old = regular && now - written >= minimumAge;
        // The lock is only free once the writer has finished or died.
        const bool unheld = old && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        // The file is deleted while the lock is still held; closing the descriptor then releases
        // it.
        if (unheld) {
            if (::unlink(path.c_str()) == 0)
                removed.push_back(path);
            else
                errors.push_back(Describe("cannot delete", path, errno));
        }
        ::close(fd);
    }
    if (ec) errors.push_back("cannot list " + folder.string() + ": " + ec.message());
    return removed;
}

} // namespace platform
