#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// A named mono PCM buffer (float samples in -1..1). Clips are shared: components keep clip slots
// as std::shared_ptr<AudioClip> that may be empty, and a voice keeps its clip alive while it plays.
//
// A clip can also be made from a recipe: its length is known at once, its samples are made the first
// time they are asked for. Timing, voices and call records need only the length, so where nothing is
// heard (a headless run, a silent device) a synthesised sound is never rendered at all.
class AudioClip {
public:
    static constexpr int defaultSampleRate = 44100;
    using Recipe = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = defaultSampleRate);
    // `recipe` must return exactly sampleCount samples; it runs at most once while the samples are kept.
    AudioClip(std::string name, std::size_t sampleCount, int sampleRate, Recipe recipe);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return 1; }
    const std::vector<float>& Samples() const; // renders a clip made from a recipe on first use
    std::size_t SampleCount() const { return sampleCount; }
    float Length() const; // seconds
    bool IsEmpty() const { return sampleCount == 0; }
    float Peak() const; // largest absolute sample

    // Whether the samples are in memory now (always, for a clip made from samples).
    bool IsRendered() const;
    // Gives back the memory of a clip made from a recipe (rendered again if asked for once more);
    // a clip made from samples keeps them.
    void DropSamples();

private:
    std::string name;
    std::size_t sampleCount;
    int sampleRate;
    Recipe recipe;
    mutable std::mutex renderMutex; // a clip may be asked for on two threads at once
    mutable std::vector<float> samples;
    mutable bool rendered;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// A clip that can be played: present and holding at least one sample.
inline bool IsPlayable(const AudioClipPtr& clip) {
    return clip && !clip->IsEmpty();
}

} // namespace platform
