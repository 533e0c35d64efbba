#include "platform/storage/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path, int code) {
    return what + " " + path.string() + ": " + std::strerror(code);
}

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
    if (!ok) error = Describe("cannot flush the folder", folder, errno);
    ::close(fd);
    return ok;
}

} // namespace

bool Files::Replace(const std::filesystem::path& path, std::span<const std::uint8_t> content,
                    std::string& error) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot create a temporary file for", path, errno);
        return false;
    }
    const std::filesystem::path temporary = pattern;
    auto fail = [&](const std::string& what, int code) {
        error = Describe(what, path, code);
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    };
    if (!WriteFully(fd, content)) return fail("cannot write", errno);
    if (::fsync(fd) != 0) return fail("cannot flush", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace", errno);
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
        if (content.size() + static_cast<std::size_t>(got) > maxSize) {
            error = "cannot read " + path.string() + ": more than the " + std::to_string(maxSize) +
                    " bytes allowed";
            ::close(fd);
            return std::nullopt;
        }
        content.insert(content.end(), buffer, buffer + got);
    }
    ::close(fd);
    return content;
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Files::Delete(const std::filesystem::path& path, std::string& error) {
    if (::unlink(path.c_str()) != 0) {
        error = Describe("cannot delete", path, errno);
        return false;
    }
    return true;
}

} // namespace platform
