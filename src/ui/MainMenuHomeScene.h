#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneInstance.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Slider;
class Text;
class UiImage;
} // namespace platform

// The home screen: the start panel, the level map, the shop, the weapon choice before a level, the
// settings with the sound and music switches, the exit question and the test options. Scene files bind
// its operations by name; the ones with an argument are offered once per value ("OpenMap(true)").
class MainMenuHomeScene : public platform::Component {
public:
    static MainMenuHomeScene* Instance() { return instance.Get(); }

    platform::Ref<platform::GameObject> StartUI;
    platform::Ref<platform::GameObject> MapUI;   // optional
    platform::Ref<platform::GameObject> Loading; // optional
    platform::Ref<platform::GameObject> Shop;
    platform::Ref<platform::GameObject> Settings; // optional
    platform::Ref<platform::GameObject> TestOption;
    platform::Ref<platform::GameObject> ChooseWeapon;
    platform::Ref<platform::GameObject> ExitUI;
    std::string facebookLink;
    std::string twitterLink;
    std::vector<platform::Ref<platform::Text>> coinTxt;
    platform::Ref<platform::UiImage> soundImage;
    platform::Ref<platform::UiImage> musicImage;
    std::string soundImageOn, soundImageOff, musicImageOn, musicImageOff;
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::Text> progressText;

    void OpenMenuScene();
    void OpenMap(bool open);
    void OpenShop(bool open);
    void ShowChooseWeapon(bool open);
    void Setting(bool open);
    void OpenExitGame(bool show);
    void QuitGame();
    void ExitGame();
    void TurnSound();
    void TurnMusic();
    void Tutorial();
    void Facebook();
    void Twitter();
    // Leaves for the level scene "Playing" (or the named scene) with the loading panel's progress.
    void LoadScene();
    void LoadScene(const std::string& sceneNamage);
    void ResetData();
    void SetMaxCoin();
    void UnlockAll();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void RegisterOperations();
    void CheckSoundMusic();
    platform::Routine StartCo();
    platform::Routine OpenMapCo(bool open);
    platform::Routine LoadAsynchronously(std::string name);

    static inline platform::SceneInstance<MainMenuHomeScene> instance;
};
