#pragma once

#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <vector>

namespace platform {

// The sum of every sounding voice as the output hears it: each voice's mono clip at its gain, added
// up, then a limiter on the sum, written to both sides of a stereo stream.
//
// The limiter is why a fight does not clip: a pile-up of shots, hits and an explosion over the music
// can add up far past full scale. While the sum stays under the ceiling it passes untouched; a peak
// above it pulls the gain down at once, just enough, and the gain then recovers smoothly.
//
// Not thread-safe: the owner serialises its calls (a device back end holds the device's lock; a run
// without threads calls Mix on the main thread).
class MixBus {
public:
    static constexpr float ceiling = 0.891f;        // -1 dB under full scale
    static constexpr float releaseSeconds = 0.120f; // the gain's time constant back to 1 after a peak

    explicit MixBus(int sampleRate);

    int SampleRate() const { return sampleRate; }

    // `clip` must be rendered (Samples()) by the caller: Mix reads it and never renders.
    void Start(int id, AudioClipPtr clip, float gain, bool paused, bool loop);
    void Set(int id, float gain, bool paused);
    void Stop(int id);             // forgets the voice (and lets go of its clip)
    bool IsSounding(int id) const; // false once a voice has played to its end, or for no voice
    std::size_t VoiceCount() const { return voices.size(); }

    // Adds `frames` frames of every voice into `stereo` (interleaved left, right), which it overwrites.
    void Mix(float* stereo, std::size_t frames);
    float LimiterGain() const { return limiterGain; }

private:
    struct Voice {
        int id = 0;
        AudioClipPtr clip;
        const float* samples = nullptr;
        std::size_t count = 0;
        double step = 1.0;     // clip samples a bus frame (1 when the rates match)
        double position = 0.0; // in clip samples
        float gain = 0.0f;
        bool paused = false;
        bool loop = false;
        bool ended = false;
    };
    Voice* FindVoice(int id);
    void AddVoice(Voice& voice, float* sum, std::size_t frames);

    int sampleRate;
    float releaseFactor; // per frame
    float limiterGain = 1.0f;
    std::vector<Voice> voices;
    std::vector<float> sum; // one block of the mono sum
};

} // namespace platform
