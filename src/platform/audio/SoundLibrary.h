#pragma once

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every sound of the game, synthesised from resources/Sounds/*.json and found by file stem.
//
// LoadAll reads and checks every description at once (so a broken file is reported straight away).
// A clip Find hands out knows its length at once and renders its samples the first time they are
// asked for, on the thread that asks: an output that plays nothing (headless, a silent device) never
// renders a sound, and a window renders each one as it is first played. The library holds a clip only
// while somebody else does (a scene's clip slot, a playing voice), so a piece of music is freed with
// the scene that played it and rendered again, identically, if a later scene asks for it.
// No threads of its own: use a library from one thread (the main thread).
class SoundLibrary {
public:
    // OnDemand: as above. Immediate: every clip rendered during LoadAll and kept (tests, benchmarks).
    enum class Synthesis { OnDemand, Immediate };

    SoundLibrary();
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // The library the game's clip slots are resolved against.
    static SoundLibrary& Instance();

    // Takes in every description of <resourcesDir>/Sounds; a file that fails is logged with its
    // path and left out. Returns the number of sounds taken in.
    int LoadAll(const std::filesystem::path& resourcesDir, Synthesis synthesis = Synthesis::OnDemand);

    AudioClipPtr Find(std::string_view name); // null when there is no such sound
    void RenderAll();                         // every clip rendered now and kept until Clear

    std::vector<std::string> Names() const;
    std::size_t Count() const { return entries.size(); }
    void Clear();

private:
    struct Recipe;
    struct Entry {
        std::shared_ptr<const Recipe> recipe;
        std::weak_ptr<AudioClip> clip; // the one handed out while anybody holds it
        AudioClipPtr kept;             // Immediate and RenderAll hold on to every clip
    };

    static std::shared_ptr<Recipe> Read(const std::filesystem::path& file, std::string& error);

    std::map<std::string, Entry, std::less<>> entries;
};

} // namespace platform
