/*
 * Reads the JSON descriptions in the Sounds folder and renders each into a clip, on worker threads
 * or on the thread that first asks for it. An entry goes from Pending to Rendering to Done under
 * the mutex; whoever takes it out of Pending renders it, and others wait for Done. The map of
 * entries has no lock of its own, so loading, finding and clearing belong to one thread, and
 * entries are added or removed only after the workers have been joined.
 */
#include "platform/audio/SoundLibrary.h"

#include "platform/audio/synth/SoundSynthesiser.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

// Entries live on the heap, so the pointers in a worker's job list stay valid while the map grows.
struct SoundLibrary::Entry {
    enum class State { Pending, Rendering, Done };

    std::string name;
    std::string path;
    synth::ParsedSound params; // dropped once rendered
    State state = State::Pending;
    AudioClipPtr clip;
    std::vector<std::string> warnings; // from rendering; logged by the owning thread
    bool reported = false;
};

SoundLibrary& SoundLibrary::Instance() {
    static SoundLibrary library;
    return library;
}

SoundLibrary::SoundLibrary() = default;

SoundLibrary::~SoundLibrary() {
    StopWorker();
}

// Workers look at the flag between clips, so this waits for renders already under way. Clips not
// yet started stay Pending, and Find can still render them.
void SoundLibrary::StopWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    for (auto& worker : workers)
        if (worker.joinable()) worker.join();
    workers.clear();
    // Cleared so that workers started by a later LoadAll do not quit at once.
    stopping = false;
}

int SoundLibrary::LoadAll(const std::filesystem::path& resourcesDir, Synthesis synthesis) {
    WaitAll(); // the workers must not see the map change under them
    const auto folder = resourcesDir / "Sounds";
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    // A missing folder ends up here, and so does an error halfway through the listing; in both
    // cases no file is parsed.
    if (ec) {
        Log::Error("cannot read the sound folder " + folder.string() + ": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end()); // the log reads the same on every machine
    std::vector<Entry*> jobs;
    for (const auto& file : files)
        if (auto* entry = Parse(file)) jobs.push_back(entry);
    // Counts the descriptions that parsed, whether or not their clips are rendered yet.
    const int taken = static_cast<int>(jobs.size());
    // Short effects first: menus ask for clicks before anything else; the long music comes last.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Entry* a, const Entry* b) { return !a->params.isMusic && b->params.isMusic; });
    if (synthesis == Synthesis::Immediate) {
        for (auto* entry : jobs) Find(entry->name);
        return taken;
    }
    // A few workers side by side: the long music tracks would otherwise come one after the other. Each
    // claims the next clip still pending, so none is rendered twice.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Half the cores, from 1 to 4: 2 cores give 1 worker, 6 give 3, 16 give 4. An unknown core
    // count is reported as 0 and still gives 1.
    const unsigned count = std::clamp(cores / 2, 1u, 4u);
    for (unsigned i = 0; i < count; ++i)
        workers.emplace_back([this, jobs] {
            for (auto* entry : jobs) {
                {
                    std::lock_guard lock(mutex);
                    if (stopping) return;
                    if (entry->state != Entry::State::Pending) continue;
                    entry->state = Entry::State::Rendering;
                }
                // Runs outside the lock: Render takes the same mutex itself, and the other threads
                // can claim clips meanwhile.
                Render(*entry);
            }
        });
    return taken;
}

SoundLibrary::Entry* SoundLibrary::Parse(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("cannot read sound " + file.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto entry = std::make_unique<Entry>();
    entry->name = file.stem().string();
    entry->path = file.string();
    std::string error;
    if (!synth::ParseDescription(entry->name, text.str(), entry->params, error)) {
        Log::Error("cannot synthesise sound " + entry->path + ": " + error);
        return nullptr;
    }
    for (const auto& warning : entry->params.warnings) Log::Warning("sound " + entry->path + ": " + warning);
    auto* kept = entry.get();
    // Loading a name again replaces its entry; clips already handed out live on through their
    // shared pointers.
    entries[entry->name] = std::move(entry);
    return kept;
}

void SoundLibrary::Render(Entry& entry) {
    std::vector<std::string> warnings;
    // The slow part needs no lock, because only the thread that claimed the entry touches its
    // params.
    auto clip = synth::RenderDescription(entry.name, entry.params, warnings);
    std::lock_guard lock(mutex);
    entry.clip = std::move(clip);
    entry.warnings = std::move(warnings);
    entry.params = {};
    // Set under the same lock as the clip, so a thread that sees Done also sees the finished clip.
    entry.state = Entry::State::Done;
    rendered.notify_all();
}

// Returns the finished clip, rendering it here if nobody has started, or waiting for the worker
// that has. For an entry already Done the wait returns at once.
AudioClipPtr SoundLibrary::Resolve(Entry& entry) {
    std::unique_lock lock(mutex);
    if (entry.state == Entry::State::Pending) {
        entry.state = Entry::State::Rendering;
        // Render locks the mutex again, so it must be released here first.
        lock.unlock();
        Render(entry);
        lock.lock();
    } else {
        rendered.wait(lock, [&] { return entry.state == Entry::State::Done; });
    }
    if (!entry.reported) {
        // Render only stores its warnings; they are logged here on the first request and not
        // repeated.
        entry.reported = true;
        for (const auto& warning : entry.warnings) Log::Warning("sound " + entry.path + ": " + warning);
    }
    return entry.clip;
}

AudioClipPtr SoundLibrary::Find(std::string_view name) {
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : Resolve(*it->second);
}

void SoundLibrary::WaitAll() {
    // Clips nobody has started first, so this thread never idles while the workers still have a queue.
    for (auto& [name, entry] : entries) {
        std::unique_lock lock(mutex);
        if (entry->state != Entry::State::Pending) continue;
        entry->state = Entry::State::Rendering;
        lock.unlock();
        Render(*entry);
    }
    // Waits for the clips the workers had claimed and logs warnings not yet reported. After that
    // nothing is Pending, so the joins below are short.
    for (auto& [name, entry] : entries) Resolve(*entry);
    for (auto& worker : workers)
        if (worker.joinable()) worker.join();
    workers.clear();
}

std::vector<std::string> SoundLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const auto& [name, entry] : entries) names.push_back(name);
    return names;
}

void SoundLibrary::Clear() {
    // Workers hold raw pointers to the entries, so they must be gone before the map is emptied.
    StopWorker();
    entries.clear();
}

} // namespace platform
