/*
 * Checks that a level's own tune wins over the scene's, in whatever order the level and the
 * SoundManager come to life. Each case builds a scene, runs a frame and then reads two things: the
 * final state of the music channel, and the Play calls logged by the silent audio system, which
 * also show tunes that were replaced on the way.
 */
#include "audio/LevelMusic.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The samples are filler; the tests tell clips apart by name.
AudioClipPtr MakeClip(const std::string& name) {
    return std::make_shared<AudioClip>(name, std::vector<float>(4410, 0.5f));
}

enum class LevelPlaced { BeforeManager, AfterManager, AfterManagerStarted };

struct Case {
    const char* name;
    LevelPlaced placed;
    bool levelHasMusic;
    const char* expectedTune;
};

class LevelMusicTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { GlobalValue::isMusic = true; }

    // The object is created inactive and switched on after its fields are set, so the manager does
    // not wake without its tune and volume.
    void AddManager(Scene& scene) {
        auto* manager = scene.CreateGameObject("SoundManager", nullptr, false)->AddComponent<SoundManager>();
        manager->musicsGame = MakeClip("sceneTune");
        manager->musicsGameVolume = 0.4f;
        manager->gameObject()->SetActive(true);
    }
    void AddLevel(Scene& scene, bool withMusic) {
        auto* level = scene.CreateGameObject("Level", nullptr, false)->AddComponent<LevelMusic>();
        if (withMusic) level->music = MakeClip("pageTune");
        level->gameObject()->SetActive(true);
    }
    // Keeps the order of the calls, so the last entry is the latest tune started.
    std::vector<std::string> MusicPlays() {
        std::vector<std::string> out;
        for (auto& c : audio.Calls())
            if (c.kind == AudioCallKind::Play && c.channelName == "music") out.push_back(c.clip);
        return out;
    }

    // Declared before the engine, so it is built first and destroyed after it.
    AudioSystem audio{AudioSystem::Mode::Silent};
    Engine engine;
};

// However the level and the manager meet, the scene ends up playing the page's tune at the scene's
// music volume, and the scene's own tune is never heard when the level brings one.
TEST_P(LevelMusicTest, SceneEndsOnTheLevelsTune) {
    const Case& c = GetParam();
    Scene* built = nullptr;
    engine.Scenes().RegisterBuilder("Playing", [&](Scene& scene) {
        // Kept so that the late case can add its level to the scene already running.
        built = &scene;
        if (c.placed == LevelPlaced::BeforeManager) AddLevel(scene, c.levelHasMusic);
        AddManager(scene);
        if (c.placed == LevelPlaced::AfterManager) AddLevel(scene, c.levelHasMusic);
        return true;
    });
    engine.Scenes().SwitchNow("Playing");
    engine.Frame(1.0f / 60);
    // The manager has had its first frame by now, so the level has to replace a tune under way.
    if (c.placed == LevelPlaced::AfterManagerStarted) {
        AddLevel(*built, c.levelHasMusic);
        engine.Frame(1.0f / 60);
    }

    auto& music = SoundManager::Instance()->MusicChannel();
    ASSERT_TRUE(music.Clip());
    EXPECT_EQ(music.Clip()->Name(), c.expectedTune);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Volume(), 0.4f);
    auto plays = MusicPlays();
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back(), c.expectedTune);
    // In the late case the scene's tune was rightly played first, so only the last play is checked
    // there.
    if (c.placed != LevelPlaced::AfterManagerStarted) {
        for (auto& clip : plays) EXPECT_EQ(clip, c.expectedTune);
    }
}

// The last case has a LevelMusic without a clip, which must leave the scene's tune alone. The case
// names become test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Placement, LevelMusicTest,
    ::testing::Values(Case{"BeforeManager", LevelPlaced::BeforeManager, true, "pageTune"},
                      Case{"AfterManager", LevelPlaced::AfterManager, true, "pageTune"},
                      Case{"AfterManagerStarted", LevelPlaced::AfterManagerStarted, true, "pageTune"},
                      Case{"WithoutOwnTune", LevelPlaced::AfterManager, false, "sceneTune"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
