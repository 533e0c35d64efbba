/*
 * Sends each message to the live captures and then to one shared spdlog logger, which writes to
 * stderr and, after OpenFile succeeds, to a file as well. This state sits in a single LogState
 * created on first use. Captures add and remove themselves over their lifetime, so a message
 * reaches just those that exist when it's written.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace platform {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    // Not owned; a LogCapture removes its pointer in its destructor, before it could dangle.
    std::vector<LogCapture*> captures;
    bool quiet = false;

    LogState() {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("lastevac", console);
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->set_level(spdlog::level::info);
        // Info lines may stay buffered until a warning or error forces a flush.
        logger->flush_on(spdlog::level::warn);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
    auto& state = State();
    for (auto* capture : state.captures) capture->Receive(level, message);
    // Quiet mode drops info and warnings for the file as well as stderr, but errors still go out.
    // The "{}" format keeps braces in a message from being read as placeholders.
    if (!state.quiet || level == LogLevel::Error) state.logger->log(ToSpd(level), "{}", message);
}

void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

bool OpenFile(const std::string& path, const std::string& previousPath) {
    std::error_code ec;
    // The error code keeps a failed rename from throwing, so the log is opened regardless.
    if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, previousPath, ec);
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        State().logger->sinks().push_back(sink);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        // The file sink wasn't added, so this goes to the sinks that were there before.
        Warning(std::string("cannot open the log file ") + path + ": " + e.what());
        return false;
    }
}

void SetQuiet(bool quiet) {
    State().quiet = quiet;
}

} // namespace Log

LogCapture::LogCapture() {
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& list = State().captures;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::Contains(std::string_view message) const {
    // Compares the whole text, not a part of it.
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.message == message; });
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.level == level && e.message == message; });
}

int LogCapture::Count(std::string_view message) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.message == message; }));
}

} // namespace platform
