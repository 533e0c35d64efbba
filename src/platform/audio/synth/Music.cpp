#include "platform/audio/synth/Music.h"

#include "platform/audio/synth/Effects.h"
#include "platform/audio/synth/Voice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

std::size_t LoopLength(const MusicParams& music) {
    const double samplesPerStep = static_cast<double>(StepSeconds(music)) * music.sampleRate;
    return static_cast<size_t>(std::llround(LoopSteps(music) * samplesPerStep));
}

std::vector<float> RenderTrack(const MusicParams& music, std::size_t trackIndex) {
    const TrackParams& params = music.tracks[trackIndex];
    const size_t loopLength = LoopLength(music);
    if (params.lengthSteps <= 0 || loopLength == 0) return {};
    const float stepSeconds = StepSeconds(music);
    const int loopSteps = LoopSteps(music);
    const double samplesPerStep = static_cast<double>(stepSeconds) * music.sampleRate;

    // A pattern repeats the same few notes; each distinct (pitch, length) renders once.
    // Notes render dry: the instrument's echo runs once over the whole track instead of once a note.
    SoundParams instrument = music.instruments[static_cast<size_t>(params.instrument)];
    instrument.effects.echoMix = 0.0f;
    std::map<std::tuple<int, int>, std::vector<float>> rendered;
    std::vector<float> track(loopLength, 0.0f);
    for (int repeatStart = 0; repeatStart < loopSteps; repeatStart += params.lengthSteps) {
        for (const auto& note : params.notes) {
            const int step = repeatStart + note.step;
            if (step >= loopSteps) break;
            auto key = std::make_tuple(note.midi, note.steps);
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
    return track;
}

namespace {

// Adds a rendered track into the loop: four sums at a time, each the very addition a plain loop makes.
void AddTrack(const std::vector<float>& track, std::vector<float>& loop) {
    const size_t loopLength = loop.size();
    if (track.size() != loopLength) return; // a track without steps
    using Lanes = float __attribute__((vector_size(16)));
    const size_t whole = loopLength / 4 * 4;
    for (size_t i = 0; i < whole; i += 4) {
        Lanes sum, add;
        std::memcpy(&sum, loop.data() + i, sizeof sum);
        std::memcpy(&add, track.data() + i, sizeof add);
        sum += add;
        std::memcpy(loop.data() + i, &sum, sizeof sum);
    }
    for (size_t i = whole; i < loopLength; ++i) loop[i] += track[i];
}

} // namespace

std::vector<float> MixTracks(const MusicParams& music, const std::vector<std::vector<float>>& tracks) {
    std::vector<float> loop(LoopLength(music), 0.0f);
    if (loop.empty()) return loop;
    for (const auto& track : tracks) AddTrack(track, loop);
    ApplyLooped(music.effects, loop, music.sampleRate);
    return loop;
}

std::vector<float> RenderMusic(const MusicParams& music) {
    // Track by track into the sum, in their order: the same additions as MixTracks, with one track in
    // memory at a time.
    std::vector<float> loop(LoopLength(music), 0.0f);
    if (loop.empty()) return loop;
    for (size_t i = 0; i < music.tracks.size(); ++i) AddTrack(RenderTrack(music, i), loop);
    ApplyLooped(music.effects, loop, music.sampleRate);
    return loop;
}

} // namespace platform::synth
