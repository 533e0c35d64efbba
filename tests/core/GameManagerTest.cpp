/*
 * Checks GameManager's states, its broadcasts to listeners, the side effects of winning and
 * losing, and the development keys. The fixture's Playing scene creates a manager and receivers
 * that write what they hear into one shared journal, so a single comparison covers who was told,
 * what and in which order. Loading the scene again replaces the manager and receivers, so the
 * table tests load it once per case to start from a fresh manager. Stored values and static state
 * are reset around each test.
 */
#include "core/GameManager.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Shared by the receivers of a scene, so it shows the order between them as well. Tests that load
// more than once clear it themselves.
std::vector<std::string> heard;

// Writes every event it hears into `heard` as "<label>.<event>", then runs its reaction, if any.
class Receiver : public Component, public IListener {
public:
    explicit Receiver(std::string label) : label(std::move(label)) {}
    std::function<void(const std::string& event)> reaction;

    void IPlay() override { Hear("IPlay"); }
    void ISuccess() override { Hear("ISuccess"); }
    void IPause() override { Hear("IPause"); }
    void IUnPause() override { Hear("IUnPause"); }
    void IGameOver() override { Hear("IGameOver"); }

private:
    void Hear(const std::string& event) {
        // Written before the reaction runs, so an event set off by the reaction appears after the
        // one that caused it.
        heard.push_back(label + "." + event);
        if (reaction) reaction(event);
    }
    std::string label;
};

class GameManagerTest : public ::testing::Test {
protected:
    // The preferences, time, input, launch options and level number are global and would carry
    // over from one test to the next.
    void SetUp() override {
        heard.clear();
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        Time::Reset();
        Input::Reset();
        Application::SetOptionsForTest({});
        GlobalValue::levelPlaying = 1;
        // The order matters: Logo comes first, and Ctrl+U is expected to lead to the first scene.
        engine.Scenes().SetBuildScenes({"Logo", "Game", "Playing"});
        // The comma expression counts the build and then returns true; these scenes stay empty.
        for (const char* name : {"Logo", "Game"})
            engine.Scenes().RegisterBuilder(name, [this, name](Scene&) { return ++builds[name], true; });
        // Runs again on a reload and points manager, a and b at the new objects, so copies taken
        // before a reload must not be used after it.
        engine.Scenes().RegisterBuilder("Playing", [this](Scene& scene) {
            ++builds["Playing"];
            // Read when the scene is built, so a test has to change withSound before Load.
            if (withSound) {
                auto* sound = scene.CreateGameObject("Sound")->AddComponent<SoundManager>();
                sound->musicsGame = std::make_shared<AudioClip>("music", std::vector<float>(441, 0.5f));
            }
            manager = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
            a = scene.CreateGameObject("A")->AddComponent<Receiver>("A");
            b = scene.CreateGameObject("B")->AddComponent<Receiver>("B");
            // Inactive objects are not collected at the start.
            scene.CreateGameObject("C", nullptr, false)->AddComponent<Receiver>("C");
            return true;
        });
    }
    void TearDown() override {
        Application::SetOptionsForTest({});
        Input::Reset();
        Time::Reset();
        GlobalValue::levelPlaying = 1;
    }
    // The builder has run by the time SwitchNow returns, so manager, a and b can be used right
    // after it.
    void Load() { ASSERT_TRUE(engine.Scenes().SwitchNow("Playing")); }
    Receiver* AddReceiver(const std::string& label) {
        return GameObject::Create(label)->AddComponent<Receiver>(label);
    }
    // The events are queued before BeginFrame, so a combination such as Ctrl+R arrives within one
    // frame.
    void FrameWithKeys(std::initializer_list<Key> keys) {
        for (Key key : keys) Input::QueueEvent(InputEvent::KeyPressed(key));
        Input::BeginFrame();
        engine.Frame(1.0f / 60.0f);
    }

    // Declared before the engine, so it is still there while the engine is torn down.
    AudioSystem audio{AudioSystem::Mode::Silent};
    Engine engine;
    bool withSound = true;
    std::map<std::string, int> builds;
    GameManager* manager = nullptr;
    Receiver* a = nullptr;
    Receiver* b = nullptr;
};

using Journal = std::vector<std::string>;

TEST_F(GameManagerTest, CreatedInMenuWithEmptyListAndPublished) {
    Load();
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(manager->State, GameState::Menu);
    // A and B already exist in the scene, but receivers are collected by StartGame, not when they
    // are created.
    EXPECT_TRUE(manager->listeners.empty());
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(manager->State, GameState::Menu) << "nothing starts on the first frame";
    GameObject::Destroy(manager->gameObject());
    // The destruction is carried out in the frame, which also has to clear the published instance.
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

// StartGame collects the active receivers, here A and then B. C is inactive and appears in none of
// the expected journals.
TEST_F(GameManagerTest, BroadcastsFollowTheListAndTheGuards) {
    struct Case {
        const char* what;
        std::function<void(GameManager&, Receiver& a)> act;
        Journal expected;
        GameState state;
    };
    const Case cases[] = {
        {"start",
         [](GameManager& m, Receiver&) { m.StartGame(); },
         {"A.IPlay", "B.IPlay"},
         GameState::Playing},
        {"pause",
         [](GameManager& m, Receiver&) {
             m.StartGame();
             m.Gamepause();
         },
         {"A.IPlay", "B.IPlay", "A.IPause", "B.IPause"},
         GameState::Pause},
        {"resume",
         [](GameManager& m, Receiver&) {
             m.StartGame();
             m.Gamepause();
             m.UnPause();
         },
         {"A.IPlay", "B.IPlay", "A.IPause", "B.IPause", "A.IUnPause", "B.IUnPause"},
         GameState::Playing},
        {"victory twice repeats the broadcast",
         [](GameManager& m, Receiver&) {
             m.StartGame();
             m.Victory();
             m.Victory();
         },
         {"A.IPlay", "B.IPlay", "A.ISuccess", "B.ISuccess", "A.ISuccess", "B.ISuccess"},
         GameState::Success},
        {"defeat twice broadcasts once",
         [](GameManager& m, Receiver&) {
             // GameOver is held back once the state is GameOver, whereas a second Victory in the
             // case above broadcasts again.
             m.StartGame();
             m.GameOver();
             m.GameOver();
         },
         {"A.IPlay", "B.IPlay", "A.IGameOver", "B.IGameOver"},
         GameState::GameOver},
        {"defeat after victory",
         [](GameManager& m, Receiver&) {
             // The guard looks for an earlier defeat, not for any ending, so a defeat after a
             // victory still goes out.
             m.StartGame();
             m.Victory();
             m.GameOver();
         },
         {"A.IPlay", "B.IPlay", "A.ISuccess", "B.ISuccess", "A.IGameOver", "B.IGameOver"},
         GameState::GameOver},
        {"victory after defeat wins again",
         [](GameManager& m, Receiver&) {
             // Without StartGame the list is empty, so this case shows the state changing with no
             // one to tell.
             m.GameOver();
             m.Victory();
         },
         {}, // nobody is registered before the start
         GameState::Success},
        {"registered before the start: in the list twice",
         [](GameManager& m, Receiver& a) {
             // StartGame adds what it collects without looking for duplicates, so the list becomes
             // A, A, B.
             m.AddListener(&a);
             m.StartGame();
             m.GameOver();
         },
         {"A.IPlay", "A.IPlay", "B.IPlay", "A.IGameOver", "A.IGameOver", "B.IGameOver"},
         GameState::GameOver},
        {"removal takes the first occurrence only",
         [](GameManager& m, Receiver& a) {
             m.AddListener(&a);
             m.StartGame();
             // Drops the IPlay entries, so the journal holds what came after the removal.
             heard.clear();
             // The list goes from A, A, B to A, B, and so A hears the defeat once.
             m.RemoveListener(&a);
             m.GameOver();
         },
         {"A.IGameOver", "B.IGameOver"},
         GameState::GameOver},
        {"add refuses a duplicate, remove of an absent listener does nothing",
         [](GameManager& m, Receiver& a) {
             // One entry for A is left after these three calls, hence a single A.IPause. The first
             // removal empties the list and the second finds nothing, so UnPause changes the state
             // unheard.
             m.AddListener(&a);
             m.AddListener(&a);
             m.AddListener(nullptr);
             m.Gamepause();
             m.RemoveListener(&a);
             m.RemoveListener(&a);
             m.UnPause();
         },
         {"A.IPause"},
         GameState::Playing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        // A fresh manager per case, with an empty list and the Menu state.
        Load();
        c.act(*manager, *a);
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(manager->State, c.state);
    }
}

// The rule under test: a broadcast reaches the entries that stood in the list when it began and still
// stand there when their turn comes. Each reaction runs on IPause; the IUnPause that follows shows the list
// the change left behind.
TEST_F(GameManagerTest, ReceiversChangingTheListDuringABroadcast) {
    using Reaction = std::function<void(const std::string&)>;
    // Limits the change to IPause. If it ran again on IUnPause, it would alter the list while that
    // is being read out.
    auto onPause = [](std::function<void()> change) -> Reaction {
        return [change](const std::string& event) {
            if (event == "IPause") change();
        };
    };
    struct Case {
        const char* what;
        std::function<void(GameManager&, Receiver& a, Receiver& b, Receiver& d)> arrange;
        Journal expected;
        // Entries left after both broadcasts, out of the three registered at the start.
        size_t listSize;
    };
    const Case cases[] = {
        {"a receiver removes one not yet reached: it is skipped",
         [&](GameManager& m, Receiver& a, Receiver& b, Receiver&) {
             // The list is A, B, D, and B is taken out while A is being told, so B does not hear
             // even the current event.
             a.reaction = onPause([&m, &b] { m.RemoveListener(&b); });
         },
         {"A.IPause", "D.IPause", "A.IUnPause", "D.IUnPause"},
         2},
        {"a receiver removes one already reached: nobody is skipped or repeated",
         [&](GameManager& m, Receiver& a, Receiver& b, Receiver&) {
             // Removing A moves D from index 2 to 1 while B at index 1 is being told. A loop that
             // simply went on to index 2 would miss D.
             b.reaction = onPause([&m, &a] { m.RemoveListener(&a); });
         },
         {"A.IPause", "B.IPause", "D.IPause", "B.IUnPause", "D.IUnPause"},
         2},
        {"a receiver removes itself",
         [&](GameManager& m, Receiver&, Receiver& b, Receiver&) {
             // D slides into the slot B has just left and must still be told.
             b.reaction = onPause([&m, &b] { m.RemoveListener(&b); });
         },
         {"A.IPause", "B.IPause", "D.IPause", "A.IUnPause", "D.IUnPause"},
         2},
        {"a receiver adds one: it waits for the next event",
         [&](GameManager& m, Receiver& a, Receiver&, Receiver&) {
             a.reaction = onPause([&m] {
                 auto* late = GameObject::Create("E")->AddComponent<Receiver>("E");
                 m.AddListener(late);
                 // The direct append passes by the duplicate check, so E stands in the list twice:
                 // 3 + 2 = 5 entries, and two E.IUnPause at the end.
                 m.listeners.emplace_back(late); // a direct append, as projectiles do
             });
         },
         {"A.IPause", "B.IPause", "D.IPause", "A.IUnPause", "B.IUnPause", "D.IUnPause", "E.IUnPause",
          "E.IUnPause"},
         5},
        {"a removal inside a nested broadcast moves both broadcasts",
         [&](GameManager& m, Receiver& a, Receiver& b, Receiver&) {
             // The defeat is broadcast in full while the pause is still at A. When B removes A in
             // that inner round, the outer one has to shift too, or it would pass over B.
             a.reaction = onPause([&m] { m.GameOver(); });
             b.reaction = [&m, &a](const std::string& event) {
                 if (event == "IGameOver") m.RemoveListener(&a);
             };
         },
         {"A.IPause", "A.IGameOver", "B.IGameOver", "D.IGameOver", "B.IPause", "D.IPause", "B.IUnPause",
          "D.IUnPause"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load();
        // Made after Load, which would have replaced it along with the old scene.
        Receiver* d = AddReceiver("D");
        // Registered by hand instead of through StartGame, so each stands in the list once, in the
        // order A, B, D.
        for (Receiver* r : {a, b, d}) manager->AddListener(r);
        c.arrange(*manager, *a, *b, *d);
        heard.clear();
        manager->Gamepause();
        manager->UnPause();
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(manager->listeners.size(), c.listSize);
        // A removal during a broadcast must not leave an empty slot behind once the broadcast is
        // over.
        for (auto& entry : manager->listeners) EXPECT_TRUE(entry) << "the list holds live entries only";
    }
}

TEST_F(GameManagerTest, DestroyedReceiversAreSkippedAndForgotten) {
    Load();
    manager->AddListener(a);
    manager->AddListener(b);
    GameObject::Destroy(b->gameObject());
    // Needed for the destruction to take effect before the broadcast.
    engine.Frame(1.0f / 60.0f);
    manager->GameOver();
    EXPECT_EQ(heard, Journal{"A.IGameOver"});
    // The entry of the destroyed receiver is gone from the list, not just passed over.
    EXPECT_EQ(manager->listeners.size(), 1u);
}

TEST_F(GameManagerTest, EndsForceTimeScaleAndMuteMusicPauseTouchesNeither) {
    Load();
    auto& music = SoundManager::Instance()->MusicChannel();
    manager->StartGame();
    Time::timeScale = 0; // the pause screen's doing
    // Pausing sets the state and tells the listeners; stopping time is left to others, so the 0
    // set above must survive.
    manager->Gamepause();
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_FALSE(music.Mute());

    manager->GameOver();
    EXPECT_EQ(Time::timeScale, 1) << "defeat while paused";
    EXPECT_TRUE(music.Mute());

    // Both are put back by hand, so the next call has something to change. The state is already
    // GameOver, which holds back the broadcast but not these two effects.
    Time::timeScale = 2;
    music.SetMute(false);
    manager->GameOver();
    EXPECT_EQ(Time::timeScale, 1) << "the guarded second call still forces the time scale";
    EXPECT_TRUE(music.Mute());

    Time::timeScale = 2;
    music.SetMute(false);
    // Victory is checked the same way, from a state of defeat.
    manager->Victory();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(music.Mute());
}

TEST_F(GameManagerTest, EndsWithoutSoundManagerStillRun) {
    // Set before Load, which reads it while building the scene.
    withSound = false;
    Load();
    ASSERT_EQ(SoundManager::Instance(), nullptr);
    manager->StartGame();
    manager->GameOver();
    manager->Victory();
    EXPECT_EQ(manager->State, GameState::Success);
    // SetUp leaves level 1 being played and nothing stored, so the victory stores 1.
    EXPECT_EQ(GlobalValue::LevelPass(), 1);
}

TEST_F(GameManagerTest, VictoryRaisesLevelPassOnlyForANewLevel) {
    struct Case {
        int levelPlaying, stored, expected;
    };
    // Level 4 after 3 raises the mark to 4, while replaying level 2 with 5 stored keeps 5, as does
    // winning level 5 again.
    for (auto c : {Case{1, 0, 1}, Case{4, 3, 4}, Case{2, 5, 5}, Case{5, 5, 5}}) {
        SCOPED_TRACE(c.levelPlaying);
        PlayerPrefs::DeleteAll();
        // A stored value of 0 stands for an empty store, so nothing is written for it.
        if (c.stored) GlobalValue::LevelPass(c.stored);
        GlobalValue::levelPlaying = c.levelPlaying;
        Load();
        // The same manager loses first and then wins, which works because Victory is not held back
        // by a defeat.
        manager->GameOver();
        EXPECT_EQ(GlobalValue::LevelPass(), c.stored) << "a lost level stores nothing";
        manager->Victory();
        EXPECT_EQ(GlobalValue::LevelPass(), c.expected);
    }
}

TEST_F(GameManagerTest, DevelopmentKeysActOnlyWithDevOption) {
    struct Case {
        const char* what;
        bool dev;
        std::initializer_list<Key> keys;
        const char* activeScene;
        // Load itself accounts for 1; a 2 means that the keys had the scene built again.
        int playingBuilds;
        // Read from the Coins key, which is written before the keys are pressed and disappears
        // when the store is cleared.
        bool storeKept;
        int levelPass;
    };
    const Case cases[] = {
        {"R without --dev", false, {Key::R}, "Playing", 1, true, 7},
        {"Ctrl+R without --dev", false, {Key::LeftControl, Key::R}, "Playing", 1, true, 7},
        {"Ctrl+U without --dev", false, {Key::LeftControl, Key::U}, "Playing", 1, true, 7},
        {"R reloads", true, {Key::R}, "Playing", 2, true, 7},
        {"Ctrl+R clears and reloads", true, {Key::LeftControl, Key::R}, "Playing", 2, false, 0},
        {"Ctrl+U clears, unlocks every level, goes to the first scene",
         true,
         {Key::LeftControl, Key::U},
         "Logo",
         1,
         false,
         9999},
        {"U alone does nothing", true, {Key::U}, "Playing", 1, true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        // Values an empty store would not give, so a clearing shows: the level mark falls from 7
        // to 0, or becomes 9999 when Ctrl+U unlocks the levels.
        GlobalValue::LevelPass(7);
        GlobalValue::SavedCoins(500);
        // Without this the builds of earlier cases would be counted too.
        builds.clear();
        LaunchOptions options;
        options.dev = c.dev;
        Application::SetOptionsForTest(options);
        Input::Reset();
        Load();
        FrameWithKeys(c.keys);
        // Checked straight after one frame, so the scene change has to be complete within the
        // frame that sees the keys.
        EXPECT_EQ(engine.Scenes().GetActiveScene().name(), c.activeScene);
        EXPECT_EQ(builds["Playing"], c.playingBuilds);
        EXPECT_EQ(PlayerPrefs::HasKey("Coins"), c.storeKept);
        EXPECT_EQ(GlobalValue::LevelPass(), c.levelPass);
        // Let the loaded scene start before the next case replaces it.
        Input::Reset();
        engine.Frame(1.0f / 60.0f);
    }
}

} // namespace
