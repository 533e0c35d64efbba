/*
 * Switches the panels of a level and stops or resumes its time. Awake sets the first state of the
 * panels, and StartCo then shows the start banner for a second before the playing display. The
 * pause button, the keys, a lost focus and a lost controller all end in Pause, which toggles on
 * `Time::timeScale`. The end of a level arrives through ISuccess and IGameOver, while restart,
 * next level and home share LoadWithProgress.
 */
#include "ui/MenuManager.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "platform/app/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/GameMode.h"
#include "ui/LoadingProgress.h"
#include "ui/Menu_Victory.h"
#include "ui/SoundSwitches.h"
#include "ui/UiShow.h"
#include "world/BossFight.h"

REGISTER_COMPONENT(MenuManager);

using platform::Time;

void MenuManager::Awake() {
    instance.Claim(*this);
    RegisterOperations();
    UiShow(StartUI, false);
    UiShow(VictotyUI, false);
    UiShow(FailUI, false);
    UiShow(PauseUI, false);
    UiShow(LoadingUI, false);
    UiShow(MissionInfor, true);
    UiShow(handDirection, false);
    // Test controls are a development aid: a level opened on its own shows them in a --dev run only.
    if (auto* mode = GameMode::Instance())
        UiShow(TestOption, mode->showTestOption);
    else
        UiShow(TestOption, platform::Application::Options().dev);
    if (auto* label = levelTxt.Get()) label->text = "Level " + std::to_string(GlobalValue::levelPlaying);
    // The callback captures `this`, so the returned id is kept for OnDestroy to remove it before
    // the object goes away.
    focusListener = platform::Application::AddFocusListener([this](bool focused) {
        if (!focused) PauseIfRunning();
    });
}

// A hook is found by its exact string and takes no argument, which is why ShowMissionInfor is
// registered once for each value. Changing a string here, odd spelling included, breaks whatever
// refers to it.
void MenuManager::RegisterOperations() {
    RegisterHook("BeginGame", &MenuManager::BeginGame);
    RegisterHook("ShowMissionInfor(true)", [this] { ShowMissionInfor(true); });
    RegisterHook("ShowMissionInfor(false)", [this] { ShowMissionInfor(false); });
    RegisterHook("Pause", &MenuManager::Pause);
    RegisterHook("TurnSound", &MenuManager::TurnSound);
    RegisterHook("TurnMusic", &MenuManager::TurnMusic);
    RegisterHook("RestarLevel", &MenuManager::RestarLevel);
    RegisterHook("LoadNextLevel", &MenuManager::LoadNextLevel);
    RegisterHook("LoadHomeMenuScene", &MenuManager::LoadHomeMenuScene);
}

void MenuManager::Start() {
    StartCoroutine(StartCo());
}

platform::Routine MenuManager::StartCo() {
    SoundSwitches::ShowSound(soundImage.Get(), soundImageOn, soundImageOff);
    SoundSwitches::ShowMusic(musicImage.Get(), musicImageOn, musicImageOff);
    // Only the switched-off cases need action here: the saved switches are applied as zero volume,
    // and a switch that is on leaves the volume as it stands.
    if (!GlobalValue::isSound) SoundManager::SoundVolume(0);
    if (!GlobalValue::isMusic) SoundManager::MusicVolume(0);
    UiShow(StartUI, true);
    co_await platform::WaitSeconds(1);
    UiShow(StartUI, false);
    UiShow(UI, true);
}

void MenuManager::Update() {
    if (platform::Input::PlayingControllerDisconnected()) PauseIfRunning();
    // Keys and pads open and close the pause screen as its on-screen button does, once the level runs.
    auto* game = GameManager::Instance();
    // Pause counts as running too, so the key that opened the pause screen can also close it.
    // Before the start and after the end of a level the key does nothing.
    const bool running = game && (game->State == GameState::Playing || game->State == GameState::Pause);
    if (running && platform::Input::GetButtonDown("Pause")) Pause();
    // A won or lost level points nowhere, and no "GO" tells the player to walk on while a boss comes.
    if (game && (game->State == GameState::Success || game->State == GameState::GameOver))
        UiShow(handDirection, false);
    // Checked every frame, so a hint that was already showing when the boss fight began goes away
    // as well.
    if (BossFight::Current()) UiShow(handDirection, false);
}

// Pause is a toggle, so a second trigger, such as losing the focus while already paused, would
// resume the level. The time scale test prevents that.
void MenuManager::PauseIfRunning() {
    auto* game = GameManager::Instance();
    if (game && game->State == GameState::Playing && Time::timeScale != 0) Pause();
}

// The time scale is global and outlives this scene. Leaving from the pause screen would otherwise
// carry the 0 into the next scene and leave it frozen.
void MenuManager::OnDisable() {
    Time::timeScale = 1;
}

// An id below 0 means no listener is registered; resetting it to -1 keeps a repeated call from
// removing the same id twice.
void MenuManager::OnDestroy() {
    if (focusListener >= 0) platform::Application::RemoveFocusListener(focusListener);
    focusListener = -1;
}

void MenuManager::BeginGame() {
    if (auto* game = GameManager::Instance()) game->StartGame();
    ShowMissionInfor(false);
}

void MenuManager::ShowMissionInfor(bool open) {
    SoundManager::Click();
    UiShow(MissionInfor, open);
}

// Pauses or resumes depending on the time scale alone, not on the game state. Callers that must
// only ever pause go through PauseIfRunning.
void MenuManager::Pause() {
    auto* sound = SoundManager::Instance();
    if (sound) SoundManager::PlaySfx(sound->soundPause);
    auto* game = GameManager::Instance();
    if (Time::timeScale != 0) {
        if (game) game->Gamepause();
        // May be the raised game speed; resuming brings it back.
        currentTimeScale = Time::timeScale;
        // Must come after the old scale has been saved. A level running at 2 stores 2, stops at 0
        // and goes back to 2 on the next call; in the other order it would store 0 and never
        // resume.
        Time::timeScale = 0;
        UiShow(UI, false);
        UiShow(PauseUI, true);
        if (sound) sound->PauseMusic(true);
    } else {
        if (game) game->UnPause();
        Time::timeScale = currentTimeScale;
        UiShow(UI, true);
        UiShow(PauseUI, false);
        if (sound) sound->PauseMusic(false);
    }
}

void MenuManager::TurnSound() {
    SoundSwitches::ToggleSound(soundImage.Get(), soundImageOn, soundImageOff);
}

void MenuManager::TurnMusic() {
    SoundSwitches::ToggleMusic(musicImage.Get(), musicImageOn, musicImageOff);
}

// Reloads the active scene without touching `levelPlaying`, so the same level number is in force
// when it comes up again.
void MenuManager::RestarLevel() {
    SoundManager::Click();
    if (auto* scenes = platform::SceneManager::Current()) LoadWithProgress(scenes->GetActiveScene().name());
}

// After the last level there is nothing to go on to: the campaign-complete screen offers no next level,
// and a press that still arrives goes home rather than into an empty level.
void MenuManager::LoadNextLevel() {
    SoundManager::Click();
    if (!Menu_Victory::NextLevelExists()) {
        LoadWithProgress("Menu");
        return;
    }
    // Levels share one scene and differ by this number, so it has to change before the reload.
    // From level 4 it becomes 5, and Awake of the reloaded scene writes "Level 5".
    GlobalValue::levelPlaying += 1;
    if (auto* scenes = platform::SceneManager::Current()) LoadWithProgress(scenes->GetActiveScene().name());
}

void MenuManager::LoadHomeMenuScene() {
    SoundManager::Click();
    LoadWithProgress("Menu");
}

void MenuManager::LoadWithProgress(const std::string& name) {
    StartCoroutine(LoadAsynchronously(name));
}

// Takes the name by value because the coroutine can outlive the caller's string: LoadWithProgress
// is handed a temporary for "Menu", and a reference to it would dangle after the first suspension.
platform::Routine MenuManager::LoadAsynchronously(std::string name) {
    UiShow(LoadingUI, true);
    auto* scenes = platform::SceneManager::Current();
    if (!scenes) co_return;
    // Kept in a member so that LoadOperation can hand the running load to others while this
    // routine follows its progress.
    loadOperation = scenes->LoadSceneAsync(name);
    co_await LoadingProgress::Follow(loadOperation, slider, progressText);
}

// Shows the walk-on hint with its sound and hides it again after `delay`. It is refused once the
// level is won or lost and during a boss fight, in line with what Update hides. With no
// GameManager the state test is skipped and the hint may show.
void MenuManager::ShowHandDirection(float delay) {
    auto* game = GameManager::Instance();
    if (game && game->State != GameState::Playing && game->State != GameState::Pause) return;
    if (BossFight::Current()) return;
    if (auto* sound = SoundManager::Instance()) SoundManager::PlaySfx(sound->moveOn);
    UiShow(handDirection, true);
    Invoke(&MenuManager::HideHandDirection, delay);
}

void MenuManager::HideHandDirection() {
    UiShow(handDirection, false);
}

void MenuManager::ISuccess() {
    StartCoroutine(VictoryCo());
}

void MenuManager::IGameOver() {
    StartCoroutine(GameOverCo());
}

// The playing display goes at once, while the victory panel waits 1.5 seconds. This runs as a
// coroutine so that ISuccess returns to its caller without waiting.
platform::Routine MenuManager::VictoryCo() {
    UiShow(UI, false);
    co_await platform::WaitSeconds(1.5f);
    UiShow(VictotyUI, true);
}

platform::Routine MenuManager::GameOverCo() {
    UiShow(UI, false);
    co_await platform::WaitSeconds(1.5f);
    UiShow(FailUI, true);
}

// The strings are the names under which the visitor knows the fields, so they must stay as
// spelled, "VictotyUI" included. The four switch images are plain strings and go through Asset,
// which marks them as sprites.
void MenuManager::Describe(platform::FieldVisitor& visitor) {
    using platform::AssetKind::Sprite;
    visitor.Field("StartUI", StartUI);
    visitor.Field("UI", UI);
    visitor.Field("VictotyUI", VictotyUI);
    visitor.Field("FailUI", FailUI);
    visitor.Field("PauseUI", PauseUI);
    visitor.Field("LoadingUI", LoadingUI);
    visitor.Field("TestOption", TestOption);
    visitor.Field("MissionInfor", MissionInfor);
    visitor.Field("soundImage", soundImage);
    visitor.Field("musicImage", musicImage);
    visitor.Asset("soundImageOn", soundImageOn, Sprite);
    visitor.Asset("soundImageOff", soundImageOff, Sprite);
    visitor.Asset("musicImageOn", musicImageOn, Sprite);
    visitor.Asset("musicImageOff", musicImageOff, Sprite);
    visitor.Field("handDirection", handDirection);
    visitor.Field("levelTxt", levelTxt);
    visitor.Field("slider", slider);
    visitor.Field("progressText", progressText);
}
