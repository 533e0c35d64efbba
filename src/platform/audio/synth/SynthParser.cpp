/*
 * Turns a JSON description into the parameter structs the renderer works from, checking types and
 * ranges on the way. ParseSound picks the sound or the music branch; both reach ParseSoundBody for
 * layers and effects, and music also turns step patterns into note lists. A bad value throws
 * SynthError with the field's path, whereas an unknown field just adds a warning. One seed enters
 * at the top and is mixed with a salt on the way down, so the same description gives the same
 * noise seeds again.
 */
#include "platform/audio/synth/SynthParser.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

namespace platform::synth {
namespace {

using nlohmann::json;

// Limits start, duration, sweepTime, repeat interval and length, each checked by itself.
constexpr float maxSoundSeconds = 30.0f;
// Limits one lap of the loop, checked once all tracks are read.
constexpr float maxMusicSeconds = 60.0f;

// The fields ParseEffects reads. One added there has to be listed here too, or CheckKeys warns
// about it.
constexpr std::string_view effectKeys[] = {"lowpass",    "highpass", "bandpass",   "resonance",
                                           "distortion", "bits",     "downsample", "echo"};

// Derives a new seed from a parent seed and a salt, so that sibling layers and copies differ. The
// shifts and the multiplication spread small salts over all bits, and the result is never 0.
std::uint32_t Mix(std::uint32_t seed, std::uint32_t salt) {
    std::uint32_t h = seed ^ (salt * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h ? h : 1u;
}

// Checked access to JSON fields. The static readers throw on a bad value; CheckKeys warns and goes
// on. The document and the warning list are held by reference and must outlive the reader.
class Reader {
public:
    Reader(const JsonDocument& document, std::vector<std::string>& warnings)
        : document(document), warnings(warnings) {}

    void CheckKeys(const json& object, const std::string& where, std::initializer_list<std::string_view> keys,
                   bool withEffects) {
        for (const auto& item : object.items()) {
            const std::string& key = item.key(); // clang 14 cannot capture structured bindings
            const auto known = [&](const auto& list) {
                return std::find(std::begin(list), std::end(list), key) != std::end(list);
            };
            // A misspelt field does not stop the sound: it draws this warning, and the field that
            // was meant takes its default.
            if (!known(keys) && !(withEffects && known(effectKeys)))
                warnings.push_back(document.Message(item.value(), where + "." + key, "unknown field"));
        }
    }

    // Returns a reference into the parent, so it holds no longer than the document does.
    static const json& Object(const json& parent, const char* key, const std::string& where) {
        auto it = parent.find(key);
        if (it == parent.end()) throw SynthError(where + "." + key, "missing");
        const auto& value = *it;
        if (!value.is_object()) throw SynthError(where + "." + key, "must be an object");
        return value;
    }

    static float Number(const json& object, const char* key, float fallback, const std::string& where,
                        float low, float high) {
        auto it = object.find(key);
        // The fallback is not checked against the range. Callers rely on that to pass -1 for "not
        // given" where the range starts at 0 or above.
        if (it == object.end()) return fallback;
        if (!it->is_number()) throw SynthError(where + "." + key, "must be a number");
        const auto value = it->get<double>();
        // NaN would pass both comparisons, hence the test for a finite value. The range is checked
        // in double, before narrowing to float.
        if (!std::isfinite(value) || value < low || value > high) {
            std::ostringstream text;
            text << "must be between " << low << " and " << high;
            throw SynthError(where + "." + key, text.str());
        }
        return static_cast<float>(value);
    }

    // A number, or [from, to] for a value swept over the sound.
    static void Range(const json& object, const char* key, float& from, float& to, const std::string& where,
                      float low, float high) {
        auto it = object.find(key);
        // An absent field leaves both ends as the caller set them.
        if (it == object.end()) return;
        if (it->is_array()) {
            if (it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
                throw SynthError(where + "." + key, "must be a number or [from, to]");
            // Two-element lists that begin with a string make nlohmann build an object, so Number
            // can check each end by name and an error ends in, say, "freq.from".
            json pair = {{"from", (*it)[0]}, {"to", (*it)[1]}};
            from = Number(pair, "from", from, where + "." + key, low, high);
            to = Number(pair, "to", to, where + "." + key, low, high);
            return;
        }
        // A single number fills both ends. ApplyFilter, for one, takes equal ends to mean no
        // sweep.
        from = to = Number(object, key, from, where, low, high);
    }

private:
    const JsonDocument& document;
    std::vector<std::string>& warnings;
};

Waveform ParseWave(const json& layer, const std::string& where) {
    // A new waveform needs an entry here and a mention in the error text below.
    static const std::map<std::string, Waveform> names = {{"sine", Waveform::Sine},
                                                          {"square", Waveform::Square},
                                                          {"saw", Waveform::Saw},
                                                          {"triangle", Waveform::Triangle},
                                                          {"noise", Waveform::Noise}};
    auto it = layer.find("wave");
    if (it == layer.end()) return Waveform::Sine;
    if (!it->is_string()) throw SynthError(where + ".wave", "must be a string");
    auto found = names.find(it->get<std::string>());
    if (found == names.end())
        throw SynthError(where + ".wave", "unknown waveform '" + it->get<std::string>() +
                                              "' (sine, square, saw, triangle, noise)");
    return found->second;
}

EffectParams ParseEffects(const json& object, const std::string& where, Reader& reader) {
    EffectParams effects;
    // One resonance serves all the filters of this object. Its upper limit is the one the Filter
    // constructor clamps to.
    const float resonance = Reader::Number(object, "resonance", 0.0f, where, 0.0f, 0.97f);
    // Fixed order: rumble off first, then the top, then a band.
    for (auto [key, kind] :
         {std::pair{"highpass", FilterKind::HighPass}, std::pair{"lowpass", FilterKind::LowPass},
          std::pair{"bandpass", FilterKind::BandPass}}) {
        // The presence of the key switches a filter on, so an object without these keys gets an
        // empty filter list.
        if (!object.contains(key)) continue;
        FilterParams filter;
        filter.kind = kind;
        filter.resonance = resonance;
        Reader::Range(object, key, filter.from, filter.to, where, 10.0f, 22000.0f);
        effects.filters.push_back(filter);
    }
    effects.distortion = Reader::Number(object, "distortion", 0.0f, where, 0.0f, 1.0f);
    // Fractions are cut off, so 7.9 gives 7 bits, and anything below 1 leaves the bit rounding
    // off.
    effects.bits = static_cast<int>(Reader::Number(object, "bits", 0.0f, where, 0.0f, 16.0f));
    effects.downsample = static_cast<int>(Reader::Number(object, "downsample", 1.0f, where, 1.0f, 64.0f));
    // Without "echo" the delay and mix stay 0, which ApplyEffects takes as off. An empty echo
    // object switches it on with a delay of 0.1 s and a feedback and mix of 0.3.
    if (object.contains("echo")) {
        const std::string at = where + ".echo";
        const auto& echo = Reader::Object(object, "echo", where);
        reader.CheckKeys(echo, at, {"delay", "feedback", "mix"}, false);
        effects.echoDelay = Reader::Number(echo, "delay", 0.1f, at, 0.001f, 2.0f);
        effects.echoFeedback = Reader::Number(echo, "feedback", 0.3f, at, 0.0f, 0.95f);
        effects.echoMix = Reader::Number(echo, "mix", 0.3f, at, 0.0f, 1.0f);
    }
    return effects;
}

// Returns 0 for an exponential sweep and otherwise the power. The lowest power accepted is 0.05,
// so a number cannot be mistaken for the 0 that means exponential.
float ParseCurve(const json& layer, const std::string& where) {
    auto it = layer.find("curve");
    if (it == layer.end()) return 0.0f;
    if (it->is_string()) {
        if (*it == "exp") return 0.0f;
        if (*it == "linear") return 1.0f;
        throw SynthError(where + ".curve", "must be \"exp\", \"linear\" or a power");
    }
    return Reader::Number(layer, "curve", 0.0f, where, 0.05f, 20.0f);
}

// Reads one layer and appends it to `out`, several times over if it has a "repeat". Fields that
// are left out keep -1 where the renderer has to tell "not given" from a real value.
void ParseLayer(const json& layer, const std::string& where, bool isInstrument, std::uint32_t seed,
                Reader& reader, std::vector<LayerParams>& out) {
    if (!layer.is_object()) throw SynthError(where, "must be an object");
    reader.CheckKeys(layer, where,
                     {"wave", "start", "duration", "freq", "ratio", "detune", "curve", "sweepTime", "volume",
                      "duty", "vibrato", "tremolo", "envelope", "repeat", "seed"},
                     true);
    LayerParams params;
    params.wave = ParseWave(layer, where);
    params.start = Reader::Number(layer, "start", 0.0f, where, 0.0f, maxSoundSeconds);
    params.duration = Reader::Number(layer, "duration", -1.0f, where, 0.0f, maxSoundSeconds);
    // A frequency may be missing in an instrument, whose layers follow the note, and in noise. Any
    // other layer without one is an error.
    if (layer.contains("freq")) {
        Reader::Range(layer, "freq", params.freq, params.freqEnd, where, 1.0f, 20000.0f);
    } else if (!isInstrument && params.wave != Waveform::Noise) {
        throw SynthError(where + ".freq",
                         "missing (a " + layer.value("wave", std::string("sine")) + " layer needs one)");
    }
    params.ratioEnd = -1.0f;
    // Without "ratio" this leaves 1 and -1, which means no sweep.
    Reader::Range(layer, "ratio", params.ratio, params.ratioEnd, where, 0.01f, 64.0f);
    params.detune = Reader::Number(layer, "detune", 0.0f, where, -2400.0f, 2400.0f);
    params.curve = ParseCurve(layer, where);
    params.sweepTime = Reader::Number(layer, "sweepTime", -1.0f, where, 0.001f, maxSoundSeconds);
    params.volume = Reader::Number(layer, "volume", 1.0f, where, 0.0f, 4.0f);
    params.duty = Reader::Number(layer, "duty", 0.5f, where, 0.01f, 0.99f);
    // One loop reads both modulators; the pointers say which fields to fill. Depth goes up to 24
    // semitones for vibrato and up to 1 for tremolo.
    for (auto [key, rate, depth, maxDepth] :
         {std::tuple{"vibrato", &params.vibratoRate, &params.vibratoDepth, 24.0f},
          std::tuple{"tremolo", &params.tremoloRate, &params.tremoloDepth, 1.0f}}) {
        if (!layer.contains(key)) continue;
        const std::string at = where + "." + key;
        const auto& mod = Reader::Object(layer, key, where);
        reader.CheckKeys(mod, at, {"rate", "depth"}, false);
        *rate = Reader::Number(mod, "rate", 5.0f, at, 0.0f, 200.0f);
        *depth = Reader::Number(mod, "depth", 0.0f, at, 0.0f, maxDepth);
    }
    if (layer.contains("envelope")) {
        const std::string at = where + ".envelope";
        const auto& env = Reader::Object(layer, "envelope", where);
        reader.CheckKeys(env, at, {"attack", "decay", "sustain", "release"}, false);
        // The struct's own defaults are the fallbacks, so an envelope may name just the parts it
        // changes.
        params.envelope.attack = Reader::Number(env, "attack", params.envelope.attack, at, 0.0f, 10.0f);
        params.envelope.decay = Reader::Number(env, "decay", params.envelope.decay, at, 0.0f, 10.0f);
        params.envelope.sustain = Reader::Number(env, "sustain", params.envelope.sustain, at, 0.0f, 1.0f);
        params.envelope.release = Reader::Number(env, "release", params.envelope.release, at, 0.0f, 10.0f);
    }
    params.effects = ParseEffects(layer, where, reader);
    params.seed =
        Mix(seed, static_cast<std::uint32_t>(Reader::Number(layer, "seed", 0.0f, where, 0.0f, 1e6f)));

    // "repeat" copies the layer at a fixed interval, each copy softer (and optionally pitched).
    int count = 1;
    // With a count of 1 these values have no effect: copy 0 has no offset, and its powers are 1.
    float interval = 0.1f, decay = 1.0f, pitch = 1.0f;
    if (layer.contains("repeat")) {
        const std::string at = where + ".repeat";
        const auto& repeat = Reader::Object(layer, "repeat", where);
        reader.CheckKeys(repeat, at, {"count", "interval", "decay", "pitch"}, false);
        count = static_cast<int>(Reader::Number(repeat, "count", 2.0f, at, 1.0f, 64.0f));
        interval = Reader::Number(repeat, "interval", 0.1f, at, 0.0f, maxSoundSeconds);
        decay = Reader::Number(repeat, "decay", 1.0f, at, 0.0f, 2.0f);
        pitch = Reader::Number(repeat, "pitch", 1.0f, at, 0.1f, 10.0f);
    }
    // Count 3, interval 0.1, decay 0.5 and pitch 2 on a 200 Hz layer give starts 0, 0.1 and 0.2 s
    // after the layer's own, volumes of 1, 0.5 and 0.25 times its own, and 200, 400 and 800 Hz.
    for (int i = 0; i < count; ++i) {
        LayerParams copy = params;
        const float shift = std::pow(pitch, static_cast<float>(i));
        copy.start += interval * static_cast<float>(i);
        copy.volume *= std::pow(decay, static_cast<float>(i));
        // Negative values mean "not given" and are left alone. The ratio is shifted as well, so
        // copies of a layer that follows the note change pitch too.
        if (copy.freq > 0.0f) copy.freq *= shift;
        if (copy.freqEnd > 0.0f) copy.freqEnd *= shift;
        copy.ratio *= shift;
        if (copy.ratioEnd > 0.0f) copy.ratioEnd *= shift;
        // Each copy gets its own seed, so repeated noise is not the same burst again.
        copy.seed = Mix(params.seed, static_cast<std::uint32_t>(i + 1));
        out.push_back(copy);
    }
}

// Reads what a sound and an instrument have in common. The caller passes the sample rate, because
// an instrument takes the rate of its music.
SoundParams ParseSoundBody(const json& object, const std::string& where, bool isInstrument, int sampleRate,
                           std::uint32_t seed, Reader& reader) {
    SoundParams sound;
    sound.sampleRate = sampleRate;
    // The test for presence has to come first: operator[] on a const json object must not be used
    // with a missing key.
    if (!object.contains("layers") || !object["layers"].is_array() || object["layers"].empty())
        throw SynthError(where + ".layers", "must be a non-empty array");
    const auto& layers = object["layers"];
    // The layer's position is its salt, so reordering the layers changes their noise.
    for (size_t i = 0; i < layers.size(); ++i)
        ParseLayer(layers[i], where + ".layers[" + std::to_string(i) + "]", isInstrument,
                   Mix(seed, static_cast<std::uint32_t>(i + 1)), reader, sound.layers);
    sound.effects = ParseEffects(object, where, reader);
    // RenderTrack normalises each note to this level before the track's volume applies, so
    // instruments default to full scale.
    sound.volume = Reader::Number(object, "volume", isInstrument ? 1.0f : 0.8f, where, 0.0f, 1.0f);
    sound.length = Reader::Number(object, "length", -1.0f, where, 0.001f, maxSoundSeconds);
    return sound;
}

int SampleRateOf(const json& root, int fallback) {
    // The cast cuts off any fraction, so the rate is a whole number from 8000 to 48000.
    const int rate = static_cast<int>(
        Reader::Number(root, "sampleRate", static_cast<float>(fallback), "sound", 8000.0f, 48000.0f));
    return rate;
}

// Turns pattern text into notes counted from the pattern's own start. "C4 - . x" gives a C4 at
// step 0 lasting 2 steps and a soft hit at step 3, with lengthSteps 4.
std::vector<NoteEvent> ParsePattern(const std::string& text, int transpose, const std::string& where,
                                    int& lengthSteps) {
    std::vector<NoteEvent> notes;
    std::istringstream stream(text);
    std::string token;
    int step = 0;
    bool holding = false;
    while (stream >> token) {
        // Bar lines are there for the reader and take no step.
        if (token == "|") continue;
        float velocity = 1.0f;
        int midi;
        try {
            midi = ParseStepToken(token, velocity);
        } catch (const SynthError& e) {
            // ParseStepToken does not know where its token came from, so its error is thrown again
            // with the pattern's path.
            throw SynthError(where, e.what());
        }
        if (midi == -3) {
            // `holding` is true only after a note was added, so back() exists. A "-" after a rest
            // or at the start of a pattern just passes a step, and a note cannot be held over from
            // the pattern before.
            if (holding) ++notes.back().steps;
        } else if (midi == -2) {
            holding = false;
        } else {
            // Transposed notes are held within 0..127 rather than rejected. Unpitched hits keep
            // their -1 whatever the transposition.
            notes.push_back({step, 1, midi >= 0 ? std::clamp(midi + transpose, 0, 127) : -1, velocity});
            holding = true;
        }
        ++step;
    }
    lengthSteps = step;
    return notes;
}

// Reads instruments before tracks, because a track stores its instrument as an index. Patterns are
// looked up and parsed as a sequence names them, so a bad step in an unused pattern goes
// unnoticed.
MusicParams ParseMusic(const json& root, std::uint32_t seed, Reader& reader) {
    reader.CheckKeys(
        root, "music",
        {"type", "tempo", "stepsPerBeat", "sampleRate", "volume", "instruments", "patterns", "tracks"}, true);
    MusicParams music;
    music.tempo = Reader::Number(root, "tempo", 120.0f, "music", 30.0f, 300.0f);
    music.stepsPerBeat = static_cast<int>(Reader::Number(root, "stepsPerBeat", 4.0f, "music", 1.0f, 16.0f));
    music.sampleRate = SampleRateOf(root, 44100);
    music.volume = Reader::Number(root, "volume", 0.8f, "music", 0.0f, 1.0f);
    music.effects = ParseEffects(root, "music", reader);

    std::map<std::string, int> instrumentIndex;
    const auto& instruments = Reader::Object(root, "instruments", "music");
    std::uint32_t salt = 100;
    // nlohmann walks an object's keys in sorted order, and the salt counts along with it. Adding
    // or renaming an instrument can therefore change the noise of those sorted after it.
    for (const auto& [name, body] : instruments.items()) {
        const std::string where = "instruments." + name;
        if (!body.is_object()) throw SynthError(where, "must be an object");
        reader.CheckKeys(body, where, {"layers", "volume", "length"}, true);
        // Taken before the push_back, when the size is still the index the new instrument will
        // get.
        instrumentIndex[name] = static_cast<int>(music.instruments.size());
        music.instruments.push_back(
            ParseSoundBody(body, where, true, music.sampleRate, Mix(seed, ++salt), reader));
    }
    const auto& patterns = Reader::Object(root, "patterns", "music");
    if (!root.contains("tracks") || !root["tracks"].is_array() || root["tracks"].empty())
        throw SynthError("music.tracks", "must be a non-empty array");
    const auto& tracks = root["tracks"];
    for (size_t t = 0; t < tracks.size(); ++t) {
        const std::string where = "tracks[" + std::to_string(t) + "]";
        const auto& body = tracks[t];
        if (!body.is_object()) throw SynthError(where, "must be an object");
        reader.CheckKeys(body, where, {"instrument", "sequence", "volume", "gate", "transpose"}, false);
        TrackParams track;
        const std::string instrument = body.value("instrument", std::string());
        auto found = instrumentIndex.find(instrument);
        if (found == instrumentIndex.end())
            throw SynthError(where + ".instrument", "no instrument '" + instrument + "'");
        track.instrument = found->second;
        track.volume = Reader::Number(body, "volume", 1.0f, where, 0.0f, 4.0f);
        track.gate = Reader::Number(body, "gate", 0.9f, where, 0.05f, 4.0f);
        const int transpose = static_cast<int>(Reader::Number(body, "transpose", 0.0f, where, -48.0f, 48.0f));
        if (!body.contains("sequence") || !body["sequence"].is_array() || body["sequence"].empty())
            throw SynthError(where + ".sequence", "must be a non-empty array of pattern names");
        for (const auto& entry : body["sequence"]) {
            if (!entry.is_string()) throw SynthError(where + ".sequence", "entries must be pattern names");
            // "name+5" / "name-2" plays the pattern transposed by semitones.
            std::string name = entry.get<std::string>();
            int shift = 0;
            const auto sign = name.find_last_of("+-");
            // The last sign splits the entry, provided there is text on both sides. "intro-2" is
            // thus "intro" two semitones down, and "a-b" fails as a bad transposition, so pattern
            // names have to avoid such endings.
            if (sign != std::string::npos && sign > 0 && sign + 1 < name.size()) {
                try {
                    // stoi reads the sign along with the digits: "+5" gives 5 and "-2" gives -2.
                    shift = std::stoi(name.substr(sign));
                    name = name.substr(0, sign);
                } catch (const std::exception&) {
                    throw SynthError(where + ".sequence",
                                     "bad transposition in '" + entry.get<std::string>() + "'");
                }
            }
            auto pattern = patterns.find(name);
            if (pattern == patterns.end() || !pattern->is_string())
                throw SynthError(where + ".sequence", "no pattern '" + name + "'");
            int steps = 0;
            // Parsed anew for each entry, since the same pattern may come with another shift. The
            // track's transposition and the entry's add up.
            auto notes =
                ParsePattern(pattern->get<std::string>(), transpose + shift, "patterns." + name, steps);
            // Moves the notes behind the patterns already placed: after one of 16 steps, step 3
            // becomes 19. Steps stay in rising order, which RenderTrack needs because it stops at
            // the first note past the loop's end.
            for (auto& note : notes) note.step += track.lengthSteps;
            track.notes.insert(track.notes.end(), notes.begin(), notes.end());
            track.lengthSteps += steps;
        }
        music.tracks.push_back(std::move(track));
    }
    // The longest track sets the loop, and RenderTrack repeats shorter ones to fill it. At tempo
    // 120 with 4 steps per beat, 128 steps last 128 * 60 / 120 / 4 = 16 s.
    int loopSteps = 0;
    for (const auto& track : music.tracks) loopSteps = std::max(loopSteps, track.lengthSteps);
    const float seconds =
        static_cast<float>(loopSteps) * 60.0f / music.tempo / static_cast<float>(music.stepsPerBeat);
    if (loopSteps == 0) throw SynthError("music", "the patterns hold no steps");
    if (seconds > maxMusicSeconds) throw SynthError("music", "the loop is longer than 60 s");
    return music;
}

} // namespace

// Returns a MIDI note from 0 to 127, or -1 for an unpitched hit, -2 for a rest and -3 for holding
// the note before. "x" is a hit at velocity 0.6; "X" and pitched notes have 1.
int ParseStepToken(const std::string& token, float& velocity) {
    velocity = 1.0f;
    if (token == ".") return -2;
    if (token == "-") return -3;
    if (token == "x") {
        velocity = 0.6f;
        return -1;
    }
    if (token == "X") return -1;
    // Distances from C, because octave numbers change at C and not at A.
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G')
        throw SynthError("", "bad step '" + token + "'");
    int semitone = semitones[token[0] - 'A'];
    size_t at = 1;
    // The token has at least two characters here, so this index is valid.
    if (token[at] == '#') {
        ++semitone;
        ++at;
    } else if (token[at] == 'b') {
        --semitone;
        ++at;
    }
    const std::string octaveText = token.substr(at);
    // Allows one or two digits, or a minus and one digit, so stoi below cannot fail. A lone "-"
    // needs its own test because all_of is true for an empty range.
    if (octaveText.empty() || octaveText.size() > 2 ||
        !std::all_of(octaveText.begin() + (octaveText[0] == '-' ? 1 : 0), octaveText.end(),
                     [](char c) { return c >= '0' && c <= '9'; }) ||
        octaveText == "-")
        throw SynthError("", "bad step '" + token + "'");
    const int octave = std::stoi(octaveText);
    // C4 gives 12 * 5 + 0 = 60, and Bb3 gives 12 * 4 + 10 = 58. The range runs from C-1 (0) to G9
    // (127).
    const int midi = 12 * (octave + 1) + semitone;
    if (midi < 0 || midi > 127) throw SynthError("", "note out of range '" + token + "'");
    return midi;
}

ParsedSound ParseSound(const JsonDocument& document, std::uint32_t seed) {
    const json& root = document.Root();
    if (!root.is_object()) throw SynthError("", "the description must be a JSON object");
    ParsedSound parsed;
    // The reader writes its warnings straight into the result, so `parsed` has to stay in place
    // while it is in use.
    Reader reader(document, parsed.warnings);
    // A description without "type" is read as a sound.
    const std::string type = root.value("type", std::string("sound"));
    if (type == "music") {
        parsed.isMusic = true;
        parsed.music = ParseMusic(root, seed, reader);
    } else if (type == "sound") {
        reader.CheckKeys(root, "sound", {"type", "sampleRate", "volume", "length", "layers"}, true);
        parsed.sound = ParseSoundBody(root, "sound", false, SampleRateOf(root, 44100), seed, reader);
    } else {
        throw SynthError("type", "must be \"sound\" or \"music\"");
    }
    return parsed;
}

// Finds the JSON value an error path speaks of. "sound.layers[0].freq" is looked up as
// "layers[0].freq", and a bare "music" becomes the empty path; the min keeps the cut within the
// text when no dot follows. Paths such as "tracks[0]" pass unchanged.
const nlohmann::json& PlaceOf(const JsonDocument& document, std::string_view field) {
    // Paths start at the description itself, named "sound" or "music" where it is the one object.
    for (std::string_view top : {"sound", "music"})
        if (field == top || (field.starts_with(top) && field.substr(top.size()).starts_with(".")))
            field.remove_prefix(std::min(field.size(), top.size() + 1));
    return document.Locate(field);
}

} // namespace platform::synth
