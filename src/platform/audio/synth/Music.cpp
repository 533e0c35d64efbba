#include "platform/audio/synth/Music.h"

#include "platform/audio/synth/Effects.h"
#include "platform/audio/synth/Voice.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace platform::synth {

float MidiToHz(int midi) {
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

float StepSeconds(const MusicParams& music) {
    return 60.0f / music.tempo / static_cast<float>(music.stepsPerBeat);
}

int LoopSteps(const MusicParams& music) {
    int steps = 0;
    for (const auto& track : music.tracks) steps = std::max(steps, track.lengthSteps);
    return steps;
}

namespace {

// Two laps through the master effects: the second starts with the first one's filter state, exactly
// as it will sound when the clip wraps round. (Track echoes take the cheaper in-place path.)
void ApplyLooped(const EffectParams& effects, std::vector<float>& loop, int sampleRate) {
    const bool any =
        !effects.filters.empty() || effects.distortion > 0.0f || effects.bits > 0 || effects.downsample > 1;
    if (!any) {
        ApplyEchoLooped(effects, loop, sampleRate);
        return;
    }
    const auto length = static_cast<std::ptrdiff_t>(loop.size());
    std::vector<float> twice(loop.size() * 2);
    std::copy(loop.begin(), loop.end(), twice.begin());
    std::copy(loop.begin(), loop.end(), twice.begin() + length);
    ApplyEffects(effects, twice, sampleRate);
    std::copy(twice.begin() + length, twice.end(), loop.begin());
}

// Adds a note at `at`; whatever rings past the end of the loop comes in again at its start.
void MixWrapped(const std::vector<float>& note, float gain, size_t at, std::vector<float>& loop) {
    size_t done = 0;
    while (done < note.size()) {
        const size_t count = std::min(note.size() - done, loop.size() - at);
        float* out = loop.data() + at;
        const float* in = note.data() + done;
        for (size_t i = 0; i < count; ++i) out[i] += in[i] * gain;
        done += count;
        at = 0;
    }
}

} // namespace

std::vector<float> RenderMusic(const MusicParams& music) {
    const float stepSeconds = StepSeconds(music);
    const int loopSteps = LoopSteps(music);
    const double samplesPerStep = static_cast<double>(stepSeconds) * music.sampleRate;
    const auto loopLength = static_cast<size_t>(std::llround(loopSteps * samplesPerStep));
    std::vector<float> loop(loopLength, 0.0f);
    if (loopLength == 0) return loop;

    // A pattern repeats the same few notes; each distinct (instrument, pitch, length) renders once.
    // Notes render dry: an instrument's echo runs once over its whole track instead of once a note.
    std::vector<SoundParams> dry = music.instruments;
    for (auto& instrument : dry) instrument.effects.echoMix = 0.0f;
    std::map<std::tuple<int, int, int>, std::vector<float>> rendered;
    std::vector<float> track(loopLength);
    for (const auto& params : music.tracks) {
        if (params.lengthSteps <= 0) continue;
        const auto& instrument = dry[static_cast<size_t>(params.instrument)];
        std::fill(track.begin(), track.end(), 0.0f);
        for (int repeatStart = 0; repeatStart < loopSteps; repeatStart += params.lengthSteps) {
            for (const auto& note : params.notes) {
                const int step = repeatStart + note.step;
                if (step >= loopSteps) break;
                auto key = std::make_tuple(params.instrument, note.midi, note.steps);
                auto it = rendered.find(key);
                if (it == rendered.end()) {
                    const float gate = static_cast<float>(note.steps) * stepSeconds * params.gate;
                    const float freq = MidiToHz(note.midi >= 0 ? note.midi : 60);
                    auto samples = RenderSound(instrument, freq, gate);
                    if (!Normalise(samples, instrument.volume)) samples.clear();
                    it = rendered.emplace(key, std::move(samples)).first;
                }
                const float gain = note.velocity * params.volume;
                MixWrapped(it->second, gain, static_cast<size_t>(std::llround(step * samplesPerStep)), track);
            }
        }
        const auto& effects = music.instruments[static_cast<size_t>(params.instrument)].effects;
        ApplyEchoLooped(effects, track, music.sampleRate);
        for (size_t i = 0; i < loopLength; ++i) loop[i] += track[i];
    }

    ApplyLooped(music.effects, loop, music.sampleRate);
    return loop;
}

} // namespace platform::synth
