#include "core/LevelManager.h"

#include "core/GlobalValue.h"
#include "core/LevelWave.h"
#include "core/MissionManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Text.h"
#include "support/TestRunMode.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace platform;

namespace {

// A bare level scene over a resources folder holding only "Level 1" (defaults) and "Level 3" (a timed
// fence level with its own panel text, authored away from the origin).
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        ASSERT_TRUE(Resources::SetRoot(LASTEVAC_TEST_FIXTURES "/levels"));
        engine.Scenes().RegisterBuilder("Playing", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        runMode.throughLogo = true;
    }
    void TearDown() override {
        GlobalValue::levelPlaying = 1;
        Log::SetQuiet(false);
    }

    // The object is created inactive so that testLevelMap is already set when SetActive(true)
    // wakes the manager. Added to an active object, the manager could wake with the field's
    // default instead.
    LevelManager* PlaceManager(int testLevelMap = 1) {
        auto* holder =
            SceneManager::Current()->GetActiveScene().CreateGameObject("LevelManager", nullptr, false);
        auto* manager = holder->AddComponent<LevelManager>();
        manager->testLevelMap = testLevelMap;
        holder->SetActive(true);
        return manager;
    }

    TestRunMode runMode; // outlives the engine, whose scenes may still ask it
    Engine engine;
};

TEST_F(LevelManagerTest, PlacesTheChosenLevelTemplateOrLogsWhyNot) {
    struct Case {
        const char* name;
        bool throughLogo;
        int levelPlaying;
        int testLevelMap;
        std::optional<MISSION_TYPE> placed; // empty: no level content
        const char* error;                  // nullptr: no error expected
    };
    const Case cases[] = {
        {"chosen on the map", true, 3, 1, MISSION_TYPE::DefenseFence, nullptr},
        {"opened on its own", false, 1, 3, MISSION_TYPE::DefenseFence,
         "PLAY GAME CORRECTLY FROM THE LOGO SCENE"},
        {"past the last level", true, 12, 1, std::nullopt, "NO LEVEL IN RESOURCE: Level 12"},
        {"own test level missing", false, 3, 7, std::nullopt, "NO LEVEL IN RESOURCE: Level 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        runMode.throughLogo = c.throughLogo;
        GlobalValue::levelPlaying = c.levelPlaying;
        LogCapture capture;
        LevelManager* manager = PlaceManager(c.testLevelMap);
        EXPECT_EQ(LevelManager::Instance(), manager);
        const auto levels = FindObjectsOfType<LevelWave>();
        if (c.placed) {
            ASSERT_EQ(levels.size(), 1u);
            EXPECT_EQ(LevelWave::Instance(), levels[0]);
            EXPECT_EQ(levels[0]->mission.missionType, *c.placed);
            EXPECT_EQ(levels[0]->mission.timer, 45);
            // Placed at the origin whatever the template's own position.
            EXPECT_EQ(levels[0]->transform()->position(), (Vector3{0, 0, 0}));
        } else {
            EXPECT_TRUE(levels.empty());
            EXPECT_EQ(LevelWave::Instance(), nullptr);
        }
        if (c.error) {
            EXPECT_TRUE(capture.Contains(LogLevel::Error, c.error));
        } else {
            for (auto& entry : capture.Entries()) EXPECT_NE(entry.level, LogLevel::Error) << entry.message;
        }
    }
}

// levelPlaying is 3, a level that has a template, so a second LevelWave would show up if the
// manager still placed one. The built-in level gets another mission type than that template, and
// the pointer comparison proves that the very same component is left as the instance.
TEST_F(LevelManagerTest, LevelBuiltIntoTheSceneIsUsedUnchanged) {
    // A scene file may switch the level on after the manager has woken.
    for (bool levelAwakeFirst : {true, false}) {
        SCOPED_TRACE(levelAwakeFirst);
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        GlobalValue::levelPlaying = 3;
        auto* holder = SceneManager::Current()->GetActiveScene().CreateGameObject("My level", nullptr, false);
        auto* own = holder->AddComponent<LevelWave>();
        own->mission.missionType = MISSION_TYPE::Survior;
        // In the second pass the level is still inactive while the manager wakes, so the manager
        // has to find it in that state too. The SetActive(true) after PlaceManager then switches
        // it on; in the first pass that call changes nothing.
        if (levelAwakeFirst) holder->SetActive(true);
        LogCapture capture;
        PlaceManager();
        holder->SetActive(true);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Notice: There are a Level on this scene!"));
        EXPECT_FALSE(capture.Contains(LogLevel::Error, "PLAY GAME CORRECTLY FROM THE LOGO SCENE"));
        const auto levels = FindObjectsOfType<LevelWave>();
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0], own);
        EXPECT_EQ(LevelWave::Instance(), own);
    }
}

TEST_F(LevelManagerTest, MissionTextsComeFromTheObjectiveUnlessTheLevelHasItsOwnPanelText) {
    struct Case {
        int level;
        const char* objective;
        const char* panel;
        bool timerShown;
    };
    const Case cases[] = {
        {1, "Reach the helicopter!", "Reach the helicopter!", false},
        {3, "Defend the fence!", "Hold the gate until dawn", true},
        {9, "unchanged", "unchanged", true}, // no level: no mission, nothing is touched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        GlobalValue::levelPlaying = c.level;
        PlaceManager();
        auto* ui = SceneManager::Current()->GetActiveScene().CreateGameObject("UI", nullptr, false);
        auto* missions = ui->AddComponent<MissionManager>();
        auto makeText = [](const char* name) {
            auto* text = GameObject::Create(name)->AddComponent<Text>();
            text->text = "unchanged";
            return text;
        };
        missions->missionTxt = makeText("missionTxt");
        missions->missionInformation = makeText("missionInformation");
        missions->timerTxt = makeText("timerTxt");
        missions->TimerObj = GameObject::Create("TimerObj");
        ui->SetActive(true);
        engine.Frame(1.0f / 60);
        EXPECT_EQ(missions->missionTxt->text, c.objective);
        EXPECT_EQ(missions->missionInformation->text, c.panel);
        EXPECT_EQ(missions->TimerObj->activeSelf(), c.timerShown);
    }
}

TEST(MissionObjectiveTextTest, EveryMissionTypeHasItsLine) {
    EXPECT_STREQ(MissionObjectiveText(MISSION_TYPE::Normal), "Reach the helicopter!");
    EXPECT_STREQ(MissionObjectiveText(MISSION_TYPE::Survior), "Hold out until the helicopter comes!");
    EXPECT_STREQ(MissionObjectiveText(MISSION_TYPE::DefenseFence), "Defend the fence!");
    EXPECT_STREQ(MissionObjectiveText(MISSION_TYPE::ProtectMan), "Get the survivor to the helicopter!");
}

TEST(MissionArtTest, MissionPicturesBakeCleanlyAndEveryPictureTheObjectsNameExists) {
    // Uses the game's own resources instead of the test levels, so that the real pictures are
    // baked.
    ASSERT_TRUE(Resources::SetRoot(LASTEVAC_SOURCE_RESOURCES));
    SpriteLibrary sprites;
    LogCapture bake;
    sprites.LoadAll(Resources::Root());
    // Only messages that mention mission.json count here; trouble with other sprite files does not
    // fail this test.
    for (auto& entry : bake.Entries())
        EXPECT_EQ(entry.message.find("mission.json"), std::string::npos) << entry.message;
    for (const char* name :
         {"fence", "fence_cracked", "fence_broken", "fence_down", "babe", "helicopter", "helicopter_sign"})
        EXPECT_NE(sprites.Find(name), nullptr) << name;
}

} // namespace
