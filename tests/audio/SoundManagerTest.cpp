/*
 * Checks how loud effects and music come out of SoundManager, what the sound and music switches
 * affect, and that the static calls do nothing without a manager. The fixture registers a scene
 * with one manager, and the tests read the calls logged by the silent audio system or the state of
 * the music channel. The switches are static, so they are set before and after each fixture test.
 */
#include "audio/SoundManager.h"

#include "core/GlobalValue.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

AudioClipPtr MakeClip(const std::string& name) {
    return std::make_shared<AudioClip>(name, std::vector<float>(4410, 0.5f));
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalValue::isSound = true;
        GlobalValue::isMusic = true;
        engine.Scenes().RegisterBuilder("Level", [this](Scene& scene) {
            auto* manager =
                scene.CreateGameObject("SoundManager", nullptr, false)->AddComponent<SoundManager>();
            manager->musicsGame = MakeClip("music");
            manager->soundClick = MakeClip("click");
            manager->soundVictoryPanel = MakeClip("victory");
            // Switched on last, so the manager wakes with its clips in place.
            manager->gameObject()->SetActive(true);
            return true;
        });
    }
    // Tests that switch sound or music off would otherwise pass that on to whatever runs next in
    // the process.
    void TearDown() override {
        GlobalValue::isSound = true;
        GlobalValue::isMusic = true;
    }
    void Load() {
        engine.Scenes().SwitchNow("Level");
        engine.Frame(1.0f / 60); // Start: the music begins
        // Drops the calls made while starting, so a test counts its own.
        audio.ClearCalls();
    }
    std::vector<AudioCall> Calls(AudioCallKind kind) {
        std::vector<AudioCall> out;
        for (auto& c : audio.Calls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    // Outlives the engine, since members are destroyed in reverse order.
    AudioSystem audio{AudioSystem::Mode::Silent};
    Engine engine;
};

TEST_F(SoundManagerTest, OneShotLoudnessIsChannelVolumeTimesFactor) {
    Load();
    SoundManager::SoundVolume(0.5f);
    SoundManager::PlaySfx(SoundManager::Instance()->soundClick, 0.8f);
    SoundManager::PlaySfx(SoundManager::Instance()->soundClick);
    auto shots = Calls(AudioCallKind::OneShot);
    ASSERT_EQ(shots.size(), 2u);
    // SoundVolume counts twice, as the channel's volume and within the factor: 0.5 x 0.5 x 0.8 =
    // 0.2. Without a factor argument the result is 0.25.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.5f * 0.5f * 0.8f); // the factor itself is SoundVolume x volume
    EXPECT_FLOAT_EQ(shots[1].volume, 0.5f * 0.5f);
}

TEST_F(SoundManagerTest, SoundSwitchSilencesFactorFormOnly) {
    Load();
    GlobalValue::isSound = false;
    SoundManager::PlaySfx(SoundManager::Instance()->soundClick, 1.0f);
    EXPECT_TRUE(Calls(AudioCallKind::OneShot).empty());
    // The plain form does not test the switch: the screens set the effect volume to 0 instead.
    SoundManager::SoundVolume(0);
    SoundManager::Click();
    auto shots = Calls(AudioCallKind::OneShot);
    // The click is still played, at volume 0, so it appears in the log.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0].volume, 0);
    // An empty list of clips plays nothing, so the count stays at 1.
    SoundManager::PlaySfx(std::vector<AudioClipPtr>{});
    EXPECT_EQ(Calls(AudioCallKind::OneShot).size(), 1u);
}

TEST_F(SoundManagerTest, MusicStartsAtZeroWhenSwitchedOffAndMutesOnPause) {
    // Set before the scene is built, so the manager finds the music off when it starts.
    GlobalValue::isMusic = false;
    engine.Scenes().SwitchNow("Level");
    engine.Frame(1.0f / 60);
    auto& music = SoundManager::Instance()->MusicChannel();
    EXPECT_EQ(music.Clip()->Name(), "music");
    EXPECT_FLOAT_EQ(music.Volume(), 0);
    EXPECT_TRUE(music.IsPlaying());

    GlobalValue::isMusic = true;
    // The scene leaves musicsGameVolume at its default, and the 0.5 expected next rests on that.
    SoundManager::PlayMusic(SoundManager::Instance()->musicsGame, SoundManager::Instance()->musicsGameVolume);
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
    SoundManager::Instance()->PauseMusic(true);
    EXPECT_TRUE(music.Mute());
    EXPECT_TRUE(music.IsPlaying()); // keeps running silently
    audio.ClearCalls();
    SoundManager::PlaySfx(SoundManager::Instance()->soundVictoryPanel);
    // Muting the music does not hold back effects.
    EXPECT_EQ(Calls(AudioCallKind::OneShot).size(), 1u);
}

TEST(SoundManagerWithoutSceneTest, CallsWithoutManagerDoNothing) {
    Engine engine;
    ASSERT_EQ(SoundManager::Instance(), nullptr); // the earlier tests' managers went with their scenes
    SoundManager::PlaySfx(MakeClip("x"));
    SoundManager::PlayMusic(MakeClip("x"), 1);
    SoundManager::MusicVolume(1);
    // Still 0 after the call that set 1, as there is no channel to keep the value.
    EXPECT_EQ(SoundManager::MusicVolume(), 0);
}

} // namespace
