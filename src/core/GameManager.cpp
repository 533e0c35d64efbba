#include "core/GameManager.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "core/LevelStars.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GunManager.h"

#include <algorithm>

REGISTER_COMPONENT(GameManager);

namespace {

void ReloadActiveScene() {
    if (auto* scenes = platform::SceneManager::Current())
        scenes->LoadScene(scenes->GetActiveScene().buildIndex());
}

void MuteMusic() {
    if (SoundManager::Instance()) SoundManager::Instance()->PauseMusic(true);
}

} // namespace

void GameManager::Awake() {
    instance.Claim(*this);
}

void GameManager::OnDisable() {
    // The carried guns belong to one level; the next level rebuilds them from the stored picks.
    if (auto* armoury = GunManager::Instance()) armoury->ResetPlayerCarryGun();
}

void GameManager::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("levelStarGot", levelStarGot);
}

void GameManager::StartGame() {
    State = GameState::Playing;
    if (playStartTime < 0) playStartTime = platform::Time::time;
    for (IListener* receiver : platform::FindObjectsOfType<IListener>()) listeners.emplace_back(receiver);
    Broadcast(&IListener::IPlay);
}

void GameManager::Gamepause() {
    State = GameState::Pause;
    Broadcast(&IListener::IPause);
}

void GameManager::UnPause() {
    State = GameState::Playing;
    Broadcast(&IListener::IUnPause);
}

void GameManager::GameOver() {
    platform::Time::timeScale = 1;
    MuteMusic();
    if (State == GameState::GameOver) return;
    State = GameState::GameOver;
    Broadcast(&IListener::IGameOver);
}

void GameManager::Victory() {
    if (exitTime < 0) ReachExit();
    platform::Time::timeScale = 1;
    MuteMusic();
    State = GameState::Success;
    Broadcast(&IListener::ISuccess);
    if (GlobalValue::levelPlaying > GlobalValue::LevelPass())
        GlobalValue::LevelPass(GlobalValue::levelPlaying);
    // Stored with the win itself, so a game closed before the victory screen keeps them; the map shows a
    // level's best, so a weaker win later keeps the stars already earned.
    if (levelStarGot > GlobalValue::LevelStar(GlobalValue::levelPlaying))
        GlobalValue::LevelStar(GlobalValue::levelPlaying, levelStarGot);
}

void GameManager::ReachExit() {
    exitTime = platform::Time::time;
    levelStarGot = LevelStars::ForHealthLeft(LevelStars::HealthLeftNow());
}

float GameManager::PlayedSeconds() const {
    if (playStartTime < 0) return 0;
    const double end = exitTime >= 0 ? exitTime : platform::Time::time;
    return static_cast<float>(std::max(0.0, end - playStartTime));
}

void GameManager::AddListener(IListener* listener) {
    if (!listener) return;
    if (walks.empty()) ForgetDestroyedListeners();
    if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
    listeners.emplace_back(listener);
}

// Shifts the positions of every broadcast under way, nested ones included, so that none of them skips or
// repeats an entry.
void GameManager::RemoveListener(IListener* listener) {
    if (!listener) return;
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it == listeners.end()) return;
    const auto index = static_cast<std::size_t>(it - listeners.begin());
    listeners.erase(it);
    for (Walk* walk : walks) {
        if (index < walk->next) --walk->next;
        if (index < walk->end) --walk->end;
    }
}

// A broadcast reaches the entries that stood in the list when it began and still stand there when their
// turn comes. So a receiver removed by an earlier receiver of the same broadcast (an enemy killed while
// the victory is announced) does not hear it, and one added meanwhile hears only the events that follow.
void GameManager::Broadcast(void (IListener::*event)()) {
    if (walks.empty()) ForgetDestroyedListeners();
    Walk walk{0, listeners.size()};
    walks.push_back(&walk);
    while (walk.next < walk.end) {
        IListener* receiver = listeners[walk.next++].Get();
        if (receiver) (receiver->*event)();
    }
    walks.pop_back();
}

// Only between broadcasts: erasing under a broadcast would move the entries it has yet to reach.
void GameManager::ForgetDestroyedListeners() {
    std::erase_if(listeners, [](const platform::Ref<IListener>& entry) { return !entry; });
}

void GameManager::Update() {
    // A phone has no keyboard, and a desktop player must not lose a level to a stray key.
    if (platform::Application::Options().dev) ReadDevelopmentKeys();
}

void GameManager::ReadDevelopmentKeys() {
    using platform::Key;
    using platform::Input::GetKey;
    using platform::Input::GetKeyDown;

    if (GetKeyDown(Key::R)) ReloadActiveScene();
    const bool control = GetKey(Key::LeftControl);
    if (control && GetKeyDown(Key::R)) {
        platform::PlayerPrefs::DeleteAll();
        ReloadActiveScene();
    }
    if (control && GetKeyDown(Key::U)) {
        platform::PlayerPrefs::DeleteAll();
        GlobalValue::LevelPass(9999); // every level open on the map
        if (auto* scenes = platform::SceneManager::Current()) scenes->LoadScene(0);
    }
}
