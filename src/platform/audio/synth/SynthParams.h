#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Parsed sound descriptions (resources/Sounds/*.json). Times in seconds, frequencies in Hz.
namespace platform::synth {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { LowPass, HighPass, BandPass };

struct FilterParams {
    FilterKind kind = FilterKind::LowPass;
    float from = 1000.0f; // cutoff at the start ...
    float to = 1000.0f;   // ... swept exponentially to this at the end
    float resonance = 0.0f;
};

struct EnvelopeParams {
    float attack = 0.002f;
    float decay = 0.05f;
    float sustain = 0.7f; // level held until the gate closes
    float release = 0.05f;
};

// Processing shared by layers, instruments and whole sounds.
struct EffectParams {
    std::vector<FilterParams> filters;
    float distortion = 0.0f; // 0..1 soft clipping drive
    int bits = 0;            // bit crusher depth, 0 = off
    int downsample = 1;      // sample-and-hold factor
    float echoDelay = 0.0f;
    float echoFeedback = 0.0f;
    float echoMix = 0.0f;
};

struct LayerParams {
    Waveform wave = Waveform::Sine;
    float start = 0.0f;
    float duration = -1.0f; // gate length; < 0: the note's gate (instruments) or 0.1 s
    float freq = -1.0f;     // < 0: follows the note (instruments) times ratio
    float freqEnd = -1.0f;  // < 0: no sweep
    float ratio = 1.0f;
    float ratioEnd = -1.0f;
    float detune = 0.0f; // cents
    float curve = 0.0f;  // sweep shape: 0 exponential, otherwise linear in u^curve
    float sweepTime = -1.0f;
    float volume = 1.0f;
    float duty = 0.5f;
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f; // semitones
    float tremoloRate = 0.0f;
    float tremoloDepth = 0.0f; // 0..1
    EnvelopeParams envelope;
    EffectParams effects;
    std::uint32_t seed = 1;
};

struct SoundParams {
    std::vector<LayerParams> layers;
    EffectParams effects;
    float volume = 0.8f; // peak level after rendering
    float length = -1.0f;
    int sampleRate = 44100;
};

struct NoteEvent {
    int step = 0;
    int steps = 1;
    int midi = -1; // -1: an unpitched hit
    float velocity = 1.0f;
};

struct TrackParams {
    int instrument = 0;
    std::vector<NoteEvent> notes;
    int lengthSteps = 0;
    float volume = 1.0f;
    float gate = 0.9f; // share of the written length that the note is held
};

struct MusicParams {
    float tempo = 120.0f;
    int stepsPerBeat = 4;
    int sampleRate = 44100;
    float volume = 0.8f;
    std::vector<SoundParams> instruments;
    std::vector<TrackParams> tracks;
    EffectParams effects;
};

} // namespace platform::synth
