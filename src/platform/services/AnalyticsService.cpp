/*
 * Appends analytics events to a file in the data folder, and drops them with a warning until a
 * check has found that the file can be opened. Starting a check stores the file path and hands the
 * work to a worker thread through DependencyCheck; success sets the flag that Append consults for
 * the LogEvent overloads. Flag, path and running workers sit in one process-wide state. The list
 * of workers has no lock, so checks must be started, waited for and reset on the main thread.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/core/Log.h"
#include "platform/services/AnalyticsEventLine.h"
#include "platform/services/ServiceDispatcher.h"
#include "platform/services/ServiceSettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/WebStorage.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* eventFileName = "analytics.jsonl";

struct ServiceState {
    // Atomic because a worker sets it while other threads may be reading it.
    std::atomic<bool> available{false};
    std::mutex fileLock; // the path is set on the main thread and read by the workers
    std::filesystem::path eventFile;
    std::vector<std::future<void>> workers; // main thread only
};

ServiceState& State() {
    static ServiceState state;
    return state;
}

// Returns a copy made under the lock, so the caller can go on using it while a new check replaces
// the path. It is empty before the first check and after Reset.
std::filesystem::path CurrentEventFile() {
    auto& state = State();
    std::lock_guard guard(state.fileLock);
    return state.eventFile;
}

// "Available" means that the real check decides; any other known status is reported in its place.
// An unknown name counts as "Available".
DependencyStatus ScriptedStatus() {
    std::string name = ServiceSettings::GetString("analytics.dependencyStatus", "Available");
    if (auto status = ParseDependencyStatus(name)) return *status;
    Log::Warning("analytics: unknown dependency status '" + name + "'; the check runs as usual");
    return DependencyStatus::Available;
}

// The worker's part: no logging here, the log belongs to the main thread.
DependencyStatus RunCheck(DependencyStatus scripted, std::filesystem::path file, double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // A scripted failure still takes the configured delay, but returns before the file is created
    // or the flag is set.
    if (scripted != DependencyStatus::Available) return scripted;
    // Same flags as in Append, so the check tries exactly the kind of open that logging needs
    // later.
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return DependencyStatus::NoPermission;
    ::close(fd);
    // Set before the status is returned, so a continuation that receives Available can log
    // straight away.
    State().available = true;
    return DependencyStatus::Available;
}

void Append(std::string_view name, const nlohmann::ordered_json& parameters) {
    if (!AnalyticsService::IsAvailable()) {
        Log::Warning("analytics: the service is not available; event " + std::string(name) + " is dropped");
        return;
    }
    std::string line = AnalyticsEventLine(name, parameters, std::chrono::system_clock::now());
    std::filesystem::path file = CurrentEventFile();
    // One write of the whole line to a file opened for appending: a crash leaves whole lines only.
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // Saved at once, because later calls may overwrite errno; it is the reason reported when the
    // open failed.
    int error = errno;
    bool written = false;
    if (fd >= 0) {
        ssize_t count;
        do {
            count = ::write(fd, line.data(), line.size());
        } while (count < 0 && errno == EINTR);
        // For example, 30 bytes written of an 80-byte line give no errno, so ENOSPC is reported
        // and the event counts as lost.
        error = count < 0 ? errno : ENOSPC; // a short write means the disk is full
        written = count == static_cast<ssize_t>(line.size());
        ::close(fd);
        WebStorage::NoteWrite();
    }
    if (!written)
        Log::Warning("analytics: cannot write " + file.string() + ": " + std::strerror(error) + "; event " +
                     std::string(name) + " is lost");
}

} // namespace

DependencyCheck AnalyticsService::CheckAndFixDependenciesAsync() {
    auto& state = State();
    // The data folder is made here, on the main thread, where a failure can be logged.
    std::filesystem::path file = DataFolder::Path() / eventFileName;
    {
        std::lock_guard guard(state.fileLock);
        state.eventFile = file;
    }
    ServiceDispatcher::EnsureRunning();
    DependencyStatus scripted = ScriptedStatus();
    double seconds = ServiceSettings::GetNumber("analytics.checkSeconds", 0);
    // NaN, infinite and negative delays become 0, which skips the sleep in RunCheck.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // The destructor of a std::async future blocks until its thread ends, so only finished workers
    // are dropped here; the zero wait merely polls.
    std::erase_if(state.workers, [](std::future<void>& worker) {
        return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    std::future<void> worker;
    auto check = DependencyCheck::Launch(
        [scripted, file, seconds] { return RunCheck(scripted, file, seconds); }, worker);
    // Kept in the list, since letting the future go out of scope here would block this call until
    // the check ended.
    state.workers.push_back(std::move(worker));
    return check;
}

bool AnalyticsService::IsAvailable() {
    return State().available;
}

AnalyticsService& AnalyticsService::DefaultInstance() {
    static AnalyticsService instance;
    return instance;
}

std::filesystem::path AnalyticsService::EventFile() const {
    return CurrentEventFile();
}

void AnalyticsService::LogEvent(std::string_view name) {
    Append(name, nlohmann::ordered_json::object());
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                std::int64_t parameterValue) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    // Stored as an integer, so values beyond 2^53 stay exact, which the double of an
    // AnalyticsParameter could not promise.
    parameters[std::string(parameterName)] = parameterValue;
    Append(name, parameters);
}

void AnalyticsService::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // A repeated name keeps its first position and takes the last value.
    for (const auto& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    Append(name, values);
}

void AnalyticsService::WaitForChecks() {
    auto& state = State();
    for (auto& worker : state.workers)
        if (worker.valid()) worker.wait();
    state.workers.clear();
}

// The order matters: a running worker could still set the flag or post continuations, so the
// workers are waited for before posted work is discarded and the flag cleared. DiscardPosted drops
// other posted work too.
void AnalyticsService::Reset() {
    auto& state = State();
    WaitForChecks();
    ServiceDispatcher::DiscardPosted();
    state.available = false;
    std::lock_guard guard(state.fileLock);
    state.eventFile.clear();
}

} // namespace platform
