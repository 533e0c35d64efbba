#include "ui/FPSDisplay.h"

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/UiSystem.h"
#include "ui/GameMode.h"

REGISTER_COMPONENT(FPSDisplay);

void FPSDisplay::Start() {
    // The overlay lives for the whole run; a scene loaded again brings another copy, which steps aside.
    if (survivor && survivor != this) {
        platform::GameObject::Destroy(gameObject());
        return;
    }
    survivor = this;
    platform::GameObject::DontDestroyOnLoad(gameObject());
    // The window keeps the size the player gave it on the desktop; only the frame rate is taken over.
    platform::Application::targetFrameRate = setFPS;
    showInfor = showInfor && platform::Application::Options().dev;
}

void FPSDisplay::Update() {
    deltaTime += (platform::Time::unscaledDeltaTime - deltaTime) * 0.1f;
    // The settings component of a run started from the logo scene draws the same overlay already.
    if (showInfor && !GameMode::Instance()) DrawOverlay();
}

void FPSDisplay::OnDestroy() {
    if (survivor == this) survivor = nullptr;
}

void FPSDisplay::DrawOverlay() const {
    auto* ui = platform::UiSystem::Current();
    if (!ui) return;
    const platform::SizeInt screen = ui->ScreenSize();
    const int size = screen.height * 2 / 100;
    const platform::Color ink{0, 0, 0.5f, 1};
    const float width = static_cast<float>(screen.width), height = static_cast<float>(size);
    platform::OverlayText::Draw(GameMode::FrameTimeText(deltaTime), platform::RectF{0, 0, width, height},
                                size, ink);
    platform::OverlayText::Draw(std::to_string(screen.width) + "x" + std::to_string(screen.height),
                                platform::RectF{250, 0, width, height}, size, ink);
}

void FPSDisplay::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("showInfor", showInfor);
    visitor.Field("resolution", resolution);
    visitor.Field("setFPS", setFPS);
}
