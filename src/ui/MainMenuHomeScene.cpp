/*
 * Runs the home screen: it shows and hides its panels, keeps coin and sound displays current, and
 * leaves for other scenes. Awake claims the shared instance, registers the named operations and
 * sets the first view; Start then plays the greeting once per run. Most operations click and
 * switch one panel, while loading a level goes through a coroutine that feeds the progress bar.
 * Sound settings and coins are read again every frame, so changes made elsewhere show up without a
 * notification.
 */
#include "ui/MainMenuHomeScene.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/BlackScreenUI.h"
#include "ui/GameMode.h"
#include "ui/LoadingProgress.h"
#include "ui/SoundSwitches.h"

REGISTER_COMPONENT(MainMenuHomeScene);

namespace {

// An unassigned panel is skipped, so a scene may leave some of them out.
void SetShown(const platform::Ref<platform::GameObject>& panel, bool shown) {
    if (auto* object = panel.Get()) object->SetActive(shown);
}

platform::SceneManager* Scenes() {
    return platform::SceneManager::Current();
}

} // namespace

void MainMenuHomeScene::Awake() {
    instance.Claim(*this);
    // Done before any panel is switched, so the operations exist by the time other objects look
    // them up by name.
    RegisterOperations();
    // "Tap to start" greets a run once; a player back from a level goes on from the home screen.
    SetShown(StartUI, GlobalValue::isFirstOpenMainMenu);
    SetShown(Loading, false);
    SetShown(MapUI, false);
    SetShown(Settings, false);
    SetShown(Shop, false);
    SetShown(ChooseWeapon, false);
    SetShown(ExitUI, false);
    // Without a GameMode the test panel keeps whatever state the scene gave it.
    if (auto* mode = GameMode::Instance()) SetShown(TestOption, mode->showTestOption);
}

void MainMenuHomeScene::RegisterOperations() {
    RegisterHook("OpenMenuScene", &MainMenuHomeScene::OpenMenuScene);
    for (bool value : {true, false}) {
        // The argument is part of the hook's name, so "OpenMap(true)" and "OpenMap(false)" are two
        // separate hooks, each with its own captured value.
        const std::string arg = value ? "(true)" : "(false)";
        RegisterHook("OpenMap" + arg, [this, value] { OpenMap(value); });
        RegisterHook("OpenShop" + arg, [this, value] { OpenShop(value); });
        RegisterHook("ShowChooseWeapon" + arg, [this, value] { ShowChooseWeapon(value); });
        RegisterHook("Setting" + arg, [this, value] { Setting(value); });
        RegisterHook("OpenExitGame" + arg, [this, value] { OpenExitGame(value); });
    }
    RegisterHook("QuitGame", &MainMenuHomeScene::QuitGame);
    RegisterHook("ExitGame", &MainMenuHomeScene::ExitGame);
    RegisterHook("TurnSound", &MainMenuHomeScene::TurnSound);
    RegisterHook("TurnMusic", &MainMenuHomeScene::TurnMusic);
    RegisterHook("Tutorial", &MainMenuHomeScene::Tutorial);
    RegisterHook("Facebook", &MainMenuHomeScene::Facebook);
    RegisterHook("Twitter", &MainMenuHomeScene::Twitter);
    // LoadScene is overloaded, so a plain member pointer would be ambiguous; the lambda picks the
    // version without arguments.
    RegisterHook("LoadScene", [this] { LoadScene(); });
    RegisterHook("ResetData", &MainMenuHomeScene::ResetData);
    RegisterHook("SetMaxCoin", &MainMenuHomeScene::SetMaxCoin);
    RegisterHook("UnlockAll", &MainMenuHomeScene::UnlockAll);
}

void MainMenuHomeScene::Start() {
    StartCoroutine(StartCo());
}

platform::Routine MainMenuHomeScene::StartCo() {
    // Runs ahead of the early exit, so the saved sound choices apply on every visit, before any
    // jingle starts.
    CheckSoundMusic();
    if (!GlobalValue::isFirstOpenMainMenu) co_return;
    // The jingle greets the player once a run, not on every return from a level.
    GlobalValue::isFirstOpenMainMenu = false;
    auto* sound = SoundManager::Instance();
    if (!sound) co_return;
    sound->PauseMusic(true);
    SoundManager::PlaySfx(sound->beginSoundInMainMenu);
    // A missing clip gives a wait of 0, and the music then follows straight on.
    const float length = sound->beginSoundInMainMenu ? sound->beginSoundInMainMenu->Length() : 0.0f;
    co_await platform::WaitSeconds(length);
    // The sound manager is looked up again because it may have gone away during the wait; the
    // pointer taken before it is not reused.
    if (!SoundManager::Instance()) co_return;
    SoundManager::Instance()->PauseMusic(false);
    SoundManager::PlayMusic(SoundManager::Instance()->musicsGame);
}

// Rewrites the labels each frame instead of tracking changes, so a purchase or a reset needs no
// call to this class.
void MainMenuHomeScene::Update() {
    CheckSoundMusic();
    const std::string coins = std::to_string(GlobalValue::SavedCoins());
    for (auto& text : coinTxt)
        if (auto* label = text.Get()) label->text = coins;
}

// Updates the two icons first, then applies the stored switches to the sound and music themselves.
void MainMenuHomeScene::CheckSoundMusic() {
    SoundSwitches::ShowSound(soundImage.Get(), soundImageOn, soundImageOff);
    SoundSwitches::ShowMusic(musicImage.Get(), musicImageOn, musicImageOff);
    SoundSwitches::ApplySound();
    SoundSwitches::ApplyMusic();
}

void MainMenuHomeScene::OpenMenuScene() {
    SoundManager::Click();
    SetShown(StartUI, false);
}

void MainMenuHomeScene::OpenMap(bool open) {
    SoundManager::Click();
    StartCoroutine(OpenMapCo(open));
}

platform::Routine MainMenuHomeScene::OpenMapCo(bool open) {
    // The switch happens a frame after the click, not inside the button's own handler.
    co_await platform::NextFrame();
    auto* black = BlackScreenUI::Instance();
    // The black screen is optional: without it the map still opens or closes, just with no fade.
    if (black) black->Show(0.2f);
    SetShown(MapUI, open);
    if (black) black->Hide(0.2f);
}

void MainMenuHomeScene::OpenShop(bool open) {
    SoundManager::Click();
    SetShown(Shop, open);
}

void MainMenuHomeScene::ShowChooseWeapon(bool open) {
    SoundManager::Click();
    SetShown(ChooseWeapon, open);
}

void MainMenuHomeScene::Setting(bool open) {
    SoundManager::Click();
    SetShown(Settings, open);
}

void MainMenuHomeScene::OpenExitGame(bool show) {
    SoundManager::Click();
    SetShown(ExitUI, show);
}

void MainMenuHomeScene::QuitGame() {
    SoundManager::Click();
    platform::Application::Quit();
}

void MainMenuHomeScene::ExitGame() {
    SoundManager::Click();
    platform::Application::Quit();
}

void MainMenuHomeScene::TurnSound() {
    SoundSwitches::ToggleSound(soundImage.Get(), soundImageOn, soundImageOff);
}

void MainMenuHomeScene::TurnMusic() {
    SoundSwitches::ToggleMusic(musicImage.Get(), musicImageOn, musicImageOff);
}

void MainMenuHomeScene::Tutorial() {
    SoundManager::Click();
    // Loads directly, without the loading panel or progress bar that LoadScene uses.
    if (auto* scenes = Scenes()) scenes->LoadScene("Tutorial");
}

void MainMenuHomeScene::Facebook() {
    SoundManager::Click();
}

void MainMenuHomeScene::Twitter() {
    SoundManager::Click();
}

void MainMenuHomeScene::LoadScene() {
    LoadScene("Playing");
}

void MainMenuHomeScene::LoadScene(const std::string& sceneNamage) {
    // The panel goes up before the load is requested, so the bar is visible from the first
    // progress update.
    SetShown(Loading, true);
    StartCoroutine(LoadAsynchronously(sceneNamage));
}

// The name is taken by value on purpose: a coroutine can outlive the caller's string, and a
// reference would then dangle.
platform::Routine MainMenuHomeScene::LoadAsynchronously(std::string name) {
    auto* scenes = Scenes();
    if (!scenes) co_return;
    // The operation is passed straight on to Follow, which updates the bar and label; this routine
    // ends when that one does.
    co_await LoadingProgress::Follow(scenes->LoadSceneAsync(name), slider, progressText);
}

void MainMenuHomeScene::ResetData() {
    // The reset belongs to GameMode; with none present, nothing is cleared.
    if (auto* mode = GameMode::Instance()) mode->ResetDATA();
}

void MainMenuHomeScene::SetMaxCoin() {
    GlobalValue::SavedCoins(99999);
    // Scene 0 is loaded afterwards so that screens are set up afresh from the new value.
    if (auto* scenes = Scenes()) scenes->LoadScene(0);
}

void MainMenuHomeScene::UnlockAll() {
    // Far above a real level number: a map tile is open when this value plus one reaches its
    // number, so tiles up to 100000 count as unlocked. The tiles read it in their Start, hence the
    // reload below.
    GlobalValue::LevelPass(99999);
    if (auto* scenes = Scenes()) scenes->LoadScene(0);
}

// The strings are the names the fields are known by outside the code, so renaming one means
// changing the scene data that uses it. Sprites go through Asset, which also states their kind.
void MainMenuHomeScene::Describe(platform::FieldVisitor& visitor) {
    using platform::AssetKind::Sprite;
    visitor.Field("StartUI", StartUI);
    visitor.Field("MapUI", MapUI);
    visitor.Field("Loading", Loading);
    visitor.Field("Shop", Shop);
    visitor.Field("Settings", Settings);
    visitor.Field("TestOption", TestOption);
    visitor.Field("ChooseWeapon", ChooseWeapon);
    visitor.Field("ExitUI", ExitUI);
    visitor.Field("facebookLink", facebookLink);
    visitor.Field("twitterLink", twitterLink);
    visitor.Field("coinTxt", coinTxt);
    visitor.Field("soundImage", soundImage);
    visitor.Field("musicImage", musicImage);
    visitor.Asset("soundImageOn", soundImageOn, Sprite);
    visitor.Asset("soundImageOff", soundImageOff, Sprite);
    visitor.Asset("musicImageOn", musicImageOn, Sprite);
    visitor.Asset("musicImageOff", musicImageOff, Sprite);
    visitor.Field("slider", slider);
    visitor.Field("progressText", progressText);
}
