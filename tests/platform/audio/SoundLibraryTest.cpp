/*
 * Renders the game's sound descriptions to samples and checks the result at two levels. The
 * synthesiser tests pass JSON text straight to SynthesiseClip and read back a clip, an error or a
 * list of warnings, while the library tests load a resource folder and find clips by name. A clip
 * found after a default load has a known length but no samples until Samples() is called, so the
 * tests look at IsRendered() before touching the samples. LogCapture is created before the load
 * whose messages it has to collect.
 */
#include "platform/audio/SoundLibrary.h"

#include "platform/audio/synth/SoundSynthesiser.h"
#include "platform/audio/synth/SynthParser.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;

namespace {

// The root handed to LoadAll, which looks for the descriptions in the Sounds folder beneath it.
const std::filesystem::path resources = LASTEVAC_SOURCE_RESOURCES;

// Root mean square over the loudest 20 ms window: a clip that is "there" but inaudible fails this.
float LoudestWindowRms(const AudioClip& clip) {
    const auto& s = clip.Samples();
    // A fiftieth of the sample rate is 20 ms: 44100 / 50 = 882 samples. A clip shorter than that
    // is measured as one window of its own length.
    const size_t window = std::min(s.size(), static_cast<size_t>(clip.SampleRate() / 50));
    float best = 0.0f;
    // Windows overlap by half, so a short burst that straddles the end of one window lies more
    // fully inside the next. A tail too short for a full window is not measured on its own.
    for (size_t start = 0; start + window <= s.size(); start += window / 2) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i) sum += static_cast<double>(s[i]) * s[i];
        best = std::max(best, static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
    }
    return best;
}

// Holds each listed sound to a length range, a peak range and a minimum loudness. The ranges are
// wide on purpose: they catch a clip that is far too short, too long or too quiet, not a small
// change of its sound. A new sound is covered by these checks only once its name is added to one
// of the lists.
TEST(SoundLibrary, EverySoundOfTheGameLoadsAsAnAudibleClipOfPlausibleLength) {
    struct Expect {
        const char* name;
        float minSeconds, maxSeconds;
    };
    std::vector<Expect> expected;
    for (const char* ui :
         {"soundClick", "soundPause", "swapGun", "chooseGun", "moveOn", "soundPurchased", "soundUpgrade",
          "soundNotEnoughCoin", "soundUnlockGun", "BTsoundOpen", "BTsoundHide", "BTsoundUseBoost"})
        expected.push_back({ui, 0.02f, 1.5f});
    for (const char* jingle : {"soundVictoryPanel", "beginSoundInMainMenu"})
        expected.push_back({jingle, 0.5f, 4.0f});
    for (const char* music : {"musicMenu", "musicLevel1", "musicLevel2", "musicLevel3"})
        expected.push_back({music, 6.0f, 40.0f}); // loops of up to 16 bars
    for (const char* sfx : {"gunPistol", "gunRifle",      "gunShotgun",   "gunAuto",    "reload",
                            "shell",     "melee",         "hurtPlayer",   "playerDie",  "enemyHit",
                            "enemyDie",  "explosion",     "grenadeThrow", "rocketFall", "coin",
                            "heal",      "zoneLightning", "zoneFreeze",   "zonePoison", "fenceHit"})
        expected.push_back({sfx, 0.05f, 2.5f});
    expected.push_back({"helicopter", 1.0f, 6.0f});

    LogCapture capture;
    SoundLibrary library;
    const int loaded = library.LoadAll(resources);
    // Warnings count as failures here too, so an unknown field in a shipped description fails this
    // test even though its clip still loads.
    for (const auto& entry : capture.Entries()) ADD_FAILURE() << entry.message; // a clean set logs nothing
    EXPECT_EQ(loaded, static_cast<int>(library.Count()));

    for (const auto& e : expected) {
        auto clip = library.Find(e.name);
        // A missing clip ends the test at once, because the lines below dereference it.
        ASSERT_TRUE(clip) << e.name;
        EXPECT_EQ(clip->Name(), e.name);
        EXPECT_GE(clip->Length(), e.minSeconds) << e.name;
        EXPECT_LE(clip->Length(), e.maxSeconds) << e.name;
        EXPECT_LE(clip->Peak(), 1.0f) << e.name;
        EXPECT_GT(clip->Peak(), 0.2f) << e.name;
        // Peak alone would pass a clip with one lone click in it; the loudest window must also
        // carry some energy.
        EXPECT_GT(LoudestWindowRms(*clip), 0.03f) << e.name;
        for (float s : clip->Samples()) ASSERT_TRUE(std::isfinite(s)) << e.name;
    }
}

// A looping voice plays the first sample right after the last, so the step between those two is
// heard like any other step. Comparing it with the largest step inside the same clip gives a limit
// that suits both soft and bright music, where a fixed number would not.
TEST(SoundLibrary, MusicLoopsWithoutASeam) {
    SoundLibrary library;
    library.LoadAll(resources);
    for (const char* name : {"musicMenu", "musicLevel1", "musicLevel2", "musicLevel3"}) {
        auto clip = library.Find(name);
        ASSERT_TRUE(clip) << name;
        // The jump from the last sample to the first is no larger than the steps inside the clip.
        const auto& s = clip->Samples();
        float largestStep = 0.0f;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << name;
    }
}

// Loads the same folder twice and compares the clips name by name, so rendering late may change
// when samples appear but not a single value.
TEST(SoundLibrary, OnDemandRenderingGivesTheSameClipsAsImmediate) {
    SoundLibrary onDemand, immediate;
    ASSERT_GT(onDemand.LoadAll(resources), 0);
    immediate.LoadAll(resources, SoundLibrary::Synthesis::Immediate);
    for (const auto& name : onDemand.Names()) {
        auto a = onDemand.Find(name);
        auto b = immediate.Find(name);
        ASSERT_TRUE(a && b) << name;
        // This has to come before the comparison of samples below, since asking for the samples is
        // what renders the clip.
        EXPECT_FALSE(a->IsRendered()) << name; // known by its length alone until it is asked for
        EXPECT_TRUE(b->IsRendered()) << name;
        EXPECT_EQ(a->SampleCount(), b->SampleCount()) << name;
        EXPECT_EQ(a->Samples(), b->Samples()) << name;
    }
    EXPECT_FALSE(onDemand.Find("noSuchSound"));
}

// Follows one clip through its owners: the library hands out a shared clip but does not keep it
// alive, so the last holder letting go frees the samples, and the next Find makes a fresh,
// unrendered clip.
TEST(SoundLibrary, AClipIsHeldOnlyWhileSomebodyHoldsIt) {
    SoundLibrary library;
    library.LoadAll(resources);
    auto music = library.Find("musicLevel1");
    ASSERT_TRUE(music);
    EXPECT_EQ(library.Find("musicLevel1"), music); // one clip while it is held
    // A copy, not a reference: the clip's own samples disappear when it is released below, and
    // this is what later renderings are compared with.
    const std::vector<float> heard = music->Samples();
    std::weak_ptr<AudioClip> held = music;
    // The test's pointer is the last owner here, since the one returned by the second Find ended
    // with its statement. Had the library kept an owning pointer, the weak one would not expire.
    music.reset();
    EXPECT_TRUE(held.expired()); // the scene that played it has ended: its samples are gone

    auto again = library.Find("musicLevel1");
    EXPECT_FALSE(again->IsRendered());
    EXPECT_EQ(again->Samples(), heard); // and come back the same

    library.Clear(); // a clip still held can still render after its library is gone
    // Without dropping the samples, the next line would only read those already rendered and prove
    // nothing about rendering after Clear.
    again->DropSamples();
    EXPECT_EQ(again->Samples(), heard);
    EXPECT_EQ(library.Count(), 0u);
    EXPECT_FALSE(library.Find("coin"));
}

TEST(SoundSynthesiser, MusicLengthIsItsStepsAtItsTempo) {
    // 2 tracks: 8 steps and 4 steps (repeated) at 120 bpm, 4 steps a beat: 8 x 0.125 s = 1 s.
    const char* text = R"({ "type": "music", "tempo": 120, "sampleRate": 22050,
        "instruments": { "bass": { "layers": [ { "wave": "saw" } ] },
                         "hat": { "layers": [ { "wave": "noise", "duration": 0.02, "highpass": 6000 } ] } },
        "patterns": { "line": "A1 - . A1 C2 - - .", "hats": "x . X ." },
        "tracks": [ { "instrument": "bass", "sequence": ["line"] },
                    { "instrument": "hat", "sequence": ["hats"] } ] })";
    // Neither instrument layer gives a frequency: in music the pitch comes from the steps, whereas
    // a saw layer in a plain sound is refused without one. One second at 22050 samples a second
    // makes the expected count exactly 22050.
    auto result = synth::SynthesiseClip("tune", text);
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(result.clip->SampleRate(), 22050);
    EXPECT_EQ(result.clip->SampleCount(), 22050u);
    EXPECT_NEAR(result.clip->Peak(), 0.8f, 1e-4);
}

// A note becomes 12 x (octave + 1) plus its semitone: C4 is 12 x 5 + 0 = 60, and Bb1 is 12 x 2 +
// 10 = 34. Tokens that are not notes give negative codes, which cannot collide with the lowest
// note, C-1, at 0.
TEST(SoundSynthesiser, StepTokens) {
    const struct {
        const char* token;
        int midi;
        float velocity;
    } cases[] = {{"C4", 60, 1.0f}, {"A4", 69, 1.0f}, {"C#3", 49, 1.0f}, {"Bb1", 34, 1.0f}, {"C-1", 0, 1.0f},
                 {"x", -1, 0.6f},  {"X", -1, 1.0f},  {".", -2, 1.0f},   {"-", -3, 1.0f}};
    for (const auto& c : cases) {
        // Starts at zero so that a parser which leaves the velocity unwritten fails, even for the
        // tokens that carry no sound.
        float velocity = 0.0f;
        EXPECT_EQ(synth::ParseStepToken(c.token, velocity), c.midi) << c.token;
        EXPECT_FLOAT_EQ(velocity, c.velocity) << c.token;
    }
    for (const char* bad : {"H2", "C", "c4", "C#", "C444", "o", "C-"}) {
        float velocity;
        EXPECT_THROW(synth::ParseStepToken(bad, velocity), synth::SynthError) << bad;
    }
}

// Each text is wrong in one way, and the error must contain the matching fragment. The last case
// is valid apart from its length: at 30 bpm a step lasts 60 / 30 / 4 = 0.5 s, so more than 120
// steps pass the 60 s limit, and six rounds of the long pattern exceed that.
TEST(SoundSynthesiser, BadDescriptionsNameTheirFault) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"({ "layers": [ { "wave": "sine", "freq": 440 } )", "syntax error while parsing array"},
        {R"([1, 2])", "must be a JSON object"},
        {R"({ "layers": [] })", "sound.layers: must be a non-empty array"},
        {R"({ "layers": [ { "wave": "sqare", "freq": 440 } ] })", "unknown waveform 'sqare'"},
        {R"({ "layers": [ { "wave": "saw" } ] })", "sound.layers[0].freq: missing (a saw layer needs one)"},
        {R"({ "layers": [ { "freq": "high" } ] })", "sound.layers[0].freq: must be a number"},
        {R"({ "layers": [ { "freq": 440, "duration": -1 } ] })", "sound.layers[0].duration: must be between"},
        {R"({ "layers": [ { "freq": 440, "lowpass": [1, 2, 3] } ] })",
         "lowpass: must be a number or [from, to]"},
        {R"({ "type": "song" })", "type: must be"},
        {R"({ "type": "music", "instruments": {}, "patterns": {}, "tracks": [ { "instrument": "lead",
             "sequence": ["a"] } ] })",
         "tracks[0].instrument: no instrument 'lead'"},
        {R"({ "type": "music", "instruments": { "lead": { "layers": [ {} ] } }, "patterns": { "a": "C4 Z" },
             "tracks": [ { "instrument": "lead", "sequence": ["a"] } ] })",
         "patterns.a: bad step 'Z'"},
        {R"({ "type": "music", "tempo": 30, "instruments": { "lead": { "layers": [ {} ] } },
             "patterns": { "a": "C4 - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -" },
             "tracks": [ { "instrument": "lead", "sequence": ["a", "a", "a", "a", "a", "a"] } ] })",
         "longer than 60 s"},
    };
    for (const auto& c : cases) {
        auto result = synth::SynthesiseClip("bad", c.text);
        EXPECT_FALSE(result.clip) << c.text;
        EXPECT_NE(result.error.find(c.fault), std::string::npos) << "got: " << result.error;
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // The file name is built from the clip name, "bad".
        EXPECT_EQ(result.error.rfind("bad.json:", 0), 0u) << "got: " << result.error;
    }
}

// Both descriptions still give a clip; only the warnings differ from a clean result.
TEST(SoundSynthesiser, UnknownFieldsAndSilenceAreWarnings) {
    auto typo = synth::SynthesiseClip("typo", R"({ "layers": [ { "freq": 440, "volme": 0.5 } ] })");
    ASSERT_TRUE(typo.clip);
    ASSERT_EQ(typo.warnings.size(), 1u);
    // The position is line and column counted from 1, and it points at the field's value: the 0.5
    // begins at column 39, while its key begins at column 30.
    EXPECT_EQ(typo.warnings[0], "typo.json:1:39: sound.layers[0].volme: unknown field");

    auto silent = synth::SynthesiseClip("hush", R"({ "layers": [ { "freq": 440, "volume": 0 } ] })");
    ASSERT_TRUE(silent.clip);
    EXPECT_EQ(silent.warnings, std::vector<std::string>{"it renders only silence"});
}

TEST(SoundLibrary, ABrokenFileIsLoggedWithItsPathAndTheRestLoads) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("lastevac-sounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Sounds");
    const struct {
        const char* file;
        const char* text;
    } files[] = {
        {"good.json", R"({ "layers": [ { "wave": "square", "freq": [880, 440], "duration": 0.1 } ] })"},
        {"broken.json", R"({ "layers": [ )"},
        {"wrongwave.json", R"({ "layers": [ { "wave": "buzz", "freq": 100 } ] })"},
        {"notes.txt", "not a sound"}};
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before LoadAll reads it.
    for (const auto& f : files) std::ofstream(dir / "Sounds" / f.file) << f.text;

    LogCapture capture;
    SoundLibrary library;
    EXPECT_EQ(library.LoadAll(dir), 1);
    EXPECT_TRUE(library.Find("good"));
    EXPECT_FALSE(library.Find("broken"));
    EXPECT_FALSE(library.Find("notes"));
    // Four files give two messages: the good one loads quietly, and the text file is passed over
    // without an entry. The check must stop the test on failure, because the entries are indexed
    // next.
    ASSERT_EQ(capture.Entries().size(), 2u);
    for (const auto& [prefix, entry] :
         {std::pair{"Sounds/broken.json:1:15: syntax error while parsing value - unexpected end of input",
                    capture.Entries()[0]},
          std::pair{"Sounds/wrongwave.json:1:25: sound.layers[0].wave: unknown waveform 'buzz'",
                    capture.Entries()[1]}}) {
        EXPECT_EQ(entry.level, LogLevel::Error);
        EXPECT_EQ(entry.message.rfind(prefix, 0), 0u) << entry.message;
        EXPECT_TRUE(entry.message.ends_with("; the sound is left out")) << entry.message;
    }

    // Drops the two messages above, so the count below covers the missing folder alone.
    capture.Clear();
    EXPECT_EQ(library.LoadAll(dir / "missing"), 0);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message.rfind("cannot read the sound folder ", 0), 0u);
    std::filesystem::remove_all(dir);
}

} // namespace
