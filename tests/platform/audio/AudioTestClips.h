#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

// A clip of the given length holding a quiet square wave (content is irrelevant to playback logic).
inline platform::AudioClipPtr MakeClip(const std::string& name, float seconds, int sampleRate = 44100) {
    std::vector<float> samples(static_cast<size_t>(seconds * static_cast<float>(sampleRate)));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 0.25f : -0.25f;
    return std::make_shared<platform::AudioClip>(name, std::move(samples), sampleRate);
}
