/*
 * Turns a folder of sound descriptions into clips that are found by name. LoadAll parses each file
 * into a recipe and stores it under the file's stem; Find makes a clip from the recipe on demand
 * and remembers it weakly, so users share one clip while somebody holds it. Samples are rendered
 * later by the clip itself, or straight after loading if immediate synthesis is asked for, in
 * which case the library holds the clips too.
 */
#include "platform/audio/SoundLibrary.h"

#include "platform/audio/synth/SoundSynthesiser.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace platform {

// What a clip is rendered from; shared by every clip made for the sound, so that a clip outliving
// the library (or a Clear) can still render.
struct SoundLibrary::Recipe {
    std::string name;
    std::string path;
    synth::ParsedSound params;
    mutable std::atomic<bool> warned{false}; // a sound rendered twice reports its problems once

    std::vector<float> Render() const {
        std::vector<std::string> warnings;
        auto samples = synth::RenderSamples(params, warnings);
        // The exchange lets one render alone see false, even if two run at once on different
        // threads.
        if (!warned.exchange(true))
            for (const auto& warning : warnings) Log::Warning("sound " + path + ": " + warning);
        return samples;
    }
};

SoundLibrary& SoundLibrary::Instance() {
    static SoundLibrary library;
    return library;
}

SoundLibrary::SoundLibrary() = default;
SoundLibrary::~SoundLibrary() = default;

// Returns how many sounds were taken in. A file that cannot be read or parsed is logged and
// skipped, without stopping the rest.
int SoundLibrary::LoadAll(const std::filesystem::path& resourcesDir, Synthesis synthesis) {
    const auto folder = resourcesDir / "Sounds";
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error code overloads report a missing or unreadable folder through ec instead of
    // throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) {
        Log::Error("cannot read the sound folder " + folder.string() + ": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end()); // the log reads the same on every machine
    // The files are read side by side where there are cores to spare (one core: all on this thread),
    // then taken in (and their problems logged) in their order.
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // Sized before the threads start, and each index is written by one thread only, so the slots
    // need no lock.
    std::vector<std::shared_ptr<Recipe>> read(files.size());
    std::vector<std::string> errors(files.size());
    {
        std::atomic<std::size_t> next{0};
        auto reader = [&] {
            // The atomic counter hands each index out once, so a thread slowed by a large file
            // simply takes fewer.
            for (std::size_t i = next++; i < files.size(); i = next++) read[i] = Read(files[i], errors[i]);
        };
        std::vector<std::thread> readers;
        // Counts from 1 because this thread reads as well: 4 cores and 3 files make 2 extra
        // threads.
        for (unsigned i = 1; i < std::min<std::size_t>(cores, files.size()); ++i)
            readers.emplace_back(reader);
        reader();
        // The results may be used only after the joins, and the threads refer to locals of this
        // block.
        for (auto& t : readers) t.join();
    }
    int taken = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!read[i]) {
            Log::Error(errors[i]);
            continue;
        }
        for (const auto& warning : read[i]->params.warnings) Log::Warning(warning);
        // Copied out because the next line moves the recipe away.
        const std::string name = read[i]->name;
        // Loading a name again replaces its entry and the clip it remembered, so the next Find
        // builds from the new recipe; clips already handed out keep the old one.
        entries[name] = Entry{std::move(read[i]), {}, {}};
        ++taken;
    }
    if (synthesis == Synthesis::Immediate) RenderAll();
    return taken;
}

// Runs on several threads at once, so it touches no library state and hands its problem back in
// error for LoadAll to log in order.
std::shared_ptr<SoundLibrary::Recipe> SoundLibrary::Read(const std::filesystem::path& file,
                                                         std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read sound " + file.string();
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto recipe = std::make_shared<SoundLibrary::Recipe>();
    recipe->name = file.stem().string();
    recipe->path = file.string();
    std::string reason;
    if (!synth::ParseDescription(recipe->name, "Sounds/" + file.filename().string(), text.str(),
                                 recipe->params, reason)) {
        error = reason + "; the sound is left out";
        return nullptr;
    }
    return recipe;
}

AudioClipPtr SoundLibrary::Find(std::string_view name) {
    auto it = entries.find(name);
    if (it == entries.end()) return nullptr;
    Entry& entry = it->second;
    // Once the last holder has let go the lock fails, and a new clip is made that has to render
    // again.
    if (auto clip = entry.clip.lock()) return clip;
    const auto& recipe = entry.recipe;
    // The length comes from the parameters alone, so it is known before rendering. The lambda
    // holds its own share of the recipe.
    auto clip = std::make_shared<AudioClip>(recipe->name, synth::RenderedLength(recipe->params),
                                            synth::SampleRateOf(recipe->params),
                                            [recipe] { return recipe->Render(); });
    entry.clip = clip;
    return clip;
}

void SoundLibrary::RenderAll() {
    for (auto& [name, entry] : entries) {
        // The strong pointer is set before rendering; the weak one alone would let the clip and
        // its samples go at once.
        entry.kept = Find(name);
        entry.kept->Samples();
    }
}

std::vector<std::string> SoundLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const auto& [name, entry] : entries) names.push_back(name);
    return names;
}

void SoundLibrary::Clear() {
    // Clips still held elsewhere go on working, but Find returns null for their names until they
    // are loaded again.
    entries.clear();
}

} // namespace platform
