#include "platform/audio/SoundLibrary.h"

#include "platform/audio/synth/Music.h"
#include "platform/audio/synth/SoundSynthesiser.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

namespace platform {

struct SoundLibrary::Entry {
    enum class State { Pending, Rendering, Done };

    std::string name;
    std::string path;
    synth::ParsedSound params; // dropped once rendered
    State state = State::Pending;
    AudioClipPtr clip;
    std::vector<std::string> warnings; // from rendering; logged by the owning thread
    bool reported = false;
    // Music renders track by track, so that one long piece spreads over the threads; a plain sound is
    // one part. The thread that finishes the last part makes the clip.
    std::size_t parts = 1;
    std::size_t partsClaimed = 0;
    std::size_t partsDone = 0;
    std::vector<std::vector<float>> tracks;
};

SoundLibrary& SoundLibrary::Instance() {
    static SoundLibrary library;
    return library;
}

SoundLibrary::SoundLibrary() = default;

SoundLibrary::~SoundLibrary() {
    StopWorker();
}

void SoundLibrary::StopWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    for (auto& worker : workers)
        if (worker.joinable()) worker.join();
    workers.clear();
    stopping = false;
}

int SoundLibrary::LoadAll(const std::filesystem::path& resourcesDir, Synthesis synthesis) {
    WaitAll(); // the workers must not see the map change under them
    const auto folder = resourcesDir / "Sounds";
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) {
        Log::Error("cannot read the sound folder " + folder.string() + ": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end()); // the log reads the same on every machine
    // The files are read side by side, then taken in (and their problems logged) in their order.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::unique_ptr<Entry>> read(files.size());
    std::vector<std::string> errors(files.size());
    {
        std::atomic<std::size_t> next{0};
        auto reader = [&] {
            for (std::size_t i = next++; i < files.size(); i = next++) read[i] = Read(files[i], errors[i]);
        };
        std::vector<std::thread> readers;
        for (unsigned i = 1; i < std::min<std::size_t>(std::clamp(cores, 1u, 8u), files.size()); ++i)
            readers.emplace_back(reader);
        reader();
        for (auto& t : readers) t.join();
    }
    std::vector<Entry*> jobs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (read[i])
            jobs.push_back(Keep(std::move(read[i])));
        else
            Log::Error(errors[i]);
    }
    const int taken = static_cast<int>(jobs.size());
    // The longest first, so that no long piece of music starts last and keeps the others waiting; a
    // click that the menu asks for before a worker has reached it is rendered there and then by Find.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Entry* a, const Entry* b) {
        return synth::RenderCost(a->params) > synth::RenderCost(b->params);
    });
    queue = jobs;
    if (synthesis == Synthesis::Immediate) {
        for (auto* entry : jobs) Find(entry->name);
        return taken;
    }
    // Workers on half the cores (sprites bake on the others meanwhile). Each claims the next part still
    // pending, so none is rendered twice.
    const unsigned count = std::clamp(cores / 2, 1u, 8u);
    for (unsigned i = 0; i < count; ++i)
        workers.emplace_back([this, jobs] {
            for (auto* entry : jobs) {
                for (;;) {
                    std::size_t part = 0;
                    {
                        std::lock_guard lock(mutex);
                        if (stopping) return;
                        if (!Claim(*entry, part)) break;
                    }
                    RenderPart(*entry, part);
                }
            }
        });
    return taken;
}

std::unique_ptr<SoundLibrary::Entry> SoundLibrary::Read(const std::filesystem::path& file,
                                                        std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read sound " + file.string();
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto entry = std::make_unique<Entry>();
    entry->name = file.stem().string();
    entry->path = file.string();
    std::string reason;
    if (!synth::ParseDescription(entry->name, text.str(), entry->params, reason)) {
        error = "cannot synthesise sound " + entry->path + ": " + reason;
        return nullptr;
    }
    entry->parts = synth::RenderParts(entry->params);
    if (entry->params.isMusic) entry->tracks.resize(entry->parts);
    return entry;
}

SoundLibrary::Entry* SoundLibrary::Keep(std::unique_ptr<Entry> entry) {
    for (const auto& warning : entry->params.warnings) Log::Warning("sound " + entry->path + ": " + warning);
    auto* kept = entry.get();
    entries[entry->name] = std::move(entry);
    return kept;
}

bool SoundLibrary::Claim(Entry& entry, std::size_t& part) {
    if (entry.partsClaimed >= entry.parts) return false;
    part = entry.partsClaimed++;
    entry.state = Entry::State::Rendering;
    return true;
}

void SoundLibrary::RenderPart(Entry& entry, std::size_t part) {
    std::vector<std::string> warnings;
    AudioClipPtr clip;
    if (!entry.params.isMusic) {
        clip = synth::RenderDescription(entry.name, entry.params, warnings);
    } else if (part < entry.params.music.tracks.size()) {
        entry.tracks[part] = synth::RenderTrack(entry.params.music, part);
    }
    {
        std::lock_guard lock(mutex);
        if (++entry.partsDone < entry.parts) return;
    }
    // Every part is in: this thread alone touches the tracks now.
    if (entry.params.isMusic) {
        clip = synth::MixMusic(entry.name, entry.params, entry.tracks, warnings);
        entry.tracks = {};
    }
    std::lock_guard lock(mutex);
    entry.clip = std::move(clip);
    entry.warnings = std::move(warnings);
    entry.params = {};
    entry.state = Entry::State::Done;
    rendered.notify_all();
}

void SoundLibrary::RenderUnclaimed(Entry& entry) {
    for (;;) {
        std::size_t part = 0;
        {
            std::lock_guard lock(mutex);
            if (!Claim(entry, part)) return;
        }
        RenderPart(entry, part);
    }
}

AudioClipPtr SoundLibrary::Resolve(Entry& entry) {
    RenderUnclaimed(entry);
    std::unique_lock lock(mutex);
    rendered.wait(lock, [&] { return entry.state == Entry::State::Done; });
    if (!entry.reported) {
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
    // Parts nobody has started first, so this thread never idles while the workers still have a queue.
    for (auto* entry : queue) RenderUnclaimed(*entry);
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
    StopWorker();
    queue.clear();
    entries.clear();
}

} // namespace platform
