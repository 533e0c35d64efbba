#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A named mono PCM buffer (float samples in -1..1). Clips are shared: components keep clip slots
// as std::shared_ptr<AudioClip> that may be empty, and a voice keeps its clip alive while it plays.
class AudioClip {
public:
    static constexpr int defaultSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = defaultSampleRate);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return 1; }
    const std::vector<float>& Samples() const { return samples; }
    std::size_t SampleCount() const { return samples.size(); }
    float Length() const; // seconds
    bool IsEmpty() const { return samples.empty(); }
    float Peak() const; // largest absolute sample

private:
    std::string name;
    std::vector<float> samples;
    int sampleRate;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// A clip that can be played: present and holding at least one sample.
inline bool IsPlayable(const AudioClipPtr& clip) {
    return clip && !clip->IsEmpty();
}

} // namespace platform
