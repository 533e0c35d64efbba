#pragma once

#include "platform/audio/AudioClip.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

// Every sound of the game, synthesised from resources/Sounds/*.json and found by file stem.
//
// LoadAll reads and checks every description at once (so a broken file is reported straight away)
// and renders the samples on background threads: the start-up of the game only pays for parsing
// while sprites bake, and no scene has asked for a sound yet. Find hands out a finished clip, renders
// a clip no worker has reached yet itself, or waits for the one a worker is on.
// Use a library from one thread (the main thread); only its own workers run beside it.
class SoundLibrary {
public:
    enum class Synthesis { Background, Immediate };

    SoundLibrary();
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // The library the game's clip slots are resolved against.
    static SoundLibrary& Instance();

    // Takes in every description of <resourcesDir>/Sounds; a file that fails is logged with its
    // path and left out. Returns the number of sounds taken in.
    int LoadAll(const std::filesystem::path& resourcesDir, Synthesis synthesis = Synthesis::Background);

    AudioClipPtr Find(std::string_view name); // null when there is no such sound
    void WaitAll();                           // every clip rendered, the workers gone

    std::vector<std::string> Names() const;
    std::size_t Count() const { return entries.size(); }
    void Clear();

private:
    struct Entry;

    // Reading touches nothing shared, so files can be read on several threads; Keep takes one in.
    static std::unique_ptr<Entry> Read(const std::filesystem::path& file, std::string& error);
    Entry* Keep(std::unique_ptr<Entry> entry);
    bool Claim(Entry& entry, std::size_t& part); // with the mutex held
    void RenderPart(Entry& entry, std::size_t part);
    void RenderUnclaimed(Entry& entry);
    AudioClipPtr Resolve(Entry& entry);
    void StopWorker();

    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries;
    std::vector<Entry*> queue; // the last LoadAll's sounds, the longest first
    std::mutex mutex;
    std::condition_variable rendered;
    std::vector<std::thread> workers;
    bool stopping = false;
};

} // namespace platform
