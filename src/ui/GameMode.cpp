/*
 * Keeps one settings component alive across scene loads and runs the development aids from it.
 * Awake decides which copy stays and narrows the scene's options to what the run allows; Start and
 * Update then do nothing in any other copy. Update smooths the frame time that DrawOverlay prints.
 */
#include "ui/GameMode.h"

#include "core/GlobalValue.h"
#include "platform/app/Application.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <cstdio>

using platform::Key;
using platform::Input::GetKey;
using platform::Input::GetKeyDown;

REGISTER_COMPONENT(GameMode);

void GameMode::Awake() {
    // The logo scene is loaded again after a reset; the component of the first visit stays the one.
    if (instance && instance.Get() != this) {
        platform::GameObject::Destroy(gameObject());
        return;
    }
    instance.Claim(*this);
    platform::GameObject::DontDestroyOnLoad(gameObject());

    devRun = platform::Application::Options().dev;
    // The run option can only switch these off: a scene that leaves an aid disabled keeps it
    // disabled in a development run too.
    showTestOption = showTestOption && devRun;
    showInfor = showInfor && devRun;
}

void GameMode::Start() {
    // A copy turned away in Awake must not apply its own frame rate.
    if (instance.Get() != this) return;
    platform::GameObject::DontDestroyOnLoad(gameObject());
    platform::Application::targetFrameRate = setFPS;
}

// Each frame closes a tenth of the gap to the newest frame time, so a single slow frame barely
// moves the reading. Starting from 0 with steady 20 ms frames it reads 2 ms, then 3.8 ms.
void GameMode::Update() {
    if (instance.Get() != this) return;
    // Real time, so a raised game speed does not change the reading.
    deltaTime += (platform::Time::unscaledDeltaTime - deltaTime) * 0.1f;
    if (devRun) TestKeys();
    if (showInfor) DrawOverlay();
}

// Left Control must be held while the letter is pressed, which keeps plain typing from changing
// the saved progress or coins.
void GameMode::TestKeys() {
    if (!GetKey(Key::LeftControl)) return;
    if (GetKeyDown(Key::U)) {
        GlobalValue::LevelPass(999);
        if (auto* scenes = platform::SceneManager::Current()) scenes->LoadScene(0);
    }
    if (GetKeyDown(Key::R)) ResetDATA();
    if (GetKeyDown(Key::G)) GlobalValue::SavedCoins(GlobalValue::SavedCoins() + 999999);
    if (GetKeyDown(Key::A)) GlobalValue::LevelPass(999999);
}

// The store is emptied before the load, so the first scene starts from the cleared values.
void GameMode::ResetDATA() {
    platform::PlayerPrefs::DeleteAll();
    if (auto* scenes = platform::SceneManager::Current()) scenes->LoadScene(0);
}

std::string GameMode::FrameTimeText(float seconds) {
    char buffer[64];
    // The guard avoids a division by zero before the first measurement: 0 gives "0.0 ms (0 fps)",
    // 0.02 gives "20.0 ms (50 fps)".
    const double fps = seconds > 0 ? 1.0 / seconds : 0.0;
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", seconds * 1000.0, fps);
    return buffer;
}

void GameMode::DrawOverlay() const {
    auto* ui = platform::UiSystem::Current();
    if (!ui) return;
    const platform::SizeInt screen = ui->ScreenSize();
    // Two percent of the screen height, multiplied before dividing to stay in whole numbers: 720
    // gives 14.
    const int size = screen.height * 2 / 100;
    const platform::Color ink{0, 0, 0.5f, 1};
    const float width = static_cast<float>(screen.width), height = static_cast<float>(size);
    platform::OverlayText::Draw(FrameTimeText(deltaTime), platform::RectF{0, 0, width, height}, size, ink);
    platform::OverlayText::Draw(std::to_string(screen.width) + "x" + std::to_string(screen.height),
                                platform::RectF{250, 0, width, height}, size, ink);
}

void GameMode::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("showTestOption", showTestOption);
    visitor.Field("grenadePrice", grenadePrice);
    visitor.Field("rocketPrice", rocketPrice);
    visitor.Field("showInfor", showInfor);
    visitor.Field("resolution", resolution);
    visitor.Field("setFPS", setFPS);
}
