#pragma once

#include "core/IListener.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneInstance.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {
struct AsyncOperation;
class Slider;
class Text;
class UiImage;
} // namespace platform

// The level scene's panels: start banner, mission panel, playing display, pause, victory, failure and
// loading screens. It listens to the level so the end screens open by themselves, and pauses a running
// level when the window loses focus or the controller that was playing goes away.
class MenuManager : public platform::Component, public IListener {
public:
    static MenuManager* Instance() { return instance.Get(); }

    platform::Ref<platform::GameObject> StartUI;
    platform::Ref<platform::GameObject> UI;
    platform::Ref<platform::GameObject> VictotyUI;
    platform::Ref<platform::GameObject> FailUI;
    platform::Ref<platform::GameObject> PauseUI;
    platform::Ref<platform::GameObject> LoadingUI;
    platform::Ref<platform::GameObject> TestOption;
    platform::Ref<platform::GameObject> MissionInfor;
    platform::Ref<platform::UiImage> soundImage;
    platform::Ref<platform::UiImage> musicImage;
    std::string soundImageOn, soundImageOff, musicImageOn, musicImageOff;
    platform::Ref<platform::GameObject> handDirection;
    platform::Ref<platform::Text> levelTxt;
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::Text> progressText;

    void BeginGame();
    void ShowMissionInfor(bool open);
    void Pause();
    void TurnSound();
    void TurnMusic();
    void RestarLevel();
    void LoadNextLevel();
    void LoadHomeMenuScene();
    // The background load under way, if any.
    const std::shared_ptr<platform::AsyncOperation>& LoadOperation() const { return loadOperation; }

    void ShowHandDirection(float delay);
    void HideHandDirection();

    void IPlay() override {}
    void ISuccess() override;
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override;
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void RegisterOperations();
    // A phone sends the app to the background; a desktop window loses focus. Either way a running level
    // must not go on without the player.
    void PauseIfRunning();
    void LoadWithProgress(const std::string& name);
    platform::Routine StartCo();
    platform::Routine VictoryCo();
    platform::Routine GameOverCo();
    platform::Routine LoadAsynchronously(std::string name);

    static inline platform::SceneInstance<MenuManager> instance;
    float currentTimeScale = 1;
    int focusListener = -1;
    std::shared_ptr<platform::AsyncOperation> loadOperation;
};
