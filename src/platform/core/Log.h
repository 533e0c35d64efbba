#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// The development log: stderr and <data>/lastevac.log, never shown to the player.
namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Adds <path> as a file sink; the previous file is kept as <stem>.prev.log.
bool OpenFile(const std::string& path, const std::string& previousPath);
void SetQuiet(bool quiet); // tests silence stderr; captures still receive everything
} // namespace Log

// Records every message written while it lives, so tests can check exact texts.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries; }
    bool Contains(std::string_view message) const;
    bool Contains(LogLevel level, std::string_view message) const;
    int Count(std::string_view message) const;
    void Clear() { entries.clear(); }

    void Receive(LogLevel level, std::string_view message) {
        entries.push_back({level, std::string(message)});
    }

private:
    std::vector<Entry> entries;
};

} // namespace platform
