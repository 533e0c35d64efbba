#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace hardening {

// A fresh folder under the system temp folder, removed with everything in it (made writable first, as
// some tests take the write permission away).
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lastevac-hardening-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Files in `folder` whose names start with `prefix`.
inline std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder,
                                                  std::string_view prefix) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (auto name = entry.path().filename().string(); name.starts_with(prefix)) found.push_back(name);
    return found;
}

// A program run with its stdout read line by line and its stderr kept in a file, or, with an empty
// file name, read with stdout (lines are written whole, so they do not mix). `inChild` runs in the
// child between fork and exec (resource limits, capabilities).
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& stderrFile,
                 const std::function<void()>& inChild = {}) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        pid = fork();
        if (pid < 0) throw std::runtime_error("fork failed");
        if (pid == 0) {
            close(fds[0]);
            dup2(fds[1], STDOUT_FILENO);
            int err = stderrFile.empty()
                          ? fds[1]
                          : open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (err >= 0) dup2(err, STDERR_FILENO);
            // Under the sanitizer build the program checks for leaks at exit; libdbus's own is not ours.
            setenv("LSAN_OPTIONS", "suppressions=" LASTEVAC_TEST_SUPPORT_DIR "/lsan.supp", 0);
            if (inChild) inChild();
            std::vector<char*> args;
            for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        close(fds[1]);
        out = fds[0];
    }
    ~ChildProcess() {
        if (out >= 0) close(out);
        if (pid > 0 && !waited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Collects complete lines until `deadline`; false once the output has ended.
    bool ReadUntil(std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return true;
            pollfd poller{out, POLLIN, 0};
            int ready = poll(&poller, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return true;
            if (!ReadSome()) return false;
        }
    }
    // Waits for the first line.
    bool ReadFirstLine(std::chrono::milliseconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (lines.empty() && std::chrono::steady_clock::now() < deadline)
            if (!ReadUntil(
                    std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(10))))
                break;
        return !lines.empty();
    }
    void ReadToEnd() {
        while (ReadSome()) {
        }
    }
    void Kill() { kill(pid, SIGKILL); }
    // The status as waitpid gives it.
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        waited = true;
        return status;
    }

    std::vector<std::string> lines;

private:
    bool ReadSome() {
        char buffer[4096];
        ssize_t got = read(out, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) return true;
        if (got <= 0) return false;
        partial.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t newline; (newline = partial.find('\n')) != std::string::npos;) {
            lines.push_back(partial.substr(0, newline));
            partial.erase(0, newline + 1);
        }
        return true;
    }

    pid_t pid = -1;
    int out = -1;
    bool waited = false;
    std::string partial;
};

// Runs a program to its end; its stdout lines and exit status.
struct Finished {
    int status = 0;
    std::vector<std::string> lines;
    bool ExitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

inline Finished RunToEnd(const std::vector<std::string>& argv, const std::filesystem::path& stderrFile,
                         const std::function<void()>& inChild = {}) {
    ChildProcess child(argv, stderrFile, inChild);
    child.ReadToEnd();
    Finished result;
    result.status = child.Wait();
    result.lines = std::move(child.lines);
    return result;
}

} // namespace hardening
